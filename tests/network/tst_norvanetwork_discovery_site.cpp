#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "discoveryrig.h"

#include "common/appsettings.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSet>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

// Discovery with the program's real defaults (card 172.20.0.1, broadcasts to 255.255.255.255, port
// 1002, the neighbour cache of the namespace) inside the site namespaces, against the simulator
// running in the site namespace.
class tst_norvanetwork_discovery_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyModelOnTheServiceAddress();
    void fiftyDevices();
    void otherCardAddress_data();
    void otherCardAddress();
    void serviceCardIsTriedFirst();
    void targetedSearchTakesAnUnusedConfigurationAddress();
    void targetedSearchesBetweenDiscoveries();
    void newDevicesKeptWhenTheInstallerSaysNo();
    void failedInitialisationEndsTheDiscovery();
    void unacknowledgedConfigurationAddress();
    void offlineModeReadsThroughConfigurationAddresses();

private:
    // The simulator is declared first so that the rig, destroyed in reverse order, goes before it.
    struct Site
    {
        DeviceSimProcess sim;
        DiscoveryRig rig;
    };
    // adjust changes the rig's options just before it starts and runs after the defaults, so it
    // can override them. simArguments go to the simulator; otherCardAddress uses them to place it
    // on the second LAN.
    std::unique_ptr<Site> startSite(const QStringList& devices,
                                    const std::function<void(DiscoveryRig::Options&)>& adjust = {},
                                    const QStringList& simArguments = {});
    // The number becomes the last byte in upper-case hex: mac(14) ends in 0E and mac(50) in 32.
    // Configuration addresses are given in MAC order, so this number also decides which address a
    // device gets.
    static QString mac(int n)
    {
        return QStringLiteral("02:00:00:00:03:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
    }
    // The caller chooses the device's own address here, because its subnet is what many of these
    // tests are about.
    static QString spec(const QString& model, int id, const QString& address, int macNumber,
                        const QStringList& more = {})
    {
        return DeviceSimProcess::device(model, id, address,
                                        QStringList{QStringLiteral("mac=") + mac(macNumber)} + more);
    }
    static QString pcMac();
    // A second card of the PC, on its own LAN segment: "vq0" (192.168.50.1/24) here, "vr0" in the
    // site namespace.
    static bool ensureSecondCard(QString* error);
};

// A failure in initTestCase keeps QtTest from running the other slots, so a machine without the
// namespaces reports one failure with its reason.
void tst_norvanetwork_discovery_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
}

QString tst_norvanetwork_discovery_site::pcMac()
{
    // Read at run time because the address belongs to the interface and not to the test. Upper
    // case matches the form of the other MAC texts; an interface that does not exist would give an
    // empty string.
    return QNetworkInterface::interfaceFromName(SiteNetns::pcDevice()).hardwareAddress().toUpper();
}

// Creates a pair of linked virtual interfaces, one end here and one in the site namespace. On
// failure the text goes to *error, which must not be null; on success it is left alone.
bool tst_norvanetwork_discovery_site::ensureSecondCard(QString* error)
{
    // The interface stays after the test that made it, and adding it a second time would fail.
    // Later rows of otherCardAddress therefore find it here and return at once.
    if (QNetworkInterface::interfaceFromName(QStringLiteral("vq0")).isValid())
        return true;
    const QString ip = SiteNetns::ipProgram();
    const QString site = SiteNetns::siteNamespace();
    // The order matters. The pair must exist before its far end can be moved, and vr0 is brought
    // up after the move, because moving an interface to another namespace takes it down; the -n
    // option runs that last command inside the site namespace. Only vq0 gets an address here,
    // since the simulator is told about vr0 and its prefix through its own arguments.
    const QVector<QStringList> steps{
        {QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("vq0"), QStringLiteral("type"),
         QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("vr0")},
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("vr0"), QStringLiteral("netns"), site},
        {QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("192.168.50.1/24"),
         QStringLiteral("dev"), QStringLiteral("vq0")},
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("vq0"), QStringLiteral("up")},
        {QStringLiteral("-n"), site, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("vr0"),
         QStringLiteral("up")},
    };
    for (const QStringList& step : steps) {
        // QProcess::execute() returns the exit code, or a negative value if the program crashed or
        // could not be started, so a missing ip program ends here too. The text then reads, for
        // example, "ip link set vq0 up failed".
        if (QProcess::execute(ip, step) != 0) {
            *error = QStringLiteral("ip %1 failed").arg(step.join(QLatin1Char(' ')));
            return false;
        }
    }
    return true;
}

