/*
 * Runs NorvaNetwork's discovery, release, shutdown and stop against simulated devices and checks
 * what was sent and what state is left. Each test builds its own simulator and rig with
 * startSite(), so request counts start at zero and nothing carries over. Procedures run in the
 * rig's network thread, through discover(), call() or runInNetworkThread(), while the test thread
 * waits and then asserts. The main evidence is the simulator's count per request code, where 523
 * is the release. Two tests also reach into the network from outside its thread, to read the
 * getters and to request a stop.
 */
#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "discoveryrig.h"

#include "common/appsettings.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// Release, shutdown and the service-address check on the loopback tier.
class tst_norvanetwork_release : public QObject
{
    Q_OBJECT
private slots:
    void shutdownAfterDiscoveryReleasesOnce();
    void shutdownLeavesTheNetworkUsable();
    void shutdownWithoutJoinedDevicesSendsNothing_data();
    void shutdownWithoutJoinedDevicesSendsNothing();
    void releaseWithoutJoinedDevicesStillBroadcasts();
    void releaseWithoutAnyCardIsHarmless();
    void serviceAddressCheck_data();
    void serviceAddressCheck();
    void serviceAddressCheckAnswersForTheLastDiscovery();
    // From other threads: the getters read what the network thread writes while discoveries run
    // (the ThreadSanitizer build sees a race there), and a stop ends the procedure at its next wait.
    void gettersWhileDiscoveriesRun();
    void stopEndsTheRequestLoopAtOnce();
    void stopBeforeAProcedureSendsNothing();

private:
    // Everything one test needs, owned by a single pointer. The simulator is declared before the
    // rig, so the rig is destroyed first, while the simulator still exists.
    struct Site
    {
        DeviceSimProcess sim;
        DiscoveryRig rig;
        QString pc;
    };
    // `cards`: "pc" for the PC's loopback card, anything else is taken as an address.
    std::unique_ptr<Site> startSite(const QStringList& devices,
                                    const QStringList& cards = {QStringLiteral("pc")});
    static bool call(DiscoveryRig& rig, void (NorvaNetwork::*slot)());
};

// Starts the simulator, then a rig pointed at it. Returns null after logging the reason if either
// fails, so callers verify the pointer before using it. QVERIFY is not used here because it leaves
// the function with a plain return, which does not fit a function that returns a value.
std::unique_ptr<tst_norvanetwork_release::Site>
tst_norvanetwork_release::startSite(const QStringList& devices, const QStringList& cards)
{
    auto site = std::make_unique<Site>();
    DeviceSimProcess::Options o;
    o.devices = devices;
    if (!site->sim.start(o)) {
        qWarning() << "simulator:" << site->sim.errorString();
        return nullptr;
    }
    // Created even when no card uses it, because the local port below is chosen on this address.
    site->pc = DeviceSimProcess::newAddress();
    DiscoveryRig::Options r;
    int n = 0;
    // The position in the list numbers the card: the first becomes card0 with a hardware address
    // ending in 10, the second card1 ending in 11. An empty list gives a PC without cards.
    for (const QString& c : cards) {
        r.cards << DiscoveryRig::card(QStringLiteral("card%1").arg(n),
                                      c == QLatin1String("pc") ? site->pc : c, QStringLiteral("255.0.0.0"),
                                      QStringLiteral("02:AA:00:00:00:%1").arg(n + 10));
        ++n;
    }
    // Target and port are read from the running simulator, so it has to be started before these
    // options are filled in.
    r.broadcastTarget = site->sim.hub();
    r.devicePort = site->sim.port();
    r.localPort = TestEnv::freeUdpPort(site->pc);
    r.settings.insert(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                      QStringLiteral("1"));
    r.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0"));
    QString error;
    if (!site->rig.start(r, &error)) {
        qWarning() << "rig:" << error;
        return nullptr;
    }
    return site;
}

