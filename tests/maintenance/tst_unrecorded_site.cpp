#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/form_backup_system.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_system_backup.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "maintenance/form_update_multi_devices.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "network/norvanetwork.h"
#include "platform/programfolder.h"
#include "siteupdatesteps.h"
#include "ui_form_backup_system.h"
#include "ui_form_replace_device.h"
#include "ui_form_update_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

// Every procedure that puts a device into bootloader mode, started while the firmware library's
// run-state record cannot be written (a folder or a FIFO at its name), with the whole program on the
// site tier: the note before the 590 is refused with what stands at the record's name, in one box;
// no 590 reaches any device; the procedure ends at once, waiting for no device (the library's device
// wait alone is 50 s), reports no success, and a batch or a whole-site run asks no further device.
class tst_unrecorded_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void procedureEndsAtOnce_data();
    void procedureEndsAtOnce();

private:
    QString recordPath() const
    {
        return QDir(ProgramFolder::path()).filePath(QStringLiteral("bootloader-sends.txt"));
    }
    void clearRecord();
    bool startWith(const QStringList& devices, int rows);
    QString deviceMac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    // Starts the procedure as the installer does; false when a step could not be taken.
    bool startProcedure(const QString& caller);
    // The network thread took a queued call within timeoutMs: no procedure holds it.
    bool networkIdle(int timeoutMs);

    std::unique_ptr<SiteProgram> m_site;
};

void tst_unrecorded_site::init()
{
    // A run of its own reading the program folder: what an earlier test function left counts for
    // nothing.
    FwPlatform::resetToDefaults();
    clearRecord();
    m_site = std::make_unique<SiteProgram>();
    FwPlatform::setTimeoutScale(0.25);
}

void tst_unrecorded_site::cleanup()
{
    m_site.reset();
    FwPlatform::setTimeoutScale(1.0);
    clearRecord();
    FwPlatform::resetToDefaults();
}

void tst_unrecorded_site::clearRecord()
{
    const QByteArray name = QFile::encodeName(recordPath());
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        ::rmdir(name.constData());
    else
        ::unlink(name.constData());
}

bool tst_unrecorded_site::startWith(const QStringList& devices, int rows)
{
    QString error;
    if (!m_site->start(devices, &error)) {
        qWarning() << error;
        return false;
    }
    return m_site->discover(rows);
}

bool tst_unrecorded_site::startProcedure(const QString& caller)
{
    MainWindow* w = m_site->window();
    const QString hex = m_site->path(QStringLiteral("fw_8107_2.8.0.hex"));
    if (caller == QLatin1String("row"))
        return SiteUpdateSteps::updateFromRow(*m_site, 100, hex);
    if (caller == QLatin1String("chosen")) {
        form_update_one_or_more_devices* dialog =
            SiteUpdateSteps::openChosenDevices(*m_site, QStringLiteral("8107"));
        if (!dialog)
            return false;
        auto* ui = dialog->Form();
        if (ui->DeviceList->count() != 2)
            return false;
        QTest::mouseClick(ui->pbSelectAll, Qt::LeftButton);
        m_site->prompts.answerFile(hex);
        m_site->prompts.answerQuestion(true);
        QTest::mouseClick(ui->pbUpdate, Qt::LeftButton);
        return dialog->GetDevicesCount() == 2;
    }
    if (caller == QLatin1String("model"))
        return SiteUpdateSteps::updateByModel(*m_site, hex);
    if (caller == QLatin1String("backup"))
        return m_site->startSystemBackup(m_site->path(QStringLiteral("site.sbk"))) != nullptr;
    if (caller == QLatin1String("restore")) {
        QList<SbkFixture::Record> records;
        for (int device = 0; device < 2; ++device)
            records << SbkFixture::record(deviceMac(device), m_site->sim.image(device), QByteArray(),
                                          FwTest::firmwareImage(5000, quint32(21 + device)));
        return FwTest::writeFile(m_site->path(QStringLiteral("restore.sbk")), SbkFixture::file(records)) &&
               m_site->restoreSystem(m_site->path(QStringLiteral("restore.sbk")));
    }
    // The replacement of a panel that is gone by the new one of the site.
    SbkFixture::ImageFields broken;
    broken.id = 100;
    broken.ip = QStringLiteral("172.20.1.10");
    broken.description = "Gate";
    broken.mac = QStringLiteral("02:00:00:00:09:99");
    const SbkFixture::Record record = SbkFixture::record(broken.mac, SbkFixture::image(broken), QByteArray(),
                                                         FwTest::firmwareImage(5000, 61));
    if (!FwTest::writeFile(m_site->path(QStringLiteral("replace.sbk")), SbkFixture::file({record})))
        return false;
    if (!ShellTest::clickMenuAction(w->Form()->actionReplaceDevice))
        return false;
    form_replace_device* dialog = m_site->objects().replaceForm;
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return false;
    m_site->prompts.answerFile(m_site->path(QStringLiteral("replace.sbk")));
    QTest::mouseClick(dialog->Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* backupTable = dialog->Form()->tableBackup;
    if (!QTest::qWaitFor([backupTable] { return backupTable->rowCount() == 1; }, 5000))
        return false;
    QTest::mouseClick(backupTable->viewport(), Qt::LeftButton, Qt::NoModifier,
                      backupTable->visualItemRect(backupTable->item(0, 1)).center());
    QTableWidget* candidates = dialog->Form()->tableCompatibleDevice;
    if (!QTest::qWaitFor([candidates] { return candidates->rowCount() == 1; }, 5000) ||
        !dialog->Form()->pbRestore->isEnabled())
        return false;
    QTest::mouseClick(dialog->Form()->pbRestore, Qt::LeftButton);
    return true;
}

bool tst_unrecorded_site::networkIdle(int timeoutMs)
{
    std::atomic<bool> idle{false};
    QMetaObject::invokeMethod(
        m_site->objects().network, [&idle] { idle = true; }, Qt::QueuedConnection);
    const bool taken = QTest::qWaitFor([&idle] { return idle.load(); }, timeoutMs);
    // Never return while the call may still run on our stack's flag.
    if (!taken)
        (void)QTest::qWaitFor([&idle] { return idle.load(); }, 120000);
    return taken;
}

void tst_unrecorded_site::procedureEndsAtOnce_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("entry"); // what stands at the record's name: "folder" or "fifo"
    QTest::newRow("update of one device, a folder at the record's name") << "row"
                                                                         << "folder";
    QTest::newRow("update of chosen devices, a FIFO at the record's name") << "chosen"
                                                                           << "fifo";
    QTest::newRow("update by model, a folder at the record's name") << "model"
                                                                    << "folder";
    QTest::newRow("whole-site backup, a FIFO at the record's name") << "backup"
                                                                    << "fifo";
    QTest::newRow("whole-site restore, a folder at the record's name") << "restore"
                                                                       << "folder";
    QTest::newRow("replacement, a FIFO at the record's name") << "replace"
                                                              << "fifo";
}

