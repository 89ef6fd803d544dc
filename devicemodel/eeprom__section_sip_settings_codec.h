#pragma once

#include "eeprom__base.h"

#include <cstdint>

// Video codecs offered in SIP calls and their parameters. H.264 exists only on some models; the
// model ID is read from the image on every call.
class eeprom__section_sip_settings_codec : public virtual eeprom__base
{
public:
    eeprom__section_sip_settings_codec(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    // Codec IDs: 1 H.263, 2 H.263+, 3 H.264, 0 unused slot.
    void Get_SipSettingsCodec__EnabledVideoCodecs(unsigned char* codecs, unsigned char* count) const;
    void Set_SipSettingsCodec__EnabledVideoCodecs(const unsigned char* codecs, unsigned char count);
    unsigned char Get_SipSettingsCodec__H263P_Payload_Type() const;
    void Set_SipSettingsCodec__H263P_Payload_Type(unsigned char payloadType);
    unsigned char Get_SipSettingsCodec__H263VideoFrameSize() const;
    void Set_SipSettingsCodec__H263VideoFrameSize(unsigned char frameSize);
    unsigned char Get_SipSettingsCodec__H264_Payload_Type() const;
    void Set_SipSettingsCodec__H264_Payload_Type(unsigned char payloadType);
    unsigned char Get_SipSettingsCodec__H264VideoFrameSize() const;
    void Set_SipSettingsCodec__H264VideoFrameSize(unsigned char frameSize);

    bool Get_SipSettingsCodec__H264Available() const;
    bool Get_SipSettingsCodec__SectionAvailable() const;

    static constexpr uint32_t EnabledVideoCodecs = 0;
    static constexpr uint32_t CodecSlots = 4;
    static constexpr uint32_t H263P_Payload_Type = 16;
    static constexpr uint32_t H263VideoFrameSize = 32;
    static constexpr uint32_t H264_Payload_Type = 48;
    static constexpr uint32_t H264VideoFrameSize = 64;

private:
    uint32_t m_offset;
};
