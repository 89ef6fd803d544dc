// Time to read the cloud service's answer to a site report the way the link procedure reads it:
// the device count and the site ID, then per device its ID and model (the uploaded report's
// check), its unique and binding codes, the three MQTT values and the ten SIP values. The answer
// holds the Device elements the report writers make for door panels, video and audio intercoms
// and the input/output module in turn. The bound of each site is the first (smallest) site's time
// per device times the number of devices, with half of it again as headroom for noise: a ratio at
// or below 1.0 says the read grows linearly. Arguments, when given, are the site sizes.
#include "common/testimage.h"

#include "cloud/norvareport.h"
#include "registry/norvadevice_filemanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 3;
const char* const SipNames[] = {
    "ClientIsEnabled", "UserId",           "UserPassword", "AuthorizationName", "Domain",
    "ServerIpAddress", "ServerListenPort", "LocalSipPort", "LocalRtpAudioPort", "LocalRtpVideoPort"};

QByteArray answerOf(int devices)
{
    NorvaReport report;
    report.StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report.Write_GeneralInfo({QStringLiteral("7001"), QStringLiteral("Site"), QStringLiteral("Bench"),
                              QStringLiteral("Italy"), QStringLiteral("Torino"), QStringLiteral("10100"),
                              QStringLiteral("Via Roma 1"), QStringLiteral("installer"),
                              QStringLiteral("pw")});
    NorvaDevice_FileManager files;
    for (int i = 0; i < devices; ++i) {
        const uint16_t id = uint16_t(100 + i);
        switch (i % 4) {
        case 0: {
            const QByteArray image = TestImage(16, 2, 8, 0).deviceId(id).bytes();
            report.Write_Device__8107(reinterpret_cast<const unsigned char*>(image.constData()), files);
            break;
        }
        case 1: {
            const QByteArray image = TestImage(17, 2, 3, 0).deviceId(id).bytes();
            report.Write_Device__Intercom(reinterpret_cast<const unsigned char*>(image.constData()), files);
            break;
        }
        case 2: {
            const QByteArray image = TestImage(22, 1, 4, 0).deviceId(id).bytes();
            report.Write_Device__8118(reinterpret_cast<const unsigned char*>(image.constData()), files);
            break;
        }
        default: {
            const QByteArray image = TestImage(20, 1, 3, 0).deviceId(id).bytes();
            report.Write_Device__8127(reinterpret_cast<const unsigned char*>(image.constData()));
            break;
        }
        }
    }
    return report.EndDocument();
}

// Milliseconds to read every value the link reads; -1 when the answer did not read as built.
double readMilliseconds(const QByteArray& answer, int devices)
{
    const QString base = QStringLiteral("BASE");
    QElapsedTimer timer;
    timer.start();
    NorvaReport uploaded;
    uploaded.SetXmlToParse(answer);
    NorvaReport reply;
    reply.SetXmlToParse(answer);
    if (int(uploaded.Read_NumberOfDevices()) != devices || int(reply.Read_NumberOfDevices()) != devices ||
        reply.Read_SiteId().isEmpty())
        return -1;
    qsizetype characters = 0;
    for (int i = 0; i < devices; ++i) {
        characters += uploaded.Read_DeviceParameter(base, QStringLiteral("Id"), i).size();
        characters += uploaded.Read_DeviceParameter(base, QStringLiteral("ModelId"), i).size();
    }
    for (int i = 0; i < devices; ++i) {
        characters += reply.Read_DeviceParameter(base, QStringLiteral("Id"), i).size();
        characters += reply.Read_DeviceParameter(base, QStringLiteral("ModelId"), i).size();
        characters += reply.Read_DeviceParameter(base, QStringLiteral("UniqueCode"), i).size();
        characters += reply.Read_DeviceParameter(base, QStringLiteral("BindingCode"), i).size();
        characters += reply.Read_DeviceMqttParameter(QStringLiteral("BrokerIp"), i).size();
        characters += reply.Read_DeviceMqttParameter(QStringLiteral("BrokerListenPort"), i).size();
        characters += reply.Read_DeviceMqttParameter(QStringLiteral("Topic"), i).size();
        for (const char* name : SipNames)
            characters += reply.Read_DeviceSipParameter(QString::fromLatin1(name), i).size();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    return characters > 0 ? ms : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Site sizes: the arguments, else 100, 500, 1000 and 2000 devices; the first is the reference.
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, QByteArray(argv[i]).toInt()));
    if (sizes.empty())
        sizes = {100, 500, 1000, 2000};
    double perDeviceAtFirst = 0;
    bool ok = true;
    for (int devices : sizes) {
        const QByteArray answer = answerOf(devices);
        std::vector<double> times;
        for (int run = 0; run < Runs; ++run)
            times.push_back(readMilliseconds(answer, devices));
        const double ms = median(times);
        if (ms < 0) {
            std::printf("answer of %d devices: FAILED (not read as built)\n", devices);
            return 1;
        }
        if (devices == sizes.front())
            perDeviceAtFirst = ms / devices;
        const double bound = 1.5 * perDeviceAtFirst * devices;
        const double ratio = ms / bound;
        ok = ok && ratio <= 1.0;
        std::printf("answer of %4d devices (%6.1f MB): %9.1f ms, %6.3f ms/device; linear bound %9.1f ms; "
                    "measured / bound %.2f\n",
                    devices, answer.size() / 1e6, ms, ms / devices, bound, ratio);
        std::fflush(stdout);
    }
    return ok ? 0 : 2;
}
