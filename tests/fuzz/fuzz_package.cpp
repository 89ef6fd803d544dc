// Update packages: the container ("ARCHIVE ", version, AES-256-CBC body, CRC), the TZFS file-system
// image inside it, the update instructions, and the package update procedure against a simulated
// bootloader.
//
// Input, first byte below 0x80: the rest is a package file as it stands. From 0x80: a package
// described file by file (flags, then per file a name and its data), which the harness lays out,
// encrypts and wraps itself from the documented layout, so that the fuzzer reaches what lies behind
// the cipher:
//   flags u8: 1 force erase, 2 spoil one entry CRC, 4 spoil the container CRC, 8 container version 2
//   count u8 (at most 8), then per file: name length u8, name, data length u16, data.
//
// Invariants: a container the reader takes has "ARCHIVE ", version 1 and a right CRC; a TZFS image
// that passes its check has every entry inside the image and every entry CRC right; a package the
// procedure refuses leaves the device untouched (no erase, no write reaches it); a completed update
// came from a container with a right magic, version and CRC.
#include "fuzzsupport.h"
#include "fwprocedurerig.h"

#include "fwupdater/norvaarchive.h"
#include "fwupdater/norvacrypto.h"
#include "fwupdater/tzfsimage.h"
#include "fwupdater/update_device_procedure.h"

#include <QDebug>

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

using FuzzSupport::Input;

namespace {

constexpr int kFsHeader = 8192;
constexpr int kOffsets = 256;
constexpr int kCrcs = 2304;
constexpr int kEntryHeader = 160;
constexpr int kEntryTrailer = 11;

quint32 le32(const QByteArray& b, qint64 at)
{
    return quint32(quint8(b.at(int(at)))) | (quint32(quint8(b.at(int(at + 1)))) << 8) |
           (quint32(quint8(b.at(int(at + 2)))) << 16) | (quint32(quint8(b.at(int(at + 3)))) << 24);
}

quint16 le16(const QByteArray& b, qint64 at)
{
    return quint16(quint8(b.at(int(at))) | (quint8(b.at(int(at + 1))) << 8));
}

void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// TZFS: "TZFS", version 1 (LE16 at 4), file count (LE16 at 6), entry offsets (LE32 from 256), entry
// CRCs (LE16 from 2304), entries from 8192 each aligned to 4: a 160-byte header (name from byte 8,
// data length LE32 at 140), the data, an 11-byte trailer.
QByteArray layOut(const QList<QPair<QByteArray, QByteArray>>& files, int spoilEntry)
{
    QByteArray image(kFsHeader, '\0');
    image.replace(0, 4, "TZFS");
    put16(image, 4, 1);
    put16(image, 6, quint16(files.size()));
    for (int k = 0; k < files.size(); ++k) {
        QByteArray entry(kEntryHeader, '\0');
        const QByteArray name = files.at(k).first.left(131);
        entry.replace(8, name.size(), name);
        put32(entry, 140, quint32(files.at(k).second.size()));
        entry += files.at(k).second + QByteArray(kEntryTrailer, '\0');
        put32(image, kOffsets + 4 * k, quint32(image.size()));
        quint16 crc = FuzzSupport::crc16Xmodem(entry);
        if (k == spoilEntry)
            crc ^= 0x0101;
        put16(image, kCrcs + 2 * k, crc);
        image += entry;
        while (image.size() % 4 != 0)
            image.append('\0');
    }
    return image;
}

// The body: a count byte n, n zero bytes and the data, to a multiple of 16, AES-256-CBC.
QByteArray encrypt(const QByteArray& data)
{
    const int pad = (16 - (1 + data.size()) % 16) % 16;
    QByteArray plain(1, char(pad));
    plain += QByteArray(pad, '\0') + data;
    const QByteArray key = FwProcedureRig::key();
    const QByteArray iv = FwProcedureRig::iv();
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()),
                        reinterpret_cast<const CryptoPP::byte*>(iv.constData()), size_t(iv.size()));
    QByteArray out(plain.size(), '\0');
    cipher.ProcessData(reinterpret_cast<CryptoPP::byte*>(out.data()),
                       reinterpret_cast<const CryptoPP::byte*>(plain.constData()), size_t(plain.size()));
    return out;
}

