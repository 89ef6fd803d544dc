#pragma once

#include <QHostAddress>

class ISDK8129Socket
{
public:
    virtual bool startListen(QHostAddress* address, ushort port) = 0;
    virtual bool stopListen() = 0;

protected:
    ~ISDK8129Socket() = default;
};
