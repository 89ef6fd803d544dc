#include "networkrig.h"

#include "common/devicesimprocess.h"
#include "common/genlib_firmware.h"
#include "common/testenv.h"
#include "common/udpflood.h"
#include "network/norvaftpclient.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cstring>

// Device files against the device simulator on the loopback tier: whole files over the device
// protocol (8107) and by FTP (8116, 8117), with dropped, damaged, short and foreign answers; the
// file list and the QSPI area.
class tst_norvanetwork_files : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void nameBlock_data();
    void nameBlock();
    void listHeaderName_data();
    void listHeaderName();

    void udpRoundTrip_data();
    void udpRoundTrip();
    void udpWriteOutcomes_data();
    void udpWriteOutcomes();
    void udpReadFailuresKeepTheBuffer_data();
    void udpReadFailuresKeepTheBuffer();
    void firstChunkAnswersDropped();
    void oversizedFileIsRefused();
    void unusableNamesSendNothing();
    void readProgress_data();
    void readProgress();
    void writeProgress_data();
    void writeProgress();
    void refusedOpenClosesTheSettingsProgress();

    void ftpRoundTrip_data();
    void ftpRoundTrip();
    void ftpFailures();
    void ftpDownloadShorterThanAnnouncedFails();
    void ftpUploadCutShortFails();

    void fileList();
    void fileListFailures_data();
    void fileListFailures();
    void fileListRefusesAnUnusableName();
    void fileListTakesAnyPlainName();
    void fileListOfADeviceWithoutFiles();
    void fileCountBeyondAFileSystemIsRefused_data();
    void fileCountBeyondAFileSystemIsRefused();

    void qspiArea();
    void qspiAreaTimesOut_data();
    void qspiAreaTimesOut();
    void qspiPiecesGoToTheirOffsets_data();
    void qspiPiecesGoToTheirOffsets();
    void qspiReadOutlastsAPcHeldUp();

private:
    int received(int device, int code);
    bool read(int device, const QString& name, bool show = false, unsigned char window = 0);
    int write(int device, const QString& name, const QByteArray& content);
    static QByteArray pattern(int size, quint32 seed);
    void holdTheArea();

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QStringList m_addresses;
    QVector<unsigned short> m_ids;
};

void tst_norvanetwork_files::initTestCase()
{
    // The last two are 8116s whose FTP peers misbehave: one serves half of each file as if whole
    // and answers no SIZE, the other keeps half of each upload and ends it as if whole.
    const QStringList models = {QStringLiteral("8107"), QStringLiteral("8116"),  QStringLiteral("8117"),
                                QStringLiteral("8128"), QStringLiteral("8102V"), QStringLiteral("8116"),
                                QStringLiteral("8116")};
    const QVector<QStringList> ftpFaults = {
        {},
        {},
        {},
        {},
        {},
        {QStringLiteral("fault=ftp:refuse-size"), QStringLiteral("fault=ftp:truncate-downloads")},
        {QStringLiteral("fault=ftp:cut-uploads")}};
    m_ids = {120, 121, 122, 123, 124, 125, 126};
    DeviceSimProcess::Options o;
    for (int i = 0; i < models.size(); ++i) {
        m_addresses << DeviceSimProcess::newAddress();
        o.devices << DeviceSimProcess::device(models[i], m_ids[i], m_addresses.last(),
                                              QStringList{QStringLiteral("mac=02:00:00:00:30:0%1").arg(i)} +
                                                  ftpFaults[i]);
    }
    o.ftpPort = TestEnv::freeTcpPort();
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    NetworkRig::Options r = NetworkRig::loopbackOptions(m_sim, 0.25);
    r.ftpPort = o.ftpPort;
    QString error;
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
    m_rig.ftp->setTransferTimeLimitMs(5000);
    const unsigned short modelIds[] = {16, 27, 24, 23, 18, 27, 27};
    const unsigned char types[] = {0xBB, 0xAA, 0xAA, 0xEE, 0xBB, 0xAA, 0xAA};
    for (int i = 0; i < 7; ++i)
        m_rig.addDevice(QStringLiteral("02:00:00:00:30:0%1").arg(i), m_ids[i], modelIds[i], types[i],
                        m_addresses[i]);
}

void tst_norvanetwork_files::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_files::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_ids.size()));
}

int tst_norvanetwork_files::received(int device, int code)
{
    return NetworkRig::receivedCount(m_sim, device, code);
}

bool tst_norvanetwork_files::read(int device, const QString& name, bool show, unsigned char window)
{
    bool ok = false;
    const unsigned short id = m_ids.value(device);
    if (!m_rig.runInWorker([&]() { ok = m_rig.net->ReadFileFromDevice(id, name, show, window); }))
        return false;
    return ok;
}

