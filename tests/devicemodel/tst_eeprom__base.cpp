#include "common/testenv.h"
#include "devicemodel/eeprom__base.h"
#include "imagefixture.h"

#include <QtTest>

namespace {

constexpr int kImageSize = 32768;

// Exposes the slot-text writer the sections use.
struct SlotView : eeprom__base
{
    using eeprom__base::eeprom__base;
    using eeprom__base::setSlotText;
};

uchar* bytesOf(QByteArray& image)
{
    return reinterpret_cast<uchar*>(image.data());
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class tst_eeprom__base : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void viewSharesTheBuffer();
    void setMapDataCopiesTheWholeImage();
    void factoryAreaPointer();

    void numberPrimitives_data();
    void numberPrimitives();

    void headerWrites_data();
    void headerWrites();
    void headerReads_data();
    void headerReads();

    void modelNames_data();
    void modelNames();
    void typeNames_data();
    void typeNames();
    void hardwareVersion_data();
    void hardwareVersion();
    void gatewayAndDnsTests_data();
    void gatewayAndDnsTests();

    void addressTexts_data();
    void addressTexts();

    void textWrite_data();
    void textWrite();
    void textRead_data();
    void textRead();
    void textUsesTheDeviceCodePage();
    void slotTextIsCutToItsSlot_data();
    void slotTextIsCutToItsSlot();
    void descriptionText_data();
    void descriptionText();

    void accessOutsideTheImage();
    void unboundView();
};

void tst_eeprom__base::viewSharesTheBuffer()
{
    QByteArray image = ImageFixture::patterned(kImageSize);
    eeprom__base a(bytesOf(image), kImageSize);
    eeprom__base b = a;
    a.Set_BaseSettings__Id(0x4321);
    QCOMPARE(b.Get_BaseSettings__Id(), uint16_t(0x4321));
    QCOMPARE(b.Get_EepromMapPointer(), bytesOf(image));
    QCOMPARE(b.Get_EepromMapSize(), uint32_t(kImageSize));

    QByteArray other = ImageFixture::patterned(1024, 3);
    b.Set_EepromMapPointer(bytesOf(other), 1024);
    b.Set_ByteOnEEPROM(10, 0xEE);
    QCOMPARE(uchar(other.at(10)), uchar(0xEE));
    QVERIFY(uchar(image.at(10)) != 0xEE);
}

void tst_eeprom__base::setMapDataCopiesTheWholeImage()
{
    QByteArray target(8192, '\0');
    const QByteArray source = ImageFixture::patterned(8192 + 16, 9);
    eeprom__base view(bytesOf(target), 8192);
    view.Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(target, source.left(8192));
}

void tst_eeprom__base::factoryAreaPointer()
{
    QByteArray image = ImageFixture::patterned(131072);
    eeprom__base view(bytesOf(image), 131072);
    QCOMPARE(view.Get_FactoryAreaPointer(), bytesOf(image) + 130944);

    QByteArray tiny(64, '\1');
    eeprom__base small(bytesOf(tiny), 64);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN eeprom__base::Get_FactoryAreaPointer"));
    QCOMPARE(small.Get_FactoryAreaPointer(), static_cast<uchar*>(nullptr));
}

void tst_eeprom__base::numberPrimitives_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<uint>("offset");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("byte") << 1 << 100u << 0xA5u << hex("a5");
    QTest::newRow("u16 big-endian") << 2 << 1000u << 0x0102u << hex("0102");
    QTest::newRow("u16 high") << 2 << 2001u << 0xFFFEu << hex("fffe");
    QTest::newRow("u32 big-endian") << 4 << 3000u << 0x01020304u << hex("01020304");
    QTest::newRow("u32 odd offset") << 4 << 4001u << 0xDEADBEEFu << hex("deadbeef");
    QTest::newRow("u16 at the image end") << 2 << uint(kImageSize - 2) << 0x1234u << hex("1234");
}

