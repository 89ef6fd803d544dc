#pragma once

#include "validatinglineedit.h"

// The block number of a two-wire system. Valid for 1 to 15; value_changed() only when the validity flips.
class QLineEditTZ8130BlockId : public ValidatingLineEdit
{
    Q_OBJECT

public:
    QLineEditTZ8130BlockId(const QString& validStyle, const QString& errorStyle, QWidget* placeholder);
};
