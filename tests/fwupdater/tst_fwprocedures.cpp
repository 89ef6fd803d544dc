#include "common/testenv.h"
#include "fwskippingclock.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvaarchive.h"
#include "fwupdater/norvacrypto.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "fwupdater/tzfsimage.h"
#include "packagebuilder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The library's procedures as the program drives them: the facade binds a host's four start signals
// and its status slot by name; a simulated bootloader on loopback plays the device. Every failure ends
// with its status, and nothing is written to the device after it.
//
// The library runs on the skipping clock (fwskippingclock.h): real time while the simulated device
// has anything on its way (a request unread or being handled, a reply, copy or return scheduled) or
// a datagram at the PC waits for the link, and a jump over each of the library's pauses when nothing
// is, so that the windows a procedure waits for (the late horizon and the copy window at its start
// and end, a quiet length, a rewrite behind an unsettled write) cost no real time, while every
// datagram comes at the time it would have come on the real clock. A discrete-event clock for all
// the threads (facade, link, host, simulator) would need every wait of the library and of Qt's event
// loops to go through the world; a clock dilated by a factor would multiply the machine's hiccups
// into replies beyond the model. Replies awaited in vain, the simulator's late replies and the device
// wait's seconds stay real.
class tst_fwprocedures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hexUpdate();
    void hexUpdateFailures_data();
    void hexUpdateFailures();
    void hexReachingTheLastFlashByte();
    void fileCheckedWithoutADevice_data();
    void fileCheckedWithoutADevice();
    void failureSaysWhenTheDeviceStaysInBootloaderMode_data();
    void failureSaysWhenTheDeviceStaysInBootloaderMode();
    void flashIsReadBackBeforeTheStartWords_data();
    void flashIsReadBackBeforeTheStartWords();
    void oneLostBlockCostsOneWaitAndOneResend_data();
    void oneLostBlockCostsOneWaitAndOneResend();
    void noAnnouncement();
    void lostBootloaderIdReplyDoesNotAbortTheUpdate();
    void unknownSuffixReportsNothing();
    void packageWritesOnlyTheFlash();
    void packageMergesQspi();
    void packageInitialisesBlankQspiWithoutQuestion();
    void forcedEraseAsks_data();
    void forcedEraseAsks();
    void packageRefusedBeforeContact_data();
    void packageRefusedBeforeContact();
    void packageRefusedForDevice_data();
    void packageRefusedForDevice();
    void backupReadsEveryMemory();
    void backupHoldsTheDeviceBytesWhateverOneCopyDoes_data();
    void backupHoldsTheDeviceBytesWhateverOneCopyDoes();
    void spoiltReadReplyFailsTheBackup();
    void readsBeyondTheModelFailTheProcedure_data();
    void readsBeyondTheModelFailTheProcedure();
    void updateReadBackSurvivesOneCopy_data();
    void updateReadBackSurvivesOneCopy();
    void oneLostReadReplyCostsOneWait_data();
    void oneLostReadReplyCostsOneWait();
    void backupOfNothing();
    void oversizedMemoryInTheTableNeverReachesABackup();
    void restoreWritesAndKeepsStartWords();
    void restoreIsReadBack_data();
    void restoreIsReadBack();
    void restoreSizeErrors_data();
    void restoreSizeErrors();
    void oldBootloaderRefusesRestoreNotBackup();
    void releaseAfterAWhile();
    void anotherDevicesMemoryIsNeverTheTargets_data();
    void anotherDevicesMemoryIsNeverTheTargets();
    void theHostsNoteNamesOneProcedure_data();
    void theHostsNoteNamesOneProcedure();
    void unboundStartSignalReadsFalse();

private:
    BootloaderSimConfig config() const;
    void startDevice(const BootloaderSimConfig& c, bool blankQspi = false);
    BootloaderPersonality* dev() { return m_sim->device(); }
    QString writeHex(const QString& name, quint32 address, const QByteArray& data);
    QString writePackage(const QString& name, const QByteArray& instructions, const QByteArray& hex,
                         const QByteArray& qspi = QByteArray(), const QByteArray& eeprom = QByteArray());
    QByteArray instructions(const QByteArray& extra = QByteArray()) const;
    static QByteArray deviceEeprom();
    static QByteArray firmware();
    // 64 KiB of flash: 20 distinct blocks, 24 erased ones, 20 distinct ones.
    static QByteArray flashWithErasedRun();
    static QByteArray qspiImage(const QList<QPair<QString, QByteArray>>& files);
    bool linkStarted() { return dev()->requestCount(BootloaderCommand::Code('G', 'M')) > 0; }

    QTemporaryDir m_dir;
    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    FwStatusRecorder m_status;
    FwHost* m_host = nullptr;
    NorvaFirmwareUpdater* m_facade = nullptr;
    std::unique_ptr<FwSimulatedDevice> m_sim;
};

void tst_fwprocedures::initTestCase()
{
    FwTest::useSkippingClock();
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(
        FwTest::writeDeviceTable(m_dir.path(), {{"PANEL", 0x08000000, 0x08010000, 0x8000, 0x10000, 5},
                                                {"OLDBOOT", 0x08000000, 0x08010000, 0x8000, 0x10000, 6}}));
    QVERIFY(FwTest::makeKey(m_dir.path()));
    m_host = new FwHost;
}

void tst_fwprocedures::cleanupTestCase()
{
    delete m_host;
    qInfo("The library's clock left out %.1f s of pauses.",
          double(FwSkippingClock::instance().skippedUs()) / 1e6);
}

void tst_fwprocedures::init()
{
    m_status.clear();
    m_status.setAnswer(true);
    // Every procedure is for the simulated panel, as the program names the device before its 590.
    m_host->nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"), 0x8000);
    // A library of its own for each case: what an earlier case wrote and read is awaited, as the fault
    // model has it, by the library that sent it (a later write of the same range waits for it).
    m_facade = FwTest::programFacade(m_host, &m_status);
    QVERIFY(m_facade->CheckDevicesConfigurationFilePresence());
}

void tst_fwprocedures::cleanup()
{
    // The library's threads end with its facade.
    delete m_facade;
    m_facade = nullptr;
    m_sim.reset();
}

BootloaderSimConfig tst_fwprocedures::config() const
{
    BootloaderSimConfig c = FwTest::loopbackDevice(m_dev, m_pc, m_hostPort, m_devPort);
    c.flashSize = 0x10000;
    c.eepromSize = 0x8000;
    c.qspiSize = 0x10000;
    return c;
}

QByteArray tst_fwprocedures::deviceEeprom()
{
    QByteArray e = FwTest::pattern(0x8000, 77);
    e[32] = 0x00; // model 16
    e[33] = 0x10;
    e[48] = 0; // firmware 2.5.0
    e[49] = 5;
    e[50] = 2;
    e[0x8000 - 122] = 3; // hardware version
    return FwTest::withFactoryMac(e);
}

QByteArray tst_fwprocedures::firmware()
{
    return FwTest::firmwareImage(3000, 11);
}

QByteArray tst_fwprocedures::flashWithErasedRun()
{
    return FwTest::pattern(20 * 1024, 51) + QByteArray(24 * 1024, char(0xFF)) +
           FwTest::pattern(20 * 1024, 52);
}

QByteArray tst_fwprocedures::qspiImage(const QList<QPair<QString, QByteArray>>& files)
{
    TzfsImage t;
    t.Format();
    for (const auto& f : files)
        t.AddFile(TzfsImage::MakeFileEntry(f.first, f.second));
    return t.GetImage();
}

void tst_fwprocedures::startDevice(const BootloaderSimConfig& c, bool blankQspi)
{
    m_sim.reset();
    m_sim.reset(new FwSimulatedDevice(c));
    QVERIFY(m_sim->started());
    dev()->setMemory(BootloaderPersonality::Memory::Eeprom, deviceEeprom());
    if (!blankQspi)
        dev()->setMemory(BootloaderPersonality::Memory::Qspi,
                         qspiImage({{"B", "device-b"}, {"C", "device-c"}}));
}

QString tst_fwprocedures::writeHex(const QString& name, quint32 address, const QByteArray& data)
{
    const QString path = m_dir.filePath(name);
    FwTest::writeFile(path, FwTest::hexText(address, data));
    return path;
}

QByteArray tst_fwprocedures::instructions(const QByteArray& extra) const
{
    // Overrides come first: the first line of a key counts.
    return extra +
           "PACKAGE_VERSION=1;\nNORVA_FIRMWARE_UPDATE_MIN_VERSION=2.0.9;\nDEVICE_BOOTLOADER_ID=5;\n"
           "DEVICE_MODEL_ID=16;\nDEVICE_HW_MIN_VERSION=2;\nUPDATE_DEVICE_FLASH=1;\nFLASH_FILE_NAME=FW.HEX;\n"
           "UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=2.0.0;\nQSPI_FILE_NAME=QSPI.IMG;\n"
           "EEPROM_FILE_NAME=EE.BIN;\n";
}