int tst_norvanetwork_files::write(int device, const QString& name, const QByteArray& content)
{
    int result = -1;
    const unsigned short id = m_ids.value(device);
    if (!m_rig.runInWorker([&]() { result = m_rig.net->WriteFileToDevice(id, name, content, false, 0); }))
        return -1;
    return result;
}

QByteArray tst_norvanetwork_files::pattern(int size, quint32 seed)
{
    QByteArray out(size, '\0');
    QRandomGenerator rng(seed);
    for (int i = 0; i < size; ++i)
        out[i] = char(rng.bounded(256));
    return out;
}

void tst_norvanetwork_files::nameBlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("plain") << "users_table" << true << QByteArray("users_table");
    // The devices' code page: the euro sign is 0x80; a character it lacks would name another file.
    QTest::newRow("euro sign") << QString::fromUtf8("a\u20acb") << true
                               << QByteArray("a\x80"
                                             "b");
    QTest::newRow("a character the code page lacks")
        << QString::fromUtf8("a\u0100b") << false << QByteArray();
    QTest::newRow("Latin-1 kept") << QString::fromUtf8("\u00e9t\u00e9") << true << QByteArray("\xe9t\xe9");
    QTest::newRow("127 characters") << QString(127, QLatin1Char('x')) << true << QByteArray(127, 'x');
    QTest::newRow("128 characters: no room for the NUL")
        << QString(128, QLatin1Char('x')) << false << QByteArray();
    QTest::newRow("empty") << QString() << false << QByteArray();
}

void tst_norvanetwork_files::nameBlock()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QByteArray, start);
    QByteArray block("untouched");
    QCOMPARE(NorvaNetwork::BuildFileNameBlock(name, &block), ok);
    if (!ok) {
        QCOMPARE(block, QByteArray("untouched"));
        return;
    }
    QCOMPARE(block.size(), 130);
    QCOMPARE(block.left(start.size()), start);
    QCOMPARE(block.mid(start.size(), 128 - start.size()), QByteArray(128 - start.size(), '\0'));
    const unsigned short crc = GENLIB__Crc16(128, 0, block.constData());
    QCOMPARE(quint8(block.at(128)), quint8(crc >> 8)); // high byte first
    QCOMPARE(quint8(block.at(129)), quint8(crc & 0xFF));
}

void tst_norvanetwork_files::listHeaderName_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QByteArray("users_table\0", 12) << "users_table" << true;
    QTest::newRow("no NUL inside the field") << QByteArray(132, 'a') << QString() << false;
    QTest::newRow("131 characters and the NUL")
        << QByteArray(131, 'a') + QByteArray(1, '\0') << QString(131, 'a') << true;
    QTest::newRow("path") << QByteArray("../etc/passwd\0", 14) << "../etc/passwd" << false;
    QTest::newRow("slash") << QByteArray("a/b\0", 4) << "a/b" << false;
    QTest::newRow("spaces and brackets") << QByteArray("fw v1 (2).tgz\0", 14) << "fw v1 (2).tgz" << true;
    QTest::newRow("control character") << QByteArray("a\tb\0", 4) << "a\tb" << false;
    QTest::newRow("empty") << QByteArray(1, '\0') << QString() << false;
}

void tst_norvanetwork_files::listHeaderName()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, name);
    QFETCH(bool, valid);
    tzfs_file_header_typedef h;
    std::memset(h.bytes, 0x7F, sizeof(h.bytes));
    std::memcpy(h.bytes + 8, field.constData(), size_t(qMin(field.size(), 132)));
    h.bytes[140] = 0x10;
    h.bytes[141] = 0x27;
    h.bytes[142] = 0;
    h.bytes[143] = 0;
    QCOMPARE(h.fileName(), name);
    QCOMPARE(h.hasValidFileName(), valid);
    QCOMPARE(h.dataLength(), 10000u);
}

void tst_norvanetwork_files::udpRoundTrip_data()
{
    QTest::addColumn<int>("size");
    for (int size : {0, 1, 300, 1023, 1024, 1500, 2048, 5000})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void tst_norvanetwork_files::udpRoundTrip()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("test_file_%1").arg(size);
    const QByteArray content = pattern(size, quint32(size) + 1);
    QVERIFY(m_sim.writeFile(0, name, content));
    const int closes = received(0, 603);
    QVERIFY(read(0, name));
    QCOMPARE(m_rig.net->FileBuffer(), content);
    QCOMPARE(received(0, 603), closes); // a read closes nothing

    const QByteArray changed = pattern(size, quint32(size) + 99);
    const int chunks = received(0, 602);
    QCOMPARE(write(0, name, changed), 0);
    QCOMPARE(m_sim.file(0, name), changed);
    QCOMPARE(received(0, 602) - chunks, (size + 1023) / 1024);
    QCOMPARE(received(0, 603), closes + 1);
    QCOMPARE(m_rig.net->FileBuffer(), changed);
}

