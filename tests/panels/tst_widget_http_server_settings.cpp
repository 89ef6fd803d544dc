/*
 * Drives the HTTP server page of the 8107 through its widgets and checks the bytes it writes, the
 * report it emits and the labels it shows. A test builds a device image with httpImage() and hands
 * it to a Fixture, which gives the panel one buffer to edit and a second one to compare with; the
 * test then edits fields by object name. A report is a pair: whether something was changed, and
 * whether the fields that count are valid. Panel and test share the raw buffers, so a written byte
 * can be read back at once. Two tests also swap the Qt message handler, which is process-wide, and
 * put it back before their first check.
 */
#include "common/appsettings.h"
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_http_server_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The HTTP section at 16000 (0x3E80) of the 8107: enabled +0, port +2 (big-endian), login +6, user name
// +8 and password +74 (66-byte fields), flag word +140 (big-endian), refresh period +146, six URL
// paths from +148 in 32-byte fields.
constexpr int kHttp = 16000;
constexpr int kPort = kHttp + 2;
constexpr int kUser = kHttp + 8;
// 8 + 66 = 74 and 74 + 66 = 140: the two text fields run up to the flag word without a gap, so a
// text stored too long would spill into the next field.
constexpr int kPassword = kHttp + 74;
constexpr int kFlags = kHttp + 140;
constexpr int kPeriod = kHttp + 146;
constexpr int kUrl1 = kHttp + 148;
constexpr int kUrl2 = kHttp + 180;
// The order is that of the stored fields: entry i lies at kUrl1 + 32 * i, so entry 5 is at +308.
// The enable bits agree with it where the tests touch them: bit 2 belongs to entry 0 and bit 7 to
// entry 5.
const char* const kPaths[] = {"/RELAY/1/TRIG", "/RELAY/2/TRIG", "/RELAY/1/GETSTATUS",
                              "/RELAY/2/GETSTATUS", "/INPUT/1/GETSTATUS", "/INPUT/2/GETSTATUS"};

// In the flag word bit 0 is the outputs control page, bit 1 the refresh, bit 2 the trigger URL of
// relay 1 and bit 7 the status URL of input 2. The usual 0xFD (1111 1101) therefore has just the
// refresh switched off in its low byte.
TestImage httpImage(uint8_t enabled, uint32_t flags, uint8_t period = 0, uint8_t login = 0, const QByteArray& user = "admin")
{
    TestImage image(16, 2, 5, 0);
    image.ip(192, 168, 1, 100)
        .pokeByte(kHttp, enabled)
        .pokeU16Be(kPort, 80)
        .pokeByte(kHttp + 6, login)
        .pokeText(kUser, user)
        .pokeText(kPassword, "pw")
        .pokeU32Be(kFlags, flags)
        .pokeByte(kPeriod, period);
    for (int i = 0; i < 6; ++i)
        image.pokeText(kUrl1 + 32 * i, kPaths[i]);
    return image;
}

// The member order matters: the panel works through raw pointers into work and device, and the spy
// connects to the panel. Members are built from top to bottom and destroyed in reverse, so the
// buffers outlive the panel.
struct Fixture
{
    QByteArray work;
    QByteArray device;
    widget_http_server_settings panel;
    QSignalSpy changed{&panel, &widget_http_server_settings::EepromSection__HttpServerParametersChanged};

    explicit Fixture(const QByteArray& image)
    {
        // Both arrays first share the data of image; the non-const data() calls below detach them,
        // so writes to work leave device as it was loaded. Neither may be resized afterwards, or
        // the panel would go on using the old memory.
        work = image;
        device = image;
        panel.SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                  reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()), kHttp);
        // isVisible() is true just for widgets whose window is shown, so the visibility checks
        // need the page on screen.
        GuiTest::showActive(&panel);
    }
    // The lookups go by object name and give null for an unknown one, so the names in the tests
    // must follow those of the page.
    QLineEdit* edit(const char* name) { return panel.findChild<QLineEdit*>(name); }
    QLabel* label(const char* name) { return panel.findChild<QLabel*>(name); }
    QCheckBox* box(const char* name) { return panel.findChild<QCheckBox*>(name); }
    QComboBox* refresh() { return panel.findChild<QComboBox*>("cmbRelaysControlPage_RefreshTimeout"); }
};

