// Discovery: finds the devices on the chosen network card, makes each one reachable (a temporary
// configuration address on the service address, its own address otherwise), asks each one who it
// is and leaves the device list filled for the device table.
#include "norvanetwork.h"

#include "command.h"
#include "devicelistsnapshot.h"

#include "common/genlib.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>

#include <cstring>

namespace {

constexpr unsigned long kAnswerWaitMs = 1000;
constexpr unsigned long kAfterMacAnnouncementMs = 500;
constexpr unsigned long kAfterDiscoverMs = 600;
constexpr unsigned long kTargetedFramePauseMs = 2;
constexpr unsigned long kDescriptionPauseMs = 1;
constexpr unsigned long kBeforeOfflineReleaseMs = 100;
constexpr unsigned long kFailureExitPauseMs = 50;
constexpr unsigned short kFirstConfigurationCounter = 11;
constexpr unsigned short kNoCard = 65535;
constexpr uint32_t kImageBufferSize = 0x20000;

const char kTitle[] = "Lumaq Revura";
const char kRetryText[] = "RITRASMISSIONE COMANDO";
// Where the installer gets a newer program.
const char kDownloadSite[] = "https://www.norva.example/lumaq-revura";

bool isZeroAddress(const unsigned char ip[4])
{
    return ip[0] == 0 && ip[1] == 0 && ip[2] == 0 && ip[3] == 0;
}

} // namespace

void NorvaNetwork::OnStartDiscoveryProcedure()
{
    QString errorText;
    DiscoveryProcedure(1, QVector<unsigned short>(), QString(), QStringList(), true, true, &errorText);
}

