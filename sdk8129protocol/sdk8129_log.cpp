#include "sdk8129_log.h"

#include <cstring>

SDK8129NotificationOut* SDK8129_Log::GetOperation(QHostAddress* peer, unsigned short port,
                                                  unsigned short logId, QString tag, QString message)
{
    const QByteArray tagBytes = tag.toUtf8();
    const QByteArray msgBytes = message.toUtf8();
    auto* payload = new QByteArray(8 + msgBytes.size(), '\0');
    char* p = payload->data();
    p[0] = static_cast<char>(logId >> 8);
    p[1] = static_cast<char>(logId & 0xFF);
    std::memcpy(p + 2, tagBytes.constData(), static_cast<size_t>(qMin(tagBytes.size(), 6)));
    std::memcpy(p + 8, msgBytes.constData(), static_cast<size_t>(msgBytes.size()));
    // The operation cuts the payload to SDK8129_MAX_PAYLOAD bytes.
    return new SDK8129NotificationOut(peer, port, SDK8129Cmd_Log, payload);
}
