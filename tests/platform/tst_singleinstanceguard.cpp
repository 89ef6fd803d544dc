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
};

namespace {
QProcess* startHolder(const QString& dir)
{
    auto* p = new QProcess;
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

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        SingleInstanceGuard guard(QStringLiteral("NorvaLumaqWizard"), QString::fromLocal8Bit(argv[2]));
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
