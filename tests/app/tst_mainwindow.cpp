/*
 * Drives a real MainWindow through its menu actions, buttons and public slots and checks the
 * widgets, signals and boxes that result. Qt Test runs init() before each test and data row to
 * build fixed network cards, scripted prompts and an empty device list; makeWindow() then stores
 * the offline setting and builds the window on them. Tests of long procedures register a
 * CountedOperationDialog, start the operation, show the dialog and feed device statuses in the
 * order a worker would send them. Two tests drop the scripted prompts midway so that real dialogs
 * open. cleanup() destroys the window before the objects it points to.
 */
#include "shelltestsupport.h"

#include "app/form_app_preferences.h"
#include "app/form_reset_one_or_more_devices.h"
#include "app/mainwindow.h"
#include "common/appsettings.h"
#include "common/filedialogtyper.h"
#include "common/scriptedprompts.h"
#include "copy/form_copy_device_setting.h"
#include "network/logmessageerror.h"
#include "platform/programfolder.h"
#include "platform/taskbarbutton.h"
#include "registry/norvadevices.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Presses Escape on every message box that opens (a real one, not the scripted stand-in) and counts
// them, so that a box that should not have appeared fails the test instead of holding it.
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        // A modal box runs its own event loop inside the call that opened it, so the test's next
        // line is not reached while it is open. Timer events are still delivered in that loop,
        // which is how the closer gets its turn.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The cast gives null when no modal widget is open and also for other modal windows,
            // such as a progress dialog, so those are left alone.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is noted before the key press, because the press may close the box and
                // end its life.
                texts << box->text();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        // At 20 ms a tick, the 100 ms wait in lateStatusWithoutTextShowsNothing() leaves room for
        // about five looks for a box.
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// Stands in for the network manager, whose shutdown slot is called directly from the GUI thread.
class Worker : public QObject
{
    Q_OBJECT
public:
    // Atomic because the object belongs to a second thread while the test reads the count from the
    // GUI thread.
    std::atomic<int> shutdowns{0};
public slots:
    void OnShutdownNorvaNetwork()
    {
        // The delay makes the order visible: if close() did not wait for the slot, the count would
        // still be 0 when the test reads it right after close().
        QThread::msleep(200);
        ++shutdowns;
    }
};

// Receives what the desktop is asked to open.
class DesktopHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds the handler by its name, "open", through the meta-object system, so
    // it has to stay a slot that takes one QUrl.
    void open(const QUrl& url) { opened << url; }
};

// The program's translation ("Wizard_it"; empty: none) for one test, removed at its end.
class ScopedTranslation
{
public:
    // Create it before the window, so that texts translated during construction are covered too.
    // As a local of the test it is destroyed before cleanup() deletes the window.
    explicit ScopedTranslation(const QString& language)
    {
        // An empty language counts as loaded without touching the translator. For a named one the
        // result is that of load(), so a missing translation resource gives false and the test's
        // QVERIFY on loaded() stops it there instead of at a confusing text difference.
        m_loaded =
            language.isEmpty() || m_translator.load(QStringLiteral(":/translator/Languages/") + language);
        if (!language.isEmpty() && m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    // Removing a translator that was not installed does nothing, so the English rows need no case
    // of their own.
    ~ScopedTranslation() { QCoreApplication::removeTranslator(&m_translator); }
    ScopedTranslation(const ScopedTranslation&) = delete;
    ScopedTranslation& operator=(const ScopedTranslation&) = delete;
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace

// The main window on its own: form, initial state, reset, resize, close, the commands that exist,
// the refusals, the commands of features that are not in the program yet, messages, progress,
// operation status, backup errors, About and the new-version notice.
class tst_mainwindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and, where a matching _data
    // function exists, around each of its rows. The _data functions only fill the table that the
    // test reads back with QFETCH.
    void init();
    void cleanup();
    void formAndInitialState();
    void offlineModeWidgets_data();
    void offlineModeWidgets();
    void languageCheckMark_data();
    void languageCheckMark();
    void resizeKeepsWidthAndGrowsTheTable();
    void closeClosesDialogsThenStopsTheNetwork();
    void afterClosingWorkerCallsAreAnsweredAtOnce();
    void discoveryButtonStartsAndReleases();
    void discoveryAnimation();
    void commandsSendTheirRequest_data();
    void commandsSendTheirRequest();
    void offlineRefusals_data();
    void offlineRefusals();
    void wiredCommands();
    void copyCommandOpensTheWizard();
    void preferencesAndAbout();
    void newVersionNotice_data();
    void newVersionNotice();
    void messageKinds_data();
    void messageKinds();
    void questionKinds_data();
    void questionKinds();
    void progressDialog();
    void countedBackup();
    void countedReplaceAndRestore();
    void updateQuestionAskedOnce();
    void singleDeviceStatus_data();
    void singleDeviceStatus();
    void singleDeviceUpdateShowsItsProgress();
    void deviceLeftInBootloaderModeIsSaid_data();
    void deviceLeftInBootloaderModeIsSaid();
    void waitBeforeBootloaderModeShown_data();
    void waitBeforeBootloaderModeShown();
    void procedureFailureKeptForTheReport_data();
    void procedureFailureKeptForTheReport();
    void lateStatusWithoutTextShowsNothing_data();
    void lateStatusWithoutTextShowsNothing();
    void progressBoxFitsItsText_data();
    void progressBoxFitsItsText();
    void closeWaitsForTheFirmwareUpdate_data();
    void closeWaitsForTheFirmwareUpdate();
    void reportSavedUnderABareName();
    void backupErrors_data();
    void backupErrors();

private:
    void makeWindow(const QString& offline = QStringLiteral("0"));
    // Reads through m_prompts, so it must not be called after a test has reset that pointer to get
    // the real boxes.
    QStringList texts() const { return m_prompts->texts(); }
    // Clicks the named command, enabled first (the restore menu too) as with devices held.
    bool clickEnabledCommand(const QString& name);

    // Members are destroyed in reverse order of declaration, so this order gives the same sequence
    // as cleanup(): window, devices, prompts, cards. Keep the window last, because it works with a
    // plain pointer to the device list.
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<MainWindow> m_window;
};

void tst_mainwindow::init()
{
    // Settings and language are files that outlive a test, so they are deleted first; otherwise an
    // offline mode or a language stored by one row would decide the next. remove() on a file that
    // does not exist merely returns false, which is ignored here.
    QFile::remove(AppSettings::filePath());
    QFile::remove(ProgramFolder::filePath(QStringLiteral("language.ini")));
    // Two cards, so that tests can tell a row index from a count: the discovery test marks index
    // 1, which is eth1. They have to be in place before the window is built, as its adapter list
    // is filled from them.
    m_cards = std::make_unique<ShellTest::FixedCards>(QVector<NetworkCardInfo>{
        ShellTest::card(QStringLiteral("eth0"), QStringLiteral("127.0.0.5")),
        ShellTest::card(QStringLiteral("eth1"), QStringLiteral("172.20.0.1"), QStringLiteral("255.255.0.0"),
                        QStringLiteral("02:AA:00:00:00:02"))});
    // From here on questions and messages are answered and recorded by the script instead of
    // opening boxes. A test queues its answers before the action that asks.
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
}

void tst_mainwindow::cleanup()
{
    // The window goes first because it holds the raw pointer given to it in makeWindow(). A test
    // may already have reset m_prompts; resetting an empty unique_ptr again does nothing.
    m_window.reset();
    m_devices.reset();
    m_prompts.reset();
    m_cards.reset();
}

void tst_mainwindow::makeWindow(const QString& offline)
{
    {
        // The inner scope ends the settings object before the window exists, so the value is
        // stored by the time the window works out its mode.
        AppSettings settings;
        settings.SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), offline);
    }
    // The window gets a plain pointer; the test object keeps ownership of the device list and has
    // to outlive the window with it.
    m_window = std::make_unique<MainWindow>(nullptr, m_devices.get());
    m_window->setNorvaDeviceList(m_devices.get());
    // The reset brings the window to its starting state, with the site commands disabled, before
    // it is shown.
    m_window->OnResetMainWindow();
    m_window->show();
    // Visibility checks and simulated clicks depend on a window that is really on screen, so the
    // helper waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Finds the action by object name rather than by member, so that data rows can name commands as
// plain strings.
bool tst_mainwindow::clickEnabledCommand(const QString& name)
{
    QAction* a = m_window->findChild<QAction*>(name);
    // A name that matches no action gives false, so the caller's QVERIFY reports a misspelled row
    // instead of crashing on a null pointer.
    if (!a)
        return false;
    // After the reset the site commands are disabled and a disabled action does not trigger, so
    // the state a discovery would bring is set by hand.
    a->setEnabled(true);
    // The restore commands sit in a submenu, which has an enabled state of its own. Both the menu
    // and the action that opens it are enabled, otherwise the click could not get through to the
    // entries.
    m_window->Form()->menuRestoreSystemBackup->setEnabled(true);
    m_window->Form()->menuRestoreSystemBackup->menuAction()->setEnabled(true);
    return ShellTest::clickMenuAction(a);
}

void tst_mainwindow::formAndInitialState()
{
    makeWindow();
    MainWindow* w = m_window.get();
    Ui::MainWindow* ui = w->Form();
    QCOMPARE(w->windowTitle(), QStringLiteral("Lumaq Revura"));
    // Equal minimum and maximum pin the width at 913, while the height has only the lower bound of
    // 551.
    QCOMPARE(w->minimumWidth(), 913);
    QCOMPARE(w->maximumWidth(), 913);
    QCOMPARE(w->minimumHeight(), 551);

    QTableWidget* table = ui->tableNorvaDevices;
    QCOMPARE(table->columnCount(), 7);
    const QStringList headers{"ID", "IP", "MAC", "Description", "Type", "Fw Ver.", "Settings"};
    // The widths add up to 830 pixels, which fits in the table's 891 checked by
    // resizeKeepsWidthAndGrowsTheTable().
    const int widths[7] = {80, 100, 120, 250, 110, 60, 110};
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(table->horizontalHeaderItem(c)->text(), headers.at(c));
        QCOMPARE(table->columnWidth(c), widths[c]);
    }
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(table->rowCount(), 0);

