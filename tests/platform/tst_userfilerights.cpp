/*
 * Checks three things that decide how a program run as root treats other users' files: which user
 * an environment names, what one thread may do while it has that user's rights, and which folders
 * somebody besides root can change. The tables feed made-up environments, modes and ACL bytes to
 * static functions, while other tests switch a real thread or build real folders. An environment
 * set through UserFileRights::setEnvironment outlives the test that set it, so cleanup takes it
 * away again. Tests that need root to make users or folders skip themselves without it, and those
 * that need a user without privileges run their work in a child process and compare its answer as
 * text.
 */
#include "common/childprocess.h"
#include "platform/foldersharing.h"
#include "platform/programfolder.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

// The why column of sharing_data carries this enum inside a QVariant, which addColumn, QFETCH and
// QTEST can do only for a declared metatype. The macro has to stand at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(FolderSharing::Why)

// The user who started the program through sudo or pkexec, found from the environment; that user's
// file-system rights taken by one thread only and given back; and who besides root can change a
// folder, from its mode, owner and ACL.
class tst_userfilerights : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name after each test function, and after each row of one that
    // has data, also when a check in it has failed.
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data: the data slot fills a table
    // first, then the test runs once per row. Renaming one without the other leaves the test
    // without its rows.
    void invokingUser_data();
    void invokingUser();
    void noInvokingUserWithoutRoot();
    void noUserChangesNothing();
    void rightsOfOneThread_data();
    void rightsOfOneThread();
    void switchThatIsRefused();

    void sharing_data();
    void sharing();
    void sharingOfAFolderWithAnAcl();
    void pathsOnlyRootChanges_data();
    void pathsOnlyRootChanges();
};

namespace {

// An ACL as the kernel stores it: version 2, then (tag, permissions, id) entries.
QByteArray acl(std::initializer_list<std::array<quint32, 3>> entries)
{
    // The length is given because the literal holds zero bytes: without it the array would end
    // after the first byte.
    QByteArray bytes("\x02\x00\x00\x00", 4);
    // Each entry takes 8 bytes, low byte first: two for the tag, two for the permissions, four for
    // the id. {kUser, 7, 4321} becomes 02 00 07 00 E1 10 00 00, since 4321 is 0x10E1. Five entries
    // behind the 4-byte version make 44 bytes.
    for (const auto& e : entries) {
        for (int i = 0; i < 2; ++i)
            bytes.append(char((e[0] >> (8 * i)) & 0xFF));
        for (int i = 0; i < 2; ++i)
            bytes.append(char((e[1] >> (8 * i)) & 0xFF));
        for (int i = 0; i < 4; ++i)
            bytes.append(char((e[2] >> (8 * i)) & 0xFF));
    }
    return bytes;
}

// These are the tags of Linux's POSIX ACL entries. Only kUser and kGroup entries name somebody by
// id; the others carry kNoId, all bits set.
constexpr quint32 kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20,
                  kNoId = 0xFFFFFFFF;

// What a thread can do with files: "made u:g" for a file it made (its owner), or the error.
QString makeFile(const QString& path)
{
    // O_EXCL makes an existing file an error, so the owner reported below is always the one this
    // very call gave. That is why each caller passes a file name of its own.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(strerror(errno));
    struct stat st
    {
    };
    ::fstat(fd, &st);
    ::close(fd);
    // The owner of a new file comes from the file-system uid and gid of the calling thread, so
    // this text shows the rights in force. The test folders have no setgid bit, which would
    // otherwise give the file the folder's group.
    return QStringLiteral("made %1:%2").arg(st.st_uid).arg(st.st_gid);
}

QList<gid_t> groupsOfThisThread()
{
    gid_t groups[256];
    // Linux keeps supplementary groups per thread, and this asks for those of the calling one. On
    // an error, such as more than 256 groups, n is -1, the loop does not run and the list is
    // empty.
    const long n = ::syscall(SYS_getgroups, 256, groups);
    QList<gid_t> out;
    for (long i = 0; i < n; ++i)
        out << groups[i];
    return out;
}

// `work` in a child process of the user nobody; its answer.
QByteArray asNobody(const std::function<QByteArray()>& work)
{
    // The work runs in another process, so a check or a variable changed there would not reach
    // this one. Whatever a test wants to know has to come back in the returned bytes.
    const ChildProcess::Ids nobody{65534, 65534, {}};
    return ChildProcess::run(work, &nobody, false, 10000);
}

} // namespace

