#pragma once

#include <QString>

class NorvaDevices;
class QWidget;
class widget_options_base;

// What the two option-dialog frames (outdoor panels; intercoms and modules) do alike, whatever
// else their dialogs do apart.
namespace OptionDialogShared {

// The identity texts of a dialog that shows no device.
QString noDeviceIp();
QString noDeviceMac();

// The offline setting as a dialog reads it once, at construction.
bool offlineModeEnabled();

// The MAC text and the description of the device being loaded, from the device list (the no-device
// MAC and no description without a list).
void lookUpDevice(NorvaDevices* devices, unsigned short id, QString* mac, QString* description);

// The intercoms' hidden cloud binding code: a code put into the field must be whole; the code as
// loaded goes back as it came, whatever its length (a device not yet linked has none).
constexpr int BindingCodeLength = 32;
bool bindingCodeAcceptable(const QString& code, const QString& loaded);

// Takes the shared base panel out of `area` when it sits there, leaving it without a parent; when
// another dialog holds it by now, it stays where it is.
void releaseBasePanel(widget_options_base* base, QWidget* area);

} // namespace OptionDialogShared
