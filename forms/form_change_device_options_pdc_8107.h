#pragma once

#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "forms/outdoorpaneldialogframe.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Ui {
class form_change_device_options_pdc_8107;
}
class CallButtonEditor;
class widget_action_settings;
class widget_advanced_camera_settings;
class widget_advanced_network_settings;
class widget_device_input_settings;
class widget_device_outputs_settings;
class widget_door_panel_8107_8102_common_settings;
class widget_http_server_settings;
class widget_rfid_settings;
class widget_rtsp_server_settings;
class widget_sip_settings_base;
class widget_sip_settings_codec;
class widget_sip_settings_dtmf;
class widget_tz_cloud_settings;
class widget_users_settings;

// Option dialog of the outdoor panel 8107 (model 16, 32 KB image): 40 external and 2 internal call
// buttons, camera, two inputs, two relays, users and an optional RFID reader, SIP, RTSP and HTTP
// servers, the cloud link and a hidden MQTT client group. No Wiegand output. Tabs refused by
// firmware: INPUTS below 2.4.0, ACCESS CONTROL below 2.2.0, SIP below 2.1.2, RTSP/HTTP below 2.2.
class form_change_device_options_pdc_8107 : public OutdoorPanelDialogFrame
{
    Q_OBJECT

public:
    form_change_device_options_pdc_8107(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_pdc_8107() override;

public slots:
    void OnCheckBoxParameter_Changed(bool);
    void OnComboBoxParameter_CurrentIndexChanged(int);
    void OnTextBoxParameter_TextEdited(QString);
    void OnShow_Pdc_8107_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                     QByteArray Eeprom);
    void OnUpdateWidgets();
    void on_tabWidget_currentChanged(int index);
    void on_tabWidgetAccessControlSettings_currentChanged(int index);
    void OnOutdoorPanelButtonPressed(unsigned short DeviceID, unsigned short button);
    void OnEepromSection__IN1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN2_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__RfidReaderParametersChanged(bool changed, bool valid);
    void CompareOwnParameters__AndValidateAll();

protected:
    eeprom__base* editedImage() override { return &m_edited; }
    eeprom__base* deviceImage() override { return &m_device; }
    void loadModel() override;
    void routeFile(const QString& fileName) override;
    void reloadAfterWrite() override;
    void reloadCloudPanel() override;
    QWidget* cloudPanel() const override;
    void clearOwnHighlights() override;
    void sipClientCheck() override;
    bool dnsCheckApplies() const override;
    MqttBroker mqttBroker() const override;

private:
    enum Gate { G1, G2, G3, G4, G5, G6, G7, G8, GateCount };
    enum Slot { In1Standby, In1Conversation, In2Standby, In2Conversation, OutgoingCall, SlotCount };

    bool atLeast(unsigned char major, unsigned char minor, unsigned char patch, bool comparePatch = true) const;
    bool slotAllowed(int slot) const;
    void loadSections();
    void loadActionSlot(int slot);
    void loadRfidPanel();
    void loadUsersPanel();
    void loadMqttFields();
    bool mqttFieldsValid();
    void setSipPanelsShown(bool shown);

    Ui::form_change_device_options_pdc_8107* ui;
    bool m_gates[GateCount] = {};
    bool m_sipClientNow = false;
    bool m_sipClientBefore = false;
    Eeprom_OutdoorPanel__8107 m_device;
    Eeprom_OutdoorPanel__8107 m_edited;

    widget_door_panel_8107_8102_common_settings* m_common = nullptr;
    widget_device_input_settings* m_in1 = nullptr;
    widget_device_input_settings* m_in2 = nullptr;
    widget_device_outputs_settings* m_outputs = nullptr;
    widget_sip_settings_base* m_sip = nullptr;
    widget_sip_settings_dtmf* m_dtmf = nullptr;
    widget_tz_cloud_settings* m_cloud = nullptr;
    widget_sip_settings_codec* m_codec = nullptr;
    widget_advanced_camera_settings* m_camera = nullptr;
    widget_advanced_network_settings* m_network = nullptr;
    widget_rtsp_server_settings* m_rtsp = nullptr;
    widget_rfid_settings* m_rfid = nullptr;
    widget_users_settings* m_users = nullptr;
    widget_http_server_settings* m_http = nullptr;
    widget_action_settings* m_actions[SlotCount] = {};
    CallButtonEditor* m_buttons = nullptr;
};
