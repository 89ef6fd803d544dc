// Real PDFs: a site with every model printed and read back with pdftotext and pdfinfo, hostile
// device texts, the report engine's loading and printing failures, and the cloud binding sheet
// whose QR code zbarimg decodes; PDFs written for the user who started the program through sudo.
#include "dossierfixtures.h"

#include "common/debuglogcapture.h"
#include "common/plantedfiles.h"

#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"
#include "sitedossier/reportengine/reportengine.h"
#include "sitedossier/screendpi.h"
#include "sitedossier/sitedossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace DossierFixture;

namespace {

// siteWithEveryModel walks this array twice, once to write the devices and once to look for them,
// and gives ids by position from 100: 8107 gets 100 and 8127 gets 111. The panel with secrets
// follows with 112, the id its action files are tied to, so adding or removing a model moves that
// number.
const char* const EveryModel[] = {"8107", "8109", "8101", "8102V", "8106V", "8113", "8114",
                                  "8115", "8116", "8117", "8118", "8127"};

// Raw data of a device with room for every table window its model may carry.
QByteArray rawData(const QString& model, uint16_t id, const QByteArray& description)
{
    // The low byte of id ends the address: id 100 gives 0A 00 01 64, which the report shows as
    // 10.0.1.100. Ids that differ by 256 would share an address.
    QByteArray img = modelImage(model, 3, 0, 0, id, QByteArray::fromHex("0A0001") + QByteArray(1, char(id & 0xFF)),
                                description);
    // Whatever modelImage returns, the result holds at least 60000 bytes, so the offsets
    // panelWithSecrets writes, up to 16074 and its text, lie inside the buffer.
    return img + QByteArray(60000, '\0');
}

// An 8107 whose HTTP and SIP settings are on, with a password, an HTTP password and DTMF codes.
QByteArray panelWithSecrets(uint16_t id)
{
    // The image is built as for any other device and then overwritten in place. The three secret
    // texts below are the ones siteWithEveryModel requires to be absent from the PDF; a text
    // changed here must be changed there too, or that check would pass without testing anything.
    QByteArray img = rawData(QStringLiteral("8107"), id, "Secrets");
    put8(img, 16000, 1);
    put16be(img, 16002, 80);
    put8(img, 16006, 1);
    putText(img, 16008, "admin");
    putText(img, 16074, "http-secret");
    // This and the next two offsets counted from 14080 belong together: 136 further is 14216, 572
    // further is 14652.
    putText(img, 14080, "1001");
    putText(img, 14080 + 136, "sip-secret");
    put8(img, 14080 + 572, 1);
    putText(img, 9808, "7777");
    return img;
}

// A template of one page per value, each a band with one label; `padding` bytes of an attribute
// nobody reads make each page long.
QByteArray reportTemplate(const QList<QByteArray>& values, int padding = 0)
{
    // Values go in as they are, without escaping, so a caller must pass text that is valid inside
    // double quotes. A raw line feed is allowed and reaches the file as such, which the rows with
    // "OUTPUT \n  2" rely on.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reports lib=\"QtRPT\">\n";
    int number = 1;
    for (const QByteArray& value : values) {
        // Pages are numbered from 1 in the order of the values. An empty list gives a root without
        // pages.
        xml += "  <Report pageNo=\"" + QByteArray::number(number++) +
               "\" pageWidth=\"840\" pageHeight=\"1188\">\n";
        xml += "    <ReportBand type=\"MasterHeader\" height=\"320\" note=\"" + QByteArray(padding, 'x') +
               "\">\n";
        xml += "      <TContainerField type=\"label\" value=\"" + value +
               "\" left=\"10\" top=\"10\" width=\"100\" height=\"40\" fontSize=\"9\"/>\n";
        xml += "    </ReportBand>\n  </Report>\n";
    }
    // Every non-empty template ends with the same 41 bytes of closing tags: 18 for the band, 12
    // for the page and 11 for the root. The tests that cut a template short count back from this
    // end.
    return xml + "</Reports>\n";
}

// Replaces what the file held, so a shorter text leaves no tail of the longer one. The file is
// closed when the function returns, and the caller can have it read at once. A failed open or a
// short write gives false.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Takes what follows "Pages:" up to the end of that line, so "Pages:   5" gives 5. Without such a
// line, as when pdfinfo printed an error, the result is 0, which no printed report can match.
int pageCount(const QString& pdfinfo)
{
    return pdfinfo.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

} // namespace

// Prints reports and binding sheets to real files and judges them by what outside programs read
// back. The SiteDossier tests follow the order the class needs: createHeader, one write per
// device, closeFile, Save; GenerateSkyvanePdf makes its sheet in a single call. The ReportEngine
// tests write a template of their own and pass it through loadReport and printPDF. Most files go
// to the shared m_dir under names that data rows reuse, so the tests remove or overwrite what an
// earlier row left. The last test plants its own folders and needs root.
class tst_sitedossier_pdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void siteWithEveryModel();
    void hostileTexts();
    void engineLoadFailures_data();
    void engineLoadFailures();
    void engineKeepsLineFeeds();
    void engineReadsTemplateForms_data();
    void engineReadsTemplateForms();
    void engineTemplateCutAfterLoading();
    void bindingSheet_data();
    void bindingSheet();
    void bindingSheetCannotOpen();
    void pdfOfTheUserWhoStartedTheProgram_data();
    void pdfOfTheUserWhoStartedTheProgram();

private:
    QString pdfText(const QString& pdf);
    // Shared by all tests of the run and deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
};

