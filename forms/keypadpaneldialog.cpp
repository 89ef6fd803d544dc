/*
 * Runs the settings dialog of a keypad door panel: it creates the section panels and file editors
 * once, then places, links and fills them again at each load. Two images carry the values, the
 * edited one and the device's, and most panels get both together with the offset of their section.
 * m_gates, worked out from the firmware at the start of a load, decides which panels, tabs and
 * files take part, so it has to be set before anything else reads it. Tables kept as device files
 * are requested when a tab needs them, and routeFile fills an editor once its whole set of files
 * is held. Edits end in a (changed, valid) pair per section, and a successful write reloads the
 * panels from the images and files.
 */
#include "keypadpaneldialog.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom__section_sip_settings.h"
#include "devicemodel/eeprom__section_wiegand_settings.h"
#include "devicemodel/outdoorpanelapartmentcalls.h"

#include "common/genlib_address.h"
#include "common/genlib_firmware.h"
#include "forms/homescreenkeypadeditor.h"
#include "panels/changecheck.h"
#include "panels/changemark.h"
#include "panels/doorpaneltables.h"
#include "panels/loadguard.h"
#include "panels/panelmessages.h"
#include "panels/panelstyles.h"
#include "panels/widget_access_codes_settings.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_advanced_camera_settings.h"
#include "panels/widget_advanced_network_settings.h"
#include "panels/widget_apartments_settings.h"
#include "panels/widget_device_input_settings.h"
#include "panels/widget_device_outputs_settings.h"
#include "panels/widget_http_server_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_rfid_settings.h"
#include "panels/widget_rtsp_server_settings.h"
#include "panels/widget_sip_settings_base.h"
#include "panels/widget_sip_settings_codec.h"
#include "panels/widget_sip_settings_dtmf.h"
#include "panels/widget_tz_cloud_settings.h"
#include "panels/widget_users_settings.h"
#include "panels/widget_wiegand_settings.h"
#include "platform/lumaqlog.h"
#include "registry/norvadevices.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The dialog has one fixed width at a time, in pixels. The two larger widths belong to the APT
// tab; AptCascadeWidth is also the upper limit set in finishKeypadDialog.
constexpr int NormalWidth = 851;
constexpr int AptWidth = 865;
constexpr int AptCascadeWidth = 1305;
// Page positions in the form's tabWidget, as the switch in on_tabWidget_currentChanged reads them.
// Moving a page in a model's form means changing these too, or the wrong files are requested and
// the wrong tab is refused.
constexpr int AptTab = 1;
constexpr int InputsTab = 2;
constexpr int AccessControlTab = 4;
constexpr int SipTab = 5;
constexpr int RtspHttpTab = 6;

// Positions inside the access control tab, counted apart from the main tabs above.
constexpr int UsersSubTab = 1;
constexpr int RfidSubTab = 2;
constexpr int CodesSubTab = 3;

const QString Users = DoorPanelTables::UsersFile;
const QString RfidTags = DoorPanelTables::RfidTagsFile;
const QString AccessCodes = DoorPanelTables::AccessCodesFile;
const QString Apartments = DoorPanelTables::ApartmentsFile;
const QString SipAddressBook = DoorPanelTables::SipAddressBookFile;
const QString CascadeTable = DoorPanelTables::CascadeFile;
const QString HomeScreenImage = QStringLiteral("home_screen_image");

// In the order of the dialog's action editors.
const char* const ActionFiles[5] = {
    "action_settings__in1__status_changed_to_on__standby_state",
    "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
    "action_settings__in2__status_changed_to_on__standby_state",
    "action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
    "action_settings__outcoming_call_started",
};

const QString TabRules = QStringLiteral("\nQTabWidget { font: bold 11px \"MS Shell Dlg 2\"; }"
                                        "\nQTabBar { height: 35px; width: 85px; font: 9px; }"
                                        "\nQTabBar::tab { height: 35px; width: 90px; }");

// Can run again for a panel that is already placed: the container's layout is made once, and
// addWidget takes the panel out of the layout that held it and makes it a child of the container.
// A panel that lost its parent in between is adopted again the same way.
void putPanel(QWidget* container, QWidget* panel)
{
    if (!container->layout()) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    container->layout()->addWidget(panel);
    panel->show();
    container->show();
}

// Exactly one connection, whatever earlier loads made.
template <class Sender, class Signal, class Receiver, class Slot>
void relink(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    // Disconnecting a pair that isn't connected does nothing, so the first load passes through
    // here as well. Without this line a third load would leave three connections, and one signal
    // would run the slot three times.
    QObject::disconnect(sender, signal, receiver, slot);
    QObject::connect(sender, signal, receiver, slot);
}

// Loads a file panel with its FileChanged cut, so that loading reports no change.
template <class Panel, class Dialog, class Load>
void loadQuietly(Panel* panel, Dialog* dialog, Load load)
{
    // The users, flats, codes and tags panels get their FileChanged link from the connect below at
    // their first load, since loadModel links that signal for the action editors alone. Only
    // signals sent while load() runs are cut; one that a panel sends later still counts as an
    // edit.
    QObject::disconnect(panel, &Panel::FileChanged, dialog, &Dialog::OnFileChanged);
    load();
    QObject::connect(panel, &Panel::FileChanged, dialog, &Dialog::OnFileChanged);
}

} // namespace

