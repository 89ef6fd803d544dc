/*
 * Runs the calibration page against a component that records calls, so a test sees what the page
 * starts and can play the component's signals back to it. Page builds both, finds the widgets by
 * object name and sets the addresses and the port. A test then types IDs and clicks, reads the
 * recorded calls, and emits started(), value_received(), error() or stopped() to drive the call
 * window and the status line. The last test builds the page without the recorder, on the component
 * the platform supplies.
 */
#include "common/guitest.h"
#include "forms/config8129calibrationpage.h"
#include "forms/widget_8128_calibration.h"
#include "platform/razevoravimanager.h"
#include "recordingrazevoravi.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// The two halves of the bar's style sheet, with the y2 value between them. They are compared as
// text, so even the uneven spacing after the commas counts.
const QString BarHead = "background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:";
const QString BarTail = ", stop:0 rgba(255,0, 0, 255), stop:0.5 rgba(255, 255, 0, 255), "
                        "stop:0.5 rgba(255,255,0, 255), stop:1 rgba(0,255, 0, 255))";

// A calibration page built with the recording component, shown (the dialog reveals it), with the
// addresses and the port the dialog hands over.
struct Page
{
    // Owned by Page and deleted in its destructor. The other pointers lead to the page's component
    // and widgets, so none may be used after that.
    widget_8128_calibration* page = nullptr;
    RecordingRazevoravi* component = nullptr;
    Config8129CalibrationPage* callWindow = nullptr;
    QLabel* status = nullptr;
    QPushButton* aptButton = nullptr;
    QPushButton* doorButton = nullptr;
    QLineEdit* phone = nullptr;
    QLineEdit* block = nullptr;
    QLineEdit* door = nullptr;

    Page()
    {
        // The page creates its component while it is constructed, so the factory has to be in
        // place before the next line.
        RazevoraviFactory::setFactory([] { return new RecordingRazevoravi; });
        page = new widget_8128_calibration;
        // The factory is shared by the whole program; it is reset at once so that a page built
        // directly, as in the last test, gets the platform's component.
        RazevoraviFactory::setFactory({});
        component = RecordingRazevoravi::last;
        callWindow = page->findChild<Config8129CalibrationPage*>();
        status = GuiTest::child<QLabel>(page, "label_Error");
        aptButton = GuiTest::child<QPushButton>(page, "btn_CalibApt");
        doorButton = GuiTest::child<QPushButton>(page, "btn_CalibDoor");
        // The named widget is only a frame around the field; the line edit to type into is its
        // child.
        phone = GuiTest::child<QWidget>(page, "le_PhoneId")->findChild<QLineEdit*>();
        block = GuiTest::child<QWidget>(page, "le_BlockId")->findChild<QLineEdit*>();
        door = GuiTest::child<QWidget>(page, "le_DoorId")->findChild<QLineEdit*>();
        // Lets the recorder note the status text at the moment of each call, from which endCall()
        // proves the order of two steps.
        component->statusLine = status;
        page->SetLocalIpAddress("127.0.0.1");
        page->SetDeviceIpAddress("127.0.0.23");
        page->SetSDK8129ProtocolPort(50123);
    }
    ~Page() { delete page; }
    // Kept out of the constructor because construction() checks that a new page is hidden. Tests
    // that type or click call it first.
    bool show() { return GuiTest::showActive(page); }
    QLabel* windowLabel(const char* name) { return GuiTest::child<QLabel>(callWindow, name); }
};

} // namespace

