/*
 * Drives the address book panel through its own widgets and checks the bytes it leaves in the
 * device's file table. Except for the layout test, a test builds a Site from prepared rows, calls
 * load() and then clicks, types or moves rows. The results are read back from three places: the
 * list entries, the FileChanged signal and the local copy of the file. The table is a 160-byte
 * header, rows of 1024 bytes and an 11-byte trailer. Elements stay packed from row 0 in list
 * order, so a removal or a move shifts whole rows.
 */
#include "addressbooktest.h"

#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testdevicelist.h"
#include "common/testbytes.h"
#include "common/testtablefile.h"

#include "panels/widget_address_book.h"
#include "panels/widget_address_book__add_sip_device.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using TestBytes::of;
using TestBytes::text;

namespace {

const QString bookName = QStringLiteral("address_book__cameras");
const unsigned char ownIp[4] = {10, 0, 0, 50};

// Builds a whole type 5 row: type at 0, ID text at 2, description at 130. The tests use it both to
// fill the table and to state the result, so the unused bytes are compared too. The word 1 at 258
// belongs to the row as well: an edit that dropped it would fail the comparison.
QByteArray sipRow(const QByteArray& id, const QByteArray& description)
{
    return expectedRecord({{0, of({5, 0})}, {2, text(id)}, {130, text(description)}, {258, of({1, 0})}});
}

// Builds a type 1 row. The ID is stored low byte first, so 301 (0x012D) becomes 2D 01, and last
// completes the address 10.0.0.x. To be shown as a known device, the row has to agree with one of
// the devices that Site adds.
QByteArray doorPanelRow(unsigned short id, uint8_t last, const QByteArray& description)
{
    return expectedRecord({{0, of({1, 0})}, {2, TestBytes::u16Le(id)}, {4, of({10, 0, 0, last})},
                           {8, text(description)}, {136, of({0xEA, 0x03})}});
}

// A site of two door panels and an intercom, the edited device's file table and a book on it.
struct Site
{
    // Pokes the given rows from row 0 on and leaves the rest of the table empty, so there must be
    // no more rows than capacity. Nothing is loaded yet, which lets a test replace the file before
    // it calls load().
    explicit Site(const QVector<QByteArray>& rows, int capacity = 20) : book(nullptr, false)
    {
        site.add(301, 0xBB, 16, 31, "Gate").relays("OUTPUT 1", "Lock");
        site.add(302, 0xBB, 18, 32, "Garage").relays("Door", "Light");
        site.add(5, 0xAA, 21, 5, "Flat 5");
        TestTableFile file(1024, capacity);
        for (int i = 0; i < rows.size(); ++i)
            file.poke(i, 0, rows.at(i));
        files.AddFile(bookName, file);
        book.ClearWidget();
        book.ClearElementTypeComboBox();
        // The order of this list fixes the positions that tests pick by index: 0 is the door
        // panel, 1 the SIP device (type 5) and 4 is type 17.
        for (unsigned short type : {1, 5, 4, 3, 17})
            book.FillElementTypeComboBox(type);
    }
    // Hands the panel the device list and the file table, so both must be filled by now. With
    // directIp false the panel refuses the type 17 entry. Showing the panel is part of the set-up:
    // isVisible() and the item rectangles used by clickEntry() depend on it.
    void load(bool directIp = true)
    {
        book.SetWidgetParameters(50, ownIp, bookName, &site.devices, &files, directIp);
        book.resize(800, 396);
        book.show();
    }
    QListWidget* list() { return GuiTest::child<QListWidget>(&book, "listAddressBook"); }
    QComboBox* types() { return GuiTest::child<QComboBox>(&book, "cmbElementType"); }
    QString countText() { return GuiTest::child<QLabel>(&book, "lblElementsCount")->text(); }
    // Cuts one row out of the local copy by skipping the header: row 2 starts at 160 + 2 * 1024 =
    // 2208. Past the end of the file mid() returns fewer bytes, so a comparison with a full row
    // fails instead of reading outside the array.
    QByteArray localRow(int row)
    {
        QByteArray local;
        files.Get_File(bookName, true, false, &local, nullptr);
        return local.mid(160 + 1024 * row, 1024);
    }
    // Returns the local copy with header and trailer, for tests that must prove that nothing at
    // all was written.
    QByteArray localFile()
    {
        QByteArray local;
        files.Get_File(bookName, true, false, &local, nullptr);
        return local;
    }
    // A row of unknown type has no entry widget; it gives an empty string here rather than a null
    // access.
    QString entryText(int row)
    {
        QWidget* w = list()->itemWidget(list()->item(row));
        if (!w)
            return QString();
        return w->findChild<QLabel*>("lblAddressBookElementText")->text();
    }
    QString entryToolTip(int row)
    {
        QWidget* w = list()->itemWidget(list()->item(row));
        return w ? w->toolTip() : QString();
    }
    // Clicks by position, because the list itself tells the delete icon from the rest of the
    // entry. Ten pixels from the right edge hits the icon; 60 pixels left of the centre stays
    // clear of it. The event goes to the viewport, where item views receive the mouse, and the row
    // must be scrolled into view.
    void clickEntry(int row, bool deleteIcon)
    {
        QListWidget* l = list();
        const QRect r = l->visualItemRect(l->item(row));
        const QPoint at(deleteIcon ? l->viewport()->width() - 10 : r.center().x() - 60, r.center().y());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The order of these members matters: the panel is given pointers to site and files, and being
    // declared last it is destroyed first.
    TestDeviceList site;
    NorvaDevice_FileManager files;
    widget_address_book book;
};

} // namespace

class tst_widget_address_book : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadShowsRowsAndFirstEditor();
    void deleteIconRemovesElement();
    void deleteKey();
    void reorder_data();
    void reorder();
    void clickEditsElement();
    void removeDuringEditAbandonsEdit();
    void reorderDuringEditAbandonsEdit();
    void emptyAsks_data();
    void emptyAsks();
    void malformedFile_data();
    void malformedFile();
    void fullFileRefusesAdd();
    void deviceStateInText();
    void toolTipsShowTextsLiterally();
    void localOutputNames();
    void directIpSipRefusedByFirmware();
    void unknownTypeRow();
    void compactLayoutTitle();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

// Qt Test runs this before each test function and again for each data row, so every run gets a
// fresh program directory. m_dir keeps the directory alive until the next reset() removes it. If
// the directory can't be created, the test function is skipped.
void tst_widget_address_book::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    qputenv("LUMAQ_PROGRAM_DIR", m_dir->path().toLocal8Bit());
}

