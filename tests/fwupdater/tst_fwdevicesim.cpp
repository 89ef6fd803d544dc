/*
 * Exercises the simulated bootloader over real UDP sockets on loopback addresses. initTestCase()
 * starts one shared simulator process and points the library's global platform settings at it;
 * updateAfterCommand590() then runs a whole update through the facade and reads the result back
 * from the simulator. The other tests build a device of their own on fresh addresses, so they
 * leave the shared one alone. Those on read lengths and network faults speak raw "RE" frames made
 * by readRequest(), and both fault tests get their figures from exchange().
 */
#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// The device simulator's bootloader personality on the loopback tier: after command 590 the device
// speaks the bootloader protocol on the port one below the simulator's device port, and the library,
// given that port, updates and releases it. The personality's LAN faults, against a bare socket.
class tst_fwdevicesim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void updateAfterCommand590();
    void networkFaults_data();
    void networkFaults();
    void networkFaultsFollowTheSeed();
    void readLengths_data();
    void readLengths();
    void bootloaderModeTimesOut_data();
    void bootloaderModeTimesOut();

private:
    static QByteArray readRequest(quint32 address, quint32 length);
    // Sends `count` "RE" requests of 16 bytes, 5 ms apart, to a personality with `faults`, and
    // collects the "RE" datagrams that come back within `listenMs` after the last.
    struct Exchange
    {
        QList<qint64> arrivalsMs; // after the first request
        QStringList events;
        int requests = 0;
    };
    // Returns an empty Exchange when the bind, a fault's text or the device's start fails; the
    // callers' checks on the number of requests then fail, so a broken setup can't pass.
    Exchange exchange(const QStringList& faults, quint32 seed, int count, int listenMs);

    QTemporaryDir m_dir;
    FwStatusRecorder m_status;
    // Both pointers stay null until initTestCase() reaches them. Qt Test runs cleanupTestCase()
    // even after a failed start, and deleting null does nothing.
    FwHost* m_host = nullptr;
    NorvaFirmwareUpdater* m_facade = nullptr;
    DeviceSimProcess m_sim;
    QString m_pc;
    QString m_device;
};

void tst_fwdevicesim::initTestCase()
{
    m_pc = TestEnv::uniqueLoopbackAddress();
    m_device = TestEnv::uniqueLoopbackAddress();
    DeviceSimProcess::Options o;
    // The number, model and MAC given here must agree with nameDevice() below, and the number also
    // with the frame that updateAfterCommand590() sends.
    o.devices << DeviceSimProcess::device(QStringLiteral("8127"), 7, m_device,
                                          {QStringLiteral("mac=02:00:00:00:00:07")});
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));

    QString unusedDevice;
    quint16 unusedHost = 0;
    quint16 unusedPort = 0;
    // The address and ports it hands back are dropped; the setters after it put the shared
    // simulator's values in force, so they must stay below this call.
    FwTest::configureLoopback(&unusedDevice, &unusedHost, &unusedPort);
    // PC and device can use the same port number because each has its own loopback address.
    const quint16 port = quint16(m_sim.port() - 1);
    FwPlatform::setHostPort(port);
    FwPlatform::setDevicePort(port);
    // What the library broadcasts goes straight to the one device's address.
    FwPlatform::setBroadcastAddress(QHostAddress(m_device));
    FwPlatform::setDataFolder(m_dir.path());
    // Flash start and end, EEPROM size, no QSPI, and the bootloader's number. The 0x2000 is the
    // size given to nameDevice() and the one the settings image is checked against after the
    // update.
    QVERIFY(FwTest::writeDeviceTable(m_dir.path(), {{"MODULE", 0x08000000, 0x08080000, 0x2000, 0, 7}}));
    m_host = new FwHost;
    // The update is for the module the 590 goes to, as the program names it.
    m_host->nameDevice(7, QStringLiteral("02:00:00:00:00:07"), QStringLiteral("8127"), 0x2000);
    // The leading 2 and 1 are what Qt's SIGNAL and SLOT macros put before a signature. Written out
    // as strings, these are not checked by the compiler, so a change to either parameter list has
    // to be repeated here.
    m_facade = new NorvaFirmwareUpdater(
        nullptr, m_host,
        "2StartDeviceSearchAndUpdateProcess(QString,uint32_t,bool,bool,QString,QString,QStringList)", nullptr,
        nullptr, nullptr, &m_status,
        "1OnUpdateDeviceProcess_NewStatus(int,int,int,QString, bool, bool, bool,bool)");
    QVERIFY(m_facade->CheckDevicesConfigurationFilePresence());
}

