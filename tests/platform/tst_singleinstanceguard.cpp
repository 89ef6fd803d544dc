#include "platform/singleinstanceguard.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The guard is exercised across real processes: this executable, started with "--hold <dir>",
// takes the lock and waits to be killed.
class tst_singleinstanceguard : public QObject
{
    Q_OBJECT
private slots:
    void secondHolderIsRefused();
    void lockOfKilledProcessIsTakenOver();
    void releasedOnDestruction();
    void lockIsPerUser();
};

namespace {
// dir "-": the guard's default folder, from the environment given.
QProcess* startHolder(const QString& dir,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), dir});
    if (!p->waitForStarted(5000) || !p->waitForReadyRead(5000) || !p->readAll().startsWith("HELD")) {
        p->kill();
        p->waitForFinished(3000);
        delete p;
        return nullptr;
    }
    return p;
}
} // namespace

void tst_singleinstanceguard::secondHolderIsRefused()
{
    QTemporaryDir dir;
    QScopedPointer<QProcess> holder(startHolder(dir.path()));
    QVERIFY(holder);
    SingleInstanceGuard guard(QStringLiteral("NorvaLumaqWizard"), dir.path());
    QVERIFY(!guard.tryAcquire());
    QVERIFY(!guard.isHeld());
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
    SingleInstanceGuard guard(QStringLiteral("NorvaLumaqWizard"), dir.path());
    QVERIFY(guard.tryAcquire());
}

void tst_singleinstanceguard::releasedOnDestruction()
{
    QTemporaryDir dir;
    {
        SingleInstanceGuard first(QStringLiteral("k"), dir.path());
        QVERIFY(first.tryAcquire());
        QVERIFY(first.tryAcquire()); // idempotent
    }
    SingleInstanceGuard second(QStringLiteral("k"), dir.path());
    QVERIFY(second.tryAcquire());
}

void tst_singleinstanceguard::lockIsPerUser()
{
    // Two users share the temporary folder; each has a runtime folder of its own.
    QTemporaryDir shared;
    QTemporaryDir runtimeA;
    QTemporaryDir runtimeB;
    for (QTemporaryDir* d : {&runtimeA, &runtimeB})
        QVERIFY(QFile::setPermissions(d->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), shared.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeA.path());
    QScopedPointer<QProcess> holder(startHolder(QStringLiteral("-"), env));
    QVERIFY(holder);

    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", shared.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtimeB.path().toUtf8());
    {
        SingleInstanceGuard otherUser(QStringLiteral("NorvaLumaqWizard"));
        QCOMPARE(otherUser.lockFilePath(), runtimeB.filePath(QStringLiteral("NorvaLumaqWizard.lock")));
        QVERIFY(otherUser.tryAcquire());
    }
    qputenv("XDG_RUNTIME_DIR", runtimeA.path().toUtf8());
    {
        SingleInstanceGuard sameUser(QStringLiteral("NorvaLumaqWizard"));
        QVERIFY(!sameUser.tryAcquire());
    }
    savedRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
    savedTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTmp);
    holder->kill();
    holder->waitForFinished(5000);
}

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        const QString folder = qstrcmp(argv[2], "-") == 0 ? QString() : QString::fromLocal8Bit(argv[2]);
        SingleInstanceGuard guard(QStringLiteral("NorvaLumaqWizard"), folder);
        if (!guard.tryAcquire())
            return 3;
        fputs("HELD\n", stdout);
        fflush(stdout);
        QThread::sleep(60);
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_singleinstanceguard t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_singleinstanceguard.moc"