void tst_userfilerights::cleanup()
{
    // The lambda in invokingUser refers to local variables that are gone when the function
    // returns. It must not stay set for a later test or row.
    UserFileRights::setEnvironment(nullptr);
}

void tst_userfilerights::invokingUser_data()
{
    QTest::addColumn<QByteArray>("sudoUid");
    QTest::addColumn<QByteArray>("sudoGid");
    QTest::addColumn<QByteArray>("pkexecUid");
    // Each row fills at most one of found and unknown. Both stay empty where the environment names
    // no user at all, which is a third answer besides a known and an unknown user.
    QTest::addColumn<QString>("found"); // "uid:gid name groups", empty for none
    // "variable uid" when the first variable with a uid other than root's names no user of the system:
    // no real root session, nothing may be written for the user.
    QTest::addColumn<QString>("unknown");

    // The rows are looked up in the system's own user database: they count on nobody being 65534
    // with group 65534, and on daemon being 1 with group 1.
    QTest::newRow("sudo") << QByteArray("65534") << QByteArray("65534") << QByteArray()
                          << "65534:65534 nobody 65534" << QString();
    // SUDO_GID decides over the user's own group, both as the gid and in the group list: 100
    // appears in each place and 65534 only as the uid.
    QTest::newRow("sudo with another group")
        << QByteArray("65534") << QByteArray("100") << QByteArray() << "65534:100 nobody 100" << QString();
    QTest::newRow("sudo without a group: the user's own")
        << QByteArray("1") << QByteArray() << QByteArray() << "1:1 daemon 1" << QString();
    QTest::newRow("pkexec") << QByteArray() << QByteArray() << QByteArray("65534")
                            << "65534:65534 nobody 65534" << QString();
    QTest::newRow("sudo before pkexec")
        << QByteArray("1") << QByteArray("1") << QByteArray("65534") << "1:1 daemon 1" << QString();
    // A uid of 0 does not end the search: SUDO_UID is passed over and PKEXEC_UID is asked next.
    QTest::newRow("sudo by root, then pkexec's user")
        << QByteArray("0") << QByteArray("0") << QByteArray("65534") << "65534:65534 nobody 65534"
        << QString();
    QTest::newRow("root through sudo: a real root session")
        << QByteArray("0") << QByteArray("0") << QByteArray() << QString() << QString();
    QTest::newRow("nobody named") << QByteArray() << QByteArray() << QByteArray() << QString() << QString();
    QTest::newRow("no such user") << QByteArray("3999999") << QByteArray("3999999") << QByteArray()
                                  << QString() << "SUDO_UID 3999999";
    // An unknown uid does end the search. The valid user in PKEXEC_UID is not taken in its place,
    // and the answer names the variable that was at fault.
    QTest::newRow("no such user, then pkexec's user")
        << QByteArray("3999999") << QByteArray("3999999") << QByteArray("65534") << QString()
        << "SUDO_UID 3999999";
    QTest::newRow("pkexec: no such user")
        << QByteArray() << QByteArray() << QByteArray("3999999") << QString() << "PKEXEC_UID 3999999";
    // A value that is not a plain decimal number names nobody: it gives neither a known nor an
    // unknown user. This and the next rows hold what a lenient number parser would let through:
    // trailing letters, a sign, a leading space.
    QTest::newRow("not a number") << QByteArray("65534x") << QByteArray() << QByteArray() << QString()
                                  << QString();
    QTest::newRow("a sign") << QByteArray("-1") << QByteArray() << QByteArray() << QString() << QString();
    QTest::newRow("a space") << QByteArray(" 65534") << QByteArray() << QByteArray() << QString()
                             << QString();
    // 4294967296 is 2 to the power of 32. Cut to a 32-bit uid it would become 0, which is root.
    QTest::newRow("beyond 32 bits") << QByteArray("4294967296") << QByteArray() << QByteArray() << QString()
                                    << QString();
}

