/*
 * Drives the real option dialog of the IP interface with a network manager double and a recording
 * calibration component. A test shows a 1024-byte device image, edits it through the widgets as a
 * user would, and compares the recorded writes, prompts and component calls with literal values.
 * Edits are named by an enum so that data rows can combine them. Signals are delivered directly,
 * so the effect of an emit or a click can be checked on the next line. A device must be shown
 * before its pages are edited.
 */
#include "common/guitest.h"
#include "common/testimage.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "forms/widget_8128_calibration.h"
#include "forms/widget_8128_video_quality.h"
#include "panels/widget_concierge_server_settings.h"
#include "panels/widget_ip_interface_8128_advanced_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_tz8130_settings.h"
#include "recordingrazevoravi.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "common/appsettings.h"
#include "registry/norvadevices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The image, the device record and the default show all use this ID and address; PcIp is passed
// along at the show and comes back as the local address of the calibration calls.
constexpr unsigned short DeviceId = 5;
const QString DeviceIp = "127.0.0.5";
const QString PcIp = "127.0.0.1";

// An 8128 image (model 23, firmware 1.0.0) of device 5 at 127.0.0.5: concierge server 127.0.0.9
// port 5060 (432-435, 438-439), calibration-bridge port 50123 (576-577), two-wire bytes 608-611
// and video quality WAN 4 / LAN 2 (624, 625).
QByteArray image8128(uint16_t id = DeviceId, uint8_t lastIpByte = 5)
{
    // ID and last address byte are parameters so that a second device can be shown with a matching
    // image. The bridge port 50123 is stored as C3 CB, which matters for the byte comparison in
    // applyWritesTheEditedBytes.
    return TestImage(23, 1, 0, 0)
        .deviceId(id)
        .ip(127, 0, 0, lastIpByte)
        .pokeByte(304, 'P')
        .pokeByte(305, 0)
        .poke(432, QByteArray::fromHex("7f000009"))
        .pokeU16Be(438, 5060)
        .pokeU16Be(576, 50123)
        .poke(608, QByteArray::fromHex("01000000"))
        .pokeByte(624, 4)
        .pokeByte(625, 2);
}


// The dialog as the entry makes it, with the network manager's double in its place and the
// calibration component recording.
struct Fixture : DialogFixture
{
    form_change_device_options_ip_interface_8128* dialog = nullptr;
    // Borrowed: it points at the component made while the dialog was constructed, and the fixture
    // does not delete it.
    RecordingRazevoravi* component = nullptr;

    explicit Fixture(bool offline = false) : DialogFixture(offline)
    {
        devices.AddOrReplaceDevice(deviceRecord(DeviceId, "00:1A:2B:3C:4D:05", DeviceIp, 0xEE, 23, "Portineria"));
        // The second device exists for the tests that show the dialog twice.
        devices.AddOrReplaceDevice(deviceRecord(7, "00:1A:2B:3C:4D:07", "127.0.0.7", 0xEE, 23, "Portineria"));
        // The factory is global, so it is set just before the dialog is constructed and reset
        // right after. Setting it later would leave the dialog without the recording component.
        RazevoraviFactory::setFactory([] { return new RecordingRazevoravi; });
        dialog = new form_change_device_options_ip_interface_8128(&mainWindow, &base);
        RazevoraviFactory::setFactory({});
        component = RecordingRazevoravi::last;
        bind(dialog);
        QObject::connect(&net, &NetworkManagerDouble::Show_Ip_Interface_8128_OptionsForm, dialog,
                         &form_change_device_options_ip_interface_8128::OnShow_Ip_Interface_8128_OptionsForm);
    }
    // Deletes the dialog before the inherited objects it refers to are destroyed.
    ~Fixture() { delete dialog; }

