#include "videointercomdialog.h"

#include "common/devicetablefile.h"
#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__section_input_settings.h"
#include "devicemodel/eeprom__section_norva_cloud_settings.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/videointercomfields.h"
#include "forms/dialogpanels.h"
#include "forms/optiondialogshared.h"
#include "panels/changemark.h"
#include "panels/combofield.h"
#include "panels/panelmessages.h"
#include "panels/panelstyles.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_address_book.h"
#include "panels/widget_advanced_network_settings.h"
#include "panels/widget_device_input_settings.h"
#include "panels/widget_device_output_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_ringtone_repeater_settings.h"
#include "panels/widget_tz_cloud_settings.h"
#include "platform/lumaqlog.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <numeric>

namespace {

constexpr uint32_t Size = 131072;
constexpr uint32_t IntercomRingtoneByte = 11759;
constexpr uint32_t LocalRingtoneByte = 11758;
using OptionDialogShared::BindingCodeLength;
constexpr int AdminPasswordLength = 4;
constexpr int AddressBookTab = 4;
constexpr int WebPagesTab = 5;
constexpr int ThermostatTab = 6;
constexpr unsigned char ProgressOfSettingsWindow = 2;

const char* const RingToneTexts[] = {
    QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 1"), QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 2"),
    QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 3"), QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 4"),
    QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 5"), QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 6"),
    QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 7"), QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 8"),
    QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 9"), QT_TRANSLATE_NOOP("VideoIntercomDialog", "Ring Tone 10"),
};

const char* const PrivacyHours[] = {"1.5 ", "2 ", "2.5 ", "3 ", "4 ", "6 ", "8 ", "10 ", "12 ",
                                    "14 ", "16 ", "18 ", "20 ", "22 ", "24 "};

QString tabSheet(int height, int width)
{
    return QStringLiteral("QTabBar::tab { height: %1px; width: %2px; font: bold 9px \"MS Shell Dlg 2\"; }")
        .arg(height)
        .arg(width);
}

} // namespace

