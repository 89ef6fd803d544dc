// Datagrams read straight from a bound socket's descriptor, and the wait on that socket and a wake
// descriptor, over loopback.
#include "platform/udpdatagramreader.h"

#include <QElapsedTimer>
#include <QUdpSocket>
#include <QtTest>

#include <net/if.h>

class tst_udpdatagramreader : public QObject
{
    Q_OBJECT
private slots:
    void readTellsSenderPortAndInterface();
    void longDatagramIsCut();
    void waitEnds_data();
    void waitEnds();
};

namespace {
// Port 0 lets the system pick a free port, so tests don't collide; callers learn it from
// localPort().
bool bindOn(QUdpSocket* socket, const char* address)
{
    return socket->bind(QHostAddress(QString::fromLatin1(address)), 0);
}
} // namespace

// Sender and receiver use different loopback addresses, so a read that reported the receiver's own
// address as the sender would fail.
void tst_udpdatagramreader::readTellsSenderPortAndInterface()
{
    QUdpSocket receiver;
    QUdpSocket sender;
    QVERIFY(bindOn(&receiver, "127.0.0.1"));
    QVERIFY(bindOn(&sender, "127.0.0.2"));
    const qintptr fd = receiver.socketDescriptor();
    // Switched on before anything is sent, so the read below can report the interface the datagram
    // arrived on.
    QVERIFY(UdpDatagramReader::enableArrivalInterface(fd));
    WakeDescriptor wake;

    // The explicit length keeps the zero byte and what follows it; a read that treated the data as
    // a C string would stop after four bytes.
    const QByteArray bytes("CO\x01\x02\x00\xFF", 6);
    QCOMPARE(sender.writeDatagram(bytes, QHostAddress(QStringLiteral("127.0.0.1")), receiver.localPort()),
             qint64(6));
    QCOMPARE(UdpDatagramReader::waitReadable(fd, wake.descriptor(), QDeadlineTimer(3000)), 1);
    UdpDatagramReader::Datagram d;
    QVERIFY(UdpDatagramReader::read(fd, 64, &d));
    QCOMPARE(d.data, bytes);
    QCOMPARE(d.sender, QHostAddress(QStringLiteral("127.0.0.2")));
    QCOMPARE(d.senderPort, sender.localPort());
    QCOMPARE(d.interfaceIndex, int(if_nametoindex("lo")));
    // Nothing more: the read does not wait.
    QVERIFY(!UdpDatagramReader::read(fd, 64, &d));
    // An invalid descriptor gives false, the same result as an empty socket.
    QVERIFY(!UdpDatagramReader::read(-1, 64, &d));
}

void tst_udpdatagramreader::longDatagramIsCut()
{
    QUdpSocket receiver;
    QUdpSocket sender;
    QVERIFY(bindOn(&receiver, "127.0.0.1"));
    QVERIFY(bindOn(&sender, "127.0.0.1"));
    const qintptr fd = receiver.socketDescriptor();
    // The first ten bytes differ from the rest, so the comparison shows that the cut keeps the
    // start of the datagram.
    QByteArray bytes(100, 'x');
    bytes.replace(0, 10, "0123456789");
    sender.writeDatagram(bytes, QHostAddress(QStringLiteral("127.0.0.1")), receiver.localPort());
    WakeDescriptor wake;
    QCOMPARE(UdpDatagramReader::waitReadable(fd, wake.descriptor(), QDeadlineTimer(3000)), 1);
    UdpDatagramReader::Datagram d;
    QVERIFY(UdpDatagramReader::read(fd, 10, &d));
    QCOMPARE(d.data, QByteArray("0123456789"));
    // The rest of that datagram is gone with it.
    QVERIFY(!UdpDatagramReader::read(fd, 200, &d));
}

void tst_udpdatagramreader::waitEnds_data()
{
    QTest::addColumn<bool>("datagram");
    QTest::addColumn<bool>("woken");
    // The expected result is a bit mask: 1 for the socket, 2 for the wake descriptor. Both
    // together give 1 | 2 = 3, and a wait that reaches its deadline gives 0.
    QTest::addColumn<int>("ready");
    QTest::newRow("a datagram") << true << false << 1;
    QTest::newRow("a wake") << false << true << 2;
    QTest::newRow("both") << true << true << 3;
    QTest::newRow("neither: the deadline") << false << false << 0;
}

void tst_udpdatagramreader::waitEnds()
{
    QFETCH(bool, datagram);
    QFETCH(bool, woken);
    QFETCH(int, ready);
    QUdpSocket receiver;
    QUdpSocket sender;
    QVERIFY(bindOn(&receiver, "127.0.0.1"));
    QVERIFY(bindOn(&sender, "127.0.0.1"));
    const qintptr fd = receiver.socketDescriptor();
    WakeDescriptor wake;
    if (datagram)
        sender.writeDatagram(QByteArray("CO"), QHostAddress(QStringLiteral("127.0.0.1")), receiver.localPort());
    // The wake comes before the wait begins, so it must stay pending until it is cleared.
    if (woken)
        wake.wake();
    QElapsedTimer t;
    t.start();
    // Loopback delivers before the write returns, so the wait finds the datagram already there.
    QCOMPARE(UdpDatagramReader::waitReadable(fd, wake.descriptor(), QDeadlineTimer(300)), ready);
    // The lower bound sits 50 ms under the 300 ms deadline to tolerate timer rounding, yet still
    // catches a wait that returns at once.
    if (ready == 0)
        QVERIFY2(t.elapsed() >= 250, qPrintable(QString::number(t.elapsed())));
    if (woken) {
        // Cleared, the wake no longer ends a wait.
        wake.clear();
        // Only the wake bit is tested, because in the "both" row the datagram is still unread: the
        // wait returns 1, and 1 & 2 is 0.
        QCOMPARE(UdpDatagramReader::waitReadable(fd, wake.descriptor(), QDeadlineTimer(50)) & 2, 0);
    }
}

QTEST_GUILESS_MAIN(tst_udpdatagramreader)
#include "tst_udpdatagramreader.moc"