void tst_eeprom__base::numberPrimitives()
{
    QFETCH(int, width);
    QFETCH(uint, offset);
    QFETCH(uint, value);
    QFETCH(QByteArray, bytes);

    QByteArray image = ImageFixture::patterned(kImageSize);
    const QByteArray before = image;
    eeprom__base view(bytesOf(image), kImageSize);
    if (width == 1)
        view.Set_ByteOnEEPROM(offset, uchar(value));
    else if (width == 2)
        view.Set_UInt16OnEEPROM(offset, uint16_t(value));
    else
        view.Set_UInt32OnEEPROM(offset, value);

    QCOMPARE(image.mid(int(offset), width), bytes);
    const QVector<int> changed = ImageFixture::changedOffsets(before, image);
    for (int at : changed)
        QVERIFY2(at >= int(offset) && at < int(offset) + width, qPrintable(QString::number(at)));

    // Read back from raw bytes placed by hand.
    QByteArray raw = ImageFixture::patterned(kImageSize, 77);
    raw.replace(int(offset), width, bytes);
    eeprom__base reader(bytesOf(raw), kImageSize);
    if (width == 1)
        QCOMPARE(uint(reader.Get_ByteFromEEPROM(offset)), value);
    else if (width == 2)
        QCOMPARE(uint(reader.Get_UInt16FromEEPROM(offset)), value);
    else
        QCOMPARE(reader.Get_UInt32FromEEPROM(offset), value);
}

// Header setters: raw bytes they leave and that nothing else changes.
void tst_eeprom__base::headerWrites_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("id little-endian") << "id" << 288 << hex("3412");
    QTest::newRow("ip address") << "ip" << 272 << hex("c0a80114");
    QTest::newRow("description raw 32") << "description" << 304
                                        << QByteArray("PANEL ENTRANCE A\0\x01\x02\x03\x04\x05\x06\x07\x08"
                                                      "\x09\x0a\x0b\x0c\x0d\x0e\x0f",
                                                      32);
    QTest::newRow("subnet mask") << "mask" << 352 << hex("ffffff00");
    QTest::newRow("subnet mask refused") << "maskBad" << 352 << hex("00000000");
    QTest::newRow("gateway") << "gateway" << 356 << hex("c0a80101");
    QTest::newRow("gateway refused") << "gatewayBad" << 356 << hex("00000000");
    QTest::newRow("gateway enabled on") << "gwOn" << 360 << hex("01");
    QTest::newRow("gateway enabled off") << "gwOff" << 360 << hex("00");
    QTest::newRow("dns 1") << "dns1" << 362 << hex("08080808");
    QTest::newRow("dns 2") << "dns2" << 368 << hex("08080404");
    QTest::newRow("dns 1 refused") << "dns1Bad" << 362 << hex("00000000");
    QTest::newRow("mac") << "mac" << kImageSize - 128 << hex("001a2b3c4d5e");
}

void tst_eeprom__base::headerWrites()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);

    QByteArray image = ImageFixture::patterned(kImageSize);
    const QByteArray before = image;
    eeprom__base view(bytesOf(image), kImageSize);
    const uchar ip[4] = {192, 168, 1, 20};
    const uchar mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

    if (field == "id")
        view.Set_BaseSettings__Id(0x1234);
    else if (field == "ip")
        view.Set_BaseSettings__IpAddress(ip);
    else if (field == "description")
        view.Set_BaseSettings__Description(reinterpret_cast<const uchar*>(bytes.constData()));
    else if (field == "mask")
        view.Set_BaseSettings__SubnetMask_Str("255.255.255.0");
    else if (field == "maskBad")
        view.Set_BaseSettings__SubnetMask_Str("255.0.255.0");
    else if (field == "gateway")
        view.Set_BaseSettings__GatewayIp_Str("192.168.1.1");
    else if (field == "gatewayBad")
        view.Set_BaseSettings__GatewayIp_Str("999.1.1.1");
    else if (field == "gwOn")
        view.Set_BaseSettings__GatewayIpEnabled(true);
    else if (field == "gwOff")
        view.Set_BaseSettings__GatewayIpEnabled(false);
    else if (field == "dns1")
        view.Set_BaseSettings__Dns1_Str("8.8.8.8");
    else if (field == "dns2")
        view.Set_BaseSettings__Dns2_Str("8.8.4.4");
    else if (field == "dns1Bad")
        view.Set_BaseSettings__Dns1_Str("8.8.8");
    else if (field == "mac")
        view.Set_BaseSettings__MacAddress(mac);
    else
        QFAIL("unknown field");

    QCOMPARE(image.mid(offset, bytes.size()), bytes);
    for (int at : ImageFixture::changedOffsets(before, image))
        QVERIFY2(at >= offset && at < offset + bytes.size(), qPrintable(QString::number(at)));
}

