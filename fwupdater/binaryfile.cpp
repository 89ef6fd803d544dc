#include "binaryfile.h"

#include <QFile>

QByteArray BinaryFile::ReadFile(const QString& path, qint64 maxSize)
{
    QFile file(path);
    const qint64 size = file.size();
    if (size <= 0 || size > maxSize)
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return QByteArray();
    return bytes;
}
