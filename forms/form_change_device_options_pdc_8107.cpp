#include "form_change_device_options_pdc_8107.h"
#include "ui_form_change_device_options_pdc_8107.h"

#include "callbuttonassignments.h"
#include "callbuttoneditor.h"
#include "panels/panelmessages.h"
#include "panels/panelstyles.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_advanced_camera_settings.h"
#include "panels/widget_advanced_network_settings.h"
#include "panels/widget_device_input_settings.h"
#include "panels/widget_device_outputs_settings.h"
#include "panels/widget_door_panel_8107_8102_common_settings.h"
#include "panels/widget_door_panel_cascade_settings.h"
#include "panels/widget_http_server_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_rfid_settings.h"
#include "panels/widget_rtsp_server_settings.h"
#include "panels/widget_sip_settings_base.h"
#include "panels/widget_sip_settings_codec.h"
#include "panels/widget_sip_settings_dtmf.h"
#include "panels/widget_tz_cloud_settings.h"
#include "panels/widget_users_settings.h"
#include "registry/genlib_address.h"
#include "registry/genlib_firmware.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QIcon>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using Image = Eeprom_OutdoorPanel__8107;
constexpr uint32_t Size = Image::ImageSize;
constexpr uint32_t In1Offset = 0x4100;
constexpr uint32_t In2Offset = 0x4180;
constexpr uint32_t OutputsOffset = 0x1600;
constexpr uint32_t SipOffset = 0x3700;
constexpr uint32_t DtmfOffset = 0x2650;
constexpr uint32_t CloudOffset = 0x2700;
constexpr uint32_t CloudSipOffset = 0x17B0;
constexpr uint32_t CodecOffset = 0x2820;
constexpr uint32_t CameraOffset = 0x1780;
constexpr uint32_t NetworkOffset = 0x2900;
constexpr uint32_t RtspOffset = 0x3D00;
constexpr uint32_t RfidOffset = 0x3E00;
constexpr uint32_t HttpOffset = 0x3E80;

constexpr int ButtonsTab = 1;
constexpr int InputsTab = 2;
constexpr int AccessControlTab = 4;
constexpr int SipTab = 5;
constexpr int RtspHttpTab = 6;
constexpr int RfidSubTab = 1;

const char* const UsersTable = "users_table";
const char* const RfidTagsTable = "rfid_tags_table";
// In the order of the action slots: IN1 standby, IN1 conversation, IN2 standby, IN2 conversation,
// outgoing call.
const char* const ActionFiles[] = {
    "action_settings__in1__status_changed_to_on__standby_state",
    "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
    "action_settings__in2__status_changed_to_on__standby_state",
    "action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
    "action_settings__outcoming_call_started"};

const QString TabRules = QStringLiteral("\nQTabWidget { font: bold 11px \"MS Shell Dlg 2\"; }"
                                        "\nQTabBar { height: 35px; font: 9px; }"
                                        "\nQTabBar::tab { height: 35px; width: 90px; }");

void putPanel(QWidget* container, QWidget* panel)
{
    if (!container->layout()) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    container->layout()->addWidget(panel);
    container->show();
}

} // namespace

