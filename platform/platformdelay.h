#pragma once

// The fixed pauses of long procedures (waiting for a device to reboot, to settle after a
// command). Protocol time-outs do not go through here. Tests shorten the pauses with
// setScale() or the environment variable LUMAQ_DELAY_SCALE (a factor, e.g. 0.01).
class PlatformDelay
{
public:
    static void sleepMs(unsigned long milliseconds);
    static void setScale(double factor);
    static double scale();
    static unsigned long scaled(unsigned long milliseconds);
};
