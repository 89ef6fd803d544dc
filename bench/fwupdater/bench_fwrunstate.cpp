// The first and the second backup of a program run, each against the other. Every device in
// bootloader mode answers at one address, so the first procedure of a run waits for the replies an
// earlier run's requests may still cause; the run state the library keeps in the program's folder
// says how long that is. Each run below is a fresh process (this program started again), so that
// the library's clock and statics are those of a program just started; in it the facade backs up a
// simulated panel twice in a row (flash 1 MiB, EEPROM 128 KiB, QSPI 1 MiB, the procedure's own
// pauses unshortened), on loopback (127.0.79.x):
//  - no run state (the library as before it kept one): the first backup waits for the horizon after
//    the clock's start;
//  - a program folder without a record (a program started for the first time that day): first
//    against second, bound 1.10;
//  - a run started right after another ended (its record says its last send left 1 s before, or 2 s
//    before): the first backup's extra time against what is left, when it begins, of the horizon after
//    that send (its search and pauses before the first read run inside that time, so the extra is a
//    little less);
//  - a run after an old record (the earlier run's last send a minute before: older than the horizon,
//    before the program's clock started), and after a record of another boot (the normal case once the
//    program has run before): first against second, bound 1.10.
// The program folder is one that only root (or the user who runs the bench) can change, all the way
// from the root (the bench's own folder, else the home folder or /run): elsewhere a record counts for
// nothing.
// Then the cost of the record on the link: a send with the lease fresh against a send without a run
// state (bound 1.10, and no file write during the timed sends), one renewal of the lease (a file
// written whole: its fsync and the folder's), and sends while the lease is renewed every few hundred
// milliseconds: the renewal runs beside them, so the slowest such send is set against the slowest
// send without a run state (bound 1.10 of it plus a tenth of a renewal), not against a renewal.
// Every line gives the median of the runs and the worst run beside it.
//
//   bench_fwrunstate [runs=3 | link]     link: the cost on the link alone
#include "fwbenchpanel.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/fwrunstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {
using FwBench::median;

double worst(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}
using FwTest::monotonicUs;

const char kRunFlag[] = "--run";
// The read proof's late-reply horizon and copy window, and the microsecond above them.
constexpr qint64 kHorizonUs = 10000000 + 250000 + 1;

// One program run: the facade made as the program makes it, two backups of the simulated panel in a
// row. Prints "BACKUPS <first us> <second us> <monotonic us at the first's start>".
int programRun(const QString& folder)
{
    if (folder != QLatin1String("-"))
        FwPlatform::setRunStateFolder(folder);
    FwBenchPanel program("bench_fwrunstate");
    // Released by the first backup, the device is back in bootloader mode for the second once the
    // first's link has stopped (its 500 ms pause).
    if (!program.setUpPaced({QStringLiteral("RP:rejoin=1500")}))
        return 1;
    const std::unique_ptr<FwSimulatedDevice> sim = program.startDevice();
    if (!sim || !program.loadFacade())
        return 1;
    qint64 us[2] = {0, 0};
    const qint64 firstStart = monotonicUs();
    for (int i = 0; i < 2; ++i) {
        if (i == 1) {
            // The device announces itself again.
            QThread::msleep(1500);
        }
        qint64 start = 0;
        qint64 end = 0;
        if (!program.backup(i + 1, 10, 120000, &start, &end))
            return 1;
        us[i] = end - start;
    }
    std::printf("BACKUPS %lld %lld %lld\n", static_cast<long long>(us[0]), static_cast<long long>(us[1]),
                static_cast<long long>(firstStart));
    std::fflush(stdout);
    // The library's threads live on to the end of the process, as they do in the program.
    std::_Exit(0);
}

struct RunFigure
{
    double firstS = 0;
    double secondS = 0;
    qint64 firstStartUs = 0;
};

bool spawnRun(const QString& folder, RunFigure* figure)
{
    QByteArray output;
    if (!FwBench::runAgain({QLatin1String(kRunFlag), folder}, 300000, &output))
        return false;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 4 && f.at(0) == "BACKUPS") {
            figure->firstS = f.at(1).toDouble() / 1e6;
            figure->secondS = f.at(2).toDouble() / 1e6;
            figure->firstStartUs = f.at(3).toLongLong();
            return true;
        }
    }
    return false;
}

// The record of an earlier run whose sends ended at untilUs (CLOCK_MONOTONIC), of this boot or another.
bool writeRecord(const QString& folder, qint64 untilUs, bool otherBoot = false)
{
    FwRunState::Machine machine = FwRunState::thisMachine();
    if (otherBoot)
        machine.bootId[0] = machine.bootId.at(0) == '0' ? '1' : '0';
    QString why;
    const bool ok =
        FwRunState::write(folder, FwRunState::record(machine, FwRunState::Kind::Ended, untilUs), &why);
    if (!ok)
        std::fprintf(stderr, "bench_fwrunstate: record not written: %s\n", qPrintable(why));
    return ok;
}

