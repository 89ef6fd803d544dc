// Actions in words, and the lookups of other devices and of a device's setting files that the
// sections share.
#include "sitedossier.h"

#include "common/devicetextcodec.h"
#include "devicemodel/section__action_settings.h"
#include "registry/norvadevices.h"

#include <cstring>

namespace {

// A NUL-terminated text read within its slot.
QString slotText(const char* text, int slotSize, bool utf8)
{
    const int length = int(qstrnlen(text, uint(slotSize)));
    return utf8 ? QString::fromUtf8(text, length) : DeviceTextCodec::fromDevice(text, length);
}

template <std::size_t N>
QString slotText(const char (&text)[N], bool utf8)
{
    return slotText(text, int(N), utf8);
}

QString buttonName(uint16_t index)
{
    const QString prefix = QStringLiteral("Simulate button pressure: ");
    if (index < 40)
        return prefix + QStringLiteral("EXT. ") + QString::number(index + 1);
    if (index == 40)
        return prefix + QStringLiteral("INT. 1");
    if (index == 41)
        return prefix + QStringLiteral("INT. 2");
    return QString();
}

} // namespace

QString SiteDossier::deviceDescription(unsigned short id) const
{
    return norvaDeviceList != nullptr ? norvaDeviceList->GetDeviceParameter_DeviceDescription_Str(id) : QString();
}

QString SiteDossier::remoteRelayName(unsigned short id, unsigned int relayNumber) const
{
    if (norvaDeviceList == nullptr || (relayNumber != 1 && relayNumber != 2))
        return QString();
    const NorvaDevice record = norvaDeviceList->GetDeviceInfo(norvaDeviceList->GetDeviceMAC_StringFromDeviceID(id));
    return relayNumber == 1 ? record.Relay1_Name : record.Relay2_Name;
}

QString SiteDossier::remoteRelayText(unsigned short id, unsigned int relayNumber) const
{
    const QString notFound = QStringLiteral("Device not found");
    QString description = deviceDescription(id);
    QString name = remoteRelayName(id, relayNumber);
    return QStringLiteral("Device : ") + QString::number(id) + QStringLiteral("  |  ") +
           (description.isEmpty() ? notFound : description) + QStringLiteral(" Relay: ") +
           (name.isEmpty() ? notFound : name);
}

QString SiteDossier::actionText(unsigned short deviceId, const QString& fileName)
{
    NorvaDevice_FileManager* files = deviceFileManagers.value(deviceId, nullptr);
    if (files == nullptr)
        return QString();
    unsigned char* rows = nullptr;
    unsigned char* remote = nullptr;
    uint32_t length = 0;
    files->Get_FileTable_Rows(fileName, true, false, &rows, &remote, &length);
    if (rows == nullptr || length < section__action_settings::RecordSize)
        return QString(); // no whole record to read
    section__action_settings record;
    record.Init(rows, section__action_settings::RecordSize, 0);
    QString text;
    GetAction(&text, &record);
    return ReinterpretateCharacters(text);
}

bool SiteDossier::addressBookRows(unsigned short deviceId, const QString& fileName, unsigned char** rows,
                                  uint32_t* length)
{
    *rows = nullptr;
    *length = 0;
    NorvaDevice_FileManager* files = deviceFileManagers.value(deviceId, nullptr);
    if (files == nullptr)
        return false;
    unsigned char* remote = nullptr;
    files->Get_FileTable_Rows(fileName, true, false, rows, &remote, length);
    if (*rows == nullptr)
        *length = 0;
    return *length > 0;
}

void SiteDossier::GetAction(QString* text, section__action_settings* record)
{
    if (text == nullptr || record == nullptr || record->Get_Action__Disabled_Settings() == nullptr)
        return;
    const unsigned char type = static_cast<unsigned char>(record->Get_ActionType() & 0xFF);
    const auto target = [this](unsigned short id, const QString& stored) {
        const QString description = deviceDescription(id);
        return description.isEmpty() ? stored + QStringLiteral(" (Device not found)") : description;
    };
    switch (type) {
    case 1:
        *text = QStringLiteral("Disabled");
        break;
    case 2:
        *text = QStringLiteral("Trig local output ") +
                QString::number(uint32_t(record->Get_Action__TrigLocalRelay_Settings()->OutputId));
        break;
    case 3: {
        const auto* a = record->Get_Action__TrigRemoteRelay_Settings();
        *text = QStringLiteral("Trig relay ") + QString::number(uint32_t(a->OutputId)) + QStringLiteral(" of ") +
                target(a->RemoteDeviceId, slotText(a->RemoteDeviceDescription, false));
        break;
    }
    case 4:
        *text = QStringLiteral("Trig relay ") +
                QString::number(uint32_t(record->Get_Action__TrigCurrentDoorPanelRelay_Settings()->OutputId)) +
                QStringLiteral(" of the current door pannel");
        break;
    case 5: {
        const auto* a = record->Get_Action__StartCameraRecall_Settings();
        *text = QStringLiteral("Start camera recall to ") + target(a->DoorPanelId, slotText(a->DoorPanelDescription, false));
        break;
    }
    case 6: {
        const auto* a = record->Get_Action__StartIntercomCall_Settings();
        *text = QStringLiteral("Start intercom call to ") + target(a->IntercomId, slotText(a->IntercomDescription, false));
        break;
    }
    case 7:
        *text = QStringLiteral("Start SIP Call to id: ") +
                slotText(record->Get_Action__StartSipCall_Settings()->IdToCall, true);
        break;
    case 8:
        *text = QStringLiteral("Enable or disable privacy");
        break;
    case 9:
        *text = QStringLiteral("Send DTMF: ") + slotText(record->Get_Action__SendDtmf_Settings()->DtmfString, false);
        break;
    case 10:
        *text = QStringLiteral("Accept incoming call or close conversation");
        break;
    case 11:
        *text = QStringLiteral("Reject incoming call or close conversation");
        break;
    case 12:
        *text = QStringLiteral("Send message to LumaqLogger");
        break;
    case 13:
        *text = QStringLiteral("Call apartment") + QStringLiteral(" id: ") +
                slotText(record->Get_Action__CallAptId_Settings()->AptId, false);
        break;
    case 14:
        *text = buttonName(record->Get_Action__CallAptIdx_Settings()->AptIdx);
        break;
    case 15: {
        const auto* a = record->Get_Action__StartSipDirectCall_Settings();
        *text = QStringLiteral("Start SIP Direct IP Call: ") +
                QString::asprintf("%d.%d.%d.%d:%d", a->IpAddressToCall[0], a->IpAddressToCall[1],
                                  a->IpAddressToCall[2], a->IpAddressToCall[3], int(uint16_t(a->PortToCall))) +
                QStringLiteral("  |  ") + slotText(a->Description, false);
        break;
    }
    case 16:
        *text = QStringLiteral("Start Camera Recall (Id): ") +
                QString::number(record->Get_Action__StartCameraRecall_TZ8135_Settings()->DoorPanelId);
        break;
    case 17:
        *text = QStringLiteral("Trig Remote Output (Id): ") +
                QString::number(record->Get_Action__TrigRemoteRelay_TZ8135_Settings()->OutputId);
        break;
    case 18:
        *text = QStringLiteral("Trig Current Panel Relay (Id): ") +
                QString::number(record->Get_Action__TrigCurrentDoorPanelRelay_TZ8135_Settings()->OutputId);
        break;
    default:
        break; // no description
    }
}
