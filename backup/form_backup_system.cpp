/*
 * Leads the user through creating a backup: a chosen path enables the create button, which emits
 * CreateSystemBackup. When the records are ready, OnBackupProcessSaveFile sends the path out and
 * closes the dialog. The answer comes to OnBackupFileSaved, which ends the save, asks for another
 * file or discards the records. Actions given to RunAfterSave wait for that end.
 */
#include "form_backup_system.h"
#include "ui_form_backup_system.h"

#include "backup/backupdevicetable.h"
#include "backup/basedeviceinfobackup.h"
#include "backup/dialogstyle.h"
#include "common/appsettings.h"
#include "platform/prompts.h"

#include <QCloseEvent>
#include <QDir>

form_backup_system::form_backup_system(QWidget* parent) : QDialog(parent), ui(new Ui::form_backup_system)
{
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size());
    setWindowTitle(tr("Lumaq Backup System"));
    ui->pbCreateBackup->setEnabled(false);
    ui->lblTitle->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    ui->lblTitle2->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    registerBaseDeviceInfoBackupMetaTypes();
}

form_backup_system::~form_backup_system()
{
    delete ui;
}

QString form_backup_system::askSavePath()
{
    AppSettings settings;
    const QString key = QString::fromLatin1(APP_SETTING__LAST_BACKUP_PATHNAME);
    const QString path = Prompts::instance().saveFileName(
        this, tr("Save System Backup File"), settings.GetValue(key), tr("Lumaq System Backup Files (*.sbk)"));
    BackupDeviceTable::rememberBackupFolder(path);
    return path;
}

void form_backup_system::on_pbSelectFolder_released()
{
    m_path = askSavePath();
    // Cancelling the file box empties the path and so disables the button again.
    ui->pbCreateBackup->setEnabled(!m_path.isEmpty());
}

void form_backup_system::on_pbCreateBackup_released()
{
    // With the whole dialog disabled, a second press cannot request another backup.
    setEnabled(false);
    emit CreateSystemBackup();
}

void form_backup_system::OnBackupProcessSaveFile()
{
    // The order counts: a receiver called directly may report the end of the save before emit
    // returns, and close() empties m_path through closeEvent.
    m_saving = true;
    emit BackupCompleted(m_path);
    close();
}

void form_backup_system::RunAfterSave(std::function<void()> action)
{
    if (m_saving)
        m_afterSave.append(std::move(action));
    else
        action();
}

void form_backup_system::saveEnded()
{
    m_saving = false;
    // The list is copied and cleared first, so an action may queue new ones without disturbing
    // this loop.
    const QList<std::function<void()>> actions = m_afterSave;
    m_afterSave.clear();
    for (const std::function<void()>& action : actions)
        action();
}

void form_backup_system::OnBackupFileSaved(QString path, bool ok, QString problem)
{
    Prompts& prompts = Prompts::instance();
    // The dialog is closed by now, so the messages belong to its parent if it has one.
    QWidget* owner = parentWidget() ? parentWidget() : this;
    if (ok) {
        prompts.message(owner, Prompts::Icon::Information, tr("Lumaq Revura"), tr("System Backup completed"));
        saveEnded();
        return;
    }
    // The records are kept until the installer names a file that can be written, or gives up.
    if (problem.isEmpty())
        problem = tr("cannot write %1").arg(QDir::toNativeSeparators(path));
    const QString question =
        problem + QStringLiteral("\n") + tr("Do you want to save the backup in another file?");
    const QString other = prompts.question(owner, Prompts::Icon::Warning, tr("Lumaq Revura"), question)
                              ? askSavePath()
                              : QString();
    if (other.isEmpty()) {
        emit DiscardSystemBackup();
        saveEnded();
    } else {
        // m_saving stays true, so the waiting actions go on waiting until a file is written or the
        // user gives up.
        emit BackupCompleted(other);
    }
}

int form_backup_system::GetDevicesCount()
{
    // The number is the return value of the slot connected to the signal; with none connected it
    // is 0.
    m_devicesCount = emit GetDeviceNum();
    return m_devicesCount;
}

void form_backup_system::ResetAndHide()
{
    hide();
    m_path.clear();
    m_devicesCount = 0;
    ui->pbCreateBackup->setEnabled(false);
}

void form_backup_system::closeEvent(QCloseEvent* event)
{
    ResetAndHide();
    QDialog::closeEvent(event);
}