void tst_fwdevicesim::cleanupTestCase()
{
    // The library's threads end with its facade, then the host's thread.
    delete m_facade;
    delete m_host;
}

void tst_fwdevicesim::updateAfterCommand590()
{
    const QByteArray f = FwTest::bootloaderModeFrame(7, 0);
    {
        QUdpSocket program;
        QVERIFY(program.bind(QHostAddress(m_pc), 0));
        QCOMPARE(program.writeDatagram(f, QHostAddress(m_device), m_sim.port()), qint64(18));
        // The simulator is another process, so its state is polled; the update starts only once it
        // reports bootloader mode.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=1")), 10000);
    }
    const QByteArray firmware = FwTest::firmwareImage(2500, 8);
    const QString path = m_dir.filePath(QStringLiteral("module.hex"));
    QVERIFY(FwTest::writeFile(path, FwTest::hexText(0x08000000, firmware)));
    QVERIFY(m_host->update(path, 20, false, m_pc, 120000));
    QCOMPARE(m_status.last().text, QStringLiteral("Update Completed!"));
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=0")),
                             10000);
    // The dump comes before flash.bin is opened, so that the file read is the one from after the
    // update.
    QVERIFY(m_sim.dump());
    QFile flash(m_sim.deviceFolder(0) + QStringLiteral("/flash.bin"));
    QVERIFY(flash.open(QIODevice::ReadOnly));
    QCOMPARE(flash.read(2500), firmware);
    QCOMPARE(m_sim.image(0).size(), 0x2000);
    // The start words close the settings image. The last one, 0x08000200, lies 0x200 bytes into
    // the flash that begins at 0x08000000.
    QCOMPARE(m_sim.image(0).right(4).toHex(), QByteArray("08000200"));
}

void tst_fwdevicesim::bootloaderModeTimesOut_data()
{
    QTest::addColumn<bool>("answerWarning");
    // Put into bootloader mode and never spoken to: it warns where it announces, then leaves.
    QTest::newRow("unheard") << false;
    // The PC's answer to the warning keeps it there; unheard again, it warns again and leaves.
    QTest::newRow("its warning answered once") << true;
}

