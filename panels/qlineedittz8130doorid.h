#pragma once

#include "validatinglineedit.h"

// The door number of a two-wire system. Valid for 1 to 16; value_changed() only when the validity flips.
class QLineEditTZ8130DoorId : public ValidatingLineEdit
{
    Q_OBJECT

public:
    QLineEditTZ8130DoorId(const QString& validStyle, const QString& errorStyle, QWidget* placeholder);
};
