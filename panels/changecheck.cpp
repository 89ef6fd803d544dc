/*
 * Gathers differences and refusals with a logical or, so a later unchanged field cannot clear an
 * earlier change.
 */
#include "changecheck.h"

#include "changemark.h"

ChangeCheck& ChangeCheck::field(QWidget* widget, bool differs)
{
    ChangeMark::mark(widget, differs);
    return difference(differs);
}

ChangeCheck& ChangeCheck::difference(bool differs)
{
    m_differs = m_differs || differs;
    return *this;
}

ChangeCheck& ChangeCheck::invalid(bool refused)
{
    m_invalid = m_invalid || refused;
    return *this;
}
