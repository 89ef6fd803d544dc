// The raw data handed to the report library: windows at their literal offsets, files cut or
// zero-padded to 10000 bytes, and the reader refusing windows that do not lie inside the data.
#include "registry/reportrawdata.h"

#include <QTest>

// Checks ReportRawData from three sides: which file windows a model and its options give and where
// they start, which bytes build() puts into them, and which rows windowRows() reads back. In these
// tables a window takes 10000 bytes behind the settings image, and the total length is the last
// window's offset plus 10000, or the image size alone when there is no window. windows() and
// windowRows() run once per row of their _data() tables. build() holds its cases inline and passes
// its result on to windowRows(), so writer and reader are checked against each other.
class tst_reportrawdata : public QObject
{
    Q_OBJECT

private slots:
    void windows_data();
    void windows();
    void build();
    void windowRows_data();
    void windowRows();
};

using Offsets = QList<QPair<QString, uint>>;
// The alias keeps the comma of QPair<QString, uint> out of the macro's argument list, where the
// preprocessor would split the type in two.
Q_DECLARE_METATYPE(Offsets)

namespace {
choice_report_typedef options(std::initializer_list<int> bytes)
{
    choice_report_typedef o;
    for (int b : bytes)
        o.bytes()[b] = 1;
    return o;
}
} // namespace

void tst_reportrawdata::windows_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<choice_report_typedef>("options");
    QTest::addColumn<Offsets>("windows");
    QTest::addColumn<uint>("length");
    // A window starts where the one before it ends, plus a gap that depends on the earlier file.
    // After rfid_tags_table it is 5 bytes: 32768 + 10000 + 5 = 42773.
    const Offsets panel32{{"rfid_tags_table", 32768}, {"users_table", 42773}};
    const Offsets panel128{{"rfid_tags_table", 131072}, {"users_table", 141077}};
    QTest::newRow("8107, nothing chosen") << 16 << choice_report_typedef() << panel32 << 52773u;
    QTest::newRow("8109") << 25 << options({34}) << panel128 << 151077u;
    QTest::newRow("8101") << 28 << choice_report_typedef() << panel128 << 151077u;
    // The other gaps show here: none after apartments_table (32768 + 10000 = 42768), 3 bytes after
    // users_table (42768 + 10003 = 52771) and 5 after access_codes_table (62776 + 10005 = 72781).
    QTest::newRow("8102, all tables")
        << 18 << options({10, 11, 12, 13, 15})
        << Offsets{{"apartments_table", 32768},
                   {"users_table", 42768},
                   {"rfid_tags_table", 52771},
                   {"access_codes_table", 62776},
                   {"sip_address_book_table", 72781}}
        << 82781u;
    // A file that is not chosen takes no space, so users_table moves up to 32768, right behind the
    // image.
    QTest::newRow("8102, users and codes") << 18 << options({11, 12})
                                           << Offsets{{"users_table", 32768}, {"access_codes_table", 42771}} << 52771u;
    // Bytes 23 and 27 open the two windows of this model. Byte 10 opens apartments_table for model
    // 18 and must have no effect here.
    QTest::newRow("8106 without apartments") << 26 << options({23, 27, 10})
                                             << Offsets{{"users_table", 131072}, {"sip_address_book_table", 141075}}
                                             << 151075u;
    QTest::newRow("8113, image only") << 17 << options({53}) << Offsets{} << 32768u;
    QTest::newRow("8127, image only") << 20 << choice_report_typedef() << Offsets{} << 8192u;
    QTest::newRow("unknown model") << 99 << choice_report_typedef() << Offsets{} << 0u;
}

void tst_reportrawdata::windows()
{
    QFETCH(int, modelId);
    QFETCH(choice_report_typedef, options);
    QFETCH(Offsets, windows);
    QFETCH(uint, length);
    Offsets got;
    for (const ReportRawData::Window& w : ReportRawData::windows(uint16_t(modelId), options))
        got << qMakePair(w.fileName, uint(w.offset));
    QCOMPARE(got, windows);
    QCOMPARE(uint(ReportRawData::length(uint16_t(modelId), options)), length);
    for (const auto& w : windows)
        QCOMPARE(ReportRawData::windowOffset(uint16_t(modelId), options, w.first), int64_t(w.second));
    // No row above has a window for this file, so each of them must get -1 and not an offset.
    QCOMPARE(ReportRawData::windowOffset(uint16_t(modelId), options, QStringLiteral("home_screen_image")), int64_t(-1));
}

