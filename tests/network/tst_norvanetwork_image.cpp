/*
 * Runs whole-image and area transfers of NorvaNetwork in the rig's worker and judges each one from
 * the device's side: the simulator's copy of the image, its count of received frames per code, and
 * its event log. One simulator and one rig serve the whole run; initTestCase() starts the
 * simulator, then the rig, then registers the devices. The position in m_devs is the device number
 * everywhere: in m_addresses, in the simulator's calls and in the text of the "fault N" commands.
 * Tests go through readImage() and writeImage(), or call the network object directly where they
 * need arguments those two cannot pass. Images and frame counts are compared with values taken
 * from the simulator within the same test, whereas ARP flushes and progress entries are compared
 * with fixed numbers.
 */
#include "networkrig.h"

#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "network/norvanetwork.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

// Settings images against the device simulator on the loopback tier: whole-image reads and writes
// of every image size compared byte for byte with the simulated device, area reads, the virtual
// settings memory and its absence, the block frames, retries and failures, progress.
class tst_norvanetwork_image : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void blocksByModel_data();
    void blocksByModel();
    void roundTrip_data();
    void roundTrip();
    void blockFramesOfAWrite();
    void writeWithoutVirtualMemory();
    void writeOfAnotherSizeIsRefusedUnsent_data();
    void writeOfAnotherSizeIsRefusedUnsent();
    void rpiIntercomTakesItsFirst32KiB();
    void lostOpenAnswerIsAskedAgain();
    void sharedIdReadsTheModelOfTheDeviceAtItsAddress();
    void writeFailures_data();
    void writeFailures();
    void firstBlockAnswersDropped();
    void readFailureLeavesTheBufferAlone();
    void wrongPayloadLengthFailsAtOnce();
    void areaReadLimits();
    void progress_data();
    void progress();

private:
    // One simulated device. The size is the whole image in bytes and has to agree with the block
    // count of modelId in blocksByModel_data(): model ID 20 has 8 blocks of 1024 bytes, so 8192.
    struct Dev
    {
        QString model;
        unsigned short id;
        unsigned short modelId;
        unsigned char type;
        QString mac;
        uint32_t size;
    };
    int received(int device, int code);
    QJsonObject info(int device) { return m_sim.info(device); }
    bool readImage(int device, QByteArray* image, bool show = false, unsigned char window = 0);
    bool writeImage(int device, const QByteArray& image, bool show = false, unsigned char window = 0);
    QStringList events(int device, const QString& prefix);

    // Declared before m_rig, so it is destroyed after the rig that was set up from it.
    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    // The order matters: tests name devices by literal index, roundTrip_data() takes the first
    // five, and the pair that shares an ID must stay at 5 and 6.
    QVector<Dev> m_devs;
    QStringList m_addresses;
};

void tst_norvanetwork_image::initTestCase()
{
    m_devs = {
        {QStringLiteral("8128"), 110, 23, 0xEE, QStringLiteral("02:00:00:00:20:00"), 1024},
        {QStringLiteral("8127"), 111, 20, 0xCC, QStringLiteral("02:00:00:00:20:01"), 8192},
        {QStringLiteral("8107"), 112, 16, 0xBB, QStringLiteral("02:00:00:00:20:02"), 32768},
        {QStringLiteral("8101"), 113, 28, 0xBB, QStringLiteral("02:00:00:00:20:03"), 131072},
        {QStringLiteral("8116"), 114, 27, 0xAA, QStringLiteral("02:00:00:00:20:04"), 131072},
        // Two devices that share an ID, each reached at its own address.
        {QStringLiteral("8107"), 130, 16, 0xBB, QStringLiteral("02:00:00:00:20:05"), 32768},
        {QStringLiteral("8109"), 130, 25, 0xBB, QStringLiteral("02:00:00:00:20:06"), 131072},
    };
    DeviceSimProcess::Options o;
    for (const Dev& d : qAsConst(m_devs)) {
        // Appended once per device in the order of m_devs, so m_addresses[i] belongs to m_devs[i].
        m_addresses << DeviceSimProcess::newAddress();
        o.devices << DeviceSimProcess::device(d.model, d.id, m_addresses.last(),
                                              {QStringLiteral("mac=") + d.mac});
    }
    // The same port goes to the simulator and to the rig's options below, so both must take it
    // from o.
    o.ftpPort = TestEnv::freeTcpPort();
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    NetworkRig::Options r = NetworkRig::loopbackOptions(m_sim, 0.2);
    r.ftpPort = o.ftpPort;
    QString error;
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
    for (int i = 0; i < m_devs.size(); ++i)
        m_rig.addDevice(m_devs[i].mac, m_devs[i].id, m_devs[i].modelId, m_devs[i].type, m_addresses[i]);
}

