#pragma once

#include "backup/backupdevicetable.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui {
class form_replace_device;
}

// A new device in the place of a broken one: the installer picks the backup file, the broken
// device's record in it and, among the discovered devices of the same model, the new device.
class form_replace_device : public QDialog
{
    Q_OBJECT
public:
    explicit form_replace_device(QWidget* parent = nullptr);
    ~form_replace_device() override;

    void SetBackupFilePath(const QString& path) { m_presetPath = path; }
    void ResetAndHide();
    void AddDeviceRow(const BaseDeviceInfoBackup& record);
    void AddGroupRow(const QString& title);
    void AddCompatibleDeviceRow(const BaseDeviceInfoBackup& record);
    void AddCompatibleGroupRow(const QString& title);
    void SetCompatibleTableHeader();
    // The model of the checked backup row's own record; "ERROR" when no row is checked.
    QString GetCheckedBackupModelName() const;
    void FillCompatibleDevices();
    int FindCompatibleRowByMac(const QString& mac) const;
    void ShowAnalysisBox();
    QString BackupFilePath() const { return m_path; }
    QList<BaseDeviceInfoBackup> DiscoveredDevices() const { return m_discovered; }
    QMessageBox* BusyBox() const { return m_analysis.box(); }
    Ui::form_replace_device* Form() const { return ui; }

    // The fixed sizes of the three stages.
    static QSize compactSize() { return QSize(320, 85); }
    static QSize fileChosenSize() { return QSize(570, 500); }
    static QSize deviceChosenSize() { return QSize(1141, 540); }

signals:
    void AnalizeAndPrepareDataBackup(QString path);
    void GetDeviceScanned();
    void RestoreReplaceDeviceBackup(QString path, QString source, QString target);

public slots:
    void on_pbSelectFile_released();
    void OnAnalizeAndPrepareDataBackupCompleted(QList<BaseDeviceInfoBackup> list);
    void OnGetDeviceScannedCompleted(QList<BaseDeviceInfoBackup> devices);
    void OnCellBackupClicked(int row, int column);
    void OnCellCompatibleDeviceClicked(int row, int column);
    void OnCloseRestoreBackupEmitted();

private slots:
    void on_pbRestore_released();
    void on_rb_order_by_Id_released();
    void on_rb_order_by_Ip_released();
    void on_rb_order_by_Model_released();
    void on_rb_order_by_Id_replace_released();
    void on_rb_order_by_Ip_replace_released();
    void on_rb_order_by_Model_replace_released();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Stage
    {
        Compact,
        FileChosen,
        DeviceChosen,
    };
    void setStage(Stage stage, bool centre);
    void orderBackup(BackupDeviceTable::Order order);
    void orderCompatible(BackupDeviceTable::Order order);
    // Unchecks every device row of `table` and checks `row`.
    void checkOnly(QTableWidget* table, int row);

    Ui::form_replace_device* ui;
    BackupDeviceTable m_table{BackupDeviceTable::Columns::CheckNoFw};
    QString m_path;
    QString m_presetPath;
    PendingAnalysis m_analysis;
    QList<BaseDeviceInfoBackup> m_backup;
    QList<BaseDeviceInfoBackup> m_discovered;
};
