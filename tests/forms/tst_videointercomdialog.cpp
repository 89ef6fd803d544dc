/*
 * Drives the intercom option dialogs through their signals and widgets, while a network double
 * records what they request and queued answers settle the message boxes. A test builds a Fixture
 * for model 27 or 24, calls show() with a synthetic device image, then clicks, types or emits a
 * network answer and compares the recorded requests, prompts, table files and written image bytes.
 * Where visibility, mouse or keys matter, GuiTest::showActive follows show(). The answer to a
 * question has to be queued before the click or close that raises it, because the question is
 * settled inside that call. Data rows build their own Fixture, so a row does not rely on the
 * dialog of the row before.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "common/testtablefile.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "panels/widget_options_base.h"
#include "panels/widget_tz_cloud_settings.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// The image, the device record and the emitted signals carry this same ID. The tests use 9 as the
// ID of some other device, whose answers the dialog has to ignore.
constexpr unsigned short DeviceId = 7;
// Text form of the address that intercomImage stores as four numbers and show() sends as bytes;
// the three have to agree.
const QString DeviceIp = "127.0.0.7";

// The twelve action files in the order a show asks for them, then the two thermostat books.
const QStringList ActionFiles = {
    "action_settings__button_answer__short_pressure__standby_state",
    "action_settings__button_answer__short_pressure__conversation_and_ringing_state",
    "action_settings__button_key__short_pressure__standby_state",
    "action_settings__button_key__short_pressure__conversation_and_ringing_state",
    "action_settings__button_privacy__short_pressure__standby_state",
    "action_settings__button_privacy__short_pressure__conversation_and_ringing_state",
    "action_settings__button_service__short_pressure__standby_state",
    "action_settings__button_service__short_pressure__conversation_and_ringing_state",
    "action_settings__in1__status_changed_to_on__standby_state",
    "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
    "action_settings__in2__status_changed_to_on__standby_state",
    "action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
};
// Kept apart from ActionFiles because the firmware decides whether a show requests them: a test
// appends them to get the expected order of fourteen names.
const QStringList ThermostatFiles = {"address_book__thermostat_heat", "address_book__thermostat_cold"};
// Compared letter for letter with the prompt, so a change of wording in the dialog has to be made
// here too.
const QString WarningLocked = "To edit this setting please update the firmware on the device to the latest version "
                              "(This feature is not available with the current firmware)";

// A 128 KB image of an 8116 (model 27) or 8117 (model 24) of device 7 at 127.0.0.7: admin password
// "1234" (11828), 3 rings (11760), ring melody 1 (11761), intercom and local ringtones 2 and 0
// (11759, 11758), language 1 (11764), UI style 1 (11766), privacy 3600 s (7522..7524 little-endian),
// bus address 5 and extension 2 (0x10000, 0x10001), OUT1 "Door" (0x3500 + 6), IN1 in action mode (0x3400).
TestImage intercomImage(uint16_t model, uint8_t major, uint8_t minor, uint8_t patch)
{
    // The stored values differ from those the ownCombos rows pick, because changedOffsets lists a
    // byte only when it differs: a pick equal to the stored value would leave nothing to compare.
    // Privacy shows the byte order: 3600 is 0x0E10, so 7522 holds 0x10, 7523 holds 0x0E and the
    // bytes above hold 0.
    return TestImage(model, major, minor, patch)
        .deviceId(DeviceId)
        .ip(127, 0, 0, 7)
        .pokeText(11828, "1234")
        .pokeByte(11760, 3)
        .pokeByte(11761, 1)
        .pokeByte(11759, 2)
        .pokeByte(11758, 0)
        .pokeByte(11764, 1)
        .pokeByte(11766, 1)
        .pokeU32Le(7522, 3600)
        .pokeByte(0x10000, 5)
        .pokeByte(0x10001, 2)
        .pokeText(0x3500 + 6, "Door")
        .pokeByte(0x3400, 2);
}

// An action file: one 512-byte record of the given type (little-endian at row offset 0).
QByteArray actionFile(uint16_t type, int rowSize = 512)
{
    // With the default row size the file has 683 bytes: 160 of header, 512 of record and 11 of
    // trailer. The 0x5A in the record's last byte shows whether a replaced record was cleared to
    // its very end. A rowSize of 256 gives a 427-byte file, which the dialog reports as too short.
    return TestTableFile(rowSize, 1).pokeU16Le(0, 0, type).pokeByte(0, rowSize - 1, 0x5A);
}

// Joins one dialog to the network double with the connections the tests depend on. Sender and
// receiver live in the same thread, so a signal is delivered directly: when show(), answer() or an
// emit returns, the dialog has already reacted and the test can compare at once.
struct Fixture : DialogFixture
{
    // Held as the common base class, so that the tests run unchanged for both models; created in
    // the constructor and deleted by the destructor.
    VideoIntercomDialog* dialog = nullptr;
    // Selects the dialog class in the constructor and the matching signal in show(): 27 is the
    // 8116, another value is treated as the 8117.
    uint16_t model;

    explicit Fixture(uint16_t modelId, bool offline = false) : DialogFixture(offline), model(modelId)
    {
        // The record for the device under test. The discarded-edit and thermostat tests get its
        // offline files by this ID, and writeResult finds the record again by this MAC address.
        devices.AddOrReplaceDevice(deviceRecord(DeviceId, "00:1A:2B:3C:4D:07", DeviceIp, 0xCC, model, "Hall"));
        devices.AddOrReplaceDevice(deviceRecord(12, "00:1A:2B:3C:4D:0C", "127.0.0.12", 0xCC, 20, "Relays"));
        if (model == 27) {
            auto* d = new form_change_device_options_intercom_8116(&mainWindow, &base);
            // The show slot belongs to the concrete form, so it is connected while the pointer
            // still has that type; the connections further down need only VideoIntercomDialog.
            QObject::connect(&net, &NetworkManagerDouble::Show_Intercom_8116_OptionsForm, d,
                             &form_change_device_options_intercom_8116::OnShow_Intercom_8116_OptionsForm);
            dialog = d;
        } else {
            auto* d = new form_change_device_options_intercom_8117(&mainWindow, &base);
            QObject::connect(&net, &NetworkManagerDouble::Show_Intercom_8117_OptionsForm, d,
                             &form_change_device_options_intercom_8117::OnShow_Intercom_8117_OptionsForm);
            dialog = d;
        }
        bind(dialog);
        using D = VideoIntercomDialog;
        // File requests go out to the double and answers come back through the next connection.
        // The double records a request without answering it here; tests send the answers
        // themselves, which lets them fail, delay or misaddress one.
        QObject::connect(dialog, &D::ReadFileFromDevice, &net, &NetworkManagerDouble::OnReadFileFromDevice);
        QObject::connect(&net, &NetworkManagerDouble::FileReadedFromDevice, dialog, &D::OnFileReadedFromDevice);
        QObject::connect(dialog, &D::TrigRemoteRelay, &net, &NetworkManagerDouble::OnTrigRemoteRelay);
        // Only the result of an unlink is connected here. The request signal is left to
        // unlinkRequest, which connects it itself.
        QObject::connect(&net, &NetworkManagerDouble::Operation__UnlinkDeviceFromNorvaCloud__Finished, dialog,
                         &D::OnOperation__UnlinkDeviceFromNorvaCloud__Finished);
    }
    // This body runs before the DialogFixture part is destroyed, so the dialog goes while the main
    // window, base panel and network double it works with still exist.
    ~Fixture() { delete dialog; }

    // Plays the network manager's part after a device read: the same ID, address and image go out
    // through the signal of the fixture's model. The dialog fills its fields and requests its
    // files within this call; a second call after a close acts as a new opening.
    void show(const QByteArray& image)
    {
        const QByteArray ip = NetworkManagerDouble::ipBytes(127, 0, 0, 7);
        if (model == 27)
            emit net.Show_Intercom_8116_OptionsForm(DeviceId, ip, DeviceIp, image);
        else
            emit net.Show_Intercom_8117_OptionsForm(DeviceId, ip, DeviceIp, image);
    }
    // Pages as the tests use them: 0 is where the dialog falls back to after a refusal or failed
    // read, 2 holds the inputs, 3 the outputs, 4 the address books, 5 the web pages, 6 the
    // thermostat and 7 the cloud settings and admin password.
    QTabWidget* tabs() { return GuiTest::child<QTabWidget>(dialog, "tabWidget"); }
    QComboBox* combo(const char* name) { return GuiTest::child<QComboBox>(dialog, name); }
    // Keeps order and repeats, so comparing with a list also proves that no file was requested
    // twice. It covers everything since fileReads was last cleared.
    QStringList requestedFiles() const
    {
        QStringList names;
        for (const auto& r : net.fileReads)
            names << r.fileName;
        return names;
    }
    // Answers every file the show asked for from `files` (ok), in the order asked.
    void answer(const QHash<QString, QByteArray>& files)
    {
        // Walks a copy of the request list, because an answer may make the dialog request more
        // files and so change fileReads during the loop. A name in `files` that was never
        // requested is skipped, and a request without an entry stays unanswered.
        for (const auto& r : QList<NetworkManagerDouble::FileRequest>(net.fileReads))
            if (files.contains(r.fileName))
                emit net.FileReadedFromDevice(DeviceId, r.fileName, true, files.value(r.fileName));
    }
};

} // namespace

// The option dialogs of the video intercoms 8116 and 8117 against the network manager's double:
// file requests and the thermostat gate, own fields and their bytes, Apply and write results,
// input actions, the relay test, unlink and the close question.
class TestVideoIntercomDialog : public QObject
{
    Q_OBJECT

private slots:
    // The gate opens at 1.2.0 for the 8116 and at 1.4.0 for the 8117, and the rows sit on both
    // sides of it. 1.1.9 against 1.2.0 shows that a high patch number does not make up for a lower
    // minor one; 2.0.0 shows that a higher major number wins although its minor number is 0.
    void fileRequestsAtShow_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("thermostat");
        // The conversion to QByteArray is spelled out because QtTest checks the type of a streamed
        // value against its column, and a TestImage would not match.
        QTest::newRow("8116 1.1.9") << 27 << QByteArray(intercomImage(27, 1, 1, 9)) << false;
        QTest::newRow("8116 1.2.0") << 27 << QByteArray(intercomImage(27, 1, 2, 0)) << true;
        QTest::newRow("8116 1.2.7") << 27 << QByteArray(intercomImage(27, 1, 2, 7)) << true;
        QTest::newRow("8116 2.0.0") << 27 << QByteArray(intercomImage(27, 2, 0, 0)) << true;
        QTest::newRow("8117 1.2.0") << 24 << QByteArray(intercomImage(24, 1, 2, 0)) << false;
        QTest::newRow("8117 1.3.9") << 24 << QByteArray(intercomImage(24, 1, 3, 9)) << false;
        QTest::newRow("8117 1.4.0") << 24 << QByteArray(intercomImage(24, 1, 4, 0)) << true;
        QTest::newRow("8117 1.4.7") << 24 << QByteArray(intercomImage(24, 1, 4, 7)) << true;
        QTest::newRow("8117 2.0.0") << 24 << QByteArray(intercomImage(24, 2, 0, 0)) << true;
    }
    void fileRequestsAtShow()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, image);
        QFETCH(bool, thermostat);
        Fixture f(static_cast<uint16_t>(model));
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // The whole list is compared, so order and number count too: twelve names below the gate,
        // fourteen from it on.
        QCOMPARE(f.requestedFiles(), thermostat ? ActionFiles + ThermostatFiles : ActionFiles);
        for (const auto& r : f.net.fileReads) {
            QCOMPARE(r.deviceId, DeviceId);
            QCOMPARE(r.showProgress, false);
            QCOMPARE(int(r.progressKind), 2);
        }
        // THERMOSTAT stays open only from the gate's firmware on.
        f.tabs()->setCurrentIndex(6);
        // Below the gate the page change is undone: the dialog returns to page 0 and shows the
        // firmware warning exactly once.
        QCOMPARE(f.tabs()->currentIndex(), thermostat ? 6 : 0);
        QCOMPARE(f.prompts.texts(), thermostat ? QStringList{} : QStringList{WarningLocked});
    }

    // The 8116 has no INTERCOMS page and offers one camera type; the 8117 has both the extra page
    // and a second type.
    void addressBookTabs_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("subTabs");
        QTest::addColumn<QStringList>("cameraTypes");
        QTest::newRow("8116") << 27 << QStringList{"CAMERAS", "SERVICES"} << QStringList{"RTSP Camera"};
        QTest::newRow("8117") << 24 << QStringList{"INTERCOMS", "CAMERAS", "SERVICES"}
                              << QStringList{"Norva Door Panel", "RTSP Camera"};
    }
    void addressBookTabs()
    {
        QFETCH(int, model);
        QFETCH(QStringList, subTabs);
        QFETCH(QStringList, cameraTypes);
        Fixture f(static_cast<uint16_t>(model));
        f.show(intercomImage(uint16_t(model), 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // Drops the requests made by the show, so that the next comparison sees only what opening
        // the page adds.
        f.net.fileReads.clear();
        f.tabs()->setCurrentIndex(4);
        // The intercoms book is requested for the 8116 as well, although that model has no page
        // for it.
        QCOMPARE(f.requestedFiles(),
                 (QStringList{"address_book__intercoms", "address_book__cameras", "address_book__outputs"}));
        // Of the three requests sent together, the first one alone asks for the progress display.
        QCOMPARE(f.net.fileReads[0].showProgress, true);
        QCOMPARE(f.net.fileReads[1].showProgress, false);
        QCOMPARE(f.net.fileReads[2].showProgress, false);
        auto* books = GuiTest::child<QTabWidget>(f.dialog, "tabWidgetAddressBooksSettings");
        QStringList titles;
        for (int i = 0; i < books->count(); ++i)
            titles << books->tabText(i);
        QCOMPARE(titles, subTabs);
        QCOMPARE(books->currentIndex(), 0);
        auto* cameraTypeBox = GuiTest::child<QComboBox>(GuiTest::child<QWidget>(f.dialog, "widgetCamerasAddressBook"),
                                                        "cmbElementType");
        QStringList types;
        for (int i = 0; i < cameraTypeBox->count(); ++i)
            types << cameraTypeBox->itemText(i);
        QCOMPARE(types, cameraTypes);

        // Once held, a book is not asked for again; WEB PAGES asks for its own.
        f.net.fileReads.clear();
        for (const QString& name : QStringList{"address_book__intercoms", "address_book__cameras", "address_book__outputs"})
            emit f.net.FileReadedFromDevice(DeviceId, name, true, TestTableFile(1024, 2));
        // Leaves page 4 and comes back, because selecting the page that is already current emits
        // no change signal and would test nothing.
        f.tabs()->setCurrentIndex(0);
        f.tabs()->setCurrentIndex(4);
        QCOMPARE(f.requestedFiles(), QStringList{});
        f.tabs()->setCurrentIndex(5);
        QCOMPARE(f.requestedFiles(), QStringList{"address_book__integrations"});
        QCOMPARE(f.net.fileReads[0].showProgress, true);
    }

    // An answer counts as held when it comes from this device, succeeded and bears a requested
    // name. A failure from this device is reported for a name that was not requested too, while a
    // successful answer under such a name is dropped silently.
    void fileArrival_data()
    {
        QTest::addColumn<int>("answerId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("held");
        const QString in1 = "action_settings__in1__status_changed_to_on__standby_state";
        // The ID is cast to int because the column is int while DeviceId is an unsigned short.
        QTest::newRow("held") << int(DeviceId) << in1 << true << QStringList{} << true;
        QTest::newRow("read failed") << int(DeviceId) << in1 << false
                                     << QStringList{"Error Reading Settings (" + in1 + ")"} << false;
        QTest::newRow("failed, any name") << int(DeviceId) << "other_file" << false
                                          << QStringList{"Error Reading Settings (other_file)"} << false;
        QTest::newRow("another device") << 9 << in1 << true << QStringList{} << false;
        QTest::newRow("name not asked for") << int(DeviceId) << "other_file" << true << QStringList{} << false;
    }
    void fileArrival()
    {
        QFETCH(int, answerId);
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(bool, held);
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        // Starts away from page 0, since the jump back to 0 after a failed read could not be seen
        // from there.
        f.tabs()->setCurrentIndex(3);
        emit f.net.FileReadedFromDevice(uint16_t(answerId), name, ok, actionFile(3));
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.dialog->fileTable()->Is_FilePresent(name), held);
        // Reads as (ok or other device) ? 3 : 0, so a failed read of the shown device is the one
        // case that sends the user back to page 0.
        QCOMPARE(f.tabs()->currentIndex(), ok || answerId != DeviceId ? 3 : 0);
    }

    // Files held for one opening must not survive into the next, or the dialog would show and
    // write settings read earlier. The second show requests its files again but gets no answer
    // here, so the count has to be 0.
    void nextShowEmptiesTheFiles()
    {
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        f.answer({{ActionFiles[0], actionFile(3)}});
        QVERIFY(f.dialog->fileTable()->Is_FilePresent(ActionFiles[0]));
        f.dialog->close();
        f.show(intercomImage(27, 2, 0, 0));
        QCOMPARE(int(f.dialog->fileTable()->Get_NumOfFiles()), 0);
    }

    void offlineBindsFromTheDeviceRecord()
    {
        Fixture f(27, true);
        // The file manager belongs to the device registry; the test fills and inspects it through
        // this pointer and does not delete it.
        NorvaDevice_FileManager* own = f.devices.GetDeviceParameter_OfflineMode_FileManager(DeviceId);
        QVERIFY(own);
        // Added before the show, because offline the dialog takes its files from the record at
        // that moment and sends no request.
        own->AddFile(ActionFiles[8], actionFile(3));
        f.show(intercomImage(27, 2, 0, 0));
        QCOMPARE(f.requestedFiles(), QStringList{});
        // Compares pointers: the dialog works on the record's own manager and not on a copy, which
        // is why discarded edits have to be undone explicitly, as the next test checks.
        QCOMPARE(f.dialog->fileTable(), own);
        // A late answer changes nothing in offline mode.
        emit f.net.FileReadedFromDevice(DeviceId, ActionFiles[9], true, actionFile(3));
        QVERIFY(!own->Is_FilePresent(ActionFiles[9]));
    }

    // Offline the dialog edits the device's own files: a close that drops the edits gives them back as
    // last loaded or written, so a later "Apply All Changes" never writes what the installer threw away.
    void discardedOfflineEditsAreGivenBack_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("8116") << 27;
        QTest::newRow("8117") << 24;
    }
    void discardedOfflineEditsAreGivenBack()
    {
        QFETCH(int, model);
        Fixture f(static_cast<uint16_t>(model), true);
        NorvaDevice_FileManager* own = f.devices.GetDeviceParameter_OfflineMode_FileManager(DeviceId);
        QVERIFY(own);
        // Indices 8 to 11 are the files of the two inputs: 8 and 9 for IN1, 10 and 11 for IN2,
        // standby state first in each pair.
        for (int i = 8; i < 12; ++i)
            own->AddFile(ActionFiles[i], actionFile(3));
        // Set before the Apply, since this test emits no write result itself, unlike writeResult.
        // IN1's new records have to count as written before IN2 is edited.
        f.net.writeAnswer = true;
        f.show(intercomImage(uint16_t(model), 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        f.tabs()->setCurrentIndex(2);
        // Both input panels contain a check box of this name, so the search starts from the panel
        // and not from the dialog.
        GuiTest::clickIndicator(GuiTest::child<QCheckBox>(
            GuiTest::child<QWidget>(f.dialog, "widgetIN1Settings"), "chkUseInputAsLocalBell"));
        // Moves the baseline: from here on, discarding returns IN1 to its Disabled records and no
        // longer to the type 3 records first loaded.
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // Then IN2 is switched to local bell too, and the installer closes without saving.
        GuiTest::child<QTabWidget>(f.dialog, "tabWidgetInputsSettings")->setCurrentIndex(1);
        GuiTest::clickIndicator(GuiTest::child<QCheckBox>(
            GuiTest::child<QWidget>(f.dialog, "widgetIN2Settings"), "chkUseInputAsLocalBell"));
        QVERIFY(f.apply()->isEnabled());
        // Queued before close(), which asks the question and takes the answer before it returns.
        // No stands for closing without saving.
        f.prompts.answerChoice(QMessageBox::No);
        f.dialog->close();
        QVERIFY(!f.dialog->isVisible());
        // The file as the dialog writes it for a disabled input: the header, a 512-byte record
        // with type 1 in its first byte and zeros after it, then the trailer.
        QByteArray disabled(512, '\0');
        disabled[0] = 1;
        const QByteArray written = TestTableFile::header() + disabled + TestTableFile::trailer();
        // Index 0 is file 8. The IN1 pair keeps what Apply wrote; the IN2 pair returns to the type
        // 3 records that were loaded.
        const QByteArray expected[4] = {written, written, actionFile(3), actionFile(3)};
        for (int i = 8; i < 12; ++i) {
            QByteArray local;
            QByteArray remote;
            // Fetches both sides, because the local copy has to match the remote one: a local copy
            // left different would still be an unsaved edit.
            own->Get_File(ActionFiles[i], true, true, &local, &remote);
            QCOMPARE(local, expected[i - 8]);
            QCOMPARE(remote, expected[i - 8]);
        }
        QVERIFY(!own->Is_AtLeastOneFile_Modified());
    }

    // A renamed output renames the thermostat books' Local Output elements, from firmware 1.2 on.
    void thermostatBooksTakeOutputNames_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QByteArray>("description");
        // The explicit length 5 keeps the terminating zero in the value; without it the array
        // would end at that zero and hold only the four letters.
        QTest::newRow("1.1.0") << QByteArray(intercomImage(27, 1, 1, 0)) << QByteArray("Door\0", 5);
        QTest::newRow("1.2.0") << QByteArray(intercomImage(27, 1, 2, 0)) << QByteArray("Gate\0", 5);
    }
    void thermostatBooksTakeOutputNames()
    {
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, description);
        Fixture f(27, true); // offline: every book is bound at the show, whatever the firmware
        NorvaDevice_FileManager* own = f.devices.GetDeviceParameter_OfflineMode_FileManager(DeviceId);
        QVERIFY(own);
        // One Local Output element for OUT1: type 6 at +0, output number at +4, description at +8.
        own->AddFile(ThermostatFiles[0],
                     TestTableFile(1024, 2).pokeU16Le(0, 0, 6).pokeU32Le(0, 4, 1).pokeText(0, 8, "Door"));
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        f.tabs()->setCurrentIndex(3);
        auto* out1 = GuiTest::child<QWidget>(f.dialog, "widgetOUT1_Settings");
        // The image names this output "Door", the same text as the book's element, so both start
        // out equal and the typed name is the one difference.
        GuiTest::typeInto(GuiTest::child<QLineEdit>(out1, "txtOutputName"), "Gate");
        QByteArray local;
        QCOMPARE(int(own->Get_File(ThermostatFiles[0], true, false, &local, nullptr)), 0);
        // The first record starts after the 160-byte header and its description lies 8 bytes in,
        // so bytes 168 to 172 are compared: four letters and the terminating zero.
        QCOMPARE(local.mid(160 + 8, 5), description);
    }

    // Each pick writes its own field only; literal offsets and values.
    void ownCombos_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("item");
        QTest::addColumn<QVector<int>>("offsets");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("rings 6") << 27 << "cmbNumberOfRings" << 5 << QVector<int>{11760} << QByteArray("\x06", 1);
        QTest::newRow("ringtone 4") << 27 << "cmbRingTone" << 3 << QVector<int>{11761} << QByteArray("\x03", 1);
        QTest::newRow("intercom ringtone") << 27 << "cmbRingToneIntercom" << 9 << QVector<int>{11759}
                                           << QByteArray("\x09", 1);
        QTest::newRow("local ringtone") << 24 << "cmbRingToneLocal" << 1 << QVector<int>{11758} << QByteArray("\x01", 1);
        QTest::newRow("English") << 24 << "cmbSystemLanguage" << 0 << QVector<int>{11764} << QByteArray("\x00", 1);
        QTest::newRow("White") << 27 << "cmbUI_Style" << 1 << QVector<int>{11766} << QByteArray("\x02", 1);
        // 5400 s = 0x001518, little-endian from 7522 (3600 = 0x000E10 before).
        QTest::newRow("privacy 1.5 h") << 27 << "cmbPrivacyTime" << 2 << QVector<int>{7522, 7523}
                                       << QByteArray("\x18\x15", 2);
        QTest::newRow("privacy infinite") << 24 << "cmbPrivacyTime" << 0 << QVector<int>{7522, 7523}
                                          << QByteArray("\x00\x00", 2);
        QTest::newRow("videophone 12") << 27 << "cmbTZ8135_VideophoneAddress" << 11 << QVector<int>{0x10000}
                                       << QByteArray("\x0c", 1);
        QTest::newRow("extension 8") << 27 << "cmbTZ8135_ExtensionNumber" << 7 << QVector<int>{0x10001}
                                     << QByteArray("\x08", 1);
    }
    void ownCombos()
    {
        QFETCH(int, model);
        QFETCH(QString, combo);
        QFETCH(int, item);
        QFETCH(QVector<int>, offsets);
        QFETCH(QByteArray, bytes);
        Fixture f(static_cast<uint16_t>(model));
        const QByteArray image = intercomImage(uint16_t(model), 2, 0, 0);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // Loading must not count as an edit: Apply stays off until a field differs from the image.
        QVERIFY(!f.apply()->isEnabled());
        QComboBox* box = f.combo(qPrintable(combo));
        QVERIFY(GuiTest::pickComboItem(box, item));
        QCOMPARE(GuiTest::markOf(box), QString("changed"));
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QVERIFY(f.net.writes[0].writeImage);
        // 131072 bytes are the full 128 KB: one changed byte still sends the whole image,
        // including the bytes from 0x10000 on.
        QCOMPARE(int(f.net.writes[0].size), 131072);
        const QByteArray written = f.net.writes[0].image;
        // Compares the complete list of differing bytes with the expected offsets, so a pick that
        // also touches a neighbouring field fails here even when its own bytes are right.
        QCOMPARE(changedOffsets(image, written), offsets);
        for (int i = 0; i < offsets.size(); ++i)
            QCOMPARE(written.at(offsets[i]), bytes.at(i));
    }

    void comboBackToTheDeviceValueLosesItsMark()
    {
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        QComboBox* rings = f.combo("cmbNumberOfRings");
        // Item 0 is 1 ring while the image holds 3, so the field is marked as changed first. The
        // later return to item 2 can then be seen to clear both the mark and Apply.
        QVERIFY(GuiTest::pickComboItem(rings, 0));
        QCOMPARE(GuiTest::markOf(rings), QString("changed"));
        QVERIFY(GuiTest::pickComboItem(rings, 2)); // 3 rings, as stored
        QCOMPARE(GuiTest::markOf(rings), QString("plain"));
        QVERIFY(!f.apply()->isEnabled());
    }

    // Stored values no item carries show no selection and stay as stored until picked.
    void storedValuesOutsideTheLists_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("language 4") << 11764 << 4 << "cmbSystemLanguage" << "";
        QTest::newRow("language 9") << 11764 << 9 << "cmbSystemLanguage" << "English";
        QTest::newRow("no rings") << 11760 << 0 << "cmbNumberOfRings" << "";
        QTest::newRow("ringtone 12") << 11761 << 12 << "cmbRingTone" << "";
        QTest::newRow("UI style 0") << 11766 << 0 << "cmbUI_Style" << "White";
        QTest::newRow("videophone 0") << 0x10000 << 0 << "cmbTZ8135_VideophoneAddress" << "1";
    }
    void storedValuesOutsideTheLists()
    {
        QFETCH(int, offset);
        QFETCH(int, stored);
        QFETCH(QString, combo);
        QFETCH(QString, shown);
        Fixture f(27);
        QByteArray copy = intercomImage(27, 2, 0, 0);
        // Overwrites one byte of a valid image, so that the rest still loads normally and the odd
        // value is the only cause of what is shown.
        copy[offset] = char(stored);
        f.show(copy);
        QVERIFY(GuiTest::showActive(f.dialog));
        QCOMPARE(f.combo(qPrintable(combo))->currentText(), shown);
        QCOMPARE(GuiTest::markOf(f.combo(qPrintable(combo))), QString("plain"));
        // Another field's pick leaves the stored byte alone.
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbPrivacyTime"), 4));
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QCOMPARE(int(uint8_t(f.net.writes[0].image.at(offset))), stored);
        // Apply writes the complete image, and that is where a substituted display value could
        // slip in. Only the two privacy bytes may differ; the odd byte has to go back unchanged.
        QCOMPARE(changedOffsets(copy, f.net.writes[0].image), (QVector<int>{7522, 7523}));
    }

    // Address 5 and extension 2 are in the 8117 test image as well, although its dialog has no
    // videophone address field. The test edits the general fields, writes, and expects both bytes
    // as they were.
    void eighty117LeavesTheBusBytes()
    {
        Fixture f(24);
        const QByteArray image = intercomImage(24, 2, 0, 0);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // The two controls differ in kind: the videophone combo does not exist in this dialog,
        // while the noise attenuation box exists and is merely hidden. Code that looks the combo
        // up has to cope with a null result.
        QVERIFY(!f.dialog->findChild<QComboBox*>("cmbTZ8135_VideophoneAddress"));
        QVERIFY(!f.dialog->findChild<QCheckBox*>("chkEnableNoiseAttenuation")->isVisible());
        QCOMPARE(f.dialog->findChild<QCheckBox*>("chkStartCameraRecallMute")->y(), 65);
        // Item 0 is picked in seven fields before one Apply, so the check of the bus bytes covers
        // a write with many edits at once.
        for (const char* name : {"cmbNumberOfRings", "cmbRingTone", "cmbRingToneIntercom", "cmbRingToneLocal",
                                 "cmbSystemLanguage", "cmbUI_Style", "cmbPrivacyTime"})
            QVERIFY(GuiTest::pickComboItem(f.combo(name), 0));
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // 0x10000 and 0x10001 lie just past the first 64 KB; an offset cut to 16 bits would land
        // at the start of the image instead.
        QCOMPARE(f.net.writes[0].image.mid(0x10000, 2), QByteArray("\x05\x02", 2));
    }

    // The binding code field is hidden: the code as loaded goes back as it came, whatever its length,
    // so a device not yet linked (no code) can still be saved; a code put into the field must be whole
    // (32 characters), else the own fields are invalid and the warning says so.
    void bindingCode_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<QByteArray>("typed"); // null: the field is left alone
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QByteArray>("written"); // the 33 bytes at 11920 (cloud 11856 + 64)
        // Both codes have exactly 32 characters (26 letters and 6 digits, then 10 digits and 22
        // letters), and they differ from the first character on.
        const QByteArray whole("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        const QByteArray other("0123456789ABCDEFGHIJKLMNOPQRSTUV");
        for (int model : {27, 24}) {
            const QString m = model == 27 ? "8116, " : "8117, ";
            // A null `typed` leaves the field alone, which is not the same as typing an empty
            // text. No code loaded means 33 zero bytes expected back.
            QTest::newRow(qPrintable(m + "none loaded"))
                << model << QByteArray() << QByteArray() << true << QByteArray(33, '\0');
            QTest::newRow(qPrintable(m + "3 loaded")) << model << QByteArray("ABC") << QByteArray() << true
                                                      << QByteArray("ABC").append(QByteArray(30, '\0'));
            // A whole code is replaced by three characters: neither whole nor equal to the loaded
            // one, so Apply is refused. `written` stays empty because the test returns before the
            // write.
            QTest::newRow(qPrintable(m + "3 typed"))
                << model << whole << QByteArray("XYZ") << false << QByteArray();
            // The 33rd character, W, is not accepted by the field. What is written is the
            // 32-character code and its terminating zero.
            QTest::newRow(qPrintable(m + "33 typed, 32 taken"))
                << model << QByteArray() << other + "W" << true << other + QByteArray(1, '\0');
            // A short code passes when it equals the loaded one: the content is compared, not
            // whether keys were pressed.
            QTest::newRow(qPrintable(m + "loaded typed again"))
                << model << QByteArray("ABC") << QByteArray("ABC") << true
                << QByteArray("ABC").append(QByteArray(30, '\0'));
        }
    }
    void bindingCode()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, loaded);
        QFETCH(QByteArray, typed);
        QFETCH(bool, apply);
        QFETCH(QByteArray, written);
        Fixture f(static_cast<uint16_t>(model));
        TestImage image = intercomImage(uint16_t(model), 2, 0, 0);
        // Clears the 33 bytes first, so that a short or empty code is followed by zeros up to the
        // end of the field.
        image.fill(11920, 33, 0).pokeText(11920, loaded);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // The page has to be open before the visibility checks: on a page in the background the
        // code field and the warning would be invisible anyway and the checks would prove nothing.
        f.tabs()->setCurrentIndex(7);
        auto* code = GuiTest::child<QLineEdit>(f.dialog, "txtDeviceBindingCode");
        QVERIFY(!code->isVisible());
        if (!typed.isNull()) {
            // The field cannot be reached with the mouse: the keys go to it directly.
            code->selectAll();
            QTest::keyClick(code, Qt::Key_Delete);
            QTest::keyClicks(code, QString::fromLatin1(typed));
        }
        // Gives the dialog a valid change of its own. Without it Apply would stay off in the rows
        // that leave the code alone, and the effect of the code could not be told apart.
        GuiTest::typeInto(GuiTest::child<QLineEdit>(f.dialog, "txtDeviceAdminPassword"), "9876");
        auto* warning = GuiTest::child<QLabel>(f.dialog, "lblMqttTopicWarnings");
        QCOMPARE(warning->isVisible(), !apply);
        if (!apply)
            QCOMPARE(warning->text(), QString("TOPIC LEN MUST BE 32"));
        QCOMPARE(f.apply()->isEnabled(), apply);
        if (!apply)
            return;
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QCOMPARE(f.net.writes[0].image.mid(11920, 33), written);
        QCOMPARE(f.net.writes[0].image.mid(11828, 5), QByteArray("9876\0", 5));
    }

    // Expects two digits to raise the warning and four to be accepted. Letters do not change the
    // field, so that row has neither a warning nor anything to apply.
    void adminPassword_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("new password") << QByteArray("1234") << "9876" << false << true << QByteArray("9876\0", 5);
        QTest::newRow("too short") << QByteArray("1234") << "98" << true << false << QByteArray();
        // The keys do not reach the field: the stored password stays, nothing to apply.
        QTest::newRow("letters refused") << QByteArray("1234") << "ab" << false << false << QByteArray();
        QTest::newRow("none stored, typed") << QByteArray("") << "4321" << false << true << QByteArray("4321\0", 5);
    }
    void adminPassword()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(bool, warning);
        QFETCH(bool, apply);
        QFETCH(QByteArray, written);
        Fixture f(27);
        // Clears eight bytes before the new text is stored, because intercomImage has already put
        // "1234" there and an empty password would otherwise leave it in place.
        f.show(intercomImage(27, 2, 0, 0).fill(11828, 8, 0).pokeText(11828, stored));
        QVERIFY(GuiTest::showActive(f.dialog));
        f.tabs()->setCurrentIndex(7);
        auto* edit = GuiTest::child<QLineEdit>(f.dialog, "txtDeviceAdminPassword");
        // The typed password must not be readable on screen.
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        GuiTest::typeInto(edit, typed);
        QCOMPARE(GuiTest::child<QLabel>(f.dialog, "lblAdminPasswordWarnings")->isVisible(), warning);
        QCOMPARE(f.apply()->isEnabled(), apply);
        if (!apply)
            return;
        GuiTest::click(f.apply());
        // Five bytes are compared, so that the zero ending the four-digit password is checked too.
        QCOMPARE(f.net.writes[0].image.mid(11828, 5), written);
    }

    // A device without a password: a GENERAL edit says why Apply stays off.
    void missingPasswordIsShown()
    {
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0).fill(11828, 8, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbRingTone"), 5));
        QVERIFY(!f.apply()->isEnabled());
        // The warning can be seen only once its page is open; on page 0 the user notices just that
        // Apply stays off after a valid ringtone change.
        f.tabs()->setCurrentIndex(7);
        QVERIFY(GuiTest::child<QLabel>(f.dialog, "lblAdminPasswordWarnings")->isVisible());
    }

    // Success makes the written values the new baseline, which clears the mark and turns Apply
    // off. A failure keeps the edit marked and Apply on, so the user can try again. A result for
    // device 9 changes nothing and shows no message.
    void writeResult_data()
    {
        QTest::addColumn<int>("resultId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("applyAfter");
        QTest::addColumn<QString>("markAfter");
        QTest::newRow("success") << int(DeviceId) << true << QStringList{"Device Correctly Updated"} << false
                                 << "plain";
        QTest::newRow("failure") << int(DeviceId) << false << QStringList{"Error Updating Device"} << true
                                 << "changed";
        QTest::newRow("another device") << 9 << true << QStringList{} << true << "changed";
    }
    void writeResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(bool, applyAfter);
        QFETCH(QString, markAfter);
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbSystemLanguage"), 0));
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // Forgets earlier prompts, so that the comparison below sees only what the write result
        // brings up.
        f.prompts.clear();
        emit f.net.Write_EepromAndFiles_Esit(uint16_t(resultId), ok);
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.apply()->isEnabled(), applyAfter);
        QCOMPARE(GuiTest::markOf(f.combo("cmbSystemLanguage")), markAfter);
        // After a successful write the registry's record takes over the output name from the
        // image: OUT1 is "Door" at 0x3500 + 6, and the record has to show the same.
        if (ok && resultId == DeviceId)
            QCOMPARE(f.devices.GetDeviceInfo("00:1A:2B:3C:4D:07").Relay1_Name, QString("Door"));
    }

    // Only a book changed: Apply writes the files alone, the book emptied in the written copy.
    void filesOnlyApply()
    {
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        f.tabs()->setCurrentIndex(5);
        const QByteArray book = TestTableFile(1024, 2).pokeU16Le(0, 0, 16).pokeText(0, 4, "Portal");
        emit f.net.FileReadedFromDevice(DeviceId, "address_book__integrations", true, book);
        // The arrival of a book is not an edit; Apply reacts only when its content is changed.
        QVERIFY(!f.apply()->isEnabled());
        // Emptying a book asks for confirmation inside the click, so the consent is queued first.
        f.prompts.answerQuestion(true);
        GuiTest::click(GuiTest::child<QPushButton>(GuiTest::child<QWidget>(f.dialog, "widgetIntegrationsAddressBook"),
                                                   "btnEmptyAddressBook"));
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // No field of the image was touched, so the write leaves the image out and carries only
        // files.
        QVERIFY(!f.net.writes[0].writeImage);
        QByteArray sent;
        QVERIFY(f.net.writes[0].files.Get_File("address_book__integrations", true, false, &sent, nullptr) == 0);
        // The expected book keeps its two 1024-byte rows, now without content: emptying clears the
        // records and does not shorten the file.
        QCOMPARE(sent, QByteArray(TestTableFile(1024, 2)));
    }

    void fileWithErrorsBlocksApply()
    {
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        f.answer({{ActionFiles[0], actionFile(3)}});
        // The error mark is set before the pick, because the pick makes the dialog work out the
        // state of Apply again. The ringtone change is valid in itself, so the marked file is what
        // keeps Apply off.
        f.dialog->fileTable()->Mark_FileLocal_AsContainingErrors(ActionFiles[0], 1);
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbRingTone"), 5));
        QVERIFY(!f.apply()->isEnabled());
    }

    // IN1 to local bell: both IN1 action files become Disabled (type 1, zeros) where they hold a record.
    void inputToLocalBell_data()
    {
        QTest::addColumn<int>("conversationRowSize");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("both files whole") << 512 << QStringList{};
        // Rows of 256 bytes make a file of 427 instead of 683 bytes, too small for a 512-byte
        // record. It has to stay as it was read, with a message, while the standby file is still
        // rewritten.
        QTest::newRow("conversation file short")
            << 256
            << QStringList{"The file \"action_settings__in1__status_changed_to_on__conversation_and_ringing_state\" "
                           "read from the device is too short: its settings cannot be edited"};
    }
    void inputToLocalBell()
    {
        QFETCH(int, conversationRowSize);
        QFETCH(QStringList, messages);
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        const QByteArray standby = actionFile(3);
        const QByteArray conversation = actionFile(3, conversationRowSize);
        f.answer({{ActionFiles[8], standby}, {ActionFiles[9], conversation}});
        f.tabs()->setCurrentIndex(2);
        auto* in1 = GuiTest::child<QWidget>(f.dialog, "widgetIN1Settings");
        GuiTest::clickIndicator(GuiTest::child<QCheckBox>(in1, "chkUseInputAsLocalBell"));
        QCOMPARE(f.prompts.texts(), messages);
        // Both groups are switched off in either row: that depends on the input's mode and not on
        // whether its files could be rewritten.
        QVERIFY(!GuiTest::child<QGroupBox>(f.dialog, "groupBox_IN1_StatusChangedToOn_StandbyState_Action_Settings")
                     ->isEnabled());
        QVERIFY(!GuiTest::child<QGroupBox>(
                     f.dialog, "groupBox_IN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings")
                     ->isEnabled());
        QByteArray local;
        f.dialog->fileTable()->Get_File(ActionFiles[8], true, false, &local, nullptr);
        QByteArray disabled(512, '\0');
        disabled[0] = 1;
        QCOMPARE(local, TestTableFile::header() + disabled + TestTableFile::trailer());
        f.dialog->fileTable()->Get_File(ActionFiles[9], true, false, &local, nullptr);
        // Equal sizes mean that the conversation file had a whole record: its 160 header bytes and
        // 11 trailer bytes stay and the record between them is replaced. Otherwise the file has to
        // match what was read, byte for byte.
        QCOMPARE(local, conversation.size() == standby.size() ? standby.left(160) + disabled + standby.right(11)
                                                              : conversation);
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // The mode byte of IN1 goes from 2, action mode in the image, to 1.
        QCOMPARE(int(f.net.writes[0].image.at(0x3400)), 1); // local bell
        // Back to actions: the groups come back, the Disabled records stay.
        GuiTest::clickIndicator(GuiTest::child<QCheckBox>(in1, "chkUseInputAsLocalBell"));
        QVERIFY(GuiTest::child<QGroupBox>(f.dialog, "groupBox_IN1_StatusChangedToOn_StandbyState_Action_Settings")
                    ->isEnabled());
        f.dialog->fileTable()->Get_File(ActionFiles[8], true, false, &local, nullptr);
        // The first two bytes after the header still hold type 1, little-endian. Switching back
        // does not restore the former type 3 action, so the user has to choose one again.
        QCOMPARE(local.mid(160, 2), QByteArray("\x01\x00", 2));
    }

    void inputInLocalBellLoadsWithGroupsOff()
    {
        Fixture f(27);
        // 0x3450 is the mode byte of IN2, 0x50 bytes after that of IN1. IN1 keeps mode 2, so the
        // two inputs load with opposite states and a mix-up between their groups would show.
        f.show(intercomImage(27, 2, 0, 0).pokeByte(0x3450, 1));
        QVERIFY(GuiTest::child<QGroupBox>(f.dialog, "groupBox_IN1_StatusChangedToOn_StandbyState_Action_Settings")
                    ->isEnabled());
        QVERIFY(!GuiTest::child<QGroupBox>(f.dialog, "groupBox_IN2_StatusChangedToOn_StandbyState_Action_Settings")
                     ->isEnabled());
    }

    void relayTest_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QList<int>>("relays");
        // A local output triggers relay 1 of the intercom alone. The remote row expects that same
        // trigger first and then relay 2 of device 12.
        QTest::newRow("local") << false << QList<int>{7} << QStringList{DeviceIp} << QList<int>{1};
        QTest::newRow("drives relay 2 of device 12")
            << true << QList<int>{7, 12} << QStringList{DeviceIp, "127.0.0.12"} << QList<int>{1, 2};
    }
    void relayTest()
    {
        QFETCH(bool, remote);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, addresses);
        QFETCH(QList<int>, relays);
        Fixture f(27);
        // OUT1 section 0x3500: remote flag +40, device ID +42..43 and relay +48..51 big-endian.
        TestImage image(intercomImage(27, 2, 0, 0));
        // The two numbers are big-endian, unlike the privacy time: device 12 becomes 00 0C at
        // 0x352A and relay 2 becomes 00 00 00 02 at 0x3530. Little-endian bytes would name another
        // device and relay.
        if (remote)
            image.pokeByte(0x3500 + 40, 1).pokeU16Be(0x3500 + 42, 12).pokeU32Be(0x3500 + 48, 2);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        f.tabs()->setCurrentIndex(3);
        GuiTest::click(GuiTest::child<QPushButton>(GuiTest::child<QWidget>(f.dialog, "widgetOUT1_Settings"),
                                                   "btnTrigOutput"));
        QCOMPARE(f.net.relays.size(), ids.size());
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(int(f.net.relays[i].deviceId), ids[i]);
            QCOMPARE(f.net.relays[i].address, addresses[i]);
            QCOMPARE(int(f.net.relays[i].relay), relays[i]);
        }
    }

    // After a successful unlink the dialog reloads from the image that comes with the signal and
    // opens page 7, without a message. After a failure it reports the error and keeps the user's
    // edits. A result for device 9 leaves everything as it was, the disabled state included.
    void unlinkResult_data()
    {
        QTest::addColumn<int>("resultId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("rings");
        QTest::newRow("unlinked") << int(DeviceId) << true << QStringList{} << 7 << "9";
        QTest::newRow("failed") << int(DeviceId) << false << QStringList{"Error Writing Device EEPROM"} << 0 << "1";
        QTest::newRow("another device") << 9 << true << QStringList{} << 0 << "1";
    }
    void unlinkResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(int, tab);
        QFETCH(QString, rings);
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // Puts an unsaved edit in place. With 3 rings loaded, 1 picked and 9 in the image sent
        // back, the text shown at the end tells which of the three states the dialog holds.
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbNumberOfRings"), 0));
        f.dialog->setEnabled(false); // as the cloud panel leaves it when it asks for the unlink
        f.prompts.clear();
        const QByteArray written = intercomImage(27, 2, 0, 0).pokeByte(11760, 9);
        emit f.net.Operation__UnlinkDeviceFromNorvaCloud__Finished(
            uint16_t(resultId), ok, ok ? "Device Unlinked From the Norva Cloud" : "Error Writing Device EEPROM",
            written, {});
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.tabs()->currentIndex(), tab);
        // A result for this device, good or bad, has to enable the dialog again, or the user would
        // be left with a window that does not react.
        QCOMPARE(f.dialog->isEnabled(), resultId == DeviceId);
        QCOMPARE(f.combo("cmbNumberOfRings")->currentText(), rings);
    }

    // The cloud panel disables the dialog when it asks for an unlink; the network manager runs it.
    void unlinkRequest_data()
    {
        QTest::addColumn<bool>("runner");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("network runs it") << true << QStringList{} << false;
    }
    void unlinkRequest()
    {
        QFETCH(bool, runner);
        QFETCH(QStringList, messages);
        QFETCH(bool, enabled);
        Fixture f(27);
        if (runner)
            QObject::connect(f.dialog, &VideoIntercomDialog::StartUnlinkDeviceFromNorvaCloud, &f.net,
                             &NetworkManagerDouble::OnStartUnlinkDeviceFromNorvaCloud);
        f.show(intercomImage(27, 2, 0, 0));
        auto* cloud = f.dialog->findChild<widget_tz_cloud_settings*>();
        QVERIFY(cloud);
        f.dialog->setEnabled(false); // as the panel leaves it before it asks
        // Emitted on the panel itself: the dialog has to pass the request on through its own
        // signal of the same name before the double can record it.
        emit cloud->StartUnlinkDeviceFromNorvaCloud(DeviceId);
        QCOMPARE(f.net.unlinks, runner ? QList<unsigned short>{DeviceId} : QList<unsigned short>{});
        QCOMPARE(f.prompts.texts(), messages);
        // Still disabled, because asking is not finishing: only the result signal, tested in
        // unlinkResult, gives the dialog back.
        QCOMPARE(f.dialog->isEnabled(), enabled);
    }

    // Walks one dialog through Escape, Cancel, Yes, No and a new show. The order matters, since
    // the ringtone edit made after Escape has to stay pending for each of the three questions.
    void escAndCloseQuestion()
    {
        Fixture f(27);
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // There is no edit yet, so the dialog stays open because Escape is ignored and not because
        // a question held it back.
        QTest::keyClick(f.dialog, Qt::Key_Escape);
        QVERIFY(f.dialog->isVisible());
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbRingTone"), 5));
        f.prompts.answerChoice(QMessageBox::Cancel);
        f.dialog->close();
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->currentDeviceId(), DeviceId);
        QVERIFY(f.dialog->findChild<widget_tz_cloud_settings*>()); // Cancel leaves the cloud panel in place
        f.prompts.answerChoice(QMessageBox::Yes);
        f.dialog->close();
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.net.writes.size(), 1); // Yes writes and stays
        // No write result has been emitted since Yes, so the edit still counts as unsaved and this
        // close asks again. No drops the edit and closes.
        f.prompts.answerChoice(QMessageBox::No);
        f.dialog->close();
        QVERIFY(!f.dialog->isVisible());
        // 0 means that no device is shown.
        QCOMPARE(f.dialog->currentDeviceId(), 0);
        // The close lets go of the shared base panel, so that a later show can take it in again.
        QVERIFY(!f.base.parentWidget());
        f.show(intercomImage(27, 2, 0, 0));
        QVERIFY(f.dialog->findChild<widget_tz_cloud_settings*>());
        // The ringtone dropped with No must not come back: the new show starts from the image,
        // with no mark on the field.
        QCOMPARE(GuiTest::markOf(f.combo("cmbRingTone")), QString("plain"));
    }
};

// Supplies main() with the application object that widgets need and runs the private slots as
// tests. The moc file is included below because a class with Q_OBJECT defined in a .cpp file needs
// its generated code in the same translation unit.
QTEST_MAIN(TestVideoIntercomDialog)
#include "tst_videointercomdialog.moc"
