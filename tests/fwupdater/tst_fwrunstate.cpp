#include "common/childprocess.h"
#include "common/testenv.h"
#include "fwpanelprogram.h"
#include "fwtestsupport.h"
#include "fwupdater/fwleftrelease.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/fwrunstate.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "platform/stagedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

// What one run of the library leaves for the next in the program's folder: until when its bootloader
// requests may have left. The first procedure of a run waits for an earlier run's replies only as
// long as they may still come; a run that finds no record waits not at all; a record that cannot be
// trusted makes it wait the full horizon after it read it, by when the run that wrote it has died.
namespace {
// The late-reply horizon and the copy window of the read proof, and the microsecond above them.
constexpr qint64 kH = 10250001;
const char kStateName[] = "bootloader-sends.txt";
const char kChildFlag[] = "--sending-child";
const char kBackupsFlag[] = "--two-backups";
const char kFullFlag[] = "--full-folder-run";
const char kNamesFlag[] = "--names-run";
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// What the next run's wait is measured from.
enum Expect
{
    ClockStart, // no folder: the horizon after the library's clock started
    Nothing,    // no earlier run: nothing waits
    Reading,    // the full horizon after the record was read
    Trusted,    // the record's own time: a last send 20 s before, the horizon past before the reading
};

using FwTest::monotonicUs;

qint64 bootTimeUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_BOOTTIME, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

QByteArray bootId()
{
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

QByteArray otherBootId()
{
    QByteArray boot = bootId();
    if (!boot.isEmpty())
        boot[0] = boot.at(0) == '0' ? '1' : '0';
    return boot;
}

QByteArray clockId()
{
    char link[64];
    const ssize_t n = ::readlink("/proc/self/ns/time", link, sizeof link - 1);
    return QByteArrayLiteral("monotonic") + (n > 0 ? ' ' + QByteArray(link, int(n)) : QByteArray());
}

// A record of a run whose sends ended ("until") or that was still sending ("lease").
QByteArray record(const QByteArray& boot, const QByteArray& clock, const QByteArray& until,
                  const QByteArray& kind = "until")
{
    return "lumaq bootloader sends 1\nboot " + boot + "\nclock " + clock + "\n" + kind + " " + until + "\n";
}

// A record of this boot whose last send left `agoUs` before now.
QByteArray endedAgo(qint64 agoUs)
{
    return record(bootId(), clockId(), QByteArray::number(monotonicUs() - agoUs));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The record's time ("until" or "lease"), on CLOCK_MONOTONIC.
qint64 timeOf(const QByteArray& bytes)
{
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith("until ") || line.startsWith("lease "))
            return line.mid(6).toLongLong();
    }
    return -1;
}

// CLOCK_MONOTONIC minus nowUs(): what a time of the library's clock is on the machine's.
qint64 clockOffsetUs()
{
    const qint64 mono = monotonicUs();
    return mono - FwPlatform::nowUs();
}

int setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode);
}

int setOwner(const QString& path, uid_t uid, gid_t gid)
{
    return ::lchown(QFile::encodeName(path).constData(), uid, gid);
}

// FS_IMMUTABLE_FL set or cleared; false where the file system has no such flag.
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// The access ACL "user::rwx user:65534:rwx group::r-x mask::rwx other::r-x" as the system stores it.
QByteArray aclLettingNobodyWrite()
{
    return QByteArray::fromHex("02000000"           // version 2
                               "01000700ffffffff"   // user:: rwx
                               "02000700feff0000"   // user:65534: rwx
                               "04000500ffffffff"   // group:: r-x
                               "10000700ffffffff"   // mask:: rwx
                               "20000500ffffffff"); // other:: r-x
}

// A run of the library that sends to a loopback address until it is killed (at most 30 s).
int sendingChild(const QString& folder, const QHostAddress& to, quint16 port)
{
    FwPlatform::setRunStateFolder(folder);
    QString error;
    const int socket = to.isLoopback() ? FwPlatform::openUdp(to.toString(), 0, &error) : -1;
    if (socket < 0) {
        std::fprintf(stderr, "no socket: %s\n", qPrintable(error));
        return 1;
    }
    for (int i = 0; i < 1500; ++i) {
        FwPlatform::sendDatagram(socket, QByteArrayLiteral("B!"), to, port);
        if (i == 0) {
            std::printf("SENT\n");
            std::fflush(stdout);
        }
        QThread::msleep(20);
    }
    return 0;
}

// A program started with the run-state folder given: two backups of a small simulated panel in a
// row, the first at once. Prints "BACKUPS <first us> <second us>".
int twoBackups(const QString& folder)
{
    FwPlatform::setRunStateFolder(folder);
    FwPanelProgram program("tst_fwrunstate", FwTest::pattern(0x4000, 41), FwTest::pattern(0x1000, 42),
                           FwTest::pattern(0x4000, 43));
    // Released by the first backup, the device is back in bootloader mode for the second.
    if (!program.setUp({QStringLiteral("RP:rejoin=300")}))
        return 1;
    const std::unique_ptr<FwSimulatedDevice> sim = program.startDevice();
    if (!sim || !program.loadFacade())
        return 1;
    qint64 us[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        qint64 start = 0;
        qint64 end = 0;
        if (!program.backup(i + 1, 10, 60000, &start, &end))
            return 1;
        us[i] = end - start;
    }
    std::printf("BACKUPS %lld %lld\n", static_cast<long long>(us[0]), static_cast<long long>(us[1]));
    std::fflush(stdout);
    // The library's threads live on to the end of the process, as they do in the program.
    std::_Exit(0);
}

