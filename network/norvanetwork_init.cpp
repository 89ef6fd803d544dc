// New-device initialisation: every listed device with ID 65535 gets a free ID and address, the
// network defaults, a description, its language settings and the PC's date and time.
#include "norvanetwork.h"

#include "command.h"
#include "devicelistsnapshot.h"

#include "common/genlib.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>

#include <cstring>

namespace {

constexpr uint32_t kImageBufferSize = 0x20000;
constexpr int kMaxDescriptionLength = 31;
constexpr int kHomeScreenBlockSize = 31;

constexpr unsigned char kTypeVideoIntercom = 0xAA;
constexpr unsigned char kTypeDoorPanel = 0xBB;
constexpr unsigned char kTypeIoModule = 0xCC;
constexpr unsigned char kTypeAudioIntercom = 0xDD;
constexpr unsigned char kTypeIpInterface = 0xEE;

constexpr unsigned long kOpenWaitMs = 500;
constexpr unsigned long kIdentityWaitMs = 2000;
constexpr unsigned long kDefaultsWaitMs = 3000;
constexpr unsigned long kSmallWriteWaitMs = 1000;
constexpr unsigned long kTextWriteWaitMs = 3000;
constexpr unsigned long kFlushWaitMs = 15000;

const char kTitle[] = "Lumaq Revura";

// Home-screen rows of the 8102V and 8106V by language index: 16 characters and a NUL each.
const char* const kFlatNumberPrompts[7] = {
    "ENTER FLAT NR.  ", "DIGITA N. APP.  ", "COMPOSEZ N.APPT.", "MARCAR. N. VIV. ",
    "TEILNEHMER NU.  ", "TAST LEIL.NR.",    "MARQUE N.HABIT. ",
};
const char* const kSearchHints[7] = {
    "<> TO SEARCH    ", "<> PER CERCARE  ", "<> POUR RECHER. ", "<> PARA BUSCAR  ",
    "<> FUR SUCHEN   ", "<BLA IGJENNOM>  ", "<> OU PROCURE   ",
};

bool firmwareAtLeast(const unsigned char firmware[3], unsigned char major, unsigned char minor)
{
    return GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], major, minor, 0, false);
}

bool firmwareAtLeast(const unsigned char firmware[3], unsigned char major, unsigned char minor,
                     unsigned char patch)
{
    return GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], major, minor, patch, true);
}

// The default language for new devices: the preferences' index 0 (English) to 6 (Portuguese);
// anything else counts as English.
unsigned short defaultLanguage(const AppSettings& settings)
{
    bool ok = false;
    const uint value =
        settings.GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES)).toUInt(&ok, 10);
    return (ok && value <= 6) ? static_cast<unsigned short>(value) : 0;
}

// Voice-announcement language of the outdoor panels, from the device language index.
unsigned char voiceLanguage(unsigned short language, bool keypadPanel)
{
    switch (language) {
    case 1: // Italian
        return keypadPanel ? 3 : 2;
    case 2: // French
        return keypadPanel ? 2 : 1;
    case 3: // Spanish
        return keypadPanel ? 4 : 3;
    case 5: // Norwegian
        return keypadPanel ? 5 : 4;
    default:
        return 0;
    }
}

QByteArray homeScreenBlock(const char* text)
{
    QByteArray block(kHomeScreenBlockSize, '\0');
    if (text) {
        const QByteArray bytes(text);
        block.replace(0, qMin(bytes.size(), kHomeScreenBlockSize - 1), bytes.left(kHomeScreenBlockSize - 1));
    }
    return block;
}

// The mask reaches the device as a mask; the gateway and DNS servers are plain addresses (a DNS
// server such as 1.1.1.1 is no valid device address, and a mask is none at all).
QByteArray addressBytes(const AppSettings& settings, const char* key,
                        void (*convert)(const QString&, unsigned char*) = GENLIB__PlainIpAddressStringToBytes)
{
    unsigned char ip[4] = {0, 0, 0, 0};
    convert(settings.GetValue(QString::fromLatin1(key)), ip);
    return QByteArray(reinterpret_cast<const char*>(ip), 4);
}