// Header getters over raw bytes.
void tst_eeprom__base::headerReads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("model id") << "modelId" << 32 << hex("001b") << "27";
    QTest::newRow("model id high byte counts") << "modelId" << 32 << hex("0110") << "272";
    QTest::newRow("firmware text") << "fw" << 48 << hex("000402") << "2.4.0";
    QTest::newRow("firmware bytes") << "fwBytes" << 48 << hex("030201") << "3,2,1";
    QTest::newRow("ip text") << "ip" << 272 << hex("0a010203") << "10.1.2.3";
    QTest::newRow("ip bytes") << "ipBytes" << 272 << hex("c0a80132") << "192,168,1,50";
    QTest::newRow("id") << "id" << 288 << hex("3412") << "4660";
    QTest::newRow("id text") << "idText" << 288 << hex("ffff") << "65535";
    QTest::newRow("mask") << "mask" << 352 << hex("ffffff00") << "255.255.255.0";
    QTest::newRow("gateway") << "gateway" << 356 << hex("c0a80101") << "192.168.1.1";
    QTest::newRow("gateway enabled 1") << "gwEnabled" << 360 << hex("01") << "true";
    QTest::newRow("gateway enabled 2") << "gwEnabled" << 360 << hex("02") << "false";
    QTest::newRow("dns 1") << "dns1" << 362 << hex("08080808") << "8.8.8.8";
    QTest::newRow("dns 2") << "dns2" << 368 << hex("01010101") << "1.1.1.1";
    QTest::newRow("mac") << "mac" << kImageSize - 128 << hex("001a2b3c4d5e") << "00:1A:2B:3C:4D:5E";
    QTest::newRow("submodel") << "submodel" << kImageSize - 119 << hex("81") << "129";
    QTest::newRow("description raw") << "descriptionRaw" << 304 << QByteArray(32, 'x') << "32";
}

void tst_eeprom__base::headerReads()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    QByteArray image = ImageFixture::patterned(kImageSize);
    image.replace(offset, bytes.size(), bytes);
    const QByteArray before = image;
    const eeprom__base view(bytesOf(image), kImageSize);

    QString actual;
    if (field == "modelId") {
        actual = QString::number(view.Get_BaseSettings__ModelId());
    } else if (field == "fw") {
        actual = view.Get_BaseSettings__FirmwareVersion_Str();
    } else if (field == "fwBytes") {
        uchar v[3];
        view.Get_BaseSettings__FirmwareVersion(v);
        actual = QStringLiteral("%1,%2,%3").arg(v[0]).arg(v[1]).arg(v[2]);
    } else if (field == "ip") {
        actual = view.Get_BaseSettings__IpAddress_Str();
    } else if (field == "ipBytes") {
        uchar ip[4];
        view.Get_BaseSettings__IpAddress(ip);
        actual = QStringLiteral("%1,%2,%3,%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
    } else if (field == "id") {
        actual = QString::number(view.Get_BaseSettings__Id());
    } else if (field == "idText") {
        actual = view.Get_BaseSettings__Id_Str();
    } else if (field == "mask") {
        actual = view.Get_BaseSettings__SubnetMask_Str();
    } else if (field == "gateway") {
        actual = view.Get_BaseSettings__GatewayIp_Str();
    } else if (field == "gwEnabled") {
        actual = view.Get_BaseSettings__GatewayIpEnabled() ? "true" : "false";
    } else if (field == "dns1") {
        actual = view.Get_BaseSettings__Dns1_Str();
    } else if (field == "dns2") {
        actual = view.Get_BaseSettings__Dns2_Str();
    } else if (field == "mac") {
        actual = view.Get_BaseSettings__MacAddress_Str();
    } else if (field == "submodel") {
        actual = QString::number(view.Get_BaseSettings__Submodel());
    } else if (field == "descriptionRaw") {
        uchar out[40];
        memset(out, 0xEE, sizeof out);
        view.Get_BaseSettings__Description(out);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 32), bytes);
        QCOMPARE(out[32], uchar(0xEE));
        actual = "32";
    } else {
        QFAIL("unknown field");
    }
    QCOMPARE(actual, expected);
    QCOMPARE(image, before);
}

