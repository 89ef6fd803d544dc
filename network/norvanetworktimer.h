#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

class QThread;
class QTimer;

// Tells the devices that the PC is still there: while connected, every 3000 ms one keep-alive
// (code 584, destination 0xFFFF) goes to all devices through the transport. Runs in a thread of its
// own; the network manager switches it on and off with NorvaNetworkConnected(bool).
class NorvaNetworkTimer : public QObject
{
    Q_OBJECT
public:
    explicit NorvaNetworkTimer(QObject* timerParent = nullptr);
    ~NorvaNetworkTimer() override;

    static constexpr int DefaultIntervalMs = 3000;

    // Tests shorten the cadence; the program keeps the default.
    void setIntervalMs(int milliseconds);
    int intervalMs() const;
    bool isConnected() const { return m_connected; }
    // The frame each tick sends.
    static QByteArray keepAliveFrame();

    // Stops the ticks, ends the thread and waits at most timeoutMs for it; false when it is still
    // running (the object must then not be deleted).
    bool stopThread(int timeoutMs = 10000);

signals:
    void SendCommand(QByteArray frame, QString destinationIp, unsigned short awaitedCode);

public slots:
    void OnNorvaNetworkConnected(bool bTzNetworkIsConnected);
    void OnTimerElapsed();

private:
    QThread* m_thread = nullptr;
    QTimer* m_timer = nullptr;
    std::atomic<bool> m_connected{false};
};
