#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/form_backup_choose_on_application_startup.h"
#include "backup/form_backup_system.h"
#include "backup/form_backup_viewer.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "backup/form_restore_system_backup.h"
#include "common/queuedsignalspy.h"
#include "common/sbkfilereader.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "network/logmessageerror.h"
#include "network/norvanetwork.h"
#include "ui_form_backup_choose_on_application_startup.h"
#include "ui_form_backup_system.h"
#include "ui_form_backup_viewer.h"
#include "ui_form_replace_device.h"
#include "ui_form_restore_one_or_more_devices.h"
#include "ui_form_restore_system_backup.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QProgressDialog>
#include <QWindow>
#include <QtTest>

using SbkFixture::Damage;

// The system backup as the installer runs it, with every real default inside the site namespaces:
// a backup of a site of mixed models (the bootloader road, and the 8117 by FTP) read back with the
// layout's own reader, a backup with a device whose FTP fetch fails, the restore of a whole site
// and of chosen devices from a file of the layout's generator (the devices' memories compared),
// the replacement of a device, every damaged file refused before anything is sent, and the
// start-up choice for a file named on the command line.
class tst_backup_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backupOfAMixedSite();
    void backupWithAFailedFetch();
    void backupThatSavedNoDevice();
    void backupEndingWithAnIntercomByFtp();
    void closeControlDuringABackup();
    void restoreOfTheWholeSite();
    void closingDuringARestore();
    void restoreOfChosenDevices();
    void replacementOfADevice();
    void damagedFileRefused_data();
    void damagedFileRefused();
    void startupChoice_data();
    void startupChoice();

private:
    QByteArray fileOf(int device, const QString& name);
    QByteArray imageOf(int device) { return m_site->sim.image(device); }
    QString deviceMac(int device);
    bool writeFile(const QString& name, const QByteArray& bytes);
    // A record for device `device` of the site: its present image with another description,
    // a firmware image and, when `qspi`, a whole QSPI area.
    SbkFixture::Record recordFor(int device, const QByteArray& description, quint32 seed, bool qspi);
    // Opens the backup dialog from the menu, picks `file` and starts the backup.

    std::unique_ptr<SiteProgram> m_site;
};

void tst_backup_site::init()
{
    m_site = std::make_unique<SiteProgram>();
}

void tst_backup_site::cleanup()
{
    m_site.reset();
}

