#include "form_change_device_options_ip_interface_8128.h"
#include "ui_form_change_device_options_ip_interface_8128.h"

#include "forms/widget_8128_calibration.h"
#include "forms/widget_8128_video_quality.h"
#include "panels/widget_concierge_server_settings.h"
#include "panels/widget_ip_interface_8128_advanced_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_tz8130_settings.h"
#include "platform/lumaqlog.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QLayout>
#include <QLineEdit>

namespace {

const QString TabRules = QStringLiteral(
    "\nQTabWidget { font: bold 11px \"MS Shell Dlg 2\"; }"
    "\nQTabBar { height: 35px; width: 85px; font: 9px; }"
    "\nQTabBar::tab { height: 35px; width: 90px; }");

void place(QWidget* container, QWidget* page)
{
    container->layout()->addWidget(page);
}

} // namespace

form_change_device_options_ip_interface_8128::form_change_device_options_ip_interface_8128(
    QWidget* parent, widget_options_base* base)
    : OptionDialogFrame(parent, base), ui(new Ui::form_change_device_options_ip_interface_8128)
{
    ui->setupUi(this);
    m_concierge = new widget_concierge_server_settings(nullptr);
    m_tz8130 = new widget_tz8130_settings(nullptr);
    m_advanced = new widget_ip_interface_8128_advanced_settings(nullptr);
    m_calibration = new widget_8128_calibration(nullptr);
    m_videoQuality = new widget_8128_video_quality(nullptr);
    connect(m_tz8130, &widget_tz8130_settings::set_hidden_calibration, m_calibration, &QWidget::setHidden);
    // The pages store only valid text and report nothing else: a field turned invalid must still
    // take Apply away at once, or Apply would write the last valid value behind the installer's back.
    for (QWidget* page : {static_cast<QWidget*>(m_concierge), static_cast<QWidget*>(m_advanced)})
        for (QLineEdit* field : page->findChildren<QLineEdit*>())
            connect(field, &QLineEdit::textChanged, this,
                    &form_change_device_options_ip_interface_8128::OnTextBoxParameter_TextChanged);
    setWindowModality(Qt::WindowModal);
    setStyleSheet(styleSheet() + TabRules);
    m_closeQuestion = CloseQuestion::SaveDiscard;
}

form_change_device_options_ip_interface_8128::~form_change_device_options_ip_interface_8128()
{
    disconnect(m_tz8130, &widget_tz8130_settings::set_hidden_calibration, m_calibration, &QWidget::setHidden);
    delete m_concierge;
    delete m_tz8130;
    delete m_calibration;
    delete m_advanced;
    delete m_videoQuality;
    delete ui;
}

void form_change_device_options_ip_interface_8128::OnShow_Ip_Interface_8128_OptionsForm(
    unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str, QString PcIpAddress, QByteArray Eeprom)
{
    if (Eeprom.size() < int(Eeprom_Ip_Interface_8128::ImageSize)) {
        qCDebug(lumaqDebug) << "ERROR IN form_change_device_options_ip_interface_8128: short image" << Eeprom.size();
        return;
    }
    LoadDeviceParameters(DeviceID, IpAddress, IpAddress_Str, Eeprom);
    m_calibration->SetLocalIpAddress(PcIpAddress);
    m_calibration->SetDeviceIpAddress(m_devices ? m_devices->GetDeviceConfigurationIpAddress_String(DeviceID)
                                                : IpAddress_Str);
    m_calibration->SetSDK8129ProtocolPort(m_advanced->GetSDK8129ProtocolPort());
    show();
}

void form_change_device_options_ip_interface_8128::LoadDeviceParameters(unsigned short id, const QByteArray& ip4,
                                                                       const QString& ipText,
                                                                       const QByteArray& image)
{
    loadIdentity(id, ip4, ipText);
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.constData());
    m_local.Set_EepromMapData(bytes);
    m_device.Set_EepromMapData(bytes);

    unsigned char* local = m_local.Get_EepromMapPointer();
    m_concierge->SetWidgetParameters(local + Eeprom_Ip_Interface_8128::IpInterfaceSettingsOffset);
    m_tz8130->SetWidgetParameters(local + Eeprom_Ip_Interface_8128::Tz8130SettingsOffset);
    m_advanced->SetWidgetParameters(local + Eeprom_Ip_Interface_8128::IpInterfaceSettingsOffset);
    m_videoQuality->SetWidgetParameters(local + Eeprom_Ip_Interface_8128::VideoQualityOffset);

    unsigned char version[3];
    m_local.Get_BaseSettings__FirmwareVersion(version); // patch, minor, major
    m_firmware[0] = version[2];
    m_firmware[1] = version[1];
    m_firmware[2] = version[0];

    chooseFileTable();
    attachBasePanel(ui->widgetOptionBase, local, m_device.Get_EepromMapPointer(), Eeprom_Ip_Interface_8128::ImageSize);
    connectPages();

    place(ui->widgetServer, m_concierge);
    place(ui->widgetTZ8130, m_tz8130);
    place(ui->widgetAdvanced, m_advanced);
    place(ui->widgetCalibration, m_calibration);
    place(ui->widgetVideoQuality, m_videoQuality);
}

void form_change_device_options_ip_interface_8128::connectPages()
{
    const auto slot = &form_change_device_options_ip_interface_8128::OnEepromDevice__ConciergeServerChanged;
    disconnect(m_concierge, &widget_concierge_server_settings::value_changed, this, slot);
    disconnect(m_tz8130, &widget_tz8130_settings::value_changed, this, slot);
    disconnect(m_advanced, &widget_ip_interface_8128_advanced_settings::value_changed, this, slot);
    disconnect(m_videoQuality, &widget_8128_video_quality::value_changed, this, slot);
    connect(m_concierge, &widget_concierge_server_settings::value_changed, this, slot);
    connect(m_tz8130, &widget_tz8130_settings::value_changed, this, slot);
    connect(m_advanced, &widget_ip_interface_8128_advanced_settings::value_changed, this, slot);
    connect(m_videoQuality, &widget_8128_video_quality::value_changed, this, slot);
}

void form_change_device_options_ip_interface_8128::ValidateAllDeviceParameters__AndEnableApplyChangesButton()
{
    const bool valid = m_baseValid && m_concierge->AreParametersValid() && m_advanced->AreParametersValid();
    const bool changed = m_baseChanged || m_concierge->IsContentChanged() || m_tz8130->IsContentChanged() ||
                         m_advanced->IsContentChanged() || m_videoQuality->IsContentChanged();
    const bool apply = valid && changed;
    m_base->EnableApplyChangesButton(apply, apply);
}

void form_change_device_options_ip_interface_8128::OnEepromDevice__ConciergeServerChanged()
{
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void form_change_device_options_ip_interface_8128::OnTextBoxParameter_TextChanged(QString)
{
    qCDebug(lumaqDebug) << "form_change_device_options_ip_interface_8128::OnTextBoxParameter_TextChanged";
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void form_change_device_options_ip_interface_8128::OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok)
{
    if (DeviceID != m_deviceId)
        return;
    m_base->OnWrite_EepromAndFiles_Esit(DeviceID, ok);
    if (!ok)
        return;
    // Everything now matches the device: no page may claim a change that is already written.
    m_concierge->ResetContentChanged();
    m_tz8130->ResetContentChanged();
    m_advanced->ResetContentChanged();
    m_videoQuality->ResetContentChanged();
    m_baseChanged = false;
    m_baseValid = true;
}
