// Gives the device simulator's devices the bootloader personality: command 590 makes a device
// announce itself and answer the bootloader protocol, on its own memories (the settings image as the
// EEPROM, flash and QSPI sized here), until the PC releases it.
//
// Ports: on the site tier the real ones (device 1001, PC 1002, "B?" to 255.255.255.255). On the
// loopback tier the bootloader protocol uses the port one below the simulator's device port on both
// sides: the device listens there on its own address and announces itself to that port of the
// address that sent the 590. Loopback tests give the library that port as its device and host port,
// and the device's own address as its broadcast target.
//
// The memory layout per settings-image size, with the bootloader ID that names it in DEVICES.cfg:
//   0x8000  (8102V, 8107, 8113, 8114, 8115, 8118)        ID 5, flash 1 MiB, QSPI 1 MiB
//   0x20000 (8101, 8106V, 8109)                          ID 6, flash 1 MiB, QSPI 1 MiB
//   0x2000  (8127)                                       ID 7, flash 512 KiB, no QSPI
//   0x400   (8128)                                       ID 8, flash 512 KiB, no QSPI
// Flash starts at 0x08000000 in every layout.
//
// A device in bootloader mode that hears nothing from the PC times out as a device does: a timeout
// warning after kIdleMs of silence, back to normal mode kLeaveMs after it if still unheard (the faults
// "TW:idle=MS" and "TW:leave=MS" change them; 0 never).
#include "bootloaderpersonality.h"
#include "simbootloaderhook.h"
#include "simdevice.h"

#include <QDebug>

namespace {
constexpr int kIdleMs = 120000;
constexpr int kLeaveMs = 10000;

QObject* makePersonality(SimDevice* device, quint32 job)
{
    BootloaderSimConfig c;
    c.timeoutWarningAfterIdleMs = kIdleMs;
    c.timeoutAfterWarningMs = kLeaveMs;
    c.address = device->address();
    const SimSiteConfig& site = device->site();
    if (site.siteTier) {
        c.devicePort = 1001;
        c.pcPort = 1002;
        c.announceTarget = QHostAddress(QHostAddress::Broadcast);
    } else {
        c.devicePort = quint16(site.port - 1);
        c.pcPort = quint16(site.port - 1);
        c.announceTarget = device->lastPc();
        c.listenForBroadcasts = false;
    }
    const int imageSize = device->image().size();
    c.flashStart = 0x08000000;
    c.eepromSize = quint32(imageSize);
    switch (imageSize) {
    case 0x20000:
        c.bootloaderId = 6;
        c.flashSize = 0x100000;
        c.qspiSize = 0x100000;
        break;
    case 0x2000:
        c.bootloaderId = 7;
        c.flashSize = 0x80000;
        c.qspiSize = 0;
        break;
    case 0x400:
        c.bootloaderId = 8;
        c.flashSize = 0x80000;
        c.qspiSize = 0;
        break;
    default:
        c.bootloaderId = 5;
        c.flashSize = 0x100000;
        c.qspiSize = 0x100000;
        break;
    }
    if (device->flash().size() != int(c.flashSize))
        device->flash() = QByteArray(int(c.flashSize), char(0xFF));
    if (device->qspi().size() != int(c.qspiSize))
        device->qspi() = QByteArray(int(c.qspiSize), char(0xFF));

    for (const QString& fault : device->faults().bootloaderFaults()) {
        if (!BootloaderPersonality::parseFault(fault, &c.faults))
            qWarning() << "bootloader fault not understood:" << fault;
    }
    auto* personality = new BootloaderPersonality(c, device);
    personality->setExternalMemory(&device->flash(), &device->image(), &device->qspi());
    QObject::connect(personality, &BootloaderPersonality::requestReached, device,
                     &SimDevice::bootloaderRequestReached);
    QObject::connect(
        personality, &BootloaderPersonality::releasedByHost, device,
        [device]() { device->leaveBootloaderMode(); }, Qt::QueuedConnection);
    QObject::connect(
        personality, &BootloaderPersonality::timedOut, device,
        [device]() {
            device->log(QStringLiteral("bootloader: timed out, back to normal mode"));
            device->leaveBootloaderMode();
        },
        Qt::QueuedConnection);
    // A resend or a refusal goes into the device's own event log; with --verbose every line is
    // traced with the device's clock, beside its device-protocol lines.
    QObject::connect(personality, &BootloaderPersonality::logged, device, [device](const QString& line) {
        if (line.startsWith(QLatin1String("AGAIN ")) || line.startsWith(QLatin1String("REFUSED ")))
            device->log(QStringLiteral("bootloader: ") + line);
        else
            device->trace(QStringLiteral("bootloader: ") + line);
    });
    if (!personality->start())
        qWarning() << "bootloader personality could not bind" << c.address.toString() << c.devicePort;
    qInfo().noquote() << QStringLiteral("bootloader personality on %1:%2, job %3, bootloader ID %4")
                             .arg(c.address.toString())
                             .arg(c.devicePort)
                             .arg(job)
                             .arg(c.bootloaderId);
    return personality;
}

const bool registered = [] {
    SimBootloaderHook::setFactory(makePersonality);
    return true;
}();
} // namespace
