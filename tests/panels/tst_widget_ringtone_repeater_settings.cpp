/*
 * Checks the ringtone repeater page for several models and firmware versions: which mode it shows,
 * which modes it refuses, and which bytes a change writes. The Fixture fills a site with devices,
 * stores one repeater section in an image, keeps a copy as the device's state and hands both to
 * the panel. Tests then click radios or pick combo items, and compare the working image with the
 * copy or with exact bytes. Where a click is refused, a ScriptedPrompts object created beforehand
 * collects the message.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_ringtone_repeater_settings.h"
#include "registry/norvadevices.h"
#include "sitedevices.h"

#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

namespace {

// The repeater section of the video intercoms at 12288: mode +0 (1 local relay, 2 remote relay,
// 3 disabled), relay number +8 (u32), remote ID +16 (u16), remote address +24, big-endian.
constexpr int kRepeater = 12288;
// Numbers are big-endian here, so a small relay number sits in the last of its four bytes, at
// kRelay + 3.
constexpr int kRelay = kRepeater + 8;
constexpr int kId = kRepeater + 16;
const char kLocked[] = "To edit this setting please update the firmware on the device to the latest version (This "
                       "feature is not available with the current firmware)";

// The panel keeps working on the arrays and devices given to it by address, so they are declared
// before it and outlive it; the spy needs the finished panel and comes last.
struct Fixture
{
    NorvaDevices devices;
    QByteArray work;
    QByteArray device;
    widget_ringtone_repeater_settings panel;
    QSignalSpy changed{&panel, &widget_ringtone_repeater_settings::EepromSection__RingtoneRepeaterParametersChanged};

    // The arguments are the values stored in the section. With modules = false just device 200 of
    // type 0xBB remains, which the page does not offer as a remote relay.
    Fixture(uint16_t model, uint8_t major, uint8_t minor, uint8_t mode, uint32_t relay, uint16_t id = 0,
            const QByteArray& ip = QByteArray(4, '\0'), bool modules = true)
    {
        if (modules) {
            addSiteDevice(devices, {1, 0xCC, 20, 300, {192, 168, 1, 30}, "Cancello", "Porta A", "Porta B"});
            addSiteDevice(devices, {2, 0xCC, 20, 301, {192, 168, 1, 31}, "Box", "Luce", "Pompa"});
        }
        addSiteDevice(devices, {3, 0xBB, 16, 200, {192, 168, 1, 20}, "Ingresso", "R1", "R2"});
        const int size = TestImage::sizeOfModel(model);
        // Images differ in size by model, so the section goes to the highest of three offsets that
        // leaves more than 32 bytes. A size of 4096 fails 12288 + 32 but passes 2880 + 32, giving
        // 2880. Tests that use kRepeater directly need a model whose image is large enough for the
        // first choice.
        const int offset = size > kRepeater + 32 ? kRepeater : size > 2880 + 32 ? 2880 : 600;
        work = TestImage(model, major, minor, 0)
                   .deviceId(100)
                   .ip(192, 168, 1, 100)
                   .pokeByte(offset, mode)
                   .pokeU32Be(offset + 8, relay)
                   .pokeU16Be(offset + 16, id)
                   .poke(offset + 24, ip);
        // The data() calls below separate the two buffers, so edits by the panel show up as
        // differences from device.
        device = work;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), uint32_t(offset),
                                  false, &devices);
        GuiTest::showActive(&panel);
    }
    // The mode must be 1 to 3, as it indexes the array of names directly.
    QRadioButton* radio(int mode)
    {
        const char* names[] = {"radio_RingtoneRepeater__MODE1_TrigLocalRelay", "radio_RingtoneRepeater__MODE2_TrigRemoteRelay",
                               "radio_RingtoneRepeater__MODE3_Disabled"};
        return panel.findChild<QRadioButton*>(names[mode - 1]);
    }
    QComboBox* localRelay() { return panel.findChild<QComboBox*>("cmb_RingtoneRepeater_MODE1_ChooseLocalRelay"); }
    QComboBox* remoteDevice() { return panel.findChild<QComboBox*>("cmb_RingtoneRepeater_MODE2_ChooseRemoteDevice"); }
    QComboBox* remoteRelay() { return panel.findChild<QComboBox*>("cmb_RingtoneRepeater_MODE2_ChooseRemoteRelay"); }
    // Returns 0 when no radio is checked, which is a legitimate state for an unknown stored mode.
    int checkedMode()
    {
        for (int m = 1; m <= 3; ++m) {
            if (radio(m)->isChecked())
                return m;
        }
        return 0;
    }
    static QStringList items(QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
};

} // namespace

// The ringtone repeater page: modes by model and firmware, candidates, placeholders, exact writes.
class TestWidgetRingtoneRepeaterSettings : public QObject
{
    Q_OBJECT

private slots:
    // The mode shown is fixed by model and firmware, and the refused modes are the other two.
    void notEditableByFirmware_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("shownMode");
        QTest::addColumn<QList<int>>("refusedModes");
        QTest::newRow("8113 1.1: local relay 1 fixed") << 17 << 1 << 1 << 1 << QList<int>{2, 3};
        QTest::newRow("8113 1.0: disabled") << 17 << 1 << 0 << 3 << QList<int>{1, 2};
        QTest::newRow("8117 1.0: disabled") << 24 << 1 << 0 << 3 << QList<int>{1, 2};
        QTest::newRow("8127 1.0: disabled") << 20 << 1 << 0 << 3 << QList<int>{1, 2};
        QTest::newRow("8128: disabled") << 23 << 9 << 9 << 3 << QList<int>{1, 2};
    }

    // The section stores a perfectly usable mode 2 with relay 2 of module 300 at 192.168.1.30.
    // What is shown must therefore come from the model and firmware, not from the stored bytes.
    void notEditableByFirmware()
    {
        QFETCH(int, model);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, shownMode);
        QFETCH(QList<int>, refusedModes);
        ScriptedPrompts prompts;
        Fixture f(static_cast<uint16_t>(model), uint8_t(major), uint8_t(minor), 2, 2, 300,
                  QByteArray("\xC0\xA8\x01\x1E", 4));
        QCOMPARE(f.checkedMode(), shownMode);
        QCOMPARE(Fixture::items(f.localRelay()), QStringList{"1"});
        QCOMPARE(Fixture::items(f.remoteDevice()), QStringList{"-"});
        for (int mode : refusedModes)
            GuiTest::clickIndicator(f.radio(mode));
        // One message is expected for each refused click, and the radio must fall back to the mode
        // shown before.
        QCOMPARE(prompts.texts().size(), refusedModes.size());
        for (const QString& text : prompts.texts())
            QCOMPARE(text, QString::fromLatin1(kLocked));
        QCOMPARE(f.checkedMode(), shownMode);
        // Showing another mode than the stored one must not write it to the image.
        QCOMPARE(f.work, f.device);
        QCOMPARE(f.changed.count(), 0);
    }

    // A stored mode 1 is still displayed with its relay, but once it has been left for mode 3 it
    // cannot be chosen again.
    void audioIntercomHasNoLocalRelay()
    {
        ScriptedPrompts prompts;
        Fixture f(22, 1, 0, 1, 2);
        QCOMPARE(f.checkedMode(), 1);
        QCOMPARE(f.localRelay()->currentText(), QString("2"));
        GuiTest::clickIndicator(f.radio(3));
        // Drops whatever was collected so far, so that the comparison covers the refusal alone.
        prompts.clear();
        GuiTest::clickIndicator(f.radio(1));
        QCOMPARE(prompts.texts(), QStringList{"This device has no outputs onboard!"});
        QCOMPARE(f.checkedMode(), 3);
    }

    // The last address byte tells the cases apart: 0x1F is 31, the address of module 301, and 0x23
    // is 35, which no module of the site has. A module must match in both ID and address;
    // otherwise a placeholder with generic relay names stands in, so the stored choice stays
    // visible.
    void storedRemoteRelay_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<QString>("shownDevice");
        QTest::addColumn<QStringList>("relays");
        QTest::newRow("a module of the site") << 301 << QByteArray("\xC0\xA8\x01\x1F", 4) << "301 -  Box"
                                              << QStringList{"1 -  Luce", "2 -  Pompa"};
        QTest::newRow("a module the site lacks") << 305 << QByteArray("\xC0\xA8\x01\x23", 4)
                                                 << "305 -  192.168.1.35  (Not Found)"
                                                 << QStringList{"1 -  Relay 1", "2 -  Relay 2"};
        QTest::newRow("same ID, another address") << 300 << QByteArray("\xC0\xA8\x01\x23", 4)
                                                  << "300 -  192.168.1.35  (Not Found)"
                                                  << QStringList{"1 -  Relay 1", "2 -  Relay 2"};
    }

    void storedRemoteRelay()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, ip);
        QFETCH(QString, shownDevice);
        QFETCH(QStringList, relays);
        Fixture f(19, 1, 0, 2, 2, uint16_t(id), ip);
        QCOMPARE(f.checkedMode(), 2);
        QCOMPARE(f.remoteDevice()->currentText(), shownDevice);
        QCOMPARE(Fixture::items(f.remoteRelay()), relays);
        // Both relay combos show the stored relay 2, item 1, although the local one is disabled in
        // this mode.
        QCOMPARE(f.remoteRelay()->currentIndex(), 1);
        QCOMPARE(f.localRelay()->currentIndex(), 1);
        QVERIFY(f.remoteDevice()->isEnabled());
        QVERIFY(!f.localRelay()->isEnabled());
        QCOMPARE(f.changed.count(), 0);
    }

    // The expected sections contain zero bytes, so their length of 28 is given explicitly; without
    // it the array would end at the first zero. Modes 1 and 3 clear the remote ID and address, and
    // mode 3 also sets the relay back to 1.
    void modesWriteTheirBytes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("section");
        // Mode, relay (u32), ID (u16), address, as they stand at +0, +8, +16, +24.
        QTest::newRow("mode 1") << 1 << QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x02\x00\x00\x00\x00"
                                                   "\x00\x00\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x00", 28);
        QTest::newRow("mode 2") << 2 << QByteArray("\x02\x00\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x02\x00\x00\x00\x00"
                                                   "\x01\x2D\x00\x00\x00\x00\x00\x00" "\xC0\xA8\x01\x1F", 28);
        QTest::newRow("mode 3") << 3 << QByteArray("\x03\x00\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x01\x00\x00\x00\x00"
                                                   "\x00\x00\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x00", 28);
    }

    void modesWriteTheirBytes()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, section);
        // Stored: mode 2 on module 300 (192.168.1.30), relay 2; the device combo then moves to 301.
        Fixture f(19, 1, 0, 2, 2, 300, QByteArray("\xC0\xA8\x01\x1E", 4));
        QVERIFY(GuiTest::pickComboItem(f.remoteDevice(), 0)); // "301 -  Box"
        // The pick is written at once: 301 is 0x012D, high byte first.
        QCOMPARE(f.work.mid(kId, 2), QByteArray("\x01\x2D", 2));
        QCOMPARE(GuiTest::markOf(f.remoteDevice()), QString("changed"));
        // Mode 2 is already checked, so clicking it would change nothing. The test goes to mode 1
        // and back, which also shows that the ID and address are written again after mode 1 has
        // cleared them.
        GuiTest::clickIndicator(f.radio(mode == 2 ? 1 : mode));
        if (mode == 2)
            GuiTest::clickIndicator(f.radio(2));
        QCOMPARE(f.checkedMode(), mode);
        QCOMPARE(f.work.mid(kRepeater, 28), section);
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    // Going from relay 1 to 2 changes the u32 from 00 00 00 01 to 00 00 00 02, hence a single
    // differing byte. The remote relay combo follows the same number. Picking relay 1 again makes
    // the image equal to the device, and the first value of the report turns false.
    void aRelayPickWritesOnlyTheRelay()
    {
        Fixture f(19, 1, 0, 1, 1);
        QVERIFY(GuiTest::pickComboItem(f.localRelay(), 1));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>{kRelay + 3});
        QCOMPARE(f.remoteRelay()->currentIndex(), 1);
        QCOMPARE(GuiTest::markOf(f.localRelay()), QString("changed"));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QVERIFY(GuiTest::pickComboItem(f.localRelay(), 0));
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(f.work, f.device);
    }

    // Relay 5 has no item in either list, so both combos stay blank.
    void relayOutsideTheListShowsNothing()
    {
        Fixture f(19, 1, 0, 1, 5);
        QCOMPARE(f.localRelay()->currentIndex(), -1);
        QCOMPARE(f.remoteRelay()->currentIndex(), -1);
    }

    // The combos hold placeholder texts here, so choosing mode 2 must be refused before it writes
    // an ID or address.
    void noModuleOnTheSite()
    {
        ScriptedPrompts prompts;
        Fixture f(19, 1, 0, 3, 1, 0, QByteArray(4, '\0'), false);
        QCOMPARE(Fixture::items(f.remoteDevice()), QStringList{"No Device Found"});
        QCOMPARE(Fixture::items(f.remoteRelay()), (QStringList{"-", "-"}));
        GuiTest::clickIndicator(f.radio(2));
        QCOMPARE(prompts.texts(), QStringList{"No Device found, cannot enable remote ringtone repeater"});
        QCOMPARE(f.checkedMode(), 3);
        QCOMPARE(f.work, f.device);
    }

    // A stored mode of 9 matches no radio, but the page stays usable: the first click writes a
    // valid mode over it.
    void unknownStoredModeChecksNoRadio()
    {
        Fixture f(19, 1, 0, 9, 1);
        QCOMPARE(f.checkedMode(), 0);
        GuiTest::clickIndicator(f.radio(3));
        QCOMPARE(uint8_t(f.work.at(kRepeater)), uint8_t(3));
    }
};

// The generated moc code is included after the class because the class is declared in this source
// file and not in a header.
QTEST_MAIN(TestWidgetRingtoneRepeaterSettings)
#include "tst_widget_ringtone_repeater_settings.moc"
