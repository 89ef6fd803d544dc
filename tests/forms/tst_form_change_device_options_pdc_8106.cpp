/*
 * Runs the 8106 options dialog without a real panel: a test pokes bytes into a 128 KB memory
 * image, hands it to the dialog through the network manager's double, then works the widgets or
 * emits the double's signals as a device would answer. The results are read back from what the
 * double and the prompt recorder collected, from the widgets and from the device list. A test
 * builds its own Fixture, so no state passes between tests. The image has to be shown before tabs
 * are clicked or files arrive, and the recorders are cleared just before the step whose effect is
 * checked.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "common/testtablefile.h"
#include "keypaddialogfixture.h"
#include "forms/form_change_device_options_pdc_8106.h"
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

// The ID, the last octet of the IP address and the last byte of the MAC agree: 61 is 0x3D.
constexpr unsigned short PanelId = 61;
const QString PanelMac = QStringLiteral("00:1A:2B:3C:4D:3D");

// An 8106 image (model 26, 128 KB) of panel 61 at 127.0.0.61: relays at 4608 (names at + 208 and + 256),
// home-screen row 1 "WELCOME" at 1536, door-panel common section at 18176 (display language at + 112).
TestImage panelImage(uint8_t major, uint8_t minor, uint8_t patch)
{
    TestImage image(26, major, minor, patch);
    image.deviceId(PanelId).ip(127, 0, 0, 61).subModel(1);
    // The relay names differ from the "OUTPUT 1" and "OUTPUT 2" that the device list starts with,
    // so writeResult can tell whether the list took them from the image.
    image.pokeText(4608 + 208, "Door").pokeText(4608 + 256, "Stairs").pokeText(1536, "WELCOME");
    return image;
}

using Base = KeypadDialogFixture<form_change_device_options_pdc_8106>;
struct Fixture : Base
{
    // Gives the shared fixture what is specific to this model: the signal that opens this dialog
    // and the slot that receives it.
    explicit Fixture(bool offline = false)
        : Base({PanelId, PanelMac, 61, 26, &NetworkManagerDouble::Show_Pdc_8106_OptionsForm,
                &form_change_device_options_pdc_8106::OnShow_Pdc_8106_OptionsForm},
               offline)
    {
    }
};

} // namespace

// The 8106 dialog against the network manager's double: no firmware refusals, its own offsets in
// the 128 KB image, the files of its tabs, the Wiegand lock, the write result and the close question.
class TestPdc8106Dialog : public QObject
{
    Q_OBJECT

private slots:
    // Firmware 1.0.0 stands for the oldest case: a version gate anywhere on the tabs would show up
    // as a prompt or as a tab that does not stay current.
    void everyTabOpensOnOldFirmware()
    {
        Fixture f;
        f.show(panelImage(1, 0, 0));
        QVERIFY(f.dialog->isVisible());
        // Showing the image is enough to request these five files, before a tab is clicked. The
        // comparison covers their order too.
        QCOMPARE(f.reads(),
                 (QStringList{"action_settings__in1__status_changed_to_on__standby_state",
                              "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
                              "action_settings__in2__status_changed_to_on__standby_state",
                              "action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
                              "action_settings__outcoming_call_started"}));
        // Tabs 1 and 4 are left out here because they request files and set the dialog's width;
        // they are checked on their own below.
        for (int tab : {2, 3, 5, 6, 7}) {
            f.clickTab(f.tabs(), tab);
            QCOMPARE(f.tabs()->currentIndex(), tab);
        }
        QCOMPARE(f.prompts.texts(), QStringList{});
        QCOMPARE(f.tabs()->tabText(6), QString("RTSP\nHTTP"));

        // Drops the five reads made at load, so the list starts with what tab 1 requests.
        f.net.fileReads.clear();
        f.clickTab(f.tabs(), 1);
        QCOMPARE(f.reads(), (QStringList{"apartments_table", "sip_address_book_table", "cascade_settings_table"}));
        QCOMPARE(f.dialog->width(), 865);
        f.clickTab(f.tabs(), 4);
        // Skips the three names tab 1 requested. apartments_table appears again because tab 4
        // makes its own request for it.
        QCOMPARE(f.reads().mid(3),
                 (QStringList{"users_table", "access_codes_table", "rfid_tags_table", "apartments_table"}));
        QCOMPARE(f.dialog->width(), 851);

        f.clickTab(f.tabs(), 0);
        auto* enter = GuiTest::child<QCheckBox>(f.dialog, "chkEnterButtonEnabled");
        GuiTest::click(enter);
        QVERIFY(enter->isChecked());
    }

    void generalTabFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        // The length is given because the expected bytes include the closing NUL, which a plain C
        // string conversion would drop: "HELLO" is 5 characters, so 6 bytes. Checking the NUL
        // matters, since the shorter text overwrites "WELCOME" and would otherwise read back as
        // "HELLOME".
        QTest::newRow("row 1") << "txtHomeScreenRow1_Text" << "HELLO" << 1536 << QByteArray("HELLO\0", 6);
        QTest::newRow("row 3") << "txtHomeScreenRow3_Text" << "2ND FLOOR" << 1664 << QByteArray("2ND FLOOR\0", 10);
        // Leading zeros are allowed on every 8106 firmware.
        QTest::newRow("enter key") << "txtEnterButton__AptID_ToCall" << "012" << 1344 << QByteArray("012\0", 4);
    }
    // Follows one edit through its whole cycle: pasted text marks the field and enables Apply, the
    // write carries the text at its offset, and the successful answer clears the mark and disables
    // Apply again.
    void generalTabFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        Fixture f;
        // Has to be set before Apply is clicked: the double then answers the write by itself, and
        // that answer returns the field to "plain".
        f.net.writeAnswer = true;
        f.show(panelImage(1, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // The enter key's apartment field belongs to a switch, which is ticked before the field is
        // edited. The home-screen rows need no such step.
        if (field.startsWith("txtEnter"))
            GuiTest::click(GuiTest::child<QCheckBox>(f.dialog, "chkEnterButtonEnabled"));
        QLineEdit* edit = f.edit(qPrintable(field));
        // Makes the paste replace the present text; without it "HELLO" would be inserted into
        // "WELCOME".
        edit->selectAll();
        GuiTest::pasteInto(edit, pasted);
        QVERIFY(f.apply()->isEnabled());
        QCOMPARE(GuiTest::markOf(edit), QString("changed"));
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // The whole image is sent, not just the changed bytes: 128 * 1024 = 131072.
        QCOMPARE(f.net.writes[0].image.size(), 131072);
        QCOMPARE(f.net.writes[0].image.mid(offset, stored.size()), stored);
        QCOMPARE(GuiTest::markOf(edit), QString("plain"));
        QVERIFY(!f.apply()->isEnabled());
    }

    void defaultsFollowTheDisplayLanguage()
    {
        Fixture f;
        // Language 4 at offset 18288 selects the German default texts expected below.
        f.show(panelImage(1, 0, 0).pokeByte(18176 + 112, 4));
        QVERIFY(GuiTest::showActive(f.dialog));
        GuiTest::click(GuiTest::child<QPushButton>(f.dialog, "btnRestoreHomeScreen_DefaultValues"));
        // Rows 1 and 2 are padded with spaces to 16 characters, so the trailing blanks are part of
        // the comparison. Row 3 has no default text.
        QCOMPARE(f.edit("txtHomeScreenRow1_Text")->text(), QString("TEILNEHMER NU.  "));
        QCOMPARE(f.edit("txtHomeScreenRow2_Text")->text(), QString("<> FUR SUCHEN   "));
        QCOMPARE(f.edit("txtHomeScreenRow3_Text")->text(), QString());
        QVERIFY(f.apply()->isEnabled());
    }

    // subAfter is the sub-tab left current after the click: RFID and CODES fall back to 0, while
    // USERS stays open on 1.
    void wiegandLocksTheTablesOnAnyFirmware_data()
    {
        QTest::addColumn<int>("subTab");
        QTest::addColumn<int>("subAfter");
        QTest::newRow("RFID") << 2 << 0;
        QTest::newRow("CODES") << 3 << 0;
        QTest::newRow("USERS") << 1 << 1;
    }
    void wiegandLocksTheTablesOnAnyFirmware()
    {
        QFETCH(int, subTab);
        QFETCH(int, subAfter);
        Fixture f;
        f.show(panelImage(1, 0, 0).pokeByte(16640, 1)); // Wiegand output enabled
        f.clickTab(f.tabs(), 4);
        // Opening the main tab is not under test here; clearing leaves just the prompts of the
        // sub-tab click.
        f.prompts.clear();
        f.clickTab(f.accessTabs(), subTab);
        QCOMPARE(f.accessTabs()->currentIndex(), subAfter);
        QCOMPARE(f.prompts.texts(), subAfter == 0 ? QStringList{"To edit these settings, please disable wiegand"}
                                                  : QStringList{});
    }

    // The apartments table is filled once its own file, the SIP address book and the cascade
    // settings have all arrived, whatever was received first stays out of the table until then.
    void apartmentsNeedTheThreeFiles()
    {
        Fixture f;
        f.show(panelImage(1, 0, 0));
        f.clickTab(f.tabs(), 1);
        emit f.net.FileReadedFromDevice(PanelId, "apartments_table", true, Fixture::apartments("101"));
        emit f.net.FileReadedFromDevice(PanelId, "sip_address_book_table", true, TestTableFile(48, 4).bytes());
        GUITEST_CHILD(QTableWidget, table, f.dialog, "tableApartments");
        QVERIFY(table->findItems("101", Qt::MatchExactly).isEmpty()); // the cascade file is still missing
        emit f.net.FileReadedFromDevice(PanelId, "cascade_settings_table", true, TestTableFile(68, 4).bytes());
        QCOMPARE(table->findItems("101", Qt::MatchExactly).size(), 1);
        // Filling the table from the device's files must not count as an edit.
        QVERIFY(!f.apply()->isEnabled());
    }

    // The note depends on a leading zero: "034" triggers it and "340" does not, although both
    // contain a 0. A failed write shows the error alone, even with "034".
    void writeResult_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("firstFlat");
        QTest::addColumn<QStringList>("messages");
        const QString note =
            "Note. Some apartment numbers begin with 0, to use the coded access keep 0 pressed for 2 seconds";
        QTest::newRow("success") << true << QByteArray("034") << QStringList{"Device Correctly Updated", note};
        QTest::newRow("success, no flat with 0") << true << QByteArray("340")
                                                 << QStringList{"Device Correctly Updated"};
        QTest::newRow("failure") << false << QByteArray("034") << QStringList{"Error Updating Device"};
    }
    void writeResult()
    {
        QFETCH(bool, ok);
        QFETCH(QByteArray, firstFlat);
        QFETCH(QStringList, messages);
        Fixture f;
        f.show(panelImage(1, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // The flats must have arrived before the write result, because the note is decided from
        // them.
        emit f.net.FileReadedFromDevice(PanelId, "apartments_table", true, Fixture::apartments(firstFlat));
        GuiTest::typeInto(f.edit("txtHomeScreenRow2_Text"), "PRESS");
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        f.prompts.clear();
        // The result is emitted by hand, which keeps the prompts of the write itself apart from
        // those of its result.
        emit f.net.Write_EepromAndFiles_Esit(PanelId, ok);
        QCOMPARE(f.prompts.texts(), messages);
        // A failed write leaves the edit pending, so it can be applied again.
        QCOMPARE(f.apply()->isEnabled(), !ok);
        const NorvaDevice d = f.devices.GetDeviceInfo(PanelMac);
        // The list takes over the relay names from the image once the device has confirmed the
        // write; after a failure it keeps the old ones.
        QCOMPARE(d.Relay1_Name, QString(ok ? "Door" : "OUTPUT 1"));
        QCOMPARE(d.Relay2_Name, QString(ok ? "Stairs" : "OUTPUT 2"));
    }

    // A refusal shows the error text and keeps files, tab and image. A result for device 7 must be
    // ignored although it reports success, because this dialog shows panel 61.
    void cloudUnlinkResult_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("resultId");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("filesKept");
        QTest::addColumn<int>("tab");
        QTest::newRow("unlinked") << true << int(PanelId) << QStringList{} << false << 7;
        QTest::newRow("refused") << false << int(PanelId) << QStringList{"Cloud service unreachable"} << true << 3;
        QTest::newRow("another device") << true << 7 << QStringList{} << true << 3;
    }
    void cloudUnlinkResult()
    {
        QFETCH(bool, ok);
        QFETCH(int, resultId);
        QFETCH(QStringList, messages);
        QFETCH(bool, filesKept);
        QFETCH(int, tab);
        Fixture f;
        f.show(panelImage(1, 0, 0));
        // Gives the dialog a stored file that the unlink can discard or keep.
        f.arrive("users_table", TestTableFile(44, 4).bytes());
        f.clickTab(f.tabs(), 3);
        f.dialog->setEnabled(false); // as the cloud panel leaves it while the unlink runs
        f.prompts.clear();
        // The image after the unlink carries a new home-screen row 1.
        emit f.net.Operation__UnlinkDeviceFromNorvaCloud__Finished(
            uint16_t(resultId), ok, ok ? QString() : QString("Cloud service unreachable"),
            panelImage(1, 0, 0).pokeText(1536, "UNLINKED"), {});
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.dialog->fileTable()->Is_FilePresent("users_table"), filesKept);
        QCOMPARE(f.tabs()->currentIndex(), tab);
        // A result for this panel unlocks the dialog whether it succeeded or not; one for another
        // device leaves it locked, as its own unlink is still running.
        QCOMPARE(f.dialog->isEnabled(), resultId == PanelId);
        QCOMPARE(f.edit("txtHomeScreenRow1_Text")->text(),
                 QString(ok && resultId == PanelId ? "UNLINKED" : "WELCOME"));
    }

    void invalidMqttBrokerIsNamed()
    {
        // The port is valid (1883 is 0x075B, stored as 07 5B), so the all-zero address alone makes
        // the broker invalid.
        Fixture f;
        // Client on at 7680, broker 0.0.0.0 at 7681, port 1883 big-endian at 7696.
        f.show(panelImage(1, 0, 0).pokeByte(7680, 1).pokeU16Be(7696, 1883));
        auto* label = GuiTest::child<QLabel>(f.dialog, "lblGatewayOrDnsWarnings");
        QVERIFY(label->isVisible());
        QVERIFY(label->text().contains("MQTT"));
        QVERIFY(!f.apply()->isEnabled());
    }

    void closeWithNoForgetsTheDevice()
    {
        Fixture f;
        f.show(panelImage(1, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        GuiTest::typeInto(f.edit("txtHomeScreenRow1_Text"), "!");
        // The answer is queued first because close() asks its question before it returns.
        f.prompts.answerChoice(QMessageBox::No);
        f.dialog->close();
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->deviceId(), 0);
        QCOMPARE(f.net.writes.size(), 0);
        // An answer that arrives after closing finds device ID 0 in the dialog and must not be
        // stored.
        emit f.net.FileReadedFromDevice(PanelId, "users_table", true, TestTableFile(44, 4).bytes());
        QVERIFY(!f.dialog->fileTable()->Is_FilePresent("users_table"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPdc8106Dialog)
#include "tst_form_change_device_options_pdc_8106.moc"
