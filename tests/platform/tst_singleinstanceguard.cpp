#include "platform/singleinstanceguard.h"

#include "common/plantedfiles.h"
#include "common/testenv.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// The guard across real processes and users. This executable, started with
//   --hold <dir> [--for ms] [--uid n] [--run-folder dir]
// takes the lock (in <dir>; "-" the machine's) and keeps it until it is killed or the time is over;
// it ends with 3 when another holds the lock, 4 when the lock cannot be used, 6 when only root may
// hold it. Started with
//   --as <uid> <act> <path> [<second>] [--for ms] [--run-folder dir]
// it is another user's process doing one thing to the lock's names, and prints how it went ("ok" or
// the error's name): open (for reading), hold (open, made when missing, and flock until killed:
// "HELD"), make (a new file), mkdir, symlink (<path> pointing to <second>), rename (<path> to
// <second>), remove, and churn (rename and remove <path> and <second>, over and over for the time
// given: "took n", how many of those took). With --run-folder the process sees that folder as /run,
// in a mount namespace of its own, before it becomes the user.
class tst_singleinstanceguard : public QObject
{
    Q_OBJECT
private slots:
    void secondHolderIsRefused();
    void lockOfKilledProcessIsTakenOver();
    void releasedOnDestruction();
    void acquireWaitsForTheHolderToEnd();
    void machineFolderIgnoresTheEnvironment_data();
    void machineFolderIgnoresTheEnvironment();
    void twoProgramsFromOtherEnvironments_data();
    void twoProgramsFromOtherEnvironments();
    void otherUserCannotMoveTheLock_data();
    void otherUserCannotMoveTheLock();
    void otherUsersLocksDoNotBlock_data();
    void otherUsersLocksDoNotBlock();
    void twoRootProgramsNeverBothRun();
    void foundAtTheNames_data();
    void foundAtTheNames();
    void notRootGetsNoMachineLock_data();
    void notRootGetsNoMachineLock();
};

namespace {

const QString kKey = QStringLiteral("NorvaLumaqWizard");
const QString kLock = QStringLiteral("/run/lumaq-revura/NorvaLumaqWizard.lock");
constexpr uint kNobody = 65534;

QProcess* startHolder(const QStringList& arguments,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--hold")} + arguments);
    if (!p->waitForStarted(10000) || !p->waitForReadyRead(10000) || !p->readAll().startsWith("HELD")) {
        p->kill();
        p->waitForFinished(3000);
        delete p;
        return nullptr;
    }
    return p;
}

QProcess* startHolder(const QString& dir)
{
    return startHolder(QStringList{dir});
}

// A holder of the machine's lock that sees `run` as /run.
QStringList inRun(const QString& run, const QStringList& more = {})
{
    return QStringList{QStringLiteral("-"), QStringLiteral("--run-folder"), run} + more;
}

struct Ended
{
    int code = -1;
    QByteArray output;
};

// A holder that is expected to end at once (refused, or held for no time).
Ended runHolder(const QStringList& arguments)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--hold")} + arguments + QStringList{"--for", "0"});
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(3000);
        return {-1, "did not end"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll().trimmed()};
}

// Another user's act (see the class comment), its answer.
QByteArray actAs(uint uid, const QString& run, const QStringList& act)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--as"), QString::number(uid)} + act +
                QStringList{QStringLiteral("--run-folder"), run});
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(3000);
        return "did not end";
    }
    return p.readAll().trimmed();
}

// Another user's process holding an flock on `path` until it is ended; its answer when it does not.
std::unique_ptr<QProcess> holdAs(uint uid, const QString& run, const QString& path, QByteArray* answer)
{
    auto p = std::make_unique<QProcess>();
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--as"), QString::number(uid), QStringLiteral("hold"), path,
              QStringLiteral("--run-folder"), run});
    if (p->waitForStarted(5000) && p->waitForReadyRead(10000))
        *answer = p->readAll().trimmed();
    if (*answer == "HELD")
        return p;
    p->kill();
    p->waitForFinished(3000);
    return nullptr;
}

void end(QProcess* p)
{
    if (!p)
        return;
    p->kill();
    p->waitForFinished(5000);
}

