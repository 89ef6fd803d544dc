/*
 * Turns a text into a QR module matrix in one pass started by EncodeData(). FindSmallestVersion()
 * tries EncodeSourceData() with the count widths of successive version ranges, because the
 * cheapest split into segments and its bit length depend on those widths. The chosen version's bit
 * stream is then padded to capacity in m_bits, buildCodewords() interleaves it with Reed-Solomon
 * bytes into m_codewords, and buildMatrix() draws the symbol. In the matrix stage m_function
 * separates fixed modules from data modules, so the fixed patterns have to be placed before the
 * codewords and the mask. Both matrices are indexed [x][y], column first.
 */
#include "qrcodeencoder.h"

#include <cstdlib>
#include <cstring>

namespace {

// Error-correction codewords per block and number of blocks, versions 1-40, levels L M Q H.
const unsigned char kEccPerBlock[4][40] = {
    {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
// Indexed [level][version - 1] like the table above. The largest entry, 81 (version 40, level H),
// sets the size of the block arrays in buildCodewords().
const unsigned char kBlocks[4][40] = {
    {1, 1, 1, 1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Format information level bits: L 01, M 00, Q 11, H 10.
const int kLevelBits[4] = {1, 0, 3, 2};

// Longest text that can fit at all: 7089 digits, one byte each.
constexpr int kMaxTextLength = 7089;

// GF(256) with x^8 + x^4 + x^3 + x^2 + 1.
struct Galois
{
    // Twice the field's period, so that mul() can add two logarithms without a modulo: the largest
    // sum is 254 + 254 = 508.
    unsigned char exp[512];
    unsigned char log[256];
    Galois()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = static_cast<unsigned char>(x);
            log[x] = static_cast<unsigned char>(i);
            // Multiplies by the generator element 2 and reduces when bit 8 appears: 0x80 becomes
            // 0x100, then 0x100 ^ 0x11D = 0x1D.
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        for (int i = 255; i < 512; ++i)
            exp[i] = exp[i - 255];
        // Zero has no logarithm. The entry is a filler, and mul() tests for zero operands before
        // it looks anything up.
        log[0] = 0;
    }
    unsigned char mul(unsigned char a, unsigned char b) const
    {
        if (a == 0 || b == 0)
            return 0;
        return exp[log[a] + log[b]];
    }
};

const Galois& galois()
{
    // Built on the first call and shared by later ones; the language makes this initialisation
    // happen once even with several threads.
    static const Galois g;
    return g;
}

// Generator polynomial (x - a^0)(x - a^1)...(x - a^(n-1)); coefficients from the highest power
// down, the leading 1 left out.
void generator(int n, unsigned char* out)
{
    const Galois& g = galois();
    std::memset(out, 0, size_t(n));
    // The array starts as the constant polynomial 1, and each round multiplies it by (x - root).
    // Subtraction is XOR in this field. For n = 2 the array goes {0,1}, {1,1}, {3,2}, which stands
    // for x^2 + 3x + 2. n must be at least 1.
    out[n - 1] = 1;
    unsigned char root = 1;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Ascending j matters: out[j + 1] must still hold the previous round's coefficient
            // when it is added in.
            out[j] = g.mul(out[j], root);
            if (j + 1 < n)
                out[j] ^= out[j + 1];
        }
        root = g.mul(root, 0x02);
    }
}

// Polynomial division done as a shift register: ecc holds the running remainder with the highest
// power first, and after the last data byte it is the block's error-correction codewords.
// eccLength may be at most 30, the size of gen and the largest value in kEccPerBlock.
void reedSolomon(const unsigned char* data, int dataLength, int eccLength, unsigned char* ecc)
{
    unsigned char gen[30];
    generator(eccLength, gen);
    std::memset(ecc, 0, size_t(eccLength));
    const Galois& g = galois();
    for (int i = 0; i < dataLength; ++i) {
        // The factor must be taken before the shift, since the shift discards ecc[0]. The leading
        // 1 that generator() leaves out is what cancels that byte.
        const unsigned char factor = data[i] ^ ecc[0];
        std::memmove(ecc, ecc + 1, size_t(eccLength - 1));
        ecc[eccLength - 1] = 0;
        for (int j = 0; j < eccLength; ++j)
            ecc[j] ^= g.mul(gen[j], factor);
    }
}

// Values 0 to 44 of the alphanumeric set, or -1 for a byte outside it, such as a lower-case
// letter. Digits have values too, which lets mergeNumericAlphanumeric() fold digit runs into
// alphanumeric segments.
int alphanumericValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case ' ':
        return 36;
    case '$':
        return 37;
    case '%':
        return 38;
    case '*':
        return 39;
    case '+':
        return 40;
    case '-':
        return 41;
    case '.':
        return 42;
    case '/':
        return 43;
    case ':':
        return 44;
    default:
        return -1;
    }
}