QByteArray tst_backup_site::fileOf(int device, const QString& name)
{
    if (!m_site->sim.dump())
        return QByteArray();
    QFile f(m_site->sim.deviceFolder(device) + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tst_backup_site::deviceMac(int device)
{
    return m_site->sim.info(device).value(QStringLiteral("mac")).toString();
}

bool tst_backup_site::writeFile(const QString& name, const QByteArray& bytes)
{
    return FwTest::writeFile(m_site->path(name), bytes);
}

SbkFixture::Record tst_backup_site::recordFor(int device, const QByteArray& description, quint32 seed,
                                              bool qspi)
{
    QByteArray image = imageOf(device);
    image.replace(304, 32, QByteArray(32, '\0'));
    image.replace(304, description.size(), description);
    return SbkFixture::record(deviceMac(device), image,
                              qspi ? FwTest::pattern(0x100000, seed + 1) : QByteArray(),
                              FwTest::firmwareImage(5000, seed));
}

void tst_backup_site::backupOfAMixedSite()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 1")}),
                       DeviceSimProcess::device(QStringLiteral("8127"), 102, QStringLiteral("172.20.1.12"),
                                                {QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Relays")}),
                       DeviceSimProcess::device(QStringLiteral("8117"), 103, QStringLiteral("172.20.1.13"),
                                                {QStringLiteral("fw=1.3.2"), QStringLiteral("desc=Flat 2")}),
                       DeviceSimProcess::device(QStringLiteral("8128"), 104, QStringLiteral("172.20.1.14"),
                                                {QStringLiteral("desc=Bridge")}),
                       DeviceSimProcess::device(QStringLiteral("8117"), 105, QStringLiteral("172.20.1.15"),
                                                {QStringLiteral("fw=1.3.1"), QStringLiteral("desc=Flat 3")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(6));
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    form_backup_system* dialog = m_site->startSystemBackup(file);
    QVERIFY(dialog);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System Backup completed"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_site->prompts.texts().filter(QStringLiteral("failed")).isEmpty());

    QList<SbkFixture::ReadRecord> records;
    QString why;
    QVERIFY2(SbkFixture::readFile(file, &records, &why), qPrintable(why));
    // The 8128 and the 8117 below firmware 1.3.2 are not in it.
    QCOMPARE(records.size(), 4);
    for (const SbkFixture::ReadRecord& r : records) {
        int device = -1;
        for (int d = 0; d < 6 && device < 0; ++d) {
            if (deviceMac(d) == r.mac)
                device = d;
        }
        QVERIFY2(device >= 0 && device != 4 && device != 5, qPrintable(r.mac));
        QCOMPARE(r.eeprom, imageOf(device));
        if (device == 3) {
            // The 8117's own backup file, fetched by FTP, stands as its flash block.
            QVERIFY(!r.hasQspi);
            QCOMPARE(r.flash, fileOf(3, QStringLiteral("files/8117_BACKUP")));
            QVERIFY(!r.flash.isEmpty());
            continue;
        }
        const QByteArray flash = fileOf(device, QStringLiteral("flash.bin"));
        QCOMPARE(r.flash, flash.left(flash.size() - 2));
        // QSPI: always on an 8113, by its file list on an 8107, never on an 8127.
        QCOMPARE(r.hasQspi, device != 2);
        if (r.hasQspi)
            QCOMPARE(r.qspi, fileOf(device, QStringLiteral("qspi.bin")));
    }
    QCOMPARE(m_site->sim.requestCount(4, 590), 0);
    QCOMPARE(m_site->sim.requestCount(5, 590), 0);
}

void tst_backup_site::backupWithAFailedFetch()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8117"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.4.0"), QStringLiteral("desc=Flat 1"),
                                                 QStringLiteral("fault=nobackup")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    // No wait left from the test before (the library's windows are the process's): the estimate has none.
    QVERIFY(NorvaFirmwareUpdater::WaitForBootloaderMode(nullptr));
    QueuedSignalSpy<NorvaNetwork, int> estimates(m_site->objects().network,
                                                 &NorvaNetwork::CalculateTimeToFinish);
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    form_backup_system* dialog = m_site->startSystemBackup(file);
    QVERIFY(dialog);
    const int completed = m_site->waitForPrompt(QStringLiteral("System Backup completed"), 240000);
    QVERIFY2(completed >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // The warning with the report's links follows the saved backup.
    const int links = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 10000);
    QVERIFY(links >= 0);
    QVERIFY2(links > completed, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // The estimate of the whole site (8107: 2 + 15 s, 8117: 2 s), then of the device left, whichever
    // of the two that is.
    QCOMPARE(estimates.count(), 2);
    QCOMPARE(estimates.at(0).at(0).toInt(), 19);
    const int left = estimates.at(1).at(0).toInt();
    QVERIFY2(left == 17 || left == 2, qPrintable(QString::number(left)));
    const QString csvPath = LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("backup_error"),
                                                                           QStringLiteral(".csv"));
    QVERIFY(
        m_site->prompts.texts().at(links).contains(QStringLiteral("<a href='") + csvPath.toHtmlEscaped()));
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray report = csv.readAll();
    // The row says why the device failed.
    QVERIFY2(report.contains(";Flat 1;TZ 8117;backup file not received\n"), report.constData());
    QVERIFY(report.startsWith("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n\n"));
    QVERIFY(!report.contains("Gate"));

    // The device that failed has no record: never one with an empty block.
    QList<SbkFixture::ReadRecord> records;
    QString why;
    QVERIFY2(SbkFixture::readFile(file, &records, &why), qPrintable(why));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().mac, deviceMac(0));
}

void tst_backup_site::backupThatSavedNoDevice()
{
    // Every device fails: the gate stops answering flash reads in bootloader mode, and its release too,
    // so it may be left there; the intercom makes no backup file. The good backup already in the
    // chosen file stays as it was, and the gate is named.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate"),
                                                 QStringLiteral("fault=bl:RF:silent=1"),
                                                 QStringLiteral("fault=bl:RP:silent=1")}),
                       DeviceSimProcess::device(QStringLiteral("8117"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.4.0"), QStringLiteral("desc=Flat 1"),
                                                 QStringLiteral("fault=nobackup")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    const QByteArray good = SbkFixture::file(
        {SbkFixture::record(deviceMac(0), imageOf(0), QByteArray(), FwTest::firmwareImage(5000, 9))});
    QVERIFY(writeFile(QStringLiteral("site.sbk"), good));
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    form_backup_system* dialog = m_site->startSystemBackup(file);
    QVERIFY(dialog);
    const int box = m_site->waitForPrompt(QStringLiteral("System Backup failed"), 240000);
    QVERIFY2(box >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const QString txtPath = LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("backup_error"),
                                                                           QStringLiteral(".txt"));
    const QString csvPath = LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("backup_error"),
                                                                           QStringLiteral(".csv"));
    // Each failed device with its reason (the gate's as the update library gave it), in the list's order.
    const QString head =
        QStringLiteral("System Backup failed: no device could be backed up, no backup file was written.<br>"
                       "Some devices failed the procedure.<br>See the log file for know which devices "
                       "have problems:<br><a href='") +
        txtPath + QStringLiteral("'>      Txt File<br></a>\n<a href='") + csvPath +
        QStringLiteral("'>      Csv File</a><br><br>");
    const QString gate = QStringLiteral(
        "100 - Gate: memories not read in bootloader mode: Error Reading Device Settings (3) The device did "
        "not confirm its release: it may still be in bootloader mode, and then the next discovery will not "
        "find it.");
    const QString intercom = QStringLiteral("101 - Flat 1: backup file not received");
    const QString tail = QStringLiteral("<br><br>These devices did not confirm their release: they may "
                                        "still be in bootloader mode, and then the next discovery will not "
                                        "find them.<br>100 - Gate");
    const QString shown = m_site->prompts.texts().at(box);
    QVERIFY2(shown == head + gate + QStringLiteral("<br>") + intercom + tail ||
                 shown == head + intercom + QStringLiteral("<br>") + gate + tail,
             qPrintable(shown));
    QCOMPARE(m_site->prompts.shown().at(box).icon, Prompts::Icon::Warning);
    QTRY_VERIFY(!dialog->isVisible());
    QTest::qWait(1000);
    QVERIFY2(m_site->prompts.texts().filter(QStringLiteral("System Backup completed")).isEmpty(),
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(m_site->prompts.texts().size(), box + 1);

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == good);
    // No collected records are left behind either.
    QCOMPARE(QDir(QFileInfo(txtPath).path()).entryList({QStringLiteral("temp.o*")}, QDir::Files),
             QStringList());

    // Each row says why its device failed.
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray report = csv.readAll();
    QVERIFY2(
        report.contains(";Gate;TZ 8107;memories not read in bootloader mode: Error Reading Device Settings "
                        "(3) The device did not confirm its release: it may still be in bootloader mode, "
                        "and then the next discovery will not find it.\n"),
        report.constData());
    QVERIFY2(report.contains(";Flat 1;TZ 8117;backup file not received\n"), report.constData());
}

