/*
 * Filters the events of a set of controls and, while armed, answers the next mouse press with a
 * warning box.
 */
#include "cautiononce.h"

#include "panelmessages.h"

#include <QEvent>
#include <QWidget>

CautionOnce::CautionOnce(QWidget* page, const QString& text, std::initializer_list<QWidget*> controls)
    : QObject(page), m_page(page), m_text(text)
{
    for (QWidget* control : controls)
        control->installEventFilter(this);
}

bool CautionOnce::eventFilter(QObject* watched, QEvent* event)
{
    if (m_armed && event->type() == QEvent::MouseButtonPress) {
        // Disarmed before the box opens, so a press that arrives while it is up cannot raise a
        // second one.
        m_armed = false;
        PanelMessages::showMessageBox(m_page, m_text, 2);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
