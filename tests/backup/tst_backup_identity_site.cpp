#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/form_backup_system.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "network/logmessageerror.h"
#include "ui_form_replace_device.h"
#include "ui_form_restore_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QJsonObject>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

// Another device at the shared bootloader address in place of the one a backup or a restore put
// into bootloader mode, on the site tier with the whole program: a panel put into bootloader mode
// right after the target's 590, right after its "B!" and in the middle of its reads or writes, of
// another model and of the target's own. No record holds another device's memories, nothing is
// written to the other device, no success is reported over either, and the procedures go on with
// the next device only once no device announces itself any more. A record an earlier version wrote
// with another device's memories is never restored.
class tst_backup_identity_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backupWithAnotherPanel_data();
    void backupWithAnotherPanel();
    void backupWhileAPanelKeepsAnnouncing();
    void restoreWithAnotherPanel_data();
    void restoreWithAnotherPanel();
    void recordOfAnotherDeviceNotRestored_data();
    void recordOfAnotherDeviceNotRestored();
    void replacementFromARecordOfAnotherDevice();

private:
    // The site of the fault as the installer met it, and two panels not yet initialised (left so by
    // the discovery's question) that the triggers put into bootloader mode: nothing backs them up.
    bool startSite();
    QString mac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    QByteArray fileOf(int device, const QString& name);
    // A device's memories, to prove nothing was written to it: settings image, flash, QSPI. A flash or
    // QSPI the device never had in bootloader mode counts as erased (all 0xFF) once it has.
    QList<QByteArray> memoriesOf(int device);
    static bool unchanged(const QList<QByteArray>& before, const QList<QByteArray>& after);
    QByteArray report(const QString& name, const QString& extension);
    // Every label the progress box shows until a prompt with `until` appears (bounded).
    QStringList labelsUntil(const QString& until, int timeoutMs);

    std::unique_ptr<SiteProgram> m_site;
};

namespace {

// The site's devices, in the simulator's order.
enum Device
{
    Gate = 0,      // 8107, ID 100
    Flat = 1,      // 8116, ID 101 (files by FTP, no bootloader mode)
    Keypad = 2,    // 8102V, ID 102, MAC 02:4E:C0:A8:01:32
    Door = 3,      // 8107, ID 103: the target
    Side = 4,      // 8109, ID 104
    Spare8107 = 5, // not initialised
    Spare8102 = 6, // not initialised
};

// Where a settings image's factory area (its MAC first) begins, by the image's size.
int factoryAreaAt(int imageSize)
{
    switch (imageSize) {
    case 32768:
        return 32640;
    case 131072:
        return 130944;
    case 8192:
        return 8064;
    default:
        return -1;
    }
}

QString macText(const QByteArray& six)
{
    return QString::fromLatin1(six.toHex(':')).toUpper();
}

} // namespace

void tst_backup_identity_site::init()
{
    m_site = std::make_unique<SiteProgram>();
}

void tst_backup_identity_site::cleanup()
{
    m_site.reset();
}

