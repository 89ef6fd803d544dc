// Writing back what an option dialog applied: online the changed setting files and the settings
// image go to the device and its identity is announced; offline the changes are marked for the
// later offline apply and the identity is carried into the other devices' stored settings.
#include "norvanetwork.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>

void NorvaNetwork::OnWriteAllDeviceEEPROM_AndFiles(unsigned short DeviceID, QString DeviceMAC_Str,
                                                   bool bWriteEeprom, QByteArray Eeprom, uint32_t EepromSize,
                                                   NorvaDevice_FileManager FileManager)
{
    // Never more than the dialog handed over.
    const uint32_t size = qMin(EepromSize, uint32_t(Eeprom.size()));
    unsigned char* image = reinterpret_cast<unsigned char*>(Eeprom.data());
    auto finish = [&](bool ok) {
        CloseProgress(2);
        emit Write_EepromAndFiles_Esit(DeviceID, ok);
    };

    if (m_bOfflineMode) {
        {
            QMutexLocker lock(m_devices->GetMutex());
            NorvaDevice_FileManager* own = m_devices->GetDeviceParameter_OfflineMode_FileManager(DeviceMAC_Str);
            if (own) {
                // The dialog's edits come in its copy of the table; the list's table keeps them.
                for (unsigned char i = 0; i < FileManager.Get_NumOfFiles(); ++i) {
                    const QString name = FileManager.Get_FileNameFromIndex(i);
                    QByteArray edited;
                    QByteArray kept;
                    if (FileManager.Get_File(name, true, false, &edited, nullptr) == 0 &&
                        own->Is_FilePresent(name) && own->Get_File(name, true, false, &kept, nullptr) == 0 &&
                        kept != edited)
                        own->UpdateFile(name, true, false, edited);
                }
                for (unsigned char i = 0; i < own->Get_NumOfFiles(); ++i) {
                    const QString name = own->Get_FileNameFromIndex(i);
                    if (!own->Is_FileLocal_DifferentFromRemote(name))
                        continue;
                    own->Set_ForceRewriteFlag(name);
                    qDebug() << QStringLiteral("FILE ") + name + QStringLiteral(" MODIFICATO NEL DISPOSITIVO ID ") +
                                    QString::number(DeviceID) +
                                    QStringLiteral(" SETTO FLAG DI RISCRITTURA FORZATA");
                }
            }
        }
        if (bWriteEeprom) {
            PropagateDeviceIdentityChange(DeviceMAC_Str, image, size);
            // An image the propagation could not take (unknown model, too short) is not stored:
            // the dialog must not take it for written.
            const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(DeviceMAC_Str);
            if (!isKnownDeviceModelId(modelId) || size < GENLIB__GetEepromSizeFromModelID(modelId))
                return finish(false);
        }
        finish(true);
        return;
    }

    if (!FileManager.Is_AtLeastOneFile_Modified()) {
        qDebug() << "IL DISPOSITIVO NON CONTIENE FILE, OPPURE NESSUN FILE E' STATO MODIFICATO";
    } else {
        for (unsigned char i = 0; i < FileManager.Get_NumOfFiles(); ++i) {
            const QString name = FileManager.Get_FileNameFromIndex(i);
            if (!FileManager.Is_FileLocal_DifferentFromRemote(name))
                continue;
            m_fileBuffer.clear();
            if (FileManager.Get_File(name, true, false, &m_fileBuffer, nullptr) != 0)
                return finish(false);
            qDebug() << QStringLiteral("IL FILE ") + name + QStringLiteral(" E' STATO MODIFICATO, DEVO RISCRIVERLO..");
            if (WriteFileToDevice(DeviceID, name, m_fileBuffer, true, 2) != 0)
                return finish(false);
            qDebug() << QStringLiteral("FILE ") + name + QStringLiteral(" SCRITTO CORRETTAMENTE!");
        }
    }

    if (bWriteEeprom) {
        // Exactly the model's image, and only when the dialog handed over that much.
        const unsigned short modelId = m_devices->GetDeviceParameter_ModelID(DeviceMAC_Str);
        if (!isKnownDeviceModelId(modelId) || size < GENLIB__GetEepromSizeFromModelID(modelId)) {
            qDebug() << "ERROR IN NorvaNetwork::OnWriteAllDeviceEEPROM_AndFiles: image of" << size
                     << "bytes for model" << modelId;
            return finish(false);
        }
        const uint32_t modelSize = GENLIB__GetEepromSizeFromModelID(modelId);
        if (!WriteAllDeviceEEPROM(DeviceID, image, modelSize, true, 2))
            return finish(false);
        ShowProgress(2, tr("Saving Settings.."), 0, 100, 99);
        const eeprom__base view(image, modelSize);
        const QString macText = view.Get_BaseSettings__MacAddress_Str();
        const QString id = view.Get_BaseSettings__Id_Str();
        const QString ip = view.Get_BaseSettings__IpAddress_Str();
        const QString description = view.Get_BaseSettings__Description_Str();
        SendDeviceIdentityPacket_587(macText, id, ip, description);
        SendDeviceIdentityPacket_588(macText, id, ip, description, image, modelSize);
        PlatformDelay::sleepMs(200);
        CloseProgress(2);
    }
    finish(true);
}
