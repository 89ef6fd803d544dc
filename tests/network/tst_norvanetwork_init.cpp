#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "discoveryrig.h"

#include "common/appsettings.h"
#include "common/genlib.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <cstring>
#include <memory>

// New-device initialisation on the loopback tier: devices with ID 65535 in the simulator, listed as
// discovery lists them (reached at their own addresses), initialised by the network manager; every
// simulated image is then compared byte for byte with what the initialisation must have written.
class tst_norvanetwork_init : public QObject
{
    Q_OBJECT
private slots:
    void everyModelIsInitialised_data();
    void everyModelIsInitialised();
    void networkDefaultsReachTheDevice_data();
    void networkDefaultsReachTheDevice();
    void settingsNewDevicesCannotTakeAreRefused_data();
    void settingsNewDevicesCannotTakeAreRefused();
    void idsAddressesAndProgressFollowTheList();
    void descriptions_data();
    void descriptions();
    void firstFailedStepStopsTheRest_data();
    void firstFailedStepStopsTheRest();
    void unansweredDateTimeIsNoFailure();
    void deviceWithoutVirtualMemoryGetsNoFlush();
    void lostOpenAnswerIsAskedAgain();
    void outdoorPanelOfAnUnknownModelEndsTheCall();
    void listWithoutNewDevicesSendsNothing();
    void offlineModeReadsTheImageBack();
    void offlineReadBackFailureIsStep13();

private:
    struct NewDevice
    {
        QString model;
        QString firmware; // empty: the model's reference version
        int submodel = 0;
        QStringList faults;
        int id = 65535;
    };
    struct Site
    {
        DeviceSimProcess sim;
        DiscoveryRig rig;
        QVector<QByteArray> initialImages;
    };
    std::unique_ptr<Site> startSite(const QVector<NewDevice>& devices,
                                    const QMap<QString, QString>& settings = {}, double waitScale = 1.0);
    static QString mac(int n)
    {
        return QStringLiteral("02:00:00:00:02:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
    }
    static QMap<QString, QString> defaults();
};

QMap<QString, QString> tst_norvanetwork_init::defaults()
{
    return {
        {QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES), QStringLiteral("192.168.1.100")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES), QStringLiteral("192.168.1.1")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES), QStringLiteral("255.255.255.0")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES), QStringLiteral("8.8.8.8")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES), QStringLiteral("8.8.4.4")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES), QStringLiteral("100")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL), QStringLiteral("DP__")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM), QStringLiteral("INT__")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE), QStringLiteral("MOD__")},
        {QString::fromLatin1(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES), QStringLiteral("0")},
        {QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0")},
    };
}

