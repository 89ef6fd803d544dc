#include "form_replace_device.h"
#include "ui_form_replace_device.h"

#include "backup/dialogstyle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>

form_replace_device::form_replace_device(QWidget* parent) : QDialog(parent), ui(new Ui::form_replace_device)
{
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Lumaq Restore Backup"));
    ui->pbRestore->setEnabled(false);
    ui->tableBackup->setEnabled(false);
    ui->tableCompatibleDevice->setEnabled(false);
    ui->lblErrBackup->hide();
    ui->lblErrScan->hide();
    registerBaseDeviceInfoBackupMetaTypes();
    connect(ui->tableBackup, &QTableWidget::cellClicked, this, &form_replace_device::OnCellBackupClicked,
            Qt::AutoConnection);
    connect(ui->tableCompatibleDevice, &QTableWidget::cellClicked, this,
            &form_replace_device::OnCellCompatibleDeviceClicked, Qt::AutoConnection);
    setStage(Stage::Compact, false);
    setEnabled(true);
}

form_replace_device::~form_replace_device()
{
    delete ui;
}

void form_replace_device::setStage(Stage stage, bool centre)
{
    QSize size = compactSize();
    if (stage == Stage::Compact) {
        ui->lblTitle_file->move(20, 10);
        ui->pbSelectFile->move(30, 40);
    } else if (stage == Stage::FileChosen) {
        size = fileChosenSize();
        ui->lblTitle_file->move(140, 10);
        ui->pbSelectFile->move(150, 40);
        ui->line->resize(551, 16);
    } else {
        size = deviceChosenSize();
        ui->lblTitle_file->move(410, 10);
        ui->pbSelectFile->move(420, 40);
        ui->line->resize(1081, 16);
    }
    setFixedSize(size);
    if (!centre)
        return;
    const QWidget* anchor = parentWidget() ? parentWidget() : this;
    const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    }
}

void form_replace_device::showEvent(QShowEvent* event)
{
    setStage(Stage::Compact, true);
    setEnabled(true);
    QDialog::showEvent(event);
}

void form_replace_device::on_pbSelectFile_released()
{
    if (m_analysis.running())
        return;
    for (QRadioButton* b :
         {ui->rb_order_by_Id, ui->rb_order_by_Ip, ui->rb_order_by_Model, ui->rb_order_by_Id_replace,
          ui->rb_order_by_Ip_replace, ui->rb_order_by_Model_replace})
        b->setChecked(false);
    ui->tableBackup->setEnabled(true);
    ui->tableCompatibleDevice->setEnabled(true);
    ui->pbRestore->setEnabled(false);
    BackupDeviceTable::clear(ui->tableBackup);
    BackupDeviceTable::clear(ui->tableCompatibleDevice);
    m_path = BackupDeviceTable::chooseBackupFile(this, &m_presetPath);
    if (m_path.isEmpty()) {
        ui->tableBackup->setEnabled(false);
        ui->tableCompatibleDevice->setEnabled(false);
        setStage(Stage::Compact, false);
        ui->lblErrBackup->hide();
        ui->lblErrScan->hide();
        return;
    }
    BackupDeviceTable::rememberBackupFolder(m_path);
    setStage(Stage::FileChosen, true);
    ShowAnalysisBox();
    emit GetDeviceScanned();
    emit AnalizeAndPrepareDataBackup(m_path);
}

void form_replace_device::ShowAnalysisBox()
{
    m_analysis.start(this);
}

void form_replace_device::OnAnalizeAndPrepareDataBackupCompleted(QList<BaseDeviceInfoBackup> list)
{
    if (!m_analysis.finish())
        return; // the dialog was reset meanwhile
    m_backup = list;
    m_table.setHeaders(ui->tableBackup);
    for (const BaseDeviceInfoBackup& record : list)
        AddDeviceRow(record);
    m_table.fitColumns(ui->tableBackup);
    BackupDeviceTable::setSelectionBehaviour(ui->tableBackup);
}

void form_replace_device::OnGetDeviceScannedCompleted(QList<BaseDeviceInfoBackup> devices)
{
    m_discovered = devices;
}

