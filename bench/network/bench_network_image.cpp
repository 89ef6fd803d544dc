// Figures of the settings image: whole images of 1, 8, 32 and 128 blocks of 1 KB read, our own cost
// per request (send to wake-up) taken from the 128-block read, and a 131072-byte image written.
#include "benchnetwork.h"
#include "networkrig.h"

#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "network/command.h"
#include "platform/platformdelay.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Our own cost per request, from the emission of the request to the wake of its waiter, beside the
// raw round trip of the same request.
constexpr double kOwnCostBoundUs = 25.0;
// The pauses of a whole-image write: 20 ms after each acknowledged block, 100 ms after the last
// block, 200 ms after the closing frame.
constexpr double kWritePauseAfterBlockMs = 20;
constexpr double kWriteFixedPausesMs = 100 + 200;

struct Device
{
    const char* model;
    unsigned short id;
    unsigned short modelId;
    int blocks;
    const char* mac;
};

const Device kDevices[] = {
    {"8128", 150, 23, 1, "02:00:00:00:50:00"},
    {"8127", 151, 20, 8, "02:00:00:00:50:01"},
    {"8107", 152, 16, 32, "02:00:00:00:50:02"},
    {"8101", 153, 28, 128, "02:00:00:00:50:03"},
};
constexpr int kDeviceCount = int(sizeof kDevices / sizeof kDevices[0]);
constexpr int kWritten = kDeviceCount - 1; // the 128-block device

} // namespace

