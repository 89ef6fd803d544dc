// Rows of the option dialogs' cloud unlink (every model but the IP interface): the dialog asks the
// network manager to unlink its device, and takes the result with the device's new image and files.
#include "signalwiring.h"

#include "forms/form_change_device_options_audio_intercom.h"
#include "forms/form_change_device_options_intercom.h"
#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8102.h"
#include "forms/form_change_device_options_pdc_8106.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "forms/form_change_device_options_pdc_8109.h"
#include "network/norvanetwork.h"

namespace {

template <class Dialog>
void wireUnlink(SignalWiring& wiring, SignalWiring::Group group, NorvaNetwork* n, Dialog* d)
{
    LUMAQ_LINK(wiring, group, n, &NorvaNetwork::Operation__UnlinkDeviceFromNorvaCloud__Finished, d,
               &Dialog::OnOperation__UnlinkDeviceFromNorvaCloud__Finished, Qt::AutoConnection);
    LUMAQ_LINK(wiring, group, d, &Dialog::StartUnlinkDeviceFromNorvaCloud, n,
               &NorvaNetwork::OnStartUnlinkDeviceFromNorvaCloud, Qt::AutoConnection);
}

} // namespace

void SignalWiring::wireOptionDialogsUnlink(Group group, const ProgramObjects& o)
{
    if (group != Group::A)
        return;
    NorvaNetwork* n = o.network;
    wireUnlink(*this, group, n, o.pdc8107);
    wireUnlink(*this, group, n, o.pdc8102);
    wireUnlink(*this, group, n, o.pdc8109);
    wireUnlink(*this, group, n, o.pdc8101);
    wireUnlink(*this, group, n, o.pdc8106);
    wireUnlink(*this, group, n, o.intercom);
    wireUnlink(*this, group, n, o.intercom8117);
    wireUnlink(*this, group, n, o.intercom8116);
    wireUnlink(*this, group, n, o.audioIntercom);
    wireUnlink(*this, group, n, o.ioModule8127);
}
