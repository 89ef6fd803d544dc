/*
 * Checks how the network manager behaves when a thread other than its own calls it: getters polled
 * during discoveries, a stop sent while a request is being retried, and a stop sent before a read
 * begins. Each test builds its own simulator and rig through startSite. The evidence comes from
 * both sides: return values and timings here, and the simulator's counts of the requests that
 * reached it.
 */
#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "discoveryrig.h"
#include "network/norvanetwork.h"
#include "registry/appsettings.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// The network manager seen from other threads, on the loopback tier: its getters read what the
// network thread writes while a discovery runs (run this test in the ThreadSanitizer build to see a
// race), and a stop requested from another thread ends the running procedure at its next wait.
class tst_norvanetwork_threads : public QObject
{
    Q_OBJECT
private slots:
    void gettersWhileDiscoveriesRun();
    void stopEndsTheRequestLoopAtOnce();
    void stopBeforeAProcedureSendsNothing();

private:
    // Members are destroyed in reverse order, so the rig goes before the simulator it talks to.
    struct Site
    {
        DeviceSimProcess sim;
        DiscoveryRig rig;
        QString pc;
    };
    std::unique_ptr<Site> startSite(const QStringList& devices);
};

// The simulator starts first because the rig's options need its hub and port. Returns null after a
// warning when either one does not start, so callers must check the pointer before using it.
std::unique_ptr<tst_norvanetwork_threads::Site> tst_norvanetwork_threads::startSite(const QStringList& devices)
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
    r.cards << DiscoveryRig::card(QStringLiteral("card0"), site->pc, QStringLiteral("255.0.0.0"),
                                  QStringLiteral("02:AA:00:00:00:10"));
    r.broadcastTarget = site->sim.hub();
    r.devicePort = site->sim.port();
    // The free port is looked up on the card's address, so that address has to be chosen first.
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

void tst_norvanetwork_threads::gettersWhileDiscoveriesRun()
{
    auto site = startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress()),
                           DeviceSimProcess::device(QStringLiteral("8113"), 101, DeviceSimProcess::newAddress())});
    QVERIFY(site);
    NorvaNetwork* network = site->rig.network;
    // Shared by the reader and the test thread, hence atomic. The reader only counts a wrong card
    // list; the assertion follows after the join.
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> oddCards{0};
    std::thread reader([&]() {
        while (!done) {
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
    // No QVERIFY may stand between the start of the thread and join(): its early return would
    // destroy a joinable std::thread, which terminates the program. A failed discovery therefore
    // only warns here.
    for (int i = 0; i < 3; ++i) {
        QString errorText;
        const bool found = site->rig.discover(1, {}, false, true, &errorText, 30000);
        if (!found)
            qWarning() << errorText;
    }
    done = true;
    reader.join();
    // Without at least one pass of the reader, a count of zero odd cards would prove nothing.
    QVERIFY(reads > 0);
    QCOMPARE(oddCards.load(), 0);
    QVERIFY(network->IsDevicesJoined());
    QCOMPARE(network->ChosenNetworkCardIndex(), 0);
}

void tst_norvanetwork_threads::stopEndsTheRequestLoopAtOnce()
{
    // The model request goes unanswered four times: its tries take seconds.
    auto site = startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress(),
                                                    {QStringLiteral("fault=drop:527:4")})});
    QVERIFY(site);
    QElapsedTimer sinceStop;
    bool stopped = false;
    // The timer fires only while this thread processes events, so it depends on discover doing
    // that while it waits.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&]() {
        // Holds the stop back until the simulator has counted the first 527 request, so that it
        // falls inside the running procedure. The flag keeps it to a single stop.
        if (stopped || site->sim.requestCount(0, 527) < 1)
            return;
        stopped = true;
        sinceStop.start();
        site->rig.network->RequestStop();
    });
    poll.start();
    QString errorText;
    bool finished = false;
    QVERIFY(!site->rig.discover(1, {}, false, true, &errorText, 30000, &finished));
    QVERIFY(finished);
    // sinceStop is started only in the timer's callback, so this check must come before its
    // elapsed time is used.
    QVERIFY(stopped);
    QVERIFY2(sinceStop.elapsed() < 1500, qPrintable(QString::number(sinceStop.elapsed())));
    QVERIFY(site->rig.network->IsStopRequested());
    // No try after the stop; the joined devices were released on the way out.
    QCOMPARE(site->sim.requestCount(0, 527), 1);
    QCOMPARE(site->sim.requestCount(0, 523), 1);
}

void tst_norvanetwork_threads::stopBeforeAProcedureSendsNothing()
{
    auto site =
        startSite({DeviceSimProcess::device(QStringLiteral("8107"), 100, DeviceSimProcess::newAddress())});
    QVERIFY(site);
    QString errorText;
    // The read below needs the device's configuration address, which is taken from the rig's list
    // after this discovery.
    QVERIFY(site->rig.discover(1, {}, false, true, &errorText, 30000));
    // The discovery may have sent 576 requests of its own, so the final check compares with this
    // count and not with zero.
    const int before = site->sim.requestCount(0, 576);
    const QString deviceIp = site->rig.devices.GetDeviceConfigurationIpAddress_String(100);
    QVERIFY(!deviceIp.isEmpty());
    site->rig.network->RequestStop();
    QByteArray image(64, '\0');
    // Starts as true, so the test also fails if the read never runs.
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
    // Together with the unchanged 576 count, this shows that the read gave up without sending a
    // request or sitting through its retries.
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(site->sim.requestCount(0, 576), before);
}

QTEST_MAIN(tst_norvanetwork_threads)
#include "tst_norvanetwork_threads.moc"
