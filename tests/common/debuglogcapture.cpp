#include "debuglogcapture.h"

#include "testenv.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex mutex;
QStringList kept;
QtMessageHandler previous = nullptr;

// Lines come from every thread of the program under test, also while a capture is installed or
// removed: the handler passed on to is read and written under the mutex only.
void keep(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtMessageHandler next;
    {
        QMutexLocker lock(&mutex);
        kept << text;
        next = previous;
    }
    if (next)
        next(type, context, text);
}

} // namespace

DebugLogCapture::DebugLogCapture()
{
    TestEnv::showDebugLines();
    QMutexLocker lock(&mutex);
    kept.clear();
    previous = qInstallMessageHandler(keep);
}

DebugLogCapture::~DebugLogCapture()
{
    QMutexLocker lock(&mutex);
    qInstallMessageHandler(previous);
}

QStringList DebugLogCapture::lines() const
{
    QMutexLocker lock(&mutex);
    return kept;
}

void DebugLogCapture::clear()
{
    QMutexLocker lock(&mutex);
    kept.clear();
}