QString tst_fwprocedures::writePackage(const QString& name, const QByteArray& text, const QByteArray& hex,
                                       const QByteArray& qspi, const QByteArray& eeprom)
{
    PackageBuilder b;
    if (!text.isNull())
        b.addFile(QStringLiteral("UPDATE_INSTRUCTIONS.TXT"), text);
    if (!hex.isNull())
        b.addFile(QStringLiteral("FW.HEX"), hex);
    b.addFile(QStringLiteral("QSPI.IMG"),
              qspi.isNull() ? qspiImage({{"A", "package-a"}, {"B", "package-b"}}) : qspi);
    if (!eeprom.isNull())
        b.addFile(QStringLiteral("EE.BIN"), eeprom);
    const QString path = m_dir.filePath(name);
    QString error;
    if (!b.writePackage(path, &error))
        qWarning() << error;
    return path;
}

void tst_fwprocedures::hexUpdate()
{
    startDevice(config());
    const QString path = writeHex(QStringLiteral("fw.Hex"), 0x08000000, firmware());
    QVERIFY(m_host->update(path, 10, false, m_pc, 60000));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(3000), firmware());
    const QByteArray eeprom = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    QCOMPARE(eeprom.mid(0x8000 - 4).toHex(), QByteArray("08000200"));
    QCOMPARE(eeprom.mid(0x8000 - 8, 4).toHex(), QByteArray("20020000"));
    QVERIFY(dev()->released());
    const QStringList texts = m_status.texts();
    QCOMPARE(texts.first(), QStringLiteral("Verifying Update Package.."));
    QVERIFY(texts.contains(QStringLiteral("Waiting Device.. 10")));
    QVERIFY(texts.contains(QStringLiteral("Device Found, Updating..")));
    QCOMPARE(m_status.count(QStringLiteral("Updating Firmware...")), 2);
    const FwStatus last = m_status.last();
    QCOMPARE(last.text, QStringLiteral("Update Completed!"));
    QCOMPARE(last.value, 99);
    QVERIFY(last.completed && last.esit);
}

void tst_fwprocedures::hexUpdateFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<quint32>("bootloaderId");
    QTest::addColumn<int>("version");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("linkUsed");
    QTest::addColumn<bool>("nothingWritten");
    QTest::newRow("nine bytes") << QString() << 5u << 0x103 << 0u << -1 << "Corrupted Firmware File! (1)"
                                << false << true;
    QTest::newRow("bad record checksum")
        << QString() << 5u << 0x103 << 0u << -2 << "Corrupted Firmware File! (1)" << false << true;
    // Cut in half at a line boundary: every line left is a good record, the end record is missing.
    QTest::newRow("no end-of-file record")
        << QString() << 5u << 0x103 << 0u << -3 << "Corrupted Firmware File! (1)" << false << true;
    // A file of two parts whose second is cut at a line boundary: the first part's end record is not
    // the file's last record.
    QTest::newRow("cut after an earlier end record")
        << QString() << 5u << 0x103 << 0u << -4 << "Corrupted Firmware File! (1)" << false << true;
    QTest::newRow("one byte past the flash end")
        << QString() << 5u << 0x103 << 0x0800FFFFu << 3 << "Corrupted Firmware File! (2)" << true << true;
    // The table's end address is one past the flash: a byte there is refused before the erase.
    QTest::newRow("last byte at the flash end address")
        << QString() << 5u << 0x103 << 0x0800FFFFu << 2 << "Corrupted Firmware File! (2)" << true << true;
    QTest::newRow("below the flash start")
        << QString() << 5u << 0x103 << 0x07FFFFFFu << 16 << "Corrupted Firmware File! (2)" << true << true;
    QTest::newRow("missing device table entry")
        << QString() << 9u << 0x103 << 0x08000000u << 3000
        << "Device type not found, please use a newer version of this software" << true << true;
    QTest::newRow("old bootloader") << QString() << 6u << 0x102 << 0x08000000u << 3000
                                    << "Bootloader version too old, cannot update. Please contact support"
                                    << true << true;
    QTest::newRow("refused erase") << "SE:refuse=99" << 5u << 0x103 << 0x08000000u << 3000
                                   << "Error writing firmware (1)" << true << true;
    QTest::newRow("refused flash block") << "WF:refuse=99" << 5u << 0x103 << 0x08000000u << 3000
                                         << "Error writing firmware (2)" << true << false;
    // The device never leaves bootloader mode, and the installer is told.
    QTest::newRow("refused release") << "RP:refuse=99" << 5u << 0x103 << 0x08000000u << 3000
                                     << "Error writing firmware (5)\nThe device did not confirm its release: "
                                        "it may still be in bootloader mode, and then the next discovery "
                                        "will not find it."
                                     << true << false;
}

void tst_fwprocedures::hexUpdateFailures()
{
    QFETCH(QString, fault);
    QFETCH(quint32, bootloaderId);
    QFETCH(int, version);
    QFETCH(quint32, address);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(bool, linkUsed);
    QFETCH(bool, nothingWritten);
    BootloaderSimConfig c = config();
    c.bootloaderId = bootloaderId;
    c.bootloaderVersion = quint16(version);
    if (!fault.isEmpty())
        QVERIFY(BootloaderPersonality::parseFault(fault, &c.faults));
    startDevice(c);
    QString path = m_dir.filePath(QStringLiteral("bad.hex"));
    if (size == -1) {
        FwTest::writeFile(path, ":00000001");
    } else if (size == -2) {
        QByteArray text = FwTest::hexText(0x08000000, firmware());
        text.replace(":10000000", ":10000001");
        FwTest::writeFile(path, text);
    } else if (size == -3) {
        const QList<QByteArray> lines = FwTest::hexText(0x08000000, firmware()).split('\n');
        FwTest::writeFile(path, lines.mid(0, lines.size() / 2).join('\n') + '\n');
    } else if (size == -4) {
        const QList<QByteArray> rest = FwTest::hexText(0x08000000 + 1024, firmware().mid(1024)).split('\n');
        FwTest::writeFile(path, FwTest::hexText(0x08000000, firmware().left(1024)) +
                                    rest.mid(0, rest.size() / 2).join('\n') + '\n');
    } else {
        QByteArray data = firmware().left(size);
        path = writeHex(QStringLiteral("range.hex"), address, data);
    }
    QVERIFY(!m_host->update(path, 10, false, m_pc, 90000));
    const FwStatus last = m_status.last();
    QCOMPARE(last.text, text);
    QCOMPARE(last.value, 98);
    QVERIFY(last.completed && !last.esit);
    int finals = 0;
    for (const FwStatus& s : m_status.statuses())
        finals += s.completed ? 1 : 0;
    QCOMPARE(finals, 1);
    QCOMPARE(linkStarted(), linkUsed);
    if (nothingWritten)
        QCOMPARE(dev()->changeCount(), 0);
    // Only the failure ending's release comes after the failure.
    if (linkUsed)
        QVERIFY(dev()->requestCount(BootloaderCommand::Code('R', 'P')) >= 1);
}

void tst_fwprocedures::hexReachingTheLastFlashByte()
{
    // The whole flash, 0x08000000 to 0x0800FFFF: the last byte below FLASH_END_ADDRESS is written.
    startDevice(config());
    const QByteArray image = FwTest::firmwareImage(0x10000, 12);
    const QString path = writeHex(QStringLiteral("whole.hex"), 0x08000000, image);
    QVERIFY(m_host->update(path, 10, false, m_pc, 60000));
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash), image);
}

void tst_fwprocedures::fileCheckedWithoutADevice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("good HEX file") << "hex" << 0 << QString();
    QTest::newRow("good package") << "package" << 0 << QString();
    QTest::newRow("HEX record checksum") << "hex checksum" << 1 << "Corrupted Firmware File! (1)";
    QTest::newRow("HEX without end record") << "hex no end" << 1 << "Corrupted Firmware File! (1)";
    QTest::newRow("package cut at 10 %") << "package 10" << 1 << "Corrupted Firmware File! (1)";
    QTest::newRow("package cut at 50 %") << "package 50" << 1 << "Corrupted Firmware File! (1)";
    QTest::newRow("package cut at 99 %") << "package 99" << 1 << "Corrupted Firmware File! (1)";
    QTest::newRow("package one byte short") << "package -1" << 1 << "Corrupted Firmware File! (1)";
    QTest::newRow("package without its key file")
        << "package keyless" << 1 << "Update package key not configured, see UPDATE_PACKAGE_KEY.CFG";
    QTest::newRow("package with a damaged flash file")
        << "package bad flash" << 1 << "Corrupted Firmware File! (5)";
}

