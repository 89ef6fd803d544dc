/*
 * Runs the factory-reset slots of NorvaNetwork in the rig's worker thread against simulated
 * devices and a local cloud peer. It judges each run by the frames the simulator saw, the device
 * images, the messages shown and the device list. One rig serves the whole run. Before each test,
 * init restores the shared state and starts the UDP client again; after it, cleanup stops the
 * simulator. A test starts a site first, then links a device or sets a fault, then calls reset,
 * since a new site starts with fresh images. Questions raised during a reset come back to
 * Installer, which the test has prepared beforehand.
 */
#include "networkrig.h"
#include "settingsrig.h"

#include "cloud/norvacloudclient.h"
#include "common/cloudpeerprocess.h"
#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "network/norvanetwork.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The installer's side of a factory reset: the cloud question and the login the procedure asks
// for, answered from the test's thread over blocking connections as the main window would.
class Installer : public QObject
{
    Q_OBJECT
public:
    // Plain members are enough across the two threads: the worker stays blocked while a slot runs
    // here, and tests set them before the reset starts.
    bool answerYes = true;
    bool loginSucceeds = true;
    QStringList questions;
    int logins = 0;

public slots:
    bool answer(QString, QString text, unsigned char)
    {
        // The text is kept so a test can check both the wording and how often the question was
        // asked; an empty list proves it never was.
        questions << text;
        return answerYes;
    }
    bool makeLogin()
    {
        // Counts attempts, not successes, so a refused login still shows as one.
        ++logins;
        NorvaCloudClient client;
        // The flag only picks the password. What the peer replies to a login is set separately
        // with setBehaviour, which is why linkedDeviceLoginRefused changes both.
        client.LoginToServer(QStringLiteral("installer"), loginSucceeds ? QStringLiteral("right") : QStringLiteral("wrong"));
        // The login state is static, so it outlives this local client and is what the reset sees
        // when the slot returns.
        return NorvaCloudClient::IsUserLoggedIn();
    }
};

// Factory resets against the simulator on the loopback tier and the HTTPS stand-in of the cloud
// service: reset all; chosen devices with their removal from the devices that stay (command 604
// or an image edit, by model and firmware), the cloud question, login and removal with each reply
// the service may give (also silence), a failure at each step, and the state each end leaves.
class tst_norvanetwork_settings_factoryreset : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void resetAll();
    void chosenDeviceNotLinked();
    void twoChosenDevices();
    void linkedDeviceAnswerNo();
    void linkedDeviceRemovedFromTheCloud_data();
    void linkedDeviceRemovedFromTheCloud();
    void linkedDeviceLoginRefused();
    void linkedDeviceWithAnUntrustedCertificate();
    void chosenDeviceUnreadable();
    void stayingDeviceSilentOn604();
    void stayingDeviceCheckedBeforeAnyReset_data();
    void stayingDeviceCheckedBeforeAnyReset();
    void restartWait_data();
    void restartWait();

private:
    // A device's position in the vector is its index everywhere: in the simulator's commands, in
    // m_addresses and in the last byte of its MAC.
    struct Dev
    {
        QString model;
        // 65535 is the ID of a device that has none yet, and also what a device shows after a
        // reset.
        unsigned short id;
        unsigned short modelId;
        unsigned char type;
        // Dotted text, highest part first, for example "2.8.0"; startSite turns it into the three
        // bytes of the device list.
        QString firmware;
    };
    bool startSite(const QVector<Dev>& devices);
    void linkToTheCloud(int device, const QString& uniqueCode);
    void reset(const QList<unsigned short>& chosen);
    // Index 3 gives 02:00:00:00:36:03. MACs rise with the index, so the list's order by MAC is
    // also the order in which the site was declared.
    QString mac(int device) const { return QStringLiteral("02:00:00:00:36:%1").arg(device, 2, 10, QLatin1Char('0')); }
    int frames(int device, int code) { return SettingsRig::frames(m_sim, device, code).size(); }
    int resetsSent();
    QStringList texts() const { return SettingsRig::texts(*m_messages); }
    // The standard site: 8107 (2.8.0), 8113, 8127 (OUT1 aimed at the 8107), 8118 1.0.0 (repeater aimed
    // at the 8107), a new 8109.
    bool startStandardSite();

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    CloudPeerProcess m_cloud;
    Installer m_installer;
    QTemporaryDir m_dir;
    // Hub and port stay the same for the whole run, so the rig, started once, reaches the
    // simulator that each test starts anew.
    QString m_hub;
    quint16 m_port = 0;
    // The standard site uses the first five; index 5 serves list entries that have no simulated
    // device behind them.
    QStringList m_addresses;
    QVector<Dev> m_devs;
    // Held by pointer because a spy needs its sender when constructed, and m_rig.net is there only
    // once the rig has started.
    std::unique_ptr<QSignalSpy> m_messages;
    std::unique_ptr<QSignalSpy> m_resetWindow;
};