std::unique_ptr<tst_norvanetwork_discovery_site::Site>
tst_norvanetwork_discovery_site::startSite(const QStringList& devices,
                                           const std::function<void(DiscoveryRig::Options&)>& adjust,
                                           const QStringList& simArguments)
{
    // The simulator is started first, so the devices are ready when the rig starts. A failure
    // prints its reason and returns null, which the tests check with QVERIFY before they go on.
    auto site = std::make_unique<Site>();
    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.devices = devices;
    o.readyTimeoutMs = 60000;
    o.extraArguments = simArguments;
    if (!site->sim.start(o)) {
        qWarning() << "simulator:" << site->sim.errorString();
        return nullptr;
    }
    DiscoveryRig::Options r;
    r.systemCards = true; // the namespace's own card: 172.20.0.1/16 on the veth
    // Configuration addresses move between devices from one discovery to the next. Without a flush
    // of the real neighbour cache, the PC could go on sending to the MAC of the previous holder.
    r.realArpFlush = true;
    r.delayScale = 0.2;
    r.settings.insert(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                      QStringLiteral("1"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                      QStringLiteral("100"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES),
                      QStringLiteral("192.168.1.100"));
    // Called last so that a test's own choice wins over the defaults above.
    if (adjust)
        adjust(r);
    QString error;
    if (!site->rig.start(r, &error)) {
        qWarning() << "rig:" << error;
        return nullptr;
    }
    return site;
}

void tst_norvanetwork_discovery_site::everyModelOnTheServiceAddress()
{
    // Every model, in three subnets, two of them new, three door panels / modules sharing ID 12 and
    // two devices whose images claim one address: all reachable through configuration addresses.
    const QStringList models{QStringLiteral("8107"), QStringLiteral("8113"),  QStringLiteral("8102V"),
                             QStringLiteral("8114"), QStringLiteral("8127"),  QStringLiteral("8115"),
                             QStringLiteral("8118"), QStringLiteral("8128"),  QStringLiteral("8117"),
                             QStringLiteral("8109"), QStringLiteral("8106V"), QStringLiteral("8116"),
                             QStringLiteral("8101")};
    const QStringList subnets{QStringLiteral("192.168.1.%1"), QStringLiteral("10.0.0.%1"),
                              QStringLiteral("172.20.1.%1")};
    QStringList devices;
    for (int i = 0; i < models.size(); ++i) {
        QStringList more;
        int id = 20 + i;
        if (models[i] == QLatin1String("8107") || models[i] == QLatin1String("8127") ||
            models[i] == QLatin1String("8101"))
            id = 12;
        if (models[i] == QLatin1String("8113") || models[i] == QLatin1String("8114"))
            more << QStringLiteral("imageip=192.168.1.200");
        devices << spec(models[i], id, subnets[i % 3].arg(10 + i), i + 1, more);
    }
    const int firstNew = devices.size();
    devices << spec(QStringLiteral("8107"), 65535, QStringLiteral("10.0.0.90"), firstNew + 1)
            << spec(QStringLiteral("8113"), 65535, QStringLiteral("172.20.1.90"), firstNew + 2);
    auto site = startSite(devices);
    QVERIFY(site);
    const QHash<QString, unsigned short> relayModels{
        {QStringLiteral("8107"), 16},  {QStringLiteral("8127"), 20}, {QStringLiteral("8101"), 28},
        {QStringLiteral("8102V"), 18}, {QStringLiteral("8109"), 25}, {QStringLiteral("8106V"), 26}};
    // The devices are picked by simulator index and not by ID, because three of them share ID 12.
    // Each name contains its model, so a mix-up between those three would show.
    for (int i = 0; i < models.size(); ++i) {
        if (!relayModels.contains(models[i]))
            continue;
        QString error;
        QVERIFY2(DiscoveryRig::giveRelayNames(site->sim, i, relayModels.value(models[i]),
                                              QStringLiteral("GATE %1").arg(models[i]),
                                              QStringLiteral("DOOR %1").arg(models[i]), &error),
                 qPrintable(error));
    }

    QString errorText;
    bool finished = false;
    QVERIFY2(site->rig.discover(1, {}, true, true, &errorText, 120000, &finished), qPrintable(errorText));
    QVERIFY(finished);
    DiscoveryRig& rig = site->rig;
    QCOMPARE(rig.devicesDetected, QVector<int>{0});
    // One question covers both new devices. The rig's answer lets the initialisation go ahead;
    // newDevicesKeptWhenTheInstallerSaysNo sets answerYes to false for the other course.
    QCOMPARE(rig.questions.size(), 1);
    QVERIFY(rig.questions.first().startsWith(
        QLatin1String("New Norva Devices Detected | There are one or more")));
    QVERIFY(rig.messages.isEmpty());
    QCOMPARE(rig.devices.GetDeviceList()->size(), devices.size());

    // Configuration addresses from 172.20.0.12 in MAC order, each taken by its device.
    for (int i = 0; i < devices.size(); ++i) {
        const NorvaDevice d = rig.devices.GetDeviceInfo(mac(i + 1));
        QCOMPARE(d.ConfigurationIpAddress_Str, QStringLiteral("172.20.0.%1").arg(12 + i));
        // Both sides are compared: the address the program noted and the one the simulated device
        // says it took. An address given but not accepted would differ here.
        QCOMPARE(site->sim.info(i).value(QStringLiteral("configurationAddress")).toString(),
                 d.ConfigurationIpAddress_Str);
    }
    // Duplicates are kept for the main window to flag.
    QVERIFY(rig.devices.IsDeviceIDUsedMoreThanOnce(12));
    QVERIFY(rig.devices.IsDeviceIpUsedMoreThanOnce(QStringLiteral("192.168.1.200")));
    // Each door panel or module reads its own relay names, the three with ID 12 included.
    for (int i = 0; i < models.size(); ++i) {
        const NorvaDevice d = rig.devices.GetDeviceInfo(mac(i + 1));
        if (relayModels.contains(models[i])) {
            QCOMPARE(int(d.NumOfRelayNames), 2);
            QCOMPARE(d.Relay1_Name, QStringLiteral("GATE %1").arg(models[i]));
            QCOMPARE(d.Relay2_Name, QStringLiteral("DOOR %1").arg(models[i]));
        } else {
            QCOMPARE(int(d.NumOfRelayNames), 0);
        }
    }
    // The two new devices, initialised in MAC order with the defaults.
    const NorvaDevice panel = rig.devices.GetDeviceInfo(mac(firstNew + 1));
    const NorvaDevice intercom = rig.devices.GetDeviceInfo(mac(firstNew + 2));
    QCOMPARE(panel.DeviceID, quint16(100));
    QCOMPARE(panel.Description, QStringLiteral("DP__100"));
    QCOMPARE(panel.IpAddress_Str, QStringLiteral("192.168.1.100"));
    QCOMPARE(intercom.DeviceID, quint16(101));
    QCOMPARE(intercom.Description, QStringLiteral("INT__101"));
    QCOMPARE(intercom.IpAddress_Str, QStringLiteral("192.168.1.101"));
    // Read from the simulator, so the new ID and the new description are shown to have reached the
    // devices and not just the program's list.
    QCOMPARE(site->sim.info(firstNew).value(QStringLiteral("id")).toInt(), 100);
    QCOMPARE(site->sim.info(firstNew + 1).value(QStringLiteral("description")).toString(),
             QStringLiteral("INT__101"));
    // The new panel is a door panel like the others: its relays were read after it got its ID.
    QCOMPARE(int(panel.NumOfRelayNames), 2);

    // Release from the service address reaches every device; the check answers for this card.
    bool onService = false;
    // The manager's functions are called in the network thread through the rig. The variable is
    // captured by reference, and it is read only after the rig has reported that the call went
    // through.
    QVERIFY(rig.runInNetworkThread(
        [&]() { onService = rig.network->OnCheckIfCurrentNetworkCardHasTheTzMagicIP(); }, 5000));
    QVERIFY(onService);
    NorvaNetwork* network = rig.network;
    QVERIFY(rig.runInNetworkThread([network]() { network->OnShutdownNorvaNetwork(); }, 20000));
    // One release per device in total, counted after the shutdown. A successful online discovery
    // therefore sends none itself, in contrast to offline mode, where the release comes at the end
    // of the discovery.
    for (int i = 0; i < devices.size(); ++i)
        QCOMPARE(site->sim.requestCount(i, 523), 1);
    QVERIFY(!rig.timer->isConnected());
}

void tst_norvanetwork_discovery_site::fiftyDevices()
{
    const QStringList models{QStringLiteral("8107"), QStringLiteral("8113"),  QStringLiteral("8102V"),
                             QStringLiteral("8114"), QStringLiteral("8127"),  QStringLiteral("8115"),
                             QStringLiteral("8118"), QStringLiteral("8128"),  QStringLiteral("8117"),
                             QStringLiteral("8109"), QStringLiteral("8106V"), QStringLiteral("8116"),
                             QStringLiteral("8101")};
    QStringList devices;
    for (int i = 0; i < 50; ++i)
        devices << spec(models[i % models.size()], i + 1, QStringLiteral("172.20.2.%1").arg(10 + i), i + 1);
    auto site = startSite(devices);
    QVERIFY(site);
    // The time is only logged and not compared with a limit, so it can be followed without making
    // the test depend on the speed of the machine.
    QElapsedTimer clock;
    clock.start();
    QString errorText;
    QVERIFY2(site->rig.discover(1, {}, true, true, &errorText, 180000), qPrintable(errorText));
    qInfo("50 devices discovered in %lld ms", clock.elapsed());
    QCOMPARE(site->rig.devices.GetDeviceList()->size(), 50);
    QSet<QString> configurationAddresses;
    for (int i = 0; i < 50; ++i) {
        const NorvaDevice d = site->rig.devices.GetDeviceInfo(mac(i + 1));
        QCOMPARE(d.DeviceID, quint16(i + 1));
        QCOMPARE(d.IpAddress_Str, QStringLiteral("172.20.2.%1").arg(10 + i));
        QVERIFY(!d.Description.isEmpty());
        configurationAddresses.insert(d.ConfigurationIpAddress_Str);
    }
    // The set drops duplicates, so a size of 50 proves that no two devices were given the same
    // configuration address.
    QCOMPARE(configurationAddresses.size(), 50);
    QCOMPARE(site->rig.devicesDetected, QVector<int>{0});
}

void tst_norvanetwork_discovery_site::otherCardAddress_data()
{
    QTest::addColumn<QStringList>("devices");
    // An empty message selects the success branch of the test. The other texts are compared whole,
    // so they must follow the program's wording exactly.
    QTest::addColumn<QString>("message"); // empty: success

    QTest::newRow("devices in the card's subnet")
        << QStringList{spec(QStringLiteral("8107"), 10, QStringLiteral("192.168.50.10"), 1),
                       spec(QStringLiteral("8113"), 11, QStringLiteral("192.168.50.11"), 2),
                       spec(QStringLiteral("8127"), 12, QStringLiteral("192.168.50.12"), 3)}
        << QString();
    QTest::newRow("a device in another subnet")
        << QStringList{spec(QStringLiteral("8107"), 10, QStringLiteral("192.168.50.10"), 1),
                       spec(QStringLiteral("8113"), 11, QStringLiteral("10.0.0.5"), 2)}
        << QStringLiteral(
               "There are one or more devices that are in a different subnet and cannot be reached, please "
               "change the ip address of your PC's network card to 172.20.0.1 and then repeat the "
               "discovery process");
    QTest::newRow("two devices with one ID")
        << QStringList{spec(QStringLiteral("8107"), 10, QStringLiteral("192.168.50.10"), 1),
                       spec(QStringLiteral("8113"), 10, QStringLiteral("192.168.50.11"), 2)}
        << QStringLiteral(
               "There are two or more devices with the same ID, IP and/or Description, please change the IP "
               "address of your PC's network card to 172.20.0.1 and then repeat the discovery process");
    // A device with ID 65535 cannot be initialised through this card; the same device on the
    // service card would lead to a question.
    QTest::newRow("a new device")
        << QStringList{spec(QStringLiteral("8113"), 65535, QStringLiteral("192.168.50.11"), 2)}
        << QStringLiteral(
               "There are one or more uninitialized devices on the system, please change the IP address of "
               "your PC's network card to 172.20.0.1 and then repeat the discovery process");
}

void tst_norvanetwork_discovery_site::otherCardAddress()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, message);
    // The PC's second card, on a LAN of its own where the devices keep their own addresses.
    QString error;
    QVERIFY2(ensureSecondCard(&error), qPrintable(error));
    // The MAC is read from the interface because the system assigns it when the pair is created.
    // ensureSecondCard must have run before, or the text would be empty.
    const QString cardMac =
        QNetworkInterface::interfaceFromName(QStringLiteral("vq0")).hardwareAddress().toUpper();
    auto site =
        startSite(devices,
                  [&](DiscoveryRig::Options& o) {
                      // With the system's cards the rig would use the namespace's service card.
                      // Here it gets a list holding nothing but vq0, and the arguments below put
                      // the simulator on vr0 with the matching prefix of 24 bits.
                      o.systemCards = false;
                      o.cards = {DiscoveryRig::card(QStringLiteral("vq0"), QStringLiteral("192.168.50.1"),
                                                    QStringLiteral("255.255.255.0"), cardMac)};
                  },
                  {QStringLiteral("--netdev"), QStringLiteral("vr0"), QStringLiteral("--prefix"),
                   QStringLiteral("24")});
    QVERIFY(site);
    QString errorText;
    const bool ok = site->rig.discover(1, {}, true, true, &errorText, 60000);
    if (message.isEmpty()) {
        QVERIFY2(ok, qPrintable(errorText));
        QCOMPARE(site->rig.devices.GetDeviceList()->size(), devices.size());
        for (int i = 0; i < devices.size(); ++i) {
            const NorvaDevice d = site->rig.devices.GetDeviceInfo(mac(i + 1));
            // Off the service address no configuration address is handed out, so both fields hold
            // the device's own address and command 582 is never counted. One request of command
            // 527 per device shows that no answer had to be repeated.
            QCOMPARE(d.ConfigurationIpAddress_Str, d.IpAddress_Str);
            QCOMPARE(site->sim.requestCount(i, 582), 0);
            QCOMPARE(site->sim.requestCount(i, 527), 1);
        }
        bool onService = true;
        QVERIFY(site->rig.runInNetworkThread(
            [&]() { onService = site->rig.network->OnCheckIfCurrentNetworkCardHasTheTzMagicIP(); }, 5000));
        QVERIFY(!onService);
    } else {
        QVERIFY(!ok);
        QCOMPARE(errorText, message);
        QCOMPARE(site->rig.messages.size(), 1);
        // All three refusals are of kind 2, like the same conditions in the loopback tests, and
        // leave no device in the list.
        QCOMPARE(int(site->rig.messages.first().kind), 2);
        QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
        // Released from the card in use.
        QCOMPARE(site->sim.requestCount(0, 523), 1);
    }
}

