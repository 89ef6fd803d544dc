// Template elements, page flow, escaping and the identity rows, compared with the literal lines
// and attributes the template format gives.
#include "dossierfixtures.h"

#include "devicemodel/eeprom__base.h"
#include "sitedossier/sitedossier.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace DossierFixture;

// Calls the drawing methods of a SiteDossier directly and compares the XML they put into a text
// stream, without opening a template or printing. write() lends a drawing call a stream over a
// string; the test then matches that string whole or parses it into attributes with the fixture's
// elements() and labels(). Vertical places are an offset plus 28 per row, so offset 35 at row 3
// gives 119. init() builds a new dossier before each test and data row, because the page number
// lives in the object and decides when a page is full.
class tst_sitedossier_elements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void labelLine();
    void labelTextColour_data();
    void labelTextColour();
    void labelValueAndBorderWidth();
    void lines();
    void picture();
    void pageBreak_data();
    void pageBreak();
    void buttonEntry();
    void buttonEntryAcrossPages();
    void listBlock_data();
    void listBlock();
    void escaping_data();
    void escaping();
    void identityRow_data();
    void identityRow();
    void failedRow();

private:
    QString write(const std::function<void(QTextStream*)>& body);
    // Declared before m_dossier and so destroyed after it: the folders the dossier works in
    // outlive the object.
    QTemporaryDir m_dir;
    // Replaced by init() before each test function and data row; holds the page number that
    // pageBreak() and buttonEntryAcrossPages() depend on.
    std::unique_ptr<SiteDossier> m_dossier;
};

// Runs once, ahead of the first init(). The folders have to be isolated before a SiteDossier
// exists, since its constructor deletes template files it finds in the application-data folder.
void tst_sitedossier_elements::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateFolders(m_dir);
}

// Null and empty arguments are enough, as the drawing methods get their content as parameters and
// identityRow() passes its own device view. With the old dossier kept, a page broken in one test
// would move the limit from 32 rows to 38 in the next.
void tst_sitedossier_elements::init()
{
    m_dossier = std::make_unique<SiteDossier>(nullptr, QList<QByteArray>(),
                                              QMap<unsigned short, NorvaDevice_FileManager*>(), QByteArray());
}

// Gives body a stream over a local string and returns what was written. The stream lives just for
// the call, so body must not keep the pointer.
QString tst_sitedossier_elements::write(const std::function<void(QTextStream*)>& body)
{
    QString text;
    QTextStream stream(&text);
    body(&stream);
    stream.flush();
    return text;
}

// Pins the complete line of a label, attribute order and spelling included, so a reordered
// attribute fails here even though the XML would mean the same. The first colour passed goes to
// backgroundColor, the second to the five border colours; true and false are bold and italic.
void tst_sitedossier_elements::labelLine()
{
    // Row 3 at offset 35 gives top 35 + 3 * 28 = 119. The text gets a space on either side and the
    // border width 2 gets its unit, 2px.
    const QString text = write([this](QTextStream* s) {
        m_dossier->DrawLabel(s, 3, 10, 35, 31, QStringLiteral("abc"), 27, QStringLiteral("rgba(1,2,3,255)"),
                             QStringLiteral("rgba(4,5,6,255)"), true, false, QStringLiteral("2"),
                             QStringLiteral("hCenter"), QStringLiteral("6"));
    });
    QCOMPARE(text,
             QStringLiteral(
                 "      <TContainerField borderTop=\"rgba(4,5,6,255)\" height=\"27\" format=\"\" width=\"31\" "
                 "autoHeight=\"0\" aligmentH=\"hCenter\" borderWidth=\"2px\" value=\" abc \" type=\"label\" "
                 "borderRight=\"rgba(4,5,6,255)\" highlighting=\"\" fontSize=\"6\" textWrap=\"0\" name=\"spippolino\" "
                 "fontColor=\"rgba(0,0,0,255)\" fontItalic=\"0\" borderBottom=\"rgba(4,5,6,255)\" left=\"10\" "
                 "borderColor=\"rgba(4,5,6,255)\" fontUnderline=\"0\" fontFamily=\"Fira Sans\" "
                 "borderLeft=\"rgba(4,5,6,255)\" borderStyle=\"solid\" aligmentV=\"vCenter\" fontStrikeout=\"0\" "
                 "printing=\"1\" top=\"119\" groupName=\"\" fontBold=\"1\" backgroundColor=\"rgba(1,2,3,255)\"/>\n"));
}

