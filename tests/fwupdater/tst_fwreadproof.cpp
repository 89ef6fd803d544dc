#include "fwskippingclock.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Reads that hold on a LAN: backups, update read-backs and restores run against the simulated
// bootloader of a panel whose flash and QSPI flash are mostly erased, every reply 5 ms on its way,
// under mixes of the faults a LAN has (random loss, copies of every datagram, late replies) and a few
// seeds; and two backups in a row at the one bootloader address, of two devices. Whatever a run ends in,
// success means the device's bytes: the simulator's memories are the truth. Rows that must complete do so in
// bounded time; rows beyond what a client can prove may fail, with a status, but never succeed with wrong
// bytes.
class tst_fwreadproof : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void readsHoldUnderTheFaultsOfALan_data();
    void readsHoldUnderTheFaultsOfALan();

private:
    struct Run
    {
        bool result = false;
        bool right = false;  // every byte as the device holds it (or now holds, after a write)
        bool unsafe = false; // an update left start words in front of a firmware that is not the image
        qint64 ms = 0;
        QString why;
    };
    Run run(const QString& procedure, const QStringList& faults, quint32 seed);
    // The faults of the next device at the address ("next:RF:losenth=+1/+2": the first two flash
    // requests after those asked so far), each code at the usual pace; the text not understood, if any.
    QString setNextFaults(const QStringList& next);
    qint64 cleanMs(const QString& procedure);
    BootloaderPersonality* dev() { return m_sim->device(); }

    // The device: flash of 17 distinct blocks, 30 erased ones and 17 distinct ones; EEPROM of
    // distinct bytes; QSPI flash of 8 KiB of distinct bytes and 56 KiB erased.
    static QByteArray deviceFlash();
    static QByteArray deviceEeprom();
    static QByteArray deviceQspi();
    // The firmware an update writes (and a restore restores): 12 KiB, 30 KiB erased, 8992 bytes.
    static QByteArray image();
    // The device that follows at the same address: other bytes everywhere.
    static QByteArray nextFlash();
    static QByteArray nextEeprom();
    static QByteArray nextQspi();

    QTemporaryDir m_dir;
    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    QString m_hexPath;
    FwStatusRecorder m_status;
    FwHost* m_host = nullptr;
    std::unique_ptr<FwSimulatedDevice> m_sim;
    QHash<QString, qint64> m_cleanMs;
};

namespace {
constexpr int kReplyMs = 5;
constexpr int kFlashBackup = 0x10000 - 2; // the flash backup leaves the last two bytes out
constexpr quint32 kLastErasedBlock = 0x08000000 + 46 * 1024;
// Blocks a procedure reads, as the procedure asks for them: the backup's QSPI flash, EEPROM and
// flash; the update's read-back of the image (50 full blocks and 800 bytes) and of the start words.
constexpr int kBackupBlocks = 64 + 32 + 64;
constexpr int kUpdateBlocks = 51 + 1;
// A small device (its own entry in the table): 4 KiB flash, 2 KiB EEPROM, 4 KiB QSPI flash.
constexpr quint32 kSmallId = 7;
constexpr int kSmallFlash = 0x1000, kSmallEeprom = 0x800, kSmallQspi = 0x1000;
// The next device comes into bootloader mode this long after the release of the one before.
constexpr int kRejoinMs = 300;

// Every request code the procedures send.
const QStringList kCodes{"GM", "BV", "SE", "WF", "WE", "0x0746", "QE", "RF", "RE", "0x0246", "RP"};
const QStringList kReads{"RF", "RE", "0x0246"};

QStringList on(const QStringList& codes, const QStringList& kinds)
{
    QStringList faults;
    for (const QString& c : codes) {
        for (const QString& k : kinds)
            faults << c + QLatin1Char(':') + k;
    }
    return faults;
}

// Loss on every code but two whose loss no read proof can mend: after a release the device runs
// its firmware and answers no second "RP", and the erase of the whole QSPI flash is awaited up to
// 80 s for its confirmation.
QStringList lossOnEveryCode()
{
    QStringList codes = kCodes;
    codes.removeAll(QStringLiteral("RP"));
    codes.removeAll(QStringLiteral("QE"));
    return on(codes, {"loss=20", "replyloss=20"});
}

QStringList copiesOfEveryDatagram()
{
    return on(kCodes, {"copies=1", "copyjitter=50", "reqcopyms=0", "reqcopyjitter=50"});
}
} // namespace