// Tests whether the bytes at i and i + 1 can be packed as one 13-bit double-byte character. A lead
// byte at the very end of the text has no partner and is rejected.
bool isKanjiPair(const unsigned char* t, int i, int length)
{
    if (i + 1 >= length)
        return false;
    const unsigned char a = t[i];
    const unsigned char b = t[i + 1];
    if (!((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xEB)))
        return false;
    if (b < 0x40)
        return false;
    // Keeps values just above 0x9FFC out, because EncodeSourceData() switches its offset at that
    // point and would subtract 0xC140 from a smaller number.
    if (a == 0x9F && b > 0xFC)
        return false;
    // 0xEBBF is the highest pair that fits: 0xEBBF - 0xC140 = 0x2A7F, and 0x2A * 0xC0 + 0x7F =
    // 8191, the largest 13-bit value.
    if (a == 0xEB && b >= 0xC0)
        return false;
    return true;
}

// Fills out with the centre coordinates used for both axes and returns their number, at most 7
// (version 40), so out needs room for seven.
int alignmentPositions(int version, int* out)
{
    if (version == 1)
        return 0;
    const int count = version / 7 + 2;
    const int size = 17 + 4 * version;
    // The spacing is even and is laid back from the far edge, so an uneven remainder falls between
    // 6 and the second centre. Version 7: count 3, step 35 / 4 * 2 = 16, centres 38, 22 and 6.
    // Version 32 would come out as 28 by the formula but uses 26, giving 6, 34, 60, 86, 112, 138.
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    out[0] = 6;
    for (int i = count - 1, pos = size - 7; i >= 1; --i, pos -= step)
        out[i] = pos;
    return count;
}

// True where the mask inverts a module. The function itself knows nothing of fixed patterns;
// applyMask() leaves those out.
bool maskBit(int mask, int x, int y)
{
    // y is the row (i), x the column (j).
    switch (mask) {
    case 0:
        return (y + x) % 2 == 0;
    case 1:
        return y % 2 == 0;
    case 2:
        return x % 3 == 0;
    case 3:
        return (y + x) % 3 == 0;
    case 4:
        return (y / 2 + x / 3) % 2 == 0;
    case 5:
        return (y * x) % 2 + (y * x) % 3 == 0;
    case 6:
        return ((y * x) % 2 + (y * x) % 3) % 2 == 0;
    default:
        return ((y + x) % 2 + (y * x) % 3) % 2 == 0;
    }
}

} // namespace

QrCodeEncoder::QrCodeEncoder()
    : m_nLevel(0), m_nVersion(0), m_nMaskingNo(0), m_nSymbolSize(0), m_text(nullptr), m_bitCount(0),
      m_codewordCount(0)
{
    std::memset(m_byModuleData, 0, sizeof m_byModuleData);
    std::memset(m_bits, 0, sizeof m_bits);
    std::memset(m_codewords, 0, sizeof m_codewords);
    std::memset(m_function, 0, sizeof m_function);
}

QrCodeEncoder::~QrCodeEncoder() = default;

int QrCodeEncoder::totalCodewords(int version)
{
    // Starts from the modules left after finders, separators, timing and format areas, then takes
    // off alignment patterns and, from version 7, the two 18-module version blocks. Version 7:
    // 1744 - 140 - 36 = 1568 modules, 196 codewords.
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        modules -= (25 * align - 10) * align - 55;
        if (version >= 7)
            modules -= 36;
    }
    // The division drops leftover modules that do not fill a codeword. Version 2 has 359 modules:
    // 44 codewords and 7 remainder bits, which placeCodewords() leaves light before masking.
    return modules / 8;
}

