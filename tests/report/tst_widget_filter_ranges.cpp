/*
 * Runs data-driven Qt tests on an IP range page and an ID range page, making a new page for each
 * test row so that no typed text carries over. The tests fill the From and To fields through
 * GuiTest, then compare the field text, Apply's enabled state, the values GetFilterRange writes or
 * the number of CloseWindow signals. Qt Test pairs a slot with the slot of the same name plus
 * _data and runs it once per row added there. Both pages name their fields and button alike, so
 * one template helper finds them on either.
 */
#include "common/guitest.h"
#include "report/widget_filter_id_to_id.h"
#include "report/widget_filter_ip_to_ip.h"

#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The two range pages of the report filter, offscreen with real keys and clicks: what the fields
// take, when Apply is enabled, what the filter reads from them.
class tst_widget_filter_ranges : public QObject
{
    Q_OBJECT
private slots:
    void formsOfBothPages_data();
    void formsOfBothPages();
    void ipFieldTakes_data();
    void ipFieldTakes();
    void ipApply_data();
    void ipApply();
    void ipRangeIsDecimal();
    void ipApplySignalsOnceAndResetEmpties();
    void idFieldTakes_data();
    void idFieldTakes();
    void idApply_data();
    void idApply();
    void idRangeKeepsSixteenBits();
    void idApplySignalsOnceAndResetEmpties();

private:
    // Owns the page on show. The three raw pointers belong to the page's widget tree and die with
    // it, so they may be used only while this struct lives.
    template <class Page> struct Shown
    {
        std::unique_ptr<Page> page;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QPushButton* apply = nullptr;
    };
    // Page is a template parameter, so findChild needs the word "template" before it; otherwise
    // the compiler would read its "<" as less-than. Returning the struct may move the unique_ptr
    // but not the page itself, so the child pointers stay valid.
    template <class Page> static Shown<Page> show()
    {
        Shown<Page> s;
        s.page = std::make_unique<Page>(nullptr);
        GuiTest::showActive(s.page.get());
        s.from = s.page->template findChild<QLineEdit*>(QStringLiteral("FilterFrom"));
        s.to = s.page->template findChild<QLineEdit*>(QStringLiteral("FilterTo"));
        s.apply = s.page->template findChild<QPushButton*>(QStringLiteral("pushButton"));
        return s;
    }
};

