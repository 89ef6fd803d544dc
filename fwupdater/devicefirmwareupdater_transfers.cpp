// Memory transfers of the bootloader client: block writes and reads of the three memories, the
// EEPROM word, the firmware write, and the QSPI erase and file-system update.
#include "devicefirmwareupdater.h"

#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "fwplatform.h"
#include "tzfsimage.h"

#include <QDebug>
#include <QMutexLocker>
#include <QVector>

using namespace BootloaderCodes;

namespace {
constexpr int kQspiCheckSize = 8192;

quint32 readLe32(const quint8* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// For a run of blocks this thread reads the link's socket itself: each reply wakes it directly.
class BorrowedReading
{
public:
    explicit BorrowedReading(BootloaderMailbox* mailbox) : m_mailbox(mailbox) { m_mailbox->BorrowReading(); }
    ~BorrowedReading() { m_mailbox->ReturnReading(); }
    BorrowedReading(const BorrowedReading&) = delete;
    BorrowedReading& operator=(const BorrowedReading&) = delete;

private:
    BootloaderMailbox* m_mailbox;
};
} // namespace

bool DeviceFirmwareUpdater::WriteBlocks(quint16 code, quint16 replyCode, quint32 address, quint32 size,
                                        const quint8* source, const QString& progressText,
                                        bool pauseBeforeLast)
{
    const quint32 full = size / kBlock;
    const BorrowedReading reading(pMailbox);
    // A confirmed block's progress report is made while the next block is on its way: the host's
    // answer and the device's overlap, and the next block still goes out only after this one was
    // confirmed.
    int reported = -1;
    auto reportUpTo = [&](int k) {
        for (; reported < k; ++reported)
            Progress(int(full), reported + 1, progressText);
    };
    for (quint32 k = 0; k < full; ++k) {
        const qsizetype at = qsizetype(kBlock) * k;
        const QByteArray datagram = DataRequest(code, address + kBlock * k, source + at, kBlock);
        if (!Exchange(datagram, replyCode, true, 2000, 5, nullptr, [&]() { reportUpTo(int(k) - 1); }))
            return false;
    }
    reportUpTo(int(full) - 1);
    if (pauseBeforeLast)
        FwPlatform::sleepMs(100);
    const quint32 rest = size % kBlock;
    if (rest == 0)
        return true;
    const QByteArray datagram =
        DataRequest(code, address + kBlock * full, source + qsizetype(kBlock) * full, rest);
    return Exchange(datagram, replyCode, true, 2000, 5);
}

bool DeviceFirmwareUpdater::ReadChunk(quint16 code, quint32 address, quint32 n, quint8* destination,
                                      const std::function<void()>& inFlight)
{
    // The mailbox hands over only what the read proof takes for this request's answer, or a reply
    // that ends the read.
    const auto judge = [this](const BootloaderCommand&) {
        return pMailbox->ReadAnswered() ? Verdict::Take : Verdict::Fail;
    };
    BootloaderCommand reply;
    const bool exchanged =
        Exchange(Request(code, address, n).ToByteArray(), code, true, 2000, 5, &reply, inFlight, judge);
    pMailbox->EndRead();
    if (!exchanged || !pMailbox->ReadsTrusted() || reply.GetDataLength() != n + 2)
        return false;
    // Exactly the block and its CRC (low byte first), for every block, the last one too.
    const quint8* bytes = reply.GetData();
    const quint16 stored = quint16(bytes[n] | (quint16(bytes[n + 1]) << 8));
    if (BootloaderCommand::CalculateCrc16(quint16(n), 0, bytes) != stored)
        return false;
    std::copy(bytes, bytes + n, destination);
    return true;
}

bool DeviceFirmwareUpdater::WaitUntil(const std::function<bool(qint64*)>& ready)
{
    for (;;) {
        if (m_stopRequested)
            return false;
        // The wait ends only on the predicate's own word: a clock read here, later than its own,
        // could find its time come while it found nothing ready (a read of 0 bytes).
        qint64 dueUs = 0;
        if (ready(&dueUs))
            return true;
        // Bounded by the horizon; a stop ends it within a step. What comes meanwhile is judged at each
        // step (when the client reads the socket), not only at the next send.
        const qint64 waitMs = (dueUs - FwPlatform::nowUs() + 999) / 1000;
        FwPlatform::pauseMs(ulong(qBound<qint64>(0, waitMs, 20)));
        pMailbox->ReadWhilePaused();
    }
}

bool DeviceFirmwareUpdater::WaitForQuietLength(quint16 code, quint32 remaining, quint32* length)
{
    return WaitUntil([&](qint64* dueUs) {
        *length = pMailbox->PickReadLength(code, remaining, dueUs);
        return *length > 0;
    });
}

bool DeviceFirmwareUpdater::WaitForQuietWrite(const QByteArray& request)
{
    return WaitUntil([&](qint64* dueUs) { return pMailbox->WriteMayGo(request, dueUs); });
}

bool DeviceFirmwareUpdater::WaitForReadsSettled()
{
    const BorrowedReading reading(pMailbox);
    const bool settled = WaitUntil([&](qint64* dueUs) { return pMailbox->ReadsSettled(dueUs); });
    pMailbox->ReadWhilePaused();
    return settled;
}

bool DeviceFirmwareUpdater::ReadBlocks(quint16 code, quint32 address, quint32 size, quint8* destination,
                                       const QString& progressText,
                                       const std::function<void(quint32, quint32, qint64)>& asked)
{
    const quint32 full = size / kBlock;
    const BorrowedReading reading(pMailbox);
    if (!pMailbox->ReadsTrusted()) {
        qDebug() << "LETTURE NON PIU' PROVATE IN QUESTA SESSIONE";
        return false;
    }
    // Each 1024-byte block is reported once it is stored, while the next request is on its way.
    int reported = -1;
    auto reportUpTo = [&](int k) {
        for (; reported < k; ++reported)
            Progress(int(full), reported + 1, progressText);
    };
    for (quint32 done = 0; done < size;) {
        quint32 n = 0;
        if (!WaitForQuietLength(code, size - done, &n))
            return false;
        const int stored = int(qMin(done / kBlock, full)) - 1;
        if (asked)
            asked(done, n, FwPlatform::nowUs());
        if (!ReadChunk(code, address + done, n, destination + done, [&]() { reportUpTo(stored); }))
            return false;
        done += n;
    }
    reportUpTo(int(full) - 1);
    return true;
}

bool DeviceFirmwareUpdater::WriteMemory(Memory memory, quint32 address, quint32 size, const quint8* source)
{
    switch (memory) {
    case Memory::Flash:
        return WriteBlocks(kWriteFlash, kWriteFlashReply, address, size, source,
                           QStringLiteral("Updating Firmware..."), false);
    case Memory::Eeprom:
        return DeviceConfs::GetEepromSize() >= size &&
               WriteBlocks(kWriteEeprom, kWriteEeprom, address, size, source,
                           QStringLiteral("Updating (2)..."), true);
    case Memory::Qspi:
        return DeviceConfs::GetExternalFlashSize() >= size &&
               WriteBlocks(kWriteQspi, kWriteQspi, address, size, source, QStringLiteral("Updating (1)..."),
                           true);
    }
    return false;
}

// A confirmation names no block: every write is read back and compared. With no erase at hand, a
// programmed flash block that differs fails the write.
bool DeviceFirmwareUpdater::WriteDeviceFlash(const quint8* image, quint32 size)
{
    return WriteProven(Memory::Flash, DeviceConfs::GetFlashStartAddress(), size, image, nullptr);
}

bool DeviceFirmwareUpdater::WriteDeviceEeprom(quint32 address, quint32 size, const quint8* source)
{
    return WriteProven(Memory::Eeprom, address, size, source, nullptr);
}

bool DeviceFirmwareUpdater::WriteDeviceQspi(quint32 address, quint32 size, const quint8* source)
{
    return WriteProven(Memory::Qspi, address, size, source, nullptr);
}

bool DeviceFirmwareUpdater::ReadDeviceFlash(quint32 address, quint32 size, quint8* destination)
{
    if (DeviceConfs::GetFlashSize() < size)
        return false;
    return ReadBlocks(kReadFlash, address, size, destination, QStringLiteral("Checking (3)..."));
}

bool DeviceFirmwareUpdater::ReadDeviceEeprom(quint32 address, quint32 size, quint8* destination)
{
    if (DeviceConfs::GetEepromSize() < size)
        return false;
    return ReadBlocks(kReadEeprom, address, size, destination, QStringLiteral("Checking (2)..."));
}

bool DeviceFirmwareUpdater::ReadDeviceQspi(quint32 address, quint32 size, quint8* destination)
{
    if (DeviceConfs::GetExternalFlashSize() < size)
        return false;
    return ReadBlocks(kReadQspi, address, size, destination, QStringLiteral("Checking (1)..."));
}

bool DeviceFirmwareUpdater::WriteDeviceEepromWord(quint32 address, quint32 value)
{
    const quint8 bytes[4] = {quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value)};
    return Exchange(DataRequest(kWriteEeprom, address, bytes, 4), kWriteEeprom, true, 2000, 5);
}

