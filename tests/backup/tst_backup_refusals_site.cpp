/*
 * Runs the program with simulated devices and checks the cases it must refuse. A test starts a
 * site, often writes a backup file with chosen records, and then works the real menus and dialogs,
 * or in one case calls the network object directly. The outcome is read from outside: the text of
 * the prompts, the count of request 590 in the simulator, and in some tests the CSV report.
 * Answers for file dialogs and questions are set before the click that needs them.
 */
#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/form_backup_system.h"
#include "backup/form_restore_system_backup.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "network/logmessageerror.h"
#include "network/norvanetwork.h"
#include "ui_form_backup_system.h"
#include "ui_form_restore_system_backup.h"
#include "ui_form_update_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QJsonObject>
#include <QtTest>

// The roads on which a backup, a restore, a replacement or an update ends without touching a
// device, with the program and its site on the site tier: nothing to back up, devices of the
// backup missing from the site (the question, and No), a backup of another site, a settings image
// of the wrong size, a replacement record of another model, and an update whose file was not
// chosen.
class tst_backup_refusals_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nothingToBackUp();
    void devicesMissingFromTheSite_data();
    void devicesMissingFromTheSite();
    void backupOfAnotherSite();
    void settingsImageOfTheWrongSize();
    void replacementRecordOfAnotherModel();
    void updateWithoutAFile();

private:
    // Starts the two-device site that most tests share: device 0 is the 8107 "Gate", device 1 the
    // 8113 "Flat 1". The other helpers take these indexes.
    bool startSite();
    // The address is asked of the simulator, so the site must have been started first.
    QString mac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    bool writeBackup(const QString& name, const QList<SbkFixture::Record>& records);
    // True means only that the restore got under way; how it ends is learned from the prompts.
    bool restoreAll(const QString& file);
    int bootloaderRequests();

    // Replaced for every test and every data row, so no prompt, request count or backup file
    // carries over.
    std::unique_ptr<SiteProgram> m_site;
};

void tst_backup_refusals_site::init()
{
    m_site = std::make_unique<SiteProgram>();
}

void tst_backup_refusals_site::cleanup()
{
    // QtTest calls this after a failed check too, so the program and its site are gone before the
    // next test builds its own.
    m_site.reset();
}

