#pragma once

#include "forms/outdoorpaneldialogframe.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class CallButtonEditor;
class OutdoorPanelCallButtons;
class QCheckBox;
class QLabel;
class QLineEdit;
class widget_action_settings;
class widget_advanced_camera_settings;
class widget_advanced_network_settings;
class widget_device_input_settings;
class widget_device_outputs_settings;
class widget_door_panel_common_settings;
class widget_http_server_settings;
class widget_rfid_settings;
class widget_rtsp_server_settings;
class widget_sip_settings_base;
class widget_sip_settings_codec;
class widget_sip_settings_dtmf;
class widget_tz_cloud_settings;
class widget_users_settings;
class widget_wiegand_settings;

// What the dialogs of the call-button panels 8101, 8107 and 8109 share beyond the outdoor-panel
// frame: their panels and where each sits in the image, the BUTTONS tab, the hidden MQTT client
// group and the own-fields check, the action slots and their files, the access-control tab.
// A model gives its form (with the shared object names), its images, its section offsets and
// what its firmware allows.
class CallButtonPanelDialog : public OutdoorPanelDialogFrame
{
    Q_OBJECT

public:
    CallButtonPanelDialog(QWidget* parent, widget_options_base* base);
    ~CallButtonPanelDialog() override;

public slots:
    void OnCheckBoxParameter_Changed(bool);
    void OnComboBoxParameter_CurrentIndexChanged(int);
    void OnTextBoxParameter_TextEdited(QString);
    void OnUpdateWidgets();
    void on_tabWidget_currentChanged(int index);
    void on_tabWidgetAccessControlSettings_currentChanged(int index);
    void OnOutdoorPanelButtonPressed(unsigned short DeviceID, unsigned short button);
    void OnEepromSection__IN1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN2_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__RfidReaderParametersChanged(bool changed, bool valid);
    void CompareOwnParameters__AndValidateAll();

protected:
    // Section offsets of a model (0: the model has no such section).
    struct Layout
    {
        uint32_t imageSize = 0;
        uint32_t in1 = 0x4100;
        uint32_t in2 = 0x4180;
        uint32_t outputs = 0;
        uint32_t sip = 0x3700;
        uint32_t dtmf = 0x2650;
        uint32_t cloud = 0x2700;
        uint32_t cloudSip = 0x17B0;
        uint32_t codec = 0;  // 0: the codec area is shown empty
        uint32_t camera = 0;
        uint32_t network = 0x2900;
        uint32_t rtsp = 0;
        uint32_t rfid = 0x3E00;
        uint32_t http = 0x3E80;
        uint32_t wiegand = 0;
        uint32_t common = 0x4900; // the door-panel common page made by the dialog (8101, 8109)
        bool rtspPreviewCheck = false;
        QString rtspHttpTitle;
    };
    // What the device's firmware allows, computed at each show.
    struct Rules
    {
        bool inputs = true;
        bool accessControl = true;
        bool outgoingCall = false;
        bool directIpCall = false;
        bool sipFlags[3] = {false, false, false};
        bool httpRequest = false;
        bool wiegand = false;     // the Wiegand panel's flag
        bool wiegandLock = false; // the RFID sub-tab is locked while the Wiegand output is on
        bool cascadeSupported = true;
        bool advancedCascade = true;
        bool cascadeSwitchUsable = true;
    };
    enum class MqttField { Enabled, BrokerIp, BrokerPort, Topic };

    // After setupUi in the model's constructor: finds the shared widgets and builds the panels.
    // Without a common panel of the model's own, the door-panel common page at layout.common.
    void buildDialog(const Layout& layout, QWidget* commonPanel = nullptr);

    virtual OutdoorPanelCallButtons* editedButtons() = 0;
    virtual OutdoorPanelCallButtons* deviceButtons() = 0;
    virtual Rules rules() const = 0;
    // The firmware refuses this main tab (8107 only).
    virtual bool tabRefused(int) const { return false; }
    virtual void loadCommonPanel();
    // The firmware rules of the 8101 and 8109 (versions 1.x).
    Rules rulesOf128kPanels() const;
    // MQTT client fields of an image (same place on the three models, different classes).
    virtual QString mqttField(bool edited, MqttField field) const = 0;
    virtual void setMqttField(MqttField field, const QString& value) = 0;
    // The two above for a model class with the MQTT client accessors ("1"/"0" for Enabled).
    template <class Image>
    static QString readMqtt(const Image& image, MqttField field);
    template <class Image>
    static void writeMqtt(Image& image, MqttField field, const QString& value);

