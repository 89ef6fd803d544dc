/*
 * Sends the timer's frames through the transport to a UDP socket in the test thread, and counts
 * what arrives there. A tick travels from the timer's thread by a blocking signal to the
 * transport's thread, then over loopback to m_listener, which collect() empties. The cadence test
 * shortens the shared timer's interval and restores it at the end.
 */
#include "common/testenv.h"
#include "network/command.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"
#include "registry/norvadevices.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QWaitCondition>
#include <QtTest>

// The keep-alive broadcaster wired to the real transport, the broadcast target injected as a loopback
// listener: nothing while disconnected, one 584 frame per tick while connected.
class tst_norvanetworktimer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameIsTheKeepAlive();
    void defaultCadenceIsThreeSeconds();
    void cadenceFollowsTheConnectedFlag();

private:
    QList<QByteArray> collect(int ms);
    void setConnected(bool connected);

    QString m_pc;
    QString m_target;
    QUdpSocket m_listener;
    NorvaDevices m_devices;
    Command m_received;
    Command m_lastSent;
    QMutex m_mutex;
    QWaitCondition m_wait;
    NorvaNetworkSocket* m_transport = nullptr;
    NorvaNetworkTimer* m_timer = nullptr;
};

void tst_norvanetworktimer::initTestCase()
{
    m_pc = TestEnv::uniqueLoopbackAddress();
    m_target = TestEnv::uniqueLoopbackAddress();
    // Port 0 lets the system choose a free port. The transport is then told that port as the
    // device port, so its frames reach this listener.
    QVERIFY(m_listener.bind(QHostAddress(m_target), 0));
    m_transport = new NorvaNetworkSocket(&m_devices, &m_received, &m_lastSent, &m_mutex, &m_wait);
    m_transport->setDevicePort(m_listener.localPort());
    m_transport->setBroadcastTarget(m_target);
    bool bound = false;
    QMetaObject::invokeMethod(
        m_transport, [&]() { bound = m_transport->OnStartClient(m_pc, 0); }, Qt::BlockingQueuedConnection);
    QVERIFY(bound);
    m_timer = new NorvaNetworkTimer();
    QVERIFY(connect(m_timer, &NorvaNetworkTimer::SendCommand, m_transport, &NorvaNetworkSocket::OnSendCommand,
                    Qt::BlockingQueuedConnection));
}

void tst_norvanetworktimer::cleanupTestCase()
{
    // The timer goes first: its signal blocks until the transport's thread has handled it, so a
    // tick after that thread had stopped would wait without end.
    m_timer->stopThread();
    delete m_timer;
    m_transport->stopThread();
    delete m_transport;
}

QList<QByteArray> tst_norvanetworktimer::collect(int ms)
{
    QList<QByteArray> got;
    QElapsedTimer t;
    t.start();
    // The listener lives in this thread, so its events are processed here. The timer and the
    // transport run in other threads and carry on during the short sleep, which keeps the loop
    // from spinning.
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while (m_listener.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_listener.receiveDatagram();
            // Datagrams from an address other than the transport's own are read and discarded, so
            // they can't distort the count.
            if (d.senderAddress() == QHostAddress(m_pc))
                got << d.data();
        }
        QThread::msleep(5);
    }
    return got;
}

void tst_norvanetworktimer::setConnected(bool connected)
{
    QMetaObject::invokeMethod(
        m_timer, [&]() { m_timer->OnNorvaNetworkConnected(connected); }, Qt::BlockingQueuedConnection);
    QCOMPARE(m_timer->isConnected(), connected);
}

void tst_norvanetworktimer::frameIsTheKeepAlive()
{
    Command expected;
    expected.Build_Generic(0xFFFF, 584);
    QCOMPARE(NorvaNetworkTimer::keepAliveFrame(), expected.ToByteArray());
    QCOMPARE(NorvaNetworkTimer::keepAliveFrame().size(), 18);
}

void tst_norvanetworktimer::defaultCadenceIsThreeSeconds()
{
    // This expects the timer untouched or restored, which is why the cadence test sets 3000 again
    // when it ends.
    QCOMPARE(m_timer->intervalMs(), 3000);
    QVERIFY(!m_timer->isConnected());
}

void tst_norvanetworktimer::cadenceFollowsTheConnectedFlag()
{
    m_timer->setIntervalMs(200);
    // Disconnected at start: ticks send nothing.
    QCOMPARE(collect(900).size(), 0);

    setConnected(true);
    const QList<QByteArray> sent = collect(1500);
    // 1500 ms at 200 ms per tick gives about 7 frames. The bounds of 4 and 9 leave room for a late
    // start and uneven scheduling.
    QVERIFY2(sent.size() >= 4 && sent.size() <= 9, qPrintable(QString::number(sent.size())));
    for (const QByteArray& d : sent)
        QCOMPARE(d, NorvaNetworkTimer::keepAliveFrame());
    // The keep-alive is neither the last-sent frame nor an awaited code.
    {
        QMutexLocker lock(&m_mutex);
        // The transport's last-sent command still has code 0, although several keep-alive frames
        // have gone through it.
        QCOMPARE(m_lastSent.GetCommandCode(), quint16(0));
    }

    setConnected(false);
    collect(250); // a tick already queued may still go out
    QCOMPARE(collect(900).size(), 0);
    m_timer->setIntervalMs(3000);
}

QTEST_GUILESS_MAIN(tst_norvanetworktimer)
#include "tst_norvanetworktimer.moc"