std::unique_ptr<tst_norvanetwork_init::Site>
tst_norvanetwork_init::startSite(const QVector<NewDevice>& devices, const QMap<QString, QString>& settings,
                                 double waitScale)
{
    auto site = std::make_unique<Site>();
    DeviceSimProcess::Options o;
    for (int i = 0; i < devices.size(); ++i) {
        QStringList more{QStringLiteral("mac=") + mac(i + 1),
                         QStringLiteral("submodel=%1").arg(devices[i].submodel)};
        if (!devices[i].firmware.isEmpty())
            more << QStringLiteral("fw=") + devices[i].firmware;
        for (const QString& f : devices[i].faults)
            more << QStringLiteral("fault=") + f;
        o.devices << DeviceSimProcess::device(devices[i].model, devices[i].id, DeviceSimProcess::newAddress(),
                                              more);
    }
    if (!site->sim.start(o)) {
        qWarning() << "simulator:" << site->sim.errorString();
        return nullptr;
    }
    const QString pc = DeviceSimProcess::newAddress();
    DiscoveryRig::Options r;
    r.cards << DiscoveryRig::card(QStringLiteral("eth0"), pc, QStringLiteral("255.0.0.0"),
                                  QStringLiteral("02:AA:00:00:00:01"));
    r.broadcastTarget = site->sim.hub();
    r.devicePort = site->sim.port();
    r.localPort = TestEnv::freeUdpPort(pc);
    r.waitScale = waitScale;
    r.settings = defaults();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        r.settings.insert(it.key(), it.value());
    QString error;
    if (!site->rig.start(r, &error)) {
        qWarning() << "rig:" << error;
        return nullptr;
    }
    // Listed as discovery lists a device it reached at its own address.
    bool bound = false;
    QMetaObject::invokeMethod(
        site->rig.socket, [&]() { bound = site->rig.socket->OnStartClient(pc, NorvaNetwork::DevicePort); },
        Qt::BlockingQueuedConnection);
    if (!bound)
        return nullptr;
    for (int i = 0; i < devices.size(); ++i) {
        const QJsonObject info = site->sim.info(i);
        const QByteArray image = site->sim.image(i);
        site->initialImages << image;
        NorvaDevice d;
        GENLIB__MacAddressStringToBytes(mac(i + 1), d.MacAddress);
        d.DeviceID = static_cast<unsigned short>(info.value(QStringLiteral("id")).toInt());
        d.TypeOfDevice = uchar(image.at(16));
        GENLIB__IpAddressStringToBytes(info.value(QStringLiteral("address")).toString(), d.IpAddress);
        site->rig.devices.AddOrReplaceDevice(d);
        site->rig.devices.SetDeviceConfigurationIpAddress(d.MacAddress, d.IpAddress);
        site->rig.devices.SetDeviceParameter_DeviceModel(
            mac(i + 1), static_cast<unsigned short>(info.value(QStringLiteral("modelId")).toInt()));
        const unsigned char firmware[3] = {uchar(image.at(48)), uchar(image.at(49)), uchar(image.at(50))};
        site->rig.devices.SetDeviceParameter_DeviceFirmwareVersion(mac(i + 1), firmware);
        site->rig.devices.SetDeviceParameter_DeviceSubmodel(mac(i + 1), uchar(image.at(image.size() - 119)));
    }
    return site;
}

namespace {

QByteArray ipBytes(const QString& text)
{
    unsigned char ip[4] = {};
    GENLIB__IpAddressStringToBytes(text, ip);
    return QByteArray(reinterpret_cast<const char*>(ip), 4);
}

// The network block at 352 for the default settings: mask 255.255.255.0, gateway 192.168.1.1 (off),
// DNS 8.8.8.8 and 8.8.4.4.
const QByteArray kDefaultNetworkBlock = QByteArray::fromHex("ffffff00"
                                                            "c0a80101"
                                                            "00"
                                                            "00"
                                                            "08080808"
                                                            "0000"
                                                            "08080404");

// What every initialised device holds at the common header: ID, address, description (ASCII here),
// network block.
void expectHeader(QByteArray& image, unsigned short id, const QString& ip, const QString& description)
{
    image[288] = char(id & 0xFF);
    image[289] = char(id >> 8);
    image.replace(272, 4, ipBytes(ip));
    QByteArray text(32, '\0');
    text.replace(0, description.size(), description.toLatin1());
    image.replace(304, 32, text.left(32));
    image.replace(352, 20, kDefaultNetworkBlock);
}

QByteArray row(const char* text)
{
    QByteArray block(31, '\0');
    if (text)
        block.replace(0, int(std::strlen(text)), QByteArray(text));
    return block;
}

using Writes = QVector<QPair<int, QByteArray>>;

} // namespace

