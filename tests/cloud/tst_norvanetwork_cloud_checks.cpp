#include "network/settingsrig.h"

#include "cloud/wizard_upload_to_cloud_dev_tables.h"
#include "common/devicesimprocess.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Literal places in the door panels' images (8107 and 8102V share them).
const int kFirmware = 48;      // patch, minor, major
const int kCloudSiteId = 9984; // u32 big-endian
const int kCloudSipOn = 6064 + 352;
const int k8109CloudSiteId = 9984;
const int k8113CloudSiteId = 0x2E50;

} // namespace

// The checks before the cloud link against simulated devices on the loopback tier: which door
// panels refuse the link, the records the wizard gets, the progress, and the stops.
class tst_norvanetwork_cloud_checks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void outcomes_data();
    void outcomes();
    void recordsAndProgress();
    void nothingToLink_data();
    void nothingToLink();
    void unreadableDeviceStopsTheWalk();
    void unknownModel();

private:
    // Image of device `device` with firmware, cloud site ID (at `siteOffset`) and cloud SIP flag.
    void prepare(int device, const QByteArray& firmware, int siteOffset, quint32 siteId, bool sipOn);
    void run()
    {
        QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartDevicesChecksBeforeLinkToVeVodod(); }));
    }
    QVector<wizard_upload_to_cloud_dev_tables> records() const
    {
        return m_wizard->isEmpty()
                   ? QVector<wizard_upload_to_cloud_dev_tables>()
                   : m_wizard->first().at(0).value<QVector<wizard_upload_to_cloud_dev_tables>>();
    }

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QTemporaryDir m_dir;
    QStringList m_addresses;
    QVector<SettingsRig::SimDev> m_devs;
    std::unique_ptr<QSignalSpy> m_messages;
    std::unique_ptr<QSignalSpy> m_wizard;
    std::unique_ptr<SettingsRig::FrameLog> m_log;
};

void tst_norvanetwork_cloud_checks::initTestCase()
{
    qRegisterMetaType<QVector<wizard_upload_to_cloud_dev_tables>>(
        "QVector<wizard_upload_to_cloud_dev_tables>");
    // Listed in MAC order, which is the order of the walk.
    m_devs = {
        {QStringLiteral("8107"), 11, 16, 0xBB, QStringLiteral("02:00:00:00:30:01"), QStringLiteral("Gate")},
        {QStringLiteral("8102"), 12, 18, 0xBB, QStringLiteral("02:00:00:00:30:02"), QStringLiteral("Hall")},
        {QStringLiteral("8128"), 13, 23, 0xEE, QStringLiteral("02:00:00:00:30:03")},
        {QStringLiteral("8109"), 14, 25, 0xBB, QStringLiteral("02:00:00:00:30:04"), QStringLiteral("Back")},
        {QStringLiteral("8113"), 15, 17, 0xAA, QStringLiteral("02:00:00:00:30:05"),
         QStringLiteral("Flat 1")}};
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.1, &error),
             qPrintable(error));
    m_messages = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ViewMessageBox);
    m_wizard = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::StartLinkDevicesToNorvaCloudWizard);
    m_log = std::make_unique<SettingsRig::FrameLog>(m_sim);
}

void tst_norvanetwork_cloud_checks::cleanupTestCase()
{
    m_rig.stop();
    m_sim.stop();
}

void tst_norvanetwork_cloud_checks::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    m_rig.devices.ClearDeviceList();
    for (int i = 0; i < m_devs.size(); ++i)
        SettingsRig::listDevice(m_rig, m_devs.at(i), m_addresses.at(i));
    m_messages->clear();
    m_wizard->clear();
    // Ready for the link: recent firmware, nothing linked, cloud SIP off.
    prepare(0, QByteArray::fromHex("000802"), kCloudSiteId, 0, false);
    prepare(1, QByteArray::fromHex("000802"), kCloudSiteId, 0, false);
    prepare(3, QByteArray::fromHex("000001"), k8109CloudSiteId, 0, false);
    prepare(4, QByteArray(), k8113CloudSiteId, 0, false);
    m_log->mark(m_devs.size());
}

