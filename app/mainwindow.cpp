// The main window: its form, its construction and initial state, the hand-over setters, the reset,
// the enable/disable slot, resizing and closing.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "app/form_app_preferences.h"
#include "app/form_reset_one_or_more_devices.h"
#include "forms/shellresources.h"
#include "platform/programfolder.h"
#include "platform/settingsfile.h"
#include "platform/taskbarbutton.h"
#include "common/genlib_address.h"
#include "registry/norvadevices.h"
#include "report/form_norvapdfreport.h"
#include "platform/lumaqlog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QHeaderView>
#include <QListWidgetItem>
#include <QProcess>
#include <QProgressDialog>
#include <QResizeEvent>

#include <algorithm>

// Builds the window from its generated form, puts the controls in their state before any
// discovery, and wires buttons and menu actions to the slots that start the other features. The
// reset slot later returns the table, labels and actions to such an empty state. Dialogs of long
// operations register here in a sorted list, and each kind maps to a counter that is restarted
// when its command begins. Closing can take two passes: a close during a firmware update is
// refused, a timer polls the update, and a second close then shuts the other windows, signals the
// network side and reaches the restart step.
MainWindow::MainWindow(QWidget* parent, NorvaDevices* devices)
    : QMainWindow(parent, Qt::WindowFlags()), ui(new Ui::MainWindow)
{
    initShellResources();
    ui->setupUi(this);

    // The width is frozen at the form's design width, so resizeEvent has only the table's height
    // to adapt.
    setFixedWidth(width());
    // The design geometry has to be read after setupUi has placed the table and before the first
    // resize, because resizeEvent computes from m_tableTop.
    m_tableDesignHeight = ui->tableNorvaDevices->height();
    m_tableTop = ui->tableNorvaDevices->y();
    // The 40 pixels below the table are the same 40 that resizeEvent subtracts, so the table does
    // not shrink below its design height. With a top of 100 and a design height of 300 the minimum
    // is 440, and at that height resizeEvent gives 440 - 100 - 40 = 300.
    setMinimumHeight(m_tableTop + m_tableDesignHeight + 40);

    setUpDeviceTableColumns();
    for (const NetworkCardRecord& card : GENLIB__GetNetworkAdaptersList())
        ui->listNetworkAdapters->addItem(card.humanReadableName + QStringLiteral("  -- ") + card.ipAddress);
    ui->listNetworkAdapters->setSelectionMode(QAbstractItemView::NoSelection);
    ui->btnShowDeviceGlobalParameterForm->setEnabled(false);
    ui->lblDiscoveryingDevices->hide();
    ui->progBarDiscovery->hide();
    ui->lblNetworkAdapters->hide();
    ui->listNetworkAdapters->hide();
    ui->lblStatus->setText(QString());
    ui->lblVeVododConnectionStatus->setText(QString());

    // The new-version notice: a link to the download site, shown once a newer program is announced.
    ui->lblNewNorvaLumaqWizardSoftwareAvailable->setText(
        QStringLiteral("<a href=\"https://download.norva.example/lumaq-revura\">%1</a>")
            .arg(tr("Lumaq Revura - New version available (click here to download)")));
    ui->lblNewNorvaLumaqWizardSoftwareAvailable->setTextFormat(Qt::RichText);
    ui->lblNewNorvaLumaqWizardSoftwareAvailable->setTextInteractionFlags(
        Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this set, the label hands a clicked link to the desktop's browser itself, so no slot is
    // connected for it.
    ui->lblNewNorvaLumaqWizardSoftwareAvailable->setOpenExternalLinks(true);
    ui->lblNewNorvaLumaqWizardSoftwareAvailable->hide();
    m_bVersionsReceived = false;

    m_preferences = new form_app_preferences(this);
    setUpSettingsOperations();

    const auto autoType = Qt::AutoConnection;
    connect(ui->btnDiscoveryNorvaDevices, &QPushButton::clicked, this,
            &MainWindow::OnBtnDiscoveryDeviceClicked, autoType);
    // cellChanged also fires when the program itself changes a cell, not only on a user's edit.
    // Code that fills or clears the table therefore brackets its work with muteCellEdits and
    // unmuteCellEdits.
    connect(ui->tableNorvaDevices, &QTableWidget::cellChanged, this,
            &MainWindow::OnTableNorvaDevicesCellChanged, autoType);
    connect(ui->actionCreate_Site_Report_Pdf, &QAction::triggered, this,
            &MainWindow::OnActionCreateSiteReportPdfTriggered, autoType);
    connect(ui->actionLoginLogout_Norva_Cloud, &QAction::triggered, this,
            &MainWindow::OnActionLoginNorvaCloudTriggered, autoType);
    connect(ui->actionLink_Devices_To_Norva_Cloud, &QAction::triggered, this,
            &MainWindow::OnLinkSiteToNorvaCloudButtonClicked, autoType);
    connect(ui->actionUnlink_Devices_From_Norva_Cloud, &QAction::triggered, this,
            &MainWindow::OnUnlinkSiteFromNorvaCloudButtonClicked, autoType);
    connect(ui->actionEdit_Devices_Global_Parameters, &QAction::triggered, this,
            &MainWindow::on_btnShowDeviceGlobalParameterForm_clicked, autoType);
    connect(ui->actionReset_Devices, &QAction::triggered, this, &MainWindow::OnActionResetAllDevicesTriggered,
            autoType);
    connect(ui->actionReset_One_Or_More_Device_To_Factory_Settings, &QAction::triggered, this,
            &MainWindow::OnActionResetOneOrMoreDevicesTriggered, autoType);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::OnActionAboutTriggered, autoType);
    connect(ui->actionPreferences, &QAction::triggered, this, &MainWindow::OnActionEditPreferencesTriggered,
            autoType);
    connect(ui->actionCopy_Setting, &QAction::triggered, this, &MainWindow::OnCopySettingClicked, autoType);
    connect(ui->actionUpdateOneOrMoreDevices, &QAction::triggered, this,
            &MainWindow::OnUpdateOneOrMoreDevicesClicked, autoType);
    connect(ui->actionCreateSystemBackup, &QAction::triggered, this, &MainWindow::OnCreateSystemBackupClicked,
            autoType);
    // The slot takes a second parameter, fast, which the triggered signal cannot supply, so a
    // direct connection to the member would not compile. Calling it through a lambda lets the
    // default fast = false apply.
    connect(
        ui->actionAllSystem, &QAction::triggered, this,
        [this](bool checked) { OnRestoreAllSistemClicked(checked); }, autoType);
    connect(
        ui->actionSpecificDevices, &QAction::triggered, this,
        [this](bool checked) { OnRestoreSpecificDevicesEmitted(checked); }, autoType);
    connect(ui->actionAllSystemFast, &QAction::triggered, this, &MainWindow::OnRestoreAllSistemFastClicked,
            autoType);
    connect(ui->actionSpecificDevicesFast, &QAction::triggered, this,
            &MainWindow::OnRestoreSpecificDevicesFastEmitted, autoType);
    connect(ui->actionReplaceDevice, &QAction::triggered, this, &MainWindow::OnReplaceDeviceClicked,
            autoType);
    connect(ui->actionBackupViewer, &QAction::triggered, this, &MainWindow::OnBackupViewerClicked, autoType);
    connect(ui->actionEnglish, &QAction::triggered, this, &MainWindow::OnEnglishClicked, autoType);
    connect(ui->actionItalian, &QAction::triggered, this, &MainWindow::OnItalianClicked, autoType);

    // Offline mode is read once: a change in the preferences takes effect at the next start.
    m_bOfflineMode = m_settings.GetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)) ==
                     QLatin1String("1");
    // Offline, the label and the apply button stay visible, with the button disabled at first.
    // Online, both are hidden.
    if (m_bOfflineMode) {
        ui->btnOfflineModeApplyAllChanges->setEnabled(false);
    } else {
        ui->lblOfflineModeEnabled->hide();
        ui->btnOfflineModeApplyAllChanges->hide();
    }

    // Only the button is hidden: its slot stays reachable through the Edit Devices Global
    // Parameters action connected above.
    ui->btnShowDeviceGlobalParameterForm->hide();
    m_bDevicesHeld = false;
    connect(ui->actionExit, &QAction::triggered, this, &QWidget::close, autoType);
    ui->lblVeVododConnectionStatus->hide();
    // These two actions are hidden but remain connected, and OnResetMainWindow still sets their
    // enabled state and the login text.
    ui->actionLoginLogout_Norva_Cloud->setVisible(false);
    ui->actionReset_Devices->setVisible(false);

    // Any value other than exactly "Wizard_it", a missing entry included, selects English, so one
    // of the two languages ends up ticked.
    const SettingsFile language(ProgramFolder::filePath(QStringLiteral("language.ini")));
    const bool italian =
        language.value(QStringLiteral("CURRENT_LANG")).toString() == QLatin1String("Wizard_it");
    // setChecked does not emit triggered, so ticking the current language here does not run the
    // language slots.
    ui->actionItalian->setChecked(italian);
    ui->actionEnglish->setChecked(!italian);
    ui->actionItalian->setIcon(QIcon(QStringLiteral(":/images/IconKeys/it.svg")));
    ui->actionEnglish->setIcon(QIcon(QStringLiteral(":/images/IconKeys/uk.svg")));

    ui->lbl_beta->hide();
    m_progressDialog = nullptr;
    ui->actionPreferences->setShortcut(QKeySequence(Qt::Key_F2));

    m_taskbarButton = new TaskbarButton(this);
    m_taskbarProgress = m_taskbarButton->progress();

    m_quitApplication = []() { QCoreApplication::quit(); };
    m_launchDetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    m_closeWaitTimer.setInterval(100);
    // Runs every 100 ms once a close has been deferred. It keeps waiting only while the update
    // runs and the limit is not reached: with the default limit of 180000 ms that is at most about
    // 1800 ticks.
    connect(&m_closeWaitTimer, &QTimer::timeout, this, [this]() {
        if (firmwareUpdateUnderWay() && m_closeWaitClock.elapsed() < m_firmwareUpdateCloseWaitMs)
            return;
        m_closeWaitTimer.stop();
        // Must be set before close(). If the limit ran out with the update still running,
        // closeEvent would otherwise defer again, closeAfterFirmwareUpdate would return at its
        // guard, and with the timer stopped nothing would close the window.
        m_closeWaitOver = true;
        close();
    });
    // The dialog gets the constructor's devices argument, because m_devices is still null until
    // setNorvaDeviceList is called.
    m_reportDialog = new form_NorvaPDFReport(this, devices);
    m_reportDialog->hide();
    connect(m_reportDialog, &form_NorvaPDFReport::createReportButtonClicked, this,
            &MainWindow::OnChoicePdfReportKindButtonClicked, autoType);
}

