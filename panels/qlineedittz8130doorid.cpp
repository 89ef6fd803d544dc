#include "qlineedittz8130doorid.h"

QLineEditTZ8130DoorId::QLineEditTZ8130DoorId(const QString& validStyle, const QString& errorStyle, QWidget* placeholder)
    : ValidatingLineEdit(validStyle, errorStyle, placeholder, QStringLiteral("^[1-9]{1,1}[0-6]{1,1}$"), 1, 16, Emit::OnFlip)
{
}
