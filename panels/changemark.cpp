/*
 * Colours changed line edits and combo boxes through their style sheets and shows or hides warning
 * labels. No record of marked fields is kept: a field counts as marked when its style sheet equals
 * the changed sheet for its kind.
 */
#include "changemark.h"

#include "panelstyles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace {

const QLatin1String kWarningSuffix("__Warnings");

QString changedSheetOf(const QWidget* field)
{
    if (qobject_cast<const QComboBox*>(field))
        return PanelStyles::ChangedComboBox;
    if (qobject_cast<const QLineEdit*>(field))
        return PanelStyles::ChangedLineEdit;
    // The empty result stands for a kind that is never coloured; mark tests for it and leaves such
    // a widget's style sheet alone.
    return QString();
}

} // namespace

bool ChangeMark::isColourable(const QWidget* field)
{
    return field && !changedSheetOf(field).isEmpty();
}

void ChangeMark::mark(QWidget* field, bool changed)
{
    const QString sheet = field ? changedSheetOf(field) : QString();
    if (sheet.isEmpty())
        return;
    // Clearing sets an empty sheet, so any other sheet set on the field itself goes too.
    field->setStyleSheet(changed ? sheet : QString());
}

bool ChangeMark::isMarked(const QWidget* field)
{
    return isColourable(field) && field->styleSheet() == changedSheetOf(field);
}

void ChangeMark::clearAll(QWidget* root)
{
    if (!root)
        return;
    for (QComboBox* combo : root->findChildren<QComboBox*>())
        clear(combo);
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        // An editable combo's own line edit is not a field of the page, and the validating line
        // edits keep the valid or error style they show.
        if (!qobject_cast<QComboBox*>(edit->parentWidget()) && !edit->inherits("ValidatingLineEdit"))
            clear(edit);
    }
}

void ChangeMark::showWarning(QLabel* label, const QString& text)
{
    if (!label)
        return;
    // Null keeps the label's present text, while an empty string that is not null blanks it.
    if (!text.isNull())
        label->setText(text);
    label->show();
}

void ChangeMark::showWarning(QLabel* label)
{
    showWarning(label, QString());
}

void ChangeMark::hideWarning(QLabel* label)
{
    if (label)
        label->hide();
}

void ChangeMark::hideAllWarnings(QWidget* root)
{
    if (!root)
        return;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->objectName().endsWith(kWarningSuffix))
            label->hide();
    }
}