void tst_norvanetwork_init::everyModelIsInitialised_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("submodel");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("defaults586");
    QTest::addColumn<Writes>("writes"); // single bytes and home-screen rows, at their image offsets

    const QByteArray zero(1, '\0');
    auto byte = [](int v) { return QByteArray(1, char(v)); };
    QTest::newRow("8107 2.8: voice language") << "8107"
                                              << "" << 0 << "1"
                                              << "DP__" << true << Writes{{6048, byte(2)}};
    QTest::newRow("8107 2.2: no voice language") << "8107"
                                                 << "2.2.0" << 0 << "1"
                                                 << "DP__" << true << Writes{};
    QTest::newRow("8113 1.2.5: defaults, no language") << "8113"
                                                       << "1.2.5" << 0 << "1"
                                                       << "INT__" << true << Writes{};
    QTest::newRow("8113 1.1.0: neither") << "8113"
                                         << "1.1.0" << 0 << "1"
                                         << "INT__" << false << Writes{};
    QTest::newRow("8113 2.3: language") << "8113"
                                        << "" << 0 << "3"
                                        << "INT__" << true << Writes{{11764, byte(3)}};
    QTest::newRow("8102V 2.8, submodel 1: every step") << "8102V"
                                                       << "" << 1 << "1"
                                                       << "DP__" << true
                                                       << Writes{{6024, byte(1)},
                                                                 {1280, row("DIGITA N. APP.  ")},
                                                                 {1344, row("<> PER CERCARE  ")},
                                                                 {6048, byte(3)}};
    QTest::newRow("8102V 2.8, submodel 0: empty second row")
        << "8102V"
        << "" << 0 << "0"
        << "DP__" << true
        << Writes{{6024, zero}, {1280, row("ENTER FLAT NR.  ")}, {1344, row(nullptr)}, {6048, zero}};
    QTest::newRow("8102V 2.2.9: defaults only") << "8102V"
                                                << "2.2.9" << 1 << "1"
                                                << "DP__" << true << Writes{};
    QTest::newRow("8114: language") << "8114"
                                    << "" << 0 << "5"
                                    << "INT__" << true << Writes{{11764, byte(5)}};
    QTest::newRow("8127") << "8127"
                          << "" << 0 << "1"
                          << "MOD__" << true << Writes{};
    QTest::newRow("8115: language") << "8115"
                                    << "" << 0 << "6"
                                    << "INT__" << true << Writes{{11764, byte(6)}};
    QTest::newRow("8118") << "8118"
                          << "" << 0 << "1"
                          << "INT__" << true << Writes{};
    QTest::newRow("8128: fixed prefix, nothing else") << "8128"
                                                      << "" << 0 << "1"
                                                      << "8128__" << false << Writes{};
    QTest::newRow("8117 1.2.0: language, no defaults") << "8117"
                                                       << "1.2.0" << 0 << "2"
                                                       << "INT__" << false << Writes{{11764, byte(2)}};
    QTest::newRow("8117 1.2.1: both") << "8117"
                                      << "1.2.1" << 0 << "2"
                                      << "INT__" << true << Writes{{11764, byte(2)}};
    QTest::newRow("8109: voice language") << "8109"
                                          << "" << 0 << "2"
                                          << "DP__" << true << Writes{{18768, byte(1)}};
    QTest::newRow("8106V, German: German rows, voice falls back to English")
        << "8106V"
        << "" << 1 << "4"
        << "DP__" << true
        << Writes{{18288, byte(4)},
                  {1536, row("TEILNEHMER NU.  ")},
                  {1600, row("<> FUR SUCHEN   ")},
                  {18256, zero}};
    QTest::newRow("8106V, Norwegian: the short prompt") << "8106V"
                                                        << "" << 1 << "5"
                                                        << "DP__" << true
                                                        << Writes{{18288, byte(5)},
                                                                  {1536, row("TAST LEIL.NR.")},
                                                                  {1600, row("<BLA IGJENNOM>  ")},
                                                                  {18256, byte(5)}};
    QTest::newRow("8106V, index out of range counts as English") << "8106V"
                                                                 << "" << 1 << "9"
                                                                 << "DP__" << true
                                                                 << Writes{{18288, zero},
                                                                           {1536, row("ENTER FLAT NR.  ")},
                                                                           {1600, row("<> TO SEARCH    ")},
                                                                           {18256, zero}};
    QTest::newRow("8116: language") << "8116"
                                    << "" << 0 << "1"
                                    << "INT__" << true << Writes{{11764, byte(1)}};
    QTest::newRow("8101, not a number: English") << "8101"
                                                 << "" << 0 << "x"
                                                 << "DP__" << true << Writes{{18768, zero}};
}

