#include "bootloadermailbox.h"

#include "fwplatform.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace {

bool alike(const QByteArray& owed, const QByteArray& reply)
{
    return owed.isEmpty() || owed == reply;
}

constexpr quint16 kAnnounce = BootloaderCommand::Code('B', '?');
constexpr quint16 kGetModel = BootloaderCommand::Code('G', 'M');
constexpr quint16 kQuit = BootloaderCommand::Code('Q', 'U');
constexpr quint16 kSetIp = BootloaderCommand::Code('S', 'I');
constexpr quint16 kTimeoutWarning = BootloaderCommand::Code('T', 'W');

// Memory reads: their data replies are judged by the client, which proves what it takes.
bool isReadCode(quint16 code)
{
    using namespace BootloaderCodes;
    return code == kReadFlash || code == kReadEeprom || code == kReadQspi;
}

// Block writes: their bare confirmation is proven by reading the memory back.
bool isBlockWriteReply(quint16 code)
{
    using namespace BootloaderCodes;
    return code == kWriteFlashReply || code == kWriteEeprom || code == kWriteQspi;
}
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

void BootloaderMailbox::ArmLocked(quint16 expectedReplyCode, const QByteArray& sent, bool drained)
{
    if (expectedReplyCode != 0) {
        if (expectedReplyCode == ArmedReplyCode && sent == ArmedRequest) {
            ++Sends;
        } else {
            RetireRequestLocked();
            LaterReads.clear();
            ArmedRequest = sent;
            ArmedReplyCode = expectedReplyCode;
            Sends = 1;
            bArmedAfterDrain = drained;
        }
    }
    ExpectedReplyCommandCode = expectedReplyCode;
    bReplyArrived = false;
    pLastReceivedCommand->ClearHeader();
    pLastSentCommand->FromByteArray(sent);
}