// "uid:gid mode" of `path`, its link not followed.
QString ownerAndMode(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    return QStringLiteral("%1:%2 %3")
        .arg(st.st_uid)
        .arg(st.st_gid)
        .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

ino_t inodeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A folder of the test that the programs see as /run: root's, 0755 as /run is, so that another
// user's process can reach into it.
bool makeRun(QTemporaryDir& dir, mode_t mode = 0755)
{
    return dir.isValid() && ::chmod(QFile::encodeName(dir.path()).constData(), mode) == 0;
}

} // namespace

void tst_singleinstanceguard::secondHolderIsRefused()
{
    QTemporaryDir dir;
    QScopedPointer<QProcess> holder(startHolder(dir.path()));
    QVERIFY(holder);
    SingleInstanceGuard guard(kKey, dir.path());
    QVERIFY(!guard.tryAcquire());
    QVERIFY(!guard.isHeld());
    QCOMPARE(guard.problem(), QString());
    QVERIFY(!guard.needsRoot());
    end(holder.data());
}

void tst_singleinstanceguard::lockOfKilledProcessIsTakenOver()
{
    QTemporaryDir dir;
    QScopedPointer<QProcess> holder(startHolder(dir.path()));
    QVERIFY(holder);
    holder->kill(); // SIGKILL: no chance to clean up
    QVERIFY(holder->waitForFinished(5000));
    SingleInstanceGuard guard(kKey, dir.path());
    QVERIFY(guard.tryAcquire());
}

void tst_singleinstanceguard::releasedOnDestruction()
{
    QTemporaryDir dir;
    {
        SingleInstanceGuard first(QStringLiteral("k"), dir.path());
        QVERIFY(first.tryAcquire());
        QVERIFY(first.tryAcquire()); // idempotent
        // Another guard of the same process is refused as another program would be.
        SingleInstanceGuard again(QStringLiteral("k"), dir.path());
        QVERIFY(!again.tryAcquire());
    }
    SingleInstanceGuard second(QStringLiteral("k"), dir.path());
    QVERIFY(second.tryAcquire());
}

void tst_singleinstanceguard::acquireWaitsForTheHolderToEnd()
{
    QTemporaryDir dir;
    {
        // Held for longer than the wait: refused at its end.
        QScopedPointer<QProcess> holder(startHolder(dir.path()));
        QVERIFY(holder);
        SingleInstanceGuard guard(kKey, dir.path());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!guard.acquire(300));
        QVERIFY(clock.elapsed() >= 300);
        end(holder.data());
    }
    // The holder ends by itself within the wait: taken once it has ended.
    QScopedPointer<QProcess> holder(startHolder(QStringList{dir.path(), QStringLiteral("--for"), "800"}));
    QVERIFY(holder);
    SingleInstanceGuard guard(kKey, dir.path());
    QVERIFY(guard.acquire(10000));
    QVERIFY(holder->waitForFinished(5000));
    QCOMPARE(holder->exitCode(), 0);
}

void tst_singleinstanceguard::machineFolderIgnoresTheEnvironment_data()
{
    // What differs between plain sudo, sudo -E, pkexec, a root session and a user session.
    QTest::addColumn<QStringList>("set"); // NAME=value; NAME= alone: not set
    QTest::newRow("a user's session")
        << QStringList{"XDG_RUNTIME_DIR=/run/user/1000", "HOME=/home/installer", "TMPDIR=/tmp/installer"};
    QTest::newRow("sudo -E") << QStringList{"XDG_RUNTIME_DIR=/run/user/1000", "HOME=/home/installer",
                                            "SUDO_USER=installer", "SUDO_UID=1000"};
    QTest::newRow("plain sudo") << QStringList{"XDG_RUNTIME_DIR=", "HOME=/root", "SUDO_UID=1000"};
    QTest::newRow("pkexec") << QStringList{"XDG_RUNTIME_DIR=", "HOME=/root", "TMPDIR=", "PKEXEC_UID=1000"};
    QTest::newRow("a root session") << QStringList{"XDG_RUNTIME_DIR=/run/user/0", "HOME=/root"};
}

