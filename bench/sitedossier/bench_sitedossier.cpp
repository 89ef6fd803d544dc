// Time and peak memory of the PDF site report of 10, 50 and 250 devices (every model in turn,
// every section chosen, a listed device list), template and PDF together.
//
// Time: the bound of each site is the 10-device site's time per device times the number of
// devices, with a quarter of headroom for noise: a ratio at or below 1.0 says the report grows
// linearly.
//
// Memory: the process's peak resident set while the report is made (VmHWM, reset before each
// run). Before a run the process already holds the devices' raw data and what Qt and the fonts
// need; the report may add at most (200 MB - that figure) / 250 per device, so the bound is
// 200 MB at 250 devices and falls linearly with the site: a ratio at or below 1.0 for 10, 50 and
// 250 devices says the report's memory grows at most linearly and stays within 200 MB.
#include "sitedossier/dossierfixtures.h" // the report tests' fixtures

#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"
#include "sitedossier/screendpi.h"
#include "sitedossier/sitedossier.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace DossierFixture;

namespace {

const char* const Models[] = {"8107", "8109", "8101", "8102V", "8106V", "8113",
                              "8114", "8115", "8116", "8117", "8118", "8127"};
constexpr int Runs = 3;
constexpr double MemoryBoundMb = 200;
constexpr int MemoryBoundDevices = 250;

// A figure of /proc/self/status in MB; -1 when it cannot be read.
double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024 : -1;
}

// Hands freed heap back and restarts the peak from the present resident set.
bool resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

struct Run
{
    double ms = -1;
    double baseMb = -1; // resident before the report
    double peakMb = -1; // peak while it was made
};

Run report(int devices, const QString& pdf)
{
    Run run;
    NorvaDevices list;
    QList<QByteArray> raws;
    NorvaDevice_FileManager files;
    files.AddFile(QStringLiteral("action_settings__outcoming_call_started"), tableFile(action(7, {{2, "900"}})));
    QMap<unsigned short, NorvaDevice_FileManager*> fileMap;
    for (int i = 0; i < devices; ++i) {
        const QString model = QLatin1String(Models[i % 12]);
        const uint16_t id = uint16_t(100 + i);
        raws << modelImage(model, 3, 0, 0, id, QByteArray::fromHex("0A00") + QByteArray(1, char(i >> 8)) +
                                                   QByteArray(1, char(i & 0xFF)),
                           QByteArray("Device ") + QByteArray::number(i)) +
                    QByteArray(60000, '\0');
        NorvaDevice record;
        record.MacAddress[4] = uchar(i >> 8);
        record.MacAddress[5] = uchar(i & 0xFF);
        record.DeviceID = id;
        record.Description = QStringLiteral("Device %1").arg(i);
        list.AddOrReplaceDevice(record);
        fileMap.insert(id, &files);
    }
    if (!resetPeak())
        return run;
    const double base = statusMb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    {
        SiteDossier dossier(nullptr, {}, {}, {});
        if (!dossier.createHeader(pdf, allOptions()))
            return run;
        dossier.setNorvaDeviceList(&list);
        for (QByteArray& raw : raws)
            dossier.writeDeviceToFile(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), fileMap);
        dossier.closeFile();
        if (!dossier.Save(nullptr, pdf))
            return run;
    }
    run.ms = timer.nsecsElapsed() / 1e6;
    run.baseMb = base;
    run.peakMb = statusMb("VmHWM");
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    ScreenDpi::setOverride(96);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString pdf = dir.filePath(QStringLiteral("site.pdf"));
    report(12, pdf); // warm-up: pictures and fonts are made once

    double perDeviceAt10 = 0;
    bool ok = true;
    for (int devices : {10, 50, 250}) {
        std::vector<double> times;
        Run worst; // the run with the highest peak above its start
        for (int r = 0; r < Runs; ++r) {
            const Run run = report(devices, pdf);
            if (run.ms < 0 || run.peakMb < 0) {
                std::printf("report of %d devices: FAILED\n", devices);
                return 1;
            }
            times.push_back(run.ms);
            if (worst.peakMb < 0 || run.peakMb - run.baseMb > worst.peakMb - worst.baseMb)
                worst = run;
        }
        const double ms = median(times);
        if (devices == 10)
            perDeviceAt10 = ms / devices;
        const double timeBound = 1.25 * perDeviceAt10 * devices;
        const double timeRatio = ms / timeBound;
        const double perDeviceMb = (MemoryBoundMb - worst.baseMb) / MemoryBoundDevices;
        const double memoryBound = worst.baseMb + perDeviceMb * devices;
        const double memoryRatio = worst.peakMb / memoryBound;
        ok = ok && timeRatio <= 1.0 && memoryRatio <= 1.0;
        std::printf("report of %3d devices: time %8.1f ms, %6.2f ms/device; linear bound %8.1f ms; "
                    "measured / bound %.2f\n",
                    devices, ms, ms / devices, timeBound, timeRatio);
        std::printf("report of %3d devices: peak %6.1f MB (%5.1f MB before it), %5.2f MB/device; "
                    "bound %6.1f MB (%.2f MB/device); measured / bound %.2f\n",
                    devices, worst.peakMb, worst.baseMb, (worst.peakMb - worst.baseMb) / devices, memoryBound,
                    perDeviceMb, memoryRatio);
    }
    return ok ? 0 : 2;
}
