#include "networkrig.h"
#include "settingsrig.h"

#include "common/devicesimprocess.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

// Identity changes from the device table (ID, IP, description) against the simulator on the
// loopback tier, the identity announcements 587 and 588 as every device receives them (the hub
// stands for the LAN broadcast), their bytes and payload CRCs, and the faults that make a change
// fail: silence, late and duplicated echoes.
class tst_norvanetwork_settings_identity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void idChange();
    void ipChange();
    void notEchoed_data();
    void notEchoed();
    void descriptionPartNotEchoed();
    void descriptionCharactersAbove255();
    void announcement587_data();
    void announcement587();
    void announcement588_data();
    void announcement588();
    void pausesAreReal();

private:
    QList<QJsonObject> newFrames(int device, int code) { return m_frames.since(device, code); }
    void change(int device, unsigned short id, unsigned short kind, const QVariant& value);
    QByteArray ipBytes(int device) const;
    // A device that took a new IP address (503) answers only there: it is given its own back, so
    // that the next cases find it where the site put it.
    void moveBack(int device, const QString& from);

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QVector<SettingsRig::SimDev> m_devs;
    QStringList m_addresses;
    SettingsRig::FrameLog m_frames{m_sim};
    std::unique_ptr<QSignalSpy> m_status;
    std::unique_ptr<QSignalSpy> m_enable;
    std::unique_ptr<QSignalSpy> m_messages;
    std::unique_ptr<QSignalSpy> m_putBack;
};

void tst_norvanetwork_settings_identity::initTestCase()
{
    m_devs = {
        {QStringLiteral("8107"), 100, 16, 0xBB, QStringLiteral("02:00:00:00:31:00"), QStringLiteral("Gate")},
        {QStringLiteral("8127"), 101, 20, 0xCC, QStringLiteral("02:00:00:00:31:01"), QStringLiteral("IO")},
        {QStringLiteral("8113"), 102, 17, 0xAA, QStringLiteral("02:00:00:00:31:02"), QStringLiteral("Flat")},
    };
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.25, &error), qPrintable(error));
    m_status = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ChangeStatusLabelText);
    m_enable = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::EnableDisableMainWindow);
    m_messages = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ViewMessageBox);
    m_putBack = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::SetPrecedentValueOnDevicesTable);
}

void tst_norvanetwork_settings_identity::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_settings_identity::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    for (int i = 0; i < m_devs.size(); ++i) {
        const SettingsRig::SimDev& d = m_devs.at(i);
        QVERIFY(!m_sim.command(QStringLiteral("set %1 id %2").arg(i).arg(d.id)).isEmpty());
        QVERIFY(!m_sim.command(QStringLiteral("set %1 description %2").arg(i).arg(d.description)).isEmpty());
        QVERIFY(!m_sim.command(QStringLiteral("set %1 imageip %2").arg(i).arg(m_addresses.at(i))).isEmpty());
        SettingsRig::listDevice(m_rig, d, m_addresses.at(i));
    }
    m_frames.mark(m_devs.size());
    SettingsRig::setRelayNames(m_rig.devices, m_devs[0].mac, QStringLiteral("Door"), QStringLiteral("Gate 2"));
    SettingsRig::setRelayNames(m_rig.devices, m_devs[1].mac, QStringLiteral("Out 1"), QStringLiteral("Out 2"));
    for (QSignalSpy* spy : {m_status.get(), m_enable.get(), m_messages.get(), m_putBack.get()})
        spy->clear();
}

QByteArray tst_norvanetwork_settings_identity::ipBytes(int device) const
{
    unsigned char ip[4] = {};
    const QStringList parts = m_addresses.at(device).split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        ip[i] = static_cast<unsigned char>(parts.value(i).toUInt());
    return QByteArray(reinterpret_cast<const char*>(ip), 4);
}

void tst_norvanetwork_settings_identity::moveBack(int device, const QString& from)
{
    const QByteArray ip = ipBytes(device);
    Command c;
    c.Build_SetDeviceIP(reinterpret_cast<const unsigned char*>(ip.constData()),
                        static_cast<unsigned short>(m_sim.info(device).value(QStringLiteral("id")).toInt()));
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress(DeviceSimProcess::newAddress()), 0));
    pc.writeDatagram(c.ToByteArray(), QHostAddress(from), m_sim.port());
    const QString home = m_addresses.at(device);
    QVERIFY(QTest::qWaitFor(
        [&] { return m_sim.info(device).value(QStringLiteral("address")).toString() == home; }, 5000));
}

