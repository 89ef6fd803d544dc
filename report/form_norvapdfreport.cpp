#include "form_norvapdfreport.h"
#include "ui_form_norvapdfreport.h"

#include "report/form_report_filter.h"

#include <QFont>
#include <QIcon>

namespace {

using Flag = unsigned char choice_report_typedef::*;
using Box = QCheckBox* Ui_form_NorvaPDFReport::*;

// One check box and the flags it fills: a group of the dialog stands for several models, and the
// report keeps a flag set per model.
struct Section
{
    Box box;
    Flag flags[3];
};

using C = choice_report_typedef;
using U = Ui_form_NorvaPDFReport;

const Section Sections[] = {
    {&U::CheckBoxVideoIntercom_Service, {&C::VideoIntercom_Service, &C::VideoIntercom8116_Service}},
    {&U::CheckBoxVideoIntercom_Buttons, {&C::VideoIntercom_Buttons, &C::VideoIntercom8116_Buttons}},
    {&U::CheckBoxVideoIntercom_IO, {&C::VideoIntercom_IO, &C::VideoIntercom8116_IO}},
    {&U::CheckBoxVideoIntercom_Ringtone, {&C::VideoIntercom_Ringtone, &C::VideoIntercom8116_Ringtone}},
    {&U::CheckBoxVideoIntercom_Other, {&C::VideoIntercom_Other, &C::VideoIntercom8116_Other}},
    {&U::CheckBoxVideoIntercom_SIPSettings, {&C::VideoIntercom_SIPSettings}},
    {&U::CheckBoxVideoIntercom_Intercoms, {&C::VideoIntercom_Intercoms, &C::VideoIntercom8116_Intercoms}},
    {&U::CheckBoxVideoIntercom_Cameras, {&C::VideoIntercom_Cameras, &C::VideoIntercom8116_Cameras}},
    {&U::CheckBoxVideoIntercom_WebService, {&C::VideoIntercom_WebService, &C::VideoIntercom8116_WebService}},
    {&U::CheckBoxVideoIntercom_Thermostat, {&C::VideoIntercom_Thermostat, &C::VideoIntercom8116_Thermostat}},

    {&U::CheckBoxAudioIntercom_SIPSettings, {&C::AudioIntercom_SIPSettings}},
    {&U::CheckBoxAudioIntercom_Buttons, {&C::AudioIntercom_Buttons}},
    {&U::CheckBoxAudioIntercom_IO, {&C::AudioIntercom_IO}},
    {&U::CheckBoxAudioIntercom_Ringtone, {&C::AudioIntercom_Ringtone}},
    {&U::CheckBoxAudioIntercom_Other, {&C::AudioIntercom_Other}},

    {&U::CheckBoxOutdoorPanel8107_Buttons,
     {&C::OutdoorPanel8107_Buttons, &C::OutdoorPanel8109_Buttons, &C::OutdoorPanel8101_Buttons}},
    {&U::CheckBoxOutdoorPanel8107_IO,
     {&C::OutdoorPanel8107_IO, &C::OutdoorPanel8109_IO, &C::OutdoorPanel8101_IO}},
    {&U::CheckBoxOutdoorPanel8107_SIPSettings,
     {&C::OutdoorPanel8107_SIPSettings, &C::OutdoorPanel8109_SIPSettings, &C::OutdoorPanel8101_SIPSettings}},
    {&U::CheckBoxOutdoorPanel8107_HTTP,
     {&C::OutdoorPanel8107_HTTP, &C::OutdoorPanel8109_HTTP, &C::OutdoorPanel8101_HTTP}},
    {&U::CheckBoxOutdoorPanel8107_RTSP, {&C::OutdoorPanel8107_RTSP, &C::OutdoorPanel8109_RTSP}},
    {&U::CheckBoxOutdoorPanel8107_Users,
     {&C::OutdoorPanel8107_Users, &C::OutdoorPanel8109_Users, &C::OutdoorPanel8101_Users}},
    {&U::CheckBoxOutdoorPanel8107_RFID,
     {&C::OutdoorPanel8107_RFID, &C::OutdoorPanel8109_RFID, &C::OutdoorPanel8101_RFID}},
    {&U::CheckBoxOutdoorPanel8107_Other,
     {&C::OutdoorPanel8107_Other, &C::OutdoorPanel8109_Other, &C::OutdoorPanel8101_Other}},
    {&U::CheckBoxOutdoorPanel8107_OutcomingCall,
     {&C::OutdoorPanel8107_OutcomingCall, &C::OutdoorPanel8109_OutcomingCall,
      &C::OutdoorPanel8101_OutcomingCall}},
    {&U::CheckBoxOutdoorPanel8107_Wiegand, {&C::OutdoorPanel8109_Wiegand, &C::OutdoorPanel8101_Wiegand}},

    {&U::CheckBoxOutdoorPanel8102_Apt, {&C::OutdoorPanel8102_Apt, &C::OutdoorPanel8106_Apt}},
    {&U::CheckBoxOutdoorPanel8102_Users, {&C::OutdoorPanel8102_Users, &C::OutdoorPanel8106_Users}},
    {&U::CheckBoxOutdoorPanel8102_Codes, {&C::OutdoorPanel8102_Codes, &C::OutdoorPanel8106_Codes}},
    {&U::CheckBoxOutdoorPanel8102_RFID, {&C::OutdoorPanel8102_RFID, &C::OutdoorPanel8106_RFID}},
    {&U::CheckBoxOutdoorPanel8102_HTTP, {&C::OutdoorPanel8102_HTTP, &C::OutdoorPanel8106_HTTP}},
    {&U::CheckBoxOutdoorPanel8102_IO, {&C::OutdoorPanel8102_IO, &C::OutdoorPanel8106_IO}},
    {&U::CheckBoxOutdoorPanel8102_RTSP, {&C::OutdoorPanel8102_RTSP, &C::OutdoorPanel8106_RTSP}},
    {&U::CheckBoxOutdoorPanel8102_SIPSettings,
     {&C::OutdoorPanel8102_SIPSettings, &C::OutdoorPanel8106_SIPSettings}},
    {&U::CheckBoxOutdoorPanel8102_Other, {&C::OutdoorPanel8102_Other, &C::OutdoorPanel8106_Other}},
    {&U::CheckBoxOutdoorPanel8102_Wiegand, {&C::OutdoorPanel8102_Wiegand, &C::OutdoorPanel8106_Wiegand}},
    {&U::CheckBoxOutdoorPanel8102_OutcomingCall,
     {&C::OutdoorPanel8102_OutcomingCall, &C::OutdoorPanel8106_OutcomingCall}},

    {&U::CheckBoxRelayModule_Relays, {&C::RelayModule_Relays}},
    {&U::CheckBoxRelayModule_Inputs, {&C::RelayModule_Inputs}},
    {&U::CheckBoxRelayModule_HTTP, {&C::RelayModule_HTTP}},
    {&U::CheckBoxRelayModule_Ringtone, {&C::RelayModule_Ringtone}},
    {&U::CheckBoxRelayModule_Other, {&C::RelayModule_Other}},
    {&U::CheckBoxRelayModule_Skyhold, {&C::RelayModule_Skyhold}},
};

const QString FilterOff = QStringLiteral(":/images/IconKeys/filter-OFF.png");
const QString FilterOn = QStringLiteral(":/images/IconKeys/filter-ON.png");

QString pictures(const char* second)
{
    return QStringLiteral("<img src=':/images/IconKeys/others_1.png'><img src=':/images/IconKeys/%1'><br>")
        .arg(QLatin1String(second));
}

} // namespace

