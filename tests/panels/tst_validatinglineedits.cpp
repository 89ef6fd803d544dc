/*
 * Feeds the panels' validating line edits with key events and with setText, then checks the text,
 * validity, style sheet and value_changed signals that result. A Field builds one edit inside a
 * placeholder, shows the window and gives the edit focus, so a test can type into it straight
 * away. The tables hold the keys apart from the text they should produce, because the edits refuse
 * some keys and the IP edit adds dots of its own. Two limits are tested separately: what a
 * validator lets in, and what the check then calls valid.
 */
#include "panels/qlineeditip.h"
#include "panels/qlineeditport.h"
#include "panels/qlineedittz8130blockid.h"
#include "panels/qlineedittz8130doorid.h"
#include "panels/qlineedittz8130phoneid.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The tests compare these strings with styleSheet() and never look at a colour, so the two only
// have to differ.
const QString kValid = QStringLiteral("QLineEdit { color: green; }");
const QString kError = QStringLiteral("QLineEdit { color: red; }");

// Travels through the data tables as int. A value streamed into a row must have exactly the type
// of its column, hence the int() casts there.
enum Kind { Port, Door, Phone, Block, Ip };

// A placeholder as the forms hold it, with the field made inside it.
struct Field
{
    // Root of the ownership chain: the window is parent of the placeholder, which is parent of the
    // edit, so all go with the Field and nothing is deleted by hand.
    QWidget window;
    QWidget* placeholder = nullptr;
    ValidatingLineEdit* edit = nullptr;

    explicit Field(int kind)
    {
        placeholder = new QWidget(&window);
        // Set before the edit is made: the new-field test expects the edit to take this 123 by 27
        // as its size, minimum and maximum.
        placeholder->setGeometry(10, 10, 123, 27);
        switch (kind) {
        case Port:
            edit = new QLineEditPort(kValid, kError, placeholder);
            break;
        case Door:
            edit = new QLineEditTZ8130DoorId(kValid, kError, placeholder);
            break;
        case Phone:
            edit = new QLineEditTZ8130PhoneId(kValid, kError, placeholder);
            break;
        case Block:
            edit = new QLineEditTZ8130BlockId(kValid, kError, placeholder);
            break;
        // Takes Ip and any unlisted value, so edit is not null after the switch.
        default:
            edit = new QLineEditIP(kValid, kError, placeholder);
            break;
        }
        // Children made before show() appear together with their window; one added afterwards
        // would need a show() of its own.
        window.show();
        edit->setFocus();
    }
};

} // namespace

