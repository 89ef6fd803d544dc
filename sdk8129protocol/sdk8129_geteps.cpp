#include "sdk8129_geteps.h"

SDK8129_GetEPs::SDK8129_GetEPs(QHostAddress* peer, unsigned short port, unsigned short timestamp)
    : SDK8129RequestOut(peer, port, timestamp, SDK8129Cmd_GetEndpointList, nullptr)
{
}

SDK8129_GetEPs::~SDK8129_GetEPs() = default;
