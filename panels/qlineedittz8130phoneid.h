#pragma once

#include "validatinglineedit.h"

// The phone number of a two-wire system. Valid for 1 to 180; value_changed() only when the validity flips.
class QLineEditTZ8130PhoneId : public ValidatingLineEdit
{
    Q_OBJECT

public:
    QLineEditTZ8130PhoneId(const QString& validStyle, const QString& errorStyle, QWidget* placeholder);
};
