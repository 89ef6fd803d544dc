// Rows of the firmware updates: the main window's and the update dialogs' requests to the network
// manager, its answers, and the status it reports.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "maintenance/form_update_multi_devices.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "network/norvanetwork.h"
#include "registry/norvadevices.h"

void SignalWiring::wireMaintenance(Group group, const ProgramObjects& o)
{
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    MainWindow* w = o.mainWindow;
    switch (group) {
    case Group::A:
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::UpdateDeviceProcess_NewStatus, w,
                   &MainWindow::OnUpdateDeviceProcess_NewStatus, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::BootloaderModeWait, w,
                   &MainWindow::OnBootloaderModeWait, autoType);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::AnnouncementsWait, w,
                   &MainWindow::OnAnnouncementsWait, autoType);
        break;
    case Group::B:
        LUMAQ_LINK(*this, group, w, &MainWindow::PutDeviceInBootloaderMode, o.network,
                   &NorvaNetwork::OnPutDeviceInBootloaderMode, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::PutDeviceInBootloaderModeAndStartUpdateProcess, o.network,
                   &NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateProcess, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::PutDeviceInBootloaderModeAndStartUpdateProcessRPI, o.network,
                   &NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateProcessRPI, autoType);
        break;
    case Group::D:
        if (!o.updateOneOrMoreForm || !o.updateMultiForm)
            break;
        LUMAQ_LINK(*this, group, w, &MainWindow::StartUpdateOneOrMoreDevices, o.updateOneOrMoreForm,
                   &form_update_one_or_more_devices::OnAddDeviceModelToUpdateOneOrMoreDevicesForm, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::StartUpdateMultiDevices, o.updateMultiForm,
                   &form_update_multi_devices::OnAddDeviceToUpdateMultiDevicesForm, autoType);
        LUMAQ_LINK(*this, group, o.updateOneOrMoreForm, &form_update_one_or_more_devices::UpdateDevices,
                   o.network, &NorvaNetwork::OnUpdateDevicesEmitted, autoType);
        LUMAQ_LINK(*this, group, o.updateMultiForm, &form_update_multi_devices::UpdateMultiDevices, o.network,
                   &NorvaNetwork::OnUpdateMultiDevicesEmitted, autoType);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::CloseUpdateOneOrMoreDeviceForm,
                   o.updateOneOrMoreForm, &form_update_one_or_more_devices::OnCloseUpdateOneOrMoreDeviceForm,
                   blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::CloseUpdateOneOrMoreDeviceForm, o.updateMultiForm,
                   &form_update_multi_devices::OnCloseUpdateOneOrMoreDeviceForm, blocking);
        break;
    case Group::C:
    case Group::E:
    case Group::F:
        break;
    }
}