// The marker text Device not found turns the label to rgba(255,0,0,200) and wins over a given
// colour. It is found anywhere in the text, but with its capital D.
void tst_sitedossier_elements::labelTextColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("given"); // empty: the plain label
    QTest::addColumn<QString>("colour");
    QTest::newRow("plain") << "Trig relay 1" << "" << "rgba(0,0,0,255)";
    QTest::newRow("not found") << "Device not found" << "" << "rgba(255,0,0,200)";
    QTest::newRow("reference") << "12 (Device not found)" << "" << "rgba(255,0,0,200)";
    // The search is case-sensitive, so this text stays black.
    QTest::newRow("lower case") << "device not found" << "" << "rgba(0,0,0,255)";
    QTest::newRow("coloured") << "Lobby" << "rgba(203,50,52,255)" << "rgba(203,50,52,255)";
    QTest::newRow("coloured not found") << "x Device not found" << "rgba(203,50,52,255)" << "rgba(255,0,0,200)";
}

// One table serves both drawing methods: they take the same arguments, except that
// DrawLabelColorText has the text colour after the height.
void tst_sitedossier_elements::labelTextColour()
{
    QFETCH(QString, text);
    QFETCH(QString, given);
    QFETCH(QString, colour);
    const QString xml = write([&](QTextStream* s) {
        if (given.isEmpty())
            m_dossier->DrawLabel(s, 0, 1, 2, 3, text, 4, QString(), QString(), false, false, QString(),
                                 QStringLiteral("hLeft"), QStringLiteral("9"));
        else
            m_dossier->DrawLabelColorText(s, 0, 1, 2, 3, text, 4, given, QString(), QString(), false, false,
                                          QString(), QStringLiteral("hLeft"), QStringLiteral("9"));
    });
    const QList<Element> l = labels(xml);
    // Stops the test before first() is called on an empty list.
    QCOMPARE(l.size(), 1);
    QCOMPARE(l.first()[QStringLiteral("fontColor")], colour);
}

// Empty text and empty border width. The padding is added regardless, which leaves two spaces, and
// the unit is appended to nothing, which leaves px. Row 0 adds nothing to the offset, so top stays
// 2.
void tst_sitedossier_elements::labelValueAndBorderWidth()
{
    const QString xml = write([this](QTextStream* s) {
        m_dossier->DrawLabel(s, 0, 1, 2, 3, QString(), 4, QString(), QString(), false, true, QString(),
                             QStringLiteral("hLeft"), QStringLiteral("9"));
    });
    const QList<Element> l = labels(xml);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l.first()[QStringLiteral("value")], QStringLiteral("  "));
    QCOMPARE(l.first()[QStringLiteral("borderWidth")], QStringLiteral("px"));
    QCOMPARE(l.first()[QStringLiteral("fontItalic")], QStringLiteral("1"));
    QCOMPARE(l.first()[QStringLiteral("top")], QStringLiteral("2"));
}