// Runs a slot without arguments in the network thread. The result tells whether that run
// succeeded, not what the slot achieved, so the tests check the effects separately.
bool tst_norvanetwork_release::call(DiscoveryRig& rig, void (NorvaNetwork::*slot)())
{
    NorvaNetwork* network = rig.network;
    return rig.runInNetworkThread([network, slot]() { (network->*slot)(); }, 20000);
}

void tst_norvanetwork_release::shutdownAfterDiscoveryReleasesOnce()
{
    auto site =
        startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress()),
                   DeviceSimProcess::device(QStringLiteral("8113"), 101, DeviceSimProcess::newAddress())});
    QVERIFY(site);
    QString errorText;
    QVERIFY(site->rig.discover(1, {}, true, true, &errorText, 30000));
    QVERIFY(site->rig.network->IsDevicesJoined());
    // The baseline: a successful discovery sends no release itself, so the single release counted
    // below comes from the shutdown.
    QCOMPARE(site->sim.requestCount(0, 523), 0);

    QVERIFY(call(site->rig, &NorvaNetwork::OnShutdownNorvaNetwork));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(site->sim.requestCount(i, 523), 1);
    // Shutdown has to undo all of the joined state: the device list, the joined flag, the timer
    // connection, the socket binding and the client card index.
    QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
    QVERIFY(!site->rig.network->IsDevicesJoined());
    QVERIFY(!site->rig.timer->isConnected());
    QVERIFY(!site->rig.socket->isClientBound());
    QCOMPARE(int(site->rig.network->ClientNetworkCardIndex()), 0);

    // A second shutdown finds nothing joined.
    QVERIFY(call(site->rig, &NorvaNetwork::OnShutdownNorvaNetwork));
    QCOMPARE(site->sim.requestCount(0, 523), 1);
}

void tst_norvanetwork_release::shutdownLeavesTheNetworkUsable()
{
    // A procedure gives up the device network before the update library takes a device, then finds
    // the next device again: nothing of that may be cut short.
    auto site =
        startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress()),
                   DeviceSimProcess::device(QStringLiteral("8113"), 101, DeviceSimProcess::newAddress(),
                                            {QStringLiteral("desc=Flat 1")})});
    QVERIFY(site);
    QString errorText;
    QVERIFY(site->rig.discover(1, {}, false, false, &errorText, 30000));
    QVERIFY(call(site->rig, &NorvaNetwork::OnShutdownNorvaNetwork));
    // A shutdown must not leave the stop flag set, as RequestStop() does; the discovery that
    // follows depends on it.
    QVERIFY(!site->rig.network->IsStopRequested());

    // Asks for device 101 alone, so the list ends with one entry although both devices are still
    // running.
    QVERIFY2(site->rig.discover(2, {101}, false, false, &errorText, 30000), qPrintable(errorText));
    QCOMPARE(site->rig.devices.GetDeviceList()->size(), 1);
    // Looked up by the hardware address the simulator reports. The matching description shows that
    // the second discovery read the device's details again after the list had been emptied.
    QCOMPARE(site->rig.devices.GetDeviceInfo(site->sim.info(1).value(QStringLiteral("mac")).toString())
                 .Description,
             QStringLiteral("Flat 1"));
    // Counts cover the whole test: one request from each of the two discoveries makes two. A
    // second discovery that was cut short would leave one.
    QCOMPARE(site->sim.requestCount(1, 527), 2);
    QCOMPARE(site->sim.requestCount(1, 532), 2);
}

void tst_norvanetwork_release::shutdownWithoutJoinedDevicesSendsNothing_data()
{
    QTest::addColumn<QString>("before"); // "nothing", "silent site", "failed discovery"
    QTest::addColumn<int>("releasesBefore");
    QTest::newRow("no discovery yet") << "nothing" << 0;
    QTest::newRow("discovery found nothing") << "silent site" << 0;
    // The failed discovery has already sent one release on its own, so the count starts at 1 here
    // and the shutdown must leave it there.
    QTest::newRow("discovery failed (and released)") << "failed discovery" << 1;
}