void tst_fwprocedures::fileCheckedWithoutADevice()
{
    // The host asks before it sends a device into bootloader mode: the answer is the update's own
    // refusal, given with no device and no link.
    QFETCH(QString, kind);
    QFETCH(int, result);
    QFETCH(QString, text);
    startDevice(config());
    QString path;
    if (kind.startsWith(QLatin1String("hex"))) {
        QByteArray hex = FwTest::hexText(0x08000000, firmware());
        if (kind.endsWith(QLatin1String("checksum")))
            hex.replace(":10000000", ":10000001");
        if (kind.endsWith(QLatin1String("no end")))
            hex.chop(QByteArray(":00000001FF\r\n").size());
        path = m_dir.filePath(QStringLiteral("check.hex"));
        QVERIFY(FwTest::writeFile(path, hex));
    } else {
        QByteArray hex = FwTest::hexText(0x08000000, firmware());
        if (kind.endsWith(QLatin1String("bad flash")))
            hex.chop(QByteArray(":00000001FF\r\n").size());
        path = writePackage(QStringLiteral("check.tzfw"), instructions(), hex);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        const QString cut = kind.section(QLatin1Char(' '), 1);
        bool percent = false;
        const int p = cut.toInt(&percent);
        if (percent)
            QVERIFY(f.resize(p < 0 ? size + p : size * p / 100));
    }
    QTemporaryDir keyless;
    if (kind.endsWith(QLatin1String("keyless"))) {
        FwPlatform::setDataFolder(keyless.path());
        NorvaCrypto::ClearKey();
    }
    QString refusal = QStringLiteral("unchanged");
    const int got = NorvaFirmwareUpdater::CheckFirmwareFile(path, &refusal);
    if (kind.endsWith(QLatin1String("keyless"))) {
        FwPlatform::setDataFolder(m_dir.path());
        QString error;
        QVERIFY(NorvaCrypto::EnsureKey(&error));
    }
    QCOMPARE(got, result);
    QCOMPARE(refusal, text);
    QVERIFY(m_status.statuses().isEmpty());
    QVERIFY(!linkStarted());
}

void tst_fwprocedures::failureSaysWhenTheDeviceStaysInBootloaderMode_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("left");
    // The write fails half-way; the release that ends the failure is confirmed: the device runs.
    QTest::newRow("released") << QStringList{QStringLiteral("WF:silentafter=2")}
                              << "Error writing firmware (2)" << false;
    // The same failure, and the device never confirms the release: it stays in bootloader mode.
    QTest::newRow("release unanswered")
        << QStringList{QStringLiteral("WF:silentafter=2"), QStringLiteral("RP:silent=1")}
        << "Error writing firmware (2)\nThe device did not confirm its release: it may still be in "
           "bootloader mode, and then the next discovery will not find it."
        << true;
    QTest::newRow("release refused")
        << QStringList{QStringLiteral("WF:silentafter=2"), QStringLiteral("RP:refuse=99")}
        << "Error writing firmware (2)\nThe device did not confirm its release: it may still be in "
           "bootloader mode, and then the next discovery will not find it."
        << true;
}

void tst_fwprocedures::failureSaysWhenTheDeviceStaysInBootloaderMode()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, text);
    QFETCH(bool, left);
    FwPlatform::setTimeoutScale(0.25);
    BootloaderSimConfig c = config();
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    const bool result =
        m_host->update(writeHex(QStringLiteral("left.hex"), 0x08000000, firmware()), 10, false, m_pc, 120000);
    FwPlatform::setTimeoutScale(1.0);
    QVERIFY(!result);
    QCOMPARE(m_status.last().text, text);
    QVERIFY(m_status.last().completed && !m_status.last().esit);
    QCOMPARE(NorvaFirmwareUpdater::IsDeviceLeftInBootloaderMode(), left);
    // A procedure that refuses its file before any device is found says nothing of the one before.
    FwTest::writeFile(m_dir.filePath(QStringLiteral("refused.hex")), ":00000001");
    QVERIFY(!m_host->update(m_dir.filePath(QStringLiteral("refused.hex")), 10, false, m_pc, 60000));
    QCOMPARE(m_status.last().text, QStringLiteral("Corrupted Firmware File! (1)"));
    QVERIFY(!NorvaFirmwareUpdater::IsDeviceLeftInBootloaderMode());
    // The next procedure starts without it.
    startDevice(config());
    QVERIFY(
        m_host->update(writeHex(QStringLiteral("next.hex"), 0x08000000, firmware()), 10, false, m_pc, 60000));
    QVERIFY(!NorvaFirmwareUpdater::IsDeviceLeftInBootloaderMode());
}

void tst_fwprocedures::flashIsReadBackBeforeTheStartWords_data()
{
    // Eight blocks of firmware; the counts are the device's "WF" and "SE" requests.
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("oldFirmware"); // the flash holds other bytes before the update
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blockWrites");
    QTest::addColumn<int>("erases");
    // Block 2's "WR OK" comes twice, the copy 250 ms later, and block 3 never reaches the device: the
    // copy passes for block 3's confirmation. Read back, block 3 is found erased and written again.
    QTest::newRow("a copied confirmation, then a lost block")
        << QStringList{"WF:dupnth=3", "WF:dupms=250", "WF:dropnth=4"} << false << "Update Completed!" << 9
        << 1;
    // The same for the start words: the program-start word's "OK" comes twice, the stack pointer's
    // request is lost; read back, both words are written again.
    QTest::newRow("a copied start word confirmation, then a lost word")
        << QStringList{"WE:dupnth=1", "WE:dupms=250", "WE:dropnth=2"} << false << "Update Completed!" << 8
        << 1;
    // Each block confirmed and never written: written again four times, then the update fails.
    QTest::newRow("blocks confirmed, never written")
        << QStringList{"WF:noeffect=1"} << false << "Error writing firmware (2)" << 40 << 1;
    // The erase confirmed and never done: programmed over the old firmware, the blocks differ and are
    // not erased, so each rewrite is a whole erase and write again.
    QTest::newRow("erase confirmed, never done")
        << QStringList{"SE:noeffect=1"} << true << "Error writing firmware (2)" << 40 << 5;
}

void tst_fwprocedures::flashIsReadBackBeforeTheStartWords()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, oldFirmware);
    QFETCH(QString, text);
    QFETCH(int, blockWrites);
    QFETCH(int, erases);
    BootloaderSimConfig c = config();
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    if (oldFirmware)
        dev()->setMemory(BootloaderPersonality::Memory::Flash, FwTest::pattern(0x10000, 31));
    const QByteArray image = FwTest::firmwareImage(8192, 13);
    const bool completed = text == QLatin1String("Update Completed!");
    QCOMPARE(
        m_host->update(writeHex(QStringLiteral("eight.hex"), 0x08000000, image), 10, false, m_pc, 120000),
        completed);
    QCOMPARE(m_status.last().text, text);
    int finals = 0;
    for (const FwStatus& s : m_status.statuses())
        finals += s.completed ? 1 : 0;
    QCOMPARE(finals, 1);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('W', 'F')), blockWrites);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('S', 'E')), erases);
    QVERIFY(dev()->requestCount(BootloaderCommand::Code('R', 'F')) >= 8);
    const QByteArray eeprom = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    if (completed) {
        QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(8192), image);
        QCOMPARE(eeprom.mid(0x8000 - 8).toHex(), QByteArray("2002000008000200"));
    } else {
        // No start words for a flash that differs: the device stays in its bootloader.
        QCOMPARE(eeprom.mid(0x8000 - 8), deviceEeprom().mid(0x8000 - 8));
    }
}

void tst_fwprocedures::oneLostBlockCostsOneWaitAndOneResend_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a confirmation lost") << "WF:losenth=3";
    QTest::newRow("a block lost") << "WF:dropnth=3";
}

