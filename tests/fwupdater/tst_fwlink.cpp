#include "common/queuedsignalspy.h"
#include "common/testenv.h"
#include "common/udpflood.h"
#include "fwmailboxrig.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/myudp.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkDatagram>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QUdpSocket>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <thread>

// The bootloader link on loopback, against a bare UDP peer playing the device: announcement and
// answer, bootloader ID, address change, timeout warning, and which datagrams it takes.
class tst_fwlink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void announcementIsAnsweredAndDeviceIdentified();
    void announcementAnsweredBeforeTheEndIsNotAskedAboutAfterIt();
    void announcementsDuringASession_data();
    void announcementsDuringASession();
    void announcementTheClientReadsIsJudgedOnce_data();
    void announcementTheClientReadsIsJudgedOnce();
    void copyWaitingInTheSocketIsJudgedBeforeTheNextRequest();
    void clientSendsItselfOnlyWhenNothingWaits();
    void borrowedReadingJudgesACopyBeforeTheNextRequest();
    void lateCopyOfABusyLengthEndsTrust();
    void borrowedReadingStillAnswersTheTimeoutWarning();
    void borrowedReadingHandsTheLinkTheBootloaderId();
    void replyThatBeatsTheWaitIsKept();
    void dropsForeignAndDamagedDatagrams_data();
    void dropsForeignAndDamagedDatagrams();
    void setIpMovesTheDevice();
    void timeoutWarningIsAnswered();
    void automaticSearchWalksTheCards();
    void floodDoesNotHoldTheClient_data();
    void floodDoesNotHoldTheClient();
    // Last: a stop is for good.
    void stopEndsAWaitReadingAFloodAtOnce();

private:
    static QByteArray header(quint16 code, quint32 p1 = 0, quint32 p2 = 0);
    QNetworkDatagram receive(QUdpSocket* socket, int timeoutMs = 3000);
    void startAndAnnounce();
    // Has the link send a request for the client, awaiting `code`; true when the device got it.
    bool request(quint16 code, quint32 p1 = 0, quint32 p2 = 0);
    // A reply of `code` with "OK" and 18 data bytes of `fill`.
    static QByteArray okReply(quint16 code, char fill);
    void send(QByteArray bytes, QUdpSocket* from = nullptr);

    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    QMutex m_mutex;
    QWaitCondition m_wait;
    BootloaderCommand m_sent;
    BootloaderCommand m_received;
    BootloaderMailbox* m_mailbox = nullptr;
    MyUDP* m_link = nullptr;
    QUdpSocket* m_device = nullptr;
};

QByteArray tst_fwlink::header(quint16 code, quint32 p1, quint32 p2)
{
    BootloaderCommand c;
    c.SetCommandCode(code);
    c.SetParam1(p1);
    c.SetParam2(p2);
    return c.ToByteArray();
}

QNetworkDatagram tst_fwlink::receive(QUdpSocket* socket, int timeoutMs)
{
    if (!socket->hasPendingDatagrams() && !socket->waitForReadyRead(timeoutMs))
        return QNetworkDatagram();
    return socket->receiveDatagram();
}

void tst_fwlink::send(QByteArray bytes, QUdpSocket* from)
{
    (from ? from : m_device)->writeDatagram(bytes, QHostAddress(m_pc), m_hostPort);
}

void tst_fwlink::initTestCase()
{
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
    m_mailbox = new BootloaderMailbox(&m_mutex, &m_wait, &m_sent, &m_received);
    m_link = new MyUDP(m_mailbox);
}

void tst_fwlink::init()
{
    m_device = new QUdpSocket;
    QVERIFY(m_device->bind(QHostAddress(m_dev), m_devPort));
}

void tst_fwlink::cleanup()
{
    QMetaObject::invokeMethod(m_link, &MyUDP::OnStopClient, Qt::BlockingQueuedConnection);
    delete m_device;
    m_device = nullptr;
}

void tst_fwlink::startAndAnnounce()
{
    QMetaObject::invokeMethod(m_link, "OnStartClient", Qt::BlockingQueuedConnection, Q_ARG(bool, false),
                              Q_ARG(QString, m_pc));
    send(header(BootloaderCommand::Code('B', '?')));
}

