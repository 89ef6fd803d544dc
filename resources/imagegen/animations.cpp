// The copy wizard's hidden animations, drawn frame by frame and written as animated GIFs. Qt reads
// GIFs but does not write them, so the few lines of a GIF writer live here: a fixed palette (a
// 6x6x6 colour cube), LZW-coded frames, looping for ever.
#include "animations.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>

namespace {

const QColor Blue(0, 94, 184);
const QColor DarkGrey(62, 69, 67);
const QColor LightGrey(209, 211, 211);

int cubeLevel(int component)
{
    return (component * 5 + 127) / 255;
}

// Writes codes of varying width, least significant bit first, in sub-blocks of at most 255 bytes.
class CodeWriter
{
public:
    void put(int code, int width)
    {
        m_bits |= uint32_t(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray blocks()
    {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        QByteArray out;
        for (int i = 0; i < m_bytes.size(); i += 255) {
            const QByteArray part = m_bytes.mid(i, 255);
            out.append(char(part.size()));
            out.append(part);
        }
        out.append('\0');
        return out;
    }

private:
    QByteArray m_bytes;
    uint32_t m_bits = 0;
    int m_count = 0;
};

// LZW with 8-bit pixels: clear 256, end 257, codes grow from 9 to 12 bits; a full table starts over.
QByteArray lzw(const QByteArray& pixels)
{
    const int clear = 256;
    const int end = 257;
    CodeWriter w;
    int width = 9;
    int last = end; // highest code in use
    std::unordered_map<uint32_t, int> table;
    w.put(clear, width);
    int current = uchar(pixels.at(0));
    for (int i = 1; i < pixels.size(); ++i) {
        const int next = uchar(pixels.at(i));
        const uint32_t key = (uint32_t(current) << 8) | uint32_t(next);
        const auto found = table.find(key);
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        w.put(current, width);
        table.emplace(key, ++last);
        if (last >= (1 << width))
            ++width;
        if (last == 4095) {
            w.put(clear, width);
            table.clear();
            width = 9;
            last = end;
        }
        current = next;
    }
    w.put(current, width);
    w.put(end, width);
    return w.blocks();
}

void le16(QByteArray* out, int value)
{
    out->append(char(value & 0xFF));
    out->append(char((value >> 8) & 0xFF));
}

bool writeGif(const QString& path, const QVector<QImage>& frames, int delayCentiseconds)
{
    const QSize size = frames.first().size();
    QByteArray gif("GIF89a");
    le16(&gif, size.width());
    le16(&gif, size.height());
    gif.append(char(0xF7)); // global table of 256 colours
    gif.append('\0');
    gif.append('\0');
    for (int i = 0; i < 256; ++i) {
        const int r = i < 216 ? (i / 36) * 51 : 0;
        const int g = i < 216 ? ((i / 6) % 6) * 51 : 0;
        const int b = i < 216 ? (i % 6) * 51 : 0;
        gif.append(char(r));
        gif.append(char(g));
        gif.append(char(b));
    }
    gif.append(QByteArray::fromHex("21FF0B4E45545343415045322E300301000000")); // loop for ever
    for (const QImage& frame : frames) {
        gif.append(QByteArray::fromHex("21F904"));
        gif.append('\0');
        le16(&gif, delayCentiseconds);
        gif.append('\0');
        gif.append('\0');
        gif.append(',');
        le16(&gif, 0);
        le16(&gif, 0);
        le16(&gif, size.width());
        le16(&gif, size.height());
        gif.append('\0');
        QByteArray pixels;
        pixels.reserve(size.width() * size.height());
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb p = rgb.pixel(x, y);
                pixels.append(char(cubeLevel(qRed(p)) * 36 + cubeLevel(qGreen(p)) * 6 + cubeLevel(qBlue(p))));
            }
        }
        gif.append('\x08');
        gif.append(lzw(pixels));
    }
    gif.append(';');
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QVector<QImage> frames(int count, const QSize& size, const std::function<void(QPainter&, double)>& draw)
{
    QVector<QImage> out;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, double(i) / count);
        p.end();
        out.append(image);
    }
    return out;
}

void panel(QPainter& p, const QRectF& r, const QColor& screen)
{
    p.setPen(QPen(DarkGrey, 2));
    p.setBrush(LightGrey);
    p.drawRoundedRect(r, 6, 6);
    p.setBrush(screen);
    p.drawRect(QRectF(r.left() + 8, r.top() + 10, r.width() - 16, r.height() * 0.35));
    p.setBrush(DarkGrey);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * (0.58 + 0.13 * i)), 4, 4);
}

// One panel hands its settings to another: dots run along an arrow, the target's screen fills.
void copyDevices(QPainter& p, double t)
{
    panel(p, QRectF(10, 34, 40, 64), Blue);
    panel(p, QRectF(110, 34, 40, 64), t > 0.75 ? Blue : QColor(255, 255, 255));
    p.setPen(QPen(DarkGrey, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 66), QPointF(100, 66));
    QPainterPath head;
    head.moveTo(104, 66);
    head.lineTo(96, 60);
    head.lineTo(96, 72);
    head.closeSubpath();
    p.setBrush(DarkGrey);
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 140, 30));
    for (int k = 0; k < 3; ++k) {
        const double pos = std::fmod(t + k / 3.0, 1.0);
        p.drawEllipse(QPointF(58 + pos * 40, 66), 4, 4);
    }
}

// A door panel calls: its button lights up and rings spread out.
void doorEntry(QPainter& p, double t)
{
    panel(p, QRectF(24, 30, 48, 76), Blue);
    const bool lit = t < 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? QColor(60, 150, 60) : DarkGrey);
    p.drawEllipse(QPointF(48, 73), 6, 6);
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        const double phase = std::fmod(t + k / 3.0, 1.0);
        QColor c = Blue;
        c.setAlphaF(1.0 - phase);
        p.setPen(QPen(c, 3));
        const double radius = 14 + phase * 44;
        p.drawArc(QRectF(72 - radius, 68 - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
    }
}

} // namespace

bool writeAnimations(const QString& folder)
{
    const QDir out(folder);
    bool ok = writeGif(out.filePath(QStringLiteral("animations/copy-devices.gif")),
                       frames(12, QSize(160, 128), copyDevices), 8);
    ok &= writeGif(out.filePath(QStringLiteral("animations/door-entry.gif")),
                   frames(12, QSize(160, 128), doorEntry), 10);
    return ok;
}
