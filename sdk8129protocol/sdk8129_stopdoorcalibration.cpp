#include "sdk8129_stopdoorcalibration.h"

SDK8129RequestOut* SDK8129_StopDoorCalibration::GetOperation(QHostAddress* peer, unsigned short port,
                                                             unsigned short timestamp)
{
    auto* payload = new QByteArray(3, '\0');
    (*payload)[0] = static_cast<char>('D');
    (*payload)[1] = static_cast<char>(0);
    (*payload)[2] = static_cast<char>(0);
    return new SDK8129RequestOut(peer, port, timestamp, SDK8129Cmd_StopCalibration, payload);
}
