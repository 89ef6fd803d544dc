// Offline mode: a device's changed ID, IP address, description and relay names carried into the
// stored images and setting files of every other listed device, which the offline apply writes
// out later.
#include "norvanetwork.h"

#include "devicelistsnapshot.h"
#include "relaynamesofimage.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "platform/devicetextcodec.h"
#include "registry/genlib_address.h"
#include "registry/genlib_firmware.h"
#include "registry/genlib_tablerows.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace {

constexpr int kActionRecordAt = 160;
constexpr int kActionRecordSize = 512;
const QString kApartments = QStringLiteral("apartments_table");

const QStringList kDoorPanelEventFiles = {
    QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__standby_state"),
    QStringLiteral("action_settings__outcoming_call_started"),
};

const QStringList kIntercomKeyFiles = {
    QStringLiteral("action_settings__button_answer__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_answer__short_pressure__standby_state"),
    QStringLiteral("action_settings__button_key__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_key__short_pressure__standby_state"),
    QStringLiteral("action_settings__button_privacy__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_privacy__short_pressure__standby_state"),
    QStringLiteral("action_settings__button_service__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_service__short_pressure__standby_state"),
    QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__standby_state"),
};

const QStringList kAudioIntercomKeyFiles = {
    QStringLiteral("action_settings__button_key__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_key__short_pressure__standby_state"),
    QStringLiteral("action_settings__button_s1__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_s1__short_pressure__standby_state"),
    QStringLiteral("action_settings__button_s2__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_s2__short_pressure__standby_state"),
    QStringLiteral("action_settings__button_s3__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_s3__short_pressure__standby_state"),
    QStringLiteral("action_settings__button_s4__short_pressure__conversation_and_ringing_state"),
    QStringLiteral("action_settings__button_s4__short_pressure__standby_state"),
    QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
    QStringLiteral("action_settings__in2__status_changed_to_on__standby_state"),
};

const QStringList kVideoIntercomBooks = {QStringLiteral("address_book__cameras"),
                                         QStringLiteral("address_book__intercoms"),
                                         QStringLiteral("address_book__outputs")};
const QString kIntegrationsBook = QStringLiteral("address_book__integrations");
const QStringList kThermostatBooks = {QStringLiteral("address_book__thermostat_cold"),
                                      QStringLiteral("address_book__thermostat_heat")};

bool isAddressBook(const QString& name)
{
    return name.startsWith(QLatin1String("address_book__"));
}

// One device's identity as its image holds it; texts as zero-terminated bytes.
struct Identity
{
    unsigned short id = 0;
    unsigned char ip[4] = {};
    char description[33] = {}; // the 32 bytes of the image and a terminating zero

    void read(const eeprom__base& image)
    {
        id = image.Get_BaseSettings__Id();
        image.Get_BaseSettings__IpAddress(ip);
        image.Get_BaseSettings__Description(reinterpret_cast<unsigned char*>(description));
        description[32] = '\0';
    }
    QString descriptionText() const { return DeviceTextCodec::fromDevice(description); }
};

// The model views of one run, each made on its first use and reused for every target of its model.
class Views
{
public:
    template <class Model> Model* get()
    {
        std::shared_ptr<void>& slot = m_views[std::type_index(typeid(Model))];
        if (!slot)
            slot = std::make_shared<Model>();
        return static_cast<Model*>(slot.get());
    }

private:
    // Each view is released by its own model's destructor.
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_views;
};

// A run's walk over one target: its record and file table, held under the list's lock.
class TargetEditor
{
public:
    TargetEditor(NorvaDevices* devices, NorvaDevice& target, const Identity& oldIdentity,
                 const Identity& newIdentity, const RelayNamesOfImage* relayNames)
        : m_devices(devices), m_target(target), m_old(oldIdentity), m_new(newIdentity), m_names(relayNames)
    {
    }

