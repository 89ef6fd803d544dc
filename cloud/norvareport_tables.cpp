// The table-like parts of a device in the site report: the per-button SIP address books of the
// outdoor panels, the intercom address books, the users, RFID keys and access codes.
#include "norvareport.h"

#include "common/devicetablefile.h"
#include "common/genlib_address.h"
#include "common/genlib_tablerows.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"

#include <QXmlStreamWriter>

#include <memory>

namespace {

// Size of one address book row; the field offsets used in Write_AddressBookItems all stay below
// it.
const quint32 AddressBookElementBytes = 1024;

// Pairs the type number stored in a row's first two bytes with the text written in the item's Type
// element.
struct AddressBookType
{
    quint16 type;
    const char* name;
};

// The numbers have a gap between 6 and 16, so the table is searched by value rather than indexed.
// The switch in Write_AddressBookItems has a case for each of these types; a new type needs an
// entry in both places, or its item comes out without a name or without its fields.
const AddressBookType AddressBookTypes[] = {
    {1, "NorvaVideoDoorPanel"}, {2, "NorvaIntercom"}, {3, "NorvaDeviceSingleOutput"}, {4, "RtspCamera"},
    {5, "SipDevice"}, {6, "LocalOutput"}, {16, "ThirdPartyWebIntegration"}, {17, "SipDeviceDirect"},
};

// This text goes into the report itself, as an XML comment before ClientToUseId for types 5 and
// 17. XML forbids two hyphens in a row inside a comment, so keep them out when editing it.
const char* const SipClientComment =
    "(SipClientToUseId SPECIFICA L'ID DEL CLIENT CHE DEVO UTILIZZARE PER FARE LA CHIAMATA SIP)";

} // namespace

// Copies the caller's rows, so the result no longer depends on their memory. The caller must
// supply count * rowSize readable bytes: 3 rows of 44 put 132 bytes between header and trailer.
// The same row size has to be given to DeviceTableFile::over afterwards, or the rows would be cut
// at the wrong places.
QByteArray NorvaReport::framedRows(const unsigned char* rows, quint32 count, quint32 rowSize)
{
    // The rows between an empty header and trailer: read through the bounded table view.
    QByteArray file(int(DeviceTableFile::HeaderSize), '\0');
    // Null rows or a zero count leave just the header and trailer, a file with no row data.
    if (rows && count > 0)
        file.append(reinterpret_cast<const char*>(rows), int(count * rowSize));
    file.append(int(DeviceTableFile::TrailerSize), '\0');
    return file;
}

// Loads a raw image into a Panel object and lets that class locate the button count, types and
// targets, so no image offsets appear here. Panel can be any class offering the getters used
// below.
template <class Panel> void NorvaReport::writeButtonSipAddressBook(const unsigned char* image, quint32 size)
{
    auto panel = std::make_unique<Panel>();
    // Set_EepromMapData receives a bare pointer without a length, so the size has to be compared
    // first. When it is too small nothing is written, not even an empty SipAddressBook or the
    // template lines.
    if (size < panel->Get_EepromMapSize())
        return; // never copy past the caller's image
    panel->Set_EepromMapData(image);
    const int buttons = panel->Get_NumberOfButtons();
    writeSipAddressBook(buttons, [&](int i) { return panel->Get_SipAddressBookElement__Type(uint16_t(i)); },
                        [&](int i) { return panel->Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t(i)); });
}

// Shared by the panels with per-button entries and those with apartment tables: the callbacks hide
// where an entry is stored. Both are called before this method returns, so they may capture the
// caller's locals by reference. target is asked only for entries whose type is 1 or 2.
void NorvaReport::writeSipAddressBook(int buttons, const std::function<int(int)>& type,
                                      const std::function<QString(int)>& target)
{
    // A template gets a fixed block of five lines, the title and four empty ones, whatever the
    // number of buttons; the callbacks are not used.
    if (m_type == REPORT_TYPE__PARAMETERS_TEMPLATE) {
        Write_TemplateLine(QStringLiteral("SIP_ADDRESS_BOOK"));
        for (int i = 0; i < 4; ++i)
            Write_TemplateLine(QString());
        return;
    }
    // m_writer is dereferenced only past this check, so the order of the two matters.
    if (!writesElements())
        return;
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("SipAddressBook"));
    for (int i = 0; i < buttons; ++i) {
        const int t = type(i);
        // Other types are skipped, but Id keeps the original index: types 0, 1, 2 give two Button
        // elements with Ids 1 and 2. Position and Id can therefore differ, which matters to
        // Read_SipAddressBookButton, as it picks a child by position.
        if (t != 1 && t != 2)
            continue;
        w.writeStartElement(QStringLiteral("Button"));
        w.writeTextElement(QStringLiteral("Id"), QString::number(i));
        w.writeTextElement(QStringLiteral("EnableCallFromThisButton"), QStringLiteral("YES"));
        w.writeTextElement(QStringLiteral("SipCallType"), t == 1 ? QStringLiteral("BySipID")
                                                                 : QStringLiteral("ByDirectIpAndPort"));
        // The element name depends on the type. Read_SipAddressBookButton looks for
        // SipUserIdToCall alone, so a button called by direct address and port yields no third
        // value there.
        w.writeTextElement(t == 1 ? QStringLiteral("SipUserIdToCall") : QStringLiteral("SipDirectIpAndPortToCall"),
                           target(i));
        w.writeEndElement();
    }
    w.writeEndElement();
}

