#pragma once

#include "sdk8129requestout.h"

// Request to stop calibrating the door channel (command 232).
// The caller owns the operation until a Push accepts it.
class SDK8129PROTOCOL_EXPORT SDK8129_StopDoorCalibration
{
public:
    static SDK8129RequestOut* GetOperation(QHostAddress* peer, unsigned short port, unsigned short timestamp);

private:
    SDK8129_StopDoorCalibration() = delete;
};
