#include "workerthread.h"

#include <QObject>
#include <QThread>

void StopWorkerThread(QObject* worker, QThread* thread)
{
    if (!worker || !thread || QThread::currentThread() == thread || thread->isFinished())
        return;
    QThread* caller = QThread::currentThread();
    QMetaObject::invokeMethod(
        worker, [worker, caller]() { worker->moveToThread(caller); }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
}
