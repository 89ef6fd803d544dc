#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

#include <sys/types.h>

// Work done in a forked child of the test process, for what needs other ids than the test's own.
namespace ChildProcess {
// The user, group and supplementary groups a child process takes.
struct Ids
{
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Runs `work` in a child process, as the user `as` when given, with an empty /proc when
// `withoutProc` (both need root), and returns what it answered; a child that gives no answer within
// `timeoutMs` is killed and the answer is what came until then.
QByteArray run(const std::function<QByteArray()>& work, const Ids* as, bool withoutProc = false,
               int timeoutMs = 30000);
} // namespace ChildProcess
