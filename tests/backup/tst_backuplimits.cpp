#include "backup/backuplimits.h"
#include "backup/backupmanager.h"
#include "common/sbkfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// What one backup file can hold, on both sides and at the real limits: a record whose image passes
// its kind's limit by one byte is refused by the writer (that device fails with its reason, the
// others are saved) and by the reader (the file is refused whole); a record that would carry the
// file past 4 GiB; and the read-back that proves a new backup file before it replaces an earlier
// one, caught out by one byte changed on disk between the write and the check.
class tst_backuplimits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writerLimits_data();
    void writerLimits();
    void readerLimits_data();
    void readerLimits();
    void recordEndsInsideTheFile_data();
    void recordEndsInsideTheFile();
    void readerRefusesARecordPast4GiB_data();
    void readerRefusesARecordPast4GiB();
    void writerRefusesARecordPastTheFileLimit();
    void readBackCatchesAChangedByte_data();
    void readBackCatchesAChangedByte();
    void readBackCatchesChangedRecords_data();
    void readBackCatchesChangedRecords();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    bool writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    // Good records of a small site, and one whose block of `kind` declares `size` zero bytes.
    SbkFixture::Record gate() const;
    SbkFixture::Record relays() const;
    static SbkFixture::Record tested(int kind, quint32 size);
    bool add(const SbkFixture::Record& r, BackupRecordResult* result = nullptr);
    static QList<int> errorCodes(const QSignalSpy& spy);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BackupManager> m_manager;
};

namespace {

const char kTestedMac[] = "02:00:00:00:04:01";

// The stored blocks of zero images, made once per size.
QByteArray zerosBlock(quint32 size)
{
    static QHash<quint32, QByteArray> made;
    if (!made.contains(size))
        made.insert(size, SbkFixture::compressedZeros(size));
    return made.value(size);
}

// Bytes that do not compress: a block of them is as long as its image.
QByteArray noise(int size, quint32 seed)
{
    QByteArray out(size, '\0');
    for (char& c : out) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        c = char(seed & 0xFF);
    }
    return out;
}

} // namespace

void tst_backuplimits::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_manager = std::make_unique<BackupManager>();
    // The slots run in this thread from here on.
    m_manager->stopThread();
}

void tst_backuplimits::cleanup()
{
    BackupManager::setReadBackHook(nullptr);
    BackupLimits::restoreLimits();
    m_manager.reset();
    m_dir.reset();
}

