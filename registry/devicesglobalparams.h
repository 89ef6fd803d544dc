#pragma once

#include <cstdint>

// The last known site-wide calling and ringing maximum times (seconds), held by the device list
// and filled by the network core when it reads them from the devices.
class DevicesGlobalParams
{
public:
    void Set_CallingMaxTime(uint16_t seconds) { m_callingMaxTime = seconds; }
    uint16_t Get_CallingMaxTime() const { return m_callingMaxTime; }
    void Set_RingingMaxTime(uint16_t seconds) { m_ringingMaxTime = seconds; }
    uint16_t Get_RingingMaxTime() const { return m_ringingMaxTime; }

private:
    uint16_t m_callingMaxTime = 0;
    uint16_t m_ringingMaxTime = 0;
};
