#pragma once

#include "bootloadercommand.h"

#include <QByteArray>

class QMutex;
class QWaitCondition;

// Where the link hands replies to the client. The link records every accepted datagram as the last
// received message, and the awaited reply also as a reply of its own, all under the shared mutex;
// the client waits on that predicate, so a reply that arrives before the wait begins is not lost,
// and a later datagram (a timeout warning, a stray announcement) cannot replace it.
//
// Replies carry no block address, so the mailbox counts, for the request armed last, how often it
// was sent and how many replies of its code came: after a retried request the client waits for the
// replies still owed before the next request is armed, so a late reply to a superseded send is
// never taken for the next block's.
class BootloaderMailbox
{
public:
    BootloaderMailbox(QMutex* mutex, QWaitCondition* waitCondition, BootloaderCommand* lastSent,
                      BootloaderCommand* lastReceived);

    // Link side. Arming the same request again counts one more send of it.
    void Arm(quint16 expectedReplyCode, const QByteArray& sent);
    // Records a datagram; true when it was the awaited reply (and the waiters were woken).
    bool Deliver(const BootloaderCommand& received);
    quint16 ExpectedReplyCode() const;
    // A device announced itself ("B?"); cleared when the link starts or stops.
    void NoteAnnouncement();
    void ClearAnnouncement();

    // Client side: waits at most ms for the awaited reply; true with *reply set when it came. A stop
    // (the host is closing) ends every wait at once, and later ones return false at once.
    bool WaitForReply(int ms, BootloaderCommand* reply);
    // Waits at most ms until every send of the armed request has had its reply; the replies that
    // come meanwhile are dropped. True when none is owed any more.
    bool DiscardLateReplies(int ms);
    // True once for each announcement that no one has taken yet.
    bool TakeAnnouncement();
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
    QByteArray ArmedRequest;
    int Sends = 0;
    int Replies = 0;
    bool bAnnouncementPending = false;
    bool bStopped = false;
};
