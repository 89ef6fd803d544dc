#include "form_change_device_options_io_module_8127.h"
#include "ui_form_change_device_options_io_module_8127.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "forms/dialogpanels.h"
#include "panels/panelmessages.h"
#include "panels/panelstyles.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_advanced_network_settings.h"
#include "panels/widget_device_input_settings.h"
#include "panels/widget_device_output_settings.h"
#include "panels/widget_http_server_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_ringtone_repeater_settings.h"
#include "panels/widget_skyhold_settings.h"
#include "panels/widget_tz_cloud_settings.h"
#include "platform/lumaqlog.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace {

constexpr uint32_t Size = Eeprom_IO_Module_8127::ImageSize;
constexpr uint32_t Out1Offset = 1280;
constexpr uint32_t Out2Offset = 1360;
constexpr uint32_t CloudOffset = 2368;
constexpr uint32_t AdvancedNetworkOffset = 2816;
constexpr uint32_t RingtoneOffset = 2880;
constexpr uint32_t HttpOffset = 2944;
constexpr uint32_t SkyholdOffset = 3584;
constexpr uint32_t In1Offset = 4608;
constexpr uint32_t In2Offset = 4736;
constexpr int AdvancedTab = 5;

const QString TabRules = QStringLiteral(
    "\nQTabWidget { font: bold 11px \"MS Shell Dlg 2\"; }"
    "\nQTabBar { height: 35px; width: 85px; font: 9px; }"
    "\nQTabBar::tab { height: 35px; width: 90px; }");

} // namespace

using DialogPanels::place;
using DialogPanels::relink;

form_change_device_options_io_module_8127::form_change_device_options_io_module_8127(QWidget* parent,
                                                                                     widget_options_base* base)
    : OptionDialogFrame(parent, base), ui(new Ui::form_change_device_options_io_module_8127)
{
    ui->setupUi(this);
    setFixedSize(width(), height());

    m_in1 = new widget_device_input_settings(this);
    m_in2 = new widget_device_input_settings(this);
    m_out1 = new widget_device_output_settings(this);
    m_out2 = new widget_device_output_settings(this);
    m_cloud = new widget_tz_cloud_settings(this);
    m_advancedNetwork = new widget_advanced_network_settings(this);
    m_ringtone = new widget_ringtone_repeater_settings(this);
    m_http = new widget_http_server_settings(this);
    m_skyhold = new widget_skyhold_settings(this);
    m_in1Action = new widget_action_settings(this);
    m_in2Action = new widget_action_settings(this);
    place(ui->widgetIN1_StatusChangedToOn_AllState_Action_Settings, m_in1Action);
    place(ui->widgetIN2_StatusChangedToOn_AllState_Action_Settings, m_in2Action);

    connect(m_out1, &widget_device_output_settings::TrigOutput, this,
            &form_change_device_options_io_module_8127::OnTrigRemoteRelay);
    connect(m_out2, &widget_device_output_settings::TrigOutput, this,
            &form_change_device_options_io_module_8127::OnTrigRemoteRelay);

    ui->txtMqttDeviceTopic->setMaxLength(16);
    setWindowModality(Qt::WindowModal);
    const QIcon input(QStringLiteral(":/images/IconKeys/Icon_Input20x20.png"));
    const QIcon output(QStringLiteral(":/images/IconKeys/Icon_Output20x20.png"));
    for (int i = 0; i < 2; ++i) {
        ui->tabWidgetInputsSettings->setTabIcon(i, input);
        ui->tabWidgetOutputsSettings->setTabIcon(i, output);
    }
    ui->groupMQTT->hide();

    auto* baseLayout = new QGridLayout(ui->widgetOptionsBase);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    setStyleSheet(styleSheet() + TabRules);
    ui->tabWidget->setStyleSheet(TabRules);
    ui->tabWidgetInputsSettings->setStyleSheet(TabRules);
    ui->tabWidgetOutputsSettings->setStyleSheet(QString());
    m_closeDebugLine = QStringLiteral("form_change_device_options_io_module_8127::closeEvent");
}

form_change_device_options_io_module_8127::~form_change_device_options_io_module_8127()
{
    if (!m_cloud->parent()) // detached by the last close
        delete m_cloud;
    delete ui;
}

void form_change_device_options_io_module_8127::OnShow_Module_8127_OptionsForm(unsigned short DeviceID,
                                                                               QByteArray IpAddress,
                                                                               QString IpAddress_Str,
                                                                               QByteArray Eeprom)
{
    if (Eeprom.size() < int(Size)) {
        qCDebug(lumaqDebug) << "ERROR IN form_change_device_options_io_module_8127: short image" << Eeprom.size();
        return;
    }
    LoadDeviceParameters(DeviceID, IpAddress, IpAddress_Str, Eeprom);
    showPlaced();
}