void tst_eeprom__base::modelNames_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QString>("name");
    const QStringList names = {"8107", "8113", "8102V", "8114",  "8127", "8115", "8118",
                               "8128", "8117", "8109",  "8106V", "8116", "8101"};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names.at(i))) << 16 + i << names.at(i);
    QTest::newRow("15 unknown") << 15 << "NO_MODEL_NAME";
    QTest::newRow("29 unknown") << 29 << "NO_MODEL_NAME";
    QTest::newRow("0xFFFF unknown") << 0xFFFF << "NO_MODEL_NAME";
}

void tst_eeprom__base::modelNames()
{
    QFETCH(int, modelId);
    QFETCH(QString, name);
    QByteArray image = ImageFixture::patterned(1024);
    image[32] = char(modelId >> 8);
    image[33] = char(modelId);
    QCOMPARE(eeprom__base(bytesOf(image), 1024).Get_BaseSettings__ModelName(), name);
}

void tst_eeprom__base::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("AA") << 0xAA << "VIDEO INTERCOM";
    QTest::newRow("BB") << 0xBB << "VIDEO DOOR PANEL";
    QTest::newRow("CC") << 0xCC << "I/O MODULE";
    QTest::newRow("DD") << 0xDD << "AUDIO INTERCOM";
    QTest::newRow("EE") << 0xEE << "IP INTERFACE";
    QTest::newRow("unknown") << 0x11 << "UNKNOWN DEVICE TYPE";
}

void tst_eeprom__base::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QByteArray image = ImageFixture::patterned(1024);
    image[16] = char(type);
    QCOMPARE(eeprom__base(bytesOf(image), 1024).Get_BaseSettings__TypeName(), name);
}

void tst_eeprom__base::hardwareVersion_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("255 unwritten") << kImageSize << 255 << "001";
    QTest::newRow("0") << kImageSize << 0 << "000";
    QTest::newRow("7") << kImageSize << 7 << "007";
    QTest::newRow("42") << kImageSize << 42 << "042";
    QTest::newRow("99") << kImageSize << 99 << "099";
    QTest::newRow("100") << kImageSize << 100 << "100";
    QTest::newRow("254") << kImageSize << 254 << "254";
    QTest::newRow("1 KB image") << 1024 << 123 << "123";
    QTest::newRow("128 KB image") << 131072 << 3 << "003";
}

void tst_eeprom__base::hardwareVersion()
{
    QFETCH(int, size);
    QFETCH(int, value);
    QFETCH(QString, text);
    QByteArray image = ImageFixture::patterned(size);
    image[size - 122] = char(value);
    QCOMPARE(eeprom__base(bytesOf(image), uint32_t(size)).Get_BaseSettings__HardwareVersion_Str(), text);
}

