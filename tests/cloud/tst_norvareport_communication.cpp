/*
 * Checks the writers that turn the communication parts of a device image into report text. Each
 * test builds an image with a chosen model and firmware, sets a few bytes at known offsets, and
 * lets a shared helper start a document, run the writers and return the finished text. The gate
 * table covers which model and firmware gets an element, a remark or nothing, and the other tests
 * compare the values written. The port test needs several devices in one document, because the
 * numbering of local SIP ports runs on from one device to the next.
 */
#include "common/testimage.h"

#include "cloud/norvareport.h"

#include <QtTest>

namespace {

// The pointer borrows the image's buffer: it is valid only while that QByteArray lives and is not
// changed, so callers keep the image in a variable.
const unsigned char* bytesOf(const QByteArray& image)
{
    return reinterpret_cast<const unsigned char*>(image.constData());
}

// The elements one writer adds to a document of the device-values kind (no head, no formatting).
template <typename Write> QByteArray written(NorvaReport::ReportType type, Write write)
{
    // A fresh report for each call, so nothing such as the port numbering carries over between two
    // calls. The callback gets the report by reference and may run several writers. For the cloud
    // kind the result also has the XML declaration and the root element.
    NorvaReport report;
    report.StartDocument(type);
    write(report);
    return report.EndDocument();
}

// 8107 sections, at the offsets its device element gives them.
const quint32 kCodec8107 = 10272;
// Start of the section. The tests add the offsets of single fields to it, for example +256 for the
// server's port.
const quint32 kCloudSip8107 = 6064;

} // namespace

// The communication section writers: which model and firmware gets an element, a comment or
// nothing; the codec list; the local ports the cloud SIP client gets; the kinds of document.
class tst_norvareport_communication : public QObject
{
    Q_OBJECT
private slots:
    void gates_data();
    void gates();
    void codecList();
    void networkAndCamera();
    void cloudSipPorts();
    void cloudSipOfOtherKinds();
};

// Rows come in pairs around a limit where there is one, such as 2.1.1 and 2.1.2 for the 8107
// client, so that a limit off by one step fails.
void tst_norvareport_communication::gates_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QByteArray>("starts"); // what the output starts with; empty: nothing written
    // The element texts give only the beginning, enough to tell that the section was written. The
    // remarks are complete, and gates() relies on that for the template kind.
    const QByteArray client = "<SipClientSettings><!--SETTAGGI DEL CLIENT SIP DI TERZE PARTI--><ClientIsEnabled>NO";
    const QByteArray dtmf = "<SipDtmfSettings><RFC2833_Enabled>NO</RFC2833_Enabled>";
    const QByteArray codec = "<SipCodecSettings><EnabledVideoCodecs/><EnabledAudioCodecs>";
    const QByteArray noCodec = "<!--EEPROM SECTION SIP CODEC SETTINGS NON PRESENTE IN QUESTO MODELLO O VERSIONE FW-->";
    const QByteArray rtsp = "<RtspServerSettings><Enabled>NO</Enabled></RtspServerSettings>";
    const QByteArray noRtsp = "<!--SERVER RTSP NON PRESENTE IN QUESTA VERSIONE FIRMWARE-->";
    const QByteArray http = "<HttpServerSettings><Enabled>NO</Enabled></HttpServerSettings>";
    const QByteArray noHttp = "<!--SERVER HTTP NON PRESENTE IN QUESTA VERSIONE FIRMWARE-->";
    // At the same firmware 2.1.1 the 8107 has the DTMF and codec sections but no client yet, so
    // each section has its own limit.
    QTest::newRow("8107 2.1.1 client") << 16 << "2.1.1" << "client" << QByteArray();
    QTest::newRow("8107 2.1.1 dtmf") << 16 << "2.1.1" << "dtmf" << dtmf;
    QTest::newRow("8107 2.1.1 codec") << 16 << "2.1.1" << "codec" << codec;
    QTest::newRow("8107 2.1.2 client") << 16 << "2.1.2" << "client" << client;
    QTest::newRow("8107 2.0.0 dtmf") << 16 << "2.0.0" << "dtmf" << QByteArray();
    // Model 17 already has the client at 2.0.0, where model 16 still lacks it: limits are set per
    // model and cannot be shared.
    QTest::newRow("8113 2.0.0 client") << 17 << "2.0.0" << "client" << client;
    QTest::newRow("8113 2.0.9 dtmf") << 17 << "2.0.9" << "dtmf" << dtmf;
    QTest::newRow("8114 1.9.9 client") << 19 << "1.9.9" << "client" << QByteArray();
    QTest::newRow("8114 1.9.9 dtmf") << 19 << "1.9.9" << "dtmf" << QByteArray();
    QTest::newRow("8115 1.0.0 client") << 21 << "1.0.0" << "client" << client;
    QTest::newRow("8127 client") << 20 << "1.3.0" << "client" << QByteArray();
    QTest::newRow("8117 client") << 24 << "1.4.0" << "client" << QByteArray();
    // Where the codec section is absent a remark is written instead of nothing, unlike the client
    // and DTMF sections. For the 8102 the change comes between 2.0.0 and 2.0.1.
    QTest::newRow("8102 2.0.0 codec") << 18 << "2.0.0" << "codec" << noCodec;
    QTest::newRow("8102 2.0.1 codec") << 18 << "2.0.1" << "codec" << codec;
    QTest::newRow("8118 codec") << 22 << "1.3.0" << "codec" << noCodec;
    QTest::newRow("8127 codec") << 20 << "1.3.0" << "codec" << noCodec;
    QTest::newRow("8109 rtsp") << 25 << "1.0.0" << "rtsp" << rtsp;
    QTest::newRow("8102 2.1.9 rtsp") << 18 << "2.1.9" << "rtsp" << noRtsp;
    QTest::newRow("8102 2.2.0 rtsp") << 18 << "2.2.0" << "rtsp" << rtsp;
    // Firmware 2.3.0 is above the 8102's limit of 2.2.0 and still gets the remark, so the model
    // decides as well as the version.
    QTest::newRow("8113 rtsp") << 17 << "2.3.0" << "rtsp" << noRtsp;
    QTest::newRow("8127 1.0.9 http") << 20 << "1.0.9" << "http" << noHttp;
    QTest::newRow("8127 1.1.0 http") << 20 << "1.1.0" << "http" << http;
    QTest::newRow("8101 http") << 28 << "1.0.0" << "http" << http;
    QTest::newRow("8107 2.1.0 http") << 16 << "2.1.0" << "http" << noHttp;
}

