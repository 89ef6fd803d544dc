#include "callbuttonassignments.h"

#include "common/genlib_text.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/outdoorpanelbuttontables.h"
#include "devicemodel/outdoorpanelcallbuttons.h"
#include "registry/norvadevices.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>

#include <cstring>

namespace {

using Tables = OutdoorPanelButtonTables;
constexpr uint32_t LargestImage = 0x20000;

bool isCallTarget(const NorvaDevice& d)
{
    return (d.TypeOfDevice == 0xAA || d.TypeOfDevice == 0xDD || d.TypeOfDevice == 0xCC) && d.ModelID != 27;
}

unsigned char* recordOf(OutdoorPanelCallButtons* view, int button)
{
    return view->Get_ButtonsIntercomsMap_Ptr() + Tables::ButtonRecordSize * uint32_t(button);
}

} // namespace

CallButtonAssignments::CallButtonAssignments(OutdoorPanelCallButtons* edited, NorvaDevices* devices, bool offline)
    : m_edited(edited), m_devices(devices), m_offline(offline)
{
}

QString CallButtonAssignments::label(unsigned short id, const QString& description)
{
    return QString::number(id) + QStringLiteral(" -  ") + description;
}

int CallButtonAssignments::count(int button) const
{
    if (button < 0 || button >= int(Tables::ButtonCount))
        return 0;
    return Tables::targetCount(*m_edited, uint32_t(button));
}

unsigned short CallButtonAssignments::entryId(int button, int entry) const
{
    if (entry < 0 || entry >= count(button))
        return 0;
    const unsigned char* e = recordOf(m_edited, button) + Tables::TargetSize * uint32_t(entry);
    return uint16_t(e[0] | (e[1] << 8));
}

CallButtonAssignments::Found CallButtonAssignments::lookUp(unsigned short id) const
{
    Found result;
    if (!m_devices)
        return result;
    if (!m_offline) {
        if (m_devices->GetDeviceMAC_StringFromDeviceID(id) == QLatin1String("00:00:00:00:00:00"))
            return result;
        result.found = true;
        m_devices->GetDeviceIpAddress(id, result.ip);
        result.description = m_devices->GetDeviceParameter_DeviceDescription_Str(id);
        return result;
    }
    QByteArray image(int(LargestImage), '\0');
    for (auto it = m_devices->GetDeviceList()->cbegin(); it != m_devices->GetDeviceList()->cend(); ++it) {
        image.fill('\0');
        if (m_devices->GetDeviceParameter_DeviceEepromMap(it.key(), reinterpret_cast<unsigned char*>(image.data())) < 512)
            continue;
        eeprom__base header(reinterpret_cast<unsigned char*>(image.data()), LargestImage);
        if (header.Get_BaseSettings__Id() != id)
            continue;
        result.found = true;
        header.Get_BaseSettings__IpAddress(result.ip);
        result.description = header.Get_BaseSettings__Description_Str();
        return result;
    }
    return result;
}

QString CallButtonAssignments::tableLabel(unsigned short id) const
{
    const QString description = lookUp(id).description;
    return label(id, description.isEmpty()
                         ? QCoreApplication::translate("CallButtonAssignments", "NO DESCRIPTION")
                         : description);
}

QStringList CallButtonAssignments::available(int button) const
{
    QStringList labels;
    if (!m_devices || !isChooserButton(button))
        return labels;
    QByteArray image(int(LargestImage), '\0');
    for (auto it = m_devices->GetDeviceList()->cbegin(); it != m_devices->GetDeviceList()->cend(); ++it) {
        const NorvaDevice& d = it.value();
        if (!isCallTarget(d))
            continue;
        unsigned short id = d.DeviceID;
        QString description;
        if (m_offline) {
            image.fill('\0');
            m_devices->GetDeviceParameter_DeviceEepromMap(it.key(), reinterpret_cast<unsigned char*>(image.data()));
            eeprom__base header(reinterpret_cast<unsigned char*>(image.data()), LargestImage);
            id = header.Get_BaseSettings__Id();
            description = header.Get_BaseSettings__Description_Str();
        } else {
            if (id == NorvaDevice::NotInitializedId)
                continue;
            description = m_devices->GetDeviceParameter_DeviceDescription_Str(it.key());
        }
        bool listed = false;
        for (int i = 0; i < count(button) && !listed; ++i)
            listed = entryId(button, i) == id;
        if (!listed)
            labels << label(id, description);
    }
    return labels;
}

CallButtonAssignments::Add CallButtonAssignments::add(int button, const QString& deviceLabel, unsigned short* id)
{
    if (!isChooserButton(button))
        return Add::Refused;
    const int n = count(button);
    if (n >= MaxDevices)
        return Add::Full;
    unsigned short target = 0;
    char name[32] = {};
    GENLIB__SplitIdAndDescription(&target, name, deviceLabel);
    const Found device = lookUp(target);
    if (m_offline)
        qDebug() << "Device IP Recuperato";
    unsigned char* record = recordOf(m_edited, button);
    unsigned char* entry = record + Tables::TargetSize * uint32_t(n);
    entry[0] = uint8_t(target);
    entry[1] = uint8_t(target >> 8);
    std::memcpy(entry + 2, device.ip, 4); // 0.0.0.0 when no device matched
    record[Tables::TargetCountOffset] = uint8_t(n + 1);
    if (id)
        *id = target;
    return Add::Added;
}

int CallButtonAssignments::remove(int button, unsigned short id, bool* offerAgain)
{
    int row = -1;
    for (int i = 0; i < count(button) && row < 0; ++i) {
        if (entryId(button, i) == id)
            row = i;
    }
    if (offerAgain) {
        unsigned char ip[4] = {};
        if (m_devices)
            m_devices->GetDeviceIpAddress(id, ip);
        *offerAgain = (ip[0] | ip[1] | ip[2] | ip[3]) != 0;
    }
    if (row >= 0)
        m_edited->Remove_ButtonsIntercomsMap_Element(uint8_t(button), uint8_t(row));
    return row;
}

QString CallButtonAssignments::buttonText(unsigned short buttonNumber)
{
    return buttonNumber > 40 ? QCoreApplication::translate("CallButtonAssignments", "INT. ") +
                                   QString::number(buttonNumber - 40)
                             : QCoreApplication::translate("CallButtonAssignments", "EXT. ") +
                                   QString::number(buttonNumber);
}

bool CallButtonAssignments::differ(const OutdoorPanelCallButtons& edited, const OutdoorPanelCallButtons& device)
{
    for (uint16_t b = 0; b < Tables::ButtonCount; ++b) {
        if (edited.Get_SipAddressBookElement__Type(b) != device.Get_SipAddressBookElement__Type(b))
            return true;
    }
    for (uint16_t b = 0; b < Tables::ButtonCount; ++b) {
        if (edited.Get_SipAddressBookElement__Type(b) != 0 &&
            edited.Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(b) !=
                device.Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(b))
            return true;
    }
    QByteArray a(int(Tables::ButtonsIntercomsMapSize), '\0');
    QByteArray b(int(Tables::ButtonsIntercomsMapSize), '\0');
    edited.Get_ButtonsIntercomsMap(reinterpret_cast<unsigned char*>(a.data()));
    device.Get_ButtonsIntercomsMap(reinterpret_cast<unsigned char*>(b.data()));
    return a != b;
}
