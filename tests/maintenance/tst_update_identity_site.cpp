#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "network/logmessageerror.h"
#include "platform/programfolder.h"
#include "siteupdatesteps.h"
#include "ui_form_update_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// A firmware update from an Intel HEX file while another panel comes into bootloader mode at the
// shared address, on the site tier with the whole program: right after the target's 590, right after
// its "B!", in the middle of its flash writes and in the middle of the flash read-back, a panel of
// another model and one of the target's own. "Update Completed!" is shown only for a target that
// holds the new firmware, nothing the other panel answered is kept, and no write reaches it once the
// update could have seen it. A batch goes on with its next device only once no device announces
// itself any more.
class tst_update_identity_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void updateWithAnotherPanel_data();
    void updateWithAnotherPanel();
    void batchWithAnotherPanel();

private:
    bool startSite();
    // The bootloader requests that reached `device`, in order ("WF 134220800", "RE 32640"), from the
    // simulator's trace; false when the trace could not be read.
    bool requestsReaching(int device, QStringList* requests);
    // The files of the program's and the site's folders that hold `bytes`.
    QStringList filesHolding(const QByteArray& bytes);
    QByteArray flashOf(int device) { return SiteUpdateSteps::flashOf(*m_site, device); }
    QString writeHex() { return SiteUpdateSteps::writeHex(*m_site, QStringLiteral("panel.hex"), m_firmware); }

    std::unique_ptr<SiteProgram> m_site;
    const QByteArray m_firmware = FwTest::firmwareImage(6000, 23);
    QString m_trace;
};

namespace {

enum Device
{
    Gate = 0,      // 8107, ID 100, firmware 0.9.0: the target
    Garage = 1,    // 8107, ID 101, firmware 0.9.0
    Spare8107 = 2, // not initialised
    Spare8102 = 3, // not initialised
};

// The library's final texts when another device answered in the target's place, and when one announced
// itself during the session.
const QString kAnotherDevice = QStringLiteral(
    "Another device answered in bootloader mode in place of TZ 8107 (ID 100, MAC 02:4E:AC:14:01:0A): "
    "nothing more was written and nothing that was read is kept. Make sure no other device is in bootloader "
    "mode, then repeat the procedure.");
const QString kAnnounced = QStringLiteral(
    "A device announced itself in bootloader mode during the procedure (another device, or this one after a "
    "restart): what the procedure read or wrote is not proven. Make sure no other device is being updated or "
    "restarted, then repeat the procedure.");

const QRegularExpression& writeRequest()
{
    // Flash writes and erases, EEPROM writes, QSPI writes and erases.
    static const QRegularExpression rx(QStringLiteral("^(WF|SE|WE|0x0746|QE) "));
    return rx;
}

} // namespace

void tst_update_identity_site::init()
{
    m_site = std::make_unique<SiteProgram>();
    FwPlatform::setTimeoutScale(0.25);
    // Every datagram the simulated devices take, in order: which requests reached the other panel.
    m_trace = m_site->path(QStringLiteral("sim-trace.txt"));
    qputenv("LUMAQ_SIM_TRACE", QFile::encodeName(m_trace));
}

void tst_update_identity_site::cleanup()
{
    m_site.reset();
    qunsetenv("LUMAQ_SIM_TRACE");
    FwPlatform::setTimeoutScale(1.0);
}

bool tst_update_identity_site::startSite()
{
    // A panel in bootloader mode that hears nothing times out a few seconds later.
    const QStringList timesOut{QStringLiteral("fault=bl:TW:idle=3000"), QStringLiteral("fault=bl:TW:leave=500")};
    QString error;
    if (!m_site->start(
            {DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                      QStringList{QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Gate")} +
                                          timesOut),
             DeviceSimProcess::device(QStringLiteral("8107"), 101, QStringLiteral("172.20.1.11"),
                                      QStringList{QStringLiteral("fw=0.9.0"), QStringLiteral("desc=Garage")} +
                                          timesOut),
             DeviceSimProcess::device(QStringLiteral("8107"), 65535, QStringLiteral("172.20.1.20"),
                                      QStringList{QStringLiteral("fw=0.9.0")} + timesOut),
             DeviceSimProcess::device(QStringLiteral("8102V"), 65535, QStringLiteral("172.20.1.21"), timesOut)},
            &error)) {
        qWarning() << error;
        return false;
    }
    return m_site->discover(4);
}

