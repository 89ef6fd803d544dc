#include "common/genlib.h"

#include <QtTest>

namespace {
QByteArray bytes4(const unsigned char b[4])
{
    return QByteArray(reinterpret_cast<const char*>(b), 4);
}
QByteArray ip(int a, int b, int c, int d)
{
    const char bytes[4] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}
} // namespace

class tst_genlib_address : public QObject
{
    Q_OBJECT
private slots:
    void ipToString();
    void deviceIpAddress_data();
    void deviceIpAddress();
    void ipStringToBytes_data();
    void ipStringToBytes();
    void subnetMask_data();
    void subnetMask();
    void sameSubnet();
    void portNumber_data();
    void portNumber();
    void ipAndPort_data();
    void ipAndPort();
    void ipAndPortNullPort();
    void serverUrl_data();
    void serverUrl();
    void macToBytes_data();
    void macToBytes();
};

void tst_genlib_address::ipToString()
{
    const unsigned char a[4] = {192, 168, 1, 5};
    QCOMPARE(GENLIB__IpAddressToString(a), QStringLiteral("192.168.1.5"));
    const unsigned char z[4] = {0, 0, 0, 0};
    QCOMPARE(GENLIB__IpAddressToString(z), QStringLiteral("0.0.0.0"));
    const unsigned char m[4] = {255, 255, 255, 255};
    QCOMPARE(GENLIB__IpAddressToString(m), QStringLiteral("255.255.255.255"));
}

void tst_genlib_address::deviceIpAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("withClass");
    QTest::newRow("ordinary") << "192.168.1.10" << true << true;
    QTest::newRow("last 255") << "192.168.1.255" << false << false;
    QTest::newRow("last 0") << "192.168.1.0" << false << false;
    QTest::newRow("first 0") << "0.1.2.3" << false << false;
    QTest::newRow("three parts") << "192.168.1" << false << false;
    QTest::newRow("five parts") << "192.168.1.1.5" << false << false;
    QTest::newRow("leading zeros") << "192.168.001.010" << true << true;
    QTest::newRow("leading space") << " 192.168.1.1" << false << false;
    QTest::newRow("trailing dot") << "192.168.1.1." << false << false;
    QTest::newRow("empty part") << "192..1.1" << false << false;
    QTest::newRow("four digits") << "192.168.0001.1" << false << false;
    QTest::newRow("sign") << "192.+16.1.1" << false << false;
    QTest::newRow("middle 255") << "10.255.1.1" << false << false;
    QTest::newRow("middle 0") << "10.0.0.1" << true << true;
    QTest::newRow("reserved 1.1.1.1") << "1.1.1.1" << false << false;
    QTest::newRow("service address") << "172.20.0.1" << false << false;
    QTest::newRow("other 172.20") << "172.20.0.2" << true << true;
    QTest::newRow("broadcast") << "255.255.255.255" << false << false;
    QTest::newRow("multicast") << "224.0.0.1" << true << false;
    QTest::newRow("223") << "223.1.1.1" << true << true;
    QTest::newRow("254 first") << "254.1.1.1" << true << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("letters") << "a.b.c.d" << false << false;
}

void tst_genlib_address::deviceIpAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFETCH(bool, withClass);
    QCOMPARE(GENLIB__IsValidDeviceIpAddress(text, false), plain);
    QCOMPARE(GENLIB__IsValidDeviceIpAddress(text, true), withClass);
}

void tst_genlib_address::ipStringToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ordinary") << "192.168.1.100" << ip(192, 168, 1, 100);
    QTest::newRow("leading zeros") << "010.001.002.003" << ip(10, 1, 2, 3);
    QTest::newRow("service address") << "172.20.0.1" << ip(0, 0, 0, 0);
    QTest::newRow("multicast refused by class") << "224.0.0.1" << ip(0, 0, 0, 0);
    QTest::newRow("garbage") << "hello" << ip(0, 0, 0, 0);
    QTest::newRow("empty") << "" << ip(0, 0, 0, 0);
}

