/*
 * Runs the network manager against seven simulated devices in the site namespaces and compares
 * what it reads or writes with what the simulator itself holds. initTestCase starts the simulator
 * and the rig and fills m_devs; configurationAddresses then gives each device an address and
 * stores it both in m_devs and in the rig's device list. The image reads of the later tests go to
 * that stored address, so the order of the slots matters: Qt Test runs them as declared. The
 * transfers run in the rig's worker and hand their results back through captured locals.
 */
#include "networkrig.h"

#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "network/norvanetwork.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

// The network manager's primitives with the real defaults (card 172.20.0.1, port 1002, limited
// broadcasts, FTP on port 1002, the namespace's own ARP flush) inside the site namespaces: every
// device gets a configuration address by 582 and is then read and written there, also a device
// of another subnet and two devices that share one ID.
class tst_norvanetwork_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void configurationAddresses();
    void imageRoundTrip_data();
    void imageRoundTrip();
    void sameIdReadApartByConfigurationAddress();
    void sameIdIsNeverWrittenByIdAlone();
    void retriesWithTheRealArpFlush();
    void filesOverUdp();
    void filesOverFtp();
    void fileList();

private:
    // One simulated device. Its position in m_devs is also its index in the simulator, so
    // m_devs[3] and m_sim.image(3) must mean the same device. Add new entries at the end, or the
    // literal indexes in the tests shift.
    struct Dev
    {
        QString model;
        unsigned short id;
        unsigned short modelId;
        unsigned char type;
        QString mac;
        QString ip;
        // Length of the whole image in bytes; readImage cuts its buffer to it.
        uint32_t size;
        // Empty until configurationAddresses fills it; readImage uses it as the destination.
        QString configuration;
    };
    bool readImage(int device, QByteArray* image);

    // Declared before the rig, so it is destroyed after it.
    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QVector<Dev> m_devs;
};

// Fails, rather than skips, when the site namespaces are not available. The simulator gets its
// devices in the order of m_devs, which is what keeps the indexes equal.
void tst_norvanetwork_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    m_devs = {
        {"8128", 140, 23, 0xEE, "02:00:00:00:40:00", "172.20.1.40", 1024, {}},
        {"8127", 141, 20, 0xCC, "02:00:00:00:40:01", "172.20.1.41", 8192, {}},
        {"8107", 142, 16, 0xBB, "02:00:00:00:40:02", "192.168.7.42", 32768, {}}, // another subnet
        {"8101", 143, 28, 0xBB, "02:00:00:00:40:03", "172.20.1.43", 131072, {}},
        {"8116", 144, 27, 0xAA, "02:00:00:00:40:04", "172.20.1.44", 131072, {}},
        {"8117", 143, 24, 0xAA, "02:00:00:00:40:05", "172.20.1.45", 131072, {}},   // same ID as the 8101
        {"8109", 65535, 25, 0xBB, "02:00:00:00:40:06", "172.20.1.46", 131072, {}}, // not initialised
    };
    DeviceSimProcess::Options o;
    o.siteTier = true;
    for (const Dev& d : qAsConst(m_devs))
        o.devices << DeviceSimProcess::device(d.model, d.id, d.ip, {QStringLiteral("mac=") + d.mac});
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));

    NetworkRig::Options r;
    r.siteTier = true;
    r.pcAddress = SiteNetns::pcAddress();
    QString error;
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
    QCOMPARE(m_rig.localPort, quint16(1002));
    for (const Dev& d : qAsConst(m_devs))
        m_rig.addDevice(d.mac, d.id, d.modelId, d.type, d.ip);
}

void tst_norvanetwork_site::cleanupTestCase()
{
    m_rig.stop();
}

// Reads a whole image at the device's configuration address. The call gets no length, so the
// buffer is sized for the largest image in m_devs: 0x20000 is 131072 bytes. The result is then cut
// to the device's own size, 1024 bytes for device 0. When runInWorker returns false, *image stays
// as it was; when only the read fails it is still overwritten, so check the return value before
// using it.
bool tst_norvanetwork_site::readImage(int device, QByteArray* image)
{
    QByteArray buffer(0x20000, '\0');
    bool ok = false;
    const Dev d = m_devs.value(device);
    if (!m_rig.runInWorker([&]() {
            ok = m_rig.net->ReadAllDeviceEEPROM(d.id, d.configuration,
                                                reinterpret_cast<unsigned char*>(buffer.data()), false, 0);
        }))
        return false;
    *image = buffer.left(int(d.size));
    return ok;
}

