#include "myudp.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "fwplatform.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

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
    // Called from the client's thread; each runs here and returns when done.
    pMailbox->SetReadingHandOver(
        [this](bool toClient) {
            QMetaObject::invokeMethod(
                this, [this, toClient]() { HandOverReading(toClient); }, Qt::BlockingQueuedConnection);
        },
        [this](const BootloaderMailbox::ForLink& d) {
            // On its way (since the client read it) until this thread has acted on it.
            QMetaObject::invokeMethod(
                this,
                [this, d]() {
                    HandleDatagram(d.bytes, d.sender, d.senderPort, d.judged ? &d.announcement : nullptr);
                    FwPlatform::handedOn(false);
                },
                Qt::QueuedConnection);
        });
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
    pMailbox->SetReadingHandOver(nullptr, nullptr);
    if (SocketFd >= 0) {
        qDebug() << "SOCKET NON NULL!!";
        CloseSocket();
    }
    delete pTim1;
    delete pThread;
}

bool MyUDP::stopThread(int timeoutMs)
{
    // The socket and the timer belong to the link's thread: stopped there.
    return FwPlatform::endThread(
        pThread, this,
        [this]() {
            pMailbox->SetReadingHandOver(nullptr, nullptr);
            OnStopClient();
        },
        timeoutMs);
}

void MyUDP::OnThreadStarted() {}

LocalNetworkCardList MyUDP::GetLocalNetworkCards()
{
    return FwPlatform::networkCards();
}

void MyUDP::PublishPath()
{
    BootloaderMailbox::LinkPath path;
    path.socket = BoundIp.isNull() ? -1 : SocketFd;
    path.own = BoundIp;
    path.device = QHostAddress(DeviceIp);
    path.announcer = AnnouncingAddress;
    path.locked = bDeviceLocked;
    path.devicePort = FwPlatform::devicePort();
    pMailbox->SetLinkPath(path);
}

void MyUDP::CloseSocket()
{
    if (SocketFd < 0)
        return;
    pMailbox->SetLinkPath(BootloaderMailbox::LinkPath());
    bLent = false;
    delete pReadNotifier;
    pReadNotifier = nullptr;
    FwPlatform::closeFd(SocketFd);
    SocketFd = -1;
}

bool MyUDP::BindSocket(const QString& ip, bool largeReceiveBuffer)
{
    CloseSocket();
    QString error;
    SocketFd = FwPlatform::openUdp(ip, FwPlatform::hostPort(), &error);
    if (SocketFd < 0) {
        qDebug() << "BIND ERROR" << error;
        BoundIp = QHostAddress();
        PublishPath();
        return false;
    }
    BoundIp = QHostAddress(ip);
    if (largeReceiveBuffer)
        FwPlatform::setReceiveBuffer(SocketFd, 8000000);
    pReadNotifier = new QSocketNotifier(SocketFd, QSocketNotifier::Read);
    connect(pReadNotifier, &QSocketNotifier::activated, this, &MyUDP::OnDataReceived, Qt::DirectConnection);
    PublishPath();
    return true;
}

void MyUDP::OnStartClient(bool bAutoSearchNetworkCard, QString LocalNetworkCardIp_ToBind)
{
    qDebug() << "MyUDP:OnStartClient";
    NetworkCards = GetLocalNetworkCards();
    bDeviceLocked = false;
    AnnouncingAddress = QHostAddress();
    // A new session: nothing owed to the last one's requests is awaited any more.
    pMailbox->Reset();
    CloseSocket();
    BoundIp = QHostAddress();
    if (bAutoSearchNetworkCard) {
        // No usable card: no socket, nothing received, no timer.
        if (NetworkCards.isEmpty())
            return;
        NetworkCardIndex = 0;
        qDebug() << "OnStartClient() AVVIO UDP LISTENING SU IP: " << NetworkCards.first().Ip;
        BindSocket(NetworkCards.first().Ip, true);
        disconnect(pTim1, &QTimer::timeout, this, &MyUDP::Tim1_Elapsed);
        connect(pTim1, &QTimer::timeout, this, &MyUDP::Tim1_Elapsed, Qt::DirectConnection);
        pTim1->setInterval(FwPlatform::cardSearchIntervalMs());
        pTim1->start();
    } else {
        BindSocket(LocalNetworkCardIp_ToBind, true);
    }
}

void MyUDP::OnStopClient()
{
    qDebug() << "MyUDP::OnStopClient";
    pTim1->stop();
    CloseSocket();
    // The next run of the program waits for this run's sends only as long as they may be answered.
    FwPlatform::noteSendsEnded();
    BoundIp = QHostAddress();
    bDeviceLocked = false;
    pMailbox->Reset();
}

