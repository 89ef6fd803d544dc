// Time to make the PDF site report of 10, 50 and 250 devices (every model in turn, every section
// chosen, a listed device list), template and PDF together. The bound of each site is the
// 10-device site's time per device times the number of devices, with a quarter of headroom for
// noise: a ratio at or below 1.0 says the report grows linearly.
#include "sitedossier/dossierfixtures.h" // the report tests' fixtures

#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"
#include "sitedossier/screendpi.h"
#include "sitedossier/sitedossier.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace DossierFixture;

namespace {

const char* const Models[] = {"8107", "8109", "8101", "8102V", "8106V", "8113",
                              "8114", "8115", "8116", "8117", "8118", "8127"};
constexpr int Runs = 3;

double reportMilliseconds(int devices, const QString& pdf)
{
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
    QElapsedTimer timer;
    timer.start();
    SiteDossier dossier(nullptr, {}, {}, {});
    if (!dossier.createHeader(pdf, allOptions()))
        return -1;
    dossier.setNorvaDeviceList(&list);
    for (QByteArray& raw : raws)
        dossier.writeDeviceToFile(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), fileMap);
    dossier.closeFile();
    if (!dossier.Save(nullptr, pdf))
        return -1;
    return timer.nsecsElapsed() / 1e6;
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
    reportMilliseconds(12, pdf); // warm-up: pictures and fonts are made once

    double perDeviceAt10 = 0;
    bool ok = true;
    for (int devices : {10, 50, 250}) {
        std::vector<double> times;
        for (int run = 0; run < Runs; ++run)
            times.push_back(reportMilliseconds(devices, pdf));
        const double ms = median(times);
        if (ms < 0) {
            std::printf("report of %d devices: FAILED\n", devices);
            return 1;
        }
        if (devices == 10)
            perDeviceAt10 = ms / devices;
        const double bound = 1.25 * perDeviceAt10 * devices;
        const double ratio = ms / bound;
        ok = ok && ratio <= 1.0;
        std::printf("report of %3d devices: %8.1f ms, %6.2f ms/device; linear bound %8.1f ms; measured / bound %.2f\n",
                    devices, ms, ms / devices, bound, ratio);
    }
    return ok ? 0 : 2;
}
