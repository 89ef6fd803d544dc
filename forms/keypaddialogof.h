#pragma once

#include "forms/keypadpaneldialog.h"

// A keypad panel's dialog on its model class: the two images and what the shared class reads of
// them. Both model classes carry the same accessor names and offset constants.
template <class Image>
class KeypadDialogOf : public KeypadPanelDialog
{
public:
    using KeypadPanelDialog::KeypadPanelDialog;

protected:
    eeprom__base* editedImage() override { return &m_edited; }
    eeprom__base* deviceImage() override { return &m_device; }
    // Each image is converted to the virtual base on its own: GCC's UBSan checks the conversion of a
    // conditional's result as if it could be null.
    OutdoorPanelApartmentCalls* keys(bool edited) override
    {
        return edited ? static_cast<OutdoorPanelApartmentCalls*>(&m_edited)
                      : static_cast<OutdoorPanelApartmentCalls*>(&m_device);
    }
    eeprom__section_sip_settings* sipSection() override { return &m_edited; }
    eeprom__section_outputs_settings* outputsSection() override { return &m_edited; }
    eeprom__section_wiegand_settings* wiegandSection() override { return &m_edited; }
    Mqtt mqtt(bool edited) const override
    {
        const Image& image = edited ? m_edited : m_device;
        return {image.Get_MqttSettings__ClientIsEnabled(), image.Get_MqttSettings__BrokerIp(),
                image.Get_MqttSettings__BrokerListenPort(), image.Get_MqttSettings__Topic()};
    }
    void writeMqtt(const Mqtt& values, bool enabled, bool ip, bool port, bool topic) override
    {
        if (enabled)
            m_edited.Set_MqttSettings__ClientIsEnabled(values.enabled);
        if (ip)
            m_edited.Set_MqttSettings__BrokerIp(values.ip);
        if (port)
            m_edited.Set_MqttSettings__BrokerListenPort(QString::number(values.port));
        if (topic)
            m_edited.Set_MqttSettings__Topic(values.topic);
    }

    // After setupUi: the model's facts from its class, then the shared set-up.
    void finishModel(bool rtspPreviewCheck, QWidget* commonPanel)
    {
        Model model;
        model.imageSize = Image::ImageSize;
        model.sipOffset = Image::SipSettingsOffset;
        model.outputsOffset = Image::OutputsSettingsOffset;
        model.rtspOffset = Image::RtspServerSettingsOffset;
        model.rtspPreviewCheck = rtspPreviewCheck;
        model.emptyFilesAfterUnlink = true;
        const Offsets offsets{Image::Input1Offset,
                              Image::Input2Offset,
                              Image::OutputsSettingsOffset,
                              Image::SipSettingsOffset,
                              Image::SipSettingsDtmfOffset,
                              Image::SipSettingsCodecOffset,
                              Image::CameraAdvancedSettingsOffset,
                              Image::NetworkAdvancedSettingsOffset,
                              Image::RtspServerSettingsOffset,
                              Image::HttpServerSettingsOffset,
                              Image::WiegandSettingsOffset,
                              Image::RfidReaderSettingsOffset,
                              Image::NorvaCloudSettingsOffset,
                              Image::NorvaCloudSipSettingsOffset};
        finishKeypadDialog(model, offsets, commonPanel);
    }

    Image m_device;
    Image m_edited;
};