void tst_norvanetwork_files::udpWriteOutcomes_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("deviceLength");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("chunksSent");
    QTest::addColumn<bool>("stored"); // what the device keeps
    QTest::newRow("written") << "" << 2048 << 0 << 2 << true;
    QTest::newRow("open refused") << "refuseopen" << 2048 << 1 << 0 << false;
    QTest::newRow("open unanswered") << "drop:600:5" << 2048 << 1 << 0 << false;
    QTest::newRow("length differs on the device") << "" << 347 << 2 << 0 << false;
    QTest::newRow("chunk never acknowledged") << "drop:602:5" << 2048 << 3 << 5 << false;
    QTest::newRow("chunk acknowledged by another ID") << "wrongid:602:7" << 2048 << 3 << 5 << false;
    // The device stored the file; only its acknowledgements were lost.
    QTest::newRow("close never acknowledged") << "drop:603:5" << 2048 << 4 << 2 << true;
}

void tst_norvanetwork_files::udpWriteOutcomes()
{
    QFETCH(QString, fault);
    QFETCH(int, deviceLength);
    QFETCH(int, result);
    QFETCH(int, chunksSent);
    QFETCH(bool, stored);
    const QString name = QStringLiteral("outcome_file");
    const QByteArray onDevice = pattern(deviceLength, 5);
    QVERIFY(m_sim.writeFile(0, name, onDevice));
    if (!fault.isEmpty())
        QVERIFY(!m_sim.command(QStringLiteral("fault 0 ") + fault).isEmpty());
    const int chunks = received(0, 602);
    const QByteArray content = pattern(2048, 6);
    QCOMPARE(write(0, name, content), result);
    QCOMPARE(received(0, 602) - chunks, chunksSent);
    QCOMPARE(m_sim.file(0, name), stored ? content : onDevice);
}

void tst_norvanetwork_files::udpReadFailuresKeepTheBuffer_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("requests"); // chunk requests the device saw
    QTest::newRow("first chunk damaged: no retry") << "badpayloadcrc:601:1" << 2048 << 1;
    QTest::newRow("last full chunk damaged") << "badpayloadcrcnth:601:2" << 2048 << 2;
    QTest::newRow("partial last chunk damaged") << "badpayloadcrcnth:601:2" << 1500 << 2;
    QTest::newRow("short chunk") << "short:601:1" << 2048 << 1;
    QTest::newRow("short last chunk") << "shortnth:601:2" << 1500 << 2;
    QTest::newRow("chunk never answered") << "drop:601:5" << 2048 << 5;
    QTest::newRow("chunks from another ID") << "wrongid:601:9" << 2048 << 5;
    QTest::newRow("open refused") << "refuseopen" << 2048 << 0;
    QTest::newRow("device silent") << "silent" << 2048 << 0;
}

void tst_norvanetwork_files::udpReadFailuresKeepTheBuffer()
{
    QFETCH(QString, fault);
    QFETCH(int, size);
    QFETCH(int, requests);
    const QByteArray good = pattern(700, 77);
    QVERIFY(m_sim.writeFile(0, QStringLiteral("good_file"), good));
    QVERIFY(read(0, QStringLiteral("good_file")));
    QCOMPARE(m_rig.net->FileBuffer(), good);

    QVERIFY(m_sim.writeFile(0, QStringLiteral("victim_file"), pattern(size, 8)));
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 ") + fault).isEmpty());
    const int before = received(0, 601);
    QVERIFY(!read(0, QStringLiteral("victim_file")));
    QCOMPARE(received(0, 601) - before, requests);
    QCOMPARE(m_rig.net->FileBuffer(), good);
}

void tst_norvanetwork_files::firstChunkAnswersDropped()
{
    const QByteArray content = pattern(3000, 11);
    QVERIFY(m_sim.writeFile(0, QStringLiteral("retry_file"), content));
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 drop:601:4")).isEmpty());
    QVERIFY(read(0, QStringLiteral("retry_file")));
    QCOMPARE(m_rig.net->FileBuffer(), content);
    QCOMPARE(m_rig.arp.flushes.load(), 2);

    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 0")).isEmpty());
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 drop:602:2")).isEmpty());
    const QByteArray changed = pattern(3000, 12);
    QCOMPARE(write(0, QStringLiteral("retry_file"), changed), 0);
    QCOMPARE(m_sim.file(0, QStringLiteral("retry_file")), changed);
}

