#pragma once

#include "common/testtablefile.h"

#include "common/address_book_device_info_typedef.h"
#include "panels/actioneditorbase.h"
#include "panels/widget_action_settings.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QVector>

#include <cstdint>
#include <initializer_list>

class QComboBox;
class QWidget;

// Fixtures of the action editor tests: 512-byte records and 683-byte action files built from the
// documented layout with literal offsets, candidate devices and device lists.
namespace ActionTest {

constexpr int RecordSize = 512;
constexpr int FileSize = 683; // 160 header, one record, 11 trailer

// A zeroed record of `type` (u16 little-endian at 0), poked with TestTableFile's row pokes:
//   record(3).pokeU16Le(0, 2, 101).pokeText(0, 12, "Gate")
TestTableFile record(uint16_t type);
// The bytes of row 0 (the record).
QByteArray bytes(const TestTableFile& record);

// The (changed, valid) pairs a spy on ActionParameters_Changed caught, as "tt", "tf", "ft" ...
QStringList reports(const QSignalSpy& spy);
QString lastReport(const QSignalSpy& spy);

// A per-type editor over two records (the edited copy and the device's), with a spy on its reports.
template <class Editor, class Layout> struct EditorBench
{
    QByteArray edited;
    QByteArray device;
    Editor editor;
    QSignalSpy spy{&editor, &ActionEditorBase::ActionParameters_Changed};

    EditorBench(const TestTableFile& e, const TestTableFile& d) : edited(e.rowBytes(0)), device(d.rowBytes(0))
    {
    }
    Layout* editedRecord() { return reinterpret_cast<Layout*>(edited.data()); }
    Layout* deviceRecord() { return reinterpret_cast<Layout*>(device.data()); }
    void load() { editor.SetWidgetParameters(editedRecord(), deviceRecord()); }
    template <class T> T* child(const QByteArray& name)
    {
        return editor.template findChild<T*>(QString::fromLatin1(name));
    }
    // The warning label is shown (the test fails on a missing label through a null pointer check).
    bool warns(const QByteArray& label)
    {
        QLabel* l = child<QLabel>(label);
        return l && l->isVisibleTo(&editor);
    }
};

// A candidate row as the device list gives it.
address_book_device_info_typedef candidate(uint16_t id, std::initializer_list<uint8_t> ip,
                                           const QString& description, const QString& output1 = QString(),
                                           const QString& output2 = QString());

// A device record for a NorvaDevices list: type byte 0xAA intercom, 0xBB door panel, 0xCC I/O
// module, 0xDD audio intercom.
void addDevice(NorvaDevices& devices, int macLast, uint16_t id, uint8_t typeOfDevice, uint16_t modelId,
               std::initializer_list<uint8_t> ip, const QString& description,
               const QString& relay1 = QString(), const QString& relay2 = QString());

// The slot of the slot editor tests: input 1 in standby, of the device with ID 100 at
// 192.168.1.100.
extern const QString kActionFile;

enum class SlotState
{
    Standby,
    Conversation,
    Outgoing
};

// One slot stored as a device file, with a site around it: by default a door panel "Gate" (ID 101)
// with outputs "Lock" and "Light", and an intercom "Flat 1" (ID 201).
struct FileSlot
{
    NorvaDevices devices;
    NorvaDevice_FileManager files;
    widget_action_settings slot;
    QSignalSpy fileChanged{&slot, &widget_action_settings::FileChanged};
    QSignalSpy imageChanged{&slot, &widget_action_settings::EepromSection__ActionParametersChanged};

    // A null `local` holds no file; a null `remote` is the same as `local`.
    explicit FileSlot(const QByteArray& local, const QByteArray& remote = QByteArray(), bool withSite = true);
    // Clear, fill for the model and state, load from the file.
    void load(uint16_t model, SlotState state = SlotState::Standby);
    QByteArray local() const;
    QByteArray remote() const;
    QByteArray localRecord() const { return local().mid(160, RecordSize); }
    QComboBox* chooser();
    int rowOf(uint16_t type) const { return slot.rowTypes().indexOf(type); }
};

// Shows the editor in a top-level window of its own, active, so clicks and keys reach it.
bool showEditor(QWidget* editor);

} // namespace ActionTest
