#pragma once

#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "forms/keypaddialogof.h"

class widget_door_panel_8107_8102_common_settings;

namespace Ui {
class form_change_device_options_pdc_8102;
}

// Option dialog of the keypad outdoor panel 8102 (32 KB image). Most of its features came with
// firmware updates: the dialog refuses the tabs and keys the panel's firmware lacks.
class form_change_device_options_pdc_8102 : public KeypadDialogOf<Eeprom_OutdoorPanel__8102>
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8102(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8102() override;

public slots:
    void OnShow_Pdc_8102_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);

protected:
    Gates evaluateGates() const override;
    void loadCommonPanel(bool reconnect) override;
    unsigned char languageIdx() const override;

private:
    Ui::form_change_device_options_pdc_8102* ui;
    widget_door_panel_8107_8102_common_settings* m_commonPanel = nullptr;
};
