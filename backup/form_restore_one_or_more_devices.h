#pragma once

#include "backup/backupdevicetable.h"

#include <QDialog>
#include <QList>
#include <QString>

class QTimer;

namespace Ui {
class form_restore_one_or_more_devices;
}

// The restore of chosen devices of a backup file: the installer picks the file, ticks the devices
// and presses Restore.
class form_restore_one_or_more_devices : public QDialog
{
    Q_OBJECT
public:
    explicit form_restore_one_or_more_devices(QWidget* parent = nullptr);
    ~form_restore_one_or_more_devices() override;

    void SetBackupFilePath(const QString& path) { m_presetPath = path; }
    void ResetAndHide();
    int GetDevicesCount();
    void AddDeviceRow(const BaseDeviceInfoBackup& record);
    void AddGroupRow(const QString& title);
    void ShowAnalysisBox();
    QString BackupFilePath() const { return m_path; }
    QMessageBox* CurrentBox() const { return m_box; }
    Ui::form_restore_one_or_more_devices* Form() const { return ui; }

signals:
    void AnalizeAndPrepareDataBackup(QString path);
    void RestoreSpecificDeviceBackup(QString path, QList<QString> DevMac);
    int GetDeviceNum();

public slots:
    void on_pbSelectFile_released();
    void OnAnalizeAndPrepareDataBackupCompleted(QList<BaseDeviceInfoBackup> list);
    void OnCellClicked(int row, int column);
    void OnTimerElapsed();
    void OnCloseRestoreBackupEmitted();

private slots:
    void on_pbRestore_released();
    void on_rb_order_by_Id_released();
    void on_rb_order_by_Ip_released();
    void on_rb_order_by_Model_released();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void order(BackupDeviceTable::Order order);

    Ui::form_restore_one_or_more_devices* ui;
    BackupDeviceTable m_table{BackupDeviceTable::Columns::CheckAndFw};
    QString m_path;
    QString m_presetPath;
    int m_devicesCount = 0;
    QTimer* m_timer = nullptr;
    int m_checkedRows = 0;
    PendingAnalysis m_analysis;
    QPointer<QMessageBox> m_box; // the busy box of the analysis or the wait box of the restore
};
