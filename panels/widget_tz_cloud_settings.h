#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_tz_cloud_settings;
}
class eeprom__base;
class eeprom__section_norva_cloud_settings;
class eeprom__section_norva_cloud_sip_settings;
class form_login;

// The cloud page of the option dialogs: whether the device is linked to the cloud service, the two
// service endpoints the link wrote (cloud SIP server over UDP, MQTT broker over TCP), the device's
// three local SIP/RTP ports (the only editable fields), the unlink button and, for a linked I/O
// module, its binding code as a QR code.
class widget_tz_cloud_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr int HeightStatusOnly = 45;
    static constexpr int HeightWithUnlink = 79;
    static constexpr int HeightFull = 185;

    explicit widget_tz_cloud_settings(QWidget* parent = nullptr);
    ~widget_tz_cloud_settings() override;

    void SetWidgetParameters(unsigned char* dialogImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t cloudSectionOffset, uint32_t cloudSipSectionOffset, QWidget* ownerDialog,
                             bool offline);
    void ShowBindingCodeQrCode();

signals:
    void EepromSection__VeVododParametersChanged(bool changed, bool valid);
    void StartUnlinkDeviceFromNorvaCloud(unsigned short deviceId);
    void NorvaCloud_LoginEsit(bool ok);

public slots:
    void OnTextBoxParameter_TextEdited(QString text);
    void on_btnDisconnectFromNorvaCloud_clicked();
    void on_btnCreateQrCodePdf_clicked();

private:
    void CheckParametersChanged(bool report);
    void setPortsShown(const QString& sip, const QString& audio, const QString& video, bool enabled);

    Ui::widget_tz_cloud_settings* ui;
    std::unique_ptr<eeprom__section_norva_cloud_settings> m_dialogCloud;
    std::unique_ptr<eeprom__section_norva_cloud_settings> m_deviceCloud;
    std::unique_ptr<eeprom__section_norva_cloud_sip_settings> m_dialogCloudSip;
    std::unique_ptr<eeprom__section_norva_cloud_sip_settings> m_deviceCloudSip;
    std::unique_ptr<eeprom__base> m_dialogBase;
    std::unique_ptr<eeprom__base> m_deviceBase;
    form_login* m_login = nullptr; // child
    QWidget* m_ownerDialog = nullptr;
    bool m_offline = false;
};
