#include "norvanetwork.h"

#include <QDateTime>

#include "command.h"
#include "norvanetworksocket.h"

#include "common/genlib_address.h"
#include "maintenance/bootloadermodecountdown.h"
#include "platform/lumaqlog.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QMetaType>
#include <QMutexLocker>
#include <QWaitCondition>
#include <QThread>

const char* const NorvaNetwork::BroadcastAddress = "255.255.255.255";
const char* const NorvaNetwork::ServiceAddress = "172.20.0.1";

namespace {

// Argument types of the queued and blocking connections made by signature text.
void registerMetaTypes()
{
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<QByteArray*>("QByteArray*");
    qRegisterMetaType<unsigned char*>("unsigned char*");
    qRegisterMetaType<int*>("int*");
    qRegisterMetaType<tzfs_file_header_typedef>("tzfs_file_header_typedef");
    qRegisterMetaType<QVector<tzfs_file_header_typedef>>("QVector<tzfs_file_header_typedef>");
    qRegisterMetaType<NorvaDevice_FileManager>("NorvaDevice_FileManager");
    qRegisterMetaType<QList<unsigned short>>("QList<unsigned short>");
}

} // namespace

NorvaNetwork::NorvaNetwork(NorvaDevices* devices, Command* receivedFrame, Command* lastSentFrame,
                           QMutex* mutex, QWaitCondition* waitCondition)
    : QObject(nullptr), m_bDevicesJoined(false), m_bOfflineMode(false), m_thread(nullptr),
      m_chosenNetworkCardIndex(0), m_clientNetworkCardIndex(65535), m_devices(devices), m_networkCardCount(0),
      m_receivedFrame(receivedFrame), m_lastSentFrame(lastSentFrame), m_mutex(mutex),
      m_waitCondition(waitCondition), m_bRestoreBackupFast(false), m_configurationAddressCounter(11)
{
    for (QByteArray& buffer : m_optionFamilyImages)
        buffer = QByteArray(0x20000, '\0');
    registerMetaTypes();
    storeNetworkCards(GENLIB__GetNetworkAdaptersList());

    // Read once: a change of the preference reaches this object at the next start of the program.
    m_bOfflineMode = m_settings.GetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)) ==
                     QLatin1String("1");

    // Runs in the emitting thread before the transport's blocking slot, whoever sends.
    connect(this, &NorvaNetwork::SendCommand, this, &NorvaNetwork::noteAwaitedCode, Qt::DirectConnection);

    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("NorvaNetwork"));
    // The fixed pauses of this thread's procedures end as soon as a stop is requested.
    connect(
        m_thread, &QThread::started, m_thread, [this]() { PlatformDelay::bindStopFlag(&m_stopRequested); },
        Qt::DirectConnection);
    moveToThread(m_thread);
    m_thread->start();
    m_thread->setPriority(QThread::TimeCriticalPriority);
    m_bDevicesJoined = false;
}

NorvaNetwork::~NorvaNetwork()
{
    qCDebug(lumaqDebug) << "NorvaNetwork::~NorvaNetwork    1";
    qCDebug(lumaqDebug) << "NorvaNetwork::~NorvaNetwork    2";
    // Deleted only once stopThread has ended the thread.
    if (m_thread && m_thread->isFinished())
        delete m_thread;
}

bool NorvaNetwork::stopThread(int timeoutMs)
{
    // Behind what the thread still has to do; the caller never blocks on the thread, which may
    // itself be waiting for the caller's thread.
    return PlatformDelay::endThread(m_thread, this, nullptr, timeoutMs);
}

void NorvaNetwork::RequestStop()
{
    {
        QMutexLocker lock(&m_stopMutex);
        if (m_directWriteRunning) {
            if (!m_stopPending) {
                m_stopPending = true;
                m_stopPendingSinceMs = QDateTime::currentMSecsSinceEpoch();
            }
            return;
        }
    }
    raiseStop();
}

void NorvaNetwork::raiseStop()
{
    m_stopRequested = true;
    if (m_transport)
        m_transport->interruptWaits();
    // Under the shared mutex, so that a waiter between its test and its wait is woken too.
    QMutexLocker lock(m_mutex);
    m_waitCondition->wakeAll();
}

void NorvaNetwork::setTransport(NorvaNetworkSocket* transport)
{
    m_transport = transport;
}

bool NorvaNetwork::beginDirectWrite()
{
    QMutexLocker lock(&m_stopMutex);
    if (m_stopRequested)
        return false;
    m_directWriteRunning = true;
    return true;
}

void NorvaNetwork::endDirectWrite()
{
    bool pending = false;
    {
        QMutexLocker lock(&m_stopMutex);
        m_directWriteRunning = false;
        pending = m_stopPending;
        m_stopPending = false;
    }
    if (pending)
        raiseStop();
}

void NorvaNetwork::raiseStopWhenFinishTimeIsOver()
{
    {
        QMutexLocker lock(&m_stopMutex);
        if (!m_stopPending ||
            QDateTime::currentMSecsSinceEpoch() - m_stopPendingSinceMs < FinishDirectWriteMs)
            return;
        m_stopPending = false;
        m_directWriteRunning = false;
    }
    raiseStop();
}

QList<NetworkCardRecord> NorvaNetwork::NetworkCards() const
{
    QMutexLocker lock(&m_cardsMutex);
    return m_networkCards;
}

void NorvaNetwork::storeNetworkCards(const QList<NetworkCardRecord>& cards)
{
    QMutexLocker lock(&m_cardsMutex);
    m_networkCards = cards;
    m_networkCardCount = cards.size();
}

void NorvaNetwork::setWaitScale(double factor)
{
    const double f = factor <= 0.0 ? 0.001 : factor;
    m_waitScalePermille = qMax(1, int(f * 1000.0 + 0.5));
}

double NorvaNetwork::waitScale() const
{
    return m_waitScalePermille / 1000.0;
}

void NorvaNetwork::setFtpPort(quint16 port)
{
    m_ftpPort = port ? port : DefaultFtpPort;
}

void NorvaNetwork::setQspiIdleLimitMs(int milliseconds)
{
    m_qspiIdleLimitMs = milliseconds > 0 ? milliseconds : DefaultQspiIdleLimitMs;
}

unsigned long NorvaNetwork::scaledWait(unsigned long ms) const
{
    if (ms == 0)
        return 0;
    const unsigned long long scaled =
        (static_cast<unsigned long long>(ms) * unsigned(m_waitScalePermille)) / 1000ULL;
    return scaled == 0 ? 1 : static_cast<unsigned long>(scaled);
}

bool NorvaNetwork::Set_DevicesDetected_EventHandler(const QObject* dest_obj,
                                                    const char* OnDeviceDetected_Function)
{
    if (!dest_obj || !OnDeviceDetected_Function)
        return false;
    return bool(connect(this, SIGNAL(DevicesDetected(int)), dest_obj, OnDeviceDetected_Function));
}

void NorvaNetwork::OnRestoreBackupFast(bool status)
{
    m_bRestoreBackupFast = status;
}
