// The device choice page's listings: the first fill of From, the orders by ID, by IP address and by
// kind, and the re-listing after rows were moved.
#include "ui_widget_filter_select_devices.h"
#include "widget_filter_select_devices.h"

#include "common/genlib_address.h"
#include "registry/norvadevices.h"

#include <QListWidget>
#include <QMutexLocker>
#include <QRadioButton>

#include <algorithm>

namespace {

struct KindGroup
{
    const char* header;
    unsigned char types[2];
};

// In their fixed order; devices of any other type (the IP interface) are not listed.
constexpr KindGroup KindGroups[] = {
    {QT_TRANSLATE_NOOP("widget_filter_select_devices", "Door Panel"), {0x11, 0xBB}},
    {QT_TRANSLATE_NOOP("widget_filter_select_devices", "Indoor Stations"), {0xAA, 0xDD}},
    {QT_TRANSLATE_NOOP("widget_filter_select_devices", "I/O Devices"), {0xCC, 0xCC}},
};

uint32_t ipKey(const NorvaDevice& device)
{
    uint32_t value = 0; // a text that is no IPv4 address sorts with 0.0.0.0
    GENLIB__Ipv4DecimalValue(device.IpAddress_Str, &value);
    return value;
}

} // namespace

bool widget_filter_select_devices::IsDeviceIpLower(const NorvaDevice& a, const NorvaDevice& b)
{
    return ipKey(a) < ipKey(b);
}

void widget_filter_select_devices::checkOrderButton(QRadioButton* button)
{
    ui->rb_order_by_Model->setChecked(false);
    ui->rb_order_by_Id->setChecked(false);
    ui->rb_order_by_Ip->setChecked(false);
    button->setChecked(true);
}

QVector<NorvaDevice> widget_filter_select_devices::devicesOf(const QListWidget* list) const
{
    QVector<NorvaDevice> devices;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (item->flags() != Qt::NoItemFlags)
            devices.append(item->data(Qt::UserRole).value<NorvaDevice>());
    }
    return devices;
}

void widget_filter_select_devices::groupedFill(const QVector<NorvaDevice>& devices, quint8 list)
{
    for (const KindGroup& group : KindGroups) {
        AddGroupHeaderItem(tr(group.header), list);
        for (const NorvaDevice& device : devices) {
            if (device.TypeOfDevice == group.types[0] || device.TypeOfDevice == group.types[1])
                AddDeviceItem(device, list);
        }
    }
}

void widget_filter_select_devices::FillDeviceLists()
{
    checkOrderButton(ui->rb_order_by_Model);
    if (!m_devices || ui->From->count() > 0)
        return;
    QVector<NorvaDevice> devices;
    {
        QMutexLocker lock(m_devices->GetMutex());
        const QHash<QString, NorvaDevice>* list = m_devices->GetDeviceList();
        for (auto it = list->cbegin(); it != list->cend(); ++it)
            devices.append(it.value());
    }
    if (devices.isEmpty())
        return;
    // The hash has no order of its own: within a group the installer reads the devices by ID.
    std::stable_sort(devices.begin(), devices.end(), [](const NorvaDevice& a, const NorvaDevice& b) {
        return a.DeviceID != b.DeviceID ? a.DeviceID < b.DeviceID : a.MacAddress_Str < b.MacAddress_Str;
    });
    groupedFill(devices, FromList);
}

void widget_filter_select_devices::relist(QRadioButton* button, const Order& order)
{
    checkOrderButton(button);
    QVector<NorvaDevice> chosen = devicesOf(ui->To);
    QVector<NorvaDevice> source = devicesOf(ui->From);
    ui->To->clear();
    ui->From->clear();
    if (!chosen.isEmpty())
        order(chosen, ToList);
    if (!source.isEmpty())
        order(source, FromList);
}

void widget_filter_select_devices::on_rb_order_by_Id_released()
{
    // Every device comes back, those without an ID (65535) last; equal IDs keep their order.
    relist(ui->rb_order_by_Id, [this](QVector<NorvaDevice>& devices, quint8 list) {
        std::stable_sort(devices.begin(), devices.end(),
                         [](const NorvaDevice& a, const NorvaDevice& b) { return a.DeviceID < b.DeviceID; });
        for (const NorvaDevice& device : devices)
            AddDeviceItem(device, list);
    });
}

void widget_filter_select_devices::on_rb_order_by_Ip_released()
{
    relist(ui->rb_order_by_Ip, [this](QVector<NorvaDevice>& devices, quint8 list) {
        std::stable_sort(devices.begin(), devices.end(), &widget_filter_select_devices::IsDeviceIpLower);
        for (const NorvaDevice& device : devices)
            AddDeviceItem(device, list);
    });
}

void widget_filter_select_devices::on_rb_order_by_Model_released()
{
    relist(ui->rb_order_by_Model,
           [this](QVector<NorvaDevice>& devices, quint8 list) { groupedFill(devices, list); });
}

void widget_filter_select_devices::reapplyOrder()
{
    // Each order leaves its own button the only checked one, so exactly one runs.
    if (ui->rb_order_by_Id->isChecked())
        on_rb_order_by_Id_released();
    if (ui->rb_order_by_Ip->isChecked())
        on_rb_order_by_Ip_released();
    if (ui->rb_order_by_Model->isChecked())
        on_rb_order_by_Model_released();
}

void widget_filter_select_devices::OnItemAddedToFromList(const QModelIndex&, int, int)
{
    // While rows of To are still selected the move is not over.
    if (!ui->To->selectedItems().isEmpty())
        return;
    reapplyOrder();
}

void widget_filter_select_devices::OnItemAddedToToList(const QModelIndex&, int, int)
{
    RemoveDuplicatesInToList();
    if (!ui->From->selectedItems().isEmpty())
        return;
    reapplyOrder();
}