// A run in a folder that may hold no record: what it reads, whether the host's note before a 590 is
// taken, whether the procedures know it (they then wait for no device) and whether a send goes. Prints
// "QUIET <us after the reading>", "NOTED <0|1>", "UNRECORDED <0|1>", "SENT <0|1>".
int fullFolderRun(const QString& folder, const QHostAddress& to, quint16 port)
{
    FwPlatform::setRunStateFolder(folder);
    const qint64 quiet = FwPlatform::earlierRunsQuietAtUs(kH);
    std::printf("QUIET %lld\n", static_cast<long long>(quiet == 0 ? -1 : quiet - FwPlatform::nowUs()));
    QString refusal;
    const bool noted = NorvaFirmwareUpdater::NoteBootloaderModeCommand(
        100, QStringLiteral("02:00:00:00:00:64"), QStringLiteral("8107"), QStringLiteral("127.0.0.9"),
        QStringLiteral("127.0.0.8"), &refusal);
    std::printf("NOTED %d %s\n", noted ? 1 : 0, qPrintable(refusal));
    std::printf("UNRECORDED %d\n", FwPlatform::runStateUnrecorded() ? 1 : 0);
    QString error;
    const int socket = FwPlatform::openUdp(QStringLiteral("127.0.0.1"), 0, &error);
    std::printf("SENT %d\n", socket >= 0 && FwPlatform::sendDatagram(socket, "B!", to, port) ? 1 : 0);
    std::fflush(stdout);
    FwPlatform::noteSendsEnded();
    return 0;
}

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// Fills the folder's file system: blocks ("blocks": a file grown until the disk refuses more) or
// inodes ("inodes": empty files until no more can be made).
void fillDisk(const QString& folder, const QString& what)
{
    const QByteArray base = QFile::encodeName(folder);
    if (what == QLatin1String("blocks")) {
        const int fd = ::open((base + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const QByteArray block(4096, '\0');
        while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
        return;
    }
    for (int i = 0; i < 100000; ++i) {
        const int fd = ::open((base + "/filler" + QByteArray::number(i)).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        ::close(fd);
    }
}

// The runs of the full-disk test, in a file system of their own. "first": the host's note of device
// 100 is recorded, the disk fills, a note of device 101 is refused, and the run dies in its procedure
// (no end written): "NOTED <0|1>" for each note and "TROUBLE <int>" for the second. "next": the run
// after it, which prints "QUIET <us after the reading>" and "LEFT <card> <IDs>", then releases what
// is left on the card (the release's port given): "RELEASED <0|1>" (whether it sent).
int namesRun(const QString& step, const QString& folder, const QString& card, const QString& fill,
             quint16 port)
{
    FwPlatform::setRunStateFolder(folder);
    if (step == QLatin1String("first")) {
        QString refusal;
        say("NOTED " + QByteArray::number(NorvaFirmwareUpdater::NoteBootloaderModeCommand(
                           100, QStringLiteral("02:00:00:00:00:64"), QStringLiteral("8107"),
                           QStringLiteral("172.20.10.100"), card, &refusal)));
        fillDisk(folder, fill);
        // A second device while the first is still named (its procedure under way, or its release
        // unconfirmed).
        QString why;
        FwRunState::Trouble trouble = FwRunState::Trouble::None;
        const bool noted = FwPlatform::noteBootloaderModeDevice(
            card.toLatin1(), FwRunState::Device{101, "02:00:00:00:00:65", "8107", "172.20.10.101"}, &why,
            &trouble);
        say("NOTED " + QByteArray::number(noted));
        say("TROUBLE " + QByteArray::number(int(trouble)));
        std::_Exit(0);
    }
    const qint64 quiet = FwPlatform::earlierRunsQuietAtUs(kH);
    say("QUIET " + QByteArray::number(quiet == 0 ? -1 : quiet - FwPlatform::nowUs()));
    const FwRunState::Named left = FwPlatform::earlierRunLeftovers();
    QByteArray ids;
    for (const FwRunState::Device& d : left.devices)
        ids += ' ' + QByteArray::number(d.id);
    say("LEFT " + left.card + ids);
    // Never the machine's own ARP cache.
    FwPlatform::setArpFlusher([]() { return QString(); });
    FwPlatform::setHostPort(0);
    FwPlatform::setDevicePort(port);
    const FwLeftRelease::Result released = FwLeftRelease::run(left, nullptr, 0);
    say("RELEASED " + QByteArray::number(released.lastSendUs >= 0));
    std::_Exit(0);
}

// What a shell script printed in a mount namespace of its own, run once a tmpfs mounted with
// `options` covers `dir` (DIR in the script, quoted); `skip` says why it could not run.
struct OwnTmpfsRun
{
    const char* skip = nullptr;
    bool finished = false;
    QStringList lines;
};

OwnTmpfsRun runOnOwnTmpfs(const QString& options, const QString& dir, const QString& script)
{
    OwnTmpfsRun r;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        r.skip = "no unshare(1) for a private mount namespace";
        return r;
    }
    QString all = QStringLiteral("mount -t tmpfs -o %1 tmpfs DIR || exit 7; ").arg(options) + script;
    all.replace(QLatin1String("DIR"), QLatin1Char('\'') + dir + QLatin1Char('\''));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(unshare, {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                      QStringLiteral("sh"), QStringLiteral("-c"), all});
    r.finished = p.waitForFinished(30000);
    if (r.finished && p.exitCode() == 7)
        r.skip = "no tmpfs can be mounted here";
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    return r;
}

class NoNetworkWorld : public FwWorld
{
public:
    qint64 nowUs() override { return 1000000000; }
    void sleepUs(qint64) override {}
    bool hasPendingDatagram(int) override { return false; }
    bool sendDatagram(int, const QByteArray&, const QHostAddress&, quint16) override
    {
        ++sends;
        return true;
    }
    bool receiveDatagram(int, int, QByteArray*, QHostAddress*, quint16*) override { return false; }
    int waitReadable(int, int, int) override { return 0; }
    int sends = 0;
};
} // namespace

// A folder where the record can be trusted (root's, under root's folders only).
#define NEED_FOLDER()                                                                                        \
    do {                                                                                                     \
        if (!m_dir)                                                                                          \
            QSKIP("no folder that only root can change to keep the record in (run the test as root)");       \
    } while (false)

class tst_fwrunstate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordText();
    void lastSend_data();
    void lastSend();
    void recordOfThisMachine_data();
    void recordOfThisMachine();
    void recordNotTrusted_data();
    void recordNotTrusted();
    void failedWriteLeavesNothingToTrust_data();
    void failedWriteLeavesNothingToTrust();
    void leaseOfAKilledRun();
    void stalledSendThenKill();
    void normalEndCostsAtMostTheHorizon();
    void firstProcedureAfterARecord_data();
    void firstProcedureAfterARecord();
    void entriesOfOthersAreNeitherFollowedNorReplaced_data();
    void entriesOfOthersAreNeitherFollowedNorReplaced();
    void virtualWorldTouchesNoFile();
    void folderThatCanHoldNoRecord_data();
    void folderThatCanHoldNoRecord();
    void namesSurviveAFullDisk_data();
    void namesSurviveAFullDisk();
    void refusalSaysWhatStandsAtItsName_data();
    void refusalSaysWhatStandsAtItsName();

private:
    QString statePath() const { return QDir(m_dir->path()).filePath(QLatin1String(kStateName)); }
    QString inDir(const QString& name) const { return QDir(m_dir->path()).filePath(name); }
    int openSocket();
    // Reads the folder as a new run and checks its wait.
    void expectWait(const QString& folder, int expect);

    std::unique_ptr<QTemporaryDir> m_dir;
    QUdpSocket m_receiver;
    QList<int> m_sockets;
    QStringList m_immutable;
};

void tst_fwrunstate::init()
{
    FwPlatform::resetToDefaults();
    m_dir.reset();
    // Only root can change it all the way from the root, and other users can reach it.
    if (!TestEnv::reachableParent().isEmpty()) {
        m_dir = TestEnv::reachableFolder(QStringLiteral("tst_fwrunstate"));
        QVERIFY(m_dir);
    }
    if (m_receiver.state() != QAbstractSocket::BoundState)
        QVERIFY(m_receiver.bind(QHostAddress(TestEnv::uniqueLoopbackAddress()), 0));
}

void tst_fwrunstate::cleanup()
{
    for (const char* name : {"SUDO_UID", "SUDO_GID", "PKEXEC_UID"})
        qputenv(name, QByteArray());
    FwPlatform::setWorld(nullptr);
    FwPlatform::resetToDefaults();
    FwRunState::setCommitHook(nullptr);
    for (const QString& path : qAsConst(m_immutable))
        setImmutable(path, false);
    m_immutable.clear();
    for (int s : qAsConst(m_sockets))
        FwPlatform::closeFd(s);
    m_sockets.clear();
    while (m_receiver.hasPendingDatagrams())
        m_receiver.receiveDatagram();
    m_dir.reset();
}

int tst_fwrunstate::openSocket()
{
    QString error;
    const int s = FwPlatform::openUdp(TestEnv::uniqueLoopbackAddress(), 0, &error);
    if (s >= 0)
        m_sockets << s;
    return s;
}

void tst_fwrunstate::expectWait(const QString& folder, int expect)
{
    const qint64 before = FwPlatform::nowUs();
    FwPlatform::setRunStateFolder(folder);
    const qint64 after = FwPlatform::nowUs();
    const qint64 quietAt = FwPlatform::earlierRunsQuietAtUs(kH);
    switch (expect) {
    case ClockStart:
        QCOMPARE(quietAt, kH);
        break;
    case Nothing:
        QCOMPARE(quietAt, qint64(0));
        break;
    case Trusted:
        QVERIFY2(quietAt > before - 20000000 && quietAt < before + kH - 20000000 + 1000000,
                 qPrintable(QStringLiteral("quiet at %1, read at %2").arg(quietAt).arg(before)));
        break;
    case Reading:
        QVERIFY2(
            quietAt >= before + kH && quietAt <= after + kH,
            qPrintable(
                QStringLiteral("quiet at %1, read between %2 and %3").arg(quietAt).arg(before).arg(after)));
        break;
    }
}