void tst_fwprocedures::oneLostBlockCostsOneWaitAndOneResend()
{
    // The same update without the loss is timed beside it. The loss costs one wait of 2000 ms, the
    // 100 ms pause and block 2 sent again; the bound leaves room for a loaded machine, and is far below
    // the blocks after it each waiting 2000 ms too.
    QFETCH(QString, fault);
    const QByteArray image = FwTest::firmwareImage(8192, 14);
    const QString path = writeHex(QStringLiteral("lossy.hex"), 0x08000000, image);
    startDevice(config());
    // Timed on the library's clock: the time the procedure takes as the library sees it.
    qint64 startMs = FwPlatform::nowMs();
    QVERIFY(m_host->update(path, 10, false, m_pc, 90000));
    const qint64 normalMs = FwPlatform::nowMs() - startMs;
    BootloaderSimConfig c = config();
    QVERIFY(BootloaderPersonality::parseFault(fault, &c.faults));
    startDevice(c);
    m_status.clear();
    startMs = FwPlatform::nowMs();
    QVERIFY(m_host->update(path, 10, false, m_pc, 90000));
    const qint64 lossyMs = FwPlatform::nowMs() - startMs;
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(8192), image);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('W', 'F')), 9);
    QVERIFY2(lossyMs - normalMs <= 2100 + 2900,
             qPrintable(QStringLiteral("%1 ms against %2 ms without the loss").arg(lossyMs).arg(normalMs)));
}

void tst_fwprocedures::noAnnouncement()
{
    BootloaderSimConfig c = config();
    c.announce = false;
    startDevice(c);
    const QString path = writeHex(QStringLiteral("fw.hex"), 0x08000000, firmware());
    QVERIFY(!m_host->update(path, 2, false, m_pc, 60000));
    const QStringList texts = m_status.texts();
    QCOMPARE(texts.filter(QStringLiteral("Waiting Device.. ")),
             QStringList({QStringLiteral("Waiting Device.. 2"), QStringLiteral("Waiting Device.. 1")}));
    QCOMPARE(m_status.last().text, QStringLiteral("No Device Found, Update Process Aborted"));
    QCOMPARE(dev()->changeCount(), 0);
}

void tst_fwprocedures::lostBootloaderIdReplyDoesNotAbortTheUpdate()
{
    // The device announces itself once and its first "GM" reply is lost: asked again, it is found.
    BootloaderSimConfig c = config();
    c.faults[BootloaderCommand::Code('G', 'M')].drop = 1;
    startDevice(c);
    const QString path = writeHex(QStringLiteral("fw.hex"), 0x08000000, firmware());
    QVERIFY(m_host->update(path, 10, false, m_pc, 60000));
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('G', 'M')), 2);
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(3000), firmware());
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
}

void tst_fwprocedures::unknownSuffixReportsNothing()
{
    startDevice(config());
    const int flushes = FwTest::arpFlushCount();
    QVERIFY(!m_host->update(m_dir.filePath(QStringLiteral("fw.bin")), 5, false, m_pc, 30000));
    QVERIFY(m_status.statuses().isEmpty());
    QCOMPARE(FwTest::arpFlushCount() - flushes, 1);
}

void tst_fwprocedures::packageWritesOnlyTheFlash()
{
    startDevice(config());
    const QByteArray qspiBefore = dev()->memory(BootloaderPersonality::Memory::Qspi);
    const QString path =
        writePackage(QStringLiteral("p.TZFW"), instructions(), FwTest::hexText(0x08000000, firmware()));
    QVERIFY(m_host->update(path, 10, false, m_pc, 60000));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(3000), firmware());
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Qspi), qspiBefore);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('Q', 'E')), 0);
    for (const FwStatus& s : m_status.statuses())
        QVERIFY(!s.question);
    QCOMPARE(m_status.count(QStringLiteral("Finishing...")), 9);
    QCOMPARE(m_status.texts().first(), QStringLiteral("Starting.."));
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QVERIFY(m_status.last().esit);
}

void tst_fwprocedures::packageMergesQspi()
{
    startDevice(config());
    const QString path = writePackage(
        QStringLiteral("merge.tzfw"),
        instructions("UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=2.6.0;\nUPDATE_DEVICE_FLASH=0;\n"),
        QByteArray());
    QVERIFY(m_host->update(path, 10, false, m_pc, 60000));
    TzfsImage result;
    result.Format();
    result.SetImage(dev()->memory(BootloaderPersonality::Memory::Qspi));
    QString error;
    QCOMPARE(result.Check(&error), 0);
    QCOMPARE(result.FileData("A"), QByteArray("package-a"));
    QCOMPARE(result.FileData("B"), QByteArray("device-b"));
    QVERIFY(!result.HasFile("C"));
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('W', 'F')), 0);
    for (const FwStatus& s : m_status.statuses())
        QVERIFY(!s.question);
}

void tst_fwprocedures::packageInitialisesBlankQspiWithoutQuestion()
{
    startDevice(config(), true);
    const QByteArray qspi = qspiImage({{"A", "package-a"}, {"B", "package-b"}});
    const QString path = writePackage(QStringLiteral("blank.tzfw"), instructions("UPDATE_DEVICE_FLASH=0;\n"),
                                      QByteArray(), qspi);
    QVERIFY(m_host->update(path, 10, false, m_pc, 60000));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Qspi).left(qspi.size()), qspi);
    QVERIFY(m_status.texts().contains(QStringLiteral("Initializing settings (1)...")));
    for (const FwStatus& s : m_status.statuses())
        QVERIFY(!s.question);
}

void tst_fwprocedures::forcedEraseAsks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void tst_fwprocedures::forcedEraseAsks()
{
    QFETCH(bool, answer);
    startDevice(config());
    m_status.setAnswer(answer);
    const QByteArray qspi = qspiImage({{"A", "package-a"}});
    const QString path = writePackage(QStringLiteral("erase.tzfw"), instructions(),
                                      FwTest::hexText(0x08000000, firmware()), qspi);
    QCOMPARE(m_host->update(path, 10, true, m_pc, 60000), answer);
    int questions = 0;
    for (const FwStatus& s : m_status.statuses()) {
        if (s.question) {
            ++questions;
            QCOMPARE(s.text, QStringLiteral(
                                 "One or more device(s) settings will be lost, are you sure to continue?"));
            QCOMPARE(s.value, 70);
            QVERIFY(s.questionAlert && s.esit && !s.completed);
        }
    }
    QCOMPARE(questions, 1);
    if (!answer) {
        QCOMPARE(m_status.last().text, QStringLiteral("Aborted by the user"));
        QVERIFY(m_status.last().completed && m_status.last().esit);
        QCOMPARE(dev()->changeCount(), 0);
        QCOMPARE(dev()->requestCount(BootloaderCommand::Code('R', 'P')), 1);
        return;
    }
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Qspi).left(qspi.size()), qspi);
    const QByteArray eeprom = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    QCOMPARE(eeprom.left(0x8000 - 128), QByteArray(0x8000 - 128, char(0xFF)));
    // The device keeps its factory area: its MAC, hardware version and the rest up to the start words.
    QCOMPARE(eeprom.mid(0x8000 - 128, 6).toHex(), QByteArray("020000000064"));
    QCOMPARE(quint8(eeprom.at(0x8000 - 122)), quint8(3));
    QCOMPARE(eeprom.mid(0x8000 - 121, 113), deviceEeprom().mid(0x8000 - 121, 113));
    QCOMPARE(eeprom.mid(0x8000 - 4).toHex(), QByteArray("08000200"));
}

void tst_fwprocedures::packageRefusedBeforeContact_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("damaged body") << 0 << "Corrupted Firmware File! (1)";
    QTest::newRow("damaged file system") << 1 << "Corrupted Firmware File! (2)";
    QTest::newRow("no instructions") << 2 << "Corrupted Firmware File! (3)";
    QTest::newRow("empty instructions") << 3 << "Corrupted Firmware File! (4)";
    QTest::newRow("package version 2")
        << 4 << "Update package not supported, please use a newer version of the updater software (1)";
    QTest::newRow("needs library 2.1.0")
        << 5 << "Update package not supported, please use a newer version of the updater software (2)";
    QTest::newRow("flash file is no HEX") << 6 << "Corrupted Firmware File! (5)";
    QTest::newRow("named QSPI file damaged") << 7 << "Corrupted Firmware File! (6)";
    QTest::newRow("missing file") << 8 << "Corrupted Firmware File! (1)";
    QTest::newRow("no key configured")
        << 9 << "Update package key not configured, see UPDATE_PACKAGE_KEY.CFG";
}

