// The ThreadSanitizer build's view of Qt: every executable carries the annotations of Qt's
// synchronisation, and a call handed to another thread through Qt's event queue is seen as handed
// over, however it is posted. A hand-over the sanitizer misses ends this test with its report.
#include "common/testenv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// Lives in the worker thread; what a call reads is written by the poster just before the post.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int given = 0;
    int taken = 0;

public slots:
    int takeGiven(int added)
    {
        taken = given + added;
        return taken;
    }
    void takeGivenPlusOne()
    {
        taken = given + 1;
        thread()->quit();
    }
};

bool isElfExecutable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(18);
    // ELF magic, then e_type (little-endian) at offset 16: 2 executable, 3 shared object or PIE.
    return head.size() == 18 && head.startsWith("\x7f" "ELF") && (head[16] == 2 || head[16] == 3);
}

} // namespace

class tst_tsanannotations : public QObject
{
    Q_OBJECT

private slots:
    void everyExecutableCarriesTheAnnotations();
    void postedCallIsHandedOver_data();
    void postedCallIsHandedOver();
};

void tst_tsanannotations::everyExecutableCarriesTheAnnotations()
{
    // Qt's entry points defined by the executable take precedence over Qt's own only if the
    // executable exports them.
    const QStringList entryPoints{QStringLiteral("_ZN6QMutex4lockEv"), QStringLiteral("_ZN7QObject5eventEP6QEvent"),
                                  QStringLiteral("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv")};
    QStringList checked;
    QStringList missing;
    for (const QString& folder : {QStringLiteral("bin"), QStringLiteral("tests/bin"), QStringLiteral("fuzz")}) {
        QDirIterator it(QDir(TestEnv::buildDir()).filePath(folder), QDir::Files | QDir::Executable);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".so")) || !isElfExecutable(path))
                continue;
            QProcess nm;
            nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), path});
            QVERIFY2(nm.waitForFinished(30000), qPrintable(path));
            QCOMPARE(nm.exitCode(), 0);
            const QString symbols = QString::fromLatin1(nm.readAllStandardOutput());
            for (const QString& entry : entryPoints) {
                if (!symbols.contains(QLatin1Char(' ') + entry + QLatin1Char('@')) &&
                    !symbols.contains(QLatin1Char(' ') + entry + QLatin1Char('\n')))
                    missing << QFileInfo(path).fileName() + QLatin1Char(' ') + entry;
            }
            checked << QFileInfo(path).fileName();
        }
    }
    QVERIFY2(checked.contains(QStringLiteral("lumaq-revura")), qPrintable(checked.join(QLatin1Char(' '))));
    QVERIFY2(checked.contains(QStringLiteral("bootloadersim")), qPrintable(checked.join(QLatin1Char(' '))));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

void tst_tsanannotations::postedCallIsHandedOver_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("invoked functor") << "functor" << 11;
    QTest::newRow("invoked member function") << "member" << 12;
    QTest::newRow("invoked functor, blocking") << "functor blocking" << 13;
    QTest::newRow("invoked by name, blocking") << "name blocking" << 21;
    QTest::newRow("single shot at once") << "single shot 0" << 15;
    QTest::newRow("single shot later") << "single shot 20" << 16;
}

void tst_tsanannotations::postedCallIsHandedOver()
{
    QFETCH(QString, how);
    QFETCH(int, expected);

    QThread thread;
    Receiver receiver;
    receiver.moveToThread(&thread);
    thread.start();

    // The worker serves the calls posted to it from inside a first call, as a thread that joins
    // another does: no wake-up of its thread through a file descriptor (a hand-over the sanitizer
    // sees on its own) comes between their post and their run. The semaphore orders inside Qt, out
    // of the sanitizer's sight.
    QSemaphore started;
    QMetaObject::invokeMethod(
        &receiver,
        [&started] {
            started.release();
            const QDeadlineTimer deadline(300);
            while (!deadline.hasExpired()) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                QThread::msleep(1);
            }
        },
        Qt::QueuedConnection);
    QVERIFY(started.tryAcquire(1, 30000));

    int returned = 0;
    if (how == QLatin1String("functor")) {
        const int value = 11;
        QVERIFY(QMetaObject::invokeMethod(
            &receiver,
            [&receiver, value] {
                receiver.taken = value;
                receiver.thread()->quit();
            },
            Qt::QueuedConnection));
    } else if (how == QLatin1String("member")) {
        receiver.given = 11;
        QVERIFY(QMetaObject::invokeMethod(&receiver, &Receiver::takeGivenPlusOne, Qt::QueuedConnection));
    } else if (how == QLatin1String("functor blocking")) {
        const int value = 13;
        QVERIFY(QMetaObject::invokeMethod(
            &receiver, [&receiver, value] { return receiver.taken = value; }, Qt::BlockingQueuedConnection,
            &returned));
        QCOMPARE(returned, 13);
        thread.quit();
    } else if (how == QLatin1String("name blocking")) {
        receiver.given = 20;
        QVERIFY(QMetaObject::invokeMethod(&receiver, "takeGiven", Qt::BlockingQueuedConnection,
                                          Q_RETURN_ARG(int, returned), Q_ARG(int, 1)));
        QCOMPARE(returned, 21);
        thread.quit();
    } else if (how.startsWith(QLatin1String("single shot "))) {
        const int value = expected;
        QTimer::singleShot(how.mid(12).toInt(), &receiver, [&receiver, value] {
            receiver.taken = value;
            receiver.thread()->quit();
        });
    } else {
        QFAIL(qPrintable(how));
    }

    // The call ends the worker's thread; once it has ended (a hand-over of its own), what the call
    // wrote is read here.
    QVERIFY(thread.wait(30000));
    QCOMPARE(receiver.taken, expected);
}

QTEST_GUILESS_MAIN(tst_tsanannotations)
#include "tst_tsanannotations.moc"
