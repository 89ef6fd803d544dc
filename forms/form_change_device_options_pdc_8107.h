#pragma once

#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "forms/callbuttonpaneldialog.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class form_change_device_options_pdc_8107;
}
class widget_door_panel_8107_8102_common_settings;

// Option dialog of the outdoor panel 8107 (model 16, 32 KB image): 40 external and 2 internal call
// buttons, camera, two inputs, two relays, users and an optional RFID reader, SIP, RTSP and HTTP
// servers, the cloud link and a hidden MQTT client group. No Wiegand output. Tabs refused by
// firmware: INPUTS below 2.4.0, ACCESS CONTROL below 2.2.0, SIP below 2.1.2, RTSP/HTTP below 2.2;
// the cascade switch below 2.0.1.
class form_change_device_options_pdc_8107 : public CallButtonPanelDialogOf<Eeprom_OutdoorPanel__8107>
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8107(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8107() override;

public slots:
    void OnShow_Pdc_8107_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);

protected:
    Rules rules() const override;
    bool tabRefused(int index) const override;
    bool dnsCheckApplies() const override;
    void loadCommonPanel() override;

private:
    Ui::form_change_device_options_pdc_8107* ui;
    widget_door_panel_8107_8102_common_settings* m_common = nullptr;
};
