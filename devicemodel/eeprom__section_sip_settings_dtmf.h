#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// DTMF sequences a device accepts during a SIP call, and the DTMF transports it uses. The image
// keeps "*" and "#" as ":" and ";"; callers only ever see "*" and "#".
class eeprom__section_sip_settings_dtmf : public virtual eeprom__base
{
public:
    eeprom__section_sip_settings_dtmf(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    QString Get_SipSettingsDtmf__Dtmf_Relay_1() const;
    void Set_SipSettingsDtmf__Dtmf_Relay_1(const QString& dtmf);
    QString Get_SipSettingsDtmf__Dtmf_Relay_2() const;
    void Set_SipSettingsDtmf__Dtmf_Relay_2(const QString& dtmf);
    QString Get_SipSettingsDtmf__Dtmf_SwitchCamera() const;
    void Set_SipSettingsDtmf__Dtmf_SwitchCamera(const QString& dtmf);
    bool Get_SipSettingsDtmf__RFC2833_Enabled() const;
    void Set_SipSettingsDtmf__RFC2833_Enabled(bool enabled);
    bool Get_SipSettingsDtmf__SIPINFO_Enabled() const;
    void Set_SipSettingsDtmf__SIPINFO_Enabled(bool enabled);

    static constexpr uint32_t Dtmf_Relay_1 = 0;
    static constexpr uint32_t Dtmf_Relay_2 = 16;
    static constexpr uint32_t Dtmf_SwitchCamera = 32;
    static constexpr uint32_t Transports = 48;
    static constexpr uint32_t DtmfSlotSize = 16;
    static constexpr unsigned char Rfc2833Bit = 0x01;
    static constexpr unsigned char SipInfoBit = 0x02;

private:
    QString readDtmf(uint32_t field) const;
    void writeDtmf(uint32_t field, const QString& dtmf);
    void setTransportBit(unsigned char bit, bool enabled);

    uint32_t m_offset;
};
