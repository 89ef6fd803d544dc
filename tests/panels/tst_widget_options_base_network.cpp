/*
 * Runs the settings panel in the GUI thread against the network core and a simulated device, and
 * checks both the widgets and the bytes that reach the device. init() reads the device image
 * through the core, hands the panel pointers into the fixture's members and wires its signals, so
 * each test starts with a new panel. An Apply travels from the panel to the core by a queued
 * signal, and the result returns by a blocking call that needs the GUI event loop to run. The
 * simulator and the rig live for the whole run, so their message counters carry over from test to
 * test.
 */
#include "../network/networkrig.h"

#include "common/devicesimprocess.h"
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testbytes.h"
#include "common/testenv.h"
#include "network/norvanetworksocket.h"
#include "panelreport.h"
#include "panels/widget_options_base.h"
#include "panels/widget_rfid_settings.h"
#include "common/testtablefile.h"
#include "common/genlib_address.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Used for the simulated device and for its entry in the device list, which is looked up by this
// MAC.
const char kMac[] = "02:00:00:00:31:00";
constexpr unsigned short kId = 100;

} // namespace

// The base settings panel with the real network core against the device simulator: Apply writes the
// working image (the write hand-off stands in for the dialog's write procedure with the core's image
// write), the write result comes back blocking, the progress dialog follows the write, the service
// address check asks the core, and tag events reach the RFID panel with their sender.
class TestWidgetOptionsBaseNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void applyWritesTheDevice();
    void failedWriteKeepsEverything();
    void serviceAddressIsNeverADeviceAddress();
    void firmwareButtonAsksTheCoreForTheServiceAddress();
    void tagEventsWithTheirSender();

private:
    bool readImage(QByteArray* image);
    void loadPanel();

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QString m_address;
    // Belongs to a device that the simulator runs but that is never added to the rig's device
    // list.
    QString m_unlistedAddress;
    QWidget* m_dialog = nullptr;
    widget_options_base* m_panel = nullptr;
    // The panel gets pointers to this identity and to the images below, so these members have to
    // outlive it.
    unsigned short m_id = kId;
    unsigned char m_ip[4] = {};
    QString m_ipText;
    // The image the panel edits in place; m_device is the copy of what the device holds, brought
    // level with it after a successful write.
    QByteArray m_work;
    QByteArray m_device;
    NorvaDevice_FileManager m_files;
    // Counts write requests that reached the core; raised in the slot that runs there and reset by
    // init().
    int m_writes = 0;
};

void TestWidgetOptionsBaseNetwork::initTestCase()
{
    // A queued call copies its arguments through their registered meta types, so both types must
    // be known before a signal carrying them is queued to the core.
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<NorvaDevice_FileManager>("NorvaDevice_FileManager");
    m_address = DeviceSimProcess::newAddress();
    m_unlistedAddress = DeviceSimProcess::newAddress();
    DeviceSimProcess::Options o;
    o.devices << DeviceSimProcess::device("8107", kId, m_address, {QStringLiteral("mac=") + kMac, "fw=2.5.0", "desc=Gate"})
              << DeviceSimProcess::device("8113", 101, m_unlistedAddress, {"mac=02:00:00:00:31:01"});
    // The simulator starts first because the rig's loopback options are built from it.
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    QString error;
    QVERIFY2(m_rig.start(NetworkRig::loopbackOptions(m_sim, 0.2), &error), qPrintable(error));
    m_rig.addDevice(kMac, kId, 16, 0xBB, m_address);
    m_rig.devices.SetDeviceDescription(kId, QStringLiteral("Gate"));
}

void TestWidgetOptionsBaseNetwork::cleanupTestCase()
{
    m_rig.stop();
}

// Reads the whole 0x8000 byte image in the core's worker. Returns false with the target untouched
// if the job could not run; if the read itself fails, the target is still overwritten and only the
// return value tells.
bool TestWidgetOptionsBaseNetwork::readImage(QByteArray* image)
{
    QByteArray buffer(0x8000, '\0');
    bool ok = false;
    const QString address = m_address;
    if (!m_rig.runInWorker([&]() {
            ok = m_rig.net->ReadAllDeviceEEPROM(kId, address, reinterpret_cast<unsigned char*>(buffer.data()), false, 0);
        }))
        return false;
    *image = buffer;
    return ok;
}

