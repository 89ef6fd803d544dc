// Intel HEX firmware files: the decoder, then the HEX update procedure against a simulated
// bootloader for every file the decoder takes.
//
// Invariants: a refused file keeps the previous result; a decoded file holds at most 3,000,000 data
// bytes and its image puts the last value given for every address at that address. With the flash
// from 08000000 up to (not including) 08010000: a file with a byte outside that range is refused
// before the device's flash is erased or written; a file the procedure takes ends with exactly its
// bytes in the device's flash.
#include "fuzzsupport.h"
#include "fwprocedurerig.h"

#include "fwupdater/intel_hex_filedecoder.h"

#include <QDebug>
#include <QHash>

namespace {

// :020000040800F2 :0400000001020304F2 :00000001FF
const QByteArray kKnownGood = ":020000040800F2\n:0400000001020304F2\n:00000001FF\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    const QByteArray file(reinterpret_cast<const char*>(data), int(size));
    Intel_Hex_FileDecoder decoder;
    FUZZ_CHECK(decoder.DecodeHexFile(reinterpret_cast<const unsigned char*>(kKnownGood.constData()),
                                     uint32_t(kKnownGood.size())),
               "the known-good file");
    FUZZ_CHECK(decoder.HexFileBytesCount() == 4 && decoder.GetHexFileMinAddress() == 0x08000000,
               "known-good file decoded");
    const QVector<HexFileByte> before = decoder.HexFileBytes();
    const bool ok = decoder.DecodeHexFile(data, uint32_t(size));
    if (!ok) {
        FUZZ_CHECK(decoder.HexFileBytesCount() == 4, "a refused file changed the decoded bytes");
        const QVector<HexFileByte>& now = decoder.HexFileBytes();
        for (int i = 0; i < 4; ++i)
            FUZZ_CHECK(now.at(i).Address == before.at(i).Address && now.at(i).Value == before.at(i).Value,
                       "a refused file changed the decoded bytes");
        return 0;
    }
    FUZZ_CHECK(decoder.HexFileBytesCount() <= 3000000u, "more than 3,000,000 data bytes taken");
    if (decoder.HexFileBytesCount() == 0)
        return 0;
    const quint32 min = decoder.GetHexFileMinAddress();
    const quint32 max = decoder.GetHexFileMaxAddress();
    QHash<quint32, quint8> last;
    for (const HexFileByte& b : decoder.HexFileBytes()) {
        FUZZ_CHECK(b.Address >= min && b.Address <= max, "a byte outside the decoder's own range");
        last.insert(b.Address, b.Value);
    }
    if (quint64(max) - min < 0x100000) {
        const QByteArray image = decoder.BuildImage(min);
        FUZZ_CHECK(image.size() == int(max - min + 1), "image size");
        for (auto it = last.cbegin(); it != last.cend(); ++it)
            FUZZ_CHECK(quint8(image.at(int(it.key() - min))) == it.value(), "image byte at its address");
    }

    const FwProcedureRig::Outcome outcome =
        FwProcedureRig::update(QStringLiteral("firmware.hex"), file, false);
    FUZZ_CHECK(!outcome.timedOut, "the update procedure did not end");
    if (qEnvironmentVariableIsSet("LUMAQ_FUZZ_VERBOSE"))
        qInfo().noquote() << "update:" << outcome.result << outcome.changes << outcome.status;
    const bool fits = min >= FwProcedureRig::FlashStart && max < FwProcedureRig::FlashEnd;
    if (!fits) {
        FUZZ_CHECK(!outcome.result, "a file outside the flash was taken");
        FUZZ_CHECK(
            outcome.changes == 0,
            QStringLiteral("a file with bytes from %1 to %2 reached the device's flash before it was refused")
                .arg(min, 8, 16, QLatin1Char('0'))
                .arg(max, 8, 16, QLatin1Char('0')));
        return 0;
    }
    if (!outcome.result) {
        FUZZ_CHECK(outcome.changes == 0, "a refused file reached the device's flash");
        return 0;
    }
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        FUZZ_CHECK(quint8(outcome.flash.at(int(it.key() - FwProcedureRig::FlashStart))) == it.value(),
                   QStringLiteral("flash byte at %1 after a completed update")
                       .arg(it.key(), 8, 16, QLatin1Char('0')));
    return 0;
}