bool tst_fwlink::request(quint16 code, quint32 p1, quint32 p2)
{
    QMetaObject::invokeMethod(m_link, "OnSendData", Qt::BlockingQueuedConnection,
                              Q_ARG(QByteArray, header(code, p1, p2)), Q_ARG(unsigned short, code));
    return receive(m_device).isValid();
}

QByteArray tst_fwlink::okReply(quint16 code, char fill)
{
    return header(code, quint32('O') | (quint32('K') << 8)) + QByteArray(18, fill);
}

void tst_fwlink::announcementIsAnsweredAndDeviceIdentified()
{
    // Emitted in the link's thread.
    QueuedSignalSpy announced(m_link, &MyUDP::NorvaDeviceAnnounced);
    QueuedSignalSpy detected(m_link, &MyUDP::NorvaDeviceDetected);
    startAndAnnounce();
    // "B!" to the broadcast address (here the device's) with the PC's address, first octet at byte 8.
    const QNetworkDatagram answer = receive(m_device);
    QVERIFY(answer.isValid());
    QCOMPARE(answer.data().mid(6, 2), QByteArray("B!"));
    const quint32 pc = QHostAddress(m_pc).toIPv4Address();
    QCOMPARE(quint8(answer.data().at(8)), quint8(pc >> 24));
    QCOMPARE(quint8(answer.data().at(11)), quint8(pc & 0xFF));
    QCOMPARE(answer.senderPort(), int(m_hostPort));
    // The client asks for the bootloader ID ("GM", with its retries): the link only says so, once
    // for announcements that come together.
    QVERIFY(announced.wait(3000) || announced.count() == 1);
    send(header(BootloaderCommand::Code('B', '?')));
    QVERIFY(receive(m_device).isValid());
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 2, 3000);
    QVERIFY(m_mailbox->TakeAnnouncement());
    QVERIFY(!m_mailbox->TakeAnnouncement());
    QVERIFY(!receive(m_device, 300).isValid()); // no "GM" of the link's own
    // The reply carries the bootloader ID.
    send(header(BootloaderCommand::Code('G', 'M'), 6));
    QVERIFY(detected.wait(3000) || detected.count() == 1);
    QTRY_COMPARE_WITH_TIMEOUT(detected.count(), 1, 3000);
    QCOMPARE(detected.first().first().value<uint32_t>(), uint32_t(6));
}

