/*
 * Checks how NorvaNetwork::PropagateDeviceIdentityChange carries a device's new ID, IP,
 * description and relay names into the images and files held for the other listed devices. A
 * typical test builds byte fixtures with the static helpers, registers them through add(), calls
 * propagate() and reads the device list back to compare bytes and rewrite flags. The changed
 * device has to be registered with its old values first, because propagate() hands over only a MAC
 * and the new image, so what counts as old comes from the list. init() and cleanup() give a test
 * its own list and network object, so no record passes from one test to the next.
 */
#include "network/norvanetwork.h"

#include "common/debuglogcapture.h"
#include "network/command.h"
#include "registry/norvadevices.h"

#include <QMutex>
#include <QSignalSpy>
#include <QWaitCondition>
#include <QtTest>

#include <cstring>

// Offline propagation of a device's identity change into the stored images and setting files of
// the other listed devices. The fixtures are built here from the documented layouts, at literal
// offsets: common header (ID little-endian at 288, IP at 272, description at 304, firmware at 48-50,
// MAC in the last 128 bytes); door-panel outputs section (8102 at 5632, 8107 at 5632: +0 remotized,
// +2 remote ID big-endian, +4 remote IP, relay names at +208 and +256); intercom OUT1 at 13568
// (+40 remotized, +42 remote ID big-endian, +44 IP); I/O module OUT1 at 1280 and OUT2 at 1360 (names
// at +6); action files (160-byte header, record at 160: type, ID +2, relay number +4, IP +8, name
// +12, relay name +140); address books (160-byte header, 1024-byte elements: type 1 ID +2, IP +4,
// name +8; 11-byte trailer); apartments tables (160-byte header, 172-byte rows: byte 0 in use, count at 40,
// entries {ID, IP} from 44, 11-byte trailer).
class tst_norvanetwork_settings_propagation : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void identityReachesEveryKindOfReference();
    void duplicateIdsUseEachTargetsOwnFiles();
    void shortFilesAndLongCountsAreNeverOverrun();
    void descriptionOnlyChange();
    void debugLinesShowDescriptionsInTheDeviceCodePage();
    void relayNameOnlyChange_data();
    void relayNameOnlyChange();
    void nothingChanged();
    void firmwareGates_data();
    void firmwareGates();
    void unknownTargetModelStopsTheWalk();
    void unknownChangedModelTouchesNothing();
    void shortImagesAreRefusedOrSkipped();

private:
    // Plain description of one device, from which both the list record and the image bytes are
    // made, so the two agree unless a test alters one of them. It is filled by position, so the
    // member order matters; firmware comes last with a default so that most fixtures can leave it
    // out.
    struct Dev
    {
        QString mac;
        unsigned short id;
        unsigned short model;
        unsigned char type;
        QByteArray ip;
        QByteArray description;
        QByteArray firmware = QByteArray::fromHex("000802"); // patch, minor, major: 2.8.0
    };

    static uint32_t sizeOf(unsigned short model);
    static QByteArray image(const Dev& d);
    static QByteArray actionFile(uint16_t type, uint16_t id, const QByteArray& ip, const QByteArray& name,
                                 uint32_t relay = 1, const QByteArray& relayName = QByteArray());
    static QByteArray addressBook(uint16_t type, uint16_t id, const QByteArray& ip, const QByteArray& name);
    static QByteArray apartments(int rows);
    static void putBe16(QByteArray& b, int at, uint16_t v);
    static void putLe16(QByteArray& b, int at, uint16_t v);
    static uint16_t le16(const QByteArray& b, int at);
    static uint16_t be16(const QByteArray& b, int at);
    static QByteArray text(const QByteArray& b, int at);

    void add(const Dev& d, const QByteArray& imageBytes, const QList<QPair<QString, QByteArray>>& files = {});
    QByteArray storedImage(const QString& mac);
    bool imageFlag(const QString& mac);
    QByteArray localFile(const QString& mac, const QString& name, QByteArray* remote = nullptr);
    bool forced(const QString& mac, const QString& name);
    void propagate(const Dev& changed, const QByteArray& newImage);

    // Owned by the test and recreated in init(). m_net receives this pointer as well as the
    // addresses of the command, mutex and wait members, so all of them have to outlive it.
    NorvaDevices* m_devices = nullptr;
    Command m_received;
    Command m_sent;
    QMutex m_mutex;
    QWaitCondition m_wait;
    NorvaNetwork* m_net = nullptr;
};

namespace {

// Setting files are found by these exact names in a device's file table, so a name has to be the
// same in add(), localFile() and forced(). The "address_book" prefix also decides in
// firmwareGates() which kind of content is built.
const QString kEvent = QStringLiteral("action_settings__in1__status_changed_to_on__standby_state");
const QString kEvent2 = QStringLiteral("action_settings__outcoming_call_started");
const QString kKey = QStringLiteral("action_settings__button_key__short_pressure__standby_state");
const QString kCameras = QStringLiteral("address_book__cameras");
const QString kThermostat = QStringLiteral("address_book__thermostat_cold");
const QString kApartments = QStringLiteral("apartments_table");

QByteArray ipOf(int a, int b, int c, int d)
{
    return QByteArray(1, char(a)) + char(b) + char(c) + char(d);
}

} // namespace

