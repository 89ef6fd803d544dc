// What proving whose device answers at the shared bootloader address costs a procedure
// (fwupdater/identityproof.h): the identity reads of the factory area, and every wait of theirs, against
// the whole procedure, for a backup and a HEX update of the benches' simulated panel (flash 1 MiB,
// EEPROM 128 KiB, QSPI 1 MiB, every reply 2 ms on its way), on loopback (127.0.79.x):
//  - as the program runs them: the procedure's own pauses unshortened (the usual case);
//  - with the pauses shortened a hundredfold: the procedure little more than its transfers, the
//    share the identity reads can take at the most.
// The bound is 1 % of the procedure: each line prints the identity reads' time, the procedure's, and
// measured / bound (1.0 is the bound), the median of the runs and the worst run.
//
//   bench_fwidentity [runs=3]
#include "fwbenchpanel.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
using FwBench::median;
using FwBench::worst;

struct Figures
{
    std::vector<double> procedureMs;
    std::vector<double> identityMs;
    std::vector<double> ratio; // identity / (1 % of the procedure)
    int proofs = 0;
};

void print(const char* what, const Figures& f)
{
    std::printf("%-58s identity %6.1f ms of %8.1f ms (%d reads a run), measured/bound %.3f (worst %.3f)\n",
                what, median(f.identityMs), median(f.procedureMs), f.proofs, median(f.ratio), worst(f.ratio));
}

bool measure(double delayScale, int runs, Figures* backup, Figures* update)
{
    FwBenchPanel program("bench_fwidentity");
    // Released by each procedure, the panel is back in bootloader mode for the next one, once the
    // procedure has ended (an update waits 2.5 s after its release).
    if (!program.setUpPaced({QStringLiteral("RP:rejoin=4000")}))
        return false;
    const std::unique_ptr<FwSimulatedDevice> sim = program.startDevice();
    if (!sim || !program.loadFacade())
        return false;
    FwPlatform::setDelayScale(delayScale);
    // Nothing is known of what ran before the library's clock started: its first session waits for the
    // horizon after it, which is no cost of the identity proof (waited here, before anything is timed).
    while (FwPlatform::nowMs() <= 10251)
        FwPlatform::pauseMs(20);
    QTemporaryDir dir;
    const QByteArray image = FwTest::firmwareImage(512 * 1024, 7);
    const QString hex = dir.filePath(QStringLiteral("fw.hex"));
    if (!FwTest::writeFile(hex, FwTest::hexText(0x08000000, image)))
        return false;
    // The backups first: an update changes what the panel holds.
    for (Figures* f : {backup, update}) {
        for (int i = 0; i < runs; ++i) {
            // The panel announces itself again once released.
            QThread::msleep(4100);
            const qint64 identityBefore = DeviceFirmwareUpdater::IdentityProofUs();
            const int proofsBefore = DeviceFirmwareUpdater::IdentityProofs();
            qint64 start = 0;
            qint64 end = 0;
            const bool ok = f == backup ? program.backup(i + 1, 50, 300000, &start, &end)
                                        : program.update(i + 1, hex, image, 50, 300000, &start, &end);
            if (!ok)
                return false;
            const double procedureMs = double(end - start) / 1000.0;
            const double identityMs =
                double(DeviceFirmwareUpdater::IdentityProofUs() - identityBefore) / 1000.0;
            f->procedureMs.push_back(procedureMs);
            f->identityMs.push_back(identityMs);
            f->ratio.push_back(identityMs / (0.01 * procedureMs));
            f->proofs = DeviceFirmwareUpdater::IdentityProofs() - proofsBefore;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FwBench::quietDebugLines();
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    for (const double scale : {1.0, 0.01}) {
        Figures backup;
        Figures update;
        if (!measure(scale, runs, &backup, &update)) {
            std::fprintf(stderr, "bench_fwidentity: a procedure failed\n");
            return 1;
        }
        const bool usual = scale == 1.0;
        print(usual ? "backup, the program's pauses (usual case):"
                    : "backup, pauses shortened a hundredfold:",
              backup);
        print(usual ? "HEX update of 512 KiB, the program's pauses (usual case):"
                    : "HEX update of 512 KiB, pauses shortened a hundredfold:",
              update);
    }
    return 0;
}
