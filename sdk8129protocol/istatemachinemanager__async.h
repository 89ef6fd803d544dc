#pragma once

class ISDK8129OperationList_Push;
struct SDK8129Evt;

// Receives the events that no state machine has handled; the event is the manager's.
class IStateMachineManager__Async
{
public:
    virtual void OnUnhandledEvt(SDK8129Evt* evt, ISDK8129OperationList_Push* operations) = 0;

protected:
    ~IStateMachineManager__Async() = default;
};