void tst_norvanetwork_settings_identity::change(int device, unsigned short id, unsigned short kind,
                                               const QVariant& value)
{
    const QString mac = m_devs.at(device).mac;
    QVERIFY(m_rig.runInWorker(
        [&]() { m_rig.net->OnNorvaDeviceParamChangedFromMainWindow(mac, id, kind, value); }));
}

void tst_norvanetwork_settings_identity::idChange()
{
    change(0, 7, 0, QVariant::fromValue<unsigned short>(7));
    // The device took the new ID, and only then the list.
    QCOMPARE(m_sim.info(0).value(QStringLiteral("id")).toInt(), 7);
    QCOMPARE(m_rig.devices.GetDeviceParameter_DeviceID(m_devs[0].mac), static_cast<unsigned short>(7));
    QCOMPARE(newFrames(0, 502).size(), 1);
    // Every device heard the announcement: current ID 100, new ID 7.
    for (int i = 0; i < m_devs.size(); ++i) {
        const QList<QJsonObject> announced = newFrames(i, 587);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().value(QStringLiteral("param1")).toInt(), 1);
        QVERIFY(announced.first().value(QStringLiteral("broadcast")).toBool());
        QVERIFY(announced.first().value(QStringLiteral("payloadCrcOk")).toBool());
    }
    QByteArray expected(85, '\0');
    expected[0] = char(100);
    expected.replace(2, 4, ipBytes(0));
    expected.replace(6, 4, QByteArray("Gate"));
    expected.replace(38, 6, QByteArray::fromHex("020000003100"));
    expected[44] = char(0xBB);
    expected[45] = 7;
    const quint16 crc = SettingsRig::xmodem(expected.left(83));
    expected[83] = char(crc & 0xFF);
    expected[84] = char(crc >> 8);
    QCOMPARE(SettingsRig::payloadOf(newFrames(2, 587).first()).toHex(), expected.toHex());
    QCOMPARE(SettingsRig::texts(*m_status), (QStringList{QStringLiteral("UPDATING..."), QString()}));
    QCOMPARE(m_enable->size(), 2);
    QCOMPARE(m_enable->first().at(0).toBool(), false);
    QCOMPARE(m_enable->last().at(0).toBool(), true);
    QVERIFY(m_messages->isEmpty());
    QVERIFY(m_putBack->isEmpty());
}

void tst_norvanetwork_settings_identity::ipChange()
{
    const QString newAddress = DeviceSimProcess::newAddress();
    const QStringList parts = newAddress.split(QLatin1Char('.'));
    QByteArray ip;
    for (const QString& p : parts)
        ip.append(char(p.toUInt()));
    change(2, 102, 1, ip);
    QCOMPARE(m_sim.info(2).value(QStringLiteral("imageIp")).toString(), newAddress);
    QCOMPARE(newFrames(2, 503).size(), 1);
    QCOMPARE(SettingsRig::paramsOf(newFrames(2, 503).first()).left(4), ip);
    const NorvaDevice record = m_rig.devices.GetDeviceInfo(m_devs[2].mac);
    QCOMPARE(record.IpAddress_Str, newAddress);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.IpAddress), 4), ip);
    // Commands still go to the configuration address.
    QCOMPARE(record.ConfigurationIpAddress_Str, m_addresses.at(2));
    const QList<QJsonObject> announced = newFrames(0, 587);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().value(QStringLiteral("param1")).toInt(), 2);
    const QByteArray payload = SettingsRig::payloadOf(announced.first());
    QCOMPARE(payload.mid(2, 4), ipBytes(2));  // current
    QCOMPARE(payload.mid(45, 2), QByteArray(2, '\0'));
    QCOMPARE(payload.mid(47, 4), ip);          // new
    QCOMPARE(payload.mid(51, 32), QByteArray(32, '\0'));
    QCOMPARE(m_sim.info(2).value(QStringLiteral("address")).toString(), newAddress);
    moveBack(2, newAddress);
}