form_NorvaPDFReport::form_NorvaPDFReport(QWidget* parent, NorvaDevices* devices)
    : QDialog(parent, Qt::WindowFlags()), ui(new Ui::form_NorvaPDFReport)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    registerChoiceReportMetaType();
    qRegisterMetaType<choice_report_typedef>("SiteDossier::CHOICE_REPORT");
    registerReportDevicesMetaType();
    setFixedWidth(width());
    setFixedHeight(height());
    ui->AddFilterButton->setIcon(QIcon(FilterOff));
    ui->AddFilterButton->setIconSize(QSize(16, 16));

    ReportFilter = new form_report_filter(this, devices);
    ReportFilter->hide();
    connect(ReportFilter, &form_report_filter::FilterAdd, this, &form_NorvaPDFReport::OnFilterAdded,
            Qt::AutoConnection);
    connect(ReportFilter, &form_report_filter::FilterDelete, this, &form_NorvaPDFReport::OnFilterDeleted,
            Qt::AutoConnection);
    connect(ReportFilter, &form_report_filter::SendDevices, this, &form_NorvaPDFReport::OnSendDevices,
            Qt::AutoConnection);

    setWindowTitle(QStringLiteral("Lumaq Revura"));
    ui->CheckBoxOutdoorPanel8107_Other->setToolTip(
        pictures("others_2.png") + tr(" - Noise attenuation<br> - Keep Alive<br> - Languages"));
    ui->CheckBoxOutdoorPanel8102_Other->setToolTip(pictures("others_4.png") + tr(" - Languages"));
    ui->CheckBoxVideoIntercom_Other->setToolTip(tr(" - Languages<br> - UI Style"));
    QFont font(QStringLiteral("MS Shell Dlg 2"), 8);
    font.setItalic(true);
    ui->label->setFont(font);
}

form_NorvaPDFReport::~form_NorvaPDFReport()
{
    delete ui;
    delete ReportFilter;
}

QList<QCheckBox*> form_NorvaPDFReport::sectionCheckBoxes() const
{
    QList<QCheckBox*> boxes;
    for (const Section& s : Sections)
        boxes << ui->*s.box;
    return boxes;
}

choice_report_typedef form_NorvaPDFReport::GetReportChoice()
{
    for (const Section& s : Sections) {
        const unsigned char ticked = (ui->*s.box)->isChecked() ? 1 : 0;
        for (Flag flag : s.flags) {
            if (flag)
                ReportChoice.*flag = ticked;
        }
    }
    return ReportChoice;
}

void form_NorvaPDFReport::tickAll(bool ticked)
{
    for (QCheckBox* box : sectionCheckBoxes())
        box->setChecked(ticked);
}

void form_NorvaPDFReport::on_createReportButton_released()
{
    // The filter dialog answers with SendDevices before this call returns.
    ReportFilter->ApplyFilterAndSendDevices();
    emit createReportButtonClicked(SavedDevices);
}

void form_NorvaPDFReport::on_pb_deselectAll_released()
{
    tickAll(false);
}

void form_NorvaPDFReport::on_pb_selectAll_released()
{
    tickAll(true);
}

void form_NorvaPDFReport::on_AddFilterButton_released()
{
    ReportFilter->setVisible(true);
    ReportFilter->setEnabled(true);
    ReportFilter->show();
}

void form_NorvaPDFReport::OnFilterAdded(ReportDevices devices)
{
    ui->AddFilterButton->setIcon(QIcon(FilterOn));
    SavedDevices = devices;
}

void form_NorvaPDFReport::OnFilterDeleted()
{
    ui->AddFilterButton->setIcon(QIcon(FilterOff));
    SavedDevices.reset();
}

void form_NorvaPDFReport::OnSendDevices(ReportDevices devices)
{
    SavedDevices = devices;
}
