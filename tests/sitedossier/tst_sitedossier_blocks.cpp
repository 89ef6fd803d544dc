// The blocks the model sections share: actions in words, HTTP, RTSP, ringtone repeater, SIP and
// address books, from images and records built with literal offsets.
#include "dossierfixtures.h"

#include "devicemodel/section__action_settings.h"
#include "registry/norvadevices.h"
#include "sitedossier/sitedossier.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace DossierFixture;

namespace {
const QByteArray Ip7 = QByteArray::fromHex("0A000007");
} // namespace

// Qt Test runs the private slots in declaration order and feeds each test from the slot of the
// same name ending in _data. The blocks are drawn into a string through write, then checked as
// parsed cells or as raw XML. Each draw call takes a start row and returns the next free one, so
// the tests check both the text and the row count.
class tst_sitedossier_blocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void actionText_data();
    void actionText();
    void http_data();
    void http();
    void rtsp_data();
    void rtsp();
    void ringtoneRepeater_data();
    void ringtoneRepeater();
    void sip_data();
    void sip();
    void addressBook_data();
    void addressBook();
    void addressBookLongText();
    void addressBookAcrossPages();

private:
    QString write(const std::function<void(QTextStream*)>& body);
    QTemporaryDir m_dir;
    std::unique_ptr<NorvaDevices> m_devices;
    // Built with the raw pointer of m_devices. Being declared after it, this member is destroyed
    // first when the test object goes away.
    std::unique_ptr<SiteDossier> m_dossier;
};

// Runs once before the first init, so the data folder is redirected before any NorvaDevices or
// SiteDossier is built.
void tst_sitedossier_blocks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateFolders(m_dir);
}

// Runs before each data row, so every row starts with a fresh registry. Device 12 has a
// description and relay names, device 13 is registered with empty texts, and 99, used in the rows
// below, is not registered at all.
void tst_sitedossier_blocks::init()
{
    m_devices = std::make_unique<NorvaDevices>();
    const struct
    {
        unsigned short id;
        const char* description;
        const char* relay1;
        const char* relay2;
    } devices[] = {{12, "Hall & Co", "Gate", "Door"}, {13, "", "", ""}};
    for (const auto& d : devices) {
        NorvaDevice record;
        // The last MAC byte follows the ID, so the two records differ in address as well as in
        // device ID and the second cannot be taken for the first.
        record.MacAddress[5] = uchar(d.id);
        record.DeviceID = d.id;
        record.Description = QString::fromLatin1(d.description);
        record.Relay1_Name = QString::fromLatin1(d.relay1);
        record.Relay2_Name = QString::fromLatin1(d.relay2);
        m_devices->AddOrReplaceDevice(record);
    }
    // The lists of images and file managers are empty because each test hands its own bytes to the
    // drawing method.
    m_dossier = std::make_unique<SiteDossier>(m_devices.get(), QList<QByteArray>(),
                                              QMap<unsigned short, NorvaDevice_FileManager*>(), QByteArray());
}

// Collects what a drawing method writes. Stream and string are local, so the body must not keep
// the pointer it gets. A body that writes nothing gives an empty text, which is how the tests
// recognise a block that was left out.
QString tst_sitedossier_blocks::write(const std::function<void(QTextStream*)>& body)
{
    QString text;
    QTextStream stream(&text);
    body(&stream);
    // QTextStream buffers its output, so without the flush the string could be returned
    // incomplete.
    stream.flush();
    return text;
}

