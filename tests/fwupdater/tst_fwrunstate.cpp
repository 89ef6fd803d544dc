#include "common/testenv.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/fwrunstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

// What one run of the library leaves for the next in the program's folder: until when its bootloader
// requests may have left. The first procedure of a run waits for an earlier run's replies only as
// long as they may still come; a run that finds no record waits not at all; a record that cannot be
// trusted makes it wait as it would without one (the horizon after its clock's start).
namespace {
// The late-reply horizon and the copy window of the read proof, and the microsecond above them.
constexpr qint64 kH = 10250001;
const char kStateName[] = "bootloader-sends.txt";
const char kChildFlag[] = "--sending-child";

qint64 monotonicUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

QByteArray bootId()
{
    QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

QByteArray clockId()
{
    char link[64];
    const ssize_t n = ::readlink("/proc/self/ns/time", link, sizeof link - 1);
    return QByteArrayLiteral("monotonic") + (n > 0 ? ' ' + QByteArray(link, int(n)) : QByteArray());
}

QByteArray record(const QByteArray& boot, const QByteArray& clock, const QByteArray& until)
{
    return "lumaq bootloader sends 1\nboot " + boot + "\nclock " + clock + "\nuntil " + until + "\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The record's "until", on CLOCK_MONOTONIC.
qint64 untilOf(const QByteArray& bytes)
{
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith("until "))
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
    void leaseOfAKilledRun();
    void normalEndCostsAtMostTheHorizon();
    void entriesOfOthersAreNeitherFollowedNorReplaced_data();
    void entriesOfOthersAreNeitherFollowedNorReplaced();
    void virtualWorldTouchesNoFile();

private:
    QString statePath() const { return QDir(m_dir->path()).filePath(QLatin1String(kStateName)); }
    int openSocket();

    std::unique_ptr<QTemporaryDir> m_dir;
    QUdpSocket m_receiver;
    QList<int> m_sockets;
};

void tst_fwrunstate::init()
{
    FwPlatform::resetToDefaults();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    if (m_receiver.state() != QAbstractSocket::BoundState)
        QVERIFY(m_receiver.bind(QHostAddress(TestEnv::uniqueLoopbackAddress()), 0));
}

void tst_fwrunstate::cleanup()
{
    FwPlatform::setWorld(nullptr);
    FwPlatform::resetToDefaults();
    for (int s : qAsConst(m_sockets))
        FwPlatform::closeFd(s);
    m_sockets.clear();
    while (m_receiver.hasPendingDatagrams())
        m_receiver.receiveDatagram();
}

int tst_fwrunstate::openSocket()
{
    QString error;
    const int s = FwPlatform::openUdp(TestEnv::uniqueLoopbackAddress(), 0, &error);
    if (s >= 0)
        m_sockets << s;
    return s;
}

void tst_fwrunstate::recordText()
{
    FwRunState::Machine here;
    here.bootId = "72c69d03-0b4d-42ca-9d6a-925ffd079735";
    here.clockId = "monotonic time:[4026531834]";
    QCOMPARE(FwRunState::record(here, 123456789012),
             QByteArray("lumaq bootloader sends 1\nboot 72c69d03-0b4d-42ca-9d6a-925ffd079735\n"
                        "clock monotonic time:[4026531834]\nuntil 123456789012\n"));
}

void tst_fwrunstate::lastSend_data()
{
    // This machine: CLOCK_MONOTONIC 50 s, its boot an hour ago (CLOCK_BOOTTIME), this process's clock
    // started at 49 s. The wait is how long after now the earlier run's replies may still come.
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
    QTest::newRow("this boot, further ahead than a lease: the clock's start")
        << read << record(boot, clock, "61000001") << boot << hour << true << qint64(9250001);
    QTest::newRow("another boot, an hour ago")
        << read << record(other, clock, "47000000") << boot << hour << true << qint64(-3589749999);
    QTest::newRow("another boot, this one 4 s ago")
        << read << record(other, clock, "47000000") << boot << qint64(4000000) << true << qint64(6250001);
    QTest::newRow("this boot, another time namespace: the clock's start")
        << read << record(boot, "monotonic time:[4026532000]", "47000000") << boot << hour << true
        << qint64(9250001);
    QTest::newRow("torn: empty") << read << QByteArray() << boot << hour << true << qint64(9250001);
    QTest::newRow("torn: no last newline")
        << read << record(boot, clock, "47000000").chopped(1) << boot << hour << true << qint64(9250001);
    QTest::newRow("a line missing") << read
                                    << QByteArray("lumaq bootloader sends 1\nboot " + boot + "\nuntil 1\n")
                                    << boot << hour << true << qint64(9250001);
    QTest::newRow("a line too many") << read << record(boot, clock, "47000000") + "until 1\n"
                                     << boot << hour << true << qint64(9250001);
    QTest::newRow("another version")
        << read << QByteArray(record(boot, clock, "47000000")).replace("sends 1", "sends 2") << boot << hour
        << true << qint64(9250001);
    QTest::newRow("a signed time") << read << record(boot, clock, "-47000000") << boot << hour << true
                                   << qint64(9250001);
    QTest::newRow("a time of 19 digits")
        << read << record(boot, clock, "1000000000000000000") << boot << hour << true << qint64(9250001);
    QTest::newRow("a time with a space")
        << read << record(boot, clock, "47000000 ") << boot << hour << true << qint64(9250001);
    QTest::newRow("refused (a link, another user's)")
        << unsafe << QByteArray() << boot << hour << true << qint64(9250001);
    QTest::newRow("this boot's identity not known, no record")
        << absent << QByteArray() << QByteArray() << hour << true << qint64(9250001);
    QTest::newRow("this boot's identity not known, a record")
        << read << record(boot, clock, "30000000") << QByteArray() << hour << true << qint64(9250001);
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
    here.clockStartUs = 49000000;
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
    QTest::addColumn<qint64>("lastSendAgoUs");
    QTest::addColumn<qint64>("waitAtMostUs");
    QTest::addColumn<qint64>("waitAtLeastUs");
    QTest::newRow("last send 3 s ago") << false << qint64(3000000) << qint64(7250001) << qint64(7050001);
    QTest::newRow("last send 20 s ago: no wait")
        << false << qint64(20000000) << qint64(0) << qint64(-20000000);
    QTest::newRow("lease 4 s ahead of a killed run")
        << false << qint64(-4000000) << qint64(14250001) << qint64(14050001);
    QTest::newRow("another boot: no wait") << true << qint64(0) << qint64(0) << -(qint64(1) << 62);
}

void tst_fwrunstate::recordOfThisMachine()
{
    QFETCH(bool, otherBoot);
    QFETCH(qint64, lastSendAgoUs);
    QFETCH(qint64, waitAtMostUs);
    QFETCH(qint64, waitAtLeastUs);
    QByteArray boot = bootId();
    QCOMPARE(boot.size(), 36);
    if (otherBoot) {
        timespec t{};
        ::clock_gettime(CLOCK_BOOTTIME, &t);
        if (t.tv_sec < 11)
            QSKIP("this machine booted less than the horizon ago");
        boot[0] = boot.at(0) == '0' ? '1' : '0';
    }
    const qint64 until = monotonicUs() - lastSendAgoUs;
    QVERIFY(writeFile(statePath(), record(boot, clockId(), QByteArray::number(until))));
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
    // The clock's start is 0 on nowUs()'s clock: a record that cannot be trusted makes every length
    // busy until the horizon after it, as without a folder.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("quietAtUs");
    QTest::newRow("no folder set") << "none" << kH;
    QTest::newRow("a folder without a record") << "absent" << qint64(0);
    QTest::newRow("a folder that does not exist") << "nofolder" << qint64(0);
    QTest::newRow("corrupt record") << "corrupt" << kH;
    QTest::newRow("record too long") << "long" << kH;
    QTest::newRow("a folder at its name") << "folder" << kH;
    QTest::newRow("a FIFO at its name") << "fifo" << kH;
    QTest::newRow("a link at its name") << "link" << kH;
    QTest::newRow("another user's record") << "foreign" << kH;
}

void tst_fwrunstate::recordNotTrusted()
{
    QFETCH(QString, entry);
    QFETCH(qint64, quietAtUs);
    const QString path = statePath();
    QString folder = m_dir->path();
    const QByteArray good = record(bootId(), clockId(), QByteArray::number(monotonicUs() - 20000000));
    if (entry == "none") {
        folder.clear();
    } else if (entry == "nofolder") {
        folder = QDir(folder).filePath(QStringLiteral("not-there"));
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
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QVERIFY(writeFile(path, good));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    FwPlatform::setRunStateFolder(folder);
    QCOMPARE(FwPlatform::earlierRunsQuietAtUs(kH), quietAtUs);
}

void tst_fwrunstate::leaseOfAKilledRun()
{
    // A run killed while it sends leaves its lease: the next run waits until the lease + the horizon,
    // and so never less than the horizon after the run's real last send.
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
    const qint64 until = untilOf(left);
    QVERIFY2(until >= killedAt, left.constData());

    FwPlatform::setRunStateFolder(m_dir->path());
    const qint64 quietAt = FwPlatform::earlierRunsQuietAtUs(kH) + clockOffsetUs();
    QVERIFY(qAbs(quietAt - (until + kH)) <= 1000);
    QVERIFY(quietAt - killedAt >= kH);
    QVERIFY(quietAt - killedAt <= kH + 10000000);
}

void tst_fwrunstate::normalEndCostsAtMostTheHorizon()
{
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
    QVERIFY(untilOf(lease) > monotonicUs() + 5000000);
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
    QVERIFY(readFile(statePath()) != lease);

    // The next run of this boot: the horizon after the last send, no more.
    FwPlatform::resetToDefaults();
    FwPlatform::setRunStateFolder(m_dir->path());
    const qint64 quietAt = FwPlatform::earlierRunsQuietAtUs(kH);
    QVERIFY(quietAt >= before + kH);
    QVERIFY(quietAt <= after + kH);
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
    QFETCH(bool, link);
    QFETCH(bool, foreign);
    if (foreign && ::geteuid() != 0)
        QSKIP("giving an entry to another user needs root");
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
        QCOMPARE(::lchown(name.constData(), 65534, 65534), 0);

    FwPlatform::setRunStateFolder(m_dir->path());
    QCOMPARE(FwPlatform::earlierRunsQuietAtUs(kH), kH);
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
        QCOMPARE(st.st_uid, uid_t(65534));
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
    // On a test's own clock and network nothing of the machine's runs counts, and nothing is written.
    QVERIFY(writeFile(statePath(), record(bootId(), clockId(), QByteArray::number(monotonicUs()))));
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

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], kChildFlag) == 0)
        return sendingChild(QString::fromLocal8Bit(argv[2]), QHostAddress(QString::fromLatin1(argv[3])),
                            quint16(QByteArray(argv[4]).toUInt()));
    QCoreApplication app(argc, argv);
    tst_fwrunstate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fwrunstate.moc"
