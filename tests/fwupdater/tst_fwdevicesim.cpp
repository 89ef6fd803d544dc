#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// The device simulator's bootloader personality on the loopback tier: after command 590 the device
// speaks the bootloader protocol on the port one below the simulator's device port, and the library,
// given that port, updates and releases it.
class tst_fwdevicesim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void updateAfterCommand590();

private:
    QTemporaryDir m_dir;
    FwStatusRecorder m_status;
    FwHost* m_host = nullptr;
    NorvaFirmwareUpdater* m_facade = nullptr;
    DeviceSimProcess m_sim;
    QString m_pc;
    QString m_device;
};

void tst_fwdevicesim::initTestCase()
{
    m_pc = TestEnv::uniqueLoopbackAddress();
    m_device = TestEnv::uniqueLoopbackAddress();
    DeviceSimProcess::Options o;
    o.devices << DeviceSimProcess::device(QStringLiteral("8127"), 7, m_device);
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));

    QString unusedDevice;
    quint16 unusedHost = 0;
    quint16 unusedPort = 0;
    FwTest::configureLoopback(&unusedDevice, &unusedHost, &unusedPort);
    const quint16 port = quint16(m_sim.port() - 1);
    FwPlatform::setHostPort(port);
    FwPlatform::setDevicePort(port);
    FwPlatform::setBroadcastAddress(QHostAddress(m_device));
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(FwTest::writeDeviceTable(m_dir.path(), {{"MODULE", 0x08000000, 0x08080000, 0x2000, 0, 7}}));
    m_host = new FwHost;
    m_facade = new NorvaFirmwareUpdater(
        nullptr, m_host,
        "2StartDeviceSearchAndUpdateProcess(QString,uint32_t,bool,bool,QString,QString,QStringList)", nullptr,
        nullptr, nullptr, &m_status,
        "1OnUpdateDeviceProcess_NewStatus(int,int,int,QString, bool, bool, bool,bool)");
    QVERIFY(m_facade->CheckDevicesConfigurationFilePresence());
}

void tst_fwdevicesim::cleanupTestCase()
{
    // The library's threads end with its facade, then the host's thread.
    delete m_facade;
    delete m_host;
}

void tst_fwdevicesim::updateAfterCommand590()
{
    const QByteArray f = FwTest::bootloaderModeFrame(7, 0);
    {
        QUdpSocket program;
        QVERIFY(program.bind(QHostAddress(m_pc), 0));
        QCOMPARE(program.writeDatagram(f, QHostAddress(m_device), m_sim.port()), qint64(18));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=1")), 10000);
    }
    const QByteArray firmware = FwTest::firmwareImage(2500, 8);
    const QString path = m_dir.filePath(QStringLiteral("module.hex"));
    QVERIFY(FwTest::writeFile(path, FwTest::hexText(0x08000000, firmware)));
    QVERIFY(m_host->update(path, 20, false, m_pc, 120000));
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=0")),
                             10000);
    QVERIFY(m_sim.dump());
    QFile flash(m_sim.deviceFolder(0) + QStringLiteral("/flash.bin"));
    QVERIFY(flash.open(QIODevice::ReadOnly));
    QCOMPARE(flash.read(2500), firmware);
    QCOMPARE(m_sim.image(0).size(), 0x2000);
    QCOMPARE(m_sim.image(0).right(4).toHex(), QByteArray("08000200"));
}

QTEST_GUILESS_MAIN(tst_fwdevicesim)
#include "tst_fwdevicesim.moc"
