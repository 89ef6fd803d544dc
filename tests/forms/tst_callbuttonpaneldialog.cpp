/*
 * Drives the option dialogs of the 8109 and the 8101 through a double of the network manager,
 * without a device. Fixture registers the panel and one intercom, builds the dialog for the model
 * number and connects its signals; show() then emits the signal that loads an image into it. The
 * tests click through the tabs and read the results from three places: the widgets, the messages
 * collected in prompts, and the file reads and writes recorded by the double. The connections must
 * exist before show(), because the first file requests are made while the image loads.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8109.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr unsigned short PanelId = 100;
// Button 40 ("BUTTON INT. 1"): record at 1152 + 97 * 40, its count at + 96.
constexpr int Record40 = 5032;
constexpr int Count40 = 5128;
constexpr int SipClientEnabled = 0x3700 + 572;
constexpr int WiegandEnabled = 0x4D00;

// The tests compare whole lists, so the order here is the order in which the dialog has to ask.
const QStringList InputFiles{"action_settings__in1__status_changed_to_on__standby_state",
                             "action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
                             "action_settings__in2__status_changed_to_on__standby_state",
                             "action_settings__in2__status_changed_to_on__conversation_and_ringing_state"};
const QString OutgoingFile = "action_settings__outcoming_call_started";

// A 128 KB image of panel 100 at 127.0.0.100 with an RFID reader (identity byte 128).
TestImage panelImage(uint16_t model, uint8_t major, uint8_t minor, uint8_t patch)
{
    TestImage image(model, major, minor, patch);
    image.deviceId(PanelId).ip(127, 0, 0, 100).subModel(128);
    return image;
}

// The 8109 or the 8101 dialog, shown through the network manager's double as the entry wires it.
struct Fixture : DialogFixture
{
    // Being a member of the derived struct, the dialog is destroyed before the inherited main
    // window, base panel and network double that it works with.
    std::unique_ptr<CallButtonPanelDialog> dialog;
    int model = 0;

    // Model 25 builds the 8109 dialog; other numbers build the 8101, which the tests ask for with
    // 28. The number also goes into the panel's device record and must match the model in the
    // image given to show().
    Fixture(int modelId, bool offline = false) : DialogFixture(offline), model(modelId)
    {
        devices.AddOrReplaceDevice(deviceRecord(PanelId, "00:1A:2B:3C:4D:64", "127.0.0.100", 0xBB,
                                                uint16_t(modelId), "Main gate"));
        // The one intercom of the list. The button tests add it without picking it first, so a
        // second candidate here could change what they write.
        devices.AddOrReplaceDevice(deviceRecord(5, "00:1A:2B:3C:4D:05", "127.0.0.5", 0xAA, 21, "Flat 5"));
        if (modelId == 25) {
            auto* d = new form_change_device_options_pdc_8109(&mainWindow, &base);
            bind(d);
            // The show slots belong to the two form classes, so they are connected in the
            // branches; the file signals belong to the shared class and are connected once below.
            QObject::connect(&net, &NetworkManagerDouble::Show_Pdc_8109_OptionsForm, d,
                             &form_change_device_options_pdc_8109::OnShow_Pdc_8109_OptionsForm);
            dialog.reset(d);
        } else {
            auto* d = new form_change_device_options_pdc_8101(&mainWindow, &base);
            bind(d);
            QObject::connect(&net, &NetworkManagerDouble::Show_Pdc_8101_OptionsForm, d,
                             &form_change_device_options_pdc_8101::OnShow_Pdc_8101_OptionsForm);
            dialog.reset(d);
        }
        QObject::connect(&net, &NetworkManagerDouble::FileReadedFromDevice, dialog.get(),
                         &CallButtonPanelDialog::OnFileReadedFromDevice);
        QObject::connect(dialog.get(), &CallButtonPanelDialog::ReadFileFromDevice, &net,
                         &NetworkManagerDouble::OnReadFileFromDevice);
    }

    // ID and address are those of the panel's record and of panelImage(). It may be called again
    // while the dialog is open, which loads the new image in place of the old one.
    void show(const QByteArray& image)
    {
        const QByteArray ip = NetworkManagerDouble::ipBytes(127, 0, 0, 100);
        if (model == 25)
            emit net.Show_Pdc_8109_OptionsForm(PanelId, ip, "127.0.0.100", image);
        else
            emit net.Show_Pdc_8101_OptionsForm(PanelId, ip, "127.0.0.100", image);
    }
    template <class T>
    T* get(const char* name)
    {
        return GuiTest::child<T>(dialog.get(), name);
    }
    QStringList readNames() const
    {
        QStringList names;
        for (const auto& r : net.fileReads)
            names << r.fileName;
        return names;
    }
};

} // namespace

// The dialogs of the panels 8109 and 8101 (one class, two forms): the files each firmware reads,
// tabs without firmware refusals, the RFID sub-tab's Wiegand lock, the 8101's missing camera and
// RTSP pages, a button edit written whole in the 128 KB image, and the SIP pages following the
// SIP client switch.
class tst_callbuttonpaneldialog : public QObject
{
    Q_OBJECT

private slots:
    void firmwareAndFiles_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QStringList>("readAtLoad");
        for (int model : {25, 28}) {
            const QString m = model == 25 ? "8109 " : "8101 ";
            QTest::newRow(qPrintable(m + "1.0.0")) << model << panelImage(uint16_t(model), 1, 0, 0).bytes() << InputFiles;
            // The last version tried before the border: 1.1.9 still reads just the four input
            // files, and 1.2.0 adds the file for outgoing calls.
            QTest::newRow(qPrintable(m + "1.1.9")) << model << panelImage(uint16_t(model), 1, 1, 9).bytes() << InputFiles;
            QTest::newRow(qPrintable(m + "1.2.0")) << model << panelImage(uint16_t(model), 1, 2, 0).bytes()
                                                   << InputFiles + QStringList{OutgoingFile};
        }
    }
    void firmwareAndFiles()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, image);
        QFETCH(QStringList, readAtLoad);
        Fixture f(model);
        f.show(image);
        QCOMPARE(f.readNames(), readAtLoad);
        // Drops the requests made at load, so the list checked at the end holds just what opening
        // the tabs asked for.
        f.net.fileReads.clear();
        QVERIFY(GuiTest::showActive(f.dialog.get()));
        auto* tabs = f.get<QTabWidget>("tabWidget");
        for (int index = 1; index <= 7; ++index) {
            tabs->setCurrentIndex(index);
            QCOMPARE(tabs->currentIndex(), index);
        }
        QCOMPARE(f.prompts.texts(), QStringList{});
        // The two tables are read when their tabs are opened and not at load, and one time each
        // although the loop passes through seven tabs.
        QCOMPARE(f.readNames(), (QStringList{"users_table", "rfid_tags_table"}));
    }

    void pagesOfTheModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("tab6");
        QTest::addColumn<bool>("camera");
        QTest::newRow("8109") << 25 << "RTSP\nHTTP" << true;
        QTest::newRow("8101") << 28 << "HTTP" << false;
    }
    void pagesOfTheModel()
    {
        QFETCH(int, model);
        QFETCH(QString, tab6);
        QFETCH(bool, camera);
        Fixture f(model);
        f.show(panelImage(uint16_t(model), 1, 4, 0));
        QCOMPARE(f.get<QTabWidget>("tabWidget")->tabText(6), tab6);
        // Plain findChild() is used because null is a valid result here: the 8101 form has no such
        // widget at all, rather than a hidden one.
        QCOMPARE(f.dialog->findChild<QWidget*>("widgetAdvancedCameraSettings") != nullptr, camera);
        QCOMPARE(f.dialog->findChild<QWidget*>("widgetRtspServerSettings") != nullptr, camera);
        QCOMPARE(f.get<QTabWidget>("tabWidgetAccessControlSettings")->tabText(0), QString("WIEGAND"));
    }

    void wiegandLocksRfid_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("locked");
        for (int model : {25, 28}) {
            const QString m = model == 25 ? "8109 " : "8101 ";
            QTest::newRow(qPrintable(m + "1.2 wiegand on"))
                << model << panelImage(uint16_t(model), 1, 2, 0).pokeByte(WiegandEnabled, 1).bytes() << true;
            // The same stored byte has no effect before 1.2: the switch is on in this image, but
            // the RFID sub-tab still opens.
            QTest::newRow(qPrintable(m + "1.1 wiegand on"))
                << model << panelImage(uint16_t(model), 1, 1, 9).pokeByte(WiegandEnabled, 1).bytes() << false;
            QTest::newRow(qPrintable(m + "1.2 wiegand off")) << model << panelImage(uint16_t(model), 1, 2, 0).bytes()
                                                             << false;
        }
    }
    void wiegandLocksRfid()
    {
        QFETCH(int, model);
        QFETCH(QByteArray, image);
        QFETCH(bool, locked);
        Fixture f(model);
        f.show(image);
        QVERIFY(GuiTest::showActive(f.dialog.get()));
        f.get<QTabWidget>("tabWidget")->setCurrentIndex(4);
        auto* access = f.get<QTabWidget>("tabWidgetAccessControlSettings");
        access->setCurrentIndex(2);
        // When locked, the dialog goes back from sub-tab 2 to sub-tab 0, the WIEGAND page where
        // the switch can be turned off, and shows one message. Otherwise it stays on 2 without a
        // message.
        QCOMPARE(access->currentIndex(), locked ? 0 : 2);
        QCOMPARE(f.prompts.texts(),
                 locked ? QStringList{"To edit these settings, please disable wiegand"} : QStringList{});
    }

    void buttonEditIsWrittenWhole_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("8109") << 25;
        QTest::newRow("8101") << 28;
    }
    void buttonEditIsWrittenWhole()
    {
        QFETCH(int, model);
        Fixture f(model);
        const QByteArray before = panelImage(uint16_t(model), 1, 4, 0);
        f.show(before);
        QVERIFY(GuiTest::showActive(f.dialog.get()));
        f.get<QTabWidget>("tabWidget")->setCurrentIndex(1);
        // Cascade switching is open on these models at any firmware.
        GuiTest::clickIndicator(f.get<QWidget>("chkCascadeEnabled"));
        QCOMPARE(f.dialog->width(), 986);
        // Nothing is picked first: the tab opens with internal button 1 and the one candidate
        // selected, so the click adds device 5 to button index 40.
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        // Must be set before Apply is clicked. The double then reports the write as done, and
        // Apply goes off because the panel's copy now equals the edited one.
        f.net.writeAnswer = true;
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        const QByteArray image = f.net.writes[0].image;
        QCOMPARE(image.size(), 131072);
        // ID 5 with its low byte first, then 127.0.0.5. The length is given because the bytes
        // contain zeros, at which a plain string would end.
        QCOMPARE(image.mid(Record40, 6), QByteArray("\x05\x00\x7F\x00\x00\x05", 6));
        QCOMPARE(int(uint8_t(image[Count40])), 1);
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
    }

    // MQTT client on (0x24B0) with broker 0.0.0.0 and port 1883 (0x24C0, big-endian) in the image: the
    // hidden group's reason is named, base-panel edits can still be written, and an edit on the
    // BUTTONS tab makes the own fields invalid, which keeps Apply off from then on.
    void invalidMqttBrokerBlocksOnlyTheOwnFields()
    {
        Fixture f(28);
        f.net.writeAnswer = true;
        f.show(panelImage(28, 1, 4, 0).pokeByte(0x24B0, 1).pokeU16Be(0x24C0, 1883));
        QVERIFY(GuiTest::showActive(f.dialog.get()));
        auto* warning = f.get<QLabel>("lblGatewayOrDnsWarnings");
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(),
                 QString("MQTT CLIENT ENABLED WITH A BROKER ADDRESS OR PORT THAT IS NOT VALID"));
        // Nothing has been edited yet, so Apply is off for that reason alone; the invalid broker
        // by itself does not lock it, as the next edit shows.
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
        GuiTest::typeInto(GuiTest::child<QLineEdit>(&f.base, "txtDeviceDescription"), "Back gate");
        QVERIFY(f.base.IsApplyChangesButtonEnabled());
        QVERIFY(warning->isVisible());
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QCOMPARE(f.net.writes[0].image.mid(304, 10), QByteArray("Back gate\0", 10));
        // The client goes out still switched on, as it was stored: writing the description does
        // not correct or clear the group that was found invalid.
        QCOMPARE(f.net.writes[0].image.mid(0x24B0, 5), QByteArray("\x01\0\0\0\0", 5));
        QVERIFY(warning->isVisible());

        f.get<QTabWidget>("tabWidget")->setCurrentIndex(1);
        GuiTest::click(f.get<QPushButton>("btnAddIntercomToButton"));
        // The own fields are now changed and are judged as a whole, so the invalid broker counts.
        // From here a valid description can no longer turn Apply on, as the last check shows.
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
        QVERIFY(warning->isVisible());
        GuiTest::typeInto(GuiTest::child<QLineEdit>(&f.base, "txtDeviceDescription"), "Gate");
        QVERIFY(!f.base.IsApplyChangesButtonEnabled());
    }

    void sipPagesFollowTheClient_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("8109") << 25;
        QTest::newRow("8101") << 28;
    }
    void sipPagesFollowTheClient()
    {
        QFETCH(int, model);
        Fixture f(model);
        f.show(panelImage(uint16_t(model), 1, 4, 0));
        QVERIFY(GuiTest::showActive(f.dialog.get()));
        // A widget counts as visible only if the widgets around it are shown too. Without an
        // active dialog and tab 5 in front, the two checks below would pass for any image.
        f.get<QTabWidget>("tabWidget")->setCurrentIndex(5);
        QVERIFY(!f.get<QWidget>("widgetSipSettingsDtmf")->isVisible());
        QVERIFY(!f.get<QWidget>("widgetSipSettingsCodec")->isVisible());
        // Loading an image with the client on must show the pages again in the same dialog, so
        // their state may not be fixed at the first load.
        f.show(panelImage(uint16_t(model), 1, 4, 0).pokeByte(SipClientEnabled, 1));
        f.get<QTabWidget>("tabWidget")->setCurrentIndex(5);
        QVERIFY(f.get<QWidget>("widgetSipSettingsDtmf")->isVisible());
        QVERIFY(f.get<QWidget>("widgetSipSettingsCodec")->isVisible());
    }
};

QTEST_MAIN(tst_callbuttonpaneldialog)
#include "tst_callbuttonpaneldialog.moc"
