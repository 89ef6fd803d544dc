#include "common/genlib.h"

#include <QDateTime>
#include <QtTest>

namespace {

QVector<address_book_device_info_typedef> elements(const QStringList& descriptions)
{
    QVector<address_book_device_info_typedef> v;
    unsigned short id = 1;
    for (const QString& d : descriptions) {
        address_book_device_info_typedef e;
        e.DeviceID = id++;
        e.Description = d;
        v << e;
    }
    return v;
}

QStringList descriptions(const QVector<address_book_device_info_typedef>& v)
{
    QStringList out;
    for (const auto& e : v)
        out << e.Description;
    return out;
}

} // namespace

class tst_genlib_text : public QObject
{
    Q_OBJECT
private slots:
    void removeNotAllowed_data();
    void removeNotAllowed();
    void removeNonHex_data();
    void removeNonHex();
    void blank_data();
    void blank();
    void splitIdAndDescription_data();
    void splitIdAndDescription();
    void splitIdAndDescriptionNulls();
    void currentDateTime();
    void countryNames();
    void trailingAndLeadingNumber_data();
    void trailingAndLeadingNumber();
    void descriptionTests();
    void sortByDescription_data();
    void sortByDescription();
    void sortMovesWholeElements();
};

void tst_genlib_text::removeNotAllowed_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("punctuation") << "Gate #1/A (north)"
                                 << "Gate 1A north";
    QTest::newRow("allowed marks") << "Dr. O'Neil, 2-3: *ok*+_"
                                   << "Dr. O'Neil, 2-3: *ok*+_";
    QTest::newRow("double quote") << "say \"hi\""
                                  << "say \"hi\"";
    QTest::newRow("accents") << QString::fromUtf8("Citt\xc3\xa0 Caf\xc3\xa9") << "Citt Caf";
    QTest::newRow("above 255") << QString::fromUtf8("a\xe2\x82\xac"
                                                    "b")
                               << "ab";
    QTest::newRow("tab and newline") << "a\tb\nc"
                                     << "abc";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_genlib_text::removeNotAllowed()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    GENLIB__RemoveNotAllowedCharacters(in);
    QCOMPARE(in, out);
}

void tst_genlib_text::removeNonHex_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("mixed") << "1a2B-3F"
                           << "12B3F";
    QTest::newRow("lower removed") << "abcdef"
                                   << "";
    QTest::newRow("G removed") << "0AG9"
                               << "0A9";
}

void tst_genlib_text::removeNonHex()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    GENLIB__RemoveNonHexCharacters(in);
    QCOMPARE(in, out);
}

void tst_genlib_text::blank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("notBlank");
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("three spaces") << "   " << true << false;
    QTest::newRow("space x") << " x" << false << true;
    QTest::newRow("tab") << "\t" << false << true;
}

void tst_genlib_text::blank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QFETCH(bool, notBlank);
    QCOMPARE(GENLIB__IsStringBlank(text), blank);
    QCOMPARE(GENLIB__IsStringNotBlank(text), notBlank);
}

void tst_genlib_text::splitIdAndDescription_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("description");
    QTest::newRow("ordinary") << "105 -  Main entrance" << 105 << QByteArray("Main entrance");
    QTest::newRow("40 characters cut to 31")
        << "7 -  " + QString(40, QLatin1Char('x')) << 7 << QByteArray(31, 'x');
    QTest::newRow("latin1 kept") << QString::fromUtf8("3 -  Citt\xc3\xa0") << 3 << QByteArray("Citt\xe0");
    QTest::newRow("above 255 ends it") << QString::fromUtf8("3 -  ab\xe2\x82\xac"
                                                            "cd")
                                       << 3 << QByteArray("ab");
    QTest::newRow("first separator") << "12 -  a -  b" << 12 << QByteArray("a -  b");
    QTest::newRow("id not a number") << "x -  Door" << 0 << QByteArray("Door");
    QTest::newRow("empty description") << "9 -  " << 9 << QByteArray();
}

void tst_genlib_text::splitIdAndDescription()
{
    QFETCH(QString, label);
    QFETCH(int, id);
    QFETCH(QByteArray, description);
    unsigned short outId = 1234;
    char out[32];
    memset(out, 'Z', sizeof out);
    GENLIB__SplitIdAndDescription(&outId, out, label);
    QCOMPARE(int(outId), id);
    QCOMPARE(QByteArray(out), description); // NUL-terminated within the buffer
    QVERIFY(qstrnlen(out, 32) < 32);
}

void tst_genlib_text::splitIdAndDescriptionNulls()
{
    char out[32];
    GENLIB__SplitIdAndDescription(nullptr, out, QStringLiteral("1 -  a"));
    QCOMPARE(QByteArray(out), QByteArray("a"));
    unsigned short id = 0;
    GENLIB__SplitIdAndDescription(&id, nullptr, QStringLiteral("55 -  a"));
    QCOMPARE(int(id), 55);
    // Without the separator the ID is read from the whole label and the description is empty.
    GENLIB__SplitIdAndDescription(&id, out, QStringLiteral("77"));
    QCOMPARE(int(id), 77);
    QCOMPARE(QByteArray(out), QByteArray());
}