// Each row pairs a 512-byte record with the exact sentence expected. The number that opens most
// row names is the action type stored in bytes 0 and 1.
void tst_sitedossier_blocks::actionText_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 disabled") << action(1) << "Disabled";
    QTest::newRow("2 local output") << action(2, {{4, le32(2)}}) << "Trig local output 2";
    // The record holds device ID 12 at offset 2, the relay at 4 and a stored name at 12. For a
    // registered device the current description replaces the stored "Old".
    QTest::newRow("3 remote, listed")
        << action(3, {{2, le16(12)}, {4, le32(1)}, {12, "Old"}}) << "Trig relay 1 of Hall & Co";
    QTest::newRow("3 remote, not listed")
        << action(3, {{2, le16(99)}, {4, le32(1)}, {12, "Old"}}) << "Trig relay 1 of Old (Device not found)";
    // Device 13 is registered, but its description is empty, so it is treated like an unknown one:
    // the stored name is used with the "not found" note.
    QTest::newRow("3 remote, empty description")
        << action(3, {{2, le16(13)}, {4, le32(2)}, {12, "Old"}}) << "Trig relay 2 of Old (Device not found)";
    QTest::newRow("4 current panel") << action(4, {{4, le32(2)}}) << "Trig relay 2 of the current door pannel";
    QTest::newRow("5 camera recall") << action(5, {{2, le16(12)}, {8, "Cam"}}) << "Start camera recall to Hall & Co";
    // Types 5 and 6 keep the stored name at offset 8, not at 12 as type 3 does.
    QTest::newRow("6 intercom call")
        << action(6, {{2, le16(99)}, {8, "Flat 3"}}) << "Start intercom call to Flat 3 (Device not found)";
    QTest::newRow("7 SIP call") << action(7, {{2, "1001@pbx"}}) << "Start SIP Call to id: 1001@pbx";
    QTest::newRow("8 privacy") << action(8) << "Enable or disable privacy";
    QTest::newRow("9 DTMF") << action(9, {{2, "12#"}}) << "Send DTMF: 12#";
    QTest::newRow("10 accept") << action(10) << "Accept incoming call or close conversation";
    QTest::newRow("11 reject") << action(11) << "Reject incoming call or close conversation";
    // The message in the record must not show up in the text.
    QTest::newRow("12 logger") << action(12, {{4, "hello"}}) << "Send message to LumaqLogger";
    QTest::newRow("13 apartment") << action(13, {{4, "A12"}}) << "Call apartment id: A12";
    // The stored index counts from 0. Indexes 0 to 39 are EXT. 1 to 40, then 40 and 41 are INT. 1
    // and 2; 42 lies past the end and gives an empty text.
    QTest::newRow("14 index 0") << action(14, {{2, le16(0)}}) << "Simulate button pressure: EXT. 1";
    QTest::newRow("14 index 39") << action(14, {{2, le16(39)}}) << "Simulate button pressure: EXT. 40";
    QTest::newRow("14 index 40") << action(14, {{2, le16(40)}}) << "Simulate button pressure: INT. 1";
    QTest::newRow("14 index 41") << action(14, {{2, le16(41)}}) << "Simulate button pressure: INT. 2";
    QTest::newRow("14 index 42") << action(14, {{2, le16(42)}}) << "";
    // Address at 2 to 5, little-endian port at 6 and name at 8, so 80 is stored as 50 00.
    QTest::newRow("15 direct IP")
        << action(15, {{2, Ip7}, {6, le16(80)}, {8, "Lobby"}}) << "Start SIP Direct IP Call: 10.0.0.7:80  |  Lobby";
    QTest::newRow("16 camera two-wire") << action(16, {{2, "\x05"}}) << "Start Camera Recall (Id): 5";
    QTest::newRow("17 output two-wire") << action(17, {{2, "\x06"}}) << "Trig Remote Output (Id): 6";
    // Types 16 and 17 take their number from offset 2, type 18 from offset 3: with 09 07 stored at
    // 2 and 3 the text has to show 7, not 9.
    QTest::newRow("18 reads +3") << action(18, {{2, "\x09\x07"}}) << "Trig Current Panel Relay (Id): 7";
    // Type 19 gives an empty text even with data in the record, the same result as type 0 and the
    // unknown type 200.
    QTest::newRow("19 HTTP request") << action(19, {{4, "GET"}}) << "";
    QTest::newRow("0 none") << action(0) << "";
    QTest::newRow("200 unknown") << action(200) << "";
    // 258 is 0x0102, stored as 02 01. The expected text is that of type 2, so the low byte alone
    // decides.
    QTest::newRow("258 is type 2") << action(258, {{4, le32(3)}}) << "Trig local output 3";
    // The 128 letters fill bytes 2 to 129 without a terminator, and the next text begins at 130.
    // Reading must stop at the end of the slot, or "BEYOND" would be appended.
    QTest::newRow("text within its slot")
        << action(9, {{2, QByteArray(128, 'A')}, {130, "BEYOND"}}) << (QStringLiteral("Send DTMF: ") + QString(128, 'A'));
    // The single byte E8 in the record must come out as one accented letter, which the expected
    // string spells in UTF-8 as C3 A8.
    QTest::newRow("local 8-bit text") << action(13, {{4, "Caff\xe8"}}) << QString::fromUtf8("Call apartment id: Caff\xc3\xa8");
}

void tst_sitedossier_blocks::actionText()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, text);
    section__action_settings view;
    // The view works on the bytes of record, which stays in scope until after GetAction, so the
    // pointer remains valid for the whole call.
    view.Init(reinterpret_cast<unsigned char*>(record.data()), 512, 0);
    QString out;
    m_dossier->GetAction(&out, &view);
    QCOMPARE(out, text);
}

