#include "common/testenv.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/fwleftrelease.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "platform/foldersharing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPair>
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
    if (!NorvaFirmwareUpdater::NoteBootloaderModeCommand(
            100, QStringLiteral("02:00:00:00:00:64"), QStringLiteral("8107"), s.d0, s.pc, &refusal, 0x1000)) {
        say(QStringLiteral("REFUSED ") + refusal);
        return 1;
    }
    say(QStringLiteral("NOTED"));
    if (point == QLatin1String("590")) {
        QThread::sleep(30);
        return 0;
    }
    QByteArray flash(0x4000, char(0x5A));
    // The device's own record: its factory area holds the device's MAC.
    QByteArray eeprom = FwTest::withFactoryMac(QByteArray(0x1000, char(0x3C)));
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
    if (!NorvaFirmwareUpdater::NoteBootloaderModeCommand(
            101, QStringLiteral("02:00:00:00:00:65"), QStringLiteral("8107"), s.d1, s.pc, &refusal, 0x1000)) {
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
// A virtual clock and LAN with one device of the earlier run: at the shared address, or still
// announcing itself from its own; the release's sends recorded.
class LeftWorld : public FwWorld
{
public:
    QHostAddress shared{QStringLiteral("127.0.90.2")};
    QHostAddress own{QStringLiteral("127.0.90.7")};
    bool present = true;
    bool atShared = true;
    bool released = false;
    int dropRequests = 0;     // releases lost on their way
    qint64 silentUntilUs = 0; // deaf to requests until then (busy), then a timeout warning
    struct Sent
    {
        qint64 us;
        QByteArray code;
        QHostAddress to;
    };
    QList<Sent> sent;

    qint64 nowUs() override { return m_now; }
    void sleepUs(qint64 us) override { m_now += us; }
    bool hasPendingDatagram(int) override { return !m_queue.isEmpty(); }
    bool sendDatagram(int, const QByteArray& d, const QHostAddress& to, quint16) override
    {
        const QByteArray code = d.mid(6, 2);
        sent << Sent{m_now, code, to};
        if (!present || released)
            return true;
        if (code == "B!" && !atShared && to == FwPlatform::broadcastAddress())
            atShared = true;
        else if (code == "RP" && atShared && to == shared && m_now >= silentUntilUs) {
            if (dropRequests > 0) {
                --dropRequests;
                return true;
            }
            m_queue << reply("RP", true);
            released = true;
        }
        return true;
    }
    bool receiveDatagram(int, int, QByteArray* bytes, QHostAddress* sender, quint16* port) override
    {
        if (m_queue.isEmpty())
            return false;
        const auto next = m_queue.takeFirst();
        *bytes = next.first;
        *sender = next.second;
        *port = 1001;
        return true;
    }
    int waitReadable(int, int, int timeoutMs) override
    {
        if (!m_queue.isEmpty())
            return 1;
        const qint64 end = m_now + qint64(timeoutMs) * 1000;
        while (m_now < end) {
            m_now = qMin(end, m_now + 1000);
            // Announcing every 300 ms until answered; a busy device warns once it is free again.
            if (present && !released && !atShared && m_now % 300000 < 1000)
                m_queue << qMakePair(header("B?", false), own);
            if (present && !released && atShared && silentUntilUs > 0 && m_now >= silentUntilUs) {
                silentUntilUs = -silentUntilUs;
                m_queue << qMakePair(header("TW", false), shared);
            }
            if (!m_queue.isEmpty())
                return 1;
        }
        return 0;
    }
    int count(const QByteArray& code) const
    {
        int n = 0;
        for (const Sent& s : sent)
            n += s.code == code ? 1 : 0;
        return n;
    }

private:
    static QByteArray header(const char* code, bool ok)
    {
        BootloaderCommand c;
        c.SetSourceDeviceID(0xFFFF);
        c.SetDestinationDeviceID(0xFFFF);
        c.SetCommandCode(BootloaderCommand::Code(code[0], code[1]));
        if (ok) {
            c.SetCommandArraySingleByte(8, 'O');
            c.SetCommandArraySingleByte(9, 'K');
        }
        return c.ToByteArray();
    }
    QPair<QByteArray, QHostAddress> reply(const char* code, bool ok)
    {
        return qMakePair(header(code, ok), shared);
    }
    qint64 m_now = 1000000000;
    QList<QPair<QByteArray, QHostAddress>> m_queue;
};
} // namespace

