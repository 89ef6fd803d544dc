#include "norvanetworksocket.h"

#include "command.h"

#include "common/devicetextcodec.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "platform/platformdelay.h"
#include "platform/udpdatagramwriter.h"
#include "registry/norvadevices.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QThread>
#include <QUdpSocket>
#include <QWaitCondition>

#include <cstring>

namespace {

const QString kLimitedBroadcast = QStringLiteral("255.255.255.255");

void ipv4Bytes(const QHostAddress& address, unsigned char out[4])
{
    const quint32 v = address.toIPv4Address();
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

} // namespace

NorvaNetworkSocket::NorvaNetworkSocket(NorvaDevices* devices, Command* receivedFrame, Command* lastSentFrame,
                                       QMutex* mutex, QWaitCondition* waitCondition)
    : m_devices(devices), m_received(receivedFrame), m_lastSent(lastSentFrame), m_mutex(mutex),
      m_waitCondition(waitCondition)
{
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("NorvaNetworkSocket"));
    moveToThread(m_thread);
    m_thread->start();
    m_thread->setPriority(QThread::TimeCriticalPriority);
}

NorvaNetworkSocket::~NorvaNetworkSocket()
{
    delete m_socket;
    if (m_thread && m_thread->isFinished())
        delete m_thread;
}

bool NorvaNetworkSocket::stopThread(int timeoutMs)
{
    // The socket belongs to the transport's thread: it is closed there.
    return PlatformDelay::endThread(
        m_thread, this, [this]() { OnStopClient(); }, timeoutMs);
}

bool NorvaNetworkSocket::waitForAwaitedAnswer(QMutex* mutex, QWaitCondition* waitCondition,
                                              const Command* receivedFrame, unsigned short awaitedCode,
                                              QDeadlineTimer deadline, const std::atomic<bool>* stop)
{
    QMutexLocker lock(mutex);
    while (awaitedCode == 0 || receivedFrame->GetCommandCode() != awaitedCode) {
        if (stop && stop->load())
            break;
        if (!waitCondition->wait(mutex, deadline))
            break;
    }
    return awaitedCode != 0 && receivedFrame->GetCommandCode() == awaitedCode;
}

bool NorvaNetworkSocket::waitForAnswer(unsigned short awaitedCode, QDeadlineTimer deadline,
                                       const std::atomic<bool>* stop)
{
    auto answered = [&]() {
        QMutexLocker lock(m_mutex);
        return awaitedCode != 0 && m_received->GetCommandCode() == awaitedCode;
    };
    m_waiterWake.clear();
    for (;;) {
        if (answered())
            return true;
        if ((stop && stop->load()) || deadline.hasExpired())
            return false;
        if (awaitedCode == 0 || !m_receptionEnabled || m_receptionWanted)
            return waitForAwaitedAnswer(m_mutex, m_waitCondition, m_received, awaitedCode, deadline, stop);
        if (!m_receptionMutex.tryLock()) {
            // The transport's thread is reading (a flood may keep it at it): it wakes this thread on
            // the answer. The reading is tried again now and then, never past the deadline.
            QDeadlineTimer slice(ReadingRetryMs);
            if (deadline < slice)
                slice = deadline;
            waitForAwaitedAnswer(m_mutex, m_waitCondition, m_received, awaitedCode, slice, stop);
            continue;
        }
        const qintptr descriptor = m_receiveDescriptor;
        if (descriptor < 0 || m_receptionWanted) {
            releaseReception();
            return waitForAwaitedAnswer(m_mutex, m_waitCondition, m_received, awaitedCode, deadline, stop);
        }
        // Until the answer: take what the socket holds (it may already be there), then sleep until
        // a datagram comes, the deadline passes or a stop or the client's restart wakes this thread.
        bool woken = false;
        for (;;) {
            Arrival arrival;
            // A flood of other datagrams does not keep the deadline, a stop or the client's restart
            // waiting.
            while (m_receptionEnabled && !m_receptionWanted && !(stop && stop->load()) &&
                   !deadline.hasExpired() &&
                   UdpDatagramReader::read(descriptor, Command::MaxDatagramSize + 1, &arrival)) {
                handleDatagram(arrival);
                if (answered())
                    break;
            }
            if (woken || answered() || !m_receptionEnabled || (stop && stop->load()) || deadline.hasExpired())
                break;
            const int ready =
                UdpDatagramReader::waitReadable(descriptor, m_waiterWake.descriptor(), deadline);
            if (ready & 2) {
                m_waiterWake.clear();
                woken = true;
            }
        }
        releaseReception();
    }
}