// The values are listed in the order of the labels in http(). A row with no values expects the
// whole block to be left out.
void tst_sitedossier_blocks::http_data()
{
    QTest::addColumn<QByteArray>("firmware"); // major, minor, patch
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("login");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QStringList>("values"); // empty: the block is left out
    const QString base = QStringLiteral("http://10.0.0.7");
    // 2.1.9 is below the required 2.2.0 although its patch number is higher, so the parts must be
    // compared from major down to patch.
    QTest::newRow("older firmware") << QByteArray("\x02\x01\x09") << true << 80 << false << QByteArray() << 0u
                                    << QStringList();
    QTest::newRow("disabled") << QByteArray("\x02\x02\x00") << false << 80 << true << QByteArray("x") << 0xFFu
                              << QStringList();
    // Port 80 is left out of the URLs, and the password shows as eight asterisks whatever its
    // length. The space after RELAYS.html belongs to the expected value.
    QTest::newRow("port 80, all on")
        << QByteArray("\x02\x02\x00") << true << 80 << true << QByteArray("secret") << 0xFFu
        << QStringList{"80", "admin&co", "********", "True", "30", base + "/RELAYS.html ",
                       base + "/RELAY/1/TRIG", base + "/r2&t", base + "/s1", base + "/s2", base + "/i1",
                       base + "/i2"};
    // With login off both user name and password read "None", although the image holds text for
    // both. The refresh byte is still 30, so "Disable" follows from the flags.
    QTest::newRow("port 81, all off")
        << QByteArray("\x02\x03\x00") << true << 81 << false << QByteArray("secret") << 0u
        << QStringList{"81", "None", "None", "False", "Disable", "Not Enabled", "None", "None", "None", "None", "None",
                       "None"};
    // An empty password with login on stays empty instead of being masked or shown as "None". Flag
    // 0x01 turns on the control page alone, and port 81 now appears in its URL.
    QTest::newRow("login, no password, control page on port 81")
        << QByteArray("\x02\x02\x00") << true << 81 << true << QByteArray() << 0x01u
        << QStringList{"81", "admin&co", "", "True", "Disable", "http://10.0.0.7:81/RELAYS.html ", "None", "None",
                       "None", "None", "None", "None"};
}

void tst_sitedossier_blocks::http()
{
    QFETCH(QByteArray, firmware);
    QFETCH(bool, enabled);
    QFETCH(int, port);
    QFETCH(bool, login);
    QFETCH(QByteArray, password);
    QFETCH(uint, flags);
    QFETCH(QStringList, values);
    // The version inside the image stays 0.0.0; the one under test reaches the drawing method
    // through fw.
    QByteArray img = image(32768, 16, 0, 0, 0, 1, Ip7, "P", QByteArray(6, '\x01'));
    const uint32_t s = 16000;
    put8(img, s + 0, enabled ? 1 : 0);
    // Port and flags are big-endian here, unlike the little-endian device ID in the image header.
    put16be(img, s + 2, uint16_t(port));
    put8(img, s + 6, login ? 1 : 0);
    putText(img, s + 8, "admin&co");
    putText(img, s + 74, password);
    put32be(img, s + 140, flags);
    put8(img, s + 146, 30);
    const char* urls[6] = {"/RELAY/1/TRIG", "/r2&t", "/s1", "/s2", "/i1", "/i2"};
    // Each URL has a 32-byte slot: the first starts at 148, the sixth at 148 + 160 = 308. A text
    // may take 31 bytes plus its terminator.
    for (int i = 0; i < 6; ++i)
        putText(img, s + 148 + 32 * i, urls[i]);
    // The data row gives major, minor, patch, while the method expects patch first: 2.1.9 is
    // passed as 9, 1, 2. The minimum version that follows in the call is in major, minor, patch
    // order.
    unsigned char fw[3] = {uchar(firmware[2]), uchar(firmware[1]), uchar(firmware[0])};
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* st) {
        next = m_dossier->DrawGeneralHttpObj(fw, 2, 2, 0, reinterpret_cast<unsigned char*>(img.data()), 32768, s, st, 4,
                                             139, 35, 620, QStringLiteral("rgba(1,2,3,255)"), 20, 20,
                                             QStringLiteral(" HTTP "), QString());
    });
    // A block that is left out writes nothing and returns its start row unchanged, so the next
    // block can take its place.
    if (values.isEmpty()) {
        QCOMPARE(xml, QString());
        QCOMPARE(next, 4u);
        return;
    }
    // Twelve entries of one row each, starting at row 4.
    QCOMPARE(next, 16u);
    // Both checks search the raw XML, so the password is caught in any attribute, and the user
    // name is expected in its escaped form.
    QVERIFY(!xml.contains(QStringLiteral("secret")));
    QCOMPARE(xml.contains(QStringLiteral("admin&amp;co")), login);
    const QStringList labelsExpected = {"HTTP Listen Port: ",        "Auth. Username: ",
                                        "Auth. Password: ",          "Control Page: ",
                                        "Refresh Timeout(s): ",      "Relays Site: ",
                                        "Output 1 Trig URL: ",       "Output 2 Trig URL: ",
                                        "Output 1 Read Status URL: ", "Output 2 Read Status URL: ",
                                        "Input 1 Read Status URL: ",  "Input 2 Read Status URL: "};
    // Each entry writes its value, its label and the marker cell, in this order.
    QStringList gotLabels;
    QStringList gotValues;
    for (const Element& e : labels(xml)) {
        // The horizontal position tells the columns apart: values at 376, labels at 232. Marker
        // cells and the heading match neither and are skipped.
        const int left = e[QStringLiteral("left")].toInt();
        QString v = e[QStringLiteral("value")];
        // Removes the one padding space on each side and keeps the spaces that belong to the text,
        // such as the one that ends every label.
        v = v.mid(1, v.size() - 2);
        if (left == 376)
            gotValues << v;
        else if (left == 232)
            gotLabels << v;
    }
    QCOMPARE(gotLabels, labelsExpected);
    QCOMPARE(gotValues, values);
}

