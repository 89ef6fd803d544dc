#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

namespace Ui {
class form_backup_system;
}

// Where the backup of the site goes: the installer names the ".sbk" file and starts the backup;
// the network manager backs the devices up into the backup manager, which writes the file.
class form_backup_system : public QDialog
{
    Q_OBJECT
public:
    explicit form_backup_system(QWidget* parent = nullptr);
    ~form_backup_system() override;

    int GetDevicesCount();
    void ResetAndHide();
    QString BackupFilePath() const { return m_path; }
    // From the hand-over of the records until the file was written or given up.
    bool IsSaving() const { return m_saving; }
    // Runs `action` once the save has ended (at once when none is under way): what the backup
    // reports at its end follows the saved file.
    void RunAfterSave(std::function<void()> action);
    Ui::form_backup_system* Form() const { return ui; }

signals:
    void CreateSystemBackup();
    void BackupCompleted(QString path);
    int GetDeviceNum();
    // The installer gave up a backup that could not be saved.
    void DiscardSystemBackup();

public slots:
    void OnBackupProcessSaveFile();
    // The backup manager's answer to BackupCompleted: written, or another file is asked for.
    void OnBackupFileSaved(QString path, bool ok, QString problem = QString());

private slots:
    void on_pbSelectFolder_released();
    void on_pbCreateBackup_released();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString askSavePath();

    Ui::form_backup_system* ui;
    void saveEnded();

    QString m_path;
    int m_devicesCount = 0;
    bool m_saving = false;
    QList<std::function<void()>> m_afterSave;
};