void tst_reportrawdata::build()
{
    QByteArray image(40000, '\x01'); // longer than an 8107 image: cut
    const QByteArray tags = QByteArray(160, 'H') + QByteArray(32, 'T') + QByteArray(11, 'E');
    const QByteArray huge(12000, 'U'); // longer than its window: cut
    const QByteArray data = ReportRawData::build(image, 16, choice_report_typedef(),
                                                 {{QStringLiteral("rfid_tags_table"), tags},
                                                  {QStringLiteral("users_table"), huge}});
    QCOMPARE(data.size(), 52773);
    // Only the image holds bytes of value 1, so the count shows that it was cut from 40000 to
    // 32768 bytes and did not run on into the windows.
    QCOMPARE(data.count('\x01'), 32768);
    // The header and the rows; the file's trailer is not in the window, zeros follow the rows.
    QCOMPARE(data.mid(32768, 192), tags.left(192));
    QCOMPARE(data.mid(32768 + 192, 10000 - 192), QByteArray(10000 - 192, '\0'));
    const QByteArray rows = ReportRawData::windowRows(reinterpret_cast<const unsigned char*>(data.constData()),
                                                      uint32_t(data.size()), 32768);
    // The rows begin behind the 160 header bytes, so the first 32 bytes are the one row of the
    // tags file.
    QCOMPARE(rows.left(32), QByteArray(32, 'T'));
    QCOMPARE(rows.count('E'), 0);
    // The 5 bytes between the two windows, 42768 to 42772, belong to neither file and stay zero.
    QCOMPARE(data.mid(42768, 5), QByteArray(5, '\0'));
    QCOMPARE(data.mid(42773, 10000), QByteArray(10000, 'U'));
    // A file that was not read leaves its window zero.
    const QByteArray unread = ReportRawData::build(QByteArray(32768, '\x02'), 18, options({10}), {});
    QCOMPARE(unread.size(), 42768);
    QCOMPARE(unread.mid(32768), QByteArray(10000, '\0'));
    QCOMPARE(ReportRawData::build(image, 99, choice_report_typedef(), {}), QByteArray());
}

void tst_reportrawdata::windowRows_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("rows");
    // The window ends exactly at the end of the data, 10000 + 10000 = 20000. Without 160 bytes of
    // header and 11 of trailer, 9829 bytes of rows are left.
    QTest::newRow("whole window") << 20000 << qint64(10000) << 9829;
    QTest::newRow("one byte short") << 19999 << qint64(10000) << 0;
    QTest::newRow("not present") << 20000 << qint64(-1) << 0;
    QTest::newRow("beyond the data") << 20000 << qint64(30000) << 0;
}

void tst_reportrawdata::windowRows()
{
    QFETCH(int, length);
    QFETCH(qint64, offset);
    QFETCH(int, rows);
    // The buffer has 20000 bytes in each row of the table and only the length passed on varies, so
    // "one byte short" must be refused by that argument alone.
    QByteArray data(20000, '\0');
    // The pattern repeats only every 251 bytes, so a slice that starts a few bytes off does not
    // match. The expected one starts at 10160, with the value 10160 % 251 = 120.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i % 251);
    const QByteArray got =
        ReportRawData::windowRows(reinterpret_cast<const unsigned char*>(data.constData()), uint32_t(length), offset);
    QCOMPARE(got.size(), rows);
    if (rows > 0)
        QCOMPARE(got, data.mid(int(offset) + 160, 9829));
}

// The moc file is included below because the Q_OBJECT class is declared in this .cpp; without it
// the class's meta-object would be undefined at link time.
QTEST_MAIN(tst_reportrawdata)
#include "tst_reportrawdata.moc"