// The model's form does not exist yet, so the panels are created here as plain children of the
// dialog and put into their places later. The three connections below are made once, in contrast
// to those that loadModel renews at each load.
KeypadPanelDialog::KeypadPanelDialog(QWidget* parent, widget_options_base* base) : OutdoorPanelDialogFrame(parent, base)
{
    m_in1 = new widget_device_input_settings(this);
    m_in2 = new widget_device_input_settings(this);
    m_outputs = new widget_device_outputs_settings(this);
    m_sip = new widget_sip_settings_base(this);
    m_dtmf = new widget_sip_settings_dtmf(this);
    m_rfid = new widget_rfid_settings(this);
    m_accessCodes = new widget_access_codes_settings(this);
    m_apartments = new widget_apartments_settings(this);
    m_cloud = new widget_tz_cloud_settings(this);
    m_codec = new widget_sip_settings_codec(this);
    m_camera = new widget_advanced_camera_settings(this);
    m_network = new widget_advanced_network_settings(this);
    m_users = new widget_users_settings(true, this);
    m_rtsp = new widget_rtsp_server_settings(this);
    m_http = new widget_http_server_settings(this);
    m_wiegand = new widget_wiegand_settings(this);
    for (widget_action_settings*& action : m_actions)
        action = new widget_action_settings(this);
    m_keypad = new HomeScreenKeypadEditor(this);
    connect(m_outputs, &widget_device_outputs_settings::TrigRemoteRelay, this, &KeypadPanelDialog::OnTrigRemoteRelay);
    connect(m_apartments, &widget_apartments_settings::CascadeIsEnabled_OnCurrentSelectedFlat, this,
            &KeypadPanelDialog::OnCascadeIsEnabled_OnCurrentSelectedFlat);
    connect(m_keypad, &HomeScreenKeypadEditor::ParametersEdited, this, &KeypadPanelDialog::CheckGeneralTabParameters);
}

// Qt deletes a child together with its parent. A cloud panel without a parent has no such owner,
// so it has to be deleted here; deleting it in every case is not needed, as the child case is
// already covered.
KeypadPanelDialog::~KeypadPanelDialog()
{
    if (!m_cloud->parent()) // detached by the last close
        delete m_cloud;
}

// Finds a widget by its object name in the form. A wrong name stops a debug build at the assert,
// while a release build hands back null, and callers use the result without a check; each name
// passed in must therefore exist in the form of every model.
QWidget* KeypadPanelDialog::formWidget(const char* name) const
{
    auto* widget = findChild<QWidget*>(QLatin1String(name));
    Q_ASSERT_X(widget, "KeypadPanelDialog", name);
    return widget;
}

// Has to run once, after setupUi and before the first load, because the lookups below search the
// dialog's children by name. The common panel is only remembered here; loadModel places it.
void KeypadPanelDialog::finishKeypadDialog(const Model& model, const Offsets& offsets, QWidget* commonPanel)
{
    m_offsets = offsets;
    m_common = commonPanel;
    m_ui.tabs = findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    m_ui.inputTabs = findChild<QTabWidget*>(QStringLiteral("tabWidgetInputsSettings"));
    m_ui.accessTabs = findChild<QTabWidget*>(QStringLiteral("tabWidgetAccessControlSettings"));
    m_ui.dtmfPlace = formWidget("widgetSipSettingsDtmf");
    m_ui.codecPlace = formWidget("widgetSipSettingsCodec");
    m_ui.mqttEnabled = findChild<QCheckBox*>(QStringLiteral("ChkEnableMqttClient"));
    m_ui.mqttIp = findChild<QLineEdit*>(QStringLiteral("txtMqttBrokerIP"));
    m_ui.mqttPort = findChild<QLineEdit*>(QStringLiteral("txtMqttBrokerListenPort"));
    m_ui.mqttTopic = findChild<QLineEdit*>(QStringLiteral("txtMqttDeviceTopic"));
    m_ui.mqttIpWarning = findChild<QLabel*>(QStringLiteral("lblMqttBrokerIpWarnings"));
    m_ui.mqttPortWarning = findChild<QLabel*>(QStringLiteral("lblMqttBrokerListenPortWarnings"));
    // The edits and their captions, shown and hidden together with the client's tick. The two
    // warning labels are not in the list, because their visibility also depends on whether the
    // texts are valid.
    m_ui.mqttFields = {m_ui.mqttIp, m_ui.mqttPort, m_ui.mqttTopic, formWidget("lblMqttBrokerIP"),
                       formWidget("lblMqttBrokerListenPort"), formWidget("lblMqttDeviceTopic")};

    const char* const actionPlaces[5] = {"widgetIN1_StatusChangedToOn_StandbyState_Action_Settings",
                                         "widgetIN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings",
                                         "widgetIN2_StatusChangedToOn_StandbyState_Action_Settings",
                                         "widgetIN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings",
                                         "widgetOutcomingCall_Started_Action_Settings"};
    // The places follow the order of ActionFiles, so index i means the same slot in the form, in
    // m_actions and in the file names.
    for (int i = 0; i < 5; ++i)
        putPanel(formWidget(actionPlaces[i]), m_actions[i]);
    putPanel(formWidget("widgetHomeScreenKeypad"), m_keypad);

    m_ui.mqttTopic->setMaxLength(16);
    formWidget("groupMQTT")->hide();
    // clicked: only the installer's tick counts, a load sets the box without an edit.
    connect(m_ui.mqttEnabled, &QCheckBox::clicked, this, &KeypadPanelDialog::OnCheckBoxParameter_Changed);
    // textChanged also fires on setText, not only on typing, so a load that fills these edits
    // would reach the slot unless its signals are held back.
    for (QLineEdit* edit : {m_ui.mqttIp, m_ui.mqttPort, m_ui.mqttTopic})
        connect(edit, &QLineEdit::textChanged, this, &KeypadPanelDialog::OnTextBoxParameter_TextEdited);

    m_ui.tabs->setTabText(RtspHttpTab, tr("RTSP\nHTTP"));
    const QIcon input(QStringLiteral(":/images/IconKeys/Icon_Input20x20.png"));
    m_ui.inputTabs->setTabIcon(0, input);
    m_ui.inputTabs->setTabIcon(1, input);
    m_ui.accessTabs->setStyleSheet(QString());
    m_ui.inputTabs->setStyleSheet(TabRules);
    // Appended to the sheet the dialog already has, so the form's own rules stay in force.
    setStyleSheet(styleSheet() + TabRules);
    m_ui.tabs->setStyleSheet(TabRules);

    resize(NormalWidth, height());
    finishFrame({m_ui.tabs, formWidget("widgetOptionsBase"), findChild<QLabel*>(QStringLiteral("lblGatewayOrDnsWarnings"))},
                model);
    // Equal minimum and maximum heights fix the height at 731. setFixedWidth comes last because it
    // sets both width limits itself: the range 751 to 1305 shrinks to exactly 851, and later calls
    // can still widen the dialog for the APT tab.
    setMinimumSize(751, 731);
    setMaximumSize(AptCascadeWidth, 731);
    setFixedWidth(NormalWidth);
}

