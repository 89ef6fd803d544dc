// Reading what a found device stores: its firmware and submodel (every device), its whole image and
// setting files (offline mode), and the relay names of door panels and I/O modules.
#include "norvanetwork.h"

#include "command.h"
#include "devicelistsnapshot.h"

#include "common/genlib.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom__section_outputs_settings.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kImageBufferSize = 0x20000;
constexpr uint32_t kFirmwareOffset = 48;
constexpr uint32_t kSubmodelFromEnd = 119;
constexpr unsigned char kTypeDoorPanel = 0xBB;
constexpr unsigned char kTypeIoModule = 0xCC;

const char kTitle[] = "Lumaq Revura";

// One run of files behind an optional firmware condition (major.minor; the patch never counts).
struct FileGroup
{
    int major = -1; // -1: no condition
    int minor = 0;
    QStringList files;
    const char* conditionDebugLine = nullptr; // written when the condition is tested
};

QStringList inputFiles()
{
    return {QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__standby_state")};
}

QStringList buttonFiles(const QStringList& buttons)
{
    QStringList out;
    for (const QString& b : buttons) {
        out << QStringLiteral("action_settings__button_%1__short_pressure__conversation_and_ringing_state")
                   .arg(b)
            << QStringLiteral("action_settings__button_%1__short_pressure__standby_state").arg(b);
    }
    return out;
}

QStringList intercomButtonFiles()
{
    return buttonFiles({QStringLiteral("answer"), QStringLiteral("key"), QStringLiteral("privacy"),
                        QStringLiteral("service")});
}

QStringList addressBookFiles(bool integrations)
{
    QStringList out{QStringLiteral("address_book__cameras"), QStringLiteral("address_book__intercoms"),
                    QStringLiteral("address_book__outputs")};
    if (integrations)
        out << QStringLiteral("address_book__integrations");
    return out;
}

QStringList thermostatFiles()
{
    return {QStringLiteral("address_book__thermostat_cold"), QStringLiteral("address_book__thermostat_heat")};
}

const QString kOutgoingCall = QStringLiteral("action_settings__outcoming_call_started");

FileGroup always(const QStringList& files)
{
    FileGroup g;
    g.files = files;
    return g;
}

FileGroup from(int major, int minor, const QStringList& files, const char* debugLine = nullptr)
{
    FileGroup g;
    g.major = major;
    g.minor = minor;
    g.files = files;
    g.conditionDebugLine = debugLine;
    return g;
}

// The setting files that the offline mode keeps for each model, in reading order. Empty: the model
// has none (8127, 8128, unknown models).
QVector<FileGroup> offlineFileGroups(unsigned short modelId)
{
    const QStringList keypad{QStringLiteral("apartments_table"),   QStringLiteral("sip_address_book_table"),
                             QStringLiteral("access_codes_table"), QStringLiteral("rfid_tags_table"),
                             QStringLiteral("users_table"),        QStringLiteral("home_screen_image")};
    const QStringList tables{QStringLiteral("users_table"), QStringLiteral("rfid_tags_table")};
    const QString cascade = QStringLiteral("cascade_settings_table");
    switch (modelId) {
    case 25: // 8109
    case 28: // 8101
        return {always(tables + inputFiles()), from(1, 2, {kOutgoingCall})};
    case 26: // 8106
        return {always(keypad + QStringList{cascade} + inputFiles() + QStringList{kOutgoingCall})};
    case 18: // 8102
        return {
            always(keypad),
            from(2, 2, {cascade},
                 "INIZIO LETTURA TABELLA SETTAGGI CASCADE APPARTAMENTI (SE LA VERSIONE FW NEL DISPOSITIVO LA "
                 "CONTIENE"),
            from(2, 4, inputFiles()), from(2, 6, {kOutgoingCall})};
    case 16: // 8107
        return {from(2, 2, tables), from(2, 4, inputFiles()), from(2, 6, {kOutgoingCall})};
    case 17: // 8113
    case 19: // 8114
        return {from(2, 0, intercomButtonFiles() + inputFiles() + addressBookFiles(false))};
    case 21: // 8115
        return {always(intercomButtonFiles() + inputFiles() + addressBookFiles(false))};
    case 27: // 8116
        return {always(intercomButtonFiles() + inputFiles() + addressBookFiles(true)),
                from(1, 2, thermostatFiles())};
    case 24: // 8117
        return {from(1, 3, intercomButtonFiles() + inputFiles() + addressBookFiles(true)),
                from(1, 4, thermostatFiles())};
    case 22: // 8118
        return {from(1, 1,
                     buttonFiles({QStringLiteral("key"), QStringLiteral("s1"), QStringLiteral("s2"),
                                  QStringLiteral("s3"), QStringLiteral("s4")}) +
                         inputFiles())};
    default:
        return {};
    }
}

const char* fileDebugLine(const QString& fileName, unsigned short modelId)
{
    if (fileName == QLatin1String("users_table"))
        return "INIZIO LETTURA TABELLA UTENTI";
    if (fileName == QLatin1String("rfid_tags_table"))
        return (modelId == 26 || modelId == 18) ? "INIZIO LETTURA TABELLA CHIAVI RFID"
                                                : "INIZIO LETTURA TABELLA RFID";
    if (fileName == QLatin1String("apartments_table"))
        return "INIZIO LETTURA TABELLA APPARTMENTI";
    if (fileName == QLatin1String("sip_address_book_table"))
        return "INIZIO LETTURA TABELLA RUBRICA SIP";
    if (fileName == QLatin1String("access_codes_table"))
        return "INIZIO LETTURA TABELLA CODICI APRIPORTA";
    if (fileName == QLatin1String("home_screen_image"))
        return "INIZIO LETTURA IMMAGINE SCHERMATA HOME";
    if (fileName == QLatin1String("cascade_settings_table") && modelId == 26)
        return "INIZIO LETTURA TABELLA SETTAGGI CASCADE APPARTAMENTI";
    return nullptr;
}

bool hasSubmodel(unsigned short modelId)
{
    return modelId == 16 || modelId == 18 || modelId == 25 || modelId == 26 || modelId == 28;
}

// Reads the whole image of one listed device into `image` (zeroed first). Normally the network
// core's whole-image read; when another record shares the device's ID (duplicate IDs reached on the
// service address), that read would size the image by the other record's model, so the blocks of
// this record's own model are read one by one instead.
bool readRecordImage(NorvaNetwork& network, NorvaDevices* devices, unsigned short id, unsigned short modelId,
                     const QString& deviceIp, unsigned char* image)
{
    std::memset(image, 0, kImageBufferSize);
    if (devices->GetDeviceParameterModelID(id) == modelId)
        return network.ReadAllDeviceEEPROM(id, deviceIp, image, false, 0);
    const uint32_t blocks = NorvaNetwork::EepromBlocksForModel(modelId);
    for (uint32_t b = 0; b < blocks; ++b) {
        const uint32_t offset = b * NorvaNetwork::EepromBlockSize;
        if (!network.ReadDeviceEEPROM_Area(id, deviceIp, offset, NorvaNetwork::EepromBlockSize,
                                           image + offset))
            return false;
    }
    return true;
}

void setRelayNames(NorvaDevices* devices, const QString& macText, unsigned char count, const QString& relay1,
                   const QString& relay2)
{
    QMutexLocker lock(devices->GetMutex());
    QHash<QString, NorvaDevice>* list = devices->GetDeviceList();
    auto it = list->find(macText);
    if (it == list->end())
        return;
    it->NumOfRelayNames = count;
    it->Relay1_Name = relay1;
    it->Relay2_Name = relay2;
}

template <class Panel>
void takeDoorPanelRelayNames(NorvaDevices* devices, const QString& macText, const unsigned char* image)
{
    auto panel = std::make_unique<Panel>();
    panel->Set_EepromMapData(image);
    setRelayNames(devices, macText, 2, panel->Get_OutputsSettings__Relay1_Name(),
                  panel->Get_OutputsSettings__Relay2_Name());
}

} // namespace

