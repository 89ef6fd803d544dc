// Rows of the option dialogs: the shared base panel with the network manager, the transport and the
// main window, and each model's dialog with the network manager.
//
// How a model's dialog joins the program (three small steps, none of them in another model's lines):
// 1. its pointer is already declared in ProgramObjects (null until created);
// 2. ProgramEntry::createOptionDialogs creates it with one line, `create(m_objects.<name>)`, which
//    also hands it the device list at the hand-over step;
// 3. its rows: a block of its own below (group A for the cloud unlink pair, B for the rest), or a
//    file signalwiring_optiondialogs_<subject>.cpp with a member declared in signalwiring.h and
//    called at the end of wireOptionDialogs. Every dialog takes its model's show signal and the write
//    result (blocking: the network thread waits until the dialog has taken it); the write request
//    itself goes from the shared base panel, wired once here.
#include "signalwiring.h"

#include "app/mainwindow.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "panels/widget_options_base.h"

void SignalWiring::wireOptionDialogs(Group group, const ProgramObjects& o)
{
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    // Direct, to a slot safe in any thread: the GUI never blocks on the network thread, which may be
    // waiting for the GUI.
    const auto direct = Qt::DirectConnection;
    NorvaNetwork* n = o.network;
    widget_options_base* base = o.optionsBase;
    using Base = widget_options_base;
    using Io = form_change_device_options_io_module_8127;
    using Ipi = form_change_device_options_ip_interface_8128;
    switch (group) {
    case Group::A:
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_DeviceSettingsWindow_ProgressDialog, base,
                   &Base::OnShow_DeviceSettingsWindow_ProgressDialog, blocking);
        break;
    case Group::B:
        LUMAQ_LINK(*this, group, base, &Base::PutDeviceInBootloaderMode, n,
                   &NorvaNetwork::OnPutDeviceInBootloaderMode, autoType);
        LUMAQ_LINK(*this, group, base, &Base::PutDeviceInBootloaderModeAndStartUpdateProcess, n,
                   &NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateProcess, autoType);
        LUMAQ_LINK(*this, group, base, &Base::PutDeviceInBootloaderModeAndStartUpdateProcessRPI, n,
                   &NorvaNetwork::OnPutDeviceInBootloaderModeAndStartUpdateProcessRPI, autoType);
        LUMAQ_LINK(*this, group, base, &Base::WriteAllDeviceEEPROM_AndFiles, n,
                   &NorvaNetwork::OnWriteAllDeviceEEPROM_AndFiles, autoType);
        LUMAQ_LINK(*this, group, base, &Base::CheckIfCurrentNetworkCardHasTheTzMagicIP, n,
                   &NorvaNetwork::OnCheckIfCurrentNetworkCardHasTheTzMagicIP, direct);
        // The tag relayed as the panel's own signal, and with the reader's device for the tables that
        // name it.
        LUMAQ_LINK(*this, group, o.socket, &NorvaNetworkSocket::NewRfidTagDetected, base,
                   &Base::NewRfidTagDetected, autoType);
        LUMAQ_LINK(*this, group, o.socket, &NorvaNetworkSocket::RfidTagDetectedByDevice, base,
                   &Base::OnRfidTagDetectedByDevice, autoType);
        LUMAQ_LINK(*this, group, base, &Base::Update_MainWindow_TableRow, o.mainWindow,
                   &MainWindow::OnUpdate_MainWindow_TableRow, autoType);
        LUMAQ_LINK(*this, group, base, &Base::CloseApplication, o.mainWindow, &MainWindow::OnCloseApplication,
                   autoType);

        // 8127
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Io_Module_8127_OptionsForm, o.ioModule8127,
                   &Io::OnShow_Module_8127_OptionsForm, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, o.ioModule8127,
                   &Io::OnWrite_EepromAndFiles_Esit, blocking);
        LUMAQ_LINK(*this, group, o.ioModule8127, &Io::TrigRemoteRelay, n, &NorvaNetwork::OnTrigRemoteRelay,
                   autoType);

        // 8128
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Ip_Interface_8128_OptionsForm, o.ipInterface8128,
                   &Ipi::OnShow_Ip_Interface_8128_OptionsForm, autoType);
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, o.ipInterface8128,
                   &Ipi::OnWrite_EepromAndFiles_Esit, blocking);
        break;
    case Group::C:
    case Group::D:
    case Group::E:
    case Group::F:
        break;
    }
    wireVideoIntercomDialogs(group, o);
    wireIntercomDialogs(group, o);
    wireCallButtonDialogs(group, o);
    wireKeypadPanelDialogs(group, o);
    wireOptionDialogsUnlink(group, o);
}
