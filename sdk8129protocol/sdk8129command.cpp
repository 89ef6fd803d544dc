#include "sdk8129command.h"

SDK8129Command::SDK8129Command(ushort timestamp, uchar type, uchar cmd, QByteArray* payload)
{
    QByteArray content(6, '\0');
    unsigned char* header = reinterpret_cast<unsigned char*>(content.data());
    SDK8129ProtocolCmdSetTimestamp(header, timestamp);
    header[2] = type;
    header[3] = cmd;
    SDK8129ProtocolCmdSetPayloadLength(header, 0);
    if (payload) {
        // Never let the length field disagree with the bytes that follow it.
        const int n = qMin(payload->size(), SDK8129_MAX_PAYLOAD);
        SDK8129ProtocolCmdSetPayloadLength(header, static_cast<unsigned short>(n));
        content.append(payload->constData(), n);
    }
    setContent(SDK8129Header_CM, &content);
}
