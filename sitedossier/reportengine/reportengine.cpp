#include "reportengine.h"

#include "qrfieldpainter.h"

#include <QByteArray>
#include <QColor>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

// Template units per millimetre: 840 x 1188 units is an A4 page.
constexpr double UnitsPerMm = 4.0;
constexpr int PdfResolution = 1200;

// A parser normalises line feeds in attribute values to spaces; the template's values carry
// them on purpose (two-line captions), so they are turned into character references first.
QByteArray protectAttributeLineFeeds(const QByteArray& xml)
{
    QByteArray out;
    out.reserve(xml.size() + xml.size() / 64);
    bool inTag = false;
    char quote = 0;
    for (int i = 0; i < xml.size(); ++i) {
        const char c = xml.at(i);
        if (!inTag) {
            if (c == '<') {
                if (xml.mid(i, 4) == "<!--") {
                    const int end = xml.indexOf("-->", i + 4);
                    const int stop = end < 0 ? xml.size() : end + 3;
                    out.append(xml.mid(i, stop - i));
                    i = stop - 1;
                    continue;
                }
                inTag = true;
            }
            out.append(c);
            continue;
        }
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            if (c == '\n')
                out.append("&#10;");
            else if (c == '\r')
                out.append("&#13;");
            else if (c == '\t')
                out.append("&#9;");
            else
                out.append(c);
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            inTag = false;
        out.append(c);
    }
    return out;
}

