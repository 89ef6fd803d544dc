#include "genlib_tablerows.h"

#include "devicetablefile.h"
#include "genlib_address.h"

#include "common/devicetextcodec.h"
#include "platform/lumaqlog.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstring>

namespace {

constexpr uint32_t kHeader = DeviceTableFile::HeaderSize;
constexpr uint32_t kFrame = DeviceTableFile::FrameSize; // header + trailer
constexpr uint32_t kSipRow = 48;
constexpr uint32_t kApartmentRow = 172;
constexpr uint32_t kUserRow = 44;
constexpr uint32_t kCodeRow = 32;
constexpr uint32_t kActionSize = 512;
constexpr uint32_t kAddressBookElement = 1024;
constexpr uint32_t kNameField = 128;

uint16_t le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void setLe16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool rowIsZero(const unsigned char* row, uint32_t size)
{
    for (uint32_t i = 0; i < size; ++i) {
        if (row[i] != 0)
            return false;
    }
    return true;
}

uint32_t rowsInUse(const unsigned char* rows, uint32_t rowSize, uint32_t capacity)
{
    if (!rows)
        return 0;
    for (uint32_t r = 0; r < capacity; ++r) {
        if (rowIsZero(rows + size_t(r) * rowSize, rowSize))
            return r;
    }
    return capacity;
}

// A NUL-terminated text of at most `max` bytes.
QByteArray boundedText(const unsigned char* p, uint32_t max)
{
    const char* c = reinterpret_cast<const char*>(p);
    return QByteArray(c, int(qstrnlen(c, max)));
}

QByteArray givenName(const char* name)
{
    if (!name)
        return QByteArray();
    return QByteArray(name, int(qstrnlen(name, kNameField - 1)));
}

void writeName(unsigned char* field, const QByteArray& name)
{
    std::memset(field, 0, kNameField);
    std::memcpy(field, name.constData(), size_t(qMin<int>(name.size(), int(kNameField) - 1)));
}

unsigned char* tableRows(QByteArray& file, uint32_t rowSize, uint32_t* rowCount)
{
    DeviceTableFile table = DeviceTableFile::over(&file, rowSize);
    if (rowCount)
        *rowCount = table.rowCount();
    return table.rowCount() > 0 ? table.rowDataForWrite(0) : nullptr;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Field places of a device reference in an action record or address-book element.
struct TargetLayout
{
    uint32_t id;
    uint32_t ip;
    uint32_t name;
};
constexpr TargetLayout kDeviceTarget = {2, 4, 8};  // actions 5, 6; elements 1, 2
constexpr TargetLayout kOutputTarget = {2, 8, 12}; // action 3; element 3 (relay number at 4)
constexpr uint32_t kRelayNumber = 4;
constexpr uint32_t kRelayName = 140;

bool targets(const unsigned char* rec, const TargetLayout& l, unsigned short id, const unsigned char ip[4],
             const QByteArray& name)
{
    return le16(rec + l.id) == id && std::memcmp(rec + l.ip, ip, 4) == 0 &&
           boundedText(rec + l.name, kNameField) == name;
}

bool sameTarget(unsigned short oldId, const unsigned char oldIp[4], const QByteArray& oldName,
                unsigned short newId, const unsigned char newIp[4], const QByteArray& newName)
{
    return oldId == newId && std::memcmp(oldIp, newIp, 4) == 0 && oldName == newName;
}

bool replaceIn(unsigned char* rec, const TargetLayout& l, unsigned short oldId, const unsigned char oldIp[4],
               const QByteArray& oldName, unsigned short newId, const unsigned char newIp[4],
               const QByteArray& newName)
{
    if (!targets(rec, l, oldId, oldIp, oldName))
        return false;
    setLe16(rec + l.id, newId);
    std::memcpy(rec + l.ip, newIp, 4);
    writeName(rec + l.name, newName);
    return true;
}

bool updateRelayNameIn(unsigned char* rec, unsigned short id, const unsigned char ip[4],
                       const QByteArray& name, const char* relay1Name, const char* relay2Name)
{
    if (!targets(rec, kOutputTarget, id, ip, name))
        return false;
    const uint32_t relay = le32(rec + kRelayNumber);
    const char* wanted = relay == 1 ? relay1Name : relay == 2 ? relay2Name : nullptr;
    if (relay != 1 && relay != 2)
        return false;
    const QByteArray text = givenName(wanted);
    if (boundedText(rec + kRelayName, kNameField) == text)
        return false;
    writeName(rec + kRelayName, text);
    return true;
}

// The rows of an address book, as its editor counts them: whole rows between header and trailer.
uint32_t addressBookRows(const QByteArray* file)
{
    return file ? DeviceTableFile::rowCountOf(uint32_t(file->size()), kAddressBookElement) : 0;
}

void removeOrphans(const char* function, const unsigned char* usersRows, uint32_t usersCapacity,
                   unsigned char* rows, uint32_t capacity, uint32_t ownerOffset)
{
    const uint32_t users = rowsInUse(usersRows, kUserRow, usersCapacity);
    const QString emptyLine = QStringLiteral("%1    TABELLA VUOTA, ESCO SUBITO").arg(QLatin1String(function));
    const QString fullLine =
        QStringLiteral("%1     TABELLA PIENA, ATTENZIONE POSSIBILE ERRORE").arg(QLatin1String(function));
    for (;;) {
        const uint32_t inUse = rowsInUse(rows, kCodeRow, capacity);
        if (inUse == 0) {
            qCDebug(lumaqDebug).noquote() << emptyLine;
            return;
        }
        if (inUse == capacity)
            qCDebug(lumaqDebug).noquote() << fullLine;
        bool deleted = false;
        for (uint32_t r = 0; r < inUse && !deleted; ++r) {
            const uint16_t owner = le16(rows + size_t(r) * kCodeRow + ownerOffset);
            bool found = false;
            for (uint32_t u = 0; u < users && !found; ++u)
                found = le16(usersRows + size_t(u) * kUserRow + 2) == owner;
            if (!found) {
                GENLIB__Delete_FileTable_Local_Row(rows, kCodeRow, r, capacity);
                deleted = true;
            }
        }
        if (!deleted)
            return;
    }
}

} // namespace

QByteArray GENLIB__Get_FileTableRows(const QByteArray& tableFile)
{
    if (uint32_t(tableFile.size()) < kFrame)
        return QByteArray();
    return tableFile.mid(int(DeviceTableFile::HeaderSize),
                         int(DeviceTableFile::rowAreaSizeOf(uint32_t(tableFile.size()))));
}

unsigned char* GENLIB__Get_TableSipAddressBook_Rows(QByteArray& tableFile, uint32_t* rowCount)
{
    return tableRows(tableFile, kSipRow, rowCount);
}

unsigned char* GENLIB__Get_TableApartments_Rows(QByteArray& tableFile, uint32_t* rowCount)
{
    return tableRows(tableFile, kApartmentRow, rowCount);
}

unsigned char GENLIB__Get_TableSipAddressBookElement__Type(const unsigned char* rows, uint32_t index)
{
    if (!rows)
        return 0;
    const unsigned char* row = rows + size_t(index) * kSipRow;
    if (row[0] == 0)
        return 0;
    return row[33] == 1 ? 2 : 1;
}

QString GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(const unsigned char* rows,
                                                                                uint32_t index)
{
    switch (GENLIB__Get_TableSipAddressBookElement__Type(rows, index)) {
    case 2: {
        const unsigned char* row = rows + size_t(index) * kSipRow;
        return QString::asprintf("%d.%d.%d.%d:%d", row[0], row[1], row[2], row[3], row[4] * 256 + row[5]);
    }
    case 1:
        return QString::fromLatin1(boundedText(rows + size_t(index) * kSipRow, 32));
    default:
        qCDebug(lumaqDebug) << "ERROR IN GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall     0";
        return QStringLiteral("0");
    }
}

void GENLIB__Clear_TableSipAddressBookElement(unsigned char* rows, uint32_t index)
{
    if (!rows)
        return;
    unsigned char* row = rows + size_t(index) * kSipRow;
    std::memset(row, 0, 32);
    row[33] = 0;
}

void GENLIB__Set_TableSipAddressBookElement__SipID(unsigned char* rows, const QString& text, uint32_t index)
{
    if (!rows)
        return;
    const QByteArray bytes = text.left(30).toLatin1();
    unsigned char* row = rows + size_t(index) * kSipRow;
    std::memset(row, 0, 32);
    row[33] = 0;
    std::memcpy(row, bytes.constData(), size_t(bytes.size()));
}

void GENLIB__Set_TableSipAddressBookElement__DirectIpAndPort(unsigned char* rows, const QString& text,
                                                             uint32_t index)
{
    if (!rows)
        return;
    unsigned char ip[4];
    unsigned short port = 5060;
    if (!GENLIB__ParseIpAddressAndPort(text, ip, &port))
        return;
    unsigned char* row = rows + size_t(index) * kSipRow;
    std::memset(row, 0, 32);
    row[33] = 1;
    std::memcpy(row, ip, 4);
    row[4] = static_cast<unsigned char>(port >> 8);
    row[5] = static_cast<unsigned char>(port & 0xFF);
}

bool GENLIB__Replace_DeviceIdAndIp_InTableApartments(QByteArray* tableFile, unsigned short oldId,
                                                     const unsigned char oldIp[4], unsigned short newId,
                                                     const unsigned char newIp[4])
{
    if (!tableFile || (oldId == newId && std::memcmp(oldIp, newIp, 4) == 0))
        return false;
    if (uint32_t(tableFile->size()) < kFrame)
        return false;
    const uint32_t rows = (uint32_t(tableFile->size()) - kFrame) / kApartmentRow;
    if (rows == 0)
        return false;
    bool changed = false;
    unsigned char* base = reinterpret_cast<unsigned char*>(tableFile->data()) + kHeader;
    for (uint32_t r = 0; r < rows; ++r) {
        unsigned char* row = base + size_t(r) * kApartmentRow;
        // A count above 16 would reach into the next row: only the 16 entries of the row are read.
        const int count = qMin<int>(row[40], 16);
        if (row[0] == 0 || count == 0)
            continue;
        for (int k = 0; k < count; ++k) {
            unsigned char* entry = row + 44 + 8 * k;
            if (le16(entry) == oldId && std::memcmp(entry + 2, oldIp, 4) == 0) {
                setLe16(entry, newId);
                std::memcpy(entry + 2, newIp, 4);
                changed = true;
            }
        }
    }
    return changed;
}

unsigned char GENLIB__ValidateApartmentNumber(const QString& text, bool leadingZeroAllowed, QString* message,
                                              const unsigned char* rows, uint32_t rowCount)
{
    auto fail = [&](unsigned char code, const char* msg) {
        if (message)
            *message = tr(msg);
        return code;
    };
    if (text.isEmpty())
        return fail(3, QT_TRANSLATE_NOOP("QObject", "Apt No. cannot be blank"));
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F')))
            return fail(1, QT_TRANSLATE_NOOP("QObject", "Apt No. contains forbidden characters"));
    }
    if (!leadingZeroAllowed && text.at(0) == QLatin1Char('0'))
        return fail(2, QT_TRANSLATE_NOOP("QObject", "Apt No. can't start with a '0', please update fw"));
    if (text.size() > 6)
        return fail(4, QT_TRANSLATE_NOOP("QObject", "Apt No. must be 1 to 6 characters"));
    const QByteArray bytes = DeviceTextCodec::toDevice(text);
    for (uint32_t r = 0; rows && r < rowCount; ++r) {
        const unsigned char* row = rows + size_t(r) * kApartmentRow;
        if (row[0] != 0 && boundedText(row, 8) == bytes)
            return fail(5, QT_TRANSLATE_NOOP("QObject", "Apt No. already used"));
    }
    if (message)
        message->clear();
    return 0;
}

