#include "relaynametext.h"

#include "common/devicetextcodec.h"

#include <QTextCodec>

#include <cstring>

QString RelayNameText::fromStored(const QString& stored)
{
    if (stored.size() > MaxLength)
        return QStringLiteral("ERROR_RELAY_NAME");
    return stored;
}

void RelayNameText::toBytes(const QString& name, unsigned char* out)
{
    if (out == nullptr)
        return;
    std::memset(out, 0, MaxLength + 1);
    QTextCodec* codec = DeviceTextCodec::codec();
    const int n = qMin(name.size(), MaxLength);
    for (int i = 0; i < n; ++i) {
        const QChar c = name.at(i);
        out[i] = codec->canEncode(c) ? uchar(DeviceTextCodec::toDevice(QString(c)).at(0)) : 0;
    }
}