void tst_sitedossier_pdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateFolders(m_dir);
    // A missing program fails here by its name, and Qt Test then skips the test functions, instead
    // of each failing later on an empty text or page count.
    for (const char* program : {"pdftotext", "pdfinfo", "pdftoppm", "zbarimg"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
}

// Qt Test calls this before every test function and every data row, so each starts from the same
// resolution of 96.
void tst_sitedossier_pdf::init()
{
    ScreenDpi::setOverride(96);
}

// Gives the text of the whole PDF, laid out as on the page. When pdftotext fails the result is
// empty, and an empty text satisfies any check that something is absent; callers therefore check
// for a text that must be there before they check for one that must not.
QString tst_sitedossier_pdf::pdfText(const QString& pdf)
{
    int code = -1;
    // The final "-" makes pdftotext write to standard output instead of a file beside the PDF.
    const QString text = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &code);
    return code == 0 ? text : QString();
}

void tst_sitedossier_pdf::siteWithEveryModel()
{
    NorvaDevices devices;
    QList<QByteArray> raws;
    uint16_t id = 100;
    for (const char* model : EveryModel) {
        // The description "Dev 8107" and its like are unique to a model, which lets the later loop
        // tell that each device has its own entry in the report.
        raws << rawData(QString::fromLatin1(model), id, QByteArray("Dev ") + model);
        NorvaDevice record;
        // The same id goes into the last byte of the hardware address: 100 becomes 64 in
        // hexadecimal, 107 becomes 6B. The check below builds its text in the same way.
        record.MacAddress[5] = uchar(id);
        record.DeviceID = id;
        record.Description = QStringLiteral("Dev ") + QLatin1String(model);
        devices.AddOrReplaceDevice(record);
        ++id;
    }
    // id is 112 by now. This device has no record in the device list, only its raw data.
    raws << panelWithSecrets(id);
    NorvaDevice_FileManager files;
    // The action file of the panel with secrets: its text 900 comes back in the report as "Start
    // SIP Call to id: 900".
    files.AddFile(QStringLiteral("action_settings__outcoming_call_started"), tableFile(action(7, {{2, "900"}})));

    SiteDossier dossier(nullptr, {}, {}, {});
    const QString pdf = m_dir.filePath(QStringLiteral("site.pdf"));
    // The header comes first, then the device list, then the devices. closeFile ends the template,
    // and Save prints it only after that.
    QVERIFY(dossier.createHeader(pdf, allOptions()));
    dossier.setNorvaDeviceList(&devices);
    for (QByteArray& raw : raws)
        dossier.writeDeviceToFile(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), {{112, &files}});
    // A device that could not be read has no raw data, so its id, address, hardware address,
    // reason and model are passed as texts.
    dossier.writeFailedDeviceToFile(QStringLiteral("150"), QStringLiteral("10.0.9.9"),
                                    QStringLiteral("00:AA:BB:CC:DD:EE"), QStringLiteral("Unreachable"),
                                    QStringLiteral("8117"));
    dossier.closeFile();
    QVERIFY(dossier.Save(nullptr, pdf));

    const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
    // A4 is 210 by 297 mm, which at 72 points to the inch is 595.28 by 841.89 points. The pattern
    // accepts these figures with or without decimals and the height rounded either way.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    const int pages = pageCount(info);
    // The count in the finished PDF must agree with the one the dossier kept while writing. The
    // page numbers printed on the sheets are checked against the same value further down.
    QCOMPARE(pages, dossier.GetPageNumber());
    QVERIFY(pages >= 3);

    const QString text = pdfText(pdf);
    QVERIFY(!text.isEmpty());
    QVERIFY(text.contains(QStringLiteral("Lumaq Site Report")));
    QVERIFY(text.contains(QStringLiteral("Legend")));
    QVERIFY(text.contains(QStringLiteral("Page Number 1")));
    QVERIFY(text.contains(QStringLiteral("Page Number %1").arg(pages)));
    // Starts again at 100 to meet the models with the ids they were written with.
    id = 100;
    for (const char* model : EveryModel) {
        const QString what = QLatin1String(model);
        QVERIFY2(text.contains(QStringLiteral("Dev ") + what), model);
        QVERIFY2(text.contains(QStringLiteral("TZ ") + what), model);
        QVERIFY2(text.contains(QStringLiteral("10.0.1.%1").arg(id)), model);
        // The id is padded to two hexadecimal digits and put in capitals: the device with id 107
        // must show 00:1A:2B:3C:4D:6B.
        QVERIFY2(text.contains(QStringLiteral("00:1A:2B:3C:4D:%1").arg(id, 2, 16, QLatin1Char('0')).toUpper()), model);
        ++id;
    }
    // The SIP call line can come only from the action file given to device 112, and the last two
    // texts only from the device that failed.
    for (const char* section : {"NORMAL with relay closing time: 0 seconds", "Outcoming Call:", "WIEGAND",
                                "LANGUAGE", "Answer", "Start SIP Call to id: 900", "HTTP Listen Port:", "User ID:",
                                "Unreachable", "10.0.9.9"})
        QVERIFY2(text.contains(QLatin1String(section)), section);
    // Passwords and codes are masked.
    QVERIFY(text.contains(QStringLiteral("********")));
    for (const char* secret : {"sip-secret", "http-secret", "7777"})
        QVERIFY2(!text.contains(QLatin1String(secret)), secret);
    QVERIFY(!QFile::exists(SiteDossier::ApplicationDataFolder() + QStringLiteral("/PDFCopy.xml")));
}

