#include "network/settingsrig.h"

#include "cloud/norvacloudclient.h"
#include "common/cloudpeerprocess.h"
#include "common/devicesimprocess.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Literal places of the settings the link writes.
const int kGateway = 360;
const int kPanelSip = 6064; // cloud SIP account of the 8107 and 8102V
const int kPanelMqtt = 9392;
const int kPanelCloud = 9984;
const int kButtonFlags = 9332;
const int kButtonTable = 1152; // 44 records of 97 bytes, byte 96 the number of devices called
const int kModuleMqtt = 2224;
const int kModuleCloud = 2368;
const int kIntercomCloud = 0x2E50;

QByteArray text(const char* s)
{
    return QByteArray(s) + '\0';
}

// A table file: 160-byte header, rows, 11-byte trailer.
QByteArray table(const QList<QByteArray>& rows)
{
    QByteArray file(160, 'H');
    for (const QByteArray& r : rows)
        file += r;
    return file + QByteArray(11, 'T');
}

QByteArray apartment(const char* id, char devices, char enabled)
{
    QByteArray row(172, '\0');
    row.replace(0, int(qstrlen(id)), id);
    row[40] = devices;
    row[41] = enabled;
    return row;
}

} // namespace

// The cloud link against simulated devices on the loopback tier and the HTTPS
// stand-in of the service, which fills every open value of the uploaded report:
// what each model gets written, the answers refused before anything is written,
// and the stops.
class tst_norvanetwork_cloud_link : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void wholeLink();
    void localPorts_data();
    void localPorts();
    void refusedAnswers_data();
    void refusedAnswers();
    void devicesNotInTheReportAreSkipped_data();
    void devicesNotInTheReportAreSkipped();
    void writeFailureStopsTheRun();

private:
    void run(const QStringList& list = {"0", "Site", "", "Italy", "Torino", "10100", "Via Roma", "inst",
                                        "pw"})
    {
        QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartLinkDevicesToNorvaCloud(list); }));
    }
    QByteArray image(int device) { return m_sim.image(device); }
    QStringList texts() const { return SettingsRig::texts(*m_messages); }
    void load(int device, const QByteArray& bytes);

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    CloudPeerProcess m_cloud;
    QTemporaryDir m_dir;
    QStringList m_addresses;
    QVector<SettingsRig::SimDev> m_devs;
    QByteArray m_book;
    QVector<QByteArray> m_images;
    std::unique_ptr<QSignalSpy> m_messages;
    std::unique_ptr<SettingsRig::FrameLog> m_log;
};

void tst_norvanetwork_cloud_link::initTestCase()
{
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    // Five address-book rows, each with its cloud flag on; four apartments:
    // enabled with an ID and two devices, disabled, enabled without devices,
    // enabled without an ID.
    QList<QByteArray> rows;
    for (int k = 0; k < 5; ++k) {
        QByteArray row(48, char(0x41 + k));
        row[32] = 1;
        rows << row;
    }
    m_book = table(rows);
    const QByteArray apartments =
        table({apartment("1", 2, 1), apartment("2", 1, 0), apartment("3", 0, 1), apartment("", 1, 1)});
    const QString bookPath = m_dir.filePath(QStringLiteral("book.bin"));
    const QString apartmentsPath = m_dir.filePath(QStringLiteral("apartments.bin"));
    for (const auto& f : {qMakePair(bookPath, m_book), qMakePair(apartmentsPath, apartments)}) {
        QFile out(f.first);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(f.second);
    }
    // Listed in MAC order, which is the order of the report's devices.
    m_devs = {{QStringLiteral("8107"),
               11,
               16,
               0xBB,
               QStringLiteral("02:00:00:00:40:01"),
               QString(),
               {QStringLiteral("fw=2.8.0")}},
              {QStringLiteral("8102"),
               12,
               18,
               0xBB,
               QStringLiteral("02:00:00:00:40:02"),
               QString(),
               {QStringLiteral("fw=2.8.0"), QStringLiteral("file:sip_address_book_table=") + bookPath,
                QStringLiteral("file:apartments_table=") + apartmentsPath}},
              {QStringLiteral("8127"), 13, 20, 0xCC, QStringLiteral("02:00:00:00:40:03")},
              {QStringLiteral("8113"), 14, 17, 0xAA, QStringLiteral("02:00:00:00:40:04")},
              {QStringLiteral("8128"), 15, 23, 0xEE, QStringLiteral("02:00:00:00:40:05")}};
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.1, &error),
             qPrintable(error));
    m_messages = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ViewMessageBox);
    m_log = std::make_unique<SettingsRig::FrameLog>(m_sim);
    // The images as the test starts them: gateway off; 8107 buttons 1 and 5 call
    // devices, every cloud flag on; 8102V registration expiry 7.
    for (int i = 0; i < 4; ++i) {
        QByteArray bytes = image(i);
        bytes[kGateway] = 0;
        if (i == 0) {
            for (int b = 0; b < 44; ++b) {
                bytes[kButtonTable + b * 97 + 96] = char(b == 1 ? 1 : b == 5 ? 2 : 0);
                bytes[kButtonFlags + b] = 1;
            }
        }
        if (i == 1)
            bytes[kPanelSip + 260] = 7;
        m_images << bytes;
    }
}