// The dialog's part: its images and identity, the panel in its placeholder, and the program entry's
// connections of the panel to the network core.
void TestWidgetOptionsBaseNetwork::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, 2));
    // The device list as discovery left it (a test before may have written a new identity).
    unsigned char listed[4];
    GENLIB__IpAddressStringToBytes(m_address, listed);
    m_rig.devices.SetDeviceIpAddress(kId, listed);
    m_rig.devices.SetDeviceDescription(kId, QStringLiteral("Gate"));
    // Taken from the device rather than from a constant, so the device copy matches what the
    // simulator holds at this moment.
    QVERIFY(readImage(&m_device));
    m_work = m_device;
    m_id = kId;
    GENLIB__IpAddressStringToBytes(m_address, m_ip);
    m_ipText = m_address;
    m_dialog = new QWidget;
    auto* placeholder = new QWidget(m_dialog);
    (new QVBoxLayout(m_dialog))->addWidget(placeholder);
    // The layout makes the panel a descendant of m_dialog, which therefore owns it.
    m_panel = new widget_options_base;
    (new QVBoxLayout(placeholder))->addWidget(m_panel);
    loadPanel();

    NorvaNetwork* net = m_rig.net;
    widget_options_base* panel = m_panel;
    m_writes = 0;
    // The write procedure of the dialogs: the image goes to the device through the core's image write,
    // its result comes back blocking, as the dialogs receive it.
    connect(panel, &widget_options_base::WriteAllDeviceEEPROM_AndFiles, net,
            [net, panel, this](unsigned short id, QString, bool, QByteArray image, uint32_t size, NorvaDevice_FileManager) {
                ++m_writes;
                // The image arrived by value, so the core works on bytes separate from those the
                // panel goes on editing.
                const bool ok = net->WriteAllDeviceEEPROM(id, reinterpret_cast<unsigned char*>(image.data()), size, true, 2);
                QMetaObject::invokeMethod(panel, [panel, id, ok] { panel->OnWrite_EepromAndFiles_Esit(id, ok); },
                                          Qt::BlockingQueuedConnection);
            },
            Qt::QueuedConnection);
    // Blocking calls from the core wait until the GUI thread handles them; a test that stopped its
    // event loop during a write would stall the core.
    connect(net, &NorvaNetwork::Show_DeviceSettingsWindow_ProgressDialog, panel,
            &widget_options_base::OnShow_DeviceSettingsWindow_ProgressDialog, Qt::BlockingQueuedConnection);
    // Blocking in the other direction: the core has finished its check when the emit returns, so
    // the panel can act on it within the same click.
    connect(panel, &widget_options_base::CheckIfCurrentNetworkCardHasTheTzMagicIP, net,
            &NorvaNetwork::OnCheckIfCurrentNetworkCardHasTheTzMagicIP, Qt::BlockingQueuedConnection);
    connect(m_rig.socket, &NorvaNetworkSocket::RfidTagDetectedByDevice, panel,
            &widget_options_base::OnRfidTagDetectedByDevice);
    GuiTest::showActive(m_dialog);
}

void TestWidgetOptionsBaseNetwork::cleanup()
{
    // Deletes the panel too, and with it the connections made to and from it in init().
    delete m_dialog;
    m_dialog = nullptr;
    m_panel = nullptr;
}

void TestWidgetOptionsBaseNetwork::loadPanel()
{
    // Both images go in as raw pointers with a single size, so they must have equal length and
    // must not be resized or reassigned while the panel is alive.
    m_panel->SetWidgetParameters(&m_id, m_ip, &m_ipText, reinterpret_cast<unsigned char*>(m_work.data()),
                                 reinterpret_cast<unsigned char*>(m_device.data()), uint32_t(m_work.size()),
                                 &m_rig.devices, m_dialog, &m_files, false);
}

