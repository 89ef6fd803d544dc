// The site report run: set-up, the order of the devices, the step total, the device loop with the
// image step and the hand-over of each device, and the three ways a run ends.
#include "sitereportrun.h"

#include "common/genlib_firmware.h"
#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "network/logmessageerror.h"
#include "network/norvanetwork.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"
#include "registry/reportrawdata.h"
#include "sitedossier/sitedossier.h"

#include <QDebug>
#include <QDir>
#include <QMutexLocker>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

const QString Title = QStringLiteral("Lumaq Revura");
// Room for the image of any model (128 blocks of 1 KB).
constexpr int LargestImage = 131072;

// A file URL for a link of the rich-text summary, safe inside its single-quoted attribute.
QString linkTarget(const QString& path)
{
    // The apostrophe is replaced last: done earlier, the & of its entity would itself be escaped.
    // A name such as it's.txt ends up as it&#39;s.txt.
    return QUrl::fromLocalFile(path)
        .toString(QUrl::FullyEncoded)
        .toHtmlEscaped()
        .replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// A box's text with the reason the report library gave, on a line of its own.
QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

} // namespace

// The log files, their rows and the links in failureSummary() all go by this one name, so they
// must keep sharing it.
const char* const SiteReportRun::ErrorReportName = "report_pdf_error";

SiteReportRun::SiteReportRun(NorvaNetwork* net, NorvaDevices* devices, const QString& pdfPath,
                             const choice_report_typedef& choice, ReportDevices chosenDevices)
    : m_net(net), m_devices(devices), m_pdfPath(pdfPath), m_choice(choice), m_chosen(std::move(chosenDevices))
{
}

SiteReportRun::~SiteReportRun()
{
    // The network object holds plain pointers to the dossier and the file tables that this run
    // owns. They are dropped here, before the members are destroyed, also when a stopped run never
    // reaches end().
    m_net->siteDossier = nullptr;
    m_net->reportFileTables.clear();
    m_net->reportImages.clear();
}

void SiteReportRun::showProgress(bool show, bool third, const QString& label, uint32_t maximum,
                                 uint32_t value)
{
    // The signal's answer is not looked at, so a stop request is noticed only through
    // SiteReport__AdvanceProgress().
    emit m_net->Show_ProgramMainWindow_ProgressDialog(show, Title, third, label, 0, maximum, value);
}

// One object per model family serves every device of the run, and each image read overwrites the
// one before. Null for an ID without an object, which makes readDevice() skip the device.
eeprom__base* SiteReportRun::modelObject(unsigned short modelId) const
{
    switch (modelId) {
    case 16:
        return m_8107.get();
    case 25:
        return m_8109.get();
    case 28:
        return m_8101.get();
    case 18:
        return m_8102.get();
    case 26:
        return m_8106.get();
    case 17:
    case 19:
    case 21:
        return m_intercom.get();
    case 24:
        return m_8117.get();
    case 27:
        return m_8116.get();
    case 22:
        return m_8118.get();
    case 20:
        return m_8127.get();
    default:
        return nullptr;
    }
}

void SiteReportRun::run()
{
    // setUp() has already told the user why it failed.
    if (!setUp())
        return;
    const QVector<NorvaDevice> list = runList();
    // Summed before the first read so that the bar has its maximum from the start: one device of
    // model 16 and one of model 22 give 7 + 14 = 21. A GrowTotal step can still raise it during
    // the loop.
    for (const NorvaDevice& entry : list)
        stepTotal += SiteReportPlans::planFor(entry.ModelID).stepsCounted;
    LogMessageError* errors = LogMessageError::GetInstance();
    // Old files go first, so the log holds the failures of this run alone.
    errors->DeleteLogFiles(QString::fromLatin1(ErrorReportName));
    errors->CreateLogFiles(QString::fromLatin1(ErrorReportName));
    failed = false;
    stepCounter = 0;

    for (const NorvaDevice& entry : list) {
        readDevice(entry);
        // A failed device does not end the loop, a stop does. It leaves without end(), so Save()
        // is not called and no closing box appears.
        if (stopped)
            return;
    }
    end();
}

