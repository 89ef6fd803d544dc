#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// When a write or an erase may still act on the device. Under the read proof's fault model
// (readproof.h) a copy of a request may reach the device, and be acted on, as long as the window of
// its exchange is open: the device's reply to that copy arrives within it. So a copy of an erase can
// land on the blocks written behind it, and a copy of an older write on newer bytes at the same
// address, after both were proven by reading them back; in the next session too, at the same address,
// on another device. A write or erase whose range meets an open window of another exchange therefore
// waits until it has closed: every copy of the earlier request has been acted on before the later one
// is sent, and nothing but the later one's own copies (its own bytes) can follow it.
class WriteWindows
{
public:
    enum class Memory
    {
        Flash,
        Eeprom,
        Qspi,
    };
    // The memory and byte range [begin, end) a request changes; false for one that changes none.
    static bool rangeOf(const QByteArray& request, Memory* memory, quint64* begin, quint64* end);

    // A new exchange (a request that changes no memory ends the one open and opens none).
    void begin(const QByteArray& request);
    void noteSend(qint64 nowUs);
    // The first reply of the open exchange was read at nowUs (`sure`: it is surely this exchange's).
    void noteAnswer(qint64 nowUs, bool sure);
    // The open exchange ends: its window closes W after its one send's answer, or H + W after its
    // last send.
    void end(qint64 copyWindowUs, qint64 horizonUs);
    // When `request`'s range meets no window of another exchange any more (nowUs: now); the open
    // exchange counts as if it ended now, unless it is `request`'s own.
    qint64 quietAt(const QByteArray& request, qint64 nowUs, qint64 copyWindowUs, qint64 horizonUs) const;

private:
    struct Window
    {
        Memory memory = Memory::Flash;
        quint64 begin = 0;
        quint64 end = 0;
        qint64 closesAt = 0;
    };
    qint64 closesAt(qint64 copyWindowUs, qint64 horizonUs) const;

    QVector<Window> m_closed; // those still open after their exchange ended
    Window m_open;
    bool m_isOpen = false;
    QByteArray m_openRequest;
    int m_sends = 0;
    qint64 m_lastSend = 0;
    qint64 m_answeredAt = 0; // 0: no sure answer
    bool m_answered = false;
};
