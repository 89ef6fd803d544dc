#pragma once

#include "sdk8129requestout.h"

// Set-logger request (command 50, no payload).
class SDK8129PROTOCOL_EXPORT SDK8129_SetLogger : public SDK8129RequestOut
{
public:
    SDK8129_SetLogger(QHostAddress* peer, unsigned short port, unsigned short timestamp);
    ~SDK8129_SetLogger() override;
};
