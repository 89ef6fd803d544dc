/*
 * Checks the cloud panel: its link state, its layout for each model, the local port fields, the
 * unlink command and the QR code of the binding code. Images are built for a chosen model and
 * firmware version, and the panel works on a work copy and a device copy through raw pointers.
 * Port edits are checked in the stored bytes and in the change report. The unlink tests also use a
 * local cloud peer process that answers the login request, with scripted answers for message
 * boxes. The QR code and the PDF sheet are read back with external command line tools.
 */
#include "common/cloudpeerprocess.h"
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testimage.h"
#include "panelreport.h"
#include "panels/widget_tz_cloud_settings.h"

#include "cloud/form_login.h"
#include "cloud/norvacloudclient.h"
#include "common/appsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Cloud section: site ID +0 (u32, big-endian), binding code +64. Cloud SIP section: server address
// +240, server port +256, local SIP +258, RTP audio +262, RTP video +264 (big-endian). The 8107 has
// them at 9984 and 6064 and its MQTT broker at 9393 (address) and 9408 (port); the module 8127 has
// its cloud section at 2368 and its broker at 2225 and 2240; the intercoms their cloud at 11856.
constexpr int kCloud = 9984;
constexpr int kCloudSip = 6064;
// 6064 + 258 = 6322. Eight bytes from here cover the SIP port, two bytes that are not a port
// field, the audio port and the video port.
constexpr int kSipPort = kCloudSip + 258;
// Compared with the label's style sheet as plain text, so spacing and punctuation must match the
// panel's own string exactly.
const char kLinkedSheet[] =
    "QLabel { background-color : green; color : white; border-radius: 4px; border: 2px solid black;}";
const char kNotLinkedSheet[] =
    "QLabel { background-color : red; color : white; border-radius: 4px; border: 2px solid black;}";

// Builds an image with only the fields its model uses; a site ID of 0 makes it an unlinked device.
// The MAC address sits 128 bytes before the end of the image, and its last byte is a parameter
// because the local port range depends on it.
QByteArray panelImage(uint16_t model, uint8_t major, uint8_t minor, uint8_t patch, uint32_t site, uint8_t macLast = 0x42)
{
    TestImage image(model, major, minor, patch);
    const int size = image.size();
    // The length 5 is needed: the MAC starts with a zero byte, which would otherwise end the
    // literal at once.
    image.deviceId(107).ip(192, 168, 1, 107).poke(size - 128, QByteArray("\x00\x1A\x2B\x3C\x4D", 5) + char(macLast));
    // Has to give the same offsets as cloudOffsetOf(): the site ID is written here, while the
    // fixture tells the panel to read it there.
    const int cloud = model == 20 ? 2368 : (model == 16 || model == 18 || model == 25 || model == 28) ? kCloud
                                            : model == 26                                           ? 8704
                                            : model == 22                                           ? 4352
                                                                                                    : 11856;
    image.pokeU32Be(cloud, site);
    // The three local ports are different and valid, so a freshly loaded panel has no warning to
    // show: 5062 is 13 C6, 5064 is 13 C8 and 5066 is 13 CA.
    if (model == 16 || model == 18 || model == 25 || model == 28)
        image.poke(kCloudSip + 240, QByteArray("\x05\x06\x07\x08", 4))
            .pokeU16Be(kCloudSip + 256, 5070)
            .pokeU16Be(kSipPort, 5062)
            .pokeU16Be(kCloudSip + 262, 5064)
            .pokeU16Be(kCloudSip + 264, 5066);
    if (model == 16)
        image.poke(9393, QByteArray("\x0A\x0B\x0C\x0D", 4)).pokeU16Be(9408, 8883);
    // The binding code is 32 characters long, the 26 letters and six digits.
    if (model == 20)
        image.poke(2225, QByteArray("\x0B\x0C\x0D\x0E", 4)).pokeU16Be(2240, 1883).pokeText(2368 + 64, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    return image;
}

// The offset handed to the panel for its cloud section; models not named here use the intercoms'
// 11856.
int cloudOffsetOf(uint16_t model)
{
    switch (model) {
    case 16: case 18: case 25: case 28: return kCloud;
    case 26: return 8704;
    case 22: return 4352;
    case 20: return 2368;
    default: return 11856;
    }
}

// The panel is created with new as a child of owner, which deletes it. The spies are declared
// later and so go first, and the two arrays outlive the widget that points into them.
struct Fixture
{
    QByteArray work;
    QByteArray device;
    QWidget owner;
    widget_tz_cloud_settings* panel = new widget_tz_cloud_settings(&owner);
    QSignalSpy changed{panel, &widget_tz_cloud_settings::EepromSection__VeVododParametersChanged};
    QSignalSpy unlink{panel, &widget_tz_cloud_settings::StartUnlinkDeviceFromNorvaCloud};
    uint16_t model;
    bool offline;

    // The model must be the one the image was built for, since it selects the section offset. Both
    // arrays start out sharing the image's buffer; data() in load() gives each its own bytes.
    Fixture(const QByteArray& image, uint16_t model, bool offline = false) : work(image), device(image), model(model), offline(offline)
    {
        load();
        GuiTest::showActive(&owner);
    }
    // Kept apart from the constructor so that a test can load the panel a second time with images
    // that were already edited.
    void load()
    {
        panel->SetWidgetParameters(reinterpret_cast<unsigned char*>(work.data()),
                                   reinterpret_cast<unsigned char*>(device.data()), uint32_t(work.size()),
                                   uint32_t(cloudOffsetOf(model)), kCloudSip, &owner, offline);
    }
    QLabel* label(const char* name) { return panel->findChild<QLabel*>(name); }
    QLineEdit* edit(const char* name) { return panel->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return panel->findChild<QPushButton*>(name); }
    // The group box's height shows which rows the panel has laid out.
    int height() { return panel->findChild<QGroupBox*>("groupBox")->height(); }
};

} // namespace