void tst_singleinstanceguard::machineFolderIgnoresTheEnvironment()
{
    QFETCH(QStringList, set);
    QList<QPair<QByteArray, QByteArray>> saved;
    for (const char* name : {"XDG_RUNTIME_DIR", "HOME", "TMPDIR", "SUDO_USER", "SUDO_UID", "PKEXEC_UID"})
        saved << qMakePair(QByteArray(name), qgetenv(name));
    auto restore = qScopeGuard([&saved] {
        for (const auto& [name, value] : saved)
            value.isNull() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
    });
    for (const QString& entry : set) {
        const QByteArray name = entry.section(QLatin1Char('='), 0, 0).toLatin1();
        const QByteArray value = entry.section(QLatin1Char('='), 1).toLocal8Bit();
        value.isEmpty() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
    }
    QCOMPARE(SingleInstanceGuard::machineLockFolder(), QStringLiteral("/run/lumaq-revura"));
    QCOMPARE(SingleInstanceGuard(kKey).lockFilePath(), kLock);
}

void tst_singleinstanceguard::twoProgramsFromOtherEnvironments_data()
{
    // Each program: the environment it is started with (NAME=value; NAME= alone: not set), "{a}" and
    // "{b}" two runtime folders of the test.
    QTest::addColumn<QStringList>("firstSet");
    QTest::addColumn<QStringList>("secondSet");
    const QStringList sudoE{"XDG_RUNTIME_DIR={a}", "HOME=/home/installer", "SUDO_USER=installer",
                            "SUDO_UID=65534"};
    const QStringList sudo{"XDG_RUNTIME_DIR=", "HOME=/root", "SUDO_USER=installer", "SUDO_UID=65534"};
    const QStringList pkexec{"XDG_RUNTIME_DIR=", "HOME=/root", "TMPDIR=", "PKEXEC_UID=65534"};
    const QStringList rootSession{"XDG_RUNTIME_DIR={b}", "HOME=/root", "TMPDIR={b}"};
    QTest::newRow("sudo -E, then plain sudo") << sudoE << sudo;
    QTest::newRow("plain sudo, then pkexec") << sudo << pkexec;
    QTest::newRow("a root session, then sudo -E") << rootSession << sudoE;
    QTest::newRow("pkexec, then a root session") << pkexec << rootSession;
}

void tst_singleinstanceguard::twoProgramsFromOtherEnvironments()
{
    QFETCH(QStringList, firstSet);
    QFETCH(QStringList, secondSet);
    if (::geteuid() != 0)
        QSKIP("the programs see the test's folder as /run in mount namespaces of their own (root)");
    QTemporaryDir run;
    QTemporaryDir runtimeA;
    QTemporaryDir runtimeB;
    QVERIFY(makeRun(run));
    auto environment = [&](const QStringList& set) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (QString entry : set) {
            entry.replace(QStringLiteral("{a}"), runtimeA.path())
                .replace(QStringLiteral("{b}"), runtimeB.path());
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString value = entry.section(QLatin1Char('='), 1);
            value.isEmpty() ? env.remove(name) : env.insert(name, value);
        }
        return env;
    };
    QScopedPointer<QProcess> first(startHolder(inRun(run.path()), environment(firstSet)));
    QVERIFY(first);
    auto ending = qScopeGuard([&first] { end(first.data()); });

    QProcess second;
    second.setProcessEnvironment(environment(secondSet));
    second.start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--hold")} + inRun(run.path(), {"--for", "0"}));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(second.exitCode() == 3, second.readAll().constData());

    // One folder and one file for both, of root's, which no other user can open or change, never
    // written; nothing in the runtime folders.
    QCOMPARE(entriesOf(run.path()), QStringList{QStringLiteral("lumaq-revura")});
    QCOMPARE(ownerAndMode(run.filePath(QStringLiteral("lumaq-revura"))), QStringLiteral("0:0 0755"));
    QCOMPARE(entriesOf(run.filePath(QStringLiteral("lumaq-revura"))),
             QStringList{QStringLiteral("NorvaLumaqWizard.lock")});
    const QString lock = run.filePath(QStringLiteral("lumaq-revura/NorvaLumaqWizard.lock"));
    QCOMPARE(ownerAndMode(lock), QStringLiteral("0:0 0600"));
    QCOMPARE(QFileInfo(lock).size(), 0);
    QCOMPARE(entriesOf(runtimeA.path()), QStringList());
    QCOMPARE(entriesOf(runtimeB.path()), QStringList());
}