void tst_norvanetwork_discovery_site::serviceCardIsTriedFirst()
{
    auto site = startSite(
        {spec(QStringLiteral("8113"), 10, QStringLiteral("172.20.1.10"), 1)}, [](DiscoveryRig::Options& o) {
            o.systemCards = false;
            // The service card is put second on purpose. The card named wlan0 is not marked as
            // wireless, so it is not left out for that reason, and what is tested is the order
            // alone.
            o.cards = {DiscoveryRig::card(QStringLiteral("wlan0"), QStringLiteral("192.0.2.1"),
                                          QStringLiteral("255.255.255.0"),
                                          QStringLiteral("02:AA:00:00:00:01")),
                       DiscoveryRig::card(SiteNetns::pcDevice(), SiteNetns::pcAddress(),
                                          QStringLiteral("255.255.0.0"), pcMac())};
        });
    QVERIFY(site);
    QString errorText;
    QVERIFY2(site->rig.discover(1, {}, true, true, &errorText, 60000), qPrintable(errorText));
    QCOMPARE(site->rig.devicesDetected, QVector<int>{0});
    QCOMPARE(site->rig.network->NetworkCards().first().ipAddress, SiteNetns::pcAddress());
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(1)).ConfigurationIpAddress_Str,
             QStringLiteral("172.20.0.12"));
}