void tst_widget_address_book::loadShowsRowsAndFirstEditor()
{
    Site s({sipRow("1", "A"), sipRow("2", "B"), sipRow("3", "C")});
    s.load();
    QCOMPARE(s.countText(), QString("3"));
    QCOMPARE(s.list()->count(), 3);
    QCOMPARE(s.entryText(1), QString("B"));
    QCOMPARE(s.book.capacity(), 20u);
    // Entry 0 is "Norva Door Panel": its adder is shown and lists both panels.
    GUITEST_CHILD(QComboBox, panels, &s.book, "cmbAvailableDoorPanelsToAdd");
    QVERIFY(panels->isVisible());
    // The device list also holds the intercom with ID 5; a count of 2 shows that it is not offered
    // as a door panel.
    QCOMPARE(panels->count(), 2);
}

// Removing row 1 of three must close the gap: C moves up to row 1, and row 2, which held it, is
// zeroed like the rest up to the capacity of 20. A leftover copy of C would otherwise be one
// element too many.
void tst_widget_address_book::deleteIconRemovesElement()
{
    Site s({sipRow("1", "A"), sipRow("2", "B"), sipRow("3", "C")});
    s.load();
    QSignalSpy changed(&s.book, &widget_address_book::FileChanged);
    s.clickEntry(1, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), bookName);
    QCOMPARE(s.countText(), QString("2"));
    QCOMPARE(s.list()->count(), 2);
    QCOMPARE(s.localRow(0), sipRow("1", "A"));
    QCOMPARE(s.localRow(1), sipRow("3", "C"));
    for (int r = 2; r < 20; ++r)
        QCOMPARE(s.localRow(r), QByteArray(1024, '\0'));
    QCOMPARE(s.localFile().left(160), TestTableFile::header()); // frame untouched
    QCOMPARE(s.localFile().right(11), TestTableFile::trailer());
}