int toInt(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// "rgba(r,g,b,a)" with anything after it (" transparent"), or any colour name Qt knows.
QColor parseColor(const QString& text)
{
    static const QRegularExpression rgba(
        QStringLiteral("^\\s*rgba?\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = rgba.match(text);
    if (m.hasMatch()) {
        const int alpha = m.captured(4).isEmpty() ? 255 : m.captured(4).toInt();
        return QColor(qBound(0, m.captured(1).toInt(), 255), qBound(0, m.captured(2).toInt(), 255),
                      qBound(0, m.captured(3).toInt(), 255), qBound(0, alpha, 255));
    }
    return QColor(text.trimmed());
}

// "2px" -> 2; "px" or "" -> 0.
double parseWidth(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1String("px")))
        t.chop(2);
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && value > 0 ? value : 0;
}

bool flag(const ReportEngine::Element& e, const QString& name)
{
    return toInt(e.attribute(name), 0) != 0;
}

class PagePainter
{
public:
    PagePainter(QPainter& painter, double scale) : m_p(painter), m_scale(scale) {}

    void paintPage(const ReportEngine::Page& page)
    {
        int cursor = page.marginsTop;
        for (const ReportEngine::Band& band : page.bands) {
            int top;
            if (band.type == QLatin1String("PageFooter")) {
                top = page.height - page.marginsBottom - band.height;
            } else {
                top = cursor;
                cursor += band.height;
            }
            const QPointF origin(band.left, top);
            for (const ReportEngine::Element& e : band.elements)
                paintElement(e, origin);
        }
    }

private:
    QRectF device(const QRectF& units) const
    {
        return QRectF(units.x() * m_scale, units.y() * m_scale, units.width() * m_scale,
                      units.height() * m_scale);
    }

    void paintElement(const ReportEngine::Element& e, const QPointF& origin)
    {
        if (toInt(e.attribute(QStringLiteral("printing")), 1) == 0)
            return;
        if (e.tag == QLatin1String("TContainerLine")) {
            paintLine(e, origin);
            return;
        }
        const QRectF units(origin.x() + e.number(QStringLiteral("left")),
                           origin.y() + e.number(QStringLiteral("top")), e.number(QStringLiteral("width")),
                           e.number(QStringLiteral("height")));
        const QString type = e.attribute(QStringLiteral("type"));
        if (type == QLatin1String("label"))
            paintLabel(e, units);
        else if (type == QLatin1String("image"))
            paintImage(e, units);
        else if (type == QLatin1String("barcode"))
            paintQrCodeField(m_p, e.attribute(QStringLiteral("value")), device(units).toRect());
    }

    void paintBackground(const ReportEngine::Element& e, const QRectF& rect)
    {
        const QColor background = parseColor(e.attribute(QStringLiteral("backgroundColor")));
        if (background.isValid() && background.alpha() > 0)
            m_p.fillRect(device(rect), background);
    }

    void paintBorders(const ReportEngine::Element& e, const QRectF& rect)
    {
        const QString style = e.attribute(QStringLiteral("borderStyle"));
        const double width = parseWidth(e.attribute(QStringLiteral("borderWidth")));
        if (width <= 0 || style == QLatin1String("none"))
            return;
        const QRectF r = device(rect);
        const struct
        {
            const char* name;
            QLineF line;
        } sides[] = {{"borderTop", QLineF(r.topLeft(), r.topRight())},
                     {"borderBottom", QLineF(r.bottomLeft(), r.bottomRight())},
                     {"borderLeft", QLineF(r.topLeft(), r.bottomLeft())},
                     {"borderRight", QLineF(r.topRight(), r.bottomRight())}};
        for (const auto& side : sides) {
            const QColor color = parseColor(e.attribute(QString::fromLatin1(side.name)));
            if (!color.isValid() || color.alpha() == 0)
                continue;
            m_p.setPen(pen(color, width, style));
            m_p.drawLine(side.line);
        }
    }

    QPen pen(const QColor& color, double widthUnits, const QString& style) const
    {
        QPen p(color);
        p.setWidthF(qMax(0.5, widthUnits) * m_scale);
        p.setCapStyle(Qt::FlatCap);
        if (style == QLatin1String("dashed"))
            p.setStyle(Qt::DashLine);
        else if (style == QLatin1String("dotted"))
            p.setStyle(Qt::DotLine);
        return p;
    }

    void paintLabel(const ReportEngine::Element& e, const QRectF& rect)
    {
        paintBackground(e, rect);
        paintBorders(e, rect);
        const QString text = e.attribute(QStringLiteral("value"));
        if (text.isEmpty())
            return;
        QFont font(ReportEngine::mapFontFamily(e.attribute(QStringLiteral("fontFamily"))));
        font.setPointSizeF(qMax(1, e.number(QStringLiteral("fontSize"), 8)));
        font.setBold(flag(e, QStringLiteral("fontBold")));
        font.setItalic(flag(e, QStringLiteral("fontItalic")));
        font.setUnderline(flag(e, QStringLiteral("fontUnderline")));
        font.setStrikeOut(flag(e, QStringLiteral("fontStrikeout")));
        m_p.setFont(font);
        QColor color = parseColor(e.attribute(QStringLiteral("fontColor")));
        if (!color.isValid())
            color = Qt::black;
        m_p.setPen(color);
        int flags = 0;
        const QString h = e.attribute(QStringLiteral("aligmentH"));
        flags |= h == QLatin1String("hCenter")    ? Qt::AlignHCenter
                 : h == QLatin1String("hRight")   ? Qt::AlignRight
                 : h == QLatin1String("hJustify") ? Qt::AlignJustify
                                                   : Qt::AlignLeft;
        const QString v = e.attribute(QStringLiteral("aligmentV"));
        flags |= v == QLatin1String("vTop") ? Qt::AlignTop : v == QLatin1String("vBottom") ? Qt::AlignBottom
                                                                                           : Qt::AlignVCenter;
        if (flag(e, QStringLiteral("textWrap")))
            flags |= Qt::TextWordWrap;
        // The stand-in faces run wider than the template's: a text that does not fit its cell is
        // drawn smaller rather than cut.
        const QRectF target = device(rect);
        for (int step = 0; step < 8; ++step) {
            const QRectF needed = m_p.boundingRect(target, flags, text);
            if (needed.width() <= target.width() + 0.5 && needed.height() <= target.height() + 0.5)
                break;
            font.setPointSizeF(font.pointSizeF() * 0.9);
            m_p.setFont(font);
        }
        m_p.drawText(target, flags, text);
    }

    void paintImage(const ReportEngine::Element& e, const QRectF& rect)
    {
        paintBackground(e, rect);
        const QByteArray bytes = QByteArray::fromBase64(e.attribute(QStringLiteral("picture")).toLatin1());
        QImage image;
        const QString format = e.attribute(QStringLiteral("imgFormat"));
        if (bytes.isEmpty() || !image.loadFromData(bytes, format.isEmpty() ? nullptr : qPrintable(format)))
            return;
        QRectF target = device(rect);
        if (!flag(e, QStringLiteral("ignoreAspectRatio"))) {
            const QSizeF fitted = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target.setSize(fitted);
        }
        m_p.drawImage(target, image);
    }

    void paintLine(const ReportEngine::Element& e, const QPointF& origin)
    {
        const QColor color = parseColor(e.attribute(QStringLiteral("borderColor")));
        if (!color.isValid() || color.alpha() == 0)
            return;
        const QLineF units(origin.x() + e.number(QStringLiteral("lineStartX")),
                           origin.y() + e.number(QStringLiteral("lineStartY")),
                           origin.x() + e.number(QStringLiteral("lineEndX")),
                           origin.y() + e.number(QStringLiteral("lineEndY")));
        m_p.setPen(pen(color, parseWidth(e.attribute(QStringLiteral("borderWidth"))),
                       e.attribute(QStringLiteral("borderStyle"))));
        m_p.drawLine(QLineF(units.p1() * m_scale, units.p2() * m_scale));
    }

    QPainter& m_p;
    double m_scale;
};

ReportEngine::Element readElement(const QDomElement& node)
{
    ReportEngine::Element e;
    e.tag = node.tagName();
    const QDomNamedNodeMap attributes = node.attributes();
    e.attributes.reserve(attributes.count());
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        e.attributes.insert(a.name(), a.value());
    }
    return e;
}

} // namespace