void tst_widget_filter_ranges::formsOfBothPages_data()
{
    QTest::addColumn<bool>("ipPage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("example");
    QTest::newRow("IP range") << true << "Insert Filter From Ip To Ip"
                              << "example: 192.168.1.20-192.168.1.35";
    QTest::newRow("ID range") << false << "Insert Filter From Id To Id"
                              << "example: 50-205";
}

void tst_widget_filter_ranges::formsOfBothPages()
{
    QFETCH(bool, ipPage);
    QFETCH(QString, title);
    QFETCH(QString, example);
    // GetHeight() is called on the concrete class, so the height is read in each branch before the
    // page goes into the common QWidget pointer.
    std::unique_ptr<QWidget> page;
    int height = 0;
    if (ipPage) {
        auto* p = new widget_filter_ip_to_ip(nullptr);
        height = p->GetHeight();
        page.reset(p);
    } else {
        auto* p = new widget_filter_id_to_id(nullptr);
        height = p->GetHeight();
        page.reset(p);
    }
    QCOMPARE(height, 102);
    // Minimum and maximum are equal, so a layout or a user cannot resize the page, and its height
    // must agree with GetHeight().
    QCOMPARE(page->minimumSize(), QSize(381, 102));
    QCOMPARE(page->maximumSize(), QSize(381, 102));
    QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
    GUITEST_CHILD(QGroupBox, group, page.get(), "groupBox");
    GUITEST_CHILD(QLabel, dash, page.get(), "label_3");
    GUITEST_CHILD(QLabel, hint, page.get(), "label_2");
    GUITEST_CHILD(QLineEdit, from, page.get(), "FilterFrom");
    GUITEST_CHILD(QLineEdit, to, page.get(), "FilterTo");
    GUITEST_CHILD(QPushButton, apply, page.get(), "pushButton");
    QCOMPARE(group->title(), title);
    // The box spans x 10 to 370 of a page 381 wide, which leaves 10 pixels on both sides.
    QCOMPARE(group->geometry(), QRect(10, -1, 361, 91));
    QCOMPARE(dash->text(), QStringLiteral("  -"));
    QCOMPARE(dash->parentWidget(), page.get());
    // geometry() is relative to the parent, so the parent check above settles what these numbers
    // are measured from.
    QCOMPARE(dash->geometry(), QRect(150, 30, 21, 21));
    QCOMPARE(hint->text(), example);
    QCOMPARE(from->geometry(), QRect(10, 30, 121, 20));
    QCOMPARE(to->geometry(), QRect(170, 30, 121, 20));
    QCOMPARE(apply->text(), QStringLiteral("Apply"));
    QCOMPARE(apply->geometry(), QRect(260, 60, 91, 20));
    QCOMPARE(apply->iconSize(), QSize(20, 20));
    QVERIFY(!apply->icon().isNull());
    QVERIFY(!apply->isEnabled());
    // The dash is drawn over the group box: it comes after it among the page's children.
    const QObjectList children = page->children();
    QVERIFY(children.indexOf(dash) > children.indexOf(group));
    QVERIFY(from->text().isEmpty() && to->text().isEmpty());
}

// The expected text follows from judging one key at a time: a refused key is dropped and the next
// one is tried against what stands in the field.
void tst_widget_filter_ranges::ipFieldTakes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("address") << "192.168.1.20"
                             << "192.168.1.20";
    QTest::newRow("leading zeros") << "010.001.000.009"
                                   << "010.001.000.009";
    // The fourth dot is refused, so the 5 joins the last group: 4 becomes 45.
    QTest::newRow("fifth group") << "1.2.3.4.5"
                                 << "1.2.3.45";
    QTest::newRow("fourth dot") << "1.2.3.4."
                                << "1.2.3.4";
    // 25 stands, the 6 would make 256 and is refused, and the dot after it is taken: 25.1.1.1.
    QTest::newRow("group above 255") << "256.1.1.1"
                                     << "25.1.1.1";
    QTest::newRow("fourth digit") << "1234.1.1.1"
                                  << "123.1.1.1";
    QTest::newRow("letters and blanks") << "1a .2b.3 .4"
                                        << "1.2.3.4";
    QTest::newRow("highest") << "255.255.255.255"
                             << "255.255.255.255";
}

void tst_widget_filter_ranges::ipFieldTakes()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    auto s = show<widget_filter_ip_to_ip>();
    GuiTest::typeInto(s.from, typed);
    QCOMPARE(s.from->text(), kept);
}

void tst_widget_filter_ranges::ipApply_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("in order") << "192.168.1.20"
                              << "192.168.1.35" << true;
    QTest::newRow("one address") << "10.0.0.7"
                                 << "10.0.0.7" << true;
    QTest::newRow("reversed") << "192.168.1.35"
                              << "192.168.1.20" << false;
    QTest::newRow("across 128.0.0.0") << "10.1.2.3"
                                      << "192.168.0.1" << true;
    // As text "9" sorts after "1", which would make this range look reversed. As numbers it runs
    // from 0x09FFFFFF to 0x0A000000, two neighbours.
    QTest::newRow("numeric, not text order") << "9.255.255.255"
                                             << "10.0.0.0" << true;
    // All three dots are there but the last group is empty, so counting dots is not enough to
    // accept an address.
    QTest::newRow("third dot last") << "10.0.0."
                                    << "10.0.0.9" << false;
    QTest::newRow("short form") << "10.0.0.1"
                                << "10.1" << false;
    QTest::newRow("empty To") << "10.0.0.1"
                              << "" << false;
    // Read as octal, 010 would be 8 and come below 9.
    QTest::newRow("leading zero is decimal") << "010.0.0.1"
                                             << "9.0.0.1" << false;
    // The texts differ but the addresses are the same, so this counts as a range of one address.
    QTest::newRow("leading zeros equal") << "010.000.000.001"
                                         << "10.0.0.1" << true;
}