// A Qt message handler is a plain function pointer and cannot carry state, hence the global list.
// It keeps its lines between tests, so a test clears it before it installs collect().
QStringList g_debugLines;
void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_debugLines << text;
}

} // namespace

// The HTTP server page: layouts, checks of the shown fields, address labels, the refresh combo, the
// control-page rule, Defaults with the password setting.
class TestWidgetHttpServerSettings : public QObject
{
    Q_OBJECT

private slots:
    // 0xFD has the URLs enabled, so at first it is the enabled byte alone that hides them.
    // Switching on brings back the port and the URL of relay 1 but not the user name, because the
    // login byte is 0.
    void serverOff()
    {
        Fixture f(httpImage(0, 0xFD));
        QVERIFY(f.box("chkHttpServerEnabled")->isVisible());
        QVERIFY(!f.box("chkHttpServerEnabled")->isChecked());
        // findChildren() goes down through all levels; comparing the parents limits the check to
        // the widgets beside the check box.
        for (QWidget* w : f.panel.findChildren<QWidget*>()) {
            if (w != f.box("chkHttpServerEnabled") && w->parentWidget() == f.box("chkHttpServerEnabled")->parentWidget())
                QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        }
        // The spy was connected before SetWidgetParameters(), so this also shows that loading
        // sends no report.
        QCOMPARE(f.changed.count(), 0);
        GuiTest::clickIndicator(f.box("chkHttpServerEnabled"));
        QCOMPARE(uint8_t(f.work.at(kHttp)), uint8_t(1));
        QVERIFY(f.edit("txtHttpServerListenPort")->isVisible());
        QVERIFY(!f.edit("txtHttpServerAuthenticationUsername")->isVisible());
        QVERIFY(f.edit("txtUrlRelay1Trig")->isVisible());
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(changedOffsets(f.device, f.work), QVector<int>{kHttp});
    }

