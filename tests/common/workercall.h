#pragma once

#include <QtGlobal>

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

// Ends the thread of a worker a rig owns, then deletes it. A worker whose thread has not ended may
// still use what the rig owns: deleting it, or going on to free the rest, would hand it freed
// memory, so the test program ends at once instead.
template <typename Worker> void endWorker(Worker*& worker, const char* rig, const char* name)
{
    if (!worker)
        return;
    if (!worker->stopThread())
        qFatal("%s: the %s thread did not end", rig, name);
    delete worker;
    worker = nullptr;
}
} // namespace WorkerCall
