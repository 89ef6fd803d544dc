#include "common/testenv.h"
#include "fwreleaselan.h"
#include "fwsimlan.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/fwleftrelease.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "network/command.h"
#include "network/norvanetworksocket.h"
#include "platform/stagedfile.h"
#include "registry/norvadevices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QWaitCondition>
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
const char kDiscoveryFlag[] = "--next-discovery";
const char kReportFlag[] = "--next-report";
const char kHoldFlag[] = "--hold-port";
const char kNotBound[] =
    "The devices that the program's last run may have left in bootloader mode were not "
    "released: the UDP port %1 of the network card %2 cannot be bound (Address already in "
    "use). The program will release them at its next start.";
// Its own memory named it at the shared address.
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

// What each run begins with: the site handed down, and the library set up on it as the program sets
// it up, "B?" and "B!" going to the killed run's device (where it may still announce itself: the
// limited broadcast reaches every device; on loopback one address stands for it).
struct Run
{
    Run() { programOn(s, &host, &status, s.d0); }
    const Site s = siteFromEnvironment();
    FwHost host;
    FwStatusRecorder status;
};

// The run that is killed: the host's note before its 590, then the procedure (or nothing, for a kill
// right after the 590).
int killedRun(const QString& point)
{
    Run run;
    const Site& s = run.s;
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
        run.host.backup(10, s.pc, true, &flash, true, &eeprom, true, &qspi, 60000);
    else if (point == QLatin1String("erase"))
        run.host.restore(10, s.pc, true, &flash, false, &eeprom, false, &qspi, 60000);
    else
        run.host.restore(10, s.pc, false, &flash, true, &eeprom, false, &qspi, 60000);
    say(QStringLiteral("ENDED"));
    return 0;
}

// The next run: what it tells, and then a backup of another device it puts into bootloader mode.
int nextRun()
{
    Run run;
    const Site& s = run.s;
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
    const bool ok = run.host.backup(10, s.pc, true, &flash, true, &eeprom, true, &qspi, 60000);
    say(QStringLiteral("BACKUP %1 %2 %3")
            .arg(ok ? "ok" : "failed")
            .arg(flash.size())
            .arg(run.status.last().text));
    std::_Exit(0);
}

// The next run whose first act is a discovery: its transport binds the host port at once, while the
// release started by the facade holds it.
int nextDiscovery()
{
    Run run;
    const Site& s = run.s;
    const bool underWay = NorvaFirmwareUpdater::LastRunReleaseUnderWay();
    NorvaDevices devices;
    Command received;
    Command sent;
    QMutex mutex;
    QWaitCondition wait;
    auto* transport = new NorvaNetworkSocket(&devices, &received, &sent, &mutex, &wait);
    transport->setLocalPortOverride(s.hostPort);
    bool bound = false;
    QMetaObject::invokeMethod(
        transport, [&]() { bound = transport->OnStartClient(s.pc, NorvaNetworkSocket::DefaultDevicePort); },
        Qt::BlockingQueuedConnection);
    say(QStringLiteral("DISCOVERY %1 %2 %3 %4")
            .arg(underWay ? "during" : "after")
            .arg(bound ? "bound" : "unbound")
            .arg(NorvaFirmwareUpdater::LastRunReleaseUnderWay() ? "underway" : "done")
            .arg(NorvaFirmwareUpdater::TakeLastRunReport()));
    std::_Exit(0);
}

// Two runs' world on loopback: a record folder only root can change, a device table, the PC's and the
// devices' addresses and ports, handed to the children in the environment.
bool prepareSite(QTemporaryDir& folder, QTemporaryDir& data, Site* s, QProcessEnvironment* env)
{
    if (!folder.isValid() || !data.isValid())
        return false;
    if (::chmod(QFile::encodeName(folder.path()).constData(), 0755) != 0)
        return false;
    if (!FwTest::writeDeviceTable(data.path(), {{"PANEL", 0x08000000, 0x08004000, 0x1000, 0x4000, 5}}))
        return false;

    s->pc = TestEnv::uniqueLoopbackAddress();
    // The shared address, one above the PC's, is no device's own.
    for (QString spare = TestEnv::uniqueLoopbackAddress();
         QHostAddress(spare).toIPv4Address() <= QHostAddress(s->pc).toIPv4Address() + 1;)
        spare = TestEnv::uniqueLoopbackAddress();
    s->d0 = TestEnv::uniqueLoopbackAddress();
    s->d1 = TestEnv::uniqueLoopbackAddress();
    s->hostPort = TestEnv::freeUdpPort(s->pc);
    s->devicePort = TestEnv::freeUdpPort(s->d0);
    s->data = data.path();
    s->folder = folder.path();
    *env = QProcessEnvironment::systemEnvironment();
    env->insert("LEFT_PC", s->pc);
    env->insert("LEFT_D0", s->d0);
    env->insert("LEFT_D1", s->d1);
    env->insert("LEFT_HOST_PORT", QString::number(s->hostPort));
    env->insert("LEFT_DEVICE_PORT", QString::number(s->devicePort));
    env->insert("LEFT_DATA", s->data);
    env->insert("LEFT_FOLDER", s->folder);

    return true;
}