    // The accepted range is 3 to 65500, tried at both ends and one step outside. The high byte is
    // stored first: 8080 = 0x1F90 gives 1F 90. Port 80, the HTTP default, is left out of the
    // address. A refused text keeps the stored 80 and the old address, yet the report says
    // changed, with valid false.
    void listenPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Report>("report");
        QTest::addColumn<QString>("address");
        const QString base("http://192.168.1.100");
        QTest::newRow("3") << "3" << QByteArray("\x00\x03", 2) << Report(true, true) << base + ":3/RELAY/1/TRIG";
        QTest::newRow("65500") << "65500" << QByteArray("\xFF\xDC", 2) << Report(true, true) << base + ":65500/RELAY/1/TRIG";
        QTest::newRow("8080") << "8080" << QByteArray("\x1F\x90", 2) << Report(true, true) << base + ":8080/RELAY/1/TRIG";
        QTest::newRow("80 has no port") << "80" << QByteArray("\x00\x50", 2) << Report(false, true) << base + "/RELAY/1/TRIG";
        QTest::newRow("2") << "2" << QByteArray("\x00\x50", 2) << Report(true, false) << base + "/RELAY/1/TRIG";
        QTest::newRow("65501") << "65501" << QByteArray("\x00\x50", 2) << Report(true, false) << base + "/RELAY/1/TRIG";
        QTest::newRow("empty") << "" << QByteArray("\x00\x50", 2) << Report(true, false) << base + "/RELAY/1/TRIG";
        QTest::newRow("a letter") << "8o" << QByteArray("\x00\x50", 2) << Report(true, false) << base + "/RELAY/1/TRIG";
    }

    void listenPort()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(Report, report);
        QFETCH(QString, address);
        Fixture f(httpImage(1, 0xFD));
        GuiTest::pasteInto(f.edit("txtHttpServerListenPort"), text);
        QCOMPARE(f.work.mid(kPort, 2), stored);
        QCOMPARE(lastReport(f.changed), report);
        QCOMPARE(f.label("lblHttpServerListenPort__Warnings")->isVisible(), !report.second);
        QCOMPARE(f.label("lblUrlRelay1Trig")->text(), address);
        // replace() alters address itself, so this has to come after the comparison with the relay
        // label. For 8080 the expected text then ends in ":8080/RELAYS.HTML".
        if (report.second)
            QCOMPARE(f.label("lblUrlRelaysControlPage")->text(), address.replace("/RELAY/1/TRIG", "/RELAYS.HTML"));
    }

    void credentials()
    {
        Fixture f(httpImage(1, 0xFD, 0, 1));
        QLineEdit* user = f.edit("txtHttpServerAuthenticationUsername");
        QLineEdit* password = f.edit("txtHttpServerAuthenticationPassword");
        QVERIFY(user->isVisible());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // 35 characters go in and 31 stay; with the terminating zero they take 32 of the 66 bytes
        // of the field.
        GuiTest::typeInto(user, QString(35, 'u'));
        QCOMPARE(user->text(), QString(31, 'u'));
        QCOMPARE(f.work.mid(kUser, 32), TestBytes::text(QByteArray(31, 'u')));
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QCOMPARE(GuiTest::markOf(user), QString("changed"));
        GuiTest::typeInto(password, QString::fromUtf8("pässwörd"));
        // The text is stored with one byte per character. The literal has ten bytes with its own
        // terminating zero; taking out one of the three s leaves eight letters and the zero, the
        // nine bytes compared.
        QCOMPARE(f.work.mid(kPassword, 9), QByteArray("p\xE4sssw\xF6rd", 10).remove(3, 1));
        // While a login is asked, an empty password makes the report invalid and is not stored:
        // the bytes of the earlier one are still there.
        GuiTest::pasteInto(password, "");
        QCOMPARE(lastReport(f.changed), Report(true, false));
        QVERIFY(f.label("lblHttpServerAuthenticationPassword__Warnings")->isVisible());
        QCOMPARE(f.work.mid(kPassword, 9), QByteArray("p\xE4sssw\xF6rd", 10).remove(3, 1));
        // Ł and Ź have no code in the one-byte character set, so this text is refused as well.
        GuiTest::pasteInto(password, QString::fromUtf8("ŁÓDŹ"));
        QCOMPARE(lastReport(f.changed), Report(true, false));
    }

    void hiddenCredentialsAreNotChecked()
    {
        // A stored empty user name while no login is asked: the hidden field holds nothing back.
        Fixture f(httpImage(1, 0xFD, 0, 0, ""));
        GuiTest::pasteInto(f.edit("txtHttpServerListenPort"), "81");
        QCOMPARE(lastReport(f.changed), Report(true, true));
        // Asking for a login shows the user name and brings its check into force, so the stored
        // empty name makes the page invalid although nobody edited it.
        GuiTest::clickIndicator(f.box("chkHttpServerAuthenticationEnabled"));
        QCOMPARE(uint8_t(f.work.at(kHttp + 6)), uint8_t(1));
        QVERIFY(f.edit("txtHttpServerAuthenticationUsername")->isVisible());
        QCOMPARE(lastReport(f.changed), Report(true, false));
        QVERIFY(f.label("lblHttpServerAuthenticationUsername__Warnings")->isVisible());
    }

    // There are two kinds of refusal. The slash alone fails the check of the field itself: it is
    // not stored and the field's own warning lights up. A missing leading slash or a path already
    // in use breaks a rule of the URL list: the text is stored, but the report is invalid. The
    // comparison of paths ignores case.
    void urlRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ownWarning");
        QTest::newRow("a new path") << "/OPEN" << TestBytes::text("/OPEN") << "" << false;
        QTest::newRow("a slash alone") << "/" << TestBytes::text("/RELAY/2/TRIG") << "" << true;
        QTest::newRow("no leading slash") << "OPEN" << TestBytes::text("OPEN") << "URL MUST START WITH '/'" << false;
        QTest::newRow("another's path in lower case") << "/relay/1/trig" << TestBytes::text("/relay/1/trig")
                                                      << "URL MUST BE DIFFERENT" << false;
    }

    void urlRules()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        QFETCH(bool, ownWarning);
        Fixture f(httpImage(1, 0xFD));
        GuiTest::pasteInto(f.edit("txtUrlRelay2Trig"), typed);
        QCOMPARE(f.work.mid(kUrl2, stored.size()), stored);
        const bool refused = ownWarning || !message.isEmpty();
        QCOMPARE(lastReport(f.changed), Report(true, !refused));
        QCOMPARE(f.label("lblUrl_Relay2Trig__Warnings")->isVisible(), ownWarning);
        QCOMPARE(f.label("lblUrlNotDifferent__Warnings")->isVisible(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.label("lblUrlNotDifferent__Warnings")->text(), message);
        if (!refused)
            QCOMPARE(f.label("lblUrlRelay2Trig")->text(), QString("http://192.168.1.100") + typed);
    }

    void hiddenUrlsAreNotChecked()
    {
        // Input 2 status URL disabled (bit 7 clear), its stored path a copy of relay 1's: not checked.
        QByteArray image = httpImage(1, 0x7D);
        // +308 is 148 + 32 * 5, the sixth path. Padding to 32 bytes keeps the length of the image,
        // and so the offsets behind it, and clears the rest of the old path.
        image.replace(kHttp + 308, 32, TestBytes::text("/RELAY/1/TRIG").leftJustified(32, '\0'));
        Fixture f(image);
        QVERIFY(!f.edit("txtUrlInput2GetStatus")->isVisible());
        GuiTest::pasteInto(f.edit("txtHttpServerListenPort"), "82");
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QVERIFY(!f.label("lblUrlNotDifferent__Warnings")->isVisible());
        GuiTest::clickIndicator(f.box("chkEnableUrl_Input2GetStatus"));
        QCOMPARE(lastReport(f.changed), Report(true, false));
        QCOMPARE(f.label("lblUrlNotDifferent__Warnings")->text(), QString("URL MUST BE DIFFERENT"));
    }

    // The combo joins two stored values. With bit 1 of the flag word clear it shows "Disabled",
    // here over a stored period of 30; with the bit set it shows the period, or nothing when no
    // item matches, as for 7.
    void refreshCombo_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refresh off") << 0xFDu << 30 << "Disabled";
        QTest::newRow("30 seconds") << 0xFFu << 30 << "30";
        QTest::newRow("200 seconds") << 0xFFu << 200 << "200";
        QTest::newRow("7 is no item") << 0xFFu << 7 << "";
    }

    void refreshCombo()
    {
        QFETCH(uint, flags);
        QFETCH(int, period);
        QFETCH(QString, shown);
        Fixture f(httpImage(1, flags, uint8_t(period)));
        QCOMPARE(f.refresh()->currentText(), shown);
        // Picking a number writes the period and sets bit 1, which gives 0xFF; "Disabled" writes
        // period 0 and clears the bit, which gives 0xFD.
        QVERIFY(GuiTest::pickComboItem(f.refresh(), 6)); // "30"
        QCOMPARE(uint8_t(f.work.at(kPeriod)), uint8_t(30));
        QCOMPARE(f.work.mid(kFlags, 4), QByteArray("\x00\x00\x00\xFF", 4));
        QVERIFY(GuiTest::pickComboItem(f.refresh(), 0)); // "Disabled"
        QCOMPARE(uint8_t(f.work.at(kPeriod)), uint8_t(0));
        QCOMPARE(f.work.mid(kFlags, 4), QByteArray("\x00\x00\x00\xFD", 4));
        // The mark covers both values: in the first row the flag word is back at its loaded 0xFD,
        // but the period went from 30 to 0, so the combo stays marked.
        QCOMPARE(GuiTest::markOf(f.refresh()), QString(period != 0 ? "changed" : "plain"));
    }

    // The control page needs the trigger URL of relay 1, which fixes the order: page off before
    // URL off, URL on before page on. A refused click has to leave box and image as they were.
    void controlPageRule()
    {
        ScriptedPrompts prompts;
        Fixture f(httpImage(1, 0xFD));
        QCheckBox* relay1 = f.box("chkEnableUrl_Relay1Trig");
        QCheckBox* page = f.box("chkEnableRelaysControlPage");
        GuiTest::clickIndicator(relay1);
        QVERIFY(relay1->isChecked());
        // The space key toggles a check box without the mouse, and the rule must hold on that way
        // too, hence two equal prompts below.
        relay1->setFocus();
        QTest::keyClick(relay1, Qt::Key_Space);
        QVERIFY(relay1->isChecked());
        const QString needed("This output activation url is needed by outputs control page, please disable outputs "
                             "control page before");
        QCOMPARE(prompts.texts(), (QStringList{needed, needed}));
        QCOMPARE(f.work, f.device);

        GuiTest::clickIndicator(page); // switching the page off is never refused
        // FD to FC clears bit 0, the page; FC to F8 further down clears bit 2, the URL of relay 1.
        QCOMPARE(f.work.mid(kFlags, 4), QByteArray("\x00\x00\x00\xFC", 4));
        GuiTest::clickIndicator(relay1);
        QVERIFY(!relay1->isChecked());
        QCOMPARE(f.work.mid(kFlags, 4), QByteArray("\x00\x00\x00\xF8", 4));
        prompts.clear();
        GuiTest::clickIndicator(page);
        QVERIFY(!page->isChecked());
        QCOMPARE(prompts.texts(), QStringList{"Outputs activation url are needed by outputs control page, please enable "
                                              "outputs activation url before"});
        QCOMPARE(lastReport(f.changed), Report(true, true));
    }

    // The image starts switched off, with a login, another user and bits set high in the flag
    // word. 0x123402 has to become 0x000000FD, so defaults that merely set the low bits would not
    // pass.
    void defaultsWriteTheDocumentedBytes()
    {
        AppSettings().SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_HTTP_PASSWORD), QStringLiteral("s3cretpw"));
        Fixture f(httpImage(0, 0x123402, 45, 1, "someone"));
        g_debugLines.clear();
        // Handler and setting are put back before the first comparison, because a failing QCOMPARE
        // returns from the function at once and would leave them changed for the tests that
        // follow.
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        // QAbstractButton::click() on the next line works on an enabled button even when it is
        // hidden, so the defaults can run while the server is off.
        GuiTest::click(f.panel.findChild<QPushButton*>("btnRestoreDefaults")); // hidden while off
        f.panel.findChild<QPushButton*>("btnRestoreDefaults")->click();
        qInstallMessageHandler(previous);
        // defaultsOverTheDefaults() puts this same text into its image and expects no difference,
        // so the setting has to be back before that test runs.
        AppSettings().SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_HTTP_PASSWORD), QStringLiteral("kqzvtlem"));
        QCOMPARE(uint8_t(f.work.at(kHttp)), uint8_t(1));
        QCOMPARE(f.work.mid(kPort, 2), QByteArray("\x00\x50", 2));
        QCOMPARE(uint8_t(f.work.at(kHttp + 6)), uint8_t(0));
        QCOMPARE(f.work.mid(kUser, 6), TestBytes::text("admin"));
        QCOMPARE(f.work.mid(kPassword, 9), TestBytes::text("s3cretpw"));
        QCOMPARE(f.work.mid(kFlags, 4), QByteArray("\x00\x00\x00\xFD", 4));
        QCOMPARE(uint8_t(f.work.at(kPeriod)), uint8_t(0));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.work.mid(kUrl1 + 32 * i, int(qstrlen(kPaths[i])) + 1), TestBytes::text(kPaths[i]));
        QVERIFY(f.box("chkHttpServerEnabled")->isChecked());
        QVERIFY(!f.edit("txtHttpServerAuthenticationUsername")->isVisible());
        QCOMPARE(lastReport(f.changed), Report(true, true));
        QVERIFY(!g_debugLines.join('\n').contains(QLatin1String("s3cretpw")));
    }

    void defaultsOverTheDefaults()
    {
        QByteArray image = httpImage(1, 0xFD);
        // httpImage() stores another password, with which the comparison of the whole image would
        // fail. Nine bytes replace nine, so the offsets stay.
        image.replace(kPassword, 9, TestBytes::text("kqzvtlem"));
        Fixture f(image);
        f.panel.findChild<QPushButton*>("btnRestoreDefaults")->click();
        QCOMPARE(f.work, f.device);
        // Writing values equal to the loaded ones still ends in a report, with changed false.
        QCOMPARE(lastReport(f.changed), Report(false, true));
        QCOMPARE(f.label("lblUrlRelay2GetStatus")->text(), QString("http://192.168.1.100/RELAY/2/GETSTATUS"));
    }

    void passwordsNeverReachTheDebugOutput()
    {
        Fixture f(httpImage(1, 0xFD, 0, 1));
        g_debugLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        GuiTest::typeInto(f.edit("txtHttpServerAuthenticationPassword"), "zq7Xw2");
        qInstallMessageHandler(previous);
        // If typing produced no output at all, the next check would pass without proving anything.
        QVERIFY(!g_debugLines.isEmpty());
        QVERIFY(!g_debugLines.join('\n').contains(QLatin1String("zq7Xw2")));
        QCOMPARE(f.work.mid(kPassword, 7), TestBytes::text("zq7Xw2"));
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc code included below it; without that line the
// program does not link.
QTEST_MAIN(TestWidgetHttpServerSettings)
#include "tst_widget_http_server_settings.moc"
