#include "common/genlib.h"

#include <QtTest>

namespace {

// Two 68-byte rows, so a write to row 1 that leaks into row 0 (or beyond) shows.
struct Rows
{
    unsigned char bytes[3 * 68];
    Rows() { memset(bytes, 0xEE, sizeof bytes); }
    unsigned char* row1() { return bytes + 68; }
    uint16_t mask(int stage) { return uint16_t(row1()[4 + 2 * stage] | (row1()[5 + 2 * stage] << 8)); }
    unsigned char flags(int stage) { return row1()[36 + stage]; }
    unsigned char time(int stage) { return row1()[52 + stage]; }
    bool neighboursUntouched()
    {
        for (int i = 0; i < 68; ++i) {
            if (bytes[i] != 0xEE || bytes[136 + i] != 0xEE)
                return false;
        }
        return true;
    }
};

} // namespace

class tst_genlib_cascade : public QObject
{
    Q_OBJECT
private slots:
    void standardMode();
    void advancedMode();
    void clearRow();
    void singleFields();
    void flagsKeepOtherBits();
    void ringingTime_data();
    void ringingTime();
    void compact();
    void compactKeepsFlaggedEmptyStage();
    void compactFirstAndLastTarget();
    void outOfRangeIsIgnored();
};

void tst_genlib_cascade::standardMode()
{
    Rows r;
    GENLIB__Set_CascadeRow_StandardMode(r.bytes, 3, 1, 30);
    QVERIFY(r.neighboursUntouched());
    QCOMPARE(int(GENLIB__Get_CascadeRow_Mode(r.bytes, 1)), 1);
    QCOMPARE(int(r.row1()[0]) + r.row1()[1] + r.row1()[2], 0);
    for (int s = 0; s < 3; ++s) {
        QCOMPARE(int(r.mask(s)), 1 << s);
        QCOMPARE(int(r.flags(s)), 3);
        QCOMPARE(int(r.time(s)), 30);
        QVERIFY(GENLIB__Get_CascadeRow_TzAppCallEnabled(r.bytes, 1, s));
        QVERIFY(GENLIB__Get_CascadeRow_SipCallEnabled(r.bytes, 1, s));
        QVERIFY(GENLIB__Get_CascadeRow_CallMonitorInStage(r.bytes, 1, s, s));
    }
    for (int s = 3; s < 16; ++s) {
        QCOMPARE(int(r.mask(s)), 0);
        QCOMPARE(int(r.flags(s)), 0);
        QCOMPARE(int(r.time(s)), 0);
    }
    GENLIB__Set_CascadeRow_StandardMode(r.bytes, 16, 1, 5);
    QCOMPARE(int(r.mask(15)), 0x8000);
    QVERIFY(r.neighboursUntouched());
}

void tst_genlib_cascade::advancedMode()
{
    Rows r;
    GENLIB__Set_CascadeRow_AdvancedMode(r.bytes, 2, 1);
    QCOMPARE(int(GENLIB__Get_CascadeRow_Mode(r.bytes, 1)), 2);
    QCOMPARE(int(r.mask(0)), 1);
    QCOMPARE(int(r.mask(1)), 2);
    QCOMPARE(int(r.mask(2)), 0);
    QCOMPARE(int(r.flags(1)), 3);
    QCOMPARE(int(r.flags(2)), 0);
    for (int s = 0; s < 16; ++s)
        QCOMPARE(int(r.time(s)), 20);
    QVERIFY(r.neighboursUntouched());
}

void tst_genlib_cascade::clearRow()
{
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    for (int i = 0; i < 68; ++i)
        QCOMPARE(int(r.row1()[i]), 0);
    QCOMPARE(int(GENLIB__Get_CascadeRow_Mode(r.bytes, 1)), 0);
    QVERIFY(r.neighboursUntouched());
}

void tst_genlib_cascade::singleFields()
{
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    GENLIB__Set_CascadeRow_CallMonitorInStage(r.bytes, 1, 4, 15);
    GENLIB__Set_CascadeRow_CallMonitorInStage(r.bytes, 1, 4, 0);
    QCOMPARE(int(r.mask(4)), 0x8001);
    QCOMPARE(int(r.row1()[4 + 8]), 0x01); // little-endian
    QCOMPARE(int(r.row1()[5 + 8]), 0x80);
    GENLIB__Clear_CascadeRow_CallMonitorInStage(r.bytes, 1, 4, 15);
    QCOMPARE(int(r.mask(4)), 0x0001);
    QVERIFY(!GENLIB__Get_CascadeRow_CallMonitorInStage(r.bytes, 1, 4, 15));
    QVERIFY(GENLIB__Get_CascadeRow_CallMonitorInStage(r.bytes, 1, 4, 0));
    QVERIFY(r.neighboursUntouched());
}

void tst_genlib_cascade::flagsKeepOtherBits()
{
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    r.row1()[36 + 2] = 0xF2; // SIP and foreign bits
    GENLIB__Set_CascadeRow_TzAppCallEnabled(r.bytes, 1, 2);
    QCOMPARE(int(r.flags(2)), 0xF3);
    GENLIB__Clear_CascadeRow_SipCallEnabled(r.bytes, 1, 2);
    QCOMPARE(int(r.flags(2)), 0xF1);
    GENLIB__Clear_CascadeRow_TzAppCallEnabled(r.bytes, 1, 2);
    QCOMPARE(int(r.flags(2)), 0xF0);
    GENLIB__Set_CascadeRow_SipCallEnabled(r.bytes, 1, 2);
    QCOMPARE(int(r.flags(2)), 0xF2);
    QVERIFY(GENLIB__Get_CascadeRow_SipCallEnabled(r.bytes, 1, 2));
    QVERIFY(!GENLIB__Get_CascadeRow_TzAppCallEnabled(r.bytes, 1, 2));
}

