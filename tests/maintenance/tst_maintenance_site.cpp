/*
 * Runs the whole program against simulated devices and checks how firmware updates start, fail and
 * end. A test starts a site with its devices and their faults, discovers them, queues the prompt
 * answers, clicks, and waits for a prompt or a window state that marks the end. It then compares
 * the simulator's flash, settings image, stored files or request counts with what the window
 * shows. The order matters: answers have to be queued before the click that brings up their
 * prompts. The simulator is asked by a device's position in the list given to start(), the table
 * by the device's ID.
 */
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvacrypto.h"
#include "maintenance/form_update_multi_devices.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "network/logmessageerror.h"
#include "network/norvanetwork.h"
#include "packagebuilder.h"
#include "siteupdatesteps.h"
#include "ui_form_update_multi_devices.h"
#include "ui_form_update_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

// Firmware updates as the installer runs them, with every real default inside the site namespaces:
// one device from its table row (Intel HEX through the update library, .tgz by FTP to an 8117),
// chosen devices of one model from a package, and every device with one file per model. Each batch
// has a device that fails half-way (a bootloader that stops answering flash writes, an 8117 that
// refuses to apply its file) and a device the batch must not touch.
class tst_maintenance_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneDeviceFromHex();
    void oneDeviceFailingHalfWay();
    void firmwareReportedAfterTheUpdate_data();
    void firmwareReportedAfterTheUpdate();
    void packageThatErasesTheSettings();
    void oneIntercom8117ByFtp_data();
    void oneIntercom8117ByFtp();
    void fileRefusedBeforeTheDevice();
    void badFileNeverSendsTheDeviceToBootloaderMode_data();
    void badFileNeverSendsTheDeviceToBootloaderMode();
    void failureLeavingTheDeviceInBootloaderMode_data();
    void failureLeavingTheDeviceInBootloaderMode();
    void chosenDevicesFromPackage();
    void everyDeviceByModel();
    void closingDuringAnUpdate_data();
    void closingDuringAnUpdate();
    void byModelThenOneDevice();

private:
    QString writeHex(const QString& name, const QByteArray& firmware)
    {
        return SiteUpdateSteps::writeHex(*m_site, name, firmware);
    }
    // The path of an update package for model 16 in the site's folder, or an empty text when the
    // key or the package could not be written. The firmware goes in as HEX text, and
    // moreInstructions is added after the standard instructions.
    QString writePackage(const QString& name, const QByteArray& firmware,
                         const QByteArray& moreInstructions = {});
    // Here device is the position in the list given to start(), while clickUpdate() takes the
    // device's ID: the first device is flashOf(0) but clickUpdate(100).
    QByteArray flashOf(int device) { return SiteUpdateSteps::flashOf(*m_site, device); }
    bool clickUpdate(int id) { return SiteUpdateSteps::clickUpdate(*m_site, id); }
    // The three ways an installer starts a library update of device 100 (an 8107) with `path`:
    // "row", "chosen" (chosen devices of one model) and "model" (one file per model).
    bool startUpdate(const QString& caller, const QString& path);

    // Exists only between init() and cleanup(). The helpers above dereference it without a check,
    // so they cannot be used outside a running test.
    std::unique_ptr<SiteProgram> m_site;
    // The image most tests write. They compare only the first m_firmware.size() bytes of the flash
    // dump, so what follows these 6000 bytes plays no part in the result.
    const QByteArray m_firmware = FwTest::firmwareImage(6000, 11);
};

// QtTest calls this before each test function and again for each data row, so every row gets its
// own site and simulated devices.
void tst_maintenance_site::init()
{
    m_site = std::make_unique<SiteProgram>();
    // The scale is set through a static call and is not part of the site object, so cleanup() has
    // to put it back to 1.0.
    FwPlatform::setTimeoutScale(0.25);
}

// QtTest also calls this after a test that stopped at a failed check, so a failure leaves neither
// the site nor the shortened timeouts behind.
void tst_maintenance_site::cleanup()
{
    m_site.reset();
    FwPlatform::setTimeoutScale(1.0);
}

QString tst_maintenance_site::writePackage(const QString& name, const QByteArray& firmware,
                                           const QByteArray& moreInstructions)
{
    // The key goes into the program's data folder, the same folder from which the keyless case
    // later removes UPDATE_PACKAGE_KEY.CFG.
    if (!FwTest::makeKey(m_site->dataFolder()))
        return QString();
    PackageBuilder b;
    // FLASH_FILE_NAME has to match the name under which the firmware is added below. Each
    // instruction ends in a semicolon and a line break, and moreInstructions has to keep that
    // form, as "FORCE_EEPROM_ERASE=1;\n" does.
    b.addFile(
        QStringLiteral("UPDATE_INSTRUCTIONS.TXT"),
        "PACKAGE_VERSION=1;\nNORVA_FIRMWARE_UPDATE_MIN_VERSION=2.0.0;\nDEVICE_BOOTLOADER_ID=5;\n"
        "DEVICE_MODEL_ID=16;\nDEVICE_HW_MIN_VERSION=0;\nUPDATE_DEVICE_FLASH=1;\nFLASH_FILE_NAME=FW.HEX;\n"
        "UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=0.0.0;\n" +
            moreInstructions);
    b.addFile(QStringLiteral("FW.HEX"), FwTest::hexText(0x08000000, firmware));
    const QString path = m_site->path(name);
    QString error;
    return b.writePackage(path, &error) ? path : QString();
}

