#include "networkrig.h"
#include "settingsrig.h"

#include "common/devicesimprocess.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QtTest>

// Writing back what an option dialog applied, online, against the simulator on the loopback tier:
// the changed files and the image compared byte for byte on the device, the announcements that
// follow an image, and the failures that stop the write (a file the device refuses, an image it
// does not take, an image shorter than the model's).
class tst_norvanetwork_settings_write : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void oneChangedFileAndNoImage();
    void imageAndAnnouncements_data();
    void imageAndAnnouncements();
    void secondOfThreeFilesFails();
    void imageRefused();
    void imageShorterThanTheModels();
    void tableWithoutFiles();

private:
    // The dialog's table: every listed file as the device holds it, then the local edits (of the
    // same length).
    NorvaDevice_FileManager table(int device, const QStringList& names,
                                  const QList<QPair<QString, QByteArray>>& edits = {});
    bool write(int device, bool writeImage, const QByteArray& image, uint32_t size,
               const NorvaDevice_FileManager& files);
    QList<QJsonObject> newFrames(int device, int code) { return m_frames.since(device, code); }

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QVector<SettingsRig::SimDev> m_devs;
    QStringList m_addresses;
    SettingsRig::FrameLog m_frames{m_sim};
};

namespace {
const QString kUsers = QStringLiteral("users_table");
const QString kTags = QStringLiteral("rfid_tags_table");
const QString kEvent = QStringLiteral("action_settings__in1__status_changed_to_on__standby_state");
} // namespace

void tst_norvanetwork_settings_write::initTestCase()
{
    m_devs = {
        {QStringLiteral("8107"), 130, 16, 0xBB, QStringLiteral("02:00:00:00:33:00"), QStringLiteral("Panel")},
        {QStringLiteral("8113"), 131, 17, 0xAA, QStringLiteral("02:00:00:00:33:01"), QStringLiteral("Panel")},
    };
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.5, &error), qPrintable(error));
    // The names a panel from the factory gives its relays, as the discovery lists them.
    SettingsRig::setRelayNames(m_rig.devices, m_devs[0].mac, QStringLiteral("Relay 1"),
                               QStringLiteral("Relay 2"));
}

void tst_norvanetwork_settings_write::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_settings_write::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    m_frames.mark(m_devs.size());
}

NorvaDevice_FileManager tst_norvanetwork_settings_write::table(int device, const QStringList& names,
                                                               const QList<QPair<QString, QByteArray>>& edits)
{
    NorvaDevice_FileManager files;
    for (const QString& name : names)
        files.AddFile(name, m_sim.file(device, name));
    for (const auto& e : edits)
        files.UpdateFile(e.first, true, false, e.second);
    return files;
}

bool tst_norvanetwork_settings_write::write(int device, bool writeImage, const QByteArray& image, uint32_t size,
                                            const NorvaDevice_FileManager& files)
{
    QSignalSpy result(m_rig.net, &NorvaNetwork::Write_EepromAndFiles_Esit);
    const unsigned short id = m_devs.at(device).id;
    const QString mac = m_devs.at(device).mac;
    const bool ran = m_rig.runInWorker(
        [&]() { m_rig.net->OnWriteAllDeviceEEPROM_AndFiles(id, mac, writeImage, image, size, files); });
    if (!ran || result.size() != 1 || result.first().at(0).value<unsigned short>() != id)
        return false;
    // The option dialog's progress is closed at the end, whatever the outcome.
    if (m_rig.progress.entries.isEmpty() || m_rig.progress.entries.last().show ||
        m_rig.progress.entries.last().window != 2)
        return false;
    return result.first().at(1).toBool();
}

void tst_norvanetwork_settings_write::oneChangedFileAndNoImage()
{
    const QByteArray tags = m_sim.file(0, kTags);
    QByteArray users = m_sim.file(0, kUsers);
    users[160] = 'A';
    users[161] = 'n';
    const NorvaDevice_FileManager files = table(0, {kTags, kUsers, kEvent}, {{kUsers, users}});
    QVERIFY(write(0, false, QByteArray(), 0, files));
    QCOMPARE(m_sim.file(0, kUsers), users);
    QCOMPARE(m_sim.file(0, kTags), tags);
    QCOMPARE(newFrames(0, 600).size(), 1); // one file opened: the changed one
    QVERIFY(newFrames(0, 560).isEmpty());
    QVERIFY(newFrames(1, 587).isEmpty());
    // The progress of the option dialog (window 2) showed the file write.
    bool saving = false;
    for (const ProgressLog::Entry& e : qAsConst(m_rig.progress.entries))
        saving |= e.window == 2 && e.show && e.label == QLatin1String("Saving Settings..");
    QVERIFY(saving);
}

void tst_norvanetwork_settings_write::imageAndAnnouncements_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("renameRelay");
    QTest::addColumn<bool>("relayNames588");
    QTest::newRow("door panel, relay names as listed") << 0 << false << false;
    QTest::newRow("door panel, relay 1 renamed") << 0 << true << true;
    QTest::newRow("intercom") << 1 << false << false;
}