int QrCodeEncoder::eccCodewordsPerBlock(int version, int level)
{
    return kEccPerBlock[level][version - 1];
}

int QrCodeEncoder::blockCount(int version, int level)
{
    return kBlocks[level][version - 1];
}

int QrCodeEncoder::dataCodewords(int version, int level)
{
    return totalCodewords(version) - eccCodewordsPerBlock(version, level) * blockCount(version, level);
}

int QrCodeEncoder::rangeOf(int version)
{
    if (version <= 9)
        return 0;
    return version <= 26 ? 1 : 2;
}

// Width of the character-count field. Rows follow the order of Mode, so the enum and this table
// must change together; the same holds for the mode indicators in EncodeSourceData().
int QrCodeEncoder::countBits(Mode mode, int range)
{
    static const int widths[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
    return widths[int(mode)][range];
}

// A double-byte segment counts characters, not bytes; its length stays even because it is built
// from two-byte pieces.
int QrCodeEncoder::characterCount(const Segment& s)
{
    return s.mode == Mode::Kanji ? s.length / 2 : s.length;
}

// Cost of a segment including its 4-bit mode indicator and count field; the merging steps compare
// these costs. The longest permitted text, 7089 digits in range 2, costs 4 + 14 + 23630 = 23648,
// exactly MaxDataBits.
int QrCodeEncoder::segmentBits(const Segment& s, int range)
{
    const int n = characterCount(s);
    const int width = countBits(s.mode, range);
    if (n >= (1 << width))
        return MaxDataBits + 1; // the count does not fit its indicator: never in this range
    int data = 0;
    switch (s.mode) {
    case Mode::Numeric:
        data = 10 * (n / 3) + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
        break;
    case Mode::Alphanumeric:
        data = 11 * (n / 2) + 6 * (n % 2);
        break;
    case Mode::Byte:
        data = 8 * n;
        break;
    case Mode::Kanji:
        data = 13 * n;
        break;
    }
    return 4 + width + data;
}

// Joins neighbours of the same mode. It relies on the segments lying in text order without gaps,
// so adding the lengths is enough. The vector is replaced, so references into m_segments are
// invalid afterwards.
void QrCodeEncoder::coalesce()
{
    std::vector<Segment> out;
    for (const Segment& s : m_segments) {
        if (!out.empty() && out.back().mode == s.mode)
            out.back().length += s.length;
        else
            out.push_back(s);
    }
    m_segments.swap(out);
}

// Starts with one segment per character and then lowers the total cost in stages. The result
// depends on range, since wider count fields make each extra segment dearer.
void QrCodeEncoder::segmentText(const unsigned char* text, int length, int range)
{
    m_segments.clear();
    for (int i = 0; i < length;) {
        Segment s{Mode::Byte, i, 1};
        // The pair test comes first because a second byte may look like plain text: in 0x83 0x41
        // the second byte equals 'A' and must not start a segment of its own.
        if (isKanjiPair(text, i, length))
            s = Segment{Mode::Kanji, i, 2};
        else if (text[i] >= '0' && text[i] <= '9')
            s.mode = Mode::Numeric;
        else if (alphanumericValue(text[i]) >= 0)
            s.mode = Mode::Alphanumeric;
        m_segments.push_back(s);
        i += s.length;
    }
    coalesce();
    mergeNumericAlphanumeric(range);
    joinIntoByteSegments(range);
}

// Removes borders between digit and alphanumeric runs where that saves bits. A negative gain is a
// saving. Each change removes at least one segment, so stepping back to look again cannot loop
// forever.
void QrCodeEncoder::mergeNumericAlphanumeric(int range)
{
    auto isByte = [&](int i) {
        return i >= 0 && i < int(m_segments.size()) && m_segments[size_t(i)].mode == Mode::Byte;
    };
    for (size_t i = 0; i + 1 < m_segments.size();) {
        Segment& a = m_segments[i];
        Segment& b = m_segments[i + 1];
        const bool pair = (a.mode == Mode::Numeric && b.mode == Mode::Alphanumeric) ||
                          (a.mode == Mode::Alphanumeric && b.mode == Mode::Numeric);
        if (!pair) {
            ++i;
            continue;
        }
        const Segment merged{Mode::Alphanumeric, a.start, a.length + b.length};
        const int alphaGain = segmentBits(merged, range) - segmentBits(a, range) - segmentBits(b, range);
        if (alphaGain >= 0) {
            // A digit run between two alphanumeric segments may pay only when both joins are
            // made: one segment header fewer.
            if (a.mode == Mode::Alphanumeric && i + 2 < m_segments.size() &&
                m_segments[i + 2].mode == Mode::Alphanumeric) {
                // Example in range 0: "AB12345678AB" costs 24 + 41 + 24 = 89 bits. Joining just
                // the first two gives 68 against 65, a loss, but one segment of 12 characters
                // costs 79.
                const Segment& c = m_segments[i + 2];
                const Segment all{Mode::Alphanumeric, a.start, a.length + b.length + c.length};
                if (segmentBits(all, range) <
                    segmentBits(a, range) + segmentBits(b, range) + segmentBits(c, range)) {
                    a = all;
                    // No coalesce() is needed here: the new segment keeps the mode of a, and
                    // whatever follows c already had a different mode.
                    m_segments.erase(m_segments.begin() + long(i) + 1, m_segments.begin() + long(i) + 3);
                    if (i > 0)
                        --i;
                    continue;
                }
            }
            ++i;
            continue;
        }
        // Joining one of the two into an 8-bit neighbour may do at least as well.
        int byteGain = MaxDataBits;
        bool left = false;
        if (isByte(int(i) - 1)) {
            const Segment& n = m_segments[i - 1];
            const int g = segmentBits(Segment{Mode::Byte, n.start, n.length + a.length}, range) -
                          segmentBits(n, range) - segmentBits(a, range);
            if (g < byteGain) {
                byteGain = g;
                left = true;
            }
        }
        if (isByte(int(i) + 2)) {
            const Segment& n = m_segments[i + 2];
            const int g = segmentBits(Segment{Mode::Byte, b.start, b.length + n.length}, range) -
                          segmentBits(n, range) - segmentBits(b, range);
            if (g < byteGain) {
                byteGain = g;
                left = false;
            }
        }
        if (byteGain <= alphaGain) {
            if (left) {
                // The neighbour's length has to be updated before the erase, which shifts the
                // elements that a and b refer to.
                m_segments[i - 1].length += a.length;
                m_segments.erase(m_segments.begin() + long(i));
            } else {
                b.mode = Mode::Byte;
                b.length += m_segments[i + 2].length;
                m_segments.erase(m_segments.begin() + long(i) + 2);
            }
        } else {
            a = merged;
            m_segments.erase(m_segments.begin() + long(i) + 1);
        }
        coalesce();
        // Look at the same place again.
        if (i > 0)
            --i;
    }
}

// Absorbs short runs into 8-bit segments. Each step weighs two adjacent segments, plus an 8-bit
// segment on either side, against one 8-bit segment over the same bytes. "a1b" in range 0 costs 20
// + 18 + 20 = 58 bits apart and 36 joined.
void QrCodeEncoder::joinIntoByteSegments(int range)
{
    for (size_t i = 0; i + 1 < m_segments.size();) {
        size_t first = i;
        size_t last = i + 1;
        int apart = segmentBits(m_segments[i], range) + segmentBits(m_segments[i + 1], range);
        if (i > 0 && m_segments[i - 1].mode == Mode::Byte) {
            first = i - 1;
            apart += segmentBits(m_segments[first], range);
        }
        if (i + 2 < m_segments.size() && m_segments[i + 2].mode == Mode::Byte) {
            last = i + 2;
            apart += segmentBits(m_segments[last], range);
        }
        const int start = m_segments[first].start;
        const int end = m_segments[last].start + m_segments[last].length;
        const Segment joined{Mode::Byte, start, end - start};
        if (segmentBits(joined, range) < apart) {
            m_segments[first] = joined;
            m_segments.erase(m_segments.begin() + long(first) + 1, m_segments.begin() + long(last) + 1);
            // Steps back one segment, as the grown 8-bit segment may now pay for its left
            // neighbour as well. Any 8-bit neighbours were included in the join, so no two of them
            // end up side by side.
            i = first > 0 ? first - 1 : 0;
        } else {
            ++i;
        }
    }
}

// Appends the low count bits, highest first. The room is checked before anything is written, so a
// refused call leaves the stream unchanged. Bits are ORed in, which requires m_bits to have been
// cleared beforehand.
bool QrCodeEncoder::putBits(uint32_t value, int count)
{
    if (m_bitCount + count > MaxDataBits)
        return false;
    for (int b = count - 1; b >= 0; --b) {
        if ((value >> b) & 1)
            m_bits[m_bitCount / 8] |= static_cast<unsigned char>(0x80 >> (m_bitCount % 8));
        ++m_bitCount;
    }
    return true;
}

int QrCodeEncoder::EncodeSourceData(const unsigned char* text, int length, int range)
{
    std::memset(m_bits, 0, sizeof m_bits);
    m_bitCount = 0;
    if (!text || length <= 0 || length > kMaxTextLength)
        return -1;
    segmentText(text, length, range);
    for (const Segment& s : m_segments) {
        // Also catches a character count too large for its field, which segmentBits() prices above
        // MaxDataBits; 300 bytes in range 0, for example, exceed the 8-bit count.
        if (segmentBits(s, range) > MaxDataBits)
            return -1;
        static const uint32_t indicators[4] = {0x1, 0x2, 0x4, 0x8};
        if (!putBits(indicators[int(s.mode)], 4) ||
            !putBits(uint32_t(characterCount(s)), countBits(s.mode, range)))
            return -1;
        const unsigned char* p = text + s.start;
        switch (s.mode) {
        case Mode::Numeric:
            // Three digits (up to 999) fit 10 bits, two fit 7 and one fits 4, the same widths
            // segmentBits() counts.
            for (int i = 0; i < s.length; i += 3) {
                const int n = s.length - i >= 3 ? 3 : s.length - i;
                uint32_t v = 0;
                for (int k = 0; k < n; ++k)
                    v = v * 10 + uint32_t(p[i + k] - '0');
                if (!putBits(v, n == 3 ? 10 : n == 2 ? 7 : 4))
                    return -1;
            }
            break;
        case Mode::Alphanumeric:
            for (int i = 0; i < s.length; i += 2) {
                if (i + 1 < s.length) {
                    // The largest pair is 44 * 45 + 44 = 2024, which fits 11 bits; a single
                    // character left over takes 6.
                    if (!putBits(uint32_t(alphanumericValue(p[i]) * 45 + alphanumericValue(p[i + 1])), 11))
                        return -1;
                } else if (!putBits(uint32_t(alphanumericValue(p[i])), 6)) {
                    return -1;
                }
            }
            break;
        case Mode::Byte:
            for (int i = 0; i < s.length; ++i) {
                if (!putBits(p[i], 8))
                    return -1;
            }
            break;
        case Mode::Kanji:
            for (int i = 0; i < s.length; i += 2) {
                uint32_t v = uint32_t(p[i]) << 8 | p[i + 1];
                // Closes the gap between the two lead-byte areas: 0x9FFC becomes 0x1EBC and 0xE040
                // becomes 0x1F00. The next line then packs the low byte, now below 0xC0, into base
                // 192.
                v -= v <= 0x9FFC ? 0x8140 : 0xC140;
                if (!putBits((v >> 8) * 0xC0 + (v & 0xFF), 13))
                    return -1;
            }
            break;
        }
    }
    return m_bitCount;
}

// Uses m_nLevel, so the level must be stored before the call. The search starts at the first
// version of the requested range, so the result can be lower than the request: asking for 12 with
// a short text gives 10, and EncodeData() then keeps 12.
int QrCodeEncoder::FindSmallestVersion(int requestedVersion, const unsigned char* text, int length)
{
    static const int firstOfRange[3] = {1, 10, 27};
    static const int lastOfRange[3] = {9, 26, 40};
    for (int range = requestedVersion > 0 ? rangeOf(requestedVersion) : 0; range < 3; ++range) {
        const int bits = EncodeSourceData(text, length, range);
        // A failure here concerns this range's count widths, so the next range is still tried. 300
        // lower-case letters fail in range 0; in range 1 they take 2420 bits, 303 bytes, and at
        // level L version 10 holds 274 and version 11 holds 324.
        if (bits < 0)
            continue;
        const int bytes = (bits + 7) / 8;
        for (int v = firstOfRange[range]; v <= lastOfRange[range]; ++v) {
            if (dataCodewords(v, m_nLevel) >= bytes)
                return v;
        }
    }
    return 0;
}

bool QrCodeEncoder::EncodeData(int level, int version, bool autoExtend, int mask, const char* text,
                               int length)
{
    // Cleared first, so a failed call reports size 0. It is set again in buildMatrix(), after the
    // last point where encoding can fail.
    m_nSymbolSize = 0;
    if (level < 0 || level > 3 || version < 0 || version > MaxVersion || mask < -1 || mask > 7 || !text)
        return false;
    m_nLevel = level;
    m_nMaskingNo = mask;
    // With a positive length the text need not be zero-terminated and may contain zero bytes.
    if (length <= 0)
        length = int(std::strlen(text));
    if (length == 0)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    m_text = bytes;

    const int smallest = FindSmallestVersion(version, bytes, length);
    if (smallest == 0)
        return false;
    int use = version;
    if (version == 0)
        use = smallest;
    else if (version < smallest) {
        if (!autoExtend)
            return false;
        use = smallest;
    }
    m_nVersion = use;

    // The final bits, with the character-count widths of the version in use.
    const int bits = EncodeSourceData(bytes, length, rangeOf(use));
    const int capacity = dataCodewords(use, level) * 8;
    if (bits < 0 || bits > capacity)
        return false;
    // Up to four zero bits end the data, fewer if less room is left. Example at version 1, level
    // M, 128 bits: "01234567" takes 41 bits, the terminator makes 45, byte alignment 48, and ten
    // pad bytes fill the rest.
    const int terminator = capacity - bits > 3 ? 4 : capacity - bits;
    putBits(0, terminator);
    if (m_bitCount % 8)
        putBits(0, 8 - m_bitCount % 8);
    // The capacity is a whole number of bytes, so the loop ends on it exactly. It cannot exceed
    // MaxDataBits, so these putBits() calls do not fail.
    for (bool pad = true; m_bitCount < capacity; pad = !pad)
        putBits(pad ? 0xEC : 0x11, 8);

    buildCodewords(use, level);
    buildMatrix(use);
    return true;
}

// Splits the data into blocks, computes the error correction for each and writes both interleaved.
// Version 5 at level Q has 62 data codewords in 4 blocks: two of 15 followed by two of 16.
void QrCodeEncoder::buildCodewords(int version, int level)
{
    const int blocks = blockCount(version, level);
    const int ecc = eccCodewordsPerBlock(version, level);
    const int data = dataCodewords(version, level);
    const int shortLength = data / blocks;
    const int longBlocks = data % blocks; // the last blocks carry one data codeword more
    const int shortBlocks = blocks - longBlocks;

    unsigned char eccBytes[81][30];
    int offsets[81];
    for (int b = 0, offset = 0; b < blocks; ++b) {
        const int len = shortLength + (b >= shortBlocks ? 1 : 0);
        offsets[b] = offset;
        reedSolomon(m_bits + offset, len, ecc, eccBytes[b]);
        offset += len;
    }
    m_codewordCount = 0;
    // Takes one codeword from each block in turn. The final round, i == shortLength, finds data in
    // the longer blocks alone and adds nothing when the blocks are equal.
    for (int i = 0; i <= shortLength; ++i) {
        for (int b = 0; b < blocks; ++b) {
            const int len = shortLength + (b >= shortBlocks ? 1 : 0);
            if (i < len)
                m_codewords[m_codewordCount++] = m_bits[offsets[b] + i];
        }
    }
    for (int i = 0; i < ecc; ++i) {
        for (int b = 0; b < blocks; ++b)
            m_codewords[m_codewordCount++] = eccBytes[b][i];
    }
}

// Besides the colour this marks the module as fixed, which makes placeCodewords() and applyMask()
// pass over it.
void QrCodeEncoder::setFunction(int x, int y, bool dark)
{
    m_byModuleData[x][y] = dark ? 1 : 0;
    m_function[x][y] = 1;
}

void QrCodeEncoder::placeFinder(int cx, int cy)
{
    // 7x7 finder with its one-module light separator, clipped at the symbol's edge.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            if (x < 0 || y < 0 || x >= m_nSymbolSize || y >= m_nSymbolSize)
                continue;
            // Distance in square rings from the centre: 0 and 1 form the dark core, 2 is light, 3
            // is the dark frame and 4 the light separator.
            const int d = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            setFunction(x, y, d != 2 && d != 4);
        }
    }
}

