#include "common/testenv.h"
#include "platform/singleinstanceguard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The real executable, started offscreen with its platform overrides (card list, ARP cache) and
// its boxes answered and written out (LUMAQ_ANSWER_PROMPTS): the exit statuses of the checks that
// end the program and of a second instance. Every run is bounded.
class tst_programexecutable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void checksEndTheProgram_data();
    void checksEndTheProgram();
    void secondInstanceEndsWith214();
    void restartedProgramWaitsForTheOneBefore();
    void debugLinesOnlyWhenEnabled_data();
    void debugLinesOnlyWhenEnabled();

private:
    QProcessEnvironment environment(const QString& cards, const QString& arp) const;
    static QString executable() { return TestEnv::buildDir() + QStringLiteral("/bin/lumaq-revura"); }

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
    QDir(m_dir->path()).mkpath(QStringLiteral("lock"));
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
    // The single-instance lock is the machine's: these runs get one of this test's own.
    env.insert(QStringLiteral("LUMAQ_INSTANCE_LOCK_DIR"), m_dir->filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("LUMAQ_NETWORK_CARDS"), cards);
    env.insert(QStringLiteral("LUMAQ_ARP_CACHE"), arp);
    env.insert(QStringLiteral("LUMAQ_ANSWER_PROMPTS"), QStringLiteral("no"));
    env.remove(QStringLiteral("LUMAQ_DATA_DIR"));
    return env;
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
    p.start(program, QStringList());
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

void tst_programexecutable::secondInstanceEndsWith214()
{
    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    QProcess first;
    // Its debug lines tell when it holds the lock.
    QProcessEnvironment firstEnvironment = environment(card, QStringLiteral("fake-ok"));
    firstEnvironment.insert(QStringLiteral("LUMAQ_DEBUG"), QStringLiteral("1"));
    first.setProcessEnvironment(firstEnvironment);
    first.setProcessChannelMode(QProcess::SeparateChannels);
    first.start(executable(), QStringList());
    QVERIFY(first.waitForStarted(10000));
    // The window's first reset comes after the lock is taken.
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    while (!seen.contains("MainWindow::OnResetMainWindow()    END") && clock.elapsed() < 60000 &&
           first.state() == QProcess::Running) {
        first.waitForReadyRead(200);
        seen += first.readAllStandardError();
    }
    QVERIFY2(seen.contains("MainWindow::OnResetMainWindow()    END"), seen.right(2000).constData());

    QProcess second;
    second.setProcessEnvironment(environment(card, QStringLiteral("fake-ok")));
    second.start(executable(), QStringList());
    QVERIFY(second.waitForStarted(10000));
    QVERIFY2(second.waitForFinished(60000), "the second instance did not end");
    const QString errors = QString::fromUtf8(second.readAllStandardError());
    // -42 as the system reports it.
    QCOMPARE(second.exitCode(), 214);
    QVERIFY2(
        errors.contains(QStringLiteral("PROMPT message: Information | The Lumaq Revura is already running!")),
        qPrintable(errors.right(2000)));

    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(10000);
    }
}

void tst_programexecutable::restartedProgramWaitsForTheOneBefore()
{
    // The program the language switch starts, while the one before still holds the lock: it waits
    // for it to end instead of refusing, then starts.
    const QString card = QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0");
    auto before = std::make_unique<SingleInstanceGuard>(QStringLiteral("NorvaLumaqWizard"),
                                                        m_dir->filePath(QStringLiteral("lock")));
    QVERIFY(before->tryAcquire());
    QProcess next;
    QProcessEnvironment env = environment(card, QStringLiteral("fake-ok"));
    env.insert(QStringLiteral("LUMAQ_DEBUG"), QStringLiteral("1"));
    next.setProcessEnvironment(env);
    next.start(executable(), {executable(), QStringLiteral("--after-language-switch")});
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
    clock.restart();
    while (!seen.contains("MainWindow::OnResetMainWindow()    END") && clock.elapsed() < 60000 &&
           next.state() == QProcess::Running) {
        next.waitForReadyRead(200);
        seen += next.readAllStandardError();
    }
    QVERIFY2(seen.contains("MainWindow::OnResetMainWindow()    END"), seen.right(2000).constData());
    QVERIFY2(!seen.contains("PROMPT"), seen.right(2000).constData());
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
    p.start(executable(), QStringList());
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

QTEST_MAIN(tst_programexecutable)
#include "tst_programexecutable.moc"
