#pragma once

#include "eeprom__base.h"

#include <cstdint>

// The two address books of the Skyhold relay service (input/output module): the outdoor panels
// it serves and the remote outputs it may trigger. Unlike the rest of the image, the numbers
// inside the elements are little-endian. Entries are packed from index 0; the first empty
// element (device ID 0 and address 0.0.0.0) ends a book.
// One element of either book, as the pages read it (outputNumber is 0 in the door-panel book).
struct SkyholdElement
{
    uint16_t deviceId = 0;
    unsigned char ipAddress[4] = {};
    uint32_t outputNumber = 0;
};

class eeprom__section_skyhold_settings : public virtual eeprom__base
{
public:
    static constexpr uint32_t OutdoorPanelsCapacity = 32;
    static constexpr uint32_t OutdoorPanelElementSize = 8;
    static constexpr uint32_t OutputsBookOffset = 320;
    static constexpr uint32_t OutputsCapacity = 64;
    static constexpr uint32_t OutputElementSize = 10;
    static constexpr uint32_t SectionSize = OutputsBookOffset + OutputsCapacity * OutputElementSize;

    eeprom__section_skyhold_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    // Element: +0 device ID (LE), +2 IPv4, +6 unused.
    unsigned char* Get_SkyholdSettings__OutdoorPanels_AddressBook() const;
    // Element: +0 output ID (LE, 32-bit), +4 IPv4, +8 device ID (LE).
    unsigned char* Get_SkyholdSettings__Outputs_AddressBook() const;
    uint16_t Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements() const;
    uint16_t Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements() const;

    void Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook(uint16_t deviceId,
                                                                     const unsigned char ipAddress[4]);
    void Set_SkyholdSettings__Put_ElementInOutputs_AddressBook(uint16_t deviceId,
                                                               const unsigned char ipAddress[4],
                                                               uint32_t outputId);
    // Element `index` of a book (zero outside the book or the image).
    SkyholdElement Get_SkyholdSettings__OutdoorPanels_Element(uint32_t index) const;
    SkyholdElement Get_SkyholdSettings__Outputs_Element(uint32_t index) const;
    // Used services-list elements naming (oldId, oldIp) take (newId, newIp); true when any did.
    bool Set_SkyholdSettings__Outputs_RetargetDevice(uint16_t oldId, const unsigned char oldIp[4], uint16_t newId,
                                                     const unsigned char newIp[4]);
    void Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook(unsigned char index);
    void Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook(unsigned char index);
    void Set_SkyholdSettings__Remove_DeviceFromOutdoorPanels_AddressBook(uint16_t deviceId);
    void Set_SkyholdSettings__Remove_DeviceFromOutputs_AddressBook(uint16_t deviceId);

private:
    // The section's first byte, or nullptr (and one debug line) when it does not fit the image.
    unsigned char* section(const char* accessor) const;

    uint32_t m_sectionOffset;
};
