#pragma once

#include "validatinglineedit.h"

// A UDP or TCP port number. Valid for 5001 to 65535; value_changed() after every change of the text.
class QLineEditPort : public ValidatingLineEdit
{
    Q_OBJECT

public:
    QLineEditPort(const QString& validStyle, const QString& errorStyle, QWidget* placeholder);
};
