// Rows of the application shell: the main window with the network manager, the transport and the
// FTP client.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "network/norvaftpclient.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"

void SignalWiring::wireShell(Group group, const ProgramObjects& o)
{
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    MainWindow* w = o.mainWindow;
    switch (group) {
    case Group::A:
        LUMAQ_LINK(*this, group, o.ftp, &NorvaFtpClient::Show_ProgramMainWindow_ProgressDialog, w,
                   &MainWindow::OnShow_ProgramMainWindow_ProgressDialog, blocking);
        LUMAQ_LINK(*this, group, o.ftp, &NorvaFtpClient::UpdateDeviceProcess_NewStatus, w,
                   &MainWindow::OnUpdateDeviceProcess_NewStatus, blocking);
        break;
    case Group::B:
        // Direct, to slots safe in any thread: the GUI never blocks on the network thread, which may
        // be waiting for the GUI.
        LUMAQ_LINK(*this, group, w, &MainWindow::ShutdownNorvaNetwork, o.network,
                   &NorvaNetwork::OnShutdownNorvaNetwork, Qt::DirectConnection);
        LUMAQ_LINK(*this, group, w, &MainWindow::StartDiscoveryProcedure, o.network,
                   &NorvaNetwork::OnStartDiscoveryProcedure, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::StartReleaseProcedure, o.network,
                   &NorvaNetwork::OnStartReleaseProcedure, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::CheckIfCurrentNetworkCardHasTheTzMagicIP, o.network,
                   &NorvaNetwork::OnCheckIfCurrentNetworkCardHasTheTzMagicIP, Qt::DirectConnection);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::ViewMessageBox, w, &MainWindow::OnViewMessageBox,
                   autoType);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::ViewMessageBox_YesOrNo, w,
                   &MainWindow::OnViewMessageBox_YesOrNo, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::ResetMainWindow, w, &MainWindow::OnResetMainWindow,
                   autoType);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog, w,
                   &MainWindow::OnShow_ProgramMainWindow_ProgressDialog, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::ChangeStatusLabelText, w,
                   &MainWindow::OnChangeStatusLabelText, blocking);
        LUMAQ_LINK(*this, group, o.socket, &NorvaNetworkSocket::ViewDevicePropertiesWindow, w,
                   &MainWindow::OnViewDevicePropertiesWindow, autoType);
        break;
    case Group::D:
        LUMAQ_LINK(*this, group, w, &MainWindow::RestoreSystemBackupFast, o.network,
                   &NorvaNetwork::OnRestoreBackupFast, autoType);
        break;
    case Group::C:
    case Group::E:
    case Group::F:
        break;
    }
}
