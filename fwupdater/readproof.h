#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

// Proof that a memory read's reply ("RF", "RE", 0x0246) holds the device's bytes for the request
// that is waiting. A read reply carries its code and data (n bytes and a CRC) and nothing else that
// names its request: the one thing it echoes is its length. So each block is asked with a length that
// no reply still on its way can have.
//
// The fault model: what a LAN may do to any datagram, in either direction.
//  1. Lose it.
//  2. Deliver it late: the first reply that one send of a request causes reaches the PC within
//     H = `lateHorizonMs` of that send (the request loop's five waits), or never.
//  3. Copy it: every datagram that one send causes to reach the PC (the device's reply, copies of
//     it, the device's replies to copies of the request, and theirs) arrives within W =
//     `copyWindowMs` of the first of them to arrive, and there are at most `repliesPerSend` (one copy
//     of the request and one of each reply: 2 x 2).
// The device answers each read request it receives at once, with the bytes of its memory at the
// request's address and length; the memory changes only through the PC's writes and erases.
//
// Rules, and why a reply taken under them is the device's:
//  A. A (code, length) is quiet once every earlier request of that code and length is past its
//     window: for an exchange of one send answered at time a, a + W (rule 3: all that send caused
//     has come by then); for an exchange of several sends, or none answered, its end + H + W (rule 2
//     bounds when each send's first reply comes, rule 3 the rest). A request goes out only with a
//     quiet length, after the socket was read dry (the mailbox does it before each send), so every
//     datagram of that code and length read after the send was caused by one of this exchange's
//     own sends, all identical, of a memory that does not change meanwhile: its bytes are the
//     device's. The first such reply is taken.
//  B. So no block is read twice to be believed: alike blocks (erased flash and QSPI) cost one request
//     each, and a lost reply costs one wait and one resend, wherever it falls.
//  C. Lengths come from a pool of `poolSize` lengths counted down from the largest one the bytes left
//     allow (at most 1024), the largest quiet one first: at most 1024 / 944.5 = 1.084 requests per
//     1024 bytes. A link fast enough to run through the whole pool within W (over 640 blocks a
//     second) waits for the first length to become quiet.
//  D. Beyond the model, what can be seen is noticed: a reply of a code and length whose window had
//     closed `beyondMarginMs` or more before it surely came (a host slow to read its socket is no
//     fault of the network), a reply unlike what the earlier
//     reply of its request carried (memory unchanged since), more replies than `repliesPerSend` per
//     send. The read then fails, and no later read of the link session is trusted.
class ReadProof
{
public:
    struct Model
    {
        qint64 copyWindowMs = 250;
        qint64 lateHorizonMs = 10000;
        qint64 beyondMarginMs = 1000;
        int repliesPerSend = 4;
        int poolSize = 160;
    };
    enum class Judgement
    {
        Take,     // this request's answer
        PassOver, // an earlier request's reply or copy, within the model
        Beyond,   // more than the model allows: nothing of this session is trusted any more
        Fault,    // no reply any read asked for (a length never asked, no CRC): the device's own fault
    };

    ReadProof();

    // A new link session: nothing earlier can come.
    void reset();
    // The late-reply horizon follows the protocol's waits, which tests may shorten.
    void setLateHorizonMs(qint64 ms) { m_model.lateHorizonMs = ms; }
    bool trusted() const { return m_trusted; }

    // The length of the next request for `remaining` bytes (at least 1): the largest quiet one of the
    // pool, or 0 when none is quiet yet, with *quietAt the time the first one will be.
    quint32 pickLength(quint16 code, quint32 remaining, qint64 now, qint64* quietAt) const;
    // An exchange of this code and length begins (its first send).
    void begin(quint16 code, quint32 length);
    // A reply of the exchange's code: `data` is what followed its header (n bytes and the CRC);
    // `arrivedAfter` a time it surely came after (the socket was read dry then).
    Judgement judge(const QByteArray& data, qint64 arrivedAfter);
    // The exchange ended after `sends` sends; `taken` is the reply taken (empty: none).
    void end(int sends, const QByteArray& taken, qint64 now);
    // A write or an erase went to the device: earlier replies' bytes may no longer be its memory's.
    void noteMemoryChange() { ++m_epoch; }

private:
    struct Family
    {
        qint64 quietAt = 0;
        QByteArray bytes; // empty: not known (no reply was taken)
        quint64 epoch = 0;
        int sends = 0;
        int replies = 0;
    };
    static quint32 key(quint16 code, quint32 length) { return (quint32(code) << 16) | length; }
    qint64 quietAt(quint16 code, quint32 length) const;

    Model m_model;
    QHash<quint32, Family> m_families;
    quint16 m_code = 0;
    quint32 m_length = 0;
    quint64 m_epoch = 0;
    bool m_trusted = true;
};
