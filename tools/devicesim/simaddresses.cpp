/*
 * Keeps one bound UDP socket per IPv4 address and an ordered list of the devices holding it, whose
 * last entry receives the datagrams. take() opens the socket for the first holder and appends
 * later ones; drop() removes a holder and closes the socket after the last. Both then tell the
 * devices whose reception changed. Incoming datagrams pass through onReadyRead, which looks up the
 * current receiver for each one and hands it over.
 */
#include "simaddresses.h"

#include "simdevice.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPointer>
#include <QProcess>
#include <QUdpSocket>

namespace {

bool isLoopback(const QHostAddress& a)
{
    return a.isInSubnet(QHostAddress(QStringLiteral("127.0.0.0")), 8);
}

QString roleText(SimAddresses::Role role)
{
    return role == SimAddresses::Role::Own ? QStringLiteral("own") : QStringLiteral("configuration");
}

} // namespace

SimAddresses::SimAddresses(const SimSiteConfig& site, QObject* parent) : QObject(parent), m_site(site) {}

SimAddresses::~SimAddresses()
{
    // The sockets are also children of this object; deleting one here takes it off the parent's
    // list, so it is not deleted twice. Those closed by closeSlot are no longer in the table.
    for (const Slot& s : qAsConst(m_slots))
        delete s.socket;
}

bool SimAddresses::ensureSiteAddress(const QHostAddress& address, SimDevice* device)
{
    if (!m_site.siteTier)
        return isLoopback(address);
    // Adding an address twice would fail. closeSlot leaves addresses on the interface, so one
    // taken again is found here.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isEqual(address))
            return true;
    }
    QString dev = m_site.netdev;
    if (dev.isEmpty()) {
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
            if (!(i.flags() & QNetworkInterface::IsLoopBack) && (i.flags() & QNetworkInterface::IsUp)) {
                dev = i.name();
                break;
            }
        }
    }
    if (dev.isEmpty())
        return false;
    QString ip;
    for (const char* candidate : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"}) {
        if (QFile::exists(QString::fromLatin1(candidate))) {
            ip = QString::fromLatin1(candidate);
            break;
        }
    }
    if (ip.isEmpty())
        return false;
    // Waits for ip to finish, because the bind that follows needs the address to exist. The result
    // is logged before it is judged, so failures show in the device's log too.
    const int rc =
        QProcess::execute(ip, {QStringLiteral("addr"), QStringLiteral("add"),
                               QStringLiteral("%1/%2").arg(address.toString()).arg(m_site.addressPrefix),
                               QStringLiteral("dev"), dev});
    device->log(QStringLiteral("added address %1 to %2 (%3)").arg(address.toString(), dev).arg(rc));
    return rc == 0;
}

QUdpSocket* SimAddresses::bindSocket(const QHostAddress& address, QString* error)
{
    auto* socket = new QUdpSocket(this);
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (!socket->bind(address, m_site.port, mode)) {
        if (error)
            *error = socket->errorString();
        delete socket;
        return nullptr;
    }
    // Room for 4 MiB of datagrams that arrive while the event loop is busy; the system may grant
    // less.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    connect(socket, &QUdpSocket::readyRead, this, &SimAddresses::onReadyRead, Qt::DirectConnection);
    return socket;
}

QUdpSocket* SimAddresses::take(SimDevice* device, Role role, const QHostAddress& address, QString* error)
{
    const quint32 key = address.toIPv4Address();
    auto it = m_slots.find(key);
    if (it == m_slots.end()) {
        if (!ensureSiteAddress(address, device)) {
            if (error)
                *error = QStringLiteral("cannot take address %1").arg(address.toString());
            return nullptr;
        }
        Slot slot;
        slot.socket = bindSocket(address, error);
        if (!slot.socket)
            return nullptr;
        // Stored only once the bind has worked, so a failed take leaves no slot behind.
        it = m_slots.insert(key, slot);
    }
    // Read before the removal below, which may take out the last holder itself.
    SimDevice* before = it->holders.isEmpty() ? nullptr : it->holders.last().device;
    // A holder is one device in one role. Taking the address again in the same role moves that
    // entry to the end instead of adding a second.
    for (int i = 0; i < it->holders.size(); ++i) {
        if (it->holders.at(i).device == device && it->holders.at(i).role == role) {
            it->holders.removeAt(i);
            break;
        }
    }
    QStringList others;
    for (const Holder& h : qAsConst(it->holders)) {
        if (h.device != device)
            others << QStringLiteral("dev%1 (%2 address)").arg(h.device->index()).arg(roleText(h.role));
    }
    it->holders.append(Holder{device, role});
    // Copied out because announce runs device code that may change the table and make the iterator
    // invalid.
    QUdpSocket* socket = it->socket;
    if (!others.isEmpty()) {
        device->log(QStringLiteral("address %1 is held by %2 too: datagrams to it reach this device, "
                                   "given it last")
                        .arg(address.toString(), others.join(QStringLiteral(", "))));
        if (before && before != device) {
            before->log(QStringLiteral("address %1 given to dev%2 too: datagrams to it reach dev%2 now")
                            .arg(address.toString())
                            .arg(device->index()));
        }
    }
    announce(address, before, device);
    return socket;
}