    // Network cards: one line each, hidden, no selection.
    QCOMPARE(ui->listNetworkAdapters->count(), 2);
    QCOMPARE(ui->listNetworkAdapters->item(0)->text(), QStringLiteral("eth0  -- 127.0.0.5"));
    QCOMPARE(ui->listNetworkAdapters->item(1)->text(), QStringLiteral("eth1  -- 172.20.0.1"));
    QCOMPARE(ui->listNetworkAdapters->selectionMode(), QAbstractItemView::NoSelection);
    // isHidden() asks whether the widget itself was hidden, whatever its parents do; isVisible()
    // would also be false just because a parent is not shown.
    QVERIFY(ui->listNetworkAdapters->isHidden());
    QVERIFY(ui->lblNetworkAdapters->isHidden());

    QVERIFY(ui->btnShowDeviceGlobalParameterForm->isHidden());
    QVERIFY(!ui->btnShowDeviceGlobalParameterForm->isEnabled());
    QVERIFY(ui->lblDiscoveryingDevices->isHidden());
    QVERIFY(ui->progBarDiscovery->isHidden());
    QVERIFY(ui->lbl_beta->isHidden());
    QVERIFY(ui->lblVeVododConnectionStatus->isHidden());
    QVERIFY(ui->lblNewFwAvailable->isHidden());
    QVERIFY(ui->lblNewNorvaLumaqWizardSoftwareAvailable->isHidden());
    QVERIFY(ui->lblNewNorvaLumaqWizardSoftwareAvailable->text().contains(
        QStringLiteral("Lumaq Revura - New version available (click here to download)")));
    QVERIFY(ui->lblNewNorvaLumaqWizardSoftwareAvailable->text().contains(QStringLiteral("href=\"https://")));
    QCOMPARE(ui->lblStatus->text(), QString());
    QCOMPARE(ui->lblDetectedDevicesNumber->text(), QStringLiteral("0"));
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detect Norva Devices"));
    QVERIFY(ui->btnDiscoveryNorvaDevices->isEnabled());
    // Qt::ReturnByValue selects the overload that returns the pixmap itself instead of a pointer,
    // so an unset picture shows up as a null pixmap.
    QVERIFY(!ui->label->pixmap(Qt::ReturnByValue).isNull());

    // Menus, left to right, and what is hidden or in no menu.
    QStringList titles;
    for (QAction* a : ui->menuBar->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"File", "Settings", "Utilities", "Backup", "Norva Cloud", "?"}));
    QVERIFY(ui->menuFile->actions().at(0)->isSeparator());
    QCOMPARE(ui->menuFile->actions().at(1), ui->actionExit);
    QCOMPARE(ui->menuFile->actions().at(2), ui->menuChange_Language->menuAction());
    QVERIFY(!ui->actionLoginLogout_Norva_Cloud->isVisible());
    QVERIFY(!ui->actionReset_Devices->isVisible());
    // These actions exist in the form but must not be reachable from a menu. An action lists the
    // widgets it was added to, so the check is that none of them is a QMenu; any other kind of
    // widget is allowed.
    for (QAction* a : {ui->actionOp1, ui->actionOp2, ui->actionUpdate_Device_Firmware,
                       ui->actionDownload_from_Norva_Service}) {
        for (QWidget* widget : a->associatedWidgets())
            QVERIFY2(!qobject_cast<QMenu*>(widget), qPrintable(a->text()));
    }
    QCOMPARE(ui->actionPreferences->shortcut(), QKeySequence(Qt::Key_F2));
    // The padding belongs to the text: nine spaces follow the words here, so trimming the label in
    // the form would fail the comparison.
    QCOMPARE(ui->actionReset_One_Or_More_Device_To_Factory_Settings->text(),
             QStringLiteral("Reset One Or More Device To Factory Defaults") + QString(9, QLatin1Char(' ')));
    QCOMPARE(ui->actionCreateSystemBackup->text(), QStringLiteral("Create System Backup      "));
    QCOMPARE(ui->menuRestoreSystemBackup->title(), QStringLiteral("Restore System Backup         "));
    QVERIFY(!ui->actionEnglish->icon().isNull());
    QVERIFY(!ui->actionItalian->icon().isNull());

    // The reset leaves the site commands disabled.
    for (QAction* a :
         {ui->actionCopy_Setting, ui->actionCreateSystemBackup, ui->actionCreate_Site_Report_Pdf,
          ui->actionReplaceDevice, ui->actionUpdateOneOrMoreDevices, ui->actionEdit_Devices_Global_Parameters,
          ui->actionLink_Devices_To_Norva_Cloud, ui->actionUnlink_Devices_From_Norva_Cloud,
          ui->actionReset_One_Or_More_Device_To_Factory_Settings})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    QVERIFY(!ui->menuRestoreSystemBackup->isEnabled());
    QCOMPARE(ui->actionLoginLogout_Norva_Cloud->text(), QStringLiteral("Login"));

    // The style sheet sits on the window, so every dialog parented to it gets it.
    const QString sheet = w->styleSheet();
    // Looks for fragments of the style sheet rather than the whole text, so rules can be added or
    // reordered as long as these stay. On failure the message names the missing fragment.
    for (const char* rule : {"QHeaderView", "QPushButton:enabled", "min-height: 21px", "rgb(0, 94, 184)",
                             "rgb(153, 190, 226)", "QLineEdit", "#lbl_lumaq_wizard"})
        QVERIFY2(sheet.contains(QLatin1String(rule)), rule);
    QCOMPARE(w->PreferencesDialog()->parentWidget(), w);
}

void tst_mainwindow::offlineModeWidgets_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("offline");
    // The comparison is with exactly "1": "true", "yes" and even " 1" with a leading space leave
    // the window online.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("true") << "true" << false;
    QTest::newRow("space 1") << " 1" << false;
}

void tst_mainwindow::offlineModeWidgets()
{
    QFETCH(QString, value);
    QFETCH(bool, offline);
    makeWindow(value);
    Ui::MainWindow* ui = m_window->Form();
    QCOMPARE(m_window->IsOfflineMode(), offline);
    QCOMPARE(ui->lblOfflineModeEnabled->isVisible(), offline);
    QCOMPARE(ui->btnOfflineModeApplyAllChanges->isVisible(), offline);
    // Reads as an implication: in offline mode the button must start disabled, as there is nothing
    // to apply yet. Online the right side is true and the button's enabled state does not matter,
    // since it is not shown.
    QVERIFY(!ui->btnOfflineModeApplyAllChanges->isEnabled() || !offline);
}

void tst_mainwindow::languageCheckMark_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("italian");
    QTest::newRow("italian") << "Wizard_it" << true;
    QTest::newRow("english") << "Wizard_en" << false;
    // The stored name is compared with its case: "wizard_it" does not select Italian. Anything but
    // the exact "Wizard_it" falls back to English.
    QTest::newRow("lower case") << "wizard_it" << false;
    // The dash is a marker for this test, not a language: no file is written, which stands for a
    // first start.
    QTest::newRow("no file") << "-" << false;
}

void tst_mainwindow::languageCheckMark()
{
    QFETCH(QString, stored);
    QFETCH(bool, italian);
    // The QSettings object is a temporary that ends with the statement, and its destructor writes
    // the file, so the value is on disk before makeWindow() reads it.
    if (stored != QLatin1String("-"))
        QSettings(ProgramFolder::filePath(QStringLiteral("language.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("CURRENT_LANG"), stored);
    makeWindow();
    QCOMPARE(m_window->Form()->actionItalian->isChecked(), italian);
    // Checked against the opposite value, so that exactly one of the two entries has the mark in
    // each row.
    QCOMPARE(m_window->Form()->actionEnglish->isChecked(), !italian);
}

void tst_mainwindow::resizeKeepsWidthAndGrowsTheTable()
{
    makeWindow();
    // Asks for more than the allowed width: 1200 is cut to 913, while 800 is accepted because the
    // height has no such limit.
    m_window->resize(1200, 800);
    QTRY_COMPARE(m_window->height(), 800);
    QCOMPARE(m_window->width(), 913);
    // The table gives up 200 pixels of the window's height, so 800 leaves 600. Its width stays
    // 891.
    QCOMPARE(m_window->Form()->tableNorvaDevices->height(), 800 - 160 - 40);
    QCOMPARE(m_window->Form()->tableNorvaDevices->width(), 891);
    // 300 is below the minimum, so the window stops at 551 and the table gets 551 - 160 - 40 =
    // 351.
    m_window->resize(913, 300);
    QTRY_COMPARE(m_window->height(), 551);
    QCOMPARE(m_window->Form()->tableNorvaDevices->height(), 351);
}

void tst_mainwindow::closeClosesDialogsThenStopsTheNetwork()
{
    makeWindow();
    // Declared before the worker, so the worker is destroyed first, and by then the thread has
    // been stopped.
    QThread thread;
    Worker worker;
    // With the worker in another thread, an automatic connection would queue the call and close()
    // would not wait for it. The direct connection below runs the slot in the thread that emits,
    // which is what the test is about.
    worker.moveToThread(&thread);
    thread.start();
    // As the program wires it: the slot is safe in any thread and the GUI never waits for the worker.
    QVERIFY(connect(m_window.get(), &MainWindow::ShutdownNorvaNetwork, &worker,
                    &Worker::OnShutdownNorvaNetwork, Qt::DirectConnection));
    // It has no parent, so closing the main window does not take it along by itself; it disappears
    // because the window closes the other dialogs too.
    QDialog other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    QVERIFY(m_window->close());
    // The shutdown has returned before close() did.
    QCOMPARE(worker.shutdowns.load(), 1);
    QVERIFY(!other.isVisible());
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_window->IsClosing());
    // A QThread must not be destroyed while it runs, so its event loop is ended and the thread
    // joined before the locals go away.
    thread.quit();
    thread.wait();
}

void tst_mainwindow::afterClosingWorkerCallsAreAnsweredAtOnce()
{
    // A worker still running while the program ends gets its answers without a box: questions read
    // as No, messages and progress show nothing.
    makeWindow();
    // The script would say Yes to everything, so a No after closing can only come from the window
    // itself. The question before closing proves that the Yes does arrive.
    m_prompts->setDefaultQuestionAnswer(true);
    QVERIFY(m_window->OnViewMessageBox_YesOrNo(QStringLiteral("T"), QStringLiteral("Before?"), 1));
    // Drops the record of the first question, so that the empty list at the end speaks for the
    // calls made after closing.
    m_prompts->clear();
    QVERIFY(m_window->close());
    QVERIFY(!m_window->OnViewMessageBox_YesOrNo(QStringLiteral("T"), QStringLiteral("After?"), 1));
    QVERIFY(!m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 70, QStringLiteral("Sure?"), true, true, false,
                                                       true));
    m_window->OnViewMessageBox(QStringLiteral("Gone"), 3);
    QVERIFY(!m_window->OnShow_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Lumaq Revura"), true,
                                                               QStringLiteral("Reading"), 0, 10, 1));
    QVERIFY(!m_window->ProgressDialog());
    QVERIFY(m_prompts->shown().isEmpty());
}