void tst_genlib_text::currentDateTime()
{
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    const QString date = GENLIB__GetCurrentDateTimeString(QStringLiteral("yyyy-MM-dd"));
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY(date == before || date == after);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                .match(GENLIB__GetCurrentDateTimeString(QStringLiteral("hh:mm:ss")))
                .hasMatch());
}

void tst_genlib_text::countryNames()
{
    const QStringList names = GENLIB__GetCountryNamesSorted();
    QCOMPARE(names.size(), 261);
    QVERIFY(names.contains(QStringLiteral("Italy")));
    QVERIFY(names.contains(QStringLiteral("Norway")));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end()); // operator< is case-sensitive
    QCOMPARE(names, sorted);
    QCOMPARE(GENLIB__GetCountryNamesSorted(), names);
}

void tst_genlib_text::trailingAndLeadingNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("trailing");
    QTest::addColumn<qint64>("leading");
    QTest::newRow("A12") << QByteArray("A12") << qint64(12) << qint64(0);
    QTest::newRow("12") << QByteArray("12") << qint64(0) << qint64(0);
    QTest::newRow("A") << QByteArray("A") << qint64(0) << qint64(0);
    QTest::newRow("12A") << QByteArray("12A") << qint64(0) << qint64(12);
    QTest::newRow("Flat 10") << QByteArray("Flat 10") << qint64(10) << qint64(0);
    QTest::newRow("2 North") << QByteArray("2 North") << qint64(0) << qint64(2);
    QTest::newRow("1a2") << QByteArray("1a2") << qint64(2) << qint64(1);
    QTest::newRow("7") << QByteArray("7") << qint64(0) << qint64(0);
    QTest::newRow("huge saturates") << QByteArray("x") + QByteArray(30, '9')
                                    << std::numeric_limits<qint64>::max() << qint64(0);
}

void tst_genlib_text::trailingAndLeadingNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, trailing);
    QFETCH(qint64, leading);
    QCOMPARE(GENLIB__GetTrailingNumber(text), trailing);
    QCOMPARE(GENLIB__GetLeadingNumber(text), leading);
}

void tst_genlib_text::descriptionTests()
{
    QVERIFY(GENLIB__AreAllDescriptionsNumbers(nullptr, 0));
    auto nums = elements({"10", "", "9"});
    QVERIFY(GENLIB__AreAllDescriptionsNumbers(nums.constData(), nums.size()));
    auto ends = elements({"Flat 10", "A1"});
    QVERIFY(GENLIB__DoAllDescriptionsEndWithNumber(ends.constData(), ends.size()));
    QVERIFY(!GENLIB__AreAllDescriptionsNumbers(ends.constData(), ends.size()));
    auto endsWithDigitsOnly = elements({"Flat 10", "11"});
    QVERIFY(
        !GENLIB__DoAllDescriptionsEndWithNumber(endsWithDigitsOnly.constData(), endsWithDigitsOnly.size()));
    auto starts = elements({"1 North", "22b"});
    QVERIFY(GENLIB__DoAllDescriptionsStartWithNumber(starts.constData(), starts.size()));
    auto one = elements({"1"});
    QVERIFY(!GENLIB__DoAllDescriptionsStartWithNumber(one.constData(), one.size()));
}

void tst_genlib_text::sortByDescription_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    QTest::newRow("numbers") << QStringList{"10", "9", "100"} << QStringList{"9", "10", "100"};
    QTest::newRow("trailing numbers")
        << QStringList{"Flat 10", "flat 2", "Flat 1"} << QStringList{"Flat 1", "flat 2", "Flat 10"};
    QTest::newRow("leading numbers") << QStringList{"2 North", "10 North", "1 North"}
                                     << QStringList{"1 North", "2 North", "10 North"};
    QTest::newRow("text only") << QStringList{"Gate", "apt 2", "Apt 1"}
                               << QStringList{"Apt 1", "apt 2", "Gate"};
    QTest::newRow("mixed stays in text order")
        << QStringList{"Flat 9", "Flat 10", "Lobby"} << QStringList{"Flat 10", "Flat 9", "Lobby"};
    QTest::newRow("prefix first") << QStringList{"Door B", "Door"} << QStringList{"Door", "Door B"};
    QTest::newRow("one") << QStringList{"x"} << QStringList{"x"};
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("empty counts as 0") << QStringList{"3", ""} << QStringList{"", "3"};
}

void tst_genlib_text::sortByDescription()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    auto v = elements(in);
    GENLIB__SortDeviceInfoListByDescription(v.data(), v.size());
    QCOMPARE(descriptions(v), out);
}

void tst_genlib_text::sortMovesWholeElements()
{
    auto v = elements({"b", "a"});
    v[0].OutputNames[0] = QStringLiteral("relay of b");
    v[0].NumOfOutputs = 2;
    v[0].IpAddress[3] = 2;
    GENLIB__SortDeviceInfoListByDescription(v.data(), v.size());
    QCOMPARE(v[1].Description, QStringLiteral("b"));
    QCOMPARE(int(v[1].DeviceID), 1);
    QCOMPARE(v[1].OutputNames[0], QStringLiteral("relay of b"));
    QCOMPARE(int(v[1].NumOfOutputs), 2);
    QCOMPARE(int(v[1].IpAddress[3]), 2);
    GENLIB__SortDeviceInfoListByDescription(nullptr, 5);
}

QTEST_GUILESS_MAIN(tst_genlib_text)
#include "tst_genlib_text.moc"
