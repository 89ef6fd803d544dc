#include "loadguard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

LoadGuard::LoadGuard(std::initializer_list<QObject*> objects) : LoadGuard(QList<QObject*>(objects)) {}

LoadGuard::LoadGuard(const QList<QObject*>& objects)
{
    m_blockers.reserve(size_t(objects.size()));
    for (QObject* object : objects) {
        if (object)
            m_blockers.emplace_back(object);
    }
}

LoadGuard::~LoadGuard()
{
    // Last blocked, first released: a widget listed twice ends as it was before the guard.
    while (!m_blockers.empty())
        m_blockers.pop_back();
}

LoadGuard LoadGuard::forFields(QWidget* root)
{
    QList<QObject*> fields;
    if (root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (w->inherits("ValidatingLineEdit"))
                continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w))
                fields << w;
        }
    }
    return LoadGuard(fields);
}