// An address or role that is not held changes nothing. A holder other than the last leaves without
// a change of receiver, so nobody is told.
void SimAddresses::drop(SimDevice* device, Role role, const QHostAddress& address)
{
    const quint32 key = address.toIPv4Address();
    auto it = m_slots.find(key);
    if (it == m_slots.end())
        return;
    SimDevice* before = it->holders.isEmpty() ? nullptr : it->holders.last().device;
    for (int i = 0; i < it->holders.size(); ++i) {
        if (it->holders.at(i).device == device && it->holders.at(i).role == role) {
            it->holders.removeAt(i);
            break;
        }
    }
    if (it->holders.isEmpty()) {
        device->log(QStringLiteral("address %1 left, its socket closed").arg(address.toString()));
        // The slot goes first, so a device told of the loss already finds no socket and no
        // receiver for the address.
        closeSlot(key);
        announce(address, before, nullptr);
        return;
    }
    SimDevice* after = it->holders.last().device;
    if (after != before) {
        device->log(QStringLiteral("address %1 left: datagrams to it reach dev%2 again")
                        .arg(address.toString())
                        .arg(after->index()));
        after->log(QStringLiteral("address %1 left by dev%2: datagrams to it reach this device again")
                       .arg(address.toString())
                       .arg(device->index()));
    }
    announce(address, before, after);
}

void SimAddresses::dropAll(SimDevice* device)
{
    // A copy of the keys, since closeSlot removes entries from the table during the loop.
    const QList<quint32> keys = m_slots.keys();
    for (quint32 key : keys) {
        auto it = m_slots.find(key);
        if (it == m_slots.end())
            continue;
        // Backwards, so a removal does not shift entries still to be looked at; the device may be
        // listed once per role.
        for (int i = it->holders.size() - 1; i >= 0; --i) {
            if (it->holders.at(i).device == device)
                it->holders.removeAt(i);
        }
        if (it->holders.isEmpty())
            closeSlot(key);
    }
}

void SimAddresses::closeSlot(quint32 key)
{
    QUdpSocket* socket = m_slots.take(key).socket;
    if (!socket)
        return;
    // Possibly inside this socket's own readyRead: unbound now, deleted later.
    socket->close();
    socket->deleteLater();
}

// The loser is told before the gainer, so the two never both count themselves as receiver. Either
// may be null.
void SimAddresses::announce(const QHostAddress& address, SimDevice* before, SimDevice* after)
{
    if (before == after)
        return;
    if (before)
        before->addressReceptionChanged(address, false);
    if (after)
        after->addressReceptionChanged(address, true);
}

QUdpSocket* SimAddresses::socket(const QHostAddress& address) const
{
    const auto it = m_slots.constFind(address.toIPv4Address());
    return it == m_slots.constEnd() ? nullptr : it->socket;
}

SimDevice* SimAddresses::receiver(const QHostAddress& address) const
{
    const auto it = m_slots.constFind(address.toIPv4Address());
    if (it == m_slots.constEnd() || it->holders.isEmpty())
        return nullptr;
    return it->holders.last().device;
}

// A device holding the address in both roles counts twice.
int SimAddresses::holderCount(const QHostAddress& address) const
{
    const auto it = m_slots.constFind(address.toIPv4Address());
    return it == m_slots.constEnd() ? 0 : it->holders.size();
}

void SimAddresses::onReadyRead()
{
    // Handling a datagram may close or delete this socket. The guarded pointer and the state check
    // end the loop in either case.
    QPointer<QUdpSocket> socket = qobject_cast<QUdpSocket*>(sender());
    while (socket && socket->state() == QAbstractSocket::BoundState && socket->hasPendingDatagrams()) {
        // 65536 bytes is more than a UDP datagram can carry, so none is cut short.
        const QNetworkDatagram d = socket->receiveDatagram(65536);
        // Who receives is looked up for every datagram: handling one may hand the address on.
        SimDevice* device = receiver(socket->localAddress());
        if (device)
            device->receive(d.data(), d.senderAddress(), quint16(d.senderPort()), socket, false);
    }
}
