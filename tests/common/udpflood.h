#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

// Another station, or a device storm, on the LAN: `threads` threads that send the given datagrams in
// turn, back to back, from one address and port to another, until stop() or the end of its scope,
// and never for longer than `limitMs`. With `pauseUs`, each thread pauses that long after every 32
// datagrams: a storm that a reader can keep up with. Only loopback addresses are taken. The object
// owns its socket and threads: a test that fails half-way still ends the flood and closes the socket.
class UdpFlood
{
public:
    UdpFlood(const QString& fromAddress, quint16 fromPort, const QString& toAddress, quint16 toPort,
             const QList<QByteArray>& datagrams, int limitMs = 5000, int threads = 3, int pauseUs = 0);
    ~UdpFlood();
    UdpFlood(const UdpFlood&) = delete;
    UdpFlood& operator=(const UdpFlood&) = delete;

    // False (with errorString) when the socket cannot be bound or an address is not loopback.
    bool start();
    // Ends the flood and waits for its thread.
    void stop();
    bool running() const { return !m_threads.empty() && m_done == 0; }
    quint64 sent() const { return m_sent; }
    QString errorString() const { return m_error; }

private:
    void run();

    QString m_fromAddress;
    quint16 m_fromPort;
    QString m_toAddress;
    quint16 m_toPort;
    QList<QByteArray> m_datagrams;
    int m_limitMs;
    int m_threadCount;
    int m_pauseUs;
    int m_fd = -1;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_done{0};
    std::atomic<quint64> m_sent{0};
    QString m_error;
};
