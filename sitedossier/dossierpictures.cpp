#include "dossierpictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Glyph = std::function<void(QPainter&, double)>; // draws on a square of the given side

QString png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// A rounded tile in `color` with a white glyph.
QString icon(int side, const QColor& color, const Glyph& glyph)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.2, side * 0.2);
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::white, side * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    glyph(p, side);
    p.end();
    return png(image);
}

QPainterPath polygon(double s, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0)
            path.moveTo(point * s);
        else
            path.lineTo(point * s);
    }
    path.closeSubpath();
    return path;
}

const QColor Blue(0, 94, 184);
const QColor Green(76, 140, 60);
const QColor Orange(214, 120, 30);
const QColor Purple(120, 80, 170);
const QColor Grey(90, 96, 100);
const QColor Red(190, 50, 50);

void house(QPainter& p, double s)
{
    p.drawPath(polygon(s, {{0.5, 0.15}, {0.85, 0.48}, {0.75, 0.48}, {0.75, 0.85}, {0.25, 0.85}, {0.25, 0.48},
                           {0.15, 0.48}}));
}

void panel(QPainter& p, double s)
{
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.3 * s, 0.15 * s, 0.4 * s, 0.7 * s), 0.05 * s, 0.05 * s);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0.5 * s, 0.35 * s), 0.07 * s, 0.07 * s);
    p.drawRect(QRectF(0.4 * s, 0.55 * s, 0.2 * s, 0.15 * s));
}

void handset(QPainter& p, double s)
{
    QPainterPath path;
    path.moveTo(0.25 * s, 0.2 * s);
    path.cubicTo(0.1 * s, 0.45 * s, 0.4 * s, 0.85 * s, 0.8 * s, 0.78 * s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 0.14 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

void relay(QPainter& p, double s)
{
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0.15 * s, 0.65 * s), QPointF(0.35 * s, 0.65 * s));
    p.drawLine(QPointF(0.35 * s, 0.65 * s), QPointF(0.68 * s, 0.4 * s));
    p.drawLine(QPointF(0.65 * s, 0.65 * s), QPointF(0.85 * s, 0.65 * s));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0.35 * s, 0.65 * s), 0.05 * s, 0.05 * s);
    p.drawEllipse(QPointF(0.65 * s, 0.65 * s), 0.05 * s, 0.05 * s);
}

void arrowIn(QPainter& p, double s)
{
    p.drawLine(QPointF(0.15 * s, 0.5 * s), QPointF(0.6 * s, 0.5 * s));
    p.drawPath(polygon(s, {{0.55, 0.32}, {0.8, 0.5}, {0.55, 0.68}}));
}

void bell(QPainter& p, double s)
{
    p.drawPath(polygon(s, {{0.5, 0.15}, {0.7, 0.3}, {0.72, 0.62}, {0.85, 0.72}, {0.15, 0.72}, {0.28, 0.62},
                           {0.3, 0.3}}));
    p.drawEllipse(QPointF(0.5 * s, 0.8 * s), 0.07 * s, 0.07 * s);
}

void card(QPainter& p, double s)
{
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.15 * s, 0.28 * s, 0.7 * s, 0.44 * s), 0.06 * s, 0.06 * s);
    p.drawLine(QPointF(0.25 * s, 0.58 * s), QPointF(0.55 * s, 0.58 * s));
}

void globe(QPainter& p, double s)
{
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.33 * s, 0.33 * s);
    p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.14 * s, 0.33 * s);
    p.drawLine(QPointF(0.17 * s, 0.5 * s), QPointF(0.83 * s, 0.5 * s));
}

void camera(QPainter& p, double s)
{
    p.drawRoundedRect(QRectF(0.15 * s, 0.32 * s, 0.45 * s, 0.36 * s), 0.05 * s, 0.05 * s);
    p.drawPath(polygon(s, {{0.62, 0.5}, {0.85, 0.33}, {0.85, 0.67}}));
}

void dot(QPainter& p, double s)
{
    p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.22 * s, 0.22 * s);
}

void lock(QPainter& p, double s)
{
    p.drawRect(QRectF(0.28 * s, 0.48 * s, 0.44 * s, 0.34 * s));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0.35 * s, 0.2 * s, 0.3 * s, 0.5 * s), 0, 180 * 16);
}

