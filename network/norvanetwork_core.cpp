// The request loop of the network manager: sending, waiting, judging answers, retrying, the ARP-cache
// flush, the start-up rights check and the configuration-address pool.
#include "norvanetwork.h"

#include "command.h"
#include "norvanetworksocket.h"

#include "platform/arpcache.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>

void NorvaNetwork::noteAwaitedCode(QByteArray frame, QString destinationIp, unsigned short awaitedCode)
{
    Q_UNUSED(frame)
    Q_UNUSED(destinationIp)
    m_awaitedCode = awaitedCode;
}

void NorvaNetwork::WaitForDeviceResponse(unsigned long ms)
{
    // Returns at once when the awaited answer is already in, however early it came.
    awaitAnswer(m_awaitedCode, QDeadlineTimer{qint64(scaledWait(ms))});
}

bool NorvaNetwork::awaitAnswer(unsigned short awaitedCode, QDeadlineTimer deadline)
{
    if (m_transport)
        return m_transport->waitForAnswer(awaitedCode, deadline, &m_stopRequested);
    return NorvaNetworkSocket::waitForAwaitedAnswer(m_mutex, m_waitCondition, m_receivedFrame, awaitedCode,
                                                    deadline, &m_stopRequested);
}

Command NorvaNetwork::receivedCopy() const
{
    QMutexLocker lock(m_mutex);
    return *m_receivedFrame;
}

void NorvaNetwork::setAsideReceived(const Command& judged)
{
    QMutexLocker lock(m_mutex);
    if (m_receivedFrame->ToByteArray() != judged.ToByteArray())
        return;
    m_receivedFrame->ClearHeader();
    m_receivedFrame->SetPayload(QByteArray());
}

bool NorvaNetwork::CheckAndClearSentCommandEcho()
{
    QMutexLocker lock(m_mutex);
    const QByteArray received = m_receivedFrame->ToByteArray();
    const QByteArray sent = m_lastSentFrame->ToByteArray();
    if (received.size() != sent.size() || received != sent)
        return false;
    // Cleared so that the same acknowledgement is never counted twice; the magic stays.
    for (unsigned char position = 2; position < 16; ++position)
        m_receivedFrame->SetCommandArraySingleByte(position, 0);
    return true;
}

void NorvaNetwork::ResetArpTable()
{
    QString errorText;
    ArpCache::current().flush(&errorText);
    qDebug() << QStringLiteral("RESET ARP TABLE **********************") + errorText;
    PlatformDelay::sleepMs(100);
    PlatformDelay::sleepMs(500);
}

bool NorvaNetwork::ClearArpCache()
{
    QString reason;
    const bool allowed = ArpCache::current().hasAdministratorRights(&reason);
    if (!allowed)
        qDebug() << "NorvaNetwork::ClearArpCache:" << reason;
    return allowed;
}

void NorvaNetwork::GetNextConfigurationIpAddress(unsigned char address[4])
{
    // Once past the last address the counter stays there: it must never wrap round and hand out
    // addresses that are already in use.
    if (m_configurationAddressCounter <= 65000) {
        do {
            ++m_configurationAddressCounter;
        } while ((m_configurationAddressCounter & 0xFF) >= 254 ||
                 (m_configurationAddressCounter & 0xFF) <= 1);
    }
    if (m_configurationAddressCounter < 65001) {
        address[0] = 172;
        address[1] = 20;
        address[2] = static_cast<unsigned char>(m_configurationAddressCounter >> 8);
        address[3] = static_cast<unsigned char>(m_configurationAddressCounter & 0xFF);
    } else {
        qDebug() << "ERROR 5676";
    }
}

NorvaNetwork::Request NorvaNetwork::deviceRequest(const QByteArray& datagram, const QString& destination,
                                                  unsigned short awaitedCode, unsigned long waitMs,
                                                  std::function<bool(const Command&)> accept)
{
    Request request;
    request.datagram = datagram;
    request.destination = destination;
    request.awaitedCode = awaitedCode;
    request.waitMs = waitMs;
    request.accept = std::move(accept);
    return request;
}

bool NorvaNetwork::RunRequest(const Request& request, Command* answer)
{
    const int tries = qMax(1, request.tries);
    const QString retryText =
        request.retryText.isEmpty() ? QStringLiteral("RITRASMISSIONE COMANDO") : request.retryText;
    for (int n = 1; n <= tries; ++n) {
        raiseStopWhenFinishTimeIsOver();
        // The program is closing: nothing more is asked of the device.
        if (m_stopRequested)
            return false;
        if (request.beforeTry)
            request.beforeTry(n);
        {
            // A header-only answer leaves the payload of an older frame behind; it must not be
            // taken for this answer's data.
            QMutexLocker lock(m_mutex);
            m_receivedFrame->SetPayload(QByteArray());
        }
        emit SendCommand(request.datagram, request.destination, request.awaitedCode);
        // A frame with the awaited code that fails the test (a late or repeated answer to an earlier
        // request, another device's) is set aside and the wait goes on: the answer to this request,
        // when it comes within the wait, ends it at once.
        const QDeadlineTimer deadline{qint64(scaledWait(request.waitMs))};
        bool passed = false;
        for (;;) {
            const bool awaitedCodeIn = awaitAnswer(m_awaitedCode, deadline);
            const Command received = receivedCopy();
            if (request.test == AnswerTest::Echo) {
                passed = CheckAndClearSentCommandEcho();
            } else {
                passed = received.GetCommandCode() == request.awaitedCode &&
                         (!request.accept || request.accept(received));
                if (passed && request.test == AnswerTest::OkFields)
                    passed = received.GetCommandArraySingleByte(10) == 'O' &&
                             received.GetCommandArraySingleByte(11) == 'K';
                if (passed && answer)
                    *answer = received;
            }
            if (passed || !awaitedCodeIn || m_stopRequested || deadline.hasExpired())
                break;
            setAsideReceived(received);
        }
        if (passed)
            return true;
        if (m_stopRequested)
            return false;
        if (request.afterFailedTry)
            request.afterFailedTry(n);
        if (n == tries)
            break;
        if (n > 2)
            ResetArpTable();
        PlatformDelay::sleepMs(RetryPauseMs);
        qDebug() << retryText + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
    }
    return false;
}

void NorvaNetwork::SendWithoutAnswer(const QByteArray& datagram, const QString& destination)
{
    emit SendCommand(datagram, destination, 0);
}

bool NorvaNetwork::IsDeviceIdAmbiguous(unsigned short DeviceID, const char* operation) const
{
    if (!m_devices->IsDeviceIDUsedMoreThanOnce(DeviceID))
        return false;
    qDebug() << "ERROR IN NorvaNetwork::" << operation << ": more than one device has the ID" << DeviceID;
    return true;
}

void NorvaNetwork::ShowProgress(unsigned char WindowID, const QString& label, uint32_t minimum,
                                uint32_t maximum, uint32_t value)
{
    const QString title = QStringLiteral("Lumaq Revura");
    if (WindowID == 1)
        emit Show_ProgramMainWindow_ProgressDialog(true, title, true, label, minimum, maximum, value);
    else if (WindowID == 2)
        emit Show_DeviceSettingsWindow_ProgressDialog(true, title, label, minimum, maximum, value);
}

void NorvaNetwork::CloseProgress(unsigned char WindowID)
{
    if (WindowID == 1)
        emit Show_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
    else if (WindowID == 2)
        emit Show_DeviceSettingsWindow_ProgressDialog(false, QString(), QString(), 0, 0, 0);
}