void tst_norvanetwork_cloud_link::cleanupTestCase()
{
    m_rig.stop();
    m_sim.stop();
    m_cloud.stop();
    NorvaCloudClient::setTimeLimitScale(1.0);
}

void tst_norvanetwork_cloud_link::load(int device, const QByteArray& bytes)
{
    QFile f(m_dir.filePath(QStringLiteral("image%1.bin").arg(device)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QVERIFY(!m_sim.command(QStringLiteral("loadimage %1 %2").arg(device).arg(f.fileName())).isEmpty());
}

void tst_norvanetwork_cloud_link::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    m_rig.devices.ClearDeviceList();
    for (int i = 0; i < m_devs.size(); ++i)
        SettingsRig::listDevice(m_rig, m_devs.at(i), m_addresses.at(i));
    m_messages->clear();
    NorvaCloudClient::setTimeLimitScale(1.0);
    QVERIFY(m_cloud.setBehaviour(
        {{QStringLiteral("upload"), QJsonObject{{QStringLiteral("site_id"), QStringLiteral("7001")}}}}));
    m_cloud.clearRequests();
    for (int i = 0; i < m_images.size(); ++i)
        load(i, m_images.at(i));
    m_log->mark(m_devs.size());
}

void tst_norvanetwork_cloud_link::wholeLink()
{
    run();
    QCOMPARE(texts(), QStringList{QStringLiteral("Site is now linked to the Norva Cloud!")});
    QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), 1);
    const QList<CloudPeerProcess::Request> uploads = m_cloud.requests(QStringLiteral("upload"));
    QCOMPARE(uploads.size(), 1);

    // 8107, the first device of the report; an unlinked panel is reported with the local ports
    // 5000 to 5002, the next one 5003 to 5005, and the answer keeps them.
    const QByteArray p = image(0);
    QCOMPARE(p.at(kGateway), char(1));
    QCOMPARE(p.mid(kPanelMqtt, 5), QByteArray::fromHex("017F000101"));
    QCOMPARE(p.mid(kPanelMqtt + 16, 2), QByteArray::fromHex("22B4"));
    QCOMPARE(p.mid(kPanelMqtt + 32, 18), text("site7001/device11"));
    QCOMPARE(p.mid(kPanelCloud, 4), QByteArray::fromHex("00001B59"));
    QCOMPARE(p.mid(kPanelCloud + 16, 17), text("UC00700100000011"));
    QCOMPARE(p.mid(kPanelCloud + 64, 33), text("BC00700100000011KKKKKKKKKKKKKKKK"));
    QCOMPARE(p.mid(kPanelSip, 9), text("70010011"));
    QCOMPARE(p.mid(kPanelSip + 80, 7), text("sp11x1"));
    QCOMPARE(p.mid(kPanelSip + 160, 16), text("sip1.cloud.test"));
    QCOMPARE(p.mid(kPanelSip + 240, 4), QByteArray::fromHex("7F000102"));
    QCOMPARE(p.mid(kPanelSip + 256, 10), QByteArray::fromHex("1429138801001389138A"));
    QCOMPARE(p.mid(kPanelSip + 272, 7), text("auth11"));
    QCOMPARE(p.at(kPanelSip + 352), char(1));
    QByteArray flags(44, '\0');
    flags[1] = 1;
    flags[5] = 1;
    QCOMPARE(p.mid(kButtonFlags, 44), flags);

    // 8102V: the same groups without expiry and button flags; the address book's
    // cloud flags.
    const QByteArray d = image(1);
    QCOMPARE(d.at(kGateway), char(1));
    QCOMPARE(d.mid(kPanelMqtt, 5), QByteArray::fromHex("017F000201"));
    QCOMPARE(d.mid(kPanelCloud, 4), QByteArray::fromHex("00001B59"));
    QCOMPARE(d.mid(kPanelCloud + 16, 17), text("UC00700100000012"));
    QCOMPARE(d.mid(kPanelSip + 256, 10), QByteArray::fromHex("142A138B0700138C138D"));
    QCOMPARE(d.at(kPanelSip + 352), char(1));
    QByteArray book = m_book;
    for (int k = 0; k < 5; ++k)
        book[160 + k * 48 + 32] = char(k == 0 ? 1 : 0);
    QCOMPARE(m_sim.file(1, QStringLiteral("sip_address_book_table")), book);

    // 8127: gateway, MQTT and cloud; 8113: the cloud section only.
    const QByteArray m = image(2);
    QCOMPARE(m.at(kGateway), char(1));
    QCOMPARE(m.mid(kModuleMqtt, 5), QByteArray::fromHex("017F000301"));
    QCOMPARE(m.mid(kModuleMqtt + 16, 2), QByteArray::fromHex("22B6"));
    QCOMPARE(m.mid(kModuleCloud, 4), QByteArray::fromHex("00001B59"));
    QCOMPARE(m.mid(kModuleCloud + 16, 17), text("UC00700100000013"));
    QByteArray intercom = m_images.at(3);
    intercom.replace(kIntercomCloud, 4, QByteArray::fromHex("00001B59"));
    intercom.replace(kIntercomCloud + 16, 17, text("UC00700100000014"));
    intercom.replace(kIntercomCloud + 64, 33, text("BC00700100000014KKKKKKKKKKKKKKKK"));
    QCOMPARE(image(3), intercom);
    // The IP interface is neither read nor written.
    QCOMPARE(m_log->since(4, 576).size(), 0);
    QCOMPARE(m_log->since(4, 560).size(), 0);

    // Upload, then one step per device of the answer.
    QStringList labels;
    QVector<uint32_t> values;
    for (const ProgressLog::Entry& e : m_rig.progress.entries) {
        if (e.show && e.label != QLatin1String("Creating Site Report..")) {
            labels << e.label;
            values << e.maximum << e.value;
        }
    }
    QCOMPARE(labels.first(), QStringLiteral("Sending Data to Norva Server"));
    QCOMPARE(labels.last(), QStringLiteral("Saving Norva Cloud settings on the devices"));
    QCOMPARE(values.mid(2), (QVector<uint32_t>{4, 0, 4, 1, 4, 2, 4, 3, 4, 4}));
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_cloud_link::localPorts_data()
{
    QTest::addColumn<QJsonObject>("set");
    QTest::addColumn<QByteArray>("ports"); // local SIP, expiry, pad, audio, video
    const QString s = QStringLiteral("LocalSipPort");
    const QString a = QStringLiteral("LocalRtpAudioPort");
    const QString v = QStringLiteral("LocalRtpVideoPort");
    QTest::newRow("5070 5072 5074") << QJsonObject{{s, "5070"}, {a, "5072"}, {v, "5074"}}
                                    << QByteArray::fromHex("13CE010013D013D2");
    QTest::newRow("one port thrice") << QJsonObject{{s, "5070"}, {a, "5070"}, {v, "5070"}}
                                     << QByteArray::fromHex("13CE010013CE13CE");
    QTest::newRow("ends of the range")
        << QJsonObject{{s, "11"}, {a, "60000"}, {v, "11"}} << QByteArray::fromHex("000B0100EA60000B");
    QTest::newRow("a zero") << QJsonObject{{s, "0"}, {a, "5004"}, {v, "5006"}}
                            << QByteArray::fromHex("13C40100138C138E");
    QTest::newRow("60001") << QJsonObject{{s, "5060"}, {a, "5004"}, {v, "60001"}}
                           << QByteArray::fromHex("13C40100138C138E");
    QTest::newRow("no video port") << QJsonObject{{s, "5070"}, {a, "5072"}, {v, ""}}
                                   << QByteArray::fromHex("13C40100138C138E");
}

