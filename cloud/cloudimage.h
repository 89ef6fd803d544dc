#pragma once

#include <QString>

#include <functional>
#include <memory>

class OutdoorPanelCallButtons;
class eeprom__base;
class eeprom__section_norva_cloud_settings;
class eeprom__section_norva_cloud_sip_settings;

// One device's settings image in the object of its model, with the cloud settings the link, the
// unlink and the checks before the link reach in it. Empty (no owner) for a model without cloud
// settings.
struct CloudImage
{
    std::shared_ptr<void> owner;
    eeprom__base* base = nullptr;
    eeprom__section_norva_cloud_settings* cloud = nullptr;
    eeprom__section_norva_cloud_sip_settings* sip = nullptr; // door panels
    // MQTT client: enabled, broker IP text, listen port text, topic (door panels and the module).
    std::function<void(bool, const QString&, const QString&, const QString&)> setMqtt;
    int mqttTopicRoom = 0;                      // characters the topic field holds
    OutdoorPanelCallButtons* buttons = nullptr; // 8101, 8107, 8109
    bool addressBookFile = false;               // 8102, 8106: the cloud call flags are in a table file
    const char* siteIdLine = nullptr;           // debug line of the site-wide unlink

    // The image object of a model that has cloud settings.
    static CloudImage of(unsigned short modelId);
};
