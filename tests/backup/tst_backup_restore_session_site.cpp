#include "app/programentry.h"
#include "common/debuglogcapture.h"
#include "common/sbkfilereader.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

// A day of backups and restores on one simulated site, as the installer of the README's site spends
// it: the program is started, finds the site, makes a whole-site backup, restores the whole site
// from it and is closed, again and again, against the same simulator. Two 8107 panels hold a QSPI
// flash (their file lists are not empty, so the backup reads it) and an 8116 goes by FTP. The
// backup and the restore take the devices in the order of the program's device list, a hash that
// every start of the program seeds anew.
//
// Every bootloader step must be answered at its first request: a request the device refuses, the
// same request sent again, or the firmware library's resend line fails the run. Every backup holds
// the devices' memories; every restore leaves each device with the bytes of the backup.
//
// The test's waits run the event loop as the program's own does, so the library's blocking status
// reports are taken at once and a session runs at the pace it has on a PC.
class tst_backup_restore_session_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstBackupAfterStart();
    void backupsAndRestoresInARow_data();
    void backupsAndRestoresInARow();

private:
    bool startSite(QString* error);
    QString deviceMac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    QByteArray memoryOf(int device, const QString& file);
    // Runs the event loop until `done` holds (looked at every 20 ms) or `timeoutMs` has passed.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs);
    // Waits until a prompt holding `part` is shown after the first `from` prompts.
    bool waitForPrompt(const QString& part, int from);
    // Presses "Detect Norva Devices" and waits for the three rows.
    bool discover();
    // Makes a whole-site backup into `file`; false with the boxes shown in `error`.
    bool backup(const QString& file, QString* error);
    // Restores the whole site from `file`; false with the boxes shown in `error`.
    bool restore(const QString& file, QString* error);
    // The backup `file` as the layout reads it, checked against the devices' memories now: the
    // panels with their QSPI flash, the 8116 with its own backup file. Empty when it holds them.
    QString checkBackup(const QString& file, QList<SbkFixture::ReadRecord>* records);
    // The devices' bootloader events that tell an unanswered step, and the firmware library's
    // resend lines among `lines`.
    QStringList unanswered(const QStringList& lines);

    std::unique_ptr<SiteProgram> m_site;
    QString m_macs[3];
};

void tst_backup_restore_session_site::init()
{
    m_site = std::make_unique<SiteProgram>();
}

void tst_backup_restore_session_site::cleanup()
{
    m_site.reset();
}

bool tst_backup_restore_session_site::startSite(QString* error)
{
    if (!m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                 {QStringLiteral("desc=Gate")}),
                        DeviceSimProcess::device(QStringLiteral("8116"), 101, QStringLiteral("172.20.1.11"),
                                                 {QStringLiteral("desc=Flat A")}),
                        DeviceSimProcess::device(QStringLiteral("8107"), 103, QStringLiteral("172.20.1.13"),
                                                 {QStringLiteral("desc=Lobby")})},
                       error))
        return false;
    for (int device = 0; device < 3; ++device)
        m_macs[device] = deviceMac(device);
    return true;
}

