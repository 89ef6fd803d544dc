/*
 * Drives the common settings page of the 8107 and 8102 door panels through its own controls and
 * checks what reaches the EEPROM image. Each test builds a Page, which loads the same image into a
 * working model and a device model, hands both to the widget and shows it. The test then clicks,
 * types or picks items and looks at the bytes that differ between the models, the last change
 * signal, the prompts and the marks on the controls. Slots ending in _data fill the rows for the
 * slot of the same name, which Qt Test runs once per row.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "panels/widget_door_panel_8107_8102_common_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Image offsets of the 32 KB images of the 8107 and 8102.
constexpr int kMonitor = 1140, kLan = 1141, kWan = 1142;
constexpr int kRingtone = 5744, kMicrophone = 5760, kLoudspeaker = 5776;
// The two names lie 32 bytes apart, which leaves room for 31 characters and a closing zero before
// the next name starts.
constexpr int kBuiltinName = 5920, kExternalName = 5952;
constexpr int kNoise = 6022, kDeviceLanguage = 6024;
constexpr int kExternalCamera = 6042, kDefaultCamera = 6043;
constexpr int kVoice = 6045, kRelay1 = 6046, kRelay2 = 6047, kVoiceLanguage = 6048;

// Compared in full against the prompts, so any rewording of the page's warning has to be repeated
// here.
const QString kLocked = QStringLiteral("To edit this setting please update the firmware on the device to the "
                                       "latest version (This feature is not "
                                       "available with the current firmware)");

// Owned through the model class: the interface's destructor is not public.
std::shared_ptr<Eeprom_OutdoorPanel> modelOf(int model)
{
    // Only 18 selects the 8102; every other number gives an 8107 object, so a mistyped model
    // raises no error here.
    if (model == 18)
        return std::shared_ptr<Eeprom_OutdoorPanel>(new Eeprom_OutdoorPanel__8102);
    return std::shared_ptr<Eeprom_OutdoorPanel>(new Eeprom_OutdoorPanel__8107);
}

// Member order matters: the panel works on raw pointers into both models, so it is declared after
// them and destroyed before them. The spy comes last and goes first.
struct Page
{
    std::shared_ptr<Eeprom_OutdoorPanel> work;
    std::shared_ptr<Eeprom_OutdoorPanel> device;
    // Constructed ahead of the panel so that prompts raised while the page loads are recorded too.
    ScriptedPrompts prompts;
    widget_door_panel_8107_8102_common_settings panel;
    std::unique_ptr<QSignalSpy> changed;

    // An empty poke leaves the image as TestImage builds it, and a negative headerModel means the
    // header names the same model as the object.
    Page(int model, uint8_t major, uint8_t minor, uint8_t patch,
         const std::function<void(TestImage&)>& poke = {}, int headerModel = -1)
        : work(modelOf(model)), device(modelOf(model))
    {
        // The header model may differ from the class made by modelOf: with model 16 and
        // headerModel 28, an 8107 object holds an image that names another device.
        TestImage image(uint16_t(headerModel < 0 ? model : headerModel), major, minor, patch, 32768);
        // Calling an empty std::function would throw, hence the test.
        if (poke)
            poke(image);
        work->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.bytes().constData()));
        device->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.bytes().constData()));
        // Connected before the page is loaded, so a signal sent by loading itself would be
        // counted; the gate test expects none.
        changed = std::make_unique<QSignalSpy>(
            &panel, &widget_door_panel_8107_8102_common_settings::EepromDoorPanel__CommonParametersChanged);
        panel.SetWidgetParameters(work.get(), device.get(), 32768);
        // Only warns, so the test goes on; later checks of visibility and keyboard input rely on
        // the page being shown.
        if (!GuiTest::showActive(&panel))
            qWarning("the page did not become active");
    }
    // Makes a deep copy, so the result is a snapshot that later edits of the page don't alter.
    QByteArray bytes(const std::shared_ptr<Eeprom_OutdoorPanel>& m) const
    {
        return QByteArray(reinterpret_cast<const char*>(m->Get_EepromMapPointer()), 32768);
    }
    QByteArray working() const { return bytes(work); }
    // QByteArray holds char, which may be signed; the cast lets values compare as the unsigned
    // bytes that were poked.
    uint8_t at(int offset) const { return uint8_t(working().at(offset)); }
    // Empty means that the working image equals the device image, either because nothing was
    // written or because a value went back to what it was.
    QVector<int> edits() const { return changedOffsets(bytes(device), working()); }
    // findChild matches both type and object name and returns null otherwise, so the names passed
    // to these helpers must equal the object names on the page.
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(QLatin1String(name)); }
    QCheckBox* box(const char* name) { return panel.findChild<QCheckBox*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) { return panel.findChild<QLineEdit*>(QLatin1String(name)); }
    QLabel* label(const char* name) { return panel.findChild<QLabel*>(QLatin1String(name)); }
    // In the expectations below, the first flag is true while the page differs from the device and
    // the second is false while a camera name is refused.
    QList<QVariant> last() const { return GuiTest::lastOf(*changed); }
};

// The gated values differ from what a locked control is expected to show, so a wrongly opened gate
// is visible: "Porta" is stored where a locked page shows "BUILTIN CAM", and relay 1 holds 2,
// "GATE", where it shows "DOOR".
void storedValues(TestImage& i)
{
    i.pokeText(kBuiltinName, "Porta")
        .pokeText(kExternalName, "Cancello")
        .pokeByte(kNoise, 1)
        .pokeByte(kVoice, 1)
        .pokeByte(kRelay1, 2)
        .pokeByte(kRelay2, 0)
        .pokeByte(kVoiceLanguage, 1)
        .pokeByte(kDeviceLanguage, 4)
        .pokeByte(kExternalCamera, 1)
        .pokeByte(kDefaultCamera, 1);
}

} // namespace

// Common page of the 8107 and 8102: firmware gates, one field per control, camera names, marks
// and reports.
class TestDoorPanel8107_8102CommonSettings : public QObject
{
    Q_OBJECT

private slots:
    void gatesFollowModelAndFirmware_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<QString>("builtinName");
        QTest::addColumn<bool>("noise");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<QString>("relay1");
        QTest::addColumn<bool>("deviceLanguageShown");
        QTest::addColumn<QString>("deviceLanguage");
        QTest::addColumn<QString>("voiceLanguage");
        // Rows sit on both sides of a threshold: between 1.1.9 and 1.2.0 the name and noise open,
        // between 2.2.9 and 2.3.0 the voice language does.
        QTest::newRow("8107 1.1.9") << 16 << 1 << 1 << 9 << "BUILTIN CAM" << false << false << "DOOR" << false
                                    << ""
                                    << "English";
        QTest::newRow("8107 1.2.0") << 16 << 1 << 2 << 0 << "Porta" << true << false << "DOOR" << false << ""
                                    << "English";
        QTest::newRow("8107 2.2.9") << 16 << 2 << 2 << 9 << "Porta" << true << true << "GATE" << false << ""
                                    << "English";
        QTest::newRow("8107 2.3.0") << 16 << 2 << 3 << 0 << "Porta" << true << true << "GATE" << false << ""
                                    << "French";
        QTest::newRow("8102 2.1.0") << 18 << 2 << 1 << 0 << "Porta" << true << true << "DOOR" << true
                                    << "English"
                                    << "English (COMBINED)";
        // The stored voice language is 1 in each row, yet it reads "English" here and "French" on
        // an 8107 with 2.3.0: the list of languages depends on the model.
        QTest::newRow("8102 2.3.0") << 18 << 2 << 3 << 0 << "Porta" << true << true << "GATE" << true
                                    << "German"
                                    << "English";
    }

    void gatesFollowModelAndFirmware()
    {
        QFETCH(int, model);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(QString, builtinName);
        QFETCH(bool, noise);
        QFETCH(bool, voice);
        QFETCH(QString, relay1);
        QFETCH(bool, deviceLanguageShown);
        QFETCH(QString, deviceLanguage);
        QFETCH(QString, voiceLanguage);
        Page p(model, uint8_t(major), uint8_t(minor), uint8_t(patch), storedValues);
        QCOMPARE(p.changed->count(), 0);
        QVERIFY(p.prompts.shown().isEmpty());
        QCOMPARE(p.edit("txtBuiltinCameraName")->text(), builtinName);
        QCOMPARE(p.box("chkEnableNoiseAttenuation")->isChecked(), noise);
        QCOMPARE(GuiTest::isFirmwareLocked(p.box("chkEnableNoiseAttenuation")), !noise);
        QCOMPARE(p.box("chkEnableVoiceAnnunciations")->isChecked(), voice);
        QCOMPARE(GuiTest::isFirmwareLocked(p.box("chkEnableVoiceAnnunciations")), !voice);
        QCOMPARE(p.combo("cmbRelay1_VoiceAnnunciations_Message")->currentText(), relay1);
        QCOMPARE(p.combo("cmbSystemLanguage")->isVisible(), deviceLanguageShown);
        // The 8107 rows hide this combo and carry an empty text, so its content is compared only
        // when it is shown.
        if (deviceLanguageShown)
            QCOMPARE(p.combo("cmbSystemLanguage")->currentText(), deviceLanguage);
        QCOMPARE(p.combo("cmbVoiceAnnunciationsLanguage")->currentText(), voiceLanguage);
        // All four gains are offered even on firmware that refuses the last one; the refusal comes
        // when it is picked.
        QCOMPARE(p.combo("cmbLoudspeakerGain")->count(), 4);
        QVERIFY(p.label("lblBuiltinCameraName__Warnings")->isHidden());
    }

    // A locked control refuses the mouse with the firmware warning, and keys and wheel silently.
    void lockedControlsRefuseEveryInput_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("noise") << "chkEnableNoiseAttenuation";
        QTest::newRow("voice") << "chkEnableVoiceAnnunciations";
        QTest::newRow("relay 1 message") << "cmbRelay1_VoiceAnnunciations_Message";
        QTest::newRow("voice language") << "cmbVoiceAnnunciationsLanguage";
        QTest::newRow("built-in camera name") << "txtBuiltinCameraName";
    }

    void lockedControlsRefuseEveryInput()
    {
        QFETCH(QString, control);
        // Firmware 1.1.9 on an 8107 is old enough to lock all five controls in the table.
        Page p(16, 1, 1, 9, [](TestImage& i) {
            storedValues(i);
            i.pokeByte(kVoice, 1);
        });
        QWidget* w = p.panel.findChild<QWidget*>(control);
        QVERIFY(w);
        // Enabled for the keyboard test whatever the voice switch says.
        w->setEnabled(true);
        GuiTest::click(w);
        QCOMPARE(p.prompts.texts(), QStringList{kLocked});
        w->setFocus();
        // Between them the keys would act on each kind of control: Down steps a combo, Space
        // toggles a check box, X types into a line edit.
        QTest::keyClick(w, Qt::Key_Down);
        QTest::keyClick(w, Qt::Key_Space);
        QTest::keyClick(w, Qt::Key_X);
        GuiTest::wheel(w, -1);
        QVERIFY(p.edits().isEmpty());
        QCOMPARE(p.changed->count(), 0);
        // Still the single prompt from the click, so keys and wheel added none.
        QCOMPARE(p.prompts.texts().size(), 1);
    }

    void potentiometerNeedsFirmware_data()
    {
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1.2.0 refuses") << 0 << false;
        QTest::newRow("1.2.1 accepts") << 1 << true;
    }

    void potentiometerNeedsFirmware()
    {
        QFETCH(int, patch);
        QFETCH(bool, accepted);
        // Starts from gain 1, so a refused pick of 3 has a known index to return to.
        Page p(16, 1, 2, uint8_t(patch), [](TestImage& i) { i.pokeByte(kLoudspeaker, 1); });
        QComboBox* speaker = p.combo("cmbLoudspeakerGain");
        QVERIFY(GuiTest::pickComboItem(speaker, 3));
        if (accepted) {
            QCOMPARE(p.edits(), QVector<int>{kLoudspeaker});
            QCOMPARE(p.at(kLoudspeaker), uint8_t(3));
            QCOMPARE(p.last(), GuiTest::report(true, true));
            QVERIFY(p.prompts.shown().isEmpty());
        } else {
            QCOMPARE(p.prompts.texts(), QStringList{kLocked});
            QVERIFY(p.edits().isEmpty());
            // Refusal puts the combo back to the stored item, without a change signal.
            QCOMPARE(speaker->currentIndex(), 1);
            QCOMPARE(p.changed->count(), 0);
        }
    }

    void aStoredPotentiometerDoesNotBlockOtherEdits()
    {
        // Gain 3 is already stored on 1.2.0, which refuses picking it. Editing another field must
        // neither warn about it nor rewrite it.
        Page p(16, 1, 2, 0, [](TestImage& i) { i.pokeByte(kLoudspeaker, 3); });
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbMicrophoneGain"), 2));
        QCOMPARE(p.edits(), QVector<int>{kMicrophone});
        QCOMPARE(p.at(kLoudspeaker), uint8_t(3));
        QVERIFY(p.prompts.shown().isEmpty());
    }

    void aComboWritesItsOwnByteOnly_data()
    {
        // Each index must differ from the value already stored, or no byte would change: the
        // default camera goes from 1 to 0, the device language from 4 to 6.
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("offset");
        QTest::newRow("monitor") << 16 << "cmbVideoQuality_ToNorvaMonitor" << 4 << kMonitor;
        QTest::newRow("LAN") << 18 << "cmbVideoQuality_ToLanVoipClient" << 2 << kLan;
        QTest::newRow("WAN") << 16 << "cmbVideoQuality_ToWanVoipClient" << 1 << kWan;
        QTest::newRow("ringtone") << 18 << "cmbRingToneVolume" << 2 << kRingtone;
        QTest::newRow("default camera") << 16 << "cmbDefaultCamera" << 0 << kDefaultCamera;
        QTest::newRow("relay 2 message") << 18 << "cmbRelay2_VoiceAnnunciations_Message" << 2 << kRelay2;
        QTest::newRow("device language") << 18 << "cmbSystemLanguage" << 6 << kDeviceLanguage;
        QTest::newRow("voice language") << 16 << "cmbVoiceAnnunciationsLanguage" << 4 << kVoiceLanguage;
    }

    void aComboWritesItsOwnByteOnly()
    {
        QFETCH(int, model);
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(int, offset);
        // Firmware with every feature; a relay message beyond the items must stay as stored.
        Page p(model, 2, 3, 0, [](TestImage& i) {
            storedValues(i);
            i.pokeByte(kRelay1, 7);
        });
        QComboBox* c = p.combo(qPrintable(combo));
        QVERIFY(GuiTest::pickComboItem(c, index));
        QCOMPARE(p.edits(), QVector<int>{offset});
        // The item index itself is the stored byte.
        QCOMPARE(p.at(offset), uint8_t(index));
        QCOMPARE(p.at(kRelay1), uint8_t(7));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QCOMPARE(GuiTest::markOf(c), QString("changed"));
    }

    void cameraNamesAreFilteredCutAndChecked()
    {
        Page p(18, 2, 3, 0, storedValues);
        QLineEdit* builtin = p.edit("txtBuiltinCameraName");
        GuiTest::typeInto(builtin, QString::fromUtf8("Ca#m/è 1"));
        // The characters '#', '/' and 'è' are dropped, while the space is kept.
        QCOMPARE(builtin->text(), QString("Cam 1"));
        QCOMPARE(p.working().mid(kBuiltinName, 6), TestBytes::text("Cam 1"));
        // "Porta" and "Cam 1" both have five characters and differ in each position, so exactly
        // five offsets change and the closing byte doesn't.
        QCOMPARE(p.edits(), (QVector<int>{kBuiltinName, kBuiltinName + 1, kBuiltinName + 2, kBuiltinName + 3,
                                          kBuiltinName + 4}));
        QCOMPARE(GuiTest::markOf(builtin), QString("changed"));
        QCOMPARE(p.last(), GuiTest::report(true, true));

        GuiTest::typeInto(builtin, QString(40, QLatin1Char('A')));
        // Of 40 typed characters 31 stay, which leaves the last of the 32 bytes for the zero.
        QCOMPARE(builtin->text(), QString(31, QLatin1Char('A')));
        QCOMPARE(p.working().mid(kBuiltinName, 32), QByteArray(31, 'A') + QByteArray(1, '\0'));

        // A blank name is refused: the mark, "!!", (true, false), and the last accepted name kept.
        GuiTest::typeInto(builtin, QStringLiteral("   "));
        QVERIFY(p.label("lblBuiltinCameraName__Warnings")->isVisible());
        QCOMPARE(p.last(), GuiTest::report(true, false));
        QCOMPARE(p.working().mid(kBuiltinName, 32), QByteArray(31, 'A') + QByteArray(1, '\0'));
        GuiTest::typeInto(builtin, QStringLiteral("Porta"));
        QVERIFY(!p.label("lblBuiltinCameraName__Warnings")->isVisible());
        // "Porta" is the name on the device, so no difference is left and the refusal is lifted.
        QCOMPARE(p.last(), GuiTest::report(false, true));
        // The external name follows directly in the image; the 31-character name must not have run
        // into it.
        QCOMPARE(p.working().mid(kExternalName, 9), TestBytes::text("Cancello"));
    }

    // Clearing the check box drops pending name edits, both the refused empty external name and
    // the valid "Nuova", so only the camera byte remains changed and the report is valid again.
    void unplugginTheExternalCameraRestoresTheNames()
    {
        Page p(16, 2, 3, 0, storedValues);
        GuiTest::typeInto(p.edit("txtExtCameraName"), QString());
        QCOMPARE(p.last(), GuiTest::report(true, false));
        GuiTest::typeInto(p.edit("txtBuiltinCameraName"), QStringLiteral("Nuova"));
        GuiTest::clickIndicator(p.box("chkExternalCameraConnected"));
        QCOMPARE(p.edits(), QVector<int>{kExternalCamera});
        QCOMPARE(p.edit("txtBuiltinCameraName")->text(), QString("Porta"));
        QCOMPARE(p.edit("txtExtCameraName")->text(), QString("Cancello"));
        QVERIFY(!p.edit("txtExtCameraName")->isEnabled());
        QVERIFY(!p.combo("cmbDefaultCamera")->isEnabled());
        QVERIFY(p.label("lblExternalCameraName__Warnings")->isHidden());
        QCOMPARE(p.last(), GuiTest::report(true, true));
    }

    void voiceSwitchOfThe8102WorksOnAnyFirmware()
    {
        Page p(18, 1, 0, 0);
        GuiTest::clickIndicator(p.box("chkEnableVoiceAnnunciations"));
        QCOMPARE(p.edits(), QVector<int>{kVoice});
        // Enabled and firmware-locked are separate states: the voice switch enables the message
        // combo, which stays locked on 1.0.0.
        QVERIFY(p.combo("cmbRelay1_VoiceAnnunciations_Message")->isEnabled());
        QVERIFY(GuiTest::isFirmwareLocked(p.combo("cmbRelay1_VoiceAnnunciations_Message")));
        QCOMPARE(p.last(), GuiTest::report(true, true));
    }

    void gatedFieldsAreNotCompared()
    {
        // 2.2.9: the two languages are neither read nor compared.
        Page p(18, 2, 2, 9, storedValues);
        QByteArray device = p.bytes(p.device);
        device[kVoiceLanguage] = 3;
        device[kDeviceLanguage] = 1;
        // Changes the device side after loading, so the language bytes differ (1 against 3, 4
        // against 1) without any edit on the page.
        p.device->Set_EepromMapData(reinterpret_cast<const unsigned char*>(device.constData()));
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbMicrophoneGain"), 1));
        // Going to 1 and back to 0 makes the page compare again; the false flag shows that the
        // differing languages were left out.
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbMicrophoneGain"), 0));
        QCOMPARE(p.last(), GuiTest::report(false, true));
    }

    void anUnknownModelSaysSoAndLocksEverything()
    {
        // An 8107 object whose image header names the 8101.
        Page p(16, 2, 3, 0, {}, 28);
        // These prompts come from loading alone, in this order, since the test touches no control.
        QCOMPARE(p.prompts.texts(),
                 (QStringList{"Door Panel Model Not Detected 0900", "Door Panel Model Not Detected 0901",
                              "UNKNOWN DEVICE 123456"}));
        QCOMPARE(p.prompts.shown().at(2).icon, Prompts::Icon::Critical);
        QCOMPARE(p.edit("txtBuiltinCameraName")->text(), QString());
        QCOMPARE(p.combo("cmbVoiceAnnunciationsLanguage")->itemText(0), QString("ERROR_676"));
        QVERIFY(GuiTest::isFirmwareLocked(p.box("chkEnableNoiseAttenuation")));
        QVERIFY(p.edits().isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestDoorPanel8107_8102CommonSettings)
#include "tst_widget_door_panel_8107_8102_common_settings.moc"
