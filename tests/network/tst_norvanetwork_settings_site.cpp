/*
 * Runs the settings operations of NorvaNetwork against three simulated devices and checks both the
 * state they end up in and the frames each of them received. The simulator and the rig are started
 * once in initTestCase() and shared by the tests, while init() rebuilds the device list, restores
 * the simulated IDs and sets a new starting point for the frame log. A test then runs one
 * operation through runInWorker() and compares the signals, the device list and the simulator.
 * Devices are addressed by their index in m_devs, which has to match the order in which they were
 * given to the simulator.
 */
#include "networkrig.h"
#include "settingsrig.h"

#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QtTest>

// The settings operations whose broadcasts matter, with the real defaults (card 172.20.0.1, port
// 1002, limited broadcasts) inside the site namespaces: an identity change announced to every
// device, an image written back with both announcements, the offline apply with its configuration
// addresses confirmed by echo, the global parameters and the reset of every device.
class tst_norvanetwork_settings_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void identityChangeReachesEveryDevice();
    void writeBackAnnouncesToEveryDevice();
    void offlineApply();
    void globalParameters();
    void resetAll();

private:
    struct Dev
    {
        // The simulator takes the model as its name, such as "8107", while the device list takes
        // the numeric modelId, here 16. Both have to describe the same device.
        QString model;
        unsigned short id;
        unsigned short modelId;
        unsigned char type;
        QString mac;
        QString ip;
    };
    // Returns the frames with this command code that the device received since the last mark(), so
    // what init() and earlier tests caused is not counted.
    QList<QJsonObject> newFrames(int device, int code) { return m_frames.since(device, code); }

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QVector<Dev> m_devs;
    // Built from m_sim, so it must stay declared after it: members are initialized in the order of
    // declaration.
    SettingsRig::FrameLog m_frames{m_sim};
};

void tst_norvanetwork_settings_site::initTestCase()
{
    QString why;
    // A host without the namespaces makes the whole test fail instead of skipping it, and no test
    // function is run.
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    m_devs = {
        {"8107", 210, 16, 0xBB, "02:00:00:00:37:00", "172.20.1.70"},
        {"8127", 211, 20, 0xCC, "02:00:00:00:37:01", "172.20.1.71"},
        {"8113", 212, 17, 0xAA, "02:00:00:00:37:02", "172.20.1.72"},
    };
    DeviceSimProcess::Options o;
    o.siteTier = true;
    for (const Dev& d : qAsConst(m_devs))
        o.devices << DeviceSimProcess::device(d.model, d.id, d.ip,
                                              {QStringLiteral("mac=") + d.mac, QStringLiteral("desc=D") + QString::number(d.id)});
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    NetworkRig::Options r;
    r.siteTier = true;
    r.pcAddress = SiteNetns::pcAddress();
    r.delayScale = 0.05;
    QString error;
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
}

void tst_norvanetwork_settings_site::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_settings_site::init()
{
    m_rig.progress.clear();
    m_rig.devices.ClearDeviceList();
    for (int i = 0; i < m_devs.size(); ++i) {
        const Dev& d = m_devs.at(i);
        // The simulator keeps running between tests, so IDs changed by an earlier one have to be
        // put back: identityChangeReachesEveryDevice() leaves 222 and resetAll() leaves 65535.
        // Only the ID is restored here, which is why tests that need an image read the current one
        // from the simulator first.
        QVERIFY(!m_sim.command(QStringLiteral("set %1 id %2").arg(i).arg(d.id)).isEmpty());
        m_rig.addDevice(d.mac, d.id, d.modelId, d.type, d.ip);
        SettingsRig::setDescription(m_rig.devices, d.mac, QStringLiteral("D%1").arg(d.id));
    }
    // Marked last, so frames seen during the setup above stay out of the counts.
    m_frames.mark(m_devs.size());
}

void tst_norvanetwork_settings_site::identityChangeReachesEveryDevice()
{
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    QVERIFY(m_rig.runInWorker([&]() {
        m_rig.net->OnNorvaDeviceParamChangedFromMainWindow(m_devs[2].mac, 222, 0,
                                                           QVariant::fromValue<unsigned short>(222));
    }));
    QVERIFY(messages.isEmpty());
    QCOMPARE(m_sim.info(2).value(QStringLiteral("id")).toInt(), 222);
    QCOMPARE(m_rig.devices.GetDeviceParameter_DeviceID(m_devs[2].mac), static_cast<unsigned short>(222));
    // The changed device is included: all three must receive exactly one announcement, as a
    // broadcast. Its payload starts with the old ID and IP, by which a receiver can find its
    // references, and has the new ID at offset 45; both IDs are little-endian, so D4 00 is 212 and
    // DE 00 is 222.
    for (int i = 0; i < m_devs.size(); ++i) {
        const QList<QJsonObject> announced = newFrames(i, 587);
        QCOMPARE(announced.size(), 1);
        QVERIFY(announced.first().value(QStringLiteral("broadcast")).toBool());
        QVERIFY(announced.first().value(QStringLiteral("payloadCrcOk")).toBool());
        const QByteArray payload = SettingsRig::payloadOf(announced.first());
        QCOMPARE(payload.left(6), QByteArray::fromHex("d400ac140148")); // 212 and 172.20.1.72
        QCOMPARE(payload.mid(45, 2), QByteArray::fromHex("de00"));      // 222
    }
}