void tst_userfilerights::invokingUser()
{
    QFETCH(QByteArray, sudoUid);
    QFETCH(QByteArray, sudoGid);
    QFETCH(QByteArray, pkexecUid);
    QFETCH(QString, found);
    QFETCH(QString, unknown);
    // A name that is not in the map gives an empty value, so a variable that is unset and one that
    // is empty look the same to the lookup.
    const QMap<QByteArray, QByteArray> variables{
        {"SUDO_UID", sudoUid}, {"SUDO_GID", sudoGid}, {"PKEXEC_UID", pkexecUid}};
    const UserFileRights::Environment environment = [&](const char* name) {
        return variables.value(QByteArray(name));
    };
    UserFileRights::User user;
    QString shown;
    // Only a known user is written to shown. For the two other answers it stays empty, which is
    // what the found column holds there.
    if (UserFileRights::invokerFrom(environment, &user) == UserFileRights::Invoker::Known) {
        QStringList groups;
        for (const gid_t g : user.groups)
            groups << QString::number(g);
        shown = QStringLiteral("%1:%2 %3 %4").arg(user.uid).arg(user.gid).arg(user.name, groups.join(','));
    }
    QCOMPARE(shown, found);
    // A fresh User is used, so what is read from it comes from this call. For an unknown user the
    // lookup still fills in the uid and the variable, giving for example "SUDO_UID 3999999".
    UserFileRights::User named;
    const UserFileRights::Invoker invoker = UserFileRights::invokerFrom(environment, &named);
    QCOMPARE(invoker == UserFileRights::Invoker::Unknown
                 ? named.variable + QLatin1Char(' ') + QString::number(named.uid)
                 : QString(),
             unknown);
    // invokerFrom takes its environment as an argument and is checked for any user running the
    // tests. What follows reads the process-wide one and really takes the user's rights, which
    // needs root.
    if (::geteuid() != 0)
        return;
    // The program, run as root, takes the same user from the same variables.
    UserFileRights::setEnvironment(environment);
    UserFileRights::User invoking;
    QCOMPARE(UserFileRights::invoker(&invoking) == UserFileRights::Invoker::Known, !found.isEmpty());
    // The uid is compared for the unknown users too: 3999999 has to arrive by both ways.
    QCOMPARE(invoking.uid, user.uid);
    // Rights for the user of an unknown uid are refused, never root's taken instead.
    const UserFileRights rights;
    // For an unknown user both flags are set; for a known user, or for none, neither is. A caller
    // can thus tell "nobody to switch to", where work goes on, from "must not go on". The object
    // gives the rights back when the function returns, ahead of cleanup.
    QCOMPARE(rights.unknownUser(), !unknown.isEmpty());
    QCOMPARE(rights.failed(), !unknown.isEmpty());
}

void tst_userfilerights::noInvokingUserWithoutRoot()
{
    if (::geteuid() != 0)
        QSKIP("the user nobody is made from root");
    // A program that is not root works with its own rights already.
    UserFileRights::setEnvironment(
        [](const char* name) { return qstrcmp(name, "SUDO_UID") == 0 ? QByteArray("65534") : QByteArray(); });
    // SUDO_UID names a user that exists, so the answer "none" speaks of the child's lack of root.
    // No switch may be tried either: one that was refused would show as " changed".
    const QByteArray answer = asNobody([] {
        UserFileRights::User user;
        const bool found = UserFileRights::invoker(&user) == UserFileRights::Invoker::Known;
        UserFileRights rights;
        return QByteArray(found ? "found" : "none") +
               (rights.switched() || rights.failed() ? " changed" : "");
    });
    QCOMPARE(answer, QByteArray("none"));
}

void tst_userfilerights::noUserChangesNothing()
{
    UserFileRights::setEnvironment([](const char*) { return QByteArray(); });
    // Compared with the value before instead of 0, so the test holds for whichever user runs it.
    const uid_t before = UserFileRights::fileUid();
    UserFileRights rights;
    QVERIFY(!rights.switched());
    // Having no user to switch to counts as success: the thread simply keeps its rights.
    QVERIFY(!rights.failed());
    QCOMPARE(UserFileRights::fileUid(), before);
}