// The five validating line edits: what can be typed, when the field is valid, which style it
// shows and when it says so.
class TestValidatingLineEdits : public QObject
{
    Q_OBJECT

private slots:
    void newFieldIsEmptyInvalidAndInErrorStyle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("port") << int(Port);
        QTest::newRow("door") << int(Door);
        QTest::newRow("phone") << int(Phone);
        QTest::newRow("block") << int(Block);
        QTest::newRow("ip") << int(Ip);
    }

    void newFieldIsEmptyInvalidAndInErrorStyle()
    {
        QFETCH(int, kind);
        Field f(kind);
        QVERIFY(f.edit->text().isEmpty());
        QVERIFY(!f.edit->isValid());
        // Nothing has been typed yet, so the constructor itself has to bring style and validity
        // into line with the empty text.
        QCOMPARE(f.edit->styleSheet(), kError);
        QCOMPARE(f.edit->parentWidget(), f.placeholder);
        QCOMPARE(f.edit->size(), QSize(123, 27));
        QCOMPARE(f.edit->minimumSize(), QSize(123, 27));
        QCOMPARE(f.edit->maximumSize(), QSize(123, 27));
    }

    // Keys typed one by one into an empty field: what the field shows and whether it is valid.
    void typedKeys_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The valid ports run from 5001 to 65535. 5000 and 65536 lie just outside: their digits
        // are all accepted, but the result is invalid.
        QTest::newRow("port 5000") << int(Port) << "5000" << "5000" << false;
        QTest::newRow("port 5001") << int(Port) << "5001" << "5001" << true;
        QTest::newRow("port 65535") << int(Port) << "65535" << "65535" << true;
        QTest::newRow("port 65536") << int(Port) << "65536" << "65536" << false;
        QTest::newRow("port 99999") << int(Port) << "99999" << "99999" << false;
        // The 0 is dropped as first key and the remaining keys give 5001. Zeros further on are
        // accepted, as 5001 itself shows.
        QTest::newRow("port leading 0 refused") << int(Port) << "05001" << "5001" << true;
        QTest::newRow("port sixth digit refused") << int(Port) << "500011" << "50001" << true;
        QTest::newRow("port letters refused") << int(Port) << "5a0b01" << "5001" << true;
        QTest::newRow("door 7") << int(Door) << "7" << "7" << true;
        QTest::newRow("door 16") << int(Door) << "16" << "16" << true;
        // After the 1 the 7 is refused, which leaves a valid "1". The next row shows that the
        // validator is looser than the check: 20 can be typed and only the check turns it down.
        QTest::newRow("door 17 cannot be typed") << int(Door) << "17" << "1" << true;
        QTest::newRow("door 20 typed, invalid") << int(Door) << "20" << "20" << false;
        QTest::newRow("phone 180") << int(Phone) << "180" << "180" << true;
        QTest::newRow("phone 181") << int(Phone) << "181" << "181" << false;
        QTest::newRow("phone 999") << int(Phone) << "999" << "999" << false;
        QTest::newRow("phone leading 0 refused") << int(Phone) << "05" << "5" << true;
        QTest::newRow("block 15") << int(Block) << "15" << "15" << true;
        QTest::newRow("block 16") << int(Block) << "16" << "16" << false;
        QTest::newRow("block 99") << int(Block) << "99" << "99" << false;
        QTest::newRow("block third digit refused") << int(Block) << "123" << "12" << true;
        // The third digit completes an octet, so the edit adds the dot: 192168 becomes "192." and
        // then "192.168.". A single 1 could still grow to 10 or 100 and gets none.
        QTest::newRow("ip 192 gets its dot") << int(Ip) << "192" << "192." << false;
        QTest::newRow("ip 192.168 gets its dot") << int(Ip) << "192168" << "192.168." << false;
        QTest::newRow("ip one-digit octet: no dot") << int(Ip) << "1921681" << "192.168.1" << false;
        QTest::newRow("ip complete") << int(Ip) << "1921681.1" << "192.168.1.1" << true;
        QTest::newRow("ip fourth octet of 3 digits") << int(Ip) << "1921681.100" << "192.168.1.100" << true;
        // No digit can follow a leading 0, so a middle octet of 0 is complete at once and gets its
        // dot after one key.
        QTest::newRow("ip middle 0 gets its dot") << int(Ip) << "1920" << "192.0." << false;
        QTest::newRow("ip two dots in a row refused") << int(Ip) << "10..2" << "10.2" << false;
        QTest::newRow("ip first octet 0 refused") << int(Ip) << "0" << "" << false;
        QTest::newRow("ip last octet 0 refused") << int(Ip) << "10.1.1.0" << "10.1.1." << false;
        QTest::newRow("ip text ends in a dot") << int(Ip) << "1921681." << "192.168.1." << false;
        QTest::newRow("ip 10.0.0.1") << int(Ip) << "10.001" << "10.0.0.1" << true;
        QTest::newRow("ip 256.1.1.1") << int(Ip) << "256.1.1.1" << "256.1.1.1" << false;
    }

    void typedKeys()
    {
        QFETCH(int, kind);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        Field f(kind);
        QTest::keyClicks(f.edit, keys);
        QCOMPARE(f.edit->text(), text);
        QCOMPARE(f.edit->isValid(), valid);
        QCOMPARE(f.edit->styleSheet(), valid ? kValid : kError);
        // An added dot has to leave the cursor behind it, or the next key would land in front of
        // the dot.
        if (kind == Ip)
            QCOMPARE(f.edit->cursorPosition(), text.size());
    }

    // Texts set by program skip the validator but not the check.
    void textsSetByProgram_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // A leading 0 cannot be typed into this field, but a program can set it, so the check must
        // reject it without help from the validator.
        QTest::newRow("port 0 (zeroed block)") << int(Port) << "0" << false;
        QTest::newRow("port 6") << int(Port) << "6" << false;
        QTest::newRow("port 50000") << int(Port) << "50000" << true;
        QTest::newRow("port not a number") << int(Port) << "x" << false;
        QTest::newRow("door 0") << int(Door) << "0" << false;
        QTest::newRow("door 1") << int(Door) << "1" << true;
        QTest::newRow("phone 3") << int(Phone) << "3" << true;
        QTest::newRow("ip 0.0.0.0 (zeroed block)") << int(Ip) << "0.0.0.0" << false;
        QTest::newRow("ip 0.1.2.3") << int(Ip) << "0.1.2.3" << false;
        QTest::newRow("ip 300.1.1.1") << int(Ip) << "300.1.1.1" << false;
        QTest::newRow("ip 1.2.3.4") << int(Ip) << "1.2.3.4" << true;
        QTest::newRow("ip 255.255.255.255") << int(Ip) << "255.255.255.255" << true;
        // Splitting at the dots gives four parts here, as in a good address, but the second is
        // empty. Counting parts is not enough.
        QTest::newRow("ip two dots") << int(Ip) << "10..1.1" << false;
        QTest::newRow("ip five parts") << int(Ip) << "1.2.3.4.5" << false;
        // QString::toInt reads "+1" and " 1" as 1, so a range test on the converted number would
        // accept the next two rows. An octet has to consist of digits alone.
        QTest::newRow("ip negative octet") << int(Ip) << "1.-1.2.3" << false;
        QTest::newRow("ip signed octet") << int(Ip) << "1.+1.2.3" << false;
        QTest::newRow("ip blank in an octet") << int(Ip) << "1. 1.2.3" << false;
    }

    void textsSetByProgram()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        Field f(kind);
        f.edit->setText(text);
        QCOMPARE(f.edit->text(), text);
        QCOMPARE(f.edit->isValid(), valid);
        QCOMPARE(f.edit->styleSheet(), valid ? kValid : kError);
    }

    // The port edit signals on a change of text, even if validity stays the same: the first four
    // digits are all invalid and still count.
    void portReportsEveryChange()
    {
        Field f(Port);
        QSignalSpy spy(f.edit, &ValidatingLineEdit::value_changed);
        QTest::keyClicks(f.edit, "50000");
        QCOMPARE(spy.count(), 5);
        // Select the last digit and type 1: one edit, valid before and after, still reported.
        f.edit->setSelection(4, 1);
        spy.clear();
        QTest::keyClick(f.edit, Qt::Key_1);
        QCOMPARE(f.edit->text(), QString("50001"));
        QVERIFY(f.edit->isValid());
        QCOMPARE(spy.count(), 1);
    }

    // The spy is not cleared, so the counts run on: 1, 2, 3, 3, 4. A change from one valid number
    // to another is silent, so a listener cannot use this signal to follow the number itself.
    void twoWireFieldsReportOnlyFlips()
    {
        Field f(Door);
        QSignalSpy spy(f.edit, &ValidatingLineEdit::value_changed);
        QTest::keyClick(f.edit, Qt::Key_7); // invalid -> valid
        QCOMPARE(spy.count(), 1);
        QTest::keyClick(f.edit, Qt::Key_Backspace); // valid -> invalid
        QCOMPARE(spy.count(), 2);
        QTest::keyClicks(f.edit, "12"); // 1 valid (flip), 12 valid
        QCOMPARE(spy.count(), 3);
        QTest::keyClick(f.edit, Qt::Key_Backspace); // 1, still valid
        QCOMPARE(f.edit->text(), QString("1"));
        QCOMPARE(spy.count(), 3);
        QTest::keyClick(f.edit, Qt::Key_Backspace); // empty: valid -> invalid
        QCOMPARE(spy.count(), 4);
        QVERIFY(!f.edit->isValid());
    }

    // setText replaces the text in one step, with no empty and invalid state between 7 and 12. The
    // spy is made after the first setText, so the flip from empty to 7 is not counted.
    void twoWireSevenToTwelveSaysNothing()
    {
        Field f(Door);
        f.edit->setText(QStringLiteral("7"));
        QSignalSpy spy(f.edit, &ValidatingLineEdit::value_changed);
        f.edit->setText(QStringLiteral("12"));
        QCOMPARE(spy.count(), 0);
        QVERIFY(f.edit->isValid());
    }

    // Listeners can get more signals than there were key presses, because the added dot is a text
    // change of its own.
    void ipReportsEveryChangeAndTheAddedDot()
    {
        Field f(Ip);
        QSignalSpy spy(f.edit, &ValidatingLineEdit::value_changed);
        QTest::keyClicks(f.edit, "19");
        QCOMPARE(spy.count(), 2);
        spy.clear();
        QTest::keyClick(f.edit, Qt::Key_2); // "192", then the added dot: "192."
        QCOMPARE(f.edit->text(), QString("192."));
        QCOMPARE(spy.count(), 2);
    }

    void deletingTheAddedDotDoesNotAddItAgain()
    {
        Field f(Ip);
        QTest::keyClicks(f.edit, "192");
        QCOMPARE(f.edit->text(), QString("192."));
        // Leaves a full three-digit octet, the very state that earns a dot when typed. If deletion
        // added it too, Backspace could never get past the dot.
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QString("192"));
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QString("19"));
        // Typing again adds the dot again.
        QTest::keyClick(f.edit, Qt::Key_2);
        QCOMPARE(f.edit->text(), QString("192."));
    }

    void validityFollowsEveryEdit()
    {
        Field f(Ip);
        QTest::keyClicks(f.edit, "10.001");
        QVERIFY(f.edit->isValid());
        // Removes the last 1 and leaves three octets with a closing dot, so validity and style
        // must both fall back.
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QString("10.0.0."));
        QVERIFY(!f.edit->isValid());
        QCOMPARE(f.edit->styleSheet(), kError);
    }
};

// Supplies main() with an application object, which widgets need. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestValidatingLineEdits)
#include "tst_validatinglineedits.moc"
