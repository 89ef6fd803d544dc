#pragma once

#include "bootloadercommand.h"
#include "changewindows.h"
#include "readproof.h"

#include <QByteArray>
#include <QHostAddress>
#include <QVector>

#include <atomic>
#include <functional>

class QMutex;
class QWaitCondition;

// Where the link hands replies to the client. The link records every accepted datagram as the last
// received message, and the awaited reply also as a reply of its own, all under the shared mutex;
// the client waits on that predicate, so a reply that arrives before the wait begins is not lost,
// and a later datagram (a timeout warning, a stray announcement) cannot replace it.
//
// Replies carry no block address. Every memory read's reply is judged here as it comes, whoever reads
// the socket and whatever is armed, by the read proof (ReadProof): only the armed read's own answer
// is handed to the client, and what the fault model cannot explain ends the trust of the session.
// What the socket holds is read before each send, so a reply that came before a request is never
// taken for its answer; an answer that comes between a wait's end and the resend ends the exchange
// (the resend is not sent).
// For bare status replies the mailbox keeps, across requests, the replies still owed to earlier sends
// (a send answered late, or never) with what they will look like. A status reply that cannot be told
// from an owed one is not taken for the armed request, unless more of its form came than are owed;
// a block write's confirmation ("WR", "WE", 0x0746 with or without "OK") is taken at once all the same,
// since every block write is proven by reading the memory back. An owed reply is given up
// OwedReplyHorizonMs after the exchange that sent it ended (scaled like the protocol's waits).
class BootloaderMailbox
{
public:
    // Five attempts of the usual 2000 ms wait: as long again as the request loop asks for a reply.
    static constexpr int OwedReplyHorizonMs = 10000;
    // How long a device may erase its QSPI flash once it has the request: the client's 80 polls of a
    // second for its confirmation (scaled like the protocol's waits).
    static constexpr int EraseAllowanceMs = 80000;
    // How many datagrams a send reads from the lent socket at most before it goes: the model puts a
    // few per send in it between two reads; one that never runs dry is a flood, and a read then takes
    // no reply. A count, not a time: a host slow to read is no flood.
    static constexpr int SendReadingBudget = 4096;

    // What the link has bound and knows of the device: where the client may send, and which
    // datagrams of the socket are the device's.
    struct LinkPath
    {
        int socket = -1;        // -1: no bound socket
        QHostAddress own;       // the card the socket is tied to: its own datagrams are dropped
        QHostAddress device;    // where requests go
        QHostAddress announcer; // where the device announced itself from
        bool locked = false;    // after an announcement only the device's datagrams are taken
        quint16 devicePort = 0; // only datagrams from this port are taken
    };
    // What an announcement ("B?") is to the link session.
    enum class Announcement
    {
        Opens,   // no session yet: it opens one (answered with "B!")
        Again,   // the session's device, not yet identified: it may have missed the "B!"
        Copy,    // a copy of the session's own device's announcement: passed over
        Foreign, // another device announces: nothing of the session is trusted any more
    };
    enum class Incoming
    {
        Drop,    // not the device's, damaged, or not a message
        Reply,   // a reply to a request: for the mailbox alone
        ForLink, // an announcement, bootloader ID, address, timeout warning or goodbye: the link acts
    };
    // A datagram the client read from the lent socket and hands to the link. An announcement comes
    // with what it was judged to be when it was read (against the time the socket was last found
    // empty then): the link acts on that judgement and never judges it again, later.
    struct ForLink
    {
        QByteArray bytes;
        QHostAddress sender;
        quint16 senderPort = 0;
        bool judged = false;
        Announcement announcement = Announcement::Opens;
    };

    BootloaderMailbox(QMutex* mutex, QWaitCondition* waitCondition, BootloaderCommand* lastSent,
                      BootloaderCommand* lastReceived);
    ~BootloaderMailbox();

    // Sorts a datagram of the link's socket; *loaded holds it unless it is dropped.
    static Incoming Classify(const QByteArray& bytes, const QHostAddress& sender, quint16 senderPort,
                             const LinkPath& path, BootloaderCommand* loaded);

