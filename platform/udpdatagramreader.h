#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QtGlobal>

// Reads datagrams straight from the descriptor of a bound UDP socket, from a thread other than the
// socket's own: a request's waiter takes its answer itself instead of being woken by the transport's
// thread. The caller makes sure that only one thread reads at a time.
class UdpDatagramReader
{
public:
    struct Datagram
    {
        QByteArray data;
        QHostAddress sender;
        quint16 senderPort = 0;
        // The interface it arrived on; 0 when the system did not say.
        int interfaceIndex = 0;
    };

    // Asks the system to tell each datagram's arrival interface (IP_PKTINFO).
    static bool enableArrivalInterface(qintptr descriptor);
    // One datagram, without waiting; a datagram longer than `room` comes cut to it. False when none is
    // there (or the descriptor is gone).
    static bool read(qintptr descriptor, int room, Datagram* out);
    // Waits until the socket has a datagram (bit 0), the wake descriptor was woken (bit 1), or the
    // deadline passed (0). No timer is involved when a datagram or a wake comes first.
    static int waitReadable(qintptr descriptor, int wakeDescriptor, QDeadlineTimer deadline);
};

// An event descriptor that another thread makes readable to end a wait at once.
class WakeDescriptor
{
public:
    WakeDescriptor();
    ~WakeDescriptor();
    WakeDescriptor(const WakeDescriptor&) = delete;
    WakeDescriptor& operator=(const WakeDescriptor&) = delete;

    int descriptor() const { return m_fd; }
    void wake();
    void clear();

private:
    int m_fd = -1;
};