// The plain good case: the 8107 (position 0) is updated from its row while the 8113 (position 1)
// stands by and must stay untouched.
void tst_maintenance_site::oneDeviceFromHex()
{
    QString error;
    // Firmware 0.9.0 is older than every supported one: the row offers the update.
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=0.9.0")}),
                       DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=2.3.0")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    const QString hex = writeHex(QStringLiteral("panel.hex"), m_firmware);
    // Both answers are queued before the click: first the file to pick, then yes to the question.
    m_site->prompts.answerFile(hex);
    m_site->prompts.answerQuestion(true);
    QVERIFY(clickUpdate(100));
    // waitForPrompt() gives the position of the prompt among those shown, or a negative number
    // when it did not come in time. The texts that did come are printed on failure, which usually
    // tells where the update stopped.
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Update Completed!"), 180000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(flashOf(0).left(m_firmware.size()), m_firmware);
    // The other device was never sent into bootloader mode.
    QCOMPARE(m_site->sim.requestCount(1, 590), 0);
    // The device network was handed to the library: the table is empty until the next discovery.
    QCOMPARE(m_site->window()->Form()->tableNorvaDevices->rowCount(), 0);
}

// The same update with a bootloader that falls silent during the flash writes. It checks both
// sides of the failure: what the installer is told and what the flash holds.
void tst_maintenance_site::oneDeviceFailingHalfWay()
{
    QString error;
    QVERIFY2(m_site->start({DeviceSimProcess::device(
                               QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                               {QStringLiteral("fw=0.9.0"), QStringLiteral("fault=bl:WF:silentafter=2")})},
                           &error),
             qPrintable(error));
    QVERIFY(m_site->discover(1));
    m_site->prompts.answerFile(writeHex(QStringLiteral("panel.hex"), m_firmware));
    m_site->prompts.answerQuestion(true);
    QVERIFY(clickUpdate(100));
    // The library's own failure ends in a critical box; the device did not get the firmware.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            // The macro evaluates this lambda again on each try, so it looks at the list of
            // prompts as it grows. Any critical box ends the wait, whatever its text; the exact
            // wording is checked in failureLeavingTheDeviceInBootloaderMode().
            for (const ScriptedPrompts::Shown& s : m_site->prompts.shown()) {
                if (s.icon == Prompts::Icon::Critical)
                    return true;
            }
            return false;
        }(),
        180000);
    QVERIFY(m_site->prompts.texts().filter(QStringLiteral("Update Completed!")).isEmpty());
    QVERIFY(flashOf(0).left(m_firmware.size()) != m_firmware);
}

// The version expected afterwards follows what the simulated device is told to report, not the
// file: the first two rows use the same panel.hex, yet one expects 2.8.0 and the other 0.9.0.
void tst_maintenance_site::firmwareReportedAfterTheUpdate_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("fw");
    QTest::addColumn<QString>("fwafter"); // empty: none given
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");    // the table's firmware text after the next discovery
    QTest::addColumn<QByteArray>("bytes"); // settings image bytes 48-50 (patch, minor, major)
    QTest::addColumn<bool>("old");         // the old-firmware warning after the next discovery
    // The image holds the version backwards, one byte a part: 2.8.0 is 00 08 02, so the expected
    // text is "000802", and 2.8.1 gives "010802".
    QTest::newRow("HEX, fwafter") << "8107" << "0.9.0" << "2.8.0" << "panel.hex" << "2.8.0"
                                  << QByteArray("000802") << false;
    QTest::newRow("HEX, no fwafter: the version stays")
        << "8107" << "0.9.0" << QString() << "panel.hex" << "0.9.0" << QByteArray("000900") << true;
    QTest::newRow("package, fwafter") << "8107" << "0.9.0" << "2.8.1" << "panel.tzfw" << "2.8.1"
                                      << QByteArray("010802") << false;
    QTest::newRow("8117 by FTP, fwafter") << "8117" << "1.2.0" << "1.4.0" << "intercom-1.4.0.tgz" << "1.4.0"
                                          << QByteArray("000401") << false;
}