// A line carries its place in the lineStart and lineEnd attributes; top and left are -10 and width
// and height 10 for both lines here, however long they are.
void tst_sitedossier_elements::lines()
{
    const QString text = write([this](QTextStream* s) {
        // Row 2 at offset 35 gives y = 35 + 2 * 28 = 91 at both ends, and x runs from 139 to 139 +
        // 618 = 757. The flag true means dashed; the last argument is the border width.
        m_dossier->DrawHorizontalLine(s, 2, 139, 35, 618, true, 2);
        // Row 1 at offset 33: y runs from 33 + 28 = 61 to 61 + 28 = 89, one row height, with x
        // fixed at 287.
        m_dossier->DrawVerticalLine(s, 1, 287, 33, 28, false, 1);
    });
    QCOMPARE(text,
             QStringLiteral("      <TContainerLine type=\"line\" borderWidth=\"2px\" width=\"10\" height=\"10\" "
                            "lineStartX=\"139\" lineStartY=\"91\" arrowEnd=\"0\" name=\"line1\" arrowStart=\"0\" "
                            "groupName=\"\" top=\"-10\" printing=\"1\" left=\"-10\" borderStyle=\"dashed\" "
                            "lineEndX=\"757\" borderColor=\"rgba(0,0,0,255)\" lineEndY=\"91\"/>\n"
                            "      <TContainerLine type=\"line\" borderWidth=\"1px\" width=\"10\" height=\"10\" "
                            "lineStartX=\"287\" lineStartY=\"61\" arrowEnd=\"0\" name=\"line1\" arrowStart=\"0\" "
                            "groupName=\"\" top=\"-10\" printing=\"1\" left=\"-10\" borderStyle=\"solid\" "
                            "lineEndX=\"287\" borderColor=\"rgba(0,0,0,255)\" lineEndY=\"89\"/>\n"));
}

// Pins the complete line of an image. The Base64 text goes into picture unchanged, and the last
// argument becomes borderWidth 6px although borderStyle is none. Row 1 at offset 39 gives top 39 +
// 28 = 67.
void tst_sitedossier_elements::picture()
{
    const QString text = write([this](QTextStream* s) {
        m_dossier->DrawImage(s, 1, 728, 39, 28, 15, QStringLiteral("iVBORw0KGgo="), QStringLiteral("rgba(1,1,1,0)"),
                             QStringLiteral("6"));
    });
    QCOMPARE(text,
             QStringLiteral(
                 "      <TContainerField borderTop=\"\" fontBold=\"0\" type=\"image\" picture=\"iVBORw0KGgo=\" "
                 "name=\"image1\" fontItalic=\"0\" borderBottom=\"\" aligmentH=\"hLeft\" left=\"728\" "
                 "fontFamily=\"MS Shell Dlg 2\" fontColor=\"rgba(0,0,0,255)\" borderWidth=\"6px\" width=\"28\" "
                 "borderLeft=\"\" borderRight=\"\" fontSize=\"10\" aligmentV=\"vCenter\" top=\"67\" groupName=\"\" "
                 "fontUnderline=\"0\" fontStrikeout=\"0\" value=\"\" ignoreAspectRatio=\"1\" imgFormat=\"PNG\" "
                 "backgroundColor=\"rgba(1,1,1,0)\" borderColor=\"rgba(0,0,0,0)\" height=\"15\" borderStyle=\"none\" "
                 "printing=\"1\" autoHeight=\"0\"/>\n"));
}

// The first page holds rows 0 to 31, later pages rows 0 to 37. A row within the limit comes back
// unchanged and nothing is written; one beyond it closes the page and comes back as 0. closedPage
// is the number of the page expected to close, empty when none does.
void tst_sitedossier_elements::pageBreak_data()
{
    QTest::addColumn<int>("breaksBefore"); // pages already broken
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("closedPage");
    QTest::newRow("first page, last row") << 0 << 31 << 31 << "";
    QTest::newRow("first page, full") << 0 << 32 << 0 << "1";
    QTest::newRow("later page, last row") << 1 << 37 << 37 << "";
    QTest::newRow("later page, full") << 1 << 38 << 0 << "2";
}

