#pragma once

#include <QString>

// Draws the two small animations of the copy wizard's hidden picture and writes them as animated
// GIFs ("animations/copy-devices.gif", "animations/door-entry.gif") under `folder`.
bool writeAnimations(const QString& folder);