// Apart from the disabled case the images differ in the model ID alone, so that ID selects the
// payload label: 25 and 26 give H264, 16 and 18 give H263+.
void tst_sitedossier_blocks::rtsp_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("payloadLabel");
    QTest::newRow("8109") << 25 << true << "H264 Payload Type: ";
    QTest::newRow("8106") << 26 << true << "H264 Payload Type: ";
    QTest::newRow("8107") << 16 << true << "H263+ Payload Type: ";
    QTest::newRow("8102") << 18 << true << "H263+ Payload Type: ";
    QTest::newRow("disabled") << 16 << false << "";
}

void tst_sitedossier_blocks::rtsp()
{
    QFETCH(int, modelId);
    QFETCH(bool, enabled);
    QFETCH(QString, payloadLabel);
    QByteArray img = image(32768, uint16_t(modelId), 0, 0, 0, 1, Ip7, "P", QByteArray(6, '\x01'));
    const uint32_t s = 15616;
    put8(img, s, enabled ? 1 : 0);
    // The ports and the keep-alive timeout are 16-bit big-endian values; the payload type and the
    // two switches are single bytes.
    put16be(img, s + 2, 554);
    put16be(img, s + 6, 5004);
    put8(img, s + 14, 96);
    put8(img, s + 16, 1);
    put16be(img, s + 20, 60);
    // Patch first, so this is 1.0.0, exactly the minimum passed below: the lower bound is
    // inclusive.
    unsigned char fw[3] = {0, 0, 1};
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* st) {
        next = m_dossier->DrawGeneralRtspSettingsObj(fw, 1, 0, 0, reinterpret_cast<unsigned char*>(img.data()), 32768,
                                                     s, st, 2, 139, 35, 620, QStringLiteral("rgba(1,2,3,255)"), 20,
                                                     20, QStringLiteral("RTSP SETTINGS"), QString());
    });
    if (!enabled) {
        QCOMPARE(xml, QString());
        QCOMPARE(next, 2u);
        return;
    }
    // Six entries of one row each, starting at row 2.
    QCOMPARE(next, 8u);
    // Eighteen texts, three per entry: value, label and marker. The block title sits in the marker
    // cell of the second entry. The stream URL names port 554 although it is the RTSP default,
    // whereas the HTTP block drops port 80.
    QCOMPARE(labelTexts(xml),
             (QStringList{"554", "RTSP Listen Port: ", "", "5004", "RTP Video Port: ", "RTSP SETTINGS", "Yes",
                          "Enable RTSP Keep Alive: ", "", "60", "RTSP Keep Alive Timeout(s): ", "", "96",
                          payloadLabel, "", "rtsp://10.0.0.7:554", "Stream URL: ", ""}));
}

// Mode 1 means a relay of this panel, mode 2 one of another device, mode 3 disabled. Device 13,
// registered without a description, has to look just like the unknown 99.
void tst_sitedossier_blocks::ringtoneRepeater_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("colour");
    QTest::newRow("own relay") << 1 << 0 << "Relay Activation: " << "2 of this intercom" << "rgba(0,0,0,255)";
    QTest::newRow("listed device") << 2 << 12 << "Relay Activation: " << "Device: Hall & Co  Relay: 2"
                                   << "rgba(0,0,0,255)";
    // The settings hold no stored name to fall back on, so the name stays empty, which leaves two
    // spaces after "Device:", and the text turns red.
    QTest::newRow("unlisted device") << 2 << 99 << "Relay Activation: "
                                     << "Device:  (Device not found)  Relay: 2" << "rgba(255,0,0,200)";
    QTest::newRow("empty description") << 2 << 13 << "Relay Activation: "
                                       << "Device:  (Device not found)  Relay: 2" << "rgba(255,0,0,200)";
    // The message goes into the label column and the value stays empty. Mode 7 leaves both empty,
    // yet the cells are still drawn.
    QTest::newRow("disabled") << 3 << 0 << "Ringtone Repeater Disabled" << "" << "rgba(0,0,0,255)";
    QTest::newRow("other mode") << 7 << 0 << "" << "" << "rgba(0,0,0,255)";
}

