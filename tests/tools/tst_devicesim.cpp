/*
 * Drives a simulator of networked devices over loopback UDP, comparing each answer with what the
 * simulator then holds, which is read back through its control commands. One simulator with three
 * devices is started at the beginning and shared by nearly all tests; the test of configuration
 * addresses starts its own. State therefore carries over: device 1 gets a new ID early on, and a
 * test that puts a device into bootloader mode has to bring it out again. Frames go out through
 * one socket, and the bootloader tests open a second one, as that protocol uses another port.
 */
#include "common/devicesimprocess.h"
#include "common/genlib_firmware.h"
#include "common/testenv.h"
#include "network/command.h"
#include "network/norvaftpclient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSysInfo>
#include <QUdpSocket>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// UDP sockets of this network namespace bound to address:port, as /proc/net/udp lists them.
int boundSockets(const QHostAddress& address, quint16 port)
{
    // This kernel table exists on Linux only. When it cannot be read the result is -1, which
    // matches neither the 0 nor the 1 the callers expect, so the test fails instead of passing
    // unnoticed.
    QFile f(QStringLiteral("/proc/net/udp"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The kernel prints the address word as it lies in memory (network order) read as a host number.
    const quint32 a = address.toIPv4Address();
    const quint32 word = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? qbswap(a) : a;
    // Both numbers are zero-padded hex, so port 8080 gives "0900007F:1F90". The upper case is
    // needed because QString::arg writes lower-case digits and the comparison is exact.
    const QByteArray local = QStringLiteral("%1:%2")
                                 .arg(word, 8, 16, QLatin1Char('0'))
                                 .arg(port, 4, 16, QLatin1Char('0'))
                                 .toUpper()
                                 .toLatin1();
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The kernel pads its columns with spaces, which simplified() reduces to single ones;
        // field 1 is then the local address. The heading line has a word there and never matches.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 1 && fields.at(1) == local)
            ++n;
    }
    return n;
}

} // namespace

// The device simulator itself, spoken to with raw datagrams: what the devices keep and answer.
class tst_devicesim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void commandLine();
    void imageCarriesTheSiteDescription();
    void identityCommandsAreEchoedAndStored();
    void imageWriteGoesThroughTheVirtualMemory();
    void filesMoveInChunks();
    void faultsShapeTheAnswers();
    void bootloaderModeSilencesTheDevice();
    void rpiModelsAnswerAroundTheirFtpTransfers();
    void rpiFtpDownloadsNeedTheirPreparation();
    void configurationAddressFollowsTheLast582();
    void anotherDeviceEntersBootloaderModeOnATrigger_data();
    void anotherDeviceEntersBootloaderModeOnATrigger();
    void anotherDeviceSharesTheBootloaderAddress_data();
    void anotherDeviceSharesTheBootloaderAddress();
    void triggersRefused_data();
    void triggersRefused();

private:
    // An empty result means that no answer came within ms. Tests that expect silence pass a short
    // time, as they always wait it out.
    QByteArray exchange(const QByteArray& frame, int device, int ms = 1500);
    static QByteArray req(unsigned short id, unsigned short code, uint32_t p1 = 0, uint32_t p2 = 0,
                          const QByteArray& payload = QByteArray());
    static QByteArray nameBlock(const QString& name);
    // A bootloader request header ("CO", IDs 0xFFFF, the two-letter code high byte first, the
    // parameters little-endian, CRC-16/XMODEM of bytes 0-15 low byte first).
    static QByteArray bootloaderHeader(const char* code, quint32 p1, quint32 p2);
    bool inBootloaderMode(int device);

    // Shared by the tests in their declaration order, so images, files and IDs keep what earlier
    // tests wrote.
    DeviceSimProcess m_sim;
    // Indexed by device number, in the order the devices are given to the simulator.
    QStringList m_addresses;
    QUdpSocket m_pc;
};

void tst_devicesim::initTestCase()
{
    // Each device has a loopback address of its own, since all of them share one port and are told
    // apart by address.
    for (int i = 0; i < 3; ++i)
        m_addresses << DeviceSimProcess::newAddress();
    DeviceSimProcess::Options o;
    // The order fixes the device numbers used everywhere below: 0 is the 8107, 1 the 8127, 2 the
    // 8116. The 8127 starts with ID 65535 and is given a real one in the identity test.
    o.devices << DeviceSimProcess::device(
                     QStringLiteral("8107"), 100, m_addresses[0],
                     {QStringLiteral("mac=02:00:00:00:03:01"), QStringLiteral("submodel=3")})
              << DeviceSimProcess::device(QStringLiteral("8127"), 65535, m_addresses[1],
                                          {QStringLiteral("mac=02:00:00:00:03:02")})
              << DeviceSimProcess::device(QStringLiteral("8116"), 102, m_addresses[2]);
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    QVERIFY(m_pc.bind(QHostAddress(DeviceSimProcess::newAddress()), 0));
}

// Runs before each test and each data row. Faults left armed would distort the next exchange, and
// a late answer still queued would be taken for the answer to the next request.
void tst_devicesim::init()
{
    for (int i = 0; i < 3; ++i)
        m_sim.command(QStringLiteral("clearfaults %1").arg(i));
    while (m_pc.hasPendingDatagrams())
        m_pc.receiveDatagram();
}

QByteArray tst_devicesim::req(unsigned short id, unsigned short code, uint32_t p1, uint32_t p2,
                              const QByteArray& payload)
{
    // The payload is appended as it is, so a caller whose payload needs a CRC has to add it, as
    // nameBlock does.
    Command c;
    c.Build_Generic(id, code);
    c.SetParam1(p1);
    c.SetParam2(p2);
    return c.ToByteArray() + payload;
}

