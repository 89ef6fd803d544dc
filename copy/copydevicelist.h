#pragma once

#include "registry/norvadevice.h"

#include <QVector>

class NorvaDevices;

// Copies of the records of the device list, taken in one hold of its lock. A hash has no order of
// its own; the copy takes them in MAC order, so that the wizard's lists and the order in which the
// copy handles its targets are the same from one run to the next.
QVector<NorvaDevice> CopyDeviceListInMacOrder(NorvaDevices* devices);