void tst_widget_address_book::deleteKey()
{
    Site s({sipRow("1", "A"), sipRow("2", "B")});
    s.load();
    QVERIFY(GuiTest::showActive(&s.book));
    QSignalSpy changed(&s.book, &widget_address_book::FileChanged);
    s.list()->setFocus();
    // Cleared after setFocus(), since an item view may make its first row current when it gets the
    // focus. Delete must then do nothing.
    s.list()->setCurrentRow(-1);
    QTest::keyClick(s.list(), Qt::Key_Delete);
    QCOMPARE(changed.count(), 0);
    s.list()->setCurrentRow(0);
    QTest::keyClick(s.list(), Qt::Key_Delete);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.localRow(0), sipRow("2", "B"));
    QCOMPARE(s.countText(), QString("1"));
}

void tst_widget_address_book::reorder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QByteArray>("order");
    // The destination is the row before which the element lands, counted before the move. From 0
    // to 3 therefore puts A in front of D and gives BCAD, not BCDA.
    QTest::newRow("first below the third") << 0 << 3 << QByteArray("BCAD");
    QTest::newRow("last to the top") << 3 << 0 << QByteArray("DABC");
}

void tst_widget_address_book::reorder()
{
    QFETCH(int, from);
    QFETCH(int, destination);
    QFETCH(QByteArray, order);
    Site s({sipRow("1", "A"), sipRow("2", "B"), sipRow("3", "C"), sipRow("4", "D")});
    s.load();
    QSignalSpy changed(&s.book, &widget_address_book::FileChanged);
    // What the view does on an internal drag and drop.
    QVERIFY(s.list()->model()->moveRow(QModelIndex(), from, QModelIndex(), destination));
    QCOMPARE(changed.count(), 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s.localRow(i), sipRow(QByteArray::number(order.at(i) - 'A' + 1), order.mid(i, 1)));
    QCOMPARE(s.countText(), QString("4"));
}

// Saving after a click on an entry must overwrite that same row. The count stays at 2, and the
// description and the word at 258 survive although only the call ID was typed.
void tst_widget_address_book::clickEditsElement()
{
    Site s({doorPanelRow(301, 31, "Gate"), sipRow("1", "A")});
    s.load();
    s.clickEntry(1, false);
    QCOMPARE(s.types()->currentText(), QString("SIP (Voip) Device"));
    GUITEST_CHILD(QLineEdit, call, &s.book, "txtSipIdToCall");
    QVERIFY(call->isVisible());
    QCOMPARE(call->text(), QString("1"));
    GuiTest::typeInto(call, "1234");
    QSignalSpy changed(&s.book, &widget_address_book::FileChanged);
    GuiTest::click(GuiTest::child<QPushButton>(&s.book, "btnSaveSipDeviceToAddressBook"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.localRow(1), sipRow("1234", "A"));
    QCOMPARE(s.countText(), QString("2"));
}

// The edit remembers a position, and a removal above it makes that position stale: B is loaded
// from row 2 and then sits in row 1. The panel has to drop the edit and clear its fields.
void tst_widget_address_book::removeDuringEditAbandonsEdit()
{
    Site s({doorPanelRow(301, 31, "Gate"), sipRow("1", "A"), sipRow("2", "B")});
    s.load();
    s.clickEntry(2, false); // "B" loaded for editing at row 2
    s.clickEntry(0, true);  // the door panel goes: "B" moves to row 1
    GUITEST_CHILD(QLineEdit, call, &s.book, "txtSipIdToCall");
    QVERIFY(call->text().isEmpty());
    // Whatever is typed now is a new element, never a write into another one.
    GuiTest::typeInto(call, "9");
    GuiTest::click(GuiTest::child<QPushButton>(&s.book, "btnSaveSipDeviceToAddressBook"));
    QCOMPARE(s.localRow(0), sipRow("1", "A"));
    QCOMPARE(s.localRow(1), sipRow("2", "B"));
    // Only the call ID was typed, yet the new row carries 9 as its description too. It goes to row
    // 2, the first one free after the two SIP rows.
    QCOMPARE(s.localRow(2), sipRow("9", "9"));
}

// A move makes the remembered row stale just as a removal does: with two rows, moving 0 to 2 gives
// B, A. The disabled save button shows that the loaded element can no longer be written back over
// B.
void tst_widget_address_book::reorderDuringEditAbandonsEdit()
{
    Site s({sipRow("1", "A"), sipRow("2", "B")});
    s.load();
    s.clickEntry(0, false);
    QVERIFY(s.list()->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2));
    GUITEST_CHILD(QPushButton, save, &s.book, "btnSaveSipDeviceToAddressBook");
    QVERIFY(!save->isEnabled());
    QCOMPARE(s.localRow(0), sipRow("2", "B"));
    QCOMPARE(s.localRow(1), sipRow("1", "A"));
}