// Image length by model number. Models not listed get 32768 bytes, which covers 16, 17 and 18 as
// well as the made-up model 99. The length matters twice: it places the MAC 128 bytes before the
// end, and shortImagesAreRefusedOrSkipped() relies on 32767 being one byte too few for model 16.
uint32_t tst_norvanetwork_settings_propagation::sizeOf(unsigned short model)
{
    switch (model) {
    case 20:
        return 8192;
    case 23:
        return 1024;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
        return 131072;
    default:
        return 32768;
    }
}

// High byte first, as used for the model number and for the remote IDs inside output sections: 100
// is stored as 00 64. The array must already reach at + 1.
void tst_norvanetwork_settings_propagation::putBe16(QByteArray& b, int at, uint16_t v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xFF);
}

// Low byte first, as used for a device's own ID and for the IDs in setting files: 100 is stored as
// 64 00. Mixing this up with putBe16() would make a reference to 100 read as 25600, and it would
// match nothing.
void tst_norvanetwork_settings_propagation::putLe16(QByteArray& b, int at, uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

uint16_t tst_norvanetwork_settings_propagation::le16(const QByteArray& b, int at)
{
    // The bytes go through uint8_t before they are combined. With a signed char, a byte of 0x80 or
    // more would be sign-extended and would set the whole upper half of the result.
    return uint16_t(uint8_t(b.at(at)) | (uint8_t(b.at(at + 1)) << 8));
}

uint16_t tst_norvanetwork_settings_propagation::be16(const QByteArray& b, int at)
{
    return uint16_t((uint8_t(b.at(at)) << 8) | uint8_t(b.at(at + 1)));
}

// Reads a zero-terminated text. The fixtures are zero-filled and their texts are shorter than the
// fields, so a terminator follows; comparing this way also shows that a shorter new name leaves no
// tail of the old one behind.
QByteArray tst_norvanetwork_settings_propagation::text(const QByteArray& b, int at)
{
    const int end = b.indexOf('\0', at);
    return b.mid(at, end - at);
}

// Builds a zero-filled image holding only the common header fields and the MAC. Each replace()
// removes as many bytes as it inserts, so the length and all later offsets stay put; this needs a
// 4-byte IP, 3-byte firmware and 6-byte MAC in the Dev. Output sections are left empty, and a test
// that wants relay names or references writes them afterwards.
QByteArray tst_norvanetwork_settings_propagation::image(const Dev& d)
{
    QByteArray b(int(sizeOf(d.model)), '\0');
    putBe16(b, 32, d.model);
    b.replace(48, 3, d.firmware);
    b.replace(272, 4, d.ip);
    putLe16(b, 288, d.id);
    b.replace(304, d.description.size(), d.description);
    // For a 32768-byte image the MAC lands at 32640. The colons are removed first, so
    // "02:00:00:00:00:01" becomes the six bytes 02 00 00 00 00 01.
    b.replace(b.size() - 128, 6, QByteArray::fromHex(d.mac.toLatin1().replace(':', "")));
    return b;
}

// Builds an action file with a single 512-byte record at 160, 672 bytes in all. Type 3 aims at a
// relay and has a relay number between ID and IP, so its IP is at 168, its name at 172 and its
// relay name at 300. The other types have no relay number, which moves the IP to 164 and the name
// to 168.
QByteArray tst_norvanetwork_settings_propagation::actionFile(uint16_t type, uint16_t id, const QByteArray& ip,
                                                             const QByteArray& name, uint32_t relay,
                                                             const QByteArray& relayName)
{
    QByteArray f(160 + 512, '\0');
    putLe16(f, 160, type);
    putLe16(f, 162, id);
    f[164] = char(relay);
    if (type == 3) {
        f.replace(168, 4, ip);
        f.replace(172, name.size(), name);
        f.replace(300, relayName.size(), relayName);
    } else {
        // This overwrites the relay number stored at 164 above, which is why the relay argument
        // has no effect for types other than 3.
        f.replace(164, 4, ip);
        f.replace(168, name.size(), name);
    }
    return f;
}

// Fills the first of two 1024-byte elements and leaves the second empty, followed by the 11-byte
// trailer: 160 + 2048 + 11 = 2219 bytes. The relay-type element has other offsets and is built by
// hand in relayNameOnlyChange().
QByteArray tst_norvanetwork_settings_propagation::addressBook(uint16_t type, uint16_t id, const QByteArray& ip,
                                                              const QByteArray& name)
{
    QByteArray f(160 + 2 * 1024 + 11, '\0');
    putLe16(f, 160, type);
    putLe16(f, 162, id);
    f.replace(164, 4, ip);
    f.replace(168, name.size(), name);
    return f;
}

// An empty table in which no row is in use; two rows give 160 + 344 + 11 = 515 bytes. A row has
// room for 16 entries of 8 bytes, since (172 - 44) / 8 = 16.
QByteArray tst_norvanetwork_settings_propagation::apartments(int rows)
{
    return QByteArray(160 + rows * 172 + 11, '\0');
}

void tst_norvanetwork_settings_propagation::init()
{
    m_devices = new NorvaDevices();
    m_net = new NorvaNetwork(m_devices, &m_received, &m_sent, &m_mutex, &m_wait);
}

void tst_norvanetwork_settings_propagation::cleanup()
{
    // The thread is stopped before the object goes, and the network object is deleted before the
    // list it points to; the reverse order would leave it with a dangling pointer.
    m_net->stopThread();
    delete m_net;
    m_net = nullptr;
    delete m_devices;
    m_devices = nullptr;
}

// Registers a device and gives it a model, an image and its files. The record has to be in the
// list before the setters run, because they look it up by MAC. The model is set separately from
// the image, so a test can pair a model with an empty or cut image.
void tst_norvanetwork_settings_propagation::add(const Dev& d, const QByteArray& imageBytes,
                                                const QList<QPair<QString, QByteArray>>& files)
{
    NorvaDevice r;
    const QByteArray mac = QByteArray::fromHex(d.mac.toLatin1().replace(':', ""));
    std::memcpy(r.MacAddress, mac.constData(), 6);
    r.DeviceID = d.id;
    r.TypeOfDevice = d.type;
    std::memcpy(r.IpAddress, d.ip.constData(), 4);
    m_devices->AddOrReplaceDevice(r); // a new record starts without files
    m_devices->SetDeviceParameter_DeviceModel(d.mac, d.model);
    m_devices->SetDeviceParameter_DeviceEepromMap(d.mac, imageBytes);
    NorvaDevice_FileManager* table = m_devices->GetDeviceParameter_OfflineMode_FileManager(d.mac);
    for (const auto& f : files)
        table->AddFile(f.first, f.second);
}

QByteArray tst_norvanetwork_settings_propagation::storedImage(const QString& mac)
{
    return m_devices->GetDeviceInfo(mac).EepromMap;
}

bool tst_norvanetwork_settings_propagation::imageFlag(const QString& mac)
{
    return m_devices->GetDeviceParameter_OfflineMode_UpdateEepromFlag(mac);
}

// Returns the local copy and, if a pointer is given, also fetches the remote copy. Tests use the
// second one to tell files whose two copies are both rewritten from those where only the local one
// is.
QByteArray tst_norvanetwork_settings_propagation::localFile(const QString& mac, const QString& name,
                                                            QByteArray* remote)
{
    QByteArray local;
    m_devices->GetDeviceParameter_OfflineMode_FileManager(mac)->Get_File(name, true, remote != nullptr, &local,
                                                                         remote);
    return local;
}

bool tst_norvanetwork_settings_propagation::forced(const QString& mac, const QString& name)
{
    return m_devices->GetDeviceParameter_OfflineMode_FileManager(mac)->Get_ForceRewriteFlag(name) != 0;
}

// Only the MAC of the changed Dev is used, so tests pass the old Dev here and put the new values
// in the image. The size goes along separately, which lets a test hand over an image that is too
// short.
void tst_norvanetwork_settings_propagation::propagate(const Dev& changed, const QByteArray& newImage)
{
    m_net->PropagateDeviceIdentityChange(changed.mac, reinterpret_cast<const unsigned char*>(newImage.constData()),
                                         uint32_t(newImage.size()));
}

void tst_norvanetwork_settings_propagation::identityReachesEveryKindOfReference()
{
    // The changed device: an 8107 door panel, ID 100 -> 101, IP .10 -> .11, "Gate" -> "Main gate",
    // relay 1 named "Door".
    const Dev gate{QStringLiteral("02:00:00:00:00:01"), 100, 16, 0xBB, ipOf(10, 0, 0, 10), "Gate"};
    QByteArray gateImage = image(gate);
    gateImage.replace(5632 + 208, 5, QByteArray("Door\0", 5));
    add(gate, gateImage);

    // 8102 panel: relay 1 drives the gate's relay; apartments table and an event action aim at it.
    const Dev p8102{QStringLiteral("02:00:00:00:00:02"), 200, 18, 0xBB, ipOf(10, 0, 0, 20), "Lobby"};
    QByteArray p8102Image = image(p8102);
    p8102Image[5632] = 1;
    putBe16(p8102Image, 5634, 100);
    p8102Image.replace(5636, 4, ipOf(10, 0, 0, 10));
    QByteArray apt = apartments(2);
    apt[160] = 1;        // row 0 in use
    apt[160 + 40] = 2;   // two entries
    // The gate is put in the second entry, at 160 + 44 + 8 = 212, and the first is left zero, so a
    // search that stops at the first entry fails the check below.
    putLe16(apt, 160 + 44 + 8, 100);
    apt.replace(160 + 44 + 8 + 2, 4, ipOf(10, 0, 0, 10));
    // The record starts with "Old name" although the gate's relay 1 is called "Door" both before
    // and after. The check for "Door" therefore shows that the relay name is taken from the gate's
    // image along with the identity, even when the name itself did not change.
    add(p8102, p8102Image,
        {{kApartments, apt}, {kEvent, actionFile(3, 100, ipOf(10, 0, 0, 10), "Gate", 1, "Old name")}});

    // 8113 intercom: OUT1 drives the gate, an address-book element and a key action aim at it.
    const Dev flat{QStringLiteral("02:00:00:00:00:03"), 300, 17, 0xAA, ipOf(10, 0, 0, 30), "Flat 1"};
    QByteArray flatImage = image(flat);
    flatImage[13568 + 40] = 1;
    // The remote ID in an output is big-endian, unlike the ID in the intercom's own header. Here
    // it sits at 13610, between the remotized byte at 13608 and the IP at 13612.
    putBe16(flatImage, 13568 + 42, 100);
    flatImage.replace(13568 + 44, 4, ipOf(10, 0, 0, 10));
    add(flat, flatImage,
        {{kCameras, addressBook(1, 100, ipOf(10, 0, 0, 10), "Gate")},
         {kKey, actionFile(6, 100, ipOf(10, 0, 0, 10), "Gate")}});

    // 8127 module: OUT1 drives the gate.
    const Dev module{QStringLiteral("02:00:00:00:00:04"), 400, 20, 0xCC, ipOf(10, 0, 0, 40), "IO"};
    QByteArray moduleImage = image(module);
    moduleImage[1280 + 40] = 1;
    putBe16(moduleImage, 1280 + 42, 100);
    moduleImage.replace(1280 + 44, 4, ipOf(10, 0, 0, 10));
    add(module, moduleImage);

    // 8128 interface: never changed, even with bytes that look like a reference.
    const Dev bridge{QStringLiteral("02:00:00:00:00:05"), 500, 23, 0xEE, ipOf(10, 0, 0, 50), "Bridge"};
    add(bridge, image(bridge));
    const QByteArray bridgeBefore = storedImage(bridge.mac);

    Dev newGate = gate;
    newGate.id = 101;
    newGate.ip = ipOf(10, 0, 0, 11);
    newGate.description = "Main gate";
    QByteArray newGateImage = image(newGate);
    // image() starts from zeros, so the relay name has to be written again. Without this line the
    // new image would carry an empty name for relay 1, and the case would no longer be one of an
    // unchanged name.
    newGateImage.replace(5632 + 208, 5, QByteArray("Door\0", 5));
    propagate(gate, newGateImage);

    // The changed device's own new image is stored and marked.
    QCOMPARE(storedImage(gate.mac), newGateImage);
    QVERIFY(imageFlag(gate.mac));

    // 8102: relay reference, apartments entry, action record with identity and relay name.
    const QByteArray p = storedImage(p8102.mac);
    QCOMPARE(be16(p, 5634), uint16_t(101));
    QCOMPARE(p.mid(5636, 4), ipOf(10, 0, 0, 11));
    QVERIFY(imageFlag(p8102.mac));
    QByteArray aptRemote;
    const QByteArray aptLocal = localFile(p8102.mac, kApartments, &aptRemote);
    QCOMPARE(le16(aptLocal, 160 + 52), uint16_t(101));
    QCOMPARE(aptLocal.mid(160 + 54, 4), ipOf(10, 0, 0, 11));
    QCOMPARE(le16(aptRemote, 160 + 52), uint16_t(100)); // the apartments table: local copy only
    QVERIFY(forced(p8102.mac, kApartments));
    QByteArray eventRemote;
    const QByteArray event = localFile(p8102.mac, kEvent, &eventRemote);
    QCOMPARE(le16(event, 162), uint16_t(101));
    QCOMPARE(event.mid(168, 4), ipOf(10, 0, 0, 11));
    QCOMPARE(text(event, 172), QByteArray("Main gate"));
    QCOMPARE(text(event, 300), QByteArray("Door"));
    QCOMPARE(eventRemote, event); // both copies take the change
    QVERIFY(forced(p8102.mac, kEvent));

    // 8113: OUT1, address book element, type 6 action.
    const QByteArray f = storedImage(flat.mac);
    QCOMPARE(be16(f, 13568 + 42), uint16_t(101));
    QCOMPARE(f.mid(13568 + 44, 4), ipOf(10, 0, 0, 11));
    QVERIFY(imageFlag(flat.mac));
    const QByteArray book = localFile(flat.mac, kCameras);
    QCOMPARE(le16(book, 162), uint16_t(101));
    QCOMPARE(book.mid(164, 4), ipOf(10, 0, 0, 11));
    QCOMPARE(text(book, 168), QByteArray("Main gate"));
    QVERIFY(forced(flat.mac, kCameras));
    const QByteArray key = localFile(flat.mac, kKey);
    QCOMPARE(le16(key, 162), uint16_t(101));
    QCOMPARE(key.mid(164, 4), ipOf(10, 0, 0, 11));
    QCOMPARE(text(key, 168), QByteArray("Main gate"));
    QVERIFY(forced(flat.mac, kKey));

    // 8127: OUT1.
    const QByteArray m = storedImage(module.mac);
    QCOMPARE(be16(m, 1280 + 42), uint16_t(101));
    QCOMPARE(m.mid(1280 + 44, 4), ipOf(10, 0, 0, 11));
    QVERIFY(imageFlag(module.mac));

    // 8128: nothing.
    QCOMPARE(storedImage(bridge.mac), bridgeBefore);
    QVERIFY(!imageFlag(bridge.mac));
}

// Two targets with the same ID must still be treated as two devices, so their files have to be
// reached by MAC. The relay numbers 2 and 1 serve as markers: if the files of one were written to
// the other, both would end up with the same number.
void tst_norvanetwork_settings_propagation::duplicateIdsUseEachTargetsOwnFiles()
{
    const Dev gate{QStringLiteral("02:00:00:00:01:01"), 100, 16, 0xBB, ipOf(10, 0, 1, 10), "Gate"};
    add(gate, image(gate));
    // Two intercoms that share ID 300, each with its own event table aiming at the gate.
    const Dev a{QStringLiteral("02:00:00:00:01:02"), 300, 17, 0xAA, ipOf(10, 0, 1, 30), "A"};
    const Dev b{QStringLiteral("02:00:00:00:01:03"), 300, 17, 0xAA, ipOf(10, 0, 1, 31), "B"};
    add(a, image(a), {{kKey, actionFile(3, 100, ipOf(10, 0, 1, 10), "Gate", 2)}});
    add(b, image(b), {{kKey, actionFile(3, 100, ipOf(10, 0, 1, 10), "Gate", 1)}});
    Dev newGate = gate;
    newGate.id = 102;
    propagate(gate, image(newGate));
    for (const QString& mac : {a.mac, b.mac}) {
        const QByteArray key = localFile(mac, kKey);
        QCOMPARE(le16(key, 162), uint16_t(102));
        QVERIFY(forced(mac, kKey));
    }
    // Each kept its own relay number: no file of one reached the other.
    QCOMPARE(int(localFile(a.mac, kKey).at(164)), 2);
    QCOMPARE(int(localFile(b.mac, kKey).at(164)), 1);
}

void tst_norvanetwork_settings_propagation::shortFilesAndLongCountsAreNeverOverrun()
{
    const Dev gate{QStringLiteral("02:00:00:00:02:01"), 100, 16, 0xBB, ipOf(10, 0, 2, 10), "Gate"};
    add(gate, image(gate));
    // An action file one byte short of a whole record, and an apartments table whose first row
    // claims 200 entries: its 16th entry (the last inside the row) aims at the gate, and the bytes of
    // the second row after it must stay as they are.
    const QByteArray shortAction = actionFile(3, 100, ipOf(10, 0, 2, 10), "Gate").left(160 + 511);
    QByteArray apt = apartments(2);
    apt[160] = 1;
    apt[160 + 40] = char(200);
    // Entry index 15 starts at 160 + 44 + 120 = 324 and ends at 332, exactly where the second row
    // begins. The claimed count of 200 must be capped at 16: capping lower would miss this entry,
    // and going on would run into the next row.
    putLe16(apt, 160 + 44 + 15 * 8, 100);
    apt.replace(160 + 44 + 15 * 8 + 2, 4, ipOf(10, 0, 2, 10));
    apt[160 + 172] = 1; // second row in use, no entries of its own
    putLe16(apt, 160 + 172 + 0 + 2, 100);
    apt.replace(160 + 172 + 4, 4, ipOf(10, 0, 2, 10));
    const Dev panel{QStringLiteral("02:00:00:00:02:02"), 200, 26, 0xBB, ipOf(10, 0, 2, 20), "Panel"};
    add(panel, image(panel), {{kEvent, shortAction}, {kApartments, apt}});

    Dev newGate = gate;
    newGate.id = 103;
    propagate(gate, image(newGate));

    QCOMPARE(localFile(panel.mac, kEvent), shortAction);
    QVERIFY(!forced(panel.mac, kEvent));
    const QByteArray after = localFile(panel.mac, kApartments);
    QCOMPARE(after.size(), apt.size());
    QCOMPARE(le16(after, 160 + 44 + 15 * 8), uint16_t(103));
    // Compares the 183 bytes from 332 to the end, which are the second row and the trailer.
    QCOMPARE(after.mid(160 + 172), apt.mid(160 + 172)); // nothing written past the row
}

void tst_norvanetwork_settings_propagation::descriptionOnlyChange()
{
    const Dev gate{QStringLiteral("02:00:00:00:03:01"), 100, 16, 0xBB, ipOf(10, 0, 3, 10), "Gate"};
    add(gate, image(gate));
    const Dev p8102{QStringLiteral("02:00:00:00:03:02"), 200, 18, 0xBB, ipOf(10, 0, 3, 20), "Lobby"};
    QByteArray p8102Image = image(p8102);
    p8102Image[5632] = 1;
    putBe16(p8102Image, 5634, 100);
    p8102Image.replace(5636, 4, ipOf(10, 0, 3, 10));
    QByteArray apt = apartments(1);
    apt[160] = 1;
    apt[160 + 40] = 1;
    putLe16(apt, 160 + 44, 100);
    apt.replace(160 + 46, 4, ipOf(10, 0, 3, 10));
    add(p8102, p8102Image, {{kApartments, apt}, {kEvent, actionFile(3, 100, ipOf(10, 0, 3, 10), "Gate")}});
    const Dev flat{QStringLiteral("02:00:00:00:03:03"), 300, 17, 0xAA, ipOf(10, 0, 3, 30), "Flat"};
    QByteArray flatImage = image(flat);
    flatImage[13568 + 40] = 1;
    putBe16(flatImage, 13568 + 42, 100);
    flatImage.replace(13568 + 44, 4, ipOf(10, 0, 3, 10));
    add(flat, flatImage);
    const Dev module{QStringLiteral("02:00:00:00:03:04"), 400, 20, 0xCC, ipOf(10, 0, 3, 40), "IO"};
    QByteArray moduleImage = image(module);
    moduleImage[1280 + 40] = 1;
    putBe16(moduleImage, 1280 + 42, 100);
    moduleImage.replace(1280 + 44, 4, ipOf(10, 0, 3, 10));
    add(module, moduleImage);

    Dev newGate = gate;
    // ID and IP stay the same, so a target can differ afterwards only where it stores the
    // description as text.
    newGate.description = "Entrance";
    propagate(gate, image(newGate));

    // ID and IP references hold no description: door panel, apartments and 8127 stay as they were.
    QCOMPARE(storedImage(p8102.mac), p8102Image);
    QVERIFY(!imageFlag(p8102.mac));
    QCOMPARE(localFile(p8102.mac, kApartments), apt);
    QVERIFY(!forced(p8102.mac, kApartments));
    QCOMPARE(storedImage(module.mac), moduleImage);
    QVERIFY(!imageFlag(module.mac));
    // The action record takes the new description.
    QCOMPARE(text(localFile(p8102.mac, kEvent), 172), QByteArray("Entrance"));
    QVERIFY(forced(p8102.mac, kEvent));
    // The intercom's output aims at the device: stored again and marked, bytes unchanged.
    QCOMPARE(storedImage(flat.mac), flatImage);
    QVERIFY(imageFlag(flat.mac));
}

// Device texts are Windows-1252: byte 0x80 is the euro sign, byte 0xE8 "e" with a grave accent.
void tst_norvanetwork_settings_propagation::debugLinesShowDescriptionsInTheDeviceCodePage()
{
    const Dev gate{QStringLiteral("02:00:00:00:03:11"), 100, 16, 0xBB, ipOf(10, 0, 3, 10), "Gate \x80"};
    add(gate, image(gate));
    Dev newGate = gate;
    newGate.description = "Entrata \xe8";
    // Created after the fixtures are registered and before the propagation, so that it is in place
    // when the lines of interest are logged.
    DebugLogCapture log;
    propagate(gate, image(newGate));
    const QString all = log.lines().join('\n');
    // The euro sign is the telling case: read as Latin-1, byte 0x80 would give U+0080 instead of
    // U+20AC. Byte 0xE8 is the same character in both code pages, so the second check alone would
    // not tell them apart.
    QVERIFY2(all.contains(QString::fromUtf8("   CurrentDeviceDescription=Gate \u20ac")), qPrintable(all));
    QVERIFY2(all.contains(QString::fromUtf8("   NewDeviceDescription=Entrata \u00e8")), qPrintable(all));
}

void tst_norvanetwork_settings_propagation::relayNameOnlyChange_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("name1At");
    QTest::addColumn<int>("name2At");
    // The offsets are those of the first and second output name in the image of the model. For the
    // 8107 they come to 5840 and 5888; for the 8127, whose outputs are separate 80-byte blocks, to
    // 1286 and 1366.
    QTest::newRow("8107 relay 2") << 16 << 5632 + 208 << 5632 + 256;
    QTest::newRow("8101 relay 2") << 28 << 17408 + 208 << 17408 + 256;
    QTest::newRow("8106 relay 2") << 26 << 4608 + 208 << 4608 + 256;
    QTest::newRow("8127 OUT2") << 20 << 1280 + 6 << 1360 + 6;
}