QByteArray tst_devicesim::nameBlock(const QString& name)
{
    QByteArray block(128, '\0');
    // Replacing as many bytes as the name has keeps the block at 128; a longer name would make it
    // grow past the size the CRC is computed for.
    block.replace(0, name.size(), name.toLatin1());
    // The CRC covers the zero padding too, and goes out high byte first. Data read from the image
    // comes back with the opposite order.
    const unsigned short crc = GENLIB__Crc16(128, 0, block.constData());
    return block + char(crc >> 8) + char(crc & 0xFF);
}

// Sends one frame and returns the first datagram from the device port. Neither the sender's
// address nor the command code is checked, so the queue must hold no older answer. An empty frame
// may be sent just to listen.
QByteArray tst_devicesim::exchange(const QByteArray& frame, int device, int ms)
{
    m_pc.writeDatagram(frame, QHostAddress(m_addresses[device]), m_sim.port());
    // Only the device protocol counts: a device in bootloader mode speaks another one, elsewhere.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        // The time can run out between the loop test and this call. A negative timeout of -1 would
        // wait forever, so at least 1 ms is passed.
        if (!m_pc.hasPendingDatagrams() && !m_pc.waitForReadyRead(int(qMax<qint64>(1, ms - t.elapsed()))))
            break;
        while (m_pc.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_pc.receiveDatagram();
            // Bootloader datagrams come from the port one below and are dropped here without
            // ending the wait.
            if (d.senderPort() == m_sim.port())
                return d.data();
        }
    }
    return QByteArray();
}

void tst_devicesim::commandLine()
{
    QProcess help;
    help.start(DeviceSimProcess::executable(), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(10000));
    QCOMPARE(help.exitCode(), 0);
    const QByteArray text = help.readAllStandardOutput();
    QVERIFY(text.contains("--hub") && text.contains("READY") && text.contains("drop:CODE:K"));

    // A simulator that refuses its arguments must make start() fail with the reason in
    // errorString(). The first case has an unknown model, the second an address outside 127.x.
    DeviceSimProcess bad;
    DeviceSimProcess::Options o;
    o.devices << QStringLiteral("model=9999,ip=127.0.0.9");
    QVERIFY(!bad.start(o));
    QVERIFY(bad.errorString().contains(QLatin1String("unknown model")));
    o.devices =
        QStringList{DeviceSimProcess::device(QStringLiteral("8107"), 1, QStringLiteral("192.168.1.10"))};
    QVERIFY(!bad.start(o));
    QVERIFY(bad.errorString().contains(QLatin1String("127.x")));
}

void tst_devicesim::imageCarriesTheSiteDescription()
{
    // Checks the images as first built. It has to run before the identity and write tests, which
    // change devices 1 and 0; Qt Test keeps the declaration order.
    const QByteArray image = m_sim.image(0);
    QCOMPARE(image.size(), 32768);
    QCOMPARE(quint8(image.at(16)), quint8(0xBB));
    // 0x0010 is 16, the model number the 8107 is expected to report in the test of configuration
    // addresses. It is stored high byte first, unlike the device ID below.
    QCOMPARE(image.mid(32, 2).toHex(), QByteArray("0010"));
    QCOMPARE(image.mid(48, 3).toHex(), QByteArray("000802"));
    // ID 100 is 0x64, stored low byte first.
    QCOMPARE(image.mid(288, 2).toHex(), QByteArray("6400"));
    // The MAC opens the last 128 bytes, and the submodel given as 3 lies 9 bytes after its start,
    // at 128 - 119.
    QCOMPARE(image.mid(32768 - 128, 6).toHex(), QByteArray("020000000301"));
    QCOMPARE(quint8(image.at(32768 - 119)), quint8(3));
    QCOMPARE(m_sim.image(1).size(), 8192);
    QCOMPARE(m_sim.image(1).mid(288, 2).toHex(), QByteArray("ffff"));
    QCOMPARE(m_sim.image(2).size(), 131072);
    QCOMPARE(m_sim.info(0).value(QStringLiteral("id")).toInt(), 100);
}

void tst_devicesim::identityCommandsAreEchoedAndStored()
{
    // This is the MAC given to device 1 at the start. The ID command picks the device by MAC; the
    // later commands use the new ID 140.
    const unsigned char mac[6] = {0x02, 0, 0, 0, 0x03, 0x02};
    Command setId;
    setId.Build_SetDeviceID(140, mac);
    QCOMPARE(exchange(setId.ToByteArray(), 1), setId.ToByteArray());
    const unsigned char ip[4] = {10, 0, 0, 140};
    Command setIp;
    setIp.Build_SetDeviceIP(ip, 140);
    // The new IP is stored in the image only. The simulator's socket stays at the loopback
    // address, so exchange() keeps reaching the device there.
    QCOMPARE(exchange(setIp.ToByteArray(), 1), setIp.ToByteArray());
    // The description travels in four parts, each echoed on its own; the image is examined once
    // all have been sent.
    for (unsigned char part = 1; part <= 4; ++part) {
        Command d;
        d.Build_SetDeviceDescriptionPart(140, part, QStringLiteral("MOD__140"));
        QCOMPARE(exchange(d.ToByteArray(), 1), d.ToByteArray());
    }
    const QByteArray image = m_sim.image(1);
    QCOMPARE(image.mid(288, 2).toHex(), QByteArray("8c00"));
    QCOMPARE(image.mid(272, 4).toHex(), QByteArray("0a00008c"));
    // The explicit length of 9 keeps the terminating zero in the comparison; without it the
    // literal would end at the zero and the terminator would go unchecked.
    QCOMPARE(image.mid(304, 9), QByteArray("MOD__140\0", 9));
    Command answer;
    QVERIFY(answer.FromByteArray(exchange(req(140, 505), 1)));
    QCOMPARE(answer.GetCommandCode(), quint16(506));
    // The address bytes 0A 00 00 8C read as a little-endian word give 0x8C00000A.
    QCOMPARE(answer.GetParam1(), 0x8c00000au);
    QVERIFY(answer.FromByteArray(exchange(req(140, 529), 1)));
    QCOMPARE(answer.GetCommandCode(), quint16(537));
    // The answer carries the text in the header itself, in the eight bytes of the two parameters,
    // and not in a payload.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(answer.Header()) + 8, 8), QByteArray("MOD__140"));
}

