/*
 * Turns fault texts such as "drop:600:2" into switches, numbers and per-code counters, then tells
 * the caller, answer by answer, which fault applies. parse() takes one fault per call and checks
 * the text before it stores anything, so a refused text leaves the object as it was. The take...()
 * methods change their counters, so asking twice about the same answer would count it twice;
 * delayMs() and wrongId() change nothing. Key 0 stands for every code, and an entry for the exact
 * code is looked at before it.
 */
#include "simfaults.h"

namespace {
constexpr int kAnyCode = 0;

// Codes are read as decimal, so "0x258" is refused. 0 is refused too, because it is the key of the
// "*" entries, and the upper limit matches the 16-bit code the lookups take.
bool parseCode(const QString& text, int* code)
{
    if (text == QLatin1String("*")) {
        *code = kAnyCode;
        return true;
    }
    bool ok = false;
    const uint v = text.toUInt(&ok);
    if (!ok || v == 0 || v > 0xFFFF)
        return false;
    *code = int(v);
    return true;
}
} // namespace

// A part missing from the text reads as an empty string, which fails the number conversions. Kinds
// that need no request code return before the code check. Giving a fault again replaces its
// earlier value, except that bl and ftp add to their lists.
bool SimFaults::parse(const QString& spec, QString* error)
{
    const QStringList p = spec.trimmed().split(QLatin1Char(':'));
    const QString kind = p.value(0).toLower();
    // Returns false so that callers can return its result directly; error may be null. The
    // two-string arg() fills both places in one pass, so a "%2" inside the text itself is left
    // alone.
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("fault \"%1\": %2").arg(spec, why);
        return false;
    };
    if (kind == QLatin1String("silent")) {
        // Any option other than "off" switches it on, so "silent:off" lifts this fault without
        // clear().
        m_silent = p.value(1) != QLatin1String("off");
        return true;
    }
    if (kind == QLatin1String("novep")) {
        m_noVep = true;
        return true;
    }
    if (kind == QLatin1String("nobackup")) {
        m_noBackup = true;
        return true;
    }
    if (kind == QLatin1String("bl")) {
        // Checked by the personality when the device enters bootloader mode.
        const QString rest = spec.trimmed().section(QLatin1Char(':'), 1);
        // The rest is kept whole because it has a colon of its own: "bl:WF:silentafter=40" stores
        // "WF:silentafter=40". Only its shape is tested here.
        if (!rest.contains(QLatin1Char(':')) || !rest.contains(QLatin1Char('=')))
            return fail(QStringLiteral("needs CODE:KIND=N"));
        m_bootloader << rest;
        return true;
    }
    if (kind == QLatin1String("qspiburst")) {
        const int n = p.value(1).toInt();
        // Text that is not a number converts to 0, so this check refuses it as well.
        if (n <= 0)
            return fail(QStringLiteral("needs a number of datagrams"));
        m_qspiBurst = n;
        return true;
    }
    if (kind == QLatin1String("restart")) {
        bool ok = false;
        const int ms = p.value(1).toInt(&ok);
        if (!ok || ms < 0)
            return fail(QStringLiteral("needs milliseconds"));
        m_restartMs = ms;
        return true;
    }
    if (kind == QLatin1String("qspiswap")) {
        m_qspiSwap = true;
        return true;
    }
    if (kind == QLatin1String("backupsize")) {
        bool ok = false;
        const qulonglong n = p.value(1).toULongLong(&ok);
        if (!ok || n > 0x40000000ull)
            return fail(QStringLiteral("needs a number of bytes, at most 1 GiB"));
        m_backupSize = (long long)n;
        return true;
    }
    if (kind == QLatin1String("qspidup") || kind == QLatin1String("qspiskip") ||
        kind == QLatin1String("filecount")) {
        bool ok = false;
        const qulonglong n = p.value(1).toULongLong(&ok);
        // For qspidup 0 is the off value, so it can't be asked for. For qspiskip and filecount 0
        // is a real offset or count, and -1 means off.
        if (!ok || n > 0xFFFFFFFFull || (kind == QLatin1String("qspidup") && n == 0))
            return fail(QStringLiteral("needs a number"));
        // The cap of 2^30 keeps the value within int: 4294967295 is stored as 1073741824.
        if (kind == QLatin1String("qspidup"))
            m_qspiDup = int(qMin<qulonglong>(n, 1u << 30));
        else if (kind == QLatin1String("qspiskip"))
            m_qspiSkip = (long long)n;
        else
            m_fileCount = (long long)n;
        return true;
    }
    if (kind == QLatin1String("ftp")) {
        const QString option = p.value(1);
        if (option != QLatin1String("refuse-size") && option != QLatin1String("truncate-downloads") &&
            option != QLatin1String("cut-uploads"))
            return fail(QStringLiteral("unknown FTP option"));
        // Kept in the peer's argument form, "--refuse-size"; describe() cuts the two dashes off
        // again.
        m_ftpArguments << QStringLiteral("--") + option;
        return true;
    }
    if (kind == QLatin1String("refuseopen")) {
        // -1 never runs out in takeRefuseOpen(), while 0 refuses nothing.
        m_refuseOpen = p.size() > 1 ? p.value(1).toInt() : -1;
        return true;
    }
    int code = 0;
    if (p.size() < 2 || !parseCode(p.value(1), &code))
        return fail(QStringLiteral("needs a request code"));
    if (kind == QLatin1String("dropat")) {
        bool ok = false;
        const uint param1 = p.value(2).toUInt(&ok);
        // takeDropAt() looks up the exact code only, so an entry for "*" would never match.
        if (!ok || code == kAnyCode)
            return fail(QStringLiteral("needs a request code and a param1"));
        // Without a count, ok is still true from param1, and -1 means no limit.
        const int count = p.size() > 3 ? p.value(3).toInt(&ok) : -1;
        if (!ok || count == 0)
            return fail(QStringLiteral("bad count"));
        // The code sits above the 32 bits of param1, so two different pairs never share a key.
        // "dropat:617:4096:2" is stored under (617 << 32) | 4096 with 2 drops left; takeDropAt()
        // has to build the key the same way.
        m_dropAt[(quint64(quint16(code)) << 32) | param1] = count;
        return true;
    }
    bool ok = true;
    // A number left out becomes -1: no limit for badcrc, short, dup and badpayloadcrc, but refused
    // by the range checks of the other kinds, which makes their number compulsory.
    const int value = p.size() > 2 ? p.value(2).toInt(&ok) : -1;
    if (!ok)
        return fail(QStringLiteral("bad number"));
    if (kind == QLatin1String("drop")) {
        if (value <= 0)
            return fail(QStringLiteral("needs a count"));
        m_drop[code] = value;
    } else if (kind == QLatin1String("delay")) {
        if (value <= 0)
            return fail(QStringLiteral("needs milliseconds"));
        m_delay[code] = value;
    } else if (kind == QLatin1String("badcrc")) {
        m_badCrc[code] = value;
    } else if (kind == QLatin1String("short")) {
        m_short[code] = value;
    } else if (kind == QLatin1String("wrongid")) {
        if (value < 0 || value > 0xFFFF)
            return fail(QStringLiteral("needs an ID"));
        m_wrongId[code] = value;
    } else if (kind == QLatin1String("dup")) {
        m_duplicate[code] = value;
    } else if (kind == QLatin1String("badpayloadcrc")) {
        m_badPayloadCrc[code] = value;
    } else if (kind == QLatin1String("badpayloadcrcnth")) {
        if (value <= 0)
            return fail(QStringLiteral("needs a position"));
        m_badPayloadCrcNth[code] = value;
    } else if (kind == QLatin1String("shortnth")) {
        if (value <= 0)
            return fail(QStringLiteral("needs a position"));
        m_shortNth[code] = value;
    } else {
        return fail(QStringLiteral("unknown fault"));
    }
    return true;
}

