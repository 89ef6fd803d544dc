/*
 * Runs a firmware file through the updater against a simulated device and reports what came of it.
 * The first update() builds one rig for the whole process: free ports, platform hooks, a data
 * folder with its device table and key file, and last the facade that loads the table. Later calls
 * reuse the rig and its settings but start a new simulated device with known memory. The host and
 * the status recorder carry over, so the recorder is emptied after each run.
 */
#include "fwprocedurerig.h"

#include "fuzzsupport.h"

#include "bootloaderpersonality.h"
#include "fwtestsupport.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvacrypto.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <QCoreApplication>
#include <QDir>
#include <QUdpSocket>

#include <memory>

namespace FwProcedureRig {
namespace {

struct Rig
{
    QString pc;
    QString device;
    quint16 hostPort = 0;
    quint16 devicePort = 0;
    std::unique_ptr<FwStatusRecorder> status;
    FwHost* host = nullptr;
    // Held by the rig, which lives as long as the process.
    NorvaFirmwareUpdater* facade = nullptr;
};

// Port 0 lets the system choose a free port. The probe closes on return, which leaves the port for
// the real socket to bind; 0 means the address could not be bound.
quint16 freePort(const QString& address)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(address), 0) ? probe.localPort() : 0;
}

Rig& rig()
{
    // The static pointer runs the setup once, on first use, and is never deleted, so the facade
    // and host are not torn down during exit.
    static Rig* made = [] {
        FuzzSupport::ensureCoreApplication();
        auto* r = new Rig;
        const int slot = int(QCoreApplication::applicationPid() % 200) + 20;
        r->pc = QStringLiteral("127.78.%1.10").arg(slot);
        r->device = QStringLiteral("127.78.%1.11").arg(slot);
        r->hostPort = freePort(r->pc);
        r->devicePort = freePort(r->device);
        FUZZ_CHECK(r->hostPort != 0 && r->devicePort != 0, "loopback ports for the procedure");
        FwPlatform::setArpFlusher([] { return QString(); });
        FwPlatform::setHostPort(r->hostPort);
        FwPlatform::setDevicePort(r->devicePort);
        FwPlatform::setBroadcastAddress(QHostAddress(r->device));
        const QString pc = r->pc;
        FwPlatform::setNetworkCardsProvider([pc] {
            return LocalNetworkCardList{LocalNetworkCard{"lo", pc}};
        });
        FwPlatform::setDelayScale(0.0001);
        const QString folder = FuzzSupport::scratchFolder() + QStringLiteral("/fw");
        QDir().mkpath(folder + QStringLiteral("/DEVICES/PANEL"));
        FwPlatform::setDataFolder(folder);
        FuzzSupport::writeFile(folder + QStringLiteral("/DEVICES.cfg"), "1:PANEL\n");
        // These hex values repeat FlashStart, FlashEnd, EepromSize and QspiSize from the header as
        // text; change both together, or the table no longer describes the simulated device.
        FuzzSupport::writeFile(folder + QStringLiteral("/DEVICES/PANEL/SETTINGS.CFG"),
                               "FLASH_START_ADDRESS=08000000\nFLASH_END_ADDRESS=08010000\nEEPROM_SIZE=8000\n"
                               "EXTERNAL_FLASH_SIZE=10000\nDEVICE_MODEL=PANEL\nBOOTLOADER_ID=5\n"
                               "HARDWARE_VERSION=1\n");
        // Written from key() and iv(), so the program decrypts with the same pair the harnesses
        // encrypt with.
        FuzzSupport::writeFile(folder + QStringLiteral("/UPDATE_PACKAGE_KEY.CFG"),
                               "AES_KEY=" + key().toHex() + "\nAES_IV=" + iv().toHex() + "\n");
        r->status = std::make_unique<FwStatusRecorder>();
        r->status->setAnswer(true);
        r->host = new FwHost;
        r->facade = FwTest::programFacade(r->host, r->status.get());
        FUZZ_CHECK(r->facade->CheckDevicesConfigurationFilePresence(), "the procedure's device table");
        return r;
    }();
    return *made;
}

// A device image whose model and hardware fields say "any" (0xFFFF model, 0xFF hardware), with the
// device's factory MAC.
QByteArray deviceEeprom()
{
    return FwTest::withFactoryMac(QByteArray(EepromSize, char(0xFF)));
}

} // namespace

QByteArray key()
{
    return QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
}

QByteArray iv()
{
    return QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
}

Outcome update(const QString& name, const QByteArray& file, bool forceErase)
{
    Rig& r = rig();
    // A repeated name overwrites the earlier file, since writeFile() truncates.
    const QString path = FuzzSupport::scratchFolder() + QLatin1Char('/') + name;
    FUZZ_CHECK(FuzzSupport::writeFile(path, file), "the firmware file");
    BootloaderSimConfig c = FwTest::loopbackDevice(r.device, r.pc, r.hostPort, r.devicePort);
    c.announceIntervalMs = 5;
    c.flashStart = FlashStart;
    c.flashSize = FlashEnd - FlashStart;
    c.eepromSize = EepromSize;
    c.qspiSize = QspiSize;
    FwSimulatedDevice sim(c);
    FUZZ_CHECK(sim.started(), "the simulated bootloader");
    sim.device()->setMemory(BootloaderPersonality::Memory::Eeprom, deviceEeprom());
    // An empty file system: "TZFS", version 1, no files, the rest of its 8192-byte header zero.
    QByteArray qspi(QspiSize, char(0xFF));
    // The explicit length 8 keeps the zero bytes of the literal, which would otherwise end the
    // string at the first one; 8 and 8184 bytes make up the header.
    qspi.replace(0, 8192, QByteArray("TZFS\x01\x00\x00\x00", 8) + QByteArray(8192 - 8, '\0'));
    sim.device()->setMemory(BootloaderPersonality::Memory::Qspi, qspi);
    // The fill is neither 0x00 nor 0xFF, so untouched flash can be told from blank memory in
    // out.flash.
    sim.device()->setMemory(BootloaderPersonality::Memory::Flash,
                            QByteArray(int(FlashEnd - FlashStart), char(0x5A)));
    Outcome out;
    // The update is for this device, as the program names it before its 590.
    r.host->nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"), EepromSize);
    out.result = r.host->update(path, 2, forceErase, r.pc, 60000);
    out.timedOut = r.host->timedOut();
    // Every erase or write that reached the device, carried out or refused by it.
    for (const quint16 code : {0x5345, 0x5746, 0x5745, 0x0746, 0x5145})
        out.changes += sim.device()->requestCount(code);
    // Copied out while the simulated device still exists; it goes away when this function returns.
    out.flash = sim.device()->memory(BootloaderPersonality::Memory::Flash);
    // Taken before clear(), which keeps this run's text from showing up as the next run's status.
    out.status = r.status->last().text;
    r.status->clear();
    return out;
}

} // namespace FwProcedureRig
