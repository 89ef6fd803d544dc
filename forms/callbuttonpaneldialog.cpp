#include "callbuttonpaneldialog.h"

#include "callbuttonassignments.h"
#include "callbuttoneditor.h"
#include "common/genlib_address.h"
#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom__section_sip_settings.h"
#include "devicemodel/eeprom__section_wiegand_settings.h"
#include "devicemodel/outdoorpanelcallbuttons.h"
#include "panels/panelmessages.h"
#include "panels/panelstyles.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_advanced_camera_settings.h"
#include "panels/widget_advanced_network_settings.h"
#include "panels/widget_device_input_settings.h"
#include "panels/widget_device_outputs_settings.h"
#include "panels/widget_door_panel_cascade_settings.h"
#include "panels/widget_door_panel_common_settings.h"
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
#include "registry/norvadevices.h"

#include <QCheckBox>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int ButtonsTab = 1;
constexpr int AccessControlTab = 4;
constexpr int CloudTab = 7;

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
const char* const ActionAreas[] = {"widgetIN1_StatusChangedToOn_StandbyState_Action_Settings",
                                   "widgetIN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings",
                                   "widgetIN2_StatusChangedToOn_StandbyState_Action_Settings",
                                   "widgetIN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings",
                                   "widgetOutcomingCall_Started_Action_Settings"};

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

CallButtonPanelDialog::CallButtonPanelDialog(QWidget* parent, widget_options_base* base)
    : OutdoorPanelDialogFrame(parent, base)
{
}

CallButtonPanelDialog::~CallButtonPanelDialog() = default;

template <class T>
T* CallButtonPanelDialog::widget(const char* name) const
{
    T* found = findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(found, "CallButtonPanelDialog", name);
    return found;
}

