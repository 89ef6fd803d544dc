#pragma once

#include "registry/choice_report_typedef.h"
#include "report/reportdevices.h"

#include <QDialog>

class NorvaDevices;
class QCheckBox;
class form_report_filter;

namespace Ui {
class form_NorvaPDFReport;
}

// The site report dialog: which sections of which kinds of device the PDF shows, an optional
// report filter (form_report_filter) and the button that starts the report. Created hidden by
// the main window for the whole run; the check boxes keep their ticks between showings.
class form_NorvaPDFReport : public QDialog
{
    Q_OBJECT
public:
    form_NorvaPDFReport(QWidget* parent, NorvaDevices* devices);
    ~form_NorvaPDFReport() override;

    // Every flag from the check boxes as they are ticked now.
    choice_report_typedef GetReportChoice();

    // For the main window's tests and the filter's.
    ReportDevices savedDevices() const { return SavedDevices; }
    form_report_filter* reportFilter() const { return ReportFilter; }
    // The 42 section check boxes, in the order of their groups.
    QList<QCheckBox*> sectionCheckBoxes() const;

signals:
    // The devices of the report: null for every device of the site.
    void createReportButtonClicked(ReportDevices devices);

private slots:
    void on_createReportButton_released();
    void on_pb_deselectAll_released();
    void on_pb_selectAll_released();
    void on_AddFilterButton_released();

public slots:
    void OnFilterAdded(ReportDevices devices);
    void OnFilterDeleted();
    void OnSendDevices(ReportDevices devices);

private:
    void tickAll(bool ticked);

    ReportDevices SavedDevices;
    Ui::form_NorvaPDFReport* ui;
    choice_report_typedef ReportChoice;
    form_report_filter* ReportFilter = nullptr;
};
