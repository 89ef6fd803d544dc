/*
 * Runs the network manager's offline open, write and apply against three simulated devices and
 * compares the manager's signals, the shared device list and the frames the devices heard. init()
 * resets the simulated identities, rebuilds the list from the simulator and marks the frame log
 * last, so the tests look at frames from that point on. A test prepares changes with markFile(),
 * the list's setters or an offline write, runs apply() and then inspects the simulator and the
 * list. One device index serves m_devs, m_addresses, the simulator commands and the frame log.
 * Tests that change a file table in the list directly hold the list's mutex while doing so.
 */
#include "networkrig.h"
#include "settingsrig.h"

#include "common/devicesimprocess.h"
#include "network/norvanetwork.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

// Offline mode against the simulator on the loopback tier: a dialog opened on the stored image
// without a datagram; a write that only marks changes and carries the identity into the other
// devices' stored settings; the offline apply that later gives every device its configuration
// address, releases the ones without changes and writes the marked files and images, with each of
// its failures and the state it leaves.
class tst_norvanetwork_settings_offline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void openUsesTheStoredImage();
    void openWithoutACompleteStoredImage();
    void writeMarksAndPropagates();
    void writeWithoutImageOnlyMarks();
    void applyWithNothingPending();
    void applyWritesFilesBeforeImages();
    void applyReadsTheDescriptionInTheDeviceCodePage_data();
    void applyReadsTheDescriptionInTheDeviceCodePage();
    void applyStopsAtASilentDevice();
    void applyTwiceWritesAgain();
    void editsPropagatedThenAppliedWithAFailingDevice();
    void applyWithAnEmptyList();

private:
    // The list as an offline discovery leaves it: each device's image and files as the device holds them.
    void listEveryDevice();
    int sent(int device) { return m_frames.count(device); }
    QList<QJsonObject> newFrames(int device, int code = -1) { return m_frames.since(device, code); }
    bool apply(bool* ok);
    // Gives a listed file new content and flags it for rewriting, so that the next apply sends it
    // without a dialog write before it.
    void markFile(int device, const QString& name, const QByteArray& local);

    // Has to stay above m_frames: members are initialised in the order of declaration, and the
    // frame log's initialiser uses the simulator.
    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QVector<SettingsRig::SimDev> m_devs;
    QStringList m_addresses;
    SettingsRig::FrameLog m_frames{m_sim};
    // Context object for the connection made in initTestCase(); that connection lasts as long as
    // this object.
    QObject m_dialogs;
};

namespace {
// Names of the files the tests edit. listEveryDevice() asks each device for the three of them and
// skips those that come back empty.
const QString kUsers = QStringLiteral("users_table");
const QString kKey = QStringLiteral("action_settings__button_key__short_pressure__standby_state");
const QString kEvent = QStringLiteral("action_settings__in1__status_changed_to_on__standby_state");
} // namespace

void tst_norvanetwork_settings_offline::initTestCase()
{
    // In MAC order: the 8107, the 8113, the 8109 (the apply walks the devices in this order).
    m_devs = {
        {QStringLiteral("8107"), 140, 16, 0xBB, QStringLiteral("02:00:00:00:34:00"), QStringLiteral("Gate")},
        {QStringLiteral("8113"), 141, 17, 0xAA, QStringLiteral("02:00:00:00:34:01"), QStringLiteral("Flat")},
        {QStringLiteral("8109"), 142, 25, 0xBB, QStringLiteral("02:00:00:00:34:02"), QStringLiteral("Back")},
    };
    QString error;
    // The final argument asks for an offline site; the check of IsOfflineMode() below makes a
    // wrong start fail here instead of in the first test that expects no frames.
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.5, &error, true),
             qPrintable(error));
    QVERIFY(m_rig.net->IsOfflineMode());
    // The receiver does nothing, because the tests look at the signal's arguments through a
    // QSignalSpy.
    connect(m_rig.net, &NorvaNetwork::Show_Pdc_8107_OptionsForm, &m_dialogs, [] {});
}