// "ARCHIVE ", version byte, zeros to 128, the body, CRC-16/XMODEM (low byte first) over the first
// (length - 2) mod 65536 bytes.
QByteArray wrap(const QByteArray& body, quint8 version, bool spoilCrc)
{
    QByteArray package(128, '\0');
    package.replace(0, 8, "ARCHIVE ");
    package[8] = char(version);
    package += body;
    quint16 crc = FuzzSupport::crc16Xmodem(package.constData(), package.size() & 0xFFFF);
    if (spoilCrc)
        crc ^= 0x8001;
    package.append(char(crc & 0xFF));
    package.append(char(crc >> 8));
    return package;
}

bool containerRight(const QByteArray& p)
{
    if (p.size() < 130 || !p.startsWith("ARCHIVE ") || quint8(p.at(8)) != 1)
        return false;
    return le16(p, p.size() - 2) == FuzzSupport::crc16Xmodem(p.constData(), (p.size() - 2) & 0xFFFF);
}

void checkImage(const QByteArray& image)
{
    TzfsImage fs;
    fs.SetImage(image);
    QString error;
    if (fs.Check(&error) != 0)
        return;
    FUZZ_CHECK(image.size() >= kFsHeader && image.startsWith("TZFS") && le16(image, 4) == 1, "TZFS header");
    const int count = le16(image, 6);
    FUZZ_CHECK(count <= 511, "file count");
    for (int k = 0; k < count; ++k) {
        const quint64 at = le32(image, kOffsets + 4 * k);
        FUZZ_CHECK(at >= quint64(kFsHeader) && at + kEntryHeader + kEntryTrailer <= quint64(image.size()),
                   "entry header inside the image");
        const quint64 length = le32(image, qint64(at) + 140);
        const quint64 whole = kEntryHeader + length + kEntryTrailer;
        FUZZ_CHECK(at + whole <= quint64(image.size()), "entry data inside the image");
        FUZZ_CHECK(FuzzSupport::crc16Xmodem(image.constData() + at, qint64(whole)) ==
                       le16(image, kCrcs + 2 * k),
                   "entry CRC");
        const QString name = fs.GetFileName(k);
        if (!name.isEmpty() && fs.IndexOfFile(name) == k)
            FUZZ_CHECK(fs.FileData(name) == image.mid(int(at) + kEntryHeader, int(length)), "file data");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    Input in(data, size);
    const quint8 mode = in.u8();
    QByteArray package;
    bool forceErase = false;
    if (mode < 0x80) {
        package = in.rest();
    } else {
        const quint8 flags = in.u8();
        forceErase = flags & 1;
        QList<QPair<QByteArray, QByteArray>> files;
        const int count = in.u8() % 9;
        for (int k = 0; k < count; ++k) {
            const QByteArray name = in.bytes(in.u8());
            files.append({name, in.bytes(in.u16())});
        }
        const QByteArray image = layOut(files, (flags & 2) ? int(in.u8() % 9) : -1);
        checkImage(image);
        package = wrap(encrypt(image), (flags & 8) ? 2 : 1, flags & 4);
    }

    // The reader of the container, and what it finds inside.
    {
        QString error;
        QByteArray image("unchanged");
        if (!NorvaCrypto::EnsureKey(&error))
            FUZZ_CHECK(NorvaCrypto::SetKey(FwProcedureRig::key(), FwProcedureRig::iv(), &error), error);
        const int result = NorvaArchive::ExtractTzfsFromArchive(package, &image, &error);
        if (result != 0) {
            FUZZ_CHECK(image == "unchanged", "a refused container changed the image");
        } else {
            FUZZ_CHECK(containerRight(package), "a container with a wrong magic, version or CRC was taken");
            checkImage(image);
            TzfsImage fs;
            fs.SetImage(image);
            Update_Device_Procedure instructions;
            instructions.SetInstructions(fs.FileData(QStringLiteral("UPDATE_INSTRUCTIONS.TXT")));
            instructions.GetPackageVersion();
            instructions.GetFlashFileName();
            instructions.IsQspiUpdateNeeded(QStringLiteral("1.2.3"));
            instructions.IsQspiEraseAndInitNeeded(QStringLiteral("1.2.3"));
        }
    }

    const FwProcedureRig::Outcome outcome =
        FwProcedureRig::update(QStringLiteral("update.tzfw"), package, forceErase);
    FUZZ_CHECK(!outcome.timedOut, "the update procedure did not end");
    if (qEnvironmentVariableIsSet("LUMAQ_FUZZ_VERBOSE"))
        qInfo().noquote() << "update:" << outcome.result << outcome.changes << outcome.status;
    if (!outcome.result)
        FUZZ_CHECK(outcome.changes == 0, "a refused package reached the device (erase or write)");
    else
        FUZZ_CHECK(containerRight(package),
                   "an update completed from a container with a wrong magic, version or CRC");
    return 0;
}
