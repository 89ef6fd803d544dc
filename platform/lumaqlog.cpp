/*
 * Derives both debug switches from one environment variable: the integer value 1 lets debug lines
 * through, while an unset, non-numeric or other value holds them back.
 */
#include "lumaqlog.h"

QtMsgType LumaqLog::initialSeverity()
{
    return qEnvironmentVariableIntValue(EnableVariable) == 1 ? QtDebugMsg : QtInfoMsg;
}

const QLoggingCategory& lumaqDebug()
{
    static const QLoggingCategory category("lumaq.debug", LumaqLog::initialSeverity());
    return category;
}

void LumaqLog::quietPlainDebugUnlessEnabled()
{
    // QT_LOGGING_RULES, evaluated after these rules, still overrides them.
    if (initialSeverity() != QtDebugMsg)
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}