bool form_change_device_options_io_module_8127::firmwareAtLeast(unsigned char major, unsigned char minor,
                                                                unsigned char patch, bool comparePatch) const
{
    return GENLIB__FirmwareVersionAtLeast(m_firmware[0], m_firmware[1], m_firmware[2], major, minor, patch,
                                          comparePatch);
}

void form_change_device_options_io_module_8127::LoadDeviceParameters(unsigned short id, const QByteArray& ip4,
                                                                    const QString& ipText, const QByteArray& image)
{
    ui->tabWidget->setCurrentIndex(0);
    ui->tabWidgetInputsSettings->setCurrentIndex(0);
    ui->tabWidgetOutputsSettings->setCurrentIndex(0);

    loadIdentity(id, ip4, ipText);
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.constData());
    m_local.Set_EepromMapData(bytes);
    m_device.Set_EepromMapData(bytes);
    unsigned char version[3];
    m_local.Get_BaseSettings__FirmwareVersion(version); // patch, minor, major
    m_firmware[0] = version[2];
    m_firmware[1] = version[1];
    m_firmware[2] = version[0];
    m_pairs.fill(Pair{});
    m_inputsSupported = firmwareAtLeast(1, 2, 0, true);
    m_httpRequestSupported = firmwareAtLeast(1, 3, 0, true);

    chooseFileTable();
    attachBasePanel(ui->widgetOptionsBase, m_local.Get_EepromMapPointer(), m_device.Get_EepromMapPointer(), Size);
    ui->widgetOptionsBase->show();

    loadSectionPanels(true);

    relink(m_cloud, &widget_tz_cloud_settings::StartUnlinkDeviceFromNorvaCloud, this,
           &form_change_device_options_io_module_8127::StartUnlinkDeviceFromNorvaCloud);
    place(ui->widgetNorvaCloudSettings, m_cloud);
    m_cloud->SetWidgetParameters(m_local.Get_EepromMapPointer(), m_device.Get_EepromMapPointer(), Size, CloudOffset,
                                 0, this, m_offline);

    fillMqttGroup();
    for (widget_action_settings* editor : {m_in1Action, m_in2Action}) {
        editor->SetSipDirectCallSupported(false);
        editor->SetSendHttpRequestSupported(m_httpRequestSupported);
    }
}

// The section panels, at a load (reconnected and placed) and after a successful write (reloaded only).
void form_change_device_options_io_module_8127::loadSectionPanels(bool reconnect)
{
    unsigned char* local = m_local.Get_EepromMapPointer();
    unsigned char* device = m_device.Get_EepromMapPointer();
    using D = form_change_device_options_io_module_8127;
    if (reconnect) {
        relink(m_ringtone, &widget_ringtone_repeater_settings::EepromSection__RingtoneRepeaterParametersChanged,
               this, &D::OnEepromSection__RingtoneRepeaterParametersChanged);
        place(ui->widgetRingtoneRepeaterSettings, m_ringtone);
        place(ui->widgetIN1Settings, m_in1);
        place(ui->widgetIN2Settings, m_in2);
    }
    m_ringtone->SetWidgetParameters(local, device, Size, RingtoneOffset, m_offline, m_devices);

    if (m_inputsSupported) {
        if (reconnect) {
            relink(m_in1, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
                   &D::OnEepromSection__IN1_ParametersChanged);
            relink(m_in2, &widget_device_input_settings::EepromSection__InputParametersChanged, this,
                   &D::OnEepromSection__IN2_ParametersChanged);
        }
        m_in1->SetWidgetParameters(local, device, Size, In1Offset, 1);
        m_in2->SetWidgetParameters(local, device, Size, In2Offset, 2);
        loadInputActions(reconnect);
    }

    m_out1->SetWidgetParameters(local, device, Size, Out1Offset, m_offline, m_devices, 1);
    m_out2->SetWidgetParameters(local, device, Size, Out2Offset, m_offline, m_devices, 2);
    m_advancedNetwork->SetWidgetParameters(local, device, Size, AdvancedNetworkOffset);
    m_http->SetWidgetParameters(local, device, Size, HttpOffset);
    m_skyhold->SetWidgetParameters(local, device, Size, SkyholdOffset, m_offline, m_devices);
    if (!reconnect)
        return;
    relink(m_out1, &widget_device_output_settings::EepromSection__OutputParametersChanged, this,
           &D::OnEepromSection__OUT1_ParametersChanged);
    place(ui->widgetOUT1_Settings, m_out1);
    relink(m_out2, &widget_device_output_settings::EepromSection__OutputParametersChanged, this,
           &D::OnEepromSection__OUT2_ParametersChanged);
    place(ui->widgetOUT2_Settings, m_out2);
    relink(m_advancedNetwork, &widget_advanced_network_settings::EepromSection__AdvancedNetworkParametersChanged,
           this, &D::OnEepromSection__AdvancedNetworkParametersChanged);
    place(ui->widgetAdvancedNetworkSettings, m_advancedNetwork);
    relink(m_http, &widget_http_server_settings::EepromSection__HttpServerParametersChanged, this,
           &D::OnEepromSection__HttpServerParametersChanged);
    place(ui->widgetHttpServerSettings, m_http);
    relink(m_skyhold, &widget_skyhold_settings::EepromSection__SkyholdParameters_Changed, this,
           &D::OnEepromSection__SkyholdParametersChanged);
    place(ui->widgetSkyholdSettings, m_skyhold);
}

