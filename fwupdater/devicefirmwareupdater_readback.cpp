// Proof of the bootloader client's writes: a confirmation ("WR", "WE" with "OK") names no block, so
// what a write confirmed is read back ("RF", "RE", 0x0246) and compared with what was sent, and what
// differs is written again.
#include "devicefirmwareupdater.h"

#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "fwplatform.h"

#include <QDebug>
#include <QVector>

#include <algorithm>
#include <limits>

using namespace BootloaderCodes;

namespace {
// As the request loop's five attempts: the first write and four more.
constexpr int kWrites = 5;

struct MemoryCodes
{
    quint16 write;
    quint16 writeReply;
    quint16 read;
    const char* writeText;
    const char* readText;
    const char* name;
};

MemoryCodes codesOf(int memory)
{
    switch (memory) {
    case 0:
        return {kWriteFlash,       kWriteFlashReply, kReadFlash, "Updating Firmware...",
                "Checking (3)...", "FLASH"};
    case 1:
        return {kWriteEeprom, kWriteEeprom, kReadEeprom, "Updating (2)...", "Checking (2)...", "EEPROM"};
    default:
        return {kWriteQspi, kWriteQspi, kReadQspi, "Updating (1)...", "Checking (1)...", "QSPI"};
    }
}

bool erased(const char* bytes, quint32 n)
{
    return std::all_of(bytes, bytes + n, [](char b) { return quint8(b) == 0xFF; });
}
} // namespace

DeviceFirmwareUpdater::Proof DeviceFirmwareUpdater::ProveWritten(Memory memory, quint32 address, quint32 size,
                                                                 const quint8* expected, quint32 from,
                                                                 int* writesLeft, QVector<qint64>* askedAtUs)
{
    const MemoryCodes codes = codesOf(int(memory));
    from -= from % kBlock;
    if (from >= size)
        return Proof::Written;
    if (askedAtUs)
        askedAtUs->fill(std::numeric_limits<qint64>::max(), int((size + kBlock - 1) / kBlock));
    // Each read of [first, first + length) of the range: when its blocks' proof was asked.
    auto readOf = [askedAtUs](quint32 first) {
        return [askedAtUs, first](quint32 offset, quint32 n, qint64 at) {
            if (!askedAtUs)
                return;
            for (quint32 k = (first + offset) / kBlock; k <= (first + offset + n - 1) / kBlock; ++k)
                (*askedAtUs)[int(k)] = qMin((*askedAtUs)[int(k)], at);
        };
    };
    QByteArray back(int(size), '\0');
    if (!ReadBlocks(codes.read, address + from, size - from, reinterpret_cast<quint8*>(back.data()) + from,
                    QString::fromLatin1(codes.readText), readOf(from))) {
        qDebug().noquote() << QStringLiteral("VERIFICA %1: RILETTURA FALLITA").arg(codes.name);
        return Proof::Failed;
    }
    for (;;) {
        QVector<quint32> differing;
        for (quint32 at = from; at < size; at += kBlock) {
            const quint32 n = qMin(kBlock, size - at);
            if (!std::equal(expected + at, expected + at + n,
                            reinterpret_cast<const quint8*>(back.constData()) + at))
                differing << at;
        }
        if (differing.isEmpty())
            return Proof::Written;
        qDebug().noquote() << QStringLiteral("VERIFICA %1: %2 BLOCCHI DIVERSI, IL PRIMO A %3")
                                  .arg(codes.name)
                                  .arg(differing.size())
                                  .arg(address + differing.first(), 0, 16);
        // Flash takes a block only where it is erased; the EEPROM takes any block again.
        if (memory != Memory::Eeprom) {
            for (quint32 at : qAsConst(differing)) {
                if (!erased(back.constData() + at, qMin(kBlock, size - at)))
                    return Proof::NeedsErase;
            }
        }
        if (*writesLeft <= 0)
            return Proof::Failed;
        // A block that reads back otherwise may be another device's: not written again before the
        // device is proven (identityproof.h, rule P).
        if (!ProveBefore("BLOCCHI DA RISCRIVERE"))
            return Proof::Failed;
        --*writesLeft;
        for (quint32 at : qAsConst(differing)) {
            const quint32 n = qMin(kBlock, size - at);
            if (askedAtUs)
                (*askedAtUs)[int(at / kBlock)] = std::numeric_limits<qint64>::max();
            if (!WriteBlocks(codes.write, codes.writeReply, address + at, n, expected + at,
                             QString::fromLatin1(codes.writeText), false) ||
                !ReadBlocks(codes.read, address + at, n, reinterpret_cast<quint8*>(back.data()) + at,
                            QString::fromLatin1(codes.readText), readOf(at)))
                return Proof::Failed;
        }
    }
}