int ReportEngine::Element::number(const QString& name, int fallback) const
{
    return toInt(attributes.value(name), fallback);
}

ReportEngine::ReportEngine(QObject* parent) : QObject(parent)
{
}

bool ReportEngine::loadReport(const QString& templatePath)
{
    m_pages.clear();
    m_error.clear();
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1: %2").arg(templatePath, file.errorString());
        return false;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(protectAttributeLineFeeds(file.readAll()), &message, &line, &column)) {
        m_error = QStringLiteral("%1 is no report template: %2 (line %3, column %4)")
                      .arg(templatePath, message)
                      .arg(line)
                      .arg(column);
        return false;
    }
    const QDomElement root = document.documentElement();
    for (QDomElement report = root.firstChildElement(QStringLiteral("Report")); !report.isNull();
         report = report.nextSiblingElement(QStringLiteral("Report"))) {
        Page page;
        const Element attributes = readElement(report);
        page.width = qMax(1, attributes.number(QStringLiteral("pageWidth"), 840));
        page.height = qMax(1, attributes.number(QStringLiteral("pageHeight"), 1188));
        page.marginsLeft = attributes.number(QStringLiteral("marginsLeft"), 40);
        page.marginsTop = attributes.number(QStringLiteral("marginsTop"), 40);
        page.marginsRight = attributes.number(QStringLiteral("marginsRight"), 40);
        page.marginsBottom = attributes.number(QStringLiteral("marginsBottom"), 40);
        for (QDomElement b = report.firstChildElement(QStringLiteral("ReportBand")); !b.isNull();
             b = b.nextSiblingElement(QStringLiteral("ReportBand"))) {
            Band band;
            const Element bandAttributes = readElement(b);
            band.type = bandAttributes.attribute(QStringLiteral("type"));
            band.left = bandAttributes.number(QStringLiteral("left"), page.marginsLeft);
            band.top = bandAttributes.number(QStringLiteral("top"), 0);
            band.width = bandAttributes.number(QStringLiteral("width"), 0);
            band.height = qMax(0, bandAttributes.number(QStringLiteral("height"), 0));
            for (QDomElement item = b.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
                band.elements.append(readElement(item));
            page.bands.append(band);
        }
        m_pages.append(page);
    }
    if (root.tagName() != QLatin1String("Reports") || m_pages.isEmpty()) {
        m_error = QStringLiteral("%1 holds no report page").arg(templatePath);
        m_pages.clear();
        return false;
    }
    return true;
}

bool ReportEngine::printPDF(const QString& pdfPath)
{
    if (m_pages.isEmpty()) {
        m_error = QStringLiteral("no report loaded");
        return false;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        m_error = QStringLiteral("printing needs the application's GUI object (fonts)");
        return false;
    }
    QSaveFile out(pdfPath);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write %1: %2").arg(pdfPath, out.errorString());
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&out);
        writer.setResolution(PdfResolution);
        writer.setCreator(QStringLiteral("SiteDossier"));
        const Page& first = m_pages.first();
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(first.width / UnitsPerMm, first.height / UnitsPerMm), QPageSize::Millimeter),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (painter.begin(&writer)) {
            painter.setRenderHint(QPainter::Antialiasing);
            for (int i = 0; i < m_pages.size(); ++i) {
                if (i > 0 && !writer.newPage())
                    break;
                const double scale = double(writer.width()) / m_pages.at(i).width;
                PagePainter(painter, scale).paintPage(m_pages.at(i));
            }
            painted = painter.end();
        }
    }
    if (!painted || out.size() == 0) {
        out.cancelWriting();
        m_error = QStringLiteral("the PDF could not be drawn");
        return false;
    }
    if (!out.commit()) {
        m_error = QStringLiteral("cannot write %1: %2").arg(pdfPath, out.errorString());
        return false;
    }
    return true;
}

QString ReportEngine::mapFontFamily(const QString& family)
{
    // The templates name faces Debian does not ship; DejaVu Sans (condensed) stands in for both.
    static const QString stand = [] {
        const QStringList installed = QFontDatabase().families();
        for (const char* candidate : {"Fira Sans", "DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans"}) {
            if (installed.contains(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QStringLiteral("Sans Serif");
    }();
    if (family == QLatin1String("Fira Sans") || family == QLatin1String("MS Shell Dlg 2") || family.isEmpty())
        return stand;
    return family;
}
