#include "bootloadermailbox.h"

#include "fwplatform.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace {
qint64 nowMs()
{
    static QElapsedTimer clock = []() {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

bool alike(const QByteArray& owed, const QByteArray& reply)
{
    return owed.isEmpty() || owed == reply;
}

constexpr quint16 kAnnounce = BootloaderCommand::Code('B', '?');
constexpr quint16 kGetModel = BootloaderCommand::Code('G', 'M');
constexpr quint16 kQuit = BootloaderCommand::Code('Q', 'U');
constexpr quint16 kSetIp = BootloaderCommand::Code('S', 'I');
constexpr quint16 kTimeoutWarning = BootloaderCommand::Code('T', 'W');
} // namespace

BootloaderMailbox::BootloaderMailbox(QMutex* mutex, QWaitCondition* waitCondition,
                                     BootloaderCommand* lastSent, BootloaderCommand* lastReceived)
    : pMutex(mutex), pWaitCondition(waitCondition), pLastSentCommand(lastSent),
      pLastReceivedCommand(lastReceived), WakeFd(FwPlatform::createWakeFd())
{
}

BootloaderMailbox::~BootloaderMailbox()
{
    FwPlatform::closeFd(WakeFd);
}

BootloaderMailbox::Incoming BootloaderMailbox::Classify(const QByteArray& bytes, const QHostAddress& sender,
                                                        quint16 senderPort, const LinkPath& path,
                                                        BootloaderCommand* loaded)
{
    // Longer than the buffer: the reads keep one byte more than a message may hold.
    if (bytes.size() < BootloaderCommand::HeaderSize ||
        bytes.size() > BootloaderCommand::HeaderSize + BootloaderCommand::DataCapacity)
        return Incoming::Drop;
    if (sender.isEqual(path.own, QHostAddress::ConvertV4MappedToIPv4))
        return Incoming::Drop;
    if (senderPort != path.devicePort || bytes.at(0) != 'C' || bytes.at(1) != 'O')
        return Incoming::Drop;
    if (!loaded->FromByteArray(bytes)) {
        qDebug() << "RECEIVED COMMAND HAS A CORRUPT CHECKSUM";
        return Incoming::Drop;
    }
    const bool fromDevice = !path.locked ||
                            sender.isEqual(path.announcer, QHostAddress::ConvertV4MappedToIPv4) ||
                            sender.isEqual(path.device, QHostAddress::ConvertV4MappedToIPv4);
    if (!fromDevice)
        return Incoming::Drop;
    switch (loaded->GetCommandArrayCmd()) {
    case kAnnounce:
    case kGetModel:
    case kQuit:
    case kSetIp:
    case kTimeoutWarning:
        return Incoming::ForLink;
    default:
        return Incoming::Reply;
    }
}

void BootloaderMailbox::Arm(quint16 expectedReplyCode, const QByteArray& sent)
{
    QMutexLocker lock(pMutex);
    ArmLocked(expectedReplyCode, sent);
}

void BootloaderMailbox::ArmLocked(quint16 expectedReplyCode, const QByteArray& sent)
{
    if (expectedReplyCode != 0) {
        if (expectedReplyCode == ArmedReplyCode && sent == ArmedRequest) {
            ++Sends;
        } else {
            RetireRequestLocked();
            ArmedRequest = sent;
            ArmedReplyCode = expectedReplyCode;
            Sends = 1;
        }
    }
    ExpectedReplyCommandCode = expectedReplyCode;
    bReplyArrived = false;
    bReplyInDoubt = false;
    pLastReceivedCommand->ClearHeader();
    pLastSentCommand->FromByteArray(sent);
}

void BootloaderMailbox::RetireRequestLocked()
{
    int answered = 0;
    int copies = 0;
    for (const Seen& seen : qAsConst(SeenReplies)) {
        answered += seen.count;
        if (bTaken && seen.reply == TakenReply)
            copies = seen.count;
    }
    // A reply taken once its doubt had passed was sent again only while it waited: every send answered
    // is not a doubt of its own, or a run of alike blocks would each wait the horizon.
    if (ArmedReplyCode != 0 && bTaken && TakenReply.size() > BootloaderCommand::HeaderSize &&
        ((Sends > 1 && !bTakenWhenNoLongerDoubtful) || copies > Sends)) {
        MayRecur.append(
            Owed{ArmedReplyCode, TakenReply, nowMs() + FwPlatform::scaledTimeout(OwedReplyHorizonMs)});
    }
    // Every send answered and nothing owed before: nothing to keep (the usual case).
    if (ArmedReplyCode != 0 && !(OwedList.isEmpty() && answered >= Sends)) {
        const qint64 now = nowMs();
        DropGivenUpLocked(now);
        // The request's own sends are the youngest: the replies that came are theirs first, so what
        // stays owed keeps the oldest give-up time.
        QVector<Owed> mine(Sends, Owed{ArmedReplyCode, bTaken ? TakenReply : QByteArray(),
                                       now + FwPlatform::scaledTimeout(OwedReplyHorizonMs)});
        for (const Seen& seen : qAsConst(SeenReplies)) {
            for (int n = 0; n < seen.count; ++n) {
                if (!mine.isEmpty() && alike(mine.last().reply, seen.reply)) {
                    mine.removeLast();
                    continue;
                }
                int j = OwedList.size() - 1;
                while (j >= 0 &&
                       !(OwedList.at(j).code == ArmedReplyCode && alike(OwedList.at(j).reply, seen.reply)))
                    --j;
                if (j >= 0)
                    OwedList.remove(j);
                else if (!mine.isEmpty())
                    mine.removeLast(); // the request's own reply in another form (a refusal before the OK)
            }
        }
        OwedList += mine;
    }
    ArmedReplyCode = 0;
    ArmedRequest.clear();
    Sends = 0;
    SeenReplies.clear();
    TakenReply.clear();
    bTaken = false;
    bTakenWhenNoLongerDoubtful = false;
    HeldBytes.clear();
}

void BootloaderMailbox::DropGivenUpLocked(qint64 now)
{
    for (QVector<Owed>* list : {&OwedList, &MayRecur}) {
        for (int i = list->size() - 1; i >= 0; --i) {
            if (list->at(i).givenUpAt <= now)
                list->remove(i);
        }
    }
}

qint64 BootloaderMailbox::DoubtfulUntilLocked(quint16 code, const QByteArray& reply) const
{
    qint64 until = 0;
    for (const Owed& recur : MayRecur) {
        if (recur.code == code && recur.reply == reply)
            until = qMax(until, recur.givenUpAt);
    }
    return until;
}

int BootloaderMailbox::OwedLikeLocked(quint16 code, const QByteArray& reply) const
{
    int n = 0;
    for (const Owed& owed : OwedList)
        n += owed.code == code && alike(owed.reply, reply) ? 1 : 0;
    return n;
}

bool BootloaderMailbox::Deliver(const QByteArray& datagram, const BootloaderCommand& received)
{
    QMutexLocker lock(pMutex);
    return DeliverLocked(datagram, received);
}

bool BootloaderMailbox::DeliverLocked(const QByteArray& datagram, const BootloaderCommand& received)
{
    *pLastReceivedCommand = received;
    const quint16 code = received.GetCommandArrayCmd();
    if (!OwedList.isEmpty() || !MayRecur.isEmpty())
        DropGivenUpLocked(nowMs());
    if (ArmedReplyCode == 0 || code != ArmedReplyCode) {
        // One owed to an earlier request has come: the oldest of its form.
        for (int i = 0; i < OwedList.size(); ++i) {
            if (OwedList.at(i).code == code && alike(OwedList.at(i).reply, datagram)) {
                OwedList.remove(i);
                break;
            }
        }
        return false;
    }
    int i = 0;
    while (i < SeenReplies.size() && SeenReplies.at(i).reply != datagram)
        ++i;
    if (i == SeenReplies.size())
        SeenReplies.append(Seen{datagram, 0});
    const int count = ++SeenReplies[i].count;
    const bool mayBeOwed = count <= OwedLikeLocked(code, datagram);
    // A bare status ("WR", "WE" with "OK") names no block: waiting cannot tell an owed one from the armed
    // request's, and an owed one whose request was lost never comes, so every later block would wait.
    // It is taken at once, in doubt: what it confirms is proven by reading it back.
    if (mayBeOwed && datagram.size() > BootloaderCommand::HeaderSize) {
        qCDebug(fwDebug) << "RISPOSTA UGUALE A UNA ANCORA DOVUTA A UNA RICHIESTA PRECEDENTE, NON PRESA";
        return false;
    }
    if (const qint64 until = DoubtfulUntilLocked(code, datagram)) {
        qCDebug(fwDebug) << "RISPOSTA UGUALE A UNA CHE PUO' ANCORA ARRIVARE, NON PRESA PER ORA";
        if (HeldBytes.isEmpty()) {
            HeldBytes = datagram;
            Held = received;
            HeldUntil = until;
        }
        return false;
    }
    if (ExpectedReplyCommandCode != code || bReplyArrived) {
        TakenReply = datagram;
        bTaken = true;
        return false;
    }
    if (mayBeOwed)
        qCDebug(fwDebug)
            << "RISPOSTA UGUALE A UNA ANCORA DOVUTA A UNA RICHIESTA PRECEDENTE, PRESA CON RISERVA";
    TakeLocked(datagram, received);
    bReplyInDoubt = mayBeOwed;
    WakeLocked();
    return true;
}

void BootloaderMailbox::TakeLocked(const QByteArray& datagram, const BootloaderCommand& received)
{
    TakenReply = datagram;
    bTaken = true;
    Reply = received;
    bReplyArrived = true;
}

void BootloaderMailbox::TakeHeldLocked()
{
    if (HeldBytes.isEmpty() || bReplyArrived || ExpectedReplyCommandCode != ArmedReplyCode ||
        nowMs() < HeldUntil)
        return;
    TakeLocked(HeldBytes, Held);
    bReplyInDoubt = false;
    HeldBytes.clear();
    bTakenWhenNoLongerDoubtful = true;
}

void BootloaderMailbox::WakeLocked()
{
    if (Receiving > 0) {
        bWakePending = true;
        return;
    }
    pWaitCondition->wakeAll();
    // A reply the link takes while the client reads (one it acts on too, such as "GM"); one the
    // client reads itself needs no wake (a left-over wake would cost the next wait a turn).
    if (bLent && !bClientReading)
        FwPlatform::wake(WakeFd);
}

void BootloaderMailbox::BeginReceiving()
{
    QMutexLocker lock(pMutex);
    ++Receiving;
}

void BootloaderMailbox::EndReceiving()
{
    QMutexLocker lock(pMutex);
    if (Receiving > 0)
        --Receiving;
    if (Receiving == 0 && bWakePending) {
        bWakePending = false;
        pWaitCondition->wakeAll();
    }
}

void BootloaderMailbox::SetLinkPath(const LinkPath& path)
{
    QMutexLocker lock(pMutex);
    Path = path;
    if (Path.socket < 0)
        bLent = false;
}

void BootloaderMailbox::SetReadingHandOver(std::function<void(bool)> handOver,
                                           std::function<void(QByteArray, QHostAddress, quint16)> forward)
{
    QMutexLocker lock(pMutex);
    HandOver = std::move(handOver);
    Forward = std::move(forward);
}

void BootloaderMailbox::SetLent(bool lent)
{
    QMutexLocker lock(pMutex);
    bLent = lent && Path.socket >= 0;
}

void BootloaderMailbox::BorrowReading()
{
    std::function<void(bool)> handOver;
    {
        QMutexLocker lock(pMutex);
        handOver = HandOver;
    }
    if (handOver)
        handOver(true);
}

void BootloaderMailbox::ReturnReading()
{
    std::function<void(bool)> handOver;
    {
        QMutexLocker lock(pMutex);
        if (!bLent)
            return;
        handOver = HandOver;
    }
    if (handOver)
        handOver(false);
}

void BootloaderMailbox::ReadLentLocked(bool untilReply, QDeadlineTimer deadline, QVector<QByteArray>* forLink,
                                       QVector<QPair<QHostAddress, quint16>>* from)
{
    QByteArray bytes;
    QHostAddress sender;
    quint16 senderPort = 0;
    const int room = BootloaderCommand::HeaderSize + BootloaderCommand::DataCapacity + 1;
    bClientReading = true;
    // In a wait, what follows the awaited reply is left for the next send, which reads it all first.
    // A flood that never lets the socket run dry holds neither the deadline nor a stop.
    while (bLent && !(untilReply && bReplyArrived) && !bStopped && !deadline.hasExpired() &&
           FwPlatform::receiveDatagram(Path.socket, room, &bytes, &sender, &senderPort)) {
        BootloaderCommand received;
        switch (Classify(bytes, sender, senderPort, Path, &received)) {
        case Incoming::Drop:
            break;
        case Incoming::Reply:
            DeliverLocked(bytes, received);
            break;
        case Incoming::ForLink:
            forLink->append(bytes);
            from->append(qMakePair(sender, senderPort));
            break;
        }
    }
    bClientReading = false;
}

void BootloaderMailbox::ForwardToLink(const QVector<QByteArray>& datagrams,
                                      const QVector<QPair<QHostAddress, quint16>>& from)
{
    if (datagrams.isEmpty())
        return;
    std::function<void(QByteArray, QHostAddress, quint16)> forward;
    {
        QMutexLocker lock(pMutex);
        forward = Forward;
    }
    for (int i = 0; forward && i < datagrams.size(); ++i)
        forward(datagrams.at(i), from.at(i).first, from.at(i).second);
}

void BootloaderMailbox::Reset()
{
    QMutexLocker lock(pMutex);
    ArmedReplyCode = 0;
    RetireRequestLocked();
    OwedList.clear();
    MayRecur.clear();
    ExpectedReplyCommandCode = 0;
    bReplyArrived = false;
    bAnnouncementPending = false;
}

quint16 BootloaderMailbox::ExpectedReplyCode() const
{
    QMutexLocker lock(pMutex);
    return ExpectedReplyCommandCode;
}

bool BootloaderMailbox::SendDirect(quint16 expectedReplyCode, const QByteArray& request)
{
    QVector<QByteArray> forLink;
    QVector<QPair<QHostAddress, quint16>> from;
    {
        QMutexLocker lock(pMutex);
        if (Path.socket < 0 || Path.device.isNull())
            return false;
        if (bLent)
            ReadLentLocked(false, QDeadlineTimer(SendReadingBudgetMs), &forLink, &from);
        else if (Receiving > 0 || FwPlatform::hasPendingDatagram(Path.socket))
            return false;
        ArmLocked(expectedReplyCode, request);
        // A failed write is not reported, as the link's own: the wait runs out and the request is sent
        // again.
        FwPlatform::sendDatagram(Path.socket, request, Path.device, Path.devicePort);
    }
    ForwardToLink(forLink, from);
    return true;
}

bool BootloaderMailbox::WaitForReply(int ms, BootloaderCommand* reply, bool* inDoubt)
{
    QVector<QByteArray> forLink;
    QVector<QPair<QHostAddress, quint16>> from;
    bool arrived;
    {
        QMutexLocker lock(pMutex);
        QDeadlineTimer deadline(ms);
        for (;;) {
            if (bLent)
                ReadLentLocked(true, deadline, &forLink, &from);
            TakeHeldLocked();
            if (bReplyArrived || bStopped || deadline.hasExpired())
                break;
            // A doubtful reply kept: wake when its doubt has passed.
            QDeadlineTimer until = deadline;
            if (!HeldBytes.isEmpty())
                until = qMin(deadline, QDeadlineTimer(qMax<qint64>(0, HeldUntil - nowMs())));
            if (!bLent) {
                pWaitCondition->wait(pMutex, until);
                continue;
            }
            // The reply wakes this thread itself; a stop wakes it through the wake descriptor.
            const int socket = Path.socket;
            lock.unlock();
            ForwardToLink(forLink, from);
            forLink.clear();
            from.clear();
            if (FwPlatform::waitReadable(socket, WakeFd, int(until.remainingTime())) & 2)
                FwPlatform::clearWake(WakeFd);
            lock.relock();
        }
        arrived = bReplyArrived;
        if (arrived && reply)
            *reply = Reply;
        if (inDoubt)
            *inDoubt = arrived && bReplyInDoubt;
    }
    ForwardToLink(forLink, from);
    return arrived;
}

void BootloaderMailbox::NoteAnnouncement()
{
    QMutexLocker lock(pMutex);
    bAnnouncementPending = true;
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
    FwPlatform::wake(WakeFd);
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

int BootloaderMailbox::OwedReplies() const
{
    QMutexLocker lock(pMutex);
    return OwedList.size();
}