void tst_sitedossier_pdf::hostileTexts()
{
    // Holds what would end an attribute value, open an element or start a comment if it were
    // written unescaped, an "&amp;" that must come back as these five characters, and two control
    // characters that XML 1.0 does not allow in any form.
    const QByteArray hostile = "\"><x a='1'> &amp; <!-- & \x01\x1b end";
    QByteArray raw = rawData(QStringLiteral("8113"), 7, hostile);
    NorvaDevice_FileManager files;
    // The second entry puts markup characters at the head of a text of 85 characters, so that it
    // is long as well as hostile.
    files.AddFile(QStringLiteral("address_book__intercoms"),
                  tableFile(bookElement(2, {{4, QByteArray::fromHex("0A000007")}, {8, hostile}}) +
                            bookElement(5, {{2, "x\"<&>" + QByteArray(80, 'y')}, {130, hostile}})));
    files.AddFile(QStringLiteral("action_settings__button_answer__short_pressure__standby_state"),
                  tableFile(action(9, {{2, hostile}})));
    SiteDossier dossier(nullptr, {}, {}, {});
    const QString pdf = m_dir.filePath(QStringLiteral("hostile.pdf"));
    QVERIFY(dossier.createHeader(pdf, allOptions()));
    dossier.writeDeviceToFile(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), {{7, &files}});
    // The texts of a failed device reach the template by another call than those of raw data, so
    // they are given the same characters.
    dossier.writeFailedDeviceToFile(QString::fromLatin1(hostile), QString::fromLatin1(hostile), QStringLiteral("<mac>"),
                                    QString::fromLatin1(hostile), QStringLiteral("8107&"));
    dossier.closeFile();
    // The template has to be read between closeFile and Save: before closeFile it is not finished,
    // and Save prints from it.
    const QString xml = readFile(SiteDossier::ApplicationDataFolder() + QStringLiteral("/PDFCopy_1.xml"));
    QString error;
    // An empty error means that the whole template parsed, so no device text broke out of its
    // attribute.
    const QList<Element> all = elements(xml, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Only the two control characters are gone. The space before them and the space after them now
    // stand side by side, hence the two spaces before "end".
    const QString cleaned = QStringLiteral("\"><x a='1'> &amp; <!-- &  end");
    QVERIFY(labelTexts(xml).contains(cleaned));
    QVERIFY(labelTexts(xml).contains(QStringLiteral("Send DTMF: ") + cleaned));
    QVERIFY(dossier.Save(nullptr, pdf));
    const QString text = pdfText(pdf);
    // The comparison with the PDF stops at "<!--". pdftotext rebuilds spacing from positions on
    // the page, so the double space further on need not come back as it was written; the exact
    // text has been checked in the template.
    QVERIFY(text.contains(QStringLiteral("\"><x a='1'> &amp; <!--")));
    QVERIFY(text.contains(QStringLiteral("8107&")));
}

void tst_sitedossier_pdf::engineLoadFailures_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    // A null array, unlike an empty one, tells the test to create no file.
    QTest::newRow("missing file") << QByteArray();
    // Both elements are left open at the end of the file.
    QTest::newRow("not XML") << QByteArray("<Reports><Report>");
    // Well-formed, yet refused: a template without a page counts as a failure to load.
    QTest::newRow("no page") << QByteArray("<?xml version=\"1.0\"?><Reports lib=\"QtRPT\"></Reports>");
    QTest::newRow("other root") << QByteArray("<Other><Report pageNo=\"1\"/></Other>");
    // XML allows one root element, so a second element after it is an error, although the first
    // page could be read.
    QTest::newRow("a page after the root")
        << QByteArray("<Reports lib=\"QtRPT\"><Report pageNo=\"1\"/></Reports>\n<Report pageNo=\"2\"/>\n");
    // The 150000 spaces put the error far behind the last good page. Loading must read on to the
    // end of the file to find it, and not stop at the closing root tag.
    QTest::newRow("a page after the root, far on")
        << reportTemplate({"A"}) + QByteArray(150000, ' ') + "<Report pageNo=\"2\"/>\n";
    const QByteArray long2 = reportTemplate({"A", "B"}, 150000);
    // The last 60 bytes are the 41 of the closing tags and 19 of the label's line, so the file
    // ends right after height=" inside an open attribute value. The first page is whole.
    QTest::newRow("cut in the second page, far in") << long2.left(long2.size() - 60);
}

void tst_sitedossier_pdf::engineLoadFailures()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("broken.xml"));
    // Every row uses this name; what the row before wrote must go, or "missing file" would find a
    // template.
    QFile::remove(path);
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString pdf = m_dir.filePath(QStringLiteral("broken.pdf"));
    // With the old file gone, the last check proves that printPDF made none.
    QFile::remove(pdf);
    ReportEngine engine;
    QVERIFY(!engine.loadReport(path));
    QVERIFY(!engine.errorString().isEmpty());
    // Printing after a failed load must be refused, not give an empty PDF.
    QVERIFY(!engine.printPDF(pdf));
    QVERIFY(!QFile::exists(pdf));
}

void tst_sitedossier_pdf::engineKeepsLineFeeds()
{
    const QString path = m_dir.filePath(QStringLiteral("lines.xml"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The value holds a raw line feed. An XML parser turns such a line feed into a space when it
    // reads an attribute, unless it arrives as a character reference.
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reports lib=\"QtRPT\">\n  <Report pageNo=\"1\" pageWidth=\"840\" "
            "pageHeight=\"1188\">\n    <ReportBand type=\"MasterHeader\" height=\"320\">\n      <TContainerField "
            "type=\"label\" value=\"OUTPUT \n  1\" left=\"10\" top=\"10\" width=\"100\" height=\"40\" fontSize=\"9\"/>\n"
            "    </ReportBand>\n  </Report>\n</Reports>\n");
    f.close();
    ReportEngine engine;
    QVERIFY(engine.loadReport(path));
    QCOMPARE(engine.pages().size(), 1);
    // The line feed and the spaces on both sides of it must all come through.
    QCOMPARE(engine.pages().first().bands.first().elements.first().attribute(QStringLiteral("value")),
             QStringLiteral("OUTPUT \n  1"));
    const QString pdf = m_dir.filePath(QStringLiteral("lines.pdf"));
    QVERIFY(engine.printPDF(pdf));
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("OUTPUT")));
    // On the page the 1 stands on a line of its own. The check for "OUTPUT" comes first because an
    // empty text would pass this one.
    QVERIFY(!text.contains(QStringLiteral("OUTPUT 1")));
}

