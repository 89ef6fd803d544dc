#pragma once

#include "backup/backuprecordresult.h"
#include "backup/basedeviceinfobackup.h"
#include "backup/infodevicebackup.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QFile;
class QTemporaryFile;
class QThread;
class StagedFile;

// A record header as a reader decodes it: where the three blocks of the record lie, counted from
// the start of the record.
struct BackupRecordLayout
{
    QString MacAddr;
    uint32_t EepromOffset = 0; // the settings-image shift
    uint32_t EepromLength = 0;
    bool HasQspi = false;
    uint32_t QspiOffset = 0;
    uint32_t QspiLength = 0;
    uint32_t FlashOffset = 0;
    uint32_t FlashLength = 0;
    uint32_t DataLength = 0;
};

// The worker that owns the system backup file (".sbk"), in a thread of its own for the whole run.
//
// File: a 262166-byte header ("TZBP", "10", device count, reserved, offset table) and the records
// back to back; a record is a 32-byte header (MAC, data length, QSPI and FLASH offsets), the
// settings-image, QSPI and FLASH blocks (each as qCompress made it) and a CRC-16/XMODEM over the
// first (32 + L) mod 65536 bytes of the record.
//
// Writing: the backup procedure hands over one record per device; a record the file cannot hold (an
// image over its kind's limit, or the file past 4 GiB, see BackupLimits; a second record of one MAC)
// is refused with its reason and the backup goes on without it. The records collect in a private
// temporary file. When the dialog names the destination, the backup is written whole in a new file
// beside it (StagedFile), read back through the reader (every byte as written, every record found
// with its MAC and its blocks as they were handed over) and only then put in place of an earlier
// file of that name. A destination that cannot be written, or a file that does not read back, keeps
// the collected records until the installer names another one or gives up.
//
// Reading: a backup file is outside input. Every record must lie inside the file after the one
// before it and end below 4 GiB, its offsets must be ordered, its declared sizes within the limits
// of BackupLimits (checked before the record is read), its CRC right and every block must
// uncompress to the size its prefix declares; a file with one damaged record is refused whole
// (code 256) and nothing of it is restored. Each fault is reported once.
class BackupManager : public QObject
{
    Q_OBJECT
public:
    static constexpr uint32_t HeaderSize = 262166;
    static constexpr uint32_t OffsetTablePosition = 16;
    static constexpr uint32_t RecordHeaderSize = 32;
    static constexpr uint32_t RecordOverhead = 34; // header and CRC
    static constexpr int MaxDeviceCount = 65535;
    // Error numbers of BackupManagerError.
    static constexpr int ErrorNotABackup = 1;
    static constexpr int ErrorDamaged = 256;
    static constexpr int ErrorText = 1024; // the text is the message

    BackupManager();
    ~BackupManager() override;
    BackupManager(const BackupManager&) = delete;
    BackupManager& operator=(const BackupManager&) = delete;

    // --- Format ------------------------------------------------------------------------------------
    static QByteArray InitialHeader(int deviceCount);
    static QByteArray BuildRecord(const QString& MacAddr, const QByteArray& Eeprom, const QByteArray& Qspi,
                                  const QByteArray& Flash);
    // Decodes the first 32 bytes (a default layout when there are fewer).
    static BackupRecordLayout ParseRecordHeader(const QByteArray& bytes);
    // The CRC of the record at `position`; false too when the record does not fit in `bytes`.
    static bool CheckRecordCrc(qint64 position, const QByteArray& bytes);
    // 32 <= QSPI <= FLASH <= 32 + L, and the settings-image block inside the data.
    static bool CheckRecordLayout(const BackupRecordLayout& layout);
    // Undoes qCompress without ever making more than `maxSize` bytes; an empty block gives an empty,
    // non-null array. False for a block that does not uncompress to exactly its declared size.
    static bool UncompressBlock(const QByteArray& block, uint32_t maxSize, QByteArray* out);
    // The record CRC: CRC-16/XMODEM over the first (32 + L) mod 65536 bytes of `record`.
    static quint16 RecordCrc(const char* record, uint32_t dataLength);
    // The summary of a record from its uncompressed settings image, read only inside the image.
    static BaseDeviceInfoBackup SummaryOfRecord(const BackupRecordLayout& layout, const QByteArray& image);
    // "8107" ... "8101" for model IDs 16 to 28, "NO_MODEL_NAME" for any other.
    static QString ModelNameOf(uint16_t modelId);
    static bool LessThanByModelName(const BaseDeviceInfoBackup& a, const BaseDeviceInfoBackup& b);

