#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <QMessageBox>

namespace Ui {
class form_backup_choose_on_application_startup;
}

// What to do with the backup file named on the command line: restore all or chosen devices
// (normal or fast), replace a device, or view the file.
class form_backup_choose_on_application_startup : public QDialog
{
    Q_OBJECT
public:
    explicit form_backup_choose_on_application_startup(QWidget* parent = nullptr);
    ~form_backup_choose_on_application_startup() override;

    QMessageBox* BusyBox() const { return m_box; }
    bool ChoiceMade() const { return m_chosen; }
    Ui::form_backup_choose_on_application_startup* Form() const { return ui; }

signals:
    void BackupChooseOnApplicationStartup(QString choice);

public slots:
    // Esc and the window's close both end here (a close rejects the dialog).
    void reject() override;

private slots:
    void on_rbRestoreAllSystem_released();
    void on_rbRestoreSpecificDevices_released();
    void on_rbRestoreAllSystem_Fast_released();
    void on_rbRestoreSpecificDevices_Fast_released();
    void on_rbReplaceDevice_released();
    void on_rbViewer_released();
    void on_pbContinue_released();

private:
    void enableContinue();

    Ui::form_backup_choose_on_application_startup* ui;
    QPointer<QMessageBox> m_box;
    bool m_chosen = false;
};
