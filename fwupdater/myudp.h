#pragma once

#include "bootloadermailbox.h"
#include "localnetworkcard.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class BootloaderCommand;
class QSocketNotifier;
class QThread;
class QTimer;

// The UDP link to one device in bootloader mode: owns the PC's socket (port 1002), finds the card on
// which a device announces itself, answers the announcement and the timeout warning, learns the
// device's address, sends the client's requests to the device's port 1001 and hands the replies over
// through the mailbox. Lives in its own thread.
//
// Before a request goes out, the datagrams already waiting in the socket are handed over first, so
// they are judged against the request they answer and never against the new one. The client sends
// its requests itself on the link's socket when nothing waits there (no hop through this thread),
// otherwise through OnSendData, which hands those datagrams over first; for a run of blocks it also
// borrows the reading (the link then acts only on what the client hands it).
class MyUDP : public QObject
{
    Q_OBJECT
public:
    explicit MyUDP(BootloaderMailbox* mailbox);
    ~MyUDP() override;

    // Datagrams read per notification of the socket.
    static constexpr int ReadBatch = 256;

    // Closes the socket and stops the timer in the link's thread, ends the thread and waits at most
    // timeoutMs for it; false when it is still running (the object must then stay).
    bool stopThread(int timeoutMs);

public slots:
    // One batch of what the socket holds; true when it was read dry.
    bool OnDataReceived();
    void OnStartClient(bool bAutoSearchNetworkCard, QString LocalNetworkCardIp_ToBind);
    void OnStopClient();
    void OnSendData(QByteArray DataToSend, unsigned short ReplyCommandCode);
    void OnEjectNorvaDevice();
    void Tim1_Elapsed();
    void OnThreadStarted();

signals:
    void LogString(QString text);
    void NorvaDeviceDetected(uint32_t bootloaderId);
    // A device announced itself and was answered: the client asks for its bootloader ID ("GM")
    // through its request loop, so one lost reply is asked again.
    void NorvaDeviceAnnounced();
    void NorvaDeviceTimeoutWarning();
    void NorvaDeviceDisconnected();

private:
    void SendCommand(quint16 source, quint16 destination, quint16 code, quint32 param1, quint32 param2,
                     const QHostAddress& address);
    static LocalNetworkCardList GetLocalNetworkCards();
    // Replaces the socket by one bound to ip, port 1002 (none when the bind fails).
    bool BindSocket(const QString& ip, bool largeReceiveBuffer);
    void CloseSocket();
    // `judged`: what the client found an announcement to be when it read it (else judged here).
    void HandleDatagram(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort,
                        const BootloaderMailbox::Announcement* judged = nullptr);
    // Tells the mailbox the socket and what is known of the device (for the client's direct sends
    // and reads). Withdrawn before the socket is closed.
    void PublishPath();
    // In this thread: lends the reading to the client (true) or takes it back.
    void HandOverReading(bool toClient);

    int SocketFd = -1;
    QSocketNotifier* pReadNotifier = nullptr;
    QThread* pThread = nullptr;
    BootloaderMailbox* pMailbox;
    LocalNetworkCardList NetworkCards;
    int NetworkCardIndex = 0;
    QTimer* pTim1 = nullptr;
    QString DeviceIp;
    // The card address the socket is tied to (the socket itself may be bound to 0.0.0.0).
    QHostAddress BoundIp;
    bool bLent = false;
    // After an announcement only datagrams of that device are taken.
    bool bDeviceLocked = false;
    QHostAddress AnnouncingAddress;
};
