// What the wait before a device is put into bootloader mode costs. Every device in bootloader mode
// takes the shared address on any copy of a "B!", and a copy may come until H + W (10.25 s) after it
// left: the host sends its command 590 only once the library says no copy of an earlier "B!" can
// still reach the device (NorvaFirmwareUpdater::WaitForBootloaderMode). The host's own steps between
// two devices run inside that time, and so does the next device's start into its bootloader.
//
// Each run below is a fresh process (the library's clock and statics those of a program just
// started, a program folder for its run state), on loopback (127.0.79.x): a simulated panel (flash
// 1 MiB, EEPROM 128 KiB, QSPI 1 MiB, a tenth of flash and QSPI distinct, every reply 2 ms late, the
// procedure's own pauses unshortened). The host steps as the program's site backup does: its own
// work before a device's 590 (PAUSE ms), the 590, the device's start into its bootloader (BOOT ms),
// then the library's backup.
//  - A whole-site backup of 4 panels, with the wait and as before it (no wait): the bound is the
//    figure as before plus, for each device after the first, what the rule requires: the part of
//    H + W after the last device's "B!" that the host's steps and the backup did not already take.
//    The first backup alone: no "B!" can matter yet, the bound is the figure as before.
//  - A program started right after another ended (its record in the folder): its first backup, with
//    the wait and as before; the bound is the figure as before (whose session waited for the record
//    too, the device starting meanwhile).
// The "B!" times are taken where the simulated device receives them.
//
//   bench_fwbootloadermode [runs=2] [pause-ms=600] [boot-ms=1000]
#include "bootloaderpersonality.h"
#include "fwbenchpanel.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
using FwBench::median;
using FwBench::worst;
using FwTest::monotonicUs;

const char kRunFlag[] = "--run";
constexpr int kSiteDevices = 4;
// The late-reply horizon and the copy window, and the microsecond above them.
constexpr qint64 kAnswerHorizonUs = 10000000 + 250000 + 1;

// One program run: `backups` devices backed up as the site backup does it. Prints, per device,
// "DEVICE <ready us> <590 us> <B! us> <end us>" (monotonic), then "RUN <start us> <end us>".
int programRun(const QString& folder, bool wait, int backups, int pauseMs, int bootMs)
{
    const qint64 runStart = monotonicUs();
    FwPlatform::setRunStateFolder(folder);
    FwBenchPanel program("bench_fwbootloadermode");
    if (!program.setUpPaced() || !program.loadFacade())
        return 1;
    std::unique_ptr<FwSimulatedDevice> sim;
    std::atomic<qint64> answerUs{0};
    for (int k = 0; k < backups; ++k) {
        // The host's own steps before this device's 590 (the record of the last one handed on, the
        // next one's file list, the others released).
        QThread::msleep(ulong(pauseMs));
        const qint64 ready = monotonicUs();
        if (wait && !NorvaFirmwareUpdater::WaitForBootloaderMode(nullptr))
            return 1;
        const qint64 entered = monotonicUs();
        // The 590: the device starts into its bootloader and announces itself once it is up, while
        // the host gives its network up and the library begins its search.
        if (!sim) {
            QThread::msleep(ulong(bootMs));
            sim = program.startDevice();
            if (!sim)
                return 1;
            BootloaderPersonality* device = sim->device();
            QObject::connect(
                device, &BootloaderPersonality::logged, device,
                [&answerUs](const QString& line) {
                    if (line.startsWith(QLatin1String("RX B! ")) &&
                        !line.startsWith(QLatin1String("RX B! 0 ")))
                        answerUs = monotonicUs();
                },
                Qt::DirectConnection);
        } else {
            BootloaderPersonality* device = sim->device();
            QMetaObject::invokeMethod(
                device,
                [device, bootMs]() {
                    QTimer::singleShot(bootMs, device,
                                       [device]() { QMetaObject::invokeMethod(device, "rejoin"); });
                },
                Qt::QueuedConnection);
        }
        answerUs = 0;
        qint64 start = 0;
        qint64 end = 0;
        if (!program.backup(k + 1, 50, 120000, &start, &end))
            return 1;
        std::printf("DEVICE %lld %lld %lld %lld\n", static_cast<long long>(ready),
                    static_cast<long long>(entered), static_cast<long long>(answerUs.load()),
                    static_cast<long long>(end));
    }
    std::printf("RUN %lld %lld\n", static_cast<long long>(runStart), static_cast<long long>(monotonicUs()));
    std::fflush(stdout);
    // The library's threads live on to the end of the process, as they do in the program; the link
    // has stopped, and the record says when its last send left.
    std::_Exit(0);
}

struct Device
{
    qint64 ready = 0, entered = 0, answer = 0, end = 0;
};
struct Run
{
    qint64 start = 0, end = 0;
    std::vector<Device> devices;
};

bool spawnRun(const QString& folder, bool wait, int backups, int pauseMs, int bootMs, Run* run)
{
    QByteArray output;
    const bool ran =
        FwBench::runAgain({QLatin1String(kRunFlag), folder, wait ? QStringLiteral("1") : QStringLiteral("0"),
                           QString::number(backups), QString::number(pauseMs), QString::number(bootMs)},
                          600000, &output);
    *run = Run();
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 5 && f.at(0) == "DEVICE")
            run->devices.push_back(Device{f.at(1).toLongLong(), f.at(2).toLongLong(), f.at(3).toLongLong(),
                                          f.at(4).toLongLong()});
        else if (f.size() == 3 && f.at(0) == "RUN")
            *run = Run{f.at(1).toLongLong(), f.at(2).toLongLong(), run->devices};
    }
    return ran && run->end > 0 && int(run->devices.size()) == backups;
}

