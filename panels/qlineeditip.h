#pragma once

#include "validatinglineedit.h"

// An IPv4 address in dotted form. While the installer types, a dot is added after an octet that
// can take no further digit (0, or 100 and above) unless four octets are there already. Valid
// for four decimal octets of at most 255 with the first from 1; value_changed() after every change
// of the text, the change made by an added dot included.
class QLineEditIP : public ValidatingLineEdit
{
    Q_OBJECT

public:
    QLineEditIP(const QString& validStyle, const QString& errorStyle, QWidget* placeholder);

protected:
    void check() override;

private:
    int m_previousLength = 0;
};