// Renames only relay 2 of the owner, from "Two" to "Lift", and expects the new name in records
// that refer to relay 2. Relay 1 keeps the name "One", so taking the name from the wrong output
// would show up as "One".
void tst_norvanetwork_settings_propagation::relayNameOnlyChange()
{
    QFETCH(int, model);
    QFETCH(int, name1At);
    QFETCH(int, name2At);
    const Dev owner{QStringLiteral("02:00:00:00:04:01"), 100, static_cast<unsigned short>(model),
                    static_cast<unsigned char>(model == 20 ? 0xCC : 0xBB), ipOf(10, 0, 4, 10), "Owner"};
    QByteArray ownerImage = image(owner);
    // The explicit length keeps the terminating zero as part of the array, so the name is written
    // together with its end.
    ownerImage.replace(name1At, 4, QByteArray("One\0", 4));
    ownerImage.replace(name2At, 4, QByteArray("Two\0", 4));
    add(owner, ownerImage);
    // An intercom with a relay-2 action and a relay-2 address-book element (type 3) aiming at it.
    const Dev flat{QStringLiteral("02:00:00:00:04:02"), 300, 27, 0xAA, ipOf(10, 0, 4, 30), "Flat"};
    // One 1024-byte element of type 3, which has a relay number at 164 and therefore the same
    // offsets as a type 3 action: IP at 168, device name at 172, relay name at 300.
    QByteArray outputs(160 + 1024 + 11, '\0');
    putLe16(outputs, 160, 3);
    putLe16(outputs, 162, 100);
    outputs[164] = 2;
    outputs.replace(168, 4, ipOf(10, 0, 4, 10));
    outputs.replace(172, 5, QByteArray("Owner"));
    outputs.replace(300, 3, QByteArray("Two"));
    add(flat, image(flat),
        {{kKey, actionFile(3, 100, ipOf(10, 0, 4, 10), "Owner", 2, "Two")},
         {QStringLiteral("address_book__outputs"), outputs}});
    const QByteArray flatImage = storedImage(flat.mac);

    QByteArray newImage = ownerImage;
    newImage.replace(name2At, 5, QByteArray("Lift\0", 5));
    propagate(owner, newImage);

    const QByteArray key = localFile(flat.mac, kKey);
    QCOMPARE(text(key, 300), QByteArray("Lift"));
    QCOMPARE(le16(key, 162), uint16_t(100));
    QVERIFY(forced(flat.mac, kKey));
    const QByteArray book = localFile(flat.mac, QStringLiteral("address_book__outputs"));
    QCOMPARE(text(book, 300), QByteArray("Lift"));
    QVERIFY(forced(flat.mac, QStringLiteral("address_book__outputs")));
    // Nothing in the intercom's image aims at the owner.
    QCOMPARE(storedImage(flat.mac), flatImage);
    QVERIFY(!imageFlag(flat.mac));
}

