#include "devicetextcodec.h"

#include <QTextCodec>

QTextCodec* DeviceTextCodec::codec()
{
    static QTextCodec* const c = QTextCodec::codecForName("Windows-1252");
    return c;
}

QByteArray DeviceTextCodec::toDevice(const QString& text)
{
    // Characters the code page lacks become '?', one byte each, so a text never grows.
    return codec()->fromUnicode(text);
}

QString DeviceTextCodec::fromDevice(const QByteArray& bytes)
{
    return codec()->toUnicode(bytes);
}

QString DeviceTextCodec::fromDevice(const char* bytes, int length)
{
    return codec()->toUnicode(bytes, length);
}

bool DeviceTextCodec::canCarry(const QString& text)
{
    return uncarriable(text).isEmpty();
}

QString DeviceTextCodec::uncarriable(const QString& text)
{
    QString missing;
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane (two UTF-16 units) is never in the code page.
        const int units = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units - 1;
        if ((units == 2 || !codec()->canEncode(character)) && !missing.contains(character))
            missing += character;
    }
    return missing;
}
