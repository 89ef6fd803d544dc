#include "common/testenv.h"
#include "fwskippingclock.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/tzfsimage.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The bootloader client's requests and memory transfers against the simulated bootloader on loopback:
// block sizes, progress, retries and ARP flushes, CRC and length checks, the QSPI erase and merge.
class tst_fwtransfers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void eepromRoundTrip_data();
    void eepromRoundTrip();
    void blockSizesOnTheWire();
    void sizeAboveMemoryIsRefusedUnsent();
    void readFaults_data();
    void readFaults();
    void lostRepliesAreRetriedWithArpFlush_data();
    void lostRepliesAreRetriedWithArpFlush();
    void refusedEraseFailsAfterFiveAttempts();
    void readRepliesStayWithTheirBlocks_data();
    void readRepliesStayWithTheirBlocks();
    void blankBlocksAfterARetriedBlockAreStillRead();
    void lostWriteCostsOneResend_data();
    void lostWriteCostsOneResend();
    void lateOkNeverHidesARefusedBlock_data();
    void lateOkNeverHidesARefusedBlock();
    void lostBootloaderIdReplyIsAskedAgain();
    void firmwareWriteStoresStartWords();
    void bootloaderVersionCheck_data();
    void bootloaderVersionCheck();
    void qspiEraseConfirmedOrVerified_data();
    void qspiEraseConfirmedOrVerified();
    void qspiMergeKeepsDeviceFiles();
    void qspiMergeTooLargeIsRefusedBeforeErase();
    void statusWithoutReceiverReadsNo();

private:
    void startDevice(const BootloaderSimConfig& config);
    BootloaderSimConfig config() const;
    bool connect();

    QTemporaryDir m_dir;
    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    FwStatusRecorder m_status;
    FwClientRig* m_rig = nullptr;
    std::unique_ptr<FwSimulatedDevice> m_sim;
    BootloaderPersonality* dev() { return m_sim->device(); }
};

void tst_fwtransfers::initTestCase()
{
    FwTest::useSkippingClock();
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(
        FwTest::writeDeviceTable(m_dir.path(), {{"PANEL", 0x08000000, 0x08010000, 0x8000, 0x10000, 5},
                                                {"OLDBOOT", 0x08000000, 0x08010000, 0x8000, 0x10000, 6}}));
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 0);
}

void tst_fwtransfers::cleanupTestCase()
{
}

BootloaderSimConfig tst_fwtransfers::config() const
{
    BootloaderSimConfig c = FwTest::loopbackDevice(m_dev, m_pc, m_hostPort, m_devPort);
    c.flashSize = 0x10000;
    c.eepromSize = 0x8000;
    c.qspiSize = 0x10000;
    return c;
}

void tst_fwtransfers::startDevice(const BootloaderSimConfig& c)
{
    m_sim.reset();
    m_sim.reset(new FwSimulatedDevice(c));
    QVERIFY(m_sim->started());
}

bool tst_fwtransfers::connect()
{
    if (!m_rig->connectDevice(m_pc, 10000))
        return false;
    return DeviceConfs::SelectByBootloaderId(m_rig->client()->GetDetectedBootloaderId());
}

void tst_fwtransfers::init()
{
    m_status.clear();
    FwPlatform::setTimeoutScale(1.0);
    // A client of its own for each case: what an earlier case's reads asked stays awaited by the
    // client that asked it, and would change which lengths this case's requests take.
    m_rig = new FwClientRig(&m_status);
}

void tst_fwtransfers::cleanup()
{
    m_rig->disconnectDevice();
    delete m_rig;
    m_rig = nullptr;
    m_sim.reset();
    FwPlatform::setTimeoutScale(1.0);
}

void tst_fwtransfers::eepromRoundTrip_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("progressReports");
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("short block only") << 1000 << 0;
    QTest::newRow("one full block") << 1024 << 1;
    QTest::newRow("full and short") << 1500 << 1;
    QTest::newRow("whole memory") << 0x8000 << 32;
}

