/*
 * Sends the manager's online open and file read requests to seven simulated devices and compares
 * what its signals deliver with what the simulator holds. The option dialog requests go through
 * request(), which runs a slot of the manager in the worker with a device's ID and configuration
 * address; slotOf() turns a family number from the data table into that slot. The results are
 * collected by a QSignalSpy that has to exist before the request is made. Device numbers are
 * indexes into m_devs, m_sizes and m_addresses alike, so the three lists must keep the same order.
 */
#include "networkrig.h"
#include "settingsrig.h"

#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "network/norvanetwork.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

// Opening a device's option dialog online: the image read from the simulated device on the loopback
// tier and handed, with the device list's IP address, to the show signal of the device's model;
// the models a family does not handle, a read that fails, a model whose dialog is not in the
// program; single file reads for an open dialog, by UDP and by FTP.
class tst_norvanetwork_settings_open : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void opensTheModelsDialog_data();
    void opensTheModelsDialog();
    void modelOfAnotherFamilyOpensNothing();
    void readFailure();
    void familiesKeepTheirOwnImages();
    void fileRead_data();
    void fileRead();

private:
    using Slot = void (NorvaNetwork::*)(unsigned short, QString);
    // The device is an index into m_devs, not an ID. Returning from it means the slot has run, so
    // the spies can be checked right away.
    void request(Slot slot, int device);
    static Slot slotOf(int family);

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QVector<SettingsRig::SimDev> m_devs;
    QVector<uint32_t> m_sizes; // image size of each device
    QStringList m_addresses;
};

void tst_norvanetwork_settings_open::initTestCase()
{
    m_devs = {
        {QStringLiteral("8107"), 120, 16, 0xBB, QStringLiteral("02:00:00:00:32:00")},
        {QStringLiteral("8109"), 121, 25, 0xBB, QStringLiteral("02:00:00:00:32:01")},
        {QStringLiteral("8118"), 122, 22, 0xDD, QStringLiteral("02:00:00:00:32:02")},
        {QStringLiteral("8116"), 123, 27, 0xAA, QStringLiteral("02:00:00:00:32:03")},
        {QStringLiteral("8127"), 124, 20, 0xCC, QStringLiteral("02:00:00:00:32:04")},
        {QStringLiteral("8128"), 125, 23, 0xEE, QStringLiteral("02:00:00:00:32:05")},
        {QStringLiteral("8113"), 126, 17, 0xAA, QStringLiteral("02:00:00:00:32:06")},
    };
    // In the order of m_devs, in bytes. The sizes also fix the expected number of progress steps,
    // one per 1024 bytes: 32 for the 8107, 128 for the 8109, 8 for the 8127 and 1 for the 8128.
    m_sizes = {32768, 131072, 32768, 131072, 8192, 1024, 32768};
    QString error;
    QVERIFY2(SettingsRig::startLoopbackSite(m_sim, m_rig, m_devs, &m_addresses, 0.2, &error, false,
                                            TestEnv::freeTcpPort()),
             qPrintable(error));
}

void tst_norvanetwork_settings_open::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_settings_open::init()
{
    // The tests count on a clean start: readFailure leaves device 0 silent and fileRead later
    // reads from it, and modelOfAnotherFamilyOpensNothing expects an empty progress log.
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
}

void tst_norvanetwork_settings_open::request(Slot slot, int device)
{
    const unsigned short id = m_devs.at(device).id;
    const QString address = m_addresses.at(device);
    // The manager is taken out of the rig first: GCC 12 with -fsanitize=undefined miscompiles a call
    // through a member function pointer on a member reached through a lambda's captured `this`.
    NorvaNetwork* const net = m_rig.net;
    // The lambda takes its values by copy, and the slot is called on the local pointer explained
    // above.
    QVERIFY(m_rig.runInWorker([net, slot, id, address]() { (net->*slot)(id, address); }));
}

tst_norvanetwork_settings_open::Slot tst_norvanetwork_settings_open::slotOf(int family)
{
    // The order is that of the family column in opensTheModelsDialog_data(): 0 door panels, 1
    // intercoms, 2 module, 3 IP interface. There are four entries, so the caller must pass 0 to 3.
    const Slot requests[] = {&NorvaNetwork::OnGetOutdoorPanelDetails_AndShowForm,
                          &NorvaNetwork::OnGetIntercomDetails_AndShowForm,
                          &NorvaNetwork::OnGetIoModuleDetails_AndShowForm,
                          &NorvaNetwork::OnGetIpInterfaceDetails_AndShowForm};
    return requests[family];
}

