#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Texts in the fixed-size fields of settings images, action records and table files. A field of
// `fieldSize` bytes holds at most fieldSize - 1 bytes of device code page text, then a NUL. The
// device code page carries one byte per character, so a character it lacks can never be stored:
// such a text is refused, never written with a '?' in its place.
class DeviceFieldText
{
public:
    enum class Fit {
        Fits,
        TooLong,     // more bytes than fieldSize - 1
        Unencodable, // a character the device code page lacks
    };

    struct Check
    {
        Fit fit = Fit::Fits;
        QByteArray bytes;      // the encoded text (only when every character is encodable)
        int badPosition = -1;  // index in the text of the first character the code page lacks
        QString badCharacter;  // that character (two code units for a surrogate pair)
        uint32_t room = 0;     // bytes of text the field holds
    };

    static Check check(const QString& text, uint32_t fieldSize);
    static bool fits(const QString& text, uint32_t fieldSize) { return check(text, fieldSize).fit == Fit::Fits; }

    // The longest start of `text` that fits the field, cut between characters (never inside a
    // surrogate pair) and before the first character the code page lacks.
    static QString cutToField(const QString& text, uint32_t fieldSize);
    // The text without the characters the code page lacks (for editors that keep their boxes free
    // of what the device cannot store).
    static QString withoutUnencodable(const QString& text);

    // The field's bytes up to its first NUL, or all `width` bytes when it holds none.
    static QByteArray readBytes(const unsigned char* field, uint32_t width);
    static QString read(const unsigned char* field, uint32_t width);

    // Writes the text and its NUL into the field; bytes behind the NUL stay as they were.
    // False, and nothing written, when the text does not fit (check() says why).
    static bool write(unsigned char* field, uint32_t fieldSize, const QString& text);
};