void NorvaNetworkSocket::interruptWaits()
{
    m_waiterWake.wake();
}

void NorvaNetworkSocket::releaseReception()
{
    m_receptionMutex.unlock();
    if (m_transportLeftData.exchange(false))
        QMetaObject::invokeMethod(this, &NorvaNetworkSocket::OnDataReceived, Qt::QueuedConnection);
}

void NorvaNetworkSocket::takeReceptionFromWaiters()
{
    m_receptionWanted = true;
    m_waiterWake.wake();
    m_receptionMutex.lock();
}

void NorvaNetworkSocket::setDevicePort(quint16 port)
{
    m_devicePort = port ? port : DefaultDevicePort;
}

void NorvaNetworkSocket::setBroadcastTarget(const QString& address)
{
    QMutexLocker lock(&m_settingsMutex);
    m_broadcastTarget = address.isEmpty() ? kLimitedBroadcast : address;
}

QString NorvaNetworkSocket::broadcastTarget() const
{
    QMutexLocker lock(&m_settingsMutex);
    return m_broadcastTarget;
}

void NorvaNetworkSocket::setLocalPortOverride(quint16 port)
{
    m_localPortOverride = port;
}

void NorvaNetworkSocket::setCardNetworkOverride(int prefixLength, int interfaceIndex)
{
    QMutexLocker lock(&m_settingsMutex);
    m_prefixOverride = prefixLength;
    m_interfaceOverride = interfaceIndex;
}

void NorvaNetworkSocket::findCardNetwork()
{
    m_cardPrefix = -1;
    m_cardInterfaceIndex = 0;
    bool exact = false;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            if (e.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            if (e.ip().isEqual(m_cardAddress)) {
                m_cardPrefix = e.prefixLength();
                m_cardInterfaceIndex = i.index();
                exact = true;
            } else if (!exact && m_cardAddress.isInSubnet(e.ip(), e.prefixLength())) {
                // 127.x addresses of the loopback tier sit in lo's 127.0.0.0/8.
                m_cardPrefix = e.prefixLength();
                m_cardInterfaceIndex = i.index();
            }
        }
    }
    QMutexLocker lock(&m_settingsMutex);
    if (m_prefixOverride >= 0)
        m_cardPrefix = m_prefixOverride;
    if (m_interfaceOverride != 0 || m_prefixOverride >= 0)
        m_cardInterfaceIndex = m_interfaceOverride;
}

namespace {

// The reading taken back from waiters for the length of a client's start or stop.
class ReceptionHold
{
public:
    ReceptionHold(std::atomic<bool>* wanted, QMutex* mutex) : m_wanted(wanted), m_mutex(mutex) {}
    ~ReceptionHold()
    {
        *m_wanted = false;
        m_mutex->unlock();
    }
    ReceptionHold(const ReceptionHold&) = delete;
    ReceptionHold& operator=(const ReceptionHold&) = delete;

private:
    std::atomic<bool>* m_wanted;
    QMutex* m_mutex;
};

} // namespace