    // The header being built (HeaderData).
    void WriteInitialHeader();
    uint32_t GetRecordOffset(int k) const;
    uint32_t NextRecordOffset() const;
    void AddRecordOffset(uint32_t offset);

    // --- State (the manager's thread; tests read it while the manager is idle) ---------------------
    QByteArray HeaderData() const { return m_headerData; }
    int DeviceNumber() const { return m_deviceNumber; }
    QString ReplaceFilePath() const { return m_replaceFilePath; }
    // The file collecting the records of the running backup; empty when there is none.
    QString TemporaryFilePath() const;
    // Ends the worker thread behind what it still has to do, joined (bounded) while serving its calls
    // into the caller's thread. True when it has ended.
    bool stopThread(int timeoutMs = 10000);
    // How long the read-back of the last backup file took, in milliseconds (-1: none yet); read from
    // any thread.
    qint64 LastReadBackMs() const { return m_lastReadBackMs.load(); }

    // --- Seams -----------------------------------------------------------------------------------
    // Called with the path of a new backup file once it is written, before it is read back (tests
    // change a byte there).
    static void setReadBackHook(std::function<void(const QString& path)> hook);

signals:
    void RestoreSystemBackup(QList<InfoDeviceBackup> DevicesBackup);
    // FWVer: the three firmware bytes (patch, minor, major) of the record's settings image.
    void RestoreReplaceSystemBackup(QList<InfoDeviceBackup> DevicesBackup, QByteArray FWVer);
    void AnalizeAndPrepareDataBackupCompleted(QList<BaseDeviceInfoBackup> DeviceInfoBackup);
    void AnalizeAndPrepareDataBackupForReplaceDeviceCompleted(QList<BaseDeviceInfoBackup> DeviceInfoBackup);
    void AnalizeAndPrepareDataBackupForViewerCompleted(QList<BaseDeviceInfoBackup> DeviceInfoBackup);
    void BackupManagerError(int ErrorNumber, QString Device);
    // The backup was written whole at `path` (ok), or not at all and the records are still kept;
    // `problem` tells the installer why.
    void BackupFileSaved(QString path, bool ok, QString problem);

public slots:
    // Writing side. OnBackupProcessInitHeader answers false, and a record FileFailed (after an error
    // report), when the temporary file could not be written: the backup cannot go on. A record the
    // file cannot hold is Refused with its reason and the backup goes on.
    bool OnBackupProcessInitHeader(int DeviceNumber);
    void OnBackupModifyInitHeader(int NewDeviceNumber);
    BackupRecordResult OnAddDeviceToSystemBackup(QString MacAddr, bool ReadFlash, QByteArray Flash,
                                                 bool ReadEeprom, QByteArray Eeprom, bool ReadQspi,
                                                 QByteArray Qspi);
    void OnBackupCompleted(QString path);
    // The installer gave up the collected records (or the backup failed): they are deleted.
    void OnDiscardSystemBackup();
    int OnGetDeviceNum(); // safe from any thread
    void OnModifyDeviceToRestore(int nDevices);

