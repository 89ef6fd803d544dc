#include "common/workercall.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <atomic>

// The tests' way of running a procedure in a worker thread (the network rigs use it): a call that
// misses its deadline must never run, or go on running, after the caller has returned, since it
// refers to the caller's locals and to the test object.
class tst_workercall : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void endsInTimeAndServesTheWorkersCalls();
    void callNotStartedByTheDeadlineIsWithdrawn();
    void runningCallIsStoppedBeforeTheCallerGoesOn();

private:
    // Waits (bounded) until the worker thread has served everything queued before this call.
    bool drainWorker();

    QThread m_thread;
    QObject* m_worker = nullptr;
};

void tst_workercall::init()
{
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

void tst_workercall::cleanup()
{
    QVERIFY(drainWorker());
    m_thread.quit();
    QVERIFY(m_thread.wait(10000));
    delete m_worker;
    m_worker = nullptr;
}

bool tst_workercall::drainWorker()
{
    std::atomic<bool> drained{false};
    QMetaObject::invokeMethod(
        m_worker, [&drained]() { drained = true; }, Qt::QueuedConnection);
    const QDeadlineTimer deadline(10000);
    while (!drained && !deadline.hasExpired())
        QTest::qWait(5);
    return drained;
}

void tst_workercall::endsInTimeAndServesTheWorkersCalls()
{
    // The work calls back into this thread and blocks on it, as the procedures' progress does.
    QObject here;
    QThread* answeredIn = nullptr;
    bool workEnded = false;
    const bool ended = WorkerCall::run(
        m_worker,
        [&]() {
            QMetaObject::invokeMethod(
                &here, [&]() { answeredIn = QThread::currentThread(); }, Qt::BlockingQueuedConnection);
            workEnded = true;
        },
        10000, nullptr);
    QVERIFY(ended);
    QVERIFY(workEnded);
    QCOMPARE(answeredIn, QThread::currentThread());
}

void tst_workercall::callNotStartedByTheDeadlineIsWithdrawn()
{
    // The worker is busy with an earlier call until released.
    std::atomic<bool> release{false};
    QMetaObject::invokeMethod(
        m_worker,
        [&release]() {
            const QDeadlineTimer deadline(20000);
            while (!release && !deadline.hasExpired())
                QThread::msleep(2);
        },
        Qt::QueuedConnection);
    std::atomic<bool> ran{false};
    QVERIFY(!WorkerCall::run(
        m_worker, [&ran]() { ran = true; }, 100, nullptr));
    release = true;
    QVERIFY(drainWorker());
    QVERIFY(!ran);
}

void tst_workercall::runningCallIsStoppedBeforeTheCallerGoesOn()
{
    std::atomic<bool> started{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> ended{false};
    int stops = 0;
    QVERIFY(!WorkerCall::run(
        m_worker,
        [&]() {
            started = true;
            const QDeadlineTimer deadline(20000);
            while (!stopRequested && !deadline.hasExpired())
                QThread::msleep(2);
            ended = true;
        },
        100,
        [&]() {
            ++stops;
            stopRequested = true;
        }));
    QVERIFY(started);
    QCOMPARE(stops, 1);
    // Already over when the caller gets control back.
    QVERIFY(ended);
}

QTEST_GUILESS_MAIN(tst_workercall)
#include "tst_workercall.moc"
