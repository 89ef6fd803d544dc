#include "myudp.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "fwplatform.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

namespace {
constexpr quint16 kAnnounce = BootloaderCommand::Code('B', '?');
constexpr quint16 kAnswer = BootloaderCommand::Code('B', '!');
constexpr quint16 kGetModel = BootloaderCommand::Code('G', 'M');
constexpr quint16 kQuit = BootloaderCommand::Code('Q', 'U');
constexpr quint16 kSetIp = BootloaderCommand::Code('S', 'I');
constexpr quint16 kTimeoutWarning = BootloaderCommand::Code('T', 'W');
constexpr quint16 kRelease = BootloaderCommand::Code('R', 'P');
} // namespace

MyUDP::MyUDP(BootloaderMailbox* mailbox) : QObject(nullptr), pMailbox(mailbox)
{
    qRegisterMetaType<uint32_t>("uint32_t");
    pThread = new QThread();
    connect(pThread, &QThread::started, this, &MyUDP::OnThreadStarted, Qt::DirectConnection);
    pTim1 = new QTimer();
    pTim1->setInterval(FwPlatform::cardSearchIntervalMs());
    moveToThread(pThread);
    pTim1->moveToThread(pThread);
    pThread->start();
    pThread->setPriority(QThread::TimeCriticalPriority);
}

MyUDP::~MyUDP()
{
    qDebug() << "MyUDP::~MyUDP";
    // The socket and the timer belong to the link's thread: they are deleted here only once that
    // thread has ended (stopThread); a link still running is the process's to end.
    if (!pThread->isFinished())
        return;
    if (pUdpSocket) {
        qDebug() << "SOCKET NON NULL!!";
        pUdpSocket->close();
        delete pUdpSocket;
    }
    delete pTim1;
    delete pThread;
}

bool MyUDP::stopThread(int timeoutMs)
{
    // The socket and the timer belong to the link's thread: stopped there.
    return FwPlatform::endThread(
        pThread, this, [this]() { OnStopClient(); }, timeoutMs);
}

void MyUDP::OnThreadStarted() {}

LocalNetworkCardList MyUDP::GetLocalNetworkCards()
{
    return FwPlatform::networkCards();
}

bool MyUDP::BindSocket(const QString& ip)
{
    QString error;
    if (!FwPlatform::bindUdp(pUdpSocket, ip, FwPlatform::hostPort(), &error)) {
        qDebug() << "BIND ERROR" << error;
        BoundIp = QHostAddress();
        return false;
    }
    BoundIp = QHostAddress(ip);
    return true;
}

void MyUDP::OnStartClient(bool bAutoSearchNetworkCard, QString LocalNetworkCardIp_ToBind)
{
    qDebug() << "MyUDP:OnStartClient";
    NetworkCards = GetLocalNetworkCards();
    bDeviceLocked = false;
    AnnouncingAddress = QHostAddress();
    pMailbox->ClearAnnouncement();
    if (pUdpSocket) {
        pUdpSocket->close();
        delete pUdpSocket;
    }
    pUdpSocket = new QUdpSocket();
    if (bAutoSearchNetworkCard) {
        if (NetworkCards.isEmpty())
            return;
        NetworkCardIndex = 0;
        qDebug() << "OnStartClient() AVVIO UDP LISTENING SU IP: " << NetworkCards.first().Ip;
        BindSocket(NetworkCards.first().Ip);
        pUdpSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8000000);
        disconnect(pTim1, &QTimer::timeout, this, &MyUDP::Tim1_Elapsed);
        connect(pTim1, &QTimer::timeout, this, &MyUDP::Tim1_Elapsed, Qt::DirectConnection);
        pTim1->setInterval(FwPlatform::cardSearchIntervalMs());
        pTim1->start();
    } else {
        BindSocket(LocalNetworkCardIp_ToBind);
        pUdpSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8000000);
    }
    disconnect(pUdpSocket, &QUdpSocket::readyRead, this, &MyUDP::OnDataReceived);
    connect(pUdpSocket, &QUdpSocket::readyRead, this, &MyUDP::OnDataReceived, Qt::DirectConnection);
}

