#include "form_restore_one_or_more_devices.h"
#include "ui_form_restore_one_or_more_devices.h"

#include "backup/dialogstyle.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>

form_restore_one_or_more_devices::form_restore_one_or_more_devices(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), ui(new Ui::form_restore_one_or_more_devices)
{
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(593, 523);
    setWindowTitle(tr("Lumaq Restore Backup"));
    ui->pbRestore->setEnabled(false);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &form_restore_one_or_more_devices::OnTimerElapsed,
            Qt::AutoConnection);
    connect(ui->table, &QTableWidget::cellClicked, this, &form_restore_one_or_more_devices::OnCellClicked,
            Qt::AutoConnection);
    m_timer->start(200);
    registerBaseDeviceInfoBackupMetaTypes();
    ui->lblTitle_file->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    ui->lblTitle_table->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
}

form_restore_one_or_more_devices::~form_restore_one_or_more_devices()
{
    delete ui;
}

void form_restore_one_or_more_devices::on_pbSelectFile_released()
{
    if (m_analysis.running())
        return;
    m_devicesCount = 0;
    ui->pbRestore->setEnabled(false);
    BackupDeviceTable::clear(ui->table);
    m_path = BackupDeviceTable::chooseBackupFile(this, &m_presetPath);
    if (m_path.isEmpty())
        return;
    BackupDeviceTable::rememberBackupFolder(m_path);
    ShowAnalysisBox();
    emit AnalizeAndPrepareDataBackup(m_path);
}

void form_restore_one_or_more_devices::ShowAnalysisBox()
{
    if (m_analysis.start(this))
        m_box = m_analysis.box();
}

void form_restore_one_or_more_devices::AddDeviceRow(const BaseDeviceInfoBackup& record)
{
    m_table.addDeviceRow(ui->table, record);
}

void form_restore_one_or_more_devices::AddGroupRow(const QString& title)
{
    m_table.addGroupRow(ui->table, title);
}

void form_restore_one_or_more_devices::OnAnalizeAndPrepareDataBackupCompleted(
    QList<BaseDeviceInfoBackup> list)
{
    if (!m_analysis.finish())
        return; // the dialog was reset meanwhile
    m_table.setHeaders(ui->table);
    for (const BaseDeviceInfoBackup& record : list)
        AddDeviceRow(record);
    m_table.fitColumns(ui->table);
    BackupDeviceTable::setSelectionBehaviour(ui->table);
}

void form_restore_one_or_more_devices::OnCellClicked(int row, int column)
{
    if (column == 0 || BackupDeviceTable::isGroupRow(ui->table, row))
        return;
    QTableWidgetItem* check = ui->table->item(row, 0);
    if (check)
        check->setCheckState(check->checkState() != Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
}

void form_restore_one_or_more_devices::OnTimerElapsed()
{
    m_checkedRows = m_table.checkedRows(ui->table).size();
    ui->pbRestore->setEnabled(m_checkedRows >= 1);
}

void form_restore_one_or_more_devices::on_pbRestore_released()
{
    QList<QString> macs;
    for (const int row : m_table.checkedRows(ui->table))
        macs << ui->table->item(row, m_table.macColumn())->text();
    // Never an empty restore: the button may still be on for a tick after the last untick.
    if (macs.isEmpty())
        return;
    m_analysis.reset();
    m_box = BackupDeviceTable::showWaitBox(this, tr("Please wait ...      "));
    setEnabled(false);
    m_box->setEnabled(true);
    m_devicesCount = macs.size();
    emit RestoreSpecificDeviceBackup(m_path, macs);
}

int form_restore_one_or_more_devices::GetDevicesCount()
{
    m_devicesCount = emit GetDeviceNum();
    return m_devicesCount;
}

void form_restore_one_or_more_devices::order(BackupDeviceTable::Order order)
{
    m_table.applyOrder(ui->table, order, ui->rb_order_by_Id, ui->rb_order_by_Ip, ui->rb_order_by_Model,
                       order == BackupDeviceTable::Order::Id ? tr("FE VERS") : QString());
}

void form_restore_one_or_more_devices::on_rb_order_by_Id_released()
{
    order(BackupDeviceTable::Order::Id);
}

void form_restore_one_or_more_devices::on_rb_order_by_Ip_released()
{
    order(BackupDeviceTable::Order::Ip);
}

void form_restore_one_or_more_devices::on_rb_order_by_Model_released()
{
    order(BackupDeviceTable::Order::Model);
}

void form_restore_one_or_more_devices::OnCloseRestoreBackupEmitted()
{
    ResetAndHide();
}

void form_restore_one_or_more_devices::ResetAndHide()
{
    m_analysis.reset();
    if (m_box) {
        m_box->hide();
        delete m_box;
    }
    hide();
    m_path.clear();
    m_devicesCount = 0;
    ui->pbRestore->setEnabled(false);
    BackupDeviceTable::clear(ui->table);
    for (QRadioButton* b : {ui->rb_order_by_Id, ui->rb_order_by_Ip, ui->rb_order_by_Model})
        b->setChecked(false);
}

void form_restore_one_or_more_devices::closeEvent(QCloseEvent* event)
{
    ResetAndHide();
    event->accept();
}

void form_restore_one_or_more_devices::paintEvent(QPaintEvent*) {}