bool NorvaNetwork::ReadDeviceFirmwareAndSubmodel(unsigned short DeviceID, const QString& macText,
                                                 const QString& deviceIp, QString* errorText)
{
    PlatformDelay::sleepMs(2);
    const QString device = QString::number(DeviceID) + QLatin1Char('(') + macText + QLatin1Char(')');
    unsigned char firmware[3] = {0, 0, 0};
    if (!ReadDeviceEEPROM_Area(DeviceID, deviceIp, kFirmwareOffset, 3, firmware)) {
        *errorText = tr("Response to command GET_FW_VERSION not received from device ") + device;
        return false;
    }
    m_devices->SetDeviceParameter_DeviceFirmwareVersion(macText, firmware);

    const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(macText);
    if (hasSubmodel(modelId)) {
        unsigned char submodel = 0;
        if (!ReadDeviceEEPROM_Area(DeviceID, deviceIp,
                                   GENLIB__GetEepromSizeFromModelID(modelId) - kSubmodelFromEnd, 1,
                                   &submodel)) {
            *errorText = tr("Response to command GET_SUBMODEL not received from device ") + device;
            return false;
        }
        m_devices->SetDeviceParameter_DeviceSubmodel(macText, submodel);
    }
    return true;
}

NorvaNetwork::OfflineReadOutcome NorvaNetwork::ReadDeviceEEPROMAndFiles__OfflineMode(unsigned short DeviceID,
                                                                                     const QString& macText,
                                                                                     const QString& deviceIp,
                                                                                     unsigned char* image,
                                                                                     QString* messageText)
{
    const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(macText);
    if (!readRecordImage(*this, m_devices, DeviceID, modelId, deviceIp, image)) {
        *messageText =
            tr("An error has occurred while reading the devices eeprom, please repeat the discovery "
               "process") +
            QStringLiteral("  (") + macText + QLatin1Char(')');
        return OfflineReadOutcome::ImageFailure;
    }
    qDebug() << "EEPROM LETTA";
    // The record keeps the model's image size (nothing for a model without a known size).
    m_devices->SetDeviceParameter_DeviceEepromMap(macText, image);

    const QVector<FileGroup> groups = offlineFileGroups(modelId);
    if (groups.isEmpty())
        return OfflineReadOutcome::Done;
    {
        QMutexLocker lock(m_devices->GetMutex());
        if (NorvaDevice_FileManager* files = m_devices->GetDeviceParameter_OfflineMode_FileManager(macText))
            files->Clear();
    }
    unsigned char firmware[3] = {0, 0, 0};
    m_devices->GetDeviceParameter_DeviceFirmwareVersion(macText, firmware);

    for (const FileGroup& group : groups) {
        if (group.conditionDebugLine)
            qDebug() << group.conditionDebugLine;
        if (group.major >= 0 &&
            !GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0],
                                            static_cast<unsigned char>(group.major),
                                            static_cast<unsigned char>(group.minor), 0, false))
            continue;
        for (const QString& fileName : group.files) {
            if (const char* line = fileDebugLine(fileName, modelId))
                qDebug() << line;
            if (!ReadFileFromDevice(DeviceID, fileName, false, 0)) {
                *messageText =
                    tr("An error has occurred while reading the devices eeprom 2, please repeat the "
                       "discovery process") +
                    QStringLiteral("  (") + macText + QLatin1Char(')');
                return OfflineReadOutcome::FileFailure;
            }
            // The file table lives in the record: reach it under the list's lock, and only once the
            // file is in (the transport must be free to file answers while the file is read).
            QMutexLocker lock(m_devices->GetMutex());
            if (NorvaDevice_FileManager* files =
                    m_devices->GetDeviceParameter_OfflineMode_FileManager(macText))
                files->AddFile(fileName, m_fileBuffer);
        }
    }
    return OfflineReadOutcome::Done;
}

