/*
 * Checks how the camera panel turns stored bytes into levels from -5 to 5 and back. A Fixture
 * holds two images, the work copy that the panel writes and the device copy it compares against.
 * Loading raises a caution on the first press, so tests that pick a value usually call
 * passCaution() first. They then compare the bytes that differ between the images, the last change
 * report and the mark on the control.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_advanced_camera_settings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {

// The camera section at 0x1780 (6016): brightness +0, contrast +1, saturation V +2, saturation U +3.
constexpr int kCamera = 6016;
const char kCaution[] = "Take care changing these values! \n(Remember to make a 'TEST VIDEO CALL' from the monitor to "
                        "check the new settings)";

// The images are declared before the panel, which works on raw pointers into them, so they outlive
// it. The spy comes last because it needs the panel, and it is connected before the constructor
// body loads, so a signal sent during loading would be counted.
struct Fixture
{
    QByteArray work;
    QByteArray device;
    widget_advanced_camera_settings panel;
    QSignalSpy changed{&panel, &widget_advanced_camera_settings::EepromSection__AdvancedCameraParametersChanged};

    Fixture(uint16_t model, uint8_t brightness, uint8_t contrast, uint8_t saturationV, uint8_t saturationU)
    {
        work = TestImage(model, 2, 5, 0)
                   .pokeByte(kCamera, brightness)
                   .pokeByte(kCamera + 1, contrast)
                   .pokeByte(kCamera + 2, saturationV)
                   .pokeByte(kCamera + 3, saturationU)
                   .fill(kCamera + 4, 4, 0x5A);
        // The copy shares its buffer at first. The non-const data() calls in load() detach it,
        // which gives the panel two separate buffers; with a shared one, no change could ever be
        // seen.
        device = work;
        load();
        GuiTest::showActive(&panel);
    }
    // Loads the images as they stand, including earlier picks, and arms the caution again.
    void load()
    {
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kCamera);
    }
    QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(name); }
    // The first press after a load only raises the caution.
    void passCaution(ScriptedPrompts& prompts)
    {
        GuiTest::click(panel.findChild<QPushButton*>("btnRestoreDefaultValues"));
        QCOMPARE(prompts.texts(), QStringList{QString::fromLatin1(kCaution)});
        prompts.clear();
    }
    // A pick by keyboard: focus and one step down, as the installer's arrow key.
    void stepDown(QComboBox* combo)
    {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
    }
};

} // namespace

// The camera panel: levels by model, a pick writes its own field, the caution once per load.
class TestWidgetAdvancedCameraSettings : public QObject
{
    Q_OBJECT

private slots:
    void levelsByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("shown");
        // Bytes 32, 62, 96 are level 5 (shown 0) in the 8107's tables; the 8109 stores levels as is.
        QTest::newRow("8107 table values") << 16 << QByteArray("\x20\x3E\x60\x60", 4) << QStringList{"0", "0", "0"};
        QTest::newRow("8107 lowest") << 16 << QByteArray("\xFB\x1E\x0F\x0F", 4) << QStringList{"-5", "-5", "-5"};
        QTest::newRow("8107 highest") << 16 << QByteArray("\x75\xED\xF6\xF6", 4) << QStringList{"5", "5", "5"};
        // Each byte is one above a table value, for example 33 instead of 32. The field stays
        // blank; it is not rounded to the nearest level.
        QTest::newRow("8107 not in the tables") << 16 << QByteArray("\x21\x3F\x61\x61", 4) << QStringList{"", "", ""};
        QTest::newRow("8109 levels") << 25 << QByteArray("\x00\x05\x0A\x0A", 4) << QStringList{"-5", "0", "5"};
        QTest::newRow("8109 above 10") << 25 << QByteArray("\x20\x3E\x60\x60", 4) << QStringList{"", "", ""};
        QTest::newRow("8106V levels") << 26 << QByteArray("\x03\x07\x02\x02", 4) << QStringList{"-2", "2", "-3"};
    }

    void levelsByModel()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, shown);
        Fixture f(static_cast<uint16_t>(model), static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
        QCOMPARE(f.combo("cmbBrightnessValue")->currentText(), shown.at(0));
        QCOMPARE(f.combo("cmbContrastValue")->currentText(), shown.at(1));
        QCOMPARE(f.combo("cmbSaturationValue")->currentText(), shown.at(2));
        // Levels 0 to 10 make 11 entries whatever the model or the stored byte, and loading alone
        // must not report a change.
        QCOMPARE(f.combo("cmbBrightnessValue")->count(), 11);
        QCOMPARE(f.changed.count(), 0);
    }

    // One pick sets V and U together: index 7 is shown as 2 and stored as 156 in both bytes. Going
    // back to index 5 writes 96 twice, the images are equal again, and both the report and the
    // mark must return to unchanged.
    void saturationWritesBothBytes()
    {
        ScriptedPrompts prompts;
        Fixture f(16, 32, 62, 96, 96);
        f.passCaution(prompts);
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbSaturationValue"), 7)); // shown 2
        QCOMPARE(changedOffsets(f.device, f.work), (QVector<int>{kCamera + 2, kCamera + 3}));
        QCOMPARE(uint8_t(f.work.at(kCamera + 2)), uint8_t(156));
        QCOMPARE(uint8_t(f.work.at(kCamera + 3)), uint8_t(156));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(f.combo("cmbSaturationValue")), QString("changed"));
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbSaturationValue"), 5));
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(GuiTest::markOf(f.combo("cmbSaturationValue")), QString("plain"));
        QCOMPARE(f.work, f.device);
    }

    // One step down from 0 selects 1, stored as 97 for contrast. Had the panel written all its
    // fields on each pick, the blank brightness would have replaced the 33.
    void aPickWritesOnlyItsOwnField()
    {
        // Brightness 33 is no level of the 8107: it stays as stored while the contrast changes.
        ScriptedPrompts prompts;
        Fixture f(16, 33, 62, 96, 96);
        f.passCaution(prompts);
        f.stepDown(f.combo("cmbContrastValue"));
        QCOMPARE(f.combo("cmbContrastValue")->currentText(), QString("1"));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>{kCamera + 1});
        QCOMPARE(uint8_t(f.work.at(kCamera + 1)), uint8_t(97));
        QCOMPARE(uint8_t(f.work.at(kCamera)), uint8_t(33));
        QCOMPARE(f.combo("cmbBrightnessValue")->currentIndex(), -1);
        QCOMPARE(GuiTest::markOf(f.combo("cmbBrightnessValue")), QString("plain"));
    }

    // The field is blank at first, at index -1. The change has to be judged by the bytes, 20
    // against 0, since 20 has no level to compare with.
    void pickOverAByteThatIsNoLevelIsAChange()
    {
        // The 8109 stores 20 (no level); picking -5 writes 0 and must count as a change.
        ScriptedPrompts prompts;
        Fixture f(25, 20, 5, 5, 5);
        f.passCaution(prompts);
        QVERIFY(GuiTest::pickComboItem(f.combo("cmbBrightnessValue"), 0));
        QCOMPARE(uint8_t(f.work.at(kCamera)), uint8_t(0));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(f.combo("cmbBrightnessValue")), QString("changed"));
    }

    void cautionOncePerLoad()
    {
        ScriptedPrompts prompts;
        Fixture f(16, 32, 62, 96, 96);
        QComboBox* brightness = f.combo("cmbBrightnessValue");
        // The first press must be swallowed completely: the caution appears and the list doesn't
        // open. After that, index 6 is accepted without a further prompt and stores 49.
        GuiTest::click(brightness);
        QCOMPARE(prompts.texts(), QStringList{QString::fromLatin1(kCaution)});
        QVERIFY(!brightness->view()->isVisible());
        QVERIFY(GuiTest::pickComboItem(brightness, 6));
        QCOMPARE(prompts.texts().size(), 1);
        QCOMPARE(uint8_t(f.work.at(kCamera)), uint8_t(49));
        f.load();
        GuiTest::click(f.panel.findChild<QPushButton*>("btnRestoreDefaultValues"));
        // The second load asks again. The value 49 differs from the default 32, so it would reveal
        // a restore that ran together with the caution.
        QCOMPARE(prompts.texts().size(), 2);
        QCOMPARE(uint8_t(f.work.at(kCamera)), uint8_t(49)); // the caution's click restored nothing
    }

    void defaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVector<int>>("written");
        QTest::addColumn<int>("reports");
        QTest::newRow("already 0: nothing") << QByteArray("\x20\x3E\x60\x60", 4) << QVector<int>() << 0;
        // There is one report per field, not per byte: brightness and the saturation pair write
        // three bytes but send two reports.
        QTest::newRow("brightness and saturation") << QByteArray("\x31\x3E\x7E\x7E", 4)
                                                   << QVector<int>{kCamera, kCamera + 2, kCamera + 3} << 2;
        // Contrast 64 is shown blank, yet it must be replaced by 62. The other fields already hold
        // their defaults and stay unwritten and unreported.
        QTest::newRow("a byte that is no level") << QByteArray("\x20\x40\x60\x60", 4) << QVector<int>{kCamera + 1} << 1;
    }

    void defaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QVector<int>, written);
        QFETCH(int, reports);
        ScriptedPrompts prompts;
        Fixture f(16, static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
        f.passCaution(prompts);
        GuiTest::click(f.panel.findChild<QPushButton*>("btnRestoreDefaultValues"));
        QCOMPARE(changedOffsets(f.device, f.work), written);
        QCOMPARE(f.changed.count(), reports);
        QCOMPARE(f.work.mid(kCamera, 4), QByteArray("\x20\x3E\x60\x60", 4));
        // Without a write the spy is empty, and there is no last report to look at.
        if (reports > 0)
            QCOMPARE(lastReport(f.changed), Report(true, true));
    }
};

QTEST_MAIN(TestWidgetAdvancedCameraSettings)
#include "tst_widget_advanced_camera_settings.moc"
