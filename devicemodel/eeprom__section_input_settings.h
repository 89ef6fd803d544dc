#pragma once

#include "eeprom__base.h"

#include <QString>

#include <cstdint>

enum eeprom_input_mode : unsigned char
{
    IN_MODE__LOCAL_BELL = 1,
    IN_MODE__DO_ACTION = 2,
};

// One input (IN1 or IN2). The model classes hold two of them over the same image.
class eeprom__section_input_settings : public virtual eeprom__base
{
public:
    eeprom__section_input_settings(unsigned char* image, uint32_t imageSize, uint32_t sectionOffset);

    unsigned char Get_InputSettings__Mode() const;
    void Set_InputSettings__Mode(unsigned char mode);
    QString Get_InputSettings__Name() const;
    void Set_InputSettings__Name(const QString& name);

private:
    uint32_t m_sectionOffset;
};