void tst_singleinstanceguard::otherUserCannotMoveTheLock_data()
{
    // Another user's act on the lock's names (paths as the programs see them), before the first
    // program takes the lock or while it holds it, and how the system answers him.
    QTest::addColumn<bool>("before");
    QTest::addColumn<QStringList>("act");
    QTest::addColumn<QByteArray>("answer");
    const QString folder = QStringLiteral("/run/lumaq-revura");
    QTest::newRow("makes the folder first") << true << QStringList{"mkdir", folder} << QByteArray("EACCES");
    QTest::newRow("makes a link at the folder's name first")
        << true << QStringList{"symlink", folder, "/tmp"} << QByteArray("EACCES");
    QTest::newRow("makes a file at the folder's name first")
        << true << QStringList{"make", folder} << QByteArray("EACCES");
    QTest::newRow("renames the lock away")
        << false << QStringList{"rename", kLock, folder + "/moved"} << QByteArray("EACCES");
    QTest::newRow("removes the lock") << false << QStringList{"remove", kLock} << QByteArray("EACCES");
    QTest::newRow("renames the folder away")
        << false << QStringList{"rename", folder, "/run/moved"} << QByteArray("EACCES");
    QTest::newRow("removes the folder") << false << QStringList{"remove", folder} << QByteArray("EACCES");
    QTest::newRow("makes a name in the folder")
        << false << QStringList{"make", folder + "/NorvaLumaqWizard.lock.new"} << QByteArray("EACCES");
    QTest::newRow("renames and removes, over and over")
        << false << QStringList{"churn", kLock, folder, "--for", "500"} << QByteArray("took 0");
}

void tst_singleinstanceguard::otherUserCannotMoveTheLock()
{
    QFETCH(bool, before);
    QFETCH(QStringList, act);
    QFETCH(QByteArray, answer);
    if (::geteuid() != 0)
        QSKIP("the programs see the test's folder as /run, and another user acts on it (root)");
    QTemporaryDir run;
    QVERIFY(makeRun(run));
    QVERIFY2(TestEnv::othersMayPass(run.path()), "another user's process cannot reach the test's folder");
    if (before)
        QCOMPARE(actAs(kNobody, run.path(), act), answer);
    QScopedPointer<QProcess> first(startHolder(inRun(run.path())));
    QVERIFY(first);
    auto ending = qScopeGuard([&first] { end(first.data()); });
    const QString lock = run.filePath(QStringLiteral("lumaq-revura/NorvaLumaqWizard.lock"));
    const ino_t locked = inodeOf(lock);
    QVERIFY(locked != 0);
    if (!before)
        QCOMPARE(actAs(kNobody, run.path(), act), answer);

    // The name still gives the file the first program locks: the second is refused.
    QCOMPARE(inodeOf(lock), locked);
    QCOMPARE(ownerAndMode(lock), QStringLiteral("0:0 0600"));
    QCOMPARE(entriesOf(run.path()), QStringList{QStringLiteral("lumaq-revura")});
    const Ended second = runHolder(inRun(run.path()));
    QVERIFY2(second.code == 3, second.output.constData());
}

void tst_singleinstanceguard::otherUsersLocksDoNotBlock_data()
{
    // What another user holds an flock on (as the programs see it; "{tmp}" a folder of the test that
    // anyone may write, and what is planted in the test's /run first), and how his hold goes. The
    // lock's folder and file are there, as any earlier program left them.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("root's lock file") << kLock << QStringList() << QByteArray("EACCES");
    QTest::newRow("the lock's folder") << "/run/lumaq-revura" << QStringList() << QByteArray("HELD");
    QTest::newRow("/run") << "/run" << QStringList() << QByteArray("HELD");
    QTest::newRow("his own file at the lock's name in /run/lock, made first")
        << "/run/lock/NorvaLumaqWizard.lock" << QStringList{"lock/ 1777"} << QByteArray("HELD");
    QTest::newRow("root's 0644 file at the lock's name in /run/lock")
        << "/run/lock/NorvaLumaqWizard.lock" << QStringList{"lock/ 1777", "lock/NorvaLumaqWizard.lock 0644"}
        << QByteArray("HELD");
    QTest::newRow("his own file of the lock's name elsewhere")
        << "{tmp}/NorvaLumaqWizard.lock" << QStringList() << QByteArray("HELD");
}

