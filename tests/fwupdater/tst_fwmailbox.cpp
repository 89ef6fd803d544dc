#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/fwplatform.h"

#include <QMutex>
#include <QWaitCondition>
#include <QtTest>

// Which reply the mailbox takes for the armed request. Replies carry no block address. A memory
// read's reply is judged by the read proof as it comes: the armed read's first reply of its length is
// its answer; a later one unlike it ends the trust of the session's reads. An answer that comes after
// a wait has ended makes the resend needless: it is not sent, and its wait takes that answer. A bare
// status reply owed to an earlier send is never taken for a later request, unless more of its form
// came than are owed, except a block write's confirmation, which is taken at once (every block write
// is read back). Each case is a script run against one mailbox:
//   "arm n"      the link arms read request "RE" for block n (parameter 1 = 1024 n, parameter 2 = 1024),
//                and sends it
//   "armskip n"  the same, but its answer is already in: nothing is sent (also "armwskip", "armeskip")
//   "armw n"     the link arms write request "WE" for block n (its reply is "WE" with "OK" or not)
//   "arme n"     the link arms flash erase "SE" n (its reply is "SE" with "OK")
//   "arm0"       the link sends a message that awaits nothing (the answer to a timeout warning)
//   "reply X t"  a read reply "RE", "OK", 1024 data bytes X and their CRC: taken and waited for (t = 1),
//                or not taken
//   "late X"     the same reply (or "late se", an erase reply), taken after the wait had ended: no one
//                waits for it yet
//   "await X ms" the wait for the armed request ends, within ms, with the reply of data bytes X
//   "none"       a wait finds no reply
//   "trusted t"  the session's reads are trusted (1) or not (0)
//   "ok t", "ko t" a write reply "WE" with "OK" (or "KO"): taken or not
//   "se t"       an erase reply "SE" with "OK": taken or not
//   "owed n"     replies still owed to earlier requests
//   "wait ms"    time passes
//   "end"        the armed read's exchange is over (its answer taken)
//   "dry"        the socket is found empty: what comes later surely came after now
//   "reset"      the link starts again
class tst_fwmailbox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takesOnlyRepliesItCanTellApart_data();
    void takesOnlyRepliesItCanTellApart();
    void bootloaderModeWaitsForEveryAnswerCopy_data();
    void bootloaderModeWaitsForEveryAnswerCopy();

private:
    static QByteArray header(quint16 code, quint32 p1, quint32 p2);
    static QByteArray readReply(char fill);

    QMutex m_mutex;
    QWaitCondition m_wait;
    BootloaderCommand m_sent;
    BootloaderCommand m_received;
};

namespace {
// A clock of the test's own, and a socket that keeps what is sent on it (nothing leaves the process).
class ClockWorld : public FwWorld
{
public:
    qint64 now = 5000000000;
    qint64 sendTakesUs = 0;
    QVector<QPair<QByteArray, QHostAddress>> sent;

    qint64 nowUs() override { return now; }
    void sleepUs(qint64 us) override { now += us; }
    bool hasPendingDatagram(int) override { return false; }
    bool sendDatagram(int, const QByteArray& datagram, const QHostAddress& address, quint16) override
    {
        now += sendTakesUs;
        sent << qMakePair(datagram, address);
        return true;
    }
    bool receiveDatagram(int, int, QByteArray*, QHostAddress*, quint16*) override { return false; }
    int waitReadable(int, int, int timeoutMs) override
    {
        now += qint64(timeoutMs) * 1000;
        return 0;
    }
};
} // namespace

QByteArray tst_fwmailbox::header(quint16 code, quint32 p1, quint32 p2)
{
    // "CO", IDs 0xFFFF, the code high byte first, parameters and CRC low byte first.
    QByteArray h = QByteArray::fromHex("434FFFFFFFFF");
    h += char(code >> 8);
    h += char(code & 0xFF);
    for (quint32 p : {p1, p2}) {
        for (int i = 0; i < 4; ++i)
            h += char((p >> (8 * i)) & 0xFF);
    }
    const quint16 crc = BootloaderCommand::Crc16(h);
    h += char(crc & 0xFF);
    h += char(crc >> 8);
    return h;
}

QByteArray tst_fwmailbox::readReply(char fill)
{
    const QByteArray data(1024, fill);
    const quint16 crc = BootloaderCommand::Crc16(data);
    return header(BootloaderCommand::Code('R', 'E'), 0x4B4F, 0) + data + char(crc & 0xFF) + char(crc >> 8);
}

