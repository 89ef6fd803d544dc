/*
 * Writes small device tables into a temporary data folder and checks what the loader makes of
 * them: the values it reads, its result code, its entry count and its error text. DeviceConfs is
 * used through static calls, so the loaded table and the selected entry are shared by the whole
 * process. A test therefore writes its files, loads, and then selects an entry by bootloader ID
 * before reading that entry's values. The last two tests check that the facade's answer follows
 * the loader's, and that the table in the source tree loads.
 */
#include "common/testenv.h"
#include "fwtestsupport.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The device table: DEVICES.cfg and the per-kind SETTINGS.CFG, and the facade's check of it.
class tst_fwdeviceconfs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loadsEntries();
    void results_data();
    void results();
    void outOfRangeValuesAreRefused_data();
    void outOfRangeValuesAreRefused();
    void keptRegressionInputsAreRefused_data();
    void keptRegressionInputsAreRefused();
    void facadeCheckFollowsLoader();
    void shippedTableLoads();

private:
    // Held by pointer so that init() can replace the folder; replacing it deletes the previous one
    // with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray settings(const QByteArray& id = "5") const;
};

// Returns a complete valid SETTINGS.CFG with its keys in the order the loader expects. Addresses
// and sizes are hexadecimal with or without the 0x prefix, so EEPROM_SIZE=8000 means 0x8000. The
// rows that need a bad file are made by altering this text.
QByteArray tst_fwdeviceconfs::settings(const QByteArray& id) const
{
    return "FLASH_START_ADDRESS=0x08008000\nFLASH_END_ADDRESS=08200000\nEEPROM_SIZE=8000\n"
           "EXTERNAL_FLASH_SIZE=1000000\nDEVICE_MODEL=PANEL\nBOOTLOADER_ID=" +
           id + "\nHARDWARE_VERSION=3\n";
}

// Runs before every test function and every data row, so no row sees files written by another.
void tst_fwdeviceconfs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    FwPlatform::setDataFolder(m_dir->path());
}

void tst_fwdeviceconfs::loadsEntries()
{
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES.cfg"), "1:PANEL\n2:OTHER\n3:SAMEID\n"));
    // A further line after the seven expected ones does not spoil the entry.
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES/PANEL/SETTINGS.CFG"), settings() + "EXTRA=1\n"));
    // Edge values that still load: equal start and end addresses, no external flash, a second '='
    // in the model, and an ID that is not a decimal number.
    QVERIFY(FwTest::writeFile(
        m_dir->filePath("DEVICES/OTHER/SETTINGS.CFG"),
        "FLASH_START_ADDRESS=100\nFLASH_END_ADDRESS=100\nEEPROM_SIZE=400\n"
        "EXTERNAL_FLASH_SIZE=0\nDEVICE_MODEL=X=Y\nBOOTLOADER_ID=abc\nHARDWARE_VERSION=1\n"));
    // The replacement hits both lines that end in 8000: the EEPROM size becomes 400 and the flash
    // start 0x0800400. The entry thus differs from PANEL while sharing its ID 5.
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES/SAMEID/SETTINGS.CFG"),
                              settings("5").replace("8000\n", "400\n")));
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 0);
    QCOMPARE(DeviceConfs::GetDeviceCount(), 3u);

    // Two entries have ID 5 and the first in the list wins: the EEPROM size below is PANEL's
    // 0x8000, not SAMEID's 0x400.
    QVERIFY(DeviceConfs::SelectByBootloaderId(5));
    QCOMPARE(DeviceConfs::GetFlashStartAddress(), 0x08008000u);
    QCOMPARE(DeviceConfs::GetFlashEndAddress(), 0x08200000u);
    QCOMPARE(DeviceConfs::GetFlashSize(), 0x08200000u - 0x08008000u);
    QCOMPARE(DeviceConfs::GetEepromSize(), 0x8000u);
    // The last 8 EEPROM bytes hold two 4-byte values, so for 0x8000 the stack pointer is at 0x7FF8
    // and the program start at 0x7FFC.
    QCOMPARE(DeviceConfs::GetStackPointerEepromAddress(), 0x8000u - 8);
    QCOMPARE(DeviceConfs::GetProgramStartEepromAddress(), 0x8000u - 4);
    QCOMPARE(DeviceConfs::GetExternalFlashSize(), 0x1000000u);

    // Letters as bootloader ID load as 0; an end at the start gives no flash.
    QVERIFY(DeviceConfs::SelectByBootloaderId(0));
    QCOMPARE(DeviceConfs::GetFlashSize(), 0u);
    // The value ends at the second '=', so X=Y gives X.
    QCOMPARE(DeviceConfs::GetDeviceModel(), QStringLiteral("X"));
    QVERIFY(!DeviceConfs::SelectByBootloaderId(77));
}