// Sending the same image again still stores and marks the changed device's own image, but must
// leave the targets alone. The intercom's OUT1 does aim at the gate, so a match by itself is not
// enough to set its flag; something must differ.
void tst_norvanetwork_settings_propagation::nothingChanged()
{
    const Dev gate{QStringLiteral("02:00:00:00:05:01"), 100, 16, 0xBB, ipOf(10, 0, 5, 10), "Gate"};
    add(gate, image(gate));
    const Dev flat{QStringLiteral("02:00:00:00:05:02"), 300, 17, 0xAA, ipOf(10, 0, 5, 30), "Flat"};
    QByteArray flatImage = image(flat);
    flatImage[13568 + 40] = 1;
    putBe16(flatImage, 13568 + 42, 100);
    flatImage.replace(13568 + 44, 4, ipOf(10, 0, 5, 10));
    const QByteArray action = actionFile(3, 100, ipOf(10, 0, 5, 10), "Gate");
    add(flat, flatImage, {{kKey, action}});
    propagate(gate, image(gate));
    QVERIFY(imageFlag(gate.mac));
    QVERIFY(!imageFlag(flat.mac));
    QCOMPARE(localFile(flat.mac, kKey), action);
    QVERIFY(!forced(flat.mac, kKey));
}

void tst_norvanetwork_settings_propagation::firmwareGates_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("firmware"); // patch, minor, major
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("changed");
    // The bytes run patch, minor, major, so 090302 is 2.3.9 and 000402 is 2.4.0. Each pair sits
    // directly on either side of the limit, and the lower version has the higher patch number, so
    // a comparison that gives the patch byte too much weight fails.
    QTest::newRow("8107 2.3.9: event files stay") << 16 << QByteArray::fromHex("090302") << kEvent2 << false;
    QTest::newRow("8107 2.4.0: event files follow") << 16 << QByteArray::fromHex("000402") << kEvent2 << true;
    QTest::newRow("8117 1.3.9: thermostat stays") << 24 << QByteArray::fromHex("090301") << kThermostat << false;
    QTest::newRow("8117 1.4.0: thermostat follows") << 24 << QByteArray::fromHex("000401") << kThermostat << true;
}

