/*
 * Drives the 8102 options dialog through its widgets and checks what it reads, asks, shows and
 * writes. Each test builds a configuration image and table files in memory, shows the dialog
 * through its own Fixture, then clicks tabs or types into fields, so no state passes from one test
 * to the next. File contents and write results come back either as signals the test emits on the
 * network double or as answers the double is set to give. Reads, writes and prompts pile up in
 * recorded lists, so a test clears a list just before the action whose effect it compares.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "common/testtablefile.h"
#include "forms/form_change_device_options_pdc_8102.h"
#include "keypaddialogfixture.h"
#include "panels/widget_tz_cloud_settings.h"
#include "registry/norvadevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

constexpr unsigned short PanelId = 42;
const QString PanelMac = QStringLiteral("00:1A:2B:3C:4D:2A");

// These names are compared as exact strings, and in order, with the reads the dialog starts while
// it loads.
const QString In1Standby = QStringLiteral("action_settings__in1__status_changed_to_on__standby_state");
const QString In1Talk = QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state");
const QString In2Standby = QStringLiteral("action_settings__in2__status_changed_to_on__standby_state");
const QString In2Talk = QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state");
const QString Outgoing = QStringLiteral("action_settings__outcoming_call_started");

// An 8102 image (model 18) of panel 42 at 127.0.0.42: relay names at 0x1600 + 208 and + 256, home-screen
// row 1 "WELCOME" at 0x500, bell key on sub-model 1.
TestImage panelImage(uint8_t major, uint8_t minor, uint8_t patch)
{
    TestImage image(18, major, minor, patch);
    image.deviceId(PanelId).ip(127, 0, 0, 42).subModel(1);
    // The relay names must differ from "OUTPUT 1" and "OUTPUT 2", because writeResult tells a
    // renamed device from an untouched one by them. The offsets come to 0x16D0 and 0x1700.
    image.pokeText(0x1600 + 208, "Gate lock").pokeText(0x1600 + 256, "Light").pokeText(0x500, "WELCOME");
    return image;
}

// Table files as the device sends them: header 160, rows, trailer 11.
QByteArray users(bool withUser)
{
    // Both variants have the same dimensions. Without a user the file still exists but holds no
    // entry, which is what makes the dialog ask about an empty Users Table instead of reporting a
    // failed read.
    TestTableFile file(44, 4);
    if (withUser)
        file.pokeU16Le(0, 2, 7).pokeText(0, 4, "Rossi").pokeByte(0, 41, 1);
    return file.bytes();
}
using Base = KeypadDialogFixture<form_change_device_options_pdc_8102>;
// Ties the common fixture to this dialog: the double's show signal is paired with the dialog slot
// that takes the image. With offline set, the dialog works from the files held in the device list
// and sends no reads.
struct Fixture : Base
{
    explicit Fixture(bool offline = false)
        : Base({PanelId, PanelMac, 42, 18, &NetworkManagerDouble::Show_Pdc_8102_OptionsForm,
                &form_change_device_options_pdc_8102::OnShow_Pdc_8102_OptionsForm},
               offline)
    {
    }
};

} // namespace

// The 8102 dialog against the network manager's double: firmware gates of tabs, files and keys, the
// (changed, valid) tracking of the GENERAL tab, the files of the APT and ACCESS CONTROL tabs, the
// write result and the close question.
class TestPdc8102Dialog : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a firmware version with the tabs it refuses and the files it reads. The rows
    // bracket the gates without pinning them: tab 5 opens somewhere after 2.1.0 and by 2.1.2, tab
    // 6 by 2.3.0, tab 2 by 2.5.0. Tabs 3 and 7 open in every row.
    void firmwareGates_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QList<int>>("refusedTabs");
        QTest::addColumn<QStringList>("loadReads");
        QTest::addColumn<QStringList>("aptReads");
        QTest::addColumn<bool>("enterKey");
        const QStringList inputs{In1Standby, In1Talk, In2Standby, In2Talk};
        const QStringList aptOld{"apartments_table", "sip_address_book_table"};
        // The cascade table comes last because the lists are compared in order. It is expected
        // from the 2.3.0 row on.
        const QStringList apt = aptOld + QStringList{"cascade_settings_table"};
        QTest::newRow("2.1.0") << QByteArray(panelImage(2, 1, 0)) << QList<int>{2, 5, 6} << QStringList{} << aptOld
                               << false;
        QTest::newRow("2.1.2") << QByteArray(panelImage(2, 1, 2)) << QList<int>{2, 6} << QStringList{} << aptOld
                               << false;
        QTest::newRow("2.3.0") << QByteArray(panelImage(2, 3, 0)) << QList<int>{2} << QStringList{} << apt << false;
        QTest::newRow("2.5.0") << QByteArray(panelImage(2, 5, 0)) << QList<int>{} << inputs << apt << true;
        // The outgoing call file is expected after the four input files, and only in this row.
        QTest::newRow("2.6.0") << QByteArray(panelImage(2, 6, 0)) << QList<int>{} << inputs + QStringList{Outgoing}
                               << apt << true;
    }
    void firmwareGates()
    {
        QFETCH(QByteArray, image);
        QFETCH(QList<int>, refusedTabs);
        QFETCH(QStringList, loadReads);
        QFETCH(QStringList, aptReads);
        QFETCH(bool, enterKey);
        Fixture f;
        f.show(image);
        QVERIFY(f.dialog->isVisible());
        // No tab has been clicked yet, so these are just the reads that showing the dialog starts.
        QCOMPARE(f.reads(), loadReads);
        // Reads started by loading run without a progress display, unlike the read of the APT tab
        // checked further down. In rows with no load reads the loop has nothing to check.
        for (const auto& r : f.net.fileReads)
            QVERIFY(!r.showProgress && r.progressKind == 2);

        for (int tab : {2, 3, 5, 6, 7}) {
            // Cleared on each pass, so that the refusal of one tab is not counted against the
            // next.
            f.prompts.clear();
            f.clickTab(f.tabs(), tab);
            const bool refused = refusedTabs.contains(tab);
            // A refusal leads to tab 0, not to the tab that was open before. On 2.1.2 tab 5 opens,
            // then the click on 6 is refused and the index becomes 0, not 5.
            QCOMPARE(f.tabs()->currentIndex(), refused ? 0 : tab);
            QCOMPARE(f.prompts.texts(),
                     refused ? QStringList{"The device current firmware version does not support this feature, "
                                           "please update to the latest firmware"}
                             : QStringList{});
        }

        // Drops the load reads, so that the list holds only what entering tab 1 asks for.
        f.net.fileReads.clear();
        f.clickTab(f.tabs(), 1);
        QCOMPARE(f.reads(), aptReads);
        // first() needs a non-empty list; the comparison above ends the test if the list is not
        // the expected one.
        QVERIFY(f.net.fileReads.first().showProgress);

        f.clickTab(f.tabs(), 0);
        f.prompts.clear();
        auto* enter = GuiTest::child<QCheckBox>(f.dialog, "chkEnterButtonEnabled");
        GuiTest::click(enter);
        // One click either sticks, with no message, or leaves the box unchecked with exactly one
        // message. The wording of that message is not compared.
        QCOMPARE(enter->isChecked(), enterKey);
        QCOMPARE(f.prompts.texts().size(), enterKey ? 0 : 1);
    }

    void accessControlFiles()
    {
        Fixture f;
        f.show(panelImage(2, 6, 0));
        f.net.fileReads.clear();
        f.clickTab(f.tabs(), 4);
        // The extra parentheses keep the commas of the list from being taken as separators of
        // macro arguments.
        QCOMPARE(f.reads(), (QStringList{"users_table", "access_codes_table", "rfid_tags_table", "apartments_table"}));

        // Files arrive one by one; the answers of the double for a second entry are not needed.
        emit f.net.FileReadedFromDevice(PanelId, "users_table", true, users(true));
        emit f.net.FileReadedFromDevice(PanelId, "access_codes_table", true, TestTableFile(32, 4).bytes());
        emit f.net.FileReadedFromDevice(PanelId, "rfid_tags_table", true, TestTableFile(32, 4).bytes());
        emit f.net.FileReadedFromDevice(PanelId, "apartments_table", true, Fixture::apartments("101"));
        // Neither this file nor the next was among the reads above. What decides is the name: the
        // home screen image is kept although it was not asked for, the unknown name is dropped.
        emit f.net.FileReadedFromDevice(PanelId, "home_screen_image", true, QByteArray("\x42\x4d", 2));
        emit f.net.FileReadedFromDevice(PanelId, "not_a_panel_file", true, QByteArray("x"));
        // The APT tab does read a file of this name, so only the device id, 7 instead of 42, can
        // be the reason for leaving it out.
        emit f.net.FileReadedFromDevice(7, "sip_address_book_table", true, TestTableFile(48, 4).bytes());
        NorvaDevice_FileManager* files = f.dialog->fileTable();
        for (const char* name : {"users_table", "access_codes_table", "rfid_tags_table", "apartments_table",
                                 "home_screen_image"})
            QVERIFY2(files->Is_FilePresent(name), name);
        QVERIFY(!files->Is_FilePresent("not_a_panel_file"));
        QVERIFY(!files->Is_FilePresent("sip_address_book_table")); // another device's

        f.net.fileReads.clear();
        // Tab 4 is already current, so it has to be left before a click can enter it again. All
        // four of its files are present by now, and the second entry must read nothing.
        f.clickTab(f.tabs(), 0);
        f.clickTab(f.tabs(), 4);
        QCOMPARE(f.reads(), QStringList{});
        QVERIFY(!f.apply()->isEnabled()); // arrivals change nothing
    }

    void offlineUsesTheDevicesOwnFiles()
    {
        Fixture f(true);
        // The files must be in this manager before the dialog is shown. The pointer is checked
        // first because the next lines use it.
        NorvaDevice_FileManager* files = f.devices.GetDeviceParameter_OfflineMode_FileManager(PanelId);
        QVERIFY(files);
        files->AddFile("users_table", users(true));
        files->AddFile("apartments_table", Fixture::apartments("101"));
        files->AddFile("sip_address_book_table", TestTableFile(48, 4).bytes());
        files->AddFile("cascade_settings_table", TestTableFile(68, 4).bytes());
        f.show(panelImage(2, 6, 0));
        // Compares pointers: the dialog must work on the very manager of the device, not on a copy
        // of its files.
        QCOMPARE(f.dialog->fileTable(), files);
        f.clickTab(f.tabs(), 1);
        f.clickTab(f.tabs(), 4);
        // access_codes_table and rfid_tags_table were not added, so this also shows that a gap in
        // the offline files does not start a read. The absence of the RFID file is needed again
        // for the last check.
        QCOMPARE(f.reads(), QStringList{}); // nothing goes to the network
        GUITEST_CHILD(QTableWidget, flats, f.dialog, "tableApartments");
        // Shows that the tab was really filled from the manager: the flat stored in the file
        // appears in exactly one cell.
        QCOMPARE(flats->findItems("101", Qt::MatchExactly).size(), 1);
        // Arrivals are not for an offline dialog.
        f.arrive("rfid_tags_table", TestTableFile(32, 4).bytes());
        QVERIFY(!files->Is_FilePresent("rfid_tags_table"));
    }

    void failedReadReturnsToGeneral()
    {
        Fixture f;
        f.show(panelImage(2, 6, 0));
        f.clickTab(f.tabs(), 1);
        f.prompts.clear();
        // A failed read arrives as false with an empty body. The dialog must name the file, go
        // from tab 1 back to 0 and store nothing under that name.
        emit f.net.FileReadedFromDevice(PanelId, "apartments_table", false, QByteArray());
        QCOMPARE(f.prompts.texts(), QStringList{"Error Reading Settings (apartments_table)"});
        QCOMPARE(f.tabs()->currentIndex(), 0);
        QVERIFY(!f.dialog->fileTable()->Is_FilePresent("apartments_table"));
    }

    // Each row clicks one sub-tab and gives the main tab and sub-tab that must be current
    // afterwards. A wiegand refusal stays on main tab 4 and falls back to sub-tab 0.
    void accessControlSubTabs_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<int>("subTab");
        QTest::addColumn<int>("answer"); // -1 no question expected, 0 No, 1 Yes
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("mainAfter");
        QTest::addColumn<int>("subAfter");
        const QByteArray wiegandOn = panelImage(2, 6, 0).pokeByte(0x3400, 1);
        // The same byte is set as in wiegandOn, so a different outcome can only come from the
        // firmware version.
        const QByteArray wiegandOnOld = panelImage(2, 3, 0).pokeByte(0x3400, 1);
        const QString wiegand = "To edit these settings, please disable wiegand";
        const QString empty =
            "The Users Table is empty (at least one user is required) do you want to create a new one?";
        QTest::newRow("wiegand locks RFID") << wiegandOn << true << 2 << -1 << QStringList{wiegand} << 4 << 0;
        QTest::newRow("wiegand locks CODES") << wiegandOn << true << 3 << -1 << QStringList{wiegand} << 4 << 0;
        QTest::newRow("wiegand leaves USERS") << wiegandOn << true << 1 << -1 << QStringList{} << 4 << 1;
        QTest::newRow("before 2.4 no wiegand lock") << wiegandOnOld << true << 2 << -1 << QStringList{} << 4 << 2;
        // Answering No leaves the whole ACCESS CONTROL tab: both indexes end at 0.
        QTest::newRow("no users, No") << QByteArray(panelImage(2, 6, 0)) << false << 2 << 0 << QStringList{empty}
                                      << 0 << 0;
        // Answering Yes leads to sub-tab 1, where a user can be made, and not to the clicked
        // sub-tab 3.
        QTest::newRow("no users, Yes") << QByteArray(panelImage(2, 6, 0)) << false << 3 << 1 << QStringList{empty}
                                       << 4 << 1;
        QTest::newRow("a user") << QByteArray(panelImage(2, 6, 0)) << true << 3 << -1 << QStringList{} << 4 << 3;
    }
    void accessControlSubTabs()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, withUser);
        QFETCH(int, subTab);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, mainAfter);
        QFETCH(int, subAfter);
        Fixture f;
        // Has the double answer reads by itself from deviceFiles. The map holds the four files
        // that tab 4 asks for, so they are in place before a sub-tab is clicked.
        f.net.answerFileReads = true;
        f.net.deviceFiles = {{"users_table", users(withUser)},
                             {"access_codes_table", TestTableFile(32, 4).bytes()},
                             {"rfid_tags_table", TestTableFile(32, 4).bytes()},
                             {"apartments_table", Fixture::apartments("101")}};
        f.show(image);
        f.clickTab(f.tabs(), 4);
        // A failed read would have sent the dialog back to tab 0, and the sub-tab results below
        // would then mean nothing.
        QCOMPARE(f.tabs()->currentIndex(), 4);
        f.prompts.clear();
        // The answer has to be set before the click, because the question comes up while the click
        // is being handled.
        if (answer >= 0)
            f.prompts.answerQuestion(answer == 1);
        f.clickTab(f.accessTabs(), subTab);
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.tabs()->currentIndex(), mainAfter);
        QCOMPARE(f.accessTabs()->currentIndex(), subAfter);
    }

    void generalTabTracking_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        // The explicit length takes in the closing zero. HELLO written over WELCOME without it
        // would leave "HELLOME" in the image, and a comparison of five bytes would not notice.
        QTest::newRow("row 1 changed") << "txtHomeScreenRow1_Text" << "HELLO" << true << 0x500
                                       << QByteArray("HELLO\0", 6);
        // The field is compared with the value from the device, not with whether it was touched:
        // the same text typed again counts as no change. The test ends before any write in this
        // row, so the stored bytes go unused.
        QTest::newRow("row 1 typed back") << "txtHomeScreenRow1_Text" << "WELCOME" << false << 0x500
                                          << QByteArray("WELCOME\0", 8);
        QTest::newRow("row 3 changed") << "txtHomeScreenRow3_Text" << "2ND FLOOR" << true << 0x580
                                       << QByteArray("2ND FLOOR\0", 10);
    }
    void generalTabTracking()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, apply);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        Fixture f;
        // The double reports the write as successful by itself, which is what lets Apply and the
        // mark go back at the end.
        f.net.writeAnswer = true;
        f.show(panelImage(2, 6, 0));
        // Key presses go to the focused widget of the active window, so the dialog is activated
        // before typing.
        QVERIFY(GuiTest::showActive(f.dialog));
        QVERIFY(!f.apply()->isEnabled());
        QLineEdit* edit = f.edit(qPrintable(field));
        edit->clear();
        GuiTest::typeInto(edit, typed);
        QCOMPARE(f.apply()->isEnabled(), apply);
        QCOMPARE(GuiTest::markOf(edit), QString(apply ? "changed" : "plain"));
        if (!apply)
            return;
        GuiTest::click(f.apply());
        // Checked before writes[0] is used; an empty list ends the test here.
        QCOMPARE(f.net.writes.size(), 1);
        QVERIFY(f.net.writes[0].writeImage);
        // The whole 32768-byte image goes to the device, not just the edited field.
        QCOMPARE(f.net.writes[0].image.size(), 0x8000);
        QCOMPARE(f.net.writes[0].image.mid(offset, stored.size()), stored);
        // After a successful write the new text is the reference value, so nothing counts as
        // changed any more.
        QVERIFY(!f.apply()->isEnabled());
        QCOMPARE(GuiTest::markOf(edit), QString("plain"));
    }

    void bellKeyNeedsAValidApartment()
    {
        Fixture f;
        f.show(panelImage(2, 6, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        auto* bell = GuiTest::child<QCheckBox>(f.dialog, "chkBellButtonEnabled");
        QVERIFY(bell->isVisible() && !bell->isChecked());
        GuiTest::click(bell);
        QVERIFY(bell->isChecked());
        QVERIFY(!f.apply()->isEnabled()); // an empty apartment is refused
        auto* warning = GuiTest::child<QLabel>(f.dialog, "lblBellButtonCallApt_ID__Warnings");
        QVERIFY(warning->isVisible());
        // The order matters: the cut to six gives "12ab3x", then x goes and the letters are raised
        // to "12AB3". Filtering first would have let the 9 in and given "12AB39".
        GuiTest::pasteInto(f.edit("txtBellButton__AptID_ToCall"), "12ab3x9"); // six kept, x dropped
        QCOMPARE(f.edit("txtBellButton__AptID_ToCall")->text(), QString("12AB3"));
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // The sixth byte checks that the call is closed by a zero.
        QCOMPARE(f.net.writes[0].image.mid(0x480, 6), QByteArray("12AB3\0", 6));
    }

    // The byte at image size - 119 (32649) is 129 here, the RFID reader's identity: it says nothing of
    // the bell key, whose call "12" at 0x480 goes back to the device as it came.
    void unknownSubModelKeepsTheBellCall()
    {
        Fixture f;
        f.show(panelImage(2, 8, 0).subModel(129).pokeText(0x480, "12"));
        QVERIFY(GuiTest::showActive(f.dialog));
        // An edit elsewhere is needed to enable Apply, so that there is a write in which to look
        // at the bell call.
        GuiTest::typeInto(f.edit("txtHomeScreenRow1_Text"), "HELLO");
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QCOMPARE(f.net.writes[0].image.mid(0x480, 4), QByteArray("12\0\0", 4));
        // Shows that the written image does carry the edit, so the kept bell call is not just the
        // result of sending the old image back.
        QCOMPARE(f.net.writes[0].image.mid(0x500, 6), QByteArray("HELLO\0", 6));
    }

    void invalidMqttBrokerIsNamed()
    {
        Fixture f;
        // Client on (0x24B0), broker 0.0.0.0, port 1883 big-endian at 0x24C0.
        f.show(panelImage(2, 6, 0).pokeByte(0x24B0, 1).pokeU16Be(0x24C0, 1883));
        auto* label = GuiTest::child<QLabel>(f.dialog, "lblGatewayOrDnsWarnings");
        QVERIFY(label->isVisible());
        // The label can carry other network warnings, as its name also covers gateway and DNS, so
        // the text must name MQTT.
        QVERIFY(label->text().contains("MQTT"));
        GuiTest::typeInto(f.edit("txtHomeScreenRow2_Text"), "X");
        // Apply needs a change and every value valid. The broker address is still refused, so an
        // edit in another field cannot enable it.
        QVERIFY(!f.apply()->isEnabled());
    }

    void sipClientShowsDtmfAndCodecs_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("shown");
        // SIP client enable byte: 0x2A00 + 572.
        QTest::newRow("client off") << QByteArray(panelImage(2, 6, 0)) << false;
        QTest::newRow("client on") << QByteArray(panelImage(2, 6, 0).pokeByte(0x2A00 + 572, 1)) << true;
        // The enable byte is set as in the row above, but firmware 2.1.1 keeps both places hidden.
        QTest::newRow("client on, 2.1.1") << QByteArray(panelImage(2, 1, 1).pokeByte(0x2A00 + 572, 1)) << false;
    }
    void sipClientShowsDtmfAndCodecs()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, shown);
        Fixture f;
        f.show(image);
        // The SIP tab is not the current one: what counts is whether the places are hidden.
        QCOMPARE(!GuiTest::child<QWidget>(f.dialog, "widgetSipSettingsDtmf")->isHidden(), shown);
        QCOMPARE(!GuiTest::child<QWidget>(f.dialog, "widgetSipSettingsCodec")->isHidden(), shown);
    }

    // The note about a leading 0 follows only a successful write: the failure row has flat 012 too
    // and expects the error alone. A result for device 7 must leave the dialog as it was, with no
    // message and Apply still enabled.
    void writeResult_data()
    {
        QTest::addColumn<int>("resultId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("firstFlat");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("applyAfter");
        const QString note =
            "Note. Some apartment numbers begin with 0, to use the coded access keep 0 pressed for 2 seconds";
        // The id is converted to int because the type of a value must match its column exactly.
        QTest::newRow("success") << int(PanelId) << true << QByteArray("101") << QStringList{"Device Correctly Updated"}
                                 << false;
        QTest::newRow("success, flat 012") << int(PanelId) << true << QByteArray("012")
                                           << QStringList{"Device Correctly Updated", note} << false;
        QTest::newRow("failure") << int(PanelId) << false << QByteArray("012") << QStringList{"Error Updating Device"}
                                 << true;
        QTest::newRow("another device") << 7 << true << QByteArray("012") << QStringList{} << true;
    }
    void writeResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QByteArray, firstFlat);
        QFETCH(QStringList, messages);
        QFETCH(bool, applyAfter);
        Fixture f;
        f.show(panelImage(2, 6, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // The flats have to be in the dialog before the write result arrives, since the note
        // depends on them.
        emit f.net.FileReadedFromDevice(PanelId, "apartments_table", true, Fixture::apartments(firstFlat));
        GuiTest::typeInto(f.edit("txtHomeScreenRow2_Text"), "PRESS");
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        f.prompts.clear();
        // Emitted by the test, not by the double, so that a failure or the id of another device
        // can be reported.
        emit f.net.Write_EepromAndFiles_Esit(uint16_t(resultId), ok);
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.apply()->isEnabled(), applyAfter);
        QCOMPARE(GuiTest::markOf(f.edit("txtHomeScreenRow2_Text")), QString(applyAfter ? "changed" : "plain"));
        const NorvaDevice d = f.devices.GetDeviceInfo(PanelMac);
        // The device list takes the relay names from the image only when the write succeeded for
        // this panel. Otherwise the entry keeps "OUTPUT 1" and "OUTPUT 2".
        const bool renamed = ok && resultId == PanelId;
        QCOMPARE(d.Relay1_Name, QString(renamed ? "Gate lock" : "OUTPUT 1"));
        QCOMPARE(d.Relay2_Name, QString(renamed ? "Light" : "OUTPUT 2"));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("writes");
        // Yes starts the write but does not close the dialog at once: no write result arrives in
        // this test, so it is still open at the checks.
        QTest::newRow("Yes") << int(QMessageBox::Yes) << false << 1;
        QTest::newRow("No") << int(QMessageBox::No) << true << 0;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << 0;
    }
    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(int, writes);
        Fixture f;
        f.show(panelImage(2, 6, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        GuiTest::typeInto(f.edit("txtHomeScreenRow1_Text"), "!");
        // Set before close(), which asks the question and needs the choice while it runs.
        f.prompts.answerChoice(answer);
        f.dialog->close();
        QCOMPARE(f.prompts.texts(),
                 QStringList{"The device settings has been modified.\nDo you want to save your changes?"});
        QCOMPARE(f.dialog->isVisible(), !closes);
        // A closed dialog gives up its device and reports id 0; an open one still reports 42.
        QCOMPARE(f.dialog->deviceId(), closes ? 0 : PanelId);
        QCOMPARE(f.net.writes.size(), writes);
        // Closing also releases the shared widgets: f.base has no parent any more and the cloud
        // settings widget is no longer found under the dialog. After Yes or Cancel both must still
        // be in place.
        QCOMPARE(f.base.parentWidget() == nullptr, closes);
        auto* cloud = f.dialog->findChild<widget_tz_cloud_settings*>();
        QCOMPARE(cloud != nullptr, !closes);
        if (cloud)
            QCOMPARE(cloud->parentWidget(), GuiTest::child<QWidget>(f.dialog, "widgetNorvaCloudSettings"));
    }

    // Closes and shows the same dialog object again. If showing added the signal connections a
    // second time, one tab click would be handled twice and the three reads would become six.
    void showingAgainConnectsNothingTwice()
    {
        Fixture f;
        f.show(panelImage(2, 6, 0));
        f.dialog->close();
        f.show(panelImage(2, 6, 0));
        f.net.fileReads.clear();
        f.clickTab(f.tabs(), 1);
        QCOMPARE(f.reads().size(), 3); // once each
        // The width follows the current tab: 865 on tab 1 and 851 on tab 3, also after the dialog
        // was shown again.
        QCOMPARE(f.dialog->width(), 865);
        f.clickTab(f.tabs(), 3);
        QCOMPARE(f.dialog->width(), 851);
    }
};

// The test class with its Q_OBJECT is defined in a .cpp, so the generated moc code is included at
// the end, after the class it refers to.
QTEST_MAIN(TestPdc8102Dialog)
#include "tst_form_change_device_options_pdc_8102.moc"
