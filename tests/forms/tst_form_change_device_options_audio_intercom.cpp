/*
 * Tests the option dialog of the audio intercom from loading an image to writing or dropping the
 * edits. Fixture connects the dialog to a double of the network manager: show() emits the load
 * signal, the dialog then asks for its 14 action files, and Apply hands the image and the files to
 * the double, which records them. The files are held in a table with a local copy, which is
 * edited, and a remote copy as read from the device; Apply depends on the differences and on the
 * validity of image and files together. Offline the device's own table takes the place of the
 * requests.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "forms/form_change_device_options_audio_intercom.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_sip_settings_codec.h"
#include "panels/widget_sip_settings_dtmf.h"
#include "panels/widget_tz_cloud_settings.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "intercomtestfiles.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QtTest>

namespace {

// Used in the image, the device record and the load signal alike. Answers that carry another ID
// must not change the dialog, which several tests check with 7 or 9.
constexpr unsigned short IntercomId = 6;
const QString Mac = QStringLiteral("00:1A:2B:3C:4D:06");

// The 14 files in the order the dialog asks for them.
const QStringList Files = {
    "action_settings__button_key__short_pressure__standby_state",
    "action_settings__button_key__short_pressure__conversation_and_ringing_state",
    "action_settings__button_s1__short_pressure__standby_state",
    "action_settings__button_s1__short_pressure__conversation_and_ringing_state",
    "action_settings__button_s2__short_pressure__standby_state",
    "action_settings__button_s2__short_pressure__conversation_and_ringing_state",
    "action_settings__button_s3__short_pressure__standby_state",
    "action_settings__button_s3__short_pressure__conversation_and_ringing_state",
    "action_settings__button_s4__short_pressure__standby_state",
    "action_settings__button_s4__short_pressure__conversation_and_ringing_state",
    "action_settings__in1__status_changed_to_on__standby_state",
    "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
    "action_settings__in2__status_changed_to_on__standby_state",
    "action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
};

// An 8118 image (model 22, 32768 bytes) of intercom 6 at 127.0.0.6, mask 255.0.0.0 (352): 4 rings
// (0x0500), ringtone 1 (0x0501), privacy 3600 s (0x1A00, 32-bit little-endian), noise off
// (0x0520), admin password "1357" (0x0540), both inputs running actions (mode 2 at 0x0B00, 0x0B40).
TestImage audioImage(uint8_t major = 1, uint8_t minor = 4, uint8_t patch = 0)
{
    // The gateway at 356 and the DNS server at 362 are not set here. sipNeeds() depends on that:
    // it fills in one of them to get the warning for the other.
    TestImage image(22, major, minor, patch);
    image.deviceId(IntercomId).ip(127, 0, 0, 6).poke(352, QByteArray::fromHex("ff000000"));
    image.pokeByte(0x0500, 4).pokeByte(0x0501, 1).pokeU32Le(0x1A00, 3600).pokeByte(0x0520, 0);
    image.pokeText(0x0540, "1357").pokeByte(0x0B00, 2).pokeByte(0x0B40, 2);
    return image;
}

struct Fixture : DialogFixture
{
    form_change_device_options_audio_intercom* dialog = nullptr;

    explicit Fixture(bool offline = false) : DialogFixture(offline)
    {
        // The record has to exist before an image is shown: the offline tests fetch the device's
        // own file table by this ID before they call show().
        devices.AddOrReplaceDevice(deviceRecord(IntercomId, Mac, "127.0.0.6", 0xCC, 22, "Hall"));
        dialog = new form_change_device_options_audio_intercom(&mainWindow, &base);
        bind(dialog);
        using D = form_change_device_options_audio_intercom;
        // These connections make the full circle: the double shows the dialog, the dialog asks the
        // double for files, and the double brings back the answers and the result of an unlink.
        QObject::connect(&net, &NetworkManagerDouble::Show_AudioIntercom_OptionsForm, dialog,
                         &D::OnShow_AudioIntercom_OptionsForm);
        QObject::connect(dialog, &D::ReadFileFromDevice, &net, &NetworkManagerDouble::OnReadFileFromDevice);
        QObject::connect(&net, &NetworkManagerDouble::FileReadedFromDevice, dialog, &D::OnFileReadedFromDevice);
        QObject::connect(&net, &NetworkManagerDouble::Operation__UnlinkDeviceFromNorvaCloud__Finished, dialog,
                         &D::OnOperation__UnlinkDeviceFromNorvaCloud__Finished);
    }
    // The body runs before the inherited members are destroyed, so the dialog goes while the main
    // window, the base panel and the double still exist.
    ~Fixture() { delete dialog; }

    void show(const QByteArray& image)
    {
        emit net.Show_AudioIntercom_OptionsForm(IntercomId, NetworkManagerDouble::ipBytes(127, 0, 0, 6), "127.0.0.6",
                                                image);
    }
    // Shown with every action file answered (type 3, "Trig Remote Relay").
    void showWithFiles(const QByteArray& image)
    {
        // Both must be set before show(), because the dialog sends its requests while it loads and
        // the double answers with what it holds then.
        net.answerFileReads = true;
        net.deviceFiles = IntercomTestFiles::actionFiles(Files, 3);
        show(image);
    }
    template <class T>
    T* child(const char* name)
    {
        return GuiTest::child<T>(dialog, name);
    }
    // The image of the latest write, or an empty array if nothing was written, so a missing write
    // fails the comparison instead of reading past the list.
    QByteArray writtenImage() { return net.writes.isEmpty() ? QByteArray() : net.writes.last().image; }
    // The local copy is the one the dialog edits. It stays apart from the remote copy until a
    // write succeeds, and the difference between them is what makes a file count as changed.
    QByteArray localFile(const QString& name)
    {
        QByteArray local, remote;
        dialog->fileTable()->Get_File(name, true, true, &local, &remote);
        return local;
    }
    QByteArray remoteFile(const QString& name)
    {
        QByteArray local, remote;
        dialog->fileTable()->Get_File(name, true, true, &local, &remote);
        return remote;
    }
};

} // namespace

// The audio intercom's option dialog against the network manager's double: its own fields, the
// action files, the local bell, the Apply rule, write and unlink results, the close question.
class TestAudioIntercomDialog : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsStoredValues_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("rings");
        QTest::addColumn<QString>("ringTone");
        QTest::addColumn<QString>("privacy");
        QTest::addColumn<bool>("noise");
        // The ringtone is stored counting from 0, so the stored 1 is shown as "Ring Tone 2"; the
        // number of rings is stored as it is, 4 as "4".
        QTest::newRow("stored values") << QByteArray(audioImage()) << "4" << "Ring Tone 2" << "1 Hour" << false;
        // 5400 seconds are 1.5 hours: the list shows hours and the image holds seconds.
        QTest::newRow("1.5 hours, noise on")
            << QByteArray(audioImage().pokeU32Le(0x1A00, 5400).pokeByte(0x0520, 1)) << "4" << "Ring Tone 2"
            << "1.5 Hours" << true;
        // Rings and ringtone show an empty selection, while a privacy time that is not listed
        // falls back to "Infinite". The image keeps the 5000 seconds, as
        // unlistedValuesStayAsStored() checks.
        QTest::newRow("values the lists lack")
            << QByteArray(audioImage().pokeByte(0x0500, 0).pokeByte(0x0501, 7).pokeU32Le(0x1A00, 5000)) << ""
            << "" << "Infinite" << false;
    }
    void loadShowsStoredValues()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, rings);
        QFETCH(QString, ringTone);
        QFETCH(QString, privacy);
        QFETCH(bool, noise);
        Fixture f;
        f.show(image);
        QCOMPARE(f.dialog->windowTitle(), QString("Intercom Settings"));
        QCOMPARE(f.child<QComboBox>("cmbNumberOfRings")->currentText(), rings);
        QCOMPARE(f.child<QComboBox>("cmbRingTone")->currentText(), ringTone);
        QCOMPARE(f.child<QComboBox>("cmbPrivacyTime")->currentText(), privacy);
        QCOMPARE(f.child<QComboBox>("cmbPrivacyTime")->count(), 17);
        QCOMPARE(f.child<QComboBox>("cmbPrivacyTime")->itemText(16), QString("24 Hours"));
        QCOMPARE(f.child<QCheckBox>("chkEnableNoiseAttenuation")->isChecked(), noise);
        auto* password = f.child<QLineEdit>("txtDeviceAdminPassword");
        QCOMPARE(password->text(), QString("1357"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Loading fills the widgets, which must not count as editing: Apply stays off until the
        // user changes something.
        QVERIFY(!f.apply()->isEnabled());
    }

    // Each edit writes its own field only, marks its combo and enables Apply; Apply sends the image.
    void ownFieldEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVector<int>>("offsets");
        QTest::addColumn<QByteArray>("bytes");
        // The list starts at 1, so index 9 stands for 10 rings and writes 0x0A.
        QTest::newRow("rings 10") << "cmbNumberOfRings" << 9 << "" << QVector<int>{0x0500} << QByteArray("\x0a", 1);
        QTest::newRow("ringtone 3") << "cmbRingTone" << 2 << "" << QVector<int>{0x0501} << QByteArray("\x02", 1);
        // 2.5 hours are 9000 seconds, 0x2328, stored as 28 23 00 00. The old 3600 is 10 0E 00 00,
        // so just the two low bytes differ and two offsets are expected.
        QTest::newRow("privacy 2.5 hours") << "cmbPrivacyTime" << 4 << "" << QVector<int>{0x1A00, 0x1A01}
                                           << QByteArray("\x28\x23", 2);
        // Infinite is stored as 0 seconds. The high bytes of 3600 are zero already, so again two
        // offsets change.
        QTest::newRow("privacy infinite") << "cmbPrivacyTime" << 0 << "" << QVector<int>{0x1A00, 0x1A01}
                                          << QByteArray("\x00\x00", 2);
        // The -1 is not used: this widget is no combo box, so the test clicks it.
        QTest::newRow("noise on") << "chkEnableNoiseAttenuation" << -1 << "" << QVector<int>{0x0520}
                                  << QByteArray("\x01", 1);
        // Each digit differs from its counterpart in "1357", so all four offsets show up as
        // changed; the byte behind them stays as it is.
        QTest::newRow("password") << "txtDeviceAdminPassword" << -1 << "2468" << QVector<int>{0x0540, 0x0541, 0x0542, 0x0543}
                                  << QByteArray("2468");
    }
    void ownFieldEdits()
    {
        QFETCH(QString, field);
        QFETCH(int, pick);
        QFETCH(QString, typed);
        QFETCH(QVector<int>, offsets);
        QFETCH(QByteArray, bytes);
        Fixture f;
        const QByteArray image = audioImage();
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        QWidget* widget = f.dialog->findChild<QWidget*>(field);
        QVERIFY(widget);
        // The password is on tab 4 and the other fields are on tab 0. The tab must be in front
        // before the widget can be clicked or typed into.
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(field == "txtDeviceAdminPassword" ? 4 : 0);
        // The kind of widget decides how the row edits it: pick an entry, type a text, or else
        // click the check box.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QVERIFY(GuiTest::pickComboItem(combo, pick));
            QCOMPARE(GuiTest::markOf(combo), QString("changed"));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            GuiTest::typeInto(edit, typed);
        } else {
            GuiTest::clickIndicator(widget);
        }
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QVERIFY(f.net.writes[0].writeImage);
        QCOMPARE(int(f.net.writes[0].size), 32768);
        const QByteArray written = f.writtenImage();
        // Compares the whole images, so a byte written anywhere outside the edited field makes the
        // row fail even if the field itself is right.
        QCOMPARE(changedOffsets(image, written), offsets);
        for (int i = 0; i < offsets.size(); ++i)
            QCOMPARE(written.at(offsets[i]), bytes.at(i));
    }

    void shortImageIsRefused()
    {
        Fixture f;
        // One byte less than the 32768 of a full image. The dialog must refuse it before taking
        // the device ID or asking for a file, so the ID stays 0 and no request is recorded.
        f.show(audioImage().bytes().left(32767));
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(int(f.dialog->currentDeviceId()), 0);
        QVERIFY(f.net.fileReads.isEmpty());
    }

    // A panel's pair decides with the rest: an invalid input name keeps Apply off whatever else
    // changed; made valid again, the other change enables Apply.
    void panelPairsTakePart()
    {
        Fixture f;
        f.show(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbRingTone"), 2));
        QVERIFY(f.apply()->isEnabled());
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(2);
        auto* name = GuiTest::child<QLineEdit>(f.child<QWidget>("widgetIN1Settings"), "txtInputName");
        // Spaces alone are not a valid name. The ringtone edit is still there and valid, but Apply
        // needs each part of the dialog to be valid.
        GuiTest::typeInto(name, "   ");
        QVERIFY(!f.apply()->isEnabled());
        GuiTest::typeInto(name, "Gate");
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        // IN1 at 0x0B00, its name at +2.
        QCOMPARE(f.writtenImage().mid(0x0B02, 5), QByteArray("Gate\0", 5));
    }

    void pickingTheStoredValueAgainUnmarks()
    {
        Fixture f;
        f.show(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        auto* ringTone = f.child<QComboBox>("cmbRingTone");
        QVERIFY(GuiTest::pickComboItem(ringTone, 0));
        QVERIFY(f.apply()->isEnabled());
        // Entry 1 is the value in the image. Apply goes off again because the edited state is
        // compared with the device's copy; it does not matter that the field was touched.
        QVERIFY(GuiTest::pickComboItem(ringTone, 1));
        QCOMPARE(GuiTest::markOf(ringTone), QString("plain"));
        QVERIFY(!f.apply()->isEnabled());
    }

    // A value the list lacks stays as stored while the other lists are edited.
    void unlistedValuesStayAsStored()
    {
        Fixture f;
        const QByteArray image = audioImage().pokeByte(0x0500, 0).pokeByte(0x0501, 7).pokeU32Le(0x1A00, 5000);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // Entry 1 is one hour: 5000 seconds, 88 13 00 00, become 3600, 10 0E 00 00. Rings 0 and
        // ringtone 7, which their lists lack, must come out of the write unchanged.
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbPrivacyTime"), 1));
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QCOMPARE(changedOffsets(image, f.writtenImage()), (QVector<int>{0x1A00, 0x1A01}));
        QCOMPARE(f.writtenImage().mid(0x1A00, 4), QByteArray::fromHex("100e0000"));
    }

    void shortPasswordKeepsApplyOff()
    {
        Fixture f;
        const QByteArray image = audioImage();
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(4);
        auto* password = f.child<QLineEdit>("txtDeviceAdminPassword");
        auto* warning = f.child<QLabel>("lblAdminPasswordWarnings");
        // The letter is dropped while typing, which leaves three digits and brings up the warning.
        GuiTest::typeInto(password, "24a6");
        QCOMPARE(password->text(), QString("246")); // digits only
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(), QString("ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4"));
        QVERIFY(!f.apply()->isEnabled());
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbRingTone"), 2)); // a valid edit elsewhere
        QVERIFY(!f.apply()->isEnabled());
        // The cursor is still behind the 6, so this key completes "2468". The warning goes, and
        // Apply comes on.
        QTest::keyClicks(password, "8");
        QVERIFY(!warning->isVisible());
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.writtenImage().mid(0x0540, 5), QByteArray("2468\0", 5));
    }

    void fileRequests_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void fileRequests()
    {
        QFETCH(bool, offline);
        Fixture f(offline);
        if (offline) {
            // The file goes into the device's own table before show(), as offline the dialog looks
            // there while loading. Just the first of the 14 is added, so exactly one editor can be
            // bound later.
            NorvaDevice_FileManager* own = f.devices.GetDeviceParameter_OfflineMode_FileManager(IntercomId);
            QVERIFY(own);
            own->AddFile(Files[0], IntercomTestFiles::actionFile(3));
        }
        f.show(audioImage());
        // Compares the pointers: offline the dialog works on the device's own table and not on a
        // copy, online it uses a table of its own.
        QCOMPARE(f.dialog->fileTable() == f.devices.GetDeviceParameter_OfflineMode_FileManager(IntercomId), offline);
        QStringList asked;
        for (const auto& request : f.net.fileReads) {
            asked << request.fileName;
            QCOMPARE(int(request.deviceId), int(IntercomId));
            // Files are read in the background: no progress display is asked for with any request.
            QVERIFY(!request.showProgress);
            QCOMPARE(int(request.progressKind), 2);
        }
        QCOMPARE(asked, offline ? QStringList{} : Files);
        // Offline the slot comes from the device's own table at once.
        const auto editors = f.dialog->findChildren<widget_action_settings*>();
        QCOMPARE(editors.size(), 14);
        // Online this stays 0 because the double has not been told to answer, so no editor has a
        // file yet. Offline it is 1, for the file added above.
        int bound = 0;
        for (const widget_action_settings* editor : editors)
            bound += editor->isBound() ? 1 : 0;
        QCOMPARE(bound, offline ? 1 : 0);
    }

    void fileAnswers_data()
    {
        QTest::addColumn<int>("answerId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("held");
        QTest::newRow("read") << int(IntercomId) << true << QStringList{} << 2 << true;
        // A failed read of an input's file shows an error and takes the user from the inputs tab
        // back to tab 0, and the file is not held.
        QTest::newRow("failed") << int(IntercomId) << false
                                << QStringList{"Error Reading Settings (action_settings__in1__status_changed_to_on__"
                                               "standby_state)"}
                                << 0 << false;
        // An answer with a foreign ID is dropped without a message, even though the file name is
        // one of the dialog's.
        QTest::newRow("another device") << 9 << true << QStringList{} << 2 << false;
    }
    void fileAnswers()
    {
        QFETCH(int, answerId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(int, tab);
        QFETCH(bool, held);
        Fixture f;
        f.show(audioImage());
        // The answer below is for an input's file, so the inputs tab is put in front first; this
        // way the jump to tab 0 after a failure can be told from staying.
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(2);
        f.prompts.clear();
        const QString name = Files[10];
        emit f.net.FileReadedFromDevice(uint16_t(answerId), name, ok, IntercomTestFiles::actionFile(3));
        QCOMPARE(f.prompts.texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(f.prompts.shown().first().icon, Prompts::Icon::Critical);
        QCOMPARE(f.child<QTabWidget>("tabWidget")->currentIndex(), tab);
        QCOMPARE(f.dialog->fileTable()->Is_FilePresent(name), held);
        if (!held)
            return;
        // A second answer for a file already held does not replace it.
        emit f.net.FileReadedFromDevice(IntercomId, name, true, IntercomTestFiles::actionFile(6));
        // The first answer had type 3 and this one type 6. Taking the second would overwrite edits
        // made since the first, so the held file must win.
        QCOMPARE(f.localFile(name), IntercomTestFiles::actionFile(3));
        // A file that is none of the dialog's is not taken in.
        emit f.net.FileReadedFromDevice(IntercomId, "address_book__intercoms", true, QByteArray(1200, '\0'));
        QVERIFY(!f.dialog->fileTable()->Is_FilePresent("address_book__intercoms"));
    }

    // The local bell on an input makes both its slots "Disabled" in their local copies (a file
    // too short for a record is skipped with a message) and disables its action groups; switching
    // back enables the groups and leaves the slots as they are.
    void localBellDisablesInputActions_data()
    {
        QTest::addColumn<bool>("shortFile");
        QTest::newRow("whole files") << false;
        QTest::newRow("conversation file too short") << true;
    }
    void localBellDisablesInputActions()
    {
        QFETCH(bool, shortFile);
        Fixture f;
        const QString standby = Files[12];
        const QString conversation = Files[13];
        // The record takes 512 bytes from 160, up to 671. This file has 271 bytes and ends 111
        // bytes into the record, so it cannot be edited and must be left as it is.
        const QByteArray shortBytes = QByteArray(160 + 100 + 11, '\x33');
        f.net.answerFileReads = true;
        f.net.deviceFiles = IntercomTestFiles::actionFiles(Files, 3);
        // Replaced before show(), so the dialog receives the short file as the device's answer.
        if (shortFile)
            f.net.deviceFiles[conversation] = shortBytes;
        f.show(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(2);
        f.child<QTabWidget>("tabWidgetInputsSettings")->setCurrentIndex(1);
        // Both inputs use the same child names, so the search starts at the panel of IN2; starting
        // at the dialog could find the check box of IN1.
        auto* bell = GuiTest::child<QCheckBox>(f.child<QWidget>("widgetIN2Settings"), "chkUseInputAsLocalBell");
        auto* standbyGroup = f.child<QGroupBox>("groupBox_IN2_StatusChangedToOn_StandbyState_Action_Settings");
        auto* conversationGroup =
            f.child<QGroupBox>("groupBox_IN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings");
        QVERIFY(standbyGroup->isEnabled());
        f.prompts.clear();
        GuiTest::clickIndicator(bell);
        QVERIFY(bell->isChecked());
        QVERIFY(!standbyGroup->isEnabled());
        QVERIFY(!conversationGroup->isEnabled());
        // Only the record from 160 to 671 is replaced. The two checks that follow make sure that
        // the bytes in front of it and behind it stay as read.
        QCOMPARE(f.localFile(standby).mid(160, 512), IntercomTestFiles::disabledRecord());
        QCOMPARE(f.localFile(standby).left(160), IntercomTestFiles::actionFile(3).left(160));
        QCOMPARE(f.localFile(standby).mid(672), IntercomTestFiles::actionFile(3).mid(672));
        // The remote copy keeps the actions as read. This is why the file counts as changed and
        // goes out with the write below.
        QCOMPARE(f.remoteFile(standby), IntercomTestFiles::actionFile(3));
        if (shortFile) {
            QCOMPARE(f.localFile(conversation), shortBytes);
            QCOMPARE(f.prompts.texts(),
                     QStringList{"The file \"" + conversation +
                                 "\" read from the device is too short: its settings cannot be edited"});
        } else {
            QCOMPARE(f.localFile(conversation).mid(160, 512), IntercomTestFiles::disabledRecord());
            QCOMPARE(f.prompts.texts(), QStringList{});
        }
        // IN1's slots are untouched.
        QCOMPARE(f.localFile(Files[10]), IntercomTestFiles::actionFile(3));
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        // The mode of IN2 goes from 2, run actions, to 1, local bell, so this edit changes the
        // image as well as the files.
        QCOMPARE(f.writtenImage().at(0x0B40), char(1));
        QVERIFY(f.net.writes[0].files.Is_FileLocal_DifferentFromRemote(standby));

        GuiTest::clickIndicator(bell);
        QVERIFY(standbyGroup->isEnabled());
        QVERIFY(conversationGroup->isEnabled());
        // Turning the bell off does not bring the earlier actions back: the user has to set them
        // anew.
        QCOMPARE(f.localFile(standby).mid(160, 512), IntercomTestFiles::disabledRecord());
    }

    // Offline the edits go into the device's own file table: a close that drops them gives the
    // files back as loaded; a written edit stays.
    void offlineFilesAfterClose_data()
    {
        QTest::addColumn<bool>("written");
        QTest::newRow("discarded with No") << false;
        QTest::newRow("written, then closed") << true;
    }
    void offlineFilesAfterClose()
    {
        QFETCH(bool, written);
        Fixture f(true);
        NorvaDevice_FileManager* own = f.devices.GetDeviceParameter_OfflineMode_FileManager(IntercomId);
        QVERIFY(own);
        // All 14 files are put in before show(), because offline nothing is requested and the
        // editors can bind only to what the table already holds.
        for (const QString& name : Files)
            own->AddFile(name, IntercomTestFiles::actionFile(3));
        f.show(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(2);
        GuiTest::clickIndicator(GuiTest::child<QCheckBox>(f.child<QWidget>("widgetIN1Settings"),
                                                          "chkUseInputAsLocalBell"));
        QCOMPARE(f.localFile(Files[10]).mid(160, 512), IntercomTestFiles::disabledRecord());
        if (written) {
            // Set before the click, so the double reports success at once. The edits then count as
            // stored, and the close below needs no answer to a question.
            f.net.writeAnswer = true;
            GuiTest::click(f.apply());
            QCOMPARE(f.net.writes.size(), 1);
        } else {
            // The answer must be waiting before close() is called, because the question comes up
            // inside that call.
            f.prompts.answerChoice(QMessageBox::No);
        }
        f.dialog->close();
        QVERIFY(!f.dialog->isVisible());
        QByteArray local, remote;
        // Reads the device's own table and not the dialog, as the point is what remains there
        // after closing: the disabled record if it was written, else the record as loaded.
        own->Get_File(Files[10], true, true, &local, &remote);
        QCOMPARE(local.mid(160, 512), written ? IntercomTestFiles::disabledRecord()
                                              : IntercomTestFiles::actionFile(3).mid(160, 512));
        // Holds in both cases: after a write both copies are the edited one, and after No both are
        // the loaded one, so the next load starts without changes.
        QCOMPARE(own->Is_AtLeastOneFile_Modified(), false);
    }

    void inputInLocalBellModeLoadsWithGroupsDisabled()
    {
        Fixture f;
        // Mode 1 is the local bell. The groups have to follow the stored mode at load and not just
        // a click; IN2 keeps mode 2 and its groups stay enabled.
        f.show(audioImage().pokeByte(0x0B00, 1));
        QVERIFY(!f.child<QGroupBox>("groupBox_IN1_StatusChangedToOn_StandbyState_Action_Settings")->isEnabled());
        QVERIFY(!f.child<QGroupBox>("groupBox_IN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings")
                     ->isEnabled());
        QVERIFY(f.child<QGroupBox>("groupBox_IN2_StatusChangedToOn_StandbyState_Action_Settings")->isEnabled());
    }

    // Only files changed: Apply writes the files and not the image; a file with errors keeps
    // Apply off.
    void applyWithOnlyFilesChanged()
    {
        Fixture f;
        f.showWithFiles(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        QVERIFY(!f.apply()->isEnabled());
        NorvaDevice_FileManager* files = f.dialog->fileTable();
        QByteArray edited = IntercomTestFiles::actionFile(1);
        // Changes the local copy and leaves the remote one, so the file now differs from what the
        // device has.
        files->UpdateFile(Files[2], true, false, edited);
        // Changing the table does not tell the dialog, so the signal has to be sent as an editor
        // would. The file is given by name, which is why the first editor found will do.
        emit f.dialog->findChildren<widget_action_settings*>().first()->FileChanged(Files[2]);
        QVERIFY(f.apply()->isEnabled());
        // The file is still changed, but marked with an error. OnFileChanged() makes the dialog
        // judge the table again, and errors weigh more than changes.
        files->Mark_FileLocal_AsContainingErrors(Files[2], 1);
        f.dialog->OnFileChanged(Files[2]);
        QVERIFY(!f.apply()->isEnabled());
        files->Mark_FileLocal_AsContainingErrors(Files[2], 0);
        f.dialog->OnFileChanged(Files[2]);
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // No field of the image was edited, so the write must carry the file alone and leave the
        // device's image as it is.
        QVERIFY(!f.net.writes[0].writeImage);
        QVERIFY(f.net.writes[0].files.Is_FileLocal_DifferentFromRemote(Files[2]));
    }

    // A SIP client that needs a gateway or DNS server the image lacks keeps Apply off and says so;
    // with both needs the DNS text stands. The client (572 of the SIP section at 0x1200) is on; the
    // server is given by name (576) or by an address outside 127/8 (408).
    void sipNeeds_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("warning");
        const TestImage client = audioImage().pokeByte(0x1200 + 572, 1);
        // Neither gateway nor DNS server is set here and a server name needs both. One label shows
        // one text, and DNS takes precedence.
        QTest::newRow("both: DNS text") << QByteArray(TestImage(client).pokeText(0x1200 + 576, "sip.example"))
                                        << "PLEASE, SET DNS IP ADDRESS";
        QTest::newRow("gateway") << QByteArray(TestImage(client)
                                                   .pokeText(0x1200 + 576, "sip.example")
                                                   .poke(362, QByteArray::fromHex("7f000035")))
                                 << "PLEASE, SET GATEWAY IP ADDRESS";
        QTest::newRow("DNS") << QByteArray(TestImage(client)
                                               .pokeText(0x1200 + 576, "sip.example")
                                               .poke(356, QByteArray::fromHex("7f000001")))
                             << "PLEASE, SET DNS IP ADDRESS";
        // The client is on but has no server name or outside address, so it needs neither a
        // gateway nor a DNS server.
        QTest::newRow("none") << QByteArray(client) << "";
    }
    void sipNeeds()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, warning);
        Fixture f;
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // A valid change, without which Apply would be off in each row and the last comparison
        // would say nothing about the warning.
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbRingTone"), 2));
        auto* label = f.child<QLabel>("lblGatewayOrDnsWarnings");
        QCOMPARE(label->isVisible(), !warning.isEmpty());
        if (!warning.isEmpty())
            QCOMPARE(label->text(), warning);
        QCOMPARE(f.apply()->isEnabled(), warning.isEmpty());
        // The DTMF and codec pages follow the client switch.
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(3);
        QVERIFY(f.dialog->findChild<widget_sip_settings_dtmf*>()->isVisible());
        QVERIFY(f.dialog->findChild<widget_sip_settings_codec*>()->isVisible());
    }

    void sipPagesHiddenWithTheClientOff()
    {
        Fixture f;
        f.show(audioImage());
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(3);
        QVERIFY(!f.dialog->findChild<widget_sip_settings_dtmf*>()->isVisible());
        QVERIFY(!f.dialog->findChild<widget_sip_settings_codec*>()->isVisible());
    }

    void writeResult_data() { DialogFixture::writeResultRows(IntercomId); }
    void writeResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(bool, applyAfter);
        Fixture f;
        f.showWithFiles(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        auto* rings = f.child<QComboBox>("cmbNumberOfRings");
        // Entry 0 is one ring where the image has 4. With the file edited below, both the image
        // and the files have changes when Apply is clicked.
        QVERIFY(GuiTest::pickComboItem(rings, 0));
        f.dialog->fileTable()->UpdateFile(Files[0], true, false, IntercomTestFiles::actionFile(1));
        f.dialog->OnFileChanged(Files[0]);
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        f.prompts.clear();
        // The double was not set to answer writes, so the result is sent by hand. This allows a
        // failure or the ID of another device.
        emit f.net.Write_EepromAndFiles_Esit(uint16_t(resultId), ok);
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.apply()->isEnabled(), applyAfter);
        // Only a success for this very device makes the edits the new device copy. In the other
        // cases the mark and the changed file must remain, so the user can try again.
        const bool written = ok && resultId == IntercomId;
        QCOMPARE(GuiTest::markOf(rings), QString(written ? "plain" : "changed"));
        QCOMPARE(f.dialog->fileTable()->Is_AtLeastOneFile_Modified(), !written);
        if (!written)
            return;
        // The device's copy is now the edited one: picking the old value again is a change.
        QVERIFY(GuiTest::pickComboItem(rings, 3));
        // Entry 3 is the 4 rings of the first image. The device now has 1, so the value that was
        // once plain is a change.
        QCOMPARE(GuiTest::markOf(rings), QString("changed"));
        QVERIFY(f.apply()->isEnabled());
    }

    void unlinkResult_data()
    {
        QTest::addColumn<int>("resultId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("editsKept");
        // A successful unlink loads the image that came with the result, which replaces the edits
        // and puts tab 4 in front. The other two rows leave the user on tab 1 with the edits.
        QTest::newRow("unlinked") << int(IntercomId) << true << QStringList{} << 4 << false;
        QTest::newRow("failed") << int(IntercomId) << false << QStringList{"Error Writing Device EEPROM"} << 1
                                << true;
        QTest::newRow("another device") << 7 << true << QStringList{} << 1 << true;
    }
    void unlinkResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(int, tab);
        QFETCH(bool, editsKept);
        Fixture f;
        f.show(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbNumberOfRings"), 0));
        f.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
        f.dialog->setEnabled(false); // as the cloud panel leaves it when it asks for the unlink
        f.prompts.clear();
        // The image as the unlink wrote it, told apart by its number of rings.
        const QByteArray written = audioImage().pokeByte(0x0500, 9);
        emit f.net.Operation__UnlinkDeviceFromNorvaCloud__Finished(
            uint16_t(resultId), ok, ok ? "Device Unlinked From the Norva Cloud" : "Error Writing Device EEPROM",
            written, {});
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.child<QTabWidget>("tabWidget")->currentIndex(), tab);
        // A result for this device unlocks the dialog whether it succeeded or not. One for another
        // device leaves it locked, as its own result is still to come.
        QCOMPARE(f.dialog->isEnabled(), resultId == IntercomId);
        // In the row for another device the dialog itself is disabled, which makes isEnabled()
        // false for the button too. The attribute tells whether the button was disabled on its own
        // account.
        QCOMPARE(!f.apply()->testAttribute(Qt::WA_ForceDisabled), editsKept);
        // "1" is the unsaved edit from above and "9" comes from the image of the unlink, so the
        // text shows which of the two the dialog holds.
        QCOMPARE(f.child<QComboBox>("cmbNumberOfRings")->currentText(), QString(editsKept ? "1" : "9"));
    }

    void escAndCloseQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("writes");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << 0;
        QTest::newRow("no") << int(QMessageBox::No) << false << 0;
        // Yes starts the write but does not close the dialog: the double gives no result here, so
        // the dialog stays open with its device ID.
        QTest::newRow("yes") << int(QMessageBox::Yes) << true << 1;
    }
    void escAndCloseQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(int, writes);
        Fixture f;
        f.show(audioImage());
        QVERIFY(GuiTest::showActive(f.dialog));
        // Escape normally closes a dialog. Here it must do nothing, or a stray key could end the
        // editing without the question.
        QTest::keyClick(f.dialog, Qt::Key_Escape);
        QVERIFY(f.dialog->isVisible());
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbRingTone"), 0));
        f.prompts.clear();
        f.prompts.answerChoice(answer);
        f.dialog->close();
        QCOMPARE(f.prompts.texts(), QStringList{"The device settings has been modified.\nDo you want to save your changes?"});
        QCOMPARE(f.dialog->isVisible(), open);
        QCOMPARE(f.net.writes.size(), writes);
        QCOMPARE(int(f.dialog->currentDeviceId()), open ? int(IntercomId) : 0);
        // The cloud panel and the base panel are shared and just lent to the dialog. Closing gives
        // them back, so the one is no longer found inside the dialog and the other has no parent.
        QCOMPARE(bool(f.dialog->findChild<widget_tz_cloud_settings*>()), open);
        QCOMPARE(f.base.parentWidget() != nullptr, open);
    }

    void closeWithNothingChangedAsksNothing()
    {
        Fixture f;
        f.show(audioImage());
        f.dialog->close();
        QCOMPARE(f.prompts.texts(), QStringList{});
        QVERIFY(!f.dialog->isVisible());
        // With ID 0 the dialog belongs to no device, so answers that arrive later find nothing to
        // match.
        QCOMPARE(int(f.dialog->currentDeviceId()), 0);
        f.show(audioImage()); // the next load takes the panels back
        QVERIFY(f.dialog->findChild<widget_tz_cloud_settings*>());
        QCOMPARE(f.base.parentWidget(), f.child<QWidget>("widgetOptionsBase"));
    }
};

QTEST_MAIN(TestAudioIntercomDialog)
#include "tst_form_change_device_options_audio_intercom.moc"
