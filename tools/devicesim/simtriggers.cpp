#include "simtriggers.h"

#include "simdevice.h"

#include <QHostAddress>
#include <QTimer>

namespace {

constexpr int kMaxDelayMs = 600000;

// The bootloader requests a PC sends (the device's "B?" and "TW" are its own, and "B!" is "answer").
quint16 requestCode(const QString& text)
{
    static const QStringList letters{"GM", "BV", "SI", "SE", "WF", "WE", "RF", "RE", "QE", "RP"};
    if (letters.contains(text))
        return quint16((quint16(quint8(text.at(0).toLatin1())) << 8) | quint8(text.at(1).toLatin1()));
    if (text.compare(QLatin1String("0x0246"), Qt::CaseInsensitive) == 0)
        return 0x0246;
    if (text.compare(QLatin1String("0x0746"), Qt::CaseInsensitive) == 0)
        return 0x0746;
    return 0;
}

constexpr quint16 kAnswer = quint16(('B' << 8) | '!');

} // namespace

SimTriggers::SimTriggers(QObject* parent) : QObject(parent) {}

void SimTriggers::watch(const QVector<SimDevice*>& devices)
{
    for (SimDevice* d : devices) {
        connect(d, &SimDevice::bootloaderModeCommandReceived, this, [this, d] { onModeCommand(d); });
        connect(d, &SimDevice::bootloaderRequestReached, this,
                [this, d](quint16 code, quint32 p1, quint32, int nth) { onRequest(d, code, p1, nth); });
    }
}

bool SimTriggers::add(SimDevice* watched, const QString& event, const QString& verb, SimDevice* other,
                      const QString& delay, const QString& extra, QString* error)
{
    Trigger t;
    t.watched = watched;
    t.other = other;
    t.text = event;
    if (verb != QLatin1String("bootloader") && verb != QLatin1String("shares")) {
        *error = QStringLiteral("usage: trigger DEV EVENT bootloader|shares OTHER [MS]");
        return false;
    }
    t.shares = verb == QLatin1String("shares");
    if (!other) {
        *error = QStringLiteral("no device to put into bootloader mode");
        return false;
    }
    if (!extra.isEmpty()) {
        *error = QStringLiteral("unexpected \"%1\"").arg(extra);
        return false;
    }
    if (other == watched) {
        *error = QStringLiteral("a device cannot trigger its own bootloader mode");
        return false;
    }
    if (other->model().rpi) {
        *error = QStringLiteral("the %1 has no bootloader mode").arg(other->model().name);
        return false;
    }
    if (event == QLatin1String("590")) {
        t.event = Event::ModeCommand;
    } else if (event == QLatin1String("answer")) {
        t.event = Event::Answer;
    } else if (event.startsWith(QLatin1String("rx:"))) {
        const QStringList parts = event.split(QLatin1Char(':'));
        bool ok = false;
        t.event = Event::Request;
        t.code = parts.size() == 3 ? requestCode(parts.at(1)) : 0;
        t.nth = parts.size() == 3 ? parts.at(2).toInt(&ok) : 0;
        if (t.code == 0 || !ok || t.nth < 1) {
            *error = QStringLiteral("event \"%1\": rx:CODE:K with a bootloader request CODE and K >= 1")
                         .arg(event);
            return false;
        }
    } else {
        *error = QStringLiteral("unknown event \"%1\" (590, answer, rx:CODE:K)").arg(event);
        return false;
    }
    if ((t.event != Event::ModeCommand || t.shares) && watched->model().rpi) {
        *error = QStringLiteral("the %1 has no bootloader mode").arg(watched->model().name);
        return false;
    }
    bool ok = true;
    t.delayMs = delay.isEmpty() ? 0 : delay.toInt(&ok);
    if (!ok || t.delayMs < 0 || t.delayMs > kMaxDelayMs) {
        *error = QStringLiteral("delay \"%1\": 0 to %2 ms").arg(delay).arg(kMaxDelayMs);
        return false;
    }
    m_triggers.append(t);
    return true;
}

void SimTriggers::clear(SimDevice* device)
{
    for (int i = m_triggers.size() - 1; i >= 0; --i) {
        if (m_triggers.at(i).watched == device)
            m_triggers.removeAt(i);
    }
    for (int i = m_followers.size() - 1; i >= 0; --i) {
        if (m_followers.at(i).first == device)
            m_followers.removeAt(i);
    }
}

void SimTriggers::fire(int index)
{
    const Trigger t = m_triggers.takeAt(index);
    t.watched->log(QStringLiteral("trigger %1: device %2 into bootloader mode in %3 ms%4")
                       .arg(t.text)
                       .arg(t.other->index())
                       .arg(t.delayMs)
                       .arg(t.shares ? QStringLiteral(", sharing its address") : QString()));
    SimDevice* other = t.other;
    SimDevice* watched = t.watched;
    const QString text = t.text;
    const bool shares = t.shares;
    const bool beforeAnswer = t.event == Event::ModeCommand;
    // Run from the event loop: the watched device has done with the request that fired it.
    QTimer::singleShot(t.delayMs, other, [this, other, watched, text, shares, beforeAnswer] {
        other->log(QStringLiteral("trigger %1 of device %2").arg(text).arg(watched->index()));
        other->enterBootloaderMode(0);
        if (!shares)
            return;
        if (beforeAnswer)
            m_followers.append(qMakePair(watched, other));
        else
            share(watched, other);
    });
}

void SimTriggers::share(SimDevice* watched, SimDevice* other)
{
    QObject* from = watched->bootloaderPersonality();
    QObject* to = other->bootloaderPersonality();
    if (!from || !to)
        return;
    QHostAddress address;
    if (!QMetaObject::invokeMethod(from, "currentAddress", Qt::DirectConnection, Q_RETURN_ARG(QHostAddress, address)))
        return;
    QMetaObject::invokeMethod(to, "takeAddress", Qt::DirectConnection, Q_ARG(QHostAddress, address));
    other->log(QStringLiteral("trigger: shares %1 with device %2").arg(address.toString()).arg(watched->index()));
}

void SimTriggers::onModeCommand(SimDevice* device)
{
    for (int i = m_triggers.size() - 1; i >= 0; --i) {
        if (m_triggers.at(i).watched == device && m_triggers.at(i).event == Event::ModeCommand)
            fire(i);
    }
}

void SimTriggers::onRequest(SimDevice* device, quint16 code, quint32 p1, int nth)
{
    // The watched device takes the address of this "B!" once it has handled it; its follower after it.
    if (code == kAnswer && p1 != 0 && nth > 0) {
        for (int i = m_followers.size() - 1; i >= 0; --i) {
            if (m_followers.at(i).first != device)
                continue;
            SimDevice* other = m_followers.takeAt(i).second;
            QTimer::singleShot(0, other, [device, other] { share(device, other); });
        }
    }
    for (int i = m_triggers.size() - 1; i >= 0; --i) {
        const Trigger& t = m_triggers.at(i);
        if (t.watched != device)
            continue;
        // The PC's "B!" carries its address; the answer to a timeout warning carries none.
        const bool answer = t.event == Event::Answer && code == kAnswer && p1 != 0 && nth > 0;
        const bool request = t.event == Event::Request && code == t.code && nth == t.nth;
        if (answer || request)
            fire(i);
    }
}