void tst_norvanetwork_discovery_site::targetedSearchTakesAnUnusedConfigurationAddress()
{
    // A procedure finds its devices again one by one; the devices it released keep answering at
    // the addresses the first discovery gave them (172.20.0.12 to .14).
    auto site = startSite({spec(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"), 1),
                           spec(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"), 2),
                           spec(QStringLiteral("8127"), 102, QStringLiteral("172.20.1.12"), 3)});
    QVERIFY(site);
    QString errorText;
    QVERIFY2(site->rig.discover(1, {}, false, false, &errorText, 60000), qPrintable(errorText));
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(1)).ConfigurationIpAddress_Str,
             QStringLiteral("172.20.0.12"));

    const struct
    {
        unsigned short id;
        int device;
        // The first discovery used up .12 to .14, and each search takes the next free address, so
        // the results are .15, .16 and .17. The IDs are searched in reverse order, which shows
        // that the address follows the search and not the device's place in the list.
        const char* address;
    } searches[] = {{102, 2, "172.20.0.15"}, {101, 1, "172.20.0.16"}, {100, 0, "172.20.0.17"}};
    for (const auto& s : searches) {
        int asked[3];
        // The simulator counts over the whole life of the site, so the numbers are noted before
        // each search and only the difference is judged.
        for (int i = 0; i < 3; ++i)
            asked[i] = site->sim.requestCount(i, 527);
        QVERIFY2(site->rig.discover(2, {s.id}, false, false, &errorText, 60000), qPrintable(errorText));
        QCOMPARE(site->rig.devices.GetDeviceList()->size(), 1);
        const NorvaDevice d = site->rig.devices.GetDeviceInfo(mac(s.device + 1));
        QCOMPARE(d.DeviceID, s.id);
        QCOMPARE(d.ConfigurationIpAddress_Str, QString::fromLatin1(s.address));
        QCOMPARE(site->sim.info(s.device).value(QStringLiteral("configurationAddress")).toString(),
                 QString::fromLatin1(s.address));
        // Asked at its new address; no request for it reached another device.
        for (int i = 0; i < 3; ++i) {
            // For the device searched for, any increase will do, since a repeated request is no
            // error. For the two others a single extra request would mean that a frame went to the
            // wrong holder of an address.
            if (i == s.device)
                QVERIFY(site->sim.requestCount(i, 527) > asked[i]);
            else
                QCOMPARE(site->sim.requestCount(i, 527), asked[i]);
        }
    }

    // A whole discovery gives every device an address anew, from the start of the pool.
    QVERIFY2(site->rig.discover(1, {}, false, false, &errorText, 60000), qPrintable(errorText));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(site->rig.devices.GetDeviceInfo(mac(i + 1)).ConfigurationIpAddress_Str,
                 QStringLiteral("172.20.0.%1").arg(12 + i));
    }
}

