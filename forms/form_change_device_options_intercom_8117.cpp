#include "form_change_device_options_intercom_8117.h"
#include "ui_form_change_device_options_intercom_8117.h"

form_change_device_options_intercom_8117::form_change_device_options_intercom_8117(QWidget* parent,
                                                                                   widget_options_base* base)
    : VideoIntercomDialog(parent, base, {"form_change_device_options_intercom_8117", 4, {1, 4}, true, 38}),
      ui(new Ui::form_change_device_options_intercom_8117)
{
    ui->setupUi(this);
    build({&m_local, &m_local, {m_local.IN1, m_local.IN2}, {m_local.OUT1, m_local.OUT2}},
          {&m_device, &m_device, {m_device.IN1, m_device.IN2}, {m_device.OUT1, m_device.OUT2}});
    // Level with "Ringtone Local:", the only box left in its column.
    ui->chkStartCameraRecallMute->move(ui->chkStartCameraRecallMute->x(), 65);
}

form_change_device_options_intercom_8117::~form_change_device_options_intercom_8117()
{
    delete ui;
}

void form_change_device_options_intercom_8117::OnShow_Intercom_8117_OptionsForm(unsigned short DeviceID,
                                                                               QByteArray IpAddress,
                                                                               QString IpAddress_Str,
                                                                               QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}