void tst_backup_site::backupEndingWithAnIntercomByFtp()
{
    // The last device is read by FTP, whose client reports the end of its transfer half a second
    // late, without text, once the backup dialog has closed.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8117"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=1.4.0"), QStringLiteral("desc=Flat 1")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    form_backup_system* dialog = m_site->startSystemBackup(m_site->path(QStringLiteral("site.sbk")));
    QVERIFY(dialog);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System Backup completed"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QTest::qWait(1500);
    QStringList boxes;
    for (const ScriptedPrompts::Shown& shown : m_site->prompts.shown()) {
        if (shown.kind == QLatin1String("message"))
            boxes << shown.text;
    }
    QCOMPARE(boxes, QStringList{QStringLiteral("System Backup completed")});
}

void tst_backup_site::closeControlDuringABackup()
{
    // The backup's progress box keeps the window's close control from the window: the backup runs to
    // its end and the window stays.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    MainWindow* w = m_site->window();
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    form_backup_system* dialog = m_site->startSystemBackup(file);
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(w->ProgressDialog() && w->ProgressDialog()->isVisible(), 60000);
    w->windowHandle()->close();
    QVERIFY(w->isVisible());
    QVERIFY(!w->IsClosing());
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System Backup completed"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(w->isVisible());
    QVERIFY(QFile::exists(file));
}

