#pragma once

#include <QLoggingCategory>

// The program's debug lines (qCDebug(lumaqDebug) << ...). Quiet unless the environment variable
// LUMAQ_DEBUG is 1 when the program starts; QT_LOGGING_RULES="lumaq.debug=true" works too.
Q_DECLARE_LOGGING_CATEGORY(lumaqDebug)

namespace LumaqLog {
// The environment variable that enables the debug lines.
inline constexpr char EnableVariable[] = "LUMAQ_DEBUG";
// Least severity a category of ours shows: debug when enabled, information otherwise.
QtMsgType initialSeverity();
// For the program's entry: plain qDebug() lines (Qt's "default" category) follow the same switch.
void quietPlainDebugUnlessEnabled();
} // namespace LumaqLog
