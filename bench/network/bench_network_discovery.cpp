// Figure of the discovery: a site of 50 simulated devices (every model in turn) found, reached and
// read with the program's own defaults. Its lockstep bound: every request that awaits an answer
// costs one raw round trip to a simulated device (a block read's for the 1 KB image blocks, a
// header-only request's for the others), and the procedure's fixed pauses (answer collection, the
// settling after each neighbour-cache flush, the small pauses between requests) cost their length.
// On the site tier the card is 172.20.0.1, so every device is first given a configuration address;
// on loopback the devices are reached at their own addresses.
#include "benchnetwork.h"
#include "discoveryrig.h"

#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "common/testenv.h"
#include "network/command.h"
#include "network/norvanetwork.h"
#include "registry/appsettings.h"

#include <QElapsedTimer>
#include <QMap>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDevices = 50;

struct Run
{
    double ms = 0;
    int exchanges = 0;
    int blockExchanges = 0;                          // of the exchanges, 1 KB image block reads
    QMap<unsigned short, QPair<int, qint64>> byCode; // awaited code -> requests, ns until the next frame
};

} // namespace

bool benchDiscoveryFigure(const BenchNetworkContext& context)
{
    const QStringList models{QStringLiteral("8107"), QStringLiteral("8113"),  QStringLiteral("8102V"),
                             QStringLiteral("8114"), QStringLiteral("8127"),  QStringLiteral("8115"),
                             QStringLiteral("8118"), QStringLiteral("8128"),  QStringLiteral("8117"),
                             QStringLiteral("8109"), QStringLiteral("8106V"), QStringLiteral("8116"),
                             QStringLiteral("8101")};
    DeviceSimProcess sim;
    DeviceSimProcess::Options o;
    o.siteTier = context.siteTier;
    o.readyTimeoutMs = 120000;
    QStringList addresses;
    for (int i = 0; i < kDevices; ++i) {
        addresses << (context.siteTier ? QStringLiteral("172.20.2.%1").arg(10 + i)
                                       : DeviceSimProcess::newAddress());
        o.devices << DeviceSimProcess::device(models[i % models.size()], i + 1, addresses.last());
    }
    if (!sim.start(o)) {
        std::fprintf(stderr, "discovery figure: %s\n", qPrintable(sim.errorString()));
        return false;
    }
    const QString pc = context.siteTier ? SiteNetns::pcAddress() : DeviceSimProcess::newAddress();
    const quint16 port = context.siteTier ? NorvaNetwork::DevicePort : sim.port();
    const RawRoundTrip trip = measureRawRoundTrip(
        pc, addresses.first(), port,
        [](int) {
            Command c;
            c.Build_GetDeviceModel(1);
            return c.ToByteArray();
        },
        Command::GetDeviceModelAnswer, context.rawSamples);
    const RawRoundTrip blockTrip = measureRawRoundTrip(
        pc, addresses.first(), port,
        [](int i) {
            Command c;
            c.Build_ReadEepromBlock(1, uint32_t(i % 32) * 1024, 1024);
            return c.ToByteArray();
        },
        Command::ReadEepromBlock, context.rawSamples);
    if (trip.samples == 0 || blockTrip.samples == 0) {
        std::fprintf(stderr, "discovery figure: the simulated device does not answer\n");
        return false;
    }

    DiscoveryRig rig;
    DiscoveryRig::Options r;
    if (context.siteTier) {
        r.systemCards = true; // the namespace's card, 172.20.0.1
        r.realArpFlush = true;
    } else {
        r.cards << DiscoveryRig::card(QStringLiteral("eth0"), pc, QStringLiteral("255.0.0.0"),
                                      QStringLiteral("02:AA:00:00:00:01"));
        r.broadcastTarget = sim.hub();
        r.devicePort = sim.port();
        r.localPort = TestEnv::freeUdpPort(pc);
    }
    r.delayScale = 1.0; // the program's own pauses
    r.settings.insert(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                      QStringLiteral("1"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0"));
    QString error;
    if (!rig.start(r, &error)) {
        std::fprintf(stderr, "discovery figure: %s\n", qPrintable(error));
        return false;
    }
    // Each request is one exchange when it awaits an answer; its share of the time runs until the
    // next frame is sent (so the pauses and flushes that follow a request count with it).
    Run current;
    QElapsedTimer sendClock;
    sendClock.start();
    qint64 lastSendNs = -1;
    unsigned short lastCode = 0;
    QObject::connect(
        rig.network, &NorvaNetwork::SendCommand, rig.network,
        [&](QByteArray frame, QString, unsigned short awaited) {
            const qint64 now = sendClock.nsecsElapsed();
            if (lastSendNs >= 0 && lastCode != 0) {
                current.byCode[lastCode].first += 1;
                current.byCode[lastCode].second += now - lastSendNs;
            }
            lastSendNs = now;
            lastCode = awaited;
            if (awaited != 0)
                ++current.exchanges;
            Command sent;
            sent.FromByteArray(frame);
            if (awaited == Command::ReadEepromBlock && sent.GetParam2() == 1024)
                ++current.blockExchanges;
        },
        Qt::DirectConnection);

    std::vector<Run> runs;
    for (int i = 0; i < context.runs; ++i) {
        current = Run();
        lastSendNs = -1;
        lastCode = 0;
        QElapsedTimer clock;
        clock.start();
        QString errorText;
        const bool ok = rig.discover(1, {}, true, true, &errorText, 600000);
        current.ms = double(clock.nsecsElapsed()) / 1e6;
        if (!ok || rig.devices.GetDeviceList()->size() != kDevices) {
            std::fprintf(stderr, "discovery figure: run %d found %d of %d devices %s\n", i + 1,
                         rig.devices.GetDeviceList()->size(), kDevices, qPrintable(errorText));
            return false;
        }
        runs.push_back(current);
    }
    rig.stop();
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
    const Run& median = runs[runs.size() / 2];

    // The fixed pauses: answer collection (500 + 600), three neighbour-cache flushes settling 600 each,
    // and per device 2 before its firmware read and 3 x 1 between its description requests.
    const double pausesMs = 500 + 600 + 3 * 600 + kDevices * (2 + 3);
    const double exchangesMs = ((median.exchanges - median.blockExchanges) * trip.medianUs +
                                median.blockExchanges * blockTrip.medianUs) /
                               1000.0;
    const QString note = QStringLiteral("%1 exchanges x %2 us, %3 block reads x %4 us%5")
                             .arg(median.exchanges - median.blockExchanges)
                             .arg(trip.medianUs, 0, 'f', 1)
                             .arg(median.blockExchanges)
                             .arg(blockTrip.medianUs, 0, 'f', 1)
                             .arg(context.siteTier ? QStringLiteral(", configuration addresses")
                                                   : QStringLiteral(", own addresses"));
    printFigure("discovery of 50 devices", median.ms, exchangesMs + pausesMs, "ms",
                note + QStringLiteral(" + %1 ms pauses").arg(pausesMs, 0, 'f', 0));
    printFigure("discovery of 50 devices, pauses left out", median.ms - pausesMs, exchangesMs, "ms", note);
    std::printf("  share of the time by the request it followed (until the next frame, pauses included):\n");
    for (auto it = median.byCode.cbegin(); it != median.byCode.cend(); ++it) {
        std::printf("    awaited %3u: %5d x %9.1f us = %8.1f ms\n", it.key(), it.value().first,
                    double(it.value().second) / 1000.0 / it.value().first, double(it.value().second) / 1e6);
    }
    std::fflush(stdout);
    return true;
}
