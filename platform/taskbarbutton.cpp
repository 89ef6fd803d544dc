#include "taskbarbutton.h"

#include <QtGlobal>

void TaskbarProgress::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = qMax(minimum, maximum);
    m_value = qBound(m_minimum, m_value, m_maximum);
}

void TaskbarProgress::setValue(int value)
{
    m_value = qBound(m_minimum, value, m_maximum);
}

void TaskbarProgress::reset()
{
    m_value = m_minimum;
}

TaskbarButton::TaskbarButton(QObject* parent) : QObject(parent), m_progress(new TaskbarProgress(this))
{
}
