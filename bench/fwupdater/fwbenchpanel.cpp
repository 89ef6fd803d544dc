/*
 * Sets up the simulated panel that the firmware benches time procedures on, and holds the helpers
 * that run a bench again as a child process and condense its runs into figures.
 */
#include "fwbenchpanel.h"

#include "fwupdater/fwplatform.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {
constexpr quint32 kFlashSize = 0x100000;
constexpr quint32 kEepromSize = 0x20000;
constexpr quint32 kQspiSize = 0x100000;

// The division rounds down and the fill takes up the remainder: 0x100000 gives 104857 pattern
// bytes and 943719 of 0xFF.
QByteArray tenthDistinct(quint32 size, quint32 seed)
{
    QByteArray bytes = FwTest::pattern(int(size / 10), seed);
    bytes += QByteArray(int(size) - bytes.size(), char(0xFF));
    return bytes;
}
} // namespace

FwBenchPanel::FwBenchPanel(const char* name)
    : FwPanelProgram(name, tenthDistinct(kFlashSize, 31), FwTest::pattern(int(kEepromSize), 32),
                     tenthDistinct(kQspiSize, 33))
{
    // Overwrites any scale set earlier, so a bench wanting shorter pauses sets its own after
    // constructing the panel.
    FwPlatform::setDelayScale(1.0);
}

bool FwBenchPanel::setUpPaced(const QStringList& faults)
{
    QStringList all = faults;
    // Appended to the caller's entries, so RP can carry both a rejoin and a pace.
    for (const char* code : {"GM", "BV", "RF", "RE", "0x0246", "RP"})
        all << QStringLiteral("%1:pace=2").arg(QLatin1String(code));
    return setUp(all);
}

namespace FwBench {
void quietDebugLines()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

bool runAgain(const QStringList& args, int timeoutMs, QByteArray* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), args);
    // Also false when the child never started; *output then stays untouched.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // An even count yields the upper middle value: 1, 2, 3, 4 gives 3.
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
} // namespace FwBench