bool SiteReportRun::setUp()
{
    m_8107 = std::make_unique<Eeprom_OutdoorPanel__8107>();
    m_8109 = std::make_unique<Eeprom_OutdoorPanel__8109>();
    m_8101 = std::make_unique<Eeprom_OutdoorPanel__8101>();
    m_8102 = std::make_unique<Eeprom_OutdoorPanel__8102>();
    m_8106 = std::make_unique<Eeprom_OutdoorPanel__8106>();
    m_intercom = std::make_unique<Eeprom_Intercom>();
    m_8117 = std::make_unique<Eeprom_Intercom_8117>();
    m_8116 = std::make_unique<Eeprom_Intercom_8116>();
    m_8118 = std::make_unique<Eeprom_Audio_Intercom>();
    m_8127 = std::make_unique<Eeprom_IO_Module_8127>();

    m_dossier = std::make_unique<SiteDossier>(nullptr, QList<QByteArray>(),
                                              QMap<unsigned short, NorvaDevice_FileManager*>(), QByteArray());
    // SiteReport__RecordFailedDevice() writes failed devices through this pointer, so it must be
    // set while the dossier lives and cleared when it goes.
    m_net->siteDossier = m_dossier.get();
    // Both live in this thread: the report object's progress goes out at once as the run's.
    QObject::connect(m_dossier.get(), &SiteDossier::Show_ProgramMainWindow_ProgressDialog, m_net,
                     &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog, Qt::AutoConnection);
    if (!m_dossier->createHeader(m_pdfPath, m_choice)) {
        // The progress window is taken down before the message box, and the dossier is destroyed
        // only after its LastError() has been read for the text.
        showProgress(false, false, QString(), 0, 0);
        emit m_net->ViewMessageBox(
            withReason(NorvaNetwork::tr("I cannot access to file!"), m_dossier->LastError()), 3);
        m_dossier.reset();
        m_net->siteDossier = nullptr;
        return false;
    }

    // The report resolves the devices that a device's settings name (descriptions, relay names)
    // in the whole site, whatever the filter kept: a copy, which no other thread changes.
    m_referenceList = std::make_unique<NorvaDevices>();
    m_referenceList->ClearDeviceList();
    {
        // The site's mutex is held only while the records are copied; the slow reads that follow
        // run without it.
        QMutexLocker lock(m_devices->GetMutex());
        const QHash<QString, NorvaDevice>* site = m_devices->GetDeviceList();
        for (auto it = site->cbegin(); it != site->cend(); ++it)
            m_referenceList->AddOrReplaceDevice(it.value());
    }
    // The dossier gets a plain pointer, so the reference list has to outlive it; end() destroys
    // them in that order.
    m_dossier->setNorvaDeviceList(m_referenceList.get());
    m_net->reportFileTables.clear();

    // An empty chosen set counts 0 devices, while a null one stands for the whole site. This
    // maximum counts devices; the steps of the loop later show stepTotal instead.
    const uint32_t count = m_chosen ? uint32_t(m_chosen->size()) : m_devices->GetDeviceCounter();
    showProgress(true, false, NorvaNetwork::tr("Creating Site Report.."), count, 0);
    return true;
}

QVector<NorvaDevice> SiteReportRun::runList() const
{
    // Copies by value, so the loop works on records that no other thread changes. The chosen set
    // is read-only and needs no lock; the site's list does.
    QVector<NorvaDevice> devices;
    if (m_chosen) {
        for (const NorvaDevice& d : *m_chosen)
            devices.append(d);
    } else {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : *m_devices->GetDeviceList())
            devices.append(d);
    }
    // A hash has no order of its own: MAC order keeps every run alike.
    std::sort(devices.begin(), devices.end(),
              [](const NorvaDevice& a, const NorvaDevice& b) { return a.MacAddress_Str < b.MacAddress_Str; });
    // Door panels first, then intercoms, then input/output modules; IP interfaces are not read.
    const QVector<QVector<unsigned char>> passes = {{0xBB}, {0x11}, {0xAA, 0xDD}, {0xCC}};
    // Each pass appends its types in MAC order, so 0xAA and 0xDD, which share a pass, come mixed
    // by MAC. Devices of types 0xCC, 0x11 and 0xBB run as 0xBB, 0x11, 0xCC. A type in no pass is
    // left out, even if the filter chose it.
    QVector<NorvaDevice> list;
    for (const QVector<unsigned char>& types : passes) {
        for (const NorvaDevice& d : devices) {
            if (types.contains(d.TypeOfDevice))
                list.append(d);
        }
    }
    return list;
}