void form_replace_device::AddDeviceRow(const BaseDeviceInfoBackup& record)
{
    m_table.addDeviceRow(ui->tableBackup, record);
}

void form_replace_device::AddGroupRow(const QString& title)
{
    m_table.addGroupRow(ui->tableBackup, title);
}

void form_replace_device::AddCompatibleDeviceRow(const BaseDeviceInfoBackup& record)
{
    m_table.addDeviceRow(ui->tableCompatibleDevice, record);
}

void form_replace_device::AddCompatibleGroupRow(const QString& title)
{
    m_table.addGroupRow(ui->tableCompatibleDevice, title);
}

void form_replace_device::SetCompatibleTableHeader()
{
    m_table.setHeaders(ui->tableCompatibleDevice);
    BackupDeviceTable::setSelectionBehaviour(ui->tableCompatibleDevice);
}

void form_replace_device::checkOnly(QTableWidget* table, int row)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!BackupDeviceTable::isGroupRow(table, r) && table->item(r, 0))
            table->item(r, 0)->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    }
}

void form_replace_device::OnCellBackupClicked(int row, int column)
{
    if (BackupDeviceTable::isGroupRow(ui->tableBackup, row))
        return;
    for (QRadioButton* b :
         {ui->rb_order_by_Id_replace, ui->rb_order_by_Ip_replace, ui->rb_order_by_Model_replace})
        b->setChecked(false);
    if (width() == fileChosenSize().width())
        setStage(Stage::DeviceChosen, true);
    QTableWidgetItem* check = ui->tableBackup->item(row, 0);
    if (!check)
        return;
    if (column == 0) {
        check->setCheckState(Qt::Unchecked);
        return;
    }
    if (check->checkState() == Qt::Checked)
        return;
    checkOnly(ui->tableBackup, row);
    BackupDeviceTable::clear(ui->tableCompatibleDevice);
    ui->pbRestore->setEnabled(false);
    FillCompatibleDevices();
}

QString form_replace_device::GetCheckedBackupModelName() const
{
    const QList<int> rows = m_table.checkedRows(ui->tableBackup);
    if (rows.isEmpty())
        return QStringLiteral("ERROR");
    // The row's own record: two records may share an ID, never a row.
    const BaseDeviceInfoBackup record = m_table.recordOfRow(ui->tableBackup, rows.last());
    return record.MacAddr.isEmpty() ? QStringLiteral("ERROR") : record.ModelName;
}

void form_replace_device::FillCompatibleDevices()
{
    SetCompatibleTableHeader();
    const QString model = GetCheckedBackupModelName();
    QSet<QString> listed;
    for (const BaseDeviceInfoBackup& d : qAsConst(m_discovered)) {
        if (d.ModelName != model)
            continue;
        AddCompatibleDeviceRow(d);
        listed.insert(d.MacAddr);
    }
    for (const BaseDeviceInfoBackup& b : qAsConst(m_backup)) {
        if (b.ModelName == model)
            listed.remove(b.MacAddr);
    }
    // A device of the model that the backup does not know is the likely replacement: the first in
    // table order is offered.
    int offered = -1;
    for (int r = 0; r < ui->tableCompatibleDevice->rowCount() && offered < 0; ++r) {
        if (listed.contains(m_table.recordOfRow(ui->tableCompatibleDevice, r).MacAddr))
            offered = r;
    }
    if (offered >= 0) {
        ui->tableCompatibleDevice->item(offered, 0)->setCheckState(Qt::Checked);
        ui->pbRestore->setEnabled(true);
    } else {
        ui->pbRestore->setEnabled(false);
    }
    m_table.fitColumns(ui->tableCompatibleDevice);
    BackupDeviceTable::setSelectionBehaviour(ui->tableCompatibleDevice);
}

int form_replace_device::FindCompatibleRowByMac(const QString& mac) const
{
    for (int r = 0; r < ui->tableCompatibleDevice->rowCount(); ++r) {
        const QTableWidgetItem* cell = ui->tableCompatibleDevice->item(r, m_table.macColumn());
        if (cell && cell->text() == mac)
            return r;
    }
    return -1;
}