void tst_norvareport_communication::gates()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QString, writer);
    QFETCH(QByteArray, starts);
    // The firmware text must have three parts, since v[0] to v[2] are read without a check: 2.1.2
    // becomes major 2, minor 1, patch 2.
    const QStringList v = firmware.split(QLatin1Char('.'));
    const QByteArray image = TestImage(uint16_t(model), uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()),
                                       uint8_t(v[2].toUInt()));
    const auto* b = bytesOf(image);
    const quint32 size = quint32(image.size());
    // Offsets inside the image; the gates do not depend on them.
    const QByteArray out = written(NorvaReport::REPORT_TYPE__DEVICE_VALUES, [&](NorvaReport& r) {
        // The table's writer name picks the call. The last branch takes every other name, so a
        // misspelt name in a row would run the HTTP writer.
        if (writer == QLatin1String("client"))
            r.Write_SipClientSettings(b, size, 1024, true);
        else if (writer == QLatin1String("dtmf"))
            r.Write_SipDtmfSettings(b, size, 1024);
        else if (writer == QLatin1String("codec"))
            r.Write_SipCodecSettings(b, size, 1024);
        else if (writer == QLatin1String("rtsp"))
            r.Write_RtspServerSettings(b, size, 1024);
        else
            r.Write_HttpServerSettings(b, size, 1024);
    });
    // Empty needs a check of its own: every text starts with an empty one, so startsWith would
    // pass whatever was written.
    if (starts.isEmpty())
        QCOMPARE(out, QByteArray());
    else
        QVERIFY2(out.startsWith(starts), out.constData());
    // The comments stand in every kind; the elements never in the template.
    const QByteArray plain = written(NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE, [&](NorvaReport& r) {
        if (writer == QLatin1String("codec"))
            r.Write_SipCodecSettings(b, size, 1024);
        else if (writer == QLatin1String("rtsp"))
            r.Write_RtspServerSettings(b, size, 1024);
        else if (writer == QLatin1String("http"))
            r.Write_HttpServerSettings(b, size, 1024);
    });
    // Compared in full: the remark and nothing else, or an empty document where the device-values
    // kind has an element.
    QCOMPARE(plain, starts.startsWith("<!--") ? starts : QByteArray());
}

