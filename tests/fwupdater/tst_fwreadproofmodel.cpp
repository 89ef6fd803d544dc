#include "fwupdater/changewindows.h"
#include "fwupdater/readproof.h"

#include <QtTest>

#include <limits>

// The read proof's rules on a clock of the test's own, in microseconds: which lengths a request may
// use, when each is free again, and which replies are taken, passed over or refused as beyond the
// fault model (copy window 250 ms, late-reply horizon 10 s, margin 1 s, 4 replies per send). The
// clock starts at 0; what ran before it is unknown, so no length is quiet before 10.250001 s.
class tst_fwreadproofmodel : public QObject
{
    Q_OBJECT
private slots:
    void nothingIsQuietBeforeTheHorizonFromTheStart();
    void lengthsAfterAnExchange_data();
    void lengthsAfterAnExchange();
    void wholeRangeInUseWaitsForTheFirst();
    void lengthsOnLinksOfSeveralSpeeds_data();
    void lengthsOnLinksOfSeveralSpeeds();
    void judgement_data();
    void judgement();
    void copiesOfTheAnswer_data();
    void copiesOfTheAnswer();
    void aNewSessionKeepsTheWindows();
    void everyAnswerCopied();
    void anUndrainedSendTakesNothing();
    void writesWaitForEarlierCopies_data();
    void writesWaitForEarlierCopies();
    void confirmationsThatMayBeAnothers_data();
    void confirmationsThatMayBeAnothers();
    void sessionsWaitForEveryChange_data();
    void sessionsWaitForEveryChange();
};

namespace {
constexpr quint16 kRF = 0x5246;
constexpr quint16 kRE = 0x5245;
constexpr quint16 kQspi = 0x0246;
constexpr qint64 kT = 20000000; // 20 s: past the start's horizon
constexpr qint64 kMs = 1000;

// n data bytes of one value and two CRC bytes (the proof looks at lengths and bytes, not the CRC).
QByteArray reply(int n, char fill)
{
    return QByteArray(n, fill) + QByteArray(2, '\x11');
}

// One exchange: sends at the given times, the answer (if any) read at `answeredAt`.
void exchange(ReadProof* proof, quint16 code, quint32 length, const QList<qint64>& sends, qint64 answeredAt,
              char fill = 'a')
{
    proof->begin(code, length);
    for (qint64 at : sends)
        proof->noteSend(at, true);
    if (answeredAt > 0)
        QCOMPARE(proof->judge(code, reply(int(length), fill), answeredAt, answeredAt),
                 ReadProof::Judgement::Take);
    proof->end();
}
} // namespace

void tst_fwreadproofmodel::nothingIsQuietBeforeTheHorizonFromTheStart()
{
    ReadProof proof;
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRF, 5000, 10250000, &at), 0u);
    QCOMPARE(at, qint64(10250001));
    QCOMPARE(proof.pickLength(kRF, 5000, 10250001, &at), 1024u);
}

void tst_fwreadproofmodel::lengthsAfterAnExchange_data()
{
    QTest::addColumn<QList<qint64>>("sends");
    QTest::addColumn<qint64>("answeredAt"); // 0: never
    QTest::addColumn<qint64>("quietAt");
    QTest::newRow("one send answered: the copy window after the answer")
        << QList<qint64>{kT} << kT + 5 * kMs << kT + 255 * kMs + 1;
    QTest::newRow("an answer read 249.9 ms before a copy: not a microsecond early")
        << QList<qint64>{kT} << kT + 100 << kT + 250 * kMs + 101;
    QTest::newRow("answered after a resend: the horizon after the last send")
        << QList<qint64>{kT, kT + 2100 * kMs} << kT + 2105 * kMs << kT + 12350 * kMs + 1;
    QTest::newRow("never answered") << QList<qint64>{kT, kT + 2100 * kMs, kT + 4200 * kMs, kT + 6900 * kMs,
                                                     kT + 9600 * kMs}
                                    << qint64(0) << kT + 19850 * kMs + 1;
}

