/*
 * Drives the HTTP request editor with raw 484-byte-range offsets and checks three things together:
 * the widgets, the bytes in the edited record and the reports the editor sends. Each test builds
 * an edited record and a device record, loads them through a Bench, and then acts on the widgets
 * with simulated input. Reports are two letters: the first is "f" when a loaded record matches the
 * device, the second is "f" when the URL is refused. Offsets are written as plain numbers
 * throughout, so a change to the record layout has to be carried into every test that reads or
 * pokes them.
 */
#include "actioneditortest.h"

#include "common/guitest.h"
#include "common/testbytes.h"
#include "common/testimage.h"

#include "common/appsettings.h"
#include "panels/widget_action__send_http_request_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace ActionTest;

namespace {

// Type 19: method at 2, reserved at 3, user at 4 (64), password at 68 (64), description at 132
// (32), URL at 164 (128), body at 292 (192).
TestTableFile request(uint8_t method, const QByteArray& url)
{
    // Credentials, description and body stay as record(19) supplies them; a test that needs them
    // pokes them in afterwards, at the offsets listed above.
    return record(19).pokeByte(0, 2, method).pokeText(0, 164, url);
}

// The constructor takes the record being edited first and the device's record second. Passing the
// same record twice gives an unchanged start, so a later "t" in the first letter comes from
// loading or from the simulated input.
struct Bench
    : EditorBench<widget_action__send_http_request_settings, action_settings__send_http_request_typedef>
{
    using EditorBench::EditorBench;
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QPlainTextEdit* body() { return child<QPlainTextEdit>("txtBody"); }
    bool urlWarning() { return warns("lblUrl__Warnings"); }
    // isVisibleTo() answers whether the widget would show if the editor did, so this works before
    // showEditor() as well as after. Plain isVisible() would be false for every widget of an
    // editor not yet shown.
    bool visible(const char* name) { return child<QWidget>(name)->isVisibleTo(&editor); }
};

// The login check box has no caption: the installer clicks its box.
void clickBox(QCheckBox* box)
{
    // mouseClick() aims at the widget's centre by default, which can lie outside the indicator
    // when the widget is wider than its box. Six pixels from the left edge, at half height, lands
    // on the box.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Replaces the whole text in one edit. Typing would pass through every prefix: on the way to
// "host.local:5/x" the editor would see "host.local", which it could accept and store, and the
// check that the old URL survives would then fail.
void paste(QWidget* edit, const QString& text)
{
    // The clipboard belongs to the whole desktop session, so whatever it held before is
    // overwritten.
    QApplication::clipboard()->setText(text);
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Debug output caught while a test runs.
QStringList g_debug;
// qInstallMessageHandler() takes a plain function pointer, with no room for captured state, which
// is why the messages go into a namespace-level list. While this is installed they don't reach the
// normal test output.
void catchDebug(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_debug << message;
}

} // namespace

// The HTTP request editor (type 19): method, URL, credentials, description and body.
class TestActionHttpEditor : public QObject
{
    Q_OBJECT

private slots:
    void freshRecordNeedsAUrl()
    {
        const TestTableFile fresh = request(1, "");
        // The device slot holds a record of another type, so the editor reports a change at once,
        // while the empty URL makes the second letter "f".
        Bench b(fresh, record(1));
        b.load();
        QVERIFY(b.urlWarning());
        QCOMPARE(b.child<QLabel>("lblUrl__Warnings")->text(), QString("!!"));
        QCOMPARE(reports(b.spy), QStringList{"tf"});
        QCOMPARE(b.edited, bytes(fresh));
        auto* method = b.child<QComboBox>("cmbMethod");
        QCOMPARE(method->count(), 3);
        QCOMPARE(method->itemText(0), QString("GET"));
        QCOMPARE(method->itemText(1), QString("POST"));
        QCOMPARE(method->itemText(2), QString("PUT"));
        QCOMPARE(method->currentText(), QString("GET"));
        QVERIFY(!b.visible("txtBody"));
        QVERIFY(!b.visible("lblBody"));
        QVERIFY(!b.child<QCheckBox>("chkEnableAuth")->isChecked());
        for (const char* name : {"lblUsername", "lblPassword", "txtUsername", "txtPassword"})
            QVERIFY2(!b.visible(name), name);
        QCOMPARE(b.edit("txtPassword")->echoMode(), QLineEdit::Password);
        // Each limit is one less than its field, keeping a byte for the closing NUL: 31 of 32, 63
        // of 64, 127 of 128.
        QCOMPARE(b.edit("txtDescription")->maxLength(), 31);
        QCOMPARE(b.edit("txtUsername")->maxLength(), 63);
        QCOMPARE(b.edit("txtPassword")->maxLength(), 63);
        QCOMPARE(b.edit("txtUrl")->maxLength(), 127);
        QCOMPARE(b.body()->font().family(), QString("Courier"));
        QCOMPARE(b.body()->font().pointSize(), 8);
    }

    // Qt Test pairs this with urls() by the _data suffix and runs that test once for each row.
    // Column names and types must match the QFETCH lines there.
    void urls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::newRow("scheme in capitals, host, port, path") << "HTTPS://door.example.com:8443/open" << true;
        QTest::newRow("address and 2-digit port") << "10.0.0.5:80" << true;
        QTest::newRow("plain host") << "intranet/relay?x=1" << true;
        QTest::newRow("3 characters") << "abc" << false;
        QTest::newRow("1-digit port") << "host.local:5/x" << false;
        QTest::newRow("two colons") << "a.b:1:2/x" << false;
        // The text is 8 characters long, yet it is refused: the minimum length applies to the host
        // without its port, so "abc" fails here just as it does alone.
        QTest::newRow("3-character host with port") << "abc:8080" << false;
        QTest::newRow("scheme alone") << "http://" << false;
    }

    void urls()
    {
        QFETCH(QString, url);
        QFETCH(bool, valid);
        const TestTableFile start = request(1, "http://10.0.0.9/go");
        Bench b(start, start);
        b.load();
        QCOMPARE(reports(b.spy), QStringList{"ft"});
        QVERIFY(showEditor(&b.editor));
        paste(b.edit("txtUrl"), url);
        QCOMPARE(b.urlWarning(), !valid);
        QCOMPARE(lastReport(b.spy), QString(valid ? "tt" : "tf"));
        // A refused URL isn't written to the record, so the bytes at 164 must still hold the
        // loaded URL. Comparing one byte past the text also proves the NUL is in place, with no
        // tail of a longer URL left behind.
        const QByteArray stored = valid ? url.toLatin1() : QByteArray("http://10.0.0.9/go");
        QCOMPARE(TestBytes::hex(b.edited.mid(164, stored.size() + 1)), TestBytes::hex(stored + '\0'));
        // The mark compares the stored URL: a refused URL leaves the device's value, unmarked.
        QCOMPARE(GuiTest::markOf(b.edit("txtUrl")), QString(valid ? "changed" : "plain"));
    }

    void loadReports_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("report");
        QTest::newRow("equal record") << 19 << "ft";
        QTest::newRow("device slot of another type") << 9 << "tt";
    }