void CallButtonPanelDialog::buildDialog(const Layout& layout, QWidget* commonPanel)
{
    m_layout = layout;
    m_tabs = widget<QTabWidget>("tabWidget");
    m_accessTabs = widget<QTabWidget>("tabWidgetAccessControlSettings");
    m_mqttEnabled = widget<QCheckBox>("ChkEnableMqttClient");
    m_mqttIp = widget<QLineEdit>("txtMqttBrokerIP");
    m_mqttPort = widget<QLineEdit>("txtMqttBrokerListenPort");
    m_mqttTopic = widget<QLineEdit>("txtMqttDeviceTopic");
    m_mqttIpWarning = widget<QLabel>("lblMqttBrokerIpWarnings");
    m_mqttPortWarning = widget<QLabel>("lblMqttBrokerListenPortWarnings");
    // A Wiegand page comes first among the access-control sub-tabs where the model has one.
    m_usersSubTab = layout.wiegand ? 1 : 0;
    m_rfidSubTab = m_usersSubTab + 1;

    m_common = commonPanel;
    if (!m_common) {
        m_ownCommon = new widget_door_panel_common_settings(this);
        connect(m_ownCommon, &widget_door_panel_common_settings::EepromDoorPanel__CommonParametersChanged, this,
                &OutdoorPanelDialogFrame::OnEepromDoorPanel__CommonParametersChanged);
        m_common = m_ownCommon;
    }
    m_in1 = new widget_device_input_settings(this);
    m_in2 = new widget_device_input_settings(this);
    m_outputs = new widget_device_outputs_settings(this);
    m_sip = new widget_sip_settings_base(this);
    m_dtmf = new widget_sip_settings_dtmf(this);
    m_cloud = new widget_tz_cloud_settings(this);
    m_codec = new widget_sip_settings_codec(this);
    if (layout.camera)
        m_camera = new widget_advanced_camera_settings(this);
    m_network = new widget_advanced_network_settings(this);
    if (layout.rtsp)
        m_rtsp = new widget_rtsp_server_settings(this);
    m_rfid = new widget_rfid_settings(this);
    m_users = new widget_users_settings(false, this);
    m_http = new widget_http_server_settings(this);
    if (layout.wiegand)
        m_wiegand = new widget_wiegand_settings(this);
    for (int slot = 0; slot < SlotCount; ++slot) {
        m_actions[slot] = new widget_action_settings(this);
        putPanel(area(ActionAreas[slot]), m_actions[slot]);
    }
    m_buttons = new CallButtonEditor(this);

    putPanel(area("widget_DoorPanel_CommonSettings"), m_common);
    putPanel(area("widgetIN1Settings"), m_in1);
    putPanel(area("widgetIN2Settings"), m_in2);
    putPanel(area("widgetOutputsSettings"), m_outputs);
    putPanel(area("widgetSipSettingsBase"), m_sip);
    putPanel(area("widgetSipSettingsDtmf"), m_dtmf);
    putPanel(area("widgetSipSettingsCodec"), m_codec);
    putPanel(area("widgetNorvaCloudSettings"), m_cloud);
    if (m_camera)
        putPanel(area("widgetAdvancedCameraSettings"), m_camera);
    putPanel(area("widgetAdvancedNetworkSettings"), m_network);
    if (m_rtsp)
        putPanel(area("widgetRtspServerSettings"), m_rtsp);
    putPanel(area("widgetRfidSettings"), m_rfid);
    putPanel(area("widgetUsersSettings"), m_users);
    putPanel(area("widgetHttpServerSettings"), m_http);
    if (m_wiegand)
        putPanel(area("widgetWiegandSettings"), m_wiegand);
    putPanel(area("widgetCallButtonEditor"), m_buttons);
    connectPanels();

    m_mqttTopic->setMaxLength(16);
    area("groupMQTT")->hide();
    m_tabs->setTabText(6, layout.rtspHttpTitle);
    auto* inputs = widget<QTabWidget>("tabWidgetInputsSettings");
    const QIcon input(QStringLiteral(":/images/IconKeys/Icon_Input20x20.png"));
    inputs->setTabIcon(0, input);
    inputs->setTabIcon(1, input);
    setStyleSheet(styleSheet() + TabRules);
    m_tabs->setStyleSheet(m_tabs->styleSheet() + TabRules);

    Model model;
    model.imageSize = layout.imageSize;
    model.sipOffset = layout.sip;
    model.outputsOffset = layout.outputs;
    model.rtspOffset = layout.rtsp;
    model.rtspPreviewCheck = layout.rtspPreviewCheck;
    model.cloudTab = CloudTab;
    finishFrame({m_tabs, area("widgetOptionsBase"), widget<QLabel>("lblGatewayOrDnsWarnings")}, model);
}

