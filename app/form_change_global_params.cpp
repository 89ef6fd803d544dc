/*
 * Lets the user pick the two maximum times and a date and time, and sends them out by signal.
 * OnShow_GlobalParamsForm() copies the current times from the device list into the members, fills
 * the boxes and shows the dialog. The two send buttons disable the dialog and emit the same signal
 * with a different flag; OnGlobalParamsUpdated() enables it again and, after a full update, writes
 * the sent times to the device list.
 */
#include "form_change_global_params.h"
#include "ui_form_change_global_params.h"

#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsfile.h"
#include "registry/norvadevices.h"

#include <QCloseEvent>
#include <QLocale>
#include <QSignalBlocker>

namespace {

// Fills `box` with 10, 20, ... `end` and selects the entry equal to `value` (the first
// entry when none is).
void fillSeconds(QComboBox* box, int end, unsigned short value)
{
    // After clear() the first addItem() selects row 0, which is why a value without an entry ends
    // on the first: 45 shows as 10, while 120 with an end of 120 selects the twelfth row.
    box->clear();
    for (int seconds = 10; seconds <= end; seconds += 10)
        box->addItem(QString::number(seconds));
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).toInt() == value) {
            box->setCurrentIndex(i);
            break;
        }
    }
}

} // namespace

form_change_global_params::form_change_global_params(QWidget* parent)
    : QDialog(parent), ui(new Ui::form_change_global_params), m_parent(parent)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(width(), height());
    // Month and day names in the program's language, not in the PC's.
    const SettingsFile language(ProgramFolder::filePath(QStringLiteral("language.ini")));
    const bool italian =
        language.value(QStringLiteral("CURRENT_LANG")).toString() == QLatin1String("Wizard_it");
    // Any language other than Wizard_it gives the British English calendar.
    ui->widgetCalendar->setLocale(italian ? QLocale(QLocale::Italian, QLocale::Italy)
                                          : QLocale(QLocale::English, QLocale::UnitedKingdom));
    connect(ui->cmbCallingMaxTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &form_change_global_params::OnComboBoxParameter_CurrentIndexChanged);
    connect(ui->cmbRingingMaxTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &form_change_global_params::OnComboBoxParameter_CurrentIndexChanged);
}

form_change_global_params::~form_change_global_params()
{
    delete ui;
}

void form_change_global_params::setNorvaDeviceList(NorvaDevices* devices)
{
    m_devices = devices;
}

void form_change_global_params::OnShow_GlobalParamsForm()
{
    // Without a device list the members keep their last values, 0 on a new dialog.
    if (m_devices) {
        m_callingMaxTime = m_devices->GetDevicesGlobalParams()->Get_CallingMaxTime();
        m_ringingMaxTime = m_devices->GetDevicesGlobalParams()->Get_RingingMaxTime();
    }
    {
        // The refill must not take the boxes' texts for the values read.
        const QSignalBlocker calling(ui->cmbCallingMaxTime);
        const QSignalBlocker ringing(ui->cmbRingingMaxTime);
        fillSeconds(ui->cmbCallingMaxTime, 900, m_callingMaxTime);
        fillSeconds(ui->cmbRingingMaxTime, 120, m_ringingMaxTime);
    }
    // setChecked() does not emit clicked(), so the slot that switches the date widgets does not
    // run and they are disabled by hand.
    ui->chkUseThisPcDateAndTime->setChecked(true);
    ui->widgetCalendar->setEnabled(false);
    ui->widgetTime->setEnabled(false);
    show();
    if (!m_parent)
        return;
    const int x = m_parent->x() + 30;
    // Centres the dialog on its parent, 30 pixels lower, unless the centred top would lie above
    // the screen's origin. A dialog 600 high over a parent 400 high at y 200 goes to 130; with the
    // parent at y 50, 100 exceeds 50 and the dialog goes to y 50.
    if (height() / 2 - m_parent->height() / 2 > m_parent->y())
        move(x, 50);
    else
        move(x, m_parent->y() + m_parent->height() / 2 - height() / 2 + 30);
}

void form_change_global_params::OnGlobalParamsUpdated(bool bDateAndTimeOnly)
{
    // A date and time update leaves the stored times untouched and the dialog open for further
    // changes.
    if (bDateAndTimeOnly) {
        setEnabled(true);
        Prompts::instance().message(this, Prompts::Icon::Information, tr("Lumaq Revura"),
                                    tr("Devices Date And Time Updated!"));
        return;
    }
    // The device list takes the new times only now, once the update is reported, and not when the
    // button is pressed.
    if (m_devices) {
        m_devices->GetDevicesGlobalParams()->Set_CallingMaxTime(m_callingMaxTime);
        m_devices->GetDevicesGlobalParams()->Set_RingingMaxTime(m_ringingMaxTime);
    }
    setEnabled(true);
    Prompts::instance().message(this, Prompts::Icon::Information, tr("Lumaq Revura"),
                                tr("Devices Global Parameters Updated!"));
    close();
}

void form_change_global_params::closeEvent(QCloseEvent* event)
{
    event->accept();
}

// Serves both boxes, so it reads both whichever one changed. The members, not the boxes, are what
// gets sent.
void form_change_global_params::OnComboBoxParameter_CurrentIndexChanged(int)
{
    m_callingMaxTime = static_cast<unsigned short>(ui->cmbCallingMaxTime->currentText().toInt());
    m_ringingMaxTime = static_cast<unsigned short>(ui->cmbRingingMaxTime->currentText().toInt());
}

QDateTime form_change_global_params::dateAndTimeToSend() const
{
    // The PC's clock is read at the moment of sending, not when the dialog was opened.
    if (ui->chkUseThisPcDateAndTime->isChecked())
        return QDateTime::currentDateTime();
    return QDateTime(ui->widgetCalendar->selectedDate(), ui->widgetTime->time(), Qt::LocalTime);
}

void form_change_global_params::on_btnApplyGlobalParams_clicked()
{
    ui->cmbCallingMaxTime->setStyleSheet(QString());
    ui->cmbRingingMaxTime->setStyleSheet(QString());
    // Blocks a second request while this one runs; only OnGlobalParamsUpdated() enables the dialog
    // again.
    setEnabled(false);
    emit UpdateDevicesGlobalParams(m_callingMaxTime, m_ringingMaxTime, dateAndTimeToSend(), false);
}

void form_change_global_params::on_chkUseThisPcDateAndTime_clicked()
{
    if (ui->chkUseThisPcDateAndTime->isChecked()) {
        ui->widgetCalendar->setEnabled(false);
        ui->widgetTime->setEnabled(false);
        return;
    }
    // Switching to a manual date starts from the current day and time, replacing an earlier manual
    // choice.
    ui->widgetCalendar->setSelectionMode(QCalendarWidget::SingleSelection);
    ui->widgetCalendar->setSelectedDate(QDate::currentDate());
    ui->widgetTime->setTime(QTime::currentTime());
    ui->widgetCalendar->setEnabled(true);
    ui->widgetTime->setEnabled(true);
}

void form_change_global_params::on_btnUpdateDevicesTimeAndDate_clicked()
{
    setEnabled(false);
    // The times are passed along here too; the last argument, true, marks the request as date and
    // time only.
    emit UpdateDevicesGlobalParams(m_callingMaxTime, m_ringingMaxTime, dateAndTimeToSend(), true);
}
