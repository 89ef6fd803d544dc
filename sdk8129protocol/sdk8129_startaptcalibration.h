#pragma once

#include "sdk8129requestout.h"

// Request to start calibrating the apartment channel of two TZ8130 (command 231).
// The caller owns the operation until a Push accepts it.
class SDK8129PROTOCOL_EXPORT SDK8129_StartAptCalibration
{
public:
    static SDK8129RequestOut* GetOperation(QHostAddress* peer, unsigned short port, unsigned short timestamp,
                                           unsigned char tz8130Id1, unsigned char tz8130Id2);

private:
    SDK8129_StartAptCalibration() = delete;
};
