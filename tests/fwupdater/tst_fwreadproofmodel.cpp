#include "fwupdater/readproof.h"

#include <QtTest>

// The read proof's rules on a clock of the test's own: which lengths a request may use, when each is
// free again, and which replies are taken, passed over or refused as beyond the fault model
// (copy window 250 ms, late-reply horizon 10 s, margin 1 s, 4 replies per send, 160 lengths).
class tst_fwreadproofmodel : public QObject
{
    Q_OBJECT
private slots:
    void lengthsAfterAnExchange_data();
    void lengthsAfterAnExchange();
    void wholePoolInUseWaitsForTheFirst();
    void poolStaysNearTheBlockSize();
    void judgement_data();
    void judgement();
    void beyondTheModelEndsTrust();
};

namespace {
constexpr quint16 kRF = 0x5246;
constexpr quint16 kRE = 0x5245;

// n data bytes of one value and two CRC bytes (the proof looks at lengths and bytes, not the CRC).
QByteArray reply(int n, char fill)
{
    return QByteArray(n, fill) + QByteArray(2, '\x11');
}
} // namespace

void tst_fwreadproofmodel::lengthsAfterAnExchange_data()
{
    QTest::addColumn<int>("sends");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<qint64>("quietAt"); // the exchange ends at 1000 ms
    QTest::newRow("one send answered: the copy window") << 1 << true << qint64(1250);
    QTest::newRow("answered after a resend: the horizon too") << 2 << true << qint64(11250);
    QTest::newRow("never answered") << 5 << false << qint64(11250);
}

void tst_fwreadproofmodel::lengthsAfterAnExchange()
{
    QFETCH(int, sends);
    QFETCH(bool, answered);
    QFETCH(qint64, quietAt);
    ReadProof proof;
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRF, 5000, 0, &at), 1024u);
    proof.begin(kRF, 1024);
    proof.end(sends, answered ? reply(1024, 'a') : QByteArray(), 1000);
    // Until then the next largest length; the same length of another code is free.
    QCOMPARE(proof.pickLength(kRF, 5000, quietAt - 1, &at), 1023u);
    QCOMPARE(proof.pickLength(kRE, 5000, quietAt - 1, &at), 1024u);
    QCOMPARE(proof.pickLength(kRF, 5000, quietAt, &at), 1024u);
    // The bytes left bound the length; a short rest has its own lengths.
    QCOMPARE(proof.pickLength(kRF, 8, 1100, &at), 8u);
    QCOMPARE(proof.pickLength(kRF, 1024, quietAt - 1, &at), 1023u);
}

void tst_fwreadproofmodel::wholePoolInUseWaitsForTheFirst()
{
    ReadProof proof;
    // Eight bytes left: lengths 8 to 1, each answered once at 100 + its number of ms.
    for (quint32 n = 8; n >= 1; --n) {
        qint64 at = -1;
        QCOMPARE(proof.pickLength(kRE, 8, 100, &at), n);
        proof.begin(kRE, n);
        proof.end(1, reply(int(n), 'x'), 100 + (9 - n));
    }
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRE, 8, 300, &at), 0u);
    QCOMPARE(at, qint64(351)); // length 8, answered first, at 101
    QCOMPARE(proof.pickLength(kRE, 8, 351, &at), 8u);
}

void tst_fwreadproofmodel::poolStaysNearTheBlockSize()
{
    // 160 lengths from 1024 down: 865 is the smallest a long read asks.
    ReadProof proof;
    quint32 smallest = 1024;
    for (int i = 0; i < 160; ++i) {
        qint64 at = -1;
        const quint32 n = proof.pickLength(kRF, 1 << 20, 0, &at);
        QVERIFY(n > 0);
        smallest = qMin(smallest, n);
        proof.begin(kRF, n);
        proof.end(1, reply(int(n), 'y'), 0);
    }
    QCOMPARE(smallest, 865u);
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRF, 1 << 20, 10, &at), 0u);
    QCOMPARE(at, qint64(250));
}

void tst_fwreadproofmodel::judgement_data()
{
    // An earlier exchange of 1000 bytes ('a') answered at 1000 after one send; then a write or not;
    // the current one asks 1024 bytes. A reply comes at `now`.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("written");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("judgement");
    const int take = int(ReadProof::Judgement::Take);
    const int pass = int(ReadProof::Judgement::PassOver);
    const int beyond = int(ReadProof::Judgement::Beyond);
    const int fault = int(ReadProof::Judgement::Fault);
    QTest::newRow("the request's own length") << reply(1024, 'b') << false << qint64(1010) << take;
    QTest::newRow("own length, bytes alike an earlier block") << reply(1024, 'a') << false << qint64(1010) << take;
    QTest::newRow("a copy of the earlier reply") << reply(1000, 'a') << false << qint64(1100) << pass;
    QTest::newRow("a copy after its window, within the margin") << reply(1000, 'a') << false << qint64(2249)
                                                                << pass;
    QTest::newRow("a copy a second past its window") << reply(1000, 'a') << false << qint64(2250) << beyond;
    QTest::newRow("the earlier request's reply with other bytes") << reply(1000, 'c') << false << qint64(1100)
                                                                  << beyond;
    QTest::newRow("other bytes after a write") << reply(1000, 'c') << true << qint64(1100) << pass;
    // The device's own faults: the read fails, the session's other replies are still believed.
    QTest::newRow("a length never asked") << reply(999, 'a') << false << qint64(1100) << fault;
    QTest::newRow("no CRC") << QByteArray(1, 'a') << false << qint64(1100) << fault;
    QTest::newRow("nothing after the header") << QByteArray() << false << qint64(1100) << fault;
}

void tst_fwreadproofmodel::judgement()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, written);
    QFETCH(qint64, now);
    QFETCH(int, judgement);
    ReadProof proof;
    proof.begin(kRF, 1000);
    proof.end(1, reply(1000, 'a'), 1000);
    if (written)
        proof.noteMemoryChange();
    proof.begin(kRF, 1024);
    QCOMPARE(int(proof.judge(data, now)), judgement);
    QCOMPARE(proof.trusted(), judgement != int(ReadProof::Judgement::Beyond));
}

void tst_fwreadproofmodel::beyondTheModelEndsTrust()
{
    // One send makes at most four replies: the earlier one taken and three more; a fifth is too many.
    ReadProof proof;
    proof.begin(kRF, 1000);
    proof.end(1, reply(1000, 'a'), 1000);
    proof.begin(kRF, 1024);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(proof.judge(reply(1000, 'a'), 1010 + i), ReadProof::Judgement::PassOver);
    QVERIFY(proof.trusted());
    QCOMPARE(proof.judge(reply(1000, 'a'), 1020), ReadProof::Judgement::Beyond);
    QVERIFY(!proof.trusted());
    // A new link session starts trusted, knowing nothing earlier.
    proof.reset();
    QVERIFY(proof.trusted());
    qint64 at = -1;
    QCOMPARE(proof.pickLength(kRF, 5000, 1021, &at), 1024u);
}

QTEST_GUILESS_MAIN(tst_fwreadproofmodel)
#include "tst_fwreadproofmodel.moc"
