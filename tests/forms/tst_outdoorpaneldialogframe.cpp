/*
 * Runs the frame shared by the outdoor-panel dialogs without a device or network: the tests call
 * the dialog's slots directly, as the panels, the device and the cloud answers would, and check
 * what follows. The results are read from the Apply button of the shared base panel, the warning
 * label, the prompts, the file table and the emitted signals. init() builds a fresh device list
 * holding device 100, a base panel and a FrameDialog before each test and each data row, and
 * cleanup() takes them down. A test begins by showing an image with showFor(), because the slots
 * act on the device being shown. ScriptedPrompts has to exist before the step that asks or reports
 * something.
 */
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/testdevicelist.h"
#include "common/testimage.h"
#include "common/testtablefile.h"

#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "forms/outdoorpaneldialogframe.h"
#include "panels/widget_options_base.h"
#include "registry/appsettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The smallest outdoor-panel dialog: the frame's three widgets, eight empty tabs, 8107 images.
class FrameDialog : public OutdoorPanelDialogFrame
{
public:
    // The base constructor cannot reach the images or the overrides below, because this class's
    // members and virtual functions are not in place until it returns. Whatever depends on them
    // therefore waits for finishFrame() at the end of this body.
    FrameDialog(QWidget* parent, widget_options_base* base) : OutdoorPanelDialogFrame(parent, base)
    {
        resize(851, 731);
        auto* grid = new QGridLayout(this);
        auto* baseArea = new QWidget(this);
        // The object names matter: the tests look up this area and the warning label by name with
        // GuiTest::child().
        baseArea->setObjectName("widgetOptionsBase");
        auto* warnings = new QLabel("dns_or_gateway_warnings", this);
        warnings->setObjectName("lblGatewayOrDnsWarnings");
        tabs = new QTabWidget(this);
        tabs->setObjectName("tabWidget");
        // Eight pages are enough for fileArrivals() to stand on tab 5 and see the frame go back to
        // tab 0.
        for (int i = 0; i < 8; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        grid->addWidget(baseArea, 0, 0);
        grid->addWidget(warnings, 1, 0);
        grid->addWidget(tabs, 2, 0);
        Model model;
        // 0x8000 is 32768 bytes, the same length the tests copy out of an
        // Eeprom_OutdoorPanel__8107. The outputs offset 0x1600 has to agree with panelImage(),
        // which places the relay names relative to it.
        model.imageSize = 0x8000;
        model.sipOffset = 0x3700;
        model.outputsOffset = 0x1600;
        model.rtspOffset = 0x3D00;
        model.rtspPreviewCheck = true;
        // Comes last, since it hands over the three widgets and the model, all of which must exist
        // by then.
        finishFrame({tabs, baseArea, warnings}, model);
    }
    void showFor(unsigned short id, const QByteArray& image)
    {
        showDevice(id, QByteArray("\x0A\x00\x00\x64", 4), "10.0.0.100", image);
    }
    using OutdoorPanelDialogFrame::store;

    // The image being edited and the image as the device holds it. They are public so that a test
    // can change a field as a panel would, as writeResult() does with the relay name, and then
    // report the change through the matching slot.
    Eeprom_OutdoorPanel__8107 edited;
    Eeprom_OutdoorPanel__8107 device;
    QTabWidget* tabs;
    // Names passed to routeFile(), in order of arrival, so a test can see which files the frame
    // handed on and which it held back.
    QStringList routed;
    // The two counters stand for the reloads a real dialog would do; otherDevicesAreIgnored()
    // relies on both staying at 0.
    int reloads = 0;
    int cloudReloads = 0;

protected:
    eeprom__base* editedImage() override { return &edited; }
    eeprom__base* deviceImage() override { return &device; }
    void loadModel() override {}
    void routeFile(const QString& name) override { routed << name; }
    void reloadAfterWrite() override { ++reloads; }
    void reloadCloudPanel() override { ++cloudReloads; }
    QWidget* cloudPanel() const override { return nullptr; }
    // Reads the edited image, not the device's, so the broker check sees values that are not yet
    // applied. The port is passed as text, so port 0 arrives as "0" and not as an empty string.
    MqttBroker mqttBroker() const override
    {
        return {edited.Get_MqttSettings__ClientIsEnabled(), edited.Get_MqttSettings__BrokerIp(),
                QString::number(edited.Get_MqttSettings__BrokerListenPort())};
    }
};

// The device id and address match what showFor() passes. The relay names lie at + 208 and + 256 of
// the outputs section and differ on purpose from the "OUTPUT 1" and "OUTPUT 2" of the device list,
// so a test can tell which source a name came from. No gateway is set here, which the gateway
// tests depend on.
TestImage panelImage()
{
    return TestImage(16, 2, 5, 0).deviceId(100).ip(10, 0, 0, 100).pokeText(0x1600 + 208, "Gate lock")
        .pokeText(0x1600 + 256, "Light");
}

} // namespace

