// The fixed head of every site report template: title band with the maker's data, the legend
// and the logo, then the open master header band with the five column titles.
#include "sitedossier.h"

#include "templatewriter.h"

namespace {

using TemplateWriter::Attribute;

const QString Black = QStringLiteral("rgba(0,0,0,255)");
const QString White = QStringLiteral("rgba(255,255,255,255)");
const QString Fira = QStringLiteral("Fira Sans");
const QString Shell = QStringLiteral("MS Shell Dlg 2");

struct LabelStyle
{
    LabelStyle(QString side, QString border, QString width, QString back, QString family, QString size, QString wrap,
               QString isBold, QString alignment = QStringLiteral("hLeft"))
        : sideColor(side), borderColor(border), borderWidth(width), background(back), fontFamily(family),
          fontSize(size), textWrap(wrap), bold(isBold), alignH(alignment)
    {
    }
    QString sideColor;
    QString borderColor;
    QString borderWidth;
    QString background;
    QString fontFamily;
    QString fontSize;
    QString textWrap;
    QString bold;
    QString alignH;
    QString fontColor = QStringLiteral("rgba(0,0,0,255)");
    QString underline = QStringLiteral("0");
    QString highlighting;
};

QString label(const LabelStyle& s, const QString& name, int left, int top, int width, int height,
              const QString& value)
{
    return TemplateWriter::element(
        "      ", "TContainerField",
        {{"type", QStringLiteral("label")},
         {"name", name},
         {"left", QString::number(left)},
         {"top", QString::number(top)},
         {"width", QString::number(width)},
         {"height", QString::number(height)},
         {"value", value},
         {"borderTop", s.sideColor},
         {"borderLeft", s.sideColor},
         {"borderBottom", s.sideColor},
         {"borderRight", s.sideColor},
         {"borderColor", s.borderColor},
         {"borderWidth", s.borderWidth},
         {"borderStyle", QStringLiteral("solid")},
         {"backgroundColor", s.background},
         {"fontFamily", s.fontFamily},
         {"fontSize", s.fontSize},
         {"fontBold", s.bold},
         {"fontItalic", QStringLiteral("0")},
         {"fontUnderline", s.underline},
         {"fontStrikeout", QStringLiteral("0")},
         {"fontColor", s.fontColor},
         {"textWrap", s.textWrap},
         {"aligmentH", s.alignH},
         {"aligmentV", QStringLiteral("vCenter")},
         {"autoHeight", QStringLiteral("0")},
         {"format", QString()},
         {"groupName", QString()},
         {"highlighting", s.highlighting},
         {"printing", QStringLiteral("1")}});
}

QString separator(const QString& name, int x, int startY, int endY)
{
    return TemplateWriter::element("      ", "TContainerLine",
                                   {{"type", QStringLiteral("line")},
                                    {"name", name},
                                    {"left", QStringLiteral("-50")},
                                    {"top", QStringLiteral("-50")},
                                    {"width", QStringLiteral("10")},
                                    {"height", QStringLiteral("10")},
                                    {"lineStartX", QString::number(x)},
                                    {"lineEndX", QString::number(x)},
                                    {"lineStartY", QString::number(startY)},
                                    {"lineEndY", QString::number(endY)},
                                    {"borderStyle", QStringLiteral("solid")},
                                    {"borderColor", Black},
                                    {"borderWidth", QStringLiteral("1px")},
                                    {"arrowStart", QStringLiteral("0")},
                                    {"arrowEnd", QStringLiteral("0")},
                                    {"groupName", QString()},
                                    {"printing", QStringLiteral("1")}});
}

} // namespace