void tst_singleinstanceguard::otherUsersLocksDoNotBlock()
{
    QFETCH(QString, path);
    QFETCH(QStringList, planted);
    QFETCH(QByteArray, answer);
    if (::geteuid() != 0)
        QSKIP("the programs see the test's folder as /run, and another user locks in it (root)");
    QTemporaryDir run;
    QTemporaryDir tmp;
    QVERIFY(makeRun(run));
    QVERIFY(makeRun(tmp, 01777));
    QVERIFY2(TestEnv::othersMayPass(run.path()), "another user's process cannot reach the test's folder");
    QString error;
    QVERIFY2(PlantedFiles::plant(run.path(), planted, &error), qPrintable(error));
    QCOMPARE(runHolder(inRun(run.path())).code, 0);

    QByteArray held;
    std::unique_ptr<QProcess> theirs =
        holdAs(kNobody, run.path(), QString(path).replace(QStringLiteral("{tmp}"), tmp.path()), &held);
    auto ending = qScopeGuard([&theirs] { end(theirs.get()); });
    QCOMPARE(held, answer);

    // Root's program starts, and holds the lock: the next one is refused.
    QScopedPointer<QProcess> program(startHolder(inRun(run.path())));
    QVERIFY(program);
    const Ended next = runHolder(inRun(run.path()));
    end(program.data());
    QVERIFY2(next.code == 3, next.output.constData());
}

void tst_singleinstanceguard::twoRootProgramsNeverBothRun()
{
    // Two programs started at once, round after round, while another user renames and removes the
    // lock's names as fast as he can: in every round one holds the lock and the other is refused.
    if (::geteuid() != 0)
        QSKIP("the programs see the test's folder as /run, and another user acts on it (root)");
    QTemporaryDir run;
    QVERIFY(makeRun(run));
    QVERIFY2(TestEnv::othersMayPass(run.path()), "another user's process cannot reach the test's folder");
    QCOMPARE(runHolder(inRun(run.path())).code, 0);
    QProcess churn;
    churn.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--as"), QString::number(kNobody), QStringLiteral("churn"), kLock,
                 QStringLiteral("/run/lumaq-revura"), QStringLiteral("--for"), QStringLiteral("60000"),
                 QStringLiteral("--run-folder"), run.path()});
    QVERIFY(churn.waitForStarted(5000));
    auto ending = qScopeGuard([&churn] { end(&churn); });

    for (int round = 0; round < 10; ++round) {
        QProcess a;
        QProcess b;
        for (QProcess* p : {&a, &b})
            p->start(QCoreApplication::applicationFilePath(),
                     QStringList{QStringLiteral("--hold")} + inRun(run.path()));
        // Each either says it holds the lock (and holds it until ended) or ends refused.
        QByteArray said[2];
        int index = 0;
        for (QProcess* p : {&a, &b}) {
            QElapsedTimer clock;
            clock.start();
            while (!said[index].contains("HELD") && p->state() != QProcess::NotRunning &&
                   clock.elapsed() < 10000) {
                p->waitForReadyRead(100);
                said[index] += p->readAll();
            }
            ++index;
        }
        const int held = int(said[0].contains("HELD")) + int(said[1].contains("HELD"));
        end(&a);
        end(&b);
        QVERIFY2(held == 1,
                 qPrintable(QStringLiteral("round %1: %2 programs held the lock").arg(round).arg(held)));
        for (QProcess* p : {&a, &b}) {
            if (p->exitStatus() == QProcess::NormalExit)
                QCOMPARE(p->exitCode(), 3);
        }
    }
    QCOMPARE(churn.state(), QProcess::Running);
    churn.write("\n"); // ends the churn, which says how many of its acts took
    QVERIFY(churn.waitForFinished(10000));
    QCOMPARE(churn.readAll().trimmed(), QByteArray("took 0"));
}

