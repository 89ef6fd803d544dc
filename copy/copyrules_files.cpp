// The adjustments the intercom rules make to the files they carry: address-book rows that would
// make the target call itself or drive outputs it does not have, and actions aimed at the target.
#include "copyrules.h"

#include "common/devicetablefile.h"
#include "common/genlib_address.h"
#include "devicemodel/section__action_settings.h"

#include <QCoreApplication>

namespace CopyRules {

namespace {

constexpr uint16_t kLocalOutput = 6;

// The used rows of a whole book: the leading run of rows whose type is neither 0 nor 255.
uint32_t usedRows(const DeviceTableFile& rows)
{
    uint32_t used = 0;
    while (used < rows.rowCount()) {
        const uint16_t type = rows.uint16LeAt(used, 0);
        if (type == 0 || type == 255)
            break;
        ++used;
    }
    return used;
}

// Moves the used rows after `row` up by one and clears the last used row.
void removeRow(DeviceTableFile& rows, uint32_t row, uint32_t* used)
{
    for (uint32_t r = row; r + 1 < *used; ++r)
        rows.setBytesAt(r, 0, rows.rowBytes(r + 1));
    rows.clearRow(*used - 1);
    --*used;
}

} // namespace

bool adjustAddressBook(QByteArray* book, BookAdjustment adjustment, unsigned short targetId, QString* error)
{
    if (adjustment == BookAdjustment::None)
        return true;
    DeviceTableFile rows = DeviceTableFile::over(book, AddressBookRowSize);
    if (!rows.isWellFormed()) {
        if (error)
            *error =
                rows.shape() == DeviceTableFile::Shape::PartialRow
                    ? QCoreApplication::translate("CopyRules", "it does not hold a whole number of rows.")
                    : QCoreApplication::translate("CopyRules", "it is shorter than its header and trailer.");
        return false;
    }
    uint32_t used = usedRows(rows);
    if (adjustment == BookAdjustment::RemoveOwnRow) {
        for (uint32_t r = used; r-- > 0;) {
            if (rows.uint16LeAt(r, 2) == targetId) {
                removeRow(rows, r, &used);
                break;
            }
        }
        return true;
    }
    for (uint32_t r = 0; r < used;) {
        if (rows.uint16LeAt(r, 0) == kLocalOutput)
            removeRow(rows, r, &used);
        else
            ++r;
    }
    return true;
}

bool adjustActionFile(QByteArray* file, unsigned short targetId, const QString& targetIp, QString* error)
{
    if (file->size() < ActionRecordOffset + ActionRecordSize) {
        if (error)
            *error = QCoreApplication::translate("CopyRules", "it is too short to hold its action.");
        return false;
    }
    section__action_settings record;
    record.Init(reinterpret_cast<unsigned char*>(file->data()), uint32_t(file->size()), ActionRecordOffset);
    DisableActionTargetingDevice(record, targetId, targetIp);
    return true;
}

} // namespace CopyRules

void DisableActionTargetingDevice(section__action_settings& record, quint16 deviceId, QString deviceIp)
{
    quint16 aimedId = 0;
    QString aimedIp;
    switch (record.Get_ActionType()) {
    case section__action_settings::ACTION_TYPE__TRIG_REMOTE_RELAY: {
        const auto* action = record.Get_Action__TrigRemoteRelay_Settings();
        aimedId = action->RemoteDeviceId;
        aimedIp = GENLIB__IpAddressToString(action->RemoteDeviceIp);
        break;
    }
    case section__action_settings::ACTION_TYPE__START_INTERCOM_CALL: {
        const auto* action = record.Get_Action__StartIntercomCall_Settings();
        aimedId = action->IntercomId;
        aimedIp = GENLIB__IpAddressToString(action->IntercomIp);
        break;
    }
    default:
        return;
    }
    if (aimedId == deviceId && aimedIp == deviceIp)
        record.Set_Action__Disabled_Settings();
}
