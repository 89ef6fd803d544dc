// What to do with a backup named on the command line: the devices are found first when the choice
// writes into them, then the main window opens the chosen dialog on the file.
#include "network/norvanetwork.h"

namespace {
const char* const kChoicesWithDiscovery[] = {"ReplaceDevice", "RestoreAllSystem", "RestoreAllSystem_Fast",
                                             "RestoreSpecificDevices", "RestoreSpecificDevices_Fast"};
} // namespace

void NorvaNetwork::OnBackupChooseOnApplicationStartup(QString value)
{
    PauseOnWaitCondition(500);
    for (const char* choice : kChoicesWithDiscovery) {
        if (value == QLatin1String(choice)) {
            OnStartDiscoveryProcedure();
            PauseOnWaitCondition(150);
            break;
        }
    }
    emit BackupChooseOnApplicationStartupDiscoverFinish(value);
}