void tst_sitedossier_blocks::ringtoneRepeater()
{
    QFETCH(int, mode);
    QFETCH(int, device);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, colour);
    QByteArray img(32768, '\0');
    put8(img, 12288, uchar(mode));
    // The relay is a 32-bit and the device ID a 16-bit big-endian value, while the action records
    // store the same kind of ID little-endian.
    put32be(img, 12288 + 8, 2);
    put16be(img, 12288 + 16, uint16_t(device));
    // Patch 1, minor 2, major 1: exactly the minimum 1.2.1.
    unsigned char fw[3] = {1, 2, 1};
    const QString xml = write([&](QTextStream* st) {
        m_dossier->DrawGeneralRingtoneRepeaterObj(fw, 1, 2, 1, reinterpret_cast<unsigned char*>(img.data()), 32768,
                                                  12288, st, 0, 139, 35, 620, QStringLiteral("rgba(1,2,3,255)"), 20, 20,
                                                  QString(), QString(), QStringLiteral("Ringtone\n   Repeater "),
                                                  QString());
    });
    const QList<Element> l = labels(xml);
    // All modes give six labels, so the fixed indexes below hold: 1 is the value and 2 its label.
    // The compared texts include the padding, so an empty value is two spaces.
    QCOMPARE(l.size(), 6);
    QCOMPARE(l[1][QStringLiteral("value")], QStringLiteral(" %1 ").arg(value));
    QCOMPARE(l[1][QStringLiteral("fontColor")], colour);
    QCOMPARE(l[2][QStringLiteral("value")], QStringLiteral(" %1 ").arg(label));
    // Below the minimum version the block is left out.
    unsigned char old[3] = {0, 2, 1};
    // A failing inner QCOMPARE returns from the lambda only, but the test is still recorded as
    // failed.
    QCOMPARE(write([&](QTextStream* st) {
                 QCOMPARE(m_dossier->DrawGeneralRingtoneRepeaterObj(old, 1, 2, 1, reinterpret_cast<unsigned char*>(img.data()),
                                                                    32768, 12288, st, 3, 139, 35, 620, QString(), 20, 20,
                                                                    QString(), QString(), QString(), QString()),
                          3u);
             }),
             QString());
}

// The expected labels are put together from groups, because model, firmware and codec offset
// decide which groups appear and in what order. Both sip() and the returned row number depend on
// the full list: 8107 at 2.1.2 has 11 + 3 + 3 + 1 = 18 rows.
void tst_sitedossier_blocks::sip_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QByteArray>("firmware"); // major, minor, patch
    QTest::addColumn<uint>("codecOffset");
    QTest::addColumn<int>("expiry");
    QTest::addColumn<int>("dtmfFlags");
    QTest::addColumn<QStringList>("labels"); // empty: left out
    QTest::addColumn<QString>("dtmfProtocol");
    const QStringList base = {"User ID: ", "Password: ", "Auth. Name: ", "Domain: ", "Server: ", "Local SIP Port: ",
                              "RTP Audio Port: ", "RTP Video Port: ", "Server SIP Port: ", "Reg. Expiry Time (m): ",
                              "DTMF PROTOCOL: "};
    const QStringList dtmf = {"DTMF Open Relay 1: ", "DTMF Open Relay 2: ", "DTMF Switch Camera: "};
    const QStringList codec = {"Video Codec Selected: ", "Video Encoder H263+ Res.: ", "Video H263+ Payload Type: "};
    const QStringList h264 = {"Video Encoder H264 Res.: ", "Video H264 Payload Type: "};
    const QStringList audio = {"Audio Codec Selected: "};
    const QStringList preview = {"Media Preview: "};
    // One patch below the 2.1.2 that model 16 needs, so nothing is expected.
    QTest::newRow("below minimum") << 16 << QByteArray("\x02\x01\x01") << 10272u << 60 << 3 << QStringList() << "";
    // Bit 1 of the DTMF flags gives "RFC2833" with two spaces after it, bit 2 gives "SIP INFO"
    // with two before it. Flags of 3 therefore show four spaces between them, and 0 shows an empty
    // text.
    QTest::newRow("8107 at 2.1.2") << 16 << QByteArray("\x02\x01\x02") << 10272u << 60 << 3
                                   << base + dtmf + codec + audio << "RFC2833    SIP INFO";
    // The same model at 2.7.0 gains the media preview row.
    QTest::newRow("8107 at 2.7.0") << 16 << QByteArray("\x02\x07\x00") << 10272u << 60 << 1
                                   << base + dtmf + codec + audio + preview << "RFC2833  ";
    // An offset of 0xFFFFFFFF means there is no codec table, as does 0 in the next row. The video
    // rows go, but the audio row stays, so it must not depend on that table. The expiry of 0 also
    // changes the block title.
    QTest::newRow("8101, no codec") << 28 << QByteArray("\x01\x02\x00") << 0xFFFFFFFFu << 0 << 0 << base + audio << "";
    QTest::newRow("8118, no codec") << 22 << QByteArray("\x01\x03\x00") << 0u << 60 << 2 << base + audio + preview
                                    << "  SIP INFO";
    QTest::newRow("8117") << 24 << QByteArray("\x03\x00\x00") << 10272u << 60 << 0 << base + dtmf + codec + audio + h264
                          << "";
    // No DTMF code rows for this model, although the protocol row, part of the base group,
    // remains.
    QTest::newRow("8109") << 25 << QByteArray("\x01\x03\x00") << 10272u << 60 << 0
                          << base + codec + audio + h264 + preview << "";
    QTest::newRow("8102 at 2.6.9") << 18 << QByteArray("\x02\x06\x09") << 10272u << 60 << 0
                                   << base + dtmf + codec + audio << "";
    QTest::newRow("8106 at 1.1.0") << 26 << QByteArray("\x01\x01\x00") << 10272u << 60 << 0
                                   << base + dtmf + codec + audio + h264 + preview << "";
}

