/*
 * Lists the devices with a check box each and, after a confirmation, emits the IDs of the ticked
 * ones. showEvent() rebuilds the rows from a snapshot of the device list, so ticks do not survive
 * a new show. The Reset button is enabled only while a row is ticked: the item signal keeps it so
 * for single ticks, and the code that changes many rows with signals blocked sets it itself.
 */
#include "form_reset_one_or_more_devices.h"
#include "ui_form_reset_one_or_more_devices.h"

#include "common/genlib_text.h"
#include "network/devicelistsnapshot.h"
#include "platform/prompts.h"
#include "registry/norvadevices.h"

#include <QCloseEvent>
#include <QDebug>

form_reset_one_or_more_devices::form_reset_one_or_more_devices(QWidget* parent)
    : QDialog(parent), ui(new Ui::form_reset_one_or_more_devices)
{
    ui->setupUi(this);
    setFixedSize(width(), height());
    setWindowModality(Qt::WindowModal);
    // Ticks are the choice here, so row selection is switched off to avoid two kinds of marking.
    ui->listNorvaDevices->setSelectionMode(QAbstractItemView::NoSelection);
    setWindowTitle(QStringLiteral("Lumaq Revura"));
    connect(ui->listNorvaDevices, &QListWidget::itemChanged, this,
            &form_reset_one_or_more_devices::OnListItems__SelectionChanged);
}

form_reset_one_or_more_devices::~form_reset_one_or_more_devices()
{
    delete ui;
}

void form_reset_one_or_more_devices::setNorvaDeviceList(NorvaDevices* devices)
{
    m_devices = devices;
}

void form_reset_one_or_more_devices::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void form_reset_one_or_more_devices::showEvent(QShowEvent* event)
{
    qDebug() << "form_reset_one_or_more_devices::showEvent";
    {
        // Building the list is no tick of the installer's.
        const QSignalBlocker quiet(ui->listNorvaDevices);
        ui->listNorvaDevices->clear();
        if (m_devices) {
            // The list's own order (by MAC), the order the reset walks the devices in.
            for (const DeviceListSnapshot::Entry& d : DeviceListSnapshot::take(m_devices)) {
                // Devices without an initialized ID are left out, since the ID is what the reset
                // signal carries; model 23 is left out as well.
                if (d.id == NorvaDevice::NotInitializedId || d.modelId == 23)
                    continue;
                // Passing the list as parent adds the item to it and gives it ownership, so
                // clear() deletes the item at the next show. The ID leads the text because
                // on_btnResetDevices_clicked() splits it out of there again: a change to this
                // format must fit GENLIB__SplitIdAndDescription().
                auto* item = new QListWidgetItem(QString::number(d.id) + QStringLiteral(" -  ") +
                                                     m_devices->GetDeviceParameter_DeviceDescription_Str(d.macText),
                                                 ui->listNorvaDevices);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // An item shows a check box only once a check state has been set; the flag alone
                // is not enough.
                item->setCheckState(Qt::Unchecked);
            }
        }
    }
    // The rows were built unticked with signals blocked, so the slot has not updated the button.
    ui->btnResetDevices->setEnabled(false);
    QDialog::showEvent(event);
}

void form_reset_one_or_more_devices::setAllChecked(bool checked)
{
    {
        const QSignalBlocker quiet(ui->listNorvaDevices);
        for (int i = 0; i < ui->listNorvaDevices->count(); ++i)
            ui->listNorvaDevices->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // With signals blocked the button is set once here instead of after each row. Select all on an
    // empty list leaves it disabled.
    ui->btnResetDevices->setEnabled(checked && ui->listNorvaDevices->count() > 0);
}

void form_reset_one_or_more_devices::OnListItems__SelectionChanged()
{
    bool any = false;
    // Stops at the first ticked row, as one is enough.
    for (int i = 0; i < ui->listNorvaDevices->count() && !any; ++i)
        any = ui->listNorvaDevices->item(i)->checkState() == Qt::Checked;
    ui->btnResetDevices->setEnabled(any);
}

void form_reset_one_or_more_devices::on_btnSelectAll_clicked()
{
    setAllChecked(true);
}

void form_reset_one_or_more_devices::on_btnDeselectAll_clicked()
{
    setAllChecked(false);
}

void form_reset_one_or_more_devices::on_btnCancel_clicked()
{
    close();
}

void form_reset_one_or_more_devices::on_btnResetDevices_clicked()
{
    // The IDs are collected before the question and the close, so the signal depends on no widget.
    QList<unsigned short> ids;
    for (int i = 0; i < ui->listNorvaDevices->count(); ++i) {
        const QListWidgetItem* item = ui->listNorvaDevices->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        unsigned short id = 0;
        char description[32] = {};
        GENLIB__SplitIdAndDescription(&id, description, item->text());
        qDebug() << QStringLiteral("TO RESET ") + QString::number(id);
        ids << id;
    }
    // Answering no returns with the dialog still open and the ticks in place.
    if (!Prompts::instance().question(this, Prompts::Icon::Warning, QStringLiteral("Lumaq Revura"),
                                      tr("Are you sure you want to reset these devices? All settings will be lost")))
        return;
    // Closed before the signal, so that directly connected slots run with the dialog already gone
    // from the screen.
    close();
    emit ResetOneOrMoreDeviceToFactorySettings(ids);
}
