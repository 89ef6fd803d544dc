/*
 * Checks the page for two relay outputs on images of two models. Page builds the image from a
 * usual section plus the changes a test pokes in, fills a site with possible remote devices, then
 * creates the panel, attaches the spies and loads the page, in that order. Tests pick from the
 * lists, type names or press the test buttons. Many of them compare edits(), the changed bytes
 * relative to the section, with the exact offsets expected, so a write to a neighbouring field
 * fails too. Reports, announced names, trigger signals and message boxes are checked next to the
 * bytes.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panels/widget_device_outputs_settings.h"
#include "paneltestsite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The outputs section: 5632 in the 32 KB images (8107, 8102), 17408 in the 8101 and 8109 images.
struct Layout
{
    int model;
    int size;
    int section;
};
const Layout k8107{16, 32768, 5632};
const Layout k8109{25, 131072, 17408};

// Section offsets.
constexpr int kRemotized1 = 0, kRemotized2 = 1, kRemoteId1 = 2, kRemoteIp1 = 4, kRemoteRelay1 = 8;
// The remote data of the two relays lie 8 bytes apart: a 16-bit ID at 2 and 10, four address bytes
// at 4 and 12, and a relay number of one byte at 8 and 16.
constexpr int kRemoteId2 = 10, kRemoteIp2 = 12, kRemoteRelay2 = 16, kPulses1 = 18, kPulses2 = 19;
// The closing times and the end-call time are 16-bit big-endian values; kClosing1 lies at an odd
// offset, so its bytes are 81 and 82. Modes and pulses take one byte each.
constexpr int kClosing1 = 81, kClosing2 = 96, kMode1 = 98, kMode2 = 99, kEndCall = 192;
constexpr int kName1 = 208, kName2 = 256;

// Expected when pulse mode is refused, while kUnsupported belongs to a locked remotization box.
// The tests compare the whole text, so the wording must match the page's to the letter.
const QString kLocked = QStringLiteral("To edit this setting please update the firmware on the device to the "
                                       "latest version (This feature is not "
                                       "available with the current firmware)");
const QString kUnsupported = QStringLiteral("The device current firmware version does not support this "
                                            "feature, please update to the latest firmware");

// Sets relay 1 to normal, 5 s, and relay 2 to 4 pulses of 3 s. The remote fields are not written:
// both relays start without a remote device and with relay number 0.
void usualSection(TestImage& i, int s)
{
    i.pokeU16Be(s + kClosing1, 5)
        .pokeU16Be(s + kClosing2, 3)
        .pokeByte(s + kMode1, 0)
        .pokeByte(s + kMode2, 2)
        .pokeByte(s + kPulses1, 1)
        .pokeByte(s + kPulses2, 4)
        .pokeU16Be(s + kEndCall, 30)
        .pokeText(s + kName1, "Porta")
        .pokeText(s + kName2, "Cancello");
}

struct Page
{
    // Members are destroyed from the last to the first: the spies go before the panel, and the
    // panel before the prompts, the site and the images it was given pointers to.
    Layout layout;
    QByteArray work;
    QByteArray device;
    PanelTestSite site;
    ScriptedPrompts prompts;
    std::unique_ptr<widget_device_outputs_settings> panel;
    std::unique_ptr<QSignalSpy> changed;
    std::unique_ptr<QSignalSpy> trig;
    std::unique_ptr<QSignalSpy> names;

    // poke runs after usualSection and so can override its values. An empty poke is skipped, since
    // calling an empty std::function throws.
    Page(Layout l, uint8_t major, uint8_t minor, const std::function<void(TestImage&, int)>& poke = {},
         bool withCandidates = true, bool offline = false)
        : layout(l)
    {
        // The edited panel itself (ID 100 at 10.0.0.100) is never a candidate.
        TestImage image(uint16_t(l.model), major, minor, 0, l.size);
        image.deviceId(100).ip(10, 0, 0, 100);
        usualSection(image, l.section);
        if (poke)
            poke(image, l.section);
        // Both arrays share one buffer until the non-const data() calls below detach them; the
        // panel thus gets two separate buffers with equal content.
        work = device = image.bytes();
        if (withCandidates) {
            // Added out of alphabetical order and with one intercom, so the list shows whether the
            // page sorts by description and leaves out devices that own no relays.
            site.add(100, PanelTestSite::DoorPanel, 16, "Self", ipv4(10, 0, 0, 100), "R1", "R2");
            site.add(120, PanelTestSite::IoModule, 20, "Cantina", ipv4(10, 0, 0, 120), "Luce", "Pompa");
            site.add(110, PanelTestSite::DoorPanel, 25, "Androne", ipv4(10, 0, 0, 110), "Portone", "Garage");
            site.add(130, PanelTestSite::Intercom, 21, "Not a relay owner", ipv4(10, 0, 0, 130));
        }
        panel = std::make_unique<widget_device_outputs_settings>();
        // The spies are connected before the page is loaded, so a signal sent by loading would be
        // counted; loadShowsTheSection expects no change report.
        changed = std::make_unique<QSignalSpy>(
            panel.get(), &widget_device_outputs_settings::EepromSection__OutputsParametersChanged);
        trig = std::make_unique<QSignalSpy>(panel.get(), &widget_device_outputs_settings::TrigRemoteRelay);
        names = std::make_unique<QSignalSpy>(panel.get(), &widget_device_outputs_settings::RelayNamesChanged);
        panel->SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                   reinterpret_cast<unsigned char*>(device.data()), uint32_t(l.size),
                                   uint32_t(l.section), offline, &site.list);
        if (!GuiTest::showActive(panel.get()))
            qWarning("the page did not become active");
    }
    template <class T> T* child(const char* name) { return panel->findChild<T*>(QLatin1String(name)); }
    QComboBox* combo(const char* name) { return child<QComboBox>(name); }
    // Changed bytes as section offsets, comparable with the k constants for either layout. A write
    // in front of the section would show up as a negative number.
    QVector<int> edits() const
    {
        QVector<int> relative;
        for (int o : changedOffsets(device, work))
            relative << o - layout.section;
        return relative;
    }
    QByteArray field(int offset, int width) const { return work.mid(layout.section + offset, width); }
    QList<QVariant> last() const { return GuiTest::lastOf(*changed); }
};

// Long lists (180 closing times) are picked with the keys: the list shows only part of them.
void pickByKeys(QComboBox* combo, int index)
{
    // Home selects the first entry and each Down moves one further, so the page sees the values on
    // the way too: index 6 passes 1 to 6 seconds before 7. A caller can compare the final state,
    // but should not count reports.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

QStringList itemsOf(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Outputs page: loading, choosers that write only their own field, names, remotization, the
// firmware features and the test buttons.
class TestDeviceOutputsSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<uint32_t>("uint32_t"); }

    void loadShowsTheSection()
    {
        Page p(k8109, 1, 2, [](TestImage& i, int s) {
            i.pokeByte(s + kRemotized1, 1)
                .pokeU16Be(s + kRemoteId1, 110)
                .poke(s + kRemoteIp1, ipv4(10, 0, 0, 110))
                .pokeByte(s + kRemoteRelay1, 2);
        });
        QCOMPARE(p.changed->count(), 0);
        QCOMPARE(p.combo("cmbRelay1ClosingTime")->currentText(), QString("5 Seconds"));
        QCOMPARE(p.combo("cmbRelay1ClosingTime")->itemText(0), QString("1 Second"));
        QCOMPARE(p.combo("cmbRelay1ClosingTime")->count(), 180);
        QCOMPARE(p.combo("cmbRelay1Mode")->currentText(), QString("NORMAL"));
        QCOMPARE(p.combo("cmbRelay2Mode")->currentText(), QString("PULSES / R. REPEATER"));
        QCOMPARE(p.child<QLabel>("lblRelay_1_ClosingTime")->text(), QString("Relay 1 Closing Time:"));
        // Relay 2 is in pulse mode, where the stored time is the length of a pulse, so its label
        // differs and its repetitions list is enabled.
        QCOMPARE(p.child<QLabel>("lblRelay_2_ClosingTime")->text(), QString("Relay 2 Pulse/s Length:"));
        QVERIFY(!p.combo("cmbRelay1_RingtoneRepeaterMode_Repetitions")->isEnabled());
        QVERIFY(p.combo("cmbRelay2_RingtoneRepeaterMode_Repetitions")->isEnabled());
        QCOMPARE(p.combo("cmbRelay2_RingtoneRepeaterMode_Repetitions")->currentText(), QString("4"));
        QCOMPARE(p.combo("cmbCloseCallingAfterRelayActivationTime")->currentText(), QString("30 Seconds"));
        // Index 0 disables the function (stored 0) and index 27 is 270 seconds, which makes steps
        // of 10 seconds; the stored 30 is index 3.
        QCOMPARE(p.combo("cmbCloseCallingAfterRelayActivationTime")->count(), 28);
        QCOMPARE(p.child<QLineEdit>("txtRelay1Name")->text(), QString("Porta"));
        QCOMPARE(p.child<QLineEdit>("txtRelay2Name")->text(), QString("Cancello"));
        // Candidates: door panels and I/O modules but the edited one, by description.
        QCOMPARE(itemsOf(p.combo("cmbRemotizeRelay1_ChooseRemoteDevice")),
                 (QStringList{"110 -  Androne", "120 -  Cantina"}));
        QVERIFY(p.child<QCheckBox>("chkRemotizeRelay1")->isChecked());
        QCOMPARE(p.combo("cmbRemotizeRelay1_ChooseRemoteDevice")->currentText(), QString("110 -  Androne"));
        QCOMPARE(itemsOf(p.combo("cmbRemotizeRelay1_ChooseRemoteRelayID")),
                 (QStringList{"1 -  Portone", "2 -  Garage"}));
        QCOMPARE(p.combo("cmbRemotizeRelay1_ChooseRemoteRelayID")->currentIndex(), 1);
        QVERIFY(p.combo("cmbRemotizeRelay2_ChooseRemoteDevice")->isHidden());
        QVERIFY(p.child<QLabel>("lblRelay1Name__Warnings")->isHidden());
        QVERIFY(p.work == p.device);
    }

    void aMissingRemoteDeviceGetsItsOwnRow()
    {
        // Both relays point to ID 77, which the site lacks. Each device list then gets one row
        // more than the two candidates, with the stored ID and address, and the relay list of
        // relay 1 falls back to general names.
        Page p(k8109, 1, 2, [](TestImage& i, int s) {
            i.pokeByte(s + kRemotized1, 1)
                .pokeU16Be(s + kRemoteId1, 77)
                .poke(s + kRemoteIp1, ipv4(10, 0, 0, 77))
                .pokeByte(s + kRemoteRelay1, 1)
                .pokeByte(s + kRemotized2, 1)
                .pokeU16Be(s + kRemoteId2, 77)
                .poke(s + kRemoteIp2, ipv4(10, 0, 0, 77))
                .pokeByte(s + kRemoteRelay2, 2);
        });
        QComboBox* d1 = p.combo("cmbRemotizeRelay1_ChooseRemoteDevice");
        QCOMPARE(d1->count(), 3);
        QCOMPARE(d1->currentText(), QString("77 -  10.0.0.77  (Not Found)"));
        QCOMPARE(itemsOf(p.combo("cmbRemotizeRelay1_ChooseRemoteRelayID")),
                 (QStringList{"1 -  Relay 1", "2 -  Relay 2"}));
        QCOMPARE(p.combo("cmbRemotizeRelay2_ChooseRemoteDevice")->count(), 3);
        QCOMPARE(p.combo("cmbRemotizeRelay2_ChooseRemoteRelayID")->currentIndex(), 1);
        // Picking a real device writes its ID and address; the relay number stays.
        QVERIFY(GuiTest::pickComboItem(d1, 1));
        QCOMPARE(p.field(kRemoteId1, 6), TestBytes::u16Be(120) + ipv4(10, 0, 0, 120));
        QCOMPARE(p.field(kRemoteRelay1, 1), TestBytes::of({1}));
        QCOMPARE(itemsOf(p.combo("cmbRemotizeRelay1_ChooseRemoteRelayID")),
                 (QStringList{"1 -  Luce", "2 -  Pompa"}));
        // 77 to 120 changes one byte of the ID (0x4D to 0x78) and the last one of the address. The
        // flag and the relay number keep their values.
        QCOMPARE(p.edits(), (QVector<int>{kRemoteId1 + 1, kRemoteIp1 + 3}));
        QCOMPARE(GuiTest::markOf(d1), QString("changed"));
        QCOMPARE(p.last(), GuiTest::report(true, true));
    }

    // The lists of closing times and pulses start at 1, so index 6 is 7 seconds and index 14 is 15
    // pulses; modes are stored as their index.
    void aChooserWritesItsOwnField_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("relay 1 closing time 7 s")
            << "cmbRelay1ClosingTime" << 6 << kClosing1 << TestBytes::u16Be(7);
        QTest::newRow("relay 2 closing time 180 s")
            << "cmbRelay2ClosingTime" << 179 << kClosing2 << TestBytes::u16Be(180);
        QTest::newRow("relay 1 latch") << "cmbRelay1Mode" << 1 << kMode1 << TestBytes::of({1});
        QTest::newRow("relay 2 normal") << "cmbRelay2Mode" << 0 << kMode2 << TestBytes::of({0});
        QTest::newRow("relay 2 pulses 15")
            << "cmbRelay2_RingtoneRepeaterMode_Repetitions" << 14 << kPulses2 << TestBytes::of({15});
        QTest::newRow("end call 270 s")
            << "cmbCloseCallingAfterRelayActivationTime" << 27 << kEndCall << TestBytes::u16Be(270);
        QTest::newRow("end call disabled")
            << "cmbCloseCallingAfterRelayActivationTime" << 0 << kEndCall << TestBytes::u16Be(0);
    }

    void aChooserWritesItsOwnField()
    {
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        // Pulses 0 and a mode of 7 show nothing and must stay as stored whatever else is picked.
        Page p(k8109, 1, 2, [](TestImage& i, int s) { i.pokeByte(s + kPulses1, 0).pokeByte(s + kMode1, 7); });
        QCOMPARE(p.combo("cmbRelay1Mode")->currentIndex(), -1);
        QComboBox* c = p.combo(qPrintable(combo));
        pickByKeys(c, index);
        QCOMPARE(c->currentIndex(), index);
        QVector<int> expected;
        // Bytes that happen to equal the stored ones are no edits. Closing time 5 to 7 (00 05 to
        // 00 07) expects offset 82 alone; end call 30 to 270 (00 1E to 01 0E) expects 192 and 193.
        for (int i = 0; i < bytes.size(); ++i) {
            if (bytes.at(i) != p.device.at(p.layout.section + offset + i))
                expected << offset + i;
        }
        QCOMPARE(p.edits(), expected);
        QCOMPARE(p.field(offset, bytes.size()), bytes);
        if (combo != "cmbRelay1Mode")
            QCOMPARE(p.field(kMode1, 1), TestBytes::of({7}));
        QCOMPARE(p.field(kPulses1, 1), TestBytes::of({0}));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QCOMPARE(GuiTest::markOf(c), QString("changed"));
    }

    // Latch uses no closing time, so that list is disabled. Pulse mode enables it again together
    // with the repetitions and changes its label.
    void modeRuleFollowsThePick()
    {
        Page p(k8109, 1, 2);
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbRelay1Mode"), 1));
        QVERIFY(!p.combo("cmbRelay1ClosingTime")->isEnabled());
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbRelay1Mode"), 2));
        QVERIFY(p.combo("cmbRelay1ClosingTime")->isEnabled());
        QVERIFY(p.combo("cmbRelay1_RingtoneRepeaterMode_Repetitions")->isEnabled());
        QCOMPARE(p.child<QLabel>("lblRelay_1_ClosingTime")->text(), QString("Relay 1 Pulse/s Length:"));
    }

    void pulseModeNeedsFirmware_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("8107 2.5 refuses") << 5 << false;
        QTest::newRow("8107 2.6 accepts") << 6 << true;
    }

    void pulseModeNeedsFirmware()
    {
        QFETCH(int, minor);
        QFETCH(bool, accepted);
        Page p(k8107, 2, uint8_t(minor));
        // The entry can be picked with either firmware; the page decides afterwards. A refusal
        // must put index 0 back without writing and without a report, so that setting the list
        // back does not count as an edit.
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbRelay1Mode"), 2));
        if (accepted) {
            QCOMPARE(p.edits(), QVector<int>{kMode1});
            QVERIFY(p.prompts.shown().isEmpty());
        } else {
            QCOMPARE(p.prompts.texts(), QStringList{kLocked});
            QCOMPARE(p.combo("cmbRelay1Mode")->currentIndex(), 0);
            QVERIFY(p.edits().isEmpty());
            QCOMPARE(p.changed->count(), 0);
        }
    }

    void names()
    {
        Page p(k8107, 2, 6);
        QLineEdit* name1 = p.child<QLineEdit>("txtRelay1Name");
        // The names signal comes once for each key that leaves a new valid text: 31 times here, as
        // the characters past the 31st are cut and change nothing. Emptying the field first is not
        // announced, because an empty name is invalid.
        GuiTest::typeInto(name1, QString(40, QLatin1Char('B')));
        QCOMPARE(name1->text().size(), 31);
        QCOMPARE(p.field(kName1, 32), QByteArray(31, 'B') + QByteArray(1, '\0'));
        QCOMPARE(p.names->count(), 31);
        QCOMPARE(GuiTest::markOf(name1), QString("changed"));

        GuiTest::typeInto(name1, QStringLiteral("  "));
        QVERIFY(p.child<QLabel>("lblRelay1Name__Warnings")->isVisible());
        QCOMPARE(p.last(), GuiTest::report(true, false));
        QCOMPARE(p.field(kName1, 32), QByteArray(31, 'B') + QByteArray(1, '\0'));
        const int namesBefore = p.names->count();
        // A character the device cannot store is refused, never written as '?': the last text
        // that fitted ("Gate " and the euro sign, 0x80 in the code page) stays.
        GuiTest::typeInto(p.child<QLineEdit>("txtRelay2Name"), QString::fromUtf8("Gate €→"));
        QCOMPARE(p.field(kName2, 7), QByteArray("Gate \x80", 6) + QByteArray(1, '\0'));
        QVERIFY(p.child<QLabel>("lblRelay2Name__Warnings")->isVisible());
        // The first name is still two spaces, so even the valid steps of the second name, such as
        // Gate, announce nothing.
        QCOMPARE(p.names->count(), namesBefore);
        QCOMPARE(p.last(), GuiTest::report(true, false));
        // Names are announced only while both are valid.
        GuiTest::typeInto(name1, QStringLiteral("Porta"));
        QCOMPARE(p.names->count(), namesBefore);
        // With name 1 valid again, each of the 10 characters gives a valid pair of names and one
        // announcement.
        GuiTest::typeInto(p.child<QLineEdit>("txtRelay2Name"), QStringLiteral("Cancello 2"));
        QCOMPARE(p.field(kName2, 11), TestBytes::text("Cancello 2"));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QCOMPARE(p.names->count(), namesBefore + 10);
    }

    void remotizationSwitches()
    {
        Page p(k8109, 1, 2);
        QCheckBox* box = p.child<QCheckBox>("chkRemotizeRelay2");
        GuiTest::clickIndicator(box);
        QVERIFY(p.combo("cmbRemotizeRelay2_ChooseRemoteDevice")->isVisible());
        QCOMPARE(p.field(kRemotized2, 1), TestBytes::of({1}));
        // Checking the box chooses the first candidate by description, Androne (110), and its
        // relay 1. The 7 bytes are ID, address and relay number in one piece.
        QCOMPARE(p.field(kRemoteId2, 7), TestBytes::u16Be(110) + ipv4(10, 0, 0, 110) + TestBytes::of({1}));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbRemotizeRelay2_ChooseRemoteRelayID"), 1));
        QCOMPARE(p.field(kRemoteRelay2, 1), TestBytes::of({2}));
        GuiTest::clickIndicator(box);
        QVERIFY(p.combo("cmbRemotizeRelay2_ChooseRemoteDevice")->isHidden());
        QCOMPARE(p.field(kRemotized2, 1), TestBytes::of({0}));
        QCOMPARE(p.field(kRemoteId2, 7), TestBytes::u16Be(0) + ipv4(0, 0, 0, 0) + TestBytes::of({1}));
        // The section holds relay number 0 (no device): unchecking writes 1.
        QCOMPARE(p.edits(), QVector<int>{kRemoteRelay2});
    }

    void remotizationRefusals()
    {
        {
            // No poke and no candidates: with nothing to remotize to, the box falls back to
            // unchecked and the page reports nothing.
            Page p(k8109, 1, 2, {}, false);
            GuiTest::clickIndicator(p.child<QCheckBox>("chkRemotizeRelay1"));
            QCOMPARE(p.prompts.texts(), QStringList{"No Device found, cannot enable relay remotization"});
            QVERIFY(!p.child<QCheckBox>("chkRemotizeRelay1")->isChecked());
            QVERIFY(p.edits().isEmpty());
            QCOMPARE(p.changed->count(), 0);
        }
        {
            // An 8107 below 2.1 keeps its stored remotization untouched and uncompared.
            Page p(k8107, 2, 0,
                   [](TestImage& i, int s) { i.pokeByte(s + kRemotized1, 1).pokeU16Be(s + kRemoteId1, 5); });
            QCheckBox* box = p.child<QCheckBox>("chkRemotizeRelay1");
            QVERIFY(!box->isChecked());
            QVERIFY(GuiTest::isFirmwareLocked(box));
            // A mouse click and a space key are both tried on the locked box; together they may
            // raise one message and must not check it.
            GuiTest::clickIndicator(box);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QCOMPARE(p.prompts.texts(), QStringList{kUnsupported});
            QVERIFY(!box->isChecked());
            QVERIFY(p.edits().isEmpty());
            // The panel reads the device image through its pointer, so this write makes the stored
            // remote ID differ without a reload. Picking latch and then normal forces new
            // comparisons; the last one must report no difference, because locked remotization is
            // left out.
            p.device[p.layout.section + kRemoteId1] = 9;
            QVERIFY(GuiTest::pickComboItem(p.combo("cmbRelay1Mode"), 1));
            QVERIFY(GuiTest::pickComboItem(p.combo("cmbRelay1Mode"), 0));
            QCOMPARE(p.last(), GuiTest::report(false, true));
        }
    }

    // One pulse locks for its length, several for twice the count times the length, so 4 pulses of
    // 3 s give 3 * 4 * 2 = 24 s. -1 stands for a mode without a lock.
    void testButtons_data()
    {
        QTest::addColumn<int>("relay");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("pulses");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("relay 1 latch") << 1 << 1 << 5 << 1 << 200;
        QTest::newRow("relay 1 normal 5 s") << 1 << 0 << 5 << 1 << 5000;
        QTest::newRow("relay 2 pulses 3 s x 1") << 2 << 2 << 3 << 1 << 3000;
        QTest::newRow("relay 2 pulses 3 s x 4") << 2 << 2 << 3 << 4 << 24000;
        QTest::newRow("relay 1 unknown mode") << 1 << 5 << 3 << 1 << -1;
    }

    void testButtons()
    {
        QFETCH(int, relay);
        QFETCH(int, mode);
        QFETCH(int, seconds);
        QFETCH(int, pulses);
        QFETCH(int, milliseconds);
        Page p(k8109, 1, 2, [=](TestImage& i, int s) {
            i.pokeByte(s + (relay == 1 ? kMode1 : kMode2), uint8_t(mode))
                .pokeU16Be(s + (relay == 1 ? kClosing1 : kClosing2), uint16_t(seconds))
                .pokeByte(s + (relay == 1 ? kPulses1 : kPulses2), uint8_t(pulses));
        });
        QPushButton* button = p.child<QPushButton>(relay == 1 ? "btnTrigRelay1" : "btnTrigRelay2");
        GuiTest::click(button);
        QCOMPARE(p.trig->count(), 1);
        QCOMPARE(p.trig->first().first().value<uint32_t>(), uint32_t(relay));
        const QString idle = QStringLiteral("Trig Relay %1").arg(relay);
        // An unknown mode still sends the trigger, checked above, but leaves the button as it was.
        if (milliseconds < 0) {
            QCOMPARE(button->text(), idle);
            QVERIFY(button->isEnabled());
            return;
        }
        QCOMPARE(button->text(), QStringLiteral("Relay %1 Enabled").arg(relay));
        QVERIFY(!button->isEnabled());
        int interval = -1;
        // The timers are searched for the active one, so the test needs no timer names; -1 remains
        // if none was started and then fails the comparison.
        for (QTimer* t : p.panel->findChildren<QTimer*>()) {
            if (t->isActive())
                interval = t->interval();
        }
        QCOMPARE(interval, milliseconds);
        if (milliseconds <= 200) {
            QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 3000);
            QCOMPARE(button->text(), idle);
        }
    }

    void testButtonsRefuse()
    {
        {
            Page p(k8109, 1, 2, {}, true, true);
            GuiTest::click(p.child<QPushButton>("btnTrigRelay2"));
            QCOMPARE(p.prompts.texts(),
                     QStringList{
                         "This feature is not available while in OFFLINE MODE, please disable offline mode "
                         "in application preferences and try again"});
            QCOMPARE(p.trig->count(), 0);
        }
        {
            // With unsaved changes relay 1 is not tested: the device would switch by its stored
            // settings, not by those shown. The relay 2 button has no such check.
            Page p(k8109, 1, 2);
            // Index 9 makes relay 2's time 10 s instead of 3. Relay 1's own fields are unchanged,
            // and its button still refuses: the check covers the page as a whole.
            pickByKeys(p.combo("cmbRelay2ClosingTime"), 9);
            GuiTest::click(p.child<QPushButton>("btnTrigRelay1"));
            QCOMPARE(p.prompts.texts(), QStringList{"Please save device changes before test relay"});
            QCOMPARE(p.trig->count(), 0);
            GuiTest::click(p.child<QPushButton>("btnTrigRelay2"));
            // The list still holds the one message from before, so the second click raised none.
            QCOMPARE(p.prompts.texts(), QStringList{"Please save device changes before test relay"});
            QCOMPARE(p.trig->count(), 1);
            QCOMPARE(p.trig->first().first().value<uint32_t>(), 2u);
            QCOMPARE(p.child<QPushButton>("btnTrigRelay2")->text(), QString("Relay 2 Enabled"));
        }
    }
};

QTEST_MAIN(TestDeviceOutputsSettings)
#include "tst_widget_device_outputs_settings.moc"
