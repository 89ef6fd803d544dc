/*
 * Encodes the value first and paints only if that succeeds, so a value that cannot be encoded
 * leaves the field's rectangle untouched.
 */
#include "qrfieldpainter.h"

#include "common/qrcodeencoder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <memory>

void paintQrCodeField(QPainter& painter, const QString& value, const QRect& deviceRect)
{
    // The encoder holds large tables: keep it off the stack of a worker thread.
    auto encoder = std::make_unique<QrCodeEncoder>();
    const QByteArray text = value.toUtf8();
    if (!encoder->EncodeData(1, 0, true, -1, text.constData(), 0))
        return;
    const int n = encoder->m_nSymbolSize;
    // Four white modules on each side form the quiet zone that scanners need: a symbol of 21
    // modules gives an image of 29 x 29.
    QImage image(n + 8, n + 8, QImage::Format_Mono);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    image.fill(1);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if (encoder->m_byModuleData[x][y])
                image.setPixel(4 + x, 4 + y, 0);
        }
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(deviceRect), 20, 20, Qt::AbsoluteSize);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(path, QBrush(Qt::white));
    const int w = deviceRect.width() - 25;
    const int h = deviceRect.height() - 25;
    if (w > 0 && h > 0) {
        // Scaling without smoothing keeps the module edges hard. The 25 pixels taken off stay
        // white at the right and bottom.
        const QImage scaled = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        painter.drawImage(deviceRect.topLeft(), scaled);
    }
    painter.restore();
}
