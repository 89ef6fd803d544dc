#include "outdoorpanelcallbuttons.h"

#include "outdoorpanelbuttontables.h"

namespace {

using Tables = OutdoorPanelButtonTables;

} // namespace

OutdoorPanelCallButtons::OutdoorPanelCallButtons(const char* modelName) : m_modelName(modelName) {}

bool OutdoorPanelCallButtons::Has_RfidReader() const
{
    const unsigned char submodel = Get_BaseSettings__Submodel();
    return submodel >= 128 && submodel <= 254;
}

void OutdoorPanelCallButtons::Get_ButtonsIntercomsMap(unsigned char* buttonsIntercomsMap) const
{
    Tables::copyButtonsIntercomsMap(*this, buttonsIntercomsMap);
}

unsigned char* OutdoorPanelCallButtons::Get_ButtonsIntercomsMap_Ptr() const
{
    return Tables::buttonsIntercomsMapPtr(*this);
}

void OutdoorPanelCallButtons::Remove_ButtonsIntercomsMap_Element(unsigned char button, unsigned char target)
{
    Tables::removeButtonTarget(*this, button, target, m_modelName);
}

unsigned char* OutdoorPanelCallButtons::Get_CascadeSettings_Ptr() const
{
    return Tables::cascadeSettingsPtr(*this);
}

unsigned char OutdoorPanelCallButtons::Get_SipAddressBookElement__Type(uint16_t button) const
{
    return Tables::sipElementType(*this, button, m_modelName);
}

QString
OutdoorPanelCallButtons::Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t button) const
{
    return Tables::sipElementText(*this, button, m_modelName);
}

void OutdoorPanelCallButtons::Remove_SipAddressBookElement(uint16_t button)
{
    Tables::removeSipElement(*this, button, m_modelName);
}

void OutdoorPanelCallButtons::Set_SipAddressBookElement__SipID_ToCall(uint16_t button, const QString& sipId)
{
    Tables::setSipElementId(*this, button, sipId, m_modelName);
}

void OutdoorPanelCallButtons::Set_SipAddressBookElement__DirectIpAndPort_ToCall(uint16_t button,
                                                                                const QString& ipAndPort)
{
    Tables::setSipElementDirectIpAndPort(*this, button, ipAndPort, m_modelName);
}

void OutdoorPanelCallButtons::Set_NorvaCloud_ButtonCallEnabled(uint16_t button, bool enabled)
{
    Tables::setCloudButtonCallEnabled(*this, button, enabled, m_modelName);
}