    void loadReports()
    {
        QFETCH(int, deviceType);
        QFETCH(QString, report);
        TestTableFile e = request(2, "http://10.0.0.9/go");
        e.pokeText(0, 4, "user")
            .pokeText(0, 68, "pw")
            .pokeText(0, 132, "Open")
            .pokeText(0, 292, "a=1\r\nb=2");
        // The copy is taken after all the texts are poked, so in the second row the two records
        // differ in the type at offset 0 and nowhere else. That alone turns the report to "tt",
        // while the field marks below stay plain.
        TestTableFile d = e;
        d.pokeU16Le(0, 0, uint16_t(deviceType));
        Bench b(e, d);
        b.load();
        QCOMPARE(reports(b.spy), QStringList{report});
        // Loading must not rewrite an acceptable record. The body is the delicate part: it is
        // stored with CR LF but shown with a bare LF, and the stored bytes have to survive that.
        QCOMPARE(b.edited, bytes(e));
        QVERIFY(b.child<QCheckBox>("chkEnableAuth")->isChecked());
        QCOMPARE(b.edit("txtUsername")->text(), QString("user"));
        QCOMPARE(b.edit("txtPassword")->text(), QString("pw"));
        QCOMPARE(b.edit("txtDescription")->text(), QString("Open"));
        QCOMPARE(b.body()->toPlainText(), QString("a=1\nb=2"));
        QVERIFY(b.visible("txtBody"));
        QCOMPARE(b.child<QComboBox>("cmbMethod")->currentText(), QString("POST"));
        for (const char* name : {"txtUsername", "txtPassword", "txtDescription", "txtUrl"})
            QCOMPARE(GuiTest::markOf(b.edit(name)), QString("plain"));
        QCOMPARE(GuiTest::markOf(b.child<QComboBox>("cmbMethod")), QString("plain"));
    }

