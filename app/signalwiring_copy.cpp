// Rows of the settings copy: the wizard with the main window and the network manager, and the
// cloud relink the copy may start at its end.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "copy/form_copy_device_setting.h"
#include "network/norvanetwork.h"
#include "registry/norvadevices.h"

void SignalWiring::wireCopy(Group group, const ProgramObjects& o)
{
    const auto autoType = Qt::AutoConnection;
    MainWindow* w = o.mainWindow;
    form_copy_device_setting* wizard = o.copyWizard;
    switch (group) {
    case Group::C:
        LUMAQ_LINK(*this, group, w, &MainWindow::StartCopyDevice, wizard,
                   &form_copy_device_setting::OnAddDeviceModelToCopyDeviceForm, autoType);
        LUMAQ_LINK(*this, group, wizard, &form_copy_device_setting::CopyDeviceEeprom, o.network,
                   &NorvaNetwork::OnStartCopyDeviceSettings, autoType);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::FinishCopyDevice, wizard,
                   &form_copy_device_setting::OnFinishCopyDevice, autoType);
        break;
    case Group::E:
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::LinkSiteToNorvaCloud, w,
                   &MainWindow::OnLinkSiteToNorvaCloudButtonClicked, autoType);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::UnlinkSiteToNorvaCloud, w,
                   &MainWindow::OnUnlinkSiteFromNorvaCloudButtonClicked, autoType);
        break;
    case Group::A:
    case Group::B:
    case Group::D:
    case Group::F:
        break;
    }
}