void tst_userfilerights::rightsOfOneThread_data()
{
    // Each row is tried three times: by the user, by another thread while the switch lasts, and by
    // this thread after it. Root passes whatever the mode says, so asRoot is "made 0:0" in each
    // row.
    QTest::addColumn<int>("mode");  // of the folder, root's
    QTest::addColumn<int>("group"); // of the folder
    QTest::addColumn<QString>("asUser");
    QTest::addColumn<QString>("asRoot"); // another thread meanwhile, and this one afterwards

    QTest::newRow("root's private folder") << 0700 << 0 << "Permission denied"
                                           << "made 0:0";
    QTest::newRow("a folder every user can write") << 01777 << 0 << "made 4321:4321"
                                                   << "made 0:0";
    // Group 4242 is one of the user's supplementary groups, so this row fails if only uid and gid
    // are switched. The new file still gets the primary group 4321.
    QTest::newRow("a folder of one of the user's groups") << 0770 << 4242 << "made 4321:4321"
                                                          << "made 0:0";
    QTest::newRow("a folder of a group the user is not in") << 0770 << 4243 << "Permission denied"
                                                            << "made 0:0";
}

void tst_userfilerights::rightsOfOneThread()
{
    QFETCH(int, mode);
    QFETCH(int, group);
    QFETCH(QString, asUser);
    QFETCH(QString, asRoot);
    if (::geteuid() != 0)
        QSKIP("taking another user's rights needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QTemporaryDir makes its folder with mode 0700. Unless others can pass through it, the user
    // would be denied in each row before the mode of the folder under test mattered.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString folder = dir.filePath(QStringLiteral("f"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(::chown(QFile::encodeName(folder).constData(), 0, gid_t(group)) == 0);
    // Set with chmod because the mode given to a new folder is cut by the process's umask.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)) == 0);

    const QList<gid_t> rootGroups = groupsOfThisThread();
    UserFileRights::User user;
    // No account with these ids is needed: the User is filled by hand and no name is looked up.
    user.uid = 4321;
    user.gid = 4321;
    user.groups = {4321, 4242};
    // The two threads take turns by this number: 0 while the switch is being made, 1 when the
    // other thread may act, 2 when it has finished.
    std::atomic<int> step{0};
    QString otherThread;
    QList<gid_t> otherGroups;
    // Starts as something other than root's 0, so that a thread that never stored its uid cannot
    // pass the check below.
    uid_t otherUid = 1;
    // Started before the switch (a thread starts with its creator's rights), it acts while this
    // thread has the user's rights.
    std::thread other([&] {
        QElapsedTimer clock;
        clock.start();
        // The wait ends after 10 seconds at the latest, so the join comes back even if step never
        // becomes 1.
        while (step.load() != 1 && clock.elapsed() < 10000)
            std::this_thread::yield();
        otherUid = UserFileRights::fileUid();
        otherGroups = groupsOfThisThread();
        otherThread = makeFile(folder + QStringLiteral("/by-other-thread"));
        step = 2;
    });
    // Joined whatever fails below.
    auto joinOther = qScopeGuard([&] {
        // A failed check leaves the function early, and destroying a std::thread that was not
        // joined ends the program. The guard is declared after the thread and so runs before its
        // destructor; setting step spares the other thread its 10 seconds of waiting.
        if (step.load() == 0)
            step = 1;
        other.join();
    });
    {
        // The switch lasts as long as this object: the end of the block gives root's rights back
        // to this thread.
        UserFileRights rights(user);
        QVERIFY(rights.switched());
        QVERIFY(!rights.failed());
        QCOMPARE(UserFileRights::fileUid(), uid_t(4321));
        QCOMPARE(UserFileRights::fileGid(), gid_t(4321));
        QCOMPARE(groupsOfThisThread(), (QList<gid_t>{4242, 4321})); // the kernel keeps them sorted
        QCOMPARE(makeFile(folder + QStringLiteral("/by-user")), asUser);
        step = 1;
        QElapsedTimer clock;
        clock.start();
        // The user's rights are held until the other thread has made its file, otherwise the two
        // would not overlap and nothing would be shown about threads.
        while (step.load() != 2 && clock.elapsed() < 10000)
            std::this_thread::yield();
        QCOMPARE(UserFileRights::fileUid(), uid_t(4321));
    }
    // The guard is called off because a second join of the same thread would throw. The thread is
    // joined by hand here since the plain variables it wrote may be read only after it has ended.
    joinOther.dismiss();
    other.join();
    QCOMPARE(step.load(), 2);
    QCOMPARE(otherUid, uid_t(0));
    QCOMPARE(otherGroups, rootGroups);
    QCOMPARE(otherThread, asRoot);
    // Root's rights back in this thread.
    QCOMPARE(UserFileRights::fileUid(), uid_t(0));
    QCOMPARE(UserFileRights::fileGid(), gid_t(0));
    // Restoring the groups is a step of its own: a thread with uid 0 that still had the user's
    // groups would pass the two checks above.
    QCOMPARE(groupsOfThisThread(), rootGroups);
    QCOMPARE(makeFile(folder + QStringLiteral("/by-root-after")), asRoot);
}

void tst_userfilerights::switchThatIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("the user nobody is made from root");
    // Without root's privileges the switch fails, is said so, and changes nothing.
    const QByteArray answer = asNobody([] {
        UserFileRights::User user;
        user.uid = 4321;
        user.gid = 4321;
        user.groups = {4321};
        QByteArray out;
        {
            // The uid is noted inside the block, while the object exists, and once more after it.
            // An end of scope that "restored" something after a failed switch would show in the
            // second number.
            UserFileRights rights(user);
            out = QByteArray(rights.failed() ? "failed" : "not failed") +
                  (rights.switched() ? " switched" : "") + QByteArray(" ") +
                  QByteArray::number(UserFileRights::fileUid());
        }
        return out + " " + QByteArray::number(UserFileRights::fileUid()) + " " +
               QByteArray::number(groupsOfThisThread().size());
    });
    // In order: the switch failed, uid 65534 during the attempt, uid 65534 after it, no
    // supplementary groups. With " switched" in the text the comparison fails too.
    QCOMPARE(answer, QByteArray("failed 65534 65534 0"));
}