void CallButtonPanelDialog::connectPanels()
{
    // Made once: repeated shows never connect a signal twice.
    using D = CallButtonPanelDialog;
    using F = OutdoorPanelDialogFrame;
    connect(m_in1, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
            &D::OnEepromSection__IN1_ParametersChanged);
    connect(m_in2, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
            &D::OnEepromSection__IN2_ParametersChanged);
    connect(m_outputs, &widget_device_outputs_settings::EepromSection__OutputsParametersChanged, this,
            &F::OnEepromSection__OutputsParametersChanged);
    connect(m_outputs, &widget_device_outputs_settings::TrigRemoteRelay, this, &F::OnTrigRemoteRelay);
    connect(m_outputs, &widget_device_outputs_settings::RelayNamesChanged, this, &D::OnUpdateWidgets);
    connect(m_sip, &widget_sip_settings_base::EepromSection__SipParametersChanged, this,
            &F::OnEepromSection__SipParametersChanged);
    connect(m_dtmf, &widget_sip_settings_dtmf::EepromSection__DtmfParametersChanged, this,
            &F::OnEepromSection__DtmfParametersChanged);
    connect(m_cloud, &widget_tz_cloud_settings::EepromSection__VeVododParametersChanged, this,
            &F::OnEepromSection__VeVododParametersChanged);
    connect(m_cloud, &widget_tz_cloud_settings::StartUnlinkDeviceFromNorvaCloud, this,
            &F::StartUnlinkDeviceFromNorvaCloud);
    // Without a codec section the codec area stays empty and reports nothing.
    if (m_layout.codec)
        connect(m_codec, &widget_sip_settings_codec::EepromSection__SipCodecParametersChanged, this,
                &F::OnEepromSection__SipCodecParametersChanged);
    if (m_camera)
        connect(m_camera, &widget_advanced_camera_settings::EepromSection__AdvancedCameraParametersChanged, this,
                &F::OnEepromSection__AdvancedCameraParametersChanged);
    connect(m_network, &widget_advanced_network_settings::EepromSection__AdvancedNetworkParametersChanged, this,
            &F::OnEepromSection__AdvancedNetworkParametersChanged);
    if (m_rtsp)
        connect(m_rtsp, &widget_rtsp_server_settings::EepromSection__RtspServerParametersChanged, this,
                &F::OnEepromSection__RtspServerParametersChanged);
    connect(m_rfid, &widget_rfid_settings::EepromSection__RfidReaderParametersChanged, this,
            &D::OnEepromSection__RfidReaderParametersChanged);
    connect(m_rfid, &widget_rfid_settings::FileChanged, this, &F::OnFileChanged);
    connect(m_users, &widget_users_settings::FileChanged, this, &F::OnFileChanged);
    connect(m_users, &widget_users_settings::UsersTableChanged, this, &D::OnUpdateWidgets);
    connect(m_http, &widget_http_server_settings::EepromSection__HttpServerParametersChanged, this,
            &F::OnEepromSection__HttpServerParametersChanged);
    if (m_wiegand)
        connect(m_wiegand, &widget_wiegand_settings::EepromSection__WiegandParametersChanged, this,
                &F::OnEepromSection__WiegandParametersChanged);
    for (widget_action_settings* slot : m_actions)
        connect(slot, &widget_action_settings::FileChanged, this, &F::OnFileChanged);
    connect(m_buttons->cascadePanel(), &widget_door_panel_cascade_settings::MemorySection__CascadeParametersChanged,
            this, &F::OnMemorySection__CascadeParametersChanged);
    connect(m_buttons, &CallButtonEditor::OwnFieldsEdited, this, &D::CompareOwnParameters__AndValidateAll);
    connect(m_buttons, &CallButtonEditor::WidthWanted, this, [this](bool wide) {
        if (m_tabs->currentIndex() == ButtonsTab)
            setWide(wide);
    });
    for (QLineEdit* edit : {m_mqttIp, m_mqttPort, m_mqttTopic})
        connect(edit, &QLineEdit::textEdited, this, &D::OnTextBoxParameter_TextEdited);
    connect(m_mqttEnabled, &QCheckBox::clicked, this, &D::OnCheckBoxParameter_Changed);
}

bool CallButtonPanelDialog::atLeast(unsigned char major, unsigned char minor, unsigned char patch,
                                    bool comparePatch) const
{
    return GENLIB__FirmwareVersionAtLeast(m_firmware[2], m_firmware[1], m_firmware[0], major, minor, patch,
                                          comparePatch);
}

bool CallButtonPanelDialog::slotAllowed(int slot) const
{
    return slot == OutgoingCall ? m_rules.outgoingCall : m_rules.inputs;
}

bool CallButtonPanelDialog::sipClientEnabled()
{
    const eeprom__section_sip_settings sip(editedButtons()->Get_EepromMapPointer(), m_layout.imageSize, m_layout.sip);
    return sip.Get_SipSettings__ClientIsEnabled();
}

bool CallButtonPanelDialog::wiegandOutputEnabled()
{
    if (!m_layout.wiegand)
        return false;
    const eeprom__section_wiegand_settings wiegand(editedButtons()->Get_EepromMapPointer(), m_layout.imageSize,
                                                   m_layout.wiegand);
    return wiegand.Get_WiegandSettings__Enabled();
}

