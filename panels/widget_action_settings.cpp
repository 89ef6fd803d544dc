/*
 * Edits one action record: a chooser for the action type and, below it, an editor made for that
 * type. A host fills the chooser for the slot's state, then binds a record inside a settings image
 * or at the start of a table file; filling comes first, because binding looks up the stored type
 * in the list. A pick writes a default record of the new type and replaces the editor. Editor
 * reports reach the host as an image signal or, in file mode, as an error mark plus a file signal.
 * m_rowTypes links chooser rows to type codes.
 */
#include "widget_action_settings.h"

#include "actioneditorbase.h"
#include "changemark.h"
#include "panelmessages.h"
#include "widget_action__accept_incoming_call_close_conversation_settings.h"
#include "widget_action__call_apt_id_settings.h"
#include "widget_action__call_apt_idx_settings.h"
#include "widget_action__disabled_settings.h"
#include "widget_action__enable_disable_privacy_settings.h"
#include "widget_action__reject_incoming_call_close_conversation_settings.h"
#include "widget_action__send_dtmf_settings.h"
#include "widget_action__send_http_request_settings.h"
#include "widget_action__send_message_to_lumaq_logger_settings.h"
#include "widget_action__start_camera_recall_settings.h"
#include "widget_action__start_camera_recall_tz8135_settings.h"
#include "widget_action__start_intercom_call_settings.h"
#include "widget_action__start_sip_call_settings.h"
#include "widget_action__start_sip_direct_call_settings.h"
#include "widget_action__trig_current_door_panel_relay_settings.h"
#include "widget_action__trig_current_door_panel_relay_tz8135_settings.h"
#include "widget_action__trig_local_relay_settings.h"
#include "widget_action__trig_remote_relay_settings.h"
#include "widget_action__trig_remote_relay_tz8135_settings.h"

#include "common/appsettings.h"
#include "common/devicetablefile.h"
#include "devicemodel/eeprom__base.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include "ui_widget_action_settings.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <functional>