void tst_norvanetwork_site::configurationAddresses()
{
    // As the discovery does on the service address: one address of the pool per device, told to it
    // by a broadcast addressed to its MAC and acknowledged by an echo.
    m_rig.net->SetConfigurationAddressCounter(11);
    for (int i = 0; i < m_devs.size(); ++i) {
        Dev& d = m_devs[i];
        unsigned char conf[4] = {};
        m_rig.net->GetNextConfigurationIpAddress(conf);
        d.configuration = NorvaDevices::ConvertIpAddressToString(conf);
        QCOMPARE(d.configuration, QStringLiteral("172.20.0.%1").arg(12 + i));
        unsigned char mac[6];
        // With the colons removed, "02:00:00:00:40:02" decodes to the six bytes 02 00 00 00 40 02,
        // exactly what the memcpy takes.
        const QByteArray m = QByteArray::fromHex(d.mac.toLatin1().replace(':', ""));
        std::memcpy(mac, m.constData(), 6);
        bool acknowledged = false;
        m_rig.runInWorker([&]() {
            Command frame;
            frame.Build_SetDeviceConfigurationIP(conf, mac);
            NorvaNetwork::Request request;
            request.datagram = frame.ToByteArray();
            request.destination = QString::fromLatin1(NorvaNetwork::BroadcastAddress);
            request.awaitedCode = Command::SetConfigurationIp;
            request.waitMs = 1000;
            request.test = NorvaNetwork::AnswerTest::Echo;
            acknowledged = m_rig.net->RunRequest(request);
        });
        QVERIFY2(acknowledged, qPrintable(d.mac));
        // The later writes and file calls pass only an ID, so the address goes into the rig's
        // device list as well as into m_devs, and only once the echo has come.
        m_rig.devices.SetDeviceConfigurationIpAddress(mac, conf);
        // Asks the simulator too, so an echo from a device that did not take the address would not
        // pass.
        QCOMPARE(m_sim.info(i).value(QStringLiteral("configurationAddress")).toString(), d.configuration);
    }
}

// Devices 3 and 5 have no row: both have ID 143, and WriteAllDeviceEEPROM, which gets only an ID,
// refuses to write them. Row 6 covers the ID 65535.
void tst_norvanetwork_site::imageRoundTrip_data()
{
    QTest::addColumn<int>("device");
    for (int i : {0, 1, 2, 4, 6})
        QTest::newRow(qPrintable(
            QStringLiteral("%1 id %2 (%3 bytes)").arg(m_devs[i].model).arg(m_devs[i].id).arg(m_devs[i].size)))
            << i;
}

void tst_norvanetwork_site::imageRoundTrip()
{
    QFETCH(int, device);
    // Empty when this test is run on its own, without configurationAddresses before it.
    QVERIFY(!m_devs[device].configuration.isEmpty());
    QByteArray image;
    QVERIFY(readImage(device, &image));
    const QByteArray before = m_sim.image(device);
    QCOMPARE(image, before);

    QByteArray changed = before;
    // The seed depends only on the device, so a failing row repeats with the same bytes. The first
    // 400 bytes keep their values, among them the model ID at offset 32.
    QRandomGenerator rng(quint32(device) + 7);
    for (int i = 400; i < changed.size(); ++i)
        changed[i] = char(rng.bounded(256));
    bool ok = false;
    const unsigned short id = m_devs[device].id;
    m_rig.runInWorker([&]() {
        ok = m_rig.net->WriteAllDeviceEEPROM(id, reinterpret_cast<unsigned char*>(changed.data()),
                                             uint32_t(changed.size()), false, 0);
    });
    QVERIFY(ok);
    const QByteArray after = m_sim.image(device);
    // The device keeps its own last 8 bytes. Of a 1024-byte image, bytes 0 to 1015 must be the
    // written ones and 1016 to 1023 the old ones, although the write carried random values there.
    QCOMPARE(after.left(after.size() - 8), changed.left(changed.size() - 8));
    QCOMPARE(after.right(8), before.right(8));
    QVERIFY(readImage(device, &image));
    // Compared with the simulator's image and not with the bytes sent, since those last 8 can
    // differ.
    QCOMPARE(image, after);
}

void tst_norvanetwork_site::sameIdReadApartByConfigurationAddress()
{
    // The 8101 and the 8117 both answer as 143; each is asked at its own configuration address.
    QByteArray panel;
    QByteArray intercom;
    QVERIFY(readImage(3, &panel));
    QVERIFY(readImage(5, &intercom));
    QCOMPARE(panel, m_sim.image(3));
    QCOMPARE(intercom, m_sim.image(5));
    // If the two images were equal, the comparisons above could not tell which device had
    // answered.
    QVERIFY(panel.mid(32, 2) != intercom.mid(32, 2)); // the model IDs differ
}

