#include "common/testenv.h"
#include "fwmailboxrig.h"
#include "fwskippingclock.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/myudp.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkDatagram>
#include <QSemaphore>
#include <QUdpSocket>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

// The clock the procedure tests run on: a pause of the library is jumped over only while the
// simulated bootloader has nothing on its way and no datagram at the PC waits for another thread
// than the pausing one, so that nothing comes, or is acted on, later on the library's clock than it
// would on the real one. A socket on loopback plays the PC.
class tst_fwskippingclock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pauseWithoutPeersCostsNoRealTime();
    void pauseLastsWhileTheDeviceHasWorkOnItsWay_data();
    void pauseLastsWhileTheDeviceHasWorkOnItsWay();
    void pauseLastsWhileAnotherThreadHasADatagramToActOn_data();
    void pauseLastsWhileAnotherThreadHasADatagramToActOn();
    void pauseLastsWhileTheLinkActsOnWhatTheClientHandedIt();
    void pauseLastsWhileAReaderIsHeldWithWhatItTook_data();
    void pauseLastsWhileAReaderIsHeldWithWhatItTook();

private:
    MyUDP* startedLink(FwMailboxRig* rig, QUdpSocket* device);

    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    std::unique_ptr<FwSimulatedDevice> m_sim;
};

namespace {
// A plain socket playing the device, known to the clock as a peer: a datagram that waits in it, or
// that the test's thread is taking and acting on (under `acting`), holds the library's pauses.
class PeerSocket
{
public:
    PeerSocket()
        : m_peer(FwSkippingClock::instance().addPeer([this]() {
              if (!acting.tryLock())
                  return false;
              char byte;
              const bool idle = ::recv(int(socket.socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0;
              acting.unlock();
              return idle;
          }))
    {
    }
    ~PeerSocket() { FwSkippingClock::instance().removePeer(m_peer); }
    QUdpSocket socket;
    QMutex acting;

private:
    const int m_peer;
};

QByteArray request(quint16 code, quint32 p1, quint32 p2)
{
    BootloaderCommand c;
    c.SetSourceDeviceID(0xFFFF);
    c.SetDestinationDeviceID(0xFFFF);
    c.SetCommandCode(code);
    c.SetParam1(p1);
    c.SetParam2(p2);
    return c.ToByteArray();
}
} // namespace

void tst_fwskippingclock::initTestCase()
{
    FwTest::useSkippingClock();
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
}

void tst_fwskippingclock::cleanup()
{
    m_sim.reset();
}

// A link on the rig's mailbox, started on the PC's address once `device` is bound at the device's
// address and port; null when it cannot be bound.
MyUDP* tst_fwskippingclock::startedLink(FwMailboxRig* rig, QUdpSocket* device)
{
    if (!device->bind(QHostAddress(m_dev), m_devPort))
        return nullptr;
    auto* link = new MyUDP(&rig->mailbox);
    QMetaObject::invokeMethod(
        link, [&]() { link->OnStartClient(false, m_pc); }, Qt::BlockingQueuedConnection);
    return link;
}

void tst_fwskippingclock::pauseWithoutPeersCostsNoRealTime()
{
    const qint64 before = FwPlatform::nowUs();
    QElapsedTimer real;
    real.start();
    FwPlatform::pauseMs(10250);
    QVERIFY2(real.elapsed() < 1000, qPrintable(QString::number(real.elapsed())));
    QVERIFY(FwPlatform::nowUs() - before >= 10250000);
}

void tst_fwskippingclock::pauseLastsWhileTheDeviceHasWorkOnItsWay_data()
{
    // A request from the PC, then at once a pause of 3 s on the library's clock; `minMs` is how long
    // the device's own work keeps it real, `datagrams` what reaches the PC.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("datagrams");
    QTest::addColumn<QString>("event");
    QTest::newRow("answered at once") << "RF" << QStringList() << 0 << 1 << "RX RF 134217728 16 0";
    QTest::newRow("the reply held 400 ms")
        << "RF" << QStringList{"RF:late=1", "RF:latems=400"} << 395 << 1 << "LATE reply 400 ms";
    QTest::newRow("a copy of the reply 400 ms after it")
        << "RF" << QStringList{"RF:dup=1", "RF:dupms=400"} << 395 << 2 << "DUPLICATE reply";
    QTest::newRow("the request delivered again 400 ms later")
        << "RF" << QStringList{"RF:reqcopyms=400"} << 395 << 2 << "RX COPY RF 134217728 16 0";
    QTest::newRow("the device busy 400 ms with the request")
        << "RF" << QStringList{"RF:delay=400"} << 395 << 1 << "RX RF 134217728 16 0";
    QTest::newRow("back in bootloader mode 400 ms after its release")
        << "RP" << QStringList{"RP:rejoin=400"} << 395 << 1 << "REJOINED";
}

void tst_fwskippingclock::pauseLastsWhileTheDeviceHasWorkOnItsWay()
{
    QFETCH(QString, code);
    QFETCH(QStringList, faults);
    QFETCH(int, minMs);
    QFETCH(int, datagrams);
    QFETCH(QString, event);
    BootloaderSimConfig c = FwTest::loopbackDevice(m_dev, m_pc, m_hostPort, m_devPort);
    c.announce = false;
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    m_sim = std::make_unique<FwSimulatedDevice>(c);
    QVERIFY(m_sim->started());
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress(m_pc), m_hostPort));

