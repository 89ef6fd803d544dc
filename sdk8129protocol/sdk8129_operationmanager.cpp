#include "sdk8129_operationmanager.h"

#include "isdk8129incomingcmdsqueue_pop.h"
#include "sdk8129evt.h"
#include "sdk8129incomingcmd.h"
#include "sdk8129operation.h"

SDK8129_OperationManager::SDK8129_OperationManager(ISDK8129OutgoingCmdsQueue_Push* outgoing,
                                                   ISDK8129IncomingCmdsQueue_Pop* incoming)
    : QThread(nullptr), outgoing(outgoing), incoming(incoming), evts(nullptr), evtsLock(nullptr),
      operations(new QList<SDK8129Operation*>), operationsLock(new QMutex)
{
    evts = new QList<SDK8129Evt*>;
    evtsLock = new QMutex;
}

SDK8129_OperationManager::~SDK8129_OperationManager()
{
    Stop();
    for (SDK8129Operation* op : qAsConst(*operations))
        delete op;
    for (SDK8129Evt* evt : qAsConst(*evts))
        delete evt;
    delete operations;
    delete operationsLock;
    delete evts;
    delete evtsLock;
    outgoing = nullptr;
    incoming = nullptr;
}

void SDK8129_OperationManager::SetLimits(int evtsMax, int incomingExchangesMax)
{
    evtsLimit = qMax(1, evtsMax);
    incomingExchangesLimit = qMax(0, incomingExchangesMax);
}

bool SDK8129_OperationManager::Push(SDK8129Operation* operation, int timeoutMs)
{
    if (!operation || !operationsLock->tryLock(timeoutMs))
        return false;
    operations->append(operation);
    operationsLock->unlock();
    return true;
}

SDK8129Evt* SDK8129_OperationManager::Pop(int timeoutMs)
{
    if (!evtsLock->tryLock(timeoutMs))
        return nullptr;
    SDK8129Evt* evt = evts->isEmpty() ? nullptr : evts->takeFirst();
    evtsLock->unlock();
    return evt;
}

int SDK8129_OperationManager::Count()
{
    if (!operationsLock->tryLock(0))
        return 0;
    const int n = operations->size();
    operationsLock->unlock();
    return n;
}

bool SDK8129_OperationManager::IsBusy(int timeoutMs)
{
    return operationsLock->tryLock(timeoutMs);
}

void SDK8129_OperationManager::Free()
{
    operationsLock->unlock();
}

void SDK8129_OperationManager::Stop()
{
    stopRequested = true;
    if (QThread::currentThread() != this)
        wait();
}

void SDK8129_OperationManager::run()
{
    while (!stopRequested.load()) {
        ProcessCycle();
        QThread::msleep(CyclePeriodMs);
    }
}

void SDK8129_OperationManager::appendEvt(SDK8129Evt* evt)
{
    if (!evt)
        return;
    // Oldest kept: a client that stops popping loses the newest events, not memory.
    if (evts->size() >= evtsLimit.load()) {
        delete evt;
        ++droppedEvts;
        return;
    }
    evts->append(evt);
}

bool SDK8129_OperationManager::ProcessCycle()
{
    if (!operationsLock->tryLock(1))
        return false;
    if (!evtsLock->tryLock(1)) {
        operationsLock->unlock();
        return false;
    }

    SDK8129IncomingCmd* cmd = incoming ? incoming->PopIncomingCmd(1) : nullptr;
    // A damaged command (wrong CRC, or shorter than its header says) is dropped unseen.
    if (cmd && cmd->IsIntact()) {
        for (int i = 0; i < operations->size(); ++i)
            appendEvt(operations->at(i)->OnPacketReceived(cmd, outgoing));
        if (!cmd->handled) {
            const uchar type = cmd->PacketType();
            const bool opensExchange = type == '?' || type == '!';
            if (opensExchange && incomingExchanges.size() >= incomingExchangesLimit.load()) {
                // The peer repeats it; it is taken once an open exchange has ended.
                ++refusedExchanges;
            } else {
                appendEvt(SDK8129Operation::GetEvt(cmd));
                if (SDK8129Operation* op = SDK8129Operation::GetOperation(cmd)) {
                    operations->append(op);
                    incomingExchanges.insert(op);
                }
            }
        }
    }
    SDK8129IncomingCmd::Dispose(cmd);

    const QList<SDK8129Operation*> ticking = *operations;
    for (SDK8129Operation* op : ticking) {
        if (!op->OnTimeout(CyclePeriodMs, outgoing))
            continue;
        SDK8129Evt* evt = op->ToExpired();
        operations->removeOne(op);
        incomingExchanges.remove(op);
        delete op;
        appendEvt(evt);
    }

    operationsLock->unlock();
    evtsLock->unlock();
    return true;
}