void MyUDP::OnStopClient()
{
    qDebug() << "MyUDP::OnStopClient";
    pTim1->stop();
    if (pUdpSocket) {
        pUdpSocket->close();
        delete pUdpSocket;
        pUdpSocket = nullptr;
    }
    BoundIp = QHostAddress();
    bDeviceLocked = false;
    pMailbox->ClearAnnouncement();
}

void MyUDP::Tim1_Elapsed()
{
    if (pUdpSocket)
        disconnect(pUdpSocket, &QUdpSocket::readyRead, this, &MyUDP::OnDataReceived);
    NetworkCards = GetLocalNetworkCards();
    if (NetworkCards.isEmpty())
        return;
    ++NetworkCardIndex;
    if (NetworkCardIndex >= NetworkCards.size())
        NetworkCardIndex = 0;
    const QString ip = NetworkCards.at(NetworkCardIndex).Ip;
    qDebug() << "Tim1_Elapsed() RIAVVIO UDP LISTENING SU IP: " << ip;
    if (pUdpSocket) {
        pUdpSocket->close();
        delete pUdpSocket;
    }
    pUdpSocket = new QUdpSocket();
    BindSocket(ip);
    connect(pUdpSocket, &QUdpSocket::readyRead, this, &MyUDP::OnDataReceived, Qt::DirectConnection);
    qDebug() << "Tim1_Elapsed() END";
}

bool MyUDP::IsFromDevice(const QHostAddress& sender) const
{
    if (!bDeviceLocked)
        return true;
    return sender.isEqual(AnnouncingAddress, QHostAddress::ConvertV4MappedToIPv4) ||
           sender.isEqual(QHostAddress(DeviceIp), QHostAddress::ConvertV4MappedToIPv4);
}