// Uses a simulator of its own, because the shortened idle and leave times are given in its start
// options.
void tst_fwdevicesim::bootloaderModeTimesOut()
{
    QFETCH(bool, answerWarning);
    const QString pc = TestEnv::uniqueLoopbackAddress();
    const QString device = TestEnv::uniqueLoopbackAddress();
    DeviceSimProcess sim;
    DeviceSimProcess::Options o;
    o.devices << DeviceSimProcess::device(
        QStringLiteral("8127"), 8, device,
        {QStringLiteral("fault=bl:TW:idle=400"), QStringLiteral("fault=bl:TW:leave=600")});
    QVERIFY2(sim.start(o), qPrintable(sim.errorString()));
    QUdpSocket program;
    // Bound to the port below the simulator's, where the announcements and warnings arrive, and
    // before the 590 is sent so that none is missed.
    QVERIFY(program.bind(QHostAddress(pc), quint16(sim.port() - 1)));
    QCOMPARE(program.writeDatagram(FwTest::bootloaderModeFrame(8, 0), QHostAddress(device), sim.port()),
             qint64(18));
    // The code sits in bytes 6 and 7. A datagram shorter than a header gives an empty code, which
    // matches nothing.
    auto codeOf = [](const QByteArray& d) { return d.size() >= 18 ? d.mid(6, 2) : QByteArray(); };
    // Waits for the next "TW", counting the announcements before it.
    auto warning = [&](int* announcements) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            // Datagrams already queued are taken before any waiting: Qt signals no new arrival
            // while an unread one is pending, and the second warning may have come during the 800
            // ms wait below.
            if (!program.hasPendingDatagrams() && !program.waitForReadyRead(100))
                continue;
            const QNetworkDatagram d = program.receiveDatagram();
            if (codeOf(d.data()) == "B?")
                ++*announcements;
            if (codeOf(d.data()) == "TW")
                return true;
        }
        return false;
    };
    int announcements = 0;
    QVERIFY(warning(&announcements));
    QVERIFY(announcements > 0);
    // The warning alone doesn't end bootloader mode; the device is still inside its leave time.
    QVERIFY(sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=1")));
    if (answerWarning) {
        // "B!" with both parameters 0, as the library answers a warning.
        QByteArray answer(18, '\0');
        // The bytes not set here, 2 to 5 and both parameters in 8 to 15, stay zero.
        answer[0] = 'C';
        answer[1] = 'O';
        answer[6] = 'B';
        answer[7] = '!';
        const quint16 crc = BootloaderPersonality::crc16(answer.left(16));
        answer[16] = char(crc & 0xFF);
        answer[17] = char(crc >> 8);
        QCOMPARE(program.writeDatagram(answer, QHostAddress(device), quint16(sim.port() - 1)), qint64(18));
        // Longer than the leave time of 600, so a device that ignored the answer would be gone.
        // One that took it idles 400 again and then has 600 more, so at 800 it is still there.
        QTest::qWait(800);
        QVERIFY(sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=1")));
        QVERIFY(warning(&announcements));
    }
    QTRY_VERIFY_WITH_TIMEOUT(sim.command(QStringLiteral("info 0")).contains(QLatin1String("bootloader=0")),
                             5000);
}

// Builds an 18-byte header: "CO", four zero bytes, the code, address and length as 32-bit values,
// then the CRC.
QByteArray tst_fwdevicesim::readRequest(quint32 address, quint32 length)
{
    QByteArray h(18, '\0');
    h[0] = 'C';
    h[1] = 'O';
    h[6] = 'R';
    h[7] = 'E';
    // Low byte first: address 0x7C01 becomes 01 7C 00 00, and length 1024 becomes 00 04 00 00.
    for (int i = 0; i < 4; ++i) {
        h[8 + i] = char(quint8(address >> (8 * i)));
        h[12 + i] = char(quint8(length >> (8 * i)));
    }
    // The CRC covers the first 16 bytes, so it is computed after they are all filled in, and is
    // stored low byte first.
    const quint16 crc = BootloaderPersonality::crc16(h.left(16));
    h[16] = char(crc & 0xFF);
    h[17] = char(crc >> 8);
    return h;
}

void tst_fwdevicesim::readLengths_data()
{
    // An EEPROM of 0x8000 bytes: a read asks for 1 to 1024 bytes inside it.
    QTest::addColumn<quint32>("address");
    QTest::addColumn<quint32>("length");
    QTest::addColumn<bool>("ok");
    QTest::newRow("one byte") << 0u << 1u << true;
    QTest::newRow("1021 bytes") << 100u << 1021u << true;
    // 0x7C00 + 0x400 is exactly 0x8000, the last full block allowed; the row that starts at 0x7C01
    // would end at 0x8001.
    QTest::newRow("a full block ending at the end") << 0x7C00u << 1024u << true;
    QTest::newRow("nothing") << 0u << 0u << false;
    QTest::newRow("1025 bytes") << 0u << 1025u << false;
    QTest::newRow("one byte past the end") << 0x7C01u << 1024u << false;
    QTest::newRow("starting at the end") << 0x8000u << 1u << false;
}

void tst_fwdevicesim::readLengths()
{
    QFETCH(quint32, address);
    QFETCH(quint32, length);
    QFETCH(bool, ok);
    const QString pc = TestEnv::uniqueLoopbackAddress();
    const QString device = TestEnv::uniqueLoopbackAddress();
    QUdpSocket socket;
    // Bound first, because the device's configuration below needs the port the system picked.
    QVERIFY(socket.bind(QHostAddress(pc), 0));
    BootloaderSimConfig c =
        FwTest::loopbackDevice(device, pc, socket.localPort(), TestEnv::freeUdpPort(device));
    // Without this an announcement could arrive first and be taken for the reply.
    c.announce = false;
    FwSimulatedDevice sim(c);
    QVERIFY(sim.started());
    const QByteArray eeprom = FwTest::pattern(0x8000, 9);
    sim.device()->setMemory(BootloaderPersonality::Memory::Eeprom, eeprom);
    socket.writeDatagram(readRequest(address, length), QHostAddress(device), c.devicePort);
    QVERIFY(socket.waitForReadyRead(3000));
    const QByteArray reply = socket.receiveDatagram().data();
    QVERIFY(reply.size() >= 18);
    // The reply repeats the request's code and adds OK or KO. Data follows the 18-byte header, and
    // a refusal is the header alone.
    QCOMPARE(reply.mid(6, 4), ok ? QByteArray("REOK") : QByteArray("REKO"));
    if (ok)
        QCOMPARE(reply.mid(18, int(length)), eeprom.mid(int(address), int(length)));
    else
        QCOMPARE(reply.size(), 18);
}

tst_fwdevicesim::Exchange tst_fwdevicesim::exchange(const QStringList& faults, quint32 seed, int count,
                                                    int listenMs)
{
    Exchange result;
    const QString pc = TestEnv::uniqueLoopbackAddress();
    const QString device = TestEnv::uniqueLoopbackAddress();
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(pc), 0))
        return result;
    BootloaderSimConfig c =
        FwTest::loopbackDevice(device, pc, socket.localPort(), TestEnv::freeUdpPort(device));
    c.announce = false;
    c.networkSeed = seed;
    for (const QString& f : faults) {
        if (!BootloaderPersonality::parseFault(f, &c.faults))
            return result;
    }
    FwSimulatedDevice sim(c);
    if (!sim.started())
        return result;
    QElapsedTimer clock;
    clock.start();
    // Reads the socket until the given time on the clock. It also runs between requests, so early
    // replies are timed when they come and not after the last request.
    auto collect = [&](qint64 untilMs) {
        while (clock.elapsed() < untilMs) {
            // The clock can pass untilMs after the loop's test. The minimum of 1 keeps the timeout
            // from going negative, since Qt takes -1 as no time limit.
            socket.waitForReadyRead(int(qMax<qint64>(1, untilMs - clock.elapsed())));
            while (socket.hasPendingDatagrams()) {
                const QByteArray d = socket.receiveDatagram().data();
                if (d.size() >= 18 && d.at(6) == 'R' && d.at(7) == 'E')
                    result.arrivalsMs << clock.elapsed();
            }
        }
    };
    for (int i = 0; i < count; ++i) {
        // Each request has its own address, so a fault with netat can pick one: 0x30, or 48, is
        // the fourth.
        socket.writeDatagram(readRequest(quint32(i) * 16, 16), QHostAddress(device), c.devicePort);
        collect(clock.elapsed() + 5);
    }
    collect(clock.elapsed() + listenMs);
    result.events = sim.device()->events();
    result.requests = sim.device()->requestCount(quint16('R' << 8 | 'E'));
    return result;
}