bool tst_backuplimits::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(path(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray tst_backuplimits::readFile(const QString& name) const
{
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

SbkFixture::Record tst_backuplimits::gate() const
{
    SbkFixture::ImageFields fields;
    fields.description = "Gate";
    fields.mac = QStringLiteral("02:00:00:00:04:00");
    return SbkFixture::record(fields.mac, SbkFixture::image(fields), QByteArray(2000, 'q'),
                              QByteArray(3000, 'f'));
}

SbkFixture::Record tst_backuplimits::relays() const
{
    SbkFixture::ImageFields fields;
    fields.size = 8192;
    fields.type = 0xCC;
    fields.modelId = 20;
    fields.id = 7;
    fields.description = "Relays";
    fields.mac = QStringLiteral("02:00:00:00:04:02");
    return SbkFixture::record(fields.mac, SbkFixture::image(fields), QByteArray(), QByteArray(1000, 'h'));
}

SbkFixture::Record tst_backuplimits::tested(int kind, quint32 size)
{
    SbkFixture::ImageFields fields;
    fields.mac = QString::fromLatin1(kTestedMac);
    SbkFixture::Record r =
        SbkFixture::record(fields.mac, SbkFixture::image(fields), QByteArray(), "firmware");
    if (kind == int(BackupLimits::Image::Eeprom))
        r.eeprom = zerosBlock(size);
    else if (kind == int(BackupLimits::Image::Qspi))
        r.qspi = zerosBlock(size);
    else
        r.flash = zerosBlock(size);
    return r;
}

bool tst_backuplimits::add(const SbkFixture::Record& r, BackupRecordResult* result)
{
    QStringList pairs;
    for (const char c : r.mac)
        pairs << QStringLiteral("%1").arg(uint(uchar(c)), 2, 16, QLatin1Char('0'));
    const BackupRecordResult done = m_manager->OnAddDeviceToSystemBackup(
        pairs.join(QLatin1Char(':')), true, r.flash, true, r.eeprom, !r.qspi.isEmpty(), r.qspi);
    if (result)
        *result = done;
    return bool(done);
}

QList<int> tst_backuplimits::errorCodes(const QSignalSpy& spy)
{
    QList<int> codes;
    for (const QList<QVariant>& args : spy)
        codes << args.at(0).toInt();
    return codes;
}

void tst_backuplimits::writerLimits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("size"); // of the image the block declares
    QTest::addColumn<QString>("reason");
    const int eeprom = int(BackupLimits::Image::Eeprom), qspi = int(BackupLimits::Image::Qspi),
              flash = int(BackupLimits::Image::Flash);
    QTest::newRow("settings image of 128 KiB") << eeprom << 131072u << QString();
    QTest::newRow("settings image one byte over")
        << eeprom << 131073u << "settings image too large for a backup (131073 bytes, at most 131072)";
    QTest::newRow("QSPI image of 16 MiB") << qspi << 16777216u << QString();
    QTest::newRow("QSPI image one byte over")
        << qspi << 16777217u << "QSPI image too large for a backup (16777217 bytes, at most 16777216)";
    QTest::newRow("flash image of 256 MiB") << flash << 268435456u << QString();
    QTest::newRow("flash image one byte over")
        << flash << 268435457u << "flash image too large for a backup (268435457 bytes, at most 268435456)";
}

void tst_backuplimits::writerLimits()
{
    QFETCH(int, kind);
    QFETCH(uint, size);
    QFETCH(QString, reason);
    SbkFixture::Record big = tested(kind, size);
    if (kind == int(BackupLimits::Image::Eeprom) && reason.isEmpty()) {
        // A settings image the writer takes names its device in its factory area (its last 128 bytes).
        QByteArray image(int(size), '\0');
        image.replace(int(size) - 128, 6, SbkFixture::macBytes(QString::fromLatin1(kTestedMac)));
        big.eeprom = SbkFixture::compress(image);
    }
    QVERIFY(!big.eeprom.isEmpty() && !big.flash.isEmpty());
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QVERIFY(m_manager->OnBackupProcessInitHeader(3));
    QVERIFY(add(gate()));
    BackupRecordResult result;
    add(big, &result);
    QVERIFY(add(relays()));
    if (reason.isEmpty()) {
        QVERIFY(result.outcome == BackupRecordResult::Outcome::Written);
    } else {
        QVERIFY(result.outcome == BackupRecordResult::Outcome::Refused);
        QCOMPARE(result.reason, reason);
    }
    const QList<SbkFixture::Record> kept = reason.isEmpty() ? QList<SbkFixture::Record>{gate(), big, relays()}
                                                            : QList<SbkFixture::Record>{gate(), relays()};
    m_manager->OnBackupModifyInitHeader(kept.size());
    m_manager->OnBackupCompleted(path(QStringLiteral("site.sbk")));
    QCOMPARE(saved.count(), 1);
    QVERIFY(saved.first().at(1).toBool());
    QVERIFY(errors.isEmpty());
    // The file of the layout, with the refused device left out.
    QVERIFY(readFile(QStringLiteral("site.sbk")) == SbkFixture::file(kept));

    // And its reader takes it back whole.
    QSignalSpy listed(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted);
    m_manager->OnAnalizeAndPrepareDataBackupForViewer(path(QStringLiteral("site.sbk")));
    QVERIFY(errors.isEmpty());
    QCOMPARE(listed.count(), 1);
    QCOMPARE(listed.first().at(0).value<QList<BaseDeviceInfoBackup>>().size(), kept.size());
}

void tst_backuplimits::readerLimits_data()
{
    writerLimits_data();
}

void tst_backuplimits::readerLimits()
{
    QFETCH(int, kind);
    QFETCH(uint, size);
    QFETCH(QString, reason);
    const bool fits = reason.isEmpty();
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file({gate(), tested(kind, size), relays()})));
    const QString file = path(QStringLiteral("site.sbk"));
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QSignalSpy listed(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted);
    QSignalSpy restore(m_manager.get(), &BackupManager::RestoreSystemBackup);
    m_manager->OnAnalizeAndPrepareDataBackupForViewer(file);
    m_manager->OnAnalizeBackup(file);
    if (fits) {
        QVERIFY(errors.isEmpty());
        QCOMPARE(listed.count(), 1);
        QCOMPARE(listed.first().at(0).value<QList<BaseDeviceInfoBackup>>().size(), 3);
        QCOMPARE(restore.count(), 1);
    } else {
        // The whole file is refused, once per request.
        QCOMPARE(errorCodes(errors), (QList<int>{256, 256}));
        QCOMPARE(listed.count(), 0);
        QCOMPARE(restore.count(), 0);
    }
    // The restore's own fetch of the record: refused without a buffer of its declared size; an image
    // of up to 16 MiB is checked whole here too.
    if (!fits || size <= 16777216u) {
        errors.clear();
        const InfoDeviceBackup r = m_manager->OnGetAllDataFromMac(QString::fromLatin1(kTestedMac), file);
        QCOMPARE(r.isValid(), fits);
        QVERIFY(errors.isEmpty());
        if (fits) {
            const QByteArray& image = kind == int(BackupLimits::Image::Eeprom) ? r.Eeprom
                                      : kind == int(BackupLimits::Image::Qspi) ? r.Qspi
                                                                               : r.Flash;
            QCOMPARE(uint(image.size()), size);
            QCOMPARE(image.count('\0'), int(size));
        }
    }
}