void tst_sitedossier_pdf::engineReadsTemplateForms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("values"); // of every label of every page, in order
    // A comment may follow the root, unlike the second page element in engineLoadFailures_data.
    // Its quotes must not be taken for the start of a value.
    QTest::newRow("comment after the root")
        << reportTemplate({"A"}) + "<!-- written by \"SiteDossier\" -->\n" << QStringList{"A"};
    // With 100000 bytes of padding on each page, the line feed of the second value lies far into
    // the file, so its treatment must hold across many reads.
    QTest::newRow("pages far longer than a read")
        << reportTemplate({"ONE", "OUTPUT \n  2", "THREE"}, 100000)
        << QStringList{"ONE", "OUTPUT \n  2", "THREE"};
    // A field counts only on the exact path Reports, Report, ReportBand, TContainerField. The
    // three "no" fields each leave it in one place: an extra element above the page, one between
    // page and band, and a field inside a field.
    QTest::newRow("pages and fields at other depths skipped")
        << QByteArray("<Reports lib=\"QtRPT\">"
                      "<Other><Report><ReportBand><TContainerField value=\"no\"/>"
                      "</ReportBand></Report></Other>"
                      "<Report><Other><ReportBand><TContainerField value=\"no\"/></ReportBand></Other>"
                      "<ReportBand><TContainerField value=\"yes\"><TContainerField value=\"no\"/>"
                      "</TContainerField></ReportBand></Report></Reports>")
        << QStringList{"yes"};
}

void tst_sitedossier_pdf::engineReadsTemplateForms()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, values);
    const QString path = m_dir.filePath(QStringLiteral("forms.xml"));
    QVERIFY(writeBytes(path, content));
    ReportEngine engine;
    QVERIFY2(engine.loadReport(path), qPrintable(engine.errorString()));
    // The values of all pages are collected in one list, so a field that is lost, added or out of
    // order shows up in a single comparison.
    QStringList read;
    int pages = 0;
    for (const ReportEngine::Page& page : engine.pages()) {
        ++pages;
        for (const ReportEngine::Band& band : page.bands) {
            for (const ReportEngine::Element& e : band.elements)
                read << e.attribute(QStringLiteral("value"));
        }
    }
    QCOMPARE(read, values);
    const QString pdf = m_dir.filePath(QStringLiteral("forms.pdf"));
    QVERIFY2(engine.printPDF(pdf), qPrintable(engine.errorString()));
    // The PDF has as many pages as the engine read. In the row with other depths that is one page,
    // whose element has no size or other attribute and must still print.
    QCOMPARE(pageCount(tool(QStringLiteral("pdfinfo"), {pdf})), pages);
}

void tst_sitedossier_pdf::engineTemplateCutAfterLoading()
{
    // The engine reads the template again as it prints: a template cut meanwhile leaves the PDF
    // that was there as it was.
    const QString path = m_dir.filePath(QStringLiteral("cut.xml"));
    // Cut by the same 60 bytes as in engineLoadFailures_data, the file ends inside the second
    // page's label. The first page stays whole, so the fault comes to light only when printing has
    // got past it.
    const QByteArray whole = reportTemplate({"FIRST PAGE", "SECOND PAGE"}, 150000);
    QVERIFY(writeBytes(path, whole));
    ReportEngine engine;
    // The template is still whole here and must load; the failure belongs to printPDF alone.
    QVERIFY(engine.loadReport(path));
    const QString pdf = m_dir.filePath(QStringLiteral("cut.pdf"));
    QVERIFY(writeBytes(pdf, "%PDF- the earlier report"));
    QVERIFY(writeBytes(path, whole.left(whole.size() - 60)));
    QVERIFY(!engine.printPDF(pdf));
    QVERIFY2(engine.errorString().contains(QStringLiteral("is no report template")),
             qPrintable(engine.errorString()));
    QCOMPARE(readFile(pdf), QStringLiteral("%PDF- the earlier report"));
    // Nothing else whose name begins with cut.pdf may stay behind, such as a half-written PDF.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("cut.pdf*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("cut.pdf")});
}

void tst_sitedossier_pdf::bindingSheet_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::newRow("letters and digits") << "AB12CD34EF56GH78IJ90KL12MN34OP56" << "Flat 3";
    QTest::newRow("one character") << "7" << "Hall & <Stairs>";
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // without the break, the "d" of "digo" would become part of \xb3.
    QTest::newRow("non-ASCII") << QString::fromUtf8("c\xc3\xb3" "digo&\"x\"") << "Porter";
}

void tst_sitedossier_pdf::bindingSheet()
{
    QFETCH(QString, code);
    QFETCH(QString, description);
    SiteDossier dossier(nullptr, {}, {}, {});
    const QString pdf = m_dir.filePath(QStringLiteral("binding.pdf"));
    // The rows share this name, and a sheet left by the row before could hide that none was
    // written.
    QFile::remove(pdf);
    QVERIFY(dossier.GenerateSkyvanePdf(pdf, code, QStringLiteral("42"), QStringLiteral("00:1A:2B:3C:4D:2A"),
                                       QStringLiteral("10.0.0.42"), description));
    // The template of the sheet is a working file and must be gone once the sheet is printed.
    QVERIFY(!QFile::exists(SiteDossier::ApplicationDataFolder() + QStringLiteral("/PDFQRCopy.xml")));
    QCOMPARE(pageCount(tool(QStringLiteral("pdfinfo"), {pdf})), 1);
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Lumaq Binding Code")));
    QVERIFY(text.contains(QStringLiteral("Binding Code : ") + code));
    QVERIFY(text.contains(description));
    QVERIFY(text.contains(QStringLiteral("10.0.0.42")));
    const QString png = m_dir.filePath(QStringLiteral("binding"));
    int exit = -1;
    // With -singlefile the picture gets no page number in its name: the root "binding" gives
    // binding.png, the file zbarimg is handed next.
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), pdf, png}, &exit);
    QCOMPARE(exit, 0);
    // The symbol carries the code's UTF-8 bytes; -Sbinary hands them over as they are.
    QProcess zbar;
    // Run directly and not through tool(), whose result is text: the comparison below needs the
    // bytes untouched.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"),
                                           png + QStringLiteral(".png")});
    // Also false when the program did not start, not only after 60 seconds.
    QVERIFY(zbar.waitForFinished(60000));
    QCOMPARE(zbar.exitCode(), 0);
    QByteArray decoded = zbar.readAllStandardOutput();
    // zbarimg ends its output with a line feed that is not part of the code. One is removed and no
    // more.
    if (decoded.endsWith('\n'))
        decoded.chop(1);
    QCOMPARE(decoded, code.toUtf8());
}