void NorvaReport::Write_SipAddressBook__8107(const unsigned char* image)
{
    // The size is a constant, not measured from the pointer: the caller's image must really hold
    // 32768 bytes.
    writeButtonSipAddressBook<Eeprom_OutdoorPanel__8107>(image, 32768);
}

void NorvaReport::Write_SipAddressBook__8109(const unsigned char* image)
{
    // Here the image must hold 131072 bytes, four times as many as for the 8107.
    writeButtonSipAddressBook<Eeprom_OutdoorPanel__8109>(image, 131072);
}

void NorvaReport::Write_SipAddressBook__8101(const unsigned char* image)
{
    writeButtonSipAddressBook<Eeprom_OutdoorPanel__8101>(image, 131072);
}

// The apartment count sets how many entries are looked at. Apartment rows are 172 bytes and SIP
// rows 48; sipRows must hold sipCount of them.
void NorvaReport::writeApartmentSipAddressBook(const unsigned char* apartments, quint32 apartmentCount,
                                               const unsigned char* sipRows, quint32 sipCount)
{
    // Apartment row i calls SIP row i; a row not in use, or without a SIP row, has no entry.
    const QByteArray apartmentFile = framedRows(apartments, apartmentCount, 172);
    const DeviceTableFile apartmentTable = DeviceTableFile::over(apartmentFile, 172);
    const QByteArray sipFile = framedRows(sipRows, sipCount, 48);
    // Points at SIP row 0, just past the header, inside sipFile's buffer; sipFile must stay alive
    // and unchanged until writeSipAddressBook returns.
    const unsigned char* sip = reinterpret_cast<const unsigned char*>(sipFile.constData()) + DeviceTableFile::HeaderSize;
    writeSipAddressBook(
        int(apartmentTable.rowCount()),
        [&](int i) {
            // Returning 0 makes writeSipAddressBook skip the entry, so target never reads a SIP
            // row past the end. With 3 apartments and 2 SIP rows, apartment 2 stops here before
            // the SIP table is touched.
            if (apartmentTable.byteAt(uint32_t(i), 0) == 0 || quint32(i) >= sipCount)
                return 0;
            // The cast gives both return statements the type int, which a lambda with a deduced
            // return type requires.
            return int(GENLIB__Get_TableSipAddressBookElement__Type(sip, uint32_t(i)));
        },
        [&](int i) { return GENLIB__Get_TableSipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(sip, uint32_t(i)); });
}

void NorvaReport::Write_SipAddressBook__8106(const unsigned char*, const unsigned char* apartments,
                                             quint32 apartmentCount, const unsigned char* sipRows, quint32 sipCount)
{
    // The unnamed first parameter is not used: everything comes from the two tables.
    writeApartmentSipAddressBook(apartments, apartmentCount, sipRows, sipCount);
}

void NorvaReport::Write_SipAddressBook__8102(const unsigned char*, const unsigned char* apartments,
                                             quint32 apartmentCount, const unsigned char* sipRows, quint32 sipCount)
{
    writeApartmentSipAddressBook(apartments, apartmentCount, sipRows, sipCount);
}

