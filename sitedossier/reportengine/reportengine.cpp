/*
 * Turns a report template into a PDF in two passes over the same source. load() remembers where
 * the template comes from and reads it to its end as a check; printPDF() reads it again and paints
 * each page as its end tag arrives. Both go through readPages(), which takes the descriptor, the
 * bytes or the path, in that order, filters the data through LineFeedGuard and builds pages, bands
 * and elements from the XML. PagePainter then converts template units to device pixels. Printing
 * needs a load that succeeded and a QGuiApplication for the fonts.
 */
#include "reportengine.h"

#include "linefeedguard.h"
#include "qrfieldpainter.h"

#include "platform/filesave.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Template units per millimetre: 840 x 1188 units is an A4 page.
constexpr double UnitsPerMm = 4.0;
// Dots per inch of the PDF's device coordinates. An A4 page is 210 mm wide, so about 9921 pixels,
// which makes one template unit about 11.8 pixels.
constexpr int PdfResolution = 1200;

// The template as the parser sees it: read a piece at a time, line feeds in attribute values
// protected.
class GuardedTemplate : public QIODevice
{
public:
    // Keeps a reference only: the file must be open already and outlive this object.
    explicit GuardedTemplate(QIODevice& file) : m_file(file)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The filter changes the length as it goes and carries state from piece to piece, so the data
    // can be read only forwards and its size is not known beforehand.
    bool isSequential() const override { return true; }
    // The file could not be read to its end.
    bool failed() const { return m_failed; }

protected:
    // Serves the parser from m_pending and refills that from the file once it is used up. The
    // filter may lengthen a piece but never shortens it, so a piece that is not empty leaves at
    // least one byte to hand out. What exceeds maxSize waits for the next call.
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_offset == m_pending.size()) {
            const QByteArray piece = m_file.read(PieceSize);
            if (piece.isEmpty()) {
                // An empty read means either the end or an error, and the parser sees -1 for both.
                // Only a file device can tell them apart; a QBuffer just ends.
                const auto* file = qobject_cast<QFileDevice*>(&m_file);
                m_failed = file != nullptr && file->error() != QFileDevice::NoError;
                return -1;
            }
            m_pending = m_guard.filter(piece);
            m_offset = 0;
        }
        const int n = int(qMin<qint64>(maxSize, m_pending.size() - m_offset));
        std::memcpy(data, m_pending.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 PieceSize = 64 * 1024;
    QIODevice& m_file;
    LineFeedGuard m_guard;
    QByteArray m_pending;
    int m_offset = 0;
    bool m_failed = false;
};

// The whole text must be an integer, spaces around it aside: " 12 " gives 12, while "", "12px" and
// "3.5" give the fallback.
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
        // Alpha runs from 0 to 255 like the other channels, and "rgb(1,2,3)" without one is
        // opaque. The channels are clamped, so 300 becomes 255.
        const int alpha = m.captured(4).isEmpty() ? 255 : m.captured(4).toInt();
        return QColor(qBound(0, m.captured(1).toInt(), 255), qBound(0, m.captured(2).toInt(), 255),
                      qBound(0, m.captured(3).toInt(), 255), qBound(0, alpha, 255));
    }
    // An empty or unknown name gives an invalid colour. Callers test isValid() and then paint
    // nothing, or black in the case of text.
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

// Paints one page at a time on a painter that is already active. Positions are worked out in
// template units and multiplied by the scale, in device pixels per unit, only when something is
// drawn.
class PagePainter
{
public:
    PagePainter(QPainter& painter, double scale) : m_p(painter), m_scale(scale) {}

