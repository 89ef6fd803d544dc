#include "statemachinemanager.h"

#include "isdk8129evtsqueue_pop.h"
#include "istatemachine.h"
#include "istatemachinemanager__async.h"
#include "sdk8129evt.h"

StateMachineManager::StateMachineManager(ISDK8129EvtsQueue_Pop* events,
                                         ISDK8129OperationList_Push* operations,
                                         IStateMachineManager__Async* async)
    : QThread(nullptr), events(events), operations(operations), async(async)
{
    start(QThread::InheritPriority);
}

StateMachineManager::~StateMachineManager()
{
    Stop();
    for (IStateMachine* machine : qAsConst(machines))
        delete machine;
    machines.clear();
}

bool StateMachineManager::Add(IStateMachine* machine)
{
    if (!machine || !machinesLock.tryLock(100))
        return false;
    machines.append(machine);
    machinesLock.unlock();
    return true;
}

void StateMachineManager::Stop()
{
    stopRequested = true;
    if (QThread::currentThread() != this)
        wait();
}

void StateMachineManager::run()
{
    while (!stopRequested.load()) {
        tick();
        dispatchEvents();
        QThread::msleep(CyclePeriodMs);
    }
}

// With the machines lock held.
void StateMachineManager::finish(IStateMachine* machine)
{
    machines.removeOne(machine);
    delete machine;
}

void StateMachineManager::tick()
{
    if (!machinesLock.tryLock(1))
        return;
    const QList<IStateMachine*> current = machines;
    for (IStateMachine* machine : current) {
        if (machine->OnTick(operations))
            finish(machine);
    }
    machinesLock.unlock();
}

void StateMachineManager::dispatchEvents()
{
    for (;;) {
        if (stopRequested.load() || !machinesLock.tryLock(1))
            return;
        // Handled events are drained under one holding of the lock.
        for (;;) {
            SDK8129Evt* evt = events ? events->Pop(1) : nullptr;
            if (!evt) {
                machinesLock.unlock();
                return;
            }
            const QList<IStateMachine*> current = machines;
            for (IStateMachine* machine : current) {
                if (machine->OnEvt(evt, operations)) {
                    finish(machine);
                    break;
                }
            }
            if (evt->handled) {
                delete evt;
                continue;
            }
            machinesLock.unlock();
            if (!async) {
                delete evt;
                return;
            }
            async->OnUnhandledEvt(evt, operations);
            delete evt;
            break; // back to taking the lock
        }
    }
}