// Each device slow enough that a kill lands in the procedure.
std::unique_ptr<FwSimulatedDevice> deviceAt(const Site& s, const QString& address)
{
    BootloaderSimConfig c = FwTest::loopbackDevice(address, s.pc, s.hostPort, s.devicePort);
    c.flashSize = 0x4000;
    c.eepromSize = 0x1000;
    c.qspiSize = 0x4000;
    for (const char* fault : {"RF:pace=30", "RE:pace=30", "0x0246:pace=30", "WF:pace=30", "WE:pace=30"})
        BootloaderPersonality::parseFault(QString::fromLatin1(fault), &c.faults);
    auto device = std::make_unique<FwSimulatedDevice>(c);
    // Its factory area, the EEPROM's last 128 bytes, begins with its MAC: 02:00:00:00:00:64 for the
    // killed run's device, 02:00:00:00:00:65 for the next run's.
    QByteArray eeprom = FwTest::pattern(0x1000, 7);
    eeprom.replace(0x1000 - 128, 6, QByteArray::fromHex(address == s.d0 ? "020000000064" : "020000000065"));
    device->device()->setMemory(BootloaderPersonality::Memory::Eeprom, eeprom);
    return device;
}

// A next run that only tells what its release did.
int nextReport()
{
    Run run;
    NorvaFirmwareUpdater::WaitForBootloaderMode(nullptr);
    say(QStringLiteral("REPORT ") + NorvaFirmwareUpdater::TakeLastRunReport());
    std::_Exit(0);
}

// Another program holding the host port of the card until its input ends.
int holdPort()
{
    const Site s = siteFromEnvironment();
    QUdpSocket socket;
    say(socket.bind(QHostAddress(s.pc), s.hostPort) ? QStringLiteral("HELD") : QStringLiteral("NOT HELD"));
    std::string line;
    std::getline(std::cin, line);
    std::_Exit(0);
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

// Both runs' world (prepareSite) in a record folder only root can change, the killed run's device
// started at its address, and the runs started in it as children of the test. The device goes
// before the folders.
struct TwoRuns
{
    static constexpr const char* kNoFolder =
        "no folder that only root can change to keep the record in (run the test as root)";
    TwoRuns() { folder = TestEnv::reachableFolder(QStringLiteral("tst_fwleftrelease")); }
    bool trusted() const { return folder != nullptr; }
    bool prepare()
    {
        if (!prepareSite(*folder, data, &s, &env))
            return false;
        d0 = deviceAt(s, s.d0);
        return d0->started();
    }
    // The test's own executable as the run that `flag` names.
    bool start(QProcess* p, const char* flag, const QStringList& more = {}) const
    {
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(flag)} + more);
        return p->waitForStarted(10000);
    }

    std::unique_ptr<QTemporaryDir> folder;
    QTemporaryDir data;
    QProcessEnvironment env;
    Site s;
    std::unique_ptr<FwSimulatedDevice> d0;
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

// One release on the virtual LAN of fwreleaselan.h, as the first facade runs it.
struct ReleaseRun
{
    FwLeftRelease::Result result;
    QStringList left;
    int releasedInTheWorld = 0;
    qint64 lastSendInTheWorld = 0;
    qint64 returnedAt = 0;
    qint64 lastTakenAt = 0;
    QList<QByteArray> wronglyNamed;
    int namedAtShared = 0; // devices of the record that were at the shared address
    int warnings = 0;
    qint64 tookUs = 0;
    QString trace;
};

