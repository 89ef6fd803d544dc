/*
 * Checks the 8107 options dialog by feeding it 32 KB memory images and reading back the bytes it
 * would write. The helpers build an image, the Fixture wires the dialog to the network manager's
 * double and a small device list, and tests then act on widgets and compare prompts, file requests
 * and written offsets. Most work centres on button 40, the one the BUTTONS tab selects at first. A
 * test shows an image first, opens the tab it needs, edits, and calls written(), which clicks
 * Apply. A wanted write answer has to be set before that click.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "common/testtablefile.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "panels/widget_tz_cloud_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

using Dialog = form_change_device_options_pdc_8107;
constexpr unsigned short PanelId = 100;

// Button 40 ("BUTTON INT. 1"): record at 1152 + 97 * 40, count at + 96; SIP element at
// 6432 + 64 * 40; cascade row at 10752 + 68 * 40.
constexpr int Record40 = 5032;
// The count follows 16 entries of 6 bytes: 5032 + 16 * 6 = 5128. That is where the limit of 16
// devices per button comes from.
constexpr int Count40 = 5128;
// 6432 + 2560. The 64 bytes hold either a SIP ID as text or an IP address and port; the last byte
// is 1 for the direct IP call and 0 for a SIP ID.
constexpr int Sip40 = 8992;
// 10752 + 2720. The 68 bytes are 4 for the mode, 16 stage masks of 2 bytes, 16 flag bytes and 16
// time bytes: 4 + 32 + 16 + 16.
constexpr int Cascade40 = 13472;
constexpr int SipClientEnabled = 0x3700 + 572;
constexpr int MqttEnabled = 0x24B0;

// Shared by the tab gates and the cascade switch, which refuse with the same words.
const QString FirmwareText =
    "The device current firmware version does not support this feature, please update to the latest firmware";

// An 8107 image of panel 100 at 127.0.0.100 with an RFID reader (identity byte 128).
TestImage panelImage(uint8_t major, uint8_t minor, uint8_t patch)
{
    TestImage image(16, major, minor, patch);
    image.deviceId(PanelId).ip(127, 0, 0, 100).subModel(128);
    return image;
}

// Button 40 calls these devices (ID, 127.0.0.<ID>).
TestImage withButton40(TestImage image, const QList<int>& ids)
{
    // An entry is the ID in two bytes, low byte first, then the four address bytes. ID 99 as
    // second device goes to 5032 + 6 = 5038 as 63 00 7F 00 00 63. The ID doubles as the last
    // octet, so it has to stay below 256. The explicit length 3 keeps the zero bytes of the
    // literal.
    for (int i = 0; i < ids.size(); ++i)
        image.pokeU16Le(Record40 + 6 * i, uint16_t(ids[i])).poke(Record40 + 6 * i + 2, QByteArray("\x7F\x00\x00", 3))
            .pokeByte(Record40 + 6 * i + 5, uint8_t(ids[i]));
    // Written after the entries and from the list's size; a test that wants a wrong count pokes it
    // again afterwards.
    image.pokeByte(Count40, uint8_t(ids.size()));
    return image;
}

// Lets expected bytes be written as plain numbers, including those above 127: 192 becomes the byte
// 0xC0.
QByteArray bytesOf(const QList<int>& values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Owns the dialog and offers shortcuts to its widgets. The double, the prompts, the device list
// and the two widgets the dialog is built on come from DialogFixture.
struct Fixture : DialogFixture
{
    Dialog* dialog = nullptr;

    explicit Fixture(bool offline = false) : DialogFixture(offline)
    {
        // The list covers the cases of the "available" combo: 5, 6 and 7 can be offered, while the
        // panel itself and device 8 must be left out.
        devices.AddOrReplaceDevice(deviceRecord(PanelId, "00:1A:2B:3C:4D:64", "127.0.0.100", 0xBB, 16, "Main gate"));
        devices.AddOrReplaceDevice(deviceRecord(5, "00:1A:2B:3C:4D:05", "127.0.0.5", 0xAA, 21, "Flat 5"));
        devices.AddOrReplaceDevice(deviceRecord(6, "00:1A:2B:3C:4D:06", "127.0.0.6", 0xDD, 24, "Flat 6"));
        devices.AddOrReplaceDevice(deviceRecord(7, "00:1A:2B:3C:4D:07", "127.0.0.7", 0xCC, 20, "Hall module"));
        devices.AddOrReplaceDevice(deviceRecord(8, "00:1A:2B:3C:4D:08", "127.0.0.8", 0xAA, 27, "Flat 8"));
        dialog = new Dialog(&mainWindow, &base);
        bind(dialog);
        // Images and file contents travel from the double to the dialog, and read requests travel
        // back. Without the last connection readNames() would stay empty.
        QObject::connect(&net, &NetworkManagerDouble::Show_Pdc_8107_OptionsForm, dialog,
                         &Dialog::OnShow_Pdc_8107_OptionsForm);
        QObject::connect(&net, &NetworkManagerDouble::FileReadedFromDevice, dialog, &Dialog::OnFileReadedFromDevice);
        QObject::connect(dialog, &Dialog::ReadFileFromDevice, &net, &NetworkManagerDouble::OnReadFileFromDevice);
    }
    // A derived destructor's body runs before the base's members are destroyed, so the dialog goes
    // while the windows it points to still exist.
    ~Fixture() { delete dialog; }

    // The slot runs inside the emit, as both objects live in the same thread, so a test can check
    // the loaded dialog as soon as this returns.
    void show(const QByteArray& image)
    {
        emit net.Show_Pdc_8107_OptionsForm(PanelId, NetworkManagerDouble::ipBytes(127, 0, 0, 100), "127.0.0.100",
                                           image);
    }
    template <class T>
    T* get(const char* name)
    {
        return GuiTest::child<T>(dialog, name);
    }
    QTabWidget* tabs() { return get<QTabWidget>("tabWidget"); }
    QStringList readNames() const
    {
        QStringList names;
        for (const auto& r : net.fileReads)
            names << r.fileName;
        return names;
    }
    // The edited image as Apply sends it.
    QByteArray written()
    {
        // An empty result makes the byte comparisons fail clearly; returning the last recorded
        // write here would pass off an older image as the new one.
        if (!apply()->isEnabled())
            return {};
        GuiTest::click(apply());
        return net.writes.isEmpty() ? QByteArray() : net.writes.last().image;
    }
    // QVERIFY in a helper returns from the helper alone, so a failure here is recorded but the
    // calling test runs on.
    void openButtonsTab()
    {
        QVERIFY(GuiTest::showActive(dialog));
        tabs()->setCurrentIndex(1);
    }
    // False means the label is not offered or could not be picked; callers wrap this in QVERIFY so
    // that Add is not clicked with another device selected.
    bool pickAvailable(const QString& label)
    {
        auto* combo = get<QComboBox>("cmbIntercomsAvailableToAdd");
        const int index = combo->findText(label);
        return index >= 0 && GuiTest::pickComboItem(combo, index);
    }
    // Labels come in row order, which the tests compare with the order of the entries in the
    // button's record.
    QStringList tableLabels()
    {
        auto* table = get<QTableWidget>("tableDevicesLinkedToAButton");
        QStringList labels;
        for (int row = 0; row < table->rowCount(); ++row)
            labels << table->item(row, 0)->text();
        return labels;
    }
    // The row counts from the table's present state, so rows below a removed one move up by one
    // for the next call.
    void clickRemove(int row)
    {
        auto* table = get<QTableWidget>("tableDevicesLinkedToAButton");
        GuiTest::click(qobject_cast<QToolButton*>(table->cellWidget(row, 1)));
    }
};

} // namespace

// The 8107 dialog against the network manager's double: firmware gates of the tabs and the files
// they read, the BUTTONS tab (devices per button, cascade, SIP call, identify), the hidden MQTT
// client's refusal, the write result and the close question.
class tst_form_change_device_options_pdc_8107 : public QObject
{
    Q_OBJECT

private slots:
    // The versions sit on both sides of the gates. Tab 5 is refused on 2.0.0 and opens on 2.1.2;
    // tabs 4 and 6 change between 2.1.9 and 2.2.0; tab 2 and the four input files between 2.3.9
    // and 2.4.0; the outgoing-call file between 2.5.9 and 2.6.0. Tabs 1, 3 and 7 are refused on
    // none of these.
    void tabsAndFilesByFirmware_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QList<int>>("refused");
        QTest::addColumn<QStringList>("readAtLoad");
        const QString in1s = "action_settings__in1__status_changed_to_on__standby_state";
        const QString in1c = "action_settings__in1__status_changed_to_on__conversation_and_ringing_state";
        const QString in2s = "action_settings__in2__status_changed_to_on__standby_state";
        const QString in2c = "action_settings__in2__status_changed_to_on__conversation_and_ringing_state";
        const QStringList inputs{in1s, in1c, in2s, in2c};
        QTest::newRow("2.0.0") << panelImage(2, 0, 0).bytes() << QList<int>{2, 4, 5, 6} << QStringList{};
        QTest::newRow("2.1.2") << panelImage(2, 1, 2).bytes() << QList<int>{2, 4, 6} << QStringList{};
        QTest::newRow("2.1.9") << panelImage(2, 1, 9).bytes() << QList<int>{2, 4, 6} << QStringList{};
        QTest::newRow("2.2.0") << panelImage(2, 2, 0).bytes() << QList<int>{2} << QStringList{};
        QTest::newRow("2.3.9") << panelImage(2, 3, 9).bytes() << QList<int>{2} << QStringList{};
        QTest::newRow("2.4.0") << panelImage(2, 4, 0).bytes() << QList<int>{} << inputs;
        QTest::newRow("2.5.9") << panelImage(2, 5, 9).bytes() << QList<int>{} << inputs;
        QTest::newRow("2.6.0") << panelImage(2, 6, 0).bytes() << QList<int>{}
                               << inputs + QStringList{"action_settings__outcoming_call_started"};
    }
    void tabsAndFilesByFirmware()
    {
        QFETCH(QByteArray, image);
        QFETCH(QList<int>, refused);
        QFETCH(QStringList, readAtLoad);
        Fixture f;
        f.show(image);
        QCOMPARE(f.readNames(), readAtLoad);
        // Files requested while loading are fetched quietly, with no progress shown.
        for (const auto& r : f.net.fileReads) {
            QCOMPARE(r.showProgress, false);
            QCOMPARE(int(r.progressKind), 2);
        }
        // Leaves the list empty, so the later check sees just what opening the tabs requests.
        f.net.fileReads.clear();
        QVERIFY(GuiTest::showActive(f.dialog));
        // Starts at 1 because tab 0 is already current, and setting the same index would signal no
        // change.
        for (int index = 1; index <= 7; ++index) {
            f.prompts.clear();
            f.tabs()->setCurrentIndex(index);
            const bool isRefused = refused.contains(index);
            // A refused tab sends the dialog back to tab 0, not to the tab that was open before.
            QCOMPARE(f.tabs()->currentIndex(), isRefused ? 0 : index);
            QCOMPARE(f.prompts.texts(), isRefused ? QStringList{FirmwareText} : QStringList{});
        }
        // The access-control tab asks for its two tables, users first, with progress.
        const QStringList accessFiles =
            refused.contains(4) ? QStringList{} : QStringList{"users_table", "rfid_tags_table"};
        // An exact match over the whole loop, so it also proves that the other tabs request no
        // file on opening.
        QCOMPARE(f.readNames(), accessFiles);
        for (const auto& r : f.net.fileReads)
            QCOMPARE(r.showProgress, true);
    }

    // The same dialog receives both images: the lock of the first must be lifted by the second,
    // not kept from the earlier device.
    void noRfidReaderLocksAccessControl()
    {
        Fixture f;
        f.show(panelImage(2, 8, 0).subModel(0));
        QVERIFY(!f.tabs()->isTabEnabled(4));
        f.show(panelImage(2, 8, 0));
        QVERIFY(f.tabs()->isTabEnabled(4));
    }

    void buttonsTabOpensOnInternalButton1()
    {
        Fixture f;
        f.show(withButton40(panelImage(2, 8, 0), {5, 99}));
        auto* chooser = f.get<QComboBox>("cmbChooseButton");
        // 40 external buttons at indexes 0 to 39, then two internal ones. "BUTTON INT. 1" is
        // therefore index 40, the number used for the offsets at the top.
        QCOMPARE(chooser->count(), 42);
        QCOMPARE(chooser->itemText(0), QString("BUTTON EXT. 1"));
        QCOMPARE(chooser->itemText(39), QString("BUTTON EXT. 40"));
        QCOMPARE(chooser->currentText(), QString("BUTTON INT. 1"));
        QCOMPARE(f.get<QPushButton>("btnIdentifyButton")->text(), QString("Identify Button"));
        QVERIFY(f.get<QPushButton>("btnIdentifyButton")->isEnabled());
        QCOMPARE(f.get<QLabel>("lbl_identifyButton")->text(), QString());
        QCOMPARE(f.get<QLabel>("lblIntercomsCalledBy")->text(), QString("Call Intercoms:"));
        // A device the list does not know reads "NO DESCRIPTION"; the 8116 and the panel itself are
        // never offered; listed devices are not offered again.
        QCOMPARE(f.tableLabels(), (QStringList{"5 -  Flat 5", "99 -  NO DESCRIPTION"}));
        QStringList offered;
        auto* available = f.get<QComboBox>("cmbIntercomsAvailableToAdd");
        for (int i = 0; i < available->count(); ++i)
            offered << available->itemText(i);
        // Sorted because the order of the offers is not what is being checked.
        offered.sort();
        QCOMPARE(offered, (QStringList{"6 -  Flat 6", "7 -  Hall module"}));
        // Selecting the first button and filling its lists is not an edit.
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
    }

    void addDeviceAndWrite_data()
    {
        QTest::addColumn<bool>("writeOk");
        QTest::newRow("written") << true;
        QTest::newRow("write failed") << false;
    }
    void addDeviceAndWrite()
    {
        QFETCH(bool, writeOk);
        Fixture f;
        f.show(panelImage(2, 8, 0));
        f.openButtonsTab();
        QVERIFY(f.pickAvailable("6 -  Flat 6"));
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        QCOMPARE(f.tableLabels(), QStringList{"6 -  Flat 6"});
        QVERIFY(f.base.IsApplyChangesButtonEnabled());

        // The double answers during the Apply click inside written(), so the answer must be in
        // place by now.
        f.net.writeAnswer = writeOk;
        const QByteArray image = f.written();
        QCOMPARE(f.net.writes.size(), 1);
        QCOMPARE(int(f.net.writes[0].deviceId), int(PanelId));
        QVERIFY(f.net.writes[0].writeImage);
        QCOMPARE(image.size(), 32768);
        // ID 6 with its low byte first, then 127.0.0.6.
        QCOMPARE(image.mid(Record40, 6), bytesOf({0x06, 0x00, 127, 0, 0, 6}));
        QCOMPARE(int(uint8_t(image[Count40])), 1);
        // Nothing outside this entry and its count may change. Bytes + 1, + 3 and + 4 are also
        // written, but with zeros over zeros, so they do not appear among the differences.
        QCOMPARE(changedOffsets(panelImage(2, 8, 0), image), (QVector<int>{Record40, Record40 + 2, Record40 + 5, Count40}));
        QCOMPARE(f.prompts.texts(), QStringList{writeOk ? "Device Correctly Updated" : "Error Updating Device"});
        // Success leaves nothing to apply; a failure keeps the change ready for another try.
        QCOMPARE(f.base.IsApplyChangesButtonEnabled(), !writeOk);
        // The dialog's own record of unsaved fields has to agree with the state of the button.
        QCOMPARE(f.dialog->pair(OutdoorPanelDialogFrame::OwnFields).changed, !writeOk);
    }

    // IDs 200 to 215 are not in the device list, so the combo still has devices to offer and the
    // refusal can come from the limit alone.
    void sixteenDevicesAtMost()
    {
        Fixture f;
        QList<int> ids;
        for (int id = 200; id < 216; ++id)
            ids << id;
        const QByteArray full = withButton40(panelImage(2, 8, 0), ids);
        f.show(full);
        f.openButtonsTab();
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        QCOMPARE(f.prompts.texts(), QStringList{"CANNOT ADD MORE THAN 16 DEVICES TO ONE BUTTON"});
        QCOMPARE(f.tableLabels().size(), 16);
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
        // After one goes, adding works again.
        f.clickRemove(15);
        QVERIFY(f.pickAvailable("5 -  Flat 5"));
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        const QByteArray image = f.written();
        // The new device takes the last slot, 5032 + 90 = 5122, which ends at 5127, right before
        // the count.
        QCOMPARE(image.mid(Record40 + 6 * 15, 6), bytesOf({5, 0, 127, 0, 0, 5}));
        QCOMPARE(int(uint8_t(image[Count40])), 16);
    }

    void damagedCountIsReadAsSixteen()
    {
        Fixture f;
        QList<int> ids;
        for (int id = 200; id < 216; ++id)
            ids << id;
        // The entries are good and just the count is overwritten. Taken literally, 200 entries
        // would cover 1200 bytes and run from this record's 96 bytes far into what follows.
        f.show(withButton40(panelImage(2, 8, 0), ids).pokeByte(Count40, 200));
        f.openButtonsTab();
        QCOMPARE(f.tableLabels().size(), 16);
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        QCOMPARE(f.prompts.texts(), QStringList{"CANNOT ADD MORE THAN 16 DEVICES TO ONE BUTTON"});
    }

    void removeMiddleDevice()
    {
        Fixture f;
        f.show(withButton40(panelImage(2, 8, 0), {5, 6, 7}));
        f.openButtonsTab();
        f.clickRemove(1);
        QCOMPARE(f.tableLabels(), (QStringList{"5 -  Flat 5", "7 -  Hall module"}));
        auto* available = f.get<QComboBox>("cmbIntercomsAvailableToAdd");
        // The removed device is offered again, at the end of the combo.
        QCOMPARE(available->itemText(available->count() - 1), QString("6 -  Flat 6"));
        QVERIFY(f.get<QPushButton>("btnAddIntercomToButton")->isEnabled());
        const QByteArray image = f.written();
        // Entries stay packed: device 7 moves from the third slot to the second, at 5032 + 6, and
        // the count drops to 2.
        QCOMPARE(image.mid(Record40, 12), bytesOf({5, 0, 127, 0, 0, 5, 7, 0, 127, 0, 0, 7}));
        QCOMPARE(int(uint8_t(image[Count40])), 2);
    }

    // The switch has its own gate between 2.0.0 and 2.0.1, lower than those of the tabs. Two
    // devices are linked so that there is something to cascade.
    void cascadeSwitch_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("usable");
        QTest::newRow("2.0.1") << withButton40(panelImage(2, 0, 1), {5, 6}).bytes() << true;
        QTest::newRow("2.8.0") << withButton40(panelImage(2, 8, 0), {5, 6}).bytes() << true;
        QTest::newRow("2.0.0 refuses") << withButton40(panelImage(2, 0, 0), {5, 6}).bytes() << false;
    }
    void cascadeSwitch()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, usable);
        Fixture f;
        f.show(image);
        f.openButtonsTab();
        QCOMPARE(f.dialog->width(), 851);
        auto* cascade = f.get<QCheckBox>("chkCascadeEnabled");
        GuiTest::clickIndicator(cascade);
        // A refused click must leave no trace: the tick is taken back and there is nothing to
        // apply.
        if (!usable) {
            QCOMPARE(f.prompts.texts(), QStringList{FirmwareText});
            QVERIFY(!cascade->isChecked());
            QVERIFY(!f.base.IsApplyChangesButtonEnabled());
            return;
        }
        QVERIFY(cascade->isChecked());
        // The cascade settings need room, so the dialog grows by 135 pixels while the switch is
        // on.
        QCOMPARE(f.dialog->width(), 986);
        QVERIFY(f.base.IsApplyChangesButtonEnabled());
        // Mode 1; stage masks 1, 2; both call flags; 20 seconds per stage.
        f.net.writeAnswer = false;
        // The write is answered as failed, so the edits remain pending while the test goes on to
        // remove a device.
        QByteArray written = f.written();
        // The mode ends the first four bytes. The masks follow with their low byte first, one bit
        // per device: 1 for the first, 2 for the second.
        QCOMPARE(written.mid(Cascade40, 8), bytesOf({0, 0, 0, 1, 1, 0, 2, 0}));
        // Offset 36 is 4 + 16 * 2 and offset 52 is 36 + 16. The third byte is 0 in both places, so
        // stages without a device stay empty.
        QCOMPARE(written.mid(Cascade40 + 36, 3), bytesOf({3, 3, 0}));
        QCOMPARE(written.mid(Cascade40 + 52, 3), bytesOf({20, 20, 0}));
        // Two devices: deleting one switches the cascade off, clears the row and narrows the dialog.
        f.clickRemove(0);
        QVERIFY(!cascade->isChecked());
        QCOMPARE(f.dialog->width(), 851);
        written = f.written();
        // The whole row is cleared, not just the mode, so no old masks or times remain for a
        // cascade switched on later.
        QCOMPARE(written.mid(Cascade40, 68), QByteArray(68, '\0'));
        // Device 6 has moved into the slot of the removed device 5.
        QCOMPARE(written.mid(Record40, 6), bytesOf({6, 0, 127, 0, 0, 6}));
    }

    void directIpSipCall()
    {
        Fixture f;
        f.show(panelImage(2, 5, 0).pokeByte(SipClientEnabled, 1));
        f.openButtonsTab();
        QVERIFY(GuiTest::pickComboItem(f.get<QComboBox>("cmbSipCallType"), 2));
        GuiTest::typeInto(f.get<QLineEdit>("txtSip_IdOrIp_ToCall"), "192.168.1.50:5060");
        const QByteArray image = f.written();
        // The port is stored high byte first, 5060 = 0x13C4, unlike the device IDs in the button
        // record.
        QCOMPARE(image.mid(Sip40, 6), bytesOf({192, 168, 1, 50, 0x13, 0xC4}));
        // This byte tells the address form from a text ID when the element is read again.
        QCOMPARE(int(uint8_t(image[Sip40 + 63])), 1);
    }

    // The button's SIP element holds a SIP ID of at most 30 characters and its NUL: a 31st
    // character is refused with a warning and the 30 are written.
    void longSipIdIsRefusedNotCut()
    {
        Fixture f;
        f.show(panelImage(2, 5, 0).pokeByte(SipClientEnabled, 1));
        f.openButtonsTab();
        QVERIFY(GuiTest::pickComboItem(f.get<QComboBox>("cmbSipCallType"), 1));
        // 31 digits: the first 30 are accepted, and the last "0" brings the warning.
        GuiTest::typeInto(f.get<QLineEdit>("txtSip_IdOrIp_ToCall"), "0123456789012345678901234567890");
        QCOMPARE(f.prompts.texts(), QStringList{"The SIP ID to call can be at most 30 characters long"});
        QCOMPARE(f.get<QLineEdit>("txtSip_IdOrIp_ToCall")->text(), QString("012345678901234567890123456789"));
        const QByteArray image = f.written();
        QCOMPARE(image.mid(Sip40, 31), QByteArray("012345678901234567890123456789\0", 31));
        // 31 + 33 = 64, so this covers the rest of the element, including its last byte, which
        // must be 0 for a SIP ID.
        QCOMPARE(image.mid(Sip40 + 31, 33), QByteArray(33, '\0'));
    }

    // A typed character the device's code page cannot hold is stored as "?"; the button keeps its
    // SIP ID rather than losing it.
    void sipIdWithACharacterOutsideLatin1_data()
    {
        // Both characters lie above U+00FF, the end of Latin-1. Cutting them to their low byte
        // would store a wrong character, such as 0x7B, "{", for U+017B.
        QTest::addColumn<QString>("typed");
        QTest::newRow("euro sign") << QString::fromUtf8("old\u20ac");
        QTest::newRow("Z with dot above") << QString::fromUtf8("old\u017b");
    }
    void sipIdWithACharacterOutsideLatin1()
    {
        QFETCH(QString, typed);
        Fixture f;
        f.show(panelImage(2, 5, 0).pokeByte(SipClientEnabled, 1).pokeText(Sip40, "old"));
        f.openButtonsTab();
        // A text ID already in the image opens the call type on entry 1, so the test edits an
        // existing ID.
        QCOMPARE(f.get<QComboBox>("cmbSipCallType")->currentIndex(), 1);
        GuiTest::typeInto(f.get<QLineEdit>("txtSip_IdOrIp_ToCall"), typed);
        const QByteArray image = f.written();
        // One "?" replaces the character, and the other 60 bytes of the element stay zero.
        QCOMPARE(image.mid(Sip40, 64), QByteArray("old?") + QByteArray(60, '\0'));
    }

    // The panel numbers its buttons from 1: 1 to 40 are external, 41 and 42 internal, so button 41
    // is combo index 40. The last three rows must be ignored: another panel's press, and the
    // numbers just outside the range, 43 and 0.
    void identify_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("detected");
        QTest::newRow("internal 1") << 100 << 41 << "BUTTON INT. 1" << "Detected Button INT. 1";
        QTest::newRow("internal 2") << 100 << 42 << "BUTTON INT. 2" << "Detected Button INT. 2";
        QTest::newRow("external 7") << 100 << 7 << "BUTTON EXT. 7" << "Detected Button EXT. 7";
        QTest::newRow("external 1") << 100 << 1 << "BUTTON EXT. 1" << "Detected Button EXT. 1";
        QTest::newRow("another panel") << 101 << 7 << "BUTTON INT. 1" << "";
        QTest::newRow("button 43") << 100 << 43 << "BUTTON INT. 1" << "";
        QTest::newRow("button 0") << 100 << 0 << "BUTTON INT. 1" << "";
    }
    void identify()
    {
        QFETCH(int, from);
        QFETCH(int, button);
        QFETCH(QString, chosen);
        QFETCH(QString, detected);
        Fixture f;
        f.show(panelImage(2, 8, 0));
        f.openButtonsTab();
        auto* identify = f.get<QPushButton>("btnIdentifyButton");
        // Outside identify mode a press changes nothing.
        f.dialog->OnOutdoorPanelButtonPressed(PanelId, 7);
        QCOMPARE(f.get<QComboBox>("cmbChooseButton")->currentText(), QString("BUTTON INT. 1"));
        GuiTest::click(identify);
        QCOMPARE(identify->text(), QString("Press a Button.."));
        QVERIFY(!identify->isEnabled());
        f.dialog->OnOutdoorPanelButtonPressed(uint16_t(from), uint16_t(button));
        QCOMPARE(f.get<QComboBox>("cmbChooseButton")->currentText(), chosen);
        QCOMPARE(f.get<QLabel>("lbl_identifyButton")->text(), detected);
        // An ignored press does not end identify mode: the button keeps waiting and stays disabled
        // until a valid press arrives.
        QCOMPARE(identify->text(), detected.isEmpty() ? QString("Press a Button..") : QString("Identify Another Button"));
        QCOMPARE(identify->isEnabled(), !detected.isEmpty());
    }

    void identifyRefusedOffline()
    {
        // Offline mode is set when the fixture is built, before the dialog exists.
        Fixture f(true);
        f.show(panelImage(2, 8, 0));
        f.openButtonsTab();
        GuiTest::click(f.get<QPushButton>("btnIdentifyButton"));
        QCOMPARE(f.prompts.texts(), QStringList{"This feature is not available while in OFFLINE MODE, please disable "
                                                "offline mode in application preferences and try again"});
        // The refusal comes before identify mode starts, so the caption does not change.
        QCOMPARE(f.get<QPushButton>("btnIdentifyButton")->text(), QString("Identify Button"));
    }

    void invalidMqttBrokerIsShown()
    {
        Fixture f;
        // Client on, broker 0.0.0.0 port 0: the hidden group cannot say why, the warning line does.
        f.show(panelImage(2, 8, 0).pokeByte(MqttEnabled, 1));
        f.openButtonsTab();
        // The same addition enables Apply in addDeviceAndWrite, so here the broker alone holds it
        // back.
        QVERIFY(f.pickAvailable("5 -  Flat 5"));
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
        auto* warning = f.get<QLabel>("lblGatewayOrDnsWarnings");
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(), QString("MQTT CLIENT ENABLED WITH A BROKER ADDRESS OR PORT THAT IS NOT VALID"));
        QVERIFY(!f.get<QWidget>("groupMQTT")->isVisible());
    }

    void sipClientSwitchShowsSipPages()
    {
        Fixture f;
        f.show(panelImage(2, 8, 0).pokeByte(SipClientEnabled, 1));
        QVERIFY(GuiTest::showActive(f.dialog));
        // The pages have to be on the current tab, as isVisible() is false for widgets on a hidden
        // one.
        f.tabs()->setCurrentIndex(5);
        auto* client = f.get<QCheckBox>("chkSipClientEnabled");
        QVERIFY(f.get<QWidget>("widgetSipSettingsDtmf")->isVisible());
        QVERIFY(f.get<QWidget>("widgetSipSettingsCodec")->isVisible());
        GuiTest::clickIndicator(client);
        QVERIFY(!client->isChecked());
        QVERIFY(!f.get<QWidget>("widgetSipSettingsDtmf")->isVisible());
        QVERIFY(!f.get<QWidget>("widgetSipSettingsCodec")->isVisible());
        QVERIFY(f.base.IsApplyChangesButtonEnabled());
        GuiTest::clickIndicator(client);
        QVERIFY(f.get<QWidget>("widgetSipSettingsDtmf")->isVisible());
        QVERIFY(f.get<QWidget>("widgetSipSettingsCodec")->isVisible());
    }

    // An empty users table leads to a question: yes stays on tab 4, no goes back to tab 0. A table
    // that could not be read gives an error and also leads back to tab 0.
    void accessControlFiles_data()
    {
        QTest::addColumn<bool>("usersReadable");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("mainTab");
        QTest::addColumn<int>("subTab");
        const QString question =
            "The Users Table is empty (at least one user is required) do you want to create a new one?";
        QTest::newRow("empty users, yes") << true << true << QStringList{question} << 4 << 0;
        QTest::newRow("empty users, no") << true << false << QStringList{question} << 0 << 0;
        QTest::newRow("users not read") << false << true << QStringList{"Error Reading Settings (users_table)"} << 0
                                        << 1;
    }
    void accessControlFiles()
    {
        QFETCH(bool, usersReadable);
        QFETCH(bool, answer);
        QFETCH(QStringList, boxes);
        QFETCH(int, mainTab);
        QFETCH(int, subTab);
        Fixture f;
        // Makes the double answer read requests from deviceFiles. It must be set before tab 4 is
        // opened, since that is when the files are requested.
        f.net.answerFileReads = true;
        // Leaving the file out makes its read fail, which is the third row's case.
        if (usersReadable)
            f.net.deviceFiles["users_table"] = TestTableFile(44, 16).bytes();
        f.net.deviceFiles["rfid_tags_table"] = TestTableFile(32, 4).bytes();
        f.show(panelImage(2, 8, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        f.prompts.clear();
        f.prompts.answerQuestion(answer);
        f.tabs()->setCurrentIndex(4);
        f.get<QTabWidget>("tabWidgetAccessControlSettings")->setCurrentIndex(1);
        QCOMPARE(f.prompts.texts(), boxes);
        QCOMPARE(f.tabs()->currentIndex(), mainTab);
        QCOMPARE(f.get<QTabWidget>("tabWidgetAccessControlSettings")->currentIndex(), subTab);
        // The table read keeps its copy: nothing to write.
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
    }

    // "Yes" sends the write but keeps the dialog open, "No" closes it without writing, and
    // "Cancel" does neither.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<int>("writes");
        QTest::newRow("yes writes") << int(QMessageBox::Yes) << true << 1;
        QTest::newRow("no forgets") << int(QMessageBox::No) << false << 0;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << 0;
    }
    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, stays);
        QFETCH(int, writes);
        Fixture f;
        f.show(panelImage(2, 8, 0));
        f.openButtonsTab();
        QVERIFY(f.pickAvailable("5 -  Flat 5"));
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        f.prompts.answerChoice(answer);
        f.dialog->close();
        QCOMPARE(f.prompts.texts(),
                 QStringList{"The device settings has been modified.\nDo you want to save your changes?"});
        QCOMPARE(f.dialog->isVisible(), stays);
        QCOMPARE(f.net.writes.size(), writes);
        // A closed dialog drops its device ID to 0, so it no longer stands for this panel.
        QCOMPARE(int(f.dialog->deviceId()), stays ? int(PanelId) : 0);
        // The shared base widget is handed back on closing and must have no parent left; while the
        // dialog stays open it remains inside it.
        QCOMPARE(f.base.parentWidget() == nullptr, !stays);
        // A dialog left open keeps its cloud panel in place; a closed one lets it go.
        auto* cloud = f.dialog->findChild<widget_tz_cloud_settings*>();
        QCOMPARE(cloud != nullptr, stays);
        if (cloud)
            QCOMPARE(cloud->parentWidget(), f.get<QWidget>("widgetNorvaCloudSettings"));
    }

    // The real box: Escape answers Cancel, and the dialog stays whole with its edits.
    void escapeOnTheCloseQuestionKeepsTheDialog()
    {
        Fixture f;
        f.show(panelImage(2, 8, 0));
        f.openButtonsTab();
        QVERIFY(f.pickAvailable("5 -  Flat 5"));
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        // Takes the recorder away so that the real message box appears.
        Prompts::setInstance(nullptr);
        // Has to exist before close(), which does not return until the box has been answered.
        GuiTest::MessageBoxWatch box(Qt::Key_Escape);
        f.dialog->close();
        // Put back before the checks, because a failing QVERIFY leaves the test at once and would
        // skip it.
        Prompts::setInstance(&f.prompts);
        QVERIFY(box.seen);
        // The real box splits the question into text and informative text, where the recorder
        // joins the two with a line break.
        QCOMPARE(box.text, QString("The device settings has been modified."));
        QCOMPARE(box.informativeText, QString("Do you want to save your changes?"));
        QCOMPARE(box.buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
        QCOMPARE(box.defaultButton, int(QMessageBox::Yes));
        QVERIFY(box.closedByKey);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(int(f.dialog->deviceId()), int(PanelId));
        QVERIFY(f.base.IsApplyChangesButtonEnabled());
        QCOMPARE(f.net.writes.size(), 0);
        auto* cloud = f.dialog->findChild<widget_tz_cloud_settings*>();
        QVERIFY(cloud);
        QCOMPARE(cloud->parentWidget(), f.get<QWidget>("widgetNorvaCloudSettings"));
        // The added device is still listed, so cancelling did not reload the image over the edit.
        QCOMPARE(f.tableLabels(), QStringList{"5 -  Flat 5"});
    }
};

// Supplies main() with a QApplication for the widgets; the generated .moc belongs after the class
// it describes.
QTEST_MAIN(tst_form_change_device_options_pdc_8107)
#include "tst_form_change_device_options_pdc_8107.moc"
