// The settings image a restore or a replacement writes: the backup's image, with the device's own
// cloud identity kept and the cloud functions (per-button cloud calls, MQTT, cloud SIP, gateway)
// switched off, read against the device's present image.
#include "network/norvanetwork.h"

#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_ip_interface_8128.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

constexpr uint16_t kCloudButtons = 44;

// One model object behind the views a preparation needs (null where the model lacks them).
struct ModelImage
{
    std::shared_ptr<void> owner;
    eeprom__base* base = nullptr;
    eeprom__section_norva_cloud_settings* cloud = nullptr;
    eeprom__section_norva_cloud_sip_settings* cloudSip = nullptr;
    OutdoorPanelCallButtons* buttons = nullptr;
    std::function<void()> mqttNeutral;
    uint32_t size = 0;
};

template <typename Model> ModelImage make()
{
    auto model = std::make_shared<Model>();
    ModelImage m;
    m.owner = model;
    m.base = model.get();
    m.size = Model::ImageSize;
    if constexpr (std::is_base_of_v<eeprom__section_norva_cloud_settings, Model>)
        m.cloud = model.get();
    if constexpr (std::is_base_of_v<eeprom__section_norva_cloud_sip_settings, Model>)
        m.cloudSip = model.get();
    if constexpr (std::is_base_of_v<OutdoorPanelCallButtons, Model>)
        m.buttons = model.get();
    return m;
}

// The panels' MQTT client off: no broker, port 0, the neutral topic.
template <typename Panel> ModelImage makePanel()
{
    ModelImage m = make<Panel>();
    auto* panel = static_cast<Panel*>(m.owner.get());
    m.mqttNeutral = [panel]() {
        panel->Set_MqttSettings__ClientIsEnabled(false);
        panel->Set_MqttSettings__BrokerIp(QStringLiteral("0.0.0.0"));
        panel->Set_MqttSettings__BrokerListenPort(QStringLiteral("0"));
        panel->Set_MqttSettings__Topic(QStringLiteral("DEV_TOPIC_______"));
    };
    return m;
}

ModelImage modelImage(const QString& name)
{
    if (name == QLatin1String("8127")) {
        ModelImage m = make<Eeprom_IO_Module_8127>();
        auto* module = static_cast<Eeprom_IO_Module_8127*>(m.owner.get());
        m.mqttNeutral = [module]() {
            module->Set_MqttClientIsEnabled(false);
            module->Set_MqttBrokerIp_Str(QStringLiteral("0.0.0.0"));
            module->Set_MqttBrokerListenPort_Str(QStringLiteral("0"));
            module->Set_MqttTopic(QStringLiteral("DEV_TOPIC_______"));
        };
        return m;
    }
    if (name == QLatin1String("8107"))
        return makePanel<Eeprom_OutdoorPanel__8107>();
    if (name == QLatin1String("8109"))
        return makePanel<Eeprom_OutdoorPanel__8109>();
    if (name == QLatin1String("8101"))
        return makePanel<Eeprom_OutdoorPanel__8101>();
    if (name == QLatin1String("8102V"))
        return makePanel<Eeprom_OutdoorPanel__8102>();
    if (name == QLatin1String("8106V"))
        return makePanel<Eeprom_OutdoorPanel__8106>();
    if (name == QLatin1String("8113") || name == QLatin1String("8114") || name == QLatin1String("8115"))
        return make<Eeprom_Intercom>();
    if (name == QLatin1String("8118"))
        return make<Eeprom_Audio_Intercom>();
    if (name == QLatin1String("8117"))
        return make<Eeprom_Intercom_8117>();
    if (name == QLatin1String("8116"))
        return make<Eeprom_Intercom_8116>();
    if (name == QLatin1String("8128"))
        return make<Eeprom_Ip_Interface_8128>();
    return ModelImage();
}

} // namespace

NorvaNetwork::PreparationOutcome NorvaNetwork::PrepareBackupImage(const QString& modelName,
                                                                  unsigned short DeviceID, QByteArray* image,
                                                                  bool pauseAfterRead, bool* relinkNeeded)
{
    const ModelImage present = modelImage(modelName);
    if (!present.base)
        return PreparationOutcome::NoModel;
    const QString address = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    if (!ReadAllDeviceEEPROM(DeviceID, address, present.base->Get_EepromMapPointer(), false, 0))
        return PreparationOutcome::PresentImageUnreadable;
    if (pauseAfterRead)
        PlatformDelay::sleepMs(200);
    // The backup's block must be one whole image of the model: a shorter or longer one would be
    // written shifted, or past the end of the device's memory.
    if (uint32_t(image->size()) != present.size)
        return PreparationOutcome::WrongImageSize;
    if (modelName == QLatin1String("8128"))
        return PreparationOutcome::Prepared;

    const ModelImage backup = modelImage(modelName);
    backup.base->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image->constData()));
    if ((modelName == QLatin1String("8117") || modelName == QLatin1String("8116")) &&
        backup.base->Get_BaseSettings__HardwareVersion_Str() !=
            present.base->Get_BaseSettings__HardwareVersion_Str())
        return PreparationOutcome::OtherHardware;

    if (present.cloud->Get_NorvaCloudSettings__Linked() || backup.cloud->Get_NorvaCloudSettings__Linked())
        *relinkNeeded = true;
    // The device keeps its own cloud identity.
    backup.cloud->Set_NorvaCloudSettings__UniqueCode(present.cloud->Get_NorvaCloudSettings__UniqueCode());
    backup.cloud->Set_NorvaCloudSettings__BindingCode(present.cloud->Get_NorvaCloudSettings__BindingCode());
    if (backup.mqttNeutral)
        backup.mqttNeutral();
    backup.base->Set_BaseSettings__GatewayIpEnabled(false);
    if (backup.buttons) {
        for (uint16_t button = 0; button < kCloudButtons; ++button)
            backup.buttons->Set_NorvaCloud_ButtonCallEnabled(button, false);
    }
    if (eeprom__section_norva_cloud_sip_settings* sip = backup.cloudSip) {
        sip->Set_NorvaCloudSipSettings__Domain(QString());
        sip->Set_NorvaCloudSipSettings__RegisterExpireTimeInMinutes(1);
        sip->Set_NorvaCloudSipSettings__ServerIpAddress(QStringLiteral("0.0.0.0"));
        sip->Set_NorvaCloudSipSettings__ServerListenPort(5060);
        sip->Set_NorvaCloudSipSettings__AuthorizationName(QString());
        sip->Set_NorvaCloudSipSettings__UserId(QString());
        sip->Set_NorvaCloudSipSettings__UserPassword(QString());
        sip->Set_NorvaCloudSipSettings__ClientIsEnabled(false);
    }
    backup.cloud->Set_NorvaCloudSettings__SiteId_Str(present.cloud->Get_NorvaCloudSettings__SiteId_Str());
    *image = QByteArray(reinterpret_cast<const char*>(backup.base->Get_EepromMapPointer()), int(backup.size));
    return PreparationOutcome::Prepared;
}
