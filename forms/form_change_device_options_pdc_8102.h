#pragma once

#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "forms/keypadpaneldialog.h"

class widget_door_panel_8107_8102_common_settings;

namespace Ui {
class form_change_device_options_pdc_8102;
}

// Option dialog of the keypad outdoor panel 8102 (32 KB image). Most of its features came with
// firmware updates: the dialog refuses the tabs and keys the panel's firmware lacks.
class form_change_device_options_pdc_8102 : public KeypadPanelDialog
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8102(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8102() override;

public slots:
    void OnShow_Pdc_8102_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);

protected:
    eeprom__base* editedImage() override { return &m_edited; }
    eeprom__base* deviceImage() override { return &m_device; }
    Gates evaluateGates() const override;
    void loadCommonPanel(bool reconnect) override;
    unsigned char languageIdx() const override { return m_edited.Get_DeviceLanguageIdx(); }
    OutdoorPanelApartmentCalls* keys(bool edited) override { return edited ? &m_edited : &m_device; }
    Mqtt mqtt(bool edited) const override { return mqttOf(edited ? m_edited : m_device); }
    void writeMqtt(const Mqtt& values, bool enabled, bool ip, bool port, bool topic) override
    {
        writeMqttTo(m_edited, values, enabled, ip, port, topic);
    }
    eeprom__section_sip_settings* sipSection() override { return &m_edited; }
    eeprom__section_outputs_settings* outputsSection() override { return &m_edited; }
    eeprom__section_wiegand_settings* wiegandSection() override { return &m_edited; }

private:
    Ui::form_change_device_options_pdc_8102* ui;
    Eeprom_OutdoorPanel__8102 m_device;
    Eeprom_OutdoorPanel__8102 m_edited;
    widget_door_panel_8107_8102_common_settings* m_commonPanel = nullptr;
};
