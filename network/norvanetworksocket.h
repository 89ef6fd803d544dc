#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QString>

#include "platform/udpdatagramreader.h"

#include <atomic>
#include <cstdint>

class Command;
class NorvaDevices;
class QNetworkDatagram;
class QThread;
class QUdpSocket;
class QWaitCondition;

// The UDP transport of the device protocol, in a thread of its own. It sends the frames handed to it
// and checks every datagram that arrives before it touches the shared objects.
//
// Shared-frame contract (the shared mutex guards both frames and the awaited code):
// - OnSendCommand, under the mutex, copies the request into the last-sent frame, records the awaited
//   code and clears the received header; only then is the datagram written.
// - An accepted datagram is stored into the received frame under the mutex, and when its code is the
//   awaited one all waiters are woken once the mutex is released. Once the awaited answer is stored it
//   stays until the next send: later datagrams with other codes are still handled (device list,
//   events) but do not overwrite it. A datagram whose checks were made before a send is not stored
//   after it: it counts as come before the send, which clears the received header.
// So a waiter that holds the mutex and tests "received code == awaited code" before and after each
// wait (waitForAwaitedAnswer) never loses an answer that came before it began to wait.
//
// A request's waiter (waitForAnswer) reads the socket itself for the length of its wait, under the
// reception lock, and handles each datagram as the transport's thread would: the answer then wakes
// the waiter directly, without a hand-over between threads. The transport's thread, finding the lock
// taken, leaves the data to the waiter and reads again once the waiter lets go; the client's start
// and stop take the reading back from a waiter at once. A waiter that finds the transport's thread
// reading is woken by it, and tries to take the reading again now and then. Whatever keeps arriving,
// a wait ends at its deadline: the waiter stops reading then, and the transport's thread reads a batch
// at a time.
//
// OnSendCommand may run in any thread: the network manager calls it directly (its request then
// costs no hand-over to this thread and back), the keep-alive through a blocking call. It writes
// on the bound socket's descriptor under the send lock, which the client's start and stop take too.
//
// Discovery answers are taken only while a discovery collects them (from the 500 request sent to
// the next request of another kind, or the client's stop), and never replace a listed record.
//
// Senders: an answer to a request sent to one device is accepted only from the address it was sent
// to (the device's configuration address); device events (580, 591) only from the configuration
// address of the listed device whose ID the frame carries; discovery answers (501), and answers after
// a broadcast, only from the chosen card's network: the datagram arrived on the card's interface (or,
// where the interface is not known, the sender lies in the card's subnet), and never from a loopback
// sender unless the card is one. Devices of other subnets on the same LAN stay reachable, as the
// service address needs.
//
// Injectable for tests: the device port (1002), the broadcast target (255.255.255.255), the local
// port and the card's network.
class NorvaNetworkSocket : public QObject
{
    Q_OBJECT
public:
    NorvaNetworkSocket(NorvaDevices* devices, Command* receivedFrame, Command* lastSentFrame, QMutex* mutex,
                       QWaitCondition* waitCondition);
    ~NorvaNetworkSocket() override;

    static constexpr quint16 DefaultDevicePort = 1002;
    static constexpr int ReceiveBufferSize = 8000000;
    // Datagrams the transport's thread reads per socket notification.
    static constexpr int ReadBatch = 256;
    // How often a waiter tries to take the reading while the transport's thread holds it.
    static constexpr int ReadingRetryMs = 10;
    // Debug lines about dropped datagrams: at most so many per window, then a count of the rest.
    static constexpr int DropReportsPerWindow = 5;
    static constexpr int DropReportWindowMs = 1000;
    // The longest a start of the client waits for the firmware library's release of what the last
    // run left in bootloader mode (its own bound is 60 s).
    static constexpr int kLastRunReleaseWaitMs = 65000;

    // Waits (mutex taken here) until the received frame carries `awaitedCode`, or the deadline
    // passes, or `stop` is set (whoever sets it wakes the waiters under the mutex). True when the
    // answer is there. For the request loop of the network manager.
    static bool waitForAwaitedAnswer(QMutex* mutex, QWaitCondition* waitCondition,
                                     const Command* receivedFrame, unsigned short awaitedCode,
                                     QDeadlineTimer deadline, const std::atomic<bool>* stop = nullptr);
    static bool waitForAwaitedAnswer(QMutex* mutex, QWaitCondition* waitCondition,
                                     const Command* receivedFrame, unsigned short awaitedCode,
                                     unsigned long ms, const std::atomic<bool>* stop = nullptr)
    {
        return waitForAwaitedAnswer(mutex, waitCondition, receivedFrame, awaitedCode,
                                    QDeadlineTimer{qint64(ms)}, stop);
    }

    // The request loop's wait: as waitForAwaitedAnswer, but while it waits this thread reads the
    // socket itself, so that an answer ends the wait without a hand-over from the transport's thread.
    // Falls back to the plain wait while reception is off, no client is bound or the client is being
    // stopped. Meanwhile, datagrams are handled exactly as the transport's thread handles them.
    bool waitForAnswer(unsigned short awaitedCode, QDeadlineTimer deadline, const std::atomic<bool>* stop);
    // Ends every waitForAnswer at once (its caller then tests its stop flag).
    void interruptWaits();

