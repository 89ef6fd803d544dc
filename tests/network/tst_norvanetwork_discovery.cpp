/*
 * Runs complete discoveries of the network manager against simulated devices and checks the device
 * list, the messages and signals the rig recorded, and the requests the simulator counted. A test
 * describes its devices with spec() and hands them to startSite(), which starts the simulator and
 * then the rig; after that the test calls rig.discover(). A device is known by two numbers, the
 * simulator's zero-based index and a MAC number that is one higher. Faults written into a device's
 * text make it drop, shorten or misaddress answers, so failures travel over the same transport as
 * good runs.
 */
#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "discoveryrig.h"

#include "common/appsettings.h"
#include "common/genlib_firmware.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

// Discovery on the loopback tier: the network manager with its real transport against the device
// simulator, the card list and the broadcast target pointed at loopback addresses. The devices are
// reached at their own addresses (the card is not on the service address).
class tst_norvanetwork_discovery : public QObject
{
    Q_OBJECT
private slots:
    // The slots run in the order of declaration. A test starts a site of its own, and with a data
    // slot one site per row, so the simulator's request counts belong to that run and do not
    // depend on earlier tests.
    void everyModelIsFoundAndRead();
    void nonInteractiveRunShowsNothing();
    void targetedDiscoveryAsksOnlyTheListedIds();
    // QtTest calls the _data slot of the same name first and then runs the test once for each row
    // it filled in. The column names and types there must match the QFETCH lines of the test.
    void failuresEndWithMessageAndRelease_data();
    void failuresEndWithMessageAndRelease();
    void droppedAnswersAreRetried();
    void cardChoice_data();
    void cardChoice();
    void unbindableCardIsReported();
    void silentSiteIsSuccessWithEmptyList();
    void offlineModeReadsImagesAndFiles();
    void offlineModeRefuses_data();
    void offlineModeRefuses();
    void offlineReadFailures_data();
    void offlineReadFailures();

private:
    // A running simulator and the rig that talks to it. Members are destroyed in reverse order, so
    // the rig goes before the simulator it has been talking to; keep sim declared first. pc is the
    // loopback address given to the default card.
    struct Site
    {
        DeviceSimProcess sim;
        DiscoveryRig rig;
        QString pc;
    };
    // A simulated site and the manager, with one wired card on the PC's own loopback address.
    // `adjust` may change the rig's options (cards, settings) before it starts.
    std::unique_ptr<Site>
    startSite(const QStringList& devices, double waitScale = 1.0,
              const std::function<void(DiscoveryRig::Options&, const QString& pc)>& adjust = {});
    // MAC text of device number n, with the number as two upper-case hex digits at the end: mac(1)
    // ends in 01, mac(10) in 0A. The same text is the key of the device list, so the upper case
    // matters for lookups.
    static QString mac(int n)
    {
        return QStringLiteral("02:00:00:00:01:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
    }
    // Describes one device for the simulator at an address requested anew on each call. The caller
    // does not learn that address here; a test that needs it reads it back from sim.info().
    // Options such as fw=, desc= or fault= follow the mac= entry.
    static QString spec(const QString& model, int id, int macNumber, const QStringList& more = {})
    {
        return DeviceSimProcess::device(model, id, DeviceSimProcess::newAddress(),
                                        QStringList{QStringLiteral("mac=") + mac(macNumber)} + more);
    }
};

// The simulator has to run first because the rig's options take its hub and port. On a failure the
// reason is printed and null returned, so callers check the pointer before using it; whatever was
// started by then is destroyed with the unique_ptr.
std::unique_ptr<tst_norvanetwork_discovery::Site> tst_norvanetwork_discovery::startSite(
    const QStringList& devices, double waitScale,
    const std::function<void(DiscoveryRig::Options&, const QString&)>& adjust)
{
    auto site = std::make_unique<Site>();
    DeviceSimProcess::Options o;
    o.devices = devices;
    if (!site->sim.start(o)) {
        qWarning() << "simulator:" << site->sim.errorString();
        return nullptr;
    }
    site->pc = DeviceSimProcess::newAddress();
    DiscoveryRig::Options r;
    r.cards << DiscoveryRig::card(QStringLiteral("eth0"), site->pc, QStringLiteral("255.0.0.0"),
                                  QStringLiteral("02:AA:00:00:00:01"));
    // Frames meant for everybody go to the simulator's hub, and the devices are asked on the
    // simulator's port. The local port is looked up on the PC address itself, because that is the
    // address the manager's socket is bound to.
    r.broadcastTarget = site->sim.hub();
    r.devicePort = site->sim.port();
    r.localPort = TestEnv::freeUdpPort(site->pc);
    r.waitScale = waitScale;
    // Common starting point: automatic card choice, stored card index 0, online mode. These are
    // set before adjust runs, so a test replaces one of them by inserting the same key again.
    r.settings.insert(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                      QStringLiteral("1"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QStringLiteral("0"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0"));
    if (adjust)
        adjust(r, site->pc);
    QString error;
    if (!site->rig.start(r, &error)) {
        qWarning() << "rig:" << error;
        return nullptr;
    }
    return site;
}

void tst_norvanetwork_discovery::everyModelIsFoundAndRead()
{
    struct Model
    {
        const char* name;
        unsigned short modelId;
        bool relays;
        int submodel;
    };
    // Six of these thirteen models have relays: 8107, 8102V, 8127, 8109, 8106V and 8101. The
    // progress check at the end tells its two phases apart by their maximum, 13 and 6, so the
    // total and the number of relay models must stay different when a model is added.
    const QVector<Model> models{
        {"8107", 16, true, 0},  {"8113", 17, false, 0}, {"8102V", 18, true, 1}, {"8114", 19, false, 0},
        {"8127", 20, true, 0},  {"8115", 21, false, 0}, {"8118", 22, false, 0}, {"8128", 23, false, 0},
        {"8117", 24, false, 0}, {"8109", 25, true, 0},  {"8106V", 26, true, 2}, {"8116", 27, false, 0},
        {"8101", 28, true, 0},
    };
    QStringList devices;
    // Device i gets ID 100 + i and MAC number i + 1. The 8107 at index 0 has ID 100, and the 8101
    // at index 12 has ID 112 and a MAC ending in 0D.
    for (int i = 0; i < models.size(); ++i) {
        devices << spec(QString::fromLatin1(models[i].name), 100 + i, i + 1,
                        {QStringLiteral("submodel=%1").arg(models[i].submodel)});
    }
    auto site = startSite(devices);
    QVERIFY(site);
    // The relay names are put into the devices before the discovery and contain the model name, so
    // a name read from the wrong device would not match the expected text.
    for (int i = 0; i < models.size(); ++i) {
        if (!models[i].relays)
            continue;
        QString error;
        QVERIFY2(DiscoveryRig::giveRelayNames(site->sim, i, models[i].modelId,
                                              QStringLiteral("GATE %1").arg(models[i].name),
                                              QStringLiteral("DOOR %1").arg(models[i].name), &error),
                 qPrintable(error));
    }

    // The text starts out non-empty so that the comparison below shows that a successful discovery
    // clears it. A first argument of 1 asks for a whole discovery; 2 asks for the IDs in the list.
    QString errorText = QStringLiteral("not cleared");
    bool finished = false;
    QVERIFY(site->rig.discover(1, {}, true, true, &errorText, 60000, &finished));
    QVERIFY(finished);
    QCOMPARE(errorText, QString());

    DiscoveryRig& rig = site->rig;
    QCOMPARE(rig.devices.GetDeviceList()->size(), models.size());
    for (int i = 0; i < models.size(); ++i) {
        const QString name = QString::fromLatin1(models[i].name);
        const NorvaDevice d = rig.devices.GetDeviceInfo(mac(i + 1));
        // The expected values come from the simulator's own state, so the address and description
        // are checked against what the device really holds, including values the spec left to the
        // simulator.
        const QJsonObject info = site->sim.info(i);
        const QByteArray image = site->sim.image(i);
        QCOMPARE(d.DeviceID, quint16(100 + i));
        QCOMPARE(d.ModelID, models[i].modelId);
        QCOMPARE(d.IpAddress_Str, info.value(QStringLiteral("address")).toString());
        QCOMPARE(d.ConfigurationIpAddress_Str, d.IpAddress_Str); // reached at its own address
        QCOMPARE(d.Description, info.value(QStringLiteral("description")).toString());
        // The version is expected at offsets 48 to 50 of the device's image. QByteArray::at()
        // returns char, which may be signed, so the cast keeps a byte above 127 from turning
        // negative in the comparison.
        QCOMPARE(d.FirmwareVersion[0], uchar(image.at(48)));
        QCOMPARE(d.FirmwareVersion[1], uchar(image.at(49)));
        QCOMPARE(d.FirmwareVersion[2], uchar(image.at(50)));
        QCOMPARE(int(d.Submodel), models[i].submodel);
        if (models[i].relays) {
            QCOMPARE(int(d.NumOfRelayNames), 2);
            QCOMPARE(d.Relay1_Name, QStringLiteral("GATE ") + name);
            QCOMPARE(d.Relay2_Name, QStringLiteral("DOOR ") + name);
        } else {
            QCOMPARE(int(d.NumOfRelayNames), 0);
            QVERIFY(d.Relay1_Name.isEmpty() && d.Relay2_Name.isEmpty());
        }
        // Online, discovery keeps no image and reads no file.
        QVERIFY(d.EepromMap.isEmpty());
        QCOMPARE(int(d.FileManager.Get_NumOfFiles()), 0);
        // Reached directly: no configuration address was handed out.
        QCOMPARE(site->sim.requestCount(i, 582), 0);
        // One request of each kind is expected. A higher count would mean that an answer was
        // missed and asked for again, which the values in the list would not show.
        QCOMPARE(site->sim.requestCount(i, 527), 1);
        QCOMPARE(site->sim.requestCount(i, 529), 1);
        QCOMPARE(site->sim.requestCount(i, 532), 1);
    }
    // The recorded number is the index of the card in use, here the single card eth0, and it must
    // be reported exactly once.
    QCOMPARE(rig.devicesDetected, QVector<int>{0});
    // After a successful online discovery the link stays up, with the timer connected and the
    // socket bound. failuresEndWithMessageAndRelease expects the opposite of these three.
    QVERIFY(rig.network->IsDevicesJoined());
    QVERIFY(rig.timer->isConnected());
    QVERIFY(rig.socket->isClientBound());
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(rig.questions.isEmpty());
    QCOMPARE(rig.resetMainWindowCount, 0);

    // Progress: one step per device, then one per door panel or I/O module; closed at the end.
    QVERIFY(!rig.progress.isEmpty());
    QVERIFY(!rig.progress.last().show);
    QVector<uint32_t> interrogation;
    QVector<uint32_t> relayNames;
    // Records with show set to false close the window and carry no step, so they are left out of
    // the two value lists.
    for (const DiscoveryRig::Progress& p : rig.progress) {
        if (!p.show)
            continue;
        QCOMPARE(p.title, QStringLiteral("Lumaq Revura"));
        // A maximum of 13 marks a step of the device phase; anything else goes to relayNames and
        // must then have a maximum of 6. The values are zero-based, so the device phase ends at 12
        // and the relay phase at 5.
        QCOMPARE(p.label, QStringLiteral("Reading Settings.."));
        (p.maximum == uint32_t(models.size()) ? interrogation : relayNames) << p.value;
        if (p.maximum != uint32_t(models.size()))
            QCOMPARE(p.maximum, 6u);
    }
    QCOMPARE(interrogation.size(), models.size());
    QCOMPARE(interrogation.first(), 0u);
    QCOMPARE(interrogation.last(), uint32_t(models.size() - 1));
    QCOMPARE(relayNames, (QVector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

// With both flags false the devices are still read into the list, but no progress, detection
// signal or message may appear. Procedures that search for devices on their own depend on this
// silence.
void tst_norvanetwork_discovery::nonInteractiveRunShowsNothing()
{
    auto site = startSite({spec(QStringLiteral("8107"), 100, 1), spec(QStringLiteral("8113"), 101, 2)});
    QVERIFY(site);
    QString errorText;
    QVERIFY(site->rig.discover(1, {}, false, false, &errorText, 30000));
    QCOMPARE(site->rig.devices.GetDeviceList()->size(), 2);
    QVERIFY(site->rig.progress.isEmpty());
    QVERIFY(site->rig.devicesDetected.isEmpty());
    QVERIFY(site->rig.messages.isEmpty());
}

void tst_norvanetwork_discovery::targetedDiscoveryAsksOnlyTheListedIds()
{
    // The listed IDs 101 and 103 sit at simulator indexes 1 and 3 and have MAC numbers 2 and 4.
    auto site = startSite({spec(QStringLiteral("8107"), 100, 1), spec(QStringLiteral("8113"), 101, 2),
                           spec(QStringLiteral("8127"), 102, 3), spec(QStringLiteral("8118"), 103, 4)});
    QVERIFY(site);
    QString errorText;
    QVERIFY(site->rig.discover(2, {101, 103}, false, false, &errorText, 30000));
    QHash<QString, NorvaDevice>* list = site->rig.devices.GetDeviceList();
    QCOMPARE(list->size(), 2);
    QVERIFY(list->contains(mac(2)));
    QVERIFY(list->contains(mac(4)));
    // Every device heard the addressed frames; only the two named ones were asked anything more.
    for (int i : {0, 2})
        QCOMPARE(site->sim.requestCount(i, 527), 0);
    for (int i : {1, 3})
        QCOMPARE(site->sim.requestCount(i, 527), 1);
    // Device 0 is not listed, yet it counts two requests of command 500 and two of command 12, one
    // of each for each of the two listed IDs. This shows that the search sends separate frames per
    // ID.
    QCOMPARE(site->sim.requestCount(0, 500), 2);
    QCOMPARE(site->sim.requestCount(0, 12), 2);
}

void tst_norvanetwork_discovery::failuresEndWithMessageAndRelease_data()
{
    QTest::addColumn<QStringList>("devices");
    // In these rows kind 2 goes with conditions of the site that the user can change, such as a
    // duplicate ID, a new device or newer firmware. Kind 3 goes with a device that did not answer
    // properly. The texts are compared whole, so a change of wording or spacing in the program has
    // to be repeated here.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message"); // "%MAC" stands for the first device's MAC text

    const QString sameId =
        QStringLiteral("There are two or more devices with the same ID, IP and/or Description, please change "
                       "the IP address of "
                       "your PC's network card to 172.20.0.1 and then repeat the discovery process");
    QTest::newRow("two devices with one ID")
        << QStringList{spec(QStringLiteral("8107"), 100, 1), spec(QStringLiteral("8113"), 100, 2)} << 2
        << sameId;
    // 65535 is the ID of a device that has not been initialised. The card is not on the service
    // address, so the discovery ends with advice about that address and does not offer to
    // initialise the device, as it does in the site tests.
    QTest::newRow("device not initialised")
        << QStringList{spec(QStringLiteral("8107"), 100, 1), spec(QStringLiteral("8113"), 65535, 2)} << 2
        << QStringLiteral(
               "There are one or more uninitialized devices on the system, please change the IP address "
               "of your PC's network card to 172.20.0.1 and then repeat the discovery process");
    QTest::newRow("firmware newer than known")
        << QStringList{spec(QStringLiteral("8107"), 100, 1, {QStringLiteral("fw=3.1.0")})} << 2
        << QStringLiteral(
               "A newer version of the 'Lumaq Revura' is available. Please download the latest version "
               "from https://www.norva.example/lumaq-revura");
    // A fault names its kind, the command and mostly a number: wrongid:527:99 answers command 527
    // as ID 99, drop:576:5 leaves five requests unanswered, shortnth:576:2 shortens the second
    // answer. Five drops use up the tries, while the two and three drops in
    // droppedAnswersAreRetried are recovered from.
    QTest::newRow("model answered from another ID")
        << QStringList{spec(QStringLiteral("8107"), 100, 1, {QStringLiteral("fault=wrongid:527:99")})} << 3
        << QStringLiteral("Response to command GET_DEVICE_MODEL not received from device 100(%MAC)");
    QTest::newRow("firmware area unanswered")
        << QStringList{spec(QStringLiteral("8113"), 100, 1, {QStringLiteral("fault=drop:576:5")})} << 3
        << QStringLiteral("Response to command GET_FW_VERSION not received from device 100(%MAC)");
    QTest::newRow("firmware area answered short")
        << QStringList{spec(QStringLiteral("8113"), 100, 1, {QStringLiteral("fault=short:576")})} << 3
        << QStringLiteral("Response to command GET_FW_VERSION not received from device 100(%MAC)");
    // The 8107 answers command 576 for the firmware area first, then for the submodel, then for
    // the image blocks with the relay names. Shortening answer 2 or 3 therefore selects the stage
    // that fails, and the expected message changes with it. A further read placed before these
    // would shift the numbers.
    QTest::newRow("submodel answered short")
        << QStringList{spec(QStringLiteral("8107"), 100, 1, {QStringLiteral("fault=shortnth:576:2")})} << 3
        << QStringLiteral("Response to command GET_SUBMODEL not received from device 100(%MAC)");
    QTest::newRow("relay names: image block answered short")
        << QStringList{spec(QStringLiteral("8107"), 100, 1, {QStringLiteral("fault=shortnth:576:3")})} << 3
        << QStringLiteral("ERROR READING DEVICE EEPROM         DeviceID=100");
    QTest::newRow("IP unanswered")
        << QStringList{spec(QStringLiteral("8113"), 100, 1, {QStringLiteral("fault=drop:505:5")})} << 3
        << QStringLiteral("Response to command GET_DEVICE_IP not received from device 100(%MAC)");
    QTest::newRow("description part 3 unanswered")
        << QStringList{spec(QStringLiteral("8113"), 100, 1, {QStringLiteral("fault=drop:531:5")})} << 3
        << QStringLiteral("Response to command GET_DEVICE_DESCRIPTION_3 not received from device 100(%MAC)");
}

// Checks the whole ending of a failed discovery: the same text returned and shown once, the main
// window reset once, the progress closed and the link taken down. The waits are scaled to a fifth
// because several rows must first run out of tries.
void tst_norvanetwork_discovery::failuresEndWithMessageAndRelease()
{
    QFETCH(QStringList, devices);
    QFETCH(int, kind);
    QFETCH(QString, message);
    // For these rows device 100(%MAC) becomes device 100(02:00:00:00:01:01). Texts without the
    // mark pass through unchanged.
    message.replace(QStringLiteral("%MAC"), mac(1));

    auto site = startSite(devices, 0.2);
    QVERIFY(site);
    DiscoveryRig& rig = site->rig;
    QString errorText;
    bool finished = false;
    QVERIFY(!rig.discover(1, {}, true, true, &errorText, 60000, &finished));
    // This must be true as well, so that the false result above stands for a discovery that ended
    // with an error and not for one that was still running.
    QVERIFY(finished);
    QCOMPARE(errorText, message);
    QCOMPARE(rig.messages.size(), 1);
    QCOMPARE(rig.messages.first().text, message);
    QCOMPARE(int(rig.messages.first().kind), kind);
    QCOMPARE(rig.resetMainWindowCount, 1);
    QVERIFY(rig.devicesDetected.isEmpty());
    // No partial list may remain. In the relay names row the firmware area and the submodel had
    // already been answered when the failing block came.
    QVERIFY(rig.devices.GetDeviceList()->isEmpty());
    QVERIFY(!rig.progress.isEmpty());
    QVERIFY(!rig.progress.last().show);
    // Released: the devices heard RELEASE, the link is down.
    QCOMPARE(site->sim.requestCount(0, 523), 1);
    QVERIFY(!rig.network->IsDevicesJoined());
    QVERIFY(!rig.timer->isConnected());
    QVERIFY(!rig.socket->isClientBound());
}

void tst_norvanetwork_discovery::droppedAnswersAreRetried()
{
    auto site = startSite({spec(QStringLiteral("8113"), 100, 1,
                                {QStringLiteral("fault=drop:527:2"), QStringLiteral("fault=drop:505:3")})},
                          0.5);
    QVERIFY(site);
    QString errorText;
    QVERIFY(site->rig.discover(1, {}, true, true, &errorText, 30000));
    QCOMPARE(site->rig.devices.GetDeviceList()->size(), 1);
    // Two dropped answers and one good one make three requests for command 527; three dropped and
    // one good make four for command 505. Both stay within the number of tries, so the discovery
    // still succeeds.
    QCOMPARE(site->sim.requestCount(0, 527), 3);
    QCOMPARE(site->sim.requestCount(0, 505), 4);
    // Flushes: at the start, when the card is chosen, before the questions, and one after the
    // third unanswered GET_DEVICE_IP (none after the first two tries).
    QCOMPARE(site->rig.arpFlushes(), 4);
    QCOMPARE(site->rig.devicesDetected, QVector<int>{0});
}

void tst_norvanetwork_discovery::cardChoice_data()
{
    // The settings are given as the text in which they are stored: "1" or "0" for automatic
    // choice, and the card index. QtTest converts a plain literal in a row to QString, so it fits
    // these columns.
    QTest::addColumn<QString>("automatic");
    QTest::addColumn<QString>("storedIndex");
    QTest::addColumn<QStringList>("cardKinds"); // "pc", "other", "unbound"; a "w" suffix: wireless
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("indexAfter");

    // Both cards carry the same address, so either of them could reach the simulator; it is the
    // index 1 that proves the wireless one was left out. The stored index stays 0 in both
    // automatic rows, because an automatic choice is not written back to the setting.
    QTest::newRow("automatic: a wireless card is not tried")
        << "1"
        << "0" << QStringList{QStringLiteral("pc-w"), QStringLiteral("pc")} << 1 << "0";
    QTest::newRow("automatic: a card that cannot be opened is passed over")
        << "1"
        << "0" << QStringList{QStringLiteral("unbound"), QStringLiteral("pc")} << 1 << "0";
    // Index 7 is out of range for a list of one card. The first card is used, and the setting
    // itself is also corrected from 7 to 0.
    QTest::newRow("manual: stored index beyond the list falls back to the first card")
        << "0"
        << "7" << QStringList{QStringLiteral("pc")} << 0 << "0";
    // Wireless cards are left out of the automatic choice only; a stored index that points to one
    // is followed.
    QTest::newRow("manual: a wireless card is used when chosen")
        << "0"
        << "1" << QStringList{QStringLiteral("other"), QStringLiteral("pc-w")} << 1 << "1";
}

void tst_norvanetwork_discovery::cardChoice()
{
    QFETCH(QString, automatic);
    QFETCH(QString, storedIndex);
    QFETCH(QStringList, cardKinds);
    QFETCH(int, expectedIndex);
    QFETCH(QString, indexAfter);

    // The lambda refers to the fetched values by reference. That holds because startSite calls it
    // before it returns and does not keep it.
    auto site = startSite(
        {spec(QStringLiteral("8113"), 100, 1)}, 1.0, [&](DiscoveryRig::Options& o, const QString& pc) {
            // startSite has already added its eth0 card. Left in place, it would take index 0 and
            // shift the indexes the row expects.
            o.cards.clear();
            int n = 0;
            for (const QString& kind : cardKinds) {
                const bool wireless = kind.endsWith(QLatin1String("-w"));
                QString address = pc;
                // Only the start of the word decides the address, so the -w suffix can be combined
                // with any kind. Anything that is neither "other" nor "unbound" keeps the PC's
                // address.
                if (kind.startsWith(QLatin1String("other")))
                    address = DeviceSimProcess::newAddress();
                else if (kind.startsWith(QLatin1String("unbound")))
                    address = QStringLiteral("192.0.2.77"); // not an address of this machine
                // Adding 10 gives the last MAC byte two digits: card 0 ends in 10 and card 1 in
                // 11.
                o.cards << DiscoveryRig::card(QStringLiteral("card%1").arg(n), address,
                                              QStringLiteral("255.0.0.0"),
                                              QStringLiteral("02:AA:00:00:00:%1").arg(n + 10), wireless);
                ++n;
            }
            o.settings.insert(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                              automatic);
            o.settings.insert(QString::fromLatin1(APP_SETTING__NETWORK_CARD_TO_USE_IDX), storedIndex);
        });
    QVERIFY(site);
    QString errorText;
    QVERIFY2(site->rig.discover(1, {}, true, true, &errorText, 30000), qPrintable(errorText));
    QCOMPARE(site->rig.devices.GetDeviceList()->size(), 1);
    // The signal, the chosen index and the client's index must name the same card. The stored
    // setting is compared with its own column, since after an automatic choice it can differ from
    // the card in use.
    QCOMPARE(site->rig.devicesDetected, QVector<int>{expectedIndex});
    QCOMPARE(site->rig.network->ChosenNetworkCardIndex(), expectedIndex);
    QCOMPARE(int(site->rig.network->ClientNetworkCardIndex()), expectedIndex);
    QCOMPARE(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__NETWORK_CARD_TO_USE_IDX)), indexAfter);
}

void tst_norvanetwork_discovery::unbindableCardIsReported()
{
    auto site =
        startSite({spec(QStringLiteral("8113"), 100, 1)}, 1.0, [](DiscoveryRig::Options& o, const QString&) {
            // This replaces the default card, so the one card left has an address the machine does
            // not own and its socket cannot be bound. The error must name that address, and a
            // count of 0 for command 500 shows that no request reached the device.
            o.cards = {DiscoveryRig::card(QStringLiteral("eth0"), QStringLiteral("192.0.2.77"),
                                          QStringLiteral("255.255.255.0"),
                                          QStringLiteral("02:AA:00:00:00:01"))};
        });
    QVERIFY(site);
    QString errorText;
    QVERIFY(!site->rig.discover(1, {}, true, true, &errorText, 30000));
    QVERIFY2(errorText.contains(QLatin1String("192.0.2.77")), qPrintable(errorText));
    QCOMPARE(site->rig.messages.size(), 1);
    QCOMPARE(int(site->rig.messages.first().kind), 3);
    QVERIFY(site->rig.devicesDetected.isEmpty());
    QCOMPARE(site->sim.requestCount(0, 500), 0);
}

// A site where nobody answers is no error: the result is true, the detection signal is still sent
// and no message appears. The link is closed, though, unlike after a discovery that found devices.
// The single command 500 counted shows that the device was asked and kept quiet.
void tst_norvanetwork_discovery::silentSiteIsSuccessWithEmptyList()
{
    auto site = startSite({spec(QStringLiteral("8113"), 100, 1, {QStringLiteral("fault=silent")})});
    QVERIFY(site);
    QString errorText;
    QVERIFY(site->rig.discover(1, {}, true, true, &errorText, 30000));
    QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
    QCOMPARE(site->rig.devicesDetected, QVector<int>{0});
    QVERIFY(site->rig.messages.isEmpty());
    QVERIFY(!site->rig.network->IsDevicesJoined());
    QVERIFY(!site->rig.timer->isConnected());
    QVERIFY(!site->rig.socket->isClientBound());
    QCOMPARE(site->sim.requestCount(0, 500), 1);
}

// In offline mode the discovery itself fetches the full image and the setting files of the
// devices. Which files exist depends on model and firmware, and the names are compared as lists,
// so their order in the table is part of the expectation.
void tst_norvanetwork_discovery::offlineModeReadsImagesAndFiles()
{
    struct Expect
    {
        const char* model;
        const char* firmware;
        QStringList files;
    };
    const QStringList inputs{
        QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state"),
        QStringLiteral("action_settings__in1__status_changed_to_on__standby_state"),
        QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state"),
        QStringLiteral("action_settings__in2__status_changed_to_on__standby_state")};
    QStringList buttons;
    // Two names per button, conversation state before standby state, which makes eight names for
    // the four buttons.
    for (const char* b : {"answer", "key", "privacy", "service"}) {
        buttons << QStringLiteral(
                       "action_settings__button_%1__short_pressure__conversation_and_ringing_state")
                       .arg(b)
                << QStringLiteral("action_settings__button_%1__short_pressure__standby_state").arg(b);
    }
    // The 8116 row adds up to 18 names: eight for buttons, four for inputs and six address books.
    // The 8127 row has an empty list, so for that device only the image is compared.
    const QVector<Expect> expected{
        // 2.3: the two tables, not the inputs (2.4) nor the outgoing-call action (2.6).
        {"8107", "2.3.0", {QStringLiteral("users_table"), QStringLiteral("rfid_tags_table")}},
        // 2.1: the six keypad tables only.
        {"8102V",
         "2.1.0",
         {QStringLiteral("apartments_table"), QStringLiteral("sip_address_book_table"),
          QStringLiteral("access_codes_table"), QStringLiteral("rfid_tags_table"),
          QStringLiteral("users_table"), QStringLiteral("home_screen_image")}},
        // No files at all, but the image.
        {"8127", "1.3.0", {}},
        // By FTP: buttons, inputs, address books with integrations and, from 1.2, the thermostats.
        {"8116", "1.4.0",
         buttons + inputs +
             QStringList{QStringLiteral("address_book__cameras"), QStringLiteral("address_book__intercoms"),
                         QStringLiteral("address_book__outputs"),
                         QStringLiteral("address_book__integrations"),
                         QStringLiteral("address_book__thermostat_cold"),
                         QStringLiteral("address_book__thermostat_heat")}},
    };
    QStringList devices;
    for (int i = 0; i < expected.size(); ++i) {
        devices << spec(QString::fromLatin1(expected[i].model), 100 + i, i + 1,
                        {QStringLiteral("fw=") + QString::fromLatin1(expected[i].firmware)});
    }
    auto site = startSite(devices, 1.0, [](DiscoveryRig::Options& o, const QString&) {
        o.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                          QStringLiteral("1"));
    });
    QVERIFY(site);
    // The mode already holds before the discovery starts, because startSite puts the setting in
    // place before it starts the rig.
    QVERIFY(site->rig.network->IsOfflineMode());
    QString errorText;
    QVERIFY2(site->rig.discover(1, {}, true, true, &errorText, 120000), qPrintable(errorText));

    for (int i = 0; i < expected.size(); ++i) {
        const NorvaDevice d = site->rig.devices.GetDeviceInfo(mac(i + 1));
        // The image must match byte for byte. Online the same field stays empty, as
        // everyModelIsFoundAndRead checks.
        QCOMPARE(d.EepromMap, site->sim.image(i));
        NorvaDevice_FileManager files = d.FileManager;
        QStringList names;
        for (unsigned char f = 0; f < files.Get_NumOfFiles(); ++f)
            names << files.Get_FileNameFromIndex(f);
        QCOMPARE(names, expected[i].files);
        for (const QString& name : names) {
            QByteArray local;
            QByteArray remote;
            // A result of 0 is success. Straight after the discovery the local and the remote copy
            // hold the same bytes, namely those of the simulated device.
            QCOMPARE(int(files.Get_File(name, true, true, &local, &remote)), 0);
            QCOMPARE(local, site->sim.file(i, name));
            QCOMPARE(remote, local);
        }
        // Released at the end, the link kept.
        QCOMPARE(site->sim.requestCount(i, 523), 1);
    }
    QVERIFY(site->rig.network->IsDevicesJoined());
    QCOMPARE(site->rig.devicesDetected, QVector<int>{0});
}

void tst_norvanetwork_discovery::offlineModeRefuses_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("message");
    // Some causes also stop an online discovery on this card, but the advice differs: leave
    // offline mode, not change the card's address. That is why the texts are written out again
    // here.
    QTest::newRow("two devices with one ID")
        << QStringList{spec(QStringLiteral("8107"), 100, 1), spec(QStringLiteral("8113"), 100, 2)}
        << QStringLiteral(
               "There are two or more devices with the same ID, IP and/or Description, please disable the "
               "offline mode in application preferences, close the program and then reopen the Lumaq "
               "Revura");
    QTest::newRow("device not initialised")
        << QStringList{spec(QStringLiteral("8113"), 65535, 1)}
        << QStringLiteral(
               "There are one or more uninitialized devices, please disable offline mode in application "
               "preferences, close the program and then reopen the Lumaq Revura");
    // Version 1.9.0 is refused for the 8113, while offlineModeReadsImagesAndFiles accepts an 8127
    // with 1.3.0 and an 8116 with 1.4.0. The oldest firmware allowed offline thus depends on the
    // model.
    QTest::newRow("firmware too old")
        << QStringList{spec(QStringLiteral("8113"), 100, 1, {QStringLiteral("fw=1.9.0")})}
        << QStringLiteral(
               "There are one or more devices with an old firmware, please disable the offline mode in "
               "application preferences, close the program and then reopen the Lumaq Revura");
    // IDs 100 and 101 differ and each device has its own address request, so the shared
    // description is what causes the refusal. The text is not the one of the ID row: here it reads
    // "ID and/or IP and/or Description".
    QTest::newRow("two devices with one description")
        << QStringList{spec(QStringLiteral("8128"), 100, 1, {QStringLiteral("desc=HALL")}),
                       spec(QStringLiteral("8128"), 101, 2, {QStringLiteral("desc=HALL")})}
        << QStringLiteral(
               "There are two or more devices with the same ID and/or IP and/or Description, please "
               "disable the offline mode in application preferences, close the program and then reopen "
               "the Lumaq Revura");
}

void tst_norvanetwork_discovery::offlineModeRefuses()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, message);
    auto site = startSite(devices, 1.0, [](DiscoveryRig::Options& o, const QString&) {
        o.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                          QStringLiteral("1"));
    });
    QVERIFY(site);
    QString errorText;
    QVERIFY(!site->rig.discover(1, {}, true, true, &errorText, 60000));
    QCOMPARE(errorText, message);
    QCOMPARE(site->rig.messages.size(), 1);
    // A refusal is of kind 2, where a failed read in offlineReadFailures is of kind 3. Both leave
    // the list empty and release the device once.
    QCOMPARE(int(site->rig.messages.first().kind), 2);
    QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
    QCOMPARE(site->sim.requestCount(0, 523), 1);
}

