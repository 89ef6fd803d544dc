#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_sip_settings_base.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The SIP section of an 8107 at 0x3700 (14080): user ID +0, password +136, domain +272 (136-byte
// slots), server address +408, server port +416, local SIP port +420, expiry +424 (byte), RTP audio
// +428, RTP video +432 (ports big-endian), authorization name +436, client on +572, preview +573,
// server URL +576.
constexpr int kSip = 14080;
constexpr int kPassword = kSip + 136;
constexpr int kServerIp = kSip + 408;
constexpr int kServerPort = kSip + 416;
constexpr int kExpiry = kSip + 424;
constexpr int kClient = kSip + 572;
constexpr int kPreview = kSip + 573;
constexpr int kUrl = kSip + 576;
const char kLocked[] = "To edit this setting please update the firmware on the device to the latest version (This "
                       "feature is not available with the current firmware)";

QByteArray sipImage(uint8_t client, const QByteArray& serverIp, const QByteArray& url, uint8_t expiry = 5,
                    uint8_t preview = 1)
{
    return TestImage(16, 2, 7, 0)
        .pokeText(kSip, "101")
        .pokeText(kPassword, "pw")
        .pokeText(kSip + 272, "sip.local")
        .poke(kServerIp, serverIp)
        .pokeU16Be(kServerPort, 5060)
        .pokeU16Be(kSip + 420, 5060)
        .pokeByte(kExpiry, expiry)
        .pokeU16Be(kSip + 428, 5004)
        .pokeU16Be(kSip + 432, 5006)
        .pokeText(kSip + 436, "101")
        .pokeByte(kClient, client)
        .pokeByte(kPreview, preview)
        .pokeText(kUrl, url);
}

const QByteArray kServer("\xC0\xA8\x01\xFA", 4); // 192.168.1.250

struct Fixture
{
    QByteArray work;
    QByteArray device;
    widget_sip_settings_base panel;
    QSignalSpy changed{&panel, &widget_sip_settings_base::EepromSection__SipParametersChanged};

    explicit Fixture(const QByteArray& image, bool serverOptional = false, bool registrationSwitchable = true,
                     bool preview = true)
    {
        work = image;
        device = image;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kSip,
                                  serverOptional, registrationSwitchable, preview);
        GuiTest::showActive(&panel);
    }
    QLineEdit* edit(const char* name) { return panel.findChild<QLineEdit*>(name); }
    QLabel* label(const char* name) { return panel.findChild<QLabel*>(name); }
    QCheckBox* box(const char* name) { return panel.findChild<QCheckBox*>(name); }
};

} // namespace

// The SIP client panel: client on and off, the server by address or URL, the account texts, ports,
// registration and preview by the capability flags.
class TestWidgetSipSettingsBase : public QObject
{
    Q_OBJECT

private slots:
    void clientOffLoadsBlank()
    {
        Fixture f(sipImage(0, kServer, ""));
        QVERIFY(!f.box("chkSipClientEnabled")->isChecked());
        QVERIFY(!f.panel.findChild<QGroupBox*>("groupBoxSipClientSettings")->isVisible());
        QCOMPARE(f.edit("txtSipUserID")->text(), QString());
        QCOMPARE(f.edit("txtSipServer")->text(), QString("0.0.0.0"));
        QCOMPARE(f.edit("txtSipServerListenPort")->text(), QString("0"));
        QCOMPARE(f.changed.count(), 0);
        QVERIFY(!f.edit("txtSipProxy")->isVisible());

        // On again: the stored values come back and are checked at once.
        GuiTest::clickIndicator(f.box("chkSipClientEnabled"));
        QCOMPARE(uint8_t(f.work.at(kClient)), uint8_t(1));
        QCOMPARE(f.edit("txtSipUserID")->text(), QString("101"));
        QCOMPARE(f.edit("txtSipServer")->text(), QString("192.168.1.250"));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        GuiTest::clickIndicator(f.box("chkSipClientEnabled"));
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(f.work, f.device);
    }

