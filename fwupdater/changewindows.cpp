#include "changewindows.h"

#include "bootloadercommand.h"

#include <limits>

namespace {
constexpr quint64 kAll = std::numeric_limits<quint64>::max();

quint32 le32(const QByteArray& b, int at)
{
    return quint32(quint8(b.at(at))) | (quint32(quint8(b.at(at + 1))) << 8) |
           (quint32(quint8(b.at(at + 2))) << 16) | (quint32(quint8(b.at(at + 3))) << 24);
}

quint16 codeOf(const QByteArray& request)
{
    return quint16((quint8(request.at(6)) << 8) | quint8(request.at(7)));
}
} // namespace

bool ChangeWindows::rangeOf(const QByteArray& request, Memory* memory, quint64* begin, quint64* end)
{
    using namespace BootloaderCodes;
    if (request.size() < BootloaderCommand::HeaderSize)
        return false;
    const quint32 p1 = le32(request, 8);
    const quint32 p2 = le32(request, 12);
    switch (codeOf(request)) {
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
        *end = kAll;
        return true;
    case BootloaderCommand::Code('R', 'P'):
    case BootloaderCommand::Code('S', 'I'):
        *memory = Memory::State;
        *begin = 0;
        *end = kAll;
        return true;
    default:
        return false;
    }
}

quint16 ChangeWindows::replyCodeOf(quint16 requestCode)
{
    return requestCode == BootloaderCodes::kWriteFlash ? BootloaderCodes::kWriteFlashReply : requestCode;
}

void ChangeWindows::begin(const QByteArray& request)
{
    end();
    Window w;
    m_isOpen = rangeOf(request, &w.memory, &w.begin, &w.end);
    if (!m_isOpen)
        return;
    w.replyCode = replyCodeOf(codeOf(request));
    w.erase = codeOf(request) == BootloaderCodes::kEraseQspi;
    m_open = w;
    m_openRequest = request;
}

void ChangeWindows::noteLeft(qint64 leftAtUs)
{
    if (m_isOpen && m_open.sends > 0)
        m_open.lastSend = qMax(m_open.lastSend, leftAtUs);
}

void ChangeWindows::noteSend(qint64 nowUs)
{
    if (!m_isOpen)
        return;
    ++m_open.sends;
    m_open.lastSend = qMax(m_open.lastSend, nowUs);
    // An answer came before this send: it may be any send's.
    m_open.sure = false;
}

void ChangeWindows::noteAnswer(qint64 arrivedAfterUs, qint64 readAtUs, bool owed)
{
    if (!opened() || m_open.answeredAt > 0)
        return;
    m_open.answeredAt = readAtUs;
    m_open.sure = m_open.sends == 1 && !owed && !othersMayAnswer(m_open.replyCode, arrivedAfterUs);
}

qint64 ChangeWindows::closesAt(const Window& w) const
{
    const bool sure = w.sure && w.answeredAt > 0;
    return (sure ? w.answeredAt + m_model.copyWindowUs
                 : w.lastSend + m_model.lateHorizonUs + m_model.copyWindowUs) +
           1;
}

qint64 ChangeWindows::settlesAt(const Window& w) const
{
    if (!w.erase || (w.sure && w.answeredAt > 0))
        return closesAt(w);
    return w.lastSend + m_model.lateHorizonUs + m_model.eraseAllowanceUs + m_model.copyWindowUs + 1;
}

qint64 ChangeWindows::repliesEndAt(const Window& w) const
{
    if (!w.erase || (w.sure && w.answeredAt > 0))
        return closesAt(w);
    return settlesAt(w) + m_model.lateHorizonUs;
}

void ChangeWindows::end()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    m_openRequest.clear();
    m_lastEndedRepliesEnd = 0;
    if (m_open.sends == 0)
        return;
    m_lastEndedRepliesEnd = repliesEndAt(m_open);
    // What can neither act nor be answered any more is of no use.
    const qint64 now = m_open.lastSend;
    for (int i = m_closed.size() - 1; i >= 0; --i) {
        if (repliesEndAt(m_closed.at(i)) <= now)
            m_closed.remove(i);
    }
    m_closed.append(m_open);
}

qint64 ChangeWindows::writeQuietAt(const QByteArray& request, qint64 nowUs) const
{
    Window w;
    if (!rangeOf(request, &w.memory, &w.begin, &w.end) || w.memory == Memory::State)
        return nowUs;
    const auto meets = [&w](const Window& c) {
        return c.memory == w.memory && c.begin < w.end && w.begin < c.end;
    };
    qint64 at = nowUs;
    for (const Window& c : m_closed) {
        if (meets(c))
            at = qMax(at, settlesAt(c));
    }
    if (opened() && request != m_openRequest && meets(m_open))
        at = qMax(at, settlesAt(m_open));
    return at;
}

qint64 ChangeWindows::allClosedAt(qint64 nowUs) const
{
    qint64 at = nowUs;
    for (const Window& c : m_closed)
        at = qMax(at, closesAt(c));
    if (opened())
        at = qMax(at, closesAt(m_open));
    return at;
}

bool ChangeWindows::unsettled(Memory memory, quint64 begin, quint64 end, qint64 nowUs) const
{
    const auto meets = [&](const Window& c) {
        return c.memory == memory && c.begin < end && begin < c.end && settlesAt(c) > nowUs;
    };
    for (const Window& c : m_closed) {
        if (meets(c))
            return true;
    }
    return opened() && meets(m_open);
}

bool ChangeWindows::othersMayAnswer(quint16 replyCode, qint64 arrivedAfterUs) const
{
    for (const Window& c : m_closed) {
        if (c.replyCode == replyCode && repliesEndAt(c) > arrivedAfterUs)
            return true;
    }
    return false;
}
