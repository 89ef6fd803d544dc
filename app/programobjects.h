#pragma once

class MainWindow;
class NorvaFtpClient;
class NorvaNetwork;
class NorvaNetworkSocket;
class NorvaNetworkTimer;
class NorvaUpdate;
class form_change_global_params;
class form_copy_device_setting;

// The long-lived objects of one run, as the program entry creates them and the wiring joins them.
// Each subsystem that joins the program adds its objects here.
struct ProgramObjects
{
    MainWindow* mainWindow = nullptr;
    NorvaNetwork* network = nullptr;
    NorvaNetworkSocket* socket = nullptr;
    NorvaNetworkTimer* timer = nullptr;
    NorvaFtpClient* ftp = nullptr;
    form_change_global_params* globalParams = nullptr; // child of the main window
    form_copy_device_setting* copyWizard = nullptr; // settings copy wizard, child of the main window
    NorvaUpdate* update = nullptr;                  // software-version check, its own thread
};
