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

// Writes and erases: what earlier reads carried may no longer be the memory's.
bool changesMemory(quint16 code)
{
    using namespace BootloaderCodes;
    return code == kWriteFlash || code == kWriteEeprom || code == kWriteQspi ||
           code == BootloaderCommand::Code('S', 'E') || code == kEraseQspi;
}

quint16 codeOf(const QByteArray& request)
{
    return quint16((quint8(request.at(6)) << 8) | quint8(request.at(7)));
}

quint32 requestParam1(const QByteArray& request)
{
    if (request.size() < BootloaderCommand::HeaderSize)
        return 0;
    const auto b = [&request](int i) { return quint32(quint8(request.at(i))); };
    return b(8) | (b(9) << 8) | (b(10) << 16) | (b(11) << 24);
}

quint32 requestLength(const QByteArray& request)
{
    if (request.size() < BootloaderCommand::HeaderSize)
        return 0;
    const auto b = [&request](int i) { return quint32(quint8(request.at(i))); };
    return b(12) | (b(13) << 8) | (b(14) << 16) | (b(15) << 24);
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
    // An announcement is the link's to judge from whomever it comes: another device's ends the trust
    // of the session.
    const bool fromDevice = !path.locked || loaded->GetCommandArrayCmd() == kAnnounce ||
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

bool BootloaderMailbox::Arm(quint16 expectedReplyCode, const QByteArray& sent, bool drained)
{
    QMutexLocker lock(pMutex);
    return ArmLocked(expectedReplyCode, sent, drained);
}

void BootloaderMailbox::NoteReadDry(qint64 beforeUs)
{
    QMutexLocker lock(pMutex);
    DryAtUs = qMax(DryAtUs, beforeUs);
}

bool BootloaderMailbox::ArmLocked(quint16 expectedReplyCode, const QByteArray& sent, bool drained)
{
    SendPending = false;
    // A session whose reads are no longer trusted writes nothing: the reading just before the send may
    // have found another device's announcement. The wait then finds no reply.
    if (sent.size() >= 8 && changesMemory(codeOf(sent)) && !Proof.trusted()) {
        qDebug() << "SESSIONE OLTRE IL MODELLO DELLA RETE: RICHIESTA NON INVIATA";
        // Nothing an earlier request had is taken for its answer.
        ExpectedReplyCommandCode = 0;
        bReplyArrived = false;
        return false;
    }
    if (expectedReplyCode != 0) {
        if (expectedReplyCode == ArmedReplyCode && sent == ArmedRequest) {
            // Its answer came after the last wait had ended: that wait's resend is not needed.
            if (bAnswerPending) {
                ExpectedReplyCommandCode = expectedReplyCode;
                bReplyArrived = true;
                return false;
            }
            ++Sends;
        } else {
            RetireRequestLocked();
            ArmedRequest = sent;
            ArmedReplyCode = expectedReplyCode;
            Sends = 1;
            bAnswerPending = false;
            Verdict = ReadVerdict::None;
            SetHorizonLocked();
            if (isReadCode(expectedReplyCode))
                Proof.begin(expectedReplyCode, requestLength(sent));
            Changes.begin(sent);
            if (sent.size() >= 8 && codeOf(sent) == BootloaderCodes::kWriteQspi && bEraseUnconfirmed)
                bWroteBehindUnconfirmedErase = true;
        }
        // Counted now, so that whatever answers it is judged against it; its time is taken again
        // once it has left (NoteSentLocked): the upper bound of when it left.
        const qint64 now = FwPlatform::nowUs();
        if (isReadCode(expectedReplyCode))
            Proof.noteSend(now, drained, ReadMeetsChangeLocked(expectedReplyCode, sent, now));
        Changes.noteSend(now);
        SendPending = true;
    }
    if (sent.size() >= 8 && changesMemory(codeOf(sent)))
        Proof.noteMemoryChange();
    ExpectedReplyCommandCode = expectedReplyCode;
    bReplyArrived = false;
    pLastReceivedCommand->ClearHeader();
    pLastSentCommand->FromByteArray(sent);
    return true;
}

void BootloaderMailbox::NoteSent()
{
    QMutexLocker lock(pMutex);
    NoteSentLocked();
}

void BootloaderMailbox::NoteSentLocked()
{
    if (!SendPending)
        return;
    SendPending = false;
    const qint64 now = FwPlatform::nowUs();
    Proof.noteLeft(now);
    Changes.noteLeft(now);
}

bool BootloaderMailbox::ReadMeetsChangeLocked(quint16 readCode, const QByteArray& request, qint64 nowUs) const
{
    // A read that a write or erase of its range may still reach sees either side of the change.
    ChangeWindows::Memory memory = ChangeWindows::Memory::Flash;
    if (readCode == BootloaderCodes::kReadEeprom)
        memory = ChangeWindows::Memory::Eeprom;
    else if (readCode == BootloaderCodes::kReadQspi)
        memory = ChangeWindows::Memory::Qspi;
    const quint64 begin = requestParam1(request);
    return Changes.unsettled(memory, begin, begin + requestLength(request), nowUs);
}

void BootloaderMailbox::RetireRequestLocked()
{
    Proof.end();
    Changes.end();
    if (ArmedReplyCode == BootloaderCodes::kEraseQspi && !bTaken) {
        // Its confirmation may still come, as late as its window allows; later than that, behind the
        // writes that follow it, it means the erase ran beyond its allowance while they landed.
        bEraseUnconfirmed = true;
        bWroteBehindUnconfirmedErase = false;
        UnconfirmedEraseRepliesEndUs = Changes.lastEndedRepliesEndAt();
    }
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
    if (isReadCode(code))
        return DeliverReadLocked(datagram, received);
    if (code == kAnnounce)
        return false;
    if (!OwedList.isEmpty())
        DropGivenUpLocked(NowMs());
    if (code == BootloaderCodes::kEraseQspi && ArmedReplyCode != code && bEraseUnconfirmed &&
        received.IsStatusOk()) {
        // The confirmation of an erase that was taken as done without it. While its window's replies
        // may come it may be the erase's own, late: that erase ended within its allowance, before the
        // writes behind it were let go. Surely later, it is not: the erase ran on while they landed.
        // Within that time but behind the writes, it does not show that the erase ended before they
        // began: what was proven before it came is read again (LateEraseConfirmation).
        if (bWroteBehindUnconfirmedErase && DryAtUs >= UnconfirmedEraseRepliesEndUs)
            Proof.loseTrust(
                "CANCELLAZIONE QSPI CONFERMATA DOPO L'INIZIO DELLE SCRITTURE, OLTRE IL SUO TEMPO");
        else if (bWroteBehindUnconfirmedErase)
            LateEraseConfirmationUs = FwPlatform::nowUs();
        bEraseUnconfirmed = false;
    }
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
    // A bare status that may be one owed to an earlier request names no block. A block write's is
    // taken at once: waiting cannot tell them apart, and an owed one whose request was lost never
    // comes; the write is proven by reading the memory back. Any other (an erase, a release) is left
    // for its own.
    const bool mayBeOwed = count <= OwedLikeLocked(code, datagram);
    if (mayBeOwed && !isBlockWriteReply(code)) {
        qCDebug(fwDebug) << "RISPOSTA UGUALE A UNA ANCORA DOVUTA A UNA RICHIESTA PRECEDENTE, NON PRESA";
        return false;
    }
    // The first reply of a write or erase ends its window W later when it is surely its own.
    Changes.noteAnswer(DryAtUs, FwPlatform::nowUs(), mayBeOwed);
    // The session's device has answered at the shared address: it had the "B!".
    if (code == kGetModel)
        bIdentified = true;
    if (ExpectedReplyCommandCode != code || bReplyArrived) {
        // Between a wait's end and the resend: the resend's wait takes it.
        if (!bReplyArrived && !bAnswerPending) {
            Reply = received;
            bAnswerPending = true;
        }
        TakenReply = datagram;
        bTaken = true;
        return false;
    }
    TakeLocked(datagram, received);
    WakeLocked();
    return true;
}

bool BootloaderMailbox::DeliverReadLocked(const QByteArray& datagram, const BootloaderCommand& received)
{
    const quint16 code = received.GetCommandArrayCmd();
    const bool armed = ArmedReplyCode == code && Verdict == ReadVerdict::None;
    // A refusal (no "OK") is no answer, and names no length: a wait under way sees it and the request
    // loop sends again; one that comes after the wait is not kept for the resend.
    if (!received.IsStatusOk()) {
        if (!armed || bAnswerPending || ExpectedReplyCommandCode != code || bReplyArrived)
            return false;
        Reply = received;
        bReplyArrived = true;
        WakeLocked();
        return true;
    }
    const bool awaited = armed && Proof.isOpen() && Proof.openCode() == code && !Proof.answered();
    const QByteArray data = datagram.mid(BootloaderCommand::HeaderSize);
    switch (Proof.judge(code, data, DryAtUs, FwPlatform::nowUs())) {
    case ReadProof::Judgement::Take:
        Verdict = ReadVerdict::Answer;
        break;
    case ReadProof::Judgement::PassOver:
        return false;
    case ReadProof::Judgement::Beyond:
    case ReadProof::Judgement::Fault:
        if (!awaited)
            return false;
        Verdict = ReadVerdict::Fail;
        break;
    }
    Reply = received;
    bAnswerPending = true;
    if (ExpectedReplyCommandCode != code || bReplyArrived)
        return false;
    bReplyArrived = true;
    WakeLocked();
    return true;
}

void BootloaderMailbox::SetHorizonLocked()
{
    const qint64 horizonUs = qint64(FwPlatform::scaledTimeout(OwedReplyHorizonMs)) * 1000;
    Proof.setLateHorizonUs(horizonUs);
    ChangeWindows::Model model;
    model.copyWindowUs = Proof.model().copyWindowUs;
    model.lateHorizonUs = horizonUs;
    model.eraseAllowanceUs = qint64(FwPlatform::scaledTimeout(EraseAllowanceMs)) * 1000;
    Changes.setModel(model);
    Proof.setEarlierRunsQuietAt(EarlierRunsQuietAtLocked());
}

void BootloaderMailbox::TakeLocked(const QByteArray& datagram, const BootloaderCommand& received)
{
    TakenReply = datagram;
    bTaken = true;
    Reply = received;
    bReplyArrived = true;
    bAnswerPending = true;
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
                                           std::function<void(const ForLink&)> forward)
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

bool BootloaderMailbox::ReadLentLocked(bool untilReply, qint64 deadlineMs, QVector<ForLink>* forLink)
{
    QByteArray bytes;
    QHostAddress sender;
    quint16 senderPort = 0;
    const int room = BootloaderCommand::HeaderSize + BootloaderCommand::DataCapacity + 1;
    bClientReading = true;
    // In a wait, what follows the awaited reply is left for the next send, which reads it all first.
    // A flood that never lets the socket run dry holds neither the deadline nor a stop.
    bool dry = false;
    for (int n = 0; bLent && !(untilReply && bReplyArrived) && !bStopped; ++n) {
        if (untilReply ? NowMs() >= deadlineMs : n >= SendReadingBudget)
            break;
        const qint64 before = FwPlatform::nowUs();
        if (!FwPlatform::receiveDatagram(Path.socket, room, &bytes, &sender, &senderPort)) {
            dry = true;
            DryAtUs = qMax(DryAtUs, before);
            break;
        }
        BootloaderCommand received;
        switch (Classify(bytes, sender, senderPort, Path, &received)) {
        case Incoming::Drop:
            break;
        case Incoming::Reply:
            DeliverLocked(bytes, received);
            break;
        case Incoming::ForLink: {
            // An announcement is judged here, against what this reading knows of its arrival; the
            // link acts on it later (the client goes on meanwhile), on this judgement.
            ForLink d{bytes, sender, senderPort};
            if (received.GetCommandArrayCmd() == kAnnounce) {
                d.judged = true;
                d.announcement = JudgeAnnouncementLocked(sender);
            }
            // On its way from now until the link has acted on it, before this reading finds the
            // socket dry (a test clock holds its pauses meanwhile).
            FwPlatform::handedOn(true);
            forLink->append(d);
            break;
        }
        }
    }
    bClientReading = false;
    return dry;
}

void BootloaderMailbox::ReadWhilePaused()
{
    QVector<ForLink> forLink;
    {
        QMutexLocker lock(pMutex);
        if (!bLent)
            return;
        ReadLentLocked(false, 0, &forLink);
    }
    ForwardToLink(forLink);
}

void BootloaderMailbox::ForwardToLink(const QVector<ForLink>& datagrams)
{
    if (datagrams.isEmpty())
        return;
    std::function<void(const ForLink&)> forward;
    {
        QMutexLocker lock(pMutex);
        forward = Forward;
    }
    for (int i = 0; i < datagrams.size(); ++i) {
        if (forward)
            forward(datagrams.at(i));
        else
            FwPlatform::handedOn(false);
    }
}

void BootloaderMailbox::Reset()
{
    QMutexLocker lock(pMutex);
    ArmedReplyCode = 0;
    RetireRequestLocked();
    OwedList.clear();
    ExpectedReplyCommandCode = 0;
    bReplyArrived = false;
    bAnswerPending = false;
    Verdict = ReadVerdict::None;
    bAnnouncementPending = false;
    bEraseUnconfirmed = false;
    bWroteBehindUnconfirmedErase = false;
    UnconfirmedEraseRepliesEndUs = 0;
    LateEraseConfirmationUs = -1;
    bIdentified = false;
    bForeignAnnouncement = false;
    LastOwnAnnouncementUs = 0;
    SendPending = false;
    Proof.newSession();
    ++Sessions;
}

quint64 BootloaderMailbox::SessionCount() const
{
    QMutexLocker lock(pMutex);
    return Sessions;
}

quint16 BootloaderMailbox::ExpectedReplyCode() const
{
    QMutexLocker lock(pMutex);
    return ExpectedReplyCommandCode;
}

bool BootloaderMailbox::SendDirect(quint16 expectedReplyCode, const QByteArray& request)
{
    QVector<ForLink> forLink;
    {
        QMutexLocker lock(pMutex);
        if (Path.socket < 0 || Path.device.isNull())
            return false;
        // Read dry: every datagram that came before the request has been judged against its own.
        bool drained = true;
        if (bLent) {
            drained = ReadLentLocked(false, 0, &forLink);
        } else {
            const qint64 before = FwPlatform::nowUs();
            if (Receiving > 0 || FwPlatform::hasPendingDatagram(Path.socket))
                return false;
            DryAtUs = qMax(DryAtUs, before);
        }
        // A failed write is not reported, as the link's own: the wait runs out and the request is sent
        // again.
        if (ArmLocked(expectedReplyCode, request, drained)) {
            FwPlatform::sendDatagram(Path.socket, request, Path.device, Path.devicePort);
            NoteSentLocked();
        }
    }
    ForwardToLink(forLink);
    return true;
}

bool BootloaderMailbox::WaitForReply(int ms, BootloaderCommand* reply)
{
    QVector<ForLink> forLink;
    bool arrived;
    {
        QMutexLocker lock(pMutex);
        const qint64 deadline = NowMs() + ms;
        for (;;) {
            if (bLent)
                ReadLentLocked(true, deadline, &forLink);
            if (bReplyArrived || bStopped || NowMs() >= deadline)
                break;
            if (!bLent) {
                pWaitCondition->wait(pMutex, QDeadlineTimer(deadline - NowMs()));
                continue;
            }
            // The reply wakes this thread itself; a stop wakes it through the wake descriptor.
            const int socket = Path.socket;
            lock.unlock();
            ForwardToLink(forLink);
            forLink.clear();
            if (FwPlatform::waitReadable(socket, WakeFd, int(qMax<qint64>(0, deadline - NowMs()))) & 2)
                FwPlatform::clearWake(WakeFd);
            lock.relock();
        }
        arrived = bReplyArrived;
        if (arrived) {
            bAnswerPending = false;
            if (reply)
                *reply = Reply;
        }
    }
    ForwardToLink(forLink);
    return arrived;
}

quint32 BootloaderMailbox::PickReadLength(quint16 code, quint32 remaining, qint64* quietAtUs)
{
    QMutexLocker lock(pMutex);
    SetHorizonLocked();
    return Proof.pickLength(code, remaining, FwPlatform::nowUs(), quietAtUs);
}

bool BootloaderMailbox::ReadAnswered() const
{
    QMutexLocker lock(pMutex);
    return Verdict == ReadVerdict::Answer;
}

void BootloaderMailbox::EndRead()
{
    QMutexLocker lock(pMutex);
    Proof.end();
    // The same request asked again later (a block read back once more) is an exchange of its own, with
    // its own window, not one more send of this one.
    ArmedRequest.clear();
}

bool BootloaderMailbox::ReadsTrusted() const
{
    QMutexLocker lock(pMutex);
    return Proof.trusted();
}

bool BootloaderMailbox::ReadsSettled(qint64* quietAtUs)
{
    QMutexLocker lock(pMutex);
    return DueLocked([&](qint64) { return Proof.answersCopiedAt(); }, quietAtUs);
}

void BootloaderMailbox::SetMemoryChanging(quint16 readCode, bool changing)
{
    QMutexLocker lock(pMutex);
    Proof.setChanging(readCode, changing);
}

bool BootloaderMailbox::ReadRangeSettled(quint16 readCode, quint32 begin, quint32 end, qint64* dueUs)
{
    QMutexLocker lock(pMutex);
    SetHorizonLocked();
    ChangeWindows::Memory memory = ChangeWindows::Memory::Flash;
    if (readCode == BootloaderCodes::kReadEeprom)
        memory = ChangeWindows::Memory::Eeprom;
    else if (readCode == BootloaderCodes::kReadQspi)
        memory = ChangeWindows::Memory::Qspi;
    const qint64 now = FwPlatform::nowUs();
    if (!Changes.unsettled(memory, begin, end, now))
        return true;
    // The windows give no single end here: asked again shortly.
    if (dueUs)
        *dueUs = now + 20000;
    return false;
}

void BootloaderMailbox::SetIdentityReads(bool on)
{
    QMutexLocker lock(pMutex);
    Proof.setIdentityReads(on);
}

bool BootloaderMailbox::IdentityConflict() const
{
    QMutexLocker lock(pMutex);
    return Proof.identityConflict();
}

bool BootloaderMailbox::DueLocked(const std::function<qint64(qint64)>& quietAt, qint64* quietAtUs)
{
    SetHorizonLocked();
    // One reading of the clock decides both the answer and the time given.
    const qint64 now = FwPlatform::nowUs();
    const qint64 at = quietAt(now);
    if (quietAtUs)
        *quietAtUs = at;
    return at <= now;
}

bool BootloaderMailbox::WriteMayGo(const QByteArray& request, qint64* quietAtUs)
{
    QMutexLocker lock(pMutex);
    return DueLocked([&](qint64 now) { return Changes.writeQuietAt(request, now); }, quietAtUs);
}

bool BootloaderMailbox::EraseConfirmationMayCome(qint64* untilUs)
{
    QMutexLocker lock(pMutex);
    if (untilUs)
        *untilUs = UnconfirmedEraseRepliesEndUs;
    return bEraseUnconfirmed && bWroteBehindUnconfirmedErase &&
           FwPlatform::nowUs() < UnconfirmedEraseRepliesEndUs;
}

qint64 BootloaderMailbox::TakeLateEraseConfirmation()
{
    QMutexLocker lock(pMutex);
    const qint64 at = LateEraseConfirmationUs;
    LateEraseConfirmationUs = -1;
    return at;
}

bool BootloaderMailbox::SessionMayStart(qint64* quietAtUs)
{
    QMutexLocker lock(pMutex);
    return DueLocked([&](qint64 now) { return qMax(Changes.allClosedAt(now), EarlierRunsQuietAtLocked()); },
                     quietAtUs);
}

bool BootloaderMailbox::SessionMayEnd(qint64* quietAtUs)
{
    QMutexLocker lock(pMutex);
    return DueLocked(
        [&](qint64 now) {
            // Once no copy of its "B!" can come, no other device takes the address before the next
            // session's own "B!", which waits for every window (SessionMayStart).
            if (AnsweredAtUs < 0)
                return now;
            return qMin(Changes.allClosedAt(now), qMax(now, AnsweredAtUs + AnswerHorizonUs()));
        },
        quietAtUs);
}

void BootloaderMailbox::AnswerAnnouncement(quint32 localIpv4)
{
    BootloaderCommand answer;
    answer.SetSourceDeviceID(0xFFFF);
    answer.SetDestinationDeviceID(0xFFFF);
    answer.SetCommandCode(BootloaderCommand::Code('B', '!'));
    // Network byte order: the first octet goes to header byte 8.
    answer.SetParam1(((localIpv4 >> 24) & 0xFF) | (((localIpv4 >> 16) & 0xFF) << 8) |
                     (((localIpv4 >> 8) & 0xFF) << 16) | ((localIpv4 & 0xFF) << 24));
    answer.SetParam2(0);
    QMutexLocker lock(pMutex);
    if (Path.socket < 0)
        return;
    FwPlatform::sendDatagram(Path.socket, answer.ToByteArray(), FwPlatform::broadcastAddress(),
                             FwPlatform::devicePort());
    // Once it has left: the latest time a copy of it may count from.
    AnsweredAtUs = FwPlatform::nowUs();
}

void BootloaderMailbox::NoteAnnouncementAnswered()
{
    QMutexLocker lock(pMutex);
    AnsweredAtUs = FwPlatform::nowUs();
}

qint64 BootloaderMailbox::AnswerHorizonUs()
{
    return qint64(FwPlatform::scaledTimeout(OwedReplyHorizonMs)) * 1000 + ReadProof::Model().copyWindowUs + 1;
}

bool BootloaderMailbox::BootloaderModeMayBegin(qint64* quietAtUs)
{
    QMutexLocker lock(pMutex);
    return DueLocked(
        [&](qint64 now) {
            const qint64 answerCopiesEnd = AnsweredAtUs < 0 ? now : AnsweredAtUs + AnswerHorizonUs();
            return qMax(answerCopiesEnd, EarlierRunsQuietAtLocked());
        },
        quietAtUs);
}

qint64 BootloaderMailbox::LastAnswerLeftUs() const
{
    QMutexLocker lock(pMutex);
    return AnsweredAtUs;
}

bool BootloaderMailbox::AnnouncedDuringSession() const
{
    QMutexLocker lock(pMutex);
    return bForeignAnnouncement;
}

BootloaderMailbox::Announcement BootloaderMailbox::JudgeAnnouncement(const QHostAddress& sender)
{
    QMutexLocker lock(pMutex);
    return JudgeAnnouncementLocked(sender);
}

BootloaderMailbox::Announcement BootloaderMailbox::JudgeAnnouncementLocked(const QHostAddress& sender)
{
    const qint64 arrivedAfter = DryAtUs;
    if (!Path.locked) {
        LastOwnAnnouncementUs = FwPlatform::nowUs();
        return Announcement::Opens;
    }
    const bool announcer = sender.isEqual(Path.announcer, QHostAddress::ConvertV4MappedToIPv4);
    if (announcer && !bIdentified) {
        // The device that opened the session may not have had the "B!": it is answered again.
        LastOwnAnnouncementUs = FwPlatform::nowUs();
        return Announcement::Again;
    }
    // A copy of an announcement that came before the device was identified comes within the copy
    // window of it.
    if (announcer && arrivedAfter < LastOwnAnnouncementUs + Proof.model().copyWindowUs + 1)
        return Announcement::Copy;
    if (!bForeignAnnouncement) {
        qDebug().noquote() << QStringLiteral("UN ALTRO DISPOSITIVO SI ANNUNCIA (%1) DURANTE LA SESSIONE")
                                  .arg(sender.toString());
        bForeignAnnouncement = true;
        Proof.loseTrust("ANNUNCIO DI UN ALTRO DISPOSITIVO");
    }
    return Announcement::Foreign;
}

qint64 BootloaderMailbox::EarlierRunsQuietAtLocked() const
{
    // The library's record of the last run, and what a test says came before.
    // Either may lie before the clock's start (an old record): a time like any other.
    const qint64 horizon = Proof.model().lateHorizonUs + Proof.model().copyWindowUs + 1;
    const qint64 recorded = FwPlatform::earlierRunsQuietAtUs(horizon);
    return bEarlierRunsQuietAtSet ? qMax(recorded, EarlierRunsQuietAtUs) : recorded;
}

void BootloaderMailbox::SetEarlierRunsQuietAt(qint64 us)
{
    QMutexLocker lock(pMutex);
    EarlierRunsQuietAtUs = us;
    bEarlierRunsQuietAtSet = true;
    Proof.setEarlierRunsQuietAt(EarlierRunsQuietAtLocked());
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
