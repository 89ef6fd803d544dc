#pragma once

#include <QString>

// The picture of a device model among the program's resources (":/images/IconKeys/8107.png" and
// its siblings), by model ID; empty for a model without one (the IP interface, unknown IDs).
QString modelPicturePath(unsigned short modelId);