void tst_backup_site::restoreOfTheWholeSite()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 1")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    const SbkFixture::Record panel = recordFor(0, "Main gate", 21, true);
    const SbkFixture::Record intercom = recordFor(1, "Flat one", 31, true);
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file({panel, intercom})));
    QVERIFY(m_site->restoreSystem(m_site->path(QStringLiteral("site.sbk"))));
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System restored from backup completed"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QTRY_VERIFY(!m_site->objects().restoreForm->isVisible());

    for (int device = 0; device < 2; ++device) {
        const quint32 seed = device == 0 ? 21 : 31;
        const QByteArray image = imageOf(device);
        QCOMPARE(image.mid(304, 10), QByteArray(device == 0 ? "Main gate\0" : "Flat one\0\0", 10));
        QCOMPARE(image.at(360), '\0'); // the gateway flag is off
        // The device keeps the start words of the firmware it was given.
        QCOMPARE(image.right(8).toHex(), QByteArray("2002000008000200"));
        QCOMPARE(fileOf(device, QStringLiteral("flash.bin")).left(5000), FwTest::firmwareImage(5000, seed));
        QCOMPARE(fileOf(device, QStringLiteral("qspi.bin")), FwTest::pattern(0x100000, seed + 1));
    }
}

void tst_backup_site::closingDuringARestore()
{
    // The flash write paced so that it takes seconds.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate"),
                                                 QStringLiteral("fault=bl:WF:pace=15")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    QByteArray image = imageOf(0);
    image.replace(304, 10, QByteArray("Main gate\0", 10));
    const QByteArray firmware = FwTest::firmwareImage(200 * 1024, 81);
    QVERIFY(writeFile(QStringLiteral("site.sbk"),
                      SbkFixture::file({SbkFixture::record(deviceMac(0), image, QByteArray(), firmware)})));
    QVERIFY(m_site->restoreSystem(m_site->path(QStringLiteral("site.sbk"))));

    // The flash being written: the progress bar counts its 1024-byte blocks (200 of them; the
    // settings image before it has 32).
    MainWindow* w = m_site->window();
    QElapsedTimer clock;
    clock.start();
    bool writing = false;
    while (!writing && clock.elapsed() < 120000) {
        QTest::qWait(5);
        const QProgressDialog* box = w->ProgressDialog();
        writing = box && box->isVisible() && box->maximum() >= 100 && box->value() > 0;
    }
    QVERIFY(writing);

    // The program's own close (the installer's close control is kept from the window by the progress
    // box): it waits for the end of the device's write and says so in the window.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QLabel* status = w->Form()->lblStatus;
    QCOMPARE(status->text(),
             QStringLiteral("Closing: waiting for the end of the device's firmware update..."));
    QVERIFY(status->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 180000);
    QVERIFY(m_site->entry()->shutdown());
    // The device was not left half written: it has the whole firmware and its settings.
    QCOMPARE(fileOf(0, QStringLiteral("flash.bin")).left(firmware.size()), firmware);
    QCOMPARE(imageOf(0).mid(304, 10), QByteArray("Main gate\0", 10));
}