void tst_norvanetwork_settings_open::opensTheModelsDialog_data()
{
    // An index into m_devs; the 8113 is the last entry there, which is why its row uses 6.
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("family"); // 0 door panels, 1 intercoms, 2 module, 3 IP interface
    // The signals do not share one signature, as the 8128's has an extra QString, so the column
    // holds the text made by SIGNAL() instead of a member pointer. The spelling has to match the
    // declared signal, or the spy does not connect.
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("8107") << 0 << 0
                          << QByteArray(SIGNAL(Show_Pdc_8107_OptionsForm(unsigned short, QByteArray, QString, QByteArray)));
    QTest::newRow("8109") << 1 << 0
                          << QByteArray(SIGNAL(Show_Pdc_8109_OptionsForm(unsigned short, QByteArray, QString, QByteArray)));
    QTest::newRow("8118") << 2 << 1
                          << QByteArray(SIGNAL(Show_AudioIntercom_OptionsForm(unsigned short, QByteArray, QString,
                                                                              QByteArray)));
    QTest::newRow("8116") << 3 << 1
                          << QByteArray(SIGNAL(Show_Intercom_8116_OptionsForm(unsigned short, QByteArray, QString,
                                                                              QByteArray)));
    QTest::newRow("8113") << 6 << 1
                          << QByteArray(SIGNAL(Show_IntercomOptionsForm(unsigned short, QByteArray, QString, QByteArray)));
    QTest::newRow("8127") << 4 << 2
                          << QByteArray(SIGNAL(Show_Io_Module_8127_OptionsForm(unsigned short, QByteArray, QString,
                                                                               QByteArray)));
    QTest::newRow("8128") << 5 << 3
                          << QByteArray(SIGNAL(Show_Ip_Interface_8128_OptionsForm(unsigned short, QByteArray, QString,
                                                                                  QString, QByteArray)));
}

void tst_norvanetwork_settings_open::opensTheModelsDialog()
{
    QFETCH(int, device);
    QFETCH(int, family);
    QFETCH(QByteArray, signal);
    // The list's IP address differs from the configuration address the request names.
    const QByteArray listIp = QByteArray::fromHex("c0a80a") + char(device + 1);
    {
        // The record is changed in place through the list's pointer, so the mutex is held for this
        // block and released before the request runs in the worker.
        QMutexLocker lock(m_rig.devices.GetMutex());
        NorvaDevice& d = (*m_rig.devices.GetDeviceList())[m_devs[device].mac];
        // The address is set in both its forms, because the signal carries both: for device 6 the
        // bytes C0 A8 0A 07 and the text 192.168.10.7.
        std::memcpy(d.IpAddress, listIp.constData(), 4);
        d.IpAddress_Str = QStringLiteral("192.168.10.%1").arg(device + 1);
    }
    QSignalSpy shown(m_rig.net, signal.constData());
    request(slotOf(family), device);
    QCOMPARE(shown.size(), 1);
    const QList<QVariant> args = shown.first();
    QCOMPARE(args.at(0).value<unsigned short>(), m_devs[device].id);
    QCOMPARE(args.at(1).toByteArray(), listIp);
    QCOMPARE(args.at(2).toString(), QStringLiteral("192.168.10.%1").arg(device + 1));
    // Taken from the end, since the image is argument 3 for most models but argument 4 for the
    // 8128.
    const QByteArray image = args.last().toByteArray();
    QCOMPARE(uint32_t(image.size()), m_sizes[device]);
    QVERIFY(image == m_sim.image(device));
    // Model 23 is the 8128, whose signal has the PC's address in front of the image.
    if (m_devs[device].modelId == 23)
        QCOMPARE(args.at(3).toString(), m_rig.pcAddress);
    // The main window's progress: "Reading Settings..", one step per block, closed at the end.
    QVERIFY(!m_rig.progress.entries.isEmpty());
    // The entry at index 1 is the one that carries title, label and range. For the 8116, 131072
    // bytes give a maximum of 128.
    const ProgressLog::Entry& first = m_rig.progress.entries.at(1);
    QCOMPARE(first.window, 1);
    QCOMPARE(first.title, QStringLiteral("Lumaq Revura"));
    QCOMPARE(first.label, QStringLiteral("Reading Settings.."));
    QCOMPARE(first.maximum, m_sizes[device] / 1024);
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_settings_open::modelOfAnotherFamilyOpensNothing()
{
    // An intercom request for the IP interface, a module request for a door panel: nothing happens
    // and nothing is read.
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    // The simulator's counters run on over the tests, so the sum for both devices is taken before
    // and compared after; 576 is the frame that reads an image.
    const int before = NetworkRig::receivedCount(m_sim, 5, 576) + NetworkRig::receivedCount(m_sim, 0, 576);
    request(&NorvaNetwork::OnGetIntercomDetails_AndShowForm, 5);
    request(&NorvaNetwork::OnGetIoModuleDetails_AndShowForm, 0);
    QCOMPARE(NetworkRig::receivedCount(m_sim, 5, 576) + NetworkRig::receivedCount(m_sim, 0, 576), before);
    QVERIFY(messages.isEmpty());
    QVERIFY(m_rig.progress.entries.isEmpty());
}

void tst_norvanetwork_settings_open::readFailure()
{
    // The device stops answering, so the read has to end by itself with an error message and
    // without a dialog.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    QSignalSpy shown(m_rig.net, &NorvaNetwork::Show_Pdc_8107_OptionsForm);
    QSignalSpy messages(m_rig.net, &NorvaNetwork::ViewMessageBox);
    QSignalSpy enable(m_rig.net, &NorvaNetwork::EnableDisableMainWindow);
    request(&NorvaNetwork::OnGetOutdoorPanelDetails_AndShowForm, 0);
    QCOMPARE(shown.size(), 0);
    QCOMPARE(SettingsRig::texts(messages), QStringList{QStringLiteral("Error Reading Device FLASH")});
    QCOMPARE(messages.first().at(1).value<unsigned char>(), static_cast<unsigned char>(3));
    // Exactly one signal, with true: the main window is usable again after the failure.
    QCOMPARE(enable.size(), 1);
    QVERIFY(enable.first().at(0).toBool());
    QVERIFY(!m_rig.progress.entries.last().show);
}

void tst_norvanetwork_settings_open::familiesKeepTheirOwnImages()
{
    // A door panel dialog and a module dialog open at the same time on their own images.
    QSignalSpy panel(m_rig.net, &NorvaNetwork::Show_Pdc_8109_OptionsForm);
    QSignalSpy module(m_rig.net, &NorvaNetwork::Show_Io_Module_8127_OptionsForm);
    // Both requests run before either image is checked. If the second read overwrote the first
    // one's bytes, the comparison for the 8109 would show it.
    request(&NorvaNetwork::OnGetOutdoorPanelDetails_AndShowForm, 1);
    request(&NorvaNetwork::OnGetIoModuleDetails_AndShowForm, 4);
    QVERIFY(panel.first().last().toByteArray() == m_sim.image(1));
    QVERIFY(module.first().last().toByteArray() == m_sim.image(4));
}

void tst_norvanetwork_settings_open::fileRead_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");
    // A lower limit, not an exact count. The missing file also has 1: the device is asked for it,
    // and the failure comes from its answer.
    QTest::addColumn<int>("ftpOpens"); // 600 frames the device receives
    QTest::newRow("8107 by UDP") << 0 << "users_table" << true << 1;
    QTest::newRow("8116 by FTP") << 3 << "address_book__cameras" << true << 1;
    QTest::newRow("missing file") << 0 << "no_such_file" << false << 1;
}

