// The device choice page: its construction, the two kinds of row, the Ctrl key, Apply, the chosen
// IDs and the removal of repeated rows from To.
#include "widget_filter_select_devices.h"
#include "ui_widget_filter_select_devices.h"

#include "forms/modelpicture.h"
#include "platform/prompts.h"

#include <QColor>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>

namespace {

constexpr int HeaderRowHeight = 15;
constexpr int DeviceRowHeight = 30;
constexpr int IconSide = 30;
const QString IdSeparator = QStringLiteral(" - ");

// The model's picture; a model without one (the IP interface) gets the settings icon.
QString modelPicture(unsigned short modelId)
{
    const QString picture = modelPicturePath(modelId);
    return picture.isEmpty() ? QStringLiteral(":/images/IconKeys/IconSettings32x32.png") : picture;
}

// The row's height; Qt drops a size hint without a width, and a list of one column stretches its
// rows to the list's width anyway.
QSize rowHeight(const QListWidgetItem* item, int height)
{
    return QSize(qMax(0, item->sizeHint().width()), height);
}

} // namespace

widget_filter_select_devices::widget_filter_select_devices(QWidget* parent, NorvaDevices* devices)
    : QWidget(parent, Qt::WindowFlags()), ui(new Ui::widget_filter_select_devices)
{
    ui->setupUi(this);
    setFixedWidth(500);
    setFixedHeight(400);
    m_devices = devices;
    for (QListWidget* list : {ui->From, ui->To}) {
        list->viewport()->setCursor(Qt::ArrowCursor);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    ui->pushButton->setIcon(QIcon(QStringLiteral(":/images/IconKeys/apply.png")));
    ui->pushButton->setIconSize(QSize(20, 20));
    for (QListWidget* list : {ui->From, ui->To}) {
        list->setIconSize(QSize(IconSide, IconSide));
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    ui->rb_order_by_Model->setChecked(true);
    ui->rb_order_by_Ip->setChecked(false);
    ui->rb_order_by_Id->setChecked(false);

    // A move inside a list reaches that list's slot; rows dropped on the other list leave this one
    // with removals, which reach the slot of the list that took them.
    connect(ui->From->model(), &QAbstractItemModel::rowsMoved, this,
            &widget_filter_select_devices::OnItemAddedToFromList, Qt::AutoConnection);
    connect(ui->To->model(), &QAbstractItemModel::rowsMoved, this,
            &widget_filter_select_devices::OnItemAddedToToList, Qt::AutoConnection);
    connectRemovals();
}

widget_filter_select_devices::~widget_filter_select_devices()
{
    delete ui;
}

QListWidget* widget_filter_select_devices::fromList() const
{
    return ui->From;
}

QListWidget* widget_filter_select_devices::toList() const
{
    return ui->To;
}

QListWidget* widget_filter_select_devices::listOf(quint8 list) const
{
    if (list == FromList)
        return ui->From;
    if (list == ToList)
        return ui->To;
    return nullptr;
}

void widget_filter_select_devices::connectRemovals()
{
    m_toRemovals = connect(ui->To->model(), &QAbstractItemModel::rowsRemoved, this,
                           &widget_filter_select_devices::OnItemAddedToFromList, Qt::AutoConnection);
    m_fromRemovals = connect(ui->From->model(), &QAbstractItemModel::rowsRemoved, this,
                             &widget_filter_select_devices::OnItemAddedToToList, Qt::AutoConnection);
}

void widget_filter_select_devices::disconnectRemovals()
{
    disconnect(m_toRemovals);
    disconnect(m_fromRemovals);
}

void widget_filter_select_devices::ResetFilter()
{
    // A clear resets the model: no removal signal, so no re-listing.
    ui->From->clear();
    ui->To->clear();
}

int widget_filter_select_devices::GetHeight() const
{
    return height();
}

void widget_filter_select_devices::AddGroupHeaderItem(const QString& text, quint8 list)
{
    QListWidget* target = listOf(list);
    if (!target)
        return;
    auto* item = new QListWidgetItem(text);
    item->setBackground(QColor(220, 220, 220, 255));
    item->setFlags(Qt::NoItemFlags);
    item->setSizeHint(rowHeight(item, HeaderRowHeight));
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    target->addItem(item);
}

void widget_filter_select_devices::AddDeviceItem(const NorvaDevice& device, quint8 list)
{
    QListWidget* target = listOf(list);
    if (!target)
        return;
    auto* item = new QListWidgetItem(QStringLiteral("  ") + QString::number(device.DeviceID) + IdSeparator +
                                     device.Description);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    item->setData(Qt::UserRole, QVariant::fromValue(device));
    const QPixmap picture = QPixmap(modelPicture(device.ModelID))
                                .scaledToWidth(IconSide, Qt::FastTransformation)
                                .scaledToHeight(IconSide, Qt::FastTransformation);
    item->setIcon(QIcon(picture));
    item->setSizeHint(rowHeight(item, DeviceRowHeight));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    target->addItem(item);
}

void widget_filter_select_devices::setDragging(bool enabled)
{
    for (QListWidget* list : {ui->From, ui->To}) {
        list->setDragDropMode(enabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
        list->setDefaultDropAction(enabled ? Qt::MoveAction : Qt::IgnoreAction);
    }
    ui->To->setEnabled(enabled);
    update();
}

void widget_filter_select_devices::keyPressEvent(QKeyEvent* event)
{
    // While Ctrl is held no drag starts and To takes no clicks: Ctrl-click picks rows in From.
    if (event->key() == Qt::Key_Control)
        setDragging(false);
}

void widget_filter_select_devices::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        setDragging(true);
}

void widget_filter_select_devices::on_pushButton_released()
{
    if (ui->To->count() == 0) {
        Prompts::instance().message(this, Prompts::Icon::Question, QStringLiteral("Lumaq Revura"),
                                    tr("The filter that you've insert isn't correct, please check it\n"));
        return;
    }
    emit CloseWindow();
}

void widget_filter_select_devices::GetSelectedDeviceIds(QList<quint16>& ids) const
{
    for (int row = 0; row < ui->To->count(); ++row) {
        const QListWidgetItem* item = ui->To->item(row);
        if (item->flags() == Qt::NoItemFlags)
            continue;
        const QString text = item->text();
        ids.append(static_cast<quint16>(text.left(text.indexOf(IdSeparator)).trimmed().toInt(nullptr, 10)));
    }
}

void widget_filter_select_devices::RemoveDuplicatesInToList()
{
    // The removals below must not start a re-listing.
    disconnectRemovals();
    for (int row = 0; row < ui->To->count();) {
        const QString text = ui->To->item(row)->text();
        bool repeatedLater = false;
        for (int later = row + 1; later < ui->To->count() && !repeatedLater; ++later)
            repeatedLater = ui->To->item(later)->text() == text;
        if (repeatedLater)
            delete ui->To->takeItem(row);
        else
            ++row;
    }
    connectRemovals();
}
