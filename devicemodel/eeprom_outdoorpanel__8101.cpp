#include "eeprom_outdoorpanel__8101.h"

#include "outdoorpanelbuttontables.h"
#include "outdoorpanelfields.h"

#include <cstring>

namespace {

const char* const kClassName = "Eeprom_OutdoorPanel__8101";

using Fields = OutdoorPanelFields;
using Tables = OutdoorPanelButtonTables;

} // namespace

// The image member is built after the bases, but its address is fixed: every view points at it.
// The model switches of the sections are this model's, not read from the still empty image.
Eeprom_OutdoorPanel__8101::Eeprom_OutdoorPanel__8101()
    : eeprom__base(m_image, ImageSize),
      eeprom__section_door_panel_common_settings(m_image, ImageSize, DoorPanelCommonSettingsOffset, true),
      eeprom__section_norva_cloud_sip_settings(m_image, ImageSize, NorvaCloudSipSettingsOffset),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SipSettingsDtmfOffset),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_outputs_settings(m_image, ImageSize, OutputsSettingsOffset),
      eeprom__section_sip_settings(m_image, ImageSize, SipSettingsOffset),
      eeprom__section_rfid_reader_settings(m_image, ImageSize, RfidReaderSettingsOffset),
      eeprom__section_http_server_settings(m_image, ImageSize, HttpServerSettingsOffset),
      eeprom__section_wiegand_settings(m_image, ImageSize, WiegandSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset))
{
}

Eeprom_OutdoorPanel__8101::~Eeprom_OutdoorPanel__8101()
{
    delete IN1;
    delete IN2;
}

uint16_t Eeprom_OutdoorPanel__8101::Get_CallingMaxTime() const
{
    return Fields::getLe16(*this, Fields::CallingMaxTime);
}

uint16_t Eeprom_OutdoorPanel__8101::Get_RingingMaxTime() const
{
    return Fields::getLe16(*this, Fields::RingingMaxTime);
}

void Eeprom_OutdoorPanel__8101::Set_RingingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::RingingMaxTime, seconds);
}

unsigned char Eeprom_OutdoorPanel__8101::Get_DeviceLanguageIdx() const
{
    return 0;
}

unsigned char Eeprom_OutdoorPanel__8101::Get_NumberOfButtons() const
{
    return Tables::ButtonCount; // no button-count field on this model
}

bool Eeprom_OutdoorPanel__8101::Has_RfidReader() const
{
    const unsigned char submodel = Get_BaseSettings__Submodel();
    return submodel >= 128 && submodel <= 254;
}

void Eeprom_OutdoorPanel__8101::Get_ButtonsIntercomsMap(unsigned char* buttonsIntercomsMap) const
{
    Tables::copyButtonsIntercomsMap(*this, buttonsIntercomsMap);
}

unsigned char* Eeprom_OutdoorPanel__8101::Get_ButtonsIntercomsMap_Ptr() const
{
    return Tables::buttonsIntercomsMapPtr(*this);
}

void Eeprom_OutdoorPanel__8101::Remove_ButtonsIntercomsMap_Element(unsigned char button, unsigned char target)
{
    Tables::removeButtonTarget(*this, button, target, kClassName);
}

unsigned char* Eeprom_OutdoorPanel__8101::Get_CascadeSettings_Ptr() const
{
    return Tables::cascadeSettingsPtr(*this);
}

unsigned char Eeprom_OutdoorPanel__8101::Get_SipAddressBookElement__Type(uint16_t button) const
{
    return Tables::sipElementType(*this, button, kClassName);
}

QString
Eeprom_OutdoorPanel__8101::Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t button) const
{
    return Tables::sipElementText(*this, button, kClassName);
}

void Eeprom_OutdoorPanel__8101::Remove_SipAddressBookElement(uint16_t button)
{
    Tables::removeSipElement(*this, button, kClassName);
}

void Eeprom_OutdoorPanel__8101::Set_SipAddressBookElement__SipID_ToCall(uint16_t button, const QString& sipId)
{
    Tables::setSipElementId(*this, button, sipId, kClassName);
}

void Eeprom_OutdoorPanel__8101::Set_SipAddressBookElement__DirectIpAndPort_ToCall(uint16_t button,
                                                                                  const QString& ipAndPort)
{
    Tables::setSipElementDirectIpAndPort(*this, button, ipAndPort, kClassName);
}

void Eeprom_OutdoorPanel__8101::Set_NorvaCloud_ButtonCallEnabled(uint16_t button, bool enabled)
{
    Tables::setCloudButtonCallEnabled(*this, button, enabled, kClassName);
}

bool Eeprom_OutdoorPanel__8101::Get_MqttSettings__ClientIsEnabled() const
{
    return Fields::mqttClientIsEnabled(*this, Fields::MqttBlock);
}

QString Eeprom_OutdoorPanel__8101::Get_MqttSettings__BrokerIp() const
{
    return Fields::mqttBrokerIp(*this, Fields::MqttBlock);
}

uint16_t Eeprom_OutdoorPanel__8101::Get_MqttSettings__BrokerListenPort() const
{
    return Fields::mqttBrokerListenPort(*this, Fields::MqttBlock);
}

QString Eeprom_OutdoorPanel__8101::Get_MqttSettings__Topic() const
{
    return Fields::mqttTopic(*this, Fields::MqttBlock);
}

void Eeprom_OutdoorPanel__8101::Set_MqttSettings__ClientIsEnabled(bool enabled)
{
    Fields::setMqttClientIsEnabled(*this, Fields::MqttBlock, enabled);
}

void Eeprom_OutdoorPanel__8101::Set_MqttSettings__BrokerIp(const QString& ipAddress)
{
    Fields::setMqttBrokerIp(*this, Fields::MqttBlock, ipAddress);
}

void Eeprom_OutdoorPanel__8101::Set_MqttSettings__BrokerListenPort(const QString& port)
{
    Fields::setMqttBrokerListenPort(*this, Fields::MqttBlock, port);
}

void Eeprom_OutdoorPanel__8101::Set_MqttSettings__Topic(const QString& topic)
{
    Fields::setMqttTopic(*this, Fields::MqttBlock, topic);
}

bool Eeprom_OutdoorPanel__8101::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    if (oldIp == nullptr || newIp == nullptr)
        return false;
    if (newId == oldId && std::memcmp(newIp, oldIp, 4) == 0)
        return false;
    const bool inButtons = Tables::replaceInButtons(*this, oldId, oldIp, newId, newIp);
    const bool inRelays = Tables::replaceInRelays(*this, oldId, oldIp, newId, newIp);
    return inButtons || inRelays;
}