namespace {

using Record = section__action_settings;
// Sizes the text table and bounds the type codes accepted from the chooser; a type added past it
// needs its own text at the same index.
constexpr uint16_t LastType = Record::ACTION_TYPE__SEND_HTTP_REQUEST;
constexpr int MaxRows = 50;

// Indexed by type code, so entry 0 is a null filler and actionTypeText has to check the range
// first. Types 13 and 14 share one text: a row's type can be told only from m_rowTypes, not from
// what it shows. The strings are only marked here; translation happens at each lookup, under the
// same context name.
const char* const kTypeTexts[LastType + 1] = {
    nullptr,
    QT_TRANSLATE_NOOP("widget_action_settings", "Disabled"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Trig Local Output"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Trig Remote Output"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Trig Current Door Panel Output"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Start Camera Recall"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Start Call To Intercom"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Start SIP (Voip) Call"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Enable/Disable Privacy Mode"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Send DTMF"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Accept Call / Close Conversation"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Reject Call / Close Conversation"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Message"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Call Apt."),
    QT_TRANSLATE_NOOP("widget_action_settings", "Call Apt."),
    QT_TRANSLATE_NOOP("widget_action_settings", "Start SIP (Voip) Direct IP Call"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Start Camera Recall (TZ8135)"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Trig Remote Output (TZ8135)"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Trig Current Door Panel Output (TZ8135)"),
    QT_TRANSLATE_NOOP("widget_action_settings", "Send HTTP Request"),
};

// The types a model offers in one slot state: under "COMMON (NORVA)", then under "THIRD PARTY".
struct TypeList
{
    // An initializer_list refers to its numbers without owning them; they last here because the
    // tables exist for the whole run. A TypeList built inside a function and returned would be
    // left pointing at dead storage.
    std::initializer_list<uint16_t> models;
    QVector<uint16_t> common;
    QVector<uint16_t> thirdParty;
};

// Each model stands in one row only, so the row order carries no meaning. Model 22, for example,
// is offered 1, 3, 5, 6, 8 and 12, then 7 and 15 as third-party types; it does not get type 2, the
// local output.
const TypeList kStandbyLists[] = {
    {{16, 25, 28}, {1, 2, 3, 14, 12}, {}},
    {{18, 26}, {1, 2, 3, 13, 12}, {}},
    {{17, 19, 21}, {1, 2, 3, 5, 6, 8, 12}, {7, 15}},
    {{22}, {1, 3, 5, 6, 8, 12}, {7, 15}},
    {{24}, {1, 2, 3, 5, 6, 8, 12}, {}},
    {{27}, {1, 2, 3, 17, 16, 8}, {}},
    {{20}, {1, 2, 3, 12}, {}},
};

// Same form as the standby lists, for ringing and conversation. Compared with standby, model 17
// loses 5, 6, 7, 8 and 15 here and gains 4, 9 and 11.
const TypeList kConversationLists[] = {
    {{16, 18, 25, 26, 28, 20}, {1, 2, 3, 12}, {}}, {{17}, {1, 2, 3, 4, 11, 12}, {9}},
    {{19, 21}, {1, 2, 3, 4, 10, 11, 12}, {9}},     {{22}, {1, 3, 4, 11, 12}, {9}},
    {{24}, {1, 2, 3, 4, 10, 11, 12}, {}},          {{27}, {1, 2, 3, 17, 18, 10, 11}, {}},
};

// The array size is deduced, so one function serves both tables; an unlisted model gives null,
// which the callers turn into an empty chooser.
template <size_t N> const TypeList* listOf(const TypeList (&lists)[N], uint16_t model)
{
    for (const TypeList& list : lists) {
        for (uint16_t m : list.models) {
            if (m == model)
                return &list;
        }
    }
    return nullptr;
}

// Reads the model from the image's header. A null image gives 0, a model that neither table lists.
// The cast only meets the header's parameter type, and just a getter is called on it. The image
// has to be large enough for a 1024-byte header view.
uint16_t modelIdOf(const unsigned char* image)
{
    if (!image)
        return 0;
    const eeprom__base header(const_cast<unsigned char*>(image), 1024);
    return header.Get_BaseSettings__ModelId();
}

} // namespace

widget_action_settings::widget_action_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_action_settings)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("widget_action_settings"));
    setStyleSheet(ActionEditorBase::styleSheet({QStringLiteral("lblActionNotAvailable__Warnings")}));
    // The chooser stands above the type's editor, over its hidden placeholder.
    ui->cmbAction->setParent(this);
    ui->cmbAction->setGeometry(10, 10, 261, 22);
    // setParent hides the widget, so it has to be shown again.
    ui->cmbAction->show();
    ui->cmbAction->raise();
    ui->lblActionNotAvailable__Warnings->hide();
    // Starting value only: an image binding replaces it with its own argument, and file bindings
    // use whatever is held by then.
    m_offline = AppSettings().GetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)) ==
                QLatin1String("1");
    // The editor's own changes of the chooser run with its signals blocked.
    connect(ui->cmbAction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_action_settings::OnComboBoxParameter_CurrentIndexChanged);
}

widget_action_settings::~widget_action_settings()
{
    DeleteActionSpecificWidgets();
    delete ui;
}

QString widget_action_settings::actionTypeText(uint16_t type)
{
    // Codes outside 1 to 19 give an empty text, 0 included, since its table entry is null.
    if (type < 1 || type > LastType)
        return QString();
    return QCoreApplication::translate("widget_action_settings", kTypeTexts[type]);
}

// Returns the widget to its empty state; the host has to fill the chooser and bind a record again
// before picks have an effect.
void widget_action_settings::ClearWidget()
{
    ui->cmbAction->removeEventFilter(this);
    m_state = State::Empty;
    // The record views may point into files or images the host is about to replace.
    m_bound = false;
    ClearActionsComboBox();
    ui->cmbAction->setEnabled(true);
    ui->lblActionNotAvailable__Warnings->hide();
    DeleteActionSpecificWidgets();
}