// The version bytes are handed over from index 2 down to 0. Stored bytes 5, 2, 1 go in as 1, 2, 5
// and are set against major, minor and patch in that order.
bool KeypadPanelDialog::firmwareAtLeast(unsigned char major, unsigned char minor, unsigned char patch,
                                        bool comparePatch) const
{
    return GENLIB__FirmwareVersionAtLeast(m_firmware[2], m_firmware[1], m_firmware[0], major, minor, patch,
                                          comparePatch);
}

// An image shorter than the model's is logged and dropped before showDevice, so the section
// offsets are not applied to missing bytes. A longer one passes.
void KeypadPanelDialog::showWholeImage(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                       const QByteArray& image)
{
    if (image.size() < int(imageSize())) {
        qCDebug(lumaqDebug) << metaObject()->className() << "short image" << image.size();
        return;
    }
    showDevice(id, ip4, ipText, image);
}

// Points into the edited image held by the model's dialog, not to a copy, so the dialog has to
// outlive whatever keeps the pointer.
unsigned char* KeypadPanelDialog::editedBytes()
{
    return editedImage()->Get_EepromMapPointer();
}

unsigned char* KeypadPanelDialog::deviceBytes()
{
    return deviceImage()->Get_EepromMapPointer();
}

// Slots 0 to 3 belong to the two inputs and share one gate; slot 4, the outgoing call, has its
// own.
bool KeypadPanelDialog::actionSupported(int slot) const
{
    return slot < 4 ? m_gates.inputs : m_gates.outgoingCall;
}