// Slot values become names in slot order: 3 gives H264 at index 0, 1 gives H263 at index 1, and
// the zero slots are left out.
void tst_norvareport_communication::codecList()
{
    // An 8109 (H.264 model): slots 3, 1, 0, 0; H.263+ payload 97, CIF; H.264 payload 99, 720p.
    const QByteArray image = TestImage(25, 1, 2, 0)
                                 .poke(kCodec8107, QByteArray::fromHex("03010000"))
                                 .pokeByte(kCodec8107 + 16, 97)
                                 .pokeByte(kCodec8107 + 32, 2)
                                 .pokeByte(kCodec8107 + 48, 99)
                                 .pokeByte(kCodec8107 + 64, 5);
    const QByteArray out = written(NorvaReport::REPORT_TYPE__DEVICE_VALUES, [&](NorvaReport& r) {
        r.Write_SipCodecSettings(bytesOf(image), quint32(image.size()), kCodec8107);
    });
    // The bytes at +16 and +48 come out as the payload numbers 97 and 99, and the size codes at
    // +32 and +64 as names: 2 is 352x288 (CIF), 5 is 1280x720 (720p). The audio list holds PCMU
    // and PCMA without a byte being set for it.
    QCOMPARE(out, QByteArray("<SipCodecSettings><EnabledVideoCodecs>"
                             "<VideoCodec><Index>0</Index><Name>H264</Name></VideoCodec>"
                             "<VideoCodec><Index>1</Index><Name>H263</Name></VideoCodec></EnabledVideoCodecs>"
                             "<EnabledAudioCodecs><AudioCodec><Index>0</Index><Name>PCMU</Name></AudioCodec>"
                             "<AudioCodec><Index>1</Index><Name>PCMA</Name></AudioCodec></EnabledAudioCodecs>"
                             "<H263PPayloadType>97</H263PPayloadType><H263VideoFrameSize>352x288 (CIF)"
                             "</H263VideoFrameSize><H264PayloadType>99</H264PayloadType>"
                             "<H264VideoFrameSize>1280x720 (720p)</H264VideoFrameSize></SipCodecSettings>"));
}

// A level is written as its distance from the middle, level minus 5: 0 gives -5, 5 gives 0, 10
// gives 5. The 11 is out of range and counts as level 0, hence -5.
void tst_norvareport_communication::networkAndCamera()
{
    // An 8109: camera levels stored as levels (0, 5, 10, 11 -> 0); network section zero.
    const quint32 camera = 6016;
    const quint32 network = 10496;
    const QByteArray image = TestImage(25, 1, 2, 0).poke(camera, QByteArray::fromHex("00050A0B"));
    // Both writers share one document, and the elements follow the order of the calls, not that of
    // the offsets.
    const QByteArray out = written(NorvaReport::REPORT_TYPE__DEVICE_VALUES, [&](NorvaReport& r) {
        r.Write_AdvancedNetworkSettings(bytesOf(image), quint32(image.size()), network);
        r.Write_AdvancedCameraSettings(bytesOf(image), quint32(image.size()), camera);
    });
    // The element name Brigtness is spelled this way in the output, so the expected text has to
    // match it letter by letter.
    QCOMPARE(out, QByteArray("<AdvancedNetworkSettings><KeepAliveMode>0</KeepAliveMode>"
                             "<!--POSSIBILI VALORI DI KeepAliveMode: -->"
                             "<!--0   = NETWORK_KEEP_ALIVE_MODE__DISABLED-->"
                             "<!--1   = NETWORK_KEEP_ALIVE_MODE__USING_BROADCAST_TO_TZ_DEVICE-->"
                             "<!--2   = NETWORK_KEEP_ALIVE_MODE__USING_SEND_PING_TO_DEVICE-->"
                             "<KeepAliveDeviceToPingIp>0.0.0.0</KeepAliveDeviceToPingIp>"
                             "<CheckDevicesConnection>NO</CheckDevicesConnection><TimeOut1Value>0</TimeOut1Value>"
                             "<TimeOut2Value>0</TimeOut2Value><TimeOut3Value>0</TimeOut3Value>"
                             "</AdvancedNetworkSettings>"
                             "<AdvancedCameraSettings><Brigtness>-5</Brigtness><Contrast>0</Contrast><SatV>5</SatV>"
                             "<SatU>-5</SatU></AdvancedCameraSettings>"));
}

