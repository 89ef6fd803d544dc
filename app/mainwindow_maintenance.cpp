// The main window's side of the firmware updates and the system backup: the dialogs it keeps, the
// menu commands that show them, the start-up choice for a backup named on the command line, and
// the reset of the backup dialogs when a backup error ends an operation.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "backup/form_backup_choose_on_application_startup.h"
#include "backup/form_backup_system.h"
#include "backup/form_backup_viewer.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "backup/form_restore_system_backup.h"
#include "maintenance/form_update_multi_devices.h"
#include "maintenance/form_update_one_or_more_devices.h"

#include <QGuiApplication>

// The count is read through the lambda at each status rather than stored, so a selection changed
// in the dialog is seen at once. The last entry runs when the run's counter passes that count. The
// form is used immediately and must not be null.
void MainWindow::SetUpdateOneOrMoreDevicesForm(form_update_one_or_more_devices* form)
{
    m_updateOneOrMoreForm = form;
    // Must start hidden: the status handler gives progress to the first registered dialog it finds
    // visible.
    form->hide();
    addCountedOperationDialog({form, CountedOperation::Update, [form] { return form->GetDevicesCount(); },
                               [form] { form->close(); }});
}

void MainWindow::SetUpdateMultiDevicesForm(form_update_multi_devices* form)
{
    m_updateMultiForm = form;
    form->hide();
    addCountedOperationDialog({form, CountedOperation::Update, [form] { return form->GetDevicesCount(); },
                               [form] { form->close(); }});
}

// With a null last entry, the status handler runs no closing step after the last device and leaves
// this dialog as it is.
void MainWindow::SetBackupSystemForm(form_backup_system* form)
{
    m_backupForm = form;
    form->hide();
    // The dialog itself tells when the file is written.
    addCountedOperationDialog(
        {form, CountedOperation::Backup, [form] { return form->GetDevicesCount(); }, nullptr});
}

void MainWindow::SetRestoreSystemBackupForm(form_restore_system_backup* form)
{
    m_restoreForm = form;
    form->hide();
    addCountedOperationDialog({form, CountedOperation::Restore, [form] { return form->GetDevicesCount(); },
                               [form] { form->close(); }});
}

void MainWindow::SetRestoreOneOrMoreDevicesForm(form_restore_one_or_more_devices* form)
{
    m_restoreChosenForm = form;
    form->hide();
    addCountedOperationDialog({form, CountedOperation::Restore, [form] { return form->GetDevicesCount(); },
                               [form] { form->close(); }});
}

// No count function is needed: the status handler takes a replacement as exactly one device. The
// dialog ends through its reset instead of a plain close.
void MainWindow::SetReplaceDeviceForm(form_replace_device* form)
{
    m_replaceForm = form;
    form->hide();
    addCountedOperationDialog({form, CountedOperation::Replace, nullptr, [form] { form->ResetAndHide(); }});
}

// Not registered as a counted operation, so no device progress is ever credited to the viewer,
// even while it is visible.
void MainWindow::SetBackupViewerForm(form_backup_viewer* form)
{
    m_viewerForm = form;
    form->hide();
}

// The path is only kept here. It reaches a dialog in
// OnBackupChooseOnApplicationStartupDiscoverFinish, once the user's choice is known.
void MainWindow::SetBackupChooseOnApplicationStartupForm(form_backup_choose_on_application_startup* form,
                                                         const QString& backupPath)
{
    m_startupChoiceForm = form;
    m_startupBackupPath = backupPath;
    form->hide();
}

form_backup_choose_on_application_startup* MainWindow::BackupChooseOnApplicationStartupForm() const
{
    return m_startupChoiceForm;
}

// Callers rely on this for their null check, since showOperationDialog uses the pointer directly.
// The offline check runs first, even for a null dialog; the service address is looked at only when
// both earlier tests pass.
bool MainWindow::maintenanceCommandAllowed(const QWidget* dialog)
{
    if (refusedInOfflineMode(false) || !dialog)
        return false;
    return serviceAddressPresent();
}

// Precondition: dialog is not null. Being visible is also what makes the status handler pick this
// dialog, so the commands call this before they emit their signal.
void MainWindow::showOperationDialog(QWidget* dialog)
{
    dialog->setVisible(true);
    dialog->setEnabled(true);
    dialog->show();
}

void MainWindow::OnUpdateOneOrMoreDevicesClicked(bool)
{
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    // An exact match: Ctrl+Alt with Shift added is neither this nor the Shift case, and opens the
    // ordinary dialog with developer mode off.
    const bool byModel = held == (Qt::ControlModifier | Qt::AltModifier);
    // Set on every click, so a plain click after a Shift click turns the mode off again. It
    // happens before the permission check, so a refused command still updates the flag and title.
    if (m_updateOneOrMoreForm) {
        m_updateOneOrMoreForm->DeveloperMode = held == Qt::ShiftModifier;
        m_updateOneOrMoreForm->setWindowTitle(m_updateOneOrMoreForm->DeveloperMode
                                                  ? tr("Update Device Firmware (Developer Mode)")
                                                  : tr("Update Device Firmware"));
    }
    if (byModel && m_updateMultiForm) {
        m_updateMultiForm->DeveloperMode = true;
        m_updateMultiForm->setWindowTitle(tr("Update Device Firmware (Developer Mode)"));
    }
    // The cast gives both branches a common type; the two form classes are otherwise unrelated
    // pointers to the conditional operator.
    QWidget* dialog = byModel ? static_cast<QWidget*>(m_updateMultiForm) : m_updateOneOrMoreForm;
    if (!maintenanceCommandAllowed(dialog))
        return;
    // Reached only after the checks, so a refused command starts no operation.
    startCountedOperation(CountedOperation::Update);
    showOperationDialog(dialog);
    if (byModel)
        emit StartUpdateMultiDevices(m_devices);
    else
        emit StartUpdateOneOrMoreDevices(m_devices);
}

