/*
 * Checks the output settings page against a memory image: what it shows after loading, which bytes
 * its controls write, and how long the test button stays locked. Fixture builds the work and
 * device images, fills a small site with two modules to remotize to and loads the page; load() can
 * be repeated after a test has changed the arrays. Actions go through the child widgets, and
 * results are read from the work image, the spies and the message boxes. Small images hold the
 * output section at another offset, which Fixture keeps for the tests that vary the model.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_device_output_settings.h"
#include "registry/norvadevices.h"
#include "sitedevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

// OUT1 of the video intercoms at 13568: pulses +0 (u16), seconds +2 (u16), mode +4 (0 timed, 1 latch,
// 2 pulses), name +6, remotized +40, remote ID +42 (u16), remote address +44, remote relay +48 (u32).
constexpr int kOut = 13568;
constexpr int kSeconds = kOut + 2;
constexpr int kName = kOut + 6;
constexpr int kRemote = kOut + 40;

struct Fixture
{
    NorvaDevices devices;
    QByteArray work;
    QByteArray device;
    widget_device_output_settings panel;
    QSignalSpy changed{&panel, &widget_device_output_settings::EepromSection__OutputParametersChanged};
    QSignalSpy trig{&panel, &widget_device_output_settings::TrigOutput};
    int offset = kOut;

    Fixture(uint16_t model, uint8_t major, uint8_t minor, uint8_t mode, uint16_t seconds, uint16_t pulses = 1,
            bool modules = true, bool offline = false)
    {
        if (modules) {
            addSiteDevice(devices, {1, 0xCC, 20, 300, {192, 168, 1, 30}, "Cancello", "Porta A", "Porta B"});
            addSiteDevice(devices, {2, 0xCC, 20, 301, {192, 168, 1, 31}, "Box", "Luce", "Pompa"});
        }
        // The I/O module's OUT1 lies at 1280 of its 8 KB image.
        offset = TestImage::sizeOfModel(model) > kOut + 80 ? kOut : 1280;
        // Remotization is left off, but the relay number is set to 1, the value the page writes
        // when remotization is switched off. A zero there would count as a difference after
        // switching it on and off again.
        work = TestImage(model, major, minor, 0)
                   .deviceId(100)
                   .ip(192, 168, 1, 100)
                   .pokeU16Be(offset, pulses)
                   .pokeU16Be(offset + 2, seconds)
                   .pokeByte(offset + 4, mode)
                   .pokeText(offset + 6, "Serratura")
                   .pokeU32Be(offset + 48, 1);
        device = work;
        load(offline);
        GuiTest::showActive(&panel);
    }
    // Takes the addresses afresh on each call. Replacing bytes or assigning the arrays can move
    // their storage, so a test that does this must call load() before it touches the page again.
    void load(bool offline = false)
    {
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), uint32_t(offset), offline,
                                  &devices, 1);
    }
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(name); }
    QRadioButton* radio(const char* name) { return panel.findChild<QRadioButton*>(name); }
    QPushButton* test() { return panel.findChild<QPushButton*>("btnTrigOutput"); }
    QCheckBox* remotize() { return panel.findChild<QCheckBox*>("chkRemotizeOutput"); }
    QLineEdit* name() { return panel.findChild<QLineEdit*>("txtOutputName"); }
    QTimer* timer() { return panel.findChild<QTimer*>("triggerTimer"); }
};

} // namespace

// The output page: modes and times, pulses, name, remotization and the test button's lock time.
class TestWidgetDeviceOutputSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<uint32_t>("uint32_t"); }

    // The time lists start at 1, so the index is the value less one: 5 seconds is index 4 of 180.
    // Both lists show the same stored field, but only the one of the current mode, here normal, is
    // enabled.
    void loadShowsTheStoredOutput()
    {
        Fixture f(17, 1, 2, 0, 5, 3);
        QVERIFY(f.radio("radio_MODE1_Normal")->isChecked());
        QCOMPARE(f.combo("cmbMODE1_Normal__ClosingTime")->currentText(), QString("5 Seconds"));
        QCOMPARE(f.combo("cmbMODE1_Normal__ClosingTime")->itemText(0), QString("1 Second"));
        QCOMPARE(f.combo("cmbMODE1_Normal__ClosingTime")->count(), 180);
        QCOMPARE(f.combo("cmbMODE3_RingtoneRepeater__PulseLength")->currentIndex(), 4);
        QCOMPARE(f.combo("cmbMODE3_RingtoneRepeater__Pulses")->currentText(), QString("3"));
        QVERIFY(f.combo("cmbMODE1_Normal__ClosingTime")->isEnabled());
        QVERIFY(!f.combo("cmbMODE3_RingtoneRepeater__PulseLength")->isEnabled());
        QCOMPARE(f.name()->text(), QString("Serratura"));
        QVERIFY(!f.remotize()->isChecked());
        QVERIFY(!f.combo("cmbRemotizeOutput_SelectDevice")->isVisible());
        QCOMPARE(f.changed.count(), 0);
    }

    // The lists hold 1 to 180 seconds, and the rows are the nearest values outside. Neither may be
    // shown as the closest entry.
    void secondsOutsideTheListShowNothing_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("0") << 0;
        QTest::newRow("181") << 181;
    }

    void secondsOutsideTheListShowNothing()
    {
        QFETCH(int, seconds);
        Fixture f(17, 1, 2, 0, uint16_t(seconds));
        QCOMPARE(f.combo("cmbMODE1_Normal__ClosingTime")->currentIndex(), -1);
        QCOMPARE(f.combo("cmbMODE3_RingtoneRepeater__PulseLength")->currentIndex(), -1);
    }

    void timesFollowEachOther()
    {
        Fixture f(17, 1, 2, 0, 5);
        // Index 9 is 10 seconds, stored as 00 0A. The old value was 00 05, so just the low byte at
        // kSeconds + 1 changes.
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbMODE1_Normal__ClosingTime"), 9));
        QCOMPARE(f.work.mid(kSeconds, 2), QByteArray("\x00\x0A", 2));
        QCOMPARE(f.combo("cmbMODE3_RingtoneRepeater__PulseLength")->currentIndex(), 9);
        QCOMPARE(GuiTest::markOf(f.combo("cmbMODE1_Normal__ClosingTime")), QString("changed"));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>{kSeconds + 1});
        GuiTest::clickIndicator(f.radio("radio_MODE3_RingtoneRepeater"));
        QVERIFY(f.combo("cmbMODE3_RingtoneRepeater__PulseLength")->isEnabled());
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbMODE3_RingtoneRepeater__PulseLength"), 1));
        QCOMPARE(f.work.mid(kSeconds, 2), QByteArray("\x00\x02", 2));
        QCOMPARE(f.combo("cmbMODE1_Normal__ClosingTime")->currentIndex(), 1);
        QCOMPARE(GuiTest::markOf(f.combo("cmbMODE3_RingtoneRepeater__PulseLength")), QString("changed"));
        QCOMPARE(GuiTest::markOf(f.combo("cmbMODE1_Normal__ClosingTime")), QString("plain"));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbMODE3_RingtoneRepeater__Pulses"), 3));
        QCOMPARE(f.work.mid(kOut, 5), QByteArray("\x00\x04\x00\x02\x02", 5));
    }

    void modeRadiosWriteTheirBytes_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QByteArray>("head");
        // Pulses, seconds, mode as they stand at +0..+4 after the click (stored: 7 pulses of 5 s, latch).
        QTest::newRow("normal") << "radio_MODE1_Normal" << QByteArray("\x00\x07\x00\x05\x00", 5);
        QTest::newRow("pulses") << "radio_MODE3_RingtoneRepeater" << QByteArray("\x00\x07\x00\x05\x02", 5);
    }

    void modeRadiosWriteTheirBytes()
    {
        QFETCH(QString, radio);
        QFETCH(QByteArray, head);
        // Starts from latch, where the closing time is disabled, with 7 pulses of 5 seconds. A
        // mode click may change the byte at +4 alone, and clicking latch again must bring the
        // report back to no difference.
        Fixture f(17, 1, 2, 1, 5, 7);
        QVERIFY(!f.combo("cmbMODE1_Normal__ClosingTime")->isEnabled());
        GuiTest::clickIndicator(f.radio(qPrintable(radio)));
        QCOMPARE(f.work.mid(kOut, 5), head);
        QCOMPARE(lastReport(f.changed), Report(true, true));
        GuiTest::clickIndicator(f.radio("radio_MODE2_Latch"));
        QCOMPARE(lastReport(f.changed), Report(false, true));
    }

    void name_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Report>("report");
        QTest::newRow("new name") << "Cancello" << "Cancello" << TestBytes::text("Cancello") << Report(true, true);
        QTest::newRow("32nd character undone") << QString(32, 'n') << QString(31, 'n')
                                               << TestBytes::text(QByteArray(31, 'n')) << Report(true, true);
        QTest::newRow("spaces only") << "   " << "   " << TestBytes::text("Serratura") << Report(true, false);
        QTest::newRow("a letter the code page lacks") << QString::fromUtf8("Wejście") << QString::fromUtf8("Wejście")
                                                      << TestBytes::text("Serratura") << Report(true, false);
    }

    void name()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        QFETCH(Report, report);
        ScriptedPrompts prompts;
        Fixture f(17, 1, 2, 0, 5);
        QSignalSpy named(&f.panel, &widget_device_output_settings::OutputNameChanged);
        // Pasting brings the text in one change. Typed key by key, Wejście would pass through Wej,
        // a text the code page can store, and the old name would not be sure to stay.
        GuiTest::pasteInto(f.name(), typed);
        QCOMPARE(f.name()->text(), shown);
        QCOMPARE(f.work.mid(kName, stored.size()), stored);
        QCOMPARE(lastReport(f.changed), report);
        QCOMPARE(f.panel.findChild<QLabel*>("lblOutputName__Warnings")->isVisible(), !report.second);
        QCOMPARE(named.isEmpty(), !report.second);
        // Every row ends with an unsaved or refused edit, so the test button must ask for a save
        // first. That holds for refused names too, where the bytes still equal the device's.
        GuiTest::click(f.test());
        QCOMPARE(prompts.texts(), QStringList{"Please save device changes before test relay"});
        QCOMPARE(f.trig.count(), 0);
    }

    void remotizedToAModuleTheSiteLacks()
    {
        Fixture f(17, 1, 2, 0, 5);
        f.work.replace(kRemote, 12, QByteArray("\x01\x00\x01\x31\xC0\xA8\x01\x23\x00\x00\x00\x02", 12));
        f.device = f.work;
        f.load();
        QVERIFY(f.remotize()->isChecked());
        QCOMPARE(f.combo("cmbRemotizeOutput_SelectDevice")->currentText(), QString("305 -  192.168.1.35  (Not Found)"));
        QCOMPARE(f.combo("cmbRemotizeOutput_SelectOutput")->itemText(0), QString("1 -  Output 1"));
        QCOMPARE(f.combo("cmbRemotizeOutput_SelectOutput")->currentText(), QString("2 -  Output 2"));

        // Unchecking clears flag, ID and address and sets the relay number to 1, not 0.
        GuiTest::clickIndicator(f.remotize());
        QCOMPARE(f.work.mid(kRemote, 12), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01", 12));
        QVERIFY(!f.combo("cmbRemotizeOutput_SelectDevice")->isVisible());
        GuiTest::clickIndicator(f.remotize());
        // The first candidate (sorted by description: "Box", 301) and its relay 1.
        QCOMPARE(f.work.mid(kRemote, 12), QByteArray("\x01\x00\x01\x2D\xC0\xA8\x01\x1F\x00\x00\x00\x01", 12));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbRemotizeOutput_SelectDevice"), 1)); // 300 Cancello
        // 300 is 0x012C. The relay list has to be refilled from the newly chosen module, so its
        // second entry is now Porta B.
        QCOMPARE(f.work.mid(kRemote + 2, 6), QByteArray("\x01\x2C\xC0\xA8\x01\x1E", 6));
        QCOMPARE(f.combo("cmbRemotizeOutput_SelectOutput")->itemText(1), QString("2 -  Porta B"));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbRemotizeOutput_SelectOutput"), 1));
        QCOMPARE(f.work.mid(kOut + 48, 4), QByteArray("\x00\x00\x00\x02", 4));
    }

    // The two 8107 rows stand on both sides of the firmware limit for remotization, 2.1. Pulse
    // mode is a separate feature: the 8109 row has remotization without it.
    void remotizationByModelAndFirmware_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("remotization");
        QTest::addColumn<bool>("pulses");
        QTest::newRow("8107 2.0") << 16 << 2 << 0 << false << false;
        QTest::newRow("8107 2.1") << 16 << 2 << 1 << true << false;
        QTest::newRow("8109") << 25 << 1 << 0 << true << false;
        QTest::newRow("8117 1.1") << 24 << 1 << 1 << true << true;
        QTest::newRow("8127") << 20 << 1 << 0 << true << true;
    }

    void remotizationByModelAndFirmware()
    {
        QFETCH(int, model);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, remotization);
        QFETCH(bool, pulses);
        ScriptedPrompts prompts;
        Fixture f(static_cast<uint16_t>(model), uint8_t(major), uint8_t(minor), 0, 5);
        QCOMPARE(f.radio("radio_MODE3_RingtoneRepeater")->isEnabled(), pulses);
        // On a locked box the click must leave the state as it was and raise one message; on the
        // others it sets the flag without a message.
        GuiTest::clickIndicator(f.remotize());
        QCOMPARE(f.remotize()->isChecked(), remotization);
        QCOMPARE(GuiTest::isFirmwareLocked(f.remotize()), !remotization);
        QCOMPARE(prompts.texts().size(), remotization ? 0 : 1);
        // The section moves with the image size: the flag is at 13568 + 40 in the larger images
        // and at 1280 + 40 in the 8 KB image of the I/O module.
        QCOMPARE(uint8_t(f.work.at(f.offset + 40)), uint8_t(remotization ? 1 : 0));
    }

    void noModuleToRemotizeTo()
    {
        ScriptedPrompts prompts;
        Fixture f(17, 1, 2, 0, 5, 1, false);
        GuiTest::clickIndicator(f.remotize());
        QVERIFY(!f.remotize()->isChecked());
        QCOMPARE(prompts.texts(), QStringList{"No Device found, cannot enable relay remotization"});
        QCOMPARE(f.changed.count(), 0);
        QCOMPARE(f.work, f.device);
    }

    // Normal mode locks for the closing time, latch for 200 ms whatever the seconds say. One pulse
    // lasts its length, several take twice the count times the length: 3 pulses of 2 s give 3 * 2
    // * 2 = 12 s.
    void testLocksTheButton_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("pulses");
        QTest::addColumn<int>("lockMs");
        QTest::newRow("normal 5 s") << 0 << 5 << 1 << 5000;
        QTest::newRow("latch") << 1 << 5 << 1 << 200;
        QTest::newRow("3 pulses of 2 s") << 2 << 2 << 3 << 12000;
        QTest::newRow("1 pulse of 3 s") << 2 << 3 << 1 << 3000;
        QTest::newRow("normal 0 s") << 0 << 0 << 1 << 0;
    }

    void testLocksTheButton()
    {
        QFETCH(int, mode);
        QFETCH(int, seconds);
        QFETCH(int, pulses);
        QFETCH(int, lockMs);
        Fixture f(17, 1, 2, uint8_t(mode), uint16_t(seconds), uint16_t(pulses));
        GuiTest::click(f.test());
        QCOMPARE(f.trig.count(), 1);
        QCOMPARE(f.trig.first().at(0).toUInt(), 1u);
        // Text and state are read straight after the click. In the 0 s row the timer has an
        // interval of 0 and fires as soon as the event loop runs, so nothing that handles events
        // may be put in between.
        QCOMPARE(f.test()->text(), QString("Output Enabled"));
        QVERIFY(!f.test()->isEnabled());
        QCOMPARE(f.timer()->interval(), lockMs);
        // The release is awaited for the short locks alone; the longer ones are covered by the
        // timer's interval, which keeps the run short.
        if (lockMs <= 200) {
            QTRY_VERIFY_WITH_TIMEOUT(f.test()->isEnabled(), 2000);
            QCOMPARE(f.test()->text(), QString("Trig Output"));
        }
    }

    void testRefusedOffline()
    {
        ScriptedPrompts prompts;
        Fixture f(17, 1, 2, 0, 5, 1, true, true);
        GuiTest::click(f.test());
        QCOMPARE(prompts.texts(), QStringList{"This feature is not available while in OFFLINE MODE, please disable "
                                              "offline mode in application preferences and try again"});
        QCOMPARE(f.trig.count(), 0);
    }

    // Mode 7 matches no radio button and gives no lock time, so the output is triggered but the
    // button stays enabled.
    void unknownModeTestsWithoutLock()
    {
        Fixture f(17, 1, 2, 7, 5);
        for (const char* r : {"radio_MODE1_Normal", "radio_MODE2_Latch", "radio_MODE3_RingtoneRepeater"})
            QVERIFY(!f.radio(r)->isChecked());
        GuiTest::click(f.test());
        QCOMPARE(f.trig.count(), 1);
        QVERIFY(f.test()->isEnabled());
    }

    void audioIntercomHasNoOutput()
    {
        // The box comes up during loading, so the prompts must be listening before the Fixture is
        // built.
        ScriptedPrompts prompts;
        Fixture f(22, 1, 0, 0, 5);
        QCOMPARE(prompts.texts(), QStringList{"ERROR 8118: NO OUT"});
        QCOMPARE(prompts.shown().first().icon, Prompts::Icon::Critical);
    }

    // With firmware 1.0 this model has no output section to edit, so typing and testing must have
    // no effect. The same model with 1.1 is editable in remotizationByModelAndFirmware.
    void oldIntercom8117HasNoSection()
    {
        Fixture f(24, 1, 0, 0, 5);
        GuiTest::typeInto(f.name(), "Nuovo");
        GuiTest::click(f.test());
        QCOMPARE(f.trig.count(), 0);
        QCOMPARE(f.changed.count(), 0);
        QCOMPARE(f.work, f.device);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output is included below; without it the
// meta-object would be missing at link time.
QTEST_MAIN(TestWidgetDeviceOutputSettings)
#include "tst_widget_device_output_settings.moc"