void tst_sitedossier_blocks::sip()
{
    QFETCH(int, modelId);
    QFETCH(QByteArray, firmware);
    QFETCH(uint, codecOffset);
    QFETCH(int, expiry);
    QFETCH(int, dtmfFlags);
    QFETCH(QStringList, labels);
    QFETCH(QString, dtmfProtocol);
    QByteArray img = image(32768, uint16_t(modelId), 0, 0, 0, 1, Ip7, "P", QByteArray(6, '\x01'));
    // The SIP block starts here, while the DTMF codes at 9808 and the codec table at 10272 lie
    // apart from it and reach the method as separate offsets.
    const uint32_t s = 14080;
    putText(img, s + 0, "1001");
    putText(img, s + 136, "pw-secret");
    putText(img, s + 272, "pbx&co");
    // The server is stored as four address bytes, not as text.
    putBytes(img, s + 408, QByteArray::fromHex("0A000009"));
    // The server port comes first, the local port four bytes later; the two differ so that a swap
    // would show.
    put16be(img, s + 416, 5060);
    put16be(img, s + 420, 5062);
    put8(img, s + 424, uchar(expiry));
    put16be(img, s + 428, 7078);
    put16be(img, s + 432, 9078);
    // A quote would end the XML attribute early unless it is escaped; the parsed value must give
    // it back unchanged.
    putText(img, s + 436, "auth\"x");
    put8(img, s + 572, 1);
    put8(img, s + 573, 1);
    // In a DTMF code ':' stands for * and ';' for #. The relay code would read 1*2 but must be
    // masked, the camera code shows as 3#, and relay 2 gets no code, so its row stays empty.
    putText(img, 9808, "1:2");
    putText(img, 9808 + 32, "3;");
    put8(img, 9808 + 48, uchar(dtmfFlags));
    // The table is filled in for every data row, so the cases without a codec show that the offset
    // decides and not the bytes in the image. Codes 2 and 3 must give "H263+,  H264"; the zeros
    // add nothing.
    putBytes(img, 10272, QByteArray::fromHex("02030000"));
    put8(img, 10272 + 16, 97);
    put8(img, 10272 + 32, 2);
    put8(img, 10272 + 48, 99);
    put8(img, 10272 + 64, 4);
    unsigned char fw[3] = {uchar(firmware[2]), uchar(firmware[1]), uchar(firmware[0])};
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* st) {
        const bool panel8107 = modelId == 16; // asked from 2.1.2; the others from 1.0.0
        next = m_dossier->DrawGeneralSipSettingsObj(fw, panel8107 ? 2 : 1, panel8107 ? 1 : 0, panel8107 ? 2 : 0,
                                                    reinterpret_cast<unsigned char*>(img.data()),
                                                    32768, s, codecOffset, 9808, st, 1, 139, 35, 620,
                                                    QStringLiteral("rgba(1,2,3,255)"), 20, 20,
                                                    QStringLiteral("SIP SETTINGS"), QString());
    });
    if (labels.isEmpty()) {
        QCOMPARE(next, 1u);
        return;
    }
    // QMap sorts by key, so the drawing order is kept in a separate list.
    QMap<QString, QString> rows;
    QStringList order;
    // The fetched variable named labels hides the function, hence the qualified call.
    const QList<Element> cells = DossierFixture::labels(xml);
    // An entry is recognised as a value cell directly followed by its label cell. Stopping one
    // short keeps i + 1 in range, and an empty list simply ends the loop.
    for (int i = 0; i + 1 < cells.size(); ++i) {
        if (cells[i][QStringLiteral("left")] == QLatin1String("376") && cells[i + 1][QStringLiteral("left")] == QLatin1String("232")) {
            const QString label = cells[i + 1][QStringLiteral("value")].mid(1).chopped(1);
            order << label;
            rows.insert(label, cells[i][QStringLiteral("value")].mid(1).chopped(1));
        }
    }
    QCOMPARE(order, labels);
    // One row per entry after start row 1, for example 1 + 18 = 19 for 8107 at 2.1.2.
    QCOMPARE(int(next), 1 + labels.size());
    QCOMPARE(rows.value("User ID: "), QStringLiteral("1001"));
    QCOMPARE(rows.value("Password: "), QStringLiteral("********"));
    QCOMPARE(rows.value("Domain: "), QStringLiteral("pbx&co"));
    QCOMPARE(rows.value("Auth. Name: "), QStringLiteral("auth\"x"));
    QCOMPARE(rows.value("Server: "), QStringLiteral("10.0.0.9"));
    QCOMPARE(rows.value("Server SIP Port: "), QStringLiteral("5060"));
    QCOMPARE(rows.value("Local SIP Port: "), QStringLiteral("5062"));
    QCOMPARE(rows.value("DTMF PROTOCOL: "), dtmfProtocol);
    QCOMPARE(rows.value("Audio Codec Selected: "), QStringLiteral("PCMU | PCMA"));
    // Searched in the raw XML, so a password or relay code that slipped into any other attribute
    // would be found too.
    QVERIFY(!xml.contains(QStringLiteral("pw-secret")));
    QVERIFY(!xml.contains(QStringLiteral("1*2")));
    // The optional groups are checked only where present; the comparison of order has already
    // proved that they appear when expected.
    if (rows.contains("DTMF Open Relay 1: ")) {
        QCOMPARE(rows.value("DTMF Open Relay 1: "), QStringLiteral("********"));
        QCOMPARE(rows.value("DTMF Open Relay 2: "), QString());
        QCOMPARE(rows.value("DTMF Switch Camera: "), QStringLiteral("3#"));
    }
    if (rows.contains("Video Codec Selected: ")) {
        QCOMPARE(rows.value("Video Codec Selected: "), QStringLiteral("H263+,  H264"));
        QCOMPARE(rows.value("Video Encoder H263+ Res.: "), QStringLiteral("352x288 (CIF)"));
        QCOMPARE(rows.value("Video H263+ Payload Type: "), QStringLiteral("97"));
    }
    if (rows.contains("Video Encoder H264 Res.: ")) {
        QCOMPARE(rows.value("Video Encoder H264 Res.: "), QStringLiteral("640x480 (VGA)"));
        QCOMPARE(rows.value("Video H264 Payload Type: "), QStringLiteral("99"));
    }
    if (rows.contains("Media Preview: "))
        QCOMPARE(rows.value("Media Preview: "), QStringLiteral("Yes"));
    // The note in the title must appear for an expiry of 0 and be absent for any other.
    QCOMPARE(xml.contains(QStringLiteral("SIP SETTINGS\n(No SIP reg.)")), expiry == 0);
}

