#include "firmwarefile.h"

#include "binaryfile.h"
#include "intel_hex_filedecoder.h"
#include "norvaarchive.h"
#include "norvacrypto.h"
#include "tzfsimage.h"
#include "update_device_procedure.h"
#include "versioncompare.h"

#include <QDebug>

namespace {
const char* const kLibraryVersion = "2.0.8";
const QString kInstructions = QStringLiteral("UPDATE_INSTRUCTIONS.TXT");

int fail(QString* failure, const QString& text)
{
    *failure = text;
    return 1;
}

// A HEX file the decoder takes whole and that holds at least one byte.
bool decodeHex(Intel_Hex_FileDecoder* decoder, const QByteArray& hex)
{
    return hex.size() > 9 &&
           decoder->DecodeHexFile(reinterpret_cast<const unsigned char*>(hex.constData()),
                                  uint32_t(hex.size())) &&
           decoder->HexFileBytesCount() != 0;
}
} // namespace

int FirmwareFile::CheckHexFile(const QByteArray& file, Intel_Hex_FileDecoder* decoder, QString* failure)
{
    if (!decodeHex(decoder, file)) {
        if (file.size() > 9)
            qDebug().noquote() << "HEX FILE REFUSED: " + decoder->LastError();
        return fail(failure, QStringLiteral("Corrupted Firmware File! (1)"));
    }
    return 0;
}

int FirmwareFile::CheckPackage(const QByteArray& file, TzfsImage* image, Update_Device_Procedure* instructions,
                               std::unique_ptr<Intel_Hex_FileDecoder>* decoder, QString* failure)
{
    QString error;
    if (!NorvaCrypto::EnsureKey(&error)) {
        qDebug().noquote() << error;
        return fail(failure,
                    QStringLiteral("Update package key not configured, see ") + NorvaCrypto::KeyFileName());
    }
    QByteArray tzfs;
    if (NorvaArchive::ExtractTzfsFromArchive(file, &tzfs, &error) != 0) {
        qDebug().noquote() << error;
        return fail(failure, QStringLiteral("Corrupted Firmware File! (1)"));
    }
    image->Format();
    image->SetImage(tzfs);
    if (image->Check(&error) != 0) {
        qDebug().noquote() << error;
        return fail(failure, QStringLiteral("Corrupted Firmware File! (2)"));
    }
    qDebug().noquote() << "ARCHIVIO TZFS CARICATO, FILE TROVATI: " + QString::number(image->GetFileCount());
    for (int i = 0; i < image->GetFileCount(); ++i)
        qDebug().noquote() << image->GetFileName(i);
    if (!image->HasFile(kInstructions))
        return fail(failure, QStringLiteral("Corrupted Firmware File! (3)"));
    if (image->GetFileDataSize(kInstructions) == 0)
        return fail(failure, QStringLiteral("Corrupted Firmware File! (4)"));
    instructions->SetInstructions(image->FileData(kInstructions));
    if (instructions->GetPackageVersion() != 1)
        return fail(failure, QStringLiteral("Update package not supported, please use a newer version of "
                                            "the updater software (1)"));
    if (!IsVersionAtLeast(QString::fromLatin1(kLibraryVersion),
                          instructions->GetNorvaFirmwareUpdateMinVersion(), false))
        return fail(failure, QStringLiteral("Update package not supported, please use a newer version of "
                                            "the updater software (2)"));

    // Everything the instructions name is checked too.
    decoder->reset();
    if (instructions->IsUpdateDeviceFlash()) {
        const QByteArray hex = image->FileData(instructions->GetFlashFileName());
        decoder->reset(new Intel_Hex_FileDecoder);
        if (!decodeHex(decoder->get(), hex)) {
            qDebug().noquote() << "FLASH FILE REFUSED: " + (*decoder)->LastError();
            return fail(failure, QStringLiteral("Corrupted Firmware File! (5)"));
        }
    }
    if (instructions->IsForceEepromEraseAndInit() &&
        image->GetFileDataSize(instructions->GetEepromFileName()) == 0)
        return fail(failure, QStringLiteral("Corrupted Firmware File! (6)"));
    const QString qspiName = instructions->GetQspiFileName();
    if (!qspiName.isEmpty()) {
        TzfsImage qspi;
        qspi.Format();
        qspi.SetImage(image->FileData(qspiName));
        if (!image->HasFile(qspiName) || qspi.Check(&error) != 0)
            return fail(failure, QStringLiteral("Corrupted Firmware File! (6)"));
    }
    return 0;
}

int FirmwareFile::Check(const QString& path, QString* failure)
{
    if (path.right(3).compare(QLatin1String("HEX"), Qt::CaseInsensitive) == 0) {
        Intel_Hex_FileDecoder decoder;
        return CheckHexFile(BinaryFile::ReadFile(path), &decoder, failure);
    }
    if (path.right(4).compare(QLatin1String("TZFW"), Qt::CaseInsensitive) == 0) {
        TzfsImage image;
        Update_Device_Procedure instructions;
        std::unique_ptr<Intel_Hex_FileDecoder> decoder;
        return CheckPackage(BinaryFile::ReadFile(path), &image, &instructions, &decoder, failure);
    }
    return fail(failure, QStringLiteral("Unknown firmware file type"));
}