    const quint16 c16 = BootloaderPersonality::codeFromText(code);
    const QByteArray r =
        c16 == BootloaderCommand::Code('R', 'F') ? request(c16, 0x08000000, 16) : request(c16, 0, 0);
    const qint64 before = FwPlatform::nowUs();
    QElapsedTimer real;
    real.start();
    QCOMPARE(pc.writeDatagram(r, QHostAddress(m_dev), m_devPort), qint64(r.size()));
    FwPlatform::pauseMs(3000);
    const qint64 realMs = real.elapsed();
    QVERIFY(FwPlatform::nowUs() - before >= 3000000);
    QVERIFY2(realMs >= minMs && realMs < minMs + 1500, qPrintable(QString::number(realMs)));
    // The device's work was done within the pause.
    QVERIFY(m_sim->device()->events().contains(event));
    int got = 0;
    for (QDeadlineTimer deadline(1000); got < datagrams && !deadline.hasExpired();) {
        if (pc.hasPendingDatagrams() && pc.receiveDatagram().isValid())
            ++got;
        else
            pc.waitForReadyRead(20);
    }
    QCOMPARE(got, datagrams);
    QVERIFY(!pc.waitForReadyRead(100));
}

void tst_fwskippingclock::pauseLastsWhileAnotherThreadHasADatagramToActOn_data()
{
    // A socket of the library's, read through the platform layer by a thread of its own (the link)
    // or by the pausing thread (the client that borrowed the reading); one datagram reaches it, then
    // a pause of 3 s. `minMs`: how long the pause stays real.
    QTest::addColumn<bool>("otherReader");
    QTest::addColumn<bool>("takenAtOnce"); // read at once, acted on for 300 ms; else read 300 ms later
    QTest::addColumn<int>("minMs");
    QTest::newRow("waiting for another thread, read 300 ms later") << true << false << 250;
    QTest::newRow("read by another thread, acted on for 300 ms") << true << true << 250;
    QTest::newRow("waiting for the pausing thread itself") << false << false << 0;
}

