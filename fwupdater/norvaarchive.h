#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The update package container: "ARCHIVE " magic, format version 1 and zeros up to 128 bytes, the
// encrypted TZFS image, and a CRC-16 (low byte first) over the first (length - 2) mod 65536 bytes.
class NorvaArchive : public QObject
{
    Q_OBJECT
public:
    static constexpr int HeaderSize = 128;

    // 0 with the image set, 1 with the error set (image unchanged).
    static int ExtractTzfsFromArchive(const QByteArray& package, QByteArray* image, QString* error);
    static int ConvertTzfsToArchive(const QByteArray& image, QByteArray* package, QString* error);
    static quint16 PackageCrc(const QByteArray& bytes, int length);
};
