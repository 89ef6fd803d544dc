#pragma once

#include "eeprom__base.h"
#include "eeprom__section_http_server_settings.h"
#include "eeprom__section_input_settings.h"
#include "eeprom__section_network_advanced_settings.h"
#include "eeprom__section_norva_cloud_settings.h"
#include "eeprom__section_output_settings.h"
#include "eeprom__section_ringtone_repeater_settings.h"
#include "eeprom__section_skyhold_settings.h"

#include <QString>

#include <cstdint>

// Settings image of the input/output module 8127 (model ID 20): 8192 bytes held inside the
// object, with an MQTT client, the Skyhold address books and, from firmware 1.2.0, one action
// record per input. It keeps every reference to another device consistent when that device is
// replaced, reset or renames its relays.
class Eeprom_IO_Module_8127 : public virtual eeprom__base,
                              public virtual eeprom__section_norva_cloud_settings,
                              public virtual eeprom__section_network_advanced_settings,
                              public virtual eeprom__section_http_server_settings,
                              public virtual eeprom__section_skyhold_settings,
                              public virtual eeprom__section_ringtone_repeater_settings
{
public:
    static constexpr uint32_t ImageSize = 8192;
    // Action records (512 bytes each) run on input 1 and input 2 changing to on.
    static constexpr uint32_t ActionIn1Offset = 4864;
    static constexpr uint32_t ActionIn2Offset = 5376;

    Eeprom_IO_Module_8127();
    // A copy gets its own image (the bytes of the other's) and its own views over it.
    Eeprom_IO_Module_8127(const Eeprom_IO_Module_8127& other);
    Eeprom_IO_Module_8127& operator=(const Eeprom_IO_Module_8127& other);
    ~Eeprom_IO_Module_8127();

    uint16_t Get_CallingMaxTime() const;
    uint16_t Get_RingingMaxTime() const;

    bool Get_MqttClientIsEnabled() const;
    void Set_MqttClientIsEnabled(bool enabled);
    QString Get_MqttBrokerIp_Str() const;
    // A text that is not a valid device address stores 0.0.0.0.
    void Set_MqttBrokerIp_Str(const QString& ipAddress);
    uint16_t Get_MqttBrokerListenPort() const;
    // The decimal text (0 when it is no number), its low 16 bits.
    void Set_MqttBrokerListenPort_Str(const QString& port);
    QString Get_MqttTopic() const;
    // At most 111 characters: the slot ends where the cloud section begins.
    void Set_MqttTopic(const QString& topic);

    // Drops every reference to a device being reset to factory settings.
    void Remove_DeviceReferences(uint16_t deviceId);
    // True when the image changed and must be stored.
    bool Update_RemoteDeviceReferences(uint16_t oldId, const unsigned char oldIp[4],
                                       const char* oldDescription, uint16_t newId,
                                       const unsigned char newIp[4], const char* newDescription);
    bool Update_RemoteOutputNameReferences(uint16_t deviceId, const unsigned char ip[4],
                                           const char* description, const char* relay1Name,
                                           const char* relay2Name);

    eeprom__section_input_settings* IN1 = nullptr;
    eeprom__section_input_settings* IN2 = nullptr;
    eeprom__section_output_settings* OUT1 = nullptr;
    eeprom__section_output_settings* OUT2 = nullptr;

private:
    bool actionRecordsInUse() const;

    unsigned char m_image[ImageSize];
};