void tst_norvanetwork_discovery_site::targetedSearchesBetweenDiscoveries()
{
    // Whole discoveries and targeted searches (as the backup, the restore and the batch update find
    // their devices again) in turn, the searches for changing devices: each hands out configuration
    // addresses, some of them held a moment before by another device or by the same one. After each
    // step every device found answers at the address the program gave it, and a search asks only the
    // devices it names.
    auto site = startSite({spec(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"), 1),
                           spec(QStringLiteral("8113"), 101, QStringLiteral("172.20.1.11"), 2),
                           spec(QStringLiteral("8127"), 102, QStringLiteral("172.20.1.12"), 3)});
    QVERIFY(site);
    // IDs and model IDs by simulator index: 100 is an 8107 with model ID 16, 101 an 8113 with 17,
    // and 102 an 8127 with 20.
    const unsigned short ids[3] = {100, 101, 102};
    const unsigned short models[3] = {16, 17, 20};
    QUdpSocket probe; // the test's own port on the PC's card
    // Port 0 lets the system choose a free port, so the probe does not get in the way of the
    // manager's own socket on the same card.
    QVERIFY(probe.bind(QHostAddress(SiteNetns::pcAddress()), 0));
    // GET_DEVICE_MODEL for `device` at `address`: the model ID it answers with from there, or -1.
    auto modelAt = [&](int device, const QString& address) {
        // Answers left over from an earlier probe are thrown away first, so that a late one cannot
        // be taken for the answer to this request.
        while (probe.hasPendingDatagrams())
            probe.receiveDatagram();
        Command c;
        c.Build_GetDeviceModel(ids[device]);
        probe.writeDatagram(c.ToByteArray(), QHostAddress(address), 1002);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500) {
            if (!probe.hasPendingDatagrams() && !probe.waitForReadyRead(int(1500 - t.elapsed())))
                break;
            while (probe.hasPendingDatagrams()) {
                const QNetworkDatagram d = probe.receiveDatagram();
                Command a;
                // An answer counts only if it comes from the probed address and port 1002, carries
                // code 528, the reply to 527, and names the expected device as its source. Another
                // device holding the address would fail the last test. The model ID is in the low
                // 16 bits of the first parameter.
                if (d.senderAddress().isEqual(QHostAddress(address)) && d.senderPort() == 1002 &&
                    a.FromByteArray(d.data()) && a.GetCommandCode() == 528 &&
                    a.GetSourceDeviceID() == ids[device])
                    return int(a.GetParam1() & 0xFFFF);
            }
        }
        return -1;
    };

    // An empty list: a whole discovery.
    const QVector<QVector<unsigned short>> steps{{}, {102}, {}, {101, 100}, {}, {102}, {}};
    int step = 0;
    for (const QVector<unsigned short>& searched : steps) {
        ++step;
        const bool whole = searched.isEmpty();
        // Taken anew at each step because modelAt itself sends command 527 and so raises the
        // counts. Without that, the probes of one step would be taken for requests of the next.
        int asked[3];
        for (int i = 0; i < 3; ++i)
            asked[i] = site->sim.requestCount(i, 527);
        QString errorText;
        QVERIFY2(site->rig.discover(whole ? 1 : 2, searched, false, false, &errorText, 60000),
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(errorText)));
        QCOMPARE(site->rig.devices.GetDeviceList()->size(), whole ? 3 : searched.size());
        for (int i = 0; i < 3; ++i) {
            const bool found = whole || searched.contains(ids[i]);
            if (!found) {
                QCOMPARE(site->sim.requestCount(i, 527), asked[i]);
                continue;
            }
            // This has to come before the probe of the same device, whose own request would
            // otherwise satisfy the check.
            QVERIFY(site->sim.requestCount(i, 527) > asked[i]);
            const QString address = site->rig.devices.GetDeviceInfo(mac(i + 1)).ConfigurationIpAddress_Str;
            QCOMPARE(site->sim.info(i).value(QStringLiteral("configurationAddress")).toString(), address);
            // The simulator's statement above shows which address the device holds; this shows
            // that a frame sent there from the PC arrives and is answered by the right device.
            QVERIFY2(
                modelAt(i, address) == models[i],
                qPrintable(QStringLiteral("step %1: device %2 at %3").arg(step).arg(ids[i]).arg(address)));
        }
    }
}