void tst_fwrunstate::recordText()
{
    FwRunState::Machine here;
    here.bootId = "72c69d03-0b4d-42ca-9d6a-925ffd079735";
    here.clockId = "monotonic time:[4026531834]";
    QCOMPARE(FwRunState::record(here, FwRunState::Kind::Ended, 123456789012),
             QByteArray("lumaq bootloader sends 1\nboot 72c69d03-0b4d-42ca-9d6a-925ffd079735\n"
                        "clock monotonic time:[4026531834]\nuntil 123456789012\n"));
    QCOMPARE(FwRunState::record(here, FwRunState::Kind::Lease, 123456789012),
             QByteArray("lumaq bootloader sends 1\nboot 72c69d03-0b4d-42ca-9d6a-925ffd079735\n"
                        "clock monotonic time:[4026531834]\nlease 123456789012\n"));
    // The devices a 590 went to, and their card, after the time.
    FwRunState::Named named;
    named.card = "172.20.0.1";
    named.devices << FwRunState::Device{100, "02:00:00:00:00:64", "8107", "172.20.10.100"}
                  << FwRunState::Device{7, "02:00:00:00:00:07", "8127", "172.20.10.7"};
    const QByteArray withNames = FwRunState::record(here, FwRunState::Kind::Lease, 123456789012, named);
    QCOMPARE(withNames, QByteArray("lumaq bootloader sends 1\nboot 72c69d03-0b4d-42ca-9d6a-925ffd079735\n"
                                   "clock monotonic time:[4026531834]\nlease 123456789012\n"
                                   "card 172.20.0.1\n"
                                   "device 100 02:00:00:00:00:64 8107 172.20.10.100\n"
                                   "device 7 02:00:00:00:00:07 8127 172.20.10.7\n"));
    FwRunState::Kind kind = FwRunState::Kind::Ended;
    FwRunState::Named back;
    QVERIFY(FwRunState::namesIn(withNames, &kind, &back));
    QCOMPARE(int(kind), int(FwRunState::Kind::Lease));
    QCOMPARE(back.card, QByteArray("172.20.0.1"));
    QCOMPARE(back.devices, named.devices);
    // Spoilt: the same bytes but the time's word, so that a record is spoilt in place.
    const QByteArray spoilt = FwRunState::record(here, FwRunState::Kind::Spoilt, 123456789012, named);
    QCOMPARE(spoilt, QByteArray("lumaq bootloader sends 1\nboot 72c69d03-0b4d-42ca-9d6a-925ffd079735\n"
                                "clock monotonic time:[4026531834]\nspoil 123456789012\n"
                                "card 172.20.0.1\n"
                                "device 100 02:00:00:00:00:64 8107 172.20.10.100\n"
                                "device 7 02:00:00:00:00:07 8127 172.20.10.7\n"));
    QVERIFY(FwRunState::namesIn(spoilt, &kind, &back));
    QCOMPARE(int(kind), int(FwRunState::Kind::Spoilt));
    QCOMPARE(back.devices, named.devices);
    // A name that cannot be written whole is left out, never written in part.
    named.devices[1].model = "TZ 8127";
    QVERIFY(!FwRunState::record(here, FwRunState::Kind::Lease, 1, named).contains("8127"));
}

void tst_fwrunstate::lastSend_data()
{
    // This machine: CLOCK_MONOTONIC 50 s when the record is read, its boot an hour ago
    // (CLOCK_BOOTTIME). The wait is how long after the reading the earlier run's replies may still
    // come.
    QTest::addColumn<int>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("bootHere");
    QTest::addColumn<qint64>("bootTimeUs");
    QTest::addColumn<bool>("earlierRun");
    QTest::addColumn<qint64>("waitUs");
    const QByteArray boot = "11111111-2222-3333-4444-555555555555";
    const QByteArray other = "99999999-2222-3333-4444-555555555555";
    const QByteArray clock = "monotonic time:[4026531834]";
    const qint64 hour = 3600000000;
    const int absent = int(FwRunState::File::Absent);
    const int read = int(FwRunState::File::Read);
    const int unsafe = int(FwRunState::File::Unsafe);

    QTest::newRow("no record: no earlier run")
        << absent << QByteArray() << boot << hour << false << qint64(0);
    QTest::newRow("this boot, last send 3 s ago")
        << read << record(boot, clock, "47000000") << boot << hour << true << qint64(7250001);
    QTest::newRow("this boot, last send 20 s ago")
        << read << record(boot, clock, "30000000") << boot << hour << true << qint64(-9749999);
    QTest::newRow("this boot, a killed run's lease 4 s ahead")
        << read << record(boot, clock, "54000000") << boot << hour << true << qint64(14250001);
    QTest::newRow("this boot, a lease and a second ahead")
        << read << record(boot, clock, "61000000") << boot << hour << true << qint64(21250001);
    QTest::newRow("this boot, further ahead than a lease: the reading")
        << read << record(boot, clock, "61000001") << boot << hour << true << qint64(10250001);
    // A lease is the run's own word that it was still sending: it has died by the reading.
    QTest::newRow("this boot, a lease 3 s old: the reading")
        << read << record(boot, clock, "47000000", "lease") << boot << hour << true << qint64(10250001);
    QTest::newRow("this boot, a lease 20 s old: the reading")
        << read << record(boot, clock, "30000000", "lease") << boot << hour << true << qint64(10250001);
    QTest::newRow("this boot, a lease 4 s ahead")
        << read << record(boot, clock, "54000000", "lease") << boot << hour << true << qint64(14250001);
    QTest::newRow("this boot, a lease further ahead than a lease: the reading")
        << read << record(boot, clock, "61000001", "lease") << boot << hour << true << qint64(10250001);
    QTest::newRow("another boot, an hour ago")
        << read << record(other, clock, "47000000") << boot << hour << true << qint64(-3589749999);
    QTest::newRow("another boot, this one 4 s ago")
        << read << record(other, clock, "47000000") << boot << qint64(4000000) << true << qint64(6250001);
    QTest::newRow("another boot's lease, this one 4 s ago")
        << read << record(other, clock, "47000000", "lease") << boot << qint64(4000000) << true
        << qint64(6250001);
    // A run whose record could not be written spoilt it in place, whatever boot the record named: it
    // sent after that, in this boot.
    QTest::newRow("this boot, spoilt: the reading")
        << read << record(boot, clock, "30000000", "spoil") << boot << hour << true << qint64(10250001);
    QTest::newRow("another boot's record spoilt in this one: the reading")
        << read << record(other, clock, "47000000", "spoil") << boot << qint64(4000000) << true
        << qint64(10250001);
    QTest::newRow("spoilt, a device named: the reading")
        << read
        << record(boot, clock, "30000000", "spoil") +
               "card 172.20.0.1\ndevice 100 02:00:00:00:00:64 8107 1.2.3.4\n"
        << boot << hour << true << qint64(10250001);
    QTest::newRow("this boot, another time namespace: the reading")
        << read << record(boot, "monotonic time:[4026532000]", "47000000") << boot << hour << true
        << qint64(10250001);
    QTest::newRow("torn: empty") << read << QByteArray() << boot << hour << true << qint64(10250001);
    QTest::newRow("torn: no last newline")
        << read << record(boot, clock, "47000000").chopped(1) << boot << hour << true << qint64(10250001);
    QTest::newRow("a line missing") << read
                                    << QByteArray("lumaq bootloader sends 1\nboot " + boot + "\nuntil 1\n")
                                    << boot << hour << true << qint64(10250001);
    QTest::newRow("a line too many") << read << record(boot, clock, "47000000") + "until 1\n"
                                     << boot << hour << true << qint64(10250001);
    QTest::newRow("another version")
        << read << QByteArray(record(boot, clock, "47000000")).replace("sends 1", "sends 2") << boot << hour
        << true << qint64(10250001);
    QTest::newRow("another kind of time")
        << read << record(boot, clock, "47000000", "after") << boot << hour << true << qint64(10250001);
    QTest::newRow("a signed time") << read << record(boot, clock, "-47000000") << boot << hour << true
                                   << qint64(10250001);
    QTest::newRow("a time of 19 digits")
        << read << record(boot, clock, "1000000000000000000") << boot << hour << true << qint64(10250001);
    QTest::newRow("a time with a space")
        << read << record(boot, clock, "47000000 ") << boot << hour << true << qint64(10250001);
    QTest::newRow("this boot, last send 3 s ago, a device named")
        << read
        << record(boot, clock, "47000000") + "card 172.20.0.1\ndevice 100 02:00:00:00:00:64 8107 1.2.3.4\n"
        << boot << hour << true << qint64(7250001);
    QTest::newRow("a card without a device") << read << record(boot, clock, "47000000") + "card 172.20.0.1\n"
                                             << boot << hour << true << qint64(10250001);
    QTest::newRow("a device without its card")
        << read << record(boot, clock, "47000000") + "device 100 02:00:00:00:00:64 8107 1.2.3.4\n"
        << boot << hour << true << qint64(10250001);
    QTest::newRow("a device line short of a field")
        << read << record(boot, clock, "47000000") + "card 172.20.0.1\ndevice 100 02:00:00:00:00:64 8107\n"
        << boot << hour << true << qint64(10250001);
    QTest::newRow("a device ID beyond 16 bits")
        << read
        << record(boot, clock, "47000000") + "card 172.20.0.1\ndevice 65536 02:00:00:00:00:64 8107 1.2.3.4\n"
        << boot << hour << true << qint64(10250001);
    QTest::newRow("refused (a link, another user's, its folder)")
        << unsafe << QByteArray() << boot << hour << true << qint64(10250001);
    QTest::newRow("this boot's identity not known, no record")
        << absent << QByteArray() << QByteArray() << hour << true << qint64(10250001);
    QTest::newRow("this boot's identity not known, a record")
        << read << record(boot, clock, "30000000") << QByteArray() << hour << true << qint64(10250001);
}

