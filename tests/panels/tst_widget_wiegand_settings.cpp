/*
 * Checks the Wiegand page against an EEPROM image held twice in memory, once as the working copy
 * the panel edits and once as the device copy it is compared with. A Page builds the image, lets
 * the test poke the section, and gives the panel raw pointers to both copies. After a click or a
 * pick, the tests look at which bytes of the two copies differ, at the last change report and at
 * the colour mark of the control. Offsets are relative to the section, so the same expectations
 * hold for both image layouts.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panels/widget_wiegand_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The Wiegand section of the 8109 image (0x4D00) and of the 8102 image (0x3400).
struct Layout
{
    int model;
    int size;
    // Byte offset of the section within the image; the fields poked and compared below are counted
    // from here.
    int section;
};
constexpr Layout k8109{25, 131072, 0x4D00};
constexpr Layout k8102{18, 32768, 0x3400};

// Compared with the prompt as a whole, so any change of wording in the panel has to be made here
// too.
const QString kLocked = QStringLiteral("To edit this setting please update the firmware on the device to the "
                                       "latest version (This feature is not "
                                       "available with the current firmware)");

// The panel works on raw pointers into work and device, so neither array may be resized or
// reassigned while the panel uses it. Both are declared before the panel and so outlive it, and
// changed comes last because its initializer needs the panel.
struct Page
{
    Layout layout;
    QByteArray work;
    QByteArray device;
    ScriptedPrompts prompts;
    widget_wiegand_settings panel;
    QSignalSpy changed{&panel, &widget_wiegand_settings::EepromSection__WiegandParametersChanged};

    Page(Layout l, bool supported, const std::function<void(TestImage&, int)>& poke = {}) : layout(l)
    {
        TestImage image(uint16_t(l.model), 2, 0, 0, l.size);
        if (poke)
            poke(image, l.section);
        // Both arrays share one buffer after this line. The non-const data() calls below detach
        // them, which gives the panel two separate buffers; with constData() an edit would show up
        // in both copies and no difference would be found. The poke comes first, so the page opens
        // with equal copies.
        work = device = image.bytes();
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(l.size),
                                  uint32_t(l.section), supported);
        if (!GuiTest::showActive(&panel))
            qWarning("the page did not become active");
    }
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(QLatin1String(name)); }
    QCheckBox* enable() { return panel.findChild<QCheckBox*>("chkWiegandIsEnabled"); }
    QRadioButton* radio(const char* name) { return panel.findChild<QRadioButton*>(QLatin1String(name)); }
    // A write outside the section is not filtered out: it shows up as a negative or unexpectedly
    // large offset and fails the comparison.
    QVector<int> edits() const
    {
        QVector<int> relative;
        for (int o : changedOffsets(device, work))
            relative << o - layout.section;
        return relative;
    }
    QList<QVariant> last() const { return GuiTest::lastOf(changed); }
};

// Stored values are not the displayed ones: 2 at 12 means 34 bits, 3 at 14 means 4 Bytes. The two
// times are four bytes with the highest first, so 100 us is 00 00 00 64 from offset 4.
void enabledSection(TestImage& i, int s)
{
    i.pokeByte(s + 0, 1)
        .pokeU32Be(s + 4, 100)
        .pokeU32Be(s + 8, 1000)
        .pokeByte(s + 12, 2)
        .pokeByte(s + 14, 3)
        .pokeByte(s + 16, 2);
}

} // namespace

// Wiegand page: loading, the four choices and two switches each writing their own field, marks,
// and a firmware without the section.
class TestWiegandSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheSection()
    {
        Page p(k8109, true, enabledSection);
        QCOMPARE(p.changed.count(), 0);
        QVERIFY(p.enable()->isChecked());
        QVERIFY(p.radio("radio34Bits")->isChecked());
        QVERIFY(!p.radio("radio26Bits")->isChecked());
        QCOMPARE(p.combo("cmbKeyLength")->currentText(), QString("4 Bytes"));
        QCOMPARE(p.combo("cmbPulseLength")->currentText(), QString("100 us"));
        // The choices run from 20 to 200 us, and steps of 10 give (200 - 20) / 10 + 1 = 19. The
        // distances run from 800 to 2000 us, 13 choices in steps of 100.
        QCOMPARE(p.combo("cmbPulseLength")->count(), 19);
        QCOMPARE(p.combo("cmbPulseLength")->itemText(0), QString("20 us"));
        QCOMPARE(p.combo("cmbPulsesDistance")->currentText(), QString("1000 us"));
        QCOMPARE(p.combo("cmbPulsesDistance")->count(), 13);
        QCOMPARE(p.combo("cmbPulsesDistance")->itemText(12), QString("2000 us"));
        QCOMPARE(p.combo("cmbTrigLocalRelay")->currentText(), QString("2"));
        QVERIFY(p.work == p.device);
    }

    void aChoiceWritesItsOwnField_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // Index 1 is stored as 2 and, in the relay row, index 0 as 1: the byte is the index plus
        // one. The two time fields store the microseconds themselves.
        QTest::newRow("3 Bytes") << "cmbKeyLength" << 1 << 14 << TestBytes::of({2});
        QTest::newRow("pulse 200 us") << "cmbPulseLength" << 18 << 4 << TestBytes::u32Be(200);
        QTest::newRow("distance 800 us") << "cmbPulsesDistance" << 0 << 8 << TestBytes::u32Be(800);
        QTest::newRow("relay 1") << "cmbTrigLocalRelay" << 0 << 16 << TestBytes::of({1});
    }

    void aChoiceWritesItsOwnField()
    {
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        // A pulse length no choice carries (25 us) must stay as stored whatever else is picked.
        Page p(k8102, true, [](TestImage& i, int s) {
            enabledSection(i, s);
            i.pokeU32Be(s + 4, 25);
        });
        if (combo == "cmbPulseLength")
            QCOMPARE(p.combo("cmbPulseLength")->currentIndex(), -1);
        QComboBox* c = p.combo(qPrintable(combo));
        QVERIFY(GuiTest::pickComboItem(c, index));
        QVector<int> expected;
        for (int i = 0; i < bytes.size(); ++i) {
            // Only bytes that really change are expected. For 200 us over the stored 25 that is
            // offset 7 alone (00 00 00 C8 against 00 00 00 19), and for 800 over 1000 offset 11
            // alone (03 20 against 03 E8).
            if (bytes.at(i) != p.device.at(p.layout.section + offset + i))
                expected << offset + i;
        }
        QCOMPARE(p.edits(), expected);
        QCOMPARE(p.work.mid(p.layout.section + offset, bytes.size()), bytes);
        if (combo != "cmbPulseLength")
            QCOMPARE(p.work.mid(p.layout.section + 4, 4), TestBytes::u32Be(25));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QCOMPARE(GuiTest::markOf(c), QString("changed"));
    }

    void switchesWriteTheirBytes()
    {
        Page p(k8109, true, enabledSection);
        GuiTest::click(p.radio("radio26Bits"));
        QCOMPARE(p.edits(), QVector<int>{12});
        QCOMPARE(uint8_t(p.work.at(p.layout.section + 12)), uint8_t(1));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        GuiTest::click(p.radio("radio34Bits"));
        // Going back to 34 bits restores the stored 2, so the first flag of the report drops to
        // false: it follows the comparison with the device copy, not the fact that something was
        // clicked.
        QCOMPARE(p.last(), GuiTest::report(false, true));

        QVERIFY(GuiTest::pickComboItem(p.combo("cmbKeyLength"), 0));
        QCOMPARE(GuiTest::markOf(p.combo("cmbKeyLength")), QString("changed"));
        GuiTest::click(p.enable());
        // Index 0 has stored 1 at 14 and the click has cleared the enable byte at 0. Disabling the
        // section does not take back the key length chosen before.
        QCOMPARE(p.edits(), (QVector<int>{0, 14}));
        QCOMPARE(uint8_t(p.work.at(p.layout.section)), uint8_t(0));
        // A disabled section keeps no colours, though its differences still count.
        QCOMPARE(GuiTest::markOf(p.combo("cmbKeyLength")), QString("plain"));
        QVERIFY(!p.combo("cmbKeyLength")->isEnabled());
        QVERIFY(!p.radio("radio26Bits")->isEnabled());
        QCOMPARE(p.last(), GuiTest::report(true, true));
    }

    void unusualStoredValues()
    {
        // Bits 0 leaves the radio buttons as the form built them; key length 0 and relay 3 show
        // nothing and stay stored until picked.
        Page p(k8109, true,
               [](TestImage& i, int s) { i.pokeByte(s + 12, 0).pokeByte(s + 14, 0).pokeByte(s + 16, 3); });
        QVERIFY(!p.enable()->isChecked());
        QCOMPARE(p.combo("cmbKeyLength")->currentIndex(), -1);
        QCOMPARE(p.combo("cmbTrigLocalRelay")->currentIndex(), -1);
        GuiTest::click(p.enable());
        // Enabling writes its own byte and nothing else: the 0 at 12, the 0 at 14 and the 3 at 16
        // are not replaced by values the controls could show.
        QCOMPARE(p.edits(), QVector<int>{0});
    }

    void withoutTheSectionThePageIsInert()
    {
        // The image holds an enabled section, yet the page must not show it: without support the
        // stored bytes are ignored, and the combos are not even filled.
        Page p(k8109, false, enabledSection);
        QVERIFY(!p.enable()->isChecked());
        QVERIFY(p.radio("radio26Bits")->isChecked());
        QCOMPARE(p.combo("cmbKeyLength")->count(), 0);
        QVERIFY(!p.combo("cmbKeyLength")->isEnabled());
        GuiTest::click(p.enable());
        QCOMPARE(p.prompts.texts(), QStringList{kLocked});
        // Space toggles a focused check box without any mouse event, so the lock has to hold on
        // this route as well.
        p.enable()->setFocus();
        QTest::keyClick(p.enable(), Qt::Key_Space);
        QVERIFY(!p.enable()->isChecked());
        QVERIFY(p.work == p.device);
        QCOMPARE(p.changed.count(), 0);
    }

    void aReloadWithSupportOpensThePage()
    {
        Page p(k8109, false);
        // New buffers take the place of those the page was built with, as when another image is
        // read.
        QByteArray work2 = TestImage(25, 2, 0, 0).bytes(), device2 = work2;
        p.panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work2.data()),
                                    reinterpret_cast<unsigned char*>(device2.data()), 131072, 0x4D00, true);
        GuiTest::click(p.enable());
        QVERIFY(p.prompts.shown().isEmpty());
        // The section starts out disabled, so one click sets its first byte, at 0x4D00, in the new
        // working copy. The first copy staying equal to its device copy shows that the panel has
        // let go of the old pointers.
        QCOMPARE(changedOffsets(device2, work2), QVector<int>{0x4D00});
        QVERIFY(p.work == p.device);
    }
};

QTEST_MAIN(TestWiegandSettings)
#include "tst_widget_wiegand_settings.moc"
