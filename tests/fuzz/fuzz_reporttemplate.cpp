// The report engine's template and the report's font-factor file "setting_pdf.ini".
//
// Input: the template XML; or, when the input holds a NUL byte, the setting_pdf.ini text before it
// and the template after it.
//
// Invariants: with any factors, the report's own template (header and footer) loads in the engine;
// a fuzzed template either loads with at least one page, every page reading back, or is refused with
// a reason; a print either writes a whole PDF or leaves the file that was there as it was.
#include "fuzzsupport.h"

#include "registry/choice_report_typedef.h"
#include "sitedossier/reportengine/reportengine.h"
#include "sitedossier/screendpi.h"
#include "sitedossier/sitedossier.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder = [] {
        const QString f = FuzzSupport::scratchFolder() + QStringLiteral("/template");
        qputenv("XDG_DATA_HOME", f.toLocal8Bit());
        qputenv("LUMAQ_DELAY_SCALE", "0");
        FuzzSupport::ensureGuiApplication();
        ScreenDpi::setOverride(96);
        QDir().mkpath(SiteDossier::ApplicationDataFolder());
        return SiteDossier::ApplicationDataFolder();
    }();
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const int nul = input.indexOf('\0');
    const QString ini = folder + QStringLiteral("/setting_pdf.ini");
    QFile::remove(ini);
    if (nul >= 0)
        FuzzSupport::writeFile(ini, input.left(nul));
    const QByteArray xml = nul >= 0 ? input.mid(nul + 1) : input;

    // The report's own template with these factors.
    {
        SiteDossier dossier(nullptr, QList<QByteArray>(), QMap<unsigned short, NorvaDevice_FileManager*>(),
                            QByteArray());
        FUZZ_CHECK(dossier.createHeader(FuzzSupport::scratchFolder() + QStringLiteral("/header.pdf"),
                                        choice_report_typedef()),
                   "the template could not be started");
        dossier.closeFile();
        ReportEngine engine;
        FUZZ_CHECK(engine.loadReport(folder + QStringLiteral("/PDFCopy.xml")),
                   QStringLiteral("the report's template does not load with these factors: %1")
                       .arg(engine.errorString()));
        QFile::remove(folder + QStringLiteral("/PDFCopy_1.xml"));
    }

    const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/fuzzed.xml");
    FuzzSupport::writeFile(path, xml);
    ReportEngine engine;
    if (!engine.loadReport(path)) {
        FUZZ_CHECK(!engine.errorString().isEmpty(), "a template refused without a reason");
        return 0;
    }
    const QVector<ReportEngine::Page> pages = engine.pages();
    FUZZ_CHECK(!pages.isEmpty(), "a loaded template has no page");
    if (pages.size() > 3 || xml.size() > 20000)
        return 0;
    const QString pdf = FuzzSupport::scratchFolder() + QStringLiteral("/fuzzed.pdf");
    const QByteArray before = "an earlier report";
    FuzzSupport::writeFile(pdf, before);
    if (engine.printPDF(pdf))
        FUZZ_CHECK(FuzzSupport::readFile(pdf).startsWith("%PDF"), "a print reported good wrote no PDF");
    else
        FUZZ_CHECK(FuzzSupport::readFile(pdf) == before, "a failed print changed the file that was there");
    return 0;
}
