#include "network/settingsrig.h"

#include "common/debuglogcapture.h"
#include "common/devicesimprocess.h"
#include "common/testimage.h"
#include "common/testtablefile.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const char* const Placeholder = "**GIVE_ME_PARAMETER_VALUE**";
const QStringList kSiteInfo{"0",     "Casa & Co",  "Ingresso nord",    "Italy",    "Roma",
                            "00100", "Via Roma 1", "inst@example.com", "S3cr3t-pw"};

// Text of every element at `path` (element names from the root), in document order.
QStringList textsAt(const QByteArray& document, const QStringList& path)
{
    QXmlStreamReader r(document);
    QStringList stack;
    QStringList out;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            stack << r.name().toString();
            if (stack == path) {
                // Reads up to the element's end, which the loop then does not see.
                out << r.readElementText(QXmlStreamReader::IncludeChildElements);
                stack.removeLast();
            }
        } else if (r.isEndElement()) {
            stack.removeLast();
        }
    }
    return out;
}

int countAt(const QByteArray& document, const QStringList& path)
{
    return textsAt(document, path).size();
}

const QStringList kBase{"SiteReport", "Devices", "Device", "BaseSettings"};

} // namespace

// The site report collection over a simulated mixed site on loopback: which devices are read and
// with which files, the Device elements the document gets from the devices' images and files, the
// progress, and the three ways a run ends early.
class tst_norvanetwork_cloud_report : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void mixedSite();
    void firmwareGates_data();
    void firmwareGates();
    void silentDevice();
    void stopFromProgress();
    void onlyUnreportedModels();

private:
    QByteArray collect();
    void setListFirmware(int device, uint8_t major, uint8_t minor, uint8_t patch);
    int opens(int device) { return m_log->since(device, 600).size(); }
    int imageReads(int device) { return m_log->since(device, 576).size(); }
    QString writeFixture(const QString& name, const QByteArray& bytes);

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QTemporaryDir m_dir;
    QStringList m_addresses;
    QVector<SettingsRig::SimDev> m_devs;
    std::unique_ptr<QSignalSpy> m_messages;
    std::unique_ptr<SettingsRig::FrameLog> m_log;
};

QString tst_norvanetwork_cloud_report::writeFixture(const QString& name, const QByteArray& bytes)
{
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return f.fileName();
}

void tst_norvanetwork_cloud_report::initTestCase()
{
    // Images and files as the devices hold them: description at 304, user rows of 44 bytes
    // (ID at 2, name at 4, enabled at 41), action records of type 1 (Disabled).
    QByteArray action(160 + 512 + 11, '\0');
    action[160] = 1;
    const QString image8107 =
        writeFixture("8107.bin", TestImage(16, 2, 8, 0).deviceId(11).pokeText(304, "GATE A"));
    const QString image8106 =
        writeFixture("8106.bin", TestImage(26, 1, 2, 0).deviceId(12).pokeText(304, "LOBBY"));
    const QString image8113 =
        writeFixture("8113.bin", TestImage(17, 2, 3, 0).deviceId(13).pokeText(304, "FLAT 4"));
    const QString image8127 = writeFixture("8127.bin", TestImage(20, 1, 3, 0).deviceId(14));
    const QString users = writeFixture(
        "users.bin", TestTableFile(44, 3).pokeU16Le(1, 2, 7).pokeText(1, 4, "Rossi").pokeByte(1, 41, 1));
    const QString outgoing = writeFixture("outgoing.bin", action);
    QVERIFY(!image8107.isEmpty() && !users.isEmpty() && !outgoing.isEmpty());
    m_devs = {{QStringLiteral("8107"),
               11,
               16,
               0xBB,
               QStringLiteral("02:00:00:00:21:01"),
               QString(),
               {QStringLiteral("image=") + image8107}},
              {QStringLiteral("8106"),
               12,
               26,
               0xBB,
               QStringLiteral("02:00:00:00:21:02"),
               QString(),
               {QStringLiteral("image=") + image8106, QStringLiteral("file:users_table=") + users,
                QStringLiteral("file:action_settings__outcoming_call_started=") + outgoing}},
              {QStringLiteral("8113"),
               13,
               17,
               0xAA,
               QStringLiteral("02:00:00:00:21:03"),
               QString(),
               {QStringLiteral("image=") + image8113}},
              {QStringLiteral("8127"),
               14,
               20,
               0xCC,
               QStringLiteral("02:00:00:00:21:04"),
               QString(),
               {QStringLiteral("image=") + image8127}},
              {QStringLiteral("8128"), 15, 23, 0xEE, QStringLiteral("02:00:00:00:21:05")}};
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.1, &error),
             qPrintable(error));
    m_messages = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ViewMessageBox);
    m_log = std::make_unique<SettingsRig::FrameLog>(m_sim);
}