void TestWidgetOptionsBaseNetwork::applyWritesTheDevice()
{
    ScriptedPrompts prompts;
    GuiTest::pasteInto(m_panel->findChild<QLineEdit*>("txtDeviceIP"), "192.168.1.50");
    GuiTest::pasteInto(m_panel->findChild<QLineEdit*>("txtDeviceDescription"), QString::fromUtf8("Cancello è"));
    // Created after the first two edits, so it records only reports caused by the gateway edit.
    QSignalSpy changed(m_panel, &widget_options_base::EepromDevice__BaseParametersChanged);
    GuiTest::pasteInto(m_panel->findChild<QLineEdit*>("txtGatewayIP"), "192.168.1.254");
    QCOMPARE(lastReport(changed), Report(true, true));
    m_panel->EnableApplyChangesButton(true, true); // as the dialog does on the report
    QSignalSpy row(m_panel, &widget_options_base::Update_MainWindow_TableRow);
    // The counter is cumulative, so the check at the end uses the difference.
    const int blocksBefore = NetworkRig::receivedCount(m_sim, 0, 560);
    GuiTest::click(m_panel->findChild<QPushButton*>("btnApplyAllChanges"));
    // The wait keeps the event loop turning, which lets the core's blocking progress and result
    // calls through.
    QTRY_VERIFY_WITH_TIMEOUT(!prompts.texts().isEmpty(), 60000);
    QCOMPARE(prompts.texts(), QStringList{"Device Correctly Updated"});

    const QByteArray written = m_sim.image(0);
    QCOMPARE(written.size(), 0x8000);
    QCOMPARE(written.mid(272, 4), QByteArray("\xC0\xA8\x01\x32", 4));
    // The description is stored with one byte per character, so è is the single byte E8 and not
    // its two UTF-8 bytes.
    QCOMPARE(written.mid(304, 11), TestBytes::text("Cancello \xE8"));
    QCOMPARE(written.mid(356, 4), QByteArray("\xC0\xA8\x01\xFE", 4));
    // The id was not edited and stays 100, stored low byte first as 64 00.
    QCOMPARE(written.mid(288, 2), QByteArray("\x64\x00", 2));
    QCOMPARE(written, m_work);
    QCOMPARE(m_device, m_work); // the written image is the device copy now
    QVERIFY(!m_panel->IsApplyChangesButtonEnabled());
    QCOMPARE(m_ipText, QString("192.168.1.50"));
    QCOMPARE(row.count(), 1);
    QCOMPARE(row.first().at(3).toString(), QString::fromUtf8("Cancello è"));
    QCOMPARE(m_rig.devices.GetDeviceInfo(kMac).IpAddress_Str, QString("192.168.1.50"));
    // The core's progress went through the panel's dialog and was closed again.
    bool saving = false;
    for (const ProgressLog::Entry& e : m_rig.progress.entries)
        saving = saving || (e.window == 2 && e.show && e.label == QLatin1String("Saving Settings.."));
    QVERIFY(saving);
    QVERIFY(!m_panel->findChild<QProgressDialog*>());
    // 0x8000 is 32768 bytes, so 32 messages means 1024 image bytes in each.
    QCOMPARE(NetworkRig::receivedCount(m_sim, 0, 560) - blocksBefore, 32);
}

void TestWidgetOptionsBaseNetwork::failedWriteKeepsEverything()
{
    ScriptedPrompts prompts;
    // An empty reply means the simulator did not take the command; without the fault the write
    // would succeed and the test would prove nothing.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 drop:560:100")).isEmpty());
    const QByteArray before = m_sim.image(0);
    GuiTest::pasteInto(m_panel->findChild<QLineEdit*>("txtDeviceDescription"), "Porta");
    m_panel->EnableApplyChangesButton(true, true);
    const QByteArray deviceCopy = m_device;
    GuiTest::click(m_panel->findChild<QPushButton*>("btnApplyAllChanges"));
    QTRY_VERIFY_WITH_TIMEOUT(!prompts.texts().isEmpty(), 60000);
    QCOMPARE(prompts.texts(), QStringList{"Error Updating Device"});
    QCOMPARE(m_sim.image(0), before);
    QCOMPARE(m_device, deviceCopy);
    QVERIFY(m_panel->IsApplyChangesButtonEnabled());
    // The list keeps the description set in init(), since the new one never reached the device.
    QCOMPARE(m_rig.devices.GetDeviceInfo(kMac).Description, QString("Gate"));
    // The progress dialog may go away a little after the prompt, hence a wait instead of an
    // immediate check.
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->findChild<QProgressDialog*>(), 5000);
}

void TestWidgetOptionsBaseNetwork::serviceAddressIsNeverADeviceAddress()
{
    QSignalSpy changed(m_panel, &widget_options_base::EepromDevice__BaseParametersChanged);
    const QByteArray before = m_work;
    const int blocksBefore = NetworkRig::receivedCount(m_sim, 0, 560);
    // A well-formed address that the panel still has to refuse, because it is reserved for
    // firmware updates.
    GuiTest::pasteInto(m_panel->findChild<QLineEdit*>("txtDeviceIP"), "172.20.0.1");
    QCOMPARE(lastReport(changed), Report(true, false));
    QCOMPARE(m_panel->findChild<QLabel*>("lblDeviceIP__Warnings")->text(), QString("IP NOT VALID"));
    QCOMPARE(m_work, before);
    m_panel->EnableApplyChangesButton(false, false); // what the dialog does on (true, false)
    GuiTest::click(m_panel->findChild<QPushButton*>("btnApplyAllChanges"));
    // Gives a wrongly queued write time to reach the core and the device before the two counters
    // are read.
    QTest::qWait(300);
    QCOMPARE(m_writes, 0);
    QCOMPARE(NetworkRig::receivedCount(m_sim, 0, 560), blocksBefore);
}

