/*
 * Drives the apartments page as an installer would and compares the bytes it leaves in three table
 * files with rows built by hand. Test data starts in Files, whose byte arrays go through
 * Page::load into a file manager that the panel edits. Tests then click, type or toggle cells and
 * read the result back with Page::row or Page::file. The apartments, SIP and cascade tables are
 * parallel: the same row index means the same flat in each. Signal spies and scripted prompts
 * record what the page reports and asks, so a scripted answer must be set before the click that
 * raises its question.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testtablefile.h"
#include "panels/widget_apartments_settings.h"
#include "panels/widget_door_panel_cascade_settings.h"
#include "paneltestsite.h"

#include "registry/norvadevice_filemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// These names serve both as keys in the file manager and as the text carried by FileChanged, so
// they are compared with the spy's arguments as well.
const QString kApartments = QStringLiteral("apartments_table");
const QString kSip = QStringLiteral("sip_address_book_table");
const QString kCascade = QStringLiteral("cascade_settings_table");
// An apartments row is 44 bytes of fixed fields plus 16 links of 8 bytes: 44 + 128 = 172. A
// cascade row is 4 bytes, 16 two-byte masks and two runs of 16 single bytes: 4 + 32 + 16 + 16 =
// 68.
constexpr int kAptRow = 172, kSipRow = 48, kCascadeRow = 68;

// One linked device of an apartments row: ID little-endian, the address, two zero bytes.
QByteArray entry(uint16_t id, const QByteArray& ip)
{
    // The result must be exactly 8 bytes (2 + 4 + 2), because flat() replaces 8 bytes per link. ID
    // 201 gives C9 00 in front of the address.
    return TestBytes::u16Le(id) + ip + QByteArray(2, '\0');
}

// An apartments row from the documented layout.
QByteArray flat(const QByteArray& number, const QByteArray& name, bool enabled,
                const QList<QByteArray>& entries)
{
    // The row starts as zeros, so shorter numbers and names are zero-padded. Each replace()
    // removes as many bytes as it inserts, which keeps the row at 172 bytes; a different length
    // would shift the fields behind it.
    QByteArray r(kAptRow, '\0');
    r.replace(0, number.size(), number);
    // The name field runs from byte 8 to byte 39, so 32 characters fill it and leave no
    // terminator. The number has bytes 0 to 7 in the same way.
    r.replace(8, name.size(), name);
    // Byte 40 holds the count of linked devices and byte 41 the enabled flag; bytes 42 and 43 stay
    // zero.
    r[40] = char(entries.size());
    r[41] = enabled ? 1 : 0;
    for (int j = 0; j < entries.size(); ++j)
        r.replace(44 + 8 * j, 8, entries[j]);
    return r;
}

// The cascade row the page is expected to write for a flat with this many intercoms, one step per
// intercom. The layout has room for 16 steps; more would run past the arrays. A flat without
// cascade has a row of zeros instead.
QByteArray standardCascade(int intercoms)
{
    QByteArray r(kCascadeRow, '\0');
    r[3] = 1;
    for (int i = 0; i < intercoms; ++i) {
        // Step i gets a mask with just bit i set, little-endian. For three intercoms, bytes 4 to 9
        // are 01 00 02 00 04 00, bytes 36 to 38 are 3 and bytes 52 to 54 are 20.
        r.replace(4 + 2 * i, 2, TestBytes::u16Le(uint16_t(1u << i)));
        r[36 + i] = 3;
        r[52 + i] = 20;
    }
    return r;
}

// The three tables with the same number of rows, blank until a test pokes data in. Tests that need
// unequal or absent tables pass byte arrays to Page::load instead.
struct Files
{
    TestTableFile apartments;
    TestTableFile sip;
    TestTableFile cascade;
    explicit Files(int rows) : apartments(kAptRow, rows), sip(kSipRow, rows), cascade(kCascadeRow, rows) {}
};

// A fresh page with its own site, file table and recorders. Each test builds its own, so counts of
// signals and prompts start at zero.
struct Page
{
    // Members are built in this order and destroyed in reverse. The site list and file table,
    // which the panel receives by pointer, therefore outlive it, and the prompts are in place
    // before the panel exists.
    PanelTestSite site;
    NorvaDevice_FileManager files;
    ScriptedPrompts prompts;
    widget_apartments_settings panel;
    // The spies are connected before load() runs, so signals sent while loading are counted too.
    QSignalSpy fileChanged{&panel, &widget_apartments_settings::FileChanged};
    QSignalSpy cascadeOn{&panel, &widget_apartments_settings::CascadeIsEnabled_OnCurrentSelectedFlat};

    Page()
    {
        // Linkable devices, by description: Attico (201), Cantina module (300), Piano 1 (202); a
        // device without ID and a door panel are never offered.
        site.add(202, PanelTestSite::Intercom, 21, "Piano 1", ipv4(10, 0, 0, 202));
        site.add(201, PanelTestSite::Intercom, 21, "Attico", ipv4(10, 0, 0, 201));
        site.add(300, PanelTestSite::IoModule, 20, "Cantina module", ipv4(10, 0, 0, 255), "L", "P");
        site.add(65535, PanelTestSite::Intercom, 21, "New", ipv4(10, 0, 0, 99));
        site.add(400, PanelTestSite::DoorPanel, 26, "Door", ipv4(10, 0, 0, 40), "R1", "R2");
    }
    // Fills the file table, hands it to the panel and shows the page. The flags default to a
    // device that supports everything, so a test names only what it restricts.
    void load(const QByteArray& apartments, const QByteArray& sip, const QByteArray& cascade,
              bool sipEditable = true, bool cascadeSupported = true, bool leadingZero = true,
              bool directIp = true)
    {
        files.Clear();
        // A null array means the file was not read at all and is left out of the table, which
        // differs from a file that is present but short. Passing QByteArray() is how tests get a
        // missing file.
        if (!apartments.isNull())
            files.AddFile(kApartments, apartments);
        if (!sip.isNull())
            files.AddFile(kSip, sip);
        if (!cascade.isNull())
            files.AddFile(kCascade, cascade);
        panel.SetWidgetParameters(&files, sipEditable, &site.list, cascadeSupported, leadingZero, directIp);
        // A page that fails to become active only gives a warning here; a test that depends on
        // focus then fails in its own checks.
        if (!GuiTest::showActive(&panel))
            qWarning("the page did not become active");
    }
    void load(const Files& f) { load(f.apartments.bytes(), f.sip.bytes(), f.cascade.bytes()); }
    // The current content of a file as the manager holds it, fetched anew on each call, so a test
    // can keep one result as a "before" copy and compare it with a later one.
    QByteArray file(const QString& name) const
    {
        QByteArray local;
        files.Get_File(name, true, false, &local, nullptr);
        return local;
    }
    QByteArray row(const QString& name, int rowSize, int row) const
    {
        // Rows start after a 160-byte header. Row 2 of the SIP table begins at 160 + 2 * 48 = 256.
        // Past the end, mid() returns fewer bytes, so a comparison with a full row fails instead
        // of reading outside the array.
        return file(name).mid(160 + row * rowSize, rowSize);
    }
    // Looks a widget up by object name and type. It returns null when either does not match, so
    // renaming a widget in the form breaks the tests that use it.
    template <class T> T* child(const char* name) { return panel.findChild<T*>(QLatin1String(name)); }
    QTableWidget* flats() { return child<QTableWidget>("tableApartments"); }
    QTableWidget* linked() { return child<QTableWidget>("tableDevicesLinkedToAFlat"); }
    QComboBox* available() { return child<QComboBox>("cmbAvailableIntercomsToAddToAFlat"); }
    // File names in the order they were reported, repeats included, so tests can check sequence
    // and count as well as presence.
    QStringList changes() const
    {
        QStringList names;
        for (const auto& args : fileChanged)
            names << args.first().toString();
        return names;
    }
};

// Two flats: 101 "Rossi" with Attico and Piano 1, cascade on, SIP ID "rossi"; 1A "Bianchi" with
// the module, a direct call to 10.0.0.9:5062.
Files twoFlats(int rows = 4)
{
    Files f(rows);
    f.apartments.poke(
        0, 0, flat("101", "Rossi", true, {entry(201, ipv4(10, 0, 0, 201)), entry(202, ipv4(10, 0, 0, 202))}));
    f.apartments.poke(1, 0, flat("1A", "<b>Bianchi", false, {entry(300, ipv4(10, 0, 0, 255))}));
    f.sip.pokeText(0, 0, "rossi");
    // A direct call stores four address bytes, then the port big-endian, unlike the little-endian
    // device IDs: 5062 is 13 C6. Byte 33 set to 1 marks the row as a direct call; row 0 leaves it
    // zero and holds text.
    f.sip.poke(1, 0, ipv4(10, 0, 0, 9) + TestBytes::u16Be(5062)).pokeByte(1, 33, 1);
    // Only row 0 gets a cascade, with two steps to match its two linked devices. Row 1 stays zero,
    // which is cascade off.
    f.cascade.poke(0, 0, standardCascade(2));
    return f;
}

QStringList column(QTableWidget* t, int c)
{
    QStringList texts;
    // A cell without an item yields an empty string, so the list has one entry per row and a
    // missing cell shows up as a mismatch, not a crash.
    for (int r = 0; r < t->rowCount(); ++r)
        texts << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return texts;
}

QStringList itemsOf(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A real mouse click in the middle of a cell, so the table's own selection and click handling run.
// The cell must have an item, since its rectangle is taken from it.
void pressCell(QTableWidget* t, int row, int column)
{
    // Scrolling comes first because visualItemRect() is in viewport coordinates; a cell scrolled
    // out of view would give a point outside the widget.
    t->scrollToItem(t->item(row, column));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                      t->visualItemRect(t->item(row, column)).center());
}

// Edits a text cell as the installer does: a click on it, F2, typing, Enter.
void editCell(QTableWidget* t, int row, int column, const QString& text)
{
    pressCell(t, row, column);
    QTest::keyClick(t, Qt::Key_F2);
    // The open editor is a child of the viewport, and this takes the first line edit found there.
    // An editor left over from an earlier edit could be picked up instead, which is why the
    // function ends by deleting it.
    QLineEdit* editor = t->viewport()->findChild<QLineEdit*>();
    // On failure QVERIFY returns from this helper only. The test is marked as failed, but its
    // caller goes on with the next line.
    QVERIFY(editor);
    // Select all first, so the typed text replaces the cell's content instead of being added to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the editor's text on a queued call, then the editor goes.
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletes, so they are sent explicitly. Without
    // this the old editor could still be found by the next editCell().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Changes the check state through the item, not by a click. The table still signals the change, so
// the page reacts as to a tick by the user, but no mouse press selects the row beforehand.
void toggleCheckCell(QTableWidget* t, int row, int column)
{
    t->item(row, column)
        ->setCheckState(t->item(row, column)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

// Apartments page: loading, new flats, links, cells, deleting, autofill, and the files as they come.
class TestApartmentsSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadListsTheFlats()
    {
        Page p;
        p.load(twoFlats());
        // Loading only reads: a FileChanged here would mark a freshly opened device as modified.
        QCOMPARE(p.fileChanged.count(), 0);
        QCOMPARE(column(p.flats(), 0), (QStringList{"101", "1A"}));
        QCOMPARE(column(p.flats(), 1), (QStringList{"Rossi", "<b>Bianchi"}));
        QCOMPARE(p.flats()->item(0, 2)->checkState(), Qt::Checked);
        QCOMPARE(p.flats()->item(1, 2)->checkState(), Qt::Unchecked);
        QCOMPARE(p.flats()->item(0, 3)->checkState(), Qt::Checked);
        // Column 4 is the delete cell. In this table column 2 is the enabled tick and column 3 the
        // cascade tick.
        QCOMPARE(p.flats()->item(1, 4)->text(), QString("X"));
        // Device texts are shown literally, also in tool tips.
        QVERIFY(p.flats()->item(1, 1)->toolTip().contains("&lt;b&gt;Bianchi"));
        QCOMPARE(p.panel.currentFlat(), 0);
        QCOMPARE(column(p.linked(), 0), (QStringList{"201", "202"}));
        QCOMPARE(column(p.linked(), 1), (QStringList{"10.0.0.201", "10.0.0.202"}));
        QCOMPARE(column(p.linked(), 2), (QStringList{"Attico", "Piano 1"}));
        // Devices already linked to the current flat are not offered again. Flat 101 has 201 and
        // 202, which leaves 300.
        QCOMPARE(itemsOf(p.available()), QStringList{"300 -  Cantina module"});
        auto* sipType = p.panel.findChild<QComboBox*>("cmbSipCallType");
        QCOMPARE(sipType->currentIndex(), 1);
        QCOMPARE(p.panel.findChild<QLineEdit*>("txtSip_IdOrIp_ToCall")->text(), QString("rossi"));
        QVERIFY(p.panel.Get_CascadeIsEnabled_OnCurrentSelectedFlat());
        QVERIFY(p.panel.cascadePanel()->isVisible());

        pressCell(p.flats(), 1, 0);
        QCOMPARE(p.panel.currentFlat(), 1);
        QCOMPARE(column(p.linked(), 2), QStringList{"Cantina module"});
        QCOMPARE(p.panel.findChild<QLineEdit*>("txtSip_IdOrIp_ToCall")->text(), QString("10.0.0.9:5062"));
        QCOMPARE(p.cascadeOn.last().first().toBool(), false);
        // Moving to another flat reports the cascade file once, although no field was edited.
        // Tests that count changes after selecting a flat have to allow for this.
        QCOMPARE(p.changes(), QStringList{kCascade});
    }

    void anEmptyTableOpensANewFlat()
    {
        Page p;
        p.load(Files(4));
        QVERIFY(p.panel.isNewFlatMode());
        // With nothing linked yet, all three usable devices are offered, sorted by description and
        // not by ID: 201, 300, 202. Tests pick combo entries by index and rely on this order.
        QCOMPARE(itemsOf(p.available()),
                 (QStringList{"201 -  Attico", "300 -  Cantina module", "202 -  Piano 1"}));
        QVERIFY(!p.child<QPushButton>("btnAddNewApartment")->isEnabled());
        QVERIFY(p.child<QPushButton>("btnAddNewApartment")->isVisible());
    }

    // Each row gives the typed text, whether the firmware accepts a leading zero, the text left in
    // the field, the warning, and whether the add button is enabled.
    void newNumbersAreFilteredAndChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leadingZero");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("addable");
        QTest::newRow("lower case") << "0a1" << true << "0A1"
                                    << "" << true;
        QTest::newRow("leading zero refused") << "0a1" << false << "0A1"
                                              << "Apt No. can't start with a '0', please update fw" << false;
        // The form stops at six characters, although the field in the file has room for eight. A
        // longer number read from a device is still shown in full, as oddFilesAreReadWithinBounds
        // checks.
        QTest::newRow("seven digits") << "1234567" << true << "123456"
                                      << "" << true;
        // Only digits and the letters A to F get through. G, the dash and z are dropped one by
        // one, so "1G-z2" leaves "12".
        QTest::newRow("letters past F and marks") << "1G-z2" << true << "12"
                                                  << "" << true;
        QTest::newRow("already used") << "101" << true << "101"
                                      << "Apt No. already used" << false;
        // An empty number blocks the button without a warning, so the message label alone does not
        // tell whether the flat can be added.
        QTest::newRow("blank") << "" << true << ""
                               << "" << false;
    }

    void newNumbersAreFilteredAndChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leadingZero);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, addable);
        Page p;
        const Files f = twoFlats();
        p.load(f.apartments.bytes(), f.sip.bytes(), f.cascade.bytes(), true, true, leadingZero);
        GuiTest::click(p.child<QPushButton>("btnCreateNewApartment"));
        GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatID"), typed);
        QCOMPARE(p.child<QLineEdit>("txtNewFlatID")->text(), shown);
        QCOMPARE(p.child<QLabel>("lblNewFlatWarnings")->text(), message);
        // The button depends on the number alone: no name or device has been entered here. The
        // other conditions are checked when it is pressed.
        QCOMPARE(p.child<QPushButton>("btnAddNewApartment")->isEnabled(), addable);
    }

    void aNewFlatIsWrittenFromTheForm()
    {
        Page p;
        const Files f = twoFlats();
        p.load(f);
        // Kept to show later that the header and the two existing rows were not touched.
        const QByteArray before = p.file(kApartments);
        GuiTest::click(p.child<QPushButton>("btnCreateNewApartment"));
        // The module (10.0.0.255) keeps its record's address bytes in the row.
        QVERIFY(GuiTest::pickComboItem(p.available(), 1));
        GuiTest::click(p.child<QPushButton>("btnAddIntercomToFlat"));
        // Linking the first device proposes its ID as number and its description as name. The next
        // lines overwrite both, which shows that they are only proposals.
        QCOMPARE(p.child<QLineEdit>("txtNewFlatID")->text(), QString("300"));
        QCOMPARE(p.child<QLineEdit>("txtNewFlatName")->text(), QString("Cantina module"));
        GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatID"), "2B");
        GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatName"), QString::fromUtf8("Verdi è"));
        // A new flat is enabled by default, so this click turns it off; the row below expects byte
        // 41 to be 0.
        GuiTest::clickIndicator(p.child<QCheckBox>("chkNewFlatEnable"));
        auto* sipType = p.panel.findChild<QComboBox*>("cmbSipCallType");
        QVERIFY(GuiTest::pickComboItem(sipType, 1));
        GuiTest::typeInto(p.panel.findChild<QLineEdit*>("txtSip_IdOrIp_ToCall"), "verdi");
        // Until the add button is pressed everything stays in the form and no file is reported.
        QCOMPARE(p.fileChanged.count(), 0);
        GuiTest::click(p.child<QPushButton>("btnAddNewApartment"));
        // The flat goes into the first free row, index 2, in each table. The name is stored with
        // one byte per character: è becomes the single byte E8.
        QCOMPARE(p.row(kApartments, kAptRow, 2),
                 flat("2B", "Verdi \xE8", false, {entry(300, ipv4(10, 0, 0, 255))}));
        // The text takes 6 bytes, five letters and a terminator, and 42 zeros fill the row to 48.
        QCOMPARE(p.row(kSip, kSipRow, 2), TestBytes::text("verdi") + QByteArray(kSipRow - 6, '\0'));
        QCOMPARE(p.row(kCascade, kCascadeRow, 2), QByteArray(kCascadeRow, '\0'));
        QCOMPARE(p.file(kApartments).left(160 + 2 * kAptRow), before.left(160 + 2 * kAptRow));
        QCOMPARE(p.file(kApartments).right(11), TestTableFile::trailer());
        // Showing the new flat also shows its cascade, which the cascade file reports.
        QCOMPARE(p.changes(), (QStringList{kCascade, kApartments, kSip}));
        QCOMPARE(p.panel.numberOfFlats(), 3);
        QCOMPARE(p.panel.currentFlat(), 2);
        QVERIFY(!p.panel.isNewFlatMode());
    }

    void proposalsThatCollideAreRefused()
    {
        Page p;
        Files f = twoFlats();
        // Flat 1A is replaced by a flat numbered 201, the ID of Attico, so the number proposed for
        // that device is already taken.
        f.apartments.poke(1, 0, flat("201", "Bianchi", true, {}));
        p.load(f);
        GuiTest::click(p.child<QPushButton>("btnCreateNewApartment"));
        QVERIFY(GuiTest::pickComboItem(p.available(), 0));
        GuiTest::click(p.child<QPushButton>("btnAddIntercomToFlat"));
        QCOMPARE(p.prompts.texts(), QStringList{"Apartment ID (or Name) already exist"});
        // The number field stays empty: a colliding proposal is refused, not entered for the user
        // to correct.
        QCOMPARE(p.child<QLineEdit>("txtNewFlatID")->text(), QString());
    }

    void refusedNewFlats()
    {
        {
            Page p;
            p.load(Files(3));
            // No click on the create button is needed here, because an empty table opens in
            // new-flat mode.
            GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatID"), "5");
            GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatName"), "Solo nome");
            GuiTest::click(p.child<QPushButton>("btnAddNewApartment"));
            QCOMPARE(p.prompts.texts(), QStringList{"Please add at least one intercom"});
            // A SIP call alone is enough: a flat with no linked device.
            QVERIFY(GuiTest::pickComboItem(p.panel.findChild<QComboBox*>("cmbSipCallType"), 1));
            GuiTest::typeInto(p.panel.findChild<QLineEdit*>("txtSip_IdOrIp_ToCall"), "5");
            GuiTest::click(p.child<QPushButton>("btnAddNewApartment"));
            // The refused attempt kept the number and name in the form, so adding the SIP call and
            // pressing again is enough. The row has a link count of 0.
            QCOMPARE(p.row(kApartments, kAptRow, 0), flat("5", "Solo nome", true, {}));
        }
        {
            Page p;
            p.load(twoFlats(2));
            GuiTest::click(p.child<QPushButton>("btnCreateNewApartment"));
            GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatID"), "7");
            GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatName"), "Pieno");
            GuiTest::click(p.child<QPushButton>("btnAddNewApartment"));
            // No device is linked here either, yet the message is about space: a full table is
            // checked before missing intercoms. The next press, with a name in use, shows that the
            // name is checked earlier still.
            QCOMPARE(p.prompts.texts(), QStringList{"NO MORE SPACE FOR NEW APARTMENTS!"});
            GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatName"), "Rossi");
            GuiTest::click(p.child<QPushButton>("btnAddNewApartment"));
            QCOMPARE(p.prompts.texts().last(), QString("Name already used"));
            QCOMPARE(p.fileChanged.count(), 0);
        }
    }

    void linkingAndUnlinking()
    {
        Page p;
        p.load(twoFlats());
        QVERIFY(GuiTest::pickComboItem(p.available(), 0));
        GuiTest::click(p.child<QPushButton>("btnAddIntercomToFlat"));
        // For an existing flat the link is written at once, without a confirming button. The new
        // entry goes behind the existing ones.
        QCOMPARE(p.row(kApartments, kAptRow, 0),
                 flat("101", "Rossi", true,
                      {entry(201, ipv4(10, 0, 0, 201)), entry(202, ipv4(10, 0, 0, 202)),
                       entry(300, ipv4(10, 0, 0, 255))}));
        // The flat's cascade follows its three intercoms.
        QCOMPARE(p.row(kCascade, kCascadeRow, 0), standardCascade(3));
        QCOMPARE(p.available()->count(), 0);
        QVERIFY(!p.child<QPushButton>("btnAddIntercomToFlat")->isEnabled());
        // Column 3 of the linked devices removes the link. The entries behind it move up, so no
        // gap is left among the counted ones.
        pressCell(p.linked(), 0, 3);
        QCOMPARE(
            p.row(kApartments, kAptRow, 0),
            flat("101", "Rossi", true, {entry(202, ipv4(10, 0, 0, 202)), entry(300, ipv4(10, 0, 0, 255))}));
        // The first of three devices went, yet the masks are 1 and 2, not the 2 and 4 of the
        // remaining steps: the row is the standard one for two intercoms.
        QCOMPARE(p.row(kCascade, kCascadeRow, 0), standardCascade(2));
        // Down to one intercom: the cascade goes off.
        pressCell(p.linked(), 0, 3);
        QCOMPARE(p.row(kCascade, kCascadeRow, 0), QByteArray(kCascadeRow, '\0'));
        QCOMPARE(p.flats()->item(0, 3)->checkState(), Qt::Unchecked);
        QVERIFY(p.changes().contains(kCascade));
    }

    void atMostSixteenLinkedDevices()
    {
        Page p;
        Files f(2);
        QList<QByteArray> sixteen;
        // Sixteen links fill the row to its last byte (44 + 16 * 8 = 172); a seventeenth would be
        // written into the next flat's row. IDs 500 to 515 are not on the site, hence "Intercom
        // Not Found".
        for (int i = 0; i < 16; ++i)
            sixteen << entry(uint16_t(500 + i), ipv4(10, 0, 1, i + 1));
        f.apartments.poke(0, 0, flat("1", "Sedici", true, sixteen));
        p.load(f);
        QCOMPARE(p.linked()->rowCount(), 16);
        QCOMPARE(column(p.linked(), 2).first(), QString("Intercom Not Found"));
        const QByteArray before = p.file(kApartments);
        GuiTest::click(p.child<QPushButton>("btnAddIntercomToFlat"));
        QCOMPARE(p.prompts.texts(), QStringList{"Cannot add more than 16 devices"});
        // The whole file is compared, not just row 0, so a write that spilled into the second row
        // would be noticed.
        QCOMPARE(p.file(kApartments), before);
    }

    void cellEdits()
    {
        Page p;
        p.load(twoFlats());
        editCell(p.flats(), 1, 0, "a1");
        // The length is passed explicitly because the literal contains zero bytes; without it the
        // array would end after "A1".
        QCOMPARE(p.row(kApartments, kAptRow, 1).left(8), QByteArray("A1\0\0\0\0\0\0", 8));
        QCOMPARE(p.flats()->item(1, 0)->text(), QString("A1"));
        editCell(p.flats(), 1, 0, "101");
        QCOMPARE(p.prompts.texts(), QStringList{"Apt No. already used"});
        // A refused edit puts the stored text back in the cell, so the table and the file stay in
        // step.
        QCOMPARE(p.flats()->item(1, 0)->text(), QString("A1"));
        editCell(p.flats(), 0, 1, "Rossi-Neri");
        QCOMPARE(p.row(kApartments, kAptRow, 0).mid(8, 12), QByteArray("Rossi-Neri\0\0", 12));
        // 32 characters would fill the name field and leave no terminator, so 31 is the longest
        // name accepted.
        editCell(p.flats(), 0, 1, QString(32, QLatin1Char('N')));
        QCOMPARE(p.prompts.texts().last(), QString("Name must be at 1 to 31 characters"));
        QCOMPARE(p.flats()->item(0, 1)->text(), QString("Rossi-Neri"));
        toggleCheckCell(p.flats(), 1, 2);
        QCOMPARE(uint8_t(p.row(kApartments, kAptRow, 1).at(41)), uint8_t(1));
        // Three accepted edits: a number, a name and the enabled tick. The two refused ones report
        // nothing.
        QCOMPARE(p.changes().count(kApartments), 3);
    }

    void cascadeCell()
    {
        Page p;
        Files f = twoFlats();
        f.apartments.poke(1, 0,
                          flat("1A", "Bianchi", true,
                               {entry(300, ipv4(10, 0, 0, 255)), entry(201, ipv4(10, 0, 0, 201)),
                                entry(202, ipv4(10, 0, 0, 202))}));
        p.load(f);
        toggleCheckCell(p.flats(), 1, 3);
        QCOMPARE(p.row(kCascade, kCascadeRow, 1), standardCascade(3));
        // Flat 0 was current before. Ticking the cascade cell of another row also makes that flat
        // current, so the cascade panel shows the flat just changed.
        QCOMPARE(p.panel.currentFlat(), 1);
        QVERIFY(p.changes().contains(kCascade));
        QVERIFY(p.cascadeOn.last().first().toBool());
        toggleCheckCell(p.flats(), 1, 3);
        QCOMPARE(p.row(kCascade, kCascadeRow, 1), QByteArray(kCascadeRow, '\0'));
    }

    void cascadeCellWithoutSupport()
    {
        Page p;
        const Files f = twoFlats();
        // Without cascade support the absent cascade file is no error. With support the same
        // absence disables the page, as the "cascade missing" case checks.
        p.load(f.apartments.bytes(), f.sip.bytes(), QByteArray(), true, false);
        QCOMPARE(p.flats()->item(0, 3)->checkState(), Qt::Unchecked);
        toggleCheckCell(p.flats(), 0, 3);
        QCOMPARE(p.prompts.texts(),
                 QStringList{"The device current firmware version does not support this feature, "
                             "please update to the latest firmware"});
        // The tick is taken back after the message, so the cell does not show a cascade that no
        // file holds.
        QCOMPARE(p.flats()->item(0, 3)->checkState(), Qt::Unchecked);
    }

    void deletingAFlat()
    {
        Page p;
        Files f = twoFlats();
        f.apartments.poke(2, 0, flat("3", "Terzo", true, {}));
        f.sip.pokeText(2, 0, "terzo");
        f.cascade.poke(2, 0, standardCascade(1));
        p.load(f);
        // Flat 1 is made current first, so the delete click on row 0 has a different selection to
        // restore.
        pressCell(p.flats(), 1, 0);
        // No: the flat shown before stays current.
        p.prompts.answerQuestion(false);
        // The press itself moves the table's current row to 0. After a "No", both the page's flat
        // and the table's row must be back at 1.
        pressCell(p.flats(), 0, 4);
        QCOMPARE(p.prompts.texts().last(), QString("Are you sure you want to delete apartment 101"));
        QCOMPARE(p.prompts.shown().last().icon, Prompts::Icon::Question);
        QCOMPARE(p.panel.currentFlat(), 1);
        QCOMPARE(p.flats()->currentRow(), 1);
        QCOMPARE(p.file(kApartments), QByteArray(f.apartments.bytes()));
        // Yes: the later rows move up in the three files, the last row is zeroed.
        p.prompts.answerQuestion(true);
        pressCell(p.flats(), 0, 4);
        QCOMPARE(p.row(kApartments, kAptRow, 0), f.apartments.rowBytes(1));
        // The three files must shift together. If one did not, flat 3 would end up with the SIP
        // call or cascade of another flat.
        QCOMPARE(p.row(kApartments, kAptRow, 1), f.apartments.rowBytes(2));
        QCOMPARE(p.row(kApartments, kAptRow, 2), QByteArray(kAptRow, '\0'));
        QCOMPARE(p.row(kSip, kSipRow, 1), f.sip.rowBytes(2));
        QCOMPARE(p.row(kSip, kSipRow, 2), QByteArray(kSipRow, '\0'));
        QCOMPARE(p.row(kCascade, kCascadeRow, 1), standardCascade(1));
        QCOMPARE(p.row(kCascade, kCascadeRow, 2), QByteArray(kCascadeRow, '\0'));
        QCOMPARE(p.panel.numberOfFlats(), 2);
        QCOMPARE(column(p.flats(), 0), (QStringList{"1A", "3"}));
        QVERIFY(p.changes().contains(kApartments) && p.changes().contains(kSip));
    }

    void deletingTheLastFlatHidesTheEditors()
    {
        Page p;
        Files f(2);
        f.apartments.poke(0, 0, flat("9", "Solo", true, {entry(201, ipv4(10, 0, 0, 201))}));
        p.load(f);
        p.prompts.answerQuestion(true);
        pressCell(p.flats(), 0, 4);
        QCOMPARE(p.panel.numberOfFlats(), 0);
        QVERIFY(p.panel.findChild<QComboBox*>("cmbSipCallType")->isHidden());
        // With no flat left there is no cascade to show, so listeners are told false and the panel
        // is hidden.
        QCOMPARE(p.cascadeOn.last().first().toBool(), false);
        QVERIFY(p.panel.cascadePanel()->isHidden());
        QCOMPARE(p.file(kApartments), QByteArray(Files(2).apartments.bytes()));
    }

    void sipCallsOfAFlat()
    {
        Page p;
        p.load(twoFlats());
        pressCell(p.flats(), 1, 0);
        GuiTest::typeInto(p.panel.findChild<QLineEdit*>("txtSip_IdOrIp_ToCall"), "10.0.0.7:5070");
        QByteArray expected(kSipRow, '\0');
        // The expected row starts 0A 00 00 07 13 CE: the address, then port 5070 big-endian.
        expected.replace(0, 6, ipv4(10, 0, 0, 7) + TestBytes::u16Be(5070));
        expected[33] = 1;
        QCOMPARE(p.row(kSip, kSipRow, 1), expected);
        QVERIFY(GuiTest::pickComboItem(p.panel.findChild<QComboBox*>("cmbSipCallType"), 0));
        QCOMPARE(p.row(kSip, kSipRow, 1), QByteArray(kSipRow, '\0'));
        QCOMPARE(p.changes().count(kSip), 14);
        // Switched off by the dialog: the editor refuses input.
        p.panel.SipAddressBook__SetEditingEnabled(false);
        // The combo still receives the click when editing is off; it answers with a message
        // instead of opening its list.
        GuiTest::click(p.panel.findChild<QComboBox*>("cmbSipCallType"));
        QCOMPARE(p.prompts.texts(), QStringList{"Requires the SIP client enabled"});
    }

    void deleteAll()
    {
        Page p;
        const Files f = twoFlats();
        p.load(f);
        p.prompts.answerQuestion(false);
        GuiTest::click(p.child<QPushButton>("btnEmptyApartmentsTable"));
        QCOMPARE(p.file(kApartments), QByteArray(f.apartments.bytes()));
        p.prompts.answerQuestion(true);
        GuiTest::click(p.child<QPushButton>("btnEmptyApartmentsTable"));
        QCOMPARE(p.prompts.texts().last(), QString("Are you sure you want to delete the Apartments Table?"));
        // Same number of rows as twoFlats(). Deleting everything zeroes the rows and keeps the
        // file sizes.
        const Files empty(4);
        QCOMPARE(p.file(kApartments), QByteArray(empty.apartments.bytes()));
        QCOMPARE(p.file(kSip), QByteArray(empty.sip.bytes()));
        QCOMPARE(p.file(kCascade), QByteArray(empty.cascade.bytes()));
        // Only the apartments file is reported, although the SIP and cascade rows are zeroed as
        // well. A listener that saves files by name has to know this.
        QCOMPARE(p.changes(), QStringList{kApartments});
        QVERIFY(p.panel.isNewFlatMode());
        QCOMPARE(p.flats()->rowCount(), 0);
    }

    void autofill()
    {
        Page p;
        // Added before load(), so the panel has four devices to place in three rows. The name of
        // Zs sorts last and is the one left out.
        p.site.add(203, PanelTestSite::Intercom, 21, QString(32, QLatin1Char('Z')), ipv4(10, 0, 0, 203));
        p.load(twoFlats(3));
        p.prompts.answerQuestion(true);
        GuiTest::click(p.child<QPushButton>("btnAutofillApartmentsTable"));
        // Attico, Cantina module, Piano 1 fill the three rows; the fourth device is left out.
        QCOMPARE(p.row(kApartments, kAptRow, 0),
                 flat("201", "Attico", true, {entry(201, ipv4(10, 0, 0, 201))}));
        QCOMPARE(p.row(kApartments, kAptRow, 1),
                 flat("300", "Cantina module", true, {entry(300, ipv4(10, 0, 0, 255))}));
        QCOMPARE(p.row(kApartments, kAptRow, 2),
                 flat("202", "Piano 1", true, {entry(202, ipv4(10, 0, 0, 202))}));
        // Blank SIP rows are expected: the calls of the replaced flats must not pass to the new
        // ones at the same index.
        QCOMPARE(p.file(kSip), QByteArray(Files(3).sip.bytes()));
        QCOMPARE(p.prompts.texts().last(),
                 QString("The Apartments Table is full, intercoms left out of the autofill: 1"));
        QCOMPARE(column(p.flats(), 0), (QStringList{"201", "300", "202"}));
        QCOMPARE(p.panel.currentFlat(), 0);
    }

    void autofillCutsLongNames()
    {
        Page p;
        p.site.add(203, PanelTestSite::Intercom, 21, QString(32, QLatin1Char('Z')), ipv4(10, 0, 0, 203));
        p.load(Files(8));
        p.prompts.answerQuestion(true);
        GuiTest::click(p.child<QPushButton>("btnAutofillApartmentsTable"));
        // The description has 32 characters. Autofill keeps 31 and a terminator, the same limit as
        // for names typed into the table, but cuts instead of refusing.
        QCOMPARE(p.row(kApartments, kAptRow, 3).mid(8, 32), QByteArray(31, 'Z') + QByteArray(1, '\0'));
        QCOMPARE(p.panel.numberOfFlats(), 4);
    }

    void autofillWithoutDevices()
    {
        ScriptedPrompts prompts;
        // Page always fills its site with devices, so this test sets up its own panel with an
        // empty list. The file table is declared before the panel and so outlives it.
        NorvaDevices none;
        NorvaDevice_FileManager files;
        const Files f(2);
        files.AddFile(kApartments, f.apartments.bytes());
        files.AddFile(kSip, f.sip.bytes());
        widget_apartments_settings panel;
        panel.SetWidgetParameters(&files, true, &none, false, true, true);
        QCOMPARE(panel.findChild<QComboBox*>("cmbAvailableIntercomsToAddToAFlat")->itemText(0),
                 QString("No Intercoms Found"));
        // The slot is called directly because this panel is never shown and cannot be clicked.
        panel.on_btnAutofillApartmentsTable_clicked();
        QCOMPARE(prompts.texts(), QStringList{"No intercoms found on this site, cannot do autofill"});
    }

    // Files as they come from a device: damaged ones disable the page, odd ones are read within bounds.
    void damagedFilesDisableThePage_data()
    {
        QTest::addColumn<QByteArray>("apartments");
        QTest::addColumn<QByteArray>("sip");
        QTest::addColumn<QByteArray>("cascade");
        QTest::addColumn<QString>("message");
        const Files f = twoFlats();
        // Five extra bytes are not a whole 172-byte row, so the row count cannot be trusted.
        QTest::newRow("apartments not whole rows")
            << f.apartments.withExtraBytes(5) << f.sip.bytes() << f.cascade.bytes()
            << "The file \"apartments_table\" read from the device is damaged (its rows are incomplete): its "
               "settings cannot be edited";
        // 100 bytes do not even hold the 160-byte header.
        QTest::newRow("sip too short")
            << f.apartments.bytes() << f.sip.cutTo(100) << f.cascade.bytes()
            << "The file \"sip_address_book_table\" read from the device is too short: "
               "its settings cannot be edited";
        QTest::newRow("cascade missing")
            << f.apartments.bytes() << f.sip.bytes() << QByteArray()
            << "The file \"cascade_settings_table\" was not read from the device: its "
               "settings cannot be edited";
    }

    void damagedFilesDisableThePage()
    {
        QFETCH(QByteArray, apartments);
        QFETCH(QByteArray, sip);
        QFETCH(QByteArray, cascade);
        QFETCH(QString, message);
        Page p;
        p.load(apartments, sip, cascade);
        QCOMPARE(p.panel.problem(), message);
        QCOMPARE(p.child<QLabel>("label_8")->text(), message);
        // One bad file of the three disables both groups, even when the apartments file is intact,
        // because an edit to a flat can touch its row in each table.
        QVERIFY(!p.child<QWidget>("groupApartmentsTable")->isEnabled());
        QVERIFY(!p.child<QWidget>("groupCreateNewApartment")->isEnabled());
        QCOMPARE(p.flats()->rowCount(), 0);
        GuiTest::click(p.child<QPushButton>("btnEmptyApartmentsTable"));
        // A disabled button ignores clicks, so these slots are called directly to check that they
        // refuse by themselves, without a write or a prompt.
        p.panel.on_btnAutofillApartmentsTable_clicked();
        p.panel.on_btnAddNewApartment_clicked();
        QCOMPARE(p.file(kApartments), apartments);
        QVERIFY(p.prompts.shown().isEmpty());
        QCOMPARE(p.fileChanged.count(), 0);
    }

    void oddFilesAreReadWithinBounds()
    {
        Page p;
        // Five apartment rows but only two SIP rows: two flats at most. Row 0 claims 200 linked
        // devices (16 are read) and a name without terminator; row 2 is past the SIP rows.
        Files f(5);
        // Number and name fill their fields to the last byte, so neither has a terminator. Reading
        // them up to the next zero would run into the following field.
        QByteArray row0 = flat("12345678", QByteArray(32, 'N'), true, {});
        for (int j = 0; j < 16; ++j)
            row0.replace(44 + 8 * j, 8, entry(uint16_t(600 + j), ipv4(10, 0, 2, j + 1)));
        // Set after the links, since flat() wrote a count of 0. 200 does not fit a signed char, so
        // the page has to read the byte as unsigned and then limit it to 16.
        row0[40] = char(200);
        f.apartments.poke(0, 0, row0);
        f.apartments.poke(1, 0, flat("2", "Due", true, {}));
        f.apartments.poke(2, 0, flat("3", "Tre", true, {}));
        p.load(f.apartments.bytes(), TestTableFile(kSipRow, 2).bytes(),
               TestTableFile(kCascadeRow, 5).bytes());
        // The smallest table sets the limit: five apartments rows, two SIP rows and five cascade
        // rows give two flats.
        QCOMPARE(p.panel.numberOfFlats(), 2);
        QCOMPARE(p.flats()->item(0, 0)->text(), QString("12345678"));
        QCOMPARE(p.flats()->item(0, 1)->text(), QString(32, QLatin1Char('N')));
        QCOMPARE(p.linked()->rowCount(), 16);
        // No new flat fits: the SIP file has no third row.
        GuiTest::click(p.child<QPushButton>("btnCreateNewApartment"));
        GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatID"), "4");
        GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatName"), "Quattro");
        GuiTest::click(p.child<QPushButton>("btnAddNewApartment"));
        QCOMPARE(p.prompts.texts(), QStringList{"NO MORE SPACE FOR NEW APARTMENTS!"});
    }

    void aFlatAfterAnEmptyRowIsNotShown()
    {
        Page p;
        Files f(4);
        f.apartments.poke(0, 0, flat("1", "Uno", true, {}));
        f.apartments.poke(2, 0, flat("3", "Tre", true, {}));
        p.load(f);
        // The list ends at the first empty row. Row 1 is blank, so flat 3 in row 2 is not reached.
        QCOMPARE(column(p.flats(), 0), QStringList{"1"});
        // Its number still counts as used.
        GuiTest::click(p.child<QPushButton>("btnCreateNewApartment"));
        GuiTest::typeInto(p.child<QLineEdit>("txtNewFlatID"), "3");
        // The check for used numbers looks past the empty row. Otherwise a second flat 3 could be
        // added in front of the hidden one.
        QCOMPARE(p.child<QLabel>("lblNewFlatWarnings")->text(), QString("Apt No. already used"));
    }

    void aReloadTakesTheNewFileTable()
    {
        Page p;
        p.load(twoFlats());
        NorvaDevice_FileManager other;
        const Files f(3);
        other.AddFile(kApartments, f.apartments.bytes());
        other.AddFile(kSip, f.sip.bytes());
        other.AddFile(kCascade, f.cascade.bytes());
        // The same panel is given a second file table without being rebuilt. From here on, nothing
        // may refer to the first one.
        p.panel.SetWidgetParameters(&other, true, &p.site.list, true, true, true);
        p.files.Clear(); // the old table's buffers are gone
        // The second table is blank, so the page switches to a new flat. Staying on flat 101 would
        // mean it still showed the first table.
        QVERIFY(p.panel.isNewFlatMode());
        QVERIFY(GuiTest::pickComboItem(p.available(), 0));
        GuiTest::click(p.child<QPushButton>("btnAddIntercomToFlat"));
        GuiTest::click(p.child<QPushButton>("btnAddNewApartment"));
        QByteArray local;
        other.Get_File(kApartments, true, false, &local, nullptr);
        // The flat arrives in row 0 of the second table, with number and name taken from the
        // proposals for Attico.
        QCOMPARE(local.mid(160, kAptRow), flat("201", "Attico", true, {entry(201, ipv4(10, 0, 0, 201))}));
    }
};

// Supplies main() with an application object, which widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestApartmentsSettings)
#include "tst_widget_apartments_settings.moc"
