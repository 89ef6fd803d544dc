#include "udpdatagramwriter.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

bool UdpDatagramWriter::write(qintptr descriptor, const QByteArray& datagram, const QHostAddress& to,
                              quint16 port, int interfaceIndex, QString* errorText)
{
    if (descriptor < 0 || to.protocol() != QAbstractSocket::IPv4Protocol) {
        if (errorText)
            *errorText = QStringLiteral("no socket or no IPv4 address");
        return false;
    }
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(to.toIPv4Address());

    iovec part;
    part.iov_base = const_cast<char*>(datagram.constData());
    part.iov_len = size_t(datagram.size());
    msghdr message;
    std::memset(&message, 0, sizeof message);
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    union {
        cmsghdr header;
        char bytes[CMSG_SPACE(sizeof(in_pktinfo))];
    } control;
    if (interfaceIndex > 0) {
        std::memset(&control, 0, sizeof control);
        message.msg_control = control.bytes;
        message.msg_controllen = sizeof control.bytes;
        cmsghdr* c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info;
        std::memset(&info, 0, sizeof info);
        info.ipi_ifindex = interfaceIndex;
        std::memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    ssize_t sent = -1;
    do {
        sent = ::sendmsg(int(descriptor), &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent == ssize_t(datagram.size()))
        return true;
    if (errorText)
        *errorText = sent < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("datagram cut");
    return false;
}