MainWindow::~MainWindow()
{
    // The form object is a plain holder without a Qt parent, so it is deleted by hand. The widgets
    // it points to are children of the window and go with it.
    delete ui;
}

// Requires m_resetDevicesDialog to exist already: the pointer starts as null and is used here
// without a check. The window and that dialog are handed the same list.
void MainWindow::setNorvaDeviceList(NorvaDevices* devices)
{
    m_devices = devices;
    m_resetDevicesDialog->setNorvaDeviceList(devices);
}

void MainWindow::SetFirmwareUpdaterVersion(const QString& version)
{
    m_firmwareUpdaterVersion = version;
}

// An empty function leaves the present hook in place, so either one can be replaced alone.
void MainWindow::setRestartHooks(std::function<void()> quitApplication, DetachedLauncher launchDetached)
{
    if (quitApplication)
        m_quitApplication = std::move(quitApplication);
    if (launchDetached)
        m_launchDetached = std::move(launchDetached);
}

void MainWindow::addCountedOperationDialog(const CountedOperationDialog& operation)
{
    // Kept in the order in which the status slot tests them: backup, restores, replace, update.
    const auto position =
        std::upper_bound(m_countedOperations.begin(), m_countedOperations.end(), operation,
                         [](const CountedOperationDialog& a, const CountedOperationDialog& b) {
                             return int(a.kind) < int(b.kind);
                         });
    // The search relies on the list being sorted by kind already. upper_bound returns the place
    // after equal kinds, so dialogs of one kind keep their registration order: Update, Backup,
    // Restore A, Restore B registered in turn end as Backup, Restore A, Restore B, Update.
    m_countedOperations.insert(position, operation);
}

