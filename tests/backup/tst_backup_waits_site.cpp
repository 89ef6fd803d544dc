#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/programobjects.h"
#include "backup/form_backup_system.h"
#include "common/queuedsignalspy.h"
#include "common/sbkfilereader.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "network/logmessageerror.h"
#include "network/norvanetwork.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>

// The whole-site backup's waits before each device is put into bootloader mode, inside the site
// namespaces with the program's real defaults: what the progress box says while the program waits
// (with its countdown, from the end of the session before) and the expected end that counts the
// waits; a device that needs no bootloader mode backed up inside such a wait, wherever the list puts
// it, its record still in the list's place; and a device that announced itself during the session of
// another, named with the procedure's own reason.
class tst_backup_waits_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void waitShownWithItsCountdown();
    void fileRoadDeviceInsideTheWait();
    void announcementDuringTheSessionSaysWhy();

private:
    QString deviceMac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    // The device list's MACs in the order the backup takes them for its file.
    QStringList listedMacs();
    // When device `device` first received a command `code` (ms on the simulator's clock), or -1.
    qint64 firstRequestMs(int device, int code) { return requestTimesMs(device, code).value(0, -1); }
    // Each time it received one.
    QList<qint64> requestTimesMs(int device, int code);

    std::unique_ptr<SiteProgram> m_site;
};

void tst_backup_waits_site::init()
{
    // No wait left over from the test before (the library's windows are the process's).
    QVERIFY(NorvaFirmwareUpdater::WaitForBootloaderMode(nullptr));
    m_site = std::make_unique<SiteProgram>();
}

void tst_backup_waits_site::cleanup()
{
    m_site.reset();
}

QStringList tst_backup_waits_site::listedMacs()
{
    NorvaDevices* devices = m_site->entry()->devices();
    QMutexLocker lock(devices->GetMutex());
    QStringList macs;
    for (const NorvaDevice& d : *devices->GetDeviceList())
        macs << d.MacAddress_Str;
    return macs;
}

QList<qint64> tst_backup_waits_site::requestTimesMs(int device, int code)
{
    QList<qint64> times;
    if (!m_site->sim.dump())
        return times;
    QFile f(m_site->sim.deviceFolder(device) + QStringLiteral("/events.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return times;
    const QString rx = QStringLiteral("rx %1 ").arg(code);
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.mid(9).startsWith(rx))
            times << line.left(8).trimmed().toLongLong();
    }
    return times;
}

void tst_backup_waits_site::waitShownWithItsCountdown()
{
    // Two relay modules (small memories, a short session each): the second may be put into bootloader
    // mode only once no copy of the first one's "B!" can reach it, about ten seconds after it.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8127"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8127"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Garage")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    QueuedSignalSpy<NorvaNetwork, int> estimates(m_site->objects().network,
                                                 &NorvaNetwork::CalculateTimeToFinish);
    MainWindow* w = m_site->window();
    // How many devices the program had found again when the count first said a figure (in the thread
    // that said it, as it said it).
    NorvaDevices* devices = m_site->entry()->devices();
    std::atomic<int> listedWhenCounted{-1};
    QObject counted;
    connect(
        m_site->objects().network, &NorvaNetwork::BootloaderModeWait, &counted,
        [&](int seconds) {
            int none = -1;
            if (seconds > 0)
                listedWhenCounted.compare_exchange_strong(none, int(devices->GetDeviceCounter()));
        },
        Qt::DirectConnection);
    form_backup_system* dialog = m_site->startSystemBackup(m_site->path(QStringLiteral("site.sbk")));
    QVERIFY(dialog);

    // Every label the box shows while the backup runs.
    QStringList labels;
    QElapsedTimer clock;
    clock.start();
    while (m_site->prompts.texts().filter(QStringLiteral("System Backup completed")).isEmpty() &&
           clock.elapsed() < 240000) {
        if (QProgressDialog* box = w->ProgressDialog()) {
            if (labels.isEmpty() || labels.last() != box->labelText())
                labels << box->labelText();
        }
        QTest::qWait(20);
    }
    QVERIFY2(!m_site->prompts.texts().filter(QStringLiteral("System Backup completed")).isEmpty(),
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));

    // The wait before the second panel, second by second, in the box of the second device.
    const QRegularExpression waiting(QStringLiteral(
        "^\nCreation Backup... \nDevice : 2/2\nExpected end: \\d\\d:\\d\\d\nWaiting for the previous "
        "bootloader session's traffic to end: (\\d+) s\nPlease not turn off any devices or close this "
        "program!\n$"));
    QList<int> countdown;
    for (const QString& label : qAsConst(labels)) {
        const QRegularExpressionMatch m = waiting.match(label);
        if (m.hasMatch())
            countdown << m.captured(1).toInt();
    }
    QVERIFY2(countdown.size() >= 2, qPrintable(labels.join(QStringLiteral("|"))));
    for (int i = 1; i < countdown.size(); ++i)
        QCOMPARE(countdown.at(i), countdown.at(i - 1) - 1);
    QVERIFY2(countdown.first() <= 11, qPrintable(QString::number(countdown.first())));
    QCOMPARE(countdown.last(), 1);
    // Once the wait is over the box says so no more.
    QVERIFY(!labels.last().contains(QStringLiteral("Waiting")));
    // The count began as the first module's session ended, before the second module was found again
    // (the list is emptied for each session), not only once its 590 was all that was left.
    QCOMPARE(listedWhenCounted.load(), 0);

    // The expected end counts the wait: the site's two modules alone are 2 + 15 s each; at the second
    // one's turn (once it was found again) the estimate is its 17 s and what is left of the wait the
    // box counts down.
    QCOMPARE(estimates.count(), 2);
    QVERIFY2(estimates.at(0).at(0).toInt() > 34, qPrintable(QString::number(estimates.at(0).at(0).toInt())));
    const int second = estimates.at(1).at(0).toInt();
    QVERIFY2(second >= 17 + 1 && second <= 17 + countdown.first(),
             qPrintable(QStringLiteral("%1 / %2").arg(second).arg(countdown.first())));
}