void tst_sitedossier_pdf::bindingSheetCannotOpen()
{
    // An empty code prints no QR code; a template that cannot be opened prints nothing.
    SiteDossier dossier(nullptr, {}, {}, {});
    const QString pdf = m_dir.filePath(QStringLiteral("empty.pdf"));
    // An empty code is no failure: the sheet is still printed and the call returns true.
    QVERIFY(dossier.GenerateSkyvanePdf(pdf, QString(), QStringLiteral("1"), QString(), QString(), QString()));
    const QString png = m_dir.filePath(QStringLiteral("empty"));
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), pdf, png});
    int exit = -1;
    tool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")}, &exit);
    QVERIFY(exit != 0); // no symbol found

    const QString folder = SiteDossier::ApplicationDataFolder();
    // The folder gives way to a plain file of the same name, so no template can be created below
    // it. Taking away permissions would not do, since root may write regardless and other tests
    // here need root.
    QVERIFY(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Has to exist before the call, as it records only signals sent from then on.
    QSignalSpy message(&dossier, &SiteDossier::ViewMessageBox);
    const QString none = m_dir.filePath(QStringLiteral("none.pdf"));
    QVERIFY(!dossier.GenerateSkyvanePdf(none, QStringLiteral("CODE"), QStringLiteral("1"), QString(), QString(),
                                        QString()));
    QCOMPARE(message.size(), 1);
    QVERIFY(!QFile::exists(none));
    // Clears the name, so that the folder can be made again for the tests that follow.
    QFile::remove(folder);
}

