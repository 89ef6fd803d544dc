#include "devicefieldtext.h"

#include "common/devicetextcodec.h"

#include <QTextCodec>

#include <cstring>

namespace {

// Length in code units of the character at `i` (2 for a surrogate pair).
int charLength(const QString& text, int i)
{
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

bool encodable(const QString& character)
{
    // A lone surrogate or a character outside the BMP has no byte in a single-byte code page.
    if (character.size() != 1 || character.at(0).isSurrogate())
        return false;
    return DeviceTextCodec::codec()->canEncode(character.at(0));
}

} // namespace

DeviceFieldText::Check DeviceFieldText::check(const QString& text, uint32_t fieldSize)
{
    Check result;
    result.room = fieldSize > 0 ? fieldSize - 1 : 0;
    for (int i = 0; i < text.size();) {
        const int n = charLength(text, i);
        const QString character = text.mid(i, n);
        if (!encodable(character)) {
            result.fit = Fit::Unencodable;
            result.badPosition = i;
            result.badCharacter = character;
            return result;
        }
        i += n;
    }
    result.bytes = DeviceTextCodec::toDevice(text);
    if (uint32_t(result.bytes.size()) > result.room)
        result.fit = Fit::TooLong;
    return result;
}

QString DeviceFieldText::cutToField(const QString& text, uint32_t fieldSize)
{
    const uint32_t room = fieldSize > 0 ? fieldSize - 1 : 0;
    uint32_t bytes = 0;
    int end = 0;
    while (end < text.size()) {
        const int n = charLength(text, end);
        // One byte per encodable character in the device code page.
        if (!encodable(text.mid(end, n)) || bytes + 1 > room)
            break;
        bytes += 1;
        end += n;
    }
    return text.left(end);
}

QString DeviceFieldText::withoutUnencodable(const QString& text)
{
    QString kept;
    for (int i = 0; i < text.size();) {
        const int n = charLength(text, i);
        const QString character = text.mid(i, n);
        if (encodable(character))
            kept += character;
        i += n;
    }
    return kept;
}

QByteArray DeviceFieldText::readBytes(const unsigned char* field, uint32_t width)
{
    if (!field)
        return QByteArray();
    const char* p = reinterpret_cast<const char*>(field);
    return QByteArray(p, int(qstrnlen(p, width)));
}

QString DeviceFieldText::read(const unsigned char* field, uint32_t width)
{
    return DeviceTextCodec::fromDevice(readBytes(field, width));
}

bool DeviceFieldText::write(unsigned char* field, uint32_t fieldSize, const QString& text)
{
    if (!field || fieldSize == 0)
        return false;
    const Check c = check(text, fieldSize);
    if (c.fit != Fit::Fits)
        return false;
    std::memcpy(field, c.bytes.constData(), size_t(c.bytes.size()));
    field[c.bytes.size()] = 0;
    return true;
}
