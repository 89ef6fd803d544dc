// Stand-ins for the update library's calls of bootloaderidentityseam.h, to be replaced by
// NorvaFirmwareUpdater's own: the query whether another device answered, and the listener.
#include "bootloaderidentityseam.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A device in bootloader mode announces itself every 300 ms; a span of 2 s without one holds
// several of its announcements, so that a few lost ones do not make it look gone.
constexpr qint64 kQuietMs = 2000;

QString interfaceCarrying(const QHostAddress& address)
{
    for (const QNetworkInterface& card : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : card.addressEntries()) {
            if (entry.ip() == address)
                return card.name();
        }
    }
    return QString();
}

// The host port on the card: the wildcard address tied to the card, which hears limited broadcasts.
int bindHostPort(const QHostAddress& card)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(1002);
    sa.sin_addr.s_addr = htonl(card.toIPv4Address());
    const QByteArray name = interfaceCarrying(card).toLocal8Bit();
    if (!name.isEmpty() &&
        ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, name.constData(), socklen_t(name.size() + 1)) == 0)
        sa.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isAnnouncement(const unsigned char* bytes, ssize_t size)
{
    return size >= 18 && bytes[0] == 'C' && bytes[1] == 'O' && bytes[6] == 'B' && bytes[7] == '?';
}

} // namespace

bool BootloaderIdentitySeam::lastProcedureMetAnotherDevice()
{
    // Until the library tells it, no failure is known to have that reason.
    return false;
}

bool BootloaderIdentitySeam::waitUntilNoDeviceAnnounces(const QString& localNetworkCardIp, int boundMs,
                                                        const std::atomic<bool>* stop,
                                                        const std::function<void(int)>& secondsLeft)
{
    QElapsedTimer clock;
    clock.start();
    const QHostAddress card(localNetworkCardIp);
    int fd = -1;
    qint64 last = 0;
    int told = -1;
    for (;;) {
        const qint64 now = clock.elapsed();
        if ((stop && *stop) || now >= boundMs)
            break;
        const int seconds = int((boundMs - now + 999) / 1000);
        if (secondsLeft && seconds != told)
            secondsLeft(seconds);
        told = seconds;
        if (fd < 0) {
            fd = bindHostPort(card);
            last = clock.elapsed();
            if (fd < 0) {
                QThread::msleep(100);
                continue;
            }
        }
        unsigned char buffer[2048];
        sockaddr_in from;
        socklen_t fromSize = sizeof from;
        const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n >= 0) {
            if (isAnnouncement(buffer, n) && ntohl(from.sin_addr.s_addr) != card.toIPv4Address())
                last = clock.elapsed();
            continue;
        }
        if (clock.elapsed() - last >= kQuietMs) {
            ::close(fd);
            return true;
        }
        QThread::msleep(20);
    }
    if (fd >= 0)
        ::close(fd);
    return false;
}