void tst_singleinstanceguard::foundAtTheNames_data()
{
    // What the programs find at the names, as the programs see them: planted (PlantedFiles) by root
    // in the test's /run, "run/" being the test's folder itself (only root can put anything at these
    // names). "given": the guard is given the test's folder "given" instead of the machine's. Then
    // the guard's reason ("" when it holds the lock, "{given}" that folder), and what is left at the
    // names (owner and mode, "->" a link and its target's content), which nothing changed.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("left");
    const QString lock = kLock;
    QTest::newRow("nothing: made, root's alone")
        << QStringList() << false << QString()
        << QStringList{"lumaq-revura 0:0 0755", "lumaq-revura/NorvaLumaqWizard.lock 0:0 0600"};
    QTest::newRow("an earlier run's: taken")
        << QStringList{"lumaq-revura/ 0755", "lumaq-revura/NorvaLumaqWizard.lock 0600"} << false << QString()
        << QStringList{"lumaq-revura 0:0 0755", "lumaq-revura/NorvaLumaqWizard.lock 0:0 0600"};
    QTest::newRow("/run that others may write, sticky")
        << QStringList{"run/ 1777"} << false << "/run is a folder that other users can change"
        << QStringList();
    QTest::newRow("/run of another user") << QStringList{"run/ 0755 65534:65534"} << false
                                          << "/run is a folder that other users can change" << QStringList();
    QTest::newRow("the folder another user's") << QStringList{"lumaq-revura/ 0755 65534:65534"} << false
                                               << "/run/lumaq-revura is a folder that other users can change"
                                               << QStringList{"lumaq-revura 65534:65534 0755"};
    QTest::newRow("the folder open to its group")
        << QStringList{"lumaq-revura/ 0775"} << false
        << "/run/lumaq-revura is a folder that other users can change"
        << QStringList{"lumaq-revura 0:0 0775"};
    QTest::newRow("the folder a link") << QStringList{"elsewhere/ 0755", "lumaq-revura->elsewhere"} << false
                                       << "/run/lumaq-revura is a link, which is not followed"
                                       << QStringList{"elsewhere 0:0 0755", "lumaq-revura->elsewhere"};
    QTest::newRow("a file at the folder's name")
        << QStringList{"lumaq-revura 0644"} << false << "/run/lumaq-revura is not a folder"
        << QStringList{"lumaq-revura 0:0 0644"};
    QTest::newRow("the lock a link to root's file")
        << QStringList{"secret 0600", "lumaq-revura/ 0755", "lumaq-revura/NorvaLumaqWizard.lock->../secret"}
        << false << lock + " is a link, which is not followed"
        << QStringList{"lumaq-revura/NorvaLumaqWizard.lock->../secret", "secret 0:0 0600"};
    QTest::newRow("the lock others may open")
        << QStringList{"lumaq-revura/ 0755", "lumaq-revura/NorvaLumaqWizard.lock 0644"} << false
        << lock + " can be opened by other users"
        << QStringList{"lumaq-revura/NorvaLumaqWizard.lock 0:0 0644"};
    QTest::newRow("the lock another user's")
        << QStringList{"lumaq-revura/ 0755", "lumaq-revura/NorvaLumaqWizard.lock 0600 65534:65534"} << false
        << lock + " can be opened by other users"
        << QStringList{"lumaq-revura/NorvaLumaqWizard.lock 65534:65534 0600"};
    QTest::newRow("a FIFO at the lock's name")
        << QStringList{"lumaq-revura/ 0755", "lumaq-revura/NorvaLumaqWizard.lock| 0600"} << false
        << lock + " is not a file" << QStringList{"lumaq-revura/NorvaLumaqWizard.lock 0:0 0600"};
    QTest::newRow("a folder at the lock's name")
        << QStringList{"lumaq-revura/ 0755", "lumaq-revura/NorvaLumaqWizard.lock/ 0700"} << false
        << lock + " is not a file" << QStringList{"lumaq-revura/NorvaLumaqWizard.lock 0:0 0700"};
    QTest::newRow("a given folder others may write")
        << QStringList{"given/ 1777"} << true << "{given} is a folder that other users can change"
        << QStringList{"given 0:0 1777"};
    QTest::newRow("a given folder that is a link")
        << QStringList{"elsewhere/ 0700", "given->elsewhere"} << true
        << "{given} is a link, which is not followed" << QStringList{"given->elsewhere"};
    QTest::newRow("a given folder of root's alone") << QStringList{"given/ 0700"} << true << QString()
                                                    << QStringList{"given/NorvaLumaqWizard.lock 0:0 0600"};
}