void tst_fwreadproof::initTestCase()
{
    FwTest::useSkippingClock();
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(FwTest::writeDeviceTable(
        m_dir.path(), {{"PANEL", 0x08000000, 0x08010000, 0x8000, 0x10000, 5},
                       {"SMALL", 0x08000000, 0x08000000 + kSmallFlash, kSmallEeprom, kSmallQspi, kSmallId}}));
    m_hexPath = m_dir.filePath(QStringLiteral("firmware.hex"));
    QVERIFY(FwTest::writeFile(m_hexPath, FwTest::hexText(0x08000000, image())));
    m_host = new FwHost;
    // What ran before the library's clock started is not known to it: no read is asked before the
    // late-reply horizon from then has passed (10.25 s). Waited out here on the library's clock
    // (no device is there yet to hold it), so that no run holds it.
    while (FwPlatform::nowMs() <= 10251)
        FwPlatform::pauseMs(20);
}

void tst_fwreadproof::cleanupTestCase()
{
    delete m_host;
}

void tst_fwreadproof::init()
{
    m_status.clear();
    m_status.setAnswer(true);
}

void tst_fwreadproof::cleanup()
{
    m_sim.reset();
}

QByteArray tst_fwreadproof::deviceFlash()
{
    return FwTest::pattern(17 * 1024, 51) + QByteArray(30 * 1024, char(0xFF)) +
           FwTest::pattern(17 * 1024, 52);
}

QByteArray tst_fwreadproof::deviceEeprom()
{
    return FwTest::withFactoryMac(FwTest::pattern(0x8000, 77));
}

QByteArray tst_fwreadproof::deviceQspi()
{
    return FwTest::pattern(8 * 1024, 61) + QByteArray(56 * 1024, char(0xFF));
}

QByteArray tst_fwreadproof::nextFlash()
{
    return FwTest::pattern(0x10000, 91);
}

QByteArray tst_fwreadproof::nextEeprom()
{
    // Another device: its own MAC.
    return FwTest::withFactoryMac(FwTest::pattern(0x8000, 92), QByteArray::fromHex("020000000065"));
}

QByteArray tst_fwreadproof::nextQspi()
{
    return FwTest::pattern(0x10000, 93);
}

QByteArray tst_fwreadproof::image()
{
    return FwTest::firmwareImage(12 * 1024, 15) + QByteArray(30 * 1024, char(0xFF)) +
           FwTest::pattern(8992, 16);
}