void tst_fwlink::announcementAnsweredBeforeTheEndIsNotAskedAboutAfterIt()
{
    // The session's device announces itself again before it answered "GM" (it may have missed the
    // "B!"): the link answers it and tells the client, whose thread runs the procedure then. The
    // procedure ends its session while the link's thread is still busy (its stop not yet acted on),
    // and returns. What the link told the client is not asked about then: no "GM" goes out, none is
    // sent again and again to a link that has stopped, and the client's thread is free at once for
    // the next procedure.
    // A library of its own, wired as the facade wires it: its client's stop is for good.
    const quint16 gm = BootloaderCommand::Code('G', 'M');
    FwMailboxRig rig;
    auto* link = new MyUDP(&rig.mailbox);
    auto* client = new DeviceFirmwareUpdater(&rig.mailbox);
    connect(client, &DeviceFirmwareUpdater::SendData, link, &MyUDP::OnSendData, Qt::BlockingQueuedConnection);
    connect(client, &DeviceFirmwareUpdater::StopUdpClient, link, &MyUDP::OnStopClient);
    connect(link, &MyUDP::NorvaDeviceAnnounced, client, &DeviceFirmwareUpdater::OnNorvaDeviceAnnounced);
    QSemaphore announcedOnce, identified, ended, linkFree;
    std::atomic<bool> procedureDone{false};
    // The procedure, in the client's thread: it asks the announced device for its ID, works, ends.
    QMetaObject::invokeMethod(
        client,
        [&]() {
            announcedOnce.tryAcquire(1, 5000);
            client->OnNorvaDeviceAnnounced();
            identified.release();
            ended.tryAcquire(1, 5000);
            client->EndSession();
            procedureDone = true;
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(link, "OnStartClient", Qt::BlockingQueuedConnection, Q_ARG(bool, false),
                              Q_ARG(QString, m_pc));
    send(header(BootloaderCommand::Code('B', '?')));
    QCOMPARE(receive(m_device).data().mid(6, 2), QByteArray("B!"));
    QThread::msleep(50);
    announcedOnce.release();
    QCOMPARE(receive(m_device).data().mid(6, 2), QByteArray("GM"));
    // Again, before its "GM" reply: answered.
    send(header(BootloaderCommand::Code('B', '?')));
    QCOMPARE(receive(m_device).data().mid(6, 2), QByteArray("B!"));
    QThread::msleep(50);
    send(header(gm, 5));
    QVERIFY(identified.tryAcquire(1, 3000));
    QCOMPARE(client->GetDetectedBootloaderId(), 5u);
    // The link's thread busy while the procedure ends.
    QMetaObject::invokeMethod(
        link, [&]() { linkFree.tryAcquire(1, 5000); }, Qt::QueuedConnection);
    ended.release();
    QVERIFY(QTest::qWaitFor([&]() { return procedureDone.load(); }, 3000));
    QThread::msleep(100);
    linkFree.release();
    // The next procedure finds the client's thread free.
    QElapsedTimer next;
    next.start();
    bool ran = false;
    QMetaObject::invokeMethod(
        client, [&]() { ran = true; }, Qt::BlockingQueuedConnection);
    QVERIFY(ran);
    QVERIFY2(next.elapsed() < 1000,
             qPrintable(QStringLiteral("the next procedure waited %1 ms").arg(next.elapsed())));
    const QNetworkDatagram after = receive(m_device, 300);
    QVERIFY2(!after.isValid(), after.data().mid(6, 2).constData());
    QVERIFY(client->stopThread(15000));
    QVERIFY(link->stopThread(5000));
    delete client;
    delete link;
}

void tst_fwlink::announcementsDuringASession_data()
{
    QTest::addColumn<bool>("identified"); // the device answered "GM" before the announcement
    QTest::addColumn<int>("afterMs");     // the announcement this long after the first
    QTest::addColumn<bool>("fromAnother");
    QTest::addColumn<bool>("answered"); // with "B!"
    QTest::addColumn<bool>("trusted");
    QTest::newRow("the session's device again, not yet identified: it may have missed the B!")
        << false << 0 << false << true << true;
    QTest::newRow("the session's device, identified, within the copy window: a copy")
        << true << 0 << false << false << true;
    QTest::newRow("from its address once identified, past the copy window: another device")
        << true << 400 << false << false << false;
    QTest::newRow("another address, not yet identified") << false << 0 << true << false << false;
    QTest::newRow("another address, identified") << true << 0 << true << false << false;
}

void tst_fwlink::announcementsDuringASession()
{
    QFETCH(bool, identified);
    QFETCH(int, afterMs);
    QFETCH(bool, fromAnother);
    QFETCH(bool, answered);
    QFETCH(bool, trusted);
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    if (identified) {
        const quint16 gm = BootloaderCommand::Code('G', 'M');
        QVERIFY(request(gm));
        send(header(gm, 5));
        BootloaderCommand got;
        QVERIFY(m_mailbox->WaitForReply(3000, &got));
    }
    if (afterMs > 0) {
        // The link reads something past the copy window: an announcement read after it surely came
        // after the window.
        QTest::qWait(qMax<qint64>(0, afterMs - 100 - sinceFirst.elapsed()));
        send(header(BootloaderCommand::Code('Q', 'U')));
        QTest::qWait(100);
    }
    QScopedPointer<QUdpSocket> other(new QUdpSocket);
    if (fromAnother) {
        QVERIFY(other->bind(QHostAddress(TestEnv::uniqueLoopbackAddress()), m_devPort));
        send(header(BootloaderCommand::Code('B', '?')), other.data());
    } else {
        send(header(BootloaderCommand::Code('B', '?')));
    }
    const QNetworkDatagram answer = receive(m_device, 500);
    QCOMPARE(answer.isValid() && answer.data().mid(6, 2) == QByteArray("B!"), answered);
    QTRY_COMPARE_WITH_TIMEOUT(m_mailbox->ReadsTrusted(), trusted, 2000);
}

void tst_fwlink::announcementTheClientReadsIsJudgedOnce_data()
{
    QTest::addColumn<bool>("identified");  // the device answered "GM" before the announcement
    QTest::addColumn<bool>("fromAnother"); // from another address
    QTest::addColumn<bool>("answered");    // with "B!"
    QTest::addColumn<bool>("trusted");
    QTest::newRow("a copy of the session's device's announcement, read within the copy window")
        << true << false << false << true;
    QTest::newRow("the session's device again, not yet identified") << false << false << true << true;
    QTest::newRow("another device's") << true << true << false << false;
}

void tst_fwlink::announcementTheClientReadsIsJudgedOnce()
{
    // An announcement comes 150 ms after the one that opened the session, while the client reads the
    // socket itself; the link's thread is busy, and acts on it only once the client has found the
    // socket empty again past the copy window: it acts on what the announcement was when it was read.
    QFETCH(bool, identified);
    QFETCH(bool, fromAnother);
    QFETCH(bool, answered);
    QFETCH(bool, trusted);
    startAndAnnounce();
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    QVERIFY(receive(m_device).isValid()); // "B!"
    if (identified) {
        const quint16 gm = BootloaderCommand::Code('G', 'M');
        QVERIFY(request(gm));
        send(header(gm, 5));
        QVERIFY(m_mailbox->WaitForReply(3000, nullptr));
    }
    m_mailbox->BorrowReading();
    std::atomic<bool> linkBusy{true};
    QMetaObject::invokeMethod(
        m_link,
        [&linkBusy]() {
            while (linkBusy)
                QThread::msleep(5);
        },
        Qt::QueuedConnection);
    QScopedPointer<QUdpSocket> other(new QUdpSocket);
    QVERIFY(other->bind(QHostAddress(TestEnv::uniqueLoopbackAddress()), m_devPort));
    QTest::qWait(int(qMax<qint64>(0, 150 - sinceFirst.elapsed())));
    send(header(BootloaderCommand::Code('B', '?')), fromAnother ? other.data() : nullptr);
    QTest::qWait(30);
    m_mailbox->ReadWhilePaused();
    QTest::qWait(int(qMax<qint64>(0, 400 - sinceFirst.elapsed())));
    m_mailbox->ReadWhilePaused();
    linkBusy = false;
    m_mailbox->ReturnReading();
    const QNetworkDatagram answer = receive(m_device, 500);
    QCOMPARE(answer.isValid() && answer.data().mid(6, 2) == QByteArray("B!"), answered);
    QTRY_COMPARE_WITH_TIMEOUT(m_mailbox->ReadsTrusted(), trusted, 2000);
    QTest::qWait(100);
    QCOMPARE(m_mailbox->ReadsTrusted(), trusted);
}

void tst_fwlink::replyThatBeatsTheWaitIsKept()
{
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const QByteArray request = header(BootloaderCommand::Code('B', 'V'));
    QMetaObject::invokeMethod(m_link, "OnSendData", Qt::BlockingQueuedConnection, Q_ARG(QByteArray, request),
                              Q_ARG(unsigned short, BootloaderCommand::Code('B', 'V')));
    const QNetworkDatagram got = receive(m_device);
    QCOMPARE(got.data(), request);
    send(header(BootloaderCommand::Code('B', 'V'), 0x0103));
    // Answered before anyone waits; a later stray datagram does not replace the reply.
    QTRY_COMPARE_WITH_TIMEOUT(m_mailbox->LastReceived().GetCommandArrayCmd(),
                              BootloaderCommand::Code('B', 'V'), 3000);
    send(header(BootloaderCommand::Code('Q', 'U')));
    QTRY_COMPARE_WITH_TIMEOUT(m_mailbox->LastReceived().GetCommandArrayCmd(),
                              BootloaderCommand::Code('Q', 'U'), 3000);
    BootloaderCommand reply;
    QVERIFY(m_mailbox->WaitForReply(0, &reply));
    QCOMPARE(reply.GetParam1(), 0x0103u);
}

void tst_fwlink::copyWaitingInTheSocketIsJudgedBeforeTheNextRequest()
{
    // A reply that arrives twice: the copy is still in the socket when the next request goes out.
    // Replies carry no address, so it would pass for the next request's answer; it is handed over,
    // and dropped, before the next request is armed.
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const quint16 re = BootloaderCommand::Code('R', 'E');
    QVERIFY(request(re, 0, 16));
    const QByteArray reply = okReply(re, 'a');
    send(reply);
    QVERIFY(m_mailbox->WaitForReply(3000, nullptr));
    // The link is busy while the copy comes; the next request is queued behind it, and queued
    // calls run before the socket is looked at again.
    QMetaObject::invokeMethod(
        m_link, []() { QThread::msleep(300); }, Qt::QueuedConnection);
    QTest::qWait(50);
    send(reply);
    QVERIFY(request(re, 16, 16));
    QVERIFY(!m_mailbox->WaitForReply(300, nullptr));
    // The next request's own reply is taken.
    send(okReply(re, 'b'));
    BootloaderCommand got;
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetData()[0], quint8('b'));
}

void tst_fwlink::clientSendsItselfOnlyWhenNothingWaits()
{
    // The client sends on the link's socket itself, but not while a datagram waits there unread:
    // the link must judge it first, against the request it answers.
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const quint16 re = BootloaderCommand::Code('R', 'E');
    // (Not while the link is still busy with the announcement.)
    bool sent = false;
    QTRY_VERIFY_WITH_TIMEOUT(sent || (sent = m_mailbox->SendDirect(re, header(re, 0, 16))), 3000);
    QCOMPARE(receive(m_device).data(), header(re, 0, 16));
    send(okReply(re, 'a'));
    QVERIFY(m_mailbox->WaitForReply(3000, nullptr));
    QMetaObject::invokeMethod(
        m_link, []() { QThread::msleep(400); }, Qt::QueuedConnection);
    QTest::qWait(50);
    send(okReply(re, 'a')); // a copy, while the link is busy
    QTest::qWait(50);
    QVERIFY(!m_mailbox->SendDirect(re, header(re, 16, 16)));
    QVERIFY(!receive(m_device, 100).isValid());
    // Once the link has taken the copy, the client sends itself again.
    sent = false;
    QTRY_VERIFY_WITH_TIMEOUT(sent || (sent = m_mailbox->SendDirect(re, header(re, 16, 16))), 3000);
    QCOMPARE(receive(m_device).data(), header(re, 16, 16));
    QVERIFY(!m_mailbox->WaitForReply(200, nullptr));
    send(okReply(re, 'b'));
    BootloaderCommand got;
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetData()[0], quint8('b'));
}