void tst_norvanetwork_image::cleanupTestCase()
{
    m_rig.stop();
}

// QtTest calls this before each data row, not just once per test function. The tests expect exact
// totals such as 0 or 2 ARP flushes and 11 progress entries, so those records must start empty
// each time.
void tst_norvanetwork_image::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
}

int tst_norvanetwork_image::received(int device, int code)
{
    return NetworkRig::receivedCount(m_sim, device, code);
}

// Reads into a buffer as large as the biggest image (128 blocks of 1024 bytes, 0x20000) filled
// with 0x5A, so that untouched bytes can be recognised. The result is always that full length, and
// callers cut it to the model's size. It is handed over even when the read fails, which the
// failure tests rely on; only when the worker call itself fails does *image keep its old content.
bool tst_norvanetwork_image::readImage(int device, QByteArray* image, bool show, unsigned char window)
{
    QByteArray buffer(0x20000, '\x5A');
    bool ok = false;
    const Dev d = m_devs.value(device);
    const QString address = m_addresses.value(device);
    // The lambda captures locals by reference and ok is read right after the call, so this depends
    // on the job being finished when runInWorker() returns true.
    if (!m_rig.runInWorker([&]() {
            ok = m_rig.net->ReadAllDeviceEEPROM(
                d.id, address, reinterpret_cast<unsigned char*>(buffer.data()), show, window);
        }))
        return false;
    *image = buffer;
    return ok;
}

// Unlike a read, a write is given only the ID and no address, so an index whose ID is shared does
// not say which device is meant. The network call takes a non-const pointer, hence the copy: the
// caller's image stays as it was for later comparisons.
bool tst_norvanetwork_image::writeImage(int device, const QByteArray& image, bool show, unsigned char window)
{
    QByteArray copy = image;
    bool ok = false;
    const unsigned short id = m_devs.value(device).id;
    if (!m_rig.runInWorker([&]() {
            ok = m_rig.net->WriteAllDeviceEEPROM(id, reinterpret_cast<unsigned char*>(copy.data()),
                                                 uint32_t(copy.size()), show, window);
        }))
        return false;
    return ok;
}

// Returns the device's logged events that start with prefix, in file order and without the first
// nine characters of each line. The log can hold frames of earlier tests too, so callers look at
// its end. A file that cannot be opened gives an empty list.
QStringList tst_norvanetwork_image::events(int device, const QString& prefix)
{
    // Must come before the file is read, so that the log includes the frames just exchanged.
    m_sim.dump();
    QFile f(QDir(m_sim.deviceFolder(device)).filePath(QStringLiteral("events.txt")));
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString rest = line.mid(9);
        if (rest.startsWith(prefix))
            out << rest;
    }
    return out;
}

void tst_norvanetwork_image::blocksByModel_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<int>("blocks");
    QTest::newRow("8107") << 16 << 32;
    QTest::newRow("8113") << 17 << 32;
    QTest::newRow("8102") << 18 << 32;
    QTest::newRow("8127") << 20 << 8;
    QTest::newRow("8118") << 22 << 32;
    QTest::newRow("8128") << 23 << 1;
    QTest::newRow("8117") << 24 << 128;
    QTest::newRow("8109") << 25 << 128;
    QTest::newRow("8106") << 26 << 128;
    QTest::newRow("8116") << 27 << 128;
    QTest::newRow("8101") << 28 << 128;
    // An ID outside the table and the ID 0 both count as 32 blocks, that is 32768 bytes.
    QTest::newRow("unknown") << 99 << 32;
    QTest::newRow("missing from the list") << 0 << 32;
}

void tst_norvanetwork_image::blocksByModel()
{
    QFETCH(int, modelId);
    QFETCH(int, blocks);
    QCOMPARE(int(NorvaNetwork::EepromBlocksForModel(static_cast<unsigned short>(modelId))), blocks);
}

