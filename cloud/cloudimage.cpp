/*
 * Creates the settings object that fits a numeric model id and gathers pointers to its cloud
 * parts, so callers can work without the concrete class. CloudImage::of chooses the class,
 * cloudImage fills what the models share, and panelImage adds the door panels' SIP, MQTT and call
 * button access. The pointers all lead into the object held by owner, so they are valid only while
 * a copy of owner lives.
 */
#include "cloud/cloudimage.h"

#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"

#include <type_traits>

namespace {

// Room of the MQTT topic: the door panels' 128-byte field, the module's field up to its cloud
// section; one byte of each is the closing NUL.
const int PanelTopicRoom = 127;
const int ModuleTopicRoom = 111;

// Model must derive from both section types, or the pointer assignments do not compile.
template <class Model> CloudImage cloudImage(const char* siteIdLine)
{
    auto model = std::make_shared<Model>();
    CloudImage c;
    // shared_ptr<void> keeps the deleter of the real type, so the model is still destroyed
    // correctly.
    c.owner = model;
    c.base = model.get();
    c.cloud = model.get();
    c.siteIdLine = siteIdLine;
    return c;
}

template <class Panel> CloudImage panelImage(const char* siteIdLine, bool callButtons)
{
    CloudImage c = cloudImage<Panel>(siteIdLine);
    // The cast from void is valid only because owner was made from exactly this Panel type.
    auto* panel = static_cast<Panel*>(c.owner.get());
    c.sip = panel;
    // Captures the bare pointer: a copy of setMqtt alone does not keep the panel alive.
    c.setMqtt = [panel](bool enabled, const QString& ip, const QString& port, const QString& topic) {
        panel->Set_MqttSettings__ClientIsEnabled(enabled);
        panel->Set_MqttSettings__BrokerIp(ip);
        panel->Set_MqttSettings__BrokerListenPort(port);
        panel->Set_MqttSettings__Topic(topic);
    };
    c.mqttTopicRoom = PanelTopicRoom;
    // Drops the assignment for panels without that base, where it would not compile.
    if constexpr (std::is_base_of<OutdoorPanelCallButtons, Panel>::value) {
        if (callButtons)
            c.buttons = panel;
    }
    c.addressBookFile = !callButtons;
    return c;
}

} // namespace

// An id not listed gives an empty CloudImage, so check owner before using the rest.
CloudImage CloudImage::of(unsigned short modelId)
{
    switch (modelId) {
    case 16:
        return panelImage<Eeprom_OutdoorPanel__8107>("Eeprom_8107 SITE ID == ", true);
    case 25:
        return panelImage<Eeprom_OutdoorPanel__8109>("Eeprom_8109 SITE ID == ", true);
    case 28:
        return panelImage<Eeprom_OutdoorPanel__8101>("Eeprom_8101 SITE ID == ", true);
    case 18:
        return panelImage<Eeprom_OutdoorPanel__8102>("Eeprom_8102 SITE ID == ", false);
    case 26:
        return panelImage<Eeprom_OutdoorPanel__8106>("Eeprom_8106 SITE ID == ", false);
    case 20: {
        CloudImage c = cloudImage<Eeprom_IO_Module_8127>("Eeprom_8127 SITE ID == ");
        auto* module = static_cast<Eeprom_IO_Module_8127*>(c.owner.get());
        c.setMqtt = [module](bool enabled, const QString& ip, const QString& port, const QString& topic) {
            module->Set_MqttClientIsEnabled(enabled);
            module->Set_MqttBrokerIp_Str(ip);
            module->Set_MqttBrokerListenPort_Str(port);
            module->Set_MqttTopic(topic);
        };
        c.mqttTopicRoom = ModuleTopicRoom;
        return c;
    }
    // From here on setMqtt stays empty and sip null; calling an empty std::function throws.
    case 17:
    case 19:
    case 21:
        return cloudImage<Eeprom_Intercom>("Eeprom_8113_8114_8115 SITE ID == ");
    case 22:
        return cloudImage<Eeprom_Audio_Intercom>("Eeprom_8118 SITE ID == ");
    case 24:
        return cloudImage<Eeprom_Intercom_8117>(nullptr);
    case 27:
        return cloudImage<Eeprom_Intercom_8116>(nullptr);
    default:
        return CloudImage();
    }
}