// Result 0 is a loaded table, 1 a settings file that is not there, and 2 a text that breaks the
// format. After 1 or 2 the count is 0.
void tst_fwdeviceconfs::results_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("count");
    const QByteArray good = settings();
    // An empty list is no error: it loads as a table without entries.
    QTest::newRow("empty list") << QByteArray() << good << 0 << 0;
    QTest::newRow("final terminator adds nothing") << QByteArray("1:PANEL\n") << good << 0 << 1;
    // The empty line stands between two good entries, so it is refused as an entry of its own,
    // unlike the single final line end above.
    QTest::newRow("blank line") << QByteArray("1:PANEL\n\n1:PANEL\n") << good << 2 << 0;
    QTest::newRow("two colons") << QByteArray("1:PANEL:X\n") << good << 2 << 0;
    QTest::newRow("missing folder") << QByteArray("1:NOWHERE\n") << good << 1 << 0;
    // The copy is needed because replace() changes the array it is called on, and good is const.
    QTest::newRow("space before equals")
        << QByteArray("1:PANEL\n")
        << QByteArray(good).replace("FLASH_START_ADDRESS=", "FLASH_START_ADDRESS =") << 2 << 0;
    // Swaps two key names by way of the placeholder XX. Both keys are still present, so the
    // refusal comes from their position.
    QTest::newRow("keys out of order") << QByteArray("1:PANEL\n")
                                       << QByteArray(good)
                                              .replace("EEPROM_SIZE", "XX")
                                              .replace("EXTERNAL_FLASH_SIZE", "EEPROM_SIZE")
                                              .replace("XX", "EXTERNAL_FLASH_SIZE")
                                       << 2 << 0;
    // Cuts the text before its sixth line, leaving five whole lines.
    QTest::newRow("short settings") << QByteArray("1:PANEL\n") << good.left(good.indexOf("BOOTLOADER_ID"))
                                    << 2 << 0;
}

void tst_fwdeviceconfs::results()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, settings);
    QFETCH(int, result);
    QFETCH(int, count);
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES.cfg"), list));
    // PANEL's settings are written for every row; the "missing folder" row fails because its list
    // names another folder.
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES/PANEL/SETTINGS.CFG"), settings));
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), result);
    QCOMPARE(int(DeviceConfs::GetDeviceCount()), count);
}

void tst_fwdeviceconfs::outOfRangeValuesAreRefused_data()
{
    // Values that would size a memory's buffer beyond what one byte array holds, or wrap the flash
    // size: the table does not load, and the error names the key.
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QByteArray>("eeprom");
    QTest::addColumn<QByteArray>("external");
    QTest::addColumn<QString>("key");
    QTest::newRow("external flash of 2 GiB")
        << QByteArray("08000000") << QByteArray("08010000") << QByteArray("8000") << QByteArray("80000000")
        << "EXTERNAL_FLASH_SIZE=80000000";
    QTest::newRow("external flash all ones")
        << QByteArray("08000000") << QByteArray("08010000") << QByteArray("8000") << QByteArray("FFFFFFFF")
        << "EXTERNAL_FLASH_SIZE=FFFFFFFF";
    // The limit is exact: 7FFFF001 is refused here and 7FFFF000 loads in the next row.
    QTest::newRow("external flash one above the most")
        << QByteArray("08000000") << QByteArray("08010000") << QByteArray("8000") << QByteArray("7FFFF001")
        << "EXTERNAL_FLASH_SIZE=7FFFF001";
    QTest::newRow("external flash at the most") << QByteArray("08000000") << QByteArray("08010000")
                                                << QByteArray("8000") << QByteArray("7FFFF000") << QString();
    QTest::newRow("eeprom of 2 GiB") << QByteArray("08000000") << QByteArray("08010000")
                                     << QByteArray("80000000") << QByteArray("0") << "EEPROM_SIZE=80000000";
    // Unsigned subtraction would wrap here: 0x07FFFFFF - 0x08000000 gives 0xFFFFFFFF, a flash of
    // almost 4 GiB.
    QTest::newRow("flash end below its start")
        << QByteArray("08000000") << QByteArray("07FFFFFF") << QByteArray("8000") << QByteArray("0")
        << "FLASH_END_ADDRESS=07FFFFFF";
    QTest::newRow("flash of 2 GiB") << QByteArray("0") << QByteArray("80000000") << QByteArray("8000")
                                    << QByteArray("0") << "FLASH_END_ADDRESS=80000000";
    // The error shows the value as it was read, in eight digits, and not the text "zz" from the
    // file.
    QTest::newRow("unreadable end reads as 0, below the start")
        << QByteArray("08000000") << QByteArray("zz") << QByteArray("8000") << QByteArray("0")
        << "FLASH_END_ADDRESS=00000000";
}