QByteArray tst_backup_restore_session_site::memoryOf(int device, const QString& file)
{
    if (!m_site->sim.dump())
        return QByteArray();
    QFile f(m_site->sim.deviceFolder(device) + QLatin1Char('/') + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool tst_backup_restore_session_site::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

bool tst_backup_restore_session_site::waitForPrompt(const QString& part, int from)
{
    return waitFor([&] { return !m_site->prompts.texts().mid(from).filter(part).isEmpty(); }, 600000);
}

bool tst_backup_restore_session_site::discover()
{
    return m_site->discover(3);
}

bool tst_backup_restore_session_site::backup(const QString& file, QString* error)
{
    if (!m_site->startSystemBackup(file)) {
        *error = QStringLiteral("the backup did not start");
        return false;
    }
    const int shown = m_site->prompts.texts().size(); // the file dialog is behind
    const bool done = waitForPrompt(QStringLiteral("System Backup completed"), shown);
    *error = m_site->prompts.texts().mid(shown).join(QLatin1Char('|'));
    return done;
}

bool tst_backup_restore_session_site::restore(const QString& file, QString* error)
{
    const int shown = m_site->prompts.texts().size();
    if (!m_site->restoreSystem(file)) {
        *error = QStringLiteral("the restore did not start");
        return false;
    }
    const bool done = waitForPrompt(QStringLiteral("System restored from backup completed"), shown);
    *error = m_site->prompts.texts().mid(shown).join(QLatin1Char('|'));
    return done;
}

QString tst_backup_restore_session_site::checkBackup(const QString& file,
                                                     QList<SbkFixture::ReadRecord>* records)
{
    QString why;
    if (!SbkFixture::readFile(file, records, &why))
        return why;
    if (records->size() != 3)
        return QStringLiteral("%1 records").arg(records->size());
    QSet<int> seen;
    for (const SbkFixture::ReadRecord& r : qAsConst(*records)) {
        const int device = int(std::find(m_macs, m_macs + 3, r.mac) - m_macs);
        if (device >= 3)
            return QStringLiteral("a record of %1").arg(r.mac);
        seen.insert(device);
        if (r.eeprom != m_site->sim.image(device))
            return QStringLiteral("device %1: another settings image").arg(device);
        if (device == 1) {
            // The 8116's own backup file, made for this backup, stands as its flash block.
            if (r.hasQspi || r.flash != m_site->sim.file(device, QStringLiteral("8117_BACKUP")))
                return QStringLiteral("device 1: not its backup file");
            continue;
        }
        if (!r.hasQspi || r.qspi != memoryOf(device, QStringLiteral("qspi.bin")))
            return QStringLiteral("device %1: not its QSPI flash").arg(device);
        const QByteArray flash = memoryOf(device, QStringLiteral("flash.bin"));
        if (flash.size() != 0x100000 || r.flash != flash.left(0x100000 - 2))
            return QStringLiteral("device %1: not its flash").arg(device);
    }
    return seen.size() == 3 ? QString() : QStringLiteral("a device twice");
}

QStringList tst_backup_restore_session_site::unanswered(const QStringList& lines)
{
    QStringList out;
    for (int device = 0; device < 3; ++device) {
        for (const QString& e : m_site->sim.events(device, QStringLiteral("bootloader: ")))
            out << QStringLiteral("device %1: %2").arg(device).arg(e);
    }
    // The library's own line (the program's device-protocol resends are written quoted).
    static const QRegularExpression resend(QStringLiteral("^RITRASMISSIONE COMANDO \\(\\d+\\)$"));
    for (const QString& line : lines) {
        if (resend.match(line).hasMatch())
            out << line;
    }
    return out;
}

void tst_backup_restore_session_site::firstBackupAfterStart()
{
    // The site as it comes, erased QSPI flashes, backed up at once: the first memory read of the
    // program waits until nothing of an earlier run can still arrive.
    QString error;
    QVERIFY2(startSite(&error), qPrintable(error));
    DebugLogCapture log;
    QVERIFY(discover());
    const QString file = m_site->path(QStringLiteral("first.sbk"));
    QVERIFY2(backup(file, &error), qPrintable(error));
    QList<SbkFixture::ReadRecord> records;
    const QString wrong = checkBackup(file, &records);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QStringList missed = unanswered(log.lines());
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
}

void tst_backup_restore_session_site::backupsAndRestoresInARow_data()
{
    // The day's ten runs in two halves, each on a site of its own seeded alike, so that the two can
    // run side by side.
    QTest::addColumn<int>("firstRun");
    QTest::addColumn<int>("lastRun");
    QTest::newRow("runs 1-5") << 1 << 5;
    QTest::newRow("runs 6-10") << 6 << 10;
}

void tst_backup_restore_session_site::backupsAndRestoresInARow()
{
    QFETCH(int, firstRun);
    QFETCH(int, lastRun);
    QString error;
    QVERIFY2(startSite(&error), qPrintable(error));
    DebugLogCapture log;

    // The panels first get a QSPI flash and a firmware that are no repeated bytes, from a file
    // made by the layout: every block read and written is a block of its own.
    QVERIFY(discover());
    QList<SbkFixture::Record> seeded;
    for (int device : {0, 2}) {
        seeded << SbkFixture::record(m_macs[device], m_site->sim.image(device),
                                     FwTest::pattern(0x100000, 70 + device),
                                     FwTest::firmwareImage(0x100000 - 2, 80 + device));
    }
    const QString seed = m_site->path(QStringLiteral("seed.sbk"));
    QVERIFY(FwTest::writeFile(seed, SbkFixture::file(seeded)));
    QVERIFY2(restore(seed, &error), qPrintable(error));
    QCOMPARE(memoryOf(0, QStringLiteral("qspi.bin")), FwTest::pattern(0x100000, 70));
    QCOMPARE(memoryOf(2, QStringLiteral("qspi.bin")), FwTest::pattern(0x100000, 72));
    QStringList missed = unanswered(log.lines());
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));

    QElapsedTimer session;
    session.start();
    for (int run = firstRun; run <= lastRun; ++run) {
        const QString tag = QStringLiteral("run %1").arg(run);
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(m_site->restartProgram(&error), qPrintable(error));
        QVERIFY2(discover(), qPrintable(tag));
        const QString file = m_site->path(QStringLiteral("day-%1.sbk").arg(run));
        QVERIFY2(backup(file, &error), qPrintable(tag + QStringLiteral(": ") + error));
        const qint64 backupMs = clock.elapsed();
        QList<SbkFixture::ReadRecord> records;
        const QString wrong = checkBackup(file, &records);
        QVERIFY2(wrong.isEmpty(), qPrintable(tag + QStringLiteral(": ") + wrong));

        // The panels' descriptions changed on the devices since: the restore gives them back; it
        // erases and rewrites the QSPI and internal flashes, which must hold the backup's bytes.
        for (int device : {0, 2})
            QVERIFY(m_site->sim.command(QStringLiteral("set %1 description Moved%1").arg(device))
                        .startsWith("OK"));
        QVERIFY2(m_site->restartProgram(&error), qPrintable(error));
        QVERIFY2(discover(), qPrintable(tag));
        QVERIFY2(restore(file, &error), qPrintable(tag + QStringLiteral(": ") + error));
        for (const SbkFixture::ReadRecord& r : qAsConst(records)) {
            const int device = int(std::find(m_macs, m_macs + 3, r.mac) - m_macs);
            if (device == 1)
                continue;
            QCOMPARE(m_site->sim.image(device).mid(304, 32), r.eeprom.mid(304, 32));
            QCOMPARE(memoryOf(device, QStringLiteral("qspi.bin")), r.qspi);
            QCOMPARE(memoryOf(device, QStringLiteral("flash.bin")).left(0x100000 - 2), r.flash);
        }
        missed = unanswered(log.lines());
        QVERIFY2(missed.isEmpty(), qPrintable(tag + QStringLiteral(":\n") + missed.join(QLatin1Char('\n'))));
        qInfo().noquote() << QStringLiteral("%1: backup %2 ms, backup and restore %3 ms")
                                 .arg(tag)
                                 .arg(backupMs)
                                 .arg(clock.elapsed());
    }
    qInfo().noquote() << QStringLiteral("%1 runs in %2 s")
                             .arg(lastRun - firstRun + 1)
                             .arg(session.elapsed() / 1000.0, 0, 'f', 1);
}

QTEST_MAIN(tst_backup_restore_session_site)
#include "tst_backup_restore_session_site.moc"
