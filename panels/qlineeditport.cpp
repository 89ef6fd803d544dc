#include "qlineeditport.h"

QLineEditPort::QLineEditPort(const QString& validStyle, const QString& errorStyle, QWidget* placeholder)
    : ValidatingLineEdit(validStyle, errorStyle, placeholder, QStringLiteral("^[1-9]{1,1}[0-9]{3,4}$"), 5001, 65535, Emit::EveryChange)
{
}
