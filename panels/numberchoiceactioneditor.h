#pragma once

#include "actioneditorbase.h"
#include "devicemodel/packedlittleendian.h"

class ComboField;
class QComboBox;

// Types 16 and 17: one number 1..N chosen from a list (a two-wire door panel or relay ID) in a
// byte of the record.
class NumberChoiceActionEditor : public ActionEditorBase
{
    Q_OBJECT

public slots:
    // The installer picked a number (the field has already stored it).
    void OnComboBoxParameter_CurrentIndexChanged(int);

protected:
    NumberChoiceActionEditor(QWidget* parent, const char* changeDebugLine);
    // After setupUi: the chooser of 1..`count`.
    void bindChooser(QComboBox* chooser, int count);
    void loadRecords(const packed_quint16_le* editedType, unsigned char* editedNumber,
                     const packed_quint16_le* deviceType, const unsigned char* deviceNumber);

private:
    void CheckParametersChanged();

    const char* m_changeDebugLine;
    QComboBox* m_chooser = nullptr;
    ComboField* m_number = nullptr;
    const packed_quint16_le* m_editedType = nullptr;
    unsigned char* m_editedNumber = nullptr;
    const packed_quint16_le* m_deviceType = nullptr;
    const unsigned char* m_deviceNumber = nullptr;
};