// Follows a version from the device's settings image through the next discovery to the table, the
// old-firmware warning and the backup action, which all have to agree.
void tst_maintenance_site::firmwareReportedAfterTheUpdate()
{
    QFETCH(QString, model);
    QFETCH(QString, fw);
    QFETCH(QString, fwafter);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, old);
    QStringList more{QStringLiteral("fw=") + fw};
    // The option is left out altogether when the column is empty, so that row runs a device with
    // no version set for after the update.
    if (!fwafter.isEmpty())
        more << QStringLiteral("fwafter=") + fwafter;
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(model, 100, QStringLiteral("172.20.1.10"), more)}, &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    QString path;
    // The suffix decides how the file is made: HEX text, a real package, or for the .tgz 40000
    // bytes of a pattern, which need not be a real archive because the simulated 8117 accepts
    // them.
    if (file.endsWith(QLatin1String(".hex"))) {
        path = writeHex(file, m_firmware);
    } else if (file.endsWith(QLatin1String(".tzfw"))) {
        path = writePackage(file, m_firmware);
    } else {
        path = m_site->path(file);
        QVERIFY(FwTest::writeFile(path, FwTest::pattern(40000, 5)));
    }
    QVERIFY(!path.isEmpty());
    m_site->prompts.answerFile(path);
    m_site->prompts.answerQuestion(true);
    QVERIFY(clickUpdate(100));
    // The two ways of updating end in different texts: the 8117 by FTP has its own, the library's
    // updates say "Update Completed!".
    const QString done = model == QLatin1String("8117")
                             ? QStringLiteral("The firmware update has been successfully completed")
                             : QStringLiteral("Update Completed!");
    QVERIFY2(m_site->waitForPrompt(done, 180000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // Read from the simulator before the next discovery, so a wrong version here points to the
    // update and not to the way the table shows it.
    QCOMPARE(m_site->sim.image(0).mid(48, 3).toHex(), bytes);

    // The next discovery finds it at that version, and the site locked or not by it.
    const int before = m_site->prompts.texts().size();
    // The number of prompts so far is kept because the first discovery may already have warned
    // about the old version. Only the texts from this position on belong to the second discovery.
    QPushButton* discovery = m_site->window()->Form()->btnDiscoveryNorvaDevices;
    // One button both detects and releases. If the program is still joined to the site after the
    // update, the button has to be pressed and must read "Detect Norva Devices" again before a new
    // discovery can start.
    if (discovery->text() == QLatin1String("Release Norva Devices")) {
        QTest::mouseClick(discovery, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            discovery->isEnabled() && discovery->text() == QLatin1String("Detect Norva Devices"), 30000);
    }
    QVERIFY(m_site->discover(1));
    QCOMPARE(m_site->window()->Form()->tableNorvaDevices->item(0, 5)->text(), shown);
    // The rows that expect no warning have nothing to wait for, so a late one gets 200 ms to
    // appear before the texts are searched.
    QTest::qWait(200);
    const bool warned = !m_site->prompts.texts().mid(before).filter(QStringLiteral("old firmware")).isEmpty();
    QCOMPARE(warned, old);
    // The backup is the visible sign of the lock: it is disabled exactly when the warning is
    // expected.
    QCOMPARE(m_site->window()->Form()->actionCreateSystemBackup->isEnabled(), !old);
}

void tst_maintenance_site::packageThatErasesTheSettings()
{
    // A package that erases the settings: the device starts its new firmware on an erased image and
    // is then a device from the factory, with no ID and the settings its dialog accepts.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("fwafter=2.8.1"),
                                                 QStringLiteral("desc=Gate")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    // The added instruction is all that sets this package apart from the one in
    // firmwareReportedAfterTheUpdate(); firmware and model are the same.
    const QString path = writePackage(QStringLiteral("erase.tzfw"), m_firmware, "FORCE_EEPROM_ERASE=1;\n");
    QVERIFY(!path.isEmpty());
    m_site->prompts.answerFile(path);
    // A default answer is used here instead of a single queued one because more than one question
    // is asked on the way.
    m_site->prompts.setDefaultQuestionAnswer(true); // the update, and the settings it loses
    QVERIFY(clickUpdate(100));
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Update Completed!"), 180000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(!m_site->prompts.texts().filter(QStringLiteral("settings will be lost")).isEmpty());
    // The offsets below are positions in the device's settings image of 32768 bytes. The device
    // started with ID 100 and the description "Gate", so finding neither shows that the old
    // settings are gone and not just overwritten in part.
    const QByteArray image = m_site->sim.image(0);
    QCOMPARE(image.size(), 32768);
    QCOMPARE(image.mid(288, 2).toHex(), QByteArray("ffff"));          // no ID: a new device
    QCOMPARE(image.mid(48, 3).toHex(), QByteArray("010802"));         // 2.8.1
    QCOMPARE(image.at(304), '\0');                                    // no description
    // The length is passed so that the closing zero is compared too: "Relay 1" has 7 characters
    // and makes 8 bytes. Without it the array would end before the zero, and a longer name
    // starting the same way could pass.
    QCOMPARE(image.mid(5840, 8), QByteArray("Relay 1\0", 8));         // relay 1's name (relays at 5632)
    QCOMPARE(image.mid(5920, 12), QByteArray("BUILTIN CAM\0", 12));   // the built-in camera's name
    // The last 8 bytes of the image, offsets 32760 to 32767.
    QCOMPARE(image.right(8).toHex(), QByteArray("2002000008000200")); // the new firmware's start words
}

// An empty fault means a device that behaves. The two failures have different texts because they
// stop at different steps, before the upload and after it.
void tst_maintenance_site::oneIntercom8117ByFtp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("applied") << "intercom-1.4.0.tgz" << QString()
                             << "The firmware update has been successfully completed";
    QTest::newRow("a name with spaces and brackets")
        << "fw v1 (2).tgz" << QString() << "The firmware update has been successfully completed";
    // The file goes up, the device refuses to apply it.
    QTest::newRow("apply refused") << "intercom-1.4.0.tgz"
                                   << "fault=refuseopen"
                                   << "FIRMWARE UPDATE FAILED: check if selected file is valid";
    // With the answer to request 590 dropped, the update ends before the file is sent, which is
    // why the test then expects no stored file.
    QTest::newRow("no answer to bootloader mode") << "intercom-1.4.0.tgz"
                                                  << "fault=drop:590:9"
                                                  << "FIRMWARE UPDATE FAILED: FAILURE ENTERING BOOT MODE";
}

