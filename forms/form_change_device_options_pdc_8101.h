#pragma once

#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "forms/callbuttonpaneldialog.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class form_change_device_options_pdc_8101;
}

// Option dialog of the outdoor panel 8101 (model 28, 128 KB image): 40 external and 2 internal call
// buttons, two inputs, two relays, Wiegand, users and RFID, SIP without codecs or camera, HTTP
// server and the cloud link. The RFID sub-tab is locked while the Wiegand output is on (1.2 on).
class form_change_device_options_pdc_8101 : public CallButtonPanelDialogOf<Eeprom_OutdoorPanel__8101>
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8101(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8101() override;

public slots:
    void OnShow_Pdc_8101_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);

protected:
    Rules rules() const override { return rulesOf128kPanels(); }

private:
    Ui::form_change_device_options_pdc_8101* ui;
};
