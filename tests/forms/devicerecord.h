#pragma once

#include "registry/norvadevice.h"

#include <QString>

// A device record as a discovery leaves it in the list: MAC and addresses (the configuration
// address equal to the device's), ID, type, model and description.
NorvaDevice deviceRecord(unsigned short id, const QString& mac, const QString& ip, unsigned char type,
                         unsigned short modelId, const QString& description);