void QrCodeEncoder::placeAlignment(int cx, int cy)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int d = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            setFunction(cx + dx, cy + dy, d != 1);
        }
    }
}

// Order matters: the timing lines run the full length of the symbol and the finders then overwrite
// their ends. Alignment patterns that cross a timing line agree with it, as their centres lie on
// even coordinates.
void QrCodeEncoder::placeFunctionPatterns(int version)
{
    const int n = m_nSymbolSize;
    for (int i = 0; i < n; ++i) {
        setFunction(6, i, i % 2 == 0);
        setFunction(i, 6, i % 2 == 0);
    }
    placeFinder(3, 3);
    placeFinder(n - 4, 3);
    placeFinder(3, n - 4);
    int pos[7];
    const int count = alignmentPositions(version, pos);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            // Not on the three finder corners.
            if ((i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0))
                continue;
            placeAlignment(pos[i], pos[j]);
        }
    }
    // Reserve the format areas (written later) and set the dark module.
    placeFormat(0, 0);
    placeVersion(version);
}

// Writes the 15 format bits twice. It is called first to reserve the modules and again for each
// mask, since the bits contain the mask number; rewriting touches the same modules every time.
void QrCodeEncoder::placeFormat(int level, int mask)
{
    const int n = m_nSymbolSize;
    const int data = kLevelBits[level] << 3 | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    // Ten check bits follow the five data bits. Level L with mask 0 gives data 8 and remainder
    // 0x3D6, so 0x23D6, and 0x77C4 after the XOR. Without the XOR, level M with mask 0 would be
    // all zero bits.
    const int bits = (data << 10 | rem) ^ 0x5412;
    auto bit = [&](int i) { return ((bits >> i) & 1) != 0; };
    // Around the top-left finder.
    for (int i = 0; i <= 5; ++i)
        setFunction(8, i, bit(i));
    // Coordinate 6 is skipped here and in the step from 7 to 5 below, because the timing lines run
    // there.
    setFunction(8, 7, bit(6));
    setFunction(8, 8, bit(7));
    setFunction(7, 8, bit(8));
    for (int i = 9; i < 15; ++i)
        setFunction(14 - i, 8, bit(i));
    // The second copy, split between the other two finders.
    for (int i = 0; i < 8; ++i)
        setFunction(n - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i)
        setFunction(8, n - 15 + i, bit(i));
    setFunction(8, n - 8, true); // the dark module
}