void tst_genlib_cascade::ringingTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("returned");
    QTest::addColumn<int>("stored");
    QTest::newRow("30") << "30" << 30 << 30;
    QTest::newRow("300 wraps") << "300" << 300 << 44;
    QTest::newRow("not a number") << "abc" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void tst_genlib_cascade::ringingTime()
{
    QFETCH(QString, text);
    QFETCH(int, returned);
    QFETCH(int, stored);
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    QCOMPARE(int(GENLIB__Set_CascadeRow_RingingTime(r.bytes, 1, 7, text)), returned);
    QCOMPARE(int(r.time(7)), stored);
    QCOMPARE(GENLIB__Get_CascadeRow_RingingTime_Str(r.bytes, 1, 7), QString::number(stored));
    QCOMPARE(GENLIB__Get_CascadeRow_RingingTimeText(r.bytes, 1, 7), QString::number(stored));
    GENLIB__Set_CascadeRow_RingingTimes(r.bytes, 1, text);
    for (int s = 0; s < 16; ++s)
        QCOMPARE(int(r.time(s)), stored);
    QVERIFY(r.neighboursUntouched());
}

void tst_genlib_cascade::compact()
{
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    r.row1()[0] = 0x11;
    r.row1()[1] = 0x22;
    r.row1()[2] = 0x33;
    r.row1()[3] = 2;
    const uint16_t masks[3] = {0b0111, 0b0010, 0b1000};
    for (int s = 0; s < 3; ++s) {
        r.row1()[4 + 2 * s] = masks[s] & 0xFF;
        r.row1()[5 + 2 * s] = masks[s] >> 8;
        r.row1()[52 + s] = static_cast<unsigned char>(10 + s);
    }
    r.row1()[36 + 0] = 0x03;
    r.row1()[36 + 1] = 0x00;
    r.row1()[36 + 2] = 0x01;
    GENLIB__Compact_CascadeRow(r.bytes, 1, 1);
    QCOMPARE(int(r.row1()[0]), 0x11);
    QCOMPARE(int(r.row1()[1]), 0x22);
    QCOMPARE(int(r.row1()[2]), 0x33);
    QCOMPARE(int(r.row1()[3]), 2);
    QCOMPARE(int(r.mask(0)), 0b0011);
    QCOMPARE(int(r.flags(0)), 0x03);
    QCOMPARE(int(r.time(0)), 10);
    QCOMPARE(int(r.mask(1)), 0b0100);
    QCOMPARE(int(r.flags(1)), 0x01);
    QCOMPARE(int(r.time(1)), 12);
    for (int s = 2; s < 16; ++s) {
        QCOMPARE(int(r.mask(s)), 0);
        QCOMPARE(int(r.flags(s)), 0);
        QCOMPARE(int(r.time(s)), 20);
    }
    QVERIFY(r.neighboursUntouched());
}

void tst_genlib_cascade::compactKeepsFlaggedEmptyStage()
{
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    r.row1()[4] = 0b0001; // stage 0 rings only target 0
    r.row1()[36] = 0x02;  // and makes the SIP call
    r.row1()[52] = 15;
    GENLIB__Compact_CascadeRow(r.bytes, 1, 0);
    QCOMPARE(int(r.mask(0)), 0);
    QCOMPARE(int(r.flags(0)), 0x02);
    QCOMPARE(int(r.time(0)), 15);
}

void tst_genlib_cascade::compactFirstAndLastTarget()
{
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    r.row1()[4] = 0xFF;
    r.row1()[5] = 0xFF;
    GENLIB__Compact_CascadeRow(r.bytes, 1, 15);
    QCOMPARE(int(r.mask(0)), 0x7FFF);
    GENLIB__Compact_CascadeRow(r.bytes, 1, 0);
    QCOMPARE(int(r.mask(0)), 0x3FFF);
}

void tst_genlib_cascade::outOfRangeIsIgnored()
{
    Rows r;
    GENLIB__Clear_CascadeRow(r.bytes, 1);
    GENLIB__Set_CascadeRow_CallMonitorInStage(r.bytes, 1, 16, 0);
    GENLIB__Set_CascadeRow_CallMonitorInStage(r.bytes, 1, 0, 16);
    GENLIB__Set_CascadeRow_TzAppCallEnabled(r.bytes, 1, 16);
    GENLIB__Set_CascadeRow_RingingTime(r.bytes, 1, 200, QStringLiteral("9"));
    GENLIB__Set_CascadeRow_StandardMode(r.bytes, 40, 1, 7);
    QCOMPARE(int(r.mask(15)), 0x8000);
    QVERIFY(r.neighboursUntouched());
    QVERIFY(!GENLIB__Get_CascadeRow_CallMonitorInStage(r.bytes, 1, 0, 20));
    QCOMPARE(int(GENLIB__Get_CascadeRow_Mode(nullptr, 0)), 0);
}

QTEST_GUILESS_MAIN(tst_genlib_cascade)
#include "tst_genlib_cascade.moc"