void tst_fwmailbox::init()
{
    FwPlatform::setTimeoutScale(1.0);
}

void tst_fwmailbox::cleanup()
{
    FwPlatform::setTimeoutScale(1.0);
}

void tst_fwmailbox::takesOnlyRepliesItCanTellApart_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<double>("timeoutScale");
    QTest::newRow("nothing owed: the first reply") << QStringList{"arm 0", "reply A 1", "owed 0"} << 1.0;
    QTest::newRow("a read reply is handed over as it comes, even one alike an earlier block's")
        << QStringList{"arm 0", "arm 0", "reply A 1", "arm 1", "owed 0", "reply A 1"} << 1.0;
    QTest::newRow("a copy of the answer is passed over")
        << QStringList{"arm 0", "reply A 1", "reply A 0", "trusted 1"} << 1.0;
    QTest::newRow("a reply of the armed read unlike its answer ends the reads' trust")
        << QStringList{"arm 0", "reply A 1", "reply B 0", "trusted 0", "reset", "trusted 1"} << 1.0;
    QTest::newRow("what came for the previous request is never kept for the next")
        << QStringList{"arm 0", "reply A 1", "reply A 0", "arm 1", "none", "reply B 1"} << 1.0;
    QTest::newRow("an answer between the wait's end and the resend: nothing is sent again")
        << QStringList{"arm 0", "none", "late A", "armskip 0", "await A 0", "arm 1", "reply B 1"} << 1.0;
    QTest::newRow("the answer after a timeout warning's answer is the resend's")
        << QStringList{"arm 0", "arm0", "reply A 0", "armskip 0", "await A 0", "arm 1", "owed 0"} << 1.0;
    QTest::newRow("a status answer between the wait's end and the resend")
        << QStringList{"arme 0", "none", "late se", "armeskip 0", "owed 0"} << 1.0;
    // A bare OK names no block: one alike an owed OK is taken at once (the write is proven by reading
    // it back), and what follows it for the same request is not taken.
    QTest::newRow("a block write's OK alike an owed one is taken at once")
        << QStringList{"armw 0", "armw 0", "ok 1", "armw 1", "ok 1", "ko 0"} << 1.0;
    QTest::newRow("a late OK and the next block's own: nothing owed after them")
        << QStringList{"armw 0", "armw 0", "ok 1", "armw 1", "ok 1", "ok 0", "armw 2", "owed 0", "ok 1"}
        << 1.0;
    QTest::newRow("an OK lost: the next blocks wait for nothing")
        << QStringList{"armw 0", "armw 0", "ok 1", "armw 1", "ok 1", "armw 2", "ok 1", "owed 1"} << 1.0;
    // Any other status reply owed to an earlier send is left for its own request.
    QTest::newRow("an erase OK owed to an earlier erase is not taken for a later one")
        << QStringList{"arme 0", "arme 0", "se 1", "arme 1", "owed 1", "se 0", "se 1", "arme 2", "owed 0"}
        << 1.0;
    QTest::newRow("an owed erase OK that comes while a read is armed")
        << QStringList{"arme 0", "arme 0", "se 1", "arm 0", "owed 1", "se 0", "owed 0", "reply A 1"} << 1.0;
    // Owed replies are given up five waits after their exchange (here 5 x 20 ms).
    QTest::newRow("a reply owed longer than the horizon is given up")
        << QStringList{"arme 0", "arme 0", "se 1", "arme 1", "owed 1", "wait 150", "se 1", "owed 0"} << 0.01;
    // The same block read back again once its window has long closed: a new exchange, its reply its
    // own (not one more send of the old one, whose reply would come beyond the model).
    QTest::newRow("a read asked again after its exchange ended is an exchange of its own")
        << QStringList{"arm 0", "reply A 1", "end", "wait 1400", "dry", "arm 0", "reply A 1", "trusted 1"}
        << 1.0;
    QTest::newRow("a new session owes nothing")
        << QStringList{"arme 0", "arme 0", "se 1", "reset", "owed 0", "arme 1", "se 1"} << 1.0;
}