class tst_fwleftrelease : public QObject
{
    Q_OBJECT
private slots:
    void releaseOnTheVirtualLan_data();
    void releaseOnTheVirtualLan();
    void killedRunsDeviceReleasedByTheNextRun_data();
    void killedRunsDeviceReleasedByTheNextRun();
};

void tst_fwleftrelease::releaseOnTheVirtualLan_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("released");
    QTest::addColumn<int>("releases");      // "RP" sent
    QTest::addColumn<int>("answers");       // "B!" sent
    QTest::addColumn<qint64>("lastSendMs"); // after the start
    QTest::newRow("at the shared address") << "shared" << true << 1 << 0 << qint64(0);
    QTest::newRow("the release lost on its way: sent again 0.7 s later")
        << "lostrequest" << true << 2 << 0 << qint64(700);
    // Its first announcement comes 200 ms in; the release follows the "B!" by 10 ms.
    QTest::newRow("still announcing: answered, then released at the shared address")
        << "announcing" << true << 2 << 1 << qint64(210);
    QTest::newRow("busy, then its timeout warning: released, never kept there by a B!")
        << "busy" << true << 5 << 0 << qint64(2500);
    QTest::newRow("nobody there: four releases, then it gives up")
        << "absent" << false << 4 << 0 << qint64(2100);
}

void tst_fwleftrelease::releaseOnTheVirtualLan()
{
    QFETCH(QString, device);
    QFETCH(bool, released);
    QFETCH(int, releases);
    QFETCH(int, answers);
    QFETCH(qint64, lastSendMs);
    LeftWorld world;
    world.present = device != QLatin1String("absent");
    world.atShared = device != QLatin1String("announcing");
    world.dropRequests = device == QLatin1String("lostrequest") ? 1 : 0;
    world.silentUntilUs = device == QLatin1String("busy") ? qint64(1000000000) + 2500000 : 0;
    FwPlatform::setArpFlusher([]() { return QString(); });
    FwPlatform::setBroadcastAddress(QHostAddress(QStringLiteral("127.0.90.255")));
    FwPlatform::setHostPort(TestEnv::freeUdpPort(QStringLiteral("127.0.90.1")));
    FwPlatform::setWorld(&world);
    FwRunState::Named named;
    named.card = "127.0.90.1";
    named.devices << FwRunState::Device{100, "02:00:00:00:00:64", "8107", "127.0.90.7"};
    const qint64 start = world.nowUs();
    const FwLeftRelease::Result result = FwLeftRelease::run(named, nullptr);
    FwPlatform::setWorld(nullptr);
    FwPlatform::resetToDefaults();
    QCOMPARE(result.released.size(), released ? 1 : 0);
    QCOMPARE(world.released, world.present);
    QCOMPARE(world.count("RP"), releases);
    QCOMPARE(world.count("B!"), answers);
    for (const LeftWorld::Sent& s : world.sent)
        QCOMPARE(s.to, s.code == "B!" ? QHostAddress(QStringLiteral("127.0.90.255")) : world.shared);
    QCOMPARE((result.lastSendUs - start) / 1000, lastSendMs);
    // It ends within a few listening times whatever keeps coming.
    QVERIFY(world.nowUs() - start <= 12000000);
}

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
    // Another device than the first: its own MAC, as the next run names it.
    d1->device()->setMemory(
        BootloaderPersonality::Memory::Eeprom,
        FwTest::withFactoryMac(d1->device()->memory(BootloaderPersonality::Memory::Eeprom),
                               QByteArray::fromHex("020000000065")));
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
