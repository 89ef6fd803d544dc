/*
 * Tests QrCodeEncoder in two ways: by drawing symbols to a PNG that zbarimg reads back, and by
 * checking codeword counts, bit lengths, versions and masks directly. In the EncodeData() calls,
 * levels 0 to 3 stand for L, M, Q and H, version 0 and mask -1 leave the choice to the encoder,
 * the flag allows a higher version than requested, and length 0 means text up to its zero byte.
 * Decoding overwrites one symbol.png in m_dir, so two decodes must not run at once.
 */
#include "common/qrcodeencoder.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

namespace {

// Renders a symbol with a 4-module quiet zone, 4 pixels a module, and reads it back with zbar,
// a decoder written by others.
QByteArray decodeWithZbar(const QrCodeEncoder& qr, const QString& dir, bool binary)
{
    const int scale = 4;
    const int quiet = 4;
    const int n = qr.symbolSize();
    // A version 1 symbol has 21 modules, which gives (21 + 8) * 4 = 116 pixels a side.
    QImage img((n + 2 * quiet) * scale, (n + 2 * quiet) * scale, QImage::Format_Grayscale8);
    img.fill(255);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if (!qr.module(x, y))
                continue;
            for (int dx = 0; dx < scale; ++dx) {
                for (int dy = 0; dy < scale; ++dy)
                    img.setPixel((x + quiet) * scale + dx, (y + quiet) * scale + dy, qRgb(0, 0, 0));
            }
        }
    }
    const QString file = dir + QStringLiteral("/symbol.png");
    // Failures are returned as text that differs from the expected data, so the caller's
    // comparison fails and shows the reason.
    if (!img.save(file))
        return "SAVE FAILED";
    QProcess zbar;
    QStringList args{QStringLiteral("--raw"), QStringLiteral("-q")};
    // Binary mode passes the bytes on unchanged. Without it zbar converts the text to UTF-8, which
    // decodesKanji() relies on.
    if (binary)
        args << QStringLiteral("-Sbinary");
    args << file;
    zbar.start(QStringLiteral("/usr/bin/zbarimg"), args);
    // This is also false if the program could not be started, so "TIMEOUT" covers that case too.
    if (!zbar.waitForFinished(60000)) {
        zbar.kill();
        zbar.waitForFinished(5000);
        return "TIMEOUT";
    }
    QByteArray out = zbar.readAllStandardOutput();
    // Drops the line end printed after the data. The test texts hold no newline, so none of their
    // own bytes is lost.
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

// Printable text with letters of both cases, digits and marks: exercises every segment kind
// but Kanji.
QByteArray mixedText(int length, unsigned seed)
{
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:abcdefghijklmnopqrstuvwxyz!?=#";
    QByteArray out;
    unsigned s = seed;
    for (int i = 0; i < length; ++i) {
        // The same seed gives the same text, so a failing row can be repeated. Unsigned overflow
        // wraps by definition.
        s = s * 1103515245u + 12345u;
        // Runs of one kind now and then, so numeric and alphanumeric segments appear.
        const unsigned pick = (s >> 16) % 100;
        // Of the 100 values of pick, 30 give a digit, 25 a capital and 45 a character from the
        // whole alphabet, whose closing zero is left out by the - 1.
        char c;
        if (pick < 30)
            c = char('0' + (s >> 8) % 10);
        else if (pick < 55)
            c = char('A' + (s >> 8) % 26);
        else
            c = alphabet[(s >> 8) % (sizeof(alphabet) - 1)];
        out.append(c);
    }
    return out;
}

// Bytes that fit version 40 as one 8-bit segment, after 4 bits of mode and 16 bits of length.
// Level L has 2956 codewords: (23648 - 20) / 8 gives 2953, rounded down.
int maxBytes(int level)
{
    return (QrCodeEncoder::dataCodewords(40, level) * 8 - 4 - 16) / 8;
}

} // namespace