    void show(unsigned short id = DeviceId, const QString& ip = DeviceIp, const QByteArray& image = image8128())
    {
        const QStringList parts = ip.split('.');
        emit net.Show_Ip_Interface_8128_OptionsForm(
            id, NetworkManagerDouble::ipBytes(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()),
            ip, PcIp, image);
    }
    // Finds a page by its type, which works because the dialog holds one of each. The result is
    // null if the page is missing, and the helpers below use it unchecked.
    template <class T>
    T* page() const
    {
        return dialog->findChild<T*>();
    }
    QLineEdit* conciergeIp() const { return page<widget_concierge_server_settings>()->findChild<QLineEdit*>("lineEditIP"); }
    QLineEdit* protocolPort() const
    {
        return page<widget_ip_interface_8128_advanced_settings>()->findChild<QLineEdit*>("lineEditPort");
    }
    QComboBox* wanQuality() const { return page<widget_8128_video_quality>()->findChild<QComboBox*>("comboWAN"); }
    // The clicks follow each other without a pause, as the reveal of the calibration page counts
    // quick clicks.
    void clickVideoMode(int times)
    {
        auto* button = page<widget_tz8130_settings>()->findChild<QPushButton*>("btn_VideoMode");
        for (int i = 0; i < times; ++i)
            GuiTest::click(button);
    }
};

// One user action per value, so that a data row can state a sequence of edits; None fills the
// second place when a row needs only one.
enum class Edit { None, VideoQuality, ConciergeBad, ConciergeGood, ProtocolPort, TwoWire, Description, BadDeviceId };

void applyEdit(Fixture& f, Edit edit)
{
    switch (edit) {
    case Edit::None: break;
    // QVERIFY leaves only this helper on failure; the calling test is marked as failed but runs
    // on. Item 0 is stored as 1, so the WAN byte goes from 4 to 1.
    case Edit::VideoQuality: QVERIFY(GuiTest::pickComboItem(f.wanQuality(), 0)); break;
    // The last part of the address is missing, so the page is invalid until a full address is
    // typed.
    case Edit::ConciergeBad: GuiTest::typeInto(f.conciergeIp(), "127.0.0."); break;
    case Edit::ConciergeGood: GuiTest::typeInto(f.conciergeIp(), "127.0.0.10"); break;
    case Edit::ProtocolPort: GuiTest::typeInto(f.protocolPort(), "50124"); break;
    case Edit::TwoWire:
        GuiTest::click(f.page<widget_tz8130_settings>()->findChild<QRadioButton*>("radio_BusIn_Local"));
        break;
    case Edit::Description: GuiTest::typeInto(GuiTest::child<QLineEdit>(&f.base, "txtDeviceDescription"), "Lobby"); break;
    // An ID the base panel rejects, used to show that its validity also blocks Apply.
    case Edit::BadDeviceId: GuiTest::typeInto(GuiTest::child<QLineEdit>(&f.base, "txtDeviceID"), "1"); break;
    }
}

} // namespace

// Needed for Edit to be a test data column. The macro specialises a template, so it has to stand
// outside the unnamed namespace and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(Edit)

