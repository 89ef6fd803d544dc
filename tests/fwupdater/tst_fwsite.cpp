#include "common/sitenetns.h"
#include "common/testenv.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "fwupdater/tzfsimage.h"
#include "packagebuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The library with its real defaults (PC port 1002, device port 1001, limited broadcast, the card at
// 172.20.0.1, the real neighbour flush) inside the site namespaces, against the simulated bootloader
// running in the site: detection on the broadcast, update from HEX and from a package, backup and
// restore, release, and the missing device.
class tst_fwsite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void hexUpdateOnSite();
    void packageUpdateWithQspiOnSite();
    void backupThenRestoreOnSite();
    void releaseOnSite();
    void noDeviceOnSite();

private:
    ScopedProcess* startDevice(const QStringList& extra = QStringList());
    QByteArray dump(ScopedProcess* device, const QString& file);

    QTemporaryDir m_dir;
    FwStatusRecorder m_status;
    FwHost* m_host = nullptr;
    NorvaFirmwareUpdater* m_facade = nullptr;
    const QString m_pc = QStringLiteral("172.20.0.1");
};

void tst_fwsite::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    QString error;
    // The device's own address, and the one a bootloader takes after the PC's answer.
    QVERIFY2(SiteNetns::addSiteAddresses({QStringLiteral("172.20.1.10/16"), QStringLiteral("172.20.0.2/16")},
                                         &error),
             qPrintable(error));
    FwPlatform::setDataFolder(m_dir.path());
    FwPlatform::setDelayScale(0.01);
    QVERIFY(FwTest::writeDeviceTable(m_dir.path(), {{"PANEL", 0x08000000, 0x08010000, 0x8000, 0x10000, 5}}));
    QVERIFY(FwTest::makeKey(m_dir.path()));
    QByteArray eeprom = FwTest::pattern(0x8000, 77);
    eeprom[32] = 0x00;
    eeprom[33] = 0x10;
    eeprom[48] = 0;
    eeprom[49] = 5;
    eeprom[50] = 2;
    eeprom[0x8000 - 122] = 3;
    QVERIFY(FwTest::writeFile(m_dir.filePath("eeprom.bin"), FwTest::withFactoryMac(eeprom)));
    TzfsImage qspi;
    qspi.Format();
    qspi.AddFile(TzfsImage::MakeFileEntry("B", "device-b"));
    QVERIFY(FwTest::writeFile(m_dir.filePath("qspi.bin"), qspi.GetImage()));
    m_host = new FwHost;
    // Every procedure is for the simulated panel, as the program names the device before its 590.
    m_host->nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"), 0x8000);
    m_facade = FwTest::programFacade(m_host, &m_status);
    QVERIFY(m_facade->CheckDevicesConfigurationFilePresence());
}

void tst_fwsite::cleanupTestCase()
{
    // The library's threads end with its facade, then the host's thread.
    delete m_facade;
    delete m_host;
}

void tst_fwsite::init()
{
    m_status.clear();
    m_status.setAnswer(true);
}

ScopedProcess* tst_fwsite::startDevice(const QStringList& extra)
{
    auto* p = static_cast<ScopedProcess*>(SiteNetns::startInSite(
        TestEnv::toolPath(QStringLiteral("bootloadersim")),
        QStringList{"--address", "172.20.1.10", "--flash-size", "0x10000", "--eeprom-size", "0x8000",
                    "--qspi-size", "0x10000", "--eeprom-file", m_dir.filePath("eeprom.bin"), "--qspi-file",
                    m_dir.filePath("qspi.bin")} +
            extra));
    if (p->waitForLine("READY", 10000).isEmpty()) {
        qWarning() << "simulated bootloader did not start" << p->readAll();
        return nullptr;
    }
    return p;
}

