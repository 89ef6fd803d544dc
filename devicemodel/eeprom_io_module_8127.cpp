#include "eeprom_io_module_8127.h"

#include "common/genlib.h"
#include "modelfields.h"

#include <cstring>

namespace {

constexpr uint32_t SectionNorvaCloud = 0x0940;
constexpr uint32_t SectionNetworkAdvanced = 0x0B00;
constexpr uint32_t SectionHttpServer = 0x0B80;
constexpr uint32_t SectionSkyhold = 0x0E00;
constexpr uint32_t SectionRingtoneRepeater = 0x0B40;
constexpr uint32_t SectionOut1 = 0x0500;
constexpr uint32_t SectionOut2 = 0x0550;
constexpr uint32_t SectionIn1 = 0x1200;
constexpr uint32_t SectionIn2 = 0x1280;

constexpr uint32_t CallingMaxTime = 1112;
constexpr uint32_t RingingMaxTime = 1120;
constexpr uint32_t MqttClientEnabled = 2224;
constexpr uint32_t MqttBrokerIp = 2225;
constexpr uint32_t MqttBrokerListenPort = 2240;
constexpr uint32_t MqttTopic = 2256;
constexpr uint32_t MqttTopicSlot = SectionNorvaCloud - MqttTopic;

constexpr uint32_t PanelIdAt = 0;
constexpr uint32_t PanelIpAt = 2;
constexpr uint32_t OutputIpAt = 4;
constexpr uint32_t OutputIdAt = 8;

uint16_t le16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

void putLe16(unsigned char* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Every element in use whose device ID and address are the old ones gets the new ones.
bool replaceInBook(unsigned char* book, uint32_t count, uint32_t elementSize, uint32_t idAt, uint32_t ipAt,
                   uint16_t oldId, const unsigned char* oldIp, uint16_t newId, const unsigned char* newIp)
{
    if (book == nullptr || oldIp == nullptr || newIp == nullptr)
        return false;
    bool changed = false;
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char* e = book + i * elementSize;
        if (le16(e + idAt) != oldId || std::memcmp(e + ipAt, oldIp, 4) != 0)
            continue;
        putLe16(e + idAt, newId);
        std::memcpy(e + ipAt, newIp, 4);
        changed = true;
    }
    return changed;
}

} // namespace

Eeprom_IO_Module_8127::Eeprom_IO_Module_8127()
    : eeprom__base(m_image, ImageSize),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, SectionNorvaCloud),
      eeprom__section_network_advanced_settings(m_image, ImageSize, SectionNetworkAdvanced),
      eeprom__section_http_server_settings(m_image, ImageSize, SectionHttpServer),
      eeprom__section_skyhold_settings(m_image, ImageSize, SectionSkyhold),
      eeprom__section_ringtone_repeater_settings(m_image, ImageSize, SectionRingtoneRepeater), m_image{}
{
    OUT1 = new eeprom__section_output_settings(m_image, ImageSize, SectionOut1);
    OUT2 = new eeprom__section_output_settings(m_image, ImageSize, SectionOut2);
    IN1 = new eeprom__section_input_settings(m_image, ImageSize, SectionIn1);
    IN2 = new eeprom__section_input_settings(m_image, ImageSize, SectionIn2);
}

Eeprom_IO_Module_8127::Eeprom_IO_Module_8127(const Eeprom_IO_Module_8127& other) : Eeprom_IO_Module_8127()
{
    *this = other;
}

Eeprom_IO_Module_8127& Eeprom_IO_Module_8127::operator=(const Eeprom_IO_Module_8127& other)
{
    if (this != &other)
        std::memcpy(m_image, other.m_image, ImageSize);
    return *this;
}

Eeprom_IO_Module_8127::~Eeprom_IO_Module_8127()
{
    delete OUT1;
    delete OUT2;
    delete IN1;
    delete IN2;
}

uint16_t Eeprom_IO_Module_8127::Get_CallingMaxTime() const
{
    return ModelFields::getLe16(*this, CallingMaxTime);
}

uint16_t Eeprom_IO_Module_8127::Get_RingingMaxTime() const
{
    return ModelFields::getLe16(*this, RingingMaxTime);
}

bool Eeprom_IO_Module_8127::Get_MqttClientIsEnabled() const
{
    return Get_ByteFromEEPROM(MqttClientEnabled) != 0;
}

void Eeprom_IO_Module_8127::Set_MqttClientIsEnabled(bool enabled)
{
    Set_ByteOnEEPROM(MqttClientEnabled, enabled ? 1 : 0);
}

QString Eeprom_IO_Module_8127::Get_MqttBrokerIp_Str() const
{
    return Get_IpAddressStringFromEEPROM(MqttBrokerIp);
}

