#include "debuglogcapture.h"

#include "testenv.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex mutex;
QStringList kept;
QtMessageHandler previous = nullptr;

void keep(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&mutex);
        kept << text;
    }
    if (previous)
        previous(type, context, text);
}

} // namespace

DebugLogCapture::DebugLogCapture()
{
    TestEnv::showDebugLines();
    clear();
    previous = qInstallMessageHandler(keep);
}

DebugLogCapture::~DebugLogCapture()
{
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
