#include "fwskippingclock.h"

#include <QMutexLocker>
#include <QThread>

#include <ctime>

namespace {
qint64 monotonicUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// While a peer is busy a pause runs on the real clock in steps this long, asking again after each.
constexpr qint64 kStepUs = 1000;
} // namespace

FwSkippingClock& FwSkippingClock::instance()
{
    static FwSkippingClock clock;
    return clock;
}

// It goes on from the library's real clock, so that a world set after the real clock was read never
// runs back.
FwSkippingClock::FwSkippingClock() : m_originUs(monotonicUs()), m_startUs(FwPlatform::nowUs()) {}

qint64 FwSkippingClock::nowUs()
{
    return m_startUs + (monotonicUs() - m_originUs) + m_skippedUs.load();
}

bool FwSkippingClock::nothingOnItsWay(std::thread::id pausing)
{
    if (m_handOvers.load() > 0)
        return false;
    for (const Peer& p : qAsConst(m_peers)) {
        if (!p.idle())
            return false;
    }
    // What the pausing thread reads waits for it; what another thread reads, it would act on
    // meanwhile.
    for (auto it = m_readings.cbegin(); it != m_readings.cend(); ++it) {
        if (it->reader != pausing && (it->got || FwWorld::hasPendingDatagram(it.key())))
            return false;
    }
    return true;
}

void FwSkippingClock::sleepUs(qint64 us)
{
    const std::thread::id me = std::this_thread::get_id();
    const qint64 until = nowUs() + qMax<qint64>(us, 0);
    for (;;) {
        const qint64 left = until - nowUs();
        if (left <= 0)
            return;
        {
            // The rest of the pause holds no event: it is left out.
            QMutexLocker lock(&m_mutex);
            if (nothingOnItsWay(me)) {
                m_skippedUs += left;
                return;
            }
        }
        QThread::usleep(ulong(qMin(left, kStepUs)));
    }
}

bool FwSkippingClock::receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                                      quint16* senderPort)
{
    const std::thread::id me = std::this_thread::get_id();
    {
        // Counted as taken before the system hands it over: from then on the socket no longer shows
        // the datagram, and a reader held up before it says what it got is still acting on it.
        QMutexLocker lock(&m_mutex);
        m_readings[socket] = Reading{me, true};
    }
    const bool got = FwWorld::receiveDatagram(socket, maxSize, bytes, sender, senderPort);
    std::function<void(bool, bool)> hook;
    {
        QMutexLocker lock(&m_mutex);
        hook = m_receiveHook;
    }
    if (hook)
        hook(got, false);
    {
        QMutexLocker lock(&m_mutex);
        m_readings[socket] = Reading{me, got};
    }
    if (hook)
        hook(got, true);
    return got;
}

void FwSkippingClock::setReceiveHook(const std::function<void(bool, bool)>& hook)
{
    QMutexLocker lock(&m_mutex);
    m_receiveHook = hook;
}

void FwSkippingClock::descriptorClosing(int fd)
{
    QMutexLocker lock(&m_mutex);
    m_readings.remove(fd);
}

void FwSkippingClock::handedOn(bool begins)
{
    m_handOvers += begins ? 1 : -1;
}

int FwSkippingClock::addPeer(const std::function<bool()>& idle)
{
    QMutexLocker lock(&m_mutex);
    const int id = m_nextId++;
    m_peers.append(Peer{id, idle});
    return id;
}

void FwSkippingClock::removePeer(int id)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_peers.size(); ++i) {
        if (m_peers.at(i).id == id) {
            m_peers.remove(i);
            return;
        }
    }
}

namespace FwTest {
void useSkippingClock()
{
    FwPlatform::setWorld(&FwSkippingClock::instance());
}
} // namespace FwTest