void SiteReportRun::readDevice(const NorvaDevice& entry)
{
    // A skipped device leaves no row in the error report and takes no step of the bar.
    const SiteReportPlans::Plan& plan = SiteReportPlans::planFor(entry.ModelID);
    eeprom__base* model = modelObject(entry.ModelID);
    if (!plan.reported || !model)
        return;
    // Set before anything is read: the network object's steps take the device ID and the texts of
    // a failure from here, and firstStepMade must be false for each new device.
    device = entry;
    firstStepMade = false;
    fileTable = std::make_unique<NorvaDevice_FileManager>();
    fileTable->Clear();
    tables.clear();

    // Looked up by MAC in the live list, not taken from the entry, which may be a copy made when
    // the filter ran.
    const QString configurationIp =
        m_devices->GetDeviceConfigurationIpAddress_StringFromMac(entry.MacAddress_Str);
    if (!readImage(model, configurationIp)) {
        // Logs the device, takes its progress step, marks the run as failed and releases what was
        // read, so only the return is left to do here.
        m_net->SiteReport__RecordFailedDevice();
        return;
    }
    // True means that the user asked to stop. The image is the device's first step, ahead of those
    // of its files.
    if (m_net->SiteReport__AdvanceProgress()) {
        stopRun();
        return;
    }
    unsigned char firmware[3] = {};
    model->Get_BaseSettings__FirmwareVersion(firmware);
    // A device is handed over only when every step of its plan went through, never with part of
    // its files.
    if (!runPlan(plan, firmware))
        return; // recorded as failed, or the run stopped
    handOver(model, plan);
}

bool SiteReportRun::readImage(eeprom__base* model, const QString& configurationIp)
{
    // A device without a configuration address is never asked anything.
    if (configurationIp == QLatin1String("0.0.0.0")) {
        qDebug() << "SiteReportRun: no configuration address for" << device.MacAddress_Str;
        return false;
    }
    // The read takes its size from the model the list holds for the ID: it must be this model's.
    const uint32_t size = model->Get_EepromMapSize();
    // The number of bytes read follows the model listed for the ID, while the copy below takes the
    // size of this object's map. If the two differed, the copy would mix in bytes that were not
    // read, or cut the image short.
    const unsigned short listedModel = m_devices->GetDeviceParameterModelID(device.DeviceID);
    if (NorvaNetwork::EepromBlocksForModel(listedModel) * NorvaNetwork::EepromBlockSize != size) {
        qDebug() << "SiteReportRun: device" << device.DeviceID << "is listed as model" << listedModel;
        return false;
    }
    // The read goes into a buffer of its own, so a read that fails halfway leaves the model's map
    // alone.
    QByteArray image(LargestImage, '\0');
    if (!m_net->ReadAllDeviceEEPROM(device.DeviceID, configurationIp,
                                    reinterpret_cast<unsigned char*>(image.data()), false, 0))
        return false;
    // Copied before the model test, since that test reads the ID from the map. Models 17, 19 and
    // 21 share one object, so the size cannot tell them apart and the ID must. A rejected image
    // stays in the map until the next device of that object overwrites it.
    std::memcpy(model->Get_EepromMapPointer(), image.constData(), size);
    // The report writes a device by the model its image names.
    if (model->Get_BaseSettings__ModelId() != device.ModelID) {
        qDebug() << "SiteReportRun: the image of device" << device.DeviceID << "is of model"
                 << model->Get_BaseSettings__ModelId() << "not" << device.ModelID;
        return false;
    }
    return true;
}

bool SiteReportRun::runPlan(const SiteReportPlans::Plan& plan, const unsigned char firmware[3])
{
    using Kind = SiteReportPlans::Step::Kind;
    for (const SiteReportPlans::Step& step : plan.steps) {
        // Skipped files take no progress step, so the bar can end below stepTotal.
        if (!SiteReportPlans::guardPasses(step, m_choice, firmware))
            continue;
        switch (step.kind) {
        case Kind::GrowTotal:
            // Comes ahead of the files it counts in the plan, so the maximum rises before their
            // steps are shown.
            stepTotal += step.grow;
            break;
        case Kind::Files:
            for (const QString& name : step.names) {
                // On false the device is already recorded as failed or the run is stopped; the
                // caller must not record it again.
                if (!m_net->SiteReport__ReadFile(name))
                    return false;
            }
            break;
        case Kind::Table:
            if (!readTable(step.names.value(0)))
                return false;
            break;
        }
    }
    return true;
}

bool SiteReportRun::readTable(const QString& name)
{
    // SiteReport__ReadFile() passes what it read to keepFile(), which knows a table by this name.
    // It is cleared on success and failure alike, so that the next plain file goes to the file
    // table.
    m_readingTable = name;
    const bool read = m_net->SiteReport__ReadFile(name);
    m_readingTable.clear();
    return read;
}