void tst_fwtransfers::eepromRoundTrip()
{
    QFETCH(int, size);
    QFETCH(int, progressReports);
    startDevice(config());
    QVERIFY(connect());
    const QByteArray data = FwTest::pattern(size, quint32(size));
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* c) {
        return c->WriteDeviceEeprom(0, quint32(size), reinterpret_cast<const quint8*>(data.constData()));
    }));
    QCOMPARE(m_status.count(QStringLiteral("Updating (2)...")), progressReports);
    // The write is read back.
    QCOMPARE(m_status.count(QStringLiteral("Checking (2)...")), progressReports);
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Eeprom).left(size), data);
    m_status.clear();
    QByteArray back(size, '\0');
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* c) {
        return c->ReadDeviceEeprom(0, quint32(size), reinterpret_cast<quint8*>(back.data()));
    }));
    QCOMPARE(back, data);
    QCOMPARE(m_status.count(QStringLiteral("Checking (2)...")), progressReports);
    if (progressReports > 0) {
        const FwStatus first = m_status.statuses().first();
        QCOMPARE(first.max, size / 1024);
        QCOMPARE(first.value, 0);
        QVERIFY(!first.completed && !first.question);
    }
}

void tst_fwtransfers::blockSizesOnTheWire()
{
    startDevice(config());
    QVERIFY(connect());
    const QByteArray data = FwTest::pattern(1500, 1);
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* c) {
        return c->WriteDeviceFlash(reinterpret_cast<const quint8*>(data.constData()), 1500);
    }));
    const QStringList writes = dev()->events().filter(QStringLiteral("RX WF"));
    QCOMPARE(writes, QStringList({QStringLiteral("RX WF 134217728 1024 1026"),
                                  QStringLiteral("RX WF 134218752 476 478")}));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(1500), data);
}

void tst_fwtransfers::sizeAboveMemoryIsRefusedUnsent()
{
    startDevice(config());
    QVERIFY(connect());
    QByteArray buffer(0x8001, '\0');
    QVERIFY(!m_rig->run([&](DeviceFirmwareUpdater* c) {
        return c->ReadDeviceEeprom(0, 0x8001, reinterpret_cast<quint8*>(buffer.data()));
    }));
    QVERIFY(!m_rig->run([&](DeviceFirmwareUpdater* c) {
        return c->WriteDeviceQspi(0, 0x10001, reinterpret_cast<const quint8*>(buffer.constData()));
    }));
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('R', 'E')), 0);
    QCOMPARE(dev()->requestCount(0x0746), 0);
}

void tst_fwtransfers::readFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("requests");
    QTest::newRow("wrong crc on a full block") << "RE:badcrc=1" << 2048 << false << 1;
    QTest::newRow("wrong crc on the last block") << "RE:badcrc=1" << 100 << false << 1;
    QTest::newRow("short full block") << "RE:short=1" << 2048 << false << 1;
    QTest::newRow("long full block") << "RE:long=1" << 2048 << false << 1;
    QTest::newRow("last block one byte short") << "RE:short=1" << 100 << false << 1;
    QTest::newRow("last block one byte long") << "RE:long=1" << 100 << false << 1;
    QTest::newRow("reply from another address") << "RE:other=1" << 1024 << true << 2;
    QTest::newRow("damaged reply header") << "RE:badheader=1" << 1024 << true << 2;
    QTest::newRow("reply without OK") << "RE:refuse=1" << 1024 << true << 2;
    QTest::newRow("flash block short") << "RF:short=1" << 1024 << false << 1;
}