void tst_norvanetwork_settings_offline::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_settings_offline::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    for (int i = 0; i < m_devs.size(); ++i) {
        QVERIFY(!m_sim.command(QStringLiteral("set %1 id %2").arg(i).arg(m_devs[i].id)).isEmpty());
        QVERIFY(!m_sim.command(QStringLiteral("set %1 description %2").arg(i).arg(m_devs[i].description)).isEmpty());
        QVERIFY(!m_sim.command(QStringLiteral("set %1 imageip %2").arg(i).arg(m_addresses.at(i))).isEmpty());
    }
    // Rewrite marks outlive a successful apply, so the records are thrown away and listed anew;
    // otherwise one test's marks would make the next test's apply write again.
    m_rig.devices.ClearDeviceList();
    listEveryDevice();
    // Comes last so that frames caused by the preparation above do not count in the tests that
    // expect none.
    m_frames.mark(m_devs.size());
}

void tst_norvanetwork_settings_offline::listEveryDevice()
{
    const QStringList names{kUsers, kKey, kEvent};
    for (int i = 0; i < m_devs.size(); ++i) {
        const SettingsRig::SimDev& d = m_devs.at(i);
        SettingsRig::listDevice(m_rig, d, m_addresses.at(i));
        m_rig.devices.SetDeviceParameter_DeviceEepromMap(d.mac, m_sim.image(i));
        // Held until the end of this turn of the loop, because the pointer below leads into the
        // shared list and AddFile() changes the table behind it.
        QMutexLocker lock(m_rig.devices.GetMutex());
        NorvaDevice_FileManager* files = m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(d.mac);
        for (const QString& name : names) {
            // An empty answer means there is nothing to list for this device under that name, and
            // no empty entry is added for it.
            const QByteArray content = m_sim.file(i, name);
            if (!content.isEmpty())
                files->AddFile(name, content);
        }
    }
}

// The return value says whether the run can be judged at all; the manager's own verdict goes into
// *ok. A test for a failing apply therefore expects true here and false in ok. On an early false,
// *ok keeps the caller's value.
bool tst_norvanetwork_settings_offline::apply(bool* ok)
{
    QSignalSpy result(m_rig.net, &NorvaNetwork::ApplyAllChangesToDevices__InOfflineMode__Esit);
    // The result count is looked at only after the worker call succeeded, and exactly one result
    // signal is accepted, so first() below has an entry to read.
    if (!m_rig.runInWorker([&]() { m_rig.net->OnApplyAllChangesToDevices__InOfflineMode(); }) ||
        result.size() != 1)
        return false;
    *ok = result.first().at(0).toBool();
    // The main window's progress is closed at the end, whatever the outcome.
    return !m_rig.progress.entries.isEmpty() && !m_rig.progress.entries.last().show &&
           m_rig.progress.entries.last().window == 1;
}

void tst_norvanetwork_settings_offline::markFile(int device, const QString& name, const QByteArray& local)
{
    QMutexLocker lock(m_rig.devices.GetMutex());
    NorvaDevice_FileManager* files = m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[device].mac);
    // Both calls are needed: the first stores the new content, the second sets the mark. Listed
    // files without the mark are left alone by an apply, as applyWithNothingPending shows with its
    // missing 600 frames.
    files->UpdateFile(name, true, false, local);
    files->Set_ForceRewriteFlag(name);
}

void tst_norvanetwork_settings_offline::openUsesTheStoredImage()
{
    // The list's image is made to differ from the device's in one byte, so the comparison below
    // can tell which of the two the dialog was given.
    QByteArray stored = m_sim.image(0);
    stored[4000] = char(0x42); // only the list holds this
    m_rig.devices.SetDeviceParameter_DeviceEepromMap(m_devs[0].mac, stored);
    QSignalSpy shown(m_rig.net, &NorvaNetwork::Show_Pdc_8107_OptionsForm);
    QVERIFY(m_rig.runInWorker(
        [&]() { m_rig.net->OnGetOutdoorPanelDetails_AndShowForm(m_devs[0].id, m_addresses.at(0)); }));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().at(3).toByteArray() == stored);
    QCOMPARE(sent(0), 0);
    // No progress window either, since nothing is fetched from the device.
    QVERIFY(m_rig.progress.entries.isEmpty());
}