void tst_norvanetwork_settings_propagation::firmwareGates()
{
    QFETCH(int, model);
    QFETCH(QByteArray, firmware);
    QFETCH(QString, file);
    QFETCH(bool, changed);
    const Dev gate{QStringLiteral("02:00:00:00:06:01"), 100, 25, 0xBB, ipOf(10, 0, 6, 10), "Gate"};
    add(gate, image(gate));
    Dev target{QStringLiteral("02:00:00:00:06:02"), 300, static_cast<unsigned short>(model),
               static_cast<unsigned char>(model == 16 ? 0xBB : 0xAA), ipOf(10, 0, 6, 30), "Target"};
    target.firmware = firmware;
    // Both kinds of content hold the little-endian ID at 162, so the single check at the end fits
    // all rows.
    const QByteArray content = file.startsWith(QLatin1String("address_book"))
                                   ? addressBook(1, 100, ipOf(10, 0, 6, 10), "Gate")
                                   : actionFile(3, 100, ipOf(10, 0, 6, 10), "Gate");
    add(target, image(target), {{file, content}});
    Dev newGate = gate;
    newGate.id = 104;
    propagate(gate, image(newGate));
    QCOMPARE(le16(localFile(target.mac, file), 162), uint16_t(changed ? 104 : 100));
    // The flag has to follow the content: a file left alone because of the firmware must not be
    // marked for rewriting either.
    QCOMPARE(forced(target.mac, file), changed);
}