// The IP interface's option dialog against the network manager's double: load, pages, the Apply
// rule, write results, the close question and the hidden calibration page.
class TestIpInterfaceDialog : public QObject
{
    Q_OBJECT

private slots:
    void showLoadsTheDeviceAndItsPages()
    {
        Fixture f;
        // An ID of 0 means that no device is loaded.
        QCOMPARE(f.dialog->currentDeviceId(), 0);
        f.show();
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->windowTitle(), QString("8128 settings"));
        QCOMPARE(f.dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(f.dialog->currentDeviceId(), DeviceId);
        QCOMPARE(f.dialog->currentDeviceMac(), QString("00:1A:2B:3C:4D:05"));
        QCOMPARE(f.dialog->currentDeviceDescription(), QString("Portineria"));
        // The base panel is made outside the dialog and moves into its placeholder at the show.
        QCOMPARE(f.base.parentWidget(), GuiTest::child<QWidget>(f.dialog, "widgetOptionBase"));
        QCOMPARE(f.page<widget_concierge_server_settings>()->parentWidget()->objectName(), QString("widgetServer"));
        QCOMPARE(f.page<widget_tz8130_settings>()->parentWidget()->objectName(), QString("widgetTZ8130"));
        QCOMPARE(f.page<widget_ip_interface_8128_advanced_settings>()->parentWidget()->objectName(),
                 QString("widgetAdvanced"));
        QCOMPARE(f.page<widget_8128_video_quality>()->parentWidget()->objectName(), QString("widgetVideoQuality"));
        QCOMPARE(f.page<widget_8128_calibration>()->parentWidget()->objectName(), QString("widgetCalibration"));
        QVERIFY(GuiTest::child<QWidget>(f.dialog, "widgetEmpty")->findChildren<QWidget*>().isEmpty());
        // isHidden() tells whether the page itself was hidden, whereas isVisible() would also be
        // false when just a parent or tab is not showing.
        QVERIFY(f.dialog->calibrationPage()->isHidden());
        QCOMPARE(f.conciergeIp()->text(), QString("127.0.0.9"));
        QCOMPARE(f.protocolPort()->text(), QString("50123"));
        QCOMPARE(f.wanQuality()->currentText(), QString("HIGH"));
        // Filling the widgets from the image must not count as an edit.
        QVERIFY(!f.apply()->isEnabled());
        QVERIFY(f.prompts.shown().isEmpty());
    }

    // Apply needs at least one change and every panel valid. In the bad address row a valid
    // quality change is pending, yet the incomplete address blocks it; in the corrected row the
    // same field becomes valid again and Apply comes back.
    void applyRule_data()
    {
        QTest::addColumn<Edit>("first");
        QTest::addColumn<Edit>("second");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("video quality") << Edit::VideoQuality << Edit::None << true;
        QTest::newRow("two-wire mode") << Edit::TwoWire << Edit::None << true;
        QTest::newRow("protocol port") << Edit::ProtocolPort << Edit::None << true;
        QTest::newRow("concierge address") << Edit::ConciergeGood << Edit::None << true;
        QTest::newRow("base panel only") << Edit::Description << Edit::None << true;
        QTest::newRow("bad concierge address") << Edit::VideoQuality << Edit::ConciergeBad << false;
        QTest::newRow("concierge corrected") << Edit::ConciergeBad << Edit::ConciergeGood << true;
        QTest::newRow("base panel invalid") << Edit::VideoQuality << Edit::BadDeviceId << false;
    }
    void applyRule()
    {
        QFETCH(Edit, first);
        QFETCH(Edit, second);
        QFETCH(bool, enabled);
        Fixture f;
        f.show();
        QVERIFY(GuiTest::showActive(f.dialog));
        applyEdit(f, first);
        applyEdit(f, second);
        QCOMPARE(f.apply()->isEnabled(), enabled);
        // Rows with a disabled Apply end here, since there is no write to look at.
        if (!enabled)
            return;
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        QCOMPARE(f.net.writes[0].deviceId, DeviceId);
        QCOMPARE(f.net.writes[0].writeImage, true);
        // The whole image is written, whichever page was edited.
        QCOMPARE(f.net.writes[0].size, 1024u);
    }

    // The bytes Apply hands over are the edited image: literal offsets of the edits.
    void applyWritesTheEditedBytes()
    {
        Fixture f;
        f.show();
        QVERIFY(GuiTest::showActive(f.dialog));
        applyEdit(f, Edit::VideoQuality);
        applyEdit(f, Edit::ProtocolPort);
        applyEdit(f, Edit::ConciergeGood);
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        const QByteArray written = f.net.writes[0].image;
        QCOMPARE(written.size(), 1024);
        const QByteArray before = image8128();
        // Only the bytes that differ are listed: the last address part 9 to 10 at 435, the low
        // port byte CB to CC at 577, and the WAN quality at 624. The high port byte C3 at 576
        // stays the same, so it is absent.
        QCOMPARE(changedOffsets(before, written), (QVector<int>{435, 577, 624}));
        QCOMPARE(uint8_t(written.at(435)), uint8_t(10));
        QCOMPARE(written.mid(576, 2), QByteArray::fromHex("c3cc")); // 50124
        QCOMPARE(uint8_t(written.at(624)), uint8_t(1));
    }

