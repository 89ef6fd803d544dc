// Offline mode: applying every pending change. Each device gets its configuration address again, the
// devices without changes are released, then the forced files and changed images are written.
#include "norvanetwork.h"

#include "command.h"
#include "devicelistsnapshot.h"

#include "devicemodel/eeprom__base.h"
#include "platform/devicetextcodec.h"
#include "platform/platformdelay.h"
#include "registry/genlib_address.h"
#include "registry/genlib_firmware.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPair>

#include <cstring>

namespace {

constexpr unsigned long kConfigurationEchoWaitMs = 1000;

struct PendingWrites
{
    bool image = false;
    QVector<QPair<QString, QByteArray>> files; // forced files: name and local copy
};

PendingWrites pendingWritesOf(NorvaDevices* devices, const QString& macText)
{
    PendingWrites pending;
    QMutexLocker lock(devices->GetMutex());
    pending.image = devices->GetDeviceParameter_OfflineMode_UpdateEepromFlag(macText);
    NorvaDevice_FileManager* files = devices->GetDeviceParameter_OfflineMode_FileManager(macText);
    if (!files)
        return pending;
    for (unsigned char i = 0; i < files->Get_NumOfFiles(); ++i) {
        const QString name = files->Get_FileNameFromIndex(i);
        QByteArray local;
        if (files->Get_ForceRewriteFlag(name) && files->Get_File(name, true, false, &local, nullptr) == 0)
            pending.files.append(qMakePair(name, local));
    }
    return pending;
}

} // namespace

void NorvaNetwork::OnApplyAllChangesToDevices__InOfflineMode()
{
    emit ApplyAllChangesToDevices__InOfflineMode__Esit(ApplyAllChangesToDevices__Steps());
}

bool NorvaNetwork::ApplyAllChangesToDevices__Steps()
{
    ResetArpTable();
    const QVector<DeviceListSnapshot::Entry> devices = DeviceListSnapshot::take(m_devices);
    const uint32_t n = uint32_t(devices.size());
    const QString broadcast = QString::fromLatin1(BroadcastAddress);
    const QString label = tr("Saving Settings..");
    auto progress = [&](uint32_t maximum, uint32_t value) {
        emit Show_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true, label, 0, maximum,
                                                   value);
    };
    auto fail = [&]() {
        CloseProgress(1);
        return false;
    };
    progress(n, 0);

    // Step 1: the devices learn the PC card's MAC address.
    Command macFrame;
    macFrame.Build_MacAddressCommand(Command::BroadcastDeviceId, CardInUse().macAddress);
    SendWithoutAnswer(macFrame.ToByteArray(), broadcast);
    PlatformDelay::sleepMs(100);
    SendWithoutAnswer(macFrame.ToByteArray(), broadcast);
    PlatformDelay::sleepMs(500);

    // Step 2: every device confirms its configuration address; one silence ends the apply.
    qDebug() << "STEP 2";
    for (uint32_t k = 0; k < n; ++k) {
        progress(n, k);
        const DeviceListSnapshot::Entry& d = devices.at(int(k));
        unsigned char configurationIp[4] = {};
        GENLIB__IpAddressStringToBytes(d.configurationIpText, configurationIp);
        Command frame;
        frame.Build_SetDeviceConfigurationIP(configurationIp, d.mac);
        Request request = deviceRequest(frame.ToByteArray(), broadcast, Command::SetConfigurationIp,
                                        kConfigurationEchoWaitMs);
        request.tries = 1;
        request.test = AnswerTest::Echo;
        if (!RunRequest(request))
            return fail();
    }

    // Step 3: devices with nothing to write are released at once.
    qDebug() << "STEP 3";
    progress(n, 0);
    QVector<PendingWrites> pending;
    for (uint32_t k = 0; k < n; ++k) {
        progress(n, k);
        const DeviceListSnapshot::Entry& d = devices.at(int(k));
        pending.append(pendingWritesOf(m_devices, d.macText));
        if (pending.last().image || !pending.last().files.isEmpty())
            continue;
        Command release;
        release.Build_Release();
        SendWithoutAnswer(release.ToByteArray(), d.configurationIpText);
        PlatformDelay::sleepMs(100);
    }

    // Step 4: forced files first, then the changed image.
    qDebug() << "STEP 4";
    progress(n + 1, 0);
    for (uint32_t k = 0; k < n; ++k) {
        const DeviceListSnapshot::Entry& d = devices.at(int(k));
        for (const auto& file : qAsConst(pending.at(int(k)).files)) {
            qDebug() << QStringLiteral("DEVO RISCRIVERE: ") + file.first + QStringLiteral(" SUL DISPOSITIVO ID ") +
                            QString::number(d.id);
            if (WriteFileToDevice(d.id, file.first, file.second, false, 0) != 0)
                return fail();
        }
        if (pending.at(int(k)).image) {
            const uint32_t size = GENLIB__GetEepromSizeFromModelID(d.modelId);
            QByteArray image(0x20000, '\0');
            unsigned char* buffer = reinterpret_cast<unsigned char*>(image.data());
            // An image the list does not hold whole cannot be written.
            if (!isKnownDeviceModelId(d.modelId) ||
                m_devices->GetDeviceParameter_DeviceEepromMap(d.macText, buffer) != size ||
                !WriteAllDeviceEEPROM(d.id, buffer, size, false, 0))
                return fail();
            const eeprom__base view(buffer, size);
            const unsigned short newId = view.Get_BaseSettings__Id();
            unsigned char ip[4] = {};
            view.Get_BaseSettings__IpAddress(ip);
            char description[33] = {};
            view.Get_BaseSettings__Description(reinterpret_cast<unsigned char*>(description));
            m_devices->SetDeviceParameter_DeviceID(d.macText, newId);
            QMutexLocker lock(m_devices->GetMutex());
            QHash<QString, NorvaDevice>* list = m_devices->GetDeviceList();
            const auto it = list->find(d.macText);
            if (it != list->end()) {
                std::memcpy(it->IpAddress, ip, 4);
                it->IpAddress_Str = GENLIB__IpAddressToString(ip);
                it->Description = DeviceTextCodec::fromDevice(
                    description, int(qstrnlen(description, eeprom__base::DescriptionSize)));
            }
        }
        progress(n + 1, k);
    }

    // Step 5: everyone released.
    qDebug() << "STEP 5";
    Command release;
    release.Build_Release();
    SendWithoutAnswer(release.ToByteArray(), broadcast);
    PlatformDelay::sleepMs(100);
    SendWithoutAnswer(release.ToByteArray(), broadcast);
    PlatformDelay::sleepMs(100);
    CloseProgress(1);
    return true;
}