void form_replace_device::OnCellCompatibleDeviceClicked(int row, int column)
{
    QTableWidgetItem* check = ui->tableCompatibleDevice->item(row, 0);
    if (BackupDeviceTable::isGroupRow(ui->tableCompatibleDevice, row) || !check)
        return;
    if (column == 0) {
        check->setCheckState(Qt::Unchecked);
        return;
    }
    if (check->checkState() == Qt::Checked)
        return;
    checkOnly(ui->tableCompatibleDevice, row);
    ui->pbRestore->setEnabled(true);
}

void form_replace_device::on_pbRestore_released()
{
    ui->lblErrBackup->hide();
    ui->lblErrScan->hide();
    const QList<int> targets = m_table.checkedRows(ui->tableCompatibleDevice);
    if (targets.size() != 1) {
        ui->lblErrScan->setText(targets.isEmpty() ? tr(" - Select any device\n ")
                                                  : tr(" - Select only one device\n "));
        ui->lblErrScan->show();
        return;
    }
    const QList<int> sources = m_table.checkedRows(ui->tableBackup);
    if (sources.size() != 1) {
        ui->lblErrBackup->setText(sources.isEmpty() ? tr(" - Select any device\n ")
                                                    : tr(" - Select only one device\n "));
        ui->lblErrBackup->show();
        return;
    }
    const QString source = m_table.recordOfRow(ui->tableBackup, sources.first()).MacAddr;
    const QString target = m_table.recordOfRow(ui->tableCompatibleDevice, targets.first()).MacAddr;
    setEnabled(false);
    emit RestoreReplaceDeviceBackup(m_path, source, target);
}

void form_replace_device::orderBackup(BackupDeviceTable::Order order)
{
    m_table.applyOrder(ui->tableBackup, order, ui->rb_order_by_Id, ui->rb_order_by_Ip, ui->rb_order_by_Model);
}

void form_replace_device::orderCompatible(BackupDeviceTable::Order order)
{
    m_table.applyOrder(ui->tableCompatibleDevice, order, ui->rb_order_by_Id_replace,
                       ui->rb_order_by_Ip_replace, ui->rb_order_by_Model_replace);
}

void form_replace_device::on_rb_order_by_Id_released()
{
    orderBackup(BackupDeviceTable::Order::Id);
}

void form_replace_device::on_rb_order_by_Ip_released()
{
    orderBackup(BackupDeviceTable::Order::Ip);
}

void form_replace_device::on_rb_order_by_Model_released()
{
    orderBackup(BackupDeviceTable::Order::Model);
}

void form_replace_device::on_rb_order_by_Id_replace_released()
{
    orderCompatible(BackupDeviceTable::Order::Id);
}

void form_replace_device::on_rb_order_by_Ip_replace_released()
{
    orderCompatible(BackupDeviceTable::Order::Ip);
}

void form_replace_device::on_rb_order_by_Model_replace_released()
{
    orderCompatible(BackupDeviceTable::Order::Model);
}

void form_replace_device::OnCloseRestoreBackupEmitted()
{
    ResetAndHide();
}

void form_replace_device::ResetAndHide()
{
    for (QRadioButton* b :
         {ui->rb_order_by_Id, ui->rb_order_by_Ip, ui->rb_order_by_Model, ui->rb_order_by_Id_replace,
          ui->rb_order_by_Ip_replace, ui->rb_order_by_Model_replace})
        b->setChecked(false);
    m_analysis.reset();
    hide();
    m_path.clear();
    ui->pbRestore->setEnabled(false);
    BackupDeviceTable::clear(ui->tableBackup);
    BackupDeviceTable::clear(ui->tableCompatibleDevice);
    ui->lblErrBackup->hide();
    ui->lblErrScan->hide();
    setStage(Stage::Compact, false);
    setEnabled(true);
}

void form_replace_device::closeEvent(QCloseEvent* event)
{
    ResetAndHide();
    QDialog::closeEvent(event);
}