void tst_unrecorded_site::procedureEndsAtOnce()
{
    QFETCH(QString, caller);
    QFETCH(QString, entry);
    const bool update = caller == QLatin1String("row") || caller == QLatin1String("chosen") ||
                        caller == QLatin1String("model");
    QStringList devices;
    int rows = 2;
    if (update) {
        devices << DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                            {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate")})
                << DeviceSimProcess::device(QStringLiteral("8107"), 101, QStringLiteral("172.20.1.11"),
                                            {QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Garage")});
    } else if (caller == QLatin1String("replace")) {
        devices << DeviceSimProcess::device(QStringLiteral("8107"), 200, QStringLiteral("172.20.1.20"),
                                            {QStringLiteral("fw=2.7.0"), QStringLiteral("desc=New panel")});
        rows = 1;
    } else {
        devices << DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                            {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")})
                << DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                            {QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 1")});
    }
    QVERIFY(startWith(devices, rows));
    QVERIFY(FwTest::writeFile(m_site->path(QStringLiteral("fw_8107_2.8.0.hex")),
                              FwTest::hexText(0x08000000, FwTest::firmwareImage(6000, 11))));
    // The record could be made at start (none was there); then something takes its name.
    const QString record = recordPath();
    QVERIFY(!QFileInfo::exists(record));
    if (entry == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(record));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
    const QString what =
        entry == QLatin1String("folder") ? QStringLiteral("a folder") : QStringLiteral("a FIFO");
    const QString refusal =
        QStringLiteral(
            "The procedure was not started: the program cannot write its record of the devices it "
            "puts into bootloader mode in its folder %1 (%2 stands at the record's name, %3). Remove "
            "it, then repeat the procedure: the program makes its record anew.")
            .arg(ProgramFolder::path(), what, record);

    m_site->prompts.clear();
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(startProcedure(caller), qPrintable(caller));
    const int shown = m_site->waitForPrompt(refusal, 60000);
    QVERIFY2(shown >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    // Ended at once: the network thread is free again, no library procedure holds it.
    QVERIFY(networkIdle(15000));
    const qint64 tookMs = clock.elapsed();
    QVERIFY2(tookMs < 25000, qPrintable(QStringLiteral("%1 ms").arg(tookMs)));
    QTest::qWait(500);

    // One box, the refusal, critical; no success said.
    QStringList messages;
    for (const ScriptedPrompts::Shown& s : m_site->prompts.shown()) {
        if (s.kind == QLatin1String("message"))
            messages << s.text;
    }
    QCOMPARE(messages, QStringList{refusal});
    QCOMPARE(m_site->prompts.shown().at(shown).icon, Prompts::Icon::Critical);
    // Nothing went to any device; what stands at the name is as it was.
    for (int device = 0; device < rows; ++device)
        QCOMPARE(m_site->sim.requestCount(device, 590), 0);
    struct stat st
    {
    };
    QCOMPARE(::lstat(QFile::encodeName(record).constData(), &st), 0);
    QVERIFY(entry == QLatin1String("folder") ? S_ISDIR(st.st_mode) : S_ISFIFO(st.st_mode));
    // The dialogs the procedure ran from are closed; no backup file was written.
    if (caller == QLatin1String("chosen"))
        QTRY_VERIFY(!m_site->objects().updateOneOrMoreForm->isVisible());
    if (caller == QLatin1String("model"))
        QTRY_VERIFY(!m_site->objects().updateMultiForm->isVisible());
    if (caller == QLatin1String("backup")) {
        QTRY_VERIFY(!m_site->objects().backupForm->isVisible());
        QVERIFY(!QFileInfo::exists(m_site->path(QStringLiteral("site.sbk"))));
    }
    if (caller == QLatin1String("restore"))
        QTRY_VERIFY(!m_site->objects().restoreForm->isVisible());
    if (caller == QLatin1String("replace"))
        QTRY_VERIFY(!m_site->objects().replaceForm->isVisible());
}

QTEST_MAIN(tst_unrecorded_site)
#include "tst_unrecorded_site.moc"