void tst_fwmailbox::takesOnlyRepliesItCanTellApart()
{
    QFETCH(QStringList, script);
    QFETCH(double, timeoutScale);
    FwPlatform::setTimeoutScale(timeoutScale);
    BootloaderMailbox mailbox(&m_mutex, &m_wait, &m_sent, &m_received);
    const quint16 re = BootloaderCommand::Code('R', 'E');
    const quint16 we = BootloaderCommand::Code('W', 'E');
    const quint16 se = BootloaderCommand::Code('S', 'E');
    for (int i = 0; i < script.size(); ++i) {
        const QStringList step = script.at(i).split(QLatin1Char(' '));
        const QString where = QStringLiteral("step %1: %2").arg(i).arg(script.at(i));
        const QString op = step.at(0);
        const bool skip = op.endsWith(QLatin1String("skip"));
        const QString base = skip ? op.chopped(4) : op;
        if (base == QLatin1String("arm")) {
            const bool sent = mailbox.Arm(re, header(re, step.at(1).toUInt() * 1024, 1024));
            QVERIFY2(sent == !skip, qPrintable(where));
        } else if (base == QLatin1String("armw")) {
            const quint32 block = step.at(1).toUInt();
            const QByteArray data(1024, char('a' + block));
            const bool sent =
                mailbox.Arm(we, header(we, block * 1024, 1024) + data + QByteArray::fromHex("0000"));
            QVERIFY2(sent == !skip, qPrintable(where));
        } else if (base == QLatin1String("arme")) {
            const bool sent = mailbox.Arm(se, header(se, 0x08000000, 0x08000400 + step.at(1).toUInt()));
            QVERIFY2(sent == !skip, qPrintable(where));
        } else if (op == QLatin1String("arm0")) {
            mailbox.Arm(0, header(BootloaderCommand::Code('B', '!'), 0, 0));
        } else if (op == QLatin1String("reply") || op == QLatin1String("ok") || op == QLatin1String("ko") ||
                   op == QLatin1String("se")) {
            QByteArray bytes;
            if (op == QLatin1String("reply"))
                bytes = readReply(step.at(1).at(0).toLatin1());
            else if (op == QLatin1String("se"))
                bytes = header(se, 0x4B4F, 0);
            else
                bytes = header(we, op == QLatin1String("ok") ? 0x4B4F : 0x4F4B, 0);
            BootloaderCommand loaded;
            QVERIFY(loaded.FromByteArray(bytes));
            const bool expected = step.last() == QLatin1String("1");
            QVERIFY2(mailbox.Deliver(bytes, loaded) == expected, qPrintable(where));
            BootloaderCommand got;
            if (expected) {
                QVERIFY2(mailbox.WaitForReply(0, &got), qPrintable(where));
                QCOMPARE(QByteArray(reinterpret_cast<const char*>(got.GetData()), int(got.GetDataLength())),
                         bytes.mid(18));
            }
        } else if (op == QLatin1String("late")) {
            const QByteArray bytes = step.at(1) == QLatin1String("se")
                                         ? header(se, 0x4B4F, 0)
                                         : readReply(step.at(1).at(0).toLatin1());
            BootloaderCommand loaded;
            QVERIFY(loaded.FromByteArray(bytes));
            mailbox.Deliver(bytes, loaded);
        } else if (op == QLatin1String("none")) {
            QVERIFY2(!mailbox.WaitForReply(0, nullptr), qPrintable(where));
        } else if (op == QLatin1String("trusted")) {
            QVERIFY2(mailbox.ReadsTrusted() == (step.at(1) == QLatin1String("1")), qPrintable(where));
        } else if (op == QLatin1String("await")) {
            BootloaderCommand got;
            QVERIFY2(mailbox.WaitForReply(step.at(2).toInt(), &got), qPrintable(where));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(got.GetData()), int(got.GetDataLength())),
                     readReply(step.at(1).at(0).toLatin1()).mid(18));
        } else if (op == QLatin1String("owed")) {
            QVERIFY2(mailbox.OwedReplies() == step.at(1).toInt(), qPrintable(where));
        } else if (op == QLatin1String("wait")) {
            QTest::qSleep(step.at(1).toInt());
        } else if (op == QLatin1String("reset")) {
            mailbox.Reset();
        } else if (op == QLatin1String("end")) {
            mailbox.EndRead();
        } else if (op == QLatin1String("dry")) {
            mailbox.NoteReadDry(FwPlatform::nowUs());
        } else {
            QFAIL(qPrintable(where));
        }
    }
}

