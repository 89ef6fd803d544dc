#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The device's link to the cloud service: the site it belongs to and the two codes the cloud
// knows it by. An unlinked device holds site 0 and the placeholder codes.
class eeprom__section_norva_cloud_settings : public virtual eeprom__base
{
public:
    eeprom__section_norva_cloud_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    bool Get_NorvaCloudSettings__Linked() const;
    uint32_t Get_NorvaCloudSettings__SiteId() const;
    QString Get_NorvaCloudSettings__SiteId_Str() const;
    void Set_NorvaCloudSettings__SiteId_Str(const QString& siteId);
    void Clear_NorvaCloudSettings__SiteId();

    QString Get_NorvaCloudSettings__UniqueCode() const;
    void Set_NorvaCloudSettings__UniqueCode(const QString& code);
    void Reset_NorvaCloudSettings__UniqueCode();

    QString Get_NorvaCloudSettings__BindingCode() const;
    void Set_NorvaCloudSettings__BindingCode(const QString& code);
    void Reset_NorvaCloudSettings__BindingCode();

    static const char* const PlaceholderUniqueCode;
    static const char* const PlaceholderBindingCode;

private:
    uint32_t m_sectionOffset;
};
