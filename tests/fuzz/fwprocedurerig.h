#pragma once

#include <QByteArray>
#include <QString>

// The update procedure as the program runs it (facade, host signals, status slot) against one
// simulated bootloader on loopback that follows the protocol faithfully, so that any failure is a
// refusal of the file, never a fault of the device. Device table: one entry, flash 08000000 to
// 08010000 (end one past the flash), settings EEPROM 8000, QSPI 10000, bootloader ID 5.
namespace FwProcedureRig {

constexpr quint32 FlashStart = 0x08000000;
constexpr quint32 FlashEnd = 0x08010000;
constexpr int EepromSize = 0x8000;
constexpr int QspiSize = 0x10000;

struct Outcome
{
    bool result = false;
    bool timedOut = false;
    int changes = 0; // erase and write requests that reached the device (SE, WF, WE, QSPI write, QE)
    QByteArray flash;
    QString status; // the procedure's last status text
};

// The key the harnesses encrypt packages with (also in UPDATE_PACKAGE_KEY.CFG).
QByteArray key();
QByteArray iv();
// Writes `file` as `name` and runs the update slot on it with a fresh device.
Outcome update(const QString& name, const QByteArray& file, bool forceErase);

} // namespace FwProcedureRig
