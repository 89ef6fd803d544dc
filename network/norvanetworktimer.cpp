/*
 * A timer in the constructing thread ticks, and each tick is queued to this object's own thread,
 * where a frame is built and emitted only while the connected flag is set. The timer runs from
 * construction on, so that flag alone decides whether a tick sends. The destructor frees only a
 * finished thread, so stopThread comes first.
 */
#include "norvanetworktimer.h"

#include "command.h"

#include "platform/platformdelay.h"

#include <QThread>
#include <QTimer>

// The base gets no parent because Qt refuses to move an object that has one to another thread;
// timerParent goes to the timer alone.
NorvaNetworkTimer::NorvaNetworkTimer(QObject* timerParent) : QObject(nullptr)
{
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("NorvaNetworkTimer"));
    moveToThread(m_thread);
    m_thread->start();
    m_thread->setPriority(QThread::TimeCriticalPriority);
    m_connected = false;
    // The timer stays with the constructing thread; its ticks reach this object's thread queued.
    m_timer = new QTimer(timerParent);
    connect(m_timer, &QTimer::timeout, this, &NorvaNetworkTimer::OnTimerElapsed, Qt::QueuedConnection);
    m_timer->setInterval(DefaultIntervalMs);
    m_timer->start();
}

NorvaNetworkTimer::~NorvaNetworkTimer()
{
    if (m_timer && !m_timer->parent())
        delete m_timer;
    if (m_thread && m_thread->isFinished())
        delete m_thread;
}

void NorvaNetworkTimer::setIntervalMs(int milliseconds)
{
    // Zero or less falls back to the default: 0 gives 3000 ms, while 50 stays 50.
    m_timer->setInterval(milliseconds > 0 ? milliseconds : DefaultIntervalMs);
}

int NorvaNetworkTimer::intervalMs() const
{
    return m_timer->interval();
}

bool NorvaNetworkTimer::stopThread(int timeoutMs)
{
    m_timer->stop();
    return PlatformDelay::endThread(m_thread, this, nullptr, timeoutMs);
}

QByteArray NorvaNetworkTimer::keepAliveFrame()
{
    Command frame;
    frame.SetSourceDeviceID(0);
    frame.SetDestinationDeviceID(Command::BroadcastDeviceId);
    frame.SetCommandCode(Command::KeepAlive);
    frame.SetParam1(0);
    frame.SetParam2(0);
    return frame.ToByteArray();
}

void NorvaNetworkTimer::OnNorvaNetworkConnected(bool bTzNetworkIsConnected)
{
    m_connected = bTzNetworkIsConnected;
}

void NorvaNetworkTimer::OnTimerElapsed()
{
    const QByteArray frame = keepAliveFrame();
    if (m_connected)
        emit SendCommand(frame, QStringLiteral("255.255.255.255"), 0);
}
