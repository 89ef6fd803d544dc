/*
 * Checks that the settings image of an IP interface 8128 keeps its fields at fixed offsets and in
 * fixed encodings. One model object is shared by the tests and refilled with a patterned image
 * before each of them. The section classes work as views on that image: a test places one at the
 * start of its block, calls a setter, then looks at the raw bytes and at the view's change flag.
 * The flag belongs to the view, so a new view starts with it clear.
 */
#include "devicemodel/eeprom_ip_interface_8128.h"
#include "devicemodel/eeprom_section_ip_interface_8128_settings.h"
#include "devicemodel/eeprom_section_tz8130_settings.h"

#include "common/testenv.h"
#include "fieldcases.h"
#include "imagefixture.h"

#include <QtTest>

#include <cstring>

namespace {

constexpr int Size = 1024;
// Block offsets count from the start of the image. This block is 160 bytes long and ends at 592,
// before the two-wire block begins at 608.
constexpr int IpBlock = 432;
constexpr int TwoWireBlock = 608;

} // namespace

class tst_eeprom_ip_interface_8128 : public QObject
{
    Q_OBJECT

    Eeprom_Ip_Interface_8128 m;
    // Hands out the model's own buffer, not a copy, so a test can plant and inspect raw bytes
    // behind the accessors.
    unsigned char* img() { return m.Get_EepromMapPointer(); }
    QByteArray snapshot() { return FieldCases::copy(img(), Size); }

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    // Qt Test runs this before each test function and each data row, so bytes written by one case
    // don't leak into the next.
    void init()
    {
        const QByteArray image = ImageFixture::patterned(Size);
        m.Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
    }

    void image()
    {
        // A new model starts zeroed, unlike m, which init() has already filled.
        Eeprom_Ip_Interface_8128 fresh;
        QCOMPARE(fresh.Get_EepromMapSize(), 1024u);
        const unsigned char* p = fresh.Get_EepromMapPointer();
        QVERIFY(std::all_of(p, p + Size, [](unsigned char b) { return b == 0; }));
        // The factory area is the last 128 bytes: 1024 - 128 = 896. The casts make this a
        // comparison of addresses.
        QCOMPARE(static_cast<const void*>(fresh.Get_FactoryAreaPointer()), static_cast<const void*>(p + 896));
        // The MAC address is the first six bytes of the factory area. The length is explicit
        // because the leading zero byte would end a string copy at once.
        std::memcpy(img() + 896, "\x00\x1a\x2b\x3c\x4d\x5e", 6);
        QCOMPARE(m.Get_BaseSettings__MacAddress_Str(), QString("00:1A:2B:3C:4D:5E"));
        // A copied model has its own buffer with equal content, so a later write to one doesn't
        // show in the other.
        Eeprom_Ip_Interface_8128 copy(m);
        QVERIFY(copy.Get_EepromMapPointer() != m.Get_EepromMapPointer());
        QCOMPARE(FieldCases::copy(copy.Get_EepromMapPointer(), Size), snapshot());
    }

