#include "devicefirmwareupdater.h"

#include "bootloadermailbox.h"
#include "changewindows.h"
#include "deviceconfs.h"
#include "fwplatform.h"

#include <QDebug>
#include <QThread>

namespace {
constexpr quint16 kBootloaderVersion = BootloaderCommand::Code('B', 'V');
constexpr quint16 kSetIp = BootloaderCommand::Code('S', 'I');
constexpr quint16 kEraseFlash = BootloaderCommand::Code('S', 'E');
constexpr quint16 kRelease = BootloaderCommand::Code('R', 'P');
constexpr quint16 kGetModel = BootloaderCommand::Code('G', 'M');
} // namespace

DeviceFirmwareUpdater::DeviceFirmwareUpdater(BootloaderMailbox* mailbox) : QObject(nullptr), pMailbox(mailbox)
{
    qRegisterMetaType<uint32_t>("uint32_t");
    pThread = new QThread();
    connect(
        pThread, &QThread::started, pThread, [this]() { FwPlatform::bindStopFlag(&m_stopRequested); },
        Qt::DirectConnection);
    moveToThread(pThread);
    pThread->start();
    pThread->setPriority(QThread::TimeCriticalPriority);
}

DeviceFirmwareUpdater::~DeviceFirmwareUpdater()
{
    // Deleted only once stopThread has ended the thread.
    if (pThread && pThread->isFinished())
        delete pThread;
}

void DeviceFirmwareUpdater::RequestStop()
{
    m_stopRequested = true;
    pMailbox->Stop();
    emit StopRequested();
}

bool DeviceFirmwareUpdater::stopThread(int timeoutMs)
{
    RequestStop();
    return FwPlatform::endThread(pThread, this, nullptr, timeoutMs);
}

void DeviceFirmwareUpdater::OnNorvaDeviceDetected(uint32_t DetectedDevice_BootloaderID)
{
    DetectedBootloaderId = DetectedDevice_BootloaderID;
    qDebug() << "DeviceFirmwareUpdater::OnNorvaDeviceDetected  BOOTLOADER ID=" << DetectedDevice_BootloaderID;
    emit StartDeviceUpdate();
}

void DeviceFirmwareUpdater::OnNorvaDeviceAnnounced()
{
    // One the link answered before its session ended is queued here behind the procedure: once the
    // session has ended it is asked about no more (its link stops, and the request would be sent again
    // and again to nowhere while the next procedure waits behind it).
    if (m_sessionEnded)
        return;
    // Announcements that came together, or before the link was stopped, are asked about once.
    if (!pMailbox->TakeAnnouncement())
        return;
    BootloaderCommand reply;
    if (Exchange(Request(kGetModel, 0, 0).ToByteArray(), kGetModel, false, 2000, 5, &reply))
        OnNorvaDeviceDetected(reply.GetParam1());
}

bool DeviceFirmwareUpdater::WritesAllowed()
{
    if (!pMailbox->ReadsTrusted()) {
        qDebug() << "SESSIONE OLTRE IL MODELLO DELLA RETE: NESSUNA SCRITTURA";
        return false;
    }
    // A procedure writes only to the device its last check named.
    const Identity state = IdentityState();
    if (state == Identity::Off || state == Identity::Proven)
        return true;
    qDebug() << "DISPOSITIVO NON PROVATO: NESSUNA SCRITTURA";
    return false;
}

bool DeviceFirmwareUpdater::WaitForQuietSession()
{
    if (!WaitUntil([this](qint64* dueUs) { return pMailbox->SessionMayStart(dueUs); }))
        return false;
    OpenSession();
    return true;
}

void DeviceFirmwareUpdater::OpenSession()
{
    // What an earlier session's link noted is not this session's (its link resets it too, when it starts).
    pMailbox->TakeAnnouncement();
    m_sessionEnded = false;
}

void DeviceFirmwareUpdater::EndSession()
{
    m_sessionEnded = true;
    emit StopUdpClient();
    // No request of this session may reach the next device at the shared address: the host puts the
    // next one into bootloader mode once this procedure has returned.
    WaitUntil([this](qint64* dueUs) { return pMailbox->SessionMayEnd(dueUs); });
}

