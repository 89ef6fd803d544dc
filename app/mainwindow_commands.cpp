// The main window's commands: the menu actions and buttons, and the requests that other objects
// send to the window to start a command.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "app/form_app_preferences.h"
#include "app/form_reset_one_or_more_devices.h"
#include "cloud/norvacloudclient.h"
#include "copy/form_copy_device_setting.h"
#include "platform/prompts.h"
#include "platform/taskbarbutton.h"
#include "common/genlib_firmware.h"
#include "registry/norvadevices.h"
#include "report/form_norvapdfreport.h"
#include "platform/lumaqlog.h"

#include <QDebug>
#include <QGuiApplication>
#include <QListWidgetItem>
#include <QSignalMapper>
#include <QWindow>

// Turns menu actions, buttons and requests from other objects into signals that carry the work
// out; the window itself mostly checks whether a command may run, asks the installer and shows
// progress. Commands refused while offline go through refusedInOfflineMode, which shows the
// message itself, so its callers just return. The discovery button has two roles chosen by
// m_bDevicesHeld: it starts a discovery with its animation, or releases the devices.
// UpdateFormDeviceTableAfterDeviceDiscovery later sets that flag and ends the animation.
bool MainWindow::refusedInOfflineMode(bool capitalText)
{
    if (!m_bOfflineMode)
        return false;
    // Two whole literals, because tr looks up each source text by itself; they differ only in the
    // first letter.
    const QString text =
        capitalText ? tr("This feature is not available while in OFFLINE MODE, please disable offline mode "
                         "in application preferences and try again")
                    : tr("this feature is not available while in OFFLINE MODE, please disable offline mode "
                         "in application preferences and try again");
    Prompts::instance().message(this, Prompts::Icon::Warning, tr("Lumaq Revura"), text);
    return true;
}

// The answer is the signal's own return value: Qt hands back what the connected slot returned, and
// false when nothing is connected.
bool MainWindow::serviceAddressPresent()
{
    // Blocking: the network thread answers from the card that the last discovery used.
    if (emit CheckIfCurrentNetworkCardHasTheTzMagicIP())
        return true;
    OnViewMessageBox(
        tr("For use this feature you must select/change the ip of network interface with: 172.20.0.1"), 2);
    return false;
}

void MainWindow::OnBtnDiscoveryDeviceClicked()
{
    const int cards = ui->listNetworkAdapters->count();
    ui->btnShowDeviceGlobalParameterForm->setEnabled(false);
    if (m_bOfflineMode)
        ui->btnOfflineModeApplyAllChanges->setEnabled(false);
    if (m_bDevicesHeld) {
        OnResetMainWindow();
        emit StartReleaseProcedure();
        return;
    }
    ui->btnDiscoveryNorvaDevices->setText(tr("Detecting..."));
    // Stays disabled until the table has been rebuilt, so a second press cannot start an
    // overlapping discovery.
    ui->btnDiscoveryNorvaDevices->setEnabled(false);
    muteCellEdits();
    ui->tableNorvaDevices->setRowCount(0);
    ui->tableNorvaDevices->clearContents();
    unmuteCellEdits();
    // The row numbers mapped for the old table mean nothing once it is empty, and deleting the
    // mapper drops its connections too.
    delete m_rowButtonMapper;
    m_rowButtonMapper = new QSignalMapper(this);
    ui->lblDetectedDevicesNumber->setText(QStringLiteral("0"));
    // Takes away the green that an earlier successful discovery left on its adapter.
    for (int i = 0; i < cards; ++i)
        ui->listNetworkAdapters->item(i)->setBackground(QBrush(Qt::white));
    startDiscoveryAnimation();
    emit StartDiscoveryProcedure();
}

void MainWindow::startDiscoveryAnimation()
{
    m_discoveryTimer.setInterval(40);
    // The stored handle keeps the timer connected just once; a second connection would move the
    // bar by 10 a tick instead of 5.
    if (!m_discoveryTimerConnection)
        m_discoveryTimerConnection = connect(&m_discoveryTimer, &QTimer::timeout, this,
                                             &MainWindow::OnTimer1Elapsed, Qt::AutoConnection);
    m_discoveryTimer.start();
    m_discoveryAnimationCounter = 0;
    m_taskbarButton->setWindow(windowHandle());
    m_taskbarProgress->setRange(0, 0);
    m_taskbarProgress->setValue(0);
    m_taskbarProgress->show();
    ui->progBarDiscovery->setValue(0);
    ui->progBarDiscovery->show();
    ui->lblDiscoveryingDevices->show();
}

