#include "genlib_address.h"
#include "platform/lumaqlog.h"

#include <QDebug>
#include <QStringList>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// Four "."-separated parts of 1 to 3 decimal digits each.
bool splitDottedQuad(const QString& text, int numbers[4])
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts.at(i);
        if (part.isEmpty() || part.size() > 3 || !allDigits(part))
            return false;
        numbers[i] = part.toInt();
    }
    return true;
}

// A field of digits only, with at least one digit, read as a number (saturating well above
// every range that the callers accept).
bool readNumberField(const QString& field, long* value)
{
    if (field.isEmpty() || !allDigits(field))
        return false;
    long v = 0;
    for (const QChar c : field) {
        v = v * 10 + (c.unicode() - '0');
        if (v > 10000000)
            v = 10000000;
    }
    *value = v;
    return true;
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString GENLIB__IpAddressToString(const unsigned char ip[4])
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

bool GENLIB__IsValidDeviceIpAddress(const QString& text, bool checkClass)
{
    int n[4];
    if (!splitDottedQuad(text, n))
        return false;
    if (n[0] < 1 || n[0] > 254 || n[3] < 1 || n[3] > 254)
        return false;
    if (n[1] > 254 || n[2] > 254)
        return false;
    if (text == QLatin1String("1.1.1.1") || text == QLatin1String("172.20.0.1") ||
        text == QLatin1String("255.255.255.255"))
        return false;
    if (checkClass && n[0] >= 224)
        return false;
    return true;
}

bool GENLIB__Ipv4DecimalValue(const QString& text, uint32_t* value)
{
    int n[4];
    if (!splitDottedQuad(text, n))
        return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (n[i] > 255)
            return false;
        v = (v << 8) | uint32_t(n[i]);
    }
    if (value)
        *value = v;
    return true;
}

void GENLIB__IpAddressStringToBytes(const QString& text, unsigned char out[4])
{
    int n[4];
    if (GENLIB__IsValidDeviceIpAddress(text, true) && splitDottedQuad(text, n)) {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<unsigned char>(n[i]);
        return;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = 0;
}

void GENLIB__PlainIpAddressStringToBytes(const QString& text, unsigned char out[4])
{
    int n[4];
    const bool valid = splitDottedQuad(text, n) && n[0] <= 255 && n[1] <= 255 && n[2] <= 255 && n[3] <= 255;
    for (int i = 0; i < 4; ++i)
        out[i] = valid ? static_cast<unsigned char>(n[i]) : 0;
}

bool GENLIB__IsValidSubnetMaskString(const QString& text)
{
    int n[4];
    if (!splitDottedQuad(text, n))
        return false;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (n[i] > 255)
            return false;
        value = (value << 8) | uint32_t(n[i]);
    }
    if (value == 0)
        return false;
    // A run of ones from the top bit: its complement plus one is a power of two.
    const uint32_t inverted = ~value;
    return (inverted & (inverted + 1)) == 0;
}

void GENLIB__SubnetMaskStringToBytes(const QString& text, unsigned char out[4])
{
    int n[4];
    if (GENLIB__IsValidSubnetMaskString(text) && splitDottedQuad(text, n)) {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<unsigned char>(n[i]);
        return;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = 0;
}

bool GENLIB__AreIpAddressesInSameSubnet(const unsigned char a[4], const unsigned char b[4],
                                        const unsigned char mask[4])
{
    for (int i = 0; i < 4; ++i) {
        if ((a[i] & mask[i]) != (b[i] & mask[i]))
            return false;
    }
    return true;
}

bool GENLIB__IsValidPortNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    bool ok = false;
    const long value = text.toLong(&ok, 10);
    if (!ok)
        return false;
    return value >= 3 && value <= 65500;
}

