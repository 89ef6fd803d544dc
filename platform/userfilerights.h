#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

// The program runs as root (raw sockets, the ARP cache), usually started by the installer through
// sudo or pkexec. A file it writes for the user, at a path the user picked, is made, replaced and
// read back with that user's file-system rights: while an object of this class lives, the calling
// thread's file-system user, group and supplementary groups are the user's, so the kernel's own
// checks apply to the user and what is made is the user's. Only that thread changes (the raw system
// calls: glibc's setgroups() would change every thread of the process); the others, and the network,
// keep root's rights. Without such a user, or when the program does not run as root, nothing changes.
class UserFileRights
{
public:
    struct User
    {
        uid_t uid = 0;
        gid_t gid = 0;
        std::vector<gid_t> groups; // supplementary, the primary one among them
        QString name;
        QString variable; // the variable that named the user ("SUDO_UID" or "PKEXEC_UID")
    };
    enum class Invoker
    {
        None,    // a real root session, or the program does not run as root
        Known,   // a user the system knows
        Unknown, // a uid the system has no user for (its uid and variable are given)
    };
    // The value of an environment variable (empty when unset).
    using Environment = std::function<QByteArray(const char* name)>;

    // The user that SUDO_UID (with SUDO_GID) or else PKEXEC_UID names, when the program runs as root:
    // the first of them that holds a uid other than root's decides. A uid without a user is no real
    // root session: nothing may be written for the user (Unknown). None when neither names a user
    // (a real root session).
    static Invoker invoker(User* user);
    // The same from the variables alone, whoever runs the program.
    static Invoker invokerFrom(const Environment& environment, User* user);
    // What invoker() decides from, as text: whether the program runs as root, and the variables (the
    // same text, the same answer while the system's users stay the same). No look-up: for a cache.
    static QByteArray invokerVariables();
    // Tests: where the variables are read (nullptr: the process's environment).
    static void setEnvironment(Environment environment);

    // This thread's file-system user and group now.
    static uid_t fileUid();
    static gid_t fileGid();
    // A user or group as the system names it, else its number.
    static QString userName(uid_t uid);
    static QString groupName(gid_t gid);

    // The invoking user's rights, when there is one and the program runs as root; failed() when the
    // variables name a uid the system does not know.
    UserFileRights();
    // The rights of `user` (tests; the program must run as root).
    explicit UserFileRights(const User& user);
    ~UserFileRights();
    UserFileRights(const UserFileRights&) = delete;
    UserFileRights& operator=(const UserFileRights&) = delete;

    // The thread has the user's rights.
    bool switched() const { return m_switched; }
    // It should have them and has not: nothing may be written for the user.
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The user who started the program is unknown to the system (user().uid and user().variable
    // say what named it).
    bool unknownUser() const { return m_unknown; }
    // The user whose rights were asked for (empty name when none).
    const User& user() const { return m_user; }

private:
    void take();
    void restore();

    User m_user;
    bool m_taken = false;
    bool m_switched = false;
    bool m_unknown = false;
    QString m_error;
    uid_t m_previousUid = 0;
    gid_t m_previousGid = 0;
    std::vector<gid_t> m_previousGroups;
    bool m_groupsChanged = false;
    bool m_gidChanged = false;
};
