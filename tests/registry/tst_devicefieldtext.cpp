/*
 * Drives the five DeviceFieldText functions (check, cutToField, withoutUnencodable, read and
 * write) with literal inputs and expected results. Except for one stand-alone surrogate test, the
 * slots work in pairs: Qt Test calls the slot ending in _data first to fill a table, then runs its
 * partner once per row. QFETCH looks columns up by name, so a column name and its type must match
 * in both slots. The read and write tests place extra bytes behind the field to catch access
 * beyond its end.
 */
#include "common/testbytes.h"
#include "registry/devicefieldtext.h"

#include <QtTest>

// Lets Fit travel through QVariant, which addColumn and QFETCH use for table cells. It has to
// stand at global scope, ahead of the class that uses it.
Q_DECLARE_METATYPE(DeviceFieldText::Fit)

// Texts into fixed device fields: Windows-1252, fieldSize - 1 bytes then NUL, characters the code
// page lacks refused rather than stored as '?'.
class TestDeviceFieldText : public QObject
{
    Q_OBJECT

private slots:
    // A text that is too long still reports its full encoding, uncut, while an unencodable one
    // reports no bytes. badPosition is -1 unless a character was refused.
    void check_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fieldSize");
        QTest::addColumn<DeviceFieldText::Fit>("fit");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("badPosition");
        using F = DeviceFieldText::Fit;
        const QString e31 = QString(31, QChar(0xE9));
        // Qt Test turns a bare literal into a QString cell, so cells of the bytes column need an
        // explicit QByteArray.
        QTest::newRow("ascii") << "Gate" << 32 << F::Fits << QByteArray("Gate") << -1;
        QTest::newRow("empty") << "" << 32 << F::Fits << QByteArray() << -1;
        QTest::newRow("31 ascii in 32") << QString(31, 'a') << 32 << F::Fits << QByteArray(31, 'a') << -1;
        QTest::newRow("32 ascii in 32") << QString(32, 'a') << 32 << F::TooLong << QByteArray(32, 'a') << -1;
        QTest::newRow("31 e acute in 32") << e31 << 32 << F::Fits << QByteArray(31, '\xE9') << -1;
        QTest::newRow("32 e acute in 32") << e31 + QChar(0xE9) << 32 << F::TooLong << QByteArray(32, '\xE9') << -1;
        // Room is counted in code page bytes: these five characters take 5 of the 7 available,
        // though the same text is 11 bytes in UTF-8.
        QTest::newRow("euro and quotes") << QString::fromUtf8("€ “x”") << 8 << F::Fits
                                         << QByteArray("\x80 \x93x\x94") << -1;
        QTest::newRow("a with macron") << QString::fromUtf8("abĀc") << 32 << F::Unencodable << QByteArray() << 2;
        QTest::newRow("o double acute") << QString::fromUtf8("Kő") << 32 << F::Unencodable << QByteArray() << 1;
        QTest::newRow("emoji (surrogate pair)") << QString::fromUtf8("ab😀") << 32 << F::Unencodable
                                                << QByteArray() << 2;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 32 << F::Unencodable << QByteArray() << 0;
        // At 41 characters this also exceeds the 31 byte room, yet the bad character at index 40
        // decides the result.
        QTest::newRow("unencodable beats too long") << QString(40, 'a') + QString::fromUtf8("Ā") << 32
                                                    << F::Unencodable << QByteArray() << 40;
        QTest::newRow("field of one byte holds nothing") << "a" << 1 << F::TooLong << QByteArray("a") << -1;
    }

    void check()
    {
        QFETCH(QString, text);
        QFETCH(int, fieldSize);
        QFETCH(DeviceFieldText::Fit, fit);
        QFETCH(QByteArray, bytes);
        QFETCH(int, badPosition);
        const DeviceFieldText::Check c = DeviceFieldText::check(text, uint32_t(fieldSize));
        QCOMPARE(c.fit, fit);
        QCOMPARE(c.bytes, bytes);
        QCOMPARE(c.badPosition, badPosition);
        QCOMPARE(int(c.room), fieldSize - 1);
        // startsWith accepts an empty string, so the second condition is what proves a character
        // was reported.
        if (badPosition >= 0)
            QVERIFY(text.mid(badPosition).startsWith(c.badCharacter) && !c.badCharacter.isEmpty());
    }

    // The prefix test in check() would also pass with just the first half of the pair; this one
    // demands both UTF-16 units.
    void surrogatePairIsNamedWhole()
    {
        const DeviceFieldText::Check c = DeviceFieldText::check(QString::fromUtf8("x😀"), 8);
        QCOMPARE(c.badCharacter, QString::fromUtf8("😀"));
        QCOMPARE(c.badCharacter.size(), 2);
    }

    void cutToField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fieldSize");
        QTest::addColumn<QString>("cut");
        QTest::newRow("fits") << "abc" << 4 << "abc";
        QTest::newRow("cut to size - 1") << "abcdef" << 4 << "abc";
        QTest::newRow("40 e grave to 31") << QString(40, QChar(0xE8)) << 32 << QString(31, QChar(0xE8));
        // Cutting stops at the first character that can't be stored, so "cd" is lost despite the
        // free room. withoutUnencodable instead skips such characters and goes on.
        QTest::newRow("before an emoji") << QString::fromUtf8("ab😀cd") << 32 << "ab";
        // Room is 4 and "abc" uses 3. Taking four UTF-16 units would leave half a surrogate pair
        // at the end.
        QTest::newRow("emoji at the limit is not split") << QString::fromUtf8("abc😀") << 5 << "abc";
        QTest::newRow("before an unencodable") << QString::fromUtf8("abĀc") << 32 << "ab";
        // Size 0 needs its own case, because 0 - 1 in uint32_t wraps to 4294967295.
        QTest::newRow("zero-size field") << "abc" << 0 << "";
    }

    void cutToField()
    {
        QFETCH(QString, text);
        QFETCH(int, fieldSize);
        QFETCH(QString, cut);
        QCOMPARE(DeviceFieldText::cutToField(text, uint32_t(fieldSize)), cut);
    }

    void withoutUnencodable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("code page text stays") << QString::fromUtf8("Città €") << QString::fromUtf8("Città €");
        QTest::newRow("emoji removed whole") << QString::fromUtf8("a😀b") << "ab";
        QTest::newRow("CJK removed") << QString::fromUtf8("Uff東icio") << "Ufficio";
        // Joined from pieces because valid UTF-8 can't express a lone surrogate.
        QTest::newRow("lone surrogate removed") << QString("a") + QChar(0xD800) + "b" << "ab";
        QTest::newRow("nothing storable") << QString::fromUtf8("東京") << "";
    }

    void withoutUnencodable()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(DeviceFieldText::withoutUnencodable(text), kept);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        // The explicit length 9 keeps the bytes after the NUL; without it QByteArray would stop at
        // "Porta".
        QTest::newRow("terminated") << QByteArray("Porta\0xyz", 9) << "Porta";
        QTest::newRow("no NUL: whole width") << QByteArray("PortaABC") << "PortaABC";
        QTest::newRow("code page") << QByteArray("Citt\xE0\0", 6) << QString::fromUtf8("Città");
        QTest::newRow("empty") << QByteArray(4, '\0') << "";
    }

    void read()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        // Bytes after the field are never read.
        const QByteArray memory = field + QByteArray("TAIL");
        const auto* p = reinterpret_cast<const unsigned char*>(memory.constData());
        // The size passed is that of the field, not of memory. Reading on in the unterminated row
        // would give "PortaABCTAIL".
        QCOMPARE(DeviceFieldText::read(p, uint32_t(field.size())), text);
    }

    void writeKeepsTheTail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("short text, tail kept") << "ab" << true << QByteArray("ab\0ZZZZZ", 8);
        // The literal is split because b to f are hex digits and would otherwise be taken into the
        // \xE0 escape.
        QTest::newRow("7 bytes in 8") << QString::fromUtf8("àbcdefg") << true << QByteArray("\xE0" "bcdefg\0", 8);
        // Eight bytes leave no place for the NUL, and a refused write must leave the old content
        // untouched.
        QTest::newRow("8 bytes: refused") << "abcdefgh" << false << QByteArray("ZZZZZZZZ");
        QTest::newRow("unencodable: refused") << QString::fromUtf8("aĀ") << false << QByteArray("ZZZZZZZZ");
    }

    void writeKeepsTheTail()
    {
        QFETCH(QString, text);
        QFETCH(bool, written);
        QFETCH(QByteArray, field);
        // Eight field bytes are followed by two guard bytes, so a NUL written at index 8 would
        // replace a '!' and fail the comparison.
        QByteArray memory("ZZZZZZZZ!!");
        QCOMPARE(DeviceFieldText::write(reinterpret_cast<unsigned char*>(memory.data()), 8, text), written);
        QCOMPARE(TestBytes::hex(memory), TestBytes::hex(field + "!!"));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc include after it is required
// because a Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDeviceFieldText)
#include "tst_devicefieldtext.moc"
