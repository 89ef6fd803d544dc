#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// Proof that a memory read's reply ("RF", "RE", 0x0246) holds the device's bytes for the request
// that is waiting. A read reply carries its code and data (n bytes and a CRC) and nothing else that
// names its request: the one thing it echoes is its length. So each block is asked with a length that
// no reply still on its way can have.
//
// The fault model: what a LAN may do to any datagram, in either direction.
//  1. Lose it.
//  2. Deliver it late: the first datagram that one send of a request causes to reach the PC arrives
//     within H = `lateHorizonUs` of that send (the request loop's five waits), or never; a request
//     reaches the device within H of its send, or never.
//  3. Copy it: every datagram that one send causes to reach the PC (the device's reply, copies of
//     it, the device's replies to copies of the request, and theirs) arrives within W =
//     `copyWindowUs` of the first of them to arrive, and there are at most `repliesPerSend` (one copy
//     of the request and one of each reply: 2 x 2). A copy may come when the original was lost.
// The device answers each read request it receives from its memory at the request's address and
// length; the memory changes only through the PC's writes and erases, and a QSPI erase ends within
// the erase allowance E (the client's 80 polls of a second) once its request has arrived. Every
// device in bootloader mode answers from one address, the one above the PC's, which a device takes
// on the "B!" that answers its announcement and leaves on its release ("B!" is a broadcast: a device in
// bootloader mode takes the address on any copy of any "B!" that carries one); procedures follow each other
// within seconds, so what one link session (one device) asked or sent may still arrive in the next
// (another device, other bytes). A host that is slow to read its socket, or to send, is no fault of
// the network: no rule below rests on how soon a datagram is read or leaves.
//
// Rules for what the PC reads, and why a reply taken under them is the device's:
//  A. A (code, length) is quiet once every earlier exchange of that code and length is past its
//     window: for an exchange of one send answered by a reply read at time a, a + W (rule 3: the reply
//     arrived by a, all that send caused arrives within W of it); for one of several sends, or none
//     answered, its last send + H + W (rule 2 bounds when each send's first datagram comes, rule 3 the
//     rest). A request goes out only with a quiet length, after the socket was read dry, so every
//     datagram of that code and length read after the send was caused by one of this exchange's own
//     sends, all identical, of a memory that does not change meanwhile: its bytes are the device's.
//     The first such reply is taken. A reply that comes between a wait's end and the resend is taken
//     so too, and the resend is not sent. A wait for a quiet length ends only when the pick itself
//     found one, on its own reading of the clock: a request never has length 0.
//  B. The windows belong to the client for its whole run, not to a link session: a new session steps
//     the memory's epoch (another device may answer) and gives back trust, and keeps every window.
//     What an earlier run of the program sent is known from the library's record of it (its last
//     possible send, on this boot; the moment the record was read, for a run that was killed or
//     left a record not to be trusted, as it had died by then; this boot's start, for a run of
//     another): every length is busy until that + H + W, a time that may lie long before the clock's
//     start (then nothing waits); with no record kept, until H + W after the clock's start. "Not
//     known" is said apart, never by a time. So the argument of A holds across sessions, procedures
//     and program runs in a row.
//  C. No block is read twice to be believed: alike blocks (erased flash and QSPI) cost one request
//     each, and a lost reply costs one wait and one resend, wherever it falls.
//  D. The length asked is the largest quiet one the bytes left allow (at most 1024). On a link whose
//     exchanges take r each, at most (W + r) / r + 1 lengths are busy from one-send exchanges (plus
//     one per exchange that needed a resend, for H + W): so at r >= 2 ms the lengths run from 1024
//     down to 898 at the least, 1.065 requests per 1024 bytes on average; at 1 ms 1.14, at 0.5 ms
//     1.32. Only a link faster than W / 1024 per exchange waits for a length to become quiet.
//  E. Beyond the model, what can be seen is noticed, whenever it comes (also after a read's last
//     block, while another request is armed, between reads): a reply of a code and length whose
//     window had closed `beyondMarginUs` or more before it surely came (the socket was found empty
//     after the window closed, and the reply was read later), a reply unlike what the earlier reply of
//     its request carried (memory unchanged since), more replies than `repliesPerSend` per send. The
//     read waiting then fails, no later read of the link session is trusted, and the procedure reports
//     failure instead of success. What rests on the session's reads (the start words, a success) waits
//     until the copy window after the last answer taken has passed, the client reading the socket
//     itself and once more at the end: the copies of every answer, beyond the model or not, came by
//     then and were judged, however short the fixed pauses or slow the host to read. (A resend's late
//     replies are not waited for, so a lost reply still costs one wait, rule C.)
//  F. While an erase may still be running (the QSPI erase check), or a write or erase of the range
//     read may still land (its window in ChangeWindows not settled), the memory is taken as changing:
//     the replies of one request may differ without ending trust, and what was read then is never
//     compared with later replies (the epoch steps when the check ends).
//
// Rules for what the PC sends (ChangeWindows), and why no request acts where it should not:
//  G. The device acts on every copy of a request it receives, and it receives each within H of the
//     send and before the window of its exchange closes: W after a sure answer of its one send, its
//     last send + H + W otherwise (an erase keeps changing its memory for up to E more). A write or
//     erase waits for the windows of earlier ones of its range: no copy of an erase lands on the blocks
//     written behind it, none of older bytes on newer ones, once those were proven by reading them
//     back.
//  H. Every request that changes a device has such a window: block writes, erases, the QSPI erase,
//     "SI", the release "RP" and the session's "B!". No answer bounds a "B!", and every device in
//     bootloader mode acts on it: its window is its last send + H + W, taken once it has left, and no
//     device is put into bootloader mode (the host's 590, which asks the library first:
//     NorvaFirmwareUpdater::WaitForBootloaderMode) while a "B!" of this run, or of an earlier one as
//     its record says, may still reach it. The "B!" that answers a timeout warning carries no address
//     and goes to the shared address alone: only the device already there receives it, and it stays
//     there; it needs no such window. A session ends only once no copy of its "B!" can bring another
//     device to the shared address or none of its windows is still open; a session's "B!" goes only
//     once every window of this run and of an earlier one has closed. So when the next device takes
//     the shared address, no request of an earlier session can reach it: each one's window closed,
//     or no device but the session's own could be there before it did; and no device the host put
//     into bootloader mode sits at the shared address unheard, taken by an earlier session's "B!".
//     The cost at a procedure's end: after a session whose last requests were answered surely, W at
//     most; after one whose last request needed a resend, or whose last blocks were answered
//     unsurely (rule J), up to H + W after it, less the time the procedure's own closing steps take.
//     The cost before the next device's 590: what is left of H + W after the last "B!" once the
//     procedure (from its "B!" on) and the host's own steps between the devices have run: nothing
//     after a procedure that long, up to H + W less the procedure for short ones. A program started
//     within H + W of an earlier run's last send: its first 590 waits for the record, which knows that
//     send, not the earlier "B!"; the device's own start into bootloader mode, which ran inside the
//     session's wait for the record before, then comes after it. (What these cost as measured, and
//     which bench prints it: README.md beside this file.)
//  I. A send's time, as the end of what it may cause, is taken once the datagram has left the socket;
//     as the start of what may answer it, before. A host that stalls anywhere between the two only
//     makes windows longer.
//  J. Block-write and erase confirmations carry no address: the first reply of an exchange is surely
//     its own only when it was sent once, its reply is owed to no earlier send, and no other exchange
//     whose replies have that form may still be answered when it arrived (the socket was found empty
//     after their windows closed). Otherwise the exchange's window is its last send + H + W, and a
//     later write of an overlapping range (a rewrite, the start words) waits for it.
//  K. Another device's announcement at the shared address during a session (any announcement but a
//     copy, within W, of the one from the session's own device before it was identified) means two
//     devices may answer: no later read of the session is trusted, nothing more is written, and the
//     procedure reports its failure, saying that a device announced itself (another, or its own after
//     a restart: the two cannot be told apart). It is not answered with "B!". An announcement is
//     judged once, when it is read, against what that reading knows of its arrival; whoever acts on
//     it later (the link, after the client's reading) acts on that judgement.
//  L. A QSPI erase taken as done without its confirmation (its start found blank after the polls) may
//     run until its last send + H + E: nothing is written behind it before. Its own confirmation may
//     still come until H after that (+ W), and the range written behind it counts as proven only once
//     none can come any more. One that came behind the writes does not show that the erase ended
//     before them (an erase beyond E confirms as late): every block proven by a read asked before it
//     came is read again, and written again where it differs. One that surely came later than that
//     time means the erase ran beyond E while the writes landed: the session's trust ends and the
//     procedure fails. (So that arrivals are bounded as they come, the client reads the lent socket at
//     each step of its pauses.)
// Which device the bytes are of is proven apart (identityproof.h, rules M to S): a reply unlike the one
// taken for its request (E) is a second device at the shared address there.
// Times are whole microseconds of the monotonic clock, rounded down; every window ends 1 us later
// than its sum, so that no rounding frees a length early.
class ReadProof
{
public:
    struct Model
    {
        qint64 copyWindowUs = 250000;
        qint64 lateHorizonUs = 10000000;
        qint64 beyondMarginUs = 1000000;
        int repliesPerSend = 4;
    };
    enum class Judgement
    {
        Take,     // the open exchange's first reply: this request's answer
        PassOver, // an earlier request's reply or copy, or a copy of the answer, within the model
        Beyond,   // more than the model allows: nothing of this session is trusted any more
        Fault,    // no reply any read asked for (a length never asked, no CRC, a socket not read dry)
    };

