#pragma once

class MainWindow;
class NorvaFtpClient;
class NorvaNetwork;
class NorvaNetworkSocket;
class NorvaNetworkTimer;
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
    form_copy_device_setting* copyWizard = nullptr; // settings copy wizard, child of the main window
};
