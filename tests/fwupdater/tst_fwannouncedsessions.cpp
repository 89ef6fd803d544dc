#include "common/testenv.h"
#include "fwskippingclock.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <atomic>
#include <memory>

// Procedures whose session hears a device announce itself in bootloader mode: another device, or the
// session's own after a restart, cannot be told apart from one that answers at the shared address
// too, so nothing the procedure read or wrote is proven. The procedure fails, and its last status
// says why (not the read or write error that its untrusted session would otherwise name). A simulated
// bootloader on loopback plays the device; a bare socket on another loopback address plays the other
// device; the procedures' own pauses and the protocol's waits are as in the program, on the skipping
// clock (fwskippingclock.h): a pause is real while an event of the test is on its way.
class tst_fwannouncedsessions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void announcementDuringTheSessionIsSaid_data();
    void announcementDuringTheSessionIsSaid();

private:
    QTemporaryDir m_dir;
    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    FwStatusRecorder m_status;
    FwHost* m_host = nullptr;
    NorvaFirmwareUpdater* m_facade = nullptr;
};

void tst_fwannouncedsessions::initTestCase()
{
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
    FwPlatform::setDelayScale(1.0);
    FwTest::useSkippingClock();
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(FwTest::writeDeviceTable(m_dir.path(), {{"PANEL", 0x08000000, 0x08010000, 0x8000, 0x10000, 5}}));
    m_host = new FwHost;
}

void tst_fwannouncedsessions::cleanupTestCase()
{
    delete m_host;
    FwPlatform::setWorld(nullptr);
}

void tst_fwannouncedsessions::init()
{
    m_status.clear();
    // The simulated device (its factory MAC is the panels' own), as the program names it before its 590.
    m_host->nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"), 0x8000);
    m_facade = FwTest::programFacade(m_host, &m_status);
    QVERIFY(m_facade->CheckDevicesConfigurationFilePresence());
}

void tst_fwannouncedsessions::cleanup()
{
    delete m_facade;
    m_facade = nullptr;
}

void tst_fwannouncedsessions::announcementDuringTheSessionIsSaid_data()
{
    QTest::addColumn<QString>("procedure"); // "backup" or "update" (a HEX file)
    QTest::addColumn<QString>("event");     // "restart": the device announces itself again after
                                            // the 40th QSPI read; "restart unheard": so, and it
                                            // answers nothing more at the shared address (no read,
                                            // no release); "other": another device announces
                                            // itself 100 ms after the device's release; "none"
    QTest::addColumn<QString>("last");      // the procedure's last status
    QTest::addColumn<bool>("esit");
    const QString announced = QStringLiteral(
        "A device announced itself in bootloader mode during the procedure (another device, or this one "
        "after a restart): what the procedure read or wrote is not proven. Make sure no other device is "
        "being updated or restarted, then repeat the procedure.");
    QTest::newRow("backup, no announcement") << "backup"
                                             << "none"
                                             << "Device Backup Completed !" << true;
    QTest::newRow("backup, the device restarts into bootloader mode during its reads")
        << "backup"
        << "restart" << announced << false;
    QTest::newRow("backup, the device restarts into bootloader mode and answers no more at the shared "
                  "address")
        << "backup"
        << "restart unheard"
        << announced +
               QStringLiteral("\nThe device did not confirm its release: it may still be in bootloader "
                              "mode, and then the next discovery will not find it.")
        << false;
    QTest::newRow("backup, another device in its closing pause, every byte proven")
        << "backup"
        << "other" << announced << false;
    QTest::newRow("HEX update, another device in its closing pause, the firmware proven and started")
        << "update"
        << "other" << announced << false;
    // Said at once, not as "No Device Found" at the end of the device wait.
    QTest::newRow("backup, another device announces itself before the device is identified")
        << "backup"
        << "in the wait" << announced << false;
}