void tst_norvanetwork_discovery_site::newDevicesKeptWhenTheInstallerSaysNo()
{
    auto site = startSite({spec(QStringLiteral("8107"), 65535, QStringLiteral("10.0.0.90"), 1),
                           spec(QStringLiteral("8113"), 10, QStringLiteral("172.20.1.10"), 2)});
    QVERIFY(site);
    // Refuses the initialisation. The discovery still succeeds, and the new device stays in the
    // list as it is, with ID 65535.
    site->rig.answerYes = false;
    QString errorText;
    QVERIFY2(site->rig.discover(1, {}, true, true, &errorText, 60000), qPrintable(errorText));
    QCOMPARE(site->rig.questions.size(), 1);
    const NorvaDevice fresh = site->rig.devices.GetDeviceInfo(mac(1));
    QCOMPARE(fresh.DeviceID, quint16(65535));
    QCOMPARE(fresh.ModelID, quint16(16));
    QCOMPARE(fresh.ConfigurationIpAddress_Str, QStringLiteral("172.20.0.12"));
    // The 8107 has relays, but their names are not read for a device without a proper ID. In
    // everyModelOnTheServiceAddress the new 8107 gets two names after its initialisation.
    QCOMPARE(int(fresh.NumOfRelayNames), 0);
    // Asked who it is and its firmware, nothing more.
    QCOMPARE(site->sim.requestCount(0, 527), 1);
    QCOMPARE(site->sim.requestCount(0, 505), 0);
    QCOMPARE(site->sim.requestCount(0, 529), 0);
    QCOMPARE(site->sim.requestCount(0, 502), 0);
    // The simulator's own view: refusing left the device itself unchanged as well.
    QCOMPARE(site->sim.info(0).value(QStringLiteral("id")).toInt(), 65535);
    QCOMPARE(site->rig.devicesDetected, QVector<int>{0});

    // Without the installer (a procedure's own discovery) nobody is asked at all.
    site->rig.clearRecords();
    QVERIFY(site->rig.discover(1, {}, false, false, &errorText, 60000));
    QVERIFY(site->rig.questions.isEmpty());
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(1)).DeviceID, quint16(65535));
}

