// Discovery of 50 simulated devices on the site tier, against its lockstep bound.
//
// Run inside the site namespaces (root):
//   tools/sitens-run.sh build/bench/network/bench_discovery [devices]
//
// In one run it measures the raw UDP round trip to a simulated device (a plain socket, GET_DEVICE_MODEL
// answered by 528), then a whole discovery of the site with the program's real defaults (card
// 172.20.0.1, configuration addresses, the namespace's neighbour cache). The bound is lockstep: every
// request of the discovery that awaits an answer costs one round trip, and the fixed pauses of the
// procedure (answer collection, ARP-flush settling, the small pauses between requests) cost their
// length. It prints the discovery time, the bound and their ratio, with and without the pauses.
#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "network/command.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"
#include "registry/appsettings.h"
#include "tests/network/discoveryrig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "bench_discovery: %s\n", qPrintable(why));
    return 1;
}

// Median round trip of GET_DEVICE_MODEL to one device, in microseconds.
double rawRoundTripUs(const QString& deviceAddress, unsigned short deviceId, int samples)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(SiteNetns::pcAddress()), 0))
        return -1.0;
    Command request;
    request.Build_GetDeviceModel(deviceId);
    const QByteArray bytes = request.ToByteArray();
    QVector<qint64> times;
    QElapsedTimer clock;
    for (int i = 0; i < samples + 10; ++i) {
        clock.start();
        socket.writeDatagram(bytes, QHostAddress(deviceAddress), NorvaNetwork::DevicePort);
        bool answered = false;
        while (!answered && socket.waitForReadyRead(1000)) {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                Command answer;
                if (d.data().size() >= Command::HeaderSize && answer.FromByteArray(d.data()) &&
                    answer.GetCommandCode() == Command::GetDeviceModelAnswer)
                    answered = true;
            }
        }
        const qint64 ns = clock.nsecsElapsed();
        if (!answered)
            return -1.0;
        if (i >= 10) // the first ones warm the neighbour caches
            times << ns;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2) / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int deviceCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50;
    QString why;
    if (!SiteNetns::available(&why))
        return fail(why + QStringLiteral(" (run it through tools/sitens-run.sh)"));
    if (deviceCount < 1 || deviceCount > 200)
        return fail(QStringLiteral("between 1 and 200 devices"));

    const QStringList models{QStringLiteral("8107"), QStringLiteral("8113"),  QStringLiteral("8102V"),
                             QStringLiteral("8114"), QStringLiteral("8127"),  QStringLiteral("8115"),
                             QStringLiteral("8118"), QStringLiteral("8128"),  QStringLiteral("8117"),
                             QStringLiteral("8109"), QStringLiteral("8106V"), QStringLiteral("8116"),
                             QStringLiteral("8101")};
    DeviceSimProcess sim;
    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.readyTimeoutMs = 120000;
    for (int i = 0; i < deviceCount; ++i) {
        o.devices << DeviceSimProcess::device(
            models[i % models.size()], i + 1,
            QStringLiteral("172.20.%1.%2").arg(2 + i / 200).arg(10 + i % 200));
    }
    if (!sim.start(o))
        return fail(sim.errorString());

    const double rttUs = rawRoundTripUs(QStringLiteral("172.20.2.10"), 1, 1000);
    if (rttUs <= 0)
        return fail(QStringLiteral("the device does not answer"));

    DiscoveryRig rig;
    DiscoveryRig::Options r;
    r.systemCards = true;
    r.realArpFlush = true;
    r.delayScale = 1.0; // the program's own pauses
    r.settings.insert(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                      QStringLiteral("1"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0"));
    QString error;
    if (!rig.start(r, &error))
        return fail(error);
    // Every request that awaits an answer is one lockstep exchange. Each request's share of the time
    // (until the next frame is sent) is kept by code, to show where the time goes.
    std::atomic<int> exchanges{0};
    QElapsedTimer sendClock;
    sendClock.start();
    qint64 lastSendNs = -1;
    unsigned short lastCode = 0;
    QMap<unsigned short, QPair<int, qint64>> byCode; // awaited code -> count, ns
    QObject::connect(
        rig.network, &NorvaNetwork::SendCommand, rig.network,
        [&](QByteArray, QString, unsigned short awaited) {
            const qint64 now = sendClock.nsecsElapsed();
            if (lastSendNs >= 0 && lastCode != 0) {
                byCode[lastCode].first += 1;
                byCode[lastCode].second += now - lastSendNs;
            }
            lastSendNs = now;
            lastCode = awaited;
            if (awaited != 0)
                ++exchanges;
        },
        Qt::DirectConnection);

    QElapsedTimer clock;
    clock.start();
    QString errorText;
    const bool ok = rig.discover(1, {}, true, true, &errorText, 600000);
    const double discoveryMs = clock.nsecsElapsed() / 1e6;
    if (!ok)
        return fail(QStringLiteral("discovery failed: ") + errorText);
    if (rig.devices.GetDeviceList()->size() != deviceCount)
        return fail(QStringLiteral("found %1 of %2 devices")
                        .arg(rig.devices.GetDeviceList()->size())
                        .arg(deviceCount));

    // The procedure's fixed pauses: answer collection (500 + 600), three neighbour-cache flushes
    // settling 600 each, 2 before each device's firmware read and 3 x 1 between its description
    // requests.
    const double pausesMs = 500 + 600 + 3 * 600 + deviceCount * (2 + 3);
    const double exchangeBoundMs = exchanges.load() * rttUs / 1000.0;
    const double boundMs = exchangeBoundMs + pausesMs;
    std::printf("raw UDP round trip (median of 1000): %.1f us\n", rttUs);
    std::printf("discovery of %d devices: %.1f ms, %d exchanges\n", deviceCount, discoveryMs,
                exchanges.load());
    std::printf("lockstep bound: %d x %.1f us + %.0f ms fixed pauses = %.1f ms\n", exchanges.load(), rttUs,
                pausesMs, boundMs);
    std::printf("ratio discovery / bound: %.2f\n", discoveryMs / boundMs);
    std::printf("ratio without the fixed pauses: %.2f (%.1f ms against %.1f ms)\n",
                (discoveryMs - pausesMs) / exchangeBoundMs, discoveryMs - pausesMs, exchangeBoundMs);
    std::printf("where the time went, by the request it followed (until the next frame is sent, so the\n"
                "pauses and flushes after a request count with it):\n");
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
        std::printf("  %3u: %5d x %8.1f us = %8.1f ms\n", it.key(), it.value().first,
                    it.value().second / 1000.0 / it.value().first, it.value().second / 1e6);
    }
    rig.stop();
    return 0;
}