void tst_eeprom__base::gatewayAndDnsTests_data()
{
    QTest::addColumn<QByteArray>("gateway");
    QTest::addColumn<QByteArray>("dns1");
    QTest::addColumn<QByteArray>("dns2");
    QTest::addColumn<bool>("gatewaySet");
    QTest::addColumn<bool>("dnsSet");
    QTest::newRow("nothing set") << hex("00000000") << hex("00000000") << hex("00000000") << false << false;
    QTest::newRow("gateway last byte")
        << hex("00000001") << hex("00000000") << hex("00000000") << true << false;
    QTest::newRow("gateway first byte")
        << hex("0a000000") << hex("ffffffff") << hex("ffffffff") << true << false;
    QTest::newRow("dns 1 broadcast, dns 2 set")
        << hex("00000000") << hex("ffffffff") << hex("08080808") << false << true;
    QTest::newRow("dns 1 set") << hex("00000000") << hex("08080808") << hex("00000000") << false << true;
}

void tst_eeprom__base::gatewayAndDnsTests()
{
    QFETCH(QByteArray, gateway);
    QFETCH(QByteArray, dns1);
    QFETCH(QByteArray, dns2);
    QFETCH(bool, gatewaySet);
    QFETCH(bool, dnsSet);
    QByteArray image = ImageFixture::patterned(kImageSize);
    image.replace(356, 4, gateway);
    image.replace(362, 4, dns1);
    image.replace(368, 4, dns2);
    const eeprom__base view(bytesOf(image), kImageSize);
    QCOMPARE(view.Get_BaseSettings__GatewayIpIsSet(), gatewaySet);
    QCOMPARE(view.Get_BaseSettings__DnsIsSet(), dnsSet);
}

void tst_eeprom__base::addressTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("valid") << "192.168.1.20" << hex("c0a80114");
    QTest::newRow("three digits") << "010.001.002.003" << hex("0a010203");
    QTest::newRow("out of range") << "999.1.1.1" << hex("00000000");
    QTest::newRow("three parts") << "10.0.0" << hex("00000000");
    QTest::newRow("broadcast") << "255.255.255.255" << hex("00000000");
    QTest::newRow("service address") << "172.20.0.1" << hex("00000000");
    QTest::newRow("empty") << "" << hex("00000000");
    QTest::newRow("letters") << "a.b.c.d" << hex("00000000");
}

void tst_eeprom__base::addressTexts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QByteArray image = ImageFixture::patterned(kImageSize);
    const QByteArray before = image;
    eeprom__base view(bytesOf(image), kImageSize);
    view.Set_IpAddressStringOnEEPROM(5001, text);
    QCOMPARE(image.mid(5001, 4), stored);
    QCOMPARE(ImageFixture::changedOffsets(before, image).size() <= 4, true);
    QCOMPARE(image.at(5000), before.at(5000));
    QCOMPARE(image.at(5005), before.at(5005));

    const QString back = view.Get_IpAddressStringFromEEPROM(5001);
    QCOMPARE(back, QStringLiteral("%1.%2.%3.%4")
                       .arg(uchar(stored[0]))
                       .arg(uchar(stored[1]))
                       .arg(uchar(stored[2]))
                       .arg(uchar(stored[3])));
}

void tst_eeprom__base::textWrite_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("written");
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("126") << 126 << true;
    QTest::newRow("127 at the limit") << 127 << true;
    QTest::newRow("128 over the limit") << 128 << false;
    QTest::newRow("129") << 129 << false;
    QTest::newRow("500") << 500 << false;
}

