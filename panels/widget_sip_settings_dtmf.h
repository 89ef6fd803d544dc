#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_sip_settings_dtmf;
}
class eeprom__section_sip_settings_dtmf;

// The "DTMF" panel of a device's SIP client: the codes that open relay 1 and relay 2 and switch the
// camera during a call, and the DTMF methods (RFC 2833, SIP INFO). Nothing can be invalid: the codes
// are filtered as they are typed.
class widget_sip_settings_dtmf : public QWidget
{
    Q_OBJECT

public:
    explicit widget_sip_settings_dtmf(QWidget* parent = nullptr);
    ~widget_sip_settings_dtmf() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset);

signals:
    void EepromSection__DtmfParametersChanged(bool changed, bool valid);

public slots:
    void OnTextBoxParameter_TextEdited(QString text);
    void OnCheckBoxParameter_Changed(bool checked);

private:
    void UpdateWidgetsFromLocalImage();
    void CheckIfParametersChanged__AndEmitSignal();
    void connectSlots(bool on);

    Ui::widget_sip_settings_dtmf* ui;
    std::unique_ptr<eeprom__section_sip_settings_dtmf> m_local;
    std::unique_ptr<eeprom__section_sip_settings_dtmf> m_device;
};