void tst_norvanetwork_cloud_report::cleanupTestCase()
{
    m_rig.stop();
    m_sim.stop();
}

void tst_norvanetwork_cloud_report::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    m_rig.progress.stopAt = -1;
    m_rig.devices.ClearDeviceList();
    for (int i = 0; i < m_devs.size(); ++i)
        SettingsRig::listDevice(m_rig, m_devs[i], m_addresses.at(i));
    // The firmware the discovery stored; the read plan follows it.
    setListFirmware(0, 2, 8, 0);
    setListFirmware(1, 1, 2, 0);
    setListFirmware(2, 2, 3, 0);
    setListFirmware(3, 1, 3, 0);
    m_messages->clear();
    m_log->mark(m_devs.size());
}

void tst_norvanetwork_cloud_report::setListFirmware(int device, uint8_t major, uint8_t minor, uint8_t patch)
{
    const unsigned char firmware[3] = {patch, minor, major};
    m_rig.devices.SetDeviceParameter_DeviceFirmwareVersion(m_devs[device].mac, firmware);
}

QByteArray tst_norvanetwork_cloud_report::collect()
{
    QByteArray document;
    if (!m_rig.runInWorker([&] { document = m_rig.net->CollectSiteReportData(kSiteInfo); }))
        qWarning("the collection did not end in time");
    return document;
}

void tst_norvanetwork_cloud_report::mixedSite()
{
    DebugLogCapture log;
    const QByteArray document = collect();
    QVERIFY(!document.isEmpty());
    QCOMPARE(m_messages->size(), 0);

    // The head from the site information, a Device element per reported device in MAC order.
    QCOMPARE(textsAt(document, {"SiteReport", "GeneralInfo", "Site", "Id"}), QStringList{Placeholder});
    QCOMPARE(textsAt(document, {"SiteReport", "GeneralInfo", "Site", "Name"}), QStringList{"Casa & Co"});
    QCOMPARE(textsAt(document, {"SiteReport", "GeneralInfo", "Installer", "UserID"}),
             QStringList{"inst@example.com"});
    QCOMPARE(textsAt(document, kBase + QStringList{"ModelId"}), (QStringList{"16", "26", "17", "20"}));
    QCOMPARE(textsAt(document, kBase + QStringList{"ModelName"}),
             (QStringList{"8107", "8106", "8113", "8127"}));
    QCOMPARE(textsAt(document, kBase + QStringList{"Id"}), (QStringList{"11", "12", "13", "14"}));
    QCOMPARE(textsAt(document, kBase + QStringList{"Description"}),
             (QStringList{"GATE A", "LOBBY", "FLAT 4", ""}));
    QCOMPARE(textsAt(document, kBase + QStringList{"FirmwareVersion"}),
             (QStringList{"2.8.0", "1.2.0", "2.3.0", "1.3.0"}));
    QCOMPARE(countAt(document, {"SiteReport", "Devices", "Device", "SpecificSettings"}), 4);
    // The 8106's own files reached its writer: its user and its outgoing-call action.
    QCOMPARE(
        textsAt(document, {"SiteReport", "Devices", "Device", "SpecificSettings", "Users", "User", "Name"}),
        QStringList{"Rossi"});
    const QStringList events = textsAt(document, {"SiteReport", "Devices", "Device", "SpecificSettings",
                                                  "Actions", "Action", "RelatedEvent"});
    QVERIFY(events.contains("action_settings__outcoming_call_started"));

    // Files read per model: 8107 at 2.8 keys, users, four inputs and the outgoing call; 8106 all
    // eleven; 8113 twelve actions and three address books; the module and the IP interface none.
    QCOMPARE(opens(0), 7);
    QCOMPARE(opens(1), 11);
    QCOMPARE(opens(2), 15);
    QCOMPARE(opens(3), 0);
    QVERIFY(imageReads(3) > 0);
    QCOMPARE(imageReads(4), 0);
    QCOMPARE(opens(4), 0);

    // Progress: the device count first, then one value per step up to the total minus one
    // (8 + 12 + 16 + 1 = 37 steps), then closed.
    const QVector<ProgressLog::Entry>& e = m_rig.progress.entries;
    QVERIFY(e.size() >= 3);
    QVERIFY(e.first().show);
    QCOMPARE(e.first().label, QStringLiteral("Creating Site Report.."));
    QCOMPARE(e.first().maximum, 5u);
    QCOMPARE(e.first().value, 0u);
    QVector<uint32_t> values;
    for (int i = 1; i + 1 < e.size(); ++i) {
        QVERIFY(e.at(i).show);
        QCOMPARE(e.at(i).maximum, 37u);
        values << e.at(i).value;
    }
    QVector<uint32_t> expected;
    for (uint32_t v = 0; v < 37; ++v)
        expected << v;
    QCOMPARE(values, expected);
    QVERIFY(!e.last().show);
    QCOMPARE(e.last().title, QStringLiteral("Titolo finestra"));

    // The site information in the log, except the installer's password.
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY(all.contains(QStringLiteral("  REPORT CREATION  STEP 3")));
    QVERIFY(all.contains(QStringLiteral("inst@example.com")));
    QVERIFY(!all.contains(QStringLiteral("S3cr3t-pw")));
}

