#include "eeprom_outdoorpanel__8106.h"

#include "outdoorpanelbuttontables.h"
#include "outdoorpanelfields.h"

#include <cstring>

namespace {

using Fields = OutdoorPanelFields;

} // namespace

// The image member is built after the bases, but its address is fixed: every view points at it.
// The model switches of the sections are this model's, not read from the still empty image.
Eeprom_OutdoorPanel__8106::Eeprom_OutdoorPanel__8106()
    : eeprom__base(m_image, ImageSize),
      eeprom__section_door_panel_common_settings(m_image, ImageSize, DoorPanelCommonSettingsOffset, false),
      eeprom__section_norva_cloud_sip_settings(m_image, ImageSize, NorvaCloudSipSettingsOffset),
      eeprom__section_sip_settings_dtmf(m_image, ImageSize, SipSettingsDtmfOffset),
      eeprom__section_norva_cloud_settings(m_image, ImageSize, NorvaCloudSettingsOffset),
      eeprom__section_sip_settings_codec(m_image, ImageSize, SipSettingsCodecOffset),
      eeprom__section_camera_advanced_settings(m_image, ImageSize, CameraAdvancedSettingsOffset, true),
      eeprom__section_network_advanced_settings(m_image, ImageSize, NetworkAdvancedSettingsOffset),
      eeprom__section_outputs_settings(m_image, ImageSize, OutputsSettingsOffset),
      eeprom__section_sip_settings(m_image, ImageSize, SipSettingsOffset),
      eeprom__section_rtsp_server_settings(m_image, ImageSize, RtspServerSettingsOffset),
      eeprom__section_rfid_reader_settings(m_image, ImageSize, RfidReaderSettingsOffset),
      eeprom__section_http_server_settings(m_image, ImageSize, HttpServerSettingsOffset),
      eeprom__section_wiegand_settings(m_image, ImageSize, WiegandSettingsOffset),
      IN1(new eeprom__section_input_settings(m_image, ImageSize, Input1Offset)),
      IN2(new eeprom__section_input_settings(m_image, ImageSize, Input2Offset))
{
}

Eeprom_OutdoorPanel__8106::~Eeprom_OutdoorPanel__8106()
{
    delete IN1;
    delete IN2;
}

uint16_t Eeprom_OutdoorPanel__8106::Get_CallingMaxTime() const
{
    return Fields::getLe16(*this, Fields::CallingMaxTime);
}

uint16_t Eeprom_OutdoorPanel__8106::Get_RingingMaxTime() const
{
    return Fields::getLe16(*this, Fields::RingingMaxTime);
}

void Eeprom_OutdoorPanel__8106::Set_RingingMaxTime(uint16_t seconds)
{
    Fields::setLe16(*this, Fields::RingingMaxTime, seconds);
}

void Eeprom_OutdoorPanel__8106::Set_DeviceLanguageIdx(unsigned char) {}

bool Eeprom_OutdoorPanel__8106::Get_MqttSettings__ClientIsEnabled() const
{
    return Fields::mqttClientIsEnabled(*this, MqttBlock);
}

QString Eeprom_OutdoorPanel__8106::Get_MqttSettings__BrokerIp() const
{
    return Fields::mqttBrokerIp(*this, MqttBlock);
}

uint16_t Eeprom_OutdoorPanel__8106::Get_MqttSettings__BrokerListenPort() const
{
    return Fields::mqttBrokerListenPort(*this, MqttBlock);
}

QString Eeprom_OutdoorPanel__8106::Get_MqttSettings__Topic() const
{
    return Fields::mqttTopic(*this, MqttBlock);
}

void Eeprom_OutdoorPanel__8106::Set_MqttSettings__ClientIsEnabled(bool enabled)
{
    Fields::setMqttClientIsEnabled(*this, MqttBlock, enabled);
}

void Eeprom_OutdoorPanel__8106::Set_MqttSettings__BrokerIp(const QString& ipAddress)
{
    Fields::setMqttBrokerIp(*this, MqttBlock, ipAddress);
}

