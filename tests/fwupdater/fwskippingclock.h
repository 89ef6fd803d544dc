#pragma once

#include "fwupdater/fwplatform.h"

#include <QHash>
#include <QMutex>
#include <QVector>

#include <atomic>
#include <functional>
#include <thread>

// The library's clock for tests whose peers are real: the facade's own threads (client, link, host)
// and simulated bootloaders in threads of their own, over loopback. The clock runs as the real one
// while anything is on its way; a pause of the library (FwPlatform::sleepMs, pauseMs: the waits for
// a window to close, a quiet length, a quiet write, the fixed pauses) is jumped over at once when
// nothing is: no peer has work of its own on its way (each says so, see addPeer: a datagram waiting in
// its socket, or one it has taken and not yet acted on), no datagram that reached the PC waits for
// another thread of the library than the pausing one (the link reading its socket, or between asking
// the socket for a datagram and finding it dry), and none that one thread read is for another that
// has not acted on it yet (the client's reading of the lent socket says so as it reads what the link
// must act on). Each of these holds from before the datagram leaves the place where the one before
// sees it (on loopback a datagram is in its receiver's socket once its send has returned), so no
// moment between two of them is empty, whatever the scheduler does meanwhile. Then
// nothing can reach the PC, or be acted on, before the pause would have ended: the library sees the
// same datagrams at the same times as on the real clock, and only the empty time is left out. While
// something is on its way the pause is real, in steps of a millisecond, until nothing is.
//
// The datagrams stay on the machine's sockets; the clock watches their reading. Reply waits are not
// pauses: they run on the real clock, so that no jump ends a wait for a reply that is on its way
// (a datagram in the kernel between two sockets is seen by no one).
class FwSkippingClock : public FwWorld
{
public:
    // The one clock of the process (set with FwPlatform::setWorld by the tests that use it).
    static FwSkippingClock& instance();

    qint64 nowUs() override;
    void sleepUs(qint64 us) override;
    bool receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                         quint16* senderPort) override;
    void descriptorClosing(int fd) override;
    void handedOn(bool begins) override;

    // A peer says, from any thread and without blocking, whether nothing of its own is on its way.
    int addPeer(const std::function<bool()>& idle);
    void removePeer(int id);
    // The time left out so far.
    qint64 skippedUs() const { return m_skippedUs.load(); }
    // Tests of the clock: called in the reading thread after each receive of the library's, once
    // before the clock has noted what it got (`noted` false) and once after; nullptr: none.
    void setReceiveHook(const std::function<void(bool got, bool noted)>& hook);

private:
    FwSkippingClock();
    // Under m_mutex.
    bool nothingOnItsWay(std::thread::id pausing);

    struct Peer
    {
        int id;
        std::function<bool()> idle;
    };
    // Who read a socket of the library last, and whether that read had a datagram (then the reader
    // is acting on it until it finds the socket dry).
    struct Reading
    {
        std::thread::id reader;
        bool got = false;
    };
    const qint64 m_originUs;
    const qint64 m_startUs;
    std::atomic<qint64> m_skippedUs{0};
    // Datagrams read by one thread of the library and handed to another that has not acted on them yet.
    std::atomic<int> m_handOvers{0};
    QMutex m_mutex;
    QVector<Peer> m_peers;
    QHash<int, Reading> m_readings;
    std::function<void(bool, bool)> m_receiveHook;
    int m_nextId = 1;
};

namespace FwTest {
// The library runs on the skipping clock from now on (the test's process keeps it).
void useSkippingClock();
} // namespace FwTest
