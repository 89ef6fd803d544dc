/*
 * Loads the common settings page over a pair of EEPROM images, operates its controls and checks
 * which bytes of the working image follow. The page gets raw pointers to both images plus the
 * offset of its section, writes an edit straight into the working image and compares with the
 * device image to mark controls and to report. Tests prepare stored values before the page loads,
 * or alter the device image afterwards to create a difference. Much of the checking concerns what
 * must stay untouched: values the controls cannot show, and fields that a model does not have.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panels/widget_door_panel_common_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Section offsets in the 128 KB images: 0x4700 on the 8106, 0x4900 on the 8101 and 8109.
int sectionOf(int model)
{
    // Models go by their numeric id in these tests: 26 is the 8106, 25 the 8109 and 28 the 8101.
    // An id other than 26 gets the second offset.
    return model == 26 ? 0x4700 : 0x4900;
}

// The page loaded over a working image and a device image of one model.
struct Page
{
    int model;
    int section;
    QByteArray work;
    QByteArray device;
    ScriptedPrompts prompts;
    widget_door_panel_common_settings panel;
    // Created in the constructor body once the panel exists but before load(), so a report sent
    // while loading would be counted.
    std::unique_ptr<QSignalSpy> changed;

    // `poke` edits the image before it is copied, so working and device image start out identical
    // and a loaded page has nothing to mark. A test that wants a difference has to change `device`
    // afterwards.
    Page(int modelId, const std::function<void(TestImage&)>& poke = {})
        : model(modelId), section(sectionOf(modelId))
    {
        TestImage image(uint16_t(model), 2, 3, 0);
        // Calling an empty std::function throws, so the default argument has to be skipped here.
        if (poke)
            poke(image);
        work = device = image.bytes();
        changed = std::make_unique<QSignalSpy>(
            &panel, &widget_door_panel_common_settings::EepromDoorPanel__CommonParametersChanged);
        load();
        if (!GuiTest::showActive(&panel))
            qWarning("the page did not become active");
    }
    void load()
    {
        // The page keeps working on these addresses after the call, so both arrays must outlive
        // its use and keep their size. data() also gives each array its own buffer, since they
        // share one after the assignment in the constructor.
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), 0x20000,
                                  uint32_t(section));
    }
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(QLatin1String(name)); }
    QCheckBox* box(const char* name) { return panel.findChild<QCheckBox*>(QLatin1String(name)); }
    // Offsets are relative to the section, so the same number works for all three models.
    uint8_t at(int offset) const { return uint8_t(work.at(section + offset)); }
    QList<QVariant> last() const { return GuiTest::lastOf(*changed); }
};

QStringList itemsOf(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The position in this list is the stored number: 0 is VERY LOW and 4 is VERY HIGH. The double
// spaces belong to the texts being compared.
const QStringList kQualities = {"VERY LOW (MAX 150  Kbps)", "LOW (MAX 250  Kbps)", "MEDIUM (MAX 500  Kbps)",
                                "HIGH (MAX 800  Kbps)", "VERY HIGH (MAX 3000 Kbps)"};
const QStringList kFiveLanguages = {"English", "French", "Italian", "Spanish", "Norwegian"};

} // namespace

// Common page of the 8101, 8106 and 8109: loading per model, one field per control, marks and the
// (changed, valid) report.
class TestDoorPanelCommonSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheStoredValuesPerModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("videoQuality");
        QTest::addColumn<bool>("deviceLanguage");
        QTest::addColumn<QString>("voiceLanguageOne");
        // The same stored 1 names a different language per model: English among six on the 8106,
        // French among five on the other two.
        QTest::addColumn<int>("voiceLanguages");
        QTest::newRow("8106") << 26 << true << true << "English" << 6;
        QTest::newRow("8109") << 25 << true << false << "French" << 5;
        QTest::newRow("8101") << 28 << false << false << "French" << 5;
    }

    void loadShowsTheStoredValuesPerModel()
    {
        QFETCH(int, model);
        QFETCH(bool, videoQuality);
        QFETCH(bool, deviceLanguage);
        QFETCH(QString, voiceLanguageOne);
        QFETCH(int, voiceLanguages);
        const int s = sectionOf(model);
        // The values differ between neighbouring fields where possible, so that a control reading
        // the wrong offset shows a wrong text. The three video qualities are 32-bit big-endian
        // numbers, the remaining fields single bytes.
        Page p(model, [s](TestImage& i) {
            i.pokeU32Be(s + 0, 4)
                .pokeU32Be(s + 16, 0)
                .pokeU32Be(s + 24, 2)
                .pokeByte(s + 96, 1)
                .pokeByte(s + 100, 2)
                .pokeByte(s + 104, 0)
                .pokeByte(s + 36, 1)
                .pokeByte(s + 48, 1)
                .pokeByte(s + 52, 2)
                .pokeByte(s + 56, 0)
                .pokeByte(s + 80, 1)
                .pokeByte(s + 112, 5);
        });
        // Filling the controls must not look like an edit: loading emits no report and leaves the
        // combos unmarked.
        QCOMPARE(p.changed->count(), 0);
        for (QComboBox* c : p.panel.findChildren<QComboBox*>())
            QCOMPARE(GuiTest::markOf(c), QString("plain"));
        QComboBox* monitor = p.combo("cmbVideoQuality_ToNorvaMonitor");
        QCOMPARE(p.panel.findChild<QGroupBox*>("groupBox_VideoQuality")->isEnabled(), videoQuality);
        if (videoQuality) {
            QCOMPARE(itemsOf(monitor), kQualities);
            QCOMPARE(monitor->currentText(), QString("VERY HIGH (MAX 3000 Kbps)"));
            QCOMPARE(p.combo("cmbVideoQuality_ToLanVoipClient")->currentText(),
                     QString("VERY LOW (MAX 150  Kbps)"));
            QCOMPARE(p.combo("cmbVideoQuality_ToWanVoipClient")->currentIndex(), 2);
        } else {
            // Without the video quality setting the group is disabled and the combo holds one
            // dash, although the image has a 4 at that offset.
            QCOMPARE(itemsOf(monitor), QStringList{"-"});
            QCOMPARE(monitor->currentIndex(), 0);
        }
        QCOMPARE(itemsOf(p.combo("cmbRingToneVolume")), (QStringList{"NO VOLUME", "MEDIUM", "HIGH"}));
        QCOMPARE(p.combo("cmbRingToneVolume")->currentText(), QString("MEDIUM"));
        QCOMPARE(p.combo("cmbMicrophoneGain")->currentText(), QString("HIGH"));
        QCOMPARE(itemsOf(p.combo("cmbLoudspeakerGain")), (QStringList{"LOW", "MEDIUM", "HIGH"}));
        QVERIFY(p.box("chkEnableNoiseAttenuation")->isChecked());
        QVERIFY(p.box("chkEnableVoiceAnnunciations")->isChecked());
        QCOMPARE(p.combo("cmbRelay1_VoiceAnnunciations_Message")->currentText(), QString("GATE"));
        QCOMPARE(p.combo("cmbRelay2_VoiceAnnunciations_Message")->currentText(), QString("NONE"));
        QCOMPARE(p.combo("cmbVoiceAnnunciationsLanguage")->count(), voiceLanguages);
        QCOMPARE(p.combo("cmbVoiceAnnunciationsLanguage")->currentText(), voiceLanguageOne);
        // The 8109 and 8101 hide the device language together with its label, even though byte 112
        // is filled for them as well.
        QCOMPARE(p.combo("cmbSystemLanguage")->isVisible(), deviceLanguage);
        QCOMPARE(p.panel.findChild<QLabel*>("lblSystemLanguage")->isVisible(), deviceLanguage);
        if (deviceLanguage)
            QCOMPARE(p.combo("cmbSystemLanguage")->currentText(), QString("Norwegian"));
        QVERIFY(p.prompts.shown().isEmpty());
    }

    // Each combo writes its own bytes and no other; picking the device's value back unmarks it.
    void aComboWritesItsOwnFieldOnly_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // In the u32 rows the index ends up in the last of four bytes: 3 is stored as 00 00 00 03.
        QTest::newRow("monitor quality, u32")
            << 26 << "cmbVideoQuality_ToNorvaMonitor" << 3 << 0 << TestBytes::u32Be(3);
        QTest::newRow("LAN quality, u32")
            << 25 << "cmbVideoQuality_ToLanVoipClient" << 4 << 16 << TestBytes::u32Be(4);
        QTest::newRow("WAN quality, u32")
            << 26 << "cmbVideoQuality_ToWanVoipClient" << 1 << 24 << TestBytes::u32Be(1);
        QTest::newRow("ringtone") << 28 << "cmbRingToneVolume" << 2 << 96 << TestBytes::of({2});
        QTest::newRow("microphone") << 26 << "cmbMicrophoneGain" << 1 << 100 << TestBytes::of({1});
        QTest::newRow("loudspeaker") << 25 << "cmbLoudspeakerGain" << 2 << 104 << TestBytes::of({2});
        QTest::newRow("relay 1 message")
            << 26 << "cmbRelay1_VoiceAnnunciations_Message" << 1 << 52 << TestBytes::of({1});
        QTest::newRow("relay 2 message")
            << 28 << "cmbRelay2_VoiceAnnunciations_Message" << 2 << 56 << TestBytes::of({2});
        QTest::newRow("voice language")
            << 26 << "cmbVoiceAnnunciationsLanguage" << 5 << 80 << TestBytes::of({5});
        // Tested on the 8106 alone, because the other two models do not show this combo.
        QTest::newRow("device language 8106") << 26 << "cmbSystemLanguage" << 6 << 112 << TestBytes::of({6});
    }

    void aComboWritesItsOwnFieldOnly()
    {
        QFETCH(int, model);
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        const int s = sectionOf(model);
        // Voice annunciations on, so their combos are enabled; a stored loudspeaker value beyond
        // the items that no other edit may overwrite.
        Page p(model, [s](TestImage& i) { i.pokeByte(s + 48, 1).pokeByte(s + 104, 9); });
        // The stored 9 would get in the way when the loudspeaker itself is tested: the last step
        // picks index 0 and expects to match the device. Both images are therefore set to 0, and
        // the page is loaded again to show it.
        if (combo == "cmbLoudspeakerGain")
            p.device[s + 104] = p.work[s + 104] = 0;
        if (combo == "cmbLoudspeakerGain")
            p.load();
        QComboBox* c = p.combo(qPrintable(combo));
        const QByteArray before = p.work;
        QVERIFY(GuiTest::pickComboItem(c, index));
        QVector<int> expected;
        for (int i = 0; i < bytes.size(); ++i) {
            if (bytes.at(i) != before.at(s + offset + i))
                expected << s + offset + i;
        }
        QCOMPARE(changedOffsets(before, p.work), expected);
        QCOMPARE(p.work.mid(s + offset, bytes.size()), bytes);
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QCOMPARE(GuiTest::markOf(c), QString("changed"));
        // Back to the device's value.
        QVERIFY(GuiTest::pickComboItem(c, 0));
        // The device holds 0 in the field under test, so picking index 0 removes the difference
        // and with it the mark.
        QCOMPARE(p.last(), GuiTest::report(false, true));
        QCOMPARE(GuiTest::markOf(c), QString("plain"));
    }

    void keysAndWheelEditTheFieldToo()
    {
        const int s = sectionOf(26);
        Page p(26);
        QComboBox* mic = p.combo("cmbMicrophoneGain");
        mic->setFocus();
        // Down steps from item 0 to 1, and the wheel turn below from 1 to 2; both have to reach
        // the image just as a pick from the list does.
        QTest::keyClick(mic, Qt::Key_Down);
        QCOMPARE(p.at(100), uint8_t(1));
        GuiTest::wheel(mic, -1);
        QCOMPARE(uint8_t(p.work.at(s + 100)), uint8_t(2));
        QCOMPARE(p.last(), GuiTest::report(true, true));
    }

    void aValueBeyondTheItemsStaysUntilPicked()
    {
        const int s = sectionOf(25);
        Page p(25, [s](TestImage& i) { i.pokeByte(s + 96, 7).pokeU32Be(s + 0, 9); });
        // A stored 7 has no counterpart among three volumes, nor a 9 among five qualities. The
        // combos then show no selection instead of a wrong one.
        QCOMPARE(p.combo("cmbRingToneVolume")->currentIndex(), -1);
        QCOMPARE(p.combo("cmbVideoQuality_ToNorvaMonitor")->currentIndex(), -1);
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbMicrophoneGain"), 2));
        QCOMPARE(p.at(96), uint8_t(7));
        QCOMPARE(p.work.mid(s, 4), TestBytes::u32Be(9));
        // Editing the microphone writes byte 100 alone. If the page wrote all its controls back,
        // the 7 and the 9 would be lost here.
        QCOMPARE(changedOffsets(p.device, p.work), QVector<int>{s + 100});
    }

    void voiceSwitchWritesItsByteAndEnablesItsCombos()
    {
        Page p(26);
        QCheckBox* voice = p.box("chkEnableVoiceAnnunciations");
        // The relay messages and the voice language can be edited only while annunciations are on,
        // and a zero byte 48 means off.
        QVERIFY(!p.combo("cmbRelay1_VoiceAnnunciations_Message")->isEnabled());
        GuiTest::clickIndicator(voice);
        QCOMPARE(changedOffsets(p.device, p.work), QVector<int>{sectionOf(26) + 48});
        QCOMPARE(p.at(48), uint8_t(1));
        QVERIFY(p.combo("cmbRelay1_VoiceAnnunciations_Message")->isEnabled());
        QVERIFY(p.combo("cmbRelay2_VoiceAnnunciations_Message")->isEnabled());
        QVERIFY(p.combo("cmbVoiceAnnunciationsLanguage")->isEnabled());
        QCOMPARE(p.last(), GuiTest::report(true, true));
        // This check box gets no mark even though its byte differs from the device; the difference
        // shows in the report only.
        QCOMPARE(GuiTest::markOf(voice), QString("plain"));
        GuiTest::clickIndicator(voice);
        QCOMPARE(p.last(), GuiTest::report(false, true));
        QVERIFY(!p.combo("cmbVoiceAnnunciationsLanguage")->isEnabled());
    }

    void noiseSwitchLeavesAnUnusualVoiceByteAlone()
    {
        const int s = sectionOf(28);
        // 2 reads as "off"; a click on the other box must not rewrite it as 0.
        Page p(28, [s](TestImage& i) { i.pokeByte(s + 48, 2); });
        GuiTest::clickIndicator(p.box("chkEnableNoiseAttenuation"));
        // The device image holds the same 2, so rewriting byte 48 as 0 would add a second offset
        // to this list.
        QCOMPARE(changedOffsets(p.device, p.work), QVector<int>{s + 36});
        QCOMPARE(p.at(36), uint8_t(1));
        QCOMPARE(p.at(48), uint8_t(2));
    }

    void the8101NeverTouchesVideoQuality()
    {
        const int s = sectionOf(28);
        Page p(28, [s](TestImage& i) { i.pokeU32Be(s + 0, 3); });
        // Changed after loading and without a reload: the size stays the same, so the page's
        // pointer remains valid and the next comparison sees the new bytes.
        p.device.replace(s, 4, TestBytes::u32Be(1)); // differs, but the 8101 has no such setting
        QComboBox* monitor = p.combo("cmbVideoQuality_ToNorvaMonitor");
        QVERIFY(!monitor->isEnabled());
        GuiTest::click(monitor);
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbRingToneVolume"), 1));
        QCOMPARE(p.work.mid(s, 4), TestBytes::u32Be(3));
        QCOMPARE(p.last(), GuiTest::report(true, true));
        QCOMPARE(GuiTest::markOf(monitor), QString("plain"));
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbRingToneVolume"), 0));
        // The quality bytes still differ, 3 against 1, yet the report says unchanged, because the
        // comparison leaves them out for this model.
        QCOMPARE(p.last(), GuiTest::report(false, true));
    }

    void deviceLanguageIsComparedOnThe8106Only_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("compared");
        QTest::newRow("8106") << 26 << true;
        QTest::newRow("8109") << 25 << false;
    }

    void deviceLanguageIsComparedOnThe8106Only()
    {
        QFETCH(int, model);
        QFETCH(bool, compared);
        const int s = sectionOf(model);
        Page p(model, [s](TestImage& i) { i.pokeByte(s + 112, 3); });
        p.device[s + 112] = 1;
        // Two clicks switch the noise box on and off again. That makes the page compare and report
        // afresh while leaving no edit behind, so the language byte, 3 against 1, is the sole
        // difference.
        GuiTest::clickIndicator(p.box("chkEnableNoiseAttenuation"));
        GuiTest::clickIndicator(p.box("chkEnableNoiseAttenuation"));
        QCOMPARE(p.last(), GuiTest::report(compared, true));
        QCOMPARE(GuiTest::markOf(p.combo("cmbSystemLanguage")), QString(compared ? "changed" : "plain"));
    }

    void anUnknownModelSaysSo()
    {
        ScriptedPrompts prompts;
        // No test model has the id 16, so the page cannot choose its lists.
        QByteArray work = TestImage(16, 2, 3, 0, 0x20000), device = work;
        widget_door_panel_common_settings panel;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), 0x20000, 0x4900);
        // Two separate steps of loading depend on the model, and each one shows its own message.
        QCOMPARE(prompts.texts(), (QStringList{"ERROR 5559 Model not found", "ERROR 5560 Model not found"}));
        QCOMPARE(prompts.shown().at(0).icon, Prompts::Icon::Critical);
        QCOMPARE(panel.findChild<QComboBox*>("cmbVoiceAnnunciationsLanguage")->count(), 0);
        // Loading an unknown model must not write to either image.
        QCOMPARE(work, device);
    }

    void aReloadFollowsReplacedImages()
    {
        const int s = sectionOf(26);
        Page p(26);
        QByteArray work2 = TestImage(26, 2, 3, 0).pokeByte(s + 100, 2), device2 = work2;
        const QByteArray first = p.work;
        // A second call replaces the pointers of the first: the combos are refilled from the new
        // image, and the next edit has to land there.
        p.panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work2.data()),
                                    reinterpret_cast<unsigned char*>(device2.data()), 0x20000, uint32_t(s));
        QCOMPARE(p.combo("cmbMicrophoneGain")->currentText(), QString("HIGH"));
        QVERIFY(GuiTest::pickComboItem(p.combo("cmbMicrophoneGain"), 0));
        QCOMPARE(uint8_t(work2.at(s + 100)), uint8_t(0));
        QCOMPARE(p.work, first);
    }
};

QTEST_MAIN(TestDoorPanelCommonSettings)
#include "tst_widget_door_panel_common_settings.moc"
