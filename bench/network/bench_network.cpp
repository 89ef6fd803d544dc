// The network manager's speed against the device simulator. Each figure is printed with its bound
// and measured / bound (1.0 is the bound): the lockstep time, one raw UDP round trip to the same
// simulated device per request (measured in the same run), plus every pause the device protocol
// mandates; our own cost per request has a fixed bound.
//
//   tools/sitens-run.sh <build>/bin/bench_network [runs=5] [raw-samples=500]
//   <build>/bin/bench_network --loopback [runs] [raw-samples]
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

// Runs strictly in lockstep on one socket, so at most one request of this loop is being timed at
// once. A failed bind or a run without answers returns the default result; callers detect both by
// samples being 0.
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
        // The request is built before the clock starts, so its construction is not part of the
        // round trip.
        const QByteArray datagram = request(i);
        t.start();
        socket.writeDatagram(datagram, QHostAddress(to), port);
        bool answered = false;
        // The 1000 ms limit applies to each wait, not to the whole sample: a datagram with another
        // code leads to a fresh wait.
        while (!answered && socket.waitForReadyRead(1000)) {
            while (socket.hasPendingDatagrams()) {
                const QByteArray d = socket.receiveDatagram().data();
                // The code is read low byte first from bytes 6 and 7: 0x34, 0x12 gives 0x1234. The
                // size test must come first because at() requires a valid index, and uchar
                // prevents sign extension of bytes from 0x80 up.
                if (d.size() >= 8 && (uchar(d.at(6)) | (uchar(d.at(7)) << 8)) == answerCode)
                    answered = true;
            }
        }
        // A timed-out request adds no sample, so result.samples can be lower than the count asked
        // for.
        if (answered)
            us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    if (us.empty())
        return result;
    std::sort(us.begin(), us.end());
    result.samples = int(us.size());
    // With an even count this is the upper middle value: of 4 samples, the third smallest.
    result.medianUs = us[us.size() / 2];
    double sum = 0;
    for (double v : us)
        sum += v;
    result.meanUs = sum / double(us.size());
    return result;
}

void printFigure(const char* name, double measured, double bound, const char* unit, const QString& note)
{
    // A bound of zero or less prints a ratio of 0.00 instead of dividing.
    std::printf("%-44s %10.1f %s  bound %10.1f %s  measured/bound %6.2f   %s\n", name, measured, unit, bound,
                unit, bound > 0 ? measured / bound : 0.0, qPrintable(note));
    std::fflush(stdout);
}

void printRatioFigure(const char* name, double measured, double bound, double ratio, const char* unit,
                      const QString& note)
{
    // The ratio comes from the caller because a median of per-run ratios can differ from measured
    // / bound of the two medians printed here.
    std::printf("%-44s %10.1f %s  bound %10.1f %s  measured/bound %6.2f   %s\n", name, measured, unit, bound,
                unit, ratio, qPrintable(note));
    std::fflush(stdout);
}

// Takes a copy, so sorting leaves the caller's order of runs intact.
double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BenchNetworkContext context;
    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--loopback"))) {
        context.siteTier = false;
        // Removing the flag leaves only the positional numbers, wherever it stood: "5 --loopback
        // 200" gives 5 runs and 200 samples.
        args.removeAll(QStringLiteral("--loopback"));
    }
    // toInt() yields 0 for text that is no number, which becomes 1 run here.
    if (!args.isEmpty())
        context.runs = qMax(1, args.takeFirst().toInt());
    if (!args.isEmpty())
        context.rawSamples = qMax(10, args.takeFirst().toInt());
    if (context.siteTier) {
        QString why;
        if (!SiteNetns::available(&why)) {
            std::fprintf(stderr, "bench_network: %s\n(run it with tools/sitens-run.sh, or pass --loopback)\n",
                         qPrintable(why));
            // Status 2 means nothing was measured; 1 means a figure failed.
            return 2;
        }
    }
    std::printf("bench_network: %s tier, %d runs per figure, %d raw round trips per bound\n",
                context.siteTier ? "site" : "loopback", context.runs, context.rawSamples);
    bool ok = benchImageFigures(context);
    // The call stands left of && so that discovery is still measured after the image figures fail.
    ok = benchDiscoveryFigure(context) && ok;
    return ok ? 0 : 1;
}
