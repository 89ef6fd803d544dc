// Rows of the dialogs of the call-button panels 8107, 8109 and 8101 with the network manager and the
// transport: the same rows for each, its model's show signal apart.
#include "signalwiring.h"

#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "forms/form_change_device_options_pdc_8109.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"

namespace {

template <class Dialog>
void wireCallButtonDialog(SignalWiring& wiring, SignalWiring::Group group, const ProgramObjects& o, Dialog* d)
{
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    NorvaNetwork* n = o.network;
    using D = CallButtonPanelDialog;
    LUMAQ_LINK(wiring, group, n, &NorvaNetwork::FileReadedFromDevice, d, &D::OnFileReadedFromDevice, autoType);
    // The network thread waits until the dialog has taken the result.
    LUMAQ_LINK(wiring, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, d, &D::OnWrite_EepromAndFiles_Esit,
               blocking);
    LUMAQ_LINK(wiring, group, d, &D::ReadFileFromDevice, n, &NorvaNetwork::OnReadFileFromDevice, autoType);
    LUMAQ_LINK(wiring, group, d, &D::TrigRemoteRelay, n, &NorvaNetwork::OnTrigRemoteRelay, autoType);
    // Button presses for identify; the transport passes only those from the sender's own address.
    LUMAQ_LINK(wiring, group, o.socket, &NorvaNetworkSocket::ViewDevicePropertiesWindow, d,
               &D::OnOutdoorPanelButtonPressed, autoType);
}

} // namespace

void SignalWiring::wireCallButtonDialogs(Group group, const ProgramObjects& o)
{
    if (group != Group::B)
        return;
    const auto autoType = Qt::AutoConnection;
    NorvaNetwork* n = o.network;
    using P8107 = form_change_device_options_pdc_8107;
    using P8109 = form_change_device_options_pdc_8109;
    using P8101 = form_change_device_options_pdc_8101;
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Pdc_8107_OptionsForm, o.pdc8107,
               &P8107::OnShow_Pdc_8107_OptionsForm, autoType);
    wireCallButtonDialog(*this, group, o, o.pdc8107);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Pdc_8109_OptionsForm, o.pdc8109,
               &P8109::OnShow_Pdc_8109_OptionsForm, autoType);
    wireCallButtonDialog(*this, group, o, o.pdc8109);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Pdc_8101_OptionsForm, o.pdc8101,
               &P8101::OnShow_Pdc_8101_OptionsForm, autoType);
    wireCallButtonDialog(*this, group, o, o.pdc8101);
}
