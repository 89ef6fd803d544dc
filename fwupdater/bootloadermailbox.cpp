#include "bootloadermailbox.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

BootloaderMailbox::BootloaderMailbox(QMutex* mutex, QWaitCondition* waitCondition,
                                     BootloaderCommand* lastSent, BootloaderCommand* lastReceived)
    : pMutex(mutex), pWaitCondition(waitCondition), pLastSentCommand(lastSent),
      pLastReceivedCommand(lastReceived)
{
}

void BootloaderMailbox::Arm(quint16 expectedReplyCode, const QByteArray& sent)
{
    QMutexLocker lock(pMutex);
    if (expectedReplyCode != 0 && expectedReplyCode == ExpectedReplyCommandCode && sent == ArmedRequest) {
        ++Sends;
    } else {
        // A message that awaits nothing (the answer to a timeout warning) owes no reply.
        ArmedRequest = sent;
        Sends = expectedReplyCode != 0 ? 1 : 0;
        Replies = 0;
    }
    ExpectedReplyCommandCode = expectedReplyCode;
    bReplyArrived = false;
    pLastReceivedCommand->ClearHeader();
    pLastSentCommand->FromByteArray(sent);
}

bool BootloaderMailbox::Deliver(const BootloaderCommand& received)
{
    QMutexLocker lock(pMutex);
    *pLastReceivedCommand = received;
    if (ExpectedReplyCommandCode == 0 || received.GetCommandArrayCmd() != ExpectedReplyCommandCode)
        return false;
    ++Replies;
    if (bReplyArrived) {
        pWaitCondition->wakeAll(); // for DiscardLateReplies
        return false;
    }
    Reply = received;
    bReplyArrived = true;
    pWaitCondition->wakeAll();
    return true;
}

quint16 BootloaderMailbox::ExpectedReplyCode() const
{
    QMutexLocker lock(pMutex);
    return ExpectedReplyCommandCode;
}

bool BootloaderMailbox::WaitForReply(int ms, BootloaderCommand* reply)
{
    QMutexLocker lock(pMutex);
    QDeadlineTimer deadline(ms);
    while (!bReplyArrived && !bStopped && !deadline.hasExpired())
        pWaitCondition->wait(pMutex, deadline);
    if (!bReplyArrived)
        return false;
    if (reply)
        *reply = Reply;
    return true;
}

bool BootloaderMailbox::DiscardLateReplies(int ms)
{
    QMutexLocker lock(pMutex);
    QDeadlineTimer deadline(ms);
    while (Replies < Sends && !bStopped && !deadline.hasExpired())
        pWaitCondition->wait(pMutex, deadline);
    return Replies >= Sends;
}

void BootloaderMailbox::NoteAnnouncement()
{
    QMutexLocker lock(pMutex);
    bAnnouncementPending = true;
}

void BootloaderMailbox::ClearAnnouncement()
{
    QMutexLocker lock(pMutex);
    bAnnouncementPending = false;
}

bool BootloaderMailbox::TakeAnnouncement()
{
    QMutexLocker lock(pMutex);
    const bool pending = bAnnouncementPending;
    bAnnouncementPending = false;
    return pending;
}

void BootloaderMailbox::Stop()
{
    QMutexLocker lock(pMutex);
    bStopped = true;
    pWaitCondition->wakeAll();
}

bool BootloaderMailbox::IsStopped() const
{
    QMutexLocker lock(pMutex);
    return bStopped;
}

BootloaderCommand BootloaderMailbox::LastReceived() const
{
    QMutexLocker lock(pMutex);
    return *pLastReceivedCommand;
}

BootloaderCommand BootloaderMailbox::LastSent() const
{
    QMutexLocker lock(pMutex);
    return *pLastSentCommand;
}
