#pragma once

#include <cstdint>
#include <vector>

// QR Code (Model 2) symbol encoder: versions 1 to 40, error-correction levels L, M, Q and H,
// numeric, alphanumeric, 8-bit byte and Kanji (Shift JIS) segments chosen by the encoder,
// Reed-Solomon error correction and the eight data masks. Plain code, no Qt: the report library
// builds it too. One object per symbol; after EncodeData() the caller reads the symbol size
// and the module matrix.
class QrCodeEncoder
{
public:
    static constexpr int MaxVersion = 40;
    static constexpr int MaxSymbolSize = 177;
    static constexpr int MaxDataBits = 23648; // data capacity of version 40 at level L

    QrCodeEncoder();
    ~QrCodeEncoder();

    // level 0 L, 1 M, 2 Q, 3 H; version 1-40 or 0 for the smallest that holds the data;
    // autoExtend lets a too small requested version grow; mask 0-7 or -1 for the lowest penalty;
    // length 0 (or less) takes the zero-terminated length. False when the text is empty or does
    // not fit; the matrix is then not usable.
    bool EncodeData(int level, int version, bool autoExtend, int mask, const char* text, int length);

    int symbolSize() const { return m_nSymbolSize; }
    int version() const { return m_nVersion; }
    int level() const { return m_nLevel; }
    int maskPattern() const { return m_nMaskingNo; }
    // 1 dark, 0 light; x is the column and y the row from the top-left corner.
    unsigned char module(int x, int y) const { return m_byModuleData[x][y]; }

    // Results, read by the callers directly.
    int m_nLevel;
    int m_nVersion;
    int m_nMaskingNo;
    int m_nSymbolSize;
    unsigned char m_byModuleData[MaxSymbolSize][MaxSymbolSize];

    // Smallest version (in the ranges from the requested version's on) that holds the text, or 0.
    int FindSmallestVersion(int requestedVersion, const unsigned char* text, int length);
    // Segments the text and writes its bits for the character-count widths of `range` (0 for
    // versions 1-9, 1 for 10-26, 2 for 27-40). The number of bits, or -1 when they pass the
    // capacity of version 40.
    int EncodeSourceData(const unsigned char* text, int length, int range);

    // Tables of the standard, by version and level.
    static int totalCodewords(int version);
    static int dataCodewords(int version, int level);
    static int eccCodewordsPerBlock(int version, int level);
    static int blockCount(int version, int level);

private:
    enum class Mode
    {
        Numeric,
        Alphanumeric,
        Byte,
        Kanji
    };
    struct Segment
    {
        Mode mode;
        int start;  // byte offset in the text
        int length; // bytes
    };

    static int rangeOf(int version);
    static int countBits(Mode mode, int range);
    static int characterCount(const Segment& s);
    static int segmentBits(const Segment& s, int range);
    void segmentText(const unsigned char* text, int length, int range);
    void mergeNumericAlphanumeric(int range);
    void joinIntoByteSegments(int range);
    void coalesce();
    bool putBits(uint32_t value, int count);

    void buildCodewords(int version, int level);
    void buildMatrix(int version);
    void placeFunctionPatterns(int version);
    void placeFinder(int cx, int cy);
    void placeAlignment(int cx, int cy);
    void setFunction(int x, int y, bool dark);
    void placeCodewords();
    void applyMask(int mask);
    void placeFormat(int level, int mask);
    void placeVersion(int version);
    int penalty() const;

    const unsigned char* m_text;
    std::vector<Segment> m_segments;
    unsigned char m_bits[MaxDataBits / 8];
    int m_bitCount;
    unsigned char m_codewords[3706]; // data and error-correction codewords, interleaved
    int m_codewordCount;
    unsigned char m_function[MaxSymbolSize][MaxSymbolSize]; // 1 where a function pattern lies
};