// The returned value is the row to draw at, so a caller has to go on with it and not with the row
// it passed in.
void tst_sitedossier_elements::pageBreak()
{
    QFETCH(int, breaksBefore);
    QFETCH(int, row);
    QFETCH(int, expected);
    QFETCH(QString, closedPage);
    QString ignored;
    // The earlier breaks write to a stream of their own, so that text below holds just the call
    // under test.
    QTextStream sink(&ignored);
    // Row 40 lies past both limits, so each turn breaks one page. One turn leaves the dossier on
    // page 2, where the higher limit holds.
    for (int i = 0; i < breaksBefore; ++i)
        m_dossier->checkIfNeedToCreateAnotherPage(40, &sink);
    unsigned int result = 0;
    const QString text = write([&](QTextStream* s) { result = m_dossier->checkIfNeedToCreateAnotherPage(row, s); });
    // Cast because QCOMPARE wants both sides of one type and the method returns an unsigned row.
    QCOMPARE(int(result), expected);
    if (closedPage.isEmpty()) {
        QCOMPARE(text, QString());
        return;
    }
    // The footer names the page being closed and pageNo the page being opened: closing page 1
    // gives Page Number 1 and pageNo 2. The first arg() fills %1, the second %2.
    const int closed = closedPage.toInt();
    QCOMPARE(m_dossier->GetPageNumber(), closed + 1);
    QCOMPARE(text,
             QStringLiteral(
                 "    </ReportBand>\n"
                 "<ReportBand height=\"50\" name=\"PageFooterBand\" width=\"760\" left=\"40\" top=\"1079\" "
                 "type=\"PageFooter\">\n"
                 "  <TContainerField autoHeight=\"0\" borderBottom=\"rgba(255,255,255,255)\" highlighting=\"\" "
                 "fontSize=\"6\" borderTop=\"rgba(255,255,255,255)\" textWrap=\"1\" fontItalic=\"1\" "
                 "aligmentH=\"hCenter\" printing=\"1\" fontFamily=\"Fira Sans\" fontBold=\"0\" width=\"140\" "
                 "top=\"50\" borderWidth=\"0px\" backgroundColor=\"rgba(255,255,255,255)\" fontUnderline=\"0\" "
                 "fontColor=\"rgba(0,0,0,255)\" borderRight=\"rgba(255,255,255,255)\" type=\"label\" "
                 "fontStrikeout=\"0\" borderLeft=\"rgba(255,255,255,255)\" height=\"30\" format=\"\" "
                 "value=\"Page Number %1\" aligmentV=\"vCenter\" name=\"field1\" groupName=\"\" "
                 "borderColor=\"rgba(255,255,255,255)\" borderStyle=\"solid\" left=\"680\"/>\n"
                 "</ReportBand>\n"
                 "  </Report>\n"
                 "  <Report marginsTop=\"40\" pageNo=\"%2\" marginsLeft=\"40\" orientation=\"0\" pageWidth=\"840\" "
                 "marginsRight=\"40\" marginsBottom=\"40\" pageHeight=\"1188\">\n"
                 "    <ReportBand type=\"MasterHeader\" height=\"320\" showInGroup=\"0\" name=\"MasterHeaderBand\" "
                 "width=\"760\" top=\"40\" left=\"40\">\n")
                 .arg(closed)
                 .arg(closed + 1));
}