// Run by the frame's load after the images, the file table and the base panel are in place.
void KeypadPanelDialog::loadModel()
{
    m_ui.inputTabs->setCurrentIndex(0);
    {
        // Keeps the sub-tab slot, with its wiegand message and its question about the users table,
        // out of the reset.
        const QSignalBlocker blocker(m_ui.accessTabs);
        m_ui.accessTabs->setCurrentIndex(0);
    }
    setFixedWidth(NormalWidth);
    // Comes before the panels are filled: the section panels, the action editors, the set of flat
    // files and the requests at the end all read these gates.
    m_gates = evaluateGates();

    using D = KeypadPanelDialog;
    relink(m_in1, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
           &D::OnEepromSection__IN1_ParametersChanged);
    relink(m_in2, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
           &D::OnEepromSection__IN2_ParametersChanged);
    relink(m_outputs, &widget_device_outputs_settings::EepromSection__OutputsParametersChanged, this,
           &D::OnEepromSection__OutputsParametersChanged);
    relink(m_outputs, &widget_device_outputs_settings::RelayNamesChanged, this, &D::OnUpdateWidgets);
    relink(m_sip, &widget_sip_settings_base::EepromSection__SipParametersChanged, this,
           &D::OnEepromSection__SipParametersChanged);
    relink(m_dtmf, &widget_sip_settings_dtmf::EepromSection__DtmfParametersChanged, this,
           &D::OnEepromSection__DtmfParametersChanged);
    relink(m_cloud, &widget_tz_cloud_settings::EepromSection__VeVododParametersChanged, this,
           &D::OnEepromSection__VeVododParametersChanged);
    relink(m_cloud, &widget_tz_cloud_settings::StartUnlinkDeviceFromNorvaCloud, this,
           &D::StartUnlinkDeviceFromNorvaCloud);
    relink(m_codec, &widget_sip_settings_codec::EepromSection__SipCodecParametersChanged, this,
           &D::OnEepromSection__SipCodecParametersChanged);
    relink(m_camera, &widget_advanced_camera_settings::EepromSection__AdvancedCameraParametersChanged, this,
           &D::OnEepromSection__AdvancedCameraParametersChanged);
    relink(m_network, &widget_advanced_network_settings::EepromSection__AdvancedNetworkParametersChanged, this,
           &D::OnEepromSection__AdvancedNetworkParametersChanged);
    relink(m_rtsp, &widget_rtsp_server_settings::EepromSection__RtspServerParametersChanged, this,
           &D::OnEepromSection__RtspServerParametersChanged);
    relink(m_http, &widget_http_server_settings::EepromSection__HttpServerParametersChanged, this,
           &D::OnEepromSection__HttpServerParametersChanged);
    relink(m_wiegand, &widget_wiegand_settings::EepromSection__WiegandParametersChanged, this,
           &D::OnEepromSection__WiegandParametersChanged);
    relink(m_rfid, &widget_rfid_settings::EepromSection__RfidReaderParametersChanged, this,
           &D::OnEepromSection__RfidReaderParametersChanged);
    relink(m_users, &widget_users_settings::UsersTableChanged, this, &D::OnUpdateWidgets);
    // The receiver is the RFID panel itself, so a newly detected tag goes there without passing
    // through the dialog. The base panel comes from outside, hence the check.
    if (m_base)
        relink(m_base.data(), &widget_options_base::NewRfidTagDetected, m_rfid,
               &widget_rfid_settings::OnNewRfidTagDetected);
    for (widget_action_settings* action : m_actions)
        relink(action, &widget_action_settings::FileChanged, this, &D::OnFileChanged);

    // Placed at each load, not only once, because a panel may have been taken out of this form
    // since the last one, as the cloud panel is on close.
    putPanel(formWidget("widget_DoorPanel_CommonSettings"), m_common);
    putPanel(formWidget("widgetIN1Settings"), m_in1);
    putPanel(formWidget("widgetIN2Settings"), m_in2);
    putPanel(formWidget("widgetOutputsSettings"), m_outputs);
    putPanel(formWidget("widgetSipSettingsBase"), m_sip);
    putPanel(m_ui.dtmfPlace, m_dtmf);
    putPanel(m_ui.codecPlace, m_codec);
    putPanel(formWidget("widgetNorvaCloudSettings"), m_cloud);
    putPanel(formWidget("widgetAdvancedCameraSettings"), m_camera);
    putPanel(formWidget("widgetAdvancedNetworkSettings"), m_network);
    putPanel(formWidget("widgetRtspServerSettings"), m_rtsp);
    putPanel(formWidget("widgetHttpServerSettings"), m_http);
    putPanel(formWidget("widgetWiegandSettings"), m_wiegand);
    putPanel(formWidget("widgetUsersSettings"), m_users);
    putPanel(formWidget("widgetRfidSettings"), m_rfid);
    putPanel(formWidget("widgetAccessCodesSettings"), m_accessCodes);
    putPanel(formWidget("widgetApartmentsSettings"), m_apartments);

    loadCommonPanel(true);
    loadSectionPanels(true);
    reloadCloudPanel();
    loadActionEditors();

    // The file editors are emptied first, so rows of the device shown before don't stay visible.
    // Online they remain empty until routeFile has the files they need.
    m_rfid->ResetEditingArea();
    m_accessCodes->ResetEditingArea();
    m_apartments->ResetEditingArea();
    m_users->ResetEditingArea();
    // Offline no file will arrive later to trigger the loads, so whatever the table holds is shown
    // now. The conditions match those in routeFile: each editor needs the users table plus its
    // own, and the users editor also needs the flats.
    if (m_offline && m_files) {
        if (m_files->Is_FilePresent(Users) && m_files->Is_FilePresent(Apartments))
            loadUsersPanel();
        if (m_files->Is_FilePresent(Users) && m_files->Is_FilePresent(RfidTags))
            loadRfidPanel();
        if (m_files->Is_FilePresent(Users) && m_files->Is_FilePresent(AccessCodes))
            loadAccessCodesPanel();
        if (apartmentFilesHeld())
            loadApartmentsPanel();
    }

    loadMqttGroup();
    HomeScreenKeypadEditor::Setup keySetup;
    keySetup.edited = keys(true);
    keySetup.device = keys(false);
    keySetup.subModel = editedImage()->Get_BaseSettings__Submodel();
    keySetup.leadingZeroAllowed = m_gates.leadingZero;
    keySetup.enterKeyAvailable = m_gates.inputs;
    // Passed as a function, so the keypad editor can ask for the language when it needs it and is
    // not bound to the value at load time.
    keySetup.languageIdx = [this] { return languageIdx(); };
    m_keypad->Load(keySetup);

    // Comes last: the signals are linked and the editors cleared by now, so an answer can be
    // routed at once. Offline, loadActionEditors has already taken these files from the table.
    if (!m_offline) {
        for (int i = 0; i < 5; ++i) {
            if (actionSupported(i))
                emit ReadFileFromDevice(m_deviceId, QLatin1String(ActionFiles[i]), false, 2);
        }
    }
}

