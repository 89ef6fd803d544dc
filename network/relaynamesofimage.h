#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The names of relay (output) 1 and 2 that a door panel (outputs section) or the I/O module 8127
// (OUT1, OUT2) keeps in its settings image: as text, and as the zero-terminated 32 bytes of the
// image. False, and nothing filled, for another model or an image shorter than its model's.
struct RelayNamesOfImage
{
    QString text[2];
    QByteArray bytes[2]; // 32 bytes each, zero-terminated
    static bool hasRelayNames(unsigned short modelId);
    bool read(unsigned short modelId, const unsigned char* image, uint32_t size);
};
