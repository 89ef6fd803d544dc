// The site report for the cloud link: every device of the site is read (its whole settings image
// and the setting files its model needs) and written into one XML document, device by device.
#include "network/norvanetwork.h"

#include "cloud/norvareport.h"
#include "common/genlib_firmware.h"
#include "devicemodel/eeprom__base.h"
#include "network/devicelistsnapshot.h"
#include "platform/platformdelay.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QDebug>

#include <functional>
#include <memory>

namespace {

// Room for the image of any model.
const int LargestImageBytes = 131072;
const int InstallerPasswordIndex = 8;

// Files a model reads from this firmware (major and minor) on.
struct PlanFiles
{
    int major;
    int minor;
    QStringList names;
};

// What is read from a device of one model and which writer gets it.
struct CollectionPlan
{
    const char* debugLine;
    QVector<PlanFiles> files;
    std::function<void(NorvaReport&, const unsigned char*, NorvaDevice_FileManager&)> write;
};

template <void (NorvaReport::*Write)(const unsigned char*, NorvaDevice_FileManager&)>
void withFiles(NorvaReport& report, const unsigned char* image, NorvaDevice_FileManager& files)
{
    (report.*Write)(image, files);
}

QStringList intercomFiles(bool withIntegrations)
{
    QStringList names = NorvaReport::VideoIntercomActionFiles();
    names << QStringLiteral("address_book__cameras") << QStringLiteral("address_book__intercoms")
          << QStringLiteral("address_book__outputs");
    if (withIntegrations)
        names << QStringLiteral("address_book__integrations");
    return names;
}

const QString OutgoingCall = QString::fromLatin1(NorvaReport::OutgoingCallActionFile);

// The plan of a model ID; null for the models the report passes over (8116, 8128, unknown).
const CollectionPlan* planFor(unsigned short modelId)
{
    const QStringList inputs = NorvaReport::OutdoorPanelInputActionFiles();
    const QStringList keysAndUsers = {QStringLiteral("rfid_tags_table"), QStringLiteral("users_table")};
    const QStringList apartmentTables = {
        QStringLiteral("access_codes_table"), QStringLiteral("apartments_table"),
        QStringLiteral("rfid_tags_table"), QStringLiteral("sip_address_book_table"),
        QStringLiteral("users_table")};
    const QString cascade = QStringLiteral("cascade_settings_table");
    static const CollectionPlan p8107{"CONTACTING: 8107...",
                                      {{2, 2, keysAndUsers}, {2, 4, inputs}, {2, 6, {OutgoingCall}}},
                                      withFiles<&NorvaReport::Write_Device__8107>};
    static const CollectionPlan pIntercom{"CONTACTING: 8113/8114/8115...",
                                          {{0, 0, intercomFiles(false)}},
                                          withFiles<&NorvaReport::Write_Device__Intercom>};
    static const CollectionPlan p8102{
        "CONTACTING: 8102...",
        {{0, 0, apartmentTables}, {2, 2, {cascade}}, {2, 4, inputs}, {2, 6, {OutgoingCall}}},
        withFiles<&NorvaReport::Write_Device__8102>};
    static const CollectionPlan p8127{
        "CONTACTING: 8127...", {}, [](NorvaReport& r, const unsigned char* image, NorvaDevice_FileManager&) {
            r.Write_Device__8127(image);
        }};
    static const CollectionPlan p8118{"CONTACTING: 8118...",
                                      {{0, 0, NorvaReport::AudioIntercomActionFiles()}},
                                      withFiles<&NorvaReport::Write_Device__8118>};
    static const CollectionPlan p8117{"CONTACTING: 8117...",
                                      {{0, 0, intercomFiles(true)},
                                       {1,
                                        4,
                                        {QStringLiteral("address_book__thermostat_cold"),
                                         QStringLiteral("address_book__thermostat_heat")}}},
                                      withFiles<&NorvaReport::Write_Device__8117>};
    static const CollectionPlan p8109{"CONTACTING: 8109...",
                                      {{0, 0, keysAndUsers + inputs}, {1, 2, {OutgoingCall}}},
                                      withFiles<&NorvaReport::Write_Device__8109>};
    static const CollectionPlan p8106{
        "CONTACTING: 8106...",
        {{0, 0, apartmentTables + QStringList{cascade} + inputs + QStringList{OutgoingCall}}},
        withFiles<&NorvaReport::Write_Device__8106>};
    static const CollectionPlan p8101{"CONTACTING: 8101...",
                                      {{0, 0, keysAndUsers + inputs}, {1, 2, {OutgoingCall}}},
                                      withFiles<&NorvaReport::Write_Device__8101>};
    switch (modelId) {
    case 16:
        return &p8107;
    case 17:
    case 19:
    case 21:
        return &pIntercom;
    case 18:
        return &p8102;
    case 20:
        return &p8127;
    case 22:
        return &p8118;
    case 24:
        return &p8117;
    case 25:
        return &p8109;
    case 26:
        return &p8106;
    case 28:
        return &p8101;
    default:
        return nullptr;
    }
}

// The files of a plan that the firmware (patch, minor, major as the list keeps it) admits, in order.
QStringList admittedFiles(const CollectionPlan& plan, const unsigned char firmware[3])
{
    QStringList names;
    for (const PlanFiles& f : plan.files) {
        if (GENLIB__FirmwareVersionAtLeast(firmware[2], firmware[1], firmware[0], quint8(f.major),
                                           quint8(f.minor), 0, false))
            names << f.names;
    }
    return names;
}

} // namespace