class tst_outdoorpaneldialogframe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void applyFollowsThePairs();
    void filesAloneEnableApply();
    void gatewayWarningRefusesApply();
    void otherDevicesAreIgnored();
    void invalidMqttBrokerIsShown_data();
    void invalidMqttBrokerIsShown();
    void blockingReasonIsNamedOverTheMqttNote();
    void writeResult_data();
    void writeResult();
    void relayNamesNeverMakeAPhantomRecord();
    void fileArrivals();
    void closeQuestion_data();
    void closeQuestion();
    void closeQuestionIsTheStandardBox();
    void discardedOfflineEditsAreGivenBack_data();
    void discardedOfflineEditsAreGivenBack();
    void escapeDoesNothing();
    void relayTest();
    void basePanelStaysWithTheDialogHoldingIt();

private:
    // Switches the working mode and replaces m_dialog, so pointers to the old dialog are invalid
    // afterwards.
    void offline(bool on);
    QScopedPointer<QTemporaryDir> m_dir;
    // These raw pointers belong to the fixture: init() creates them and cleanup() deletes them in
    // a fixed order.
    TestDeviceList* m_site = nullptr;
    widget_options_base* m_base = nullptr;
    FrameDialog* m_dialog = nullptr;
    QWidget* m_main = nullptr;
};

void tst_outdoorpaneldialogframe::offline(bool on)
{
    QVERIFY(AppSettings().SetValue(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED, on ? "1" : "0"));
    // On the call from init() the pointer is null and the delete does nothing; later calls discard
    // the dialog made for the other mode. The new dialog knows no devices until SetDevices() is
    // called again.
    delete m_dialog;
    m_dialog = new FrameDialog(m_main, m_base);
    m_dialog->SetDevices(&m_site->devices);
}

void tst_outdoorpaneldialogframe::init()
{
    m_dir.reset(new QTemporaryDir);
    // The program directory is redirected before the settings and the device list are touched. The
    // temporary directory lives until the next init() replaces it or the test object is destroyed.
    qputenv("LUMAQ_PROGRAM_DIR", m_dir->path().toLocal8Bit());
    m_site = new TestDeviceList;
    m_site->add(100, 0xBB, 16, 100, "Main gate").relays("OUTPUT 1", "OUTPUT 2").image(panelImage());
    m_main = new QWidget;
    m_main->setGeometry(100, 100, 1000, 800);
    // Created without a parent: the panel gets one when a dialog shows a device and loses it when
    // that dialog closes or is deleted.
    m_base = new widget_options_base;
    // Must come last, because the new dialog takes m_main, m_base and the device list. It also
    // undoes the offline mode that an earlier test may have left on.
    offline(false);
}

void tst_outdoorpaneldialogframe::cleanup()
{
    // The dialog goes first: it uses the device list, and while it shows a device the base panel
    // is a child of one of its widgets. Its destructor gives the panel back, so the delete of
    // m_base below is the only one. The pointer is cleared because the next init() deletes it
    // again through offline().
    delete m_dialog;
    m_dialog = nullptr;
    delete m_base;
    delete m_main;
    delete m_site;
}