bool NorvaNetwork::DiscoveryProcedure(unsigned char mode, const QVector<unsigned short>& deviceIds,
                                      const QString& text, const QStringList& list, bool interactive,
                                      bool announce, QString* errorText)
{
    Q_UNUSED(text)
    Q_UNUSED(list)

    auto hideProgress = [this]() {
        emit Show_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
    };
    // Every failure: tell the installer (when asked to), hand the text back, forget the devices and
    // release them.
    auto failureExit = [&](const QString& message, unsigned char kind, const QString& returnedText) {
        if (interactive) {
            hideProgress();
            emit ViewMessageBox(message, kind);
            emit ResetMainWindow();
        }
        if (errorText)
            *errorText = returnedText;
        m_devices->ClearDeviceList();
        PlatformDelay::sleepMs(kFailureExitPauseMs);
        OnStartReleaseProcedure();
        return false;
    };
    auto fail = [&](const QString& message, unsigned char kind) {
        return failureExit(message, kind, message);
    };

    // --- Start --------------------------------------------------------------------------------------
    const bool automaticChoice =
        m_settings.GetValue(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE)) ==
        QLatin1String("1");
    m_bDevicesJoined = false;
    QList<NetworkCardRecord> cards = GENLIB__GetNetworkAdaptersList();
    if (automaticChoice) {
        // A card on the service address is tried first.
        for (int i = 1; i < cards.size(); ++i) {
            if (cards.at(i).ipAddress == QLatin1String(ServiceAddress)) {
                cards.swapItemsAt(0, i);
                break;
            }
        }
    }
    storeNetworkCards(cards);
    emit NorvaNetworkConnected(false);
    ResetArpTable();
    m_chosenNetworkCardIndex = 0;
    if (m_clientNetworkCardIndex != kNoCard)
        emit StopClient();
    m_clientNetworkCardIndex = kNoCard;
    if (!automaticChoice) {
        const QString key = QString::fromLatin1(APP_SETTING__NETWORK_CARD_TO_USE_IDX);
        bool ok = false;
        uint index = m_settings.GetValue(key).toUInt(&ok, 10);
        if (!ok)
            index = 0;
        if (index >= uint(m_networkCardCount)) {
            m_settings.SetValue(key, QStringLiteral("0"));
            index = 0;
        }
        m_chosenNetworkCardIndex = int(index);
    }
    m_devices->ClearDeviceList();

    // --- Card loop ----------------------------------------------------------------------------------
    bool found = false;
    int cardsTried = 0;
    int cardsBound = 0;
    QString unboundCard;
    for (;;) {
        if (m_chosenNetworkCardIndex >= m_networkCardCount) {
            m_chosenNetworkCardIndex -= 1;
            found = m_devices->GetDeviceCounter() != 0;
            break;
        }
        if (m_devices->GetDeviceCounter() != 0) {
            m_chosenNetworkCardIndex -= 1;
            found = true;
            break;
        }
        m_devices->ClearDeviceList();
        // A targeted search finds one device again in the middle of a procedure, while the devices
        // released before it may still answer at the addresses this run gave them: the pool goes on
        // from there, so that no two devices are ever reached at one address.
        if (mode != 2)
            m_configurationAddressCounter = kFirstConfigurationCounter;
        const NetworkCardRecord card = m_networkCards.at(m_chosenNetworkCardIndex);
        m_chosenNetworkCardIndex += 1;
        if (automaticChoice && card.wireless)
            continue;

        ++cardsTried;
        qDebug() << "--P0";
        const bool bound = emit StartClient(card.ipAddress, DevicePort);
        qDebug() << "--P1";
        if (bound) {
            ++cardsBound;
            Command frame;
            if (mode == 1) {
                frame.Build_MacAddressCommand(Command::BroadcastDeviceId, card.macAddress);
                SendWithoutAnswer(frame.ToByteArray(), QString::fromLatin1(BroadcastAddress));
                PlatformDelay::sleepMs(kAfterMacAnnouncementMs);
                frame.Build_Discover(Command::BroadcastDeviceId);
                SendWithoutAnswer(frame.ToByteArray(), QString::fromLatin1(BroadcastAddress));
                PlatformDelay::sleepMs(kAfterDiscoverMs);
            } else if (mode == 2) {
                for (unsigned short id : deviceIds) {
                    frame.Build_MacAddressCommand(id, card.macAddress);
                    SendWithoutAnswer(frame.ToByteArray(), QString::fromLatin1(BroadcastAddress));
                    PlatformDelay::sleepMs(kTargetedFramePauseMs);
                }
                PlatformDelay::sleepMs(kAfterMacAnnouncementMs);
                for (unsigned short id : deviceIds) {
                    frame.Build_Discover(id);
                    SendWithoutAnswer(frame.ToByteArray(), QString::fromLatin1(BroadcastAddress));
                    PlatformDelay::sleepMs(kTargetedFramePauseMs);
                }
                PlatformDelay::sleepMs(kAfterDiscoverMs);
            }
        } else if (unboundCard.isEmpty()) {
            unboundCard = card.ipAddress;
        }
        emit StopClient();

        if (!automaticChoice) {
            m_chosenNetworkCardIndex -= 1;
            found = m_devices->GetDeviceCounter() != 0;
            break;
        }
    }
    // Nothing could even be sent: saying "no devices" would hide the real fault.
    if (!found && cardsTried > 0 && cardsBound == 0) {
        return fail(
            tr("The network card %1 cannot be used to reach the devices (UDP port %2 may be in use by "
               "another program)")
                .arg(unboundCard)
                .arg(DevicePort),
            3);
    }

    QByteArray image(int(kImageBufferSize), '\0');
    auto* imageBuffer = reinterpret_cast<unsigned char*>(image.data());

    if (found) {
        // --- Found stage ----------------------------------------------------------------------------
        const NetworkCardRecord card = m_networkCards.at(m_chosenNetworkCardIndex);
        m_clientNetworkCardIndex = static_cast<unsigned short>(m_chosenNetworkCardIndex);
        if (!emit StartClient(card.ipAddress, DevicePort)) {
            return fail(
                tr("The network card %1 cannot be used to reach the devices (UDP port %2 may be in use "
                   "by another program)")
                    .arg(card.ipAddress)
                    .arg(DevicePort),
                3);
        }
        m_bDevicesJoined = true;
        emit NorvaNetworkConnected(true);
        ResetArpTable();

        if (m_bOfflineMode) {
            if (m_devices->CheckIfThereAreDevicesWithSameID() ||
                m_devices->CheckIfThereAreDevicesWithSameIP()) {
                return fail(
                    tr("There are two or more devices with the same ID, IP and/or Description, please "
                       "disable the offline mode in application preferences, close the program and then "
                       "reopen the Lumaq Revura"),
                    2);
            }
            if (m_devices->CheckIfAtLeastOneDeviceIsNotInitialized()) {
                return fail(tr("There are one or more uninitialized devices, please disable offline mode in "
                               "application preferences, close the program and then reopen the Lumaq Revura"),
                            2);
            }
        }

        if (card.ipAddress == QLatin1String(ServiceAddress)) {
            // --- Configuration addresses: every device gets one of the pool, by its MAC ---------------
            const QString confIpFailure =
                tr("An error was occurred while initialing device (can't set Device CONF IP)");
            for (const DeviceListSnapshot::Entry& d : DeviceListSnapshot::take(m_devices)) {
                unsigned char configurationIp[4] = {0, 0, 0, 0};
                GetNextConfigurationIpAddress(configurationIp);
                if (isZeroAddress(configurationIp))
                    return fail(confIpFailure, 3); // the pool is used up
                m_devices->SetDeviceConfigurationIpAddress(d.mac, configurationIp);
                Command frame;
                frame.Build_SetDeviceConfigurationIP(configurationIp, d.mac);
                Request request = deviceRequest(frame.ToByteArray(), QString::fromLatin1(BroadcastAddress),
                                                Command::SetConfigurationIp, kAnswerWaitMs);
                request.test = AnswerTest::Echo;
                request.retryText = QString::fromLatin1(kRetryText);
                if (!RunRequest(request))
                    return fail(confIpFailure, 3);
            }
        } else {
            // --- Reachability checks: the devices are reached at their own addresses ----------------
            const bool sameId = m_devices->CheckIfThereAreDevicesWithSameID();
            const bool sameIp = m_devices->CheckIfThereAreDevicesWithSameIP();
            if (sameId)
                qDebug() << "conflitto ID";
            if (sameIp)
                qDebug() << "conflitto IP";
            if (sameId || sameIp) {
                return fail(
                    tr("There are two or more devices with the same ID, IP and/or Description, please change "
                       "the IP address of your PC's network card to 172.20.0.1 and then repeat the "
                       "discovery process"),
                    2);
            }
            if (m_devices->CheckIfAtLeastOneDeviceIsNotInitialized()) {
                return fail(
                    tr("There are one or more uninitialized devices on the system, please change the IP "
                       "address of your PC's network card to 172.20.0.1 and then repeat the discovery "
                       "process"),
                    2);
            }
            const QVector<DeviceListSnapshot::Entry> devices = DeviceListSnapshot::take(m_devices);
            for (const DeviceListSnapshot::Entry& d : devices) {
                qDebug() << "MY IP: " + card.ipAddress;
                qDebug() << "DEVICE IP " + d.ipText;
                qDebug() << "DEVICE SUBNET " + card.subnetMask;
                if (GENLIB__AreIpAddressesInSameSubnet(card.ipAddressBytes, d.ip, card.subnetMaskBytes)) {
                    qDebug() << "DEVICE IS ON MY NET";
                } else {
                    qDebug() << "DEVICE IS NOT ON MY NET";
                    return fail(
                        tr("There are one or more devices that are in a different subnet and cannot be "
                           "reached, please change the ip address of your PC's network card to 172.20.0.1 "
                           "and then repeat the discovery process"),
                        2);
                }
            }
            for (const DeviceListSnapshot::Entry& d : devices)
                m_devices->SetDeviceConfigurationIpAddress(d.mac, d.ip);
        }

        // --- Interrogation ------------------------------------------------------------------------------
        ResetArpTable();
        const uint32_t progressMaximum = m_devices->GetDeviceCounter();
        uint32_t progressValue = 0;
        for (const DeviceListSnapshot::Entry& d : DeviceListSnapshot::take(m_devices)) {
            if (interactive) {
                emit Show_ProgramMainWindow_ProgressDialog(true, QString::fromLatin1(kTitle), true,
                                                           tr("Reading Settings.."), 0, progressMaximum,
                                                           progressValue);
                ++progressValue;
            }
            const unsigned short id = d.id;
            const QString macText = NorvaDevices::ConvertMacAddressToString(d.mac);
            const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_StringFromMac(macText);
            auto ask = [&](unsigned short code, unsigned short awaited, const QString& failureText,
                           Command* answer) {
                Command frame;
                frame.Build_Generic(id, code);
                Request request = deviceRequest(
                    frame.ToByteArray(), deviceIp, awaited, kAnswerWaitMs, [id, awaited](const Command& c) {
                        return c.GetSourceDeviceID() == id && c.GetCommandCode() == awaited;
                    });
                request.retryText = QString::fromLatin1(kRetryText);
                if (RunRequest(request, answer))
                    return true;
                fail(failureText + QString::number(id) + QLatin1Char('(') + macText + QLatin1Char(')'), 3);
                return false;
            };

            Command answer;
            if (!ask(Command::GetDeviceModel, Command::GetDeviceModelAnswer,
                     tr("Response to command GET_DEVICE_MODEL not received from device "), &answer))
                return false;
            m_devices->SetDeviceParameter_DeviceModel(
                macText, static_cast<unsigned short>(answer.GetParam1() & 0xFFFF));

            QString stepError;
            if (!ReadDeviceFirmwareAndSubmodel(id, macText, deviceIp, &stepError))
                return fail(stepError, 3);

            if (id == NorvaDevice::NotInitializedId)
                continue;

            if (!ask(Command::GetDeviceIp, Command::GetDeviceIpAnswer,
                     tr("Response to command GET_DEVICE_IP not received from device "), nullptr))
                return false;
            const QString descriptionFailures[4] = {
                tr("Response to command GET_DEVICE_DESCRIPTION_1 not received from device "),
                tr("Response to command GET_DEVICE_DESCRIPTION_2 not received from device "),
                tr("Response to command GET_DEVICE_DESCRIPTION_3 not received from device "),
                tr("Response to command GET_DEVICE_DESCRIPTION_4 not received from device "),
            };
            for (unsigned short part = 0; part < 4; ++part) {
                if (part > 0)
                    PlatformDelay::sleepMs(kDescriptionPauseMs);
                if (!ask(static_cast<unsigned short>(Command::GetDeviceDescription1 + part),
                         static_cast<unsigned short>(Command::GetDeviceDescription1Answer + part),
                         descriptionFailures[part], nullptr))
                    return false;
            }

            if (m_bOfflineMode) {
                QString message;
                switch (ReadDeviceEEPROMAndFiles__OfflineMode(id, macText, deviceIp, imageBuffer, &message)) {
                case OfflineReadOutcome::Done:
                    break;
                case OfflineReadOutcome::ImageFailure:
                    return fail(message, 3);
                case OfflineReadOutcome::FileFailure:
                    return failureExit(message, 3, QString());
                }
            }
        }
    }

    // --- Checks after the loop ----------------------------------------------------------------------
    if (!m_bOfflineMode && interactive)
        hideProgress();
    if (m_devices->CheckIfAtLeastOneDeviceHasNewerFirmware()) {
        return fail(
            tr("A newer version of the 'Lumaq Revura' is available. Please download the latest version "
               "from ") +
                QString::fromLatin1(kDownloadSite),
            2);
    }
    if (m_bOfflineMode) {
        if (m_devices->CheckIfAtLeastOneDeviceHasOldFirmware()) {
            return fail(
                tr("There are one or more devices with an old firmware, please disable the offline mode in "
                   "application preferences, close the program and then reopen the Lumaq Revura"),
                2);
        }
        if (m_devices->CheckIfThereAreDevicesWithSameID() || m_devices->CheckIfThereAreDevicesWithSameIP() ||
            m_devices->CheckIfThereAreDevicesWithSameDescription()) {
            return fail(
                tr("There are two or more devices with the same ID and/or IP and/or Description, please "
                   "disable the offline mode in application preferences, close the program and then "
                   "reopen the Lumaq Revura"),
                2);
        }
    }
    if (interactive && m_devices->CheckIfAtLeastOneDeviceIsNotInitialized()) {
        const bool initialise =
            emit ViewMessageBox_YesOrNo(tr("New Norva Devices Detected"),
                                        tr("There are one or more unitialized devices detected, initialize "
                                           "it? (Uninitialized devices can't be "
                                           "used)"),
                                        1);
        if (initialise && !InitializeNewDevices())
            return fail(tr("INIT ERROR"), 3);
    }
    {
        QString stepError;
        if (!ReadDoorPanelsAndIoModulesRelayNames(interactive, imageBuffer, &stepError))
            return fail(stepError, 3);
    }

    // --- Final step ---------------------------------------------------------------------------------
    if (m_bOfflineMode && m_devices->GetDeviceCounter() != 0) {
        PlatformDelay::sleepMs(kBeforeOfflineReleaseMs);
        Command release;
        release.Build_Release();
        SendWithoutAnswer(release.ToByteArray(), QString::fromLatin1(BroadcastAddress));
    }
    if (announce)
        emit DevicesDetected(m_chosenNetworkCardIndex);
    if (interactive)
        hideProgress();
    if (errorText)
        errorText->clear();
    return true;
}