// The chooser and m_rowTypes are emptied as a pair; one without the other would map rows to the
// wrong types. Blocked signals keep the pick handler from running in between.
void widget_action_settings::ClearActionsComboBox()
{
    const QSignalBlocker blocker(ui->cmbAction);
    m_rowTypes.clear();
    ui->cmbAction->clear();
    m_shownRow = -1;
}

// Adds a heading row. Its 0 in m_rowTypes keeps later rows aligned, and since 0 is no valid type
// the pick handler ignores the row even if it becomes current.
void widget_action_settings::AddActionsGroupCaption(const QString& caption)
{
    const QSignalBlocker blocker(ui->cmbAction);
    ui->cmbAction->addItem(caption);
    m_rowTypes << 0;
    // Item flags are reached through the combo box's default item model; with another model set,
    // the caption would stay selectable.
    if (auto* model = qobject_cast<QStandardItemModel*>(ui->cmbAction->model())) {
        QStandardItem* item = model->item(ui->cmbAction->count() - 1);
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(QColor(0, 94, 184));
        item->setBackground(QColor(209, 211, 211));
    }
}

void widget_action_settings::AddAction(uint16_t type)
{
    // Refuses the 50th row: with 48 rows one more is added, with 49 the message appears. The
    // longest list above needs 11 rows, captions included.
    if (m_rowTypes.size() > MaxRows - 2) {
        PanelMessages::showMessageBox(this, tr("ERROR NO OTHER ACTIONS AVAILABLE"), 3);
        return;
    }
    const QSignalBlocker blocker(ui->cmbAction);
    ui->cmbAction->addItem(actionTypeText(type));
    m_rowTypes << type;
}

// Model 17 in standby gives the row types 0, 1, 2, 3, 5, 6, 8, 12, 0, 7, 15, so type 15 sits in
// row 10. An empty group gets no caption, and two empty groups leave the chooser empty.
void widget_action_settings::fill(const QVector<uint16_t>& common, const QVector<uint16_t>& thirdParty)
{
    ClearActionsComboBox();
    if (!common.isEmpty()) {
        AddActionsGroupCaption(tr("COMMON (NORVA)"));
        for (uint16_t type : common)
            AddAction(type);
    }
    if (!thirdParty.isEmpty()) {
        AddActionsGroupCaption(tr("THIRD PARTY"));
        for (uint16_t type : thirdParty)
            AddAction(type);
    }
    // Remembered so that a refused pick can return to this row.
    m_shownRow = ui->cmbAction->currentIndex();
}

void widget_action_settings::FillActionsComboBox__StandbyState(const unsigned char* image)
{
    const TypeList* list = listOf(kStandbyLists, modelIdOf(image));
    fill(list ? list->common : QVector<uint16_t>(), list ? list->thirdParty : QVector<uint16_t>());
}

void widget_action_settings::FillActionsComboBox__ConversationAndRingingState(const unsigned char* image)
{
    const TypeList* list = listOf(kConversationLists, modelIdOf(image));
    fill(list ? list->common : QVector<uint16_t>(), list ? list->thirdParty : QVector<uint16_t>());
}

// The same four types for each model, so the image is not looked at.
void widget_action_settings::FillActionsComboBox__OutgoingCallStarted(const unsigned char*)
{
    fill({1, 2, 3, 12}, {});
}

// Locks the chooser on Disabled. The record is unbound and left as it is, so the shown type says
// nothing about the stored one.
void widget_action_settings::SetActionNotSupported()
{
    ui->cmbAction->removeEventFilter(this);
    DeleteActionSpecificWidgets();
    m_bound = false;
    fill({Record::ACTION_TYPE__DISABLED}, {});
    m_state = State::NotSupported;
    ui->cmbAction->setStyleSheet(QString());
    {
        const QSignalBlocker blocker(ui->cmbAction);
        // Row 0 is the caption, so Disabled is row 1.
        ui->cmbAction->setCurrentIndex(1);
    }
    m_shownRow = 1;
    ui->cmbAction->installEventFilter(this);
}