void tst_fwprocedures::packageRefusedBeforeContact()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    startDevice(config());
    const QByteArray hex = FwTest::hexText(0x08000000, firmware());
    QString path;
    switch (kind) {
    case 0: {
        path = writePackage(QStringLiteral("k0.tzfw"), instructions(), hex);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes[200] = char(bytes.at(200) ^ 0x10);
        f.seek(0);
        f.write(bytes);
        break;
    }
    case 1: {
        PackageBuilder b;
        b.addFile(QStringLiteral("UPDATE_INSTRUCTIONS.TXT"), instructions());
        QByteArray image = b.image();
        image[image.size() - 20] = 'x';
        QByteArray package;
        QString error;
        QCOMPARE(NorvaArchive::ConvertTzfsToArchive(image, &package, &error), 0);
        path = m_dir.filePath(QStringLiteral("k1.tzfw"));
        FwTest::writeFile(path, package);
        break;
    }
    case 2:
        path = writePackage(QStringLiteral("k2.tzfw"), QByteArray(), hex);
        break;
    case 3:
        path = writePackage(QStringLiteral("k3.tzfw"), QByteArray(""), hex);
        break;
    case 4:
        path = writePackage(QStringLiteral("k4.tzfw"), instructions("PACKAGE_VERSION=2;\n"), hex);
        break;
    case 5:
        path = writePackage(QStringLiteral("k5.tzfw"),
                            instructions("NORVA_FIRMWARE_UPDATE_MIN_VERSION=2.1.0;\n"), hex);
        break;
    case 6:
        path = writePackage(QStringLiteral("k6.tzfw"), instructions(), QByteArray("not an intel hex file"));
        break;
    case 7:
        path = writePackage(QStringLiteral("k7.tzfw"), instructions(), hex, QByteArray("not a file system"));
        break;
    case 8:
        path = m_dir.filePath(QStringLiteral("missing.tzfw"));
        break;
    case 9:
        path = writePackage(QStringLiteral("k9.tzfw"), instructions(), hex);
        break;
    }
    QTemporaryDir keyless;
    if (kind == 9) {
        FwPlatform::setDataFolder(keyless.path());
        NorvaCrypto::ClearKey();
    }
    const bool result = m_host->update(path, 10, false, m_pc, 60000);
    if (kind == 9) {
        FwPlatform::setDataFolder(m_dir.path());
        QString error;
        QVERIFY(NorvaCrypto::EnsureKey(&error));
    }
    QVERIFY(!result);
    QCOMPARE(m_status.last().text, text);
    QVERIFY(m_status.last().completed && !m_status.last().esit);
    QVERIFY(!m_status.texts().contains(QStringLiteral("Verifying Update Package..")));
    QVERIFY(!linkStarted());
    QCOMPARE(dev()->changeCount(), 0);
}

void tst_fwprocedures::packageRefusedForDevice_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<quint32>("hexAddress");
    QTest::addColumn<QString>("text");
    const QString wrong = QStringLiteral("This update package is not for the detected device, please retry "
                                         "using the right update package (1) (%1)");
    QTest::newRow("other bootloader")
        << QByteArray("DEVICE_BOOTLOADER_ID=7;\n") << 0x08000000u << wrong.arg(QStringLiteral("5, 7"));
    QTest::newRow("other model") << QByteArray("DEVICE_MODEL_ID=17;\n") << 0x08000000u
                                 << wrong.arg(QStringLiteral("16, 17"));
    QTest::newRow("hardware too old")
        << QByteArray("DEVICE_HW_MIN_VERSION=4;\n") << 0x08000000u
        << "This update package MUST be used with a newer HW version of this device model";
    QTest::newRow("flash outside the device, checked before the bootloader ID")
        << QByteArray("DEVICE_BOOTLOADER_ID=7;\n") << 0x09000000u << "Corrupted Firmware File! (5)";
    // 3000 bytes whose last one lies at FLASH_END_ADDRESS, one past the flash.
    QTest::newRow("flash file ending at the flash end address")
        << QByteArray() << 0x0800F449u << "Corrupted Firmware File! (5)";
    QTest::newRow("settings read with wrong CRC")
        << QByteArray("RE") << 0x08000000u << "Error reading device settings (1), update aborted";
}

void tst_fwprocedures::packageRefusedForDevice()
{
    QFETCH(QByteArray, extra);
    QFETCH(quint32, hexAddress);
    QFETCH(QString, text);
    BootloaderSimConfig c = config();
    if (extra == "RE") {
        c.faults[BootloaderCommand::Code('R', 'E')].badDataCrc = 1;
        extra.clear();
    }
    startDevice(c);
    const QString path = writePackage(QStringLiteral("dev.tzfw"), instructions(extra),
                                      FwTest::hexText(hexAddress, firmware()));
    QVERIFY(!m_host->update(path, 10, false, m_pc, 60000));
    QCOMPARE(m_status.last().text, text);
    QVERIFY(linkStarted());
    QCOMPARE(dev()->changeCount(), 0);
    QVERIFY(dev()->released());
}

void tst_fwprocedures::backupReadsEveryMemory()
{
    startDevice(config());
    dev()->setMemory(BootloaderPersonality::Memory::Flash, FwTest::pattern(0x10000, 21));
    QByteArray flash("x");
    QByteArray eeprom;
    QByteArray qspi;
    QVERIFY(m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 60000));
    QCOMPARE(flash, FwTest::pattern(0x10000, 21).left(0x10000 - 2));
    QCOMPARE(eeprom, deviceEeprom());
    QCOMPARE(qspi, dev()->memory(BootloaderPersonality::Memory::Qspi));
    QCOMPARE(m_status.last().text, QStringLiteral("Device Backup Completed !"));
    QVERIFY(m_status.last().esit);
    QCOMPARE(dev()->changeCount(), 0);
    QVERIFY(dev()->released());
}

void tst_fwprocedures::backupHoldsTheDeviceBytesWhateverOneCopyDoes_data()
{
    // Read replies carry no address: a copy that comes after the next request would pass for its
    // answer. The backup reads the QSPI flash (64 blocks, mostly erased), the EEPROM (32 distinct
    // blocks) and the flash (63 blocks and one of 1022 bytes); the device takes 1 ms for each reply, as
    // a real one does, so that a copy 20 ms late lands some blocks later. The counts are requests of one
    // code.
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("erasedRun"); // the flash holds 24 erased blocks between distinct ones
    QTest::newRow("RF: the 11th reply copied, 20 ms late")
        << QStringList{"RF:dupnth=11", "RF:dupms=20", "RF:pace=1"} << true;
    QTest::newRow("RF: the 11th reply sent twice at once")
        << QStringList{"RF:dupnth=11", "RF:pace=1"} << true;
    QTest::newRow("RF: an erased block's reply copied, landing on later blocks")
        << QStringList{"RF:dupnth=25", "RF:dupms=15", "RF:pace=1"} << true;
    QTest::newRow("RF: a copy 20 ms late and the next reply lost")
        << QStringList{"RF:dupnth=11", "RF:dupms=20", "RF:losenth=12", "RF:pace=1"} << true;
    QTest::newRow("RF: a copy at once and a later reply lost")
        << QStringList{"RF:dupnth=11", "RF:losenth=30", "RF:pace=1"} << true;
    // The last full block's copy comes while the last, shorter block is awaited.
    QTest::newRow("RF: the last full block's reply sent twice at once")
        << QStringList{"RF:dupnth=63", "RF:pace=1"} << false;
    QTest::newRow("0x0246: the 14th reply copied, 20 ms late")
        << QStringList{"0x0246:dupnth=14", "0x0246:dupms=20", "0x0246:pace=1"} << true;
    QTest::newRow("0x0246: an erased block's reply sent twice at once")
        << QStringList{"0x0246:dupnth=20", "0x0246:pace=1"} << true;
    QTest::newRow("RE: the 31st reply sent twice at once")
        << QStringList{"RE:dupnth=31", "RE:pace=1"} << true;
    QTest::newRow("RE: the 5th reply copied, 20 ms late")
        << QStringList{"RE:dupnth=5", "RE:dupms=20", "RE:pace=1"} << true;
    // Later than the wait: the block is asked for again, and the late reply comes while later blocks
    // are awaited.
    QTest::newRow("RF: the 11th reply 2.5 s late") << QStringList{"RF:latenth=11", "RF:pace=1"} << true;
    QTest::newRow("0x0246: an erased block's reply 2.5 s late") << QStringList{"0x0246:latenth=20"} << true;
}

void tst_fwprocedures::backupHoldsTheDeviceBytesWhateverOneCopyDoes()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, erasedRun);
    BootloaderSimConfig c = config();
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    const QByteArray flashBytes = erasedRun ? flashWithErasedRun() : FwTest::pattern(0x10000, 53);
    dev()->setMemory(BootloaderPersonality::Memory::Flash, flashBytes);
    const QByteArray qspiBytes =
        qspiImage({{"B", "device-b"}, {"C", "device-c"}}) + QByteArray(0x10000 - 8192 - 2 * 1024, char(0xFF));
    QByteArray flash;
    QByteArray eeprom;
    QByteArray qspi;
    QVERIFY(m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 90000));
    QCOMPARE(m_status.last().text, QStringLiteral("Device Backup Completed !"));
    QVERIFY(m_status.last().esit);
    QCOMPARE(flash.size(), 0x10000 - 2);
    QVERIFY(flash == flashBytes.left(0x10000 - 2));
    QVERIFY(eeprom == deviceEeprom());
    QCOMPARE(qspi.size(), 0x10000);
    QVERIFY(qspi == dev()->memory(BootloaderPersonality::Memory::Qspi));
    QVERIFY(qspi.left(8192) == qspiBytes.left(8192));
    // The fault did happen.
    QVERIFY(dev()->events().contains(QStringLiteral("DUPLICATE reply")) ||
            dev()->events().filter(QStringLiteral("LATE reply")).size() == 1);
}