// The cloud panel: link state and layout by model, port range, local ports, unlink with its login,
// the binding code's QR code.
class TestWidgetTzCloudSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<unsigned short>("unsigned short");
        // One peer process serves the whole run. When this check fails, Qt Test runs none of the
        // test functions.
        QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    }
    void cleanupTestCase() { m_cloud.stop(); }

    void linkStateAndLayout_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<uint>("site");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("unlinkEnabled");
        QTest::addColumn<int>("height");
        // The u suffix matters: Qt Test wants the value to have the column's exact type, which is
        // uint.
        QTest::newRow("8107 not linked") << 16 << 0u << "Not Linked to the Norva Cloud" << false << 45;
        // Three heights are expected: 45 when not linked, 79 for a linked model without the
        // service rows, 185 with them.
        QTest::newRow("8107 linked") << 16 << 77u << "Linked to the Norva Cloud" << true << 185;
        QTest::newRow("8113 linked") << 17 << 77u << "Linked to the Norva Cloud" << true << 79;
        // The only linked row whose unlink button must stay disabled.
        QTest::newRow("8116 linked") << 27 << 77u << "Linked to the Norva Cloud" << false << 79;
        QTest::newRow("8118 linked") << 22 << 77u << "Linked to the Norva Cloud" << true << 79;
        QTest::newRow("8127 linked") << 20 << 77u << "Linked to the Norva Cloud" << true << 185;
    }

    void linkStateAndLayout()
    {
        QFETCH(int, model);
        QFETCH(uint, site);
        QFETCH(QString, status);
        QFETCH(bool, unlinkEnabled);
        QFETCH(int, height);
        Fixture f(panelImage(uint16_t(model), 2, 5, 0, site), uint16_t(model));
        QCOMPARE(f.label("lblNorvaCloudStatus")->text(), status);
        QCOMPARE(f.label("lblNorvaCloudStatus")->styleSheet(), QString::fromLatin1(site ? kLinkedSheet : kNotLinkedSheet));
        QCOMPARE(f.button("btnDisconnectFromNorvaCloud")->isEnabled(), unlinkEnabled);
        QCOMPARE(f.height(), height);
        // isVisibleTo(panel) asks about the button relative to the panel alone. The PDF button
        // belongs to the module, model 20, and only once it is linked.
        QCOMPARE(f.button("btnCreateQrCodePdf")->isVisibleTo(f.panel), model == 20 && site != 0);
        QVERIFY(!f.button("btn__QR_Code_Size")->isVisibleTo(f.panel));
        QCOMPARE(f.changed.count(), 0);
    }

    void localPortRange_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("patch");
        QTest::addColumn<int>("macLast");
        QTest::addColumn<QString>("range");
        // The range starts at 20000 + 50 x the last MAC byte and is 50 ports wide: byte 2 gives
        // 20100 to 20149, byte 255 gives 32750 to 32799.
        QTest::newRow("8109 byte 0") << 25 << 0 << 0x00 << "20000 - 20049";
        QTest::newRow("8109 byte 255") << 25 << 0 << 0xFF << "32750 - 32799";
        QTest::newRow("8127 byte 2") << 20 << 0 << 0x02 << "20100 - 20149";
        // The same model on either side of a firmware limit: up to 2.0.2 the range is fixed, from
        // 2.0.3 it follows the MAC address as on the other models.
        QTest::newRow("8107 2.0.2") << 16 << 2 << 0x02 << "59000 - 59500";
        QTest::newRow("8107 2.0.3") << 16 << 3 << 0x02 << "20100 - 20149";
    }

    void localPortRange()
    {
        QFETCH(int, model);
        QFETCH(int, patch);
        QFETCH(int, macLast);
        QFETCH(QString, range);
        Fixture f(panelImage(uint16_t(model), 2, 0, uint8_t(patch), 1, uint8_t(macLast)), uint16_t(model));
        QCOMPARE(f.label("lblDeviceMqttLocalPort")->text(), range);
    }

    void servicesOfALinkedDoorPanel()
    {
        Fixture f(panelImage(16, 2, 5, 0, 9), 16);
        QCOMPARE(f.label("lblSipServerIP")->text(), QString("5.6.7.8"));
        QCOMPARE(f.label("lblSipServerListenPort")->text(), QString("5070"));
        QCOMPARE(f.label("lblMqttBrokerIP")->text(), QString("10.11.12.13"));
        QCOMPARE(f.label("lblMqttBrokerListenPort")->text(), QString("8883"));
        QCOMPARE(f.edit("txtLocalSipPort")->text(), QString("5062"));
        QCOMPARE(f.edit("txtLocalRtpVideoPort")->text(), QString("5066"));
        QVERIFY(f.edit("txtLocalSipPort")->isEnabled());
    }

    void oldDoorPanelFirmwareShowsNoPorts()
    {
        // Both images hold the same port bytes, so the version alone decides: 1.1.9 shows a dash
        // and locks the fields, 1.2.0 shows the stored port.
        Fixture f(panelImage(16, 1, 1, 9, 9), 16);
        QCOMPARE(f.edit("txtLocalSipPort")->text(), QString("-"));
        QVERIFY(!f.edit("txtLocalRtpAudioPort")->isEnabled());
        Fixture g(panelImage(16, 1, 2, 0, 9), 16);
        QCOMPARE(g.edit("txtLocalSipPort")->text(), QString("5062"));
    }

    void portEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("ports"); // SIP +258, (+260), audio +262, video +264
        QTest::addColumn<QString>("warning");
        QTest::addColumn<Report>("report");
        const QByteArray stored("\x13\xC6\x00\x00\x13\xC8\x13\xCA", 8);
        // Valid ports run from 3 to 65500. The rows test both ends and the first value beyond
        // each; 65500 is stored as FF DC.
        QTest::newRow("SIP 3") << "txtLocalSipPort" << "3" << QByteArray("\x00\x03\x00\x00\x13\xC8\x13\xCA", 8) << ""
                               << Report(true, true);
        QTest::newRow("SIP 65500") << "txtLocalSipPort" << "65500" << QByteArray("\xFF\xDC\x00\x00\x13\xC8\x13\xCA", 8)
                                   << "" << Report(true, true);
        // A refused port leaves the stored bytes alone, yet the report says changed and not valid,
        // because the field no longer shows what is stored.
        QTest::newRow("SIP 2") << "txtLocalSipPort" << "2" << stored << "WRONG PORT(s)" << Report(true, false);
        QTest::newRow("SIP 65501") << "txtLocalSipPort" << "65501" << stored << "WRONG PORT(s)" << Report(true, false);
        QTest::newRow("SIP empty") << "txtLocalSipPort" << "" << stored << "WRONG PORT(s)" << Report(true, false);
        QTest::newRow("SIP abc") << "txtLocalSipPort" << "abc" << stored << "WRONG PORT(s)" << Report(true, false);
        // SIP still holds its valid 5062, so writing it again changes nothing, and the audio bytes
        // keep 13 C8.
        QTest::newRow("audio refused after a valid SIP") << "txtLocalRtpAudioPort" << "1" << stored << "WRONG PORT(s)"
                                                         << Report(true, false);
        // Unlike a port out of range, a duplicate is written, here 5062 as 13 C6 into the video
        // slot. Only the report's second half and the warning mark it as not acceptable.
        QTest::newRow("video equal to SIP") << "txtLocalRtpVideoPort" << "5062"
                                            << QByteArray("\x13\xC6\x00\x00\x13\xC8\x13\xC6", 8) << "USE DIFFERENT PORT"
                                            << Report(true, false);
        QTest::newRow("back to the device's") << "txtLocalRtpVideoPort" << "5066" << stored << "" << Report(false, true);
    }

    void portEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, ports);
        QFETCH(QString, warning);
        QFETCH(Report, report);
        Fixture f(panelImage(16, 2, 5, 0, 9), 16);
        // The text has to arrive as a whole. Entered key by key, 65501 would pass through 6550, a
        // valid port that would be stored before the last digit is refused.
        GuiTest::pasteInto(f.edit(qPrintable(field)), text);
        QCOMPARE(f.work.mid(kSipPort, 8), ports);
        QCOMPARE(lastReport(f.changed), report);
        QLabel* label = f.label("lblUdpPorts__Warnings");
        QCOMPARE(label->isVisible(), !warning.isEmpty());
        if (!warning.isEmpty())
            QCOMPARE(label->text(), warning);
        // The mark is checked only for edits that are both different and valid.
        if (report == Report(true, true))
            QCOMPARE(GuiTest::markOf(f.edit(qPrintable(field))), QString("changed"));
    }

    void aValidSipPortIsWrittenBeforeARefusedOne()
    {
        Fixture f(panelImage(16, 2, 5, 0, 9), 16);
        // The refused audio text stays in its field while the SIP port is edited. 6000 is stored
        // as 17 70, the audio slot keeps 5064, and the report stays invalid because the whole set
        // of fields is judged on each edit.
        GuiTest::pasteInto(f.edit("txtLocalRtpAudioPort"), "1");
        GuiTest::pasteInto(f.edit("txtLocalSipPort"), "6000");
        QCOMPARE(f.work.mid(kSipPort, 2), QByteArray("\x17\x70", 2));
        QCOMPARE(f.work.mid(kCloudSip + 262, 2), QByteArray("\x13\xC8", 2));
        QCOMPARE(lastReport(f.changed), Report(true, false));
    }

    void reloadShowsThePendingEdit()
    {
        // A failed unlink reloads the panel with the dialog's unchanged images: the edit stays shown.
        Fixture f(panelImage(16, 2, 5, 0, 9), 16);
        GuiTest::pasteInto(f.edit("txtLocalSipPort"), "6000");
        // The fields are filled from the work image, which already holds 6000, and marked against
        // the device image, which still holds 5062. The audio port is equal in both and stays
        // plain.
        f.load();
        QCOMPARE(f.edit("txtLocalSipPort")->text(), QString("6000"));
        QCOMPARE(GuiTest::markOf(f.edit("txtLocalSipPort")), QString("changed"));
        QCOMPARE(GuiTest::markOf(f.edit("txtLocalRtpAudioPort")), QString("plain"));
        QVERIFY(!f.label("lblUdpPorts__Warnings")->isVisible());
    }

    void unlink_data()
    {
        // These columns set up the situation; login, boxes and sent describe what should follow
        // from it.
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("loggedIn");
        // What the installer does in the login dialog: "" (not shown), "login", "refused, then
        // cancel", "escape".
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("sent");
        const QString ask("Are you sure you want to unlink from the Norva Cloud?");
        // The installer is logged in and would answer yes, so offline mode alone stops the unlink,
        // before the question is asked.
        QTest::newRow("offline")
            << true << true << true << ""
            << QStringList{"This feature is not available while in OFFLINE MODE, please disable "
                           "offline mode in application preferences and try again"}
            << false;
        QTest::newRow("answered no") << false << false << false << "" << QStringList{ask} << false;
        QTest::newRow("logged in") << false << true << true << "" << QStringList{ask} << true;
        QTest::newRow("login given") << false << true << false << "login"
                                     << QStringList{ask, "Verified Credentials!"} << true;
        QTest::newRow("login refused, then cancelled")
            << false << true << false << "refused, then cancel" << QStringList{ask} << false;
        QTest::newRow("login escaped") << false << true << false << "escape" << QStringList{ask} << false;
    }

    // The unlink asks for the installer's login with the program's login dialog, against the
    // service stand-in, when nobody is logged in.
    void unlink()
    {
        QFETCH(bool, offline);
        QFETCH(bool, yes);
        QFETCH(bool, loggedIn);
        QFETCH(QString, login);
        QFETCH(QStringList, boxes);
        QFETCH(bool, sent);
        // The login state is shared by the whole program and outlives a row, so each row starts by
        // clearing it.
        NorvaCloudClient::Logout();
        if (loggedIn) {
            QVERIFY(m_cloud.setBehaviour(
                {{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), "ok"}}}}));
            // This client is gone at the end of the block but the login stays, which is why the
            // panel then finds a logged-in user.
            NorvaCloudClient client;
            QCOMPARE(int(client.LoginToServer(QStringLiteral("installer"), QStringLiteral("pw"))), 1);
        }
        // Rows that open no login dialog also set the refusal, but send no request that would
        // receive it.
        const QString answer = login == QLatin1String("login")
                                   ? QStringLiteral("ok")
                                   : QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD");
        QVERIFY(
            m_cloud.setBehaviour({{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), answer}}}}));
        // Drops the request made by the login above, so that the count at the end covers the
        // dialog alone.
        m_cloud.clearRequests();
        ScriptedPrompts prompts;
        prompts.answerQuestion(yes);
        Fixture f(panelImage(16, 2, 5, 0, 9), 16, offline);
        QSignalSpy loginEsit(f.panel, &widget_tz_cloud_settings::NorvaCloud_LoginEsit);
        // The installer's hands in the login dialog, once it shows.
        QString shownStatus;
        bool shown = false;
        // The click on the unlink button does not return while the login dialog is open. The timer
        // therefore has to be running beforehand and does its work inside the dialog's own event
        // loop.
        QTimer hands;
        hands.setInterval(20);
        connect(&hands, &QTimer::timeout, &hands, [&]() {
            form_login* dialog = f.panel->findChild<form_login*>();
            // The timer ticks every 20 ms and may fire before the dialog exists or is on screen.
            // The shown flag lets the input happen once, even if a later tick comes in while keys
            // and clicks are being processed.
            if (!dialog || !dialog->isVisible() || shown)
                return;
            shown = true;
            hands.stop();
            if (login == QLatin1String("escape")) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtUsername")),
                             QStringLiteral("installer"));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword")),
                             QStringLiteral("pw"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnLogin")), Qt::LeftButton);
            // Read right after the click, so the answer from the peer process must already have
            // been handled by then.
            shownStatus = dialog->findChild<QLabel*>(QStringLiteral("lblLoginStatus"))->text();
            // A refused login leaves the dialog open; without this cancel the click on the unlink
            // button would not come back.
            if (dialog->isVisible())
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnCancel")),
                                  Qt::LeftButton);
        });
        hands.start();
        GuiTest::click(f.button("btnDisconnectFromNorvaCloud"));
        hands.stop();
        QCOMPARE(shown, !login.isEmpty());
        QCOMPARE(prompts.texts(), boxes);
        QCOMPARE(f.unlink.count(), sent ? 1 : 0);
        // Once the unlink is sent, the owning window is locked; in the other cases it stays
        // usable.
        QCOMPARE(f.owner.isEnabled(), !sent);
        // The login signal is expected only when the dialog itself logged the installer in, not
        // when a login was already there or the dialog was given up.
        QCOMPARE(loginEsit.count(), sent && !loggedIn ? 1 : 0);
        // In the offline row nothing is sent, but the earlier login must still be in place.
        QCOMPARE(NorvaCloudClient::IsUserLoggedIn(), sent || loggedIn);
        if (login == QLatin1String("login"))
            QCOMPARE(shownStatus, QStringLiteral("Verified Credentials!"));
        if (login.startsWith(QLatin1String("refused")))
            QCOMPARE(shownStatus, QStringLiteral("Wrong Username Or Password!"));
        // The dialog's credentials went to the service, once.
        const QList<CloudPeerProcess::Request> requests = m_cloud.requests(QStringLiteral("login"));
        // Both a good and a refused login reach the service once; an escaped dialog and an
        // existing login send nothing.
        QCOMPARE(requests.size(),
                 login == QLatin1String("login") || login.startsWith(QLatin1String("refused")) ? 1 : 0);
        if (!requests.isEmpty())
            QCOMPARE(requests.first().part(QStringLiteral("username")), QStringLiteral("installer"));
        if (sent) {
            // 107 is the device ID that panelImage() wrote into the image.
            QCOMPARE(f.unlink.first().at(0).toUInt(), 107u);
            QCOMPARE(f.button("btnDisconnectFromNorvaCloud")->text(), QString("Unlinking from Norva Cloud..."));
        } else {
            QCOMPARE(f.button("btnDisconnectFromNorvaCloud")->text(), QString("Unlink from Norva Cloud"));
        }
        // The panel only asks for the unlink; the images stay as they were, site ID included.
        QCOMPARE(f.work, f.device);
    }

    void bindingCodeAsQrCode()
    {
        Fixture f(panelImage(20, 1, 2, 0, 5), 20);
        const QPixmap pixmap = f.label("lblQrCodeImage")->pixmap(Qt::ReturnByValue);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.size(), QSize(61, 61));
        const QImage symbol = pixmap.toImage();
        QCOMPARE(symbol.pixelColor(0, 0), QColor(Qt::white)); // the one-module border
        QCOMPARE(f.label("lblQrCodeText")->text(), QString());

        // Decoded by zbar from an enlarged copy with a quiet zone.
        const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        // The test fails rather than being skipped when the tool is not installed.
        QVERIFY2(!zbar.isEmpty(), "zbarimg (Debian zbar-tools) is needed");
        // 61 x 8 = 488 pixels plus 160 gives a sheet of 648 x 648. Drawn at 80, 80, the symbol has
        // 80 white pixels on each side; its own one-module border is narrower than the quiet zone
        // the QR standard asks for.
        QImage sheet(61 * 8 + 160, 61 * 8 + 160, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        // The fast transformation repeats pixels without blending, so the modules keep hard edges.
        // The painter is a temporary and ends with this statement, before the sheet is saved.
        QPainter(&sheet).drawImage(80, 80, symbol.scaled(61 * 8, 61 * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("qr.png"));
        QVERIFY(sheet.save(png));
        QProcess process;
        // With --raw the tool prints the decoded text without the symbol type in front; the trim
        // below removes the line end.
        process.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(QString::fromLatin1(process.readAllStandardOutput()).trimmed(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    }

    void emptyBindingCode()
    {
        QByteArray image = panelImage(20, 1, 2, 0, 5);
        // Zeroing the first byte is enough: the other 31 characters are still there, but the code
        // counts as empty because it ends at the first zero.
        image[2368 + 64] = 0;
        Fixture f(image, 20);
        QCOMPARE(f.label("lblQrCodeImage")->text(), QString("QR Code..."));
        // The button depends on the model and the link, not on there being a code to print.
        QVERIFY(f.button("btnCreateQrCodePdf")->isVisibleTo(f.panel));
    }

    void pdfSheet_data()
    {
        QTest::addColumn<QString>("answer"); // the file picked in the save dialog, relative to a temporary folder
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("saved") << QString("sheets/sheet.pdf") << true << QStringList{};
        QTest::newRow("dialog cancelled") << QString() << false << QStringList{};
        // The writer's reason below the panel's text (%dir: the temporary folder).
        QTest::newRow("folder missing") << QString("missing/sheet.pdf") << false
                                        << QStringList{"The QR code sheet could not be written\ncannot write "
                                                       "%dir/missing/sheet.pdf: no new file can be made in the "
                                                       "folder %dir/missing (No such file or directory)"};
    }

    void pdfSheet()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(QStringList, boxes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        boxes.replaceInStrings(QStringLiteral("%dir"), dir.path());
        // Sends files meant for the user's data folder into the temporary one, so it has to be set
        // before the first use of AppSettings below.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        // Only "sheets" is created, which is what makes the "missing" row fail when the file is
        // written.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheets")));
        // The save dialog starts in the folder kept under this key, and the folder of the picked
        // file is stored back there.
        const QString folderKey = QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH);
        AppSettings().SetValue(folderKey, dir.filePath(QStringLiteral("start")));
        ScriptedPrompts prompts;
        prompts.answerFile(answer.isEmpty() ? QString() : dir.filePath(answer));

        QByteArray image = panelImage(20, 1, 2, 0, 5);
        // Thirteen characters and the closing zero replace 14 bytes, so the offsets behind the
        // name do not move. The & and the angle brackets would be lost or changed if the sheet
        // took the name for markup.
        image.replace(304, 14, QByteArray("Gate & <Hall>\0", 14));
        Fixture f(image, 20);
        GuiTest::click(f.button("btnCreateQrCodePdf"));

        QCOMPARE(prompts.shown().first().kind, QString("save"));
        QCOMPARE(prompts.shown().first().title, QString("Save QR Code PDF"));
        QCOMPARE(prompts.shown().first().directory, dir.filePath(QStringLiteral("start")));
        QCOMPARE(prompts.shown().first().filter, QString("Lumaq QR Code (*.pdf)"));
        // The first recorded prompt is the save dialog itself; what follows are the message boxes.
        QCOMPARE(prompts.texts().mid(1), boxes);
        QVERIFY(f.button("btnCreateQrCodePdf")->isEnabled());
        // A cancelled dialog leaves the folder as it was. A picked file updates it even when
        // writing then fails, as the row with the absent folder shows.
        QCOMPARE(AppSettings().GetValue(folderKey),
                 answer.isEmpty() ? dir.filePath(QStringLiteral("start")) : QFileInfo(dir.filePath(answer)).absolutePath());
        // With an empty answer the path is the temporary folder itself, which exists, so the
        // second condition is needed.
        QCOMPARE(QFile::exists(dir.filePath(answer)) && !answer.isEmpty(), written);
        QCOMPARE(f.work, f.device);
        if (!written)
            return;
        QProcess process;
        // The final "-" sends the text to standard output, and -layout keeps words that share a
        // printed row together.
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(answer), QStringLiteral("-")});
        QVERIFY(process.waitForFinished(20000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        for (const char* expected : {"Binding Code : ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "107", "00:1A:2B:3C:4D:42",
                                     "192.168.1.107", "Gate & <Hall>"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }

private:
    // Shared by all test functions, so a test has to set the behaviour it needs and clear old
    // requests before counting.
    CloudPeerProcess m_cloud;
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestWidgetTzCloudSettings)
#include "tst_widget_tz_cloud_settings.moc"