// Follows a write through its three steps: 620 opens it, 560 puts data into the virtual memory,
// 621 flushes that to the image. Until the last one the image has to stay as it was.
void tst_devicesim::imageWriteGoesThroughTheVirtualMemory()
{
    Command a;
    QVERIFY(a.FromByteArray(exchange(req(100, 620), 0)));
    QCOMPARE(a.GetCommandCode(), quint16(620));
    // The first parameter is the image offset and the second the length to store. 1024 bytes are
    // sent but 1016 are to be kept, so after the flush the byte at 2048 + 1016 must still be zero.
    QVERIFY(a.FromByteArray(exchange(req(100, 560, 2048, 1016, QByteArray(1024, 'w')), 0)));
    QCOMPARE(a.GetCommandArraySingleByte(10), quint8('O'));
    QCOMPARE(a.GetCommandArraySingleByte(11), quint8('K'));
    QCOMPARE(a.GetParam2(), 2048u);
    QCOMPARE(m_sim.image(0).mid(2048, 4), QByteArray(4, '\0')); // not before the flush
    QVERIFY(a.FromByteArray(exchange(req(100, 621), 0)));
    QCOMPARE(a.GetCommandCode(), quint16(621));
    QCOMPARE(m_sim.image(0).mid(2048, 1016), QByteArray(1016, 'w'));
    QCOMPARE(m_sim.image(0).at(2048 + 1016), '\0');

    QVERIFY(a.FromByteArray(exchange(req(100, 576, 2048, 1024), 0)));
    // The answer to a read is the 1024 bytes asked for plus a two-byte CRC.
    QCOMPARE(a.PayloadLength(), 1026u);
    const QByteArray data = a.PayloadBytes().left(1024);
    const unsigned short crc = GENLIB__Crc16(1024, 0, data.constData());
    // The low byte comes first here, while CRCs sent to the device go high byte first. Mixing up
    // the two orders makes a correct transfer look corrupt.
    QCOMPARE(quint8(a.Payload()[1024]), quint8(crc & 0xFF));
    QCOMPARE(quint8(a.Payload()[1025]), quint8(crc >> 8));
    // Outside the image: no answer.
    QVERIFY(exchange(req(100, 576, 32768 - 10, 1024), 0, 400).isEmpty());
}

// Walks through a file transfer: count and list the files, open one by name for a handle, read and
// write chunks by that handle, and close it. The written chunk is checked in the stored file after
// the close.
void tst_devicesim::filesMoveInChunks()
{
    Command a;
    QVERIFY(a.FromByteArray(exchange(req(100, 614), 0)));
    QCOMPARE(a.GetParam1(), 7u);
    QVERIFY(a.FromByteArray(exchange(req(100, 615, 0), 0)));
    QCOMPARE(a.PayloadLength(), 162u);
    // The name starts at byte 8 of the entry and ends at its first zero, where this constructor
    // stops.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(a.Payload()) + 8), QByteArray("users_table"));

    // Opening answers with a handle in the first parameter and the file length in the second, here
    // 160 + 4400 + 11 = 4571. An unknown name gives 0xFFFFFFFF as handle.
    QVERIFY(a.FromByteArray(exchange(req(100, 600, 0, 0, nameBlock(QStringLiteral("users_table"))), 0)));
    const uint32_t handle = a.GetParam1();
    const uint32_t length = a.GetParam2();
    QCOMPARE(length, uint32_t(160 + 4400 + 11));
    QVERIFY(handle != 0xFFFFFFFF && handle != 0);
    // The first parameter packs two values, the handle in the high 16 bits and the chunk length in
    // the low ones; handle 3 with 1024 bytes is 0x00030400. The second is the offset in the file.
    QVERIFY(a.FromByteArray(exchange(req(100, 601, handle * 65536 + 1024, 0), 0)));
    QCOMPARE(a.PayloadLength(), 1026u);

    QByteArray chunk(300, 'u');
    const unsigned short crc = GENLIB__Crc16(300, 0, chunk.constData());
    QVERIFY(a.FromByteArray(
        exchange(req(100, 602, handle * 65536 + 300, 1024, chunk + char(crc >> 8) + char(crc & 0xFF)), 0)));
    QCOMPARE(a.GetCommandCode(), quint16(602));
    // A chunk whose CRC comes low byte first is not taken.
    QVERIFY(
        exchange(req(100, 602, handle * 65536 + 300, 0, chunk + char(crc & 0xFF) + char(crc >> 8)), 0, 400)
            .isEmpty());
    QVERIFY(a.FromByteArray(exchange(req(100, 603, handle, length), 0)));
    QCOMPARE(a.GetCommandCode(), quint16(603));
    QCOMPARE(m_sim.file(0, QStringLiteral("users_table")).mid(1024, 300), chunk);
    // Writing inside the file must not change its length.
    QCOMPARE(m_sim.file(0, QStringLiteral("users_table")).size(), int(length));

    QVERIFY(a.FromByteArray(exchange(req(100, 600, 0, 0, nameBlock(QStringLiteral("no_such_file"))), 0)));
    QCOMPARE(a.GetParam1(), 0xFFFFFFFFu);
    // A name with a path in it has to be refused just like an unknown one, so no request leads out
    // of the device's own files.
    QVERIFY(a.FromByteArray(exchange(req(100, 600, 0, 0, nameBlock(QStringLiteral("../etc"))), 0)));
    QCOMPARE(a.GetParam1(), 0xFFFFFFFFu);
}