QVector<int> VideoIntercomDialog::numberValues(int first, int count)
{
    QVector<int> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

QStringList VideoIntercomDialog::numberTexts(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

const QStringList& VideoIntercomDialog::actionFileNames()
{
    static const QStringList names = {
        "action_settings__button_answer__short_pressure__standby_state",
        "action_settings__button_answer__short_pressure__conversation_and_ringing_state",
        "action_settings__button_key__short_pressure__standby_state",
        "action_settings__button_key__short_pressure__conversation_and_ringing_state",
        "action_settings__button_privacy__short_pressure__standby_state",
        "action_settings__button_privacy__short_pressure__conversation_and_ringing_state",
        "action_settings__button_service__short_pressure__standby_state",
        "action_settings__button_service__short_pressure__conversation_and_ringing_state",
        "action_settings__in1__status_changed_to_on__standby_state",
        "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
        "action_settings__in2__status_changed_to_on__standby_state",
        "action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
    };
    return names;
}

const QStringList& VideoIntercomDialog::addressBookFileNames()
{
    // In the order of BookIndex.
    static const QStringList names = {
        "address_book__thermostat_heat", "address_book__thermostat_cold", "address_book__intercoms",
        "address_book__cameras",         "address_book__outputs",         "address_book__integrations",
    };
    return names;
}

VideoIntercomDialog::VideoIntercomDialog(QWidget* parent, widget_options_base* base, const Model& model)
    : OptionDialogFrame(parent, base), m_model(model)
{
    m_baseDebugLine = QStringLiteral("--------  DEVICE INTERCOM BASE PARAMETER CHANGED   ----------------");
    m_closeDebugLine = QString::fromLatin1(model.className) + QStringLiteral(" CLOSE EVENT");
}

VideoIntercomDialog::~VideoIntercomDialog()
{
    if (m_cloud && !m_cloud->parent()) // detached by the last close
        delete m_cloud;
}

template <class T>
T* VideoIntercomDialog::widget(const char* name) const
{
    T* found = findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s: the form lacks %s", m_model.className, name);
    return found;
}

void VideoIntercomDialog::build(const ImageViews& local, const ImageViews& device)
{
    m_local = local;
    m_deviceImage = device;
    setFixedSize(width(), height());

    m_tabs = widget<QTabWidget>("tabWidget");
    for (const char* name : {"tabWidgetButtonsSettings", "tabWidgetInputsSettings", "tabWidgetOutputsSettings",
                             "tabWidgetAddressBooksSettings"})
        m_innerTabs << widget<QTabWidget>(name);
    m_gatewayWarning = widget<QLabel>("lblGatewayOrDnsWarnings");
    m_passwordWarning = widget<QLabel>("lblAdminPasswordWarnings");
    m_bindingWarning = widget<QLabel>("lblMqttTopicWarnings");
    m_password = widget<QLineEdit>("txtDeviceAdminPassword");
    m_bindingCode = widget<QLineEdit>("txtDeviceBindingCode");
    m_recallMute = widget<QCheckBox>("chkStartCameraRecallMute");
    m_noiseAttenuation = widget<QCheckBox>("chkEnableNoiseAttenuation");
    m_mirtaPort = widget<QLineEdit>("txtMirtaPort");

    for (QLabel* warning : {m_passwordWarning, m_bindingWarning}) {
        warning->setStyleSheet(PanelStyles::WarningLabel);
        warning->hide();
    }
    m_bindingWarning->setText(tr("TOPIC LEN MUST BE ") + QString::number(BindingCodeLength));
    m_bindingCode->setMaxLength(BindingCodeLength);
    m_password->setMaxLength(AdminPasswordLength);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setValidator(new QIntValidator(0, 9999, m_password));

    for (int i = 0; i < 2; ++i) {
        m_inputs[size_t(i)] = new widget_device_input_settings(this);
        m_outputs[size_t(i)] = new widget_device_output_settings(this);
        connect(m_outputs[size_t(i)], &widget_device_output_settings::TrigOutput, this,
                &VideoIntercomDialog::OnTrigRemoteRelay);
        const QString in = QStringLiteral("groupBox_IN%1_StatusChangedToOn_").arg(i + 1);
        m_inputActionGroups[size_t(i)] = {
            widget<QGroupBox>(qPrintable(in + QStringLiteral("StandbyState_Action_Settings"))),
            widget<QGroupBox>(qPrintable(in + QStringLiteral("ConversationAndRingingState_Action_Settings")))};
    }
    m_cloud = new widget_tz_cloud_settings(this);
    for (QWidget* hidden : std::initializer_list<QWidget*>{widget<QLabel>("lblBindingCode"), m_bindingCode,
                                                           m_bindingWarning, m_noiseAttenuation})
        hidden->hide();
    m_advancedNetwork = new widget_advanced_network_settings(this);
    m_ringtone = new widget_ringtone_repeater_settings(this);

    const struct
    {
        const char* container;
        bool compact;
        QVector<unsigned short> types;
    } books[BookCount] = {
        {"widgetThermostatHeatAddressBook", true, {6, 3}},
        {"widgetThermostatColdAddressBook", true, {6, 3}},
        {"widgetIntercomsAddressBook", false, {2}},
        {"widgetCamerasAddressBook", false, m_model.cameraTypes},
        {"widgetOutputsAddressBook", false, {3}},
        {"widgetIntegrationsAddressBook", false, {16}},
    };
    for (int i = 0; i < BookCount; ++i) {
        auto* book = new widget_address_book(this, books[i].compact);
        DialogPanels::place(widget<QWidget>(books[i].container), book);
        m_books.append({book, addressBookFileNames().at(i), books[i].types});
    }
    m_books[Heat].editor->SetTitle(tr("HEATING"));
    m_books[Cold].editor->SetTitle(tr("COOLING"));

    const struct
    {
        const char* container;
        int file; // index into actionFileNames()
        bool standby;
    } actions[] = {
        {"widgetIN1_StatusChangedToOn_StandbyState_Action_Settings", 8, true},
        {"widgetIN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings", 9, false},
        {"widgetIN2_StatusChangedToOn_StandbyState_Action_Settings", 10, true},
        {"widgetIN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings", 11, false},
        {"widgetButtonPrivacy_ShortPressure_StandbyState_Action_Settings", 4, true},
        {"widgetButtonPrivacy_ShortPressure_ConversationAndRingingState_Action_Settings", 5, false},
        {"widgetButtonService_ShortPressure_StandbyState_Action_Settings", 6, true},
        {"widgetButtonService_ShortPressure_ConversationAndRingingState_Action_Settings", 7, false},
        {"widgetButtonKey_ShortPressure_StandbyState_Action_Settings", 2, true},
        {"widgetButtonKey_ShortPressure_ConversationAndRingingState_Action_Settings", 3, false},
        {"widgetButtonRecall_ShortPressure_StandbyState_Action_Settings", 0, true},
        {"widgetButtonRecall_ShortPressure_ConversationAndRingingState_Action_Settings", 1, false},
    };
    for (const auto& a : actions) {
        auto* editor = new widget_action_settings(this);
        DialogPanels::place(widget<QWidget>(a.container), editor);
        m_actions.append({editor, actionFileNames().at(a.file), a.standby});
    }

    QTabWidget* buttons = m_innerTabs[0];
    buttons->setTabIcon(0, QIcon(QStringLiteral(":/images/IconKeys/IconKey_Privacy20x20.png")));
    buttons->setTabIcon(1, QIcon(QStringLiteral(":/images/IconKeys/IconKey_Service20x20.png")));
    buttons->setTabIcon(2, QIcon(QStringLiteral(":/images/IconKeys/IconKey_OpenDoor20x20.png")));
    for (int i = 0; i < 2; ++i) {
        m_innerTabs[1]->setTabIcon(i, QIcon(QStringLiteral(":/images/IconKeys/Icon_Input20x20.png")));
        m_innerTabs[2]->setTabIcon(i, QIcon(QStringLiteral(":/images/IconKeys/Icon_Output20x20.png")));
    }

    auto* baseLayout = new QGridLayout(widget<QWidget>("widgetOptionsBase"));
    baseLayout->setContentsMargins(0, 0, 0, 0);
    // The INTERCOMS page leaves the tab bar only: its book is still loaded and written back.
    if (!m_model.keepIntercomsTab)
        m_innerTabs[3]->removeTab(0);
    m_tabs->setStyleSheet(tabSheet(m_model.mainTabHeight, 102));
    for (QTabWidget* inner : m_innerTabs)
        inner->setStyleSheet(tabSheet(30, 110));

    // Own fields of both models, in the order the combos are loaded.
    using F = VideoIntercomFields;
    F* l = m_local.fields;
    F* d = m_deviceImage.fields;
    QStringList ringTones;
    for (const char* text : RingToneTexts)
        ringTones << tr(text);
    addOwnCombo(widget<QComboBox>("cmbNumberOfRings"), numberTexts(1, 10), numberValues(1, 10),
                [l] { return int(l->Get_NumberOfRings()); }, [l](int v) { l->Set_NumberOfRings(uint8_t(v)); },
                [l, d] { return l->Get_NumberOfRings() != d->Get_NumberOfRings(); });
    addOwnCombo(widget<QComboBox>("cmbRingTone"), ringTones, numberValues(0, 10),
                [l] { return int(l->Get_RingMelodyIndex()); }, [l](int v) { l->Set_RingMelodyIndex(uint8_t(v)); },
                [l, d] { return l->Get_RingMelodyIndex() != d->Get_RingMelodyIndex(); });
    for (const auto& byte : {std::make_pair("cmbRingToneIntercom", IntercomRingtoneByte),
                             std::make_pair("cmbRingToneLocal", LocalRingtoneByte)}) {
        const uint32_t offset = byte.second;
        addOwnCombo(widget<QComboBox>(byte.first), ringTones, numberValues(0, 10),
                    [l, offset] { return int(l->Get_ByteFromEEPROM(offset)); },
                    [l, offset](int v) { l->Set_ByteOnEEPROM(offset, uint8_t(v)); },
                    [l, d, offset] { return l->Get_ByteFromEEPROM(offset) != d->Get_ByteFromEEPROM(offset); });
    }
    // Languages 2 to 6 have no item: shown without a selection and kept as stored; 7 or more read as English.
    addOwnCombo(widget<QComboBox>("cmbSystemLanguage"), {tr("English"), tr("Italian")}, {0, 1},
                [l] { const int v = l->Get_DeviceLanguageIdx(); return v <= 6 ? v : 0; },
                [l](int v) { l->Set_DeviceLanguageIdx(uint8_t(v)); },
                [l, d] { return l->Get_DeviceLanguageIdx() != d->Get_DeviceLanguageIdx(); });
    addOwnCombo(widget<QComboBox>("cmbUI_Style"), {tr("Black"), tr("White")}, {1, 2},
                [l] { return l->Get_UiStyle() == 1 ? 1 : 2; }, [l](int v) { l->Set_UiStyle(uint8_t(v)); },
                [l, d] { return l->Get_UiStyle() != d->Get_UiStyle(); });
    QStringList privacy{tr("Infinite"), QStringLiteral("1 ") + tr("Hour")};
    for (const char* hours : PrivacyHours)
        privacy << QString::fromLatin1(hours) + tr("Hours");
    addOwnCombo(widget<QComboBox>("cmbPrivacyTime"), privacy, numberValues(0, 17),
                [l] { return l->Get_PrivacyModeTime_CmbIdx(); }, [l](int v) { l->Set_PrivacyModeTime_CmbIdx(v); },
                [l, d] { return l->Get_PrivacyModeTime() != d->Get_PrivacyModeTime(); });

    for (QCheckBox* box : {m_recallMute, m_noiseAttenuation})
        connect(box, &QCheckBox::clicked, this, &VideoIntercomDialog::OnCheckBoxParameter_Changed);
    for (QLineEdit* edit : {m_bindingCode, m_password})
        connect(edit, &QLineEdit::textEdited, this, &VideoIntercomDialog::OnTextBoxParameter_TextEdited);
}

void VideoIntercomDialog::addOwnCombo(QComboBox* combo, const QStringList& items, const QVector<int>& values,
                                      std::function<int()> read, std::function<void(int)> write,
                                      std::function<bool()> differs)
{
    ComboField::fill(combo, items, values);
    auto* field = new ComboField(combo, std::move(read), std::move(write), this);
    connect(field, &ComboField::edited, this, &VideoIntercomDialog::OnComboBoxParameter_CurrentIndexChanged);
    m_ownCombos.append({field, std::move(differs)});
}

void VideoIntercomDialog::showDevice(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                     const QByteArray& image)
{
    if (image.size() < int(Size)) {
        qCDebug(lumaqDebug) << "ERROR IN" << m_model.className << ": short image" << image.size();
        return;
    }
    LoadDeviceParameters(id, ip4, ipText, image);
    showPlaced();
}

bool VideoIntercomDialog::firmwareAtLeast(unsigned char major, unsigned char minor) const
{
    return GENLIB__FirmwareVersionAtLeast(m_firmware[0], m_firmware[1], m_firmware[2], major, minor, 0, false);
}

void VideoIntercomDialog::LoadDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                               const QByteArray& image)
{
    loadIdentity(id, ip4, ipText);
    m_tabs->setCurrentIndex(0);
    for (QTabWidget* inner : m_innerTabs)
        inner->setCurrentIndex(0);
    m_gatewayWarning->hide();

    const auto* bytes = reinterpret_cast<const unsigned char*>(image.constData());
    m_local.fields->Set_EepromMapData(bytes);
    m_deviceImage.fields->Set_EepromMapData(bytes);
    m_innerTabs[0]->setTabIcon(3, QIcon(QStringLiteral(":/images/IconKeys/IconKey_Answer20x20.png")));
    m_pairs.fill(Pair{});

    unsigned char version[3];
    m_local.fields->Get_BaseSettings__FirmwareVersion(version); // patch, minor, major
    m_firmware[0] = version[2];
    m_firmware[1] = version[1];
    m_firmware[2] = version[0];
    m_thermostat = firmwareAtLeast(1, m_model.thermostatMinor);

    chooseFileTable();
    attachBasePanel(widget<QWidget>("widgetOptionsBase"), m_local.fields->Get_EepromMapPointer(),
                    m_deviceImage.fields->Get_EepromMapPointer(), Size);
    widget<QWidget>("widgetOptionsBase")->show();

    DialogPanels::relink(m_cloud, &widget_tz_cloud_settings::StartUnlinkDeviceFromNorvaCloud, this,
                         &VideoIntercomDialog::StartUnlinkDeviceFromNorvaCloud);
    DialogPanels::place(widget<QWidget>("widgetNorvaCloudSettings"), m_cloud);
    m_cloud->SetWidgetParameters(m_local.fields->Get_EepromMapPointer(),
                                 m_deviceImage.fields->Get_EepromMapPointer(), Size,
                                 VideoIntercomFields::NorvaCloudSettingsOffset, 0, this, m_offline);

    loadSectionPanels(true);
    loadBooks();
    loadActionEditors();
    loadOwnFields();
    widget<QGroupBox>("grpMirtaSettings")->hide();

    if (!m_offline) {
        QStringList requests = actionFileNames();
        if (m_thermostat)
            requests << m_books[Heat].fileName << m_books[Cold].fileName;
        for (const QString& name : requests)
            emit ReadFileFromDevice(m_deviceId, name, false, ProgressOfSettingsWindow);
    }
}

// The section panels, at a load (reconnected and placed) and after a successful write.
void VideoIntercomDialog::loadSectionPanels(bool place)
{
    using D = VideoIntercomDialog;
    unsigned char* local = m_local.fields->Get_EepromMapPointer();
    unsigned char* device = m_deviceImage.fields->Get_EepromMapPointer();

    DialogPanels::relink(m_advancedNetwork,
                            &widget_advanced_network_settings::EepromSection__AdvancedNetworkParametersChanged, this,
                            &D::OnEepromSection__AdvancedNetworkParametersChanged);
    if (place)
        DialogPanels::place(widget<QWidget>("widgetAdvancedNetworkSettings"), m_advancedNetwork);
    m_advancedNetwork->SetWidgetParameters(local, device, Size, VideoIntercomFields::NetworkAdvancedSettingsOffset);

    m_ringtone->SetWidgetParameters(local, device, Size, VideoIntercomFields::RingtoneRepeaterSettingsOffset,
                                    m_offline, m_devices);
    DialogPanels::relink(m_ringtone,
                            &widget_ringtone_repeater_settings::EepromSection__RingtoneRepeaterParametersChanged,
                            this, &D::OnEepromSection__RingtoneRepeaterParametersChanged);
    if (place)
        DialogPanels::place(widget<QWidget>("widgetRingtoneRepeaterSettings"), m_ringtone);

    const uint32_t inputOffsets[] = {VideoIntercomFields::Input1Offset, VideoIntercomFields::Input2Offset};
    void (D::*inputSlots[])(bool, bool) = {&D::OnEepromSection__IN1_ParametersChanged,
                                           &D::OnEepromSection__IN2_ParametersChanged};
    for (size_t i = 0; i < 2; ++i) {
        widget_device_input_settings* input = m_inputs[i];
        DialogPanels::relink(input, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
                                inputSlots[i]);
        input->SetWidgetParameters(local, device, Size, inputOffsets[i], uint32_t(i + 1));
        DialogPanels::place(widget<QWidget>(i == 0 ? "widgetIN1Settings" : "widgetIN2Settings"), input);
        disconnect(input, &widget_device_input_settings::InputActionSettings_SetEnabled, this,
                   &D::OnInputActionSettings_SetEnabled);
        setInputActionGroupsEnabled(int(i + 1),
                                    m_local.inputs[i]->Get_InputSettings__Mode() != IN_MODE__LOCAL_BELL);
        connect(input, &widget_device_input_settings::InputActionSettings_SetEnabled, this,
                &D::OnInputActionSettings_SetEnabled);
    }

    const uint32_t outputOffsets[] = {VideoIntercomFields::Output1Offset, VideoIntercomFields::Output2Offset};
    void (D::*outputSlots[])(bool, bool) = {&D::OnEepromSection__OUT1_ParametersChanged,
                                            &D::OnEepromSection__OUT2_ParametersChanged};
    for (size_t i = 0; i < 2; ++i) {
        m_outputs[i]->SetWidgetParameters(local, device, Size, outputOffsets[i], m_offline, m_devices,
                                          uint32_t(i + 1));
        DialogPanels::relink(m_outputs[i], &widget_device_output_settings::EepromSection__OutputParametersChanged,
                                this, outputSlots[i]);
        DialogPanels::place(widget<QWidget>(i == 0 ? "widgetOUT1_Settings" : "widgetOUT2_Settings"),
                               m_outputs[i]);
    }
}

void VideoIntercomDialog::setInputActionGroupsEnabled(int input, bool enabled)
{
    for (QGroupBox* group : m_inputActionGroups[size_t(input - 1)])
        group->setEnabled(enabled);
}

void VideoIntercomDialog::loadBooks()
{
    for (int i = 0; i < BookCount; ++i) {
        widget_address_book* book = m_books[i].editor;
        disconnect(book, &widget_address_book::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
        book->ClearWidget();
        if (i == Heat || i == Cold)
            book->Set_OutputDevices_IoModulesOnly();
        connect(book, &widget_address_book::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
        book->ClearElementTypeComboBox();
        for (unsigned short type : m_books[i].types)
            book->FillElementTypeComboBox(type);
        if (m_offline)
            bindBook(BookIndex(i));
    }
}

void VideoIntercomDialog::loadActionEditors()
{
    for (const ActionSlot& slot : m_actions) {
        disconnect(slot.editor, &widget_action_settings::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
        slot.editor->ClearWidget();
        connect(slot.editor, &widget_action_settings::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
        if (slot.standby)
            slot.editor->FillActionsComboBox__StandbyState(m_local.fields->Get_EepromMapPointer());
        else
            slot.editor->FillActionsComboBox__ConversationAndRingingState(m_local.fields->Get_EepromMapPointer());
        // Neither action is offered on these models; told before any record is shown.
        slot.editor->SetSipDirectCallSupported(false);
        slot.editor->SetSendHttpRequestSupported(false);
        if (m_offline)
            bindAction(slot);
    }
}

void VideoIntercomDialog::loadOwnFields()
{
    for (QCheckBox* box : {m_recallMute, m_noiseAttenuation})
        box->blockSignals(true);
    m_recallMute->setChecked(m_local.fields->Get_StartMuteAudioFromMeInCameraRecall());
    m_noiseAttenuation->setChecked(m_local.fields->Get_NoiseAttenuation());
    for (QCheckBox* box : {m_recallMute, m_noiseAttenuation})
        box->blockSignals(false);
    for (const OwnCombo& own : m_ownCombos) {
        ChangeMark::clear(own.field->combo());
        own.field->load();
    }
    // Set without textEdited: nothing runs until the installer types.
    for (QLineEdit* edit : {m_bindingCode, m_password})
        edit->setStyleSheet(QString());
    m_loadedBindingCode = m_local.cloud->Get_NorvaCloudSettings__BindingCode();
    m_bindingCode->setText(m_loadedBindingCode);
    m_password->setText(m_local.fields->Get_AdminPassword());
    m_bindingWarning->hide();
    m_passwordWarning->hide();
}

void VideoIntercomDialog::bindBook(BookIndex index)
{
    const Book& book = m_books[index];
    if (!m_files || !m_files->Is_FilePresent(book.fileName))
        return;
    disconnect(book.editor, &widget_address_book::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
    book.editor->SetWidgetParameters(m_deviceId, m_deviceIp, book.fileName, m_devices, m_files, false);
    connect(book.editor, &widget_address_book::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
    if (index == Heat || index == Cold)
        book.editor->UpdateLocalOutputsNames(m_local.outputs[0]->Get_OutputSettings__Name(),
                                             m_local.outputs[1]->Get_OutputSettings__Name());
}

void VideoIntercomDialog::bindAction(const ActionSlot& slot)
{
    if (!m_files || !m_files->Is_FilePresent(slot.fileName))
        return;
    disconnect(slot.editor, &widget_action_settings::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
    slot.editor->SetWidgetParameters_FromFile(m_deviceId, m_deviceIp, slot.fileName, m_devices, m_files);
    connect(slot.editor, &widget_action_settings::FileChanged, this, &VideoIntercomDialog::OnFileChanged);
}

void VideoIntercomDialog::bindHeldFiles()
{
    if (m_thermostat) {
        bindBook(Heat);
        bindBook(Cold);
    }
    for (BookIndex book : {Intercoms, Cameras, Outputs, Integrations})
        bindBook(book);
    for (const ActionSlot& slot : m_actions)
        bindAction(slot);
}

void VideoIntercomDialog::requestBooks(std::initializer_list<BookIndex> books)
{
    for (BookIndex book : books) {
        const QString& name = m_books[book].fileName;
        if (m_files && m_files->Is_FilePresent(name))
            continue;
        // Only the first of a tab's requests shows the progress window.
        emit ReadFileFromDevice(m_deviceId, name, book == Intercoms || book == Integrations, ProgressOfSettingsWindow);
    }
}

void VideoIntercomDialog::on_tabWidget_currentChanged(int index)
{
    qCDebug(lumaqDebug) << "on_tabWidget_currentChanged" << index;
    if (m_deviceId == 0)
        return;
    if (index == AddressBookTab) {
        requestBooks({Intercoms, Cameras, Outputs});
    } else if (index == WebPagesTab) {
        requestBooks({Integrations});
    } else if (index == ThermostatTab && !m_thermostat) {
        m_tabs->setCurrentIndex(0);
        ShowMessageBox(PanelMessages::firmwareLockedText(), 2);
    }
}

void VideoIntercomDialog::OnFileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok, QByteArray data)
{
    if (DeviceID != m_deviceId || m_deviceId == 0 || m_offline)
        return;
    if (!ok) {
        ShowMessageBox(tr("Error Reading Settings") + QStringLiteral(" (") + FileName + QStringLiteral(")"), 3);
        m_tabs->setCurrentIndex(0);
        return;
    }
    const int book = addressBookFileNames().indexOf(FileName);
    const bool action = actionFileNames().contains(FileName);
    if (book < 0 && !action)
        return;
    if (!m_files->Is_FilePresent(FileName))
        m_files->AddFile(FileName, data);
    if (book >= 0) {
        bindBook(BookIndex(book));
        return;
    }
    for (const ActionSlot& slot : m_actions)
        if (slot.fileName == FileName)
            bindAction(slot);
}

void VideoIntercomDialog::OnInputActionSettings_SetEnabled(uint32_t input, bool enabled)
{
    if (input != 1 && input != 2)
        return;
    if (!enabled && m_files) {
        // The input rings the local bell: its actions become Disabled, in the files that hold a whole record.
        for (const ActionSlot& slot : {m_actions[int(input - 1) * 2], m_actions[int(input - 1) * 2 + 1]}) {
            if (disableActionRecord(slot.fileName))
                bindAction(slot);
        }
    }
    setInputActionGroupsEnabled(int(input), enabled);
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void VideoIntercomDialog::OnTrigRemoteRelay(uint32_t output)
{
    const auto addressOf = [this](unsigned short id) {
        return m_devices ? m_devices->GetDeviceConfigurationIpAddress_String(id) : QStringLiteral("0.0.0.0");
    };
    emit TrigRemoteRelay(m_deviceId, addressOf(m_deviceId), output);
    if (output != 1 && output != 2)
        return;
    eeprom__section_output_settings* section = m_local.outputs[output - 1];
    if (!section->Get_OutputSettings__IsRemotized())
        return;
    const unsigned short remote = section->Get_OutputSettings__RemoteDeviceToTrigId();
    emit TrigRemoteRelay(remote, addressOf(remote), section->Get_OutputSettings__RemoteDeviceToTrigRelayId());
}

void VideoIntercomDialog::OnCheckBoxParameter_Changed(bool)
{
    m_local.fields->Set_StartMuteAudioFromMeInCameraRecall(m_recallMute->isChecked() ? 1 : 0);
    m_local.fields->Set_NoiseAttenuation(m_noiseAttenuation->isChecked() ? 1 : 0);
    ValidateIntercomParameters();
}

void VideoIntercomDialog::OnComboBoxParameter_CurrentIndexChanged(int)
{
    // The combo that changed has written its own field (ComboField); the others keep theirs.
    ValidateIntercomParameters();
}

void VideoIntercomDialog::OnTextBoxParameter_TextEdited(QString)
{
    if (m_bindingCode->text().length() == BindingCodeLength)
        m_local.cloud->Set_NorvaCloudSettings__BindingCode(m_bindingCode->text());
    m_bindingWarning->setVisible(!bindingCodeAcceptable());
    if (m_password->text().length() < AdminPasswordLength) {
        m_passwordWarning->show();
    } else {
        m_local.fields->Set_AdminPassword(m_password->text());
        m_passwordWarning->hide();
    }
    ValidateIntercomParameters();
}

bool VideoIntercomDialog::bindingCodeAcceptable() const
{
    return OptionDialogShared::bindingCodeAcceptable(m_bindingCode->text(), m_loadedBindingCode);
}

void VideoIntercomDialog::OnRadioButton_Clicked()
{
    ValidateIntercomParameters();
}

void VideoIntercomDialog::ValidateIntercomParameters()
{
    // A wrong admin password, or a binding code put into the field that is not whole, keeps the own
    // fields invalid, with the warning shown.
    const bool passwordOk = m_password->text().length() == AdminPasswordLength;
    m_passwordWarning->setVisible(!passwordOk);
    if (!passwordOk || !bindingCodeAcceptable()) {
        m_pairs[Own].valid = false;
        ValidateAllDeviceParameters__AndEnableApplyChangesButton();
        return;
    }
    const VideoIntercomFields* l = m_local.fields;
    const VideoIntercomFields* d = m_deviceImage.fields;
    bool changed = false;
    for (const OwnCombo& own : m_ownCombos) {
        const bool differs = own.differs();
        ChangeMark::mark(own.field->combo(), differs);
        changed = changed || differs;
    }
    const bool mirtaDiffers = l->Get_MirtaPort() != d->Get_MirtaPort();
    ChangeMark::mark(m_mirtaPort, mirtaDiffers);
    changed = changed || mirtaDiffers ||
              l->Get_StartMuteAudioFromMeInCameraRecall() != d->Get_StartMuteAudioFromMeInCameraRecall() ||
              l->Get_NoiseAttenuation() != d->Get_NoiseAttenuation() ||
              m_local.cloud->Get_NorvaCloudSettings__BindingCode() !=
                  m_deviceImage.cloud->Get_NorvaCloudSettings__BindingCode() ||
              l->Get_AdminPassword() != d->Get_AdminPassword();
    m_pairs[Own] = Pair{changed, true};
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void VideoIntercomDialog::ValidateAllDeviceParameters__AndEnableApplyChangesButton()
{
    m_gatewayWarning->hide();
    if (!m_base)
        return;
    bool valid = m_baseValid;
    bool changed = m_baseChanged;
    for (const Pair& p : m_pairs) {
        valid = valid && p.valid;
        changed = changed || p.changed;
    }
    if (m_files && m_files->Get_AtLeastOneFileLocal_ContainsErrors() != 0)
        valid = false;
    if (!valid)
        m_base->EnableApplyChangesButton(false, true);
    else if (!changed) // only files can need writing
        m_base->EnableApplyChangesButton(m_files && m_files->Is_AtLeastOneFile_Modified(), false);
    else
        m_base->EnableApplyChangesButton(true, true);
}

void VideoIntercomDialog::OnFileChanged(QString)
{
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void VideoIntercomDialog::sectionChanged(Section section, bool changed, bool valid, const char* debugLine)
{
    if (debugLine)
        qCDebug(lumaqDebug).noquote() << debugLine;
    m_pairs[section] = Pair{changed, valid};
    if ((section == Out1 || section == Out2) && m_thermostat)
        passOutputNamesToThermostatBooks();
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void VideoIntercomDialog::passOutputNamesToThermostatBooks()
{
    const QString out1 = m_local.outputs[0]->Get_OutputSettings__Name();
    const QString out2 = m_local.outputs[1]->Get_OutputSettings__Name();
    m_books[Cold].editor->UpdateLocalOutputsNames(out1, out2);
    m_books[Heat].editor->UpdateLocalOutputsNames(out1, out2);
}

void VideoIntercomDialog::OnEepromSection__AdvancedNetworkParametersChanged(bool changed, bool valid)
{
    sectionChanged(AdvancedNetwork, changed, valid,
                   "--------  DEVICE INTERCOM ADVANCED NETWORK PARAMETER CHANGED   ----------------");
}

void VideoIntercomDialog::OnEepromSection__RingtoneRepeaterParametersChanged(bool changed, bool valid)
{
    sectionChanged(Ringtone, changed, valid,
                   "--------  DEVICE INTERCOM RINGTONE REPEATER PARAMETER CHANGED   ----------------");
}

void VideoIntercomDialog::OnEepromSection__OUT1_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(Out1, changed, valid, "--------  DEVICE INTERCOM OUT1 PARAMETER CHANGED   ----------------");
}

void VideoIntercomDialog::OnEepromSection__OUT2_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(Out2, changed, valid, "--------  DEVICE INTERCOM OUT2 PARAMETER CHANGED   ----------------");
}

void VideoIntercomDialog::OnEepromSection__IN1_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(In1, changed, valid, "--------  DEVICE INTERCOM in1 PARAMETER CHANGED   ----------------");
}

void VideoIntercomDialog::OnEepromSection__IN2_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(In2, changed, valid, "--------  DEVICE INTERCOM in2 PARAMETER CHANGED   ----------------");
}

void VideoIntercomDialog::OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok)
{
    // A failure leaves marks, pairs and files as they are, so the installer can apply again.
    if (!takeWriteResult(DeviceID, ok))
        return;
    m_pairs.fill(Pair{});
    for (const OwnCombo& own : m_ownCombos)
        ChangeMark::clear(own.field->combo());
    commitFiles();
    storeRelayNames(m_local.outputs[0]->Get_OutputSettings__Name(), m_local.outputs[1]->Get_OutputSettings__Name());
    loadSectionPanels(true);
    bindHeldFiles();
}

void VideoIntercomDialog::OnOperation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short id, bool ok, QString text,
                                                                            QByteArray image, QByteArrayList)
{
    if (id != m_deviceId || m_deviceId == 0)
        return;
    setEnabled(true);
    if (ok && image.size() >= int(Size)) {
        const QByteArray ip(reinterpret_cast<const char*>(m_deviceIp), 4);
        LoadDeviceParameters(m_deviceId, ip, m_deviceIpText, image);
        m_tabs->setCurrentIndex(m_tabs->count() - 1);
    } else {
        m_cloud->SetWidgetParameters(m_local.fields->Get_EepromMapPointer(),
                                     m_deviceImage.fields->Get_EepromMapPointer(), Size,
                                     VideoIntercomFields::NorvaCloudSettingsOffset, 0, this, m_offline);
        ShowMessageBox(text, 3);
    }
    qCDebug(lumaqDebug).noquote() << QString::fromLatin1(m_model.className) +
                                         QStringLiteral("::OnOperation__UnlinkDeviceFromNorvaCloud__Finished");
}

void VideoIntercomDialog::closing()
{
    m_cloud->setParent(nullptr);
}