void tst_norvanetwork_image::roundTrip_data()
{
    QTest::addColumn<int>("device");
    // Stops before the two devices with ID 130, because the write in roundTrip() addresses its
    // device by ID alone. The first five cover all four sizes, from a single block to 128.
    for (int i = 0; i < 5; ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 (%2 bytes)").arg(m_devs[i].model).arg(m_devs[i].size)))
            << i;
}

void tst_norvanetwork_image::roundTrip()
{
    QFETCH(int, device);
    const uint32_t size = m_devs[device].size;
    QByteArray image;
    QVERIFY(readImage(device, &image));
    const QByteArray before = m_sim.image(device);
    QCOMPARE(uint32_t(before.size()), size);
    QCOMPARE(image.left(int(size)), before);
    // Nothing written past the model's image.
    QCOMPARE(image.mid(int(size)), QByteArray(0x20000 - int(size), '\x5A'));

    // Change everything but the identity header (ID, address, description) and the last 8 bytes.
    QByteArray changed = before;
    // Seeded with the size, so a given model gets the same bytes in every run and a failure can be
    // repeated.
    QRandomGenerator rng(size);
    // The loop runs to the very end, so the last 8 bytes sent are random as well. That gives the
    // check of after.right(8) its meaning: the device kept its own bytes although others were
    // sent. For the 1024-byte image, the only block is also the last, and bytes 0 to 1015 are
    // taken over.
    for (int i = 400; i < int(size); ++i)
        changed[i] = char(rng.bounded(256));
    const int closingBefore = info(device).value(QStringLiteral("closingFrames")).toInt();
    QVERIFY(writeImage(device, changed));
    const QByteArray after = m_sim.image(device);
    // The last block declares 1016 bytes: the end of the factory area stays the device's own.
    QCOMPARE(after.left(int(size) - 8), changed.left(int(size) - 8));
    QCOMPARE(after.right(8), before.right(8));
    const QJsonObject state = info(device);
    QCOMPARE(state.value(QStringLiteral("closingFrames")).toInt(), closingBefore + 1);
    // Still open here would mean that the blocks went into the virtual memory without the flush
    // that ends it.
    QVERIFY(!state.value(QStringLiteral("virtualMemoryOpen")).toBool());

    QByteArray again;
    QVERIFY(readImage(device, &again));
    QCOMPARE(again.left(int(size)), after);
    QCOMPARE(m_rig.arp.flushes.load(), 0);
}

void tst_norvanetwork_image::blockFramesOfAWrite()
{
    const int device = 1; // 8127, 8 blocks
    QByteArray image;
    QVERIFY(readImage(device, &image));
    image.truncate(8192);
    QVERIFY(writeImage(device, image));
    QStringList writes = events(device, QStringLiteral("rx 560"));
    QVERIFY(writes.size() >= 8);
    // Earlier writes to this device may be in the log as well; the last eight belong to the write
    // above.
    writes = writes.mid(writes.size() - 8);
    for (int i = 0; i < 8; ++i) {
        // p1 is the byte offset and p2 the declared length. Block 7 starts at 7168 and declares
        // 1016, so the write ends at 8184, yet its payload is still 1024 bytes long.
        const QString expected =
            QStringLiteral("rx 560 dst=111 p1=%1 p2=%2 len=1024").arg(i * 1024).arg(i == 7 ? 1016 : 1024);
        QVERIFY2(writes[i].startsWith(expected), qPrintable(writes[i]));
    }
    // Open before the blocks, flush after them, and the closing frame from "all devices".
    const QStringList all = events(device, QStringLiteral("rx "));
    // A string list matches the expression against the whole entry, hence the trailing ".*". A
    // missing entry gives -1, and the chained comparison below then fails.
    const int lastOpen = all.lastIndexOf(QRegularExpression(QStringLiteral("^rx 620 .*")));
    const int lastFlush = all.lastIndexOf(QRegularExpression(QStringLiteral("^rx 621 .*")));
    const int lastClosing = all.lastIndexOf(QRegularExpression(QStringLiteral("^rx 561 dst=111 .*")));
    QVERIFY(lastOpen >= 0 && lastOpen < lastFlush && lastFlush < lastClosing);
}

// Without an answer to the open request the write must still succeed, with the blocks going
// straight to the image. The price is the full five requests before it carries on.
void tst_norvanetwork_image::writeWithoutVirtualMemory()
{
    const int device = 2;
    QVERIFY(!m_sim.command(QStringLiteral("fault 2 novep")).isEmpty());
    QByteArray image;
    QVERIFY(readImage(device, &image));
    image.truncate(32768);
    // XOR with a non-zero value guarantees a changed byte, so the final comparison cannot pass on
    // an image that was never written. Offset 5000 lies in the fifth block.
    image[5000] = char(image.at(5000) ^ 0x11);
    const int flushes = received(device, 621);
    const int opens = received(device, 620);
    QVERIFY(writeImage(device, image));
    QCOMPARE(received(device, 620), opens + 5); // asked like every request, never answered
    QCOMPARE(received(device, 621), flushes);   // so never flushed
    // These are the rig's ARP flushes, not the virtual memory flush of code 621 counted above.
    QCOMPARE(m_rig.arp.flushes.load(), 2);
    // 32760 is 31 full blocks plus the 1016 bytes declared by the last one.
    QCOMPARE(m_sim.image(device).left(32760), image.left(32760));
}

void tst_norvanetwork_image::writeOfAnotherSizeIsRefusedUnsent_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("size"); // -1: no buffer at all
    QTest::newRow("8128, 1500 bytes") << 0 << 1500;
    QTest::newRow("8128, below a block") << 0 << 500;
    QTest::newRow("8128, nothing") << 0 << 0;
    QTest::newRow("8128, no buffer") << 0 << -1;
    QTest::newRow("8107, one byte short") << 2 << 32767;
    QTest::newRow("8107, the 8127's image") << 2 << 8192;
    QTest::newRow("8101, the 8107's image") << 3 << 32768;
    QTest::newRow("8116, 16 KB") << 4 << 16384;
}

