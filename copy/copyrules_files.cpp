// The adjustments the intercom rules make to the files they carry: address-book rows that would
// make the target call itself or drive outputs it does not have, and actions aimed at the target.
#include "copyrules.h"

#include "devicemodel/section__action_settings.h"
#include "registry/genlib_address.h"

#include <QCoreApplication>

#include <cstring>

namespace CopyRules {

namespace {

constexpr uint16_t kLocalOutput = 6;

uint16_t le16(const char* p)
{
    return static_cast<uint16_t>(uchar(p[0]) | (uchar(p[1]) << 8));
}

// The rows of a whole book, over its bytes; every access stays inside the rows.
class BookRows
{
public:
    explicit BookRows(QByteArray* book) : m_book(book)
    {
        m_rows = (book->size() - AddressBookHeaderSize - AddressBookTrailerSize) / AddressBookRowSize;
        m_used = 0;
        while (m_used < m_rows && type(m_used) != 0 && type(m_used) != 255)
            ++m_used;
    }

    int used() const { return m_used; }
    uint16_t type(int row) const { return le16(at(row)); }
    uint16_t deviceId(int row) const { return le16(at(row) + 2); }

    // Moves the used rows after `row` up by one and clears the last used row.
    void remove(int row)
    {
        char* rows = m_book->data() + AddressBookHeaderSize;
        std::memmove(rows + row * AddressBookRowSize, rows + (row + 1) * AddressBookRowSize,
                     size_t(m_used - row - 1) * AddressBookRowSize);
        std::memset(rows + (m_used - 1) * AddressBookRowSize, 0, AddressBookRowSize);
        --m_used;
    }

private:
    const char* at(int row) const
    {
        return m_book->constData() + AddressBookHeaderSize + row * AddressBookRowSize;
    }

    QByteArray* m_book;
    int m_rows = 0;
    int m_used = 0;
};

} // namespace

bool adjustAddressBook(QByteArray* book, BookAdjustment adjustment, unsigned short targetId, QString* error)
{
    if (adjustment == BookAdjustment::None)
        return true;
    const int frame = AddressBookHeaderSize + AddressBookTrailerSize;
    if (book->size() < frame) {
        if (error)
            *error = QCoreApplication::translate("CopyRules", "it is shorter than its header and trailer.");
        return false;
    }
    if ((book->size() - frame) % AddressBookRowSize != 0) {
        if (error)
            *error = QCoreApplication::translate("CopyRules", "it does not hold a whole number of rows.");
        return false;
    }
    BookRows rows(book);
    if (adjustment == BookAdjustment::RemoveOwnRow) {
        for (int r = rows.used() - 1; r >= 0; --r) {
            if (rows.deviceId(r) == targetId) {
                rows.remove(r);
                break;
            }
        }
        return true;
    }
    for (int r = 0; r < rows.used();) {
        if (rows.type(r) == kLocalOutput)
            rows.remove(r);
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
