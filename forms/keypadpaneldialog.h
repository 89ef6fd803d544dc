#pragma once

#include "forms/outdoorpaneldialogframe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class HomeScreenKeypadEditor;
class OutdoorPanelApartmentCalls;
class QCheckBox;
class QLineEdit;
class eeprom__section_outputs_settings;
class eeprom__section_sip_settings;
class eeprom__section_wiegand_settings;
class widget_access_codes_settings;
class widget_action_settings;
class widget_advanced_camera_settings;
class widget_advanced_network_settings;
class widget_apartments_settings;
class widget_device_input_settings;
class widget_device_outputs_settings;
class widget_http_server_settings;
class widget_rfid_settings;
class widget_rtsp_server_settings;
class widget_sip_settings_base;
class widget_sip_settings_codec;
class widget_sip_settings_dtmf;
class widget_tz_cloud_settings;
class widget_users_settings;
class widget_wiegand_settings;

// What the option dialogs of the two keypad outdoor panels (8102, 8106) share: flats instead of call
// buttons, special keys and home screen on the GENERAL tab, access control with users, RFID tags and
// access codes, and the same tabs and object names. A model gives its image, its section offsets,
// its firmware gates and its door-panel common page.
class KeypadPanelDialog : public OutdoorPanelDialogFrame
{
    Q_OBJECT

public:
    KeypadPanelDialog(QWidget* parent, widget_options_base* base);
    ~KeypadPanelDialog() override;

public slots:
    void OnCheckBoxParameter_Changed(bool checked);
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void OnTextBoxParameter_TextEdited(QString text);
    void OnUpdateWidgets();
    void on_tabWidget_currentChanged(int index);
    void on_tabWidgetAccessControlSettings_currentChanged(int index);
    void OnCascadeIsEnabled_OnCurrentSelectedFlat(bool cascade);
    void CheckGeneralTabParameters();

protected:
    // Section offsets of the model's image.
    struct Offsets
    {
        uint32_t in1, in2, outputs, sip, dtmf, codec, camera, network, rtsp, http, wiegand, rfid, cloud, cloudSip;
    };
    // What the firmware allows, evaluated at each show (all true where the model has no gate).
    struct Gates
    {
        bool dns = true;          // DNS check of the validation
        bool sipTab = true;       // SIP tab; DTMF, codecs and the flats' SIP calls follow the client
        bool cascade = true;      // RTSP/HTTP tab; cascade file of the flats
        bool leadingZero = true;  // apartment numbers may start with 0
        bool inputs = true;       // INPUTS tab, enter key, Wiegand (and its lock of the RFID/CODES tabs)
        bool directIpCalls = true;
        bool sipArgs[3] = {true, true, true};
        bool outgoingCall = true; // outgoing-call action
        bool httpRequest = true;  // HTTP request action
    };
    struct Mqtt
    {
        bool enabled = false;
        QString ip;
        uint16_t port = 0;
        QString topic;
    };

    // After setupUi: looks the form's widgets up by their object names.
    void finishKeypadDialog(const Model& model, const Offsets& offsets, QWidget* commonPanel);
    bool firmwareAtLeast(unsigned char major, unsigned char minor, unsigned char patch, bool comparePatch) const;
    // The show slot of the model: a short image is refused, as the panels would read past it.
    void showWholeImage(unsigned short id, const QByteArray& ip4, const QString& ipText, const QByteArray& image);

    // Model parts.
    virtual Gates evaluateGates() const = 0;
    virtual void loadCommonPanel(bool reconnect) = 0;
    virtual unsigned char languageIdx() const = 0;
    virtual OutdoorPanelApartmentCalls* keys(bool edited) = 0;
    virtual Mqtt mqtt(bool edited) const = 0;
    virtual void writeMqtt(const Mqtt& values, bool enabled, bool ip, bool port, bool topic) = 0;
    virtual eeprom__section_sip_settings* sipSection() = 0;
    virtual eeprom__section_outputs_settings* outputsSection() = 0;
    virtual eeprom__section_wiegand_settings* wiegandSection() = 0;

    void loadModel() override;
    bool isDialogFile(const QString& fileName) const override;
    void routeFile(const QString& fileName) override;
    void reloadAfterWrite() override;
    void reloadCloudPanel() override;
    QWidget* cloudPanel() const override;
    void clearOwnHighlights() override;
    void sipClientCheck() override;
    bool dnsCheckApplies() const override { return m_gates.dns; }
    MqttBroker mqttBroker() const override;

    unsigned char* editedBytes();
    unsigned char* deviceBytes();
    uint32_t imageSize() const { return m_model.imageSize; }

    Gates m_gates;

private:
    struct Widgets
    {
        QTabWidget* tabs = nullptr;
        QTabWidget* inputTabs = nullptr;
        QTabWidget* accessTabs = nullptr;
        QWidget* dtmfPlace = nullptr;
        QWidget* codecPlace = nullptr;
        QCheckBox* mqttEnabled = nullptr;
        QLineEdit* mqttIp = nullptr;
        QLineEdit* mqttPort = nullptr;
        QLineEdit* mqttTopic = nullptr;
        QLabel* mqttIpWarning = nullptr;
        QLabel* mqttPortWarning = nullptr;
        QList<QWidget*> mqttFields; // the three line edits and their labels
    };
    QWidget* formWidget(const char* name) const;
    void loadSectionPanels(bool inputs);
    void loadActionEditors();
    void loadMqttGroup();
    void setMqttFieldsVisible(bool visible);
    void loadUsersPanel();
    void loadApartmentsPanel();
    void loadAccessCodesPanel();
    void loadRfidPanel();
    bool apartmentFilesHeld() const;
    void setAptWidth();
    void requestMissing(const QStringList& names);
    QString relayName(int relay);
    bool usersTableEmpty() const;
    void noteApartmentsStartingWithZero();
    bool actionSupported(int slot) const;

    Widgets m_ui;
    Offsets m_offsets{};
    QWidget* m_common = nullptr;
    widget_device_input_settings* m_in1 = nullptr;
    widget_device_input_settings* m_in2 = nullptr;
    widget_device_outputs_settings* m_outputs = nullptr;
    widget_sip_settings_base* m_sip = nullptr;
    widget_sip_settings_dtmf* m_dtmf = nullptr;
    widget_rfid_settings* m_rfid = nullptr;
    widget_access_codes_settings* m_accessCodes = nullptr;
    widget_apartments_settings* m_apartments = nullptr;
    widget_tz_cloud_settings* m_cloud = nullptr;
    widget_sip_settings_codec* m_codec = nullptr;
    widget_advanced_camera_settings* m_camera = nullptr;
    widget_advanced_network_settings* m_network = nullptr;
    widget_users_settings* m_users = nullptr;
    widget_rtsp_server_settings* m_rtsp = nullptr;
    widget_http_server_settings* m_http = nullptr;
    widget_wiegand_settings* m_wiegand = nullptr;
    // IN1 standby, IN1 conversation and ringing, IN2 standby, IN2 conversation and ringing, outgoing call.
    widget_action_settings* m_actions[5] = {};
    HomeScreenKeypadEditor* m_keypad = nullptr;
};