void tst_norvanetwork_files::oversizedFileIsRefused()
{
    QVERIFY(m_sim.writeFile(0, QStringLiteral("huge_file"), QByteArray(9 * 1024 * 1024, 'h')));
    const int before = received(0, 601);
    QVERIFY(!read(0, QStringLiteral("huge_file")));
    QCOMPARE(received(0, 601), before);
    QFile::remove(QDir(m_sim.deviceFolder(0)).filePath(QStringLiteral("files/huge_file")));
}

void tst_norvanetwork_files::unusableNamesSendNothing()
{
    const int opens = received(0, 600);
    const QString tooLong(200, QLatin1Char('n'));
    QCOMPARE(write(0, tooLong, QByteArray("x")), 1);
    QVERIFY(!read(0, tooLong));
    QCOMPARE(received(0, 600), opens);
    // On the FTP models a name that could leave the device's folder is refused before any traffic.
    const int ftpOpens = received(1, 600) + received(1, 602);
    QCOMPARE(write(1, QStringLiteral("../escape"), QByteArray("x")), 3);
    QVERIFY(!read(1, QStringLiteral("../escape")));
    QCOMPARE(received(1, 600) + received(1, 602), ftpOpens);
}

void tst_norvanetwork_files::readProgress_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("main window") << 1;
    QTest::newRow("settings dialog") << 2;
}

void tst_norvanetwork_files::readProgress()
{
    QFETCH(int, window);
    QVERIFY(m_sim.writeFile(0, QStringLiteral("progress_file"), pattern(2500, 3)));
    QVERIFY(read(0, QStringLiteral("progress_file"), true, static_cast<unsigned char>(window)));
    const QVector<ProgressLog::Entry>& e = m_rig.progress.entries;
    // Closed, opened at 1 of 100, one update per full chunk (0 and 1 of 2), closed.
    QCOMPARE(e.size(), 5);
    QVERIFY(!e[0].show);
    QCOMPARE(e[1].maximum, 100u);
    QCOMPARE(e[1].value, 1u);
    QCOMPARE(e[1].label, QStringLiteral("Reading Settings.."));
    QCOMPARE(e[2].maximum, 2u);
    QCOMPARE(e[2].value, 0u);
    QCOMPARE(e[3].value, 1u);
    QVERIFY(!e[4].show);
    for (const ProgressLog::Entry& x : e)
        QCOMPARE(x.window, window);
}

void tst_norvanetwork_files::writeProgress_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QVector<uint>>("values");
    QTest::newRow("300 bytes: no update at all") << 300 << QVector<uint>{};
    QTest::newRow("2048 bytes: one per chunk") << 2048 << QVector<uint>{0, 1};
    QTest::newRow("2500 bytes: none for the partial chunk") << 2500 << QVector<uint>{0, 1};
}

void tst_norvanetwork_files::writeProgress()
{
    QFETCH(int, size);
    QFETCH(QVector<uint>, values);
    const QString name = QStringLiteral("write_progress_%1").arg(size);
    QVERIFY(m_sim.writeFile(0, name, pattern(size, 31)));
    int result = -1;
    const QByteArray content = pattern(size, 32);
    m_rig.runInWorker([&]() { result = m_rig.net->WriteFileToDevice(120, name, content, true, 2); });
    QCOMPARE(result, 0);
    const QVector<ProgressLog::Entry>& e = m_rig.progress.entries;
    QCOMPARE(e.size(), values.size() + 2);
    QVERIFY(!e.first().show);
    QVERIFY(!e.last().show);
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(e[1 + i].window, 2);
        QCOMPARE(e[1 + i].label, QStringLiteral("Saving Settings.."));
        QCOMPARE(e[1 + i].maximum, uint32_t(size / 1024));
        QCOMPARE(e[1 + i].value, values[i]);
    }
}

void tst_norvanetwork_files::refusedOpenClosesTheSettingsProgress()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 refuseopen")).isEmpty());
    QVERIFY(!read(0, QStringLiteral("users_table"), false, 0));
    QCOMPARE(m_rig.progress.entries.size(), 1);
    QCOMPARE(m_rig.progress.entries[0].window, 2);
    QVERIFY(!m_rig.progress.entries[0].show);
}

void tst_norvanetwork_files::ftpRoundTrip_data()
{
    QTest::addColumn<int>("device");
    QTest::newRow("8116") << 1;
    QTest::newRow("8117") << 2;
}