// Affects new picks only: a stored SIP direct call still opens in its editor when the flag is off.
void widget_action_settings::SetSipDirectCallSupported(bool supported)
{
    m_sipDirectCallAllowed = supported;
}

void widget_action_settings::SetSendHttpRequestSupported(bool supported)
{
    m_httpRequestAllowed = supported;
}

bool widget_action_settings::eventFilter(QObject* watched, QEvent* event)
{
    // The press is swallowed before the list can open. The second press of a quick pair arrives as
    // a double-click event, so both kinds are caught.
    if (watched == ui->cmbAction && m_state == State::NotSupported &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        PanelMessages::showMessageBox(this, PanelMessages::firmwareLockedText(), 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void widget_action_settings::SetWidgetParameters_FromEeprom(unsigned short deviceId,
                                                            const unsigned char deviceIp[4],
                                                            unsigned char* editedImage,
                                                            unsigned char* deviceImage, uint32_t imageSize,
                                                            uint32_t recordOffset, bool offline,
                                                            NorvaDevices* devices)
{
    // Set before the record is shown, because the editor already reports while loading and the
    // report is routed by this flag.
    m_imageMode = true;
    m_offline = offline;
    m_devices = devices;
    m_files = nullptr;
    m_fileName.clear();
    // The sum is formed in 64 bits; in 32 bits an offset near 4294967295 would wrap to a small
    // number and pass the check. A record that ends exactly at the image's end is accepted.
    if (!editedImage || !deviceImage || quint64(recordOffset) + Record::RecordSize > imageSize) {
        qDebug()
            << "ERROR IN widget_action_settings::SetWidgetParameters_FromEeprom: record outside the image";
        showNotAvailable(
            tr("This action cannot be edited: the settings read from the device are incomplete"));
        return;
    }
    m_editedRecord.Init(editedImage, imageSize, recordOffset);
    m_deviceRecord.Init(deviceImage, imageSize, recordOffset);
    // The candidate lists have to be loaded before showRecord, which hands them to the new editor.
    loadCandidates(deviceId, deviceIp, devices);
    showRecord();
}

void widget_action_settings::SetWidgetParameters_FromFile(unsigned short deviceId,
                                                          const unsigned char deviceIp[4],
                                                          const QString& fileName, NorvaDevices* devices,
                                                          NorvaDevice_FileManager* files)
{
    m_imageMode = false;
    m_devices = devices;
    m_files = files;
    m_fileName = fileName;
    unsigned char* local = nullptr;
    unsigned char* remote = nullptr;
    uint32_t rowsLength = 0;
    // Without a file manager the call is skipped, and the case is treated like a file that is not
    // held.
    if (!files || files->Get_FileTable_Rows(fileName, true, true, &local, &remote, &rowsLength) != 0) {
        qDebug() << "ERROR IN widget_action_settings::SetWidgetParameters_FromFile: file not held";
        showNotAvailable(PanelMessages::tableFileProblemText(DeviceTableFile::Shape::Missing, fileName));
        return;
    }
    // Longer rows are accepted; the record is taken from their start.
    if (!local || !remote || rowsLength < Record::RecordSize) {
        qDebug() << "ERROR IN widget_action_settings::SetWidgetParameters_FromFile: file too short";
        showNotAvailable(PanelMessages::tableFileProblemText(DeviceTableFile::Shape::TooShort, fileName));
        return;
    }
    m_editedRecord.Init(local, rowsLength, 0);
    m_deviceRecord.Init(remote, rowsLength, 0);
    loadCandidates(deviceId, deviceIp, devices);
    showRecord();
}

// The lists are kept in members so that later picks can use them after the binding call. Without a
// device source all three are empty, and picks of types 3, 5 and 6 are refused.
void widget_action_settings::loadCandidates(unsigned short deviceId, const unsigned char deviceIp[4],
                                            NorvaDevices* devices)
{
    m_relayDevices.clear();
    m_doorPanels.clear();
    m_intercoms.clear();
    if (!devices)
        return;
    m_relayDevices = devices->GetDeviceList_DoorPanelsAndIoModules(deviceId, deviceIp, m_offline);
    m_doorPanels = devices->GetDeviceList_DoorPanels(deviceId, deviceIp, m_offline);
    m_intercoms = devices->GetDeviceList_Intercoms(deviceId, deviceIp, m_offline);
}

// Ends in a state without record or editor, leaving only the reason on view. The record views are
// reset to null so that they no longer point into an earlier image or file.
void widget_action_settings::showNotAvailable(const QString& reason)
{
    ui->cmbAction->removeEventFilter(this);
    DeleteActionSpecificWidgets();
    m_bound = false;
    m_state = State::NotAvailable;
    m_editedRecord.Init(nullptr, 0, 0);
    m_deviceRecord.Init(nullptr, 0, 0);
    ClearActionsComboBox();
    ui->cmbAction->setEnabled(false);
    ChangeMark::showWarning(ui->lblActionNotAvailable__Warnings, reason);
}

// Shows the bound record; both record views have to be initialised first. The editor follows the
// stored type even when the chooser has no row for it, for example a type 15 on a model that does
// not offer it.
void widget_action_settings::showRecord()
{
    ui->cmbAction->removeEventFilter(this);
    ui->lblActionNotAvailable__Warnings->hide();
    ui->cmbAction->setEnabled(true);
    const uint16_t type = m_editedRecord.Get_ActionType();
    {
        const QSignalBlocker blocker(ui->cmbAction);
        ui->cmbAction->setStyleSheet(QString());
        const int row = rowOfType(type);
        // A type without a row leaves the current row as it is.
        if (row >= 0)
            ui->cmbAction->setCurrentIndex(row);
    }
    m_shownRow = ui->cmbAction->currentIndex();
    m_state = State::Bound;
    m_bound = true;
    DeleteActionSpecificWidgets();
    createEditor(type);
}

// Captions are stored as 0, so an unguarded search for type 0 would find the first caption instead
// of nothing.
int widget_action_settings::rowOfType(uint16_t type) const
{
    return type == 0 ? -1 : m_rowTypes.indexOf(type);
}

// Deletes at once rather than later, so no old editor is left holding pointers into a record that
// is about to be rewritten or replaced.
void widget_action_settings::DeleteActionSpecificWidgets()
{
    if (!m_editor)
        return;
    m_editor->hide();
    delete m_editor;
    m_editor = nullptr;
}

// The previous editor has to be gone already: m_editor is overwritten without a look at its old
// value.
void widget_action_settings::createEditor(uint16_t type)
{
    const Record& e = m_editedRecord;
    const Record& d = m_deviceRecord;
    // Connected, placed, loaded (its report reaches the host during the load), then shown.
    auto place = [this](ActionEditorBase* editor, const std::function<void()>& load) {
        connect(editor, &ActionEditorBase::ActionParameters_Changed, this,
                &widget_action_settings::OnActionParameters_Changed);
        editor->setParent(ui->widget_action_specific_settings);
        editor->setGeometry(0, 0, ui->widget_action_specific_settings->width(),
                            ui->widget_action_specific_settings->height());
        m_editor = editor;
        // Runs before place returns, which is why the loaders may capture local variables by
        // reference.
        load();
        // A child added to a visible parent stays hidden until it is shown.
        editor->show();
    };
    switch (type) {
    case Record::ACTION_TYPE__TRIG_LOCAL_RELAY: {
        auto* w = new widget_action__trig_local_relay_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__TrigLocalRelay_Settings(),
                                   d.Get_Action__TrigLocalRelay_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__TRIG_REMOTE_RELAY: {
        auto* w = new widget_action__trig_remote_relay_settings(this);
        place(w, [&] {
            // The list may be empty for a stored record; the editor then builds its one row from
            // the record itself.
            w->SetWidgetParameters(e.Get_Action__TrigRemoteRelay_Settings(),
                                   d.Get_Action__TrigRemoteRelay_Settings(), m_relayDevices);
        });
        break;
    }
    case Record::ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY: {
        auto* w = new widget_action__trig_current_door_panel_relay_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__TrigCurrentDoorPanelRelay_Settings(),
                                   d.Get_Action__TrigCurrentDoorPanelRelay_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__START_CAMERA_RECALL: {
        auto* w = new widget_action__start_camera_recall_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__StartCameraRecall_Settings(),
                                   d.Get_Action__StartCameraRecall_Settings(), m_doorPanels);
        });
        break;
    }
    case Record::ACTION_TYPE__START_INTERCOM_CALL: {
        auto* w = new widget_action__start_intercom_call_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__StartIntercomCall_Settings(),
                                   d.Get_Action__StartIntercomCall_Settings(), m_intercoms);
        });
        break;
    }
    case Record::ACTION_TYPE__START_SIP_CALL: {
        auto* w = new widget_action__start_sip_call_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__StartSipCall_Settings(),
                                   d.Get_Action__StartSipCall_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__ENABLE_DISABLE_PRIVACY: {
        auto* w = new widget_action__enable_disable_privacy_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__EnableDisablePrivacy_Settings(),
                                   d.Get_Action__EnableDisablePrivacy_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__SEND_DTMF: {
        auto* w = new widget_action__send_dtmf_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__SendDtmf_Settings(), d.Get_Action__SendDtmf_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__ACCEPT_INCOMING_CALL_CLOSE_CONVERSATION: {
        auto* w = new widget_action__accept_incoming_call_close_conversation_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__AcceptIncomingCallCloseConversation_Settings(),
                                   d.Get_Action__AcceptIncomingCallCloseConversation_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__REJECT_INCOMING_CALL_CLOSE_CONVERSATION: {
        auto* w = new widget_action__reject_incoming_call_close_conversation_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__RejectIncomingCallCloseConversation_Settings(),
                                   d.Get_Action__RejectIncomingCallCloseConversation_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__SEND_MESSAGE_TO_LUMAQ_LOGGER: {
        auto* w = new widget_action__send_message_to_lumaq_logger_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__SendMessageToLumaqLogger_Settings(),
                                   d.Get_Action__SendMessageToLumaqLogger_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__CALL_APT_ID: {
        auto* w = new widget_action__call_apt_id_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__CallAptId_Settings(), d.Get_Action__CallAptId_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__CALL_APT_IDX: {
        auto* w = new widget_action__call_apt_idx_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__CallAptIdx_Settings(), d.Get_Action__CallAptIdx_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__START_SIP_DIRECT_CALL: {
        auto* w = new widget_action__start_sip_direct_call_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__StartSipDirectCall_Settings(),
                                   d.Get_Action__StartSipDirectCall_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__START_CAMERA_RECALL_TZ8135: {
        auto* w = new widget_action__start_camera_recall_tz8135_settings(this);
        place(w, [&] {
            w->SetWidgetParmeters(e.Get_Action__StartCameraRecall_TZ8135_Settings(),
                                  d.Get_Action__StartCameraRecall_TZ8135_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__TRIG_REMOTE_RELAY_TZ8135: {
        auto* w = new widget_action__trig_remote_relay_tz8135_settings(this);
        place(w, [&] {
            w->SetWidgetParmeters(e.Get_Action__TrigRemoteRelay_TZ8135_Settings(),
                                  d.Get_Action__TrigRemoteRelay_TZ8135_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY_TZ8135: {
        auto* w = new widget_action__trig_current_door_panel_relay_tz8135_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings(),
                                   d.Get_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings());
        });
        break;
    }
    case Record::ACTION_TYPE__SEND_HTTP_REQUEST: {
        auto* w = new widget_action__send_http_request_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__SendHttpRequest_Settings(),
                                   d.Get_Action__SendHttpRequest_Settings());
        });
        break;
    }
    default: {
        // Type 1, and any code outside 1 to 19.
        auto* w = new widget_action__disabled_settings(this);
        place(w, [&] {
            w->SetWidgetParameters(e.Get_Action__Disabled_Settings(), d.Get_Action__Disabled_Settings());
        });
        break;
    }
    }
}

// Gives the reason a pick cannot be carried out, or an empty text if it can. The list checks also
// guard writeDefaultRecord, which takes the first entry of the same list and may not do so on an
// empty one.
QString widget_action_settings::refusalOf(uint16_t type) const
{
    switch (type) {
    case Record::ACTION_TYPE__TRIG_REMOTE_RELAY:
        return m_relayDevices.isEmpty() ? tr("No devices with onboard relays available") : QString();
    case Record::ACTION_TYPE__START_CAMERA_RECALL:
        return m_doorPanels.isEmpty() ? tr("No door stations available") : QString();
    case Record::ACTION_TYPE__START_INTERCOM_CALL:
        return m_intercoms.isEmpty() ? tr("No intercoms available") : QString();
    case Record::ACTION_TYPE__START_SIP_DIRECT_CALL:
        return m_sipDirectCallAllowed ? QString() : PanelMessages::firmwareUnsupportedChoiceText();
    case Record::ACTION_TYPE__SEND_HTTP_REQUEST:
        return m_httpRequestAllowed ? QString() : PanelMessages::firmwareUnsupportedChoiceText();
    default:
        return QString();
    }
}

// Only for picks that refusalOf has let through. It replaces whatever the record held, so changing
// the type and back again yields defaults, not the former settings.
void widget_action_settings::writeDefaultRecord(uint16_t type)
{
    Record& r = m_editedRecord;
    const unsigned char noAddress[4] = {0, 0, 0, 0};
    QString empty1, empty2, empty3, empty4, empty5;
    switch (type) {
    case Record::ACTION_TYPE__TRIG_LOCAL_RELAY:
        r.Set_Action__TrigLocalRelay_Settings(1);
        break;
    case Record::ACTION_TYPE__TRIG_REMOTE_RELAY: {
        const address_book_device_info_typedef& first = m_relayDevices.first();
        // Names are indexed from 0 and outputs from 1, so index 0 and the final 1 describe the
        // same output.
        r.Set_Action__TrigRemoteRelay_Settings(first.DeviceID, first.IpAddress, first.Description,
                                               first.OutputNames[0], 1);
        break;
    }
    case Record::ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY:
        r.Set_Action__TrigCurrentDoorPanelRelay_Settings(1);
        break;
    case Record::ACTION_TYPE__START_CAMERA_RECALL: {
        const address_book_device_info_typedef& first = m_doorPanels.first();
        r.Set_Action__StartCameraRecall_Settings(first.DeviceID, first.IpAddress, first.Description);
        break;
    }
    case Record::ACTION_TYPE__START_INTERCOM_CALL: {
        const address_book_device_info_typedef& first = m_intercoms.first();
        r.Set_Action__StartIntercomCall_Settings(first.DeviceID, first.IpAddress, first.Description);
        break;
    }
    case Record::ACTION_TYPE__START_SIP_CALL:
        r.Set_Action__StartSipCall_Settings(empty1, empty2, false);
        break;
    case Record::ACTION_TYPE__ENABLE_DISABLE_PRIVACY:
        r.Set_Action__EnableDisablePrivacy_Settings();
        break;
    case Record::ACTION_TYPE__SEND_DTMF:
        r.Set_Action__SendDtmf_Settings(empty1, empty2);
        break;
    case Record::ACTION_TYPE__ACCEPT_INCOMING_CALL_CLOSE_CONVERSATION:
        r.Set_Action__AcceptIncomingCallCloseConversation_Settings();
        break;
    case Record::ACTION_TYPE__REJECT_INCOMING_CALL_CLOSE_CONVERSATION:
        r.Set_Action__RejectIncomingCallCloseConversation_Settings();
        break;
    case Record::ACTION_TYPE__SEND_MESSAGE_TO_LUMAQ_LOGGER:
        // The sample text is translated, so the stored message depends on the interface language.
        r.Set_Action__SendMessageToLumaqLogger_Settings(tr("type a message to send"), true, 50010, noAddress,
                                                        false, 0, noAddress, false, 0, noAddress, false, 0,
                                                        noAddress);
        break;
    case Record::ACTION_TYPE__CALL_APT_ID:
        r.Set_Action__CallAptId_Settings(QString());
        break;
    case Record::ACTION_TYPE__CALL_APT_IDX:
        // The first internal button.
        r.Set_Action__CallAptIdx_Settings(40);
        break;
    case Record::ACTION_TYPE__START_SIP_DIRECT_CALL:
        r.Set_Action__StartSipDirectCall_Settings(noAddress, 0, empty1, false);
        break;
    case Record::ACTION_TYPE__START_CAMERA_RECALL_TZ8135:
        r.Set_Action__StartCameraRecall_TZ8135_Settings(1);
        break;
    case Record::ACTION_TYPE__TRIG_REMOTE_RELAY_TZ8135:
        r.Set_Action__TrigRemoteRelay_TZ8135_Settings(1);
        break;
    case Record::ACTION_TYPE__TRIG_CURRENT_DOOR_PANEL_RELAY_TZ8135:
        r.Set_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings();
        break;
    case Record::ACTION_TYPE__SEND_HTTP_REQUEST:
        r.Set_Action__SendHttpRequest_Settings(1, 0, empty1, empty2, empty3, empty4, empty5);
        break;
    // Type 1 is the one valid code without a case of its own.
    default:
        r.Set_Action__Disabled_Settings();
        break;
    }
}

void widget_action_settings::markChooser()
{
    // Marks a difference in type only; differences in the settings are reported by the editor.
    ChangeMark::mark(ui->cmbAction, m_editedRecord.Get_ActionType() != m_deviceRecord.Get_ActionType());
}

void widget_action_settings::OnComboBoxParameter_CurrentIndexChanged(int row)
{
    qDebug() << "widget_action_settings::OnComboBoxParameter_CurrentIndexChanged()";
    qDebug().noquote() << QStringLiteral("                     FILE NAME:  ") + m_fileName;
    // Only the row is remembered while no record is bound; otherwise a pick would write through a
    // view whose memory may have been replaced.
    if (!m_bound || row < 0 || row >= m_rowTypes.size()) {
        m_shownRow = row;
        return;
    }
    const uint16_t type = m_rowTypes.at(row);
    if (type < 1 || type > LastType) {
        m_shownRow = row;
        return;
    }
    const QString refusal = refusalOf(type);
    if (!refusal.isEmpty()) {
        // The slot stays as it was: previous row, record and editor untouched.
        {
            // Blocked, because going back would otherwise count as a new pick and enter this
            // handler again.
            const QSignalBlocker blocker(ui->cmbAction);
            ui->cmbAction->setCurrentIndex(m_shownRow);
        }
        PanelMessages::showMessageBox(this, refusal, 2);
        return;
    }
    m_shownRow = row;
    // The order matters: the old editor points into the bytes about to be rewritten, and the new
    // one reads the default record on loading.
    DeleteActionSpecificWidgets();
    writeDefaultRecord(type);
    createEditor(type);
    markChooser();
}

// Relays an editor's report. In file mode changed is not passed on: the signal carries the file
// name only, while valid becomes an error mark of 0 or 1.
void widget_action_settings::OnActionParameters_Changed(bool changed, bool valid)
{
    if (m_imageMode) {
        emit EepromSection__ActionParametersChanged(changed, valid);
        return;
    }
    // Marked before the signal, so that a host reacting to it finds the mark up to date.
    if (m_files)
        m_files->Mark_FileLocal_AsContainingErrors(m_fileName, valid ? 0 : 1);
    emit FileChanged(m_fileName);
}
