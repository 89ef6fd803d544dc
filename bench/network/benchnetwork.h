#pragma once

#include <QString>

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

// What every figure of the network benchmark is given. Each figure starts its own simulated site
// (in the site namespace, or on loopback addresses), measures the raw UDP round trip to the same
// peer in the same run, and prints measured / bound, the bound being the lockstep time (one raw
// round trip per request) plus every pause the device protocol mandates.
struct BenchNetworkContext
{
    bool siteTier = true;
    int runs = 5;         // timed runs of each operation
    int rawSamples = 500; // raw round trips per bound
};

// The raw round trip of one request/answer pair over a bare UDP socket: median in microseconds.
struct RawRoundTrip
{
    double medianUs = 0;
    double meanUs = 0;
    int samples = 0;
};

// Sends `request` from a bare socket on `from` to `to`:`port` and waits for any answer with
// `answerCode`, `samples` times in lockstep.
RawRoundTrip measureRawRoundTrip(const QString& from, const QString& to, quint16 port,
                                 const std::function<QByteArray(int)>& request, unsigned short answerCode,
                                 int samples);

// One line: the figure, its bound (same unit) and measured / bound, 1.0 being the bound.
void printFigure(const char* name, double measured, double bound, const char* unit,
                 const QString& note = QString());
// The same, when each run was judged against a bound of its own: the median ratio of the runs.
void printRatioFigure(const char* name, double measured, double bound, double ratio, const char* unit,
                      const QString& note = QString());
double medianOf(std::vector<double> values);

// Settings image reads of 1, 8, 32 and 128 blocks, our own cost per request, and the write of a
// 131072-byte image.
bool benchImageFigures(const BenchNetworkContext& context);
// Discovery of a site of 50 devices.
bool benchDiscoveryFigure(const BenchNetworkContext& context);