void tst_norvanetwork_settings_site::writeBackAnnouncesToEveryDevice()
{
    // Gives the list the old output names. The image below repeats "Out 1" and changes only the
    // second name, so exactly one name announcement is due.
    SettingsRig::setRelayNames(m_rig.devices, m_devs[1].mac, QStringLiteral("Out 1"), QStringLiteral("Out 2"));
    QByteArray image = m_sim.image(1);
    image.replace(1280 + 6, 6, QByteArray("Out 1\0", 6));
    image.replace(1360 + 6, 5, QByteArray("Pump\0", 5)); // OUT2 renamed
    QSignalSpy result(m_rig.net, &NorvaNetwork::Write_EepromAndFiles_Esit);
    QVERIFY(m_rig.runInWorker([&]() {
        m_rig.net->OnWriteAllDeviceEEPROM_AndFiles(211, m_devs[1].mac, true, image, uint32_t(image.size()),
                                                   NorvaDevice_FileManager());
    }));
    QVERIFY(result.first().at(1).toBool());
    // Compares bytes 0 to 8183; the last 8 bytes of the image are not required to match.
    QVERIFY(m_sim.image(1).left(8192 - 8) == image.left(8192 - 8));
    for (int i = 0; i < m_devs.size(); ++i) {
        QCOMPARE(newFrames(i, 587).size(), 1);
        const QList<QJsonObject> names = newFrames(i, 588);
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.first().value(QStringLiteral("param2")).toInt(), 20);
        QVERIFY(names.first().value(QStringLiteral("payloadCrcOk")).toBool());
        // The announcement carries the output number at offset 45 and the new name at 78. The
        // number 2 shows that the renamed output is meant and not the unchanged first one.
        QCOMPARE(SettingsRig::payloadOf(names.first()).mid(45, 1), QByteArray(1, 2));
        QCOMPARE(SettingsRig::payloadOf(names.first()).mid(78, 5), QByteArray("Pump\0", 5));
    }
}

void tst_norvanetwork_settings_site::offlineApply()
{
    // The 8113 has a changed image waiting; the others nothing.
    QByteArray image = m_sim.image(2);
    // A single marker byte makes the waiting image differ from the simulated one. The image and
    // the update flag are both set in the list, and the marker is looked for in the simulator
    // afterwards.
    image[4000] = char(0x3C);
    m_rig.devices.SetDeviceParameter_DeviceEepromMap(m_devs[2].mac, image);
    m_rig.devices.SetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[2].mac, true);
    QSignalSpy result(m_rig.net, &NorvaNetwork::ApplyAllChangesToDevices__InOfflineMode__Esit);
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnApplyAllChangesToDevices__InOfflineMode(); }));
    QCOMPARE(result.size(), 1);
    QVERIFY(result.first().at(0).toBool());
    QCOMPARE(int(uint8_t(m_sim.image(2).at(4000))), 0x3C);
    // The counts for codes 12 and 582 are the same for all three devices, whether or not a change
    // was waiting.
    for (int i = 0; i < m_devs.size(); ++i) {
        QCOMPARE(newFrames(i, 12).size(), 2);
        QCOMPARE(newFrames(i, 582).size(), 3);
        QCOMPARE(m_sim.info(i).value(QStringLiteral("configurationAddress")).toString(), m_devs[i].ip);
        int unicast = 0;
        for (const QJsonObject& f : newFrames(i, 523))
            unicast += f.value(QStringLiteral("broadcast")).toBool() ? 0 : 1;
        // Counts only the frames of code 523 that were not broadcast. The two devices without a
        // waiting change get one each, and the 8113, whose image was written, gets none.
        QCOMPARE(unicast, i == 2 ? 0 : 1);
    }
}

void tst_norvanetwork_settings_site::globalParameters()
{
    QSignalSpy done(m_rig.net, &NorvaNetwork::GlobalParamsUpdated);
    QVERIFY(m_rig.runInWorker(
        [&]() { m_rig.net->OnUpdateDevicesGlobalParams(330, 40, QDateTime::currentDateTime(), false); }));
    QCOMPARE(done.size(), 1);
    for (int i = 0; i < m_devs.size(); ++i) {
        QCOMPARE(m_sim.info(i).value(QStringLiteral("callingMaxTime")).toInt(), 330);
        QCOMPARE(m_sim.info(i).value(QStringLiteral("ringingMaxTime")).toInt(), 40);
    }
    // The second half goes the other way: the values are requested again and must arrive in the
    // list's global parameters, with one signal to show the form.
    QSignalSpy shown(m_rig.net, &NorvaNetwork::Show_GlobalParamsForm);
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnGetGlobalParamsAndShowForm(); }));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(int(m_rig.devices.GetDevicesGlobalParams()->Get_CallingMaxTime()), 330);
    QCOMPARE(int(m_rig.devices.GetDevicesGlobalParams()->Get_RingingMaxTime()), 40);
}

void tst_norvanetwork_settings_site::resetAll()
{
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnResetAllDevicesToFactorySettings(); }));
    for (int i = 0; i < m_devs.size(); ++i) {
        QCOMPARE(newFrames(i, 585).size(), 1);
        // 65535 is 0xFFFF, the highest 16-bit ID. All three devices share it after the reset, so
        // they can no longer be told apart by ID until init() sets them again.
        QCOMPARE(m_sim.info(i).value(QStringLiteral("id")).toInt(), 65535);
    }
}

QTEST_MAIN(tst_norvanetwork_settings_site)
#include "tst_norvanetwork_settings_site.moc"
