#include "copyrules_sections.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_input_settings.h"
#include "devicemodel/eeprom__section_network_advanced_settings.h"
#include "devicemodel/eeprom__section_sip_settings.h"
#include "devicemodel/eeprom__section_sip_settings_codec.h"
#include "devicemodel/eeprom__section_sip_settings_dtmf.h"

#include <cstring>

namespace CopyRules {

Firmware Firmware::of(const eeprom__base& image)
{
    unsigned char version[3] = {};
    image.Get_BaseSettings__FirmwareVersion(version);
    Firmware f;
    f.patch = version[0];
    f.minor = version[1];
    f.major = version[2];
    return f;
}

Firmware Firmware::of(const QByteArray& image)
{
    Firmware f;
    const int at = int(eeprom__base::OffsetFirmwareVersion);
    if (image.size() > at + 2) {
        f.patch = uchar(image.at(at));
        f.minor = uchar(image.at(at + 1));
        f.major = uchar(image.at(at + 2));
    }
    return f;
}

bool Firmware::atLeast(unsigned char requiredMajor, unsigned char requiredMinor,
                       unsigned char requiredPatch) const
{
    return GENLIB__FirmwareVersionAtLeast(major, minor, patch, requiredMajor, requiredMinor, requiredPatch,
                                          true);
}

bool Firmware::atLeastMajorMinor(unsigned char requiredMajor, unsigned char requiredMinor) const
{
    return GENLIB__FirmwareVersionAtLeast(major, minor, patch, requiredMajor, requiredMinor, 0, false);
}

void copyNetworkSettings(const eeprom__base& source, eeprom__base& target)
{
    target.Set_BaseSettings__SubnetMask_Str(source.Get_BaseSettings__SubnetMask_Str());
    target.Set_BaseSettings__Dns1_Str(source.Get_BaseSettings__Dns1_Str());
    target.Set_BaseSettings__Dns2_Str(source.Get_BaseSettings__Dns2_Str());
    target.Set_BaseSettings__GatewayIpEnabled(source.Get_BaseSettings__GatewayIpEnabled());
    target.Set_BaseSettings__GatewayIp_Str(source.Get_BaseSettings__GatewayIp_Str());
}

void copyNetworkAdvanced(const eeprom__section_network_advanced_settings& s,
                         eeprom__section_network_advanced_settings& t)
{
    t.Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(
        s.Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled());
    t.Set_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str(
        s.Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str());
    t.Set_NetworkAdvancedSettings__KeepAliveMode(s.Get_NetworkAdvancedSettings__KeepAliveMode());
    t.Set_NetworkAdvancedSettings__TimeOut1Value(s.Get_NetworkAdvancedSettings__TimeOut1Value());
    t.Set_NetworkAdvancedSettings__TimeOut2Value(s.Get_NetworkAdvancedSettings__TimeOut2Value());
    t.Set_NetworkAdvancedSettings__TimeOut3Value(s.Get_NetworkAdvancedSettings__TimeOut3Value());
}

void copyCodecs(const eeprom__section_sip_settings_codec& s, eeprom__section_sip_settings_codec& t, bool h264)
{
    // All four slots, empty ones included, so that the preference order keeps its places.
    unsigned char codecs[eeprom__section_sip_settings_codec::CodecSlots] = {};
    unsigned char used = 0;
    s.Get_SipSettingsCodec__EnabledVideoCodecs(codecs, &used);
    t.Set_SipSettingsCodec__EnabledVideoCodecs(codecs, eeprom__section_sip_settings_codec::CodecSlots);
    t.Set_SipSettingsCodec__H263P_Payload_Type(s.Get_SipSettingsCodec__H263P_Payload_Type());
    t.Set_SipSettingsCodec__H263VideoFrameSize(s.Get_SipSettingsCodec__H263VideoFrameSize());
    if (h264) {
        t.Set_SipSettingsCodec__H264_Payload_Type(s.Get_SipSettingsCodec__H264_Payload_Type());
        t.Set_SipSettingsCodec__H264VideoFrameSize(s.Get_SipSettingsCodec__H264VideoFrameSize());
    }
}

void copyDtmf(const eeprom__section_sip_settings_dtmf& s, eeprom__section_sip_settings_dtmf& t)
{
    t.Set_SipSettingsDtmf__Dtmf_Relay_1(s.Get_SipSettingsDtmf__Dtmf_Relay_1());
    t.Set_SipSettingsDtmf__Dtmf_Relay_2(s.Get_SipSettingsDtmf__Dtmf_Relay_2());
    t.Set_SipSettingsDtmf__RFC2833_Enabled(s.Get_SipSettingsDtmf__RFC2833_Enabled());
    t.Set_SipSettingsDtmf__SIPINFO_Enabled(s.Get_SipSettingsDtmf__SIPINFO_Enabled());
    t.Set_SipSettingsDtmf__Dtmf_SwitchCamera(s.Get_SipSettingsDtmf__Dtmf_SwitchCamera());
}

void copySip(const eeprom__section_sip_settings& s, eeprom__section_sip_settings& t)
{
    t.Set_SipSettings__ClientIsEnabled(s.Get_SipSettings__ClientIsEnabled());
    t.Set_SipSettings__Domain(s.Get_SipSettings__Domain());
    t.Set_SipSettings__LocalRtpAudioPort(s.Get_SipSettings__LocalRtpAudioPort().toUShort());
    t.Set_SipSettings__LocalRtpVideoPort(s.Get_SipSettings__LocalRtpVideoPort().toUShort());
    t.Set_SipSettings__LocalSipPort(s.Get_SipSettings__LocalSipPort().toUShort());
    t.Set_SipSettings__ProxyUrl(s.Get_SipSettings__ProxyUrl());
    t.Set_SipSettings__RegisterExpireTimeInMinutes(
        static_cast<unsigned char>(s.Get_SipSettings__RegisterExpireTimeInMinutes().toUInt()));
    t.Set_SipSettings__ServerIpAddress(s.Get_SipSettings__ServerIpAddress());
    t.Set_SipSettings__ServerListenPort(s.Get_SipSettings__ServerListenPort().toUShort());
    t.Set_SipSettings__ServerUrl(s.Get_SipSettings__ServerUrl());
    t.Set_SipSettings__AuthorizationName(s.Get_SipSettings__AuthorizationName());
    // User ID and password are not carried: every caller empties them on the target next, and an
    // emptied text keeps the bytes behind its NUL, which would leave the source's password there.
}

void clearSipAccount(eeprom__section_sip_settings& t)
{
    t.Set_SipSettings__ClientIsEnabled(false);
    t.Set_SipSettings__UserId(QString());
    t.Set_SipSettings__UserPassword(QString());
}

void copyInput(const eeprom__section_input_settings& s, eeprom__section_input_settings& t)
{
    t.Set_InputSettings__Mode(s.Get_InputSettings__Mode());
    t.Set_InputSettings__Name(s.Get_InputSettings__Name());
}

const SourceFile* findFile(const QVector<SourceFile>& files, const QString& name)
{
    for (const SourceFile& f : files) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

bool loadImage(eeprom__base& object, const QByteArray& bytes)
{
    if (uint32_t(bytes.size()) != object.Get_EepromMapSize())
        return false;
    object.Set_EepromMapData(reinterpret_cast<const unsigned char*>(bytes.constData()));
    return true;
}

QByteArray imageBytes(const eeprom__base& object)
{
    return QByteArray(reinterpret_cast<const char*>(object.Get_EepromMapPointer()),
                      int(object.Get_EepromMapSize()));
}

} // namespace CopyRules