    // Link side. Arming the same request again counts one more send of it, unless its answer came
    // since it was last awaited: then nothing is to be sent (false), and the wait takes that answer.
    // `drained`: the socket was read dry just before. A message that awaits nothing (code 0, the
    // answer to a timeout warning) ends nothing: the wait under way is then no longer ended by its
    // reply, and what is owed stays owed.
    bool Arm(quint16 expectedReplyCode, const QByteArray& sent, bool drained = true);
    // After the armed request left the socket (whatever the send's result): the time it left is taken
    // now (Arm took a first one, before it left).
    void NoteSent();
    // A receive found the socket empty; `beforeUs` is a time taken before it.
    void NoteReadDry(qint64 beforeUs);
    // Records a datagram (its bytes, and as loaded); true when it was taken as the awaited reply.
    bool Deliver(const QByteArray& datagram, const BootloaderCommand& received);
    // Around the link's reading of its socket: the client sends nothing directly meanwhile, and the
    // waiters are woken once, at the end, when the awaited reply came.
    void BeginReceiving();
    void EndReceiving();
    void SetLinkPath(const LinkPath& path);
    // How the client borrows the reading of the link's socket: `handOver(true)` lends it (the link
    // stops reading and calls SetLent(true)), `handOver(false)` takes it back; both run in the
    // link's thread and return when done. `forward` gives the link a datagram it must act on.
    void SetReadingHandOver(std::function<void(bool)> handOver, std::function<void(const ForLink&)> forward);
    void SetLent(bool lent);
    // A new session (the link started or stopped): nothing is owed any more, the reads' trust comes
    // back, and what earlier reads asked is still awaited as the read proof's windows say.
    void Reset();
    quint16 ExpectedReplyCode() const;
    // How many sessions began (Reset) so far: the link's start of a session is seen by its number.
    quint64 SessionCount() const;
    // A device announced itself ("B?"); cleared when the link starts or stops (Reset).
    void NoteAnnouncement();
    // What an announcement from `sender` is to the session (the link answers Opens and Again), judged
    // once, when it was read.
    Announcement JudgeAnnouncement(const QHostAddress& sender);

