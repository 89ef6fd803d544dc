#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Reads a firmware file whole.
class BinaryFile : public QObject
{
    Q_OBJECT
public:
    // The file's bytes; empty for a missing, empty, unreadable or over-large file.
    static QByteArray ReadFile(const QString& path, qint64 maxSize = 256 * 1024 * 1024);
};
