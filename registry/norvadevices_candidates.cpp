// The candidate lists of NorvaDevices: the devices that an address book, a call target or an
// action may point to.
#include "norvadevices.h"

#include "common/genlib_text.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"

#include <QMutexLocker>

#include <cstring>
#include <memory>

namespace {

enum class Names
{
    None,
    OutdoorPanels,
    IoModules,
    Both
};

struct ListRule
{
    QVector<unsigned char> types;
    bool excludeIdAndIp;
    Names names;
    const char* errorDescription; // for a model whose names cannot be read from its image
};

// A model object (on the heap: the large images are 128 KB) holding a copy of the stored image;
// bytes the record does not hold stay zero.
template <typename Model> std::unique_ptr<Model> modelWithImage(const QByteArray& image)
{
    auto model = std::make_unique<Model>();
    unsigned char* p = model->Get_EepromMapPointer();
    const uint32_t size = model->Get_EepromMapSize();
    std::memset(p, 0, size);
    std::memcpy(p, image.constData(), size_t(qMin<uint32_t>(size, uint32_t(image.size()))));
    return model;
}

template <typename Panel> void panelNames(const QByteArray& image, QString* names)
{
    const auto panel = modelWithImage<Panel>(image);
    names[0] = panel->Get_OutputsSettings__Relay1_Name();
    names[1] = panel->Get_OutputsSettings__Relay2_Name();
}

// Relay or output names of the image's model; false when this list does not know the model.
bool namesFromImage(unsigned short model, Names kinds, const QByteArray& image, QString* names)
{
    const bool panels = kinds == Names::OutdoorPanels || kinds == Names::Both;
    const bool modules = kinds == Names::IoModules || kinds == Names::Both;
    if (panels) {
        switch (model) {
        case 16:
            panelNames<Eeprom_OutdoorPanel__8107>(image, names);
            return true;
        case 18:
            panelNames<Eeprom_OutdoorPanel__8102>(image, names);
            return true;
        case 25:
            panelNames<Eeprom_OutdoorPanel__8109>(image, names);
            return true;
        case 26:
            panelNames<Eeprom_OutdoorPanel__8106>(image, names);
            return true;
        case 28:
            panelNames<Eeprom_OutdoorPanel__8101>(image, names);
            return true;
        default:
            break;
        }
    }
    if (modules && model == 20) {
        const auto io = modelWithImage<Eeprom_IO_Module_8127>(image);
        names[0] = io->OUT1->Get_OutputSettings__Name();
        names[1] = io->OUT2->Get_OutputSettings__Name();
        return true;
    }
    return false;
}

address_book_device_info_typedef element(const NorvaDevice& d, const ListRule& rule, bool fromImage,
                                         uint32_t imageSize)
{
    address_book_device_info_typedef e;
    if (!fromImage) {
        e.DeviceID = d.DeviceID;
        std::memcpy(e.IpAddress, d.IpAddress, 4);
        e.Description = d.Description;
        if (rule.names != Names::None) {
            e.OutputNames[0] = d.Relay1_Name;
            e.OutputNames[1] = d.Relay2_Name;
            e.NumOfOutputs = 2;
        }
        return e;
    }
    if (rule.names != Names::None) {
        if (!namesFromImage(d.ModelID, rule.names, d.EepromMap, e.OutputNames)) {
            // An image this list cannot read: a marked element that points at no address.
            const QString error = QString::fromLatin1(rule.errorDescription);
            e.DeviceID = 9000;
            e.Description = error;
            e.OutputNames[0] = error + QStringLiteral(" 1");
            e.OutputNames[1] = error + QStringLiteral(" 2");
            e.NumOfOutputs = 2;
            return e;
        }
        e.NumOfOutputs = 2;
    }
    const eeprom__base view(
        const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(d.EepromMap.constData())),
        imageSize);
    e.DeviceID = view.Get_BaseSettings__Id();
    view.Get_BaseSettings__IpAddress(e.IpAddress);
    e.Description = view.Get_BaseSettings__Description_Str();
    return e;
}

} // namespace

namespace {
QVector<address_book_device_info_typedef> build(const QHash<QString, NorvaDevice>& devices,
                                                const ListRule& rule, unsigned short excludedId,
                                                const unsigned char* excludedIp, bool fromImage,
                                                bool skip8116, uint32_t (*imageSize)(const NorvaDevice&))
{
    QVector<address_book_device_info_typedef> out;
    for (const NorvaDevice& d : devices) {
        if (d.DeviceID >= NorvaDevice::NotInitializedId || !rule.types.contains(d.TypeOfDevice))
            continue;
        if (skip8116 && d.ModelID == 27)
            continue;
        if (rule.excludeIdAndIp &&
            (d.DeviceID == excludedId || (excludedIp && std::memcmp(d.IpAddress, excludedIp, 4) == 0)))
            continue;
        out.append(element(d, rule, fromImage, imageSize(d)));
    }
    GENLIB__SortDeviceInfoListByDescription(out.data(), out.size());
    return out;
}
} // namespace

QVector<address_book_device_info_typedef>
NorvaDevices::GetDeviceList_DoorPanelsAndIoModules(unsigned short excludedId,
                                                   const unsigned char excludedIp[4], bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    const ListRule rule{{0xBB, 0xCC}, true, Names::Both, "ERROR 9000"};
    return build(m_devices, rule, excludedId, excludedIp, fromImage, false, &NorvaDevices::storedImageSize);
}

QVector<address_book_device_info_typedef> NorvaDevices::GetDeviceList_IntercomsAndIoModules(bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    const ListRule rule{{0xAA, 0xDD, 0xCC}, false, Names::None, ""};
    return build(m_devices, rule, 0, nullptr, fromImage, true, &NorvaDevices::storedImageSize);
}

QVector<address_book_device_info_typedef>
NorvaDevices::GetDeviceList_Intercoms(unsigned short excludedId, const unsigned char excludedIp[4],
                                      bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    const ListRule rule{{0xAA, 0xDD}, true, Names::None, ""};
    return build(m_devices, rule, excludedId, excludedIp, fromImage, true, &NorvaDevices::storedImageSize);
}

QVector<address_book_device_info_typedef>
NorvaDevices::GetDeviceList_IoModules(unsigned short excludedId, const unsigned char excludedIp[4],
                                      bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    const ListRule rule{{0xCC}, true, Names::IoModules, "ERROR 7001"};
    return build(m_devices, rule, excludedId, excludedIp, fromImage, false, &NorvaDevices::storedImageSize);
}

QVector<address_book_device_info_typedef>
NorvaDevices::GetDeviceList_DoorPanels(unsigned short excludedId, const unsigned char excludedIp[4],
                                       bool fromImage)
{
    QMutexLocker locker(&m_mutex);
    const ListRule rule{{0xBB}, true, Names::OutdoorPanels, "ERROR 9000"};
    return build(m_devices, rule, excludedId, excludedIp, fromImage, false, &NorvaDevices::storedImageSize);
}