void tst_norvanetwork_settings_open::fileRead()
{
    QFETCH(int, device);
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QFETCH(int, ftpOpens);
    QSignalSpy read(m_rig.net, &NorvaNetwork::FileReadedFromDevice);
    // Count before the request, so that opens from earlier rows on the same device are not taken
    // for this one's.
    const int opens = NetworkRig::receivedCount(m_sim, device, 600);
    const unsigned short id = m_devs.at(device).id;
    // The last argument, 2, is the progress window the read reports to, as the checks at the end
    // show.
    QVERIFY(m_rig.runInWorker([&]() { m_rig.net->OnReadFileFromDevice(id, file, true, 2); }));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().at(0).value<unsigned short>(), id);
    // ID and file name come back on failure too, so a receiver can tell which request an answer
    // belongs to.
    QCOMPARE(read.first().at(1).toString(), file);
    QCOMPARE(read.first().at(2).toBool(), ok);
    if (ok) {
        const QByteArray bytes = read.first().at(3).toByteArray();
        QVERIFY(!bytes.isEmpty());
        QVERIFY(bytes == m_sim.file(device, file));
    } else {
        // A failed read hands over no bytes at all, not a partial file.
        QVERIFY(read.first().at(3).toByteArray().isEmpty());
    }
    // At least one open more than before; further ones do not fail the test.
    QVERIFY(NetworkRig::receivedCount(m_sim, device, 600) >= opens + ftpOpens);
    // The option dialog's progress (window 2) was used, and closed.
    QVERIFY(!m_rig.progress.entries.isEmpty());
    QCOMPARE(m_rig.progress.entries.last().window, 2);
    QVERIFY(!m_rig.progress.entries.last().show);
}

QTEST_MAIN(tst_norvanetwork_settings_open)
#include "tst_norvanetwork_settings_open.moc"
