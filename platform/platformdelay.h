#pragma once

#include <atomic>
#include <functional>

class QObject;
class QThread;

// The fixed pauses of long procedures (waiting for a device to reboot, to settle after a
// command). Protocol time-outs do not go through here. Tests shorten the pauses with
// setScale() or the environment variable LUMAQ_DELAY_SCALE (a factor, e.g. 0.01).
//
// A worker thread may tie its pauses to its stop flag (bindStopFlag, called in that thread): once
// the flag is set, a pause in progress ends within a few milliseconds and later ones return at once,
// so closing the program never waits for the pauses of a procedure it has stopped.
class PlatformDelay
{
public:
    static void sleepMs(unsigned long milliseconds);
    static void setScale(double factor);
    static double scale();
    static unsigned long scaled(unsigned long milliseconds);

    static void bindStopFlag(const std::atomic<bool>* stop);
    // True when the calling thread's stop flag is set.
    static bool stopRequested();

    // From the GUI thread: waits at most timeoutMs for `thread` to finish, delivering meanwhile the
    // calls that workers make into this thread (their blocking signals must not wait for us while
    // we wait for them). True when the thread has finished.
    static bool joinServingCalls(QThread* thread, int timeoutMs);
    // The end of a worker's thread, from another thread: `lastWork` (may be empty) then the end of
    // the thread's event loop are queued behind what the thread still has to do, and the thread is
    // joined as above. True when it has finished (at once when it already had).
    static bool endThread(QThread* thread, QObject* worker, const std::function<void()>& lastWork,
                          int timeoutMs);
};
