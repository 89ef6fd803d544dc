// The network manager's speed against the device simulator, each figure as a ratio to its lockstep
// bound (blocks x the raw UDP round trip to the same simulated device, measured in the same run).
//
//   tools/sitens-run.sh <build>/bench/network/bench_network [runs=5] [raw-samples=500]
//   <build>/bench/network/bench_network --loopback [runs] [raw-samples]
#include "benchnetwork.h"

#include "common/sitenetns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QStringList>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

RawRoundTrip measureRawRoundTrip(const QString& from, const QString& to, quint16 port,
                                 const std::function<QByteArray(int)>& request, unsigned short answerCode,
                                 int samples)
{
    RawRoundTrip result;
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(from), 0))
        return result;
    std::vector<double> us;
    us.reserve(size_t(samples));
    QElapsedTimer t;
    for (int i = 0; i < samples; ++i) {
        const QByteArray datagram = request(i);
        t.start();
        socket.writeDatagram(datagram, QHostAddress(to), port);
        bool answered = false;
        while (!answered && socket.waitForReadyRead(1000)) {
            while (socket.hasPendingDatagrams()) {
                const QByteArray d = socket.receiveDatagram().data();
                if (d.size() >= 8 && (uchar(d.at(6)) | (uchar(d.at(7)) << 8)) == answerCode)
                    answered = true;
            }
        }
        if (answered)
            us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    if (us.empty())
        return result;
    std::sort(us.begin(), us.end());
    result.samples = int(us.size());
    result.medianUs = us[us.size() / 2];
    double sum = 0;
    for (double v : us)
        sum += v;
    result.meanUs = sum / double(us.size());
    return result;
}

void printFigure(const char* name, double milliseconds, double boundMilliseconds, const QString& note)
{
    std::printf("%-44s %10.1f ms   bound %8.1f ms   ratio %6.2f   %s\n", name, milliseconds,
                boundMilliseconds, boundMilliseconds > 0 ? milliseconds / boundMilliseconds : 0.0,
                qPrintable(note));
    std::fflush(stdout);
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BenchNetworkContext context;
    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--loopback"))) {
        context.siteTier = false;
        args.removeAll(QStringLiteral("--loopback"));
    }
    if (!args.isEmpty())
        context.runs = qMax(1, args.takeFirst().toInt());
    if (!args.isEmpty())
        context.rawSamples = qMax(10, args.takeFirst().toInt());
    if (context.siteTier) {
        QString why;
        if (!SiteNetns::available(&why)) {
            std::fprintf(stderr, "bench_network: %s\n(run it with tools/sitens-run.sh, or pass --loopback)\n",
                         qPrintable(why));
            return 2;
        }
    }
    std::printf("bench_network: %s tier, %d runs per figure, %d raw round trips per bound\n",
                context.siteTier ? "site" : "loopback", context.runs, context.rawSamples);
    bool ok = benchImageFigures(context);
    ok = benchDiscoveryFigure(context) && ok;
    return ok ? 0 : 1;
}