void tst_mainwindow::discoveryButtonStartsAndReleases()
{
    makeWindow();
    Ui::MainWindow* ui = m_window->Form();
    // Both spies watch the same button: the first click must raise the discovery count and the
    // second the release count, each to 1.
    QSignalSpy discover(m_window.get(), &MainWindow::StartDiscoveryProcedure);
    QSignalSpy release(m_window.get(), &MainWindow::StartReleaseProcedure);

    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    QCOMPARE(discover.count(), 1);
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detecting..."));
    QVERIFY(!ui->btnDiscoveryNorvaDevices->isEnabled());
    QVERIFY(ui->progBarDiscovery->isVisible());
    QVERIFY(ui->lblDiscoveryingDevices->isVisible());
    QVERIFY(m_window->DiscoveryTimer().isActive());
    QCOMPARE(m_window->DiscoveryTimer().interval(), 40);
    TaskbarProgress* taskbar = m_window->Taskbar()->progress();
    // Minimum equal to maximum is Qt's way of showing a busy bar without a known length. Once the
    // discovery ends, the taskbar goes back to its resting range of 0 to 2 at 0.
    QCOMPARE(taskbar->minimum(), 0);
    QCOMPARE(taskbar->maximum(), 0);
    QVERIFY(taskbar->isVisible());

    // A discovery that found one device on the second card.
    NorvaDevice d;
    // These six bytes, written as colon-separated hex, are the key "00:1A:2B:3C:4D:5E" used below
    // to set the firmware version, so the two must be changed together.
    const unsigned char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    std::copy(mac, mac + 6, d.MacAddress);
    const unsigned char ip[4] = {192, 168, 1, 10};
    std::copy(ip, ip + 4, d.IpAddress);
    d.DeviceID = 100;
    d.TypeOfDevice = 0xBB;
    d.ModelID = 16;
    d.Description = QStringLiteral("Gate");
    m_devices->AddOrReplaceDevice(d);
    const unsigned char firmware[3] = {0, 8, 2};
    m_devices->SetDeviceParameter_DeviceFirmwareVersion(QStringLiteral("00:1A:2B:3C:4D:5E"), firmware);
    // The argument is the index of the network card that found the devices, counted from 0: 1
    // turns eth1's line green.
    m_window->UpdateFormDeviceTableAfterDeviceDiscovery(1);
    QCOMPARE(ui->tableNorvaDevices->rowCount(), 1);
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Release Norva Devices"));
    QVERIFY(ui->btnDiscoveryNorvaDevices->isEnabled());
    QVERIFY(!m_window->DiscoveryTimer().isActive());
    QVERIFY(ui->progBarDiscovery->isHidden());
    QCOMPARE(ui->listNetworkAdapters->item(1)->background().color(), QColor(0, 255, 0));
    QCOMPARE(taskbar->maximum(), 2);
    QCOMPARE(taskbar->value(), 0);
    QVERIFY(m_window->AreDevicesHeld());

    // The same button now releases the devices and resets the window.
    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    QCOMPARE(release.count(), 1);
    // Still 1: the click on the relabelled button released the devices without starting another
    // discovery.
    QCOMPARE(discover.count(), 1);
    QCOMPARE(ui->tableNorvaDevices->rowCount(), 0);
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detect Norva Devices"));
    QCOMPARE(ui->listNetworkAdapters->item(1)->background().color(), QColor(Qt::white));
    QVERIFY(!m_window->AreDevicesHeld());
}

void tst_mainwindow::discoveryAnimation()
{
    makeWindow();
    // The click puts the window into its discovery state. The loop below then calls the timer's
    // slot directly and runs no event loop, so real 40 ms ticks cannot slip in between the
    // readings.
    QTest::mouseClick(m_window->Form()->btnDiscoveryNorvaDevices, Qt::LeftButton);
    QProgressBar* bar = m_window->Form()->progBarDiscovery;
    QCOMPARE(bar->value(), 0);
    QList<int> shown;
    for (int i = 0; i < 22; ++i) {
        m_window->OnTimer1Elapsed();
        shown << bar->value();
    }
    QCOMPARE(shown.mid(0, 3), (QList<int>{5, 10, 15}));
    // The bar moves by 5 a call, so the 20th call (index 19) reaches 100. The 21st starts again at
    // 5, not at 0.
    QCOMPARE(shown.at(19), 100);
    QCOMPARE(shown.at(20), 5);
}

void tst_mainwindow::commandsSendTheirRequest_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("signal"); // the request sent, empty for none
    QTest::addColumn<QStringList>("boxes");
    // The column holds a normalized signature, parentheses included, because the test looks the
    // signal up by this string.
    QTest::newRow("link") << "actionLink_Devices_To_Norva_Cloud"
                          << "StartDevicesChecksBeforeLinkToVeVodod()" << QStringList();
    QTest::newRow("unlink") << "actionUnlink_Devices_From_Norva_Cloud"
                            << "StartUnlinkDevicesFromNorvaCloud()"
                            << QStringList{"Are you sure you want to unlink from the Norva Cloud?"};
    QTest::newRow("global parameters") << "actionEdit_Devices_Global_Parameters"
                                       << "GetGlobalParamsAndShowForm()" << QStringList();
    QTest::newRow("reset chosen") << "actionReset_One_Or_More_Device_To_Factory_Settings"
                                  << "" << QStringList();
    // The entry hands every dialog over; without one, a command does nothing and says nothing.
    for (const char* name : {"actionUpdateOneOrMoreDevices", "actionCreateSystemBackup", "actionAllSystem",
                             "actionAllSystemFast", "actionSpecificDevices", "actionSpecificDevicesFast",
                             "actionReplaceDevice", "actionBackupViewer"})
        QTest::newRow(name) << QString::fromLatin1(name) << "" << QStringList();
}

// Every command goes to its procedure or dialog: none says it is not available.
void tst_mainwindow::commandsSendTheirRequest()
{
    QFETCH(QString, action);
    QFETCH(QString, signal);
    QFETCH(QStringList, boxes);
    makeWindow();
    std::unique_ptr<QSignalSpy> sent;
    // The SIGNAL() macro puts a "2" in front of a signature. The row carries the bare text, so the
    // digit is added here; without it the spy would not recognise the signal.
    if (!signal.isEmpty())
        sent = std::make_unique<QSignalSpy>(m_window.get(), QByteArray("2" + signal.toLatin1()).constData());
    // Queued in each row, also where nothing is asked; the comparison of the boxes then shows
    // whether a question came up at all.
    m_prompts->answerChoice(0); // Yes to the unlink question
    QVERIFY(clickEnabledCommand(action));
    // With an expected request the wait ends as soon as it arrives. Without one there is nothing
    // to wait for, so a fixed 100 ms gives an unwanted box the time to appear.
    if (sent)
        QTRY_COMPARE(sent->count(), 1);
    else
        QTest::qWait(100);
    QCOMPARE(texts(), boxes);
    // The reset dialog belongs to the window itself, so this command opens something even though
    // no dialog was handed over.
    if (action == QLatin1String("actionReset_One_Or_More_Device_To_Factory_Settings"))
        QTRY_VERIFY(m_window->ResetDevicesDialog()->isVisible());
}

void tst_mainwindow::offlineRefusals_data()
{
    QTest::addColumn<QString>("action");
    // Some refusals begin with "This" and others with "this". The column keeps the two spellings
    // apart, and the test puts the letter in front of the common rest.
    QTest::addColumn<bool>("capital");
    QTest::newRow("report") << "actionCreate_Site_Report_Pdf" << true;
    QTest::newRow("link") << "actionLink_Devices_To_Norva_Cloud" << true;
    QTest::newRow("unlink") << "actionUnlink_Devices_From_Norva_Cloud" << true;
    QTest::newRow("reset chosen") << "actionReset_One_Or_More_Device_To_Factory_Settings" << true;
    QTest::newRow("global parameters") << "actionEdit_Devices_Global_Parameters" << false;
    QTest::newRow("copy") << "actionCopy_Setting" << false;
    QTest::newRow("update") << "actionUpdateOneOrMoreDevices" << false;
    QTest::newRow("backup") << "actionCreateSystemBackup" << false;
    QTest::newRow("restore all") << "actionAllSystem" << false;
    QTest::newRow("restore all fast") << "actionAllSystemFast" << false;
    QTest::newRow("restore chosen") << "actionSpecificDevices" << false;
    QTest::newRow("restore chosen fast") << "actionSpecificDevicesFast" << false;
    QTest::newRow("replace") << "actionReplaceDevice" << false;
}