void tst_norvanetwork_settings_propagation::unknownTargetModelStopsTheWalk()
{
    const Dev gate{QStringLiteral("02:00:00:00:07:01"), 100, 16, 0xBB, ipOf(10, 0, 7, 10), "Gate"};
    add(gate, image(gate));
    // The walk goes in MAC order: ..:02 is done, ..:03 stops it, ..:04 is never visited.
    const Dev before{QStringLiteral("02:00:00:00:07:02"), 300, 17, 0xAA, ipOf(10, 0, 7, 30), "Before"};
    const Dev odd{QStringLiteral("02:00:00:00:07:03"), 301, 99, 0xAA, ipOf(10, 0, 7, 31), "Odd"};
    const Dev after{QStringLiteral("02:00:00:00:07:04"), 302, 17, 0xAA, ipOf(10, 0, 7, 32), "After"};
    add(before, image(before), {{kKey, actionFile(3, 100, ipOf(10, 0, 7, 10), "Gate")}});
    // The image can be empty because the model comes from the list record, and that is what stops
    // the walk.
    add(odd, QByteArray());
    add(after, image(after), {{kKey, actionFile(3, 100, ipOf(10, 0, 7, 10), "Gate")}});
    QSignalSpy messages(m_net, &NorvaNetwork::ViewMessageBox);
    Dev newGate = gate;
    newGate.id = 105;
    const QByteArray newImage = image(newGate);
    propagate(gate, newImage);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().at(0).toString(), QStringLiteral("ERROR 6723   99"));
    QCOMPARE(messages.first().at(1).value<unsigned char>(), static_cast<unsigned char>(3));
    // The stop undoes nothing: the device visited earlier keeps its new ID 105, the later one
    // still refers to 100, and the gate's own new image is stored and marked all the same.
    QCOMPARE(le16(localFile(before.mac, kKey), 162), uint16_t(105));
    QCOMPARE(le16(localFile(after.mac, kKey), 162), uint16_t(100));
    QCOMPARE(storedImage(gate.mac), newImage);
    QVERIFY(imageFlag(gate.mac));
}

