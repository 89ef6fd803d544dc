// The report object: construction, the template's life cycle, the device dispatch, the font
// sizes and the three ways of printing.
#include "sitedossier.h"

#include "dossierfiles.h"
#include "dossierpictures.h"
#include "reportengine/reportengine.h"
#include "reportsettings.h"
#include "screendpi.h"

#include "devicemodel/eeprom__base.h"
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
#include "platform/platformdelay.h"
#include "platform/programfolder.h"
#include "registry/norvadevices.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include <unistd.h>

// Owns the device that templateStream writes into, so it must outlive that text stream.
struct SiteDossier::TemplateOut
{
    std::unique_ptr<FileSave::Stream> stream;
};

namespace {

const QString Title = QStringLiteral("Lumaq Revura");
const QString TemplateName = QStringLiteral("/PDFCopy.xml");
const QString TemplateCopyName = QStringLiteral("/PDFCopy_1.xml");
const QString CreationLabel = QStringLiteral("Creation PDF...");
// Bytes shown to the header view before the model is known, and the length demanded of a model
// that the table does not list.
constexpr uint32_t BaseViewSize = 32768;

// A font size from its factor: a non-positive (or unreadable) factor takes the key's default;
// the result is kept to sizes a page can hold.
int fontSize(ReportSettings& settings, const char* key, double add, double plus, double r, double dpi)
{
    const QString name = QString::fromLatin1(key);
    bool ok = false;
    float f = settings.GetValue(name).toFloat(&ok);
    if (!ok || !std::isfinite(f) || f <= 0)
        f = ReportSettings::defaultValue(name).toFloat();
    // The size is cut to a whole number before it is scaled to the screen. With factor 0.7, add
    // 0.071 and plus 0: at 96 dpi r is 12.5, 9.64 becomes 9 and stays 9; at 120 dpi r is 10, 7.71
    // becomes 7, and 7 * 120 / 96 = 8.75 becomes 8.
    const double size = std::trunc((double(f) + add) * r + plus);
    // The inner bound keeps a huge factor from overflowing the conversion to int; the outer one
    // limits the scaled result to 1..400.
    return qBound(1, int(std::trunc(qBound(1.0, size, 1000.0) * dpi / 96.0)), 400);
}

// One model of the dispatch: its image size and how its section is written.
struct ModelSection
{
    // Compared whole with the model name in the image, so "8102V" does not match "8102".
    const char* name;
    // The least raw length accepted for this model, and the length the header view is widened to.
    uint32_t imageSize;
    // Takes the identity row and returns the next free row.
    std::function<unsigned int(SiteDossier*, unsigned char*, unsigned int, QFile*, QTextStream*)> write;
};

// Fills the model's object from the raw data, marks a device linked to the cloud at the right
// end of its identity row and runs the model's writer on the next row.
template <class Model, class Writer>
auto section(Writer writer)
{
    // The writer is captured by value because the returned function lives on in the static table,
    // long after this call.
    return [writer](SiteDossier* self, unsigned char* data, unsigned int identityRow, QFile* file,
                    QTextStream* stream) {
        auto model = std::make_unique<Model>();
        // Only a pointer is handed over, without a length: writeToReport must have checked the
        // data against the model's imageSize before this runs.
        model->Set_EepromMapData(data);
        if (model->Get_NorvaCloudSettings__Linked())
            self->DrawImage(stream, identityRow, 728, 39, 28, 15, DossierPictures::cloudLink(),
                            QStringLiteral("rgba(255,255,255,255)"), QString::number(self->GetFontSizes().at(2)));
        return writer(self, model.get(), data, identityRow + 1, file, stream);
    };
}

const QVector<ModelSection>& modelSections()
{
    // Built once, on the first call. Models with the same layout share a writer, as 8113, 8114 and
    // 8115 do; a new model needs its row here or it gets an identity row only.
    static const QVector<ModelSection> table = {
        {"8107", 32768, section<Eeprom_OutdoorPanel__8107>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8107ToReport))},
        {"8109", 131072, section<Eeprom_OutdoorPanel__8109>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8109ToReport))},
        {"8101", 131072, section<Eeprom_OutdoorPanel__8101>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8101ToReport))},
        {"8113", 32768, section<Eeprom_Intercom>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8113ToReport))},
        {"8114", 32768, section<Eeprom_Intercom>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8113ToReport))},
        {"8115", 32768, section<Eeprom_Intercom>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8113ToReport))},
        {"8117", 131072, section<Eeprom_Intercom_8117>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8117ToReport))},
        {"8116", 131072, section<Eeprom_Intercom_8116>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8116ToReport))},
        {"8102V", 32768, section<Eeprom_OutdoorPanel__8102>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8102ToReport))},
        {"8106V", 131072, section<Eeprom_OutdoorPanel__8106>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8106ToReport))},
        {"8127", 8192,
         section<Eeprom_IO_Module_8127>([](SiteDossier* self, Eeprom_IO_Module_8127* module, unsigned char*,
                                           unsigned int row, QFile* file, QTextStream* stream) {
             // This writer takes no raw data pointer, so the lambda drops that argument to fit the
             // common signature.
             return self->writeSpecificSettingOf8127ToReport(module, row, file, stream);
         })},
        {"8118", 32768, section<Eeprom_Audio_Intercom>(std::mem_fn(&SiteDossier::writeSpecificSettingOf8118ToReport))},
    };
    return table;
}

} // namespace