    // The user name decides whether the login box is checked. With none stored, load clears the
    // password's first byte, and the record then differs from an otherwise identical device, hence
    // "tt". The one-entry list also shows that load reports once, with the clearing already
    // counted.
    void passwordWithoutUserIsEmptiedAtLoad()
    {
        const TestTableFile e = request(1, "http://10.0.0.9/go").pokeText(0, 68, "orphan");
        Bench b(e, e);
        b.load();
        QVERIFY(!b.child<QCheckBox>("chkEnableAuth")->isChecked());
        QCOMPARE(uint8_t(b.edited.at(68)), uint8_t(0));
        QCOMPARE(reports(b.spy), QStringList{"tt"});
    }

    // Method 7 matches no entry, so the combo box has no selection and the byte is left alone
    // rather than replaced by a default. The body stays visible, since GET is the method that
    // hides it.
    void unknownMethodStaysUntilPicked()
    {
        const TestTableFile e = request(7, "http://10.0.0.9/go");
        Bench b(e, e);
        b.load();
        auto* method = b.child<QComboBox>("cmbMethod");
        QCOMPARE(method->currentIndex(), -1);
        QVERIFY(b.visible("txtBody"));
        QCOMPARE(uint8_t(b.edited.at(2)), uint8_t(7));
        QCOMPARE(reports(b.spy), QStringList{"ft"});
        QVERIFY(showEditor(&b.editor));
        QVERIFY(GuiTest::pickComboItem(method, 2));
        // The stored value is the combo index plus one: picking index 2, PUT, stores 3.
        QCOMPARE(uint8_t(b.edited.at(2)), uint8_t(3));
        QCOMPARE(GuiTest::markOf(method), QString("changed"));
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    void methodSwitchClearsTheBody()
    {
        TestTableFile e = request(2, "http://10.0.0.9/go");
        e.pokeText(0, 292, "x=1");
        Bench b(e, e);
        b.load();
        QVERIFY(showEditor(&b.editor));
        auto* method = b.child<QComboBox>("cmbMethod");
        QVERIFY(GuiTest::pickComboItem(method, 0));
        QCOMPARE(uint8_t(b.edited.at(2)), uint8_t(1));
        QVERIFY(!b.visible("txtBody"));
        QCOMPARE(b.body()->toPlainText(), QString());
        // The whole 192-byte field must be zero, not just its first byte, so no old body text
        // remains behind the NUL.
        QCOMPARE(b.edited.mid(292, 192), QByteArray(192, '\0'));
        QCOMPARE(lastReport(b.spy), QString("tt"));
        // Going back to POST shows the body again but doesn't bring "x=1" back. The method equals
        // the device's once more and loses its mark.
        QVERIFY(GuiTest::pickComboItem(method, 1));
        QVERIFY(b.visible("txtBody"));
        QCOMPARE(b.body()->toPlainText(), QString());
        QCOMPARE(b.edited.mid(292, 192), QByteArray(192, '\0'));
        QCOMPARE(GuiTest::markOf(method), QString("plain"));
        // Only the body differs now; it is counted but never marked.
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    void bodyOfExactly190Characters()
    {
        Bench b(request(2, "http://10.0.0.9/go"), request(2, "http://10.0.0.9/go"));
        b.load();
        QVERIFY(showEditor(&b.editor));
        paste(b.body(), QString(190, 'b'));
        QCOMPARE(b.body()->toPlainText(), QString(190, 'b'));
        QCOMPARE(TestBytes::hex(b.edited.mid(292, 192)),
                 TestBytes::hex(QByteArray(190, 'b') + QByteArray(2, '\0')));
        // A 191st character anywhere drops the last one, and the cursor goes to the end.
        QTextCursor cursor = b.body()->textCursor();
        cursor.movePosition(QTextCursor::Start);
        // textCursor() returns a copy, so moving it has no effect on the editor until it is set
        // back. Without this line the "z" would not be typed at the start.
        b.body()->setTextCursor(cursor);
        QTest::keyClick(b.body(), 'z');
        QCOMPARE(b.body()->toPlainText(), "z" + QString(189, 'b'));
        QCOMPARE(b.body()->textCursor().position(), 190);
        QCOMPARE(TestBytes::hex(b.edited.mid(292, 192)),
                 TestBytes::hex("z" + QByteArray(189, 'b') + QByteArray(2, '\0')));
    }

    // The limit of 190 counts each line break as two bytes, but the cut is made in characters.
    // Here 283 - 190 = 93 too many, and 189 - 93 = 96 characters remain: 48 times "a" plus a
    // break, stored as 144 bytes.
    void bodyLineBreaksCountTwice()
    {
        Bench b(request(2, "http://10.0.0.9/go"), request(2, "http://10.0.0.9/go"));
        b.load();
        QVERIFY(showEditor(&b.editor));
        QStringList lines;
        for (int i = 0; i < 95; ++i)
            lines << "a";
        paste(b.body(), lines.join('\n')); // 189 characters, 283 as CR LF
        QString kept;
        QByteArray stored;
        for (int i = 0; i < 48; ++i) {
            kept += "a\n";
            stored += "a\r\n";
        }
        QCOMPARE(b.body()->toPlainText(), kept);
        QCOMPARE(TestBytes::hex(b.edited.mid(292, 192)),
                 TestBytes::hex(stored + QByteArray(192 - stored.size(), '\0')));
    }

    // The editor's limit is 190, one less than the field could hold with its NUL, so a full field
    // loses a character at load. That makes it differ from the device and gives "tt" without any
    // input.
    void storedBodyOverTheLimitIsCutAtLoad()
    {
        // 191 characters and the NUL fill the 192-byte field.
        TestTableFile e = request(2, "http://10.0.0.9/go");
        e.poke(0, 292, QByteArray(191, 'c'));
        Bench b(e, e);
        b.load();
        QCOMPARE(b.body()->toPlainText(), QString(190, 'c'));
        QCOMPARE(TestBytes::hex(b.edited.mid(292, 192)),
                 TestBytes::hex(QByteArray(190, 'c') + QByteArray(2, '\0')));
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    void bodyKeepsOnlyWhatTheDeviceStores()
    {
        Bench b(request(3, "http://10.0.0.9/go"), request(3, "http://10.0.0.9/go"));
        b.load();
        QVERIFY(showEditor(&b.editor));
        paste(b.body(), QString::fromUtf8("k=\u00e8\u6771"));
        QCOMPARE(b.body()->toPlainText(), QString::fromUtf8("k=\u00e8"));
        // The body is stored as Latin-1: "è" becomes the single byte E8, while the second
        // character has no Latin-1 code and vanishes from both the widget and the record. The
        // explicit length of 5 keeps the two NULs in the expected array.
        QCOMPARE(TestBytes::hex(b.edited.mid(292, 5)), TestBytes::hex(QByteArray("k=\xE8\0\0", 5)));
    }

    void credentialsSwitch_data()
    {
        QTest::addColumn<QString>("setting"); // null: the shipped value
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("shipped password") << QString() << QByteArray("kqzvtlem");
        QTest::newRow("password set by the installer") << QString("pqrstuvw") << QByteArray("pqrstuvw");
    }

    void credentialsSwitch()
    {
        QFETCH(QString, setting);
        QFETCH(QByteArray, password);
        AppSettings settings;
        const QString key = QString::fromLatin1(APP_SETTING__DEFAULT_HTTP_PASSWORD);
        settings.SetValue(key, setting.isNull() ? QString("kqzvtlem") : setting);
        TestTableFile d = request(1, "http://10.0.0.9/go");
        // The device has other credentials and the edited record has none, so both fields count as
        // changed whether the login is switched on or off.
        d.pokeText(0, 4, "root").pokeText(0, 68, "toor");
        const TestTableFile e = request(1, "http://10.0.0.9/go");
        Bench b(e, d);
        b.load();
        QVERIFY(showEditor(&b.editor));

        g_debug.clear();
        const QtMessageHandler previous = qInstallMessageHandler(catchDebug);
        clickBox(b.child<QCheckBox>("chkEnableAuth"));
        GuiTest::typeInto(b.edit("txtPassword"), "s3cret!");
        GuiTest::typeInto(b.edit("txtPassword"), QString::fromLatin1(password));
        // The earlier handler is restored before any check runs, because a failing check returns
        // from the test at once and would otherwise leave the catcher installed for the tests that
        // follow.
        qInstallMessageHandler(previous);
        for (const QString& line : qAsConst(g_debug)) {
            QVERIFY2(!line.contains(QString::fromLatin1(password)), qPrintable(line));
            QVERIFY2(!line.contains("s3cret"), qPrintable(line));
            QVERIFY2(!line.contains("admin"), qPrintable(line));
        }
        // The checks in the loop pass trivially on an empty list. This one makes sure debug output
        // was really caught, so that the absence of credentials in it means something.
        QVERIFY(!g_debug.isEmpty());

        QVERIFY(b.child<QCheckBox>("chkEnableAuth")->isChecked());
        for (const char* name : {"lblUsername", "lblPassword", "txtUsername", "txtPassword"})
            QVERIFY2(b.visible(name), name);
        QCOMPARE(b.edit("txtUsername")->text(), QString("admin"));
        QCOMPARE(b.edit("txtPassword")->text(), QString::fromLatin1(password));
        QCOMPARE(TestBytes::hex(b.edited.mid(4, 6)), TestBytes::hex(QByteArray("admin\0", 6)));
        QCOMPARE(TestBytes::hex(b.edited.mid(68, password.size() + 1)), TestBytes::hex(password + '\0'));
        QCOMPARE(GuiTest::markOf(b.edit("txtUsername")), QString("changed"));
        QCOMPARE(GuiTest::markOf(b.edit("txtPassword")), QString("changed"));
        QCOMPARE(lastReport(b.spy), QString("tt"));

        clickBox(b.child<QCheckBox>("chkEnableAuth"));
        for (const char* name : {"lblUsername", "lblPassword", "txtUsername", "txtPassword"})
            QVERIFY2(!b.visible(name), name);
        // Switching the login off empties both texts in the record. Hiding the fields alone would
        // leave the credentials stored.
        QCOMPARE(uint8_t(b.edited.at(4)), uint8_t(0));
        QCOMPARE(uint8_t(b.edited.at(68)), uint8_t(0));
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    void textsAtTheirLimits_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        // 30 letters and "è" make 31 characters, and in Latin-1 also 31 bytes, which leaves room
        // for the NUL in 32. Encoded as UTF-8 the last letter would take two bytes and fill the
        // field.
        QTest::newRow("description, non-ASCII last")
            << QByteArray("txtDescription") << 132 << 32 << QString(30, 'd') + "è"
            << QByteArray(30, 'd') + "\xE8";
        QTest::newRow("description, 32 typed")
            << QByteArray("txtDescription") << 132 << 32 << QString(32, 'd') << QByteArray(31, 'd');
        QTest::newRow("user, non-ASCII last")
            << QByteArray("txtUsername") << 4 << 64 << QString(62, 'u') + "ü" << QByteArray(62, 'u') + "\xFC";
        // The scheme's 7 characters and 120 letters add up to 127, the longest URL the field holds
        // with its NUL.
        QTest::newRow("URL, 127") << QByteArray("txtUrl") << 164 << 128 << "http://" + QString(120, 'h')
                                  << "http://" + QByteArray(120, 'h');
    }

    void textsAtTheirLimits()
    {
        QFETCH(QByteArray, field);
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        TestTableFile e = request(1, "http://10.0.0.9/go");
        // A stored user name makes load check the login box, which keeps txtUsername visible for
        // the row that pastes into it.
        e.pokeText(0, 4, "user");
        Bench b(e, e);
        b.load();
        QVERIFY(showEditor(&b.editor));
        paste(b.edit(field.constData()), typed);
        QCOMPARE(TestBytes::hex(b.edited.mid(offset, stored.size() + 1)), TestBytes::hex(stored + '\0'));
        QVERIFY(stored.size() < size);
        QCOMPARE(lastReport(b.spy), QString("tt"));
    }

    // The 32 letters run right up to offset 164, so a read that looked only for a NUL would carry
    // on into the URL. Load keeps 31 letters and puts a NUL in the last byte, leaving the URL's 18
    // characters and its NUL as they were.
    void unterminatedTextsAreReadWithinTheirFields()
    {
        TestTableFile e = request(1, "http://10.0.0.9/go");
        e.poke(0, 132, QByteArray(32, 'D')); // no NUL: the URL follows at 164
        Bench b(e, e);
        b.load();
        QCOMPARE(b.edit("txtDescription")->text(), QString(31, 'D'));
        QCOMPARE(TestBytes::hex(b.edited.mid(132, 32)), TestBytes::hex(QByteArray(31, 'D') + '\0'));
        QCOMPARE(TestBytes::hex(b.edited.mid(164, 19)),
                 TestBytes::hex(QByteArray("http://10.0.0.9/go\0", 19)));
        QCOMPARE(reports(b.spy), QStringList{"tt"});
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class, under the source file's own name.
QTEST_MAIN(TestActionHttpEditor)
#include "tst_action_http_editor.moc"