// unnamedAtShared: devices at the shared address that the record does not name (taken there with the
// session's device by its "B!").
ReleaseRun releaseOn(const FwRelSim::Mix& mix, quint64 seed, int atShared, int announcing, int lateStarters,
                     int absent, int strangers, bool earlierTraffic, bool forEver, int unnamedAtShared = 0,
                     FwLeftRelease::Announcers announcers = FwLeftRelease::Announcers::Answered)
{
    using FwRelSim::Device;
    FwRelSim::World world(mix, seed);
    FwSim::Rng rng(seed * 1000003 + 17);
    const qint64 start = world.nowUs();
    // The killed run's horizon: its last possible send + H + W, some seconds from now.
    const qint64 earlierQuietAt = start + rng.range(0, 12000) * FwSim::kMs;
    FwRunState::Named named;
    named.card = FwRelSim::World::card().toString().toLatin1();
    auto add = [&](Device::State state, bool isNamed, qint64 startsAt) {
        Device d;
        const int n = world.devices();
        d.name = QStringLiteral("D%1").arg(n);
        // Its factory area begins with its MAC: 02:00:00:00:00:0n named, 02:00:00:00:01:0n not.
        d.eeprom = FwTest::pattern(0x1000, quint32(seed * 16 + n));
        const QByteArray mac = QByteArray::fromHex(isNamed ? "020000000000" : "020000000100");
        d.eeprom.replace(0x1000 - 128, 6, mac.left(5) + char(n));
        d.named = isNamed;
        d.state = state;
        d.startsAt = startsAt;
        d.forEver = forEver && state == Device::AtShared;
        if (d.forEver)
            d.state = Device::Announcing;
        world.addDevice(d);
        if (isNamed)
            named.devices << FwRunState::Device{quint16(100 + n),
                                                QByteArray("02:00:00:00:00:") +
                                                    QByteArray::number(n, 16).rightJustified(2, '0'),
                                                "8107", FwRelSim::World::ownAddress(n).toString().toLatin1()};
    };
    // A device may begin to announce until the killed run's horizon + the start allowance.
    const qint64 startsBy = earlierQuietAt - start + FwLeftRelease::kStartUs - 500 * FwSim::kMs;
    for (int i = 0; i < atShared; ++i)
        add(Device::AtShared, true, -1);
    for (int i = 0; i < unnamedAtShared; ++i)
        add(Device::AtShared, false, -1);
    for (int i = 0; i < announcing; ++i)
        add(Device::Announcing, true, -1);
    for (int i = 0; i < lateStarters; ++i)
        add(Device::Off, true, rng.range(0, startsBy));
    for (int i = 0; i < absent; ++i)
        add(Device::Off, true, -1);
    // Not of the earlier run: it may begin at any time, also after the release ended.
    for (int i = 0; i < strangers; ++i)
        add(Device::Off, false, rng.range(0, startsBy + 15000 * FwSim::kMs));
    if (earlierTraffic) {
        world.earlierAnswerLater(rng.range(0, earlierQuietAt - start));
        world.earlierConfirmationLater(rng.range(0, qMax<qint64>(0, earlierQuietAt - start - FwSim::kW)));
    }
    // The device table the bootloader ID selects the EEPROM size from.
    static QTemporaryDir table;
    static const bool written =
        FwTest::writeDeviceTable(table.path(), {{"PANEL", 0x08000000, 0x08004000, 0x1000, 0x4000, 5}});
    FwPlatform::setDataFolder(table.path());
    if (!written || DeviceConfs::LoadDevicesConfiguration() != 0)
        qFatal("no device table");
    FwPlatform::setArpFlusher([]() { return QString(); });
    FwPlatform::setBroadcastAddress(FwRelSim::World::broadcast());
    FwPlatform::setDevicePort(1001);
    FwPlatform::setHostPort(TestEnv::freeUdpPort(FwRelSim::World::card().toString()));
    FwPlatform::setWorld(&world);
    ReleaseRun r;
    r.result = FwLeftRelease::run(named, nullptr, earlierQuietAt, announcers);
    r.returnedAt = world.nowUs();
    r.tookUs = r.returnedAt - start;
    r.lastSendInTheWorld = world.lastSendAt();
    world.drain();
    FwPlatform::setWorld(nullptr);
    FwPlatform::resetToDefaults();
    // A device that begins to announce after the release ended is none of its business; one that
    // began before it (and the earlier run's all began by its horizon + the start allowance) is.
    r.left = world.leftInBootloaderMode(r.returnedAt - FwAnnouncementQuiet::kQuietUs);
    r.releasedInTheWorld = world.releasesActedOn() + world.earlierConfirmations();
    r.lastTakenAt = world.lastTakenAt();
    r.warnings = world.warnings();
    // A device named is one of the record that was at the shared address, and is out of it.
    for (const FwRunState::Device& d : r.result.identified) {
        const int n = int(d.id) - 100;
        const Device& w = world.device(n);
        if (n < 0 || n >= world.devices() || !w.named || !w.wasAtShared || w.state != Device::Released)
            r.wronglyNamed << d.mac;
    }
    for (int i = 0; i < world.devices(); ++i) {
        if (world.device(i).named && world.device(i).wasAtShared)
            ++r.namedAtShared;
    }
    r.trace = world.lastEvents();
    return r;
}
// A LAN of the model with these faults; a host slow to read its socket with the copies (copies read
// long after they came still credit nothing).
FwRelSim::Mix faultMix(double loss, double late, double copies)
{
    FwRelSim::Mix mix;
    mix.requestLoss = mix.replyLoss = loss;
    mix.announceLoss = loss;
    mix.late = late;
    mix.requestCopies = mix.replyCopies = copies;
    mix.readStalls = copies / 3;
    return mix;
}