void tst_devicesim::faultsShapeTheAnswers()
{
    // The count at the end is the number of answers to drop: the first two requests meet silence
    // and the third is answered.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 drop:527:2")).isEmpty());
    QVERIFY(exchange(req(100, 527), 0, 300).isEmpty());
    QVERIFY(exchange(req(100, 527), 0, 300).isEmpty());
    QVERIFY(!exchange(req(100, 527), 0).isEmpty());

    // Without a count the fault stays, so it is cleared by hand before the next one is set.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 wrongid:527:999")).isEmpty());
    Command a;
    QVERIFY(a.FromByteArray(exchange(req(100, 527), 0)));
    QCOMPARE(a.GetSourceDeviceID(), quint16(999));
    m_sim.command(QStringLiteral("clearfaults 0"));

    // FromByteArray rejects the frame with the bad CRC; the second request shows that the fault
    // was used up by the first.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 badcrc:527:1")).isEmpty());
    QVERIFY(!a.FromByteArray(exchange(req(100, 527), 0)));
    QVERIFY(a.FromByteArray(exchange(req(100, 527), 0)));

    QVERIFY(!m_sim.command(QStringLiteral("fault 0 short:576")).isEmpty());
    // An intact answer is an 18-byte header with 1024 data bytes and 2 of CRC; here one byte is
    // missing at the end.
    QCOMPARE(exchange(req(100, 576, 0, 1024), 0).size(), 18 + 1025);

    QVERIFY(!m_sim.command(QStringLiteral("fault 0 delay:527:600")).isEmpty());
    // The answer is held back for 600 ms and the wait lasts 300, so it arrives in the next call,
    // which sends an empty datagram merely to listen.
    QVERIFY(exchange(req(100, 527), 0, 300).isEmpty());
    QVERIFY(!exchange(QByteArray(), 0, 2000).isEmpty()); // the late answer
    // The control channel gives an empty reply for a fault it does not know, so a mistyped fault
    // in a test does not pass unnoticed.
    QVERIFY(m_sim.command(QStringLiteral("fault 0 nonsense:1")).isEmpty());
}

