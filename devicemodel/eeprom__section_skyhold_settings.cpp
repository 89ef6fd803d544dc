#include "eeprom__section_skyhold_settings.h"
#include "platform/lumaqlog.h"

#include <QDebug>

#include <cstring>

namespace {

uint16_t le16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

void putLe16(unsigned char* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void putLe32(unsigned char* p, uint32_t v)
{
    putLe16(p, uint16_t(v));
    putLe16(p + 2, uint16_t(v >> 16));
}

bool isZeroIp(const unsigned char* p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0;
}

// Where the device ID and the address lie inside an element of each book.
struct Book
{
    uint32_t offset;
    uint32_t capacity;
    uint32_t elementSize;
    uint32_t idAt;
    uint32_t ipAt;
};

constexpr Book OutdoorPanels{0, eeprom__section_skyhold_settings::OutdoorPanelsCapacity,
                             eeprom__section_skyhold_settings::OutdoorPanelElementSize, 0, 2};
constexpr Book Outputs{eeprom__section_skyhold_settings::OutputsBookOffset,
                       eeprom__section_skyhold_settings::OutputsCapacity,
                       eeprom__section_skyhold_settings::OutputElementSize, 8, 4};

unsigned char* element(unsigned char* section, const Book& book, uint32_t index)
{
    return section + book.offset + index * book.elementSize;
}

uint16_t numberOfElements(unsigned char* section, const Book& book)
{
    for (uint32_t i = 0; i < book.capacity; ++i) {
        const unsigned char* e = element(section, book, i);
        if (le16(e + book.idAt) == 0 && isZeroIp(e + book.ipAt))
            return uint16_t(i);
    }
    return uint16_t(book.capacity);
}

void removeElement(unsigned char* section, const Book& book, unsigned char index, const char* errorLine)
{
    const uint32_t n = numberOfElements(section, book);
    if (n == 0) {
        qCDebug(lumaqDebug) << errorLine;
        return;
    }
    if (index > n - 1)
        return;
    // Later elements move down one place, in order; the last one in use is cleared.
    for (uint32_t i = index; i + 1 < n; ++i)
        std::memcpy(element(section, book, i), element(section, book, i + 1), book.elementSize);
    std::memset(element(section, book, n - 1), 0, book.elementSize);
}

// Index of the first element below `limit` that names the device, or -1.
int findDevice(unsigned char* section, const Book& book, uint16_t deviceId, uint32_t limit)
{
    for (uint32_t i = 0; i < limit; ++i) {
        if (le16(element(section, book, i) + book.idAt) == deviceId)
            return int(i);
    }
    return -1;
}

// Device ID and address of element `index` of a book; zero outside the book or the image.
SkyholdElement readElement(unsigned char* section, const Book& book, uint32_t index)
{
    SkyholdElement out;
    if (!section || index >= book.capacity)
        return out;
    const unsigned char* e = element(section, book, index);
    out.deviceId = le16(e + book.idAt);
    std::memcpy(out.ipAddress, e + book.ipAt, 4);
    return out;
}

} // namespace

eeprom__section_skyhold_settings::eeprom__section_skyhold_settings(unsigned char* image, uint32_t imageSize,
                                                                   uint32_t sectionOffset)
    : eeprom__base(image, imageSize), m_sectionOffset(sectionOffset)
{
}

unsigned char* eeprom__section_skyhold_settings::section(const char* accessor) const
{
    if (!fitsInImage(m_sectionOffset, SectionSize, accessor))
        return nullptr;
    return Get_EepromMapPointer() + m_sectionOffset;
}

unsigned char* eeprom__section_skyhold_settings::Get_SkyholdSettings__OutdoorPanels_AddressBook() const
{
    unsigned char* s = section("Get_SkyholdSettings__OutdoorPanels_AddressBook");
    return s ? element(s, OutdoorPanels, 0) : nullptr;
}

unsigned char* eeprom__section_skyhold_settings::Get_SkyholdSettings__Outputs_AddressBook() const
{
    unsigned char* s = section("Get_SkyholdSettings__Outputs_AddressBook");
    return s ? element(s, Outputs, 0) : nullptr;
}

uint16_t
eeprom__section_skyhold_settings::Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements() const
{
    unsigned char* s = section("Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements");
    return s ? numberOfElements(s, OutdoorPanels) : 0;
}

uint16_t eeprom__section_skyhold_settings::Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements() const
{
    unsigned char* s = section("Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements");
    return s ? numberOfElements(s, Outputs) : 0;
}

SkyholdElement eeprom__section_skyhold_settings::Get_SkyholdSettings__OutdoorPanels_Element(uint32_t index) const
{
    return readElement(section("Get_SkyholdSettings__OutdoorPanels_Element"), OutdoorPanels, index);
}

SkyholdElement eeprom__section_skyhold_settings::Get_SkyholdSettings__Outputs_Element(uint32_t index) const
{
    unsigned char* s = section("Get_SkyholdSettings__Outputs_Element");
    SkyholdElement out = readElement(s, Outputs, index);
    // The output number leads each services-list element.
    if (s && index < Outputs.capacity) {
        const unsigned char* e = element(s, Outputs, index);
        out.outputNumber = uint32_t(le16(e)) | uint32_t(le16(e + 2)) << 16;
    }
    return out;
}

bool eeprom__section_skyhold_settings::Set_SkyholdSettings__Outputs_RetargetDevice(uint16_t oldId,
                                                                                   const unsigned char oldIp[4],
                                                                                   uint16_t newId,
                                                                                   const unsigned char newIp[4])
{
    unsigned char* s = section("Set_SkyholdSettings__Outputs_RetargetDevice");
    if (!s || !oldIp || !newIp)
        return false;
    bool changed = false;
    const uint32_t n = numberOfElements(s, Outputs);
    for (uint32_t i = 0; i < n; ++i) {
        unsigned char* e = element(s, Outputs, i);
        if (le16(e + Outputs.idAt) == oldId && std::memcmp(e + Outputs.ipAt, oldIp, 4) == 0) {
            putLe16(e + Outputs.idAt, newId);
            std::memcpy(e + Outputs.ipAt, newIp, 4);
            changed = true;
        }
    }
    return changed;
}

void eeprom__section_skyhold_settings::Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook(
    uint16_t deviceId, const unsigned char ipAddress[4])
{
    unsigned char* s = section("Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook");
    if (!s || !ipAddress)
        return;
    const uint32_t n = numberOfElements(s, OutdoorPanels);
    if (n >= OutdoorPanels.capacity) {
        qCDebug(lumaqDebug) << "ERROR IN "
                    "eeprom__section_skyhold_settings::Set_SkyholdSettings__Put_ElementInOutdoorPanels_"
                    "AddressBook";
        return;
    }
    unsigned char* e = element(s, OutdoorPanels, n);
    putLe16(e, deviceId);
    std::memcpy(e + 2, ipAddress, 4);
}

void eeprom__section_skyhold_settings::Set_SkyholdSettings__Put_ElementInOutputs_AddressBook(
    uint16_t deviceId, const unsigned char ipAddress[4], uint32_t outputId)
{
    unsigned char* s = section("Set_SkyholdSettings__Put_ElementInOutputs_AddressBook");
    if (!s || !ipAddress)
        return;
    const uint32_t n = numberOfElements(s, Outputs);
    if (n >= Outputs.capacity) {
        qCDebug(lumaqDebug) << "ERROR IN "
                    "eeprom__section_skyhold_settings::Set_SkyholdSettings__Put_ElementInOutputs_AddressBook";
        return;
    }
    unsigned char* e = element(s, Outputs, n);
    putLe32(e, outputId);
    std::memcpy(e + 4, ipAddress, 4);
    putLe16(e + 8, deviceId);
}

void eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook(
    unsigned char index)
{
    unsigned char* s = section("Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook");
    if (!s)
        return;
    removeElement(
        s, OutdoorPanels, index,
        "ERROR IN "
        "eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook");
}

void eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook(
    unsigned char index)
{
    unsigned char* s = section("Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook");
    if (!s)
        return;
    removeElement(
        s, Outputs, index,
        "ERROR IN "
        "eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook");
}

void eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_DeviceFromOutdoorPanels_AddressBook(
    uint16_t deviceId)
{
    unsigned char* s = section("Set_SkyholdSettings__Remove_DeviceFromOutdoorPanels_AddressBook");
    if (!s)
        return;
    // The first element of the whole book that names the device; one past the entries in use
    // changes nothing.
    const int i = findDevice(s, OutdoorPanels, deviceId, OutdoorPanels.capacity);
    if (i >= 0)
        Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook(static_cast<unsigned char>(i));
}

void eeprom__section_skyhold_settings::Set_SkyholdSettings__Remove_DeviceFromOutputs_AddressBook(
    uint16_t deviceId)
{
    unsigned char* s = section("Set_SkyholdSettings__Remove_DeviceFromOutputs_AddressBook");
    if (!s)
        return;
    // Every output of the device leaves; each removal shrinks the book, so this ends.
    for (;;) {
        const int i = findDevice(s, Outputs, deviceId, numberOfElements(s, Outputs));
        if (i < 0)
            return;
        Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook(static_cast<unsigned char>(i));
    }
}