void MyUDP::Tim1_Elapsed()
{
    if (pReadNotifier)
        pReadNotifier->setEnabled(false);
    NetworkCards = GetLocalNetworkCards();
    if (NetworkCards.isEmpty())
        return;
    ++NetworkCardIndex;
    if (NetworkCardIndex >= NetworkCards.size())
        NetworkCardIndex = 0;
    const QString ip = NetworkCards.at(NetworkCardIndex).Ip;
    qDebug() << "Tim1_Elapsed() RIAVVIO UDP LISTENING SU IP: " << ip;
    BindSocket(ip, false);
    qDebug() << "Tim1_Elapsed() END";
}

void MyUDP::HandOverReading(bool toClient)
{
    if (toClient) {
        if (SocketFd < 0 || bLent)
            return;
        // What is already here is judged by this thread, against the request it answers.
        OnDataReceived();
        pReadNotifier->setEnabled(false);
        bLent = true;
        pMailbox->SetLent(true);
    } else {
        if (!bLent)
            return;
        pMailbox->SetLent(false);
        bLent = false;
        if (pReadNotifier)
            pReadNotifier->setEnabled(true);
        OnDataReceived();
    }
}

bool MyUDP::OnDataReceived()
{
    if (SocketFd < 0 || bLent)
        return false;
    pMailbox->BeginReceiving();
    QByteArray bytes;
    QHostAddress sender;
    quint16 senderPort = 0;
    // One byte more than a message may hold: a longer datagram shows as too long, and is dropped.
    const int room = BootloaderCommand::HeaderSize + BootloaderCommand::DataCapacity + 1;
    // A batch per notification (the notifier fires again while data is left): under a flood the
    // waiters are still woken at the batch's end, and the calls handed to this thread still run.
    bool dry = false;
    for (int n = 0; n < ReadBatch && SocketFd >= 0 && !bLent; ++n) {
        const qint64 before = FwPlatform::nowUs();
        if (!FwPlatform::receiveDatagram(SocketFd, room, &bytes, &sender, &senderPort)) {
            // What is read after this came after it: the read proof's lower bound of an arrival.
            pMailbox->NoteReadDry(before);
            dry = true;
            break;
        }
        HandleDatagram(bytes, sender, senderPort);
    }
    pMailbox->EndReceiving();
    return dry;
}

void MyUDP::HandleDatagram(const QByteArray& bytes, const QHostAddress& sender, quint16 senderPort,
                           const BootloaderMailbox::Announcement* judged)
{
    BootloaderMailbox::LinkPath path;
    path.own = BoundIp;
    path.device = QHostAddress(DeviceIp);
    path.announcer = AnnouncingAddress;
    path.locked = bDeviceLocked;
    path.devicePort = FwPlatform::devicePort();
    BootloaderCommand received;
    if (BootloaderMailbox::Classify(bytes, sender, senderPort, path, &received) ==
        BootloaderMailbox::Incoming::Drop)
        return;
    const quint16 code = received.GetCommandArrayCmd();
    pMailbox->Deliver(bytes, received);

    switch (code) {
    case kAnnounce: {
        // Only an announcement that opens the session, or the session's own device's again (its "B!"
        // may have been lost), is answered: another device's ends the session's trust, and a "B!"
        // would bring it to the shared address too. One the client read was judged then.
        const BootloaderMailbox::Announcement kind = judged ? *judged : pMailbox->JudgeAnnouncement(sender);
        if (kind != BootloaderMailbox::Announcement::Opens && kind != BootloaderMailbox::Announcement::Again)
            break;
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
        PublishPath();
        // Broadcast: its window is the mailbox's to keep (no device is put into bootloader mode while a
        // copy of it may still come).
        pMailbox->AnswerAnnouncement(local);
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
        PublishPath();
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
    // Replies already in are judged against the request they answer, before the next one is armed
    // (while the client reads, that is its own part).
    bool drained = true;
    if (SocketFd >= 0 && !bLent) {
        const qint64 before = FwPlatform::nowUs();
        if (FwPlatform::hasPendingDatagram(SocketFd))
            drained = OnDataReceived();
        else
            pMailbox->NoteReadDry(before);
    }
    // Not sent again when its answer came since the last wait. Its time is taken once it has left.
    if (pMailbox->Arm(ReplyCommandCode, DataToSend, drained)) {
        if (SocketFd >= 0 && !DeviceIp.isEmpty())
            FwPlatform::sendDatagram(SocketFd, DataToSend, QHostAddress(DeviceIp), FwPlatform::devicePort());
        pMailbox->NoteSent();
    }
}

void MyUDP::OnEjectNorvaDevice()
{
    SendCommand(0xFFFF, 0xFFFF, kRelease, 0, 0, QHostAddress(DeviceIp));
}

void MyUDP::SendCommand(quint16 source, quint16 destination, quint16 code, quint32 param1, quint32 param2,
                        const QHostAddress& address)
{
    if (SocketFd < 0 || address.isNull())
        return;
    BootloaderCommand command;
    command.SetSourceDeviceID(source);
    command.SetDestinationDeviceID(destination);
    command.SetCommandCode(code);
    command.SetParam1(param1);
    command.SetParam2(param2);
    FwPlatform::sendDatagram(SocketFd, command.ToByteArray(), address, FwPlatform::devicePort());
}