bool NorvaNetworkSocket::OnStartClient(QString ThisHostIpAddress, unsigned short port)
{
    // The firmware library releases, at its start, what the program's last run left in bootloader
    // mode, on the port this binds: every path that binds it waits for that first (bounded by the
    // release's own limit; the program closing ends the release at once).
    const QDeadlineTimer releaseBound(kLastRunReleaseWaitMs);
    while (NorvaFirmwareUpdater::LastRunReleaseUnderWay() && !releaseBound.hasExpired())
        QThread::msleep(20);
    OnStopClient();
    takeReceptionFromWaiters();
    const ReceptionHold hold(&m_receptionWanted, &m_receptionMutex);
    const quint16 localPort = m_localPortOverride ? quint16(m_localPortOverride) : port;
    qDebug() << "NorvaNetworkSocket:OnStartClient     BIND:" << ThisHostIpAddress;
    m_socket = new QUdpSocket();
    m_cardAddress = QHostAddress(ThisHostIpAddress);
    if (m_cardAddress.protocol() != QAbstractSocket::IPv4Protocol ||
        !m_socket->bind(m_cardAddress, localPort)) {
        const QString errorText = m_socket->errorString();
        qDebug() << "I cannot bind socket with IP: " + ThisHostIpAddress +
                        " and port: " + QString::number(localPort);
        qDebug() << errorText;
        // No unbound socket is kept: it would send from whatever card the system picks.
        delete m_socket;
        m_socket = nullptr;
        emit ClientBindFailed(ThisHostIpAddress, localPort, errorText);
        return false;
    }
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferSize);
    m_receptionEnabled = true;
    findCardNetwork();
    m_bound = true;
    m_boundPort = m_socket->localPort();
    {
        QMutexLocker sendLock(&m_sendMutex);
        m_sendDescriptor = m_socket->socketDescriptor();
        m_sendInterfaceIndex = m_cardInterfaceIndex;
    }
    m_receiveDescriptor = m_socket->socketDescriptor();
    UdpDatagramReader::enableArrivalInterface(m_receiveDescriptor);
    connect(m_socket, &QUdpSocket::readyRead, this, &NorvaNetworkSocket::OnDataReceived,
            Qt::DirectConnection);
    return true;
}

void NorvaNetworkSocket::OnStopClient()
{
    {
        QMutexLocker lock(m_mutex);
        m_discoveryWindowOpen = false;
    }
    {
        QMutexLocker sendLock(&m_sendMutex);
        m_sendDescriptor = -1;
    }
    // A waiter reading the socket lets go of it before it is closed.
    takeReceptionFromWaiters();
    const ReceptionHold hold(&m_receptionWanted, &m_receptionMutex);
    m_receiveDescriptor = -1;
    m_bound = false;
    m_boundPort = 0;
    if (!m_socket)
        return;
    m_socket->close();
    disconnect(m_socket, &QUdpSocket::readyRead, this, &NorvaNetworkSocket::OnDataReceived);
    delete m_socket;
    m_socket = nullptr;
}

void NorvaNetworkSocket::OnSendCommand(QByteArray CommandToSend, QString DestinationIP,
                                       unsigned short ReplyCommandCode)
{
    if (CommandToSend.size() < Command::HeaderSize || !CommandToSend.startsWith("CO"))
        return;
    Command frame;
    frame.FromByteArray(CommandToSend);
    const bool broadcast = DestinationIP == kLimitedBroadcast;
    QHostAddress destination(broadcast ? broadcastTarget() : DestinationIP);
    if (frame.GetCommandCode() != Command::KeepAlive) {
        QMutexLocker lock(m_mutex);
        m_discoveryWindowOpen = frame.GetCommandCode() == Command::Discover;
        m_lastSent->FromByteArray(CommandToSend);
        m_awaitedCode = ReplyCommandCode;
        m_awaitedAnswerStored = false;
        m_requestDestination = broadcast ? QHostAddress() : destination;
        m_received->ClearHeader();
        ++m_requestGeneration;
    }
    // Held while writing, so that the client's stop never closes the descriptor under a send.
    QMutexLocker sendLock(&m_sendMutex);
    if (m_sendDescriptor < 0) {
        qDebug() << "NorvaNetworkSocket::OnSendCommand: no client, frame not sent";
        return;
    }
    if (destination.protocol() != QAbstractSocket::IPv4Protocol || destination == QHostAddress::AnyIPv4) {
        qDebug() << "NorvaNetworkSocket::OnSendCommand: no address to send to:" << DestinationIP;
        return;
    }
    // A limited broadcast leaves through the chosen card, not the default route.
    const int interfaceIndex = destination == QHostAddress::Broadcast ? m_sendInterfaceIndex : 0;
    QString errorText;
    if (!UdpDatagramWriter::write(m_sendDescriptor, CommandToSend, destination, m_devicePort, interfaceIndex,
                                  &errorText))
        qDebug() << "NorvaNetworkSocket::OnSendCommand: not sent to" << DestinationIP << errorText;
}