void tst_widget_address_book::emptyAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the book") << false;
    QTest::newRow("Yes empties it") << true;
}

// Covers both answers to the question. No must leave the file byte for byte as it was and emit
// nothing; Yes must zero all four rows, report a single change and bring the list and the count to
// 0.
void tst_widget_address_book::emptyAsks()
{
    QFETCH(bool, yes);
    ScriptedPrompts prompts;
    prompts.answerQuestion(yes);
    Site s({doorPanelRow(301, 31, "Gate"), sipRow("1", "A")}, 4);
    s.load();
    const QByteArray before = s.localFile();
    QSignalSpy changed(&s.book, &widget_address_book::FileChanged);
    GuiTest::click(GuiTest::child<QPushButton>(&s.book, "btnEmptyAddressBook"));
    QCOMPARE(prompts.texts(), QStringList{"Are you sure you want to delete address book?"});
    if (!yes) {
        QCOMPARE(s.localFile(), before);
        QCOMPARE(changed.count(), 0);
        return;
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.countText(), QString("0"));
    QCOMPARE(s.list()->count(), 0);
    QCOMPARE(s.localFile().mid(160, 4 * 1024), QByteArray(4 * 1024, '\0'));
    // The removed door panel is offered again.
    GUITEST_CHILD(QComboBox, panels, &s.book, "cmbAvailableDoorPanelsToAdd");
    QCOMPARE(panels->count(), 2);
    QVERIFY(panels->isEnabled());
}

// A usable file is 171 bytes of frame plus a whole number of 1024-byte rows, at least one. The
// partial row case has 171 + 3 * 1024 + 100 = 3343 bytes: its three complete rows don't count, and
// the file is refused as a whole.
void tst_widget_address_book::malformedFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("frame only (171 bytes)") << TestTableFile(1024, 0).bytes();
    QTest::newRow("172 bytes") << TestTableFile(1024, 0).withExtraBytes(1);
    QTest::newRow("partial row") << TestTableFile(1024, 3).withExtraBytes(100);
    QTest::newRow("cut short") << TestTableFile(1024, 3).cutTo(100);
}