void tst_norvanetwork_settings_identity::notEchoed_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("newId"); // each row its own: a late echo of one row never matches the next
    const QString id = QStringLiteral("An error was occurred while setting parameter Device ID");
    const QString ip = QStringLiteral("An error was occurred while setting parameter Device IP");
    QTest::newRow("ID silent") << "drop:502:1" << 0 << false << id << 9;
    QTest::newRow("IP silent") << "drop:503:1" << 1 << false << ip << 101;
    // A late echo (past the 4000 ms wait, scaled here to 1000 ms) does not confirm.
    QTest::newRow("ID late") << "delay:502:1600" << 0 << false << id << 10;
    QTest::newRow("ID spoiled") << "badcrc:502:1" << 0 << false << id << 11;
    // A duplicated echo confirms once and does no harm.
    QTest::newRow("ID duplicated") << "dup:502:1" << 0 << true << QString() << 12;
}

void tst_norvanetwork_settings_identity::notEchoed()
{
    QFETCH(QString, fault);
    QFETCH(int, kind);
    QFETCH(bool, changed);
    QFETCH(QString, text);
    QFETCH(int, newId);
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 %1").arg(fault)).isEmpty());
    const QString newAddress = DeviceSimProcess::newAddress();
    QByteArray ip;
    for (const QString& p : newAddress.split(QLatin1Char('.')))
        ip.append(char(p.toUInt()));
    const unsigned short id = static_cast<unsigned short>(newId);
    if (kind == 0)
        change(1, id, 0, QVariant::fromValue<unsigned short>(id));
    else
        change(1, id, 1, ip);
    const NorvaDevice record = m_rig.devices.GetDeviceInfo(m_devs[1].mac);
    QCOMPARE(record.DeviceID, changed ? id : static_cast<unsigned short>(101));
    QCOMPARE(record.IpAddress_Str, m_addresses.at(1));
    if (changed) {
        QVERIFY(m_messages->isEmpty());
        QCOMPARE(newFrames(0, 587).size(), 1);
        return;
    }
    QCOMPARE(SettingsRig::texts(*m_messages), QStringList{text});
    QCOMPARE(m_messages->first().at(1).value<unsigned char>(), static_cast<unsigned char>(2));
    QCOMPARE(m_putBack->size(), 1);
    QCOMPARE(m_putBack->first().at(0).value<unsigned short>(), static_cast<unsigned short>(kind));
    QCOMPARE(m_putBack->first().at(1).toString(), m_devs[1].mac);
    QVERIFY(m_enable->last().at(0).toBool());
    QCOMPARE(m_status->last().at(0).toString(), QString());
    QVERIFY(newFrames(0, 587).isEmpty());
    QCOMPARE(newFrames(1, kind == 0 ? 502 : 503).size(), 1); // sent once, never again
    if (kind == 1)
        moveBack(1, newAddress); // it took the address, though its echo was lost
}

void tst_norvanetwork_settings_identity::descriptionPartNotEchoed()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 drop:535:1")).isEmpty());
    change(0, 100, 3, QStringLiteral("Main entrance of the building"));
    QCOMPARE(newFrames(0, 533).size(), 1);
    QCOMPARE(newFrames(0, 534).size(), 1);
    QCOMPARE(newFrames(0, 535).size(), 1);
    QCOMPARE(newFrames(0, 536).size(), 0);
    QCOMPARE(SettingsRig::texts(*m_messages),
             QStringList{QStringLiteral("An error was occurred while setting parameter DEVICE_DESCRIPTION 3")});
    QCOMPARE(m_putBack->first().at(0).value<unsigned short>(), static_cast<unsigned short>(3));
    QCOMPARE(m_rig.devices.GetDeviceParameter_DeviceDescription_Str(m_devs[0].mac), QStringLiteral("Gate"));
    QVERIFY(newFrames(1, 587).isEmpty());
    QVERIFY(m_enable->last().at(0).toBool());
    QCOMPARE(m_status->last().at(0).toString(), QString());
}

