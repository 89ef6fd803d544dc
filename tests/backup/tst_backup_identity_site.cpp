#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/form_backup_system.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "common/sbkfilereader.h"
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
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

// Another device at the shared bootloader address in place of the one a backup or a restore put
// into bootloader mode, on the site tier with the whole program: a panel put into bootloader mode
// right after the target's 590, right after its "B!" and in the middle of its reads or writes, of
// another model and of the target's own. No record holds another device's memories, no success is
// reported over either, nothing is written to the other device (but for what reached it unheard in
// the middle of the writes before the next check), and the procedures go on with the next device
// only once no device announces itself any more. A record an earlier version wrote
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
    // `traced`: every datagram of the site written to a trace, for bootloaderRequests().
    bool startSite(bool traced = false);
    QString mac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    QByteArray fileOf(int device, const QString& name);
    // A device's memories, to prove nothing was written to it: settings image, flash, QSPI. A flash or
    // QSPI the device never had in bootloader mode counts as erased (all 0xFF) once it has.
    QList<QByteArray> memoriesOf(int device);
    static bool unchanged(const QList<QByteArray>& before, const QList<QByteArray>& after);
    QByteArray report(const QString& name, const QString& extension);
    // The bootloader requests that reached a device, in order ("WE 2048 1024"), from the site's trace.
    QStringList bootloaderRequests(int device);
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

// The update library's texts for the target, the 8107 ID 103, as the installer reads them.
QString anotherDeviceAnswered(const QString& doorMac)
{
    return QStringLiteral("Another device answered in bootloader mode in place of TZ 8107 (ID 103, MAC ") +
           doorMac +
           QStringLiteral("): nothing more was written and nothing that was read is kept. Make sure no other "
                          "device is in bootloader mode, then repeat the procedure.");
}

const char kAnnouncedDuringTheSession[] =
    "A device announced itself in bootloader mode during the procedure (another device, or this one after a "
    "restart): what the procedure read or wrote is not proven. Make sure no other device is being updated or "
    "restarted, then repeat the procedure.";

// The row's word for the failure: "another" (a check read the other's memory), "announced" (the other
// was heard announcing itself during the session), "either" (an other that announces itself until it
// takes the address with the target: whether a check reads it first or its announcement is heard first
// is the LAN's timing).
QStringList libraryTexts(const QString& why, const QString& doorMac)
{
    QStringList texts;
    if (why != QLatin1String("announced"))
        texts << anotherDeviceAnswered(doorMac);
    if (why != QLatin1String("another"))
        texts << QString::fromLatin1(kAnnouncedDuringTheSession);
    return texts;
}