// Undoes startDiscoveryAnimation except for the taskbar progress, which the table rebuild resets
// itself.
void MainWindow::stopDiscoveryAnimation()
{
    if (m_discoveryTimerConnection)
        disconnect(m_discoveryTimerConnection);
    // An empty handle tests false, which lets the next start connect the timer again.
    m_discoveryTimerConnection = QMetaObject::Connection();
    m_discoveryTimer.stop();
    ui->progBarDiscovery->hide();
    ui->lblDiscoveryingDevices->hide();
}

void MainWindow::OnTimer1Elapsed()
{
    m_discoveryAnimationCounter = static_cast<quint16>(m_discoveryAnimationCounter + 5);
    ui->progBarDiscovery->setValue(m_discoveryAnimationCounter);
    // The full bar is shown before the counter wraps: 5, 10, up to 100, then 5 again. One sweep is
    // 20 ticks of 40 ms, about 0.8 seconds.
    if (m_discoveryAnimationCounter > 99)
        m_discoveryAnimationCounter = 0;
}

void MainWindow::OnActionCreateSiteReportPdfTriggered(bool)
{
    if (refusedInOfflineMode(true))
        return;
    qDebug() << "MainWindow::OnActionCreateSiteReportPdfTriggered()  1";
    m_reportDialog->setVisible(true);
}

void MainWindow::OnChoicePdfReportKindButtonClicked(ReportDevices devices)
{
    m_reportPath.clear();
    m_reportPath = Prompts::instance().saveFileName(
        nullptr, tr("Save Report"), m_settings.GetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME)),
        tr("Lumaq Report (*.pdf)"));
    // Cancelled: nothing is sent and the report dialog stays as it is.
    if (m_reportPath.isEmpty())
        return;
    // Stored before the report is made, so the next save dialog proposes this path even if the
    // creation fails.
    m_settings.SetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME), m_reportPath);
    emit StartSiteReportCreation_Pdf(m_reportPath, m_reportDialog->GetReportChoice(), devices);
    m_reportDialog->hide();
}

void MainWindow::OnLinkSiteToNorvaCloudButtonClicked(bool)
{
    if (refusedInOfflineMode(true))
        return;
    // The wizard asks for the installer's credentials again.
    NorvaCloudClient::Logout();
    // Only the checks are requested here; the wizard is opened separately by
    // OnStartLinkDevicesToNorvaCloudWizard.
    emit StartDevicesChecksBeforeLinkToVeVodod();
}

void MainWindow::OnUnlinkSiteFromNorvaCloudButtonClicked(bool)
{
    if (refusedInOfflineMode(true))
        return;
    // Every answer but No goes on.
    const int answer = Prompts::instance().choose(this, Prompts::Icon::Warning, tr("Lumaq Revura"),
                                                  tr("Are you sure you want to unlink from the Norva Cloud?"),
                                                  {tr("Yes"), tr("No")});
    if (answer == 1)
        return;
    emit StartUnlinkDevicesFromNorvaCloud();
}

void MainWindow::on_btnShowDeviceGlobalParameterForm_clicked()
{
    if (refusedInOfflineMode(false))
        return;
    emit GetGlobalParamsAndShowForm();
}

void MainWindow::OnActionResetAllDevicesTriggered()
{
    if (OnViewMessageBox_YesOrNo(
            QStringLiteral("Lumaq Revura"),
            tr("Are you sure to reset all devices to factory settings? (All the settings will be lost)"), 2))
        emit ResetAllDevicesToFactorySettings();
}

void MainWindow::OnActionResetOneOrMoreDevicesTriggered()
{
    if (refusedInOfflineMode(true))
        return;
    m_resetDevicesDialog->show();
}

void MainWindow::OnActionEditPreferencesTriggered()
{
    m_preferences->show();
}