void tst_fwreadproofmodel::lengthsAfterAnExchange()
{
    QFETCH(QList<qint64>, sends);
    QFETCH(qint64, answeredAt);
    QFETCH(qint64, quietAt);
    ReadProof proof;
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRF, 5000, kT, &at), 1024u);
    exchange(&proof, kRF, 1024, sends, answeredAt);
    // Until then the next largest length; the same length of another code is free.
    QCOMPARE(proof.pickLength(kRF, 5000, quietAt - 1, &at), 1023u);
    QCOMPARE(proof.pickLength(kRE, 5000, quietAt - 1, &at), 1024u);
    QCOMPARE(proof.pickLength(kRF, 5000, quietAt, &at), 1024u);
    // The bytes left bound the length; a short rest has its own lengths.
    QCOMPARE(proof.pickLength(kRF, 8, kT + 1, &at), 8u);
    QCOMPARE(proof.pickLength(kRF, 1024, quietAt - 1, &at), 1023u);
}

void tst_fwreadproofmodel::wholeRangeInUseWaitsForTheFirst()
{
    ReadProof proof;
    // Eight bytes left: lengths 8 to 1, each answered once at 100 ms + its number of ms.
    for (quint32 n = 8; n >= 1; --n) {
        qint64 at = -1;
        QCOMPARE(proof.pickLength(kRE, 8, kT + 100 * kMs, &at), n);
        exchange(&proof, kRE, n, {kT + 100 * kMs}, kT + (100 + 9 - n) * kMs, 'x');
    }
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRE, 8, kT + 300 * kMs, &at), 0u);
    QCOMPARE(at, kT + 351 * kMs + 1); // length 8, answered first, at 101 ms
    QCOMPARE(proof.pickLength(kRE, 8, kT + 351 * kMs + 1, &at), 8u);
}

void tst_fwreadproofmodel::lengthsOnLinksOfSeveralSpeeds_data()
{
    // An exchange every `period` us, answered `latency` us after its send, 2000 of them in a row:
    // the smallest length asked, and the requests per 1024 bytes.
    QTest::addColumn<qint64>("period");
    QTest::addColumn<qint64>("latency");
    QTest::addColumn<quint32>("smallest");
    QTest::addColumn<double>("requestsPerKiB");
    QTest::newRow("2 ms") << 2 * kMs << qint64(1900) << 899u << 1.065;
    QTest::newRow("1 ms") << 1 * kMs << qint64(900) << 774u << 1.138;
    QTest::newRow("0.5 ms") << qint64(500) << qint64(400) << 524u << 1.322;
    QTest::newRow("10 ms") << 10 * kMs << qint64(9900) << 999u << 1.012;
}

void tst_fwreadproofmodel::lengthsOnLinksOfSeveralSpeeds()
{
    QFETCH(qint64, period);
    QFETCH(qint64, latency);
    QFETCH(quint32, smallest);
    QFETCH(double, requestsPerKiB);
    ReadProof proof;
    quint32 least = 1024;
    qint64 bytes = 0;
    const int count = 2000;
    for (int i = 0; i < count; ++i) {
        const qint64 now = kT + i * period;
        qint64 at = -1;
        const quint32 n = proof.pickLength(kRF, 1u << 24, now, &at);
        QVERIFY2(n > 0, qPrintable(QStringLiteral("no length at exchange %1").arg(i)));
        least = qMin(least, n);
        bytes += n;
        exchange(&proof, kRF, n, {now}, now + latency, 'y');
    }
    QCOMPARE(least, smallest);
    const double perKiB = double(count) * 1024.0 / double(bytes);
    QVERIFY2(qAbs(perKiB - requestsPerKiB) < 0.003, qPrintable(QString::number(perKiB, 'f', 4)));
}

