/*
 * Runs the real option dialog of the input/output module against a scripted network manager and
 * reads back what the user and the network would see. Test images are built byte by byte, handed
 * to the dialog through the network double's signal, and the outcome is read from the widgets, the
 * recorded prompts and the recorded writes or relay calls. Signals run directly on the same
 * thread, so a check may follow an emit at once. The tests build their own fixture, so no dialog
 * state passes from one data row to the next.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_device_output_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_tz_cloud_settings.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "common/appsettings.h"
#include "registry/norvadevices.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

// The same number goes into the image, the device record and the result signals; the dialog
// matches results by it, so they must agree.
constexpr unsigned short ModuleId = 5;

// An 8127 image (model 20) of module 5 at 127.0.0.5 with the given firmware; OUT1 named "Door"
// (section 1280, name at +6), OUT2 named "Gate" (1360) and driving relay 2 of device 12 when asked
// (remote flag +40, ID +42..43 big-endian, relay +48..51 big-endian).
QByteArray moduleImage(uint8_t major, uint8_t minor, uint8_t patch, bool out2Remote = false)
{
    TestImage image(20, major, minor, patch);
    image.deviceId(ModuleId).ip(127, 0, 0, 5).pokeText(1280 + 6, "Door").pokeText(1360 + 6, "Gate");
    // With the base at 1360 the flag is byte 1400, the device ID 12 is 00 0C at 1402-1403 and the
    // relay is 00 00 00 02 at 1408-1411.
    if (out2Remote)
        image.pokeByte(1360 + 40, 1).pokeU16Be(1360 + 42, 12).pokeU32Be(1360 + 48, 2);
    return image;
}


// Owns the dialog. The destructor body runs before the inherited members are destroyed, so the
// dialog goes while the main window, base panel and network double it was given still exist.
struct Fixture : DialogFixture
{
    form_change_device_options_io_module_8127* dialog = nullptr;

    explicit Fixture(bool offline = false) : DialogFixture(offline)
    {
        devices.AddOrReplaceDevice(deviceRecord(ModuleId, "00:1A:2B:3C:4D:05", "127.0.0.5", 0xCC, 20, "D5"));
        devices.AddOrReplaceDevice(deviceRecord(12, "00:1A:2B:3C:4D:0C", "127.0.0.12", 0xCC, 20, "D12"));
        dialog = new form_change_device_options_io_module_8127(&mainWindow, &base);
        bind(dialog);
        using D = form_change_device_options_io_module_8127;
        QObject::connect(&net, &NetworkManagerDouble::Show_Io_Module_8127_OptionsForm, dialog,
                         &D::OnShow_Module_8127_OptionsForm);
        // Relay requests leave the dialog as a signal; without this connection the double would
        // record nothing in its relays list.
        QObject::connect(dialog, &D::TrigRemoteRelay, &net, &NetworkManagerDouble::OnTrigRemoteRelay);
    }
    ~Fixture() { delete dialog; }

    // Sends the image as a device read would. ID and address are fixed to module 5, so the image
    // passed in should carry the same ones, as moduleImage does.
    void show(const QByteArray& image)
    {
        emit net.Show_Io_Module_8127_OptionsForm(ModuleId, NetworkManagerDouble::ipBytes(127, 0, 0, 5), "127.0.0.5",
                                                 image);
    }
    QTabWidget* tabs() { return GuiTest::child<QTabWidget>(dialog, "tabWidget"); }
};

} // namespace

// The input/output module's option dialog against the network manager's double: firmware gates,
// the output test, write results, the hidden MQTT group and the file table.
class TestIoModuleDialog : public QObject
{
    Q_OBJECT

private slots:
    // The refused column lists tab indexes. The rows show tabs 3 and 4 refused at 1.0.9 but open
    // at 1.1.9, and tab 1 still refused at 1.1.9 but open at 1.2.0.
    void firmwareGates_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QList<int>>("refused");
        QTest::newRow("1.0.9") << moduleImage(1, 0, 9) << QList<int>{1, 3, 4};
        QTest::newRow("1.1.9") << moduleImage(1, 1, 9) << QList<int>{1};
        QTest::newRow("1.2.0") << moduleImage(1, 2, 0) << QList<int>{};
        QTest::newRow("2.0.0") << moduleImage(2, 0, 0) << QList<int>{};
    }
    void firmwareGates()
    {
        QFETCH(QByteArray, image);
        QFETCH(QList<int>, refused);
        Fixture f;
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog));
        // Index 0 is left out because it is where a refusal lands. For 1.0.9 the current tab runs
        // 0, 2, 0, 0, 5, so the refusal of tab 3 goes to the first tab and not back to tab 2.
        for (int index = 1; index <= 5; ++index) {
            // Prompts accumulate, so without clearing them a refusal of one tab would be counted
            // again for the next.
            f.prompts.clear();
            f.tabs()->setCurrentIndex(index);
            const bool isRefused = refused.contains(index);
            QCOMPARE(f.tabs()->currentIndex(), isRefused ? 0 : index);
            QCOMPARE(f.prompts.texts(),
                     isRefused ? QStringList{"The device current firmware version does not support this feature, "
                                             "please update to the latest firmware"}
                               : QStringList{});
        }
    }

    void eachShowStartsOnTheFirstTabs()
    {
        Fixture f;
        f.show(moduleImage(2, 0, 0));
        f.tabs()->setCurrentIndex(2);
        GuiTest::child<QTabWidget>(f.dialog, "tabWidgetOutputsSettings")->setCurrentIndex(1);
        // Nothing has been edited since the load, so no answer is prepared for a close question.
        f.dialog->close();
        f.show(moduleImage(2, 0, 0));
        QCOMPARE(f.tabs()->currentIndex(), 0);
        QCOMPARE(GuiTest::child<QTabWidget>(f.dialog, "tabWidgetOutputsSettings")->currentIndex(), 0);
        QCOMPARE(GuiTest::child<QTabWidget>(f.dialog, "tabWidgetInputsSettings")->currentIndex(), 0);
    }

    // The three lists run in parallel: entry i of each describes the i-th relay call. A remotely
    // driven output makes two calls, the module's own relay first and the other device's second.
    // The last row keeps OUT2's remote setting in the image to show that output 3 is not affected
    // by it.
    void outputTest_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("output");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QList<int>>("relays");
        QTest::newRow("OUT1 local") << false << 1 << QList<int>{5} << QStringList{"127.0.0.5"} << QList<int>{1};
        QTest::newRow("OUT2 drives relay 2 of device 12")
            << true << 2 << QList<int>{5, 12} << QStringList{"127.0.0.5", "127.0.0.12"} << QList<int>{2, 2};
        QTest::newRow("output 3") << true << 3 << QList<int>{5} << QStringList{"127.0.0.5"} << QList<int>{3};
    }
    void outputTest()
    {
        QFETCH(bool, remote);
        QFETCH(int, output);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, addresses);
        QFETCH(QList<int>, relays);
        Fixture f;
        f.show(moduleImage(2, 0, 0, remote));
        f.dialog->OnTrigRemoteRelay(uint32_t(output));
        // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps
        // the loop from indexing past the recorded calls.
        QCOMPARE(f.net.relays.size(), ids.size());
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(int(f.net.relays[i].deviceId), ids[i]);
            QCOMPARE(f.net.relays[i].address, addresses[i]);
            QCOMPARE(int(f.net.relays[i].relay), relays[i]);
        }
    }

    // The rows are shared with other dialogs through the base fixture; QFETCH looks columns up by
    // name and type, so the names below must match the ones added there.
    void writeResult_data() { DialogFixture::writeResultRows(ModuleId); }
    void writeResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(bool, applyAfter);
        Fixture f;
        f.show(moduleImage(2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // Apply needs a pending change before it can be clicked, and a new description is enough.
        GuiTest::typeInto(GuiTest::child<QLineEdit>(&f.base, "txtDeviceDescription"), "Relays");
        QVERIFY(f.apply()->isEnabled());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QVERIFY(f.net.writes[0].writeImage);
        // Drops whatever was prompted up to the write, so that only messages caused by the result
        // are compared.
        f.prompts.clear();
        emit f.net.Write_EepromAndFiles_Esit(uint16_t(resultId), ok);
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.apply()->isEnabled(), applyAfter);
        // Only a successful write of this very device is expected to carry the image's output
        // names into the device record, which is looked up by MAC address.
        if (ok && resultId == ModuleId) {
            const NorvaDevice d = f.devices.GetDeviceInfo("00:1A:2B:3C:4D:05");
            QCOMPARE(d.Relay1_Name, QString("Door"));
            QCOMPARE(d.Relay2_Name, QString("Gate"));
        }
    }

    // A success moves to tab 5 and replaces the edits with the written image. A failure shows the
    // error, stays on tab 2 and keeps the edits. A result for device 7 changes nothing at all.
    void unlinkResult_data()
    {
        QTest::addColumn<int>("resultId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("editsKept");
        QTest::newRow("unlinked") << int(ModuleId) << true << QStringList{} << 5 << false;
        QTest::newRow("failed") << int(ModuleId) << false << QStringList{"Error Writing Device EEPROM"} << 2 << true;
        QTest::newRow("another device") << 7 << true << QStringList{} << 2 << true;
    }
    void unlinkResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        QFETCH(int, tab);
        QFETCH(bool, editsKept);
        Fixture f;
        using D = form_change_device_options_io_module_8127;
        // The fixture does not make this connection, since the unlink is tested only here.
        QObject::connect(&f.net, &NetworkManagerDouble::Operation__UnlinkDeviceFromNorvaCloud__Finished, f.dialog,
                         &D::OnOperation__UnlinkDeviceFromNorvaCloud__Finished);
        f.show(moduleImage(2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        // Leaves a pending edit, so that losing or keeping it shows in the state of Apply.
        GuiTest::typeInto(GuiTest::child<QLineEdit>(&f.base, "txtDeviceDescription"), "Relays");
        f.tabs()->setCurrentIndex(2);
        f.dialog->setEnabled(false); // as the cloud panel leaves it when it asks for the unlink
        f.prompts.clear();
        // The image as the unlink wrote it, told apart by its MQTT topic (2256).
        const QByteArray written = TestImage(20, 2, 0, 0).deviceId(ModuleId).ip(127, 0, 0, 5).pokeText(2256, "unl");
        emit f.net.Operation__UnlinkDeviceFromNorvaCloud__Finished(uint16_t(resultId), ok,
                                                                  ok ? "Device Unlinked From the Norva Cloud"
                                                                     : "Error Writing Device EEPROM",
                                                                  written, {});
        QCOMPARE(f.prompts.texts(), messages);
        QCOMPARE(f.tabs()->currentIndex(), tab);
        // Success and failure both enable the dialog again; a result for another device must leave
        // it locked, as its own unlink is still running.
        QCOMPARE(f.dialog->isEnabled(), resultId == ModuleId);
        // Apply's own state (a disabled dialog disables its children's look as well).
        QCOMPARE(!f.apply()->testAttribute(Qt::WA_ForceDisabled), editsKept);
        // The topic "unl" exists only in the written image, so seeing it proves that the dialog
        // loaded that image.
        QCOMPARE(GuiTest::child<QLineEdit>(f.dialog, "txtMqttDeviceTopic")->text(), QString(editsKept ? "" : "unl"));
    }

    void mqttGroupNeverShown_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("client off") << false;
        QTest::newRow("client on") << true;
    }
    void mqttGroupNeverShown()
    {
        QFETCH(bool, enabled);
        Fixture f;
        // MQTT enable 2224, broker 2225-2228, port 2240-2241 big-endian, topic 2256.
        QByteArray image = moduleImage(2, 0, 0);
        image[2224] = char(enabled ? 1 : 0);
        image.replace(2225, 4, QByteArray::fromHex("7f000063"));
        image.replace(2240, 2, QByteArray::fromHex("075b"));
        // The length is given because the constructor would otherwise stop at the zero byte, and
        // the text would lose its terminator.
        image.replace(2256, 6, QByteArray("topic\0", 6));
        f.show(image);
        // A widget on a tab page that is not in front is never visible, so the tab is opened
        // before the group is checked.
        f.tabs()->setCurrentIndex(5);
        QVERIFY(!GuiTest::child<QGroupBox>(f.dialog, "groupMQTT")->isVisible());
        QCOMPARE(GuiTest::child<QLineEdit>(f.dialog, "txtMqttBrokerIP")->text(), QString("127.0.0.99"));
        QCOMPARE(GuiTest::child<QLineEdit>(f.dialog, "txtMqttBrokerListenPort")->text(), QString("1883"));
        QCOMPARE(GuiTest::child<QLineEdit>(f.dialog, "txtMqttDeviceTopic")->text(), QString("topic"));
    }

    void fileTable_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void fileTable()
    {
        QFETCH(bool, offline);
        Fixture f(offline);
        f.show(moduleImage(2, 0, 0));
        // Offline the dialog must work on the very table held by the device record, so the
        // pointers are compared; online it must be a different one.
        QCOMPARE(f.dialog->fileTable() == f.devices.GetDeviceParameter_OfflineMode_FileManager(ModuleId), offline);
    }

    void escAndCloseQuestion()
    {
        Fixture f;
        f.show(moduleImage(2, 0, 0));
        QVERIFY(GuiTest::showActive(f.dialog));
        QTest::keyClick(f.dialog, Qt::Key_Escape);
        QVERIFY(f.dialog->isVisible());
        GuiTest::typeInto(GuiTest::child<QLineEdit>(&f.base, "txtDeviceDescription"), "Relays");
        // The answer is set before close() because the question is asked and answered inside that
        // call.
        f.prompts.answerChoice(QMessageBox::Cancel);
        f.dialog->close();
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->currentDeviceId(), ModuleId);
        QVERIFY(f.dialog->findChild<widget_tz_cloud_settings*>()); // Cancel leaves the cloud panel in place
        // No closes without saving: the device ID returns to 0, and the base panel and the cloud
        // panel are released from the dialog.
        f.prompts.answerChoice(QMessageBox::No);
        f.dialog->close();
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->currentDeviceId(), 0);
        // The base panel belongs to the fixture and is only lent to the dialog, so it must have no
        // parent after the close.
        QVERIFY(!f.base.parentWidget());
        QVERIFY(!f.dialog->findChild<widget_tz_cloud_settings*>());
        f.show(moduleImage(2, 0, 0)); // the next load takes it back
        QVERIFY(f.dialog->findChild<widget_tz_cloud_settings*>());
    }
};

// The test class is defined in this source file, so its moc output has to be included after the
// definition.
QTEST_MAIN(TestIoModuleDialog)
#include "tst_form_change_device_options_io_module_8127.moc"