    // Client side. Arms and sends the request from the calling thread when the link has a socket,
    // is not reading it and it holds nothing unread (what is there must be judged first, against
    // the request it answers); false when the link must send it (SendData). While the reading is
    // lent, what the socket holds is judged here first (at most SendReadingBudget datagrams).
    bool SendDirect(quint16 expectedReplyCode, const QByteArray& request);
    // For a run of blocks: the client reads the socket itself in its waits (the reply wakes it
    // directly, not through the link's thread), and hands the link what it must act on.
    void BorrowReading();
    void ReturnReading();
    // While the client pauses with the reading lent (a wait for a quiet length or write): what the
    // socket holds is judged now, as the link's own reading would, so that what comes later is known
    // to have come after this.
    void ReadWhilePaused();
    // Waits at most ms for the awaited reply; true with *reply set when it came. A stop (the host is
    // closing) ends every wait at once, and later ones return false at once.
    bool WaitForReply(int ms, BootloaderCommand* reply);
    // Reads. The length of the next read request of `code` for `remaining` bytes: a quiet one, or 0
    // with *quietAtUs when the first one will be (FwPlatform::nowUs).
    quint32 PickReadLength(quint16 code, quint32 remaining, qint64* quietAtUs);
    // Whether the reply handed over for the armed read is its answer (else the read fails).
    bool ReadAnswered() const;
    // The armed read's exchange is over (answered or given up).
    void EndRead();
    // No reply of this session's reads went beyond the fault model.
    bool ReadsTrusted() const;
    // Whether every copy the model allows of the reads' answers has come (true now: the copy window
    // after the last answer has passed), else false with *quietAtUs the time it will.
    bool ReadsSettled(qint64* quietAtUs);
    // While an erase of the memory that `readCode` reads may be running.
    void SetMemoryChanging(quint16 readCode, bool changing);
    // Whether no write or erase of [begin, end) of the memory `readCode` reads may still land (true now),
    // so that the replies of a read of it are compared with each other; else false with *dueUs a time
    // to ask again.
    bool ReadRangeSettled(quint16 readCode, quint32 begin, quint32 end, qint64* dueUs);
    // Reads armed while this is on are identity reads (identityproof.h).
    void SetIdentityReads(bool on);
    // Since the session began, two devices answered one read request: one of its replies differed
    // from the one taken while the memory held still (identityproof.h, rule N).
    bool IdentityConflict() const;
    // Writes and erases: when `request` may go, no copy of an earlier write or erase of its range
    // being still on its way (ChangeWindows): true when it may go now, else false with *quietAtUs the
    // time it may (one reading of FwPlatform::nowUs decides both).
    bool WriteMayGo(const QByteArray& request, qint64* quietAtUs);
    // A QSPI erase taken as done without its confirmation, with writes behind it: whether its
    // confirmation may still come as its own (until *untilUs). One that comes then, behind those writes,
    // does not show that the erase ended before they landed: TakeLateEraseConfirmation gives the time it
    // was read (-1: none came), once; every block proven by a read asked before then is read again.
    bool EraseConfirmationMayCome(qint64* untilUs);
    qint64 TakeLateEraseConfirmation();
    // Whether a new link session may start now: no request that changes a device, of this run or of
    // an earlier one, can still reach a device; else false with *quietAtUs the time it may.
    bool SessionMayStart(qint64* quietAtUs);
    // Whether the session may end now: no request of it can still reach a device that takes the
    // shared address meanwhile, which only a copy of the session's own "B!" can bring there;
    // else false with *quietAtUs the time it may.
    bool SessionMayEnd(qint64* quietAtUs);
    // The link answers an announcement: "B!" broadcast on the link's socket with the PC's address
    // (`localIpv4`, first octet at header byte 8). Any device in bootloader mode that receives a copy
    // of it takes the shared address, and a copy may come until H + W after it left: its time is
    // taken once it has (BootloaderModeMayBegin).
    void AnswerAnnouncement(quint32 localIpv4);
    // The link has broadcast "B!" for the session (taken once it has left).
    void NoteAnnouncementAnswered();
    // Whether a device may be put into bootloader mode now (the host's command 590): no copy of a
    // "B!" of this mailbox, nor of an earlier run (its record), can still reach it; else false with
    // *quietAtUs the time it may. The "B!" that answers a timeout warning carries no address and goes
    // to the shared address alone: only the device already there has it, and it stays there.
    bool BootloaderModeMayBegin(qint64* quietAtUs);
    // When this mailbox's last "B!" left (-1: none yet), on FwPlatform::nowUs's clock.
    qint64 LastAnswerLeftUs() const;
    // How long after a "B!" left a copy of it may still reach a device: H + W and the microsecond
    // above them.
    static qint64 AnswerHorizonUs();
    // Another device's announcement (or the session's own device's, announcing itself again once
    // identified, after a restart) was read during this session: what it read or wrote is not proven.
    bool AnnouncedDuringSession() const;
    // Datagrams of an earlier run of the program may come until this time (FwPlatform::nowUs), as
    // well as until what the library's record of its last run says (tests: the virtual clock has
    // no record).
    void SetEarlierRunsQuietAt(qint64 us);
    // True once for each announcement that no one has taken yet.
    bool TakeAnnouncement();
    void Stop();
    bool IsStopped() const;
    BootloaderCommand LastReceived() const;
    BootloaderCommand LastSent() const;
    // Replies owed to earlier requests (tests).
    int OwedReplies() const;
    // The monotonic clock of the horizons, in ms.
    static qint64 NowMs();

private:
    struct Owed
    {
        quint16 code;
        QByteArray reply; // empty: not known (its request got no reply), like any
        qint64 givenUpAt; // ms on the monotonic clock
    };
    struct Seen
    {
        QByteArray reply;
        int count;
    };