// What a release that must end proven, nothing left, breaks of that ("": nothing).
QString provenWithNothingLeft(const ReleaseRun& r)
{
    if (!r.result.proven)
        return QStringLiteral("not proven");
    if (!r.left.isEmpty())
        return r.left.join(QLatin1Char(' ')) + QStringLiteral(" left");
    if (r.result.released > r.releasedInTheWorld)
        return QStringLiteral("more releases credited than devices released");
    if (r.result.lastSendUs != r.lastSendInTheWorld)
        return QStringLiteral("its last send is not the one it reports");
    if (r.tookUs > FwLeftRelease::kBoundUs)
        return QStringLiteral("past its bound");
    if (!r.wronglyNamed.isEmpty())
        return QStringLiteral("a device named that was not released at the shared address");
    return QString();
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
    void releaseUnderSeededFaultMixes_data();
    void releaseUnderSeededFaultMixes();
    void releaseBeyondTheModelClaimsNothing();
    void releaseBetweenSessionsUnderSeededFaultMixes_data();
    void releaseBetweenSessionsUnderSeededFaultMixes();
    void releaseBetweenSessionsLeavesAnAnnouncerAlone();
    void killedRunsDeviceReleasedByTheNextRun_data();
    void killedRunsDeviceReleasedByTheNextRun();
    void portHeldKeepsTheNamesAndADiscoveryWaits();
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

// The release on a LAN held to the fault model, a hundred seeds a row: devices at the shared address
// and announcing (named, some from a later start, one not there at all, one not named), the killed
// run's late "B!" copy and confirmations, and the LAN's loss, lateness and copies. Inside the model
// no device is left in bootloader mode, the release ends proven, credits no more releases than
// devices were released, its last send is the one it reports, and nothing it sent acts after it.
void tst_fwleftrelease::releaseUnderSeededFaultMixes_data()
{
    QTest::addColumn<int>("atShared");
    QTest::addColumn<int>("announcing");
    QTest::addColumn<int>("lateStarters");
    QTest::addColumn<int>("absent");
    QTest::addColumn<int>("strangers"); // announcing, not named
    QTest::addColumn<bool>("earlierTraffic");
    QTest::addColumn<double>("loss");
    QTest::addColumn<double>("late");
    QTest::addColumn<double>("copies");
    QTest::newRow("one device at the shared address, a clean LAN")
        << 1 << 0 << 0 << 0 << 0 << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("copied confirmations and releases") << 2 << 0 << 0 << 0 << 0 << true << 0.0 << 0.0 << 0.8;
    QTest::newRow("lost and late B! and releases") << 0 << 1 << 0 << 0 << 0 << false << 0.35 << 0.35 << 0.0;
    QTest::newRow("several devices named and announcing")
        << 1 << 3 << 0 << 0 << 0 << true << 0.2 << 0.2 << 0.3;
    QTest::newRow("a device that starts announcing late")
        << 0 << 0 << 1 << 0 << 0 << true << 0.2 << 0.2 << 0.3;
    QTest::newRow("a device of the record that is not there")
        << 0 << 0 << 0 << 1 << 0 << true << 0.2 << 0.2 << 0.3;
    QTest::newRow("a device not named that announces") << 1 << 0 << 0 << 0 << 1 << false << 0.2 << 0.2 << 0.3;
    QTest::newRow("late B! copies meet devices that start late")
        << 0 << 1 << 3 << 0 << 1 << true << 0.5 << 0.9 << 0.9;
    QTest::newRow("everything at once") << 2 << 2 << 2 << 1 << 1 << true << 0.3 << 0.3 << 0.5;
}

void tst_fwleftrelease::releaseUnderSeededFaultMixes()
{
    QFETCH(int, atShared);
    QFETCH(int, announcing);
    QFETCH(int, lateStarters);
    QFETCH(int, absent);
    QFETCH(int, strangers);
    QFETCH(bool, earlierTraffic);
    QFETCH(double, loss);
    QFETCH(double, late);
    QFETCH(double, copies);
    const FwRelSim::Mix mix = faultMix(loss, late, copies);
    qint64 longestUs = 0;
    int identified = 0;
    for (quint64 seed = 1; seed <= 100; ++seed) {
        const ReleaseRun r = releaseOn(mix, seed, atShared, announcing, lateStarters, absent, strangers,
                                       earlierTraffic, false);
        const QString where = QStringLiteral("seed %1\n%2").arg(seed).arg(r.trace);
        const QString broken = provenWithNothingLeft(r);
        QVERIFY2(broken.isEmpty(), qPrintable(broken + QStringLiteral(", ") + where));
        // No "B!" of it brings a device to the shared address after it ended.
        QVERIFY2(r.lastTakenAt <= r.returnedAt, qPrintable(where));
        // On a clean LAN every device of the record found at the shared address is named, but one
        // that warned before the earlier run's horizon (released at once).
        if (loss == 0 && copies == 0 && r.warnings == 0)
            QVERIFY2(
                r.result.identified.size() == r.namedAtShared,
                qPrintable(
                    QStringLiteral("%1 named of %2: ").arg(r.result.identified.size()).arg(r.namedAtShared) +
                    r.result.why + where));
        identified += r.result.identified.size();
        longestUs = qMax(longestUs, r.tookUs);
    }
    qInfo("longest release: %lld ms, %d device(s) named", longestUs / 1000, identified);
}

// Beyond the model it may fail, never claim: a LAN that loses every release credits none; a device
// that announces for ever leaves it unproven at its bound, the names kept.
void tst_fwleftrelease::releaseBeyondTheModelClaimsNothing()
{
    for (quint64 seed = 1; seed <= 20; ++seed) {
        FwRelSim::Mix lossy;
        lossy.loseEveryRelease = true;
        const ReleaseRun r = releaseOn(lossy, seed, 1, 1, 0, 0, 0, false, false);
        QCOMPARE(r.result.released, 0);
        FwRelSim::Mix clean;
        const ReleaseRun f = releaseOn(clean, seed, 1, 0, 0, 0, 0, false, true);
        QVERIFY(!f.result.proven);
        QVERIFY(f.tookUs >= FwLeftRelease::kBoundUs &&
                f.tookUs <= FwLeftRelease::kBoundUs + 100 * FwSim::kMs);
        QVERIFY(f.result.released <= f.releasedInTheWorld);
    }
}

// Between two sessions of a run: the session's device (named) and devices its "B!" took to the shared
// address with it (not named) are still there, their releases lost. The release empties the shared
// address under the fault model, a hundred seeds a row, and answers no announcement: no device takes
// the address on a "B!" of it.
void tst_fwleftrelease::releaseBetweenSessionsUnderSeededFaultMixes_data()
{
    // The session's device, named: still at the shared address (1), or released by the session (0).
    QTest::addColumn<int>("atShared");
    QTest::addColumn<int>("unnamedAtShared");
    QTest::addColumn<double>("loss");
    QTest::addColumn<double>("late");
    QTest::addColumn<double>("copies");
    QTest::newRow("the session's device and one taken with it, a clean LAN") << 1 << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("one taken with it, lost and late releases") << 0 << 1 << 0.35 << 0.35 << 0.0;
    QTest::newRow("two taken with it, copied confirmations") << 0 << 2 << 0.2 << 0.0 << 0.8;
    QTest::newRow("everything at once") << 1 << 2 << 0.3 << 0.3 << 0.5;
}

void tst_fwleftrelease::releaseBetweenSessionsUnderSeededFaultMixes()
{
    QFETCH(int, atShared);
    QFETCH(int, unnamedAtShared);
    QFETCH(double, loss);
    QFETCH(double, late);
    QFETCH(double, copies);
    const FwRelSim::Mix mix = faultMix(loss, late, copies);
    for (quint64 seed = 1; seed <= 100; ++seed) {
        const ReleaseRun r = releaseOn(mix, seed, atShared, 0, 0, 1 - atShared, 0, false, false,
                                       unnamedAtShared, FwLeftRelease::Announcers::LeftAlone);
        const QString where = QStringLiteral("seed %1\n%2").arg(seed).arg(r.trace);
        const QString broken = provenWithNothingLeft(r);
        QVERIFY2(broken.isEmpty(), qPrintable(broken + QStringLiteral(", ") + where));
        // No device took the shared address on a "B!": none was sent.
        QVERIFY2(r.lastTakenAt < 0, qPrintable(where));
        QVERIFY2(r.result.why.contains(QLatin1String(" 0 announcement(s) answered")), qPrintable(where));
    }
}

// A device that keeps announcing between two sessions may be another PC's: it is never answered, the
// devices at the shared address are released all the same, and the release ends unproven at its
// bound (the next device is not put into bootloader mode beside it).
void tst_fwleftrelease::releaseBetweenSessionsLeavesAnAnnouncerAlone()
{
    for (quint64 seed = 1; seed <= 20; ++seed) {
        // No read stalls: the bound is kept to within a step.
        FwRelSim::Mix mix;
        mix.requestLoss = mix.replyLoss = 0.2;
        mix.late = 0.2;
        mix.requestCopies = mix.replyCopies = 0.3;
        const ReleaseRun r =
            releaseOn(mix, seed, 1, 1, 0, 0, 0, false, false, 1, FwLeftRelease::Announcers::LeftAlone);
        const QString where = QStringLiteral("seed %1\n%2").arg(seed).arg(r.trace);
        QVERIFY2(!r.result.proven, qPrintable(where));
        QVERIFY2(r.tookUs >= FwLeftRelease::kBoundUs &&
                     r.tookUs <= FwLeftRelease::kBoundUs + 100 * FwSim::kMs,
                 qPrintable(where));
        // Only the announcer is still in bootloader mode, at its own address.
        QCOMPARE(r.left.size(), 1);
        QCOMPARE(r.lastTakenAt, qint64(-1));
        QVERIFY2(r.result.why.contains(QLatin1String(" 0 announcement(s) answered")), qPrintable(where));
    }
}

void tst_fwleftrelease::killedRunsDeviceReleasedByTheNextRun_data()
{
    QTest::addColumn<QString>("point");
    // The request counted before the kill, and how many of it.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    // Then one more of this request, counted from there ("": none).
    QTest::addColumn<QString>("thenCode");
    // What the next run tells: the device named by its factory area (a restore never writes it).
    QTest::addColumn<QString>("told");
    QTest::newRow("mid-read") << "read"
                              << "RF" << 4 << "" << kLeft;
    QTest::newRow("after the flash erase") << "erase"
                                           << "WF" << 1 << "" << kLeft;
    // The settings written (4 blocks: 0x1000 bytes but the factory area's 128), then the read-back's
    // first request.
    QTest::newRow("in the read-back") << "readback"
                                      << "WE" << 4 << "RE" << kLeft;
    QTest::newRow("after its 590, before any bootloader send") << "590"
                                                               << "" << 0 << "" << kLeft;
}

void tst_fwleftrelease::killedRunsDeviceReleasedByTheNextRun()
{
    QFETCH(QString, point);
    QFETCH(QString, code);
    QFETCH(int, count);
    QFETCH(QString, thenCode);
    QFETCH(QString, told);
    TwoRuns runs;
    if (!runs.trusted())
        QSKIP(TwoRuns::kNoFolder);
    QVERIFY(runs.prepare());
    const std::unique_ptr<FwSimulatedDevice>& d0 = runs.d0;

    QString firstLines;
    QProcess first;
    QVERIFY(runs.start(&first, kKilledFlag, {point}));
    QVERIFY2(!lineOf(&first, QStringLiteral("NOTED"), 30000, &firstLines).isEmpty(), qPrintable(firstLines));
    if (!code.isEmpty()) {
        const quint16 c = BootloaderPersonality::codeFromText(code);
        QVERIFY2(waitFor([&]() { return d0->device()->requestCount(c) >= count; }, 60000),
                 qPrintable(d0->device()->events().join('\n')));
    }
    if (!thenCode.isEmpty()) {
        const quint16 c = BootloaderPersonality::codeFromText(thenCode);
        const int before = d0->device()->requestCount(c);
        QVERIFY2(waitFor([&]() { return d0->device()->requestCount(c) > before; }, 60000),
                 qPrintable(d0->device()->events().join('\n')));
    }
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(!d0->device()->released());

    // The next run, at once.
    QString lines;
    QProcess next;
    QVERIFY(runs.start(&next, kNextFlag));
    const QString report = lineOf(&next, QStringLiteral("REPORT"), 60000, &lines);
    QCOMPARE(report, QStringLiteral("REPORT ") + told);
    QVERIFY2(d0->device()->released(), qPrintable(d0->device()->events().join('\n')));
    QVERIFY2(!lineOf(&next, QStringLiteral("READY"), 30000, &lines).isEmpty(), qPrintable(lines));
    const int d0Requests = d0->device()->events().size();
    // Released, it leaves bootloader mode: its port is free.
    QMetaObject::invokeMethod(d0->device(), &BootloaderPersonality::stop, Qt::BlockingQueuedConnection);

    // Its own device put into bootloader mode only now: it has the shared address alone.
    const std::unique_ptr<FwSimulatedDevice> d1 = deviceAt(runs.s, runs.s.d1);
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

// The killed run's device announcing still; the next run finds the host port held by another
// program: it releases nothing, says so, and keeps the names. The run after it starts with a
// discovery at once: the discovery's bind waits for the release, which releases the device.
void tst_fwleftrelease::portHeldKeepsTheNamesAndADiscoveryWaits()
{
    TwoRuns runs;
    if (!runs.trusted())
        QSKIP(TwoRuns::kNoFolder);
    QVERIFY(runs.prepare());
    QString lines;
    QProcess first;
    QVERIFY(runs.start(&first, kKilledFlag, {QStringLiteral("590")}));
    QVERIFY2(!lineOf(&first, QStringLiteral("NOTED"), 30000, &lines).isEmpty(), qPrintable(lines));
    first.kill();
    QVERIFY(first.waitForFinished(10000));

    QProcess holder;
    QVERIFY(runs.start(&holder, kHoldFlag));
    QCOMPARE(lineOf(&holder, QStringLiteral("HELD"), 10000, &lines), QStringLiteral("HELD"));
    QProcess second;
    QVERIFY(runs.start(&second, kReportFlag));
    QCOMPARE(lineOf(&second, QStringLiteral("REPORT"), 60000, &lines),
             QStringLiteral("REPORT ") + QString::fromLatin1(kNotBound).arg(runs.s.hostPort).arg(runs.s.pc));
    QVERIFY(second.waitForFinished(10000));
    QVERIFY(!runs.d0->device()->released());
    holder.write("\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));

    QProcess third;
    QVERIFY(runs.start(&third, kDiscoveryFlag));
    QCOMPARE(lineOf(&third, QStringLiteral("DISCOVERY"), 90000, &lines),
             QStringLiteral("DISCOVERY during bound done ") + QLatin1String(kLeft));
    QVERIFY(third.waitForFinished(10000));
    QVERIFY2(runs.d0->device()->released(), qPrintable(runs.d0->device()->events().join('\n')));
}

int main(int argc, char** argv)
{
    if (argc >= 2 && (qstrcmp(argv[1], kKilledFlag) == 0 || qstrcmp(argv[1], kNextFlag) == 0 ||
                      qstrcmp(argv[1], kDiscoveryFlag) == 0 || qstrcmp(argv[1], kReportFlag) == 0 ||
                      qstrcmp(argv[1], kHoldFlag) == 0)) {
        QCoreApplication app(argc, argv);
        if (qstrcmp(argv[1], kNextFlag) == 0)
            return nextRun();
        if (qstrcmp(argv[1], kDiscoveryFlag) == 0)
            return nextDiscovery();
        if (qstrcmp(argv[1], kReportFlag) == 0)
            return nextReport();
        if (qstrcmp(argv[1], kHoldFlag) == 0)
            return holdPort();
        return killedRun(argc >= 3 ? QString::fromLatin1(argv[2]) : QString());
    }
    QCoreApplication app(argc, argv);
    tst_fwleftrelease test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fwleftrelease.moc"
