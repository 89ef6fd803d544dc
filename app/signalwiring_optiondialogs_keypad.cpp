// Rows of the option dialogs of the keypad panels 8102 and 8106: the show signal of each model,
// the file reads and the write result shared by every dialog (each acts on its own device only),
// and the relay test. The cloud unlink pair joins when the network manager has the unlink.
#include "signalwiring.h"

#include "forms/form_change_device_options_pdc_8102.h"
#include "forms/form_change_device_options_pdc_8106.h"
#include "network/norvanetwork.h"

namespace {

template <class Dialog>
void wireKeypadDialog(SignalWiring& wiring, SignalWiring::Group group, NorvaNetwork* n, Dialog* dialog)
{
    const auto autoType = Qt::AutoConnection;
    LUMAQ_LINK(wiring, group, n, &NorvaNetwork::FileReadedFromDevice, dialog, &Dialog::OnFileReadedFromDevice,
               autoType);
    // Blocking: the network thread goes on once the dialog has taken the result.
    LUMAQ_LINK(wiring, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, dialog,
               &Dialog::OnWrite_EepromAndFiles_Esit, Qt::BlockingQueuedConnection);
    LUMAQ_LINK(wiring, group, dialog, &Dialog::ReadFileFromDevice, n, &NorvaNetwork::OnReadFileFromDevice, autoType);
    LUMAQ_LINK(wiring, group, dialog, &Dialog::TrigRemoteRelay, n, &NorvaNetwork::OnTrigRemoteRelay, autoType);
}

} // namespace

void SignalWiring::wireKeypadPanelDialogs(Group group, const ProgramObjects& o)
{
    if (group != Group::B)
        return;
    NorvaNetwork* n = o.network;
    using P8102 = form_change_device_options_pdc_8102;
    using P8106 = form_change_device_options_pdc_8106;
    if (o.pdc8102) {
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Pdc_8102_OptionsForm, o.pdc8102,
                   &P8102::OnShow_Pdc_8102_OptionsForm, Qt::AutoConnection);
        wireKeypadDialog(*this, group, n, o.pdc8102);
    }
    if (o.pdc8106) {
        LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Pdc_8106_OptionsForm, o.pdc8106,
                   &P8106::OnShow_Pdc_8106_OptionsForm, Qt::AutoConnection);
        wireKeypadDialog(*this, group, n, o.pdc8106);
    }
}