void QrCodeEncoder::placeVersion(int version)
{
    if (version < 7)
        return;
    int rem = version;
    for (int i = 0; i < 12; ++i)
        rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    // Six version bits and twelve check bits; version 7 gives 0x7C94. Unlike the format bits they
    // do not depend on the mask, so they are written once.
    const long bits = long(version) << 12 | rem;
    const int n = m_nSymbolSize;
    for (int i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        const int a = n - 11 + i % 3;
        const int b = i / 3;
        setFunction(a, b, dark); // top right
        setFunction(b, a, dark); // bottom left
    }
}

// Fills the modules not marked in m_function, in two-column strips from the right edge, right
// module before left.
void QrCodeEncoder::placeCodewords()
{
    const int n = m_nSymbolSize;
    int bitIndex = 0;
    const int totalBits = m_codewordCount * 8;
    for (int right = n - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5; // skip the vertical timing column
        for (int k = 0; k < n; ++k) {
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                // The strips alternate in direction. n - 1 is a multiple of 4, so the first strip
                // runs upward; moving from 6 to 5 keeps the alternation intact.
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? n - 1 - k : k;
                if (m_function[x][y])
                    continue;
                bool dark = false;
                if (bitIndex < totalBits)
                    dark = ((m_codewords[bitIndex >> 3] >> (7 - (bitIndex & 7))) & 1) != 0;
                ++bitIndex; // remainder bits stay light
                m_byModuleData[x][y] = dark ? 1 : 0;
            }
        }
    }
}