DeviceFirmwareUpdater::Proof
DeviceFirmwareUpdater::ProveBehindUnconfirmedErase(quint32 address, quint32 size, const quint8* expected,
                                                   int* writesLeft, const QVector<qint64>& askedAtUs)
{
    if (!WaitUntil([this](qint64* dueUs) { return !pMailbox->EraseConfirmationMayCome(dueUs); }))
        return Proof::Failed;
    const qint64 confirmedAt = pMailbox->TakeLateEraseConfirmation();
    if (confirmedAt < 0)
        return Proof::Written;
    // The erase may have run on over blocks read back before its confirmation came (in address order:
    // a prefix of the range, the blocks written again since aside).
    quint32 end = 0;
    for (int k = 0; k < askedAtUs.size(); ++k) {
        if (askedAtUs.at(k) < confirmedAt)
            end = qMin(size, quint32(k + 1) * kBlock);
    }
    qDebug().noquote() << QStringLiteral("CANCELLAZIONE QSPI CONFERMATA DOPO L'INIZIO DELLE SCRITTURE: "
                                         "RILEGGO %1 BYTE")
                              .arg(end);
    return end == 0 ? Proof::Written : ProveWritten(Memory::Qspi, address, end, expected, 0, writesLeft);
}

bool DeviceFirmwareUpdater::WriteProven(Memory memory, quint32 address, quint32 size, const quint8* source,
                                        const std::function<bool()>& erase)
{
    for (int writesLeft = kWrites - 1;;) {
        // A device that took the address unheard while the memory before was read back (every block
        // matching) is seen before this one is written (identityproof.h, rule P).
        if (!ProveBefore("SCRITTURE DI UNA MEMORIA") || !WriteMemory(memory, address, size, source))
            return false;
        QVector<qint64> askedAt;
        Proof proof = ProveWritten(memory, address, size, source, 0, &writesLeft, &askedAt);
        if (proof == Proof::Written && memory == Memory::Qspi)
            proof = ProveBehindUnconfirmedErase(address, size, source, &writesLeft, askedAt);
        switch (proof) {
        case Proof::Written:
            return true;
        case Proof::Failed:
            return false;
        case Proof::NeedsErase:
            break;
        }
        if (writesLeft <= 0 || !erase || !ProveBefore("CANCELLAZIONE PER RISCRIVERE") || !erase())
            return false;
        --writesLeft;
    }
}

bool DeviceFirmwareUpdater::WriteStartWords(quint32 programStart, quint32 stackPointer)
{
    const quint32 eepromSize = DeviceConfs::GetEepromSize();
    const quint8 expected[8] = {quint8(stackPointer >> 24), quint8(stackPointer >> 16),
                                quint8(stackPointer >> 8),  quint8(stackPointer),
                                quint8(programStart >> 24), quint8(programStart >> 16),
                                quint8(programStart >> 8),  quint8(programStart)};
    for (int write = 1;; ++write) {
        const bool startOk = WriteDeviceEepromWord(DeviceConfs::GetProgramStartEepromAddress(), programStart);
        qDebug().noquote() << "PROGRAM START ADDRESS:  " + QString::number(programStart, 16);
        if (!startOk)
            return false;
        FwPlatform::sleepMs(1500);
        const bool stackOk = WriteDeviceEepromWord(DeviceConfs::GetStackPointerEepromAddress(), stackPointer);
        qDebug().noquote() << "STACK POINTER ADDRESS:  " + QString::number(stackPointer, 16);
        if (!stackOk)
            return false;
        FwPlatform::sleepMs(1500);
        quint8 back[8] = {};
        if (!ReadBlocks(kReadEeprom, eepromSize - 8, 8, back, QStringLiteral("Checking (2)...")))
            return false;
        if (std::equal(expected, expected + 8, back))
            return true;
        qDebug() << "VERIFICA EEPROM: PAROLE DI AVVIO DIVERSE";
        if (write >= kWrites || !ProveBefore("PAROLE DI AVVIO DA RISCRIVERE"))
            return false;
    }
}