void tst_devicesim::bootloaderModeSilencesTheDevice()
{
    // A 590 with parameter 0 gets no answer; the device changes mode and then ignores its normal
    // protocol, as the 527 shows.
    QVERIFY(exchange(req(100, 590, 0), 0, 400).isEmpty());
    QVERIFY(m_sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=1")));
    QVERIFY(exchange(req(100, 527), 0, 400).isEmpty());
    // Bringing the device back is part of the test, as later ones need device 0 to answer.
    QVERIFY(!m_sim.command(QStringLiteral("leave 0")).isEmpty());
    QVERIFY(!exchange(req(100, 527), 0).isEmpty());
}

void tst_devicesim::rpiModelsAnswerAroundTheirFtpTransfers()
{
    Command a;
    // The 8116 moves file contents by FTP, so here 602 carries no handle and no chunk and is
    // simply answered.
    QVERIFY(a.FromByteArray(exchange(req(102, 602), 2)));
    QCOMPARE(a.GetCommandCode(), quint16(602));
    QVERIFY(a.FromByteArray(
        exchange(req(102, 600, 1, 0, nameBlock(QStringLiteral("address_book__cameras"))), 2)));
    // The length is 160 + 32768 + 11 = 32939 bytes.
    QCOMPARE(a.GetParam2(), uint32_t(160 + 32768 + 11));
    // Backup mode: the device offers its backup file by FTP.
    QVERIFY(a.FromByteArray(exchange(req(102, 590, 1), 2)));
    QCOMPARE(a.GetCommandCode(), quint16(590));
    QCOMPARE(a.GetParam1(), 1u);
    // The backup has this name on the 8116 as well, whatever the model.
    QVERIFY(m_sim.file(2, QStringLiteral("8117_BACKUP")).startsWith("SIMBKP01"));
    QVERIFY(exchange(req(102, 590, 0), 1, 300).isEmpty()); // another device's ID: not for device 1
}

void tst_devicesim::rpiFtpDownloadsNeedTheirPreparation()
{
    // The FTP client of the program, in its own thread as there.
    const auto stopAndDelete = [](NorvaFtpClient* c) {
        c->stopThread();
        delete c;
    };
    std::unique_ptr<NorvaFtpClient, decltype(stopAndDelete)> ftp(new NorvaFtpClient(), stopAndDelete);
    ftp->setTransferTimeLimitMs(8000);
    const quint16 ftpPort = DeviceSimProcess::Options().ftpPort; // as the simulator was started
    auto download = [&](const QString& name, QByteArray* data) {
        bool ok = false;
        // The blocking call waits until the transfer has ended, which makes it valid to capture
        // locals by reference and to read ok afterwards. Called from the client's own thread it
        // would deadlock.
        QMetaObject::invokeMethod(
            ftp.get(),
            [&]() {
                ok = ftp->OnDownloadFile_ViaFtp(m_addresses[2], QString(), QString(), ftpPort, name, data, 0,
                                                false, false);
            },
            Qt::BlockingQueuedConnection);
        return ok;
    };
    // The previous test leaves this device in backup mode, so that is ended first.
    exchange(req(102, 523), 2, 300); // out of any backup or update mode

    const QString name = QStringLiteral("address_book__intercoms"); // never prepared before
    // The marker shows whether a failed download touched the buffer: it must leave the caller's
    // data alone.
    QByteArray data("unchanged");
    QVERIFY(!download(name, &data));
    QCOMPARE(data, QByteArray("unchanged"));
    // Prepared (600, param1 1): served once.
    Command a;
    QVERIFY(a.FromByteArray(exchange(req(102, 600, 1, 0, nameBlock(name)), 2)));
    QCOMPARE(a.GetParam1(), 0u);
    QVERIFY(download(name, &data));
    QCOMPARE(data, m_sim.file(2, name));
    data = "unchanged";
    // The preparation was used up by the first download, so the same name is refused until it is
    // prepared again.
    QVERIFY(!download(name, &data));
    QCOMPARE(data, QByteArray("unchanged"));
    // An upload's completion (param1 0) prepares nothing.
    QVERIFY(!exchange(req(102, 600, 0, 0, nameBlock(name)), 2).isEmpty());
    QVERIFY(!download(name, &data));
    // Backup mode offers the backup file, once.
    QVERIFY(a.FromByteArray(exchange(req(102, 590, 1), 2)));
    QVERIFY(download(QStringLiteral("8117_BACKUP"), &data));
    QVERIFY(data.startsWith("SIMBKP01"));
    QVERIFY(!download(QStringLiteral("8117_BACKUP"), &data));
    exchange(req(102, 523), 2, 300);
}

// Guards the case where one address passes between devices. A simulator of its own keeps these
// moves away from the shared devices.
void tst_devicesim::configurationAddressFollowsTheLast582()
{
    // Two devices of their own, given configuration addresses by three discoveries in changing
    // orders: each answers at the address given it last, and at no other.
    DeviceSimProcess sim;
    DeviceSimProcess::Options o;
    o.devices << DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress(),
                                          {QStringLiteral("mac=02:00:00:00:05:01")})
              << DeviceSimProcess::device(QStringLiteral("8113"), 101, DeviceSimProcess::newAddress(),
                                          {QStringLiteral("mac=02:00:00:00:05:02")});
    QVERIFY2(sim.start(o), qPrintable(sim.errorString()));
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress(DeviceSimProcess::newAddress()), 0));
    const unsigned short ids[2] = {100, 101};
    const unsigned short models[2] = {16, 17};
    const unsigned char macs[2][6] = {{0x02, 0, 0, 0, 0x05, 0x01}, {0x02, 0, 0, 0, 0x05, 0x02}};
    const QHostAddress x(DeviceSimProcess::newAddress());
    const QHostAddress y(DeviceSimProcess::newAddress());
    const QHostAddress z(DeviceSimProcess::newAddress());

    // The first answer of the device protocol to `frame` sent to `to`, with where it came from.
    auto exchangeAt = [&](const QByteArray& frame, const QHostAddress& to, int ms, QHostAddress* from) {
        // Probes that expect silence may leave late datagrams behind; these are discarded so that
        // an old answer is not taken for the new one.
        while (pc.hasPendingDatagrams())
            pc.receiveDatagram();
        pc.writeDatagram(frame, to, sim.port());
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (!pc.hasPendingDatagrams() && !pc.waitForReadyRead(int(qMax<qint64>(1, ms - t.elapsed()))))
                break;
            while (pc.hasPendingDatagrams()) {
                const QNetworkDatagram d = pc.receiveDatagram();
                if (d.senderPort() == sim.port()) {
                    if (from)
                        *from = d.senderAddress();
                    return d.data();
                }
            }
        }
        return QByteArray();
    };
    // The request goes to the hub, where the MAC alone says which device is meant. Success needs
    // both an identical echo and the new address as its sender.
    auto give = [&](int device, const QHostAddress& address) {
        const quint32 v = address.toIPv4Address();
        const unsigned char ip[4] = {uchar(v >> 24), uchar(v >> 16), uchar(v >> 8), uchar(v)};
        Command c;
        c.Build_SetDeviceConfigurationIP(ip, macs[device]);
        QHostAddress from;
        const QByteArray echo = exchangeAt(c.ToByteArray(), QHostAddress(sim.hub()), 1500, &from);
        // The echo of the frame, from the address just taken.
        return echo == c.ToByteArray() && from.isEqual(address);
    };
    // GET_DEVICE_MODEL for `device` at `address`: its model ID, or -1 without an answer from it.
    auto modelAt = [&](int device, const QHostAddress& address, int ms = 1500) {
        Command c;
        c.Build_GetDeviceModel(ids[device]);
        QHostAddress from;
        Command a;
        // The answer has to match in code, device ID and sender. With two devices on one address,
        // the wrong one answering counts as no answer.
        if (!a.FromByteArray(exchangeAt(c.ToByteArray(), address, ms, &from)) || a.GetCommandCode() != 528 ||
            a.GetSourceDeviceID() != ids[device] || !from.isEqual(address))
            return -1;
        return int(a.GetParam1() & 0xFFFF);
    };
    auto sharedLines = [&](int device) {
        return sim.events(device).filter(QStringLiteral("given it last")).size();
    };

    // The devices swap addresses in each round. In round 2 device 1 is given x while device 0
    // still holds it, then device 0 moves to y; round 3 does the same the other way round.
    const struct
    {
        int first;
        const QHostAddress* firstAddress;
        int second;
        const QHostAddress* secondAddress;
    } rounds[] = {{0, &x, 1, &y}, {1, &x, 0, &y}, {0, &x, 1, &y}};
    int round = 0;
    for (const auto& r : rounds) {
        ++round;
        // The log grows over the rounds, so the check below counts the lines added since this
        // point.
        const int sharedBefore = sharedLines(r.first);
        QVERIFY2(give(r.first, *r.firstAddress), qPrintable(QStringLiteral("round %1").arg(round)));
        if (round > 1) {
            // For a moment both hold it: datagrams to it reach the device given it last, and its log
            // says so.
            QCOMPARE(modelAt(r.first, *r.firstAddress), int(models[r.first]));
            QCOMPARE(modelAt(r.second, *r.firstAddress, 400), -1);
            QCOMPARE(sharedLines(r.first), sharedBefore + 1);
        }
        QVERIFY2(give(r.second, *r.secondAddress), qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(modelAt(r.first, *r.firstAddress), int(models[r.first]));
        QCOMPARE(modelAt(r.second, *r.secondAddress), int(models[r.second]));
        // Neither answers at the address it had before, and each address has one socket.
        QCOMPARE(modelAt(r.second, *r.firstAddress, 400), -1);
        // A device must give up its former address on moving; otherwise it would answer at both.
        QCOMPARE(modelAt(r.first, *r.secondAddress, 400), -1);
        // Counted from the kernel's table, as a socket left open but silent would not show in the
        // exchanges.
        QCOMPARE(boundSockets(x, sim.port()), 1);
        QCOMPARE(boundSockets(y, sim.port()), 1);
        QCOMPARE(sim.info(r.first).value(QStringLiteral("configurationAddress")).toString(),
                 r.firstAddress->toString());
        QCOMPARE(sim.info(r.second).value(QStringLiteral("configurationAddress")).toString(),
                 r.secondAddress->toString());
    }
    // An address nobody holds any more is closed.
    QVERIFY(give(0, z));
    QCOMPARE(modelAt(0, z), 16);
    // After round 3 device 0 held x, and its move to z leaves x without a holder, so that socket
    // must be gone while device 1 still answers at y.
    QCOMPARE(boundSockets(x, sim.port()), 0);
    QCOMPARE(modelAt(0, x, 400), -1);
    QCOMPARE(modelAt(1, y), 17);
}