// The image panels of the sections, at a load and again after a successful write (the inputs last).
void KeypadPanelDialog::loadSectionPanels(bool inputs)
{
    unsigned char* edited = editedBytes();
    unsigned char* device = deviceBytes();
    const uint32_t size = imageSize();
    // After a write the caller passes false and loads the inputs itself at its end. Without the
    // firmware gate the input panels stay unfilled, and on_tabWidget_currentChanged refuses their
    // tab.
    if (inputs && m_gates.inputs) {
        m_in1->SetWidgetParameters(edited, device, size, m_offsets.in1, 1);
        m_in2->SetWidgetParameters(edited, device, size, m_offsets.in2, 2);
    }
    m_outputs->SetWidgetParameters(edited, device, size, m_offsets.outputs, m_offline, m_devices);
    m_sip->SetWidgetParameters(edited, device, size, m_offsets.sip, m_gates.sipArgs[0], m_gates.sipArgs[1],
                               m_gates.sipArgs[2]);
    m_dtmf->SetWidgetParameters(edited, device, size, m_offsets.dtmf);
    m_codec->SetWidgetParameters(edited, device, size, m_offsets.codec);
    m_camera->SetWidgetParameters(edited, device, size, m_offsets.camera);
    m_network->SetWidgetParameters(edited, device, size, m_offsets.network);
    m_rtsp->SetWidgetParameters(edited, device, size, m_offsets.rtsp);
    m_http->SetWidgetParameters(edited, device, size, m_offsets.http);
    m_wiegand->SetWidgetParameters(edited, device, size, m_offsets.wiegand, m_gates.inputs);
}

// Prepares each supported editor in a fixed order: clear it, offer the actions its state allows,
// then, offline, load its file. The choices have to be in the combo box before a stored action can
// be selected there.
void KeypadPanelDialog::loadActionEditors()
{
    const unsigned char* image = editedBytes();
    for (int i = 0; i < 5; ++i) {
        widget_action_settings* action = m_actions[i];
        if (!actionSupported(i)) {
            // Only the outgoing call editor has to say that it isn't supported; the input editors
            // sit on a tab that is refused as a whole.
            if (i == 4)
                action->SetActionNotSupported();
            continue;
        }
        action->ClearWidget();
        // In slots 0 to 3 parity picks the state: 0 and 2 are the standby actions of IN1 and IN2,
        // 1 and 3 their conversation and ringing actions. Slot 4 is tested first, since its even
        // number would otherwise put it among the standby ones.
        if (i == 4)
            action->FillActionsComboBox__OutgoingCallStarted(image);
        else if (i % 2 == 0)
            action->FillActionsComboBox__StandbyState(image);
        else
            action->FillActionsComboBox__ConversationAndRingingState(image);
        const QString file = QLatin1String(ActionFiles[i]);
        if (m_offline && m_files && m_files->Is_FilePresent(file))
            loadQuietly(action, this, [&] {
                action->SetWidgetParameters_FromFile(m_deviceId, m_deviceIp, file, m_devices, m_files);
            });
    }
    // Direct SIP calls are passed to the four input editors only; the HTTP request flag below goes
    // to all five.
    for (int i = 0; i < 4; ++i)
        m_actions[i]->SetSipDirectCallSupported(m_gates.directIpCalls);
    for (widget_action_settings* action : m_actions)
        action->SetSendHttpRequestSupported(m_gates.httpRequest);
}

void KeypadPanelDialog::setMqttFieldsVisible(bool visible)
{
    for (QWidget* w : m_ui.mqttFields)
        w->setVisible(visible);
}

void KeypadPanelDialog::loadMqttGroup()
{
    // The text slot reads all three edits together, so a signal from the first setText could write
    // the old port and topic, still in their edits, into the edited image. The guard therefore
    // spans the whole refill.
    LoadGuard guard{m_ui.mqttEnabled, m_ui.mqttIp, m_ui.mqttPort, m_ui.mqttTopic};
    const Mqtt values = mqtt(true);
    m_ui.mqttEnabled->setChecked(values.enabled);
    setMqttFieldsVisible(values.enabled);
    m_ui.mqttIp->setText(values.ip);
    m_ui.mqttPort->setText(QString::number(values.port));
    m_ui.mqttTopic->setText(values.topic);
    // Both warnings start hidden at each load; the check box and text slots decide about them from
    // then on.
    for (QLabel* warning : {m_ui.mqttIpWarning, m_ui.mqttPortWarning}) {
        warning->setStyleSheet(PanelStyles::WarningLabel);
        warning->hide();
    }
}

// Reads the edited image, not the edits. While an address or port is being typed and isn't valid
// yet, the caller gets the last valid one.
OutdoorPanelDialogFrame::MqttBroker KeypadPanelDialog::mqttBroker() const
{
    const Mqtt values = mqtt(true);
    return {values.enabled, values.ip, QString::number(values.port)};
}

void KeypadPanelDialog::OnCheckBoxParameter_Changed(bool checked)
{
    // Only the first flag is set, so the empty address, port and topic are placeholders that
    // writeMqtt leaves out of the image.
    writeMqtt(Mqtt{checked, {}, 0, {}}, true, false, false, false);
    setMqttFieldsVisible(checked);
    // With the client off an invalid address or port does no harm, so the warnings show only while
    // the box is ticked.
    m_ui.mqttIpWarning->setVisible(checked && !GENLIB__IsValidDeviceIpAddress(m_ui.mqttIp->text(), true));
    m_ui.mqttPortWarning->setVisible(checked && !GENLIB__IsValidPortNumber(m_ui.mqttPort->text()));
    CheckGeneralTabParameters();
}