void tst_norvanetwork_site::sameIdIsNeverWrittenByIdAlone()
{
    // Found by ID alone, the write could reach either device: it is refused, nothing is sent.
    const QByteArray panel = m_sim.image(3);
    const QByteArray intercom = m_sim.image(5);
    QByteArray changed = panel;
    // XOR with a non-zero value changes the byte whatever it held, so a write that got through
    // would show in the image comparison.
    changed[1000] = char(changed.at(1000) ^ 0x77);
    // Each result starts at the value that fails the test, so a call that never ran cannot pass
    // for a refusal.
    bool ok = true;
    int fileResult = 0;
    bool fileRead = true;
    m_rig.runInWorker([&]() {
        ok = m_rig.net->WriteAllDeviceEEPROM(143, reinterpret_cast<unsigned char*>(changed.data()),
                                             uint32_t(changed.size()), false, 0);
        fileResult =
            m_rig.net->WriteFileToDevice(143, QStringLiteral("users_table"), QByteArray(10, 'u'), false, 0);
        fileRead = m_rig.net->ReadFileFromDevice(143, QStringLiteral("users_table"), false, 0);
    });
    QVERIFY(!ok);
    QVERIFY(fileResult != 0);
    QVERIFY(!fileRead);
    QCOMPARE(m_sim.image(3), panel);
    QCOMPARE(m_sim.image(5), intercom);
    for (int device : {3, 5}) {
        const QJsonObject received = m_sim.info(device).value(QStringLiteral("received")).toObject();
        // These are absolute counts, not differences from a starting value, so a test that writes
        // to device 3 or 5 must not come before this one.
        QCOMPARE(received.value(QStringLiteral("560")).toInt(), 0);
        QCOMPARE(
            received.value(QStringLiteral("600")).toInt() + received.value(QStringLiteral("602")).toInt(), 0);
    }
}

void tst_norvanetwork_site::retriesWithTheRealArpFlush()
{
    // Four 576 requests to device 0 go unanswered, and the read must still succeed by trying
    // again. The fault is cleared at the end so that nothing of it is left for later tests.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 drop:576:4")).isEmpty());
    QByteArray image;
    QVERIFY(readImage(0, &image));
    QCOMPARE(image, m_sim.image(0));
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 0")).isEmpty());
}

void tst_norvanetwork_site::filesOverUdp()
{
    const QString name = QStringLiteral("users_table");
    const QByteArray onDevice = m_sim.file(2, name);
    QVERIFY(onDevice.size() > 1024);
    bool ok = false;
    m_rig.runInWorker([&]() { ok = m_rig.net->ReadFileFromDevice(142, name, false, 0); });
    QVERIFY(ok);
    QCOMPARE(m_rig.net->FileBuffer(), onDevice);
    QByteArray changed = onDevice;
    // The length stays the same, and the first 160 and last 11 bytes are left alone. The cast
    // keeps the low byte of the offset: offset 160 gets 0xA0, offset 258 gets 0x02.
    for (int i = 160; i < changed.size() - 11; i += 7)
        changed[i] = char(i);
    // Starts at -1 because 0 means success.
    int result = -1;
    m_rig.runInWorker([&]() { result = m_rig.net->WriteFileToDevice(142, name, changed, false, 0); });
    QCOMPARE(result, 0);
    QCOMPARE(m_sim.file(2, name), changed);
}

void tst_norvanetwork_site::filesOverFtp()
{
    // By FTP on port 1002 of the configuration address.
    const QString name = QStringLiteral("address_book__outputs");
    const QByteArray onDevice = m_sim.file(4, name);
    QVERIFY(!onDevice.isEmpty());
    bool ok = false;
    m_rig.runInWorker([&]() { ok = m_rig.net->ReadFileFromDevice(144, name, false, 0); });
    QVERIFY(ok);
    QCOMPARE(m_rig.net->FileBuffer(), onDevice);
    // Makes the file 64 bytes longer, unlike filesOverUdp, which keeps the length.
    const QByteArray changed = onDevice + QByteArray(64, '\x11');
    int result = -1;
    m_rig.runInWorker([&]() { result = m_rig.net->WriteFileToDevice(144, name, changed, false, 0); });
    QCOMPARE(result, 0);
    QCOMPARE(m_sim.file(4, name), changed);
    // Checks from the device's side that neither transfer sent it a 601 frame.
    QCOMPARE(m_sim.info(4).value(QStringLiteral("received")).toObject().value(QStringLiteral("601")).toInt(),
             0);
}

void tst_norvanetwork_site::fileList()
{
    uint32_t count = 0;
    QVector<tzfs_file_header_typedef> list;
    bool ok = false;
    m_rig.runInWorker([&]() { ok = m_rig.net->GetFileListFromDevice(142, &count, &list); });
    QVERIFY(ok);
    QVERIFY(count > 0);
    QCOMPARE(list.size(), int(count));
    // The listed data length leaves out 171 bytes of the stored file: a length of 1000 goes with a
    // file of 1171 bytes. These are as many as the 160 + 11 bytes that filesOverUdp does not
    // touch.
    for (const tzfs_file_header_typedef& h : qAsConst(list))
        QCOMPARE(h.dataLength() + 171, uint32_t(m_sim.file(2, h.fileName()).size()));
}

QTEST_MAIN(tst_norvanetwork_site)
#include "tst_norvanetwork_site.moc"
