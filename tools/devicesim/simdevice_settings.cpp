// The device's side of the settings operations: the record of every frame received (with its time,
// for the tests' checks of order and pauses), relay triggers, the identity announcements with their
// payload CRCs checked, the erase request 604 and the factory reset with its silent restart.
#include "simdevice.h"

#include "devicemodel/eeprom__base.h"

#include <QJsonArray>

namespace {

constexpr int kFramesKept = 5000;
constexpr unsigned short kNotInitialised = 65535;

// Payload length of the identity announcements; the last two bytes are the CRC, low byte first.
int identityPayloadLength(unsigned short code)
{
    return code == 587 ? 85 : 112;
}

} // namespace

void SimDevice::recordFrame(const SimFrame& f, bool broadcast)
{
    QJsonObject frame;
    frame[QStringLiteral("t")] = double(m_clock.elapsed());
    frame[QStringLiteral("code")] = f.code;
    frame[QStringLiteral("destination")] = f.destination;
    frame[QStringLiteral("param1")] = double(f.param1);
    frame[QStringLiteral("param2")] = double(f.param2);
    frame[QStringLiteral("params")] = QString::fromLatin1(f.params.toHex());
    frame[QStringLiteral("length")] = f.payload.size();
    frame[QStringLiteral("broadcast")] = broadcast;
    if (f.code == 587 || f.code == 588)
        frame[QStringLiteral("payload")] = QString::fromLatin1(f.payload.toHex());
    m_frames.append(frame);
    if (m_frames.size() > kFramesKept)
        m_frames.removeFirst();
}

bool SimDevice::restarting() const
{
    return m_restartUntilMs >= 0 && m_clock.elapsed() < m_restartUntilMs;
}

void SimDevice::handleRelayTrigger(const SimFrame& f)
{
    log(QStringLiteral("relay %1 triggered").arg(f.param1));
    m_relayTriggers.append(f.param1);
}

void SimDevice::handleFactoryReset()
{
    // Back to the state of a new device: its first image and files, and no ID. It then restarts
    // and answers nothing for a while; no answer to 585 itself.
    factoryReset();
    eeprom__base view(reinterpret_cast<unsigned char*>(m_image.data()), uint32_t(m_image.size()));
    view.Set_BaseSettings__Id(kNotInitialised);
    ++m_factoryResets;
    m_restartUntilMs = m_clock.elapsed() + m_faults.restartMs();
    m_joined = false;
}

void SimDevice::handleIdentityPacket(const SimFrame& f)
{
    const int n = identityPayloadLength(f.code);
    const bool ok = f.payload.size() >= n &&
                    SimFrame::crc(f.payload.left(n - 2)) ==
                        static_cast<unsigned short>(uint8_t(f.payload.at(n - 2)) | (uint8_t(f.payload.at(n - 1)) << 8));
    log(QStringLiteral("identity packet %1, payload CRC %2").arg(f.code).arg(ok ? "ok" : "bad"));
    if (!m_frames.isEmpty())
        m_frames.last()[QStringLiteral("payloadCrcOk")] = ok;
}

void SimDevice::handleErase(const SimFrame& f, SimFrame& answer, QUdpSocket* socket, const QHostAddress& to,
                            quint16 port)
{
    log(QStringLiteral("device %1 erased from the references").arg(f.param1));
    m_erasedIds.append(f.param1);
    answer.param2 = 0;
    reply(f, answer, socket, to, port);
}

void SimDevice::addSettingsInfo(QJsonObject* info) const
{
    QJsonArray frames;
    for (const QJsonObject& frame : m_frames)
        frames.append(frame);
    (*info)[QStringLiteral("frames")] = frames;
    QJsonArray relays;
    for (uint32_t r : m_relayTriggers)
        relays.append(double(r));
    (*info)[QStringLiteral("relayTriggers")] = relays;
    QJsonArray erased;
    for (uint32_t id : m_erasedIds)
        erased.append(double(id));
    (*info)[QStringLiteral("erasedIds")] = erased;
    (*info)[QStringLiteral("factoryResets")] = m_factoryResets;
}