// The two arguments are "changed" and "valid". Apply needs at least one changed section and no
// invalid one.
void tst_outdoorpaneldialogframe::applyFollowsThePairs()
{
    m_dialog->showFor(100, panelImage());
    QVERIFY(!m_base->IsApplyChangesButtonEnabled());
    m_dialog->OnEepromSection__SipParametersChanged(true, true);
    QVERIFY(m_base->IsApplyChangesButtonEnabled());
    m_dialog->OnEepromSection__DtmfParametersChanged(true, false); // an invalid section wins
    QVERIFY(!m_base->IsApplyChangesButtonEnabled());
    // DTMF is back to unchanged and valid, while SIP is still marked as changed from the first
    // call, so Apply returns without a new SIP report.
    m_dialog->OnEepromSection__DtmfParametersChanged(false, true);
    QVERIFY(m_base->IsApplyChangesButtonEnabled());
    m_dialog->OnEepromSection__SipParametersChanged(false, true);
    QVERIFY(!m_base->IsApplyChangesButtonEnabled());
}

void tst_outdoorpaneldialogframe::filesAloneEnableApply()
{
    m_dialog->showFor(100, panelImage());
    m_dialog->OnFileReadedFromDevice(100, "users_table", true, TestTableFile(44, 4));
    unsigned char* rows = nullptr;
    uint32_t length = 0;
    // The rows pointer leads into the table's local copy, so the write below edits the file in
    // place. OnFileChanged() then makes the dialog look at the file table again.
    QCOMPARE(m_dialog->fileTable()->Get_FileTable_Rows("users_table", true, false, &rows, nullptr, &length), 0);
    rows[0] = 1;
    m_dialog->OnFileChanged("users_table");
    QVERIFY(m_base->IsApplyChangesButtonEnabled());
    QSignalSpy write(m_base, &widget_options_base::WriteAllDeviceEEPROM_AndFiles);
    m_base->on_btnApplyAllChanges_clicked();
    QCOMPARE(write.count(), 1);
    // The third argument tells whether the image is to be written too; no section was reported as
    // changed, so it has to be false.
    QCOMPARE(write.first().at(2).toBool(), false); // only files are written
}

void tst_outdoorpaneldialogframe::gatewayWarningRefusesApply()
{
    Eeprom_OutdoorPanel__8107 image;
    const QByteArray start = panelImage();
    // The whole image is loaded before the single fields are set, since loading afterwards would
    // overwrite them.
    image.Set_EepromMapData(reinterpret_cast<const unsigned char*>(start.constData()));
    image.Set_BaseSettings__SubnetMask_Str("255.255.255.0");
    image.Set_SipSettings__ClientIsEnabled(true);
    image.Set_SipSettings__ServerIpAddress("192.168.5.5"); // outside the panel's subnet, no gateway
    const QByteArray bytes(reinterpret_cast<const char*>(image.Get_EepromMapPointer()), 0x8000);
    m_dialog->showFor(100, bytes);
    auto* label = GuiTest::child<QLabel>(m_dialog, "lblGatewayOrDnsWarnings");
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QString("PLEASE, SET GATEWAY IP ADDRESS"));
    // The section is changed and valid, which would enable Apply in applyFollowsThePairs(); here
    // the missing gateway alone keeps it disabled.
    m_dialog->OnEepromSection__DtmfParametersChanged(true, true);
    QVERIFY(!m_base->IsApplyChangesButtonEnabled());
}

void tst_outdoorpaneldialogframe::invalidMqttBrokerIsShown_data()
{
    // The 8107 keeps the MQTT client at 0x24B0 (enable), broker IP behind it, port (big-endian) at 0x24C0.
    QTest::addColumn<QByteArray>("broker"); // enable byte and the four address bytes
    QTest::addColumn<uint16_t>("port");
    // True when the label shows the MQTT note. It does not mean that Apply is refused: the button
    // stays enabled in all four rows.
    QTest::addColumn<bool>("refused");
    // Address and port are zero here as well, yet there is no note, because a client that is
    // switched off needs no broker.
    QTest::newRow("client off") << QByteArray("\x00\x00\x00\x00\x00", 5) << uint16_t(0) << false;
    QTest::newRow("no broker address") << QByteArray("\x01\x00\x00\x00\x00", 5) << uint16_t(1883) << true;
    QTest::newRow("port 0") << QByteArray("\x01\x0a\x00\x00\x05", 5) << uint16_t(0) << true;
    QTest::newRow("valid broker") << QByteArray("\x01\x0a\x00\x00\x05", 5) << uint16_t(1883) << false;
}