void tst_norvanetwork_settings_factoryreset::initTestCase()
{
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    m_hub = DeviceSimProcess::newAddress();
    m_port = TestEnv::freeUdpPort(m_hub);
    for (int i = 0; i < 8; ++i)
        m_addresses << DeviceSimProcess::newAddress();
    // The rig first, on the simulator's hub and port (the simulator is started by each test).
    DeviceSimProcess::Options o;
    o.hub = m_hub;
    o.port = m_port;
    o.devices << DeviceSimProcess::device(QStringLiteral("8113"), 1, m_addresses[0]);
    // This first simulator only gives loopbackOptions something to read; its single 8113 takes
    // part in no test.
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    QString error;
    QVERIFY2(m_rig.start(NetworkRig::loopbackOptions(m_sim, 1.0), &error), qPrintable(error));
    // The worker waits in its emit until the slot has returned, and gets the slot's bool as the
    // signal's result. This needs the receiver in another thread than the emitter, and an event
    // loop running there during the reset; otherwise both sides would wait for each other.
    const auto blocking = Qt::BlockingQueuedConnection;
    connect(m_rig.net, &NorvaNetwork::ViewMessageBox_YesOrNo, &m_installer, &Installer::answer, blocking);
    connect(m_rig.net, &NorvaNetwork::MakeLogin, &m_installer, &Installer::makeLogin, blocking);
    m_messages = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ViewMessageBox);
    m_resetWindow = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ResetMainWindow);
}

void tst_norvanetwork_settings_factoryreset::cleanupTestCase()
{
    m_rig.stop();
    m_cloud.stop();
    // The scale is static in the client, so it is set back to its normal value here too, whatever
    // a test did.
    NorvaCloudClient::setTimeLimitScale(1.0);
}

void tst_norvanetwork_settings_factoryreset::init()
{
    // The spies and the progress log live as long as the rig; without clearing, checks such as
    // texts() or progress.entries.at(0) would see the previous test's entries.
    m_messages->clear();
    m_resetWindow->clear();
    m_rig.progress.clear();
    m_installer.answerYes = true;
    m_installer.loginSucceeds = true;
    m_installer.questions.clear();
    m_installer.logins = 0;
    // The login is static too. Left in place, it would let a later test skip the login it expects
    // to be asked for.
    NorvaCloudClient::Logout();
    // Both services answer ok by default; a test that needs another reply overrides it before its
    // reset.
    QVERIFY(m_cloud.setBehaviour({{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}},
                                  {QStringLiteral("delete_device"),
                                   QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}}}));
    m_cloud.clearRequests();
    // A finished or failed reset releases the devices and stops the UDP client, as the program's
    // next discovery would: the client starts again.
    bool bound = false;
    // The client has to be started from the worker's thread. StartClient is a signal with a
    // result: with no slot connected it would return false, so the check below catches that case
    // as well.
    QVERIFY(m_rig.runInWorker(
        [&]() { bound = emit m_rig.net->StartClient(m_rig.pcAddress, NorvaNetwork::DevicePort); }));
    QVERIFY(bound);
}

void tst_norvanetwork_settings_factoryreset::cleanup()
{
    // Runs after a failed test too, so the next site can take the same hub and port.
    m_sim.stop();
}