void tst_fwrunstate::lastSend()
{
    QFETCH(int, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, bootHere);
    QFETCH(qint64, bootTimeUs);
    QFETCH(bool, earlierRun);
    QFETCH(qint64, waitUs);
    FwRunState::Machine here;
    here.bootId = bootHere;
    here.clockId = "monotonic time:[4026531834]";
    here.monotonicUs = 50000000;
    here.bootTimeUs = bootTimeUs;
    QString why;
    const qint64 last = FwRunState::lastSendUs(FwRunState::File(file), bytes, here, &why);
    QVERIFY(!why.isEmpty());
    QCOMPARE(last != FwRunState::kNone, earlierRun);
    if (earlierRun)
        QCOMPARE(last + kH - here.monotonicUs, waitUs);
}

void tst_fwrunstate::recordOfThisMachine_data()
{
    // Records written as an earlier run of this boot would, or of another boot; the wait counts from
    // when the library read it.
    QTest::addColumn<bool>("otherBoot");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<qint64>("lastSendAgoUs");
    QTest::addColumn<qint64>("waitAtMostUs");
    QTest::addColumn<qint64>("waitAtLeastUs");
    QTest::newRow("last send 3 s ago")
        << false << QByteArray("until") << qint64(3000000) << qint64(7250001) << qint64(7050001);
    QTest::newRow("last send 20 s ago: no wait")
        << false << QByteArray("until") << qint64(20000000) << qint64(0) << qint64(-20000000);
    QTest::newRow("lease 4 s ahead of a killed run")
        << false << QByteArray("until") << qint64(-4000000) << qint64(14250001) << qint64(14050001);
    QTest::newRow("a killed run's lease 3 s old: the full horizon")
        << false << QByteArray("lease") << qint64(3000000) << qint64(10250001) << qint64(10050001);
    QTest::newRow("another boot: no wait")
        << true << QByteArray("until") << qint64(0) << qint64(0) << -(qint64(1) << 62);
}

void tst_fwrunstate::recordOfThisMachine()
{
    NEED_FOLDER();
    QFETCH(bool, otherBoot);
    QFETCH(QByteArray, kind);
    QFETCH(qint64, lastSendAgoUs);
    QFETCH(qint64, waitAtMostUs);
    QFETCH(qint64, waitAtLeastUs);
    QByteArray boot = bootId();
    QCOMPARE(boot.size(), 36);
    if (otherBoot) {
        if (bootTimeUs() < kH)
            QSKIP("this machine booted less than the horizon ago");
        boot = otherBootId();
    }
    const qint64 until = monotonicUs() - lastSendAgoUs;
    QVERIFY(writeFile(statePath(), record(boot, clockId(), QByteArray::number(until), kind)));
    FwPlatform::setRunStateFolder(m_dir->path());
    const qint64 wait = FwPlatform::earlierRunsQuietAtUs(kH) - FwPlatform::nowUs();
    QVERIFY2(wait <= waitAtMostUs && wait >= waitAtLeastUs, qPrintable(QString::number(wait)));
    // Setting the same folder again reads nothing again.
    QVERIFY(writeFile(statePath(), QByteArray("spoilt")));
    const qint64 before = FwPlatform::earlierRunsQuietAtUs(kH);
    FwPlatform::setRunStateFolder(m_dir->path());
    QCOMPARE(FwPlatform::earlierRunsQuietAtUs(kH), before);
}

void tst_fwrunstate::recordNotTrusted_data()
{
    // A record (or none) the next run cannot take for the last word of the run before: it waits the
    // full horizon after reading the folder. Every record below, trusted, would make it wait nothing
    // (its last send 20 s before).
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("expect");
    QTest::newRow("no folder set") << "none" << int(ClockStart);
    QTest::newRow("a folder without a record") << "absent" << int(Nothing);
    QTest::newRow("a folder that does not exist (no run could write there)") << "nofolder" << int(Reading);
    QTest::newRow("corrupt record") << "corrupt" << int(Reading);
    QTest::newRow("record too long") << "long" << int(Reading);
    QTest::newRow("a folder at its name") << "folder" << int(Reading);
    QTest::newRow("a FIFO at its name") << "fifo" << int(Reading);
    QTest::newRow("a link at its name") << "link" << int(Reading);
    QTest::newRow("another user's record") << "foreign" << int(Reading);
    // Folders another user can change: that user may have removed the record or put one there.
    QTest::newRow("a folder its group may write (0770, another user's group)")
        << "groupwrite" << int(Reading);
    QTest::newRow("a folder an ACL lets another user write") << "acl" << int(Reading);
    QTest::newRow("a folder of another user") << "owner" << int(Reading);
    // The installer, who started the program through sudo, is no other user.
    QTest::newRow("sudo: a folder of the user who started the program") << "invoker" << int(Trusted);
    QTest::newRow("sudo: that user's folder, its group may write") << "invokergroup" << int(Reading);
    QTest::newRow("pkexec: a folder of the user who started the program") << "pkexec" << int(Trusted);
    QTest::newRow("a sticky folder every user may write (1777)") << "sticky" << int(Reading);
    QTest::newRow("root's folder inside one every user may write") << "inside" << int(Reading);
    QTest::newRow("a link on the way, in a folder every user may write") << "linkonway" << int(Reading);
    QTest::newRow("the record removed by another user (a folder of that user's group)")
        << "removed" << int(Reading);
    // The record itself.
    QTest::newRow("a second name: root's file of another user's group, 0660, \"until 1\"")
        << "hardlink" << int(Reading);
    QTest::newRow("an immutable record (no run could replace it)") << "immutable" << int(Reading);
    QTest::newRow("an immutable folder without a record (no run could write there)")
        << "immutablefolder" << int(Reading);
}