void tst_fwreadproofmodel::judgement_data()
{
    // An earlier exchange of 1000 bytes ('a') sent at T and answered at T + 1000 ms: quiet from
    // T + 1250.001 ms. Then a write, or not, or the memory is changing; the current exchange asks
    // 1024 bytes (sent at T + 1005 ms). A reply is read at `now`, surely come after `now` too.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("between");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("judgement");
    const int take = int(ReadProof::Judgement::Take);
    const int pass = int(ReadProof::Judgement::PassOver);
    const int beyond = int(ReadProof::Judgement::Beyond);
    const int fault = int(ReadProof::Judgement::Fault);
    const QString nothing;
    QTest::newRow("the request's own length") << reply(1024, 'b') << nothing << kT + 1010 * kMs << take;
    QTest::newRow("own length, bytes alike an earlier block")
        << reply(1024, 'a') << nothing << kT + 1010 * kMs << take;
    QTest::newRow("a copy of the earlier reply") << reply(1000, 'a') << nothing << kT + 1100 * kMs << pass;
    QTest::newRow("a copy after its window, within the margin")
        << reply(1000, 'a') << nothing << kT + 2250 * kMs << pass;
    QTest::newRow("a copy a second past its window")
        << reply(1000, 'a') << nothing << kT + 2250 * kMs + 1 << beyond;
    QTest::newRow("the earlier request's reply with other bytes")
        << reply(1000, 'c') << nothing << kT + 1100 * kMs << beyond;
    QTest::newRow("other bytes after a write")
        << reply(1000, 'c') << QStringLiteral("write") << kT + 1100 * kMs << pass;
    QTest::newRow("other bytes while an erase may run")
        << reply(1000, 'c') << QStringLiteral("erasing") << kT + 1100 * kMs << pass;
    QTest::newRow("other bytes after the erase was seen done")
        << reply(1000, 'c') << QStringLiteral("erased") << kT + 1100 * kMs << pass;
    QTest::newRow("other bytes in a new session")
        << reply(1000, 'c') << QStringLiteral("session") << kT + 1100 * kMs << pass;
    // The device's own faults: the read fails, the session's other replies are still believed.
    QTest::newRow("a length never asked") << reply(999, 'a') << nothing << kT + 1100 * kMs << fault;
    QTest::newRow("no CRC") << QByteArray(1, 'a') << nothing << kT + 1100 * kMs << fault;
    QTest::newRow("nothing after the header") << QByteArray() << nothing << kT + 1100 * kMs << fault;
}

void tst_fwreadproofmodel::judgement()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, between);
    QFETCH(qint64, now);
    QFETCH(int, judgement);
    ReadProof proof;
    exchange(&proof, kRF, 1000, {kT}, kT + 1000 * kMs);
    if (between == QLatin1String("write"))
        proof.noteMemoryChange();
    else if (between == QLatin1String("session"))
        proof.newSession();
    else if (between == QLatin1String("erasing") || between == QLatin1String("erased"))
        proof.setChanging(kRF, true);
    if (between == QLatin1String("erased"))
        proof.setChanging(kRF, false);
    proof.begin(kRF, 1024);
    proof.noteSend(kT + 1005 * kMs, true);
    QCOMPARE(int(proof.judge(kRF, data, now, now)), judgement);
    QCOMPARE(proof.trusted(), judgement != int(ReadProof::Judgement::Beyond));
}

void tst_fwreadproofmodel::copiesOfTheAnswer_data()
{
    // After the answer ('a'), more replies of the same request come: one send makes at most four.
    QTest::addColumn<int>("sends");
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<bool>("changing");
    QTest::addColumn<int>("passed"); // how many of `later` pass before the first that is beyond (-1: all)
    QTest::newRow("three copies pass, a fifth reply is too many") << 1 << QByteArray("aaaa") << false << 3;
    QTest::newRow("two sends: seven copies pass") << 2 << QByteArray("aaaaaaaa") << false << 7;
    QTest::newRow("a copy with other bytes") << 1 << QByteArray("ab") << false << 1;
    QTest::newRow("other bytes while an erase may run") << 1 << QByteArray("bc") << true << -1;
}

void tst_fwreadproofmodel::copiesOfTheAnswer()
{
    QFETCH(int, sends);
    QFETCH(QByteArray, later);
    QFETCH(bool, changing);
    QFETCH(int, passed);
    ReadProof proof;
    if (changing)
        proof.setChanging(kQspi, true);
    proof.begin(kQspi, 512);
    for (int i = 0; i < sends; ++i)
        proof.noteSend(kT + i * 2100 * kMs, true);
    QCOMPARE(proof.judge(kQspi, reply(512, 'a'), kT + 5000 * kMs, kT + 5000 * kMs),
             ReadProof::Judgement::Take);
    QVERIFY(proof.answered());
    for (int i = 0; i < later.size(); ++i) {
        const auto j = proof.judge(kQspi, reply(512, later.at(i)), kT + 5001 * kMs, kT + 5001 * kMs);
        QCOMPARE(j, i == passed ? ReadProof::Judgement::Beyond : ReadProof::Judgement::PassOver);
        if (i == passed)
            break;
    }
    QCOMPARE(proof.trusted(), passed < 0);
}