void DeviceFirmwareUpdater::WaitForBootloaderReply(int ms)
{
    QMutexLocker lock(&WaitMutex);
    pMailbox->WaitForReply(FwPlatform::scaledTimeout(ms), nullptr);
}

void DeviceFirmwareUpdater::ResetArpTable()
{
    // What was sent since the last check is vindicated before the flush lets the entry name another
    // device: a device that took the address unheard meanwhile would be hidden behind it (rule P).
    if (IdentityState() == Identity::Proven && !m_stopRequested && m_sendsSinceProof > 0)
        ProveIdentity();
    const QString error = FwPlatform::flushArpCache();
    qDebug().noquote() << "RESET ARP TABLE **********************" << error;
    FwPlatform::sleepMs(100);
    FwPlatform::sleepMs(500);
    if (!error.isEmpty())
        qDebug().noquote() << error;
    // The PC's neighbour entry may now name another device at the shared address: the target is
    // proven again before the next request (identityproof.h, rule P).
    if (IdentityState() == Identity::Proven && !m_stopRequested)
        ProveIdentity();
}

BootloaderCommand DeviceFirmwareUpdater::Request(quint16 code, quint32 param1, quint32 param2)
{
    BootloaderCommand c;
    c.SetSourceDeviceID(0xFFFF);
    c.SetDestinationDeviceID(0xFFFF);
    c.SetCommandCode(code);
    c.SetParam1(param1);
    c.SetParam2(param2);
    return c;
}

QByteArray DeviceFirmwareUpdater::DataRequest(quint16 code, quint32 address, const quint8* data,
                                              quint32 length)
{
    QByteArray datagram;
    datagram.reserve(BootloaderCommand::HeaderSize + int(length) + 2);
    datagram.append(Request(code, address, length).ToByteArray());
    datagram.append(reinterpret_cast<const char*>(data), int(length));
    const quint16 crc = BootloaderCommand::CalculateCrc16(quint16(length), 0, data);
    datagram.append(char(crc >> 8));
    datagram.append(char(crc & 0xFF));
    return datagram;
}

void DeviceFirmwareUpdater::Send(const QByteArray& datagram, quint16 expectedReply)
{
    ++m_sendsSinceProof;
    if (!pMailbox->SendDirect(expectedReply, datagram))
        emit SendData(datagram, expectedReply);
}

bool DeviceFirmwareUpdater::Exchange(const QByteArray& datagram, quint16 expectedReply, bool needOk,
                                     int timeoutMs, int attempts, BootloaderCommand* reply,
                                     const std::function<void()>& inFlight,
                                     const std::function<Verdict(const BootloaderCommand&)>& judge)
{
    // A write or an erase goes only once no copy of an earlier one of its range can still land, and
    // never in a session whose device the reads can no longer tell (its bytes would go who knows
    // where).
    ChangeWindows::Memory memory;
    quint64 begin = 0;
    quint64 end = 0;
    const bool changes =
        ChangeWindows::rangeOf(datagram, &memory, &begin, &end) && memory != ChangeWindows::Memory::State;
    if (changes && !WaitForQuietWrite(datagram))
        return false;
    for (int n = 1;; ++n) {
        if (m_stopRequested || (changes && !WritesAllowed()))
            return false;
        // Once a device announced itself during the session, no answer proves anything and another
        // device may hold the address, or none: a request is not sent again.
        if (n > 1 && pMailbox->AnnouncedDuringSession())
            return false;
        Send(datagram, expectedReply);
        if (n == 1 && inFlight)
            inFlight();
        const qint64 deadline = BootloaderMailbox::NowMs() + FwPlatform::scaledTimeout(timeoutMs);
        BootloaderCommand received;
        bool arrived;
        {
            QMutexLocker lock(&WaitMutex);
            arrived = pMailbox->WaitForReply(int(qMax<qint64>(0, deadline - BootloaderMailbox::NowMs())),
                                             &received);
        }
        if (datagram.mid(6, 2) == QByteArray("RP", 2))
            qDebug() << "this->pLastReceivedCommand->GetCommandArrayCmd()  = "
                     << received.GetCommandArrayCmd();
        if (arrived && received.GetCommandArrayCmd() == expectedReply && (!needOk || received.IsStatusOk())) {
            if (judge && judge(received) == Verdict::Fail)
                return false;
            if (reply)
                *reply = received;
            return true;
        }
        if (n >= attempts)
            return false;
        // Not while a procedure's target is being proven: a flush could let the rest of the sends
        // reach another device at the shared address (identityproof.h, rule P).
        if (n > 2 && IdentityState() == Identity::Off)
            ResetArpTable();
        FwPlatform::sleepMs(100);
        qDebug().noquote() << QStringLiteral("RITRASMISSIONE COMANDO (%1)").arg(n);
    }
}