void tst_sitedossier_pdf::pdfOfTheUserWhoStartedTheProgram_data()
{
    // Printed by the program run as root (for the user nobody when started through sudo: SUDO_UID
    // and SUDO_GID "65534"; "4321" names no user of the system), umask 077, in a folder of the test,
    // %base, where other users planted what PlantedFiles makes. Each row runs for the site report
    // and for the binding sheet, %pdf standing for "site.pdf" and "binding.pdf". `data` is the
    // application-data folder of the templates under %base (empty: the test's own private folder).
    QTest::addColumn<QString>("report"); // "site" or "binding"
    // In these entries a trailing "/" marks a folder, "->" a symbolic link and "=>" a hard link,
    // with mode and uid:gid as numbers.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QByteArray>("sudo"); // the uid, empty: not started through sudo
    // The folder is set as XDG_DATA_HOME, below which the program has a folder of its own name:
    // "nd" puts the templates and font settings into %base/nd/tst_sitedossier_pdf.
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("message"); // LastError(); empty: printed
    // Lists what lies inside the top folders and not these folders themselves: a planted "secret/"
    // that stays empty gives {}, while "nd/tst_sitedossier_pdf/" has an entry.
    QTest::addColumn<QStringList>("after"); // every folder planted; a PDF shows as "PDF", the font
                                            // settings a report writes on its first use as "FONTS"
    QTest::addColumn<QString>("owner");     // "uid:gid mode" of the PDF's name afterwards
    QTest::addColumn<QStringList>("lines"); // the font settings file's debug lines

    // Adds one row for each report named and puts its file name in place of %pdf. %base stays as
    // it is, because the folder exists only once the test function runs and fills it in there.
    auto row = [](const char* tag, const QStringList& reports, const QStringList& planted,
                  const QByteArray& sudo, const QString& data, const QString& pdf, const QString& message,
                  const QStringList& after, const QString& owner, const QStringList& lines = QStringList()) {
        for (const QString& report : reports) {
            const QString name = report + QStringLiteral(".pdf");
            QStringList p = planted;
            QStringList a = after;
            p.replaceInStrings(QStringLiteral("%pdf"), name);
            a.replaceInStrings(QStringLiteral("%pdf"), name);
            QTest::newRow(qPrintable(report + QStringLiteral(": ") + QLatin1String(tag)))
                << report << p << sudo << data << QString(pdf).replace(QStringLiteral("%pdf"), name)
                << QString(message).replace(QStringLiteral("%pdf"), name) << a << owner << lines;
        }
    };
    const QStringList both{"site", "binding"};
    // A folder that only root can enter and a file in it: the target that the planted links try to
    // have overwritten.
    const QStringList secret{"secret/ 0700", "secret/victim.pdf 0600"};
    // Planted files hold "earlier" and their own path. As long as this entry is found, nothing was
    // written through a link.
    const QString victim = QStringLiteral("secret/victim.pdf=earlier secret/victim.pdf");

    // Started through sudo: the PDF is the user's, written with the user's rights.
    row("sudo: a folder of the user", both, {"nd/ 0755 65534:65534"}, "65534", QString(), "nd/%pdf", QString(),
        {"nd/%pdf=PDF"}, "65534:65534 600");
    row("sudo: root's private folder", both, {"secret/ 0700"}, "65534", QString(), "secret/%pdf",
        "cannot write %base/secret/%pdf: no new file can be made in the folder %base/secret (Permission denied)",
        {}, "none");
    // The link is followed with the user's rights, and these end at secret/; the message therefore
    // names the target and not the link. The owner column describes the link itself, which Linux
    // shows with mode 777.
    row("sudo: the user's link into root's private folder", both,
        secret + QStringList{"nd/ 0755 65534:65534", "nd/%pdf->../secret/victim.pdf @65534:65534"}, "65534",
        QString(), "nd/%pdf",
        "cannot write %base/secret/victim.pdf: no new file can be made in the folder %base/secret (Permission "
        "denied)",
        {"nd/%pdf->../secret/victim.pdf", victim}, "65534:65534 777");
    // The user could write the target, since it is their own file. What counts is that a third
    // user made the link in a folder open to all and so chose where the PDF would go.
    row("sudo: another user's link in a sticky folder to the user's own file", both,
        {"tmp/ 1777", "nd/ 0755 65534:65534", "nd/own.pdf 0644 @65534:65534", "tmp/%pdf->../nd/own.pdf @4321:4321"},
        "65534", QString(), "tmp/%pdf",
        "cannot write %base/tmp/%pdf: %base/tmp/%pdf is a link of the user 4321 in %base/tmp, a folder that other "
        "users can write",
        {"nd/own.pdf=earlier nd/own.pdf", "tmp/%pdf->../nd/own.pdf"}, "4321:4321 777");
    // The id has no entry among the system's users, so the program refuses before it writes,
    // although the number is known.
    row("sudo: the user who started the program is unknown", both, {"nd/ 0755 65534:65534"}, "4321", QString(),
        "nd/%pdf",
        "cannot write %base/nd/%pdf: the user who started the program (SUDO_UID 4321) is unknown to this system",
        {}, "none");

    // Run as root: no folder that another user can change is trusted.
    row("sticky folder: another user's link to root's file", both,
        secret + QStringList{"tmp/ 1777", "tmp/%pdf->../secret/victim.pdf @65534:65534"}, QByteArray(), QString(),
        "tmp/%pdf",
        "cannot write %base/tmp/%pdf: %base/tmp/%pdf is a link of the user nobody in %base/tmp, a folder that "
        "other users can write",
        {victim, "tmp/%pdf->../secret/victim.pdf"}, "65534:65534 777");
    // Root could write the file whatever its mode, but its owner would keep hold of it and could
    // change the report afterwards.
    row("sticky folder: another user's 0666 file", both, {"tmp/ 1777", "tmp/%pdf 0666 @65534:65534"}, QByteArray(),
        QString(), "tmp/%pdf",
        "cannot write %base/tmp/%pdf: it is a file of the user nobody in %base/tmp, a folder that other users can "
        "write",
        {"tmp/%pdf=earlier tmp/%pdf"}, "65534:65534 666");
    // Only root can change names in own/, so the file may be replaced. The expected 0:0 600 shows
    // that a new file took the name: writing into the old one would have left 65534:65534 666.
    row("another user's 0666 file in root's folder: replaced by root's own", both,
        {"own/ 0755", "own/%pdf 0666 65534:65534"}, QByteArray(), QString(), "own/%pdf", QString(), {"own/%pdf=PDF"},
        "0:0 600");
    // The file belongs to root, so its owner alone would raise no objection. Its second name gives
    // it away: writing to tmp/%pdf would change shared/file, which is the same file.
    row("sticky folder: a member's hard link to root's 0660 file", both,
        {"tmp/ 1777", "shared/ 0755", "shared/file 0660 0:4242", "tmp/%pdf=>shared/file @4321:4321:4242"},
        QByteArray(), QString(), "tmp/%pdf",
        "cannot write %base/tmp/%pdf: it is a file of the user root with 2 names (hard links) in %base/tmp, a "
        "folder that other users can write",
        {"shared/file=earlier shared/file", "tmp/%pdf=earlier shared/file"}, "0:4242 660");
    // This folder is not open to all, but its owner can still change any name in it, so the link
    // is refused as in the sticky folder.
    row("another user's folder: that user's link to root's file", both,
        secret + QStringList{"nd/ 0755 65534:65534", "nd/%pdf->../secret/victim.pdf @65534:65534"}, QByteArray(),
        QString(), "nd/%pdf",
        "cannot write %base/nd/%pdf: %base/nd/%pdf is a link of the user nobody in %base/nd, a folder of the user "
        "nobody",
        {"nd/%pdf->../secret/victim.pdf", victim}, "65534:65534 777");

    // The binding sheet's template, in a data folder that another user can change.
    const QString sheet = QStringLiteral("nd/tst_sitedossier_pdf/PDFQRCopy.xml");
    // out/ belongs to root and takes the PDF, so in these rows the data folder is the only thing
    // that can be refused.
    const QStringList nobodysData{"nd/ 0755 65534:65534", "nd/tst_sitedossier_pdf/ 0755 65534:65534", "out/ 0755"};
    // The refusal concerns the template's name alone: the font settings and their lock file are
    // still written beside it. The target needs two steps up, as the link lies two folders deep.
    row("the data folder of another user: that user's link at the template's name", {"binding"},
        nobodysData +
            QStringList{"secret/ 0700", "secret/victim 0644", sheet + "->../../secret/victim @65534:65534"},
        QByteArray(), "nd", "out/%pdf",
        "cannot write %base/" + sheet + ": %base/" + sheet +
            " is a link of the user nobody in %base/nd/tst_sitedossier_pdf, a folder of the user nobody",
        {"nd/tst_sitedossier_pdf/", "nd/tst_sitedossier_pdf/setting_pdf.ini=FONTS",
         "nd/tst_sitedossier_pdf/setting_pdf.ini.flock=",
         sheet + "->../../secret/victim", "secret/victim=earlier secret/victim"},
        "none");
    row("the data folder of another user: that user's 0666 file at the template's name", {"binding"},
        nobodysData + QStringList{sheet + " 0666 @65534:65534"}, QByteArray(), "nd", "out/%pdf",
        "cannot write %base/" + sheet +
            ": it is a file of the user nobody in %base/nd/tst_sitedossier_pdf, a "
            "folder of the user nobody",
        {"nd/tst_sitedossier_pdf/", "nd/tst_sitedossier_pdf/setting_pdf.ini=FONTS",
         "nd/tst_sitedossier_pdf/setting_pdf.ini.flock=",
         sheet + "=earlier " + sheet},
        "none");
    // Again root's own file under two names, this time where the template would go. Since
    // shared/file still reads as before, no template was written into it.
    row("a sticky data folder: a member's hard link at the template's name to root's 0660 file", {"binding"},
        {"shared/ 0755", "shared/file 0660 0:4242", "tmp/ 1777", "tmp/tst_sitedossier_pdf/ 1777", "out/ 0755",
         "tmp/tst_sitedossier_pdf/PDFQRCopy.xml=>shared/file @4321:4321:4242"},
        QByteArray(), "tmp", "out/%pdf",
        "cannot write %base/tmp/tst_sitedossier_pdf/PDFQRCopy.xml: it is a file of the user root with 2 "
        "names "
        "(hard links) in %base/tmp/tst_sitedossier_pdf, a folder that other users can write",
        {"shared/file=earlier shared/file", "tmp/tst_sitedossier_pdf/",
         "tmp/tst_sitedossier_pdf/PDFQRCopy.xml=earlier shared/file",
         "tmp/tst_sitedossier_pdf/setting_pdf.ini=FONTS", "tmp/tst_sitedossier_pdf/setting_pdf.ini.flock="},
        "none");

    // The font settings in the data folder: nothing another user put at their name is read or written
    // (the report is printed with the default factors), nor is the data folder made through a link of
    // theirs.
    const QString fonts = QStringLiteral("setting_pdf.ini");
    const QStringList stickyData{"tmp/ 1777", "tmp/tst_sitedossier_pdf/ 1777", "out/ 0755"};
    const QString sticky = QStringLiteral("tmp/tst_sitedossier_pdf/");
    const QString nobodys = QStringLiteral("nd/tst_sitedossier_pdf/");
    // Builds the one debug line that a refused settings file must leave; the reason has the same
    // wording as the refusal of a PDF.
    auto said = [](const QString& file, const QString& why) {
        return QStringList{"SettingsFile: %base/" + file + " counts for nothing: " + why};
    };
    // The message is empty and the PDF belongs to root: refused font settings do not stop the
    // report. In this row and the four after it no lock file is listed, so the refusal comes
    // before one is made.
    row("a sticky data folder: another user's link at the font settings' name to root's file", {"site"},
        stickyData + secret + QStringList{sticky + fonts + "->../../secret/victim.pdf @65534:65534"},
        QByteArray(), "tmp", "out/%pdf", QString(),
        {"out/%pdf=PDF", victim, sticky, sticky + fonts + "->../../secret/victim.pdf"}, "0:0 600",
        said(sticky + fonts,
             "cannot write %base/" + sticky + fonts + ": %base/" + sticky + fonts +
                 " is a link of the user nobody in %base/tmp/tst_sitedossier_pdf, a folder that other "
                 "users can write"));
    row("a sticky data folder: another user's 0666 file at the font settings' name", {"site"},
        stickyData + QStringList{sticky + fonts + " 0666 @65534:65534"}, QByteArray(), "tmp", "out/%pdf",
        QString(), {"out/%pdf=PDF", sticky, sticky + fonts + "=earlier " + sticky + fonts}, "0:0 600",
        said(sticky + fonts,
             "cannot write %base/" + sticky + fonts +
                 ": it is a file of the user nobody in %base/tmp/tst_sitedossier_pdf, a folder that "
                 "other users can write"));
    // Reading would be as wrong as writing here: both names lead to root's file, and its contents
    // must not become the report's factors.
    row("a sticky data folder: a member's hard link at the font settings' name to root's 0660 file", {"site"},
        stickyData + QStringList{"shared/ 0755", "shared/file 0660 0:4242",
                                 sticky + fonts + "=>shared/file @4321:4321:4242"},
        QByteArray(), "tmp", "out/%pdf", QString(),
        {"out/%pdf=PDF", "shared/file=earlier shared/file", sticky, sticky + fonts + "=earlier shared/file"},
        "0:0 600",
        said(sticky + fonts, "cannot write %base/" + sticky + fonts +
                                 ": it is a file of the user root with 2 names (hard links) in "
                                 "%base/tmp/tst_sitedossier_pdf, a folder that other users can write"));
    row("the data folder of another user: that user's link at the font settings' name to root's file",
        {"site"},
        nobodysData + secret + QStringList{nobodys + fonts + "->../../secret/victim.pdf @65534:65534"},
        QByteArray(), "nd", "out/%pdf", QString(),
        {"out/%pdf=PDF", victim, nobodys, nobodys + fonts + "->../../secret/victim.pdf"}, "0:0 600",
        said(nobodys + fonts,
             "cannot write %base/" + nobodys + fonts + ": %base/" + nobodys + fonts +
                 " is a link of the user nobody in %base/nd/tst_sitedossier_pdf, a folder of the user "
                 "nobody"));
    row("the data folder of another user: that user's 0666 file at the font settings' name", {"site"},
        nobodysData + QStringList{nobodys + fonts + " 0666 @65534:65534"}, QByteArray(), "nd", "out/%pdf",
        QString(), {"out/%pdf=PDF", nobodys, nobodys + fonts + "=earlier " + nobodys + fonts}, "0:0 600",
        said(nobodys + fonts,
             "cannot write %base/" + nobodys + fonts +
                 ": it is a file of the user nobody in %base/nd/tst_sitedossier_pdf, a folder of the "
                 "user nobody"));
    // The data folder is to be made where another user's link leads: nothing is made there, and the
    // report, whose template would be written there, is refused.
    row("the data folder to be made through another user's link", {"site"},
        {"nd/ 0755 65534:65534", "secret/ 0700", "out/ 0755", "nd/data->../secret @65534:65534"},
        QByteArray(), "nd/data", "out/%pdf",
        "cannot write %base/nd/data/tst_sitedossier_pdf/PDFCopy.xml: %base/nd/data is a link of the user "
        "nobody in "
        "%base/nd, a folder of the user nobody",
        {"nd/data->../secret"}, "none",
        said("nd/data/tst_sitedossier_pdf/setting_pdf.ini",
             "cannot write %base/nd/data/tst_sitedossier_pdf/setting_pdf.ini: %base/nd/data is a link of the "
             "user "
             "nobody in %base/nd, a folder of the user nobody"));
}