void tst_fwrunstate::recordNotTrusted()
{
    QFETCH(QString, entry);
    QFETCH(int, expect);
    if (entry == "none") {
        expectWait(QString(), expect);
        return;
    }
    NEED_FOLDER();
    const QString path = statePath();
    QString folder = m_dir->path();
    const QByteArray good = endedAgo(20000000);
    if (entry == "absent") {
    } else if (entry == "nofolder") {
        folder = inDir(QStringLiteral("not-there"));
    } else if (entry == "corrupt") {
        QVERIFY(writeFile(path, "lumaq bootloader sends 1\nboot x\n"));
    } else if (entry == "long") {
        QVERIFY(writeFile(path, good + QByteArray(300, '#')));
    } else if (entry == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (entry == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (entry == "link") {
        QVERIFY(writeFile(path + ".real", good));
        QVERIFY(QFile::link(path + ".real", path));
    } else if (entry == "foreign") {
        QVERIFY(writeFile(path, good));
        QCOMPARE(setOwner(path, kNobody, kNogroup), 0);
    } else if (entry == "groupwrite") {
        QVERIFY(writeFile(path, good));
        QCOMPARE(setOwner(m_dir->path(), 0, kNogroup), 0);
        QCOMPARE(setMode(m_dir->path(), 0770), 0);
    } else if (entry == "acl") {
        QVERIFY(writeFile(path, good));
        const QByteArray acl = aclLettingNobodyWrite();
        QCOMPARE(::setxattr(QFile::encodeName(m_dir->path()).constData(), "system.posix_acl_access",
                            acl.constData(), size_t(acl.size()), 0),
                 0);
    } else if (entry == "owner") {
        QVERIFY(writeFile(path, good));
        QCOMPARE(setOwner(m_dir->path(), kNobody, kNogroup), 0);
    } else if (entry == "invoker" || entry == "invokergroup" || entry == "pkexec") {
        QVERIFY(writeFile(path, good));
        QCOMPARE(setOwner(m_dir->path(), kNobody, kNogroup), 0);
        if (entry == "invokergroup")
            QCOMPARE(setMode(m_dir->path(), 0775), 0);
        // Read by the library's own copy of the platform layer: through the process's environment.
        const QByteArray id = QByteArray::number(kNobody);
        if (entry == "pkexec") {
            qputenv("PKEXEC_UID", id);
        } else {
            qputenv("SUDO_UID", id);
            qputenv("SUDO_GID", id);
        }
    } else if (entry == "sticky") {
        QVERIFY(writeFile(path, good));
        QCOMPARE(setMode(m_dir->path(), 01777), 0);
    } else if (entry == "inside") {
        const QString shared = inDir(QStringLiteral("shared"));
        folder = shared + QStringLiteral("/inner");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(setMode(shared, 01777), 0);
        QVERIFY(writeFile(QDir(folder).filePath(QLatin1String(kStateName)), good));
    } else if (entry == "linkonway") {
        const QString shared = inDir(QStringLiteral("shared"));
        const QString real = inDir(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QDir().mkpath(real));
        QCOMPARE(setMode(shared, 01777), 0);
        QVERIFY(QFile::link(QStringLiteral("../real"), shared + QStringLiteral("/program")));
        QVERIFY(writeFile(QDir(real).filePath(QLatin1String(kStateName)), good));
        folder = shared + QStringLiteral("/program");
    } else if (entry == "removed") {
        QVERIFY(writeFile(path, good));
        QCOMPARE(setOwner(m_dir->path(), 0, kNogroup), 0);
        QCOMPARE(setMode(m_dir->path(), 0770), 0);
        const ChildProcess::Ids nobody{kNobody, kNogroup, {kNogroup}};
        const QByteArray answer = ChildProcess::run(
            [path]() {
                return QByteArray(::unlink(QFile::encodeName(path).constData()) == 0 ? "removed" : "kept");
            },
            &nobody);
        QCOMPARE(answer, QByteArray("removed"));
        QVERIFY(!QFileInfo::exists(path));
    } else if (entry == "hardlink") {
        // Another user of the group could have written it and linked it there; root's file, one of its
        // two names in a folder only root changes.
        const QString elsewhere = inDir(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString victim = elsewhere + QStringLiteral("/victim");
        QVERIFY(writeFile(victim, record(bootId(), clockId(), "1")));
        QCOMPARE(setOwner(victim, 0, kNogroup), 0);
        QCOMPARE(setMode(victim, 0660), 0);
        QCOMPARE(::link(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()), 0);
    } else if (entry == "immutable") {
        QVERIFY(writeFile(path, good));
        if (!setImmutable(path, true))
            QSKIP("no immutable files on this file system");
        m_immutable << path;
    } else if (entry == "immutablefolder") {
        if (!setImmutable(m_dir->path(), true))
            QSKIP("no immutable folders on this file system");
        m_immutable << m_dir->path();
    }
    expectWait(folder, expect);
}

void tst_fwrunstate::failedWriteLeavesNothingToTrust_data()
{
    // The run before left a trusted record naming a device it did not see released (its last send
    // 20 s before: the next run would wait nothing); this run sends, and its record cannot be written.
    // The run after it must wait the full horizon, and what is left at the name is the record with
    // its time spoilt in place and its device kept (or the record refused as it is).
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("spoilt");
    QTest::newRow("the rename fails: the staged file taken away before it") << "rename" << true;
    QTest::newRow("no new file: every staging name held by a folder") << "names" << true;
    QTest::newRow("the record immutable") << "immutable" << false;
}

void tst_fwrunstate::failedWriteLeavesNothingToTrust()
{
    NEED_FOLDER();
    QFETCH(QString, fault);
    QFETCH(bool, spoilt);
    const QByteArray time = QByteArray::number(monotonicUs() - 20000000);
    const QByteArray names = "card 172.20.0.1\ndevice 100 02:00:00:00:00:64 8107 172.20.10.100\n";
    const QByteArray earlier = record(bootId(), clockId(), time) + names;
    QVERIFY(writeFile(statePath(), earlier));
    if (fault == "rename") {
        FwRunState::setCommitHook([](const QString& staging) { QFile::remove(staging); });
    } else if (fault == "names") {
        QVERIFY(QDir().mkpath(statePath() + QStringLiteral(".part")));
        for (int i = 1; i <= 9; ++i)
            QVERIFY(QDir().mkpath(statePath() + QStringLiteral(".part%1").arg(i)));
    } else if (fault == "immutable") {
        if (!setImmutable(statePath(), true))
            QSKIP("no immutable files on this file system");
        m_immutable << statePath();
    }
    FwPlatform::setRunStateFolder(m_dir->path());
    const int socket = openSocket();
    QVERIFY(socket >= 0);
    QVERIFY(FwPlatform::sendDatagram(socket, "RF", m_receiver.localAddress(), m_receiver.localPort()));
    FwPlatform::noteSendsEnded();
    QVERIFY(QFileInfo(statePath()).isFile());
    QCOMPARE(readFile(statePath()), spoilt ? record(bootId(), clockId(), time, "spoil") + names : earlier);

    // The next run: the full horizon, and the device still to be released.
    FwPlatform::resetToDefaults();
    expectWait(m_dir->path(), Reading);
    if (spoilt) {
        const FwRunState::Named left = FwPlatform::earlierRunLeftovers();
        QCOMPARE(left.card, QByteArray("172.20.0.1"));
        QCOMPARE(left.devices, (QVector<FwRunState::Device>{
                                   FwRunState::Device{100, "02:00:00:00:00:64", "8107", "172.20.10.100"}}));
    }
}

void tst_fwrunstate::leaseOfAKilledRun()
{
    NEED_FOLDER();
    // A run killed while it sends leaves its lease: the next run waits until the later of the lease
    // and its reading + the horizon, and so never less than the horizon after the run's real last
    // send.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(kChildFlag), m_dir->path(), m_receiver.localAddress().toString(),
                 QString::number(m_receiver.localPort())});
    QVERIFY(child.waitForStarted(10000));
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains("SENT\n") && waited.elapsed() < 10000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(500);
        out += child.readAllStandardOutput();
    }
    QVERIFY2(out.contains("SENT\n"), out.constData());
    QThread::msleep(300);
    QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
    QVERIFY(child.waitForFinished(10000));
    const qint64 killedAt = monotonicUs();
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(m_receiver.hasPendingDatagrams());

    const QByteArray left = readFile(statePath());
    QVERIFY2(left.contains("\nlease "), left.constData());
    const qint64 until = timeOf(left);
    QVERIFY2(until >= killedAt, left.constData());

    FwPlatform::setRunStateFolder(m_dir->path());
    const qint64 quietAt = FwPlatform::earlierRunsQuietAtUs(kH) + clockOffsetUs();
    QVERIFY(qAbs(quietAt - (until + kH)) <= 1000);
    QVERIFY(quietAt - killedAt >= kH);
    QVERIFY(quietAt - killedAt <= kH + 10000000);
}

