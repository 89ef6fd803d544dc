#include "eeprom__section_sip_settings_dtmf.h"

eeprom__section_sip_settings_dtmf::eeprom__section_sip_settings_dtmf(unsigned char* image, uint32_t imageSize,
                                                                     uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_offset(sectionOffset)
{
}

QString eeprom__section_sip_settings_dtmf::readDtmf(uint32_t field) const
{
    QString dtmf = Get_StringFromEEPROM(m_offset + field);
    dtmf.replace(QLatin1Char(':'), QLatin1Char('*'));
    dtmf.replace(QLatin1Char(';'), QLatin1Char('#'));
    return dtmf;
}

void eeprom__section_sip_settings_dtmf::writeDtmf(uint32_t field, const QString& dtmf)
{
    QString stored = dtmf;
    stored.replace(QLatin1Char('*'), QLatin1Char(':'));
    stored.replace(QLatin1Char('#'), QLatin1Char(';'));
    setSlotText(m_offset + field, DtmfSlotSize, stored);
}

QString eeprom__section_sip_settings_dtmf::Get_SipSettingsDtmf__Dtmf_Relay_1() const
{
    return readDtmf(Dtmf_Relay_1);
}

void eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__Dtmf_Relay_1(const QString& dtmf)
{
    writeDtmf(Dtmf_Relay_1, dtmf);
}

QString eeprom__section_sip_settings_dtmf::Get_SipSettingsDtmf__Dtmf_Relay_2() const
{
    return readDtmf(Dtmf_Relay_2);
}

void eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__Dtmf_Relay_2(const QString& dtmf)
{
    writeDtmf(Dtmf_Relay_2, dtmf);
}

QString eeprom__section_sip_settings_dtmf::Get_SipSettingsDtmf__Dtmf_SwitchCamera() const
{
    return readDtmf(Dtmf_SwitchCamera);
}

void eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__Dtmf_SwitchCamera(const QString& dtmf)
{
    writeDtmf(Dtmf_SwitchCamera, dtmf);
}

bool eeprom__section_sip_settings_dtmf::Get_SipSettingsDtmf__RFC2833_Enabled() const
{
    return (Get_ByteFromEEPROM(m_offset + Transports) & Rfc2833Bit) != 0;
}

void eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__RFC2833_Enabled(bool enabled)
{
    setTransportBit(Rfc2833Bit, enabled);
}

bool eeprom__section_sip_settings_dtmf::Get_SipSettingsDtmf__SIPINFO_Enabled() const
{
    return (Get_ByteFromEEPROM(m_offset + Transports) & SipInfoBit) != 0;
}

void eeprom__section_sip_settings_dtmf::Set_SipSettingsDtmf__SIPINFO_Enabled(bool enabled)
{
    setTransportBit(SipInfoBit, enabled);
}

void eeprom__section_sip_settings_dtmf::setTransportBit(unsigned char bit, bool enabled)
{
    unsigned char flags = Get_ByteFromEEPROM(m_offset + Transports);
    flags = enabled ? (flags | bit) : (flags & ~bit);
    Set_ByteOnEEPROM(m_offset + Transports, flags);
}
