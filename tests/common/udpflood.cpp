#include "udpflood.h"

#include <QDeadlineTimer>
#include <QHostAddress>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool loopbackIpv4(const QString& text, sockaddr_in* out)
{
    const QHostAddress address(text);
    if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback())
        return false;
    std::memset(out, 0, sizeof *out);
    out->sin_family = AF_INET;
    out->sin_addr.s_addr = htonl(address.toIPv4Address());
    return true;
}

} // namespace

UdpFlood::UdpFlood(const QString& fromAddress, quint16 fromPort, const QString& toAddress, quint16 toPort,
                   const QList<QByteArray>& datagrams, int limitMs, int threads, int pauseUs)
    : m_fromAddress(fromAddress), m_fromPort(fromPort), m_toAddress(toAddress), m_toPort(toPort),
      m_datagrams(datagrams), m_limitMs(limitMs), m_threadCount(qMax(1, threads)), m_pauseUs(qMax(0, pauseUs))
{
}

UdpFlood::~UdpFlood()
{
    stop();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool UdpFlood::start()
{
    sockaddr_in from;
    sockaddr_in to;
    if (!loopbackIpv4(m_fromAddress, &from) || !loopbackIpv4(m_toAddress, &to)) {
        m_error = QStringLiteral("a flood goes from and to loopback addresses only");
        return false;
    }
    if (m_datagrams.isEmpty() || !m_threads.empty()) {
        m_error = QStringLiteral("nothing to send, or already started");
        return false;
    }
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int one = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    from.sin_port = htons(m_fromPort);
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
        m_error = QStringLiteral("bind %1:%2: %3")
                      .arg(m_fromAddress)
                      .arg(m_fromPort)
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    to.sin_port = htons(m_toPort);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_stop = false;
    m_done = 0;
    for (int i = 0; i < m_threadCount; ++i)
        m_threads.emplace_back([this] { run(); });
    return true;
}

void UdpFlood::stop()
{
    m_stop = true;
    for (std::thread& t : m_threads)
        t.join();
    m_threads.clear();
}

void UdpFlood::run()
{
    // Batches of datagrams per system call: the flood outruns any reader that takes one at a time.
    constexpr int Batch = 32;
    QList<QByteArray> datagrams = m_datagrams; // each thread its own buffers
    std::vector<iovec> parts(Batch);
    std::vector<mmsghdr> messages(Batch);
    for (int i = 0; i < Batch; ++i) {
        QByteArray& d = datagrams[i % datagrams.size()];
        parts[size_t(i)].iov_base = d.data();
        parts[size_t(i)].iov_len = size_t(d.size());
        std::memset(&messages[size_t(i)], 0, sizeof(mmsghdr));
        messages[size_t(i)].msg_hdr.msg_iov = &parts[size_t(i)];
        messages[size_t(i)].msg_hdr.msg_iovlen = 1;
    }
    const QDeadlineTimer limit(m_limitMs);
    while (!m_stop && !limit.hasExpired()) {
        const int n = ::sendmmsg(m_fd, messages.data(), Batch, 0);
        if (n > 0)
            m_sent += quint64(n);
        else if (errno != EINTR)
            ::usleep(100); // refused while the receiver's port is closed: try again
        if (m_pauseUs > 0)
            ::usleep(useconds_t(m_pauseUs));
    }
    ++m_done;
}
