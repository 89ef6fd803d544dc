#pragma once

#include "fwupdater/fwplatform.h"

#include <QMutex>
#include <QVector>

#include <atomic>
#include <functional>

// The library's clock for tests whose peers are real: the facade's own threads (client, link, host)
// and simulated bootloaders in threads of their own, over loopback. The clock runs as the real one
// while anything of a peer is on its way; a pause of the library (FwPlatform::sleepMs, pauseMs:
// the waits for a window to close, a quiet length, a quiet write, the fixed pauses) is jumped over
// at once when no peer has anything on its way: then nothing can arrive at the PC before the pause
// would have ended, so the library sees the same datagrams at the same times as on the real clock,
// and only the empty time is left out. A peer with work on its way makes the pause real, in steps of
// a millisecond, until it is done.
//
// The datagrams stay on the machine's sockets (carriesDatagrams() is false). Only the client thread
// pauses; the link waits in its event loop and the client in its reply waits on the real clock, so
// that no jump falls inside a wait for a reply.
class FwSkippingClock : public FwWorld
{
public:
    // The one clock of the process (set with FwPlatform::setWorld by the tests that use it).
    static FwSkippingClock& instance();

    qint64 nowUs() override;
    void sleepUs(qint64 us) override;
    bool carriesDatagrams() const override { return false; }

    // A peer says, from any thread and without blocking, whether nothing of its own is on its way.
    int addPeer(const std::function<bool()>& idle);
    void removePeer(int id);
    // The time left out so far.
    qint64 skippedUs() const { return m_skippedUs.load(); }

private:
    FwSkippingClock();
    bool peersIdle();

    struct Peer
    {
        int id;
        std::function<bool()> idle;
    };
    const qint64 m_originUs;
    const qint64 m_startUs;
    std::atomic<qint64> m_skippedUs{0};
    QMutex m_mutex;
    QVector<Peer> m_peers;
    int m_nextId = 1;
};

namespace FwTest {
// The library runs on the skipping clock from now on (the test's process keeps it).
void useSkippingClock();
} // namespace FwTest