void tst_mainwindow::offlineRefusals()
{
    QFETCH(QString, action);
    QFETCH(bool, capital);
    makeWindow(QStringLiteral("1"));
    // Watched in each row, but it matters most for the global parameters: the refusal has to come
    // before the request goes out, not along with it.
    QSignalSpy globals(m_window.get(), &MainWindow::GetGlobalParamsAndShowForm);
    QVERIFY(clickEnabledCommand(action));
    const QString text =
        QStringLiteral("his feature is not available while in OFFLINE MODE, please disable offline "
                       "mode in application preferences and try again");
    QTRY_COMPARE(texts(), QStringList{(capital ? QStringLiteral("T") : QStringLiteral("t")) + text});
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Warning);
    QCOMPARE(globals.count(), 0);
}

void tst_mainwindow::copyCommandOpensTheWizard()
{
    makeWindow();
    // The window is the wizard's parent and deletes it, so the test keeps just a plain pointer.
    auto* wizard = new form_copy_device_setting(m_window.get());
    wizard->show();
    m_window->SetCopyDeviceSettingForm(wizard);
    // Handing the wizard over hides it, although it was shown a moment before; the command is what
    // brings it up.
    QVERIFY(!wizard->isVisible());
    QCOMPARE(m_window->CopyDeviceSettingForm(), wizard);
    // Left disabled by an earlier copy: the command enables it again.
    wizard->setEnabled(false);
    QList<NorvaDevices*> started;
    // Keeps the pointers that arrive, so the test can check that the wizard is given the window's
    // own device list and not merely that the signal was sent.
    connect(m_window.get(), &MainWindow::StartCopyDevice, wizard,
            [&started](NorvaDevices* devices) { started << devices; });
    QVERIFY(clickEnabledCommand(QStringLiteral("actionCopy_Setting")));
    QTRY_COMPARE(started.size(), 1);
    QCOMPARE(started.first(), m_devices.get());
    QVERIFY(wizard->isVisible());
    QVERIFY(wizard->isEnabled());
    QVERIFY(texts().isEmpty());
}

void tst_mainwindow::wiredCommands()
{
    makeWindow(QStringLiteral("1"));
    Ui::MainWindow* ui = m_window->Form();
    // Receivers make the commands' network side present.
    QObject receiver;
    QSignalSpy resetAll(m_window.get(), &MainWindow::ResetAllDevicesToFactorySettings);
    QSignalSpy apply(m_window.get(), &MainWindow::ApplyAllChangesToDevices__InOfflineMode);
    connect(m_window.get(), &MainWindow::ResetAllDevicesToFactorySettings, &receiver, [] {});
    connect(m_window.get(), &MainWindow::ApplyAllChangesToDevices__InOfflineMode, &receiver, [] {});

    // Reset all: only Yes resets; no offline check.
    ui->actionReset_Devices->setVisible(true);
    ui->actionReset_Devices->setEnabled(true);
    // No comes first: once its question has been recorded, the request count must still be 0. The
    // same click answered with Yes then raises it to 1.
    m_prompts->answerQuestion(false);
    QVERIFY(ShellTest::clickMenuAction(ui->actionReset_Devices));
    QTRY_COMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().kind, QStringLiteral("question"));
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Warning);
    QCOMPARE(m_prompts->shown().first().text,
             QStringLiteral(
                 "Are you sure to reset all devices to factory settings? (All the settings will be lost)"));
    QCOMPARE(resetAll.count(), 0);
    m_prompts->answerQuestion(true);
    QVERIFY(ShellTest::clickMenuAction(ui->actionReset_Devices));
    QTRY_COMPARE(resetAll.count(), 1);

    // Offline apply: the window waits disabled for the result.
    ui->btnOfflineModeApplyAllChanges->setEnabled(true);
    // Forgets the two reset questions, so that the next comparison sees just the box of the
    // offline apply.
    m_prompts->clear();
    QTest::mouseClick(ui->btnOfflineModeApplyAllChanges, Qt::LeftButton);
    QCOMPARE(apply.count(), 1);
    QCOMPARE(ui->lblStatus->text(), QStringLiteral("UPDATING..."));
    QVERIFY(!m_window->isEnabled());
    // A failed result has to enable the window as well, otherwise the user would be left with a
    // window that takes no input and could not try again.
    m_window->OnApplyAllChangesToDevices__InOfflineMode__Esit(false);
    QCOMPARE(texts(),
             QStringList{"An error has occurred while updating the device settings, please try again"});
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Critical);
    QVERIFY(m_window->isEnabled());
    QVERIFY(ui->lblStatus->isHidden());
    m_window->OnApplyAllChangesToDevices__InOfflineMode__Esit(true);
    // Looks at the last text because the error box from the failed attempt is still in the record.
    QCOMPARE(texts().last(), QStringLiteral("Devices correctly updated with the new settings"));

    // The status line follows the network manager.
    m_window->OnChangeStatusLabelText(QStringLiteral("UPDATING..."));
    QCOMPARE(ui->lblStatus->text(), QStringLiteral("UPDATING..."));
    m_window->OnEnableDisableMainWindow(false);
    QVERIFY(!m_window->isEnabled());
    m_window->OnEnableDisableMainWindow(true);
    QVERIFY(m_window->isEnabled());
}

void tst_mainwindow::preferencesAndAbout()
{
    makeWindow();
    Ui::MainWindow* ui = m_window->Form();
    QVERIFY(ShellTest::clickMenuAction(ui->actionPreferences));
    QTRY_VERIFY(m_window->PreferencesDialog()->isVisible());
    m_window->PreferencesDialog()->hide();

    // The updater's version is handed to the window from outside; About prints it on a line of its
    // own.
    m_window->SetFirmwareUpdaterVersion(QStringLiteral("2.0.8"));
    DesktopHandler desktop;
    // Takes over "file" addresses for the whole process, so that the log is noted in the handler
    // and no desktop program starts.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    QVERIFY(ShellTest::clickMenuAction(ui->actionAbout));
    QTRY_COMPARE(m_prompts->shown().size(), 1);
    const QString text = m_prompts->shown().first().text;
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));
    QVERIFY2(text.startsWith(QStringLiteral("Lumaq Revura            Ver 2.8.2\nSiteDossier         Ver ")),
             qPrintable(text));
    QVERIFY(
        text.contains(QStringLiteral("\nFirmware Updater   Ver 2.0.8\n") + QString(49, QLatin1Char(' '))));
    QVERIFY(desktop.opened.isEmpty());

    // With Shift the desktop is asked to show the log file first.
    QVERIFY(ShellTest::clickMenuAction(ui->actionAbout, Qt::ShiftModifier));
    QTRY_COMPARE(m_prompts->shown().size(), 2);
    // One address after two About boxes: the first click, without Shift, opened nothing.
    QCOMPARE(desktop.opened.size(), 1);
    QVERIFY(desktop.opened.first().toLocalFile().endsWith(QStringLiteral("/wizard_log.log")));
    QVERIFY(!desktop.opened.first().toLocalFile().contains(QStringLiteral("Norva Electronics S.p.A.")));
    // The handler is a local object while its registration is global to the process, so it is
    // taken back before the test ends.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ShellTest::clickMenuAction(ui->actionAbout); // leaves no modifier behind
}

void tst_mainwindow::newVersionNotice_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<bool>("notice");
    // The running program is 2.8.2, as its About box says, so an equal version gives no notice.
    QTest::newRow("same") << "Lumaq Revura" << 2 << 8 << 2 << false;
    QTest::newRow("newer patch") << "Lumaq Revura" << 2 << 8 << 3 << true;
    // 2.9.0 has a lower patch number than 2.8.2 and is still newer: the numbers are compared in
    // order of major, minor and patch, not each by itself.
    QTest::newRow("newer minor") << "Lumaq Revura" << 2 << 9 << 0 << true;
    QTest::newRow("older") << "Lumaq Revura" << 2 << 8 << 1 << false;
    // The name must match with its case. Version 3.0.0 would be newer, but "lumaq revura" is taken
    // for another product.
    QTest::newRow("other case") << "lumaq revura" << 3 << 0 << 0 << false;
    QTest::newRow("a device") << "8107" << 9 << 0 << 0 << false;
}

void tst_mainwindow::newVersionNotice()
{
    QFETCH(QString, product);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(bool, notice);
    makeWindow();
    norva_update__product_last_version_row row;
    row.product_name = product;
    row.version_major = static_cast<unsigned char>(major);
    row.version_minor = static_cast<unsigned char>(minor);
    row.version_patch = static_cast<unsigned char>(patch);
    norva_update__product_last_version_row other;
    other.product_name = QStringLiteral("8113");
    // The other product stands first, so the window has to search the list for its own name
    // instead of taking the first row.
    m_window->OnNorvaUpdate__CurrentSwVersionsReceivedFromServer({other, row});
    QVERIFY(m_window->AreVersionsReceived());
    QCOMPARE(m_window->Form()->lblNewNorvaLumaqWizardSoftwareAvailable->isVisible(), notice);
    // A later list never hides the notice again.
    m_window->OnNorvaUpdate__CurrentSwVersionsReceivedFromServer({});
    QCOMPARE(m_window->Form()->lblNewNorvaLumaqWizardSoftwareAvailable->isVisible(), notice);
    // The empty list replaces the stored one, so the size falls to 0, while the notice already on
    // screen stays.
    QCOMPARE(m_window->LatestVersions().size(), 0);
}