// Returns a reference so that startCountedOperation can write through it. Restore and Replace
// share one counter, so starting either restarts the count of the other. Update leaves the switch
// and takes the final return, which also gives every path a value.
int& MainWindow::counterOf(CountedOperation kind)
{
    switch (kind) {
    case CountedOperation::Backup:
        return m_backupCounter;
    case CountedOperation::Restore:
    case CountedOperation::Replace:
        return m_restoreCounter;
    case CountedOperation::Update:
        break;
    }
    return m_updateCounter;
}

void MainWindow::startCountedOperation(CountedOperation kind)
{
    counterOf(kind) = 1;
    if (kind == CountedOperation::Update)
        m_bQuestionAnswered = false;
}

int MainWindow::operationCounter(CountedOperation kind) const
{
    // The cast only lets this const reader reuse the switch in counterOf. The value is copied out
    // and nothing is modified.
    return const_cast<MainWindow*>(this)->counterOf(kind);
}

void MainWindow::OnResetMainWindow()
{
    qCDebug(lumaqDebug) << "MainWindow::OnResetMainWindow()    START";
    ui->lblNewFwAvailable->hide();
    // The table is emptied between mute and unmute so that clearing it is not taken for identity
    // edits and sent to the devices. An early exit added between the two calls would leave edits
    // muted.
    muteCellEdits();
    ui->tableNorvaDevices->setRowCount(0);
    ui->tableNorvaDevices->clearContents();
    unmuteCellEdits();
    ui->lblDetectedDevicesNumber->setText(QStringLiteral("0"));
    m_bDevicesHeld = false;
    ui->btnDiscoveryNorvaDevices->setText(tr("Detect Norva Devices"));
    ui->btnDiscoveryNorvaDevices->setEnabled(true);
    for (int i = 0; i < ui->listNetworkAdapters->count(); ++i)
        ui->listNetworkAdapters->item(i)->setBackground(QBrush(Qt::white));
    stopDiscoveryAnimation();
    // Actions not named in this list, such as the backup viewer, the preferences, the languages
    // and Exit, keep their state through a reset.
    for (QAction* action : {ui->actionCopy_Setting, ui->actionCreateSystemBackup,
                            ui->actionCreate_Site_Report_Pdf, ui->actionReplaceDevice,
                            ui->menuRestoreSystemBackup->menuAction(), ui->actionUpdateOneOrMoreDevices,
                            ui->actionEdit_Devices_Global_Parameters, ui->actionLoginLogout_Norva_Cloud,
                            ui->actionLink_Devices_To_Norva_Cloud, ui->actionUnlink_Devices_From_Norva_Cloud,
                            ui->actionReset_Devices, ui->actionReset_One_Or_More_Device_To_Factory_Settings})
        action->setEnabled(false);
    ui->menuRestoreSystemBackup->setEnabled(false);
    ui->btnShowDeviceGlobalParameterForm->setEnabled(false);
    ui->actionLoginLogout_Norva_Cloud->setText(tr("Login"));
    // Cleared together with the action's text, so that the menu offers "Login" exactly when the
    // flag says nobody is logged in.
    m_bLoggedIn = false;
    qCDebug(lumaqDebug) << "MainWindow::OnResetMainWindow()    END";
}