void tst_norvanetwork_cloud_link::localPorts()
{
    QFETCH(QJsonObject, set);
    QFETCH(QByteArray, ports);
    QVERIFY(m_cloud.setBehaviour(
        {{QStringLiteral("upload"),
          QJsonObject{{QStringLiteral("site_id"), QStringLiteral("7001")},
                      {QStringLiteral("set"), QJsonObject{{QStringLiteral("0"), set}}}}}}));
    run();
    QCOMPARE(texts(), QStringList{QStringLiteral("Site is now linked to the Norva Cloud!")});
    QCOMPARE(image(0).mid(kPanelSip + 258, 8), ports);
}

void tst_norvanetwork_cloud_link::refusedAnswers_data()
{
    QTest::addColumn<QJsonObject>("upload");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<QString>("message");
    const QString general = QStringLiteral("Norva Cloud Server Response General Error");
    auto set = [](const char* name, const char* value) {
        return QJsonObject{{QStringLiteral("site_id"), QStringLiteral("7001")},
                           {QStringLiteral("set"),
                            QJsonObject{{QStringLiteral("1"), QJsonObject{{QString::fromLatin1(name),
                                                                           QString::fromLatin1(value)}}}}}};
    };
    QTest::newRow("HTTP error") << QJsonObject{{QStringLiteral("status"), 500}, {QStringLiteral("body"), "x"}}
                                << 1.0 << "Error Communicating with norva cloud server (5)";
    QTest::newRow("no answer in time") << QJsonObject{{QStringLiteral("silent"), true}} << 0.02
                                       << "Error Communicating with norva cloud server (6)";
    QTest::newRow("empty answer") << QJsonObject{{QStringLiteral("body"), ""}} << 1.0 << general;
    QTest::newRow("a refusal text") << QJsonObject{{QStringLiteral("body"), "ko\nERROR"}} << 1.0 << general;
    QTest::newRow("document type declared")
        << QJsonObject{{QStringLiteral("site_id"), "7001"}, {QStringLiteral("dtd"), true}} << 1.0 << general;
    QTest::newRow("truncated answer")
        << QJsonObject{{QStringLiteral("body"), "<SiteReport><GeneralInfo><Site><Id>7"}} << 1.0 << general;
    QTest::newRow("broker address not dotted") << set("BrokerIp", "broker.example") << 1.0 << general;
    QTest::newRow("broker address out of range") << set("BrokerIp", "10.0.0.256") << 1.0 << general;
    QTest::newRow("broker port 0") << set("BrokerListenPort", "0") << 1.0 << general;
    QTest::newRow("broker port 65536") << set("BrokerListenPort", "65536") << 1.0 << general;
    QTest::newRow("SIP server not an address") << set("ServerIpAddress", "sip.example") << 1.0 << general;
    QTest::newRow("SIP server port text") << set("ServerListenPort", "http") << 1.0 << general;
    QTest::newRow("binding code too long")
        << set("BindingCode", "BC0070010000001KKKKKKKKKKKKKKKKKX") << 1.0 << general;
    QTest::newRow("no unique code") << set("UniqueCode", "") << 1.0 << general;
    QTest::newRow("SIP user of 80 characters")
        << set("UserId", "1234567890123456789012345678901234567890123456789012345"
                         "6789012345678901234567890")
        << 1.0 << general;
    QTest::newRow("topic of 128 characters")
        << set("Topic", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"
                        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"
                        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT")
        << 1.0 << general;
}

void tst_norvanetwork_cloud_link::refusedAnswers()
{
    QFETCH(QJsonObject, upload);
    QFETCH(double, timeScale);
    QFETCH(QString, message);
    NorvaCloudClient::setTimeLimitScale(timeScale);
    QVERIFY(m_cloud.setBehaviour({{QStringLiteral("upload"), upload}}));
    run();
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), 3);
    // Nothing is written anywhere.
    for (int i = 0; i < m_devs.size(); ++i)
        QCOMPARE(m_log->since(i, 560).size(), 0);
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_cloud_link::devicesNotInTheReportAreSkipped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("skipped");
    // Device 2 of the answer (the 8127, ID 13) is changed in the answer.
    QTest::newRow("another model") << "ModelId"
                                   << "17"
                                   << "ID 13 (17)";
    QTest::newRow("an ID nobody has") << "Id"
                                      << "99"
                                      << "ID 99 (20)";
}

