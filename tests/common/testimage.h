#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>

// Settings images for panel and dialog tests, built from the documented header layout with
// literal offsets, never through the image classes under test: a zeroed image of the model's size
// with the model ID (bytes 32-33, big-endian) and the firmware version (48 patch, 49 minor,
// 50 major) set, and pokes of literal bytes anywhere.
//
//   QByteArray image = TestImage(16, 2, 2, 0).subModel(1).pokeByte(6045, 1).pokeText(5920, "GATE");
class TestImage
{
public:
    // Image size of a model ID: 131072, 32768, 8192 or 1024 bytes; 0 for an unknown model.
    static int sizeOfModel(uint16_t modelId);

    // An image of `size` bytes for a model the table does not know (0 bytes for size 0).
    TestImage(uint16_t modelId, uint8_t major, uint8_t minor, uint8_t patch, int size);
    TestImage(uint16_t modelId, uint8_t major, uint8_t minor, uint8_t patch);

    // Header fields most panels read.
    TestImage& subModel(uint8_t value);              // byte size - 119
    TestImage& hardwareVersion(uint8_t value);       // byte size - 122
    TestImage& deviceId(uint16_t id);                // bytes 288-289, little-endian
    TestImage& ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d); // bytes 272-275

    TestImage& poke(int offset, const QByteArray& bytes);
    TestImage& pokeByte(int offset, uint8_t value);
    TestImage& pokeU16Le(int offset, uint16_t value);
    TestImage& pokeU16Be(int offset, uint16_t value);
    TestImage& pokeU32Le(int offset, uint32_t value);
    TestImage& pokeU32Be(int offset, uint32_t value);
    // The text's bytes followed by one NUL (give device code page bytes, e.g. "\xE8" for e grave).
    TestImage& pokeText(int offset, const QByteArray& text);
    TestImage& fill(int offset, int length, uint8_t value);

    const QByteArray& bytes() const { return m_image; }
    operator QByteArray() const { return m_image; }
    int size() const { return m_image.size(); }

private:
    QByteArray m_image;
};

// Offsets at which `after` differs from `before` (over the shorter of the two).
QVector<int> changedOffsets(const QByteArray& before, const QByteArray& after);
