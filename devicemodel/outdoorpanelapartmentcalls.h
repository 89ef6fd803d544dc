#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The fields of the panels that call apartments by ID (8102, 8106): the apartment that the bell
// and the enter button call and the three home-screen rows with their text sizes. Both models
// handle them alike at places of their own, which each names in a Layout.
class OutdoorPanelApartmentCalls : public virtual eeprom__base
{
public:
    struct Layout
    {
        uint32_t bellButtonAptIdToCall;
        uint32_t enterButtonAptIdToCall;
        uint32_t aptIdSlotSize;
        uint32_t homeScreenRowText[3];
        uint32_t homeScreenTextSlotSize;
        uint32_t homeScreenRowTextSize[3];
    };

    // Bell and enter buttons: the apartment each one calls (empty: the button calls nobody).
    QString Get_BellButtonSettings__AptIdToCall() const;
    void Set_BellButtonSettings__AptIdToCall(const QString& aptId);
    QString Get_EnterButtonSettings__AptIdToCall() const;
    void Set_EnterButtonSettings__AptIdToCall(const QString& aptId);

    // Home screen, three rows of text and their text sizes.
    QString Get_HomeScreenSettings__Row0_Text() const;
    void Set_HomeScreenSettings__Row0_Text(const QString& text);
    QString Get_HomeScreenSettings__Row1_Text() const;
    void Set_HomeScreenSettings__Row1_Text(const QString& text);
    QString Get_HomeScreenSettings__Row2_Text() const;
    void Set_HomeScreenSettings__Row2_Text(const QString& text);
    unsigned char Get_HomeScreenSettings__Row0_TextSize() const;
    void Set_HomeScreenSettings__Row0_TextSize(unsigned char size);
    unsigned char Get_HomeScreenSettings__Row1_TextSize() const;
    void Set_HomeScreenSettings__Row1_TextSize(unsigned char size);
    unsigned char Get_HomeScreenSettings__Row2_TextSize() const;
    void Set_HomeScreenSettings__Row2_TextSize(unsigned char size);

protected:
    explicit OutdoorPanelApartmentCalls(const Layout& layout);
    ~OutdoorPanelApartmentCalls() = default;

private:
    Layout m_layout;
};
