/*
 * Tests the keep-alive panel on a work image and a device image that start out equal. Model and
 * firmware decide whether the panel accepts input at all. If it does, the first press only shows a
 * caution, and later input is written to the work image at once. A report carries two flags:
 * whether the work copy differs from the device and whether the input is valid. A refused ping
 * address makes the second one false while the last valid address stays stored.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_advanced_network_settings.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The network-advanced section of an 8107 at 0x2900 (10496): keep-alive mode +0, ping address
// +2..+5, timeouts +8, +10, +12 (big-endian), ESD protection +16.
constexpr int kSection = 10496;
// These offsets hold only where the section is at 0x2900. The tests that read them use model 16,
// for which the Fixture chooses that place.
constexpr int kPing = kSection + 2;
constexpr int kEsd = kSection + 16;
const char kCaution[] = "Take care changing these values! Changing settings to invalid values may cause communications "
                        "problems";
const char kNoFirmware[] = "The device current firmware version does not support this feature, please update to the "
                           "latest firmware";

struct Fixture
{
    QByteArray work;
    QByteArray device;
    widget_advanced_network_settings panel;
    QSignalSpy changed{&panel, &widget_advanced_network_settings::EepromSection__AdvancedNetworkParametersChanged};

    // Builds an image with the section filled in and loads it. The defaults are mode 1 and ESD
    // protection off, with the address 192.168.1.1.
    Fixture(uint16_t model, uint8_t major, uint8_t minor, uint8_t patch, uint8_t mode = 1, uint8_t esd = 0)
    {
        const int size = TestImage::sizeOfModel(model);
        // Not every model's image reaches 0x2900. Smaller ones get the section at 0xB00, or at 600
        // if they are too short for that as well, so the pokes and the panel stay inside the
        // image.
        const int offset = size > kSection ? kSection : size > 0xB00 + 20 ? 0xB00 : 600;
        work = TestImage(model, major, minor, patch)
                   .pokeByte(offset, mode)
                   .poke(offset + 2, QByteArray("\xC0\xA8\x01\x01", 4))
                   .pokeU16Be(offset + 8, 30)
                   .pokeU16Be(offset + 10, 60)
                   .pokeU16Be(offset + 12, 90)
                   .pokeByte(offset + 16, esd);
        // Shared only until the non-const data() calls below detach the two arrays and give the
        // panel separate buffers to write and to compare.
        device = work;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), uint32_t(offset));
        GuiTest::showActive(&panel);
    }
    QComboBox* mode() { return panel.findChild<QComboBox*>("cmbKeepAliveMode"); }
    QLineEdit* ping() { return panel.findChild<QLineEdit*>("txtDeviceToPingIP"); }
    QCheckBox* esd() { return panel.findChild<QCheckBox*>("chkEnableEthEsdProtection"); }
    QPushButton* defaults() { return panel.findChild<QPushButton*>("btnRestoreDefaultValues"); }
    QLabel* warning() { return panel.findChild<QLabel*>("lblDeviceToPingIP__Warnings"); }
    // Spends the caution on the ESD check box. The image comparison makes sure that this press did
    // not also toggle the box.
    void passCaution(ScriptedPrompts& prompts)
    {
        GuiTest::click(esd());
        QCOMPARE(prompts.texts(), QStringList{QString::fromLatin1(kCaution)});
        QCOMPARE(work, device);
        prompts.clear();
    }
};

} // namespace

// The keep-alive panel: support by model and firmware, the caution, the ping address, defaults.
class TestWidgetAdvancedNetworkSettings : public QObject
{
    Q_OBJECT

private slots:
    void supportByModelAndFirmware_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("supported");
        QTest::newRow("8107 1.1.9") << 16 << 1 << 1 << 9 << false;
        QTest::newRow("8107 1.2.0") << 16 << 1 << 2 << 0 << true;
        // The version is compared part by part: a patch of 255 does not make up for minor 1 where
        // 2 is needed.
        QTest::newRow("8102V 1.1.255") << 18 << 1 << 1 << 255 << false;
        QTest::newRow("8113 1.0.9") << 17 << 1 << 0 << 9 << false;
        QTest::newRow("8115 1.1.0") << 21 << 1 << 1 << 0 << true;
        QTest::newRow("8117 1.1.2") << 24 << 1 << 1 << 2 << false;
        QTest::newRow("8117 1.1.3") << 24 << 1 << 1 << 3 << true;
        // These two rows mark the ends of the range: model 20 is supported from the lowest version
        // tried, model 23 not even at 9.9.9.
        QTest::newRow("8127 0.0.1") << 20 << 0 << 0 << 1 << true;
        QTest::newRow("8128 9.9.9") << 23 << 9 << 9 << 9 << false;
    }

    void supportByModelAndFirmware()
    {
        QFETCH(int, model);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, supported);
        ScriptedPrompts prompts;
        // Mode 2 and ESD 1 are the opposite of what a locked panel displays. This way the test can
        // tell values read from the image from the fixed display.
        Fixture f(static_cast<uint16_t>(model), uint8_t(major), uint8_t(minor), uint8_t(patch), 2, 1);
        QCOMPARE(f.panel.IsSupported(), supported);
        if (supported) {
            QCOMPARE(f.mode()->currentText(), QString("Ping Device"));
            QVERIFY(f.ping()->isVisible());
            QCOMPARE(f.ping()->text(), QString("192.168.1.1"));
            QVERIFY(f.esd()->isChecked());
            return;
        }
        // A fixed display that refuses every input.
        QCOMPARE(f.mode()->currentText(), QString("Broadcast to Norva Devices"));
        QVERIFY(!f.esd()->isChecked());
        QVERIFY(!f.ping()->isVisible());
        // The casts give the list a single element type, as the three controls are of different
        // classes. Each click must bring its own refusal, hence three equal prompts below.
        for (QWidget* control : {static_cast<QWidget*>(f.mode()), static_cast<QWidget*>(f.esd()),
                                 static_cast<QWidget*>(f.defaults())}) {
            GuiTest::click(control);
            QVERIFY(GuiTest::isFirmwareLocked(control));
        }
        const QString refusal = QString::fromLatin1(kNoFirmware);
        QCOMPARE(prompts.texts(), (QStringList{refusal, refusal, refusal}));
        // Keyboard and wheel act on a combo box without a mouse press, so they are tried
        // separately from the clicks.
        f.mode()->setFocus();
        QTest::keyClick(f.mode(), Qt::Key_Up);
        GuiTest::wheel(f.mode(), 1);
        QCOMPARE(f.mode()->currentText(), QString("Broadcast to Norva Devices"));
        QCOMPARE(f.work, f.device);
        QCOMPARE(f.changed.count(), 0);
    }

    // The caution belongs to the panel, not to a control: after it appeared for the mode box, the
    // first click on the check box already takes effect. The check box reports its change but gets
    // no mark, unlike the mode and address fields.
    void firstClickOnlyCautions()
    {
        ScriptedPrompts prompts;
        Fixture f(16, 1, 2, 0);
        GuiTest::click(f.mode());
        QCOMPARE(prompts.texts(), QStringList{QString::fromLatin1(kCaution)});
        QVERIFY(!f.mode()->view()->isVisible());
        GuiTest::click(f.esd());
        QVERIFY(f.esd()->isChecked());
        QCOMPARE(uint8_t(f.work.at(kEsd)), uint8_t(1));
        QCOMPARE(prompts.texts().size(), 1);
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(f.esd()), QString("plain"));
        GuiTest::click(f.esd());
        QCOMPARE(lastReport(f.changed), Report(false, true));
    }

    void pingAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Report>("report");
        const QByteArray old("\xC0\xA8\x01\x01", 4);
        QTest::newRow("192.168.1.20") << "192.168.1.20" << QByteArray("\xC0\xA8\x01\x14", 4) << Report(true, true);
        // The address equals the stored one, but the report still says changed, because the test
        // has switched the mode from 1 to 2 before typing. The first flag is true in all rows for
        // this reason.
        QTest::newRow("the device's") << "192.168.1.1" << old << Report(true, true);
        // Typed key by key: 192.168.1.25 was valid on the way and is the last address kept.
        QTest::newRow("broadcast") << "192.168.1.255" << QByteArray("\xC0\xA8\x01\x19", 4) << Report(true, false);
        // Unlike the broadcast row, no valid address comes up while this is typed, since
        // 192.168.1. is still incomplete. The old bytes stay.
        QTest::newRow("network") << "192.168.1.0" << old << Report(true, false);
        QTest::newRow("1.1.1.1") << "1.1.1.1" << old << Report(true, false);
        QTest::newRow("service address") << "172.20.0.1" << old << Report(true, false);
        QTest::newRow("multicast") << "230.1.1.1" << old << Report(true, false);
        // An unfinished address is treated like a forbidden one: it is not stored and the warning
        // shows.
        QTest::newRow("three parts") << "192.168.1" << old << Report(true, false);
    }

    void pingAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(Report, report);
        ScriptedPrompts prompts;
        Fixture f(16, 1, 2, 0);
        f.passCaution(prompts);
        f.mode()->setFocus();
        QTest::keyClick(f.mode(), Qt::Key_Down); // Ping Device
        QCOMPARE(uint8_t(f.work.at(kSection)), uint8_t(2));
        QVERIFY(f.ping()->isVisible());
        QCOMPARE(GuiTest::markOf(f.mode()), QString("changed"));
        GuiTest::typeInto(f.ping(), typed);
        QCOMPARE(f.work.mid(kPing, 4), stored);
        QCOMPARE(lastReport(f.changed), report);
        // The warning follows the validity flag, whereas the mark follows the bytes. A refused
        // address that left the old one in place gives a warning but no mark.
        QCOMPARE(f.warning()->isVisible(), !report.second);
        QCOMPARE(GuiTest::markOf(f.ping()), QString(stored != f.device.mid(kPing, 4) ? "changed" : "plain"));
    }

    void leavingPingWithARefusedAddress()
    {
        ScriptedPrompts prompts;
        Fixture f(16, 1, 2, 0, 2);
        f.passCaution(prompts);
        GuiTest::typeInto(f.ping(), "192.168.1.33");
        GuiTest::typeInto(f.ping(), "192.168.1.255");
        QCOMPARE(lastReport(f.changed), Report(true, false));
        f.mode()->setFocus();
        QTest::keyClick(f.mode(), Qt::Key_Up); // Broadcast
        QVERIFY(!f.ping()->isVisible());
        QVERIFY(!f.warning()->isVisible());
        QCOMPARE(f.ping()->text(), QString("192.168.1.1"));
        QCOMPARE(f.work.mid(kPing, 4), f.device.mid(kPing, 4));
        QCOMPARE(lastReport(f.changed), Report(true, true)); // the mode differs
    }

    // An unknown mode leaves the selection empty and hides the address. Loading must not send a
    // report, as the user has changed nothing yet.
    void storedModeOutsideTheList()
    {
        Fixture f(16, 1, 2, 0, 5);
        QCOMPARE(f.mode()->currentIndex(), -1);
        QVERIFY(!f.ping()->isVisible());
        QCOMPARE(f.changed.count(), 0);
    }

    // The report compares the restored values with the device, not with what was on screen. A
    // device that already holds the defaults therefore ends as unchanged, while modes 2 and 7 both
    // differ from the default 1.
    void defaults_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("esd");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Report>("report");
        QTest::newRow("already the defaults") << 1 << 0 << "192.168.1.1" << Report(false, true);
        QTest::newRow("ping and ESD") << 2 << 1 << "10.0.0.9" << Report(true, true);
        QTest::newRow("mode outside the list") << 7 << 0 << "192.168.1.1" << Report(true, true);
    }

    void defaults()
    {
        QFETCH(int, mode);
        QFETCH(int, esd);
        QFETCH(QString, address);
        QFETCH(Report, report);
        ScriptedPrompts prompts;
        Fixture f(16, 1, 2, 0, uint8_t(mode), uint8_t(esd));
        f.device[kPing + 0] = char(address.section('.', 0, 0).toInt());
        f.device[kPing + 1] = char(address.section('.', 1, 1).toInt());
        f.device[kPing + 2] = char(address.section('.', 2, 2).toInt());
        f.device[kPing + 3] = char(address.section('.', 3, 3).toInt());
        f.work.replace(kPing, 4, f.device.mid(kPing, 4));
        // The panel still shows the address from the first load and has to be loaded again.
        f.panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(f.work.data()),
                                    reinterpret_cast<unsigned char*>(f.device.data()), uint32_t(f.work.size()), kSection);
        // The first press only brings up the caution; the second one restores the defaults.
        GuiTest::click(f.defaults());
        prompts.clear();
        GuiTest::click(f.defaults());
        QCOMPARE(uint8_t(f.work.at(kSection)), uint8_t(1));
        QCOMPARE(f.work.mid(kPing, 4), QByteArray("\xC0\xA8\x01\x01", 4));
        QCOMPARE(uint8_t(f.work.at(kEsd)), uint8_t(0));
        // The timeouts lie in the same section but have no control here, so restoring must pass
        // over them.
        QCOMPARE(f.work.mid(kSection + 8, 6), f.device.mid(kSection + 8, 6)); // timeouts untouched
        QCOMPARE(lastReport(f.changed), report);
        QCOMPARE(GuiTest::markOf(f.mode()), QString(mode != 1 ? "changed" : "plain"));
        QCOMPARE(f.mode()->currentText(), QString("Broadcast to Norva Devices"));
    }
};

QTEST_MAIN(TestWidgetAdvancedNetworkSettings)
#include "tst_widget_advanced_network_settings.moc"