void NorvaNetworkSocket::OnDataReceived()
{
    // Read until a read finds nothing: the socket takes a notification as unread data until it is
    // read, so one for datagrams already taken by OnGetSocketAvailableData would otherwise hold back
    // every later one. Every read has room for a whole datagram: one that comes in just now is kept.
    // A request's waiter that holds the reading takes the data itself; this thread reads again when
    // the waiter lets go (noted before the try, so that the waiter's release cannot miss it).
    m_transportLeftData = true;
    if (!m_receptionMutex.tryLock())
        return;
    m_transportLeftData = false;
    // At most a batch per notification: under a flood this thread still runs the sends and the
    // client's start and stop handed to it, and lets a waiter take the reading. The socket notifies
    // again while data is left (each read re-arms its notification).
    for (int n = 0; n < ReadBatch && m_socket && m_receptionEnabled && !m_receptionWanted; ++n) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(Command::MaxDatagramSize + 1);
        if (!datagram.isValid())
            break;
        handleDatagram(datagram);
    }
    m_receptionMutex.unlock();
}

bool NorvaNetworkSocket::fromCardNetwork(const Arrival& datagram) const
{
    // A loopback sender is never a device of the card's LAN (unless the card itself is loopback).
    if (datagram.sender.isLoopback() && !m_cardAddress.isLoopback())
        return false;
    if (datagram.interfaceIndex != 0 && m_cardInterfaceIndex > 0)
        return datagram.interfaceIndex == m_cardInterfaceIndex;
    if (m_cardPrefix < 0)
        return false;
    return datagram.sender.isInSubnet(m_cardAddress, m_cardPrefix);
}

bool NorvaNetworkSocket::mayReportDrop()
{
    // A flood of bad or foreign datagrams writes a few lines, then how many it left out.
    if (!m_dropReportWindow.isValid() || m_dropReportWindow.hasExpired(DropReportWindowMs)) {
        if (m_dropsNotReported > 0)
            qDebug().noquote() << QStringLiteral(
                                      "NorvaNetworkSocket:OnDataReceived: %1 dropped datagrams not shown")
                                      .arg(m_dropsNotReported);
        m_dropReportWindow.start();
        m_dropsReported = 0;
        m_dropsNotReported = 0;
    }
    if (m_dropsReported < DropReportsPerWindow) {
        ++m_dropsReported;
        return true;
    }
    ++m_dropsNotReported;
    return false;
}

void NorvaNetworkSocket::handleDatagram(const QNetworkDatagram& datagram)
{
    Arrival arrival;
    arrival.data = datagram.data();
    arrival.sender = datagram.senderAddress();
    arrival.senderPort = quint16(qMax(0, datagram.senderPort()));
    arrival.interfaceIndex = int(datagram.interfaceIndex());
    handleDatagram(arrival);
}

