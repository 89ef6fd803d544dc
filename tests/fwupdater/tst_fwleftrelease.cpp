#include "common/testenv.h"
#include "fwsimlan.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/fwleftrelease.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "platform/foldersharing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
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

// A virtual clock and LAN where devices waiting for a "B!" announce themselves every 300 ms from
// their own addresses, each announcement lost by the seed's draw (never more than four in a row) or
// on its way 0.1-3 ms; besides them what must not count as an announcement. The listener's sends are
// recorded: it answers nothing.
class AnnounceWorld : public FwWorld
{
public:
    struct Announcer
    {
        qint64 fromUs;  // its first announcement
        qint64 untilUs; // none after this
        double loss;
    };
    AnnounceWorld(const QVector<Announcer>& announcers, quint64 seed, bool noise) : m_rng(seed)
    {
        for (int i = 0; i < announcers.size(); ++i) {
            const Announcer& a = announcers.at(i);
            const QHostAddress own(QStringLiteral("127.0.91.%1").arg(10 + i));
            int lostInARow = 0;
            for (qint64 t = a.fromUs; t <= a.untilUs; t += 300000) {
                if (lostInARow < 4 && m_rng.chance(a.loss)) {
                    ++lostInARow;
                    continue;
                }
                lostInARow = 0;
                arrive(t + m_rng.range(100, 3000), FwSim::header(FwSim::kAnnounce, 0, 0), own, 1001);
            }
        }
        if (noise) {
            // The PC's own "B?" echoed, one from the host port, one with a spoilt CRC, a timeout
            // warning and a release confirmation from the shared address: none is an announcement.
            QByteArray spoilt = FwSim::header(FwSim::kAnnounce, 0, 0);
            spoilt[16] = char(spoilt.at(16) ^ 0x5A);
            for (qint64 t = 100000; t < 30000000; t += 700000) {
                arrive(t, FwSim::header(FwSim::kAnnounce, 0, 0), card(), 1001);
                arrive(t + 100000, FwSim::header(FwSim::kAnnounce, 0, 0), QHostAddress("127.0.91.99"), 1002);
                arrive(t + 200000, spoilt, QHostAddress("127.0.91.98"), 1001);
                arrive(t + 300000, FwSim::header(FwSim::code('T', 'W'), 0, 0), shared(), 1001);
                arrive(t + 400000, FwSim::header(FwSim::kRP, FwSim::kOk, 0), shared(), 1001);
            }
        }
    }
    static QHostAddress card() { return QHostAddress(QStringLiteral("127.0.91.1")); }
    static QHostAddress shared() { return QHostAddress(QStringLiteral("127.0.91.2")); }
    qint64 startUs() const { return kStart; }
    qint64 lastReadUs() const { return m_lastReadUs; } // the last announcement read
    int sends() const { return m_sends; }

    qint64 nowUs() override { return m_now; }
    void sleepUs(qint64 us) override { m_now += qMax<qint64>(0, us); }
    bool hasPendingDatagram(int) override { return ready(); }
    bool sendDatagram(int, const QByteArray&, const QHostAddress&, quint16) override
    {
        ++m_sends;
        return true;
    }
    bool receiveDatagram(int, int, QByteArray* bytes, QHostAddress* sender, quint16* port) override
    {
        if (!ready())
            return false;
        const Arrival a = m_arrivals.take(m_arrivals.firstKey());
        *bytes = a.bytes;
        *sender = a.from;
        *port = a.port;
        if (a.bytes == FwSim::header(FwSim::kAnnounce, 0, 0) && a.port == 1001 && a.from != card())
            m_lastReadUs = m_now;
        return true;
    }
    int waitReadable(int, int, int timeoutMs) override
    {
        const qint64 end = m_now + qint64(timeoutMs) * 1000;
        if (!ready() && !m_arrivals.isEmpty())
            m_now = qMin(end, qMax(m_now, m_arrivals.firstKey().first));
        else if (!ready())
            m_now = end;
        return ready() ? 1 : 0;
    }

private:
    struct Arrival
    {
        QByteArray bytes;
        QHostAddress from;
        quint16 port;
    };
    static constexpr qint64 kStart = 5000000000;
    void arrive(qint64 offsetUs, const QByteArray& bytes, const QHostAddress& from, quint16 port)
    {
        m_arrivals.insert(qMakePair(kStart + offsetUs, m_seq++), Arrival{bytes, from, port});
    }
    bool ready() const { return !m_arrivals.isEmpty() && m_arrivals.firstKey().first <= m_now; }