void form_change_device_options_io_module_8127::loadInputActions(bool clearAndFill)
{
    using D = form_change_device_options_io_module_8127;
    const struct
    {
        widget_action_settings* editor;
        uint32_t offset;
        void (D::*slot)(bool, bool);
    } actions[] = {
        {m_in1Action, Eeprom_IO_Module_8127::ActionIn1Offset,
         &D::OnEepromSection__IN1_StatusChangedToOn_AllState_ActionParametersChanged},
        {m_in2Action, Eeprom_IO_Module_8127::ActionIn2Offset,
         &D::OnEepromSection__IN2_StatusChangedToOn_AllState_ActionParametersChanged},
    };
    for (const auto& a : actions) {
        disconnect(a.editor, &widget_action_settings::EepromSection__ActionParametersChanged, this, a.slot);
        if (clearAndFill) {
            a.editor->ClearWidget();
            a.editor->FillActionsComboBox__StandbyState(m_local.Get_EepromMapPointer());
        }
        a.editor->SetWidgetParameters_FromEeprom(m_deviceId, m_deviceIp, m_local.Get_EepromMapPointer(),
                                                 m_device.Get_EepromMapPointer(), Size, a.offset, m_offline,
                                                 m_devices);
        connect(a.editor, &widget_action_settings::EepromSection__ActionParametersChanged, this, a.slot);
    }
}

void form_change_device_options_io_module_8127::fillMqttGroup()
{
    const bool enabled = m_local.Get_MqttClientIsEnabled();
    ui->ChkEnableMqttClient->setChecked(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtMqttBrokerIP, ui->txtMqttBrokerListenPort,
                                                      ui->txtMqttDeviceTopic, ui->lblMqttBrokerIP,
                                                      ui->lblMqttBrokerListenPort, ui->lblMqttDeviceTopic,
                                                      ui->lblMqttBrokerIpWarnings,
                                                      ui->lblMqttBrokerListenPortWarnings})
        w->setVisible(enabled);
    ui->txtMqttBrokerIP->setText(m_local.Get_MqttBrokerIp_Str());
    ui->txtMqttBrokerListenPort->setText(QString::number(m_local.Get_MqttBrokerListenPort()));
    ui->txtMqttDeviceTopic->setText(m_local.Get_MqttTopic());
    for (QLabel* warning : {ui->lblMqttBrokerIpWarnings, ui->lblMqttBrokerListenPortWarnings}) {
        warning->setStyleSheet(PanelStyles::WarningLabel);
        warning->hide();
    }
}

void form_change_device_options_io_module_8127::on_tabWidget_currentChanged(int index)
{
    qCDebug(lumaqDebug).noquote() << QString(28, QLatin1Char(' ')) + QStringLiteral("on_tabWidget_currentChanged!")
                                  << index;
    bool open = true;
    if (index == 1)
        open = firmwareAtLeast(1, 2, 0, false);
    else if (index == 3 || index == 4)
        open = firmwareAtLeast(1, 1, 0, false);
    if (open)
        return;
    ui->tabWidget->setCurrentIndex(0);
    ShowMessageBox(PanelMessages::firmwareUnsupportedChoiceText(), 2);
}

void form_change_device_options_io_module_8127::OnTrigRemoteRelay(uint32_t output)
{
    for (const RelayCommand& command : relayTestCommands(output, m_local.OUT1, m_local.OUT2))
        emit TrigRemoteRelay(command.deviceId, command.address, command.relay);
}

void form_change_device_options_io_module_8127::OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok)
{
    // A failure is reported like every other model's; the edits and Apply stay for another try.
    if (!takeWriteResult(DeviceID, ok))
        return;
    m_pairs.fill(Pair{});
    for (QLineEdit* field : {ui->txtMqttBrokerIP, ui->txtMqttBrokerListenPort, ui->txtMqttDeviceTopic})
        field->setStyleSheet(QString());
    commitFiles();
    storeRelayNames(m_local.OUT1->Get_OutputSettings__Name(), m_local.OUT2->Get_OutputSettings__Name());
    loadSectionPanels(false);
}

