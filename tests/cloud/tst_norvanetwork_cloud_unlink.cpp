/*
 * Runs the unlink slots of NorvaNetwork in the rig's worker while the test's thread stays free to
 * answer the login request, then inspects what was left behind. init() brings the shared rig,
 * simulator and cloud peer to a state with site ID 0 in the first three devices, and a test calls
 * link() to give the devices it needs a nonzero site ID. The effects are read from four places:
 * the device images and files, the frames logged since init(), the requests the cloud peer
 * received, and the signals caught by the two spies. Offsets into the images are written out as
 * numbers here, so a change of the layout has to be repeated in these constants.
 */
#include "network/settingsrig.h"

#include "cloud/norvacloudclient.h"
#include "common/cloudpeerprocess.h"
#include "common/devicesimprocess.h"
#include "common/testimage.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The installer's side: the login the unlink of the site asks for, answered from the test's thread
// over a blocking connection as the main window would.
class LoginAnswer : public QObject
{
    Q_OBJECT
public:
    // Shared by all tests of the class, so init() sets both fields back. A refused login is
    // counted too, as the count goes up before the refusal.
    bool succeeds = true;
    int asked = 0;

public slots:
    // With succeeds off, the answer is false and no client is created. Otherwise the result comes
    // from the static login state, which outlives the local client; init() therefore logs out
    // before the next test.
    bool makeLogin()
    {
        ++asked;
        if (!succeeds)
            return false;
        NorvaCloudClient client;
        client.LoginToServer(QStringLiteral("installer"), QStringLiteral("pw"));
        return NorvaCloudClient::IsUserLoggedIn();
    }
};

namespace {

// Literal places of the settings the unlink resets.
const int k8107Cloud = 9984;   // site ID (u32 BE) +0, unique code +16, binding code +64
const int k8107Sip = 6064;     // cloud SIP: server IP +240, ports +256.., expiry +260, enabled +352
const int k8107Mqtt = 0x24B0;  // client enabled; broker IP +1
// There are 44 flags, at 9332 to 9375, which end before k8107Mqtt at 9392.
const int k8107Buttons = 0x2474; // one cloud call flag per call button
const int k8106Cloud = 8704;
const int k8113Cloud = 0x2E50;
// One offset for the three models that link() prepares, unlike the cloud section, whose place
// differs per model.
const int kGatewayEnabled = 360;

// The body starts with "ok" or "ko"; after "ko" a second line carries the reason, which decides
// between the outcomes in unlinkOne8107_data().
QJsonObject answer(const QString& body)
{
    return QJsonObject{{QStringLiteral("body"), body}};
}

// A "sip_address_book_table" of `rows` rows: header, rows with every byte set and the cloud flag
// (byte 32) on, trailer.
QByteArray addressBook(int rows)
{
    // Row k is filled with 0x40 + k, so neighbouring rows differ and the flag value 1 stands out
    // from the fill. Twelve rows give 160 + 12 * 48 + 11 = 747 bytes, the size
    // unlinkOne8106FileFirst() expects.
    QByteArray file(160, 'H');
    for (int k = 0; k < rows; ++k) {
        QByteArray row(48, char(0x40 + k));
        row[32] = 1;
        file += row;
    }
    return file + QByteArray(11, 'T');
}

} // namespace

// Unlinking one device and the whole site against simulated devices on the loopback tier and the
// HTTPS stand-in of the service: what each model gets back, the order of the writes, every answer
// of the service, and the failures of the site-wide run at each step.
class tst_norvanetwork_cloud_unlink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void unlinkOne8107_data();
    void unlinkOne8107();
    void unlinkOne8106FileFirst();
    void intercomChangesOnlyItsCloudSection();
    void alreadyUnlinked();
    void unlinkAll();
    void unlinkAllFailures_data();
    void unlinkAllFailures();

