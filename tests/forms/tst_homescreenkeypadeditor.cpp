/*
 * Drives a home screen and call key editor through its real widgets on an in-memory device image
 * and checks the bytes it writes, the warnings it shows and the change marks it sets. A bench
 * builds two device maps from one image, an edited one and a device one, and loads the editor with
 * both. The tests then click and type, and read the edited map back at fixed offsets that depend
 * on the model. Expected offsets come from one table per model or stand as plain numbers in tests
 * bound to a single model.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"

#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "forms/homescreenkeypadeditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using TestBytes::text;

namespace {

// Field places: bell, enter, rows 1-3, sizes 1-3 (8102 / 8106).
struct Places
{
    // Byte offsets into the device image, not sizes or lengths; index 0 of each array is row 1.
    int bell, enter, rows[3], sizes[3];
};
// Rows lie 64 bytes apart and their sizes 4 bytes apart in both models, but the starts differ: row
// 3's size is at 1484 here and at 1740 on the 8106.
const Places p8102{1152, 1160, {1280, 1344, 1408}, {1476, 1480, 1484}};
const Places p8106{1280, 1344, {1536, 1600, 1664}, {1732, 1736, 1740}};

// One editor on an 8102 or 8106 image pair.
struct Bench
{
    // Model 18 selects the 8102 classes and offsets; any other number takes the 8106 branch, for
    // which the tests pass 26. The defaults describe firmware that allows both a leading zero and
    // the enter key, so a test names a flag just where it is about that flag.
    Bench(int model, const QByteArray& image, bool leadingZero = true, bool enterKey = true,
          unsigned char language = 0)
        : places(model == 18 ? p8102 : p8106)
    {
        if (model == 18) {
            auto e = std::make_shared<Eeprom_OutdoorPanel__8102>();
            auto d = std::make_shared<Eeprom_OutdoorPanel__8102>();
            // Both maps are filled from the same image, so a comparison finds no difference until
            // the editor writes to the edited one.
            e->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
            d->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
            edited = e.get();
            device = d.get();
            // The raw pointers beside it own nothing; this list holds the maps for as long as the
            // bench lives. A shared_ptr<void> made from a typed one still destroys the object as
            // its real class.
            keep = {e, d};
        } else {
            auto e = std::make_shared<Eeprom_OutdoorPanel__8106>();
            auto d = std::make_shared<Eeprom_OutdoorPanel__8106>();
            e->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
            d->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
            edited = e.get();
            device = d.get();
            keep = {e, d};
        }
        setup.edited = edited;
        setup.device = device;
        // The cast keeps values above 127 intact where char is signed: a stored 200 would
        // otherwise read as -56.
        setup.subModel = uint8_t(image.at(image.size() - 119));
        setup.leadingZeroAllowed = leadingZero;
        setup.enterKeyAvailable = enterKey;
        // Captured by value, because the constructor's parameter is gone by the time the editor
        // may call this.
        setup.languageIdx = [language] { return language; };
        editor.Load(setup);
        // The tests ask isVisible(), which is false for every child until the window itself is
        // shown.
        editor.show();
    }
    // Returns a copy of the edited map as it is now, so call it after the edit to be checked. NUL
    // bytes within the length are kept.
    QByteArray bytes(int offset, int length) const
    {
        return QByteArray(reinterpret_cast<const char*>(edited->Get_EepromMapPointer()) + offset, length);
    }
    template <class T>
    T* child(const char* name) { return GuiTest::child<T>(&editor, name); }

    Places places;
    OutdoorPanelApartmentCalls* edited = nullptr;
    OutdoorPanelApartmentCalls* device = nullptr;
    // Declared before the editor on purpose: members are destroyed in reverse order, so the editor
    // goes first, while the maps it was given still exist.
    QList<std::shared_ptr<void>> keep;
    // Kept after loading so that a test can copy it, swap the maps and load the editor again with
    // the same flags.
    HomeScreenKeypadEditor::Setup setup;
    HomeScreenKeypadEditor editor;
};

} // namespace

class tst_homescreenkeypadeditor : public QObject
{
    Q_OBJECT

private slots:
    void apartmentIsCleanedAsTyped_data();
    void apartmentIsCleanedAsTyped();
    void leadingZeroByFirmware_data();
    void leadingZeroByFirmware();
    void untickWritesEmptyApartment();
    void enterKeyRefusedByFirmware();
    void defaults_data();
    void defaults();
    void unknownSubModelLeavesTheBellKey_data();
    void unknownSubModelLeavesTheBellKey();
    void changedFieldsAreMarked();
};

void tst_homescreenkeypadeditor::apartmentIsCleanedAsTyped_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("8102") << 18;
    QTest::newRow("8106") << 26;
}

void tst_homescreenkeypadeditor::apartmentIsCleanedAsTyped()
{
    QFETCH(int, model);
    Bench b(model, TestImage(uint16_t(model), 2, 4, 0).subModel(1));
    QSignalSpy edited(&b.editor, &HomeScreenKeypadEditor::ParametersEdited);
    auto* box = b.child<QCheckBox>("chkBellButtonEnabled");
    // Ticking a key that has no apartment is not a finished edit: the blank field warns and the
    // keys count as invalid until something is entered.
    GuiTest::click(box);
    QVERIFY(box->isChecked());
    auto* warning = b.child<QLabel>("lblBellButtonCallApt_ID__Warnings");
    QCOMPARE(warning->text(), QString("Apt No. cannot be blank"));
    QVERIFY(!b.editor.keysValid());
    auto* apartment = b.child<QLineEdit>("txtBellButton__AptID_ToCall");
    // Pasted whole: the first six characters are kept, then cleaned.
    QApplication::clipboard()->setText("12ab3x9");
    apartment->setFocus(Qt::OtherFocusReason);
    // The seven characters tell the order of the steps: cutting first leaves 12ab3x, which cleans
    // to 12AB3, while cleaning first would have let the 9 in as 12AB39.
    QTest::keyClick(apartment, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(apartment->text(), QString("12AB3"));
    // Six bytes for five characters: the terminating NUL is part of what is compared.
    QCOMPARE(b.bytes(b.places.bell, 6), text("12AB3"));
    QVERIFY(b.editor.keysValid());
    QVERIFY(warning->text().isEmpty());
    QVERIFY(edited.count() > 0);
}

void tst_homescreenkeypadeditor::leadingZeroByFirmware_data()
{
    QTest::addColumn<bool>("leadingZeroAllowed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("firmware before 2.3") << false << "Apt No. can't start with a '0', please update fw";
    QTest::newRow("firmware 2.3") << true << "";
}

void tst_homescreenkeypadeditor::leadingZeroByFirmware()
{
    QFETCH(bool, leadingZeroAllowed);
    QFETCH(QString, warning);
    // Both rows use the same image; the flag alone decides whether 012 is refused.
    Bench b(18, TestImage(18, 2, 4, 0).subModel(1).pokeText(1160, "5"), leadingZeroAllowed);
    GuiTest::typeInto(b.child<QLineEdit>("txtEnterButton__AptID_ToCall"), "012");
    QCOMPARE(b.child<QLabel>("lblEnterButtonCallApt_ID__Warnings")->text(), warning);
    QCOMPARE(b.editor.keysValid(), warning.isEmpty());
    QCOMPARE(b.bytes(1160, 4), text("012")); // stored even when refused: Apply stays off
}

void tst_homescreenkeypadeditor::untickWritesEmptyApartment()
{
    Bench b(18, TestImage(18, 2, 4, 0).subModel(1).pokeText(1152, "12"));
    auto* box = b.child<QCheckBox>("chkBellButtonEnabled");
    auto* apartment = b.child<QLineEdit>("txtBellButton__AptID_ToCall");
    QVERIFY(box->isChecked());
    QCOMPARE(apartment->text(), QString("12"));
    GuiTest::click(box);
    // Just the first byte is checked, as a NUL there already ends the text.
    QCOMPARE(b.bytes(1152, 1), QByteArray(1, '\0')); // an empty text: the key calls nobody
    QVERIFY(!apartment->isVisible());
    QVERIFY(b.editor.keysValid());
    // Ticking again does not bring the 12 back: the field returns empty, and the keys stay invalid
    // until an apartment is typed.
    GuiTest::click(box);
    QVERIFY(apartment->isVisible() && apartment->text().isEmpty());
    QVERIFY(!b.editor.keysValid());
}

void tst_homescreenkeypadeditor::enterKeyRefusedByFirmware()
{
    // In place before the click below, which raises a message that the test counts and reads.
    ScriptedPrompts prompts;
    Bench b(18, TestImage(18, 2, 3, 0).subModel(1).pokeText(1160, "77"), true, false);
    auto* box = b.child<QCheckBox>("chkEnterButtonEnabled");
    // Unticked although 77 is stored: without firmware support the box does not follow the image.
    QVERIFY(box->isVisible() && !box->isChecked());
    QVERIFY(!b.child<QLineEdit>("txtEnterButton__AptID_ToCall")->isVisible());
    GuiTest::click(box);
    QVERIFY(!box->isChecked());
    QCOMPARE(prompts.texts().size(), 1);
    QVERIFY(prompts.texts().first().startsWith("The device current firmware version does not support this feature"));
    // An unticked bell key is written as an empty apartment. Were the enter key treated alike
    // here, this pass would wipe the stored 77.
    GuiTest::typeInto(b.child<QLineEdit>("txtHomeScreenRow3_Text"), "X"); // a pass over every field
    QCOMPARE(b.bytes(1160, 3), text("77"));                              // the enter field is left alone
}

void tst_homescreenkeypadeditor::defaults_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subModel");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("row1");
    QTest::addColumn<QByteArray>("row2");
    // Trailing spaces belong to the expected text: most of these are padded to 16 characters, but
    // the Norwegian first row is 13 with no padding. An empty row2 means the row must be cleared,
    // as on a panel without the bell key.
    QTest::newRow("German, bell key") << 18 << 1 << 4 << QByteArray("TEILNEHMER NU.  ") << QByteArray("<> FUR SUCHEN   ");
    QTest::newRow("German, no bell key") << 18 << 0 << 4 << QByteArray("TEILNEHMER NU.  ") << QByteArray();
    QTest::newRow("English combined") << 26 << 1 << 7 << QByteArray("ENTER FLAT NR.  ") << QByteArray("<> TO SEARCH    ");
    QTest::newRow("Norwegian") << 26 << 1 << 5 << QByteArray("TAST LEIL.NR.") << QByteArray("<BLA IGJENNOM>  ");
}

void tst_homescreenkeypadeditor::defaults()
{
    QFETCH(int, model);
    QFETCH(int, subModel);
    QFETCH(int, language);
    QFETCH(QByteArray, row1);
    QFETCH(QByteArray, row2);
    TestImage image(uint16_t(model), 2, 4, 0);
    image.subModel(uint8_t(subModel));
    // Old text in all three rows proves that restoring clears the rows that get no default, rather
    // than finding them empty.
    for (int r = 0; r < 3; ++r)
        image.pokeText(model == 18 ? p8102.rows[r] : p8106.rows[r], "OLD");
    Bench b(model, image, true, true, uint8_t(language));
    GuiTest::click(b.child<QPushButton>("btnRestoreHomeScreen_DefaultValues"));
    // One byte more than the text covers its NUL; for an empty row2 the NUL is all that is
    // compared.
    QCOMPARE(b.bytes(b.places.rows[0], row1.size() + 1), text(row1));
    QCOMPARE(b.bytes(b.places.rows[1], row2.size() + 1), text(row2));
    QCOMPARE(b.bytes(b.places.rows[2], 1), QByteArray(1, '\0'));
    QCOMPARE(b.bytes(b.places.sizes[0], 1), QByteArray(1, '\1'));
    QCOMPARE(b.bytes(b.places.sizes[1], 1), QByteArray(1, '\0'));
    QCOMPARE(b.bytes(b.places.sizes[2], 1), QByteArray(1, '\0'));
}

void tst_homescreenkeypadeditor::unknownSubModelLeavesTheBellKey_data()
{
    // The byte at image size - 119 also carries the RFID reader's identity (128-254): a value other
    // than 0 or 1 says nothing of the bell key.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("lastSubModel"); // the device shown before
    QTest::addColumn<QByteArray>("lastBell");
    QTest::addColumn<int>("subModel");
    // The rows vary what the previous device left in the widgets: a ticked key with a number, a
    // key without one, and no key at all.
    QTest::newRow("8102, 129 after a key calling 12") << 18 << 1 << QByteArray("12") << 129;
    QTest::newRow("8102, 129 after a key without a call") << 18 << 1 << QByteArray() << 129;
    QTest::newRow("8102, 7 after a panel without a key") << 18 << 0 << QByteArray() << 7;
    QTest::newRow("8106, 200 after a key calling 12") << 26 << 1 << QByteArray("12") << 200;
}

void tst_homescreenkeypadeditor::unknownSubModelLeavesTheBellKey()
{
    QFETCH(int, model);
    QFETCH(int, lastSubModel);
    QFETCH(QByteArray, lastBell);
    QFETCH(int, subModel);
    const Places& at = model == 18 ? p8102 : p8106;
    TestImage last(uint16_t(model), 2, 8, 0);
    last.subModel(uint8_t(lastSubModel)).pokeText(at.bell, lastBell);
    Bench b(model, last);
    auto* box = b.child<QCheckBox>("chkBellButtonEnabled");
    auto* apartment = b.child<QLineEdit>("txtBellButton__AptID_ToCall");
    // The state is recorded rather than spelled out, so one check serves every row whatever the
    // first device showed.
    const bool boxShown = box->isVisible();
    const bool boxTicked = box->isChecked();
    const bool apartmentShown = apartment->isVisible();
    const QString apartmentText = apartment->text();

    // The next device stores "34" for its bell key.
    TestImage next(uint16_t(model), 2, 8, 0);
    next.subModel(uint8_t(subModel)).pokeText(at.bell, "34");
    std::shared_ptr<OutdoorPanelApartmentCalls> e, d;
    if (model == 18) {
        auto e8102 = std::make_shared<Eeprom_OutdoorPanel__8102>();
        auto d8102 = std::make_shared<Eeprom_OutdoorPanel__8102>();
        e8102->Set_EepromMapData(reinterpret_cast<const unsigned char*>(next.bytes().constData()));
        d8102->Set_EepromMapData(reinterpret_cast<const unsigned char*>(next.bytes().constData()));
        e = e8102;
        d = d8102;
    } else {
        auto e8106 = std::make_shared<Eeprom_OutdoorPanel__8106>();
        auto d8106 = std::make_shared<Eeprom_OutdoorPanel__8106>();
        e8106->Set_EepromMapData(reinterpret_cast<const unsigned char*>(next.bytes().constData()));
        d8106->Set_EepromMapData(reinterpret_cast<const unsigned char*>(next.bytes().constData()));
        e = e8106;
        d = d8106;
    }
    // The flags and the language carry over from the first device; the two maps and the sub model
    // are what change.
    HomeScreenKeypadEditor::Setup setup = b.setup;
    setup.edited = e.get();
    setup.device = d.get();
    setup.subModel = uint8_t(subModel);
    b.editor.Load(setup);
    // The bell widgets stay as the last device left them.
    QCOMPARE(box->isVisible(), boxShown);
    QCOMPARE(box->isChecked(), boxTicked);
    QCOMPARE(apartment->isVisible(), apartmentShown);
    QCOMPARE(apartment->text(), apartmentText);
    QVERIFY(b.editor.keysValid());

    // An edit elsewhere on the tab writes nothing of the bell key.
    GuiTest::typeInto(b.child<QLineEdit>("txtHomeScreenRow1_Text"), "HELLO");
    // Read from the new map directly, since the bench's own bytes() still looks at the first
    // device's.
    const unsigned char* image = e->Get_EepromMapPointer();
    // The explicit length is needed, as a QByteArray built from a plain literal would stop at the
    // first NUL.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(image) + at.bell, 4), QByteArray("34\0\0", 4));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(image) + at.rows[0], 6), QByteArray("HELLO\0", 6));
    QVERIFY(b.editor.keysValid());
    QVERIFY(b.editor.compareAndMark());
    // Row 1 differs, so the comparison is true, yet the bell field stays unmarked even where it
    // shows 12 over a stored 34: text left by the last device is not an edit.
    QCOMPARE(GuiTest::markOf(apartment), QString("plain"));

    // What the installer types into the bell key is written.
    if (apartmentShown) {
        // Typing ends the hands-off state: 56 replaces the stored 34 and the field is marked. Rows
        // whose field was hidden have nothing to type into and skip this.
        GuiTest::typeInto(apartment, "56");
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image) + at.bell, 3), QByteArray("56\0", 3));
        QVERIFY(b.editor.compareAndMark());
        QCOMPARE(GuiTest::markOf(apartment), QString("changed"));
    }
}

void tst_homescreenkeypadeditor::changedFieldsAreMarked()
{
    Bench b(26, TestImage(26, 2, 4, 0).subModel(1).pokeText(1536, "HELLO"));
    QVERIFY(!b.editor.compareAndMark());
    GuiTest::typeInto(b.child<QLineEdit>("txtHomeScreenRow1_Text"), "HELLO!");
    // Index 1 is stored as the byte 1 at 1740, while row 2, left alone, must stay plain.
    QVERIFY(GuiTest::pickComboItem(b.child<QComboBox>("cmbHomeScreenRow3_TextSize"), 1));
    QVERIFY(b.editor.compareAndMark());
    QCOMPARE(GuiTest::markOf(b.child<QLineEdit>("txtHomeScreenRow1_Text")), QString("changed"));
    QCOMPARE(GuiTest::markOf(b.child<QComboBox>("cmbHomeScreenRow3_TextSize")), QString("changed"));
    QCOMPARE(GuiTest::markOf(b.child<QLineEdit>("txtHomeScreenRow2_Text")), QString("plain"));
    QCOMPARE(b.bytes(1740, 1), QByteArray(1, '\1'));
}

QTEST_MAIN(tst_homescreenkeypadeditor)
#include "tst_homescreenkeypadeditor.moc"
