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
    ExpectedReplyCommandCode = expectedReplyCode;
    bReplyArrived = false;
    pLastReceivedCommand->ClearHeader();
    pLastSentCommand->FromByteArray(sent);
}

bool BootloaderMailbox::Deliver(const BootloaderCommand& received)
{
    QMutexLocker lock(pMutex);
    *pLastReceivedCommand = received;
    if (ExpectedReplyCommandCode == 0 || received.GetCommandArrayCmd() != ExpectedReplyCommandCode ||
        bReplyArrived)
        return false;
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
