#pragma once

#include <QLineEdit>

// Common base of the validating line edits (port, IPv4 address, two-wire IDs): a line edit made
// inside an empty placeholder widget of a form, with the placeholder's size, a validator that
// refuses keystrokes that can no longer lead to a match, a validity flag recomputed on every
// change of the text (typed or set by program) and two style sheets, valid and in error. A new
// field is empty, invalid and shown in the error style.
class ValidatingLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    bool isValid() const { return m_valid; }

signals:
    void value_changed();

public slots:
    void onTextChanged();

protected:
    enum class Emit { EveryChange, OnFlip };

    // A range field: valid while the text, read as a decimal number (0 when it is none), lies in
    // [minimum, maximum]; value_changed() after every change or only when the flag flips.
    ValidatingLineEdit(const QString& validStyle, const QString& errorStyle, QWidget* placeholder,
                       const QString& pattern, int minimum, int maximum, Emit emitWhen);
    // Recomputes the flag and the style for the current text and emits; the range check unless
    // a class checks otherwise.
    virtual void check();
    // Shows the style of `valid` and stores the flag; true when the flag changed.
    bool setValidity(bool valid);

private:
    QString m_validStyle;
    QString m_errorStyle;
    bool m_valid = false;
    int m_minimum;
    int m_maximum;
    Emit m_emit;
};
