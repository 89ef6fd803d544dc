#include "platform/singleinstanceguard.h"

#include "common/plantedfiles.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// The guard is exercised across real processes: this executable, started with
// "--hold <dir> [--for ms] [--uid n] [--machine-lock-folder dir]", takes the lock (in <dir>, "-" for
// the machine's folder) and keeps it until it is killed or the time is over; it ends with 3 when the
// lock is held by another, 4 when the lock file cannot be used.
class tst_singleinstanceguard : public QObject
{
    Q_OBJECT
private slots:
    void secondHolderIsRefused();
    void lockOfKilledProcessIsTakenOver();
    void releasedOnDestruction();
    void machineFolderIgnoresTheEnvironment_data();
    void machineFolderIgnoresTheEnvironment();
    void twoProgramsFromOtherEnvironments_data();
    void twoProgramsFromOtherEnvironments();
    void plantedAtTheName_data();
    void plantedAtTheName();
    void acquireWaitsForTheHolderToEnd();
};

namespace {

const QString kKey = QStringLiteral("NorvaLumaqWizard");

QProcess* startHolder(const QStringList& arguments,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--hold")} + arguments);
    if (!p->waitForStarted(5000) || !p->waitForReadyRead(5000) || !p->readAll().startsWith("HELD")) {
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

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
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
    holder->kill();
    holder->waitForFinished(5000);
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
    if (!QFileInfo(QStringLiteral("/run/lock")).isDir())
        QSKIP("this machine has no /run/lock");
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
    QCOMPARE(SingleInstanceGuard::defaultLockFolder(), QStringLiteral("/run/lock"));
    QCOMPARE(SingleInstanceGuard(kKey).lockFilePath(), QStringLiteral("/run/lock/NorvaLumaqWizard.lock"));
}

void tst_singleinstanceguard::twoProgramsFromOtherEnvironments_data()
{
    // Each program: the environment it is started with (NAME=value; NAME= alone: not set), "{a}" and
    // "{b}" two runtime folders of the test, and the user it runs as.
    QTest::addColumn<QStringList>("firstSet");
    QTest::addColumn<uint>("firstUid");
    QTest::addColumn<QStringList>("secondSet");
    QTest::addColumn<uint>("secondUid");
    const QStringList user{"XDG_RUNTIME_DIR={a}", "HOME=/home/installer", "TMPDIR={a}"};
    const QStringList sudoE{"XDG_RUNTIME_DIR={a}", "HOME=/home/installer", "SUDO_USER=installer",
                            "SUDO_UID=65534"};
    const QStringList sudo{"XDG_RUNTIME_DIR=", "HOME=/root", "SUDO_USER=installer", "SUDO_UID=65534"};
    const QStringList pkexec{"XDG_RUNTIME_DIR=", "HOME=/root", "TMPDIR=", "PKEXEC_UID=65534"};
    const QStringList rootSession{"XDG_RUNTIME_DIR={b}", "HOME=/root"};
    QTest::newRow("sudo -E, then plain sudo") << sudoE << 0u << sudo << 0u;
    QTest::newRow("plain sudo, then pkexec") << sudo << 0u << pkexec << 0u;
    QTest::newRow("a root session, then sudo -E") << rootSession << 0u << sudoE << 0u;
    QTest::newRow("a user session, then sudo") << user << 65534u << sudo << 0u;
    QTest::newRow("pkexec, then a user session") << pkexec << 0u << user << 65534u;
}

void tst_singleinstanceguard::twoProgramsFromOtherEnvironments()
{
    QFETCH(QStringList, firstSet);
    QFETCH(uint, firstUid);
    QFETCH(QStringList, secondSet);
    QFETCH(uint, secondUid);
    if (::geteuid() != 0)
        QSKIP("the programs see the test's folder as /run/lock in mount namespaces of their own (root)");
    if (!QFileInfo(QStringLiteral("/run/lock")).isDir())
        QSKIP("this machine has no /run/lock");
    // The machine's lock folder as the programs see it: root's and sticky, as /run/lock is.
    QTemporaryDir machine;
    QTemporaryDir runtimeA;
    QTemporaryDir runtimeB;
    QVERIFY(::chmod(QFile::encodeName(machine.path()).constData(), 01777) == 0);
    for (QTemporaryDir* d : {&runtimeA, &runtimeB})
        QVERIFY(::chmod(QFile::encodeName(d->path()).constData(), 0777) == 0);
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
    auto arguments = [&](uint uid) {
        return QStringList{QStringLiteral("-"), QStringLiteral("--uid"), QString::number(uid),
                           QStringLiteral("--machine-lock-folder"), machine.path()};
    };
    QScopedPointer<QProcess> first(startHolder(arguments(firstUid), environment(firstSet)));
    QVERIFY(first);
    auto end = qScopeGuard([&first] {
        first->kill();
        first->waitForFinished(5000);
    });

    QProcess second;
    second.setProcessEnvironment(environment(secondSet));
    second.start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--hold")} + arguments(secondUid) + QStringList{"--for", "0"});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(second.exitCode() == 3, second.readAll().constData());

    // One file for both, which any user can open to lock and nobody wrote.
    const QString lock = machine.filePath(QStringLiteral("NorvaLumaqWizard.lock"));
    QCOMPARE(ownerAndMode(lock), QStringLiteral("%1:%1 0644").arg(firstUid));
    QCOMPARE(QFileInfo(lock).size(), 0);
    QCOMPARE(QDir(machine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("NorvaLumaqWizard.lock")});
}

void tst_singleinstanceguard::plantedAtTheName_data()
{
    // Planted (PlantedFiles) in a sticky folder of root's, where other users can make files; "-":
    // nothing. Then whether the lock is taken, the guard's reason ("{lock}" its file), and what
    // stays (owner and mode of the lock file's name, its content; "->" a link's target).
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("ownerAndMode");
    QTest::addColumn<QByteArray>("content");
    const QStringList secret{"secret/ 0700", "secret/victim 0600"};
    QTest::newRow("nothing: made 0644 whatever the umask")
        << QStringList{"lock/ 1777"} << true << QString() << "0:0 0644" << QByteArray();
    QTest::newRow("another user's link to root's file")
        << (secret + QStringList{"lock/ 1777", "lock/NorvaLumaqWizard.lock->../secret/victim @65534:65534"})
        << false << "{lock} is a link, which is not followed"
        << "65534:65534 0777" << QByteArray("earlier secret/victim");
    QTest::newRow("another user's file: locked, never written")
        << QStringList{"lock/ 1777", "lock/NorvaLumaqWizard.lock 0600 @65534:65534"} << true << QString()
        << "65534:65534 0600" << QByteArray("earlier lock/NorvaLumaqWizard.lock");
    QTest::newRow("a FIFO") << QStringList{"lock/ 1777", "lock/NorvaLumaqWizard.lock| 0666 @65534:65534"}
                            << false << "{lock} is not a file"
                            << "65534:65534 0666" << QByteArray("(unreadable)");
    QTest::newRow("a folder") << QStringList{"lock/ 1777", "lock/NorvaLumaqWizard.lock/ 0755"} << false
                              << "{lock} is not a file"
                              << "0:0 0755" << QByteArray("(unreadable)");
}

void tst_singleinstanceguard::plantedAtTheName()
{
    QFETCH(QStringList, planted);
    QFETCH(bool, held);
    QFETCH(QString, problem);
    QFETCH(QString, ownerAndMode);
    QFETCH(QByteArray, content);
    if (::geteuid() != 0)
        QSKIP("other users' files and links are made by root");
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QString error;
    QVERIFY2(PlantedFiles::plant(dir.path(), planted, &error), qPrintable(error));
    const QString folder = dir.filePath(QStringLiteral("lock"));
    const QString lock = folder + QStringLiteral("/NorvaLumaqWizard.lock");
    const mode_t umask = ::umask(077);
    auto restore = qScopeGuard([umask] { ::umask(umask); });

    QElapsedTimer clock;
    clock.start();
    SingleInstanceGuard guard(kKey, folder);
    QCOMPARE(guard.tryAcquire(), held);
    QVERIFY2(clock.elapsed() < 2000, "the guard waited on what was planted");
    QCOMPARE(guard.problem(), QString(problem).replace(QStringLiteral("{lock}"), lock));
    QCOMPARE(::ownerAndMode(lock), ownerAndMode);
    if (QFileInfo(lock).isSymLink()) {
        QCOMPARE(QFileInfo(lock).symLinkTarget(), dir.filePath(QStringLiteral("secret/victim")));
        QCOMPARE(contentOf(dir.filePath(QStringLiteral("secret/victim"))), content);
        QCOMPARE(::ownerAndMode(dir.filePath(QStringLiteral("secret/victim"))), QStringLiteral("0:0 0600"));
    } else if (!QFileInfo(lock).isDir()) {
        QCOMPARE(QFileInfo(lock).isFile() ? contentOf(lock) : QByteArray("(unreadable)"), content);
    }
    // A lock that was taken keeps another program out.
    if (held) {
        SingleInstanceGuard other(kKey, folder);
        QVERIFY(!other.tryAcquire());
        QCOMPARE(other.problem(), QString());
    }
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
        holder->kill();
        holder->waitForFinished(5000);
    }
    // The holder ends by itself within the wait: taken once it has ended.
    QScopedPointer<QProcess> holder(startHolder(QStringList{dir.path(), QStringLiteral("--for"), "800"}));
    QVERIFY(holder);
    SingleInstanceGuard guard(kKey, dir.path());
    QVERIFY(guard.acquire(10000));
    QVERIFY(holder->waitForFinished(5000));
    QCOMPARE(holder->exitCode(), 0);
}

namespace {

// The holder's side (see the class comment), from the raw arguments: the mount namespace and the
// user are taken before the application object exists.
int hold(int argc, char* argv[])
{
    const QByteArray dir = argc > 2 ? argv[2] : "-";
    int forMs = 60000;
    uid_t uid = ::getuid();
    QByteArray machineFolder;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--for") == 0)
            forMs = QByteArray(argv[i + 1]).toInt();
        else if (qstrcmp(argv[i], "--uid") == 0)
            uid = QByteArray(argv[i + 1]).toUInt();
        else if (qstrcmp(argv[i], "--machine-lock-folder") == 0)
            machineFolder = argv[i + 1];
    }
    if (!machineFolder.isEmpty()) {
        // This process alone sees the test's folder as the machine's.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(machineFolder.constData(), "/run/lock", nullptr, MS_BIND, nullptr) != 0) {
            std::perror("mount namespace");
            return 5;
        }
    }
    if (uid != ::getuid() && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)) {
        std::perror("setuid");
        return 5;
    }
    QCoreApplication app(argc, argv);
    SingleInstanceGuard guard(kKey, dir == "-" ? QString() : QFile::decodeName(dir));
    if (!guard.tryAcquire()) {
        std::fprintf(stdout, "%s\n", qPrintable(guard.problem()));
        return guard.problem().isEmpty() ? 3 : 4;
    }
    std::fputs("HELD\n", stdout);
    std::fflush(stdout);
    QThread::msleep(ulong(forMs));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--hold") == 0)
        return hold(argc, argv);
    QCoreApplication app(argc, argv);
    tst_singleinstanceguard t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_singleinstanceguard.moc"
