#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// The road the program takes, on the site tier: a device of the device simulator is sent command 590
// over the device protocol, announces itself in bootloader mode, and the library updates, backs up and
// releases it; afterwards the device speaks the device protocol again.
class tst_fwdevicesim_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void updateAfterCommand590();
    void backupAfterCommand590();

private:
    bool sendBootloaderMode(quint32 job);
    bool inBootloaderMode();

    QTemporaryDir m_dir;
    FwStatusRecorder m_status;
    FwHost* m_host = nullptr;
    NorvaFirmwareUpdater* m_facade = nullptr;
    DeviceSimProcess m_sim;
    const QString m_pc = QStringLiteral("172.20.0.1");
    const QString m_device = QStringLiteral("172.20.1.20");
};

void tst_fwdevicesim_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    QString error;
    // The address a bootloader takes after the PC's answer (one above the PC's).
    QVERIFY2(SiteNetns::addSiteAddresses({QStringLiteral("172.20.0.2/16")}, &error), qPrintable(error));
    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.devices << DeviceSimProcess::device(
        QStringLiteral("8107"), 100, m_device,
        {QStringLiteral("fw=2.5.0"), QStringLiteral("mac=02:00:00:00:00:64")});
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));

    FwPlatform::setDataFolder(m_dir.path());
    FwPlatform::setDelayScale(0.01);
    QVERIFY(
        FwTest::writeDeviceTable(m_dir.path(), {{"PANEL32", 0x08000000, 0x08100000, 0x8000, 0x100000, 5}}));
    m_host = new FwHost;
    // Each procedure is for the panel the 590 goes to, as the program names it.
    m_host->nameDevice(100, QStringLiteral("02:00:00:00:00:64"), QStringLiteral("8107"), 0x8000);
    m_facade = FwTest::programFacade(m_host, &m_status);
    QVERIFY(m_facade->CheckDevicesConfigurationFilePresence());
}

void tst_fwdevicesim_site::cleanupTestCase()
{
    // The library's threads end with its facade, then the host's thread.
    delete m_facade;
    delete m_host;
}

bool tst_fwdevicesim_site::sendBootloaderMode(quint32 job)
{
    // Device protocol frame: "CO", source 0, destination 100, code 590, param1, param2, CRC, all
    // little-endian; sent from the program's port, which the library takes over afterwards.
    const QByteArray f = FwTest::bootloaderModeFrame(100, job);
    QUdpSocket program;
    if (!program.bind(QHostAddress(m_pc), 1002))
        return false;
    return program.writeDatagram(f, QHostAddress(m_device), 1002) == 18;
}

bool tst_fwdevicesim_site::inBootloaderMode()
{
    return m_sim.command(QStringLiteral("info 0")).contains(QStringLiteral("bootloader=1"));
}

void tst_fwdevicesim_site::updateAfterCommand590()
{
    QVERIFY(sendBootloaderMode(0));
    QTRY_VERIFY_WITH_TIMEOUT(inBootloaderMode(), 10000);
    const QByteArray firmware = FwTest::firmwareImage(6000, 3);
    const QString path = m_dir.filePath(QStringLiteral("fw.hex"));
    QVERIFY(FwTest::writeFile(path, FwTest::hexText(0x08000000, firmware)));
    QVERIFY(m_host->update(path, 20, false, m_pc, 180000));
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QTRY_VERIFY_WITH_TIMEOUT(!inBootloaderMode(), 10000);
    QVERIFY(m_sim.dump());
    QFile flash(m_sim.deviceFolder(0) + QStringLiteral("/flash.bin"));
    QVERIFY(flash.open(QIODevice::ReadOnly));
    QCOMPARE(flash.read(6000), firmware);
    // The settings image served as the EEPROM: the start words are at its end.
    QCOMPARE(m_sim.image(0).right(4).toHex(), QByteArray("08000200"));
}

void tst_fwdevicesim_site::backupAfterCommand590()
{
    m_status.clear();
    QVERIFY(sendBootloaderMode(1));
    QTRY_VERIFY_WITH_TIMEOUT(inBootloaderMode(), 10000);
    QByteArray eeprom;
    QVERIFY(m_host->backup(20, m_pc, false, nullptr, true, &eeprom, false, nullptr, 180000));
    QCOMPARE(m_status.last().text, QStringLiteral("Device Backup Completed !"));
    QTRY_VERIFY_WITH_TIMEOUT(!inBootloaderMode(), 10000);
    QCOMPARE(eeprom, m_sim.image(0));
}

QTEST_GUILESS_MAIN(tst_fwdevicesim_site)
#include "tst_fwdevicesim_site.moc"