void Eeprom_OutdoorPanel__8106::Set_MqttSettings__BrokerListenPort(const QString& port)
{
    Fields::setMqttBrokerListenPort(*this, MqttBlock, port);
}

void Eeprom_OutdoorPanel__8106::Set_MqttSettings__Topic(const QString& topic)
{
    Fields::setMqttTopic(*this, MqttBlock, topic);
}

QString Eeprom_OutdoorPanel__8106::Get_BellButtonSettings__AptIdToCall() const
{
    return Get_StringFromEEPROM(BellButtonAptIdToCall);
}

void Eeprom_OutdoorPanel__8106::Set_BellButtonSettings__AptIdToCall(const QString& aptId)
{
    setSlotText(BellButtonAptIdToCall, TextSlotSize, aptId);
}

QString Eeprom_OutdoorPanel__8106::Get_EnterButtonSettings__AptIdToCall() const
{
    return Get_StringFromEEPROM(EnterButtonAptIdToCall);
}

void Eeprom_OutdoorPanel__8106::Set_EnterButtonSettings__AptIdToCall(const QString& aptId)
{
    setSlotText(EnterButtonAptIdToCall, TextSlotSize, aptId);
}

QString Eeprom_OutdoorPanel__8106::Get_HomeScreenSettings__Row0_Text() const
{
    return Get_StringFromEEPROM(HomeScreenRow0Text);
}

void Eeprom_OutdoorPanel__8106::Set_HomeScreenSettings__Row0_Text(const QString& text)
{
    setSlotText(HomeScreenRow0Text, TextSlotSize, text);
}

QString Eeprom_OutdoorPanel__8106::Get_HomeScreenSettings__Row1_Text() const
{
    return Get_StringFromEEPROM(HomeScreenRow1Text);
}

void Eeprom_OutdoorPanel__8106::Set_HomeScreenSettings__Row1_Text(const QString& text)
{
    setSlotText(HomeScreenRow1Text, TextSlotSize, text);
}

QString Eeprom_OutdoorPanel__8106::Get_HomeScreenSettings__Row2_Text() const
{
    return Get_StringFromEEPROM(HomeScreenRow2Text);
}

void Eeprom_OutdoorPanel__8106::Set_HomeScreenSettings__Row2_Text(const QString& text)
{
    setSlotText(HomeScreenRow2Text, TextSlotSize, text);
}

unsigned char Eeprom_OutdoorPanel__8106::Get_HomeScreenSettings__Row0_TextSize() const
{
    return Get_ByteFromEEPROM(HomeScreenRow0TextSize);
}

void Eeprom_OutdoorPanel__8106::Set_HomeScreenSettings__Row0_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(HomeScreenRow0TextSize, size);
}

unsigned char Eeprom_OutdoorPanel__8106::Get_HomeScreenSettings__Row1_TextSize() const
{
    return Get_ByteFromEEPROM(HomeScreenRow1TextSize);
}

void Eeprom_OutdoorPanel__8106::Set_HomeScreenSettings__Row1_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(HomeScreenRow1TextSize, size);
}

unsigned char Eeprom_OutdoorPanel__8106::Get_HomeScreenSettings__Row2_TextSize() const
{
    return Get_ByteFromEEPROM(HomeScreenRow2TextSize);
}

void Eeprom_OutdoorPanel__8106::Set_HomeScreenSettings__Row2_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(HomeScreenRow2TextSize, size);
}

bool Eeprom_OutdoorPanel__8106::Replace_DeviceInAllReferences(uint16_t oldId, const unsigned char* oldIp,
                                                              const char*, uint16_t newId,
                                                              const unsigned char* newIp, const char*)
{
    if (oldIp == nullptr || newIp == nullptr)
        return false;
    if (newId == oldId && std::memcmp(newIp, oldIp, 4) == 0)
        return false;
    return OutdoorPanelButtonTables::replaceInRelays(*this, oldId, oldIp, newId, newIp);
}