// Assigning a fresh object brings back the member initialisers, including those that are not zero,
// such as the burst of 32.
void SimFaults::clear()
{
    *this = SimFaults();
}

// Counts are shown as they stand now, not as given: "drop:600:2" reads "drop:600:1" after one drop
// and stays listed with 0 once spent. Entries for "*" show code 0.
QStringList SimFaults::describe() const
{
    QStringList out;
    if (m_silent)
        out << QStringLiteral("silent");
    if (m_noVep)
        out << QStringLiteral("novep");
    if (m_noBackup)
        out << QStringLiteral("nobackup");
    if (m_backupSize >= 0)
        out << QStringLiteral("backupsize:%1").arg(m_backupSize);
    for (const QString& f : m_bootloader)
        out << QStringLiteral("bl:") + f;
    // 32 here and 2000 below repeat the member initialisers in the header; change both places
    // together, or an untouched device would list a fault.
    if (m_qspiBurst != 32)
        out << QStringLiteral("qspiburst:%1").arg(m_qspiBurst);
    if (m_restartMs != 2000)
        out << QStringLiteral("restart:%1").arg(m_restartMs);
    if (m_qspiSwap)
        out << QStringLiteral("qspiswap");
    if (m_qspiDup > 0)
        out << QStringLiteral("qspidup:%1").arg(m_qspiDup);
    if (m_qspiSkip >= 0)
        out << QStringLiteral("qspiskip:%1").arg(m_qspiSkip);
    if (m_fileCount >= 0)
        out << QStringLiteral("filecount:%1").arg(m_fileCount);
    for (const QString& a : m_ftpArguments)
        out << QStringLiteral("ftp:") + a.mid(2);
    auto add = [&](const char* name, const QHash<int, int>& h) {
        for (auto it = h.constBegin(); it != h.constEnd(); ++it)
            out << QStringLiteral("%1:%2:%3").arg(QLatin1String(name)).arg(it.key()).arg(it.value());
    };
    add("drop", m_drop);
    add("delay", m_delay);
    add("badcrc", m_badCrc);
    add("short", m_short);
    add("wrongid", m_wrongId);
    add("badpayloadcrc", m_badPayloadCrc);
    add("badpayloadcrcnth", m_badPayloadCrcNth);
    add("shortnth", m_shortNth);
    add("dup", m_duplicate);
    for (auto it = m_dropAt.constBegin(); it != m_dropAt.constEnd(); ++it)
        out << QStringLiteral("dropat:%1:%2:%3")
                   .arg(it.key() >> 32)
                   .arg(it.key() & 0xFFFFFFFFu)
                   .arg(it.value());
    return out;
}