    // Copies the target's stored image into `view`, applies `change` and keeps the image when it
    // reports a change.
    template <class Model, class Change> void imageStep(Model* view, const char* debugLine, Change change)
    {
        view->Set_EepromMapData(reinterpret_cast<const unsigned char*>(m_target.EepromMap.constData()));
        if (!change(view))
            return;
        m_devices->SetDeviceParameter_DeviceEepromMap(m_target.MacAddress_Str, view->Get_EepromMapPointer());
        m_devices->SetDeviceParameter_OfflineMode_UpdateEepromFlag(m_target.MacAddress_Str, true);
        qDebug() << debugLine;
    }

    void identityPhase(const QStringList& files)
    {
        for (const QString& name : files) {
            QByteArray file;
            if (m_target.FileManager.Get_File(name, true, false, &file, nullptr) != 0)
                continue;
            if (name == kApartments) {
                if (!GENLIB__Replace_DeviceIdAndIp_InTableApartments(&file, m_old.id, m_old.ip, m_new.id,
                                                                     m_new.ip))
                    continue;
                m_target.FileManager.UpdateFile(name, true, false, file);
                qDebug() << "LA TABELLA APPARTAMENTI DEL 8102 DEVE ESSERE AGGIORNATA CON LE NUOVE INFO DEL "
                            "MONITOR";
                if (m_target.FileManager.Is_FileLocal_DifferentFromRemote(name))
                    m_target.FileManager.Set_ForceRewriteFlag(name);
                continue;
            }
            bool changed = false;
            if (isAddressBook(name))
                changed = GENLIB__AddressBook_ReplaceTargetDevice(m_old.id, m_old.ip, m_old.description,
                                                                  m_new.id, m_new.ip, m_new.description, &file);
            else if (holdsActionRecord(file))
                changed = GENLIB__Action_ReplaceTargetDevice(m_old.id, m_old.ip, m_old.description, m_new.id,
                                                             m_new.ip, m_new.description, actionRecord(file));
            if (changed)
                writeBack(name, file);
        }
    }

    void relayNamePhase(const QStringList& files)
    {
        if (!m_names)
            return;
        const char* relay1 = m_names->bytes[0].constData();
        const char* relay2 = m_names->bytes[1].constData();
        for (const QString& name : files) {
            if (name == kApartments)
                continue;
            QByteArray file;
            if (m_target.FileManager.Get_File(name, true, false, &file, nullptr) != 0)
                continue;
            bool changed = false;
            if (isAddressBook(name))
                changed = GENLIB__AddressBook_UpdateRemoteRelayName(m_new.id, m_new.ip, m_new.description,
                                                                    relay1, relay2, &file);
            else if (holdsActionRecord(file))
                changed = GENLIB__Action_UpdateRemoteRelayName(m_new.id, m_new.ip, m_new.description, relay1,
                                                               relay2, actionRecord(file));
            if (changed)
                writeBack(name, file);
        }
    }

    // The target's own firmware, from its stored image.
    bool firmwareAtLeast(unsigned char major, unsigned char minor) const
    {
        const eeprom__base view(
            reinterpret_cast<unsigned char*>(const_cast<char*>(m_target.EepromMap.constData())),
            uint32_t(m_target.EepromMap.size()));
        unsigned char firmware[3] = {};
        view.Get_BaseSettings__FirmwareVersion(firmware);
        return GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], major, minor, 0, false);
    }

private:
    // An action file too short for its header and one record holds no record to edit.
    static bool holdsActionRecord(const QByteArray& file)
    {
        return file.size() >= kActionRecordAt + kActionRecordSize;
    }
    static unsigned char* actionRecord(QByteArray& file)
    {
        return reinterpret_cast<unsigned char*>(file.data()) + kActionRecordAt;
    }
    void writeBack(const QString& name, const QByteArray& file)
    {
        m_target.FileManager.UpdateFile(name, true, true, file);
        m_target.FileManager.Set_ForceRewriteFlag(name);
    }

    NorvaDevices* m_devices;
    NorvaDevice& m_target;
    const Identity& m_old;
    const Identity& m_new;
    const RelayNamesOfImage* m_names;
};