QByteArray tst_devicesim::bootloaderHeader(const char* code, quint32 p1, quint32 p2)
{
    QByteArray h(18, '\0');
    h[0] = 'C';
    h[1] = 'O';
    h[2] = h[3] = h[4] = h[5] = char(0xFF);
    h[6] = code[0];
    h[7] = code[1];
    // Both parameters are written low byte first, so 0x0800007F goes out as 7F 00 00 08.
    for (int i = 0; i < 4; ++i) {
        h[8 + i] = char((p1 >> (8 * i)) & 0xFF);
        h[12 + i] = char((p2 >> (8 * i)) & 0xFF);
    }
    // The sum starts at zero and takes each byte from its highest bit, shifting left and folding
    // in 0x1021 whenever a 1 falls out. Computed here, it checks the simulator independently of
    // its own code.
    quint16 crc = 0;
    for (int i = 0; i < 16; ++i) {
        crc ^= quint16(quint8(h.at(i)) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    h[16] = char(crc & 0xFF);
    h[17] = char(crc >> 8);
    return h;
}

bool tst_devicesim::inBootloaderMode(int device)
{
    // Asked through the control channel, which works while the device ignores normal datagrams.
    return m_sim.command(QStringLiteral("info %1").arg(device)).contains(QLatin1String("bootloader=1"));
}

void tst_devicesim::anotherDeviceEntersBootloaderModeOnATrigger_data()
{
    // The 8107 (device 0) in the middle of its own session; the 8127 (device 1) comes at the moment
    // the trigger names. `before`: what the 8107 meets first without the trigger firing.
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("before"); // "", "noanswer" (the answer to a warning), "onerequest"
    QTest::newRow("its 590, 300 ms later") << "590" << 300 << "";
    // A "B!" with zero parameters reaches the 8107 first and must not count as the answer.
    QTest::newRow("the PC's B!") << "answer" << 0 << "noanswer";
    // The first "RE" must pass without effect; only the second one is the moment named.
    QTest::newRow("its second settings read") << "rx:RE:2" << 0 << "onerequest";
}

void tst_devicesim::anotherDeviceEntersBootloaderModeOnATrigger()
{
    QFETCH(QString, event);
    QFETCH(int, delayMs);
    QFETCH(QString, before);
    QVERIFY(!inBootloaderMode(0) && !inBootloaderMode(1));
    // The event logs of the run so far (they hold the rows before).
    const int logged0 = m_sim.events(0, QStringLiteral("trigger")).size();
    const int logged1 = m_sim.events(1, QStringLiteral("trigger")).size();
    QVERIFY2(!m_sim.command(QStringLiteral("trigger 0 %1 bootloader 1 %2").arg(event).arg(delayMs)).isEmpty(),
             qPrintable(m_sim.errorString()));
    // On the loopback tier the bootloader speaks on the port one below the device port, at the
    // device's own address (a "B!" that names the address one below it keeps it there).
    const QHostAddress device(m_addresses[0]);
    const quint16 bootloaderPort = quint16(m_sim.port() - 1);
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress(DeviceSimProcess::newAddress()), 0));
    // Sends one bootloader request. An expected reply must repeat the two-letter code at bytes 6
    // and 7; without one the result is true at once, and the caller relies on a later answered
    // request to know that it was handled.
    auto ask = [&](const QByteArray& request, bool answered) {
        pc.writeDatagram(request, device, bootloaderPort);
        if (!answered)
            return true;
        return pc.waitForReadyRead(3000) && pc.receiveDatagram().data().mid(6, 2) == request.mid(6, 2);
    };
    // Started before the 590 is sent, so the time measured is at least the simulator's own and the
    // check against the delay cannot fail early.
    QElapsedTimer clock;
    clock.start();
    m_pc.writeDatagram(req(100, 590, 0), device, m_sim.port());
    // The 8107 is in bootloader mode once the simulator has read the 590 (commands follow datagrams
    // in its one thread only loosely: asked until it says so).
    QVERIFY(QTest::qWaitFor([&] { return inBootloaderMode(0); }, 5000));
    if (event == QLatin1String("590")) {
        // Not before the delay: the timer starts when the 590 arrived, after it left here.
        if (clock.elapsed() < delayMs)
            QVERIFY(!inBootloaderMode(1));
    } else {
        QTest::qWait(100);
        QVERIFY(!inBootloaderMode(1));
        const quint32 below = device.toIPv4Address() - 1;
        const quint32 pcWord = (below >> 24) | ((below >> 8) & 0xFF00) | ((below << 8) & 0xFF0000) | (below << 24);
        if (before == QLatin1String("noanswer")) {
            QVERIFY(ask(bootloaderHeader("B!", 0, 0), false));
        } else {
            QVERIFY(ask(bootloaderHeader("B!", pcWord, 0), false));
            QVERIFY(ask(bootloaderHeader("RE", 0, 16), true));
        }
        // Answered requests come after what came before them: had that fired, the 8127 would be on
        // its way already.
        QVERIFY(ask(bootloaderHeader("GM", 0, 0), true));
        // Gives a trigger that fired too soon time to show itself before its absence is checked.
        QTest::qWait(100);
        QVERIFY(!inBootloaderMode(1));
        // This is the moment the row names: the real answer to the warning, which gets no reply,
        // or the second settings read, which does.
        QVERIFY(ask(event == QLatin1String("answer") ? bootloaderHeader("B!", pcWord, 0)
                                                     : bootloaderHeader("RE", 0, 16),
                    event != QLatin1String("answer")));
    }
    QVERIFY(QTest::qWaitFor([&] { return inBootloaderMode(1); }, 5000));
    QVERIFY(clock.elapsed() >= delayMs);
    // Both logs must gain exactly one line: the watched device names the effect and the other
    // device its cause.
    QCOMPARE(m_sim.events(0, QStringLiteral("trigger")).mid(logged0),
             QStringList{QStringLiteral("trigger %1: device 1 into bootloader mode in %2 ms").arg(event).arg(delayMs)});
    QCOMPARE(m_sim.events(1, QStringLiteral("trigger")).mid(logged1),
             QStringList{QStringLiteral("trigger %1 of device 0").arg(event)});

    // It fires once: the same moment again leaves the 8127 where it is.
    QVERIFY(!m_sim.command(QStringLiteral("leave 1")).isEmpty());
    // For a second 590 the 8107 has to leave bootloader mode first, since only the normal protocol
    // takes that command. In the rx:RE:2 row the request below is the third "RE", past the count
    // that fires.
    if (event == QLatin1String("590")) {
        QVERIFY(!m_sim.command(QStringLiteral("leave 0")).isEmpty());
        m_pc.writeDatagram(req(100, 590, 0), device, m_sim.port());
        QVERIFY(QTest::qWaitFor([&] { return inBootloaderMode(0); }, 5000));
    } else {
        QVERIFY(ask(bootloaderHeader("RE", 0, 16), true));
    }
    // Waits longer than the delay, as a second firing would show only after it.
    QTest::qWait(delayMs + 300);
    QVERIFY(!inBootloaderMode(1));
    QVERIFY(!m_sim.command(QStringLiteral("leave 0")).isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !inBootloaderMode(0); }, 5000));
}

