#pragma once

#include <functional>

class QObject;

// Runs `work` in the thread of `worker` while the calling thread keeps serving the calls that
// thread makes into it (blocking progress signals, questions), and returns true when it has ended
// within `timeoutMs`.
//
// The work usually refers to the caller's locals and to the test object, so it never runs, and is
// never still running, once this has returned: at the deadline a call that has not started yet is
// withdrawn; one that is running is asked to end through `stop` and waited for, bounded by
// `stopTimeoutMs`, and if even then it goes on the test program ends at once (qFatal) rather than
// let it reach freed memory.
namespace WorkerCall {
bool run(QObject* worker, const std::function<void()>& work, int timeoutMs, const std::function<void()>& stop,
         int stopTimeoutMs = 30000);
} // namespace WorkerCall