void tst_norvanetwork_cloud_report::firmwareGates_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("files");
    QTest::addColumn<uint32_t>("total");
    // The 8107's plan compares major and minor only.
    QTest::newRow("2.1.9: the image alone") << "2.1.9" << 0 << 30u;
    QTest::newRow("2.2.0: keys and users") << "2.2.0" << 2 << 32u;
    QTest::newRow("2.4.0: and the inputs") << "2.4.0" << 6 << 36u;
    QTest::newRow("2.5.9: not yet the outgoing call") << "2.5.9" << 6 << 36u;
    QTest::newRow("2.6.0: and the outgoing call") << "2.6.0" << 7 << 37u;
}

void tst_norvanetwork_cloud_report::firmwareGates()
{
    QFETCH(QString, firmware);
    QFETCH(int, files);
    QFETCH(uint32_t, total);
    const QStringList v = firmware.split(QLatin1Char('.'));
    setListFirmware(0, uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()), uint8_t(v[2].toUInt()));
    QVERIFY(!collect().isEmpty());
    QCOMPARE(opens(0), files);
    QCOMPARE(m_rig.progress.entries.value(1).maximum, total);
}

void tst_norvanetwork_cloud_report::silentDevice()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 2 silent")).isEmpty());
    QCOMPARE(collect(), QByteArray());
    QCOMPARE(SettingsRig::texts(*m_messages), QStringList{"Error while contacting device (ID 13)"});
    QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), 3);
    // The devices before it were read, none after it.
    QCOMPARE(opens(1), 11);
    QCOMPARE(imageReads(3), 0);
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_cloud_report::stopFromProgress()
{
    // The third progress entry (after the 8107's image and first file) asks to stop.
    m_rig.progress.stopAt = 2;
    QCOMPARE(collect(), QByteArray());
    QCOMPARE(m_messages->size(), 0);
    QCOMPARE(m_rig.progress.entries.size(), 3);
    QVERIFY(m_rig.progress.entries.last().show); // closing is the caller's
    QCOMPARE(opens(0), 1);
    QCOMPARE(imageReads(1), 0);
}

void tst_norvanetwork_cloud_report::onlyUnreportedModels()
{
    m_rig.devices.ClearDeviceList();
    SettingsRig::listDevice(m_rig, m_devs[4], m_addresses.at(4));
    const QByteArray document = collect();
    QCOMPARE(countAt(document, {"SiteReport", "Devices"}), 1);
    QCOMPARE(countAt(document, {"SiteReport", "Devices", "Device"}), 0);
    QCOMPARE(imageReads(4), 0);
    // Opened for the one listed device, closed without a step.
    QCOMPARE(m_rig.progress.entries.size(), 2);
    QCOMPARE(m_rig.progress.entries.first().maximum, 1u);
    QVERIFY(!m_rig.progress.entries.last().show);
}

QTEST_MAIN(tst_norvanetwork_cloud_report)
#include "tst_norvanetwork_cloud_report.moc"