void MainWindow::OnCreateSystemBackupClicked(bool)
{
    if (!maintenanceCommandAllowed(m_backupForm))
        return;
    startCountedOperation(CountedOperation::Backup);
    showOperationDialog(m_backupForm);
}

void MainWindow::OnRestoreAllSistemClicked(bool, bool fast)
{
    if (!maintenanceCommandAllowed(m_restoreForm))
        return;
    startCountedOperation(CountedOperation::Restore);
    showOperationDialog(m_restoreForm);
    // The same signal serves the chosen-devices restore and the replacement; its argument tells
    // only whether the fast way was asked for.
    emit RestoreSystemBackupFast(fast);
}

void MainWindow::OnRestoreAllSistemFastClicked(bool checked)
{
    OnRestoreAllSistemClicked(checked, true);
}

void MainWindow::OnRestoreSpecificDevicesEmitted(bool, bool fast)
{
    if (!maintenanceCommandAllowed(m_restoreChosenForm))
        return;
    startCountedOperation(CountedOperation::Restore);
    showOperationDialog(m_restoreChosenForm);
    emit RestoreSystemBackupFast(fast);
}

void MainWindow::OnRestoreSpecificDevicesFastEmitted(bool checked)
{
    OnRestoreSpecificDevicesEmitted(checked, true);
}

void MainWindow::OnReplaceDeviceClicked(bool)
{
    if (!maintenanceCommandAllowed(m_replaceForm))
        return;
    // Counted under its own kind, although the signal below is the restore one, with fast fixed to
    // false.
    startCountedOperation(CountedOperation::Replace);
    showOperationDialog(m_replaceForm);
    emit RestoreSystemBackupFast(false);
}

// Opens without the offline and service address checks of the other commands, and starts no
// counted operation.
void MainWindow::OnBackupViewerClicked(bool)
{
    if (m_viewerForm)
        showOperationDialog(m_viewerForm);
}

void MainWindow::OnCalculateTimeToFinish(int seconds)
{
    // Counted from now: a label shown later must not push the end further out.
    m_secondsToFinish = seconds;
    // Example: 90 seconds given at 10:00:00 end at 10:01:30, which the label prints as 10:01. The
    // label leaves the line out when seconds is zero or negative.
    m_expectedEnd = m_clock().addSecs(seconds);
}

void MainWindow::afterBackupSave(std::function<void()> show)
{
    // A backup's closing warnings come after the box that says its file was written.
    if (!m_backupForm || !m_backupForm->IsSaving()) {
        show();
        return;
    }
    // The callback may run after this window is gone. The guarded pointer is then null and show,
    // which can hold a plain pointer to the window, is not called.
    QPointer<MainWindow> window(this);
    m_backupForm->RunAfterSave([window, show] {
        if (window)
            show();
    });
}

// Any dialog may be unset, so each is tested on its own. The firmware update dialogs are not
// touched.
void MainWindow::resetBackupDialogs()
{
    if (m_restoreForm)
        m_restoreForm->ResetAndHide();
    if (m_backupForm)
        m_backupForm->ResetAndHide();
    if (m_restoreChosenForm)
        m_restoreChosenForm->ResetAndHide();
    if (m_replaceForm)
        m_replaceForm->ResetAndHide();
    if (m_viewerForm)
        m_viewerForm->ResetAndHide();
}

void MainWindow::OnBackupChooseOnApplicationStartup(QString)
{
    // The argument is not used here: the choice is acted on only by the DiscoverFinish slot below.
    setVisible(true);
}

void MainWindow::OnBackupChooseOnApplicationStartupDiscoverFinish(QString value)
{
    // Each choice goes through its menu entry, with that entry's checks; the file step follows even
    // when the entry refused, and then loads the file in the hidden dialog.
    const QString path = m_startupBackupPath;
    // Example: "RestoreAllSystem_Fast" skips this branch, gives the path to the restore dialog,
    // triggers the fast menu entry and then runs the file step. The path must be set before the
    // file step that loads it.
    if ((value == QLatin1String("ReplaceDevice")) && m_replaceForm) {
        m_replaceForm->SetBackupFilePath(path);
        ui->actionReplaceDevice->trigger();
        m_replaceForm->on_pbSelectFile_released();
    } else if ((value == QLatin1String("RestoreAllSystem") ||
                value == QLatin1String("RestoreAllSystem_Fast")) &&
               m_restoreForm) {
        m_restoreForm->SetBackupFilePath(path);
        (value.endsWith(QLatin1String("_Fast")) ? ui->actionAllSystemFast : ui->actionAllSystem)->trigger();
        m_restoreForm->on_pbSelectFile_released();
    } else if ((value == QLatin1String("RestoreSpecificDevices") ||
                value == QLatin1String("RestoreSpecificDevices_Fast")) &&
               m_restoreChosenForm) {
        m_restoreChosenForm->SetBackupFilePath(path);
        (value.endsWith(QLatin1String("_Fast")) ? ui->actionSpecificDevicesFast : ui->actionSpecificDevices)
            ->trigger();
        m_restoreChosenForm->on_pbSelectFile_released();
    } else if (value == QLatin1String("Viewer") && m_viewerForm) {
        m_viewerForm->SetBackupFilePath(path);
        // The viewer's slot is called directly, without a menu entry in between.
        OnBackupViewerClicked(false);
        m_viewerForm->on_pbSelectFile_released();
    }
    // Runs for every value, including one that matched no branch or whose dialog is unset.
    if (m_startupChoiceForm)
        m_startupChoiceForm->close();
}
