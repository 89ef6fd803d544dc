// The backup manager's reading side: the analysis of a backup file into device summaries, the
// records handed to the restore procedures, and the blocks of one record fetched during a restore.
#include "backupmanager.h"

#include "backup/backuplimits.h"
#include "common/genlib_firmware.h"

#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

const char kEmptyImage[] = "-----------------------------      ERRORE EEPROM VUOTA SU BACKUP, DEVICE: ";
const char kEmptyFlash[] = "-----------------------------      ERRORE FLASH VUOTA SU BACKUP, DEVICE: ";
const char kEmptyQspi[] = "-----------------------------      ERRORE QSPI VUOTA SU BACKUP, DEVICE: ";

QByteArray readAt(QFile& file, qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0 || !file.seek(offset))
        return QByteArray();
    return file.read(length);
}

// The hardware-version byte of an image as three digits; 0xFF (never set) counts as 1.
QString hardwareText(const QByteArray& image)
{
    if (image.size() < 122)
        return QString();
    uint value = uchar(image.at(image.size() - 122));
    if (value == 0xFF)
        value = 1;
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

} // namespace

BackupManager::ReadOutcome BackupManager::readHeader(QFile& file, QList<uint32_t>* offsets)
{
    offsets->clear();
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) {
        emit BackupManagerError(ErrorDamaged, QString());
        return ReadOutcome::OpenFailed;
    }
    const QByteArray header = readAt(file, 0, HeaderSize);
    if (!header.startsWith("TZBP")) {
        emit BackupManagerError(ErrorNotABackup, QString());
        return ReadOutcome::NotABackup;
    }
    if (header.size() < int(HeaderSize))
        return ReadOutcome::Damaged;
    const int count = int(uchar(header.at(6))) | (int(uchar(header.at(7))) << 8);
    for (int k = 0; k < count; ++k)
        offsets->append(qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(header.constData()) +
                                                   OffsetTablePosition + 4 * k));
    return ReadOutcome::Ok;
}

bool BackupManager::readRecord(QFile& file, uint32_t offset, qint64 minimumStart, CheckedRecord* record)
{
    const qint64 size = file.size();
    if (qint64(offset) < minimumStart || qint64(offset) + qint64(RecordOverhead) > size)
        return false;
    const QByteArray head = readAt(file, offset, RecordHeaderSize);
    if (head.size() != int(RecordHeaderSize))
        return false;
    record->layout = ParseRecordHeader(head);
    const qint64 whole = qint64(RecordOverhead) + record->layout.DataLength;
    if (qint64(offset) + whole > size || !BackupLimits::RecordFits(offset, quint64(whole)) ||
        !CheckRecordLayout(record->layout))
        return false;
    // The declared sizes are checked before the record is read: a sparse file can hold any length
    // of zeros, so "the bytes are there" does not bound what a record makes the reader allocate.
    const BackupRecordLayout& b = record->layout;
    using Image = BackupLimits::Image;
    const struct
    {
        quint64 start;
        quint64 length;
        Image kind;
    } blocks[] = {{quint64(RecordHeaderSize) + b.EepromOffset, b.EepromLength, Image::Eeprom},
                  {b.QspiOffset, b.QspiLength, Image::Qspi},
                  {b.FlashOffset, b.FlashLength, Image::Flash}};
    for (const auto& block : blocks) {
        if (block.length == 0)
            continue;
        // Its stored length first (a block too short to declare a size is no qCompress block).
        if (block.length < 4 || !BackupLimits::BlockFits(block.kind, block.length, 0))
            return false;
        const QByteArray prefix = readAt(file, qint64(offset) + qint64(block.start), 4);
        if (prefix.size() != 4)
            return false;
        const uint32_t declared = BackupLimits::DeclaredSize(prefix);
        if (!BackupLimits::BlockFits(block.kind, block.length, declared) ||
            block.length > BackupLimits::CompressedBound(declared))
            return false;
    }
    const QByteArray bytes = readAt(file, offset, whole);
    if (bytes.size() != whole || !CheckRecordCrc(0, bytes))
        return false;
    const BackupRecordLayout& l = record->layout;
    record->eeprom = bytes.mid(int(RecordHeaderSize + l.EepromOffset), int(l.EepromLength));
    record->qspi = l.HasQspi ? bytes.mid(int(l.QspiOffset), int(l.QspiLength)) : QByteArray();
    record->flash = bytes.mid(int(l.FlashOffset), int(l.FlashLength));
    record->end = qint64(offset) + whole;
    return true;
}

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
    list->clear();
    QFile file(path);
    QList<uint32_t> offsets;
    *outcome = readHeader(file, &offsets);
    if (*outcome != ReadOutcome::Ok)
        return false;
    *outcome = ReadOutcome::Damaged;
    m_deviceNumber = offsets.size();
    qint64 next = HeaderSize;
    for (int i = 0; i < offsets.size(); ++i) {
        CheckedRecord record;
        QByteArray image;
        QByteArray qspi;
        QByteArray flash;
        // Every block is uncompressed once here, so that a damaged one refuses the file before any
        // device is touched; only the settings image is kept.
        if (!readRecord(file, offsets.at(i), next, &record) ||
            !uncompressAll(record, &image, &qspi, &flash)) {
            qDebug() << "ERROR IN BackupManager::AnalizeBackupFile: record" << i << "damaged";
            list->clear();
            return false;
        }
        next = record.end;
        if (image.isEmpty())
            qDebug().noquote() << QString::fromLatin1(kEmptyImage) + QString::number(i);
        const BaseDeviceInfoBackup summary = SummaryOfRecord(record.layout, image);
        qDebug().noquote() << QStringLiteral("HW OF ") + summary.ModelName + QStringLiteral(" ( ") +
                                  summary.Description + QStringLiteral(" ) ") +
                                  QStringLiteral(" ON BACKUP: ") + hardwareText(image);
        list->append(summary);
    }
    std::sort(list->begin(), list->end(), LessThanByModelName);
    *outcome = ReadOutcome::Ok;
    return true;
}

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
        if (DevMac.contains(d.MacAddr))
            records.append(InfoDeviceBackup{d.MacAddr, QByteArray(), QByteArray(), QByteArray()});
    }
    emit RestoreSystemBackup(records);
}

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
        InfoDeviceBackup record = OnGetAllDataFromMac(Source, QString());
        if (!record.isValid()) {
            emit BackupManagerError(ErrorDamaged, QString());
            return;
        }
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
    const QByteArray version = image.size() >= 51 ? image.mid(48, 3) : QByteArray(3, '\0');
    emit RestoreReplaceSystemBackup(records, version);
}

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
        if (qint64(offset) < next || qint64(offset) + qint64(RecordOverhead) > file.size())
            return result;
        const BackupRecordLayout layout = ParseRecordHeader(readAt(file, offset, RecordHeaderSize));
        if (layout.MacAddr != MacAddr) {
            next = qint64(offset) + qint64(RecordOverhead) + layout.DataLength;
            continue;
        }
        InfoDeviceBackup found;
        if (!readRecord(file, offset, next, &record) ||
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
        result = found;
    }
    return result;
}

void BackupManager::OnClearReplaceFilePath()
{
    m_replaceFilePath.clear();
}