void tst_backuplimits::recordEndsInsideTheFile_data()
{
    QTest::addColumn<qulonglong>("start");
    QTest::addColumn<qulonglong>("length");
    QTest::addColumn<bool>("fits");
    // The file's last byte is at 4294967294: it is 4294967295 bytes long at most.
    QTest::newRow("first record, ends below 4 GiB") << 262166ull << 4294705129ull << true;
    QTest::newRow("first record, one byte longer") << 262166ull << 4294705130ull << false;
    QTest::newRow("34-byte record at the end") << 4294967261ull << 34ull << true;
    QTest::newRow("34-byte record one byte later") << 4294967262ull << 34ull << false;
    QTest::newRow("a length of 4 GiB by itself") << 262166ull << 4294967296ull << false;
    QTest::newRow("a start past 4 GiB") << 4294967296ull << 0ull << false;
}

void tst_backuplimits::recordEndsInsideTheFile()
{
    QFETCH(qulonglong, start);
    QFETCH(qulonglong, length);
    QTEST(BackupLimits::RecordFits(start, length), "fits");
}

void tst_backuplimits::readerRefusesARecordPast4GiB_data()
{
    QTest::addColumn<qulonglong>("offset");
    QTest::addColumn<bool>("fits");
    // The record below is 34 + L bytes long; the file ends with it.
    QTest::newRow("ends on the last byte below 4 GiB") << 0ull << true;
    QTest::newRow("ends one byte past it") << 1ull << false;
}