void tst_norvanetwork_release::shutdownWithoutJoinedDevicesSendsNothing()
{
    QFETCH(QString, before);
    QFETCH(int, releasesBefore);
    QStringList more;
    if (before == QLatin1String("silent site"))
        more << QStringLiteral("fault=silent");
    // The failure: a device not initialised, which the card's own address cannot reach.
    const int id = before == QLatin1String("failed discovery") ? 65535 : 100;
    auto site = startSite(
        {DeviceSimProcess::device(QStringLiteral("8113"), id, DeviceSimProcess::newAddress(), more)});
    QVERIFY(site);
    if (before != QLatin1String("nothing")) {
        QString errorText;
        // The result is ignored because one of the rows expects a failure. The release count on
        // the next line confirms that the intended starting state was reached.
        site->rig.discover(1, {}, false, true, &errorText, 30000);
    }
    QCOMPARE(site->sim.requestCount(0, 523), releasesBefore);
    QVERIFY(call(site->rig, &NorvaNetwork::OnShutdownNorvaNetwork));
    // Same expected value as before the shutdown: 0 stays 0, and 1 stays 1 after the failed
    // discovery.
    QCOMPARE(site->sim.requestCount(0, 523), releasesBefore);
}

// The counterpart of the shutdown test above: calling the release procedure directly sends a
// release even though no discovery has run and nothing is joined.
void tst_norvanetwork_release::releaseWithoutJoinedDevicesStillBroadcasts()
{
    auto site =
        startSite({DeviceSimProcess::device(QStringLiteral("8113"), 100, DeviceSimProcess::newAddress())});
    QVERIFY(site);
    QVERIFY(call(site->rig, &NorvaNetwork::OnStartReleaseProcedure));
    QCOMPARE(site->sim.requestCount(0, 523), 1);
    QVERIFY(site->rig.devices.GetDeviceList()->isEmpty());
    QVERIFY(!site->rig.socket->isClientBound());
    QCOMPARE(int(site->rig.network->ClientNetworkCardIndex()), 0);
}

void tst_norvanetwork_release::releaseWithoutAnyCardIsHarmless()
{
    auto site = startSite(
        {DeviceSimProcess::device(QStringLiteral("8113"), 100, DeviceSimProcess::newAddress())}, {});
    QVERIFY(site);
    // A discovery on a PC without cards leaves the chosen index before the (empty) list.
    QString errorText;
    // Having no cards does not count as a failed discovery: it returns true and reports -1 once as
    // its detection result.
    QVERIFY(site->rig.discover(1, {}, false, true, &errorText, 30000));
    QCOMPARE(site->rig.network->ChosenNetworkCardIndex(), -1);
    QCOMPARE(site->rig.devicesDetected, QVector<int>{-1});
    QVERIFY(call(site->rig, &NorvaNetwork::OnStartReleaseProcedure));
    QVERIFY(call(site->rig, &NorvaNetwork::OnShutdownNorvaNetwork));
    // Neither the release nor the shutdown may reach the simulator, because there is no card to
    // send from.
    QCOMPARE(site->sim.requestCount(0, 523), 0);
    QVERIFY(!site->rig.socket->isClientBound());
    // Starts as the wrong answer, so the final check passes only if the call really stored false.
    bool onService = true;
    QVERIFY(site->rig.runInNetworkThread(
        [&]() { onService = site->rig.network->OnCheckIfCurrentNetworkCardHasTheTzMagicIP(); }, 5000));
    QVERIFY(!onService);
}

void tst_norvanetwork_release::serviceAddressCheck_data()
{
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<bool>("expected");
    QTest::newRow("first card on the service address") << QStringList{QStringLiteral("172.20.0.1")} << true;
    // The service address sits on the second card, and the check must still say no: it answers for
    // the card at index 0, not for any card in the list.
    QTest::newRow("first card elsewhere")
        << QStringList{QStringLiteral("192.168.1.10"), QStringLiteral("172.20.0.1")} << false;
    // This address begins with the full text of the service address and has one more digit, so a
    // comparison by prefix would wrongly accept it.
    QTest::newRow("a near miss") << QStringList{QStringLiteral("172.20.0.10")} << false;
    QTest::newRow("no card at all") << QStringList{} << false;
}