unsigned char GENLIB__ValidateApartmentName(const QString& text, QString* message, const unsigned char* rows,
                                            uint32_t rowCount)
{
    auto fail = [&](unsigned char code, const char* msg) {
        if (message)
            *message = tr(msg);
        return code;
    };
    if (text.size() > 31)
        return fail(1, QT_TRANSLATE_NOOP("QObject", "Name must be at 1 to 31 characters"));
    const QByteArray bytes = DeviceTextCodec::toDevice(text);
    for (uint32_t r = 0; rows && r < rowCount; ++r) {
        const unsigned char* row = rows + size_t(r) * kApartmentRow;
        if (row[0] != 0 && boundedText(row + 8, 32) == bytes)
            return fail(2, QT_TRANSLATE_NOOP("QObject", "Name already used"));
    }
    bool blank = true;
    for (const QChar c : text)
        blank = blank && c == QLatin1Char(' ');
    if (blank)
        return fail(3, QT_TRANSLATE_NOOP("QObject", "Name cannot be blank"));
    if (message)
        message->clear();
    return 0;
}

void GENLIB__Delete_FileTable_Local_Row(unsigned char* rows, uint32_t rowSize, uint32_t rowIndex,
                                        uint32_t rowCapacity)
{
    const uint32_t inUse = rowsInUse(rows, rowSize, rowCapacity);
    if (rowCapacity == 0 || inUse == 0 || rowSize == 0) {
        qCDebug(lumaqDebug) << "GENLIB__Delete_FileTable_Local_Row  NESSUN ELEMENTO NEL FILE";
        return;
    }
    if (rowIndex >= inUse) {
        qCDebug(lumaqDebug) << "GENLIB__Delete_FileTable_Local_Row  L'INDICE RIGA SUPERA IL NUMERO ELEMENTI";
        return;
    }
    unsigned char* target = rows + size_t(rowIndex) * rowSize;
    const size_t tail = size_t(inUse - rowIndex - 1) * rowSize;
    std::memmove(target, target + rowSize, tail);
    std::memset(rows + size_t(inUse - 1) * rowSize, 0, rowSize);
}

