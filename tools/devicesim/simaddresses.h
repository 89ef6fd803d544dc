#pragma once

#include "simsiteconfig.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QVector>

class QUdpSocket;
class SimDevice;

// The addresses of the site's devices, with one UDP socket on the device port for each. A device
// holds its own address and at most one configuration address (command 582). While a discovery
// hands its addresses round one by one, two devices may hold one address for a moment: datagrams to
// it reach the device that was given it last, as on a LAN where the device that took the address
// last answers for it. When no device holds an address any more its socket is closed.
class SimAddresses : public QObject
{
    Q_OBJECT
public:
    enum class Role
    {
        Own,
        Configuration
    };

    explicit SimAddresses(const SimSiteConfig& site, QObject* parent = nullptr);
    ~SimAddresses() override;

    // `device` holds `address` in `role` from now on and receives what is sent to it (given it last),
    // also when it held it already. Adds the address to the site's interface on the site tier. The
    // socket, or null (with the reason) when the address cannot be taken.
    QUdpSocket* take(SimDevice* device, Role role, const QHostAddress& address, QString* error);
    // `device` no longer holds `address` in `role`; the address goes back to the one given it last
    // before, or is closed.
    void drop(SimDevice* device, Role role, const QHostAddress& address);
    // Everything `device` holds, when the site stops (nobody is told).
    void dropAll(SimDevice* device);

    QUdpSocket* socket(const QHostAddress& address) const;
    // The device that datagrams to `address` reach; null when nobody holds it.
    SimDevice* receiver(const QHostAddress& address) const;
    // Number of devices (one count per role) that hold `address`.
    int holderCount(const QHostAddress& address) const;

private slots:
    void onReadyRead();

private:
    struct Holder
    {
        SimDevice* device;
        Role role;
    };
    struct Slot
    {
        QUdpSocket* socket = nullptr;
        QVector<Holder> holders; // in the order they were given the address; the last one receives
    };

    bool ensureSiteAddress(const QHostAddress& address, SimDevice* device);
    QUdpSocket* bindSocket(const QHostAddress& address, QString* error);
    void closeSlot(quint32 key);
    // Tells the devices whose reception of `address` changed.
    void announce(const QHostAddress& address, SimDevice* before, SimDevice* after);

    SimSiteConfig m_site;
    QHash<quint32, Slot> m_slots; // by IPv4 address
};
