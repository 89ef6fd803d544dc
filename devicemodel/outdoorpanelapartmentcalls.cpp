#include "outdoorpanelapartmentcalls.h"

OutdoorPanelApartmentCalls::OutdoorPanelApartmentCalls(const Layout& layout) : m_layout(layout) {}

QString OutdoorPanelApartmentCalls::Get_BellButtonSettings__AptIdToCall() const
{
    return Get_StringFromEEPROM(m_layout.bellButtonAptIdToCall);
}

void OutdoorPanelApartmentCalls::Set_BellButtonSettings__AptIdToCall(const QString& aptId)
{
    setSlotText(m_layout.bellButtonAptIdToCall, m_layout.aptIdSlotSize, aptId);
}

QString OutdoorPanelApartmentCalls::Get_EnterButtonSettings__AptIdToCall() const
{
    return Get_StringFromEEPROM(m_layout.enterButtonAptIdToCall);
}

void OutdoorPanelApartmentCalls::Set_EnterButtonSettings__AptIdToCall(const QString& aptId)
{
    setSlotText(m_layout.enterButtonAptIdToCall, m_layout.aptIdSlotSize, aptId);
}

QString OutdoorPanelApartmentCalls::Get_HomeScreenSettings__Row0_Text() const
{
    return Get_StringFromEEPROM(m_layout.homeScreenRowText[0]);
}

void OutdoorPanelApartmentCalls::Set_HomeScreenSettings__Row0_Text(const QString& text)
{
    setSlotText(m_layout.homeScreenRowText[0], m_layout.homeScreenTextSlotSize, text);
}

QString OutdoorPanelApartmentCalls::Get_HomeScreenSettings__Row1_Text() const
{
    return Get_StringFromEEPROM(m_layout.homeScreenRowText[1]);
}

void OutdoorPanelApartmentCalls::Set_HomeScreenSettings__Row1_Text(const QString& text)
{
    setSlotText(m_layout.homeScreenRowText[1], m_layout.homeScreenTextSlotSize, text);
}

QString OutdoorPanelApartmentCalls::Get_HomeScreenSettings__Row2_Text() const
{
    return Get_StringFromEEPROM(m_layout.homeScreenRowText[2]);
}

void OutdoorPanelApartmentCalls::Set_HomeScreenSettings__Row2_Text(const QString& text)
{
    setSlotText(m_layout.homeScreenRowText[2], m_layout.homeScreenTextSlotSize, text);
}

unsigned char OutdoorPanelApartmentCalls::Get_HomeScreenSettings__Row0_TextSize() const
{
    return Get_ByteFromEEPROM(m_layout.homeScreenRowTextSize[0]);
}

void OutdoorPanelApartmentCalls::Set_HomeScreenSettings__Row0_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(m_layout.homeScreenRowTextSize[0], size);
}

unsigned char OutdoorPanelApartmentCalls::Get_HomeScreenSettings__Row1_TextSize() const
{
    return Get_ByteFromEEPROM(m_layout.homeScreenRowTextSize[1]);
}

void OutdoorPanelApartmentCalls::Set_HomeScreenSettings__Row1_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(m_layout.homeScreenRowTextSize[1], size);
}

unsigned char OutdoorPanelApartmentCalls::Get_HomeScreenSettings__Row2_TextSize() const
{
    return Get_ByteFromEEPROM(m_layout.homeScreenRowTextSize[2]);
}

void OutdoorPanelApartmentCalls::Set_HomeScreenSettings__Row2_TextSize(unsigned char size)
{
    Set_ByteOnEEPROM(m_layout.homeScreenRowTextSize[2], size);
}
