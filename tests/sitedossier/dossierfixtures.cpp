/*
 * Builds zero-filled binary images and fixed-size records by writing bytes at literal offsets, and
 * reads drawn template XML back as flat lists. A caller picks the array size first, then the put
 * functions fill it in place; the 16-bit and 32-bit writers all end in put8. On the reading side
 * elements does the parsing, and labels, labelValues and labelTexts each narrow the result of the
 * one before. The model table supplies size and ID for modelImage and the two lookups. Apart from
 * that constant table and the environment variable set by isolateFolders, nothing is shared
 * between calls.
 */
#include "dossierfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <functional>

namespace DossierFixture {

namespace {

struct ModelInfo
{
    const char* name;
    uint16_t id;
    uint32_t size;
};

constexpr ModelInfo Models[] = {
    {"8107", 16, 32768},  {"8113", 17, 32768},   {"8102V", 18, 32768}, {"8114", 19, 32768},
    {"8127", 20, 8192},   {"8115", 21, 32768},   {"8118", 22, 32768},  {"8117", 24, 131072},
    {"8109", 25, 131072}, {"8106V", 26, 131072}, {"8116", 27, 131072}, {"8101", 28, 131072},
};

// Exact, case-sensitive match, so "8102" does not find "8102V". The pointer leads into the static
// table and stays valid; an unknown name gives null, which callers must handle.
const ModelInfo* find(const QString& model)
{
    for (const ModelInfo& m : Models) {
        if (model == QLatin1String(m.name))
            return &m;
    }
    return nullptr;
}

} // namespace

void put8(QByteArray& data, uint32_t offset, unsigned char value)
{
    data[int(offset)] = char(value);
}

// High byte first: 0x1234 at offset 0 is stored as 12 34.
void put16be(QByteArray& data, uint32_t offset, uint16_t value)
{
    put8(data, offset, uint8_t(value >> 8));
    put8(data, offset + 1, uint8_t(value));
}

void put16le(QByteArray& data, uint32_t offset, uint16_t value)
{
    put8(data, offset, uint8_t(value));
    put8(data, offset + 1, uint8_t(value >> 8));
}

void put32be(QByteArray& data, uint32_t offset, uint32_t value)
{
    put16be(data, offset, uint16_t(value >> 16));
    put16be(data, offset + 2, uint16_t(value));
}

// Low half first, each half low byte first: 0x11223344 becomes 44 33 22 11.
void put32le(QByteArray& data, uint32_t offset, uint32_t value)
{
    put16le(data, offset, uint16_t(value));
    put16le(data, offset + 2, uint16_t(value >> 16));
}

void putBytes(QByteArray& data, uint32_t offset, const QByteArray& bytes)
{
    // As many bytes are replaced as are put in, so a field that lies within the array leaves the
    // size and all later offsets unchanged.
    data.replace(int(offset), bytes.size(), bytes);
}

void putText(QByteArray& data, uint32_t offset, const QByteArray& text)
{
    // The field takes one byte more than the text; an empty text still writes its terminator.
    putBytes(data, offset, text + QByteArray(1, '\0'));
}

// Gives the two bytes as a value for the brace lists of row, action and bookElement: le16(12) is
// 0C 00.
QByteArray le16(uint16_t value)
{
    QByteArray b(2, '\0');
    put16le(b, 0, value);
    return b;
}

QByteArray le32(uint32_t value)
{
    QByteArray b(4, '\0');
    put32le(b, 0, value);
    return b;
}

QByteArray image(uint32_t size, uint16_t modelId, unsigned char major, unsigned char minor, unsigned char patch,
                 uint16_t id, const QByteArray& ip, const QByteArray& description, const QByteArray& mac,
                 unsigned char submodel)
{
    QByteArray data(int(size), '\0');
    put16be(data, 32, modelId);
    put8(data, 48, patch);
    put8(data, 49, minor);
    put8(data, 50, major);
    putBytes(data, 272, ip);
    put16le(data, 288, id);
    putText(data, 304, description);
    // A six-byte MAC ends at size - 123, clear of the submodel byte. The size must be large enough
    // for both this tail and the description at 304.
    putBytes(data, size - 128, mac);
    put8(data, size - 119, submodel);
    return data;
}

QByteArray modelImage(const QString& model, unsigned char major, unsigned char minor, unsigned char patch,
                      uint16_t id, const QByteArray& ip, const QByteArray& description)
{
    // The model has to be in the table, because the entry is dereferenced right below.
    const ModelInfo* m = find(model);
    Q_ASSERT(m != nullptr);
    // The sixth hex byte is dropped and replaced by the low byte of the ID: device 300 (0x012C)
    // gets a MAC ending in 2C.
    return image(m->size, m->id, major, minor, patch, id, ip, description,
                 QByteArray::fromHex("001A2B3C4D00").left(5) + QByteArray(1, char(id & 0xFF)));
}

uint32_t imageSize(const QString& model)
{
    const ModelInfo* m = find(model);
    // Zero is unambiguous for an unknown model, as no table entry has that size.
    return m != nullptr ? m->size : 0;
}

uint16_t modelId(const QString& model)
{
    const ModelInfo* m = find(model);
    return m != nullptr ? m->id : 0;
}

QByteArray tableFile(const QByteArray& rows)
{
    // Header and trailer are filled with non-zero bytes, so a reader that starts or stops at the
    // wrong offset picks up 0x11 or 0x22 instead of empty row data.
    return QByteArray(160, '\x11') + rows + QByteArray(11, '\x22');
}

// Fields are written in list order, so a later one wins where two overlap. They get no terminator
// of their own; the zero fill after a text ends it.
QByteArray row(int size, std::initializer_list<std::pair<uint32_t, QByteArray>> fields)
{
    QByteArray r(size, '\0');
    for (const auto& f : fields)
        putBytes(r, f.first, f.second);
    return r;
}

QByteArray action(uint16_t type, std::initializer_list<std::pair<uint32_t, QByteArray>> fields)
{
    QByteArray r = row(512, fields);
    // Written after the fields, so the type wins over a field that touches bytes 0 and 1.
    put16le(r, 0, type);
    return r;
}

QByteArray bookElement(uint16_t type, std::initializer_list<std::pair<uint32_t, QByteArray>> fields)
{
    QByteArray r = row(1024, fields);
    put16le(r, 0, type);
    return r;
}

choice_report_typedef options(std::initializer_list<int> bytes)
{
    choice_report_typedef o;
    for (int b : bytes)
        o.bytes()[b] = 1;
    return o;
}

choice_report_typedef allOptions()
{
    choice_report_typedef o;
    // Every option byte becomes 1 except 8, 18 and 30, which are set to 0 explicitly.
    for (int b = 0; b < choice_report_typedef::Size; ++b)
        o.bytes()[b] = (b == 8 || b == 18 || b == 30) ? 0 : 1;
    return o;
}

QList<Element> elements(const QString& xml, QString* error)
{
    QString text = xml;
    // A fragment may have several top-level elements, which XML does not allow, so it gets a
    // single root. Empty text becomes an empty root and yields an empty list without an error.
    if (!text.trimmed().startsWith(QLatin1String("<?xml")))
        text = QStringLiteral("<Fragment>") + text + QStringLiteral("</Fragment>");
    QDomDocument document;
    QString message;
    int line = 0;
    // The error text is written on failure alone; a caller that passes an empty string can test it
    // for emptiness afterwards.
    if (!document.setContent(text, &message, &line)) {
        if (error != nullptr)
            *error = QStringLiteral("%1 at line %2").arg(message).arg(line);
        return {};
    }
    QList<Element> out;
    const QDomNodeList nodes = document.elementsByTagName(QStringLiteral("*"));
    // A named std::function lets the lambda call itself. An element is appended before its
    // children are walked, which gives document order; the root itself is not collected.
    std::function<void(const QDomElement&)> walk = [&](const QDomElement& e) {
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.tagName() == QLatin1String("TContainerField") || c.tagName() == QLatin1String("TContainerLine")) {
                Element el;
                el.tag = c.tagName();
                const QDomNamedNodeMap a = c.attributes();
                // The parser has already decoded entities, so the stored value holds & where the
                // text has &amp;.
                for (int i = 0; i < a.count(); ++i)
                    el.attributes.insert(a.item(i).toAttr().name(), a.item(i).toAttr().value());
                out << el;
            }
            walk(c);
        }
    };
    Q_UNUSED(nodes)
    walk(document.documentElement());
    return out;
}

