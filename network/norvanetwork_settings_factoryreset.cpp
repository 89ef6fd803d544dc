// Factory reset: every device at once by one broadcast, or the devices chosen in the reset dialog,
// with their removal from the cloud service and from the settings of every device that stays.
#include "norvanetwork.h"

#include "command.h"
#include "devicelistsnapshot.h"

#include "cloud/norvacloudclient.h"
#include "common/genlib_firmware.h"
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
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QHash>

#include <functional>
#include <memory>

namespace {

const char* const kTitle = "Lumaq Revura";

// What each model needs: the seconds it takes to restart after a reset (0: none), whether its
// image is read for the cloud link, how long a command removal waits and what its failure says.
struct ResetRule
{
    unsigned short modelId;
    unsigned restartWaitS;
    bool cloudCheck;
    unsigned long answerWaitMs;
    const char* removalError;
};

const ResetRule kResetRules[] = {
    {16, 10, true, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 66")},
    {17, 10, true, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 65")},
    {19, 10, true, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 65")},
    {21, 10, true, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 65")},
    {18, 25, true, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 65")},
    {20, 0, true, 0, nullptr},
    {22, 5, false, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 66")},
    {24, 10, true, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 65")},
    {25, 16, true, 20000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 68")},
    {26, 26, true, 20000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 67")},
    {27, 10, true, 10000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 65")},
    {28, 16, true, 20000, QT_TRANSLATE_NOOP("NorvaNetwork", "ERROR ERASING ON DEVICE 67")},
};

const ResetRule* ruleOf(unsigned short modelId)
{
    for (const ResetRule& r : kResetRules) {
        if (r.modelId == modelId)
            return &r;
    }
    return nullptr;
}

// A settings image held by its model object, with the model's cloud section.
struct ModelImage
{
    std::shared_ptr<void> owner;
    unsigned char* image = nullptr;
    uint32_t size = 0;
    eeprom__section_norva_cloud_settings* cloud = nullptr;
    std::function<void(unsigned short)> removeReferences; // image edit models only
};

template <class Model> ModelImage modelImage()
{
    auto model = std::make_shared<Model>();
    ModelImage m;
    m.owner = model;
    m.image = model->Get_EepromMapPointer();
    m.size = model->Get_EepromMapSize();
    m.cloud = model.get();
    return m;
}

ModelImage modelImageOf(unsigned short modelId)
{
    switch (modelId) {
    case 16: {
        ModelImage m = modelImage<Eeprom_OutdoorPanel__8107>();
        auto* panel = static_cast<Eeprom_OutdoorPanel__8107*>(m.owner.get());
        m.removeReferences = [panel](unsigned short id) { panel->Remove_DeviceFromAllReferences(id); };
        return m;
    }
    case 17:
    case 19:
    case 21:
        return modelImage<Eeprom_Intercom>();
    case 18:
        return modelImage<Eeprom_OutdoorPanel__8102>();
    case 20: {
        ModelImage m = modelImage<Eeprom_IO_Module_8127>();
        auto* module = static_cast<Eeprom_IO_Module_8127*>(m.owner.get());
        m.removeReferences = [module](unsigned short id) { module->Remove_DeviceReferences(id); };
        return m;
    }
    case 22: {
        ModelImage m = modelImage<Eeprom_Audio_Intercom>();
        auto* intercom = static_cast<Eeprom_Audio_Intercom*>(m.owner.get());
        m.removeReferences = [intercom](unsigned short id) { intercom->Remove_DeviceFromAllReferences(id); };
        return m;
    }
    case 24:
        return modelImage<Eeprom_Intercom_8117>();
    case 25:
        return modelImage<Eeprom_OutdoorPanel__8109>();
    case 26:
        return modelImage<Eeprom_OutdoorPanel__8106>();
    case 27:
        return modelImage<Eeprom_Intercom_8116>();
    case 28:
        return modelImage<Eeprom_OutdoorPanel__8101>();
    default:
        return ModelImage();
    }
}

// A staying device loses its references to the reset devices by command 604, or, on the models and
// firmware that lack it, by an edit of its image.
bool removesByImageEdit(unsigned short modelId, const unsigned char firmware[3])
{
    switch (modelId) {
    case 16:
        return !GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], 2, 4, 0, false);
    case 20:
        return true;
    case 22:
        return !GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], 1, 1, 0, true);
    default:
        return false;
    }
}

} // namespace

void NorvaNetwork::OnResetAllDevicesToFactorySettings()
{
    const QString title = QString::fromLatin1(kTitle);
    const QString label = tr("Resetting All Devices...");
    emit Show_ProgramMainWindow_ProgressDialog(true, title, true, label, 0, 100, 0);
    Command reset;
    reset.Build_Generic(Command::BroadcastDeviceId, Command::FactoryReset);
    SendWithoutAnswer(reset.ToByteArray(), QString::fromLatin1(BroadcastAddress));
    PlatformDelay::sleepMs(4000);
    emit Show_ProgramMainWindow_ProgressDialog(true, title, true, label, 0, 100, 50);
    PlatformDelay::sleepMs(1000);
    CloseProgress(1);
    emit ResetMainWindow();
}

void NorvaNetwork::OnResetOneOrMoreDeviceToFactorySettings(QList<unsigned short> DeviceIDs)
{
    qDebug() << "OnResetOneOrMoreDeviceToFactorySettings";
    if (ResetChosenDevices(DeviceIDs))
        return;
    // Error end: the message is out; the devices are released and the window starts afresh.
    emit Show_ProgramMainWindow_ProgressDialog(false, QString::fromLatin1(kTitle), true,
                                               tr("Resetting Device(s)..."), 0, 0, 0);
    emit ResetMainWindow();
    OnStartReleaseProcedure();
}

// False on an error end (the message already shown); true when the run finished or ended quietly.
bool NorvaNetwork::ResetChosenDevices(const QList<unsigned short>& chosen)
{
    const QString title = QString::fromLatin1(kTitle);
    auto progress = [&](const QString& label, uint32_t maximum, uint32_t value) {
        emit Show_ProgramMainWindow_ProgressDialog(true, title, true, label, 0, maximum, value);
    };
    auto critical = [&](const QString& text) {
        emit ViewMessageBox(text, 3);
        return false;
    };

    // Phase A: the chosen devices' models, and which of them the cloud service still holds.
    const QString checking = tr("Checking Devices...");
    progress(checking, 0, 0);
    unsigned restartWaitS = 0;
    QStringList linkedCodes;
    for (int i = 0; i < chosen.size(); ++i) {
        PlatformDelay::sleepMs(100);
        const unsigned short id = chosen.at(i);
        const unsigned short modelId = m_devices->GetDeviceParameterModelID(id);
        const ResetRule* rule = ruleOf(modelId);
        if (rule && rule->restartWaitS > 0 && restartWaitS == 0)
            restartWaitS = rule->restartWaitS;
        if (!rule)
            return critical(tr("ERROR DELETING (33)"));
        if (rule->cloudCheck) {
            ModelImage m = modelImageOf(modelId);
            if (!ReadAllDeviceEEPROM(id, m_devices->GetDeviceConfigurationIpAddress_String(id), m.image, false, 0))
                return critical(tr("ERROR READING DEVICE EEPROM"));
            if (m.cloud->Get_NorvaCloudSettings__Linked())
                linkedCodes << m.cloud->Get_NorvaCloudSettings__UniqueCode();
        }
        progress(checking, uint32_t(chosen.size()), uint32_t(i + 1));
    }

    // Every device that stays is checked before anything changes anywhere, so that a run never
    // stops half-way for a reason that was known at the start. Image edits are read now.
    const QVector<DeviceListSnapshot::Entry> devices = DeviceListSnapshot::take(m_devices);
    QHash<QString, ModelImage> imageEdits;
    for (const DeviceListSnapshot::Entry& d : devices) {
        if (chosen.contains(d.id) || d.id == NorvaDevice::NotInitializedId)
            continue;
        if (!ruleOf(d.modelId))
            return critical(tr("ERROR DELETING (34)"));
        unsigned char firmware[3] = {};
        m_devices->GetDeviceParameter_DeviceFirmwareVersion(d.macText, firmware);
        if (!removesByImageEdit(d.modelId, firmware))
            continue;
        // Read and written back by ID: an ID that two devices share could reach the wrong one.
        if (m_devices->IsDeviceIDUsedMoreThanOnce(d.id))
            return critical(tr("ERROR WRITING DEVICE EEPROM"));
        ModelImage m = modelImageOf(d.modelId);
        if (!ReadAllDeviceEEPROM(d.id, d.configurationIpText, m.image, false, 0))
            return critical(tr("ERROR READING DEVICE EEPROM"));
        imageEdits.insert(d.macText, m);
    }
    CloseProgress(1);

    // Phase B: the linked devices leave the cloud service first.
    if (linkedCodes.isEmpty()) {
        qDebug() << "NESSUN DISPOSITIVO DI QUELLI DA ELIMINARE E' CONNESSO AL CLOUD, POSSO PROCEDERE AL RESET DEI "
                    "DISPOSITIVI SENZA PROBLEMI";
    } else {
        for (const QString& code : qAsConst(linkedCodes))
            qDebug() << QStringLiteral("DISPOSITIVO DA ELIMINARE (UniqueCode): ") + code +
                            QStringLiteral(" E' ANCORA COLLEGATO AL CLOUD!!");
        if (!emit ViewMessageBox_YesOrNo(title,
                                         tr("One or more devices are still connected to the Norva Cloud, devices "
                                            "have to be disconnected before reset, continue?"),
                                         2))
            return true;
        if (!NorvaCloudClient::IsUserLoggedIn()) {
            emit MakeLogin();
            if (!NorvaCloudClient::IsUserLoggedIn()) {
                emit ViewMessageBox(tr("Cancelled By The User"), 1);
                return true;
            }
        }
        bool certificateRefused = false;
        if (!NorvaCloudClient::CheckInternetConnection(&certificateRefused)) {
            emit ViewMessageBox(
                certificateRefused ? tr("Certificate Not Verified!") : tr("No Internet Connection!"), 2);
            return true;
        }
        const QString unlinking = tr("Unlinking from Norva Cloud...");
        progress(unlinking, uint32_t(linkedCodes.size()), 0);
        NorvaCloudClient cloud;
        for (int i = 0; i < linkedCodes.size(); ++i) {
            const unsigned char result = cloud.RemoveDeviceFromServer(linkedCodes.at(i));
            // Only a removal the service confirmed, or a device it does not know, lets the run go on.
            if (result != NorvaCloudClient::ClientOperationDone &&
                result != NorvaCloudClient::ClientWrongDeviceCodeError) {
                CloseProgress(1);
                emit ViewMessageBox(tr("An Error Occurred While Contacting the Norva Cloud Server!") +
                                        QStringLiteral("\n") +
                                        NorvaCloudClient::Operation__RemoveDevice_EsitMessage(result),
                                    3);
                return true;
            }
            progress(unlinking, uint32_t(linkedCodes.size()), uint32_t(i));
        }
        CloseProgress(1);
    }

    // Phase C: in the list's order, reset the chosen devices and clean the ones that stay.
    const QString resetting = tr("Resetting Device(s)... ");
    const uint32_t counter = m_devices->GetDeviceCounter();
    for (int k = 0; k < devices.size(); ++k) {
        const DeviceListSnapshot::Entry& d = devices.at(k);
        progress(resetting, counter, uint32_t(k));
        qDebug() << QStringLiteral("Curr Device ID=") + QString::number(d.id);
        qDebug() << QStringLiteral("Curr Device MODEL=") + QString::number(d.modelId);
        if (chosen.contains(d.id)) {
            Command reset;
            reset.Build_Generic(Command::BroadcastDeviceId, Command::FactoryReset);
            SendWithoutAnswer(reset.ToByteArray(), d.configurationIpText);
            PlatformDelay::sleepMs(300);
            continue;
        }
        if (d.id == NorvaDevice::NotInitializedId)
            continue;
        const auto edit = imageEdits.constFind(d.macText);
        if (edit != imageEdits.constEnd()) {
            for (unsigned short id : chosen)
                edit->removeReferences(id);
            if (!WriteAllDeviceEEPROM(d.id, edit->image, edit->size, false, 0))
                return critical(tr("ERROR WRITING DEVICE EEPROM"));
            continue;
        }
        const ResetRule* rule = ruleOf(d.modelId);
        for (unsigned short id : chosen) {
            Command erase;
            erase.Build_Generic(d.id, Command::FileErase);
            erase.SetParam1(id);
            const unsigned short addressee = d.id;
            Request request = deviceRequest(erase.ToByteArray(), d.configurationIpText, Command::FileErase,
                                            rule->answerWaitMs, [addressee, id](const Command& a) {
                                                return a.GetSourceDeviceID() == addressee && a.GetParam1() == id;
                                            });
            request.tries = 1;
            if (!RunRequest(request))
                return critical(tr(rule->removalError));
        }
    }

    // Phase D: the reset devices restart; the site must be discovered again.
    PlatformDelay::sleepMs(1000);
    for (unsigned i = 0; i < restartWaitS; ++i) {
        progress(checking, restartWaitS, i);
        PlatformDelay::sleepMs(1000);
    }
    PlatformDelay::sleepMs(5000);
    CloseProgress(1);
    emit ViewMessageBox(tr("Device(s) correctly resetted to factory settings, please repeat discovery procedure"),
                        1);
    emit ResetMainWindow();
    OnStartReleaseProcedure();
    return true;
}
