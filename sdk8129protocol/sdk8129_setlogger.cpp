#include "sdk8129_setlogger.h"

SDK8129_SetLogger::SDK8129_SetLogger(QHostAddress* peer, unsigned short port, unsigned short timestamp)
    : SDK8129RequestOut(peer, port, timestamp, SDK8129Cmd_SetLogger, nullptr)
{
}

SDK8129_SetLogger::~SDK8129_SetLogger() = default;