// XOR makes this its own inverse: a second call with the same mask restores the matrix, which
// buildMatrix() uses between trials.
void QrCodeEncoder::applyMask(int mask)
{
    for (int x = 0; x < m_nSymbolSize; ++x) {
        for (int y = 0; y < m_nSymbolSize; ++y) {
            if (!m_function[x][y] && maskBit(mask, x, y))
                m_byModuleData[x][y] ^= 1;
        }
    }
}

int QrCodeEncoder::penalty() const
{
    const int n = m_nSymbolSize;
    int score = 0;
    // Rule 1: runs of five or more in rows and columns.
    for (int pass = 0; pass < 2; ++pass) {
        for (int a = 0; a < n; ++a) {
            int run = 0;
            // Matches neither module colour, so the first module of a line starts a new run.
            unsigned char colour = 2;
            for (int b = 0; b < n; ++b) {
                const unsigned char m = pass == 0 ? m_byModuleData[b][a] : m_byModuleData[a][b];
                if (m == colour) {
                    ++run;
                } else {
                    // A run of 5 scores 3 and each further module adds 1. The same test after the
                    // loop covers a run that reaches the edge.
                    if (run >= 5)
                        score += 3 + run - 5;
                    colour = m;
                    run = 1;
                }
            }
            if (run >= 5)
                score += 3 + run - 5;
        }
    }
    // Rule 2: 2x2 blocks of one colour.
    for (int x = 0; x + 1 < n; ++x) {
        // Overlapping blocks count separately: a 3x3 area of one colour holds four of them and
        // scores 12.
        for (int y = 0; y + 1 < n; ++y) {
            const unsigned char c = m_byModuleData[x][y];
            if (c == m_byModuleData[x + 1][y] && c == m_byModuleData[x][y + 1] &&
                c == m_byModuleData[x + 1][y + 1])
                score += 3;
        }
    }
    // Rule 3: 1:1:3:1:1 with four light modules on one side.
    static const unsigned char patternA[11] = {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
    static const unsigned char patternB[11] = {0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1};
    for (int pass = 0; pass < 2; ++pass) {
        for (int a = 0; a < n; ++a) {
            // Windows lie wholly inside the symbol; the margin around it is not treated as light
            // modules.
            for (int b = 0; b + 11 <= n; ++b) {
                bool matchA = true;
                bool matchB = true;
                for (int k = 0; k < 11 && (matchA || matchB); ++k) {
                    const unsigned char m = pass == 0 ? m_byModuleData[b + k][a] : m_byModuleData[a][b + k];
                    matchA = matchA && m == patternA[k];
                    matchB = matchB && m == patternB[k];
                }
                if (matchA)
                    score += 40;
                if (matchB)
                    score += 40;
            }
        }
    }
    // Rule 4: proportion of dark modules, in steps of 5% from 50%.
    int dark = 0;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y)
            dark += m_byModuleData[x][y];
    }
    // Both divisions cut off fractions: 39% dark is 11 away from 50, which makes two steps and 20
    // points, while 46% scores nothing.
    const int percent = dark * 100 / (n * n);
    score += std::abs(percent - 50) / 5 * 10;
    return score;
}

void QrCodeEncoder::buildMatrix(int version)
{
    m_nSymbolSize = 17 + 4 * version;
    std::memset(m_byModuleData, 0, sizeof m_byModuleData);
    std::memset(m_function, 0, sizeof m_function);
    placeFunctionPatterns(version);
    placeCodewords();

    int mask = m_nMaskingNo;
    if (mask < 0) {
        int best = -1;
        for (int m = 0; m < 8; ++m) {
            applyMask(m);
            // The format bits must match the mask being tried, as penalty() reads the whole matrix
            // including fixed modules.
            placeFormat(m_nLevel, m);
            const int score = penalty();
            // Strict comparison, so on equal scores the lower mask number wins.
            if (best < 0 || score < best) {
                best = score;
                mask = m;
            }
            applyMask(m); // undo
        }
    }
    // Replaces a requested -1 with the mask chosen, which maskPattern() then returns.
    m_nMaskingNo = mask;
    applyMask(mask);
    // Needed after the trials, which leave the format bits of mask 7 behind, and for a fixed mask,
    // where just the reserving values have been written so far.
    placeFormat(m_nLevel, mask);
}
