/*
 * Drives the address book adder widgets as a user would and compares the rows they write, byte by
 * byte, with records built by hand. A test fills a TestBook, passes its buffer, capacity and the
 * address of its count to an adder through SetWidgetParameters, then reads the combo lists and
 * clicks the buttons. The adders write into that shared buffer and count, so a test can check the
 * book directly after a click. When a test removes a row itself, it must store the new count and
 * then call OnAddressBookElementRemoved, after which the list is expected to offer the freed entry
 * again.
 */
#include "addressbooktest.h"

#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"

#include "panels/widget_address_book__add_local_output.h"
#include "panels/widget_address_book__add_norva_device_single_output.h"
#include "panels/widget_address_book__add_norva_door_panel.h"
#include "panels/widget_address_book__add_norva_intercom.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

using TestBytes::of;
using TestBytes::text;

namespace {

// Builds one row of the device list handed to an adder. The output count hangs on out1 alone: with
// it empty the row has 0 outputs, otherwise 2, so a caller that names the first output should name
// the second as well.
address_book_device_info_typedef candidate(unsigned short id, uint8_t last, const QString& description,
                                           const QString& out1 = QString(), const QString& out2 = QString())
{
    address_book_device_info_typedef row;
    row.DeviceID = id;
    const unsigned char ip[4] = {10, 0, 0, last};
    std::memcpy(row.IpAddress, ip, 4);
    row.Description = description;
    row.OutputNames[0] = out1;
    row.OutputNames[1] = out2;
    row.NumOfOutputs = out1.isEmpty() ? 0 : 2;
    return row;
}

// Expected bytes of a door panel or intercom row, given as offset and content pairs. The
// description starts at 8 and the next listed field at 136, which leaves 128 bytes between them.
// The type byte is the same number that DeviceAdder takes.
QByteArray deviceRecord(uint8_t type, unsigned short id, uint8_t last, const QByteArray& description)
{
    return expectedRecord({{0, of({type, 0})}, {2, TestBytes::u16Le(id)}, {4, of({10, 0, 0, last})},
                           {8, text(description)}, {136, of({0xEA, 0x03})}});
}

// Expected bytes of a row for one device output. Compared with deviceRecord, the output number
// takes offset 4, so the address moves to 8 and the description to 12; the output's name follows
// at 140. Output numbers start at 1, not 0.
QByteArray outputRecord(unsigned short id, uint8_t last, const QByteArray& description, uint8_t output,
                        const QByteArray& name)
{
    return expectedRecord({{0, of({3, 0})}, {2, TestBytes::u16Le(id)}, {4, of({output, 0, 0, 0})},
                           {8, of({10, 0, 0, last})}, {12, text(description)}, {140, text(name)},
                           {268, of({0xEA, 0x03})}});
}

// Placeholders are ordinary combo items too, so comparing this list with a single text proves both
// the wording and that nothing else is offered.
QStringList items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The door-panel or the intercom adder with its object names.
struct DeviceAdder
{
    // Type 1 builds the door panel adder and any other value the intercom adder. Both are then
    // used through the common base type, which lets one test body cover the two widgets.
    explicit DeviceAdder(int type)
    {
        if (type == 1) {
            adder.reset(new widget_address_book__add_norva_door_panel);
            combo = GuiTest::child<QComboBox>(adder.get(), "cmbAvailableDoorPanelsToAdd");
            add = GuiTest::child<QPushButton>(adder.get(), "btnAddDoorPanelToAddressBook");
            addAll = GuiTest::child<QPushButton>(adder.get(), "btnAddAllDoorPanelsToAddressBook");
        } else {
            adder.reset(new widget_address_book__add_norva_intercom);
            combo = GuiTest::child<QComboBox>(adder.get(), "cmbAvailableIntercomsToAdd");
            add = GuiTest::child<QPushButton>(adder.get(), "btnAddIntercomToAddressBook");
            addAll = GuiTest::child<QPushButton>(adder.get(), "btnAddAllIntercomsToAddressBook");
        }
        adder->show();
    }
    // Not the opposite of exhausted(): if the three controls disagree, both functions return
    // false. Tests therefore verify the state they expect rather than negate the other one.
    bool offering() const { return combo->isEnabled() && add->isEnabled() && addAll->isEnabled(); }
    bool exhausted() const { return !combo->isEnabled() && !add->isEnabled() && !addAll->isEnabled(); }

