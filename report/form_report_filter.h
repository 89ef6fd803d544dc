#pragma once

#include "report/reportdevices.h"

#include <QDialog>

#include <functional>

class NorvaDevices;
class widget_filter_id_to_id;
class widget_filter_ip_to_ip;
class widget_filter_select_devices;

namespace Ui {
class form_report_filter;
}

// The report filter: no filter, an IPv4 address range, a device ID range or devices chosen one by
// one. Applying it gives the devices that pass as a set of their own; the program's device list
// is never changed by a filter, so records keep their images, files and pending offline edits.
class form_report_filter : public QDialog
{
    Q_OBJECT
public:
    form_report_filter(QWidget* parent, NorvaDevices* devices);
    ~form_report_filter() override;

    // Runs the filter of the chosen kind (none for "No Filter") and sends the set of the report.
    void ApplyFilterAndSendDevices();
    int GetCurrentFilterIndex() const;

    // The filter runs, one per kind: each makes a new set of the devices that pass.
    void FilterDevices_IpToIp();
    void FilterDevices_IdToId();
    void FilterDevices_SelectDevices();

    // For tests.
    ReportDevices savedDevices() const { return SavedDevices; }
    widget_filter_ip_to_ip* ipPage() const { return FilterIpToIp; }
    widget_filter_id_to_id* idPage() const { return FilterIdToId; }
    widget_filter_select_devices* selectPage() const { return FilterSelectDevices; }

signals:
    void FilterDelete();
    void FilterAdd(ReportDevices devices);
    void SendDevices(ReportDevices devices);

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void OnCloseWindow();
    void on_pushButton_released();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void resetPages();
    void showPage(QWidget* page, int height, int dialogWidth);
    // A new set of copies of the listed records for which `passes` holds.
    void keepPassing(const std::function<bool(const NorvaDevice&)>& passes);

    ReportDevices SavedDevices;
    Ui::form_report_filter* ui;
    widget_filter_ip_to_ip* FilterIpToIp = nullptr;
    widget_filter_id_to_id* FilterIdToId = nullptr;
    widget_filter_select_devices* FilterSelectDevices = nullptr;
    NorvaDevices* Devices = nullptr;
    bool CloseRequestedByCode = false;
    bool EnlargedForDeviceChoice = false;
};