QByteArray tst_fwsite::dump(ScopedProcess* device, const QString& file)
{
    QTemporaryDir out;
    device->write(("dump " + out.path() + "\n").toLocal8Bit());
    if (device->waitForLine("DUMPED", 10000).isEmpty())
        return QByteArray();
    QFile f(out.filePath(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_fwsite::hexUpdateOnSite()
{
    QScopedPointer<ScopedProcess> device(startDevice());
    QVERIFY(device);
    const QByteArray firmware = FwTest::firmwareImage(5000, 1);
    const QString path = m_dir.filePath("fw.hex");
    QVERIFY(FwTest::writeFile(path, FwTest::hexText(0x08000000, firmware)));
    QVERIFY(m_host->update(path, 20, false, m_pc, 120000));
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QCOMPARE(dump(device.data(), "flash.bin").left(5000), firmware);
    QCOMPARE(dump(device.data(), "eeprom.bin").right(4).toHex(), QByteArray("08000200"));
}

void tst_fwsite::packageUpdateWithQspiOnSite()
{
    QScopedPointer<ScopedProcess> device(startDevice());
    QVERIFY(device);
    TzfsImage qspi;
    qspi.Format();
    qspi.AddFile(TzfsImage::MakeFileEntry("A", "package-a"));
    qspi.AddFile(TzfsImage::MakeFileEntry("B", "package-b"));
    PackageBuilder b;
    b.addFile("UPDATE_INSTRUCTIONS.TXT",
              "PACKAGE_VERSION=1;\nNORVA_FIRMWARE_UPDATE_MIN_VERSION=2.0.0;\nDEVICE_BOOTLOADER_ID=5;\n"
              "DEVICE_MODEL_ID=16;\nUPDATE_DEVICE_FLASH=0;\nUPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_"
              "VER=3.0.0;\n"
              "QSPI_FILE_NAME=QSPI.IMG;\n");
    b.addFile("QSPI.IMG", qspi.GetImage());
    QString error;
    const QString path = m_dir.filePath("site.tzfw");
    QVERIFY2(b.writePackage(path, &error), qPrintable(error));
    QVERIFY(m_host->update(path, 20, false, m_pc, 120000));
    TzfsImage result;
    result.Format();
    result.SetImage(dump(device.data(), "qspi.bin"));
    QCOMPARE(result.Check(&error), 0);
    QCOMPARE(result.FileData("A"), QByteArray("package-a"));
    QCOMPARE(result.FileData("B"), QByteArray("device-b"));
}

void tst_fwsite::backupThenRestoreOnSite()
{
    QScopedPointer<ScopedProcess> device(startDevice());
    QVERIFY(device);
    QByteArray flash;
    QByteArray eeprom;
    QByteArray qspi;
    QVERIFY(m_host->backup(20, m_pc, true, &flash, true, &eeprom, true, &qspi, 120000));
    QCOMPARE(eeprom, dump(device.data(), "eeprom.bin"));
    QCOMPARE(qspi.size(), 0x10000);
    QCOMPARE(flash.size(), 0x10000 - 2);
    device.reset();

    // A new device: the backup's settings go in, its own start words stay.
    QScopedPointer<ScopedProcess> second(startDevice());
    QVERIFY(second);
    QByteArray changed = eeprom;
    changed[400] = 'Z';
    QByteArray none;
    QVERIFY(m_host->restore(20, m_pc, false, &none, true, &changed, true, &qspi, 120000));
    const QByteArray onDevice = dump(second.data(), "eeprom.bin");
    QCOMPARE(onDevice.at(400), 'Z');
    QCOMPARE(dump(second.data(), "qspi.bin"), qspi);
    QCOMPARE(m_status.last().text, QStringLiteral("Device Restore Completed !"));
}

void tst_fwsite::releaseOnSite()
{
    QScopedPointer<ScopedProcess> device(startDevice());
    QVERIFY(device);
    QVERIFY(m_host->release(20, m_pc, 120000));
    QCOMPARE(m_status.last().text, QStringLiteral("Device TEST COMPLETED !"));
    device->write("stats\n");
    QCOMPARE(device->waitForLine("STATS", 10000), QByteArray("STATS changes=0 released=1"));
}

void tst_fwsite::noDeviceOnSite()
{
    QScopedPointer<ScopedProcess> device(startDevice({"--silent"}));
    QVERIFY(device);
    QVERIFY(!m_host->backup(2, m_pc, false, nullptr, true, nullptr, false, nullptr, 60000));
    QCOMPARE(m_status.last().text, QStringLiteral("No Device Found, Backup Process Aborted"));
}

QTEST_GUILESS_MAIN(tst_fwsite)
#include "tst_fwsite.moc"