// Each record is 1024 bytes with its type in bytes 0 and 1. An expected entry joins the main and
// the second text with a bar.
void tst_sitedossier_blocks::addressBook_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QStringList>("entries"); // main text | second text
    // One byte short of a record, so there is nothing to list and the heading is left out as well.
    QTest::newRow("no whole record") << QByteArray(1023, '\x01') << QStringList();
    QTest::newRow("first empty") << bookElement(0) << QStringList();
    // Type 255 ends the list like type 0, so the valid panel behind it must not appear.
    QTest::newRow("type 255 ends") << bookElement(255) + bookElement(1, {{4, Ip7}, {8, "Door"}}) << QStringList();
    // The camera keeps its URL at 2 and its name at 130. The empty record ends the list, which
    // hides the SIP element after it.
    QTest::newRow("panel, camera, end, SIP")
        << bookElement(1, {{4, Ip7}, {8, "Front & Back"}}) + bookElement(4, {{2, "rtsp://cam/1"}, {130, "Cam"}}) +
               bookElement(0) + bookElement(5, {{2, "x"}})
        << QStringList{"IP: 10.0.0.7|Front & Back", "URL: rtsp://cam/1|Cam"};
    // 65535 is passed over without ending the list, unlike 255. Both have FF as low byte, so the
    // full 16 bits must be compared, in contrast to the action types.
    QTest::newRow("65535 counted, skipped")
        << bookElement(65535) + bookElement(2, {{4, Ip7}, {8, "Flat"}}) << QStringList{"IP: 10.0.0.7|Flat"};
    // An unknown type takes no row and does not stop the list.
    QTest::newRow("type 9 between panels")
        << bookElement(1, {{4, Ip7}, {8, "A"}}) + bookElement(9) + bookElement(1, {{4, Ip7}, {8, "B"}})
        << QStringList{"IP: 10.0.0.7|A", "IP: 10.0.0.7|B"};
    // An output names its device by ID. The unlisted 99 has no description to show, which leaves
    // two spaces after "of".
    QTest::newRow("output, listed and not")
        << bookElement(3, {{2, le16(12)}, {140, "Gate"}}) + bookElement(3, {{2, le16(99)}, {140, "Door"}})
        << QStringList{"Relay: Gate| of Hall & Co", "Relay: Door| of  (Device not found)"};
    QTest::newRow("local output") << bookElement(6, {{8, "<Main>"}}) << QStringList{"Relay: <Main>| of current device"};
    QTest::newRow("web page") << bookElement(16, {{2, "http://x?a=1&b=2"}}) << QStringList{"URL: http://x?a=1&b=2|"};
    // Name at 2, address at 130 and little-endian port at 134.
    QTest::newRow("SIP by address") << bookElement(17, {{2, "Porter"}, {130, Ip7}, {134, le16(80)}})
                                    << QStringList{"SIP Direct Call: 10.0.0.7:80|Porter"};
}