tst_fwreadproof::Run tst_fwreadproof::run(const QString& procedure, const QStringList& faults, quint32 seed)
{
    Run r;
    // A library of its own for each run (the two backups of one run share one): what an earlier run
    // wrote and read is awaited, as the fault model has it, by the library that sent it.
    const std::unique_ptr<NorvaFirmwareUpdater> facade(FwTest::programFacade(m_host, &m_status));
    if (!facade->CheckDevicesConfigurationFilePresence()) {
        r.why = QStringLiteral("device table not loaded");
        return r;
    }
    const bool twice = procedure == QLatin1String("two backups at one address");
    const bool small = procedure == QLatin1String("backup of a small device, the protocol's own pauses");
    // A reply that comes between a wait's end and the resend needs the resend's own 100 ms pause.
    struct DelayScale
    {
        explicit DelayScale(double scale) : before(FwPlatform::delayScale())
        {
            FwPlatform::setDelayScale(scale);
        }
        ~DelayScale() { FwPlatform::setDelayScale(before); }
        double before;
    } const delays(small ? 1.0 : FwPlatform::delayScale());
    BootloaderSimConfig c = FwTest::loopbackDevice(m_dev, m_pc, m_hostPort, m_devPort);
    c.flashSize = small ? kSmallFlash : 0x10000;
    c.eepromSize = small ? kSmallEeprom : 0x8000;
    c.qspiSize = small ? kSmallQspi : 0x10000;
    c.bootloaderId = small ? kSmallId : 5;
    c.networkSeed = seed;
    QStringList all = on(kCodes, {QStringLiteral("pace=%1").arg(kReplyMs)});
    if (twice)
        all << QStringLiteral("RP:rejoin=%1").arg(kRejoinMs);
    // "next:" faults are the next device's, their request numbers ("+1") counted from what the first
    // procedure asked.
    const QStringList next = faults.filter(QRegularExpression(QStringLiteral("^next:")));
    for (const QString& f : all + faults) {
        if (f.startsWith(QLatin1String("next:")))
            continue;
        if (!BootloaderPersonality::parseFault(f, &c.faults)) {
            r.why = QStringLiteral("fault not understood: ") + f;
            return r;
        }
    }
    m_sim.reset();
    m_sim.reset(new FwSimulatedDevice(c));
    if (!m_sim->started()) {
        r.why = QStringLiteral("simulated bootloader not started");
        return r;
    }
    dev()->setMemory(BootloaderPersonality::Memory::Flash, deviceFlash());
    dev()->setMemory(BootloaderPersonality::Memory::Eeprom,
                     FwTest::withFactoryMac(deviceEeprom().left(int(c.eepromSize))));
    dev()->setMemory(BootloaderPersonality::Memory::Qspi, deviceQspi());
    m_status.clear();
    // Each procedure is for the device at the address, as the program names it before its 590.
    m_host->nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"), c.eepromSize);
    const int timeoutMs = 300000;
    // Timed on the library's clock: the time the procedure takes as the library sees it.
    const qint64 startMs = FwPlatform::nowMs();
    if (twice) {
        // The first device's backup, then the next device's at the same address (with the "next:"
        // faults), while what the first one's reads caused may still come.
        QByteArray flash, eeprom, qspi;
        const bool first = m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, timeoutMs);
        const bool firstRight = flash == deviceFlash().left(kFlashBackup) && eeprom == deviceEeprom() &&
                                qspi == deviceQspi() &&
                                m_status.last().text == QLatin1String("Device Backup Completed !");
        if (!m_status.last().completed || m_status.last().esit != first)
            r.why = QStringLiteral("the first backup's last status is no final one of its outcome: ") +
                    m_status.last().text;
        dev()->setMemory(BootloaderPersonality::Memory::Flash, nextFlash());
        dev()->setMemory(BootloaderPersonality::Memory::Eeprom, nextEeprom());
        dev()->setMemory(BootloaderPersonality::Memory::Qspi, nextQspi());
        const QString notUnderstood = setNextFaults(next);
        if (!notUnderstood.isEmpty()) {
            r.why = QStringLiteral("fault not understood: ") + notUnderstood;
            return r;
        }
        m_status.clear();
        m_host->nameDevice(101, QStringLiteral("02:00:00:00:00:65"), QStringLiteral("8107"), 0x8000);
        QByteArray nextFlashMap, nextEepromMap, nextQspiMap;
        const bool second = m_host->backup(10, m_pc, true, &nextFlashMap, true, &nextEepromMap, true,
                                           &nextQspiMap, timeoutMs);
        r.ms = FwPlatform::nowMs() - startMs;
        const bool secondRight = nextFlashMap == nextFlash().left(kFlashBackup) &&
                                 nextEepromMap == nextEeprom() && nextQspiMap == nextQspi() &&
                                 m_status.last().text == QLatin1String("Device Backup Completed !");
        // Success means the device's bytes, for each backup.
        r.result = (first && !firstRight) || (second && !secondRight) || (first && second);
        r.right = (!first || firstRight) && (!second || secondRight);
        if (m_host->timedOut())
            r.why = QStringLiteral("a backup did not end within %1 ms").arg(timeoutMs);
        else if (r.why.isEmpty() && (!m_status.last().completed || m_status.last().esit != second))
            r.why = QStringLiteral("the second backup's last status is no final one of its outcome: ") +
                    m_status.last().text;
        return r;
    }
    if (small) {
        QByteArray flash, eeprom, qspi;
        r.result = m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, timeoutMs);
        r.ms = FwPlatform::nowMs() - startMs;
        r.right = flash == dev()->memory(BootloaderPersonality::Memory::Flash).left(kSmallFlash - 2) &&
                  eeprom == dev()->memory(BootloaderPersonality::Memory::Eeprom) &&
                  qspi == dev()->memory(BootloaderPersonality::Memory::Qspi) && dev()->changeCount() == 0 &&
                  m_status.last().text == QLatin1String("Device Backup Completed !");
    } else if (procedure == QLatin1String("backup")) {
        QByteArray flash, eeprom, qspi;
        r.result = m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, timeoutMs);
        r.ms = FwPlatform::nowMs() - startMs;
        r.right = flash == dev()->memory(BootloaderPersonality::Memory::Flash).left(kFlashBackup) &&
                  eeprom == dev()->memory(BootloaderPersonality::Memory::Eeprom) &&
                  qspi == dev()->memory(BootloaderPersonality::Memory::Qspi) && dev()->changeCount() == 0 &&
                  m_status.last().text == QLatin1String("Device Backup Completed !");
    } else if (procedure == QLatin1String("update")) {
        r.result = m_host->update(m_hexPath, 10, false, m_pc, timeoutMs);
        r.ms = FwPlatform::nowMs() - startMs;
        const QByteArray flash = dev()->memory(BootloaderPersonality::Memory::Flash);
        const QByteArray eeprom = dev()->memory(BootloaderPersonality::Memory::Eeprom);
        const bool flashRight = flash.left(image().size()) == image() &&
                                flash.mid(image().size()) == deviceFlash().mid(image().size());
        const bool startWords = eeprom.mid(0x8000 - 8).toHex() == "2002000008000200";
        r.right = flashRight && startWords && eeprom.left(0x8000 - 8) == deviceEeprom().left(0x8000 - 8) &&
                  m_status.last().text == QLatin1String("Update Completed!");
        // The device runs what its start words point at: they come only after the whole image.
        r.unsafe = startWords && !flashRight;
    } else {
        QByteArray flash = image();
        // The device's own record: its factory area holds the device's MAC.
        QByteArray eeprom = FwTest::withFactoryMac(FwTest::pattern(0x8000, 41));
        QByteArray qspi = FwTest::pattern(6 * 1024, 42) + QByteArray(58 * 1024, char(0xFF));
        r.result = m_host->restore(10, m_pc, true, &flash, true, &eeprom, true, &qspi, timeoutMs);
        r.ms = FwPlatform::nowMs() - startMs;
        const QByteArray onDevice = dev()->memory(BootloaderPersonality::Memory::Eeprom);
        const bool flashRight =
            dev()->memory(BootloaderPersonality::Memory::Flash).left(image().size()) == image();
        const bool startWords = onDevice.mid(0x8000 - 8).toHex() == "2002000008000200";
        r.right = dev()->memory(BootloaderPersonality::Memory::Qspi) ==
                      FwTest::pattern(6 * 1024, 42) + QByteArray(58 * 1024, char(0xFF)) &&
                  onDevice.left(0x8000 - 128) == FwTest::pattern(0x8000, 41).left(0x8000 - 128) &&
                  onDevice.mid(0x8000 - 128, 120) == deviceEeprom().mid(0x8000 - 128, 120) && startWords &&
                  flashRight && m_status.last().text == QLatin1String("Device Restore Completed !");
        r.unsafe = startWords && !flashRight;
    }
    if (m_host->timedOut())
        r.why = QStringLiteral("the procedure did not end within %1 ms").arg(timeoutMs);
    else if (!m_status.last().completed || m_status.last().esit != r.result)
        r.why = QStringLiteral("the last status is no final one of this outcome: ") + m_status.last().text;
    return r;
}

