#pragma once

#include "app/programobjects.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>

// Every connection between the program's long-lived objects, made once at start-up and never
// broken. The entry asks for one group at a time (the groups follow the order of the start-up);
// each subsystem keeps its rows in a file of its own (signalwiring_<subsystem>.cpp) and adds a
// call to each group it takes part in.
//
// Connections are typed (pointer to member) with an explicit type. Each one is recorded with its
// outcome, so that a test can check that every connection made succeeded. A blocking connection
// is made only between objects of two different threads, and never from an object of the GUI
// thread (the GUI must not wait for a worker that may be waiting for it); otherwise it is recorded
// as failed and not made.
class SignalWiring
{
public:
    enum class Group
    {
        A, // right after the workers exist, before the checks of the PC
        B, // after the device list has been handed over
        C, // settings copy wizard
        D, // firmware update dialogs
        E, // backup manager and backup dialogs
        F, // made by the update library's facade from the names the entry gives it
    };

    struct Link
    {
        Group group = Group::A;
        QString sender;
        QString signal;
        QString receiver;
        QString slot;
        Qt::ConnectionType type = Qt::AutoConnection;
        bool made = false;
    };

    void wire(Group group, const ProgramObjects& objects);

    // Records a connection made by other code (the network manager's announcement, the facade).
    void record(Group group, const QString& sender, const QString& signal, const QString& receiver,
                const QString& slot, Qt::ConnectionType type, bool made);

    const QVector<Link>& links() const { return m_links; }
    bool allMade() const;
    int count(Group group) const;
    QStringList failures() const;

    template <typename Sender, typename Signal, typename Receiver, typename Slot>
    bool link(Group group, const Sender* sender, Signal signal, const Receiver* receiver, Slot slot,
              Qt::ConnectionType type, const char* signalName, const char* slotName)
    {
        bool made = false;
        if (sender && receiver) {
            const bool sameThread = sender->thread() == receiver->thread();
            if (type != Qt::BlockingQueuedConnection || (!sameThread && !inGuiThread(sender)))
                made = bool(QObject::connect(sender, signal, receiver, slot, type));
        }
        record(group, sender ? QString::fromLatin1(sender->metaObject()->className()) : QString(),
               QString::fromLatin1(signalName),
               receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString(),
               QString::fromLatin1(slotName), type, made);
        return made;
    }

    static bool inGuiThread(const QObject* object);

private:
    // Rows by subsystem.
    void wireDeviceLink(Group group, const ProgramObjects& o); // transport, keep-alive, FTP
    void wireShell(Group group, const ProgramObjects& o);      // main window
    void wireMaintenance(Group group, const ProgramObjects& o); // firmware updates
    void wireBackup(Group group, const ProgramObjects& o);      // backup manager and backup dialogs
    void wireSettings(Group group, const ProgramObjects& o);   // device settings operations
    void wireCopy(Group group, const ProgramObjects& o);       // settings copy wizard and procedure
    void wireCloud(Group group, const ProgramObjects& o);      // cloud unlink, version check
    void wireReport(Group group, const ProgramObjects& o);     // PDF site report
    void wireOptionDialogs(Group group, const ProgramObjects& o); // option dialogs and their base panel
    void wireVideoIntercomDialogs(Group group, const ProgramObjects& o); // 8116 and 8117 dialogs
    void wireIntercomDialogs(Group group, const ProgramObjects& o); // 8113/8114/8115 and 8118
    void wireCallButtonDialogs(Group group, const ProgramObjects& o); // 8107, 8109, 8101 dialogs
    void wireKeypadPanelDialogs(Group group, const ProgramObjects& o); // dialogs of the 8102 and 8106
    void wireOptionDialogsUnlink(Group group, const ProgramObjects& o); // every dialog's cloud unlink

    QVector<Link> m_links;
};

// One row: LUMAQ_LINK(wiring, group, sender, &Class::signal, receiver, &Class::slot, type)
#define LUMAQ_LINK(wiring, group, sender, signal, receiver, slot, type)                                      \
    (wiring).link((group), (sender), (signal), (receiver), (slot), (type), #signal, #slot)
