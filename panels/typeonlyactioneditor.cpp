/*
 * Compares the first two bytes of two records and reports a change when they differ or a pointer
 * is null, with validity always true.
 */
#include "typeonlyactioneditor.h"

#include <cstring>

void TypeOnlyActionEditor::loadRecords(const void* edited, const void* device)
{
    m_edited = static_cast<const unsigned char*>(edited);
    m_device = static_cast<const unsigned char*>(device);
    CheckParametersChanged();
}

void TypeOnlyActionEditor::CheckParametersChanged()
{
    const bool changed = !m_edited || !m_device || std::memcmp(m_edited, m_device, 2) != 0;
    emit ActionParameters_Changed(changed, true);
}