QString SiteDossier::headerText(const QString& date) const
{
    const QString big = QString::number(fontSizeBig);
    const QString medium = QString::number(fontSizeMedium);
    const QString small = QString::number(fontSizeSmall);

    LabelStyle title{White, Black, QStringLiteral("2px"), White, Fira, medium, QStringLiteral("1"),
                     QStringLiteral("0")};
    LabelStyle legend{QStringLiteral("rgba(255,255,255,0)"), Black, QStringLiteral("1px"), White, Fira, small,
                      QStringLiteral("1"), QStringLiteral("0")};
    LabelStyle swatch{White, Black, QStringLiteral("3px"), QString(), Shell, QStringLiteral("10"),
                      QStringLiteral("1"), QStringLiteral("0")};
    LabelStyle column{Black, Black, QStringLiteral("2px"), QStringLiteral("rgba(217,217,217,255)"), Fira, medium,
                      QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("hCenter")};

    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    t += QStringLiteral("<Reports lib=\"QtRPT\">\n");
    t += TemplateWriter::element("  ", "Report",
                                 {{"pageNo", QStringLiteral("1")},
                                  {"marginsLeft", QStringLiteral("40")},
                                  {"orientation", QStringLiteral("0")},
                                  {"pageHeight", QStringLiteral("1188")},
                                  {"marginsTop", QStringLiteral("40")},
                                  {"marginsBottom", QStringLiteral("40")},
                                  {"marginsRight", QStringLiteral("40")},
                                  {"pageWidth", QStringLiteral("840")}},
                                 false);
    t += TemplateWriter::element("    ", "ReportBand",
                                 {{"left", QStringLiteral("40")},
                                  {"width", QStringLiteral("760")},
                                  {"height", QStringLiteral("148")},
                                  {"type", QStringLiteral("ReportTitle")},
                                  {"top", QStringLiteral("40")},
                                  {"name", QStringLiteral("RepTitleBand")}},
                                 false);

    LabelStyle titleBig = title;
    titleBig.fontSize = big;
    titleBig.bold = QStringLiteral("1");
    t += label(titleBig, QStringLiteral("field1"), 10, 100, 381, 46, QStringLiteral("Lumaq Site Report"));
    LabelStyle maker = title;
    maker.bold = QStringLiteral("1");
    maker.textWrap = QStringLiteral("0");
    t += label(maker, QStringLiteral("field2"), 287, 6, 124, 16, QStringLiteral("Norva Electronics S.p.A."));
    t += label(title, QStringLiteral("field3"), 287, 20, 201, 16, QStringLiteral("Report Created : Data ") + date);
    LabelStyle websites = title;
    websites.highlighting = TemplateWriter::webSiteAddress() + QStringLiteral(";italic=?1:0;underline=?1:0;");
    t += label(websites, QStringLiteral("field4"), 287, 35, 61, 16, QStringLiteral("Websites :"));
    LabelStyle link = title;
    link.underline = QStringLiteral("1");
    link.fontColor = QStringLiteral("rgba(0,0,255,255)");
    t += label(link, QStringLiteral("field8"), 287, 50, 116, 16, TemplateWriter::webSiteAddress());
    t += label(link, QStringLiteral("field8"), 287, 65, 167, 16, TemplateWriter::serviceSiteAddress());

    t += separator(QStringLiteral("line2"), 270, 90, 4);
    t += separator(QStringLiteral("line3"), 520, 120, 4);

    LabelStyle legendBold = legend;
    legendBold.bold = QStringLiteral("1");
    t += label(legendBold, QStringLiteral("field9"), 540, 6, 140, 18, QStringLiteral("Legend"));
    const struct
    {
        const char* swatchName;
        int swatchTop;
        int swatchHeight;
        const char* color;
        const char* textName;
        int textTop;
        int textWidth;
        const char* text;
    } pairs[] = {
        {"field10", 22, 16, "rgba(226,236,217,255)", "field11", 23, 150, "Apartment"},
        {"field12", 35, 16, "rgba(163,218,246,255)", "field13", 36, 150, "Speaker units Buttons"},
        {"field14", 48, 16, "rgba(255,210,210,255)", "field15", 49, 150, "Digital call panels User"},
        {"field16", 61, 16, "rgba(255,233,233,255)", "field17", 62, 200, "Digital call panels RFID and Access Code"},
        {"field18", 74, 16, "rgba(254,234,212,255)", "field19", 75, 151, "Intercoms Services"},
        {"field20", 87, 16, "rgba(255,255,233,255)", "field21", 88, 151, "Intercoms Buttons"},
        {"field20", 100, 16, "rgba(240,230,255,255)", "field21", 101, 151, "8127 Relays"},
    };
    for (const auto& pair : pairs) {
        LabelStyle s = swatch;
        s.background = QString::fromLatin1(pair.color);
        if (qstrcmp(pair.swatchName, "field10") == 0)
            s.borderColor = White;
        t += label(s, QString::fromLatin1(pair.swatchName), 539, pair.swatchTop, 17, pair.swatchHeight, QString());
        t += label(legend, QString::fromLatin1(pair.textName), 560, pair.textTop, pair.textWidth, 16,
                   QString::fromLatin1(pair.text));
    }
    // The last pair is written text first.
    t += label(legend, QStringLiteral("acco"), 560, 114, 150, 16, QStringLiteral("Speaker units User and RFID"));
    LabelStyle lastSwatch = swatch;
    lastSwatch.background = QStringLiteral("rgba(230,255,255,255)");
    t += label(lastSwatch, QStringLiteral("field20"), 539, 113, 17, 14, QString());

    t += TemplateWriter::logoField(QStringLiteral("_NorvaLogo_"), 1, true, Black, QStringLiteral("10"));
    t += QStringLiteral("    </ReportBand>\n");

    t += TemplateWriter::element("    ", "ReportBand",
                                 {{"left", QStringLiteral("40")},
                                  {"width", QStringLiteral("760")},
                                  {"height", QStringLiteral("500")},
                                  {"type", QStringLiteral("MasterHeader")},
                                  {"top", QStringLiteral("150")},
                                  {"showInGroup", QStringLiteral("0")},
                                  {"name", QStringLiteral("MasterHeaderBand")}},
                                 false);
    const struct
    {
        const char* name;
        int left;
        int width;
        const char* value;
    } columns[] = {{"", 10, 31, "Id"},
                   {"field5", 40, 101, "Mac"},
                   {"field6", 139, 81, "Ip"},
                   {"field7", 219, 71, "Device"},
                   {"field7", 287, 471, "Description"}};
    for (const auto& c : columns)
        t += label(column, QString::fromLatin1(c.name), c.left, 5, c.width, 27, QString::fromLatin1(c.value));
    return t;
}