void tst_outdoorpaneldialogframe::invalidMqttBrokerIsShown()
{
    QFETCH(QByteArray, broker);
    QFETCH(uint16_t, port);
    QFETCH(bool, refused);
    // Port 1883 is 0x075B and is stored as 07 5B, high byte first.
    m_dialog->showFor(100, TestImage(panelImage()).poke(0x24B0, broker).pokeU16Be(0x24C0, port));
    // Without a changed section Apply would be disabled anyway, and the check at the end could not
    // show that the note blocks nothing.
    m_dialog->OnEepromSection__DtmfParametersChanged(true, true);
    auto* label = GuiTest::child<QLabel>(m_dialog, "lblGatewayOrDnsWarnings");
    QCOMPARE(label->isVisible(), refused);
    if (refused)
        QCOMPARE(label->text(),
                 QString("MQTT CLIENT ENABLED WITH A BROKER ADDRESS OR PORT THAT IS NOT VALID"));
    // The reason is named; it blocks no section's edit (only the own fields that hold it).
    QVERIFY(m_base->IsApplyChangesButtonEnabled());
    // Also holds for port 0: showing the device must not replace a bad value with a default, or an
    // unrelated Apply would change the broker settings.
    QCOMPARE(m_dialog->edited.Get_MqttSettings__BrokerListenPort(), port); // stored as it was
}

void tst_outdoorpaneldialogframe::blockingReasonIsNamedOverTheMqttNote()
{
    // Gateway needed and not set, and an MQTT client without a broker: Apply is refused for the
    // gateway, and the label says so.
    Eeprom_OutdoorPanel__8107 image;
    // Both conditions are present at once: the client is enabled with no broker address, and the
    // fields below build the same gateway case as gatewayWarningRefusesApply(). One label serves
    // both, so the text that explains the disabled button has to win.
    const QByteArray start = TestImage(panelImage()).pokeByte(0x24B0, 1).pokeU16Be(0x24C0, 1883);
    image.Set_EepromMapData(reinterpret_cast<const unsigned char*>(start.constData()));
    image.Set_BaseSettings__SubnetMask_Str("255.255.255.0");
    image.Set_SipSettings__ClientIsEnabled(true);
    image.Set_SipSettings__ServerIpAddress("192.168.5.5");
    m_dialog->showFor(100, QByteArray(reinterpret_cast<const char*>(image.Get_EepromMapPointer()), 0x8000));
    m_dialog->OnEepromSection__DtmfParametersChanged(true, true);
    auto* label = GuiTest::child<QLabel>(m_dialog, "lblGatewayOrDnsWarnings");
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QString("PLEASE, SET GATEWAY IP ADDRESS"));
    QVERIFY(!m_base->IsApplyChangesButtonEnabled());
}

void tst_outdoorpaneldialogframe::otherDevicesAreIgnored()
{
    ScriptedPrompts prompts;
    m_dialog->showFor(100, panelImage());
    // Leaves a pending change behind, so that a write result taken for the wrong device would show
    // by clearing it.
    m_dialog->OnEepromSection__SipParametersChanged(true, true);
    // Device 101 is not the one shown. For device 100 this result would bring a prompt, clear the
    // changed sections and reload, as writeResult() shows.
    m_dialog->OnWrite_EepromAndFiles_Esit(101, true);
    m_dialog->OnFileReadedFromDevice(101, "users_table", false, QByteArray());
    m_dialog->OnOperation__UnlinkDeviceFromNorvaCloud__Finished(101, false, "no", QByteArray(), {});
    QVERIFY(prompts.texts().isEmpty());
    QVERIFY(m_dialog->pair(OutdoorPanelDialogFrame::Sip).changed);
    QCOMPARE(m_dialog->reloads, 0);
    QCOMPARE(m_dialog->cloudReloads, 0);
}

void tst_outdoorpaneldialogframe::writeResult_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("written") << true;
    QTest::newRow("failed") << false;
}

