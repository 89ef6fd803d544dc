#include "sdk8129_startdoorcalibration.h"

SDK8129RequestOut* SDK8129_StartDoorCalibration::GetOperation(QHostAddress* peer, unsigned short port,
                                                              unsigned short timestamp,
                                                              unsigned char tz8130Id1)
{
    auto* payload = new QByteArray(3, '\0');
    (*payload)[0] = static_cast<char>('D');
    (*payload)[1] = static_cast<char>(tz8130Id1);
    (*payload)[2] = static_cast<char>(0);
    return new SDK8129RequestOut(peer, port, timestamp, SDK8129Cmd_StartCalibration, payload);
}