private:
    void link(int device, int cloudOffset, quint32 siteId, const QByteArray& uniqueCode);
    // Asks the simulator for the device's image, so a copy taken before a run can be compared with
    // one taken after it.
    QByteArray image(int device) { return m_sim.image(device); }
    // Frames a device received since the test began.
    int frames(int device, int code) { return m_log->since(device, code).size(); }
    QStringList texts() const { return SettingsRig::texts(*m_messages); }

    // Declared before the spies and the log, which are built from the simulator and the rig.
    // Members are destroyed in reverse order, so those go first.
    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    CloudPeerProcess m_cloud;
    LoginAnswer m_login;
    QTemporaryDir m_dir;
    QStringList m_addresses;
    QVector<SettingsRig::SimDev> m_devs;
    std::unique_ptr<QSignalSpy> m_messages;
    std::unique_ptr<QSignalSpy> m_finished;
    std::unique_ptr<SettingsRig::FrameLog> m_log;
};

void tst_norvanetwork_cloud_unlink::initTestCase()
{
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    // The scale is static state of the client, not of this test object, so cleanupTestCase() puts
    // it back to 1.0.
    NorvaCloudClient::setTimeLimitScale(0.05);
    QFile book(m_dir.filePath(QStringLiteral("book.bin")));
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write(addressBook(12));
    // Closing flushes the bytes to disk before the simulator is given the path.
    book.close();
    // The position in this list is the device number used by link(), image(), frames() and the
    // fault command. The unlink slot takes the ID instead: device 0 is ID 11, device 2 is ID 13.
    m_devs = {{QStringLiteral("8107"), 11, 16, 0xBB, QStringLiteral("02:00:00:00:20:01"), QString(),
               {QStringLiteral("fw=2.8.0")}},
              {QStringLiteral("8106"), 12, 26, 0xBB, QStringLiteral("02:00:00:00:20:02"), QString(),
               {QStringLiteral("file:sip_address_book_table=") + book.fileName()}},
              {QStringLiteral("8113"), 13, 17, 0xAA, QStringLiteral("02:00:00:00:20:03")},
              {QStringLiteral("8128"), 14, 23, 0xEE, QStringLiteral("02:00:00:00:20:04")}};
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.1, &error), qPrintable(error));
    // A blocking queued connection deadlocks if the signal is emitted in the receiver's own
    // thread. The unlink runs therefore have to go through runInWorker(), with this thread free to
    // execute the slot.
    connect(m_rig.net, &NorvaNetwork::MakeLogin, &m_login, &LoginAnswer::makeLogin, Qt::BlockingQueuedConnection);
    // The spies need m_rig.net, so they are made after the site has started.
    m_messages = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::ViewMessageBox);
    m_finished = std::make_unique<QSignalSpy>(m_rig.net, &NorvaNetwork::Operation__UnlinkDeviceFromNorvaCloud__Finished);
    m_log = std::make_unique<SettingsRig::FrameLog>(m_sim);
}

void tst_norvanetwork_cloud_unlink::cleanupTestCase()
{
    m_rig.stop();
    m_sim.stop();
    m_cloud.stop();
    NorvaCloudClient::setTimeLimitScale(1.0);
}

void tst_norvanetwork_cloud_unlink::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    m_messages->clear();
    m_finished->clear();
    m_login.succeeds = true;
    m_login.asked = 0;
    // The login state is static and would otherwise carry over from a test that logged in.
    NorvaCloudClient::Logout();
    // The default is a service that accepts everything; tests that need a refusal replace this
    // behaviour after init() has run.
    QVERIFY(m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))},
                                  {QStringLiteral("delete_device"), answer(QStringLiteral("ok"))}}));
    m_cloud.clearRequests();
    // Every device starts unlinked, with a gateway and a full address book.
    link(0, k8107Cloud, 0, "DEV_UNIQUE_CODE_");
    link(1, k8106Cloud, 0, "DEV_UNIQUE_CODE_");
    link(2, k8113Cloud, 0, "DEV_UNIQUE_CODE_");
    // Marked last, so that the frame counts of a test start after the preparation.
    m_log->mark(m_devs.size());
}