// Updates an 8117 by FTP and compares the file the device has stored with the one picked, byte for
// byte and under the same name, spaces and brackets included.
void tst_maintenance_site::oneIntercom8117ByFtp()
{
    QFETCH(QString, file);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QString error;
    QStringList more{QStringLiteral("fw=1.2.0")};
    if (!fault.isEmpty())
        more << fault;
    QVERIFY2(m_site->start(
                 {DeviceSimProcess::device(QStringLiteral("8117"), 100, QStringLiteral("172.20.1.10"), more)},
                 &error),
             qPrintable(error));
    QVERIFY(m_site->discover(1));
    const QByteArray archive = FwTest::pattern(40000, 5);
    const QString tgz = m_site->path(file);
    QVERIFY(FwTest::writeFile(tgz, archive));
    m_site->prompts.answerFile(tgz);
    m_site->prompts.answerQuestion(true);
    QVERIFY(clickUpdate(100));
    // The wait is for the row's own message, so a refused apply that ended in the success text, or
    // the other way round, fails here.
    QVERIFY2(m_site->waitForPrompt(message, 120000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // The upload comes before the apply request, so a device that refuses to apply the file still
    // holds all of it. Only the row that fails on entering bootloader mode leaves nothing behind.
    if (fault.isEmpty() || fault.contains(QLatin1String("refuseopen")))
        QCOMPARE(m_site->sim.file(0, file), archive);
    else
        QVERIFY(m_site->sim.file(0, file).isEmpty());
}

// Checks that a refused file name costs nothing: no request to the device, no release of the site
// and no change in the table.
void tst_maintenance_site::fileRefusedBeforeTheDevice()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8117"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=1.2.0")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    // A character the device's code page lacks cannot name the same file in the apply frame.
    const QString name = QString::fromUtf8("intercom \xe2\x9c\x93 1.4.0.tgz");
    const QString tgz = m_site->path(name);
    // One byte of content is enough, since the refusal expected here is about the name.
    QVERIFY(FwTest::writeFile(tgz, "x"));
    m_site->prompts.answerFile(tgz);
    m_site->prompts.answerQuestion(true);
    // Counted before the click because starting and discovering may have sent this request
    // already. The later check is for no increase, not for zero.
    const int releases = m_site->sim.requestCount(0, 523);
    QVERIFY(clickUpdate(100));
    QVERIFY(
        m_site->waitForPrompt(QString::fromUtf8("Invalid file name intercom \xe2\x9c\x93 1.4.0.tgz, firmware "
                                                "update failed"),
                              30000) >= 0);
    // A request that must not come cannot be waited for, so a stray one gets half a second to
    // reach the simulator before the counts are read.
    QTest::qWait(500);
    QCOMPARE(m_site->sim.requestCount(0, 590), 0);
    // Only this update ends: the program stays joined to the site, its table as it was.
    QCOMPARE(m_site->sim.requestCount(0, 523), releases);
    QCOMPARE(m_site->window()->Form()->tableNorvaDevices->rowCount(), 1);
    QVERIFY(m_site->objects().network->IsDevicesJoined());
}

// True means only that the clicks were made; the caller still has to wait for the outcome. Any
// caller other than "row" or "chosen" is taken as "model".
bool tst_maintenance_site::startUpdate(const QString& caller, const QString& path)
{
    if (caller == QLatin1String("row"))
        return SiteUpdateSteps::updateFromRow(*m_site, 100, path);
    if (caller == QLatin1String("chosen")) {
        form_update_one_or_more_devices* dialog =
            SiteUpdateSteps::openChosenDevices(*m_site, QStringLiteral("8107"));
        if (!dialog)
            return false;
        auto* ui = dialog->Form();
        // The sites of the tests that call this have a single 8107, so any other count means that
        // the dialog lists the wrong devices.
        if (ui->DeviceList->count() != 1)
            return false;
        QListWidgetItem* item = ui->DeviceList->item(0);
        // The list item is not a widget that can be clicked itself, so the click goes to the
        // list's viewport at the centre of the item's rectangle. The Update button being enabled
        // afterwards shows that the device was chosen.
        QTest::mouseClick(ui->DeviceList->viewport(), Qt::LeftButton, Qt::NoModifier,
                          ui->DeviceList->visualItemRect(item).center());
        if (!ui->pbUpdate->isEnabled())
            return false;
        m_site->prompts.answerFile(path);
        m_site->prompts.answerQuestion(true);
        QTest::mouseClick(ui->pbUpdate, Qt::LeftButton);
        return true;
    }
    return SiteUpdateSteps::updateByModel(*m_site, path);
}

// The kind column is read in more than one way: "checksum" and "half" for the HEX file, and for
// the package either "keyless" or a number that says how far to cut it. The file name is part of
// the expected message, so both have to change together.
void tst_maintenance_site::badFileNeverSendsTheDeviceToBootloaderMode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString hex = QStringLiteral("fw_8107_2.8.0.hex");
    const QString package = QStringLiteral("fw_8107_2.8.0.tzfw");
    QTest::newRow("HEX record checksum")
        << "checksum" << hex << "The firmware file fw_8107_2.8.0.hex was refused: Corrupted Firmware File! (1)";
    // 256 KiB of firmware, the file cut in half after a whole line: no end record.
    QTest::newRow("HEX cut in half")
        << "half" << hex << "The firmware file fw_8107_2.8.0.hex was refused: Corrupted Firmware File! (1)";
    // Cut to a percentage of its length, or one byte short.
    for (const char* cut : {"10", "50", "99", "-1"})
        QTest::newRow(qPrintable(QStringLiteral("package cut ") + QLatin1String(cut)))
            << QString::fromLatin1(cut) << package
            << "The firmware file fw_8107_2.8.0.tzfw was refused: Corrupted Firmware File! (1)";
    QTest::newRow("package without its key file")
        << "keyless" << package
        << "The firmware file fw_8107_2.8.0.tzfw was refused: Update package key not configured, see "
           "UPDATE_PACKAGE_KEY.CFG";
}

