#pragma once

#include "common/networkmanagerdouble.h"
#include "common/scriptedprompts.h"
#include "panels/widget_options_base.h"
#include "registry/norvadevices.h"

#include <QPushButton>
#include <QWidget>

// What every option-dialog test sets up as the entry would: prompts by script, a main window, the
// device list, the one shared base panel whose write requests reach the network manager's double,
// and the offline setting read by the dialog's constructor (so make the dialog after this).
struct DialogFixture
{
    ScriptedPrompts prompts;
    QWidget mainWindow;
    NorvaDevices devices;
    widget_options_base base;
    NetworkManagerDouble net;

    explicit DialogFixture(bool offline);
    ~DialogFixture();

    // The write result goes to the dialog, the device list is handed over.
    template <class Dialog>
    void bind(Dialog* dialog)
    {
        dialog->SetDevices(&devices);
        QObject::connect(&net, &NetworkManagerDouble::Write_EepromAndFiles_Esit, dialog,
                         &Dialog::OnWrite_EepromAndFiles_Esit);
    }
    QPushButton* apply();
};