void tst_fwskippingclock::pauseLastsWhileAnotherThreadHasADatagramToActOn()
{
    QFETCH(bool, otherReader);
    QFETCH(bool, takenAtOnce);
    QFETCH(int, minMs);
    QString error;
    const int fd = FwPlatform::openUdp(m_pc, m_hostPort, &error);
    QVERIFY2(fd >= 0, qPrintable(error));
    QByteArray bytes;
    QHostAddress sender;
    quint16 port = 0;
    std::atomic<bool> sent{false};
    std::atomic<bool> taken{false};
    std::atomic<int> got{0};
    auto readDry = [&]() {
        while (FwPlatform::receiveDatagram(fd, 64, &bytes, &sender, &port))
            ++got;
    };
    std::thread reader;
    if (otherReader) {
        // It has read the socket dry before, and takes what comes as the link does.
        readDry();
        reader = std::thread([&]() {
            QByteArray b;
            QHostAddress from;
            quint16 fromPort = 0;
            FwPlatform::receiveDatagram(fd, 64, &b, &from, &fromPort);
            for (QDeadlineTimer deadline(2000); !sent && !deadline.hasExpired();)
                QThread::msleep(1);
            if (takenAtOnce) {
                for (QDeadlineTimer deadline(2000); !deadline.hasExpired();) {
                    if (FwPlatform::receiveDatagram(fd, 64, &b, &from, &fromPort)) {
                        ++got;
                        break;
                    }
                    QThread::msleep(1);
                }
                taken = true;
            }
            QThread::msleep(300);
            while (FwPlatform::receiveDatagram(fd, 64, &b, &from, &fromPort))
                ++got;
        });
        QThread::msleep(50);
    } else {
        readDry();
    }
    QUdpSocket device;
    QVERIFY(device.bind(QHostAddress(m_dev), 0));
    QCOMPARE(device.writeDatagram(request(BootloaderCommand::Code('R', 'P'), 0, 0), QHostAddress(m_pc),
                                  m_hostPort),
             qint64(18));
    QVERIFY(QTest::qWaitFor([&]() { return FwPlatform::hasPendingDatagram(fd) || taken; }, 2000));
    sent = true;
    if (takenAtOnce)
        QVERIFY(QTest::qWaitFor([&]() { return bool(taken); }, 2000));
    const qint64 before = FwPlatform::nowUs();
    QElapsedTimer real;
    real.start();
    FwPlatform::pauseMs(3000);
    const qint64 realMs = real.elapsed();
    if (reader.joinable())
        reader.join();
    else
        readDry();
    FwPlatform::closeFd(fd);
    QVERIFY(FwPlatform::nowUs() - before >= 3000000);
    QVERIFY2(realMs >= minMs && realMs < minMs + 1500, qPrintable(QString::number(realMs)));
    QCOMPARE(got.load(), 1);
}

void tst_fwskippingclock::pauseLastsWhileTheLinkActsOnWhatTheClientHandedIt()
{
    // The link's socket lent to this thread (the client in a run of blocks); a device announces
    // itself, this thread reads the announcement and hands it to the link, then pauses 10.25 s (a
    // wait for a window) at once. In real time the link answers ("B!") within milliseconds of the
    // read: on the library's clock too, not after the pause, each of 20 times.
    FwMailboxRig rig;
    BootloaderMailbox& mailbox = rig.mailbox;
    PeerSocket peer;
    QUdpSocket& device = peer.socket;
    MyUDP* const link = startedLink(&rig, &device);
    QVERIFY(link);
    mailbox.BorrowReading();
    std::atomic<qint64> answeredAt{-1};
    std::atomic<bool> done{false};
    // The device's side: when the answer reaches it, on the library's clock. Until it has looked at
    // the clock the answer is the device's work on its way, however long the scheduler keeps this
    // thread from running.
    std::thread watcher([&]() {
        while (!done) {
            pollfd fd{int(device.socketDescriptor()), POLLIN, 0};
            if (::poll(&fd, 1, 5) > 0) {
                QMutexLocker acting(&peer.acting);
                char bytes[64];
                if (::recv(fd.fd, bytes, sizeof bytes, MSG_DONTWAIT) >= 8 && bytes[6] == 'B' &&
                    bytes[7] == '!')
                    answeredAt = FwPlatform::nowUs();
            }
        }
    });
    const QByteArray announcement = request(BootloaderCommand::Code('B', '?'), 0, 0);
    int late = 0;
    QString lateness;
    for (int i = 0; i < 20; ++i) {
        answeredAt = -1;
        QCOMPARE(device.writeDatagram(announcement, QHostAddress(m_pc), m_hostPort),
                 qint64(announcement.size()));
        QThread::msleep(20);
        const qint64 read = FwPlatform::nowUs();
        mailbox.ReadWhilePaused();
        FwPlatform::pauseMs(10250);
        QVERIFY(QTest::qWaitFor([&]() { return answeredAt.load() >= 0; }, 2000));
        const qint64 afterRead = answeredAt.load() - read;
        if (afterRead >= 1000000) {
            ++late;
            lateness = QString::number(double(afterRead) / 1e6, 'f', 3);
        }
    }
    done = true;
    watcher.join();
    mailbox.ReturnReading();
    QVERIFY(link->stopThread(5000));
    delete link;
    QVERIFY2(late == 0,
             qPrintable(QStringLiteral("%1 of 20 answers after the pause (the last %2 s after the read)")
                            .arg(late)
                            .arg(lateness)));
}

