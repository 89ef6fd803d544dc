#include "userfilerights.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QMutex g_environmentLock;
UserFileRights::Environment g_environment;

// The calls on ids of 32 bits where the system has both forms.
#ifdef SYS_setfsuid32
constexpr long kSetFsUid = SYS_setfsuid32;
constexpr long kSetFsGid = SYS_setfsgid32;
constexpr long kSetGroups = SYS_setgroups32;
constexpr long kGetGroups = SYS_getgroups32;
#else
constexpr long kSetFsUid = SYS_setfsuid;
constexpr long kSetFsGid = SYS_setfsgid;
constexpr long kSetGroups = SYS_setgroups;
constexpr long kGetGroups = SYS_getgroups;
#endif

// setfsuid() and setfsgid() give the previous value and no error: an invalid id changes nothing and
// reads the current one.
uid_t currentFsUid()
{
    return uid_t(::syscall(kSetFsUid, uid_t(-1)));
}

gid_t currentFsGid()
{
    return gid_t(::syscall(kSetFsGid, gid_t(-1)));
}

bool setFsUid(uid_t uid)
{
    ::syscall(kSetFsUid, uid);
    return currentFsUid() == uid;
}

bool setFsGid(gid_t gid)
{
    ::syscall(kSetFsGid, gid);
    return currentFsGid() == gid;
}

bool threadGroups(std::vector<gid_t>* groups)
{
    const long n = ::syscall(kGetGroups, 0, nullptr);
    if (n < 0)
        return false;
    groups->assign(size_t(n), 0);
    return ::syscall(kGetGroups, n, groups->data()) == n;
}

bool setThreadGroups(const std::vector<gid_t>& groups)
{
    return ::syscall(kSetGroups, groups.size(), groups.data()) == 0;
}

QByteArray processEnvironment(const char* name)
{
    return qgetenv(name);
}

// A decimal id, nothing else.
bool idOf(const QByteArray& text, quint32* id)
{
    if (text.isEmpty() || text.size() > 10)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value >= 0xFFFFFFFFull)
        return false;
    *id = quint32(value);
    return true;
}

bool realUser(uid_t uid, UserFileRights::User* user)
{
    std::vector<char> buffer(16384);
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < 1024 * 1024)
        buffer.resize(buffer.size() * 2);
    if (!found)
        return false;
    user->uid = uid;
    user->gid = found->pw_gid;
    user->name = QString::fromLocal8Bit(found->pw_name);
    return true;
}

void groupsOf(const QByteArray& name, gid_t gid, std::vector<gid_t>* groups)
{
    int n = 32;
    for (int tries = 0; tries < 8; ++tries) {
        groups->assign(size_t(n), 0);
        const int asked = n;
        if (::getgrouplist(name.constData(), gid, groups->data(), &n) >= 0) {
            groups->resize(size_t(n));
            return;
        }
        if (n <= asked)
            n = asked * 2;
    }
    groups->assign(1, gid);
}

} // namespace

UserFileRights::Invoker UserFileRights::invokerFrom(const Environment& environment, User* user)
{
    for (const char* variable : {"SUDO_UID", "PKEXEC_UID"}) {
        quint32 uid = 0;
        if (!idOf(environment(variable), &uid) || uid == 0)
            continue;
        User found;
        found.variable = QString::fromLatin1(variable);
        if (!realUser(uid_t(uid), &found)) {
            // Not a session sudo or pkexec started for a user: no rights to take, and root's are not
            // the user's.
            found.uid = uid_t(uid);
            *user = found;
            return Invoker::Unknown;
        }
        quint32 gid = 0;
        if (qstrcmp(variable, "SUDO_UID") == 0 && idOf(environment("SUDO_GID"), &gid))
            found.gid = gid_t(gid);
        groupsOf(found.name.toLocal8Bit(), found.gid, &found.groups);
        *user = found;
        return Invoker::Known;
    }
    return Invoker::None;
}

UserFileRights::Invoker UserFileRights::invoker(User* user)
{
    if (::geteuid() != 0)
        return Invoker::None;
    Environment environment;
    {
        QMutexLocker locker(&g_environmentLock);
        environment = g_environment;
    }
    return invokerFrom(environment ? environment : Environment(processEnvironment), user);
}

QByteArray UserFileRights::invokerVariables()
{
    if (::geteuid() != 0)
        return QByteArray();
    Environment environment;
    {
        QMutexLocker locker(&g_environmentLock);
        environment = g_environment;
    }
    if (!environment)
        environment = processEnvironment;
    QByteArray text("root");
    for (const char* variable : {"SUDO_UID", "SUDO_GID", "PKEXEC_UID"})
        text += ' ' + environment(variable);
    return text;
}

void UserFileRights::setEnvironment(Environment environment)
{
    QMutexLocker locker(&g_environmentLock);
    g_environment = std::move(environment);
}

uid_t UserFileRights::fileUid()
{
    return currentFsUid();
}

gid_t UserFileRights::fileGid()
{
    return currentFsGid();
}

QString UserFileRights::userName(uid_t uid)
{
    User user;
    return realUser(uid, &user) ? user.name : QString::number(uid);
}

QString UserFileRights::groupName(gid_t gid)
{
    std::vector<char> buffer(16384);
    struct group entry
    {
    };
    struct group* found = nullptr;
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < 1024 * 1024)
        buffer.resize(buffer.size() * 2);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString::number(gid);
}

UserFileRights::UserFileRights()
{
    switch (invoker(&m_user)) {
    case Invoker::Known:
        take();
        break;
    case Invoker::Unknown:
        m_unknown = true;
        m_error = QStringLiteral("%1 %2 names no user of this system").arg(m_user.variable).arg(m_user.uid);
        break;
    case Invoker::None:
        break;
    }
}

UserFileRights::UserFileRights(const User& user) : m_user(user)
{
    take();
}

UserFileRights::~UserFileRights()
{
    restore();
}

void UserFileRights::take()
{
    m_taken = true;
    m_previousUid = currentFsUid();
    m_previousGid = currentFsGid();
    // The groups first and the user last: once the user is no longer root, the thread has lost the
    // file-system privileges, though not the right to change its groups.
    if (!threadGroups(&m_previousGroups) || !setThreadGroups(m_user.groups)) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        restore();
        return;
    }
    m_groupsChanged = true;
    m_gidChanged = true;
    if (!setFsGid(m_user.gid) || !setFsUid(m_user.uid)) {
        m_error = QStringLiteral("the system did not give this thread the user's rights");
        restore();
        return;
    }
    m_switched = true;
}

void UserFileRights::restore()
{
    if (!m_taken)
        return;
    m_taken = false;
    // Root's rights back first: they allow the rest.
    if (currentFsUid() != m_previousUid && !setFsUid(m_previousUid))
        qWarning() << "UserFileRights: the file-system user" << m_previousUid << "not restored";
    if (m_gidChanged && !setFsGid(m_previousGid))
        qWarning() << "UserFileRights: the file-system group" << m_previousGid << "not restored";
    if (m_groupsChanged && !setThreadGroups(m_previousGroups))
        qWarning() << "UserFileRights: the groups of the thread not restored";
    m_gidChanged = false;
    m_groupsChanged = false;
    m_switched = false;
}
