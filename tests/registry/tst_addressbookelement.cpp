/*
 * Builds address book records through the factory functions of AddressBookElement and compares all
 * 1024 bytes with an expected image, then works on small arrays of such records with the
 * AddressBookRows functions. The helpers turn a list of offsets and bytes into a full record and
 * make simple marked rows for the array tests. The rule behind the array tests is that used rows
 * stand packed at the front, as many as the count says, with zeroed rows behind them.
 */
#include "registry/addressbookelement.h"

#include "common/testbytes.h"

#include <QtTest>

#include <cstring>

// Records of the address book, checked against the documented layout byte by byte.
class tst_addressbookelement : public QObject
{
    Q_OBJECT

private slots:
    void recordLayout_data();
    void recordLayout();
    void textFieldsCutByBytes_data();
    void textFieldsCutByBytes();
    void removeKeepsRowsPacked();
    void moveOneElement_data();
    void moveOneElement();
    void appendRefusedWhenFull();
    void emptyZeroesEveryRow();
};

namespace {

// The four bytes stand in the record in this order, not turned round like the little-endian
// numbers.
const unsigned char ip10[4] = {10, 0, 0, 21};

// (offset, expected bytes) pairs; every byte not named must be zero.
using Fields = QVector<QPair<int, QByteArray>>;

QByteArray expected(const Fields& fields)
{
    // Starting from zeros makes unnamed bytes count as well: a stray byte in padding or behind a
    // text fails the comparison. Each field replaces as many bytes as it has, so the record stays
    // 1024 long.
    QByteArray record(1024, '\0');
    for (const auto& f : fields)
        record.replace(f.first, f.second.size(), f.second);
    return record;
}

QByteArray bytesOf(const AddressBookElement& e)
{
    // The length is given since the record is full of zero bytes, at which a plain C string would
    // end.
    return QByteArray(reinterpret_cast<const char*>(e.Data), 1024);
}

QByteArray row(char letter)
{
    QByteArray r(1024, '\0');
    // A nonzero type in byte 0 marks the row as used, and the letter at offset 2 tells the rows
    // apart after a move or a removal.
    r[0] = 5;
    r[2] = letter;
    return r;
}

} // namespace

void tst_addressbookelement::recordLayout_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("expected");
    using TestBytes::of;
    using TestBytes::text;
    // Numbers are stored low byte first: 301 is 0x012D and becomes 2D 01. The EA 03 at 136 is
    // 1002, which the record holds though the caller passes no such number. The text at 8 has 128
    // bytes up to there.
    QTest::newRow("door panel (1)") << bytesOf(AddressBookElement::device(1, 301, ip10, "Gate"))
                                   << expected({{0, of({1, 0})}, {2, of({0x2D, 0x01})}, {4, of({10, 0, 0, 21})},
                                                {8, text("Gate")}, {136, of({0xEA, 0x03})}});
    QTest::newRow("intercom (2)") << bytesOf(AddressBookElement::device(2, 2, ip10, "Flat 1"))
                                  << expected({{0, of({2, 0})}, {2, of({2, 0})}, {4, of({10, 0, 0, 21})},
                                               {8, text("Flat 1")}, {136, of({0xEA, 0x03})}});
    // The output number takes four bytes at offset 4, which moves the address to 8 and the
    // device's text to 12. The second text follows 128 bytes later, at 140.
    QTest::newRow("output on a device (3)")
        << bytesOf(AddressBookElement::remoteOutput(301, ip10, "Gate", 2, "Lock"))
        << expected({{0, of({3, 0})}, {2, of({0x2D, 0x01})}, {4, of({2, 0, 0, 0})}, {8, of({10, 0, 0, 21})},
                     {12, text("Gate")}, {140, text("Lock")}, {268, of({0xEA, 0x03})}});
    // User and password stand at 260 and 324 here, but at 258 and 322 in the web page record (16),
    // though both are made by url(). The type decides the offsets.
    QTest::newRow("rtsp camera (4)")
        << bytesOf(AddressBookElement::url(4, "rtsp://cam", "Yard", "admin", "pw"))
        << expected({{0, of({4, 0})}, {2, text("rtsp://cam")}, {130, text("Yard")}, {260, text("admin")},
                     {324, text("pw")}});
    // The last argument shows in the second of the two bytes at 258: true gives 1, 1. The direct
    // record below is made with false and ends in 1, 0.
    QTest::newRow("sip id (5)") << bytesOf(AddressBookElement::sipId("101", "Porter", true))
                                << expected({{0, of({5, 0})}, {2, text("101")}, {130, text("Porter")},
                                             {258, of({1, 1})}});
    QTest::newRow("local output (6)") << bytesOf(AddressBookElement::localOutput(2, "OUTPUT 2"))
                                      << expected({{0, of({6, 0})}, {4, of({2, 0, 0, 0})}, {8, text("OUTPUT 2")}});
    QTest::newRow("web page (16)")
        << bytesOf(AddressBookElement::url(16, "http://x", "Weather", "u", "p"))
        << expected({{0, of({16, 0})}, {2, text("http://x")}, {130, text("Weather")}, {258, text("u")},
                     {322, text("p")}});
    const unsigned char sipIp[4] = {192, 168, 1, 20};
    // Port 5070 is 0x13CE and is stored as CE 13.
    QTest::newRow("sip direct (17)") << bytesOf(AddressBookElement::sipDirect("Desk", sipIp, 5070, false))
                                     << expected({{0, of({17, 0})}, {2, text("Desk")}, {130, of({192, 168, 1, 20})},
                                                  {134, of({0xCE, 0x13})}, {136, of({1, 0})}});
}