void tst_fwreadproofmodel::aNewSessionKeepsTheWindows()
{
    // Session 1 asks 1024 bytes twice without an answer (a device slow to answer, or a reply lost);
    // session 2 begins 1.7 s later at the same address, another device. Its first request may not
    // use 1024: the reply of session 1 can still come, up to 10 s after its last send.
    ReadProof proof;
    exchange(&proof, kRF, 1024, {kT, kT + 2100 * kMs}, 0);
    proof.judge(kRF, reply(1024, 'x'), kT + 3000 * kMs, kT + 3000 * kMs); // a late reply: passed over
    proof.newSession();
    QVERIFY(proof.trusted());
    qint64 at = -1;
    const qint64 next = kT + 3800 * kMs;
    QCOMPARE(proof.pickLength(kRF, 5000, next, &at), 1023u);
    proof.begin(kRF, 1023);
    proof.noteSend(next, true);
    // Session 1's reply, late, is not this request's answer, nor a contradiction: another device's.
    QCOMPARE(proof.judge(kRF, reply(1024, 'y'), next + 5 * kMs, next + 5 * kMs),
             ReadProof::Judgement::PassOver);
    QCOMPARE(proof.judge(kRF, reply(1023, 'z'), next + 6 * kMs, next + 6 * kMs), ReadProof::Judgement::Take);
    proof.end();
    QVERIFY(proof.trusted());
    QCOMPARE(proof.pickLength(kRF, 5000, kT + 12350 * kMs, &at), 1023u);
    QCOMPARE(proof.pickLength(kRF, 5000, kT + 12350 * kMs + 1, &at), 1024u);
}

void tst_fwreadproofmodel::everyAnswerCopied()
{
    // What rests on a session's reads waits for the copies of the last answer of any code and length
    // (a resend's late replies are not waited for: a lost reply costs one wait); an exchange open and
    // sent, for ever.
    ReadProof proof;
    QCOMPARE(proof.answersCopiedAt(), qint64(0));
    exchange(&proof, kRF, 1024, {kT}, kT + 5 * kMs);
    QCOMPARE(proof.answersCopiedAt(), kT + 255 * kMs + 1);
    exchange(&proof, kQspi, 1024, {kT + 1000 * kMs}, kT + 3005 * kMs);
    exchange(&proof, kRE, 8, {kT, kT + 2100 * kMs}, kT + 2105 * kMs);
    exchange(&proof, kRE, 7, {kT + 4000 * kMs}, 0);
    QCOMPARE(proof.answersCopiedAt(), kT + 3255 * kMs + 1);
    proof.begin(kRF, 1000);
    QCOMPARE(proof.answersCopiedAt(), kT + 3255 * kMs + 1); // not sent yet: nothing of it can come
    proof.noteSend(kT + 5000 * kMs, true);
    QCOMPARE(proof.answersCopiedAt(), std::numeric_limits<qint64>::max());
    QCOMPARE(proof.judge(kRF, reply(1000, 'a'), kT + 5005 * kMs, kT + 5005 * kMs),
             ReadProof::Judgement::Take);
    proof.end();
    QCOMPARE(proof.answersCopiedAt(), kT + 5255 * kMs + 1);
    // A new session keeps it.
    proof.newSession();
    QCOMPARE(proof.answersCopiedAt(), kT + 5255 * kMs + 1);
}

void tst_fwreadproofmodel::anUndrainedSendTakesNothing()
{
    // The socket was not found empty before the send (a flood): what is read may have come before
    // it. Nothing is taken, and the length stays busy as for an exchange never answered.
    ReadProof proof;
    proof.begin(kRE, 1024);
    proof.noteSend(kT, false);
    QCOMPARE(proof.judge(kRE, reply(1024, 'a'), kT + 5 * kMs, kT + 5 * kMs), ReadProof::Judgement::Fault);
    QVERIFY(!proof.answered());
    proof.end();
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRE, 1024, kT + 10250 * kMs, &at), 1023u);
    QCOMPARE(proof.pickLength(kRE, 1024, kT + 10250 * kMs + 1, &at), 1024u);
}

// A request header: "CO", IDs, the code high byte first, the two parameters low byte first, and a CRC
// slot (the windows look at the code and parameters only).
static QByteArray request(const char* code, quint32 p1, quint32 p2)
{
    QByteArray h = QByteArray::fromHex("434FFFFFFFFF");
    h += code[0];
    h += code[1];
    for (quint32 p : {p1, p2}) {
        for (int i = 0; i < 4; ++i)
            h += char((p >> (8 * i)) & 0xFF);
    }
    return h + QByteArray(2, '\0');
}