void tst_norvanetwork_image::writeOfAnotherSizeIsRefusedUnsent()
{
    // Only the model's whole image is written: anything else would open the device's memory, write
    // part of it (or nothing) and still report success.
    QFETCH(int, device);
    QFETCH(int, size);
    const QByteArray before = m_sim.image(device);
    const int opens = received(device, 620);
    const int writes = received(device, 560);
    const int closings = info(device).value(QStringLiteral("closingFrames")).toInt();
    // Longer than any size in the table, so the pointer really covers the length claimed for it. A
    // refusal therefore comes from the size, not from a short buffer.
    QByteArray image = before + QByteArray(0x20000, '\x33');
    // Starts as the opposite of the expected result, so a job that never sets it fails the test.
    bool ok = true;
    const unsigned short id = m_devs[device].id;
    QVERIFY(m_rig.runInWorker([&]() {
        // Called directly because writeImage() always passes a real buffer together with its true
        // length. The rows "nothing" and "no buffer" both pass size 0 and differ only in the
        // pointer.
        ok = m_rig.net->WriteAllDeviceEEPROM(
            id, size < 0 ? nullptr : reinterpret_cast<unsigned char*>(image.data()), uint32_t(qMax(size, 0)),
            false, 0);
    }));
    QVERIFY(!ok);
    QCOMPARE(received(device, 620), opens);
    QCOMPARE(received(device, 560), writes);
    QCOMPARE(info(device).value(QStringLiteral("closingFrames")).toInt(), closings);
    QCOMPARE(m_sim.image(device), before);
}

void tst_norvanetwork_image::rpiIntercomTakesItsFirst32KiB()
{
    // The settings copy writes only the first 32 KB of an 8116 or 8117 image: the rest stays.
    const int device = 4;
    const QByteArray before = m_sim.image(device);
    QByteArray part = before.left(32768);
    // A step of 97 is smaller than a block, so each of the 32 blocks gets at least one changed
    // byte. The last one changed is at 32701, still below the 32760 bytes that are taken over.
    for (int i = 400; i < 32768; i += 97)
        part[i] = char(part.at(i) ^ 0x3C);
    QVERIFY(writeImage(device, part));
    const QByteArray after = m_sim.image(device);
    QCOMPARE(after.left(32760), part.left(32760)); // the last block declares 1016 bytes
    QCOMPARE(after.mid(32760), before.mid(32760));
}

