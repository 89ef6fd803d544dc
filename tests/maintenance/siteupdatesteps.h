#pragma once

#include <QByteArray>
#include <QString>

class SiteProgram;
class form_update_one_or_more_devices;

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
// The update of one device from its row: `file` picked, the question answered yes.
bool updateFromRow(SiteProgram& site, int id, const QString& file);
// Chosen devices of one model: "Update One or More Devices" opened and `model` picked; the dialog, or
// null when it did not open.
form_update_one_or_more_devices* openChosenDevices(SiteProgram& site, const QString& model);
// Every device with one file per model: "Update One or More Devices" with Ctrl+Alt, `file` picked for
// the 8107s (model 16), "Update" pressed; false when a step could not be taken.
bool updateByModel(SiteProgram& site, const QString& file);
} // namespace SiteUpdateSteps
