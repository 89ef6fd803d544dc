#include "writewindows.h"

#include "bootloadercommand.h"

#include <limits>

namespace {
quint32 le32(const QByteArray& b, int at)
{
    return quint32(quint8(b.at(at))) | (quint32(quint8(b.at(at + 1))) << 8) |
           (quint32(quint8(b.at(at + 2))) << 16) | (quint32(quint8(b.at(at + 3))) << 24);
}
} // namespace

bool WriteWindows::rangeOf(const QByteArray& request, Memory* memory, quint64* begin, quint64* end)
{
    using namespace BootloaderCodes;
    if (request.size() < BootloaderCommand::HeaderSize)
        return false;
    const quint16 code = quint16((quint8(request.at(6)) << 8) | quint8(request.at(7)));
    const quint32 p1 = le32(request, 8);
    const quint32 p2 = le32(request, 12);
    switch (code) {
    case kWriteFlash:
        *memory = Memory::Flash;
        *begin = p1;
        *end = quint64(p1) + p2;
        return true;
    case kWriteEeprom:
        *memory = Memory::Eeprom;
        *begin = p1;
        *end = quint64(p1) + p2;
        return true;
    case kWriteQspi:
        *memory = Memory::Qspi;
        *begin = p1;
        *end = quint64(p1) + p2;
        return true;
    case BootloaderCommand::Code('S', 'E'): // first address, end address
        *memory = Memory::Flash;
        *begin = p1;
        *end = qMax<quint64>(p1, p2);
        return true;
    case kEraseQspi: // the whole flash
        *memory = Memory::Qspi;
        *begin = 0;
        *end = std::numeric_limits<quint64>::max();
        return true;
    default:
        return false;
    }
}

void WriteWindows::begin(const QByteArray& request)
{
    m_isOpen = rangeOf(request, &m_open.memory, &m_open.begin, &m_open.end);
    m_openRequest = m_isOpen ? request : QByteArray();
    m_sends = 0;
    m_answered = false;
    m_answeredAt = 0;
}

void WriteWindows::noteSend(qint64 nowUs)
{
    if (!m_isOpen)
        return;
    ++m_sends;
    m_lastSend = nowUs;
}

void WriteWindows::noteAnswer(qint64 nowUs, bool sure)
{
    if (!m_isOpen || m_answered)
        return;
    m_answered = true;
    m_answeredAt = sure ? nowUs : 0;
}

qint64 WriteWindows::closesAt(qint64 copyWindowUs, qint64 horizonUs) const
{
    const bool single = m_sends == 1 && m_answeredAt > 0;
    return (single ? m_answeredAt + copyWindowUs : m_lastSend + horizonUs + copyWindowUs) + 1;
}

void WriteWindows::end(qint64 copyWindowUs, qint64 horizonUs)
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    if (m_sends == 0)
        return;
    m_open.closesAt = closesAt(copyWindowUs, horizonUs);
    // What has closed is of no use any more.
    for (int i = m_closed.size() - 1; i >= 0; --i) {
        if (m_closed.at(i).closesAt <= m_lastSend)
            m_closed.remove(i);
    }
    m_closed.append(m_open);
}

qint64 WriteWindows::quietAt(const QByteArray& request, qint64 nowUs, qint64 copyWindowUs,
                             qint64 horizonUs) const
{
    Window w;
    if (!rangeOf(request, &w.memory, &w.begin, &w.end))
        return nowUs;
    const auto meets = [&w](const Window& c) {
        return c.memory == w.memory && c.begin < w.end && w.begin < c.end;
    };
    qint64 at = nowUs;
    for (const Window& c : m_closed) {
        if (meets(c))
            at = qMax(at, c.closesAt);
    }
    if (m_isOpen && m_sends > 0 && request != m_openRequest && meets(m_open))
        at = qMax(at, closesAt(copyWindowUs, horizonUs));
    return at;
}