bool GENLIB__ParseIpAddressAndPort(const QString& input, unsigned char ip[4], unsigned short* port)
{
    for (int i = 0; i < 4; ++i)
        ip[i] = 0;
    if (port)
        *port = 5060;

    QString text = input;
    text.remove(QLatin1Char(' '));
    if (text.size() > 21 || text.count(QLatin1Char('.')) != 3 || text.count(QLatin1Char(':')) > 1)
        return false;
    for (const QChar c : text) {
        if (!isDigit(c) && c != QLatin1Char('.') && c != QLatin1Char(':'))
            return false;
    }

    QString addressPart = text;
    QString portPart;
    const bool hasPort = text.contains(QLatin1Char(':'));
    if (hasPort) {
        const int colon = text.indexOf(QLatin1Char(':'));
        addressPart = text.left(colon);
        portPart = text.mid(colon + 1);
    }
    // The colon must follow the fourth number: "1.2.3:4.5" is no address with a port.
    const QStringList fields = addressPart.split(QLatin1Char('.'));
    if (fields.size() != 4)
        return false;
    long n[4];
    for (int i = 0; i < 4; ++i) {
        if (!readNumberField(fields.at(i), &n[i]))
            return false;
    }
    if (n[0] < 1 || n[0] > 254 || n[1] > 254 || n[2] > 254 || n[3] > 254)
        return false;
    long p = 5060;
    if (hasPort) {
        if (!readNumberField(portPart, &p) || p < 10 || p > 65510)
            return false;
    }
    for (int i = 0; i < 4; ++i)
        ip[i] = static_cast<unsigned char>(n[i]);
    if (port)
        *port = static_cast<unsigned short>(p);
    return true;
}

namespace {

// "a.b.c.d" with a 1-255 and b, c, d 0-255.
bool readServerAddress(const QString& text, unsigned char ip[4])
{
    if (text.count(QLatin1Char('.')) != 3)
        return false;
    const QStringList fields = text.split(QLatin1Char('.'));
    long n[4];
    for (int i = 0; i < 4; ++i) {
        if (!readNumberField(fields.at(i), &n[i]))
            return false;
    }
    if (n[0] < 1 || n[0] > 255 || n[1] > 255 || n[2] > 255 || n[3] > 255)
        return false;
    for (int i = 0; i < 4; ++i)
        ip[i] = static_cast<unsigned char>(n[i]);
    return true;
}

} // namespace

int GENLIB__ParseServerUrlOrIpAndPort(const QString& input, QString* hostName, unsigned char ip[4],
                                      unsigned short* port, QString* path)
{
    if (hostName)
        hostName->clear();
    for (int i = 0; i < 4; ++i)
        ip[i] = 0;
    if (port)
        *port = 80;
    if (path)
        *path = QStringLiteral("/");

    QString text = input;
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        text = text.mid(7);
    else if (text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        text = text.mid(8);
    if (text.size() < 4)
        return 0;

    QString server = text;
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        server = text.left(slash);
        if (path)
            *path = text.mid(slash);
    }
    qCDebug(lumaqDebug).noquote() << "SERVER URL OR IP: " + server;

    const int colons = server.count(QLatin1Char(':'));
    if (colons > 1)
        return 0;
    if (colons == 1) {
        const int colon = server.indexOf(QLatin1Char(':'));
        const QString portText = server.mid(colon + 1);
        long p = 0;
        if (portText.size() < 2 || portText.size() > 5 || !readNumberField(portText, &p) || p < 1 ||
            p > 65529)
            return 0;
        if (port)
            *port = static_cast<unsigned short>(p);
        const QString hostPart = server.left(colon);
        if (readServerAddress(hostPart, ip))
            return 1;
        for (int i = 0; i < 4; ++i)
            ip[i] = 0;
        if (hostPart.size() < 4)
            return 0;
        if (hostName)
            *hostName = hostPart;
        return 2;
    }
    if (readServerAddress(server, ip))
        return 1;
    for (int i = 0; i < 4; ++i)
        ip[i] = 0;
    if (hostName)
        *hostName = server;
    return 2;
}

void GENLIB__MacAddressStringToBytes(const QString& text, unsigned char out[6])
{
    if (text.size() != 17)
        return;
    for (int i = 0; i < 6; ++i) {
        const int hi = hexValue(text.at(3 * i));
        const int lo = hexValue(text.at(3 * i + 1));
        out[i] = (hi < 0 || lo < 0) ? 0 : static_cast<unsigned char>(hi * 16 + lo);
    }
}