void tst_devicesim::anotherDeviceSharesTheBootloaderAddress_data()
{
    // The 8127 (device 1, bootloader ID 7) takes the 8107's (device 0, bootloader ID 5) address: at the
    // 8107's "B!" when it entered with the 8107's 590, at once when it comes after the "B!".
    QTest::addColumn<QString>("event");
    QTest::newRow("entered at the 590, shares at the B!") << "590";
    QTest::newRow("entered and shares at the B!") << "answer";
}

// Two devices claim one bootloader address, and the ID in the "GM" reply tells which of them is
// speaking: 5 is the 8107 and 7 the 8127.
void tst_devicesim::anotherDeviceSharesTheBootloaderAddress()
{
    QFETCH(QString, event);
    QVERIFY(!inBootloaderMode(0) && !inBootloaderMode(1));
    const int shared = m_sim.events(1, QStringLiteral("trigger: shares")).size();
    QVERIFY2(!m_sim.command(QStringLiteral("trigger 0 %1 shares 1").arg(event)).isEmpty(),
             qPrintable(m_sim.errorString()));
    const QHostAddress device(m_addresses[0]);
    const quint16 bootloaderPort = quint16(m_sim.port() - 1);
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress(DeviceSimProcess::newAddress()), 0));
    // The bootloader ID in a "GM" reply (parameter 1), or -1 without a reply.
    auto model = [&]() {
        pc.writeDatagram(bootloaderHeader("GM", 0, 0), device, bootloaderPort);
        if (!pc.waitForReadyRead(3000))
            return -1;
        const QByteArray reply = pc.receiveDatagram().data();
        // The ID is the low byte of parameter 1, at offset 8. Any other or shorter reply counts as
        // no reply.
        return reply.size() >= 18 && reply.mid(6, 2) == "GM" ? int(quint8(reply.at(8))) : -1;
    };
    m_pc.writeDatagram(req(100, 590, 0), device, m_sim.port());
    QVERIFY(QTest::qWaitFor([&] { return inBootloaderMode(0); }, 5000));
    // In this row the 8127 is in bootloader mode as soon as the 590 arrives, yet it must not
    // answer at the 8107's address before the "B!".
    if (event == QLatin1String("590"))
        QVERIFY(QTest::qWaitFor([&] { return inBootloaderMode(1); }, 5000));
    // Before the "B!" the 8107 answers at its address.
    QCOMPARE(model(), 5);
    const quint32 below = device.toIPv4Address() - 1;
    const quint32 pcWord = (below >> 24) | ((below >> 8) & 0xFF00) | ((below << 8) & 0xFF0000) | (below << 24);
    pc.writeDatagram(bootloaderHeader("B!", pcWord, 0), device, bootloaderPort);
    // From then on the 8127 answers there.
    QVERIFY(QTest::qWaitFor([&] { return model() == 7; }, 5000));
    QVERIFY(inBootloaderMode(1));
    QCOMPARE(m_sim.events(1, QStringLiteral("trigger: shares")).mid(shared),
             QStringList{QStringLiteral("trigger: shares %1 with device 0").arg(m_addresses[0])});
    // Both devices have to leave, as the next row begins by checking that neither is in bootloader
    // mode.
    QVERIFY(!m_sim.command(QStringLiteral("leave 1")).isEmpty());
    QVERIFY(!m_sim.command(QStringLiteral("leave 0")).isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !inBootloaderMode(0) && !inBootloaderMode(1); }, 5000));
}

