/*
 * Runs the rows of each subsystem for one group and keeps a log of the outcome of each connection.
 * wire() calls the subsystems in a fixed order; their rows go through link(), which connects and
 * then calls record(). allMade(), count() and failures() only read that log.
 */
#include "signalwiring.h"

#include <QCoreApplication>
#include <QStringList>

bool SignalWiring::inGuiThread(const QObject* object)
{
    // Without an application object the answer is false, and link() then refuses a blocking row
    // only when both ends share a thread.
    return QCoreApplication::instance() && object->thread() == QCoreApplication::instance()->thread();
}

void SignalWiring::wire(Group group, const ProgramObjects& objects)
{
    // The group is passed on to each subsystem, which picks its own rows for it.
    wireDeviceLink(group, objects);
    wireShell(group, objects);
    wireMaintenance(group, objects);
    wireBackup(group, objects);
    wireSettings(group, objects);
    wireCopy(group, objects);
    wireReport(group, objects);
    wireOptionDialogs(group, objects);
}

void SignalWiring::record(Group group, const QString& sender, const QString& signal, const QString& receiver,
                          const QString& slot, Qt::ConnectionType type, bool made)
{
    Link l;
    l.group = group;
    l.sender = sender;
    l.signal = signal;
    l.receiver = receiver;
    l.slot = slot;
    l.type = type;
    l.made = made;
    m_links.append(l);
}

bool SignalWiring::allMade() const
{
    for (const Link& l : m_links) {
        if (!l.made)
            return false;
    }
    return true;
}

int SignalWiring::count(Group group) const
{
    // Failed rows are counted too.
    int n = 0;
    for (const Link& l : m_links) {
        if (l.group == group)
            ++n;
    }
    return n;
}

QStringList SignalWiring::failures() const
{
    QStringList out;
    for (const Link& l : m_links) {
        if (!l.made)
            out << l.sender + QStringLiteral("::") + l.signal + QStringLiteral(" -> ") + l.receiver +
                       QStringLiteral("::") + l.slot;
    }
    return out;
}
