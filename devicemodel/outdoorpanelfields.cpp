#include "outdoorpanelfields.h"

#include "common/genlib.h"
#include "eeprom__base.h"

uint16_t OutdoorPanelFields::getLe16(const eeprom__base& view, uint32_t offset)
{
    if (!view.fitsInImage(offset, 2, "getLe16"))
        return 0;
    return uint16_t(view.Get_ByteFromEEPROM(offset) | (view.Get_ByteFromEEPROM(offset + 1) << 8));
}

void OutdoorPanelFields::setLe16(eeprom__base& view, uint32_t offset, uint16_t value)
{
    if (!view.fitsInImage(offset, 2, "setLe16"))
        return;
    view.Set_ByteOnEEPROM(offset, uint8_t(value));
    view.Set_ByteOnEEPROM(offset + 1, uint8_t(value >> 8));
}

QString OutdoorPanelFields::getCameraName(const eeprom__base& view, uint32_t offset)
{
    const QString name = view.Get_StringFromEEPROM(offset);
    if (name.size() >= int(CameraNameSlotSize))
        return QStringLiteral("ERROR_CAM_INT_NAME");
    return name;
}

void OutdoorPanelFields::setCameraName(eeprom__base& view, uint32_t offset, const QString& name)
{
    view.setSlotText(offset, CameraNameSlotSize, name);
}

bool OutdoorPanelFields::mqttClientIsEnabled(const eeprom__base& view, uint32_t block)
{
    return view.Get_ByteFromEEPROM(block + MqttClientIsEnabled) != 0;
}

void OutdoorPanelFields::setMqttClientIsEnabled(eeprom__base& view, uint32_t block, bool enabled)
{
    view.Set_ByteOnEEPROM(block + MqttClientIsEnabled, enabled ? 1 : 0);
}

QString OutdoorPanelFields::mqttBrokerIp(const eeprom__base& view, uint32_t block)
{
    return view.Get_IpAddressStringFromEEPROM(block + MqttBrokerIp);
}

void OutdoorPanelFields::setMqttBrokerIp(eeprom__base& view, uint32_t block, const QString& ipAddress)
{
    view.Set_IpAddressStringOnEEPROM(block + MqttBrokerIp, ipAddress);
}

uint16_t OutdoorPanelFields::mqttBrokerListenPort(const eeprom__base& view, uint32_t block)
{
    return view.Get_UInt16FromEEPROM(block + MqttBrokerListenPort);
}

void OutdoorPanelFields::setMqttBrokerListenPort(eeprom__base& view, uint32_t block, const QString& port)
{
    bool ok = false;
    const qlonglong value = port.trimmed().toLongLong(&ok);
    view.Set_UInt16OnEEPROM(block + MqttBrokerListenPort, ok ? uint16_t(value & 0xFFFF) : 0);
}

QString OutdoorPanelFields::mqttTopic(const eeprom__base& view, uint32_t block)
{
    return view.Get_StringFromEEPROM(block + MqttTopic);
}

void OutdoorPanelFields::setMqttTopic(eeprom__base& view, uint32_t block, const QString& topic)
{
    view.setSlotText(block + MqttTopic, MqttTopicSlotSize, topic);
}

bool OutdoorPanelFields::mqttBrokerOutsideSubnet(const eeprom__base& view, uint32_t block)
{
    if (!mqttClientIsEnabled(view, block))
        return false;
    unsigned char device[4] = {0, 0, 0, 0};
    unsigned char broker[4] = {0, 0, 0, 0};
    unsigned char mask[4] = {0, 0, 0, 0};
    GENLIB__IpAddressStringToBytes(view.Get_BaseSettings__IpAddress_Str(), device);
    GENLIB__IpAddressStringToBytes(mqttBrokerIp(view, block), broker);
    GENLIB__SubnetMaskStringToBytes(view.Get_BaseSettings__SubnetMask_Str(), mask);
    return !GENLIB__AreIpAddressesInSameSubnet(device, broker, mask);
}
