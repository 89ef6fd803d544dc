/*
 * Rechecks the number in a line edit on each text change and passes the result to setValidity,
 * which sets style and flag and tells check whether the flag flipped.
 */
#include "validatinglineedit.h"

#include <QRegExp>
#include <QRegExpValidator>

ValidatingLineEdit::ValidatingLineEdit(const QString& validStyle, const QString& errorStyle, QWidget* placeholder,
                                       const QString& pattern, int minimum, int maximum, Emit emitWhen)
    : QLineEdit(placeholder), m_validStyle(validStyle), m_errorStyle(errorStyle), m_minimum(minimum),
      m_maximum(maximum), m_emit(emitWhen)
{
    if (placeholder)
        setFixedSize(placeholder->width(), placeholder->height());
    setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), this));
    connect(this, &QLineEdit::textChanged, this, &ValidatingLineEdit::onTextChanged);
    setStyleSheet(m_errorStyle);
}

void ValidatingLineEdit::onTextChanged()
{
    check();
}

bool ValidatingLineEdit::setValidity(bool valid)
{
    setStyleSheet(valid ? m_validStyle : m_errorStyle);
    const bool flipped = valid != m_valid;
    m_valid = valid;
    return flipped;
}

void ValidatingLineEdit::check()
{
    bool ok = false;
    int number = text().toInt(&ok, 10);
    // Text that is empty or too large for an int counts as 0, so the range decides: it is invalid
    // for 1 to 10 but valid for 0 to 10.
    if (!ok)
        number = 0;
    const bool flipped = setValidity(number >= m_minimum && number <= m_maximum);
    if (m_emit == Emit::EveryChange || flipped)
        emit value_changed();
}