bool DeviceFirmwareUpdater::WriteDeviceFirmware(const quint8* image, quint32 size, QString* errorText)
{
    auto fail = [errorText](int step) {
        if (errorText)
            *errorText = QStringLiteral("Error writing firmware (%1)").arg(step);
        return false;
    };
    // The start words come from the image's first eight bytes: a shorter image cannot be started.
    if (size < 8 || DeviceConfs::GetEepromSize() < 8)
        return fail(1);
    const quint32 a0 = DeviceConfs::GetFlashStartAddress();
    // An erase destroys the most: the device is proven right before it (identityproof.h, rule P).
    if (!ProveIdentity() || !EraseDeviceFlash(a0, a0 + size))
        return fail(1);
    // The device starts the firmware only once the start words are there: the flash is proven first.
    if (!WriteProven(Memory::Flash, a0, size, image, [&]() { return EraseDeviceFlash(a0, a0 + size); }))
        return fail(2);
    FwPlatform::sleepMs(1500);
    // A read reply of the session that the proof cannot explain (it may come after the read-back's
    // last block) leaves the flash unproven: no start words in front of it. The fixed pause alone
    // does not cover the copies of the read-back's answers (a shortened one, a host slow to read).
    if (!WaitForReadsSettled() || !pMailbox->ReadsTrusted())
        return fail(2);
    // The start words make the device run the flash: only to the device just proven (rule P).
    if (!ProveIdentity() || !WriteStartWords(readLe32(image + 4) - 1, readLe32(image)))
        return fail(3);
    return true;
}