    bool atLeast(unsigned char major, unsigned char minor, unsigned char patch, bool comparePatch = true) const;
    const Rules& currentRules() const { return m_rules; }

    // Frame parts.
    void loadModel() override;
    void routeFile(const QString& fileName) override;
    void reloadAfterWrite() override;
    void reloadCloudPanel() override;
    QWidget* cloudPanel() const override;
    void clearOwnHighlights() override;
    void sipClientCheck() override;
    MqttBroker mqttBroker() const override;

private:
    enum Slot { In1Standby, In1Conversation, In2Standby, In2Conversation, OutgoingCall, SlotCount };

    template <class T>
    T* widget(const char* name) const;
    QWidget* area(const char* name) const { return widget<QWidget>(name); }
    bool slotAllowed(int slot) const;
    bool sipClientEnabled();
    bool wiegandOutputEnabled();
    void connectPanels();
    void loadSections();
    void loadActionSlot(int slot);
    void loadRfidPanel();
    void loadUsersPanel();
    void loadMqttFields();
    bool mqttFieldsValid() const;
    void setSipPanelsShown(bool shown);

    Layout m_layout;
    Rules m_rules;
    bool m_sipClientNow = false;
    bool m_sipClientBefore = false;
    int m_rfidSubTab = 1;
    int m_usersSubTab = 0;

    QTabWidget* m_tabs = nullptr;
    QTabWidget* m_accessTabs = nullptr;
    QCheckBox* m_mqttEnabled = nullptr;
    QLineEdit* m_mqttIp = nullptr;
    QLineEdit* m_mqttPort = nullptr;
    QLineEdit* m_mqttTopic = nullptr;
    QLabel* m_mqttIpWarning = nullptr;
    QLabel* m_mqttPortWarning = nullptr;

    QWidget* m_common = nullptr;
    widget_door_panel_common_settings* m_ownCommon = nullptr;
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
    widget_wiegand_settings* m_wiegand = nullptr;
    widget_action_settings* m_actions[SlotCount] = {};
    CallButtonEditor* m_buttons = nullptr;
};

template <class Image>
QString CallButtonPanelDialog::readMqtt(const Image& image, MqttField field)
{
    switch (field) {
    case MqttField::Enabled:
        return image.Get_MqttSettings__ClientIsEnabled() ? QStringLiteral("1") : QStringLiteral("0");
    case MqttField::BrokerIp:
        return image.Get_MqttSettings__BrokerIp();
    case MqttField::BrokerPort:
        return QString::number(image.Get_MqttSettings__BrokerListenPort());
    case MqttField::Topic:
        return image.Get_MqttSettings__Topic();
    }
    return QString();
}

template <class Image>
void CallButtonPanelDialog::writeMqtt(Image& image, MqttField field, const QString& value)
{
    // The client switch is never written from the dialog.
    if (field == MqttField::BrokerIp)
        image.Set_MqttSettings__BrokerIp(value);
    else if (field == MqttField::BrokerPort)
        image.Set_MqttSettings__BrokerListenPort(value);
    else if (field == MqttField::Topic)
        image.Set_MqttSettings__Topic(value);
}

// The images of a model and the parts that only name its class; the model's dialog derives from it.
template <class Image>
class CallButtonPanelDialogOf : public CallButtonPanelDialog
{
protected:
    using CallButtonPanelDialog::CallButtonPanelDialog;

    eeprom__base* editedImage() override { return &m_edited; }
    eeprom__base* deviceImage() override { return &m_device; }
    OutdoorPanelCallButtons* editedButtons() override { return &m_edited; }
    OutdoorPanelCallButtons* deviceButtons() override { return &m_device; }
    QString mqttField(bool edited, MqttField field) const override
    {
        return readMqtt(edited ? m_edited : m_device, field);
    }
    void setMqttField(MqttField field, const QString& value) override { writeMqtt(m_edited, field, value); }

    Image m_device;
    Image m_edited;
};
