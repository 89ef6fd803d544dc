// The main window's part in the device settings operations: the dialog that chooses the devices to
// reset, and the cloud login the network manager asks for before a reset.
#include "mainwindow.h"

#include "app/form_reset_one_or_more_devices.h"
#include "cloud/form_login.h"
#include "cloud/norvacloudclient.h"

void MainWindow::setUpSettingsOperations()
{
    m_resetDevicesDialog = new form_reset_one_or_more_devices(this);
    connect(m_resetDevicesDialog, &form_reset_one_or_more_devices::ResetOneOrMoreDeviceToFactorySettings, this,
            &MainWindow::ResetOneOrMoreDeviceToFactorySettings, Qt::AutoConnection);
    setUpCloudLogin();
}

bool MainWindow::OnMakeLogin()
{
    // Waits here, the window's events still served, until the installer closes the login.
    m_loginDialog->showUntilClosed();
    return NorvaCloudClient::IsUserLoggedIn();
}
