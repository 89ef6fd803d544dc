// Rows of the cloud subsystem: the checks before the link and the link wizard, the unlink of the
// whole site and the software-version check.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "cloud/norvaupdate.h"
#include "network/norvanetwork.h"

void SignalWiring::wireCloud(Group group, const ProgramObjects& o)
{
    if (group != Group::B)
        return;
    const auto autoType = Qt::AutoConnection;
    MainWindow* w = o.mainWindow;
    LUMAQ_LINK(*this, group, w, &MainWindow::StartUnlinkDevicesFromNorvaCloud, o.network,
               &NorvaNetwork::OnStartUnlinkDevicesFromNorvaCloud, autoType);
    LUMAQ_LINK(*this, group, o.update, &NorvaUpdate::NorvaUpdate__CurrentSwVersionsReceivedFromServer, w,
               &MainWindow::OnNorvaUpdate__CurrentSwVersionsReceivedFromServer, autoType);
    LUMAQ_LINK(*this, group, w, &MainWindow::StartDevicesChecksBeforeLinkToVeVodod, o.network,
               &NorvaNetwork::OnStartDevicesChecksBeforeLinkToVeVodod, autoType);
    LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::StartLinkDevicesToNorvaCloudWizard, w,
               &MainWindow::OnStartLinkDevicesToNorvaCloudWizard, autoType);
    LUMAQ_LINK(*this, group, w, &MainWindow::StartLinkDevicesToNorvaCloud, o.network,
               &NorvaNetwork::OnStartLinkDevicesToNorvaCloud, autoType);
}
