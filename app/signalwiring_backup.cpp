// Rows of the system backup: the network manager with the backup manager, the backup dialogs with
// both, and the errors and start-up choice that reach the main window.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "backup/backupmanager.h"
#include "backup/form_backup_choose_on_application_startup.h"
#include "backup/form_backup_system.h"
#include "backup/form_backup_viewer.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "backup/form_restore_system_backup.h"
#include "network/norvanetwork.h"

// Joins the backup dialogs, the backup manager, the network manager and the main window. A missing
// object other than the manager does not stop the rows: link() records each of its rows as failed.
// With viewerForm null, for example, the two viewer rows appear in failures() and the others are
// still made.
void SignalWiring::wireBackup(Group group, const ProgramObjects& o)
{
    // Without a backup manager no row is recorded at all, so allMade() is not affected. The group
    // must be wired only once per run: the connections are not unique ones, and a second pass
    // would make each slot run twice per signal.
    if (group != Group::E || !o.backupManager)
        return;
    // The emitting thread sleeps until the slot has returned. link() makes such a row only if the
    // sender lives outside the GUI thread and in another thread than the receiver, so the network
    // manager must be in its worker thread before this runs.
    const auto blocking = Qt::BlockingQueuedConnection;
    // The slot runs in the thread that emits, whatever thread the receiver belongs to.
    const auto direct = Qt::DirectConnection;
    // Qt decides at each emission: a plain call when the emitting thread is the receiver's own,
    // otherwise an event that the receiver's event loop delivers later, with copies of the
    // arguments.
    const auto autoType = Qt::AutoConnection;
    MainWindow* w = o.mainWindow;
    NorvaNetwork* n = o.network;
    BackupManager* m = o.backupManager;

    // The network manager and the backup manager.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::BackupProcessInitHeader, m,
               &BackupManager::OnBackupProcessInitHeader, blocking);
    // Unlike its neighbours this row does not hold up the network manager. If the manager lives in
    // another thread, the order still holds: a blocking signal emitted afterwards from the same
    // thread is queued behind this one.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::BackupModifyInitHeader, m,
               &BackupManager::OnBackupModifyInitHeader, autoType);
    // Blocking, so the network manager goes on only when the manager has finished with this
    // device.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::AddDeviceToSystemBackup, m,
               &BackupManager::OnAddDeviceToSystemBackup, blocking);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::ModifyDeviceToRestore, m,
               &BackupManager::OnModifyDeviceToRestore, blocking);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::GetAllDataFromMac, m, &BackupManager::OnGetAllDataFromMac,
               blocking);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::ClearReplaceFilePath, m,
               &BackupManager::OnClearReplaceFilePath, blocking);
    // The rows from the manager to the network manager must not block: the network manager may at
    // that moment be asleep in one of the blocking rows above, and the two threads would wait for
    // each other for ever.
    LUMAQ_LINK(*this, group, m, &BackupManager::RestoreSystemBackup, n, &NorvaNetwork::OnRestoreSystemBackup,
               autoType);
    LUMAQ_LINK(*this, group, m, &BackupManager::RestoreReplaceSystemBackup, n,
               &NorvaNetwork::OnRestoreReplaceSystemBackup, autoType);
    // The window's OnBackupError also receives the network manager's BackupError, so it serves
    // both sources.
    LUMAQ_LINK(*this, group, m, &BackupManager::BackupManagerError, w, &MainWindow::OnBackupError, autoType);

    // The backup dialog.
    form_backup_system* backup = o.backupForm;
    LUMAQ_LINK(*this, group, backup, &form_backup_system::CreateSystemBackup, n,
               &NorvaNetwork::OnCreateSystemBackup, autoType);
    // The saving goes round in a circle: the network manager calls the dialog here, the dialog's
    // BackupCompleted goes to the manager, and the manager's BackupFileSaved comes back to the
    // dialog.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::BackupProcessSaveFile, backup,
               &form_backup_system::OnBackupProcessSaveFile, autoType);
    // The count is read in the dialog's own thread: the GUI never waits for the manager.
    LUMAQ_LINK(*this, group, backup, &form_backup_system::GetDeviceNum, m, &BackupManager::OnGetDeviceNum,
               direct);
    LUMAQ_LINK(*this, group, backup, &form_backup_system::BackupCompleted, m,
               &BackupManager::OnBackupCompleted, autoType);
    // A backup file that could not be written: another file is asked for, or the records dropped.
    LUMAQ_LINK(*this, group, m, &BackupManager::BackupFileSaved, backup,
               &form_backup_system::OnBackupFileSaved, autoType);
    LUMAQ_LINK(*this, group, backup, &form_backup_system::DiscardSystemBackup, m,
               &BackupManager::OnDiscardSystemBackup, autoType);
    // The discard slot has two senders, the dialog and the network manager; a change to it has to
    // suit both.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::DiscardSystemBackup, m, &BackupManager::OnDiscardSystemBackup,
               autoType);

    // The whole-site restore dialog.
    form_restore_system_backup* restore = o.restoreForm;
    // Direct as for the backup dialog: OnGetDeviceNum runs in the thread of the dialog, so what it
    // reads must bear being read from there.
    LUMAQ_LINK(*this, group, restore, &form_restore_system_backup::GetDeviceNum, m,
               &BackupManager::OnGetDeviceNum, direct);
    LUMAQ_LINK(*this, group, restore, &form_restore_system_backup::AnalizeBackup, m,
               &BackupManager::OnAnalizeBackup, autoType);
    // CloseRestoreBackup goes to three dialogs, this one, the restore of chosen devices and the
    // replacement, whichever of them began the work. Each slot must therefore cope with a signal
    // meant for another dialog.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::CloseRestoreBackup, restore,
               &form_restore_system_backup::OnCloseRestoreBackupEmitted, autoType);

    // The restore of chosen devices.
    form_restore_one_or_more_devices* chosen = o.restoreChosenForm;
    LUMAQ_LINK(*this, group, chosen, &form_restore_one_or_more_devices::AnalizeAndPrepareDataBackup, m,
               &BackupManager::OnAnalizeAndPrepareDataBackup, autoType);
    LUMAQ_LINK(*this, group, chosen, &form_restore_one_or_more_devices::RestoreSpecificDeviceBackup, m,
               &BackupManager::OnRestoreSpecificDeviceBackup, autoType);
    LUMAQ_LINK(*this, group, chosen, &form_restore_one_or_more_devices::GetDeviceNum, m,
               &BackupManager::OnGetDeviceNum, direct);
    // The answer to the dialog's AnalizeAndPrepareDataBackup. It comes as a signal of its own,
    // because the dialog does not wait for the manager.
    LUMAQ_LINK(*this, group, m, &BackupManager::AnalizeAndPrepareDataBackupCompleted, chosen,
               &form_restore_one_or_more_devices::OnAnalizeAndPrepareDataBackupCompleted, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::CloseRestoreBackup, chosen,
               &form_restore_one_or_more_devices::OnCloseRestoreBackupEmitted, autoType);

    // The replacement.
    form_replace_device* replace = o.replaceForm;
    // The replacement and the viewer emit a signal of the same name as the restore of chosen
    // devices, but each is joined to its own slot and its own completion signal. Joining one to
    // another's slot would send the result to the wrong dialog.
    LUMAQ_LINK(*this, group, replace, &form_replace_device::AnalizeAndPrepareDataBackup, m,
               &BackupManager::OnAnalizeAndPrepareDataBackupForReplaceDevice, autoType);
    LUMAQ_LINK(*this, group, replace, &form_replace_device::RestoreReplaceDeviceBackup, m,
               &BackupManager::OnRestoreReplaceDeviceBackup, autoType);
    // The scanned devices are asked for here and arrive later through GetDeviceScannedCompleted,
    // so the dialog has to stay usable, or show that it waits, in between.
    LUMAQ_LINK(*this, group, replace, &form_replace_device::GetDeviceScanned, n,
               &NorvaNetwork::OnGetDeviceScanned, autoType);
    LUMAQ_LINK(*this, group, m, &BackupManager::AnalizeAndPrepareDataBackupForReplaceDeviceCompleted, replace,
               &form_replace_device::OnAnalizeAndPrepareDataBackupCompleted, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::GetDeviceScannedCompleted, replace,
               &form_replace_device::OnGetDeviceScannedCompleted, autoType);
    // An abandoned replacement resets its dialog too, which would otherwise stay disabled.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::CloseRestoreBackup, replace,
               &form_replace_device::OnCloseRestoreBackupEmitted, autoType);

    // The viewer.
    form_backup_viewer* viewer = o.viewerForm;
    LUMAQ_LINK(*this, group, viewer, &form_backup_viewer::AnalizeAndPrepareDataBackup, m,
               &BackupManager::OnAnalizeAndPrepareDataBackupForViewer, autoType);
    // Only the viewer is joined to this completion signal here, so opening a backup to look at it
    // does not disturb the restore dialogs.
    LUMAQ_LINK(*this, group, m, &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted, viewer,
               &form_backup_viewer::OnAnalizeAndPrepareDataBackupCompleted, autoType);

    // The start-up choice.
    form_backup_choose_on_application_startup* startup = o.startupChoiceForm;
    LUMAQ_LINK(*this, group, startup,
               &form_backup_choose_on_application_startup::BackupChooseOnApplicationStartup, n,
               &NorvaNetwork::OnBackupChooseOnApplicationStartup, autoType);
    // The same choice goes to the network manager and to the main window. Across threads the first
    // is only queued, so the window's slot may run before the network manager has begun and must
    // not count on its work being done.
    LUMAQ_LINK(*this, group, startup,
               &form_backup_choose_on_application_startup::BackupChooseOnApplicationStartup, w,
               &MainWindow::OnBackupChooseOnApplicationStartup, autoType);
    // This is how the window learns that the discovery begun by the start-up choice has ended.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::BackupChooseOnApplicationStartupDiscoverFinish, w,
               &MainWindow::OnBackupChooseOnApplicationStartupDiscoverFinish, autoType);

    // What the procedures tell the main window (the cloud relink rows are the settings copy's).
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::BackupError, w, &MainWindow::OnBackupError, autoType);
    // Queued when the sender is in its worker thread, so a procedure under way does not wait for
    // the window to show the time.
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::CalculateTimeToFinish, w, &MainWindow::OnCalculateTimeToFinish,
               autoType);
}
