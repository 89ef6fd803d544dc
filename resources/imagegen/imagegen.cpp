// Draws the program's pictures (splash screen, logo, model pictures, small icons) into a folder.
// The pictures are kept in the repository; run this again only to redraw them:
//   cmake --build <build> --target lumaq_imagegen && QT_QPA_PLATFORM=offscreen <build>/bin/lumaq_imagegen
//   resources/images
#include "animations.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

const QColor Blue(0, 94, 184);
const QColor DarkGrey(62, 69, 67);
const QColor LightGrey(209, 211, 211);
const QString Family = QStringLiteral("DejaVu Sans");

bool save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A transparent picture drawn by `draw` with antialiasing.
QImage drawn(const QSize& size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return image;
}

// A closed outline through points given in fractions of a square's side.
QPainterPath outline(int side, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0)
            path.moveTo(point * side);
        else
            path.lineTo(point * side);
    }
    path.closeSubpath();
    return path;
}

QFont font(qreal pixelSize, int weight = QFont::Normal, bool italic = false)
{
    QFont f(Family);
    f.setPixelSize(qMax(1, int(pixelSize)));
    f.setWeight(weight);
    f.setItalic(italic);
    return f;
}

// The maker's mark: a blue rounded square holding a white "N" made of three strokes.
void drawMark(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawRoundedRect(r, r.width() * 0.18, r.height() * 0.18);
    QPen pen(Qt::white, r.width() * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal l = r.left() + r.width() * 0.28, rt = r.right() - r.width() * 0.28;
    const qreal t = r.top() + r.height() * 0.26, b = r.bottom() - r.height() * 0.26;
    QPainterPath n;
    n.moveTo(l, b);
    n.lineTo(l, t);
    n.lineTo(rt, b);
    n.lineTo(rt, t);
    p.drawPath(n);
}

QImage splash(qreal scale)
{
    QImage image(QSize(780, 530) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 0, 530);
    bg.setColorAt(0, QColor(250, 251, 251));
    bg.setColorAt(1, QColor(232, 234, 234));
    p.fillRect(QRectF(0, 0, 780, 530), bg);

    // A band on the right with a stylised door panel.
    QLinearGradient band(470, 0, 780, 0);
    band.setColorAt(0, Blue);
    band.setColorAt(1, QColor(0, 60, 130));
    QPainterPath bandPath;
    bandPath.moveTo(520, 0);
    bandPath.lineTo(780, 0);
    bandPath.lineTo(780, 530);
    bandPath.lineTo(430, 530);
    bandPath.closeSubpath();
    p.fillPath(bandPath, band);

    const QRectF panel(590, 110, 120, 300);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(panel, 14, 14);
    p.setBrush(QColor(20, 30, 40, 160));
    p.drawRoundedRect(QRectF(610, 135, 80, 60), 6, 6); // camera window
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(650, 165), 14, 14);
    for (int i = 0; i < 4; ++i) // call buttons
        p.drawRoundedRect(QRectF(612, 220 + i * 40, 76, 28), 5, 5);

    drawMark(p, QRectF(60, 60, 64, 64));
    p.setPen(DarkGrey);
    p.setFont(font(34, QFont::Bold));
    p.drawText(QRectF(140, 56, 380, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("LUMAQ REVURA"));
    p.setPen(Blue);
    p.setFont(font(17, QFont::Normal, true));
    p.drawText(QRectF(142, 100, 380, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Installer's tool for Norva IP door entry"));
    p.setPen(QPen(LightGrey, 2));
    p.drawLine(QPointF(60, 160), QPointF(420, 160));
    // The start-up writes its notice into 60,190 220x100; the rest stays quiet.
    p.setPen(QColor(142, 142, 142));
    p.setFont(font(13));
    p.drawText(QRectF(60, 470, 380, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version 2.8.2"));
    return image;
}

QImage logo()
{
    return drawn(QSize(600, 120), [](QPainter& p) {
        drawMark(p, QRectF(6, 6, 108, 108));
        p.setPen(DarkGrey);
        p.setFont(font(64, QFont::Bold));
        p.drawText(QRectF(136, 0, 460, 84), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("NORVA"));
        p.setPen(Blue);
        p.setFont(font(24, QFont::Normal, true));
        p.drawText(QRectF(140, 78, 460, 36), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Electronics S.p.A."));
    });
}

enum class Kind
{
    DoorPanel,
    Intercom,
    Module
};

// A model picture: the device's outline and its model name below it.
QImage model(const QString& name, Kind kind)
{
    return drawn(QSize(160, 200), [&](QPainter& p) {
        p.setPen(QPen(DarkGrey, 3));
        p.setBrush(QColor(236, 238, 238));
        switch (kind) {
        case Kind::DoorPanel:
            p.drawRoundedRect(QRectF(45, 8, 70, 150), 8, 8);
            p.setBrush(QColor(30, 40, 50));
            p.drawRoundedRect(QRectF(55, 20, 50, 34), 4, 4);
            p.setBrush(LightGrey);
            for (int i = 0; i < 3; ++i)
                p.drawRoundedRect(QRectF(56, 66 + i * 28, 48, 20), 3, 3);
            break;
        case Kind::Intercom:
            p.drawRoundedRect(QRectF(14, 22, 132, 120), 10, 10);
            p.setBrush(QColor(30, 40, 50));
            p.drawRoundedRect(QRectF(26, 34, 108, 70), 4, 4);
            p.setBrush(LightGrey);
            for (int i = 0; i < 4; ++i)
                p.drawEllipse(QPointF(38 + i * 28, 122), 8, 8);
            break;
        case Kind::Module:
            p.drawRoundedRect(QRectF(20, 30, 120, 110), 6, 6);
            p.setBrush(Blue);
            for (int i = 0; i < 6; ++i)
                p.drawRect(QRectF(30 + i * 18, 40, 10, 14));
            p.setBrush(LightGrey);
            p.drawRect(QRectF(34, 80, 92, 44));
            break;
        }
        p.setPen(Blue);
        p.setFont(font(26, QFont::Bold));
        p.drawText(QRectF(0, 160, 160, 38), Qt::AlignCenter, name);
    });
}

// A small round icon with a short sign.
QImage badge(int size, const QColor& colour, const QString& sign)
{
    return drawn(QSize(size, size), [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        p.setPen(Qt::white);
        p.setFont(font(size * (sign.size() > 2 ? 0.32 : sign.size() > 1 ? 0.42 : 0.6), QFont::Bold));
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, sign);
    });
}

QImage arrow(int size)
{
    return drawn(QSize(size, size), [size](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawPath(outline(size, {{0.15, 0.38},
                                  {0.55, 0.38},
                                  {0.55, 0.15},
                                  {0.9, 0.5},
                                  {0.55, 0.85},
                                  {0.55, 0.62},
                                  {0.15, 0.62}}));
    });
}

QImage filter(int size, bool on)
{
    return drawn(QSize(size, size), [size, on](QPainter& p) {
        p.setPen(QPen(on ? Blue : DarkGrey, 1.5));
        p.setBrush(on ? Blue : QColor(Qt::transparent));
        p.drawPath(outline(
            size, {{0.1, 0.15}, {0.9, 0.15}, {0.58, 0.52}, {0.58, 0.88}, {0.42, 0.78}, {0.42, 0.52}}));
    });
}

QImage watermark(const QSize& size, bool photo)
{
    QImage image(size, photo ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(photo ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(photo ? 1.0 : 0.25);
    const qreal side = qMin(size.width(), size.height()) * 0.6;
    drawMark(p, QRectF((size.width() - side) / 2, (size.height() - side) / 2 - side * 0.15, side, side));
    p.setPen(DarkGrey);
    p.setFont(font(side * 0.2, QFont::Bold));
    p.drawText(QRectF(0, size.height() * 0.72, size.width(), side * 0.3), Qt::AlignCenter,
               QStringLiteral("NORVA"));
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources/images folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    auto put = [&](const QString& name, const QImage& image) { ok &= save(image, out.filePath(name)); };

    put(QStringLiteral("icon/norva-lumaq-wizard-splash.png"), splash(1));
    put(QStringLiteral("icon/norva-lumaq-wizard-splash@2x.png"), splash(2));
    put(QStringLiteral("norva-logo-completo.png"), logo());
    put(QStringLiteral("logo.jpg"), watermark(QSize(240, 240), true));
    put(QStringLiteral("watermark.png"), watermark(QSize(400, 400), false));

    const QVector<QPair<QString, Kind>> models{
        {QStringLiteral("8101X"), Kind::DoorPanel}, {QStringLiteral("8102"), Kind::DoorPanel},
        {QStringLiteral("8106"), Kind::DoorPanel},  {QStringLiteral("8107"), Kind::DoorPanel},
        {QStringLiteral("8109X"), Kind::DoorPanel}, {QStringLiteral("8113"), Kind::Intercom},
        {QStringLiteral("8114"), Kind::Intercom},   {QStringLiteral("8115"), Kind::Intercom},
        {QStringLiteral("8116"), Kind::Intercom},   {QStringLiteral("8117"), Kind::Intercom},
        {QStringLiteral("8118"), Kind::Intercom},   {QStringLiteral("8127"), Kind::Module},
        {QStringLiteral("8128"), Kind::Module},
    };
    for (const auto& m : models)
        put(QStringLiteral("IconKeys/%1.png").arg(m.first), model(m.first, m.second));

    const QColor green(60, 150, 60), red(200, 50, 40), orange(230, 140, 30);
    struct Badge
    {
        const char* file;
        int size;
        QColor colour;
        const char* sign;
    };
    const QVector<Badge> badges{
        {"IconKeys/Icon_Input20x20.png", 20, Blue, "IN"},
        {"IconKeys/Icon_Output20x20.png", 20, orange, "OUT"},
        {"IconKeys/IconKey_Service20x20.png", 20, DarkGrey, "S"},
        {"IconKeys/IconKey_OpenDoor20x20.png", 20, green, "D"},
        {"IconKeys/IconKey_Privacy20x20.png", 20, red, "P"},
        {"IconKeys/IconKey_Answer20x20.png", 20, green, "A"},
        {"IconKeys/IconKey_CamerRecall20x20.png", 20, Blue, "C"},
        {"IconKeys/IconSettings32x32.png", 32, DarkGrey, "\u2699"},
        {"IconKeys/apply.png", 32, green, "\u2713"},
        {"IconKeys/loading.png", 32, Blue, "\u21bb"},
        {"IconKeys/others_1.png", 32, Blue, "1"},
        {"IconKeys/others_2.png", 32, Blue, "2"},
        {"IconKeys/others_4.png", 32, Blue, "4"},
        {"IconKeys/video_quality.png", 48, Blue, "HD"},
        {"IconKeys/levels.png", 48, orange, "dB"},
        {"IconKeys/home_screen.png", 48, DarkGrey, "\u2302"},
        {"IconKeys/copyIcon.png", 32, Blue, "\u29c9"},
        {"IconKeys/camera_settings.png", 48, DarkGrey, "CAM"},
        {"IconKeys/audio_settings.png", 48, DarkGrey, "\u266a"},
        {"icon/IconDelete.png", 20, red, "\u2715"},
        {"icon/AddressBook__ElementType_Sip_Icon.png", 20, Blue, "SIP"},
        {"icon/AddressBook__ElementType_Norva_Icon.png", 20, DarkGrey, "N"},
        {"icon/AddressBook__ElementType_Web_Icon.png", 20, green, "W"},
        {"icon/AddressBook__ElementType_Rtsp_Icon.png", 20, orange, "R"},
    };
    for (const Badge& b : badges)
        put(QString::fromLatin1(b.file), badge(b.size, b.colour, QString::fromUtf8(b.sign)));
    put(QStringLiteral("IconKeys/RightArrow.png"), arrow(32));
    put(QStringLiteral("IconKeys/filter-ON.png"), filter(20, true));
    put(QStringLiteral("IconKeys/filter-OFF.png"), filter(20, false));
    put(QStringLiteral("IconKeys/copy-background.png"), watermark(QSize(480, 320), false));
    ok &= writeAnimations(out.path());
    return ok ? 0 : 1;
}