// A new program folder in which the library trusts a record (no other user can change it or any
// folder above it); nullptr when none can be made.
std::unique_ptr<QTemporaryDir> programFolder()
{
    const QStringList parents{QCoreApplication::applicationDirPath(), QDir::homePath(),
                              QStringLiteral("/run")};
    for (const QString& parent : parents) {
        auto dir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/bench_fwrunstate-XXXXXX"));
        if (!dir->isValid())
            continue;
        // A folder without a record: nothing of an earlier run can come, where the folder is trusted.
        FwPlatform::setRunStateFolder(dir->path());
        const bool trusted = FwPlatform::earlierRunsQuietAtUs(kHorizonUs) == 0;
        FwPlatform::setRunStateFolder(QString());
        if (trusted)
            return dir;
    }
    std::fprintf(stderr, "bench_fwrunstate: no folder that only this user can change\n");
    return nullptr;
}

ino_t inodeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Microseconds per send of `count` datagrams.
double timedSendsUs(int socket, const QHostAddress& to, quint16 port, int count)
{
    const QByteArray datagram(14, 'R');
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i)
        FwPlatform::sendDatagram(socket, datagram, to, port);
    return double(t.nsecsElapsed()) / 1000.0 / count;
}
} // namespace

int main(int argc, char** argv)
{
    FwBench::quietDebugLines();
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kRunFlag) == 0)
        return programRun(QString::fromLocal8Bit(argv[2]));
    const QStringList args = app.arguments().mid(1);
    const bool linkOnly = !args.isEmpty() && args.first() == QLatin1String("link");
    const int runs = linkOnly ? 0 : args.isEmpty() ? 3 : qMax(1, args.first().toInt());
    std::printf("bench_fwrunstate: %d runs of each, a panel (flash 1 MiB, EEPROM 128 KiB, QSPI 1 MiB) on "
                "loopback, backups of a fresh process\n",
                runs);
    std::fflush(stdout);

    if (monotonicUs() < 70000000) {
        std::printf("bench_fwrunstate: this machine's clock started less than a minute ago\n");
        return 1;
    }
    // Per kind of run: the first backup and the second, or the first's extra time and the horizon left.
    struct Series
    {
        std::vector<double> first, second, ratio;
        void add(double a, double b, double r)
        {
            first.push_back(a);
            second.push_back(b);
            ratio.push_back(r);
        }
    };
    Series before, fresh, afterOne, afterTwo, old, boot;
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        // A run whose first backup is set against its second (`what` carries its line's padding).
        const auto firstAgainstSecond = [run](const QString& folder, const char* what, Series* series) {
            RunFigure figure;
            if (!spawnRun(folder, &figure))
                return false;
            series->add(figure.firstS, figure.secondS, figure.firstS / figure.secondS);
            std::printf("run %d, %s first %6.2f s, second %6.2f s\n", run + 1, what, figure.firstS,
                        figure.secondS);
            return true;
        };
        ok = firstAgainstSecond(QStringLiteral("-"), "no run state:       ", &before);
        const auto folder = programFolder();
        ok = ok && folder && firstAgainstSecond(folder->path(), "no record:          ", &fresh);
        // Right after another run: what is left of the horizon after its last send when the first
        // backup begins.
        struct After
        {
            qint64 agoUs;
            Series* series;
        };
        for (const After& a : {After{1000000, &afterOne}, After{2000000, &afterTwo}}) {
            const auto after = programFolder();
            const qint64 lastSend = monotonicUs() - a.agoUs;
            RunFigure next;
            ok = ok && after && writeRecord(after->path(), lastSend) && spawnRun(after->path(), &next);
            if (!ok)
                break;
            const double boundS = double(lastSend + kHorizonUs - next.firstStartUs) / 1e6;
            const double extraS = next.firstS - next.secondS;
            a.series->add(extraS, boundS, boundS > 0 ? extraS / boundS : 0.0);
            std::printf(
                "run %d, last send %lld s before: first %6.2f s, second %6.2f s, horizon left %5.2f s\n",
                run + 1, static_cast<long long>(a.agoUs / 1000000), next.firstS, next.secondS, boundS);
        }
        // An old record and one of another boot: nothing of the earlier run can still come.
        struct Past
        {
            bool otherBoot;
            const char* what;
            Series* series;
        };
        for (const Past& p : {Past{false, "a record a minute old:    ", &old},
                              Past{true, "a record of another boot:", &boot}}) {
            const auto past = programFolder();
            ok = ok && past && writeRecord(past->path(), monotonicUs() - 60000000, p.otherBoot) &&
                 firstAgainstSecond(past->path(), p.what, p.series);
            if (!ok)
                break;
        }
        std::fflush(stdout);
    }
    if (!ok) {
        std::printf("bench_fwrunstate: a run FAILED\n");
        return 1;
    }
    const auto ratioLine = [](const char* what, const Series& s) {
        std::printf(
            "%-62s first %6.2f s, second %6.2f s: first/second = %5.2f, worst run %5.2f (bound 1.10)\n", what,
            median(s.first), median(s.second), median(s.ratio), worst(s.ratio));
    };
    const auto extraLine = [](const char* what, const Series& s) {
        std::printf("%-62s extra %5.2f s, at most the horizon left %5.2f s: ratio %5.2f, worst run %5.2f "
                    "(bound 1.00)\n",
                    what, median(s.first), median(s.second), median(s.ratio), worst(s.ratio));
    };
    if (runs > 0) {
        ratioLine("no run state (as before the library kept one)", before);
        ratioLine("program folder without a record (first start of the day)", fresh);
        extraLine("run started 1 s after another's last send", afterOne);
        extraLine("run started 2 s after another's last send", afterTwo);
        ratioLine("a record a minute old (before the program's clock started)", old);
        ratioLine("a record of another boot", boot);
    }

    // The record's cost on the link: sends of 14 bytes to a socket of this process.
    QUdpSocket receiver;
    QString error;
    const int socket = FwPlatform::openUdp(QStringLiteral("127.0.79.5"), 0, &error);
    if (!receiver.bind(QHostAddress(QStringLiteral("127.0.79.4")), 0) || socket < 0) {
        std::printf("bench_fwrunstate: no sockets: %s\n", qPrintable(error));
        return 1;
    }
    const QHostAddress to = receiver.localAddress();
    const quint16 port = receiver.localPort();
    const auto folder = programFolder();
    if (!folder)
        return 1;
    const QString record = QDir(folder->path()).filePath(FwRunState::fileName());
    std::vector<double> bare, leased;
    int writes = 0;
    for (int round = 0; round < 20; ++round) {
        FwPlatform::setRunStateFolder(QString());
        bare.push_back(timedSendsUs(socket, to, port, 2000));
        FwPlatform::setRunStateFolder(folder->path());
        timedSendsUs(socket, to, port, 1); // takes the lease up again: one write, not timed
        const ino_t inode = inodeOf(record);
        leased.push_back(timedSendsUs(socket, to, port, 2000));
        writes += inodeOf(record) != inode ? 1 : 0;
        while (receiver.hasPendingDatagrams())
            receiver.readDatagram(nullptr, 0);
    }
    FwPlatform::setRunStateFolder(QString());
    std::printf("%-62s %6.2f us, without a run state %6.2f us: ratio %5.2f, worst round %5.2f (bound 1.10), "
                "%d file writes\n",
                "a send with the lease fresh", median(leased), median(bare), median(leased) / median(bare),
                worst(leased) / median(bare), writes);
    std::vector<double> renewals;
    const QByteArray bytes =
        FwRunState::record(FwRunState::thisMachine(), FwRunState::Kind::Lease, monotonicUs());
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer t;
        t.start();
        QString why;
        FwRunState::write(folder->path(), bytes, &why);
        renewals.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    const double renewalUs = median(renewals);
    std::printf("%-62s %6.1f us, worst %6.1f us, once per %lld s of traffic, off the send path\n",
                "a renewal of the lease (the record written whole)", renewalUs, worst(renewals),
                static_cast<long long>((FwRunState::kLeaseUs - FwRunState::kRenewUs) / 1000000));
    // Sends, one every 200 us, while a lease of 6 s is renewed once 5.5 s of it is left (every half
    // second, with the margin of the program's lengths): the slowest send, and the slowest without a
    // run state.
    const auto slowestSendUs = [&](int count) {
        double slowest = 0;
        for (int i = 0; i < count; ++i) {
            QElapsedTimer t;
            t.start();
            FwPlatform::sendDatagram(socket, QByteArray(14, 'R'), to, port);
            slowest = qMax(slowest, double(t.nsecsElapsed()) / 1000.0);
            QThread::usleep(200);
            if (i % 500 == 0) {
                while (receiver.hasPendingDatagrams())
                    receiver.readDatagram(nullptr, 0);
            }
        }
        return slowest;
    };
    std::vector<double> slowBare, slowLeased;
    int renewed = 0;
    for (int round = 0; round < 5; ++round) {
        FwPlatform::setRunStateFolder(QString());
        FwPlatform::setRunStateLease(0, 0);
        slowBare.push_back(slowestSendUs(5000));
        FwPlatform::setRunStateLease(6000000, 5500000);
        FwPlatform::setRunStateFolder(folder->path());
        FwPlatform::sendDatagram(socket, QByteArray(14, 'R'), to, port); // the lease taken, not timed
        const QByteArray taken = contentOf(record);
        slowLeased.push_back(slowestSendUs(5000));
        renewed += contentOf(record) != taken ? 1 : 0;
        FwPlatform::noteSendsEnded();
    }
    FwPlatform::setRunStateFolder(QString());
    FwPlatform::setRunStateLease(0, 0);
    const double boundUs = 1.10 * median(slowBare) + 0.1 * renewalUs;
    std::printf(
        "%-62s %6.1f us, worst round %6.1f us; bound %6.1f us (slowest without a run state %6.1f us): "
        "ratio %5.2f, worst round %5.2f, renewed in %d of 5 rounds\n",
        "the slowest send while the lease is renewed beside the sends", median(slowLeased), worst(slowLeased),
        boundUs, median(slowBare), median(slowLeased) / boundUs, worst(slowLeased) / boundUs, renewed);
    FwPlatform::closeFd(socket);
    return 0;
}
