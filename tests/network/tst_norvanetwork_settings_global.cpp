#include "networkrig.h"
#include "settingsrig.h"

#include "common/devicesimprocess.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// Global parameters, date and time and the relay trigger against the simulator on the loopback
// tier: the two byte orders (set commands low byte first, answers 509 and 512 high byte first),
// answers from the wrong device or none, the broadcasts and their order, and one update with the
// real pauses.
class tst_norvanetwork_settings_global : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void setThenReadBack_data();
    void setThenReadBack();
    void readFailures_data();
    void readFailures();
    void noInitialisedDevice();
    void dateAndTimeOnly();
    void fullUpdateWithRealPauses();
    void relayTrigger_data();
    void relayTrigger();

private:
    void update(unsigned short calling, unsigned short ringing, const QDateTime& when, bool dateOnly);
    QList<QJsonObject> newFrames(int device, int code) { return m_frames.since(device, code); }

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QStringList m_addresses;
    SettingsRig::FrameLog m_frames{m_sim};
};

void tst_norvanetwork_settings_global::initTestCase()
{
    // The uninitialised device sorts first by MAC; the first initialised one is asked.
    const QVector<SettingsRig::SimDev> devices{
        {QStringLiteral("8113"), 65535, 17, 0xAA, QStringLiteral("02:00:00:00:35:00")},
        {QStringLiteral("8107"), 160, 16, 0xBB, QStringLiteral("02:00:00:00:35:01")}};
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, devices, &m_addresses, 1.0, &error), qPrintable(error));
}

void tst_norvanetwork_settings_global::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_settings_global::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, 2));
    m_frames.mark(2);
}

void tst_norvanetwork_settings_global::update(unsigned short calling, unsigned short ringing, const QDateTime& when,
                                              bool dateOnly)
{
    QSignalSpy done(m_rig.net, &NorvaNetwork::GlobalParamsUpdated);
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnUpdateDevicesGlobalParams(calling, ringing, when, dateOnly); }));
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().at(0).toBool(), dateOnly);
}

void tst_norvanetwork_settings_global::setThenReadBack_data()
{
    QTest::addColumn<int>("calling");
    QTest::addColumn<int>("ringing");
    QTest::addColumn<QByteArray>("callingParams"); // header bytes 8-15 of the 507 frame
    QTest::newRow("300 and 30") << 300 << 30 << QByteArray::fromHex("2c01000000000000");
    QTest::newRow("60 and 120") << 60 << 120 << QByteArray::fromHex("3c00000000000000");
    QTest::newRow("900 and 10") << 900 << 10 << QByteArray::fromHex("8403000000000000");
}

void tst_norvanetwork_settings_global::setThenReadBack()
{
    QFETCH(int, calling);
    QFETCH(int, ringing);
    QFETCH(QByteArray, callingParams);
    update(static_cast<unsigned short>(calling), static_cast<unsigned short>(ringing),
           QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), false);
    QCOMPARE(m_sim.info(1).value(QStringLiteral("callingMaxTime")).toInt(), calling);
    QCOMPARE(m_sim.info(1).value(QStringLiteral("ringingMaxTime")).toInt(), ringing);
    // 507, 510, 513 in this order, each broadcast.
    QStringList order;
    for (const QJsonObject& f : newFrames(1, -1)) {
        order << QString::number(f.value(QStringLiteral("code")).toInt());
        QVERIFY(f.value(QStringLiteral("broadcast")).toBool());
        QCOMPARE(f.value(QStringLiteral("destination")).toInt(), 0xFFFF);
    }
    QCOMPARE(order, (QStringList{QStringLiteral("507"), QStringLiteral("510"), QStringLiteral("513")}));
    QCOMPARE(SettingsRig::paramsOf(newFrames(1, 507).first()), callingParams);
    // Day, month, two-digit year, hour, minute, second, 0, flag 0.
    QCOMPARE(SettingsRig::paramsOf(newFrames(1, 513).first()), QByteArray::fromHex("1d0218173b3a0000"));

    QSignalSpy shown(m_rig.net, &NorvaNetwork::Show_GlobalParamsForm);
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnGetGlobalParamsAndShowForm(); }));
    QVERIFY(messages.isEmpty());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(int(m_rig.devices.GetDevicesGlobalParams()->Get_CallingMaxTime()), calling);
    QCOMPARE(int(m_rig.devices.GetDevicesGlobalParams()->Get_RingingMaxTime()), ringing);
    // Asked of the first initialised device, at its configuration address.
    QCOMPARE(newFrames(1, 508).size(), 1);
    QCOMPARE(newFrames(1, 508).first().value(QStringLiteral("destination")).toInt(), 160);
    QVERIFY(newFrames(0, 508).isEmpty());
}

void tst_norvanetwork_settings_global::readFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("callingKept");
    const QString step1 = QStringLiteral("Error while retrieve value of global parameters (step 1)");
    const QString step2 = QStringLiteral("Error while retrieve value of global parameters (step 2)");
    QTest::newRow("509 silent") << "drop:508:1" << step1 << false;
    QTest::newRow("509 from another device") << "wrongid:508:161" << step1 << false;
    // One try: an answer later than the 100 ms wait (scaled to 50 ms here) is missing.
    QTest::newRow("509 late") << "delay:508:400" << step1 << false;
    QTest::newRow("512 silent") << "drop:511:1" << step2 << true;
    QTest::newRow("512 spoiled") << "badcrc:511:1" << step2 << true;
}

