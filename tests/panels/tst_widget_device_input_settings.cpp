/*
 * Drives the input settings page through its own name field and bell box and checks what the
 * widgets show, which bytes change and what the page reports. Fixture hands the page two equal
 * images, work to edit and device to compare with, so a difference between them after an action is
 * an edit by the page. The tests build a fresh Fixture, act on the widgets and then read the spies
 * and the bytes. The _data functions repeat the same steps with other models, modes or names.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_device_input_settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// IN1 of a video intercom 8113 (model 17, 32 KB image) lies at 13312: mode at +0, name at +2.
constexpr int kIn1 = 13312;
constexpr int kName = kIn1 + 2;

struct Fixture
{
    // The page works on these two arrays through raw pointers. They are declared before the panel
    // and so are destroyed after it, and a test must not resize or replace them without loading
    // the page again.
    QByteArray work;
    QByteArray device;
    widget_device_input_settings panel;
    // Both spies take the address of panel, so they must be declared after it. They listen before
    // the constructor body loads the page, which lets a test prove that loading reports nothing.
    QSignalSpy changed{&panel, &widget_device_input_settings::EepromSection__InputParametersChanged};
    QSignalSpy actions{&panel, &widget_device_input_settings::InputActionSettings_SetEnabled};

    Fixture(uint16_t model, int offset, uint8_t mode, const QByteArray& name)
    {
        work = TestImage(model, 1, 2, 0).pokeByte(offset, mode).pokeText(offset + 2, name);
        device = work;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()),
                                  uint32_t(offset), 1);
        // isVisible() is true only for a widget whose parents are shown as well, so the checks on
        // the bell and the warning label need the page on screen.
        GuiTest::showActive(&panel);
    }
    QLineEdit* name() { return panel.findChild<QLineEdit*>("txtInputName"); }
    QCheckBox* bell() { return panel.findChild<QCheckBox*>("chkUseInputAsLocalBell"); }
    QLabel* warning() { return panel.findChild<QLabel*>("lblInputName__Warnings"); }
};

} // namespace

// The input page: model branches at load, the name through the device code page, the local bell.
class TestWidgetDeviceInputSettings : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy looks up argument types by name, so uint32_t has to be known before the first
    // Fixture creates its spies.
    void initTestCase() { qRegisterMetaType<uint32_t>("uint32_t"); }

    // The bell is expected checked only where the model shows it and the stored mode is 1: the
    // 8107 row stores 1 as well and still expects an unchecked box. Modes 0 and 255 show as
    // unchecked and must stay in the image.
    void loadShowsTheStoredInput_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("bellVisible");
        QTest::addColumn<bool>("bellChecked");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("8113 local bell") << 17 << 1 << true << true << QStringList();
        QTest::newRow("8118 actions") << 22 << 2 << true << false << QStringList();
        QTest::newRow("8116 stored 0 left alone") << 27 << 0 << true << false << QStringList();
        QTest::newRow("8117 stored 255 left alone") << 24 << 255 << true << false << QStringList();
        QTest::newRow("8107 no bell") << 16 << 1 << false << false << QStringList();
        QTest::newRow("8127 no bell") << 20 << 2 << false << false << QStringList();
        QTest::newRow("8128 unknown") << 23 << 1 << false << false << QStringList{"ERROR INPUT, MODEL NOT FOUND"};
    }

    void loadShowsTheStoredInput()
    {
        QFETCH(int, model);
        QFETCH(int, mode);
        QFETCH(bool, bellVisible);
        QFETCH(bool, bellChecked);
        QFETCH(QStringList, boxes);
        ScriptedPrompts prompts;
        const int size = TestImage::sizeOfModel(uint16_t(model));
        const int offset = size > 4736 + 40 ? 4608 : 608; // any section inside the image
        Fixture f(static_cast<uint16_t>(model), offset, uint8_t(mode), "Porta");
        QCOMPARE(f.bell()->isVisible(), bellVisible);
        QCOMPARE(f.bell()->isChecked(), bellChecked);
        QCOMPARE(f.name()->text(), QString("Porta"));
        QVERIFY(!f.warning()->isVisible());
        QCOMPARE(prompts.texts(), boxes);
        QCOMPARE(f.changed.count(), 0);
        QCOMPARE(f.work, f.device);
    }

    // Report holds two flags: something differs from the device, and the input is valid. A refused
    // name gives (true, false) although its stored column is the old name, so the bytes themselves
    // do not differ.
    void nameEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<Report>("report");
        const QByteArray old = TestBytes::text("Porta");
        QTest::newRow("new name") << "Cancello" << "Cancello" << TestBytes::text("Cancello") << false << Report(true, true);
        QTest::newRow("back to the device's") << "Porta" << "Porta" << old << false << Report(false, true);
        QTest::newRow("31 characters") << QString(31, 'x') << QString(31, 'x') << TestBytes::text(QByteArray(31, 'x'))
                                       << false << Report(true, true);
        QTest::newRow("40 characters cut to 31") << QString(40, 'y') << QString(31, 'y')
                                                 << TestBytes::text(QByteArray(31, 'y')) << false << Report(true, true);
        QTest::newRow("code page letters") << QString::fromUtf8("Città €") << QString::fromUtf8("Città €")
                                           << TestBytes::text("Citt\xE0 \x80") << false << Report(true, true);
        // The limit counts characters of the code page: these 31 letters take 62 bytes in UTF-8
        // but 31 in the image, so they fit.
        QTest::newRow("31 with accents") << QString::fromUtf8("è").repeated(31) << QString::fromUtf8("è").repeated(31)
                                         << TestBytes::text(QByteArray(31, '\xE8')) << false << Report(true, true);
        QTest::newRow("a letter the code page lacks") << QString::fromUtf8("Ωmega") << QString::fromUtf8("Ωmega") << old
                                                      << true << Report(true, false);
        QTest::newRow("empty") << "" << "" << old << true << Report(true, false);
        QTest::newRow("spaces only") << "   " << "   " << old << true << Report(true, false);
    }

    void nameEdits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        QFETCH(bool, warning);
        QFETCH(Report, report);
        Fixture f(17, kIn1, 1, "Porta");
        const QByteArray before = f.work;
        GuiTest::typeInto(f.name(), typed);
        QCOMPARE(f.name()->text(), shown);
        QCOMPARE(f.work.mid(kName, stored.size()), stored);
        // The comparison above covers the text and its closing zero. This loop adds that nothing
        // outside the 32 bytes of the name was written, such as the mode two bytes before it.
        for (int offset : changedOffsets(before, f.work))
            QVERIFY2(offset >= kName && offset < kName + 32, qPrintable(QString::number(offset)));
        QCOMPARE(f.warning()->isVisible(), warning);
        QCOMPARE(lastReport(f.changed), report);
        QCOMPARE(GuiTest::markOf(f.name()), QString(report == Report(true, true) ? "changed" : "plain"));
    }

    void refusedNameIsCorrectedAgain()
    {
        Fixture f(17, kIn1, 1, "Porta");
        GuiTest::typeInto(f.name(), "");
        QCOMPARE(lastReport(f.changed), Report(true, false));
        GuiTest::typeInto(f.name(), "Garage");
        QVERIFY(!f.warning()->isVisible());
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(f.work.mid(kName, 7), TestBytes::text("Garage"));
    }

    // The box starts checked with mode 1. Unchecking writes 2 and enables the action settings of
    // input 1; checking again writes 1 and disables them, which makes the image equal to the
    // device's and the report (false, true).
    void localBellClicks()
    {
        Fixture f(17, kIn1, 1, "Porta");
        GuiTest::click(f.bell());
        QCOMPARE(uint8_t(f.work.at(kIn1)), uint8_t(2));
        QCOMPARE(f.actions.count(), 1);
        QCOMPARE(f.actions.last().at(0).toUInt(), 1u);
        QCOMPARE(f.actions.last().at(1).toBool(), true);
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(f.name()), QString("plain"));

        GuiTest::click(f.bell());
        QCOMPARE(uint8_t(f.work.at(kIn1)), uint8_t(1));
        QCOMPARE(f.actions.last().at(1).toBool(), false);
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>());
    }

    void modeDifferenceWithTheDeviceNameKept()
    {
        Fixture f(17, kIn1, 1, "Porta");
        GuiTest::click(f.bell());
        // Typing the device's own name makes the page report again. The first flag must stay true
        // because the mode, now 2, still differs, while the mark follows the name alone.
        GuiTest::typeInto(f.name(), "Porta");
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(f.name()), QString("plain"));
    }

    void noBellOnDoorPanels()
    {
        Fixture f(16, 16640, 1, "Porta");
        // The box is hidden on this model, so the slot is called directly; it must neither write
        // the mode nor send a signal.
        f.panel.OnCheckBoxParameter_Changed(true);
        QCOMPARE(f.actions.count(), 0);
        QCOMPARE(f.changed.count(), 0);
        QCOMPARE(f.work, f.device);
    }

    void reloadClearsMarksAndWarnings()
    {
        Fixture f(17, kIn1, 1, "Porta");
        GuiTest::typeInto(f.name(), "");
        QVERIFY(f.warning()->isVisible());
        // Counted after the refused edit, so the comparison at the end covers the reload alone.
        // The empty text was not stored, which is why the reload brings back Porta from the work
        // image.
        const int reports = f.changed.count();
        f.panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(f.work.data()),
                                    reinterpret_cast<unsigned char*>(f.device.data()), uint32_t(f.work.size()), kIn1, 1);
        QVERIFY(!f.warning()->isVisible());
        QCOMPARE(f.name()->text(), QString("Porta"));
        QCOMPARE(f.changed.count(), reports);
    }
};

QTEST_MAIN(TestWidgetDeviceInputSettings)
#include "tst_widget_device_input_settings.moc"