bool DeviceFirmwareUpdater::EraseAllDeviceQspi()
{
    qDebug() << "DeviceFirmwareUpdater::EraseAllDeviceQspi()";
    FwPlatform::sleepMs(10);
    ResetArpTable();
    const QByteArray request = Request(kEraseQspi, 0, 0).ToByteArray();
    // From the request on, the erase may be running: the check's reads may see either side of it.
    struct Changing
    {
        BootloaderMailbox* mailbox;
        ~Changing() { mailbox->SetMemoryChanging(kReadQspi, false); }
    } changing{pMailbox};
    pMailbox->SetMemoryChanging(kReadQspi, true);
    for (int pass = 1; pass <= 2; ++pass) {
        if (!WritesAllowed() || !WaitForQuietWrite(request))
            return false;
        Send(request, kEraseQspi);
        BootloaderCommand reply;
        bool arrived = false;
        // Not awaited on once a device announced itself during the session: nothing it says is proven.
        for (int i = 0; i < 80 && !arrived && !pMailbox->AnnouncedDuringSession(); ++i) {
            Progress(80, i, QStringLiteral("Initializing..."));
            QMutexLocker lock(&WaitMutex);
            arrived = pMailbox->WaitForReply(FwPlatform::scaledTimeout(1000), &reply);
        }
        if (arrived && reply.GetCommandArrayCmd() == kEraseQspi && reply.IsStatusOk())
            return true;
        QVector<quint8> start(kQspiCheckSize, 0);
        if (!ReadDeviceQspi(0, kQspiCheckSize, start.data())) {
            qDebug() << "NON SONO RIUSCITO A LEGGERE LA QSPI";
            return false;
        }
        if (std::all_of(start.cbegin(), start.cend(), [](quint8 b) { return b == 0xFF; })) {
            qDebug()
                << "SEMBRA CHE NON HO RICEVUTO UNA RISPOSTA AL COMANDO DI CANCELLAZIONE QSPI, MA COMUNQUE "
                   "L'HO CANCELLATA (HO VERIFICATO E CONTIENE 0xFF ALMENO NELLA PARTE INIZIALE)";
            return true;
        }
        qDebug() << "SEMBRA CHE NON HO RICEVUTO UNA RISPOSTA AL COMANDO DI CANCELLAZIONE QSPI, E NON L'HO "
                    "CANCELLATA (PROBABILMENTE NON E' STATA RECAPITATO IL COMANDO, RITRASMETTO IL COMANDO";
        if (pass == 2)
            return false;
        ResetArpTable();
        FwPlatform::sleepMs(100);
        qDebug().noquote() << QStringLiteral("RITRASMISSIONE COMANDO (1)");
    }
    return false;
}

