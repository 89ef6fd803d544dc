#include "readproof.h"

#include "bootloadercommand.h"

#include <QDebug>

ReadProof::ReadProof() = default;

void ReadProof::reset()
{
    m_families.clear();
    m_code = 0;
    m_length = 0;
    m_trusted = true;
}

qint64 ReadProof::quietAt(quint16 code, quint32 length) const
{
    const auto f = m_families.constFind(key(code, length));
    return f == m_families.cend() ? 0 : f->quietAt;
}

quint32 ReadProof::pickLength(quint16 code, quint32 remaining, qint64 now, qint64* firstQuiet) const
{
    const quint32 top = qMin(BootloaderCodes::kBlock, remaining);
    const quint32 bottom = top > quint32(m_model.poolSize) ? top - quint32(m_model.poolSize) + 1 : 1;
    qint64 soonest = 0;
    for (quint32 length = top; length >= bottom && length > 0; --length) {
        const qint64 at = quietAt(code, length);
        if (at <= now)
            return length;
        if (soonest == 0 || at < soonest)
            soonest = at;
    }
    if (firstQuiet)
        *firstQuiet = soonest;
    return 0;
}

void ReadProof::begin(quint16 code, quint32 length)
{
    m_code = code;
    m_length = length;
}

ReadProof::Judgement ReadProof::judge(const QByteArray& data, qint64 arrivedAfter)
{
    const quint32 length = quint32(qMax(data.size() - 2, 0));
    if (data.size() >= 2 && length == m_length)
        return Judgement::Take;
    auto f = m_families.find(key(m_code, length));
    if (data.size() < 2 || f == m_families.end()) {
        qDebug() << "RISPOSTA DI LETTURA DI UNA LUNGHEZZA MAI CHIESTA:" << data.size();
        return Judgement::Fault;
    }
    const char* why = nullptr;
    if (arrivedAfter >= f->quietAt + m_model.beyondMarginMs)
        why = "OLTRE IL SUO TEMPO";
    else if (!f->bytes.isEmpty() && f->epoch == m_epoch && f->bytes != data)
        why = "DIVERSA DALLA RISPOSTA ALLA STESSA RICHIESTA";
    else if (++f->replies > f->sends * m_model.repliesPerSend)
        why = "OLTRE LE COPIE POSSIBILI";
    if (!why)
        return Judgement::PassOver;
    qDebug().noquote() << QStringLiteral("RISPOSTA DI LETTURA %1 (%2 BYTE): LA RETE FA PIU' DI QUANTO PREVISTO, "
                                         "LETTURA NON PROVATA")
                              .arg(QString::fromLatin1(why))
                              .arg(length);
    m_trusted = false;
    return Judgement::Beyond;
}

void ReadProof::end(int sends, const QByteArray& taken, qint64 now)
{
    if (m_length == 0)
        return;
    Family& f = m_families[key(m_code, m_length)];
    // One send answered: all it caused comes within the copy window of the reply. Otherwise any send
    // may still be answered, as late as the horizon allows.
    const bool single = sends == 1 && !taken.isEmpty();
    f.quietAt = now + m_model.copyWindowMs + (single ? 0 : m_model.lateHorizonMs);
    f.bytes = taken;
    f.epoch = m_epoch;
    f.sends = qMax(sends, 1);
    f.replies = taken.isEmpty() ? 0 : 1;
    m_length = 0;
}