void tst_outdoorpaneldialogframe::writeResult()
{
    QFETCH(bool, ok);
    ScriptedPrompts prompts;
    m_dialog->showFor(100, panelImage());
    m_dialog->OnFileReadedFromDevice(100, "users_table", true, TestTableFile(44, 4));
    unsigned char* rows = nullptr;
    uint32_t length = 0;
    m_dialog->fileTable()->Get_FileTable_Rows("users_table", true, false, &rows, nullptr, &length);
    rows[0] = 1;
    // Sets the name in the edited image and reports it on the next line, as the outputs panel
    // would. Together with the changed row above, an image edit and a file edit are both pending
    // when the result arrives.
    m_dialog->edited.Set_OutputsSettings__Relay1_Name("Front door");
    m_dialog->OnEepromSection__OutputsParametersChanged(true, true);
    m_dialog->OnWrite_EepromAndFiles_Esit(100, ok);
    QCOMPARE(prompts.texts(), QStringList{ok ? "Device Correctly Updated" : "Error Updating Device"});
    // After a failure both edits stay pending and Apply stays enabled, so the installer can try
    // again without retyping.
    QCOMPARE(m_dialog->pair(OutdoorPanelDialogFrame::Outputs).changed, !ok);
    QCOMPARE(m_dialog->fileTable()->Is_AtLeastOneFile_Modified(), !ok);
    QCOMPARE(m_base->IsApplyChangesButtonEnabled(), !ok);
    QCOMPARE(m_dialog->reloads, ok ? 1 : 0);
    // The list is searched by MAC, so the device id is translated first.
    const NorvaDevice record = m_site->devices.GetDeviceInfo(m_site->devices.GetDeviceMAC_StringFromDeviceID(100));
    // Only a successful write carries the relay name into the device list. The expected text is
    // "Front door" from the edited image; after a failure the list keeps its own "OUTPUT 1", not
    // the "Gate lock" of the image shown.
    QCOMPARE(record.Relay1_Name, ok ? QString("Front door") : QString("OUTPUT 1"));
}

void tst_outdoorpaneldialogframe::relayNamesNeverMakeAPhantomRecord()
{
    m_dialog->showFor(100, panelImage());
    // Empties the list after the dialog has opened, so the successful write below has a relay name
    // to record but no record to put it in. It must not create one for the missing device.
    m_site->devices.ClearDeviceList(); // a new discovery while the dialog was open
    m_dialog->OnEepromSection__OutputsParametersChanged(true, true);
    ScriptedPrompts prompts;
    m_dialog->OnWrite_EepromAndFiles_Esit(100, true);
    QCOMPARE(m_site->devices.GetDeviceList()->size(), 0);
}

void tst_outdoorpaneldialogframe::fileArrivals()
{
    ScriptedPrompts prompts;
    m_dialog->showFor(100, panelImage());
    // Starts away from the first tab; otherwise the return to tab 0 after the failed read would
    // not be visible.
    m_dialog->tabs->setCurrentIndex(5);
    m_dialog->OnFileReadedFromDevice(100, "rfid_tags_table", false, QByteArray());
    QCOMPARE(prompts.texts(), QStringList{"Error Reading Settings (rfid_tags_table)"});
    QCOMPARE(m_dialog->tabs->currentIndex(), 0);
    QVERIFY(!m_dialog->fileTable()->Is_FilePresent("rfid_tags_table"));

    // Differs from the later duplicate in one byte, so the comparison shows which of the two was
    // kept. Replacing the first would lose edits already made to it.
    const QByteArray first = TestTableFile(44, 4).pokeByte(0, 0, 1);
    m_dialog->OnFileReadedFromDevice(100, "users_table", true, first);
    m_dialog->OnFileReadedFromDevice(100, "users_table", true, TestTableFile(44, 4)); // a late duplicate
    QByteArray held;
    m_dialog->fileTable()->Get_File("users_table", true, false, &held, nullptr);
    QCOMPARE(held, first);
    m_dialog->OnFileReadedFromDevice(100, "not_a_file_of_this_dialog", true, QByteArray("x"));
    QVERIFY(!m_dialog->fileTable()->Is_FilePresent("not_a_file_of_this_dialog"));
    // The duplicate is still routed although its content is dropped, hence two entries. The failed
    // read and the unknown file are not routed at all.
    QCOMPARE(m_dialog->routed, (QStringList{"users_table", "users_table"}));
}

