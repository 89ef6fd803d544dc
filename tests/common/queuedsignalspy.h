#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QTest>
#include <QVariant>

// QSignalSpy records an emission in the emitting thread, so reading it in the test's thread while a
// worker emits is a data race (ThreadSanitizer sees it). This spy has the emission queued into the
// thread it lives in and records it there.
//   QueuedSignalSpy pressed(transport, &NorvaNetworkSocket::ViewDevicePropertiesWindow);
//   QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, 3000);
template <typename Sender, typename... Args> class QueuedSignalSpy : public QObject
{
public:
    QueuedSignalSpy(const Sender* sender, void (Sender::*signal)(Args...))
    {
        connect(
            sender, signal, this,
            [this](Args... args) { m_calls.append(QList<QVariant>{QVariant::fromValue(args)...}); },
            Qt::QueuedConnection);
    }
    int count() const { return m_calls.size(); }
    bool isEmpty() const { return m_calls.isEmpty(); }
    QList<QVariant> first() const { return m_calls.first(); }
    QList<QVariant> at(int i) const { return m_calls.at(i); }
    // True once an emission has arrived, within timeoutMs.
    bool wait(int timeoutMs)
    {
        const int before = m_calls.size();
        const QDeadlineTimer deadline(timeoutMs);
        while (m_calls.size() == before && !deadline.hasExpired())
            QTest::qWait(10);
        return m_calls.size() > before;
    }

private:
    QList<QList<QVariant>> m_calls;
};
