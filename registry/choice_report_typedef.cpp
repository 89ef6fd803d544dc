#include "choice_report_typedef.h"

#include <cstring>

bool choice_report_typedef::operator==(const choice_report_typedef& other) const
{
    return std::memcmp(bytes(), other.bytes(), Size) == 0;
}

void registerChoiceReportMetaType()
{
    qRegisterMetaType<choice_report_typedef>("CHOICE_REPORT");
}