// Patches the device's current image and loads it back, so bytes not written here keep their
// values. Each replacement is as long as what it replaces, which keeps the image size and the
// later offsets. Site ID 0 makes an unlinked device, any other value used here a linked one.
void tst_norvanetwork_cloud_unlink::link(int device, int cloudOffset, quint32 siteId, const QByteArray& uniqueCode)
{
    QByteArray bytes = image(device);
    // Padding to eight hex digits gives four big-endian bytes whatever the value: 777 is 0x309,
    // becomes "00000309" and is stored as 00 00 03 09.
    bytes.replace(cloudOffset, 4, QByteArray::fromHex(QByteArray::number(siteId, 16).rightJustified(8, '0')));
    bytes.replace(cloudOffset + 16, uniqueCode.size() + 1, uniqueCode + '\0');
    // The code has 32 characters and a terminator, so the cloud section ends 64 + 33 = 97 bytes
    // after its start, the length intercomChangesOnlyItsCloudSection() allows.
    bytes.replace(cloudOffset + 64, 33, QByteArray("BINDING-CODE-OF-THE-SERVICE-0001") + '\0');
    // Set for site ID 0 as well, so alreadyUnlinked() also shows that an enabled gateway alone
    // does not make a device count as linked.
    bytes[kGatewayEnabled] = 1;
    // Device 0 is the 8107, whose SIP, MQTT and button settings the unlink resets as well. They
    // are given nonzero values so that the reset can be seen.
    if (device == 0) {
        bytes[k8107Sip + 352] = 1;
        bytes.replace(k8107Sip + 240, 4, QByteArray::fromHex("7F000102"));
        bytes[k8107Mqtt] = 1;
        bytes.replace(k8107Mqtt + 1, 4, QByteArray::fromHex("7F000101"));
        bytes[k8107Buttons + 1] = 1;
        // Flag 43 is the last of the 44, so a reset that stops short of the end is noticed.
        bytes[k8107Buttons + 43] = 1;
    }
    QFile f(m_dir.filePath(QStringLiteral("image%1.bin").arg(device)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QVERIFY(!m_sim.command(QStringLiteral("loadimage %1 %2").arg(device).arg(f.fileName())).isEmpty());
}

void tst_norvanetwork_cloud_unlink::unlinkOne8107_data()
{
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("trusted"); // the service's certificate
    const QString del = QStringLiteral("delete_device");
    QTest::newRow("removed") << QJsonObject{{del, answer(QStringLiteral("ok"))}} << true
                             << "Device Unlinked From the Norva Cloud" << true;
    // A "ko" that still counts as success: the service holds no such device, so the device's own
    // settings are reset all the same.
    QTest::newRow("the service does not know the code")
        << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"))}} << true
        << "Device Unlinked From the Norva Cloud" << true;
    QTest::newRow("wrong credentials")
        << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}} << false
        << "Norva Cloud Client: Wrong Credentials Error" << true;
    QTest::newRow("other refusal") << QJsonObject{{del, answer(QStringLiteral("ko\nBUSY"))}} << false
                                   << "Norva Cloud Client: General Error" << true;
    // The deletion itself would be accepted, so the expected error can come only from the empty
    // answer to "get".
    QTest::newRow("no internet") << QJsonObject{{QStringLiteral("get"), answer(QString())},
                                                {del, answer(QStringLiteral("ok"))}}
                                 << false << "Norva Cloud Client: No Internet Error" << true;
    QTest::newRow("certificate not verified")
        << QJsonObject{{del, answer(QStringLiteral("ok"))}} << false << "Certificate Not Verified!" << false;
}