void tst_fwreadproofmodel::writesWaitForEarlierCopies_data()
{
    // An earlier write or erase sent at T (and again at T + 2.1 s when `sends` is 2), answered at
    // T + 5 ms or never; it has ended. When may the next request go?
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<int>("sends");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<qint64>("at"); // kT + 10 ms: at once
    const qint64 now = kT + 10 * kMs;
    const QByteArray erase = request("SE", 0x08000000, 0x08004000);
    QTest::newRow("a flash block behind an answered erase: its copy window")
        << erase << 1 << true << request("WF", 0x08000400, 1024) << kT + 255 * kMs + 1;
    QTest::newRow("behind an erase answered after a resend: the horizon")
        << erase << 2 << true << request("WF", 0x08000000, 1024) << kT + 12350 * kMs + 1;
    QTest::newRow("behind an erase never answered")
        << erase << 1 << false << request("WF", 0x08000000, 1024) << kT + 10250 * kMs + 1;
    QTest::newRow("a flash block past the erased range")
        << erase << 1 << true << request("WF", 0x08004000, 1024) << now;
    QTest::newRow("the next block of a write")
        << request("WF", 0x08000000, 1024) << 1 << true << request("WF", 0x08000400, 1024) << now;
    QTest::newRow("the same block again, other bytes")
        << request("WF", 0x08000000, 1024) + "a" << 1 << true << request("WF", 0x08000000, 1024) + "b"
        << kT + 255 * kMs + 1;
    QTest::newRow("the EEPROM's start words over a block written earlier")
        << request("WE", 0x7C00, 1024) << 1 << true << request("WE", 0x7FFC, 4) << kT + 255 * kMs + 1;
    QTest::newRow("the same address in another memory")
        << request("WE", 0x0, 1024) << 1 << true << request("\x07\x46", 0x0, 1024) << now;
    QTest::newRow("QSPI blocks behind the whole QSPI's erase")
        << request("QE", 0, 0) << 1 << true << request("\x07\x46", 0x7FC00, 1024) << kT + 255 * kMs + 1;
    QTest::newRow("behind a QSPI erase never confirmed: it may run 80 s once it has arrived")
        << request("QE", 0, 0) << 1 << false << request("\x07\x46", 0x0, 1024) << kT + 90250 * kMs + 1;
    QTest::newRow("a release changes no memory")
        << request("RP", 0, 0) << 1 << false << request("WE", 0x0, 1024) << now;
    QTest::newRow("a read waits for nothing") << erase << 1 << true << request("RF", 0x08000000, 1024) << now;
}

void tst_fwreadproofmodel::writesWaitForEarlierCopies()
{
    QFETCH(QByteArray, earlier);
    QFETCH(int, sends);
    QFETCH(bool, answered);
    QFETCH(QByteArray, next);
    QFETCH(qint64, at);
    ChangeWindows windows;
    windows.begin(earlier);
    windows.noteSend(kT);
    if (sends == 2)
        windows.noteSend(kT + 2100 * kMs);
    if (answered) {
        const qint64 a = sends == 2 ? kT + 2105 * kMs : kT + 5 * kMs;
        windows.noteAnswer(a - 1, a, false);
    }
    // While it is still the open exchange, and once it has ended: the same answer.
    QCOMPARE(windows.writeQuietAt(next, kT + 10 * kMs), at);
    windows.end();
    QCOMPARE(windows.writeQuietAt(next, kT + 10 * kMs), at);
    // Its own resend waits for nothing.
    ChangeWindows own;
    own.begin(earlier);
    own.noteSend(kT);
    QCOMPARE(own.writeQuietAt(earlier, kT + 10 * kMs), kT + 10 * kMs);
}