QByteArray NorvaNetwork::CollectSiteReportData(QStringList siteInfo)
{
    auto report = std::make_unique<NorvaReport>();
    report->SetDeviceList(m_devices);
    report->StartDocument(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT);
    report->Write_GeneralInfo(siteInfo);
    auto files = std::make_unique<NorvaDevice_FileManager>();

    qDebug() << "  REPORT CREATION  STEP 1";
    for (int i = 0; i < siteInfo.size(); ++i) {
        if (i != InstallerPasswordIndex) // never in the log
            qDebug() << i << siteInfo.at(i);
    }
    qDebug() << "  REPORT CREATION  STEP 1.2";
    PlatformDelay::sleepMs(50);
    qDebug() << "  REPORT CREATION  STEP 1.3";

    const QString title = QStringLiteral("Lumaq Revura");
    const QString label = tr("Creating Site Report..");
    emit Show_ProgramMainWindow_ProgressDialog(true, title, false, label, 0, m_devices->GetDeviceCounter(),
                                               0);

    // One copy of the list, in MAC order, serves both passes: the total matches the walk.
    struct Planned
    {
        DeviceListSnapshot::Entry device;
        const CollectionPlan* plan;
        QStringList files;
    };
    QVector<Planned> planned;
    qDebug() << "  REPORT CREATION  STEP 2";
    uint32_t total = 0;
    for (const DeviceListSnapshot::Entry& d : DeviceListSnapshot::take(m_devices)) {
        const CollectionPlan* plan = planFor(d.modelId);
        if (!plan)
            continue; // no Device element, no steps
        unsigned char firmware[3] = {};
        m_devices->GetDeviceParameter_DeviceFirmwareVersion(d.macText, firmware);
        planned.append({d, plan, admittedFiles(*plan, firmware)});
        total += uint32_t(1 + planned.last().files.size());
    }

    qDebug() << "  REPORT CREATION  STEP 3";
    QByteArray image(LargestImageBytes, '\0');
    auto* imageBytes = reinterpret_cast<unsigned char*>(image.data());
    uint32_t stepCounter = 0;
    // The run stops (no message, the dialog left to the caller) when the progress answer asks it.
    auto progressStops = [&](uint32_t value) {
        return emit Show_ProgramMainWindow_ProgressDialog(true, title, false, label, 0, total, value);
    };
    auto failed = [&](unsigned short id) {
        emit Show_ProgramMainWindow_ProgressDialog(false, title, false, QString(), 0, 0, 0);
        // A stop of the program is no fault of the device.
        if (!IsStopRequested())
            emit ViewMessageBox(
                tr("Error while contacting device (ID ") + QString::number(id) + QLatin1Char(')'), 3);
        return QByteArray();
    };
    for (const Planned& p : qAsConst(planned)) {
        const DeviceListSnapshot::Entry& d = p.device;
        const QString configurationIp = m_devices->GetDeviceConfigurationIpAddress_StringFromMac(d.macText);
        files->Clear();
        qDebug() << p.plan->debugLine;
        // A device without a configuration address is never asked anything.
        if (configurationIp == QLatin1String("0.0.0.0"))
            return failed(d.id);
        image.fill('\0');
        if (!ReadAllDeviceEEPROM(d.id, configurationIp, imageBytes, false, 0))
            return failed(d.id);
        // The writer reads the image as its model's: an image of another model is no answer of this device.
        const eeprom__base header(imageBytes, LargestImageBytes);
        if (header.Get_BaseSettings__ModelId() != d.modelId) {
            qDebug() << "CollectSiteReportData: the image of device" << d.id << "is of model"
                     << header.Get_BaseSettings__ModelId() << "not" << d.modelId;
            return failed(d.id);
        }
        if (progressStops(stepCounter))
            return QByteArray();
        for (int k = 0; k < p.files.size(); ++k) {
            const QString& name = p.files.at(k);
            if (!ReadFileFromDevice(d.id, name, false, 0))
                return failed(d.id);
            files->AddFile(name, m_fileBuffer);
            if (progressStops(stepCounter + uint32_t(k) + 1))
                return QByteArray();
        }
        stepCounter += uint32_t(1 + p.files.size());
        p.plan->write(*report, imageBytes, *files);
    }

    const QByteArray document = report->EndDocument();
    PlatformDelay::sleepMs(100);
    emit Show_ProgramMainWindow_ProgressDialog(false, QStringLiteral("Titolo finestra"), false, QString(), 0,
                                               0, 0);
    return document;
}