void DeviceFirmwareUpdater::OnGetBootloaderVersion()
{
    qDebug() << "DeviceFirmwareUpdater::OnGetBootloaderVersion()";
    Exchange(Request(kBootloaderVersion, 0, 0).ToByteArray(), kBootloaderVersion, false, 2000, 5);
}

void DeviceFirmwareUpdater::OnSetDeviceIp(QByteArray ip)
{
    if (ip.size() < 4)
        return;
    const quint32 address = (quint32(quint8(ip.at(0))) << 24) | (quint32(quint8(ip.at(1))) << 16) |
                            (quint32(quint8(ip.at(2))) << 8) | quint32(quint8(ip.at(3)));
    Exchange(Request(kSetIp, address, 0).ToByteArray(), kSetIp, false, 2000, 5);
}

bool DeviceFirmwareUpdater::EraseDeviceFlash(quint32 firstAddress, quint32 endAddress)
{
    return Exchange(Request(kEraseFlash, firstAddress, endAddress).ToByteArray(), kEraseFlash, true, 2000, 5);
}

bool DeviceFirmwareUpdater::ReleaseDevice(int attempts, int waitMs)
{
    if (m_stopRequested) {
        // The host is closing: one release request, its answer not awaited.
        Send(Request(kRelease, 0, 0).ToByteArray(), 0);
        return false;
    }
    ResetArpTable();
    // After an announcement during the session: one release, its window kept as every request's, and
    // one wait for its answer (the address may be no one's); the procedure then ends within about H + W.
    if (attempts <= 0)
        attempts = pMailbox->AnnouncedDuringSession() ? 1 : 5;
    return Exchange(Request(kRelease, 0, 0).ToByteArray(), kRelease, true, waitMs, attempts);
}

bool DeviceFirmwareUpdater::CheckBootloaderVersion()
{
    ResetArpTable();
    if (DetectedBootloaderId != 6)
        return true;
    BootloaderCommand reply;
    if (!Exchange(Request(kBootloaderVersion, 0, 0).ToByteArray(), kBootloaderVersion, false, 2000, 1,
                  &reply)) {
        ResetArpTable();
        FwPlatform::sleepMs(100);
        qDebug().noquote() << QStringLiteral("RITRASMISSIONE COMANDO (1)");
        if (!Exchange(Request(kBootloaderVersion, 0, 0).ToByteArray(), kBootloaderVersion, false, 2000, 1,
                      &reply))
            return false;
    }
    const quint16 version =
        quint16((quint16(reply.GetCommandArraySingleByte(9)) << 8) | reply.GetCommandArraySingleByte(8));
    return version > 0x0102;
}

bool DeviceFirmwareUpdater::SizeBuffer(QByteArray* buffer, quint64 size, char fill)
{
    if (size > DeviceConfs::MaxMemorySize)
        return false;
    *buffer = QByteArray(int(size), fill);
    return true;
}

bool DeviceFirmwareUpdater::Progress(int max, int value, const QString& text)
{
    return emit UpdateDeviceProcess_NewStatus(0, max, value, text, false, false, false, false);
}

bool DeviceFirmwareUpdater::Report(int value, const QString& text, bool question, bool questionAlert,
                                   bool completed, bool esit)
{
    return emit UpdateDeviceProcess_NewStatus(0, 100, value, text, question, questionAlert, completed, esit);
}
