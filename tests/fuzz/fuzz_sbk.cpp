// System backup files (".sbk"): the analysis that lists a file's devices and the fetch of one
// record's blocks for a restore.
//
// Layout: a 262166-byte header ("TZBP", version "10", device count LE16 at 6, the offset table of
// LE32 record offsets from byte 16), then the records: a 32-byte header (MAC at 0, data length L
// LE32 at 6, QSPI offset LE32 at 10 (0: none), FLASH offset LE32 at 14, settings-image shift LE16 at
// 18), L data bytes (the settings image, QSPI and FLASH blocks, each qCompress'ed: a big-endian
// length, then a zlib stream) and a CRC-16/XMODEM (low byte first) over the first (32 + L) mod 65536
// bytes of the record.
//
// Input: a file taken whole when it is at least a header long and starts with "TZBP"; otherwise the
// first 272 bytes are the start of the header (magic, version, count and 64 offsets), zeros fill it
// up, and the rest of the input follows it (so a record at input byte i lies at 262166 + i - 272).
//
// Invariants: a file that is listed has every record inside the file, after the one before it, with
// its CRC right and its blocks inside the record, each uncompressing to its declared size; a refused
// file is reported as an error; a listed device's record is fetched whole with its blocks.
#include "fuzzsupport.h"

#include "backup/backupmanager.h"

#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qint64 kHeader = 262166;
constexpr int kCompactHeader = 272;

quint32 le32(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData()) + at);
}

bool uncompressed(const QByteArray& block, quint32 most, QByteArray* out)
{
    if (block.isEmpty()) {
        *out = QByteArray();
        return true;
    }
    if (block.size() < 4)
        return false;
    const quint32 declared = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()));
    if (declared > most)
        return false;
    QByteArray data(int(qMax<quint32>(declared, 1)), '\0');
    uLongf produced = uLongf(data.size());
    if (::uncompress(reinterpret_cast<Bytef*>(data.data()), &produced,
                     reinterpret_cast<const Bytef*>(block.constData()) + 4,
                     uLong(block.size() - 4)) != Z_OK ||
        produced != declared)
        return false;
    data.resize(int(declared));
    *out = data;
    return true;
}

struct Record
{
    QString mac;
    QByteArray image;
};

// The file checked from the layout; false when some record breaks it.
bool checkedRecords(const QByteArray& file, QList<Record>* records)
{
    if (file.size() < kHeader || !file.startsWith("TZBP"))
        return false;
    const int count = quint8(file.at(6)) | (quint8(file.at(7)) << 8);
    qint64 next = kHeader;
    for (int k = 0; k < count; ++k) {
        const qint64 at = le32(file, 16 + 4 * k);
        if (at < next || at + 34 > file.size())
            return false;
        const qint64 length = le32(file, at + 6);
        const qint64 end = at + 32 + length;
        if (end + 2 > file.size())
            return false;
        const quint16 stored = quint16(quint8(file.at(int(end))) | (quint8(file.at(int(end + 1))) << 8));
        if (stored != FuzzSupport::crc16Xmodem(file.constData() + at, (32 + length) & 0xFFFF))
            return false;
        const qint64 qspi = le32(file, at + 10);
        const qint64 flash = le32(file, at + 14);
        const qint64 shift = quint8(file.at(int(at + 18))) | (quint8(file.at(int(at + 19))) << 8);
        if (flash < 32 || flash > 32 + length || (qspi != 0 && (qspi < 32 || qspi > flash)))
            return false;
        const qint64 imageEnd = qspi != 0 ? qspi : flash;
        if (32 + shift + imageEnd - 32 > 32 + length)
            return false;
        const QByteArray record = file.mid(int(at), int(32 + length));
        QByteArray image, q, f;
        if (!uncompressed(record.mid(int(32 + shift), int(imageEnd - 32)), 0x20000, &image) ||
            !uncompressed(qspi != 0 ? record.mid(int(qspi), int(flash - qspi)) : QByteArray(), 16u << 20,
                          &q) ||
            !uncompressed(record.mid(int(flash), int(32 + length - flash)), 256u << 20, &f))
            return false;
        QStringList pairs;
        for (int i = 0; i < 6; ++i)
            pairs
                << QStringLiteral("%1").arg(quint8(file.at(int(at + i))), 2, 16, QLatin1Char('0')).toUpper();
        records->append(Record{pairs.join(QLatin1Char(':')), image});
        next = end + 2;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    static BackupManager* manager = [] {
        qputenv("LUMAQ_PROGRAM_DIR", FuzzSupport::scratchFolder().toLocal8Bit());
        return new BackupManager;
    }();
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    QByteArray file;
    if (input.size() >= kHeader && input.startsWith("TZBP")) {
        file = input;
    } else {
        file = input.left(kCompactHeader);
        file += QByteArray(int(kHeader - file.size()), '\0');
        file += input.mid(kCompactHeader);
    }
    const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/site.sbk");
    FuzzSupport::writeFile(path, file);

    bool listed = false;
    bool refused = false;
    QList<BaseDeviceInfoBackup> devices;
    const auto done = QObject::connect(
        manager, &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted, manager,
        [&](QList<BaseDeviceInfoBackup> list) {
            listed = true;
            devices = list;
        },
        Qt::DirectConnection);
    const auto error = QObject::connect(
        manager, &BackupManager::BackupManagerError, manager, [&](int, QString) { refused = true; },
        Qt::DirectConnection);
    manager->OnAnalizeAndPrepareDataBackupForViewer(path);

    QList<Record> records;
    const bool good = checkedRecords(file, &records);
    FUZZ_CHECK(listed != refused, "the analysis neither listed the file nor reported an error");
    if (listed) {
        FUZZ_CHECK(good, "a file with a record outside the file, out of order, with a wrong CRC or a "
                         "damaged block was listed");
        FUZZ_CHECK(devices.size() == records.size(), "one listed device per record");
        for (const Record& r : qAsConst(records)) {
            const InfoDeviceBackup fetched = manager->OnGetAllDataFromMac(r.mac, path);
            FUZZ_CHECK(fetched.isValid(),
                       QStringLiteral("the record of %1 was listed but not fetched").arg(r.mac));
            bool known = false;
            for (const Record& same : qAsConst(records))
                known = known || (same.mac == r.mac && fetched.Eeprom == same.image);
            FUZZ_CHECK(known, "the fetched settings image is no record's image");
        }
    }
    QObject::disconnect(done);
    QObject::disconnect(error);
    return 0;
}