void KeypadPanelDialog::OnComboBoxParameter_CurrentIndexChanged(int)
{
    CheckGeneralTabParameters();
}

// The MQTT part of the text pass; the keys and the home screen are the keypad editor's.
void KeypadPanelDialog::OnTextBoxParameter_TextEdited(QString)
{
    // An address or port reaches the edited image only when valid; until then the image keeps its
    // former value. The topic has no check and is written each time.
    Mqtt values;
    values.ip = m_ui.mqttIp->text();
    const bool ipValid = GENLIB__IsValidDeviceIpAddress(values.ip, true);
    m_ui.mqttIpWarning->setVisible(!ipValid);
    const QString port = m_ui.mqttPort->text();
    const bool portValid = GENLIB__IsValidPortNumber(port);
    m_ui.mqttPortWarning->setVisible(!portValid);
    // The 0 for a refused port is not stored: portValid is false then, and writeMqtt skips the
    // field.
    values.port = portValid ? port.toUShort() : 0;
    values.topic = m_ui.mqttTopic->text();
    writeMqtt(values, false, ipValid, portValid, true);
    CheckGeneralTabParameters();
}

// Brings MQTT and the keypad together into the one pair of the dialog's own fields, which is why
// both the MQTT slots and the keypad editor's ParametersEdited end here.
void KeypadPanelDialog::CheckGeneralTabParameters()
{
    // Id 0 means that no device is loaded, so there is nothing to compare.
    if (m_deviceId == 0)
        return;
    const bool mqttOn = m_ui.mqttEnabled->isChecked();
    const bool mqttValid = !mqttOn || (GENLIB__IsValidDeviceIpAddress(m_ui.mqttIp->text(), true) &&
                                       GENLIB__IsValidPortNumber(m_ui.mqttPort->text()));
    if (!mqttValid || !m_keypad->keysValid()) {
        // Invalid input keeps the former changed flag and only turns valid off. The comparison is
        // skipped, because the image still holds the last valid value and not what the edit shows.
        store(OwnFields, pair(OwnFields).changed, false);
        return;
    }
    const Mqtt edited = mqtt(true);
    const Mqtt device = mqtt(false);
    ChangeCheck check;
    check.difference(edited.enabled != device.enabled);
    // With the client off, address, port and topic don't count: if both images have it off and
    // only the topics differ, MQTT reports no change.
    if (edited.enabled) {
        check.field(m_ui.mqttIp, edited.ip != device.ip);
        check.field(m_ui.mqttPort, edited.port != device.port);
        check.field(m_ui.mqttTopic, edited.topic != device.topic);
    }
    // Called on its own line and not inside the || below. Once an MQTT difference is found, ||
    // would skip the call and the keys would keep outdated marks.
    const bool keypadChanged = m_keypad->compareAndMark();
    store(OwnFields, check.differs() || keypadChanged, true);
}

void KeypadPanelDialog::clearOwnHighlights()
{
    // The MQTT edits are cleared by hand, because their comparison sits in
    // CheckGeneralTabParameters, which isn't run here.
    for (QLineEdit* edit : {m_ui.mqttIp, m_ui.mqttPort, m_ui.mqttTopic})
        ChangeMark::clear(edit);
    // The base panel made the images equal again: the comparison clears every mark.
    m_keypad->compareAndMark();
}

// DTMF, codecs and the flats' SIP calls follow the SIP client on every validation.
void KeypadPanelDialog::sipClientCheck()
{
    // Reads the edited image, so ticking the SIP client changes these places before anything is
    // written. Without the firmware's SIP tab they stay hidden, whatever the image says.
    const bool on = sipSection()->Get_SipSettings__ClientIsEnabled() && m_gates.sipTab;
    m_ui.dtmfPlace->setVisible(on);
    m_ui.codecPlace->setVisible(on);
    m_apartments->SipAddressBook__SetEditingEnabled(on);
}

// Takes the name from the edited image, so a relay renamed but not yet written already appears in
// the codes and RFID editors; RelayNamesChanged reloads them through OnUpdateWidgets. Any number
// other than 1 gives relay 2.
QString KeypadPanelDialog::relayName(int relay)
{
    eeprom__section_outputs_settings* outputs = outputsSection();
    return relay == 1 ? outputs->Get_OutputsSettings__Relay1_Name() : outputs->Get_OutputsSettings__Relay2_Name();
}

// Having no file table counts as an empty users table.
bool KeypadPanelDialog::usersTableEmpty() const
{
    return !m_files || m_files->Is_FileTable_Local_Empty(Users);
}

void KeypadPanelDialog::loadUsersPanel()
{
    loadQuietly(m_users, this, [this] { m_users->SetWidgetParameters(m_deviceId, this, m_files); });
}

void KeypadPanelDialog::loadApartmentsPanel()
{
    // The same condition as in sipClientCheck, so a freshly loaded flats panel and the next
    // validation agree on whether SIP calls can be edited.
    const bool sipCalls = sipSection()->Get_SipSettings__ClientIsEnabled() && m_gates.sipTab;
    loadQuietly(m_apartments, this, [this, sipCalls] {
        m_apartments->SetWidgetParameters(m_files, sipCalls, m_devices, m_gates.cascade, m_gates.leadingZero,
                                          m_gates.directIpCalls);
    });
}

