#pragma once

#include <QString>

#include <atomic>
#include <functional>

// The update library's answers the host's procedures need after another device answered at the
// shared bootloader address in place of the device a 590 went to, in one place: each call below is
// the library's own (NorvaFirmwareUpdater), or a stand-in until the library has it.
namespace BootloaderIdentitySeam {

// The library's last procedure failed because another device answered in bootloader mode in place
// of the device it was for (its final status said so).
bool lastProcedureMetAnotherDevice();

// NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces: listens on the host port of the card until no
// device has announced itself ("B?") for longer than a device's announcement interval allows, at most
// boundMs; answers nothing. secondsLeft (may be empty) hears the bound's seconds left once a second.
// True once quiet; false past the bound or on *stop. The host calls it only while its own device
// network is given up.
bool waitUntilNoDeviceAnnounces(const QString& localNetworkCardIp, int boundMs, const std::atomic<bool>* stop,
                                const std::function<void(int)>& secondsLeft);

} // namespace BootloaderIdentitySeam