void tst_fwskippingclock::pauseLastsWhileAReaderIsHeldWithWhatItTook_data()
{
    // A device announces itself to the link's socket; the thread of the library that reads it is held
    // at one point of its reading while another thread pauses: the announcement is then neither in
    // the socket nor acted on yet, and the pause must not end before the reader goes on.
    QTest::addColumn<bool>("lent");  // read by this thread (the client's borrowed reading), else the link
    QTest::addColumn<bool>("got");   // held at the receive that took it, else at the one that found none
    QTest::addColumn<bool>("noted"); // held once the clock has noted that receive, else before
    QTest::newRow("the link took it and has not said so yet") << false << true << false;
    QTest::newRow("the client found the socket dry and has not handed it over yet") << true << false << true;
}

void tst_fwskippingclock::pauseLastsWhileAReaderIsHeldWithWhatItTook()
{
    QFETCH(bool, lent);
    QFETCH(bool, got);
    QFETCH(bool, noted);
    FwMailboxRig rig;
    BootloaderMailbox& mailbox = rig.mailbox;
    // Not a peer of the clock: once the link has answered, nothing is on its way.
    QUdpSocket device;
    MyUDP* const link = startedLink(&rig, &device);
    QVERIFY(link);
    if (lent)
        mailbox.BorrowReading();

    // The reader is held until the other thread has begun its pause, and 300 ms more; a pause
    // that ends meanwhile was jumped over with the announcement in the reader's hands.
    QSemaphore held;
    std::atomic<bool> pausing{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> heldOnce{false};
    std::atomic<bool> endedWhileHeld{false};
    std::atomic<bool> tookOne{false};
    std::atomic<bool> armed{true};
    const std::thread::id main = std::this_thread::get_id();
    FwSkippingClock::instance().setReceiveHook([&](bool gotNow, bool notedNow) {
        if ((std::this_thread::get_id() == main) != lent)
            return;
        if (gotNow)
            tookOne = true;
        if (gotNow != got || notedNow != noted || !tookOne || !armed.exchange(false))
            return;
        held.release();
        for (QDeadlineTimer deadline(5000); !pausing && !deadline.hasExpired();)
            QThread::msleep(1);
        QThread::msleep(300);
        endedWhileHeld = ended.load();
        heldOnce = true;
    });
    std::thread pauser([&]() {
        if (!held.tryAcquire(1, 5000))
            return;
        pausing = true;
        FwPlatform::pauseMs(3000);
        ended = true;
    });

    const QByteArray announcement = request(BootloaderCommand::Code('B', '?'), 0, 0);
    QCOMPARE(device.writeDatagram(announcement, QHostAddress(m_pc), m_hostPort), qint64(announcement.size()));
    for (QDeadlineTimer deadline(5000); !heldOnce && !deadline.hasExpired();) {
        if (lent)
            mailbox.ReadWhilePaused();
        QThread::msleep(1);
    }
    pauser.join();
    FwSkippingClock::instance().setReceiveHook(nullptr);
    if (lent)
        mailbox.ReturnReading();
    QVERIFY(link->stopThread(5000));
    delete link;
    QVERIFY(heldOnce);
    QVERIFY(ended);
    QVERIFY(!endedWhileHeld);
}

QTEST_GUILESS_MAIN(tst_fwskippingclock)
#include "tst_fwskippingclock.moc"