void tst_fwdevicesim::networkFaults_data()
{
    // Ten requests for addresses 0, 16, ... 144; the datagrams that come back, and the requests the
    // device acted on (its own and the network's copies).
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("datagrams");
    QTest::addColumn<int>("acted");
    QTest::newRow("clean") << QStringList() << 10 << 10;
    QTest::newRow("every request lost") << QStringList{"RE:loss=1000"} << 0 << 0;
    QTest::newRow("every reply lost") << QStringList{"RE:replyloss=1000"} << 0 << 10;
    QTest::newRow("two copies of every reply") << QStringList{"RE:copies=2", "RE:copyms=10"} << 30 << 10;
    // Ten replies with three copies each make 40 datagrams, while the device still acts on 10
    // requests.
    QTest::newRow("copies at 3, 7 and 300 ms") << QStringList{"RE:copyat=3/7/300"} << 40 << 10;
    QTest::newRow("copies lost, replies too") << QStringList{"RE:copies=3", "RE:replyloss=1000"} << 0 << 10;
    QTest::newRow("every request delivered twice")
        << QStringList{"RE:reqcopyms=20", "RE:reqcopyjitter=30"} << 20 << 20;
    // Ten requests delivered twice give 20 replies, and one copy of each makes 40.
    QTest::newRow("a copied request's reply copied")
        << QStringList{"RE:reqcopyms=0", "RE:copies=1"} << 40 << 20;
    QTest::newRow("copies for one address only") << QStringList{"RE:copies=1", "RE:netat=0x30"} << 11 << 10;
    QTest::newRow("lost for one address only") << QStringList{"RE:loss=1000", "RE:netat=48"} << 9 << 9;
    QTest::newRow("the 2nd and 5th replies lost") << QStringList{"RE:losenth=2/5"} << 8 << 10;
}