// The first value of Settings.ini that new devices cannot be given as it is written (an address
// that would reach them as 0.0.0.0, an ID that would become another), said with its key; empty when
// every value can be given.
QString refusedSetting(const AppSettings& settings)
{
    enum class Kind
    {
        DeviceAddress,
        Address,
        OptionalAddress,
        Mask,
        Number
    };
    struct Rule
    {
        const char* key;
        Kind kind;
    };
    static const Rule rules[] = {
        {APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES, Kind::DeviceAddress},
        {APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES, Kind::Address},
        {APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES, Kind::Mask},
        {APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES, Kind::OptionalAddress},
        {APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES, Kind::OptionalAddress},
        {APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES, Kind::Number},
    };
    for (const Rule& rule : rules) {
        const QString key = QString::fromLatin1(rule.key);
        const QString value = settings.GetValue(key);
        bool ok = false;
        QString text;
        switch (rule.kind) {
        case Kind::DeviceAddress:
            ok = GENLIB__IsValidDeviceIpAddress(value, true);
            text = QCoreApplication::translate("NorvaNetwork",
                                               "Settings.ini: %1 = \"%2\" is not an IPv4 address "
                                               "that a device can take. No device has been "
                                               "initialized.");
            break;
        case Kind::Address:
        case Kind::OptionalAddress:
            // A DNS server may be left blank (none), as the preferences store it.
            ok = (rule.kind == Kind::OptionalAddress && value.isEmpty()) ||
                 GENLIB__Ipv4DecimalValue(value, nullptr);
            text = QCoreApplication::translate(
                "NorvaNetwork",
                "Settings.ini: %1 = \"%2\" is not an IPv4 address. No device has been initialized.");
            break;
        case Kind::Mask:
            ok = GENLIB__IsValidSubnetMaskString(value);
            text = QCoreApplication::translate(
                "NorvaNetwork",
                "Settings.ini: %1 = \"%2\" is not a subnet mask. No device has been initialized.");
            break;
        case Kind::Number:
            value.toUShort(&ok, 10);
            text = QCoreApplication::translate("NorvaNetwork",
                                               "Settings.ini: %1 = \"%2\" is not a number from 0 "
                                               "to 65535. No device has been initialized.");
            break;
        }
        if (!ok)
            return text.arg(key, value);
    }
    return QString();
}

// The retry line of a step, naming its command when it has a name.
QString retryTextFor(const QString& commandName)
{
    return QStringLiteral("RITRASMISSIONE COMANDO") +
           (commandName.isEmpty() ? QString() : QStringLiteral(" '") + commandName + QLatin1Char('\''));
}

} // namespace