bool NorvaNetwork::ReadDoorPanelsAndIoModulesRelayNames(bool interactive, unsigned char* image,
                                                        QString* errorText)
{
    const QVector<DeviceListSnapshot::Entry> devices = DeviceListSnapshot::take(m_devices);
    auto hasRelays = [](const DeviceListSnapshot::Entry& d) {
        return d.id != NorvaDevice::NotInitializedId && (d.type == kTypeDoorPanel || d.type == kTypeIoModule);
    };
    uint32_t count = 0;
    for (const DeviceListSnapshot::Entry& d : devices) {
        if (hasRelays(d))
            ++count;
    }
    uint32_t progress = 0;
    for (const DeviceListSnapshot::Entry& d : devices) {
        if (!hasRelays(d)) {
            setRelayNames(m_devices, d.macText, 0, QString(), QString());
            continue;
        }
        if (interactive) {
            emit Show_ProgramMainWindow_ProgressDialog(true, QString::fromLatin1(kTitle), true,
                                                       tr("Reading Settings.."), 0, count, progress);
            ++progress;
        }
        // Each record is read at its own configuration address, so records sharing an ID stay apart.
        const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_StringFromMac(d.macText);
        if (!readRecordImage(*this, m_devices, d.id, d.modelId, deviceIp, image)) {
            *errorText = tr("ERROR READING DEVICE EEPROM         DeviceID=") + QString::number(d.id);
            return false;
        }
        switch (d.modelId) {
        case 28:
            takeDoorPanelRelayNames<Eeprom_OutdoorPanel__8101>(m_devices, d.macText, image);
            break;
        case 26:
            takeDoorPanelRelayNames<Eeprom_OutdoorPanel__8106>(m_devices, d.macText, image);
            break;
        case 25:
            takeDoorPanelRelayNames<Eeprom_OutdoorPanel__8109>(m_devices, d.macText, image);
            break;
        case 18:
            takeDoorPanelRelayNames<Eeprom_OutdoorPanel__8102>(m_devices, d.macText, image);
            break;
        case 16:
            takeDoorPanelRelayNames<Eeprom_OutdoorPanel__8107>(m_devices, d.macText, image);
            break;
        case 20: {
            auto module = std::make_unique<Eeprom_IO_Module_8127>();
            module->Set_EepromMapData(image);
            setRelayNames(m_devices, d.macText, 2, module->OUT1->Get_OutputSettings__Name(),
                          module->OUT2->Get_OutputSettings__Name());
            break;
        }
        default:
            break;
        }
    }
    return true;
}
