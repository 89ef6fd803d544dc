/*
 * Lets the user pick a kind of report filter in the combo box, shows that kind's page and turns
 * its values into a set of passing devices. A change of the combo resets the three pages and lays
 * the dialog out anew. A page asks to close through CloseWindow, and closeEvent() then announces
 * the filter with FilterAdd. The set itself is made later, when ApplyFilterAndSendDevices() reads
 * the combo and the page and sends the result with SendDevices. SavedDevices keeps the last set
 * made, and CloseRequestedByCode tells closeEvent() who asked for the close.
 */
#include "form_report_filter.h"
#include "ui_form_report_filter.h"

#include "common/genlib_address.h"
#include "platform/prompts.h"
#include "registry/norvadevices.h"
#include "report/widget_filter_id_to_id.h"
#include "report/widget_filter_ip_to_ip.h"
#include "report/widget_filter_select_devices.h"

#include <QCloseEvent>
#include <QHostAddress>
#include <QMutexLocker>

namespace {

constexpr int NarrowWidth = 400;
constexpr int WideWidth = 520;
constexpr int ClosedHeight = 75;
// Above the page: the caption, the combo and the separator.
constexpr int PageTop = 93;
// How far the window moves up, and the caption and combo to the right, for the device choice.
constexpr int WideShiftUp = 150;
constexpr int WideShiftRight = 75;

} // namespace

form_report_filter::form_report_filter(QWidget* parent, NorvaDevices* devices)
    : QDialog(parent, Qt::WindowFlags()), ui(new Ui::form_report_filter)
{
    // Built before the pages, so that only the form's own combo and button bind by name.
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(NarrowWidth);
    setFixedHeight(ClosedHeight);
    setWindowTitle(QStringLiteral("Lumaq Revura"));
    ui->pushButton->setIcon(QIcon(QStringLiteral(":/images/IconKeys/apply.png")));
    ui->pushButton->setIconSize(QSize(20, 20));

    // The pages start as children of the dialog itself; showPage() moves a page into the page area
    // when its kind is chosen.
    FilterIpToIp = new widget_filter_ip_to_ip(this);
    FilterIdToId = new widget_filter_id_to_id(this);
    FilterSelectDevices = new widget_filter_select_devices(this, devices);
    Devices = devices;
    FilterIpToIp->hide();
    FilterIdToId->hide();
    FilterSelectDevices->hide();
    connect(FilterIpToIp, &widget_filter_ip_to_ip::CloseWindow, this, &form_report_filter::OnCloseWindow,
            Qt::AutoConnection);
    connect(FilterIdToId, &widget_filter_id_to_id::CloseWindow, this, &form_report_filter::OnCloseWindow,
            Qt::AutoConnection);
    connect(FilterSelectDevices, &widget_filter_select_devices::CloseWindow, this,
            &form_report_filter::OnCloseWindow, Qt::AutoConnection);
    ui->pushButton->setGeometry(300, 38, 25, 25);
}

form_report_filter::~form_report_filter()
{
    // This frees only the Ui struct; the form's widgets are children of the dialog and go with it.
    // A page deleted here leaves its parent's child list, so it is not deleted twice.
    delete ui;
    delete FilterIpToIp;
    delete FilterIdToId;
    delete FilterSelectDevices;
}

int form_report_filter::GetCurrentFilterIndex() const
{
    return ui->comboBox->currentIndex();
}

void form_report_filter::resetPages()
{
    FilterIpToIp->ResetFilter();
    FilterIdToId->ResetFilter();
    FilterSelectDevices->ResetFilter();
}

void form_report_filter::showPage(QWidget* page, int height, int dialogWidth)
{
    // The page area and the separator leave the same margins at either width.
    const int areaWidth = dialogWidth == WideWidth ? 500 : 381;
    setFixedWidth(dialogWidth);
    ui->widget->setFixedWidth(areaWidth);
    ui->line->setFixedWidth(areaWidth);
    setFixedHeight(height + PageTop);
    // Changing the parent hides a widget, so the page is made visible only after the move.
    page->setParent(ui->widget);
    page->setVisible(true);
    page->setEnabled(true);
}

