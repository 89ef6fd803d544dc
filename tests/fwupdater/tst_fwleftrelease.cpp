#include "common/testenv.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "platform/foldersharing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A run of the program killed (SIGKILL) mid-procedure leaves its device in bootloader mode at the
// shared address; the next run, started at once, releases it before it puts any device into
// bootloader mode, tells the installer, and its own session has its device alone at that address.
// The runs are real processes over real UDP on loopback; the simulated devices live in the test.
namespace {
const char kKilledFlag[] = "--killed-run";
const char kNextFlag[] = "--next-run";
const char kLeft[] = "TZ 8107 (ID 100, MAC 02:00:00:00:00:64) was left in bootloader mode by the program's "
                     "last run: released";

// What both runs share, handed down in the environment.
struct Site
{
    QString pc;
    QString d0;
    QString d1;
    quint16 hostPort = 0;
    quint16 devicePort = 0;
    QString data;
    QString folder;
};

Site siteFromEnvironment()
{
    Site s;
    s.pc = qEnvironmentVariable("LEFT_PC");
    s.d0 = qEnvironmentVariable("LEFT_D0");
    s.d1 = qEnvironmentVariable("LEFT_D1");
    s.hostPort = quint16(qEnvironmentVariableIntValue("LEFT_HOST_PORT"));
    s.devicePort = quint16(qEnvironmentVariableIntValue("LEFT_DEVICE_PORT"));
    s.data = qEnvironmentVariable("LEFT_DATA");
    s.folder = qEnvironmentVariable("LEFT_FOLDER");
    return s;
}

// The library set up as the program sets it up, on loopback; "B?" and "B!" go to the device's
// address in place of the limited broadcast.
NorvaFirmwareUpdater* programOn(const Site& s, FwHost* host, FwStatusRecorder* status, const QString& device)
{
    FwPlatform::setArpFlusher([]() { return QString(); });
    FwPlatform::setHostPort(s.hostPort);
    FwPlatform::setDevicePort(s.devicePort);
    FwPlatform::setBroadcastAddress(QHostAddress(device));
    const QString pc = s.pc;
    FwPlatform::setNetworkCardsProvider([pc]() { return LocalNetworkCardList{LocalNetworkCard{"lo", pc}}; });
    FwPlatform::setDelayScale(0.01);
    FwPlatform::setDataFolder(s.data);
    FwPlatform::setRunStateFolder(s.folder);
    NorvaFirmwareUpdater* facade = FwTest::programFacade(host, status);
    if (!facade->CheckDevicesConfigurationFilePresence()) {
        std::printf("NO TABLE\n");
        std::fflush(stdout);
        std::_Exit(1);
    }
    return facade;
}

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The run that is killed: the host's note before its 590, then the procedure (or nothing, for a kill
// right after the 590).
int killedRun(const QString& point)
{
    const Site s = siteFromEnvironment();
    FwHost host;
    FwStatusRecorder status;
    programOn(s, &host, &status, s.d0);
    NorvaFirmwareUpdater::WaitForBootloaderMode(nullptr);
    QString refusal;
    if (!NorvaFirmwareUpdater::NoteBootloaderModeCommand(100, QStringLiteral("02:00:00:00:00:64"),
                                                         QStringLiteral("8107"), s.d0, s.pc, &refusal)) {
        say(QStringLiteral("REFUSED ") + refusal);
        return 1;
    }
    say(QStringLiteral("NOTED"));
    if (point == QLatin1String("590")) {
        QThread::sleep(30);
        return 0;
    }
    QByteArray flash(0x4000, char(0x5A));
    QByteArray eeprom(0x1000, char(0x3C));
    QByteArray qspi;
    if (point == QLatin1String("read"))
        host.backup(10, s.pc, true, &flash, true, &eeprom, true, &qspi, 60000);
    else if (point == QLatin1String("erase"))
        host.restore(10, s.pc, true, &flash, false, &eeprom, false, &qspi, 60000);
    else
        host.restore(10, s.pc, false, &flash, true, &eeprom, false, &qspi, 60000);
    say(QStringLiteral("ENDED"));
    return 0;
}

// The next run: what it tells, and then a backup of another device it puts into bootloader mode.
int nextRun()
{
    const Site s = siteFromEnvironment();
    FwHost host;
    FwStatusRecorder status;
    // Where the last run's device may still announce itself (the limited broadcast reaches every
    // device; on loopback one address stands for it): the release's "B!" goes there.
    programOn(s, &host, &status, s.d0);
    const qint64 start = FwTest::monotonicUs();
    NorvaFirmwareUpdater::WaitForBootloaderMode(nullptr);
    FwPlatform::setBroadcastAddress(QHostAddress(s.d1));
    say(QStringLiteral("REPORT ") + NorvaFirmwareUpdater::TakeLastRunReport().replace('\n', '|'));
    say(QStringLiteral("WAITED %1").arg((FwTest::monotonicUs() - start) / 1000));
    QString refusal;
    if (!NorvaFirmwareUpdater::NoteBootloaderModeCommand(101, QStringLiteral("02:00:00:00:00:65"),
                                                         QStringLiteral("8107"), s.d1, s.pc, &refusal)) {
        say(QStringLiteral("REFUSED ") + refusal);
        std::_Exit(1);
    }
    say(QStringLiteral("READY"));
    std::string go;
    std::getline(std::cin, go);
    QByteArray flash, eeprom, qspi;
    const bool ok = host.backup(10, s.pc, true, &flash, true, &eeprom, true, &qspi, 60000);
    say(QStringLiteral("BACKUP %1 %2 %3")
            .arg(ok ? "ok" : "failed")
            .arg(flash.size())
            .arg(status.last().text));
    std::_Exit(0);
}

// A folder under which new folders are ones that only root can change all the way from the root.
QString trustedParent()
{
    if (::geteuid() != 0)
        return QString();
    for (const QString& parent :
         {qEnvironmentVariable("LUMAQ_PROGRAM_DIR"), TestEnv::buildDir(), QStringLiteral("/run")}) {
        if (!parent.isEmpty() && FolderSharing::onlyRootChanges(parent))
            return parent;
    }
    return QString();
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The line of `process` that starts with `prefix`, read within timeoutMs.
QString lineOf(QProcess* process, const QString& prefix, int timeoutMs, QString* all)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        while (process->canReadLine()) {
            const QString line = QString::fromUtf8(process->readLine()).trimmed();
            *all += line + QLatin1Char('\n');
            if (line.startsWith(prefix))
                return line;
        }
        if (t.elapsed() > timeoutMs || process->state() == QProcess::NotRunning)
            return QString();
        process->waitForReadyRead(50);
    }
}
} // namespace