void CallButtonPanelDialog::loadModel()
{
    widget<QTabWidget>("tabWidgetInputsSettings")->setCurrentIndex(0);
    {
        const QSignalBlocker blocker(m_accessTabs);
        m_accessTabs->setCurrentIndex(0);
    }
    m_tabs->setTabEnabled(AccessControlTab, editedButtons()->Has_RfidReader());
    m_rules = rules();
    m_sipClientNow = m_sipClientBefore = sipClientEnabled();

    loadSections();

    unsigned char* image = editedButtons()->Get_EepromMapPointer();
    for (int slot = In1Standby; slot <= In2Conversation; ++slot) {
        if (!m_rules.inputs)
            continue;
        m_actions[slot]->ClearWidget();
        if (slot == In1Standby || slot == In2Standby)
            m_actions[slot]->FillActionsComboBox__StandbyState(image);
        else
            m_actions[slot]->FillActionsComboBox__ConversationAndRingingState(image);
        if (m_offline)
            loadActionSlot(slot);
    }
    if (m_rules.outgoingCall) {
        m_actions[OutgoingCall]->ClearWidget();
        m_actions[OutgoingCall]->FillActionsComboBox__OutgoingCallStarted(image);
        if (m_offline)
            loadActionSlot(OutgoingCall);
    } else {
        m_actions[OutgoingCall]->SetActionNotSupported();
    }

    // Online the users and RFID panels are loaded when their files arrive.
    area("widgetRfidSettings")->setVisible(m_rules.accessControl);
    area("widgetUsersSettings")->setVisible(m_rules.accessControl);
    if (m_rules.accessControl) {
        m_rfid->ResetEditingArea();
        m_users->ResetEditingArea();
        if (m_base)
            connect(m_base.data(), &widget_options_base::NewRfidTagDetected, m_rfid,
                    &widget_rfid_settings::OnNewRfidTagDetected, Qt::UniqueConnection);
        if (m_offline) {
            loadRfidPanel();
            loadUsersPanel();
        }
    }

    CallButtonEditor::Setup buttons;
    buttons.edited = editedButtons();
    buttons.device = deviceButtons();
    buttons.devices = m_devices;
    buttons.offline = m_offline;
    buttons.deviceId = m_deviceId;
    buttons.sipClientEnabled = m_sipClientNow;
    buttons.directIpCallAllowed = m_rules.directIpCall;
    buttons.cascadeSupported = m_rules.cascadeSupported;
    buttons.advancedSupported = m_rules.advancedCascade;
    buttons.cascadeSwitchUsable = m_rules.cascadeSwitchUsable;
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
        m_actions[slot]->SetSipDirectCallSupported(m_rules.directIpCall);
    for (widget_action_settings* slot : m_actions)
        slot->SetSendHttpRequestSupported(m_rules.httpRequest);
    // The own fields are checked at their first edit, not here: an invalid MQTT broker in the image
    // must not refuse the base panel's and the sections' edits.
    clearOwnHighlights();
}

void CallButtonPanelDialog::loadCommonPanel()
{
    if (m_ownCommon)
        m_ownCommon->SetWidgetParameters(editedButtons()->Get_EepromMapPointer(),
                                         deviceButtons()->Get_EepromMapPointer(), m_layout.imageSize, m_layout.common);
}

CallButtonPanelDialog::Rules CallButtonPanelDialog::rulesOf128kPanels() const
{
    Rules r;
    r.directIpCall = atLeast(1, 1, 0, false);
    r.sipFlags[0] = r.directIpCall;
    r.sipFlags[1] = atLeast(1, 1, 0);
    r.sipFlags[2] = atLeast(1, 3, 0, false);
    r.wiegand = atLeast(1, 2, 0, false);
    r.wiegandLock = r.wiegand;
    r.outgoingCall = atLeast(1, 2, 0, false);
    r.httpRequest = atLeast(1, 4, 0);
    return r;
}