// Returns a bool instead of checking with QVERIFY, because that macro leaves the function with a
// plain return and fits only void functions.
bool tst_norvanetwork_settings_factoryreset::startSite(const QVector<Dev>& devices)
{
    // Kept for resetsSent and for the size checks, which need to know how many devices this site
    // has.
    m_devs = devices;
    DeviceSimProcess::Options o;
    o.hub = m_hub;
    o.port = m_port;
    for (int i = 0; i < devices.size(); ++i)
        o.devices << DeviceSimProcess::device(devices[i].model, devices[i].id, m_addresses[i],
                                              {QStringLiteral("mac=") + mac(i), QStringLiteral("fw=") + devices[i].firmware,
                                               QStringLiteral("fault=restart:100")});
    if (!m_sim.start(o))
        return false;
    // No discovery runs here: the list is filled by hand with the same IDs, MACs and addresses the
    // simulator was given, after dropping what the previous test left.
    m_rig.devices.ClearDeviceList();
    for (int i = 0; i < devices.size(); ++i) {
        m_rig.addDevice(mac(i), devices[i].id, devices[i].modelId, devices[i].type, m_addresses[i]);
        unsigned char firmware[3] = {};
        const QStringList parts = devices[i].firmware.split(QLatin1Char('.'));
        // The bytes are stored lowest part first: "2.8.0" becomes {0, 8, 2}. A missing part reads
        // as an empty string and gives 0.
        firmware[2] = static_cast<unsigned char>(parts.value(0).toUInt());
        firmware[1] = static_cast<unsigned char>(parts.value(1).toUInt());
        firmware[0] = static_cast<unsigned char>(parts.value(2).toUInt());
        m_rig.devices.SetDeviceParameter_DeviceFirmwareVersion(mac(i), firmware);
    }
    return true;
}

// The mix covers each way a staying device is handled when the 8107 is chosen: the 8113 takes
// command 604, the 8127 and the 8118 with firmware 1.0.0 get their images edited, and the 8109
// without an ID is left alone.
bool tst_norvanetwork_settings_factoryreset::startStandardSite()
{
    if (!startSite({{QStringLiteral("8107"), 170, 16, 0xBB, QStringLiteral("2.8.0")},
                    {QStringLiteral("8113"), 171, 17, 0xAA, QStringLiteral("2.3.0")},
                    {QStringLiteral("8127"), 172, 20, 0xCC, QStringLiteral("1.3.0")},
                    {QStringLiteral("8118"), 173, 22, 0xDD, QStringLiteral("1.0.0")},
                    {QStringLiteral("8109"), 65535, 25, 0xBB, QStringLiteral("1.4.0")}}))
        return false;
    // The module's OUT1 (1280: remotized +40, ID +42 big-endian, IP +44) drives the 8107's relay;
    // the 8118's ringtone repeater (2432: mode +0, ID +16, IP +24) triggers it too.
    const quint32 gate = QHostAddress(m_addresses[0]).toIPv4Address();
    // A local copy; the simulated device changes only when the file is loaded below.
    QByteArray module = m_sim.image(2);
    module[1280 + 40] = 1;
    module[1280 + 42] = 0;
    // ID 170 fits in the low byte, so the high byte before it is 0. The cast may give a negative
    // char, but the stored byte is the same.
    module[1280 + 43] = char(170);
    QByteArray audio = m_sim.image(3);
    audio[2432] = 2;
    audio[2432 + 16] = 0;
    audio[2432 + 17] = char(170);
    for (int b = 0; b < 4; ++b) {
        module[1280 + 44 + b] = char(gate >> (24 - 8 * b));
        audio[2432 + 24 + b] = char(gate >> (24 - 8 * b));
    }
    for (const auto& image : {qMakePair(2, module), qMakePair(3, audio)}) {
        QFile f(m_dir.filePath(QStringLiteral("image%1.bin").arg(image.first)));
        if (!f.open(QIODevice::WriteOnly) || f.write(image.second) != image.second.size())
            return false;
        // Closing flushes the buffered bytes; the simulator opens the file by name in the next
        // step and must find it complete.
        f.close();
        // An empty reply counts as a refused command.
        if (m_sim.command(QStringLiteral("loadimage %1 %2").arg(image.first).arg(f.fileName())).isEmpty())
            return false;
    }
    return true;
}