void tst_fwprocedures::spoiltReadReplyFailsTheBackup()
{
    // A reply whose block CRC is wrong is no copy: the read ends there, and so does the backup, with
    // its failure; nothing is reported complete.
    BootloaderSimConfig c = config();
    QVERIFY(BootloaderPersonality::parseFault(QStringLiteral("RF:badcrcnth=20"), &c.faults));
    startDevice(c);
    QByteArray flash, eeprom, qspi;
    QVERIFY(!m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 90000));
    QCOMPARE(m_status.last().text, QStringLiteral("Error Reading Device Settings (3)"));
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('R', 'F')), 20);
}

void tst_fwprocedures::readsBeyondTheModelFailTheProcedure_data()
{
    // Five datagrams for one send are more than the fault model allows (a reply, one copy of the
    // request and one of each reply). Whenever they come, also after the read's last block while the
    // procedure goes on or releases the device, the session's reads prove nothing: the procedure
    // ends as a failure, and an update writes no start words.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastCopy");
    auto on = [&](const QString& code, const QString& cover, int copyMs) {
        QStringList f{code + QStringLiteral(":copies=4"), code + QStringLiteral(":copyms=%1").arg(copyMs)};
        if (!cover.isEmpty())
            f << code + QStringLiteral(":netcover=") + cover;
        return f;
    };
    // The backup reads the flash last, up to 0x0800FFFD.
    QTest::newRow("backup: the last flash block's reply comes five times")
        << "backup" << on(QStringLiteral("RF"), QStringLiteral("0x0800FFFD"), 1)
        << "Error Reading Device Settings (3)"
        << "COPY reply 4 ms";
    // The device takes 1 ms for each reply, as a real one does: the fifth datagram of a block comes
    // while the QSPI flash is still read (on loopback alone the 64 blocks may all be read first).
    QTest::newRow("backup: every QSPI reply comes five times")
        << "backup"
        << on(QStringLiteral("0x0246"), QString(), 1) + QStringList{QStringLiteral("0x0246:pace=1")}
        << "Error Reading Device Settings (1)"
        << "COPY reply 4 ms";
    // The update reads back 52000 bytes of flash, up to 0x0800CB1F, then writes the start words.
    QTest::newRow("update: the read-back's last block's reply comes five times")
        << "update" << on(QStringLiteral("RF"), QStringLiteral("0x0800CB1F"), 1)
        << "Error writing firmware (2)"
        << "COPY reply 4 ms";
    // Copies inside the copy window yet later than the procedure's fixed pauses (shortened here, as a
    // slow host may make them): the reads' windows are waited for before what rests on them.
    QTest::newRow("backup: the last flash block's copies come 20 ms apart")
        << "backup" << on(QStringLiteral("RF"), QStringLiteral("0x0800FFFD"), 20)
        << "Error Reading Device Settings (3)"
        << "COPY reply 80 ms";
    QTest::newRow("update: the read-back's last block's copies come 20 ms apart")
        << "update" << on(QStringLiteral("RF"), QStringLiteral("0x0800CB1F"), 20)
        << "Error writing firmware (2)"
        << "COPY reply 80 ms";
    // The release after a while reads the whole EEPROM, up to 0x7FFF.
    QTest::newRow("release: the EEPROM read's last block's copies come 20 ms apart")
        << "release" << on(QStringLiteral("RE"), QStringLiteral("0x7FFF"), 20)
        << "Error Reading Device Settings ON EEPROM"
        << "COPY reply 80 ms";
}

void tst_fwprocedures::readsBeyondTheModelFailTheProcedure()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, faults);
    QFETCH(QString, text);
    QFETCH(QString, lastCopy);
    BootloaderSimConfig c = config();
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    const QByteArray eepromBefore = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    if (procedure == QLatin1String("backup")) {
        QByteArray flash, eeprom, qspi;
        QVERIFY(!m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 90000));
    } else if (procedure == QLatin1String("release")) {
        QVERIFY(!m_host->release(10, m_pc, 90000));
    } else {
        const QByteArray image = FwTest::firmwareImage(52000, 15);
        QVERIFY(!m_host->update(writeHex(QStringLiteral("beyond.hex"), 0x08000000, image), 10, false, m_pc,
                                90000));
        QVERIFY(dev()->memory(BootloaderPersonality::Memory::Eeprom) == eepromBefore);
    }
    QCOMPARE(m_status.last().text, text);
    QVERIFY(m_status.last().completed);
    QVERIFY(!m_status.last().esit);
    QVERIFY(dev()->events().contains(lastCopy));
}

void tst_fwprocedures::updateReadBackSurvivesOneCopy_data()
{
    // The read-back of 50 full blocks and one of 800 bytes before the start words.
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("the 50th reply sent twice at once, onto the shorter last block")
        << QStringList{"RF:dupnth=50"};
    // A device that takes 1 ms for each reply: the copy lands a few blocks later.
    QTest::newRow("the 50th reply copied, 2 ms late, onto the shorter last block")
        << QStringList{"RF:dupnth=50", "RF:dupms=2", "RF:pace=1"};
    QTest::newRow("the 30th reply copied, 20 ms late")
        << QStringList{"RF:dupnth=30", "RF:dupms=20", "RF:pace=1"};
    QTest::newRow("the 30th reply sent twice at once") << QStringList{"RF:dupnth=30"};
    QTest::newRow("the 20th reply copied, 5 ms late") << QStringList{"RF:dupnth=20", "RF:dupms=5"};
    QTest::newRow("a copy and a lost reply") << QStringList{"RF:dupnth=20", "RF:losenth=21"};
    // The device erases again when the copy comes: nothing may have been written behind the erase by
    // then, or it is lost after it was read back.
    QTest::newRow("the erase request copied 150 ms late") << QStringList{"SE:reqcopyms=150"};
}

void tst_fwprocedures::updateReadBackSurvivesOneCopy()
{
    QFETCH(QStringList, faults);
    BootloaderSimConfig c = config();
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    const QByteArray image = FwTest::firmwareImage(52000, 15);
    QVERIFY(m_host->update(writeHex(QStringLiteral("fifty.hex"), 0x08000000, image), 10, false, m_pc, 90000));
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QVERIFY(dev()->memory(BootloaderPersonality::Memory::Flash).left(52000) == image);
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Eeprom).mid(0x8000 - 8).toHex(),
             QByteArray("2002000008000200"));
    // Each block written once: the copy never passed for a block that then read as different.
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('W', 'F')), 51);
}

void tst_fwprocedures::oneLostReadReplyCostsOneWait_data()
{
    // The same procedure without the loss runs beside it; the lost reply is one of a run of erased
    // blocks, whose replies are all alike.
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("fault");
    QTest::newRow("backup, in the flash's erased run") << true << "RF:losenth=30";
    QTest::newRow("backup, in the QSPI flash's erased run") << true << "0x0246:losenth=30";
    QTest::newRow("update read-back, in the image's erased run") << false << "RF:losenth=15";
}

void tst_fwprocedures::oneLostReadReplyCostsOneWait()
{
    QFETCH(bool, backup);
    QFETCH(QString, fault);
    const quint16 code = BootloaderPersonality::codeFromText(fault.section(QLatin1Char(':'), 0, 0));
    const QByteArray image = FwTest::firmwareImage(8 * 1024, 16) + QByteArray(16 * 1024, char(0xFF)) +
                             FwTest::pattern(8 * 1024, 17);
    const QString path = writeHex(QStringLiteral("erased.hex"), 0x08000000, image);
    auto run = [&]() {
        if (backup) {
            dev()->setMemory(BootloaderPersonality::Memory::Flash, flashWithErasedRun());
            QByteArray flash, eeprom, qspi;
            return m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 90000) &&
                   flash == flashWithErasedRun().left(0x10000 - 2) &&
                   qspi == dev()->memory(BootloaderPersonality::Memory::Qspi);
        }
        return m_host->update(path, 10, false, m_pc, 90000) &&
               dev()->memory(BootloaderPersonality::Memory::Flash).left(image.size()) == image;
    };
    startDevice(config());
    // Timed on the library's clock: the time the procedure takes as the library sees it.
    qint64 startMs = FwPlatform::nowMs();
    QVERIFY(run());
    const qint64 normalMs = FwPlatform::nowMs() - startMs;
    const int normalRequests = dev()->requestCount(code);
    BootloaderSimConfig c = config();
    QVERIFY(BootloaderPersonality::parseFault(fault, &c.faults));
    startDevice(c);
    m_status.clear();
    startMs = FwPlatform::nowMs();
    QVERIFY(run());
    const qint64 lossyMs = FwPlatform::nowMs() - startMs;
    QVERIFY(dev()->events().contains(QStringLiteral("LOST reply")));
    // The block whose reply was lost is asked for once more; its length then stays out of use while
    // that reply may still come, so the bytes after it may be cut into one request more (or, all
    // lengths free again after the wait, into fewer). No erased block is read twice.
    QVERIFY2(
        dev()->requestCount(code) <= normalRequests + 2,
        qPrintable(
            QStringLiteral("%1 requests against %2").arg(dev()->requestCount(code)).arg(normalRequests)));
    QVERIFY2(lossyMs - normalMs <= 2100 + 2900,
             qPrintable(QStringLiteral("%1 ms against %2 ms without the loss").arg(lossyMs).arg(normalMs)));
}

