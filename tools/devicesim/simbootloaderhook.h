#pragma once

#include <QtGlobal>

#include <functional>

class QObject;
class SimDevice;

// Hook for the bootloader personality (tools/devicesim/bootloader/).
//
// Command 590 puts a device (not the 8116/8117, which stay on the device protocol and FTP) into
// bootloader mode: from then on it no longer answers the device protocol. On entering it, the device
// calls the registered factory with itself and the job of the 590 frame (param1: 0 firmware update,
// 1 backup, 2 restore); the factory returns the personality object (UDP 1001, "B?" announcements,
// bootloader commands), which the device owns and deletes when it leaves bootloader mode. Without a
// factory the device simply stays silent until told to leave.
//
// What a personality may use of the device (SimDevice, all in the simulator's one thread):
//   image(), flash(), qspi()        the memories, read and written in place (QByteArray&)
//   address(), mac(), model(), id() where and what the device is
//   site()                          hub/broadcast target, ports, tier (SimSiteConfig)
//   leaveBootloaderMode()           back to the device protocol (after the bootloader's release);
//                                   safe to call from the personality's own slots (deferred)
//
// Registration, from a source file that the bootloader's CMakeLists.txt adds to the devicesim
// target (target_sources(devicesim PRIVATE ...)):
//   static const bool registered = [] {
//       SimBootloaderHook::setFactory([](SimDevice* d, quint32 job) -> QObject* { ... });
//       return true;
//   }();
class SimBootloaderHook
{
public:
    using Factory = std::function<QObject*(SimDevice* device, quint32 job)>;
    static void setFactory(Factory factory);
    static const Factory& factory();
};