void tst_addressbookelement::recordLayout()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, expected);
    // Compared byte by byte so that a failure names the offset, which can be looked up in the
    // layout; a comparison of whole arrays would not.
    for (int i = 0; i < 1024; ++i) {
        if (record.at(i) != expected.at(i))
            QFAIL(qPrintable(QStringLiteral("byte %1 is %2, expected %3")
                                 .arg(i)
                                 .arg(uint8_t(record.at(i)))
                                 .arg(uint8_t(expected.at(i)))));
    }
}

void tst_addressbookelement::textFieldsCutByBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    // A text field has 128 bytes, the last of them for the closing zero, so 127 is the longest
    // text that fits whole.
    QTest::newRow("127 bytes fill the field") << QString(127, 'a') << QByteArray(127, 'a');
    QTest::newRow("longer text cut to 127 bytes") << QString(200, 'b') << QByteArray(127, 'b');
    // The accented letter becomes the single byte E0, not the two bytes of UTF-8. The limit counts
    // these stored bytes.
    QTest::newRow("code page text") << QString::fromUtf8("Città") << QByteArray("Citt\xe0");
    // The arrow disappears without a question mark in its place, which leaves the two spaces
    // around it side by side.
    QTest::newRow("characters the code page lacks are left out")
        << QString::fromUtf8("Gate \xe2\x86\x92 1") << QByteArray("Gate  1");
}

void tst_addressbookelement::textFieldsCutByBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    // The same text goes into two neighbouring fields, at 2 and at 130, so that an overrun of the
    // first would meet the second.
    AddressBookElement e = AddressBookElement::url(4, text, text, QString(), QString());
    const QByteArray field(reinterpret_cast<const char*>(e.Data + 2), 128);
    QCOMPARE(field.left(stored.size()), stored);
    QVERIFY2(field.mid(stored.size()) == QByteArray(128 - stored.size(), '\0'), "NUL and zeros behind the text");
    // For 127 stored bytes this is offset 257, the last one of the field at 130; the next field
    // begins at 258.
    QCOMPARE(e.Data[130 + stored.size()], uint8_t(0)); // description ends inside its own field
}

void tst_addressbookelement::removeKeepsRowsPacked()
{
    AddressBookElement rows[5];
    std::memset(rows, 0, sizeof rows);
    for (int i = 0; i < 3; ++i)
        std::memcpy(rows[i].Data, row(char('A' + i)).constData(), 1024);
    uint32_t count = 3;
    // Index 3 equals the count, so it is the first row that is not used. The refusal leaves the
    // count alone.
    QVERIFY(!AddressBookRows::remove(rows, &count, 3)); // not a used row
    QCOMPARE(count, 3u);
    QVERIFY(AddressBookRows::remove(rows, &count, 1));
    QCOMPARE(count, 2u);
    QCOMPARE(bytesOf(rows[0]), row('A'));
    // C has moved up from index 2 into the gap. The loop below starts at 2 because the row C came
    // from has to be zeroed too.
    QCOMPARE(bytesOf(rows[1]), row('C'));
    for (int i = 2; i < 5; ++i)
        QVERIFY(rows[i].isEmpty());
}

void tst_addressbookelement::moveOneElement_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QByteArray>("order");
    // A is taken out, B and C move up by one and A goes in at index 2. D lies beyond both
    // positions and stays.
    QTest::newRow("first below third") << 0 << 2 << QByteArray("BCAD");
    QTest::newRow("last to the top") << 3 << 0 << QByteArray("DABC");
    QTest::newRow("in place") << 1 << 1 << QByteArray("ABCD");
}

void tst_addressbookelement::moveOneElement()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QByteArray, order);
    AddressBookElement rows[6];
    std::memset(rows, 0, sizeof rows);
    for (int i = 0; i < 4; ++i)
        std::memcpy(rows[i].Data, row(char('A' + i)).constData(), 1024);
    QVERIFY(AddressBookRows::move(rows, 4, uint32_t(from), uint32_t(to)));
    // The letter is looked for at offset 2, where row() put it.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(char(rows[i].Data[2]), order.at(i));
    QVERIFY(rows[4].isEmpty() && rows[5].isEmpty());
    QVERIFY(!AddressBookRows::move(rows, 4, 4, 0)); // behind the used rows
}

void tst_addressbookelement::appendRefusedWhenFull()
{
    AddressBookElement rows[2];
    std::memset(rows, 0, sizeof rows);
    uint32_t count = 0;
    const AddressBookElement e = AddressBookElement::localOutput(1, "OUTPUT 1");
    QVERIFY(AddressBookRows::append(rows, 2, &count, e));
    QVERIFY(AddressBookRows::append(rows, 2, &count, e));
    // With two of two rows used, a third is refused and the count stays 2 instead of running past
    // the array.
    QVERIFY(!AddressBookRows::append(rows, 2, &count, e));
    QCOMPARE(count, 2u);
    uint32_t none = 0;
    // With no capacity the call has to refuse before it touches the null pointer.
    QVERIFY(!AddressBookRows::append(nullptr, 0, &none, e)); // a book without rows
}

void tst_addressbookelement::emptyZeroesEveryRow()
{
    AddressBookElement rows[3];
    // Filled with something other than zeros, so that a row the call leaves out is noticed, also
    // behind the count of 1.
    std::memset(rows, 0x55, sizeof rows);
    uint32_t count = 1; // rows behind the count may hold stale bytes: they go too
    AddressBookRows::empty(rows, 3, &count);
    QCOMPARE(count, 0u);
    for (const auto& r : rows)
        QVERIFY(r.isEmpty());
}

// No application object is made: the tests use neither an event loop nor application paths.
QTEST_APPLESS_MAIN(tst_addressbookelement)
#include "tst_addressbookelement.moc"
