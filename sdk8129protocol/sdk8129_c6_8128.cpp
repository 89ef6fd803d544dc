#include "sdk8129_c6_8128.h"

#include <QStringList>

#include <cstring>

static void writeIpV4(char* out, const QHostAddress& address)
{
    const quint32 v4 = address.toIPv4Address(); // 0 without an IPv4 form
    out[0] = static_cast<char>(v4 >> 24);
    out[1] = static_cast<char>(v4 >> 16);
    out[2] = static_cast<char>(v4 >> 8);
    out[3] = static_cast<char>(v4);
}

SDK8129PulseOut* SDK8129_C6_8128::GetOperation(QHostAddress* peer, unsigned short port, unsigned short value,
                                               unsigned char byte1, unsigned char byte2,
                                               QHostAddress address1, QHostAddress address2, QString dotted,
                                               QString text)
{
    auto* payload = new QByteArray(48, '\0');
    char* p = payload->data();
    p[0] = static_cast<char>(value >> 8);
    p[1] = static_cast<char>(value & 0xFF);
    p[2] = static_cast<char>(byte1);
    p[3] = static_cast<char>(byte2);
    writeIpV4(p + 4, address1);
    writeIpV4(p + 8, address2);
    const QStringList parts = dotted.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        p[12 + i] = static_cast<char>(parts.at(i).toInt(nullptr, 10) & 0xFF);
    const QByteArray textBytes = text.toUtf8();
    std::memcpy(p + 16, textBytes.constData(), static_cast<size_t>(qMin(textBytes.size(), 32)));
    return new SDK8129PulseOut(peer, port, SDK8129Cmd_C6From812x, payload);
}