void tst_fwrunstate::stalledSendThenKill()
{
    NEED_FOLDER();
    // A run whose thread stalls between the lease's check and the send, longer than the lease had
    // left, and is killed right after the send left: the record's lease ends before that send, yet the
    // next run waits at least the horizon after it. The lease is shortened (0.4 s, written again with
    // 0.2 s left) so that a stall of 0.6 s outlasts it.
    int pipe[2];
    QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
    const QString folder = m_dir->path();
    const QString from = TestEnv::uniqueLoopbackAddress();
    const QHostAddress to = m_receiver.localAddress();
    const quint16 port = m_receiver.localPort();
    const int sendAt = pipe[1];
    const QByteArray answer = ChildProcess::run(
        [=]() {
            FwPlatform::resetToDefaults();
            FwPlatform::setRunStateLease(400000, 200000);
            FwPlatform::setRunStateFolder(folder);
            QString error;
            const int socket = FwPlatform::openUdp(from, 0, &error);
            if (socket < 0 || !FwPlatform::sendDatagram(socket, "B!", to, port))
                return QByteArray("first send failed");
            FwPlatform::setSendSeam([sendAt](const std::function<bool()>& send) {
                ::usleep(600000);
                const bool sent = send();
                const qint64 at = monotonicUs();
                if (::write(sendAt, &at, sizeof at) == qint64(sizeof at))
                    ::kill(::getpid(), SIGKILL);
                return sent;
            });
            FwPlatform::sendDatagram(socket, "B!", to, port);
            return QByteArray("not killed");
        },
        nullptr);
    ::close(pipe[1]);
    qint64 sentAt = 0;
    const bool told = ::read(pipe[0], &sentAt, sizeof sentAt) == qint64(sizeof sentAt);
    ::close(pipe[0]);
    QVERIFY2(told && answer.isEmpty(), answer.constData());
    int datagrams = 0;
    QElapsedTimer waited;
    waited.start();
    while (datagrams < 2 && waited.elapsed() < 5000) {
        if (m_receiver.hasPendingDatagrams() || m_receiver.waitForReadyRead(100)) {
            while (m_receiver.hasPendingDatagrams()) {
                QCOMPARE(m_receiver.receiveDatagram().data(), QByteArray("B!"));
                ++datagrams;
            }
        }
    }
    QCOMPARE(datagrams, 2);

    // The lease the record holds ended before the stalled send left.
    const QByteArray left = readFile(statePath());
    QVERIFY2(left.contains("\nlease "), left.constData());
    QVERIFY2(timeOf(left) < sentAt, left.constData());
    FwPlatform::setRunStateFolder(folder);
    const qint64 quietAt = FwPlatform::earlierRunsQuietAtUs(kH) + clockOffsetUs();
    QVERIFY2(quietAt >= sentAt + kH, qPrintable(QStringLiteral("%1 us short").arg(sentAt + kH - quietAt)));
}

void tst_fwrunstate::normalEndCostsAtMostTheHorizon()
{
    NEED_FOLDER();
    FwPlatform::setRunStateFolder(m_dir->path());
    QCOMPARE(FwPlatform::earlierRunsQuietAtUs(kH), qint64(0));
    const int socket = openSocket();
    QVERIFY(socket >= 0);
    const QHostAddress to = m_receiver.localAddress();
    const quint16 port = m_receiver.localPort();
    QVERIFY(!QFileInfo::exists(statePath()));
    QVERIFY(FwPlatform::sendDatagram(socket, "RF", to, port));
    // The first send took the lease, some seconds ahead.
    struct stat leased
    {
    };
    QCOMPARE(::lstat(QFile::encodeName(statePath()).constData(), &leased), 0);
    const QByteArray lease = readFile(statePath());
    QVERIFY2(lease.contains("\nlease "), lease.constData());
    QVERIFY(timeOf(lease) > monotonicUs() + 5000000);
    // With the lease fresh, no send touches the file.
    for (int i = 0; i < 50; ++i) {
        QVERIFY(FwPlatform::sendDatagram(socket, "RF", to, port));
        QThread::msleep(2);
    }
    struct stat still
    {
    };
    QCOMPARE(::lstat(QFile::encodeName(statePath()).constData(), &still), 0);
    QCOMPARE(still.st_ino, leased.st_ino);
    QCOMPARE(readFile(statePath()), lease);

    const qint64 before = FwPlatform::nowUs();
    QVERIFY(FwPlatform::sendDatagram(socket, "RF", to, port));
    const qint64 after = FwPlatform::nowUs();
    FwPlatform::noteSendsEnded();
    const QByteArray ended = readFile(statePath());
    QVERIFY2(ended.contains("\nuntil "), ended.constData());
    // Nothing is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QLatin1String(kStateName)});

    // The next run of this boot: the horizon after the last send, no more.
    FwPlatform::resetToDefaults();
    FwPlatform::setRunStateFolder(m_dir->path());
    const qint64 quietAt = FwPlatform::earlierRunsQuietAtUs(kH);
    QVERIFY(quietAt >= before + kH);
    QVERIFY(quietAt <= after + kH);
}

void tst_fwrunstate::firstProcedureAfterARecord_data()
{
    // A program started with the record of an earlier run, its first backup at once, the second right
    // after it: where nothing of the earlier run can still come the first costs no more than the
    // second; a record not to be trusted makes the first wait about the horizon (10.25 s, less the
    // search and pauses before its first read).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("waits");
    QTest::newRow("a record of this boot, older than the horizon") << "old" << false;
    QTest::newRow("a record of another boot") << "otherboot" << false;
    QTest::newRow("a record not to be trusted (torn)") << "torn" << true;
}

