#include "readproof.h"

#include "bootloadercommand.h"

#include <QDebug>

#include <limits>

namespace {
constexpr qint64 kNever = std::numeric_limits<qint64>::max();
} // namespace

ReadProof::ReadProof()
{
    m_memories.reserve(3);
}

void ReadProof::newSession()
{
    end();
    ++m_epoch;
    m_trusted = true;
    m_identityConflict = false;
}

ReadProof::Memory* ReadProof::memory(quint16 code)
{
    for (Memory& m : m_memories) {
        if (m.code == code)
            return &m;
    }
    Memory m;
    m.code = code;
    m.lengths.resize(int(BootloaderCodes::kBlock) + 1);
    m_memories.append(m);
    return &m_memories.last();
}

const ReadProof::Memory* ReadProof::memory(quint16 code) const
{
    for (const Memory& m : m_memories) {
        if (m.code == code)
            return &m;
    }
    return nullptr;
}

ReadProof::Family* ReadProof::family(quint16 code, quint32 length)
{
    if (length == 0 || length > BootloaderCodes::kBlock)
        return nullptr;
    return &memory(code)->lengths[int(length)];
}

quint32 ReadProof::pickLength(quint16 code, quint32 remaining, qint64 nowUs, qint64* quietAt) const
{
    // What an earlier run of the program sent (or, with nothing known of it, what may have run before
    // this clock started): every length is busy as after an exchange of it that was never answered.
    const qint64 before =
        m_earlierRunsKnown ? m_earlierRunsQuietAt : m_model.lateHorizonUs + m_model.copyWindowUs + 1;
    const Memory* m = memory(code);
    qint64 soonest = kNever;
    for (quint32 length = qMin(BootloaderCodes::kBlock, remaining); length > 0; --length) {
        qint64 at = before;
        if (m) {
            at = qMax(at, m->lengths.at(int(length)).quietAt);
            if (code == m_openCode && length == m_openLength)
                at = kNever;
        }
        if (at <= nowUs)
            return length;
        soonest = qMin(soonest, at);
    }
    if (quietAt)
        *quietAt = soonest;
    return 0;
}

void ReadProof::begin(quint16 code, quint32 length)
{
    end();
    if (length == 0 || length > BootloaderCodes::kBlock)
        return;
    m_openCode = code;
    m_openLength = length;
    m_openSent = false;
}

void ReadProof::noteSend(qint64 nowUs, bool drained, bool changingHere)
{
    if (m_openLength == 0)
        return;
    const bool changing = memory(m_openCode)->changing || changingHere;
    Family* f = family(m_openCode, m_openLength);
    if (!m_openSent) {
        // The length was quiet: nothing of its earlier exchange can come any more.
        *f = Family();
        f->epoch = m_epoch;
        f->changing = changing;
        f->quietAt = kNever;
        f->identity = m_identityReads;
        m_openSent = true;
    }
    ++f->sends;
    f->lastSend = qMax(f->lastSend, nowUs);
    f->drained = f->drained && drained;
    f->changing = f->changing || changing;
}

void ReadProof::noteLeft(qint64 leftAtUs)
{
    if (!m_openSent)
        return;
    Family* f = family(m_openCode, m_openLength);
    f->lastSend = qMax(f->lastSend, leftAtUs);
}

bool ReadProof::comparable(quint16 code, const Family& f) const
{
    const Memory* m = memory(code);
    return !f.bytes.isEmpty() && f.epoch == m_epoch && !f.changing && !(m && m->changing);
}

void ReadProof::loseTrust(const char* why)
{
    qDebug().noquote()
        << QStringLiteral("%1: LETTURE DELLA SESSIONE NON PIU' PROVATE").arg(QString::fromLatin1(why));
    m_trusted = false;
}

ReadProof::Judgement ReadProof::beyond(const char* why, quint32 length)
{
    qDebug().noquote() << QStringLiteral(
                              "RISPOSTA DI LETTURA %1 (%2 BYTE): LA RETE FA PIU' DI QUANTO PREVISTO, "
                              "LETTURA NON PROVATA")
                              .arg(QString::fromLatin1(why))
                              .arg(length);
    m_trusted = false;
    return Judgement::Beyond;
}

ReadProof::Judgement ReadProof::judge(quint16 code, const QByteArray& data, qint64 arrivedAfter, qint64 nowUs)
{
    const quint32 length = quint32(qMax(data.size() - 2, 0));
    Family* f = data.size() < 2 ? nullptr : family(code, length);
    if (!f || f->sends == 0) {
        qDebug() << "RISPOSTA DI LETTURA DI UNA LUNGHEZZA MAI CHIESTA:" << data.size();
        return Judgement::Fault;
    }
    const bool open = m_openSent && code == m_openCode && length == m_openLength;
    if (open && f->bytes.isEmpty()) {
        if (!f->drained) {
            qDebug() << "SOCKET NON SVUOTATO PRIMA DELLA RICHIESTA: LETTURA NON PROVATA";
            return Judgement::Fault;
        }
        f->bytes = data;
        f->answeredAt = nowUs;
        f->replies = 1;
        return Judgement::Take;
    }
    if (!open && arrivedAfter >= f->quietAt + m_model.beyondMarginUs)
        return beyond("OLTRE IL SUO TEMPO", length);
    if (comparable(code, *f) && f->bytes != data) {
        // A memory that holds still answers one request with one content, and no earlier request of
        // this length can still be answered (A): two devices at the shared address answered it.
        qDebug().noquote() << QStringLiteral("DUE DISPOSITIVI RISPONDONO ALLA STESSA RICHIESTA%1")
                                  .arg(f->identity ? QStringLiteral(" (LETTURA DELL'IDENTITA')") : QString());
        m_identityConflict = true;
        return beyond("DIVERSA DALLA RISPOSTA ALLA STESSA RICHIESTA", length);
    }
    if (++f->replies > f->sends * m_model.repliesPerSend)
        return beyond("OLTRE LE COPIE POSSIBILI", length);
    return Judgement::PassOver;
}

bool ReadProof::answered() const
{
    if (!m_openSent)
        return false;
    const Memory* m = memory(m_openCode);
    return m && !m->lengths.at(int(m_openLength)).bytes.isEmpty();
}

void ReadProof::end()
{
    if (m_openSent) {
        Family* f = family(m_openCode, m_openLength);
        // One send answered: all it caused comes within the copy window of the reply. Otherwise any
        // send may still be answered, as late as the horizon allows.
        const bool single = f->sends == 1 && !f->bytes.isEmpty();
        f->quietAt = (single ? f->answeredAt + m_model.copyWindowUs
                             : f->lastSend + m_model.lateHorizonUs + m_model.copyWindowUs) +
                     1;
    }
    m_openCode = 0;
    m_openLength = 0;
    m_openSent = false;
}

qint64 ReadProof::answersCopiedAt() const
{
    if (m_openSent)
        return kNever;
    qint64 at = 0;
    for (const Memory& m : m_memories) {
        for (const Family& f : m.lengths) {
            if (!f.bytes.isEmpty())
                at = qMax(at, f.answeredAt + m_model.copyWindowUs + 1);
        }
    }
    return at;
}

void ReadProof::setChanging(quint16 code, bool changing)
{
    Memory* m = memory(code);
    if (m->changing && !changing)
        ++m_epoch;
    m->changing = changing;
}
