#include "form_update_one_or_more_devices.h"
#include "ui_form_update_one_or_more_devices.h"

#include "backup/backupdevicetable.h"
#include "backup/dialogstyle.h"
#include "common/appsettings.h"
#include "common/genlib_firmware.h"
#include "forms/modelpicture.h"
#include "forms/shellresources.h"
#include "platform/prompts.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QCloseEvent>
#include <QMutexLocker>
#include <QShortcut>
#include <QTimer>
#include <QTransform>

#include <algorithm>

namespace {

// This list shows the pictures of the models up to the 8117 only.
QString pictureOf(unsigned short modelId)
{
    return modelId <= 24 ? modelPicturePath(modelId) : QString();
}

const char kLoading[] = ":/images/IconKeys/loading.png";

} // namespace

form_update_one_or_more_devices::form_update_one_or_more_devices(QWidget* parent)
    : QDialog(parent), ui(new Ui::form_update_one_or_more_devices)
{
    initShellResources();
    registerNorvaDeviceMetaTypes();
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(500, 443);
    setWindowTitle(tr("Update Device Firmware"));
    ui->pbUpdate->setIcon(QIcon(QPixmap(QString::fromLatin1(kLoading)).scaled(20, 20)));
    ui->pbUpdate->setEnabled(false);
    ui->rbOrderById->setChecked(false);
    ui->rbOrderByIp->setChecked(false);
    ui->cbEraseDevice->setChecked(false);
    ui->cbEraseDevice->hide();
    ui->DeviceList->setIconSize(QSize(30, 30));
    m_rotationTimer = new QTimer();
    connect(m_rotationTimer, &QTimer::timeout, this, &form_update_one_or_more_devices::OnRotationTimerElapsed,
            Qt::AutoConnection);
    connect(ui->DeviceList, &QListWidget::itemClicked, this,
            &form_update_one_or_more_devices::OnDeviceListItemClicked, Qt::AutoConnection);
    m_eraseShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+e")), this);
    connect(m_eraseShortcut, &QShortcut::activated, this,
            &form_update_one_or_more_devices::ShowCheckboxEnableEraseDevice, Qt::AutoConnection);
}

form_update_one_or_more_devices::~form_update_one_or_more_devices()
{
    m_rotationTimer->stop();
    delete m_rotationTimer;
    delete ui;
}

void form_update_one_or_more_devices::routeItemChanges(bool on)
{
    if (m_itemChangedRouting)
        disconnect(m_itemChangedRouting);
    m_itemChangedRouting = QMetaObject::Connection();
    if (on)
        m_itemChangedRouting =
            connect(ui->DeviceList, &QListWidget::itemChanged, this,
                    &form_update_one_or_more_devices::OnDeviceListItemChanged, Qt::AutoConnection);
}

void form_update_one_or_more_devices::OnAddDeviceModelToUpdateOneOrMoreDevicesForm(NorvaDevices* devices)
{
    m_devices = devices;
    m_modelNames.clear();
    ui->cbModelDevice->clear();
    if (m_devices) {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
            const QString name = GENLIB__GetDeviceModelNameFromModelID(d.ModelID);
            if (!m_modelNames.contains(name))
                m_modelNames << name;
        }
    }
    ui->cbModelDevice->addItems(m_modelNames);
    routeItemChanges(true);
}

void form_update_one_or_more_devices::addRow(const NorvaDevice& device)
{
    auto* item =
        new QListWidgetItem(QString::number(device.DeviceID) + QStringLiteral(" -  ") + device.Description);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, QVariant::fromValue(device));
    const QString picture = pictureOf(device.ModelID);
    item->setIcon(picture.isEmpty() ? QIcon() : QIcon(picture));
    item->setSizeHint(QSize(ui->DeviceList->width(), 30));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->DeviceList->addItem(item);
}

void form_update_one_or_more_devices::on_cbModelDevice_currentTextChanged(const QString& text)
{
    m_rotationTimer->start(1);
    ui->pbUpdate->setEnabled(false);
    ui->DeviceList->clear();
    if (!m_devices)
        return;
    QMutexLocker lock(m_devices->GetMutex());
    for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
        if (d.DeviceID == NorvaDevice::NotInitializedId ||
            GENLIB__GetDeviceModelNameFromModelID(d.ModelID) != text)
            continue;
        addRow(d);
    }
}

void form_update_one_or_more_devices::refreshUpdateButton()
{
    bool any = false;
    for (int i = 0; i < ui->DeviceList->count() && !any; ++i)
        any = ui->DeviceList->item(i)->checkState() == Qt::Checked;
    ui->pbUpdate->setEnabled(any);
}