void KeypadPanelDialog::loadAccessCodesPanel()
{
    loadQuietly(m_accessCodes, this, [this] {
        m_accessCodes->SetWidgetParameters(m_deviceId, this, m_files, relayName(1), relayName(2));
    });
}

void KeypadPanelDialog::loadRfidPanel()
{
    // The RFID editor needs two sources: the reader's section in both images and the tag rows in
    // the file table. That is why a write makes a reload necessary even if no tag changed.
    loadQuietly(m_rfid, this, [this] {
        m_rfid->SetWidgetParameters(m_deviceId, this, editedBytes(), deviceBytes(), imageSize(), m_offsets.rfid,
                                    m_files, 0, m_offline, relayName(1), relayName(2));
    });
}

// Flats and their SIP calls, and the cascade stages where the firmware has them.
bool KeypadPanelDialog::apartmentFilesHeld() const
{
    return m_files && m_files->Is_FilePresent(Apartments) && m_files->Is_FilePresent(SipAddressBook) &&
           (!m_gates.cascade || m_files->Is_FilePresent(CascadeTable));
}

// 1305 pixels if the selected flat has its cascade enabled, else 865. The files are checked first,
// so the flats panel is not asked about a selection before its tables are there.
void KeypadPanelDialog::setAptWidth()
{
    const bool cascade = apartmentFilesHeld() && m_apartments->Get_CascadeIsEnabled_OnCurrentSelectedFlat();
    setFixedWidth(cascade ? AptCascadeWidth : AptWidth);
}

void KeypadPanelDialog::requestMissing(const QStringList& names)
{
    // Offline the device's own table holds every file there is: nothing goes to the network.
    if (m_offline || !m_files || m_deviceId == 0)
        return;
    // Coming back to a tab asks only for what the table still lacks. With Users held, the access
    // control tab requests the codes, the tags and the flats.
    for (const QString& name : names) {
        if (!m_files->Is_FilePresent(name))
            emit ReadFileFromDevice(m_deviceId, name, true, 2);
    }
}

// Adds the files of this dialog's own editors to those the base class accepts.
bool KeypadPanelDialog::isDialogFile(const QString& fileName) const
{
    return OutdoorPanelDialogFrame::isDialogFile(fileName) || fileName == AccessCodes || fileName == Apartments ||
           fileName == SipAddressBook || fileName == CascadeTable || fileName == HomeScreenImage;
}

// One file can serve several editors, so the conditions below are separate and not an else chain.
// An editor loads with the last file of its set, in whatever order they come: access codes
// arriving first load nothing, and the users table after them loads the codes editor. m_files must
// be set when this runs.
void KeypadPanelDialog::routeFile(const QString& name)
{
    for (int i = 0; i < 5; ++i) {
        if (name == QLatin1String(ActionFiles[i]))
            loadQuietly(m_actions[i], this, [&] {
                m_actions[i]->SetWidgetParameters_FromFile(m_deviceId, m_deviceIp, name, m_devices, m_files);
            });
    }
    const auto held = [this](const QString& file) { return m_files->Is_FilePresent(file); };
    if ((name == Users || name == Apartments) && held(Users) && held(Apartments))
        loadUsersPanel();
    if ((name == Apartments || name == SipAddressBook || name == CascadeTable) && apartmentFilesHeld()) {
        loadApartmentsPanel();
        // The width belongs to the APT tab; an arrival while another tab shows keeps that tab's width.
        if (m_ui.tabs->currentIndex() == AptTab)
            setAptWidth();
    }
    if ((name == AccessCodes || name == Users) && held(Users) && held(AccessCodes))
        loadAccessCodesPanel();
    if ((name == RfidTags || name == Users) && held(Users) && held(RfidTags))
        loadRfidPanel();
}

// Runs when the users table or a relay name changes, as the codes and RFID editors show both. With
// no user left they are emptied, since their rows need at least one.
void KeypadPanelDialog::OnUpdateWidgets()
{
    qCDebug(lumaqDebug) << "OnUpdateWidgets";
    if (!m_files || !m_files->Is_FilePresent(Users))
        return;
    if (m_files->Is_FilePresent(AccessCodes)) {
        if (usersTableEmpty())
            m_accessCodes->ResetEditingArea();
        else
            loadAccessCodesPanel();
    }
    if (m_files->Is_FilePresent(RfidTags)) {
        if (usersTableEmpty())
            m_rfid->ResetEditingArea();
        else
            loadRfidPanel();
    }
}

void KeypadPanelDialog::on_tabWidget_currentChanged(int index)
{
    qCDebug(lumaqDebug) << "on_tabWidget_currentChanged" << index;
    // Set for every tab first; the APT case then widens the dialog again. Leaving that tab thus
    // needs no code of its own.
    setFixedWidth(NormalWidth);
    if (m_deviceId == 0)
        return;
    bool refused = false;
    switch (index) {
    case AptTab: {
        setAptWidth();
        QStringList files{Apartments, SipAddressBook};
        if (m_gates.cascade)
            files << CascadeTable;
        requestMissing(files);
        break;
    }
    case InputsTab:
        refused = !m_gates.inputs;
        break;
    case AccessControlTab:
        // The flats are requested as well, because the users editor loads only when both tables
        // are held.
        requestMissing({Users, AccessCodes, RfidTags, Apartments});
        break;
    case SipTab:
        refused = !m_gates.sipTab;
        break;
    case RtspHttpTab:
        // The RTSP and HTTP tab depends on the same gate as the cascade stages.
        refused = !m_gates.cascade;
        break;
    default:
        break;
    }
    if (refused) {
        // Runs this slot again with index 0, which takes the default branch and ends there, so the
        // refusal does not repeat.
        m_ui.tabs->setCurrentIndex(0);
        ShowMessageBox(PanelMessages::firmwareUnsupportedChoiceText(), 2);
    }
}