void tst_norvanetwork_init::everyModelIsInitialised()
{
    QFETCH(QString, model);
    QFETCH(QString, firmware);
    QFETCH(int, submodel);
    QFETCH(QString, language);
    QFETCH(QString, prefix);
    QFETCH(bool, defaults586);
    QFETCH(Writes, writes);

    auto site = startSite({NewDevice{model, firmware, submodel, {}}},
                          {{QString::fromLatin1(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES), language}});
    QVERIFY(site);
    bool finished = false;
    QVERIFY(site->rig.initializeNewDevices(60000, &finished));
    QVERIFY(finished);
    QVERIFY(site->rig.messages.isEmpty());

    QByteArray expected = site->initialImages.at(0);
    expectHeader(expected, 100, QStringLiteral("192.168.1.100"), prefix + QStringLiteral("100"));
    for (const auto& w : writes)
        expected.replace(w.first, w.second.size(), w.second);
    const QByteArray image = site->sim.image(0);
    QCOMPARE(image.size(), expected.size());
    for (int i = 0; i < image.size(); ++i) {
        if (image.at(i) != expected.at(i))
            QFAIL(qPrintable(QStringLiteral("image byte %1 is %2, expected %3")
                                 .arg(i)
                                 .arg(uchar(image.at(i)))
                                 .arg(uchar(expected.at(i)))));
    }
    QCOMPARE(site->sim.requestCount(0, 586), defaults586 ? 1 : 0);
    const QJsonObject info = site->sim.info(0);
    QCOMPARE(info.value(QStringLiteral("id")).toInt(), 100);
    QVERIFY(!info.value(QStringLiteral("dateTime")).toString().isEmpty());
    QVERIFY(!info.value(QStringLiteral("virtualMemoryOpen")).toBool());
    QCOMPARE(site->sim.requestCount(0, 620), 1);
    QCOMPARE(site->sim.requestCount(0, 621), 1);

    const NorvaDevice d = site->rig.devices.GetDeviceInfo(mac(1));
    QCOMPARE(d.DeviceID, quint16(100));
    QCOMPARE(d.IpAddress_Str, QStringLiteral("192.168.1.100"));
    QCOMPARE(d.Description, prefix + QStringLiteral("100"));
    // Requests kept going to the address the device was reached at.
    QCOMPARE(d.ConfigurationIpAddress_Str, info.value(QStringLiteral("address")).toString());
}

void tst_norvanetwork_init::networkDefaultsReachTheDevice_data()
{
    QTest::addColumn<QString>("subnet");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("dns1");
    QTest::addColumn<QString>("dns2");
    QTest::addColumn<QByteArray>("block"); // the 20 bytes at image offset 352

    QTest::newRow("defaults") << "255.255.255.0"
                              << "192.168.1.1"
                              << "8.8.8.8"
                              << "8.8.4.4"
                              << QByteArray::fromHex("ffffff00c0a801010000080808080000"
                                                     "08080404");
    // A mask, and addresses that are no device address (x.x.x.255, 1.1.1.1), travel as they are.
    QTest::newRow("a /16 and public DNS servers") << "255.255.0.0"
                                                  << "10.0.255.254"
                                                  << "1.1.1.1"
                                                  << "9.9.9.9"
                                                  << QByteArray::fromHex("ffff00000a00fffe0000010101010000"
                                                                         "09090909");
    QTest::newRow("a /25, no DNS") << "255.255.255.128"
                                   << "172.16.0.1"
                                   << "0.0.0.0"
                                   << ""
                                   << QByteArray::fromHex("ffffff80ac1000010000000000000000"
                                                          "00000000");
}

void tst_norvanetwork_init::networkDefaultsReachTheDevice()
{
    QFETCH(QString, subnet);
    QFETCH(QString, gateway);
    QFETCH(QString, dns1);
    QFETCH(QString, dns2);
    QFETCH(QByteArray, block);
    auto site = startSite({NewDevice{QStringLiteral("8113"), {}, 0, {}}},
                          {{QString::fromLatin1(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES), subnet},
                           {QString::fromLatin1(APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES), gateway},
                           {QString::fromLatin1(APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES), dns1},
                           {QString::fromLatin1(APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES), dns2}});
    QVERIFY(site);
    QVERIFY(site->rig.initializeNewDevices(60000));
    QCOMPARE(site->sim.image(0).mid(352, 20).toHex(), block.toHex());
}