QList<Element> labels(const QString& xml)
{
    QList<Element> out;
    // No error is requested here, so malformed XML shows up as an empty list.
    for (const Element& e : elements(xml)) {
        if (e.tag == QLatin1String("TContainerField") && e[QStringLiteral("type")] == QLatin1String("label"))
            out << e;
    }
    return out;
}

QStringList labelValues(const QString& xml)
{
    QStringList out;
    for (const Element& e : labels(xml))
        out << e[QStringLiteral("value")];
    return out;
}

QStringList labelTexts(const QString& xml)
{
    QStringList out;
    for (QString v : labelValues(xml)) {
        // One space per side goes and inner padding stays: two spaces become an empty text, while
        // a title with its own spaces keeps them.
        if (v.startsWith(QLatin1Char(' ')))
            v.remove(0, 1);
        if (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
        out << v;
    }
    return out;
}

QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString tool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess p;
    p.start(program, arguments);
    // Allows ten seconds to start and a minute to finish. On a timeout the process is killed and
    // exitCode is left untouched.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return QString();
    }
    if (exitCode != nullptr)
        *exitCode = p.exitCode();
    // A crash gives a null text, but a normal exit with a non-zero code still returns the output,
    // so callers that care must check exitCode.
    if (p.exitStatus() != QProcess::NormalExit)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void isolateFolders(QTemporaryDir& dir)
{
    // The variable applies to the whole process, and the folder goes away with the QTemporaryDir,
    // so dir has to outlive the code that uses it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
}

} // namespace DossierFixture
