#pragma once

class QLabel;
class QString;
class QWidget;

// The change colour of a field and the red message next to a refused one. Only line edits and
// combo boxes are ever coloured; check boxes, radio buttons, lists, labels and group boxes never
// are, so marking them does nothing and callers need not sort their fields by kind.
class ChangeMark
{
public:
    // Colours `field` when `changed`, removes the colour otherwise. A QComboBox (or subclass) gets
    // the combo sheet, a QLineEdit the line-edit sheet (also an editable combo's own edit is left
    // alone: the combo is what is marked).
    static void mark(QWidget* field, bool changed);
    static void clear(QWidget* field) { mark(field, false); }
    static bool isMarked(const QWidget* field);
    // False for the kinds that are never coloured.
    static bool isColourable(const QWidget* field);
    // Removes the colour from every colourable child of `root` (loaders start from a clean page).
    static void clearAll(QWidget* root);

    // The message label of a field (object name ending in "__Warnings"). `text` replaces the label's
    // text when not null (most forms keep their "!!").
    static void showWarning(QLabel* label, const QString& text);
    static void showWarning(QLabel* label);
    static void hideWarning(QLabel* label);
    // Hides every "__Warnings" label below `root`.
    static void hideAllWarnings(QWidget* root);
};
