#pragma once

#include "devicetextinput.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_sip_settings_base;
}
class FirmwareGates;
class eeprom__section_sip_settings;

// The "CLIENT SETTINGS" panel of a device's SIP client: client on or off, the account, the SIP
// server (an IPv4 address or a URL) and its port, the local SIP and RTP ports, the registration
// expiry (or registration off) and the media preview. Three capability flags from the dialog switch
// parts of the behaviour.
class widget_sip_settings_base : public QWidget
{
    Q_OBJECT

public:
    // How the server is given: not at all (or unusable), by URL, by IPv4 address.
    enum SipServerMode : unsigned char { NoServer = 1, ByUrl = 2, ByAddress = 3 };
    static constexpr int TextMaxLength = 127;

    explicit widget_sip_settings_base(QWidget* parent = nullptr);
    ~widget_sip_settings_base() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset, bool serverOptional, bool registrationSwitchable,
                             bool mediaPreviewSupported);
    SipServerMode serverMode() const { return m_serverMode; }

signals:
    void EepromSection__SipParametersChanged(bool changed, bool valid);

public slots:
    void on_chkSipClientEnabled_clicked();
    void OnTextBoxParameterEdited();
    void OnCheckBoxParameter_Changed(bool checked);

private:
    void UpdateWidgetsFromLocalImage();
    void ClearWidgets();
    void ShowSipClientSettings();
    void HideSipClientSettings();
    void CheckIfParametersChanged__AndEmitSignal();
    bool takeText(QLineEdit* edit, DeviceTextInput& input, QLabel* warning, bool mayBeEmpty,
                  void (eeprom__section_sip_settings::*set)(const QString&));

    Ui::widget_sip_settings_base* ui;
    std::unique_ptr<eeprom__section_sip_settings> m_local;
    std::unique_ptr<eeprom__section_sip_settings> m_device;
    SipServerMode m_serverMode = NoServer;
    bool m_registrationSwitchable = false;
    bool m_serverOptional = false;
    bool m_mediaPreviewSupported = false;
    FirmwareGates* m_gates = nullptr;
    DeviceTextInput m_userId;
    DeviceTextInput m_authorizationName;
    DeviceTextInput m_password;
    DeviceTextInput m_domain;
    DeviceTextInput m_serverUrl;
};
