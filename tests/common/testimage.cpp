#include "testimage.h"

#include "testbytes.h"

#include <QtTest>

namespace {

struct ModelSize
{
    uint16_t modelId;
    int size;
};

// Image sizes of the models, as documented for the model classes.
const ModelSize kSizes[] = {
    {16, 32768},  {17, 32768},  {18, 32768},  {19, 32768},  {20, 8192},   {21, 32768}, {22, 32768},
    {23, 1024},   {24, 131072}, {25, 131072}, {26, 131072}, {27, 131072}, {28, 131072},
};

} // namespace

int TestImage::sizeOfModel(uint16_t modelId)
{
    for (const ModelSize& m : kSizes) {
        if (m.modelId == modelId)
            return m.size;
    }
    return 0;
}

TestImage::TestImage(uint16_t modelId, uint8_t major, uint8_t minor, uint8_t patch, int size)
    : m_image(size, '\0')
{
    if (size >= 51) {
        pokeU16Be(32, modelId);
        pokeByte(48, patch);
        pokeByte(49, minor);
        pokeByte(50, major);
    }
}

TestImage::TestImage(uint16_t modelId, uint8_t major, uint8_t minor, uint8_t patch)
    : TestImage(modelId, major, minor, patch, sizeOfModel(modelId))
{
    if (m_image.isEmpty())
        qWarning("TestImage: model ID %u has no known image size", unsigned(modelId));
}

TestImage& TestImage::subModel(uint8_t value)
{
    return pokeByte(size() - 119, value);
}

TestImage& TestImage::hardwareVersion(uint8_t value)
{
    return pokeByte(size() - 122, value);
}

TestImage& TestImage::deviceId(uint16_t id)
{
    return pokeU16Le(288, id);
}

TestImage& TestImage::ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return poke(272, TestBytes::of({a, b, c, d}));
}

TestImage& TestImage::poke(int offset, const QByteArray& bytes)
{
    if (offset < 0 || offset + bytes.size() > m_image.size()) {
        QTest::qFail(qPrintable(QStringLiteral("TestImage: %1 bytes at %2 lie outside an image of %3 bytes")
                                    .arg(bytes.size())
                                    .arg(offset)
                                    .arg(m_image.size())),
                     __FILE__, __LINE__);
        return *this;
    }
    m_image.replace(offset, bytes.size(), bytes);
    return *this;
}

TestImage& TestImage::pokeByte(int offset, uint8_t value)
{
    return poke(offset, QByteArray(1, char(value)));
}

TestImage& TestImage::pokeU16Le(int offset, uint16_t value)
{
    return poke(offset, TestBytes::u16Le(value));
}

TestImage& TestImage::pokeU16Be(int offset, uint16_t value)
{
    return poke(offset, TestBytes::u16Be(value));
}

TestImage& TestImage::pokeU32Le(int offset, uint32_t value)
{
    return poke(offset, TestBytes::u32Le(value));
}

TestImage& TestImage::pokeU32Be(int offset, uint32_t value)
{
    return poke(offset, TestBytes::u32Be(value));
}

TestImage& TestImage::pokeText(int offset, const QByteArray& text)
{
    return poke(offset, TestBytes::text(text));
}

TestImage& TestImage::fill(int offset, int length, uint8_t value)
{
    return poke(offset, QByteArray(length, char(value)));
}

QVector<int> changedOffsets(const QByteArray& before, const QByteArray& after)
{
    QVector<int> out;
    for (int i = 0; i < qMin(before.size(), after.size()); ++i) {
        if (before.at(i) != after.at(i))
            out << i;
    }
    return out;
}