void tst_norvanetwork_settings_identity::descriptionCharactersAbove255()
{
    // "Ga\u20ACe street, block 4" : a character above code 255 travels as its code-page byte (the
    // euro sign is 0x80 in Windows-1252), never as a 0 that would cut the text on the device.
    const QString description = QStringLiteral("Ga") + QChar(0x20AC) + QStringLiteral("e street, block 4");
    change(0, 100, 3, description);
    QVERIFY(m_messages->isEmpty());
    QCOMPARE(SettingsRig::paramsOf(newFrames(0, 533).first()), QByteArray("Ga\x80" "e str", 8));
    QCOMPARE(SettingsRig::paramsOf(newFrames(0, 534).first()), QByteArray("eet, blo"));
    QCOMPARE(SettingsRig::paramsOf(newFrames(0, 535).first()), QByteArray("ck 4\0\0\0\0", 8));
    QCOMPARE(SettingsRig::paramsOf(newFrames(0, 536).first()), QByteArray(8, '\0'));
    const QByteArray payload = SettingsRig::payloadOf(newFrames(1, 587).first());
    QCOMPARE(payload.mid(51, 21), QByteArray("Ga\x80" "e street, block 4", 21));
    QCOMPARE(int(payload.at(44)), int(char(0xBB)));
    QCOMPARE(m_rig.devices.GetDeviceParameter_DeviceDescription_Str(m_devs[0].mac), description);
}

void tst_norvanetwork_settings_identity::announcement587_data()
{
    QTest::addColumn<QString>("newId");
    QTest::addColumn<QString>("newIp");
    QTest::addColumn<QString>("newDescription");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QByteArray>("newFields"); // bytes 45 to 82
    QByteArray onlyDescription(38, '\0');
    onlyDescription.replace(6, 5, QByteArray("Porch"));
    QTest::newRow("description only") << QString() << QString() << "Porch" << 4 << onlyDescription;
    QByteArray longDescription(38, '\0');
    longDescription.replace(6, 31, QByteArray("0123456789012345678901234567890"));
    QTest::newRow("40 characters") << QString() << QString() << "0123456789012345678901234567890123456789" << 4
                                   << longDescription;
    QByteArray all(38, '\0');
    all[0] = char(0x39); // 12345 = 0x3039, low byte first
    all[1] = char(0x30);
    all.replace(2, 4, QByteArray::fromHex("0a141e28"));
    all.replace(6, 1, QByteArray("X"));
    QTest::newRow("all three") << "12345" << "10.20.30.40" << "X" << 7 << all;
    QTest::newRow("none") << QString() << QString() << QString() << 0 << QByteArray(38, '\0');
}

void tst_norvanetwork_settings_identity::announcement587()
{
    QFETCH(QString, newId);
    QFETCH(QString, newIp);
    QFETCH(QString, newDescription);
    QFETCH(int, flags);
    QFETCH(QByteArray, newFields);
    const QString mac = m_devs[2].mac;
    QVERIFY(m_rig.runInWorker(
        [&]() { m_rig.net->SendDeviceIdentityPacket_587(mac, newId, newIp, newDescription); }));
    const QList<QJsonObject> announced = newFrames(0, 587);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().value(QStringLiteral("param1")).toInt(), flags);
    QCOMPARE(announced.first().value(QStringLiteral("param2")).toInt(), 0);
    QCOMPARE(announced.first().value(QStringLiteral("destination")).toInt(), 0xFFFF);
    const QByteArray payload = SettingsRig::payloadOf(announced.first());
    QCOMPARE(payload.size(), 85);
    QCOMPARE(payload.left(2), QByteArray::fromHex("6600")); // 102
    QCOMPARE(payload.mid(2, 4), ipBytes(2));
    QCOMPARE(payload.mid(6, 32), QByteArray("Flat") + QByteArray(28, '\0'));
    QCOMPARE(payload.mid(38, 6), QByteArray::fromHex("020000003102"));
    QCOMPARE(int(uint8_t(payload.at(44))), 0xAA);
    QCOMPARE(payload.mid(45, 38).toHex(), newFields.toHex());
    const quint16 crc = SettingsRig::xmodem(payload.left(83));
    QCOMPARE(int(uint8_t(payload.at(83))), int(crc & 0xFF));
    QCOMPARE(int(uint8_t(payload.at(84))), int(crc >> 8));
}

void tst_norvanetwork_settings_identity::announcement588_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("name1At");
    QTest::addColumn<QByteArray>("name1");
    QTest::addColumn<int>("name2At");
    QTest::addColumn<QByteArray>("name2");
    QTest::addColumn<int>("flags"); // -1: no frame
    QTest::addColumn<QString>("message");
    QTest::newRow("8107 names unchanged") << 0 << 5632 + 208 << QByteArray("Door") << 5632 + 256
                                          << QByteArray("Gate 2") << -1 << QString();
    QTest::newRow("8107 relay 1 renamed") << 0 << 5632 + 208 << QByteArray("Front") << 5632 + 256
                                          << QByteArray("Gate 2") << 1 << QString();
    QTest::newRow("8127 OUT2 renamed") << 1 << 1280 + 6 << QByteArray("Out 1") << 1360 + 6 << QByteArray("Lift")
                                       << 2 << QString();
    QTest::newRow("intercom never") << 2 << 0 << QByteArray() << 0 << QByteArray() << -1 << QString();
    QTest::newRow("door panel of no known model") << 3 << 0 << QByteArray() << 0 << QByteArray() << -1
                                                  << "RIEMPIRE!!!";
}