void tst_fwtransfers::readFaults()
{
    QFETCH(QString, fault);
    QFETCH(int, size);
    QFETCH(bool, ok);
    QFETCH(int, requests);
    BootloaderSimConfig c = config();
    QVERIFY(BootloaderPersonality::parseFault(fault, &c.faults));
    c.otherAddress = QHostAddress(TestEnv::uniqueLoopbackAddress());
    startDevice(c);
    QVERIFY(connect());
    const bool flash = fault.startsWith(QLatin1String("RF"));
    QByteArray buffer(size, '\0');
    const bool result = m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return flash
                   ? cl->ReadDeviceFlash(0x08000000, quint32(size), reinterpret_cast<quint8*>(buffer.data()))
                   : cl->ReadDeviceEeprom(0, quint32(size), reinterpret_cast<quint8*>(buffer.data()));
    });
    QCOMPARE(result, ok);
    const quint16 code = flash ? BootloaderCommand::Code('R', 'F') : BootloaderCommand::Code('R', 'E');
    QCOMPARE(dev()->requestCount(code), requests);
}

void tst_fwtransfers::lostRepliesAreRetriedWithArpFlush_data()
{
    QTest::addColumn<int>("lost");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("flushes");
    QTest::newRow("two lost") << 2 << true << 0;
    QTest::newRow("three lost") << 3 << true << 1;
    QTest::newRow("five lost") << 5 << false << 2;
}

void tst_fwtransfers::lostRepliesAreRetriedWithArpFlush()
{
    QFETCH(int, lost);
    QFETCH(bool, ok);
    QFETCH(int, flushes);
    // Lost replies cost the full wait; shortened here, the attempts and flushes are what is counted.
    FwPlatform::setTimeoutScale(0.5);
    BootloaderSimConfig c = config();
    c.faults[BootloaderCommand::Code('W', 'E')].drop = lost;
    startDevice(c);
    QVERIFY(connect());
    const int before = FwTest::arpFlushCount();
    QCOMPARE(m_rig->run([&](DeviceFirmwareUpdater* cl) { return cl->WriteDeviceEepromWord(0x100, 1); }), ok);
    QCOMPARE(FwTest::arpFlushCount() - before, flushes);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('W', 'E')), qMin(lost + 1, 5));
    if (ok)
        QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Eeprom).mid(0x100, 4),
                 QByteArray("\0\0\0\1", 4));
}

void tst_fwtransfers::refusedEraseFailsAfterFiveAttempts()
{
    BootloaderSimConfig c = config();
    c.faults[BootloaderCommand::Code('S', 'E')].refuse = 99;
    startDevice(c);
    QVERIFY(connect());
    const int before = FwTest::arpFlushCount();
    QVERIFY(
        !m_rig->run([&](DeviceFirmwareUpdater* cl) { return cl->EraseDeviceFlash(0x08000000, 0x08001000); }));
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('S', 'E')), 5);
    QCOMPARE(FwTest::arpFlushCount() - before, 2);
    QCOMPARE(dev()->changeCount(), 0);
}

void tst_fwtransfers::readRepliesStayWithTheirBlocks_data()
{
    // Faults of the EEPROM read "RE"; each reply comes 20 ms after its request, so a late one lands
    // between a request and its own reply. The client waits 500 ms per attempt here.
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("first reply after its retry's, mid-transfer") << QStringList{
        QStringLiteral("RE:late=1"), QStringLiteral("RE:latems=700"), QStringLiteral("RE:pace=20")};
    QTest::newRow("first reply overtaken by its retry's")
        << QStringList{QStringLiteral("RE:hold=1"), QStringLiteral("RE:pace=20")};
    // Block 0 is sent three times; the first two replies come 2 s late, after block 0 succeeded
    // and later than one more wait: both land among later blocks' requests, with block 0's bytes
    // under a good CRC.
    QTest::newRow("two replies later than a wait after their block") << QStringList{
        QStringLiteral("RE:late=2"), QStringLiteral("RE:latems=2000"), QStringLiteral("RE:pace=30")};
}

void tst_fwtransfers::readRepliesStayWithTheirBlocks()
{
    QFETCH(QStringList, faults);
    FwPlatform::setTimeoutScale(0.25);
    BootloaderSimConfig c = config();
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    QVERIFY(connect());
    // Every block different, so a block taken from another request shows.
    const QByteArray eeprom = FwTest::pattern(0x8000, 404);
    dev()->setMemory(BootloaderPersonality::Memory::Eeprom, eeprom);
    QByteArray back(0x8000, '\0');
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->ReadDeviceEeprom(0, 0x8000, reinterpret_cast<quint8*>(back.data()));
    }));
    for (int block = 0; block < 32; ++block)
        QVERIFY2(back.mid(block * 1024, 1024) == eeprom.mid(block * 1024, 1024),
                 qPrintable(QStringLiteral("block %1").arg(block)));
}

