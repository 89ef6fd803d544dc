#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// When a request that changes a device (a block write, an erase, a release, a new address) may still
// act on a device, and when its replies may still come. Under the read proof's fault model
// (readproof.h) each send of such a request may reach the device, and be acted on, as long as the
// window of its exchange is open: W after the one send's sure answer, or its last send + H + W. An
// erase keeps changing the memory after its request arrived, for up to the erase allowance E; while
// it has no sure answer, its effect lasts until last send + H + E + W, and its reply may come until
// H after that.
//
// So: a write or erase whose range meets the unsettled window of another exchange waits until it has
// settled (no copy of an erase lands on the blocks written behind it, none of older bytes on newer
// ones); no link session starts while any window is open (every device in bootloader mode answers at
// one address: a late request would reach the next device); a read whose range meets an unsettled
// window may see the memory on either side of the change. The windows belong to the client's whole
// run, not to a link session. The session's "B!" (a broadcast any device in bootloader mode acts on,
// never answered) has its window, its last send + H + W, in the mailbox: it holds back the host's
// next command 590 (BootloaderMailbox::BootloaderModeMayBegin), not the next session.
//
// A confirmation names no block: the first reply of an exchange is surely its own only when the
// exchange was sent once and no other exchange whose replies have the same form may still be
// answered (an answered one's copies come within W of its answer).
class ChangeWindows
{
public:
    enum class Memory
    {
        Flash,
        Eeprom,
        Qspi,
        State, // the device's mode or address: a release, a new IP
    };
    struct Model
    {
        qint64 copyWindowUs = 250000;
        qint64 lateHorizonUs = 10000000;
        qint64 eraseAllowanceUs = 80000000;
    };

    // The memory and byte range [begin, end) a request changes; false for one that changes nothing.
    static bool rangeOf(const QByteArray& request, Memory* memory, quint64* begin, quint64* end);
    // The code of the replies to a request code (a flash block write is answered "WR").
    static quint16 replyCodeOf(quint16 requestCode);

    void setModel(const Model& model) { m_model = model; }
    const Model& model() const { return m_model; }

    // A new exchange (a request that changes nothing ends the one open and opens none).
    void begin(const QByteArray& request);
    // A send of the open exchange, at nowUs.
    void noteSend(qint64 nowUs);
    // The last send left the socket by leftAtUs (taken once the socket took it): the window counts
    // from then.
    void noteLeft(qint64 leftAtUs);
    // The first reply of the open exchange was read at readAtUs; it arrived after arrivedAfterUs (the
    // socket was found empty then). `owed`: it may be the reply still owed to an earlier send.
    void noteAnswer(qint64 arrivedAfterUs, qint64 readAtUs, bool owed);
    // Whether the open exchange's answer was surely its own.
    bool answeredSurely() const { return m_open.sure; }
    // The open exchange ends.
    void end();

    // When `request` may go: no unsettled window of another exchange meets its range (nowUs or
    // earlier: now); the open exchange counts as if it ended now, unless it is `request`'s own.
    qint64 writeQuietAt(const QByteArray& request, qint64 nowUs) const;
    // When no request of any window can reach a device any more: a new link session may start.
    qint64 allClosedAt(qint64 nowUs) const;
    // Whether a change of [begin, end) of `memory` may still land at nowUs.
    bool unsettled(Memory memory, quint64 begin, quint64 end, qint64 nowUs) const;
    // Whether another exchange than the open one may still be answered by a reply of `replyCode` that
    // arrived after arrivedAfterUs.
    bool othersMayAnswer(quint16 replyCode, qint64 arrivedAfterUs) const;
    // After end(): when no reply of the exchange that just ended can come any more (0: it was never
    // sent).
    qint64 lastEndedRepliesEndAt() const { return m_lastEndedRepliesEnd; }

private:
    struct Window
    {
        Memory memory = Memory::Flash;
        quint64 begin = 0;
        quint64 end = 0;
        quint16 replyCode = 0;
        bool erase = false;
        int sends = 0;
        qint64 lastSend = 0;
        qint64 answeredAt = 0;
        bool sure = false;
    };
    // No request of it can reach a device after this.
    qint64 closesAt(const Window& w) const;
    // The memory it changes holds still after this.
    qint64 settlesAt(const Window& w) const;
    // No reply of it can come after this.
    qint64 repliesEndAt(const Window& w) const;
    bool opened() const { return m_isOpen && m_open.sends > 0; }

    Model m_model;
    QVector<Window> m_closed; // those still of use after their exchange ended
    Window m_open;
    bool m_isOpen = false;
    QByteArray m_openRequest;
    qint64 m_lastEndedRepliesEnd = 0;
};
