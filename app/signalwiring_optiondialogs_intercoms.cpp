// Rows of the option dialogs of the video intercoms 8113/8114/8115 and the audio intercom 8118: the
// show signal of their models, the write result (blocking), the device files they read one at a
// time, and the 8113/8114/8115's relay test.
#include "signalwiring.h"

#include "forms/form_change_device_options_audio_intercom.h"
#include "forms/form_change_device_options_intercom.h"
#include "network/norvanetwork.h"

void SignalWiring::wireIntercomDialogs(Group group, const ProgramObjects& o)
{
    if (group != Group::B)
        return;
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    NorvaNetwork* n = o.network;
    using Video = form_change_device_options_intercom;
    using Audio = form_change_device_options_audio_intercom;

    // 8113, 8114, 8115
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_IntercomOptionsForm, o.intercom, &Video::OnShow_IntercomOptionsForm,
               autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, o.intercom, &Video::OnWrite_EepromAndFiles_Esit,
               blocking);
    LUMAQ_LINK(*this, group, o.intercom, &Video::ReadFileFromDevice, n, &NorvaNetwork::OnReadFileFromDevice, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::FileReadedFromDevice, o.intercom, &Video::OnFileReadedFromDevice,
               autoType);
    LUMAQ_LINK(*this, group, o.intercom, &Video::TrigRemoteRelay, n, &NorvaNetwork::OnTrigRemoteRelay, autoType);

    // 8118
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Show_AudioIntercom_OptionsForm, o.audioIntercom,
               &Audio::OnShow_AudioIntercom_OptionsForm, autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::Write_EepromAndFiles_Esit, o.audioIntercom,
               &Audio::OnWrite_EepromAndFiles_Esit, blocking);
    LUMAQ_LINK(*this, group, o.audioIntercom, &Audio::ReadFileFromDevice, n, &NorvaNetwork::OnReadFileFromDevice,
               autoType);
    LUMAQ_LINK(*this, group, n, &NorvaNetwork::FileReadedFromDevice, o.audioIntercom,
               &Audio::OnFileReadedFromDevice, autoType);
}
