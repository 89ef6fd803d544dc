#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

class QLineEdit;

// Texts of the action records: NUL-terminated device code page text in fixed fields. Read within
// the field's width (an unterminated field gives its whole width), written cut between characters
// to the field's size - 1 bytes, then NUL; the bytes behind the NUL stay as they were.
namespace ActionText {

QString read(const char* field, uint32_t width);
template <size_t N> QString read(const char (&field)[N])
{
    return read(field, uint32_t(N));
}

// Writes the storable start of `text` into the first `size` bytes of the field; returns what was
// stored.
QString write(char* field, uint32_t size, const QString& text);
template <size_t N> QString write(char (&field)[N], const QString& text)
{
    return write(field, uint32_t(N), text);
}

// Both fields hold the same text (bytes up to the NUL, within the width).
bool same(const char* a, const char* b, uint32_t width);
template <size_t N> bool same(const char (&a)[N], const char (&b)[N])
{
    return same(a, b, uint32_t(N));
}

// Removes from the edit the characters the device cannot store, with its signals blocked and the
// cursor kept where it was; true when the text changed.
bool keepStorable(QLineEdit* edit);

} // namespace ActionText
