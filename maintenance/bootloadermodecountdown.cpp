#include "bootloadermodecountdown.h"

#include <algorithm>
#include <chrono>

namespace {
// How often the time left is asked at least (a wait may also grow, the last run's release under way).
constexpr int kStepMs = 100;
} // namespace

BootloaderModeCountdown::BootloaderModeCountdown(std::function<int()> msLeft, std::function<void(int)> show)
    : m_msLeft(std::move(msLeft)), m_show(std::move(show))
{
}

BootloaderModeCountdown::~BootloaderModeCountdown()
{
    stop(false);
}

void BootloaderModeCountdown::begin()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_counting)
        return;
    // One that ended with its wait has nothing left to do but end.
    if (m_thread.joinable()) {
        lock.unlock();
        m_thread.join();
        lock.lock();
    }
    // The first figure from the calling thread, before it goes on: the count is on screen before
    // the first step of the wait.
    if (showLeftLocked() == 0)
        return;
    m_ending = false;
    m_counting = true;
    m_thread = std::thread([this] { run(); });
}

int BootloaderModeCountdown::showLeftLocked()
{
    const int ms = std::max(0, m_msLeft());
    const int seconds = ms / 1000 + (ms % 1000 != 0 ? 1 : 0);
    if (seconds != m_shown) {
        m_shown = seconds;
        m_show(seconds);
    }
    return ms;
}

void BootloaderModeCountdown::end()
{
    stop(true);
}

void BootloaderModeCountdown::stop(bool sayEnd)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // The counting thread has said all it will: what follows comes after it.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (sayEnd && m_shown != 0)
        m_show(0);
    m_shown = 0;
    m_counting = false;
}

void BootloaderModeCountdown::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_ending) {
        const int ms = showLeftLocked();
        if (ms == 0)
            break;
        // Awake again when the whole seconds change, or sooner.
        const int toNextSecond = (ms - 1) % 1000 + 1;
        m_wake.wait_for(lock, std::chrono::milliseconds(std::min(toNextSecond, kStepMs)));
    }
    m_counting = false;
}
