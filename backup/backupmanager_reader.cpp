// The backup manager's reading side: the analysis of a backup file into device summaries, the
// records handed to the restore procedures, and the blocks of one record fetched during a restore.
#include "backupmanager.h"

#include "backup/backuplimits.h"
#include "backup/backuprecordidentity.h"
#include "common/genlib_firmware.h"

#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {

// The most checkStoredBlock reads from the file at once: 1,048,576 bytes, which also fits the
// unsigned int that zlib takes as an input length.
constexpr quint64 kPiece = 1024 * 1024;
const char kEmptyImage[] = "-----------------------------      ERRORE EEPROM VUOTA SU BACKUP, DEVICE: ";
const char kEmptyFlash[] = "-----------------------------      ERRORE FLASH VUOTA SU BACKUP, DEVICE: ";
const char kEmptyQspi[] = "-----------------------------      ERRORE QSPI VUOTA SU BACKUP, DEVICE: ";

// A read that reaches the end of the file gives fewer bytes than asked for, and a refused seek
// gives none. Neither is an error here, so a caller that needs an exact length has to compare the
// size of the result.
QByteArray readAt(QFile& file, qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0 || !file.seek(offset))
        return QByteArray();
    return file.read(length);
}

// The hardware-version byte of an image as three digits; 0xFF (never set) counts as 1.
QString hardwareText(const QByteArray& image)
{
    // The byte read is number 6 of the image's last 128 bytes, just behind the six MAC bytes: in a
    // 128-byte image, 128 - 122 = 6. A value of 7 becomes "007"; an image too short to hold the
    // byte gives an empty text.
    if (image.size() < 122)
        return QString();
    // The cast matters where char is signed: 0xFF would widen to 4294967295 and miss the test for
    // 0xFF below.
    uint value = uchar(image.at(image.size() - 122));
    if (value == 0xFF)
        value = 1;
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

} // namespace

// Reads the record offsets into the list, which is emptied first and so stays empty on failure.
// The file is left open for the record reads that follow. With `report` set, a failed open and a
// wrong signature are signalled here; Damaged is only returned, and the signal for it is left to
// the caller.
BackupManager::ReadOutcome BackupManager::readHeader(QFile& file, QList<uint32_t>* offsets, bool report)
{
    offsets->clear();
    // A caller may hand over a file it has opened itself; opening it a second time would fail.
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) {
        if (report)
            emit BackupManagerError(ErrorDamaged, QString());
        return ReadOutcome::OpenFailed;
    }
    const QByteArray header = readAt(file, 0, HeaderSize);
    // The signature is tested before the length, so a cut file that still begins with it counts as
    // Damaged, while an empty file is NotABackup.
    if (!header.startsWith("TZBP")) {
        if (report)
            emit BackupManagerError(ErrorNotABackup, QString());
        return ReadOutcome::NotABackup;
    }
    if (header.size() < int(HeaderSize))
        return ReadOutcome::Damaged;
    // The record count is little-endian in bytes 6 and 7: 0x2C then 0x01 gives 44 + 256 = 300.
    // Without uchar, a byte of 0x80 or more could turn negative and spoil the sum.
    const int count = int(uchar(header.at(6))) | (int(uchar(header.at(7))) << 8);
    for (int k = 0; k < count; ++k)
        offsets->append(qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(header.constData()) +
                                                   OffsetTablePosition + 4 * k));
    return ReadOutcome::Ok;
}