void tst_outdoorpaneldialogframe::closeQuestion_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer"); // the standard button pressed; 0: the box closed without a button
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("writes");
    QTest::newRow("nothing changed") << false << 0 << true << false;
    // Yes only requests the write; the dialog keeps its device, because the result comes later
    // through OnWrite_EepromAndFiles_Esit().
    QTest::newRow("Yes writes and stays") << true << int(QMessageBox::Yes) << false << true;
    QTest::newRow("No closes") << true << int(QMessageBox::No) << true << false;
    QTest::newRow("Cancel stays") << true << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("the box closed stays") << true << 0 << false << false;
}

void tst_outdoorpaneldialogframe::closeQuestion()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, writes);
    ScriptedPrompts prompts;
    // For 0 no answer is scripted, which stands for a box closed without a button.
    if (answer != 0)
        prompts.answerChoice(answer);
    m_dialog->showFor(100, panelImage());
    QCOMPARE(m_base->parentWidget() != nullptr, true);
    if (changed)
        m_dialog->OnEepromSection__SipParametersChanged(true, true);
    QSignalSpy write(m_base, &widget_options_base::WriteAllDeviceEEPROM_AndFiles);
    m_dialog->close();
    // The prompt is recorded as one text with a line break; in the real box the two sentences are
    // the text and the informative text.
    QCOMPARE(prompts.texts(), changed ? QStringList{"The device settings has been modified.\n"
                                                    "Do you want to save your changes?"}
                                      : QStringList{});
    if (changed) {
        QCOMPARE(prompts.shown().first().kind, QString("standard"));
        QCOMPARE(prompts.shown().first().icon, Prompts::Icon::Information);
    }
    QCOMPARE(m_dialog->isVisible(), !closes);
    // Device id 0 means that no device is shown; a dialog that stays open keeps 100.
    QCOMPARE(m_dialog->deviceId(), closes ? 0 : 100);
    // A closing dialog must release the shared base panel so that another dialog can take it; one
    // that stays must keep it.
    QCOMPARE(m_base->parentWidget() == nullptr, closes);
    QCOMPARE(write.count(), writes ? 1 : 0);
}

// The question as the installer meets it: the real box, Yes, No and Cancel with Yes the default;
// Escape answers Cancel.
void tst_outdoorpaneldialogframe::closeQuestionIsTheStandardBox()
{
    m_dialog->showFor(100, panelImage());
    QVERIFY(GuiTest::showActive(m_dialog));
    m_dialog->OnEepromSection__SipParametersChanged(true, true);
    QSignalSpy write(m_base, &widget_options_base::WriteAllDeviceEEPROM_AndFiles);
    // Set up before close(), because the modal box holds that call until it is answered and
    // nothing after it could press the key.
    GuiTest::MessageBoxWatch box(Qt::Key_Escape);
    m_dialog->close();
    QVERIFY(box.seen);
    QCOMPARE(box.text, QString("The device settings has been modified."));
    QCOMPARE(box.informativeText, QString("Do you want to save your changes?"));
    QCOMPARE(box.buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    QCOMPARE(box.defaultButton, int(QMessageBox::Yes));
    QCOMPARE(box.icon, int(QMessageBox::Information));
    QVERIFY(box.closedByKey);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->deviceId(), 100);
    QVERIFY(m_base->parentWidget() != nullptr);
    QCOMPARE(write.count(), 0);
    QVERIFY(m_base->IsApplyChangesButtonEnabled());
}

// Offline the dialog edits the device's own files: every close that drops the edits gives them back
// as loaded, so a later "Apply All Changes" never writes what the installer threw away.
void tst_outdoorpaneldialogframe::discardedOfflineEditsAreGivenBack_data()
{
    QTest::addColumn<bool>("markedWithErrors"); // Apply held back: the close asks nothing
    QTest::newRow("No answered") << false;
    QTest::newRow("a file containing errors") << true;
}

