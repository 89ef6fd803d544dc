#pragma once

#include "latin1text.h"

#include <QLatin1String>

#include <cstdint>

// The table files of the outdoor panels that the door-panel pages edit: names, row sizes and the
// fields the pages use (offsets within a row). One place for what the apartments, access-codes and
// users pages share.
namespace DoorPanelTables {

inline constexpr QLatin1String ApartmentsFile = Latin1Text("apartments_table");
inline constexpr QLatin1String SipAddressBookFile = Latin1Text("sip_address_book_table");
inline constexpr QLatin1String CascadeFile = Latin1Text("cascade_settings_table");
inline constexpr QLatin1String UsersFile = Latin1Text("users_table");
inline constexpr QLatin1String AccessCodesFile = Latin1Text("access_codes_table");
inline constexpr QLatin1String RfidTagsFile = Latin1Text("rfid_tags_table");

namespace Apartment {
constexpr uint32_t RowSize = 172;
constexpr uint32_t Number = 0; // 1 to 6 characters 0-9, A-F, NUL-terminated
constexpr uint32_t NumberWidth = 8;
constexpr uint32_t Name = 8; // at most 31 bytes and a NUL
constexpr uint32_t NameWidth = 32;
constexpr uint32_t Count = 40; // linked devices, 0 to 16
constexpr uint32_t Enabled = 41;
constexpr uint32_t Entries = 44; // entry j at Entries + EntrySize * j: ID (LE), address, 2 zero bytes
constexpr uint32_t EntrySize = 8;
constexpr int MaxEntries = 16;
} // namespace Apartment

namespace SipCall {
constexpr uint32_t RowSize = 48;
}

namespace Cascade {
constexpr uint32_t RowSize = 68;
}

namespace User {
constexpr uint32_t RowSize = 44;
constexpr uint32_t Id = 2;          // little-endian
constexpr uint32_t Description = 4; // bytes 4 to 40
constexpr uint32_t DescriptionWidth = 37;
constexpr uint32_t DescriptionRoom = 32; // what a description may take: 31 bytes and the NUL
constexpr uint32_t Enabled = 41;
} // namespace User

namespace AccessCode {
constexpr uint32_t RowSize = 32;
constexpr uint32_t Code = 0;
constexpr uint32_t CodeWidth = 12;
constexpr uint32_t Enabled = 12;
constexpr uint32_t Relay = 13;
constexpr uint32_t User = 14; // the user's ID, little-endian
} // namespace AccessCode

namespace RfidTag {
constexpr uint32_t RowSize = 32;
constexpr uint32_t User = 6; // the user's ID, little-endian
} // namespace RfidTag

} // namespace DoorPanelTables
