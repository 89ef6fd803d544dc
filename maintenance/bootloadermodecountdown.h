#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The seconds left before a device may be put into bootloader mode, told from a thread of its own
// while the network thread runs the steps that fill the wait (the next device's discovery, its file
// list, a device that needs no bootloader mode) and cannot tell them itself: `show(seconds)` each
// time the whole seconds of `msLeft()` change, `show(0)` once the wait is over or the count ends.
// `msLeft` is asked at least every 100 ms and at each second's end; both are called from that
// thread, or from the one that begins or ends the count (begin() shows the first figure itself).
// begin() and end() are called from one thread.
class BootloaderModeCountdown
{
public:
    BootloaderModeCountdown(std::function<int()> msLeft, std::function<void(int)> show);
    // Ends the count without a word.
    ~BootloaderModeCountdown();
    BootloaderModeCountdown(const BootloaderModeCountdown&) = delete;
    BootloaderModeCountdown& operator=(const BootloaderModeCountdown&) = delete;

    // Counts from now; nothing changes when it already does.
    void begin();
    // Ends the count: once this returns nothing more is shown but the show(0) that closes what was.
    void end();

private:
    void stop(bool sayEnd);
    void run();
    // Shows the whole seconds of msLeft() when they changed; returns msLeft(). Under m_mutex.
    int showLeftLocked();

    const std::function<int()> m_msLeft;
    const std::function<void(int)> m_show;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_ending = false;
    bool m_counting = false;
    int m_shown = 0;
};