void tst_norvanetwork_settings_offline::openWithoutACompleteStoredImage()
{
    // Only the first 1000 bytes are kept. The open must then report an error: it neither shows the
    // dialog with a partial image nor falls back to asking the device.
    m_rig.devices.SetDeviceParameter_DeviceEepromMap(m_devs[0].mac, m_sim.image(0).left(1000));
    QSignalSpy shown(m_rig.net, &NorvaNetwork::Show_Pdc_8107_OptionsForm);
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    QVERIFY(m_rig.runInWorker(
        [&]() { m_rig.net->OnGetOutdoorPanelDetails_AndShowForm(m_devs[0].id, m_addresses.at(0)); }));
    QCOMPARE(shown.size(), 0);
    QCOMPARE(SettingsRig::texts(messages), QStringList{QStringLiteral("Error Reading Device FLASH")});
    QCOMPARE(sent(0), 0);
}

void tst_norvanetwork_settings_offline::writeMarksAndPropagates()
{
    // The 8113's key action aims at the 8107 (old identity: 140, its address, "Gate").
    QByteArray key = m_sim.file(1, kKey);
    // The target's ID is stored low byte first: 140 goes into byte 162 and zero into byte 163.
    key[160] = 3;
    key[162] = char(140);
    key[163] = 0;
    const quint32 gateIp = QHostAddress(m_addresses.at(0)).toIPv4Address();
    for (int b = 0; b < 4; ++b)
        key[168 + b] = char(gateIp >> (24 - 8 * b));
    // The explicit length of 5 takes the terminating zero along, which ends the name inside the
    // file.
    key.replace(172, 5, QByteArray("Gate\0", 5));
    {
        QMutexLocker lock(m_rig.devices.GetMutex());
        NorvaDevice_FileManager* files = m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[1].mac);
        // Set_ForceRewriteFlag() is not called here, unlike in markFile(): the mark checked
        // further down has to come from the manager's write.
        files->UpdateFile(kKey, true, true, key);
    }
    // The dialog of the 8107: users edited, the image with ID 150.
    NorvaDevice_FileManager dialogFiles =
        *m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[0].mac);
    // The edit is made in the dialog's own file manager, which reaches the device list only as an
    // argument of the write below.
    QByteArray users;
    dialogFiles.Get_File(kUsers, true, false, &users, nullptr);
    users[170] = 'Z';
    dialogFiles.UpdateFile(kUsers, true, false, users);
    QByteArray image = m_sim.image(0);
    // Bytes 288 and 289 hold the device's ID, low byte first, so this image renames 140 to 150.
    // The call below still names the device by its old ID.
    image[288] = char(150);
    image[289] = 0;
    QSignalSpy result(m_rig.net, &NorvaNetwork::Write_EepromAndFiles_Esit);
    QVERIFY(m_rig.runInWorker([&]() {
        m_rig.net->OnWriteAllDeviceEEPROM_AndFiles(m_devs[0].id, m_devs[0].mac, true, image,
                                                   uint32_t(image.size()), dialogFiles);
    }));
    QCOMPARE(result.size(), 1);
    QVERIFY(result.first().at(1).toBool());
    for (int i = 0; i < m_devs.size(); ++i)
        QCOMPARE(sent(i), 0);
    // The edit went into the list's own table and was marked; the untouched files were not.
    NorvaDevice_FileManager* own = m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[0].mac);
    QByteArray kept;
    own->Get_File(kUsers, true, false, &kept, nullptr);
    QCOMPARE(kept, users);
    QVERIFY(own->Get_ForceRewriteFlag(kUsers));
    QVERIFY(!own->Get_ForceRewriteFlag(kEvent));
    // The image is stored and marked, and the 8113's action follows the new ID.
    QVERIFY(m_rig.devices.GetDeviceInfo(m_devs[0].mac).EepromMap == image);
    QVERIFY(m_rig.devices.GetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[0].mac));
    QByteArray propagated;
    m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[1].mac)
        ->Get_File(kKey, true, false, &propagated, nullptr);
    // The cast to uint8_t matters where char is signed: 150 would otherwise be read back as -106.
    QCOMPARE(int(uint8_t(propagated.at(162))), 150);
    QVERIFY(m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[1].mac)->Get_ForceRewriteFlag(kKey));

    // A short image is no image to store: the write says so and nothing changes.
    QSignalSpy again(m_rig.net, &NorvaNetwork::Write_EepromAndFiles_Esit);
    // The 8107's image serves as the short one for the 8109. With the sizes listed in the open
    // tests, 32768 bytes arrive where 131072 are needed.
    QVERIFY(m_rig.runInWorker([&]() {
        m_rig.net->OnWriteAllDeviceEEPROM_AndFiles(m_devs[2].id, m_devs[2].mac, true, image, uint32_t(image.size()),
                                                   NorvaDevice_FileManager());
    }));
    QCOMPARE(again.size(), 1);
    QVERIFY(!again.first().at(1).toBool());
    QVERIFY(!m_rig.devices.GetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[2].mac));
}