void tst_norvanetwork_release::serviceAddressCheck()
{
    QFETCH(QStringList, cards);
    QFETCH(bool, expected);
    // Before any discovery: the cards the manager read when it was built, at index 0.
    auto site = startSite(
        {DeviceSimProcess::device(QStringLiteral("8113"), 100, DeviceSimProcess::newAddress())}, cards);
    QVERIFY(site);
    // Starts as the opposite of the expected value, so a check that never stored its answer would
    // fail the row.
    bool onService = !expected;
    QVERIFY(site->rig.runInNetworkThread(
        [&]() { onService = site->rig.network->OnCheckIfCurrentNetworkCardHasTheTzMagicIP(); }, 5000));
    QCOMPARE(onService, expected);
}

// Shows that the answer follows the card list read by the latest discovery, not the PC's current
// cards. The sequence is: discover on the loopback card, no; change the card, still no; discover
// again, yes.
void tst_norvanetwork_release::serviceAddressCheckAnswersForTheLastDiscovery()
{
    auto site =
        startSite({DeviceSimProcess::device(QStringLiteral("8113"), 100, DeviceSimProcess::newAddress())});
    QVERIFY(site);
    auto check = [&]() {
        bool onService = false;
        site->rig.runInNetworkThread(
            [&]() { onService = site->rig.network->OnCheckIfCurrentNetworkCardHasTheTzMagicIP(); }, 5000);
        return onService;
    };
    QString errorText;
    QVERIFY(site->rig.discover(1, {}, false, true, &errorText, 30000));
    QVERIFY(!check());
    // The card takes the service address: the check still answers for the card the discovery read.
    site->rig.setCards(
        {DiscoveryRig::card(QStringLiteral("card0"), QStringLiteral("172.20.0.1"),
                            QStringLiteral("255.255.0.0"), QStringLiteral("02:AA:00:00:00:10"))});
    QVERIFY(!check());
    // The next discovery reads the cards again (here the address is not this machine's, so it cannot
    // bind, finds nothing and says so). On a machine that does own it nothing may be sent from here.
    if (QNetworkInterface::allAddresses().contains(QHostAddress(QStringLiteral("172.20.0.1"))))
        QSKIP("this machine owns 172.20.0.1; the site-tier tests cover the service address");
    // The result is not verified, because this discovery is expected to fail. What matters is that
    // it read the new card list before failing, which the next check shows.
    site->rig.discover(1, {}, false, true, &errorText, 30000);
    QVERIFY(check());
}

// One extra thread calls the getters without pause while three discoveries run one after another.
// The card list it sees has to be complete at every read, also while a discovery is reading the
// cards again.
void tst_norvanetwork_release::gettersWhileDiscoveriesRun()
{
    auto site = startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress()),
                           DeviceSimProcess::device(QStringLiteral("8113"), 101, DeviceSimProcess::newAddress())});
    QVERIFY(site);
    NorvaNetwork* network = site->rig.network;
    // These three are shared between the two threads, so they are atomic. The reader counts odd
    // results instead of asserting, and the test thread judges the totals after the join.
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> oddCards{0};
    std::thread reader([&]() {
        while (!done) {
            // A copy taken once per round, so the size and the first address are compared on the
            // same list. An empty or half-written list counts as odd.
            const QList<NetworkCardRecord> cards = network->NetworkCards();
            if (cards.size() != 1 || cards.first().ipAddress != site->pc)
                ++oddCards;
            (void)network->IsDevicesJoined();
            (void)network->ChosenNetworkCardIndex();
            (void)network->ClientNetworkCardIndex();
            (void)network->ConfigurationAddressCounter();
            (void)network->OnCheckIfCurrentNetworkCardHasTheTzMagicIP();
            ++reads;
        }
    });
    for (int i = 0; i < 3; ++i) {
        QString errorText;
        const bool found = site->rig.discover(1, {}, false, true, &errorText, 30000);
        // Logged rather than asserted: a failing QVERIFY would return from the test while the
        // reader is still joinable, and destroying a joinable std::thread terminates the program.
        if (!found)
            qWarning() << errorText;
    }
    // The flag has to be set before the join, or the reader would loop forever. Assertions start
    // after the join for the same reason that the loop above only logs.
    done = true;
    reader.join();
    // Without this, a reader that never completed a round would leave oddCards at 0 and pass
    // unnoticed.
    QVERIFY(reads > 0);
    QCOMPARE(oddCards.load(), 0);
    QVERIFY(network->IsDevicesJoined());
    QCOMPARE(network->ChosenNetworkCardIndex(), 0);
}

