#pragma once

#include "backup/backupdevicetable.h"

#include <QDialog>
#include <QString>

namespace Ui {
class form_restore_system_backup;
}

// The restore of the whole site from a ".sbk" file: the backup manager reads the file and hands its
// devices to the network manager, which restores them.
class form_restore_system_backup : public QDialog
{
    Q_OBJECT
public:
    explicit form_restore_system_backup(QWidget* parent = nullptr);
    ~form_restore_system_backup() override;

    void SetBackupFilePath(const QString& path) { m_presetPath = path; }
    int GetDevicesCount();
    void ResetAndHide();
    QString BackupFilePath() const { return m_path; }
    QMessageBox* BusyBox() const { return m_box; }
    Ui::form_restore_system_backup* Form() const { return ui; }

signals:
    int GetDeviceNum();
    void AnalizeBackup(QString path);

public slots:
    void on_pbSelectFile_released();
    void OnCloseRestoreBackupEmitted();

private slots:
    void on_pbRestoreBackup_released();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::form_restore_system_backup* ui;
    QString m_path;
    QString m_presetPath;
    int m_devicesCount = 0;
    QPointer<QMessageBox> m_box;
};
