/*
 * Drives the RFID page through its real widgets and checks what it shows, what it writes and what
 * it reports. A test builds a Fixture, which prepares a working image, a device copy, a users
 * table and a tag table, hands them to the panel and shows it. Simulated clicks and pastes then
 * change the form, and the outcome is read from the label texts, the signal spies, the shared
 * image and the tag file held by the file manager. Tag rows start at byte 160 of that file, so row
 * n is at 160 + 32 * n. A question or message box needs a ScriptedPrompts object that exists
 * before the click that opens it.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "common/testtablefile.h"
#include "panelreport.h"
#include "panels/widget_rfid_settings.h"
#include "registry/norvadevice_filemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// The reader section of the 8107 at 0x3E00 (15872): enabled +0, key length +1. The tag table: rows of
// 32 bytes, key u32 little-endian (user code low half, site code high half), enabled +4, relay +5,
// user ID +6 (u16 little-endian). The users table: rows of 44 bytes, ID +2, name +4.
constexpr int kReader = 15872;

// Builds the expected bytes by hand, so the tests don't depend on the panel's own encoding. Key
// 0x00010005 becomes 05 00 01 00, which the page shows as site 1, user 5 and whole code 65541. The
// bytes after +7 stay zero, and comparisons of whole rows rely on that.
QByteArray tagRow(uint32_t key, uint8_t enabled, uint8_t relay, uint16_t user)
{
    QByteArray row(32, '\0');
    // The conversion to char keeps the low byte of the shifted key, so the lowest byte is stored
    // first.
    for (int i = 0; i < 4; ++i)
        row[i] = char(key >> (8 * i));
    row[4] = char(enabled);
    row[5] = char(relay);
    row[6] = char(user & 0xFF);
    row[7] = char(user >> 8);
    return row;
}

// Row 0 is an ordinary tag of user 7, whom the fixture's users table knows. Row 1 holds the odd
// values: user 99, who is not in that table, and an enabled byte of 2. With the default of four
// rows two stay zero and count as free; with rows = 2 the table is full.
TestTableFile twoTags(int rows = 4)
{
    TestTableFile tags(32, rows);
    tags.poke(0, 0, tagRow(0x00010005, 1, 1, 7));
    tags.poke(1, 0, tagRow(10, 2, 2, 99));
    return tags;
}

// The order of the members matters. The panel gets raw pointers to work, device and files, so
// these are declared first and destroyed after it; the spies take the panel's address and so come
// last.
struct Fixture
{
    QByteArray work;
    QByteArray device;
    NorvaDevice_FileManager files;
    widget_rfid_settings panel;
    // Both spies exist before SetWidgetParameters runs, so a signal sent while the page loads
    // would be counted too.
    QSignalSpy reader{&panel, &widget_rfid_settings::EepromSection__RfidReaderParametersChanged};
    QSignalSpy fileChanged{&panel, &widget_rfid_settings::FileChanged};

    // Null tags mean that no tag file is registered at all, which differs from a file without
    // rows. With users = false the users table is still registered, but its eight rows stay zero.
    explicit Fixture(const QByteArray& tags, bool offline = false, uint8_t keyLength = 3, bool users = true)
    {
        work = TestImage(16, 2, 5, 0).pokeByte(kReader, 1).pokeByte(kReader + 1, keyLength);
        // The two arrays share one buffer until the data() calls below detach them. After that the
        // panel's writes to work leave device as the reference for comparisons.
        device = work;
        TestTableFile userTable(44, 8);
        if (users)
            userTable.pokeU16Le(0, 2, 7).pokeText(0, 4, "Rossi").pokeU16Le(1, 2, 9).pokeText(1, 4, "Bianchi");
        files.AddFile("users_table", userTable.bytes());
        if (!tags.isNull())
            files.AddFile("rfid_tags_table", tags);
        panel.SetWidgetParameters(101, nullptr, reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kReader, &files,
                                  0, offline, "Porta", "Luce");
        GuiTest::showActive(&panel);
    }
    // Gives the whole file with its header and trailer, so tests cut out rows with mid(160 + 32 *
    // row, 32).
    QByteArray tags() const
    {
        QByteArray local;
        files.Get_File("rfid_tags_table", true, false, &local, nullptr);
        return local;
    }
    QTableWidget* table() { return panel.findChild<QTableWidget*>("tableTags"); }
    QLineEdit* site() { return panel.findChild<QLineEdit*>("txtTagSiteCode"); }
    QLineEdit* user() { return panel.findChild<QLineEdit*>("txtTagUserCode"); }
    QPushButton* button(const char* name) { return panel.findChild<QPushButton*>(name); }
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(name); }
    QCheckBox* detection() { return panel.findChild<QCheckBox*>("chkTagDetection"); }
    QString warning() { return panel.findChild<QLabel*>("lblTagsWarnings")->text(); }
    // Gives the six cells of a table line: site code, user code, whole code, relay name, user name
    // and enabled. The row must exist, since item() returns null for a missing cell.
    QStringList line(int row)
    {
        QStringList out;
        for (int c = 0; c < 6; ++c)
            out << table()->item(row, c)->text();
        return out;
    }
    // An item view takes its mouse events on the viewport, and visualItemRect() uses the
    // viewport's coordinates, so the click has to go there and not to the table itself.
    void pressLine(int row)
    {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table()->visualItemRect(table()->item(row, 1)).center());
    }
};

} // namespace

// The RFID page: reader settings, the tag table, creating, editing, removing and deleting tags,
// codes from a reader of the site, and tables the editor cannot work on.
class TestWidgetRfidSettings : public QObject
{
    Q_OBJECT

private slots:
    // A signal spy can record an argument only if its type is known to the meta-type system, hence
    // the registration before the first test.
    void initTestCase() { qRegisterMetaType<uint32_t>("uint32_t"); }

    // Row 1 shows the fallbacks: an unknown user gives a fixed text instead of a name, and an
    // enabled byte of 2 is displayed as Yes. Until Create or a line is pressed, the form is closed
    // and detection can be switched.
    void loadShowsTheTable()
    {
        Fixture f(twoTags());
        QCOMPARE(f.table()->rowCount(), 2);
        QCOMPARE(f.line(0), (QStringList{"1", "5", "65541", "Porta", "Rossi", "Yes"}));
        QCOMPARE(f.line(1), (QStringList{"0", "10", "10", "Luce", "USER NOT FOUND", "Yes"}));
        QVERIFY(f.button("btnCreateNewTag")->isEnabled());
        QVERIFY(!f.button("btnSaveTag")->isEnabled());
        QVERIFY(!f.site()->isEnabled());
        QVERIFY(f.detection()->isEnabled());
        QVERIFY(!f.button("btnReadRfidTagsTable")->isVisible());
        // Relay numbers start at 1 and combo indexes at 0, so relay 2 is item 1.
        QCOMPARE(f.combo("cmbTag__RelayToTrig")->itemText(1), QString("2 -  Luce"));
        // The users table has eight rows, but the six zero ones are not offered.
        QCOMPARE(f.combo("cmbUser")->count(), 2);
        QCOMPARE(f.combo("cmbNumberOfBytesPerKey")->currentText(), QString("3 Byte"));
        // Filling the widgets must not look like an edit by the user, so neither signal may have
        // been sent by now.
        QCOMPARE(f.reader.count(), 0);
        QCOMPARE(f.fileChanged.count(), 0);
    }

    // Each row is a pair of codes and the warning expected for it; an empty message means the pair
    // is accepted. Both halves are tested on either side of their limit, 65530 being the highest
    // value allowed.
    void newTagChecks_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::newRow("site empty, user 5") << "" << "5" << "";
        QTest::newRow("user 0") << "" << "0" << "Tag ID not valid!";
        QTest::newRow("user 65530") << "" << "65530" << "";
        QTest::newRow("user 65531") << "" << "65531" << "Tag ID not valid!";
        QTest::newRow("site 65530") << "65530" << "1" << "";
        QTest::newRow("site 65531") << "65531" << "1" << "Tag ID not valid!";
        // The value would be 1, a valid code, so this row shows that the length is judged by
        // characters and not by the number. Six characters still pass, as the next row shows.
        QTest::newRow("user of seven characters") << "" << "0000001" << "User code too long!";
        QTest::newRow("user 000123") << "" << "000123" << "";
        QTest::newRow("site of seven characters") << "1234567" << "1" << "Site code too long!";
        QTest::newRow("site with a space") << "1 2" << "1" << "Site code contains forbidden characters!";
        QTest::newRow("site with a sign") << "-1" << "1" << "Site code contains forbidden characters!";
        QTest::newRow("user with a letter") << "" << "5a" << "User code contains forbidden characters!";
        // An empty user code brings no warning, yet the tag cannot be saved.
        QTest::newRow("user empty") << "3" << "" << "";
        // Site 1 and user 5 make 65541, the key of row 0.
        QTest::newRow("an existing code") << "1" << "5" << "Tag ID already used!";
    }

    // The site is filled first, so the warning compared is the one left after the user code has
    // been entered as well. A fault in the site must therefore survive a valid user code.
    void newTagChecks()
    {
        QFETCH(QString, site);
        QFETCH(QString, user);
        QFETCH(QString, message);
        Fixture f(twoTags());
        GuiTest::click(f.button("btnCreateNewTag"));
        QVERIFY(f.site()->isEnabled());
        QVERIFY(!f.button("btnCreateNewTag")->isEnabled());
        GuiTest::pasteInto(f.site(), site);
        GuiTest::pasteInto(f.user(), user);
        QCOMPARE(f.warning(), message);
        // Save needs two things: no warning and a user code that is not empty.
        QCOMPARE(f.button("btnSaveTag")->isEnabled(), message.isEmpty() && !user.isEmpty());
    }

    // The new tag goes to the first free row, row 2, at byte 160 + 64. The picks at index 1 stand
    // for user 9 (Bianchi), relay 2 and enabled = No, and the key is 2 * 65536 + 3 = 131075.
    void savingANewTag()
    {
        Fixture f(twoTags());
        const QByteArray before = f.tags();
        GuiTest::click(f.button("btnCreateNewTag"));
        GuiTest::typeInto(f.site(), "2");
        GuiTest::typeInto(f.user(), "3");
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbUser"), 1));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbTag__RelayToTrig"), 1));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbTag__TagIsEnabled"), 1));
        GuiTest::click(f.button("btnSaveTag"));
        const QByteArray after = f.tags();
        QCOMPARE(after.mid(160 + 64, 32), tagRow(0x00020003, 0, 2, 9));
        // The header, the rows before and everything after the new row must be byte for byte what
        // they were.
        QCOMPARE(after.left(160 + 64), before.left(160 + 64));
        QCOMPARE(after.mid(160 + 96), before.mid(160 + 96));
        QCOMPARE(f.fileChanged.count(), 1);
        QCOMPARE(f.fileChanged.first().at(0).toString(), QString("rfid_tags_table"));
        QCOMPARE(f.line(2), (QStringList{"2", "3", "131075", "Luce", "Bianchi", "No"}));
        // After a save the form closes and is emptied, and Create is available again.
        QVERIFY(f.button("btnCreateNewTag")->isEnabled());
        QVERIFY(!f.site()->isEnabled());
        QCOMPARE(f.site()->text(), QString());
    }

    void editingARow()
    {
        Fixture f(twoTags());
        f.pressLine(0);
        QCOMPARE(f.site()->text(), QString("1"));
        QCOMPARE(f.user()->text(), QString("5"));
        QCOMPARE(f.combo("cmbUser")->currentText(), QString("Rossi"));
        QVERIFY(!f.detection()->isEnabled());
        QVERIFY(f.button("btnRemoveTag")->isEnabled());
        // The row's own code is no duplicate; another row's is.
        GuiTest::pasteInto(f.user(), "5");
        QCOMPARE(f.warning(), QString());
        QVERIFY(f.button("btnSaveTag")->isEnabled());
        // Site 0 with user 10 gives key 10, which belongs to row 1, so the duplicate check must
        // skip just the row being edited.
        GuiTest::pasteInto(f.site(), "0");
        GuiTest::pasteInto(f.user(), "10");
        QCOMPARE(f.warning(), QString("Tag ID already used!"));
        GuiTest::pasteInto(f.user(), "11");
        GuiTest::click(f.button("btnSaveTag"));
        // The edit is written in place: row 0 gets the new key and keeps its relay, user and
        // enabled byte.
        QCOMPARE(f.tags().mid(160, 32), tagRow(11, 1, 1, 7));
        QCOMPARE(f.line(0), (QStringList{"0", "11", "11", "Porta", "Rossi", "Yes"}));
    }

    // The table line and the form read a stored 2 differently: the line shows Yes, while the combo
    // shows No.
    void enabledByteTwo()
    {
        Fixture f(twoTags());
        f.pressLine(1);
        QCOMPARE(f.line(1).last(), QString("Yes"));
        QCOMPARE(f.combo("cmbTag__TagIsEnabled")->currentText(), QString("No"));
    }

    // The rows after the removed one move up and the last used row is zeroed, so no gap is left
    // between tags. The file keeps its size and its 11-byte trailer.
    void removingTheMiddleRow()
    {
        TestTableFile tags = twoTags();
        tags.poke(2, 0, tagRow(0x00030001, 1, 1, 9));
        Fixture f(tags.bytes());
        f.pressLine(1);
        GuiTest::click(f.button("btnRemoveTag"));
        const QByteArray after = f.tags();
        QCOMPARE(after.mid(160, 96), tagRow(0x00010005, 1, 1, 7) + tagRow(0x00030001, 1, 1, 9) + QByteArray(32, '\0'));
        QCOMPARE(after.size(), tags.bytes().size());
        QCOMPARE(after.right(11), TestTableFile::trailer());
        QCOMPARE(f.fileChanged.count(), 1);
        QCOMPARE(f.table()->rowCount(), 2);
        QCOMPARE(f.site()->text(), QString("3")); // the line now current is opened
    }

    // With no tag left there is no line to open, so the form is ready for a new one: the site
    // field is enabled without a press on Create.
    void removingTheOnlyRow()
    {
        TestTableFile tags(32, 2);
        tags.poke(0, 0, tagRow(7, 1, 1, 7));
        Fixture f(tags.bytes());
        f.pressLine(0);
        GuiTest::click(f.button("btnRemoveTag"));
        QCOMPARE(f.tags().mid(160, 32), QByteArray(32, '\0'));
        QCOMPARE(f.table()->rowCount(), 0);
        QVERIFY(f.button("btnCreateNewTag")->isEnabled());
        QVERIFY(f.site()->isEnabled());
    }

    // An answer is queued before each click because the question is asked while the click is being
    // handled. Refusing leaves the file untouched and sends no signal; accepting leaves the bytes
    // of a blank table of the same four rows.
    void deletingAll()
    {
        ScriptedPrompts prompts;
        Fixture f(twoTags());
        prompts.answerQuestion(false);
        GuiTest::click(f.button("btnEmptyTagsTable"));
        QCOMPARE(f.tags(), twoTags().bytes());
        prompts.answerQuestion(true);
        GuiTest::click(f.button("btnEmptyTagsTable"));
        const QString question("Are you sure you want to delete the Tags Table?");
        QCOMPARE(prompts.texts(), (QStringList{question, question}));
        QCOMPARE(f.tags(), TestTableFile(32, 4).bytes());
        QCOMPARE(f.fileChanged.count(), 1);
        QCOMPARE(f.table()->rowCount(), 0);
    }

    void fullTable()
    {
        ScriptedPrompts prompts;
        Fixture f(twoTags(2));
        QCOMPARE(f.site()->text(), QString("1")); // line 0 opened for editing
        QVERIFY(!f.detection()->isEnabled());
        GuiTest::click(f.button("btnCreateNewTag"));
        QCOMPARE(prompts.texts(), QStringList{"NO MORE SPACE FOR NEW TAGS!"});
        GuiTest::pasteInto(f.user(), "6");
        GuiTest::click(f.button("btnSaveTag"));
        QCOMPARE(f.tags().mid(160, 32), tagRow(0x00010006, 1, 1, 7));
        QCOMPARE(prompts.texts().size(), 2); // saved, then no room for the next tag
    }

    // The empty byte array is null, so the fixture registers no file for it. In the last row five
    // extra bytes follow the four rows, and the data no longer divides into 32-byte rows.
    void tablesTheEditorCannotUse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("no rows") << TestTableFile(32, 0).bytes()
                                 << "The tags table of the device has no rows: tags cannot be added";
        QTest::newRow("not read") << QByteArray()
                                  << "The file \"rfid_tags_table\" was not read from the device: its settings cannot be edited";
        QTest::newRow("incomplete rows") << twoTags().withExtraBytes(5)
                                         << "The file \"rfid_tags_table\" read from the device is damaged (its rows are "
                                            "incomplete): its settings cannot be edited";
    }

    void tablesTheEditorCannotUse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        Fixture f(file);
        QCOMPARE(f.warning(), message);
        QVERIFY(!f.panel.findChild<QGroupBox*>("groupAddOrEditTag")->isEnabled());
        QVERIFY(!f.button("btnEmptyTagsTable")->isEnabled());
        QCOMPARE(f.table()->rowCount(), 0);
        // A code reported by a reader must not reach a table that cannot be edited.
        f.panel.OnNewRfidTagDetected(65546);
        QCOMPARE(f.fileChanged.count(), 0);
    }

    // Code 65546 is 1 * 65536 + 10, so it fills site 1 and user 10. It shares a half with each
    // stored tag but equals neither key, so it can be saved. A code is taken over only while a tag
    // is being created and the detection box is checked.
    void codesFromAReader()
    {
        Fixture f(twoTags());
        f.panel.OnNewRfidTagDetectedFromDevice(65546, "102 -  Gate"); // before Create: ignored
        QCOMPARE(f.user()->text(), QString());
        GuiTest::click(f.button("btnCreateNewTag"));
        f.panel.OnNewRfidTagDetectedFromDevice(65546, "102 -  Gate"); // box unchecked: ignored
        QCOMPARE(f.user()->text(), QString());
        GuiTest::clickIndicator(f.detection());
        QVERIFY(f.detection()->isChecked());
        // The device name carries markup on purpose: the label must show it literally, which the
        // plain text format ensures.
        f.panel.OnNewRfidTagDetectedFromDevice(65546, "102 -  <b>Gate</b>");
        QCOMPARE(f.user()->text(), QString("10"));
        QCOMPARE(f.site()->text(), QString("1"));
        QCOMPARE(f.warning(), QString("New Tag ID detected!  (reader of 102 -  <b>Gate</b>)"));
        QCOMPARE(f.panel.findChild<QLabel*>("lblTagsWarnings")->textFormat(), Qt::PlainText);
        QVERIFY(f.button("btnSaveTag")->isEnabled());
        f.panel.OnNewRfidTagDetected(0x00050000); // user code 0
        QCOMPARE(f.warning(), QString("Tag ID not valid!"));
        QCOMPARE(f.fileChanged.count(), 0);
    }

    // The box has to spring back to unchecked, as a box left checked would suggest that codes are
    // awaited.
    void detectionRefusedOffline()
    {
        ScriptedPrompts prompts;
        Fixture f(twoTags(), true);
        GuiTest::click(f.button("btnCreateNewTag"));
        GuiTest::clickIndicator(f.detection());
        QVERIFY(!f.detection()->isChecked());
        QCOMPARE(prompts.texts(), QStringList{"This feature is not available while in OFFLINE MODE, please disable "
                                              "offline mode in application preferences and try again"});
    }

    // The first value of the report tells whether the section now differs from the device: it
    // turns true on the first click and false when the second restores the byte. Key length item 2
    // stores 4, and in the end that byte alone differs.
    void readerSettings()
    {
        Fixture f(twoTags());
        GuiTest::clickIndicator(f.panel.findChild<QCheckBox*>("chkRfidReaderIsEnabled"));
        QCOMPARE(uint8_t(f.work.at(kReader)), uint8_t(0));
        QCOMPARE(lastReport(f.reader), Report(true, true));
        GuiTest::clickIndicator(f.panel.findChild<QCheckBox*>("chkRfidReaderIsEnabled"));
        QCOMPARE(lastReport(f.reader), Report(false, true));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbNumberOfBytesPerKey"), 2));
        QCOMPARE(uint8_t(f.work.at(kReader + 1)), uint8_t(4));
        QCOMPARE(GuiTest::markOf(f.combo("cmbNumberOfBytesPerKey")), QString("changed"));
        QCOMPARE(lastReport(f.reader), Report(true, true));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>{kReader + 1});
    }

    // A stored length without a matching item leaves the combo blank instead of showing a wrong
    // value.
    void keyLengthOutsideTheList()
    {
        Fixture f(twoTags(), false, 7);
        QCOMPARE(f.combo("cmbNumberOfBytesPerKey")->currentIndex(), -1);
    }

    // Code 44 is valid and unused, so the missing user is what blocks the save here.
    void noUserToAssign()
    {
        Fixture f(twoTags(), false, 3, false);
        GuiTest::click(f.button("btnCreateNewTag"));
        GuiTest::pasteInto(f.user(), "44");
        QVERIFY(!f.button("btnSaveTag")->isEnabled());
        QCOMPARE(f.warning(), QString("There is no user to assign the tag to"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestWidgetRfidSettings)
#include "tst_widget_rfid_settings.moc"