void GENLIB__RemoveOrphanRowsFromAccessCodesTable(const unsigned char* usersRows, uint32_t usersCapacity,
                                                  unsigned char* codeRows, uint32_t codeCapacity)
{
    removeOrphans("GENLIB__RemoveOrphanRowsFromAccessCodesTable", usersRows, usersCapacity, codeRows,
                  codeCapacity, 14);
}

void GENLIB__RemoveOrphanRowsFromTagsTable(const unsigned char* usersRows, uint32_t usersCapacity,
                                           unsigned char* tagRows, uint32_t tagCapacity)
{
    removeOrphans("GENLIB__RemoveOrphanRowsFromTagsTable", usersRows, usersCapacity, tagRows, tagCapacity, 6);
}

bool GENLIB__Action_ClearIfTargetsDevice(unsigned short deviceId, unsigned char* record)
{
    if (!record)
        return false;
    const uint16_t type = le16(record);
    if ((type != 3 && type != 5 && type != 6) || le16(record + 2) != deviceId)
        return false;
    std::memset(record, 0, kActionSize);
    setLe16(record, 1);
    return true;
}

bool GENLIB__Action_ReplaceTargetDevice(unsigned short oldId, const unsigned char oldIp[4],
                                        const char* oldName, unsigned short newId,
                                        const unsigned char newIp[4], const char* newName,
                                        unsigned char* record)
{
    if (!record)
        return false;
    const QByteArray from = givenName(oldName);
    const QByteArray to = givenName(newName);
    if (sameTarget(oldId, oldIp, from, newId, newIp, to))
        return false;
    switch (le16(record)) {
    case 5:
    case 6:
        return replaceIn(record, kDeviceTarget, oldId, oldIp, from, newId, newIp, to);
    case 3:
        return replaceIn(record, kOutputTarget, oldId, oldIp, from, newId, newIp, to);
    default:
        return false;
    }
}

