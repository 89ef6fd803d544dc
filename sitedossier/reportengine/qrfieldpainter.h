#pragma once

#include <QRect>
#include <QString>

class QPainter;

// Draws a barcode field as a QR code (level M, smallest version, best mask) made by the
// system's encoder from the value's UTF-8 bytes, on a white rounded rectangle over the field's
// rectangle in device coordinates. Nothing is drawn when the value cannot be encoded.
void paintQrCodeField(QPainter& painter, const QString& value, const QRect& deviceRect);