// The exact code's entry is used up first, then the one for "*". With "drop:600:1" and "drop:*:1",
// two requests of 600 are dropped and the third is answered. A negative count is never lowered, so
// it lasts until replaced or cleared.
bool SimFaults::take(QHash<int, int>& counts, unsigned short code)
{
    for (int key : {int(code), kAnyCode}) {
        auto it = counts.find(key);
        if (it == counts.end() || it.value() == 0)
            continue;
        if (it.value() > 0)
            --it.value();
        return true;
    }
    return false;
}

bool SimFaults::takeDrop(unsigned short code)
{
    return take(m_drop, code);
}

bool SimFaults::takeDropAt(unsigned short code, uint32_t param1)
{
    auto it = m_dropAt.find((quint64(code) << 32) | param1);
    if (it == m_dropAt.end() || it.value() == 0)
        return false;
    if (it.value() > 0)
        --it.value();
    return true;
}

int SimFaults::delayMs(unsigned short code) const
{
    // A delay for the exact code replaces the one for "*"; the two are not added.
    return m_delay.value(code, m_delay.value(kAnyCode, 0));
}

bool SimFaults::takeBadCrc(unsigned short code)
{
    return take(m_badCrc, code);
}

bool SimFaults::takeShort(unsigned short code)
{
    // When the N-th countdown fires, the plain count is not touched, so one answer never uses up
    // both.
    return takeNth(m_shortNth, code) || take(m_short, code);
}

bool SimFaults::wrongId(unsigned short code, unsigned short* id) const
{
    // -1 marks "no entry" because 0 is an ID that can be asked for; *id is left unwritten then.
    const int v = m_wrongId.value(code, m_wrongId.value(kAnyCode, -1));
    if (v < 0)
        return false;
    *id = static_cast<unsigned short>(v);
    return true;
}

// Counts down on each answer and fires once: 3 gives false, false, true, then the entry rests at
// 0. While the exact code's countdown runs, the one for "*" stands still.
bool SimFaults::takeNth(QHash<int, int>& countdowns, unsigned short code)
{
    for (int key : {int(code), kAnyCode}) {
        auto it = countdowns.find(key);
        if (it == countdowns.end() || it.value() <= 0)
            continue;
        return --it.value() == 0;
    }
    return false;
}

bool SimFaults::takeBadPayloadCrc(unsigned short code)
{
    return takeNth(m_badPayloadCrcNth, code) || take(m_badPayloadCrc, code);
}

bool SimFaults::takeRefuseOpen()
{
    if (m_refuseOpen == 0)
        return false;
    if (m_refuseOpen > 0)
        --m_refuseOpen;
    return true;
}

bool SimFaults::takeDuplicate(unsigned short code)
{
    return take(m_duplicate, code);
}
