/*
 * Turns the host's description of a device into a target, and compares the first six bytes of a
 * factory area with it. Building a target reports no error: a bad MAC or size shows only when
 * named() is asked, which the comparison does first. The other functions word texts for the
 * installer. No state is kept between calls.
 */
#include "identityproof.h"

#include <QCoreApplication>
#include <QStringList>

namespace FwIdentity {

bool Target::named() const
{
    // An image smaller than the factory area could not end with one.
    return mac.size() == kMacSize && namesADevice(mac) && settingsImageSize >= kFactoryAreaSize;
}

bool parseMac(const QString& text, QByteArray* mac)
{
    const QString t = text.trimmed();
    // Six digit pairs and five separators; with this length fixed, the highest index read below is
    // 3 * 5 + 1 = 16.
    if (t.size() != 17)
        return false;
    const auto hex = [](QChar c) {
        const ushort u = c.unicode();
        return u >= '0' && u <= '9'   ? int(u - '0')
               : u >= 'a' && u <= 'f' ? int(u - 'a' + 10)
               : u >= 'A' && u <= 'F' ? int(u - 'A' + 10)
                                      : -1;
    };
    QByteArray bytes;
    for (int i = 0; i < kMacSize; ++i) {
        // Each separator is checked alone, so ':' and '-' may be mixed.
        if (i > 0 && t.at(3 * i - 1) != QLatin1Char(':') && t.at(3 * i - 1) != QLatin1Char('-'))
            return false;
        const int high = hex(t.at(3 * i));
        const int low = hex(t.at(3 * i + 1));
        if (high < 0 || low < 0)
            return false;
        // "64" gives 6 * 16 + 4 = 100, the byte 0x64.
        bytes.append(char(high * 16 + low));
    }
    // Written only once the whole text has parsed: a failure leaves the caller's array as it was.
    if (mac)
        *mac = bytes;
    return true;
}

bool namesADevice(const QByteArray& mac)
{
    return mac.size() == kMacSize && mac != QByteArray(kMacSize, '\0') &&
           mac != QByteArray(kMacSize, char(0xFF));
}

Target makeTarget(quint16 id, const QString& macText, const QString& model, quint32 settingsImageSize)
{
    Target t;
    t.id = id;
    // On bad text the MAC stays empty, so named() is false; macText still keeps what the host
    // gave.
    parseMac(macText, &t.mac);
    t.macText = macText.trimmed().toUpper();
    t.model = model.trimmed();
    t.settingsImageSize = settingsImageSize;
    return t;
}

bool namesTarget(const Target& target, const QByteArray& factoryArea)
{
    // A shorter area yields fewer bytes, which namesADevice refuses by their size.
    const QByteArray mac = factoryArea.left(kMacSize);
    return target.named() && namesADevice(mac) && mac == target.mac;
}

QString macText(const QByteArray& mac)
{
    QStringList parts;
    // The cast keeps bytes from 0x80 up positive where char is signed; the zero fill writes 5 as
    // "05".
    for (char b : mac)
        parts << QStringLiteral("%1").arg(quint8(b), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}

QString deviceText(const Target& target)
{
    // A MAC that did not parse is shown as the host's text.
    return QStringLiteral("TZ %1 (ID %2, MAC %3)")
        .arg(target.model)
        .arg(target.id)
        .arg(target.mac.size() == kMacSize ? macText(target.mac) : target.macText);
}

QString anotherDeviceText(const Target& target)
{
    return QCoreApplication::translate("NorvaFirmwareUpdater",
                                       "Another device answered in bootloader mode in place of %1: nothing "
                                       "more was written and nothing that was read is kept. Make sure no "
                                       "other device is in bootloader mode, then repeat the procedure.")
        .arg(deviceText(target));
}

QString notNamedText()
{
    return QCoreApplication::translate("NorvaFirmwareUpdater",
                                       "The procedure was not told which device it is for: it cannot prove "
                                       "whose memory it would reach, so it read and wrote nothing.");
}

QString recordOfAnotherDeviceText(const Target& target, const QByteArray& recordMac)
{
    return QCoreApplication::translate("NorvaFirmwareUpdater",
                                       "The backup record holds the settings of another device (MAC %1), not "
                                       "of %2: nothing was written.")
        .arg(macText(recordMac), deviceText(target));
}

} // namespace FwIdentity
