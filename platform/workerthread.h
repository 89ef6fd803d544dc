#pragma once

class QObject;
class QThread;

// Ends the private thread of a worker object: the object is handed back to the calling thread
// (so that it can be deleted there) and the thread is stopped and waited for. Nothing is done
// from inside the worker's own thread or when the thread has already ended.
void StopWorkerThread(QObject* worker, QThread* thread);
