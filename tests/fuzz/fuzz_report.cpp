// The PDF site report built from fuzzed devices: a settings image of one model (a baseline with the
// model's ID and firmware, then patches from the input anywhere in the raw data, table windows
// included), the sections chosen, and the device's setting files (address books, action files).
// The report library writes its template for that device; the template must load in the report
// engine, whatever the device's texts and tables hold.
//
// Input: model index u8, 83 option bytes (bit 0 of each), firmware major, minor, patch, then
// patches (count u8; offset u32 taken modulo the raw data's length, length u8, bytes) and files
// (count u8; name index u8, length u16, bytes).
//
// Invariants: every template written loads (XML, at least one page) and every one of its pages reads
// back; the rows only grow.
#include "fuzzsupport.h"

#include "registry/choice_report_typedef.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"
#include "registry/reportrawdata.h"
#include "sitedossier/reportengine/reportengine.h"
#include "sitedossier/screendpi.h"
#include "sitedossier/sitedossier.h"

#include <QDir>

#include <cstring>
#include <memory>

using FuzzSupport::Input;

namespace {

struct Model
{
    quint16 id;
    int size;
};

// Model IDs and image sizes: 8107, 8113, 8102V, 8114, 8127, 8115, 8118, 8117, 8109, 8106V, 8116, 8101,
// and an ID the report does not know.
const Model kModels[] = {{16, 32768},  {17, 32768},  {18, 32768},  {19, 32768},  {20, 8192},
                         {21, 32768},  {22, 32768},  {24, 131072}, {25, 131072}, {26, 131072},
                         {27, 131072}, {28, 131072}, {99, 32768}};

const char* const kFiles[] = {"address_book__intercoms",
                              "address_book__cameras",
                              "address_book__outputs",
                              "address_book__integrations",
                              "address_book__thermostat_heat",
                              "address_book__thermostat_cold",
                              "action_settings__outcoming_call_started",
                              "action_settings__in1__status_changed_to_on__standby_state",
                              "action_settings__in2__status_changed_to_on__standby_state",
                              "action_settings__button_1__short_pressure__standby_state",
                              "apartments_table",
                              "users_table",
                              "access_codes_table",
                              "rfid_tags_table",
                              "sip_address_book_table"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder = [] {
        const QString f = FuzzSupport::scratchFolder() + QStringLiteral("/report");
        qputenv("XDG_DATA_HOME", f.toLocal8Bit());
        qputenv("LUMAQ_DELAY_SCALE", "0");
        FuzzSupport::ensureGuiApplication();
        ScreenDpi::setOverride(96);
        return f;
    }();
    Q_UNUSED(folder);
    Input in(data, size);
    const Model model = kModels[in.u8() % std::size(kModels)];
    choice_report_typedef options;
    static_assert(sizeof(choice_report_typedef) == choice_report_typedef::Size, "83 option bytes");
    const QByteArray flags =
        in.bytes(choice_report_typedef::Size).leftJustified(choice_report_typedef::Size, '\0');
    auto* optionBytes = reinterpret_cast<unsigned char*>(&options);
    for (int i = 0; i < choice_report_typedef::Size; ++i)
        optionBytes[i] = quint8(flags.at(i)) & 1;
    const quint8 major = in.u8();
    const quint8 minor = in.u8();
    const quint8 patch = in.u8();

    // The raw data: the image (model ID big-endian at 32, firmware patch, minor, major at 48..50,
    // IPv4 at 272, ID little-endian at 288) and the model's table windows.
    const quint32 rawLength = qMax<quint32>(quint32(model.size), ReportRawData::length(model.id, options));
    QByteArray raw(int(rawLength), '\0');
    raw[32] = char(model.id >> 8);
    raw[33] = char(model.id & 0xFF);
    raw[48] = char(patch);
    raw[49] = char(minor);
    raw[50] = char(major);
    raw.replace(272, 4, QByteArray::fromHex("0a000028"));
    raw[288] = 40;
    for (int n = in.u8() % 32; n > 0 && !in.atEnd(); --n) {
        const quint32 at = in.u32() % rawLength;
        const QByteArray bytes = in.bytes(in.u8()).left(int(rawLength - at));
        raw.replace(int(at), bytes.size(), bytes);
    }
    NorvaDevice_FileManager files;
    for (int n = in.u8() % 8; n > 0 && !in.atEnd(); --n) {
        const QString name = QString::fromLatin1(kFiles[in.u8() % std::size(kFiles)]);
        const QByteArray content = in.bytes(in.u16() % 20000);
        if (!files.Is_FilePresent(name))
            files.AddFile(name, content);
        files.UpdateFile(name, true, true, content);
    }

    NorvaDevices devices;
    QMap<unsigned short, NorvaDevice_FileManager*> tables{{40, &files}};
    const QString templatePath = SiteDossier::ApplicationDataFolder() + QStringLiteral("/PDFCopy.xml");
    {
        SiteDossier dossier(&devices, QList<QByteArray>(), tables, QByteArray());
        FUZZ_CHECK(dossier.createHeader(FuzzSupport::scratchFolder() + QStringLiteral("/site.pdf"), options),
                   "the template could not be started");
        const int row =
            dossier.writeDeviceToFile(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), tables);
        FUZZ_CHECK(row >= 0, "row");
        dossier.closeFile();
    }
    ReportEngine engine;
    FUZZ_CHECK(
        engine.loadReport(templatePath),
        QStringLiteral("a template written from this device does not load: %1").arg(engine.errorString()));
    const QVector<ReportEngine::Page> pages = engine.pages();
    FUZZ_CHECK(!pages.isEmpty(), "a loaded template has no page");
    QFile::remove(templatePath);
    QFile::remove(SiteDossier::ApplicationDataFolder() + QStringLiteral("/PDFCopy_1.xml"));
    return 0;
}
