#pragma once

#include "bridgesimknobs.h"
#include "bridgesimpacket.h"

#include <QHostAddress>
#include <QList>
#include <QObject>

class BridgeSimEngine;
class QThread;

// A simulated 8129 calibration bridge on real UDP: it answers the library's requests (',' until
// ';', then the final response until '.'), acknowledges notifications and responses, opens
// requests and notifications of its own, and streams RMS notifications (command 231, payload:
// channel, u16 value) while a calibration runs. Runs on its own thread; every call here is safe
// from the thread that made the object.
class BridgeSim : public QObject
{
    Q_OBJECT
public:
    BridgeSim();
    ~BridgeSim() override;

    bool start(const QHostAddress& address, quint16 port = 0);
    quint16 port() const;
    QHostAddress address() const { return boundAddress; }

    void setKnobs(const BridgeSimKnobs& knobs);
    BridgeSimKnobs knobs() const;

    QList<BridgeSimPacket> received() const;
    QList<BridgeSimPacket> sent() const;
    // Intact packets of a type (and command, unless -1) that reached the bridge's logic.
    int countReceived(char type, int cmd = -1) const;
    int countSent(char type, int cmd = -1) const;
    void clearLogs();

    // Exchanges opened by the bridge, towards a library at `to`:`toPort`.
    void openRequest(const QHostAddress& to, quint16 toPort, quint8 cmd, quint16 timestamp,
                     const QByteArray& payload = QByteArray());
    void openNotification(const QHostAddress& to, quint16 toPort, quint8 cmd, quint16 timestamp,
                          const QByteArray& payload = QByteArray());
    void sendPulse(const QHostAddress& to, quint16 toPort, quint8 cmd, quint16 timestamp,
                   const QByteArray& payload = QByteArray());
    void sendRaw(const QHostAddress& to, quint16 toPort, const QByteArray& bytes);
    char requestOutcome(quint8 cmd, quint16 timestamp) const;
    bool notificationAcked(quint8 cmd, quint16 timestamp) const;
    int activeCalibrations() const;

signals:
    void logLine(const QString& line);

private:
    QThread* thread;
    BridgeSimEngine* engine;
    QHostAddress boundAddress;
};