void tst_norvanetwork_image::lostOpenAnswerIsAskedAgain()
{
    // The device opens its virtual memory but the answer is lost: taken for "no virtual memory",
    // the blocks would go into a memory that is never flushed, and the device keep its old image.
    const int device = 2;
    QVERIFY(!m_sim.command(QStringLiteral("fault 2 drop:620:1")).isEmpty());
    QByteArray image = m_sim.image(device);
    image[9000] = char(image.at(9000) ^ 0x5A);
    const int opens = received(device, 620);
    const int flushes = received(device, 621);
    QVERIFY(writeImage(device, image));
    // One request whose answer was dropped and one that was answered; the single flush below shows
    // that the second answer was believed.
    QCOMPARE(received(device, 620), opens + 2);
    QCOMPARE(received(device, 621), flushes + 1);
    QCOMPARE(m_sim.image(device).left(32760), image.left(32760));
    QVERIFY(!info(device).value(QStringLiteral("virtualMemoryOpen")).toBool());
}

void tst_norvanetwork_image::sharedIdReadsTheModelOfTheDeviceAtItsAddress()
{
    // ID 130 twice: an 8107 (32 blocks) and an 8109 (128 blocks). Each read takes the model of the
    // record at the address it reads from, whichever record the ID finds first.
    for (int device : {5, 6}) {
        QByteArray image;
        QVERIFY2(readImage(device, &image), qPrintable(m_devs[device].model));
        const int size = int(m_devs[device].size);
        QCOMPARE(image.left(size), m_sim.image(device));
        QCOMPARE(image.mid(size), QByteArray(0x20000 - size, '\x5A'));
    }
}

void tst_norvanetwork_image::writeFailures_data()
{
    QTest::addColumn<QString>("fault");
    // Expected number of 621 requests, not ARP flushes. A failed block ends the write before any
    // flush is sent, while an unanswered flush is sent five times.
    QTest::addColumn<int>("flushes");
    QTest::newRow("a block never acknowledged") << "drop:560:5" << 0;
    QTest::newRow("blocks answered by another ID") << "wrongid:560:999" << 0;
    QTest::newRow("the flush never acknowledged") << "drop:621:5" << 5;
}

void tst_norvanetwork_image::writeFailures()
{
    QFETCH(QString, fault);
    QFETCH(int, flushes);
    // This model has a single block, so all five dropped answers of the first row hit the same
    // block and use up its attempts.
    const int device = 0;
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 ") + fault).isEmpty());
    const QByteArray image = m_sim.image(device);
    const int closings = info(device).value(QStringLiteral("closingFrames")).toInt();
    const int flushesBefore = received(device, 621);
    QVERIFY(!writeImage(device, image));
    QCOMPARE(info(device).value(QStringLiteral("closingFrames")).toInt(), closings); // no closing frame
    QCOMPARE(received(device, 621) - flushesBefore, flushes);
    QCOMPARE(m_rig.arp.flushes.load(), 2);
}

// Shows how many lost answers a transfer survives and when the ARP cache is flushed: two lost
// answers to a block write are made good without a flush, four lost answers to a block read cost
// two flushes, and the fifth request succeeds.
void tst_norvanetwork_image::firstBlockAnswersDropped()
{
    const int device = 2;
    QVERIFY(!m_sim.command(QStringLiteral("fault 2 drop:560:2")).isEmpty());
    QByteArray image = m_sim.image(device);
    image[20000] = char(image.at(20000) ^ 0x42);
    QVERIFY(writeImage(device, image));
    QCOMPARE(m_sim.image(device).left(32760), image.left(32760));
    QCOMPARE(m_rig.arp.flushes.load(), 0);

    QVERIFY(!m_sim.command(QStringLiteral("fault 2 drop:576:4")).isEmpty());
    QByteArray read;
    QVERIFY(readImage(device, &read));
    QCOMPARE(read.left(32768), m_sim.image(device));
    QCOMPARE(m_rig.arp.flushes.load(), 2);
}

