#include "form_backup_viewer.h"
#include "ui_form_backup_viewer.h"

#include "backup/dialogstyle.h"

#include <QCloseEvent>

form_backup_viewer::form_backup_viewer(QWidget* parent) : QDialog(parent), ui(new Ui::form_backup_viewer)
{
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size());
    setWindowTitle(tr("Lumaq Backup Viewer"));
    registerBaseDeviceInfoBackupMetaTypes();
    ui->lblTitle_file->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    ui->lblTitle_table->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
}

form_backup_viewer::~form_backup_viewer()
{
    delete ui;
}

void form_backup_viewer::on_pbSelectFile_released()
{
    // One analysis at a time: a second file chosen meanwhile would show its rows twice.
    if (m_analysis.running())
        return;
    BackupDeviceTable::clear(ui->table);
    m_path = BackupDeviceTable::chooseBackupFile(this, &m_presetPath);
    if (m_path.isEmpty())
        return;
    BackupDeviceTable::rememberBackupFolder(m_path);
    ShowAnalysisBox();
    emit AnalizeAndPrepareDataBackup(m_path);
}

void form_backup_viewer::ShowAnalysisBox()
{
    m_analysis.start(this);
}

void form_backup_viewer::AddDeviceRow(const BaseDeviceInfoBackup& record)
{
    m_table.addDeviceRow(ui->table, record);
}

void form_backup_viewer::AddGroupRow(const QString& title)
{
    m_table.addGroupRow(ui->table, title);
}

void form_backup_viewer::OnAnalizeAndPrepareDataBackupCompleted(QList<BaseDeviceInfoBackup> list)
{
    if (!m_analysis.finish())
        return; // the dialog was reset meanwhile
    m_table.setHeaders(ui->table);
    for (const BaseDeviceInfoBackup& record : list)
        AddDeviceRow(record);
    m_table.fitColumns(ui->table);
    BackupDeviceTable::setSelectionBehaviour(ui->table);
}

void form_backup_viewer::order(BackupDeviceTable::Order order)
{
    m_table.applyOrder(ui->table, order, ui->rb_order_by_Id, ui->rb_order_by_Ip, ui->rb_order_by_Model);
}

void form_backup_viewer::on_rb_order_by_Id_released()
{
    order(BackupDeviceTable::Order::Id);
}

void form_backup_viewer::on_rb_order_by_Ip_released()
{
    order(BackupDeviceTable::Order::Ip);
}

void form_backup_viewer::on_rb_order_by_Model_released()
{
    order(BackupDeviceTable::Order::Model);
}

void form_backup_viewer::on_pbExite_released()
{
    ResetAndHide();
}

void form_backup_viewer::ResetAndHide()
{
    m_analysis.reset();
    hide();
    m_path.clear();
    BackupDeviceTable::clear(ui->table);
}

void form_backup_viewer::closeEvent(QCloseEvent* event)
{
    ResetAndHide();
    QDialog::closeEvent(event);
}

void form_backup_viewer::resizeEvent(QResizeEvent*) {}