bool tst_update_identity_site::requestsReaching(int device, QStringList* requests)
{
    requests->clear();
    QFile f(m_trace);
    if (!m_site->sim.dump() || !f.open(QIODevice::ReadOnly))
        return false;
    // "09:01:02.345 dev3     1234 bootloader: RX WF 134220800 1024 1024"
    const QRegularExpression rx(QStringLiteral("^\\S+ dev%1 +\\d+ bootloader: RX (\\S+ \\d+) ").arg(device));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = rx.match(line);
        if (m.hasMatch())
            *requests << m.captured(1);
    }
    return true;
}

QStringList tst_update_identity_site::filesHolding(const QByteArray& bytes)
{
    QStringList out;
    for (const QString& folder : {ProgramFolder::path(), m_site->dataFolder()}) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(bytes))
                out << f.fileName();
        }
    }
    return out;
}

void tst_update_identity_site::updateWithAnotherPanel_data()
{
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("event"); // on the target
    // "bootloader": the other announces itself; "shares": it takes the target's address after it, so
    // that the PC's requests reach it (both heard the "B!"; before the B!: the one at the target's).
    QTest::addColumn<QString>("verb");
    // The writes that reach the other panel: none, or those sent between the moment it took the
    // address unheard and the next identity check.
    QTest::addColumn<QStringList>("written");
    // The final box's text: one of these. A panel that announces itself may also take the address
    // from a "B!" of this PC (one answering the target's repeated announcement) and answer a check.
    QTest::addColumn<QStringList>("failure");
    // Six flash blocks of 1024 bytes from 0x08000000 (134217728): the fourth to the sixth.
    const QStringList afterTheThird{QStringLiteral("WF 134220800"), QStringLiteral("WF 134221824"),
                                    QStringLiteral("WF 134222848")};
    const QStringList either{kAnotherDevice, kAnnounced};
    const QStringList caught{kAnotherDevice};
    for (const int other : {int(Spare8102), int(Spare8107)}) {
        const char* const model = other == Spare8102 ? "another model" : "the same model";
        QTest::addRow("%s, before the B!", model) << other << "590" << "shares" << QStringList() << either;
        QTest::addRow("%s, after the B!", model)
            << other << "answer" << "bootloader" << QStringList() << either;
        QTest::addRow("%s, mid-write", model) << other << "rx:WF:3" << "shares" << afterTheThird << caught;
        // In the read-back of the flash, before the start words.
        QTest::addRow("%s, mid-read", model) << other << "rx:RF:3" << "shares" << QStringList() << caught;
    }
}

void tst_update_identity_site::updateWithAnotherPanel()
{
    QFETCH(int, other);
    QFETCH(QString, event);
    QFETCH(QString, verb);
    QFETCH(QStringList, written);
    QFETCH(QStringList, failure);
    QVERIFY(startSite());
    const QByteArray otherImage = m_site->sim.image(other);
    const QByteArray otherFlash = flashOf(other);
    QVERIFY(otherImage.size() > 128);
    // The other panel's factory area as the identity read asks it: its MAC first, no start words.
    const QByteArray otherFactory = otherImage.right(128).left(120);
    QVERIFY(!m_site->sim.command(QStringLiteral("trigger 0 %1 %2 %3").arg(event, verb).arg(other)).isEmpty());
    QVERIFY(SiteUpdateSteps::updateFromRow(*m_site, 100, writeHex()));
    // The update ends in the library's final box: information when it completed, critical otherwise.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            for (const ScriptedPrompts::Shown& s : m_site->prompts.shown()) {
                if (s.kind == QLatin1String("message") &&
                    (s.icon == Prompts::Icon::Critical || s.text.contains(QLatin1String("Update Completed!"))))
                    return true;
            }
            return false;
        }(),
        300000);
    QVERIFY2(!m_site->sim.events(Gate, QStringLiteral("trigger")).isEmpty(), "the trigger did not fire");
    QTest::qWait(1000);
    const QString shown = m_site->prompts.texts().join(QLatin1Char('|'));
    QStringList requests;
    QStringList targetRequests;
    QVERIFY(requestsReaching(other, &requests) && requestsReaching(Gate, &targetRequests));
    // The trace holds the target's requests (the PC's "B!" among them): a list without a write to the
    // other panel is not one misread.
    QVERIFY2(!targetRequests.filter(QRegularExpression(QStringLiteral("^B! [1-9]"))).isEmpty(),
             qPrintable(targetRequests.join(QLatin1Char(','))));

    // No record holds the other panel's memories: nothing it answered was kept (the folders are read:
    // every file holds the empty text).
    QVERIFY(!filesHolding(QByteArray()).isEmpty());
    QCOMPARE(filesHolding(otherFactory), QStringList());
    // No success over either panel: the update fails, in the library's words.
    QVERIFY2(!shown.contains(QLatin1String("Update Completed!")), qPrintable(shown));
    QString critical;
    for (const ScriptedPrompts::Shown& s : m_site->prompts.shown()) {
        if (s.kind == QLatin1String("message") && s.icon == Prompts::Icon::Critical)
            critical = s.text;
    }
    QVERIFY2(failure.contains(critical), qPrintable(shown));
    if (written.isEmpty()) {
        // Nothing was written to the other panel: no write reached it, its settings are as they were,
        // and a flash it never had in bootloader mode is erased.
        QVERIFY2(requests.filter(writeRequest()).isEmpty(), qPrintable(requests.join(QLatin1Char(','))));
        const QByteArray flash = flashOf(other);
        QVERIFY(flash == otherFlash || (otherFlash.isEmpty() && flash.count(char(0xFF)) == flash.size()));
        QCOMPARE(m_site->sim.image(other), otherImage);
    } else {
        // The other panel took the address unheard between two identity checks: the writes sent in
        // between reach it, and the proof cannot keep them out, only see the other panel at the next
        // check. What it gives: the update fails (above), and no write reaches the other panel after
        // the identity read it answered.
        const int check = requests.indexOf(QRegularExpression(QStringLiteral("RE \\d+")));
        QVERIFY2(check >= 0, qPrintable(requests.join(QLatin1Char(','))));
        QCOMPARE(requests.mid(0, check).filter(writeRequest()), written);
        QVERIFY2(requests.mid(check).filter(writeRequest()).isEmpty(),
                 qPrintable(requests.join(QLatin1Char(','))));
    }
}

