// The devices' setting files as the setting panels read them: the table files through the bounded
// row accessor (160-byte header, rows of the table's size, 11-byte trailer), the address books as
// 1024-byte elements, the action files as 512-byte action records, and the device file table that
// holds them (local and remote copies, table rows).
//
// Input: the row size choice u8, then the file.
//
// Invariants: a file has rows only when its length is header, trailer and a whole number of rows;
// every read outside the rows or a field's width gives 0 or nothing; a text field never reads past
// its width; a read-only view refuses every write and changes nothing; an action record is only read
// when the file holds all of it.
#include "fuzzsupport.h"

#include "devicemodel/section__action_settings.h"
#include "registry/addressbookelement.h"
#include "common/devicetablefile.h"
#include "registry/norvadevice_filemanager.h"

#include <cstring>

using FuzzSupport::Input;

namespace {

// Row sizes of the tables the panels edit: apartments 172, SIP calls 48, cascade 68, users 44,
// access codes and RFID tags 32, address-book elements 1024, action records 512; and a few odd ones.
const quint32 kRowSizes[] = {172, 48, 68, 44, 32, 1024, 512, 1, 7, 171};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    Input in(data, size);
    const quint32 rowSize = kRowSizes[in.u8() % std::size(kRowSizes)];
    const QByteArray file = in.rest();
    const quint32 length = quint32(file.size());

    const DeviceTableFile view = DeviceTableFile::over(file, rowSize);
    const bool whole = length >= 171 && (length - 171) % rowSize == 0;
    FUZZ_CHECK(view.isWellFormed() == whole,
               QStringLiteral("%1 bytes with rows of %2").arg(length).arg(rowSize));
    FUZZ_CHECK(DeviceTableFile::shapeOf(length, rowSize) == view.shape(), "shape arithmetic");
    const quint32 rows = whole ? (length - 171) / rowSize : 0;
    FUZZ_CHECK(view.rowCount() == rows, "row count");
    FUZZ_CHECK(view.rowsInUse() <= rows, "rows in use");
    for (quint32 r = 0; r <= rows + 1 && r < 64; ++r) {
        const bool inside = r < rows;
        const QByteArray bytes = view.rowBytes(r);
        FUZZ_CHECK(inside ? bytes == file.mid(int(160 + r * rowSize), int(rowSize)) : bytes.isEmpty(),
                   "row bytes");
        for (quint32 offset : {0u, 1u, rowSize - 2, rowSize - 1, rowSize, rowSize + 5}) {
            for (quint32 width : {1u, 2u, 4u, 31u, 32u, 128u, 0xFFFFFFFFu}) {
                const bool fits = inside && quint64(offset) + width <= rowSize;
                const QByteArray field = view.bytesAt(r, offset, width);
                FUZZ_CHECK(fits ? field == file.mid(int(160 + r * rowSize + offset), int(width))
                                : field.isEmpty(),
                           "field bytes");
                const QByteArray text = view.textAt(r, offset, width);
                FUZZ_CHECK(quint64(text.size()) <= (fits ? width : 0) && !text.contains('\0'), "text field");
                view.deviceTextAt(r, offset, width);
            }
            view.byteAt(r, offset);
            view.uint16LeAt(r, offset);
            view.uint16BeAt(r, offset);
            view.uint32LeAt(r, offset);
        }
    }
    DeviceTableFile readOnly = DeviceTableFile::over(file, rowSize);
    FUZZ_CHECK(!readOnly.setByteAt(0, 0, 1) && !readOnly.clearRow(0) && !readOnly.setTextAt(0, 0, 4, "abc"),
               "a read-only view took a write");

    // A writable copy: writes stay inside their row and field.
    QByteArray copy = file;
    DeviceTableFile writable = DeviceTableFile::over(&copy, rowSize);
    const quint32 row = rows ? in.u8() % rows : 0;
    const bool written = writable.setTextAt(row, 0, qMin<quint32>(rowSize, 8), "ab");
    FUZZ_CHECK(written == (rows > 0 && rowSize >= 3), "text write");
    if (written) {
        FUZZ_CHECK(copy.left(int(160 + row * rowSize)) == file.left(int(160 + row * rowSize)) &&
                       copy.mid(int(160 + row * rowSize + qMin<quint32>(rowSize, 8))) ==
                           file.mid(int(160 + row * rowSize + qMin<quint32>(rowSize, 8))),
                   "a write reached outside its field");
    }

    // Address books: every element as the book's list reads it.
    if (rowSize == AddressBookElement::Size && whole) {
        for (quint32 r = 0; r < rows && r < 8; ++r) {
            AddressBookElement element;
            std::memcpy(element.Data, view.rowData(r), AddressBookElement::Size);
            AddressBookElement::isKnownType(element.type());
            element.isEmpty();
            element.textAt(AddressBookElement::Device::Description,
                           AddressBookElement::Device::DescriptionSize);
            element.textAt(AddressBookElement::Url::Url_, AddressBookElement::Url::TextSize);
            element.ipTextAt(AddressBookElement::Device::IpAddress);
            element.sipDirectText();
            element.textAt(element.usernameOffset(), AddressBookElement::Url::CredentialSize);
            element.textAt(element.passwordOffset(), AddressBookElement::Url::CredentialSize);
        }
    }

    // Action files: the record after the header, bound only when the file holds it whole.
    {
        QByteArray buffer = file;
        section__action_settings action;
        action.Init(reinterpret_cast<unsigned char*>(buffer.data()), length, 160);
        const bool bound = length >= 160 + 512;
        FUZZ_CHECK((action.Get_Action__Disabled_Settings() != nullptr) == bound, "action record bound");
        action.Get_ActionType();
        action.Get_Action__SendHttpRequest_Settings();
        action.Get_Action__StartSipDirectCall_Settings();
        FUZZ_CHECK(buffer == file, "reading an action record changed it");
    }

    // The device file table the panels take the files from.
    NorvaDevice_FileManager files;
    files.AddFile(QStringLiteral("users_table"), file);
    unsigned char* local = nullptr;
    unsigned char* remote = nullptr;
    uint32_t tableLength = 0;
    files.Get_FileTable_Rows(QStringLiteral("users_table"), true, true, &local, &remote, &tableLength);
    FUZZ_CHECK(tableLength <= (length >= 171 ? length - 171 : 0),
               "table rows longer than the file's row area");
    files.Get_FileTable_TotalNumOfRows(QStringLiteral("users_table"), rowSize);
    files.Get_FileTable_Local_NumberOfElements(QStringLiteral("users_table"), rowSize);
    files.Is_FileTable_Local_Empty(QStringLiteral("users_table"));
    const DeviceTableFile held =
        DeviceTableFile::over(&files, QStringLiteral("users_table"), DeviceTableFile::Copy::Remote, rowSize);
    FUZZ_CHECK(held.rowCount() == rows, "the held copy has the file's rows");
    return 0;
}