// Checks one record in the order position, header, declared sizes, CRC, contents, so that large
// reads come after the cheap refusals. With `load` the record is held in memory whole and its
// blocks are left compressed and untested; without it only the settings block is kept, while the
// QSPI and flash blocks are test-inflated and leave a digest. After a false return the record may
// be partly filled and must not be used.
bool BackupManager::readRecord(QFile& file, uint32_t offset, qint64 minimumStart, CheckedRecord* record,
                               bool load)
{
    const qint64 size = file.size();
    // `minimumStart` is the end of the record before, so records can neither overlap nor run
    // backwards. The 32-bit offset is widened first, as the sum could otherwise wrap round and
    // pass.
    if (qint64(offset) < minimumStart || qint64(offset) + qint64(RecordOverhead) > size)
        return false;
    const QByteArray head = readAt(file, offset, RecordHeaderSize);
    if (head.size() != int(RecordHeaderSize))
        return false;
    record->layout = ParseRecordHeader(head);
    // The full length in the file: header, data and the two CRC bytes, which come last.
    const qint64 whole = qint64(RecordOverhead) + record->layout.DataLength;
    if (qint64(offset) + whole > size || !BackupLimits::RecordFits(offset, quint64(whole)) ||
        !CheckRecordLayout(record->layout))
        return false;
    // The declared sizes are checked before the record is read: a sparse file can hold any length
    // of zeros, so "the bytes are there" does not bound what a record makes the reader allocate.
    const BackupRecordLayout& b = record->layout;
    using Image = BackupLimits::Image;
    // EepromOffset counts from the end of the record header, the QSPI and flash offsets from the
    // start of the record, so the header size is added to the first one alone.
    const struct
    {
        quint64 start;
        quint64 length;
        Image kind;
    } blocks[] = {{quint64(RecordHeaderSize) + b.EepromOffset, b.EepromLength, Image::Eeprom},
                  {b.QspiOffset, b.QspiLength, Image::Qspi},
                  {b.FlashOffset, b.FlashLength, Image::Flash}};
    for (const auto& block : blocks) {
        // A device may lack a memory, so a block of length zero is valid and has no size prefix to
        // read.
        if (block.length == 0)
            continue;
        // Its stored length first (a block too short to declare a size is no qCompress block).
        if (block.length < 4 || !BackupLimits::BlockFits(block.kind, block.length, 0))
            return false;
        const QByteArray prefix = readAt(file, qint64(offset) + qint64(block.start), 4);
        if (prefix.size() != 4)
            return false;
        const uint32_t declared = BackupLimits::DeclaredSize(prefix);
        // Two limits hold together: the declared size must be allowed for this kind of memory, and
        // the stored block may not be longer than compressing that many bytes could make it.
        if (!BackupLimits::BlockFits(block.kind, block.length, declared) ||
            block.length > BackupLimits::CompressedBound(declared))
            return false;
    }
    // The earliest place where the next record may start; the callers pass it back as
    // `minimumStart`.
    record->end = qint64(offset) + whole;
    if (load) {
        record->bytes = readAt(file, offset, whole);
        if (record->bytes.size() != whole || !CheckRecordCrc(0, record->bytes))
            return false;
        // Views into the record, which is held once.
        const char* data = record->bytes.constData();
        // fromRawData copies nothing: the three views are valid only as long as record->bytes
        // lives unchanged, so they must not be kept beyond the record.
        record->eeprom = QByteArray::fromRawData(data + blocks[0].start, int(b.EepromLength));
        record->qspi =
            b.HasQspi ? QByteArray::fromRawData(data + b.QspiOffset, int(b.QspiLength)) : QByteArray();
        record->flash = QByteArray::fromRawData(data + b.FlashOffset, int(b.FlashLength));
        return true;
    }
    // The CRC covers the first (32 + L) mod 65536 bytes; it is stored at 32 + L.
    const qint64 covered = (qint64(RecordHeaderSize) + qint64(b.DataLength)) & 0xFFFF;
    const QByteArray start = readAt(file, offset, covered);
    const QByteArray stored = readAt(file, qint64(offset) + whole - 2, 2);
    // The lengths are compared first, so that neither the stored CRC nor RecordCrc is taken from
    // bytes that were not read.
    if (start.size() != covered || stored.size() != 2 ||
        qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(stored.constData())) !=
            RecordCrc(start.constData(), b.DataLength))
        return false;
    // The settings block is returned still compressed; scanBackupFile uncompresses it and so tests
    // its contents. The && chain stops at the first bad block, leaving the later digests unset.
    record->eeprom = readAt(file, qint64(offset) + qint64(blocks[0].start), qint64(b.EepromLength));
    return record->eeprom.size() == int(b.EepromLength) &&
           checkStoredBlock(file, qint64(offset) + qint64(b.QspiOffset), b.QspiLength,
                            BackupLimits::MaxImageSize(Image::Qspi), &record->qspiDigest) &&
           checkStoredBlock(file, qint64(offset) + qint64(b.FlashOffset), b.FlashLength,
                            BackupLimits::MaxImageSize(Image::Flash), &record->flashDigest);
}