void form_change_device_options_io_module_8127::sectionChanged(Section section, bool changed, bool valid,
                                                               const char* debugLine)
{
    if (debugLine)
        qCDebug(lumaqDebug).noquote() << debugLine;
    m_pairs[section] = Pair{changed, valid};
    if (section == Out1 || section == Out2)
        passOutputNamesToSkyhold();
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void form_change_device_options_io_module_8127::passOutputNamesToSkyhold()
{
    m_skyhold->UpdateCurrentDeviceOutputNames(m_local.OUT1->Get_OutputSettings__Name(),
                                              m_local.OUT2->Get_OutputSettings__Name());
}

void form_change_device_options_io_module_8127::baseParametersChanged()
{
    unsigned char ip[4];
    m_local.Get_BaseSettings__IpAddress(ip);
    m_skyhold->UpdateCurrentDeviceParameters(m_local.Get_BaseSettings__Id(), ip,
                                             m_local.Get_BaseSettings__Description_Str());
}

void form_change_device_options_io_module_8127::OnEepromSection__IN1_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(In1, changed, valid, "--------  DEVICE  in1 PARAMETER CHANGED   ----------------");
}

void form_change_device_options_io_module_8127::OnEepromSection__IN2_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(In2, changed, valid, "--------  DEVICE  in2 PARAMETER CHANGED   ----------------");
}

void form_change_device_options_io_module_8127::OnEepromSection__IN1_StatusChangedToOn_AllState_ActionParametersChanged(
    bool changed, bool valid)
{
    sectionChanged(In1Action, changed, valid, nullptr);
}

void form_change_device_options_io_module_8127::OnEepromSection__IN2_StatusChangedToOn_AllState_ActionParametersChanged(
    bool changed, bool valid)
{
    sectionChanged(In2Action, changed, valid, nullptr);
}

void form_change_device_options_io_module_8127::OnEepromSection__OUT1_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(Out1, changed, valid, "--------  DEVICE OUT1 PARAMETER CHANGED   ----------------");
}

void form_change_device_options_io_module_8127::OnEepromSection__OUT2_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(Out2, changed, valid, "--------  DEVICE OUT2 PARAMETER CHANGED   ----------------");
}

void form_change_device_options_io_module_8127::OnEepromSection__AdvancedNetworkParametersChanged(bool changed,
                                                                                                 bool valid)
{
    sectionChanged(AdvancedNetwork, changed, valid, nullptr);
}

void form_change_device_options_io_module_8127::OnEepromSection__RingtoneRepeaterParametersChanged(bool changed,
                                                                                                  bool valid)
{
    sectionChanged(Ringtone, changed, valid,
                   "--------  DEVICE IO MODULE RINGTONE REPEATER PARAMETER CHANGED   ----------------");
}

void form_change_device_options_io_module_8127::OnEepromSection__HttpServerParametersChanged(bool changed, bool valid)
{
    sectionChanged(Http, changed, valid, nullptr);
}

void form_change_device_options_io_module_8127::OnEepromSection__SkyholdParametersChanged(bool changed, bool valid)
{
    sectionChanged(Skyhold, changed, valid, nullptr);
}

void form_change_device_options_io_module_8127::ValidateAllDeviceParameters__AndEnableApplyChangesButton()
{
    bool valid = m_baseValid;
    bool changed = m_baseChanged;
    for (const Pair& p : m_pairs) {
        valid = valid && p.valid;
        changed = changed || p.changed;
    }
    const bool apply = valid && changed;
    m_base->EnableApplyChangesButton(apply, apply);
}

void form_change_device_options_io_module_8127::OnOperation__UnlinkDeviceFromNorvaCloud__Finished(
    unsigned short id, bool ok, QString text, QByteArray image, QByteArrayList)
{
    if (id != m_deviceId)
        return;
    setEnabled(true);
    if (ok && image.size() >= int(Size)) {
        const QByteArray ip(reinterpret_cast<const char*>(m_deviceIp), 4);
        LoadDeviceParameters(m_deviceId, ip, m_deviceIpText, image);
        ui->tabWidget->setCurrentIndex(AdvancedTab);
    } else {
        m_cloud->SetWidgetParameters(m_local.Get_EepromMapPointer(), m_device.Get_EepromMapPointer(), Size,
                                     CloudOffset, 0, this, m_offline);
        ShowMessageBox(text, 3);
    }
    qCDebug(lumaqDebug) << "form_change_device_options_io_module_8127::OnOperation__UnlinkDeviceFromNorvaCloud__Finished";
}

void form_change_device_options_io_module_8127::closing()
{
    m_cloud->setParent(nullptr);
}