void tst_norvanetwork_files::ftpRoundTrip()
{
    QFETCH(int, device);
    const QString name = QStringLiteral("address_book__cameras");
    const QByteArray onDevice = m_sim.file(device, name);
    QVERIFY(!onDevice.isEmpty());
    const int udpReads = received(device, 601);
    QVERIFY(read(device, name));
    QCOMPARE(m_rig.net->FileBuffer(), onDevice);

    QByteArray changed = onDevice;
    changed.replace(160, 40, pattern(40, 21));
    changed.append(pattern(100, 22)); // an FTP upload may change the length
    const int prepares = received(device, 602);
    const int opens = m_sim.events(device, QStringLiteral("open ")).size();
    QCOMPARE(write(device, name, changed), 0);
    QCOMPARE(m_sim.file(device, name), changed);
    QCOMPARE(received(device, 602), prepares + 1);
    // The device took the file (the completion), then gave it back prepared, as for every download.
    QCOMPARE(m_sim.events(device, QStringLiteral("open ")).mid(opens),
             (QStringList{QStringLiteral("open address_book__cameras mode 0"),
                          QStringLiteral("open address_book__cameras mode 1")}));
    QCOMPARE(received(device, 601), udpReads);
    QCOMPARE(received(device, 603), 0);
}

void tst_norvanetwork_files::ftpFailures()
{
    const QString name = QStringLiteral("address_book__intercoms");
    const QByteArray onDevice = m_sim.file(1, name);
    QVERIFY(read(1, QStringLiteral("address_book__cameras")));
    const QByteArray previous = m_rig.net->FileBuffer();

    // The upload preparation is never answered: 3, nothing uploaded.
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 drop:602:5")).isEmpty());
    QCOMPARE(write(1, name, QByteArray("new")), 3);
    QCOMPARE(m_sim.file(1, name), onDevice);

    // The completion is never answered: the upload stands, 0.
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 1")).isEmpty());
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 drop:600:10")).isEmpty());
    QCOMPARE(write(1, name, QByteArray("newer")), 0);
    QCOMPARE(m_sim.file(1, name), QByteArray("newer"));
    // The download preparation is never answered: false, the buffer as it was.
    QVERIFY(!read(1, name));
    QCOMPARE(m_rig.net->FileBuffer(), QByteArray("newer")); // the write staged it
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 1")).isEmpty());

    // The device takes the file but never prepares it for the read-back: what it holds is unknown, 4.
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 dropat:600:1:5")).isEmpty());
    QCOMPARE(write(1, name, QByteArray("newest")), 4);
    QCOMPARE(m_sim.file(1, name), QByteArray("newest"));
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 1")).isEmpty());

    // No FTP peer where the file should come from: the transfer fails (4 / false).
    const quint16 port = m_rig.net->ftpPort();
    m_rig.net->setFtpPort(TestEnv::freeTcpPort(m_addresses[1]));
    QCOMPARE(write(1, name, QByteArray("lost")), 4);
    QVERIFY(!read(1, name));
    QCOMPARE(m_rig.net->FileBuffer(), QByteArray("lost"));
    m_rig.net->setFtpPort(port);
    QCOMPARE(m_sim.file(1, name), QByteArray("newest"));
    Q_UNUSED(previous)
}

void tst_norvanetwork_files::ftpDownloadShorterThanAnnouncedFails()
{
    // Without SIZE the client cannot tell a cut file; the length the device announced can.
    const QString name = QStringLiteral("address_book__cameras");
    QVERIFY(m_sim.file(5, name).size() > 1);
    QVERIFY(read(0, QStringLiteral("users_table")));
    const QByteArray previous = m_rig.net->FileBuffer();
    QVERIFY(!read(5, name));
    QCOMPARE(m_rig.net->FileBuffer(), previous);
}

void tst_norvanetwork_files::ftpUploadCutShortFails()
{
    // The peer keeps half and ends the transfer as if whole: only reading the file back tells.
    const QString name = QStringLiteral("address_book__intercoms");
    const QByteArray content = pattern(3000, 31);
    const int opens = m_sim.events(6, QStringLiteral("open ")).size();
    QCOMPARE(write(6, name, content), 4);
    QCOMPARE(m_sim.file(6, name), content.left(1500));
    QCOMPARE(m_sim.events(6, QStringLiteral("open ")).mid(opens),
             (QStringList{QStringLiteral("open address_book__intercoms mode 0"),
                          QStringLiteral("open address_book__intercoms mode 1")}));
}