// Inflates one stored block and throws the output away, so memory use stays at one piece and one
// window however large the memory image is. The digest holds the length and CRC-32 of the block as
// stored, with its four prefix bytes, and is meaningful only when the result is true.
bool BackupManager::checkStoredBlock(QFile& file, qint64 at, quint64 length, uint32_t maxSize,
                                     BlockDigest* digest)
{
    *digest = BlockDigest{quint32(length), quint32(crc32(0, nullptr, 0))};
    // An empty block passes, with a digest of length 0 and CRC-32's starting value.
    if (length == 0)
        return true;
    if (length < 4 || !file.seek(at))
        return false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    QByteArray window(256 * 1024, Qt::Uninitialized);
    uint32_t declared = 0;
    quint64 produced = 0;
    quint64 left = length;
    int result = Z_OK;
    bool first = true;
    // As uncompress() into a buffer of the declared size: the stream must end there, not later;
    // bytes after its end are not uncompressed, but the digest covers them.
    while (left > 0) {
        // A read may give less than was asked for, so `left` falls by what really came. An empty
        // read means the file ended early; `left` then stays above zero and the last test refuses
        // the block.
        const QByteArray piece = file.read(qint64(qMin(left, kPiece)));
        if (piece.isEmpty())
            break;
        left -= quint64(piece.size());
        digest->crc = quint32(
            crc32(digest->crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size())));
        int skip = 0;
        if (first) {
            // The first piece holds the length prefix (a block is 4 bytes long at least).
            declared = BackupLimits::DeclaredSize(piece);
            // Leaving here keeps `first` true, which makes the last test fail even if this piece
            // was the whole block.
            if (piece.size() < 4 || declared > maxSize)
                break;
            skip = 4;
            first = false;
        }
        // The cast drops const only because zlib's input pointer is declared without it; inflate
        // does not write to its input.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData())) + skip;
        z.avail_in = uInt(piece.size() - skip);
        // One window of output is the most that can exceed the declared size: if 100 bytes are
        // declared and the data would inflate to a gigabyte, the first pass yields 262,144, which
        // is above 100, and the loop ends.
        while (result == Z_OK && produced <= declared && z.avail_in > 0) {
            z.next_out = reinterpret_cast<Bytef*>(window.data());
            z.avail_out = uInt(window.size());
            result = inflate(&z, Z_NO_FLUSH);
            produced += quint64(window.size()) - z.avail_out;
        }
    }
    // The stream's end may still be pending with no input left (its last output, or its check value).
    while (result == Z_OK && produced <= declared) {
        z.next_out = reinterpret_cast<Bytef*>(window.data());
        z.avail_out = uInt(window.size());
        result = inflate(&z, Z_NO_FLUSH);
        produced += quint64(window.size()) - z.avail_out;
    }
    inflateEnd(&z);
    // Valid only if every stored byte was read, the prefix was accepted, zlib reached the stream's
    // end with a matching check value, and the output has exactly the declared length.
    return left == 0 && !first && result == Z_STREAM_END && produced == declared;
}