// Here it is the changed device whose listed model is unknown. Unlike an unknown target, this ends
// the run before anything is stored, so neither the device's own flag nor the intercom's file
// changes.
void tst_norvanetwork_settings_propagation::unknownChangedModelTouchesNothing()
{
    const Dev odd{QStringLiteral("02:00:00:00:08:01"), 100, 99, 0xBB, ipOf(10, 0, 8, 10), "Odd"};
    add(odd, QByteArray());
    const Dev flat{QStringLiteral("02:00:00:00:08:02"), 300, 17, 0xAA, ipOf(10, 0, 8, 30), "Flat"};
    const QByteArray action = actionFile(3, 100, ipOf(10, 0, 8, 10), "Odd");
    add(flat, image(flat), {{kKey, action}});
    QSignalSpy messages(m_net, &NorvaNetwork::ViewMessageBox);
    Dev newOdd = odd;
    // The new image names model 16 and has its full length, so the refusal can only come from
    // model 99 in the list record.
    newOdd.model = 16;
    newOdd.id = 106;
    propagate(odd, image(newOdd));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().at(0).toString(), QStringLiteral("ERROR 8102 2222"));
    QCOMPARE(messages.first().at(1).value<unsigned char>(), static_cast<unsigned char>(2));
    QVERIFY(!imageFlag(odd.mac));
    QCOMPARE(localFile(flat.mac, kKey), action);
}

