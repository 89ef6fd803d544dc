// Rows of the option dialogs of the intercoms and modules: the network manager's show signals and
// write results, the shared base panel's write request, and each dialog's requests.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "network/norvanetwork.h"
#include "panels/widget_options_base.h"

void SignalWiring::wireOptionDialogs(Group group, const ProgramObjects& o)
{
    if (group != Group::B)
        return;
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    NorvaNetwork* n = o.network;
    widget_options_base* base = o.optionsBase;
    form_change_device_options_io_module_8127* io = o.ioModule8127;
    form_change_device_options_ip_interface_8128* ipi = o.ipInterface8128;

    LUMAQ_LINK(*this, group, base, &widget_options_base::WriteAllDeviceEEPROM_AndFiles, n,
               &NorvaNetwork::OnWriteAllDeviceEEPROM_AndFiles, autoType);
    LUMAQ_LINK(*this, group, base, &widget_options_base::Update_MainWindow_TableRow, o.mainWindow,
               &MainWindow::OnUpdate_MainWindow_TableRow, autoType);

    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Io_Module_8127_OptionsForm, io,
               &form_change_device_options_io_module_8127::OnShow_Module_8127_OptionsForm, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, io,
               &form_change_device_options_io_module_8127::OnWrite_EepromAndFiles_Esit, blocking);
    LUMAQ_LINK(*this, group, io, &form_change_device_options_io_module_8127::TrigRemoteRelay, n,
               &NorvaNetwork::OnTrigRemoteRelay, autoType);
    LUMAQ_LINK(*this, group, io, &form_change_device_options_io_module_8127::StartUnlinkDeviceFromNorvaCloud, n,
               &NorvaNetwork::OnStartUnlinkDeviceFromNorvaCloud, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Operation__UnlinkDeviceFromNorvaCloud__Finished, io,
               &form_change_device_options_io_module_8127::OnOperation__UnlinkDeviceFromNorvaCloud__Finished,
               autoType);

    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Ip_Interface_8128_OptionsForm, ipi,
               &form_change_device_options_ip_interface_8128::OnShow_Ip_Interface_8128_OptionsForm, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, ipi,
               &form_change_device_options_ip_interface_8128::OnWrite_EepromAndFiles_Esit, blocking);
}