// Stops at the first block that fails, when the outputs before it are already filled; on false the
// caller has to drop all three.
bool BackupManager::uncompressAll(const CheckedRecord& record, QByteArray* eeprom, QByteArray* qspi,
                                  QByteArray* flash)
{
    using Image = BackupLimits::Image;
    return UncompressBlock(record.eeprom, BackupLimits::MaxImageSize(Image::Eeprom), eeprom) &&
           UncompressBlock(record.qspi, BackupLimits::MaxImageSize(Image::Qspi), qspi) &&
           UncompressBlock(record.flash, BackupLimits::MaxImageSize(Image::Flash), flash);
}

bool BackupManager::AnalizeBackupFile(const QString& path, QList<BaseDeviceInfoBackup>* list,
                                      ReadOutcome* outcome)
{
    int count = -1;
    const bool ok = scanBackupFile(path, true, list, outcome, &count, RecordVisitor());
    // The count stays -1 when the header could not be read, and the earlier device number is then
    // kept. It is taken over even if a record later proves damaged.
    if (count >= 0)
        m_deviceNumber = count;
    return ok;
}

bool BackupManager::scanBackupFile(const QString& path, bool report, QList<BaseDeviceInfoBackup>* list,
                                   ReadOutcome* outcome, int* count, const RecordVisitor& visit)
{
    QFile file(path);
    return scanBackupFile(file, report, list, outcome, count, visit);
}

// Walks the records in file order and gives all or nothing: one bad record empties the list.
// `count` is set as soon as the header is read, so it can be valid when the result is false. The
// visitor, if there is one, sees each record after its checks, with its index in the file, and
// refuses the file by returning false.
bool BackupManager::scanBackupFile(QFile& file, bool report, QList<BaseDeviceInfoBackup>* list,
                                   ReadOutcome* outcome, int* count, const RecordVisitor& visit)
{
    list->clear();
    *count = -1;
    QList<uint32_t> offsets;
    *outcome = readHeader(file, &offsets, report);
    if (*outcome != ReadOutcome::Ok)
        return false;
    *outcome = ReadOutcome::Damaged;
    *count = offsets.size();
    using Image = BackupLimits::Image;
    // The first record cannot start inside the file header.
    qint64 next = HeaderSize;
    for (int i = 0; i < offsets.size(); ++i) {
        CheckedRecord record;
        QByteArray image;
        // Every block is tested here, so that a damaged one refuses the file before any device is
        // touched; only the settings image is kept, the others pass through a small window.
        if (!readRecord(file, offsets.at(i), next, &record, false) ||
            !UncompressBlock(record.eeprom, BackupLimits::MaxImageSize(Image::Eeprom), &image) ||
            (visit && !visit(i, record))) {
            qDebug() << "ERROR IN BackupManager::AnalizeBackupFile: record" << i << "damaged";
            list->clear();
            return false;
        }
        next = record.end;
        // A record without a settings image is not damaged: it is logged and still gets its
        // summary.
        if (image.isEmpty())
            qDebug().noquote() << QString::fromLatin1(kEmptyImage) + QString::number(i);
        const BaseDeviceInfoBackup summary = SummaryOfRecord(record.layout, image);
        qDebug().noquote() << QStringLiteral("HW OF ") + summary.ModelName + QStringLiteral(" ( ") +
                                  summary.Description + QStringLiteral(" ) ") +
                                  QStringLiteral(" ON BACKUP: ") + hardwareText(image);
        list->append(summary);
    }
    // From here on a position in the list no longer matches the record's index in the file;
    // records are found again by MAC.
    std::sort(list->begin(), list->end(), LessThanByModelName);
    *outcome = ReadOutcome::Ok;
    return true;
}