void tst_fwreadproofmodel::confirmationsThatMayBeAnothers_data()
{
    // An earlier exchange sent at T and answered at T + 5 ms (its copies may come until T + 255 ms);
    // the next one sent once at T + 6 ms, its first reply arriving after `arrivedAfter`. Is that
    // reply surely its own? If not, its window is its send + H + W.
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<qint64>("arrivedAfter");
    QTest::addColumn<bool>("owed");
    QTest::addColumn<bool>("sure");
    QTest::addColumn<qint64>("closesAt");
    const QByteArray block0 = request("WE", 0x1800, 1024);
    const QByteArray block1 = request("WE", 0x1C00, 1024);
    QTest::newRow("a copy of the last block's reply may still come: not sure")
        << block0 << block1 << kT + 254 * kMs << false << false << kT + 6 * kMs + 10250 * kMs + 1;
    QTest::newRow("one microsecond before the earlier window's end: not sure")
        << block0 << block1 << kT + 255 * kMs << false << false << kT + 6 * kMs + 10250 * kMs + 1;
    QTest::newRow("arrived after the earlier window closed: sure")
        << block0 << block1 << kT + 255 * kMs + 1 << false << true << kT + 300 * kMs + 250 * kMs + 1;
    QTest::newRow("a reply of another form: sure")
        << request("WF", 0x08000000, 1024) << block1 << kT + 10 * kMs << false << true
        << kT + 300 * kMs + 250 * kMs + 1;
    QTest::newRow("an owed reply of its form: not sure")
        << request("WF", 0x08000000, 1024) << block1 << kT + 10 * kMs << true << false
        << kT + 6 * kMs + 10250 * kMs + 1;
    QTest::newRow("a QSPI erase after one never confirmed: its reply may still come")
        << request("QE", 0, 0) << request("QE", 0, 0) + "x" << kT + 60000 * kMs << false << false
        << kT + 6 * kMs + 10250 * kMs + 1;
}

void tst_fwreadproofmodel::confirmationsThatMayBeAnothers()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QByteArray, next);
    QFETCH(qint64, arrivedAfter);
    QFETCH(bool, owed);
    QFETCH(bool, sure);
    QFETCH(qint64, closesAt);
    ChangeWindows windows;
    windows.begin(earlier);
    windows.noteSend(kT);
    if (earlier.mid(6, 2) != "QE")
        windows.noteAnswer(kT + 4 * kMs, kT + 5 * kMs, false);
    windows.end();
    windows.begin(next);
    windows.noteSend(kT + 6 * kMs);
    windows.noteAnswer(arrivedAfter, kT + 300 * kMs, owed);
    QCOMPARE(windows.answeredSurely(), sure);
    QCOMPARE(windows.allClosedAt(kT), closesAt);
}

void tst_fwreadproofmodel::sessionsWaitForEveryChange_data()
{
    // The last exchanges of a session, sent at T (and T + 6.1 s when resent): when may the next
    // session start?
    QTest::addColumn<QByteArray>("last");
    QTest::addColumn<int>("sends");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<qint64>("startsAt");
    QTest::newRow("a release answered at once: its copy window")
        << request("RP", 0, 0) << 1 << true << kT + 5 * kMs + 250 * kMs + 1;
    QTest::newRow("a release answered after a resend: the horizon after the resend")
        << request("RP", 0, 0) << 2 << true << kT + 6100 * kMs + 10250 * kMs + 1;
    QTest::newRow("a release never answered") << request("RP", 0, 0) << 1 << false << kT + 10250 * kMs + 1;
    QTest::newRow("a new address never answered")
        << request("SI", 0xC0A80105, 0) << 1 << false << kT + 10250 * kMs + 1;
    QTest::newRow("a block write answered: its copy window")
        << request("WE", 0x7FF8, 4) << 1 << true << kT + 5 * kMs + 250 * kMs + 1;
    QTest::newRow("a QSPI erase never confirmed: its request may still reach a device")
        << request("QE", 0, 0) << 1 << false << kT + 10250 * kMs + 1;
    QTest::newRow("a read changes nothing") << request("RF", 0x08000000, 1024) << 1 << false << kT;
}

void tst_fwreadproofmodel::sessionsWaitForEveryChange()
{
    QFETCH(QByteArray, last);
    QFETCH(int, sends);
    QFETCH(bool, answered);
    QFETCH(qint64, startsAt);
    ChangeWindows windows;
    windows.begin(last);
    windows.noteSend(kT);
    if (sends == 2)
        windows.noteSend(kT + 6100 * kMs);
    if (answered)
        windows.noteAnswer(kT + (sends == 2 ? 6104 : 4) * kMs, kT + (sends == 2 ? 6105 : 5) * kMs, false);
    windows.end();
    QCOMPARE(windows.allClosedAt(kT), startsAt);
}

QTEST_GUILESS_MAIN(tst_fwreadproofmodel)
#include "tst_fwreadproofmodel.moc"
