#pragma once

#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "forms/callbuttonpaneldialog.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class form_change_device_options_pdc_8109;
}

// Option dialog of the outdoor panel 8109 (model 25, 128 KB image): the 8101 with a camera, its
// codecs and an RTSP server. No firmware refusals of tabs; the RFID sub-tab is locked while the
// Wiegand output is on (firmware 1.2 and later).
class form_change_device_options_pdc_8109 : public CallButtonPanelDialogOf<Eeprom_OutdoorPanel__8109>
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8109(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8109() override;

public slots:
    void OnShow_Pdc_8109_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);

protected:
    Rules rules() const override { return rulesOf128kPanels(); }

private:
    Ui::form_change_device_options_pdc_8109* ui;
};