double seconds(qint64 us)
{
    return double(us) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    FwBench::quietDebugLines();
    QCoreApplication app(argc, argv);
    if (argc == 7 && qstrcmp(argv[1], kRunFlag) == 0)
        return programRun(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "1") == 0, atoi(argv[4]),
                          atoi(argv[5]), atoi(argv[6]));
    const QStringList args = app.arguments().mid(1);
    const int runs = args.size() > 0 ? qMax(1, args.at(0).toInt()) : 2;
    const int pauseMs = args.size() > 1 ? qMax(0, args.at(1).toInt()) : 600;
    const int bootMs = args.size() > 2 ? qMax(0, args.at(2).toInt()) : 1000;
    std::printf(
        "bench_fwbootloadermode: %d runs, simulated panels (flash 1 MiB, EEPROM 128 KiB, QSPI 1 MiB) on "
        "loopback, the host's own steps %d ms before each 590, the device up %d ms after it\n",
        runs, pauseMs, bootMs);
    std::fflush(stdout);

    std::vector<double> siteBefore, siteMeasured, siteBound, siteRatio, firstRatio, afterBefore,
        afterMeasured, afterRatio;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir f1, f2, f3, f4;
        Run before, waited;
        if (!spawnRun(f1.path(), false, kSiteDevices, pauseMs, bootMs, &before) ||
            !spawnRun(f2.path(), true, kSiteDevices, pauseMs, bootMs, &waited)) {
            std::printf("bench_fwbootloadermode: a site run FAILED\n");
            return 1;
        }
        // What the rule requires on top of the figure as before: for each device after the first, the
        // part of H + W after the last one's "B!" that its 590 came too soon for.
        qint64 required = 0;
        for (int k = 1; k < kSiteDevices; ++k)
            required += qMax<qint64>(0, before.devices[size_t(k - 1)].answer + kAnswerHorizonUs -
                                            before.devices[size_t(k)].entered);
        const double beforeS = seconds(before.end - before.start);
        const double measuredS = seconds(waited.end - waited.start);
        const double boundS = beforeS + seconds(required);
        siteBefore.push_back(beforeS);
        siteMeasured.push_back(measuredS);
        siteBound.push_back(boundS);
        siteRatio.push_back(measuredS / boundS);
        const double firstBefore = seconds(before.devices[0].end - before.start);
        const double firstMeasured = seconds(waited.devices[0].end - waited.start);
        firstRatio.push_back(firstMeasured / firstBefore);
        std::printf("run %d, site of %d: as before %6.2f s, with the wait %6.2f s, bound %6.2f s (%5.2f s "
                    "required); first backup %6.2f s against %6.2f s\n",
                    run + 1, kSiteDevices, beforeS, measuredS, boundS, seconds(required), firstMeasured,
                    firstBefore);

        // A program started right after another: the first program backs one panel up and ends, its
        // record in the folder; the next one starts at once.
        Run first, next;
        if (!spawnRun(f3.path(), false, 1, pauseMs, bootMs, &first) ||
            !spawnRun(f3.path(), false, 1, pauseMs, bootMs, &next)) {
            std::printf("bench_fwbootloadermode: a run FAILED\n");
            return 1;
        }
        Run firstW, nextW;
        if (!spawnRun(f4.path(), true, 1, pauseMs, bootMs, &firstW) ||
            !spawnRun(f4.path(), true, 1, pauseMs, bootMs, &nextW)) {
            std::printf("bench_fwbootloadermode: a run FAILED\n");
            return 1;
        }
        const double nextBefore = seconds(next.devices[0].end - next.start);
        const double nextMeasured = seconds(nextW.devices[0].end - nextW.start);
        afterBefore.push_back(nextBefore);
        afterMeasured.push_back(nextMeasured);
        afterRatio.push_back(nextMeasured / nextBefore);
        std::printf("run %d, a program started right after another: its first backup as before %6.2f s, with "
                    "the wait %6.2f s (its 590 %5.2f s after its start, %5.2f s after the last one's B!)\n",
                    run + 1, nextBefore, nextMeasured, seconds(nextW.devices[0].entered - nextW.start),
                    seconds(nextW.devices[0].entered - firstW.devices[0].answer));
        std::fflush(stdout);
    }
    // Medians, and beside them the worst run (a slow session start shows there, not in a median).
    std::printf("%-58s %6.2f s, as before %6.2f s, bound %6.2f s: measured/bound = %5.2f; worst run %6.2f s, "
                "%5.2f\n",
                "whole-site backup of 4 panels", median(siteMeasured), median(siteBefore), median(siteBound),
                median(siteRatio), worst(siteMeasured), worst(siteRatio));
    std::printf("%-58s measured/bound = %5.2f (bound: as before); worst run %5.2f\n",
                "the first backup of a program run", median(firstRatio), worst(firstRatio));
    std::printf("%-58s %6.2f s, as before %6.2f s: measured/bound = %5.2f (bound: as before); worst run "
                "%6.2f s, %5.2f\n",
                "a program started right after another, its first backup", median(afterMeasured),
                median(afterBefore), median(afterRatio), worst(afterMeasured), worst(afterRatio));
    return 0;
}