void tst_fwrunstate::firstProcedureAfterARecord()
{
    NEED_FOLDER();
    QFETCH(QString, kind);
    QFETCH(bool, waits);
    QByteArray bytes;
    if (kind == "old") {
        if (monotonicUs() < 70000000)
            QSKIP("this machine's clock started less than a minute ago");
        bytes = endedAgo(60000000);
    } else if (kind == "otherboot") {
        if (bootTimeUs() < 70000000)
            QSKIP("this machine booted less than a minute ago");
        bytes = record(otherBootId(), clockId(), "47000000");
    }
    QVERIFY(writeFile(statePath(), bytes));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(), {QLatin1String(kBackupsFlag), m_dir->path()});
    QVERIFY(program.waitForStarted(10000));
    QVERIFY(program.waitForFinished(100000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QList<QByteArray> figures = program.readAllStandardOutput().trimmed().split(' ');
    QCOMPARE(figures.size(), 3);
    QCOMPARE(figures.at(0), QByteArray("BACKUPS"));
    const qint64 first = figures.at(1).toLongLong();
    const qint64 second = figures.at(2).toLongLong();
    const QString seen = QStringLiteral("first %1 us, second %2 us").arg(first).arg(second);
    if (waits)
        QVERIFY2(first - second > 5000000, qPrintable(seen));
    else
        QVERIFY2(first - second < 4000000, qPrintable(seen));
}

void tst_fwrunstate::entriesOfOthersAreNeitherFollowedNorReplaced_data()
{
    // What lies at the record's name. Nothing it leads to is written; another user's entry stays.
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("foreign");
    QTest::newRow("our own link") << true << false;
    QTest::newRow("another user's link") << true << true;
    QTest::newRow("another user's file") << false << true;
}

void tst_fwrunstate::entriesOfOthersAreNeitherFollowedNorReplaced()
{
    NEED_FOLDER();
    QFETCH(bool, link);
    QFETCH(bool, foreign);
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("kept.txt"));
    const QByteArray kept = "not a record\n";
    const QByteArray name = QFile::encodeName(statePath());
    if (link) {
        QVERIFY(writeFile(target, kept));
        QVERIFY(QFile::link(target, statePath()));
    } else {
        QVERIFY(writeFile(statePath(), kept));
    }
    if (foreign)
        QCOMPARE(::lchown(name.constData(), kNobody, kNogroup), 0);

    expectWait(m_dir->path(), Reading);
    const int socket = openSocket();
    QVERIFY(socket >= 0);
    QVERIFY(FwPlatform::sendDatagram(socket, "RF", m_receiver.localAddress(), m_receiver.localPort()));
    FwPlatform::noteSendsEnded();

    if (link)
        QCOMPARE(readFile(target), kept);
    struct stat st
    {
    };
    QCOMPARE(::lstat(name.constData(), &st), 0);
    if (foreign) {
        QCOMPARE(st.st_uid, kNobody);
        QCOMPARE(S_ISLNK(st.st_mode), link);
        if (!link)
            QCOMPARE(readFile(statePath()), kept);
    } else {
        // Our own link is replaced by the record, the file it led to untouched.
        QVERIFY(S_ISREG(st.st_mode));
        QVERIFY(readFile(statePath()).startsWith("lumaq bootloader sends 1\n"));
    }
}