void tst_mainwindow::messageKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << false << 0 << "";
    // Kinds 1 to 3 and 4 to 6 run through the same three icons; the second group comes without a
    // title. Values outside 1 to 6 show nothing, tried here at 0, at 7 and at 255, the largest an
    // unsigned char holds.
    QTest::newRow("1 information") << 1 << true << int(Prompts::Icon::Information) << "Lumaq Revura";
    QTest::newRow("2 warning") << 2 << true << int(Prompts::Icon::Warning) << "Lumaq Revura";
    QTest::newRow("3 critical") << 3 << true << int(Prompts::Icon::Critical) << "Lumaq Revura";
    QTest::newRow("4 rich information") << 4 << true << int(Prompts::Icon::Information) << "";
    QTest::newRow("5 rich warning") << 5 << true << int(Prompts::Icon::Warning) << "";
    QTest::newRow("6 rich critical") << 6 << true << int(Prompts::Icon::Critical) << "";
    QTest::newRow("7") << 7 << false << 0 << "";
    QTest::newRow("255") << 255 << false << 0 << "";
}

void tst_mainwindow::messageKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, shown);
    QFETCH(int, icon);
    QFETCH(QString, title);
    makeWindow();
    const QString text = QStringLiteral("See <a href=\"file:///tmp/x.csv\">the report</a>");
    m_window->OnViewMessageBox(text, static_cast<unsigned char>(kind));
    QCOMPARE(m_prompts->shown().size(), shown ? 1 : 0);
    // Without a box there is no first entry to look at, so the row ends here.
    if (!shown)
        return;
    QCOMPARE(int(m_prompts->shown().first().icon), icon);
    QCOMPARE(m_prompts->shown().first().title, title);
    QCOMPARE(m_prompts->shown().first().text, text);
}

void tst_mainwindow::questionKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("icon");
    QTest::newRow("0") << 0 << false << 0;
    QTest::newRow("1 question") << 1 << true << int(Prompts::Icon::Question);
    QTest::newRow("2 warning") << 2 << true << int(Prompts::Icon::Warning);
    QTest::newRow("3 critical") << 3 << true << int(Prompts::Icon::Critical);
    QTest::newRow("4") << 4 << false << 0;
}

void tst_mainwindow::questionKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, asked);
    QFETCH(int, icon);
    makeWindow();
    // The script says Yes in each row. For kinds 0 and 4 the answer must still be No, because the
    // window does not ask, so the expected answer equals the asked column.
    m_prompts->answerQuestion(true);
    const bool answer =
        m_window->OnViewMessageBox_YesOrNo(QStringLiteral("New Norva Devices Detected"),
                                           QStringLiteral("Go on?"), static_cast<unsigned char>(kind));
    QCOMPARE(answer, asked);
    QCOMPARE(m_prompts->shown().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(int(m_prompts->shown().first().icon), icon);
        QCOMPARE(m_prompts->shown().first().title, QStringLiteral("New Norva Devices Detected"));
    }
}

void tst_mainwindow::progressDialog()
{
    makeWindow();
    TaskbarProgress* taskbar = m_window->Taskbar()->progress();
    QVERIFY(!m_window->OnShow_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Reading"), true,
                                                               QStringLiteral("Block 1"), 0, 32, 1));
    // A QPointer turns null when its object is deleted. The check after the last call therefore
    // proves that the dialog is gone, not just hidden, and that it went at once, as no event loop
    // runs in between.
    QPointer<QProgressDialog> dialog = m_window->ProgressDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->size(), QSize(300, 100));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // Without a button, and below without the close button in the title bar, the user has no
    // control in the box for stopping a running procedure.
    QVERIFY(!dialog->findChild<QPushButton*>());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Reading"));
    QCOMPARE(dialog->labelText(), QStringLiteral("Block 1"));
    QCOMPARE(dialog->maximum(), 32);
    QCOMPARE(dialog->value(), 1);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(taskbar->maximum(), 32);
    QCOMPARE(taskbar->value(), 1);

    // The same dialog takes the next step.
    m_window->OnShow_ProgramMainWindow_ProgressDialog(true, QStringLiteral("Writing"), false,
                                                      QStringLiteral("Block 32"), 0, 32, 32);
    QCOMPARE(m_window->ProgressDialog(), dialog.data());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Writing"));
    // The value equals the maximum here. A QProgressDialog by default resets and closes itself at
    // that point, so staying visible means that this has been turned off.
    QCOMPARE(dialog->value(), 32);
    QVERIFY(dialog->isVisible());

    // A first argument of false closes the box; the remaining arguments then carry nothing. The
    // taskbar returns to its resting range of 0 to 2.
    m_window->OnShow_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
    QVERIFY(!dialog);
    QVERIFY(!m_window->ProgressDialog());
    QCOMPARE(taskbar->minimum(), 0);
    QCOMPARE(taskbar->maximum(), 2);
    QCOMPARE(taskbar->value(), 0);
    QVERIFY(taskbar->isVisible());
}

void tst_mainwindow::countedBackup()
{
    makeWindow();
    QDateTime now(QDate(2026, 3, 14), QTime(22, 30, 0));
    // The lambda reads the local variable by reference, so moving it forward moves the window's
    // clock and the test needs no real waiting.
    m_window->setClock([&now] { return now; });
    QDialog backup(m_window.get());
    MainWindow::CountedOperationDialog op;
    op.dialog = &backup;
    op.kind = MainWindow::CountedOperation::Backup;
    // The window gets a function instead of a number, so the dialog can tell the count when it is
    // needed.
    op.deviceCount = [] { return 3; };
    m_window->addCountedOperationDialog(op);
    // Starting the operation begins its device count anew. The dialog is shown as well, since a
    // status is credited to a procedure while that procedure's dialog is open.
    m_window->startCountedOperation(MainWindow::CountedOperation::Backup);
    backup.show();

    // Both lambdas cope with a missing box, giving an empty text or -1 and -1, so a comparison
    // fails readably instead of following a null pointer.
    auto label = [this] {
        return m_window->ProgressDialog() ? m_window->ProgressDialog()->labelText() : QString();
    };
    // The bar shows the site: a hundred steps per device, the device's own share as the library
    // reports it, whole once the device is done.
    auto bar = [this] {
        const QProgressDialog* box = m_window->ProgressDialog();
        return box ? QPair<int, int>(box->value(), box->maximum()) : QPair<int, int>(-1, -1);
    };
    const QString tail = QStringLiteral("\nPlease not turn off any devices or close this program!\n");
    // The estimate counts from when it was made, not from each status.
    m_window->OnCalculateTimeToFinish(600);
    now = now.addSecs(240);
    // Arguments: minimum, maximum, value, text, whether it is a question, whether the question
    // gets the question icon rather than the warning one, whether the device has ended, and
    // whether it succeeded.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 40, QStringLiteral("Reading flash"), false, false,
                                              false, false);
    QCOMPARE(label(), QStringLiteral("\nCreation Backup... \nDevice : 1/3\nExpected end: 22:40") + tail);
    QCOMPARE(m_window->ProgressDialog()->windowTitle(), QStringLiteral("Lumaq Revura"));
    QCOMPARE(bar(), qMakePair(40, 300));
    // Ends at 99 of 100, yet the bar goes to the full 100 of the first device, so that the second
    // starts on a whole hundred.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 99, QString(), false, false, true, true);
    QCOMPARE(bar(), qMakePair(100, 300));
    // A later estimate replaces the first.
    now = now.addSecs(60);
    // The clock now stands at 22:35, since 240 and 60 seconds have passed. 420 seconds more give
    // 22:42, and the 200 seconds after that leave it unchanged.
    m_window->OnCalculateTimeToFinish(420);
    now = now.addSecs(200);
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 10, QString(), false, false, false, false);
    QCOMPARE(label(), QStringLiteral("\nCreation Backup... \nDevice : 2/3\nExpected end: 22:42") + tail);
    QCOMPARE(bar(), qMakePair(110, 300));
    // A failed device does not count and leaves the dialog open.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 98, QString(), false, false, true, false);
    QCOMPARE(label(), QStringLiteral("\nCreation Backup... \nDevice : 2/3\nExpected end: 22:42") + tail);
    QCOMPARE(bar(), qMakePair(198, 300));
    // The procedure's closing status of a device (0 to 1, at 1) counts it.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 1, 1, QString(), false, false, true, true);
    QCOMPARE(bar(), qMakePair(200, 300));
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 5, QString(), false, false, false, false);
    QCOMPARE(label(), QStringLiteral("\nCreation Backup... \nDevice : 3/3\nExpected end: 22:42") + tail);
    QCOMPARE(bar(), qMakePair(205, 300));
    QVERIFY(m_prompts->shown().isEmpty());
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 99, QString(), false, false, true, true);
    QVERIFY(!m_window->ProgressDialog());
    // The end of the devices is not yet the file: the backup dialog tells once the file is written.
    QVERIFY(texts().isEmpty());
    // The counter holds the number of the next device, not of those done: it starts at 1 and three
    // successes bring it to 4.
    QCOMPARE(m_window->operationCounter(MainWindow::CountedOperation::Backup), 4);
}

