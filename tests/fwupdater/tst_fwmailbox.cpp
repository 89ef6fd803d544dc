#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"
#include "fwupdater/fwplatform.h"

#include <QMutex>
#include <QWaitCondition>
#include <QtTest>

// Which reply the mailbox takes for the armed request. Replies carry no block address: a reply owed
// to an earlier send must never be taken for a later request, however late it comes, unless more
// replies of its form came than are owed. Each case is a script run against one mailbox:
//   "arm R n"    the link arms read request R (block n: parameter 1 = 1024 n, parameter 2 = 1024)
//   "armw n"     the link arms write request "WE" for block n (its reply is "WE" with "OK" or not)
//   "arm0"       the link sends a message that awaits nothing (the answer to a timeout warning)
//   "reply X t"  a read reply "RE", "OK", 1024 data bytes X and their CRC: taken (t = 1) or not
//   "await X ms" the wait for the armed request ends, within ms, with the reply of data bytes X
//   "ok t", "ko t" a write reply "WE" with "OK" (or "KO"): taken or not
//   "doubt d"    the reply taken for the armed request may (1) or cannot (0) be one owed earlier
//   "owed n"     replies still owed to earlier requests
//   "wait ms"    time passes
//   "reset"      the link starts again
class tst_fwmailbox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takesOnlyRepliesItCanTellApart_data();
    void takesOnlyRepliesItCanTellApart();

private:
    static QByteArray header(quint16 code, quint32 p1, quint32 p2);
    static QByteArray readReply(char fill);

    QMutex m_mutex;
    QWaitCondition m_wait;
    BootloaderCommand m_sent;
    BootloaderCommand m_received;
};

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
    QTest::newRow("a late reply to a retried block after the next one is armed")
        << QStringList{"arm 0",     "arm 0",     "reply A 1", "arm 1", "owed 1",
                       "reply A 0", "reply B 1", "arm 2",     "owed 0"}
        << 1.0;
    QTest::newRow("two late replies, both after the next blocks")
        << QStringList{"arm 0",     "arm 0",     "arm 0",     "reply A 1", "arm 1",
                       "reply B 1", "arm 2",     "owed 2",    "reply A 0", "reply C 1",
                       "arm 3",     "reply A 0", "reply D 1", "arm 4",     "owed 0"}
        << 1.0;
    // However many came: one of them may be a copy of a late one.
    QTest::newRow("late replies alike the next block's: taken only once the horizon has passed")
        << QStringList{"arm 0",     "arm 0",     "arm 0",     "reply A 1",   "arm 1",
                       "reply A 0", "reply A 0", "reply A 0", "await A 1000"}
        << 0.01;
    // A retried block's replies may come again (a late one, a copy made on the way) whatever was counted:
    // alike replies are taken for a later block only once its horizon has passed (5 x 20 ms here).
    QTest::newRow("a retried block answered as often as sent: its late copy is not taken for the next")
        << QStringList{"arm 0", "arm 0",  "reply A 1", "reply A 0",
                       "arm 1", "owed 0", "reply A 0", "reply B 1"}
        << 1.0;
    QTest::newRow("a single send answered twice: a third copy is not taken for the next")
        << QStringList{"arm 0", "reply A 1", "reply A 0", "arm 1", "reply A 0", "reply B 1"} << 1.0;
    QTest::newRow("a reply alike a retried block's is taken for the next once the horizon has passed")
        << QStringList{"arm 0", "arm 0", "reply A 1", "reply A 0", "arm 1", "reply A 0", "await A 1000"}
        << 0.01;
    // A bare OK names no block: one alike an owed OK is taken at once, in doubt (the write is proven by
    // reading it back), and what follows it for the same request is not taken.
    QTest::newRow("an OK alike an owed one is taken at once, in doubt")
        << QStringList{"armw 0", "armw 0", "ok 1", "doubt 0", "armw 1", "ok 1", "doubt 1", "ko 0"} << 1.0;
    QTest::newRow("a late OK and the next block's own: nothing owed after them")
        << QStringList{"armw 0", "armw 0", "ok 1",   "armw 1", "ok 1",   "doubt 1",
                       "ok 0",   "armw 2", "owed 0", "ok 1",   "doubt 0"}
        << 1.0;
    // The first send's OK never comes: each later block is answered at once, in doubt until the horizon
    // (5 x 20 ms here) has passed.
    QTest::newRow("an OK lost: the next blocks wait for nothing")
        << QStringList{"armw 0", "armw 0",  "ok 1",   "armw 1",   "ok 1",   "doubt 1", "armw 2",
                       "ok 1",   "doubt 1", "owed 1", "wait 150", "armw 3", "ok 1",    "doubt 0"}
        << 0.01;
    QTest::newRow("a copy beyond what was sent is not taken twice, and owes nothing")
        << QStringList{"arm 0", "reply A 1", "reply A 0", "arm 1", "owed 0", "reply B 1"} << 1.0;
    QTest::newRow("an owed reply of another code comes while a write is armed")
        << QStringList{"arm 0",  "arm 0", "reply A 1", "armw 0",    "owed 1",      "reply A 0",
                       "owed 0", "ok 1",  "arm 1",     "reply A 0", "await A 1000"}
        << 0.01;
    QTest::newRow("the answer to a timeout warning keeps what is owed; the retry's reply is taken")
        << QStringList{"arm 0", "arm0", "reply A 0", "arm 0", "reply A 1", "arm 1", "owed 0"} << 1.0;
    // Owed replies are given up five waits after their exchange (here 5 x 20 ms).
    QTest::newRow("a reply owed longer than the horizon is given up")
        << QStringList{"arm 0", "arm 0", "reply A 1", "arm 1", "owed 1", "wait 150", "reply A 1", "owed 0"}
        << 0.01;
    QTest::newRow("a new session owes nothing")
        << QStringList{"arm 0", "arm 0", "reply A 1", "reset", "owed 0", "arm 1", "reply A 1"} << 1.0;
}