QString tst_fwreadproof::setNextFaults(const QStringList& next)
{
    QHash<quint16, BootloaderFault> faults;
    for (const QString& text : next) {
        const QString f = text.mid(5);
        const QString codeText = f.section(QLatin1Char(':'), 0, 0);
        const quint16 code = BootloaderPersonality::codeFromText(codeText);
        const int asked = dev()->requestCount(code);
        QStringList numbers;
        for (const QString& n : f.section(QLatin1Char('='), 1).split(QLatin1Char('/')))
            numbers << (n.startsWith(QLatin1Char('+')) ? QString::number(asked + n.mid(1).toInt()) : n);
        if (!faults.contains(code))
            BootloaderPersonality::parseFault(QStringLiteral("%1:pace=%2").arg(codeText).arg(kReplyMs),
                                              &faults);
        if (!BootloaderPersonality::parseFault(f.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                                                   numbers.join(QLatin1Char('/')),
                                               &faults))
            return text;
    }
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        dev()->setFault(it.key(), it.value());
    return QString();
}

qint64 tst_fwreadproof::cleanMs(const QString& procedure)
{
    if (!m_cleanMs.contains(procedure)) {
        const Run clean = run(procedure, {}, 1);
        if (!clean.result || !clean.right || !clean.why.isEmpty())
            return -1;
        m_cleanMs.insert(procedure, clean.ms);
    }
    return m_cleanMs.value(procedure);
}