void tst_fwlink::borrowedReadingJudgesACopyBeforeTheNextRequest()
{
    // While the client reads the socket itself, a copy behind the reply is judged against the
    // request it answers when the client sends the next one.
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    m_mailbox->BorrowReading();
    const quint16 re = BootloaderCommand::Code('R', 'E');
    QVERIFY(m_mailbox->SendDirect(re, header(re, 0, 16)));
    QVERIFY(receive(m_device).isValid());
    send(okReply(re, 'a'));
    send(okReply(re, 'a'));
    BootloaderCommand got;
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetData()[0], quint8('a'));
    QTest::qWait(50);
    QVERIFY(m_mailbox->SendDirect(re, header(re, 16, 16)));
    QVERIFY(receive(m_device).isValid());
    QVERIFY(!m_mailbox->WaitForReply(300, &got));
    send(okReply(re, 'b'));
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetData()[0], quint8('b'));
    m_mailbox->ReturnReading();
}

void tst_fwlink::lateCopyOfABusyLengthEndsTrust()
{
    // Block 0 is sent twice and two replies come, but one is a copy made on the way: the reply to the
    // first send is still late. It comes once block 1 is armed with the same length (a length still
    // busy: the client never asks one), and nothing in it tells it from block 1's answer: it is taken.
    // Block 1's own reply, with other bytes, shows what the fault model cannot explain: the reads of
    // the session are no longer trusted.
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const quint16 re = BootloaderCommand::Code('R', 'E');
    QVERIFY(request(re, 0, 16));
    QVERIFY(!m_mailbox->WaitForReply(100, nullptr));
    QVERIFY(request(re, 0, 16));
    const QByteArray blockA =
        QByteArray::fromHex("434F0000000052454F4B0000000000007CB8") + QByteArray(18, 'a');
    send(blockA);
    send(blockA);
    BootloaderCommand got;
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetData()[0], quint8('a'));
    QTest::qWait(100);
    QVERIFY(request(re, 16, 16));
    send(blockA);
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetData()[0], quint8('a'));
    QVERIFY(m_mailbox->ReadsTrusted());
    send(okReply(re, 'b'));
    QTRY_VERIFY_WITH_TIMEOUT(!m_mailbox->ReadsTrusted(), 3000);
}