    void paintPage(const ReportEngine::Page& page)
    {
        // Only bands that are not footers move the cursor. With a top margin of 40 and bands 100
        // and 60 high, these start at 40 and 140. A footer 60 high on a page of 1188 with a bottom
        // margin of 40 starts at 1088, wherever it stands in the template.
        int cursor = page.marginsTop;
        for (const ReportEngine::Band& band : page.bands) {
            int top;
            if (band.type == QLatin1String("PageFooter")) {
                top = page.height - page.marginsBottom - band.height;
            } else {
                top = cursor;
                cursor += band.height;
            }
            // Element coordinates are relative to their band, so both labels and lines are shifted
            // by this point.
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
        // Printed unless the attribute is 0: a missing or unreadable value counts as 1.
        if (toInt(e.attribute(QStringLiteral("printing")), 1) == 0)
            return;
        // Lines are told by their tag and carry start and end points instead of a rectangle, so
        // they leave before the geometry below is read.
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
        // No width means no border here, before pen() could raise it to its minimum.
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
        // Each side has its own colour attribute, and a side whose colour is missing, unknown or
        // fully transparent is left out. Width and style are shared by all four.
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
        // Widths are in template units, so "2px" is 0.5 mm on paper. The minimum of half a unit
        // keeps a separate line of width 0 visible.
        p.setWidthF(qMax(0.5, widthUnits) * m_scale);
        // A flat cap ends the stroke exactly at the end points; Qt's default square cap would run
        // past them by half the width.
        p.setCapStyle(Qt::FlatCap);
        if (style == QLatin1String("dashed"))
            p.setStyle(Qt::DashLine);
        else if (style == QLatin1String("dotted"))
            p.setStyle(Qt::DotLine);
        return p;
    }

    // Paints background, then borders, then text, so that the text lies on top. An empty label
    // still gets its background and borders, which lets it serve as a plain box.
    void paintLabel(const ReportEngine::Element& e, const QRectF& rect)
    {
        paintBackground(e, rect);
        paintBorders(e, rect);
        const QString text = e.attribute(QStringLiteral("value"));
        if (text.isEmpty())
            return;
        QFont font(ReportEngine::mapFontFamily(e.attribute(QStringLiteral("fontFamily"))));
        // The size is in points, which the painter converts with the device's resolution, so it
        // must not be multiplied by the scale as well.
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
        // An absent or unknown alignment means left, and vertically the centre.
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
        // Each step takes a tenth off, at most eight times, so a 10 point text ends no smaller
        // than about 4.3 points and is drawn at that size even if it still does not fit. The half
        // pixel of tolerance keeps rounding from causing a needless step. With wrapping on, the
        // lines are broken anew at each size.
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
        // Without a format name Qt recognises the format from the data. The name is converted
        // within the call because the pointer from qPrintable() is valid only until the end of the
        // full expression. A picture that cannot be decoded leaves just the background.
        if (bytes.isEmpty() || !image.loadFromData(bytes, format.isEmpty() ? nullptr : qPrintable(format)))
            return;
        QRectF target = device(rect);
        if (!flag(e, QStringLiteral("ignoreAspectRatio"))) {
            // The largest size with the picture's proportions that fits the cell, kept at its top
            // left corner: a square picture in a cell of 100 x 50 takes the left 50 x 50.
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
        // The width may be 0 or missing here; pen() then draws at its minimum.
        m_p.setPen(pen(color, parseWidth(e.attribute(QStringLiteral("borderWidth"))),
                       e.attribute(QStringLiteral("borderStyle"))));
        m_p.drawLine(QLineF(units.p1() * m_scale, units.p2() * m_scale));
    }

    QPainter& m_p;
    double m_scale;
};

// Copies names and values into strings of its own, since the reader's references hold only until
// its next readNext().
ReportEngine::Element readElement(const QXmlStreamReader& xml)
{
    ReportEngine::Element e;
    e.tag = xml.qualifiedName().toString();
    const QXmlStreamAttributes attributes = xml.attributes();
    e.attributes.reserve(attributes.size());
    for (const QXmlStreamAttribute& a : attributes)
        e.attributes.insert(a.qualifiedName().toString(), a.value().toString());
    return e;
}

} // namespace

int ReportEngine::Element::number(const QString& name, int fallback) const
{
    // A missing attribute reads as empty text and so gives the fallback, just as an unreadable one
    // does.
    return toInt(attributes.value(name), fallback);
}

ReportEngine::ReportEngine(QObject* parent) : QObject(parent)
{
}

ReportEngine::~ReportEngine()
{
    // The descriptor is the engine's own copy, so the caller's stays open.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReportEngine::readPages(const std::function<bool(const Page&)>& visit, QString* error) const
{
    if (m_fd >= 0) {
        QFile file;
        // QFile closes the handle it is given, so each pass gets a fresh duplicate and m_fd stays
        // open for the next one. Duplicates share one file position, which the previous pass left
        // at the end: hence the seek to 0. For the same reason reading also moves the position of
        // the caller's descriptor.
        const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || !file.seek(0)) {
            // If open() failed, QFile has not taken the duplicate over and it must be closed here.
            // If only the seek failed, QFile closes it.
            if (fd >= 0 && !file.isOpen())
                ::close(fd);
            *error = QStringLiteral("cannot read %1: %2").arg(m_path, file.errorString());
            return false;
        }
        return readPages(file, m_path, visit, error);
    }
    // Tested for null, not for empty: empty bytes are still a template given as bytes, and must
    // not fall through to a file that happens to bear the name.
    if (!m_bytes.isNull()) {
        QBuffer buffer;
        buffer.setData(m_bytes);
        buffer.open(QIODevice::ReadOnly);
        return readPages(buffer, m_path, visit, error);
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(m_path, file.errorString());
        return false;
    }
    return readPages(file, m_path, visit, error);
}

// Builds one page at a time and passes it to `visit` when its end tag arrives. An error further on
// is therefore found after earlier pages were visited, and a caller must discard what it made of
// them when this returns false. Stopping at the visitor's wish counts as success, and the rest is
// not checked.
bool ReportEngine::readPages(QIODevice& file, const QString& templatePath,
                             const std::function<bool(const Page&)>& visit, QString* error)
{
    GuardedTemplate device(file);
    QXmlStreamReader xml(&device);
    // Tags and attributes are compared by their names as written, so a prefix needs no
    // declaration.
    xml.setNamespaceProcessing(false);

    // Depth 1 is the root, 2 a page, 3 a band, 4 an element; anything else is skipped.
    int depth = 0;
    bool reports = false;
    bool inPage = false;
    bool inBand = false;
    int pageCount = 0;
    Page page;
    Band band;
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Looked at before the token: to the parser a failed read is only an early end, and its
        // syntax message would hide the real cause.
        if (device.failed()) {
            *error = QStringLiteral("cannot read %1: %2").arg(templatePath, file.errorString());
            return false;
        }
        if (token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::Invalid) {
            *error = QStringLiteral("%1 is no report template: %2 (line %3, column %4)")
                         .arg(templatePath, xml.errorString())
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber());
            return false;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringRef name = xml.qualifiedName();
            if (depth == 1) {
                // A different root is not refused at once. The reading goes on, and the test after
                // the loop reports that there is no report page.
                reports = name == QLatin1String("Reports");
            } else if (depth == 2 && name == QLatin1String("Report")) {
                inPage = true;
                const Element attributes = readElement(xml);
                page = Page();
                // At least 1, because printing divides by the page width.
                page.width = qMax(1, attributes.number(QStringLiteral("pageWidth"), 840));
                page.height = qMax(1, attributes.number(QStringLiteral("pageHeight"), 1188));
                page.marginsLeft = attributes.number(QStringLiteral("marginsLeft"), 40);
                page.marginsTop = attributes.number(QStringLiteral("marginsTop"), 40);
                page.marginsRight = attributes.number(QStringLiteral("marginsRight"), 40);
                page.marginsBottom = attributes.number(QStringLiteral("marginsBottom"), 40);
            } else if (depth == 3 && inPage && name == QLatin1String("ReportBand")) {
                inBand = true;
                const Element attributes = readElement(xml);
                band = Band();
                band.type = attributes.attribute(QStringLiteral("type"));
                // A band without a left position starts at the page's left margin, which is known
                // by now because the attributes of the page's tag come first.
                band.left = attributes.number(QStringLiteral("left"), page.marginsLeft);
                band.top = attributes.number(QStringLiteral("top"), 0);
                band.width = attributes.number(QStringLiteral("width"), 0);
                band.height = qMax(0, attributes.number(QStringLiteral("height"), 0));
            } else if (depth == 4 && inBand) {
                band.elements.append(readElement(xml));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The depth still counts the element being closed, so it is lowered only after these
            // tests. The flags make sure that only an element opened as a band or page is closed
            // as one.
            if (depth == 3 && inBand) {
                inBand = false;
                page.bands.append(band);
            } else if (depth == 2 && inPage) {
                inPage = false;
                ++pageCount;
                // Under any other root the pages are read but not printed.
                if (reports && !visit(page))
                    return true;
                // Drops the elements, embedded pictures included, before the next page is read. A
                // visitor that wants to keep the page must copy it.
                page = Page();
            }
            --depth;
        }
    }
    if (!reports || pageCount == 0) {
        *error = QStringLiteral("%1 holds no report page").arg(templatePath);
        return false;
    }
    return true;
}

