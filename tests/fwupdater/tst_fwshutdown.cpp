#include "fwskippingclock.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <functional>
#include <memory>

// The host closing while a firmware update runs: deleting the library's facade (what the program
// does when it ends) stops the procedure at its next wait, releases the device when one was found,
// joins the client's and the link's threads and closes the link's socket, all within a bound; the
// host's start signal returns false. A simulated bootloader on loopback plays the device.
class tst_fwshutdown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void endingDuringAnUpdate_data();
    void endingDuringAnUpdate();
    void endingWhenIdleClosesTheLink();

private:
    BootloaderSimConfig config() const;
    bool hostPortFree() const;

    QTemporaryDir m_dir;
    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    std::unique_ptr<FwSimulatedDevice> m_sim;
};

void tst_fwshutdown::initTestCase()
{
    FwTest::useSkippingClock();
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(FwTest::writeDeviceTable(m_dir.path(), {{"PANEL", 0x08000000, 0x08010000, 0x8000, 0x10000, 5}}));
}

void tst_fwshutdown::cleanup()
{
    m_sim.reset();
}

BootloaderSimConfig tst_fwshutdown::config() const
{
    BootloaderSimConfig c = FwTest::loopbackDevice(m_dev, m_pc, m_hostPort, m_devPort);
    c.flashSize = 0x10000;
    c.eepromSize = 0x8000;
    c.qspiSize = 0x10000;
    return c;
}

bool tst_fwshutdown::hostPortFree() const
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(m_pc), m_hostPort);
}

void tst_fwshutdown::endingDuringAnUpdate_data()
{
    QTest::addColumn<bool>("deviceThere");
    // No device announces itself: the procedure is in its 50-second device wait.
    QTest::newRow("waiting for the device") << false;
    // Flash blocks answered late: the procedure is in the middle of writing the firmware.
    QTest::newRow("writing the firmware") << true;
}

void tst_fwshutdown::endingDuringAnUpdate()
{
    QFETCH(bool, deviceThere);
    BootloaderSimConfig c = config();
    if (deviceThere) {
        BootloaderFault late;
        late.delayMs = 150;
        c.faults.insert(BootloaderCommand::Code('W', 'F'), late);
    }
    c.announce = deviceThere;
    m_sim = std::make_unique<FwSimulatedDevice>(c);
    QVERIFY(m_sim->started());
    const QString path = m_dir.filePath(QStringLiteral("fw.hex"));
    // 40 blocks of 1 KB: about six seconds of writing at the device's pace.
    QVERIFY(FwTest::writeFile(path, FwTest::hexText(0x08000000, FwTest::firmwareImage(40 * 1024, 3))));

    FwStatusRecorder status;
    FwHost host;
    host.nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"), config().eepromSize);
    NorvaFirmwareUpdater* facade = FwTest::programFacade(&host, &status);
    QVERIFY(facade->CheckDevicesConfigurationFilePresence());

    const auto midway = [&]() {
        return deviceThere ? m_sim->device()->requestCount(BootloaderCommand::Code('W', 'F')) >= 3
                           : status.texts().contains(QStringLiteral("Waiting Device.. 48"));
    };
    qint64 deleteMs = -1;
    QElapsedTimer sinceStop;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&]() {
        if (!facade || !midway())
            return;
        poll.stop();
        sinceStop.start();
        delete facade;
        facade = nullptr;
        deleteMs = sinceStop.elapsed();
    });
    poll.start();
    const bool result = host.update(path, 50, false, m_pc, 60000);
    const qint64 returnMs = sinceStop.isValid() ? sinceStop.elapsed() : -1;
    poll.stop();
    QVERIFY(!host.timedOut());
    QVERIFY2(!facade, "the procedure ended before the facade went");
    QVERIFY(!result);
    QVERIFY2(deleteMs >= 0 && deleteMs < 5000, qPrintable(QString::number(deleteMs)));
    QVERIFY2(returnMs >= 0 && returnMs < 5000, qPrintable(QString::number(returnMs)));
    // The device found is released (it leaves bootloader mode); the link's socket is closed.
    // (The device takes the release once it has answered the block in flight.)
    if (deviceThere)
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->device()->released(), 3000);
    else
        QVERIFY(!m_sim->device()->released());
    QVERIFY(m_sim->device()->requestCount(BootloaderCommand::Code('W', 'F')) < 40);
    QVERIFY(hostPortFree());
}

void tst_fwshutdown::endingWhenIdleClosesTheLink()
{
    // An update that ran to its end leaves the link stopped; deleting the facade ends both threads.
    m_sim = std::make_unique<FwSimulatedDevice>(config());
    QVERIFY(m_sim->started());
    const QString path = m_dir.filePath(QStringLiteral("small.hex"));
    QVERIFY(FwTest::writeFile(path, FwTest::hexText(0x08000000, FwTest::firmwareImage(2048, 4))));
    FwStatusRecorder status;
    FwHost host;
    host.nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"), config().eepromSize);
    NorvaFirmwareUpdater* facade = FwTest::programFacade(&host, &status);
    QVERIFY(facade->CheckDevicesConfigurationFilePresence());
    QVERIFY(host.update(path, 10, false, m_pc, 60000));
    QElapsedTimer clock;
    clock.start();
    delete facade;
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(hostPortFree());
}

QTEST_MAIN(tst_fwshutdown)
#include "tst_fwshutdown.moc"
