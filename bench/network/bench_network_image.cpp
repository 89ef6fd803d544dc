// Figures of the settings image: a whole 131072-byte image (128 blocks of 1 KB) read and written.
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

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

bool benchImageFigures(const BenchNetworkContext& context)
{
    const unsigned short id = 150;
    const QString deviceAddress =
        context.siteTier ? QStringLiteral("172.20.1.50") : DeviceSimProcess::newAddress();
    DeviceSimProcess sim;
    DeviceSimProcess::Options o;
    o.siteTier = context.siteTier;
    o.devices << DeviceSimProcess::device(QStringLiteral("8101"), id, deviceAddress,
                                          {QStringLiteral("mac=02:00:00:00:50:00")});
    if (!sim.start(o)) {
        std::fprintf(stderr, "image figures: %s\n", qPrintable(sim.errorString()));
        return false;
    }
    const QString pc = context.siteTier ? SiteNetns::pcAddress() : DeviceSimProcess::newAddress();
    const quint16 port = context.siteTier ? 1002 : sim.port();
    const QByteArray original = sim.image(0);
    const int blocks = 128;

    // Bounds: the bare round trip of a block read (18 bytes out, 1044 back) and of a block write
    // (1042 out, 18 back, storing what the device already holds).
    const RawRoundTrip readTrip = measureRawRoundTrip(
        pc, deviceAddress, port,
        [&](int i) {
            Command c;
            c.Build_ReadEepromBlock(id, uint32_t(i % blocks) * 1024, 1024);
            return c.ToByteArray();
        },
        Command::ReadEepromBlock, context.rawSamples);
    const RawRoundTrip writeTrip = measureRawRoundTrip(
        pc, deviceAddress, port,
        [&](int i) {
            const int block = i % (blocks - 1);
            Command c;
            c.Build_Generic(id, Command::WriteEepromBlock);
            c.SetParam1(uint32_t(block) * 1024);
            c.SetParam2(1024);
            return c.ToByteArray() + original.mid(block * 1024, 1024);
        },
        Command::WriteEepromBlock, context.rawSamples);
    if (readTrip.samples == 0 || writeTrip.samples == 0) {
        std::fprintf(stderr, "image figures: the simulated device did not answer the raw requests\n");
        return false;
    }
    std::printf("raw UDP round trip, block read   : median %8.1f us, mean %8.1f us (%d samples)\n",
                readTrip.medianUs, readTrip.meanUs, readTrip.samples);
    std::printf("raw UDP round trip, block write  : median %8.1f us, mean %8.1f us (%d samples)\n",
                writeTrip.medianUs, writeTrip.meanUs, writeTrip.samples);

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
    rig.addDevice(QStringLiteral("02:00:00:00:50:00"), id, 28, 0xBB, deviceAddress);

    QByteArray buffer(0x20000, '\0');
    std::vector<double> reads;
    bool ok = true;
    for (int run = 0; run < context.runs && ok; ++run) {
        double ms = 0;
        rig.runInWorker([&]() {
            QElapsedTimer t;
            t.start();
            ok = rig.net->ReadAllDeviceEEPROM(id, deviceAddress,
                                              reinterpret_cast<unsigned char*>(buffer.data()), false, 0);
            ms = double(t.nsecsElapsed()) / 1e6;
        });
        reads.push_back(ms);
    }
    if (!ok || buffer != original) {
        std::fprintf(stderr, "image figures: the image read failed or differs\n");
        return false;
    }

    auto timeWrites = [&](double delayScale, std::vector<double>* out) {
        PlatformDelay::setScale(delayScale);
        for (int run = 0; run < context.runs && ok; ++run) {
            double ms = 0;
            rig.runInWorker([&]() {
                QElapsedTimer t;
                t.start();
                ok = rig.net->WriteAllDeviceEEPROM(id, reinterpret_cast<unsigned char*>(buffer.data()),
                                                   uint32_t(buffer.size()), false, 0);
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
    if (!ok || sim.image(0) != original) {
        std::fprintf(stderr, "image figures: the image write failed or changed the image\n");
        return false;
    }
    rig.stop();

    const double readBound = blocks * readTrip.medianUs / 1000.0;
    const double writeBound = blocks * writeTrip.medianUs / 1000.0;
    printFigure("read 131072-byte image (128 blocks)", median(reads), readBound,
                QStringLiteral("best %1 ms").arg(*std::min_element(reads.begin(), reads.end()), 0, 'f', 1));
    printFigure("write 131072-byte image, device pacing", median(pacedWrites), writeBound,
                QStringLiteral("incl. 20 ms after each block, 300 ms fixed"));
    printFigure("write 131072-byte image, pauses removed", median(bareWrites), writeBound,
                QStringLiteral("incl. open and flush exchanges"));
    return true;
}