void tst_backup_waits_site::fileRoadDeviceInsideTheWait()
{
    // Two relay modules and an 8116: the 8116 needs no bootloader mode, so it is backed up while the
    // second module waits, also where the device list puts it first or last; the file keeps the list's
    // order.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8127"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8127"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.3.0"), QStringLiteral("desc=Garage")}),
                       DeviceSimProcess::device(QStringLiteral("8116"), 102, QStringLiteral("172.20.1.12"),
                                                {QStringLiteral("fw=1.2.0"), QStringLiteral("desc=Flat")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(3));
    // A program whose list puts the 8116 first or last (its hash order is drawn at each start).
    QStringList order = listedMacs();
    for (int run = 0; run < 12 && order.indexOf(deviceMac(2)) == 1; ++run) {
        QVERIFY2(m_site->restartProgram(&error), qPrintable(error));
        QVERIFY(m_site->discover(3));
        order = listedMacs();
    }
    QVERIFY2(order.indexOf(deviceMac(2)) != 1, qPrintable(order.join(QLatin1Char(' '))));

    const QString file = m_site->path(QStringLiteral("site.sbk"));
    QVERIFY(m_site->startSystemBackup(file));
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System Backup completed"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(m_site->prompts.texts().filter(QStringLiteral("failed")).isEmpty());

    const qint64 first = qMin(firstRequestMs(0, 590), firstRequestMs(1, 590));
    const qint64 last = qMax(firstRequestMs(0, 590), firstRequestMs(1, 590));
    const qint64 intercom = firstRequestMs(2, 590);
    QVERIFY2(first >= 0 && first < intercom && intercom < last,
             qPrintable(QStringLiteral("%1 %2 %3").arg(first).arg(intercom).arg(last)));

    QList<SbkFixture::ReadRecord> records;
    QString why;
    QVERIFY2(SbkFixture::readFile(file, &records, &why), qPrintable(why));
    QStringList written;
    for (const SbkFixture::ReadRecord& r : qAsConst(records))
        written << r.mac;
    QCOMPARE(written, order);
    for (const SbkFixture::ReadRecord& r : qAsConst(records)) {
        if (r.mac != deviceMac(2))
            continue;
        QVERIFY(!r.flash.isEmpty());
        QCOMPARE(r.flash, m_site->sim.file(2, QStringLiteral("8117_BACKUP")));
    }
}

void tst_backup_waits_site::announcementDuringTheSessionSaysWhy()
{
    // While the gate is being read in bootloader mode, the relay module (never backed up) starts into
    // its bootloader and announces itself: nothing the session read is proven, and the report row and
    // the closing box say so with the procedure's own words and what to do next.
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8128"), 104, QStringLiteral("172.20.1.14"),
                                                {QStringLiteral("desc=Bridge")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(2));
    QVERIFY(m_site->startSystemBackup(m_site->path(QStringLiteral("site.sbk"))));
    // The gate's reads have begun: the box's bar, past the library's wait for the device (15 %) and
    // its start (20 %), starts again from the first read.
    MainWindow* w = m_site->window();
    bool waited = false, reading = false;
    QElapsedTimer clock;
    clock.start();
    while (!reading && clock.elapsed() < 120000) {
        if (QProgressDialog* box = w->ProgressDialog()) {
            waited = waited || box->value() >= 15;
            reading = waited && box->value() > 0 && box->value() < 15;
        }
        QTest::qWait(5);
    }
    QVERIFY2(reading, "the gate's memories were not being read");
    QVERIFY(m_site->sim.command(QStringLiteral("bootloader 1 0")).startsWith(QLatin1String("OK")));

    const int box = m_site->waitForPrompt(QStringLiteral("System Backup failed"), 240000);
    QVERIFY2(box >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const QString reason = QStringLiteral(
        "memories not read in bootloader mode: A device announced itself in bootloader mode during the "
        "procedure (another device, or this one after a restart): what the procedure read or wrote is not "
        "proven. Make sure no other device is being updated or restarted, then repeat the procedure.");
    QVERIFY2(m_site->prompts.texts().at(box).contains(QStringLiteral("<br><br>100 - Gate: ") + reason),
             qPrintable(m_site->prompts.texts().at(box)));
    QFile csv(LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("backup_error"),
                                                             QStringLiteral(".csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray report = csv.readAll();
    QVERIFY2(report.contains(";Gate;TZ 8107;" + reason.toUtf8() + "\n"), report.constData());
}

QTEST_MAIN(tst_backup_waits_site)
#include "tst_backup_waits_site.moc"
