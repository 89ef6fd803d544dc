/*
 * Drives backups and updates of one simulated panel and checks the bytes that come back. The calls
 * go in order: setUp() writes the device table and fills the simulator's configuration,
 * loadFacade() reads that table, startDevice() starts the panel from that configuration, and then
 * backup() and update() run through the host. Failures are printed and returned as false or
 * nullptr.
 */
#include "fwpanelprogram.h"

#include "bootloaderpersonality.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"

#include <cstdio>

// The EEPROM is kept with the factory MAC already written in, so backup() compares against what
// the panel really holds and not against the caller's bytes.
FwPanelProgram::FwPanelProgram(const char* name, const QByteArray& flash, const QByteArray& eeprom,
                               const QByteArray& qspi)
    : m_name(name), m_flash(flash), m_eeprom(FwTest::withFactoryMac(eeprom)), m_qspi(qspi)
{
    m_pc = FwTest::configureLoopback(&m_deviceAddress, &m_hostPort, &m_devicePort);
    // Each backup is for this panel, as the program names the device before its 590.
    m_host.nameDevice(100, QString::fromLatin1(FwTest::kPanelMac), QStringLiteral("8107"),
                      quint32(m_eeprom.size()));
}

bool FwPanelProgram::setUp(const QStringList& faults)
{
    FwPlatform::setDataFolder(m_data.path());
    const quint32 flashSize = quint32(m_flash.size());
    const quint32 eepromSize = quint32(m_eeprom.size());
    const quint32 qspiSize = quint32(m_qspi.size());
    // The table's flash end is one past the last byte: 64 KiB of flash gives 0x08010000.
    if (!FwTest::writeDeviceTable(m_data.path(),
                                  {{"PANEL", 0x08000000, 0x08000000 + flashSize, eepromSize, qspiSize, 5}})) {
        std::fprintf(stderr, "%s: device table not written\n", m_name);
        return false;
    }
    m_config = FwTest::loopbackDevice(m_deviceAddress, m_pc, m_hostPort, m_devicePort);
    m_config.flashSize = flashSize;
    m_config.eepromSize = eepromSize;
    m_config.qspiSize = qspiSize;
    // Faults gather in m_config, which startDevice() hands to the simulator, so they have to be
    // parsed before the panel starts.
    for (const QString& fault : faults) {
        if (!BootloaderPersonality::parseFault(fault, &m_config.faults)) {
            std::fprintf(stderr, "%s: no such fault: %s\n", m_name, qPrintable(fault));
            return false;
        }
    }
    return true;
}

bool FwPanelProgram::loadFacade()
{
    m_facade = FwTest::programFacade(&m_host, &m_status);
    if (!m_facade->CheckDevicesConfigurationFilePresence()) {
        std::fprintf(stderr, "%s: device table not loaded\n", m_name);
        return false;
    }
    return true;
}

// The caller owns the returned panel, while m_device only points into it: keep the panel alive for
// as long as update() or device() is used.
std::unique_ptr<FwSimulatedDevice> FwPanelProgram::startDevice()
{
    auto sim = std::make_unique<FwSimulatedDevice>(m_config);
    if (!sim->started()) {
        std::fprintf(stderr, "%s: the simulated bootloader did not start\n", m_name);
        return nullptr;
    }
    sim->device()->setMemory(BootloaderPersonality::Memory::Flash, m_flash);
    sim->device()->setMemory(BootloaderPersonality::Memory::Eeprom, m_eeprom);
    sim->device()->setMemory(BootloaderPersonality::Memory::Qspi, m_qspi);
    m_device = sim->device();
    return sim;
}

bool FwPanelProgram::backup(int number, uint32_t waitSeconds, int timeoutMs, qint64* startUs, qint64* endUs)
{
    QByteArray f, e, q;
    // Emptied first so that last() below can only speak of this run.
    m_status.clear();
    *startUs = FwTest::monotonicUs();
    const bool ok = m_host.backup(waitSeconds, m_pc, true, &f, true, &e, true, &q, timeoutMs);
    *endUs = FwTest::monotonicUs();
    // A flash of 65536 bytes may come back with 64512 to 65536 bytes, each equal to the original.
    // A longer one fails the first comparison, because left() stops at the end of m_flash. EEPROM
    // and QSPI must match in full.
    if (!ok || !m_status.last().esit || f != m_flash.left(f.size()) || f.size() < m_flash.size() - 1024 ||
        e != m_eeprom || q != m_qspi) {
        std::fprintf(stderr, "%s: backup %d failed: %s\n", m_name, number, qPrintable(m_status.last().text));
        return false;
    }
    return true;
}

bool FwPanelProgram::update(int number, const QString& hexPath, const QByteArray& image, uint32_t waitSeconds,
                            int timeoutMs, qint64* startUs, qint64* endUs)
{
    m_status.clear();
    *startUs = FwTest::monotonicUs();
    const bool ok = m_host.update(hexPath, waitSeconds, false, m_pc, timeoutMs);
    *endUs = FwTest::monotonicUs();
    // Without a started panel both memories are empty and the check below fails.
    const QByteArray flash = m_device ? m_device->memory(BootloaderPersonality::Memory::Flash) : QByteArray();
    const QByteArray eeprom =
        m_device ? m_device->memory(BootloaderPersonality::Memory::Eeprom) : QByteArray();
    // The last 8 EEPROM bytes hold the stack pointer and then the program start, most significant
    // byte first.
    if (!ok || !m_status.last().esit || flash.left(image.size()) != image ||
        eeprom.right(8).toHex() != "2002000008000200") {
        std::fprintf(stderr, "%s: update %d failed: %s\n", m_name, number, qPrintable(m_status.last().text));
        return false;
    }
    return true;
}
