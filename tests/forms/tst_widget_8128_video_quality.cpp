/*
 * Checks a page of two combo boxes that edits two neighbouring bytes of a device image in place.
 * Each test builds a patterned image, wraps it in a Page and, where binding matters, hands the
 * page a raw pointer to byte 624, so later picks show up directly in the image. Assertions then
 * compare the combo texts, the two bytes, the value_changed count and IsContentChanged. Qt Test
 * runs a slot ending in _data first and repeats the slot of the same name for each of its rows.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "devicemodel/eeprom_section_ip_interface_8128_video_quality.h"
#include "forms/widget_8128_video_quality.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

namespace {

// An 8128 image (model ID 23) whose video-quality bytes (624 WAN, 625 LAN) are set and whose
// neighbours are patterned, so that a stray write shows.
QByteArray imageWith(uint8_t wan, uint8_t lan)
{
    // The pokes come after the fill so that the pattern cannot overwrite the two bytes under test.
    return TestImage(23, 1, 0, 0).fill(600, 60, 0x5A).pokeByte(624, wan).pokeByte(625, lan);
}

// Keeps the image and the page bound to it together. Members are destroyed in reverse order, so
// the page goes before the bytes it points into; keep image declared first.
struct Page
{
    QByteArray image;
    widget_8128_video_quality page;
    QComboBox* wan = nullptr;
    QComboBox* lan = nullptr;

    explicit Page(const QByteArray& bytes) : image(bytes)
    {
        wan = GuiTest::child<QComboBox>(&page, "comboWAN");
        lan = GuiTest::child<QComboBox>(&page, "comboLAN");
        page.show();
    }
    // The non-const data() detaches a shared QByteArray. A copy taken before this call therefore
    // keeps the old bytes while the page writes into the image's own buffer.
    unsigned char* block() { return reinterpret_cast<unsigned char*>(image.data()) + 624; }
};

} // namespace

// The IP interface's video-quality page: binding, defaults for stored values out of range, the
// installer's choices and the change mark.
class TestVideoQualityPage : public QObject
{
    Q_OBJECT

private slots:
    // Covers every valid value, both neighbours of the range (0 and 6) and the largest byte, 255.
    void qualityNames_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "** Unknown Video Quality";
        QTest::newRow("1") << 1 << "VERY LOW";
        QTest::newRow("2") << 2 << "LOW";
        QTest::newRow("3") << 3 << "MEDIUM";
        QTest::newRow("4") << 4 << "HIGH";
        QTest::newRow("5") << 5 << "VERY HIGH";
        QTest::newRow("6") << 6 << "** Unknown Video Quality";
        QTest::newRow("255") << 255 << "** Unknown Video Quality";
    }
    void qualityNames()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(GetVideoQualityName(uint8_t(value)), name);
    }

    void combosListTheFiveQualitiesInOrder()
    {
        Page p(imageWith(3, 5));
        const QStringList names{"VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH"};
        for (QComboBox* combo : {p.wan, p.lan}) {
            QCOMPARE(combo->count(), 5);
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(combo->itemText(i), names.at(i));
                // The item data is the stored byte, one more than the index: index 0 carries 1 and
                // index 4 carries 5.
                QCOMPARE(combo->itemData(i, Qt::UserRole).toInt(), i + 1);
            }
            // The image holds 3 and 5, yet both combos stand at index 0, because the page reads no
            // bytes before SetWidgetParameters.
            QCOMPARE(combo->currentIndex(), 0);
        }
        QCOMPARE(p.page.IsContentChanged(), false); // nothing bound yet
    }

    void binding_data()
    {
        QTest::addColumn<int>("storedWan");
        QTest::addColumn<int>("storedLan");
        QTest::addColumn<QString>("shownWan");
        QTest::addColumn<QString>("shownLan");
        QTest::addColumn<int>("byte624");
        QTest::addColumn<int>("byte625");
        // One report is expected for each byte that binding has to replace; bytes already in 1 to
        // 5 stay as they are.
        QTest::addColumn<int>("reports");
        QTest::newRow("in range") << 4 << 2 << "HIGH" << "LOW" << 4 << 2 << 0;
        QTest::newRow("WAN 0") << 0 << 2 << "MEDIUM" << "LOW" << 3 << 2 << 1;
        QTest::newRow("LAN 255") << 3 << 255 << "MEDIUM" << "VERY HIGH" << 3 << 5 << 1;
        // Both bytes are out of range, so WAN becomes 3 and LAN becomes 5, with one signal for
        // each.
        QTest::newRow("fresh image 255/255") << 255 << 255 << "MEDIUM" << "VERY HIGH" << 3 << 5 << 2;
        QTest::newRow("WAN 6, LAN 1") << 6 << 1 << "MEDIUM" << "VERY LOW" << 3 << 1 << 1;
        QTest::newRow("extremes 1/5") << 1 << 5 << "VERY LOW" << "VERY HIGH" << 1 << 5 << 0;
    }
    void binding()
    {
        QFETCH(int, storedWan);
        QFETCH(int, storedLan);
        QFETCH(QString, shownWan);
        QFETCH(QString, shownLan);
        QFETCH(int, byte624);
        QFETCH(int, byte625);
        QFETCH(int, reports);

        Page p(imageWith(uint8_t(storedWan), uint8_t(storedLan)));
        const QByteArray before = p.image;
        // The spy has to exist before the binding, since the corrections are reported during that
        // call.
        QSignalSpy changed(&p.page, &widget_8128_video_quality::value_changed);
        p.page.SetWidgetParameters(p.block());

        QCOMPARE(p.wan->currentText(), shownWan);
        QCOMPARE(p.lan->currentText(), shownLan);
        QCOMPARE(int(uint8_t(p.image.at(624))), byte624);
        QCOMPARE(int(uint8_t(p.image.at(625))), byte625);
        QCOMPARE(changed.count(), reports);
        // A corrected default counts as a change, so the page is marked before the user has
        // touched it.
        QCOMPARE(p.page.IsContentChanged(), reports > 0);
        for (int offset : changedOffsets(before, p.image))
            QVERIFY2(offset == 624 || offset == 625, qPrintable(QString("stray write at %1").arg(offset)));
    }

    // The installer picks with the mouse; the byte and the mark follow, even back to the bound value.
    void choosingAQuality_data()
    {
        QTest::addColumn<bool>("wanCombo");
        QTest::addColumn<int>("offset");
        QTest::newRow("WAN") << true << 624;
        QTest::newRow("LAN") << false << 625;
    }
    void choosingAQuality()
    {
        QFETCH(bool, wanCombo);
        QFETCH(int, offset);
        Page p(imageWith(4, 4));
        QVERIFY(GuiTest::showActive(&p.page));
        p.page.SetWidgetParameters(p.block());
        QComboBox* combo = wanCombo ? p.wan : p.lan;
        // Created after the binding, so that only the picks are counted.
        QSignalSpy changed(&p.page, &widget_8128_video_quality::value_changed);

        QVERIFY(GuiTest::pickComboItem(combo, 0)); // VERY LOW
        QCOMPARE(int(uint8_t(p.image.at(offset))), 1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(p.page.IsContentChanged());

        QVERIFY(GuiTest::pickComboItem(combo, 3)); // HIGH again: written, reported, still marked
        QCOMPARE(int(uint8_t(p.image.at(offset))), 4);
        QCOMPARE(changed.count(), 2);
        QVERIFY(p.page.IsContentChanged());

        QVERIFY(GuiTest::pickComboItem(combo, 3)); // the item already shown: nothing
        QCOMPARE(changed.count(), 2);
        // The other combo's byte still holds the 4 it was bound with.
        QCOMPARE(int(uint8_t(p.image.at(wanCombo ? 625 : 624))), 4);
    }

    // An index change whose item equals the stored byte writes and reports nothing.
    void indexChangeToTheStoredValueIsSilent()
    {
        Page p(imageWith(2, 2));
        p.page.SetWidgetParameters(p.block());
        QSignalSpy changed(&p.page, &widget_8128_video_quality::value_changed);
        p.image[624] = char(5); // the byte moves under the page, then the combo follows it
        // Index 4 carries 5, which the byte already holds. The comparison is with the byte itself,
        // not with the 2 seen at binding, so no signal follows.
        p.wan->setCurrentIndex(4);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(p.page.IsContentChanged(), false);
    }

    void rebindingStartsAFreshMark()
    {
        Page p(imageWith(4, 2));
        p.page.SetWidgetParameters(p.block());
        QVERIFY(GuiTest::pickComboItem(p.lan, 4));
        QVERIFY(p.page.IsContentChanged());

        // Both values are in range, so the second binding corrects nothing that could set the mark
        // again.
        QByteArray second = imageWith(1, 3);
        p.page.SetWidgetParameters(reinterpret_cast<unsigned char*>(second.data()) + 624);
        QCOMPARE(p.page.IsContentChanged(), false);
        QCOMPARE(p.wan->currentText(), QString("VERY LOW"));
        QCOMPARE(p.lan->currentText(), QString("MEDIUM"));

        // The first image is no longer bound: a pick goes into the second.
        const QByteArray firstBefore = p.image;
        // Index 1 differs from the VERY LOW on show, so the pick is a real change and stores 2.
        QVERIFY(GuiTest::pickComboItem(p.wan, 1));
        QCOMPARE(p.image, firstBefore);
        QCOMPARE(int(uint8_t(second.at(624))), 2);
    }
};

QTEST_MAIN(TestVideoQualityPage)
#include "tst_widget_8128_video_quality.moc"
