#include "sbkfixture.h"

#include <QHostAddress>
#include <QStringList>

#include <zlib.h>

namespace SbkFixture {

namespace {

void put32(QByteArray* b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        (*b)[at + i] = char((v >> (8 * i)) & 0xFF);
}

quint32 get32(const QByteArray& b, qint64 at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b.at(int(at + i)));
    return v;
}

// The CRC of a whole record held in `r` (header and data), stored after it.
QByteArray withCrc(QByteArray r)
{
    const quint32 length = get32(r, 6);
    const int covered = int((32u + length) & 0xFFFFu);
    const quint16 crc = xmodem(r.left(covered));
    r.append(char(crc & 0xFF));
    r.append(char(crc >> 8));
    return r;
}

// The record bytes without their CRC.
QByteArray body(const Record& rec)
{
    QByteArray r(32, '\0');
    r.replace(0, 6, rec.mac.left(6));
    const quint32 e = quint32(rec.eeprom.size()), q = quint32(rec.qspi.size()), f = quint32(rec.flash.size());
    put32(&r, 6, e + q + f);
    put32(&r, 10, q ? 32 + e : 0);
    put32(&r, 14, 32 + e + q);
    r[18] = char(rec.shift & 0xFF);
    r[19] = char(rec.shift >> 8);
    r += rec.eeprom + rec.qspi + rec.flash;
    return r;
}

} // namespace

quint16 xmodem(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray macBytes(const QString& text)
{
    QByteArray out;
    for (const QString& part : text.split(QLatin1Char(':')))
        out.append(char(part.toUInt(nullptr, 16)));
    return out;
}

QByteArray compress(const QByteArray& raw)
{
    return raw.isEmpty() ? QByteArray() : qCompress(raw);
}

QByteArray compressedZeros(quint32 size)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((size >> (24 - 8 * i)) & 0xFF);
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        return QByteArray();
    static const QByteArray zeros(1 << 20, '\0');
    QByteArray piece(1 << 16, '\0');
    quint32 left = size;
    int result = Z_OK;
    do {
        const quint32 take = qMin<quint32>(left, quint32(zeros.size()));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = take;
        left -= take;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(piece.data());
            z.avail_out = uInt(piece.size());
            result = deflate(&z, flush);
            out.append(piece.constData(), piece.size() - int(z.avail_out));
        } while (z.avail_out == 0);
    } while (left > 0);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : QByteArray();
}

Record record(const QString& mac, const QByteArray& image, const QByteArray& qspi, const QByteArray& flash)
{
    Record r;
    r.mac = macBytes(mac);
    r.eeprom = compress(image);
    r.qspi = compress(qspi);
    r.flash = compress(flash);
    return r;
}

QByteArray recordBytes(const Record& r)
{
    return withCrc(body(r));
}

QByteArray file(const QList<Record>& records, int count)
{
    QByteArray header(HeaderSize, '\0');
    header.replace(0, 6, "TZBP10");
    const int n = count < 0 ? records.size() : count;
    header[6] = char(n & 0xFF);
    header[7] = char((n >> 8) & 0xFF);
    QByteArray data;
    quint32 offset = HeaderSize;
    for (int k = 0; k < records.size(); ++k) {
        put32(&header, 16 + 4 * k, offset);
        const QByteArray r = recordBytes(records.at(k));
        data += r;
        offset += quint32(r.size());
    }
    return header + data;
}