void tst_norvanetwork_cloud_checks::prepare(int device, const QByteArray& firmware, int siteOffset,
                                            quint32 siteId, bool sipOn)
{
    QByteArray bytes = m_sim.image(device);
    if (!firmware.isEmpty())
        bytes.replace(kFirmware, 3, firmware);
    bytes.replace(siteOffset, 4, QByteArray::fromHex(QByteArray::number(siteId, 16).rightJustified(8, '0')));
    if (device <= 1)
        bytes[kCloudSipOn] = sipOn ? 1 : 0;
    QFile f(m_dir.filePath(QStringLiteral("image%1.bin").arg(device)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QVERIFY(!m_sim.command(QStringLiteral("loadimage %1 %2").arg(device).arg(f.fileName())).isEmpty());
}

void tst_norvanetwork_cloud_checks::outcomes_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QByteArray>("firmware"); // patch, minor, major
    QTest::addColumn<quint32>("siteId");
    QTest::addColumn<bool>("sipOn");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    const QString old = QStringLiteral(
        "There are one or more door panels with an old firmware version, please update before continuing");
    const QString sip = QStringLiteral("One or more devices currently have the SIP client enabled, please "
                                       "disable the SIP client before linking "
                                       "devices to the Norva Cloud or update device firmware");
    QTest::newRow("8107 1.9.0") << 0 << QByteArray::fromHex("000901") << 0u << false << old << 3;
    QTest::newRow("8102V 1.9.9 linked") << 1 << QByteArray::fromHex("090901") << 5u << false << old << 3;
    QTest::newRow("8102V 2.0.5, SIP on") << 1 << QByteArray::fromHex("050002") << 0u << true << sip << 2;
    QTest::newRow("8107 2.0.0, SIP on") << 0 << QByteArray::fromHex("000002") << 0u << true << sip << 2;
    QTest::newRow("8102V 2.1.0, SIP on passes")
        << 1 << QByteArray::fromHex("000102") << 0u << true << QString() << 0;
    QTest::newRow("8107 2.0.0, SIP on, linked passes")
        << 0 << QByteArray::fromHex("000002") << 1234u << true << QString() << 0;
    QTest::newRow("8107 2.0.9, SIP off passes")
        << 0 << QByteArray::fromHex("090002") << 0u << false << QString() << 0;
    QTest::newRow("8109 1.0.0, no rule")
        << 3 << QByteArray::fromHex("000001") << 0u << false << QString() << 0;
}

void tst_norvanetwork_cloud_checks::outcomes()
{
    QFETCH(int, device);
    QFETCH(QByteArray, firmware);
    QFETCH(quint32, siteId);
    QFETCH(bool, sipOn);
    QFETCH(QString, message);
    QFETCH(int, kind);
    prepare(device, firmware, device == 3 ? k8109CloudSiteId : kCloudSiteId, siteId, sipOn);
    run();
    if (message.isEmpty()) {
        QCOMPARE(m_messages->size(), 0);
        QCOMPARE(m_wizard->size(), 1);
        const QVector<wizard_upload_to_cloud_dev_tables> r = records();
        QCOMPARE(r.size(), 4);
        const int index = device == 3 ? 2 : device;
        QCOMPARE(r.at(index).linked_site_id, siteId);
    } else {
        QCOMPARE(SettingsRig::texts(*m_messages), QStringList{message});
        QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), kind);
        QCOMPARE(m_wizard->size(), 0);
        QVERIFY(!m_rig.progress.entries.last().show);
    }
    // Nothing is ever written.
    for (int i = 0; i < m_devs.size(); ++i)
        QCOMPARE(m_log->since(i, 560).size(), 0);
}