void tst_fwtransfers::blankBlocksAfterARetriedBlockAreStillRead()
{
    // Block 0's first request is lost, so a reply to it may still come late: its length is not asked
    // again within the late-reply horizon, and each later request takes a length that no earlier one
    // still on its way has. Every erased block is then taken from its first reply, none read twice.
    // The client waits 500 ms per attempt.
    FwPlatform::setTimeoutScale(0.25);
    BootloaderSimConfig c = config();
    c.faults[BootloaderCommand::Code('R', 'E')].drop = 1;
    startDevice(c);
    QVERIFY(connect());
    dev()->setMemory(BootloaderPersonality::Memory::Eeprom, QByteArray(0x8000, char(0xFF)));
    QByteArray back(4096, '\0');
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->ReadDeviceEeprom(0, 4096, reinterpret_cast<quint8*>(back.data()));
    }));
    QCOMPARE(back, QByteArray(4096, char(0xFF)));
    QCOMPARE(dev()->events().filter(QStringLiteral("RX RE")),
             QStringList({QStringLiteral("RX RE 0 1024 0"), QStringLiteral("RX RE 0 1024 0"),
                          QStringLiteral("RX RE 1024 1023 0"), QStringLiteral("RX RE 2047 1022 0"),
                          QStringLiteral("RX RE 3069 1021 0"), QStringLiteral("RX RE 4090 6 0")}));
}

void tst_fwtransfers::lostWriteCostsOneResend_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a confirmation lost") << "WE:losenth=3";
    QTest::newRow("a block lost") << "WE:dropnth=3";
}

void tst_fwtransfers::lostWriteCostsOneResend()
{
    // Block 2 is sent again after one wait; the blocks after it, whose "OK"s cannot be told from the
    // one block 2's first send may still get, are not sent twice. The client waits 500 ms per attempt.
    QFETCH(QString, fault);
    FwPlatform::setTimeoutScale(0.25);
    BootloaderSimConfig c = config();
    QVERIFY(BootloaderPersonality::parseFault(fault, &c.faults));
    startDevice(c);
    QVERIFY(connect());
    const QByteArray data = FwTest::pattern(0x8000, 406);
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->WriteDeviceEeprom(0, 0x8000, reinterpret_cast<const quint8*>(data.constData()));
    }));
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('W', 'E')), 33);
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Eeprom), data);
}

void tst_fwtransfers::lateOkNeverHidesARefusedBlock_data()
{
    // The device refuses block 28 (address 28672) every time; each reply comes 50 ms after its
    // request. The client waits 500 ms per attempt here.
    QTest::addColumn<QStringList>("faults");
    // The first "OK" comes after the retry's, between a later block's request and its reply.
    QTest::newRow("one late OK") << QStringList{QStringLiteral("WE:late=1"), QStringLiteral("WE:latems=700")};
    // Block 0 is sent three times; two "OK"s come 2 s late, after one more wait.
    QTest::newRow("two OKs later than a wait after their block")
        << QStringList{QStringLiteral("WE:late=2"), QStringLiteral("WE:latems=2000")};
}

void tst_fwtransfers::lateOkNeverHidesARefusedBlock()
{
    // Taken for a later block's reply, a late "OK" would shift every reply by one and the refusal of
    // block 28 would pass for a hiccup of block 29.
    QFETCH(QStringList, faults);
    FwPlatform::setTimeoutScale(0.25);
    BootloaderSimConfig c = config();
    for (const QString& f :
         faults + QStringList{QStringLiteral("WE:pace=50"), QStringLiteral("WE:refuseat=28672")})
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    QVERIFY(connect());
    const QByteArray data = FwTest::pattern(0x8000, 405);
    QVERIFY(!m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->WriteDeviceEeprom(0, 0x8000, reinterpret_cast<const quint8*>(data.constData()));
    }));
    const QByteArray eeprom = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    QCOMPARE(eeprom.left(28672), data.left(28672));
    QCOMPARE(eeprom.mid(28672, 1024), QByteArray(1024, '\xFF'));
}