void tst_widget_filter_ranges::ipApply()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, enabled);
    auto s = show<widget_filter_ip_to_ip>();
    GuiTest::typeInto(s.from, from);
    GuiTest::typeInto(s.to, to);
    QCOMPARE(s.apply->isEnabled(), enabled);
    // Either field's change runs the same test: correcting From alone enables Apply.
    if (!enabled && !to.isEmpty() && to.count(QLatin1Char('.')) == 3) {
        // The dot count picks the rows whose To is a full address: "reversed", "third dot last"
        // and "leading zero is decimal". From then equals To, a valid range of one. This relies on
        // typeInto replacing the old text of the field.
        GuiTest::typeInto(s.from, to);
        QVERIFY(s.apply->isEnabled());
    }
}

void tst_widget_filter_ranges::ipRangeIsDecimal()
{
    auto s = show<widget_filter_ip_to_ip>();
    // The start values differ from the addresses typed below, so a result left alone can be told
    // from a written one.
    QHostAddress from(QStringLiteral("1.1.1.1"));
    QHostAddress to(QStringLiteral("1.1.1.1"));
    GuiTest::typeInto(s.from, QStringLiteral("010.0.0.1"));
    s.page->GetFilterRange(&from, &to);
    QCOMPARE(from, QHostAddress(QStringLiteral("1.1.1.1"))); // To empty: both left alone
    QCOMPARE(to, QHostAddress(QStringLiteral("1.1.1.1")));
    GuiTest::typeInto(s.to, QStringLiteral("192.168.001.005"));
    s.page->GetFilterRange(&from, &to);
    // 010 gives 0x0A, that is 10; read as octal the first byte would be 0x08.
    QCOMPARE(from.toIPv4Address(), 0x0A000001u);
    QCOMPARE(to.toIPv4Address(), 0xC0A80105u);
}

void tst_widget_filter_ranges::ipApplySignalsOnceAndResetEmpties()
{
    auto s = show<widget_filter_ip_to_ip>();
    QSignalSpy closed(s.page.get(), &widget_filter_ip_to_ip::CloseWindow);
    // Both fields are still empty, so Apply is disabled and the click must not lead to
    // CloseWindow.
    GuiTest::click(s.apply);
    QCOMPARE(closed.count(), 0);
    GuiTest::typeInto(s.from, QStringLiteral("192.168.1.20"));
    GuiTest::typeInto(s.to, QStringLiteral("192.168.1.35"));
    GuiTest::click(s.apply);
    QCOMPARE(closed.count(), 1);
    s.page->ResetFilter();
    QVERIFY(s.from->text().isEmpty() && s.to->text().isEmpty());
    QVERIFY(!s.apply->isEnabled());
    // The second reset starts from empty fields, where a QLineEdit has no text change to report.
    // Apply must stay disabled all the same.
    s.page->ResetFilter();
    QVERIFY(s.from->text().isEmpty() && !s.apply->isEnabled());
}

// As on the IP page, a refused character is dropped and the digits around it close up.
void tst_widget_filter_ranges::idFieldTakes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("ID") << "205"
                        << "205";
    QTest::newRow("highest") << "65535"
                             << "65535";
    // Five digits stand while typed (Apply refuses them); a sixth is refused.
    QTest::newRow("above the highest") << "65536"
                                       << "65536";
    QTest::newRow("six digits") << "655350"
                                << "65535";
    QTest::newRow("letters") << "5a0"
                             << "50";
    QTest::newRow("minus") << "-7"
                           << "7";
    // Some locales take a comma as a group separator when they parse numbers; here it must not get
    // into the field.
    QTest::newRow("group separator") << "1,000"
                                     << "1000";
    QTest::newRow("blank") << "1 2"
                           << "12";
    // The field takes 0 but Apply refuses it, as the "zero" row of idApply_data shows.
    QTest::newRow("zero stands while typed") << "0"
                                             << "0";
}