void tst_genlib_address::ipStringToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    unsigned char out[4] = {9, 9, 9, 9};
    GENLIB__IpAddressStringToBytes(text, out);
    QCOMPARE(bytes4(out), bytes);
}

void tst_genlib_address::subnetMask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("/24") << "255.255.255.0" << true << ip(255, 255, 255, 0);
    QTest::newRow("/32") << "255.255.255.255" << true << ip(255, 255, 255, 255);
    QTest::newRow("/1") << "128.0.0.0" << true << ip(128, 0, 0, 0);
    QTest::newRow("/20") << "255.255.240.0" << true << ip(255, 255, 240, 0);
    QTest::newRow("zero") << "0.0.0.0" << false << ip(0, 0, 0, 0);
    QTest::newRow("holes") << "255.0.255.0" << false << ip(0, 0, 0, 0);
    QTest::newRow("low bit only") << "0.0.0.1" << false << ip(0, 0, 0, 0);
    QTest::newRow("256") << "255.255.255.256" << false << ip(0, 0, 0, 0);
    QTest::newRow("three parts") << "255.255.255" << false << ip(0, 0, 0, 0);
    QTest::newRow("spaces") << "255.255.255.0 " << false << ip(0, 0, 0, 0);
}

void tst_genlib_address::subnetMask()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QByteArray, bytes);
    QCOMPARE(GENLIB__IsValidSubnetMaskString(text), valid);
    unsigned char out[4] = {9, 9, 9, 9};
    GENLIB__SubnetMaskStringToBytes(text, out);
    QCOMPARE(bytes4(out), bytes);
}

void tst_genlib_address::sameSubnet()
{
    const unsigned char a[4] = {192, 168, 1, 10};
    const unsigned char b[4] = {192, 168, 1, 200};
    const unsigned char c[4] = {192, 168, 2, 10};
    const unsigned char m24[4] = {255, 255, 255, 0};
    const unsigned char m16[4] = {255, 255, 0, 0};
    QVERIFY(GENLIB__AreIpAddressesInSameSubnet(a, b, m24));
    QVERIFY(!GENLIB__AreIpAddressesInSameSubnet(a, c, m24));
    QVERIFY(GENLIB__AreIpAddressesInSameSubnet(a, c, m16));
}

void tst_genlib_address::portNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("3") << "3" << true;
    QTest::newRow("65500") << "65500" << true;
    QTest::newRow("5060") << "5060" << true;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("65501") << "65501" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "50a" << false;
    QTest::newRow("huge") << "99999999999999999999" << false;
}

void tst_genlib_address::portNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(GENLIB__IsValidPortNumber(text), valid);
}

void tst_genlib_address::ipAndPort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("port");
    QTest::newRow("with port") << "192.168.1.20:5062" << true << ip(192, 168, 1, 20) << 5062;
    QTest::newRow("without port") << "192.168.1.20" << true << ip(192, 168, 1, 20) << 5060;
    QTest::newRow("spaces") << " 192.168.1.20 : 5062 " << true << ip(192, 168, 1, 20) << 5062;
    QTest::newRow("longest") << "192.168.178.120:32600" << true << ip(192, 168, 178, 120) << 32600;
    QTest::newRow("port 10") << "10.0.0.1:10" << true << ip(10, 0, 0, 1) << 10;
    QTest::newRow("port 65510") << "10.0.0.1:65510" << true << ip(10, 0, 0, 1) << 65510;
    QTest::newRow("port 9") << "192.168.1.20:9" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("port 65511") << "10.0.0.1:65511" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("last 255") << "192.168.1.255:5062" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("first 0") << "0.168.1.1" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("22 characters") << "192.168.178.120:326001" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("two colons") << "1.2.3.4:50:60" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("missing field") << "1..2.3" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("empty port") << "1.2.3.4:" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("letters") << "1.2.3.a" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("two dots") << "1.2.3" << false << ip(0, 0, 0, 0) << 5060;
    QTest::newRow("empty") << "" << false << ip(0, 0, 0, 0) << 5060;
}

