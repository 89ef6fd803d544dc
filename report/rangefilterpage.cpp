/*
 * Stateless helpers with which a range page prepares its widgets and tests and empties its two
 * fields.
 */
#include "rangefilterpage.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void RangeFilterPage::setUp(QWidget* page, QGroupBox* group, QLabel* dash, QPushButton* apply)
{
    group->raise();
    dash->raise();
    page->setFixedSize(Width, Height);
    apply->setIcon(QIcon(QStringLiteral(":/images/IconKeys/apply.png")));
    apply->setIconSize(QSize(20, 20));
    apply->setEnabled(false);
}

// Nothing is trimmed, so a field that returns only blanks counts as filled.
bool RangeFilterPage::bothFilled(const QLineEdit* from, const QLineEdit* to)
{
    return !from->text().isEmpty() && !to->text().isEmpty();
}

void RangeFilterPage::clear(QLineEdit* from, QLineEdit* to)
{
    from->clear();
    to->clear();
}