void tst_eeprom__base::textWrite()
{
    QFETCH(int, length);
    QFETCH(bool, written);
    const uint32_t offset = 2000;
    QByteArray image = ImageFixture::patterned(kImageSize);
    const QByteArray before = image;
    eeprom__base view(bytesOf(image), kImageSize);
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar('a' + i % 26));

    if (!written)
        QTest::ignoreMessage(QtDebugMsg, "ERROR IN eeprom__base eeprom__base::Set_StringOnEEPROM");
    view.Set_StringOnEEPROM(offset, text);

    if (!written) {
        QCOMPARE(image, before);
        return;
    }
    QCOMPARE(image.mid(int(offset), length), text.toLatin1());
    QCOMPARE(image.at(int(offset) + length), '\0');
    // Nothing after the NUL is touched.
    QCOMPARE(image.mid(int(offset) + length + 1), before.mid(int(offset) + length + 1));
    QCOMPARE(image.left(int(offset)), before.left(int(offset)));
    QCOMPARE(view.Get_StringFromEEPROM(offset), text);
}

void tst_eeprom__base::textRead_data()
{
    QTest::addColumn<int>("nonZeroBytes");
    QTest::addColumn<bool>("readable");
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("127 characters") << 127 << true;
    QTest::newRow("128 characters, no NUL in the limit") << 128 << false;
    QTest::newRow("129 non-zero bytes") << 129 << false;
}

void tst_eeprom__base::textRead()
{
    QFETCH(int, nonZeroBytes);
    QFETCH(bool, readable);
    QByteArray image = ImageFixture::patterned(kImageSize);
    const QByteArray text(nonZeroBytes, 'Q');
    image.replace(3000, nonZeroBytes, text);
    image[3000 + nonZeroBytes] = '\0';
    const eeprom__base view(bytesOf(image), kImageSize);
    QCOMPARE(view.Get_StringFromEEPROM(3000),
             readable ? QString::fromLatin1(text) : QStringLiteral("ERROR_OBTAINING_PARAM"));
}

void tst_eeprom__base::textUsesTheDeviceCodePage()
{
    QByteArray image = ImageFixture::patterned(kImageSize);
    eeprom__base view(bytesOf(image), kImageSize);
    const QString text = QStringLiteral("Caf\u00e9 \u20ac5 \u201cA\u201d");
    view.Set_StringOnEEPROM(100, text);
    QCOMPARE(image.mid(100, text.size() + 1), hex("436166e9208035209341940000").left(text.size() + 1));
    // Reads back exactly, so a text edited and written back keeps its bytes.
    QCOMPARE(view.Get_StringFromEEPROM(100), text);

    // A character the code page lacks takes one byte, as '?'.
    view.Set_StringOnEEPROM(200, QStringLiteral("a\u4e2db"));
    QCOMPARE(image.mid(200, 4), QByteArray("a?b\0", 4));
}

void tst_eeprom__base::slotTextIsCutToItsSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("stored");
    QTest::newRow("under") << 16 << 10 << 10;
    QTest::newRow("at slot - 1") << 16 << 15 << 15;
    QTest::newRow("at slot") << 16 << 16 << 15;
    QTest::newRow("over") << 16 << 40 << 15;
    QTest::newRow("slot 136, 200 chars") << 136 << 200 << 127;
    QTest::newRow("slot 1") << 1 << 5 << 0;
}

void tst_eeprom__base::slotTextIsCutToItsSlot()
{
    QFETCH(int, slot);
    QFETCH(int, length);
    QFETCH(int, stored);
    QByteArray image = ImageFixture::patterned(kImageSize);
    const QByteArray before = image;
    SlotView view(bytesOf(image), kImageSize);
    const QString text(length, QChar('z'));
    view.setSlotText(4000, uint32_t(slot), text);
    QCOMPARE(image.mid(4000, stored), QByteArray(stored, 'z'));
    QCOMPARE(image.at(4000 + stored), '\0');
    for (int at : ImageFixture::changedOffsets(before, image))
        QVERIFY(at >= 4000 && at < 4000 + slot);
    QCOMPARE(view.Get_StringFromEEPROM(4000), text.left(stored));
}