void tst_fwtransfers::lostBootloaderIdReplyIsAskedAgain()
{
    // One "GM" reply lost: the client asks again instead of waiting for a device that is there.
    BootloaderSimConfig c = config();
    c.faults[BootloaderCommand::Code('G', 'M')].drop = 1;
    startDevice(c);
    QVERIFY(connect());
    QCOMPARE(m_rig->client()->GetDetectedBootloaderId(), 5u);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('G', 'M')), 2);
}

void tst_fwtransfers::firmwareWriteStoresStartWords()
{
    startDevice(config());
    QVERIFY(connect());
    const QByteArray image = FwTest::firmwareImage(3000, 2);
    QString error;
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->WriteDeviceFirmware(reinterpret_cast<const quint8*>(image.constData()),
                                       quint32(image.size()), &error);
    }));
    const QByteArray eeprom = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    QCOMPARE(eeprom.mid(0x8000 - 4).toHex(), QByteArray("08000200"));
    QCOMPARE(eeprom.mid(0x8000 - 8, 4).toHex(), QByteArray("20020000"));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(3000), image);
    QCOMPARE(dev()->events().filter(QStringLiteral("RX SE")),
             QStringList(QStringLiteral("RX SE 134217728 134220728 0")));
}

void tst_fwtransfers::bootloaderVersionCheck_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("queries");
    QTest::newRow("other bootloader, not asked") << 5u << 0x0100 << true << 0;
    QTest::newRow("0x0102 refused") << 6u << 0x0102 << false << 1;
    QTest::newRow("0x0103 passes") << 6u << 0x0103 << true << 1;
}

void tst_fwtransfers::bootloaderVersionCheck()
{
    QFETCH(quint32, id);
    QFETCH(int, version);
    QFETCH(bool, ok);
    QFETCH(int, queries);
    BootloaderSimConfig c = config();
    c.bootloaderId = id;
    c.bootloaderVersion = quint16(version);
    startDevice(c);
    QVERIFY(connect());
    const int before = FwTest::arpFlushCount();
    QCOMPARE(m_rig->run([](DeviceFirmwareUpdater* cl) { return cl->CheckBootloaderVersion(); }), ok);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('B', 'V')), queries);
    QCOMPARE(FwTest::arpFlushCount() - before, 1);
}

void tst_fwtransfers::qspiEraseConfirmedOrVerified_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("blankBefore");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("requests");
    QTest::newRow("confirmed late") << "QE:delay=450" << false << true << 1;
    QTest::newRow("never confirmed, found blank") << "QE:silent=1" << true << true << 1;
    QTest::newRow("never confirmed, not blank") << "QE:silent=1" << false << false << 2;
}

void tst_fwtransfers::qspiEraseConfirmedOrVerified()
{
    QFETCH(QString, fault);
    QFETCH(bool, blankBefore);
    QFETCH(bool, ok);
    QFETCH(int, requests);
    // The erase polls 80 times a second at full scale; a tenth keeps this bounded.
    FwPlatform::setTimeoutScale(0.1);
    BootloaderSimConfig c = config();
    QVERIFY(BootloaderPersonality::parseFault(fault, &c.faults));
    startDevice(c);
    if (!blankBefore)
        dev()->setMemory(BootloaderPersonality::Memory::Qspi, FwTest::pattern(0x10000, 3));
    QVERIFY(connect());
    QCOMPARE(m_rig->run([](DeviceFirmwareUpdater* cl) { return cl->EraseAllDeviceQspi(); }, 120000), ok);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('Q', 'E')), requests);
    const int polls = m_status.count(QStringLiteral("Initializing..."));
    if (fault.contains(QLatin1String("delay")))
        QVERIFY2(polls >= 2 && polls < 80, qPrintable(QString::number(polls)));
    else
        QCOMPARE(polls, 80 * requests);
}