void tst_norvanetwork_settings_write::imageAndAnnouncements()
{
    QFETCH(int, device);
    QFETCH(bool, renameRelay);
    QFETCH(bool, relayNames588);
    QByteArray image = m_sim.image(device);
    image[4000] = char(0x5A); // a setting of no identity
    image.replace(304, 6, QByteArray("Porch\0", 6));
    if (renameRelay)
        image.replace(5632 + 208, 5, QByteArray("Door\0", 5));
    const NorvaDevice_FileManager noChange = table(device, {kEvent});
    QVERIFY(write(device, true, image, uint32_t(image.size()), noChange));
    // Byte for byte on the device, but for the end of the factory area that it keeps its own.
    const QByteArray stored = m_sim.image(device);
    QCOMPARE(stored.size(), image.size());
    QVERIFY(stored.left(stored.size() - 8) == image.left(image.size() - 8));
    QVERIFY(newFrames(device, 600).isEmpty());
    // The announcement carries the image's identity as the new values.
    const QList<QJsonObject> announced = newFrames(1 - device, 587);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().value(QStringLiteral("param1")).toInt(), 7);
    const QByteArray payload = SettingsRig::payloadOf(announced.first());
    QCOMPARE(payload.mid(6, 6), QByteArray("Panel\0", 6)); // current: the list's
    QCOMPARE(payload.mid(45, 2), image.mid(288, 2));        // new: the image's
    QCOMPARE(payload.mid(47, 4), image.mid(272, 4));
    QCOMPARE(payload.mid(51, 6), QByteArray("Porch\0", 6));
    const QList<QJsonObject> names = newFrames(1 - device, 588);
    QCOMPARE(names.size(), relayNames588 ? 1 : 0);
    if (relayNames588) {
        QCOMPARE(names.first().value(QStringLiteral("param2")).toInt(), 16);
        QCOMPARE(SettingsRig::payloadOf(names.first()).mid(45, 6), QByteArray("\x01" "Door\0", 6));
    }
    // The list is the dialog's business: it keeps what it held.
    QCOMPARE(m_rig.devices.GetDeviceParameter_DeviceDescription_Str(m_devs[device].mac), QStringLiteral("Panel"));
    // The dialog's progress reached 99 of 100 before the announcements.
    bool ninetyNine = false;
    for (const ProgressLog::Entry& e : qAsConst(m_rig.progress.entries))
        ninetyNine |= e.window == 2 && e.show && e.maximum == 100 && e.value == 99;
    QVERIFY(ninetyNine);
}

void tst_norvanetwork_settings_write::secondOfThreeFilesFails()
{
    const QByteArray before = m_sim.image(0);
    QByteArray tags = m_sim.file(0, kTags);
    tags[200] = char(0x11);
    QByteArray event = m_sim.file(0, kEvent);
    event[170] = char(0x22);
    // The second changed file is one byte longer than the device's: the device refuses it.
    const QByteArray usersOnDevice = m_sim.file(0, kUsers);
    QByteArray users = usersOnDevice + char(0x33);
    const NorvaDevice_FileManager files = table(0, {kTags, kUsers, kEvent}, {{kTags, tags}, {kEvent, event}});
    NorvaDevice_FileManager withLongUsers;
    for (unsigned char i = 0; i < files.Get_NumOfFiles(); ++i) {
        const QString name = files.Get_FileNameFromIndex(i);
        QByteArray local;
        QByteArray remote;
        files.Get_File(name, true, true, &local, &remote);
        withLongUsers.AddFile(name, name == kUsers ? users : remote);
        withLongUsers.UpdateFile(name, true, false, name == kUsers ? users : local);
        if (name == kUsers)
            withLongUsers.UpdateFile(name, false, true, users.left(users.size() - 1) + char(0x44));
    }
    QByteArray image = before;
    image[4000] = char(0x77);
    QVERIFY(!write(0, true, image, uint32_t(image.size()), withLongUsers));
    QCOMPARE(m_sim.file(0, kTags), tags);             // the first stays written
    QCOMPARE(m_sim.file(0, kUsers), usersOnDevice);   // the second refused
    QVERIFY(m_sim.file(0, kEvent) != event);          // the third never tried
    QCOMPARE(newFrames(0, 600).size(), 2);
    QVERIFY(newFrames(0, 560).isEmpty());             // no image after a failed file
    QVERIFY(m_sim.image(0) == before);
    QVERIFY(newFrames(1, 587).isEmpty());
}

void tst_norvanetwork_settings_write::imageRefused()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 drop:560:100")).isEmpty());
    const QByteArray before = m_sim.image(1);
    QByteArray image = before;
    image[4000] = char(0x66);
    QVERIFY(!write(1, true, image, uint32_t(image.size()), table(1, {})));
    QVERIFY(m_sim.image(1) == before);
    QVERIFY(newFrames(0, 587).isEmpty());
}

void tst_norvanetwork_settings_write::imageShorterThanTheModels()
{
    QByteArray image = m_sim.image(0);
    image[4000] = char(0x55);
    // The dialog hands over one block less than the model's image: nothing is sent.
    QVERIFY(!write(0, true, image, uint32_t(image.size() - 1024), table(0, {})));
    QVERIFY(!write(0, true, image.left(image.size() - 1024), uint32_t(image.size()), table(0, {})));
    QVERIFY(newFrames(0, 620).isEmpty());
    QVERIFY(newFrames(0, 560).isEmpty());
    QVERIFY(newFrames(1, 587).isEmpty());
}

void tst_norvanetwork_settings_write::tableWithoutFiles()
{
    QVERIFY(write(0, false, QByteArray(), 0, NorvaDevice_FileManager()));
    QCOMPARE(m_frames.count(0), 0);
}

QTEST_MAIN(tst_norvanetwork_settings_write)
#include "tst_norvanetwork_settings_write.moc"