    FwSim::Rng m_rng;
    qint64 m_now = kStart;
    quint64 m_seq = 0;
    QMap<QPair<qint64, quint64>, Arrival> m_arrivals;
    qint64 m_lastReadUs = -1;
    int m_sends = 0;
};

// The listener on the virtual LAN, as the host calls it.
struct Listened
{
    bool quiet = false;
    qint64 atUs = 0; // after the start
    QList<int> secondsLeft;
};

Listened listenOn(AnnounceWorld* world, int boundMs, const std::atomic<bool>* stop = nullptr)
{
    FwPlatform::setDevicePort(1001);
    FwPlatform::setHostPort(TestEnv::freeUdpPort(AnnounceWorld::card().toString()));
    FwPlatform::setWorld(world);
    Listened l;
    l.quiet = NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces(
        AnnounceWorld::card().toString(), boundMs, stop, [&](int left) { l.secondsLeft << left; });
    l.atUs = world->nowUs() - world->startUs();
    FwPlatform::setWorld(nullptr);
    FwPlatform::resetToDefaults();
    return l;
}
} // namespace

class tst_fwleftrelease : public QObject
{
    Q_OBJECT
private slots:
    void listenerQuietOnceNoDeviceAnnounces_data();
    void listenerQuietOnceNoDeviceAnnounces();
    void listenerNeverQuietWhileADeviceAnnounces();
    void listenerShowsTheSecondsLeft();
    void listenerOnLoopback();
    void releaseOnTheVirtualLan_data();
    void releaseOnTheVirtualLan();
    void killedRunsDeviceReleasedByTheNextRun_data();
    void killedRunsDeviceReleasedByTheNextRun();
};

void tst_fwleftrelease::listenerQuietOnceNoDeviceAnnounces_data()
{
    QTest::addColumn<QString>("announcers"); // "from-until" in ms, a comma between devices
    QTest::addColumn<bool>("noise");
    QTest::addColumn<int>("boundMs");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<qint64>("atLeastMs"); // when it returns
    QTest::addColumn<qint64>("atMostMs");
    QTest::newRow("no device: quiet 2 s after binding")
        << "" << false << 10000 << true << qint64(2000) << qint64(2001);
    QTest::newRow("what is not an announcement does not count")
        << "" << true << 10000 << true << qint64(2000) << qint64(2001);
    // Its last announcement leaves at 4.8 s and arrives within 3 ms.
    QTest::newRow("one device until 5 s")
        << "0-5000" << false << 20000 << true << qint64(6800) << qint64(6804);
    QTest::newRow("two devices, the second from 4 s to 9 s")
        << "0-3000,4000-9000" << true << 20000 << true << qint64(10800) << qint64(10804);
    QTest::newRow("still announcing: false once quiet cannot come within the bound")
        << "0-30000" << false << 6000 << false << qint64(4000) << qint64(4304);
    QTest::newRow("a bound shorter than the quiet time")
        << "" << false << 1500 << false << qint64(0) << qint64(0);
}