// The IP interface's calibration page against a recording component: the calls it starts and their
// arguments, the ID fields, the call window driven by the component's signals, errors, the end of a
// call, and the platform's own component.
class TestCalibrationPage : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        Page p;
        QVERIFY(p.component);
        QVERIFY(p.callWindow);
        QVERIFY(p.page->isHidden());
        QCOMPARE(p.status->text(), QString());
        QCOMPARE(p.door->text(), QString("1"));
        QCOMPARE(p.phone->text(), QString("3"));
        QCOMPARE(p.block->text(), QString("1"));
        QVERIFY(p.aptButton->isEnabled());
        QVERIFY(p.doorButton->isEnabled());
        QVERIFY(!p.callWindow->isVisible());
        // Disabled as well as hidden: started() and stopped() change both states together.
        QVERIFY(!p.callWindow->isEnabled());
        QCOMPARE(p.callWindow->windowModality(), Qt::WindowModal);
        QCOMPARE(p.callWindow->windowTitle(), QString("Norva 8129x Audio Calibration Software"));
        // Building the page and handing over the addresses must not start a call.
        QVERIFY(p.component->calls.isEmpty());
    }

    void apartmentCall_data()
    {
        QTest::addColumn<QString>("phoneText");
        QTest::addColumn<QString>("blockText");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("phoneId");
        QTest::addColumn<int>("blockId");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("defaults") << "3" << "1" << true << 3 << 1 << " Calling Phone Id:3 Block Id:1";
        QTest::newRow("highest") << "180" << "15" << true << 180 << 15 << " Calling Phone Id:180 Block Id:15";
        // A block out of range does not stop the call: 99 is sent as it stands.
        QTest::newRow("block 99 sent as typed") << "12" << "99" << true << 12 << 99
                                                << " Calling Phone Id:12 Block Id:99";
        QTest::newRow("empty block sends 0") << "7" << "" << true << 7 << 0 << " Calling Phone Id:7 Block Id:0";
        // 180 is the highest phone ID accepted. In the refused rows the two IDs and the status
        // text are only fillers, as the test returns before it reads them.
        QTest::newRow("phone 181") << "181" << "1" << false << 0 << 0 << "";
        QTest::newRow("phone 999") << "999" << "1" << false << 0 << 0 << "";
        QTest::newRow("empty phone") << "" << "1" << false << 0 << 0 << "";
    }
    void apartmentCall()
    {
        QFETCH(QString, phoneText);
        QFETCH(QString, blockText);
        QFETCH(bool, enabled);
        QFETCH(int, phoneId);
        QFETCH(int, blockId);
        QFETCH(QString, statusLine);
        Page p;
        QVERIFY(p.show());
        GuiTest::typeInto(p.phone, phoneText);
        GuiTest::typeInto(p.block, blockText);
        // The field itself takes any of these texts, even 999; the refusal shows only in the
        // button.
        QCOMPARE(p.phone->text(), phoneText);
        QCOMPARE(p.block->text(), blockText);
        QCOMPARE(p.aptButton->isEnabled(), enabled);

        // Clicked in the refused rows too: a disabled button ignores the click, so no call may be
        // recorded.
        GuiTest::click(p.aptButton);
        if (!enabled) {
            QVERIFY(p.component->calls.isEmpty());
            // Typing a valid number back enables the button again.
            GuiTest::typeInto(p.phone, "18");
            QVERIFY(p.aptButton->isEnabled());
            return;
        }
        QCOMPARE(p.component->calls.size(), 1);
        const RecordingRazevoravi::Call call = p.component->calls.first();
        QCOMPARE(call.operation, QString("apartment"));
        QCOMPARE(call.localAddress, QString("127.0.0.1"));
        // The page supplies this local port itself; the test hands over only the device's port,
        // 50123.
        QCOMPARE(call.localPort, 40000);
        QCOMPARE(call.deviceAddress, QString("127.0.0.23"));
        QCOMPARE(call.devicePort, 50123u);
        // The phone ID comes first, then the block ID: "7" with an empty block gives {7, 0}.
        QCOMPARE(call.ids, (QList<int>{phoneId, blockId}));
        QCOMPARE(p.status->text(), statusLine);
    }

    void blockIdValidityShowsOnlyInItsStyle()
    {
        Page p;
        QVERIFY(p.show());
        // Taken while the field still holds its initial "1", as the reference for a valid look.
        const QString validStyle = p.block->styleSheet();
        GuiTest::typeInto(p.block, "16");
        QVERIFY(p.block->styleSheet() != validStyle);
        QVERIFY(p.block->styleSheet().contains("rgb(255,0,0)"));
        // Only the phone ID decides whether the button is enabled, so block 16 turns red and can
        // still be called.
        QVERIFY(p.aptButton->isEnabled());
    }

    void doorCall_data()
    {
        QTest::addColumn<QString>("doorText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("statusLine");
        // The first text is what is typed, the second what the field then holds; they differ only
        // where the field refuses a key.
        QTest::newRow("1") << "1" << "1" << true << " Calling Door Id:1";
        QTest::newRow("9") << "9" << "9" << true << " Calling Door Id:9";
        QTest::newRow("10") << "10" << "10" << true << " Calling Door Id:10";
        QTest::newRow("16") << "16" << "16" << true << " Calling Door Id:16";
        // Unlike 17, the text 20 gets into the field, and it is the button that refuses it.
        QTest::newRow("20 refused") << "20" << "20" << false << "";
        QTest::newRow("second digit 7 refused by the field") << "17" << "1" << true << " Calling Door Id:1";
        QTest::newRow("empty") << "" << "" << false << "";
    }
    void doorCall()
    {
        QFETCH(QString, doorText);
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(QString, statusLine);
        Page p;
        QVERIFY(p.show());
        GuiTest::typeInto(p.door, doorText);
        QCOMPARE(p.door->text(), typed);
        QCOMPARE(p.doorButton->isEnabled(), enabled);
        GuiTest::click(p.doorButton);
        if (!enabled) {
            QVERIFY(p.component->calls.isEmpty());
            return;
        }
        QCOMPARE(p.component->calls.size(), 1);
        const RecordingRazevoravi::Call call = p.component->calls.first();
        QCOMPARE(call.operation, QString("door"));
        QCOMPARE(call.localAddress, QString("127.0.0.1"));
        QCOMPARE(call.localPort, 40000);
        QCOMPARE(call.deviceAddress, QString("127.0.0.23"));
        QCOMPARE(call.devicePort, 50123u);
        // The ID comes from what the field holds: typing "17" leaves "1", so door 1 is called.
        QCOMPARE(call.ids, QList<int>{typed.toInt()});
        QCOMPARE(p.status->text(), statusLine);
    }

    void aStartThatFailsLeavesTheStatusLine()
    {
        Page p;
        QVERIFY(p.show());
        // Puts a known text in the status line, so that a failed start which wrote or cleared it
        // would be noticed.
        emit p.component->error(RAZEVORAVI_ERROR__DEVICE_BUSY);
        p.component->startResult = false;
        GuiTest::click(p.aptButton);
        GuiTest::click(p.doorButton);
        // Both clicks did reach the component; without this the unchanged status line would prove
        // little.
        QCOMPARE(p.component->calls.size(), 2);
        QCOMPARE(p.status->text(), QString("Device busy"));
        QVERIFY(!p.callWindow->isVisible());
    }

    void errors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("0") << 0 << "Missing answer from device";
        QTest::newRow("1") << 1 << "Device busy";
        QTest::newRow("2") << 2 << "Error calling TZ8129 device";
        // Codes without a text of their own, such as 3 and 200, empty the line. The call started
        // first leaves " Calling Phone Id:3 Block Id:1" there, so the emptying can be seen.
        QTest::newRow("3") << 3 << "";
        QTest::newRow("200") << 200 << "";
    }
    void errors()
    {
        QFETCH(int, error);
        QFETCH(QString, statusLine);
        Page p;
        QVERIFY(p.show());
        GuiTest::click(p.aptButton);
        emit p.component->started();
        QVERIFY(p.callWindow->isVisible());
        emit p.component->error(RazevoraviManager_ErrorEnum(error));
        QCOMPARE(p.status->text(), statusLine);
        // An error neither hides nor disables the call window.
        QVERIFY(p.callWindow->isVisible());
        QVERIFY(p.callWindow->isEnabled());
    }

    void echoAmplitude_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("y2");
        QTest::newRow("0") << 0 << "0";
        // y2 is the reading divided by 256, printed with six significant digits: 1 / 256 =
        // 0.00390625, and 700 / 256 = 2.734375 becomes 2.73438. It is not capped at 1.
        QTest::newRow("1") << 1 << "0.00390625";
        QTest::newRow("128") << 128 << "0.5";
        QTest::newRow("256") << 256 << "1";
        QTest::newRow("700") << 700 << "2.73438";
        // The largest reading the signal's 16 bits can carry: 65535 / 256 is about 255.996.
        QTest::newRow("65535") << 65535 << "255.996";
    }
    void echoAmplitude()
    {
        QFETCH(int, value);
        QFETCH(QString, y2);
        Page p;
        QVERIFY(p.show());
        GuiTest::click(p.doorButton);
        emit p.component->started();
        // started() shows dashes until the first reading of the call arrives.
        QCOMPARE(p.windowLabel("lblCalibrationValue")->text(), QString("---"));
        emit p.component->value_received(uint16_t(value));
        QCOMPARE(p.windowLabel("lblCalibrationBar")->styleSheet(), BarHead + y2 + BarTail);
        QCOMPARE(p.windowLabel("lblCalibrationValue")->text(), QString::number(value));
    }

    void callWindowFollowsStartAndStop()
    {
        Page p;
        QVERIFY(p.show());
        // Readings reach the window in any state.
        emit p.component->value_received(42);
        QCOMPARE(p.windowLabel("lblCalibrationValue")->text(), QString("42"));

        GuiTest::click(p.aptButton);
        emit p.component->started();
        QVERIFY(p.callWindow->isVisible());
        QVERIFY(p.callWindow->isEnabled());
        // The 42 from before the call is gone, so an old reading is not taken for one of the new
        // call.
        QCOMPARE(p.windowLabel("lblCalibrationValue")->text(), QString("---"));

        emit p.component->stopped();
        QVERIFY(!p.callWindow->isVisible());
        QVERIFY(!p.callWindow->isEnabled());
    }

    // "End Call" stops the call first, then empties the status line; the window waits for stopped().
    void endCall()
    {
        Page p;
        QVERIFY(p.show());
        GuiTest::click(p.aptButton);
        emit p.component->started();
        QVERIFY(GuiTest::showActive(p.callWindow));
        GuiTest::click(GuiTest::child<QPushButton>(p.callWindow, "btnCloseCall"));

        // Entry 0 is the apartment call and entry 1 the stop.
        QCOMPARE(p.component->calls.size(), 2);
        QCOMPARE(p.component->calls.at(1).operation, QString("stop"));
        // The text noted during the stop is still the calling line, so the page stopped the call
        // before it emptied the label.
        QCOMPARE(p.component->calls.at(1).statusLine, QString(" Calling Phone Id:3 Block Id:1"));
        QCOMPARE(p.status->text(), QString());
        // The recorder has not emitted stopped() yet, and the click alone must not hide the
        // window.
        QVERIFY(p.callWindow->isVisible());

        emit p.component->stopped();
        QVERIFY(!p.callWindow->isVisible());
    }

    // Closing the call window by hand only hides it; the call goes on and shows it again on started().
    void closingTheCallWindowLeavesTheCall()
    {
        Page p;
        QVERIFY(p.show());
        GuiTest::click(p.doorButton);
        emit p.component->started();
        QVERIFY(GuiTest::showActive(p.callWindow));
        QTest::keyClick(p.callWindow, Qt::Key_Escape);
        QVERIFY(!p.callWindow->isVisible());
        // Still only the door call: hiding the window recorded no stop.
        QCOMPARE(p.component->calls.size(), 1);
        QCOMPARE(p.status->text(), QString(" Calling Door Id:1"));
        emit p.component->started();
        QVERIFY(p.callWindow->isVisible());
    }

    // The component may emit from threads of its own.
    void signalsFromAnotherThread()
    {
        Page p;
        QVERIFY(p.show());
        RecordingRazevoravi* component = p.component;
        // The lambda runs in the new thread, so the three signals are emitted outside the GUI
        // thread, where widgets must not be touched.
        QThread* thread = QThread::create([component] {
            emit component->started();
            emit component->value_received(300);
            emit component->error(RAZEVORAVI_ERROR__NO_ANSWER);
        });
        thread->start();
        // Waiting blocks the GUI thread without running its event loop, so queued signals are
        // delivered only by the checks below.
        QVERIFY(thread->wait(5000));
        // A QThread may be deleted only once it has finished, which the wait has made sure of.
        delete thread;
        QTRY_VERIFY_WITH_TIMEOUT(p.callWindow->isVisible(), 5000);
        // Ending at 300 also shows that the order was kept: started() handled after the reading
        // would have left "---".
        QTRY_COMPARE_WITH_TIMEOUT(p.windowLabel("lblCalibrationValue")->text(), QString("300"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(p.status->text(), QString("Missing answer from device"), 5000);
    }

    void deletingThePageEndsARunningCall_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("stops");
        QTest::newRow("no call") << false << false << 0;
        // Only a call that has started and not yet stopped gets a stop when the page goes; the
        // other two rows expect none.
        QTest::newRow("running call") << true << false << 1;
        QTest::newRow("call over") << true << true << 0;
    }
    void deletingThePageEndsARunningCall()
    {
        QFETCH(bool, started);
        QFETCH(bool, stopped);
        QFETCH(int, stops);
        // On the heap, so that the test picks the moment of deletion and can check the counters
        // afterwards.
        auto* p = new Page;
        if (started)
            emit p->component->started();
        if (stopped)
            emit p->component->stopped();
        // Read before the deletion, because these totals run on over all tests and only the
        // difference belongs to this page. Being static, they can still be read when the recorder
        // is gone.
        const int deletedBefore = RecordingRazevoravi::deleted;
        const int stopsBefore = RecordingRazevoravi::stopsTotal;
        delete p;
        // The page takes its component with it, exactly once.
        QCOMPARE(RecordingRazevoravi::deleted, deletedBefore + 1);
        QCOMPARE(RecordingRazevoravi::stopsTotal - stopsBefore, stops);
    }

    // On this platform the real component refuses every call with error 2.
    void platformComponentReportsTheBridgeFailure()
    {
        // Built directly and not through Page, so no recording factory is set.
        widget_8128_calibration page;
        page.SetLocalIpAddress("127.0.0.1");
        page.SetDeviceIpAddress("127.0.0.23");
        page.SetSDK8129ProtocolPort(50123);
        QVERIFY(GuiTest::showActive(&page));
        QLabel* status = GuiTest::child<QLabel>(&page, "label_Error");
        GuiTest::click(GuiTest::child<QPushButton>(&page, "btn_CalibDoor"));
        // The error may arrive after the click has returned, so the text is polled for up to 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Error calling TZ8129 device"), 5000);
        // Without this the next check would pass at once on the text left by the door call.
        status->clear();
        GuiTest::click(GuiTest::child<QPushButton>(&page, "btn_CalibApt"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Error calling TZ8129 device"), 5000);
        QVERIFY(!page.findChild<Config8129CalibrationPage*>()->isVisible());
    }
};

QTEST_MAIN(TestCalibrationPage)
#include "tst_widget_8128_calibration.moc"