void Eeprom_IO_Module_8127::Set_MqttBrokerIp_Str(const QString& ipAddress)
{
    Set_IpAddressStringOnEEPROM(MqttBrokerIp, ipAddress);
}

uint16_t Eeprom_IO_Module_8127::Get_MqttBrokerListenPort() const
{
    return Get_UInt16FromEEPROM(MqttBrokerListenPort);
}

void Eeprom_IO_Module_8127::Set_MqttBrokerListenPort_Str(const QString& port)
{
    bool ok = false;
    const qlonglong value = port.toLongLong(&ok, 10);
    Set_UInt16OnEEPROM(MqttBrokerListenPort, ok ? uint16_t(value & 0xFFFF) : 0);
}

QString Eeprom_IO_Module_8127::Get_MqttTopic() const
{
    return Get_StringFromEEPROM(MqttTopic);
}

void Eeprom_IO_Module_8127::Set_MqttTopic(const QString& topic)
{
    setSlotText(MqttTopic, MqttTopicSlot, topic);
}

bool Eeprom_IO_Module_8127::actionRecordsInUse() const
{
    unsigned char version[3];
    Get_BaseSettings__FirmwareVersion(version);
    return GENLIB__FirmwareVersionAtLeast(version[2], version[1], version[0], 1, 2, 0, true);
}

void Eeprom_IO_Module_8127::Remove_DeviceReferences(uint16_t deviceId)
{
    if (actionRecordsInUse()) {
        GENLIB__Action_ClearIfTargetsDevice(deviceId, m_image + ActionIn1Offset);
        GENLIB__Action_ClearIfTargetsDevice(deviceId, m_image + ActionIn2Offset);
    }
    ModelFields::releaseRepeater(*this, deviceId);
    ModelFields::releaseOutput(*OUT1, deviceId);
    ModelFields::releaseOutput(*OUT2, deviceId);

    // Every outdoor panel entry of the device goes, also entries that follow one another: each
    // removal moves the later entries down, so the search starts again from the front.
    const unsigned char* panels = Get_SkyholdSettings__OutdoorPanels_AddressBook();
    for (uint32_t guard = 0; panels != nullptr && guard < OutdoorPanelsCapacity; ++guard) {
        const uint32_t n = Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements();
        bool named = false;
        for (uint32_t i = 0; i < n && !named; ++i)
            named = le16(panels + i * OutdoorPanelElementSize + PanelIdAt) == deviceId;
        if (!named)
            break;
        Set_SkyholdSettings__Remove_DeviceFromOutdoorPanels_AddressBook(deviceId);
    }
    Set_SkyholdSettings__Remove_DeviceFromOutputs_AddressBook(deviceId);
}

bool Eeprom_IO_Module_8127::Update_RemoteDeviceReferences(uint16_t oldId, const unsigned char oldIp[4],
                                                          const char* oldDescription, uint16_t newId,
                                                          const unsigned char newIp[4],
                                                          const char* newDescription)
{
    // A changed description alone leaves every reference here as it is.
    if (!ModelFields::identityChanged(oldId, oldIp, oldDescription, newId, newIp, newDescription, false))
        return false;
    bool changed = ModelFields::retargetOutput(*OUT1, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetOutput(*OUT2, oldId, oldIp, newId, newIp);
    changed |= ModelFields::retargetRepeater(*this, oldId, oldIp, newId, newIp);
    changed |= replaceInBook(Get_SkyholdSettings__OutdoorPanels_AddressBook(),
                             Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements(),
                             OutdoorPanelElementSize, PanelIdAt, PanelIpAt, oldId, oldIp, newId, newIp);
    changed |= replaceInBook(Get_SkyholdSettings__Outputs_AddressBook(),
                             Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements(), OutputElementSize,
                             OutputIdAt, OutputIpAt, oldId, oldIp, newId, newIp);
    if (actionRecordsInUse()) {
        changed |= GENLIB__Action_ReplaceTargetDevice(oldId, oldIp, oldDescription, newId, newIp,
                                                      newDescription, m_image + ActionIn1Offset);
        changed |= GENLIB__Action_ReplaceTargetDevice(oldId, oldIp, oldDescription, newId, newIp,
                                                      newDescription, m_image + ActionIn2Offset);
    }
    return changed;
}

bool Eeprom_IO_Module_8127::Update_RemoteOutputNameReferences(uint16_t deviceId, const unsigned char ip[4],
                                                              const char* description, const char* relay1Name,
                                                              const char* relay2Name)
{
    if (!actionRecordsInUse())
        return false;
    bool changed = GENLIB__Action_UpdateRemoteRelayName(deviceId, ip, description, relay1Name, relay2Name,
                                                        m_image + ActionIn1Offset);
    changed |= GENLIB__Action_UpdateRemoteRelayName(deviceId, ip, description, relay1Name, relay2Name,
                                                    m_image + ActionIn2Offset);
    return changed;
}