void tst_norvanetwork_settings_offline::writeWithoutImageOnlyMarks()
{
    NorvaDevice_FileManager dialogFiles =
        *m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[2].mac);
    QByteArray users;
    dialogFiles.Get_File(kUsers, true, false, &users, nullptr);
    users[200] = 'Q';
    dialogFiles.UpdateFile(kUsers, true, false, users);
    // Kept for the comparison after the write: with the image argument false, the stored image has
    // to stay as it was although an empty one is passed.
    const QByteArray storedBefore = m_rig.devices.GetDeviceInfo(m_devs[2].mac).EepromMap;
    QSignalSpy result(m_rig.net, &NorvaNetwork::Write_EepromAndFiles_Esit);
    QVERIFY(m_rig.runInWorker([&]() {
        m_rig.net->OnWriteAllDeviceEEPROM_AndFiles(m_devs[2].id, m_devs[2].mac, false, QByteArray(), 0, dialogFiles);
    }));
    QVERIFY(result.first().at(1).toBool());
    // The file is marked while the image flag below stays clear, so the two kinds of change are
    // tracked apart from each other.
    QVERIFY(m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[2].mac)->Get_ForceRewriteFlag(kUsers));
    QVERIFY(m_rig.devices.GetDeviceInfo(m_devs[2].mac).EepromMap == storedBefore);
    QVERIFY(!m_rig.devices.GetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[2].mac));
    QCOMPARE(sent(2), 0);
}

void tst_norvanetwork_settings_offline::applyWithNothingPending()
{
    bool ok = false;
    QVERIFY(apply(&ok));
    QVERIFY(ok);
    for (int i = 0; i < m_devs.size(); ++i) {
        const QList<QJsonObject> mac = newFrames(i, 12);
        // Two 12 frames reach each device per apply. Their eight parameter bytes are the PC's MAC,
        // 02:00:00:AA:00:01, followed by two zero bytes, and the simulator reports that MAC as the
        // one it took over.
        QCOMPARE(mac.size(), 2);
        QCOMPARE(SettingsRig::paramsOf(mac.first()), QByteArray::fromHex("020000aa00010000"));
        QCOMPARE(m_sim.info(i).value(QStringLiteral("pcMac")).toString(), QStringLiteral("02:00:00:AA:00:01"));
        QCOMPARE(newFrames(i, 582).size(), 3); // every device hears every 582 broadcast
        int unicast = 0;
        int broadcast = 0;
        // The conditional picks one of the two counters and adds to it. A device without changes
        // hears three 523 frames: one sent to it alone and the two final broadcasts.
        for (const QJsonObject& f : newFrames(i, 523))
            (f.value(QStringLiteral("broadcast")).toBool() ? broadcast : unicast) += 1;
        QCOMPARE(unicast, 1);
        QCOMPARE(broadcast, 2);
        QVERIFY(newFrames(i, 600).isEmpty());
        QVERIFY(newFrames(i, 560).isEmpty());
    }
    // The release of each device comes after the last configuration address.
    QVERIFY(newFrames(0, 523).first().value(QStringLiteral("t")).toDouble() >=
            newFrames(0, 582).last().value(QStringLiteral("t")).toDouble());
    QCOMPARE(m_rig.progress.entries.first().label, QStringLiteral("Saving Settings.."));
    // One progress step for each of the three listed devices.
    QCOMPARE(m_rig.progress.entries.first().maximum, 3u);
}

