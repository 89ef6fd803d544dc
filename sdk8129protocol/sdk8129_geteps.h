#pragma once

#include "sdk8129requestout.h"

// Request for the endpoint list (command 48, no payload).
class SDK8129PROTOCOL_EXPORT SDK8129_GetEPs : public SDK8129RequestOut
{
public:
    SDK8129_GetEPs(QHostAddress* peer, unsigned short port, unsigned short timestamp);
    ~SDK8129_GetEPs() override;
};
