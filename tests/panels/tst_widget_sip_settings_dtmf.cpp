/*
 * Drives the DTMF panel over two raw memory images, one being edited and one standing for what the
 * device holds. A fixture builds both, hands the panel pointers into them and shows it. Each test
 * then types or clicks and reads the result back from the edited bytes, from the last change
 * report and from the mark on the field. Because the panel writes straight into the work array, no
 * save step is needed before checking bytes.
 */
#include "common/guitest.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_sip_settings_dtmf.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The DTMF section of an 8107 or 8109 at 0x2650 (9808): codes at +0, +16, +32 (16-byte slots, '*'
// stored as ':' and '#' as ';'), method flags at +48 (bit 0 RFC 2833, bit 1 SIP INFO).
constexpr int kDtmf = 9808;
constexpr int kRelay1 = kDtmf;
constexpr int kRelay2 = kDtmf + 16;
constexpr int kCamera = kDtmf + 32;
// 9808 + 48 = 9856, directly after the third 16-byte slot.
constexpr int kFlags = kDtmf + 48;

// The arrays are declared before the panel, so they outlive it; the panel works through raw
// pointers into them, so neither may be resized while it is in use.
struct Fixture
{
    QByteArray work;
    QByteArray device;
    widget_sip_settings_dtmf panel;
    // Connected before load() runs, so a report sent while loading would be counted too.
    QSignalSpy changed{&panel, &widget_sip_settings_dtmf::EepromSection__DtmfParametersChanged};

    explicit Fixture(uint16_t model, const QByteArray& deviceRelay1 = ":12;")
    {
        // 0xF1 has RFC 2833 on, SIP INFO off and the four high bits set, so a write that lost the
        // unrelated bits would show.
        work = TestImage(model, 2, 5, 0)
                   .pokeText(kRelay1, ":12;")
                   .pokeText(kRelay2, "34")
                   .pokeText(kCamera, "9")
                   .pokeByte(kFlags, 0xF1);
        device = work;
        // Five bytes replace five, which keeps the image size and all later offsets. "99" becomes
        // 39 39 00 00 00; a text longer than five characters would shift the rest of the image.
        device.replace(kRelay1, 5, TestBytes::text(deviceRelay1).leftJustified(5, '\0'));
        load();
        GuiTest::showActive(&panel);
    }
    void load()
    {
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kDtmf);
    }
    QLineEdit* edit(const char* name) { return panel.findChild<QLineEdit*>(name); }
    QCheckBox* box(const char* name) { return panel.findChild<QCheckBox*>(name); }
};

} // namespace

