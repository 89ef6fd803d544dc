/*
 * Drives a real form_change_device_options_intercom with Qt signals and simulated input, then
 * checks what it displays, what it asks of NetworkManagerDouble and which bytes it sends back.
 * Each test row builds its own Fixture, emits Show_IntercomOptionsForm with an image from
 * intercomImage, acts on child widgets found by object name and reads what the double recorded in
 * writes, fileReads or relays. Saved edits are judged by the list of offsets that differ between
 * the loaded and the sent image, so a stray byte fails a row as surely as a missing one. Message
 * boxes are followed through prompts, which keeps their texts and supplies a prepared answer.
 * Whatever the double should answer with must be set before the action that triggers the request.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "common/testtablefile.h"
#include "forms/form_change_device_options_intercom.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_address_book.h"
#include "panels/widget_device_output_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_tz_cloud_settings.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "intercomtestfiles.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QtTest>

namespace {

// Must agree with the device record added in Fixture and the address passed by show(). The relay
// rows also spell this ID out as 8.
constexpr unsigned short IntercomId = 8;

// The 12 action files in the order the dialog asks for them.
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

// A video intercom image (32768 bytes) of intercom 8 at 127.0.0.8: 3 rings (11760), ringtone 1
// (11761), mic not muted (11762), Italian (11764 = 1), Black (11766 = 1), noise on (11770),
// privacy 7200 s (7522, little-endian), admin password "4321" (11828), a 32-character binding code
// (cloud section 11856, code at +64), inputs running actions (13312, 13392 mode 2).
TestImage intercomImage(uint16_t model, uint8_t major, uint8_t minor, uint8_t patch)
{
    // The model argument selects the product: 17 is the 8113, 19 the 8114 and 21 the 8115. Tests
    // poke further bytes over this base image, so changing a default here shifts the expectations
    // of many rows.
    TestImage image(model, major, minor, patch);
    image.deviceId(IntercomId).ip(127, 0, 0, 8).poke(352, QByteArray::fromHex("ff000000"));
    image.pokeByte(11760, 3).pokeByte(11761, 1).pokeByte(11762, 0).pokeByte(11764, 1).pokeByte(11766, 1);
    image.pokeByte(11770, 1).pokeU32Le(7522, 7200).pokeText(11828, "4321");
    image.pokeText(11856 + 64, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    image.pokeByte(13312, 2).pokeByte(13392, 2);
    return image;
}

// Joins the dialog to the doubles held by DialogFixture. Requests leave the dialog as signals and
// results come back as signals, so a test can play the network side by emitting from net.
struct Fixture : DialogFixture
{
    form_change_device_options_intercom* dialog = nullptr;

    explicit Fixture(bool offline = false) : DialogFixture(offline)
    {
        devices.AddOrReplaceDevice(deviceRecord(IntercomId, "00:1A:2B:3C:4D:08", "127.0.0.8", 0xCC, 17, "Flat 8"));
        devices.AddOrReplaceDevice(deviceRecord(12, "00:1A:2B:3C:4D:0C", "127.0.0.12", 0xCC, 20, "Relays"));
        dialog = new form_change_device_options_intercom(&mainWindow, &base);
        bind(dialog);
        using D = form_change_device_options_intercom;
        QObject::connect(&net, &NetworkManagerDouble::Show_IntercomOptionsForm, dialog, &D::OnShow_IntercomOptionsForm);
        // This connection and the next form a round trip: the dialog's request reaches the double,
        // and the double's answer returns through FileReadedFromDevice. Without the second one no
        // file would ever reach the dialog's file table.
        QObject::connect(dialog, &D::ReadFileFromDevice, &net, &NetworkManagerDouble::OnReadFileFromDevice);
        QObject::connect(&net, &NetworkManagerDouble::FileReadedFromDevice, dialog, &D::OnFileReadedFromDevice);
        QObject::connect(dialog, &D::TrigRemoteRelay, &net, &NetworkManagerDouble::OnTrigRemoteRelay);
        QObject::connect(&net, &NetworkManagerDouble::Operation__UnlinkDeviceFromNorvaCloud__Finished, dialog,
                         &D::OnOperation__UnlinkDeviceFromNorvaCloud__Finished);
    }
    // The body of this destructor runs before the base class is torn down, so the dialog is gone
    // while the window, device list and network double it was built on still exist.
    ~Fixture() { delete dialog; }

    // Loads through the signal rather than by calling the slot, so the connection is exercised
    // too. The ID and IP passed here are fixed; an image for another device would need its own
    // emit.
    void show(const QByteArray& image)
    {
        emit net.Show_IntercomOptionsForm(IntercomId, NetworkManagerDouble::ipBytes(127, 0, 0, 8), "127.0.0.8", image);
    }
    template <class T>
    T* child(const char* name)
    {
        return GuiTest::child<T>(dialog, name);
    }
    QTabWidget* tabs() { return child<QTabWidget>("tabWidget"); }
    // Returns the image of the latest write, or an empty array when nothing was sent, because
    // last() must not be called on an empty list.
    QByteArray writtenImage() { return net.writes.isEmpty() ? QByteArray() : net.writes.last().image; }
};

// QIcon has no equality operator, so icons are compared by the pixels they render at one fixed
// size.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

// The option dialog of the video intercoms 8113/8114/8115 against the network manager's double:
// own fields and the 8113's firmware gates, capability flags, address books on demand, the relay
// test, the binding code, write and unlink results, the close question.
class TestIntercomDialog : public QObject
{
    Q_OBJECT

private slots:
    // The same stored bytes are loaded under different models and versions, so a differing
    // expectation comes from the firmware gate alone. With 8113 1.2.9 the image still holds
    // Italian and Black, yet the dialog must show English and White; 1.0.4 additionally shows the
    // stored noise flag as off.
    void loadShowsStoredValues_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("noise");
        QTest::addColumn<QString>("privacy");
        QTest::newRow("8113 1.3.0") << QByteArray(intercomImage(17, 1, 3, 0)) << "Italian" << "Black" << true
                                    << "2 Hours";
        QTest::newRow("8113 1.2.9: English and White")
            << QByteArray(intercomImage(17, 1, 2, 9)) << "English" << "White" << true << "2 Hours";
        QTest::newRow("8113 1.0.4: noise cleared")
            << QByteArray(intercomImage(17, 1, 0, 4)) << "English" << "White" << false << "2 Hours";
        QTest::newRow("8114 1.0.0: no gates") << QByteArray(intercomImage(19, 1, 0, 0)) << "Italian" << "Black" << true
                                             << "2 Hours";
        // Language 9, style 0 and 5000 seconds match no list entry, so each combo must fall back
        // to its default text. Version 2.0.0 is used so that no gate can be the cause.
        QTest::newRow("8115, values the lists lack")
            << QByteArray(intercomImage(21, 2, 0, 0).pokeByte(11764, 9).pokeByte(11766, 0).pokeU32Le(7522, 5000))
            << "English" << "White" << true << "Infinite";
    }
    void loadShowsStoredValues()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, language);
        QFETCH(QString, style);
        QFETCH(bool, noise);
        QFETCH(QString, privacy);
        Fixture f;
        f.show(image);
        QCOMPARE(f.dialog->windowTitle(), QString("Intercom Settings"));
        QCOMPARE(f.dialog->size(), QSize(851, 731));
        QCOMPARE(f.child<QComboBox>("cmbNumberOfRings")->currentText(), QString("3"));
        // The ring tone is stored from zero but labelled from one: stored 1 is shown as "Ring Tone
        // 2". The number of rings has no such shift in its label, so stored 3 reads "3".
        QCOMPARE(f.child<QComboBox>("cmbRingTone")->currentText(), QString("Ring Tone 2"));
        QCOMPARE(f.child<QComboBox>("cmbSystemLanguage")->currentText(), language);
        QCOMPARE(f.child<QComboBox>("cmbUI_Style")->currentText(), style);
        QCOMPARE(f.child<QComboBox>("cmbPrivacyTime")->currentText(), privacy);
        QCOMPARE(f.child<QCheckBox>("chkEnableNoiseAttenuation")->isChecked(), noise);
        QCOMPARE(f.child<QLineEdit>("txtDeviceAdminPassword")->text(), QString("4321"));
        QCOMPARE(f.child<QLineEdit>("txtDeviceAdminPassword")->echoMode(), QLineEdit::Password);
        QVERIFY(!f.child<QGroupBox>("grpMirtaSettings")->isVisible());
        QVERIFY(!f.child<QLineEdit>("txtDeviceBindingCode")->isVisible());
        // Loading must not count as an edit, even in the rows where the text shown differs from
        // the stored value because of a gate or a fallback.
        QVERIFY(!f.apply()->isEnabled());
    }

    // Each edit writes exactly its field (literal offsets) and Apply sends it.
    void ownFieldEdits_data()
    {
        // In the pick column, -1 marks a check box, which is toggled instead of picked from. The
        // offsets list only bytes that really change, so each row's new value has to differ from
        // the one in intercomImage.
        QTest::addColumn<uint16_t>("model");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QVector<int>>("offsets");
        QTest::addColumn<QByteArray>("bytes");
        // List position and stored value are related differently per field. Rings and UI style
        // store the index plus one (index 0 gives 1, White at index 1 gives 2), while ring tone
        // and language store the index itself.
        QTest::newRow("rings 1") << uint16_t(17) << "cmbNumberOfRings" << 0 << QVector<int>{11760}
                                 << QByteArray("\x01", 1);
        QTest::newRow("ringtone 3") << uint16_t(17) << "cmbRingTone" << 2 << QVector<int>{11761}
                                    << QByteArray("\x02", 1);
        QTest::newRow("French") << uint16_t(17) << "cmbSystemLanguage" << 2 << QVector<int>{11764}
                                << QByteArray("\x02", 1);
        QTest::newRow("White") << uint16_t(19) << "cmbUI_Style" << 1 << QVector<int>{11766} << QByteArray("\x02", 1);
        // 24 hours is 86400 seconds, 0x00015180, stored little-endian as 80 51 01 00. The loaded
        // 7200 is 20 1C 00 00, so the fourth byte at 7525 stays 0 and only three offsets are
        // expected.
        QTest::newRow("privacy 24 hours") << uint16_t(21) << "cmbPrivacyTime" << 16 << QVector<int>{7522, 7523, 7524}
                                          << QByteArray("\x80\x51\x01", 3);
        QTest::newRow("mic muted") << uint16_t(17) << "chkStartCameraRecallMute" << -1 << QVector<int>{11762}
                                   << QByteArray("\x01", 1);
        // The explicit length is needed: built from the literal alone, the array would end at the
        // zero byte and be empty.
        QTest::newRow("noise off") << uint16_t(17) << "chkEnableNoiseAttenuation" << -1 << QVector<int>{11770}
                                   << QByteArray("\x00", 1);
    }
    void ownFieldEdits()
    {
        QFETCH(uint16_t, model);
        QFETCH(QString, field);
        QFETCH(int, pick);
        QFETCH(QVector<int>, offsets);
        QFETCH(QByteArray, bytes);
        Fixture f;
        // Version 2.3.0 lies above the gates tested in firmwareGates, so every field in the rows
        // can be edited.
        const QByteArray image = intercomImage(model, 2, 3, 0);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        QWidget* widget = f.dialog->findChild<QWidget*>(field);
        QVERIFY(widget);
        // The widget's type decides how it is operated. Only combos are checked for the "changed"
        // mark here; for check boxes the written byte is the proof.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QVERIFY(GuiTest::pickComboItem(combo, pick));
            QCOMPARE(GuiTest::markOf(combo), QString("changed"));
        } else {
            GuiTest::clickIndicator(widget);
        }
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QVERIFY(f.net.writes[0].writeImage);
        // Compares positions first and values afterwards, so a write that also disturbs a
        // neighbouring field is caught even if the intended byte is right.
        QCOMPARE(changedOffsets(image, f.writtenImage()), offsets);
        for (int i = 0; i < offsets.size(); ++i)
            QCOMPARE(f.writtenImage().at(offsets[i]), bytes.at(i));
    }

    // The 8113's gates: a press on a locked combo is refused with its box and the list stays shut;
    // ticking noise attenuation on old firmware is refused and the box stays clear.
    void firmwareGates_data()
    {
        // The rows sit on both sides of each limit: language and UI style open at 1.3.0, noise
        // attenuation at 1.0.5. The 8114 and 8115 rows use versions below the limits to show that
        // these gates apply to the 8113 only. An empty refusal means the control must work.
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("refusal");
        const QString locked = "To edit this setting please update the firmware on the device to the latest version "
                               "(This feature is not available with the current firmware)";
        const QString unsupported =
            "The device current firmware version does not support this feature, please update to the latest firmware";
        QTest::newRow("8113 1.2.9 language") << QByteArray(intercomImage(17, 1, 2, 9)) << "cmbSystemLanguage" << locked;
        QTest::newRow("8113 1.2.9 UI style") << QByteArray(intercomImage(17, 1, 2, 9)) << "cmbUI_Style" << locked;
        QTest::newRow("8113 1.0.4 noise") << QByteArray(intercomImage(17, 1, 0, 4).pokeByte(11770, 0))
                                          << "chkEnableNoiseAttenuation" << unsupported;
        QTest::newRow("8113 1.3.0 language") << QByteArray(intercomImage(17, 1, 3, 0)) << "cmbSystemLanguage" << "";
        // Noise is poked to 0 because the test clicks once and expects the box ticked. With the
        // default of 1 the same click would untick it and the row would fail on firmware that
        // allows the change.
        QTest::newRow("8113 1.0.5 noise") << QByteArray(intercomImage(17, 1, 0, 5).pokeByte(11770, 0))
                                          << "chkEnableNoiseAttenuation" << "";
        QTest::newRow("8114 1.2.9 UI style") << QByteArray(intercomImage(19, 1, 2, 9)) << "cmbUI_Style" << "";
        QTest::newRow("8115 1.0.0 noise") << QByteArray(intercomImage(21, 1, 0, 0).pokeByte(11770, 0))
                                          << "chkEnableNoiseAttenuation" << "";
    }
    void firmwareGates()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, control);
        QFETCH(QString, refusal);
        Fixture f;
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        QWidget* widget = f.dialog->findChild<QWidget*>(control);
        QVERIFY(widget);
        // Drops anything recorded during load, so the comparison below sees only boxes caused by
        // the click.
        f.prompts.clear();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QTest::mouseClick(combo, Qt::LeftButton);
            // The popup's visibility is the evidence: an allowed press opens the list, a refused
            // one leaves it shut. The list is then closed so that it does not take later input.
            QCOMPARE(combo->view()->isVisible(), refusal.isEmpty());
            combo->hidePopup();
        } else {
            GuiTest::clickIndicator(widget);
            QCOMPARE(static_cast<QCheckBox*>(widget)->isChecked(), refusal.isEmpty());
        }
        QCOMPARE(f.prompts.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        if (refusal.isEmpty())
            return;
        QVERIFY(!f.apply()->isEnabled());
        // A change elsewhere writes nothing into the locked field, and nothing there is marked.
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbNumberOfRings"), 5));
        GuiTest::click(f.apply());
        QCOMPARE(changedOffsets(image, f.writtenImage()), QVector<int>{11760});
        QCOMPARE(GuiTest::markOf(f.child<QComboBox>("cmbSystemLanguage")), QString("plain"));
    }

    void recallTabIcon_data()
    {
        QTest::addColumn<uint16_t>("model");
        QTest::addColumn<QString>("icon");
        QTest::newRow("8113") << uint16_t(17) << ":/images/IconKeys/IconKey_CamerRecall20x20.png";
        QTest::newRow("8114") << uint16_t(19) << ":/images/IconKeys/IconKey_Answer20x20.png";
        QTest::newRow("8115") << uint16_t(21) << ":/images/IconKeys/IconKey_Answer20x20.png";
    }
    void recallTabIcon()
    {
        QFETCH(uint16_t, model);
        QFETCH(QString, icon);
        Fixture f;
        f.show(intercomImage(model, 2, 0, 0));
        auto* buttons = f.child<QTabWidget>("tabWidgetButtonsSettings");
        QCOMPARE(buttons->tabText(3), QString("RECALL"));
        // Two null icons would render to equal null images, so the expected icon is checked first
        // to keep the comparison below meaningful.
        QVERIFY(!QIcon(icon).isNull());
        QCOMPARE(iconImage(buttons->tabIcon(3)), iconImage(QIcon(icon)));
    }

    // Registration switch from 2.1.0 (patch compared), media preview from 2.2 on the SIP page.
    void sipCapabilities_data()
    {
        // Three versions separate the two limits: at 2.1.0 the registration box is already free
        // while the preview box is still locked, so tying both to one limit would fail that row.
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("registration");
        QTest::addColumn<bool>("preview");
        QTest::newRow("2.0.9") << QByteArray(intercomImage(17, 2, 0, 9)) << false << false;
        QTest::newRow("2.1.0") << QByteArray(intercomImage(17, 2, 1, 0)) << true << false;
        QTest::newRow("2.2.0") << QByteArray(intercomImage(17, 2, 2, 0)) << true << true;
    }
    void sipCapabilities()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, registration);
        QFETCH(bool, preview);
        Fixture f;
        f.show(image);
        auto* sip = f.child<QWidget>("widgetSipSettingsBase");
        QCOMPARE(GuiTest::isFirmwareLocked(GuiTest::child<QCheckBox>(sip, "chkSipRegistrationEnabled")),
                 !registration);
        QCOMPARE(GuiTest::isFirmwareLocked(GuiTest::child<QCheckBox>(sip, "chkEnableVideoPreview")), !preview);
    }

    void actionFilesAskedAtLoad()
    {
        Fixture f;
        f.show(intercomImage(17, 2, 0, 0));
        // Names are collected in the order of the requests, so the comparison with ActionFiles
        // checks sequence as well as content. These reads run without progress display, unlike the
        // address book reads.
        QStringList asked;
        for (const auto& request : f.net.fileReads) {
            asked << request.fileName;
            QVERIFY(!request.showProgress);
            QCOMPARE(int(request.progressKind), 2);
        }
        QCOMPARE(asked, ActionFiles);
        // There must be one action widget for each requested file; adding an action means
        // extending ActionFiles and this count together.
        QCOMPARE(f.dialog->findChildren<widget_action_settings*>().size(), 12);
    }

    // Address books are asked for when their tab is first shown, with the settings window's
    // progress; a book held is not asked for again; a failed read names the file and goes back to
    // GENERAL, and the next visit asks again.
    void addressBooksOnDemand_data()
    {
        // The last column is the list of element types the tab's book offers, in order. The two
        // books of call partners differ only in their first entry, and the outputs book offers a
        // single type.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("intercoms") << 5 << "address_book__intercoms"
                                   << QStringList{"Norva Intercom", "SIP (Voip) Device", "SIP (Voip) Device (Direct IP)"};
        QTest::newRow("cameras") << 6 << "address_book__cameras"
                                 << QStringList{"Norva Door Panel", "SIP (Voip) Device", "SIP (Voip) Device (Direct IP)"};
        QTest::newRow("services") << 7 << "address_book__outputs" << QStringList{"Output on Norva Device"};
    }
    void addressBooksOnDemand()
    {
        QFETCH(int, tab);
        QFETCH(QString, file);
        QFETCH(QStringList, types);
        Fixture f;
        f.show(intercomImage(17, 2, 1, 0));
        // The action files asked for at load are in this list too; clearing it lets the counts
        // below refer to address book reads alone.
        f.net.fileReads.clear();
        f.net.answerFileReads = true; // the book is missing on the device: "not ok"
        f.prompts.clear();
        f.tabs()->setCurrentIndex(tab);
        QCOMPARE(f.net.fileReads.size(), 1);
        QCOMPARE(f.net.fileReads[0].fileName, file);
        QVERIFY(f.net.fileReads[0].showProgress);
        QCOMPARE(int(f.net.fileReads[0].progressKind), 2);
        QCOMPARE(f.prompts.texts(), QStringList{"Error Reading Settings (" + file + ")"});
        // Going back to the first tab also makes the retry possible: setting the index to the tab
        // already current would emit no change, and no second request would follow.
        QCOMPARE(f.tabs()->currentIndex(), 0);

        // The file now exists on the double with one filled record, which is why the book reports
        // one element further down.
        f.net.deviceFiles.insert(file, TestTableFile(1024, 50).pokeU16Le(0, 0, 2).pokeText(0, 8, "Flat 9"));
        f.tabs()->setCurrentIndex(tab);
        QCOMPARE(f.net.fileReads.size(), 2);
        QVERIFY(f.dialog->fileTable()->Is_FilePresent(file));
        // Leaving the tab and returning must keep the request count at 2, since the file table
        // already holds the book.
        f.tabs()->setCurrentIndex(0);
        f.tabs()->setCurrentIndex(tab);
        QCOMPARE(f.net.fileReads.size(), 2);
        // Searched below the tab's own page, so a book belonging to another tab cannot be picked
        // up by mistake.
        auto* book = f.tabs()->widget(tab)->findChild<widget_address_book*>();
        QVERIFY(book);
        QCOMPARE(int(book->numberOfElements()), 1);
        auto* combo = GuiTest::child<QComboBox>(book, "cmbElementType");
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QCOMPARE(offered, types);
    }

    void relayTest_data()
    {
        // The three lists run in parallel, one position per expected relay command and in sending
        // order. OUT1 first drives its own relay 1 on device 8 and then relay 2 on device 12; OUT2
        // has no remote flag set and yields one command.
        QTest::addColumn<int>("output");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QList<int>>("relays");
        QTest::newRow("OUT1 drives relay 2 of device 12")
            << 1 << QList<int>{8, 12} << QStringList{"127.0.0.8", "127.0.0.12"} << QList<int>{1, 2};
        QTest::newRow("OUT2 local") << 2 << QList<int>{8} << QStringList{"127.0.0.8"} << QList<int>{2};
    }
    void relayTest()
    {
        QFETCH(int, output);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, addresses);
        QFETCH(QList<int>, relays);
        Fixture f;
        // OUT1 (13568): remote flag +40, device ID +42..43 and relay +48..51 big-endian.
        f.show(intercomImage(17, 2, 0, 0).pokeByte(13568 + 40, 1).pokeU16Be(13568 + 42, 12).pokeU32Be(13568 + 48, 2));
        // Relies on findChildren returning the panels in output order: output 1 is index 0, output
        // 2 is index 1. Creating the panels in another order would make this test trigger the
        // wrong one.
        auto* panel = f.dialog->findChildren<widget_device_output_settings*>().at(output - 1);
        emit panel->TrigOutput(uint32_t(output));
        QCOMPARE(f.net.relays.size(), ids.size());
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(int(f.net.relays[i].deviceId), ids[i]);
            QCOMPARE(f.net.relays[i].address, addresses[i]);
            QCOMPARE(int(f.net.relays[i].relay), relays[i]);
        }
    }

    // The binding code stays hidden: a device without a whole code can still be saved; a code put into
    // the field must be whole (32 characters).
    void bindingCodeAsLoadedIsAccepted_data()
    {
        // The rows separate a code that was loaded from one that was typed. "ABC" already in the
        // image does not block saving, while "XYZ" typed over a whole code does.
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("typed"); // null: the field is left alone
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QVector<int>>("changed");
        // Typing 9876 over 4321 changes all four digits, so all four offsets are expected. A new
        // password sharing a digit in the same place would shorten this list.
        const QVector<int> password{11828, 11829, 11830, 11831};
        QTest::newRow("none") << QByteArray() << QByteArray() << true << password;
        QTest::newRow("short") << QByteArray("ABC") << QByteArray() << true << password;
        QTest::newRow("whole") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345") << QByteArray() << true
                               << password;
        QTest::newRow("short typed") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345") << QByteArray("XYZ")
                                     << false << QVector<int>{};
        // The code starts at 11856 + 64 = 11920. Both codes begin with ABC, so 11920 to 11922 stay
        // equal and the change runs from 11923 to 11951, the last of the 32 characters.
        QTest::newRow("whole typed") << QByteArray("ABC") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")
                                     << true
                                     << password + QVector<int>{11923, 11924, 11925, 11926, 11927, 11928,
                                                                11929, 11930, 11931, 11932, 11933, 11934,
                                                                11935, 11936, 11937, 11938, 11939, 11940,
                                                                11941, 11942, 11943, 11944, 11945, 11946,
                                                                11947, 11948, 11949, 11950, 11951};
    }
    void bindingCodeAsLoadedIsAccepted()
    {
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, typed);
        QFETCH(bool, apply);
        QFETCH(QVector<int>, changed);
        Fixture f;
        TestImage image = intercomImage(17, 2, 0, 0);
        // Clears the 32 characters of the default code and the byte after them before the row's
        // code is put in. Otherwise "ABC" would run on into the old DEF and still look like a
        // whole code.
        image.fill(11856 + 64, 33, 0).pokeText(11856 + 64, code);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // The warning label counts as visible only while its page is the current one, so the tab
        // has to be selected before the check below.
        f.tabs()->setCurrentIndex(8);
        if (!typed.isNull()) {
            // The field is hidden: the keys go to it directly.
            auto* field = f.child<QLineEdit>("txtDeviceBindingCode");
            // The loaded code is removed first, so the field ends up holding exactly the typed
            // text.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, QString::fromLatin1(typed));
        }
        // Every row makes this valid edit, which gives Apply a reason to be on. In the "short
        // typed" row it must stay off all the same, because the incomplete code outweighs the good
        // password.
        GuiTest::typeInto(f.child<QLineEdit>("txtDeviceAdminPassword"), "9876");
        QCOMPARE(f.child<QLabel>("lblMqttTopicWarnings")->isVisible(), !apply);
        QCOMPARE(f.apply()->isEnabled(), apply);
        if (!apply)
            return;
        GuiTest::click(f.apply());
        QCOMPARE(changedOffsets(image, f.writtenImage()), changed);
        // Five bytes are read to include the terminating zero after the four digits; the explicit
        // length keeps that zero in the expected array.
        QCOMPARE(f.writtenImage().mid(11828, 5), QByteArray("9876\0", 5));
    }

    void shortPasswordKeepsApplyOff()
    {
        Fixture f;
        f.show(intercomImage(17, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        f.tabs()->setCurrentIndex(8);
        // Two digits are numerical but too few, so the length part of the rule is what keeps Apply
        // off here.
        GuiTest::typeInto(f.child<QLineEdit>("txtDeviceAdminPassword"), "98");
        auto* warning = f.child<QLabel>("lblAdminPasswordWarnings");
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(), QString("ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4"));
        QVERIFY(!f.apply()->isEnabled());
    }

    // The rows are supplied by DialogFixture for the given device ID, and they must fill the
    // columns fetched below: resultId, ok, messages and applyAfter.
    void writeResult_data() { DialogFixture::writeResultRows(IntercomId); }
    void writeResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(bool, applyAfter);
        Fixture f;
        // Set before show(), because the load itself asks for the action files. Answering them
        // gives the file table contents from which the later update can differ.
        f.net.answerFileReads = true;
        f.net.deviceFiles = IntercomTestFiles::actionFiles(ActionFiles, 3);
        f.show(intercomImage(17, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        auto* language = f.child<QComboBox>("cmbSystemLanguage");
        QVERIFY(GuiTest::pickComboItem(language, 4));
        // A second change is made in a file besides the language byte, so the result handling is
        // checked for both kinds of unsaved data. OnFileChanged tells the dialog about an update
        // made directly in its table.
        f.dialog->fileTable()->UpdateFile(ActionFiles[0], true, false, IntercomTestFiles::actionFile(1));
        f.dialog->OnFileChanged(ActionFiles[0]);
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        f.prompts.clear();
        emit f.net.Write_EepromAndFiles_Esit(uint16_t(resultId), ok);
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.apply()->isEnabled(), applyAfter);
        // Both conditions are needed: a failed write, or a result carrying another device's ID,
        // must leave the combo marked and the file modified so that the changes can still be
        // saved.
        const bool written = ok && resultId == IntercomId;
        QCOMPARE(GuiTest::markOf(language), QString(written ? "plain" : "changed"));
        QCOMPARE(f.dialog->fileTable()->Is_AtLeastOneFile_Modified(), !written);
    }

    void unlinkResultReloadsOnTheAdvancedTab()
    {
        Fixture f;
        f.show(intercomImage(17, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // An unsaved edit to 1 ring is left pending on purpose. The image arriving with the unlink
        // result holds 7, and the dialog must show 7, so the reload replaces the edit instead of
        // keeping it.
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbNumberOfRings"), 0));
        // Puts the dialog into a disabled state so that the check after the result proves the
        // handler enables it again.
        f.dialog->setEnabled(false);
        emit f.net.Operation__UnlinkDeviceFromNorvaCloud__Finished(IntercomId, true,
                                                                  "Device Unlinked From the Norva Cloud",
                                                                  intercomImage(17, 2, 0, 0).pokeByte(11760, 7), {});
        QVERIFY(f.dialog->isEnabled());
        QCOMPARE(f.tabs()->currentIndex(), 8);
        QCOMPARE(f.tabs()->tabText(8), QString("ADV."));
        QCOMPARE(f.child<QComboBox>("cmbNumberOfRings")->currentText(), QString("7"));
        // The reloaded values become the new stored state, so the discarded edit must not leave
        // Apply on.
        QVERIFY(!f.apply()->isEnabled());
    }

    void closeQuestion_data()
    {
        // Cancel and Yes both leave the dialog open, and the write count tells them apart: Yes
        // sends one write and stays, No closes without sending.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("writes");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << 0;
        QTest::newRow("no") << int(QMessageBox::No) << false << 0;
        QTest::newRow("yes") << int(QMessageBox::Yes) << true << 1;
    }
    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(int, writes);
        Fixture f;
        f.show(intercomImage(19, 2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // QDialog normally closes on Escape. Here it must stay open even with nothing changed yet.
        QTest::keyClick(f.dialog, Qt::Key_Escape);
        QVERIFY(f.dialog->isVisible());
        QVERIFY(GuiTest::pickComboItem(f.child<QComboBox>("cmbUI_Style"), 1));
        // The answer has to be prepared before close(), since the question is asked while that
        // call is running.
        f.prompts.answerChoice(answer);
        f.dialog->close();
        QCOMPARE(f.dialog->isVisible(), open);
        QCOMPARE(f.net.writes.size(), writes);
        // A closed dialog gives up its device: the current ID returns to 0 and the cloud settings
        // widget is no longer among its children. While it stays open both must remain.
        QCOMPARE(int(f.dialog->currentDeviceId()), open ? int(IntercomId) : 0);
        QCOMPARE(bool(f.dialog->findChild<widget_tz_cloud_settings*>()), open);
    }
};

// The test class is declared in this source file, so the moc output is included after it; without
// that its meta-object, which also lists the test slots, would be missing when linking.
QTEST_MAIN(TestIntercomDialog)
#include "tst_form_change_device_options_intercom.moc"
