#pragma once

#include "isdk8129evtsqueue_pop.h"
#include "isdk8129operationlist_push.h"
#include "sdk8129protocol_global.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <atomic>

class ISDK8129IncomingCmdsQueue_Pop;
class ISDK8129OutgoingCmdsQueue_Push;
class SDK8129Operation;
struct SDK8129Evt;

// The protocol engine: every 5 ms it takes one received command, offers it to the pending
// operations (or opens the receiving side of a new exchange), ticks every operation with 5 nominal
// milliseconds, retires the ended ones and queues their events for Pop.
class SDK8129PROTOCOL_EXPORT SDK8129_OperationManager : public QThread,
                                                        public ISDK8129EvtsQueue_Pop,
                                                        public ISDK8129OperationList_Push
{
    Q_OBJECT
public:
    static constexpr int CyclePeriodMs = 5;
    static constexpr int DefaultEvtsLimit = 4096;
    static constexpr int DefaultIncomingExchangesLimit = 256;

    // Both queues must stay valid while the thread runs. The thread is started by the owner.
    SDK8129_OperationManager(ISDK8129OutgoingCmdsQueue_Push* outgoing,
                             ISDK8129IncomingCmdsQueue_Pop* incoming);
    // Stops and waits for the loop, then destroys the pending operations and queued events.
    ~SDK8129_OperationManager() override;

    bool Push(SDK8129Operation* operation, int timeoutMs) override;
    SDK8129Evt* Pop(int timeoutMs) override;
    // Pending operations; 0 also when the list is busy.
    int Count();
    // True: the operations lock is now held by the caller, who must call Free().
    bool IsBusy(int timeoutMs);
    void Free();

    // Ends the loop after its current cycle and waits for it; the loop does not start again.
    void Stop();
    // One cycle of the loop: false when a lock was busy and nothing was done. The loop calls it;
    // a test may call it on a manager whose thread was never started.
    bool ProcessCycle();

    // Events dropped because nobody popped them, and peer-opened exchanges refused because too
    // many were open.
    quint64 DroppedEvtsCount() const { return droppedEvts.load(); }
    quint64 RefusedIncomingExchangesCount() const { return refusedExchanges.load(); }
    void SetLimits(int evts, int incomingExchanges);

protected:
    void run() override;

private:
    void appendEvt(SDK8129Evt* evt);

    ISDK8129OutgoingCmdsQueue_Push* outgoing;
    ISDK8129IncomingCmdsQueue_Pop* incoming;
    QList<SDK8129Evt*>* evts;
    QMutex* evtsLock;
    QList<SDK8129Operation*>* operations;
    QMutex* operationsLock;
    // Operations opened by peers (guarded by the operations lock).
    QSet<SDK8129Operation*> incomingExchanges;
    std::atomic<bool> stopRequested{false};
    std::atomic<int> evtsLimit{DefaultEvtsLimit};
    std::atomic<int> incomingExchangesLimit{DefaultIncomingExchangesLimit};
    std::atomic<quint64> droppedEvts{0};
    std::atomic<quint64> refusedExchanges{0};
};
