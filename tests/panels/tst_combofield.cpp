/*
 * Checks the binding between a combo box and one byte of a device image. The Page fixture joins
 * two combos to bytes 5776 and 5000 through reader and writer functions, one using the item index
 * as its value and one using item data. Tests set a byte, call load(), then act as a user or as
 * the program, and look at the image, the selection and the signals. load() has to come after the
 * byte is set, because the field does not watch the image. User picks may write; loading and
 * program changes may not.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panels/combofield.h"
#include "panels/firmwaregates.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// An 8107 image whose loudspeaker gain (byte 5776) and refresh period (byte 5000, a stand-in field)
// are edited through combos; the bytes around them are patterned so a stray write shows.
struct Page
{
    // The pattern covers bytes 5770 to 5785, with 5776 inside it. The image is declared before the
    // page, so it outlives the fields whose functions refer to it.
    QByteArray image = TestImage(16, 1, 2, 0).fill(5770, 16, 0x77);
    QWidget page;
    QComboBox* speaker = new QComboBox(&page);
    QComboBox* refresh = new QComboBox(&page);
    ComboField* speakerField = nullptr;
    ComboField* refreshField = nullptr;

    Page()
    {
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(speaker);
        layout->addWidget(refresh);
        // Without a list of values, an item's index is its value, so "USE POT." is 3. The second
        // combo carries values of its own: its index 3 means 200.
        ComboField::fill(speaker, {"LOW", "MEDIUM", "HIGH", "USE POT."});
        ComboField::fill(refresh, {"Disabled", "5", "10", "200"}, {0, 5, 10, 200});
        speakerField = new ComboField(
            speaker, [this] { return int(uint8_t(image.at(5776))); },
            [this](int v) { image[5776] = char(v); }, &page);
        refreshField = new ComboField(
            refresh, [this] { return int(uint8_t(image.at(5000))); },
            [this](int v) { image[5000] = char(v); }, &page);
        if (!GuiTest::showActive(&page))
            qWarning("the test page did not become active");
    }
};

} // namespace

// Combos bound to one field: loading, unlisted stored values, the installer's picks and refusals.
class TestComboField : public QObject
{
    Q_OBJECT

private slots:
    void loadSelectsTheStoredValue_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("LOW") << 0 << 0;
        QTest::newRow("USE POT.") << 3 << 3;
        QTest::newRow("beyond the items") << 4 << -1;
        QTest::newRow("255") << 255 << -1;
    }

    // Loading must be silent: no index signal, no edit and no write. A value without an item gives
    // index -1 and a false result, yet the field still counts as showing what is stored.
    void loadSelectsTheStoredValue()
    {
        QFETCH(int, stored);
        QFETCH(int, index);
        Page p;
        p.image[5776] = char(stored);
        QSignalSpy current(p.speaker, QOverload<int>::of(&QComboBox::currentIndexChanged));
        QSignalSpy edited(p.speakerField, &ComboField::edited);
        QCOMPARE(p.speakerField->load(), index >= 0);
        QCOMPARE(p.speaker->currentIndex(), index);
        QCOMPARE(p.speakerField->showsStoredValue(), true);
        QCOMPARE(current.count(), 0);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(uint8_t(p.image.at(5776)), uint8_t(stored));
    }

    // Lookup goes by the item's value, not its position: a stored 10 selects index 2, and 7
    // selects nothing. Asking for an index behind the last item gives -1.
    void valuesFromItemData()
    {
        Page p;
        p.image[5000] = char(10);
        QVERIFY(p.refreshField->load());
        QCOMPARE(p.refresh->currentText(), QString("10"));
        p.image[5000] = char(7); // no item carries 7
        QVERIFY(!p.refreshField->load());
        QCOMPARE(p.refresh->currentIndex(), -1);
        QCOMPARE(p.refreshField->valueAt(3), 200);
        QCOMPARE(p.refreshField->indexOfValue(200), 3);
        QCOMPARE(p.refreshField->valueAt(4), -1);
    }

    void pickWritesOnlyItsOwnField()
    {
        Page p;
        p.image[5776] = char(9); // unlisted until the installer picks
        p.speakerField->load();
        p.refreshField->load();
        const QByteArray before = p.image;
        QSignalSpy edited(p.speakerField, &ComboField::edited);
        QVERIFY(GuiTest::pickComboItem(p.speaker, 2));
        QCOMPARE(p.speaker->currentIndex(), 2);
        // Compares the whole image, so a write that spilled into a neighbouring byte would add its
        // offset to the list.
        QCOMPARE(changedOffsets(before, p.image), QVector<int>{5776});
        QCOMPARE(uint8_t(p.image.at(5776)), uint8_t(2));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.first().first().toInt(), 2);
    }

    void pickByItemDataStoresTheValue()
    {
        Page p;
        p.refreshField->load();
        // Index 3 is picked but 200 is stored; a field that wrote the index would leave 3.
        QVERIFY(GuiTest::pickComboItem(p.refresh, 3));
        QCOMPARE(uint8_t(p.image.at(5000)), uint8_t(200));
    }

    // Opening the list is not the only way to choose. An arrow key goes from 0 to 1 and a wheel
    // step from 1 to 2, and both have to be stored.
    void keyboardAndWheelPicksWrite()
    {
        Page p;
        p.image[5776] = char(0);
        p.speakerField->load();
        QTest::keyClick(p.speaker, Qt::Key_Down);
        QCOMPARE(uint8_t(p.image.at(5776)), uint8_t(1));
        GuiTest::wheel(p.speaker, -1);
        QCOMPARE(uint8_t(p.image.at(5776)), uint8_t(2));
    }

    void programChangesNeverWrite()
    {
        Page p;
        p.image[5776] = char(9);
        p.speakerField->load();
        const QByteArray before = p.image;
        // A field that listened to plain index changes would store 1 over the 9 here. Clearing and
        // refilling also move the index and must leave the image alone.
        p.speaker->setCurrentIndex(1);
        p.speaker->clear();
        ComboField::fill(p.speaker, {"LOW", "MEDIUM"});
        QCOMPARE(p.image, before);
    }

    // A choice the firmware lacks ("USE POT." below 1.2.1): refused, the combo shows the stored
    // value again and nothing is written.
    void guardRefusesAChoice()
    {
        ScriptedPrompts prompts;
        Page p;
        p.image[5776] = char(1);
        p.speakerField->load();
        FirmwareGates gates(&p.page, {});
        gates.evaluate(reinterpret_cast<const unsigned char*>(p.image.constData()), uint32_t(p.image.size()));
        p.speakerField->setGuard([&](int value) {
            // The guard receives the value, not the index; the two agree for this combo. The image
            // carries firmware 1.2.0, so value 3 is refused, and refuseChoice() shows the message
            // checked below.
            if (value == 3 && !gates.firmware().atLeast(1, 2, 1, true)) {
                gates.refuseChoice();
                return false;
            }
            return true;
        });
        const QByteArray before = p.image;
        QSignalSpy refused(p.speakerField, &ComboField::refused);
        QSignalSpy edited(p.speakerField, &ComboField::edited);
        QVERIFY(GuiTest::pickComboItem(p.speaker, 3));
        // The combo goes back to the item for the stored 1; left on 3, it would show a setting the
        // device does not have.
        QCOMPARE(p.speaker->currentIndex(), 1);
        QCOMPARE(p.image, before);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(prompts.texts(),
                 QStringList{"The device current firmware version does not support this feature, please update "
                             "to the latest firmware"});
        // An allowed pick goes through the same guard.
        QVERIFY(GuiTest::pickComboItem(p.speaker, 2));
        QCOMPARE(uint8_t(p.image.at(5776)), uint8_t(2));
    }

    void refusalOfAnUnlistedValueShowsNoSelection()
    {
        Page p;
        p.image[5776] = char(9);
        p.speakerField->load();
        // With 9 stored there is no item to return to, so after the refusal the combo must go back
        // to no selection and not settle on the item the key reached.
        p.speakerField->setGuard([](int) { return false; });
        QTest::keyClick(p.speaker, Qt::Key_Down);
        QCOMPARE(p.speaker->currentIndex(), -1);
        QCOMPARE(uint8_t(p.image.at(5776)), uint8_t(9));
    }
};

QTEST_MAIN(TestComboField)
#include "tst_combofield.moc"