void tst_norvanetwork_init::settingsNewDevicesCannotTakeAreRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    const QString subnet = QString::fromLatin1(APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES);
    const QString gateway = QString::fromLatin1(APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES);
    const QString dns1 = QString::fromLatin1(APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES);
    const QString dns2 = QString::fromLatin1(APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES);
    const QString firstId = QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES);
    const QString firstIp = QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES);
    QTest::newRow("subnet of three parts") << subnet << "255.255.255"
                                           << "Settings.ini: APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES = "
                                              "\"255.255.255\" is not a subnet mask. "
                                              "No device has been initialized.";
    QTest::newRow("subnet that is no mask") << subnet << "255.0.255.0"
                                            << "Settings.ini: APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES = "
                                               "\"255.0.255.0\" is not a subnet mask. "
                                               "No device has been initialized.";
    QTest::newRow("subnet empty")
        << subnet << ""
        << "Settings.ini: APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES = \"\" is not a "
           "subnet mask. No device has been initialized.";
    QTest::newRow("gateway, a name")
        << gateway << "router"
        << "Settings.ini: APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES = \"router\" "
           "is not an IPv4 address. No device has been initialized.";
    QTest::newRow("gateway, a part above 255")
        << gateway << "192.168.1.256"
        << "Settings.ini: APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES = \"192.168.1.256\" is not an IPv4 "
           "address. No device has been initialized.";
    QTest::newRow("DNS 1 of five parts")
        << dns1 << "8.8.8.8.8"
        << "Settings.ini: APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES = \"8.8.8.8.8\" is not an IPv4 address. "
           "No device has been initialized.";
    QTest::newRow("DNS 2 with a space")
        << dns2 << "8.8.4. 4"
        << "Settings.ini: APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES = \"8.8.4. 4\" "
           "is not an IPv4 address. No device has been initialized.";
    QTest::newRow("first ID, a word")
        << firstId << "one hundred"
        << "Settings.ini: APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES = \"one hundred\" is not a number "
           "from 0 to 65535. No device has been initialized.";
    QTest::newRow("first ID empty")
        << firstId << ""
        << "Settings.ini: APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES = \"\" is not "
           "a number from 0 to 65535. No device has been initialized.";
    QTest::newRow("first ID above 16 bits") << firstId << "70000"
                                            << "Settings.ini: APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES "
                                               "= \"70000\" is not a number from 0 to "
                                               "65535. No device has been initialized.";
    QTest::newRow("first ID negative")
        << firstId << "-5"
        << "Settings.ini: APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES = \"-5\" is not a number from 0 to "
           "65535. No device has been initialized.";
    QTest::newRow("first IP of three parts") << firstIp << "192.168.1"
                                             << "Settings.ini: APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES "
                                                "= \"192.168.1\" is not an IPv4 address "
                                                "that a device can take. No device has been initialized.";
}

void tst_norvanetwork_init::settingsNewDevicesCannotTakeAreRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, message);

    auto site = startSite({NewDevice{QStringLiteral("8107"), {}, 0, {}}}, {{key, value}}, 0.05);
    QVERIFY(site);
    bool finished = false;
    QVERIFY(!site->rig.initializeNewDevices(60000, &finished));
    QVERIFY(finished);
    site->rig.settle();
    QCOMPARE(site->rig.messages.size(), 1);
    QCOMPARE(site->rig.messages.first().text, message);
    QCOMPARE(int(site->rig.messages.first().kind), 3);
    QVERIFY(!site->rig.progress.isEmpty());
    QVERIFY(!site->rig.progress.last().show);
    // Nothing reached the device, not even the opening of its virtual memory.
    QCOMPARE(site->sim.events(0, QStringLiteral("rx ")), QStringList());
    QCOMPARE(site->sim.info(0).value(QStringLiteral("id")).toInt(), 65535);
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(1)).DeviceID, quint16(65535));
    QCOMPARE(site->rig.arpFlushes(), 0);
}