    void serverShownByMode_data()
    {
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("mode");
        QTest::newRow("address") << kServer << QByteArray() << "192.168.1.250" << 3;
        QTest::newRow("URL") << QByteArray(4, '\0') << QByteArray("pbx.example.net") << "pbx.example.net" << 2;
        QTest::newRow("address and URL: the address") << kServer << QByteArray("pbx.example.net") << "192.168.1.250" << 3;
        QTest::newRow("none") << QByteArray(4, '\0') << QByteArray() << "" << 1;
        QTest::newRow("a refused address") << QByteArray("\xAC\x14\x00\x01", 4) << QByteArray() << "" << 1;
    }

    void serverShownByMode()
    {
        QFETCH(QByteArray, ip);
        QFETCH(QByteArray, url);
        QFETCH(QString, shown);
        QFETCH(int, mode);
        Fixture f(sipImage(1, ip, url));
        QCOMPARE(f.edit("txtSipServer")->text(), shown);
        QCOMPARE(int(f.panel.serverMode()), mode);
        QCOMPARE(f.changed.count(), 0);
    }

    void serverEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<Report>("report");
        const QByteArray none(4, '\0');
        QTest::newRow("an address") << "10.0.0.7" << false << QByteArray("\x0A\x00\x00\x07", 4) << QByteArray("\0", 1)
                                    << false << Report(true, true);
        QTest::newRow("a URL") << "sip.provider.net" << false << none << TestBytes::text("sip.provider.net") << false
                               << Report(true, true);
        QTest::newRow("a refused address is a URL") << "224.1.1.1" << false << none << TestBytes::text("224.1.1.1")
                                                    << false << Report(true, true);
        QTest::newRow("0.0.0.0 without optional server is a URL") << "0.0.0.0" << false << none
                                                                  << TestBytes::text("0.0.0.0") << false << Report(true, true);
        QTest::newRow("short text") << "abc" << false << none << QByteArray("\0", 1) << true << Report(true, false);
        QTest::newRow("empty") << "" << false << none << QByteArray("\0", 1) << true << Report(true, false);
        QTest::newRow("short text, server optional") << "abc" << true << none << QByteArray("\0", 1) << false
                                                     << Report(true, true);
        QTest::newRow("empty, server optional") << "" << true << none << QByteArray("\0", 1) << false << Report(true, true);
        QTest::newRow("a URL of 127 bytes") << QString(127, 'u') << false << none << TestBytes::text(QByteArray(127, 'u'))
                                            << false << Report(true, true);
        QTest::newRow("a URL of 128 bytes is refused") << QString(128, 'u') << false << kServer << QByteArray("\0", 1)
                                                       << true << Report(true, false);
        QTest::newRow("a URL the code page cannot hold") << QString::fromUtf8("sip.żółw.pl") << false << kServer
                                                         << QByteArray("\0", 1) << true << Report(true, false);
    }

    void serverEdits()
    {
        QFETCH(QString, typed);
        QFETCH(bool, optional);
        QFETCH(QByteArray, ip);
        QFETCH(QByteArray, url);
        QFETCH(bool, warning);
        QFETCH(Report, report);
        Fixture f(sipImage(1, kServer, ""), optional);
        GuiTest::pasteInto(f.edit("txtSipServer"), typed);
        QCOMPARE(f.work.mid(kServerIp, 4), ip);
        QCOMPARE(f.work.mid(kUrl, url.size()), url);
        QCOMPARE(f.label("lblServerUrlOrIP__Warnings")->isVisible(), warning);
        QCOMPARE(lastReport(f.changed), report);
        if (report.second)
            QCOMPARE(GuiTest::markOf(f.edit("txtSipServer")), QString("changed"));
    }

    void serverOptionalStoresTheFixedValues()
    {
        Fixture f(sipImage(1, kServer, "", 5), true);
        for (const char* name : {"txtSipAuthorizationName", "txtSipDomain", "txtSipPassword"})
            GuiTest::pasteInto(f.edit(name), "");
        GuiTest::pasteInto(f.edit("txtSipServerListenPort"), "1");
        GuiTest::pasteInto(f.edit("txtSipServer"), "");
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(f.work.mid(kServerPort, 2), QByteArray("\x13\xC4", 2)); // 5060
        QCOMPARE(uint8_t(f.work.at(kExpiry)), uint8_t(1));
        QCOMPARE(f.work.mid(kPassword, 1), QByteArray(1, '\0'));
        QVERIFY(!f.label("lblSipDomain__Warnings")->isVisible());
    }

    void accountTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Report>("report");
        QTest::newRow("password 200 cut to 127") << "txtSipPassword" << QString(200, 'p') << kPassword << QString(127, 'p')
                                                 << TestBytes::text(QByteArray(127, 'p')) << Report(true, true);
        QTest::newRow("domain with code page letters") << "txtSipDomain" << QString::fromUtf8("città.it") << kSip + 272
                                                       << QString::fromUtf8("città.it") << TestBytes::text("citt\xE0.it")
                                                       << Report(true, true);
        QTest::newRow("domain spaces removed") << "txtSipDomain" << "a b.c" << kSip + 272 << "ab.c"
                                               << TestBytes::text("ab.c") << Report(true, true);
        QTest::newRow("empty user ID") << "txtSipUserID" << "" << kSip << "" << TestBytes::text("101") << Report(true, false);
        QTest::newRow("user ID the code page cannot hold") << "txtSipUserID" << QString::fromUtf8("Ωmega") << kSip
                                                           << QString::fromUtf8("Ωmega") << TestBytes::text("101")
                                                           << Report(true, false);
        QTest::newRow("password back to the device's") << "txtSipPassword" << "pw" << kPassword << "pw"
                                                       << TestBytes::text("pw") << Report(false, true);
    }

    void accountTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        QFETCH(Report, report);
        Fixture f(sipImage(1, kServer, ""));
        GuiTest::pasteInto(f.edit(qPrintable(field)), text);
        QCOMPARE(f.edit(qPrintable(field))->text(), shown);
        QCOMPARE(f.work.mid(offset, stored.size()), stored);
        QCOMPARE(lastReport(f.changed), report);
    }

    void ports_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("valid");
        QTest::newRow("local SIP 3") << "txtSipLocalClientPort" << "3" << "lblLocalSipPort__Warnings" << true;
        QTest::newRow("RTP audio 65500") << "txtSipRtpAudioPort" << "65500" << "lblRtpAudioPort__Warnings" << true;
        QTest::newRow("RTP video 65501") << "txtSipRtpVideoPort" << "65501" << "lblRtpVideoPort__Warnings" << false;
        QTest::newRow("server port 2") << "txtSipServerListenPort" << "2" << "lblServerPort__Warnings" << false;
        QTest::newRow("equal ports are not compared") << "txtSipRtpAudioPort" << "5006" << "lblRtpAudioPort__Warnings" << true;
    }

    void ports()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        QFETCH(bool, valid);
        Fixture f(sipImage(1, kServer, ""));
        GuiTest::pasteInto(f.edit(qPrintable(field)), text);
        QCOMPARE(f.label(qPrintable(warning))->isVisible(), !valid);
        QCOMPARE(lastReport(f.changed), Report(true, valid));
    }

    void registration()
    {
        Fixture f(sipImage(1, kServer, "", 5));
        QLineEdit* expiry = f.edit("txtSipRegExpireTimeInMinutes");
        QCheckBox* box = f.box("chkSipRegistrationEnabled");
        QVERIFY(box->isChecked());
        for (const char* refused : {"", "0", "11"}) {
            GuiTest::pasteInto(expiry, refused);
            QVERIFY(f.label("lblRegExpireTime__Warnings")->isVisible());
            QCOMPARE(lastReport(f.changed), Report(true, false));
        }
        GuiTest::pasteInto(expiry, "10");
        QCOMPARE(uint8_t(f.work.at(kExpiry)), uint8_t(10));
        QCOMPARE(GuiTest::markOf(expiry), QString("changed"));

        GuiTest::clickIndicator(box);
        QCOMPARE(uint8_t(f.work.at(kExpiry)), uint8_t(0));
        QVERIFY(!expiry->isEnabled());
        QCOMPARE(expiry->text(), QString());
        QCOMPARE(GuiTest::markOf(expiry), QString("plain")); // 0 is never coloured
        QCOMPARE(lastReport(f.changed), Report(true, true));
        GuiTest::clickIndicator(box);
        QCOMPARE(uint8_t(f.work.at(kExpiry)), uint8_t(1));
        QCOMPARE(expiry->text(), QString("1"));
        QVERIFY(expiry->isEnabled());
    }

    void registrationOffStoredLoadsUnchecked()
    {
        Fixture f(sipImage(1, kServer, "", 0));
        QVERIFY(!f.box("chkSipRegistrationEnabled")->isChecked());
        QVERIFY(!f.edit("txtSipRegExpireTimeInMinutes")->isEnabled());
        Fixture g(sipImage(1, kServer, "", 0), false, false);
        QVERIFY(g.box("chkSipRegistrationEnabled")->isChecked());
        QCOMPARE(g.edit("txtSipRegExpireTimeInMinutes")->text(), QString("0"));
    }

    void capabilitiesLockTheirBoxes()
    {
        ScriptedPrompts prompts;
        Fixture f(sipImage(1, kServer, "", 5, 1), false, false, false);
        QCheckBox* registration = f.box("chkSipRegistrationEnabled");
        QCheckBox* preview = f.box("chkEnableVideoPreview");
        QVERIFY(!preview->isChecked()); // stored 1, shown off: the model has no preview
        GuiTest::clickIndicator(registration);
        GuiTest::clickIndicator(preview);
        registration->setFocus();
        QTest::keyClick(registration, Qt::Key_Space);
        QVERIFY(registration->isChecked());
        QVERIFY(!preview->isChecked());
        QCOMPARE(prompts.texts(), (QStringList{QString::fromLatin1(kLocked), QString::fromLatin1(kLocked)}));
        QCOMPARE(f.work, f.device);
        QCOMPARE(f.changed.count(), 0);
        // Without preview, its flag is never compared.
        f.work[kPreview] = 0;
        GuiTest::pasteInto(f.edit("txtSipDomain"), "sip.local");
        QCOMPARE(lastReport(f.changed), Report(false, true));
    }

    void optionBoxesWithoutAServer()
    {
        Fixture f(sipImage(1, QByteArray(4, '\0'), ""), false, true, true);
        GuiTest::clickIndicator(f.box("chkEnableVideoPreview"));
        QCOMPARE(lastReport(f.changed), Report(true, false));
        QCOMPARE(uint8_t(f.work.at(kPreview)), uint8_t(0));
        GuiTest::clickIndicator(f.box("chkSipRegistrationEnabled"));
        QCOMPARE(uint8_t(f.work.at(kExpiry)), uint8_t(5));
        QCOMPARE(lastReport(f.changed), Report(true, false));
    }

    void firstCheckDropsAStoredUrlBesideAnAddress()
    {
        Fixture f(sipImage(1, kServer, "pbx.example.net"));
        GuiTest::pasteInto(f.edit("txtSipDomain"), "sip.local");
        QCOMPARE(f.work.mid(kUrl, 1), QByteArray(1, '\0'));
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }
};

QTEST_MAIN(TestWidgetSipSettingsBase)
#include "tst_widget_sip_settings_base.moc"