    ReadProof();

    // A new link session: the epoch steps, trust comes back, the windows stay.
    void newSession();
    // The late-reply horizon follows the protocol's waits, which tests may shorten.
    void setLateHorizonUs(qint64 us) { m_model.lateHorizonUs = us; }
    bool trusted() const { return m_trusted; }
    const Model& model() const { return m_model; }

    // The length of the next request for `remaining` bytes (at least 1): the largest quiet one, or 0
    // when none is quiet yet, with *quietAt the time the first one will be.
    quint32 pickLength(quint16 code, quint32 remaining, qint64 nowUs, qint64* quietAt) const;
    // An exchange of this code and length opens; nothing of it is recorded before its first send.
    void begin(quint16 code, quint32 length);
    // A send of the open exchange, made after reading the socket (`drained`: it was found empty), at
    // nowUs. `changing`: a write or erase of the range read may land while it is answered.
    void noteSend(qint64 nowUs, bool drained, bool changing = false);
    // The last send left the socket by leftAtUs (taken once the socket took it): its window counts
    // from then.
    void noteLeft(qint64 leftAtUs);
    // Any reply of a read code: `data` is what followed its header (n bytes and the CRC);
    // `arrivedAfter` a time it surely came after (the socket was found empty then); `nowUs` when it
    // was read.
    Judgement judge(quint16 code, const QByteArray& data, qint64 arrivedAfter, qint64 nowUs);
    // Whether the open exchange has taken its answer.
    bool answered() const;
    // The copy window after the last answer taken (an exchange open and sent: never): by then every
    // copy the model allows of each answer, and all else its send caused, has come.
    qint64 answersCopiedAt() const;
    bool isOpen() const { return m_openLength != 0; }
    quint16 openCode() const { return m_openCode; }
    // The open exchange ends; its window is set from its sends and its answer.
    void end();
    // A write or an erase went to the device: earlier replies' bytes may no longer be its memory's.
    void noteMemoryChange() { ++m_epoch; }
    // Something beyond the fault model was seen outside the reads (another device's announcement, an
    // erase confirmed behind the writes): nothing of this session is trusted any more.
    void loseTrust(const char* why);
    // Datagrams of an earlier run of the program may come until this time (nothing is quiet before);
    // any time, one long past (before the clock's start) too. Until it is set, nothing is known of
    // earlier runs: the clock's start + H + W.
    void setEarlierRunsQuietAt(qint64 us)
    {
        m_earlierRunsQuietAt = us;
        m_earlierRunsKnown = true;
    }
    // An erase of this code's memory may be running (true) or has been seen done (false).
    void setChanging(quint16 code, bool changing);
    // Reads asked from now on are identity reads (identityproof.h, rule N).
    void setIdentityReads(bool on) { m_identityReads = on; }
    // Since the session began, a reply differed from the one taken for its request while the memory
    // held still (E): two devices answered one request (identityproof.h, rule N).
    bool identityConflict() const { return m_identityConflict; }

private:
    struct Family
    {
        qint64 quietAt = 0; // the window's end; while the exchange is open, never
        qint64 lastSend = 0;
        qint64 answeredAt = 0;
        QByteArray bytes; // the reply taken (empty: none)
        quint64 epoch = 0;
        int sends = 0; // 0: never asked
        int replies = 0;
        bool changing = false; // asked while the memory may have been changing
        bool drained = true;
        bool identity = false; // an identity read's
    };
    struct Memory
    {
        quint16 code = 0;
        bool changing = false;
        QVector<Family> lengths; // indexed by length, 0 unused
    };
    Memory* memory(quint16 code);
    const Memory* memory(quint16 code) const;
    Family* family(quint16 code, quint32 length);
    bool comparable(quint16 code, const Family& f) const;
    Judgement beyond(const char* why, quint32 length);

    Model m_model;
    QVector<Memory> m_memories; // one per read code, made at its first use
    quint16 m_openCode = 0;
    quint32 m_openLength = 0; // 0: no exchange open
    bool m_openSent = false;
    quint64 m_epoch = 0;
    bool m_trusted = true;
    qint64 m_earlierRunsQuietAt = 0;
    bool m_earlierRunsKnown = false; // not known: the clock's start + H + W
    bool m_identityReads = false;
    bool m_identityConflict = false;
};