// An entry takes two rows, so starting at row 2 it returns 4, the next free row. The elements are
// checked by index, which makes the drawing order part of the test: a new element in the middle
// shifts the numbers after it.
void tst_sitedossier_elements::buttonEntry()
{
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* s) {
        next = m_dossier->DrawButtonsObj(s, 2, 139, 35, 620, QStringLiteral("rgba(9,9,9,255)"), 20, 20,
                                         QStringLiteral(" In standby: "), QStringLiteral("Disabled"),
                                         QStringLiteral(" In conversation: "), QStringLiteral("Trig local output 2"),
                                         QStringLiteral(" IN1 "), QStringLiteral("aWNvbg=="));
    });
    QCOMPARE(next, 4u);
    const QList<Element> e = elements(xml);
    // Checked first, as the indices below run up to 12.
    QCOMPARE(e.size(), 13);
    // Marker cell, dashed rule, icon centred in the marker column (c1 = 93), frame line.
    QCOMPARE(e[0][QStringLiteral("left")], QStringLiteral("139"));
    // The cell starts two units above the offset passed in: 33 + 2 * 28 = 89.
    QCOMPARE(e[0][QStringLiteral("top")], QStringLiteral("89"));
    QCOMPARE(e[0][QStringLiteral("width")], QStringLiteral("93"));
    QCOMPARE(e[1][QStringLiteral("borderStyle")], QStringLiteral("dashed"));
    QCOMPARE(e[1][QStringLiteral("lineEndX")], QStringLiteral("758"));
    // Integer division: 139 + (93 - 20) / 2 = 139 + 36 = 175.
    QCOMPARE(e[2][QStringLiteral("left")], QStringLiteral("175"));
    QCOMPARE(e[2][QStringLiteral("top")], QStringLiteral("93"));
    // Value column at 139 + 93 + 147 - 3, label column at 232 (147 - 2 wide, italic).
    QCOMPARE(e[4][QStringLiteral("left")], QStringLiteral("376"));
    // The value cell ends at 376 + 378 = 754, short of the right frame line at 757.
    QCOMPARE(e[4][QStringLiteral("width")], QStringLiteral("378"));
    QCOMPARE(e[4][QStringLiteral("value")], QStringLiteral(" Disabled "));
    QCOMPARE(e[5][QStringLiteral("left")], QStringLiteral("232"));
    QCOMPARE(e[5][QStringLiteral("width")], QStringLiteral("145"));
    QCOMPARE(e[5][QStringLiteral("fontItalic")], QStringLiteral("1"));
    QCOMPARE(e[6][QStringLiteral("lineStartX")], QStringLiteral("757"));
    // Second row: caption in a 32 high marker cell, the second pair, the bottom rule (c4 = 524).
    QCOMPARE(e[7][QStringLiteral("value")], QStringLiteral("  IN1  "));
    // Row 3 at offset 30: 30 + 3 * 28 = 114, and with height 32 the cell reaches down to 146.
    QCOMPARE(e[7][QStringLiteral("top")], QStringLiteral("114"));
    QCOMPARE(e[7][QStringLiteral("height")], QStringLiteral("32"));
    QCOMPARE(e[9][QStringLiteral("value")], QStringLiteral(" Trig local output 2 "));
    // The rule starts at the label column and ends at 232 + 524 = 756; its y is 35 + 3 * 28 = 119.
    QCOMPARE(e[12][QStringLiteral("lineStartX")], QStringLiteral("232"));
    QCOMPARE(e[12][QStringLiteral("lineEndX")], QStringLiteral("756"));
    QCOMPARE(e[12][QStringLiteral("lineStartY")], QStringLiteral("119"));
}

// The entry starts on the first page's last row, 31. Its second row would be 32, so the page
// breaks between the two, the caption lands on row 0 and the next free row is 1. An entry is not
// kept together on one page.
void tst_sitedossier_elements::buttonEntryAcrossPages()
{
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* s) {
        next = m_dossier->DrawButtonsObj(s, 31, 139, 35, 620, QStringLiteral("rgba(9,9,9,255)"), 20, 20,
                                         QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                         QStringLiteral("d"), QStringLiteral("CAP"), QString());
    });
    QCOMPARE(next, 1u);
    QCOMPARE(m_dossier->GetPageNumber(), 2);
    QCOMPARE(xml.count(QStringLiteral("PageFooterBand")), 1);
    // The caption row stands at row 0 of the new page.
    const int breakAt = xml.indexOf(QStringLiteral("pageNo=\"2\""));
    // Rules out -1, the result for text not found, before the position is used below.
    QVERIFY(breakAt > 0);
    QVERIFY(xml.indexOf(QStringLiteral("value=\" CAP \"")) > breakAt);
    // The caption's offset 30 at row 0 gives top 30; in buttonEntry() the same cell stands at 114
    // on row 3.
    QVERIFY(xml.mid(breakAt).contains(QStringLiteral("top=\"30\"")));
}

// A thin rule stands between neighbouring entries, so n entries give n - 1 of them. The caption
// appears from two entries on; a single entry goes without it.
void tst_sitedossier_elements::listBlock_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("separators");
    QTest::addColumn<bool>("captionShown");
    QTest::newRow("empty") << QStringList() << 0 << false;
    QTest::newRow("one entry") << QStringList{"A: "} << 0 << false;
    QTest::newRow("two entries") << QStringList{"A: ", "B: "} << 1 << true;
    QTest::newRow("three entries") << QStringList{"A: ", "B: ", "C: "} << 2 << true;
}