void tst_eeprom__base::descriptionText_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QByteArray("Door A\0\x11\x22", 9) << "Door A";
    QTest::newRow("empty") << QByteArray("\0abc", 4) << "";
    QTest::newRow("31 then NUL") << (QByteArray(31, 'd') + '\0') << QString(31, 'd');
    QTest::newRow("32 non-zero") << QByteArray(32, 'e') << QString(31, 'e');
    QTest::newRow("code page") << QByteArray("\x80uro\0", 5) << QStringLiteral("\u20acuro");
}

void tst_eeprom__base::descriptionText()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, text);
    QByteArray image = ImageFixture::patterned(kImageSize);
    image.replace(304, slot.size(), slot);
    QCOMPARE(eeprom__base(bytesOf(image), kImageSize).Get_BaseSettings__Description_Str(), text);
}

void tst_eeprom__base::accessOutsideTheImage()
{
    QByteArray buffer = ImageFixture::patterned(1024 + 64);
    const QByteArray before = buffer;
    eeprom__base view(bytesOf(buffer), 1024); // the 64 bytes behind belong to someone else

    const QRegularExpression error("^ERROR IN eeprom__base::");
    QTest::ignoreMessage(QtDebugMsg, error);
    view.Set_ByteOnEEPROM(1024, 1);
    QTest::ignoreMessage(QtDebugMsg, error);
    view.Set_UInt16OnEEPROM(1023, 0x0101);
    QTest::ignoreMessage(QtDebugMsg, error);
    view.Set_UInt32OnEEPROM(1021, 0x01010101);
    QTest::ignoreMessage(QtDebugMsg, error);
    view.Set_UInt32OnEEPROM(0xFFFFFFFE, 0x01010101);
    QTest::ignoreMessage(QtDebugMsg, error);
    view.Set_StringOnEEPROM(1020, "abcd"); // needs 5 bytes, 4 are left
    const uchar ip[4] = {1, 2, 3, 4};
    QTest::ignoreMessage(QtDebugMsg, error);
    view.Set_IpAddressOnEEPROM(1022, ip);
    QCOMPARE(buffer, before);

    QTest::ignoreMessage(QtDebugMsg, error);
    QCOMPARE(view.Get_ByteFromEEPROM(5000), uchar(0));
    QTest::ignoreMessage(QtDebugMsg, error);
    QCOMPARE(view.Get_UInt16FromEEPROM(1023), uint16_t(0));
    QTest::ignoreMessage(QtDebugMsg, error);
    QCOMPARE(view.Get_UInt32FromEEPROM(1022), uint32_t(0));
    QTest::ignoreMessage(QtDebugMsg, error);
    QCOMPARE(view.Get_IpAddressStringFromEEPROM(1021), QStringLiteral("0.0.0.0"));
    QTest::ignoreMessage(QtDebugMsg, error);
    QCOMPARE(view.Get_StringFromEEPROM(1024), QString());

    // A text that fits exactly, and one that runs off the end while being read.
    view.Set_StringOnEEPROM(1020, "abc");
    QCOMPARE(buffer.mid(1020, 4), QByteArray("abc\0", 4));
    buffer.replace(1014, 10, QByteArray(10, 'x'));
    QCOMPARE(view.Get_StringFromEEPROM(1014), QStringLiteral("ERROR_OBTAINING_PARAM"));
    QCOMPARE(buffer.mid(1024), before.mid(1024));
}

void tst_eeprom__base::unboundView()
{
    eeprom__base view;
    QCOMPARE(view.Get_EepromMapPointer(), static_cast<uchar*>(nullptr));
    QCOMPARE(view.Get_EepromMapSize(), uint32_t(0));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN eeprom__base::"));
    QCOMPARE(view.Get_BaseSettings__Id(), uint16_t(0)); // first byte refused
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN eeprom__base::"));
    view.Set_ByteOnEEPROM(0, 1);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN eeprom__base::Set_EepromMapData"));
    const uchar source[4] = {1, 2, 3, 4};
    view.Set_EepromMapData(source);
}

QTEST_APPLESS_MAIN(tst_eeprom__base)
#include "tst_eeprom__base.moc"