void form_report_filter::on_comboBox_currentIndexChanged(int index)
{
    FilterIpToIp->hide();
    FilterIdToId->hide();
    FilterSelectDevices->hide();
    // The shift made for the device choice is undone before the new layout, and the flag makes
    // sure it is undone once. A window at y 300 goes up to 150 for kind 3 and back to 300 on the
    // next change.
    if (EnlargedForDeviceChoice) {
        move(x(), y() + WideShiftUp);
        ui->comboBox->move(ui->comboBox->x() - WideShiftRight, ui->comboBox->y());
        ui->label->move(ui->label->x() - WideShiftRight, ui->label->y());
        EnlargedForDeviceChoice = false;
    }
    // Whatever was typed or chosen on any page goes with every change of kind.
    resetPages();
    // Kind 0 and an index outside 0 to 3 return early, so the page area is shown and the button
    // hidden only for a kind with a page.
    switch (index) {
    case 0:
        setFixedWidth(NarrowWidth);
        setFixedHeight(ClosedHeight);
        ui->pushButton->show();
        return;
    case 1:
        showPage(FilterIpToIp, FilterIpToIp->GetHeight(), NarrowWidth);
        break;
    case 2:
        showPage(FilterIdToId, FilterIdToId->GetHeight(), NarrowWidth);
        break;
    case 3:
        EnlargedForDeviceChoice = true;
        move(x(), y() - WideShiftUp);
        ui->comboBox->move(ui->comboBox->x() + WideShiftRight, ui->comboBox->y());
        ui->label->move(ui->label->x() + WideShiftRight, ui->label->y());
        showPage(FilterSelectDevices, FilterSelectDevices->GetHeight(), WideWidth);
        FilterSelectDevices->FillDeviceLists();
        break;
    default:
        return;
    }
    ui->widget->show();
    ui->pushButton->hide();
}

void form_report_filter::OnCloseWindow()
{
    // Must be set before close(), which runs closeEvent() before it returns.
    CloseRequestedByCode = true;
    close();
}

void form_report_filter::on_pushButton_released()
{
    resetPages();
    // The close takes the same branch as a page's own, so FilterAdd goes out first and
    // FilterDelete after it.
    CloseRequestedByCode = true;
    close();
    emit FilterDelete();
}

void form_report_filter::closeEvent(QCloseEvent* event)
{
    if (CloseRequestedByCode) {
        emit FilterAdd(SavedDevices);
        CloseRequestedByCode = false;
        event->accept();
        return;
    }
    // With no filter chosen there is nothing to lose: the dialog closes without a question or a
    // signal.
    if (ui->comboBox->currentIndex() == 0) {
        event->accept();
        return;
    }
    if (!Prompts::instance().question(this, Prompts::Icon::Question, QStringLiteral("Lumaq Revura"),
                                      tr("The filter that you've selected will cancel, are you sure?\n"))) {
        event->ignore();
        return;
    }
    resetPages();
    // Runs on_comboBox_currentIndexChanged(), which also brings the dialog back to its closed size
    // and place.
    ui->comboBox->setCurrentIndex(0);
    SavedDevices.reset();
    emit FilterDelete();
    CloseRequestedByCode = false;
    event->accept();
}

void form_report_filter::ApplyFilterAndSendDevices()
{
    // An index of -1 becomes 65535 here and so takes the default branch.
    switch (static_cast<quint16>(ui->comboBox->currentIndex())) {
    case 1:
        FilterDevices_IpToIp();
        break;
    case 2:
        FilterDevices_IdToId();
        break;
    case 3:
        FilterDevices_SelectDevices();
        break;
    default:
        // No filter: the report covers every device, whatever an earlier filter kept.
        emit SendDevices(ReportDevices());
        return;
    }
    emit SendDevices(SavedDevices);
}

void form_report_filter::keepPassing(const std::function<bool(const NorvaDevice&)>& passes)
{
    // A new hash for each run, so a set already sent stays as it was. If nothing passes, the
    // result is an empty set, not null: null would stand for every device.
    auto kept = QSharedPointer<QHash<QString, NorvaDevice>>::create();
    if (Devices) {
        // Held for the whole loop, so `passes` runs under the list's mutex and should do no more
        // than compare.
        QMutexLocker lock(Devices->GetMutex());
        const QHash<QString, NorvaDevice>* list = Devices->GetDeviceList();
        for (auto it = list->cbegin(); it != list->cend(); ++it) {
            if (passes(it.value()))
                kept->insert(it.key(), it.value());
        }
    }
    SavedDevices = kept;
}

void form_report_filter::FilterDevices_IpToIp()
{
    QHostAddress from;
    QHostAddress to;
    FilterIpToIp->GetFilterRange(&from, &to);
    const uint32_t low = from.toIPv4Address();
    const uint32_t high = to.toIPv4Address();
    keepPassing([low, high](const NorvaDevice& d) {
        uint32_t value = 0;
        GENLIB__Ipv4DecimalValue(d.IpAddress_Str, &value);
        return low <= value && value <= high;
    });
}

void form_report_filter::FilterDevices_IdToId()
{
    quint16 from = 0;
    quint16 to = 0;
    FilterIdToId->GetFilterRange(&from, &to);
    // Both ends count: 5 to 8 keeps 5, 6, 7 and 8. A start above the end keeps nothing.
    keepPassing([from, to](const NorvaDevice& d) { return from <= d.DeviceID && d.DeviceID <= to; });
}

void form_report_filter::FilterDevices_SelectDevices()
{
    QList<quint16> ids;
    FilterSelectDevices->GetSelectedDeviceIds(ids);
    // Capturing `ids` by reference is enough, since keepPassing() has finished with the function
    // when it returns.
    keepPassing([&ids](const NorvaDevice& d) { return ids.contains(d.DeviceID); });
}
