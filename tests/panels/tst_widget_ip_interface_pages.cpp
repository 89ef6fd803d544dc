/*
 * Checks three pages of the IP interface 8128 that edit a block of the device image in place. A
 * test builds an image, passes the page a pointer into it through at(), works the widgets and
 * reads the bytes back from the same array. The pages send value_changed for edits and tell
 * through IsContentChanged() whether there were some; the two pages with a port also judge their
 * content with AreParametersValid(). They treat a half-typed port differently: the concierge page
 * holds it back until it is in range, the other one stores it as it grows.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "panels/qlineeditip.h"
#include "panels/qlineeditport.h"
#include "panels/widget_concierge_server_settings.h"
#include "panels/widget_ip_interface_8128_advanced_settings.h"
#include "panels/widget_tz8130_settings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The IP interface 8128 (1 KB image): the 160-byte block at 432 (concierge address +0..+3, port
// +6..+7, calibration-bridge port +144..+145, big-endian) and the 16-byte two-wire block at 608
// (bus in +0, video +1, open door +2 (0xAA special), 8136N +3 (0xAA on)).
constexpr int kBlock = 432;
// 432 + 160 = 592, so the two blocks do not overlap; 16 bytes lie between them.
constexpr int kTwoWire = 608;

// The pages mark a bad field through its style sheet, and this looks for the red as plain text:
// the same colour written with spaces or as a name would not be found.
bool inErrorStyle(const QLineEdit* edit)
{
    return edit->styleSheet().contains(QLatin1String("rgb(255,0,0)"));
}

// The non-const data() detaches the array first if it shares its bytes with a copy. The pointer
// stays good as long as the array is not resized and gets no new buffer.
unsigned char* at(QByteArray& image, int offset)
{
    return reinterpret_cast<unsigned char*>(image.data()) + offset;
}

// Typed keys replace a selection and are otherwise inserted, so the callers use selectAll() first.
// Sending one key per character lets the page see the half-typed values too. Dots pass as well as
// digits.
void typeDigits(QLineEdit* edit, const QString& digits)
{
    edit->setFocus();
    for (QChar c : digits)
        QTest::keyClick(edit, c.toLatin1());
}

} // namespace

// The three IP interface pages: concierge server, calibration-bridge port and two-wire settings.
class TestWidgetIpInterfacePages : public QObject
{
    Q_OBJECT

private slots:
    // Zeros are shown as stored and marked red. Invalid does not mean changed here: nothing has
    // been edited.
    void conciergeOverAnEmptyBlock()
    {
        QByteArray image = TestImage(23, 1, 0, 0);
        widget_concierge_server_settings page;
        page.SetWidgetParameters(at(image, kBlock));
        GUITEST_CHILD(QLineEditIP, ip, &page, "lineEditIP");
        GUITEST_CHILD(QLineEditPort, port, &page, "lineEditPort");
        QCOMPARE(ip->text(), QString("0.0.0.0"));
        QCOMPARE(port->text(), QString("0"));
        QVERIFY(inErrorStyle(ip));
        QVERIFY(inErrorStyle(port));
        QVERIFY(!page.AreParametersValid());
        QVERIFY(!page.IsContentChanged());
    }

    void conciergeTypedValues()
    {
        QByteArray image = TestImage(23, 1, 0, 0).poke(kBlock, QByteArray("\xC0\xA8\x01\x0A", 4)).pokeU16Be(kBlock + 6, 50000);
        // The copy has to be taken before at() is called: data() then detaches image and before
        // keeps the old bytes. Taken later it would share the buffer that the page writes to
        // through its raw pointer, and no difference would show.
        const QByteArray before = image;
        widget_concierge_server_settings page;
        page.SetWidgetParameters(at(image, kBlock));
        GuiTest::showActive(&page);
        QSignalSpy changed(&page, &widget_concierge_server_settings::value_changed);
        QLineEditPort* port = page.findChild<QLineEditPort*>("lineEditPort");
        QLineEditIP* ip = page.findChild<QLineEditIP*>("lineEditIP");
        QVERIFY(page.AreParametersValid());
        QVERIFY(!page.IsContentChanged());

        // 4000 is no port of the page: the block keeps 50000.
        port->selectAll();
        // 4, 40, 400 and 4000 all lie below the range, so no step is stored or signalled.
        typeDigits(port, "4000");
        QCOMPARE(image, before);
        QVERIFY(!page.AreParametersValid());
        QCOMPARE(changed.count(), 0);

        // Typed digit by digit, 5500 (valid from 5001) is stored on the way to 55000.
        port->selectAll();
        typeDigits(port, "55000");
        // 55000 = 0xD6D8, high byte first. The two signals belong to 5500 and 55000; 5, 55 and 550
        // are too small.
        QCOMPARE(image.mid(kBlock + 6, 2), QByteArray("\xD6\xD8", 2));
        QCOMPARE(changed.count(), 2);
        QVERIFY(page.IsContentChanged());

        ip->selectAll();
        typeDigits(ip, "10.0.5.7");
        QCOMPARE(ip->text(), QString("10.0.5.7"));
        QCOMPARE(image.mid(kBlock, 4), QByteArray("\x0A\x00\x05\x07", 4));
        QVERIFY(page.AreParametersValid());
        // Bytes +4 and +5 lie between address and port and must stay untouched; the other six
        // differ from the C0 A8 01 0A and C3 50 of the start.
        QCOMPARE(changedOffsets(before, image), (QVector<int>{kBlock, kBlock + 1, kBlock + 2, kBlock + 3, kBlock + 6, kBlock + 7}));
        page.ResetContentChanged();
        QVERIFY(!page.IsContentChanged());
    }

    void protocolPortStoredAsTyped()
    {
        QByteArray image = TestImage(23, 1, 0, 0);
        widget_ip_interface_8128_advanced_settings page;
        // Asked before it has been given a block, the page answers 0.
        QCOMPARE(page.GetSDK8129ProtocolPort(), uint16_t(0));
        page.SetWidgetParameters(at(image, kBlock));
        QLineEditPort* port = page.findChild<QLineEditPort*>("lineEditPort");
        QVERIFY(port);
        QCOMPARE(port->text(), QString("0"));
        QVERIFY(inErrorStyle(port));
        QVERIFY(!page.AreParametersValid());

        // Writing to the array does not tell the page anything; it takes up the new bytes (0xC350)
        // with the next SetWidgetParameters(), which does not count as an edit.
        image[kBlock + 144] = char(0xC3);
        image[kBlock + 145] = char(0x50); // 50000
        page.SetWidgetParameters(at(image, kBlock));
        QVERIFY(!page.IsContentChanged());
        GuiTest::showActive(&page);
        QSignalSpy changed(&page, &widget_ip_interface_8128_advanced_settings::value_changed);
        QList<uint16_t> stored;
        // The getter is read inside the signal, so the list shows that it already gives the new
        // number when value_changed goes out.
        connect(&page, &widget_ip_interface_8128_advanced_settings::value_changed, &page,
                [&] { stored << page.GetSDK8129ProtocolPort(); });
        port->selectAll();
        typeDigits(port, "6000");
        QCOMPARE(stored, (QList<uint16_t>{6, 60, 600, 6000}));
        QCOMPARE(image.mid(kBlock + 144, 2), QByteArray("\x17\x70", 2));
        QVERIFY(page.AreParametersValid());
        port->selectAll();
        // 50000 is the value that was loaded, yet the page counts as changed: the flag records
        // that edits took place and does not compare with the start.
        typeDigits(port, "50000");
        QVERIFY(page.IsContentChanged());
    }

    // The second row shows how bytes without a special meaning are read: 0x55 for the door counts
    // as normal and 0x01 for the 8136N as off, neither being 0xAA. boxEnabled follows the bus: the
    // box can be used on the main one.
    void twoWireShowsTheBlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("boxEnabled");
        QTest::newRow("main, balanced, special, 8136N") << QByteArray("\x01\x01\xAA\xAA", 4)
                                                        << QStringList{"radio_BusIn_Main", "radio_Video_Balanced",
                                                                       "radio_OpenDoor_Special", "checkBox_8136n"}
                                                        << true;
        QTest::newRow("local, coax, normal") << QByteArray("\x00\x00\x55\x01", 4)
                                             << QStringList{"radio_BusIn_Local", "radio_Video_Coax", "radio_OpenDoor_Normal"}
                                             << false;
    }

    void twoWireShowsTheBlock()
    {
        QFETCH(QByteArray, block);
        QFETCH(QStringList, checked);
        QFETCH(bool, boxEnabled);
        QByteArray image = TestImage(23, 1, 0, 0).poke(kTwoWire, block);
        widget_tz8130_settings page;
        // Connected before the load, so a signal sent while the widgets are being set would be
        // counted.
        QSignalSpy changed(&page, &widget_tz8130_settings::value_changed);
        page.SetWidgetParameters(at(image, kTwoWire));
        for (QAbstractButton* b : page.findChildren<QAbstractButton*>()) {
            // Buttons that cannot be checked are passed over. For the others both directions
            // count: one that is on without being listed fails too.
            if (b->isCheckable())
                QCOMPARE(b->isChecked(), checked.contains(b->objectName()));
        }
        QCOMPARE(page.findChild<QCheckBox*>("checkBox_8136n")->isEnabled(), boxEnabled);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!page.IsContentChanged());
    }

    void twoWireEdits()
    {
        QByteArray image = TestImage(23, 1, 0, 0).poke(kTwoWire, QByteArray("\x01\x01\x00\xAA", 4));
        widget_tz8130_settings page;
        page.SetWidgetParameters(at(image, kTwoWire));
        GuiTest::showActive(&page);
        QSignalSpy changed(&page, &widget_tz8130_settings::value_changed);
        QCheckBox* box = page.findChild<QCheckBox*>("checkBox_8136n");

        GuiTest::clickIndicator(page.findChild<QRadioButton*>("radio_BusIn_Local"));
        QCOMPARE(uint8_t(image.at(kTwoWire)), uint8_t(0));
        // The local bus disables the box but leaves its tick and its 0xAA in place, so the choice
        // is still there after going back to the main bus. The box has to be enabled again for the
        // click on it further down.
        QVERIFY(!box->isEnabled());
        QVERIFY(box->isChecked());
        QCOMPARE(uint8_t(image.at(kTwoWire + 3)), uint8_t(0xAA));
        GuiTest::clickIndicator(page.findChild<QRadioButton*>("radio_BusIn_Main"));
        QVERIFY(box->isEnabled());
        QVERIFY(box->isChecked());
        GuiTest::clickIndicator(page.findChild<QRadioButton*>("radio_OpenDoor_Special"));
        QCOMPARE(uint8_t(image.at(kTwoWire + 2)), uint8_t(0xAA));
        GuiTest::clickIndicator(page.findChild<QRadioButton*>("radio_Video_Coax"));
        QCOMPARE(uint8_t(image.at(kTwoWire + 1)), uint8_t(0));
        GuiTest::clickIndicator(box);
        QCOMPARE(uint8_t(image.at(kTwoWire + 3)), uint8_t(0));
        // Five clicks give five signals, although a click on a radio button also switches its
        // partner off.
        QCOMPARE(changed.count(), 5);
        QVERIFY(page.IsContentChanged());
        QCOMPARE(image.mid(kTwoWire, 16), QByteArray("\x01\x00\xAA\x00", 4) + QByteArray(12, '\0'));
    }

    // The seventh quick click sends the first signal and the following ones send one more each, so
    // nine clicks give 9 - 6 = 3. After a pause behind the third click the count starts over, and
    // the remaining four do not reach seven.
    void hiddenCalibrationSwitch_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("pauseAfter");
        QTest::addColumn<int>("reveals");
        QTest::newRow("six quick clicks") << 6 << 0 << 0;
        QTest::newRow("seven quick clicks") << 7 << 0 << 1;
        QTest::newRow("nine quick clicks") << 9 << 0 << 3;
        QTest::newRow("a pause after the third") << 7 << 3 << 0;
    }

    void hiddenCalibrationSwitch()
    {
        QFETCH(int, clicks);
        QFETCH(int, pauseAfter);
        QFETCH(int, reveals);
        QByteArray image = TestImage(23, 1, 0, 0);
        widget_tz8130_settings page;
        page.SetWidgetParameters(at(image, kTwoWire));
        GuiTest::showActive(&page);
        QSignalSpy reveal(&page, &widget_tz8130_settings::set_hidden_calibration);
        QPushButton* caption = page.findChild<QPushButton*>("btn_VideoMode");
        for (int i = 1; i <= clicks; ++i) {
            GuiTest::click(caption);
            // i starts at 1, so a pauseAfter of 0 means no pause. The wait has to be longer than
            // the click window for the count to start over.
            if (i == pauseAfter)
                QTest::qWait(widget_tz8130_settings::ClickWindowMs + 200);
        }
        QCOMPARE(reveal.count(), reveals);
        for (const QList<QVariant>& args : reveal)
            QCOMPARE(args.at(0).toBool(), false);
        // Compared with a freshly built image, because the clicks on the caption must not touch
        // the settings.
        QCOMPARE(image, QByteArray(TestImage(23, 1, 0, 0)));
    }
};

QTEST_MAIN(TestWidgetIpInterfacePages)
#include "tst_widget_ip_interface_pages.moc"
