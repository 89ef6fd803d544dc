#include "form_change_device_options_intercom_8116.h"
#include "ui_form_change_device_options_intercom_8116.h"

form_change_device_options_intercom_8116::form_change_device_options_intercom_8116(QWidget* parent,
                                                                                   widget_options_base* base)
    : VideoIntercomDialog(parent, base, {"form_change_device_options_intercom_8116", 2, {4}, false, 35}), ui(new Ui::form_change_device_options_intercom_8116)
{
    ui->setupUi(this);
    build({&m_local, &m_local, {m_local.IN1, m_local.IN2}, {m_local.OUT1, m_local.OUT2}},
          {&m_device, &m_device, {m_device.IN1, m_device.IN2}, {m_device.OUT1, m_device.OUT2}});

    // The bus address: out of range reads as 1 (the accessors' rule), written as picked.
    Eeprom_Intercom_8116* l = &m_local;
    Eeprom_Intercom_8116* d = &m_device;
    addOwnCombo(ui->cmbTZ8135_VideophoneAddress, numberTexts(1, 99), numberValues(1, 99),
                [l] { return int(l->Get_TZ8135_VideophoneAddress()); },
                [l](int v) { l->Set_TZ8135_VideophoneAddress(uint8_t(v)); },
                [l, d] { return l->Get_TZ8135_VideophoneAddress() != d->Get_TZ8135_VideophoneAddress(); });
    addOwnCombo(ui->cmbTZ8135_ExtensionNumber, numberTexts(1, 8), numberValues(1, 8),
                [l] { return int(l->Get_TZ8135_ExtensionNumber()); },
                [l](int v) { l->Set_TZ8135_ExtensionNumber(uint8_t(v)); },
                [l, d] { return l->Get_TZ8135_ExtensionNumber() != d->Get_TZ8135_ExtensionNumber(); });
}

form_change_device_options_intercom_8116::~form_change_device_options_intercom_8116()
{
    delete ui;
}

void form_change_device_options_intercom_8116::OnShow_Intercom_8116_OptionsForm(unsigned short DeviceID,
                                                                               QByteArray IpAddress,
                                                                               QString IpAddress_Str,
                                                                               QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}
