#pragma once

#include "sitedossier_global.h"

// The screen resolution that the report's font sizes follow: the physical dots per inch of the
// application's first screen, 96 when there is no screen (a worker without a GUI, a test).
class SITEDOSSIER_EXPORT ScreenDpi
{
public:
    static double physicalDotsPerInch();
    // Tests fix the resolution; 0 or less goes back to the screen.
    static void setOverride(double dpi);
};