// On false one error signal has already gone out, whatever the fault, so the slots below simply
// return.
bool BackupManager::analyse(const QString& path, QList<BaseDeviceInfoBackup>* list)
{
    ReadOutcome outcome = ReadOutcome::Ok;
    if (AnalizeBackupFile(path, list, &outcome))
        return true;
    // One box per fault: a file that cannot be opened, or is no backup at all, was reported already.
    if (outcome == ReadOutcome::Damaged)
        emit BackupManagerError(ErrorDamaged, QString());
    return false;
}

// The records sent carry MAC addresses only, with empty memories. OnGetAllDataFromMac supplies the
// contents one device at a time, from the path remembered here when it is given none.
void BackupManager::OnAnalizeBackup(QString path)
{
    m_replaceFilePath = path;
    QList<BaseDeviceInfoBackup> list;
    if (!analyse(path, &list))
        return;
    QList<InfoDeviceBackup> records;
    for (const BaseDeviceInfoBackup& d : list)
        records.append(InfoDeviceBackup{d.MacAddr, QByteArray(), QByteArray(), QByteArray()});
    emit RestoreSystemBackup(records);
}

// This slot and the two after it only list the file's devices; m_replaceFilePath keeps its value,
// so looking into a file does not redirect the fetches of a restore.
void BackupManager::OnAnalizeAndPrepareDataBackup(QString path)
{
    QList<BaseDeviceInfoBackup> list;
    if (analyse(path, &list))
        emit AnalizeAndPrepareDataBackupCompleted(list);
}

void BackupManager::OnAnalizeAndPrepareDataBackupForReplaceDevice(QString path)
{
    QList<BaseDeviceInfoBackup> list;
    if (analyse(path, &list))
        emit AnalizeAndPrepareDataBackupForReplaceDeviceCompleted(list);
}

void BackupManager::OnAnalizeAndPrepareDataBackupForViewer(QString path)
{
    QList<BaseDeviceInfoBackup> list;
    if (analyse(path, &list))
        emit AnalizeAndPrepareDataBackupForViewerCompleted(list);
}

void BackupManager::OnRestoreSpecificDeviceBackup(QString path, QList<QString> DevMac)
{
    m_replaceFilePath = path;
    QList<BaseDeviceInfoBackup> list;
    if (!analyse(path, &list))
        return;
    QList<InfoDeviceBackup> records;
    for (const BaseDeviceInfoBackup& d : list) {
        // The MAC texts must match exactly, letter case included. A MAC with no record in the file
        // adds nothing, so the list sent can be empty.
        if (DevMac.contains(d.MacAddr))
            records.append(InfoDeviceBackup{d.MacAddr, QByteArray(), QByteArray(), QByteArray()});
    }
    emit RestoreSystemBackup(records);
}

// Unlike the other restores, the memories are fetched here and travel with the signal, since they
// must be proved to be the source's before the target gets anything.
void BackupManager::OnRestoreReplaceDeviceBackup(QString path, QString Source, QString Target)
{
    m_replaceFilePath = path;
    QList<BaseDeviceInfoBackup> list;
    if (!analyse(path, &list))
        return;
    QList<InfoDeviceBackup> records;
    for (const BaseDeviceInfoBackup& d : list) {
        if (d.MacAddr != Source)
            continue;
        // The empty path stands for m_replaceFilePath, set above to the file just analysed.
        InfoDeviceBackup record = OnGetAllDataFromMac(Source, QString());
        if (!record.isValid()) {
            emit BackupManagerError(ErrorDamaged, QString());
            return;
        }
        // A record that an earlier version filled with another device's memories: the replacement
        // would take that other device's settings, its ID among them.
        if (!BackupRecordIdentity::IsDevicesImage(Source, record.Eeprom)) {
            const QString named = BackupRecordIdentity::FactoryMac(record.Eeprom);
            emit BackupManagerError(
                ErrorText, tr("The backup record of %1 holds another device's memories (its settings image "
                              "names the MAC address %2): nothing was sent to the replacement device.")
                               .arg(Source, named.isEmpty() ? QStringLiteral("-") : named));
            return;
        }
        // Only the label changes, and only after the identity test, which needs the source's MAC.
        // The image itself still holds the source's MAC in its factory area.
        record.MacAddr = Target;
        records.append(record);
    }
    // The chosen record must be there: a replacement never goes on with nothing to restore.
    if (records.isEmpty()) {
        qDebug() << "ERROR IN BackupManager::OnRestoreReplaceDeviceBackup: no record of" << Source;
        emit BackupManagerError(ErrorDamaged, QString());
        return;
    }
    const QByteArray& image = records.first().Eeprom;
    // Bytes 48 to 50 of the settings image, hence the minimum of 51; a shorter image gives three
    // zero bytes, so the receiver gets three bytes either way.
    const QByteArray version = image.size() >= 51 ? image.mid(48, 3) : QByteArray(3, '\0');
    emit RestoreReplaceSystemBackup(records, version);
}