class tst_qrcodeencoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void capacityTable();
    void decodesAtEveryLevelAndLength_data();
    void decodesAtEveryLevelAndLength();
    void decodesLargestSymbols_data();
    void decodesLargestSymbols();
    void decodesEveryMask_data();
    void decodesEveryMask();
    void decodesKanji();
    void segmentChoice();
    void numericBits();
    void versionInformation();
    void maskChoiceIsStable();
    void requestedVersion();
    void failures();

private:
    QTemporaryDir m_dir;
};

// Runs once before the tests. If it fails, Qt Test skips them, so a missing zbarimg gives one
// clear message instead of many failed decodes.
void tst_qrcodeencoder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(QStringLiteral("/usr/bin/zbarimg")), "zbar-tools (zbarimg) is needed");
}

void tst_qrcodeencoder::capacityTable()
{
    // Data codewords of the standard's table, spot checks at each level.
    QCOMPARE(QrCodeEncoder::totalCodewords(1), 26);
    QCOMPARE(QrCodeEncoder::totalCodewords(40), 3706);
    QCOMPARE(QrCodeEncoder::dataCodewords(1, 0), 19);
    QCOMPARE(QrCodeEncoder::dataCodewords(1, 1), 16);
    QCOMPARE(QrCodeEncoder::dataCodewords(1, 2), 13);
    QCOMPARE(QrCodeEncoder::dataCodewords(1, 3), 9);
    QCOMPARE(QrCodeEncoder::dataCodewords(10, 1), 216);
    QCOMPARE(QrCodeEncoder::dataCodewords(40, 0), 2956);
    QCOMPARE(QrCodeEncoder::dataCodewords(40, 1), 2334);
    QCOMPARE(QrCodeEncoder::dataCodewords(40, 2), 1666);
    QCOMPARE(QrCodeEncoder::dataCodewords(40, 3), 1276);
    QCOMPARE(maxBytes(0), 2953);
    QCOMPARE(maxBytes(3), 1273);
}

void tst_qrcodeencoder::decodesAtEveryLevelAndLength_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("length");
    const char* names = "LMQH";
    for (int level = 0; level < 4; ++level) {
        for (int length : {1, 2, 7, 14, 25, 42, 77, 120, 180, 260, 400, 640, 900, 1200}) {
            // The smallest limit is 1273 bytes at level H, so with lengths up to 1200 no row is
            // dropped. The check matters if longer ones are added.
            if (length <= maxBytes(level))
                QTest::addRow("%c %d", names[level], length) << level << length;
        }
    }
}

void tst_qrcodeencoder::decodesAtEveryLevelAndLength()
{
    QFETCH(int, level);
    QFETCH(int, length);
    const QByteArray text = mixedText(length, unsigned(length * 7 + level));
    QrCodeEncoder qr;
    QVERIFY(qr.EncodeData(level, 0, true, -1, text.constData(), text.size()));
    QCOMPARE(qr.symbolSize(), 17 + 4 * qr.version());
    QCOMPARE(decodeWithZbar(qr, m_dir.path(), true), text);
}

void tst_qrcodeencoder::decodesLargestSymbols_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("version");
    const char* names = "LMQH";
    for (int level = 0; level < 4; ++level) {
        QByteArray bytes = mixedText(maxBytes(level), 99);
        bytes[0] = 'a'; // a lower-case letter every few bytes keeps it one 8-bit segment
        // A lower-case letter at each third byte leaves runs of at most two digits or capitals,
        // too short to repay a segment change.
        for (int i = 0; i < bytes.size(); i += 3)
            bytes[i] = char('a' + i % 26);
        QTest::addRow("%c bytes", names[level]) << level << bytes << 40;
    }
    // 7089 digits fill version 40 at level L exactly: 4 + 14 + 2363 * 10 = 23648 bits, or 2956
    // codewords. The 4296 alphanumerics below take 4 + 13 + 2148 * 11 = 23645, leaving 3 bits.
    QByteArray digits;
    for (int i = 0; i < 7089; ++i)
        digits.append(char('0' + (i * 7) % 10));
    QTest::newRow("L 7089 digits") << 0 << digits << 40;
    QByteArray alnum;
    for (int i = 0; i < 4296; ++i)
        alnum.append("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"[i % 45]);
    QTest::newRow("L 4296 alphanumerics") << 0 << alnum << 40;
    QTest::newRow("H 1852 digits") << 3 << digits.left(3057).left(1852) << 27;
}