void tst_fwdeviceconfs::outOfRangeValuesAreRefused()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(QByteArray, eeprom);
    QFETCH(QByteArray, external);
    QFETCH(QString, key);
    // A good entry comes first, so that a refusal has something already read to discard.
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES.cfg"), "1:GOOD\n2:PANEL\n"));
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES/GOOD/SETTINGS.CFG"), settings("4")));
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES/PANEL/SETTINGS.CFG"),
                              "FLASH_START_ADDRESS=" + start + "\nFLASH_END_ADDRESS=" + end +
                                  "\nEEPROM_SIZE=" + eeprom + "\nEXTERNAL_FLASH_SIZE=" + external +
                                  "\nDEVICE_MODEL=PANEL\nBOOTLOADER_ID=5\nHARDWARE_VERSION=3\n"));
    // An empty key marks the row whose values are accepted; both entries must then load and no
    // error text may remain.
    if (key.isEmpty()) {
        QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 0);
        QCOMPARE(DeviceConfs::GetDeviceCount(), 2u);
        QVERIFY(DeviceConfs::LastLoadError().isEmpty());
        return;
    }
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 2);
    // Nothing of the table stays, not even the good entry before the bad one.
    QCOMPARE(DeviceConfs::GetDeviceCount(), 0u);
    const QString error = DeviceConfs::LastLoadError();
    // With two settings files in play, the error has to name the one at fault as well as the key
    // and its value.
    QVERIFY2(error.contains(QStringLiteral("DEVICES/PANEL/SETTINGS.CFG")), qPrintable(error));
    QVERIFY2(error.contains(key), qPrintable(error));
}

void tst_fwdeviceconfs::keptRegressionInputsAreRefused_data()
{
    // The SETTINGS.CFG texts kept for the parser's fuzzing harness.
    QTest::addColumn<QString>("path");
    const QDir dir(TestEnv::sourceDir() + QStringLiteral("/tests/fuzz/regressions/devicetable"));
    const QStringList files = dir.entryList({QStringLiteral("*.cfg")}, QDir::Files);
    // Fails when the folder is missing or has no .cfg file, which would otherwise leave no input
    // to try.
    QVERIFY(!files.isEmpty());
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

void tst_fwdeviceconfs::keptRegressionInputsAreRefused()
{
    QFETCH(QString, path);
    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES.cfg"), "1:PANEL\n"));
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES/PANEL/SETTINGS.CFG"), input.readAll()));
    // Result 2 and not 1: the file is found and read, and its content is what gets refused.
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 2);
    QCOMPARE(DeviceConfs::GetDeviceCount(), 0u);
}

void tst_fwdeviceconfs::facadeCheckFollowsLoader()
{
    // A facade without host bindings is enough to check the table.
    static NorvaFirmwareUpdater* facade = nullptr;
    QObject parent;
    if (!facade)
        facade =
            new NorvaFirmwareUpdater(&parent, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The facade does not become a child of the object passed to it. This matters here: parent is
    // destroyed when the function returns, and would take a child with it while the static pointer
    // still referred to it.
    QVERIFY(facade->parent() == nullptr);
    QCOMPARE(facade->GetNorvaFirmwareUpdater_Version_Str(), QStringLiteral("2.0.8"));
    // The facade reads the files anew at each check, so its answer changes as they do: no list, a
    // list without settings, both present, then a list spoilt by an empty line.
    QVERIFY(!facade->CheckDevicesConfigurationFilePresence());
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES.cfg"), "1:PANEL\n"));
    QVERIFY(!facade->CheckDevicesConfigurationFilePresence());
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES/PANEL/SETTINGS.CFG"), settings()));
    QVERIFY(facade->CheckDevicesConfigurationFilePresence());
    QVERIFY(FwTest::writeFile(m_dir->filePath("DEVICES.cfg"), "1:PANEL\n\n"));
    QVERIFY(!facade->CheckDevicesConfigurationFilePresence());
}

void tst_fwdeviceconfs::shippedTableLoads()
{
    // The table that ships beside the program matches the simulated bootloaders' layouts.
    FwPlatform::setDataFolder(TestEnv::sourceDir() + QStringLiteral("/fwupdater/data"));
    QCOMPARE(DeviceConfs::LoadDevicesConfiguration(), 0);
    // Four entries, and four different IDs that can each be selected below, mean that no ID occurs
    // twice in this table.
    QCOMPARE(DeviceConfs::GetDeviceCount(), 4u);
    // Pairs of bootloader ID and EEPROM size in bytes: 32, 128, 8 and 1 KiB. A change to a layout
    // in the table has to be repeated here.
    const QList<QPair<quint32, quint32>> eepromById = {{5, 0x8000}, {6, 0x20000}, {7, 0x2000}, {8, 0x400}};
    for (const auto& entry : eepromById) {
        QVERIFY(DeviceConfs::SelectByBootloaderId(entry.first));
        QCOMPARE(DeviceConfs::GetEepromSize(), entry.second);
        QCOMPARE(DeviceConfs::GetFlashStartAddress(), 0x08000000u);
    }
}

QTEST_GUILESS_MAIN(tst_fwdeviceconfs)
#include "tst_fwdeviceconfs.moc"
