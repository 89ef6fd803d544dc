#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

// The devices keep texts one byte per character in the PC's 8-bit code page. On this platform
// that code page is fixed to Windows-1252 so images, frames and files read the same everywhere.
class DeviceTextCodec
{
public:
    static QTextCodec* codec();
    static QByteArray toDevice(const QString& text);
    static QString fromDevice(const QByteArray& bytes);
    static QString fromDevice(const char* bytes, int length);
    // Whether every character of the text has a byte of its own in the code page.
    static bool canCarry(const QString& text);
    // The characters of the text that the code page lacks, each once, in order.
    static QString uncarriable(const QString& text);
};
