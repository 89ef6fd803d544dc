// Rows of the PDF site report: the main window's request to the network manager.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "network/norvanetwork.h"

void SignalWiring::wireReport(Group group, const ProgramObjects& o)
{
    if (group != Group::B)
        return;
    // Queued to the network thread: the main window does not wait for the run.
    LUMAQ_LINK(*this, group, o.mainWindow, &MainWindow::StartSiteReportCreation_Pdf, o.network,
               &NorvaNetwork::OnStartSiteReportCreation_Pdf, Qt::AutoConnection);
}
