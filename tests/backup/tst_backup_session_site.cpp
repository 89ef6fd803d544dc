#include "app/programentry.h"
#include "common/sbkfilereader.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "registry/norvadevices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

// One long session on one simulated site, as an installer spends a day with it: the program is
// started, finds the site, makes a whole-site backup and is closed, again and again, against the
// same simulator. The backup takes the devices in the order of the program's device list, a hash
// that every start of the program seeds anew, so which device keeps the address of the discovery
// and which is found again (and given an address another device may have held in an earlier run)
// changes from run to run. Every backup must hold every device the backup takes, as the layout's
// own reader reads it, with the device's memories.
//
// Besides, no request of the program may reach a device other than the one it names.
//
// The site is small so that a run is short: an 8127 (the bootloader road with the smallest
// memories, 512 KiB of flash and 8 KiB of settings, no QSPI), an 8117 and an 8116 (the file road:
// the settings image and the device's own backup file by FTP, a fraction of a second each) and an
// 8128, which discovery interrogates and gives an address but the backup leaves out. Three devices
// backed up make two of them found again in every run.
class tst_backup_session_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fifteenRunsOfDiscoveryAndBackup();

private:
    QString deviceMac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    QByteArray flashOf(int device); // of a device backed up through its bootloader
    // Requests (not broadcasts) naming another device's ID that reached `device` at one of its
    // addresses so far.
    int strayRequests(int device, unsigned short id);
    // The IDs of the site's devices in the order of the program's device list (its hash), which is
    // the order the backup takes them in.
    QString hashOrder();

    std::unique_ptr<SiteProgram> m_site;
};

void tst_backup_session_site::init()
{
    m_site = std::make_unique<SiteProgram>();
}

void tst_backup_session_site::cleanup()
{
    m_site.reset();
}

