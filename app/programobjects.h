#pragma once

class BackupManager;
class MainWindow;
class NorvaFtpClient;
class NorvaNetwork;
class NorvaNetworkSocket;
class NorvaNetworkTimer;
class form_backup_choose_on_application_startup;
class form_backup_system;
class form_backup_viewer;
class form_replace_device;
class form_restore_one_or_more_devices;
class form_restore_system_backup;
class form_update_multi_devices;
class form_update_one_or_more_devices;
class form_change_global_params;
class form_copy_device_setting;
class widget_options_base;
class form_change_device_options_pdc_8107;
class form_change_device_options_pdc_8102;
class form_change_device_options_pdc_8109;
class form_change_device_options_pdc_8101;
class form_change_device_options_pdc_8106;
class form_change_device_options_intercom;
class form_change_device_options_io_module_8127;
class form_change_device_options_ip_interface_8128;
class form_change_device_options_audio_intercom;
class form_change_device_options_intercom_8117;
class form_change_device_options_intercom_8116;

// The long-lived objects of one run, as the program entry creates them and the wiring joins them.
// Each subsystem that joins the program adds its objects here.
struct ProgramObjects
{
    MainWindow* mainWindow = nullptr;
    NorvaNetwork* network = nullptr;
    NorvaNetworkSocket* socket = nullptr;
    NorvaNetworkTimer* timer = nullptr;
    NorvaFtpClient* ftp = nullptr;
    // Firmware updates and system backup (the dialogs are children of the main window).
    form_update_one_or_more_devices* updateOneOrMoreForm = nullptr;
    form_update_multi_devices* updateMultiForm = nullptr;
    BackupManager* backupManager = nullptr;
    form_backup_system* backupForm = nullptr;
    form_restore_system_backup* restoreForm = nullptr;
    form_restore_one_or_more_devices* restoreChosenForm = nullptr;
    form_replace_device* replaceForm = nullptr;
    form_backup_viewer* viewerForm = nullptr;
    form_backup_choose_on_application_startup* startupChoiceForm = nullptr;
    form_change_global_params* globalParams = nullptr; // child of the main window
    form_copy_device_setting* copyWizard = nullptr; // settings copy wizard, child of the main window
    // The option dialogs (children of the main window, in their order of creation) and the one base
    // panel they share (no parent; it outlives them). A model not built yet stays null and gets no rows.
    widget_options_base* optionsBase = nullptr;
    form_change_device_options_pdc_8107* pdc8107 = nullptr;
    form_change_device_options_pdc_8102* pdc8102 = nullptr;
    form_change_device_options_pdc_8109* pdc8109 = nullptr;
    form_change_device_options_pdc_8101* pdc8101 = nullptr;
    form_change_device_options_pdc_8106* pdc8106 = nullptr;
    form_change_device_options_intercom* intercom = nullptr;
    form_change_device_options_io_module_8127* ioModule8127 = nullptr;
    form_change_device_options_ip_interface_8128* ipInterface8128 = nullptr;
    form_change_device_options_audio_intercom* audioIntercom = nullptr;
    form_change_device_options_intercom_8117* intercom8117 = nullptr;
    form_change_device_options_intercom_8116* intercom8116 = nullptr;
};
