/*
 * Checks how files are adjusted before they are copied to another device, what a copy is estimated
 * to cost, and which option group each model reads. The file tests build an input with the
 * fixture, run the rule on a copy of it and compare the result byte by byte, so a change outside
 * the intended row or record fails too. Device ID 20 stands for the target in the row and action
 * tables. Refused input must come back unchanged with an error text.
 */
#include "copyfixture.h"

#include "copy/copyrules.h"
#include "devicemodel/section__action_settings.h"

#include <QtTest>

using namespace CopyFixture;
using Rows = QVector<QPair<quint16, quint16>>;

// The alias is needed here: the macro takes one argument, and the comma inside the pair type would
// split it in two.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(CopyRules::BookAdjustment)

namespace {

// Builds one 512-byte action record. The filler is not zero, so a test can tell a cleared record
// from an untouched one.
QByteArray record(quint16 type, quint16 id, const char* address)
{
    QByteArray r(512, '\x33');
    r.replace(0, 2, le16(type));
    r.replace(2, 2, le16(id));
    // Type 3 holds its address at offset 8, where the other types used here have it at 4; the ID
    // is at 2 for both.
    if (type == 3)
        r.replace(8, 4, ip(address));
    else
        r.replace(4, 4, ip(address));
    return r;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data only fills the table for the
// slot it is named after, which then runs once per row.
class tst_copyrules_files : public QObject
{
    Q_OBJECT
private slots:
    void addressBooks_data();
    void addressBooks();
    void damagedAddressBooks_data();
    void damagedAddressBooks();
    void actionsAimedAtTheTarget_data();
    void actionsAimedAtTheTarget();
    void estimates_data();
    void estimates();
    void groupsOfTheModels();
};

// The order column lists the source rows that must remain, by index. With "in the middle", rows 0
// and 2 remain: row 2 moves up to place 1, and places 2 and 3 end as zeros.
void tst_copyrules_files::addressBooks_data()
{
    QTest::addColumn<CopyRules::BookAdjustment>("adjustment");
    QTest::addColumn<Rows>("used");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVector<int>>("order");
    const auto own = CopyRules::BookAdjustment::RemoveOwnRow;
    const auto local = CopyRules::BookAdjustment::RemoveLocalOutputs;
    // The target has ID 20.
    QTest::newRow("own row: not listed") << own << Rows{{2, 31}, {2, 32}} << 4 << QVector<int>{0, 1};
    QTest::newRow("own row: in the middle")
        << own << Rows{{2, 31}, {2, 20}, {2, 33}} << 4 << QVector<int>{0, 2};
    QTest::newRow("own row: first") << own << Rows{{2, 20}, {2, 31}} << 4 << QVector<int>{1};
    QTest::newRow("own row: last used") << own << Rows{{2, 31}, {2, 20}} << 2 << QVector<int>{0};
    // The match is by ID whatever the type: rows 0 and 2 both have ID 20, and only the later one,
    // of type 17, is removed.
    QTest::newRow("own row: twice, the last one goes")
        << own << Rows{{2, 20}, {5, 31}, {17, 20}, {2, 33}} << 5 << QVector<int>{0, 1, 3};
    // There is no empty row to stop at, so the search has to end at the book's size; the freed
    // last place becomes zeros.
    QTest::newRow("own row: full book")
        << own << Rows{{2, 31}, {2, 20}, {2, 32}, {2, 33}} << 4 << QVector<int>{0, 2, 3};
    // Type 0 ends the used rows even when its ID matches, so the row behind it is never reached
    // and the book stays as it is.
    QTest::newRow("own row: first row empty") << own << Rows{{0, 20}, {2, 20}} << 3 << QVector<int>{0, 1};
    QTest::newRow("own row: type 255 ends the rows")
        << own << Rows{{2, 31}, {255, 20}, {2, 20}} << 3 << QVector<int>{0, 1, 2};
    QTest::newRow("own row: no rows") << own << Rows{} << 0 << QVector<int>{};
    QTest::newRow("local outputs: around an output")
        << local << Rows{{6, 0}, {3, 40}, {6, 0}} << 4 << QVector<int>{1};
    QTest::newRow("local outputs: only") << local << Rows{{6, 0}, {6, 0}} << 2 << QVector<int>{};
    QTest::newRow("local outputs: none") << local << Rows{{3, 40}, {2, 31}} << 3 << QVector<int>{0, 1};
    QTest::newRow("local outputs: scattered")
        << local << Rows{{6, 5}, {3, 40}, {6, 6}, {6, 7}, {2, 31}} << 5 << QVector<int>{1, 4};
    // The output in row 2 stays, because the empty row 1 already ended the list.
    QTest::newRow("local outputs: behind an empty row")
        << local << Rows{{3, 40}, {0, 0}, {6, 0}} << 3 << QVector<int>{0, 1, 2};
}

void tst_copyrules_files::addressBooks()
{
    QFETCH(CopyRules::BookAdjustment, adjustment);
    QFETCH(Rows, used);
    QFETCH(int, rows);
    QFETCH(QVector<int>, order);
    const QByteArray source = addressBook(QStringLiteral("address_book__intercoms"), used, rows);
    QByteArray book = source;
    QString error;
    QVERIFY(CopyRules::adjustAddressBook(&book, adjustment, 20, &error));
    QVERIFY(error.isEmpty());
    // The expected book is built from the untouched source, so header and trailer are compared as
    // well.
    QCOMPARE(book, reordered(source, order));
}

void tst_copyrules_files::damagedAddressBooks_data()
{
    QTest::addColumn<int>("length");
    // A valid length is 160 + 11 bytes plus whole rows of 1024. 171 itself is a valid book without
    // rows, while 172 leaves a remainder of one byte.
    QTest::newRow("empty") << 0;
    QTest::newRow("header only") << 160;
    QTest::newRow("one byte short of header and trailer") << 170;
    QTest::newRow("a byte of a row") << 172;
    QTest::newRow("a row less one byte") << 171 + 1023;
    QTest::newRow("two rows and a byte") << 171 + 2048 + 1;
}

void tst_copyrules_files::damagedAddressBooks()
{
    QFETCH(int, length);
    QByteArray damaged(length, '\x06'); // every "row" would read as a local output
    for (auto adjustment :
         {CopyRules::BookAdjustment::RemoveOwnRow, CopyRules::BookAdjustment::RemoveLocalOutputs}) {
        QByteArray book = damaged;
        QString error;
        // The ID 0x0606 equals two filler bytes, so a search that skipped the length check could
        // find a row to remove.
        QVERIFY(!CopyRules::adjustAddressBook(&book, adjustment, 0x0606, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(book, damaged);
    }
    // A book carried unchanged is not looked into.
    QByteArray book = damaged;
    // Without an adjustment even a length that fits no book succeeds, and no error string has to
    // be supplied.
    QVERIFY(CopyRules::adjustAddressBook(&book, CopyRules::BookAdjustment::None, 0x0606, nullptr));
    QCOMPARE(book, damaged);
}

// A record is disabled only if its type is 3 or 6 and both ID and address are the target's; one of
// the two alone is not enough.
void tst_copyrules_files::actionsAimedAtTheTarget_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    // The rows must spell out QByteArray: a bare literal would be stored as a QString and not fit
    // this column.
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("remote relay of the target") << 3 << 20 << QByteArray("192.168.1.20") << true;
    QTest::newRow("intercom call to the target") << 6 << 20 << QByteArray("192.168.1.20") << true;
    QTest::newRow("intercom call to another ID") << 6 << 21 << QByteArray("192.168.1.20") << false;
    QTest::newRow("intercom call to the ID at another address")
        << 6 << 20 << QByteArray("192.168.1.21") << false;
    QTest::newRow("remote relay at another address") << 3 << 20 << QByteArray("192.168.1.21") << false;
    QTest::newRow("camera recall of the target") << 5 << 20 << QByteArray("192.168.1.20") << false;
    QTest::newRow("local relay") << 2 << 20 << QByteArray("192.168.1.20") << false;
    QTest::newRow("disabled already") << 1 << 20 << QByteArray("192.168.1.20") << false;
}

void tst_copyrules_files::actionsAimedAtTheTarget()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QByteArray, address);
    QFETCH(bool, disabled);
    const QByteArray original = record(quint16(type), quint16(id), address.constData());

    QByteArray buffer = original;
    section__action_settings view;
    // data() detaches the buffer from original, which therefore keeps the bytes to compare with.
    // The view works on this memory directly, so the buffer must not be resized while the view is
    // in use.
    view.Init(reinterpret_cast<unsigned char*>(buffer.data()), uint32_t(buffer.size()), 0);
    DisableActionTargetingDevice(view, 20, QStringLiteral("192.168.1.20"));
    // Disabling writes type 1 and clears the other 510 bytes, ID and address included.
    QCOMPARE(buffer, disabled ? le16(1) + QByteArray(510, '\0') : original);

    // The same through a whole action file: the record at 160, header and trailer untouched.
    QByteArray file =
        settingFile(QStringLiteral("action_settings__button_key__short_pressure__standby_state"), original);
    const QByteArray before = file;
    QVERIFY(CopyRules::adjustActionFile(&file, 20, QStringLiteral("192.168.1.20"), nullptr));
    QCOMPARE(file.left(160), before.left(160));
    // The buffer already holds the result of the direct call, so both ways must agree on the
    // record.
    QCOMPARE(file.mid(160, 512), buffer);
    QCOMPARE(file.mid(672), before.mid(672));

    // One byte less than header and record: the file must be refused, not partly changed.
    QByteArray shortFile = before.left(160 + 511);
    QString error;
    QVERIFY(!CopyRules::adjustActionFile(&shortFile, 20, QStringLiteral("192.168.1.20"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(shortFile, before.left(160 + 511));
}

void tst_copyrules_files::estimates_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("flags");
    // The values carry a u suffix because Qt Test requires the exact column type, and a plain 0
    // would be an int.
    QTest::addColumn<uint>("steps");
    QTest::addColumn<uint>("milliseconds");
    QTest::newRow("8107 none") << 16 << QStringList{} << 0u << 0u;
    QTest::newRow("8107 users, tags, I/O") << 16 << QStringList{"Users", "RFID", "IO"} << 6u << 1500u;
    // SIPSettings and HTTP share one step and Buttons adds none for this model. The time is no
    // fixed multiple of the steps: 750 ms for this one, but 1500 ms for the six above.
    QTest::newRow("8107 SIP and HTTP count once")
        << 16 << QStringList{"SIPSettings", "HTTP", "Buttons"} << 1u << 750u;
    QTest::newRow("8109 Wiegand counts once") << 25 << QStringList{"Wiegand", "RTSP"} << 1u << 1200u;
    QTest::newRow("8101 everything") << 28 << QStringList{"RFID", "Users", "SIPSettings", "IO"} << 7u
                                     << 3600u;
    QTest::newRow("8102 apartments and I/O") << 18 << QStringList{"Apt", "IO"} << 6u << 11664u;
    QTest::newRow("8106 each table") << 26 << QStringList{"Codes",   "HTTP",          "RFID",
                                                          "RTSP",    "SIPSettings",   "Users",
                                                          "Wiegand", "OutcomingCall", "VideoQuality"}
                                     << 8u << 31104u;
    // This model costs one step of 850 ms even with no flag set; the next row is 16 × 850 = 13600.
    QTest::newRow("8113 no buttons") << 17 << QStringList{} << 1u << 850u;
    QTest::newRow("8113 buttons, I/O, ringtone, SIP")
        << 17 << QStringList{"Buttons", "IO", "Ringtone", "Service", "SIPSettings"} << 16u << 13600u;
    QTest::newRow("8116 thermostats")
        << 27 << QStringList{"ThermostatHeating", "ThermostatCooling"} << 3u << 1200u;
    QTest::newRow("8117 buttons and SIP") << 24 << QStringList{"Buttons", "SIPSettings"} << 10u << 4000u;
    QTest::newRow("8118 buttons and I/O")
        << 22 << QStringList{"Buttons", "IO", "SIPSettings"} << 16u << 9600u;
    QTest::newRow("8128 none") << 23 << QStringList{"Buttons"} << 0u << 0u;
}

void tst_copyrules_files::estimates()
{
    QFETCH(int, model);
    QFETCH(QStringList, flags);
    QFETCH(uint, steps);
    QFETCH(uint, milliseconds);
    const CopyRules::Estimate e =
        CopyRules::estimatePerTarget(CopyRules::familyOf(quint16(model)), choice(quint16(model), flags));
    QCOMPARE(e.steps, steps);
    QCOMPARE(e.milliseconds, milliseconds);
}

void tst_copyrules_files::groupsOfTheModels()
{
    // 8113, 8114, 8115 and 8117 read the intercom group; 8128, 8127 and unknown models none.
    CHOICE_COPY_DEVICE c;
    // One flag is set in each of four groups, so a model that reads the wrong group shows a flag
    // it should not have or lacks its own.
    c.intercom.Buttons = true;
    c.intercom_8116.Others = true;
    c.pdc_8107.HTTP = true;
    c.io_module_8127.HTTP = true;
    for (quint16 model : {17, 19, 21, 24})
        QVERIFY(CopyRules::flagsOf(CopyRules::familyOf(model), c).Buttons);
    QVERIFY(!CopyRules::flagsOf(CopyRules::familyOf(27), c).Buttons);
    QVERIFY(CopyRules::flagsOf(CopyRules::familyOf(27), c).Others);
    QVERIFY(CopyRules::flagsOf(CopyRules::familyOf(16), c).HTTP);
    // Both HTTP flags set above belong to other groups, so model 25 must not see them.
    QVERIFY(!CopyRules::flagsOf(CopyRules::familyOf(25), c).HTTP);
    for (quint16 model : {20, 23, 29, 0}) {
        const CopyRules::Flags f = CopyRules::flagsOf(CopyRules::familyOf(model), c);
        QVERIFY(!f.HTTP && !f.Buttons && !f.Others);
    }
    QCOMPARE(CopyRules::familyOf(20), CopyRules::Family::None);
    // Model 23 has a family of its own although it reads no flags; model 20 has none.
    QCOMPARE(CopyRules::familyOf(23), CopyRules::Family::IpInterface8128);
    // Planning for no family reports an error in the returned plan.
    QVERIFY(!CopyRules::planCopy(CopyRules::Family::None, CopyRules::Input()).error.isEmpty());
}

// Starts the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(tst_copyrules_files)
#include "tst_copyrules_files.moc"