void tst_qrcodeencoder::decodesLargestSymbols()
{
    QFETCH(int, level);
    QFETCH(QByteArray, text);
    QFETCH(int, version);
    QrCodeEncoder qr;
    QVERIFY(qr.EncodeData(level, 0, true, -1, text.constData(), text.size()));
    // The column is a lower bound, but for 40 it is exact, since no higher version exists.
    QVERIFY(qr.version() >= version);
    QCOMPARE(decodeWithZbar(qr, m_dir.path(), true), text);
    // A few characters more no longer fit version 40 at this level.
    if (version == 40) {
        // The byte rows leave 4 spare bits, the alphanumeric row 3 and the digit row none, so
        // eight more characters can't fit.
        const QByteArray more = text + text.left(8);
        QrCodeEncoder bigger;
        QVERIFY(!bigger.EncodeData(level, 0, true, -1, more.constData(), more.size()));
    }
}

void tst_qrcodeencoder::decodesEveryMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("version");
    for (int mask = 0; mask < 8; ++mask) {
        QTest::addRow("mask %d v4", mask) << mask << 4;
        QTest::addRow("mask %d v8", mask) << mask << 8;
        QTest::addRow("mask %d v32", mask) << mask << 32;
    }
}

void tst_qrcodeencoder::decodesEveryMask()
{
    QFETCH(int, mask);
    QFETCH(int, version);
    const QByteArray text("https://cloud.example.com/bind?code=AB12-CD34-EF56");
    QrCodeEncoder qr;
    // With the flag false and a mask given, the encoder must use both values as they are. Length 0
    // works because QByteArray keeps a zero after its data.
    QVERIFY(qr.EncodeData(1, version, false, mask, text.constData(), 0));
    QCOMPARE(qr.maskPattern(), mask);
    QCOMPARE(qr.version(), version);
    QCOMPARE(decodeWithZbar(qr, m_dir.path(), true), text);
}

void tst_qrcodeencoder::decodesKanji()
{
    QTextCodec* sjis = QTextCodec::codecForName("Shift-JIS");
    QVERIFY(sjis);
    const QString text =
        QString::fromUtf8("\xe7\x82\xb9\xe8\x8c\x97 QR \xe3\x82\xb3\xe3\x83\xbc\xe3\x83\x89 2024");
    const QByteArray bytes = sjis->fromUnicode(text);
    for (int level = 0; level < 4; ++level) {
        QrCodeEncoder qr;
        QVERIFY(qr.EncodeData(level, 0, true, -1, bytes.constData(), bytes.size()));
        // Decoded without binary mode, so the Shift-JIS input comes back as UTF-8 and is compared
        // as a QString.
        QCOMPARE(QString::fromUtf8(decodeWithZbar(qr, m_dir.path(), false)), text);
    }
    // Pure Kanji text takes 13 bits a character: "点茗" is 4 + 8 + 26 bits in version 1.
    QrCodeEncoder qr;
    const QByteArray two("\x93\x5F\xE4\xAA", 4);
    QCOMPARE(qr.EncodeSourceData(reinterpret_cast<const unsigned char*>(two.constData()), 4, 0), 38);
}