void tst_genlib_address::ipAndPort()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, address);
    QFETCH(int, port);
    unsigned char out[4] = {9, 9, 9, 9};
    unsigned short outPort = 1;
    QCOMPARE(GENLIB__ParseIpAddressAndPort(text, out, &outPort), ok);
    QCOMPARE(bytes4(out), address);
    QCOMPARE(int(outPort), port);
}

void tst_genlib_address::ipAndPortNullPort()
{
    unsigned char out[4];
    QVERIFY(GENLIB__ParseIpAddressAndPort(QStringLiteral("10.1.1.1:7000"), out, nullptr));
    QCOMPARE(bytes4(out), ip(10, 1, 1, 1));
}

void tst_genlib_address::serverUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("path");
    QTest::newRow("numeric with port and path")
        << "HTTP://192.168.1.50:8080/api/x" << 1 << "" << ip(192, 168, 1, 50) << 8080 << "/api/x";
    QTest::newRow("https host") << "https://server/a" << 2 << "server" << ip(0, 0, 0, 0) << 80 << "/a";
    QTest::newRow("host one-digit port") << "server:8" << 0 << "" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("three characters") << "abc" << 0 << "" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("scheme only left short") << "http://a.b" << 0 << "" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("two colons") << "host:80:90" << 0 << "" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("zero first number is a host")
        << "0.1.2.3" << 2 << "0.1.2.3" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("300 is a host") << "300.1.2.3" << 2 << "300.1.2.3" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("numeric no port") << "10.0.0.255" << 1 << "" << ip(10, 0, 0, 255) << 80 << "/";
    QTest::newRow("host with port") << "myhost.local:8443/p" << 2 << "myhost.local" << ip(0, 0, 0, 0) << 8443
                                    << "/p";
    QTest::newRow("short host with port") << "abc:8080" << 0 << "" << ip(0, 0, 0, 0) << 8080 << "/";
    QTest::newRow("port 65530") << "10.0.0.1:65530" << 0 << "" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("port letters") << "10.0.0.1:80a" << 0 << "" << ip(0, 0, 0, 0) << 80 << "/";
    QTest::newRow("path kept without scheme")
        << "example.com/x/y" << 2 << "example.com" << ip(0, 0, 0, 0) << 80 << "/x/y";
}

void tst_genlib_address::serverUrl()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, host);
    QFETCH(QByteArray, address);
    QFETCH(int, port);
    QFETCH(QString, path);
    QString outHost = QStringLiteral("junk");
    unsigned char out[4] = {9, 9, 9, 9};
    unsigned short outPort = 1;
    QString outPath = QStringLiteral("junk");
    const int r = GENLIB__ParseServerUrlOrIpAndPort(text, &outHost, out, &outPort, &outPath);
    QCOMPARE(r, result);
    QCOMPARE(outHost, host);
    QCOMPARE(bytes4(out), address);
    QCOMPARE(int(outPort), port);
    QCOMPARE(outPath, path);
}

void tst_genlib_address::macToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray expected("\x00\x1A\x2B\x3C\x4D\x5E", 6);
    const QByteArray untouched(6, '\x77');
    QTest::newRow("mixed case") << "00:1a:2B:3c:4D:5e" << expected;
    QTest::newRow("dashes") << "00-1a-2B-3c-4D-5e" << expected;
    QTest::newRow("16 characters") << "00:1a:2B:3c:4D:5" << untouched;
    QTest::newRow("18 characters") << "00:1a:2B:3c:4D:5e:" << untouched;
    QTest::newRow("bad pair") << "00:zz:2B:3c:4D:5e" << QByteArray("\x00\x00\x2B\x3C\x4D\x5E", 6);
}

void tst_genlib_address::macToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    unsigned char out[6];
    memset(out, 0x77, sizeof out);
    GENLIB__MacAddressStringToBytes(text, out);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 6), bytes);
}

QTEST_GUILESS_MAIN(tst_genlib_address)
#include "tst_genlib_address.moc"