void tst_norvanetwork_image::readFailureLeavesTheBufferAlone()
{
    // 19 good blocks, then a damaged one: the caller's buffer keeps what it held.
    QVERIFY(!m_sim.command(QStringLiteral("fault 2 shortnth:576:20")).isEmpty());
    const int before = received(2, 576);
    QByteArray image;
    QVERIFY(!readImage(2, &image));
    // The damaged 20th answer is not asked for again, and none of the 12 remaining blocks is
    // requested. For the buffer to stay untouched, the 19 good blocks must be held elsewhere until
    // the whole image has arrived.
    QCOMPARE(received(2, 576) - before, 20);
    QCOMPARE(image, QByteArray(0x20000, '\x5A'));
}

// An answer of the wrong length is treated differently from a lost one: it ends the read after one
// request instead of being retried.
void tst_norvanetwork_image::wrongPayloadLengthFailsAtOnce()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 2 short:576:1")).isEmpty());
    const int before = received(2, 576);
    QByteArray image;
    QVERIFY(!readImage(2, &image));
    QCOMPARE(received(2, 576) - before, 1);
    QCOMPARE(image, QByteArray(0x20000, '\x5A'));
}

void tst_norvanetwork_image::areaReadLimits()
{
    const int device = 3;
    const int before = received(device, 576);
    // Each flag starts as the opposite of what is expected, so the checks also fail if the job
    // never runs.
    bool zero = false;
    bool tooLong = true;
    bool firmware = false;
    unsigned char buffer[1100] = {};
    m_rig.runInWorker([&]() {
        // A length of 0 succeeds and still sends a request: together with the 3-byte read it makes
        // up the two counted below. 1025 is one byte more than a block.
        zero = m_rig.net->ReadDeviceEEPROM_Area(113, m_addresses[device], 100, 0, buffer);
        tooLong = m_rig.net->ReadDeviceEEPROM_Area(113, m_addresses[device], 0, 1025, buffer);
        firmware = m_rig.net->ReadDeviceEEPROM_Area(113, m_addresses[device], 48, 3, buffer);
    });
    QVERIFY(zero);
    QVERIFY(!tooLong);
    QVERIFY(firmware);
    QCOMPARE(received(device, 576) - before, 2); // nothing sent for 1025 bytes
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), 3), m_sim.image(device).mid(48, 3));
}

void tst_norvanetwork_image::progress_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("window");
    QTest::newRow("read, main window") << false << true << 1;
    QTest::newRow("read, settings dialog") << false << true << 2;
    // Only windows 1 and 2 report progress; any other number behaves like show = false even when
    // show is set.
    QTest::newRow("read, other window") << false << true << 7;
    QTest::newRow("read, not shown") << false << false << 2;
    QTest::newRow("write, settings dialog") << true << true << 2;
    QTest::newRow("write, not shown") << true << false << 1;
}

void tst_norvanetwork_image::progress()
{
    QFETCH(bool, write);
    QFETCH(bool, show);
    QFETCH(int, window);
    const int device = 1; // 8 blocks
    QByteArray image;
    if (write) {
        // Taken from the simulator rather than read over the network, so that the progress entries
        // come from the write alone.
        image = m_sim.image(device);
        m_rig.progress.clear();
        QVERIFY(writeImage(device, image, show, static_cast<unsigned char>(window)));
    } else {
        QVERIFY(readImage(device, &image, show, static_cast<unsigned char>(window)));
    }
    const QVector<ProgressLog::Entry>& e = m_rig.progress.entries;
    if (!show || (window != 1 && window != 2)) {
        QCOMPARE(e.size(), 0);
        return;
    }
    // Closed, opened at 0 of 8, one update per block (0..7), closed.
    QCOMPARE(e.size(), 11);
    for (const ProgressLog::Entry& x : e)
        QCOMPARE(x.window, window);
    QVERIFY(!e.first().show);
    QVERIFY(!e.last().show);
    QCOMPARE(e[1].value, 0u);
    for (int i = 1; i < 10; ++i) {
        QVERIFY(e[i].show);
        QCOMPARE(e[i].title, QStringLiteral("Lumaq Revura"));
        QCOMPARE(e[i].label,
                 write ? QStringLiteral("Saving Settings..") : QStringLiteral("Reading Settings.."));
        QCOMPARE(e[i].maximum, 8u);
    }
    for (int i = 0; i < 8; ++i)
        QCOMPARE(e[2 + i].value, uint32_t(i));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QTEST_MAIN(tst_norvanetwork_image)
#include "tst_norvanetwork_image.moc"