void NorvaNetworkSocket::handleDatagram(const Arrival& datagram)
{
    const QHostAddress& sender = datagram.sender;
    const QByteArray& data = datagram.data;
    if (sender.isEqual(m_cardAddress))
        return;
    if (data.size() < Command::HeaderSize || datagram.senderPort != quint16(m_devicePort) ||
        !data.startsWith("CO"))
        return;
    Command frame;
    if (data.size() > Command::MaxDatagramSize)
        return;
    if (!frame.FromByteArray(data)) {
        if (mayReportDrop())
            qDebug() << "NorvaNetworkSocket:OnDataReceived: CHECKSUM NOT VALID";
        return;
    }
    const unsigned short code = frame.GetCommandCode();
    // A send between the checks below and the storing of the frame makes it a frame of the request
    // before: judged under that request's rules, it is not taken for the new one's answer.
    const quint64 generation = m_requestGeneration;
    unsigned char from[4];
    ipv4Bytes(sender, from);

    bool accepted = false;
    if (code == Command::DiscoverAnswer) {
        QMutexLocker lock(m_mutex);
        accepted = m_discoveryWindowOpen && fromCardNetwork(datagram);
    } else if (code == Command::ButtonPressed || code == Command::RfidTagRead) {
        accepted = m_devices && m_devices->GetDeviceConfigurationIpAddress_String(
                                    frame.GetSourceDeviceID()) == sender.toString();
    } else {
        QMutexLocker lock(m_mutex);
        accepted =
            m_requestDestination.isNull() ? fromCardNetwork(datagram) : sender.isEqual(m_requestDestination);
    }
    if (!accepted) {
        if (mayReportDrop())
            qDebug() << "NorvaNetworkSocket:OnDataReceived: frame" << code << "from an unexpected sender"
                     << sender.toString();
        return;
    }

    // The device list is updated before the waiter is woken, so it finds the record up to date.
    switch (code) {
    case Command::DiscoverAnswer:
        if (m_devices) {
            NorvaDevice device;
            for (int i = 0; i < 6; ++i)
                device.MacAddress[i] = frame.GetCommandArraySingleByte(static_cast<unsigned char>(8 + i));
            device.DeviceID = frame.GetSourceDeviceID();
            device.TypeOfDevice = frame.GetCommandArraySingleByte(14);
            std::memcpy(device.IpAddress, from, 4);
            m_devices->AddDeviceIfNew(device);
        }
        break;
    case Command::GetDeviceIpAnswer:
        if (m_devices) {
            unsigned char ip[4];
            for (int i = 0; i < 4; ++i)
                ip[i] = frame.GetCommandArraySingleByte(static_cast<unsigned char>(8 + i));
            m_devices->SetDeviceIpAddress_FromConfigurationIpAddress(from, ip);
        }
        break;
    case 537:
    case 538:
    case 539:
    case 540: {
        const int offset = (code - 537) * 8;
        for (int i = 0; i < 8; ++i)
            m_descriptionBuffer[offset + i] =
                frame.GetCommandArraySingleByte(static_cast<unsigned char>(8 + i));
        if (code == 540 && m_devices) {
            int length = 0;
            while (length < 32 && m_descriptionBuffer[length] != 0)
                ++length;
            const QString description =
                DeviceTextCodec::fromDevice(reinterpret_cast<const char*>(m_descriptionBuffer), length);
            m_devices->SetDeviceDescription_FromConfigurationIpAddress(from, description);
        }
        break;
    }
    default:
        break;
    }

    // Woken after the mutex is released: a waiter woken under it would at once block on it again.
    bool wake = false;
    {
        QMutexLocker lock(m_mutex);
        if (generation == m_requestGeneration) {
            // The awaited answer, once in, is kept until the next send.
            if (!m_awaitedAnswerStored || code == m_awaitedCode)
                m_received->FromByteArray(data);
            if (m_awaitedCode != 0 && code == m_awaitedCode) {
                m_awaitedAnswerStored = true;
                wake = true;
            }
        }
    }
    if (wake)
        m_waitCondition->wakeAll();

    if (code == Command::ButtonPressed)
        emit ViewDevicePropertiesWindow(frame.GetSourceDeviceID(),
                                        static_cast<unsigned short>(frame.GetParam1() & 0xFFFF));
    else if (code == Command::RfidTagRead) {
        emit NewRfidTagDetected(frame.GetParam1());
        emit RfidTagDetectedByDevice(frame.GetParam1(), frame.GetSourceDeviceID());
    }
}

void NorvaNetworkSocket::OnEnableDataReceivedSlot()
{
    qDebug() << "NorvaNetworkSocket::OnEnableDataReceivedSlot()";
    m_receptionEnabled = true;
    // Datagrams that waited meanwhile are taken now (no new notification may come for them), and a
    // notification taken while reception was off is cleared by the reader's last, empty read.
    if (m_socket)
        QMetaObject::invokeMethod(this, &NorvaNetworkSocket::OnDataReceived, Qt::QueuedConnection);
}

void NorvaNetworkSocket::OnDisableDataReceivedSlot()
{
    qDebug() << "NorvaNetworkSocket::OnDisableDataReceivedSlot()";
    m_receptionEnabled = false;
}

bool NorvaNetworkSocket::OnSocketDataAvailable()
{
    return m_socket && m_socket->hasPendingDatagrams();
}

void NorvaNetworkSocket::OnGetSocketAvailableData(unsigned char* pDataBuffer, int* DataLen)
{
    if (!DataLen)
        return;
    const int capacity = pDataBuffer ? *DataLen : 0;
    *DataLen = 0;
    if (!m_socket || !m_socket->hasPendingDatagrams())
        return;
    if (capacity <= 0) {
        m_socket->readDatagram(nullptr, 0); // discarded: there is nowhere to put it
        return;
    }
    const qint64 n = m_socket->readDatagram(reinterpret_cast<char*>(pDataBuffer), capacity);
    *DataLen = n > 0 ? int(n) : 0;
}

void NorvaNetworkSocket::OnShutdownSocket() {}

void NorvaNetworkSocket::OnEnableTimer() {}

void NorvaNetworkSocket::OnStopTimer() {}
