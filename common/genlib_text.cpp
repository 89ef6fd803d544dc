#include "genlib_text.h"

#include "common/devicetextcodec.h"

#include <QDateTime>
#include <QLocale>

#include <cstring>
#include <limits>

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal value of digits, saturating instead of overflowing.
qint64 digitsValue(const char* begin, const char* end)
{
    qint64 v = 0;
    for (const char* p = begin; p < end; ++p) {
        if (v > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        v = v * 10 + (*p - '0');
    }
    return v;
}

QByteArray descriptionBytes(const address_book_device_info_typedef& e)
{
    return DeviceTextCodec::toDevice(e.Description);
}

// Byte-wise comparison with A-Z mapped to a-z; a prefix comes first.
bool textBefore(const QByteArray& a, const QByteArray& b)
{
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a.at(i));
        unsigned char cb = static_cast<unsigned char>(b.at(i));
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

// The exchange pass: for each i, each later j swaps with i when j's key comes strictly first.
template <typename Before> void exchangePass(address_book_device_info_typedef* e, int count, Before before)
{
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (before(e[j], e[i]))
                std::swap(e[i], e[j]);
        }
    }
}

template <typename Key> void numberPass(address_book_device_info_typedef* e, int count, Key key)
{
    exchangePass(e, count,
                 [&](const address_book_device_info_typedef& a, const address_book_device_info_typedef& b) {
                     return key(descriptionBytes(a)) < key(descriptionBytes(b));
                 });
}

bool allDigits(const QByteArray& t)
{
    for (char c : t) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

} // namespace

void GENLIB__RemoveNotAllowedCharacters(QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                          u == ' ' || u == '"' || u == '\'' || u == '*' || u == '+' || u == ',' || u == '-' ||
                          u == '.' || u == ':' || u == '_';
        if (keep)
            out.append(c);
    }
    text = out;
}

void GENLIB__RemoveNonHexCharacters(QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F'))
            out.append(c);
    }
    text = out;
}

bool GENLIB__IsStringBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool GENLIB__IsStringNotBlank(const QString& text)
{
    return !GENLIB__IsStringBlank(text);
}

void GENLIB__SplitIdAndDescription(unsigned short* id, char description[32], const QString& label)
{
    static const QString separator = QStringLiteral(" -  ");
    const int at = label.indexOf(separator);
    const QString idText = at >= 0 ? label.left(at) : label;
    bool ok = false;
    const unsigned short value = idText.toUShort(&ok, 10);
    if (id)
        *id = ok ? value : 0;
    if (!description)
        return;
    std::memset(description, 0, 32);
    if (at < 0)
        return;
    const QString rest = label.mid(at + separator.size());
    for (int i = 0; i < rest.size() && i < 31; ++i) {
        const ushort u = rest.at(i).unicode();
        if (u > 255)
            break; // stored as 0, which ends the text
        description[i] = static_cast<char>(u);
    }
}

QString GENLIB__GetCurrentDateTimeString(const QString& format)
{
    return QDateTime::currentDateTime().toString(format);
}

QStringList GENLIB__GetCountryNamesSorted()
{
    QStringList names;
    for (int code = 1; code <= 261; ++code)
        names << QLocale::countryToString(static_cast<QLocale::Country>(code));
    names.sort(Qt::CaseSensitive);
    return names;
}

bool GENLIB__AreAllDescriptionsNumbers(const address_book_device_info_typedef* elements, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!allDigits(descriptionBytes(elements[i])))
            return false;
    }
    return true;
}

bool GENLIB__DoAllDescriptionsEndWithNumber(const address_book_device_info_typedef* elements, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray t = descriptionBytes(elements[i]);
        if (t.size() < 2 || !isAsciiDigit(t.at(t.size() - 1)) || allDigits(t))
            return false;
    }
    return true;
}

bool GENLIB__DoAllDescriptionsStartWithNumber(const address_book_device_info_typedef* elements, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray t = descriptionBytes(elements[i]);
        if (t.size() < 2 || !isAsciiDigit(t.at(0)) || allDigits(t.mid(1)))
            return false;
    }
    return true;
}

qint64 GENLIB__GetTrailingNumber(const QByteArray& text)
{
    if (text.size() < 2 || !isAsciiDigit(text.at(text.size() - 1)))
        return 0;
    int start = text.size();
    while (start > 0 && isAsciiDigit(text.at(start - 1)))
        --start;
    if (start == 0)
        return 0; // digits only
    return digitsValue(text.constData() + start, text.constData() + text.size());
}

qint64 GENLIB__GetLeadingNumber(const QByteArray& text)
{
    if (text.size() < 2 || !isAsciiDigit(text.at(0)))
        return 0;
    int end = 0;
    while (end < text.size() && isAsciiDigit(text.at(end)))
        ++end;
    if (end == text.size())
        return 0; // digits only
    return digitsValue(text.constData(), text.constData() + end);
}

void GENLIB__SortDeviceInfoListByDescription(address_book_device_info_typedef* elements, int count)
{
    if (!elements || count < 2)
        return;
    exchangePass(elements, count,
                 [](const address_book_device_info_typedef& a, const address_book_device_info_typedef& b) {
                     return textBefore(descriptionBytes(a), descriptionBytes(b));
                 });
    if (GENLIB__AreAllDescriptionsNumbers(elements, count)) {
        numberPass(elements, count,
                   [](const QByteArray& t) { return digitsValue(t.constData(), t.constData() + t.size()); });
    } else if (GENLIB__DoAllDescriptionsEndWithNumber(elements, count)) {
        numberPass(elements, count, [](const QByteArray& t) { return GENLIB__GetTrailingNumber(t); });
    } else if (GENLIB__DoAllDescriptionsStartWithNumber(elements, count)) {
        numberPass(elements, count, [](const QByteArray& t) { return GENLIB__GetLeadingNumber(t); });
    }
}
