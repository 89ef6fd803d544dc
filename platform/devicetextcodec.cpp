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