// Each row links the 8107, sets one behaviour of the service and runs a single unlink. A failed
// row must leave the device untouched; a successful one must reset every cloud-related setting.
void tst_norvanetwork_cloud_unlink::unlinkOne8107()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(bool, result);
    QFETCH(QString, message);
    QFETCH(bool, trusted);
    link(0, k8107Cloud, 777, "UC00000000000011");
    QVERIFY(m_cloud.setBehaviour(behaviour));
    const QByteArray before = image(0);
    if (!trusted)
        NorvaCloudClient::setExtraCaCertificates({});
    // The certificates are static state of the client. The guard puts the peer's back on every way
    // out, including the early return a failed check makes.
    const auto trust = qScopeGuard([this] {
        NorvaCloudClient::setExtraCaCertificates(QSslCertificate::fromPath(m_cloud.caCertificatePath()));
    });
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartUnlinkDeviceFromNorvaCloud(11); }));
    // Checked before first(), which needs a non-empty list. The signal carries the device ID, the
    // result, the message and the image.
    QCOMPARE(m_finished->size(), 1);
    const QList<QVariant> f = m_finished->first();
    QCOMPARE(f.at(0).value<unsigned short>(), static_cast<unsigned short>(11));
    QCOMPARE(f.at(1).toBool(), result);
    QCOMPARE(f.at(2).toString(), message);
    const QByteArray after = image(0);
    // Comparing the images is not enough, since a write of identical bytes would pass; the absence
    // of 560 frames shows that no image block was sent.
    if (!result) {
        QCOMPARE(after, before);
        QCOMPARE(frames(0, 560), 0);
        return;
    }
    // value(0) yields an empty request when none arrived, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(m_cloud.requests(QStringLiteral("delete_device")).value(0).part(QStringLiteral("unique_code")),
             QStringLiteral("UC00000000000011"));
    // The image handed to the receiver of the signal must be the one the device now holds.
    QCOMPARE(f.at(3).toByteArray(), after);
    QCOMPARE(after.mid(k8107Cloud, 4), QByteArray(4, '\0'));
    QCOMPARE(after.mid(k8107Cloud + 16, 17), QByteArray("DEV_UNIQUE_CODE_") + '\0');
    QCOMPARE(after.mid(k8107Cloud + 64, 33), QByteArray("DEV_BINDING_CODE________________") + '\0');
    QCOMPARE(int(after.at(kGatewayEnabled)), 0);
    QCOMPARE(int(after.at(k8107Sip + 352)), 0);
    QCOMPARE(after.mid(k8107Sip + 240, 4), QByteArray(4, '\0'));
    // Not every field goes to zero: the port is big-endian, 0x13 * 256 + 0xC4 = 4864 + 196 = 5060,
    // and the expiry below becomes 1.
    QCOMPARE(after.mid(k8107Sip + 256, 2), QByteArray::fromHex("13C4")); // server port 5060
    QCOMPARE(int(after.at(k8107Sip + 260)), 1);
    QCOMPARE(int(after.at(k8107Mqtt)), 0);
    QCOMPARE(after.mid(k8107Mqtt + 1, 4), QByteArray(4, '\0'));
    QCOMPARE(after.mid(k8107Buttons, 44), QByteArray(44, '\0'));
}