void NorvaReport::Write_AddressBookItems(const unsigned char* elements, quint32 length, const QString& name)
{
    // Integer division drops a partial last row: 2500 bytes give 2 rows, and the remaining 452 are
    // ignored.
    const quint32 whole = elements ? length / AddressBookElementBytes : 0;
    const QByteArray file = framedRows(elements, whole, AddressBookElementBytes);
    const DeviceTableFile table = DeviceTableFile::over(file, AddressBookElementBytes);
    quint32 count = 0;
    // The list ends at the first row of type 0 or 255, even if used rows follow: types 1, 5, 0, 2
    // give a count of 2.
    while (count < table.rowCount()) {
        const quint16 type = table.uint16LeAt(count, 0);
        if (type == 0 || type == 255)
            break;
        ++count;
    }
    if (!writesElements())
        return;
    QXmlStreamWriter& w = *m_writer;
    auto local = [&](quint32 row, quint32 offset, quint32 width) { return table.deviceTextAt(row, offset, width); };
    auto latin1 = [&](quint32 row, quint32 offset, quint32 width) {
        return QString::fromLatin1(table.textAt(row, offset, width));
    };
    // The conversion reads through a raw pointer, so the four bytes are held in a local until it
    // has returned.
    auto ip = [&](quint32 row, quint32 offset) {
        const QByteArray b = table.bytesAt(row, offset, 4);
        return GENLIB__IpAddressToString(reinterpret_cast<const unsigned char*>(b.constData()));
    };
    auto number = [](quint32 value) { return QString::number(value); };
    w.writeStartElement(name);
    w.writeTextElement(QStringLiteral("NumberOfItems"), number(count));
    // An empty book still gets its element with NumberOfItems 0, but no Items element.
    if (count > 0) {
        w.writeStartElement(QStringLiteral("Items"));
        for (quint32 k = 0; k < count; ++k) {
            w.writeStartElement(QStringLiteral("Item"));
            w.writeTextElement(QStringLiteral("Index"), number(k));
            const quint16 type = table.uint16LeAt(k, 0);
            const auto known = std::find_if(std::begin(AddressBookTypes), std::end(AddressBookTypes),
                                            [&](const AddressBookType& t) { return t.type == type; });
            // A type outside the table, such as 7, is still counted and written, as an Item
            // holding nothing but its Index.
            if (known != std::end(AddressBookTypes))
                w.writeTextElement(QStringLiteral("Type"), QLatin1String(known->name));
            // After the type number each kind of row has its own layout, so an offset means
            // nothing without the type: byte 258 is the audio flag for type 4, the client to use
            // for type 5 and the start of Username for type 16. The last text of types 4, 6 and 16
            // runs to the end of the row, for example 324 + 700 = 1024.
            switch (type) {
            case 1:
            case 2:
                w.writeTextElement(QStringLiteral("Id"), number(table.uint16LeAt(k, 2)));
                w.writeTextElement(QStringLiteral("IpAddress"), ip(k, 4));
                w.writeTextElement(QStringLiteral("Description"), local(k, 8, 128));
                w.writeTextElement(QStringLiteral("ListenPort"), number(table.uint16LeAt(k, 136)));
                break;
            case 3:
                // The entry's own Id is 32 bits wide at offset 4, while the 16-bit number at
                // offset 2 belongs to the remote device.
                w.writeTextElement(QStringLiteral("Id"), number(table.uint32LeAt(k, 4)));
                w.writeTextElement(QStringLiteral("Description"), local(k, 140, 128));
                w.writeTextElement(QStringLiteral("RemoteDeviceId"), number(table.uint16LeAt(k, 2)));
                w.writeTextElement(QStringLiteral("RemoteDeviceIp"), ip(k, 8));
                w.writeTextElement(QStringLiteral("RemoteDeviceDescription"), local(k, 12, 128));
                w.writeTextElement(QStringLiteral("ListenPort"), number(table.uint16LeAt(k, 268)));
                break;
            case 4:
                w.writeTextElement(QStringLiteral("Url"), latin1(k, 2, 128));
                w.writeTextElement(QStringLiteral("Description"), local(k, 130, 128));
                w.writeTextElement(QStringLiteral("GetAudioFromCamera"), ByteToYesNoErr(table.byteAt(k, 258)));
                w.writeTextElement(QStringLiteral("DesiredVideoCodec"), number(table.byteAt(k, 259)));
                w.writeTextElement(QStringLiteral("Username"), local(k, 260, 64));
                w.writeTextElement(QStringLiteral("Password"), local(k, 324, 700));
                break;
            case 5:
                w.writeComment(QLatin1String(SipClientComment));
                w.writeTextElement(QStringLiteral("ClientToUseId"), number(table.byteAt(k, 258)));
                w.writeTextElement(QStringLiteral("IdToCall"), latin1(k, 2, 128));
                w.writeTextElement(QStringLiteral("Description"), local(k, 130, 128));
                w.writeTextElement(QStringLiteral("EnableVideo"), ByteToYesNoErr(table.byteAt(k, 259)));
                break;
            case 6:
                w.writeTextElement(QStringLiteral("Id"), number(table.uint32LeAt(k, 4)));
                w.writeTextElement(QStringLiteral("Description"), latin1(k, 8, 1016));
                break;
            case 16:
                w.writeTextElement(QStringLiteral("Url"), latin1(k, 2, 128));
                w.writeTextElement(QStringLiteral("Description"), local(k, 130, 128));
                w.writeTextElement(QStringLiteral("Username"), local(k, 258, 64));
                w.writeTextElement(QStringLiteral("Password"), local(k, 322, 702));
                break;
            // The braces limit the scope of the local array; without them the jump to default
            // would cross its initialization, which C++ rejects.
            case 17: {
                w.writeComment(QLatin1String(SipClientComment));
                w.writeTextElement(QStringLiteral("ClientToUseId"), number(table.byteAt(k, 136)));
                const QByteArray a = table.bytesAt(k, 130, 4);
                // QByteArray::at returns char, which may be signed; without the quint8 casts a
                // byte of 192 could print as -64.
                w.writeTextElement(QStringLiteral("DirectIpAndPortToCall"),
                                   QString::asprintf("%d.%d.%d.%d:%d", quint8(a.at(0)), quint8(a.at(1)), quint8(a.at(2)),
                                                     quint8(a.at(3)), table.uint16LeAt(k, 134)));
                w.writeTextElement(QStringLiteral("Description"), local(k, 2, 128));
                w.writeTextElement(QStringLiteral("EnableVideo"), ByteToYesNoErr(table.byteAt(k, 137)));
                break;
            }
            default:
                break;
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// m_writer must be set before the call, since it is dereferenced at once. Each 44-byte row holds
// the id at 2, the name in bytes 4 to 40 and the enabled flag at 41.
void NorvaReport::Write_Users(const unsigned char* rows, quint32 count)
{
    const QByteArray file = framedRows(rows, count, 44);
    const DeviceTableFile t = DeviceTableFile::over(file, 44);
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QStringLiteral("Users"));
    for (quint32 r = 0; r < t.rowCount(); ++r) {
        // An id of 0 marks a free row, which is skipped without ending the list: ids 5, 0, 9 give
        // two users.
        if (t.uint16LeAt(r, 2) == 0)
            continue;
        w.writeStartElement(QStringLiteral("User"));
        w.writeTextElement(QStringLiteral("Id"), QString::number(t.uint16LeAt(r, 2)));
        w.writeTextElement(QStringLiteral("Name"), t.deviceTextAt(r, 4, 37));
        w.writeTextElement(QStringLiteral("Enabled"), ByteToYesNoErr(t.byteAt(r, 41)));
        w.writeEndElement();
    }
    w.writeEndElement();
}

// The key callback turns the start of a row into text, and an empty result marks the row as free.
// m_writer must already be set here too.
void NorvaReport::writeAccessRows(const unsigned char* rows, quint32 count, const char* list, const char* item,
                                  const char* keyName, quint32 flagsOffset,
                                  const std::function<QString(const DeviceTableFile&, quint32)>& key)
{
    // A key or a code: the key, then output, enabled flag and user at `flagsOffset` on.
    const QByteArray file = framedRows(rows, count, 32);
    const DeviceTableFile t = DeviceTableFile::over(file, 32);
    QXmlStreamWriter& w = *m_writer;
    w.writeStartElement(QLatin1String(list));
    for (quint32 r = 0; r < t.rowCount(); ++r) {
        const QString value = key(t, r);
        if (value.isEmpty())
            continue; // a free row
        w.writeStartElement(QLatin1String(item));
        w.writeTextElement(QLatin1String(keyName), value);
        // The enabled flag is at flagsOffset, the output one byte later and the user id in the two
        // bytes after that. For RFID keys (4) these are bytes 4, 5 and 6-7; for access codes (12)
        // they are 12, 13 and 14-15.
        w.writeTextElement(QStringLiteral("LocalOutputToTrigId"), QString::number(t.byteAt(r, flagsOffset + 1)));
        w.writeTextElement(QStringLiteral("Enabled"), ByteToYesNoErr(t.byteAt(r, flagsOffset)));
        w.writeTextElement(QStringLiteral("RelatedUserId"), QString::number(t.uint16LeAt(r, flagsOffset + 2)));
        w.writeEndElement();
    }
    w.writeEndElement();
}

void NorvaReport::Write_RfidKeys(const unsigned char* rows, quint32 count)
{
    writeAccessRows(rows, count, "RfidKeys", "RfidKey", "Key", 4, [](const DeviceTableFile& t, quint32 r) {
        const quint32 key = t.uint32LeAt(r, 0);
        // Zero has to become an empty string, because as "0" it would pass for a used row. Other
        // keys are written as unsigned decimals: bytes 01 02 00 00 give 513.
        return key == 0 ? QString() : QString::number(key);
    });
}

void NorvaReport::Write_AccessCodes(const unsigned char* rows, quint32 count)
{
    // The code stays text rather than becoming a number, so leading zeros survive: "0042" is
    // written as it is.
    writeAccessRows(rows, count, "AccessCodes", "AccessCode", "Code", 12, [](const DeviceTableFile& t, quint32 r) {
        return QString::fromLatin1(t.textAt(r, 0, 12));
    });
}