void tst_backuplimits::readerRefusesARecordPast4GiB()
{
    // A sparse file: the header, a hole, and one record at the end of 4 GiB (the offset is one more
    // when `offset` is 1).
    QFETCH(qulonglong, offset);
    QFETCH(bool, fits);
    const QByteArray record = SbkFixture::recordBytes(relays());
    const qulonglong start = 4294967295ull - qulonglong(record.size()) + offset;
    QByteArray header = SbkFixture::file({}, 1);
    for (int i = 0; i < 4; ++i)
        header[16 + i] = char((start >> (8 * i)) & 0xFF);
    {
        QFile f(path(QStringLiteral("huge.sbk")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(header), qint64(header.size()));
        QVERIFY(f.seek(qint64(start)));
        QCOMPARE(f.write(record), qint64(record.size()));
    }
    QCOMPARE(QFileInfo(path(QStringLiteral("huge.sbk"))).size(), qint64(4294967295ull + offset));
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QSignalSpy listed(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted);
    m_manager->OnAnalizeAndPrepareDataBackupForViewer(path(QStringLiteral("huge.sbk")));
    QCOMPARE(listed.count(), fits ? 1 : 0);
    QCOMPARE(errorCodes(errors), fits ? QList<int>() : QList<int>{256});
    const InfoDeviceBackup r =
        m_manager->OnGetAllDataFromMac(QStringLiteral("02:00:00:00:04:02"), path(QStringLiteral("huge.sbk")));
    QCOMPARE(r.isValid(), fits);
}

void tst_backuplimits::writerRefusesARecordPastTheFileLimit()
{
    // The file limit lowered so that the second record would end one byte past it: that device is
    // refused with its reason, and a smaller one after it still fits.
    const QByteArray first = SbkFixture::recordBytes(gate());
    const QByteArray second = SbkFixture::recordBytes(relays());
    SbkFixture::Record small;
    small.mac = SbkFixture::macBytes(QStringLiteral("02:00:00:00:04:03"));
    // The smallest settings image there is: its factory area alone, naming the device.
    small.eeprom = SbkFixture::compress(small.mac + QByteArray(122, '\0'));
    const QByteArray third = SbkFixture::recordBytes(small);
    QVERIFY(third.size() < second.size());
    BackupLimits::lowerLimits(0, 0, 0, quint64(262166 + first.size() + second.size() - 1));
    QVERIFY(m_manager->OnBackupProcessInitHeader(3));
    QVERIFY(add(gate()));
    BackupRecordResult result;
    QVERIFY(!add(relays(), &result));
    QVERIFY(result.outcome == BackupRecordResult::Outcome::Refused);
    QCOMPARE(result.reason, QStringLiteral("no room left in the backup file (it must stay below 4 GiB)"));
    QVERIFY(add(small));
    m_manager->OnBackupModifyInitHeader(2);
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    m_manager->OnBackupCompleted(path(QStringLiteral("site.sbk")));
    QVERIFY(saved.first().at(1).toBool());
    QVERIFY(readFile(QStringLiteral("site.sbk")) == SbkFixture::file({gate(), small}));
}

void tst_backuplimits::readBackCatchesAChangedByte_data()
{
    QTest::addColumn<qint64>("at"); // negative: counted from the end of the file
    // Record 0 (the gate) at 262166 = 0x40016; record 1 (a flash block of 100000 bytes that do not
    // compress) after it. Record 1's CRC covers its first (32 + L) mod 65536 bytes only.
    QTest::newRow("device count") << qint64(6);
    QTest::newRow("reserved header byte") << qint64(9);
    QTest::newRow("first table entry") << qint64(17);
    QTest::newRow("MAC of record 0") << qint64(262166 + 5);
    QTest::newRow("reserved byte of record 0") << qint64(262166 + 25);
    QTest::newRow("settings image of record 0") << qint64(262166 + 40);
    QTest::newRow("flash of record 1, past its CRC") << qint64(-20);
    QTest::newRow("CRC of record 1") << qint64(-1);
}

void tst_backuplimits::readBackCatchesAChangedByte()
{
    QFETCH(qint64, at);
    const QByteArray earlier = SbkFixture::file({gate()});
    QVERIFY(writeFile(QStringLiteral("site.sbk"), earlier));
    const QString file = path(QStringLiteral("site.sbk"));
    SbkFixture::Record big = relays();
    big.flash = SbkFixture::compress(noise(100000, 77));
    QVERIFY(big.flash.size() > 100000);
    const QByteArray good = SbkFixture::file({gate(), big});
    // 32 + L of record 1 passes 65536: its CRC covers the first 32 + L - 65536 bytes only.
    QVERIFY(SbkFixture::recordBytes(big).size() - 2 >= 65536);

    QString checked;
    BackupManager::setReadBackHook([&checked, at](const QString& written) {
        checked = written;
        QFile f(written);
        if (!f.open(QIODevice::ReadWrite))
            return;
        const qint64 position = at < 0 ? f.size() + at : at;
        f.seek(position);
        const char byte = f.read(1).at(0);
        f.seek(position);
        f.write(QByteArray(1, char(byte ^ 0x10)));
    });
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QVERIFY(m_manager->OnBackupProcessInitHeader(2));
    QVERIFY(add(gate()));
    QVERIFY(add(big));
    m_manager->OnBackupModifyInitHeader(2);
    const QString temp = m_manager->TemporaryFilePath();
    m_manager->OnBackupCompleted(file);

    // The check was made on a file of its own, which is gone; the earlier backup is untouched.
    QVERIFY(!checked.isEmpty());
    QVERIFY(checked != file);
    QVERIFY(!QFile::exists(checked));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(0).toString(), file);
    QCOMPARE(saved.first().at(1).toBool(), false);
    QCOMPARE(saved.first().at(2).toString(),
             QStringLiteral("The backup file ") + QDir::toNativeSeparators(file) +
                 QStringLiteral(" did not read back as it was written: it was not saved, and an earlier file "
                                "of that name is left as it was."));
    QVERIFY(errors.isEmpty());
    QVERIFY(readFile(QStringLiteral("site.sbk")) == earlier);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"site.sbk"});
    // The records are kept: the next try writes them whole.
    QVERIFY(QFile::exists(temp));
    BackupManager::setReadBackHook(nullptr);
    m_manager->OnBackupCompleted(file);
    QCOMPARE(saved.last().at(1).toBool(), true);
    QVERIFY(readFile(QStringLiteral("site.sbk")) == good);
    QVERIFY(!QFile::exists(temp));
}