void tst_norvanetwork_init::idsAddressesAndProgressFollowTheList()
{
    // One initialised device with ID 100 and, for the list, the first default address.
    auto site = startSite({NewDevice{QStringLiteral("8113"), {}, 0, {}, 100},
                           NewDevice{QStringLiteral("8107"), {}, 0, {}},
                           NewDevice{QStringLiteral("8114"), {}, 0, {}}});
    QVERIFY(site);
    const unsigned char used[4] = {192, 168, 1, 100};
    site->rig.devices.SetDeviceIpAddress(100, used);
    QVERIFY(site->rig.initializeNewDevices(60000));

    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(2)).DeviceID, quint16(101));
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(2)).IpAddress_Str, QStringLiteral("192.168.1.101"));
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(3)).DeviceID, quint16(102));
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(3)).IpAddress_Str, QStringLiteral("192.168.1.102"));
    QCOMPARE(site->sim.info(1).value(QStringLiteral("id")).toInt(), 101);
    QCOMPARE(site->sim.info(2).value(QStringLiteral("imageIp")).toString(), QStringLiteral("192.168.1.102"));
    // The initialised device was not spoken to.
    QCOMPARE(site->sim.requestCount(0, 620), 0);
    QCOMPARE(site->sim.requestCount(0, 502), 0);

    QVector<DiscoveryRig::Progress> shown;
    for (const DiscoveryRig::Progress& p : site->rig.progress) {
        if (p.show)
            shown << p;
    }
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].label, QStringLiteral("Initializing Devices (1 of 2)"));
    QCOMPARE(shown[0].maximum, 2u);
    QCOMPARE(shown[0].value, 1u);
    QCOMPARE(shown[1].label, QStringLiteral("Initializing Devices (2 of 2)"));
    QCOMPARE(shown[1].value, 2u);
    QVERIFY(!site->rig.progress.last().show);
    QCOMPARE(site->rig.arpFlushes(), 1);
}

void tst_norvanetwork_init::descriptions_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("typeByte"); // the listed type; 0: the model's own
    QTest::addColumn<QString>("doorPanelPrefix");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("sent"); // image bytes 304 to 335

    auto slot = [](const QByteArray& text) { return text + QByteArray(32 - text.size(), '\0'); };
    QTest::newRow("IP interface") << "8128" << 0 << "DP__"
                                  << "8128__100" << slot("8128__100");
    QTest::newRow("type outside the known five: none") << "8118" << 0x11 << "DP__"
                                                       << "" << slot("");
    QTest::newRow("long prefix: cut to 31 characters")
        << "8107" << 0 << "ENTRANCE-NORTH-BUILDING-B-PANEL-"
        << "ENTRANCE-NORTH-BUILDING-B-PANEL" << slot("ENTRANCE-NORTH-BUILDING-B-PANEL");
    // Beyond Latin-1, the code page's own bytes: the euro sign 0x80, the dash 0x96, the quote 0x92.
    QTest::newRow("euro sign") << "8107" << 0 << QString::fromUtf8("GATE\u20AC")
                               << QString::fromUtf8("GATE\u20AC100")
                               << slot("GATE\x80"
                                       "100");
    QTest::newRow("dash and quote") << "8107" << 0 << QString::fromUtf8("Porta\u2013Nord\u2019")
                                    << QString::fromUtf8("Porta\u2013Nord\u2019100")
                                    << slot("Porta\x96"
                                            "Nord\x92"
                                            "100");
    QTest::newRow("Latin-1 letters") << "8107" << 0 << QString::fromUtf8("Cancello \u00e9st ")
                                     << QString::fromUtf8("Cancello \u00e9st 100")
                                     << slot("Cancello \xe9st 100");
}

void tst_norvanetwork_init::descriptions()
{
    QFETCH(QString, model);
    QFETCH(int, typeByte);
    QFETCH(QString, doorPanelPrefix);
    QFETCH(QString, description);
    QFETCH(QByteArray, sent);

    auto site =
        startSite({NewDevice{model, {}, 0, {}}},
                  {{QString::fromLatin1(APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL), doorPanelPrefix}});
    QVERIFY(site);
    if (typeByte != 0) {
        QMutexLocker lock(site->rig.devices.GetMutex());
        (*site->rig.devices.GetDeviceList())[mac(1)].TypeOfDevice = uchar(typeByte);
    }
    QVERIFY(site->rig.initializeNewDevices(60000));
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(1)).Description, description);
    QCOMPARE(site->sim.image(0).mid(304, 32).toHex(), sent.toHex());
    for (int code = 533; code <= 536; ++code)
        QCOMPARE(site->sim.requestCount(0, code), 1);
}

