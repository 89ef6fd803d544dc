// Rows of the cloud subsystem: the unlink of the whole site and the software-version check.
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
}