QByteArray damaged(Damage damage, const QList<Record>& records)
{
    QByteArray f = file(records);
    const int first = HeaderSize;
    const int second = int(get32(f, 20));
    switch (damage) {
    case Damage::NoMagic:
        f[3] = 'Q';
        break;
    case Damage::BadCrc:
        f[second + 40] = char(f.at(second + 40) ^ 0x5A);
        break;
    case Damage::ShortRecord:
        put32(&f, second + 6, get32(f, second + 6) + 1);
        break;
    case Damage::Truncated:
        f.chop(3);
        break;
    case Damage::CountTooLarge:
        f[6] = char(records.size() + 1);
        break;
    case Damage::OffsetsOutOfOrder: {
        QByteArray r = f.mid(first, int(get32(f, first + 6)) + 32);
        put32(&r, 14, get32(r, 10) - 1);
        f.replace(first, r.size() + 2, withCrc(r));
        break;
    }
    case Damage::NotCompressed: {
        QList<Record> changed = records;
        QByteArray junk = changed[1].flash;
        for (int i = 4; i < junk.size(); ++i)
            junk[i] = char(0xA5 ^ i);
        changed[1].flash = junk;
        f = file(changed);
        break;
    }
    case Damage::OversizedDeclared: {
        QList<Record> changed = records;
        QByteArray block = changed[0].eeprom;
        block.replace(0, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
        changed[0].eeprom = block;
        f = file(changed);
        break;
    }
    }
    return f;
}

bool read(const QByteArray& f, QList<ReadRecord>* records, QString* why)
{
    records->clear();
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (f.size() < HeaderSize || !f.startsWith("TZBP"))
        return fail(QStringLiteral("no header"));
    const int count = quint8(f.at(6)) | (quint8(f.at(7)) << 8);
    for (int k = 0; k < count; ++k) {
        const qint64 at = get32(f, 16 + 4 * k);
        if (at < HeaderSize || at + 34 > f.size())
            return fail(QStringLiteral("record %1 outside the file").arg(k));
        const quint32 length = get32(f, at + 6);
        if (quint64(at) + 34 + length > quint64(f.size()))
            return fail(QStringLiteral("record %1 cut short").arg(k));
        const QByteArray r = f.mid(int(at), int(32 + length));
        const quint16 stored =
            quint16(quint8(f.at(int(at + 32 + length))) | (quint8(f.at(int(at + 33 + length))) << 8));
        if (stored != xmodem(r.left(int((32 + length) & 0xFFFF))))
            return fail(QStringLiteral("record %1 CRC").arg(k));
        const quint32 qspi = get32(r, 10), flash = get32(r, 14);
        const quint16 shift = quint16(quint8(r.at(18)) | (quint8(r.at(19)) << 8));
        ReadRecord out;
        QStringList pairs;
        for (int i = 0; i < 6; ++i)
            pairs << QStringLiteral("%1").arg(quint8(r.at(i)), 2, 16, QLatin1Char('0')).toUpper();
        out.mac = pairs.join(QLatin1Char(':'));
        out.hasQspi = qspi != 0;
        const quint32 eepromEnd = qspi ? qspi : flash;
        const QByteArray e = r.mid(32 + shift, int(eepromEnd - 32));
        const QByteArray q = qspi ? r.mid(int(qspi), int(flash - qspi)) : QByteArray();
        const QByteArray fl = r.mid(int(flash));
        out.eeprom = e.isEmpty() ? QByteArray() : qUncompress(e);
        out.qspi = q.isEmpty() ? QByteArray() : qUncompress(q);
        out.flash = fl.isEmpty() ? QByteArray() : qUncompress(fl);
        records->append(out);
    }
    return true;
}

QByteArray image(const ImageFields& in)
{
    QByteArray im(in.size, '\0');
    for (int i = 0; i < in.size; ++i)
        im[i] = char((i * 31 + in.seed) & 0xFF);
    im[16] = char(in.type);
    im[32] = char(in.modelId >> 8);
    im[33] = char(in.modelId & 0xFF);
    im[48] = char(in.patch);
    im[49] = char(in.minor);
    im[50] = char(in.major);
    const quint32 ip = QHostAddress(in.ip).toIPv4Address();
    for (int i = 0; i < 4; ++i)
        im[272 + i] = char((ip >> (24 - 8 * i)) & 0xFF);
    im[288] = char(in.id & 0xFF);
    im[289] = char(in.id >> 8);
    im.replace(304, 32, QByteArray(32, '\0'));
    im.replace(304, qMin(31, in.description.size()), in.description.left(31));
    im.replace(in.size - 128, 6, macBytes(in.mac));
    im[in.size - 122] = char(in.hardware);
    return im;
}

} // namespace SbkFixture
