#pragma once

#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "forms/keypadpaneldialog.h"

class widget_door_panel_common_settings;

namespace Ui {
class form_change_device_options_pdc_8106;
}

// Option dialog of the keypad outdoor panel 8106 (128 KB image). Every tab and key is open on
// every firmware; only the SIP client and the HTTP-request action depend on it.
class form_change_device_options_pdc_8106 : public KeypadPanelDialog
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8106(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8106() override;

public slots:
    void OnShow_Pdc_8106_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);

protected:
    eeprom__base* editedImage() override { return &m_edited; }
    eeprom__base* deviceImage() override { return &m_device; }
    Gates evaluateGates() const override;
    void loadCommonPanel(bool reconnect) override;
    unsigned char languageIdx() const override;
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
    Ui::form_change_device_options_pdc_8106* ui;
    Eeprom_OutdoorPanel__8106 m_device;
    Eeprom_OutdoorPanel__8106 m_edited;
    widget_door_panel_common_settings* m_commonPanel = nullptr;
};
