// Rows of the device settings operations: the main window and the global-parameters dialog with the
// network manager. The option dialogs' rows join with the dialogs.
#include "signalwiring.h"

#include "app/form_change_global_params.h"
#include "app/mainwindow.h"
#include "network/norvanetwork.h"

void SignalWiring::wireSettings(Group group, const ProgramObjects& o)
{
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    MainWindow* w = o.mainWindow;
    NorvaNetwork* n = o.network;
    form_change_global_params* g = o.globalParams;
    switch (group) {
    case Group::A:
        LUMAQ_LINK(*this, group, w, &MainWindow::ApplyAllChangesToDevices__InOfflineMode, n,
                   &NorvaNetwork::OnApplyAllChangesToDevices__InOfflineMode, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::ResetOneOrMoreDeviceToFactorySettings, n,
                   &NorvaNetwork::OnResetOneOrMoreDeviceToFactorySettings, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::MakeLogin, w, &MainWindow::OnMakeLogin, blocking);
        break;
    case Group::B:
        LUMAQ_LINK(*this, group, w, &MainWindow::GetOutdoorPanelDetails_AndShowForm, n,
                   &NorvaNetwork::OnGetOutdoorPanelDetails_AndShowForm, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::GetIntercomDetails_AndShowForm, n,
                   &NorvaNetwork::OnGetIntercomDetails_AndShowForm, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::GetIoModuleDetails_AndShowForm, n,
                   &NorvaNetwork::OnGetIoModuleDetails_AndShowForm, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::GetIpInterfaceDetails_AndShowForm, n,
                   &NorvaNetwork::OnGetIpInterfaceDetails_AndShowForm, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::GetGlobalParamsAndShowForm, n,
                   &NorvaNetwork::OnGetGlobalParamsAndShowForm, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::DeviceParamChanged, n,
                   &NorvaNetwork::OnNorvaDeviceParamChangedFromMainWindow, autoType);
        LUMAQ_LINK(*this, group, w, &MainWindow::ResetAllDevicesToFactorySettings, n,
                   &NorvaNetwork::OnResetAllDevicesToFactorySettings, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::SetPrecedentValueOnDevicesTable, w,
                   &MainWindow::OnSetPrecedentValueOnDevicesTable, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::EnableDisableMainWindow, w,
                   &MainWindow::OnEnableDisableMainWindow, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::ApplyAllChangesToDevices__InOfflineMode__Esit, w,
                   &MainWindow::OnApplyAllChangesToDevices__InOfflineMode__Esit, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_GlobalParamsForm, g,
                   &form_change_global_params::OnShow_GlobalParamsForm, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::GlobalParamsUpdated, g,
                   &form_change_global_params::OnGlobalParamsUpdated, autoType);
        LUMAQ_LINK(*this, group, g, &form_change_global_params::UpdateDevicesGlobalParams, n,
                   &NorvaNetwork::OnUpdateDevicesGlobalParams, autoType);
        break;
    case Group::C:
    case Group::D:
    case Group::E:
    case Group::F:
        break;
    }
}