void tst_widget_filter_ranges::idFieldTakes()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    auto s = show<widget_filter_id_to_id>();
    GuiTest::typeInto(s.from, typed);
    QCOMPARE(s.from->text(), kept);
}

void tst_widget_filter_ranges::idApply_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("example") << "50"
                             << "205" << true;
    QTest::newRow("one device") << "7"
                                << "7" << true;
    QTest::newRow("whole range") << "1"
                                 << "65535" << true;
    QTest::newRow("reversed") << "205"
                              << "50" << false;
    // As text "10" sorts before "9", so comparing strings would call this range reversed.
    QTest::newRow("numeric, not text order") << "9"
                                             << "10" << true;
    QTest::newRow("zero") << "0"
                          << "5" << false;
    // 65536 is one more than 16 bits hold and would turn into 0 if it were cut to quint16. It must
    // be refused before any such cast.
    QTest::newRow("above 65535") << "1"
                                 << "65536" << false;
    QTest::newRow("empty From") << ""
                                << "5" << false;
    QTest::newRow("empty To") << "5"
                              << "" << false;
}

void tst_widget_filter_ranges::idApply()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, enabled);
    auto s = show<widget_filter_id_to_id>();
    GuiTest::typeInto(s.from, from);
    GuiTest::typeInto(s.to, to);
    QCOMPARE(s.apply->isEnabled(), enabled);
}

void tst_widget_filter_ranges::idRangeKeepsSixteenBits()
{
    auto s = show<widget_filter_id_to_id>();
    // 9 is not typed anywhere in this test, so finding it again shows that GetFilterRange wrote
    // nothing.
    quint16 from = 9;
    quint16 to = 9;
    GuiTest::typeInto(s.from, QStringLiteral("50"));
    // From is valid but To is empty: neither output may be written, not even the half that could
    // be read.
    s.page->GetFilterRange(&from, &to);
    QCOMPARE(from, quint16(9));
    QCOMPARE(to, quint16(9));
    GuiTest::typeInto(s.to, QStringLiteral("65535"));
    s.page->GetFilterRange(&from, &to);
    QCOMPARE(from, quint16(50));
    QCOMPARE(to, quint16(65535));
    // A value that Apply refuses is not read either (no cut to 16 bits, no zero).
    GuiTest::typeInto(s.from, QStringLiteral("0"));
    s.page->GetFilterRange(&from, &to);
    QCOMPARE(from, quint16(50));
    GuiTest::typeInto(s.from, QStringLiteral("1"));
    GuiTest::typeInto(s.to, QStringLiteral("65536"));
    s.page->GetFilterRange(&from, &to);
    // From holds a valid 1 now, yet the output stays 50 because To is out of range. The two ends
    // are written together or not at all.
    QCOMPARE(from, quint16(50));
    QCOMPARE(to, quint16(65535));
}

void tst_widget_filter_ranges::idApplySignalsOnceAndResetEmpties()
{
    auto s = show<widget_filter_id_to_id>();
    QSignalSpy closed(s.page.get(), &widget_filter_id_to_id::CloseWindow);
    GuiTest::typeInto(s.from, QStringLiteral("50"));
    // One filled field is not enough: To is empty, so Apply is still disabled.
    GuiTest::click(s.apply);
    QCOMPARE(closed.count(), 0);
    GuiTest::typeInto(s.to, QStringLiteral("205"));
    GuiTest::click(s.apply);
    QCOMPARE(closed.count(), 1);
    s.page->ResetFilter();
    QVERIFY(s.from->text().isEmpty() && s.to->text().isEmpty());
    QVERIFY(!s.apply->isEnabled());
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here. Qt
// Test finds the private slots through that meta-object.
QTEST_MAIN(tst_widget_filter_ranges)
#include "tst_widget_filter_ranges.moc"