bool tst_backup_refusals_site::startSite()
{
    QString error;
    if (!m_site->start(
            {DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                      {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
             DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"),
                                      {QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 1")})},
            &error)) {
        // The caller's QVERIFY sees only false, so the reason is logged here.
        qWarning() << error;
        return false;
    }
    return m_site->discover(2);
}

bool tst_backup_refusals_site::writeBackup(const QString& name, const QList<SbkFixture::Record>& records)
{
    return FwTest::writeFile(m_site->path(name), SbkFixture::file(records));
}

bool tst_backup_refusals_site::restoreAll(const QString& file)
{
    if (!ShellTest::clickMenuAction(m_site->window()->Form()->actionAllSystem))
        return false;
    form_restore_system_backup* dialog = m_site->objects().restoreForm;
    // The path must be waiting before the click on pbSelectFile, which asks for the file.
    m_site->prompts.answerFile(file);
    QTest::mouseClick(dialog->Form()->pbSelectFile, Qt::LeftButton);
    QTest::mouseClick(dialog->Form()->pbRestoreBackup, Qt::LeftButton);
    // A dialog that has disabled itself right after the click is taken as the sign that the
    // restore began.
    return !dialog->isEnabled();
}

int tst_backup_refusals_site::bootloaderRequests()
{
    // Adds up both devices of the site, so zero means that neither was asked.
    return m_site->sim.requestCount(0, 590) + m_site->sim.requestCount(1, 590);
}

void tst_backup_refusals_site::nothingToBackUp()
{
    QString error;
    // This test needs devices that the program leaves out of a backup, so it starts its own pair
    // instead of calling startSite().
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8128"), 100, QStringLiteral("172.20.1.10")),
                       DeviceSimProcess::device(QStringLiteral("8117"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.3.1")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionCreateSystemBackup));
    form_backup_system* dialog = m_site->objects().backupForm;
    m_site->prompts.answerFile(m_site->path(QStringLiteral("site.sbk")));
    QTest::mouseClick(dialog->Form()->pbSelectFolder, Qt::LeftButton);
    QTest::mouseClick(dialog->Form()->pbCreateBackup, Qt::LeftButton);
    QVERIFY(m_site->waitForPrompt(
                QStringLiteral("The device/s on the network aren't available for backup. Please "
                               "update all the device/s with last firmware version."),
                60000) >= 0);
    QTRY_VERIFY(!dialog->isVisible());
    // A path was chosen, yet a refused backup must not leave even an empty file there.
    QVERIFY(!QFile::exists(m_site->path(QStringLiteral("site.sbk"))));
    QCOMPARE(m_site->sim.requestCount(0, 590) + m_site->sim.requestCount(1, 590), 0);
}

void tst_backup_refusals_site::devicesMissingFromTheSite_data()
{
    QTest::addColumn<int>("missing");
    QTest::addColumn<bool>("andMore");
    // The two rows stand on either side of the limit of the list: eight addresses fit exactly,
    // while nine give eight lines followed by "And more...".
    QTest::newRow("eight missing") << 8 << false;
    QTest::newRow("nine missing") << 9 << true;
}

void tst_backup_refusals_site::devicesMissingFromTheSite()
{
    QFETCH(int, missing);
    QFETCH(bool, andMore);
    QVERIFY(startSite());
    QList<SbkFixture::Record> records;
    SbkFixture::ImageFields f;
    f.mac = mac(0);
    // One record belongs to the real panel, so the backup matches the site in part. With no match
    // at all the program gives the other refusal, tested in backupOfAnotherSite().
    records << SbkFixture::record(f.mac, m_site->sim.image(0), QByteArray(), FwTest::firmwareImage(100, 1));
    for (int i = 0; i < missing; ++i) {
        // The counter fills the last two digits, from 00 up to 07 or 08, so each address is
        // different and all share the prefix counted below.
        f.mac = QStringLiteral("02:00:00:00:0A:%1").arg(i, 2, 10, QLatin1Char('0'));
        records << SbkFixture::record(f.mac, SbkFixture::image(f), QByteArray(), "f");
    }
    QVERIFY(writeBackup(QStringLiteral("site.sbk"), records));
    m_site->prompts.clear();
    m_site->prompts.setDefaultQuestionAnswer(false); // No to the question
    QVERIFY(restoreAll(m_site->path(QStringLiteral("site.sbk"))));
    // The result is the prompt's index in texts(), or negative if it did not come in time, so it
    // is checked before it is used with at().
    const int asked = m_site->waitForPrompt(QStringLiteral("Attention please, there's a trouble."), 60000);
    QVERIFY2(asked >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const QString text = m_site->prompts.texts().at(asked);
    QVERIFY(
        text.startsWith(QStringLiteral("Attention please, there's a trouble. The following devices wasn't "
                                       "found: \n- 02:00:00:00:0A:")));
    QCOMPARE(text.count(QStringLiteral("- 02:00:00:00:0A:")), 8);
    QCOMPARE(text.contains(QStringLiteral("And more... \n")), andMore);
    QVERIFY(
        text.endsWith(QStringLiteral("Do you want continue to restore backup (YES) or do you want abort all "
                                     "(NO)?")));
    // No: the dialog closes, nothing is touched, the report holds only its header.
    QTRY_VERIFY(!m_site->objects().restoreForm->isVisible());
    // Gives a late request time to reach the simulator; a count taken at once could be zero too
    // early.
    QTest::qWait(500);
    QCOMPARE(bootloaderRequests(), 0);
    QFile csv(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("restore_error"),
                                                             QStringLiteral(".csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The header alone shows that no device was reported as failed.
    QCOMPARE(csv.readAll().trimmed(), QByteArray("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON"));
    QVERIFY(!m_site->objects().network->IsRestoreBackupFast());
}

void tst_backup_refusals_site::backupOfAnotherSite()
{
    QVERIFY(startSite());
    SbkFixture::ImageFields f;
    f.mac = QStringLiteral("02:00:00:00:0B:01");
    QVERIFY(
        writeBackup(QStringLiteral("other.sbk"), {SbkFixture::record(f.mac, SbkFixture::image(f), {}, "f")}));
    QVERIFY(restoreAll(m_site->path(QStringLiteral("other.sbk"))));
    QVERIFY(m_site->waitForPrompt(
                QStringLiteral(
                    "The devices present into the selected backup not corresponding with this system."),
                60000) >= 0);
    QTRY_VERIFY(!m_site->objects().restoreForm->isVisible());
    QCOMPARE(bootloaderRequests(), 0);
}

void tst_backup_refusals_site::settingsImageOfTheWrongSize()
{
    QVERIFY(startSite());
    // The panel's record holds half an image; the intercom's is right but is not in the restore.
    const QByteArray half = m_site->sim.image(0).left(16384);
    // The record carries the panel's own address, so it is matched to a device and the refusal
    // comes from its 16384-byte settings image.
    QVERIFY(writeBackup(QStringLiteral("site.sbk"),
                        {SbkFixture::record(mac(0), half, QByteArray(), FwTest::firmwareImage(100, 1))}));
    QVERIFY(restoreAll(m_site->path(QStringLiteral("site.sbk"))));
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 120000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(bootloaderRequests(), 0);
    QFile csv(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("restore_error"),
                                                             QStringLiteral(".csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The row must name the panel by the description given in startSite() and by its model.
    QVERIFY(csv.readAll().contains(";Gate;TZ 8107"));
}

void tst_backup_refusals_site::replacementRecordOfAnotherModel()
{
    QVERIFY(startSite());
    // A record of an intercom handed over for the panel: refused before anything is sent.
    const QList<InfoDeviceBackup> records{
        InfoDeviceBackup{mac(0), m_site->sim.image(1), FwTest::firmwareImage(100, 1), QByteArray()}};
    NorvaNetwork* network = m_site->objects().network;
    // The call is queued, so it runs from the event loop during the wait below. The lambda holds
    // its own copy of the records.
    QMetaObject::invokeMethod(
        network, [network, records] { network->OnRestoreReplaceSystemBackup(records, QByteArray(3, '\0')); },
        Qt::QueuedConnection);
    QVERIFY(m_site->waitForPrompt(
                QStringLiteral("The backup record is not of the model of the replacement device"), 60000) >=
            0);
    QCOMPARE(bootloaderRequests(), 0);
}

void tst_backup_refusals_site::updateWithoutAFile()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=0.9.0")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(1));
    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionUpdateOneOrMoreDevices));
    form_update_one_or_more_devices* dialog = m_site->objects().updateOneOrMoreForm;
    QTRY_VERIFY(dialog->isVisible());
    // With the device selected, the file is the only thing the update lacks.
    QTest::mouseClick(dialog->Form()->pbSelectAll, Qt::LeftButton);
    m_site->prompts.answerFile(QString()); // the file dialog cancelled
    QTest::mouseClick(dialog->Form()->pbUpdate, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QTest::qWait(300);
    // This site has one device, so bootloaderRequests(), which also asks device 1, does not fit.
    QCOMPARE(m_site->sim.requestCount(0, 590), 0);
    // A cancelled choice of file must not end in a message of success.
    QVERIFY(m_site->prompts.texts().filter(QStringLiteral("completed")).isEmpty());
    // The report starts afresh all the same.
    QFile csv(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("update_batch_error"),
                                                             QStringLiteral(".csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll().trimmed(), QByteArray("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON"));
}

QTEST_MAIN(tst_backup_refusals_site)
#include "tst_backup_refusals_site.moc"
