#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

// The call-button tables of the panels 8107, 8101 and 8109 (button index 0 to 43), which all
// three keep at the same offsets, and their RFID reader check. Each model class derives from it
// beside its sections and names itself in the debug lines.
class OutdoorPanelCallButtons : public virtual eeprom__base
{
public:
    bool Has_RfidReader() const;
    void Get_ButtonsIntercomsMap(unsigned char* buttonsIntercomsMap) const;
    unsigned char* Get_ButtonsIntercomsMap_Ptr() const;
    void Remove_ButtonsIntercomsMap_Element(unsigned char button, unsigned char target);
    unsigned char* Get_CascadeSettings_Ptr() const;
    unsigned char Get_SipAddressBookElement__Type(uint16_t button) const;
    QString Get_SipAddressBookElement__SipID_Or_DirectIpAndPort_ToCall(uint16_t button) const;
    void Remove_SipAddressBookElement(uint16_t button);
    void Set_SipAddressBookElement__SipID_ToCall(uint16_t button, const QString& sipId);
    void Set_SipAddressBookElement__DirectIpAndPort_ToCall(uint16_t button, const QString& ipAndPort);
    void Set_NorvaCloud_ButtonCallEnabled(uint16_t button, bool enabled);

protected:
    // `modelName` is the model class's name, as its debug lines print it.
    explicit OutdoorPanelCallButtons(const char* modelName);
    ~OutdoorPanelCallButtons() = default;

private:
    const char* m_modelName;
};
