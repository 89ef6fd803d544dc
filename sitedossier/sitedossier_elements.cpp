// The element vocabulary of the template: labels, lines, pictures, the two composite blocks
// (button entry and list), the page break and the escaping of device texts.
#include "sitedossier.h"

#include "templatewriter.h"

#include <QTextStream>

#include <cmath>

namespace {

const QString Black = QStringLiteral("rgba(0,0,0,255)");
const QString White = QStringLiteral("rgba(255,255,255,255)");
const QString Warning = QStringLiteral("rgba(255,0,0,200)");
const QString PictureBackground = QStringLiteral("rgba(255,255,230,0) transparent");
// Searched for in each label text by labelLine; it must match the wording that callButtons puts in
// front of an unknown device.
const QString NotFound = QStringLiteral("Device not found");
// Vertical distance between two rows. Callers give top as the offset for row 0, and the drawing
// code adds 28 for each row.
constexpr unsigned int RowHeight = 28;
// The last usable row, counted from 0, on page 1; LastRow applies to all later pages.
// checkIfNeedToCreateAnotherPage compares against them.
constexpr unsigned int FirstPageLastRow = 31;
constexpr unsigned int LastRow = 37;

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Top 33 in row 4 gives 33 + 4 * 28 = 145. The sum is unsigned: a slightly negative top still
// works from row 1 on, but a total below zero would wrap to a huge number.
QString topText(int top, unsigned int row)
{
    return QString::number(uint32_t(top) + RowHeight * row);
}

// Builds the label element for both DrawLabel and DrawLabelColorText, so a change to its
// attributes reaches all labels of the report. One border colour serves all four sides.
QString labelLine(unsigned int row, int left, int top, int width, const QString& text, int height,
                  const QString& textColor, const QString& background, const QString& border, bool bold, bool italic,
                  const QString& borderWidth, const QString& alignment, const QString& fontSize)
{
    // The text is padded with one space on each side, which keeps it off the cell's edge. A text
    // containing the NotFound words gets the Warning colour whatever textColor says. An empty
    // borderWidth leaves just the unit px.
    return TemplateWriter::element(
        "      ", "TContainerField",
        {{"borderTop", border},
         {"height", QString::number(height)},
         {"format", QString()},
         {"width", QString::number(width)},
         {"autoHeight", QStringLiteral("0")},
         {"aligmentH", alignment},
         {"borderWidth", borderWidth + QStringLiteral("px")},
         {"value", QLatin1Char(' ') + text + QLatin1Char(' ')},
         {"type", QStringLiteral("label")},
         {"borderRight", border},
         {"highlighting", QString()},
         {"fontSize", fontSize},
         {"textWrap", QStringLiteral("0")},
         {"name", QStringLiteral("spippolino")},
         {"fontColor", text.contains(NotFound) ? Warning : textColor},
         {"fontItalic", flagText(italic)},
         {"borderBottom", border},
         {"left", QString::number(left)},
         {"borderColor", border},
         {"fontUnderline", QStringLiteral("0")},
         {"fontFamily", QStringLiteral("Fira Sans")},
         {"borderLeft", border},
         {"borderStyle", QStringLiteral("solid")},
         {"aligmentV", QStringLiteral("vCenter")},
         {"fontStrikeout", QStringLiteral("0")},
         {"printing", QStringLiteral("1")},
         {"top", topText(top, row)},
         {"groupName", QString()},
         {"fontBold", flagText(bold)},
         {"backgroundColor", background}});
}

// The line is placed by its start and end points alone; left, top, width and height are the same
// constants for every line. Both y values must already include the row offset.
QString lineLine(int startX, uint32_t startY, int endX, uint32_t endY, bool dashed, int borderWidth)
{
    return TemplateWriter::element("      ", "TContainerLine",
                                   {{"type", QStringLiteral("line")},
                                    {"borderWidth", QString::number(borderWidth) + QStringLiteral("px")},
                                    {"width", QStringLiteral("10")},
                                    {"height", QStringLiteral("10")},
                                    {"lineStartX", QString::number(startX)},
                                    {"lineStartY", QString::number(startY)},
                                    {"arrowEnd", QStringLiteral("0")},
                                    {"name", QStringLiteral("line1")},
                                    {"arrowStart", QStringLiteral("0")},
                                    {"groupName", QString()},
                                    {"top", QStringLiteral("-10")},
                                    {"printing", QStringLiteral("1")},
                                    {"left", QStringLiteral("-10")},
                                    {"borderStyle", dashed ? QStringLiteral("dashed") : QStringLiteral("solid")},
                                    {"lineEndX", QString::number(endX)},
                                    {"borderColor", Black},
                                    {"lineEndY", QString::number(endY)}});
}

// The columns of the blocks, from their width.
struct Columns
{
    int c1;
    int c2;
    int c3;
    int c4;
    // Cuts a block into marker column c1, label column c2 and value column c3; c4 is the length of
    // the rules that run under label and value. A width of 619 gives 93, 147, 377 and 523.
    // Truncation keeps whole coordinates, so c4 can be one less than c2 + c3, as it is here (524).
    explicit Columns(int w)
        : c1(int(std::trunc(w / 6.596))), c2(int(std::trunc(w / 4.19))), c3(int(std::trunc(w / 1.64))),
          c4(int(std::trunc(w / 1.1832)))
    {
    }
};

// The character range of XML 1.0: tab, line feed, carriage return and everything from 0x20 up,
// except the surrogates, 0xFFFE and 0xFFFF. Other control characters cannot appear in a document
// even when escaped.
bool isXmlCharacter(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

} // namespace

// Writes straight to the stream, without checking that the row fits the page; the caller must have
// taken row from checkIfNeedToCreateAnotherPage. Background and border colour are neighbouring
// strings, so the compiler will not notice if they are swapped.
void SiteDossier::DrawLabel(QTextStream* stream, unsigned int row, int left, int top, int width, QString text,
                            int height, QString backgroundColor, QString borderColor, bool bold, bool italic,
                            QString borderWidth, QString alignment, QString fontSize)
{
    *stream << labelLine(row, left, top, width, text, height, Black, backgroundColor, borderColor, bold, italic,
                         borderWidth, alignment, fontSize);
}

// Takes the text colour before the background, so its arguments from there on sit one place later
// than in DrawLabel. The requested colour still yields to the warning red for a device that was
// not found.
void SiteDossier::DrawLabelColorText(QTextStream* stream, unsigned int row, int left, int top, int width,
                                     QString text, int height, QString textColor, QString backgroundColor,
                                     QString borderColor, bool bold, bool italic, QString borderWidth,
                                     QString alignment, QString fontSize)
{
    *stream << labelLine(row, left, top, width, text, height, textColor, backgroundColor, borderColor, bold, italic,
                         borderWidth, alignment, fontSize);
}

void SiteDossier::DrawHorizontalLine(QTextStream* stream, unsigned int row, int left, int top, int length,
                                     bool dashed, int borderWidth)
{
    // Both ends share this y, which keeps the line level; its right end is left + length.
    const uint32_t y = uint32_t(top) + RowHeight * row;
    *stream << lineLine(left, y, left + length, y, dashed, borderWidth);
}

// Length runs downwards from top and may exceed the row height to meet the next row's line. Top 33
// and length 30 in row 2 run from 89 to 119, two units into row 3.
void SiteDossier::DrawVerticalLine(QTextStream* stream, unsigned int row, int left, int top, int length, bool dashed,
                                   int borderWidth)
{
    // Every caller draws solid vertical lines; a dashed one is drawn dashed.
    *stream << lineLine(left, uint32_t(top) + RowHeight * row, left, uint32_t(top + length) + RowHeight * row,
                        dashed, borderWidth);
}

// The aspect ratio is ignored, so the picture is stretched to exactly width by height; pass sizes
// in the picture's own proportion. The border style is none, which is why callers can leave
// borderWidth empty.
void SiteDossier::DrawImage(QTextStream* stream, unsigned int row, int left, int top, int width, int height,
                            QString picture, QString backgroundColor, QString borderWidth)
{
    *stream << TemplateWriter::element("      ", "TContainerField",
                                       {{"borderTop", QString()},
                                        {"fontBold", QStringLiteral("0")},
                                        {"type", QStringLiteral("image")},
                                        {"picture", picture},
                                        {"name", QStringLiteral("image1")},
                                        {"fontItalic", QStringLiteral("0")},
                                        {"borderBottom", QString()},
                                        {"aligmentH", QStringLiteral("hLeft")},
                                        {"left", QString::number(left)},
                                        {"fontFamily", QStringLiteral("MS Shell Dlg 2")},
                                        {"fontColor", Black},
                                        {"borderWidth", borderWidth + QStringLiteral("px")},
                                        {"width", QString::number(width)},
                                        {"borderLeft", QString()},
                                        {"borderRight", QString()},
                                        {"fontSize", QStringLiteral("10")},
                                        {"aligmentV", QStringLiteral("vCenter")},
                                        {"top", topText(top, row)},
                                        {"groupName", QString()},
                                        {"fontUnderline", QStringLiteral("0")},
                                        {"fontStrikeout", QStringLiteral("0")},
                                        {"value", QString()},
                                        {"ignoreAspectRatio", QStringLiteral("1")},
                                        {"imgFormat", QStringLiteral("PNG")},
                                        {"backgroundColor", backgroundColor},
                                        {"borderColor", QStringLiteral("rgba(0,0,0,0)")},
                                        {"height", QString::number(height)},
                                        {"borderStyle", QStringLiteral("none")},
                                        {"printing", QStringLiteral("1")},
                                        {"autoHeight", QStringLiteral("0")}});
}

// Draws an entry of two rows: icon and first pair above, caption and second pair below, with the
// coloured marker column on the left. Both rows are always drawn, even if a value is empty. The
// caller passes a row that fits the page and goes on with the returned one.
unsigned int SiteDossier::DrawButtonsObj(QTextStream* stream, unsigned int row, int left, int top, int width,
                                         QString markerColor, int iconWidth, int iconHeight, QString firstLabel,
                                         QString firstValue, QString secondLabel, QString secondValue,
                                         QString caption, QString icon)
{
    const Columns c(width);
    const QString medium = QString::number(fontSizeMedium);
    // The x position of the closing line on the right, from the sum of the truncated columns
    // rather than from width, so that it meets the value column.
    const int right = left + c.c1 + c.c2 + c.c3;
    const unsigned int r = row;
    DrawLabel(stream, r, left, top - 2, c.c1, QString(), 27, markerColor, markerColor, false, false, QString(),
              QStringLiteral("hCenter"), medium);
    DrawHorizontalLine(stream, r, left, top - 3, width - 1, true, 2);
    // Centres the icon in the marker column: with c1 = 93 and an icon 12 wide it starts 46 - 6 =
    // 40 to the right of left.
    DrawImage(stream, r, left + c.c1 / 2 - iconWidth / 2, top + 2, iconWidth, iconHeight, icon, PictureBackground,
              QString());
    DrawVerticalLine(stream, r, left, top - 2, 28, false, 2);
    // Starts 3 units before the column boundary, while the label beside it is 2 units narrower
    // than its column, so the two cells overlap by one unit and leave no gap.
    DrawLabel(stream, r, left + c.c1 + c.c2 - 3, top, c.c3, firstValue, 27, White, White, false, false, QString(),
              QStringLiteral("hLeft"), medium);
    DrawLabel(stream, r, left + c.c1, top, c.c2 - 2, firstLabel, 27, White, White, false, true, QString(),
              QStringLiteral("hLeft"), medium);
    DrawVerticalLine(stream, r, right, top - 2, 30, false, 2);
    // The entry may be split between two pages. From here on only r2 is valid: after a break it is
    // 0, and drawing at r + 1 would land below the end of the page.
    const unsigned int r2 = checkIfNeedToCreateAnotherPage(r + 1, stream);
    // Starts 5 above top and is 32 high to join the marker cell of the first row. That one ends at
    // top + 25 and this one begins at 28 + top - 5 = top + 23, so the colour runs on without a
    // white strip.
    DrawLabel(stream, r2, left, top - 5, c.c1, caption, 32, markerColor, markerColor, false, false, QString(),
              QStringLiteral("hCenter"), medium);
    DrawVerticalLine(stream, r2, left, top - 5, 30, false, 2);
    DrawLabel(stream, r2, left + c.c1 + c.c2 - 3, top, c.c3, secondValue, 27, White, White, false, false, QString(),
              QStringLiteral("hLeft"), medium);
    DrawLabel(stream, r2, left + c.c1, top, c.c2 - 2, secondLabel, 27, White, White, false, true, QString(),
              QStringLiteral("hLeft"), medium);
    DrawVerticalLine(stream, r2, right, top, 27, false, 2);
    DrawHorizontalLine(stream, r2, left + c.c1, top, c.c4, false, 2);
    // The returned row has already been checked against the page end, so the caller can draw on it
    // at once.
    return checkIfNeedToCreateAnotherPage(r2 + 1, stream);
}

// Draws one row per label, with the marker column running down the left side. The number of labels
// sets the length; with no labels nothing is drawn and row comes back unchanged.
unsigned int SiteDossier::DrawListObj(QTextStream* stream, unsigned int row, int left, int top, int width,
                                      QString markerColor, int iconWidth, int iconHeight, QStringList labels,
                                      QStringList values, QString caption, QString icon)
{
    const Columns c(width);
    const QString medium = QString::number(fontSizeMedium);
    const int right = left + c.c1 + c.c2 + c.c3;
    unsigned int r = row;
    for (int i = 0; i < labels.size(); ++i) {
        // QStringList::value gives an empty string for an index past the end, so a values list
        // shorter than labels leaves blank cells instead of failing.
        DrawLabel(stream, r, left + c.c1 + c.c2 - 3, top + 1, c.c3, values.value(i), 26, White, White, false, false,
                  QString(), QStringLiteral("hLeft"), medium);
        DrawLabel(stream, r, left + c.c1, top + 1, c.c2 - 2, labels.at(i), 26, White, White, false, true, QString(),
                  QStringLiteral("hLeft"), medium);
        DrawVerticalLine(stream, r, right, top - 2, 30, false, 2);
        DrawVerticalLine(stream, r, left, top - 2, 30, false, 2);
        // Separates neighbouring pairs only; the last row gets no rule beneath it.
        if (i != labels.size() - 1)
            DrawHorizontalLine(stream, r, left + c.c1, top + 28, c.c4, false, 1);
        // The caption goes into the second row because the icon takes the first. A list with a
        // single label therefore shows the icon without a caption.
        const QString markerText = i == 1 ? caption : QString();
        // Drawn 32 high in rows spaced 28 apart, so each marker cell reaches 4 units into the next
        // and the column looks unbroken. It starts at left + 1 to spare the vertical line at left.
        DrawLabel(stream, r, left + 1, top - 2, c.c1 - 1, markerText, 32, markerColor, markerColor, false, false,
                  QString(), QStringLiteral("hCenter"), medium);
        // The icon and the dashed line across the top open the block once; they are not repeated
        // when the list continues on a new page.
        if (i == 0) {
            DrawImage(stream, r, left + c.c1 / 2 - iconWidth / 2, top + 2, iconWidth, iconHeight, icon,
                      PictureBackground, QString());
            DrawHorizontalLine(stream, r, left, top - 3, width - 1, true, 2);
            DrawVerticalLine(stream, r, right, top - 2, 32, false, 2);
        }
        // Checked after every row, so a list can break between any two of its pairs. After the
        // last row it prepares the row for the next block.
        r = checkIfNeedToCreateAnotherPage(r + 1, stream);
    }
    return r;
}

// Returns the complete footer band for the page with the given number. It belongs inside a Report
// element, after the master header band has been closed.
QString SiteDossier::pageFooterLines(int number)
{
    // The final false leaves the band's tag open so that the field below can be nested in it; the
    // closing tag is appended by hand at the end.
    QString t = TemplateWriter::element("", "ReportBand",
                                        {{"height", QStringLiteral("50")},
                                         {"name", QStringLiteral("PageFooterBand")},
                                         {"width", QStringLiteral("760")},
                                         {"left", QStringLiteral("40")},
                                         {"top", QStringLiteral("1079")},
                                         {"type", QStringLiteral("PageFooter")}},
                                        false);
    t += TemplateWriter::element("  ", "TContainerField",
                                 {{"autoHeight", QStringLiteral("0")},
                                  {"borderBottom", White},
                                  {"highlighting", QString()},
                                  {"fontSize", QStringLiteral("6")},
                                  {"borderTop", White},
                                  {"textWrap", QStringLiteral("1")},
                                  {"fontItalic", QStringLiteral("1")},
                                  {"aligmentH", QStringLiteral("hCenter")},
                                  {"printing", QStringLiteral("1")},
                                  {"fontFamily", QStringLiteral("Fira Sans")},
                                  {"fontBold", QStringLiteral("0")},
                                  {"width", QStringLiteral("140")},
                                  {"top", QStringLiteral("50")},
                                  {"borderWidth", QStringLiteral("0px")},
                                  {"backgroundColor", White},
                                  {"fontUnderline", QStringLiteral("0")},
                                  {"fontColor", Black},
                                  {"borderRight", White},
                                  {"type", QStringLiteral("label")},
                                  {"fontStrikeout", QStringLiteral("0")},
                                  {"borderLeft", White},
                                  {"height", QStringLiteral("30")},
                                  {"format", QString()},
                                  {"value", QStringLiteral("Page Number ") + QString::number(number)},
                                  {"aligmentV", QStringLiteral("vCenter")},
                                  {"name", QStringLiteral("field1")},
                                  {"groupName", QString()},
                                  {"borderColor", White},
                                  {"borderStyle", QStringLiteral("solid")},
                                  {"left", QStringLiteral("680")}});
    t += QStringLiteral("</ReportBand>\n");
    return t;
}

// Call it with the row about to be drawn, before drawing, and continue with the result. If the row
// still fits, it comes back unchanged and nothing is written. Otherwise the current page is
// finished, a new one is opened, and pageNumber, which all writers share, moves on.
unsigned int SiteDossier::checkIfNeedToCreateAnotherPage(unsigned int row, QTextStream* stream)
{
    // On page 1 row 31 is still used and row 32 breaks; on later pages row 37 is used and row 38
    // breaks.
    const unsigned int last = pageNumber <= 1 ? FirstPageLastRow : LastRow;
    if (row <= last)
        return row;
    // Raised before writing, so the footer of the page being closed needs pageNumber - 1, while
    // the new Report takes the raised number. The order of the pieces is fixed by nesting: close
    // the header band, add the footer, close the report, then open the next report and its band.
    // These two stay open to receive the following elements, and must be closed by the next break
    // or at the end of the document.
    ++pageNumber;
    *stream << QStringLiteral("    </ReportBand>\n") << pageFooterLines(pageNumber - 1)
            << QStringLiteral("  </Report>\n")
            << TemplateWriter::element("  ", "Report",
                                       {{"marginsTop", QStringLiteral("40")},
                                        {"pageNo", QString::number(pageNumber)},
                                        {"marginsLeft", QStringLiteral("40")},
                                        {"orientation", QStringLiteral("0")},
                                        {"pageWidth", QStringLiteral("840")},
                                        {"marginsRight", QStringLiteral("40")},
                                        {"marginsBottom", QStringLiteral("40")},
                                        {"pageHeight", QStringLiteral("1188")}},
                                       false)
            << TemplateWriter::element("    ", "ReportBand",
                                       {{"type", QStringLiteral("MasterHeader")},
                                        {"height", QStringLiteral("320")},
                                        {"showInGroup", QStringLiteral("0")},
                                        {"name", QStringLiteral("MasterHeaderBand")},
                                        {"width", QStringLiteral("760")},
                                        {"top", QStringLiteral("40")},
                                        {"left", QStringLiteral("40")}},
                                       false);
    // Rows start again at the top of the new page. A caller that kept its old row would draw
    // beyond the page and never come back to the top.
    return 0;
}

// Makes a text fit for a double-quoted XML attribute, by escaping three characters and dropping
// those XML does not allow. Apply it exactly once to each text: a second pass would turn the
// ampersand of an existing escape into another escape.
QString SiteDossier::ReinterpretateCharacters(QString text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane takes two QChars and must be judged as one code
        // point; taken singly, both halves would be dropped by the surrogate test below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            if (isXmlCharacter(QChar::surrogateToUcs4(c, text.at(i + 1)))) {
                out += c;
                out += text.at(i + 1);
            }
            // Steps over the low half, which has been handled together with the high one.
            ++i;
            continue;
        }
        // Surrogates still found here have no partner. Dropping them, like control characters from
        // uninitialised device memory, shortens the text but keeps the whole document readable for
        // an XML parser.
        if (c.isSurrogate() || !isXmlCharacter(c.unicode()))
            continue; // XML cannot carry it
        // Works on the input one character at a time and never rereads the output, so the
        // ampersands it adds are not escaped again: A&B becomes A&amp;B. Apostrophes and closing
        // angle brackets pass unchanged, as XML permits them in a double-quoted value.
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}