void tst_fwrunstate::virtualWorldTouchesNoFile()
{
    NEED_FOLDER();
    // On a test's own clock and network nothing of the machine's runs counts, and nothing is written.
    QVERIFY(writeFile(statePath(), endedAgo(0)));
    FwPlatform::setRunStateFolder(m_dir->path());
    QVERIFY(FwPlatform::earlierRunsQuietAtUs(kH) > FwPlatform::nowUs());
    QVERIFY(QFile::remove(statePath()));
    NoNetworkWorld world;
    FwPlatform::setWorld(&world);
    QCOMPARE(FwPlatform::earlierRunsQuietAtUs(kH), qint64(0));
    QVERIFY(FwPlatform::sendDatagram(3, "RF", QHostAddress(QStringLiteral("127.0.0.1")), 1001));
    FwPlatform::noteSendsEnded();
    FwPlatform::setWorld(nullptr);
    QCOMPARE(world.sends, 1);
    QVERIFY(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

void tst_fwrunstate::folderThatCanHoldNoRecord_data()
{
    // A small file system of its own (a private mount namespace), full: no inode left, or no block.
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<QString>("says"); // the refusal's reason and cure
    // Neither the record nor an empty file at its name can be made: the run sends nothing, the host's
    // note before its 590 is refused, and the next run does not read "no earlier run".
    QTest::newRow("no inode left")
        << "size=64k,nr_inodes=2,mode=0755"
        << "touch DIR/filler" << false
        << "its disk has no room for one more file: no inode is left). Remove files from that disk, then "
           "repeat the procedure.";
    QTest::newRow("a read-only disk") << "ro,size=64k,mode=0755"
                                      << "true" << false
                                      << "its disk is read-only). Let the program write in that folder, then "
                                         "repeat the procedure.";
    // An empty file can be made: it is left at the name, and the sends may go.
    QTest::newRow("no block left") << "size=8k,mode=0755"
                                   << "dd if=/dev/zero of=DIR/filler bs=1k count=64 2>/dev/null; true" << true
                                   << "no space is left on its disk). Make room there, then repeat the "
                                      "procedure.";
}

void tst_fwrunstate::folderThatCanHoldNoRecord()
{
    NEED_FOLDER();
    QFETCH(QString, options);
    QFETCH(QString, fill);
    QFETCH(bool, sends);
    QFETCH(QString, says);
    const QString full = inDir(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    QCOMPARE(setMode(full, 0755), 0);
    const QString run = QStringLiteral("'%1' %2 '%3' %4 %5")
                            .arg(QCoreApplication::applicationFilePath(), QLatin1String(kFullFlag), full,
                                 m_receiver.localAddress().toString())
                            .arg(m_receiver.localPort());
    const OwnTmpfsRun r =
        runOnOwnTmpfs(options, full, QStringLiteral("%1; echo FIRST; %2; echo SECOND; %2").arg(fill, run));
    if (r.skip)
        QSKIP(r.skip);
    QVERIFY(r.finished);
    const QStringList& lines = r.lines;
    const int second = lines.indexOf(QStringLiteral("SECOND"));
    QVERIFY2(second > 0 && lines.size() > second + 3, qPrintable(lines.join('\n')));
    const QStringList first = lines.mid(0, second);
    QCOMPARE(first.filter(QRegularExpression(QStringLiteral("^SENT "))),
             QStringList(sends ? "SENT 1" : "SENT 0"));
    const QStringList noted = first.filter(QRegularExpression(QStringLiteral("^NOTED ")));
    QCOMPARE(noted.size(), 1);
    // The host's note before its 590 is refused in each, saying why: the record could not name the
    // device.
    QCOMPARE(noted.first(), QStringLiteral("NOTED 0 The procedure was not started: the program cannot write "
                                           "its record of the devices it puts into bootloader mode in its "
                                           "folder %1 (")
                                    .arg(full) +
                                says);
    // A procedure started after the refused note ends at once, waiting for no device.
    QCOMPARE(first.filter(QRegularExpression(QStringLiteral("^UNRECORDED "))),
             QStringList(sends ? "UNRECORDED 0" : "UNRECORDED 1"));
    if (!sends) {
        QTest::qWait(100);
        QVERIFY2(!m_receiver.hasPendingDatagrams(), "a run that could leave no record sent");
    }
    // The next run waits the full horizon, not "no earlier run" (-1).
    const QString quiet = lines.at(second + 1);
    QVERIFY2(quiet.startsWith(QLatin1String("QUIET ")) && quiet.mid(6).toLongLong() > kH - 1000000,
             qPrintable(lines.join('\n')));
}

void tst_fwrunstate::namesSurviveAFullDisk_data()
{
    // A small file system of its own (a private mount namespace), filled after the first device was
    // recorded: the second's note is refused, and the record keeps the first.
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("trouble");
    QTest::newRow("no block left") << "blocks" << int(FwRunState::Trouble::NoSpace);
    QTest::newRow("no inode left") << "inodes" << int(FwRunState::Trouble::NoInode);
}

void tst_fwrunstate::namesSurviveAFullDisk()
{
    NEED_FOLDER();
    QFETCH(QString, fill);
    QFETCH(int, trouble);
    const QString full = inDir(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    QCOMPARE(setMode(full, 0755), 0);
    // The card the devices were reached from, and one above it the shared bootloader address, where
    // the next run's release goes.
    const QHostAddress card(TestEnv::uniqueLoopbackAddress());
    QUdpSocket shared;
    QVERIFY(shared.bind(QHostAddress(card.toIPv4Address() + 1), 0));
    auto run = [&](const char* step) {
        return QStringLiteral("'%1' %2 %3 '%4' %5 %6 %7")
            .arg(QCoreApplication::applicationFilePath(), QLatin1String(kNamesFlag), QLatin1String(step),
                 full, card.toString(), fill)
            .arg(shared.localPort());
    };
    const OwnTmpfsRun r = runOnOwnTmpfs(QStringLiteral("size=64k,nr_inodes=16,mode=0755"), full,
                                        QStringLiteral("%1; echo RECORD; cat DIR/%2; echo; echo NEXT; %3")
                                            .arg(run("first"), QLatin1String(kStateName), run("next")));
    if (r.skip)
        QSKIP(r.skip);
    QVERIFY(r.finished);
    const QStringList& lines = r.lines;
    const QString all = lines.join(QLatin1Char('\n'));
    const int recordAt = lines.indexOf(QStringLiteral("RECORD"));
    const int next = lines.indexOf(QStringLiteral("NEXT"));
    QVERIFY2(recordAt == 3 && next > recordAt && lines.size() > next + 3, qPrintable(all));
    QCOMPARE(lines.mid(0, 3), (QStringList{"NOTED 1", "NOTED 0", QStringLiteral("TROUBLE %1").arg(trouble)}));
    // The record the dead run left: its time spoilt, the first device named, the second not.
    const QStringList left = lines.mid(recordAt + 1, next - recordAt - 1);
    QVERIFY2(left.size() == 7 && left.at(0) == QLatin1String("lumaq bootloader sends 1") &&
                 left.at(3).startsWith(QLatin1String("spoil ")) &&
                 left.at(4) == QStringLiteral("card ") + card.toString() &&
                 left.at(5) == QLatin1String("device 100 02:00:00:00:00:64 8107 172.20.10.100") &&
                 left.at(6).isEmpty(),
             qPrintable(all));
    // The next run waits the full horizon and still has the first device to release.
    const QString quiet = lines.at(next + 1);
    QVERIFY2(quiet.startsWith(QLatin1String("QUIET ")) && quiet.mid(6).toLongLong() > kH - 1000000,
             qPrintable(all));
    QCOMPARE(lines.at(next + 2), QStringLiteral("LEFT ") + card.toString() + QStringLiteral(" 100"));
    QCOMPARE(lines.at(next + 3), QStringLiteral("RELEASED 1"));
    // Its release reached the shared address: bootloader requests, a release "RP" among them.
    QStringList codes;
    while (shared.hasPendingDatagrams() || shared.waitForReadyRead(500)) {
        const QByteArray request = shared.receiveDatagram().data();
        codes << QString::fromLatin1(request.left(2) + ' ' + request.mid(6, 2));
    }
    QVERIFY2(codes.contains(QStringLiteral("CO RP")), qPrintable(codes.join(QLatin1Char(','))));
}

void tst_fwrunstate::refusalSaysWhatStandsAtItsName_data()
{
    // What stands at the record's name and what the refused note says of it (NAME: the record's
    // path). The entry is left as it was; nothing it leads to is written.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("says");
    const QString remove = "). Remove it, then repeat the procedure: the program makes its record anew.";
    QTest::newRow("a folder") << "folder"
                              << "a folder stands at the record's name, NAME" + remove;
    QTest::newRow("a FIFO") << "fifo"
                            << "a FIFO stands at the record's name, NAME" + remove;
    QTest::newRow("a socket") << "socket"
                              << "something that is not a file stands at the record's name, NAME" + remove;
    QTest::newRow("another user's file") << "foreign"
                                         << "another user's file stands at the record's name, NAME" + remove;
    QTest::newRow("another user's link")
        << "foreignlink"
        << "a link stands at the record's name, NAME, and the program never writes through it" + remove;
    // Where the way does not count, not even our own link is replaced (nor followed).
    QTest::newRow("our own link, in a folder every user may write")
        << "sharedlink"
        << "a link stands at the record's name, NAME, and the program never writes through it" + remove;
    QTest::newRow("a file of two names, in a folder every user may write")
        << "twonames"
        << "the file at the record's name, NAME, has more than one name" + remove;
    QTest::newRow("an immutable record")
        << "immutable"
        << QString("the record NAME is immutable or append-only). Clear that flag (chattr -i -a), then "
                   "repeat the procedure.");
}

void tst_fwrunstate::refusalSaysWhatStandsAtItsName()
{
    NEED_FOLDER();
    QFETCH(QString, entry);
    QFETCH(QString, says);
    QString folder = m_dir->path();
    if (entry.startsWith(QLatin1String("shared")) || entry == QLatin1String("twonames")) {
        folder = inDir(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(setMode(folder, 01777), 0);
    }
    const QString path = QDir(folder).filePath(QLatin1String(kStateName));
    const QByteArray name = QFile::encodeName(path);
    const QString target = inDir(QStringLiteral("target"));
    const QByteArray kept = "not a record\n";
    if (entry == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (entry == "fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (entry == "socket") {
        QCOMPARE(::mknod(name.constData(), S_IFSOCK | 0600, 0), 0);
    } else if (entry == "foreign") {
        QVERIFY(writeFile(path, kept));
        QCOMPARE(setOwner(path, kNobody, kNogroup), 0);
    } else if (entry == "foreignlink" || entry == "sharedlink") {
        QVERIFY(writeFile(target, kept));
        QVERIFY(QFile::link(target, path));
        if (entry == "foreignlink")
            QCOMPARE(setOwner(path, kNobody, kNogroup), 0);
    } else if (entry == "twonames") {
        QVERIFY(writeFile(target, kept));
        QCOMPARE(::link(QFile::encodeName(target).constData(), name.constData()), 0);
    } else if (entry == "immutable") {
        QVERIFY(writeFile(path, kept));
        if (!setImmutable(path, true))
            QSKIP("no immutable files on this file system");
        m_immutable << path;
    }
    struct stat before
    {
    };
    QCOMPARE(::lstat(name.constData(), &before), 0);

    FwPlatform::setRunStateFolder(folder);
    QString refusal;
    QVERIFY(!NorvaFirmwareUpdater::NoteBootloaderModeCommand(
        100, QStringLiteral("02:00:00:00:00:64"), QStringLiteral("8107"), QStringLiteral("172.20.10.100"),
        QStringLiteral("172.20.0.1"), &refusal));
    QCOMPARE(refusal, QStringLiteral("The procedure was not started: the program cannot write its record of "
                                     "the devices it puts into bootloader mode in its folder %1 (")
                              .arg(folder) +
                          QString(says).replace(QLatin1String("NAME"), path));
    // Left as it was.
    struct stat after
    {
    };
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_nlink, before.st_nlink);
    if (S_ISREG(after.st_mode))
        QCOMPARE(readFile(path), kept);
    if (QFileInfo::exists(target))
        QCOMPARE(readFile(target), kept);
}

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], kFullFlag) == 0) {
        QCoreApplication app(argc, argv);
        return fullFolderRun(QString::fromLocal8Bit(argv[2]), QHostAddress(QString::fromLatin1(argv[3])),
                             quint16(QByteArray(argv[4]).toUInt()));
    }
    if (argc == 7 && qstrcmp(argv[1], kNamesFlag) == 0) {
        QCoreApplication app(argc, argv);
        return namesRun(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QString::fromLatin1(argv[4]), QString::fromLatin1(argv[5]),
                        quint16(QByteArray(argv[6]).toUInt()));
    }
    if (argc == 5 && qstrcmp(argv[1], kChildFlag) == 0)
        return sendingChild(QString::fromLocal8Bit(argv[2]), QHostAddress(QString::fromLatin1(argv[3])),
                            quint16(QByteArray(argv[4]).toUInt()));
    if (argc == 3 && qstrcmp(argv[1], kBackupsFlag) == 0) {
        QCoreApplication app(argc, argv);
        return twoBackups(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    tst_fwrunstate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fwrunstate.moc"