void tst_outdoorpaneldialogframe::discardedOfflineEditsAreGivenBack()
{
    QFETCH(bool, markedWithErrors);
    // Replaces the dialog made by init() with one in offline mode; it must come before showFor().
    offline(true);
    NorvaDevice_FileManager* files = m_site->devices.GetDeviceParameter_OfflineMode_FileManager(100);
    const QByteArray users = TestTableFile(44, 4).pokeByte(0, 0, 7);
    // The file is added before the device is shown, so its first byte 7 counts as the loaded
    // state. The test then writes 9 in place and expects 7 again after the close.
    files->AddFile("users_table", users);
    ScriptedPrompts prompts;
    // Used only in the "No answered" row. In the other row Apply is disabled by the error mark, so
    // close() drops the edits without asking.
    prompts.answerChoice(QMessageBox::No);
    m_dialog->showFor(100, panelImage());
    unsigned char* rows = nullptr;
    uint32_t length = 0;
    files->Get_FileTable_Rows("users_table", true, false, &rows, nullptr, &length);
    rows[0] = 9;
    if (markedWithErrors)
        files->Mark_FileLocal_AsContainingErrors("users_table", 1);
    m_dialog->OnFileChanged("users_table");
    QCOMPARE(m_base->IsApplyChangesButtonEnabled(), !markedWithErrors);
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(prompts.texts().size(), markedWithErrors ? 0 : 1);
    QByteArray local;
    files->Get_File("users_table", true, false, &local, nullptr);
    QCOMPARE(local, users);
    // The error mark has to go together with the edit, or the restored file would still count as
    // faulty.
    QCOMPARE(files->Get_AtLeastOneFileLocal_ContainsErrors(), static_cast<unsigned char>(0));
}

void tst_outdoorpaneldialogframe::escapeDoesNothing()
{
    m_dialog->showFor(100, panelImage());
    QVERIFY(GuiTest::showActive(m_dialog));
    // A plain QDialog rejects and hides on Escape, which would drop the edits without the close
    // question.
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->deviceId(), 100);
}

void tst_outdoorpaneldialogframe::relayTest()
{
    m_dialog->showFor(100, panelImage());
    // Registers the type under the name used in the signal, before the spy is made, so that
    // QSignalSpy can store the third argument.
    qRegisterMetaType<uint32_t>("uint32_t");
    QSignalSpy trig(m_dialog, &OutdoorPanelDialogFrame::TrigRemoteRelay);
    m_dialog->OnTrigRemoteRelay(2);
    QCOMPARE(trig.count(), 1);
    QCOMPARE(trig.first().at(0).toInt(), 100);
    QCOMPARE(trig.first().at(1).toString(), QString("10.0.0.100"));
    // The relay number is passed on as given, after the id and address of the device being shown.
    QCOMPARE(qvariant_cast<uint32_t>(trig.first().at(2)), 2u);
}

void tst_outdoorpaneldialogframe::basePanelStaysWithTheDialogHoldingIt()
{
    // The shared panel moves to whichever dialog shows a device; a dialog that goes (the end of the
    // run deletes them all) leaves it there.
    auto* holder = new FrameDialog(m_main, m_base);
    holder->SetDevices(&m_site->devices);
    holder->showFor(100, panelImage());
    QWidget* area = GuiTest::child<QWidget>(holder, "widgetOptionsBase");
    QCOMPARE(m_base->parentWidget(), area);
    // m_dialog has not shown a device here, so it does not hold the panel and its destructor must
    // leave the parent alone. The pointer is cleared so that cleanup() does not delete it a second
    // time.
    delete m_dialog;
    m_dialog = nullptr;
    QCOMPARE(m_base->parentWidget(), area);
    // The dialog holding it gives it back when it goes.
    delete holder;
    // If the panel were still a child of the area, Qt would have deleted it along with the dialog,
    // and cleanup() would delete it again.
    QCOMPARE(m_base->parentWidget(), static_cast<QWidget*>(nullptr));
}

// QTEST_MAIN creates the QApplication that the widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_outdoorpaneldialogframe)
#include "tst_outdoorpaneldialogframe.moc"
