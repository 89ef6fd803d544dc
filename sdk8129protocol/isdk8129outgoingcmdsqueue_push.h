#pragma once

class SDK8129OutgoingCmd;

// True: the queue owns `cmd` (and its command). False: the caller still owns both.
class ISDK8129OutgoingCmdsQueue_Push
{
public:
    virtual bool PushOutgoingCmd(SDK8129OutgoingCmd* cmd, int timeoutMs) = 0;

protected:
    ~ISDK8129OutgoingCmdsQueue_Push() = default;
};