// Requests a stop as soon as the first model request has reached the device, then checks that
// discovery ends soon, sends no further try and still releases what it had joined.
void tst_norvanetwork_release::stopEndsTheRequestLoopAtOnce()
{
    // The model request goes unanswered four times: its tries take seconds.
    auto site = startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress(),
                                                    {QStringLiteral("fault=drop:527:4")})});
    QVERIFY(site);
    QElapsedTimer sinceStop;
    bool stopped = false;
    // Declared after the site, the flag and the clock that its handler uses by reference, so it is
    // destroyed before them.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&]() {
        // Waits for the first 527 request, so the stop lands inside the retry loop and not before
        // it. The flag keeps later ticks from restarting the clock.
        if (stopped || site->sim.requestCount(0, 527) < 1)
            return;
        stopped = true;
        sinceStop.start();
        site->rig.network->RequestStop();
    });
    poll.start();
    QString errorText;
    bool finished = false;
    // The failure is expected. The finished flag is checked as well, since a false result alone
    // does not say that the procedure came to its end.
    QVERIFY(!site->rig.discover(1, {}, false, true, &errorText, 30000, &finished));
    QVERIFY(finished);
    QVERIFY(stopped);
    // Measured from the stop, not from the start of the discovery, and set below the seconds that
    // the unanswered tries would take.
    QVERIFY2(sinceStop.elapsed() < 1500, qPrintable(QString::number(sinceStop.elapsed())));
    QVERIFY(site->rig.network->IsStopRequested());
    // No try after the stop; the joined devices were released on the way out.
    QCOMPARE(site->sim.requestCount(0, 527), 1);
    QCOMPARE(site->sim.requestCount(0, 523), 1);
}

// The stop is requested while nothing is running. The read started afterwards has to fail quickly
// and without sending its request.
void tst_norvanetwork_release::stopBeforeAProcedureSendsNothing()
{
    auto site =
        startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress())});
    QVERIFY(site);
    QString errorText;
    QVERIFY(site->rig.discover(1, {}, false, true, &errorText, 30000));
    // Taken after the discovery, so requests the discovery may have sent are not charged to the
    // read.
    const int before = site->sim.requestCount(0, 576);
    // Fetched before the stop, so the read gets a real device address and cannot fail merely for
    // lack of one.
    const QString deviceIp = site->rig.devices.GetDeviceConfigurationIpAddress_String(100);
    QVERIFY(!deviceIp.isEmpty());
    site->rig.network->RequestStop();
    // As long as the 64 bytes requested below, since the read is given a bare pointer into it.
    QByteArray image(64, '\0');
    // Starts as true, so the check below needs the call to have returned false.
    bool read = true;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(site->rig.runInNetworkThread(
        [&]() {
            read = site->rig.network->ReadDeviceEEPROM_Area(
                100, deviceIp, 0, 64, reinterpret_cast<unsigned char*>(image.data()));
        },
        10000));
    QVERIFY(!read);
    // Well under the 10000 allowed for the run, so the read has to give up at once instead of
    // waiting for an answer.
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(site->sim.requestCount(0, 576), before);
}

// Runs the tests with a QCoreApplication, so there is an event loop for timers and sockets but no
// display is needed. The include below it brings in the moc code, which a Q_OBJECT class declared
// in a .cpp file requires.
QTEST_GUILESS_MAIN(tst_norvanetwork_release)
#include "tst_norvanetwork_release.moc"