void tst_fwreadproof::readsHoldUnderTheFaultsOfALan_data()
{
    // Every run's time is bounded by the clean run's time times `factor`, plus 2.1 s for each datagram the
    // simulator lost or sent late (one wait and one resend; each reply of a code paced 2 s or more),
    // plus 0.5 s for a busy machine. Runs that
    // `count` reads also ask at most 1.10 read requests per block read, plus one per such datagram
    // (backups and updates: a restore's erase check reads on terms of its own).
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("mustComplete");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("count");
    auto rows = [](const char* name, const QStringList& procedures, const QStringList& faults,
                   const QList<quint32>& seeds, bool mustComplete, double factor, bool count) {
        for (const QString& p : procedures) {
            for (quint32 seed : seeds) {
                const QString tag = seeds.size() > 1
                                        ? QStringLiteral("%1, %2, seed %3").arg(name, p).arg(seed)
                                        : QStringLiteral("%1, %2").arg(name, p);
                QTest::newRow(qPrintable(tag)) << p << faults << seed << mustComplete << factor << count;
            }
        }
    };
    const QStringList backup{"backup"};
    const QStringList backupUpdate{"backup", "update"};
    const QStringList all{"backup", "update", "restore"};
    rows("clean network", all, {}, {1}, true, 1.5, true);
    rows("2 % of read replies lost", backup, on(kReads, {"replyloss=20"}), {1, 2, 3, 4}, true, 1.5, true);
    // Inside the erased runs (the flash's blocks 17-46, the image's 12-41), whatever the client asks.
    rows("four RF replies lost in the erased run", backup, {"RF:losenth=20/24/28/32"}, {1}, true, 1.5, true);
    rows("four RF replies lost in the erased run", {"update"}, {"RF:losenth=16/20/24/28"}, {1}, true, 1.5,
         true);
    // A bridged loop, two paths, a mirroring switch.
    rows("every 0x0246 reply copied 3 ms after it", backup, {"0x0246:copies=1", "0x0246:copyms=3"}, {1}, true,
         2, false);
    // At once: 0 or 1 ms behind it, as a switch that copies a datagram delivers it.
    rows("every RF reply copied at once", backupUpdate, {"RF:copies=1", "RF:copyjitter=1"}, {1, 2}, true, 2,
         false);
    rows("every RF reply copied 3 ms after it", backupUpdate, {"RF:copies=1", "RF:copyms=3"}, {1}, true, 2,
         false);
    rows("the replies to the last erased flash block copied 3 ms after them", backup,
         {"RF:copies=1", "RF:copyms=3", QStringLiteral("RF:netat=%1").arg(kLastErasedBlock)}, {1}, true, 2,
         false);
    // More copies than a client can tell from the device's replies: it may fail, never be wrong.
    rows("every read reply copied at 3 ms, 7 ms and 2 s", backupUpdate, on(kReads, {"copyat=3/7/2000"}), {1},
         false, 20, false);
    // A restore sends twice the datagrams of a backup: one seed.
    rows("2 % of requests and replies lost", backupUpdate, lossOnEveryCode(), {1, 2}, true, 1.5, true);
    rows("2 % of requests and replies lost", {"restore"}, lossOnEveryCode(), {1}, true, 1.5, true);
    rows("every datagram copied once, 0-50 ms late", all, copiesOfEveryDatagram(), {1, 2}, true, 2, false);
    rows("2 % lost and every datagram copied", backupUpdate, lossOnEveryCode() + copiesOfEveryDatagram(),
         {1, 2}, true, 2, false);
    rows("2 % lost and every datagram copied", {"restore"}, lossOnEveryCode() + copiesOfEveryDatagram(), {1},
         true, 2, false);
    // Later than the wait: it comes while the erased QSPI blocks after it are awaited.
    rows("a QSPI read reply 2.3 s late", backup, {"0x0246:latenth=3", "0x0246:latems=2300"}, {1}, true, 1.5,
         true);
    rows("an RF reply 5 s late", backupUpdate, {"RF:latenth=5", "RF:latems=5000"}, {1}, true, 1.5, true);
    // Two devices, one after the other, at the one bootloader address (the PC's + 1): the first backup's
    // last 1024-byte flash reply (of block 0: that length is not free again before the backup ends)
    // comes 8 s late, inside the late-reply horizon, while the next device's first flash replies are
    // lost (four sends: the late one comes during one of their waits).
    rows("the first backup's last 1024-byte flash reply 8 s late, the next device's first lost",
         {"two backups at one address"}, {"RF:latenth=1", "RF:latems=8000", "next:RF:losenth=+1/+2/+3/+4"},
         {1}, true, 1.5, false);
    // Every read reply later than the wait it answers, inside the horizon: each is taken when it comes.
    rows("every read reply 2.05 s late", {"backup of a small device, the protocol's own pauses"},
         on(kReads, {"pace=2050"}), {1}, true, 1.5, false);
}