void tst_norvanetwork_settings_global::readFailures()
{
    QFETCH(QString, fault);
    QFETCH(QString, text);
    QFETCH(bool, callingKept);
    update(240, 50, QDateTime::currentDateTime(), false);
    m_rig.devices.GetDevicesGlobalParams()->Set_CallingMaxTime(1);
    m_rig.devices.GetDevicesGlobalParams()->Set_RingingMaxTime(1);
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 %1").arg(fault)).isEmpty());
    QSignalSpy shown(m_rig.net, &NorvaNetwork::Show_GlobalParamsForm);
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnGetGlobalParamsAndShowForm(); }));
    QCOMPARE(shown.size(), 0);
    QCOMPARE(SettingsRig::texts(messages), QStringList{text});
    QCOMPARE(messages.first().at(1).value<unsigned char>(), static_cast<unsigned char>(3));
    // The first value read stays when the second read fails.
    QCOMPARE(int(m_rig.devices.GetDevicesGlobalParams()->Get_CallingMaxTime()), callingKept ? 240 : 1);
    QCOMPARE(int(m_rig.devices.GetDevicesGlobalParams()->Get_RingingMaxTime()), 1);
    QTest::qWait(500); // a late answer of this row lands before the next row asks
}

void tst_norvanetwork_settings_global::noInitialisedDevice()
{
    {
        QMutexLocker lock(m_rig.devices.GetMutex());
        NorvaDevice d = m_rig.devices.GetDeviceList()->value(QStringLiteral("02:00:00:00:35:01"));
        d.DeviceID = 65535;
        (*m_rig.devices.GetDeviceList())[d.MacAddress_Str] = d;
    }
    QSignalSpy shown(m_rig.net, &NorvaNetwork::Show_GlobalParamsForm);
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnGetGlobalParamsAndShowForm(); }));
    m_rig.devices.SetDeviceParameter_DeviceID(QStringLiteral("02:00:00:00:35:01"), 160);
    QCOMPARE(shown.size(), 0);
    QCOMPARE(SettingsRig::texts(messages), QStringList{QStringLiteral("No already initialized Norva Devices detected!")});
    QVERIFY(newFrames(0, 508).isEmpty());
    QVERIFY(newFrames(1, 508).isEmpty());
}

void tst_norvanetwork_settings_global::dateAndTimeOnly()
{
    update(123, 45, QDateTime(QDate(2031, 12, 1), QTime(7, 5, 9)), true);
    QCOMPARE(newFrames(1, -1).size(), 1);
    QCOMPARE(SettingsRig::paramsOf(newFrames(1, 513).first()), QByteArray::fromHex("010c1f0705090000"));
    QCOMPARE(m_sim.info(1).value(QStringLiteral("dateTime")).toString(), QStringLiteral("010c1f0705090000"));
    // Uninitialised devices hear it too.
    QCOMPARE(newFrames(0, 513).size(), 1);
}

void tst_norvanetwork_settings_global::fullUpdateWithRealPauses()
{
    PlatformDelay::setScale(1.0);
    QElapsedTimer t;
    t.start();
    update(70, 20, QDateTime::currentDateTime(), false);
    const qint64 elapsed = t.elapsed();
    PlatformDelay::setScale(0.05);
    // 1200 + 1200 + 800 ms after the three broadcasts.
    QVERIFY2(elapsed >= 3200, qPrintable(QString::number(elapsed)));
    const QList<QJsonObject> frames = newFrames(1, -1);
    QCOMPARE(frames.size(), 3);
    const double gap1 = frames.at(1).value(QStringLiteral("t")).toDouble() - frames.at(0).value(QStringLiteral("t")).toDouble();
    const double gap2 = frames.at(2).value(QStringLiteral("t")).toDouble() - frames.at(1).value(QStringLiteral("t")).toDouble();
    QVERIFY2(gap1 >= 1190 && gap2 >= 1190, qPrintable(QStringLiteral("%1 %2").arg(gap1).arg(gap2)));
}

void tst_norvanetwork_settings_global::relayTrigger_data()
{
    QTest::addColumn<int>("relay");
    QTest::newRow("relay 1") << 1;
    QTest::newRow("relay 2") << 2;
    QTest::newRow("relay 7 goes unchanged") << 7;
}

void tst_norvanetwork_settings_global::relayTrigger()
{
    QFETCH(int, relay);
    QVERIFY(m_rig.runInWorker(
        [&]() { m_rig.net->OnTrigRemoteRelay(160, m_addresses[1], static_cast<uint32_t>(relay)); }));
    QTRY_VERIFY(!newFrames(1, 6).isEmpty());
    const QJsonObject f = newFrames(1, 6).first();
    QCOMPARE(f.value(QStringLiteral("destination")).toInt(), 160);
    QVERIFY(!f.value(QStringLiteral("broadcast")).toBool());
    QCOMPARE(SettingsRig::paramsOf(f), QByteArray(1, char(relay)) + QByteArray(7, '\0'));
    const QJsonArray relays = m_sim.info(1).value(QStringLiteral("relayTriggers")).toArray();
    QCOMPARE(relays.last().toInt(), relay);
    QVERIFY(newFrames(0, 6).isEmpty());
}

QTEST_MAIN(tst_norvanetwork_settings_global)
#include "tst_norvanetwork_settings_global.moc"
