/*
 * Forks a child that can get its own mount namespace and other ids, runs the work there and sends
 * the resulting bytes through a pipe, which the parent reads until end of file, an error or the
 * deadline.
 */
#include "childprocess.h"

#include <QElapsedTimer>

#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildProcess {

QByteArray run(const std::function<QByteArray()>& work, const Ids* as, bool withoutProc, int timeoutMs)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Comes before the change of ids, which gives up the root rights needed here. MS_PRIVATE
        // keeps the tmpfs over /proc from spreading to the parent's namespace.
        if (withoutProc && (::unshare(CLONE_NEWNS) != 0 ||
                            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                            ::mount("none", "/proc", "tmpfs", 0, "size=16k") != 0))
            ::_exit(4);
        // The user goes last: after setuid() to an ordinary user the groups could no longer be
        // changed.
        if (as && (::setgroups(as->groups.size(), as->groups.data()) != 0 || ::setgid(as->gid) != 0 ||
                   ::setuid(as->uid) != 0))
            ::_exit(2);
        const QByteArray answer = work();
        const bool sent = ::write(fds[1], answer.constData(), size_t(answer.size())) == answer.size();
        ::_exit(sent ? 0 : 3);
    }
    ::close(fds[1]);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int left = int(qMax<qint64>(0, timeoutMs - clock.elapsed()));
        if (pid < 0 || ::poll(&p, 1, left) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.append(buffer, int(n));
    }
    ::close(fds[0]);
    if (pid > 0) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
    }
    return answer;
}

} // namespace ChildProcess