void tst_norvanetwork_cloud_unlink::unlinkOne8106FileFirst()
{
    link(1, k8106Cloud, 5, "UC00000000000012");
    const QByteArray book = m_sim.file(1, QStringLiteral("sip_address_book_table"));
    QCOMPARE(book.size(), 747);
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartUnlinkDeviceFromNorvaCloud(12); }));
    QCOMPARE(m_finished->value(0).value(1).toBool(), true);
    const QByteArray after = m_sim.file(1, QStringLiteral("sip_address_book_table"));
    QCOMPARE(after.size(), 747);
    for (int i = 0; i < after.size(); ++i) {
        // True for byte 32 of each row: 192 for the first, then every 48 bytes up to 160 + 11 * 48
        // + 32 = 720 for the last. Every other byte, header and trailer included, must be as
        // before.
        const bool flag = i >= 160 && i < 160 + 12 * 48 && (i - 160) % 48 == 32;
        QVERIFY2(after.at(i) == (flag ? '\0' : book.at(i)), qPrintable(QString::number(i)));
    }
    QCOMPARE(int(after.at(192)), 0);
    QCOMPARE(int(after.at(720)), 0);
    // The file is written before the image.
    const QList<QJsonObject> all = m_log->since(1);
    // Keeping the last close and the first image block makes the comparison strict: any image
    // block sent before the file is finished fails it. If no block was sent, the index stays -1
    // and the check fails too.
    int lastFileClose = -1;
    int firstImageBlock = -1;
    for (int i = 0; i < all.size(); ++i) {
        const int code = all.at(i).value(QStringLiteral("code")).toInt();
        if (code == 603)
            lastFileClose = i;
        if (code == 560 && firstImageBlock < 0)
            firstImageBlock = i;
    }
    QVERIFY(lastFileClose >= 0);
    QVERIFY(firstImageBlock > lastFileClose);
    QCOMPARE(image(1).mid(k8106Cloud, 4), QByteArray(4, '\0'));
}

void tst_norvanetwork_cloud_unlink::intercomChangesOnlyItsCloudSection()
{
    link(2, k8113Cloud, 9, "UC00000000000013");
    const QByteArray before = image(2);
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartUnlinkDeviceFromNorvaCloud(13); }));
    QCOMPARE(m_finished->value(0).value(2).toString(), QStringLiteral("Device Unlinked From the Norva Cloud"));
    // Any changed byte outside the gateway flag and the 97 bytes from 11856 to 11952 fails, with
    // its offset in the message.
    for (int offset : changedOffsets(before, image(2)))
        QVERIFY2(offset == kGatewayEnabled || (offset >= k8113Cloud && offset < k8113Cloud + 97),
                 qPrintable(QString::number(offset)));
    QCOMPARE(image(2).mid(k8113Cloud, 4), QByteArray(4, '\0'));
}

// init() has left site ID 0, so the run ends early, yet it reports success with a message of its
// own.
void tst_norvanetwork_cloud_unlink::alreadyUnlinked()
{
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartUnlinkDeviceFromNorvaCloud(11); }));
    QCOMPARE(m_finished->value(0).value(1).toBool(), true);
    QCOMPARE(m_finished->value(0).value(2).toString(), QStringLiteral("Device yet disconnected from Norva Cloud"));
    // The image as read goes back to the dialog; nothing asked, nothing written.
    QCOMPARE(m_finished->value(0).value(3).toByteArray(), image(0));
    QCOMPARE(m_cloud.requests(QStringLiteral("delete_device")).size(), 0);
    QCOMPARE(frames(0, 560), 0);
}