void tst_norvanetwork_settings_propagation::shortImagesAreRefusedOrSkipped()
{
    const Dev gate{QStringLiteral("02:00:00:00:09:01"), 100, 16, 0xBB, ipOf(10, 0, 9, 10), "Gate"};
    add(gate, image(gate));
    // A target whose stored image is cut short is skipped; the others are still done.
    const Dev cut{QStringLiteral("02:00:00:00:09:02"), 300, 17, 0xAA, ipOf(10, 0, 9, 30), "Cut"};
    const Dev whole{QStringLiteral("02:00:00:00:09:03"), 301, 17, 0xAA, ipOf(10, 0, 9, 31), "Whole"};
    const QByteArray action = actionFile(3, 100, ipOf(10, 0, 9, 10), "Gate");
    // With 1000 of 32768 bytes the image cannot be used, and the device is then skipped as a
    // whole: its action file is complete and aims at the gate, yet stays as it is.
    add(cut, image(cut).left(1000), {{kKey, action}});
    add(whole, image(whole), {{kKey, action}});
    Dev newGate = gate;
    newGate.id = 107;

    // A new image shorter than its model's is not read at all.
    const QByteArray newImage = image(newGate);
    // One byte short of the 32768 that model 16 needs. The refusal must also leave the gate's
    // stored identity alone, because the second call finds the references only if the list still
    // says 100.
    propagate(gate, newImage.left(32767));
    QVERIFY(!imageFlag(gate.mac));
    QCOMPARE(localFile(whole.mac, kKey), action);

    propagate(gate, newImage);
    QVERIFY(imageFlag(gate.mac));
    QCOMPARE(localFile(cut.mac, kKey), action);
    QCOMPARE(storedImage(cut.mac).size(), 1000);
    QCOMPARE(le16(localFile(whole.mac, kKey), 162), uint16_t(107));
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is declared in
// this .cpp and not in a header.
QTEST_MAIN(tst_norvanetwork_settings_propagation)
#include "tst_norvanetwork_settings_propagation.moc"