void tst_backuplimits::readBackCatchesChangedRecords_data()
{
    // Changes made to the collected records before the save, each leaving a file that the reader
    // takes (every record's CRC made right): only the check of each record against what was handed
    // over sees them. Record 0 (the gate) at 262166: 32-byte header, settings, QSPI (2000 'q') and
    // flash (3000 'f') blocks; record 1 (the relays) after it.
    QTest::addColumn<int>("change");
    QTest::newRow("MAC of record 1") << 0;
    QTest::newRow("flash block of record 0 swapped for another of its length") << 1;
}

void tst_backuplimits::readBackCatchesChangedRecords()
{
    QFETCH(int, change);
    const QByteArray earlier = SbkFixture::file({gate()});
    QVERIFY(writeFile(QStringLiteral("site.sbk"), earlier));
    const QString file = path(QStringLiteral("site.sbk"));
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    QVERIFY(m_manager->OnBackupProcessInitHeader(2));
    QVERIFY(add(gate()));
    QVERIFY(add(relays()));
    m_manager->OnBackupModifyInitHeader(2);

    // The record to change, whole, and where it stands in the collected records.
    const SbkFixture::Record first = gate();
    SbkFixture::Record changed = change == 0 ? relays() : first;
    const qint64 at = change == 0 ? 262166 + SbkFixture::recordBytes(first).size() : 262166;
    if (change == 0) {
        changed.mac = SbkFixture::macBytes(QStringLiteral("02:00:00:00:04:03"));
    } else {
        changed.flash = SbkFixture::compress(QByteArray(3000, 'g'));
        QCOMPARE(changed.flash.size(), first.flash.size());
    }
    const QByteArray bytes = SbkFixture::recordBytes(changed);
    {
        QFile temp(m_manager->TemporaryFilePath());
        QVERIFY(temp.open(QIODevice::ReadWrite));
        QVERIFY(temp.seek(at));
        QCOMPARE(temp.read(bytes.size()).size(), bytes.size());
        QVERIFY(temp.seek(at));
        QCOMPARE(temp.write(bytes), qint64(bytes.size()));
    }
    m_manager->OnBackupCompleted(file);

    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(1).toBool(), false);
    QCOMPARE(saved.first().at(2).toString(),
             QStringLiteral("The backup file ") + file +
                 QStringLiteral(" did not read back as it was written: it was not saved, and an earlier file "
                                "of that name is left as it was."));
    QVERIFY(readFile(QStringLiteral("site.sbk")) == earlier);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"site.sbk"});
}

QTEST_GUILESS_MAIN(tst_backuplimits)
#include "tst_backuplimits.moc"