void tst_norvanetwork_cloud_link::devicesNotInTheReportAreSkipped()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, skipped);
    QVERIFY(m_cloud.setBehaviour(
        {{QStringLiteral("upload"),
          QJsonObject{
              {QStringLiteral("site_id"), QStringLiteral("7001")},
              {QStringLiteral("set"), QJsonObject{{QStringLiteral("2"), QJsonObject{{name, value}}}}}}}}));
    run();
    QCOMPARE(texts().size(), 2);
    QCOMPARE(texts().at(0), QStringLiteral("Site is now linked to the Norva Cloud!"));
    QVERIFY2(texts().at(1).endsWith(skipped), qPrintable(texts().at(1)));
    QCOMPARE(int(m_messages->at(1).at(1).value<unsigned char>()), 2);
    // The module keeps its image; the devices after it are linked.
    QCOMPARE(m_log->since(2, 560).size(), 0);
    QCOMPARE(image(3).mid(kIntercomCloud, 4), QByteArray::fromHex("00001B59"));
}

void tst_norvanetwork_cloud_link::writeFailureStopsTheRun()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 drop:560:100")).isEmpty());
    run();
    QCOMPARE(texts(), QStringList{QStringLiteral("ERROR WRITING DEVICE EEPROM")});
    QCOMPARE(image(0).mid(kPanelCloud, 4), QByteArray::fromHex("00001B59"));
    QCOMPARE(m_log->since(2, 560).size(), 0);
    QCOMPARE(m_log->since(3, 560).size(), 0);
    QVERIFY(!m_rig.progress.entries.last().show);
}

QTEST_MAIN(tst_norvanetwork_cloud_link)
#include "tst_norvanetwork_cloud_link.moc"
