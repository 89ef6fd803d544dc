#pragma once

class SDK8129IncomingCmd;

// The oldest received command (the caller owns it), or null.
class ISDK8129IncomingCmdsQueue_Pop
{
public:
    virtual SDK8129IncomingCmd* PopIncomingCmd(int timeoutMs) = 0;

protected:
    ~ISDK8129IncomingCmdsQueue_Pop() = default;
};