// The fetched variable labels hides the fixture's labels() inside this method, so the XML is read
// with elements() and labelTexts().
void tst_sitedossier_elements::listBlock()
{
    QFETCH(QStringList, labels);
    QFETCH(int, separators);
    QFETCH(bool, captionShown);
    unsigned int next = 0;
    QStringList values;
    for (int i = 0; i < labels.size(); ++i)
        values << QStringLiteral("v%1").arg(i);
    const QString xml = write([&](QTextStream* s) {
        next = m_dossier->DrawListObj(s, 5, 139, 35, 620, QStringLiteral("rgba(9,9,9,255)"), 20, 20, labels, values,
                                      QStringLiteral("CAPTION"), QStringLiteral("aWNvbg=="));
    });
    // One row per entry: from row 5, three entries give 8, and an empty list gives back 5.
    QCOMPARE(int(next), 5 + labels.size());
    if (labels.isEmpty()) {
        QCOMPARE(xml, QString());
        return;
    }
    int thin = 0;
    for (const Element& e : elements(xml)) {
        // A width of 1px marks a separator; lines of other widths do not count.
        if (e.tag == QLatin1String("TContainerLine") && e[QStringLiteral("borderWidth")] == QLatin1String("1px"))
            ++thin;
    }
    QCOMPARE(thin, separators);
    QCOMPARE(labelTexts(xml).contains(QStringLiteral("CAPTION")), captionShown);
    QVERIFY(labelTexts(xml).contains(QStringLiteral("v0")));
}

// Covers what a double-quoted XML attribute needs: ampersand, less-than and double quote are
// escaped, while greater-than and apostrophe stay. Characters that XML 1.0 does not allow are
// dropped, not replaced.
void tst_sitedossier_elements::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Lobby 1" << "Lobby 1";
    QTest::newRow("ampersand") << "A&B" << "A&amp;B";
    QTest::newRow("less than") << "<b>" << "&lt;b>";
    QTest::newRow("quote and apostrophe") << "say \"hi\" it's" << "say &quot;hi&quot; it's";
    // The input counts as plain text, so the ampersand of an entity already in it is escaped
    // again. Text must therefore pass through the method just once.
    QTest::newRow("twice") << "A&amp;B" << "A&amp;amp;B";
    // The literals are split because a hex escape takes in the hex digits that follow it: without
    // the split, b and c would become part of the codes. Code 0x7F stays, as XML 1.0 allows it.
    QTest::newRow("controls dropped") << QString::fromUtf8("a\x01" "b\x1f" "c\x7f") << QString::fromUtf8("abc\x7f");
    QTest::newRow("line feed kept") << "a\nb\tc" << "a\nb\tc";
    QTest::newRow("non-ASCII kept") << QString::fromUtf8("Caff\xc3\xa8") << QString::fromUtf8("Caff\xc3\xa8");
    // Half a surrogate pair is no character; it goes, and x and y close up.
    QTest::newRow("lone surrogate") << (QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")) << "xy";
    QTest::newRow("noncharacter") << (QStringLiteral("x") + QChar(0xFFFE)) << "x";
}

void tst_sitedossier_elements::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(SiteDossier::ReinterpretateCharacters(text), escaped);
}

// Both rows use model number 16 in the image; the submodel alone tells TZ 8107 from TZ 8107X.
void tst_sitedossier_elements::identityRow_data()
{
    QTest::addColumn<int>("submodel");
    QTest::addColumn<QString>("model");
    QTest::newRow("submodel 1") << 1 << "TZ 8107";
    QTest::newRow("submodel 128") << 128 << "TZ 8107X";
}