// Plants the row's folders, prints one report under the row's user and data folder, and puts the
// environment and umask back before it compares the reason, the files left, the owner and the
// debug lines.
void tst_sitedossier_pdf::pdfOfTheUserWhoStartedTheProgram()
{
    QFETCH(QString, report);
    QFETCH(QStringList, planted);
    QFETCH(QByteArray, sudo);
    QFETCH(QString, data);
    QFETCH(QString, pdf);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    QFETCH(QString, owner);
    QFETCH(QStringList, lines);
    if (::geteuid() != 0)
        QSKIP("other users' folders, files and links are made by root");
    // Planting comes before the environment and umask change, so neither touches the modes the row
    // asks for.
    const PlantedFiles::Folder site(planted);
    QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
    const QString base = site.base();
    const QStringList folders = site.folders();

    const QByteArray sudoUid = qgetenv("SUDO_UID");
    const QByteArray sudoGid = qgetenv("SUDO_GID");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Puts the variables back if the block below is left early; on the normal path this is done by
    // hand and the guard is dismissed.
    auto restore = qScopeGuard([&] {
        qputenv("SUDO_UID", sudoUid);
        qputenv("SUDO_GID", sudoGid);
        qputenv("XDG_DATA_HOME", dataHome);
    });
    // An empty value stands for a start without sudo. The group gets the same number as the user,
    // 65534 for both.
    qputenv("SUDO_UID", sudo);
    qputenv("SUDO_GID", sudo);
    // Rows without a data folder keep the private one set up in initTestCase.
    if (!data.isEmpty())
        qputenv("XDG_DATA_HOME", QFile::encodeName(base + QLatin1Char('/') + data));
    const QString path = base + QLatin1Char('/') + pdf;
    // With 077 a file created with mode 0666 ends up as 0600, the 600 the rows expect of a new
    // PDF. The umask belongs to the whole process, so it is put back right after printing.
    const mode_t umaskBefore = ::umask(077);
    bool printed = false;
    QString why;
    QStringList said;
    {
        // Created before the dossier, so that lines written from its construction onwards are
        // caught. The inner block ends both before the checks; what these need is copied out
        // first.
        DebugLogCapture log;
        SiteDossier dossier(nullptr, {}, {}, {});
        if (report == QLatin1String("site")) {
            // When the header is refused, printed stays false and LastError() gives the reason, as
            // it does when Save fails.
            if (dossier.createHeader(path, allOptions())) {
                dossier.writeFailedDeviceToFile(QStringLiteral("150"), QStringLiteral("10.0.9.9"),
                                                QStringLiteral("00:AA:BB:CC:DD:EE"), QStringLiteral("Unreachable"),
                                                QStringLiteral("8117"));
                dossier.closeFile();
                printed = dossier.Save(nullptr, path);
            }
        } else {
            printed = dossier.GenerateSkyvanePdf(path, QStringLiteral("CODE"), QStringLiteral("1"), QString(),
                                                 QString(), QStringLiteral("Flat 1"));
        }
        why = dossier.LastError();
        for (const QString& line : log.lines()) {
            if (line.startsWith(QLatin1String("SettingsFile: ")))
                said << line;
        }
    }
    ::umask(umaskBefore);
    restore.dismiss();
    // Done before the checks, because pdfText starts pdftotext, which inherits the environment.
    qputenv("SUDO_UID", sudoUid);
    qputenv("SUDO_GID", sudoGid);
    qputenv("XDG_DATA_HOME", dataHome);

    message.replace(QStringLiteral("%base"), base);
    QCOMPARE(why, message);
    // A reason and a printed PDF exclude each other: an empty message must mean success and any
    // other a failure.
    QCOMPARE(printed, message.isEmpty());
    if (printed)
        QVERIFY(pdfText(path).contains(report == QLatin1String("site") ? QStringLiteral("Unreachable")
                                                                       : QStringLiteral("Flat 1")));
    // Nothing but what was planted, the PDF and the font settings of a first use (the INI form: groups
    // in the order of their names) with their lock file is left.
    const QByteArray fonts =
        "[FONT_BIG]\nvalue=2.12\n\n[FONT_MEDIUM]\nvalue=0.682\n\n[FONT_MORE_SMALL]\nvalue=0.48\n\n"
        "[FONT_SMALL]\nvalue=0.55\n";
    // PDFs and font settings are reduced to a word, as a PDF's bytes cannot be written into a row.
    // The settings must match to the byte to count as "FONTS"; anything else is shown as it is and
    // fails the comparison legibly.
    const QStringList found = PlantedFiles::contents(base, folders, [&fonts](const QByteArray& bytes) {
        return bytes.startsWith("%PDF-") ? QStringLiteral("PDF")
               : bytes == fonts          ? QStringLiteral("FONTS")
                                         : QString::fromUtf8(bytes);
    });
    // The rows name their entries in the order that reads best, while the lists are compared
    // position by position.
    after.sort();
    QCOMPARE(found, after);
    // "none" stands for a path where nothing exists, which is how a refused PDF shows in most rows
    // without a planted file.
    QCOMPARE(PlantedFiles::owner(path), owner);
    // The settings file may be tried more than once for one report; what counts is which lines
    // appear, not how often. Rows without lines require that there are none at all.
    said.removeDuplicates();
    lines.replaceInStrings(QStringLiteral("%base"), base);
    QCOMPARE(said, lines);
}

QTEST_MAIN(tst_sitedossier_pdf)
#include "tst_sitedossier_pdf.moc"