void tst_fwprocedures::backupOfNothing()
{
    startDevice(config());
    QByteArray a("a");
    QByteArray b("b");
    QByteArray q("q");
    QVERIFY(m_host->backup(10, m_pc, false, &a, false, &b, false, &q, 60000));
    QCOMPARE(a + b + q, QByteArray("abq"));
    QCOMPARE(m_status.last().text, QStringLiteral("Device Backup Completed !"));
}

void tst_fwprocedures::oversizedMemoryInTheTableNeverReachesABackup()
{
    // An external flash of 2 GiB, beyond what a byte array holds: such a table does not load, so the
    // backup finds no entry for the device instead of reading blocks into a buffer that fits none.
    QTemporaryDir other;
    FwPlatform::setDataFolder(other.path());
    QVERIFY(
        FwTest::writeDeviceTable(other.path(), {{"PANEL", 0x08000000, 0x08010000, 0x8000, 0x80000000, 5}}));
    DeviceConfs::LoadDevicesConfiguration();
    startDevice(config());
    QByteArray qspi;
    const bool result = m_host->backup(10, m_pc, false, nullptr, false, nullptr, true, &qspi, 60000);
    FwPlatform::setDataFolder(m_dir.path());
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 0);
    QVERIFY(!result);
    QCOMPARE(m_status.last().text,
             QStringLiteral("Device type not found, please use a newer version of this software"));
    QVERIFY(qspi.isEmpty());
    QCOMPARE(dev()->requestCount(0x0246), 0);
}

void tst_fwprocedures::restoreWritesAndKeepsStartWords()
{
    startDevice(config());
    const QByteArray deviceWords = deviceEeprom().right(8);
    QByteArray flash = firmware();
    // The record of this device: its factory area holds the device's MAC.
    QByteArray eeprom = FwTest::withFactoryMac(FwTest::pattern(0x8000, 5));
    QByteArray qspi = FwTest::pattern(0x10000, 6);
    QVERIFY(m_host->restore(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 60000));
    QCOMPARE(eeprom.right(8), deviceWords);
    const QByteArray onDevice = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    QCOMPARE(onDevice.left(0x8000 - 128), FwTest::pattern(0x8000, 5).left(0x8000 - 128));
    // Its own factory area stays, and the record comes back with it.
    QCOMPARE(onDevice.mid(0x8000 - 128, 120), deviceEeprom().mid(0x8000 - 128, 120));
    QCOMPARE(eeprom.mid(0x8000 - 128, 120), deviceEeprom().mid(0x8000 - 128, 120));
    // The flash write stores the restored firmware's own words last.
    QCOMPARE(onDevice.mid(0x8000 - 4).toHex(), QByteArray("08000200"));
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Qspi), qspi);
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Flash).left(3000), firmware());
    QCOMPARE(m_status.last().text, QStringLiteral("Device Restore Completed !"));
    QVERIFY(m_status.texts().contains(QStringLiteral("Init Settings, please wait (1)...")));
}

void tst_fwprocedures::restoreIsReadBack_data()
{
    // One memory restored: the EEPROM (32 blocks) or the QSPI flash (64 blocks); the count is the
    // device's write requests of that memory.
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("eeprom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blockWrites");
    // Block 2's confirmation comes twice, the copy 250 ms later, and block 3 never reaches the device.
    QTest::newRow("EEPROM: a copied confirmation, then a lost block")
        << QStringList{"WE:dupnth=3", "WE:dupms=250", "WE:dropnth=4"} << true << "Device Restore Completed !"
        << 33;
    QTest::newRow("QSPI: a copied confirmation, then a lost block")
        << QStringList{"0x0746:dupnth=3", "0x0746:dupms=250", "0x0746:dropnth=4"} << false
        << "Device Restore Completed !" << 65;
    QTest::newRow("EEPROM: blocks confirmed, never written")
        << QStringList{"WE:noeffect=1"} << true << "Error Writing Device Settings (2)" << 160;
    QTest::newRow("QSPI: blocks confirmed, never written")
        << QStringList{"0x0746:noeffect=1"} << false << "Error Writing Device Settings (1)" << 320;
}

void tst_fwprocedures::restoreIsReadBack()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, eeprom);
    QFETCH(QString, text);
    QFETCH(int, blockWrites);
    BootloaderSimConfig c = config();
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    startDevice(c);
    QByteArray eepromMap = FwTest::withFactoryMac(FwTest::pattern(0x8000, 41));
    QByteArray qspiMap = FwTest::pattern(0x10000, 42);
    const bool completed = text == QLatin1String("Device Restore Completed !");
    QCOMPARE(m_host->restore(10, m_pc, false, nullptr, eeprom, &eepromMap, !eeprom, &qspiMap, 120000),
             completed);
    QCOMPARE(m_status.last().text, text);
    const quint16 write = eeprom ? BootloaderCommand::Code('W', 'E') : quint16(0x0746);
    QCOMPARE(dev()->requestCount(write), blockWrites);
    if (!completed)
        return;
    if (eeprom) {
        QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Eeprom), eepromMap);
        QCOMPARE(eepromMap.left(0x8000 - 128), FwTest::pattern(0x8000, 41).left(0x8000 - 128));
    } else {
        QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Qspi), qspiMap);
    }
}

void tst_fwprocedures::restoreSizeErrors_data()
{
    QTest::addColumn<int>("qspiSize");
    QTest::addColumn<int>("eepromSize");
    QTest::addColumn<int>("flashSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("qspiWritten");
    QTest::newRow("qspi size") << 0x10000 - 1 << 0x8000 << 3000 << "Size Error (1)" << false;
    QTest::newRow("eeprom one byte short") << 0x10000 << 0x8000 - 1 << 3000 << "Size Error (2)" << true;
    QTest::newRow("flash nine bytes") << 0x10000 << 0x8000 << 9 << "Size Error (3)" << true;
    QTest::newRow("flash one byte too many") << 0x10000 << 0x8000 << 0x10001 << "Size Error (3)" << true;
}

void tst_fwprocedures::restoreSizeErrors()
{
    QFETCH(int, qspiSize);
    QFETCH(int, eepromSize);
    QFETCH(int, flashSize);
    QFETCH(QString, text);
    QFETCH(bool, qspiWritten);
    startDevice(config());
    const QByteArray eepromBefore = dev()->memory(BootloaderPersonality::Memory::Eeprom);
    QByteArray qspi = FwTest::pattern(qspiSize, 1);
    QByteArray eeprom = FwTest::withFactoryMac(FwTest::pattern(eepromSize, 2));
    QByteArray flash = FwTest::pattern(flashSize, 3);
    QVERIFY(!m_host->restore(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 60000));
    QCOMPARE(m_status.last().text, text);
    QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Qspi) == qspi, qspiWritten);
    if (eepromSize != 0x8000)
        QCOMPARE(dev()->memory(BootloaderPersonality::Memory::Eeprom), eepromBefore);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('W', 'F')), 0);
    QCOMPARE(dev()->requestCount(BootloaderCommand::Code('S', 'E')), 0);
}

void tst_fwprocedures::oldBootloaderRefusesRestoreNotBackup()
{
    BootloaderSimConfig c = config();
    c.bootloaderId = 6;
    c.bootloaderVersion = 0x0102;
    startDevice(c);
    QByteArray eeprom = deviceEeprom();
    QVERIFY(!m_host->restore(10, m_pc, false, nullptr, true, &eeprom, false, nullptr, 60000));
    QCOMPARE(m_status.last().text,
             QStringLiteral("Bootloader version too old, cannot update. Please contact support"));
    QCOMPARE(dev()->changeCount(), 0);

    startDevice(c);
    QByteArray back;
    QVERIFY(m_host->backup(10, m_pc, false, nullptr, true, &back, false, nullptr, 60000));
    QCOMPARE(back, deviceEeprom());
}

