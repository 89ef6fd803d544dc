#pragma once

class SDK8129Operation;

// True: the list owns the operation from now on. False: the caller still owns it.
class ISDK8129OperationList_Push
{
public:
    virtual bool Push(SDK8129Operation* operation, int timeoutMs) = 0;

protected:
    ~ISDK8129OperationList_Push() = default;
};