void tst_mainwindow::countedReplaceAndRestore()
{
    makeWindow();
    QDialog replace(m_window.get());
    QDialog restore(m_window.get());
    int replaceResets = 0;
    MainWindow::CountedOperationDialog r;
    // No device count is set here: a replacement concerns one device, so its first success ends
    // the operation.
    r.dialog = &replace;
    r.kind = MainWindow::CountedOperation::Replace;
    // The window calls this at the end of the operation, and the dialog decides what that means:
    // hide for this one, close for the restore. The counter proves that it runs once.
    r.endOfOperation = [&] {
        ++replaceResets;
        replace.hide();
    };
    m_window->addCountedOperationDialog(r);
    MainWindow::CountedOperationDialog s;
    s.dialog = &restore;
    s.kind = MainWindow::CountedOperation::Restore;
    s.deviceCount = [] { return 2; };
    s.endOfOperation = [&] { restore.close(); };
    m_window->addCountedOperationDialog(s);

    m_window->startCountedOperation(MainWindow::CountedOperation::Replace);
    replace.show();
    m_window->OnUpdateDeviceProcess_NewStatus(0, 1, 1, QStringLiteral("done"), false, false, true, true);
    // The order matters: first the result, then the advice as a separate warning box. A restore
    // gives just the first of the two.
    QCOMPARE(texts(),
             (QStringList{"System restored from backup completed",
                          "It's recommended to remake a backup of the system since you've replaced one "
                          "device."}));
    QCOMPARE(m_prompts->shown().at(1).icon, Prompts::Icon::Warning);
    QCOMPARE(replaceResets, 1);

    // A restore of two devices reports once, after the second, and closes its dialog.
    m_prompts->clear();
    m_window->startCountedOperation(MainWindow::CountedOperation::Restore);
    restore.show();
    m_window->OnUpdateDeviceProcess_NewStatus(0, 1, 1, QString(), false, false, true, true);
    // The status that completes device 1 is still labelled 1/2; the count moves on afterwards.
    // There is no line for the expected end, because no estimate was given.
    QCOMPARE(
        m_window->ProgressDialog()->labelText(),
        QStringLiteral("\nRestore Backup... \nDevice : 1/2\nPlease not turn off any devices or close this "
                       "program!\n"));
    QVERIFY(texts().isEmpty());
    m_window->OnUpdateDeviceProcess_NewStatus(0, 1, 1, QString(), false, false, true, true);
    QCOMPARE(texts(), QStringList{"System restored from backup completed"});
    QVERIFY(!restore.isVisible());
}

void tst_mainwindow::updateQuestionAskedOnce()
{
    makeWindow();
    QDialog update(m_window.get());
    MainWindow::CountedOperationDialog u;
    u.dialog = &update;
    u.kind = MainWindow::CountedOperation::Update;
    u.deviceCount = [] { return 2; };
    u.endOfOperation = [&] { update.close(); };
    m_window->addCountedOperationDialog(u);
    m_window->startCountedOperation(MainWindow::CountedOperation::Update);
    update.show();

    const QString question =
        QStringLiteral("One or more device(s) settings will be lost, are you sure to continue?");
    // One answer is queued for two identical questions. The second is answered from what the
    // window remembered, so both calls return true with a single box on record.
    m_prompts->answerQuestion(true);
    QVERIFY(m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 0, question, true, true, false, false));
    QVERIFY(m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 0, question, true, true, false, false));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Question);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));

    // A step is not a question, so it returns false even though the remembered answer is Yes.
    QVERIFY(!m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 50, QStringLiteral("Flashing"), false, false,
                                                       false, false));
    // For an update the library's text comes first and the device count below it, unlike the
    // backup label, which leaves the status text out.
    QCOMPARE(m_window->ProgressDialog()->labelText(), QStringLiteral("Flashing\n\nUpgrade device : 1/2"));
    // Two successful ends in a row stand for the two devices; the second one closes the dialog
    // through endOfOperation.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 99, QStringLiteral("Done"), false, false, true, true);
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 99, QStringLiteral("Done"), false, false, true, true);
    QVERIFY(!update.isVisible());
    QVERIFY(!m_window->ProgressDialog());

    // The end of the run forgets the answer: the next run asks again, here with a warning box.
    m_prompts->answerQuestion(false);
    // The sixth argument is false this time, which selects the warning icon, and the queued No has
    // to come back as the result.
    QVERIFY(!m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 0, question, true, false, false, false));
    QCOMPARE(m_prompts->shown().size(), 2);
    QCOMPARE(m_prompts->shown().at(1).icon, Prompts::Icon::Warning);
}

void tst_mainwindow::singleDeviceStatus_data()
{
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<int>("icon");
    QTest::newRow("success") << true << int(Prompts::Icon::Information);
    QTest::newRow("failure") << false << int(Prompts::Icon::Critical);
}

void tst_mainwindow::singleDeviceStatus()
{
    QFETCH(bool, succeeded);
    QFETCH(int, icon);
    makeWindow();
    // Steps show nothing but the progress, whatever their text.
    QVERIFY(!m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 30, QStringLiteral("Erasing"), false, false,
                                                       false, false));
    QVERIFY(m_prompts->shown().isEmpty());
    // The text of the closing status becomes the message: Information after a success, Critical
    // after a failure. The progress box is gone in both cases.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, succeeded ? 99 : 98, QStringLiteral("Update ended"),
                                              false, false, true, succeeded);
    QCOMPARE(texts(), QStringList{"Update ended"});
    QCOMPARE(int(m_prompts->shown().first().icon), icon);
    QVERIFY(!m_window->ProgressDialog());
}

void tst_mainwindow::deviceLeftInBootloaderModeIsSaid_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English") << QString()
                             << "Error writing firmware (2)\nThe device did not confirm its release: it may "
                                "still be in bootloader mode, and then the next discovery will not find it.";
    // The library's failure text is its own (English); the note the program translates.
    QTest::newRow("Italian") << "Wizard_it"
                             << QString::fromUtf8(
                                    "Error writing firmware (2)\nIl dispositivo non ha confermato il "
                                    "rilascio: potrebbe essere ancora in modalità "
                                    "bootloader, e allora la prossima ricerca dei "
                                    "dispositivi non lo troverà.");
}

void tst_mainwindow::deviceLeftInBootloaderModeIsSaid()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    // Installed before the window is made and removed when the test function returns.
    const ScopedTranslation translation(language);
    QVERIFY(translation.loaded());
    makeWindow();
    // Both rows send the same English text. In the Italian row the first line has to come back
    // untouched and just the release note after the line break translated.
    m_window->OnUpdateDeviceProcess_NewStatus(
        0, 100, 98,
        QStringLiteral("Error writing firmware (2)\nThe device did not confirm "
                       "its release: it may still be in bootloader "
                       "mode, and then the next discovery will not "
                       "find it."),
        false, false, true, false);
    QCOMPARE(texts(), QStringList{shown});
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Critical);
}

void tst_mainwindow::waitBeforeBootloaderModeShown_data()
{
    // The box of each procedure that puts devices into bootloader mode, and a device sent there alone
    // (no procedure's dialog open: `kind` -1); `completedFirst`: the device before has ended.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("completedFirst");
    QTest::addColumn<QString>("shown");
    const int backup = int(MainWindow::CountedOperation::Backup);
    const int restore = int(MainWindow::CountedOperation::Restore);
    const int replace = int(MainWindow::CountedOperation::Replace);
    const int update = int(MainWindow::CountedOperation::Update);
    QTest::newRow("alone, English") << QString() << -1 << false
                                    << "Waiting for the previous bootloader session's traffic to end: 7 s";
    // The clock stands at 22:30 and the estimate is 60 seconds, hence 22:31. The waiting line goes
    // in before the request not to turn anything off, which stays last.
    QTest::newRow("backup, English")
        << QString() << backup << true
        << "\nCreation Backup... \nDevice : 2/3\nExpected end: 22:31\nWaiting for the previous "
           "bootloader session's traffic to end: 7 s\nPlease not turn off any devices or close "
           "this program!\n";
    QTest::newRow("restore, English")
        << QString() << restore << true
        << "\nRestore Backup... \nDevice : 2/3\nExpected end: 22:31\nWaiting for the previous "
           "bootloader session's traffic to end: 7 s\nPlease not turn off any devices or close "
           "this program!\n";
    // A replacement has one device, so the row keeps it unfinished: a completed one would end the
    // operation and there would be no box left to wait in.
    QTest::newRow("replacement, English")
        << QString() << replace << false
        << "\nRestore Backup... \nDevice : 1/1\nExpected end: 22:31\nWaiting for the previous "
           "bootloader session's traffic to end: 7 s\nPlease not turn off any devices or close "
           "this program!\n";
    // The update label has no closing request, so the waiting line comes at its end. "Device
    // status" is the text the test itself sends, which is why the Italian row shows it unchanged.
    QTest::newRow("batch update, English")
        << QString() << update << true
        << "Device status\n\nUpgrade device : 2/3\nWaiting for the previous bootloader session's traffic "
           "to end: 7 s";
    QTest::newRow("alone, Italian")
        << "Wizard_it" << -1 << false
        << "Attesa della fine del traffico della sessione bootloader precedente: 7 s";
    QTest::newRow("backup, Italian")
        << "Wizard_it" << backup << true
        << "\nCreazione backup... \nDispositivo : 2/3\nFine prevista: 22:31\nAttesa della fine "
           "del traffico della sessione bootloader precedente: 7 s\nNon spegnere alcun "
           "dispositivo e non chiudere questo programma!\n";
    QTest::newRow("restore, Italian")
        << "Wizard_it" << restore << true
        << "\nRipristino backup... \nDispositivo : 2/3\nFine prevista: 22:31\nAttesa della fine "
           "del traffico della sessione bootloader precedente: 7 s\nNon spegnere alcun "
           "dispositivo e non chiudere questo programma!\n";
    QTest::newRow("replacement, Italian")
        << "Wizard_it" << replace << false
        << "\nRipristino backup... \nDispositivo : 1/1\nFine prevista: 22:31\nAttesa della fine "
           "del traffico della sessione bootloader precedente: 7 s\nNon spegnere alcun "
           "dispositivo e non chiudere questo programma!\n";
    QTest::newRow("batch update, Italian")
        << "Wizard_it" << update << true
        << "Device status\n\nAggiornamento dispositivo : 2/3\nAttesa della fine del traffico della "
           "sessione bootloader precedente: 7 s";
}