bool ReportEngine::loadReport(const QString& templatePath)
{
    return load(templatePath, QByteArray(), -1);
}

bool ReportEngine::loadReport(const QByteArray& bytes, const QString& name)
{
    // Null bytes would mean "read the file at the path", so they are turned into empty ones, which
    // fail as a template instead.
    return load(name, bytes.isNull() ? QByteArray("") : bytes, -1);
}

bool ReportEngine::loadReport(int descriptor, const QString& name)
{
    // The copy is closed automatically if the program executes another, and from here on load()
    // owns it, also when loading fails.
    const int copy = descriptor >= 0 ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
    if (copy < 0) {
        m_loaded = false;
        m_error = QStringLiteral("cannot read %1: no descriptor").arg(name);
        return false;
    }
    return load(name, QByteArray(), copy);
}

// The source is stored before the check because readPages() works from these members. Whatever was
// loaded before is given up first, so a failed load leaves nothing to print.
bool ReportEngine::load(const QString& path, const QByteArray& bytes, int descriptor)
{
    m_loaded = false;
    m_error.clear();
    m_path = path;
    m_bytes = bytes;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = descriptor;
    // Accepts every page, so the template is parsed to its end and a syntax error on the last page
    // shows up now rather than while printing.
    const auto check = [](const Page&) { return true; };
    if (!readPages(check, &m_error)) {
        m_path.clear();
        m_bytes = QByteArray();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_loaded = true;
    return true;
}

QVector<ReportEngine::Page> ReportEngine::pages() const
{
    QVector<Page> all;
    QString error;
    if (m_loaded) {
        // The error is not passed on: if the source has become unreadable since loading, the
        // result holds the pages read until then.
        readPages(
            [&all](const Page& page) {
                all.append(page);
                return true;
            },
            &error);
    }
    return all;
}

bool ReportEngine::printPDF(const QString& pdfPath)
{
    if (!m_loaded) {
        m_error = QStringLiteral("no report loaded");
        return false;
    }
    // Using fonts without a QGuiApplication would abort the process, so a program with only a
    // QCoreApplication gets an error instead.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        m_error = QStringLiteral("printing needs the application's GUI object (fonts)");
        return false;
    }
    // Printed to a private temporary file (a site's PDF runs to tens of megabytes), then written whole
    // for the user who started the program, read back and only then put in place (FileSave): a PDF
    // that cannot be written leaves the earlier file as it was.
    QTemporaryFile out(QDir(QDir::tempPath()).filePath(QStringLiteral("lumaq-pdf-XXXXXX")));
    // The file is removed when `out` goes out of scope, so every return below cleans it up.
    if (!out.open()) {
        m_error = QStringLiteral("cannot make a temporary file for the PDF in %1: %2")
                      .arg(QDir::tempPath(), out.errorString());
        return false;
    }
    bool painted = false;
    bool read = false;
    QString readError;
    {
        // The writer and painter live in a block of their own, so both are finished with the file
        // before it is flushed and saved. The painter is declared second and so destroyed first,
        // as it must not outlive its device.
        QPdfWriter writer(&out);
        writer.setResolution(PdfResolution);
        writer.setCreator(QStringLiteral("SiteDossier"));
        QPainter painter;
        bool begun = false;
        // Each page is painted as soon as it is read, and forgotten.
        read = readPages(
            [&](const Page& page) {
                if (!begun) {
                    // The first page's size stands for the document.
                    writer.setPageLayout(
                        QPageLayout(QPageSize(QSizeF(page.width / UnitsPerMm, page.height / UnitsPerMm),
                                              QPageSize::Millimeter),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
                    // The layout has to be set before this, since painting starts the first page.
                    // If it fails, `begun` stays false and the print is reported as not drawn.
                    if (!painter.begin(&writer))
                        return false;
                    begun = true;
                    painter.setRenderHint(QPainter::Antialiasing);
                } else if (!writer.newPage()) {
                    return false;
                }
                // Taken for each page, so a page of another width is fitted to the first one's
                // paper: after a first page of 840 units, one of 1188 is drawn at about 8.35
                // pixels per unit instead of 11.81.
                const double scale = double(writer.width()) / page.width;
                PagePainter(painter, scale).paintPage(page);
                return true;
            },
            &readError);
        painted = begun && painter.end();
    }
    // Checked before the drawing, because a template that could not be read again has the more
    // precise message.
    if (!read) {
        m_error = readError;
        return false;
    }
    // The flush brings buffered data to the file before its size is tested and its content is
    // saved.
    if (!painted || !out.flush() || out.size() == 0) {
        m_error = QStringLiteral("the PDF could not be drawn");
        return false;
    }
    QString problem;
    if (!FileSave::write(pdfPath, out, FileSave::Kind{QByteArrayLiteral("%PDF-"), FileSave::Rights::User, 0},
                         &problem)) {
        m_error = problem;
        return false;
    }
    return true;
}

QString ReportEngine::mapFontFamily(const QString& family)
{
    // The templates name faces Debian does not ship; DejaVu Sans (condensed) stands in for both.
    static const QString stand = [] {
        // Looked up once, at the first call, and kept for the process; a font installed later is
        // not noticed. The first candidate found wins, so Fira Sans stands for itself where it is
        // installed.
        const QStringList installed = QFontDatabase().families();
        for (const char* candidate : {"Fira Sans", "DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans"}) {
            if (installed.contains(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QStringLiteral("Sans Serif");
    }();
    if (family == QLatin1String("Fira Sans") || family == QLatin1String("MS Shell Dlg 2") || family.isEmpty())
        return stand;
    // Any other family goes to Qt unchanged, which substitutes a face of its own if that one is
    // not installed.
    return family;
}
