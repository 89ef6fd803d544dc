#pragma once

#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "forms/keypaddialogof.h"

class widget_door_panel_common_settings;

namespace Ui {
class form_change_device_options_pdc_8106;
}

// Option dialog of the keypad outdoor panel 8106 (128 KB image). Every tab and key is open on
// every firmware; only the SIP client and the HTTP-request action depend on it.
class form_change_device_options_pdc_8106 : public KeypadDialogOf<Eeprom_OutdoorPanel__8106>
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8106(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8106() override;

public slots:
    void OnShow_Pdc_8106_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);

protected:
    Gates evaluateGates() const override;
    void loadCommonPanel(bool reconnect) override;
    unsigned char languageIdx() const override;

private:
    Ui::form_change_device_options_pdc_8106* ui;
    widget_door_panel_common_settings* m_commonPanel = nullptr;
};