void tst_fwlink::borrowedReadingStillAnswersTheTimeoutWarning()
{
    // The client hands the link what it must act on: the timeout warning is answered with "B!",
    // and, as always, the answer clears the awaited code.
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    m_mailbox->BorrowReading();
    const quint16 se = BootloaderCommand::Code('S', 'E');
    QVERIFY(m_mailbox->SendDirect(se, header(se, 0, 0)));
    QVERIFY(receive(m_device).isValid());
    send(header(BootloaderCommand::Code('T', 'W'), 0, 0));
    QVERIFY(!m_mailbox->WaitForReply(300, nullptr));
    const QNetworkDatagram answer = receive(m_device);
    QCOMPARE(answer.data().mid(6, 2), QByteArray("B!"));
    QCOMPARE(answer.data().mid(8, 8), QByteArray(8, '\0'));
    send(header(se, quint32('O') | (quint32('K') << 8)));
    QVERIFY(!m_mailbox->WaitForReply(300, nullptr));
    // Taken back, the link reads again.
    m_mailbox->ReturnReading();
    send(header(BootloaderCommand::Code('Q', 'U'), 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(m_mailbox->LastReceived().GetCommandArrayCmd(),
                              BootloaderCommand::Code('Q', 'U'), 3000);
}

void tst_fwlink::borrowedReadingHandsTheLinkTheBootloaderId()
{
    // A reply the link acts on ("GM") reaches it while the client reads, and still ends the
    // client's wait.
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    QueuedSignalSpy detected(m_link, &MyUDP::NorvaDeviceDetected);
    m_mailbox->BorrowReading();
    const quint16 gm = BootloaderCommand::Code('G', 'M');
    QVERIFY(m_mailbox->SendDirect(gm, header(gm)));
    QVERIFY(receive(m_device).isValid());
    send(header(gm, 7));
    BootloaderCommand got;
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetParam1(), 7u);
    m_mailbox->ReturnReading();
    QTRY_COMPARE_WITH_TIMEOUT(detected.count(), 1, 3000);
    QCOMPARE(detected.first().first().value<uint32_t>(), uint32_t(7));
}

void tst_fwlink::dropsForeignAndDamagedDatagrams_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("other address") << 0;
    QTest::newRow("bad header crc") << 1;
    QTest::newRow("longer than the buffer") << 2;
    QTest::newRow("wrong magic") << 3;
    QTest::newRow("wrong source port") << 4;
    QTest::newRow("shorter than a header") << 5;
}