void tst_fwprocedures::releaseAfterAWhile()
{
    startDevice(config());
    QVERIFY(m_host->release(10, m_pc, 60000));
    QCOMPARE(m_status.last().text, QStringLiteral("Device TEST COMPLETED !"));
    QVERIFY(dev()->released());
    QCOMPARE(dev()->changeCount(), 0);

    BootloaderSimConfig silent = config();
    silent.announce = false;
    startDevice(silent);
    m_status.clear();
    QVERIFY(!m_host->release(1, m_pc, 60000));
    QCOMPARE(m_status.last().text, QStringLiteral("No Device Found, Process Aborted"));
}

void tst_fwprocedures::anotherDevicesMemoryIsNeverTheTargets_data()
{
    // The host names the device its 590 went to; the device in bootloader mode is not that one (its
    // factory area says so), or the host named none. Nothing is written, nothing read is kept, the
    // device is released, and the last status says why.
    QTest::addColumn<QString>("procedure"); // backup, restore, hex, package, release
    QTest::addColumn<QString>("named");     // "other": an 8107 that is not this device; "model": an 8109
                                            // (a 128 KiB image); "none"; "record": this device, with a
                                            // record of another
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("another"); // NorvaFirmwareUpdater::DidAnotherDeviceAnswer
    const QString other = QStringLiteral(
        "Another device answered in bootloader mode in place of TZ 8107 (ID 103, MAC 02:00:00:00:00:67): "
        "nothing more was written and nothing that was read is kept. Make sure no other device is in "
        "bootloader mode, then repeat the procedure.");
    const QString model = QStringLiteral(
        "Another device answered in bootloader mode in place of TZ 8109 (ID 104, MAC 02:00:00:00:00:68): "
        "nothing more was written and nothing that was read is kept. Make sure no other device is in "
        "bootloader mode, then repeat the procedure.");
    const QString none = QStringLiteral("The procedure was not told which device it is for: it cannot prove "
                                        "whose memory it would reach, so it read and wrote nothing.");
    for (const char* procedure : {"backup", "restore", "hex", "package", "release"}) {
        QTest::addRow("%s, another 8107 answers", procedure) << procedure << "other" << other << true;
        QTest::addRow("%s, a device of another model answers", procedure)
            << procedure << "model" << model << true;
        QTest::addRow("%s, no device named", procedure) << procedure << "none" << none << false;
    }
    QTest::newRow("restore of another device's record")
        << "restore"
        << "record"
        << QStringLiteral(
               "The backup record holds the settings of another device (MAC 02:4E:C0:A8:01:32), not "
               "of TZ 8107 (ID 100, MAC 02:00:00:00:00:64): nothing was written.")
        << false;
}

void tst_fwprocedures::anotherDevicesMemoryIsNeverTheTargets()
{
    QFETCH(QString, procedure);
    QFETCH(QString, named);
    QFETCH(QString, text);
    QFETCH(bool, another);
    startDevice(config());
    if (named == QLatin1String("other"))
        m_host->nameDevice(103, QStringLiteral("02:00:00:00:00:67"), QStringLiteral("8107"), 0x8000);
    else if (named == QLatin1String("model"))
        m_host->nameDevice(104, QStringLiteral("02:00:00:00:00:68"), QStringLiteral("8109"), 0x20000);
    else if (named == QLatin1String("none"))
        m_host->nameNoDevice();
    // A record whose factory area names another device (the 8102V of ID 102).
    QByteArray eeprom =
        FwTest::withFactoryMac(FwTest::pattern(0x8000, 61), QByteArray::fromHex("024EC0A80132"));
    QByteArray flash = named == QLatin1String("record") ? firmware() : QByteArray("untouched");
    QByteArray qspi =
        named == QLatin1String("record") ? FwTest::pattern(0x10000, 62) : QByteArray("untouched");
    bool ok = true;
    if (procedure == QLatin1String("backup")) {
        ok = m_host->backup(10, m_pc, true, &flash, true, &eeprom, true, &qspi, 60000);
    } else if (procedure == QLatin1String("restore")) {
        QByteArray f = firmware();
        QByteArray q = FwTest::pattern(0x10000, 62);
        ok = m_host->restore(10, m_pc, true, &f, true, &eeprom, true, &q, 60000);
    } else if (procedure == QLatin1String("hex")) {
        ok = m_host->update(writeHex(QStringLiteral("id.hex"), 0x08000000, firmware()), 10, false, m_pc,
                            60000);
    } else if (procedure == QLatin1String("package")) {
        const QString path =
            writePackage(QStringLiteral("id.tzfw"), instructions(), FwTest::hexText(0x08000000, firmware()));
        ok = m_host->update(path, 10, true, m_pc, 60000);
    } else {
        ok = m_host->release(10, m_pc, 60000);
    }
    QVERIFY(!ok);
    QCOMPARE(m_status.last().text, text);
    QVERIFY(m_status.last().completed && !m_status.last().esit);
    QCOMPARE(NorvaFirmwareUpdater::DidAnotherDeviceAnswer(), another);
    QCOMPARE(dev()->changeCount(), 0);
    QVERIFY(dev()->released());
    // What a backup read of another device is not kept; with no device named nothing was read.
    if (procedure == QLatin1String("backup")) {
        QCOMPARE(flash, named == QLatin1String("none") ? QByteArray("untouched") : QByteArray());
        QCOMPARE(qspi, named == QLatin1String("none") ? QByteArray("untouched") : QByteArray());
        QCOMPARE(dev()->requestCount(0x0246), 0);
    }
    if (named == QLatin1String("none"))
        QCOMPARE(dev()->requestCount(BootloaderCommand::Code('R', 'E')), 0);
    // The text the host can give for its own report is the same.
    if (named == QLatin1String("other"))
        QCOMPARE(NorvaFirmwareUpdater::AnotherDeviceAnsweredText(103, QStringLiteral("02:00:00:00:00:67"),
                                                                 QStringLiteral("8107")),
                 text);
}

void tst_fwprocedures::theHostsNoteNamesOneProcedure_data()
{
    // The program's note before its 590 (no run-state folder here: the note is taken at once).
    QTest::addColumn<QString>("note"); // "full": with the model's image size; "no size"; "used": full,
                                       // and a procedure ran since
    QTest::addColumn<bool>("ok");
    QTest::newRow("noted with the model's settings-image size") << "full" << true;
    QTest::newRow("noted without a size: its model cannot be proven") << "no size" << false;
    QTest::newRow("the note was the last procedure's") << "used" << false;
}

void tst_fwprocedures::theHostsNoteNamesOneProcedure()
{
    QFETCH(QString, note);
    QFETCH(bool, ok);
    BootloaderSimConfig c = config();
    if (note == QLatin1String("used"))
        QVERIFY(BootloaderPersonality::parseFault(QStringLiteral("RP:rejoin=300"), &c.faults));
    startDevice(c);
    m_host->nameNoDevice();
    QString refusal;
    QVERIFY(NorvaFirmwareUpdater::NoteBootloaderModeCommand(100, QString::fromLatin1(FwTest::kPanelMac),
                                                            QStringLiteral("8107"), m_dev, m_pc, &refusal,
                                                            note == QLatin1String("no size") ? 0 : 0x8000));
    QByteArray eeprom;
    if (note == QLatin1String("used")) {
        QVERIFY(m_host->backup(10, m_pc, false, nullptr, true, &eeprom, false, nullptr, 60000));
        m_status.clear();
    }
    QCOMPARE(m_host->backup(10, m_pc, false, nullptr, true, &eeprom, false, nullptr, 60000), ok);
    QCOMPARE(m_status.last().text,
             ok ? QStringLiteral("Device Backup Completed !")
                : QStringLiteral("The procedure was not told which device it is for: it cannot prove whose "
                                 "memory it would reach, so it read and wrote nothing."));
    if (ok)
        QCOMPARE(eeprom, deviceEeprom());
}

void tst_fwprocedures::unboundStartSignalReadsFalse()
{
    // A start signal that the facade did not bind has no receiver: the emission reads false at once.
    FwHost unbound;
    startDevice(config());
    QVERIFY(
        !unbound.update(writeHex(QStringLiteral("u.hex"), 0x08000000, firmware()), 5, false, m_pc, 10000));
    QVERIFY(m_status.statuses().isEmpty());
    QVERIFY(!linkStarted());
}

QTEST_GUILESS_MAIN(tst_fwprocedures)
#include "tst_fwprocedures.moc"