void tst_qrcodeencoder::segmentChoice()
{
    QrCodeEncoder upper;
    const QByteArray caps("ABCDEFGHIJ0123456789KLMNOPQRSTUV");
    QCOMPARE(caps.size(), 32);
    QVERIFY(upper.EncodeData(1, 0, true, -1, caps.constData(), 0));
    // The text takes 189 bits. Version 1 at level M holds 16 * 8 = 128 and version 2 holds 28 * 8
    // = 224, so 2 is the smallest that fits.
    QCOMPARE(upper.version(), 2);
    QCOMPARE(upper.symbolSize(), 25);
    // One alphanumeric segment: 4 + 9 + 16 * 11 bits.
    QCOMPARE(upper.EncodeSourceData(reinterpret_cast<const unsigned char*>(caps.constData()), 32, 0), 189);

    QrCodeEncoder lower;
    const QByteArray small(32, 'q');
    QVERIFY(lower.EncodeData(1, 0, true, -1, small.constData(), 0));
    // As bytes, 32 letters take 268 bits, more than the 224 of version 2.
    QCOMPARE(lower.version(), 3);
    QCOMPARE(lower.EncodeSourceData(reinterpret_cast<const unsigned char*>(small.constData()), 32, 0),
             4 + 8 + 256);

    // A short digit run inside bytes stays in the 8-bit segment (one segment: 4 + 8 + 8 * 9).
    QrCodeEncoder mixed;
    const QByteArray m("abc12def1");
    QCOMPARE(mixed.EncodeSourceData(reinterpret_cast<const unsigned char*>(m.constData()), m.size(), 0), 84);
    // A long digit run is worth a numeric segment of its own.
    const QByteArray longDigits = "ab" + QByteArray(30, '7');
    // The limit is the cost of one 8-bit segment, 268 bits. Two segments would take 28 bits for
    // "ab" and 4 + 10 + 100 for the digits, 142 in all.
    QVERIFY(mixed.EncodeSourceData(reinterpret_cast<const unsigned char*>(longDigits.constData()),
                                   longDigits.size(), 0) < 4 + 8 + 8 * 32);
}

void tst_qrcodeencoder::numericBits()
{
    QrCodeEncoder qr;
    const unsigned char digits[] = "12345678";
    // Three digits take 10 bits, and a rest of two takes 7: 4 + 10 + 20 + 7 = 41. The last
    // argument picks the version range (1 to 9, 10 to 26, 27 to 40), and the length field grows by
    // 2 bits with each.
    QCOMPARE(qr.EncodeSourceData(digits, 8, 0), 41);
    QCOMPARE(qr.EncodeSourceData(digits, 8, 1), 43);
    QCOMPARE(qr.EncodeSourceData(digits, 8, 2), 45);
    const unsigned char one[] = "7";
    QCOMPARE(qr.EncodeSourceData(one, 1, 0), 4 + 10 + 4);
}

void tst_qrcodeencoder::versionInformation()
{
    const QByteArray text("VERSION INFORMATION CHECK 0123456789");
    for (int version : {6, 7, 12, 40}) {
        QrCodeEncoder qr;
        QVERIFY(qr.EncodeData(0, version, false, 0, text.constData(), 0));
        const int n = qr.symbolSize();
        // Read the 18-bit block above the bottom-left finder and the one left of the top-right.
        long bottomLeft = 0;
        long topRight = 0;
        for (int i = 0; i < 18; ++i) {
            // The two blocks mirror each other across the diagonal, so column and row swap places.
            // In version 7, with n = 45, bit 0 is at (0, 34) and at (34, 0).
            bottomLeft |= long(qr.module(i / 3, n - 11 + i % 3)) << i;
            topRight |= long(qr.module(n - 11 + i % 3, i / 3)) << i;
        }
        // Version information starts at version 7. Below that these places hold ordinary modules,
        // so the test just requires that the two blocks don't both read as the version.
        if (version < 7) {
            QVERIFY(bottomLeft >> 12 != version || topRight >> 12 != version);
            continue;
        }
        QCOMPARE(bottomLeft, topRight);
        QCOMPARE(int(bottomLeft >> 12), version);
        // The low 12 bits are the BCH(18,6) remainder: the whole word divides by 0x1F25.
        long rem = bottomLeft;
        // Division without carries: each set bit from 17 down to 12 is cleared by XOR with the
        // aligned divisor, leaving the remainder in the low 12 bits.
        for (int bit = 17; bit >= 12; --bit) {
            if (rem & (1L << bit))
                rem ^= 0x1F25L << (bit - 12);
        }
        QCOMPARE(rem, 0L);
        QCOMPARE(decodeWithZbar(qr, m_dir.path(), true), text);
    }
}

