#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QtGlobal>

// Writes one IPv4 datagram on the descriptor of a bound UDP socket, from any thread: the kernel's
// send call is safe beside the owner thread's reads, while QUdpSocket itself may be used only in the
// thread it lives in. The datagram leaves from the socket's own address and port.
class UdpDatagramWriter
{
public:
    // interfaceIndex > 0: leave through that interface (a limited broadcast then takes the chosen
    // card, not the default route). False, with the system's reason, when the datagram was not sent
    // whole.
    static bool write(qintptr descriptor, const QByteArray& datagram, const QHostAddress& to, quint16 port,
                      int interfaceIndex, QString* errorText);
};