class tst_fwleftrelease : public QObject
{
    Q_OBJECT
private slots:
    void killedRunsDeviceReleasedByTheNextRun_data();
    void killedRunsDeviceReleasedByTheNextRun();
};

void tst_fwleftrelease::killedRunsDeviceReleasedByTheNextRun_data()
{
    QTest::addColumn<QString>("point");
    // The request counted before the kill, and how many of it.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::newRow("mid-read") << "read"
                              << "RF" << 4;
    QTest::newRow("after the flash erase") << "erase"
                                           << "WF" << 1;
    QTest::newRow("in the read-back") << "readback"
                                      << "RE" << 1;
    QTest::newRow("after its 590, before any bootloader send") << "590"
                                                               << "" << 0;
}

void tst_fwleftrelease::killedRunsDeviceReleasedByTheNextRun()
{
    QFETCH(QString, point);
    QFETCH(QString, code);
    QFETCH(int, count);
    const QString parent = trustedParent();
    if (parent.isEmpty())
        QSKIP("no folder that only root can change to keep the record in (run the test as root)");
    QTemporaryDir folder(parent + QStringLiteral("/tst_fwleftrelease-XXXXXX"));
    QTemporaryDir data;
    QVERIFY(folder.isValid() && data.isValid());
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
    QVERIFY(FwTest::writeDeviceTable(data.path(), {{"PANEL", 0x08000000, 0x08004000, 0x1000, 0x4000, 5}}));

    Site s;
    s.pc = TestEnv::uniqueLoopbackAddress();
    // The shared address, one above the PC's, is no device's own.
    for (QString spare = TestEnv::uniqueLoopbackAddress();
         QHostAddress(spare).toIPv4Address() <= QHostAddress(s.pc).toIPv4Address() + 1;)
        spare = TestEnv::uniqueLoopbackAddress();
    s.d0 = TestEnv::uniqueLoopbackAddress();
    s.d1 = TestEnv::uniqueLoopbackAddress();
    s.hostPort = TestEnv::freeUdpPort(s.pc);
    s.devicePort = TestEnv::freeUdpPort(s.d0);
    s.data = data.path();
    s.folder = folder.path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LEFT_PC", s.pc);
    env.insert("LEFT_D0", s.d0);
    env.insert("LEFT_D1", s.d1);
    env.insert("LEFT_HOST_PORT", QString::number(s.hostPort));
    env.insert("LEFT_DEVICE_PORT", QString::number(s.devicePort));
    env.insert("LEFT_DATA", s.data);
    env.insert("LEFT_FOLDER", s.folder);

    // Each device slow enough that a kill lands in the procedure.
    auto deviceAt = [&](const QString& address) {
        BootloaderSimConfig c = FwTest::loopbackDevice(address, s.pc, s.hostPort, s.devicePort);
        c.flashSize = 0x4000;
        c.eepromSize = 0x1000;
        c.qspiSize = 0x4000;
        for (const char* fault : {"RF:pace=30", "RE:pace=30", "0x0246:pace=30", "WF:pace=30", "WE:pace=30"})
            BootloaderPersonality::parseFault(QString::fromLatin1(fault), &c.faults);
        return std::make_unique<FwSimulatedDevice>(c);
    };
    const std::unique_ptr<FwSimulatedDevice> d0 = deviceAt(s.d0);
    QVERIFY(d0->started());

    QString firstLines;
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kKilledFlag), point});
    QVERIFY(first.waitForStarted(10000));
    QVERIFY2(!lineOf(&first, QStringLiteral("NOTED"), 30000, &firstLines).isEmpty(), qPrintable(firstLines));
    if (!code.isEmpty()) {
        const quint16 c = BootloaderPersonality::codeFromText(code);
        QVERIFY2(waitFor([&]() { return d0->device()->requestCount(c) >= count; }, 60000),
                 qPrintable(d0->device()->events().join('\n')));
    }
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(!d0->device()->released());

    // The next run, at once.
    QString lines;
    QProcess next;
    next.setProcessEnvironment(env);
    next.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    next.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kNextFlag)});
    QVERIFY(next.waitForStarted(10000));
    const QString report = lineOf(&next, QStringLiteral("REPORT"), 60000, &lines);
    QCOMPARE(report, QStringLiteral("REPORT ") + QLatin1String(kLeft));
    QVERIFY2(d0->device()->released(), qPrintable(d0->device()->events().join('\n')));
    QVERIFY2(!lineOf(&next, QStringLiteral("READY"), 30000, &lines).isEmpty(), qPrintable(lines));
    const int d0Requests = d0->device()->events().size();
    // Released, it leaves bootloader mode: its port is free.
    QMetaObject::invokeMethod(d0->device(), &BootloaderPersonality::stop, Qt::BlockingQueuedConnection);

    // Its own device put into bootloader mode only now: it has the shared address alone.
    const std::unique_ptr<FwSimulatedDevice> d1 = deviceAt(s.d1);
    QVERIFY(d1->started());
    next.write("GO\n");
    const QString backup = lineOf(&next, QStringLiteral("BACKUP"), 90000, &lines);
    QVERIFY2(backup.startsWith(QLatin1String("BACKUP ok ")), qPrintable(lines));
    QVERIFY(next.waitForFinished(10000));
    QVERIFY2(d1->device()->released(), qPrintable(d1->device()->events().join('\n')));
    // The released device took no request of the next run's session.
    const QStringList after = d0->device()->events().mid(d0Requests);
    for (const QString& event : after)
        QVERIFY2(!event.startsWith(QLatin1String("RX")), qPrintable(after.join('\n')));
}

int main(int argc, char** argv)
{
    if (argc >= 2 && (qstrcmp(argv[1], kKilledFlag) == 0 || qstrcmp(argv[1], kNextFlag) == 0)) {
        QCoreApplication app(argc, argv);
        if (qstrcmp(argv[1], kNextFlag) == 0)
            return nextRun();
        return killedRun(argc >= 3 ? QString::fromLatin1(argv[2]) : QString());
    }
    QCoreApplication app(argc, argv);
    tst_fwleftrelease test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fwleftrelease.moc"