void KeypadPanelDialog::on_tabWidgetAccessControlSettings_currentChanged(int index)
{
    if (m_deviceId == 0 || (index != RfidSubTab && index != CodesSubTab))
        return;
    // Reads the edited image: switching wiegand off in the dialog opens these sub-tabs before the
    // change is written. Firmware without the inputs gate skips the test.
    if (m_gates.inputs && wiegandSection()->Get_WiegandSettings__Enabled()) {
        m_ui.accessTabs->setCurrentIndex(0);
        ShowMessageBox(tr("To edit these settings, please disable wiegand"), 2);
        return;
    }
    const QString own = index == RfidSubTab ? RfidTags : AccessCodes;
    // The question makes sense only when both tables have arrived and the users table is truly
    // empty. One that is still on its way must not be taken for an empty one.
    if (!m_files || !m_files->Is_FilePresent(Users) || !m_files->Is_FilePresent(own) || !usersTableEmpty())
        return;
    if (ShowMessageBox_YesOrNo(
            QStringLiteral("Lumaq Revura"),
            tr("The Users Table is empty (at least one user is required) do you want to create a new one?"), 2)) {
        loadUsersPanel();
        // Enters this slot again, which returns at once because the users sub-tab is not one of
        // the two it handles.
        m_ui.accessTabs->setCurrentIndex(UsersSubTab);
        m_ui.accessTabs->setFocus();
    } else {
        m_ui.accessTabs->setCurrentIndex(0);
        m_ui.tabs->setCurrentIndex(0);
    }
}

void KeypadPanelDialog::OnCascadeIsEnabled_OnCurrentSelectedFlat(bool cascade)
{
    // The panel can report a flat while another tab is showing, for example during a load; that
    // tab keeps its width, and setAptWidth catches up when the APT tab is opened.
    if (m_ui.tabs->currentIndex() == AptTab)
        setFixedWidth(cascade ? AptCascadeWidth : AptWidth);
}

// Shows the note at most once per call, at the first flat whose number starts with the character
// 0. If the rows can't be read, it ends without a message. The caller makes sure that m_files is
// set.
void KeypadPanelDialog::noteApartmentsStartingWithZero()
{
    unsigned char* rows = nullptr;
    uint32_t length = 0;
    if (m_files->Get_FileTable_Rows(Apartments, true, false, &rows, nullptr, &length) != 0 || !rows)
        return;
    // Takes whole rows only. If a row had 10 bytes and the length were 25, offsets 0 and 10 would
    // be read and 20 left out, as 20 + 10 is past the end.
    for (uint32_t offset = 0; offset + DoorPanelTables::Apartment::RowSize <= length;
         offset += DoorPanelTables::Apartment::RowSize) {
        if (rows[offset + DoorPanelTables::Apartment::Number] == '0') {
            ShowMessageBox(tr("Note. Some apartment numbers begin with 0, to use the coded access keep 0 pressed "
                              "for 2 seconds"),
                           1);
            return;
        }
    }
}

// After a successful write; the frame then commits the file table.
void KeypadPanelDialog::reloadAfterWrite()
{
    loadCommonPanel(false);
    // False leaves the inputs for the end of this method.
    loadSectionPanels(false);
    if (m_files && m_files->Is_FilePresent(RfidTags))
        loadRfidPanel();
    if (!m_files)
        return;
    // Refreshes just the cascade part for the flat that is selected, not the whole flats panel.
    if (m_files->Is_FilePresent(CascadeTable))
        loadQuietly(m_apartments, this, [this] { m_apartments->UpdateCascadeWidget_OnCurrentSelectedFlat(); });
    if (m_files->Is_FilePresent(Apartments))
        noteApartmentsStartingWithZero();
    if (m_gates.inputs) {
        m_in1->SetWidgetParameters(editedBytes(), deviceBytes(), imageSize(), m_offsets.in1, 1);
        m_in2->SetWidgetParameters(editedBytes(), deviceBytes(), imageSize(), m_offsets.in2, 2);
    }
    // Only slots the firmware supports and whose file is held are reloaded; the others keep what
    // they show.
    for (int i = 0; i < 5; ++i) {
        const QString file = QLatin1String(ActionFiles[i]);
        if (actionSupported(i) && m_files->Is_FilePresent(file))
            loadQuietly(m_actions[i], this, [&] {
                m_actions[i]->SetWidgetParameters_FromFile(m_deviceId, m_deviceIp, file, m_devices, m_files);
            });
    }
}

// Kept apart from loadSectionPanels, so the cloud panel can be refreshed on its own. It works on
// two sections, the cloud settings and the cloud's SIP settings, and so takes two offsets.
void KeypadPanelDialog::reloadCloudPanel()
{
    m_cloud->SetWidgetParameters(editedBytes(), deviceBytes(), imageSize(), m_offsets.cloud, m_offsets.cloudSip, this,
                                 m_offline);
}

QWidget* KeypadPanelDialog::cloudPanel() const
{
    return m_cloud;
}