void tst_fwannouncedsessions::announcementDuringTheSessionIsSaid()
{
    QFETCH(QString, procedure);
    QFETCH(QString, event);
    QFETCH(QString, last);
    QFETCH(bool, esit);
    // The clock skips no pause while an event of the test is still to come (declared before the
    // device, which may still run what the test posted to it).
    const bool restart = event.startsWith(QLatin1String("restart"));
    std::atomic<bool> eventPending{restart};
    struct Peer
    {
        int id;
        ~Peer() { FwSkippingClock::instance().removePeer(id); }
    } peer{FwSkippingClock::instance().addPeer([&eventPending]() { return !eventPending.load(); })};
    BootloaderSimConfig c = FwTest::loopbackDevice(m_dev, m_pc, m_hostPort, m_devPort);
    c.flashSize = 0x10000;
    c.eepromSize = 0x8000;
    c.qspiSize = 0x10000;
    FwSimulatedDevice sim(c);
    QVERIFY(sim.started());
    BootloaderPersonality* device = sim.device();
    device->setMemory(BootloaderPersonality::Memory::Flash, FwTest::pattern(0x10000, 21));
    device->setMemory(BootloaderPersonality::Memory::Qspi, FwTest::pattern(0x10000, 22));

    QUdpSocket other;
    QVERIFY(other.bind(QHostAddress(TestEnv::uniqueLoopbackAddress()), m_devPort));
    BootloaderCommand b;
    b.SetSourceDeviceID(0xFFFF);
    b.SetDestinationDeviceID(0xFFFF);
    b.SetCommandCode(BootloaderCommand::Code('B', '?'));
    const QByteArray announcement = b.ToByteArray();
    // The events happen while the procedure runs in the host's thread; this thread serves them.
    QTimer watch;
    bool restarted = false;
    qint64 restartedAtUs = 0;
    if (restart) {
        // Replies 10 ms apart: the restart's announcement comes well after the copy window of the one
        // that opened the session, so it cannot be a copy of it.
        QHash<quint16, BootloaderFault> faults;
        QVERIFY(BootloaderPersonality::parseFault(QStringLiteral("0x0246:pace=10"), &faults));
        if (event == QLatin1String("restart unheard")) {
            QVERIFY(BootloaderPersonality::parseFault(QStringLiteral("0x0246:silentafter=40"), &faults));
            QVERIFY(BootloaderPersonality::parseFault(QStringLiteral("RP:silent=1"), &faults));
            device->setFault(BootloaderCommand::Code('R', 'P'),
                             faults.value(BootloaderCommand::Code('R', 'P')));
        }
        device->setFault(0x0246, faults.value(0x0246));
        connect(&watch, &QTimer::timeout, this, [&]() {
            if (!restarted && device->requestCount(0x0246) >= 40) {
                restarted = true;
                restartedAtUs = FwPlatform::nowUs();
                QMetaObject::invokeMethod(device, "rejoin", Qt::QueuedConnection);
                QMetaObject::invokeMethod(
                    device, [&eventPending]() { eventPending = false; }, Qt::QueuedConnection);
            }
        });
        watch.start(2);
    }
    bool otherSent = false;
    if (event == QLatin1String("in the wait")) {
        QHash<quint16, BootloaderFault> faults;
        QVERIFY(BootloaderPersonality::parseFault(QStringLiteral("GM:drop=1"), &faults));
        device->setFault(BootloaderCommand::Code('G', 'M'), faults.value(BootloaderCommand::Code('G', 'M')));
        eventPending = true;
        connect(&watch, &QTimer::timeout, this, [&]() {
            if (!otherSent && device->requestCount(BootloaderCommand::Code('G', 'M')) >= 1) {
                otherSent = true;
                QTimer::singleShot(100, this, [&]() {
                    other.writeDatagram(announcement, QHostAddress(m_pc), m_hostPort);
                    eventPending = false;
                });
            }
        });
        watch.start(2);
    }
    if (event == QLatin1String("other")) {
        // Pending from the release on, in the device's thread before it can be idle again.
        connect(
            device, &BootloaderPersonality::releasedByHost, this, [&eventPending]() { eventPending = true; },
            Qt::DirectConnection);
        connect(device, &BootloaderPersonality::releasedByHost, this, [&]() {
            QTimer::singleShot(100, this, [&]() {
                other.writeDatagram(announcement, QHostAddress(m_pc), m_hostPort);
                otherSent = true;
                eventPending = false;
            });
        });
    }

    bool ok = false;
    const qint64 startedAtUs = FwPlatform::nowUs();
    if (procedure == QLatin1String("backup")) {
        QByteArray flash, eeprom, qspi;
        ok = m_host->backup(event == QLatin1String("in the wait") ? 50 : 10, m_pc, true, &flash, true,
                            &eeprom, true, &qspi, 60000);
        if (ok) {
            QCOMPARE(flash, FwTest::pattern(0x10000, 21).left(0x10000 - 2));
            QCOMPARE(qspi, FwTest::pattern(0x10000, 22));
        }
    } else {
        const QByteArray image = FwTest::firmwareImage(3000, 11);
        const QString path = m_dir.filePath(QStringLiteral("fw.hex"));
        QVERIFY(FwTest::writeFile(path, FwTest::hexText(0x08000000, image)));
        ok = m_host->update(path, 10, false, m_pc, 90000);
        QCOMPARE(device->memory(BootloaderPersonality::Memory::Flash).left(image.size()), image);
    }
    const qint64 endedAtUs = FwPlatform::nowUs();
    QCOMPARE(ok, esit);
    QCOMPARE(m_status.last().text, last);
    if (restart) {
        // Nothing is sent again and the release is awaited once: the procedure ends within about
        // H + W of the announcement, on the library's clock.
        const qint64 afterUs = endedAtUs - restartedAtUs;
        qInfo("the procedure ended %.2f s after the restart", double(afterUs) / 1e6);
        QVERIFY2(afterUs <= 10250000 + 1000000, qPrintable(QString::number(double(afterUs) / 1e6)));
    }
    if (event == QLatin1String("in the wait")) {
        // Well before the 50 s of the device wait: the wait ends on the announcement.
        const qint64 afterUs = endedAtUs - startedAtUs;
        qInfo("the procedure ended %.2f s after it began", double(afterUs) / 1e6);
        QVERIFY2(afterUs < 20000000, qPrintable(QString::number(double(afterUs) / 1e6)));
        QCOMPARE(device->changeCount(), 0);
    }
    // The host is told why (every failure here is an announcement's).
    QCOMPARE(NorvaFirmwareUpdater::DidAnotherDeviceAnswer(), !esit);
    QCOMPARE(m_status.last().esit, esit);
    QVERIFY(m_status.last().completed);
    // The event did happen, where it was meant to.
    QCOMPARE(restarted, restart);
    QCOMPARE(otherSent, event == QLatin1String("other") || event == QLatin1String("in the wait"));
    if (event == QLatin1String("other"))
        QVERIFY(device->released());
}

QTEST_GUILESS_MAIN(tst_fwannouncedsessions)
#include "tst_fwannouncedsessions.moc"