    // Reading side.
    InfoDeviceBackup OnGetAllDataFromMac(QString MacAddr, QString FilePath);
    void OnClearReplaceFilePath();
    void OnAnalizeBackup(QString path);
    void OnAnalizeAndPrepareDataBackup(QString path);
    void OnAnalizeAndPrepareDataBackupForReplaceDevice(QString path);
    void OnAnalizeAndPrepareDataBackupForViewer(QString path);
    void OnRestoreSpecificDeviceBackup(QString path, QList<QString> DevMac);
    void OnRestoreReplaceDeviceBackup(QString path, QString Source, QString Target);

private:
    // A stored block known by its length and CRC-32.
    struct BlockDigest
    {
        quint32 length = 0;
        quint32 crc = 0;
        bool operator==(const BlockDigest& o) const { return length == o.length && crc == o.crc; }
    };
    // One record read from a file and checked; the blocks still compressed. Loaded whole (a
    // restore's fetch): the three blocks point into `bytes`. Otherwise (the analysis): only the
    // settings-image block is read, the other two were tested piece by piece and are known by their
    // digests.
    struct CheckedRecord
    {
        BackupRecordLayout layout;
        QByteArray bytes;
        QByteArray eeprom;
        QByteArray qspi;
        QByteArray flash;
        BlockDigest qspiDigest;
        BlockDigest flashDigest;
        qint64 end = 0; // first byte after the record
    };
    enum class ReadOutcome
    {
        Ok,
        OpenFailed, // reported (256) when asked
        NotABackup, // reported (1) when asked
        Damaged,    // not reported here
    };
    // A record the writer wrote, to prove the file by.
    struct WrittenRecord
    {
        QString mac;
        BlockDigest eeprom;
        BlockDigest qspi;
        BlockDigest flash;
    };
    // Sees every record of a scan once it passed the reader's checks; false stops the scan.
    using RecordVisitor = std::function<bool(int index, const CheckedRecord& record)>;

    // The record count and the offsets of the first `count` table entries.
    ReadOutcome readHeader(QFile& file, QList<uint32_t>* offsets, bool report = true);
    // Reads the record at `offset` (which must not lie before `minimumStart`) and checks where it
    // lies, its layout, its sizes and its CRC; without `load`, its QSPI and flash blocks are tested
    // (as UncompressBlock would) without being kept.
    static bool readRecord(QFile& file, uint32_t offset, qint64 minimumStart, CheckedRecord* record,
                           bool load);
    // A stored block of `length` bytes at `at`, read piece by piece: it uncompresses to the size it
    // declares, at most `maxSize`.
    static bool checkStoredBlock(QFile& file, qint64 at, quint64 length, uint32_t maxSize,
                                 BlockDigest* digest);
    static bool uncompressAll(const CheckedRecord& record, QByteArray* eeprom, QByteArray* qspi,
                              QByteArray* flash);
    // `outcome`: Ok, or why the analysis failed (OpenFailed and NotABackup were reported).
    bool AnalizeBackupFile(const QString& path, QList<BaseDeviceInfoBackup>* list, ReadOutcome* outcome);
    // The analysis itself: every record read and checked in table order, its settings image
    // summed up, its other blocks tested; `count` the file's device count (-1 without a header).
    bool scanBackupFile(const QString& path, bool report, QList<BaseDeviceInfoBackup>* list,
                        ReadOutcome* outcome, int* count, const RecordVisitor& visit);
    // The same over a file already open (the read-back's, through the descriptor written).
    bool scanBackupFile(QFile& file, bool report, QList<BaseDeviceInfoBackup>* list, ReadOutcome* outcome,
                        int* count, const RecordVisitor& visit);
    // Analyses `path`; on failure reports 256 unless the analysis reported already, and returns false.
    bool analyse(const QString& path, QList<BaseDeviceInfoBackup>* list);
    bool failTemporaryFile(const QString& what);
    void dropTemporaryFile();
    // Why the file cannot hold this record (empty when it can).
    QString refusalOf(const QByteArray& Eeprom, const QByteArray& Qspi, const QByteArray& Flash) const;
    // Where the next record starts, counted without 32-bit wrap.
    quint64 nextRecordStart() const;
    static BlockDigest digestOf(const QByteArray& block);

    // The proof of a new backup file (backupmanager_readback.cpp): written whole beside `path`, read
    // back, then put in place; false with the installer's text in `problem` when it was not saved.
    bool saveProven(const QString& path, QString* problem);
    bool writeStaged(StagedFile& out, qint64* size);
    // Reads the records of the file written through `fd` (taken over and closed), never by its name.
    bool readBack(int fd, QString* why);

    QThread* m_thread = nullptr;
    std::unique_ptr<QTemporaryFile> m_tempFile;
    QString m_replaceFilePath;
    // Written in the manager's thread, read directly by the dialogs (which must never wait for it).
    std::atomic<int> m_deviceNumber{0};
    QByteArray m_headerData;
    QByteArray m_recordData;
    QList<WrittenRecord> m_written; // the records of the running backup, in file order
    std::atomic<qint64> m_lastReadBackMs{-1};
};
