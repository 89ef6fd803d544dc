/*
 * Checks which features FirmwareGates opens for a model, firmware version and sub-model, and how
 * the controls tied to a closed gate refuse input. Page builds a window of real widgets and one
 * table of gates. A test then passes evaluate() either image bytes or a DeviceFirmware, and looks
 * at isOpen(), isLocked() and what clicks, keys and the wheel did to the widgets. Where refusals
 * matter, a ScriptedPrompts is created before the Page, so the prompts are recorded and can be
 * compared. The controls start unlocked, so evaluate() has to run before a refusal can be
 * expected.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panels/firmwaregates.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The prompt expected from the Noise gate, compared word for word.
const QString kLockedText = QStringLiteral(
    "To edit this setting please update the firmware on the device to the latest version (This feature is not "
    "available with the current firmware)");
// The Language gate carries this text in its table row, and refuseChoice() must show the same one.
const QString kUnsupportedText = QStringLiteral(
    "The device current firmware version does not support this feature, please update to the latest firmware");

// Plain int ids for the gates. The enum is unscoped so that its values convert by themselves where
// isOpen() and setOpen() are also given bare numbers such as 7 or 99.
enum Feature { Noise, Voice, Language, Bell };

// A page with the kinds of controls the panels gate.
struct Page
{
    // Must stay the first member: the controls below take &page as parent in their initializers,
    // and members are initialized in the order they are declared.
    QWidget page;
    QCheckBox* noise = new QCheckBox(QStringLiteral("&Noise Attenuation"), &page);
    QCheckBox* voice = new QCheckBox(QStringLiteral("Voice"), &page);
    QComboBox* language = new QComboBox(&page);
    QComboBox* editable = new QComboBox(&page);
    QLineEdit* other = new QLineEdit(&page);
    FirmwareGates* gates = nullptr;

    // A rule in the table starts with model, major, minor and patch. {16, 2, 2, 0, true} opens
    // Voice on model 16 from 2.2.0 on, so 2.1.9 stays closed. One matching rule is enough, and a
    // model without a rule stays closed. The two extra numbers of the Bell rule limit the
    // sub-model: with 1, 1 it opens for sub-model 1 but not for 0 or 2. Bell has no controls, so
    // its state shows through isOpen() alone.
    Page()
    {
        page.setObjectName(QStringLiteral("page"));
        auto* layout = new QVBoxLayout(&page);
        // The list type is spelled out because the pointers have different classes, and a bare
        // braced list would give the loop no common type to deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{noise, voice, language, editable, other})
            layout->addWidget(w);
        // The first item added becomes the current one, so the combo starts at index 0. Three
        // items leave room for two steps down, which the unlocking test uses.
        language->addItems({QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("Italian")});
        // An editable combo holds a line edit of its own that receives the typing, so a lock on
        // the combo has to cover that inner widget too.
        editable->setEditable(true);
        editable->addItems({QStringLiteral("a"), QStringLiteral("b")});
        // The gates of a door panel's common page, in the table form the panels use.
        gates = new FirmwareGates(
            &page, {
                       {Noise, {{16, 1, 2, 0, true}, {18, 1, 2, 0, true}}, {noise}, QString()},
                       {Voice, {{18, 0, 0, 0, false}, {16, 2, 2, 0, true}}, {voice}, QString()},
                       {Language, {{16, 2, 3, 0, false}, {18, 2, 3, 0, false}}, {language, editable}, kUnsupportedText},
                       {Bell, {{18, 0, 0, 0, false, 1, 1}}, {}, QString()},
                   });
        // A window that isn't active gets no keyboard focus. This is just logged, and the tests
        // that need focus or mnemonics then fail at their own checks.
        if (!GuiTest::showActive(&page))
            qWarning("the test page did not become active");
    }
};

} // namespace

// Firmware gates as data: which features a model, firmware and sub-model open, and how a locked
// control refuses the installer's input.
class TestFirmwareGates : public QObject
{
    Q_OBJECT

private slots:
    void features_data()
    {
        // The number columns are int because a bare literal such as 16 is streamed as int, and
        // QTest requires the streamed type to match the column. features() narrows the values
        // afterwards.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<int>("subModel");
        QTest::addColumn<bool>("noise");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<bool>("language");
        QTest::addColumn<bool>("bell");
        QTest::newRow("8107 1.1.9") << 16 << 1 << 1 << 9 << 0 << false << false << false << false;
        QTest::newRow("8107 1.2.0") << 16 << 1 << 2 << 0 << 0 << true << false << false << false;
        // Versions compare from the major number down: 2.1.9 passes the 1.2.0 rule of Noise
        // although its minor 1 is below 2, while patch 9 can't lift it to the 2.2.0 that Voice
        // needs.
        QTest::newRow("8107 2.1.9") << 16 << 2 << 1 << 9 << 0 << true << false << false << false;
        QTest::newRow("8107 2.2.0") << 16 << 2 << 2 << 0 << 0 << true << true << false << false;
        QTest::newRow("8107 2.2.9") << 16 << 2 << 2 << 9 << 0 << true << true << false << false;
        QTest::newRow("8107 2.3.0") << 16 << 2 << 3 << 0 << 0 << true << true << true << false;
        // The 0.0.0 rule lets any firmware of model 18 open Voice. Noise still needs 1.2.0, and
        // sub-model 0 lies outside the range of Bell.
        QTest::newRow("8102 1.1.0: voice on any firmware") << 18 << 1 << 1 << 0 << 0 << false << true << false
                                                            << false;
        QTest::newRow("8102 2.3.0 sub-model 1") << 18 << 2 << 3 << 0 << 1 << true << true << true << true;
        QTest::newRow("8102 sub-model 2: no bell") << 18 << 2 << 3 << 0 << 2 << true << true << true << false;
        // No gate has a rule for model 28, so neither the high version nor the matching sub-model
        // 1 opens anything.
        QTest::newRow("8101 9.9.9: other model") << 28 << 9 << 9 << 9 << 1 << false << false << false << false;
    }

    // Runs the whole path from header bytes to locked widgets for one row of the table.
    void features()
    {
        QFETCH(int, model);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(int, subModel);
        QFETCH(bool, noise);
        QFETCH(bool, voice);
        QFETCH(bool, language);
        QFETCH(bool, bell);
        Page p;
        QByteArray image = TestImage(uint16_t(model), uint8_t(major), uint8_t(minor), uint8_t(patch))
                               .subModel(uint8_t(subModel));
        p.gates->evaluate(reinterpret_cast<const unsigned char*>(image.constData()), uint32_t(image.size()));
        // The parsed header is compared before the gates, so a misread field shows up as such and
        // not as a wrong gate. The casts give both sides of QCOMPARE the same type.
        QCOMPARE(p.gates->firmware().modelId, uint16_t(model));
        QCOMPARE(p.gates->firmware().major, uint8_t(major));
        QCOMPARE(p.gates->firmware().minor, uint8_t(minor));
        QCOMPARE(p.gates->firmware().patch, uint8_t(patch));
        QCOMPARE(p.gates->firmware().subModel, uint8_t(subModel));
        QCOMPARE(p.gates->isOpen(Noise), noise);
        QCOMPARE(p.gates->isOpen(Voice), voice);
        QCOMPARE(p.gates->isOpen(Language), language);
        QCOMPARE(p.gates->isOpen(Bell), bell);
        QCOMPARE(p.gates->isLocked(p.noise), !noise);
        QCOMPARE(GuiTest::isFirmwareLocked(p.noise), !noise);
        QCOMPARE(p.gates->isLocked(p.language), !language);
        // This line edit belongs to no gate, so no firmware may lock it.
        QVERIFY(!p.gates->isLocked(p.other));
    }

    // Before the first evaluation a gate reports closed, yet its control isn't locked. isOpen()
    // and isLocked() are therefore not simple opposites until evaluate() has run. An id without a
    // gate, here 99, counts as closed.
    void notEvaluatedOrUnknownFeatureIsClosed()
    {
        Page p;
        QVERIFY(!p.gates->isOpen(Noise));
        QVERIFY(!p.gates->isOpen(99));
        QVERIFY(!p.gates->isLocked(p.noise));
    }

    // An empty rule list means no condition, so even a default DeviceFirmware opens the gate. This
    // differs from a list in which no rule matches, which closes it.
    void ruleWithoutRulesIsOpen()
    {
        QWidget page;
        auto* box = new QCheckBox(&page);
        // Declared after the page and so destroyed before it, while the widgets it was given still
        // exist.
        FirmwareGates gates(&page, {{7, {}, {box}, QString()}});
        gates.evaluate(DeviceFirmware());
        QVERIFY(gates.isOpen(7));
        QVERIFY(!gates.isLocked(box));
    }

    void clickOnALockedControlIsRefusedWithItsText()
    {
        ScriptedPrompts prompts;
        Page p;
        // The values are model, major, minor, patch and sub-model. 1.1.9 is below each threshold
        // for model 16, so all the gated controls of the page are locked.
        p.gates->evaluate(DeviceFirmware{16, 1, 1, 9, 0});
        QSignalSpy refused(p.gates, &FirmwareGates::refused);
        GuiTest::click(p.noise);
        QVERIFY(!p.noise->isChecked());
        QCOMPARE(prompts.texts(), QStringList{kLockedText});
        QCOMPARE(prompts.shown().first().icon, Prompts::Icon::Warning);
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Lumaq Revura"));
        QCOMPARE(refused.count(), 1);
        // The signal carries the refused control as a QWidget*, so the check box pointer is cast
        // to that type for the comparison.
        QCOMPARE(refused.first().first().value<QWidget*>(), static_cast<QWidget*>(p.noise));
        // A gate may name its own refusal.
        prompts.clear();
        // The earlier prompt has been cleared, so the list must hold just this gate's text. The
        // click must not open the popup either.
        GuiTest::click(p.language);
        QCOMPARE(prompts.texts(), QStringList{kUnsupportedText});
        QVERIFY(!p.language->view()->isVisible());
        QCOMPARE(p.language->currentIndex(), 0);
    }

    void lockedControlRefusesKeysWheelShortcutsAndFocus()
    {
        ScriptedPrompts prompts;
        Page p;
        // Checked before the lock, so that a toggle slipping through would leave a visible trace.
        p.noise->setChecked(true);
        p.gates->evaluate(DeviceFirmware{16, 1, 1, 9, 0});
        QCOMPARE(p.noise->focusPolicy(), Qt::NoFocus);
        QCOMPARE(p.language->focusPolicy(), Qt::NoFocus);
        // Keys sent straight at the controls.
        QTest::keyClick(p.noise, Qt::Key_Space);
        QVERIFY(p.noise->isChecked());
        // Unlocked, Down would move to index 1 and End to index 2.
        QTest::keyClick(p.language, Qt::Key_Down);
        QTest::keyClick(p.language, Qt::Key_End);
        QCOMPARE(p.language->currentIndex(), 0);
        // The mnemonic of the check box (an unlocked box toggles a moment later).
        QTest::keyClick(&p.page, Qt::Key_N, Qt::AltModifier);
        QTest::qWait(300);
        QVERIFY(p.noise->isChecked());
        // The wheel over the combo.
        GuiTest::wheel(p.language, -1);
        QCOMPARE(p.language->currentIndex(), 0);
        // Typing into the line edit of an editable combo.
        QTest::keyClicks(p.editable->lineEdit(), "zz");
        QCOMPARE(p.editable->currentText(), QString("a"));
        // Tab goes past the locked controls.
        p.other->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return p.other->hasFocus(); }, 2000));
        // Six steps are more than the five controls on the page, so the focus has time to wrap
        // round and meet a locked one.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f != p.noise && f != p.language && f != p.editable && f != p.editable->lineEdit());
        }
        // In contrast to a click, these ways in are refused silently.
        QVERIFY(prompts.texts().isEmpty());
    }

    void newerFirmwareUnlocks()
    {
        ScriptedPrompts prompts;
        Page p;
        // Kept for comparison, since unlocking has to give back the policy the control had before
        // and not a fixed one.
        const Qt::FocusPolicy before = p.noise->focusPolicy();
        p.gates->evaluate(DeviceFirmware{16, 1, 1, 9, 0});
        // 2.3.0 meets the highest threshold for model 16, so Noise, Voice and Language all open.
        p.gates->evaluate(DeviceFirmware{16, 2, 3, 0, 0});
        QVERIFY(!p.gates->isLocked(p.noise));
        QVERIFY(!GuiTest::isFirmwareLocked(p.noise));
        QCOMPARE(p.noise->focusPolicy(), before);
        GuiTest::click(p.noise);
        QVERIFY(p.noise->isChecked());
        QTest::keyClick(&p.page, Qt::Key_N, Qt::AltModifier); // the mnemonic works again
        QTRY_VERIFY_WITH_TIMEOUT(!p.noise->isChecked(), 2000);
        QTest::keyClick(p.language, Qt::Key_Down);
        QCOMPARE(p.language->currentIndex(), 1);
        // Down has moved the combo from 0 to 1, and a wheel step of -1 goes on to 2.
        GuiTest::wheel(p.language, -1);
        QCOMPARE(p.language->currentIndex(), 2);
        QVERIFY(prompts.texts().isEmpty());
    }

    // Both versions are below 1.2.0, so the control is locked twice in a row. If the second
    // evaluation added another lock, one click would bring up two prompts.
    void reevaluatingKeepsOneLock()
    {
        ScriptedPrompts prompts;
        Page p;
        p.gates->evaluate(DeviceFirmware{16, 1, 1, 9, 0});
        p.gates->evaluate(DeviceFirmware{16, 1, 1, 8, 0});
        GuiTest::click(p.noise);
        QCOMPARE(prompts.texts().size(), 1);
    }

    // A gate the host decides: closed and opened whatever the firmware; the next evaluation
    // decides from the rules again.
    void aGateTheHostDecides()
    {
        ScriptedPrompts prompts;
        Page p;
        p.gates->evaluate(DeviceFirmware{16, 2, 3, 0, 0});
        // 2.3.0 has opened this gate, so the lock can come from the host's call alone.
        p.gates->setOpen(Noise, false);
        QVERIFY(!p.gates->isOpen(Noise));
        QVERIFY(p.gates->isLocked(p.noise));
        QVERIFY(!p.gates->isLocked(p.language));
        GuiTest::click(p.noise);
        QVERIFY(!p.noise->isChecked());
        QCOMPARE(prompts.texts(), QStringList{kLockedText});
        p.gates->setOpen(Language, false);
        GuiTest::click(p.language);
        // The list still holds the Noise refusal, hence the look at the last entry.
        QCOMPARE(prompts.texts().last(), kUnsupportedText);
        p.gates->setOpen(Noise, true);
        GuiTest::click(p.noise);
        QVERIFY(p.noise->isChecked());
        // Language was closed by the host and not reopened. The same firmware evaluated again must
        // drop that decision.
        p.gates->evaluate(DeviceFirmware{16, 2, 3, 0, 0});
        QVERIFY(!p.gates->isLocked(p.language));
    }

    // Panels switch their controls on and off for reasons of their own, so a lock must outlast
    // setEnabled(true).
    void enablingByThePanelDoesNotUnlock()
    {
        ScriptedPrompts prompts;
        Page p;
        p.gates->evaluate(DeviceFirmware{16, 1, 1, 9, 0});
        p.noise->setEnabled(false);
        p.noise->setEnabled(true);
        GuiTest::click(p.noise);
        QVERIFY(!p.noise->isChecked());
        QCOMPARE(prompts.texts(), QStringList{kLockedText});
    }

    // No evaluate() comes first: this prompt doesn't depend on the state of any gate.
    void refuseChoiceShowsTheUnsupportedText()
    {
        ScriptedPrompts prompts;
        Page p;
        p.gates->refuseChoice();
        QCOMPARE(prompts.texts(), QStringList{kUnsupportedText});
        QCOMPARE(prompts.shown().first().icon, Prompts::Icon::Warning);
    }

    // The header fields at their documented offsets: model ID 32-33 big-endian, firmware 48 patch,
    // 49 minor, 50 major, sub-model at size - 119.
    void firmwareOfAnImage()
    {
        // The sub-model counts from the end of the image, so the size passed in matters: 1024 -
        // 119 is offset 905.
        QByteArray image(1024, '\0');
        image[32] = char(0x00);
        image[33] = char(23);
        image[48] = char(7);
        image[49] = char(5);
        image[50] = char(1);
        // 200 doesn't fit a signed char and would come back as -56 if the byte were not read as
        // unsigned.
        image[1024 - 119] = char(200);
        const DeviceFirmware f =
            DeviceFirmware::ofImage(reinterpret_cast<const unsigned char*>(image.constData()), 1024);
        QCOMPARE(f.modelId, uint16_t(23));
        QCOMPARE(f.major, uint8_t(1));
        QCOMPARE(f.minor, uint8_t(5));
        QCOMPARE(f.patch, uint8_t(7));
        QCOMPARE(f.subModel, uint8_t(200));
        // The last argument decides whether the patch counts. 1.5.7 is not at least 1.5.8, but
        // with false just 1.5 is compared and the answer is yes.
        QVERIFY(f.atLeast(1, 5, 7, true));
        QVERIFY(!f.atLeast(1, 5, 8, true));
        QVERIFY(f.atLeast(1, 5, 8, false));
        // A null image of size 0 must not be read and gives model ID 0.
        const DeviceFirmware none = DeviceFirmware::ofImage(nullptr, 0);
        QCOMPARE(none.modelId, uint16_t(0));
    }
};

// QTEST_MAIN supplies the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFirmwareGates)
#include "tst_firmwaregates.moc"