// The DTMF panel: rows by model, codes filtered as typed and stored with ':' and ';', method bits.
class TestWidgetSipSettingsDtmf : public QObject
{
    Q_OBJECT

private slots:
    // The number is the model code written into the image, the row name the product it belongs to.
    // The rows form three groups: method boxes only, relay codes as well, and relay plus camera
    // codes.
    void rowsByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("relays");
        QTest::addColumn<bool>("camera");
        QTest::newRow("8113") << 17 << false << false;
        QTest::newRow("8114") << 19 << false << false;
        QTest::newRow("8115") << 21 << false << false;
        QTest::newRow("8118") << 22 << false << false;
        QTest::newRow("8109") << 25 << true << false;
        QTest::newRow("8106V") << 26 << true << false;
        QTest::newRow("8101") << 28 << true << false;
        QTest::newRow("8107") << 16 << true << true;
        QTest::newRow("8102V") << 18 << true << true;
    }

    void rowsByModel()
    {
        QFETCH(int, model);
        QFETCH(bool, relays);
        QFETCH(bool, camera);
        Fixture f(static_cast<uint16_t>(model));
        // isVisible() is true only when the parents are shown as well, so this depends on the
        // fixture having shown the panel.
        QCOMPARE(f.edit("txtSipDtmf1")->isVisible(), relays);
        QCOMPARE(f.panel.findChild<QLabel*>("lblSipDtmf2")->isVisible(), relays);
        QCOMPARE(f.edit("txtSipDtmfSwitchCamera")->isVisible(), camera);
        QVERIFY(f.box("chkEnableDtmfType_RFC2833")->isVisible());
        QVERIFY(f.box("chkEnableDtmfType_SIPINFO")->isVisible());
    }

    void loadShowsStarsAndHashes()
    {
        Fixture f(16);
        QCOMPARE(f.edit("txtSipDtmf1")->text(), QString("*12#"));
        QCOMPARE(f.edit("txtSipDtmf2")->text(), QString("34"));
        QCOMPARE(f.edit("txtSipDtmfSwitchCamera")->text(), QString("9"));
        QVERIFY(f.box("chkEnableDtmfType_RFC2833")->isChecked());
        QVERIFY(!f.box("chkEnableDtmfType_SIPINFO")->isChecked());
        QCOMPARE(f.changed.count(), 0);
        QCOMPARE(GuiTest::markOf(f.edit("txtSipDtmf1")), QString("plain"));
    }

    void typedCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Report>("report");
        // The explicit lengths keep the closing zero byte in the expected value, so the end of the
        // code is checked too: "*77#" is stored as 3A 37 37 3B 00.
        QTest::newRow("star, digits, hash") << "*77#" << "*77#" << QByteArray(":77;\0", 5) << Report(true, true);
        QTest::newRow("letters vanish") << "a1b*2#c" << "1*2#" << QByteArray("1:2;\0", 5) << Report(true, true);
        QTest::newRow("spaces vanish") << "1 2 3" << "123" << QByteArray("123\0", 4) << Report(true, true);
        // Unicode counts ½, ² and ٣ as number characters, so a filter built on QChar::isNumber()
        // would let them through. Only ASCII digits may stay.
        QTest::newRow("other number characters vanish") << QString::fromUtf8("1½²٣4") << "14" << QByteArray("14\0", 3)
                                                        << Report(true, true);
        QTest::newRow("eight characters, no ninth") << "123456789" << "12345678" << QByteArray("12345678\0", 9)
                                                    << Report(true, true);
        // The comparison is with the device's image, so retyping its own code still sends a
        // report, but one that says nothing differs.
        QTest::newRow("back to the device's") << "*12#" << "*12#" << QByteArray(":12;\0", 5) << Report(false, true);
    }

    void typedCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        QFETCH(Report, report);
        Fixture f(16);
        const QByteArray before = f.work;
        GuiTest::typeInto(f.edit("txtSipDtmf1"), typed);
        QCOMPARE(f.edit("txtSipDtmf1")->text(), shown);
        QCOMPARE(f.work.mid(kRelay1, stored.size()), stored);
        for (int offset : changedOffsets(before, f.work))
            QVERIFY2(offset >= kRelay1 && offset < kRelay1 + 16, qPrintable(QString::number(offset)));
        QCOMPARE(lastReport(f.changed), report);
        // The first half of the report, "differs from the device", must agree with the mark on the
        // edited field.
        QCOMPARE(GuiTest::markOf(f.edit("txtSipDtmf1")), QString(report.first ? "changed" : "plain"));
        QCOMPARE(GuiTest::markOf(f.edit("txtSipDtmf2")), QString("plain"));
    }

    // The flag byte goes F1, F0, F2, F0, F1: each click flips its own bit and the high half stays
    // F. Ending on the device's value must also clear the report and the mark.
    void methodBitsKeepTheOthers()
    {
        Fixture f(16);
        GuiTest::click(f.box("chkEnableDtmfType_RFC2833"));
        QCOMPARE(uint8_t(f.work.at(kFlags)), uint8_t(0xF0));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        GuiTest::click(f.box("chkEnableDtmfType_SIPINFO"));
        QCOMPARE(uint8_t(f.work.at(kFlags)), uint8_t(0xF2));
        GuiTest::click(f.box("chkEnableDtmfType_SIPINFO"));
        GuiTest::click(f.box("chkEnableDtmfType_RFC2833"));
        QCOMPARE(uint8_t(f.work.at(kFlags)), uint8_t(0xF1));
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(GuiTest::markOf(f.box("chkEnableDtmfType_RFC2833")), QString("plain"));
    }

    void hiddenCodesStillCompared()
    {
        // An 8113 shows only the method boxes; its hidden relay 1 code differs from the device's.
        Fixture f(17, "99");
        // Two clicks bring the flags back to F1 yet make the panel report. The report still says
        // changed because ":12;" in the work image differs from "99" on the device, although no
        // visible field shows it.
        GuiTest::click(f.box("chkEnableDtmfType_SIPINFO"));
        GuiTest::click(f.box("chkEnableDtmfType_SIPINFO"));
        QCOMPARE(uint8_t(f.work.at(kFlags)), uint8_t(0xF1));
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }
};

QTEST_MAIN(TestWidgetSipSettingsDtmf)
#include "tst_widget_sip_settings_dtmf.moc"
