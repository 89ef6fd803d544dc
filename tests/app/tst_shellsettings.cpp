/*
 * Checks that changes made in the window reach the simulated devices and come back into the
 * program's own device data. init() starts the simulator with three devices, starts the program
 * and completes a discovery, so each test begins with a filled table and an empty list of prompts.
 * The tests then act through table cells, menu actions and dialog buttons, and compare the
 * simulator's state, the registry and the window. The last test goes the other way: the network
 * manager asks and the window answers. cleanup() ends the program before the simulator and the
 * fakes.
 */
#include "shelltestsupport.h"

#include "app/form_change_global_params.h"
#include "app/form_reset_one_or_more_devices.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "cloud/form_login.h"
#include "common/devicesimprocess.h"
#include "common/scriptedprompts.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

// The settings operations through the whole program, against the device simulator on the
// loopback tier: the program starts, discovers the site, and then the installer edits a device's
// description in the table, sets the global parameters in their dialog and resets a device chosen
// in the reset dialog, each through the program's own wiring; and the login the network manager
// asks the main window for.
class tst_shellsettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void descriptionEditedInTheTable();
    void globalParametersDialog();
    void resetOneDevice();
    void loginAskedByTheNetworkManager();

private:
    static QString mac(int n) { return QStringLiteral("02:00:00:00:38:%1").arg(n, 2, 10, QLatin1Char('0')); }
    bool typeIntoCell(int row, int column, const QString& text)
    {
        return ShellTest::typeIntoCell(table(), row, column, text);
    }
    // Looked up through the entry at each call, so it may be used only after init() has started
    // the program.
    QTableWidget* table() const { return m_entry->mainWindow()->Form()->tableNorvaDevices; }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DeviceSimProcess> m_sim;
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ShellTest::FakeArpCache> m_arp;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ProgramEntry> m_entry;
};

void tst_shellsettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(ShellTest::prepareProgramFolder(m_dir->path()));
    PlatformDelay::setScale(0.05);
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_arp = std::make_unique<ShellTest::FakeArpCache>(true);

    m_sim = std::make_unique<DeviceSimProcess>();
    DeviceSimProcess::Options o;
    // The devices are listed in the order in which the table sorts them, so number 0, 1 or 2 means
    // the same device in the simulator, in the table and in the reset dialog's list.
    o.devices << DeviceSimProcess::device(QStringLiteral("8107"), 120, DeviceSimProcess::newAddress(),
                                          {QStringLiteral("mac=") + mac(1), QStringLiteral("fw=2.8.0"),
                                           QStringLiteral("desc=Gate")})
              << DeviceSimProcess::device(QStringLiteral("8113"), 130, DeviceSimProcess::newAddress(),
                                          {QStringLiteral("mac=") + mac(2), QStringLiteral("fw=2.3.0"),
                                           QStringLiteral("desc=Flat")})
              << DeviceSimProcess::device(QStringLiteral("8127"), 150, DeviceSimProcess::newAddress(),
                                          {QStringLiteral("mac=") + mac(3), QStringLiteral("fw=1.3.0"),
                                           QStringLiteral("desc=Relays"), QStringLiteral("fault=restart:100")});
    QVERIFY2(m_sim->start(o), qPrintable(m_sim->errorString()));

    m_entry = ShellTest::startOnLoopback(*m_sim, m_dir->path(), &m_cards);
    QVERIFY(m_entry);
    // Waits for all three devices. If they do not appear, the texts of the boxes shown so far are
    // printed as the likely reason.
    QVERIFY2(ShellTest::discover(m_entry->mainWindow(), 3, 90000),
             qPrintable(m_prompts->texts().join(QLatin1Char('|'))));
    // Drops what the start and the discovery may have shown, so that a test sees only its own
    // boxes.
    m_prompts->clear();
}

void tst_shellsettings::cleanup()
{
    // The entry goes first because it still uses the objects released after it; the folder goes
    // last, once releaseProgramFolder() has been called.
    m_entry.reset();
    m_sim.reset();
    m_prompts.reset();
    m_arp.reset();
    m_cards.reset();
    ShellTest::releaseProgramFolder();
    PlatformDelay::setScale(1.0);
    m_dir.reset();
}


void tst_shellsettings::descriptionEditedInTheTable()
{
    MainWindow* w = m_entry->mainWindow();
    // Rows by kind, then ID: the 8107, the 8113, the 8127.
    QCOMPARE(table()->item(1, 2)->text(), mac(2));
    QVERIFY(typeIntoCell(1, 3, QStringLiteral("Flat 12")));
    // Asks the simulated device itself, so the edit is known to have gone over the network and not
    // just into the cell.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->info(1).value(QStringLiteral("description")).toString(), QStringLiteral("Flat 12"),
                              20000);
    // The window waits disabled, then comes back with the status label cleared.
    QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled() && w->Form()->lblStatus->text().isEmpty(), 20000);
    // Read only once the window is enabled again; by then the registry and the cell must both hold
    // the new text.
    QCOMPARE(m_entry->devices()->GetDeviceParameter_DeviceDescription_Str(mac(2)), QStringLiteral("Flat 12"));
    QCOMPARE(table()->item(1, 3)->text(), QStringLiteral("Flat 12"));
    QVERIFY(m_prompts->shown().isEmpty());
    // Device 0 is not the one edited, yet it must receive a request too: a new description
    // concerns the other devices of the site as well.
    QTRY_VERIFY(m_sim->requestCount(0, 587) >= 1);
}