// Call it after the site has started and before the reset. The offsets are those of the 8107, so
// the index must point to one.
void tst_norvanetwork_settings_factoryreset::linkToTheCloud(int device, const QString& uniqueCode)
{
    // The 8107's cloud section at 9984: site ID (u32) at +0, unique code (16 characters) at +16.
    QByteArray image = m_sim.image(device);
    image.replace(9984, 4, QByteArray::fromHex("00000309"));
    // Replaces 17 bytes: 16 characters and the terminator. The code must be exactly 16 characters
    // long, as UC8107AAAA000001 is; any other length would shift the rest of the image.
    image.replace(9984 + 16, 17, uniqueCode.toLatin1() + '\0');
    QFile f(m_dir.filePath(QStringLiteral("linked%1.bin").arg(device)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(image);
    f.close();
    QVERIFY(!m_sim.command(QStringLiteral("loadimage %1 %2").arg(device).arg(f.fileName())).isEmpty());
}

void tst_norvanetwork_settings_factoryreset::reset(const QList<unsigned short>& chosen)
{
    // Returns only when the slot has finished, so capturing the argument by reference is fine and
    // checks can follow directly. Installer's slots run on this thread during the wait.
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnResetOneOrMoreDeviceToFactorySettings(chosen); }));
}

// Counts frames as received by each device, so one broadcast counts once per device: on the
// standard site it would give 5, while a reset sent to one device's address gives 1.
int tst_norvanetwork_settings_factoryreset::resetsSent()
{
    int n = 0;
    for (int i = 0; i < m_devs.size(); ++i)
        n += frames(i, 585);
    return n;
}

void tst_norvanetwork_settings_factoryreset::resetAll()
{
    QVERIFY(startStandardSite());
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnResetAllDevicesToFactorySettings(); }));
    for (int i = 0; i < m_devs.size(); ++i) {
        const QList<QJsonObject> resets = SettingsRig::frames(m_sim, i, 585);
        // A single broadcast reaches all the devices, so each one records exactly one frame, and
        // each must carry the broadcast flag.
        QCOMPARE(resets.size(), 1);
        QVERIFY(resets.first().value(QStringLiteral("broadcast")).toBool());
        QCOMPARE(resets.first().value(QStringLiteral("destination")).toInt(), 0xFFFF);
        QCOMPARE(m_sim.info(i).value(QStringLiteral("id")).toInt(), 65535);
    }
    // Unlike a reset of chosen devices, this one ends without a message.
    QVERIFY(texts().isEmpty());
    QCOMPARE(m_resetWindow->size(), 1);
    // The list stays as it was; nothing is released.
    QCOMPARE(m_rig.devices.GetDeviceList()->size(), m_devs.size());
    QCOMPARE(frames(0, 523), 0);
    const auto& p = m_rig.progress.entries;
    // init emptied the log, so the first two entries are this run's own start and halfway steps.
    QCOMPARE(p.at(0).label, QStringLiteral("Resetting All Devices..."));
    QCOMPARE(p.at(0).maximum, 100u);
    QCOMPARE(p.at(0).value, 0u);
    QCOMPARE(p.at(1).value, 50u);
    QVERIFY(!p.last().show);
}