void tst_norvanetwork_cloud_unlink::unlinkAll()
{
    link(0, k8107Cloud, 4, "UC00000000000011");
    link(1, k8106Cloud, 4, "UC00000000000012");
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartUnlinkDevicesFromNorvaCloud(); }));
    QCOMPARE(texts(), QStringList{QStringLiteral("Devices Correctly Unlinked From the Norva Cloud")});
    QCOMPARE(m_messages->first().at(1).value<unsigned char>(), static_cast<unsigned char>(1));
    // One login serves both removals.
    QCOMPARE(m_login.asked, 1);
    const QList<CloudPeerProcess::Request> removals = m_cloud.requests(QStringLiteral("delete_device"));
    QCOMPARE(removals.size(), 2);
    QCOMPARE(removals.at(0).part(QStringLiteral("unique_code")), QStringLiteral("UC00000000000011"));
    QCOMPARE(removals.at(1).part(QStringLiteral("unique_code")), QStringLiteral("UC00000000000012"));
    QCOMPARE(image(0).mid(k8107Cloud, 4), QByteArray(4, '\0'));
    QCOMPARE(image(1).mid(k8106Cloud, 4), QByteArray(4, '\0'));
    // The unlinked 8113 was read, not written; the IP interface not even read.
    QVERIFY(frames(2, 576) > 0);
    QCOMPARE(frames(2, 560), 0);
    QCOMPARE(frames(3, 576), 0);
    // Busy first, then one step per device, then closed.
    QVector<uint32_t> maxima;
    QVector<uint32_t> values;
    for (const ProgressLog::Entry& e : m_rig.progress.entries) {
        if (e.show) {
            QCOMPARE(e.label, QStringLiteral("Unlinking from Norva Cloud..."));
            maxima << e.maximum;
            values << e.value;
        }
    }
    // A maximum of 0 marks the busy entries. The total of 2 counts the linked devices, not the
    // four on the site.
    QCOMPARE(maxima, (QVector<uint32_t>{0, 0, 2, 2}));
    QCOMPARE(values, (QVector<uint32_t>{0, 0, 1, 2}));
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_cloud_unlink::unlinkAllFailures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    // In these rows 1 goes with runs that end without an error, a cancelled login included, and 3
    // with failures.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("removals");
    QTest::newRow("nothing linked") << "none linked" << "All devices were already disconnected from the Norva Cloud" << 1
                                    << 0;
    QTest::newRow("login cancelled") << "no login" << "Cancelled By The User" << 1 << 0;
    // The silent device comes after the two linked ones, yet no removal is expected: the devices
    // are all read before the first request to delete.
    QTest::newRow("a device does not answer") << "silent" << "Error Reading Device EEPROM" << 3 << 0;
    // Two removals, because the refused request reached the service as well.
    QTest::newRow("the second removal fails")
        << "second refused" << "Norva Cloud Client: Wrong Credentials Error" << 3 << 2;
}

void tst_norvanetwork_cloud_unlink::unlinkAllFailures()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(int, removals);
    if (situation != QLatin1String("none linked")) {
        link(0, k8107Cloud, 4, "UC00000000000011");
        link(1, k8106Cloud, 4, "UC00000000000012");
    }
    if (situation == QLatin1String("no login"))
        m_login.succeeds = false;
    // Device 2 is the 8113, which is not linked here; its silence still ends the whole run.
    if (situation == QLatin1String("silent"))
        QVERIFY(!m_sim.command(QStringLiteral("fault 2 silent")).isEmpty());
    if (situation == QLatin1String("second refused")) {
        // The answer is chosen by unique code: the 8107's falls to the default and is accepted,
        // the 8106's is refused.
        QVERIFY(m_cloud.setBehaviour(
            {{QStringLiteral("login"), answer(QStringLiteral("ok"))},
             {QStringLiteral("delete_device"),
              QJsonObject{{QStringLiteral("default"), answer(QStringLiteral("ok"))},
                          {QStringLiteral("by_code"),
                           QJsonObject{{QStringLiteral("UC00000000000012"),
                                        answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}}}}}}));
    }
    // Taken after the linking, so equality at the end means the 8106 kept its link, or its
    // unlinked state when nothing was linked.
    const QByteArray second = image(1);
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnStartUnlinkDevicesFromNorvaCloud(); }));
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(int(m_messages->first().at(1).value<unsigned char>()), kind);
    QCOMPARE(m_cloud.requests(QStringLiteral("delete_device")).size(), removals);
    // The device whose removal was refused, and every device when the run stopped before, keep their link.
    QCOMPARE(image(1), second);
    // A failure at the second device does not undo the first: the 8107 has already been reset and
    // stays unlinked.
    if (situation == QLatin1String("second refused"))
        QCOMPARE(image(0).mid(k8107Cloud, 4), QByteArray(4, '\0'));
    else
        QCOMPARE(frames(0, 560), 0);
    QVERIFY(!m_rig.progress.entries.isEmpty() && !m_rig.progress.entries.last().show);
}

QTEST_MAIN(tst_norvanetwork_cloud_unlink)
#include "tst_norvanetwork_cloud_unlink.moc"