// Each row is a faulty command line and the exact reason expected; the common prefix "ERR trigger
// " is added in the test.
void tst_devicesim::triggersRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("why");
    QTest::newRow("itself") << "trigger 0 590 bootloader 0" << "a device cannot trigger its own bootloader mode";
    QTest::newRow("an 8116 to come") << "trigger 0 590 bootloader 2" << "the 8116 has no bootloader mode";
    // The 8116 is refused in either role, as the device to be sent into bootloader mode and as the
    // one watched for the event.
    QTest::newRow("an 8116's B!") << "trigger 2 answer bootloader 1" << "the 8116 has no bootloader mode";
    QTest::newRow("an 8116's read") << "trigger 2 rx:RE:1 bootloader 0" << "the 8116 has no bootloader mode";
    QTest::newRow("no such request") << "trigger 0 rx:B?:1 bootloader 1"
                                     << "event \"rx:B?:1\": rx:CODE:K with a bootloader request CODE and K >= 1";
    QTest::newRow("the 0th request") << "trigger 0 rx:RE:0 bootloader 1"
                                     << "event \"rx:RE:0\": rx:CODE:K with a bootloader request CODE and K >= 1";
    QTest::newRow("no count") << "trigger 0 rx:RE bootloader 1"
                              << "event \"rx:RE\": rx:CODE:K with a bootloader request CODE and K >= 1";
    QTest::newRow("unknown event") << "trigger 0 later bootloader 1"
                                   << "unknown event \"later\" (590, answer, rx:CODE:K)";
    QTest::newRow("another verb") << "trigger 0 590 leave 1"
                                  << "usage: trigger DEV EVENT bootloader|shares OTHER [MS]";
    QTest::newRow("sharing an 8116's address") << "trigger 2 590 shares 1" << "the 8116 has no bootloader mode";
    QTest::newRow("no other device") << "trigger 0 590 bootloader 7" << "no device to put into bootloader mode";
    QTest::newRow("a negative delay") << "trigger 0 590 bootloader 1 -5" << "delay \"-5\": 0 to 600000 ms";
    // One above the limit, so that 600000 itself remains allowed.
    QTest::newRow("a delay too long") << "trigger 0 590 bootloader 1 600001" << "delay \"600001\": 0 to 600000 ms";
    QTest::newRow("no number") << "trigger 0 590 bootloader 1 soon" << "delay \"soon\": 0 to 600000 ms";
    QTest::newRow("more words") << "trigger 0 590 bootloader 1 5 then" << "unexpected \"then\"";
    QTest::newRow("no watched device") << "trigger 9 590 bootloader 1" << "no device \"9\"";
}

void tst_devicesim::triggersRefused()
{
    QFETCH(QString, line);
    QFETCH(QString, why);
    // A refused command returns an empty reply and leaves its reason in errorString().
    QVERIFY(m_sim.command(line).isEmpty());
    QCOMPARE(m_sim.errorString(), QStringLiteral("ERR trigger ") + why);
    // Nothing is armed by a refused trigger: a 590 to the 8107 brings no other device.
    m_pc.writeDatagram(req(100, 590, 0), QHostAddress(m_addresses[0]), m_sim.port());
    QVERIFY(QTest::qWaitFor([&] { return inBootloaderMode(0); }, 5000));
    // A trigger without a delay would have fired by now, so this wait makes the next check
    // meaningful.
    QTest::qWait(200);
    QVERIFY(!inBootloaderMode(1));
    QVERIFY(!m_sim.command(QStringLiteral("leave 0")).isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !inBootloaderMode(0); }, 5000));
}

// Sockets, processes and timers need an event loop but no display, so the application object
// without GUI is enough. The generated moc file must be included because the Q_OBJECT class is
// defined in this source.
QTEST_GUILESS_MAIN(tst_devicesim)
#include "tst_devicesim.moc"