bool isRelayOwning(unsigned short modelId)
{
    return RelayNamesOfImage::hasRelayNames(modelId);
}

} // namespace

void NorvaNetwork::PropagateDeviceIdentityChange(const QString& macText, const unsigned char* newImage,
                                                 uint32_t length)
{
    QMutexLocker lock(m_devices->GetMutex());
    const unsigned short changedModel = m_devices->GetDeviceParameter_ModelID(macText);
    if (!isKnownDeviceModelId(changedModel)) {
        // No model class can read the new image: nothing is stored and no other device is touched.
        emit ViewMessageBox(QStringLiteral("ERROR 8102 2222"), 2);
        return;
    }
    const uint32_t size = GENLIB__GetEepromSizeFromModelID(changedModel);
    if (!newImage || length < size) {
        qDebug() << "ERROR IN NorvaNetwork::PropagateDeviceIdentityChange: image of" << length << "bytes for model"
                 << changedModel;
        return;
    }

    QByteArray oldImage(int(size), '\0');
    const bool oldKnown =
        m_devices->GetDeviceParameter_DeviceEepromMap(macText, reinterpret_cast<unsigned char*>(oldImage.data())) ==
        size;
    Identity oldIdentity;
    oldIdentity.read(eeprom__base(reinterpret_cast<unsigned char*>(oldImage.data()), size));
    Identity newIdentity;
    newIdentity.read(eeprom__base(const_cast<unsigned char*>(newImage), size));
    RelayNamesOfImage relayNames;
    const bool relayOwning = isRelayOwning(changedModel) && relayNames.read(changedModel, newImage, size);

    qDebug() << "  ";
    qDebug() << "+++++++++++++++++++++++++++++++";
    qDebug() << "   CurrentDeviceID=" + QString::number(oldIdentity.id);
    qDebug() << "   CurrentDeviceIP=" + GENLIB__IpAddressToString(oldIdentity.ip);
    qDebug() << "   CurrentDeviceDescription=" + oldIdentity.descriptionText();
    qDebug() << "   NewDeviceID=" + QString::number(newIdentity.id);
    qDebug() << "   NewDeviceIP=" + GENLIB__IpAddressToString(newIdentity.ip);
    qDebug() << "   NewDeviceDescription=" + newIdentity.descriptionText();
    qDebug() << "+++++++++++++++++++++++++++++++";
    qDebug() << "  ";

    m_devices->SetDeviceParameter_DeviceEepromMap(macText,
                                                  QByteArray(reinterpret_cast<const char*>(newImage), int(size)));
    m_devices->SetDeviceParameter_OfflineMode_UpdateEepromFlag(macText, true);
    if (!oldKnown) {
        // Without the old identity no reference to it can be found.
        qDebug() << "ERROR IN NorvaNetwork::PropagateDeviceIdentityChange: no complete stored image of" << macText;
        return;
    }

    Views views;
    QHash<QString, NorvaDevice>* list = m_devices->GetDeviceList();
    for (const DeviceListSnapshot::Entry& entry : DeviceListSnapshot::take(m_devices)) {
        if (entry.macText == macText)
            continue;
        const auto it = list->find(entry.macText);
        if (it == list->end())
            continue;
        NorvaDevice& target = *it;
        const unsigned short model = target.ModelID;
        if (!isKnownDeviceModelId(model)) {
            emit ViewMessageBox(QStringLiteral("ERROR 6723   ") + QString::number(model), 3);
            return;
        }
        if (model == 23)
            continue;
        if (uint32_t(target.EepromMap.size()) < GENLIB__GetEepromSizeFromModelID(model)) {
            qDebug() << "NorvaNetwork::PropagateDeviceIdentityChange: no complete stored image of"
                     << target.MacAddress_Str << "- skipped";
            continue;
        }
        TargetEditor editor(m_devices, target, oldIdentity, newIdentity, relayOwning ? &relayNames : nullptr);
        auto replace = [&](auto* view) {
            return view->Replace_DeviceInAllReferences(oldIdentity.id, oldIdentity.ip, oldIdentity.description,
                                                       newIdentity.id, newIdentity.ip, newIdentity.description);
        };
        // Door panels: image, identity files, relay names. Intercoms: identity files, image, relay names.
        switch (model) {
        case 16: {
            editor.imageStep(views.get<Eeprom_OutdoorPanel__8107>(), "EEPROM 8107 DA AGGIORNARE", replace);
            if (!editor.firmwareAtLeast(2, 4))
                break;
            editor.identityPhase(kDoorPanelEventFiles);
            editor.relayNamePhase(kDoorPanelEventFiles);
            break;
        }
        case 18:
        case 26: {
            if (model == 18)
                editor.imageStep(views.get<Eeprom_OutdoorPanel__8102>(), "EEPROM 8102 DA AGGIORNARE", replace);
            else
                editor.imageStep(views.get<Eeprom_OutdoorPanel__8106>(), "EEPROM 8106 DA AGGIORNARE", replace);
            editor.identityPhase(QStringList{kApartments} + kDoorPanelEventFiles);
            editor.relayNamePhase(kDoorPanelEventFiles);
            break;
        }
        case 25:
        case 28: {
            if (model == 25)
                editor.imageStep(views.get<Eeprom_OutdoorPanel__8109>(), "EEPROM 8109 DA AGGIORNARE", replace);
            else
                editor.imageStep(views.get<Eeprom_OutdoorPanel__8101>(), "EEPROM 8101 DA AGGIORNARE", replace);
            editor.identityPhase(kDoorPanelEventFiles);
            editor.relayNamePhase(kDoorPanelEventFiles);
            break;
        }
        case 17:
        case 19:
        case 21: {
            const QStringList files = kIntercomKeyFiles + kVideoIntercomBooks;
            editor.identityPhase(files);
            editor.imageStep(views.get<Eeprom_Intercom>(), "EEPROM 8113 8114 8115 DA AGGIORNARE", replace);
            editor.relayNamePhase(files);
            break;
        }
        case 27: {
            const QStringList files = kIntercomKeyFiles + kVideoIntercomBooks + QStringList{kIntegrationsBook};
            editor.identityPhase(files);
            editor.imageStep(views.get<Eeprom_Intercom_8116>(), "EEPROM 8116 DA AGGIORNARE", replace);
            editor.relayNamePhase(files);
            break;
        }
        case 24: {
            QStringList files = kIntercomKeyFiles + kVideoIntercomBooks + QStringList{kIntegrationsBook};
            if (editor.firmwareAtLeast(1, 4))
                files += kThermostatBooks;
            editor.identityPhase(files);
            editor.imageStep(views.get<Eeprom_Intercom_8117>(), "EEPROM 8117 DA AGGIORNARE", replace);
            editor.relayNamePhase(files);
            break;
        }
        case 22: {
            editor.identityPhase(kAudioIntercomKeyFiles);
            editor.imageStep(views.get<Eeprom_Audio_Intercom>(), "EEPROM 8118 DA AGGIORNARE", replace);
            editor.relayNamePhase(kAudioIntercomKeyFiles);
            break;
        }
        case 20: {
            editor.imageStep(views.get<Eeprom_IO_Module_8127>(), "EEPROM 8127 DA AGGIORNARE",
                             [&](Eeprom_IO_Module_8127* module) {
                                 bool changed = module->Update_RemoteDeviceReferences(
                                     oldIdentity.id, oldIdentity.ip, oldIdentity.description, newIdentity.id,
                                     newIdentity.ip, newIdentity.description);
                                 if (relayOwning)
                                     changed |= module->Update_RemoteOutputNameReferences(
                                         newIdentity.id, newIdentity.ip, newIdentity.description,
                                         relayNames.bytes[0].constData(), relayNames.bytes[1].constData());
                                 return changed;
                             });
            break;
        }
        default:
            break;
        }
    }
}