void tst_fwtransfers::qspiMergeKeepsDeviceFiles()
{
    TzfsImage onDevice;
    onDevice.Format();
    onDevice.AddFile(TzfsImage::MakeFileEntry("B", "device-b"));
    onDevice.AddFile(TzfsImage::MakeFileEntry("C", "device-c"));
    TzfsImage package;
    package.Format();
    package.AddFile(TzfsImage::MakeFileEntry("A", "package-a"));
    package.AddFile(TzfsImage::MakeFileEntry("B", "package-b"));
    startDevice(config());
    dev()->setMemory(BootloaderPersonality::Memory::Qspi, onDevice.GetImage());
    QVERIFY(connect());
    const QByteArray image = package.GetImage();
    QString error;
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->UpdateDeviceQspi(reinterpret_cast<const quint8*>(image.constData()), quint32(image.size()),
                                    &error);
    }));
    TzfsImage result;
    result.Format();
    result.SetImage(dev()->memory(BootloaderPersonality::Memory::Qspi));
    QCOMPARE(result.Check(&error), 0);
    QCOMPARE(result.GetFileCount(), quint16(2));
    QCOMPARE(result.GetFileName(0), QStringLiteral("A"));
    QCOMPARE(result.FileData("A"), QByteArray("package-a"));
    QCOMPARE(result.FileData("B"), QByteArray("device-b"));
    QVERIFY(!result.HasFile("C"));

    // A blank device: every file comes from the package.
    m_rig->disconnectDevice();
    startDevice(config());
    QVERIFY(connect());
    QVERIFY(m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->UpdateDeviceQspi(reinterpret_cast<const quint8*>(image.constData()), quint32(image.size()),
                                    &error);
    }));
    result.SetImage(dev()->memory(BootloaderPersonality::Memory::Qspi));
    QCOMPARE(result.FileData("B"), QByteArray("package-b"));
}

void tst_fwtransfers::qspiMergeTooLargeIsRefusedBeforeErase()
{
    TzfsImage package;
    package.Format();
    package.AddFile(TzfsImage::MakeFileEntry("BIG", QByteArray(0x10000, 'x')));
    startDevice(config());
    QVERIFY(connect());
    const QByteArray image = package.GetImage();
    QString error;
    QVERIFY(!m_rig->run([&](DeviceFirmwareUpdater* cl) {
        return cl->UpdateDeviceQspi(reinterpret_cast<const quint8*>(image.constData()), quint32(image.size()),
                                    &error);
    }));
    QCOMPARE(error, QStringLiteral("Error initialising and updating device settings(1)"));
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('Q', 'E')), 0);
    QCOMPARE(dev()->changeCount(), 0);
}

void tst_fwtransfers::statusWithoutReceiverReadsNo()
{
    FwClientRig bare(nullptr);
    QVERIFY(!bare.run([](DeviceFirmwareUpdater* cl) {
        return emit cl->UpdateDeviceProcess_NewStatus(0, 100, 70, QStringLiteral("?"), true, true, false,
                                                      true);
    }));
    // A receiver returns false for anything that is not a question.
    QVERIFY(!m_rig->run([](DeviceFirmwareUpdater* cl) {
        return emit cl->UpdateDeviceProcess_NewStatus(0, 100, 5, QStringLiteral("x"), false, false, false,
                                                      false);
    }));
    m_status.setAnswer(true);
    QVERIFY(m_rig->run([](DeviceFirmwareUpdater* cl) {
        return emit cl->UpdateDeviceProcess_NewStatus(0, 100, 70, QStringLiteral("?"), true, true, false,
                                                      true);
    }));
}

QTEST_GUILESS_MAIN(tst_fwtransfers)
#include "tst_fwtransfers.moc"