void tst_norvanetwork_settings_factoryreset::chosenDeviceNotLinked()
{
    QVERIFY(startStandardSite());
    reset({170});
    QVERIFY(m_installer.questions.isEmpty());
    QCOMPARE(m_cloud.requests().size(), 0);
    // The chosen 8107: one reset frame at its own address, addressed to every device.
    const QList<QJsonObject> resets = SettingsRig::frames(m_sim, 0, 585);
    QCOMPARE(resets.size(), 1);
    QVERIFY(!resets.first().value(QStringLiteral("broadcast")).toBool());
    QCOMPARE(resets.first().value(QStringLiteral("destination")).toInt(), 0xFFFF);
    QCOMPARE(m_sim.info(0).value(QStringLiteral("factoryResets")).toInt(), 1);
    // The 8113 erased it by command.
    const QList<QJsonObject> erase = SettingsRig::frames(m_sim, 1, 604);
    QCOMPARE(erase.size(), 1);
    QCOMPARE(erase.first().value(QStringLiteral("destination")).toInt(), 171);
    // The command goes to the staying device under its own ID, 171, and carries the ID to forget,
    // 170.
    QCOMPARE(erase.first().value(QStringLiteral("param1")).toInt(), 170);
    // The 8127 and the old 8118 by an edit of their images.
    const QByteArray module = m_sim.image(2);
    // The edit undoes what startStandardSite wrote: the flag goes from 1 to 0, and the six bytes
    // from +42 cover the ID (2) and the IP (4).
    QCOMPARE(int(module.at(1280 + 40)), 0);
    QCOMPARE(module.mid(1280 + 42, 6), QByteArray(6, '\0'));
    QVERIFY(frames(2, 560) > 0);
    QCOMPARE(frames(2, 604), 0);
    const QByteArray audio = m_sim.image(3);
    // The repeater's mode goes from 2 to 3, not to 0. Its ID and IP are not adjacent, so they are
    // checked separately.
    QCOMPARE(int(audio.at(2432)), 3);
    QCOMPARE(audio.mid(2432 + 16, 2), QByteArray(2, '\0'));
    QCOMPARE(audio.mid(2432 + 24, 4), QByteArray(4, '\0'));
    QCOMPARE(frames(3, 604), 0);
    // The new device is left alone.
    QCOMPARE(frames(4, 604) + frames(4, 560), 0);
    QCOMPARE(SettingsRig::frames(m_sim, 4, 585).size(), 0);
    // Finished: the message, the window reset, everyone released, the list emptied.
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Device(s) correctly resetted to factory settings, please repeat discovery procedure")});
    // The second argument of the message is its kind: 1 here, while the certificate and cloud
    // errors below expect 2 and 3.
    QCOMPARE(m_messages->first().at(1).value<unsigned char>(), static_cast<unsigned char>(1));
    QCOMPARE(m_resetWindow->size(), 1);
    QVERIFY(frames(1, 523) >= 1);
    QVERIFY(m_rig.devices.GetDeviceList()->isEmpty());
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_settings_factoryreset::twoChosenDevices()
{
    QVERIFY(startStandardSite());
    reset({171, 170});
    // The order of the walk is the list's (by MAC): the 8107 is reset before the 8113.
    QCOMPARE(m_sim.info(0).value(QStringLiteral("factoryResets")).toInt(), 1);
    QCOMPARE(m_sim.info(1).value(QStringLiteral("factoryResets")).toInt(), 1);
    // The 8113 is itself chosen, so it is not asked to forget the 8107.
    QCOMPARE(frames(1, 604), 0);
    // Every device that stays by command gets one 604 per chosen ID, in the chosen order: none here
    // (the 8127 and the old 8118 edit their images for both).
    QCOMPARE(frames(2, 604) + frames(3, 604), 0);
    QCOMPARE(int(m_sim.image(2).at(1280 + 40)), 0);
    // One message for the whole run, not one per device.
    QCOMPARE(texts().size(), 1);
}

void tst_norvanetwork_settings_factoryreset::linkedDeviceAnswerNo()
{
    QVERIFY(startStandardSite());
    // The code written here is what turns the 8107 into a linked device; without it the question
    // would not be asked, as chosenDeviceNotLinked shows.
    linkToTheCloud(0, QStringLiteral("UC8107AAAA000001"));
    m_installer.answerYes = false;
    reset({170});
    QCOMPARE(m_installer.questions,
             QStringList{QStringLiteral("One or more devices are still connected to the Norva Cloud, devices have to "
                                        "be disconnected before reset, continue?")});
    // Quiet end: nothing reset, nothing released, the list and the window as they were.
    QCOMPARE(resetsSent(), 0);
    QCOMPARE(frames(1, 604), 0);
    QCOMPARE(m_cloud.requests().size(), 0);
    QVERIFY(texts().isEmpty());
    QCOMPARE(m_resetWindow->size(), 0);
    QCOMPARE(m_rig.devices.GetDeviceList()->size(), m_devs.size());
    QCOMPARE(frames(0, 523), 0);
}

void tst_norvanetwork_settings_factoryreset::linkedDeviceRemovedFromTheCloud_data()
{
    QTest::addColumn<bool>("loggedIn");
    // How the peer treats delete_device: a body, an optional HTTP status, or silence. Login stays
    // ok in each row.
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("failure"); // empty: the run goes on
    const QString contact = QStringLiteral("An Error Occurred While Contacting the Norva Cloud Server!\n");
    QTest::newRow("logged in, ok") << true << QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}} << QString();
    QTest::newRow("login asked, ok") << false << QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}
                                     << QString();
    // A device the service does not know has nothing left to remove, so this refusal counts as
    // success and the run goes on.
    QTest::newRow("device unknown to the service")
        << true << QJsonObject{{QStringLiteral("body"), QStringLiteral("ko\nERROR WRONG ID DEVICE")}} << QString();
    // The second line of the body separates this error from the general one; the three rows after
    // it all end in the same general text.
    QTest::newRow("credentials refused")
        << true << QJsonObject{{QStringLiteral("body"), QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD")}}
        << contact + QStringLiteral("Norva Cloud Client: Wrong Credentials Error");
    QTest::newRow("other refusal") << true << QJsonObject{{QStringLiteral("body"), QStringLiteral("ko\nERROR")}}
                                   << contact + QStringLiteral("Norva Cloud Client: General Error");
    QTest::newRow("server error") << true
                                  << QJsonObject{{QStringLiteral("body"), QString()}, {QStringLiteral("status"), 500}}
                                  << contact + QStringLiteral("Norva Cloud Client: General Error");
    QTest::newRow("silent") << true << QJsonObject{{QStringLiteral("silent"), true}}
                            << contact + QStringLiteral("Norva Cloud Client: General Error");
}

void tst_norvanetwork_settings_factoryreset::linkedDeviceRemovedFromTheCloud()
{
    QFETCH(bool, loggedIn);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, failure);
    QVERIFY(startStandardSite());
    linkToTheCloud(0, QStringLiteral("UC8107AAAA000001"));
    if (loggedIn) {
        // Logging in beforehand means the procedure has no reason to ask; the other row leaves the
        // login to Installer.
        NorvaCloudClient client;
        QCOMPARE(int(client.LoginToServer(QStringLiteral("installer"), QStringLiteral("right"))), 1);
    }
    m_cloud.setBehaviour({{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")}}},
                          {QStringLiteral("delete_device"), reply}});
    // Drops the login made above from the peer's record.
    m_cloud.clearRequests();
    // Only a silent service needs its limit shortened; the answering ones keep the real limits, so
    // a slow handshake on a busy machine is not taken for no internet.
    if (reply.value(QStringLiteral("silent")).toBool())
        NorvaCloudClient::setTimeLimitScale(0.05);
    // A guard, because a failing QCOMPARE returns early and the shortened limit would otherwise
    // carry over into later tests.
    const auto realLimits = qScopeGuard([] { NorvaCloudClient::setTimeLimitScale(1.0); });
    reset({170});
    QCOMPARE(m_installer.questions.size(), 1);
    QCOMPARE(m_installer.logins, loggedIn ? 0 : 1);
    const QList<CloudPeerProcess::Request> removals = m_cloud.requests(QStringLiteral("delete_device"));
    // Exactly one in each row, so a refused or unanswered removal is not tried again.
    QCOMPARE(removals.size(), 1);
    QCOMPARE(removals.first().part(QStringLiteral("unique_code")), QStringLiteral("UC8107AAAA000001"));
    // The name given at login is kept by the client and sent with the removal, whichever side made
    // the login.
    QCOMPARE(removals.first().part(QStringLiteral("username")), QStringLiteral("installer"));
    if (failure.isEmpty()) {
        QCOMPARE(resetsSent(), 1);
        QCOMPARE(texts().size(), 1);
        QVERIFY(m_rig.devices.GetDeviceList()->isEmpty());
        return;
    }
    // A removal the service did not confirm stops the run before any device is reset.
    QCOMPARE(texts(), QStringList{failure});
    QCOMPARE(m_messages->first().at(1).value<unsigned char>(), static_cast<unsigned char>(3));
    QCOMPARE(resetsSent(), 0);
    QCOMPARE(frames(1, 604), 0);
    QCOMPARE(m_resetWindow->size(), 0);
    // The list survives here, unlike after a device error, where chosenDeviceUnreadable finds it
    // empty.
    QCOMPARE(m_rig.devices.GetDeviceList()->size(), m_devs.size());
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_settings_factoryreset::linkedDeviceLoginRefused()
{
    QVERIFY(startStandardSite());
    linkToTheCloud(0, QStringLiteral("UC8107AAAA000001"));
    m_cloud.setBehaviour({{QStringLiteral("login"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ko")}}}});
    m_installer.loginSucceeds = false;
    reset({170});
    // The question was answered yes, so the run got as far as the login; a refused one is asked
    // for only once.
    QCOMPARE(m_installer.logins, 1);
    QCOMPARE(texts(), QStringList{QStringLiteral("Cancelled By The User")});
    QCOMPARE(m_messages->first().at(1).value<unsigned char>(), static_cast<unsigned char>(1));
    QCOMPARE(m_cloud.requests(QStringLiteral("delete_device")).size(), 0);
    QCOMPARE(resetsSent(), 0);
    QCOMPARE(m_rig.devices.GetDeviceList()->size(), m_devs.size());
}

void tst_norvanetwork_settings_factoryreset::linkedDeviceWithAnUntrustedCertificate()
{
    QVERIFY(startStandardSite());
    linkToTheCloud(0, QStringLiteral("UC8107AAAA000001"));
    {
        NorvaCloudClient client;
        // The login has to happen while the certificate is still accepted, so that the removal is
        // the step that fails.
        QCOMPARE(int(client.LoginToServer(QStringLiteral("installer"), QStringLiteral("right"))), 1);
    }
    m_cloud.clearRequests();
    // From here the service's certificate is signed by a CA nobody trusts: no internet is missing.
    NorvaCloudClient::setExtraCaCertificates({});
    // The certificates are static in the client as well; the guard puts the peer's CA back for
    // later tests even if a check below fails.
    const auto trust = qScopeGuard([this] {
        NorvaCloudClient::setExtraCaCertificates(QSslCertificate::fromPath(m_cloud.caCertificatePath()));
    });
    reset({170});
    QCOMPARE(texts(), QStringList{QStringLiteral("Certificate Not Verified!")});
    QCOMPARE(m_messages->first().at(1).value<unsigned char>(), static_cast<unsigned char>(2));
    // The TLS handshake fails before any HTTP request is sent, so the peer has nothing to record.
    QCOMPARE(m_cloud.requests().size(), 0);
    QCOMPARE(resetsSent(), 0);
    QCOMPARE(m_rig.devices.GetDeviceList()->size(), m_devs.size());
}

void tst_norvanetwork_settings_factoryreset::chosenDeviceUnreadable()
{
    QVERIFY(startStandardSite());
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 silent")).isEmpty());
    // The 8107 comes first in the list and answers, yet it is not reset either: the chosen devices
    // are all read before the first reset goes out.
    reset({170, 171});
    QCOMPARE(texts(), QStringList{QStringLiteral("ERROR READING DEVICE EEPROM")});
    QCOMPARE(resetsSent(), 0);
    // Error end: the window reset and everyone released.
    QCOMPARE(m_resetWindow->size(), 1);
    QVERIFY(frames(0, 523) >= 1);
    QVERIFY(m_rig.devices.GetDeviceList()->isEmpty());
    QCOMPARE(m_rig.progress.entries.last().label, QStringLiteral("Resetting Device(s)..."));
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_settings_factoryreset::stayingDeviceSilentOn604()
{
    QVERIFY(startStandardSite());
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 drop:604:1")).isEmpty());
    reset({170});
    // The message, together with the single 604 frame checked next, shows that a missing answer
    // ends the run at once.
    QCOMPARE(texts(), QStringList{QStringLiteral("ERROR ERASING ON DEVICE 65")});
    QCOMPARE(frames(1, 604), 1); // one try
    // The 8107, before it in the walk, stays reset; the devices after it are not edited.
    QCOMPARE(m_sim.info(0).value(QStringLiteral("factoryResets")).toInt(), 1);
    QCOMPARE(frames(2, 560) + frames(3, 560), 0);
    QCOMPARE(m_resetWindow->size(), 1);
    QVERIFY(m_rig.devices.GetDeviceList()->isEmpty());
}

void tst_norvanetwork_settings_factoryreset::stayingDeviceCheckedBeforeAnyReset_data()
{
    // The word selects the branch in the test below; it is not sent to the simulator as it stands.
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("text");
    QTest::newRow("IP interface in the list") << "8128" << "ERROR DELETING (34)";
    QTest::newRow("image edit device unreadable") << "silent module" << "ERROR READING DEVICE EEPROM";
    // The added entry takes ID 172, which the 8127 already has, so the edit has no single target.
    QTest::newRow("image edit device shares its ID") << "same ID" << "ERROR WRITING DEVICE EEPROM";
}

void tst_norvanetwork_settings_factoryreset::stayingDeviceCheckedBeforeAnyReset()
{
    QFETCH(QString, problem);
    QFETCH(QString, text);
    QVERIFY(startStandardSite());
    if (problem == QLatin1String("8128"))
        m_rig.addDevice(QStringLiteral("02:00:00:00:36:99"), 180, 23, 0xEE, m_addresses[5]);
    else if (problem == QLatin1String("silent module"))
        QVERIFY(!m_sim.command(QStringLiteral("fault 2 silent")).isEmpty());
    else
        m_rig.addDevice(QStringLiteral("02:00:00:00:36:98"), 172, 17, 0xAA, m_addresses[5]);
    reset({170});
    QCOMPARE(texts(), QStringList{text});
    // Known before anything changed: no device was reset or edited.
    QCOMPARE(resetsSent(), 0);
    QCOMPARE(frames(1, 604), 0);
    QCOMPARE(frames(2, 560) + frames(3, 560), 0);
    QCOMPARE(m_resetWindow->size(), 1);
}

void tst_norvanetwork_settings_factoryreset::restartWait_data()
{
    QTest::addColumn<QStringList>("models"); // chosen, in this order
    // The maximum shown by the countdown and also the number of its steps; 0 means no countdown.
    QTest::addColumn<int>("wait");
    // The 8106V stands last in this row and in the next, yet they expect 16 and 5, so the wait
    // does not simply follow the last device reset.
    QTest::newRow("8127, 8101, 8106: the 8101 decides") << QStringList{"8127", "8101", "8106V"} << 16;
    QTest::newRow("8118 then 8106") << QStringList{"8118", "8106V"} << 5;
    QTest::newRow("only modules") << QStringList{"8127"} << 0;
}

void tst_norvanetwork_settings_factoryreset::restartWait()
{
    QFETCH(QStringList, models);
    QFETCH(int, wait);
    // Model ID and type for the device list, the same pairs as on the standard site for the 8127
    // and the 8118.
    const QHash<QString, QPair<unsigned short, unsigned char>> kinds{
        {QStringLiteral("8127"), {20, 0xCC}}, {QStringLiteral("8101"), {28, 0xBB}},
        {QStringLiteral("8106V"), {26, 0xBB}}, {QStringLiteral("8118"), {22, 0xDD}}};
    QVector<Dev> devices;
    QList<unsigned short> chosen;
    for (int i = 0; i < models.size(); ++i) {
        // IDs run from 190 in row order, and each device is chosen, so none stays behind to be
        // sent a 604 or have its image edited.
        const unsigned short id = static_cast<unsigned short>(190 + i);
        devices.append({models[i], id, kinds[models[i]].first, kinds[models[i]].second, QStringLiteral("1.4.0")});
        chosen << id;
    }
    QVERIFY(startSite(devices));
    reset(chosen);
    int countdown = 0;
    for (const ProgressLog::Entry& e : qAsConst(m_rig.progress.entries)) {
        // Other progress entries may share the label, so the maximum must match too: for 16,
        // exactly 16 visible entries with maximum 16. With a wait of 0 nothing is counted.
        if (e.show && e.label == QLatin1String("Checking Devices...") && e.maximum == uint32_t(wait) && wait > 0)
            ++countdown;
    }
    QCOMPARE(countdown, wait);
    // The wait changes nothing about the resets: each chosen device still gets exactly one.
    QCOMPARE(resetsSent(), models.size());
}

QTEST_MAIN(tst_norvanetwork_settings_factoryreset)
#include "tst_norvanetwork_settings_factoryreset.moc"