void tst_norvanetwork_cloud_checks::recordsAndProgress()
{
    prepare(4, QByteArray(), k8113CloudSiteId, 4242, false);
    run();
    QCOMPARE(m_wizard->size(), 1);
    const QVector<wizard_upload_to_cloud_dev_tables> r = records();
    QCOMPARE(r.size(), 4);
    const unsigned short ids[4] = {11, 12, 14, 15};
    const char* descriptions[4] = {"Gate", "Hall", "Back", "Flat 1"};
    const unsigned short models[4] = {16, 18, 25, 17};
    const quint32 sites[4] = {0, 0, 0, 4242};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(r.at(i).device_id, ids[i]);
        QCOMPARE(r.at(i).description, QString::fromLatin1(descriptions[i]));
        QCOMPARE(r.at(i).model_id, models[i]);
        QCOMPARE(r.at(i).linked_site_id, sites[i]);
    }
    // The IP interface is not read.
    QCOMPARE(m_log->since(2, 576).size(), 0);
    QVector<uint32_t> maxima;
    QVector<uint32_t> values;
    for (const ProgressLog::Entry& e : m_rig.progress.entries) {
        if (e.show) {
            QCOMPARE(e.label, QStringLiteral("Checking Norva Devices..."));
            QCOMPARE(e.title, QStringLiteral("Lumaq Revura"));
            maxima << e.maximum;
            values << e.value;
        }
    }
    QCOMPARE(maxima, (QVector<uint32_t>{100, 5, 5, 5, 5, 5}));
    QCOMPARE(values, (QVector<uint32_t>{0, 1, 2, 3, 4, 5}));
    QVERIFY(!m_rig.progress.entries.last().show);
    QCOMPARE(m_messages->size(), 0);
}

void tst_norvanetwork_cloud_checks::nothingToLink_data()
{
    QTest::addColumn<bool>("ipInterfaceOnly");
    QTest::newRow("no device") << false;
    QTest::newRow("an IP interface only") << true;
}

void tst_norvanetwork_cloud_checks::nothingToLink()
{
    QFETCH(bool, ipInterfaceOnly);
    m_rig.devices.ClearDeviceList();
    if (ipInterfaceOnly)
        SettingsRig::listDevice(m_rig, m_devs.at(2), m_addresses.at(2));
    run();
    QCOMPARE(SettingsRig::texts(*m_messages), QStringList{QStringLiteral("No devices available")});
    QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), 1);
    QVERIFY(m_rig.progress.entries.isEmpty());
    QCOMPARE(m_wizard->size(), 0);
}

void tst_norvanetwork_cloud_checks::unreadableDeviceStopsTheWalk()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 silent")).isEmpty());
    run();
    QCOMPARE(SettingsRig::texts(*m_messages), QStringList{QStringLiteral("ERROR READING DEVICE EEPROM")});
    QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), 3);
    QVERIFY(m_log->since(0, 576).size() > 0);
    QCOMPARE(m_log->since(3, 576).size(), 0);
    QCOMPARE(m_log->since(4, 576).size(), 0);
    QCOMPARE(m_wizard->size(), 0);
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_cloud_checks::unknownModel()
{
    // A device whose model was never learnt.
    SettingsRig::SimDev unknown = m_devs.at(3);
    unknown.modelId = 0;
    SettingsRig::listDevice(m_rig, unknown, m_addresses.at(3));
    run();
    QCOMPARE(SettingsRig::texts(*m_messages), QStringList{QStringLiteral("DEVICE NOT FOUND ON CHECKS")});
    QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), 3);
    QCOMPARE(m_wizard->size(), 0);
    QCOMPARE(m_log->since(4, 576).size(), 0);
    QVERIFY(!m_rig.progress.entries.last().show);
}

QTEST_MAIN(tst_norvanetwork_cloud_checks)
#include "tst_norvanetwork_cloud_checks.moc"
