/*
 * Works the access-codes page as a user would and checks the bytes it leaves in the codes table.
 * Helpers build a codes file and a users file, Page::load puts them into a file manager and hands
 * that to the panel, and row() and file() read the result back from the same manager. A test can
 * thus tell stored data from what the widgets show. Questions and messages go through
 * ScriptedPrompts, and a spy counts FileChanged, which should fire for a stored change but not for
 * loading or selecting.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testtablefile.h"
#include "panels/widget_access_codes_settings.h"

#include "registry/norvadevice_filemanager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// The names are the keys in the file manager; the codes name also turns up in the page's messages
// and as the argument of FileChanged.
const QString kCodes = QStringLiteral("access_codes_table");
const QString kUsers = QStringLiteral("users_table");
constexpr int kCodeRow = 32, kUserRow = 44;

// An access-code row: the code's digits, enabled, relay, user ID little-endian, the rest zero.
QByteArray code(const QByteArray& digits, uint8_t enabled, uint8_t relay, uint16_t user)
{
    // The zero fill matters because tests compare whole rows. code("4321", 0, 2, 12) has the
    // digits in bytes 0 to 3, zeros up to byte 12, relay 2 in byte 13 and the user as 0C 00 in
    // bytes 14 and 15. Each replace swaps equal lengths, so the row stays 32 bytes long.
    QByteArray r(kCodeRow, '\0');
    r.replace(0, digits.size(), digits);
    r[12] = char(enabled);
    r[13] = char(relay);
    r.replace(14, 2, TestBytes::u16Le(user));
    return r;
}

TestTableFile users()
{
    // Two of four rows are filled. The IDs 7 and 12 differ from the row numbers 0 and 1, so mixing
    // up index and ID shows in the results. The second name carries markup to test how it is
    // displayed.
    TestTableFile u(kUserRow, 4);
    u.pokeU16Le(0, 2, 7).pokeText(0, 4, "Rossi").pokeByte(0, 41, 1);
    u.pokeU16Le(1, 2, 12).pokeText(1, 4, "<i>Bianchi").pokeByte(1, 41, 1);
    return u;
}

// Fills rows from 0 upwards without gaps, the packed form the page is expected to keep. The list
// must not be longer than rows.
TestTableFile codes(int rows, const QList<QByteArray>& used)
{
    TestTableFile c(kCodeRow, rows);
    for (int i = 0; i < used.size(); ++i)
        c.poke(i, 0, used[i]);
    return c;
}

// Member order counts: the spy's initialiser needs a finished panel, and files, declared before
// the panel that gets its address, is destroyed after it.
struct Page
{
    NorvaDevice_FileManager files;
    ScriptedPrompts prompts;
    widget_access_codes_settings panel;
    QSignalSpy fileChanged{&panel, &widget_access_codes_settings::FileChanged};

    // A null array means the file is left out of the manager altogether, whereas an empty but
    // non-null one would be added. The manager is filled before the panel receives it.
    void load(const QByteArray& codesFile, const QByteArray& usersFile = users().bytes())
    {
        files.Clear();
        if (!codesFile.isNull())
            files.AddFile(kCodes, codesFile);
        if (!usersFile.isNull())
            files.AddFile(kUsers, usersFile);
        panel.ResetEditingArea();
        panel.SetWidgetParameters(100, nullptr, &files, "Porta", "Cancello");
        // Only warns: a QVERIFY in a helper would return from the helper alone and let the test
        // run on.
        if (!GuiTest::showActive(&panel))
            qWarning("the page did not become active");
    }
    QByteArray row(int i) const
    {
        QByteArray local;
        files.Get_File(kCodes, true, false, &local, nullptr);
        // Rows start after 160 bytes, so row 1 begins at 160 + 32 = 192.
        return local.mid(160 + i * kCodeRow, kCodeRow);
    }
    QByteArray file() const
    {
        QByteArray local;
        files.Get_File(kCodes, true, false, &local, nullptr);
        return local;
    }
    // Finds widgets by object name and type and gives null if either does not match, so a widget
    // renamed in the form must be renamed here too.
    template <class T> T* child(const char* name) { return panel.findChild<T*>(QLatin1String(name)); }
    QTableWidget* table() { return child<QTableWidget>("tableAccessCodes"); }
    QLineEdit* edit() { return child<QLineEdit>("txtAccessCode"); }
    QLabel* warning() { return child<QLabel>("lblAccessCodeWarnings"); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
};

QStringList rowTexts(QTableWidget* t, int row)
{
    // Every cell of the row needs an item, as each pointer is used unchecked.
    QStringList texts;
    for (int c = 0; c < t->columnCount(); ++c)
        texts << t->item(row, c)->text();
    return texts;
}

void pressRow(QTableWidget* t, int row)
{
    // Item views take mouse events on their viewport, and visualItemRect() gives viewport
    // coordinates, so both must be used together.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                      t->visualItemRect(t->item(row, 0)).center());
}

} // namespace

// Access-codes page: the table, creating, editing, removing and emptying codes, and files as they come.
class TestAccessCodesSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheCodes()
    {
        Page p;
        // The rows go from plain to odd: a normal code, one with an enabled byte of 2, and one
        // with relay 0 and a user ID that the users file lacks.
        p.load(codes(4, {code("1234", 1, 1, 7), code("555", 2, 2, 12), code("990", 0, 0, 99)}).bytes());
        QCOMPARE(p.fileChanged.count(), 0);
        QCOMPARE(rowTexts(p.table(), 0), (QStringList{"1234", "Porta", "Rossi", "Yes"}));
        QCOMPARE(rowTexts(p.table(), 1), (QStringList{"555", "Cancello", "<i>Bianchi", "Yes"}));
        QCOMPARE(rowTexts(p.table(), 2), (QStringList{"990", "", "USER NOT FOUND", "No"}));
        // Qt renders a tooltip as rich text when it looks like markup, so the name must be escaped
        // there, while the table cell keeps it raw.
        QVERIFY(p.table()->item(1, 2)->toolTip().contains("&lt;i&gt;Bianchi"));
        QVERIFY(p.child<QPushButton>("btnWriteAccessCodesTable")->isHidden());
        QVERIFY(p.button("btnCreateNewAccessCode")->isEnabled());
        QVERIFY(!p.button("btnSaveAccessCode")->isEnabled());
        QVERIFY(!p.edit()->isEnabled());
        // Combo index and relay byte are one apart: index 1 stands for relay 2.
        QCOMPARE(p.child<QComboBox>("cmbAccessCode__RelayToTrig")->itemText(1), QString("2 -  Cancello"));
        // An enabled byte of 2 shows "Yes" in the table but "No" in the editor.
        pressRow(p.table(), 1);
        QCOMPARE(p.edit()->text(), QString("555"));
        QCOMPARE(p.child<QComboBox>("cmbAccessCode__CodeIsEnabled")->currentText(), QString("No"));
        QCOMPARE(p.child<QComboBox>("cmbUser")->currentText(), QString("<i>Bianchi"));
        pressRow(p.table(), 2);
        // Relay 0 and user 99 match no entry. The combos must show no choice, because falling back
        // to the first entry would display a relay and a user the row does not hold.
        QCOMPARE(p.child<QComboBox>("cmbAccessCode__RelayToTrig")->currentIndex(), -1);
        QCOMPARE(p.child<QComboBox>("cmbUser")->currentIndex(), -1);
        QCOMPARE(p.fileChanged.count(), 0);
    }

    void codesAreChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("savable");
        // An empty field gives no message and still cannot be saved, which is why message and
        // savable are separate columns.
        QTest::newRow("empty") << ""
                               << "" << false;
        // Three characters satisfy the length rule, so only the character rule can object here.
        QTest::newRow("letter") << "12a"
                                << "Access Code contains forbidden characters" << false;
        QTest::newRow("two digits") << "12"
                                    << "Access Codes must be at least 3 digit" << false;
        QTest::newRow("seven digits") << "1234567"
                                      << "Access Code must be 3 - 6 digits" << false;
        QTest::newRow("in use") << "1234"
                                << "Access Code already used" << false;
        // This row and the next are the two ends of the permitted length, 3 and 6.
        QTest::newRow("three digits") << "123"
                                      << "" << true;
        QTest::newRow("six digits") << "123456"
                                    << "" << true;
    }

    void codesAreChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, savable);
        Page p;
        p.load(codes(4, {code("1234", 1, 1, 7)}).bytes());
        GuiTest::click(p.button("btnCreateNewAccessCode"));
        GuiTest::typeInto(p.edit(), typed);
        QCOMPARE(p.warning()->text(), message);
        QCOMPARE(p.button("btnSaveAccessCode")->isEnabled(), savable);
    }

    void creatingACode()
    {
        Page p;
        p.load(codes(3, {code("1234", 1, 1, 7)}).bytes());
        const QByteArray before = p.file();
        GuiTest::click(p.button("btnCreateNewAccessCode"));
        GuiTest::typeInto(p.edit(), "4321");
        // Index 1 is the second user, and the stored row must hold that user's ID 12, not the
        // index.
        QVERIFY(GuiTest::pickComboItem(p.child<QComboBox>("cmbUser"), 1));
        QVERIFY(GuiTest::pickComboItem(p.child<QComboBox>("cmbAccessCode__RelayToTrig"), 1));
        // The second entry is "No", so index 1 ends up as an enabled byte of 0.
        QVERIFY(GuiTest::pickComboItem(p.child<QComboBox>("cmbAccessCode__CodeIsEnabled"), 1));
        GuiTest::click(p.button("btnSaveAccessCode"));
        QCOMPARE(p.row(1), code("4321", 0, 2, 12));
        // Nothing but that row changed.
        QCOMPARE(p.file().left(160 + kCodeRow), before.left(160 + kCodeRow));
        // Covers all that follows the new row, from byte 224 on: the free row 2 and the trailer.
        QCOMPARE(p.file().mid(160 + 2 * kCodeRow), before.mid(160 + 2 * kCodeRow));
        QCOMPARE(rowTexts(p.table(), 1), (QStringList{"4321", "Cancello", "<i>Bianchi", "No"}));
        QCOMPARE(p.fileChanged.count(), 1);
        QCOMPARE(p.fileChanged.first().first().toString(), kCodes);
        // Waits in new-code mode with the fields disabled for the next Create.
        QVERIFY(p.panel.isNewCodeMode());
        QVERIFY(!p.edit()->isEnabled());
        QVERIFY(p.button("btnCreateNewAccessCode")->isEnabled());
        QCOMPARE(p.warning()->text(), QString());
    }

    void theLastFreeRowAndAFullTable()
    {
        Page p;
        p.load(codes(2, {code("111", 1, 1, 7)}).bytes());
        GuiTest::click(p.button("btnCreateNewAccessCode"));
        GuiTest::typeInto(p.edit(), "222");
        GuiTest::click(p.button("btnSaveAccessCode"));
        // No combo was touched, so the row shows the defaults for a new code: enabled, relay 1 and
        // the first user, ID 7.
        QCOMPARE(p.row(1), code("222", 1, 1, 7));
        // The message comes as soon as the save fills the last row. Pressing Create after that
        // brings a second prompt and leaves the count at 2.
        QCOMPARE(p.prompts.texts(), QStringList{"NO MORE SPACE FOR NEW CODES!"});
        GuiTest::click(p.button("btnCreateNewAccessCode"));
        QCOMPARE(p.prompts.texts().size(), 2);
        QCOMPARE(p.panel.count(), 2u);
        // A full table opens on row 0 in edit mode.
        Page full;
        full.load(codes(2, {code("111", 1, 1, 7), code("222", 1, 2, 12)}).bytes());
        QVERIFY(!full.panel.isNewCodeMode());
        QCOMPARE(full.edit()->text(), QString("111"));
        QCOMPARE(full.table()->currentRow(), 0);
    }

    void editingACode()
    {
        Page p;
        p.load(codes(4, {code("111", 1, 1, 7), code("222", 1, 2, 12)}).bytes());
        pressRow(p.table(), 1);
        // Its own code is no duplicate; Save needs a valid change.
        GuiTest::typeInto(p.edit(), "222");
        QVERIFY(p.button("btnSaveAccessCode")->isEnabled());
        GuiTest::typeInto(p.edit(), "111");
        QCOMPARE(p.warning()->text(), QString("Access Code already used"));
        GuiTest::typeInto(p.edit(), "2222");
        GuiTest::click(p.button("btnSaveAccessCode"));
        // Only the digits differ from the row as loaded; enabled, relay and user must come through
        // the edit unchanged.
        QCOMPARE(p.row(1), code("2222", 1, 2, 12));
        QCOMPARE(p.row(0), code("111", 1, 1, 7));
    }

    void editingACodeWhoseUserIsGoneKeepsTheReference()
    {
        Page p;
        p.load(codes(4, {code("111", 1, 1, 99)}).bytes());
        pressRow(p.table(), 0);
        GuiTest::typeInto(p.edit(), "112");
        GuiTest::click(p.button("btnSaveAccessCode"));
        // The user combo has no selection for ID 99, so the save has to keep the stored ID and not
        // take one from the combo.
        QCOMPARE(p.row(0), code("112", 1, 1, 99));
    }

    void removingCodesKeepsThemPacked()
    {
        Page p;
        p.load(codes(4, {code("111", 1, 1, 7), code("222", 1, 2, 12), code("333", 0, 1, 7)}).bytes());
        pressRow(p.table(), 0);
        GuiTest::click(p.button("btnRemoveAccessCode"));
        // The later rows move up by one and the freed last row is zeroed, while the trailer keeps
        // its place. The editor then shows 222, the code that moved into the removed row's
        // position.
        QCOMPARE(p.row(0), code("222", 1, 2, 12));
        QCOMPARE(p.row(1), code("333", 0, 1, 7));
        QCOMPARE(p.row(2), QByteArray(kCodeRow, '\0'));
        QCOMPARE(p.file().right(11), TestTableFile::trailer());
        QCOMPARE(p.fileChanged.count(), 1);
        QCOMPARE(p.panel.count(), 2u);
        QCOMPARE(p.edit()->text(), QString("222"));

        Page one;
        one.load(codes(4, {code("111", 1, 1, 7)}).bytes());
        pressRow(one.table(), 0);
        GuiTest::click(one.button("btnRemoveAccessCode"));
        QCOMPARE(one.row(0), QByteArray(kCodeRow, '\0'));
        // With no code left the page goes to new-code mode with the field open for typing, unlike
        // after a save, where it stays disabled until Create.
        QVERIFY(one.panel.isNewCodeMode());
        QVERIFY(one.edit()->isEnabled());
    }

    void deleteAll()
    {
        Page p;
        const QByteArray file = codes(3, {code("111", 1, 1, 7), code("222", 1, 2, 12)}).bytes();
        p.load(file);
        p.prompts.answerQuestion(false);
        GuiTest::click(p.button("btnEmptyAccessCodesTable"));
        // Answering no must leave the file identical byte for byte and send no signal.
        QCOMPARE(p.file(), file);
        QCOMPARE(p.fileChanged.count(), 0);
        p.prompts.answerQuestion(true);
        GuiTest::click(p.button("btnEmptyAccessCodesTable"));
        QCOMPARE(p.prompts.texts().last(),
                 QString("Are you sure you want to delete the Access Codes Table?"));
        // Emptying clears the rows but keeps their number, so the file still has room for three
        // codes.
        QCOMPARE(p.file(), codes(3, {}).bytes());
        QCOMPARE(p.table()->rowCount(), 0);
        QCOMPARE(p.fileChanged.count(), 1);
    }

    void filesThatCannotBeEdited_data()
    {
        QTest::addColumn<QByteArray>("codesFile");
        QTest::addColumn<QByteArray>("usersFile");
        QTest::addColumn<QString>("message");
        // Seven extra bytes leave a row area that 32 does not divide.
        QTest::newRow("codes not whole rows")
            << codes(3, {code("111", 1, 1, 7)}).withExtraBytes(7) << users().bytes()
            << "The file \"access_codes_table\" read from the device is damaged (its rows are incomplete): "
               "its "
               "settings cannot be edited";
        // 50 bytes end before the 160 at which rows begin, so this counts as too short and not as
        // incomplete rows.
        QTest::newRow("codes too short")
            << codes(3, {}).cutTo(50) << users().bytes()
            << "The file \"access_codes_table\" read from the device is too short: its "
               "settings cannot be edited";
        QTest::newRow("codes missing") << QByteArray() << users().bytes()
                                       << "The file \"access_codes_table\" was not read from the device: its "
                                          "settings cannot be edited";
        QTest::newRow("no rows")
            << codes(0, {}).bytes() << users().bytes()
            << "The file \"access_codes_table\" holds no rows: access codes cannot be added";
        QTest::newRow("no users") << codes(3, {}).bytes() << TestTableFile(kUserRow, 3).bytes()
                                  << "Please create at least one user first";
        // A damaged users file is reported just like one without users: in both cases there is
        // nobody to assign a code to.
        QTest::newRow("users damaged")
            << codes(3, {}).bytes() << users().withExtraBytes(1) << "Please create at least one user first";
    }

    void filesThatCannotBeEdited()
    {
        QFETCH(QByteArray, codesFile);
        QFETCH(QByteArray, usersFile);
        QFETCH(QString, message);
        Page p;
        p.load(codesFile, usersFile);
        QCOMPARE(p.warning()->text(), message);
        QVERIFY(!p.button("btnCreateNewAccessCode")->isEnabled());
        QVERIFY(!p.edit()->isEnabled());
        // Calls the slots directly, since a click on a disabled button does nothing. Each slot
        // must itself refuse to work on such a file.
        p.panel.on_btnCreateNewAccessCode_clicked();
        p.panel.on_btnSaveAccessCode_clicked();
        p.panel.on_btnRemoveAccessCode_clicked();
        // For the missing file both sides are empty, and a null and an empty QByteArray compare
        // equal.
        QCOMPARE(p.file(), codesFile);
        QCOMPARE(p.fileChanged.count(), 0);
        // The reason appears in the warning label alone; even the slots called above must not open
        // a prompt.
        QVERIFY(p.prompts.shown().isEmpty());
    }
};

QTEST_MAIN(TestAccessCodesSettings)
#include "tst_widget_access_codes_settings.moc"