SiteDossier::SiteDossier(NorvaDevices* deviceList, QList<QByteArray> rawData,
                         QMap<unsigned short, NorvaDevice_FileManager*> fileManagers, QByteArray temporaryFile)
    : norvaDeviceList(deviceList), rawData(rawData), deviceFileManagers(fileManagers), temporaryFile(temporaryFile)
{
    construct();
    // createReport ends by emitting PrintPdf, and this connection turns that into the actual
    // printing. The default constructor makes no such connection.
    connect(this, &SiteDossier::PrintPdf, this, &SiteDossier::PrintReport);
}

SiteDossier::SiteDossier()
{
    construct();
    m_thread = new QThread();
    // From here on, queued calls to the slots run in m_thread. The move comes after construct(),
    // which still runs in the creating thread.
    moveToThread(m_thread);
    m_thread->start(QThread::TimeCriticalPriority);
}

SiteDossier::~SiteDossier()
{
    releaseTemplate();
    if (m_thread != nullptr) {
        m_thread->quit();
        // A thread cannot wait for itself. When the object is destroyed from its own worker
        // thread, the thread object is left to delete itself after it has finished.
        if (QThread::currentThread() != m_thread) {
            m_thread->wait();
            delete m_thread;
        } else {
            // Connecting after quit() is still in time: the thread cannot finish while this
            // destructor is running in it.
            connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        }
    }
}

void SiteDossier::construct()
{
    // The report choice travels as a slot argument, and Qt can queue a call to another thread only
    // with registered argument types.
    registerChoiceReportMetaType();
    reportSettings = std::make_unique<ReportSettings>();
    const QString folder = ApplicationDataFolder();
    for (const QString& name : {TemplateName, TemplateCopyName}) {
        QString problem;
        // A leftover that cannot be removed is only logged; construction goes on, and openTemplate
        // reports a failure if the file cannot be replaced.
        if (!DossierFiles::remove(folder + name, &problem))
            qDebug().noquote() << "SiteDossier: a stale template left:" << problem;
    }
}

QString SiteDossier::ApplicationDataFolder()
{
    // value(0) gives an empty text when the platform names no folder, which leads to the program's
    // folder instead.
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0);
    return folder.isEmpty() ? ProgramFolder::path() : folder;
}

void SiteDossier::setNorvaDeviceList(NorvaDevices* deviceList)
{
    norvaDeviceList = deviceList;
}

void SiteDossier::setTemporaryFile(QByteArray bytes)
{
    temporaryFile = bytes;
}