void form_update_one_or_more_devices::OnDeviceListItemClicked(QListWidgetItem* item)
{
    routeItemChanges(false);
    // Without an item change the click missed the check box: the row toggles here, once.
    if (!m_itemChanged && item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    m_itemChanged = false;
    refreshUpdateButton();
    routeItemChanges(true);
}

void form_update_one_or_more_devices::OnDeviceListItemChanged(QListWidgetItem*)
{
    m_itemChanged = true;
    // A tick changed with the keyboard counts as well.
    refreshUpdateButton();
}

void form_update_one_or_more_devices::setAllChecked(Qt::CheckState state)
{
    routeItemChanges(false);
    for (int i = 0; i < ui->DeviceList->count(); ++i)
        ui->DeviceList->item(i)->setCheckState(state);
    ui->pbUpdate->setEnabled(state == Qt::Checked && ui->DeviceList->count() > 0);
    routeItemChanges(true);
}

void form_update_one_or_more_devices::on_pbSelectAll_released()
{
    setAllChecked(Qt::Checked);
}

void form_update_one_or_more_devices::on_pbUnSelectAll_released()
{
    setAllChecked(Qt::Unchecked);
}

void form_update_one_or_more_devices::reorder(bool byId)
{
    ui->rbOrderById->setChecked(byId);
    ui->rbOrderByIp->setChecked(!byId);
    ui->pbUpdate->setEnabled(false);
    QVector<NorvaDevice> rows;
    for (int i = 0; i < ui->DeviceList->count(); ++i)
        rows << ui->DeviceList->item(i)->data(Qt::UserRole).value<NorvaDevice>();
    ui->DeviceList->clear();
    if (byId)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const NorvaDevice& a, const NorvaDevice& b) { return a.DeviceID < b.DeviceID; });
    else
        std::sort(rows.begin(), rows.end(), [](const NorvaDevice& a, const NorvaDevice& b) {
            return BackupDeviceTable::ipv4Value(a.IpAddress_Str) <
                   BackupDeviceTable::ipv4Value(b.IpAddress_Str);
        });
    for (const NorvaDevice& d : qAsConst(rows)) {
        if (!byId || d.DeviceID <= 65534)
            addRow(d);
    }
}

void form_update_one_or_more_devices::on_rbOrderById_clicked(bool)
{
    reorder(true);
}

void form_update_one_or_more_devices::on_rbOrderByIp_clicked(bool)
{
    reorder(false);
}

void form_update_one_or_more_devices::ShowCheckboxEnableEraseDevice()
{
    ui->cbEraseDevice->setVisible(true);
    ui->cbEraseDevice->setEnabled(ui->cbModelDevice->currentText() != QLatin1String("8117"));
}

void form_update_one_or_more_devices::on_pbUpdate_released()
{
    QList<QString> ids;
    for (int i = 0; i < ui->DeviceList->count(); ++i) {
        const QListWidgetItem* item = ui->DeviceList->item(i);
        if (item->checkState() == Qt::Checked)
            ids << item->text().split(QStringLiteral(" - ")).first();
    }
    // An update of nothing is refused here, not reported as done later.
    if (ids.isEmpty()) {
        ui->pbUpdate->setEnabled(false);
        Prompts::instance().message(this, Prompts::Icon::Warning, tr("Lumaq Revura"),
                                    tr("Please select at least one device to update."));
        return;
    }
    m_devicesCount = ids.size();
    setEnabled(false);
    AppSettings settings;
    const QString key = QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH);
    const QString filter = DeveloperMode ? tr("Norva Update Files (*.tzfw; *.tgz; *.hex;)")
                                         : tr("Norva Update Files (*.tzfw; *.tgz;)");
    const QString path =
        Prompts::instance().openFileName(this, tr("Open Firmware File"), settings.GetValue(key), filter);
    settings.SetValue(key, path);
    emit UpdateDevices(ids, path, ui->cbEraseDevice->isChecked());
}

void form_update_one_or_more_devices::OnRotationTimerElapsed()
{
    const QPixmap picture(QString::fromLatin1(kLoading));
    ui->pbUpdate->setIcon(QIcon(picture.transformed(QTransform().rotate(m_angle), Qt::FastTransformation)));
    ui->pbUpdate->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (m_angle == 360) {
        ++m_phase;
        m_angle = 0;
    }
    switch (m_phase) {
    case 1:
        m_angle += 4;
        ++m_tickCounter;
        break;
    case 2:
        m_phase = 255;
        m_tickCounter = 1;
        break;
    case 255:
        if (++m_tickCounter == 3000) {
            m_phase = 0;
            m_tickCounter = 0;
        }
        break;
    default:
        m_angle += 2;
        ++m_tickCounter;
        break;
    }
}

void form_update_one_or_more_devices::OnCloseUpdateOneOrMoreDeviceForm()
{
    m_rotationTimer->stop();
    ui->rbOrderById->setChecked(false);
    ui->rbOrderByIp->setChecked(false);
    ui->pbUpdate->setEnabled(false);
    close();
}

void form_update_one_or_more_devices::closeEvent(QCloseEvent* event)
{
    ui->cbEraseDevice->setChecked(false);
    ui->cbEraseDevice->hide();
    OnCloseUpdateOneOrMoreDeviceForm();
    QDialog::closeEvent(event);
}