void tst_norvanetwork_init::firstFailedStepStopsTheRest_data()
{
    QTest::addColumn<QString>("model"); // of the failing device
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("idGiven"); // the failing device kept its new ID

    QTest::newRow("SET DEVICE ID") << "8107"
                                   << "drop:502:5" << 1 << false;
    QTest::newRow("SET DEVICE IP") << "8107"
                                   << "drop:503:5" << 2 << true;
    QTest::newRow("network block") << "8107"
                                   << "drop:560:5" << 3 << true;
    QTest::newRow("description PT1") << "8107"
                                     << "drop:533:5" << 4 << true;
    QTest::newRow("description PT4") << "8107"
                                     << "drop:536:5" << 7 << true;
    QTest::newRow("I/O defaults") << "8107"
                                  << "drop:586:5" << 8 << true;
    QTest::newRow("device language") << "8114"
                                     << "dropat:560:11764" << 9 << true;
    QTest::newRow("home-screen row 1") << "8106V"
                                       << "dropat:560:1536" << 10 << true;
    QTest::newRow("home-screen row 2") << "8106V"
                                       << "dropat:560:1600" << 11 << true;
    QTest::newRow("voice-announcement language") << "8109"
                                                 << "dropat:560:18768" << 12 << true;
    QTest::newRow("virtual memory flush") << "8107"
                                          << "drop:621:5" << 14 << true;
}

void tst_norvanetwork_init::firstFailedStepStopsTheRest()
{
    QFETCH(QString, model);
    QFETCH(QString, fault);
    QFETCH(int, step);
    QFETCH(bool, idGiven);

    auto site = startSite({NewDevice{QStringLiteral("8107"), {}, 0, {}}, NewDevice{model, {}, 0, {fault}},
                           NewDevice{QStringLiteral("8113"), {}, 0, {}}},
                          {}, 0.05);
    QVERIFY(site);
    bool finished = false;
    QVERIFY(!site->rig.initializeNewDevices(60000, &finished));
    QVERIFY(finished);
    QCOMPARE(site->rig.messages.size(), 1);
    QCOMPARE(site->rig.messages.first().text,
             QStringLiteral("General error during device init process (Device MAC:%1)  STEP: %2")
                 .arg(mac(2))
                 .arg(step));
    QCOMPARE(int(site->rig.messages.first().kind), 3);
    QVERIFY(!site->rig.progress.last().show);

    // The one before keeps everything, the failing one what it acknowledged, the one after nothing.
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(1)).DeviceID, quint16(100));
    QCOMPARE(site->sim.info(0).value(QStringLiteral("id")).toInt(), 100);
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(2)).DeviceID, quint16(idGiven ? 101 : 65535));
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(3)).DeviceID, quint16(65535));
    QCOMPARE(site->sim.info(2).value(QStringLiteral("id")).toInt(), 65535);
    QCOMPARE(site->sim.requestCount(2, 620), 0);
    QCOMPARE(site->sim.requestCount(2, 502), 0);
    // Nothing after the failed step reached the failing device.
    if (step < 14)
        QCOMPARE(site->sim.requestCount(1, 513), 0);
}

void tst_norvanetwork_init::unansweredDateTimeIsNoFailure()
{
    auto site =
        startSite({NewDevice{QStringLiteral("8113"), {}, 0, {QStringLiteral("drop:513:5")}}}, {}, 0.1);
    QVERIFY(site);
    QVERIFY(site->rig.initializeNewDevices(60000));
    QCOMPARE(site->sim.requestCount(0, 513), 5);
    QCOMPARE(site->sim.requestCount(0, 621), 1);
    QVERIFY(site->rig.messages.isEmpty());
}

void tst_norvanetwork_init::deviceWithoutVirtualMemoryGetsNoFlush()
{
    auto site = startSite({NewDevice{QStringLiteral("8107"), {}, 0, {QStringLiteral("novep")}}});
    QVERIFY(site);
    QVERIFY(site->rig.initializeNewDevices(60000));
    QCOMPARE(site->sim.requestCount(0, 620), 5); // asked like every request, then given up
    QCOMPARE(site->sim.requestCount(0, 621), 0);
    QCOMPARE(site->sim.info(0).value(QStringLiteral("id")).toInt(), 100);
    QCOMPARE(uchar(site->sim.image(0).at(6048)), uchar(0)); // written straight into the image
    QCOMPARE(site->sim.image(0).mid(352, 20).toHex(), kDefaultNetworkBlock.toHex());
}

