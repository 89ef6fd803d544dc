/*
 * Checks the Skyhold page, which edits two packed lists in an I/O module's image: a book of door
 * panels and a list of outputs. The fixture describes a small site, builds the module's image and
 * gives the panel both images plus the site's devices. Tests add through the combo boxes and
 * delete through the table rows, then compare the raw elements with ones built by the helpers.
 * Elements in use sit together from the start of each list, so a delete moves the later ones down
 * and zeroes the slot that falls free.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_skyhold_settings.h"
#include "registry/norvadevices.h"
#include "sitedevices.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// The Skyhold section of the I/O module 8127 at 3584: door-panel book of 32 elements of 8 bytes (ID
// little-endian, address, 2 spare bytes), services list from +320 of 64 elements of 10 bytes (output
// number u32 little-endian, address, ID little-endian).
constexpr int kSkyhold = 3584;
// 3584 + 320 = 3904. The book itself takes 32 x 8 = 256 bytes and ends at 3840, so 64 bytes lie
// between the two lists.
constexpr int kServices = kSkyhold + 320;

// Builds the expected bytes for a panel at 192.168.1.last; ID 201 at .21 gives C9 00 C0 A8 01 15
// 00 00. The sum has to start with a QByteArray, since adding plain chars would add them as
// integers.
QByteArray doorElement(uint16_t id, uint8_t last, uint8_t spare = 0)
{
    return QByteArray(1, char(id & 0xFF)) + char(id >> 8) + QByteArray("\xC0\xA8\x01", 3) + char(last) + char(spare) + char(spare);
}

// Only the low byte of the output number is filled in, so this serves outputs up to 255. Output 3
// of ID 300 at .30 gives 03 00 00 00 C0 A8 01 1E 2C 01.
QByteArray serviceElement(uint32_t output, uint8_t last, uint16_t id)
{
    return QByteArray(1, char(output)) + QByteArray(3, '\0') + QByteArray("\xC0\xA8\x01", 3) + char(last) + char(id & 0xFF) +
           char(id >> 8);
}

// The panel gets a pointer to the device list and into both images, so these are declared before
// it and destroyed after it.
struct Fixture
{
    NorvaDevices devices;
    QByteArray work;
    QByteArray device;
    widget_skyhold_settings panel;
    QSignalSpy changed{&panel, &widget_skyhold_settings::EepromSection__SkyholdParameters_Changed};

    // Empty lists leave the section as the image was made. With doorPanels false the site keeps
    // only devices that do not qualify for the book.
    explicit Fixture(const QByteArray& doors = QByteArray(), const QByteArray& services = QByteArray(), bool doorPanels = true)
    {
        if (doorPanels) {
            addSiteDevice(devices, {1, 0xBB, 16, 200, {192, 168, 1, 20}, "Ingresso", "R1", "R2"});
            addSiteDevice(devices, {2, 0xBB, 25, 201, {192, 168, 1, 21}, "Garage", "G1", "G2"});
        }
        addSiteDevice(devices, {3, 0xCC, 20, 300, {192, 168, 1, 30}, "Cancello", "Porta A", "Porta B"});
        // Another device with a door panel's ID: an add must never take its address.
        addSiteDevice(devices, {4, 0xAA, 17, 201, {192, 168, 1, 99}, "Interno 9", QString(), QString()});
        // The module under edit is not in the site list; its ID, address, name and two output
        // names come from its own image. It is still offered as a device whose outputs can be
        // added.
        TestImage image(20, 1, 2, 0);
        image.deviceId(100).ip(192, 168, 1, 100).pokeText(304, "Modulo").pokeText(1280 + 6, "Uscita A").pokeText(1360 + 6, "Uscita B");
        if (!doors.isEmpty())
            image.poke(kSkyhold, doors);
        if (!services.isEmpty())
            image.poke(kServices, services);
        work = image;
        // The assignment shares one buffer. The data() calls below split it, so an edit made
        // through the work pointer leaves the device's bytes alone.
        device = work;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kSkyhold, false,
                                  &devices);
        GuiTest::showActive(&panel);
    }
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(name); }
    QTableWidget* table(const char* name) { return panel.findChild<QTableWidget*>(name); }
    QPushButton* button(const char* name) { return panel.findChild<QPushButton*>(name); }
    static QStringList rows(QTableWidget* t)
    {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, 0)->text();
        return out;
    }
    static QStringList items(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Column 1 of each row holds the delete button as a cell widget. Rows move up after a delete,
    // so deleting row 0 twice removes two different entries.
    void deleteRow(QTableWidget* t, int row) { GuiTest::click(t->cellWidget(row, 1)); }
};

} // namespace

// The Skyhold page: door-panel book and services list, adds with the chosen candidate's own ID and
// address, deletes by row, full lists, placeholders, the module's own identity following the dialog.
class TestWidgetSkyholdSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadListsTheCandidates()
    {
        // The order of these lists matters to the other tests, which pick by index: 0 is Garage
        // among the door panels, 3 is the module itself among the output devices. "Interno 9"
        // appears in neither.
        Fixture f;
        QCOMPARE(Fixture::items(f.combo("cmbOutdoorPanelsAvailableToAdd")), (QStringList{"201 -  Garage", "200 -  Ingresso"}));
        QCOMPARE(Fixture::items(f.combo("cmbOutputs_ChooseDevice")),
                 (QStringList{"300 -  Cancello", "201 -  Garage", "200 -  Ingresso", "100 -  Modulo"}));
        // Nothing was picked yet: these are the outputs of Cancello, the first device in the list.
        QCOMPARE(Fixture::items(f.combo("cmbOutputs_ChooseDeviceSpecificOutput")), (QStringList{"1 -  Porta A", "2 -  Porta B"}));
        QCOMPARE(f.table("tableOutdoorPanelsAddressBook")->rowCount(), 0);
        QCOMPARE(f.changed.count(), 0);
    }

    void addingDoorPanels()
    {
        Fixture f;
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbOutdoorPanelsAvailableToAdd"), 0)); // 201 Garage
        GuiTest::click(f.button("btnAddOutdoorPanelToAddressBook"));
        QCOMPARE(f.work.mid(kSkyhold, 8), doorElement(201, 21));
        // Five bytes change, not eight: the high byte of ID 201 is zero and so are the two spare
        // bytes, and the slot was already zero there.
        QCOMPARE(changedOffsets(f.device, f.work), (QVector<int>{kSkyhold, kSkyhold + 2, kSkyhold + 3, kSkyhold + 4, kSkyhold + 5}));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        // No new pick is needed. Garage has left the candidates, so the second click takes
        // Ingresso and fills the next slot at +8.
        GuiTest::click(f.button("btnAddOutdoorPanelToAddressBook"));
        QCOMPARE(f.work.mid(kSkyhold + 8, 8), doorElement(200, 20));
        QCOMPARE(Fixture::rows(f.table("tableOutdoorPanelsAddressBook")), (QStringList{"201 -  Garage", "200 -  Ingresso"}));
        QCOMPARE(Fixture::items(f.combo("cmbOutdoorPanelsAvailableToAdd")), QStringList{"All door stations already added"});
        QVERIFY(!f.combo("cmbOutdoorPanelsAvailableToAdd")->isEnabled());
        QVERIFY(!f.button("btnAddOutdoorPanelToAddressBook")->isEnabled());

        // Ingresso moves from +8 to +0 and its old slot is zeroed. Garage becomes a candidate
        // again, which also brings the add button back.
        f.deleteRow(f.table("tableOutdoorPanelsAddressBook"), 0);
        QCOMPARE(f.work.mid(kSkyhold, 16), doorElement(200, 20) + QByteArray(8, '\0'));
        QCOMPARE(Fixture::items(f.combo("cmbOutdoorPanelsAvailableToAdd")), QStringList{"201 -  Garage"});
        QVERIFY(f.button("btnAddOutdoorPanelToAddressBook")->isEnabled());
        // With the last entry gone the book is all zero again, as on the device, so the report
        // must turn to unchanged.
        f.deleteRow(f.table("tableOutdoorPanelsAddressBook"), 0);
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(f.work, f.device);
    }

    void noDoorPanelOnTheSite()
    {
        Fixture f(QByteArray(), QByteArray(), false);
        // The text differs from the one shown when the site has door panels but all are in the
        // book.
        QCOMPARE(Fixture::items(f.combo("cmbOutdoorPanelsAvailableToAdd")), QStringList{"No door stations available"});
        QVERIFY(!f.button("btnAddOutdoorPanelToAddressBook")->isEnabled());
    }

    void deletingTheMiddleOfThree()
    {
        // A different spare value in each element shows whether a move takes the whole 8 bytes. ID
        // 205 is not on the site, so its row can only show the address stored in the element.
        Fixture f(doorElement(200, 20, 0x77) + doorElement(205, 25, 0x66) + doorElement(201, 21, 0x55));
        QTableWidget* table = f.table("tableOutdoorPanelsAddressBook");
        QCOMPARE(Fixture::rows(table), (QStringList{"200 -  Ingresso", "205 -  192.168.1.25  (Not Found)", "201 -  Garage"}));
        f.deleteRow(table, 1);
        // Later elements move down whole, spare bytes included; the last one in use is zeroed.
        QCOMPARE(f.work.mid(kSkyhold, 24), doorElement(200, 20, 0x77) + doorElement(201, 21, 0x55) + QByteArray(8, '\0'));
        QCOMPARE(Fixture::rows(table), (QStringList{"200 -  Ingresso", "201 -  Garage"}));
        // The last entry has nothing behind it, so this delete only zeroes its slot.
        f.deleteRow(table, 1);
        QCOMPARE(f.work.mid(kSkyhold, 16), doorElement(200, 20, 0x77) + QByteArray(8, '\0'));
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    void fullLists()
    {
        // Set up before the clicks so that the message boxes are answered and recorded.
        ScriptedPrompts prompts;
        QByteArray doors;
        // IDs 1 to 32 and 1 to 64 match no device of the site, so candidates remain and both add
        // buttons stay enabled. With the real IDs the placeholder would disable the button and the
        // full-list message could not be reached.
        for (uint16_t i = 1; i <= 32; ++i)
            doors += doorElement(i, uint8_t(i + 100));
        QByteArray services;
        for (uint16_t i = 1; i <= 64; ++i)
            services += serviceElement(1, uint8_t(i + 100), i);
        Fixture f(doors, services);
        GuiTest::click(f.button("btnAddOutdoorPanelToAddressBook"));
        GuiTest::click(f.button("btnAddOutputToAddressBook"));
        QCOMPARE(prompts.texts(), (QStringList{"Address Book is full, cannot add other door stations",
                                               "Services List is full, cannot add other outputs"}));
        QCOMPARE(prompts.shown().first().icon, Prompts::Icon::Critical);
        // The refusal has to come before any write: no byte differs and no report is sent.
        QCOMPARE(f.work, f.device);
        QCOMPARE(f.changed.count(), 0);
    }

    void addingOutputs()
    {
        Fixture f;
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbOutputs_ChooseDevice"), 3)); // 100 Modulo itself
        QCOMPARE(Fixture::items(f.combo("cmbOutputs_ChooseDeviceSpecificOutput")), (QStringList{"1 -  Uscita A", "2 -  Uscita B"}));
        GuiTest::click(f.button("btnAddOutputToAddressBook"));
        QCOMPARE(f.work.mid(kServices, 10), serviceElement(1, 100, 100));
        QCOMPARE(Fixture::rows(f.table("tableOutputsAddressBook")), QStringList{"Uscita A"});
        // Output 1 has left the combo box, so the same click now adds output 2, in the next
        // 10-byte slot.
        GuiTest::click(f.button("btnAddOutputToAddressBook"));
        QCOMPARE(f.work.mid(kServices + 10, 10), serviceElement(2, 100, 100));
        QCOMPARE(Fixture::items(f.combo("cmbOutputs_ChooseDeviceSpecificOutput")), QStringList{"All outputs already added"});
        QVERIFY(!f.button("btnAddOutputToAddressBook")->isEnabled());
        QCOMPARE(lastReport(f.changed), Report(true, true));

        // The module's identity and names change in the dialog: its elements and rows follow.
        const unsigned char newIp[4] = {192, 168, 1, 110};
        // Both elements carried ID 100 and address .100 and must now carry 110 and .110, while
        // their output numbers stay. Otherwise the list would point at an identity the module no
        // longer has.
        f.panel.UpdateCurrentDeviceParameters(110, newIp, "Modulo B");
        QCOMPARE(f.work.mid(kServices, 20), serviceElement(1, 110, 110) + serviceElement(2, 110, 110));
        QCOMPARE(f.combo("cmbOutputs_ChooseDevice")->itemText(3), QString("110 -  Modulo B"));
        // An element stores an output number and no name, so a rename shows up in the row texts.
        f.panel.UpdateCurrentDeviceOutputNames("Luce", "Pompa");
        QCOMPARE(Fixture::rows(f.table("tableOutputsAddressBook")), (QStringList{"Luce", "Pompa"}));
    }

    void servicesRowsOfMissingOutputs()
    {
        // Three cases in one list: device 300 is on the site but has no output 3, device 305 is
        // not on the site, and output 2 of device 300 is found and shown by its name.
        Fixture f(QByteArray(), serviceElement(3, 30, 300) + serviceElement(1, 35, 305) + serviceElement(2, 30, 300));
        QCOMPARE(Fixture::rows(f.table("tableOutputsAddressBook")),
                 (QStringList{"300 -  192.168.1.30  Output 3  (Not Found)", "305 -  192.168.1.35  Output 1  (Not Found)",
                              "Porta B"}));
        // Output 2 is already in the list, so only output 1 can still be added.
        QCOMPARE(Fixture::items(f.combo("cmbOutputs_ChooseDeviceSpecificOutput")), QStringList{"1 -  Porta A"});
        // The row of an output that was not found can be deleted like the others; the two elements
        // behind it each move down 10 bytes.
        f.deleteRow(f.table("tableOutputsAddressBook"), 0);
        QCOMPARE(f.work.mid(kServices, 30), serviceElement(1, 35, 305) + serviceElement(2, 30, 300) + QByteArray(10, '\0'));
    }
};

QTEST_MAIN(TestWidgetSkyholdSettings)
#include "tst_widget_skyhold_settings.moc"
