/*
 * Ends the process on a broken check, sets up the one Qt application object, keeps a scratch
 * folder and cuts fuzz input into values. The multi-byte reads of Input are built on u8() and
 * bytes(), which alone move m_at, so a short input runs out quietly instead of being read past its
 * end.
 */
#include "fuzzsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Qt keeps references to argc and argv, so they must live as long as the application object.
int g_argc = 1;
char g_name[] = "lumaq-fuzz";
char* g_argv[] = {g_name, nullptr};

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

std::unique_ptr<QTemporaryDir>& scratch()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

namespace FuzzSupport {

void fail(const char* file, int line, const char* condition, const QString& what)
{
    std::fprintf(stderr, "FUZZ INVARIANT BROKEN at %s:%d: %s\n  %s\n", file, line, condition,
                 qPrintable(what));
    std::fflush(stderr);
    std::abort();
}

void ensureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("LUMAQ_FUZZ_VERBOSE"))
        qInstallMessageHandler(quietHandler);
    new QCoreApplication(g_argc, g_argv);
}

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LUMAQ_FUZZ_VERBOSE"))
        qInstallMessageHandler(quietHandler);
    new QApplication(g_argc, g_argv);
}

QString scratchFolder()
{
    if (!scratch()) {
        scratch() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumaq-fuzz-XXXXXX"));
        // Registered after the static pointer is constructed, so it runs before that pointer's own
        // destructor and finds it intact.
        std::atexit([] { scratch().reset(); });
    }
    return scratch()->path();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 crc16Xmodem(const char* data, qint64 length)
{
    quint16 crc = 0;
    for (qint64 i = 0; i < length; ++i) {
        // Each byte enters at the top of the register: a lone 0x01 gives 0x0100, seven shifts make
        // it 0x8000, and the eighth yields 0x1021.
        crc = quint16(crc ^ (quint16(quint8(data[i])) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

quint8 Input::u8()
{
    return atEnd() ? 0 : m_data[m_at++];
}

quint16 Input::u16()
{
    // Read in its own statement because the operands of | have no fixed order. A last single byte
    // 0x34 gives 0x0034.
    const quint16 low = u8();
    return quint16(low | (quint16(u8()) << 8));
}

quint32 Input::u32()
{
    const quint32 low = u16();
    return low | (quint32(u16()) << 16);
}

QByteArray Input::bytes(size_t count)
{
    // With 3 bytes left, bytes(10) gives those 3.
    const size_t n = qMin(count, remaining());
    const QByteArray out(reinterpret_cast<const char*>(m_data + m_at), int(n));
    m_at += n;
    return out;
}

QByteArray Input::rest()
{
    return bytes(remaining());
}

} // namespace FuzzSupport
