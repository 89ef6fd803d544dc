#include "common/testenv.h"
#include "platform/singleinstanceguard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The real executable, started offscreen with its platform overrides (card list, ARP cache) and
// its boxes answered and written out (LUMAQ_ANSWER_PROMPTS): the exit statuses of the checks that
// end the program and of a second instance. Its single-instance lock is the machine's: each run sees
// a folder of the test as /run (tools/lockfolder-run.sh, a mount namespace of its own). Every run is
// bounded.
class tst_programexecutable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checksEndTheProgram_data();
    void checksEndTheProgram();
    void secondInstanceEndsWith214_data();
    void secondInstanceEndsWith214();
    void restartedProgramWaitsForTheOneBefore();
    void anotherUsersRunDoesNotStart_data();
    void anotherUsersRunDoesNotStart();
    void anotherUsersLockKeepsNothingFromStarting_data();
    void anotherUsersLockKeepsNothingFromStarting();
    void debugLinesOnlyWhenEnabled_data();
    void debugLinesOnlyWhenEnabled();

private:
    QProcessEnvironment environment(const QString& cards, const QString& arp) const;
    static QString executable() { return TestEnv::buildDir() + QStringLiteral("/bin/lumaq-revura"); }
    // Starts `program` with `arguments`, seeing the test's folder "run" as /run.
    void start(QProcess& p, const QString& program, const QStringList& arguments) const;
    // Waits (at most a minute) until the program's debug lines say that its window was reset, which
    // comes after the lock is taken.
    static bool waitForTheWindow(QProcess& p, QByteArray* seen);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_programexecutable::init()
{
    // Under the test's own program folder, whose whole way only root can change: a program folder in
    // /tmp would be said at start (its run-state record cannot count there).
    const QString parent = qEnvironmentVariable("LUMAQ_PROGRAM_DIR");
    m_dir = parent.isEmpty() ? std::make_unique<QTemporaryDir>()
                             : std::make_unique<QTemporaryDir>(parent + QStringLiteral("/run-XXXXXX"));
    QVERIFY(m_dir->isValid());
    QVERIFY(QFileInfo::exists(executable()));
    QDir(m_dir->path()).mkpath(QStringLiteral("program"));
    QDir(m_dir->path()).mkpath(QStringLiteral("tmp"));
    QDir(m_dir->path()).mkpath(QStringLiteral("runtime"));
    QDir(m_dir->path()).mkpath(QStringLiteral("run"));
    // Whatever the umask: a lock's folder that others may write is refused.
    QVERIFY(QFile::setPermissions(m_dir->filePath(QStringLiteral("run")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QFile::setPermissions(m_dir->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment tst_programexecutable::environment(const QString& cards, const QString& arp) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LUMAQ_PROGRAM_DIR"), m_dir->filePath(QStringLiteral("program")));
    env.insert(QStringLiteral("TMPDIR"), m_dir->filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("LUMAQ_NETWORK_CARDS"), cards);
    env.insert(QStringLiteral("LUMAQ_ARP_CACHE"), arp);
    env.insert(QStringLiteral("LUMAQ_ANSWER_PROMPTS"), QStringLiteral("no"));
    env.remove(QStringLiteral("LUMAQ_DATA_DIR"));
    env.remove(QStringLiteral("LUMAQ_INSTANCE_LOCK_DIR"));
    return env;
}

void tst_programexecutable::start(QProcess& p, const QString& program, const QStringList& arguments) const
{
    p.start(TestEnv::toolPath(QStringLiteral("lockfolder-run.sh")),
            QStringList{m_dir->filePath(QStringLiteral("run")), program} + arguments);
}

bool tst_programexecutable::waitForTheWindow(QProcess& p, QByteArray* seen)
{
    if (!p.waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (!seen->contains("MainWindow::OnResetMainWindow()    END") && clock.elapsed() < 60000 &&
           p.state() == QProcess::Running) {
        p.waitForReadyRead(200);
        *seen += p.readAllStandardError();
    }
    return seen->contains("MainWindow::OnResetMainWindow()    END");
}

void tst_programexecutable::checksEndTheProgram_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<QString>("arp");
    QTest::addColumn<bool>("withoutDeviceTable");
    QTest::addColumn<QString>("prompt");
    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    QTest::newRow("no card")
        << QString() << "fake-ok" << false
        << "PROMPT message:  | No enabled netowrk card detected, the application will be closed";
    QTest::newRow("no rights") << card << "fake-denied" << false
                               << "PROMPT message:  | Please run the program with amministrative privileges";
    QTest::newRow("no device table")
        << card << "fake-ok" << true
        << "PROMPT message:  | DEVICES CONFIGURATION FILE IS CORRUPTED, THE APPLICATION WILL BE CLOSED";
}

void tst_programexecutable::checksEndTheProgram()
{
    QFETCH(QString, cards);
    QFETCH(QString, arp);
    QFETCH(bool, withoutDeviceTable);
    QFETCH(QString, prompt);

    QString program = executable();
    if (withoutDeviceTable) {
        // The program with its libraries but without the device table that ships beside it.
        const QDir bin(TestEnv::buildDir() + QStringLiteral("/bin"));
        const QDir copy(m_dir->filePath(QStringLiteral("bin")));
        QVERIFY(QDir().mkpath(copy.path()));
        for (const QString& name :
             {QStringLiteral("lumaq-revura"), QStringLiteral("liblumaq_shell.so"),
              QStringLiteral("liblumaq_gui.so"), QStringLiteral("liblumaq_link.so"),
              QStringLiteral("liblumaq_registry.so"), QStringLiteral("liblumaq_devicemodel.so"),
              QStringLiteral("liblumaq_common.so"), QStringLiteral("liblumaq_platform.so"),
              QStringLiteral("libNorvaFirmwareUpdater__V2.so"), QStringLiteral("libSiteDossier.so")}) {
            QVERIFY2(QFile::copy(bin.filePath(name), copy.filePath(name)), qPrintable(name));
        }
        QFile::setPermissions(copy.filePath(QStringLiteral("lumaq-revura")),
                              QFile::permissions(executable()));
        program = copy.filePath(QStringLiteral("lumaq-revura"));
    }

    QProcess p;
    p.setProcessEnvironment(environment(cards, arp));
    start(p, program, QStringList());
    QVERIFY(p.waitForStarted(10000));
    QVERIFY2(p.waitForFinished(60000), "the program did not end");
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(errors.contains(prompt), qPrintable(errors.right(2000)));
    QCOMPARE(errors.count(QStringLiteral("PROMPT ")), 1);
    // Why the table was refused is written out, without the debug lines being switched on.
    if (withoutDeviceTable) {
        const QString reason = QStringLiteral("DEVICES CONFIGURATION FILE REFUSED: ") +
                               m_dir->filePath(QStringLiteral("bin/DEVICES.cfg: cannot be opened"));
        QVERIFY2(errors.contains(reason), qPrintable(errors.right(2000)));
    }
}

void tst_programexecutable::secondInstanceEndsWith214_data()
{
    // What the second run is given besides: nothing, or a lock folder of its own named in the
    // variable that the program once honoured ("{own}": an empty folder of the test).
    QTest::addColumn<QString>("lockFolderVariable");
    QTest::newRow("the same environment") << QString();
    QTest::newRow("a lock folder named in the environment") << "{own}";
}

void tst_programexecutable::secondInstanceEndsWith214()
{
    QFETCH(QString, lockFolderVariable);
    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    QProcess first;
    // Its debug lines tell when it holds the lock.
    QProcessEnvironment firstEnvironment = environment(card, QStringLiteral("fake-ok"));
    firstEnvironment.insert(QStringLiteral("LUMAQ_DEBUG"), QStringLiteral("1"));
    first.setProcessEnvironment(firstEnvironment);
    first.setProcessChannelMode(QProcess::SeparateChannels);
    start(first, executable(), QStringList());
    QVERIFY(first.waitForStarted(10000));
    auto end = qScopeGuard([&first] {
        first.terminate();
        if (!first.waitForFinished(10000)) {
            first.kill();
            first.waitForFinished(10000);
        }
    });
    QByteArray seen;
    QVERIFY2(waitForTheWindow(first, &seen), seen.right(2000).constData());

    QProcess second;
    QProcessEnvironment secondEnvironment = environment(card, QStringLiteral("fake-ok"));
    const QString own = m_dir->filePath(QStringLiteral("own"));
    QVERIFY(QDir().mkpath(own));
    if (!lockFolderVariable.isEmpty())
        secondEnvironment.insert(QStringLiteral("LUMAQ_INSTANCE_LOCK_DIR"),
                                 QString(lockFolderVariable).replace(QStringLiteral("{own}"), own));
    second.setProcessEnvironment(secondEnvironment);
    start(second, executable(), QStringList());
    QVERIFY(second.waitForStarted(10000));
    QVERIFY2(second.waitForFinished(60000), "the second instance did not end");
    const QString errors = QString::fromUtf8(second.readAllStandardError());
    // -42 as the system reports it.
    QCOMPARE(second.exitCode(), 214);
    QVERIFY2(
        errors.contains(QStringLiteral("PROMPT message: Information | The Lumaq Revura is already running!")),
        qPrintable(errors.right(2000)));
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(QDir(own).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void tst_programexecutable::restartedProgramWaitsForTheOneBefore()
{
    // The program the language switch starts, while the one before still holds the lock: it waits
    // for it to end instead of refusing, then starts.
    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    // The lock as the program sees it, /run/lumaq-revura.
    const QString folder = m_dir->filePath(QStringLiteral("run/lumaq-revura"));
    QVERIFY(QDir().mkpath(folder));
    auto before = std::make_unique<SingleInstanceGuard>(QStringLiteral("NorvaLumaqWizard"), folder);
    QVERIFY(before->tryAcquire());
    QProcess next;
    QProcessEnvironment env = environment(card, QStringLiteral("fake-ok"));
    env.insert(QStringLiteral("LUMAQ_DEBUG"), QStringLiteral("1"));
    next.setProcessEnvironment(env);
    start(next, executable(), {executable(), QStringLiteral("--after-language-switch")});
    QVERIFY(next.waitForStarted(10000));
    auto end = qScopeGuard([&next] {
        next.terminate();
        if (!next.waitForFinished(10000)) {
            next.kill();
            next.waitForFinished(10000);
        }
    });
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000 && next.state() == QProcess::Running) {
        next.waitForReadyRead(200);
        seen += next.readAllStandardError();
    }
    QCOMPARE(next.state(), QProcess::Running);
    QVERIFY2(!seen.contains("PROMPT"), seen.right(2000).constData());
    QVERIFY2(!seen.contains("MainWindow::OnResetMainWindow()    END"), seen.right(2000).constData());

    before.reset(); // the run before has ended
    QVERIFY2(waitForTheWindow(next, &seen), seen.right(2000).constData());
    QVERIFY2(!seen.contains("PROMPT"), seen.right(2000).constData());
}

void tst_programexecutable::anotherUsersRunDoesNotStart_data()
{
    // A run of another user who was given the network capabilities, so that the administrator check
    // lets it pass: with no other program running, and beside root's program.
    QTest::addColumn<bool>("besideRoots");
    QTest::newRow("alone") << false;
    QTest::newRow("beside root's program") << true;
}

void tst_programexecutable::anotherUsersRunDoesNotStart()
{
    QFETCH(bool, besideRoots);
    if (::geteuid() != 0)
        QSKIP("the other user's run is made by root");
    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    QVERIFY(QFile::setPermissions(m_dir->path(),
                                  QFile::permissions(m_dir->path()) | QFile::ExeOther | QFile::ReadOther));
    const QString theirProgram = TestEnv::executableOthersMayRun(executable());
    QVERIFY2(TestEnv::othersMayPass(m_dir->path()) && !theirProgram.isEmpty(),
             "another user's process cannot reach the test's folder or the program");
    QProcess roots;
    auto end = qScopeGuard([&roots] {
        if (roots.state() == QProcess::NotRunning)
            return;
        roots.terminate();
        if (!roots.waitForFinished(10000)) {
            roots.kill();
            roots.waitForFinished(10000);
        }
    });
    if (besideRoots) {
        QProcessEnvironment env = environment(card, QStringLiteral("fake-ok"));
        env.insert(QStringLiteral("LUMAQ_DEBUG"), QStringLiteral("1"));
        roots.setProcessEnvironment(env);
        start(roots, executable(), QStringList());
        QByteArray seen;
        QVERIFY2(waitForTheWindow(roots, &seen), seen.right(2000).constData());
    }

    // The user's own folders; the ARP cache a stand-in that lets the check pass.
    QProcessEnvironment env = environment(card, QStringLiteral("fake-ok"));
    for (const char* name : {"user-program", "user-tmp", "user-runtime"}) {
        const QString folder = m_dir->filePath(QString::fromLatin1(name));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    }
    env.insert(QStringLiteral("LUMAQ_PROGRAM_DIR"), m_dir->filePath(QStringLiteral("user-program")));
    env.insert(QStringLiteral("TMPDIR"), m_dir->filePath(QStringLiteral("user-tmp")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->filePath(QStringLiteral("user-runtime")));
    env.insert(QStringLiteral("HOME"), m_dir->filePath(QStringLiteral("user-tmp")));
    QProcess user;
    user.setProcessEnvironment(env);
    const QString caps = QStringLiteral("+net_admin,+net_bind_service");
    start(user, QStringLiteral("/usr/bin/setpriv"),
          {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
           QStringLiteral("--inh-caps=") + caps, QStringLiteral("--ambient-caps=") + caps, theirProgram});
    QVERIFY(user.waitForStarted(10000));
    QVERIFY2(user.waitForFinished(60000), "the other user's run did not end");
    const QString errors = QString::fromUtf8(user.readAllStandardError());
    QCOMPARE(user.exitStatus(), QProcess::NormalExit);
    QVERIFY2(user.exitCode() == 0, qPrintable(errors.right(2000)));
    QVERIFY2(errors.contains(
                 QStringLiteral("SINGLE-INSTANCE LOCK REFUSED: only a program started as root can hold "
                                "/run/lumaq-revura/NorvaLumaqWizard.lock")),
             qPrintable(errors.right(2000)));
    QVERIFY2(errors.contains(
                 QStringLiteral("PROMPT message:  | Please run the program with amministrative privileges")),
             qPrintable(errors.right(2000)));
    QCOMPARE(errors.count(QStringLiteral("PROMPT ")), 1);
    // Nothing of it in the lock's folder; root's program goes on.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("run"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             besideRoots ? QStringList{QStringLiteral("lumaq-revura")} : QStringList());
    if (besideRoots)
        QCOMPARE(roots.state(), QProcess::Running);
}

void tst_programexecutable::debugLinesOnlyWhenEnabled_data()
{
    QTest::addColumn<QString>("enable"); // LUMAQ_DEBUG; empty: not set
    QTest::addColumn<bool>("shown");
    QTest::newRow("not set") << QString() << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
}

void tst_programexecutable::debugLinesOnlyWhenEnabled()
{
    QFETCH(QString, enable);
    QFETCH(bool, shown);
    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    QProcessEnvironment env = environment(card, QStringLiteral("fake-denied"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    env.remove(QStringLiteral("LUMAQ_DEBUG"));
    if (!enable.isEmpty())
        env.insert(QStringLiteral("LUMAQ_DEBUG"), enable);
    QProcess p;
    p.setProcessEnvironment(env);
    start(p, executable(), QStringList());
    QVERIFY(p.waitForStarted(10000));
    QVERIFY2(p.waitForFinished(60000), "the program did not end");
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    // What matters is always there: the box that ends the program.
    QVERIFY2(errors.contains(QStringLiteral("Please run the program with amministrative privileges")),
             qPrintable(errors.right(2000)));
    // The start banner and the other debug lines only when asked for, also those written without
    // the program's category.
    QCOMPARE(errors.contains(QStringLiteral("NUOVA SESSIONE")), shown);
    QCOMPARE(errors.contains(QStringLiteral("NorvaNetwork::ClearArpCache")), shown);
}

void tst_programexecutable::anotherUsersLockKeepsNothingFromStarting_data()
{
    // What another user holds an flock on, as the program sees it, while the program starts (the
    // lock's folder and file there as an earlier run left them), and whether he could hold it.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("held");
    QTest::newRow("root's lock file") << "/run/lumaq-revura/NorvaLumaqWizard.lock" << false;
    QTest::newRow("the lock's folder") << "/run/lumaq-revura" << true;
    QTest::newRow("his own file at the lock's name in /run/lock")
        << "/run/lock/NorvaLumaqWizard.lock" << true;
}

void tst_programexecutable::anotherUsersLockKeepsNothingFromStarting()
{
    QFETCH(QString, path);
    QFETCH(bool, held);
    if (::geteuid() != 0)
        QSKIP("the other user's process is made by root");
    const QString run = m_dir->filePath(QStringLiteral("run"));
    QVERIFY(QFile::setPermissions(m_dir->path(),
                                  QFile::permissions(m_dir->path()) | QFile::ExeOther | QFile::ReadOther));
    QVERIFY2(TestEnv::othersMayPass(run), "another user's process cannot reach the test's folder");
    QVERIFY(QDir().mkpath(run + QStringLiteral("/lumaq-revura")));
    QVERIFY(QDir().mkpath(run + QStringLiteral("/lock")));
    QVERIFY(::chmod(QFile::encodeName(run + QStringLiteral("/lock")).constData(), 01777) == 0);
    {
        SingleInstanceGuard earlier(QStringLiteral("NorvaLumaqWizard"),
                                    run + QStringLiteral("/lumaq-revura"));
        QVERIFY(earlier.tryAcquire());
    }

    QProcess theirs;
    start(theirs, QStringLiteral("/usr/bin/setpriv"),
          {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
           QStringLiteral("/usr/bin/flock"), QStringLiteral("--nonblock"), QStringLiteral("--no-fork"), path,
           QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("echo HELD; exec sleep 60")});
    auto endTheirs = qScopeGuard([&theirs] {
        theirs.kill();
        theirs.waitForFinished(10000);
    });
    QVERIFY(theirs.waitForStarted(10000));
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer.contains("HELD") && theirs.state() == QProcess::Running && clock.elapsed() < 10000) {
        theirs.waitForReadyRead(200);
        answer += theirs.readAllStandardOutput();
    }
    QCOMPARE(answer.contains("HELD"), held);

    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    QProcess program;
    QProcessEnvironment env = environment(card, QStringLiteral("fake-ok"));
    env.insert(QStringLiteral("LUMAQ_DEBUG"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    start(program, executable(), QStringList());
    auto endProgram = qScopeGuard([&program] {
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished(10000);
        }
    });
    QByteArray seen;
    QVERIFY2(waitForTheWindow(program, &seen), seen.right(2000).constData());
    QVERIFY2(!seen.contains("PROMPT"), seen.right(2000).constData());
}

QTEST_MAIN(tst_programexecutable)
#include "tst_programexecutable.moc"
