#pragma once

#include "bootloadercommand.h"

#include <QByteArray>

class QMutex;
class QWaitCondition;

// Where the link hands replies to the client. The link records every accepted datagram as the last
// received message, and the awaited reply also as a reply of its own, all under the shared mutex;
// the client waits on that predicate, so a reply that arrives before the wait begins is not lost,
// and a later datagram (a timeout warning, a stray announcement) cannot replace it.
class BootloaderMailbox
{
public:
    BootloaderMailbox(QMutex* mutex, QWaitCondition* waitCondition, BootloaderCommand* lastSent,
                      BootloaderCommand* lastReceived);

    // Link side.
    void Arm(quint16 expectedReplyCode, const QByteArray& sent);
    // Records a datagram; true when it was the awaited reply (and the waiters were woken).
    bool Deliver(const BootloaderCommand& received);
    quint16 ExpectedReplyCode() const;

    // Client side: waits at most ms for the awaited reply; true with *reply set when it came. A stop
    // (the host is closing) ends every wait at once, and later ones return false at once.
    bool WaitForReply(int ms, BootloaderCommand* reply);
    void Stop();
    bool IsStopped() const;
    BootloaderCommand LastReceived() const;
    BootloaderCommand LastSent() const;

private:
    QMutex* pMutex;
    QWaitCondition* pWaitCondition;
    BootloaderCommand* pLastSentCommand;
    BootloaderCommand* pLastReceivedCommand;
    BootloaderCommand Reply;
    quint16 ExpectedReplyCommandCode = 0;
    bool bReplyArrived = false;
    bool bStopped = false;
};
