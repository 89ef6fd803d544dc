/*
 * Checks the users page by clicking and typing in it, then comparing the device files, table
 * cells, prompts and signals with the expected ones. A test puts its table files into the file
 * manager of a Page, calls load() to hand that manager to the panel and show it, acts on the
 * controls, and reads the files back through the same manager. Expected rows come from the same
 * helpers that build the input, so a comparison covers a whole row, unused bytes included. The
 * signal spies are attached before load(), so their counts include whatever the load itself emits.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testtablefile.h"
#include "panels/widget_users_settings.h"

#include "registry/norvadevice_filemanager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// These names key the files in the manager and are also what FileChanged carries, so changes() can
// be compared with them directly.
const QString kUsers = QStringLiteral("users_table");
const QString kCodes = QStringLiteral("access_codes_table");
const QString kTags = QStringLiteral("rfid_tags_table");
const QString kApartments = QStringLiteral("apartments_table");
// kCodeRow serves access codes and RFID keys alike; the two kinds of row differ in where the user
// ID sits.
constexpr int kUserRow = 44, kCodeRow = 32, kAptRow = 172;

// A users row: ID little-endian at 2, the description from 4, enabled at 41.
QByteArray user(uint16_t id, const QByteArray& description, uint8_t enabled)
{
    // Zero filling makes the bytes no field covers comparable too. ID 20000 (0x4E20) gives 0x20 at
    // 2 and 0x4E at 3. A description may have at most 37 bytes here, or it would run into the
    // enabled byte at 41.
    QByteArray r(kUserRow, '\0');
    r.replace(2, 2, TestBytes::u16Le(id));
    r.replace(4, description.size(), description);
    r[41] = char(enabled);
    return r;
}

// Fills rows from 0 without gaps, so used must not be longer than rows. A test that needs an empty
// row in the middle pokes the later rows itself.
TestTableFile table(int rowSize, int rows, const QList<QByteArray>& used)
{
    TestTableFile t(rowSize, rows);
    for (int i = 0; i < used.size(); ++i)
        t.poke(i, 0, used[i]);
    return t;
}

// A code (user at 14) or an RFID key (user at 6) of a user.
QByteArray codeOf(const QByteArray& digits, uint16_t userId)
{
    // Digits start at 0 and must stay within 12 bytes, because bytes 12 and 13 are set afterwards
    // and would overwrite a longer code.
    QByteArray r(kCodeRow, '\0');
    r.replace(0, digits.size(), digits);
    r[12] = 1;
    r[13] = 1;
    r.replace(14, 2, TestBytes::u16Le(userId));
    return r;
}

// The first byte is enough to tell the keys of a test apart. The user ID is at 6, not at 14 as in
// a code, so a removal that used one offset for both tables would fail the tests.
QByteArray tagOf(uint8_t first, uint16_t userId)
{
    QByteArray r(kCodeRow, '\0');
    r[0] = char(first);
    r.replace(6, 2, TestBytes::u16Le(userId));
    return r;
}

// Member order matters: the panel is given the address of files, and the spies watch the panel.
// Destruction runs in reverse, so the spies go first, then the panel, then the prompts and the
// files.
struct Page
{
    NorvaDevice_FileManager files;
    ScriptedPrompts prompts;
    std::unique_ptr<widget_users_settings> panel;
    std::unique_ptr<QSignalSpy> fileChanged;
    std::unique_ptr<QSignalSpy> usersChanged;

    // With hasApartments true the autofill button takes its users from the apartments table, with
    // false from a fixed list of buttons.
    explicit Page(bool hasApartments = true)
    {
        panel = std::make_unique<widget_users_settings>(hasApartments);
        fileChanged = std::make_unique<QSignalSpy>(panel.get(), &widget_users_settings::FileChanged);
        usersChanged = std::make_unique<QSignalSpy>(panel.get(), &widget_users_settings::UsersTableChanged);
    }
    void add(const QString& name, const QByteArray& bytes) { files.AddFile(name, bytes); }
    // May be called again on the same page to see how it reopens on the current files. Files have
    // to be added before it, and one that was not added counts as not read from the device. A
    // window that fails to become active only gives a warning, so look for it first when later key
    // presses seem to have no effect.
    void load()
    {
        panel->ResetEditingArea();
        panel->SetWidgetParameters(100, nullptr, &files);
        if (!GuiTest::showActive(panel.get()))
            qWarning("the page did not become active");
    }
    QByteArray file(const QString& name) const
    {
        QByteArray local;
        files.Get_File(name, true, false, &local, nullptr);
        return local;
    }
    QByteArray row(const QString& name, int rowSize, int i) const
    {
        // Rows start at byte 160, so users row 2 begins at 160 + 2 * 44 = 248. Past the end of the
        // file mid() returns fewer bytes, and the comparison with a full row fails.
        return file(name).mid(160 + i * rowSize, rowSize);
    }
    // Looks controls up by object name and gives null when the form has none of that name and
    // type, so renaming a control means changing the tests as well.
    template <class T> T* child(const char* n) { return panel->findChild<T*>(QLatin1String(n)); }
    QTableWidget* users() { return child<QTableWidget>("tableUsers"); }
    QLineEdit* name() { return child<QLineEdit>("txtUserName"); }
    QLabel* warning() { return child<QLabel>("lblUserDescriptionWarnings"); }
    QPushButton* button(const char* n) { return child<QPushButton>(n); }
    // Keeps the order of emission and any repeats, so a comparison pins both the sequence of the
    // changed files and how often each was reported.
    QStringList changes() const
    {
        QStringList names;
        for (const auto& args : *fileChanged)
            names << args.first().toString();
        return names;
    }
};

void pressRow(QTableWidget* t, int row)
{
    // The click goes to the viewport because visualItemRect() is in viewport coordinates; sent to
    // the table itself it would be off by the headers.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                      t->visualItemRect(t->item(row, 0)).center());
}

QStringList rowTexts(QTableWidget* t, int row)
{
    return {t->item(row, 0)->text(), t->item(row, 1)->text(), t->item(row, 2)->text()};
}

} // namespace

// Users page: the table, new users and their IDs, edits, removal with the codes and keys that
// name the user, emptying, both autofills, and files as they come.
class TestUsersSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheUsers()
    {
        Page p;
        // Enabled byte 2 is neither 0 nor 1: the table column shows Yes for it, while the edit
        // combo, once the row is pressed, shows No.
        p.add(kUsers, table(kUserRow, 4, {user(3, "Rossi", 1), user(9, "<b>Verdi", 2)}));
        p.load();
        QCOMPARE(rowTexts(p.users(), 0), (QStringList{"3", "Rossi", "Yes"}));
        QCOMPARE(rowTexts(p.users(), 1), (QStringList{"9", "<b>Verdi", "Yes"}));
        // A tooltip may be rendered as rich text, so the name has to be escaped there, while the
        // cell and the line edit show it as typed.
        QVERIFY(p.users()->item(1, 1)->toolTip().contains("&lt;b&gt;Verdi"));
        QVERIFY(p.child<QPushButton>("btnReadUsersTable")->isHidden());
        QVERIFY(p.button("btnCreateNewUser")->isEnabled());
        QVERIFY(!p.name()->isEnabled());
        pressRow(p.users(), 1);
        QCOMPARE(p.name()->text(), QString("<b>Verdi"));
        QCOMPARE(p.child<QComboBox>("cmbUserIsEnabled")->currentText(), QString("No"));
        // Neither loading nor selecting a row may report a change.
        QCOMPARE(p.fileChanged->count(), 0);
    }

    void newUsersTakeTheSmallestFreeId()
    {
        Page p;
        // ID 2 is free in use; ID 4 is taken by a row after the first empty one.
        QList<QByteArray> rows = {user(1, "Uno", 1), user(3, "Tre", 1)};
        TestTableFile t = table(kUserRow, 6, rows);
        // Row 2 stays empty and user 2 sits behind it in row 3. The IDs in the file are thus 1, 3
        // and 2, and the smallest free one is 4; a search that stopped at the first empty row
        // would wrongly hand out 2.
        t.poke(3, 0, user(2, "Nascosto", 1));
        p.add(kUsers, t);
        p.load();
        GuiTest::click(p.button("btnCreateNewUser"));
        GuiTest::typeInto(p.name(), "Quattro");
        QVERIFY(GuiTest::pickComboItem(p.child<QComboBox>("cmbUserIsEnabled"), 1));
        GuiTest::click(p.button("btnSaveUser"));
        // The new user goes into the first empty row, 2, and not behind row 3. Combo index 1 is
        // No, hence the enabled byte 0.
        QCOMPARE(p.row(kUsers, kUserRow, 2), user(4, "Quattro", 0));
        QCOMPARE(rowTexts(p.users(), 2), (QStringList{"4", "Quattro", "No"}));
        QCOMPARE(p.changes(), QStringList{kUsers});
        QCOMPARE(p.usersChanged->count(), 1);
        QVERIFY(!p.name()->isEnabled());
        QVERIFY(p.button("btnCreateNewUser")->isEnabled());
    }

    void noFreeIdUpTo20000()
    {
        Page p;
        // 20001 rows, IDs 1 to 20000 in the rows after the first empty one.
        TestTableFile t(kUserRow, 20001);
        // Row i holds ID i and row 0 stays empty, so there is room for a row and the refusal comes
        // from the IDs alone.
        for (int i = 1; i <= 20000; ++i)
            t.poke(i, 0, user(uint16_t(i), "x", 1));
        p.add(kUsers, t);
        p.load();
        GuiTest::click(p.button("btnCreateNewUser"));
        GuiTest::typeInto(p.name(), "Nuovo");
        // Taken after the typing and right before the save, so the comparison below isolates what
        // the refused save does to the file.
        const QByteArray before = p.file(kUsers);
        GuiTest::click(p.button("btnSaveUser"));
        QCOMPARE(p.prompts.texts(), QStringList{"NO MORE SPACE FOR NEW USER!"});
        QCOMPARE(p.file(kUsers), before);
        QCOMPARE(p.fileChanged->count(), 0);
    }

    void descriptionsAreChecked_data()
    {
        // An empty message means that no warning is shown. That is not the same as savable:
        // retyping a user's own name raises no warning, but leaves nothing to save.
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("savable");
        QTest::newRow("new: used") << false << "Rossi"
                                   << "User description already used" << false;
        // The check for used names is case sensitive, so "rossi" may stand beside "Rossi".
        QTest::newRow("new: other case") << false << "rossi"
                                         << "" << true;
        QTest::newRow("new: empty") << false << ""
                                    << "User description cannot be blank" << false;
        QTest::newRow("new: not storable") << false << QString::fromUtf8("Ross→")
                                           << "THE CHARACTER \"→\" CANNOT BE STORED ON THE DEVICE" << false;
        QTest::newRow("edit: own name") << true << "Verdi"
                                        << "" << false;
        QTest::newRow("edit: other's name") << true << "Rossi"
                                            << "User description already used" << false;
        QTest::newRow("edit: changed") << true << "Verdi 2"
                                       << "" << true;
    }

    void descriptionsAreChecked()
    {
        QFETCH(bool, editing);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, savable);
        Page p;
        p.add(kUsers, table(kUserRow, 4, {user(1, "Rossi", 1), user(2, "Verdi", 1)}));
        p.load();
        if (editing)
            pressRow(p.users(), 1);
        else
            GuiTest::click(p.button("btnCreateNewUser"));
        // Typing an empty string would send no key at all, so the blank case types one character
        // and deletes it. The field then becomes empty through an edit, as it would for a person
        // at the keyboard.
        GuiTest::typeInto(p.name(), typed.isEmpty() ? QStringLiteral("x") : typed);
        if (typed.isEmpty())
            QTest::keyClick(p.name(), Qt::Key_Backspace);
        QCOMPARE(p.warning()->text(), message);
        QCOMPARE(p.button("btnSaveUser")->isEnabled(), savable);
    }

    void editingAUser()
    {
        Page p;
        p.add(kUsers, table(kUserRow, 3, {user(1, "Rossi", 1), user(2, "Verdi", 1)}));
        p.load();
        pressRow(p.users(), 1);
        // Changing the combo alone has to enable Save, with the description left as it was. The
        // row is then rewritten in place and keeps ID 2.
        QVERIFY(GuiTest::pickComboItem(p.child<QComboBox>("cmbUserIsEnabled"), 1));
        QVERIFY(p.button("btnSaveUser")->isEnabled());
        GuiTest::click(p.button("btnSaveUser"));
        QCOMPARE(p.row(kUsers, kUserRow, 1), user(2, "Verdi", 0));
        QCOMPARE(rowTexts(p.users(), 1), (QStringList{"2", "Verdi", "No"}));
    }

    void fillingTheLastRowWarnsAtOnce()
    {
        Page p;
        p.add(kUsers, table(kUserRow, 2, {user(1, "Rossi", 1)}));
        p.load();
        GuiTest::click(p.button("btnCreateNewUser"));
        GuiTest::typeInto(p.name(), "Verdi");
        // This save takes row 1, the last free one. The prompt already appears during this click,
        // without another press on the create button.
        GuiTest::click(p.button("btnSaveUser"));
        QCOMPARE(p.prompts.texts(), QStringList{"NO MORE SPACE FOR NEW USER!"});
        QCOMPARE(p.warning()->text(), QString("User description cannot be blank"));
        // Pressing create on a full table brings the same prompt again, hence two texts in total.
        GuiTest::click(p.button("btnCreateNewUser"));
        QCOMPARE(p.prompts.texts().size(), 2);
        // Full: the next load opens on row 0.
        p.load();
        QVERIFY(!p.panel->isNewUserMode());
        QCOMPARE(p.name()->text(), QString("Rossi"));
    }

    void removingAUserTakesItsCodesAndKeys()
    {
        Page p;
        p.add(kUsers, table(kUserRow, 4, {user(1, "Rossi", 1), user(2, "Verdi", 1), user(3, "Bianchi", 1)}));
        // Code 999 names user 7, an orphan from before.
        p.add(kCodes, table(kCodeRow, 4, {codeOf("111", 2), codeOf("222", 1), codeOf("999", 7)}));
        p.add(kTags, table(kCodeRow, 3, {tagOf(0xA1, 2), tagOf(0xA2, 3)}));
        p.load();
        pressRow(p.users(), 1);
        // Set before the click, because the question comes up and is answered while the click is
        // being handled. A refusal must leave the user in place.
        p.prompts.answerQuestion(false);
        GuiTest::click(p.button("btnRemoveUser"));
        QCOMPARE(p.prompts.texts(),
                 QStringList{"All ACCESS CODES and RFID KEYS linked with this user will be "
                             "deleted. Do you want to continue? "});
        QCOMPARE(p.row(kUsers, kUserRow, 1), user(2, "Verdi", 1));
        p.prompts.answerQuestion(true);
        GuiTest::click(p.button("btnRemoveUser"));
        // Removal closes the gap: user 3 moves up from row 2 to row 1, and the row it leaves is
        // zeroed.
        QCOMPARE(p.row(kUsers, kUserRow, 1), user(3, "Bianchi", 1));
        QCOMPARE(p.row(kUsers, kUserRow, 2), QByteArray(kUserRow, '\0'));
        // Code 111 of user 2 is gone and 222 has moved up to row 0. Row 1 being empty shows that
        // the orphan 999 did not move up behind it.
        QCOMPARE(p.row(kCodes, kCodeRow, 0), codeOf("222", 1));
        QCOMPARE(p.row(kCodes, kCodeRow, 1), QByteArray(kCodeRow, '\0'));
        QCOMPARE(p.row(kTags, kCodeRow, 0), tagOf(0xA2, 3));
        QCOMPARE(p.row(kTags, kCodeRow, 1), QByteArray(kCodeRow, '\0'));
        // The selection stays on the same row index, which now holds the user that moved up.
        QCOMPARE(p.name()->text(), QString("Bianchi"));
        // The refused attempt added nothing here. The accepted one reports the three files in this
        // order and UsersTableChanged once, not once per file.
        QCOMPARE(p.changes(), (QStringList{kUsers, kCodes, kTags}));
        QCOMPARE(p.usersChanged->count(), 1);
    }

    void removingAnUnnamedUserAsksNothing()
    {
        Page p;
        // No codes or keys file is added, so nothing can name user 5 and the removal goes ahead
        // without a question.
        p.add(kUsers, table(kUserRow, 3, {user(5, "Solo", 1)}));
        p.load();
        pressRow(p.users(), 0);
        GuiTest::click(p.button("btnRemoveUser"));
        QVERIFY(p.prompts.shown().isEmpty());
        QCOMPARE(p.row(kUsers, kUserRow, 0), QByteArray(kUserRow, '\0'));
        // With its last user gone the page turns to entering a new one, so the name field is open
        // without pressing the create button.
        QVERIFY(p.panel->isNewUserMode());
        QVERIFY(p.name()->isEnabled());
        QCOMPARE(p.changes(), QStringList{kUsers});
    }

    void deleteAll()
    {
        Page p;
        const QByteArray users = table(kUserRow, 3, {user(1, "Rossi", 1)});
        p.add(kUsers, users);
        p.add(kCodes, table(kCodeRow, 2, {codeOf("111", 1)}));
        p.add(kTags, table(kCodeRow, 2, {tagOf(1, 1)}));
        p.load();
        // No answer has been set for this first click, and the users file has to come through it
        // unchanged.
        GuiTest::click(p.button("btnEmptyUsersTable"));
        QCOMPARE(p.file(kUsers), users);
        p.prompts.answerQuestion(true);
        GuiTest::click(p.button("btnEmptyUsersTable"));
        // Emptying keeps the size: the result equals a fresh table with the same number of rows,
        // not a shorter file. The view shows used rows only, so its count drops to 0.
        QCOMPARE(p.file(kUsers), TestTableFile(kUserRow, 3).bytes());
        QCOMPARE(p.file(kCodes), TestTableFile(kCodeRow, 2).bytes());
        QCOMPARE(p.file(kTags), TestTableFile(kCodeRow, 2).bytes());
        QCOMPARE(p.changes(), (QStringList{kUsers, kCodes, kTags}));
        QCOMPARE(p.usersChanged->count(), 1);
        QCOMPARE(p.users()->rowCount(), 0);
    }

    void autofillFromApartments()
    {
        Page p;
        p.add(kUsers, table(kUserRow, 2, {user(9, "Vecchio", 1)}));
        p.add(kCodes, table(kCodeRow, 2, {codeOf("111", 9)}));
        p.add(kTags, table(kCodeRow, 2, {tagOf(1, 9)}));
        // Three apartments for a users table of two rows; the first name fills its 32-byte field
        // without a terminator.
        TestTableFile apartments(kAptRow, 4);
        // An apartment row has its number at 0, its description at 8 and its enabled byte at 41.
        // poke() is used here to write exactly 32 bytes, 8 to 39.
        apartments.poke(0, 0, "101").poke(0, 8, QByteArray(32, 'N')).pokeByte(0, 41, 1);
        apartments.pokeText(1, 0, "102").pokeText(1, 8, "Verdi").pokeByte(1, 41, 0);
        apartments.pokeText(2, 0, "103").pokeText(2, 8, "Terzo").pokeByte(2, 41, 1);
        p.add(kApartments, apartments);
        p.load();
        p.prompts.answerQuestion(true);
        GuiTest::click(p.button("btnAutofillUsersTableFromAptTable"));
        QCOMPARE(p.prompts.shown().first().icon, Prompts::Icon::Question);
        // Of the 32 letters 31 arrive, which leaves a zero byte after the description. IDs start
        // again from 1, and the old user 9 is replaced, not kept.
        QCOMPARE(p.row(kUsers, kUserRow, 0), user(1, QByteArray(31, 'N'), 1));
        QCOMPARE(p.row(kUsers, kUserRow, 1), user(2, "Verdi", 0));
        // Code 111 and the key belonged to user 9, who no longer exists, so both tables end up
        // empty.
        QCOMPARE(p.file(kCodes), TestTableFile(kCodeRow, 2).bytes());
        QCOMPARE(p.file(kTags), TestTableFile(kCodeRow, 2).bytes());
        // Three apartments minus two user rows leaves 1. The fourth apartment row is empty and
        // does not count.
        QCOMPARE(p.prompts.texts().last(),
                 QString("The Users Table is full, apartments left out of the autofill: 1"));
        QCOMPARE(p.changes(), (QStringList{kUsers, kCodes, kTags}));
        QCOMPARE(p.usersChanged->count(), 1);
        QCOMPARE(p.users()->rowCount(), 2);
    }

    void autofillFromButtons()
    {
        Page p(false);
        p.add(kUsers, TestTableFile(kUserRow, 50));
        p.add(kCodes, table(kCodeRow, 2, {codeOf("111", 9)}));
        p.add(kTags, table(kCodeRow, 2, {tagOf(1, 9)}));
        p.load();
        GuiTest::click(p.button("btnAutofillUsersTableFromAptTable"));
        QVERIFY(p.prompts.shown().isEmpty());
        // There are 40 external and 2 internal buttons, numbered through as IDs 1 to 42 in rows 0
        // to 41, so row 42 is the first to stay empty.
        QCOMPARE(p.row(kUsers, kUserRow, 0), user(1, "BUTTON EXT. 1", 1));
        QCOMPARE(p.row(kUsers, kUserRow, 39), user(40, "BUTTON EXT. 40", 1));
        QCOMPARE(p.row(kUsers, kUserRow, 40), user(41, "BUTTON INT. 1", 1));
        QCOMPARE(p.row(kUsers, kUserRow, 41), user(42, "BUTTON INT. 2", 1));
        QCOMPARE(p.row(kUsers, kUserRow, 42), QByteArray(kUserRow, '\0'));
        // Unlike the autofill from apartments, this one leaves the codes as they are and empties
        // only the RFID keys, so only two files are reported. It also asks no question.
        QCOMPARE(p.row(kCodes, kCodeRow, 0), codeOf("111", 9));
        QCOMPARE(p.file(kTags), TestTableFile(kCodeRow, 2).bytes());
        QCOMPARE(p.changes(), (QStringList{kUsers, kTags}));
    }

    void autofillFromButtonsIntoASmallTable()
    {
        Page p(false);
        p.add(kUsers, TestTableFile(kUserRow, 10));
        p.load();
        GuiTest::click(p.button("btnAutofillUsersTableFromAptTable"));
        QCOMPARE(p.row(kUsers, kUserRow, 9), user(10, "BUTTON EXT. 10", 1));
        // Row 9 ends at 160 + 10 * 44 = 600, where the trailer begins. An eleventh button written
        // past the last row would overwrite it.
        QCOMPARE(p.file(kUsers).right(11), TestTableFile::trailer());
        // 42 buttons minus 10 rows leaves 32.
        QCOMPARE(p.prompts.texts(),
                 QStringList{"The Users Table is full, buttons left out of the autofill: 32"});
    }

    void autofillWithoutApartments()
    {
        Page p;
        p.add(kUsers, TestTableFile(kUserRow, 3));
        // The apartments file is there but has no used row, which must stop the autofill before it
        // touches the users table.
        p.add(kApartments, TestTableFile(kAptRow, 3));
        p.load();
        GuiTest::click(p.button("btnAutofillUsersTableFromAptTable"));
        QCOMPARE(p.prompts.texts(),
                 QStringList{"The Apartments Table is empty, please create at least one apartment"});
        QCOMPARE(p.fileChanged->count(), 0);
    }

    void aDamagedUsersFileDisablesThePage_data()
    {
        QTest::addColumn<QByteArray>("usersFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("not whole rows")
            << TestTableFile(kUserRow, 3).withExtraBytes(3)
            << "The file \"users_table\" read from the device is damaged (its rows are "
               "incomplete): its settings cannot be edited";
        // 170 bytes is one less than the 160 before the rows plus the 11 of the trailer, so not
        // even a table without rows would fit.
        QTest::newRow("too short")
            << TestTableFile(kUserRow, 3).cutTo(170)
            << "The file \"users_table\" read from the device is too short: its settings "
               "cannot be edited";
        QTest::newRow("missing")
            << QByteArray()
            << "The file \"users_table\" was not read from the device: its settings cannot be "
               "edited";
    }

    void aDamagedUsersFileDisablesThePage()
    {
        QFETCH(QByteArray, usersFile);
        QFETCH(QString, message);
        Page p;
        // A null array stands for a file that was not read and is not added at all. Adding it
        // would make an empty file, which is a different case.
        if (!usersFile.isNull())
            p.add(kUsers, usersFile);
        p.add(kCodes, table(kCodeRow, 2, {codeOf("111", 9)}));
        p.load();
        QCOMPARE(p.warning()->text(), message);
        QVERIFY(!p.button("btnCreateNewUser")->isEnabled());
        QVERIFY(!p.button("btnEmptyUsersTable")->isEnabled());
        // The buttons are disabled, so clicks would not reach these slots. Calling them directly
        // shows that the slots refuse by themselves and do not empty the codes on the strength of
        // an unreadable users table.
        p.panel->on_btnEmptyUsersTable_clicked();
        p.panel->on_btnAutofillUsersTableFromAptTable_clicked();
        QCOMPARE(p.file(kCodes), table(kCodeRow, 2, {codeOf("111", 9)}).bytes());
        QCOMPARE(p.fileChanged->count(), 0);
    }
};

// Supplies main() with the application object that widgets need. Since the Q_OBJECT class is
// defined in this .cpp, its moc file has to be included below it.
QTEST_MAIN(TestUsersSettings)
#include "tst_widget_users_settings.moc"