void tst_norvanetwork_settings_offline::applyWritesFilesBeforeImages()
{
    QByteArray key = m_sim.file(1, kKey);
    key[180] = 'U';
    markFile(1, kKey, key);
    QByteArray image = m_sim.image(1);
    image[288] = char(155); // new ID 155
    image.replace(272, 4, QByteArray::fromHex("0a0b0c0d"));
    image.replace(304, 6, QByteArray("Ro\xe9" "om\0", 6));
    // The setter stores the image but the apply looks at the update flag, so both calls are needed
    // for the image to be written.
    m_rig.devices.SetDeviceParameter_DeviceEepromMap(m_devs[1].mac, image);
    m_rig.devices.SetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[1].mac, true);
    bool ok = false;
    QVERIFY(apply(&ok));
    QVERIFY(ok);
    QCOMPARE(m_sim.file(1, kKey), key);
    const QByteArray stored = m_sim.image(1);
    // The last eight bytes are left out of the comparison on both sides; a difference there does
    // not fail the test.
    QVERIFY(stored.left(stored.size() - 8) == image.left(image.size() - 8));
    // The file went first, then the image.
    const double fileAt = newFrames(1, 603).last().value(QStringLiteral("t")).toDouble();
    // Compares the last 603 of the file with the first 560 of the image. Equal times are accepted,
    // since two frames may carry the same time stamp.
    QVERIFY(fileAt <= newFrames(1, 560).first().value(QStringLiteral("t")).toDouble());
    // A device with changes is released only by the final broadcasts.
    for (const QJsonObject& f : newFrames(1, 523))
        QVERIFY(f.value(QStringLiteral("broadcast")).toBool());
    // The list takes the written image's identity.
    const NorvaDevice record = m_rig.devices.GetDeviceInfo(m_devs[1].mac);
    QCOMPARE(record.DeviceID, static_cast<unsigned short>(155));
    QCOMPARE(record.IpAddress_Str, QStringLiteral("10.11.12.13"));
    QCOMPARE(record.Description, QString::fromLatin1("Ro\xe9om"));
    // The marks stay.
    QVERIFY(m_rig.devices.GetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[1].mac));
}

void tst_norvanetwork_settings_offline::applyReadsTheDescriptionInTheDeviceCodePage_data()
{
    // Each field is filled to exactly 32 bytes, for example 8 bytes of text and 24 zeros. In
    // Windows-1252 0x80 is the euro sign and 0x93 and 0x94 are curly quotes, whereas Latin-1 has
    // control characters there, so reading the field as Latin-1 would fail these rows. The last
    // row has no terminating zero, so the reader must stop at the field's end.
    QTest::addColumn<QByteArray>("field"); // image bytes 304 to 335
    QTest::addColumn<QString>("description");
    QTest::newRow("euro sign") << QByteArray("\x80 5 Gate") + QByteArray(24, '\0')
                               << QString::fromUtf8("€ 5 Gate");
    QTest::newRow("curly quotes") << QByteArray("\x93Hall\x94") + QByteArray(26, '\0')
                                  << QString::fromUtf8("“Hall”");
    QTest::newRow("all 32 bytes") << QByteArray(31, 'D') + QByteArray("\x80")
                                  << QString(31, QLatin1Char('D')) + QString::fromUtf8("€");
}

void tst_norvanetwork_settings_offline::applyReadsTheDescriptionInTheDeviceCodePage()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, description);
    QCOMPARE(field.size(), 32);
    QByteArray image = m_sim.image(2);
    image.replace(304, 32, field);
    m_rig.devices.SetDeviceParameter_DeviceEepromMap(m_devs[2].mac, image);
    m_rig.devices.SetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[2].mac, true);
    bool ok = false;
    QVERIFY(apply(&ok));
    QVERIFY(ok);
    // The device must receive the raw bytes unchanged; only the list's description is decoded
    // text.
    QCOMPARE(m_sim.image(2).mid(304, 32), field);
    QCOMPARE(m_rig.devices.GetDeviceInfo(m_devs[2].mac).Description, description);
}

void tst_norvanetwork_settings_offline::applyStopsAtASilentDevice()
{
    // A pending change on the third device shows that a failure while the addresses are given out
    // keeps the apply from writing files at all.
    QByteArray users = m_sim.file(2, kUsers);
    users[190] = 'S';
    markFile(2, kUsers, users);
    // The second device in the walk does not confirm its configuration address.
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 drop:582:1")).isEmpty());
    // Starts as true so that the false expected below can only come from the result signal.
    bool ok = true;
    QVERIFY(apply(&ok));
    QVERIFY(!ok);
    for (int i = 0; i < m_devs.size(); ++i) {
        // A stopped apply sends no 523 at all, neither to a single device nor as the closing
        // broadcast.
        QVERIFY(newFrames(i, 523).isEmpty());
        QVERIFY(newFrames(i, 600).isEmpty());
        QCOMPARE(newFrames(i, 582).size(), 2); // the third device's never went out
    }
    QVERIFY(m_sim.file(2, kUsers) != users);
}

