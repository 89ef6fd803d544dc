// The update library's calls of bootloaderidentityseam.h.
#include "bootloaderidentityseam.h"

#include "fwupdater/norvafirmwareupdater.h"

bool BootloaderIdentitySeam::lastProcedureMetAnotherDevice()
{
    // Stand-in until the library tells it (NorvaFirmwareUpdater::DidAnotherDeviceAnswer): no failure
    // is known to have that reason.
    return false;
}

bool BootloaderIdentitySeam::waitUntilNoDeviceAnnounces(const QString& localNetworkCardIp, int boundMs,
                                                        const std::atomic<bool>* stop,
                                                        const std::function<void(int)>& secondsLeft)
{
    return NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces(localNetworkCardIp, boundMs, stop, secondsLeft);
}
