#pragma once

#include <QList>
#include <QObject>
#include <QString>

class SimDevice;

// Another device put into bootloader mode at a chosen moment of a device's own session (control
// command "trigger"): right after the device received its 590, once the PC's "B!" reached it in
// bootloader mode, or once its k-th request of a code reached it, each with a delay. A second device
// at the shared bootloader address at exactly such a moment is what tests of the host's identity
// proof need: before the PC answered the first one, right after, and in the middle of a transfer.
// "bootloader": the other device announces itself as any device entering bootloader mode does.
// "shares": it also takes the watched device's bootloader address right after the watched device
// (at once when the watched device holds one from a "B!", else at the next "B!" it takes), as a
// device that heard the same "B!" does: from then on the PC's requests to that address reach it.
class SimTriggers : public QObject
{
    Q_OBJECT
public:
    explicit SimTriggers(QObject* parent = nullptr);

    // Watches the devices of the site (once each, at start).
    void watch(const QVector<SimDevice*>& devices);
    // "DEV EVENT bootloader|shares OTHER [MS]" with the devices already looked up: false, with the
    // reason, for what a device could not do.
    bool add(SimDevice* watched, const QString& event, const QString& verb, SimDevice* other,
             const QString& delay, const QString& extra, QString* error);
    // Drops the triggers that watch `device`.
    void clear(SimDevice* device);

private:
    enum class Event
    {
        ModeCommand, // the device received a 590 addressed to it
        Answer,      // the PC's "B!" reached it in bootloader mode
        Request,     // its k-th request of a code reached it in bootloader mode
    };
    struct Trigger
    {
        SimDevice* watched = nullptr;
        Event event = Event::ModeCommand;
        quint16 code = 0;
        int nth = 0;
        SimDevice* other = nullptr;
        bool shares = false;
        int delayMs = 0;
        QString text; // the event as given, for the event logs
    };
    void fire(int index);
    // `other` takes the bootloader address `watched` holds now.
    static void share(SimDevice* watched, SimDevice* other);
    void onModeCommand(SimDevice* device);
    void onRequest(SimDevice* device, quint16 code, quint32 p1, int nth);

    QList<Trigger> m_triggers;
    // Devices in bootloader mode that take the address of the next "B!" the watched one takes.
    QList<QPair<SimDevice*, SimDevice*>> m_followers;
};