void tst_norvanetwork_init::lostOpenAnswerIsAskedAgain()
{
    // The first answer to 620 lost: the memory is open all the same, so it must be flushed, or the
    // network block and the languages would never reach the device's image.
    auto site = startSite(
        {NewDevice{QStringLiteral("8114"), {}, 0, {QStringLiteral("drop:620:1")}}},
        {{QString::fromLatin1(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES), QStringLiteral("5")}});
    QVERIFY(site);
    QVERIFY(site->rig.initializeNewDevices(60000));
    QCOMPARE(site->sim.requestCount(0, 620), 2);
    QCOMPARE(site->sim.requestCount(0, 621), 1);
    const QByteArray image = site->sim.image(0);
    QCOMPARE(image.mid(352, 20).toHex(), kDefaultNetworkBlock.toHex());
    QCOMPARE(uchar(image.at(11764)), uchar(5));
}

void tst_norvanetwork_init::outdoorPanelOfAnUnknownModelEndsTheCall()
{
    auto site = startSite(
        {NewDevice{QStringLiteral("8113"), {}, 0, {}}, NewDevice{QStringLiteral("8114"), {}, 0, {}}});
    QVERIFY(site);
    {
        // A door-panel type with an intercom's model ID.
        QMutexLocker lock(site->rig.devices.GetMutex());
        (*site->rig.devices.GetDeviceList())[mac(1)].TypeOfDevice = 0xBB;
    }
    QVERIFY(!site->rig.initializeNewDevices(60000));
    QCOMPARE(site->rig.messages.size(), 1);
    QCOMPARE(site->rig.messages.first().text, QStringLiteral("UNKNOWN DEVICE (ERROR 45099)"));
    QCOMPARE(int(site->rig.messages.first().kind), 3);
    // Steps up to the home-screen rows ran as the model dictates; nothing after them.
    QCOMPARE(uchar(site->sim.image(0).at(11764)), uchar(0));
    QCOMPARE(site->sim.requestCount(0, 586), 1);
    QCOMPARE(site->sim.requestCount(0, 513), 0);
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(2)).DeviceID, quint16(65535));
}

void tst_norvanetwork_init::listWithoutNewDevicesSendsNothing()
{
    auto site = startSite({NewDevice{QStringLiteral("8113"), {}, 0, {}, 100}});
    QVERIFY(site);
    QVERIFY(site->rig.initializeNewDevices(30000));
    QCOMPARE(site->rig.arpFlushes(), 1);
    QCOMPARE(site->rig.progress.size(), 1);
    QVERIFY(!site->rig.progress.first().show);
    for (int code : {620, 502, 503, 513})
        QCOMPARE(site->sim.requestCount(0, code), 0);
}

void tst_norvanetwork_init::offlineModeReadsTheImageBack()
{
    auto site =
        startSite({NewDevice{QStringLiteral("8102V"), {}, 1, {}}},
                  {{QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("1")}});
    QVERIFY(site);
    QVERIFY(site->rig.network->IsOfflineMode());
    QVERIFY(site->rig.initializeNewDevices(60000));
    const QByteArray image = site->sim.image(0);
    QCOMPARE(site->rig.devices.GetDeviceInfo(mac(1)).EepromMap, image);
    QCOMPARE(image.mid(1280, 16), QByteArray("ENTER FLAT NR.  "));
}

void tst_norvanetwork_init::offlineReadBackFailureIsStep13()
{
    auto site = startSite(
        {NewDevice{QStringLiteral("8113"), {}, 0, {QStringLiteral("drop:576:5")}}},
        {{QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("1")}}, 0.2);
    QVERIFY(site);
    QVERIFY(!site->rig.initializeNewDevices(60000));
    QCOMPARE(site->rig.messages.size(), 1);
    QCOMPARE(
        site->rig.messages.first().text,
        QStringLiteral("General error during device init process (Device MAC:%1)  STEP: 13").arg(mac(1)));
    QCOMPARE(site->sim.requestCount(0, 621), 1); // flushed before the read-back
    QVERIFY(site->rig.devices.GetDeviceInfo(mac(1)).EepromMap.isEmpty());
}

QTEST_GUILESS_MAIN(tst_norvanetwork_init)
#include "tst_norvanetwork_init.moc"