void tst_fwdevicesim::networkFaults()
{
    QFETCH(QStringList, faults);
    QFETCH(int, datagrams);
    QFETCH(int, acted);
    // Listening for 500 ms leaves room for the latest copies, due 300 ms after their requests.
    const Exchange e = exchange(faults, 1, 10, 500);
    // Counts what the test sent: lost requests are included, the network's copies are not.
    QCOMPARE(e.requests, 10);
    QCOMPARE(e.arrivalsMs.size(), datagrams);
    // A lost request is logged as received too, so it is taken off again. With one address lost
    // that is 10 - 1 = 9; with each request delivered twice it is 10 + 10 - 0 = 20.
    QCOMPARE(e.events.filter(QRegularExpression(QStringLiteral("^RX (COPY )?RE "))).size() -
                 e.events.filter(QStringLiteral("LOST request")).size(),
             acted);
    if (faults.contains(QStringLiteral("RE:copyat=3/7/300"))) {
        // The last copies come no sooner than 300 ms after their requests.
        QVERIFY2(e.arrivalsMs.last() >= 300 + 9 * 5, qPrintable(QString::number(e.arrivalsMs.last())));
        QCOMPARE(e.events.filter(QStringLiteral("COPY reply 300 ms")).size(), 10);
    }
}

void tst_fwdevicesim::networkFaultsFollowTheSeed()
{
    // Which of 60 requests and replies a lossy network loses: the same for the same seed, not for
    // another. Copies and their delays come from the same generator.
    const QStringList faults{"RE:loss=300", "RE:replyloss=300", "RE:copies=1", "RE:copyjitter=40"};
    // Reduces the event log to what the seed decides: LOST and COPY lines are kept whole, received
    // requests become a bare "RX", and the order is kept.
    auto pattern = [](const Exchange& e) {
        QStringList p;
        for (const QString& line : e.events) {
            if (line.startsWith(QLatin1String("LOST")) || line.startsWith(QLatin1String("COPY")))
                p << line;
            else if (line.startsWith(QLatin1String("RX RE")))
                p << QStringLiteral("RX");
        }
        return p;
    };
    const QStringList first = pattern(exchange(faults, 7, 60, 200));
    QCOMPARE(first.filter(QStringLiteral("RX")).size(), 60);
    const int lost = first.filter(QStringLiteral("LOST")).size();
    // As 1000 loses everything, 300 loses about three in ten: some 18 of 60 requests and 12 or 13
    // of the 42 replies left. The wide limits only rule out a network that loses almost nothing or
    // nearly everything.
    QVERIFY2(lost > 10 && lost < 60, qPrintable(QString::number(lost)));
    QCOMPARE(pattern(exchange(faults, 7, 60, 200)), first);
    QVERIFY(pattern(exchange(faults, 8, 60, 200)) != first);
}

// Needs only a QCoreApplication, no display. The moc file is included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_fwdevicesim)
#include "tst_fwdevicesim.moc"