bool DeviceFirmwareUpdater::UpdateDeviceQspi(const quint8* packageImage, quint32 packageSize,
                                             QString* errorText)
{
    qDebug() << "DeviceFirmwareUpdater::UpdateDeviceQspi";
    const quint32 n = DeviceConfs::GetExternalFlashSize();
    qDebug() << "       INIZIO: LETTURA DI TUTTA LA QSPI DEL DISPOSITIVO";
    QByteArray deviceBytes;
    if (!SizeBuffer(&deviceBytes, n) ||
        !ReadDeviceQspi(0, n, reinterpret_cast<quint8*>(deviceBytes.data()))) {
        if (errorText)
            *errorText = QStringLiteral("Error reading settings from device (1)");
        return false;
    }
    qDebug() << "       FINE: LETTURA DI TUTTA LA QSPI DEL DISPOSITIVO";

    // A device flash without a valid file system (blank, damaged) holds no files to keep; the
    // lookups stay within the bytes read.
    TzfsImage device;
    device.Format();
    device.SetImage(deviceBytes);
    TzfsImage package;
    package.Format();
    package.SetImage(QByteArray(reinterpret_cast<const char*>(packageImage), int(packageSize)));
    TzfsImage composed;
    composed.Format();

    qDebug() << "INIZIO: COMPOSIZIONE NUOVO FILESYSTEM";
    const int count = package.UsableFileCount();
    for (int i = 0; i < count; ++i) {
        const QString name = package.GetFileName(i);
        qDebug().noquote() << "FILE " + name + " TROVATO NEL PACCHETTO DI AGGIORNAMENTO..";
        const int j = device.IndexOfFile(name);
        if (j >= 0) {
            qDebug()
                << "   GIA' PRESENTE NEL DISPOSITIVO, NON LO TOCCO E LASCIO QUELLO ORIGINALE DEL DISPOSITIVO";
            composed.AddFile(device.GetFileEntry(j), device.GetFileEntrySize(j));
        } else if (package.GetFileEntry(i)) {
            qDebug() << "   NON PRESENTE NEL DISPOSITIVO, LO AGGIUNGO";
            composed.AddFile(package.GetFileEntry(i), package.GetFileEntrySize(i));
        }
    }
    qDebug() << "FINE:   COMPOSIZIONE NUOVO FILESYSTEM";
    // Found out before the erase: an image that does not fit would leave the device without files.
    if (quint32(composed.GetImageSize()) > n) {
        qDebug() << "NUOVO FILESYSTEM PIU' GRANDE DELLA QSPI";
        if (errorText)
            *errorText = QStringLiteral("Error initialising and updating device settings(1)");
        return false;
    }
    qDebug() << "  ";
    qDebug() << "INIZIO:   CANCELLAZIONE QSPI DISPOSITIVO";
    if (!EraseAllDeviceQspi()) {
        if (errorText)
            *errorText = QStringLiteral("Error initialising and updating device settings(1)");
        return false;
    }
    qDebug() << "FINE:     CANCELLAZIONE QSPI DISPOSITIVO";
    qDebug() << "  ";
    qDebug() << "  ";
    const QByteArray image = composed.GetImage();
    qDebug() << "INIZIO:   SCRITTURA QSPI DISPOSITIVO";
    if (!WriteProven(Memory::Qspi, 0, quint32(image.size()),
                     reinterpret_cast<const quint8*>(image.constData()),
                     [this]() { return EraseAllDeviceQspi(); })) {
        if (errorText)
            *errorText = QStringLiteral("Error initialising and updating device settings(1)");
        return false;
    }
    qDebug() << "FINE:     SCRITTURA QSPI DISPOSITIVO";
    return true;
}