void tst_norvanetwork_files::fileList()
{
    uint32_t count = 0;
    QVector<tzfs_file_header_typedef> list;
    bool ok = false;
    m_rig.runInWorker([&]() { ok = m_rig.net->GetFileListFromDevice(124, &count, &list); });
    QVERIFY(ok);
    const QStringList onDevice = QDir(QDir(m_sim.deviceFolder(4)).filePath(QStringLiteral("files")))
                                     .entryList(QDir::Files, QDir::Name);
    QCOMPARE(int(count), onDevice.size());
    QCOMPARE(list.size(), onDevice.size());
    QStringList names;
    for (const tzfs_file_header_typedef& h : qAsConst(list)) {
        names << h.fileName();
        QVERIFY(h.hasValidFileName());
    }
    names.sort();
    QCOMPARE(names, onDevice);
    // The first entry is the device's first model file, with the header the device keeps.
    const QByteArray header = m_sim.file(4, list[0].fileName()).left(160);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(list[0].bytes), 160), header);
}

void tst_norvanetwork_files::fileListFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("announced");
    QTest::newRow("list unanswered") << "drop:614:5" << 0 << false;
    QTest::newRow("device silent") << "silent" << 0 << false;
    QTest::newRow("first entry damaged") << "badpayloadcrc:615:1" << 0 << true;
    QTest::newRow("second entry damaged") << "badpayloadcrcnth:615:2" << 1 << true;
    QTest::newRow("entry of 161 bytes") << "short:615:1" << 0 << true;
    QTest::newRow("entry unanswered") << "drop:615:5" << 0 << true;
    QTest::newRow("entries from another ID") << "wrongid:615:5" << 0 << true;
}

void tst_norvanetwork_files::fileListFailures()
{
    QFETCH(QString, fault);
    QFETCH(int, kept);
    QFETCH(bool, announced);
    QVERIFY(!m_sim.command(QStringLiteral("fault 4 ") + fault).isEmpty());
    uint32_t count = 12345;
    QVector<tzfs_file_header_typedef> list(3);
    bool ok = true;
    m_rig.runInWorker([&]() { ok = m_rig.net->GetFileListFromDevice(124, &count, &list); });
    QVERIFY(!ok);
    QCOMPARE(list.size(), kept);
    const int onDevice =
        QDir(QDir(m_sim.deviceFolder(4)).filePath(QStringLiteral("files"))).entryList(QDir::Files).size();
    QCOMPARE(int(count), announced ? onDevice : 0);
}

void tst_norvanetwork_files::fileListRefusesAnUnusableName()
{
    // A file whose header holds no terminated name (here: not a setting file at all).
    const QString path = QDir(m_sim.deviceFolder(4)).filePath(QStringLiteral("files/zz_not_a_table"));
    QVERIFY(m_sim.writeFile(4, QStringLiteral("zz_not_a_table"), QByteArray(300, 'z')));
    uint32_t count = 0;
    QVector<tzfs_file_header_typedef> list;
    bool ok = true;
    m_rig.runInWorker([&]() { ok = m_rig.net->GetFileListFromDevice(124, &count, &list); });
    QFile::remove(path);
    QVERIFY(!ok);
    QCOMPARE(list.size(), int(count) - 1); // the entries before it are kept
}

// A device lists every file it holds, an uploaded package among its setting files.
void tst_norvanetwork_files::fileListTakesAnyPlainName()
{
    const QString name = QStringLiteral("fw v1 (2).tgz");
    const QString path = QDir(m_sim.deviceFolder(4)).filePath(QStringLiteral("files/") + name);
    QVERIFY(m_sim.writeFile(4, name, QByteArray("0123456789")));
    uint32_t count = 0;
    QVector<tzfs_file_header_typedef> list;
    bool ok = false;
    m_rig.runInWorker([&]() { ok = m_rig.net->GetFileListFromDevice(124, &count, &list); });
    QFile::remove(path);
    QVERIFY(ok);
    QCOMPARE(list.size(), int(count));
    const auto entry = std::find_if(list.cbegin(), list.cend(),
                                    [&](const tzfs_file_header_typedef& h) { return h.fileName() == name; });
    QVERIFY(entry != list.cend());
    QCOMPARE(entry->dataLength(), 10u);
}

void tst_norvanetwork_files::fileListOfADeviceWithoutFiles()
{
    uint32_t count = 7;
    QVector<tzfs_file_header_typedef> list(2);
    bool ok = false;
    const int before = received(3, 614);
    m_rig.runInWorker([&]() { ok = m_rig.net->GetFileListFromDevice(123, &count, &list); });
    QVERIFY(ok);
    QCOMPARE(count, 0u);
    QVERIFY(list.isEmpty());
    QCOMPARE(received(3, 614) - before, 1);
}

void tst_norvanetwork_files::fileCountBeyondAFileSystemIsRefused_data()
{
    QTest::addColumn<QString>("announced");
    QTest::newRow("512") << "512";
    QTest::newRow("4294967295") << "4294967295";
}