void MainWindow::OnEnableDisableMainWindow(bool bEnable)
{
    // Enabling the window again does not enable controls that were disabled individually, such as
    // the actions switched off by OnResetMainWindow.
    setEnabled(bEnable);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ui->tableNorvaDevices->resize(ui->tableNorvaDevices->width(), height() - m_tableTop - 40);
}

void MainWindow::setFirmwareUpdateProbe(std::function<bool()> underWay, int closeWaitMs)
{
    m_firmwareUpdateUnderWay = std::move(underWay);
    m_firmwareUpdateCloseWaitMs = closeWaitMs;
}

bool MainWindow::firmwareUpdateUnderWay() const
{
    // Without a probe the answer is false and a close is not delayed. The first test also keeps an
    // empty std::function from being called, which would throw.
    return m_firmwareUpdateUnderWay && m_firmwareUpdateUnderWay();
}

void MainWindow::closeAfterFirmwareUpdate()
{
    // Further close requests during the wait stop here. Restarting the clock on each of them would
    // push the limit back, whereas now it counts from the first request.
    if (m_closeAfterFirmwareUpdate)
        return;
    m_closeAfterFirmwareUpdate = true;
    ui->lblStatus->setWordWrap(true);
    ui->lblStatus->setText(tr("Closing: waiting for the end of the device's firmware update..."));
    ui->lblStatus->show();
    m_closeWaitClock.start();
    m_closeWaitTimer.start();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Stopped between an erase and the end of its write, a device would be left without firmware:
    // the update goes on to its end first (bounded).
    if (!m_closing && !m_closeWaitOver && firmwareUpdateUnderWay()) {
        // Refusing the event keeps the window and the event loop running, which the polling timer
        // needs to call close() again. The wait is skipped once m_closing is set, by setClosing or
        // by an earlier accepted close.
        event->ignore();
        closeAfterFirmwareUpdate();
        return;
    }
    // Set before the other windows are closed and before the shutdown signal, so that a worker's
    // call arriving meanwhile is answered at once instead of opening a box.
    m_closing = true;
    // Hidden dialogs are passed over. The result of close() is not looked at, so a window that
    // refuses to close does not stop the shutdown.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    // Stops the procedure under way and has the network thread release the devices as soon as it is
    // free. This thread never waits for it here (it may be waiting for this thread); the program
    // entry joins the workers once the event loop has ended.
    emit ShutdownNorvaNetwork();
    event->accept();
    // Reached on accepted closes only, after the shutdown signal: a close deferred for a firmware
    // update returns earlier, so it cannot start a next instance while the update is still being
    // waited for.
    restartAfterClose();
}
