/*
 * Checks the device lists behind a panel's call buttons by running CallButtonAssignments on an
 * image held in memory, with no window and no network. A test builds a TestImage, loads it through
 * panel(), hands that panel and the list of a Site to CallButtonAssignments, then compares the
 * answers and the bytes read back with bytes(). Online the candidates come from the device
 * records, offline from the images stored with them. Edits land in the panel object itself, so
 * later checks in a test see what earlier calls wrote.
 */
#include "common/testbytes.h"
#include "common/testdevicelist.h"
#include "common/testimage.h"

#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "forms/callbuttonassignments.h"
#include "registry/norvadevices.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

using TestBytes::of;

namespace {

// Record of button b: 16 entries of {ID LE, IPv4} from image 1152 + 97 b, count at + 96.
constexpr int Map = 1152;
// Sixteen entries of 6 bytes take 96 bytes and the count takes one more. Entry i starts at 6 * i,
// so the last one runs from 90 to 95.
constexpr int Record = 97;
// Button b has its SIP element at this offset plus 64 * b, the ID as text at its start and the
// call type in byte 63: for button 2 that is 6560 and 6623.
constexpr int Sip = 6432;

struct Site : TestDeviceList
{
    // The site of most cases: two intercoms, a module, an 8116, a door panel, a new intercom.
    Site()
    {
        add(5, 0xAA, 21, 5, "Flat 5");
        add(6, 0xDD, 24, 6, "Flat 6");
        add(7, 0xCC, 20, 7, "");
        add(8, 0xAA, 27, 8, "Flat 8 (8116)");
        add(301, 0xBB, 16, 31, "Gate");
        // Same type and model numbers as device 5, yet candidatesOnline() expects it to be left
        // out, so the ID 65535 is what decides.
        add(65535, 0xAA, 21, 9, "New");
    }
};

std::unique_ptr<Eeprom_OutdoorPanel__8107> panel(const QByteArray& image)
{
    auto p = std::make_unique<Eeprom_OutdoorPanel__8107>();
    p->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
    return p;
}

QByteArray bytes(const Eeprom_OutdoorPanel__8107& p, int offset, int length)
{
    // This constructor copies the bytes, so a snapshot keeps the old content while the panel is
    // edited. Offset and length must stay inside the map.
    return QByteArray(reinterpret_cast<const char*>(p.Get_EepromMapPointer()) + offset, length);
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class tst_callbuttonassignments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void candidatesOnline();
    void addWritesEntryAndCount();
    void sixteenDevicesAtMost_data();
    void sixteenDevicesAtMost();
    void removeMiddleEntry();
    void labelsOfListedDevices();
    void offlineFromImages();
    void identifyButtons_data();
    void identifyButtons();
    void differ_data();
    void differ();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_callbuttonassignments::init()
{
    // Runs before each test and data row. The reset deletes the previous directory with its
    // content, so no row sees files of another.
    m_dir.reset(new QTemporaryDir);
    qputenv("LUMAQ_PROGRAM_DIR", m_dir->path().toLocal8Bit());
}

void tst_callbuttonassignments::candidatesOnline()
{
    Site s;
    auto p = panel(TestImage(16, 2, 5, 0));
    CallButtonAssignments calls(p.get(), &s.devices, false);
    QCOMPARE(sorted(calls.available(40)), (QStringList{"5 -  Flat 5", "6 -  Flat 6", "7 -  "}));
    QVERIFY(calls.available(42).isEmpty()); // not a chooser button
}

void tst_callbuttonassignments::addWritesEntryAndCount()
{
    Site s;
    auto p = panel(TestImage(16, 2, 5, 0));
    CallButtonAssignments calls(p.get(), &s.devices, false);
    unsigned short id = 0;
    QCOMPARE(calls.add(40, "6 -  Flat 6", &id), CallButtonAssignments::Add::Added);
    QCOMPARE(id, 6);
    QCOMPARE(calls.add(40, "5 -  Flat 5"), CallButtonAssignments::Add::Added);
    // Button index 40 has its record at 1152 + 97 * 40 = 5032. The entries stand in the order they
    // were added, 6 before 5, not sorted by ID.
    QCOMPARE(bytes(*p, Map + Record * 40, 12), of({6, 0, 10, 0, 0, 6, 5, 0, 10, 0, 0, 5}));
    QCOMPARE(uint8_t(bytes(*p, Map + Record * 40 + 96, 1).at(0)), uint8_t(2));
    QCOMPARE(calls.available(40), QStringList{"7 -  "});
    // A device the list does not know is stored with address 0.0.0.0.
    QCOMPARE(calls.add(0, "999 -  Gone"), CallButtonAssignments::Add::Added);
    QCOMPARE(bytes(*p, Map, 6), of({0xE7, 0x03, 0, 0, 0, 0}));
}

void tst_callbuttonassignments::sixteenDevicesAtMost_data()
{
    QTest::addColumn<uint8_t>("storedCount");
    QTest::newRow("sixteen entries") << uint8_t(16);
    QTest::newRow("damaged count 200") << uint8_t(200);
}

void tst_callbuttonassignments::sixteenDevicesAtMost()
{
    QFETCH(uint8_t, storedCount);
    Site s;
    TestImage image(16, 2, 5, 0);
    for (int i = 0; i < 16; ++i)
        image.pokeU16Le(Map + Record * 3 + 6 * i, uint16_t(100 + i));
    image.pokeByte(Map + Record * 3 + 96, storedCount);
    image.pokeU16Le(Map + Record * 4, 0x4242); // the next record must stay as it is
    auto p = panel(image);
    const QByteArray before = bytes(*p, 0, 0x8000);
    CallButtonAssignments calls(p.get(), &s.devices, false);
    QCOMPARE(calls.count(3), 16);
    QCOMPARE(calls.entryId(3, 15), 115);
    // Index 16 would start on the count byte and reach into the next record, so it has to give 0
    // and not the bytes found there.
    QCOMPARE(calls.entryId(3, 16), 0);
    QCOMPARE(calls.add(3, "5 -  Flat 5"), CallButtonAssignments::Add::Full);
    QCOMPARE(bytes(*p, 0, 0x8000), before);
    // The count is limited to 16 before it is lowered: a stored 200 must end as 15, not 199, and
    // the shift must stop before record 4.
    QCOMPARE(calls.remove(3, 115), 15);
    QCOMPARE(uint8_t(bytes(*p, Map + Record * 3 + 96, 1).at(0)), uint8_t(15));
    QCOMPARE(bytes(*p, Map + Record * 4, 2), of({0x42, 0x42}));
}

void tst_callbuttonassignments::removeMiddleEntry()
{
    Site s;
    TestImage image(16, 2, 5, 0);
    image.poke(Map + Record * 7, of({5, 0, 10, 0, 0, 5, 6, 0, 10, 0, 0, 6, 7, 0, 10, 0, 0, 7}));
    image.pokeByte(Map + Record * 7 + 96, 3);
    auto p = panel(image);
    CallButtonAssignments calls(p.get(), &s.devices, false);
    bool offer = false;
    QCOMPARE(calls.remove(7, 6, &offer), 1);
    QVERIFY(offer);
    QCOMPARE(bytes(*p, Map + Record * 7, 18), of({5, 0, 10, 0, 0, 5, 7, 0, 10, 0, 0, 7, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(uint8_t(bytes(*p, Map + Record * 7 + 96, 1).at(0)), uint8_t(2));
    // The variable still holds true from the first call, so this also shows that a failed removal
    // sets it to false.
    QCOMPARE(calls.remove(7, 999, &offer), -1);
    QVERIFY(!offer); // unknown to the list: not offered again
}

void tst_callbuttonassignments::labelsOfListedDevices()
{
    Site s;
    auto p = panel(TestImage(16, 2, 5, 0));
    CallButtonAssignments calls(p.get(), &s.devices, false);
    QCOMPARE(calls.tableLabel(5), QString("5 -  Flat 5"));
    // An empty description becomes a fixed text in the table, while available() leaves it blank as
    // "7 -  ".
    QCOMPARE(calls.tableLabel(7), QString("7 -  NO DESCRIPTION"));
    QCOMPARE(calls.tableLabel(4321), QString("4321 -  NO DESCRIPTION"));
}

void tst_callbuttonassignments::offlineFromImages()
{
    // Offline the IDs, descriptions and addresses come from the stored images, which may differ
    // from the records.
    Site s;
    s.devices.ClearDeviceList();
    s.add(5, 0xAA, 21, 5, "record name")
        .image(TestImage(21, 2, 0, 0).deviceId(55).ip(192, 168, 0, 55).pokeText(304, "Image name"));
    s.add(7, 0xCC, 20, 7, "").image(TestImage(20, 1, 0, 0).deviceId(77).ip(192, 168, 0, 77).pokeText(304, "IO"));
    auto p = panel(TestImage(16, 2, 5, 0));
    CallButtonAssignments calls(p.get(), &s.devices, true);
    QCOMPARE(sorted(calls.available(0)), (QStringList{"55 -  Image name", "77 -  IO"}));
    QCOMPARE(calls.add(0, "77 -  IO"), CallButtonAssignments::Add::Added);
    QCOMPARE(calls.add(0, "55 -  Image name"), CallButtonAssignments::Add::Added);
    QCOMPARE(calls.add(0, "12 -  nowhere"), CallButtonAssignments::Add::Added);
    // The addresses follow the image IDs 77 and 55, not the record IDs 7 and 5; ID 12 matches no
    // image and gets 0.0.0.0.
    QCOMPARE(bytes(*p, Map, 18),
             of({77, 0, 192, 168, 0, 77, 55, 0, 192, 168, 0, 55, 12, 0, 0, 0, 0, 0}));
    QCOMPARE(calls.tableLabel(55), QString("55 -  Image name"));
}

void tst_callbuttonassignments::identifyButtons_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("identifiable");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << false << "";
    QTest::newRow("external 1") << 1 << true << "EXT. 1";
    QTest::newRow("external 7") << 7 << true << "EXT. 7";
    QTest::newRow("external 40") << 40 << true << "EXT. 40";
    QTest::newRow("internal 1") << 41 << true << "INT. 1";
    QTest::newRow("internal 2") << 42 << true << "INT. 2";
    QTest::newRow("43, no chooser entry") << 43 << false << "";
    QTest::newRow("65535") << 65535 << false << "";
}

void tst_callbuttonassignments::identifyButtons()
{
    QFETCH(int, number);
    QFETCH(bool, identifiable);
    QFETCH(QString, text);
    QCOMPARE(CallButtonAssignments::isIdentifiable(uint16_t(number)), identifiable);
    if (identifiable) {
        QCOMPARE(CallButtonAssignments::buttonText(uint16_t(number)), text);
        // Numbers count from 1 and button indexes from 0: number 41, "INT. 1", is index 40.
        QVERIFY(CallButtonAssignments::isChooserButton(number - 1));
    }
}

void tst_callbuttonassignments::differ_data()
{
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<bool>("differs");
    const TestImage base = TestImage(16, 2, 5, 0).pokeText(Sip + 64 * 2, "201");
    QTest::newRow("same") << base.bytes() << false;
    QTest::newRow("another SIP call type") << TestImage(base).pokeByte(Sip + 64 * 2 + 63, 1).bytes() << true;
    QTest::newRow("another SIP ID") << TestImage(base).pokeText(Sip + 64 * 2, "202").bytes() << true;
    QTest::newRow("a SIP element on button 43") << TestImage(base).pokeText(Sip + 64 * 43, "9").bytes() << true;
    // Byte 90 is the first byte of entry 15. With a count of 0 it is not in use, but the device
    // lists are compared byte for byte.
    QTest::newRow("a device list byte behind the count")
        << TestImage(base).pokeByte(Map + Record * 43 + 90, 1).bytes() << true;
    // SIP IDs are compared as text: "201" ends at byte 3, so a change in byte 20 is no difference.
    QTest::newRow("bytes behind a SIP ID's NUL") << TestImage(base).pokeByte(Sip + 64 * 2 + 20, 7).bytes() << false;
}

void tst_callbuttonassignments::differ()
{
    QFETCH(QByteArray, edited);
    QFETCH(bool, differs);
    auto device = panel(TestImage(16, 2, 5, 0).pokeText(Sip + 64 * 2, "201"));
    auto work = panel(edited);
    QCOMPARE(CallButtonAssignments::differ(*work, *device), differs);
}

QTEST_GUILESS_MAIN(tst_callbuttonassignments)
#include "tst_callbuttonassignments.moc"
