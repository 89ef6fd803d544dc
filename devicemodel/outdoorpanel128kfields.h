#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The model fields that the 128 KB panels 8101, 8106 and 8109 handle alike outside their
// sections: the little-endian call times and the MQTT client block, whose place each model
// names. Each model class derives from it beside its sections.
class OutdoorPanel128kFields : public virtual eeprom__base
{
public:
    uint16_t Get_CallingMaxTime() const;
    uint16_t Get_RingingMaxTime() const;
    void Set_RingingMaxTime(uint16_t seconds);

    bool Get_MqttSettings__ClientIsEnabled() const;
    QString Get_MqttSettings__BrokerIp() const;
    uint16_t Get_MqttSettings__BrokerListenPort() const;
    QString Get_MqttSettings__Topic() const;
    void Set_MqttSettings__ClientIsEnabled(bool enabled);
    void Set_MqttSettings__BrokerIp(const QString& ipAddress);
    void Set_MqttSettings__BrokerListenPort(const QString& port);
    void Set_MqttSettings__Topic(const QString& topic);

protected:
    explicit OutdoorPanel128kFields(uint32_t mqttBlock);
    ~OutdoorPanel128kFields() = default;

private:
    uint32_t m_mqttBlock;
};
