// The option dialogs of the models: created right after the single-instance guard, each with the
// main window as parent and the one shared base panel; the device list reaches them at the hand-over.
// A model's dialog joins with one `create(m_objects.<name>)` line, in the order of the pointers in
// ProgramObjects, and its rows (signalwiring_optiondialogs.cpp).
#include "programentry.h"

#include "forms/form_change_device_options_audio_intercom.h"
#include "forms/form_change_device_options_intercom.h"
#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_pdc_8102.h"
#include "forms/form_change_device_options_pdc_8106.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "forms/form_change_device_options_pdc_8109.h"

#include <type_traits>

void ProgramEntry::createOptionDialogs()
{
    MainWindow* parent = m_mainWindow.get();
    widget_options_base* base = m_optionsBase.get();
    auto create = [&](auto*& dialog) {
        using Dialog = std::remove_reference_t<decltype(*dialog)>;
        dialog = new Dialog(parent, base);
        m_optionDialogHandOvers.push_back([dialog](NorvaDevices* devices) { dialog->SetDevices(devices); });
    };
    create(m_objects.pdc8107);
    create(m_objects.pdc8102);
    create(m_objects.pdc8109);
    create(m_objects.pdc8101);
    create(m_objects.pdc8106);
    create(m_objects.intercom);
    create(m_objects.ioModule8127);
    create(m_objects.ipInterface8128);
    create(m_objects.audioIntercom);
    create(m_objects.intercom8117);
    create(m_objects.intercom8116);
}

void ProgramEntry::handDevicesToOptionDialogs()
{
    for (const auto& handOver : m_optionDialogHandOvers)
        handOver(m_devices.get());
}