void tst_shellsettings::globalParametersDialog()
{
    MainWindow* w = m_entry->mainWindow();
    form_change_global_params* dialog = m_entry->objects().globalParams;
    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionEdit_Devices_Global_Parameters));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 20000);
    // The starting value is fixed first, so that choosing 120 below is certain to be a change.
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("cmbCallingMaxTime"))->currentText(), QStringLiteral("60"));
    QComboBox* calling = dialog->findChild<QComboBox*>(QStringLiteral("cmbCallingMaxTime"));
    // A missing entry would give -1, which clears the selection, and the comparisons with 120
    // further down would fail.
    calling->setCurrentIndex(calling->findText(QStringLiteral("120")));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnApplyGlobalParams")), Qt::LeftButton);
    // The whole list is compared, so the success message must be the only box shown: an extra
    // error box fails the test.
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->texts(), QStringList{QStringLiteral("Devices Global Parameters Updated!")},
                              20000);
    QVERIFY(!dialog->isVisible());
    // The values are global, so all three devices must hold 120, and so must the program's own
    // copy checked after the loop.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_sim->info(i).value(QStringLiteral("callingMaxTime")).toInt(), 120);
    QCOMPARE(int(m_entry->devices()->GetDevicesGlobalParams()->Get_CallingMaxTime()), 120);
}

void tst_shellsettings::resetOneDevice()
{
    MainWindow* w = m_entry->mainWindow();
    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionReset_One_Or_More_Device_To_Factory_Settings));
    form_reset_one_or_more_devices* dialog = w->ResetDevicesDialog();
    QTRY_VERIFY(dialog->isVisible());
    QListWidget* list = dialog->findChild<QListWidget*>(QStringLiteral("listNorvaDevices"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(2)->text(), QStringLiteral("150 -  Relays"));
    // Only the third entry, the 8127, is ticked; the other two serve to show that the reset stays
    // with the chosen device.
    list->item(2)->setCheckState(Qt::Checked);
    // The confirmation has to be prepared before the click, as the question comes up while the
    // reset is being started.
    m_prompts->answerQuestion(true);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnResetDevices")), Qt::LeftButton);
    // Looks for the message among all texts instead of comparing the whole list, because the
    // confirmation question is recorded there too.
    QTRY_VERIFY_WITH_TIMEOUT(m_prompts->texts().contains(QStringLiteral(
                                 "Device(s) correctly resetted to factory settings, please repeat discovery procedure")),
                             60000);
    QCOMPARE(m_sim->info(2).value(QStringLiteral("factoryResets")).toInt(), 1);
    QCOMPARE(m_sim->info(0).value(QStringLiteral("factoryResets")).toInt(), 0);
    // The 8107 and the 8113 dropped the module from their settings by command.
    QCOMPARE(m_sim->requestCount(0, 604), 1);
    QCOMPARE(m_sim->requestCount(1, 604), 1);
    // Back to the state before discovery.
    QTRY_COMPARE(table()->rowCount(), 0);
    QCOMPARE(w->Form()->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detect Norva Devices"));
    // Polled apart from the table, since the registry may be emptied at a later moment than the
    // window.
    QTRY_VERIFY(m_entry->devices()->GetDeviceList()->isEmpty());
}

void tst_shellsettings::loginAskedByTheNetworkManager()
{
    // Nobody logs in: the login dialog is closed and the answer is no.
    MainWindow* w = m_entry->mainWindow();
    // Set up before the login is asked for. It fires while the test waits below, when the dialog
    // is open, and presses Cancel; without it the dialog would stay open and no answer would come.
    // With the window as its context, the timer's call is dropped if the window is destroyed.
    QTimer::singleShot(100, w, [w]() {
        QTest::mouseClick(w->LoginDialog()->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    // Shared with the queued call, so the value still exists if that call ends after the test has
    // given up waiting. It is atomic because the network manager may write it from another thread.
    auto answer = std::make_shared<std::atomic<int>>(0); // 0 not yet, 1 logged in, 2 not
    NorvaNetwork* network = m_entry->objects().network;
    // Queued, so the signal is emitted in the thread the network manager lives in, while the test
    // goes on to the wait that keeps the window's events running.
    QMetaObject::invokeMethod(
        network, [network, answer]() { *answer = (emit network->MakeLogin()) ? 1 : 2; }, Qt::QueuedConnection);
    // Waiting for 2 tells a refused login from one not answered yet, which would still be 0.
    QTRY_COMPARE_WITH_TIMEOUT(answer->load(), 2, 10000);
    QVERIFY(!w->LoginDialog()->isVisible());
}

QTEST_MAIN(tst_shellsettings)
#include "tst_shellsettings.moc"
