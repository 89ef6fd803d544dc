/*
 * Registers the device set under the name queued signals look up.
 */
#include "reportdevices.h"

void registerReportDevicesMetaType()
{
    qRegisterMetaType<ReportDevices>("ReportDevices");
}