void CallButtonPanelDialog::loadSections()
{
    unsigned char* edited = editedButtons()->Get_EepromMapPointer();
    unsigned char* device = deviceButtons()->Get_EepromMapPointer();
    const uint32_t size = m_layout.imageSize;
    loadCommonPanel();
    if (m_rules.inputs) {
        m_in1->SetWidgetParameters(edited, device, size, m_layout.in1, 1);
        m_in2->SetWidgetParameters(edited, device, size, m_layout.in2, 2);
    }
    m_outputs->SetWidgetParameters(edited, device, size, m_layout.outputs, m_offline, m_devices);
    m_sip->SetWidgetParameters(edited, device, size, m_layout.sip, m_rules.sipFlags[0], m_rules.sipFlags[1],
                               m_rules.sipFlags[2]);
    m_dtmf->SetWidgetParameters(edited, device, size, m_layout.dtmf);
    setSipPanelsShown(sipClientEnabled());
    // A close detached the cloud panel; it goes back into its place.
    if (m_cloud->parentWidget() != area("widgetNorvaCloudSettings"))
        putPanel(area("widgetNorvaCloudSettings"), m_cloud);
    m_cloud->SetWidgetParameters(edited, device, size, m_layout.cloud, m_layout.cloudSip, this, m_offline);
    if (m_layout.codec)
        m_codec->SetWidgetParameters(edited, device, size, m_layout.codec);
    else
        m_codec->SetWidgetParameters(nullptr, nullptr, size, 0);
    if (m_camera)
        m_camera->SetWidgetParameters(edited, device, size, m_layout.camera);
    m_network->SetWidgetParameters(edited, device, size, m_layout.network);
    if (m_rtsp)
        m_rtsp->SetWidgetParameters(edited, device, size, m_layout.rtsp);
    m_http->SetWidgetParameters(edited, device, size, m_layout.http);
    if (m_wiegand)
        m_wiegand->SetWidgetParameters(edited, device, size, m_layout.wiegand, m_rules.wiegand);
}

void CallButtonPanelDialog::setSipPanelsShown(bool shown)
{
    area("widgetSipSettingsDtmf")->setVisible(shown);
    area("widgetSipSettingsCodec")->setVisible(shown);
}

void CallButtonPanelDialog::loadActionSlot(int slot)
{
    const QString name = QLatin1String(ActionFiles[slot]);
    if (m_files && m_files->Is_FilePresent(name))
        m_actions[slot]->SetWidgetParameters_FromFile(m_deviceId, m_deviceIp, name, m_devices, m_files);
}

