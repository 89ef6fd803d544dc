#include "norvanetwork.h"

#include "command.h"

#include "registry/genlib_address.h"
#include "registry/norvadevices.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaType>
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
    m_networkCards = GENLIB__GetNetworkAdaptersList();
    m_networkCardCount = m_networkCards.size();

    // Read once: a change of the preference reaches this object at the next start of the program.
    m_bOfflineMode = m_settings.GetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)) ==
                     QLatin1String("1");

    // Runs in the emitting thread before the transport's blocking slot, whoever sends.
    connect(this, &NorvaNetwork::SendCommand, this, &NorvaNetwork::noteAwaitedCode, Qt::DirectConnection);

    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("NorvaNetwork"));
    moveToThread(m_thread);
    m_thread->start();
    m_thread->setPriority(QThread::TimeCriticalPriority);
    m_bDevicesJoined = false;
}

NorvaNetwork::~NorvaNetwork()
{
    qDebug() << "NorvaNetwork::~NorvaNetwork    1";
    qDebug() << "NorvaNetwork::~NorvaNetwork    2";
    // The program lets the thread end with the process; a stopped one is ours to delete.
    if (m_thread && m_thread->isFinished())
        delete m_thread;
}

void NorvaNetwork::stopThread()
{
    if (!m_thread || QThread::currentThread() == m_thread || m_thread->isFinished())
        return;
    QThread* caller = QThread::currentThread();
    // Hand the object back to the caller's thread so that it can be deleted there.
    QMetaObject::invokeMethod(
        this, [this, caller]() { moveToThread(caller); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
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