void tst_userfilerights::sharing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("uid");
    QTest::addColumn<int>("gid");
    QTest::addColumn<QByteArray>("acl");
    QTest::addColumn<FolderSharing::Why>("why");
    // The uid or gid that the reason speaks of. It is 0 for None and OthersWrite, which name
    // nobody.
    QTest::addColumn<int>("id");

    using W = FolderSharing::Why;
    // The leading 040 is the file type "folder", as stat reports it; the last digits are the
    // permission bits.
    QTest::newRow("root's folder") << 040755 << 0 << 0 << QByteArray() << W::None << 0;
    // The sticky bit stops users from removing each other's files, not from adding their own, so
    // the folder counts as shared.
    QTest::newRow("sticky, every user writes") << 041777 << 0 << 0 << QByteArray() << W::OthersWrite << 0;
    QTest::newRow("another user's folder") << 040700 << 65534 << 0 << QByteArray() << W::Owner << 65534;
    // Two reasons apply here, and write permission for everybody is the one reported, ahead of the
    // owner.
    QTest::newRow("another user's folder every user writes")
        << 040777 << 65534 << 0 << QByteArray() << W::OthersWrite << 0;
    QTest::newRow("its group writes") << 042775 << 0 << 4242 << QByteArray() << W::GroupWrite << 4242;
    // Group 0 is not treated like user 0: its members can be users other than root.
    QTest::newRow("root's group writes") << 040770 << 0 << 0 << QByteArray() << W::GroupWrite << 0;
    // With an ACL, the mode's group bits hold the mask and not the owning group's rights. The 7 in
    // 0775 comes from kMask, the owning group has only 5, and the one who can write is user 4321.
    QTest::newRow("an ACL lets a user write") << 040775 << 0 << 0
                                              << acl({{kUserObj, 7, kNoId},
                                                      {kUser, 7, 4321},
                                                      {kGroupObj, 5, kNoId},
                                                      {kMask, 7, kNoId},
                                                      {kOther, 5, kNoId}})
                                              << W::AclUser << 4321;
    // Permissions 3 are write (2) and execute (1): the write bit counts on its own, without read.
    QTest::newRow("an ACL lets a group write") << 040775 << 0 << 0
                                               << acl({{kUserObj, 7, kNoId},
                                                       {kGroupObj, 5, kNoId},
                                                       {kGroup, 3, 4242},
                                                       {kMask, 7, kNoId},
                                                       {kOther, 5, kNoId}})
                                               << W::AclGroup << 4242;
    // An entry gives only what the mask leaves: 7 & 5 is 5, and the write bit 2 is gone.
    QTest::newRow("an ACL's user write taken away by its mask") << 040755 << 0 << 0
                                                                << acl({{kUserObj, 7, kNoId},
                                                                        {kUser, 7, 4321},
                                                                        {kGroupObj, 5, kNoId},
                                                                        {kMask, 5, kNoId},
                                                                        {kOther, 5, kNoId}})
                                                                << W::None << 0;
    QTest::newRow("an ACL that names root") << 040775 << 0 << 0
                                            << acl({{kUserObj, 7, kNoId},
                                                    {kUser, 7, 0},
                                                    {kGroupObj, 5, kNoId},
                                                    {kMask, 7, kNoId},
                                                    {kOther, 5, kNoId}})
                                            << W::None << 0;
    // The named user's 5 has no write bit, while the owning group's 7 keeps its own under mask 7.
    // The id is therefore the folder's gid 50.
    QTest::newRow("an ACL whose owning group writes") << 040775 << 0 << 50
                                                      << acl({{kUserObj, 7, kNoId},
                                                              {kUser, 5, 4321},
                                                              {kGroupObj, 7, kNoId},
                                                              {kMask, 7, kNoId},
                                                              {kOther, 5, kNoId}})
                                                      << W::GroupWrite << 50;
    // Without named entries an ACL needs no mask. The owning group's entry then counts as it
    // stands.
    QTest::newRow("an ACL of the three base entries")
        << 040755 << 0 << 0 << acl({{kUserObj, 7, kNoId}, {kGroupObj, 5, kNoId}, {kOther, 5, kNoId}})
        << W::None << 0;
    // Bytes of no known layout: the mode's group bits, which hold the mask.
    QTest::newRow("an ACL of another version")
        << 040775 << 0 << 4242 << QByteArray("\x03\x00\x00\x00\x01\x00\x07\x00\xff\xff\xff\xff", 12)
        << W::GroupWrite << 4242;
    // Seven bytes are the version and three of an entry's eight. The entry is not half read: the
    // group bits of 0775 decide, and the folder's group 4242 is named.
    QTest::newRow("an ACL cut short")
        << 040775 << 0 << 4242 << QByteArray("\x02\x00\x00\x00\x01\x00\x07", 7) << W::GroupWrite << 4242;
}