void CallButtonPanelDialog::loadRfidPanel()
{
    if (!m_files || !m_files->Is_FilePresent(UsersTable) || !m_files->Is_FilePresent(RfidTagsTable))
        return;
    const eeprom__section_outputs_settings outputs(editedButtons()->Get_EepromMapPointer(), m_layout.imageSize,
                                                   m_layout.outputs);
    // Loading is no edit of its files: only the file report is held back meanwhile.
    disconnect(m_rfid, &widget_rfid_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
    m_rfid->SetWidgetParameters(m_deviceId, this, editedButtons()->Get_EepromMapPointer(),
                                deviceButtons()->Get_EepromMapPointer(), m_layout.imageSize, m_layout.rfid, m_files, 0,
                                m_offline, outputs.Get_OutputsSettings__Relay1_Name(),
                                outputs.Get_OutputsSettings__Relay2_Name());
    connect(m_rfid, &widget_rfid_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
}

void CallButtonPanelDialog::loadUsersPanel()
{
    if (!m_files || !m_files->Is_FilePresent(UsersTable))
        return;
    disconnect(m_users, &widget_users_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
    m_users->SetWidgetParameters(m_deviceId, this, m_files);
    connect(m_users, &widget_users_settings::FileChanged, this, &OutdoorPanelDialogFrame::OnFileChanged);
}

void CallButtonPanelDialog::routeFile(const QString& fileName)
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

void CallButtonPanelDialog::OnUpdateWidgets()
{
    qDebug() << metaObject()->className() << "OnUpdateWidgets";
    if (!m_files || !m_files->Is_FilePresent(UsersTable) || !m_files->Is_FilePresent(RfidTagsTable))
        return;
    if (!m_files->Is_FileTable_Local_Empty(UsersTable))
        loadRfidPanel();
    else
        m_rfid->ResetEditingArea();
}

void CallButtonPanelDialog::on_tabWidget_currentChanged(int index)
{
    qDebug() << metaObject()->className() << "on_tabWidget_currentChanged" << index;
    if (m_deviceId == 0) {
        setWide(false);
        return;
    }
    if (tabRefused(index)) {
        m_tabs->setCurrentIndex(0);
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

void CallButtonPanelDialog::on_tabWidgetAccessControlSettings_currentChanged(int index)
{
    if (index != m_rfidSubTab || m_deviceId == 0)
        return;
    if (m_rules.wiegandLock && wiegandOutputEnabled()) {
        m_accessTabs->setCurrentIndex(0);
        ShowMessageBox(tr("To edit these settings, please disable wiegand"), 2);
        return;
    }
    if (!m_files || !m_files->Is_FilePresent(UsersTable) || !m_files->Is_FilePresent(RfidTagsTable) ||
        !m_files->Is_FileTable_Local_Empty(UsersTable))
        return;
    if (ShowMessageBox_YesOrNo(
            QStringLiteral("Lumaq Revura"),
            tr("The Users Table is empty (at least one user is required) do you want to create a new one?"), 2)) {
        loadUsersPanel();
        m_accessTabs->setCurrentIndex(m_usersSubTab);
        m_accessTabs->setFocus();
    } else {
        m_accessTabs->setCurrentIndex(0);
        m_tabs->setCurrentIndex(0);
    }
}

void CallButtonPanelDialog::OnOutdoorPanelButtonPressed(unsigned short DeviceID, unsigned short button)
{
    m_buttons->OnOutdoorPanelButtonPressed(DeviceID, button);
}

void CallButtonPanelDialog::OnEepromSection__IN1_ParametersChanged(bool changed, bool valid)
{
    qDebug() << metaObject()->className() << "OnEepromSection__IN1_ParametersChanged" << changed << valid;
    store(Input1, changed, valid);
}

void CallButtonPanelDialog::OnEepromSection__IN2_ParametersChanged(bool changed, bool valid)
{
    qDebug() << metaObject()->className() << "OnEepromSection__IN2_ParametersChanged" << changed << valid;
    store(Input2, changed, valid);
}

void CallButtonPanelDialog::OnEepromSection__RfidReaderParametersChanged(bool changed, bool valid)
{
    qDebug() << metaObject()->className() << "OnEepromSection__RfidReaderParametersChanged" << changed << valid;
    store(RfidReader, changed, valid);
}

void CallButtonPanelDialog::loadMqttFields()
{
    const QSignalBlocker b1(m_mqttIp);
    const QSignalBlocker b2(m_mqttPort);
    const QSignalBlocker b3(m_mqttTopic);
    const QSignalBlocker b4(m_mqttEnabled);
    const bool enabled = mqttField(true, MqttField::Enabled) == QLatin1String("1");
    m_mqttEnabled->setChecked(enabled);
    for (const char* name : {"lblMqttBrokerIP", "lblMqttBrokerListenPort", "lblMqttDeviceTopic", "txtMqttBrokerIP",
                             "txtMqttBrokerListenPort", "txtMqttDeviceTopic"})
        area(name)->setVisible(enabled);
    m_mqttIp->setText(mqttField(true, MqttField::BrokerIp));
    m_mqttPort->setText(mqttField(true, MqttField::BrokerPort));
    m_mqttTopic->setText(mqttField(true, MqttField::Topic));
    for (QLabel* warning : {m_mqttIpWarning, m_mqttPortWarning}) {
        warning->setStyleSheet(PanelStyles::WarningLabel);
        warning->hide();
    }
}

void CallButtonPanelDialog::OnTextBoxParameter_TextEdited(QString)
{
    qDebug() << metaObject()->className() << "OnTextBoxParameter_TextEdited";
    if (GENLIB__IsValidDeviceIpAddress(m_mqttIp->text(), true)) {
        setMqttField(MqttField::BrokerIp, m_mqttIp->text());
        m_mqttIpWarning->hide();
    } else {
        m_mqttIpWarning->show();
    }
    if (GENLIB__IsValidPortNumber(m_mqttPort->text())) {
        setMqttField(MqttField::BrokerPort, m_mqttPort->text());
        m_mqttPortWarning->hide();
    } else {
        m_mqttPortWarning->show();
    }
    setMqttField(MqttField::Topic, m_mqttTopic->text());
    CompareOwnParameters__AndValidateAll();
}

void CallButtonPanelDialog::OnCheckBoxParameter_Changed(bool)
{
    CompareOwnParameters__AndValidateAll();
}

void CallButtonPanelDialog::OnComboBoxParameter_CurrentIndexChanged(int)
{
    CompareOwnParameters__AndValidateAll();
}

bool CallButtonPanelDialog::mqttFieldsValid() const
{
    return !m_mqttEnabled->isChecked() || (GENLIB__IsValidDeviceIpAddress(m_mqttIp->text(), true) &&
                                           GENLIB__IsValidPortNumber(m_mqttPort->text()));
}

void CallButtonPanelDialog::CompareOwnParameters__AndValidateAll()
{
    if (m_deviceId == 0)
        return;
    if (!mqttFieldsValid()) {
        store(OwnFields, pair(OwnFields).changed, false);
        return;
    }
    bool changed = CallButtonAssignments::differ(*editedButtons(), *deviceButtons());
    const QString enabled = mqttField(true, MqttField::Enabled);
    if (enabled != mqttField(false, MqttField::Enabled))
        changed = true;
    if (enabled == QLatin1String("1")) {
        auto mark = [this, &changed](QLineEdit* edit, MqttField field) {
            const bool differs = mqttField(true, field) != mqttField(false, field);
            edit->setStyleSheet(differs ? QString(PanelStyles::ChangedLineEdit) : QString());
            changed = changed || differs;
        };
        mark(m_mqttIp, MqttField::BrokerIp);
        mark(m_mqttPort, MqttField::BrokerPort);
        mark(m_mqttTopic, MqttField::Topic);
    }
    store(OwnFields, changed, true);
}

void CallButtonPanelDialog::sipClientCheck()
{
    m_sipClientNow = sipClientEnabled();
    if (m_sipClientNow == m_sipClientBefore)
        return;
    m_buttons->SipClientSwitched(m_sipClientNow);
    setSipPanelsShown(m_sipClientNow);
    m_sipClientBefore = m_sipClientNow;
}

OutdoorPanelDialogFrame::MqttBroker CallButtonPanelDialog::mqttBroker() const
{
    return {mqttField(true, MqttField::Enabled) == QLatin1String("1"), mqttField(true, MqttField::BrokerIp),
            mqttField(true, MqttField::BrokerPort)};
}

void CallButtonPanelDialog::clearOwnHighlights()
{
    for (QLineEdit* edit : {m_mqttIp, m_mqttPort, m_mqttTopic})
        edit->setStyleSheet(QString());
}

void CallButtonPanelDialog::reloadAfterWrite()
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

void CallButtonPanelDialog::reloadCloudPanel()
{
    m_cloud->SetWidgetParameters(editedButtons()->Get_EepromMapPointer(), deviceButtons()->Get_EepromMapPointer(),
                                 m_layout.imageSize, m_layout.cloud, m_layout.cloudSip, this, m_offline);
}

QWidget* CallButtonPanelDialog::cloudPanel() const
{
    return m_cloud;
}