void tst_norvanetwork_settings_offline::applyTwiceWritesAgain()
{
    QByteArray users = m_sim.file(0, kUsers);
    users[210] = 'T';
    markFile(0, kUsers, users);
    bool ok = false;
    QVERIFY(apply(&ok));
    QVERIFY(ok);
    QVERIFY(apply(&ok));
    QVERIFY(ok);
    // One 603 per apply: the first success leaves the mark set, so the second run sends the same
    // file again.
    QCOMPARE(newFrames(0, 603).size(), 2);
    QCOMPARE(m_sim.file(0, kUsers), users);
}

void tst_norvanetwork_settings_offline::editsPropagatedThenAppliedWithAFailingDevice()
{
    // The 8109's event action aims at the 8113; the 8113's dialog changes its ID to 160.
    QByteArray event = m_sim.file(2, kEvent);
    event[160] = 3;
    event[162] = char(141);
    event[163] = 0;
    const quint32 flatIp = QHostAddress(m_addresses.at(1)).toIPv4Address();
    for (int b = 0; b < 4; ++b)
        event[168 + b] = char(flatIp >> (24 - 8 * b));
    event.replace(172, 5, QByteArray("Flat\0", 5));
    {
        QMutexLocker lock(m_rig.devices.GetMutex());
        m_rig.devices.GetDeviceParameter_OfflineMode_FileManager(m_devs[2].mac)->UpdateFile(kEvent, true, true, event);
    }
    QByteArray flatImage = m_sim.image(1);
    flatImage[288] = char(160);
    // Changes the 8113's image alone, with an empty file manager. This marks the image and also
    // redirects the 8109's event file to ID 160, so all three devices have something pending
    // before the apply.
    QVERIFY(m_rig.runInWorker([&]() {
        m_rig.net->OnWriteAllDeviceEEPROM_AndFiles(m_devs[1].id, m_devs[1].mac, true, flatImage,
                                                   uint32_t(flatImage.size()), NorvaDevice_FileManager());
    }));
    // A change of the 8107 too, whose device refuses files: it comes first in the walk.
    QByteArray users = m_sim.file(0, kUsers);
    users[220] = 'F';
    markFile(0, kUsers, users);
    // The fault makes the first device in the walk fail on its file, after the configuration
    // addresses have been given out, unlike the silent device in applyStopsAtASilentDevice.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 refuseopen")).isEmpty());
    bool ok = true;
    QVERIFY(apply(&ok));
    QVERIFY(!ok);
    // Nothing after the failing device was written; the marks wait for the next apply.
    QVERIFY(m_sim.file(0, kUsers) != users);
    QVERIFY(newFrames(1, 560).isEmpty());
    QVERIFY(newFrames(2, 600).isEmpty());
    QVERIFY(m_rig.devices.GetDeviceParameter_OfflineMode_UpdateEepromFlag(m_devs[1].mac));

    // The device takes files again: the next apply writes everything.
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 0")).isEmpty());
    // Nothing is marked again in between: this run works from the marks that the failed one left
    // in the list.
    QVERIFY(apply(&ok));
    QVERIFY(ok);
    QCOMPARE(m_sim.file(0, kUsers), users);
    QCOMPARE(m_sim.info(1).value(QStringLiteral("id")).toInt(), 160);
    const QByteArray written = m_sim.file(2, kEvent);
    // Proves the whole chain: the ID set in the 8113's image went into the 8109's stored file by
    // propagation and from there onto the device.
    QCOMPARE(int(uint8_t(written.at(162))), 160);
    QCOMPARE(m_rig.devices.GetDeviceParameter_DeviceID(m_devs[1].mac), static_cast<unsigned short>(160));
}

void tst_norvanetwork_settings_offline::applyWithAnEmptyList()
{
    m_rig.devices.ClearDeviceList();
    bool ok = false;
    QVERIFY(apply(&ok));
    // Having no devices counts as success.
    QVERIFY(ok);
    // The devices still hear the two broadcasts of each kind.
    QCOMPARE(newFrames(0, 12).size(), 2);
    QCOMPARE(newFrames(0, 523).size(), 2);
    QVERIFY(newFrames(0, 582).isEmpty());
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_norvanetwork_settings_offline)
#include "tst_norvanetwork_settings_offline.moc"
