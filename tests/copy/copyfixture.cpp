#include "copyfixture.h"

#include "common/testbytes.h"

#include <QStringList>

namespace CopyFixture {

QByteArray b(int value)
{
    return TestBytes::of({uint8_t(value)});
}

QByteArray be16(int value)
{
    return TestBytes::u16Be(uint16_t(value));
}

QByteArray le16(int value)
{
    return TestBytes::u16Le(uint16_t(value));
}

QByteArray be32(quint32 value)
{
    return TestBytes::u32Be(value);
}

QByteArray le32(quint32 value)
{
    return TestBytes::u32Le(value);
}

QByteArray text(const char* value)
{
    return TestBytes::text(value);
}

QByteArray ip(const char* dotted)
{
    QByteArray out;
    for (const QByteArray& part : QByteArray(dotted).split('.'))
        out.append(char(part.toInt()));
    return out;
}

QByteArray fill(int size, char value)
{
    return QByteArray(size, value);
}

namespace {

using Fields = QVector<Field>;

Field f(const char* rules, int offset, const QByteArray& source, const QByteArray& target,
        const QByteArray& expect = QByteArray())
{
    return Field{QString::fromLatin1(rules), offset, source, target, expect};
}

// Header fields every copy carries: subnet mask, gateway, gateway enabled, DNS 1 and 2.
Fields network()
{
    return {f("net", 352, ip("255.255.0.0"), ip("255.255.255.0")),
            f("net", 356, ip("192.168.1.1"), ip("10.0.0.1")), f("net", 360, b(1), b(0)),
            f("net", 362, ip("8.8.8.8"), ip("1.1.1.1")), f("net", 368, ip("8.8.4.4"), ip("9.9.9.9"))};
}

Fields networkAdvanced(const char* rules, int at)
{
    return {f(rules, at + 0, b(2), b(1)),
            f(rules, at + 2, ip("192.168.1.50"), ip("10.0.0.50")),
            f(rules, at + 8, be16(300), be16(100)),
            f(rules, at + 10, be16(301), be16(101)),
            f(rules, at + 12, be16(302), be16(102)),
            f(rules, at + 16, b(1), b(0))};
}

Fields http(int at)
{
    return {f("http", at + 0, b(1), b(0)),
            f("http", at + 2, be16(8080), be16(80)),
            f("http", at + 6, b(1), b(0)),
            f("http", at + 8, text("installer"), text("user1")),
            f("http", at + 74, text("pw-1234"), text("other")),
            f("http", at + 140, be32(0x83), be32(0x01)),
            f("http", at + 146, b(30), b(5)),
            f("http", at + 148, text("/r1trig"), text("/a")),
            f("http", at + 180, text("/r2trig"), text("/b")),
            f("http", at + 212, text("/r1stat"), text("/c")),
            f("http", at + 244, text("/r2stat"), text("/d")),
            f("http", at + 276, text("/in1"), text("/e")),
            f("http", at + 308, text("/in2"), text("/f"))};
}

Fields rtsp(int at)
{
    return {f("rtsp", at + 0, b(1), b(0)),
            f("rtsp", at + 2, be16(8554), be16(554)),
            f("rtsp", at + 6, be16(5000), be16(6000)),
            f("rtsp", at + 10, be16(5002), be16(6002)),
            f("rtsp", at + 14, b(97), b(96)),
            f("rtsp", at + 16, b(1), b(0)),
            f("rtsp", at + 20, be16(60), be16(30))};
}

// The SIP client: its settings under "sip", its account under "sip" too with the bytes the target
// must end with (client off, user ID and password emptied, the target's own bytes behind the NUL),
// the media preview under "preview", and the account alone under "account" (8118: always cleared).
Fields sip(int at)
{
    return {f("sip", at + 272, text("sip.example"), text("old.example")),
            f("sip", at + 408, ip("10.1.1.1"), ip("10.2.2.2")),
            f("sip", at + 416, be16(5060), be16(5070)),
            f("sip", at + 420, be16(5062), be16(5072)),
            f("sip", at + 424, b(30), b(60)),
            f("sip", at + 428, be16(7078), be16(8078)),
            f("sip", at + 432, be16(9078), be16(9978)),
            f("sip", at + 436, text("authS"), text("authT")),
            f("sip", at + 576, text("pbx.example"), text("tgt.example")),
            f("sip", at + 712, text("proxy.example"), text("tproxy")),
            f("sip|account", at + 0, text("alice"), text("bob"), QByteArray("\0ob\0", 4)),
            f("sip|account", at + 136, text("secret"), text("hidden"), QByteArray("\0idden\0", 7)),
            f("sip|account", at + 572, b(1), b(1), b(0)),
            f("preview", at + 573, b(1), b(0))};
}

Fields dtmf(int at)
{
    // "*1#" is kept as ":1;"; the transport byte keeps its other bits (0xFE: RFC 2833 set, SIP INFO
    // cleared gives 0xFD).
    return {f("dtmf", at + 0, text(":1;"), text("99")), f("dtmf", at + 16, text("12"), text("34")),
            f("dtmf", at + 32, text(";;"), text("77")), f("dtmf", at + 48, b(0x01), b(0xFE), b(0xFD))};
}

// The enabled-codec slots keep their places, an empty slot between two codecs included.
Fields codec(int at, bool h264)
{
    Fields out{f("codec", at + 0, QByteArray("\x03\x00\x01\x00", 4), QByteArray("\x02\x02\x02\x02", 4)),
               f("codec", at + 16, b(100), b(101)), f("codec", at + 32, b(2), b(1))};
    out << f(h264 ? "codec" : "never", at + 48, b(102), b(103))
        << f(h264 ? "codec" : "never", at + 64, b(4), b(3));
    return out;
}

Fields outputsSection(int at)
{
    return {f("relays", at + 0, b(1), b(0)),
            f("relays", at + 1, b(1), b(0)),
            f("relay1remote", at + 2, be16(300), be16(400)),
            f("relay1remote", at + 4, ip("192.168.1.30"), ip("192.168.1.40")),
            f("relay1remote", at + 8, b(2), b(1)),
            f("relay2remote", at + 10, be16(301), be16(401)),
            f("relay2remote", at + 12, ip("192.168.1.31"), ip("192.168.1.41")),
            f("relay2remote", at + 16, b(1), b(2)),
            f("relays", at + 18, b(5), b(1)),
            f("relays", at + 19, b(6), b(2)),
            f("relays", at + 81, be16(300), be16(10)),
            f("relays", at + 96, be16(301), be16(11)),
            f("relays", at + 98, b(2), b(0)),
            f("relays", at + 99, b(1), b(0)),
            f("relays", at + 192, be16(45), be16(20)),
            f("relays", at + 208, text("GATE"), text("DOOR")),
            f("relays", at + 256, text("GARAGE"), text("SIDE"))};
}

Fields inputs(int in1, int in2)
{
    return {f("inputs", in1 + 0, b(2), b(1)), f("inputs", in1 + 2, text("IN ONE"), text("T1")),
            f("inputs", in2 + 0, b(1), b(2)), f("inputs", in2 + 2, text("IN TWO"), text("T2"))};
}

Fields wiegand(int at)
{
    return {f("wiegand", at + 0, b(1), b(0)),
            f("wiegand", at + 4, be32(50), be32(100)),
            f("wiegand", at + 8, be32(2000), be32(1000)),
            f("wiegand", at + 12, b(2), b(1)),
            f("wiegand", at + 14, b(3), b(1)),
            f("wiegand", at + 16, b(2), b(1))};
}

Fields reader(int at)
{
    return {f("reader", at + 0, b(1), b(0)), f("reader", at + 1, b(4), b(3))};
}

// Camera levels 7, 7, 7, 7 against 2, 2, 1, 3: register values on the 8107 and 8102, the levels
// themselves on the 8109 and 8106.
Fields camera(int at, bool levelsAsIs)
{
    if (levelsAsIs)
        return {f("camera", at + 0, b(7), b(2)), f("camera", at + 1, b(8), b(2)),
                f("camera", at + 2, b(9), b(1)), f("camera", at + 3, b(6), b(3))};
    return {f("camera", at + 0, b(66), b(10)), f("camera", at + 1, b(132), b(45)),
            f("camera", at + 2, b(156), b(25)), f("camera", at + 3, b(186), b(55))};
}

// The 32 KB panels' own fields (8107 and 8102 at the same places).
Fields panel32k()
{
    return {f("vq", 1140, b(4), b(1)),
            f("vq", 1141, b(3), b(0)),
            f("vq", 1142, b(2), b(0)),
            f("levels", 1120, le16(45), le16(30)),
            f("levels", 5744, b(1), b(2)),
            f("levels", 5760, b(2), b(0)),
            f("levels", 5776, b(3), b(1)),
            f("camera", 5920, text("FRONT"), text("CAM0")),
            f("camera", 5952, text("GATE CAM"), text("CAM1")),
            f("camera", 6042, b(1), b(0)),
            f("camera", 6043, b(1), b(0)),
            f("voice", 6022, b(1), b(0)),
            f("voice", 6045, b(1), b(0)),
            f("voice", 6046, b(5), b(1)),
            f("voice", 6047, b(6), b(2)),
            f("voicelang", 6048, b(3), b(1)),
            f("never", 9392, b(1), b(0))}; // MQTT client: never copied
}

// The door-panel common section of the 8101, 8106 and 8109, and their ringing time.
Fields doorCommon(int at, bool videoQuality)
{
    Fields out{
        f("levels", 1120, le16(45), le16(30)), f("levels", at + 96, b(1), b(2)),
        f("levels", at + 100, b(2), b(0)),     f("levels", at + 104, b(2), b(1)),
        f("voice", at + 36, b(1), b(0)),       f("voice", at + 48, b(1), b(0)),
        f("voice", at + 52, b(5), b(1)),       f("voice", at + 56, b(6), b(2)),
        f("voicelang", at + 80, b(3), b(1)),   f("never", at + 112, b(4), b(1))}; // menu language: not copied
    const char* vq = videoQuality ? "vq" : "never";
    out << f(vq, at + 0, be32(4), be32(1)) << f(vq, at + 16, be32(3), be32(0))
        << f(vq, at + 24, be32(2), be32(0));
    return out;
}

Fields apartmentCalls(int bell, int enter, int row0, int row1, int row2, int size0, int size1, int size2)
{
    return {f("bell", bell, text("12"), text("99")),
            f("enter", enter, text("34"), text("88")),
            f("home", row0, text("WELCOME"), text("HELLO")),
            f("home", row1, text("ROW2"), text("R2")),
            f("home", row2, text("ROW3"), text("R3")),
            f("home", size0, b(2), b(1)),
            f("home", size1, b(3), b(1)),
            f("home", size2, b(1), b(2))};
}

// The call-button fields that the SIP rule carries raw on the 8107, 8109 and 8101.
Fields sipElements()
{
    return {f("sipElements", 6432, fill(2816, 0x31), fill(2816, 0x32))};
}

Fields videoIntercom(bool sipSections)
{
    Fields out;
    out << f("audio", 11770, b(1), b(0)) << f("audio", 11762, b(1), b(0)) << f("audio", 11760, b(5), b(3))
        << f("audio|ringtone", 11761, b(2), b(0)) << f("audio", 1056, le16(60), le16(30))
        << f("privacy", 7522, le32(7200), le32(3600)) << f("raw8116", 11759, b(7), b(1))
        << f("raw8116", 11758, b(8), b(2)) << f("adminpw", 11828, text("1234"), text("9999"))
        << f("langui", 11764, b(1), b(0)) << f("langui", 11766, b(2), b(1))
        << f("never", 1046, le16(99), le16(11));
    out << networkAdvanced("others", 12032);
    out << f("repeater", 12288 + 0, b(2), b(3)) << f("repeater", 12288 + 8, be32(2), be32(1))
        << f("repeater", 12288 + 16, be16(88), be16(0))
        << f("repeater", 12288 + 24, ip("192.168.1.88"), ip("0.0.0.0"));
    out << inputs(13312, 13392);
    for (int at : {13568, 13648}) {
        const int k = at == 13568 ? 0 : 1;
        out << f("outputs", at + 0, be16(4 + k), be16(1)) << f("outputs", at + 2, be16(10 + k), be16(3))
            << f("outputs", at + 4, b(2 - k), b(0))
            << f("outputs", at + 6, text(k ? "LIGHT" : "LOCK"), text("OUT"))
            << f("outputs", at + 40, b(1), b(0)) << f("outputs", at + 42, be16(77 + k), be16(0))
            << f("outputs", at + 44, ip(k ? "192.168.1.78" : "192.168.1.77"), ip("0.0.0.0"))
            << f("outputs", at + 48, be32(2 - k), be32(1)) << f("outputs", at + 192, be16(15 + k), be16(5));
    }
    if (sipSections)
        out << sip(1280) << dtmf(2560) << codec(3024, false);
    return out;
}

Fields audioIntercom()
{
    Fields out{f("audio", 1281, b(2), b(0))};
    out << f("audio", 1056, le16(60), le16(30)) << f("audio", 1312, b(1), b(0))
        << f("audio", 1280, b(5), b(3)) << f("audio", 6656, le32(7200), le32(3600))
        << f("adminpw", 1344, text("1234"), text("9999")) << f("never", 1046, le16(99), le16(11));
    out << networkAdvanced("others", 2304);
    out << f("repeater", 2432 + 0, b(2), b(3)) << f("repeater", 2432 + 8, be32(2), be32(1))
        << f("repeater", 2432 + 16, be16(88), be16(0))
        << f("repeater", 2432 + 24, ip("192.168.1.88"), ip("0.0.0.0"));
    out << inputs(2816, 2880) << sip(4608) << dtmf(6144);
    return out;
}

} // namespace

Layout layout(unsigned short modelId)
{
    Layout l;
    l.modelId = modelId;
    Fields& x = l.fields;
    x << network();
    switch (modelId) {
    case 16: // 8107
        l.size = 32768;
        l.type = 0xBB;
        l.cloudSection = 9984;
        x << panel32k() << networkAdvanced("others", 10496) << camera(6016, false) << outputsSection(5632)
          << sip(14080) << rtsp(15616) << reader(15872) << http(16000) << dtmf(9808) << codec(10272, false)
          << inputs(16640, 16768) << sipElements();
        break;
    case 18: // 8102V
        l.size = 32768;
        l.type = 0xBB;
        l.cloudSection = 9984;
        x << panel32k() << networkAdvanced("others", 1168) << reader(10240) << sip(10752) << rtsp(12288)
          << http(12672) << wiegand(13312) << inputs(13568, 13696) << camera(6016, false)
          << outputsSection(5632) << dtmf(9808) << codec(10272, false) << f("display", 6024, b(4), b(1))
          << apartmentCalls(1152, 1160, 1280, 1344, 1408, 1476, 1480, 1484);
        // The reader section is never carried on the keypad panels.
        for (Field& field : x) {
            if (field.rules == QLatin1String("reader"))
                field.rules = QStringLiteral("never");
        }
        break;
    case 25: // 8109
        l.size = 131072;
        l.type = 0xBB;
        l.cloudSection = 9984;
        x << doorCommon(18688, true) << dtmf(9808) << codec(10272, true) << camera(6016, true)
          << networkAdvanced("others", 10496) << outputsSection(17408) << sip(14080) << rtsp(15616)
          << reader(15872) << http(16000) << wiegand(19712) << inputs(16640, 16768) << sipElements();
        break;
    case 28: // 8101
        l.size = 131072;
        l.type = 0xBB;
        l.cloudSection = 9984;
        x << doorCommon(18688, false) << dtmf(9808) << networkAdvanced("others", 10496)
          << outputsSection(17408) << sip(14080) << reader(15872) << http(16000) << wiegand(19712)
          << inputs(16640, 16768) << sipElements();
        break;
    case 26: // 8106V
        l.size = 131072;
        l.type = 0xBB;
        l.cloudSection = 8704;
        x << doorCommon(18176, true) << dtmf(12544) << codec(13568, false) << camera(6016, true)
          << networkAdvanced("others", 17808) << outputsSection(4608) << sip(9472) << rtsp(14080)
          << f("never", 16384, b(1), b(0)) << http(14720) << wiegand(16640) << inputs(17152, 17280)
          << apartmentCalls(1280, 1344, 1536, 1600, 1664, 1732, 1736, 1740);
        break;
    case 17: // 8113
        l.size = 32768;
        l.type = 0xAA;
        l.cloudSection = 11856;
        x << videoIntercom(true);
        break;
    case 24: // 8117
    case 27: // 8116
        l.size = 131072;
        l.type = 0xAA;
        l.cloudSection = 11856;
        x << videoIntercom(false);
        break;
    case 22: // 8118
        l.size = 32768;
        l.type = 0xDD;
        l.cloudSection = 4352;
        x << audioIntercom();
        break;
    default:
        break;
    }
    return l;
}

QByteArray image(const Layout& layout, bool source, const Identity& identity)
{
    QByteArray image(layout.size, '\0');
    for (int i = 0; i < layout.size; ++i)
        image[i] = char(source ? 0x5A ^ (i % 7) : 0xA5 ^ (i % 5));
    auto put = [&image](int at, const QByteArray& bytes) { image.replace(at, bytes.size(), bytes); };
    put(16, b(layout.type));
    put(32, be16(layout.modelId));
    const QList<QByteArray> fw = identity.firmware.split('.');
    put(48, b(fw.value(2).toInt()) + b(fw.value(1).toInt()) + b(fw.value(0).toInt()));
    put(272, ip(identity.ip.constData()));
    put(288, le16(identity.id));
    put(304, text(source ? "SOURCE PANEL" : "TARGET PANEL"));
    put(layout.size - 128,
        source ? QByteArray::fromHex("020000000001") : QByteArray::fromHex("020000000002"));
    put(layout.size - 122, b(source ? 3 : 4));
    put(layout.size - 119, b(identity.submodel));
    put(layout.cloudSection, be32(identity.cloudSite));
    for (const Field& field : layout.fields)
        put(field.offset, source ? field.source : field.target);
    return image;
}

QByteArray expected(const Layout& layout, const QByteArray& target, const QStringList& rules)
{
    QByteArray out = target;
    for (const Field& field : layout.fields) {
        bool carried = false;
        for (const QString& tag : field.rules.split(QLatin1Char('|')))
            carried = carried || rules.contains(tag);
        if (carried) {
            const QByteArray& bytes = field.expect.isEmpty() ? field.source : field.expect;
            out.replace(field.offset, bytes.size(), bytes);
        }
    }
    return out;
}

QString difference(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return QString();
    if (actual.size() != expected.size())
        return QStringLiteral("size %1, expected %2").arg(actual.size()).arg(expected.size());
    QStringList places;
    for (int i = 0; i < actual.size() && places.size() < 8; ++i) {
        if (actual.at(i) != expected.at(i))
            places << QStringLiteral("%1: %2 (expected %3)")
                          .arg(i)
                          .arg(uchar(actual.at(i)), 2, 16, QLatin1Char('0'))
                          .arg(uchar(expected.at(i)), 2, 16, QLatin1Char('0'));
    }
    return QStringLiteral("bytes differ at ") + places.join(QStringLiteral(", "));
}

CHOICE_COPY_DEVICE choice(unsigned short modelId, const QStringList& flags)
{
    CHOICE_COPY_DEVICE c;
    auto on = [&flags](const char* name) { return flags.contains(QLatin1String(name)); };
    switch (modelId) {
    case 16:
        c.pdc_8107 = {on("Buttons"), on("IO"),     on("SIPSettings"),  on("HTTP"),   on("RTSP"),
                      on("Users"),   on("RFID"),   on("VideoQuality"), on("Levels"), on("CameraSettings"),
                      on("Echo"),    on("Others"), on("OutcomingCall")};
        break;
    case 25:
        c.pdc_8109 = {
            on("Buttons"), on("IO"),     on("SIPSettings"),  on("HTTP"),         on("RTSP"),
            on("Users"),   on("RFID"),   on("VideoQuality"), on("Levels"),       on("CameraSettings"),
            on("Echo"),    on("Others"), on("Wiegand"),      on("OutcomingCall")};
        break;
    case 28:
        c.pdc_8101 = {on("Buttons"), on("IO"),      on("SIPSettings"),  on("HTTP"),
                      on("Users"),   on("RFID"),    on("Levels"),       on("Echo"),
                      on("Others"),  on("Wiegand"), on("OutcomingCall")};
        break;
    case 18:
    case 26: {
        const CHOICE_COPY_DEVICE::PDC_KEYPAD g{
            on("Apt"),          on("Users"),       on("Codes"),          on("RFID"),
            on("IO"),           on("SIPSettings"), on("HTTP"),           on("RTSP"),
            on("VideoQuality"), on("Levels"),      on("CameraSettings"), on("HomeScreen"),
            on("Echo"),         on("Others"),      on("Wiegand"),        on("OutcomingCall")};
        (modelId == 18 ? c.pdc_8102v : c.pdc_8106v) = g;
        break;
    }
    case 17:
    case 19:
    case 21:
    case 24:
        c.intercom = {on("Service"),    on("Buttons"),           on("IO"),
                      on("Ringtone"),   on("AudioSettings"),     on("Intercoms"),
                      on("Others"),     on("Cameras"),           on("SIPSettings"),
                      on("WebService"), on("ThermostatHeating"), on("ThermostatCooling")};
        break;
    case 27:
        c.intercom_8116 = {on("Service"),           on("Buttons"),          on("IO"),      on("Ringtone"),
                           on("AudioSettings"),     on("Others"),           on("Cameras"), on("WebService"),
                           on("ThermostatHeating"), on("ThermostatCooling")};
        break;
    case 22:
        c.audio_intercom_8118 = {on("Buttons"),       on("IO"),    on("Ringtone"), on("SIPSettings"),
                                 on("AudioSettings"), on("Others")};
        break;
    default:
        break;
    }
    return c;
}

QByteArray settingFile(const QString& name, const QByteArray& data)
{
    QByteArray header(160, '\0');
    header.replace(0, 4, "TZFS");
    const QByteArray n = name.toLatin1();
    header.replace(8, n.size(), n);
    header.replace(140, 4, le32(quint32(data.size())));
    QByteArray trailer(11, '\0');
    trailer.replace(0, 4, "TZND");
    return header + data + trailer;
}

QByteArray actionFile(const QString& name, quint16 type, quint16 deviceId, const char* deviceIp)
{
    QByteArray record(512, '\0');
    record.replace(0, 2, le16(type));
    if (type == 3) {
        record.replace(2, 2, le16(deviceId));
        record.replace(4, 4, le32(2)); // output number
        record.replace(8, 4, ip(deviceIp));
        record.replace(12, 5, "RELAY");
    } else if (type == 6) {
        record.replace(2, 2, le16(deviceId));
        record.replace(4, 4, ip(deviceIp));
        record.replace(8, 6, "FLAT 3");
    } else {
        record.replace(2, 6, "STUFF!");
    }
    return settingFile(name, record);
}

QByteArray addressBook(const QString& name, const QVector<QPair<quint16, quint16>>& used, int rows)
{
    QByteArray data(rows * 1024, '\0');
    for (int r = 0; r < used.size() && r < rows; ++r) {
        QByteArray row(1024, char(0x40 + r));
        row.replace(0, 2, le16(used[r].first));
        row.replace(2, 2, le16(used[r].second));
        data.replace(r * 1024, 1024, row);
    }
    return settingFile(name, data);
}

QByteArray reordered(const QByteArray& book, const QVector<int>& order)
{
    const int rows = (book.size() - 171) / 1024;
    QByteArray out = book.left(160);
    for (int row : order)
        out += book.mid(160 + row * 1024, 1024);
    out += QByteArray((rows - order.size()) * 1024, '\0');
    return out + book.right(11);
}

QStringList inputActionFiles()
{
    return {QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
            QStringLiteral("action_settings__in2__status_changed_to_on__standby_state")};
}

QStringList buttonActionFiles(const QStringList& buttons)
{
    QStringList out;
    for (const QString& b : buttons)
        out << QStringLiteral("action_settings__button_%1__short_pressure__conversation_and_ringing_state")
                   .arg(b)
            << QStringLiteral("action_settings__button_%1__short_pressure__standby_state").arg(b);
    return out;
}

QStringList namesOf(const QVector<CopyRules::FileWrite>& writes)
{
    QStringList out;
    for (const CopyRules::FileWrite& w : writes)
        out << w.name;
    return out;
}

} // namespace CopyFixture