void tst_norvanetwork_discovery_site::failedInitialisationEndsTheDiscovery()
{
    // The device in the middle drops five answers to command 503, which uses up the tries during
    // its initialisation. A device that is already set up stands before it and another new one
    // after it, to show how far the failure reaches.
    auto site = startSite({spec(QStringLiteral("8113"), 10, QStringLiteral("172.20.1.10"), 1),
                           spec(QStringLiteral("8107"), 65535, QStringLiteral("10.0.0.90"), 2,
                                {QStringLiteral("fault=drop:503:5")}),
                           spec(QStringLiteral("8114"), 65535, QStringLiteral("10.0.0.91"), 3)},
                          [](DiscoveryRig::Options& o) { o.waitScale = 0.1; });
    QVERIFY(site);
    QString errorText;
    QVERIFY(!site->rig.discover(1, {}, true, true, &errorText, 120000));
    QCOMPARE(errorText, QStringLiteral("INIT ERROR"));
    // Two messages appear: one for the step that failed, with the MAC ending in 03:02, and then
    // the general one that ends the discovery. Only the second is handed back in errorText.
    QCOMPARE(site->rig.messages.size(), 2);
    QCOMPARE(site->rig.messages[0].text,
             QStringLiteral("General error during device init process (Device MAC:%1)  STEP: 2").arg(mac(2)));
    QCOMPARE(site->rig.messages[1].text, QStringLiteral("INIT ERROR"));
    QCOMPARE(int(site->rig.messages[1].kind), 3);
    QCOMPARE(site->rig.resetMainWindowCount, 1);
    QVERIFY(site->rig.devicesDetected.isEmpty());
    QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
    // The failing device kept its new ID; the one after it was not touched; all were released.
    QCOMPARE(site->sim.info(1).value(QStringLiteral("id")).toInt(), 100);
    QCOMPARE(site->sim.info(2).value(QStringLiteral("id")).toInt(), 65535);
    QCOMPARE(site->sim.requestCount(2, 502), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(site->sim.requestCount(i, 523), 1);
}

void tst_norvanetwork_discovery_site::unacknowledgedConfigurationAddress()
{
    // The second device ignores five requests to take its configuration address, which uses up the
    // tries. The waits are scaled to a tenth because those tries have to run out.
    auto site = startSite({spec(QStringLiteral("8113"), 10, QStringLiteral("172.20.1.10"), 1),
                           spec(QStringLiteral("8114"), 11, QStringLiteral("10.0.0.11"), 2,
                                {QStringLiteral("fault=drop:582:5")})},
                          [](DiscoveryRig::Options& o) { o.waitScale = 0.1; });
    QVERIFY(site);
    QString errorText;
    QVERIFY(!site->rig.discover(1, {}, true, true, &errorText, 60000));
    QCOMPARE(errorText,
             QStringLiteral("An error was occurred while initialing device (can't set Device CONF IP)"));
    QCOMPARE(site->rig.messages.size(), 1);
    QCOMPARE(int(site->rig.messages.first().kind), 3);
    // Broadcast: every device hears the first device's one and the five tries of the second.
    QCOMPARE(site->sim.requestCount(1, 582), 6);
    // The addresses are handed out to the whole site before the first device is read, so the
    // failure on the second device leaves even the first one unasked.
    QCOMPARE(site->sim.requestCount(0, 527), 0); // nobody was asked anything yet
    QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
}

void tst_norvanetwork_discovery_site::offlineModeReadsThroughConfigurationAddresses()
{
    // Images by UDP and the 8116's files by FTP, all at configuration addresses.
    auto site =
        startSite({spec(QStringLiteral("8107"), 10, QStringLiteral("192.168.1.10"), 1),
                   spec(QStringLiteral("8116"), 11, QStringLiteral("10.0.0.11"), 2)},
                  [](DiscoveryRig::Options& o) {
                      o.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                                        QStringLiteral("1"));
                  });
    QVERIFY(site);
    QVERIFY(site->rig.network->IsOfflineMode());
    QString errorText;
    QVERIFY2(site->rig.discover(1, {}, true, true, &errorText, 120000), qPrintable(errorText));
    for (int i = 0; i < 2; ++i) {
        const NorvaDevice d = site->rig.devices.GetDeviceInfo(mac(i + 1));
        QCOMPARE(d.ConfigurationIpAddress_Str, QStringLiteral("172.20.0.%1").arg(12 + i));
        QCOMPARE(d.EepromMap, site->sim.image(i));
        QVERIFY(d.FileManager.Get_NumOfFiles() > 0);
        for (unsigned char f = 0; f < d.FileManager.Get_NumOfFiles(); ++f) {
            const QString name = d.FileManager.Get_FileNameFromIndex(f);
            QByteArray local;
            QByteArray remote;
            // Only the local copy is compared here. The loopback test passes true for the third
            // argument as well and compares both copies.
            QCOMPARE(int(d.FileManager.Get_File(name, true, false, &local, &remote)), 0);
            QCOMPARE(local, site->sim.file(i, name));
        }
        QCOMPARE(site->sim.requestCount(i, 523), 1);
    }
    // The same 18 as in the loopback table for the 8116: eight files for buttons, four for inputs
    // and six address books.
    QCOMPARE(int(site->rig.devices.GetDeviceInfo(mac(2)).FileManager.Get_NumOfFiles()), 18);
}

// No display is needed, as the tests run with a QCoreApplication. The .moc include below belongs
// to the Q_OBJECT class defined in this source file and must stay after it.
QTEST_GUILESS_MAIN(tst_norvanetwork_discovery_site)
#include "tst_norvanetwork_discovery_site.moc"
