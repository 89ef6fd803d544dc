#include "udpdatagramreader.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

bool UdpDatagramReader::enableArrivalInterface(qintptr descriptor)
{
    const int on = 1;
    return descriptor >= 0 && ::setsockopt(int(descriptor), IPPROTO_IP, IP_PKTINFO, &on, sizeof on) == 0;
}

bool UdpDatagramReader::read(qintptr descriptor, int room, Datagram* out)
{
    if (descriptor < 0 || room <= 0 || !out)
        return false;
    out->data.resize(room);
    sockaddr_in from;
    std::memset(&from, 0, sizeof from);
    iovec part;
    part.iov_base = out->data.data();
    part.iov_len = size_t(room);
    union {
        cmsghdr header;
        char bytes[CMSG_SPACE(sizeof(in_pktinfo)) + CMSG_SPACE(sizeof(int))];
    } control;
    msghdr message;
    std::memset(&message, 0, sizeof message);
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control.bytes;
    message.msg_controllen = sizeof control.bytes;
    ssize_t n = -1;
    do {
        n = ::recvmsg(int(descriptor), &message, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 || from.sin_family != AF_INET) {
        out->data.clear();
        return false;
    }
    out->data.resize(int(qMin<ssize_t>(n, room)));
    out->sender = QHostAddress(quint32(ntohl(from.sin_addr.s_addr)));
    out->senderPort = ntohs(from.sin_port);
    out->interfaceIndex = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            in_pktinfo info;
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            out->interfaceIndex = info.ipi_ifindex;
        }
    }
    return true;
}

int UdpDatagramReader::waitReadable(qintptr descriptor, int wakeDescriptor, QDeadlineTimer deadline)
{
    pollfd fds[2] = {{int(descriptor), POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
    int n = 0;
    do {
        const qint64 leftNs = deadline.remainingTimeNSecs();
        if (leftNs == 0)
            return 0;
        timespec left;
        left.tv_sec = time_t(leftNs / 1000000000);
        left.tv_nsec = long(leftNs % 1000000000);
        n = ::ppoll(fds, 2, leftNs < 0 ? nullptr : &left, nullptr);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return 0;
    const short ready = POLLIN | POLLERR | POLLHUP | POLLNVAL;
    return ((fds[0].revents & ready) ? 1 : 0) | ((fds[1].revents & ready) ? 2 : 0);
}

WakeDescriptor::WakeDescriptor() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeDescriptor::~WakeDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeDescriptor::wake()
{
    const quint64 one = 1;
    if (m_fd >= 0)
        (void)!::write(m_fd, &one, sizeof one);
}

void WakeDescriptor::clear()
{
    quint64 count;
    if (m_fd >= 0)
        (void)!::read(m_fd, &count, sizeof count);
}
