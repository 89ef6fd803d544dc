/*
 * Builds the inputs of the action editor tests and turns their results into values that are easy
 * to compare. Records start zeroed and are poked by offset, while signal reports become short
 * strings. FileSlot joins a device list, a file manager and the slot widget: its constructor fills
 * the first two, load() shows the file in the widget, and local() and remote() read the stored
 * copies back.
 */
#include "actioneditortest.h"

#include "common/guitest.h"

#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include "common/testimage.h"

#include <QComboBox>
#include <QWidget>

#include <cstring>

namespace ActionTest {

TestTableFile record(uint16_t type)
{
    TestTableFile file(RecordSize, 1);
    file.pokeU16Le(0, 0, type);
    return file;
}

QByteArray bytes(const TestTableFile& record)
{
    return record.rowBytes(0);
}

QStringList reports(const QSignalSpy& spy)
{
    QStringList out;
    // The first letter is the changed flag and the second the valid flag, so a report of (false,
    // true) becomes "ft".
    for (const QList<QVariant>& args : spy)
        out << QString::fromLatin1(args.at(0).toBool() ? "t" : "f") +
                   QString::fromLatin1(args.at(1).toBool() ? "t" : "f");
    return out;
}

QString lastReport(const QSignalSpy& spy)
{
    const QStringList all = reports(spy);
    // "none" can't be mistaken for a pair, so a comparison fails with a readable text when no
    // signal came.
    return all.isEmpty() ? QStringLiteral("none") : all.last();
}

address_book_device_info_typedef candidate(uint16_t id, std::initializer_list<uint8_t> ip,
                                           const QString& description, const QString& output1,
                                           const QString& output2)
{
    address_book_device_info_typedef row;
    row.DeviceID = id;
    // As many octets are copied as the list holds, so callers pass exactly four.
    std::copy(ip.begin(), ip.end(), row.IpAddress);
    row.Description = description;
    row.OutputNames[0] = output1;
    row.OutputNames[1] = output2;
    row.NumOfOutputs = 2;
    return row;
}

void addDevice(NorvaDevices& devices, int macLast, uint16_t id, uint8_t typeOfDevice, uint16_t modelId,
               std::initializer_list<uint8_t> ip, const QString& description, const QString& relay1,
               const QString& relay2)
{
    NorvaDevice d;
    // macLast tells devices apart. Two calls with the same ID and different macLast values leave
    // two entries, which the candidate list test relies on.
    const unsigned char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, static_cast<unsigned char>(macLast)};
    std::memcpy(d.MacAddress, mac, 6);
    d.MacAddress_Str = NorvaDevices::ConvertMacAddressToString(mac);
    std::copy(ip.begin(), ip.end(), d.IpAddress);
    d.IpAddress_Str = NorvaDevices::ConvertIpAddressToString(d.IpAddress);
    std::memcpy(d.ConfigurationIpAddress, d.IpAddress, 4);
    d.DeviceID = id;
    d.TypeOfDevice = typeOfDevice;
    d.ModelID = modelId;
    d.Description = description;
    d.Relay1_Name = relay1;
    d.Relay2_Name = relay2;
    // Relay names count for door panels and I/O modules only. Other types get 0, even when names
    // are passed.
    d.NumOfRelayNames = (typeOfDevice == 0xBB || typeOfDevice == 0xCC) ? 2 : 0;
    devices.AddOrReplaceDevice(d);
}

// The extern declaration in the header gives this constant external linkage. Without it a const at
// namespace scope would be private to this source.
const QString kActionFile = QStringLiteral("action_settings__in1__status_changed_to_on__standby_state");

FileSlot::FileSlot(const QByteArray& local, const QByteArray& remote, bool withSite)
{
    // The test is for null, not for empty: an empty but non-null array still stores a file.
    if (!local.isNull()) {
        files.AddFile(kActionFile, local);
        files.UpdateFile(kActionFile, false, true, remote.isNull() ? local : remote);
    }
    if (withSite) {
        addDevice(devices, 1, 101, 0xBB, 18, {192, 168, 1, 101}, "Gate", "Lock", "Light");
        addDevice(devices, 2, 201, 0xAA, 17, {192, 168, 1, 201}, "Flat 1");
    }
}

void FileSlot::load(uint16_t model, SlotState state)
{
    const QByteArray image = TestImage(model, 2, 9, 0);
    // The header points into image, so image has to stay alive while the combo box is filled from
    // it.
    const auto* header = reinterpret_cast<const unsigned char*>(image.constData());
    const unsigned char ownIp[4] = {192, 168, 1, 100};
    slot.ClearWidget();
    if (state == SlotState::Standby)
        slot.FillActionsComboBox__StandbyState(header);
    else if (state == SlotState::Conversation)
        slot.FillActionsComboBox__ConversationAndRingingState(header);
    else
        slot.FillActionsComboBox__OutgoingCallStarted(header);
    slot.SetWidgetParameters_FromFile(100, ownIp, kActionFile, &devices, &files);
}

QByteArray FileSlot::local() const
{
    QByteArray l, r;
    files.Get_File(kActionFile, true, true, &l, &r);
    return l;
}

QByteArray FileSlot::remote() const
{
    QByteArray l, r;
    files.Get_File(kActionFile, true, true, &l, &r);
    return r;
}

QComboBox* FileSlot::chooser()
{
    // The chooser is found by object name, and the result is null if the widget has no such child.
    return slot.findChild<QComboBox*>(QStringLiteral("cmbAction"));
}

bool showEditor(QWidget* editor)
{
    editor->resize(781, 81);
    return GuiTest::showActive(editor);
}

} // namespace ActionTest