void tst_fwreadproof::readsHoldUnderTheFaultsOfALan()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, faults);
    QFETCH(quint32, seed);
    QFETCH(bool, mustComplete);
    QFETCH(double, factor);
    QFETCH(bool, count);
    const qint64 clean = cleanMs(procedure);
    QVERIFY2(clean > 0, "the procedure fails on a clean network");
    const Run r = run(procedure, faults, seed);
    QVERIFY2(r.why.isEmpty(), qPrintable(r.why));
    const QStringList events = dev()->events();
    int lost = 0;
    for (const QString& e : events) {
        if (e.startsWith(QLatin1String("LOST")) || e.startsWith(QLatin1String("DROP")) ||
            e.startsWith(QLatin1String("LATE reply")))
            ++lost;
    }
    for (const QString& f : faults) {
        const int at = f.indexOf(QLatin1String(":pace="));
        if (at > 0 && f.mid(at + 6).toInt() >= 2000)
            lost += dev()->requestCount(BootloaderPersonality::codeFromText(f.left(at)));
    }
    int reads = 0;
    for (const QString& code : kReads)
        reads += dev()->requestCount(BootloaderPersonality::codeFromText(code));
    // The checks of whose device it is read its factory area (bytes 0x7F80 to 0x7FF7), no block of the
    // procedure's own.
    int identityReads = 0;
    for (const QString& e : events) {
        const QStringList f = e.split(QLatin1Char(' '));
        if (f.size() >= 3 && f.at(0) == QLatin1String("RX") && f.at(1) == QLatin1String("RE") &&
            f.at(2).toUInt() >= 0x7F80 && f.at(2).toUInt() < 0x7FF8)
            ++identityReads;
    }
    const QString figures =
        QStringLiteral("%1: %2 ms (clean %3 ms), %4 datagrams lost or late, %5 read requests")
            .arg(m_status.last().text)
            .arg(r.ms)
            .arg(clean)
            .arg(lost)
            .arg(reads);
    qInfo().noquote() << figures;

    // Never wrong.
    if (r.result)
        QVERIFY2(r.right,
                 qPrintable(QStringLiteral("success with bytes that are not the device's; ") + figures));
    QVERIFY2(!r.unsafe, qPrintable(QStringLiteral("start words in front of a wrong firmware; ") + figures));
    if (mustComplete)
        QVERIFY2(r.result, qPrintable(QStringLiteral("a correct device failed; ") + figures));
    const qint64 boundMs = qint64(factor * double(clean)) + 2100 * lost + 500;
    QVERIFY2(r.ms <= boundMs, qPrintable(QStringLiteral("bound %1 ms; ").arg(boundMs) + figures));
    if (count && procedure != QLatin1String("restore")) {
        const int blocks = procedure == QLatin1String("backup") ? kBackupBlocks : kUpdateBlocks;
        QVERIFY2(
            (reads - identityReads) * 100 <= 110 * blocks + 100 * lost,
            qPrintable(QStringLiteral("%1 blocks read, %2 identity reads; ").arg(blocks).arg(identityReads) +
                       figures));
    }
}

QTEST_GUILESS_MAIN(tst_fwreadproof)
#include "tst_fwreadproof.moc"
