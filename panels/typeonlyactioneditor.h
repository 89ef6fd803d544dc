#pragma once

#include "actioneditorbase.h"

// The editors of action types whose record carries nothing the installer sets: they only report
// whether the slot's type differs from the device's.
class TypeOnlyActionEditor : public ActionEditorBase
{
    Q_OBJECT

public:
    using ActionEditorBase::ActionEditorBase;

protected:
    // Both pointers lead to a 512-byte record whose first field is the u16 action type.
    void loadRecords(const void* edited, const void* device);

private:
    void CheckParametersChanged();

    const unsigned char* m_edited = nullptr;
    const unsigned char* m_device = nullptr;
};
