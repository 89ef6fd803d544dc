#pragma once

#include "istatemachinemanager.h"
#include "sdk8129protocol_global.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>

class ISDK8129EvtsQueue_Pop;
class ISDK8129OperationList_Push;
class IStateMachine;
class IStateMachineManager__Async;

// Runs a client's state machines on a thread of its own: every 10 ms each machine is ticked once,
// then the queued events are offered to the machines in registration order; an event no machine
// marks handled goes to the listener. A machine that reports it has finished is destroyed.
class SDK8129PROTOCOL_EXPORT StateMachineManager : public QThread, public IStateMachineManager
{
    Q_OBJECT
public:
    static constexpr int CyclePeriodMs = 10;

    // Starts the thread at once. `events` and `operations` must stay valid until the manager is
    // destroyed; `async` may be null.
    StateMachineManager(ISDK8129EvtsQueue_Pop* events, ISDK8129OperationList_Push* operations,
                        IStateMachineManager__Async* async);
    // Stops and waits for the loop, then destroys the machines still registered.
    ~StateMachineManager() override;

    // True: registered, the manager owns the machine. False after 100 ms of a busy list.
    bool Add(IStateMachine* machine) override;
    // Ends the loop after its current cycle and waits for it.
    void Stop();

protected:
    void run() override;

private:
    void tick();
    void dispatchEvents();
    void finish(IStateMachine* machine);

    QMutex machinesLock;
    QList<IStateMachine*> machines;
    ISDK8129EvtsQueue_Pop* events;
    ISDK8129OperationList_Push* operations;
    IStateMachineManager__Async* async;
    std::atomic<bool> stopRequested{false};
};
