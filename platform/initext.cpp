/*
 * Turns INI bytes into a map of keys and values and back, in memory. Reading takes two passes with
 * the same line splitter: the first cuts the bytes at section headers and joins the blocks of a
 * repeated section, the second splits those lines into key and value and undoes the escapes.
 * Writing groups the map by the part of the key before the first '/' and applies the matching
 * escapes, so the escaping and unescaping functions must change in pairs. A value in a form that
 * is not decoded is kept as raw bytes beside its text and written from those until it is set anew.
 */
#include "initext.h"

#include <QHash>

#include <QVector>

#include <algorithm>
#include <cstring>

namespace {

// Upper case and in order of value: escapedKey() indexes it by digit, and hexValue() takes a
// digit's position in it as its value.
const char kHexDigits[] = "0123456789ABCDEF";
const char kUtf8Bom[] = "\xef\xbb\xbf";

// Bits, so that a character can be both: a line end is blank space at the start of a line and a
// stop for the scan inside one.
enum : char
{
    Space = 0x1,
    Special = 0x2
};

// Space: '\t', '\n', '\r', ' '; special: '\n', '\r', '"', ';', '=', '\\'.
char traits(char c)
{
    switch (c) {
    case '\t':
    case ' ':
        return Space;
    case '\n':
    case '\r':
        return Space | Special;
    case '"':
    case ';':
    case '=':
    case '\\':
        return Special;
    default:
        return 0;
    }
}

// One logical line from `dataPos`: quoted newlines and escaped line ends stay in it, a comment line
// is passed over, a comment after a value ends the line.
bool readLine(const QByteArray& data, int& dataPos, int& lineStart, int& lineLen, int& equalsPos)
{
    // Leaves `dataPos` on the line's terminator, which the next call skips as leading space.
    // `lineLen` includes trailing blanks; `equalsPos` is an offset in `data`, -1 without an
    // unquoted '='. A length of zero comes about just at the end of the data, so a caller's loop
    // may stop on false.
    const int dataLen = data.size();
    bool inQuotes = false;
    equalsPos = -1;
    lineStart = dataPos;
    while (lineStart < dataLen && (traits(data.at(lineStart)) & Space))
        ++lineStart;
    int i = lineStart;
    while (i < dataLen) {
        char ch = data.at(i);
        while (!(traits(ch) & Special)) {
            if (++i == dataLen)
                goto done;
            ch = data.at(i);
        }
        ++i;
        // The first '=' outside quotes divides the line: "a=b=c" has the key "a" and the value
        // "b=c". `i` is already past the character, hence the - 1.
        if (ch == '=') {
            if (!inQuotes && equalsPos == -1)
                equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            // The character after a backslash is passed without being looked at, so an escaped
            // quote does not toggle `inQuotes` and an escaped line end does not end the line. A
            // two-byte line end is passed as one.
            if (i < dataLen) {
                const char c = data.at(i++);
                if (i < dataLen) {
                    const char c2 = data.at(i);
                    if ((c == '\n' && c2 == '\r') || (c == '\r' && c2 == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            // A ';' that opens the line: `lineStart` moves past the comment and the blank lines
            // after it, and the same call goes on from there, so "; note\nk=1" gives the line
            // "k=1".
            if (i == lineStart + 1) {
                while (i < dataLen && ((ch = data.at(i)) != '\n' && ch != '\r'))
                    ++i;
                while (i < dataLen && (traits(data.at(i)) & Space))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                // Back onto the ';', so that the next call finds it at the start of its line and
                // drops the comment: "k=1;x" gives "k=1".
                --i;
                goto done;
            }
        }
    }
done:
    dataPos = i;
    lineLen = i - lineStart;
    return lineLen > 0;
}

// Appends the decoded bytes from `from` up to `to` to `result`, which may already hold the
// section's prefix. '\' becomes '/', "%20" a blank and "%U20AC" the character 0x20AC; a '%'
// without its hex digits stays as text.
void unescapedKey(const QByteArray& key, int from, int to, QString& result)
{
    // Most keys hold neither escape: taken whole.
    const char* begin = key.constData() + from;
    const char* end = key.constData() + to;
    if (std::find_if(begin, end, [](char c) { return c == '\\' || c == '%'; }) == end) {
        result += QLatin1String(begin, int(end - begin));
        return;
    }
    int i = from;
    while (i < to) {
        int ch = uchar(key.at(i));
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        // A '%' in last place is a plain character. Past this test key.at(i + 1) lies inside the
        // range.
        if (ch != '%' || i == to - 1) {
            result += QLatin1Char(char(ch));
            ++i;
            continue;
        }
        int numDigits = 2;
        int firstDigitPos = i + 1;
        if (key.at(i + 1) == 'U') {
            ++firstDigitPos;
            numDigits = 4;
        }
        // Too few bytes left: in "%U12" four digits from offset 2 would end at 6, past the 4 bytes
        // there are, so the '%' is kept and "U12" follows as text.
        if (firstDigitPos + numDigits > to) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        bool ok = false;
        ch = key.mid(firstDigitPos, numDigits).toInt(&ok, 16);
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(ushort(ch));
        i = firstDigitPos + numDigits;
    }
}

// The inverse of unescapedKey(). Since '/' goes out as '\', a real backslash has to go out as
// "%5C", and a '%' as "%25", to be told apart on reading. A character beyond 16 bits becomes two
// "%U" groups, one for each half of its surrogate pair.
void escapedKey(const QString& key, QByteArray& result)
{
    for (const QChar c : key) {
        uint ch = c.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                   ch == '_' || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += kHexDigits[ch / 16];
            result += kHexDigits[ch % 16];
        } else {
            result += "%U";
            QByteArray hex;
            for (int k = 0; k < 4; ++k) {
                // The lowest digit comes first, so digits are prepended. Leading zeros are written
                // too, because the reader takes exactly four digits after "%U".
                hex.prepend(kHexDigits[ch % 16]);
                ch >>= 4;
            }
            result += hex;
        }
    }
}

// As QSettings escapes a text without a codec: every character beyond ASCII as "\x..".
void escapedString(const QString& str, QByteArray& result)
{
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    const int startPos = result.size();
    for (int i = 0; i < str.size(); ++i) {
        const uint ch = str.at(i).unicode();
        // Unquoted, a ';' would end the line as a comment and a ',' would split the value into a
        // list.
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // A hex digit right after "\x.." or "\0" could be read as part of that number, so it is
        // escaped as well. The flag stays set through a run of such digits: 0xE9 followed by "ab"
        // gives "\xe9\x61\x62".
        if (escapeNextIfDigit &&
            ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            result += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            result += "\\a";
            break;
        case '\b':
            result += "\\b";
            break;
        case '\f':
            result += "\\f";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\v':
            result += "\\v";
            break;
        case '"':
        case '\\':
            result += '\\';
            result += char(ch);
            break;
        default:
            if (ch <= 0x1F || ch >= 0x7F) {
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else {
                result += char(ch);
            }
        }
    }
    // The reader drops blanks at both ends of an unquoted value, so those need quotes too.
    // Positions count from `startPos` because `result` already holds the text before this value;
    // the size test keeps an empty value from being indexed.
    if (needsQuotes ||
        (startPos < result.size() && (result.at(startPos) == ' ' || result.at(result.size() - 1) == ' '))) {
        result.insert(startPos, '"');
        result += '"';
    }
}

// Removes blanks from the end of `str` but leaves its first `limit` characters, which came from
// escapes, quotes or earlier text.
void chopTrailingSpaces(QString& str, int limit)
{
    int n = str.size() - 1;
    while (n >= limit && (str.at(n) == QLatin1Char(' ') || str.at(n) == QLatin1Char('\t')))
        str.truncate(n--);
}

// `ch` must be 0-9 or A-F, as strchr() finds no position for other characters; the caller checks
// this and converts to upper case first.
int hexValue(char ch)
{
    return int(std::strchr(kHexDigits, ch) - kHexDigits);
}

// A value's text, or its list when it holds an unquoted comma.
bool unescapedStringList(const QByteArray& str, int from, int to, QString& stringResult,
                         QStringList& stringListResult, bool utf8)
{
    static const char escapeCodes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    // Works as a state machine: skipSpaces drops blanks before text, normal reads it, and the two
    // escape labels gather digits. Text collects in `stringResult`; from the first unquoted comma
    // on, finished items move to `stringListResult` and `stringResult` holds the item in progress.
    bool isStringList = false;
    bool inQuotedString = false;
    bool currentValueIsQuoted = false;
    uint escapeVal = 0;
    int i = from;
    char ch = 0;
    int chopLimit = 0;

skipSpaces:
    while (i < to && ((ch = str.at(i)) == ' ' || ch == '\t'))
        ++i;
normal:
    // What is held so far must survive the chopping of trailing blanks. In `a\t` followed by two
    // blanks the limit is 2 after the escape, so the blanks go and the tab stays.
    chopLimit = stringResult.size();
    while (i < to) {
        switch (str.at(i)) {
        case '\\':
            ++i;
            if (i >= to)
                goto end;
            ch = str.at(i++);
            for (const auto& code : escapeCodes) {
                if (ch == code[0]) {
                    stringResult += QLatin1Char(code[1]);
                    goto normal;
                }
            }
            // The first digit is left for hexEscape to read. Without one, the "\x" is dropped and
            // the text goes on: "\xg" gives "g".
            if (ch == 'x') {
                escapeVal = 0;
                if (i >= to)
                    goto end;
                ch = str.at(i);
                if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))
                    goto hexEscape;
            } else if (ch >= '0' && ch <= '7') {
                // The first digit is already consumed, so the number starts with it: "\101" runs
                // through 1 and 8 to 65, 'A'. The "\0" that escapedString() writes is read here
                // too.
                escapeVal = uint(ch - '0');
                goto octEscape;
            } else if (ch == '\n' || ch == '\r') {
                if (i < to) {
                    const char ch2 = str.at(i);
                    if ((ch2 == '\n' || ch2 == '\r') && ch2 != ch)
                        ++i;
                }
            }
            // any other character after '\' is passed over
            chopLimit = stringResult.size();
            break;
        case '"':
            ++i;
            // Stays set until the next unquoted comma, so an item with quotes keeps its trailing
            // blanks. Blanks right after a closing quote are skipped, and text behind them is
            // joined on: `"a" b` gives "ab".
            currentValueIsQuoted = true;
            inQuotedString = !inQuotedString;
            if (!inQuotedString)
                goto skipSpaces;
            break;
        case ',':
            if (!inQuotedString) {
                if (!currentValueIsQuoted)
                    chopTrailingSpaces(stringResult, chopLimit);
                if (!isStringList) {
                    isStringList = true;
                    stringListResult.clear();
                }
                stringListResult.append(stringResult);
                stringResult.clear();
                currentValueIsQuoted = false;
                ++i;
                goto skipSpaces;
            }
            // A quoted comma is text: the run below starts looking at i + 1 and so takes it in.
            Q_FALLTHROUGH();
        default: {
            int j = i + 1;
            while (j < to) {
                ch = str.at(j);
                if (ch == '\\' || ch == '"' || ch == ',')
                    break;
                ++j;
            }
            // A run stops at '\', '"' or ',', ASCII bytes that do not occur inside a multi-byte
            // UTF-8 sequence, so no character is cut in two.
            if (utf8)
                stringResult += QString::fromUtf8(str.constData() + i, j - i);
            else
                stringResult += QString::fromLatin1(str.constData() + i, j - i);
            i = j;
        }
        }
    }
    if (!currentValueIsQuoted)
        chopTrailingSpaces(stringResult, chopLimit);
    goto end;

hexEscape:
    if (i >= to) {
        stringResult += QChar(ushort(escapeVal));
        goto end;
    }
    ch = str.at(i);
    if (ch >= 'a')
        ch = char(ch - ('a' - 'A'));
    // Takes as many digits as follow, and the character gets the low 16 bits: "\xe9" gives 14 * 16
    // + 9 = 233.
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) {
        escapeVal = (escapeVal << 4) + uint(hexValue(ch));
        ++i;
        goto hexEscape;
    }
    stringResult += QChar(ushort(escapeVal));
    goto normal;

octEscape:
    if (i >= to) {
        stringResult += QChar(ushort(escapeVal));
        goto end;
    }
    ch = str.at(i);
    if (ch >= '0' && ch <= '7') {
        escapeVal = (escapeVal << 3) + uint(ch - '0');
        ++i;
        goto octEscape;
    }
    stringResult += QChar(ushort(escapeVal));
    goto normal;

end:
    // The last item has no comma behind it and is added here: `a, b` gives "a" and "b", `a,` gives
    // "a" and an empty text.
    if (isStringList)
        stringListResult.append(stringResult);
    return isStringList;
}

// The @-forms this class reads; false for one it keeps as it stood.
bool fromText(const QString& s, QVariant* value)
{
    if (s.startsWith(QLatin1Char('@'))) {
        if (s.endsWith(QLatin1Char(')'))) {
            // The prefix has 11 characters and the closing ')' one more, hence size - 12:
            // "@ByteArray(ab)" has 14 characters and yields the 2 in between.
            if (s.startsWith(QLatin1String("@ByteArray("))) {
                *value = s.mid(11, s.size() - 12).toLatin1();
                return true;
            }
            if (s.startsWith(QLatin1String("@String("))) {
                *value = s.mid(8, s.size() - 9);
                return true;
            }
            if (s == QLatin1String("@Invalid()")) {
                *value = QVariant();
                return true;
            }
            // The value gets the text, and false tells parse() to keep the bytes for writing.
            if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime(")) ||
                s.startsWith(QLatin1String("@Rect(")) || s.startsWith(QLatin1String("@Size(")) ||
                s.startsWith(QLatin1String("@Point("))) {
                *value = s;
                return false;
            }
        }
        if (s.startsWith(QLatin1String("@@"))) {
            *value = s.mid(1);
            return true;
        }
    }
    *value = s;
    return true;
}

QString toText(const QVariant& v)
{
    switch (int(v.type())) {
    case QVariant::Invalid:
        return QStringLiteral("@Invalid()");
    case QVariant::ByteArray: {
        // One Latin-1 character per byte, which fromText() turns back with toLatin1().
        const QByteArray a = v.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(a.constData(), a.size()) + QLatin1Char(')');
    }
    default: {
        QString result = v.toString();
        // Inside "@String(...)" a leading '@' needs no doubling, as fromText() takes what is
        // between the parentheses unchanged. Elsewhere "@home" becomes "@@home", so that it cannot
        // be taken for an @-form.
        if (result.contains(QChar::Null))
            result = QLatin1String("@String(") + result + QLatin1Char(')');
        else if (result.startsWith(QLatin1Char('@')))
            result.prepend(QLatin1Char('@'));
        return result;
    }
    }
}

// A list read: texts, unless one is an @-form.
bool listFromTexts(const QStringList& list, QVariant* value)
{
    // With plain and "@@" items the result is a QStringList. The first other item that starts with
    // '@' turns it into a QVariantList, where a byte array can stand beside texts.
    QStringList texts = list;
    for (QString& s : texts) {
        if (!s.startsWith(QLatin1Char('@')))
            continue;
        if (s.size() >= 2 && s.at(1) == QLatin1Char('@')) {
            s.remove(0, 1);
            continue;
        }
        QVariantList values;
        // Starts over from `list`, since earlier items of `texts` may have lost their leading '@'
        // already. One item that fromText() does not decode makes the whole value a raw one.
        for (const QString& each : list) {
            QVariant v;
            if (!fromText(each, &v))
                return false;
            values.append(v);
        }
        *value = values;
        return true;
    }
    *value = texts;
    return true;
}

int lineOf(const QByteArray& data, int at)
{
    return int(std::count(data.constBegin(), data.constBegin() + at, '\n')) + 1;
}

} // namespace

QString IniText::normalizedKey(const QString& key)
{
    QString result;
    result.reserve(key.size());
    for (const QChar c : key) {
        // Drops a '/' at the start or after another one, so "//a//b/" becomes "a/b/" here, and at
        // most one is left to chop at the end.
        if (c == QLatin1Char('/') && (result.isEmpty() || result.endsWith(QLatin1Char('/'))))
            continue;
        result += c;
    }
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

IniText IniText::parse(const QByteArray& data)
{
    IniText text;
    bool utf8 = false;
    int dataPos = 0;
    // The mark decides how the bytes of values are decoded; keys and section names are read as
    // Latin-1 with or without it.
    if (data.startsWith(kUtf8Bom)) {
        dataPos = 3;
        utf8 = true;
    }
    // A section's lines, its blocks joined where it stands more than once; each block's offset in
    // the file, for the number of a bad line.
    struct Section
    {
        QString name; // with its trailing '/', empty for [General]
        QByteArray data;
        QVector<QPair<int, int>> blocks; // (offset in `data`, offset in the file)
    };
    QVector<Section> sections;
    QHash<QString, int> sectionIndex;
    QString current;
    // As QSettings does, the first block begins at the file's start, mark or not: a mark before a
    // section header is a line of its own.
    int currentStart = 0;
    int firstBad = -1; // file offset
    // Keeps the smallest offset, because bad headers are found in the first pass and bad lines
    // section by section, not in file order.
    auto noteBad = [&firstBad](int at) {
        if (firstBad < 0 || at < firstBad)
            firstBad = at;
    };
    // Adds the bytes from `currentStart` up to `lineStart` to the current section. The '\n' keeps
    // the last line of one block apart from the first of the next, and the block's offset is noted
    // after it, so that it points at the block's own first byte.
    auto flush = [&](int lineStart) {
        auto index = sectionIndex.constFind(current);
        if (index == sectionIndex.constEnd()) {
            index = sectionIndex.insert(current, sections.size());
            sections.append(Section{current, QByteArray(), {}});
        }
        // Taken after the append above, which may move the elements.
        Section* it = &sections[*index];
        if (!it->data.isEmpty())
            it->data.append('\n');
        it->blocks.append({it->data.size(), currentStart});
        it->data += data.mid(currentStart, lineStart - currentStart);
    };
    int lineStart = 0;
    int lineLen = 0;
    int equalsPos = 0;
    while (readLine(data, dataPos, lineStart, lineLen, equalsPos)) {
        // readLine() has joined quoted line breaks, so a '[' at the start of a line inside a
        // quoted value is not taken for a header.
        if (data.at(lineStart) != '[')
            continue;
        flush(lineStart);
        QByteArray name;
        const int close = data.indexOf(']', lineStart);
        // A ']' found beyond this line belongs to other text. The header counts as bad, but the
        // rest of its line still names the section.
        if (close == -1 || close >= lineStart + lineLen) {
            noteBad(lineStart);
            name = data.mid(lineStart + 1, lineLen - 1);
        } else {
            name = data.mid(lineStart + 1, close - lineStart - 1);
        }
        name = name.trimmed();
        current.clear();
        // [General] in either case holds the keys without a group. "[%General]" stands for a group
        // that really has that name, and bytes() writes it so.
        if (qstricmp(name.constData(), "general") != 0) {
            if (qstricmp(name.constData(), "%general") == 0)
                current = QLatin1String(name.constData() + 1);
            else
                unescapedKey(name, 0, name.size(), current);
            current += QLatin1Char('/');
        }
        currentStart = dataPos;
    }
    // The last section has no header after it. The loop ended with `lineStart` at the end of the
    // data, so this takes in the rest.
    flush(lineStart);

    for (const Section& section : qAsConst(sections)) {
        const QByteArray& block = section.data;
        int pos = 0;
        bool badSeen = false; // the first bad line of a section is the first in the file of its lines
        while (readLine(block, pos, lineStart, lineLen, equalsPos)) {
            if (equalsPos == -1) {
                if (block.at(lineStart) != ';' && !badSeen) {
                    badSeen = true;
                    auto b = section.blocks.constBegin();
                    // Finds the last block that begins at or before the line. With blocks (0, 0)
                    // and (10, 50), a line at 14 stands at 50 + 4 = 54 in the file.
                    while (b + 1 != section.blocks.constEnd() && (b + 1)->first <= lineStart)
                        ++b;
                    noteBad(b->second + (lineStart - b->first));
                }
                continue;
            }
            int keyEnd = equalsPos;
            while (keyEnd > lineStart && (block.at(keyEnd - 1) == ' ' || block.at(keyEnd - 1) == '\t'))
                --keyEnd;
            QString key = section.name;
            unescapedKey(block, lineStart, keyEnd, key);
            QString single;
            QStringList list;
            Entry entry;
            bool read = true;
            if (unescapedStringList(block, equalsPos + 1, lineStart + lineLen, single, list, utf8))
                read = listFromTexts(list, &entry.value);
            else
                read = fromText(single, &entry.value);
            // A raw value that is not null is what makes bytes() write it in place of the decoded
            // one.
            if (!read)
                entry.raw = block.mid(equalsPos + 1, lineStart + lineLen - equalsPos - 1).trimmed();
            // A key that stands twice takes its last value.
            text.m_entries.insert(key, entry);
        }
    }
    if (firstBad >= 0)
        text.m_badLine = lineOf(data, firstBad);
    return text;
}

QVariant IniText::value(const QString& key) const
{
    // An absent key gives an invalid QVariant, as a stored "@Invalid()" does; contains() tells the
    // two apart.
    return m_entries.value(normalizedKey(key)).value;
}

bool IniText::contains(const QString& key) const
{
    return m_entries.contains(normalizedKey(key));
}

void IniText::setValue(const QString& key, const QVariant& value)
{
    const QString k = normalizedKey(key);
    // A fresh entry: raw bytes kept from the file are dropped, so the new value is the one
    // written.
    Entry entry;
    switch (int(value.type())) {
    case QVariant::Invalid:
    case QVariant::String:
    case QVariant::StringList:
    case QVariant::ByteArray:
        entry.value = value;
        break;
    case QVariant::List: {
        // The texts of a list, as the list form writes them.
        QStringList texts;
        // Items lose their types here: a number or a byte array in the list becomes its text.
        for (const QVariant& v : value.toList())
            texts << v.toString();
        entry.value = texts;
        break;
    }
    default:
        entry.value = value.toString();
        break;
    }
    m_entries.insert(k, entry);
}

QByteArray IniText::bytes() const
{
    struct Section
    {
        QString name;
        QVector<QPair<QString, const Entry*>> keys;
    };
    QMap<QString, Section> byName;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        QString section;
        QString key = it.key();
        // Splits at the first '/', so "a/b/c" goes to section "a" as "b/c", written "b\c". A file
        // that had it as "c" under "[a\b]" yields the same full key when read again.
        const int slash = key.indexOf(QLatin1Char('/'));
        if (slash != -1) {
            section = key.left(slash);
            key.remove(0, slash + 1);
        }
        Section& s = byName[section];
        s.name = section;
        // Points into `m_entries`, which must not change while the sections are in use.
        s.keys.append({key, &it.value()});
    }
    // Sections by name ("[General]" first), as QSettings writes them whatever order the file had.
    QVector<Section> sections = byName.values().toVector();
    QByteArray out;
    // Room for what is written, roughly: the text grows a character at a time.
    int room = 64 * sections.size();
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        room +=
            2 * it.key().size() + (it->raw.isNull() ? 2 * it->value.toString().size() : it->raw.size()) + 8;
    out.reserve(room);
    for (int n = 0; n < sections.size(); ++n) {
        Section& s = sections[n];
        QByteArray header;
        escapedKey(s.name, header);
        if (header.isEmpty())
            header = "[General]";
        else if (qstricmp(header.constData(), "general") == 0)
            header = "[%General]";
        else
            header = '[' + header + ']';
        if (n != 0)
            out += '\n';
        out += header + '\n';
        std::sort(s.keys.begin(), s.keys.end(),
                  [](const QPair<QString, const Entry*>& a, const QPair<QString, const Entry*>& b) {
                      return a.first < b.first;
                  });
        for (const auto& key : qAsConst(s.keys)) {
            escapedKey(key.first, out);
            out += '=';
            const Entry& e = *key.second;
            if (!e.raw.isNull()) {
                out += e.raw;
            } else if (e.value.type() == QVariant::StringList || e.value.type() == QVariant::List) {
                const QVariantList items = e.value.toList();
                // An empty list has no form of its own and reads back as an invalid value. A list
                // of one item is written without a comma and reads back as a plain text.
                if (items.isEmpty())
                    out += "@Invalid()";
                for (int i = 0; i < items.size(); ++i) {
                    if (i != 0)
                        out += ", ";
                    // Items are quoted one by one, so a comma inside an item does not split it:
                    // "a,b" and "c" give `"a,b", c`.
                    escapedString(toText(items.at(i)), out);
                }
            } else {
                escapedString(toText(e.value), out);
            }
            out += '\n';
        }
    }
    return out;
}