void SiteReportRun::keepFile(const QString& name, const QByteArray& bytes)
{
    if (!m_readingTable.isEmpty() && name == m_readingTable)
        tables.insert(name, bytes);
    else if (fileTable)
        fileTable->AddFile(name, bytes);
}

// The network object's reportFileTables must be cleared first, since it holds a plain pointer to
// this table.
void SiteReportRun::releaseDevice()
{
    fileTable.reset();
    tables.clear();
}

void SiteReportRun::stopRun()
{
    // Only marks the run as stopped; run() leaves its loop once readDevice() has returned.
    stopped = true;
    m_net->reportFileTables.clear();
    m_net->reportImages.clear();
    releaseDevice();
}

QStringList SiteReportRun::failedDeviceTexts() const
{
    // The caller takes these by position, 0 to 4, for the log row and for the dossier, so their
    // order and number must stay as they are.
    return {QString::number(device.DeviceID), device.IpAddress_Str, device.MacAddress_Str, device.Description,
            QStringLiteral("TZ ") + GENLIB__GetDeviceModelNameFromModelID(device.ModelID)};
}

void SiteReportRun::handOver(eeprom__base* model, const SiteReportPlans::Plan& plan)
{
    // The image, then (door panels) the table windows in the layout the report library reads.
    const QByteArray image(reinterpret_cast<const char*>(model->Get_EepromMapPointer()),
                           int(model->Get_EepromMapSize()));
    // Uses the tables read for this device, so it has to come before releaseDevice().
    QByteArray raw = ReportRawData::build(image, device.ModelID, m_choice, tables);
    // Keyed by the ID in the image, not the one in the device list. The map borrows the table,
    // which this run keeps owning.
    if (plan.hasFileTable)
        m_net->reportFileTables.insert(model->Get_BaseSettings__Id(), fileTable.get());
    m_net->reportImages.append(raw);
    m_dossier->writeDeviceToFile(reinterpret_cast<unsigned char*>(raw.data()), raw.size(),
                                 m_net->reportFileTables);
    // The borrowed pointer is dropped before releaseDevice() frees the table, so the dossier must
    // take what it needs from the map during the call above.
    m_net->reportFileTables.clear();
    m_net->reportImages.clear();
    releaseDevice();
}

QString SiteReportRun::failureSummary() const
{
    LogMessageError* errors = LogMessageError::GetInstance();
    const QString name = QString::fromLatin1(ErrorReportName);
    return NorvaNetwork::tr("Some devices failed the procedure.<br>See the log file for know which devices "
                            "have problems:<br>") +
           QStringLiteral("<a href='") + linkTarget(errors->GetLogFilePath(name, QStringLiteral(".txt"))) +
           QStringLiteral("'>      Txt File<br></a>") + QStringLiteral("\n") + QStringLiteral("<a href='") +
           linkTarget(errors->GetLogFilePath(name, QStringLiteral(".csv"))) +
           QStringLiteral("'>      Csv File</a>");
}

// Reached whenever the loop was not stopped, even if every device failed or the list was empty.
void SiteReportRun::end()
{
    showProgress(true, true, NorvaNetwork::tr("Creation PDF..."), 100, 0);
    m_net->reportImages.clear();
    // Nothing the report object emits from here on reaches the main window.
    QObject::disconnect(m_dossier.get(), &SiteDossier::Show_ProgramMainWindow_ProgressDialog, m_net,
                        &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog);
    m_dossier->closeFile();
    const bool printed = m_dossier->Save(nullptr, m_pdfPath);
    // Copied now, because the dossier is gone by the time the message box is shown.
    const QString why = m_dossier->LastError();
    emit m_net->ResetMainWindow();
    m_net->OnStartReleaseProcedure();
    showProgress(false, false, QString(), 0, 0);
    m_dossier.reset();
    m_net->siteDossier = nullptr;
    // Follows the dossier, which still pointed to this list until it was destroyed.
    m_referenceList.reset();
    if (printed)
        emit m_net->ViewMessageBox(NorvaNetwork::tr("Report Creation Completed!\n "), 1);
    else
        emit m_net->ViewMessageBox(withReason(NorvaNetwork::tr("The PDF report could not be written to:\n%1")
                                                  .arg(QDir::toNativeSeparators(m_pdfPath)),
                                              why),
                                   3);
    // A second box after the result, whether or not the PDF was written.
    if (failed)
        emit m_net->ViewMessageBox(failureSummary(), 5);
}
