#pragma once

#include "bridgesimknobs.h"
#include "bridgesimpacket.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>

class QTimer;
class QUdpSocket;

// The bridge's side of every exchange, on the simulator's own thread. Logs and knobs are guarded
// by one mutex so that a test may read and change them from its own thread.
class BridgeSimEngine : public QObject
{
    Q_OBJECT
public:
    BridgeSimEngine();
    ~BridgeSimEngine() override;

    // Engine thread only.
    bool bindTo(const QHostAddress& address, quint16 port);
    void shutdown();
    void openRequest(const QHostAddress& to, quint16 port, quint8 cmd, quint16 timestamp,
                     const QByteArray& payload);
    void openNotification(const QHostAddress& to, quint16 port, quint8 cmd, quint16 timestamp,
                          const QByteArray& payload);
    void sendPulse(const QHostAddress& to, quint16 port, quint8 cmd, quint16 timestamp,
                   const QByteArray& payload);
    void sendRaw(const QHostAddress& to, quint16 port, const QByteArray& bytes);

    // Any thread.
    void setKnobs(const BridgeSimKnobs& knobs);
    BridgeSimKnobs knobs() const;
    QList<BridgeSimPacket> received() const;
    QList<BridgeSimPacket> sent() const;
    void clearLogs();
    quint16 localPort() const;
    // Final response the library gave to a bridge-opened request (0: none yet).
    char requestOutcome(quint8 cmd, quint16 timestamp) const;
    bool notificationAcked(quint8 cmd, quint16 timestamp) const;
    int activeCalibrations() const;

signals:
    void logLine(const QString& line);

private:
    struct Key
    {
        QHostAddress address;
        quint16 port;
        quint8 cmd;
        quint16 timestamp;
        bool operator==(const Key& o) const
        {
            return address == o.address && port == o.port && cmd == o.cmd && timestamp == o.timestamp;
        }
    };
    friend uint qHash(const Key& k, uint seed)
    {
        return qHash(k.address, seed) ^ k.port ^ (k.cmd << 16) ^ k.timestamp;
    }

    // The library asked: confirm until ';', then the final response until '.'.
    struct Asked
    {
        QByteArray payload;
        qint64 startMs = 0;
        qint64 lastConfirmMs = -1000;
        bool confirmAcked = false;
        qint64 finalDueMs = -1; // -1: not scheduled
        qint64 lastFinalMs = -1000;
        char finalType = 0;
        bool finalAcked = false;
    };
    // The bridge asked or notified: repeat until answered.
    struct Opened
    {
        char type = '?';
        QByteArray payload;
        qint64 startMs = 0;
        qint64 lastSendMs = 0;
        bool answered = false; // ',' for a request, '.' for a notification
        char outcome = 0;      // final response to a request
    };
    struct Scheduled
    {
        qint64 dueMs;
        QHostAddress to;
        quint16 port;
        QByteArray bytes;
    };
    struct Calibration
    {
        QHostAddress to;
        quint16 port;
        char channel;
        qint64 lastMs;
        int count;
    };

    qint64 now() const { return clock.elapsed(); }
    void onReadyRead();
    void onTick();
    void handle(const BridgeSimPacket& p);
    // Sends the first packet of a bridge-opened exchange ('?' or '!') and keeps it for the resends.
    void openExchange(const QHostAddress& to, quint16 port, char type, quint8 cmd, quint16 timestamp,
                      const QByteArray& payload);
    void emitPacket(const QHostAddress& to, quint16 port, char type, quint8 cmd, quint16 timestamp,
                    const QByteArray& payload);
    void writeNow(const QHostAddress& to, quint16 port, const QByteArray& bytes,
                  const BridgeSimPacket& logged);
    char finalTypeFor(quint8 cmd) const;

    QElapsedTimer clock;
    QUdpSocket* socket = nullptr;
    QTimer* timer = nullptr;
    QHash<Key, Asked> asked;
    QHash<Key, Opened> opened;
    QList<Scheduled> scheduled;
    QList<Calibration> calibrations;
    quint16 nextTimestamp = 1000;

    mutable QMutex lock; // guards the members below
    BridgeSimKnobs currentKnobs;
    QList<BridgeSimPacket> receivedLog;
    QList<BridgeSimPacket> sentLog;
    QHash<Key, char> outcomes;
    QHash<Key, bool> notificationAcks;
    int calibrationCount = 0;
    quint16 boundPort = 0;
};