void tst_widget_address_book::malformedFile()
{
    QFETCH(QByteArray, file);
    ScriptedPrompts prompts;
    Site s({});
    // Site has already added a valid table, so it is cleared first. In the missing case nothing
    // replaces it, and Get_File must still leave the array empty at the end.
    s.files.Clear();
    if (!file.isEmpty())
        s.files.AddFile(bookName, file);
    s.load();
    QCOMPARE(s.book.capacity(), 0u);
    QCOMPARE(s.list()->count(), 0);
    QCOMPARE(s.countText(), QString("0"));
    // With capacity 0 the book counts as full. An attempt to add must end in the prompt and must
    // neither create the missing file nor alter the malformed one.
    QVERIFY(GuiTest::pickComboItem(s.types(), 1));
    GUITEST_CHILD(QLineEdit, call, &s.book, "txtSipIdToCall");
    GuiTest::typeInto(call, "100");
    GuiTest::click(GuiTest::child<QPushButton>(&s.book, "btnSaveSipDeviceToAddressBook"));
    QCOMPARE(prompts.texts(), QStringList{"Address book is full!"});
    QByteArray after;
    s.files.Get_File(bookName, true, false, &after, nullptr);
    QCOMPARE(after, file);
}

void tst_widget_address_book::fullFileRefusesAdd()
{
    ScriptedPrompts prompts;
    Site s({sipRow("1", "A"), sipRow("2", "B"), sipRow("3", "C")}, 3);
    s.load();
    QCOMPARE(s.countText(), QString("3"));
    const QByteArray before = s.localFile();
    QVERIFY(GuiTest::pickComboItem(s.types(), 1));
    GUITEST_CHILD(QLineEdit, call, &s.book, "txtSipIdToCall");
    GuiTest::typeInto(call, "4");
    GuiTest::click(GuiTest::child<QPushButton>(&s.book, "btnSaveSipDeviceToAddressBook"));
    QCOMPARE(prompts.texts(), QStringList{"Address book is full!"});
    QCOMPARE(s.localFile(), before);
}

// Compares stored elements with the current device list. Row 0 agrees with the Gate device. Row 1
// has the right ID and address, but the device is now named Garage, so it counts as not found. Row
// 2 points to output 2 of device 301, stored as Old lock and now called Lock; the device is still
// found and only the output name is reported.
void tst_widget_address_book::deviceStateInText()
{
    const QByteArray renamedOutput =
        expectedRecord({{0, of({3, 0})}, {2, TestBytes::u16Le(301)}, {4, of({2, 0, 0, 0})}, {8, of({10, 0, 0, 31})},
                        {12, text("Gate")}, {140, text("Old lock")}, {268, of({0xEA, 0x03})}});
    Site s({doorPanelRow(301, 31, "Gate"), doorPanelRow(302, 32, "Garage old"), renamedOutput});
    s.load();
    QCOMPARE(s.entryText(0), QString("Gate"));
    QVERIFY(s.entryToolTip(0).startsWith("<b>NORVA DEVICE PARAMETERS</b><br>ID:  301<br>IP:  10.0.0.31<br>"));
    QVERIFY(s.entryToolTip(0).endsWith("TYPE:  DOOR PANEL"));
    QCOMPARE(s.entryText(1), QString("Garage old  (Not Found)"));
    QVERIFY(s.entryToolTip(1).startsWith("<b>DEVICE NOT FOUND ON NETWORK</b><br>"));
    QCOMPARE(s.entryText(2), QString("Old lock  (Output Name Changed)"));
    QVERIFY(s.entryToolTip(2).startsWith("<b>OUTPUT NAME CHANGED</b><br>"));
    QVERIFY(s.entryToolTip(2).endsWith("OUTPUT NAME:  Old lock<br>CURRENT OUTPUT NAME:  Lock"));
}

// The tooltip is rich text and the entry label plain text, so the same description needs escaping
// in one and not in the other. Unescaped, the angle brackets and ampersands in the names and the
// URL would be taken as markup and vanish from the tooltip.
void tst_widget_address_book::toolTipsShowTextsLiterally()
{
    const QByteArray camera = expectedRecord(
        {{0, of({4, 0})}, {2, text("rtsp://h/a?x=1&y=<2>")}, {130, text("<b>Yard</b>")}, {260, text("u")}});
    Site s({sipRow("1", "<i>Porter</i>"), camera});
    s.load();
    QCOMPARE(s.entryText(0), QString("<i>Porter</i>")); // plain text label
    QCOMPARE(s.entryToolTip(0),
             QString("<b>SIP DEVICE PARAMETERS</b><br>SIP ID:  1<br>DESCRIPTION:  &lt;i&gt;Porter&lt;/i&gt;"));
    QCOMPARE(s.entryToolTip(1), QString("<b>RTSP CAMERA PARAMETERS</b><br>RTSP CAMERA URL:  rtsp://h/a?x=1&amp;y=&lt;2&gt;"
                                        "<br>RTSP CAMERA DESCRIPTION:  &lt;b&gt;Yard&lt;/b&gt;"
                                        "<br>RTSP CAMERA AUTHENTICATION ENABLED:  Yes"));
}

