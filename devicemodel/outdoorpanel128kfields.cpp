#include "outdoorpanel128kfields.h"

#include "outdoorpanelfields.h"

namespace {

using Fields = OutdoorPanelFields;

} // namespace

OutdoorPanel128kFields::OutdoorPanel128kFields(uint32_t mqttBlock) : m_mqttBlock(mqttBlock) {}

uint16_t OutdoorPanel128kFields::Get_CallingMaxTime() const
{
    return Fields::getLe16(*this, Fields::CallingMaxTime);
}

uint16_t OutdoorPanel128kFields::Get_RingingMaxTime() const
{
    return Fields::getLe16(*this, Fields::RingingMaxTime);
}

void OutdoorPanel128kFields::Set_RingingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::RingingMaxTime, seconds);
}

bool OutdoorPanel128kFields::Get_MqttSettings__ClientIsEnabled() const
{
    return Fields::mqttClientIsEnabled(*this, m_mqttBlock);
}

QString OutdoorPanel128kFields::Get_MqttSettings__BrokerIp() const
{
    return Fields::mqttBrokerIp(*this, m_mqttBlock);
}

uint16_t OutdoorPanel128kFields::Get_MqttSettings__BrokerListenPort() const
{
    return Fields::mqttBrokerListenPort(*this, m_mqttBlock);
}

QString OutdoorPanel128kFields::Get_MqttSettings__Topic() const
{
    return Fields::mqttTopic(*this, m_mqttBlock);
}

void OutdoorPanel128kFields::Set_MqttSettings__ClientIsEnabled(bool enabled)
{
    Fields::setMqttClientIsEnabled(*this, m_mqttBlock, enabled);
}

void OutdoorPanel128kFields::Set_MqttSettings__BrokerIp(const QString& ipAddress)
{
    Fields::setMqttBrokerIp(*this, m_mqttBlock, ipAddress);
}

void OutdoorPanel128kFields::Set_MqttSettings__BrokerListenPort(const QString& port)
{
    Fields::setMqttBrokerListenPort(*this, m_mqttBlock, port);
}

void OutdoorPanel128kFields::Set_MqttSettings__Topic(const QString& topic)
{
    Fields::setMqttTopic(*this, m_mqttBlock, topic);
}