QByteArray tst_backup_session_site::flashOf(int device)
{
    if (!m_site->sim.dump())
        return QByteArray();
    QFile f(m_site->sim.deviceFolder(device) + QStringLiteral("/flash.bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int tst_backup_session_site::strayRequests(int device, unsigned short id)
{
    static const QRegularExpression request(QStringLiteral("^rx \\d+ dst=(\\d+) .* from [0-9.]+:\\d+$"));
    int n = 0;
    for (const QString& line : m_site->sim.events(device, QStringLiteral("rx "))) {
        const QRegularExpressionMatch m = request.match(line);
        const uint destination = m.captured(1).toUInt();
        if (m.hasMatch() && destination != id && destination != 65535)
            ++n;
    }
    return n;
}

QString tst_backup_session_site::hashOrder()
{
    QStringList ids;
    NorvaDevices* devices = m_site->entry()->devices();
    QMutexLocker lock(devices->GetMutex());
    for (const NorvaDevice& d : qAsConst(*devices->GetDeviceList()))
        ids << QString::number(d.DeviceID);
    return ids.join(QLatin1Char(','));
}

void tst_backup_session_site::fifteenRunsOfDiscoveryAndBackup()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8127"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("desc=Relays")}),
                       DeviceSimProcess::device(QStringLiteral("8117"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.4.0"), QStringLiteral("desc=Flat B")}),
                       DeviceSimProcess::device(QStringLiteral("8116"), 102, QStringLiteral("172.20.1.12"),
                                                {QStringLiteral("fw=1.2.0"), QStringLiteral("desc=Flat C")}),
                       DeviceSimProcess::device(QStringLiteral("8128"), 103, QStringLiteral("172.20.1.13"),
                                                {QStringLiteral("desc=Bridge")})},
                      &error),
        qPrintable(error));
    const QString macs[3] = {deviceMac(0), deviceMac(1), deviceMac(2)};
    const unsigned short ids[4] = {100, 101, 102, 103};

    const int runs = 15;
    QStringList orders;
    QElapsedTimer session;
    session.start();
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        if (run > 1)
            QVERIFY2(m_site->restartProgram(&error), qPrintable(error));
        const int shownBefore = m_site->prompts.texts().size();
        QVERIFY2(m_site->discover(4),
                 qPrintable(QStringLiteral("run %1: %2")
                                .arg(run)
                                .arg(m_site->prompts.texts().mid(shownBefore).join(QLatin1Char('|')))));
        const QString order = hashOrder();
        orders << order;
        const qint64 discoveryMs = clock.elapsed();

        QVERIFY2(m_site->prompts.texts().size() == shownBefore,
                 qPrintable(QStringLiteral("run %1: %2")
                                .arg(run)
                                .arg(m_site->prompts.texts().mid(shownBefore).join(QLatin1Char('|')))));
        const QString file = m_site->path(QStringLiteral("session-%1.sbk").arg(run));
        QVERIFY2(m_site->startSystemBackup(file), qPrintable(QStringLiteral("run %1").arg(run)));
        const int chosen = m_site->prompts.texts().size(); // the file dialog
        QStringList shown;
        const bool completed = QTest::qWaitFor(
            [&] {
                shown = m_site->prompts.texts().mid(chosen);
                return !shown.isEmpty();
            },
            240000);
        QTest::qWait(200); // a box that would follow the first
        shown = m_site->prompts.texts().mid(chosen);
        QVERIFY2(completed && shown == QStringList{QStringLiteral("System Backup completed")},
                 qPrintable(QStringLiteral("run %1 (order %2): %3").arg(run).arg(order, shown.join('|'))));

        // The 8127, the 8117 and the 8116, as the layout reads them, with their memories; the 8128 is
        // not taken.
        QList<SbkFixture::ReadRecord> records;
        QString why;
        QVERIFY2(SbkFixture::readFile(file, &records, &why),
                 qPrintable(QStringLiteral("run %1: %2").arg(run).arg(why)));
        QCOMPARE(records.size(), 3);
        QSet<QString> seen;
        for (const SbkFixture::ReadRecord& r : records) {
            const int device = int(std::find(macs, macs + 3, r.mac) - macs);
            QVERIFY2(device < 3, qPrintable(r.mac));
            seen.insert(r.mac);
            QCOMPARE(r.eeprom, m_site->sim.image(device));
            QVERIFY(!r.hasQspi);
            if (device > 0) {
                // The device's own backup file, made for this backup, stands as its flash block.
                QCOMPARE(r.flash, m_site->sim.file(device, QStringLiteral("8117_BACKUP")));
                QVERIFY(r.flash.startsWith("SIMBKP01"));
                continue;
            }
            const QByteArray flash = flashOf(device);
            QCOMPARE(flash.size(), 512 * 1024);
            QCOMPARE(r.flash, flash.left(flash.size() - 2));
        }
        QCOMPARE(seen.size(), 3);
        for (int device = 0; device < 4; ++device) {
            QVERIFY2(strayRequests(device, ids[device]) == 0,
                     qPrintable(QStringLiteral("run %1 (order %2): requests for another device reached %3")
                                    .arg(run)
                                    .arg(order)
                                    .arg(ids[device])));
        }
        qInfo().noquote() << QStringLiteral("run %1: order %2, discovery %3 ms, run %4 ms")
                                 .arg(run)
                                 .arg(order)
                                 .arg(discoveryMs)
                                 .arg(clock.elapsed());
    }
    qInfo().noquote()
        << QStringLiteral("%1 runs in %2 s").arg(runs).arg(session.elapsed() / 1000.0, 0, 'f', 1);
    // The session proves something only when the program's hash changed the order at least once.
    QVERIFY2(
        QSet<QString>(orders.begin(), orders.end()).size() > 1,
        qPrintable(QStringLiteral("one order in every run (%1); is QT_HASH_SEED set?").arg(orders.first())));
}

QTEST_MAIN(tst_backup_session_site)
#include "tst_backup_session_site.moc"