void tst_fwlink::dropsForeignAndDamagedDatagrams()
{
    QFETCH(int, kind);
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const quint16 re = BootloaderCommand::Code('R', 'E');
    QVERIFY(request(re, 0, 16));
    QByteArray reply = okReply(re, 'd');
    QScopedPointer<QUdpSocket> other(new QUdpSocket);
    switch (kind) {
    case 0: {
        const QString stranger = TestEnv::uniqueLoopbackAddress();
        QVERIFY(other->bind(QHostAddress(stranger), m_devPort));
        send(reply, other.data());
        break;
    }
    case 1:
        reply[16] = char(reply.at(16) ^ 0x01);
        send(reply);
        break;
    case 2:
        send(reply + QByteArray(2001, 'x'));
        break;
    case 3:
        reply[0] = 'O';
        reply[1] = 'C';
        send(reply);
        break;
    case 4:
        QVERIFY(other->bind(QHostAddress(m_dev), 0));
        send(reply, other.data());
        break;
    case 5:
        send(reply.left(17));
        break;
    }
    BootloaderCommand got;
    QVERIFY(!m_mailbox->WaitForReply(500, &got));
    // The device's own, good reply still gets through.
    send(okReply(re, 'd'));
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
    QCOMPARE(got.GetDataLength(), 18u);
}

