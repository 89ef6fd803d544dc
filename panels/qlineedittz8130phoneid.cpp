#include "qlineedittz8130phoneid.h"

QLineEditTZ8130PhoneId::QLineEditTZ8130PhoneId(const QString& validStyle, const QString& errorStyle, QWidget* placeholder)
    : ValidatingLineEdit(validStyle, errorStyle, placeholder, QStringLiteral("^[1-9]{1,1}[0-9]{0,2}$"), 1, 180, Emit::OnFlip)
{
}
