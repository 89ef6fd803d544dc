/*
 * Turns a tag and its attributes into one line of template text, and builds the title bands' logo
 * field on top of that. element() keeps no state and does not escape: values go in verbatim, so a
 * caller must escape quotes and the like first. logoField() hands its text arguments straight on,
 * so the same holds for its callers.
 */
#include "templatewriter.h"

#include "dossierpictures.h"

QString TemplateWriter::element(const char* indent, const char* tag, std::initializer_list<Attribute> attributes,
                                bool close)
{
    QString line = QLatin1String(indent) + QLatin1Char('<') + QLatin1String(tag);
    // An empty value still writes its attribute, with nothing between the quotes.
    for (const Attribute& a : attributes)
        line += QLatin1Char(' ') + QLatin1String(a.first) + QStringLiteral("=\"") + a.second + QLatin1Char('"');
    // With close false the element stays open, and the caller has to write its children and its
    // end tag.
    line += close ? QStringLiteral("/>\n") : QStringLiteral(">\n");
    return line;
}

QString TemplateWriter::webSiteAddress()
{
    return QStringLiteral("www.norva.example");
}

QString TemplateWriter::serviceSiteAddress()
{
    return QStringLiteral("service.norva.example");
}

// Name, top, aspect flag, font colour and font size vary; the rest is fixed, so a change here
// reaches every logo built through it. The keys are literal text, aligmentH included, and another
// spelling would change the template.
QString TemplateWriter::logoField(const QString& name, int top, bool ignoreAspectRatio, const QString& fontColor,
                                  const QString& fontSize)
{
    return element("      ", "TContainerField",
                   {{"type", QStringLiteral("image")},
                    {"name", name},
                    {"left", QStringLiteral("10")},
                    {"top", QString::number(top)},
                    {"width", QStringLiteral("192")},
                    {"height", QStringLiteral("34")},
                    {"picture", DossierPictures::logo()},
                    {"imgFormat", QStringLiteral("PNG")},
                    {"ignoreAspectRatio", ignoreAspectRatio ? QStringLiteral("1") : QStringLiteral("0")},
                    {"backgroundColor", QStringLiteral("rgba(163,218,246,0) transparent")},
                    {"borderColor", QStringLiteral("rgba(0,0,0,0)")},
                    {"borderStyle", QStringLiteral("none")},
                    {"borderWidth", QStringLiteral("0px")},
                    {"borderTop", QString()},
                    {"borderLeft", QString()},
                    {"borderBottom", QString()},
                    {"borderRight", QString()},
                    {"fontFamily", QStringLiteral("MS Shell Dlg 2")},
                    {"fontSize", fontSize},
                    {"fontColor", fontColor},
                    {"fontBold", QStringLiteral("0")},
                    {"fontItalic", QStringLiteral("0")},
                    {"fontUnderline", QStringLiteral("0")},
                    {"fontStrikeout", QStringLiteral("0")},
                    {"aligmentH", QStringLiteral("hLeft")},
                    {"aligmentV", QStringLiteral("vCenter")},
                    {"value", QString()},
                    {"groupName", QString()},
                    {"printing", QStringLiteral("1")},
                    {"autoHeight", QStringLiteral("0")}});
}