void tst_update_identity_site::batchWithAnotherPanel()
{
    // Gate and Garage from one file; a spare panel comes into bootloader mode after the first one's
    // "B!" and announces itself until it times out. The second panel is put into bootloader mode only
    // once it has: both are updated or named in the report, with its reason, and the spare is untouched.
    QVERIFY(startSite());
    // The list by ID: the Gate goes first.
    QVERIFY(!m_site->sim.command(QStringLiteral("trigger 0 answer bootloader %1").arg(int(Spare8107))).isEmpty());
    const QByteArray spareImage = m_site->sim.image(Spare8107);
    const QByteArray spareFlash = flashOf(Spare8107);
    m_site->prompts.clear();
    form_update_one_or_more_devices* dialog =
        SiteUpdateSteps::openChosenDevices(*m_site, QStringLiteral("8107"));
    QVERIFY(dialog);
    auto* ui = dialog->Form();
    QTest::mouseClick(ui->rbOrderById, Qt::LeftButton);
    QCOMPARE(ui->DeviceList->count(), 2);
    QVERIFY(ui->DeviceList->item(0)->text().startsWith(QLatin1String("100 - ")));
    int ticked = 0;
    for (int i = 0; i < ui->DeviceList->count(); ++i) {
        QListWidgetItem* item = ui->DeviceList->item(i);
        if (item->text().endsWith(QLatin1String("Gate")) || item->text().endsWith(QLatin1String("Garage"))) {
            QTest::mouseClick(ui->DeviceList->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->DeviceList->visualItemRect(item).center());
            ++ticked;
        }
    }
    QCOMPARE(ticked, 2);
    m_site->prompts.answerFile(writeHex());
    m_site->prompts.answerQuestion(true);
    QTest::mouseClick(ui->pbUpdate, Qt::LeftButton);
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("Update Device(s) completed!"), 400000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QTest::qWait(2000);
    QVERIFY(!m_site->sim.events(Spare8107, QStringLiteral("trigger")).isEmpty());

    const QByteArray flash = flashOf(Spare8107);
    QVERIFY(flash == spareFlash || (spareFlash.isEmpty() && flash.count(char(0xFF)) == flash.size()));
    QCOMPARE(m_site->sim.image(Spare8107), spareImage);
    QFile csv(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("update_batch_error"),
                                                             QStringLiteral(".csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray report = csv.readAll();
    QVERIFY(report.startsWith("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n"));
    for (const int d : {int(Gate), int(Garage)}) {
        const bool updated = flashOf(d).left(m_firmware.size()) == m_firmware;
        const QByteArray row = QByteArray::number(100 + d) + ";172.20.1.1" + QByteArray::number(d) + ";";
        QVERIFY2(updated != report.contains("\n" + row), report.constData());
    }
    // The second panel went into bootloader mode once the spare was quiet: it was not left undone.
    QVERIFY2(!report.contains("not done: a device in bootloader mode kept announcing itself"), report.constData());
}

QTEST_MAIN(tst_update_identity_site)
#include "tst_update_identity_site.moc"