    void ipInterfaceNumbers_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("width");
        QTest::addColumn<quint64>("value");
        QTest::newRow("concierge address 192.168.1.20") << 0 << IpBlock + 0 << 4 << quint64(0xC0A80114);
        QTest::newRow("concierge port 50000") << 1 << IpBlock + 6 << 2 << quint64(50000);
        // The two bytes differ, so a swapped order would give 0x0201 and fail.
        QTest::newRow("calibration port 0x0102") << 2 << IpBlock + 144 << 2 << quint64(0x0102);
    }

    // Address: first dotted number first; ports big-endian; each setter raises the change flag.
    void ipInterfaceNumbers()
    {
        QFETCH(int, field);
        QFETCH(int, at);
        QFETCH(int, width);
        QFETCH(quint64, value);
        eeprom_section_ip_interface_8128_settings block(img() + IpBlock);
        FieldCases::checkNumber(
            img(), Size, at, width, FieldCases::Order::Big, value,
            [&](quint64 v) {
                // The row's field number picks the setter; the getter below must use the same
                // numbering.
                if (field == 0)
                    block.Set_ConciergeServerIpAddress(uint32_t(v));
                else if (field == 1)
                    block.Set_ConciergeServerPort(uint16_t(v));
                else
                    block.Set_Sdk8129ProtocolUdpPort(uint16_t(v));
            },
            [&]() -> quint64 {
                if (field == 0)
                    return block.Get_ConciergeServerIpAddress();
                if (field == 1)
                    return block.Get_ConciergeServerPort();
                return block.Get_Sdk8129ProtocolUdpPort();
            });
        QCOMPARE(int(block.content_changed), 1);
    }

    // Writing the stored value changes nothing, the flag included.
    void unchangedValuesKeepTheFlag()
    {
        eeprom_section_ip_interface_8128_settings block(img() + IpBlock);
        block.Set_ConciergeServerPort(block.Get_ConciergeServerPort());
        block.Set_ConciergeServerIpAddress(block.Get_ConciergeServerIpAddress());
        block.Set_Sdk8129ProtocolUdpPort(block.Get_Sdk8129ProtocolUdpPort());
        QCOMPARE(int(block.content_changed), 0);
        // The cast wraps 65535 to 0, so the new value differs from the stored one whatever the
        // pattern holds.
        block.Set_ConciergeServerPort(uint16_t(block.Get_ConciergeServerPort() + 1));
        QCOMPARE(int(block.content_changed), 1);
    }

    void twoWireReads_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("busIn");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("openDoor");
        QTest::addColumn<bool>("busOut");
        QTest::newRow("zero") << 0 << false << false << false << false;
        QTest::newRow("one") << 1 << true << true << false << false;
        QTest::newRow("two") << 2 << true << true << false << false;
        QTest::newRow("0xAA") << 0xAA << true << true << true << true;
    }

    // Bus-in and video mode: any non-zero byte; open-door mode and the 8136N output: only 0xAA.
    void twoWireReads()
    {
        QFETCH(int, stored);
        QFETCH(bool, busIn);
        QFETCH(bool, video);
        QFETCH(bool, openDoor);
        QFETCH(bool, busOut);
        // Puts the same byte into the four mode fields at 608 to 611, so one row exercises the
        // four getters.
        std::memset(img() + TwoWireBlock, stored, 4);
        eeprom_section_tz8130_settings block(img() + TwoWireBlock);
        QCOMPARE(block.Get_BusInMode(), busIn);
        QCOMPARE(block.Get_VideoMode(), video);
        QCOMPARE(block.Get_OpenDoorMode(), openDoor);
        QCOMPARE(block.Get_BusOut8136nEnabled(), busOut);
    }

    void twoWireWrites_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("stored");
        QTest::newRow("bus-in main") << 0 << 1 << 1;
        QTest::newRow("bus-in local") << 0 << 0 << 0;
        QTest::newRow("video balanced") << 1 << 1 << 1;
        QTest::newRow("video coax") << 1 << 0 << 0;
        // The two switches that read as on only for 0xAA must also store 0xAA; a plain 1 would
        // read back as off.
        QTest::newRow("open door special") << 2 << 1 << 0xAA;
        QTest::newRow("open door normal") << 2 << 0 << 0;
        QTest::newRow("8136N enabled") << 3 << 1 << 0xAA;
        QTest::newRow("8136N disabled") << 3 << 0 << 0;
    }

    void twoWireWrites()
    {
        QFETCH(int, field);
        QFETCH(int, argument);
        QFETCH(int, stored);
        // No row stores 0x33, so the first write is a real change even where the expected byte is
        // 0.
        img()[TwoWireBlock + field] = 0x33;
        eeprom_section_tz8130_settings block(img() + TwoWireBlock);
        const QByteArray before = snapshot();
        const auto write = [&] {
            switch (field) {
            case 0:
                block.Set_BusInMode(uchar(argument));
                break;
            case 1:
                block.Set_VideoMode(uchar(argument));
                break;
            case 2:
                block.Set_OpenDoorMode(argument != 0);
                break;
            default:
                block.Set_BusOut8136nEnabled(argument != 0);
                break;
            }
        };
        write();
        QCOMPARE(int(img()[TwoWireBlock + field]), stored);
        // Catches a one-byte field that is written too wide and spills into its neighbour.
        FieldCases::checkOnlyChanged(before, img(), Size, TwoWireBlock + field, 1);
        QCOMPARE(int(block.content_changed), 1);
        // The same value again leaves the flag as the page reset it.
        block.content_changed = 0;
        write();
        QCOMPARE(int(block.content_changed), 0);
    }

    // 0x01 is non-zero yet reads as normal mode. Switching the mode on must replace it with 0xAA;
    // taking non-zero for "already on" would leave the mode off.
    void openDoorNormalForOtherBytes()
    {
        img()[TwoWireBlock + 2] = 0x01;
        eeprom_section_tz8130_settings block(img() + TwoWireBlock);
        QVERIFY(!block.Get_OpenDoorMode());
        block.Set_OpenDoorMode(true);
        QCOMPARE(int(img()[TwoWireBlock + 2]), 0xAA);
        QCOMPARE(int(block.content_changed), 1);
    }

    // Blocks never reach past their own length.
    void blocksStayInside()
    {
        eeprom_section_tz8130_settings block(img() + TwoWireBlock);
        const QByteArray before = snapshot();
        // Expected messages have to be registered before the call that prints them, and the test
        // fails if one doesn't arrive.
        QTest::ignoreMessage(QtDebugMsg, "eeprom_section::SetByte");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("outside the image"));
        // Valid offsets are 0 to 15, so 16 is the first one refused. Unchecked, it would land on
        // image offset 608 + 16 = 624.
        block.SetByte(16, 1);
        QCOMPARE(snapshot(), before);
        QVERIFY(block.Get_EepromMapSize() == 16);
        eeprom_section_ip_interface_8128_settings ipBlock(img() + IpBlock);
        QVERIFY(ipBlock.Get_EepromMapSize() == 160);
    }
};

QTEST_GUILESS_MAIN(tst_eeprom_ip_interface_8128)
#include "tst_eeprom_ip_interface_8128.moc"