void tst_backup_site::restoreOfChosenDevices()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8127"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Relays")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    const QByteArray panelBefore = imageOf(0);
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file({recordFor(0, "Main gate", 41, true),
                                                                    recordFor(1, "Relay box", 51, false)})));
    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionSpecificDevicesFast));
    form_restore_one_or_more_devices* dialog = m_site->objects().restoreChosenForm;
    QTRY_VERIFY(dialog->isVisible());
    m_site->prompts.answerFile(m_site->path(QStringLiteral("site.sbk")));
    QTest::mouseClick(dialog->Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* table = dialog->Form()->table;
    QTRY_COMPARE(table->rowCount(), 2);
    // Sorted by model number: 8107 first. Only the module is ticked, with a click on its text.
    QCOMPARE(table->item(1, 3)->text(), deviceMac(1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(1, 4)).center());
    QTRY_VERIFY(dialog->Form()->pbRestore->isEnabled());
    QTest::mouseClick(dialog->Form()->pbRestore, Qt::LeftButton);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System restored from backup completed"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const QByteArray module = imageOf(1);
    QCOMPARE(module.mid(304, 10), QByteArray("Relay box\0", 10));
    // A fast restore leaves the firmware as it is.
    QVERIFY(fileOf(1, QStringLiteral("flash.bin")).left(5000) != FwTest::firmwareImage(5000, 51));
    QCOMPARE(m_site->sim.requestCount(0, 590), 0);
    QCOMPARE(imageOf(0), panelBefore);
}

void tst_backup_site::replacementOfADevice()
{
    QString error;
    // The broken gate is gone; a new 8107 with an older firmware takes its place.
    QVERIFY2(m_site->start(
                 {DeviceSimProcess::device(QStringLiteral("8107"), 200, QStringLiteral("172.20.1.20"),
                                           {QStringLiteral("fw=2.7.0"), QStringLiteral("desc=New panel")}),
                  DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                           {QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 1")})},
                 &error),
             qPrintable(error));
    QVERIFY(m_site->discover(2));
    SbkFixture::ImageFields broken;
    broken.id = 100;
    broken.ip = QStringLiteral("172.20.1.10");
    broken.description = "Gate";
    broken.mac = QStringLiteral("02:00:00:00:09:99");
    broken.hardware = 1;
    QByteArray brokenImage = SbkFixture::image(broken);
    // The cloud and MQTT settings of the pattern are whatever they are: the replacement switches
    // them off.
    const SbkFixture::Record record = SbkFixture::record(
        broken.mac, brokenImage, FwTest::pattern(0x100000, 3), FwTest::firmwareImage(7000, 61));
    QVERIFY(
        writeFile(QStringLiteral("site.sbk"), SbkFixture::file({record, recordFor(1, "Flat 1", 71, true)})));

    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionReplaceDevice));
    form_replace_device* dialog = m_site->objects().replaceForm;
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->size(), QSize(320, 85));
    m_site->prompts.answerFile(m_site->path(QStringLiteral("site.sbk")));
    QTest::mouseClick(dialog->Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* backupTable = dialog->Form()->tableBackup;
    QTRY_COMPARE(backupTable->rowCount(), 2);
    QCOMPARE(dialog->size(), QSize(570, 500));
    QCOMPARE(backupTable->item(0, 3)->text(), QStringLiteral("02:00:00:00:09:99"));
    QTest::mouseClick(backupTable->viewport(), Qt::LeftButton, Qt::NoModifier,
                      backupTable->visualItemRect(backupTable->item(0, 1)).center());
    QCOMPARE(dialog->size(), QSize(1141, 540));
    QTableWidget* candidates = dialog->Form()->tableCompatibleDevice;
    QTRY_COMPARE(candidates->rowCount(), 1);
    QCOMPARE(candidates->item(0, 3)->text(), deviceMac(0));
    QCOMPARE(candidates->item(0, 0)->checkState(), Qt::Checked); // not in the backup: offered
    QVERIFY(dialog->Form()->pbRestore->isEnabled());
    QTest::mouseClick(dialog->Form()->pbRestore, Qt::LeftButton);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("It's recommended to remake a backup"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(m_site->prompts.texts().contains(QStringLiteral("System restored from backup completed")));

    const QByteArray image = imageOf(0);
    QCOMPARE(image.mid(288, 2), QByteArray("\x64\x00", 2)); // ID 100
    QCOMPARE(image.mid(304, 5), QByteArray("Gate\0", 5));
    // Its factory area names the replacement itself, not the broken device 02:00:00:00:09:99.
    QCOMPARE(image.mid(32640, 6), SbkFixture::macBytes(deviceMac(0)));
    // Older firmware than the backup's: the backup's firmware is written too.
    QCOMPARE(fileOf(0, QStringLiteral("flash.bin")).left(7000), FwTest::firmwareImage(7000, 61));
    QCOMPARE(m_site->sim.requestCount(1, 590), 0);
}

void tst_backup_site::damagedFileRefused_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("message");
    const QString damaged = QStringLiteral("Damaged file, try again or contact the customer service.");
    QTest::newRow("no magic") << int(Damage::NoMagic) << "Backup file corrupted, please try again.";
    QTest::newRow("bad CRC") << int(Damage::BadCrc) << damaged;
    QTest::newRow("short record") << int(Damage::ShortRecord) << damaged;
    QTest::newRow("truncated") << int(Damage::Truncated) << damaged;
    QTest::newRow("count larger than the records") << int(Damage::CountTooLarge) << damaged;
    QTest::newRow("offsets out of order") << int(Damage::OffsetsOutOfOrder) << damaged;
    QTest::newRow("block that does not uncompress") << int(Damage::NotCompressed) << damaged;
    QTest::newRow("oversized declared size") << int(Damage::OversizedDeclared) << damaged;
}