// Builds one unusable file and offers it in all three ways an update can be started. Each has to
// refuse it with the same message, before any request for bootloader mode.
void tst_maintenance_site::badFileNeverSendsTheDeviceToBootloaderMode()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    QString path;
    if (name.endsWith(QLatin1String(".hex"))) {
        path = m_site->path(name);
        if (kind == QLatin1String("checksum")) {
            QByteArray text = FwTest::hexText(0x08000000, m_firmware);
            // In Intel HEX a record starting ":10000000" holds 16 bytes at offset 0000 with type
            // 00. The change makes the type 01 but leaves the record's checksum as it was, so its
            // sum is off by one.
            text.replace(":10000000", ":10000001");
            QVERIFY(FwTest::writeFile(path, text));
        } else {
            // Cutting between lines keeps every remaining record whole with a right checksum, so
            // only the missing end can give the file away.
            const QList<QByteArray> lines =
                FwTest::hexText(0x08000000, FwTest::firmwareImage(256 * 1024, 3)).split('\n');
            QVERIFY(FwTest::writeFile(path, lines.mid(0, lines.size() / 2).join('\n') + '\n'));
        }
    } else {
        // The package is built whole and valid first and damaged afterwards, so the refusal comes
        // from the one thing the row changes.
        path = writePackage(name, m_firmware);
        QVERIFY(!path.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        bool cut = false;
        // toInt() sets cut only when the text is a number. "keyless" leaves it false, and that
        // package keeps its full length.
        const int p = kind.toInt(&cut);
        // A negative number takes bytes off the end, a positive one is the percentage kept,
        // rounded down. For a package of 1001 bytes "-1" leaves 1000, "50" leaves 500 and "99"
        // leaves 990.
        if (cut)
            QVERIFY(f.resize(p < 0 ? size + p : size * p / 100));
        // Removing the file is followed by ClearKey(), so that a key loaded while the package was
        // built cannot stand in for the missing file.
        if (kind == QLatin1String("keyless")) {
            QVERIFY(QFile::remove(m_site->dataFolder() + QStringLiteral("/UPDATE_PACKAGE_KEY.CFG")));
            NorvaCrypto::ClearKey();
        }
    }

    // All three run on the same site without a new discovery. This works only because a refusal
    // leaves the program joined and its table filled, which is checked at the end of each round.
    for (const QString& caller : {QStringLiteral("row"), QStringLiteral("chosen"), QStringLiteral("model")}) {
        // Without this the message of the round before would be found at once, and the next caller
        // would pass without having shown anything.
        m_site->prompts.clear();
        QVERIFY2(startUpdate(caller, path), qPrintable(caller));
        const int shown = m_site->waitForPrompt(message, 30000);
        QVERIFY2(shown >= 0, qPrintable(caller + QStringLiteral(": ") +
                                        m_site->prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(m_site->prompts.shown().at(shown).icon, Prompts::Icon::Critical);
        // The wait also accepts a part of a text, as its use in other tests shows, so the whole
        // text is compared here.
        QCOMPARE(m_site->prompts.shown().at(shown).text, message);
        QTest::qWait(500);
        // The device never heard of bootloader mode; the program stays joined to the site.
        QCOMPARE(m_site->sim.requestCount(0, 590), 0);
        QCOMPARE(m_site->window()->Form()->tableNorvaDevices->rowCount(), 1);
        QVERIFY(m_site->objects().network->IsDevicesJoined());
        // A refused run also has to close the dialog it was started from. An update from a table
        // row has none.
        if (caller == QLatin1String("chosen"))
            QTRY_VERIFY(!m_site->objects().updateOneOrMoreForm->isVisible());
        if (caller == QLatin1String("model"))
            QTRY_VERIFY(!m_site->objects().updateMultiForm->isVisible());
    }
}

// The same failure is told in three ways: the box for one device speaks of that device, the other
// two list each device as its ID and description, here "100 - Gate".
void tst_maintenance_site::failureLeavingTheDeviceInBootloaderMode_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("message");
    // The library's own failure box, with its note.
    QTest::newRow("row") << "row"
                         << "Error writing firmware (2)\nThe device did not confirm its release: it may still be "
                            "in bootloader mode, and then the next discovery will not find it.";
    // Only the closing part of this box is given. Its lines are parted by "<br>", while the box of
    // the next row uses plain line breaks.
    QTest::newRow("chosen devices")
        << "chosen"
        << "These devices did not confirm their release: they may still be in bootloader mode, and then "
           "the next discovery will not find them.<br>100 - Gate";
    QTest::newRow("one file per model")
        << "model"
        << "Update Device(s) completed with warning!\nThe following device(s) was not updated: \n100 - "
           "Gate\n\nThese devices did not confirm their release: they may still be in bootloader mode, "
           "and then the next discovery will not find them.\n100 - Gate";
}

// Checks that each way of updating warns the installer when the failed device may be stuck, and
// that the warning is true: the simulator really is still in bootloader mode at the end.
void tst_maintenance_site::failureLeavingTheDeviceInBootloaderMode()
{
    QFETCH(QString, caller);
    QFETCH(QString, message);
    QString error;
    // The flash write stops half-way and the device never confirms the release that ends the failure.
    QVERIFY2(m_site->start({DeviceSimProcess::device(
                               QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                               {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate"),
                                QStringLiteral("fault=bl:WF:silentafter=2"),
                                QStringLiteral("fault=bl:RP:silent=1")})},
                           &error),
             qPrintable(error));
    QVERIFY(m_site->discover(1));
    m_site->prompts.clear();
    // The file is written as the argument is evaluated, before the dialog or the row is touched.
    QVERIFY(startUpdate(caller, writeHex(QStringLiteral("fw_8107_2.8.0.hex"), m_firmware)));
    const int shown = m_site->waitForPrompt(message, 240000);
    QVERIFY2(shown >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // The box for chosen devices has other text before the note, so only its end is compared; the
    // other two have to match in full.
    if (caller == QLatin1String("chosen"))
        QVERIFY(m_site->prompts.shown().at(shown).text.endsWith(message));
    else
        QCOMPARE(m_site->prompts.shown().at(shown).text, message);
    // A sent request 590 together with "bootloader=1" shows that the device entered bootloader
    // mode and has not left it, so the note is not a false alarm.
    QCOMPARE(m_site->sim.requestCount(0, 590) > 0, true);
    QVERIFY(m_site->sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=1")));
}

// Four devices, by position: Gate (0) is updated, Garage (1) stops answering during the flash
// writes, Back (2) is the right model but not ticked, and the 8113 (3) is another model. The batch
// has to go on past a failure and leave the last two alone.
void tst_maintenance_site::chosenDevicesFromPackage()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8107"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Garage"),
                                                 QStringLiteral("fault=bl:WF:silentafter=2")}),
                       DeviceSimProcess::device(QStringLiteral("8107"), 102, QStringLiteral("172.20.1.12"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Back")}),
                       DeviceSimProcess::device(QStringLiteral("8113"), 103, QStringLiteral("172.20.1.13"),
                                                {QStringLiteral("fw=2.3.0")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(4));
    m_site->prompts.clear();
    MainWindow* w = m_site->window();
    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionUpdateOneOrMoreDevices));
    form_update_one_or_more_devices* dialog = m_site->objects().updateOneOrMoreForm;
    QTRY_VERIFY(dialog->isVisible());
    auto* ui = dialog->Form();
    // The dialog has to open on the first entry of its model list; the test then picks the 8107
    // itself.
    QCOMPARE(ui->cbModelDevice->currentText(), ui->cbModelDevice->itemText(0));
    ui->cbModelDevice->setCurrentText(QStringLiteral("8107"));
    // Three of the four devices: the 8113 is filtered out by the chosen model.
    QCOMPARE(ui->DeviceList->count(), 3);
    // Gate and Garage ticked, Back left out.
    for (int i = 0; i < ui->DeviceList->count(); ++i) {
        QListWidgetItem* item = ui->DeviceList->item(i);
        // The item's text ends in the device's description, so the one to leave out is found by
        // name and not by its place in the list.
        if (!item->text().endsWith(QLatin1String("Back")))
            QTest::mouseClick(ui->DeviceList->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->DeviceList->visualItemRect(item).center());
    }
    QVERIFY(ui->pbUpdate->isEnabled());
    // The package's file name comes back in the question checked below, so the two texts have to
    // change together.
    m_site->prompts.answerFile(writePackage(QStringLiteral("panel-2.8.0.tzfw"), m_firmware));
    m_site->prompts.answerQuestion(true);
    QTest::mouseClick(ui->pbUpdate, Qt::LeftButton);
    // Two devices were ticked, so two have to be in the run, the one that will fail included.
    QCOMPARE(dialog->GetDevicesCount(), 2);
    // The wait is for the prompt about the text file, not for the completion text, which is looked
    // up afterwards among the prompts already shown. The time allowed covers two updates, one of
    // them ending in timeouts.
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Txt File"), 300000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const QStringList texts = m_site->prompts.texts();
    QVERIFY(texts.contains(
        QStringLiteral("The device will be upgrade with FW Version : panel-2.8.0.tzfw, are you "
                       "sure to continue?")));
    // This text comes even though Garage failed. The failure is found in the report file, read
    // below.
    QVERIFY(texts.contains(QStringLiteral("Update Device(s) completed!")));
    QTRY_VERIFY(!dialog->isVisible());

    // Positions, not IDs: Gate has the whole firmware and Garage does not, while Back and the 8113
    // were never asked to enter bootloader mode.
    QCOMPARE(flashOf(0).left(m_firmware.size()), m_firmware);
    QVERIFY(flashOf(1).left(m_firmware.size()) != m_firmware);
    QCOMPARE(m_site->sim.requestCount(2, 590), 0);
    QCOMPARE(m_site->sim.requestCount(3, 590), 0);
    // The path is asked from the program's own log class, so the test reads the very file the run
    // wrote.
    QFile csv(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("update_batch_error"),
                                                             QStringLiteral(".csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray report = csv.readAll();
    QList<QByteArray> lines = report.split('\n');
    // Splitting at line breaks leaves an empty piece after the last one. With it removed, two
    // lines are left: the heading and the row for Garage. A row for Gate, which was updated, would
    // make three.
    lines.removeAll(QByteArray());
    QVERIFY2(lines.size() == 2, report.constData());
    QCOMPARE(lines.at(0).trimmed(), QByteArray("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON"));
    // The row says why, in the update library's own words.
    QVERIFY2(lines.at(1).startsWith("101;172.20.1.11;") &&
                 lines.at(1).trimmed().endsWith(";Garage;TZ 8107;Error writing firmware (2)"),
             lines.at(1).constData());
}

// One run with a different outcome for each device, by position: the 8107 (0) is updated, the 8117
// (1) takes its file but refuses to apply it, the 8113 (2) has no file for its model, and the
// 8102V (3) has ID 65535, the mark of a new device, and is left out.
void tst_maintenance_site::everyDeviceByModel()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8117"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.2.0"), QStringLiteral("desc=Flat 1"),
                                                 QStringLiteral("fault=refuseopen")}),
                       DeviceSimProcess::device(QStringLiteral("8113"), 102, QStringLiteral("172.20.1.12"),
                                                {QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 2")}),
                       DeviceSimProcess::device(QStringLiteral("8102V"), 65535, QStringLiteral("10.1.1.7"))},
                      &error),
        qPrintable(error));
    // Queued before the discovery, because that is when the program asks about the new device.
    m_site->prompts.answerQuestion(false); // the new device stays as it is
    QVERIFY(m_site->discover(4));
    m_site->prompts.clear();
    MainWindow* w = m_site->window();
    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionUpdateOneOrMoreDevices,
                                       Qt::ControlModifier | Qt::AltModifier));
    form_update_multi_devices* dialog = m_site->objects().updateMultiForm;
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Device Firmware (Developer Mode)"));
    const QString hex = writeHex(QStringLiteral("fw_8107_2.8.0.hex"), m_firmware);
    const QString tgz = m_site->path(QStringLiteral("fw_8117_1.4.0.tgz"));
    QVERIFY(FwTest::writeFile(tgz, FwTest::pattern(30000, 9)));
    // Both files are picked in one go, and the dialog has to sort them by model: the HEX under 16
    // (8107) and the archive under 24 (8117).
    m_site->prompts.answerFiles({hex, tgz});
    QTest::mouseClick(dialog->Form()->pbSelect, Qt::LeftButton);
    QCOMPARE(dialog->Form()->listWidget->count(), 2);
    QCOMPARE(dialog->ModelFiles().value(16), hex);
    QCOMPARE(dialog->ModelFiles().value(24), tgz);
    QTest::mouseClick(dialog->Form()->pbUpdate, Qt::LeftButton);
    // The device without an ID is not part of it.
    QCOMPARE(dialog->GetDevicesCount(), 3);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("completed with warning"), 400000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // Taking the last prompt also shows that nothing else came up after the summary.
    const QString last = m_site->prompts.texts().last();
    QVERIFY(last.startsWith(QStringLiteral(
        "Update Device(s) completed with warning!\nThe following device(s) was not updated: \n")));
    // The 8117 refused its file; the 8113 had none, so it was not touched and is not counted updated.
    QVERIFY2(last.contains(QStringLiteral("101 - Flat 1")), qPrintable(last));
    // A device without a file is listed along with the one that failed, so the summary names every
    // device of the run that still has its old firmware.
    QVERIFY2(last.contains(QStringLiteral("102 - Flat 2")), qPrintable(last));
    QVERIFY(!last.contains(QStringLiteral("100 - Gate")));
    QCOMPARE(flashOf(0).left(m_firmware.size()), m_firmware);
    QCOMPARE(m_site->sim.requestCount(2, 590), 0);
    QCOMPARE(m_site->sim.requestCount(3, 590), 0);
    // The file arrived complete, so the 8117 is in the list because it refused to apply the file
    // and not because the upload broke.
    QCOMPARE(m_site->sim.file(1, QStringLiteral("fw_8117_1.4.0.tgz")), FwTest::pattern(30000, 9));
    // A partial run ends the dialog too (a full one: byModelThenOneDevice), so that a later update
    // of one device is not taken for one of this run's.
    QTRY_VERIFY(!dialog->isVisible());
}