void tst_singleinstanceguard::foundAtTheNames()
{
    QFETCH(QStringList, planted);
    QFETCH(bool, given);
    QFETCH(QString, problem);
    QFETCH(QStringList, left);
    if (::geteuid() != 0)
        QSKIP("other users' folders and files are made by root, and /run is bound in a mount namespace");
    // The folder the programs see as /run: the test's folder itself ("run/") or a folder in it.
    QTemporaryDir dir;
    QVERIFY(makeRun(dir));
    QStringList entries;
    bool ownRun = false;
    for (const QString& entry : planted) {
        if (entry.startsWith(QLatin1String("run/"))) {
            ownRun = true;
            entries << entry;
        } else {
            entries << (given ? entry : QStringLiteral("run/") + entry);
        }
    }
    if (!ownRun && !given)
        entries.prepend(QStringLiteral("run/ 0755"));
    QString error;
    QVERIFY2(PlantedFiles::plant(dir.path(), entries, &error), qPrintable(error));
    const QString base = given ? dir.path() : dir.filePath(QStringLiteral("run"));
    const QString givenFolder = dir.filePath(QStringLiteral("given"));

    QElapsedTimer clock;
    clock.start();
    const Ended ended = runHolder(given ? QStringList{givenFolder} : inRun(base));
    QVERIFY2(clock.elapsed() < 5000, "the guard waited on what it found");
    QCOMPARE(ended.code, problem.isEmpty() ? 0 : 4);
    if (!problem.isEmpty())
        QCOMPARE(QString::fromUtf8(ended.output),
                 QString(problem).replace(QStringLiteral("{given}"), givenFolder));
    for (const QString& entry : left) {
        if (entry.contains(QLatin1String("->"))) {
            const QByteArray link =
                QFile::encodeName(base + QLatin1Char('/') + entry.section(QStringLiteral("->"), 0, 0));
            char target[PATH_MAX];
            const ssize_t size = ::readlink(link.constData(), target, sizeof target);
            QVERIFY2(size > 0, qPrintable(entry));
            QCOMPARE(QFile::decodeName(QByteArray(target, int(size))),
                     entry.section(QStringLiteral("->"), 1));
            continue;
        }
        const QString name = entry.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(name + QLatin1Char(' ') + ownerAndMode(base + QLatin1Char('/') + name), entry);
    }
    // Nothing written into what was there.
    const QString secret = base + QStringLiteral("/secret");
    if (QFileInfo::exists(secret)) {
        QFile f(secret);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier run/secret"));
    }
}

void tst_singleinstanceguard::notRootGetsNoMachineLock_data()
{
    // A run of another user (the administrator check lets one with the network capabilities pass):
    // the machine's lock, or a folder of his own given (as a test does). What he gets ("{given}" the
    // folder) and what is left in the test's /run.
    QTest::addColumn<bool>("given");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("the machine's lock")
        << false << 6 << "only a program started as root can hold " + kLock << QStringList();
    QTest::newRow("a folder of his own given")
        << true << 0 << QString() << QStringList{"given/NorvaLumaqWizard.lock 65534:65534 0600"};
}

void tst_singleinstanceguard::notRootGetsNoMachineLock()
{
    QFETCH(bool, given);
    QFETCH(int, code);
    QFETCH(QString, problem);
    QFETCH(QStringList, left);
    if (::geteuid() != 0)
        QSKIP("the run of another user is made by root");
    QTemporaryDir run;
    QVERIFY(makeRun(run));
    QVERIFY2(TestEnv::othersMayPass(run.path()), "another user's process cannot reach the test's folder");
    QString error;
    QVERIFY2(PlantedFiles::plant(run.path(), {"given/ 0700 65534:65534"}, &error), qPrintable(error));
    const QString folder = run.filePath(QStringLiteral("given"));
    const Ended ended = runHolder(given ? QStringList{folder, "--uid", QString::number(kNobody)}
                                        : inRun(run.path(), {"--uid", QString::number(kNobody)}));
    QCOMPARE(ended.code, code);
    QCOMPARE(QString::fromUtf8(ended.output), given ? QStringLiteral("HELD") : problem);
    QStringList found;
    for (const QString& name : entriesOf(run.path())) {
        for (const QString& inside : entriesOf(run.filePath(name)))
            found << name + QLatin1Char('/') + inside + QLatin1Char(' ') +
                         ownerAndMode(run.filePath(name + "/" + inside));
    }
    QCOMPARE(found, left);
    // It kept root's program from nothing.
    QScopedPointer<QProcess> program(startHolder(inRun(run.path())));
    QVERIFY(program);
    end(program.data());
}