void tst_backup_site::damagedFileRefused()
{
    QFETCH(int, damage);
    QFETCH(QString, message);
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0")}),
                       DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=2.3.0")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    QVERIFY(writeFile(
        QStringLiteral("bad.sbk"),
        SbkFixture::damaged(Damage(damage), {recordFor(0, "A", 1, true), recordFor(1, "B", 2, true)})));
    QVERIFY(m_site->restoreSystem(m_site->path(QStringLiteral("bad.sbk"))));
    QVERIFY2(m_site->waitForPrompt(message, 60000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // The dialog is reset; the devices were released and never sent into bootloader mode.
    QTRY_VERIFY(!m_site->objects().restoreForm->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(m_site->sim.requestCount(0, 523) >= 1, 20000);
    QCOMPARE(m_site->sim.requestCount(0, 590), 0);
    QCOMPARE(m_site->sim.requestCount(1, 590), 0);
}

void tst_backup_site::startupChoice_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("viewer") << "rbViewer";
    QTest::newRow("restore all, fast") << "rbRestoreAllSystem_Fast";
}

void tst_backup_site::startupChoice()
{
    QFETCH(QString, choice);
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    SbkFixture::ImageFields f;
    QVERIFY(
        writeFile(QStringLiteral("site.sbk"),
                  SbkFixture::file({SbkFixture::record(f.mac, SbkFixture::image(f), QByteArray(), "x")})));
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0")})},
                      &error, {file}),
        qPrintable(error));
    form_backup_choose_on_application_startup* startup = m_site->objects().startupChoiceForm;
    QVERIFY(startup->isVisible());
    QVERIFY(!m_site->window()->isVisible());
    QVERIFY(!startup->Form()->pbContinue->isEnabled());
    auto* button = startup->findChild<QRadioButton*>(choice);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(startup->Form()->pbContinue->isEnabled());
    QTest::mouseClick(startup->Form()->pbContinue, Qt::LeftButton);
    QVERIFY(m_site->window()->isVisible());
    // A second press is not a second choice.
    QTest::mouseClick(startup->Form()->pbContinue, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!startup->isVisible(), 60000);
    if (choice == QLatin1String("rbViewer")) {
        form_backup_viewer* viewer = m_site->objects().viewerForm;
        QVERIFY(viewer->isVisible());
        QTRY_COMPARE(viewer->Form()->table->rowCount(), 1);
        QCOMPARE(viewer->Form()->table->item(0, 3)->text(), QStringLiteral("Gate"));
        // No discovery for the viewer.
        QCOMPARE(m_site->sim.requestCount(0, 500), 0);
        return;
    }
    // The restore choices find the devices first, then open the dialog on the file.
    form_restore_system_backup* restore = m_site->objects().restoreForm;
    QTRY_VERIFY(restore->isVisible());
    QCOMPARE(restore->BackupFilePath(), file);
    QVERIFY(restore->Form()->pbRestoreBackup->isEnabled());
    QCOMPARE(m_site->window()->Form()->tableNorvaDevices->rowCount(), 1);
    QTRY_VERIFY(m_site->objects().network->IsRestoreBackupFast());
}

QTEST_MAIN(tst_backup_site)
#include "tst_backup_site.moc"