// Each unlinked panel takes the next three ports from 5000 on. The linked panel and the one with
// old firmware take none, so the third image continues at 5003 and the fifth at 5006.
void tst_norvareport_communication::cloudSipPorts()
{
    // Three unlinked panels and, between them, one linked (site ID at the cloud section's +0)
    // whose stored ports (cloud SIP +256 server, +258 local SIP, then audio and video) it keeps.
    const QByteArray unlinked = TestImage(16, 2, 8, 0);
    // The nonzero site ID, 42, is what makes this panel linked. The ports are stored high byte
    // first, hence pokeU16Be.
    const QByteArray linked = TestImage(16, 2, 8, 0)
                                  .pokeU32Be(9984, 42)
                                  .pokeU16Be(kCloudSip8107 + 258, 5070)
                                  .pokeU16Be(kCloudSip8107 + 262, 5072)
                                  .pokeU16Be(kCloudSip8107 + 264, 5074);
    // Firmware 1.1.9 gets the Sip element without the three local port elements.
    const QByteArray old8107 = TestImage(16, 1, 1, 9);
    const QByteArray out = written(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT, [&](NorvaReport& r) {
        // All five go into one document, as the numbering lives in the report object. The list
        // holds pointers, so no image is copied and the unlinked one can be used three times.
        for (const QByteArray* image : {&unlinked, &linked, &unlinked, &old8107, &unlinked})
            r.Write_Sip(bytesOf(*image), quint32(image->size()), kCloudSip8107);
    });
    QByteArray flat = out;
    // Only blanks directly before a tag are removed, since the remark inside Sip has four blanks
    // of its own that must stay. Each pass takes one level of indentation, and the deepest
    // elements have two.
    flat.replace("\n", "").replace("    <", "<").replace("    <", "<");
    auto ports = [](int a, int b, int c) {
        return QByteArray("<LocalSipPort>") + QByteArray::number(a) + "</LocalSipPort><LocalRtpAudioPort>" +
               QByteArray::number(b) + "</LocalRtpAudioPort><LocalRtpVideoPort>" + QByteArray::number(c) +
               "</LocalRtpVideoPort>";
    };
    // In the cloud kind every Sip value except the local ports is this placeholder, for the linked
    // panel too.
    const QByteArray open = "**GIVE_ME_PARAMETER_VALUE**";
    const QByteArray head = "<Sip><!--    SETTAGGI DEL CLIENT SIP VEVODOD, USATO PER LE CHIAMATE VERSO L'APP-->"
                            "<ClientIsEnabled>" + open + "</ClientIsEnabled><UserId>" + open +
                            "</UserId><UserPassword>" + open + "</UserPassword><AuthorizationName>" + open +
                            "</AuthorizationName><Domain>" + open + "</Domain>";
    const QByteArray tail = "<RegisterExpireTimeInMinutes>" + open + "</RegisterExpireTimeInMinutes><ServerIpAddress>" +
                            open + "</ServerIpAddress><ServerListenPort>" + open + "</ServerListenPort></Sip>";
    // Five Sip elements in the order of the images; the fourth, for the old firmware, is head and
    // tail with no ports between them.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SiteReport>" + head +
                                ports(5000, 5001, 5002) + tail + head + ports(5070, 5072, 5074) + tail + head +
                                ports(5003, 5004, 5005) + tail + head + tail + head + ports(5006, 5007, 5008) + tail +
                                "</SiteReport>";
    QCOMPARE(flat, expected);
}

// The other two kinds write what the image holds: the flag at +352, the user ID at +0 and the
// server's port at +256.
void tst_norvareport_communication::cloudSipOfOtherKinds()
{
    const QByteArray image = TestImage(16, 2, 8, 0)
                                 .pokeByte(kCloudSip8107 + 352, 1)
                                 .pokeText(kCloudSip8107, "1001")
                                 .pokeU16Be(kCloudSip8107 + 256, 5062);
    const QByteArray values = written(NorvaReport::REPORT_TYPE__DEVICE_VALUES, [&](NorvaReport& r) {
        r.Write_Sip(bytesOf(image), quint32(image.size()), kCloudSip8107);
    });
    QVERIFY2(values.startsWith("<Sip><ClientIsEnabled>YES</ClientIsEnabled><UserId>1001</UserId>"), values.constData());
    QVERIFY(values.endsWith("<ServerListenPort>5062</ServerListenPort></Sip>"));
    // No value may be left open here, although the same writer fills the cloud kind with
    // placeholders.
    QVERIFY(!values.contains("GIVE_ME"));
    const QByteArray plain = written(NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE, [&](NorvaReport& r) {
        r.Write_Sip(bytesOf(image), quint32(image.size()), kCloudSip8107);
    });
    // The template has a heading and indented NAME="value" lines in place of elements, with the
    // same three values.
    QVERIFY2(plain.startsWith("SIP SETTINGS\n    SIP_CLIENT_IS_ENABLED=\"YES\"\n    SIP_USER_ID=\"1001\"\n"),
             plain.constData());
    QVERIFY(plain.endsWith("    SIP_SERVER_LISTEN_PORT=\"5062\"\n"));
}

// Gives this test class a program of its own; the moc include below is needed because the class is
// defined in this .cpp.
QTEST_MAIN(tst_norvareport_communication)
#include "tst_norvareport_communication.moc"
