#include "eeprom__section_sip_settings_codec.h"

#include "common/genlib.h"
#include "platform/lumaqlog.h"

#include <QDebug>

eeprom__section_sip_settings_codec::eeprom__section_sip_settings_codec(unsigned char* image,
                                                                       uint32_t imageSize,
                                                                       uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset)
{
}

void eeprom__section_sip_settings_codec::Get_SipSettingsCodec__EnabledVideoCodecs(unsigned char* codecs,
                                                                                  unsigned char* count) const
{
    unsigned char found = 0;
    for (uint32_t i = 0; i < CodecSlots; ++i) {
        const unsigned char codec = Get_ByteFromEEPROM(m_offset + EnabledVideoCodecs + i);
        const bool known = codec >= 1 && codec <= 3;
        if (codecs != nullptr)
            codecs[i] = known ? codec : 0; // slots keep their place: no compaction
        if (known)
            ++found;
    }
    if (count != nullptr)
        *count = found;
}

void eeprom__section_sip_settings_codec::Set_SipSettingsCodec__EnabledVideoCodecs(const unsigned char* codecs,
                                                                                  unsigned char count)
{
    for (uint32_t i = 0; i < CodecSlots; ++i) {
        const unsigned char codec = (codecs != nullptr && i < count) ? codecs[i] : 0;
        Set_ByteOnEEPROM(m_offset + EnabledVideoCodecs + i, codec);
    }
}

unsigned char eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H263P_Payload_Type() const
{
    return Get_ByteFromEEPROM(m_offset + H263P_Payload_Type);
}

void eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H263P_Payload_Type(unsigned char payloadType)
{
    Set_ByteOnEEPROM(m_offset + H263P_Payload_Type, payloadType);
}

unsigned char eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H263VideoFrameSize() const
{
    return Get_ByteFromEEPROM(m_offset + H263VideoFrameSize);
}

void eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H263VideoFrameSize(unsigned char frameSize)
{
    Set_ByteOnEEPROM(m_offset + H263VideoFrameSize, frameSize);
}

unsigned char eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H264_Payload_Type() const
{
    if (!Get_SipSettingsCodec__H264Available()) {
        qCDebug(lumaqDebug) << "ERROR eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H264_Payload_Type";
        return 0;
    }
    return Get_ByteFromEEPROM(m_offset + H264_Payload_Type);
}

void eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H264_Payload_Type(unsigned char payloadType)
{
    if (!Get_SipSettingsCodec__H264Available()) {
        qCDebug(lumaqDebug) << "ERROR eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H264_Payload_Type";
        return;
    }
    Set_ByteOnEEPROM(m_offset + H264_Payload_Type, payloadType);
}

unsigned char eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H264VideoFrameSize() const
{
    if (!Get_SipSettingsCodec__H264Available()) {
        qCDebug(lumaqDebug) << "ERROR eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H264VideoFrameSize()";
        return 0;
    }
    return Get_ByteFromEEPROM(m_offset + H264VideoFrameSize);
}

void eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H264VideoFrameSize(unsigned char frameSize)
{
    if (!Get_SipSettingsCodec__H264Available()) {
        qCDebug(lumaqDebug) << "ERROR eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H264VideoFrameSize";
        return;
    }
    Set_ByteOnEEPROM(m_offset + H264VideoFrameSize, frameSize);
}

bool eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H264Available() const
{
    const uint16_t model = Get_BaseSettings__ModelId();
    return model == 24 || model == 25 || model == 26;
}

bool eeprom__section_sip_settings_codec::Get_SipSettingsCodec__SectionAvailable() const
{
    const uint16_t model = Get_BaseSettings__ModelId();
    if (model > 23)
        return true;
    if (model == 20 || model == 22 || model == 23)
        return false;
    if (model == 16 || model == 18) {
        unsigned char version[3]; // patch, minor, major
        Get_BaseSettings__FirmwareVersion(version);
        return GENLIB__FirmwareVersionAtLeast(version[2], version[1], version[0], 2, 0, 1, true);
    }
    return true;
}