void SiteDossier::setRawData(QList<QByteArray> data)
{
    rawData = data;
}

QString SiteDossier::GetSiteDossierVersion() const
{
    const QString version = QStringLiteral("3.7.2");
    qDebug().noquote() << "SiteDossier version: " + version;
    return version;
}

QString SiteDossier::ReportDateText(const QDate& date)
{
    // Day 5 of month 3 gives "05/03/" followed by the year, which is not padded.
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

void SiteDossier::computeFontSizes()
{
    const double d = float(ScreenDpi::physicalDotsPerInch());
    qDebug() << "DPI MONITOR == " << d;
    // fontSize multiplies by r and later by d / 96, so the resolution largely cancels out to 12.5
    // units per factor. What remains of it comes from the truncation in between and from the added
    // constant.
    const double r = 1200.0 / d;
    fontSizeBig = fontSize(*reportSettings, "FONT_BIG", 0.071, 1, r, d);
    fontSizeMedium = fontSize(*reportSettings, "FONT_MEDIUM", 0.071, 0, r, d);
    fontSizeSmall = fontSize(*reportSettings, "FONT_SMALL", 0, 0, r, d);
    fontSizeMoreSmall = fontSize(*reportSettings, "FONT_MORE_SMALL", 0, 0, r, d);
}

bool SiteDossier::openTemplate()
{
    releaseTemplate();
    m_error.clear();
    // Forgets what an earlier report left under both names. Otherwise copyTemplate would take the
    // old copy for the current one, and a print could use the old bytes.
    for (const QString& name : {TemplateName, TemplateCopyName}) {
        m_templates.remove(name);
        m_notWritten.remove(name);
    }
    // Made empty at once: a template that cannot be written stops the report before any device is
    // read. Its content grows in a new file beside it, put in its place whole once complete.
    const QString path = ApplicationDataFolder() + TemplateName;
    auto out = std::make_unique<TemplateOut>();
    out->stream = DossierFiles::stream(path);
    QString problem;
    // The empty file is written first; the stream is started only if that worked, so problem holds
    // the reason of whichever step failed.
    if (!DossierFiles::write(path, QByteArray(), &problem) || !out->stream->start(&problem)) {
        qDebug() << "File Not Opened!!";
        qDebug().noquote() << problem;
        m_error = problem;
        reportOpenFailure();
        return false;
    }
    // The member is set only on success. A null templateStream is therefore how the other methods
    // know that no template is open.
    templateOut = std::move(out);
    templateStream = std::make_unique<QTextStream>(templateOut->stream.get());
    // Without this, a Qt 5 text stream would encode with the locale's codec.
    templateStream->setCodec(QTextCodec::codecForName("UTF-8"));
    return true;
}

void SiteDossier::releaseTemplate()
{
    // An unfinished template's new file is removed.
    templateStream.reset();
    // The text stream goes first because its destructor still flushes into the device that
    // templateOut owns.
    templateOut.reset();
}

bool SiteDossier::writeTemplate()
{
    if (!templateStream)
        return false;
    // Text still in the stream's buffer must reach the device before finish() completes the file.
    templateStream->flush();
    templateStream.reset();
    // Taking ownership here closes the template whatever happens next; later row writes find no
    // stream and do nothing.
    const std::unique_ptr<TemplateOut> out = std::move(templateOut);
    QString problem;
    auto written = std::make_shared<QFile>();
    if (out->stream->finish(&problem)) {
        const int fd = out->stream->readHandle();
        // AutoCloseHandle passes the descriptor to the QFile only if open() succeeds, so on
        // failure it is closed by hand.
        if (fd >= 0 && !written->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            ::close(fd);
        if (!written->isOpen())
            problem = QStringLiteral("cannot read %1 back").arg(ApplicationDataFolder() + TemplateName);
    }
    // A file that was finished but cannot be read back counts as not written too, since printing
    // needs its handle.
    if (!written->isOpen()) {
        qWarning().noquote() << "ERROR IN SiteDossier: the template was not written: " + problem;
        m_error = problem;
        m_notWritten.insert(TemplateName, problem);
        return false;
    }
    // Keeping the file open here is what lets printTemplate load exactly these bytes later.
    m_templates.insert(TemplateName, written);
    return true;
}

void SiteDossier::copyTemplate()
{
    const auto written = m_templates.constFind(TemplateName);
    // Nothing to copy when the template was not written. An existing copy is kept, so closeFile
    // followed by PrintReport writes it once.
    if (written == m_templates.cend() || m_templates.contains(TemplateCopyName))
        return;
    // Holds the file itself rather than the iterator, which the insert below may invalidate. Both
    // names then share one open file, and removing one leaves it open for the other.
    const std::shared_ptr<QFile> file = written.value();
    QString problem;
    if (!DossierFiles::write(ApplicationDataFolder() + TemplateCopyName, *file, &problem)) {
        qWarning().noquote() << "ERROR IN SiteDossier: the template's copy was not written: " + problem;
        m_error = problem;
        m_notWritten.insert(TemplateCopyName, problem);
        return;
    }
    m_notWritten.remove(TemplateCopyName);
    // The same bytes: printed from the file written first.
    m_templates.insert(TemplateCopyName, file);
}

void SiteDossier::reportOpenFailure()
{
    emit Show_ProgramMainWindow_ProgressDialog(false, Title, false, QString(), 0, 0, 0);
    emit ViewMessageBox(QStringLiteral("Error while open file"), 3);
}

bool SiteDossier::createHeader(QString pdfPath, SiteDossier::CHOICE_REPORT options)
{
    pdfFilePath = pdfPath;
    const QString date = ReportDateText(QDate::currentDate());
    reportChoice = options;
    pageNumber = 1;
    computeFontSizes();
    const QString header = headerText(date);
    // On failure the user has already been told by openTemplate; the host must not go on to write
    // devices.
    if (!openTemplate())
        return false;
    *templateStream << header;
    currentRow = 0;
    qDebug() << "FONT SIZES" << fontSizeBig << fontSizeMedium << fontSizeSmall << fontSizeMoreSmall;
    return true;
}

int SiteDossier::writeDeviceToFile(unsigned char* rawDeviceData, int length,
                                   QMap<unsigned short, NorvaDevice_FileManager*> fileManagers)
{
    // Replaced with each device, so the sections look up files in the tables passed with the
    // current call.
    deviceFileManagers = fileManagers;
    if (!templateStream)
        return int(currentRow);
    // The writers get no QFile, only the text stream. The returned row is where the next device
    // starts.
    currentRow = writeToReport(rawDeviceData, length, currentRow, nullptr, templateStream.get());
    return int(currentRow);
}

unsigned int SiteDossier::writeToReport(unsigned char* data, int length, unsigned int row, QFile* file,
                                        QTextStream* stream)
{
    // Null data or a negative length counts as zero bytes, which ends in the failed row below.
    const uint32_t available = data == nullptr || length < 0 ? 0 : uint32_t(length);
    // The model is not known yet, so the view covers at most the base size, enough to read the
    // header.
    eeprom__base view(data, qMin(available, BaseViewSize));
    const QString model = view.Get_BaseSettings__ModelName();
    const ModelSection* entry = nullptr;
    for (const ModelSection& s : modelSections()) {
        if (model == QLatin1String(s.name))
            entry = &s;
    }
    const uint32_t imageSize = entry != nullptr ? entry->imageSize : BaseViewSize;
    // For example, 32768 bytes naming model 8109 fall short of its 131072 and become a failed row,
    // while 8192 bytes are enough for 8127.
    if (available < imageSize) {
        // Too short for its model's image: what the header holds, as a row of a device not read.
        qDebug() << "ERROR IN SiteDossier::writeToReport: raw data of" << available << "bytes for model" << model;
        return writeFailToReport(view.Get_BaseSettings__Id_Str(), view.Get_BaseSettings__IpAddress_Str(), QString(),
                                 view.Get_BaseSettings__Description_Str(), model, row, file, stream);
    }
    // The length is proven now, so the view may cover the model's whole image.
    view.Set_EepromMapPointer(data, imageSize);
    writeGeneralSettingToReport(&view, row, file, stream);
    unsigned int next = row + 1;
    if (entry != nullptr) {
        // Set only while the writer runs, because the table windows it reads are bounded by this
        // length; zero means no device is being written.
        m_rawLength = available;
        next = entry->write(this, data, row, file, stream);
        m_rawLength = 0;
    }
    return checkIfNeedToCreateAnotherPage(next, stream);
}

int SiteDossier::writeFailedDeviceToFile(QString id, QString ip, QString mac, QString description, QString model)
{
    if (!templateStream)
        return 0;
    // The new position is kept in currentRow; the return value is 0 in either case.
    currentRow = writeFailToReport(id, ip, mac, description, model, currentRow, nullptr, templateStream.get());
    return 0;
}

QString SiteDossier::footerText() const
{
    return QStringLiteral("     </ReportBand>\n") + pageFooterLines(pageNumber) + QStringLiteral("  </Report>\n</Reports>\n");
}

void SiteDossier::closeFile()
{
    if (!templateStream)
        return;
    if (!IsOnlyDescriptions()) {
        // The closing line needs room of its own, so the page check comes first and may move it to
        // a new page.
        currentRow = checkIfNeedToCreateAnotherPage(currentRow, templateStream.get());
        DrawHorizontalLine(templateStream.get(), currentRow, 139, 35, 618, false, 2);
    }
    *templateStream << footerText();
    // A failure is not returned here: it stays in m_error and m_notWritten, copyTemplate then does
    // nothing, and the print operations answer false.
    writeTemplate();
    currentRow = 0;
    pdfFilePath.clear();
    copyTemplate();
}

bool SiteDossier::deleteTemplateFile(const QString& name)
{
    // The open file is dropped even if the removal fails, so this name cannot be printed again
    // until it is rewritten.
    m_templates.remove(name);
    m_notWritten.remove(name);
    QString problem;
    if (!DossierFiles::remove(ApplicationDataFolder() + name, &problem)) {
        qDebug() << "File Not Opened!!";
        qDebug().noquote() << problem;
        reportOpenFailure();
        return false;
    }
    return true;
}

bool SiteDossier::printTemplate(const QString& templateName, const QString& pdfPath, QObject* engineParent,
                                bool keepEngine)
{
    auto* engine = new ReportEngine(engineParent);
    const QString path = ApplicationDataFolder() + templateName;
    // The bytes this object wrote to the template file, not whatever has its name by now.
    const auto written = m_templates.constFind(templateName);
    // Loads through the open handle; the path only accompanies it. A template that was never
    // written skips both loading and printing.
    const bool loaded = written != m_templates.cend() && engine->loadReport(written.value()->handle(), path);
    qDebug() << "SAVING PDF TO FILE...";
    const bool printed = loaded && engine->printPDF(pdfPath);
    m_error.clear();
    if (!printed) {
        // The engine's reason applies only if it had a file to load; otherwise the reason noted at
        // writing time is given. It must be read before the engine is deleted below.
        m_error = written != m_templates.cend()
                      ? engine->errorString()
                      : m_notWritten.value(templateName, QStringLiteral("%1 was not written").arg(path));
        qWarning().noquote() << "ERROR IN SiteDossier: the PDF was not written: " + m_error;
    }
    if (keepEngine) {
        // A kept engine stays a child of engineParent, which deletes it; reportEngine only points
        // to the latest one.
        reportEngine = engine;
    } else {
        engine->setParent(nullptr);
        delete engine;
    }
    return printed;
}

void SiteDossier::progressAnimation(int from, int to, unsigned long sleepMs)
{
    // Blocks the calling thread between steps. From 0 to 40 at 25 ms takes about a second; with
    // from equal to to, nothing is emitted.
    for (int v = from; v < to; ++v) {
        emit Show_ProgramMainWindow_ProgressDialog(true, Title, true, CreationLabel, 0, 100, uint32_t(v));
        PlatformDelay::sleepMs(sleepMs);
    }
}

bool SiteDossier::Save(QObject* parent, QString pdfPath)
{
    const bool printed = printTemplate(TemplateName, pdfPath, parent, false);
    // The second file is tried only if the first could be removed, so the user sees one message at
    // most. The answer still tells about the PDF, not the clean-up.
    if (!deleteTemplateFile(TemplateName) || !deleteTemplateFile(TemplateCopyName))
        return printed;
    currentRow = 0;
    return printed;
}

bool SiteDossier::SaveFile(QString pdfPath)
{
    // A value from 0 to 100 where the progress bar starts; at 100 the animation has no steps.
    const int n = int(QRandomGenerator::global()->bounded(101));
    const bool printed = printTemplate(TemplateName, pdfPath, this, true);
    rawData.clear();
    progressAnimation(n, 100, 10);
    emit Show_ProgramMainWindow_ProgressDialog(false, Title, true, CreationLabel, 0, 100, 0);
    deleteTemplateFile(TemplateName);
    return printed;
}

bool SiteDossier::PrintReport()
{
    // createReport writes only the first template, so the copy printed here is made now if it does
    // not exist yet.
    copyTemplate();
    const bool printed = printTemplate(TemplateCopyName, pdfFilePath, this, true);
    rawData.clear();
    if (deleteTemplateFile(TemplateName))
        deleteTemplateFile(TemplateCopyName);
    pdfFilePath.clear();
    return printed;
}

void SiteDossier::createReport(QString pdfPath, SiteDossier::CHOICE_REPORT options)
{
    const int n = int(QRandomGenerator::global()->bounded(101));
    if (!createHeader(pdfPath, options))
        return;
    unsigned int row = 0;
    for (int i = 0; i < rawData.size(); ++i) {
        // data() on this local copy detaches it, so the writers get a writable buffer and rawData
        // stays unchanged.
        QByteArray entry = rawData.at(i);
        row = writeToReport(reinterpret_cast<unsigned char*>(entry.data()), entry.size(), row, nullptr,
                            templateStream.get());
    }
    if (!IsOnlyDescriptions()) {
        row = checkIfNeedToCreateAnotherPage(row, templateStream.get());
        DrawHorizontalLine(templateStream.get(), row, 139, 35, 618, false, 2);
    }
    *templateStream << footerText();
    writeTemplate();
    progressAnimation(0, n, 25);
    // Printing starts from the event loop of this object's thread, after this slot has returned.
    // With this as context, the timer is dropped if the object is destroyed first.
    QTimer::singleShot(500, this, [this] { emit PrintPdf(); });
}

bool SiteDossier::IsOnlyDescriptions() const
{
    // Only these option bytes decide. A choice that sets just byte 8, 9 or 18, for example, still
    // counts as descriptions only.
    static constexpr int Consulted[] = {0,  1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 19, 20,
                                        53, 54, 55, 56, 57, 58, 59, 60, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81};
    for (int byte : Consulted) {
        if (reportChoice.bytes()[byte] != 0)
            return false;
    }
    return true;
}

bool SiteDossier::IsDevicePresentFromIdAndIp(unsigned short id, unsigned char* ip)
{
    if (norvaDeviceList == nullptr || ip == nullptr)
        return false;
    // Held for the whole scan, since the list is the registry's own and not a copy; each return
    // releases it.
    QMutexLocker lock(norvaDeviceList->GetMutex());
    const QHash<QString, NorvaDevice>* list = norvaDeviceList->GetDeviceList();
    for (auto it = list->constBegin(); it != list->constEnd(); ++it) {
        // Both id and address must match. The caller's ip must point to at least four bytes.
        if (it->DeviceID == id && std::memcmp(it->IpAddress, ip, 4) == 0)
            return true;
    }
    return false;
}