void tst_mainwindow::waitBeforeBootloaderModeShown()
{
    // While the next device may not yet be put into bootloader mode, the box says what the program
    // waits for, each second anew, and then says it no more.
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(bool, completedFirst);
    QFETCH(QString, shown);
    const ScopedTranslation translation(language);
    QVERIFY(translation.loaded());
    makeWindow();
    QDateTime now(QDate(2026, 3, 14), QTime(22, 30, 0));
    m_window->setClock([&now] { return now; });
    auto label = [this] {
        return m_window->ProgressDialog() ? m_window->ProgressDialog()->labelText() : QString();
    };

    QDialog dialog(m_window.get());
    // A negative kind registers no dialog and sends no status, so the wait itself has to open the
    // box.
    if (kind >= 0) {
        MainWindow::CountedOperationDialog op;
        op.dialog = &dialog;
        op.kind = MainWindow::CountedOperation(kind);
        // The replacement leaves the count unset and is shown as 1/1; the others report three
        // devices.
        if (op.kind != MainWindow::CountedOperation::Replace)
            op.deviceCount = [] { return 3; };
        m_window->addCountedOperationDialog(op);
        m_window->startCountedOperation(op.kind);
        dialog.show();
        m_window->OnCalculateTimeToFinish(60);
        // Either the first device ends well at 99, so the wait falls before device 2, or it is
        // still halfway at 50.
        m_window->OnUpdateDeviceProcess_NewStatus(0, 100, completedFirst ? 99 : 50,
                                                  QStringLiteral("Device status"), false, false,
                                                  completedFirst, completedFirst);
    }
    m_window->OnBootloaderModeWait(7);
    QCOMPARE(label(), shown);
    // One of three devices is done and the second has not begun: 100 of 300. The wait adds nothing
    // to the bar.
    if (kind == int(MainWindow::CountedOperation::Backup))
        QCOMPARE(m_window->ProgressDialog()->value(), 100);
    m_window->OnBootloaderModeWait(6);
    // The new second replaces the old line instead of adding another. The expected text is changed
    // on a copy, because the original is needed again below.
    QCOMPARE(label(), QString(shown).replace(QStringLiteral(": 7 s"), QStringLiteral(": 6 s")));

    // Zero seconds left ends the wait.
    m_window->OnBootloaderModeWait(0);
    if (kind < 0) {
        // A device updated alone: the box opened for the wait and closes with it.
        QVERIFY(!m_window->ProgressDialog());
    } else {
        // The procedure's box stays, without the wait's line.
        QVERIFY(m_window->ProgressDialog());
        // Removes the line break and the whole waiting line, which begins with "Waiting" or
        // "Attesa" depending on the language, and stops at the next line break. What remains must
        // be the label as it was before the wait.
        QCOMPARE(label(),
                 QString(shown).remove(QRegularExpression(QStringLiteral("\n(Waiting|Attesa) [^\n]*"))));
    }
    QVERIFY(m_prompts->shown().isEmpty());
}

void tst_mainwindow::procedureFailureKeptForTheReport_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kept");
    // The library separates its two sentences by a line break; the kept text joins them with a
    // space, so that it fits into one report row.
    QTest::newRow("English")
        << QString()
        << "A device announced itself in bootloader mode during the procedure (another "
           "device, or this one after a restart): what the procedure read or wrote is not "
           "proven. Make sure no other device is being updated or restarted, then repeat "
           "the procedure. The device did not confirm its release: it may still be in "
           "bootloader mode, and then the next discovery will not find it.";
    QTest::newRow("Italian")
        << "Wizard_it"
        << QString::fromUtf8("Un dispositivo si è annunciato in modalità bootloader durante la procedura "
                             "(un altro dispositivo, o questo dopo un riavvio): quello che la procedura ha "
                             "letto o scritto non è provato. Assicurarsi che nessun altro dispositivo sia "
                             "in aggiornamento o in riavvio, poi ripetere la procedura. Il dispositivo non "
                             "ha confermato il rilascio: potrebbe essere ancora in modalità bootloader, e "
                             "allora la prossima ricerca dei dispositivi non lo troverà.");
}

void tst_mainwindow::procedureFailureKeptForTheReport()
{
    // The update library's final failure, as the box of a backup's device shows none: the procedure
    // that ran it takes the text, translated, for its report row.
    QFETCH(QString, language);
    QFETCH(QString, kept);
    const ScopedTranslation translation(language);
    QVERIFY(translation.loaded());
    makeWindow();
    QDialog backup(m_window.get());
    MainWindow::CountedOperationDialog op;
    op.dialog = &backup;
    op.kind = MainWindow::CountedOperation::Backup;
    op.deviceCount = [] { return 2; };
    m_window->addCountedOperationDialog(op);
    m_window->startCountedOperation(MainWindow::CountedOperation::Backup);
    backup.show();
    LogMessageError* log = LogMessageError::GetInstance();
    // The log object is shared by the whole process and may still hold a failure from an earlier
    // test, so it is emptied first.
    log->TakeProcedureFailure();
    m_window->OnUpdateDeviceProcess_NewStatus(
        0, 100, 98,
        QStringLiteral(
            "A device announced itself in bootloader mode during the procedure (another device, or "
            "this one after a restart): what the procedure read or wrote is not proven. Make sure no "
            "other device is being updated or restarted, then repeat the procedure.\nThe device did "
            "not confirm its release: it may still be in bootloader mode, and then the next discovery "
            "will not find it."),
        false, false, true, false);
    // Taking the text also clears it, which is why the same call returns an empty string the
    // second time.
    QCOMPARE(log->TakeProcedureFailure(), kept);
    // Taken once; a success leaves nothing.
    QCOMPARE(log->TakeProcedureFailure(), QString());
    // A success text is not kept, even though it arrives by the same route as a failure.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 99, QStringLiteral("Device Backup Completed !"), false,
                                              false, true, true);
    QCOMPARE(log->TakeProcedureFailure(), QString());
    QVERIFY(m_prompts->shown().isEmpty());
}

void tst_mainwindow::singleDeviceUpdateShowsItsProgress()
{
    // A device updated from its settings window: no operation dialog is open, the update library's
    // steps go to the shared progress box, which keeps the installer off the window meanwhile.
    makeWindow();
    QSignalSpy discovery(m_window.get(), &MainWindow::StartDiscoveryProcedure);
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 2, QStringLiteral("Verifying Update Package.."), false,
                                              false, false, false);
    // Followed through a QPointer: the later checks show that each step reuses this box and that
    // the end deletes it.
    QPointer<QProgressDialog> dialog = m_window->ProgressDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Lumaq Revura"));
    QCOMPARE(dialog->labelText(), QStringLiteral("Verifying Update Package.."));
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 15, QStringLiteral("Waiting Device.. 50"), false, false,
                                              false, false);
    QCOMPARE(dialog->labelText(), QStringLiteral("Waiting Device.. 50"));
    QCOMPARE(dialog->value(), 15);
    // The success flag is set but the end flag is not, so this counts as a step: the box stays and
    // no message appears.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 10, QStringLiteral("Device Found, Updating.."), false,
                                              false, false, true);
    QCOMPARE(dialog->labelText(), QStringLiteral("Device Found, Updating.."));
    // The scale changes from 100 to 1024 in the middle of the update. The same box takes the new
    // range instead of being replaced.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 1024, 799, QStringLiteral("Updating Firmware..."), false,
                                              false, false, false);
    QCOMPARE(m_window->ProgressDialog(), dialog.data());
    QCOMPARE(dialog->maximum(), 1024);
    QCOMPARE(dialog->value(), 799);
    QVERIFY(m_prompts->shown().isEmpty());

    // The installer's click on "Detect Norva Devices", through the window system, does not get past
    // the box.
    QPushButton* detect = m_window->Form()->btnDiscoveryNorvaDevices;
    // The click goes to the native window, so the centre of the button has to be given in the
    // window's coordinates.
    const QPoint onDetect = detect->mapTo(m_window.get(), detect->rect().center());
    // A click sent to the widget itself would be delivered straight to it and pass by the modal
    // box. Sent to the window handle, it takes the path of a real click, where window modality
    // blocks it.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, onDetect);
    QCOMPARE(discovery.count(), 0);

    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 99, QStringLiteral("Update Completed!"), false, false,
                                              true, true);
    QVERIFY(!dialog);
    QCOMPARE(texts(), QStringList{"Update Completed!"});
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Information);
    // With the box gone the same click reaches the button.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, onDetect);
    QCOMPARE(discovery.count(), 1);
}

void tst_mainwindow::lateStatusWithoutTextShowsNothing_data()
{
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("succeeded") << true;
    QTest::newRow("failed") << false;
}

void tst_mainwindow::lateStatusWithoutTextShowsNothing()
{
    // The FTP client reports its transfer's end half a second late, without text: after a backup
    // whose last device is an 8116/8117 it arrives once the backup dialog is closed.
    QFETCH(bool, succeeded);
    makeWindow();
    QDialog backup(m_window.get());
    MainWindow::CountedOperationDialog op;
    op.dialog = &backup;
    op.kind = MainWindow::CountedOperation::Backup;
    op.deviceCount = [] { return 1; };
    m_window->addCountedOperationDialog(op);
    m_window->startCountedOperation(MainWindow::CountedOperation::Backup);
    backup.show();
    // Opens the progress box halfway through the transfer, so that there is something to close
    // before the late status arrives.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 40000, 20000, QString(), false, false, false, false);
    QVERIFY(m_window->ProgressDialog());
    m_window->OnShow_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
    // With the dialog closed, the statuses below belong to no procedure and are treated like those
    // of a single device, whose end would normally show a message.
    backup.close();

    // The scripted prompts could hide a difference from the real boxes, so the rest runs without
    // them. texts() must not be used from here on.
    m_prompts.reset(); // the real boxes
    BoxCloser closer;
    // First an end and then a plain step, both without text: the end must not open an empty
    // message box, nor the step a new progress box.
    m_window->OnUpdateDeviceProcess_NewStatus(0, 40000, 40000, QString(), false, false, true, succeeded);
    m_window->OnUpdateDeviceProcess_NewStatus(0, 40000, 40000, QString(), false, false, false, false);
    QTest::qWait(100);
    QCOMPARE(closer.texts, QStringList());
    QVERIFY(!m_window->ProgressDialog());
}