// Finds a device's record by walking the headers and returns its memories uncompressed. The result
// stays empty if the file cannot be read or has no such record.
InfoDeviceBackup BackupManager::OnGetAllDataFromMac(QString MacAddr, QString FilePath)
{
    if (FilePath.isEmpty())
        FilePath = m_replaceFilePath;
    InfoDeviceBackup result;
    QFile file(FilePath);
    QList<uint32_t> offsets;
    // A file that cannot be opened was reported once by the header's reading.
    if (readHeader(file, &offsets) != ReadOutcome::Ok)
        return result;
    qint64 next = HeaderSize;
    for (int i = 0; i < offsets.size(); ++i) {
        CheckedRecord record;
        // A record is read whole (and checked) only when its MAC matches; its header tells where the
        // next one starts.
        const uint32_t offset = offsets.at(i);
        // An offset out of place ends the walk with what was found up to then; a damaged matching
        // record, below, gives an empty result instead.
        if (qint64(offset) < next || qint64(offset) + qint64(RecordOverhead) > file.size())
            return result;
        const BackupRecordLayout layout = ParseRecordHeader(readAt(file, offset, RecordHeaderSize));
        if (layout.MacAddr != MacAddr) {
            next = qint64(offset) + qint64(RecordOverhead) + layout.DataLength;
            continue;
        }
        InfoDeviceBackup found;
        if (!readRecord(file, offset, next, &record, true) ||
            !uncompressAll(record, &found.Eeprom, &found.Qspi, &found.Flash)) {
            qDebug() << "ERROR IN BackupManager::OnGetAllDataFromMac: record" << i << "damaged";
            return InfoDeviceBackup();
        }
        next = record.end;
        if (!record.qspi.isEmpty())
            qDebug() << "QSPI LEN:    " << record.qspi.size() << "CHECKSUM: "
                     << GENLIB__Crc16(static_cast<unsigned short>(record.qspi.size() & 0xFFFF), 0,
                                      record.qspi.constData());
        if (!record.eeprom.isEmpty())
            qDebug() << "EEPROM LEN:  " << record.eeprom.size();
        if (!record.flash.isEmpty())
            qDebug() << "FLASH LEN:   " << record.flash.size();
        if (found.Flash.isEmpty())
            qDebug().noquote() << QString::fromLatin1(kEmptyFlash) + QString::number(i);
        if (found.Eeprom.isEmpty())
            qDebug().noquote() << QString::fromLatin1(kEmptyImage) + QString::number(i);
        if (found.Qspi.isEmpty())
            qDebug().noquote() << QString::fromLatin1(kEmptyQspi) + QString::number(i);
        found.MacAddr = MacAddr;
        // The walk goes on after a match, so of two records with the same MAC the later one is
        // returned.
        result = found;
    }
    return result;
}

void BackupManager::OnClearReplaceFilePath()
{
    // Until a restore slot sets a path again, a fetch without a path of its own has no file to
    // open and returns an empty result.
    m_replaceFilePath.clear();
}