    bool ArmLocked(quint16 expectedReplyCode, const QByteArray& sent, bool drained);
    void NoteSentLocked();
    // Whether the time `quietAt` gives for now has come (*quietAtUs: that time).
    bool DueLocked(const std::function<qint64(qint64)>& quietAt, qint64* quietAtUs);
    bool ReadMeetsChangeLocked(quint16 readCode, const QByteArray& request, qint64 nowUs) const;
    Announcement JudgeAnnouncementLocked(const QHostAddress& sender);
    qint64 EarlierRunsQuietAtLocked() const;
    bool DeliverLocked(const QByteArray& datagram, const BootloaderCommand& received);
    bool DeliverReadLocked(const QByteArray& datagram, const BootloaderCommand& received);
    void SetHorizonLocked();
    // While lent: takes what the socket holds (in a wait, up to the awaited reply, never past the
    // deadline; before a send, until it is dry or SendReadingBudget datagrams came); datagrams for the
    // link are added to *forLink. True when it read the socket dry.
    bool ReadLentLocked(bool untilReply, qint64 deadlineMs, QVector<ForLink>* forLink);
    void ForwardToLink(const QVector<ForLink>& datagrams);
    // Moves the armed request's unanswered sends to the owed replies, and drops the owed replies
    // that came while it was armed.
    void RetireRequestLocked();
    void DropGivenUpLocked(qint64 now);
    int OwedLikeLocked(quint16 code, const QByteArray& reply) const;
    void TakeLocked(const QByteArray& datagram, const BootloaderCommand& received);
    void WakeLocked();

    QMutex* pMutex;
    QWaitCondition* pWaitCondition;
    BootloaderCommand* pLastSentCommand;
    BootloaderCommand* pLastReceivedCommand;
    BootloaderCommand Reply;
    quint16 ExpectedReplyCommandCode = 0;
    bool bReplyArrived = false;
    // The request armed last (a message that awaits nothing does not replace it).
    QByteArray ArmedRequest;
    quint16 ArmedReplyCode = 0;
    int Sends = 0;
    QVector<Seen> SeenReplies;
    QByteArray TakenReply;
    bool bTaken = false;
    // The armed request's reply came and no wait has had it yet.
    bool bAnswerPending = false;
    QVector<Owed> OwedList; // in the order their exchanges ended
    ReadProof Proof;
    ChangeWindows Changes;
    // The armed request's send is on its way out: its time is taken once it has left.
    bool SendPending = false;
    // An erase taken as done without its confirmation (its start found blank): the confirmation
    // that comes after writes behind it began means it ran while they landed.
    bool bEraseUnconfirmed = false;
    bool bWroteBehindUnconfirmedErase = false;
    // Until then the erase's own confirmation may still come (ChangeWindows: it settles, then H).
    qint64 UnconfirmedEraseRepliesEndUs = 0;
    // When such a confirmation was read behind the writes (-1: none).
    qint64 LateEraseConfirmationUs = -1;
    // The session's device answered "GM"; another device's announcement was seen.
    bool bIdentified = false;
    bool bForeignAnnouncement = false;
    qint64 LastOwnAnnouncementUs = 0; // when the session's device's last announcement was read
    qint64 AnsweredAtUs = -1;         // when the session's last "B!" left (-1: none)
    // What a test said came before (bEarlierRunsQuietAtSet), beside the library's record.
    qint64 EarlierRunsQuietAtUs = 0;
    bool bEarlierRunsQuietAtSet = false;
    enum class ReadVerdict
    {
        None,
        Answer,
        Fail,
    };
    ReadVerdict Verdict = ReadVerdict::None;
    // The last time a receive found the socket empty: what is read later came after it.
    qint64 DryAtUs = 0;
    int Receiving = 0; // depth: the link may read again inside its reading (timeout warning)
    bool bWakePending = false;
    LinkPath Path;
    bool bLent = false;
    // The client is reading the lent socket itself: a reply it delivers needs no wake.
    bool bClientReading = false;
    int WakeFd = -1;
    std::function<void(bool)> HandOver;
    std::function<void(const ForLink&)> Forward;
    bool bAnnouncementPending = false;
    quint64 Sessions = 0;
    std::atomic<bool> bStopped{false};
};