void tst_widget_address_book::localOutputNames()
{
    const QByteArray out1 = expectedRecord({{0, of({6, 0})}, {4, of({1, 0, 0, 0})}, {8, text("OUTPUT 1")}});
    const QByteArray out2 = expectedRecord({{0, of({6, 0})}, {4, of({2, 0, 0, 0})}, {8, text("OUTPUT 2")}});
    Site s({out1, sipRow("1", "A"), out2});
    s.load();
    QSignalSpy changed(&s.book, &widget_address_book::FileChanged);
    s.book.UpdateLocalOutputsNames("OUTPUT 1", "OUTPUT 2");
    // Passing the names already stored must not count as a change; otherwise each refresh would
    // mark the file as modified.
    QCOMPARE(changed.count(), 0);
    s.book.UpdateLocalOutputsNames("OUTPUT 1", "Stairs");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.localRow(0), out1);
    QCOMPARE(s.localRow(2), expectedRecord({{0, of({6, 0})}, {4, of({2, 0, 0, 0})}, {8, text("Stairs")}}));
    QCOMPARE(s.entryText(2), QString("Stairs"));
}

// Type 17 at position 4 is listed even when the firmware lacks it. Picking it prompts once and
// puts the selection back to entry 0, and the visible editor must follow it back.
void tst_widget_address_book::directIpSipRefusedByFirmware()
{
    ScriptedPrompts prompts;
    Site s({});
    s.load(false);
    QVERIFY(GuiTest::pickComboItem(s.types(), 4));
    QCOMPARE(prompts.texts().size(), 1);
    QVERIFY(prompts.texts().first().startsWith("The device current firmware version does not support this feature"));
    QCOMPARE(s.types()->currentIndex(), 0);
    GUITEST_CHILD(QComboBox, panels, &s.book, "cmbAvailableDoorPanelsToAdd");
    QVERIFY(panels->isVisible());
}

// A type the panel doesn't know keeps its place in the list without an entry widget. A click must
// not load or rewrite it, but the delete position still works, so such a row can be removed and
// the next one moves up.
void tst_widget_address_book::unknownTypeRow()
{
    const QByteArray odd = expectedRecord({{0, of({99, 0})}, {2, text("?")}});
    Site s({odd, sipRow("1", "A")});
    s.load();
    QCOMPARE(s.list()->count(), 2);
    QVERIFY(!s.list()->itemWidget(s.list()->item(0)));
    QSignalSpy changed(&s.book, &widget_address_book::FileChanged);
    s.clickEntry(0, false);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(s.localRow(0), odd);
    s.clickEntry(0, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.localRow(0), sipRow("1", "A"));
}

// The second constructor argument selects the compact layout, which has a fixed size and no
// groupCodes box. It needs no Site, as nothing is loaded.
void tst_widget_address_book::compactLayoutTitle()
{
    widget_address_book compact(nullptr, true);
    QCOMPARE(compact.size(), QSize(401, 431));
    compact.SetTitle("HEATING");
    GUITEST_CHILD(QGroupBox, group, &compact, "groupAddNorvaIntercom");
    QCOMPARE(group->title(), QString("HEATING"));
    QVERIFY(!GuiTest::child<QGroupBox>(&compact, "groupCodes"));
}

QTEST_MAIN(tst_widget_address_book)
#include "tst_widget_address_book.moc"
