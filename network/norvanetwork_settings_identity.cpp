// A device's identity: the ID, IP address or description edited in the device table and sent to
// that device alone, and the announcements 587 (identity change) and 588 (relay names) that tell
// every device of the site.
#include "norvanetwork.h"

#include "command.h"
#include "relaynamesofimage.h"

#include "common/genlib_address.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>
#include <functional>

namespace {

constexpr unsigned long kEchoWaitMs = 4000;
constexpr unsigned long kPauseAfter587Ms = 2000;
constexpr unsigned long kPauseAfter588Ms = 3500;
constexpr unsigned long kPauseAfterChangeMs = 400;

// The record is changed by its MAC: two records may share an ID.
void changeRecord(NorvaDevices* devices, const QString& macText, const std::function<void(NorvaDevice&)>& change)
{
    QMutexLocker lock(devices->GetMutex());
    QHash<QString, NorvaDevice>* list = devices->GetDeviceList();
    const auto it = list->find(macText);
    if (it != list->end())
        change(*it);
}

} // namespace

void NorvaNetwork::SendDeviceIdentityPacket_587(const QString& macText, const QString& newId,
                                                const QString& newIp, const QString& newDescription)
{
    // The current values are the list's as they are now: callers update the list afterwards.
    const NorvaDevice current = m_devices->GetDeviceInfo(macText);
    const unsigned short currentId = m_devices->GetDeviceParameter_DeviceID(macText);
    const QString currentDescription = m_devices->GetDeviceParameter_DeviceDescription_Str(macText);
    const unsigned char type = m_devices->GetDeviceParameter_TypeOfDevice(macText);
    Command frame;
    frame.Build_DeviceIdentity587(currentId, current.IpAddress, currentDescription, macText, type, newId, newIp,
                                  newDescription);
    SendWithoutAnswer(frame.ToByteArray(), QString::fromLatin1(BroadcastAddress));
    PlatformDelay::sleepMs(kPauseAfter587Ms);
}

void NorvaNetwork::SendDeviceIdentityPacket_588(const QString& macText, const QString& id, const QString& ip,
                                                const QString& description, const unsigned char* image,
                                                uint32_t size)
{
    const unsigned char type = m_devices->GetDeviceParameter_TypeOfDevice(macText);
    if (type != 0xBB && type != 0xCC)
        return;
    const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(macText);
    if (!RelayNamesOfImage::hasRelayNames(modelId)) {
        emit ViewMessageBox(QStringLiteral("RIEMPIRE!!!"), 3);
        return;
    }
    RelayNamesOfImage names;
    if (!names.read(modelId, image, size)) {
        qDebug() << "ERROR IN NorvaNetwork::SendDeviceIdentityPacket_588: image too short for model" << modelId;
        return;
    }
    const NorvaDevice listed = m_devices->GetDeviceInfo(macText);
    unsigned char flags = 0;
    if (names.text[0] != listed.Relay1_Name)
        flags |= 1;
    if (names.text[1] != listed.Relay2_Name)
        flags |= 2;
    if (flags == 0)
        return;
    Command frame;
    frame.Build_DeviceIdentity588(id, ip, description, macText, type, modelId, flags, names.text[0],
                                  names.text[1]);
    SendWithoutAnswer(frame.ToByteArray(), QString::fromLatin1(BroadcastAddress));
    PlatformDelay::sleepMs(kPauseAfter588Ms);
}

bool NorvaNetwork::SendIdentityCommandWithEcho(const QByteArray& frame, const QString& deviceIp,
                                               unsigned short code)
{
    // Sent once; only an exact copy from the device's own address confirms it.
    Request request = deviceRequest(frame, deviceIp, code, kEchoWaitMs);
    request.tries = 1;
    request.test = AnswerTest::Echo;
    return RunRequest(request);
}

void NorvaNetwork::OnNorvaDeviceParamChangedFromMainWindow(QString DeviceMAC_Str, unsigned short DeviceID,
                                                           unsigned short DeviceParamIndex, QVariant NewValue)
{
    const QByteArray newIp = NewValue.toByteArray();
    const QString newDescription = NewValue.toString();
    const bool valueOk = (DeviceParamIndex == 0) || (DeviceParamIndex == 1 && newIp.size() == 4) ||
                         (DeviceParamIndex == 3 && !newDescription.isEmpty());
    if (!valueOk) {
        qDebug() << "ERROR IN NorvaNetwork::OnNorvaDeviceParamChangedFromMainWindow: change" << DeviceParamIndex
                 << "not handled";
        if (DeviceParamIndex == 0 || DeviceParamIndex == 1 || DeviceParamIndex == 3)
            emit SetPrecedentValueOnDevicesTable(DeviceParamIndex, DeviceMAC_Str);
        return;
    }

    emit ChangeStatusLabelText(tr("UPDATING..."));
    emit EnableDisableMainWindow(false);
    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_StringFromMac(DeviceMAC_Str);

    if (DeviceParamIndex == 3) {
        for (unsigned char part = 1; part <= 4; ++part) {
            Command frame;
            frame.Build_SetDeviceDescriptionPart(DeviceID, part, newDescription);
            if (!SendIdentityCommandWithEcho(frame.ToByteArray(), deviceIp,
                                             static_cast<unsigned short>(532 + part))) {
                emit ViewMessageBox(
                    tr("An error was occurred while setting parameter DEVICE_DESCRIPTION %1").arg(part), 2);
                emit SetPrecedentValueOnDevicesTable(3, DeviceMAC_Str);
                emit EnableDisableMainWindow(true);
                emit ChangeStatusLabelText(QString());
                emit EnableDisableMainWindow(true);
                return;
            }
        }
        SendDeviceIdentityPacket_587(DeviceMAC_Str, QString(), QString(), newDescription);
        changeRecord(m_devices, DeviceMAC_Str, [&](NorvaDevice& d) { d.Description = newDescription; });
    } else {
        Command frame;
        if (DeviceParamIndex == 0)
            frame.Build_SetDeviceID_FromMacString(DeviceID, DeviceMAC_Str);
        else
            frame.Build_SetDeviceIP(reinterpret_cast<const unsigned char*>(newIp.constData()), DeviceID);
        const unsigned short code = DeviceParamIndex == 0 ? Command::SetDeviceId : Command::SetDeviceIp;
        if (SendIdentityCommandWithEcho(frame.ToByteArray(), deviceIp, code)) {
            if (DeviceParamIndex == 0) {
                SendDeviceIdentityPacket_587(DeviceMAC_Str, QString::number(DeviceID), QString(), QString());
                m_devices->SetDeviceParameter_DeviceID(DeviceMAC_Str, DeviceID);
            } else {
                const QString ipText =
                    GENLIB__IpAddressToString(reinterpret_cast<const unsigned char*>(newIp.constData()));
                SendDeviceIdentityPacket_587(DeviceMAC_Str, QString(), ipText, QString());
                changeRecord(m_devices, DeviceMAC_Str, [&](NorvaDevice& d) {
                    std::memcpy(d.IpAddress, newIp.constData(), 4);
                    d.IpAddress_Str = ipText;
                });
            }
        } else {
            emit ViewMessageBox(tr("An error was occurred while setting parameter ") +
                                    (DeviceParamIndex == 0 ? tr("Device ID") : tr("Device IP")),
                                2);
            emit SetPrecedentValueOnDevicesTable(DeviceParamIndex, DeviceMAC_Str);
        }
    }
    PlatformDelay::sleepMs(kPauseAfterChangeMs);
    emit ChangeStatusLabelText(QString());
    emit EnableDisableMainWindow(true);
}