    // An empty message stands for no prompt. A result for device 7 must neither report anything
    // nor clear the pending changes of device 5, so Apply stays available.
    void writeResult_data()
    {
        QTest::addColumn<int>("resultId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("applyAfterRevalidation");
        QTest::newRow("success") << int(DeviceId) << true << "Device Correctly Updated" << false;
        QTest::newRow("failure") << int(DeviceId) << false << "Error Updating Device" << true;
        QTest::newRow("another device") << 7 << true << "" << true;
    }
    void writeResult()
    {
        QFETCH(int, resultId);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QFETCH(bool, applyAfterRevalidation);
        Fixture f;
        f.show();
        QVERIFY(GuiTest::showActive(f.dialog));
        // Changes on every page and the base panel, so that each mark matters.
        applyEdit(f, Edit::VideoQuality);
        applyEdit(f, Edit::TwoWire);
        applyEdit(f, Edit::ProtocolPort);
        applyEdit(f, Edit::ConciergeGood);
        applyEdit(f, Edit::Description);
        GuiTest::click(f.apply());
        QCOMPARE(f.net.writes.size(), 1);
        // Leaves only the prompts that the result itself causes.
        f.prompts.clear();

        emit f.net.Write_EepromAndFiles_Esit(uint16_t(resultId), ok);
        QCOMPARE(f.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Every page's mark follows the result: a new validation enables Apply only while changes remain.
        f.dialog->ValidateAllDeviceParameters__AndEnableApplyChangesButton();
        QCOMPARE(f.apply()->isEnabled(), applyAfterRevalidation);
        QVERIFY(f.dialog->isVisible());
    }

    // The answer 0 in the first row is never used, as nothing is asked. After Save the dialog
    // stays open with one write sent and its result still to come. Discard closes but keeps the
    // device ID, while a close without changes sets it to 0.
    void closeQuestion_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("idAfter");
        QTest::newRow("nothing changed") << false << 0 << false << true << 0 << 0;
        QTest::newRow("save") << true << int(QMessageBox::Save) << true << false << 1 << int(DeviceId);
        QTest::newRow("discard keeps the identity") << true << int(QMessageBox::Discard) << true << true << 0
                                                    << int(DeviceId);
    }
    void closeQuestion()
    {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(int, writes);
        QFETCH(int, idAfter);
        Fixture f;
        f.show();
        QVERIFY(GuiTest::showActive(f.dialog));
        if (edited)
            applyEdit(f, Edit::VideoQuality);
        // The double answers from this value while close() is running, so it has to be set first.
        f.prompts.answerChoice(answer);
        f.dialog->close();
        QCOMPARE(f.prompts.shown().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(f.prompts.shown()[0].kind, QString("standard"));
            QCOMPARE(f.prompts.shown()[0].text,
                     QString("The device settings has been modified.\nDo you want to save your changes?"));
        }
        QCOMPARE(!f.dialog->isVisible(), closed);
        QCOMPARE(f.net.writes.size(), writes);
        QCOMPARE(int(f.dialog->currentDeviceId()), idAfter);
        // The base panel leaves the dialog exactly when the dialog closes; after Save it must
        // still be in place.
        QCOMPARE(f.base.parentWidget() == nullptr, closed);
    }

    void escDoesNotClose()
    {
        Fixture f;
        f.show();
        QVERIFY(GuiTest::showActive(f.dialog));
        // A QDialog rejects itself on Escape by default, which would hide it; this dialog must
        // stay open with its device loaded.
        QTest::keyClick(f.dialog, Qt::Key_Escape);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->currentDeviceId(), DeviceId);
    }