bool benchImageFigures(const BenchNetworkContext& context)
{
    DeviceSimProcess sim;
    DeviceSimProcess::Options o;
    o.siteTier = context.siteTier;
    QStringList addresses;
    for (int i = 0; i < kDeviceCount; ++i) {
        addresses << (context.siteTier ? QStringLiteral("172.20.1.%1").arg(50 + i)
                                       : DeviceSimProcess::newAddress());
        o.devices << DeviceSimProcess::device(
            QString::fromLatin1(kDevices[i].model), kDevices[i].id, addresses.last(),
            {QStringLiteral("mac=") + QString::fromLatin1(kDevices[i].mac)});
    }
    if (!sim.start(o)) {
        std::fprintf(stderr, "image figures: %s\n", qPrintable(sim.errorString()));
        return false;
    }
    const QString pc = context.siteTier ? SiteNetns::pcAddress() : DeviceSimProcess::newAddress();
    const quint16 port = context.siteTier ? 1002 : sim.port();

    // Bounds: the bare round trip of a block read (18 bytes out, 1044 back) to each device, of a
    // block write (1042 out, 18 back, storing what the device already holds) and of a header-only
    // request (the write's open and flush) to the written device.
    std::vector<RawRoundTrip> readTrips;
    for (int d = 0; d < kDeviceCount; ++d) {
        const Device& device = kDevices[d];
        readTrips.push_back(measureRawRoundTrip(
            pc, addresses[d], port,
            [&](int i) {
                Command c;
                c.Build_ReadEepromBlock(device.id, uint32_t(i % device.blocks) * 1024, 1024);
                return c.ToByteArray();
            },
            Command::ReadEepromBlock, context.rawSamples));
    }
    const Device& written = kDevices[kWritten];
    const QByteArray original = sim.image(kWritten);
    const RawRoundTrip writeTrip = measureRawRoundTrip(
        pc, addresses[kWritten], port,
        [&](int i) {
            const int block = i % (written.blocks - 1);
            Command c;
            c.Build_Generic(written.id, Command::WriteEepromBlock);
            c.SetParam1(uint32_t(block) * 1024);
            c.SetParam2(1024);
            return c.ToByteArray() + original.mid(block * 1024, 1024);
        },
        Command::WriteEepromBlock, context.rawSamples);
    const RawRoundTrip smallTrip = measureRawRoundTrip(
        pc, addresses[kWritten], port,
        [&](int) {
            Command c;
            c.Build_GetDeviceModel(written.id);
            return c.ToByteArray();
        },
        Command::GetDeviceModelAnswer, context.rawSamples);
    for (const RawRoundTrip& t : readTrips) {
        if (t.samples == 0) {
            std::fprintf(stderr, "image figures: a simulated device did not answer the raw requests\n");
            return false;
        }
    }
    if (writeTrip.samples == 0 || smallTrip.samples == 0) {
        std::fprintf(stderr, "image figures: the simulated device did not answer the raw requests\n");
        return false;
    }
    std::printf(
        "raw UDP round trip, block read   : median %8.1f us, mean %8.1f us (%d samples, 128-block device)\n",
        readTrips[kWritten].medianUs, readTrips[kWritten].meanUs, readTrips[kWritten].samples);
    std::printf("raw UDP round trip, block write  : median %8.1f us, mean %8.1f us (%d samples)\n",
                writeTrip.medianUs, writeTrip.meanUs, writeTrip.samples);
    std::printf("raw UDP round trip, header only  : median %8.1f us, mean %8.1f us (%d samples)\n",
                smallTrip.medianUs, smallTrip.meanUs, smallTrip.samples);

    NetworkRig rig;
    NetworkRig::Options r;
    r.siteTier = context.siteTier;
    r.pcAddress = pc;
    r.devicePort = sim.port();
    r.hub = sim.hub();
    QString error;
    if (!rig.start(r, &error)) {
        std::fprintf(stderr, "image figures: %s\n", qPrintable(error));
        return false;
    }
    for (int d = 0; d < kDeviceCount; ++d)
        rig.addDevice(QString::fromLatin1(kDevices[d].mac), kDevices[d].id, kDevices[d].modelId, 0xBB,
                      addresses[d]);

    QByteArray buffer(0x20000, '\0');
    bool ok = true;
    // Each run of a read is judged against raw lockstep reads of the same blocks just before and just
    // after it: the machine's own speed drifts between runs by more than the figure's margin. Small
    // images get more runs (at least 512 requests per figure).
    struct Run
    {
        double readMs = 0;
        double rawUs = 0;
    };
    std::vector<Run> runs[kDeviceCount];
    for (int d = 0; d < kDeviceCount && ok; ++d) {
        const Device& device = kDevices[d];
        const int runCount = qMax(context.runs, 512 / device.blocks);
        // The lockstep bound of a run: the same number of block reads over a bare socket, one after
        // the other, started from the worker thread as the read is (a single request after a
        // hand-over costs more than one in the middle of a burst, on both sides).
        auto rawUs = [&]() {
            RawRoundTrip raw;
            rig.runInWorker([&]() {
                raw = measureRawRoundTrip(
                    pc, addresses[d], port,
                    [&](int i) {
                        Command c;
                        c.Build_ReadEepromBlock(device.id, uint32_t(i % device.blocks) * 1024, 1024);
                        return c.ToByteArray();
                    },
                    Command::ReadEepromBlock, device.blocks);
            });
            return raw.samples == device.blocks ? raw.meanUs : readTrips[d].medianUs;
        };
        auto read = [&]() {
            double ms = 0;
            rig.runInWorker([&]() {
                QElapsedTimer t;
                t.start();
                ok = rig.net->ReadAllDeviceEEPROM(device.id, addresses[d],
                                                  reinterpret_cast<unsigned char*>(buffer.data()), false, 0);
                ms = double(t.nsecsElapsed()) / 1e6;
            });
            return ms;
        };
        // One read first that is not counted (first use of the buffers on both sides).
        read();
        for (int run = 0; run < runCount && ok; ++run) {
            Run r;
            const double before = rawUs();
            r.readMs = read();
            r.rawUs = (before + rawUs()) / 2;
            runs[d].push_back(r);
        }
        ok = ok && buffer.left(device.blocks * 1024) == sim.image(d);
    }
    if (!ok) {
        std::fprintf(stderr, "image figures: an image read failed or differs\n");
        return false;
    }
    buffer = original;

    auto timeWrites = [&](double delayScale, std::vector<double>* out) {
        PlatformDelay::setScale(delayScale);
        for (int run = 0; run < context.runs && ok; ++run) {
            double ms = 0;
            rig.runInWorker([&]() {
                QElapsedTimer t;
                t.start();
                ok =
                    rig.net->WriteAllDeviceEEPROM(written.id, reinterpret_cast<unsigned char*>(buffer.data()),
                                                  uint32_t(original.size()), false, 0);
                ms = double(t.nsecsElapsed()) / 1e6;
            });
            out->push_back(ms);
        }
        PlatformDelay::setScale(1.0);
    };
    std::vector<double> pacedWrites;
    std::vector<double> bareWrites;
    timeWrites(1.0, &pacedWrites);
    timeWrites(0.0, &bareWrites);
    if (!ok || sim.image(kWritten) != original) {
        std::fprintf(stderr, "image figures: the image write failed or changed the image\n");
        return false;
    }
    rig.stop();

    for (int d = 0; d < kDeviceCount; ++d) {
        const int blocks = kDevices[d].blocks;
        std::vector<double> measured, bounds, ratios, raws;
        for (const Run& r : runs[d]) {
            const double bound = blocks * r.rawUs / 1000.0;
            measured.push_back(r.readMs);
            bounds.push_back(bound);
            ratios.push_back(r.readMs / bound);
            raws.push_back(r.rawUs);
        }
        const QString name = QStringLiteral("read %1-byte image (%2 blocks)").arg(blocks * 1024).arg(blocks);
        printRatioFigure(qPrintable(name), medianOf(measured), medianOf(bounds), medianOf(ratios), "ms",
                         QStringLiteral("%1 runs, each against %2 raw round trips before and after it (median %3 us)")
                             .arg(runs[d].size())
                             .arg(blocks)
                             .arg(medianOf(raws), 0, 'f', 1));
    }
    std::vector<double> ownUs;
    for (const Run& r : runs[kWritten])
        ownUs.push_back(r.readMs * 1000.0 / written.blocks - r.rawUs);
    printFigure("own cost per request, send to wake-up", medianOf(ownUs), kOwnCostBoundUs, "us",
                QStringLiteral("per block read of the 128-block image less the raw round trip of its run"));

    // The write's exchanges: the open, one per block, the flush; its closing frame awaits nothing.
    const double writeExchangesMs = (written.blocks * writeTrip.medianUs + 2 * smallTrip.medianUs) / 1000.0;
    const double writePausesMs = written.blocks * kWritePauseAfterBlockMs + kWriteFixedPausesMs;
    printFigure("write 131072-byte image", medianOf(pacedWrites), writeExchangesMs + writePausesMs, "ms",
                QStringLiteral("bound incl. %1 ms of pauses (20 ms after each block, 300 ms fixed)")
                    .arg(writePausesMs, 0, 'f', 0));
    printFigure("write 131072-byte image, pauses set to 0", medianOf(bareWrites), writeExchangesMs, "ms",
                QStringLiteral("open, 128 blocks and flush exchanges"));
    return true;
}
