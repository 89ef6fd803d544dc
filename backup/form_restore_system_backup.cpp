#include "form_restore_system_backup.h"
#include "ui_form_restore_system_backup.h"

#include "backup/dialogstyle.h"

#include <QCloseEvent>
#include <QMessageBox>

form_restore_system_backup::form_restore_system_backup(QWidget* parent)
    : QDialog(parent), ui(new Ui::form_restore_system_backup)
{
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size());
    setWindowTitle(tr("Lumaq Restore Backup"));
    ui->pbRestoreBackup->setEnabled(false);
    ui->lblTitle->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    ui->lblTitle2->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
}

form_restore_system_backup::~form_restore_system_backup()
{
    delete ui;
}

void form_restore_system_backup::on_pbSelectFile_released()
{
    m_path = BackupDeviceTable::chooseBackupFile(this, &m_presetPath);
    ui->pbRestoreBackup->setEnabled(!m_path.isEmpty());
    // Also a cancelled choice: the next file dialog starts in the default folder.
    BackupDeviceTable::rememberBackupFolder(m_path);
}

void form_restore_system_backup::on_pbRestoreBackup_released()
{
    if (m_box)
        return; // a restore is already under way
    m_box = BackupDeviceTable::showAnalysisBox(this);
    setEnabled(false);
    m_box->setEnabled(true);
    emit AnalizeBackup(m_path);
}

void form_restore_system_backup::OnCloseRestoreBackupEmitted()
{
    ResetAndHide();
}

int form_restore_system_backup::GetDevicesCount()
{
    m_devicesCount = emit GetDeviceNum();
    return m_devicesCount;
}

void form_restore_system_backup::ResetAndHide()
{
    if (m_box) {
        m_box->hide();
        delete m_box;
    }
    hide();
    m_path.clear();
    m_devicesCount = 0;
    ui->pbRestoreBackup->setEnabled(false);
}

void form_restore_system_backup::closeEvent(QCloseEvent* event)
{
    ResetAndHide();
    QDialog::closeEvent(event);
}