void BootloaderMailbox::RetireRequestLocked()
{
    int answered = 0;
    for (const Seen& seen : qAsConst(SeenReplies))
        answered += seen.count;
    // Every send answered and nothing owed before: nothing to keep (the usual case). A read owes
    // nothing here: its replies carry the data, and the client proves them.
    if (ArmedReplyCode != 0 && !isReadCode(ArmedReplyCode) && !(OwedList.isEmpty() && answered >= Sends)) {
        const qint64 now = NowMs();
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
}

void BootloaderMailbox::DropGivenUpLocked(qint64 now)
{
    for (int i = OwedList.size() - 1; i >= 0; --i) {
        if (OwedList.at(i).givenUpAt <= now)
            OwedList.remove(i);
    }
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
    if (!OwedList.isEmpty())
        DropGivenUpLocked(NowMs());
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
    // A memory read's reply: the first one is handed over; the client tells a copy of an earlier reply
    // from this request's own and may ask for the next one (Reopen).
    if (isReadCode(code)) {
        if (ExpectedReplyCommandCode != code)
            return false;
        if (bReplyArrived) {
            // Kept for a Reopen, until the next request is armed: nothing that came before it answers it.
            if (LaterReads.size() < MaxLaterReads)
                LaterReads.append(qMakePair(datagram, received));
            return false;
        }
        TakeLocked(datagram, received);
        WakeLocked();
        return true;
    }
    int i = 0;
    while (i < SeenReplies.size() && SeenReplies.at(i).reply != datagram)
        ++i;
    if (i == SeenReplies.size())
        SeenReplies.append(Seen{datagram, 0});
    const int count = ++SeenReplies[i].count;
    // A bare status that may be one owed to an earlier request names no block. A block write's is
    // taken at once: waiting cannot tell them apart, and an owed one whose request was lost never
    // comes; the write is proven by reading the memory back. Any other (an erase, a release) is left
    // for its own.
    if (count <= OwedLikeLocked(code, datagram) && !isBlockWriteReply(code)) {
        qCDebug(fwDebug) << "RISPOSTA UGUALE A UNA ANCORA DOVUTA A UNA RICHIESTA PRECEDENTE, NON PRESA";
        return false;
    }
    if (ExpectedReplyCommandCode != code || bReplyArrived) {
        TakenReply = datagram;
        bTaken = true;
        return false;
    }
    TakeLocked(datagram, received);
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

bool BootloaderMailbox::ReadLentLocked(bool untilReply, qint64 deadlineMs, QVector<QByteArray>* forLink,
                                       QVector<QPair<QHostAddress, quint16>>* from)
{
    QByteArray bytes;
    QHostAddress sender;
    quint16 senderPort = 0;
    const int room = BootloaderCommand::HeaderSize + BootloaderCommand::DataCapacity + 1;
    bClientReading = true;
    // In a wait, what follows the awaited reply is left for the next send, which reads it all first.
    // A flood that never lets the socket run dry holds neither the deadline nor a stop.
    bool dry = false;
    while (bLent && !(untilReply && bReplyArrived) && !bStopped && NowMs() < deadlineMs &&
           !(dry = !FwPlatform::receiveDatagram(Path.socket, room, &bytes, &sender, &senderPort))) {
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
    return dry;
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
    LaterReads.clear();
    ExpectedReplyCommandCode = 0;
    bReplyArrived = false;
    bAnnouncementPending = false;
    ++SessionNumber;
}

quint64 BootloaderMailbox::Session() const
{
    QMutexLocker lock(pMutex);
    return SessionNumber;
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
        // Read dry: every datagram that came before the request has been judged against its own.
        bool drained = true;
        if (bLent)
            drained = ReadLentLocked(false, NowMs() + SendReadingBudgetMs, &forLink, &from);
        else if (Receiving > 0 || FwPlatform::hasPendingDatagram(Path.socket))
            return false;
        ArmLocked(expectedReplyCode, request, drained);
        // A failed write is not reported, as the link's own: the wait runs out and the request is sent
        // again.
        FwPlatform::sendDatagram(Path.socket, request, Path.device, Path.devicePort);
    }
    ForwardToLink(forLink, from);
    return true;
}

bool BootloaderMailbox::WaitForReply(int ms, BootloaderCommand* reply)
{
    QVector<QByteArray> forLink;
    QVector<QPair<QHostAddress, quint16>> from;
    bool arrived;
    {
        QMutexLocker lock(pMutex);
        const qint64 deadline = NowMs() + ms;
        for (;;) {
            if (bLent)
                ReadLentLocked(true, deadline, &forLink, &from);
            if (bReplyArrived || bStopped || NowMs() >= deadline)
                break;
            if (!bLent) {
                pWaitCondition->wait(pMutex, QDeadlineTimer(deadline - NowMs()));
                continue;
            }
            // The reply wakes this thread itself; a stop wakes it through the wake descriptor.
            const int socket = Path.socket;
            lock.unlock();
            ForwardToLink(forLink, from);
            forLink.clear();
            from.clear();
            if (FwPlatform::waitReadable(socket, WakeFd, int(qMax<qint64>(0, deadline - NowMs()))) & 2)
                FwPlatform::clearWake(WakeFd);
            lock.relock();
        }
        arrived = bReplyArrived;
        if (arrived && reply)
            *reply = Reply;
    }
    ForwardToLink(forLink, from);
    return arrived;
}

bool BootloaderMailbox::ArmedAfterDrain() const
{
    QMutexLocker lock(pMutex);
    return bArmedAfterDrain;
}

void BootloaderMailbox::Reopen()
{
    QMutexLocker lock(pMutex);
    if (ExpectedReplyCommandCode == 0)
        return;
    bReplyArrived = false;
    if (!LaterReads.isEmpty()) {
        const auto next = LaterReads.takeFirst();
        TakeLocked(next.first, next.second);
    }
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
    // Set before the mutex is taken: a waiter reading a flood holds it, and sees the flag at its next
    // datagram.
    bStopped = true;
    QMutexLocker lock(pMutex);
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

qint64 BootloaderMailbox::NowMs()
{
    return FwPlatform::nowMs();
}
