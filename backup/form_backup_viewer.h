#pragma once

#include "backup/backupdevicetable.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui {
class form_backup_viewer;
}

// Which devices a backup file holds, without touching any device.
class form_backup_viewer : public QDialog
{
    Q_OBJECT
public:
    explicit form_backup_viewer(QWidget* parent = nullptr);
    ~form_backup_viewer() override;

    void SetBackupFilePath(const QString& path) { m_presetPath = path; }
    void ResetAndHide();
    void AddDeviceRow(const BaseDeviceInfoBackup& record);
    void AddGroupRow(const QString& title);
    void ShowAnalysisBox();
    QString BackupFilePath() const { return m_path; }
    QMessageBox* BusyBox() const { return m_analysis.box(); }
    Ui::form_backup_viewer* Form() const { return ui; }

signals:
    void AnalizeAndPrepareDataBackup(QString path);

public slots:
    void on_pbSelectFile_released();
    void OnAnalizeAndPrepareDataBackupCompleted(QList<BaseDeviceInfoBackup> list);

private slots:
    void on_rb_order_by_Id_released();
    void on_rb_order_by_Ip_released();
    void on_rb_order_by_Model_released();
    void on_pbExite_released();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void order(BackupDeviceTable::Order order);

    Ui::form_backup_viewer* ui;
    BackupDeviceTable m_table{BackupDeviceTable::Columns::Viewer};
    PendingAnalysis m_analysis;
    QString m_path;
    QString m_presetPath;
};
