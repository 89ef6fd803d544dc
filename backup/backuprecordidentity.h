#pragma once

#include <QByteArray>
#include <QString>

// Whose memories a backup record holds. The settings image names its device: its factory area, the
// last 128 bytes of the image, begins with the device's MAC (written at the factory, never by a
// setting). A record is the device's of its MAC only when that MAC stands there: an image read from
// another device (one that answered at the shared bootloader address in place of the device asked
// for) is never written into a backup, and one that an earlier version wrote is never restored.
class BackupRecordIdentity
{
public:
    static constexpr int FactoryAreaSize = 128;

    // The MAC of the image's factory area as upper-case hexadecimal pairs joined by ':'; empty for an
    // image too short to hold a factory area.
    static QString FactoryMac(const QByteArray& image);
    // The image is the device's of `mac` (a MAC text in either case).
    static bool IsDevicesImage(const QString& mac, const QByteArray& image);
    // `mac` written into the factory area of `image` (a replacement takes its own MAC into the image
    // it receives); false, and the image unchanged, when the image holds no factory area or `mac` is
    // no MAC text.
    static bool PutMac(const QString& mac, QByteArray* image);
};
