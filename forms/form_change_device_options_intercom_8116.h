#pragma once

#include "devicemodel/eeprom_intercom_8116.h"
#include "forms/videointercomdialog.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class form_change_device_options_intercom_8116;
}

// Option dialog of the video intercom 8116: the shared video-intercom pages plus its TZ8135 bus
// address; the INTERCOMS book is kept and written but not shown; thermostat books from 1.2.
class form_change_device_options_intercom_8116 : public VideoIntercomDialog
{
    Q_OBJECT

public:
    form_change_device_options_intercom_8116(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_intercom_8116() override;

public slots:
    void OnShow_Intercom_8116_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                          QByteArray Eeprom);

private:
    Ui::form_change_device_options_intercom_8116* ui;
    Eeprom_Intercom_8116 m_device;
    Eeprom_Intercom_8116 m_local;
};