    // Injection (any thread; takes effect at the next start of the client or send).
    void setDevicePort(quint16 port);
    quint16 devicePort() const { return m_devicePort; }
    // What "255.255.255.255" is sent to: the LAN broadcast, or a test's stand-in address.
    void setBroadcastTarget(const QString& address);
    QString broadcastTarget() const;
    // 0: the port the caller asks for.
    void setLocalPortOverride(quint16 port);
    // The card's network, instead of what the system's interface list says: prefix length (-1:
    // unknown) and interface index (0: unknown).
    void setCardNetworkOverride(int prefixLength, int interfaceIndex);

    bool isClientBound() const { return m_bound; }
    quint16 boundPort() const { return m_boundPort; }

    // Closes the socket in the transport's thread, ends the thread and waits at most timeoutMs for
    // it; false when it is still running (the object must then not be deleted).
    bool stopThread(int timeoutMs = 10000);

signals:
    void ViewDevicePropertiesWindow(unsigned short deviceId, unsigned short button);
    void NewRfidTagDetected(uint32_t tagCode);
    // The same tag code with the listed device whose reader sent it.
    void RfidTagDetectedByDevice(uint32_t tagCode, unsigned short deviceId);
    // The client could not be bound: the operation that started it must fail with a message.
    void ClientBindFailed(QString address, quint16 port, QString errorText);

public slots:
    // True when the socket is bound; on failure there is no socket and nothing is sent.
    bool OnStartClient(QString ThisHostIpAddress, unsigned short port);
    void OnStopClient();
    void OnSendCommand(QByteArray CommandToSend, QString DestinationIP, unsigned short ReplyCommandCode);
    void OnDataReceived();
    void OnEnableDataReceivedSlot();
    void OnDisableDataReceivedSlot();
    bool OnSocketDataAvailable();
    // *DataLen holds the buffer's capacity on entry and the bytes stored on return; a datagram larger
    // than the buffer is cut to it (its header, if complete, then fails the caller's own checks).
    void OnGetSocketAvailableData(unsigned char* pDataBuffer, int* DataLen);
    void OnShutdownSocket();
    void OnEnableTimer();
    void OnStopTimer();

private:
    // The datagram checks without a socket (tests/fuzz).
    friend class NorvaNetworkSocketTestProbe;

    using Arrival = UdpDatagramReader::Datagram;
    void handleDatagram(const QNetworkDatagram& datagram);
    void handleDatagram(const Arrival& datagram);
    bool fromCardNetwork(const Arrival& datagram) const;
    // Whether a dropped datagram gets its debug line (the reading's holder calls it).
    bool mayReportDrop();
    void findCardNetwork();
    // Takes the reading of the socket from a waiter that holds it (the waiter then goes on with the
    // plain wait), for the client's start and stop.
    void takeReceptionFromWaiters();
    // After a waiter read the socket: the transport's thread, if it saw data meanwhile and left it to
    // the waiter, reads again, so that its socket notifications go on.
    void releaseReception();

    NorvaDevices* m_devices;
    Command* m_received;
    Command* m_lastSent;
    QMutex* m_mutex;
    QWaitCondition* m_waitCondition;
    QThread* m_thread = nullptr;
    QUdpSocket* m_socket = nullptr;

    // What any thread's send needs of the bound socket; guarded by m_sendMutex.
    QMutex m_sendMutex;
    qintptr m_sendDescriptor = -1;
    int m_sendInterfaceIndex = 0;

    // Guarded by the shared mutex.
    unsigned short m_awaitedCode = 0;
    bool m_awaitedAnswerStored = false;
    QHostAddress m_requestDestination; // null after a broadcast
    // Counts the sends that change the request (changed under the shared mutex).
    std::atomic<quint64> m_requestGeneration{0};
    // Discovery answers (501) are taken only from the discovery request (500) on until the next
    // other request or the client's stop: one arriving later would replace a listed record.
    bool m_discoveryWindowOpen = false;

    std::atomic<bool> m_receptionEnabled{true};
    // Whoever reads and handles datagrams holds it: the transport's thread, or a request's waiter
    // for the length of its wait. It guards the descriptor below, the description buffer, the card's
    // network and the count of debug lines about dropped datagrams.
    QMutex m_receptionMutex;
    qintptr m_receiveDescriptor = -1;
    // The transport's thread found the reading taken by a waiter and left its data to it.
    std::atomic<bool> m_transportLeftData{false};
    // Set while the client's start or stop takes the reading back from a waiter.
    std::atomic<bool> m_receptionWanted{false};
    WakeDescriptor m_waiterWake;
    unsigned char m_descriptionBuffer[32] = {};
    QElapsedTimer m_dropReportWindow;
    int m_dropsReported = 0;
    quint64 m_dropsNotReported = 0;
    QHostAddress m_cardAddress;
    int m_cardPrefix = -1;
    int m_cardInterfaceIndex = 0;
    std::atomic<bool> m_bound{false};
    std::atomic<quint16> m_boundPort{0};

    mutable QMutex m_settingsMutex;
    std::atomic<quint16> m_devicePort{DefaultDevicePort};
    QString m_broadcastTarget = QStringLiteral("255.255.255.255");
    std::atomic<quint16> m_localPortOverride{0};
    int m_prefixOverride = -1;
    int m_interfaceOverride = 0;
};