void tst_mainwindow::progressBoxFitsItsText_data()
{
    QTest::addColumn<QString>("language"); // empty: English, the texts of the code
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("lastLine");
    const QString english = QStringLiteral("Please not turn off any devices or close this program!");
    const QString italian = QStringLiteral("Non spegnere alcun dispositivo e non chiudere questo programma!");
    QTest::newRow("backup, English") << QString() << int(MainWindow::CountedOperation::Backup) << english;
    QTest::newRow("restore, English") << QString() << int(MainWindow::CountedOperation::Restore) << english;
    QTest::newRow("backup, Italian") << "Wizard_it" << int(MainWindow::CountedOperation::Backup) << italian;
    QTest::newRow("restore, Italian") << "Wizard_it" << int(MainWindow::CountedOperation::Restore) << italian;
}

void tst_mainwindow::progressBoxFitsItsText()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, lastLine);
    const ScopedTranslation translation(language);
    QVERIFY(translation.loaded());
    makeWindow();
    QDialog operation(m_window.get());
    MainWindow::CountedOperationDialog op;
    op.dialog = &operation;
    op.kind = MainWindow::CountedOperation(kind);
    // Twelve devices give a two-digit count, "1/12", in the label.
    op.deviceCount = [] { return 12; };
    m_window->addCountedOperationDialog(op);
    m_window->startCountedOperation(op.kind);
    operation.show();
    // The procedure has said how long it takes: the label gets its "Expected end:" line.
    m_window->OnCalculateTimeToFinish(3600);
    m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 40, QString(), false, false, false, false);
    QProgressDialog* dialog = m_window->ProgressDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->labelText().endsWith(QStringLiteral("\n") + lastLine + QStringLiteral("\n")));
    // Five line breaks: one leading and one after each of the four lines. Without the line for the
    // expected end there would be four.
    QCOMPARE(dialog->labelText().count(QLatin1Char('\n')), 5);
    // The layout is settled once the box is on screen; sizes read earlier could be provisional.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* label = dialog->findChild<QLabel*>();
    QVERIFY(label);
    // Every line shown whole: the label has the room it asks for, inside the box.
    QVERIFY2(label->height() >= label->sizeHint().height() && label->width() >= label->sizeHint().width(),
             qPrintable(QStringLiteral("label %1x%2, needs %3x%4")
                            .arg(label->width())
                            .arg(label->height())
                            .arg(label->sizeHint().width())
                            .arg(label->sizeHint().height())));
    // The label's geometry is given in the coordinates of the dialog, its parent, so it can be
    // compared directly with the dialog's own rectangle.
    QVERIFY(dialog->rect().contains(label->geometry()));
    // Still a box of fixed size, not smaller than before.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->width() >= 300 && dialog->height() >= 100);
}

void tst_mainwindow::closeWaitsForTheFirmwareUpdate_data()
{
    QTest::addColumn<int>("updateEndsAfterMs"); // -1: never
    QTest::addColumn<int>("closeWaitMs");
    QTest::addColumn<int>("closedAfterAtLeastMs");
    // In the first row the update ends at 600 ms, far below the limit of 60000, so the end of the
    // update closes the window. In the second it goes on for good and the limit of 800 ms does.
    QTest::newRow("update ends") << 600 << 60000 << 600;
    QTest::newRow("update does not end") << -1 << 800 << 800;
}

void tst_mainwindow::closeWaitsForTheFirmwareUpdate()
{
    QFETCH(int, updateEndsAfterMs);
    QFETCH(int, closeWaitMs);
    QFETCH(int, closedAfterAtLeastMs);
    makeWindow();
    // Runs from before close(), and the probe reads the same clock, so the time to the end of the
    // update and the time to the closing are measured from one start.
    QElapsedTimer clock;
    clock.start();
    // The probe answers whether an update is still running. A negative end time means that it
    // stays true, which leaves the limit as the way out.
    m_window->setFirmwareUpdateProbe(
        [&clock, updateEndsAfterMs] { return updateEndsAfterMs < 0 || clock.elapsed() < updateEndsAfterMs; },
        closeWaitMs);
    QSignalSpy shutdown(m_window.get(), &MainWindow::ShutdownNorvaNetwork);
    m_window->OnUpdateDeviceProcess_NewStatus(0, 1024, 300, QStringLiteral("Updating Firmware..."), false,
                                              false, false, false);

    // The first close() is refused: the window stays, does not count as closing and has not
    // stopped the network, which the update still needs.
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->IsClosing());
    QCOMPARE(shutdown.count(), 0);
    QLabel* status = m_window->Form()->lblStatus;
    QCOMPARE(status->text(),
             QStringLiteral("Closing: waiting for the end of the device's firmware update..."));
    QVERIFY(status->isVisible());
    // The update goes on meanwhile; its end closes the box without the result box.
    QVERIFY(m_window->ProgressDialog());
    // The status reports the end at about 100 ms while the probe says "running" until 600. The box
    // goes with the status, but the window waits for the probe.
    if (updateEndsAfterMs >= 0) {
        QTest::qWait(100);
        m_window->OnUpdateDeviceProcess_NewStatus(0, 100, 99, QStringLiteral("Update Completed!"), false,
                                                  false, true, true);
        QVERIFY(!m_window->ProgressDialog());
    }
    // The test does not call close() again; the window has to do it by itself. Ten seconds are far
    // less than the 60 second limit, so waiting that limit out would fail the first row.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 10000);
    QVERIFY2(clock.elapsed() >= closedAfterAtLeastMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(m_window->IsClosing());
    // One shutdown in total, although closing was tried twice.
    QCOMPARE(shutdown.count(), 1);
    QVERIFY(m_prompts->shown().isEmpty());
}

void tst_mainwindow::reportSavedUnderABareName()
{
    // "site1" typed in the real save dialog of the site report: the report is made as "site1.pdf".
    QTemporaryDir dir;
    {
        AppSettings settings;
        // The stored path is a folder here. The save dialog starts in it, so the bare name typed
        // later lands in the temporary folder.
        settings.SetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME), dir.path());
    }
    makeWindow();
    QStringList requested;
    connect(m_window.get(), &MainWindow::StartSiteReportCreation_Pdf, this,
            [&requested](QString path, choice_report_typedef, ReportDevices) { requested << path; });
    // The scripted prompts have to go before the call, because the typer needs the real file
    // dialog to type into.
    m_prompts.reset();
    // Created before the call below, which does not return until the dialog is closed; the typing
    // happens while that dialog is open.
    FileDialogTyper typer(QStringLiteral("site1"));
    m_window->OnChoicePdfReportKindButtonClicked(ReportDevices());
    QVERIFY(typer.typed());
    QCOMPARE(requested, QStringList{dir.filePath(QStringLiteral("site1.pdf"))});
    // The last path now names the finished file with its ending, no longer the folder set at the
    // start.
    QCOMPARE(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME)),
             dir.filePath(QStringLiteral("site1.pdf")));
}

void tst_mainwindow::backupErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // empty: nothing
    QTest::addColumn<int>("icon");
    const int warning = int(Prompts::Icon::Warning);
    QTest::newRow("1") << 1 << ""
                       << "Backup file corrupted, please try again." << warning;
    // Code 8 shows no message, but it still releases the devices and resets the window like the
    // others.
    QTest::newRow("8") << 8 << ""
                       << "" << 0;
    QTest::newRow("16")
        << 16 << "GATE"
        << "An error occurred while restore backup on GATE device is ongoing, please try again!" << warning;
    QTest::newRow("32")
        << 32 << ""
        << "Sorry, but you cannot restore the backup on this/these device/s 8127 because your "
           "bootloader version is not updated. Please contact the customer service!"
        << warning;
    QTest::newRow("64")
        << 64 << "GATE"
        << "The procedure will be interrupted because GATE is connected to Norva Cloud. Please "
           "disconnect the device/s to use this function."
        << warning;
    QTest::newRow("128")
        << 128 << "GATE"
        << "An error occurred during the backup restoring process on the device  GATE! Please try "
           "again!"
        << warning;
    QTest::newRow("256") << 256 << ""
                         << "Damaged file, try again or contact the customer service." << warning;
    QTest::newRow("512") << 512 << ""
                         << "An error occurred during the backup creation on 8127 devices!" << warning;
    // For 1024 and 2048 the caller's text is the message itself; for 16, 64 and 128 it is a device
    // name put into a fixed sentence.
    QTest::newRow("1024") << 1024 << "As it is"
                          << "As it is" << warning;
    QTest::newRow("2048 rich") << 2048 << "<a href=\"x\">report</a>"
                               << "<a href=\"x\">report</a>" << warning;
    // The codes are matched as whole numbers, not bit by bit: 3 contains the bit of code 1 and
    // still shows nothing.
    QTest::newRow("unknown") << 3 << "x"
                             << "" << 0;
}

void tst_mainwindow::backupErrors()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, icon);
    makeWindow();
    QSignalSpy release(m_window.get(), &MainWindow::StartReleaseProcedure);
    // Starts a discovery first, so that the timer is running and the button says "Detecting...";
    // otherwise the reset would have nothing to undo and the checks below would prove nothing.
    QTest::mouseClick(m_window->Form()->btnDiscoveryNorvaDevices, Qt::LeftButton);
    m_window->OnBackupError(code, text);
    // Every error ends the operation: devices released, window reset.
    QCOMPARE(release.count(), 1);
    QCOMPARE(m_window->Form()->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detect Norva Devices"));
    QVERIFY(!m_window->DiscoveryTimer().isActive());
    if (shown.isEmpty()) {
        QVERIFY(m_prompts->shown().isEmpty());
        return;
    }
    QCOMPARE(texts(), QStringList{shown});
    QCOMPARE(int(m_prompts->shown().first().icon), icon);
}

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because classes with Q_OBJECT are defined in this source file itself and not in a header.
QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