void tst_maintenance_site::closingDuringAnUpdate_data()
{
    QTest::addColumn<bool>("byWindowControl");
    // A close the window does take (here the program's own): it waits for the end of the update and
    // says so in the window.
    QTest::newRow("closed by the program") << false;
    // The installer's close control: the update's progress box keeps it from the window.
    QTest::newRow("window's close control") << true;
}

// Closes the window in the middle of a flash write. Whichever way the close is asked for, the
// update has to run to its end, and the device must hold the whole image afterwards.
void tst_maintenance_site::closingDuringAnUpdate()
{
    QFETCH(bool, byWindowControl);
    QString error;
    // Answers paced so that each step stays on screen for a while and the flash write takes seconds.
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(
                          QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                          {QStringLiteral("fw=0.9.0"), QStringLiteral("fault=bl:GM:pace=300"),
                           QStringLiteral("fault=bl:SE:pace=300"), QStringLiteral("fault=bl:WF:pace=15")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    // An image of 204800 bytes, about 34 times the size of m_firmware, so that the close surely
    // falls within the flash write.
    const QByteArray firmware = FwTest::firmwareImage(200 * 1024, 21);
    m_site->prompts.answerFile(writeHex(QStringLiteral("panel.hex"), firmware));
    m_site->prompts.answerQuestion(true);
    MainWindow* w = m_site->window();
    QVERIFY(clickUpdate(100));

    // The update's steps in the window's progress box, up to the flash being written.
    QStringList labels;
    QElapsedTimer clock;
    clock.start();
    // The loop ends once the flash is being written, or after 60 seconds, in which case the check
    // below fails and prints the steps that were seen.
    while (!labels.contains(QStringLiteral("Updating Firmware...")) && clock.elapsed() < 60000) {
        QTest::qWait(5);
        // Asked for anew in each round, since the box appears only some time after the click and
        // may be gone again. qWait() runs the event loop, so the update goes on while the labels
        // are read.
        const QProgressDialog* box = w->ProgressDialog();
        // A label is noted only when it differs from the last one, so the list holds the steps and
        // not one entry for each poll.
        if (box && (labels.isEmpty() || labels.last() != box->labelText())) {
            // Being window modal is what makes the box block the main window, and the case of the
            // window's close control depends on it.
            QCOMPARE(box->windowModality(), Qt::WindowModal);
            labels << box->labelText();
        }
    }
    QVERIFY2(labels.contains(QStringLiteral("Waiting Device.. 50")) &&
                 labels.contains(QStringLiteral("Device Found, Updating..")) &&
                 labels.contains(QStringLiteral("Updating Firmware...")),
             qPrintable(labels.join(QLatin1Char('|'))));

    const QString waiting = QStringLiteral("Closing: waiting for the end of the device's firmware update...");
    QLabel* status = w->Form()->lblStatus;
    // The two ways differ in where they enter Qt: a close through the window handle is stopped by
    // the modal box, while close() called on the widget itself goes past that and reaches the
    // window.
    if (byWindowControl) {
        // The request never reaches the window (what QWindow::close() answers says nothing of that).
        w->windowHandle()->close();
        // The window has not even noted a wish to close: it is visible, not closing and without
        // the waiting text. The update then ends in its usual box, as if nothing had been pressed.
        QVERIFY(w->isVisible());
        QVERIFY(!w->IsClosing());
        QVERIFY(status->text() != waiting);
        QVERIFY2(m_site->waitForPrompt(QStringLiteral("Update Completed!"), 120000) >= 0,
                 qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
        QVERIFY(w->isVisible());
    } else {
        // close() returns false because the window puts the close off. It stays visible with the
        // waiting text, and goes away by itself once the update has ended.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(status->text(), waiting);
        QVERIFY(status->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 120000);
        // The window said it was closing; no result box held the end.
        QVERIFY(m_site->prompts.texts().filter(QStringLiteral("Update Completed!")).isEmpty());
    }
    // The program is shut down in both cases before the flash is read, so the comparison also
    // covers anything the shutdown itself could have cut short.
    QVERIFY(m_site->entry()->shutdown());
    // The device was not left half written: it has the whole firmware.
    QCOMPARE(flashOf(0).left(firmware.size()), firmware);
}

// A run over all devices followed by an update of one of them. It shows that the run leaves
// nothing behind that would make the second update look like a part of it.
void tst_maintenance_site::byModelThenOneDevice()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8107"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Garage")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    m_site->prompts.clear();
    MainWindow* w = m_site->window();
    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionUpdateOneOrMoreDevices,
                                       Qt::ControlModifier | Qt::AltModifier));
    form_update_multi_devices* dialog = m_site->objects().updateMultiForm;
    QTRY_VERIFY(dialog->isVisible());
    m_site->prompts.answerFiles({writeHex(QStringLiteral("fw_8107_2.8.0.hex"), m_firmware)});
    QTest::mouseClick(dialog->Form()->pbSelect, Qt::LeftButton);
    QTest::mouseClick(dialog->Form()->pbUpdate, Qt::LeftButton);
    // Both devices are the same model, so the one file serves the two of them.
    QCOMPARE(dialog->GetDevicesCount(), 2);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Update Device(s) completed!"), 300000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // Both devices updated: the run's end closed the dialog.
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(flashOf(0).left(m_firmware.size()), m_firmware);
    QCOMPARE(flashOf(1).left(m_firmware.size()), m_firmware);

    // Then one device from its table row: its end is the library's own box.
    const QByteArray firmware = FwTest::firmwareImage(7000, 12);
    // A new discovery is needed because the run gave the device network to the library, which
    // leaves the table without rows to click.
    QVERIFY(m_site->discover(2));
    // The prompts of the run are dropped, so that what is found from here on belongs to the single
    // update.
    m_site->prompts.clear();
    m_site->prompts.answerFile(writeHex(QStringLiteral("panel.hex"), firmware));
    m_site->prompts.answerQuestion(true);
    QVERIFY(clickUpdate(100));
    const int end = m_site->waitForPrompt(QStringLiteral("Update Completed!"), 180000);
    QVERIFY2(end >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // An information box with the library's own text, not the summary of a run, shows that the
    // program took this as the update of one device.
    QCOMPARE(m_site->prompts.shown().at(end).icon, Prompts::Icon::Information);
    // The image differs from m_firmware in length and content (7000 bytes), so a match proves that
    // the flash was written a second time.
    QCOMPARE(flashOf(0).left(firmware.size()), firmware);
}

// QTEST_MAIN creates the application object that the windows and mouse clicks of these tests need;
// the frame tests do without one and use the variant without a GUI.
QTEST_MAIN(tst_maintenance_site)
#include "tst_maintenance_site.moc"