// The bootloader requests that change a memory.
bool isWrite(const QString& request)
{
    static const QStringList writes{"WE", "WF", "SE", "QE", "0x0746"};
    return writes.contains(request.section(QLatin1Char(' '), 0, 0));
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

bool tst_backup_identity_site::startSite(bool traced)
{
    // The simulator reads the trace's name from its environment as it starts.
    if (traced)
        qputenv("LUMAQ_SIM_TRACE", QFile::encodeName(m_site->path(QStringLiteral("site-trace.txt"))));
    const auto untraced = qScopeGuard([] { qunsetenv("LUMAQ_SIM_TRACE"); });
    // A panel in bootloader mode that hears nothing times out a few seconds later, as a device does
    // after its warning: the other panel is gone again before the next device's turn.
    const QStringList timesOut{QStringLiteral("fault=bl:TW:idle=3000"),
                               QStringLiteral("fault=bl:TW:leave=500")};
    QString error;
    if (!m_site->start(
            {DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                      QStringList{QStringLiteral("desc=Gate")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8116"), 101, QStringLiteral("172.20.1.11"),
                                      {QStringLiteral("desc=Flat 1")}),
             DeviceSimProcess::device(
                 QStringLiteral("8102V"), 102, QStringLiteral("172.20.1.12"),
                 QStringList{QStringLiteral("mac=02:4E:C0:A8:01:32"), QStringLiteral("desc=DP__102")} +
                     timesOut),
             DeviceSimProcess::device(QStringLiteral("8107"), 103, QStringLiteral("172.20.1.13"),
                                      QStringList{QStringLiteral("desc=Door")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8109"), 104, QStringLiteral("172.20.1.14"),
                                      QStringList{QStringLiteral("desc=Side")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8107"), 65535, QStringLiteral("172.20.1.20"), timesOut),
             DeviceSimProcess::device(QStringLiteral("8102V"), 65535, QStringLiteral("172.20.1.21"),
                                      timesOut)},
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
        const bool erased =
            before.at(i) == QByteArray("(missing)") &&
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

QStringList tst_backup_identity_site::bootloaderRequests(int device)
{
    QFile f(m_site->path(QStringLiteral("site-trace.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "08:58:46.840 dev3     3041 bootloader: RX WE 0 1024 1026"
    const QRegularExpression line(QStringLiteral("^\\S+ dev(\\d+) +\\d+ bootloader: RX (\\S+ \\d+ \\d+)"));
    QStringList requests;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(l));
        if (m.hasMatch() && m.captured(1).toInt() == device)
            requests << m.captured(2);
    }
    return requests;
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
    QTest::addColumn<QString>("why"); // the target's failure, see libraryTexts()
    // The other keeps to bootloader mode and loses the first releases that reach it (the session's
    // ending sends few): the next device's session must not meet it at the shared address.
    QTest::addColumn<bool>("releasesLost");
    // As the installer saw it: the site's 8102V put into bootloader mode 0.7 s after the 8107's 590.
    QTest::newRow("the site's 8102V 0.7 s after the 590") << int(Keypad) << "590"
                                                          << "bootloader" << 700 << "announced" << false;
    QTest::newRow("another model, before the B!") << int(Spare8102) << "590"
                                                  << "shares" << 0 << "either" << false;
    QTest::newRow("another model, after the B!") << int(Spare8102) << "answer"
                                                 << "bootloader" << 0 << "announced" << false;
    QTest::newRow("another model, mid-read") << int(Spare8102) << "rx:RE:8"
                                             << "shares" << 0 << "another" << false;
    QTest::newRow("another model, mid-read of the flash") << int(Spare8102) << "rx:RF:3"
                                                          << "shares" << 0 << "another" << false;
    QTest::newRow("the same model, before the B!") << int(Spare8107) << "590"
                                                   << "shares" << 0 << "either" << false;
    QTest::newRow("the same model, after the B!") << int(Spare8107) << "answer"
                                                  << "bootloader" << 0 << "announced" << false;
    QTest::newRow("the same model, mid-read") << int(Spare8107) << "rx:RE:8"
                                              << "shares" << 0 << "another" << false;
    QTest::newRow("the same model, mid-read of the flash") << int(Spare8107) << "rx:RF:3"
                                                           << "shares" << 0 << "another" << false;
    // A bootloader of another kind (the 8109's memories are four times as large).
    QTest::newRow("the site's 8109, before the B!") << int(Side) << "590"
                                                    << "shares" << 0 << "either" << false;
    QTest::newRow("another model, before the B!, its releases lost") << int(Spare8102) << "590"
                                                                     << "shares" << 0 << "either" << true;
}

void tst_backup_identity_site::backupWithAnotherPanel()
{
    QFETCH(int, other);
    QFETCH(QString, event);
    QFETCH(QString, verb);
    QFETCH(int, delayMs);
    QFETCH(QString, why);
    QFETCH(bool, releasesLost);
    QVERIFY(startSite());
    if (releasesLost) {
        QVERIFY(!m_site->sim.command(QStringLiteral("clearfaults %1").arg(other)).isEmpty());
        QVERIFY(
            !m_site->sim.command(QStringLiteral("fault %1 bl:RP:dropnth=1/2/3/4/5/6").arg(other)).isEmpty());
    }
    const QList<QByteArray> otherBefore = memoriesOf(other);
    QVERIFY(!m_site->sim
                 .command(QStringLiteral("trigger %1 %2 %3 %4 %5")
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
    QList<SbkFixture::ReadRecord> records;
    QString unread;
    QVERIFY2(SbkFixture::readFile(file, &records, &unread), qPrintable(unread));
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
    // The device after the target was backed up: nothing of the target's session was left at the
    // shared address for it to meet.
    if (releasesLost)
        QVERIFY2(backedUp.contains(mac(Side)), csv.constData());
    // The target failed, in the update library's words, and the closing box says another device
    // answered in its place.
    QVERIFY2(!backedUp.contains(mac(Door)), csv.constData());
    QString reason;
    for (const QString& text : libraryTexts(why, mac(Door))) {
        // The other kept the release from the target: the ending says it may still be in bootloader
        // mode (the wait before the next device then releases it).
        const QString given =
            QStringLiteral("memories not read in bootloader mode: ") + text +
            (releasesLost ? QStringLiteral(" The device did not confirm its release: it may "
                                           "still be in bootloader mode, and then the next "
                                           "discovery will not find it.")
                          : QString());
        if (rows.contains("103;172.20.1.13;" + mac(Door).toLatin1() + ";Door;TZ 8107;" + given.toUtf8()))
            reason = given;
    }
    QVERIFY2(!reason.isEmpty(), csv.constData());
    const int box = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 20000);
    QVERIFY(box >= 0);
    const QString shown = m_site->prompts.texts().at(box);
    QVERIFY2(shown.contains(QStringLiteral("<br>103 - Door: ") + reason.toHtmlEscaped()), qPrintable(shown));
    QVERIFY2(
        shown.contains(QStringLiteral("<br><br>Another device answered in bootloader mode in place of these "
                                      "devices; nothing of it was kept:<br>103 - Door")),
        qPrintable(shown));
}

void tst_backup_identity_site::backupWhileAPanelKeepsAnnouncing()
{
    // A panel comes into bootloader mode while the first device's session reads it and keeps announcing
    // itself (it never times out). The session fails for the announcement; the backup waits, the
    // seconds shown, then leaves the other bootloader-road device undone; the 8116 needs no bootloader
    // mode and is backed up.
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
    // Whichever panel goes first, at its first read: it is identified by then, so the session's link
    // answers no announcement any more, and no "B!" of ours takes the spare to the shared address.
    for (const int d : {0, 2})
        QVERIFY(!m_site->sim.command(QStringLiteral("trigger %1 rx:RE:1 bootloader 3").arg(d)).isEmpty());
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
    const int first = gateFirst ? 0 : 2;
    const int undone = gateFirst ? 2 : 0;
    const QString firstName = gateFirst ? QStringLiteral("100 - Gate") : QStringLiteral("103 - Door");
    const QString undoneName = gateFirst ? QStringLiteral("103 - Door") : QStringLiteral("100 - Gate");
    QCOMPARE(m_site->sim.events(3, QStringLiteral("trigger")).size(), 1);
    QCOMPARE(m_site->sim.events(3, QStringLiteral("back to the device protocol")).size(), 0);
    const QByteArray csv = report(QStringLiteral("backup_error"), QStringLiteral(".csv"));
    // The first panel's session heard the spare: nothing it read is proven.
    const QString firstReason = QStringLiteral("memories not read in bootloader mode: ") +
                                QString::fromLatin1(kAnnouncedDuringTheSession);
    const QByteArray firstRow =
        (gateFirst ? QByteArray("100;172.20.1.10;") : QByteArray("103;172.20.1.13;")) +
        mac(first).toLatin1() + (gateFirst ? ";Gate" : ";Door") + ";TZ 8107;" + firstReason.toUtf8() + "\n";
    QVERIFY2(csv.contains(firstRow), csv.constData());
    QVERIFY2(shown.contains(QStringLiteral("<br><br>") + firstName + QStringLiteral(": ") +
                            firstReason.toHtmlEscaped()),
             qPrintable(shown));
    QVERIFY2(
        shown.contains(QStringLiteral("<br><br>Another device answered in bootloader mode in place of these "
                                      "devices; nothing of it was kept:<br>") +
                       firstName + QStringLiteral("<br><br>")),
        qPrintable(shown));
    const QByteArray undoneRow =
        (gateFirst ? QByteArray("103;172.20.1.13;") : QByteArray("100;172.20.1.10;")) +
        mac(undone).toLatin1() + (gateFirst ? ";Door" : ";Gate") +
        ";TZ 8107;not done: a device in bootloader mode kept announcing itself and could have answered in "
        "its "
        "place\n";
    QVERIFY2(csv.contains(undoneRow), csv.constData());
    QVERIFY2(
        shown.contains(QStringLiteral("<br><br>These devices were not done because a device in bootloader "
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

    // The file holds the 8116 alone: never the spare.
    QList<SbkFixture::ReadRecord> records;
    QString unread;
    QVERIFY2(SbkFixture::readFile(file, &records, &unread), qPrintable(unread));
    QStringList macs;
    for (const SbkFixture::ReadRecord& r : qAsConst(records)) {
        QCOMPARE(macText(r.eeprom.mid(factoryAreaAt(r.eeprom.size()), 6)), r.mac);
        macs << r.mac;
    }
    QCOMPARE(macs, QStringList{mac(1)});
    QVERIFY(unchanged(spareBefore, memoriesOf(3)));
}

void tst_backup_identity_site::restoreWithAnotherPanel_data()
{
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("event"); // on the target, the 8107 ID 103
    QTest::addColumn<QString>("verb");  // as for the backup
    QTest::addColumn<QString>("why");   // the target's failure, see libraryTexts()
    // The other takes the address in the middle of the settings writes, unheard.
    QTest::addColumn<bool>("midWrite");
    // The restore of the 8107 asks: its factory area (3 reads), 32 settings blocks (WE), the settings
    // read back in 33 reads (the 34th read is the 31st of them), the flash erased and written.
    QTest::newRow("another model, before the B!") << int(Spare8102) << "590"
                                                  << "shares"
                                                  << "either" << false;
    QTest::newRow("another model, after the B!") << int(Spare8102) << "answer"
                                                 << "bootloader"
                                                 << "announced" << false;
    QTest::newRow("another model, mid-write") << int(Spare8102) << "rx:WE:3"
                                              << "shares"
                                              << "another" << true;
    QTest::newRow("another model, mid-read") << int(Spare8102) << "rx:RE:34"
                                             << "shares"
                                             << "another" << false;
    QTest::newRow("the same model, before the B!") << int(Spare8107) << "590"
                                                   << "shares"
                                                   << "either" << false;
    QTest::newRow("the same model, after the B!") << int(Spare8107) << "answer"
                                                  << "bootloader"
                                                  << "announced" << false;
    QTest::newRow("the same model, mid-write") << int(Spare8107) << "rx:WE:3"
                                               << "shares"
                                               << "another" << true;
    QTest::newRow("the same model, mid-read") << int(Spare8107) << "rx:RE:34"
                                              << "shares"
                                              << "another" << false;
}

void tst_backup_identity_site::restoreWithAnotherPanel()
{
    // The restore of the 8107 ID 103 and of the 8109 after it from a backup: another panel comes into
    // bootloader mode at the moment of the row. The target is reported failed in the update library's
    // words, never "completed" over the other's, and nothing is written to the other.
    QFETCH(int, other);
    QFETCH(QString, event);
    QFETCH(QString, verb);
    QFETCH(QString, why);
    QFETCH(bool, midWrite);
    QVERIFY(startSite(true));
    QByteArray door = m_site->sim.image(Door);
    door.replace(304, 32, QByteArray("Door restored", 13) + QByteArray(19, '\0'));
    QByteArray side = m_site->sim.image(Side);
    side.replace(304, 32, QByteArray("Side restored", 13) + QByteArray(19, '\0'));
    const QByteArray firmware = FwTest::firmwareImage(6000, 91);
    QVERIFY(
        FwTest::writeFile(m_site->path(QStringLiteral("site.sbk")),
                          SbkFixture::file({SbkFixture::record(mac(Door), door, QByteArray(), firmware),
                                            SbkFixture::record(mac(Side), side, QByteArray(), firmware)})));
    const QList<QByteArray> otherBefore = memoriesOf(other);
    QVERIFY(
        !m_site->sim.command(QStringLiteral("trigger %1 %2 %3 %4").arg(int(Door)).arg(event, verb).arg(other))
             .isEmpty());
    QVERIFY(m_site->restoreSystem(m_site->path(QStringLiteral("site.sbk"))));
    // The main window counts a failed device as handled: the completion box comes in every case, the
    // report's box after it when a device failed.
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System restored from backup completed"), 600000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const int failedBox = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 5000);
    QVERIFY2(!m_site->sim.events(int(Door), QStringLiteral("trigger")).isEmpty(), "the trigger did not fire");

    if (!midWrite) {
        QVERIFY(unchanged(otherBefore, memoriesOf(other)));
    } else {
        // The proof sees a device that took the address unheard at its next check, and writes nothing
        // more; what went to that device before the check is not undone. So: the other had writes,
        // then the check read its factory area, and no write reached it after that.
        const QStringList requests = bootloaderRequests(other);
        const int caught = requests.indexOf(QRegularExpression(QStringLiteral("RE 32640 \\d+")));
        QVERIFY2(caught > 0, qPrintable(requests.join(QLatin1Char('|'))));
        QVERIFY2(std::any_of(requests.cbegin(), requests.cbegin() + caught, isWrite),
                 qPrintable(requests.join(QLatin1Char('|'))));
        QVERIFY2(std::none_of(requests.cbegin() + caught, requests.cend(), isWrite),
                 qPrintable(requests.join(QLatin1Char('|'))));
    }
    const QByteArray csv = report(QStringLiteral("restore_error"), QStringLiteral(".csv"));
    QString reason;
    for (const QString& text : libraryTexts(why, mac(Door))) {
        if (csv.contains("\n103;172.20.1.13;" + mac(Door).toLatin1() + ";Door;TZ 8107;" + text.toUtf8() +
                         "\n"))
            reason = text;
    }
    QVERIFY2(!reason.isEmpty(), csv.constData());
    QVERIFY(!(m_site->sim.image(Door).mid(304, 14) == QByteArray("Door restored\0", 14) &&
              fileOf(Door, QStringLiteral("flash.bin")).left(6000) == firmware));
    QVERIFY(failedBox >= 0);
    const QString shown = m_site->prompts.texts().at(failedBox);
    QVERIFY2(shown.contains(QStringLiteral("<br><br>103 - Door: ") + reason.toHtmlEscaped()),
             qPrintable(shown));
    QVERIFY2(
        shown.contains(QStringLiteral("<br><br>Another device answered in bootloader mode in place of these "
                                      "devices; nothing of it was kept:<br>103 - Door")),
        qPrintable(shown));
    // Its memories were not given another device's identity either.
    QCOMPARE(macText(m_site->sim.image(Door).mid(32640, 6)), mac(Door));
    QCOMPARE(m_site->sim.image(Door).mid(288, 2), QByteArray("\x67\x00", 2)); // still ID 103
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
        SbkFixture::file(
            {SbkFixture::record(mac(Door), keypad, QByteArray(), FwTest::firmwareImage(5000, 7)),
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
    const QString reason =
        QStringLiteral("its backup record (MAC ") + mac(Door) +
        QStringLiteral(") holds another device's memories (the record's settings image names "
                       "the MAC address 02:4E:C0:A8:01:32): nothing was written to the device");
    QVERIFY2(shown.contains(QStringLiteral("<br><br>103 - Door: ") + reason.toHtmlEscaped()),
             qPrintable(shown));
    const QByteArray csv = report(QStringLiteral("restore_error"), QStringLiteral(".csv"));
    QVERIFY2(
        csv.contains("\n103;172.20.1.13;" + mac(Door).toLatin1() + ";Door;TZ 8107;" + reason.toUtf8() + "\n"),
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
    const QString text =
        QStringLiteral("The backup record of 02:4E:C0:A8:01:99 holds another device's memories (its settings "
                       "image names the "
                       "MAC address 02:4E:C0:A8:01:32): nothing was sent to the replacement device.");
    QVERIFY2(m_site->waitForPrompt(text, 60000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QTRY_VERIFY(!dialog->isVisible());
    QTest::qWait(1000);
    QCOMPARE(m_site->sim.requestCount(Keypad, 590), 0);
    QCOMPARE(m_site->sim.image(Keypad), before);
}

QTEST_MAIN(tst_backup_identity_site)
#include "tst_backup_identity_site.moc"