void tst_sitedossier_elements::identityRow()
{
    QFETCH(int, submodel);
    QFETCH(QString, model);
    QByteArray data = image(32768, 16, 2, 6, 0, 321, QByteArray::fromHex("0A000107"), "Gate & \"Main\" <1>",
                            QByteArray::fromHex("001A2B3C4D5E"), uchar(submodel));
    // The view is given a raw pointer into data, so data must stay alive and keep its size until
    // the row is drawn.
    eeprom__base view(reinterpret_cast<unsigned char*>(data.data()), 32768);
    const QString xml = write([&](QTextStream* s) { m_dossier->writeGeneralSettingToReport(&view, 2, nullptr, s); });
    const QList<Element> cells = labels(xml);
    QCOMPARE(cells.size(), 5);
    QCOMPARE(labelTexts(xml), (QStringList{"321", "00:1A:2B:3C:4D:5E", "10.0.1.7", model,
                                           "Gate & \"Main\" <1>"}));
    // labelTexts() returns texts without padding and with entities resolved; this check looks at
    // the raw line, where both have to be present.
    QVERIFY(xml.contains(QStringLiteral("value=\" Gate &amp; &quot;Main&quot; &lt;1> \"")));
    // Neighbouring cells overlap by one to three units: 10 + 31 = 41 against 40, and 219 + 71 =
    // 290 against 287. The last cell ends at 287 + 471 = 758.
    const int lefts[5] = {10, 40, 139, 219, 287};
    const int widths[5] = {31, 101, 81, 71, 471};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(cells[i][QStringLiteral("left")].toInt(), lefts[i]);
        QCOMPARE(cells[i][QStringLiteral("width")].toInt(), widths[i]);
        // Row 2 at offset 33: 33 + 2 * 28 = 89.
        QCOMPARE(cells[i][QStringLiteral("top")], QStringLiteral("89"));
        QCOMPARE(cells[i][QStringLiteral("fontBold")], QStringLiteral("1"));
        QCOMPARE(cells[i][QStringLiteral("aligmentH")], QStringLiteral("hCenter"));
        QCOMPARE(cells[i][QStringLiteral("fontSize")], QStringLiteral("6"));
        // The description, last in the row, has a border of width 0; the other four have 2px.
        QCOMPARE(cells[i][QStringLiteral("borderWidth")], i == 4 ? QStringLiteral("0px") : QStringLiteral("2px"));
    }
}

// Draws a failed device from texts instead of an image. The arguments come as ID, address, MAC,
// description, model, but the cells run ID, MAC, address, model, description; as the arguments are
// strings throughout, the compiler would not notice a swap, and this comparison does.
void tst_sitedossier_elements::failedRow()
{
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* s) {
        next = m_dossier->writeFailToReport(QStringLiteral("7&"), QStringLiteral("10.0.0.7"),
                                            QStringLiteral("00:11:22:33:44:55"), QStringLiteral("Hall & <Stairs>"),
                                            QStringLiteral("8107"), 5, nullptr, s);
    });
    QCOMPARE(next, 6u);
    const QList<Element> cells = labels(xml);
    QCOMPARE(cells.size(), 5);
    QCOMPARE(labelTexts(xml), (QStringList{"7&", "00:11:22:33:44:55", "10.0.0.7", "8107", "Hall & <Stairs>"}));
    for (const Element& c : cells) {
        QCOMPARE(c[QStringLiteral("fontColor")], QStringLiteral("rgba(203,50,52,255)"));
        // Row 5 at offset 33: 33 + 5 * 28 = 173.
        QCOMPARE(c[QStringLiteral("top")], QStringLiteral("173"));
    }
    // At the last row of the first page the row is written, then the page breaks.
    const QString last = write([&](QTextStream* s) {
        // Row 31 gives top 33 + 31 * 28 = 901. The row after it, 32, is past the first page's
        // limit, so the break happens within this call and the caller gets 0 to go on with.
        next = m_dossier->writeFailToReport(QStringLiteral("1"), QString(), QString(), QString(), QString(), 31,
                                            nullptr, s);
    });
    QCOMPARE(next, 0u);
    QVERIFY(last.indexOf(QStringLiteral("top=\"901\"")) < last.indexOf(QStringLiteral("PageFooterBand")));
}

QTEST_MAIN(tst_sitedossier_elements)
#include "tst_sitedossier_elements.moc"
