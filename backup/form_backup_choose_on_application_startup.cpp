/*
 * Offers six actions as radio buttons and sends the chosen one once, as a text, through
 * BackupChooseOnApplicationStartup. Continue is enabled when a checked button is released;
 * pressing it sets m_chosen, which bars a second choice, and opens a busy box. That box is removed
 * in reject() if nothing else has deleted it. The on_..._released slots are connected by object
 * name in setupUi, so renaming a widget cuts its connection.
 */
#include "form_backup_choose_on_application_startup.h"
#include "ui_form_backup_choose_on_application_startup.h"

#include "backup/backupdevicetable.h"
#include "backup/dialogstyle.h"

#include <QMessageBox>

form_backup_choose_on_application_startup::form_backup_choose_on_application_startup(QWidget* parent)
    : QDialog(parent), ui(new Ui::form_backup_choose_on_application_startup)
{
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size());
    setWindowTitle(tr("Lumaq Backup"));
    ui->pbContinue->setEnabled(false);
    ui->lblTitle->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
}

form_backup_choose_on_application_startup::~form_backup_choose_on_application_startup()
{
    delete ui;
}

void form_backup_choose_on_application_startup::enableContinue()
{
    // Once m_chosen is set, releasing a radio button no longer brings Continue back.
    for (QRadioButton* b : {ui->rbRestoreAllSystem, ui->rbRestoreSpecificDevices, ui->rbRestoreAllSystem_Fast,
                            ui->rbRestoreSpecificDevices_Fast, ui->rbReplaceDevice, ui->rbViewer}) {
        if (b->isChecked() && !m_chosen)
            ui->pbContinue->setEnabled(true);
    }
}

void form_backup_choose_on_application_startup::on_rbRestoreAllSystem_released()
{
    enableContinue();
}

void form_backup_choose_on_application_startup::on_rbRestoreSpecificDevices_released()
{
    enableContinue();
}

void form_backup_choose_on_application_startup::on_rbRestoreAllSystem_Fast_released()
{
    enableContinue();
}

void form_backup_choose_on_application_startup::on_rbRestoreSpecificDevices_Fast_released()
{
    enableContinue();
}

void form_backup_choose_on_application_startup::on_rbReplaceDevice_released()
{
    enableContinue();
}

void form_backup_choose_on_application_startup::on_rbViewer_released()
{
    enableContinue();
}

void form_backup_choose_on_application_startup::on_pbContinue_released()
{
    // One choice: a second press would start a second discovery and a second dialog.
    if (m_chosen)
        return;
    // These texts are what the signal's receiver gets to tell the actions apart, so they must
    // change together with it.
    const struct
    {
        QRadioButton* button;
        const char* choice;
    } order[] = {{ui->rbReplaceDevice, "ReplaceDevice"},
                 {ui->rbRestoreAllSystem, "RestoreAllSystem"},
                 {ui->rbRestoreAllSystem_Fast, "RestoreAllSystem_Fast"},
                 {ui->rbRestoreSpecificDevices, "RestoreSpecificDevices"},
                 {ui->rbRestoreSpecificDevices_Fast, "RestoreSpecificDevices_Fast"},
                 {ui->rbViewer, "Viewer"}};
    for (const auto& entry : order) {
        if (!entry.button->isChecked())
            continue;
        // Set before the signal: a receiver called directly may close the dialog, and reject()
        // would otherwise take it for a close without a choice and show the main window.
        m_chosen = true;
        ui->pbContinue->setEnabled(false);
        m_box = BackupDeviceTable::showAnalysisBox(this);
        emit BackupChooseOnApplicationStartup(QString::fromLatin1(entry.choice));
        return;
    }
}

void form_backup_choose_on_application_startup::reject()
{
    // m_box is a QPointer, so it is null if the box was never opened or has been deleted
    // elsewhere, and a second reject() does not delete it again.
    if (m_box) {
        m_box->hide();
        delete m_box;
    }
    // Closed without a choice (window button or Esc): the program goes on with its main window.
    if (!m_chosen && parentWidget())
        parentWidget()->show();
    QDialog::reject();
}