void tst_qrcodeencoder::maskChoiceIsStable()
{
    const QByteArray text("The same input gives the same symbol");
    QrCodeEncoder a;
    QrCodeEncoder b;
    QVERIFY(a.EncodeData(2, 0, true, -1, text.constData(), 0));
    QVERIFY(b.EncodeData(2, 0, true, -1, text.constData(), 0));
    QCOMPARE(a.maskPattern(), b.maskPattern());
    QVERIFY(a.maskPattern() >= 0 && a.maskPattern() <= 7);
    QCOMPARE(memcmp(a.m_byModuleData, b.m_byModuleData, sizeof a.m_byModuleData), 0);
    // The object can be used again for another symbol.
    QVERIFY(a.EncodeData(0, 0, true, -1, "1", 0));
    // The symbol before this was larger, as 36 bytes don't fit the 13 codewords of version 1 at
    // level Q. Leftovers from it would spoil the version or the decoded text.
    QCOMPARE(a.version(), 1);
    QCOMPARE(decodeWithZbar(a, m_dir.path(), true), QByteArray("1"));
}

void tst_qrcodeencoder::requestedVersion()
{
    const QByteArray text(30, 'x'); // needs version 2 at level L
    QrCodeEncoder fixed;
    // 30 bytes take 4 + 8 + 240 = 252 bits, but version 1 at level L holds 19 * 8 = 152. With the
    // flag false this must fail; with true it moves up to version 2.
    QVERIFY(!fixed.EncodeData(0, 1, false, -1, text.constData(), 0));
    QrCodeEncoder extended;
    QVERIFY(extended.EncodeData(0, 1, true, -1, text.constData(), 0));
    QCOMPARE(extended.version(), 2);
    QrCodeEncoder larger;
    QVERIFY(larger.EncodeData(0, 15, false, -1, text.constData(), 0));
    QCOMPARE(larger.version(), 15);
    QCOMPARE(decodeWithZbar(larger, m_dir.path(), true), text);
    // A requested version in a later range than the data needs.
    QrCodeEncoder late;
    // From version 27 on, the length field of a byte segment has 16 bits instead of 8, so the
    // segments must be laid out for the requested version.
    QVERIFY(late.EncodeData(3, 30, false, -1, text.constData(), 0));
    QCOMPARE(late.version(), 30);
    QCOMPARE(decodeWithZbar(late, m_dir.path(), true), text);
}

void tst_qrcodeencoder::failures()
{
    QrCodeEncoder qr;
    QVERIFY(!qr.EncodeData(1, 0, true, -1, "", 0));
    QVERIFY(!qr.EncodeData(1, 0, true, -1, nullptr, 5));
    QVERIFY(!qr.EncodeData(4, 0, true, -1, "x", 0));
    QVERIFY(!qr.EncodeData(1, 41, true, -1, "x", 0));
    QVERIFY(!qr.EncodeData(1, 0, true, 8, "x", 0));
    const QByteArray huge(100000, 'z');
    QVERIFY(!qr.EncodeData(0, 0, true, -1, huge.constData(), huge.size()));
    // Length 0 stops at the zero byte.
    const char withNul[] = "AB\0CD";
    // The object must still work after the failed calls above.
    QVERIFY(qr.EncodeData(0, 0, true, -1, withNul, 0));
    QCOMPARE(decodeWithZbar(qr, m_dir.path(), true), QByteArray("AB"));
}

QTEST_GUILESS_MAIN(tst_qrcodeencoder)
#include "tst_qrcodeencoder.moc"