void tst_userfilerights::sharing()
{
    QFETCH(int, mode);
    QFETCH(int, uid);
    QFETCH(int, gid);
    QFETCH(QByteArray, acl);
    // The empty braces set all fields to zero; mode, owner and group are then the ones a row
    // decides.
    struct stat st
    {
    };
    st.st_mode = mode_t(mode);
    st.st_uid = uid_t(uid);
    st.st_gid = gid_t(gid);
    // By the one rule with no sudo user, for root: root's folders alone count.
    const FolderSharing sharing = FolderSharing::judged(st, acl, 0);
    QTEST(sharing.why, "why");
    QTEST(int(sharing.id), "id");
}

void tst_userfilerights::sharingOfAFolderWithAnAcl()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("acl")));
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    const QByteArray entries = acl({{kUserObj, 7, kNoId},
                                    {kUser, 7, 4321},
                                    {kGroupObj, 5, kNoId},
                                    {kMask, 7, kNoId},
                                    {kOther, 5, kNoId}});
    // Setting the ACL also puts its mask into the mode's group bits, so the fstat that feeds the
    // judgement has to come after this call.
    if (::setxattr(folder.constData(), "system.posix_acl_access", entries.constData(), size_t(entries.size()),
                   0) != 0)
        QSKIP(qPrintable(QStringLiteral("the test folder's file system keeps no ACL: ") + strerror(errno)));
    // A descriptor opened with O_PATH refers to the folder without opening it for reading. Linux
    // refuses fgetxattr on such a descriptor, so accessAcl has to get the bytes some other way,
    // which the comparison below checks.
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    struct stat st
    {
    };
    QCOMPARE(::fstat(fd, &st), 0);
    QCOMPARE(FolderSharing::accessAcl(fd), entries);
    const FolderSharing sharing = FolderSharing::judged(fd, st, 0);
    ::close(fd);
    QCOMPARE(sharing.why, FolderSharing::Why::AclUser);
    QCOMPARE(sharing.id, quint32(4321));
}

