#pragma once

#include "registry/norvadevice_filemanager.h"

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

// The file table a dialog edits. Online the dialog's own, emptied at each load. Offline the device
// record's own table: a close that drops the edits gives its files back as loaded or last written, so
// a later "Apply All Changes" never writes what the installer discarded.
class DialogFileTable
{
public:
    explicit DialogFileTable(bool offline);
    DialogFileTable(const DialogFileTable&) = delete;
    DialogFileTable& operator=(const DialogFileTable&) = delete;
    // At each load; offline, null when the list holds no such device.
    NorvaDevice_FileManager* choose(NorvaDevices* devices, unsigned short id);
    NorvaDevice_FileManager* current() const { return m_files; }
    // After a successful write: the files as written are the device's.
    void commit();
    // A close that drops the edits.
    void dropEdits();

private:
    bool m_offline;
    NorvaDevice_FileManager m_own;
    NorvaDevice_FileManager* m_files;
    NorvaDevice_FileManager m_atLoad;
};

// Takes the shared base panel out of `area` when it sits there, leaving it without a parent; when
// another dialog holds it by now, it stays where it is.
void releaseBasePanel(widget_options_base* base, QWidget* area);

} // namespace OptionDialogShared