// The wizard comes from outside and is hidden at once. Null is accepted, and OnCopySettingClicked
// then does nothing.
void MainWindow::SetCopyDeviceSettingForm(form_copy_device_setting* wizard)
{
    m_copyWizard = wizard;
    if (m_copyWizard)
        m_copyWizard->hide();
}

void MainWindow::OnCopySettingClicked(bool)
{
    // The offline test comes first, so its message appears even when no wizard has been set.
    if (refusedInOfflineMode(false) || !m_copyWizard)
        return;
    m_copyWizard->setVisible(true);
    m_copyWizard->setEnabled(true);
    m_copyWizard->show();
    emit StartCopyDevice(m_devices);
}

void MainWindow::on_btnOfflineModeApplyAllChanges_clicked()
{
    ui->lblStatus->setText(tr("UPDATING..."));
    ui->lblStatus->show();
    // The whole window is locked until OnApplyAllChangesToDevices__InOfflineMode__Esit unlocks it,
    // so the apply has to end in that slot on failure as well as on success.
    setEnabled(false);
    emit ApplyAllChangesToDevices__InOfflineMode();
}

void MainWindow::OnApplyAllChangesToDevices__InOfflineMode__Esit(bool ok)
{
    if (ok)
        OnViewMessageBox(tr("Devices correctly updated with the new settings"), 1);
    else
        OnViewMessageBox(tr("An error has occurred while updating the device settings, please try again"), 3);
    ui->lblStatus->setText(QString());
    ui->lblStatus->hide();
    setEnabled(true);
}

// Opens the same forms as OnBtnEditDevicePropertiesPressed, but for an ID sent by another object
// instead of a clicked row. A refusal here shows no message box; at most it goes to the debug log.
void MainWindow::OnViewDevicePropertiesWindow(unsigned short id, unsigned short)
{
    if (id == NorvaDevice::NotInitializedId || !m_devices)
        return;
    const unsigned char type = m_devices->GetDeviceType(id);
    const QString ip = m_devices->GetDeviceConfigurationIpAddress_String(id);
    // Only the exact text "1" lets the request through; any other stored value refuses it.
    if (m_settings.GetValue(QString::fromLatin1(APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES)) !=
        QLatin1String("1")) {
        qCDebug(lumaqDebug) << "MainWindow::OnViewDevicePropertiesWindow Sorry, but now I can't accept connections from "
                    "Norva "
                    "devices!!";
        return;
    }
    if (!isActiveWindow()) {
        qCDebug(lumaqDebug) << "MainWindow::OnViewDevicePropertiesWindow A window is already opened (or the mainwindow "
                    "is not "
                    "focused), I can't show another window!!";
        return;
    }
    if (ip == QLatin1String("0.0.0.0")) {
        qCDebug(lumaqDebug) << "ERROR IN MainWindow::OnViewDevicePropertiesWindow";
        return;
    }
    unsigned char firmware[3] = {};
    m_devices->GetDeviceParameter_DeviceFirmwareVersion(id, firmware);
    const unsigned char firmwareClass = GENLIB__GetFirmwareCompatibility(
        firmware[2], firmware[1], firmware[0], m_devices->GetDeviceParameterModelID(id));
    // Classes 2 and 3 are also the ones for which the table offers Edit Properties, so the two
    // places have to change together.
    if (firmwareClass != 2 && firmwareClass != 3) {
        qCDebug(lumaqDebug) << "NON POSSO APRIRE LA FINESTRA DI CONFIGURAZIONE, VERSIONE FIRMWARE TROPPO VECCHIA O "
                    "TROPPO NUOVA";
        return;
    }
    // Video (0xAA) and audio (0xDD) intercoms share one form; an unknown type sends nothing.
    switch (type) {
    case 0xBB:
        emit GetOutdoorPanelDetails_AndShowForm(id, ip);
        break;
    case 0xAA:
    case 0xDD:
        emit GetIntercomDetails_AndShowForm(id, ip);
        break;
    case 0xCC:
        emit GetIoModuleDetails_AndShowForm(id, ip);
        break;
    case 0xEE:
        emit GetIpInterfaceDetails_AndShowForm(id, ip);
        break;
    default:
        break;
    }
}

void MainWindow::OnCloseApplication()
{
    close();
}