void tst_fwlink::setIpMovesTheDevice()
{
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const QString moved = TestEnv::uniqueLoopbackAddress();
    QUdpSocket there;
    QVERIFY(there.bind(QHostAddress(moved), m_devPort));
    send(header(BootloaderCommand::Code('S', 'I'), 0, QHostAddress(moved).toIPv4Address()));
    QTest::qWait(300);
    const quint16 bv = BootloaderCommand::Code('B', 'V');
    QMetaObject::invokeMethod(m_link, "OnSendData", Qt::BlockingQueuedConnection,
                              Q_ARG(QByteArray, header(bv)), Q_ARG(unsigned short, bv));
    QVERIFY(receive(&there).isValid());
    // Replies from the new address are the device's.
    send(header(bv, 0x0104), &there);
    BootloaderCommand got;
    QVERIFY(m_mailbox->WaitForReply(3000, &got));
}

void tst_fwlink::timeoutWarningIsAnswered()
{
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const quint16 se = BootloaderCommand::Code('S', 'E');
    QMetaObject::invokeMethod(m_link, "OnSendData", Qt::BlockingQueuedConnection,
                              Q_ARG(QByteArray, header(se)), Q_ARG(unsigned short, se));
    QVERIFY(receive(m_device).isValid());
    send(header(BootloaderCommand::Code('T', 'W')));
    const QNetworkDatagram answer = receive(m_device);
    QCOMPARE(answer.data().mid(6, 2), QByteArray("B!"));
    QCOMPARE(answer.data().mid(8, 8), QByteArray(8, '\0'));
    // The warning's answer cleared the awaited code: the erase reply no longer ends the wait.
    send(header(se, quint32('O') | (quint32('K') << 8)));
    QVERIFY(!m_mailbox->WaitForReply(400, nullptr));
}

void tst_fwlink::automaticSearchWalksTheCards()
{
    const QString second = TestEnv::uniqueLoopbackAddress();
    const QString pc = m_pc;
    FwPlatform::setNetworkCardsProvider([pc, second]() {
        return LocalNetworkCardList{LocalNetworkCard{"a", pc}, LocalNetworkCard{"b", second}};
    });
    FwPlatform::setCardSearchIntervalMs(300);
    QMetaObject::invokeMethod(m_link, "OnStartClient", Qt::BlockingQueuedConnection, Q_ARG(bool, true),
                              Q_ARG(QString, QString()));
    // The link moves to the second card after one interval: an announcement there is answered with
    // that card's address.
    QNetworkDatagram answer;
    for (int i = 0; i < 50 && !answer.isValid(); ++i) {
        m_device->writeDatagram(header(BootloaderCommand::Code('B', '?')), QHostAddress(second), m_hostPort);
        answer = receive(m_device, 100);
    }
    QVERIFY(answer.isValid());
    QCOMPARE(answer.data().mid(6, 2), QByteArray("B!"));
    const quint32 card = QHostAddress(second).toIPv4Address();
    QCOMPARE(quint8(answer.data().at(8)), quint8(card >> 24));
    QCOMPARE(quint8(answer.data().at(11)), quint8(card & 0xFF));
    FwPlatform::setNetworkCardsProvider([pc]() { return LocalNetworkCardList{LocalNetworkCard{"lo", pc}}; });
    FwPlatform::setCardSearchIntervalMs(5500);
}

void tst_fwlink::floodDoesNotHoldTheClient_data()
{
    QTest::addColumn<bool>("borrowed");
    QTest::newRow("the link reads") << false;
    QTest::newRow("the client reads") << true;
}

