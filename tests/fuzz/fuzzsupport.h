#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// A broken invariant ends the run: libFuzzer keeps the input as a crash, and the replay test fails.
#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzSupport::fail(__FILE__, __LINE__, #condition, (what));                                       \
    } while (0)

namespace FuzzSupport {

[[noreturn]] void fail(const char* file, int line, const char* condition, const QString& what);

// One application object for the process, with the program's debug output dropped (the code under
// test logs every refused input). The GUI one runs on the offscreen platform.
void ensureCoreApplication();
void ensureGuiApplication();
// A scratch folder of this process, removed at exit.
QString scratchFolder();
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// CRC-16/XMODEM (polynomial 0x1021, start 0), written here from the formats' description so that
// the harnesses check the code under test against a computation of their own.
quint16 crc16Xmodem(const char* data, qint64 length);
inline quint16 crc16Xmodem(const QByteArray& bytes)
{
    return crc16Xmodem(bytes.constData(), bytes.size());
}

// Reads a fuzz input front to back; past its end every read gives zeros or an empty array.
class Input
{
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    size_t remaining() const { return atEnd() ? 0 : m_size - m_at; }
    quint8 u8();
    quint16 u16(); // little-endian
    quint32 u32(); // little-endian
    bool flag() { return (u8() & 1) != 0; }
    QByteArray bytes(size_t count);
    QByteArray rest();

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace FuzzSupport
