#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

// Literal numbers as the bytes a layout stores them in, for fixtures and expected values.
namespace TestBytes {
QByteArray of(std::initializer_list<uint8_t> bytes);
QByteArray u16Le(uint16_t value);
QByteArray u16Be(uint16_t value);
QByteArray u32Le(uint32_t value);
QByteArray u32Be(uint32_t value);
// The text's bytes and one NUL.
QByteArray text(const QByteArray& text);
// A hex dump ("0a ff 00") for failure messages.
QByteArray hex(const QByteArray& bytes);
} // namespace TestBytes
