#pragma once

#include "devicemodel/eeprom_ip_interface_8128.h"
#include "forms/optiondialogframe.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class form_change_device_options_ip_interface_8128;
}
class widget_8128_calibration;
class widget_8128_video_quality;
class widget_concierge_server_settings;
class widget_ip_interface_8128_advanced_settings;
class widget_tz8130_settings;

// Option dialog of the IP interface 8128: the base panel on top and five pages (concierge server,
// two-wire settings, protocol port, video quality, and the calibration page that stays hidden until
// the installer unlocks it on the two-wire page). The device has no setting files.
class form_change_device_options_ip_interface_8128 : public OptionDialogFrame
{
    Q_OBJECT

public:
    form_change_device_options_ip_interface_8128(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_ip_interface_8128() override;

    // For tests and the screenshot tool.
    widget_8128_calibration* calibrationPage() const { return m_calibration; }

public slots:
    // The device's ID, IPv4 bytes and IP text, the PC's own IPv4 text (for calibration calls) and
    // the device's settings image (its first 1024 bytes are the 8128's).
    void OnShow_Ip_Interface_8128_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                              QString PcIpAddress, QByteArray Eeprom);
    void OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void ValidateAllDeviceParameters__AndEnableApplyChangesButton() override;
    void OnEepromDevice__ConciergeServerChanged();
    void OnTextBoxParameter_TextChanged(QString text);

private:
    void LoadDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText,
                              const QByteArray& image);
    void connectPages();

    Ui::form_change_device_options_ip_interface_8128* ui;
    Eeprom_Ip_Interface_8128 m_local;
    Eeprom_Ip_Interface_8128 m_device;
    widget_concierge_server_settings* m_concierge = nullptr;
    widget_tz8130_settings* m_tz8130 = nullptr;
    widget_ip_interface_8128_advanced_settings* m_advanced = nullptr;
    widget_8128_calibration* m_calibration = nullptr;
    widget_8128_video_quality* m_videoQuality = nullptr;
};
