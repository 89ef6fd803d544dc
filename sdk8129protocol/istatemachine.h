#pragma once

class ISDK8129OperationList_Push;
struct SDK8129Evt;

// A client's protocol procedure, run by a StateMachineManager. Both calls return true when the
// procedure has finished; the manager then destroys it.
class IStateMachine
{
public:
    virtual bool OnTick(ISDK8129OperationList_Push* operations) = 0;
    // May set evt->handled to keep the event from the manager's listener.
    virtual bool OnEvt(SDK8129Evt* evt, ISDK8129OperationList_Push* operations) = 0;
    virtual ~IStateMachine() = default;
};