void tst_fwleftrelease::listenerQuietOnceNoDeviceAnnounces()
{
    QFETCH(QString, announcers);
    QFETCH(bool, noise);
    QFETCH(int, boundMs);
    QFETCH(bool, quiet);
    QFETCH(qint64, atLeastMs);
    QFETCH(qint64, atMostMs);
    QVector<AnnounceWorld::Announcer> list;
    for (const QString& span : announcers.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << AnnounceWorld::Announcer{span.section('-', 0, 0).toLongLong() * 1000,
                                         span.section('-', 1, 1).toLongLong() * 1000, 0.0};
    AnnounceWorld world(list, 7, noise);
    const Listened l = listenOn(&world, boundMs);
    QCOMPARE(l.quiet, quiet);
    QVERIFY2(l.atUs >= atLeastMs * 1000 && l.atUs <= atMostMs * 1000, qPrintable(QString::number(l.atUs)));
    QCOMPARE(world.sends(), 0);
}

// Over seeded mixes of devices, each announcing for a span with up to four announcements in a row
// lost: quiet is never said while a device has been announcing for 2 s, and is said at most 2 s
// (and a step) after the last announcement read.
void tst_fwleftrelease::listenerNeverQuietWhileADeviceAnnounces()
{
    int quietRuns = 0;
    for (quint64 seed = 1; seed <= 200; ++seed) {
        FwSim::Rng rng(seed * 7919);
        QVector<AnnounceWorld::Announcer> list;
        const int devices = int(rng.range(1, 3));
        for (int i = 0; i < devices; ++i) {
            const qint64 from = rng.range(0, rng.chance(0.7) ? 1500 : 6000) * 1000;
            list << AnnounceWorld::Announcer{from, from + rng.range(0, 12000) * 1000,
                                             double(rng.range(0, 80)) / 100};
        }
        AnnounceWorld world(list, seed, rng.chance(0.5));
        const Listened l = listenOn(&world, 30000);
        const qint64 at = world.startUs() + l.atUs;
        QVERIFY2(l.quiet, qPrintable(QStringLiteral("seed %1").arg(seed)));
        ++quietRuns;
        for (const AnnounceWorld::Announcer& a : qAsConst(list)) {
            const bool coversTheLast2s =
                world.startUs() + a.fromUs <= at - 2000000 && world.startUs() + a.untilUs >= at;
            QVERIFY2(!coversTheLast2s,
                     qPrintable(QStringLiteral("seed %1: quiet at %2 ms").arg(seed).arg(l.atUs / 1000)));
        }
        QVERIFY2(at >= world.lastReadUs() + 2000000 &&
                     at <= qMax(world.lastReadUs(), world.startUs()) + 2000000 + 1000,
                 qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
    QCOMPARE(quietRuns, 200);
}

void tst_fwleftrelease::listenerShowsTheSecondsLeft()
{
    AnnounceWorld world({AnnounceWorld::Announcer{0, 5900000, 0.0}}, 3, false);
    const Listened l = listenOn(&world, 10000);
    QVERIFY(l.quiet);
    QCOMPARE(l.secondsLeft, (QList<int>{10, 9, 8, 7, 6, 5, 4, 3}));
    std::atomic<bool> stop{true};
    AnnounceWorld stopped({}, 3, false);
    const Listened s = listenOn(&stopped, 10000, &stop);
    QVERIFY(!s.quiet);
    QCOMPARE(s.atUs, qint64(0));
}

// Real sockets: a simulated device announcing on loopback keeps the listener from quiet; its port
// held by another socket, the listener cannot bind and says false.
void tst_fwleftrelease::listenerOnLoopback()
{
    QString device;
    quint16 hostPort = 0;
    quint16 devicePort = 0;
    const QString pc = FwTest::configureLoopback(&device, &hostPort, &devicePort);
    BootloaderSimConfig c = FwTest::loopbackDevice(device, pc, hostPort, devicePort);
    c.announceIntervalMs = 300;
    QElapsedTimer t;
    {
        FwSimulatedDevice announcing(c);
        QVERIFY(announcing.started());
        t.start();
        QVERIFY(!NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces(pc, 3000, nullptr, {}));
        QVERIFY(t.elapsed() < 3000);
    }
    t.start();
    QVERIFY(NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces(pc, 5000, nullptr, {}));
    QVERIFY(t.elapsed() >= 2000 && t.elapsed() < 5000);
    {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress(pc), hostPort));
        t.start();
        QVERIFY(!NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces(pc, 2500, nullptr, {}));
        QVERIFY(t.elapsed() < 2500);
    }
    FwPlatform::resetToDefaults();
}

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
