#pragma once

#include "registry/norvadevice.h"

#include <QHash>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// The devices a site report covers, as they travel from the report dialogs to the network thread:
// null for every device of the site, otherwise copies of the records that passed the report
// filter, keyed by MAC text. Shared and read-only, so no thread can change it under another; the
// last holder frees it.
using ReportDevices = QSharedPointer<const QHash<QString, NorvaDevice>>;

Q_DECLARE_METATYPE(ReportDevices)

// Registers ReportDevices for queued signals. Safe to call more than once.
void registerReportDevicesMetaType();