    // Shown for two devices in turn: one connection of each change report, and the new device's data.
    void secondShowKeepsOneConnectionEach()
    {
        Fixture f;
        f.show();
        f.dialog->close();
        // ID, address and image all change together, so the dialog sees a consistent second
        // device.
        f.show(7, "127.0.0.7", image8128(7, 7));
        QCOMPARE(f.dialog->currentDeviceId(), 7);
        // The video quality page reports its changes to the slot named after the concierge server,
        // so this is the slot its connection is looked up with.
        const auto slot = &form_change_device_options_ip_interface_8128::OnEepromDevice__ConciergeServerChanged;
        QVERIFY(QObject::disconnect(f.page<widget_8128_video_quality>(), &widget_8128_video_quality::value_changed,
                                    f.dialog, slot));
        QVERIFY(!QObject::disconnect(f.page<widget_8128_video_quality>(), &widget_8128_video_quality::value_changed,
                                     f.dialog, slot));
        QVERIFY(QObject::disconnect(&f.base, &widget_options_base::EepromDevice__BaseParametersChanged, f.dialog,
                                    &OptionDialogFrame::OnEepromDevice__BaseParametersChanged));
        QVERIFY(!QObject::disconnect(&f.base, &widget_options_base::EepromDevice__BaseParametersChanged, f.dialog,
                                     &OptionDialogFrame::OnEepromDevice__BaseParametersChanged));
    }

    // Seven quick clicks on the video-mode button reveal the calibration page for the rest of the run;
    // its calls go to the device's configuration address with the port the image held at the show.
    void calibrationPageRevealedAndFed()
    {
        Fixture f;
        f.show();
        QVERIFY(GuiTest::showActive(f.dialog));
        // Six clicks are one short of the reveal, which pins the count at exactly seven together
        // with the single click below.
        f.clickVideoMode(6);
        QVERIFY(f.dialog->calibrationPage()->isHidden());
        f.clickVideoMode(1);
        QVERIFY(!f.dialog->calibrationPage()->isHidden());

        applyEdit(f, Edit::ProtocolPort); // not seen by the page until the next show
        GuiTest::click(f.dialog->calibrationPage()->findChild<QPushButton*>("btn_CalibDoor"));
        QCOMPARE(f.component->calls.size(), 1);
        QCOMPARE(f.component->calls[0].localAddress, PcIp);
        QCOMPARE(f.component->calls[0].deviceAddress, DeviceIp);
        // The edit above put 50124 in the field, but the page still uses 50123, the port handed to
        // it at the show.
        QCOMPARE(f.component->calls[0].devicePort, 50123u);

        // The port edit is still pending, so this close asks its question and needs an answer.
        f.prompts.answerChoice(QMessageBox::Discard);
        f.dialog->close();
        f.show(7, "127.0.0.7", image8128(7, 7));
        // The reveal belongs to the dialog and not to the device, so it outlasts the close and the
        // show of device 7.
        QVERIFY(!f.dialog->calibrationPage()->isHidden());
    }

    void offlineUsesTheDeviceRecordsFileTable_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void offlineUsesTheDeviceRecordsFileTable()
    {
        QFETCH(bool, offline);
        Fixture f(offline);
        f.show();
        NorvaDevice_FileManager* record = f.devices.GetDeviceParameter_OfflineMode_FileManager(DeviceId);
        // Checked first because a null table would also differ from the record and let the online
        // row pass.
        QVERIFY(f.dialog->fileTable());
        QCOMPARE(f.dialog->fileTable() == record, offline);
    }
};

// QTEST_MAIN creates the application object that the widgets need. The moc output comes last, as
// it refers to the class defined above.
QTEST_MAIN(TestIpInterfaceDialog)
#include "tst_form_change_device_options_ip_interface_8128.moc"