void tst_fwmailbox::takesOnlyRepliesItCanTellApart()
{
    QFETCH(QStringList, script);
    QFETCH(double, timeoutScale);
    FwPlatform::setTimeoutScale(timeoutScale);
    BootloaderMailbox mailbox(&m_mutex, &m_wait, &m_sent, &m_received);
    const quint16 re = BootloaderCommand::Code('R', 'E');
    const quint16 we = BootloaderCommand::Code('W', 'E');
    for (int i = 0; i < script.size(); ++i) {
        const QStringList step = script.at(i).split(QLatin1Char(' '));
        const QString where = QStringLiteral("step %1: %2").arg(i).arg(script.at(i));
        const QString op = step.at(0);
        if (op == QLatin1String("arm")) {
            mailbox.Arm(re, header(re, step.at(1).toUInt() * 1024, 1024));
        } else if (op == QLatin1String("armw")) {
            const quint32 block = step.at(1).toUInt();
            const QByteArray data(1024, char('a' + block));
            mailbox.Arm(we, header(we, block * 1024, 1024) + data + QByteArray::fromHex("0000"));
        } else if (op == QLatin1String("arm0")) {
            mailbox.Arm(0, header(BootloaderCommand::Code('B', '!'), 0, 0));
        } else if (op == QLatin1String("reply") || op == QLatin1String("ok") || op == QLatin1String("ko")) {
            QByteArray bytes;
            if (op == QLatin1String("reply"))
                bytes = readReply(step.at(1).at(0).toLatin1());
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
        } else if (op == QLatin1String("await")) {
            BootloaderCommand got;
            QVERIFY2(mailbox.WaitForReply(step.at(2).toInt(), &got), qPrintable(where));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(got.GetData()), int(got.GetDataLength())),
                     readReply(step.at(1).at(0).toLatin1()).mid(18));
        } else if (op == QLatin1String("doubt")) {
            bool doubt = false;
            QVERIFY2(mailbox.WaitForReply(0, nullptr, &doubt), qPrintable(where));
            QVERIFY2(doubt == (step.at(1) == QLatin1String("1")), qPrintable(where));
        } else if (op == QLatin1String("owed")) {
            QVERIFY2(mailbox.OwedReplies() == step.at(1).toInt(), qPrintable(where));
        } else if (op == QLatin1String("wait")) {
            QTest::qSleep(step.at(1).toInt());
        } else if (op == QLatin1String("reset")) {
            mailbox.Reset();
        } else {
            QFAIL(qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(tst_fwmailbox)
#include "tst_fwmailbox.moc"
