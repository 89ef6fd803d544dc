// Rows of the video intercoms' option dialogs (8116, 8117): show and write result, their setting
// files read through the network manager (over FTP for these models) and the output test.
#include "signalwiring.h"

#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "network/norvanetwork.h"

void SignalWiring::wireVideoIntercomDialogs(Group group, const ProgramObjects& o)
{
    if (group != Group::B)
        return;
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    NorvaNetwork* n = o.network;
    using D16 = form_change_device_options_intercom_8116;
    using D17 = form_change_device_options_intercom_8117;

    // 8117
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Intercom_8117_OptionsForm, o.intercom8117,
               &D17::OnShow_Intercom_8117_OptionsForm, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, o.intercom8117,
               &D17::OnWrite_EepromAndFiles_Esit, blocking);
    LUMAQ_LINK(*this, group, o.intercom8117, &D17::ReadFileFromDevice, n, &NorvaNetwork::OnReadFileFromDevice,
               autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::FileReadedFromDevice, o.intercom8117, &D17::OnFileReadedFromDevice,
               autoType);
    LUMAQ_LINK(*this, group, o.intercom8117, &D17::TrigRemoteRelay, n, &NorvaNetwork::OnTrigRemoteRelay, autoType);

    // 8116
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_Intercom_8116_OptionsForm, o.intercom8116,
               &D16::OnShow_Intercom_8116_OptionsForm, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, o.intercom8116,
               &D16::OnWrite_EepromAndFiles_Esit, blocking);
    LUMAQ_LINK(*this, group, o.intercom8116, &D16::ReadFileFromDevice, n, &NorvaNetwork::OnReadFileFromDevice,
               autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::FileReadedFromDevice, o.intercom8116, &D16::OnFileReadedFromDevice,
               autoType);
    LUMAQ_LINK(*this, group, o.intercom8116, &D16::TrigRemoteRelay, n, &NorvaNetwork::OnTrigRemoteRelay, autoType);
}