namespace {

QByteArray errorName(int error)
{
    const char* name = ::strerrorname_np(error);
    return name ? QByteArray(name) : QByteArray::number(error);
}

// The mount namespace and the user of a helper process, from its raw arguments, before the
// application object exists.
bool enter(const QByteArray& runFolder, uid_t uid)
{
    if (!runFolder.isEmpty()) {
        // This process alone sees the test's folder as /run.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(runFolder.constData(), "/run", nullptr, MS_BIND, nullptr) != 0) {
            std::perror("mount namespace");
            return false;
        }
    }
    if (uid != ::getuid() && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)) {
        std::perror("setuid");
        return false;
    }
    return true;
}

// The options after the positional arguments from `first` on: --for, --uid, --run-folder.
struct Options
{
    int forMs = 60000;
    uid_t uid = ::getuid();
    QByteArray runFolder;
    QList<QByteArray> positional;
};

Options optionsOf(int argc, char* argv[], int first)
{
    Options o;
    for (int i = first; i < argc; ++i) {
        if (i + 1 < argc && qstrcmp(argv[i], "--for") == 0)
            o.forMs = QByteArray(argv[++i]).toInt();
        else if (i + 1 < argc && qstrcmp(argv[i], "--uid") == 0)
            o.uid = QByteArray(argv[++i]).toUInt();
        else if (i + 1 < argc && qstrcmp(argv[i], "--run-folder") == 0)
            o.runFolder = argv[++i];
        else
            o.positional << argv[i];
    }
    return o;
}

int hold(int argc, char* argv[])
{
    const Options o = optionsOf(argc, argv, 2);
    const QByteArray dir = o.positional.value(0, "-");
    if (!enter(o.runFolder, o.uid))
        return 5;
    QCoreApplication app(argc, argv);
    SingleInstanceGuard guard(kKey, dir == "-" ? QString() : QFile::decodeName(dir));
    if (!guard.tryAcquire()) {
        std::fprintf(stdout, "%s\n", qPrintable(guard.problem()));
        return guard.needsRoot() ? 6 : guard.problem().isEmpty() ? 3 : 4;
    }
    std::fputs("HELD\n", stdout);
    std::fflush(stdout);
    QThread::msleep(ulong(o.forMs));
    return 0;
}

int actAsUser(int argc, char* argv[])
{
    const Options o = optionsOf(argc, argv, 3);
    if (argc < 5 || !enter(o.runFolder, uid_t(QByteArray(argv[2]).toUInt())))
        return 5;
    const QByteArray act = o.positional.value(0);
    const QByteArray path = o.positional.value(1);
    const QByteArray second = o.positional.value(2);
    auto say = [](bool done) {
        std::fprintf(stdout, "%s\n", done ? "ok" : errorName(errno).constData());
        return 0;
    };
    if (act == "open") {
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return say(fd >= 0);
    }
    if (act == "hold") {
        int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return say(false);
        std::fputs("HELD\n", stdout);
        std::fflush(stdout);
        ::sleep(60);
        return 0;
    }
    if (act == "make")
        return say(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) >= 0);
    if (act == "mkdir")
        return say(::mkdir(path.constData(), 0755) == 0);
    if (act == "symlink")
        return say(::symlink(second.constData(), path.constData()) == 0);
    if (act == "rename")
        return say(::rename(path.constData(), second.constData()) == 0);
    if (act == "remove")
        return say(::remove(path.constData()) == 0);
    if (act == "churn") {
        // Until the time is over or a line comes in.
        ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
        QElapsedTimer clock;
        clock.start();
        int took = 0;
        char c;
        while (clock.elapsed() < o.forMs && ::read(0, &c, 1) != 1) {
            for (const QByteArray& name : {path, second}) {
                took += ::rename(name.constData(), QByteArray(name + ".moved").constData()) == 0;
                took += ::remove(name.constData()) == 0;
            }
        }
        std::fprintf(stdout, "took %d\n", took);
        return 0;
    }
    return 5;
}

} // namespace

int main(int argc, char* argv[])
{
    ::umask(022);
    if (argc > 1 && qstrcmp(argv[1], "--hold") == 0)
        return hold(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--as") == 0)
        return actAsUser(argc, argv);
    QCoreApplication app(argc, argv);
    tst_singleinstanceguard t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_singleinstanceguard.moc"
