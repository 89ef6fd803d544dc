#include "eeprom__section_norva_cloud_settings.h"

namespace {

constexpr uint32_t SiteId = 0;
constexpr uint32_t UniqueCode = 16;
constexpr uint32_t UniqueCodeSlot = 48;
constexpr uint32_t BindingCode = 64;
// The cloud issues 32-character binding codes; the bytes behind the code's NUL belong to the
// device and are never written.
constexpr uint32_t BindingCodeSlot = 33;

} // namespace

const char* const eeprom__section_norva_cloud_settings::PlaceholderUniqueCode = "DEV_UNIQUE_CODE_";
const char* const eeprom__section_norva_cloud_settings::PlaceholderBindingCode =
    "DEV_BINDING_CODE________________";

eeprom__section_norva_cloud_settings::eeprom__section_norva_cloud_settings(unsigned char* image,
                                                                           uint32_t imageSize,
                                                                           uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

bool eeprom__section_norva_cloud_settings::Get_NorvaCloudSettings__Linked() const
{
    return Get_NorvaCloudSettings__SiteId() != 0;
}

uint32_t eeprom__section_norva_cloud_settings::Get_NorvaCloudSettings__SiteId() const
{
    return Get_UInt32FromEEPROM(m_sectionOffset + SiteId);
}

QString eeprom__section_norva_cloud_settings::Get_NorvaCloudSettings__SiteId_Str() const
{
    return QString::number(Get_NorvaCloudSettings__SiteId());
}

void eeprom__section_norva_cloud_settings::Set_NorvaCloudSettings__SiteId_Str(const QString& siteId)
{
    bool ok = false;
    const uint32_t value = siteId.toUInt(&ok, 10);
    Set_UInt32OnEEPROM(m_sectionOffset + SiteId, ok ? value : 0);
}

void eeprom__section_norva_cloud_settings::Clear_NorvaCloudSettings__SiteId()
{
    Set_UInt32OnEEPROM(m_sectionOffset + SiteId, 0);
}

QString eeprom__section_norva_cloud_settings::Get_NorvaCloudSettings__UniqueCode() const
{
    return Get_StringFromEEPROM(m_sectionOffset + UniqueCode);
}

void eeprom__section_norva_cloud_settings::Set_NorvaCloudSettings__UniqueCode(const QString& code)
{
    setSlotText(m_sectionOffset + UniqueCode, UniqueCodeSlot, code);
}

void eeprom__section_norva_cloud_settings::Reset_NorvaCloudSettings__UniqueCode()
{
    Set_NorvaCloudSettings__UniqueCode(QString::fromLatin1(PlaceholderUniqueCode));
}

QString eeprom__section_norva_cloud_settings::Get_NorvaCloudSettings__BindingCode() const
{
    return Get_StringFromEEPROM(m_sectionOffset + BindingCode);
}

void eeprom__section_norva_cloud_settings::Set_NorvaCloudSettings__BindingCode(const QString& code)
{
    setSlotText(m_sectionOffset + BindingCode, BindingCodeSlot, code);
}

void eeprom__section_norva_cloud_settings::Reset_NorvaCloudSettings__BindingCode()
{
    Set_NorvaCloudSettings__BindingCode(QString::fromLatin1(PlaceholderBindingCode));
}
