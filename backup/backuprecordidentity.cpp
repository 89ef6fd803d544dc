/*
 * Reads, compares and overwrites the MAC at the start of an image's last 128 bytes. Comparing and
 * writing first turn the MAC text into six bytes, so letter case does not matter and a text that
 * is no MAC matches nothing.
 */
#include "backuprecordidentity.h"

#include <QStringList>

namespace {

constexpr int kMacSize = 6;

// "02:4e:c0:a8:01:32" as its six bytes; empty for any other text.
QByteArray macBytes(const QString& text)
{
    const QStringList pairs = text.split(QLatin1Char(':'));
    if (pairs.size() != kMacSize)
        return QByteArray();
    QByteArray bytes;
    for (const QString& pair : pairs) {
        bool ok = false;
        const uint value = pair.toUInt(&ok, 16);
        // toUInt alone would accept "2"; the length test insists on two characters for each byte.
        if (!ok || pair.size() != 2)
            return QByteArray();
        bytes.append(char(value));
    }
    return bytes;
}

} // namespace

QString BackupRecordIdentity::FactoryMac(const QByteArray& image)
{
    if (image.size() < FactoryAreaSize)
        return QString();
    return QString::fromLatin1(image.mid(image.size() - FactoryAreaSize, kMacSize).toHex(':')).toUpper();
}

bool BackupRecordIdentity::IsDevicesImage(const QString& mac, const QByteArray& image)
{
    const QByteArray wanted = macBytes(mac);
    return !wanted.isEmpty() && image.size() >= FactoryAreaSize &&
           image.mid(image.size() - FactoryAreaSize, kMacSize) == wanted;
}

bool BackupRecordIdentity::PutMac(const QString& mac, QByteArray* image)
{
    const QByteArray bytes = macBytes(mac);
    if (bytes.isEmpty() || image->size() < FactoryAreaSize)
        return false;
    // Six bytes replace six, so the image keeps its size: in 1,024 bytes, numbers 896 to 901
    // change.
    image->replace(image->size() - FactoryAreaSize, kMacSize, bytes);
    return true;
}