void tst_userfilerights::pathsOnlyRootChanges_data()
{
    QTest::addColumn<QStringList>("folders"); // made in the test folder: "name mode [uid:gid]"
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("onlyRoot");
    QTest::newRow("root's folders") << QStringList{"a 0755", "a/b 0700"} << "a/b" << true;
    // The folder b is root's with 0755, but everybody can write in a above it. The answer is about
    // each folder on the way, not just the last.
    QTest::newRow("under a folder every user writes") << QStringList{"a 1777", "a/b 0755"} << "a/b" << false;
    QTest::newRow("under another user's folder")
        << QStringList{"a 0755 65534:65534", "a/b 0755"} << "a/b" << false;
    QTest::newRow("a folder its group writes") << QStringList{"a 0755", "a/b 0775 0:4242"} << "a/b" << false;
    // An entry with an arrow is a symbolic link. Both where the link stands and where it leads
    // have to be root's alone, which the next row shows from the other side.
    QTest::newRow("through root's link") << QStringList{"a 0755", "a/b 0700", "l->a/b"} << "l" << true;
    QTest::newRow("through root's link to another user's folder")
        << QStringList{"a 0755 65534:65534", "l->a"} << "l" << false;
    QTest::newRow("a folder that is not there") << QStringList{"a 0755"} << "a/none" << false;
}

void tst_userfilerights::pathsOnlyRootChanges()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, path);
    QFETCH(bool, onlyRoot);
    if (::geteuid() != 0)
        QSKIP("folders of root and of other users are made by root");
    // Under a folder of root's alone (the system's temporary folder is shared): the test's own
    // program folder, in the build tree.
    const QString base = ProgramFolder::path();
    // If the base itself can be changed by others, the rows that expect true would fail whatever
    // stands below it.
    if (!StagedFile::everyFolderCounts(base))
        QSKIP(qPrintable(base + QStringLiteral(" is not root's alone: no folder to test in")));
    QTemporaryDir dir(base + QStringLiteral("/tst_userfilerights-XXXXXX"));
    QVERIFY(dir.isValid());
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    for (const QString& entry : folders) {
        // An entry such as "a 0755 65534:65534" splits into name, mode and owner; without a third
        // word the folder stays root's. Entries are made in the order given, so a parent has to
        // come before its child.
        const QStringList words = entry.split(QLatin1Char(' '));
        const QString name = words.at(0);
        const int arrow = name.indexOf(QLatin1String("->"));
        if (arrow > 0) {
            // For "l->a/b" the arrow is at 1: left(1) is the link's name l, and mid(3) its target
            // a/b.
            QVERIFY(QFile::link(dir.filePath(name.mid(arrow + 2)), dir.filePath(name.left(arrow))));
            continue;
        }
        const QByteArray made = QFile::encodeName(dir.filePath(name));
        QVERIFY(::mkdir(made.constData(), 0700) == 0);
        if (words.size() > 2) {
            const QStringList ids = words.at(2).split(QLatin1Char(':'));
            QVERIFY(::chown(made.constData(), uid_t(ids.at(0).toUInt()), gid_t(ids.at(1).toUInt())) == 0);
        }
        // The mode is read as octal and set last, by chmod: given to mkdir, 1777 would lose write
        // bits to the umask.
        QVERIFY(::chmod(made.constData(), mode_t(words.at(1).toUInt(nullptr, 8))) == 0);
    }
    QCOMPARE(StagedFile::everyFolderCounts(dir.filePath(path)), onlyRoot);
}

// The tests run under a QCoreApplication, without a display. The .moc file is included below
// because a class with Q_OBJECT stands in this .cpp file.
QTEST_GUILESS_MAIN(tst_userfilerights)
#include "tst_userfilerights.moc"
