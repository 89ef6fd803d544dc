#include "qlineedittz8130blockid.h"

QLineEditTZ8130BlockId::QLineEditTZ8130BlockId(const QString& validStyle, const QString& errorStyle, QWidget* placeholder)
    : ValidatingLineEdit(validStyle, errorStyle, placeholder, QStringLiteral("^[1-9]{1,1}[0-9]{0,1}$"), 1, 15, Emit::OnFlip)
{
}