void tst_norvanetwork_files::fileCountBeyondAFileSystemIsRefused()
{
    // A device's file system holds at most 511 files: a larger count is refused before any entry
    // is asked for (one request per entry would hold the worker for days).
    QFETCH(QString, announced);
    QVERIFY(!m_sim.command(QStringLiteral("fault 4 filecount:") + announced).isEmpty());
    const int entries = received(4, 615);
    uint32_t count = 0;
    QVector<tzfs_file_header_typedef> list;
    bool ok = true;
    QVERIFY(m_rig.runInWorker([&]() { ok = m_rig.net->GetFileListFromDevice(124, &count, &list); }, 30000));
    QVERIFY(!ok);
    QCOMPARE(QString::number(count), announced);
    QVERIFY(list.isEmpty());
    QCOMPARE(received(4, 615), entries);
}

void tst_norvanetwork_files::holdTheArea()
{
    // These tests are about where the pieces go, not about how fast a loaded machine fetches them:
    // room for the whole area with its repeats (about 2.3 KB of buffer per piece).
    if (!m_rig.holdWholeStreams(80 * 1024 * 1024))
        qInfo("the receive buffer stays at the system's limit: a loaded machine may lose pieces");
}

void tst_norvanetwork_files::qspiArea()
{
    // The device streams the area without flow control; paced, and held whole by the socket, so
    // that a busy test machine keeps up.
    holdTheArea();
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 qspiburst:4")).isEmpty());
    bool ok = false;
    m_rig.runInWorker(
        [&]() { ok = m_rig.net->ReadAllQspiFromDevice(120, 0, NorvaNetwork::QspiAreaSize, true, 1); },
        120000);
    QVERIFY(ok);
    const QByteArray& area = m_rig.net->FileBuffer();
    QCOMPARE(uint32_t(area.size()), NorvaNetwork::QspiAreaSize);
    // The simulator's area: byte n is n * 31 + n / 1024 + the last MAC byte.
    const unsigned char macLast = 0x00;
    for (uint32_t n : {0u, 1u, 1023u, 1024u, 5000000u, NorvaNetwork::QspiAreaSize - 1}) {
        QCOMPARE(quint8(area.at(int(n))), quint8(uint8_t(n * 31 + n / 1024 + macLast)));
    }
    const QVector<ProgressLog::Entry>& e = m_rig.progress.entries;
    // Closed, opened at 1 of 100, then the datagram count of 16384 (param2 / 1024) as it grows,
    // ending at the last one; closed.
    QVERIFY(e.size() >= 4);
    QVERIFY(!e.first().show);
    QCOMPARE(e[1].label, QStringLiteral("lettura memoria"));
    QCOMPARE(e[1].maximum, 100u);
    QVERIFY(!e.last().show);
    for (int i = 2; i < e.size() - 1; ++i) {
        QCOMPARE(e[i].maximum, 16384u);
        if (i > 2)
            QVERIFY(e[i].value > e[i - 1].value);
    }
    QCOMPARE(e[e.size() - 2].value, 16384u);
    // The transport takes datagrams again.
    QByteArray firmware(3, '\0');
    bool again = false;
    m_rig.net->setWaitScale(1.0);
    m_rig.runInWorker([&]() {
        again = m_rig.net->ReadDeviceEEPROM_Area(120, m_addresses[0], 48, 3,
                                                 reinterpret_cast<unsigned char*>(firmware.data()));
    });
    m_rig.net->setWaitScale(0.25);
    QVERIFY(again);
}

void tst_norvanetwork_files::qspiAreaTimesOut_data()
{
    QTest::addColumn<bool>("flooded");
    QTest::newRow("nothing comes") << false;
    // Another station floods the PC's port, faster than the read can fetch: no piece of the area.
    QTest::newRow("a flood of other datagrams") << true;
}