form_change_device_options_pdc_8107::form_change_device_options_pdc_8107(QWidget* parent, widget_options_base* base)
    : OutdoorPanelDialogFrame(parent, base), ui(new Ui::form_change_device_options_pdc_8107)
{
    ui->setupUi(this);

    m_common = new widget_door_panel_8107_8102_common_settings(this);
    m_in1 = new widget_device_input_settings(this);
    m_in2 = new widget_device_input_settings(this);
    m_outputs = new widget_device_outputs_settings(this);
    m_sip = new widget_sip_settings_base(this);
    m_dtmf = new widget_sip_settings_dtmf(this);
    m_cloud = new widget_tz_cloud_settings(this);
    m_codec = new widget_sip_settings_codec(this);
    m_camera = new widget_advanced_camera_settings(this);
    m_network = new widget_advanced_network_settings(this);
    m_rtsp = new widget_rtsp_server_settings(this);
    m_rfid = new widget_rfid_settings(this);
    m_users = new widget_users_settings(false, this);
    m_http = new widget_http_server_settings(this);
    for (widget_action_settings*& slot : m_actions)
        slot = new widget_action_settings(this);
    m_buttons = new CallButtonEditor(this);

    putPanel(ui->widget_DoorPanel_CommonSettings, m_common);
    putPanel(ui->widgetIN1Settings, m_in1);
    putPanel(ui->widgetIN2Settings, m_in2);
    putPanel(ui->widgetOutputsSettings, m_outputs);
    putPanel(ui->widgetSipSettingsBase, m_sip);
    putPanel(ui->widgetSipSettingsDtmf, m_dtmf);
    putPanel(ui->widgetSipSettingsCodec, m_codec);
    putPanel(ui->widgetAdvancedCameraSettings, m_camera);
    putPanel(ui->widgetAdvancedNetworkSettings, m_network);
    putPanel(ui->widgetRtspServerSettings, m_rtsp);
    putPanel(ui->widgetRfidSettings, m_rfid);
    putPanel(ui->widgetUsersSettings, m_users);
    putPanel(ui->widgetHttpServerSettings, m_http);
    putPanel(ui->widgetIN1_StatusChangedToOn_StandbyState_Action_Settings, m_actions[In1Standby]);
    putPanel(ui->widgetIN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings, m_actions[In1Conversation]);
    putPanel(ui->widgetIN2_StatusChangedToOn_StandbyState_Action_Settings, m_actions[In2Standby]);
    putPanel(ui->widgetIN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings, m_actions[In2Conversation]);
    putPanel(ui->widgetOutcomingCall_Started_Action_Settings, m_actions[OutgoingCall]);
    putPanel(ui->widgetCallButtonEditor, m_buttons);

    // Made once: repeated shows never connect a signal twice.
    using D = form_change_device_options_pdc_8107;
    connect(m_common, &widget_door_panel_8107_8102_common_settings::EepromDoorPanel__CommonParametersChanged, this,
            &D::OnEepromDoorPanel__CommonParametersChanged);
    connect(m_in1, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
            &D::OnEepromSection__IN1_ParametersChanged);
    connect(m_in2, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
            &D::OnEepromSection__IN2_ParametersChanged);
    connect(m_outputs, &widget_device_outputs_settings::EepromSection__OutputsParametersChanged, this,
            &D::OnEepromSection__OutputsParametersChanged);
    connect(m_outputs, &widget_device_outputs_settings::TrigRemoteRelay, this, &D::OnTrigRemoteRelay);
    connect(m_outputs, &widget_device_outputs_settings::RelayNamesChanged, this, &D::OnUpdateWidgets);
    connect(m_sip, &widget_sip_settings_base::EepromSection__SipParametersChanged, this,
            &D::OnEepromSection__SipParametersChanged);
    connect(m_dtmf, &widget_sip_settings_dtmf::EepromSection__DtmfParametersChanged, this,
            &D::OnEepromSection__DtmfParametersChanged);
    connect(m_cloud, &widget_tz_cloud_settings::EepromSection__VeVododParametersChanged, this,
            &D::OnEepromSection__VeVododParametersChanged);
    connect(m_cloud, &widget_tz_cloud_settings::StartUnlinkDeviceFromNorvaCloud, this,
            &D::StartUnlinkDeviceFromNorvaCloud);
    connect(m_codec, &widget_sip_settings_codec::EepromSection__SipCodecParametersChanged, this,
            &D::OnEepromSection__SipCodecParametersChanged);
    connect(m_camera, &widget_advanced_camera_settings::EepromSection__AdvancedCameraParametersChanged, this,
            &D::OnEepromSection__AdvancedCameraParametersChanged);
    connect(m_network, &widget_advanced_network_settings::EepromSection__AdvancedNetworkParametersChanged, this,
            &D::OnEepromSection__AdvancedNetworkParametersChanged);
    connect(m_rtsp, &widget_rtsp_server_settings::EepromSection__RtspServerParametersChanged, this,
            &D::OnEepromSection__RtspServerParametersChanged);
    connect(m_rfid, &widget_rfid_settings::EepromSection__RfidReaderParametersChanged, this,
            &D::OnEepromSection__RfidReaderParametersChanged);
    connect(m_rfid, &widget_rfid_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
    connect(m_users, &widget_users_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
    connect(m_users, &widget_users_settings::UsersTableChanged, this, &D::OnUpdateWidgets);
    connect(m_http, &widget_http_server_settings::EepromSection__HttpServerParametersChanged, this,
            &D::OnEepromSection__HttpServerParametersChanged);
    for (widget_action_settings* slot : m_actions)
        connect(slot, &widget_action_settings::FileChanged, this, &D::OnFileChanged);
    connect(m_buttons->cascadePanel(), &widget_door_panel_cascade_settings::MemorySection__CascadeParametersChanged,
            this, &D::OnMemorySection__CascadeParametersChanged);
    connect(m_buttons, &CallButtonEditor::OwnFieldsEdited, this, &D::CompareOwnParameters__AndValidateAll);
    connect(m_buttons, &CallButtonEditor::WidthWanted, this, [this](bool wide) {
        if (ui->tabWidget->currentIndex() == ButtonsTab)
            setWide(wide);
    });
    connect(ui->txtMqttBrokerIP, &QLineEdit::textEdited, this, &D::OnTextBoxParameter_TextEdited);
    connect(ui->txtMqttBrokerListenPort, &QLineEdit::textEdited, this, &D::OnTextBoxParameter_TextEdited);
    connect(ui->txtMqttDeviceTopic, &QLineEdit::textEdited, this, &D::OnTextBoxParameter_TextEdited);
    connect(ui->ChkEnableMqttClient, &QCheckBox::clicked, this, &D::OnCheckBoxParameter_Changed);

    ui->txtMqttDeviceTopic->setMaxLength(16);
    ui->groupMQTT->hide();
    ui->tabWidget->setTabText(RtspHttpTab, tr("RTSP\nHTTP"));
    const QIcon input(QStringLiteral(":/images/IconKeys/Icon_Input20x20.png"));
    ui->tabWidgetInputsSettings->setTabIcon(0, input);
    ui->tabWidgetInputsSettings->setTabIcon(1, input);
    setStyleSheet(styleSheet() + TabRules);
    ui->tabWidget->setStyleSheet(ui->tabWidget->styleSheet() + TabRules);

    Model model;
    model.imageSize = Size;
    model.sipOffset = SipOffset;
    model.outputsOffset = OutputsOffset;
    model.rtspOffset = RtspOffset;
    model.rtspPreviewCheck = true;
    model.cloudTab = 7;
    finishFrame({ui->tabWidget, ui->widgetOptionsBase, ui->lblGatewayOrDnsWarnings}, model);
}

form_change_device_options_pdc_8107::~form_change_device_options_pdc_8107()
{
    delete ui;
}

void form_change_device_options_pdc_8107::OnShow_Pdc_8107_OptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                                                      QString IpAddress_Str, QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}

bool form_change_device_options_pdc_8107::atLeast(unsigned char major, unsigned char minor, unsigned char patch,
                                                  bool comparePatch) const
{
    return GENLIB__FirmwareVersionAtLeast(m_firmware[2], m_firmware[1], m_firmware[0], major, minor, patch,
                                          comparePatch);
}

bool form_change_device_options_pdc_8107::slotAllowed(int slot) const
{
    return slot == OutgoingCall ? m_gates[G7] : m_gates[G3];
}

void form_change_device_options_pdc_8107::loadModel()
{
    ui->tabWidgetInputsSettings->setCurrentIndex(0);
    {
        const QSignalBlocker blocker(ui->tabWidgetAccessControlSettings);
        ui->tabWidgetAccessControlSettings->setCurrentIndex(0);
    }
    ui->tabWidget->setTabEnabled(AccessControlTab, m_edited.Has_RfidReader());

    m_gates[G1] = atLeast(2, 0, 1);
    m_gates[G2] = atLeast(2, 1, 2);
    m_gates[G3] = atLeast(2, 4, 0);
    m_gates[G4] = atLeast(2, 5, 0);
    m_gates[G5] = atLeast(2, 5, 0, false);
    m_gates[G6] = atLeast(2, 7, 0, false);
    m_gates[G7] = atLeast(2, 6, 0, false);
    m_gates[G8] = atLeast(2, 8, 0);
    m_sipClientNow = m_sipClientBefore = m_edited.Get_SipSettings__ClientIsEnabled();

    loadSections();

    for (int slot = In1Standby; slot <= In2Conversation; ++slot) {
        if (!m_gates[G3])
            continue;
        m_actions[slot]->ClearWidget();
        const unsigned char* image = m_edited.Get_EepromMapPointer();
        if (slot == In1Standby || slot == In2Standby)
            m_actions[slot]->FillActionsComboBox__StandbyState(image);
        else
            m_actions[slot]->FillActionsComboBox__ConversationAndRingingState(image);
        if (m_offline)
            loadActionSlot(slot);
    }
    if (m_gates[G7]) {
        m_actions[OutgoingCall]->ClearWidget();
        m_actions[OutgoingCall]->FillActionsComboBox__OutgoingCallStarted(m_edited.Get_EepromMapPointer());
        if (m_offline)
            loadActionSlot(OutgoingCall);
    } else {
        m_actions[OutgoingCall]->SetActionNotSupported();
    }

    // Users and RFID need firmware 2.2.0; online they are loaded when their files arrive.
    const bool accessControl = atLeast(2, 2, 0);
    ui->widgetRfidSettings->setVisible(accessControl);
    ui->widgetUsersSettings->setVisible(accessControl);
    if (accessControl) {
        m_rfid->ResetEditingArea();
        m_users->ResetEditingArea();
        if (m_base)
            connect(m_base.data(), &widget_options_base::NewRfidTagDetected, m_rfid,
                    &widget_rfid_settings::OnNewRfidTagDetected, Qt::UniqueConnection);
        if (m_offline && m_files) {
            loadRfidPanel();
            loadUsersPanel();
        }
    }

    CallButtonEditor::Setup buttons;
    buttons.edited = &m_edited;
    buttons.device = &m_device;
    buttons.devices = m_devices;
    buttons.offline = m_offline;
    buttons.deviceId = m_deviceId;
    buttons.sipClientEnabled = m_sipClientNow;
    buttons.directIpCallAllowed = m_gates[G5];
    buttons.cascadeSupported = m_gates[G1];
    buttons.advancedSupported = m_gates[G2];
    buttons.cascadeSwitchUsable = m_gates[G1];
    m_buttons->Load(buttons);

    loadMqttFields();
    setWide(false);

    if (!m_offline) {
        for (int slot = In1Standby; slot < SlotCount; ++slot) {
            if (slotAllowed(slot))
                emit ReadFileFromDevice(m_deviceId, QLatin1String(ActionFiles[slot]), false, 2);
        }
    }
    for (int slot = In1Standby; slot <= In2Conversation; ++slot)
        m_actions[slot]->SetSipDirectCallSupported(m_gates[G5]);
    for (widget_action_settings* slot : m_actions)
        slot->SetSendHttpRequestSupported(m_gates[G8]);
    CompareOwnParameters__AndValidateAll();
}

void form_change_device_options_pdc_8107::loadSections()
{
    unsigned char* edited = m_edited.Get_EepromMapPointer();
    unsigned char* device = m_device.Get_EepromMapPointer();
    m_common->SetWidgetParameters(&m_edited, &m_device, Size);
    if (m_gates[G3]) {
        m_in1->SetWidgetParameters(edited, device, Size, In1Offset, 1);
        m_in2->SetWidgetParameters(edited, device, Size, In2Offset, 2);
    }
    m_outputs->SetWidgetParameters(edited, device, Size, OutputsOffset, m_offline, m_devices);
    m_sip->SetWidgetParameters(edited, device, Size, SipOffset, m_gates[G5], m_gates[G4], m_gates[G6]);
    m_dtmf->SetWidgetParameters(edited, device, Size, DtmfOffset);
    setSipPanelsShown(m_edited.Get_SipSettings__ClientIsEnabled());
    // A close detached the cloud panel; it goes back into its place.
    if (m_cloud->parentWidget() != ui->widgetNorvaCloudSettings)
        putPanel(ui->widgetNorvaCloudSettings, m_cloud);
    m_cloud->SetWidgetParameters(edited, device, Size, CloudOffset, CloudSipOffset, this, m_offline);
    m_codec->SetWidgetParameters(edited, device, Size, CodecOffset);
    m_camera->SetWidgetParameters(edited, device, Size, CameraOffset);
    m_network->SetWidgetParameters(edited, device, Size, NetworkOffset);
    m_rtsp->SetWidgetParameters(edited, device, Size, RtspOffset);
    m_http->SetWidgetParameters(edited, device, Size, HttpOffset);
}

void form_change_device_options_pdc_8107::setSipPanelsShown(bool shown)
{
    ui->widgetSipSettingsDtmf->setVisible(shown);
    ui->widgetSipSettingsCodec->setVisible(shown);
}

void form_change_device_options_pdc_8107::loadActionSlot(int slot)
{
    const QString name = QLatin1String(ActionFiles[slot]);
    if (m_files && m_files->Is_FilePresent(name))
        m_actions[slot]->SetWidgetParameters_FromFile(m_deviceId, m_deviceIp, name, m_devices, m_files);
}

void form_change_device_options_pdc_8107::loadRfidPanel()
{
    if (!m_files || !m_files->Is_FilePresent(UsersTable) || !m_files->Is_FilePresent(RfidTagsTable))
        return;
    // Loading is no edit of its files: only the file report is held back meanwhile.
    disconnect(m_rfid, &widget_rfid_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
    m_rfid->SetWidgetParameters(m_deviceId, this, m_edited.Get_EepromMapPointer(), m_device.Get_EepromMapPointer(),
                                Size, RfidOffset, m_files, 0, m_offline, m_edited.Get_OutputsSettings__Relay1_Name(),
                                m_edited.Get_OutputsSettings__Relay2_Name());
    connect(m_rfid, &widget_rfid_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
}

void form_change_device_options_pdc_8107::loadUsersPanel()
{
    if (!m_files || !m_files->Is_FilePresent(UsersTable))
        return;
    disconnect(m_users, &widget_users_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
    m_users->SetWidgetParameters(m_deviceId, this, m_files);
    connect(m_users, &widget_users_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
}

void form_change_device_options_pdc_8107::routeFile(const QString& fileName)
{
    for (int slot = In1Standby; slot < SlotCount; ++slot) {
        if (fileName == QLatin1String(ActionFiles[slot])) {
            if (slotAllowed(slot))
                loadActionSlot(slot);
            return;
        }
    }
    if (fileName == QLatin1String(UsersTable))
        loadUsersPanel();
    if (fileName == QLatin1String(UsersTable) || fileName == QLatin1String(RfidTagsTable))
        loadRfidPanel();
}

void form_change_device_options_pdc_8107::OnUpdateWidgets()
{
    qDebug() << "form_change_device_options_pdc_8107::OnUpdateWidgets";
    if (!m_files || !m_files->Is_FilePresent(UsersTable) || !m_files->Is_FilePresent(RfidTagsTable))
        return;
    if (!m_files->Is_FileTable_Local_Empty(UsersTable))
        loadRfidPanel();
    else
        m_rfid->ResetEditingArea();
}

void form_change_device_options_pdc_8107::on_tabWidget_currentChanged(int index)
{
    qDebug() << "form_change_device_options_pdc_8107::on_tabWidget_currentChanged" << index;
    if (m_deviceId == 0) {
        setWide(false);
        return;
    }
    bool refused = false;
    if (index == InputsTab)
        refused = !m_gates[G3];
    else if (index == AccessControlTab)
        refused = !atLeast(2, 2, 0);
    else if (index == SipTab)
        refused = !m_gates[G2];
    else if (index == RtspHttpTab)
        refused = !atLeast(2, 2, 0, false);
    if (refused) {
        ui->tabWidget->setCurrentIndex(0);
        ShowMessageBox(PanelMessages::firmwareUnsupportedChoiceText(), 2);
        return;
    }
    setWide(index == ButtonsTab && m_buttons->cascadeChecked());
    if (index == AccessControlTab && !m_offline && m_files) {
        for (const char* name : {UsersTable, RfidTagsTable}) {
            if (!m_files->Is_FilePresent(name))
                emit ReadFileFromDevice(m_deviceId, QLatin1String(name), true, 2);
        }
    }
}

void form_change_device_options_pdc_8107::on_tabWidgetAccessControlSettings_currentChanged(int index)
{
    if (index != RfidSubTab || m_deviceId == 0 || !m_files)
        return;
    if (!m_files->Is_FilePresent(UsersTable) || !m_files->Is_FilePresent(RfidTagsTable) ||
        !m_files->Is_FileTable_Local_Empty(UsersTable))
        return;
    if (ShowMessageBox_YesOrNo(
            QStringLiteral("Lumaq Revura"),
            tr("The Users Table is empty (at least one user is required) do you want to create a new one?"), 2)) {
        loadUsersPanel();
        ui->tabWidgetAccessControlSettings->setCurrentIndex(0);
        ui->tabWidgetAccessControlSettings->setFocus();
    } else {
        ui->tabWidgetAccessControlSettings->setCurrentIndex(0);
        ui->tabWidget->setCurrentIndex(0);
    }
}

void form_change_device_options_pdc_8107::OnOutdoorPanelButtonPressed(unsigned short DeviceID, unsigned short button)
{
    m_buttons->OnOutdoorPanelButtonPressed(DeviceID, button);
}

void form_change_device_options_pdc_8107::OnEepromSection__IN1_ParametersChanged(bool changed, bool valid)
{
    qDebug() << "form_change_device_options_pdc_8107::OnEepromSection__IN1_ParametersChanged" << changed << valid;
    store(Input1, changed, valid);
}

void form_change_device_options_pdc_8107::OnEepromSection__IN2_ParametersChanged(bool changed, bool valid)
{
    qDebug() << "form_change_device_options_pdc_8107::OnEepromSection__IN2_ParametersChanged" << changed << valid;
    store(Input2, changed, valid);
}

void form_change_device_options_pdc_8107::OnEepromSection__RfidReaderParametersChanged(bool changed, bool valid)
{
    qDebug() << "form_change_device_options_pdc_8107::OnEepromSection__RfidReaderParametersChanged" << changed
             << valid;
    store(RfidReader, changed, valid);
}

void form_change_device_options_pdc_8107::loadMqttFields()
{
    const QSignalBlocker b1(ui->txtMqttBrokerIP);
    const QSignalBlocker b2(ui->txtMqttBrokerListenPort);
    const QSignalBlocker b3(ui->txtMqttDeviceTopic);
    const QSignalBlocker b4(ui->ChkEnableMqttClient);
    const bool enabled = m_edited.Get_MqttSettings__ClientIsEnabled();
    ui->ChkEnableMqttClient->setChecked(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblMqttBrokerIP, ui->lblMqttBrokerListenPort,
                                                      ui->lblMqttDeviceTopic, ui->txtMqttBrokerIP,
                                                      ui->txtMqttBrokerListenPort, ui->txtMqttDeviceTopic})
        w->setVisible(enabled);
    ui->txtMqttBrokerIP->setText(m_edited.Get_MqttSettings__BrokerIp());
    ui->txtMqttBrokerListenPort->setText(QString::number(m_edited.Get_MqttSettings__BrokerListenPort()));
    ui->txtMqttDeviceTopic->setText(m_edited.Get_MqttSettings__Topic());
    for (QLabel* warning : {ui->lblMqttBrokerIpWarnings, ui->lblMqttBrokerListenPortWarnings}) {
        warning->setStyleSheet(PanelStyles::WarningLabel);
        warning->hide();
    }
}

void form_change_device_options_pdc_8107::OnTextBoxParameter_TextEdited(QString)
{
    qDebug() << "form_change_device_options_pdc_8107::OnTextBoxParameter_TextEdited";
    if (GENLIB__IsValidDeviceIpAddress(ui->txtMqttBrokerIP->text(), true)) {
        m_edited.Set_MqttSettings__BrokerIp(ui->txtMqttBrokerIP->text());
        ui->lblMqttBrokerIpWarnings->hide();
    } else {
        ui->lblMqttBrokerIpWarnings->show();
    }
    if (GENLIB__IsValidPortNumber(ui->txtMqttBrokerListenPort->text())) {
        m_edited.Set_MqttSettings__BrokerListenPort(ui->txtMqttBrokerListenPort->text());
        ui->lblMqttBrokerListenPortWarnings->hide();
    } else {
        ui->lblMqttBrokerListenPortWarnings->show();
    }
    m_edited.Set_MqttSettings__Topic(ui->txtMqttDeviceTopic->text());
    CompareOwnParameters__AndValidateAll();
}

void form_change_device_options_pdc_8107::OnCheckBoxParameter_Changed(bool)
{
    CompareOwnParameters__AndValidateAll();
}

void form_change_device_options_pdc_8107::OnComboBoxParameter_CurrentIndexChanged(int)
{
    CompareOwnParameters__AndValidateAll();
}

bool form_change_device_options_pdc_8107::mqttFieldsValid()
{
    return !ui->ChkEnableMqttClient->isChecked() ||
           (GENLIB__IsValidDeviceIpAddress(ui->txtMqttBrokerIP->text(), true) &&
            GENLIB__IsValidPortNumber(ui->txtMqttBrokerListenPort->text()));
}

void form_change_device_options_pdc_8107::CompareOwnParameters__AndValidateAll()
{
    if (m_deviceId == 0)
        return;
    if (!mqttFieldsValid()) {
        store(OwnFields, pair(OwnFields).changed, false);
        return;
    }
    bool changed = CallButtonAssignments::differ(m_edited, m_device);
    const bool enabled = m_edited.Get_MqttSettings__ClientIsEnabled();
    if (enabled != m_device.Get_MqttSettings__ClientIsEnabled())
        changed = true;
    if (enabled) {
        auto mark = [&changed](QLineEdit* edit, bool differs) {
            edit->setStyleSheet(differs ? QString(PanelStyles::ChangedLineEdit) : QString());
            changed = changed || differs;
        };
        mark(ui->txtMqttBrokerIP, m_edited.Get_MqttSettings__BrokerIp() != m_device.Get_MqttSettings__BrokerIp());
        mark(ui->txtMqttBrokerListenPort,
             m_edited.Get_MqttSettings__BrokerListenPort() != m_device.Get_MqttSettings__BrokerListenPort());
        mark(ui->txtMqttDeviceTopic, m_edited.Get_MqttSettings__Topic() != m_device.Get_MqttSettings__Topic());
    }
    store(OwnFields, changed, true);
}

void form_change_device_options_pdc_8107::sipClientCheck()
{
    m_sipClientNow = m_edited.Get_SipSettings__ClientIsEnabled();
    if (m_sipClientNow == m_sipClientBefore)
        return;
    m_buttons->SipClientSwitched(m_sipClientNow);
    setSipPanelsShown(m_sipClientNow);
    m_sipClientBefore = m_sipClientNow;
}

bool form_change_device_options_pdc_8107::dnsCheckApplies() const
{
    return atLeast(2, 1, 1);
}

OutdoorPanelDialogFrame::MqttBroker form_change_device_options_pdc_8107::mqttBroker() const
{
    return {m_edited.Get_MqttSettings__ClientIsEnabled(), m_edited.Get_MqttSettings__BrokerIp(),
            QString::number(m_edited.Get_MqttSettings__BrokerListenPort())};
}

void form_change_device_options_pdc_8107::clearOwnHighlights()
{
    for (QLineEdit* edit : {ui->txtMqttBrokerIP, ui->txtMqttBrokerListenPort, ui->txtMqttDeviceTopic})
        edit->setStyleSheet(QString());
}

void form_change_device_options_pdc_8107::reloadAfterWrite()
{
    loadSections();
    m_buttons->ReloadCascade();
    // The action slots show what was written: committed first, then loaded from the table.
    if (!m_files)
        return;
    m_files->Copy_AllFilesLocal_ToRemote();
    for (int slot = In1Standby; slot < SlotCount; ++slot) {
        if (slotAllowed(slot))
            loadActionSlot(slot);
    }
}

void form_change_device_options_pdc_8107::reloadCloudPanel()
{
    m_cloud->SetWidgetParameters(m_edited.Get_EepromMapPointer(), m_device.Get_EepromMapPointer(), Size, CloudOffset,
                                 CloudSipOffset, this, m_offline);
}

QWidget* form_change_device_options_pdc_8107::cloudPanel() const
{
    return m_cloud;
}
