#pragma once

#include "devicemodel/eeprom_intercom_8117.h"
#include "forms/videointercomdialog.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class form_change_device_options_intercom_8117;
}

// Option dialog of the video intercom 8117: the shared video-intercom pages without bus settings
// (image bytes 0x10000 and 0x10001 go back as the device sent them); the INTERCOMS book is shown,
// the cameras book also offers door panels; thermostat books from 1.4.
class form_change_device_options_intercom_8117 : public VideoIntercomDialog
{
    Q_OBJECT

public:
    form_change_device_options_intercom_8117(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_intercom_8117() override;

public slots:
    void OnShow_Intercom_8117_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                          QByteArray Eeprom);

private:
    Ui::form_change_device_options_intercom_8117* ui;
    Eeprom_Intercom_8117 m_device;
    Eeprom_Intercom_8117 m_local;
};
