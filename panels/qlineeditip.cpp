#include "qlineeditip.h"

#include <QStringList>

namespace {

// Digits only: a sign or a blank in a text set by program makes no octet.
bool readOctet(const QString& part, int* value)
{
    if (part.isEmpty() || part.size() > 3)
        return false;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *value = part.toInt();
    return true;
}

} // namespace

QLineEditIP::QLineEditIP(const QString& validStyle, const QString& errorStyle, QWidget* placeholder)
    : ValidatingLineEdit(validStyle, errorStyle, placeholder,
                         QStringLiteral("[1-9]{1,1}[0-9]{0,2}[.]{1,1}[0-9]{1,3}[.]{1,1}[0-9]{1,3}[.]{1,1}"
                                        "[1-9]{1,1}[0-9]{0,2}"),
                         0, 0, Emit::EveryChange)
{
}

void QLineEditIP::check()
{
    const QString current = text();
    const QStringList parts = current.split(QLatin1Char('.'), Qt::KeepEmptyParts);

    // Typing, not deleting: an octet that can take no further digit gets its dot. Setting the
    // text runs this check again for the longer text, which ends in an empty octet.
    int last = 0;
    if (readOctet(parts.last(), &last) && current.size() >= m_previousLength && (last == 0 || last >= 100) &&
        parts.size() < 4) {
        setText(current + QLatin1Char('.'));
        setCursorPosition(text().size());
    }
    m_previousLength = text().size();

    bool valid = parts.size() == 4;
    for (int i = 0; valid && i < parts.size(); ++i) {
        int octet = 0;
        valid = readOctet(parts.at(i), &octet) && octet <= 255 && (i != 0 || octet >= 1);
    }
    setValidity(valid);
    emit value_changed();
}