void gear(QPainter& p, double s)
{
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.22 * s, 0.22 * s);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(0.5 * s, 0.5 * s);
        p.rotate(45 * i);
        p.drawLine(QPointF(0, 0.24 * s), QPointF(0, 0.34 * s));
        p.restore();
    }
}

void thermometer(QPainter& p, double s)
{
    p.drawLine(QPointF(0.5 * s, 0.2 * s), QPointF(0.5 * s, 0.62 * s));
    p.drawEllipse(QPointF(0.5 * s, 0.72 * s), 0.12 * s, 0.12 * s);
}

} // namespace

#define DOSSIER_PICTURE(name, expression)                                                                    \
    QString DossierPictures::name()                                                                          \
    {                                                                                                        \
        static const QString picture = expression;                                                           \
        return picture;                                                                                      \
    }

DOSSIER_PICTURE(apartment, icon(120, Green, house))
DOSSIER_PICTURE(apartmentDevice, icon(120, Grey, panel))
DOSSIER_PICTURE(callButton, icon(120, Blue, dot))
DOSSIER_PICTURE(calledDevice, icon(120, Grey, panel))
DOSSIER_PICTURE(output, icon(120, Orange, relay))
DOSSIER_PICTURE(input, icon(120, Orange, arrowIn))
DOSSIER_PICTURE(ringtoneRepeater, icon(120, Purple, bell))
DOSSIER_PICTURE(wiegand, icon(120, Grey, card))
DOSSIER_PICTURE(http, icon(120, Blue, globe))
DOSSIER_PICTURE(sip, icon(120, Green, handset))
DOSSIER_PICTURE(rtsp, icon(120, Red, camera))
DOSSIER_PICTURE(outgoingCall, icon(120, Green, arrowIn))
DOSSIER_PICTURE(skyhold, icon(120, Purple, globe))
DOSSIER_PICTURE(entryMarker, icon(120, Grey, dot))
DOSSIER_PICTURE(language, icon(452, Blue, globe))
DOSSIER_PICTURE(answerButton, icon(256, Green, handset))
DOSSIER_PICTURE(openButton, icon(256, Orange, lock))
DOSSIER_PICTURE(privacyButton, icon(256, Red, bell))
DOSSIER_PICTURE(serviceButton, icon(256, Grey, gear))
DOSSIER_PICTURE(sButton, icon(256, Blue, dot))
DOSSIER_PICTURE(intercomBook, icon(64, Blue, panel))
DOSSIER_PICTURE(cameraBook, icon(64, Red, camera))
DOSSIER_PICTURE(serviceBook, icon(64, Orange, relay))
DOSSIER_PICTURE(webServiceBook, icon(32, Blue, globe))
DOSSIER_PICTURE(thermostatHeatingBook, icon(32, Red, thermometer))
DOSSIER_PICTURE(thermostatCoolingBook, icon(32, Blue, thermometer))
DOSSIER_PICTURE(entryDevice, icon(32, Grey, panel))
DOSSIER_PICTURE(entrySip, icon(32, Green, handset))
DOSSIER_PICTURE(entryCamera, icon(32, Red, camera))
DOSSIER_PICTURE(entryWebPage, icon(32, Blue, globe))

QString DossierPictures::cloudLink()
{
    static const QString picture = [] {
        QImage image(128, 68, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawEllipse(QRectF(14, 24, 44, 36));
        p.drawEllipse(QRectF(40, 6, 52, 52));
        p.drawEllipse(QRectF(74, 22, 42, 38));
        p.drawRect(QRectF(36, 40, 60, 20));
        p.end();
        return png(image);
    }();
    return picture;
}

QString DossierPictures::logo()
{
    static const QString picture = [] {
        QImage image(536, 94, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawRoundedRect(QRectF(4, 4, 86, 86), 16, 16);
        p.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(28, 68), QPointF(28, 26), QPointF(66, 68), QPointF(66, 26)}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(62, 69, 67));
        for (int i = 0; i < 5; ++i)
            p.drawRoundedRect(QRectF(112 + i * 84, 30, 70, 34), 8, 8);
        p.end();
        return png(image);
    }();
    return picture;
}