void tst_fwlink::floodDoesNotHoldTheClient()
{
    // A stranger floods the PC's port from the device port, faster than it can be read: the client's
    // sends, waits and hand-overs end in their time.
    QFETCH(bool, borrowed);
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const quint16 re = BootloaderCommand::Code('R', 'E');
    const quint16 bv = BootloaderCommand::Code('B', 'V');
    UdpFlood flood(TestEnv::uniqueLoopbackAddress(), m_devPort, m_pc, m_hostPort, {okReply(re, 'x')}, 8000);
    QVERIFY2(flood.start(), qPrintable(flood.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(flood.sent() > 20000, 3000);
    const auto within = [](const QElapsedTimer& t, qint64 ms) {
        return t.elapsed() < ms
                   ? QByteArray()
                   : QStringLiteral("took %1 ms, more than %2").arg(t.elapsed()).arg(ms).toUtf8();
    };
    // The client sends itself when it may, else hands the request to the link, as Send does.
    const auto sendRequest = [&](quint16 code, quint32 p1) {
        if (!m_mailbox->SendDirect(code, header(code, p1, 16)))
            QMetaObject::invokeMethod(m_link, "OnSendData", Qt::BlockingQueuedConnection,
                                      Q_ARG(QByteArray, header(code, p1, 16)), Q_ARG(unsigned short, code));
    };

    QElapsedTimer t;
    t.start();
    if (borrowed)
        m_mailbox->BorrowReading();
    QVERIFY2(t.elapsed() < 500, within(t, 500).constData());
    for (quint32 i = 0; i < 3; ++i) {
        t.start();
        sendRequest(re, i * 16);
        QVERIFY2(t.elapsed() < 500, within(t, 500).constData());
        QVERIFY(receive(m_device).isValid());
        t.start();
        QVERIFY(!m_mailbox->WaitForReply(100, nullptr));
        QVERIFY2(t.elapsed() < 100 + 250, within(t, 100 + 250).constData());
        QVERIFY(flood.running());
    }
    QVERIFY(flood.running());
    flood.stop();

    // A storm that can be read (a flood faster than the reader drops replies in the system): the
    // device's reply, among the storm's datagrams, ends the wait. Should one still be crowded out,
    // it is asked for again, as the client does.
    UdpFlood storm(TestEnv::uniqueLoopbackAddress(), m_devPort, m_pc, m_hostPort, {okReply(re, 'x')}, 8000, 1,
                   200);
    QVERIFY2(storm.start(), qPrintable(storm.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(storm.sent() > 1000, 3000);
    BootloaderCommand got;
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
        sendRequest(bv, 0);
        QVERIFY(receive(m_device).isValid());
        send(header(bv, 0x0104));
        answered = m_mailbox->WaitForReply(300, &got);
    }
    QVERIFY(answered);
    QCOMPARE(got.GetParam1(), 0x0104u);
    t.start();
    if (borrowed)
        m_mailbox->ReturnReading();
    QVERIFY2(t.elapsed() < 500, within(t, 500).constData());
    QVERIFY(storm.running());
}

void tst_fwlink::stopEndsAWaitReadingAFloodAtOnce()
{
    // The waiter reads the socket itself and a flood never lets it run dry, so it holds the mailbox
    // all the while: the host's stop (closing the program or the link) still ends the wait at once,
    // and does not wait for it.
    startAndAnnounce();
    QVERIFY(receive(m_device).isValid()); // "B!"
    const quint16 re = BootloaderCommand::Code('R', 'E');
    UdpFlood flood(TestEnv::uniqueLoopbackAddress(), m_devPort, m_pc, m_hostPort, {okReply(re, 'x')}, 8000);
    QVERIFY2(flood.start(), qPrintable(flood.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(flood.sent() > 20000, 3000);
    m_mailbox->BorrowReading();
    if (!m_mailbox->SendDirect(re, header(re, 0, 16)))
        QMetaObject::invokeMethod(m_link, "OnSendData", Qt::BlockingQueuedConnection,
                                  Q_ARG(QByteArray, header(re, 0, 16)), Q_ARG(unsigned short, re));
    std::atomic<qint64> waitedMs{-1};
    std::thread waiter([this, &waitedMs]() {
        QElapsedTimer t;
        t.start();
        m_mailbox->WaitForReply(6000, nullptr);
        waitedMs = t.elapsed();
    });
    QTest::qWait(300);
    QElapsedTimer t;
    t.start();
    m_mailbox->Stop();
    const qint64 stopMs = t.elapsed();
    waiter.join();
    QVERIFY(flood.running());
    flood.stop();
    QVERIFY2(stopMs < 1000, qPrintable(QStringLiteral("the stop took %1 ms").arg(stopMs)));
    QVERIFY2(waitedMs < 300 + 1000, qPrintable(QStringLiteral("the wait took %1 ms").arg(waitedMs)));
    QVERIFY(!m_mailbox->WaitForReply(2000, nullptr));
    m_mailbox->ReturnReading();
}

QTEST_GUILESS_MAIN(tst_fwlink)
#include "tst_fwlink.moc"