void TestWidgetOptionsBaseNetwork::firmwareButtonAsksTheCoreForTheServiceAddress()
{
    // The loopback card is not 172.20.0.1: the core says so and nothing is sent.
    ScriptedPrompts prompts;
    QSignalSpy update(m_panel, &widget_options_base::PutDeviceInBootloaderModeAndStartUpdateProcess);
    GuiTest::click(m_panel->findChild<QPushButton*>("btnUpdateDevice"));
    // No wait is needed, as the address check completes inside the click.
    QCOMPARE(prompts.texts(), QStringList{"The IP address of the PC's network card must be set to 172.20.0.1 for device "
                                          "firmware updates"});
    QCOMPARE(update.count(), 0);
    QTest::qWait(200);
    // Compared with zero and not with an earlier count, so no other test in this run may cause
    // this message.
    QCOMPARE(NetworkRig::receivedCount(m_sim, 0, 590), 0);
}

void TestWidgetOptionsBaseNetwork::tagEventsWithTheirSender()
{
    // An RFID page in "Creating" with reading by the intercom asked for, fed by this panel.
    NorvaDevice_FileManager files;
    files.AddFile("users_table", TestTableFile(44, 4).pokeU16Le(0, 2, 7).pokeText(0, 4, "Rossi").bytes());
    files.AddFile("rfid_tags_table", TestTableFile(32, 4).bytes());
    // The RFID page gets its own copy, so its edits stay out of the panel's image. The copy and
    // the files are declared before the page and so outlive it.
    QByteArray image = m_work;
    widget_rfid_settings rfid;
    rfid.SetWidgetParameters(kId, m_dialog, reinterpret_cast<unsigned char*>(image.data()),
                             reinterpret_cast<unsigned char*>(image.data()), uint32_t(image.size()), 0x3E00, &files, 0,
                             false, "R1", "R2");
    // Completes the chain: the socket reports a tag to the panel, which passes it on to the page.
    connect(m_panel, &widget_options_base::NewRfidTagDetectedFromDevice, &rfid,
            &widget_rfid_settings::OnNewRfidTagDetectedFromDevice);
    GuiTest::showActive(&rfid);
    GuiTest::click(rfid.findChild<QPushButton*>("btnCreateNewTag"));
    GuiTest::clickIndicator(rfid.findChild<QCheckBox*>("chkTagDetection"));
    QLineEdit* user = rfid.findChild<QLineEdit*>("txtTagUserCode");
    const QString to = QStringLiteral(" %1 %2").arg(m_rig.pcAddress).arg(m_rig.localPort);

    // A device the list does not know: refused by the transport.
    QVERIFY(!m_sim.command(QStringLiteral("event 1 591 65547 0") + to).isEmpty());
    // This event must come first, while the field is still empty: 65547 is 1 * 65536 + 11, so an
    // accepted tag would show user code 11.
    QTest::qWait(500);
    QCOMPARE(user->text(), QString());
    // The listed device, from its configuration address.
    QVERIFY(!m_sim.command(QStringLiteral("event 0 591 65546 0") + to).isEmpty());
    // The tag number holds the site code in its upper 16 bits and the user code in its lower 16:
    // 65546 = 1 * 65536 + 10 gives site 1, user 10.
    QTRY_COMPARE_WITH_TIMEOUT(user->text(), QString("10"), 5000);
    QCOMPARE(rfid.findChild<QLineEdit*>("txtTagSiteCode")->text(), QString("1"));
    // The sender is shown by id and by its description from the device list, which init() sets to
    // Gate.
    QCOMPARE(rfid.findChild<QLabel*>("lblTagsWarnings")->text(), QString("New Tag ID detected!  (reader of 100 -  Gate)"));
}

QTEST_MAIN(TestWidgetOptionsBaseNetwork)
#include "tst_widget_options_base_network.moc"
