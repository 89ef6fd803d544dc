#pragma once

#include <QByteArray>
#include <QString>

class SiteProgram;

// The steps the firmware update tests of the site tier take as the installer does, and what they
// read back from the simulated site.
namespace SiteUpdateSteps {
// `firmware` from the flash's start (0x08000000) as an Intel HEX file in the site's folder: its path,
// or an empty text when it could not be written.
QString writeHex(SiteProgram& site, const QString& name, const QByteArray& firmware);
// The flash of `device` as the simulator dumps it: empty for a device that never was in bootloader
// mode, "(no dump)" when the simulator could not dump (so that two failed dumps never compare equal
// to a flash).
QByteArray flashOf(SiteProgram& site, int device);
// Presses the "Update" button of the row of `id`; false when the row has none.
bool clickUpdate(SiteProgram& site, int id);
// Every device with one file per model: "Update One or More Devices" with Ctrl+Alt, `file` picked for
// the 8107s (model 16), "Update" pressed; false when a step could not be taken.
bool updateByModel(SiteProgram& site, const QString& file);
} // namespace SiteUpdateSteps