bool tst_backup_identity_site::startSite()
{
    // A panel in bootloader mode that hears nothing times out a few seconds later, as a device does
    // after its warning: the other panel is gone again before the next device's turn.
    const QStringList timesOut{QStringLiteral("fault=bl:TW:idle=3000"), QStringLiteral("fault=bl:TW:leave=500")};
    QString error;
    if (!m_site->start(
            {DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                      QStringList{QStringLiteral("desc=Gate")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8116"), 101, QStringLiteral("172.20.1.11"),
                                      {QStringLiteral("desc=Flat 1")}),
             DeviceSimProcess::device(QStringLiteral("8102V"), 102, QStringLiteral("172.20.1.12"),
                                      QStringList{QStringLiteral("mac=02:4E:C0:A8:01:32"),
                                                  QStringLiteral("desc=DP__102")} +
                                          timesOut),
             DeviceSimProcess::device(QStringLiteral("8107"), 103, QStringLiteral("172.20.1.13"),
                                      QStringList{QStringLiteral("desc=Door")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8109"), 104, QStringLiteral("172.20.1.14"),
                                      QStringList{QStringLiteral("desc=Side")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8107"), 65535, QStringLiteral("172.20.1.20"), timesOut),
             DeviceSimProcess::device(QStringLiteral("8102V"), 65535, QStringLiteral("172.20.1.21"), timesOut)},
            &error)) {
        qWarning() << error;
        return false;
    }
    return m_site->discover(7);
}

QByteArray tst_backup_identity_site::fileOf(int device, const QString& name)
{
    if (!m_site->sim.dump())
        return QByteArray("(no dump)");
    QFile f(m_site->sim.deviceFolder(device) + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QList<QByteArray> tst_backup_identity_site::memoriesOf(int device)
{
    return {m_site->sim.image(device), fileOf(device, QStringLiteral("flash.bin")),
            fileOf(device, QStringLiteral("qspi.bin"))};
}

bool tst_backup_identity_site::unchanged(const QList<QByteArray>& before, const QList<QByteArray>& after)
{
    if (before.size() != 3 || after.size() != 3 || before.first() != after.first())
        return false;
    for (int i = 1; i < 3; ++i) {
        const bool erased = before.at(i) == QByteArray("(missing)") &&
                            (after.at(i) == before.at(i) || after.at(i).count(char(0xFF)) == after.at(i).size());
        if (!erased && before.at(i) != after.at(i))
            return false;
    }
    return true;
}

QByteArray tst_backup_identity_site::report(const QString& name, const QString& extension)
{
    QFile f(LogMessageError::GetInstance()->GetLogFilePath(name, extension));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList tst_backup_identity_site::labelsUntil(const QString& until, int timeoutMs)
{
    QStringList labels;
    QElapsedTimer clock;
    clock.start();
    while (m_site->prompts.texts().filter(until).isEmpty() && clock.elapsed() < timeoutMs) {
        if (QProgressDialog* box = m_site->window()->ProgressDialog()) {
            if (labels.isEmpty() || labels.last() != box->labelText())
                labels << box->labelText();
        }
        QTest::qWait(20);
    }
    return labels;
}

void tst_backup_identity_site::backupWithAnotherPanel_data()
{
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("event"); // the trigger's event on the target, the 8107 ID 103
    // "bootloader": the other announces itself; "shares": it takes the target's address after it, so
    // that the PC's requests reach it (both heard the "B!"; before the B!: the one at the target's).
    QTest::addColumn<QString>("verb");
    QTest::addColumn<int>("delayMs");
    // As the installer saw it: the site's 8102V put into bootloader mode 0.7 s after the 8107's 590.
    QTest::newRow("the site's 8102V 0.7 s after the 590") << int(Keypad) << "590" << "bootloader" << 700;
    QTest::newRow("another model, before the B!") << int(Spare8102) << "590" << "shares" << 0;
    QTest::newRow("another model, after the B!") << int(Spare8102) << "answer" << "bootloader" << 0;
    QTest::newRow("another model, mid-read") << int(Spare8102) << "rx:RE:8" << "shares" << 0;
    QTest::newRow("the same model, before the B!") << int(Spare8107) << "590" << "shares" << 0;
    QTest::newRow("the same model, after the B!") << int(Spare8107) << "answer" << "bootloader" << 0;
    QTest::newRow("the same model, mid-read") << int(Spare8107) << "rx:RE:8" << "shares" << 0;
    // A bootloader of another kind (the 8109's memories are four times as large).
    QTest::newRow("the site's 8109, before the B!") << int(Side) << "590" << "shares" << 0;
}

void tst_backup_identity_site::backupWithAnotherPanel()
{
    QFETCH(int, other);
    QFETCH(QString, event);
    QFETCH(QString, verb);
    QFETCH(int, delayMs);
    QVERIFY(startSite());
    const QList<QByteArray> otherBefore = memoriesOf(other);
    QVERIFY(!m_site->sim.command(QStringLiteral("trigger %1 %2 %3 %4 %5")
                                     .arg(int(Door))
                                     .arg(event, verb)
                                     .arg(other)
                                     .arg(delayMs))
                 .isEmpty());
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    QVERIFY(m_site->startSystemBackup(file));
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System Backup completed"), 600000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY2(!m_site->sim.events(int(Door), QStringLiteral("trigger")).isEmpty(), "the trigger did not fire");

    // No record holds another device's memories: each record's settings image names its MAC at the
    // start of its factory area, and is that device's image.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QList<SbkFixture::ReadRecord> records;
    QString why;
    QVERIFY2(SbkFixture::read(f.readAll(), &records, &why), qPrintable(why));
    QStringList backedUp;
    for (const SbkFixture::ReadRecord& r : qAsConst(records)) {
        const int at = factoryAreaAt(r.eeprom.size());
        QVERIFY2(at > 0, qPrintable(r.mac));
        QCOMPARE(macText(r.eeprom.mid(at, 6)), r.mac);
        int device = -1;
        for (int d = 0; d < 7 && device < 0; ++d) {
            if (mac(d) == r.mac)
                device = d;
        }
        QVERIFY2(device == Gate || device == Flat || device == Keypad || device == Door || device == Side,
                 qPrintable(r.mac));
        QCOMPARE(r.eeprom, m_site->sim.image(device));
        backedUp << r.mac;
    }
    // Nothing was written to the other device.
    QVERIFY(unchanged(otherBefore, memoriesOf(other)));

    // Each of the five devices is either in the file or named in the report with its reason.
    const QByteArray csv = report(QStringLiteral("backup_error"), QStringLiteral(".csv"));
    const QList<QByteArray> rows = csv.split('\n').mid(2);
    for (const int d : {int(Gate), int(Flat), int(Keypad), int(Door), int(Side)}) {
        const bool inFile = backedUp.contains(mac(d));
        // The MAC column (a reason may name a MAC too).
        const bool failed = std::any_of(rows.cbegin(), rows.cend(), [&](const QByteArray& row) {
            return row.split(';').value(2) == mac(d).toLatin1();
        });
        QVERIFY2(inFile != failed, qPrintable(mac(d) + QStringLiteral(": ") + QString::fromUtf8(csv) +
                                              QStringLiteral(" / ") + backedUp.join(QLatin1Char(','))));
    }
    if (backedUp.contains(mac(Door)))
        return;
    // The target failed: its row says another device answered in its place, and so does the closing box.
    const int box = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 20000);
    QVERIFY(box >= 0);
    const QString shown = m_site->prompts.texts().at(box);
    const QByteArray prefix = "103;172.20.1.13;" + mac(Door).toLatin1() + ";Door;TZ 8107;";
    QByteArray row;
    for (const QByteArray& r : rows) {
        if (r.startsWith(prefix))
            row = r.mid(prefix.size());
    }
    QVERIFY2(!row.isEmpty(), csv.constData());
    // The host's own check of the image read (it names the MAC the image read holds: the other
    // device's, or none where what was read is no device's whole image), or the update library's proof
    // before it.
    const QRegularExpression hostText(QStringLiteral(
        "^another device answered in bootloader mode in its place \\(the settings image read names the MAC "
        "address ([0-9A-F]{2}(:[0-9A-F]{2}){5})\\): nothing of it was kept$"));
    const QRegularExpressionMatch named = hostText.match(QString::fromUtf8(row));
    const bool hostCheck = named.hasMatch();
    if (hostCheck)
        QVERIFY2(named.captured(1) != mac(Door), row.constData());
    QVERIFY2(hostCheck || row.startsWith("memories not read in bootloader mode: "), row.constData());
    QVERIFY2(shown.contains(QStringLiteral("<br>103 - Door: ") + QString::fromUtf8(row).toHtmlEscaped()),
             qPrintable(shown));
    if (hostCheck)
        QVERIFY2(shown.contains(QStringLiteral("<br><br>Another device answered in bootloader mode in place of "
                                               "these devices; nothing of it was kept:<br>103 - Door")),
                 qPrintable(shown));
}

void tst_backup_identity_site::backupWhileAPanelKeepsAnnouncing()
{
    // A panel comes into bootloader mode after the first device's "B!" and keeps announcing itself (it
    // never times out). The backup waits, the seconds shown, then leaves the other bootloader-road
    // device undone; the 8116 needs no bootloader mode and is backed up.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8116"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("desc=Flat 1")}),
                       DeviceSimProcess::device(QStringLiteral("8107"), 103, QStringLiteral("172.20.1.13"),
                                                {QStringLiteral("desc=Door")}),
                       DeviceSimProcess::device(QStringLiteral("8107"), 65535, QStringLiteral("172.20.1.20"),
                                                {QStringLiteral("fault=bl:TW:idle=0")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(4));
    // Whichever panel goes first.
    for (const int d : {0, 2})
        QVERIFY(!m_site->sim.command(QStringLiteral("trigger %1 answer bootloader 3").arg(d)).isEmpty());
    const QList<QByteArray> spareBefore = memoriesOf(3);
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    QVERIFY(m_site->startSystemBackup(file));
    const QStringList labels = labelsUntil(QStringLiteral("System Backup completed"), 600000);
    QVERIFY2(!m_site->prompts.texts().filter(QStringLiteral("System Backup completed")).isEmpty(),
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const int box = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 20000);
    QVERIFY(box >= 0);
    const QString shown = m_site->prompts.texts().at(box);

    // The panel that went first, and the one left undone.
    const bool gateFirst = !m_site->sim.events(0, QStringLiteral("trigger")).isEmpty();
    const int undone = gateFirst ? 2 : 0;
    const QString undoneName = gateFirst ? QStringLiteral("103 - Door") : QStringLiteral("100 - Gate");
    const QByteArray csv = report(QStringLiteral("backup_error"), QStringLiteral(".csv"));
    const QByteArray undoneRow =
        (gateFirst ? QByteArray("103;172.20.1.13;") : QByteArray("100;172.20.1.10;")) + mac(undone).toLatin1() +
        (gateFirst ? ";Door" : ";Gate") +
        ";TZ 8107;not done: a device in bootloader mode kept announcing itself and could have answered in its "
        "place\n";
    QVERIFY2(csv.contains(undoneRow), csv.constData());
    QVERIFY2(shown.contains(QStringLiteral("<br><br>These devices were not done because a device in bootloader "
                                           "mode kept announcing itself:<br>") +
                            undoneName),
             qPrintable(shown));
    QCOMPARE(m_site->sim.requestCount(undone, 590), 0);

    // The wait, second by second, in the box.
    const QRegularExpression waiting(
        QStringLiteral("\nWaiting until no other device announces itself in bootloader mode: (\\d+) s\n"));
    QList<int> countdown;
    for (const QString& label : labels) {
        const QRegularExpressionMatch m = waiting.match(label);
        if (m.hasMatch() && (countdown.isEmpty() || countdown.last() != m.captured(1).toInt()))
            countdown << m.captured(1).toInt();
    }
    QVERIFY2(countdown.size() >= 50, qPrintable(labels.join(QLatin1Char('|'))));
    QCOMPARE(countdown.first(), 60);
    for (int i = 1; i < countdown.size(); ++i)
        QCOMPARE(countdown.at(i), countdown.at(i - 1) - 1);
    QVERIFY(!labels.last().contains(QStringLiteral("Waiting until")));

    // The file holds the 8116 and, when it read its own memories, the first panel; never the spare.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QList<SbkFixture::ReadRecord> records;
    QVERIFY(SbkFixture::read(f.readAll(), &records, nullptr));
    QStringList macs;
    for (const SbkFixture::ReadRecord& r : qAsConst(records)) {
        QCOMPARE(macText(r.eeprom.mid(factoryAreaAt(r.eeprom.size()), 6)), r.mac);
        macs << r.mac;
    }
    QVERIFY(macs.contains(mac(1)));
    QVERIFY(!macs.contains(mac(undone)) && !macs.contains(mac(3)));
    QVERIFY(unchanged(spareBefore, memoriesOf(3)));
}

void tst_backup_identity_site::restoreWithAnotherPanel_data()
{
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("event"); // on the target, the 8107 ID 103
    QTest::addColumn<QString>("verb");  // as for the backup
    QTest::newRow("another model, before the B!") << int(Spare8102) << "590" << "shares";
    QTest::newRow("another model, after the B!") << int(Spare8102) << "answer" << "bootloader";
    QTest::newRow("another model, mid-write") << int(Spare8102) << "rx:WE:3" << "shares";
    QTest::newRow("the same model, before the B!") << int(Spare8107) << "590" << "shares";
    QTest::newRow("the same model, after the B!") << int(Spare8107) << "answer" << "bootloader";
    QTest::newRow("the same model, mid-write") << int(Spare8107) << "rx:WE:3" << "shares";
}

void tst_backup_identity_site::restoreWithAnotherPanel()
{
    // The restore of the 8107 ID 103 and of the 8109 after it from a backup: another panel comes into
    // bootloader mode at the moment of the row. Nothing is written to it; the target is either restored
    // (its own memories hold the record) or reported failed, never "completed" over the other's.
    QFETCH(int, other);
    QFETCH(QString, event);
    QFETCH(QString, verb);
    QVERIFY(startSite());
    QByteArray door = m_site->sim.image(Door);
    door.replace(304, 32, QByteArray("Door restored", 13) + QByteArray(19, '\0'));
    QByteArray side = m_site->sim.image(Side);
    side.replace(304, 32, QByteArray("Side restored", 13) + QByteArray(19, '\0'));
    const QByteArray firmware = FwTest::firmwareImage(6000, 91);
    QVERIFY(FwTest::writeFile(m_site->path(QStringLiteral("site.sbk")),
                              SbkFixture::file({SbkFixture::record(mac(Door), door, QByteArray(), firmware),
                                                SbkFixture::record(mac(Side), side, QByteArray(), firmware)})));
    const QList<QByteArray> otherBefore = memoriesOf(other);
    QVERIFY(!m_site->sim.command(QStringLiteral("trigger %1 %2 %3 %4").arg(int(Door)).arg(event, verb).arg(other))
                 .isEmpty());
    QVERIFY(m_site->restoreSystem(m_site->path(QStringLiteral("site.sbk"))));
    // The main window counts a failed device as handled: the completion box comes in every case, the
    // report's box after it when a device failed.
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System restored from backup completed"), 600000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const int failedBox = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 5000);
    QVERIFY2(!m_site->sim.events(int(Door), QStringLiteral("trigger")).isEmpty(), "the trigger did not fire");

    QVERIFY(unchanged(otherBefore, memoriesOf(other)));
    const QByteArray csv = report(QStringLiteral("restore_error"), QStringLiteral(".csv"));
    const bool doorFailed = csv.contains("\n103;172.20.1.13;" + mac(Door).toLatin1() + ";Door;TZ 8107;");
    const bool doorRestored = m_site->sim.image(Door).mid(304, 14) == QByteArray("Door restored\0", 14) &&
                              fileOf(Door, QStringLiteral("flash.bin")).left(6000) == firmware;
    QVERIFY2(doorFailed != doorRestored, csv.constData());
    if (doorFailed) {
        QVERIFY(failedBox >= 0);
        // Its memories were not given another device's identity either.
        QCOMPARE(macText(m_site->sim.image(Door).mid(32640, 6)), mac(Door));
        QCOMPARE(m_site->sim.image(Door).mid(288, 2), QByteArray("\x67\x00", 2)); // still ID 103
    }
    // The device after it was restored, or is named as not done.
    const bool sideRestored = m_site->sim.image(Side).mid(304, 14) == QByteArray("Side restored\0", 14);
    QVERIFY2(sideRestored || csv.contains("\n104;172.20.1.14;" + mac(Side).toLatin1() + ";Side;TZ 8109;"),
             csv.constData());
}

void tst_backup_identity_site::recordOfAnotherDeviceNotRestored_data()
{
    QTest::addColumn<bool>("chosen"); // Restore > Specific Devices, else Restore > All System
    QTest::newRow("the whole site") << false;
    QTest::newRow("the device chosen") << true;
}

void tst_backup_identity_site::recordOfAnotherDeviceNotRestored()
{
    // A file an earlier version wrote: the record under the 8107 ID 103's MAC holds the 8102V's image
    // (its factory area names 02:4E:C0:A8:01:32, ID 102, "DP__102"). Its restore would give the 8107
    // the 8102V's ID and description. It is refused with its reason and nothing is sent to the 8107;
    // the 8109's record of the same file is restored.
    QFETCH(bool, chosen);
    QVERIFY(startSite());
    const QByteArray keypad = m_site->sim.image(Keypad);
    QCOMPARE(keypad.mid(32640, 6), QByteArray("\x02\x4E\xC0\xA8\x01\x32", 6));
    QByteArray side = m_site->sim.image(Side);
    side.replace(304, 32, QByteArray("Side restored", 13) + QByteArray(19, '\0'));
    QVERIFY(FwTest::writeFile(
        m_site->path(QStringLiteral("old.sbk")),
        SbkFixture::file({SbkFixture::record(mac(Door), keypad, QByteArray(), FwTest::firmwareImage(5000, 7)),
                          SbkFixture::record(mac(Side), side, QByteArray(), FwTest::firmwareImage(5000, 8))})));
    const QByteArray doorBefore = m_site->sim.image(Door);
    if (chosen) {
        QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionSpecificDevices));
        form_restore_one_or_more_devices* dialog = m_site->objects().restoreChosenForm;
        QTRY_VERIFY(dialog->isVisible());
        m_site->prompts.answerFile(m_site->path(QStringLiteral("old.sbk")));
        QTest::mouseClick(dialog->Form()->pbSelectFile, Qt::LeftButton);
        QTableWidget* table = dialog->Form()->table;
        QTRY_COMPARE(table->rowCount(), 2);
        // The analysis lists what the image says: the 8102V's ID and description under the 8107's MAC.
        int row = -1;
        for (int r = 0; r < 2; ++r) {
            if (table->item(r, 3)->text() == mac(Door))
                row = r;
        }
        QVERIFY(row >= 0);
        QCOMPARE(table->item(row, 1)->text(), QStringLiteral("102"));
        for (int r = 0; r < 2; ++r)
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table->visualItemRect(table->item(r, 4)).center());
        QTRY_VERIFY(dialog->Form()->pbRestore->isEnabled());
        QTest::mouseClick(dialog->Form()->pbRestore, Qt::LeftButton);
    } else {
        QVERIFY(m_site->restoreSystem(m_site->path(QStringLiteral("old.sbk"))));
    }
    const int box = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 300000);
    QVERIFY2(box >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const QString shown = m_site->prompts.texts().at(box);
    const QString reason = QStringLiteral("its backup record (MAC ") + mac(Door) +
                           QStringLiteral(") holds another device's memories (the record's settings image names "
                                          "the MAC address 02:4E:C0:A8:01:32): nothing was written to the device");
    QVERIFY2(shown.contains(QStringLiteral("<br><br>103 - Door: ") + reason.toHtmlEscaped()), qPrintable(shown));
    const QByteArray csv = report(QStringLiteral("restore_error"), QStringLiteral(".csv"));
    QVERIFY2(csv.contains("\n103;172.20.1.13;" + mac(Door).toLatin1() + ";Door;TZ 8107;" + reason.toUtf8() + "\n"),
             csv.constData());
    QVERIFY(csv.startsWith("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n"));

    // Nothing reached the 8107: no bootloader mode, its image as it was (ID 103, its description).
    QCOMPARE(m_site->sim.requestCount(Door, 590), 0);
    QCOMPARE(m_site->sim.image(Door), doorBefore);
    QCOMPARE(m_site->sim.image(Door).mid(288, 2), QByteArray("\x67\x00", 2));
    // The 8109 was restored from the same file.
    QTRY_COMPARE_WITH_TIMEOUT(m_site->sim.image(Side).mid(304, 14), QByteArray("Side restored\0", 14), 10000);
}

void tst_backup_identity_site::replacementFromARecordOfAnotherDevice()
{
    // The replacement of the 8107 ID 103 from the record of that file: refused before anything is sent.
    QVERIFY(startSite());
    const QByteArray keypad = m_site->sim.image(Keypad);
    QVERIFY(FwTest::writeFile(
        m_site->path(QStringLiteral("old.sbk")),
        SbkFixture::file({SbkFixture::record(QStringLiteral("02:4E:C0:A8:01:99"), keypad, QByteArray(),
                                             FwTest::firmwareImage(5000, 7))})));
    QVERIFY(ShellTest::clickMenuAction(m_site->window()->Form()->actionReplaceDevice));
    form_replace_device* dialog = m_site->objects().replaceForm;
    QTRY_VERIFY(dialog->isVisible());
    m_site->prompts.answerFile(m_site->path(QStringLiteral("old.sbk")));
    QTest::mouseClick(dialog->Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* backupTable = dialog->Form()->tableBackup;
    QTRY_COMPARE(backupTable->rowCount(), 1);
    QTest::mouseClick(backupTable->viewport(), Qt::LeftButton, Qt::NoModifier,
                      backupTable->visualItemRect(backupTable->item(0, 1)).center());
    QTableWidget* candidates = dialog->Form()->tableCompatibleDevice;
    QTRY_VERIFY(candidates->rowCount() >= 1);
    int row = -1;
    for (int r = 0; r < candidates->rowCount(); ++r) {
        if (candidates->item(r, 3) && candidates->item(r, 3)->text() == mac(Keypad))
            row = r;
    }
    QVERIFY(row >= 0);
    QTest::mouseClick(candidates->viewport(), Qt::LeftButton, Qt::NoModifier,
                      candidates->visualItemRect(candidates->item(row, 1)).center());
    QTRY_VERIFY(dialog->Form()->pbRestore->isEnabled());
    const QByteArray before = m_site->sim.image(Keypad);
    QTest::mouseClick(dialog->Form()->pbRestore, Qt::LeftButton);
    const QString text = QStringLiteral(
        "The backup record of 02:4E:C0:A8:01:99 holds another device's memories (its settings image names the "
        "MAC address 02:4E:C0:A8:01:32): nothing was sent to the replacement device.");
    QVERIFY2(m_site->waitForPrompt(text, 60000) >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QTRY_VERIFY(!dialog->isVisible());
    QTest::qWait(1000);
    QCOMPARE(m_site->sim.requestCount(Keypad, 590), 0);
    QCOMPARE(m_site->sim.image(Keypad), before);
}

QTEST_MAIN(tst_backup_identity_site)
#include "tst_backup_identity_site.moc"