bool NorvaNetwork::InitializeNewDevices()
{
    const AppSettings settings;
    const QVector<DeviceListSnapshot::Entry> devices = DeviceListSnapshot::take(m_devices);
    uint32_t m = 0;
    for (const DeviceListSnapshot::Entry& d : devices) {
        if (d.id == NorvaDevice::NotInitializedId)
            ++m;
    }
    uint32_t n = 0;
    QByteArray readBack;

    auto closeProgress = [this]() {
        emit Show_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
    };

    // Defaults the devices cannot take are refused before any device is touched.
    if (m > 0) {
        const QString refusal = refusedSetting(settings);
        if (!refusal.isEmpty()) {
            closeProgress();
            emit ViewMessageBox(refusal, 3);
            return false;
        }
    }
    ResetArpTable();

    for (const DeviceListSnapshot::Entry& d : devices) {
        if (d.id != NorvaDevice::NotInitializedId)
            continue;
        const QString macText = d.macText;
        // Every request of this device goes to the address it was reached at, whatever new address
        // it is given on the way.
        const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_StringFromMac(macText);
        const unsigned char type = d.type;
        const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(macText);

        auto fail = [&](const QString& text) {
            closeProgress();
            PlatformDelay::sleepMs(100);
            emit ViewMessageBox(text, 3);
            return false;
        };
        auto failStep = [&](int step) {
            return fail(tr("General error during device init process (Device MAC:") + macText +
                        tr(")  STEP: ") + QString::number(step));
        };
        auto echoRequest = [&](const Command& frame, unsigned short code, unsigned long waitMs,
                               const QString& commandName) {
            Request request = deviceRequest(frame.ToByteArray(), deviceIp, code, waitMs);
            request.test = AnswerTest::Echo;
            request.retryText = retryTextFor(commandName);
            return RunRequest(request);
        };
        // Stores `data` at `offset` of the image of the device `id` (command 560, "OK" acknowledgement
        // naming the offset).
        auto imageWrite = [&](unsigned short id, uint32_t offset, const QByteArray& data,
                              unsigned long waitMs, const QString& commandName) {
            Command frame;
            frame.Build_Generic(id, Command::WriteEepromBlock);
            frame.SetParam1(offset);
            frame.SetParam2(uint32_t(data.size()));
            Request request = deviceRequest(frame.ToByteArray() + data, deviceIp, Command::WriteEepromBlock,
                                            waitMs, [id, offset](const Command& c) {
                                                return c.GetSourceDeviceID() == id &&
                                                       c.GetCommandCode() == Command::WriteEepromBlock &&
                                                       c.GetParam2() == offset;
                                            });
            request.test = AnswerTest::OkFields;
            request.retryText = retryTextFor(commandName);
            return RunRequest(request);
        };

        // 1. The running number.
        ++n;

        // 2. Virtual settings memory, with the retries of every request (one lost answer must not
        // leave the writes below in a memory that is never flushed); a device without it is
        // initialised all the same.
        bool virtualMemoryOpen = false;
        {
            Command frame;
            frame.Build_Generic(Command::BroadcastDeviceId, Command::VirtualEepromOpen);
            Request request = deviceRequest(frame.ToByteArray(), deviceIp, Command::VirtualEepromOpen,
                                            kOpenWaitMs, [](const Command& c) {
                                                return c.GetSourceDeviceID() == Command::BroadcastDeviceId &&
                                                       c.GetCommandCode() == Command::VirtualEepromOpen;
                                            });
            virtualMemoryOpen = RunRequest(request);
            qDebug() << (virtualMemoryOpen ? "VIRTUAL EP OK"
                                           : "VIRTUAL EP KO (NON SUPPORTATA DA VERSIONE FW O DISPOSITIVO)");
        }

        // 3. Progress.
        emit Show_ProgramMainWindow_ProgressDialog(true, QString::fromLatin1(kTitle), true,
                                                   tr("Initializing Devices (") + QString::number(n) +
                                                       tr(" of ") + QString::number(m) + QLatin1Char(')'),
                                                   0, m, n);
        const QString stars(73, QLatin1Char('*'));
        qDebug() << stars;
        qDebug() << "** NEW DEVICE FOUND TO INITIALIZE WITH MAC=" + macText;
        qDebug() << stars;

        // 4. SET DEVICE ID, picked out by the MAC the frame carries.
        const unsigned short newId = m_devices->GetFirstFreeID_ForNewDevice();
        if (newId == 0) // no free ID from the first one of the settings up
            return failStep(1);
        {
            Command frame;
            frame.Build_SetDeviceID(newId, d.mac);
            if (!echoRequest(frame, Command::SetDeviceId, kIdentityWaitMs, QStringLiteral("SET DEVICE ID")))
                return failStep(1);
            m_devices->SetDeviceParameter_DeviceID(macText, newId);
        }

        // 5. SET DEVICE IP.
        {
            unsigned char newIp[4] = {0, 0, 0, 0};
            m_devices->GetFirstFreeIpAddress_ForNewDevice(newIp);
            if (newIp[0] == 0 && newIp[1] == 0 && newIp[2] == 0 && newIp[3] == 0) // none free
                return failStep(2);
            Command frame;
            frame.Build_SetDeviceIP(newIp, newId);
            if (!echoRequest(frame, Command::SetDeviceIp, kIdentityWaitMs, QStringLiteral("SET DEVICE IP")))
                return failStep(2);
            m_devices->SetDeviceIpAddress(newId, newIp);
        }

        // 6. Network defaults: subnet, gateway (disabled), DNS 1 and 2.
        {
            QByteArray block(20, '\0');
            block.replace(0, 4,
                          addressBytes(settings, APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES,
                                       GENLIB__SubnetMaskStringToBytes));
            block.replace(4, 4, addressBytes(settings, APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES));
            block[8] = 0;
            block.replace(10, 4, addressBytes(settings, APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES));
            block.replace(16, 4, addressBytes(settings, APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES));
            if (!imageWrite(newId, 352, block, kSmallWriteWaitMs, QStringLiteral("SET GATEWAY, SUBNET, DNS")))
                return failStep(3);
        }

        // 7. Description: the type's prefix and the new ID, cut to what the device keeps (31
        // characters and the NUL); a device of an unknown type gets none.
        QString description;
        {
            QString prefix;
            bool knownType = true;
            switch (type) {
            case kTypeDoorPanel:
                prefix =
                    settings.GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL));
                break;
            case kTypeVideoIntercom:
            case kTypeAudioIntercom:
                prefix = settings.GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM));
                break;
            case kTypeIoModule:
                prefix = settings.GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE));
                break;
            case kTypeIpInterface:
                prefix = QStringLiteral("8128__");
                break;
            default:
                knownType = false;
                break;
            }
            if (knownType)
                description = (prefix + QString::number(newId)).left(kMaxDescriptionLength);
        }

        // 8. Description parts PT1 to PT4.
        for (unsigned char part = 1; part <= 4; ++part) {
            Command frame;
            frame.Build_SetDeviceDescriptionPart(newId, part, description);
            if (!echoRequest(frame, static_cast<unsigned short>(532 + part), kIdentityWaitMs,
                             QStringLiteral("SET DEVICE DESCRIPTION PT") + QString::number(part)))
                return failStep(3 + part);
        }
        m_devices->SetDeviceDescription(newId, description);
        unsigned char firmware[3] = {0, 0, 0};
        m_devices->GetDeviceParameter_DeviceFirmwareVersion(macText, firmware);

        // 9. Defaults of the inputs and outputs.
        const bool sendDefaults =
            type == kTypeDoorPanel || type == kTypeIoModule || type == kTypeAudioIntercom ||
            (type == kTypeVideoIntercom && (modelId == 19 || modelId == 21 || modelId == 27 ||
                                            (modelId == 17 && firmwareAtLeast(firmware, 1, 2)) ||
                                            (modelId == 24 && firmwareAtLeast(firmware, 1, 2, 1))));
        if (sendDefaults) {
            Command frame;
            frame.Build_Generic(newId, Command::InitStep586);
            if (!echoRequest(frame, Command::InitStep586, kDefaultsWaitMs,
                             QStringLiteral("SET DEVICE I/O DEFAULT DESCR")))
                return failStep(8);
        }

        // 10. Device (menu) language.
        uint32_t languageOffset = 0;
        switch (modelId) {
        case 17:
            languageOffset = firmwareAtLeast(firmware, 1, 3) ? 11764 : 0;
            break;
        case 18:
            languageOffset = firmwareAtLeast(firmware, 2, 3) ? 6024 : 0;
            break;
        case 19:
        case 21:
        case 27:
            languageOffset = 11764;
            break;
        case 24:
            languageOffset = firmwareAtLeast(firmware, 1, 2) ? 11764 : 0;
            break;
        case 26:
            languageOffset = 18288;
            break;
        default:
            break;
        }
        if (languageOffset != 0) {
            PlatformDelay::sleepMs(50);
            const unsigned short language = defaultLanguage(settings);
            if (!imageWrite(newId, languageOffset, QByteArray(1, char(language & 0xFF)), kSmallWriteWaitMs,
                            QStringLiteral("SET DEVICE LANGUAGE")))
                return failStep(9);
        }

        // 11. Home-screen rows of the 8102V (from 2.3) and the 8106V.
        uint32_t row1Offset = 0;
        if (modelId == 18 && firmwareAtLeast(firmware, 2, 3))
            row1Offset = 1280;
        else if (modelId == 26)
            row1Offset = 1536;
        if (row1Offset != 0) {
            const uint32_t row2Offset = row1Offset + 64;
            unsigned short language = defaultLanguage(settings);
            if (!imageWrite(newId, row1Offset, homeScreenBlock(kFlatNumberPrompts[language]),
                            kTextWriteWaitMs, QString()))
                return failStep(10);
            language = defaultLanguage(settings);
            const bool withHint = m_devices->GetDeviceParameter_Submodel(macText) == 1;
            if (!imageWrite(newId, row2Offset, homeScreenBlock(withHint ? kSearchHints[language] : nullptr),
                            kTextWriteWaitMs, QString()))
                return failStep(11);
        }

        // 12. Voice-announcement language of the outdoor panels.
        if (type == kTypeDoorPanel) {
            PlatformDelay::sleepMs(10);
            m_devices->GetDeviceParameter_DeviceFirmwareVersion(macText, firmware);
            const unsigned short language = defaultLanguage(settings);
            uint32_t offset = 0;
            bool keypadPanel = false;
            bool applies = true;
            switch (modelId) {
            case 16:
                applies = firmwareAtLeast(firmware, 2, 3);
                offset = 6048;
                break;
            case 18:
                applies = firmwareAtLeast(firmware, 2, 3);
                offset = 6048;
                keypadPanel = true;
                break;
            case 25:
            case 28:
                offset = 18768;
                break;
            case 26:
                offset = 18256;
                keypadPanel = true;
                break;
            default:
                return fail(tr("UNKNOWN DEVICE (ERROR 45099)"));
            }
            if (applies &&
                !imageWrite(newId, offset, QByteArray(1, char(voiceLanguage(language, keypadPanel))),
                            kSmallWriteWaitMs, QStringLiteral("SET VOICE ANNUNCIATIONS LANGUAGE")))
                return failStep(12);
        }

        // 13. Date and time; a device that does not acknowledge it is initialised all the same.
        {
            PlatformDelay::sleepMs(20);
            Command frame;
            frame.Build_SetDateTime(QDateTime::currentDateTime(), true);
            echoRequest(frame, Command::SetDateTime, kIdentityWaitMs, QStringLiteral("SET DATETIME"));
        }

        // 14. Flush of the virtual settings memory opened in step 2.
        if (virtualMemoryOpen) {
            Command frame;
            frame.Build_Generic(newId, Command::VirtualEepromFlush);
            Request request = deviceRequest(frame.ToByteArray(), deviceIp, Command::VirtualEepromFlush,
                                            kFlushWaitMs, [newId](const Command& c) {
                                                return c.GetSourceDeviceID() == newId &&
                                                       c.GetCommandCode() == Command::VirtualEepromFlush;
                                            });
            request.beforeTry = [](int) {
                qDebug() << "CURRENT TIME 1  " + QDateTime::currentDateTime().toString();
            };
            request.afterFailedTry = [](int) { qDebug() << "VIRTUAL EP FLUSH KO"; };
            const bool flushed = RunRequest(request);
            if (flushed) {
                qDebug() << "VIRTUAL EP FLUSH OK";
                qDebug() << "CURRENT TIME 2  " + QDateTime::currentDateTime().toString();
            }
            if (!flushed)
                return failStep(14);
        }

        // 15. Offline mode: the initialised image becomes the record's, so offline edits start from it.
        if (m_bOfflineMode) {
            if (readBack.isEmpty())
                readBack = QByteArray(int(kImageBufferSize), '\0');
            auto* buffer = reinterpret_cast<unsigned char*>(readBack.data());
            if (!ReadAllDeviceEEPROM(newId, deviceIp, buffer, false, 0))
                return failStep(13);
            qDebug() << "EEPROM LETTA (DEVICE APPENA INIZIALIZZATO)";
            m_devices->SetDeviceParameter_DeviceEepromMap(macText, buffer);
        }
    }

    closeProgress();
    return true;
}
