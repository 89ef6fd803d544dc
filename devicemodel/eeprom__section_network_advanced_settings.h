#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

enum NETWORK_KEEP_ALIVE_MODE : unsigned char
{
    NETWORK_KEEP_ALIVE_MODE__DISABLED = 0,
    NETWORK_KEEP_ALIVE_MODE__USING_BROADCAST_TO_TZ_DEVICE = 1,
    NETWORK_KEEP_ALIVE_MODE__USING_SEND_PING_TO_DEVICE = 2,
};

// How a device keeps its network link alive, and the ESD protection of its Ethernet PHY.
class eeprom__section_network_advanced_settings : public virtual eeprom__base
{
public:
    eeprom__section_network_advanced_settings(unsigned char* image, uint32_t imageSize,
                                              uint32_t sectionOffset);

    unsigned char Get_NetworkAdvancedSettings__KeepAliveMode() const;
    void Set_NetworkAdvancedSettings__KeepAliveMode(unsigned char mode);
    void Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp(unsigned char* ipAddress) const;
    QString Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str() const;
    void Set_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str(const QString& ipAddress);
    uint16_t Get_NetworkAdvancedSettings__TimeOut1Value() const;
    void Set_NetworkAdvancedSettings__TimeOut1Value(uint16_t value);
    uint16_t Get_NetworkAdvancedSettings__TimeOut2Value() const;
    void Set_NetworkAdvancedSettings__TimeOut2Value(uint16_t value);
    uint16_t Get_NetworkAdvancedSettings__TimeOut3Value() const;
    void Set_NetworkAdvancedSettings__TimeOut3Value(uint16_t value);
    unsigned char Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled() const;
    void Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(unsigned char enabled);

    static constexpr uint32_t KeepAliveMode = 0;
    static constexpr uint32_t KeepAliveDeviceToPingIp = 2;
    static constexpr uint32_t TimeOut1Value = 8;
    static constexpr uint32_t TimeOut2Value = 10;
    static constexpr uint32_t TimeOut3Value = 12;
    static constexpr uint32_t EsdProtectionForPhyEnabled = 16;

private:
    uint32_t m_offset;
};
