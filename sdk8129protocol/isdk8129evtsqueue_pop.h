#pragma once

struct SDK8129Evt;

// The oldest event record (the caller owns it and deletes it), or null.
class ISDK8129EvtsQueue_Pop
{
public:
    virtual SDK8129Evt* Pop(int timeoutMs) = 0;

protected:
    ~ISDK8129EvtsQueue_Pop() = default;
};