void tst_norvanetwork_files::qspiAreaTimesOut()
{
    QFETCH(bool, flooded);
    QVERIFY(read(0, QStringLiteral("users_table")));
    const QByteArray previous = m_rig.net->FileBuffer();
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    m_rig.net->setQspiIdleLimitMs(500);
    // The flood outlasts the read by far: the read must end while it still goes.
    UdpFlood flood(DeviceSimProcess::newAddress(), m_sim.port(), m_rig.pcAddress, m_rig.socket->boundPort(),
                   {QByteArray(18, 'x')}, 15000);
    if (flooded) {
        QVERIFY2(flood.start(), qPrintable(flood.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(flood.sent() > 20000, 3000);
    }
    bool ok = true;
    QElapsedTimer t;
    t.start();
    m_rig.runInWorker(
        [&]() { ok = m_rig.net->ReadAllQspiFromDevice(120, 0, NorvaNetwork::QspiAreaSize, false, 0); });
    // Ended by the limit set here, not by the default one: on a loaded machine the flood's threads
    // take most of the processor, so the margin is wide.
    QVERIFY2(t.elapsed() < NorvaNetwork::DefaultQspiIdleLimitMs - 1000,
             qPrintable(QStringLiteral("%1 ms").arg(t.elapsed())));
    QVERIFY(!flooded || flood.running());
    flood.stop();
    QVERIFY(!ok);
    QCOMPARE(m_rig.net->FileBuffer(), previous);
    QCOMPARE(m_rig.progress.entries.size(), 0);
    m_rig.net->setQspiIdleLimitMs(NorvaNetwork::DefaultQspiIdleLimitMs);
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 0")).isEmpty());
    QVERIFY(read(0, QStringLiteral("users_table")));
}

void tst_norvanetwork_files::qspiPiecesGoToTheirOffsets_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("ok");
    QTest::newRow("pairs swapped") << QStringList{QStringLiteral("qspiswap")} << true;
    QTest::newRow("every seventh twice") << QStringList{QStringLiteral("qspidup:7")} << true;
    QTest::newRow("swapped and repeated")
        << QStringList{QStringLiteral("qspiswap"), QStringLiteral("qspidup:3")} << true;
    // Repeated pieces make up the count while one is missing: not the whole area.
    QTest::newRow("one missing, others repeated")
        << QStringList{QStringLiteral("qspiskip:4096"), QStringLiteral("qspidup:5")} << false;
}

void tst_norvanetwork_files::qspiPiecesGoToTheirOffsets()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, ok);
    QVERIFY(read(0, QStringLiteral("users_table")));
    const QByteArray previous = m_rig.net->FileBuffer();
    holdTheArea();
    for (const QString& f : QStringList{QStringLiteral("qspiburst:4")} + faults)
        QVERIFY(!m_sim.command(QStringLiteral("fault 0 ") + f).isEmpty());
    m_rig.net->setQspiIdleLimitMs(1500);
    bool result = !ok;
    QVERIFY(m_rig.runInWorker(
        [&]() { result = m_rig.net->ReadAllQspiFromDevice(120, 0, NorvaNetwork::QspiAreaSize, false, 0); },
        120000));
    m_rig.net->setQspiIdleLimitMs(NorvaNetwork::DefaultQspiIdleLimitMs);
    QCOMPARE(result, ok);
    const QByteArray& area = m_rig.net->FileBuffer();
    if (!ok) {
        QCOMPARE(area, previous);
        return;
    }
    // The simulator's area: byte n is n * 31 + n / 1024 + the last MAC byte (0x00), so every piece
    // differs and each byte must be in its place.
    QCOMPARE(uint32_t(area.size()), NorvaNetwork::QspiAreaSize);
    for (uint32_t n = 0; n < NorvaNetwork::QspiAreaSize; ++n) {
        if (quint8(area.at(int(n))) != quint8(n * 31 + n / 1024))
            QFAIL(qPrintable(QStringLiteral("byte %1 is %2").arg(n).arg(quint8(area.at(int(n))))));
    }
}

void tst_norvanetwork_files::qspiReadOutlastsAPcHeldUp()
{
    // The window holds the read up for longer than its idle limit while the device goes on
    // sending: the pieces wait in the socket, and the device was never silent.
    QVERIFY(read(0, QStringLiteral("users_table")));
    holdTheArea();
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 qspiburst:2")).isEmpty());
    m_rig.net->setQspiIdleLimitMs(500);
    m_rig.progress.holdAt = 10;
    m_rig.progress.holdMs = 1200;
    bool ok = false;
    m_rig.runInWorker(
        [&]() { ok = m_rig.net->ReadAllQspiFromDevice(120, 0, NorvaNetwork::QspiAreaSize, true, 1); },
        120000);
    m_rig.progress.holdAt = -1;
    m_rig.net->setQspiIdleLimitMs(NorvaNetwork::DefaultQspiIdleLimitMs);
    QVERIFY(m_rig.progress.entries.size() > 10);
    QVERIFY(ok);
    const QByteArray& area = m_rig.net->FileBuffer();
    QCOMPARE(uint32_t(area.size()), NorvaNetwork::QspiAreaSize);
    for (uint32_t n : {0u, 1024u, 2u * 1024u * 1024u, NorvaNetwork::QspiAreaSize - 1})
        QCOMPARE(quint8(area.at(int(n))), quint8(uint8_t(n * 31 + n / 1024)));
}

QTEST_MAIN(tst_norvanetwork_files)
#include "tst_norvanetwork_files.moc"