void tst_norvanetwork_settings_identity::announcement588()
{
    QFETCH(int, device);
    QFETCH(int, name1At);
    QFETCH(QByteArray, name1);
    QFETCH(int, name2At);
    QFETCH(QByteArray, name2);
    QFETCH(int, flags);
    QFETCH(QString, message);
    QString mac;
    unsigned short modelId = 0;
    if (device == 3) {
        // A record of type 0xBB whose model ID no model has.
        mac = QStringLiteral("02:00:00:00:31:09");
        m_rig.addDevice(mac, 109, 99, 0xBB, m_addresses.at(0));
    } else {
        mac = m_devs.at(device).mac;
        modelId = m_devs.at(device).modelId;
    }
    QByteArray image(modelId == 20 ? 8192 : 32768, '\0');
    if (name1At)
        image.replace(name1At, name1.size(), name1);
    if (name2At)
        image.replace(name2At, name2.size(), name2);
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    QElapsedTimer t;
    t.start();
    QVERIFY(m_rig.runInWorker([&]() {
        m_rig.net->SendDeviceIdentityPacket_588(mac, QStringLiteral("258"), QStringLiteral("10.1.2.3"),
                                                QStringLiteral("Desc"),
                                                reinterpret_cast<const unsigned char*>(image.constData()),
                                                uint32_t(image.size()));
    }));
    QCOMPARE(SettingsRig::texts(messages), message.isEmpty() ? QStringList() : QStringList{message});
    const QList<QJsonObject> announced = newFrames(2, 588);
    if (flags < 0) {
        QVERIFY(announced.isEmpty());
        return;
    }
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().value(QStringLiteral("param1")).toInt(), 0);
    QCOMPARE(announced.first().value(QStringLiteral("param2")).toInt(), int(modelId));
    QByteArray expected(112, '\0');
    expected[0] = 0x02; // 258, low byte first
    expected[1] = 0x01;
    expected.replace(2, 4, QByteArray::fromHex("0a010203"));
    expected.replace(6, 4, QByteArray("Desc"));
    expected.replace(38, 6, QByteArray::fromHex(mac.toLatin1().replace(':', "")));
    expected[44] = char(m_devs.at(device).type);
    expected[45] = char(flags);
    if (flags & 1)
        expected.replace(46, name1.size(), name1);
    if (flags & 2)
        expected.replace(78, name2.size(), name2);
    const quint16 crc = SettingsRig::xmodem(expected.left(110));
    expected[110] = char(crc & 0xFF);
    expected[111] = char(crc >> 8);
    const QByteArray payload = SettingsRig::payloadOf(announced.first());
    QCOMPARE(payload.toHex(), expected.toHex());
    QVERIFY(announced.first().value(QStringLiteral("payloadCrcOk")).toBool());
}

void tst_norvanetwork_settings_identity::pausesAreReal()
{
    // With the real pauses: 2000 ms after the announcement and 400 ms at the end.
    PlatformDelay::setScale(1.0);
    QElapsedTimer t;
    t.start();
    change(0, 100, 3, QStringLiteral("Hall"));
    const qint64 elapsed = t.elapsed();
    PlatformDelay::setScale(0.05);
    QVERIFY(m_messages->isEmpty());
    QVERIFY2(elapsed >= 2400, qPrintable(QString::number(elapsed)));
    const QList<QJsonObject> announced = newFrames(0, 587);
    QCOMPARE(announced.size(), 1);
    // The last part was confirmed before the announcement went out.
    const double announcedAt = announced.first().value(QStringLiteral("t")).toDouble();
    QVERIFY(newFrames(0, 536).first().value(QStringLiteral("t")).toDouble() <= announcedAt);
}

QTEST_MAIN(tst_norvanetwork_settings_identity)
#include "tst_norvanetwork_settings_identity.moc"
