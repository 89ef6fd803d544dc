// Before the cloud link wizard opens: every device is read, door panels not ready for the link
// refuse it, and the wizard gets one record per device with the site it is already linked to.
#include "network/norvanetwork.h"

#include "network/devicelistsnapshot.h"

#include "cloud/cloudimage.h"
#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_norva_cloud_settings.h"
#include "devicemodel/eeprom__section_norva_cloud_sip_settings.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>

#include <map>

namespace {

const unsigned short IpInterfaceModelId = 23;

bool isDoorPanelWithSipRule(unsigned short modelId)
{
    return modelId == 16 || modelId == 18; // 8107, 8102V
}

} // namespace

void NorvaNetwork::OnStartDevicesChecksBeforeLinkToVeVodod()
{
    qDebug() << "NorvaNetwork::OnStartDevicesChecksBeforeLinkToVeVodod()";
    if (m_devices->CheckIfAllDevicesAreIpInterfaces()) {
        emit ViewMessageBox(tr("No devices available"), 1);
        return;
    }
    const QString label = tr("Checking Norva Devices...");
    ShowProgress(1, label, 0, 100, 0);
    PlatformDelay::sleepMs(200);
    auto refuse = [this](const QString& text, unsigned char kind) {
        CloseProgress(1);
        emit ViewMessageBox(text, kind);
    };

    const QVector<DeviceListSnapshot::Entry> devices = DeviceListSnapshot::take(m_devices);
    const uint32_t count = uint32_t(devices.size());
    // One working object per model, reused for every device of that model.
    std::map<unsigned short, CloudImage> images;
    QVector<wizard_upload_to_cloud_dev_tables> records;
    uint32_t k = 0;
    for (const DeviceListSnapshot::Entry& d : devices) {
        ++k;
        if (d.modelId != IpInterfaceModelId) {
            if (d.modelId < 16 || d.modelId > 28)
                return refuse(tr("DEVICE NOT FOUND ON CHECKS"), 3);
            auto found = images.find(d.modelId);
            if (found == images.end())
                found = images.emplace(d.modelId, CloudImage::of(d.modelId)).first;
            const CloudImage& c = found->second;
            if (!ReadAllDeviceEEPROM(d.id, d.configurationIpText, c.base->Get_EepromMapPointer(), false, 0))
                return refuse(tr("ERROR READING DEVICE EEPROM"), 3);
            if (isDoorPanelWithSipRule(d.modelId)) {
                unsigned char v[3] = {}; // patch, minor, major
                c.base->Get_BaseSettings__FirmwareVersion(v);
                if (!GENLIB__FirmwareVersionAtLeast(v[2], v[1], v[0], 2, 0, 0, false))
                    return refuse(tr("There are one or more door panels with an old firmware version, please "
                                     "update before continuing"),
                                  3);
                if (!GENLIB__FirmwareVersionAtLeast(v[2], v[1], v[0], 2, 1, 2, false) &&
                    !c.cloud->Get_NorvaCloudSettings__Linked() &&
                    c.sip->Get_NorvaCloudSipSettings__ClientIsEnabled())
                    return refuse(
                        tr("One or more devices currently have the SIP client enabled, please disable the "
                           "SIP client before linking devices to the Norva Cloud or update device "
                           "firmware"),
                        2);
            }
            wizard_upload_to_cloud_dev_tables record;
            record.device_id = d.id;
            record.description = m_devices->GetDeviceParameter_DeviceDescription_Str(d.macText);
            record.model_id = d.modelId;
            record.linked_site_id = c.cloud->Get_NorvaCloudSettings__SiteId();
            records << record;
        }
        ShowProgress(1, label, 0, count, k);
    }
    CloseProgress(1);
    emit StartLinkDevicesToNorvaCloudWizard(records);
}