    // Owns the widget. The pointers below refer to controls inside it, so they are valid only
    // while this object lives.
    std::unique_ptr<AddressBookDeviceAdder> adder;
    QComboBox* combo;
    QPushButton* add;
    QPushButton* addAll;
};

} // namespace

class tst_address_book_adders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void placeholders_data();
    void placeholders();
    void addOneUntilExhaustedAndBack_data();
    void addOneUntilExhaustedAndBack();
    void otherDescriptionIsOfferedAgain();
    void addAllFitsWholeOrNothing_data();
    void addAllFitsWholeOrNothing();
    void outputsOfADevice();
    void renamedOutputIsOfferedAgain();
    void noOutputDevice();
    void localOutputs();
    void localOutputNameCut();
    void fullBookRefusesEveryAdder();
};

// Two different reasons for an empty offer have different texts: no candidate was passed at all,
// or the one passed is already in the book.
void tst_address_book_adders::placeholders_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("inBook");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("no door panel") << 1 << false << 0 << "No Norva door panels available";
    QTest::newRow("no intercom") << 2 << false << 0 << "No Norva intercoms available";
    QTest::newRow("the door panel already added") << 1 << true << 1 << "All door panels already added";
    QTest::newRow("the intercom already added") << 2 << true << 1 << "All intercoms already added";
}

void tst_address_book_adders::placeholders()
{
    QFETCH(int, type);
    QFETCH(bool, inBook);
    QFETCH(int, candidates);
    QFETCH(QString, placeholder);
    TestBook book(4);
    if (inBook)
        book.put(0, deviceRecord(uint8_t(type), 12, 12, "Hall"));
    // The array has one entry in either case; passing a count of 0 below is what makes the list
    // empty. ID, address and description equal those of the stored record, so with a count of 1
    // the candidate counts as already added.
    address_book_device_info_typedef rows[1] = {candidate(12, 12, "Hall")};
    DeviceAdder a(type);
    a.adder->SetWidgetParameters(rows, uint32_t(candidates), book.data(), 4, &book.count);
    QCOMPARE(items(a.combo), QStringList{placeholder});
    QVERIFY(a.exhausted());
}

void tst_address_book_adders::addOneUntilExhaustedAndBack_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("door panel") << 1;
    QTest::newRow("intercom") << 2;
}

