#pragma once

#include "fwtestsupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class NorvaFirmwareUpdater;

// A program that backs up one simulated panel, its library set up as the program sets it up: on
// loopback (FwTest::configureLoopback), a data folder whose table holds the panel's one kind, the
// facade built as the program builds it. For the test and bench programs that each back up in a
// fresh process; what fails is said on stderr after `name`.
class FwPanelProgram
{
public:
    // The panel holds these bytes (its EEPROM with the panels' factory MAC, FwTest::kPanelMac); its
    // memories are as large as they are.
    FwPanelProgram(const char* name, const QByteArray& flash, const QByteArray& eeprom,
                   const QByteArray& qspi);

    // The data folder and its table, the simulator configured with `faults` (as its --fault option).
    bool setUp(const QStringList& faults);
    // The facade made and its table loaded; it lives on to the end of the process, as in the program.
    bool loadFacade();
    // The simulated panel started, holding its bytes; nullptr when it did not start.
    std::unique_ptr<FwSimulatedDevice> startDevice();
    // Backup `number` of all three memories, timed (CLOCK_MONOTONIC) from just before the request to
    // just after its end: true when it succeeded and brought back what the panel holds (of the flash, at
    // most its last KiB missing).
    bool backup(int number, uint32_t waitSeconds, int timeoutMs, qint64* startUs, qint64* endUs);
    // An update of the panel from this HEX file of `image` (at the flash's start; a FwTest::firmwareImage),
    // timed the same way: true when it succeeded and the panel holds the image and its start words
    // (stack pointer 0x20020000, program start 0x08000200).
    bool update(int number, const QString& hexPath, const QByteArray& image, uint32_t waitSeconds,
                int timeoutMs, qint64* startUs, qint64* endUs);
    // The simulated panel the last startDevice() made (nullptr: none).
    BootloaderPersonality* device() const { return m_device; }

private:
    const char* m_name;
    QTemporaryDir m_data;
    QString m_pc;
    QString m_deviceAddress;
    quint16 m_hostPort = 0;
    quint16 m_devicePort = 0;
    const QByteArray m_flash;
    const QByteArray m_eeprom;
    const QByteArray m_qspi;
    BootloaderSimConfig m_config;
    FwStatusRecorder m_status;
    FwHost m_host;
    NorvaFirmwareUpdater* m_facade = nullptr;
    BootloaderPersonality* m_device = nullptr;
};