void tst_sitedossier_blocks::addressBook()
{
    QFETCH(QByteArray, records);
    QFETCH(QStringList, entries);
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* st) {
        next = m_dossier->DrawAddressBookGeneralObj(reinterpret_cast<unsigned char*>(records.data()),
                                                    uint(records.size()), st, 3, QStringLiteral(" Intercoms "),
                                                    QStringLiteral("aWNvbg=="));
    });
    if (entries.isEmpty()) {
        QCOMPARE(xml, QString());
        QCOMPARE(next, 3u);
        return;
    }
    // One row for the heading plus one per entry, starting at row 3: two entries end at row 6.
    QCOMPARE(int(next), 4 + entries.size());
    QStringList got;
    for (const Element& e : labels(xml)) {
        const QString v = e[QStringLiteral("value")].mid(1).chopped(1);
        // A cell at 293 starts a new entry; its first 15 characters are the indent of seven
        // spaces, a bar and seven spaces. A cell at 548 is added to the last entry, so the main
        // text has to come first.
        if (e[QStringLiteral("left")] == QLatin1String("293"))
            got << v.mid(15);
        else if (e[QStringLiteral("left")] == QLatin1String("548"))
            got.last() += QLatin1Char('|') + v;
    }
    for (QString& g : got) {
        // An entry without a second text gets the bar here, to match the form of the expected
        // list.
        if (!g.contains(QLatin1Char('|')))
            g += QLatin1Char('|');
    }
    QCOMPARE(got, entries);
    QVERIFY(labelTexts(xml).contains(QStringLiteral(" Intercoms ")));
    // The warning colour for an output whose device is not listed.
    for (const Element& e : labels(xml)) {
        if (e[QStringLiteral("value")].contains(QStringLiteral("Device not found")))
            QCOMPARE(e[QStringLiteral("fontColor")], QStringLiteral("rgba(255,0,0,200)"));
    }
}

// The main text holds 67 characters per row. The three cases are a text that just fits, one a
// character longer, and one whose limit falls inside an entity.
void tst_sitedossier_blocks::addressBookLongText()
{
    const QString fits(67, QLatin1Char('a'));
    QString xml = write([&](QTextStream* st) { m_dossier->DrawSpecificObjForAddressBook(st, 0, fits, "S", "aQ==", 18, 18); });
    // A single row has three labels: marker, main text and second text.
    QCOMPARE(labels(xml).size(), 3);
    const QString longer = QString(67, QLatin1Char('a')) + QLatin1Char('b');
    unsigned int next = 0;
    xml = write([&](QTextStream* st) { next = m_dossier->DrawSpecificObjForAddressBook(st, 0, longer, "S", "aQ==", 18, 18); });
    // The 68th character needs a second row, so two rows are used from row 0.
    QCOMPARE(next, 2u);
    QStringList texts = labelTexts(xml);
    // The continuation is indented further than the first row, and the second text is written
    // after it, not beside the first part.
    QCOMPARE(texts, (QStringList{"", QStringLiteral("       |       ") + QString(67, QLatin1Char('a')), "",
                                 QStringLiteral("       |             b"), "S"}));
    int pictures = 0;
    for (const Element& e : elements(xml))
        pictures += e[QStringLiteral("type")] == QLatin1String("image") ? 1 : 0;
    QCOMPARE(pictures, 2); // icon and marker on the first row only
    // An entity is never cut.
    const QString escaped = QString(65, QLatin1Char('a')) + QStringLiteral("&amp;b");
    xml = write([&](QTextStream* st) { m_dossier->DrawSpecificObjForAddressBook(st, 0, escaped, QString(), QString(), 18, 18); });
    QString error;
    elements(xml, &error);
    // Half an entity would make the XML malformed, and the parser would report it here.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    texts = labelTexts(xml);
    QCOMPARE(texts.at(1), QStringLiteral("       |       ") + QString(65, QLatin1Char('a')));
    // The parsed text shows the entity as a single &.
    QCOMPARE(texts.at(3), QStringLiteral("       |             &b"));
}

// The heading starts in row 31, the last one used on the first page, so the page break falls
// between heading and entry.
void tst_sitedossier_blocks::addressBookAcrossPages()
{
    const QByteArray records = bookElement(1, {{4, Ip7}, {8, "A"}});
    unsigned int next = 0;
    const QString xml = write([&](QTextStream* st) {
        next = m_dossier->DrawAddressBookGeneralObj(const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(records.constData())),
                                                    1024, st, 31, QStringLiteral(" Cameras "), QString());
    });
    // The row count starts again on the new page: the entry takes row 0 and leaves 1 as the next
    // free row.
    QCOMPARE(next, 1u);
    // The heading comes before the footer that closes the page, and the entry comes after the
    // start of page 2.
    QVERIFY(xml.indexOf(QStringLiteral(" Cameras ")) < xml.indexOf(QStringLiteral("PageFooterBand")));
    QVERIFY(xml.indexOf(QStringLiteral("IP: 10.0.0.7")) > xml.indexOf(QStringLiteral("pageNo=\"2\"")));
}

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it for the program to link.
QTEST_MAIN(tst_sitedossier_blocks)
#include "tst_sitedossier_blocks.moc"