void tst_address_book_adders::addOneUntilExhaustedAndBack()
{
    QFETCH(int, type);
    TestBook book(5);
    address_book_device_info_typedef rows[2] = {candidate(301, 31, "Gate"), candidate(302, 32, "Garage")};
    DeviceAdder a(type);
    a.adder->SetWidgetParameters(rows, 2, book.data(), 5, &book.count);
    QCOMPARE(items(a.combo), (QStringList{"Gate", "Garage"}));
    QVERIFY(a.offering());
    QSignalSpy added(a.adder.get(), &AddressBookDeviceAdder::AddressBook_ElementAddedOrEdited);

    // Picking the second entry shows that the button adds the selection and not simply the first
    // candidate. It also makes the book order differ from the list order: "Garage" lands in row 0
    // and "Gate" in row 1.
    QVERIFY(GuiTest::pickComboItem(a.combo, 1));
    GuiTest::click(a.add);
    QCOMPARE(book.count, 1u);
    // An empty string from firstDifference means equal rows; otherwise the text becomes the
    // failure message.
    QString diff = firstDifference(book.rowBytes(0), deviceRecord(uint8_t(type), 302, 32, "Garage"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(items(a.combo), QStringList{"Gate"});

    // Nothing is picked here: after the list shrinks, the remaining entry must already be
    // selected.
    GuiTest::click(a.add);
    QCOMPARE(added.count(), 2);
    diff = firstDifference(book.rowBytes(1), deviceRecord(uint8_t(type), 301, 31, "Gate"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(items(a.combo), QStringList{type == 1 ? "All door panels already added" : "All intercoms already added"});
    QVERIFY(a.exhausted());

    // The host removes "Gate": it is offered again, alone.
    uint32_t count = book.count;
    // Index 1 is "Gate", as it was added second. The removal updates a local count, which has to
    // be written back before the adder is notified, because the adder was given the address of
    // book.count.
    QVERIFY(AddressBookRows::remove(book.data(), &count, 1));
    book.count = count;
    a.adder->OnAddressBookElementRemoved();
    QCOMPARE(items(a.combo), QStringList{"Gate"});
    QVERIFY(a.offering());
}

void tst_address_book_adders::otherDescriptionIsOfferedAgain()
{
    // Same ID and address, description changed on the device since: not the same device.
    TestBook book(4);
    book.put(0, deviceRecord(2, 7, 7, "Flat 7"));
    // The stored text is a prefix of the new one, so the match has to cover the whole description.
    address_book_device_info_typedef rows[1] = {candidate(7, 7, "Flat 7 Rossi")};
    DeviceAdder a(2);
    a.adder->SetWidgetParameters(rows, 1, book.data(), 4, &book.count);
    QCOMPARE(items(a.combo), QStringList{"Flat 7 Rossi"});
    QVERIFY(a.offering());
}

// Ten rows are in the book beforehand and three are to be added, so 13 is the smallest capacity
// that fits. At 12 two would still fit, yet none may be written.
void tst_address_book_adders::addAllFitsWholeOrNothing_data()
{
    QTest::addColumn<uint>("capacity");
    QTest::addColumn<bool>("fits");
    QTest::newRow("capacity 12: none added") << 12u << false;
    QTest::newRow("capacity 13: all three added") << 13u << true;
}

void tst_address_book_adders::addAllFitsWholeOrNothing()
{
    QFETCH(uint, capacity);
    QFETCH(bool, fits);
    ScriptedPrompts prompts;
    TestBook book(capacity);
    for (uint32_t i = 0; i < 10; ++i)
        book.put(i, expectedRecord({{0, of({5, 0})}, {2, text("x")}}));
    // A copy of the whole buffer, so that rows written past the count would be noticed as well.
    const QByteArray before = book.all();
    address_book_device_info_typedef rows[3] = {candidate(3, 3, "A"), candidate(4, 4, "B"), candidate(5, 5, "C")};
    DeviceAdder a(1);
    a.adder->SetWidgetParameters(rows, 3, book.data(), capacity, &book.count);
    QSignalSpy added(a.adder.get(), &AddressBookDeviceAdder::AddressBook_ElementAddedOrEdited);
    GuiTest::click(a.addAll);
    if (!fits) {
        QCOMPARE(prompts.texts(), QStringList{"Address book is full!"});
        QCOMPARE(book.all(), before);
        QCOMPARE(book.count, 10u);
        QVERIFY(a.offering());
        return;
    }
    QVERIFY(prompts.texts().isEmpty());
    // One signal for the whole batch, unlike single adds, which give one per click.
    QCOMPARE(added.count(), 1);
    QCOMPARE(book.count, 13u);
    QCOMPARE(book.rowBytes(10), deviceRecord(1, 3, 3, "A"));
    QCOMPARE(book.rowBytes(11), deviceRecord(1, 4, 4, "B"));
    QCOMPARE(book.rowBytes(12), deviceRecord(1, 5, 5, "C"));
    QVERIFY(a.exhausted());
}

void tst_address_book_adders::outputsOfADevice()
{
    TestBook book(6);
    address_book_device_info_typedef rows[2] = {candidate(301, 31, "Gate", "OUTPUT 1", "Lock"),
                                                candidate(900, 90, "IO", "Pump", "Light")};
    widget_address_book__add_norva_device_single_output adder;
    adder.show();
    GUITEST_CHILD(QComboBox, devices, &adder, "cmbOutputs_ChooseDevice");
    GUITEST_CHILD(QComboBox, outputs, &adder, "cmbOutputs_ChooseDeviceSpecificOutput");
    GUITEST_CHILD(QPushButton, add, &adder, "btnAddOutputToAddressBook");
    adder.SetWidgetParameters(rows, 2, book.data(), 6, &book.count);
    QCOMPARE(items(devices), (QStringList{"Gate", "IO"}));
    // The first device is selected without a pick, and its outputs are labelled with their 1-based
    // number.
    QCOMPARE(items(outputs), (QStringList{"1 -  OUTPUT 1", "2 -  Lock"}));

    GuiTest::click(add);
    QCOMPARE(book.count, 1u);
    QString diff = firstDifference(book.rowBytes(0), outputRecord(301, 31, "Gate", 1, "OUTPUT 1"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // The label keeps the number 2 although it is now the only entry: it is the output's own
    // number, not its position in the list, and it is what goes into the record.
    QCOMPARE(items(outputs), QStringList{"2 -  Lock"});
    GuiTest::click(add);
    diff = firstDifference(book.rowBytes(1), outputRecord(301, 31, "Gate", 2, "Lock"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(items(outputs), QStringList{"All outputs already added"});
    // The device list has to stay enabled here, or the user could not move on to a device with
    // free outputs.
    QVERIFY(!outputs->isEnabled() && !add->isEnabled() && devices->isEnabled());

    QVERIFY(GuiTest::pickComboItem(devices, 1));
    QCOMPARE(items(outputs), (QStringList{"1 -  Pump", "2 -  Light"}));
    QVERIFY(add->isEnabled());
    // Switching away and back must work out the list from the book again, not bring back the full
    // set of outputs.
    QVERIFY(GuiTest::pickComboItem(devices, 0));
    QCOMPARE(items(outputs), QStringList{"All outputs already added"});

    // The host removes the first element: output 1 of "Gate" is free again.
    uint32_t count = book.count;
    AddressBookRows::remove(book.data(), &count, 0);
    book.count = count;
    adder.OnAddressBookElementRemoved();
    QCOMPARE(items(outputs), QStringList{"1 -  OUTPUT 1"});
    QVERIFY(add->isEnabled());
}

// The name is part of the match: output 2 is in the book as "Old name" while the device now
// reports "Lock", so both outputs are offered.
void tst_address_book_adders::renamedOutputIsOfferedAgain()
{
    TestBook book(4);
    book.put(0, outputRecord(301, 31, "Gate", 2, "Old name"));
    address_book_device_info_typedef rows[1] = {candidate(301, 31, "Gate", "OUTPUT 1", "Lock")};
    widget_address_book__add_norva_device_single_output adder;
    adder.SetWidgetParameters(rows, 1, book.data(), 4, &book.count);
    GUITEST_CHILD(QComboBox, outputs, &adder, "cmbOutputs_ChooseDeviceSpecificOutput");
    QCOMPARE(items(outputs), (QStringList{"1 -  OUTPUT 1", "2 -  Lock"}));
}

void tst_address_book_adders::noOutputDevice()
{
    TestBook book(4);
    widget_address_book__add_norva_device_single_output adder;
    // A null device list is passed together with a count of 0; both combos then show a placeholder
    // and all three controls are disabled.
    adder.SetWidgetParameters(nullptr, 0, book.data(), 4, &book.count);
    GUITEST_CHILD(QComboBox, devices, &adder, "cmbOutputs_ChooseDevice");
    GUITEST_CHILD(QComboBox, outputs, &adder, "cmbOutputs_ChooseDeviceSpecificOutput");
    GUITEST_CHILD(QPushButton, add, &adder, "btnAddOutputToAddressBook");
    QCOMPARE(items(devices), QStringList{"No Norva devices available"});
    QCOMPARE(items(outputs), QStringList{"-"});
    QVERIFY(!devices->isEnabled() && !outputs->isEnabled() && !add->isEnabled());
}

// Local outputs belong to no device, so their names are passed in directly and the record has no
// ID, address or description: just the type, the output number at 4 and the name at 8.
void tst_address_book_adders::localOutputs()
{
    TestBook book(4);
    widget_address_book__add_local_output adder;
    adder.show();
    GUITEST_CHILD(QComboBox, choice, &adder, "cmbChooseOutput");
    GUITEST_CHILD(QPushButton, add, &adder, "btnAddLocalOutputToAddressBook");
    adder.SetWidgetParameters(book.data(), 4, &book.count, "OUTPUT 1", "OUTPUT 2");
    QCOMPARE(items(choice), (QStringList{"1 -  OUTPUT 1", "2 -  OUTPUT 2"}));
    GuiTest::click(add);
    QCOMPARE(book.rowBytes(0),
             expectedRecord({{0, of({6, 0})}, {4, of({1, 0, 0, 0})}, {8, text("OUTPUT 1")}}));
    GuiTest::click(add);
    QCOMPARE(book.rowBytes(1),
             expectedRecord({{0, of({6, 0})}, {4, of({2, 0, 0, 0})}, {8, text("OUTPUT 2")}}));
    QCOMPARE(items(choice), QStringList{"All outputs already added"});
    QVERIFY(!choice->isEnabled() && !add->isEnabled());

    uint32_t count = book.count;
    // Row 1 holds output 2, so only that one comes back; output 1 is still in row 0.
    AddressBookRows::remove(book.data(), &count, 1);
    book.count = count;
    adder.OnAddressBookElementRemoved();
    QCOMPARE(items(choice), QStringList{"2 -  OUTPUT 2"});
    QVERIFY(choice->isEnabled() && add->isEnabled());
}

void tst_address_book_adders::localOutputNameCut()
{
    TestBook book(2);
    widget_address_book__add_local_output adder;
    adder.show();
    GUITEST_CHILD(QPushButton, add, &adder, "btnAddLocalOutputToAddressBook");
    // The 40 character name is expected in the record as its first 31 characters.
    adder.SetWidgetParameters(book.data(), 2, &book.count, QString(40, 'n'), "B");
    GuiTest::click(add);
    QCOMPARE(book.rowBytes(0), expectedRecord({{0, of({6, 0})}, {4, of({1, 0, 0, 0})}, {8, text(QByteArray(31, 'n'))}}));
}

// With capacity 1 and one row present, a single click on each of the three adders must give one
// prompt, write nothing and leave the count alone.
void tst_address_book_adders::fullBookRefusesEveryAdder()
{
    ScriptedPrompts prompts;
    TestBook book(1);
    book.put(0, expectedRecord({{0, of({5, 0})}, {2, text("x")}}));
    const QByteArray before = book.all();
    address_book_device_info_typedef rows[1] = {candidate(301, 31, "Gate", "A", "B")};

    DeviceAdder panel(1);
    panel.adder->SetWidgetParameters(rows, 1, book.data(), 1, &book.count);
    GuiTest::click(panel.add);
    widget_address_book__add_norva_device_single_output output;
    output.show();
    output.SetWidgetParameters(rows, 1, book.data(), 1, &book.count);
    // No pick is needed before this click, since the device's first output is selected from the
    // start.
    GuiTest::click(GuiTest::child<QPushButton>(&output, "btnAddOutputToAddressBook"));
    widget_address_book__add_local_output local;
    local.show();
    local.SetWidgetParameters(book.data(), 1, &book.count, "OUTPUT 1", "OUTPUT 2");
    GuiTest::click(GuiTest::child<QPushButton>(&local, "btnAddLocalOutputToAddressBook"));

    QCOMPARE(prompts.texts(), (QStringList{"Address book is full!", "Address book is full!", "Address book is full!"}));
    QCOMPARE(book.all(), before);
    QCOMPARE(book.count, 1u);
    QCOMPARE(items(panel.combo), QStringList{"Gate"}); // lists unchanged
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tst_address_book_adders)
#include "tst_address_book_adders.moc"