bool GENLIB__Action_UpdateRemoteRelayName(unsigned short deviceId, const unsigned char ip[4],
                                          const char* name, const char* relay1Name, const char* relay2Name,
                                          unsigned char* record)
{
    if (!record || le16(record) != 3)
        return false;
    return updateRelayNameIn(record, deviceId, ip, givenName(name), relay1Name, relay2Name);
}

bool GENLIB__AddressBook_ReplaceTargetDevice(unsigned short oldId, const unsigned char oldIp[4],
                                             const char* oldName, unsigned short newId,
                                             const unsigned char newIp[4], const char* newName,
                                             QByteArray* addressBookFile)
{
    const QByteArray from = givenName(oldName);
    const QByteArray to = givenName(newName);
    const uint32_t elements = addressBookRows(addressBookFile);
    if (sameTarget(oldId, oldIp, from, newId, newIp, to) || elements == 0)
        return false;
    bool changed = false;
    unsigned char* base = reinterpret_cast<unsigned char*>(addressBookFile->data()) + kHeader;
    for (uint32_t i = 0; i < elements; ++i) {
        unsigned char* e = base + size_t(i) * kAddressBookElement;
        const uint16_t type = le16(e);
        if (type == 1 || type == 2)
            changed |= replaceIn(e, kDeviceTarget, oldId, oldIp, from, newId, newIp, to);
        else if (type == 3)
            changed |= replaceIn(e, kOutputTarget, oldId, oldIp, from, newId, newIp, to);
    }
    return changed;
}

bool GENLIB__AddressBook_UpdateRemoteRelayName(unsigned short deviceId, const unsigned char ip[4],
                                               const char* name, const char* relay1Name,
                                               const char* relay2Name, QByteArray* addressBookFile)
{
    const uint32_t elements = addressBookRows(addressBookFile);
    if (elements == 0)
        return false;
    const QByteArray target = givenName(name);
    bool changed = false;
    unsigned char* base = reinterpret_cast<unsigned char*>(addressBookFile->data()) + kHeader;
    for (uint32_t i = 0; i < elements; ++i) {
        unsigned char* e = base + size_t(i) * kAddressBookElement;
        if (le16(e) == 3)
            changed |= updateRelayNameIn(e, deviceId, ip, target, relay1Name, relay2Name);
    }
    return changed;
}
