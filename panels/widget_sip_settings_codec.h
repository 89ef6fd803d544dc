#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_sip_settings_codec;
}
class ComboField;
class eeprom__section_sip_settings_codec;

// The codec panel of a device's SIP client: the ordered list of video codecs offered in calls, the
// H263 frame size and H263+ payload type and, on the models with H264, its frame size and payload
// type. The audio group only shows PCMU and PCMA. Every choice it offers is valid.
class widget_sip_settings_codec : public QWidget
{
    Q_OBJECT

public:
    explicit widget_sip_settings_codec(QWidget* parent = nullptr);
    ~widget_sip_settings_codec() override;

    // Both images null: the device has no codec section (8101, 8118).
    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset);

signals:
    void EepromSection__SipCodecParametersChanged(bool changed, bool valid);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void on_btnAddVideoCodec_clicked();
    void on_btnRemoveVideoCodec_clicked();
    void OnlistAvailableVideoCodecs_itemSelectionChanged();
    void OnlistSelectedVideoCodecs_itemSelectionChanged();

private:
    bool hasH264() const;
    void storeSelectedCodecs(bool log);
    void CheckIfParametersChanged__AndEmitSignal();

    Ui::widget_sip_settings_codec* ui;
    std::unique_ptr<eeprom__section_sip_settings_codec> m_local;
    std::unique_ptr<eeprom__section_sip_settings_codec> m_device;
    ComboField* m_h263FrameSize = nullptr;
    ComboField* m_h263pPayload = nullptr;
    ComboField* m_h264FrameSize = nullptr;
    ComboField* m_h264Payload = nullptr;
};