void tst_fwmailbox::bootloaderModeWaitsForEveryAnswerCopy_data()
{
    // Every device in bootloader mode takes the shared address on any copy of a "B!", and a copy may
    // come until H + W after it left (H 10 s, W 250 ms): no device is put into bootloader mode before,
    // nor before what the earlier run's record says. The answer to a timeout warning names no address
    // and goes to the device alone. Steps: "answer" (the link's "B!"), "tw" (the timeout warning's
    // answer), "wait us", "record us" (the earlier run's record: quiet that long after the start).
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<qint64>("sendTakesUs");
    QTest::addColumn<double>("timeoutScale");
    QTest::addColumn<qint64>("mayBeginAfterUs"); // from the start
    QTest::newRow("no B! yet: at once") << QStringList{} << qint64(0) << 1.0 << qint64(0);
    QTest::newRow("a B!: H + W and a microsecond after it left")
        << QStringList{"answer"} << qint64(0) << 1.0 << qint64(10250001);
    QTest::newRow("a B! that took 1 s to leave: counted from when it left")
        << QStringList{"answer"} << qint64(1000000) << 1.0 << qint64(11250001);
    QTest::newRow("the answer to a timeout warning holds nothing")
        << QStringList{"tw"} << qint64(0) << 1.0 << qint64(0);
    QTest::newRow("the later of two B!s")
        << QStringList{"answer", "wait 3000000", "answer"} << qint64(0) << 1.0 << qint64(13250001);
    QTest::newRow("the earlier run's record, later than the B!'s copies")
        << QStringList{"answer", "record 12000000"} << qint64(0) << 1.0 << qint64(12000000);
    QTest::newRow("the earlier run's record, sooner than the B!'s copies")
        << QStringList{"record 4000000", "answer"} << qint64(0) << 1.0 << qint64(10250001);
    QTest::newRow("H follows the protocol's waits (a quarter: 2.5 s)")
        << QStringList{"answer"} << qint64(0) << 0.25 << qint64(2750001);
}

void tst_fwmailbox::bootloaderModeWaitsForEveryAnswerCopy()
{
    QFETCH(QStringList, script);
    QFETCH(qint64, sendTakesUs);
    QFETCH(double, timeoutScale);
    QFETCH(qint64, mayBeginAfterUs);
    FwPlatform::setTimeoutScale(timeoutScale);
    const QHostAddress broadcast(QStringLiteral("127.0.0.255"));
    const QHostAddress before = FwPlatform::broadcastAddress();
    FwPlatform::setBroadcastAddress(broadcast);
    ClockWorld world;
    world.sendTakesUs = sendTakesUs;
    FwPlatform::setWorld(&world);
    const qint64 start = world.now;
    {
        BootloaderMailbox mailbox(&m_mutex, &m_wait, &m_sent, &m_received);
        BootloaderMailbox::LinkPath path;
        path.socket = 7;
        path.own = QHostAddress(QStringLiteral("127.0.0.5"));
        path.device = QHostAddress(QStringLiteral("127.0.0.6"));
        path.devicePort = 1001;
        mailbox.SetLinkPath(path);
        for (const QString& line : qAsConst(script)) {
            const QStringList step = line.split(QLatin1Char(' '));
            if (step.at(0) == QLatin1String("answer")) {
                mailbox.AnswerAnnouncement(path.own.toIPv4Address());
                // "B!", IDs 0xFFFF, the PC's address with its first octet at byte 8, to the broadcast.
                QCOMPARE(world.sent.last().first.left(16),
                         QByteArray::fromHex("434FFFFFFFFF42217F00000500000000"));
                QCOMPARE(world.sent.last().second, broadcast);
            } else if (step.at(0) == QLatin1String("tw")) {
                QVERIFY(mailbox.Arm(0, header(BootloaderCommand::Code('B', '!'), 0, 0)));
            } else if (step.at(0) == QLatin1String("wait")) {
                world.now += step.at(1).toLongLong();
            } else if (step.at(0) == QLatin1String("record")) {
                mailbox.SetEarlierRunsQuietAt(start + step.at(1).toLongLong());
            } else {
                QFAIL(qPrintable(line));
            }
        }
        // The procedure's end is not held for them: no request of it can reach a device.
        qint64 endAt = 0;
        QVERIFY(mailbox.SessionMayEnd(&endAt));
        qint64 at = 0;
        const bool now = mailbox.BootloaderModeMayBegin(&at);
        QCOMPARE(now, mayBeginAfterUs <= world.now - start);
        if (!now) {
            QCOMPARE(at - start, mayBeginAfterUs);
            world.now = at - 1;
            QVERIFY(!mailbox.BootloaderModeMayBegin(&at));
            world.now = at;
            QVERIFY(mailbox.BootloaderModeMayBegin(&at));
        }
    }
    FwPlatform::setWorld(nullptr);
    FwPlatform::setBroadcastAddress(before);
}

QTEST_GUILESS_MAIN(tst_fwmailbox)
#include "tst_fwmailbox.moc"