void tst_norvanetwork_discovery::offlineReadFailures_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("message"); // "%MAC": the MAC text of the first device
    QTest::addColumn<bool>("textHandedBack");

    // The fifth answer to command 576 belongs to the reading of the image, which comes after the
    // firmware area. The two spaces before the MAC text are part of the message.
    QTest::newRow("an image block answered short")
        << QStringList{spec(QStringLiteral("8113"), 100, 1, {QStringLiteral("fault=shortnth:576:5")})}
        << QStringLiteral(
               "An error has occurred while reading the devices eeprom, please repeat the discovery process  "
               "(%MAC)")
        << true;
    // With firmware 2.3.0 the 8107 has two setting files, so there is a file whose opening can be
    // refused. The image is read without a fault in this row.
    QTest::newRow("a setting file cannot be opened")
        << QStringList{spec(QStringLiteral("8107"), 100, 1,
                            {QStringLiteral("fw=2.3.0"), QStringLiteral("fault=refuseopen")})}
        << QStringLiteral("An error has occurred while reading the devices eeprom 2, please repeat the "
                          "discovery process  "
                          "(%MAC)")
        << false;
}

void tst_norvanetwork_discovery::offlineReadFailures()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, message);
    QFETCH(bool, textHandedBack);
    message.replace(QStringLiteral("%MAC"), mac(1));
    auto site = startSite(devices, 0.2, [](DiscoveryRig::Options& o, const QString&) {
        o.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                          QStringLiteral("1"));
    });
    QVERIFY(site);
    // The row that hands no text back expects an empty string. Starting with other text shows that
    // the discovery cleared it and did not merely leave it alone.
    QString errorText = QStringLiteral("unchanged");
    QVERIFY(!site->rig.discover(1, {}, true, true, &errorText, 60000));
    QCOMPARE(site->rig.messages.size(), 1);
    QCOMPARE(site->rig.messages.first().text, message);
    QCOMPARE(int(site->rig.messages.first().kind), 3);
    // A failed file read is shown, but not handed back to a caller that shows nothing itself.
    QCOMPARE(errorText, textHandedBack ? message : QString());
    QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
    QCOMPARE(site->sim.requestCount(0, 523), 1);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_norvanetwork_discovery)
#include "tst_norvanetwork_discovery.moc"