void MyUDP::OnDataReceived()
{
    bool readAny = false;
    while (pUdpSocket && pUdpSocket->hasPendingDatagrams()) {
        readAny = true;
        const QNetworkDatagram datagram =
            pUdpSocket->receiveDatagram(BootloaderCommand::HeaderSize + BootloaderCommand::DataCapacity + 1);
        if (!datagram.isValid())
            continue;
        HandleDatagram(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
    // A notification for datagrams already taken (OnSendData takes them before a request) leaves the
    // socket counting them as unread: it would never signal again. An empty read clears that.
    if (!readAny && pUdpSocket)
        pUdpSocket->readDatagram(nullptr, 0);
}

void MyUDP::HandleDatagram(const QByteArray& bytes, const QHostAddress& sender, quint16 senderPort)
{
    // Longer than the buffer: the read above kept one byte more than a message may hold.
    if (bytes.size() < BootloaderCommand::HeaderSize ||
        bytes.size() > BootloaderCommand::HeaderSize + BootloaderCommand::DataCapacity)
        return;
    if (sender.isEqual(BoundIp, QHostAddress::ConvertV4MappedToIPv4))
        return;
    if (senderPort != FwPlatform::devicePort() || bytes.at(0) != 'C' || bytes.at(1) != 'O')
        return;
    BootloaderCommand received;
    if (!received.FromByteArray(bytes)) {
        qDebug() << "RECEIVED COMMAND HAS A CORRUPT CHECKSUM";
        return;
    }
    const quint16 code = received.GetCommandArrayCmd();
    if (code == kAnnounce) {
        if (bDeviceLocked && !IsFromDevice(sender))
            return;
    } else if (!IsFromDevice(sender)) {
        return;
    }
    pMailbox->Deliver(received);

    switch (code) {
    case kAnnounce: {
        pTim1->stop();
        disconnect(pTim1, &QTimer::timeout, this, &MyUDP::Tim1_Elapsed);
        const quint32 local = BoundIp.toIPv4Address();
        DeviceIp = QStringLiteral("%1.%2.%3.%4")
                       .arg((local >> 24) & 0xFF)
                       .arg((local >> 16) & 0xFF)
                       .arg((local >> 8) & 0xFF)
                       .arg((local & 0xFF) + 1);
        bDeviceLocked = true;
        AnnouncingAddress = sender;
        // Network byte order: the first octet goes to header byte 8.
        const quint32 param1 = ((local >> 24) & 0xFF) | (((local >> 16) & 0xFF) << 8) |
                               (((local >> 8) & 0xFF) << 16) | ((local & 0xFF) << 24);
        SendCommand(0xFFFF, 0xFFFF, kAnswer, param1, 0, FwPlatform::broadcastAddress());
        FwPlatform::sleepMs(10);
        pMailbox->NoteAnnouncement();
        emit NorvaDeviceAnnounced();
        break;
    }
    case kGetModel: {
        const QString cardIp = (NetworkCardIndex >= 0 && NetworkCardIndex < NetworkCards.size())
                                   ? NetworkCards.at(NetworkCardIndex).Ip
                                   : BoundIp.toString();
        emit LogString(QStringLiteral("Norva Device connected to local network card: ") + cardIp);
        emit NorvaDeviceDetected(received.GetParam1());
        qDebug() << "NORVA DEVICE DETECTED";
        break;
    }
    case kQuit:
        emit NorvaDeviceDisconnected();
        break;
    case kSetIp: {
        const quint32 p2 = received.GetParam2();
        DeviceIp = QStringLiteral("%1.%2.%3.%4")
                       .arg((p2 >> 24) & 0xFF)
                       .arg((p2 >> 16) & 0xFF)
                       .arg((p2 >> 8) & 0xFF)
                       .arg(p2 & 0xFF);
        qDebug() << "CMD_ACK_SET_DEVICE_IP_IN " << DeviceIp;
        break;
    }
    case kTimeoutWarning: {
        qDebug()
            << "Il dispositivo sta per andare in timeout, e uscire dalla modalità di aggiornamento firmware ";
        qDebug()
            << "(forse l'utente si è addormentato mentre doveva scegliere il nuovo firmware o confermare";
        qDebug() << "lo forzo a rimanerci rispondendo al comando di timeout warning istantaneamente";
        BootloaderCommand answer;
        answer.SetSourceDeviceID(0xFFFF);
        answer.SetDestinationDeviceID(0xFFFF);
        answer.SetCommandCode(kAnswer);
        answer.SetParam1(0);
        answer.SetParam2(0);
        OnSendData(answer.ToByteArray(), 0);
        break;
    }
    default:
        break;
    }
}

void MyUDP::OnSendData(QByteArray DataToSend, unsigned short ReplyCommandCode)
{
    // Replies already in are judged against the request they answer, before the next one is armed.
    if (pUdpSocket && pUdpSocket->hasPendingDatagrams())
        OnDataReceived();
    pMailbox->Arm(ReplyCommandCode, DataToSend);
    if (pUdpSocket && !DeviceIp.isEmpty())
        pUdpSocket->writeDatagram(DataToSend, QHostAddress(DeviceIp), FwPlatform::devicePort());
}

void MyUDP::OnEjectNorvaDevice()
{
    SendCommand(0xFFFF, 0xFFFF, kRelease, 0, 0, QHostAddress(DeviceIp));
}

void MyUDP::SendCommand(quint16 source, quint16 destination, quint16 code, quint32 param1, quint32 param2,
                        const QHostAddress& address)
{
    if (!pUdpSocket || address.isNull())
        return;
    BootloaderCommand command;
    command.SetSourceDeviceID(source);
    command.SetDestinationDeviceID(destination);
    command.SetCommandCode(code);
    command.SetParam1(param1);
    command.SetParam2(param2);
    pUdpSocket->writeDatagram(command.ToByteArray(), address, FwPlatform::devicePort());
}
