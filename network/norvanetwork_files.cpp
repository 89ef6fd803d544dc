// A device's setting files: whole-file reads and writes over the device protocol (1 KB chunks) or,
// on the RPI models, by FTP; the device's file list and its QSPI area.
#include "norvanetwork.h"

#include "command.h"
#include "norvaftpclient.h"

#include "common/devicetextcodec.h"
#include "common/genlib_firmware.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMap>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr uint32_t kRefused = 0xFFFFFFFFu;
// A device's file system holds at most 511 files; a larger count is no list but damage, and asking
// for each entry would keep the worker busy for days.
constexpr uint32_t kMaxDeviceFiles = 511;

unsigned short crcOf(const char* data, int length)
{
    return GENLIB__Crc16(static_cast<unsigned short>(length), 0, data);
}

// The device's answer to an open (and to the RPI preparation and completion frames).
std::function<bool(const Command&)> openAccepted(unsigned short deviceId)
{
    return [deviceId](const Command& a) {
        return a.GetSourceDeviceID() == deviceId && a.GetParam1() != kRefused && a.GetParam2() != kRefused;
    };
}

std::function<bool(const Command&)> sameParameters(unsigned short deviceId, uint32_t param1, uint32_t param2)
{
    return [deviceId, param1, param2](const Command& a) {
        return a.GetSourceDeviceID() == deviceId && a.GetParam1() == param1 && a.GetParam2() == param2;
    };
}

QByteArray headerWith(unsigned short deviceId, unsigned short code, uint32_t param1, uint32_t param2)
{
    Command frame;
    frame.Build_Generic(deviceId, code);
    frame.SetParam1(param1);
    frame.SetParam2(param2);
    return frame.ToByteArray();
}

// The open frame with the name block; `mode` 1 asks an RPI device to prepare the file for an FTP
// download. The answer carries the handle and the file's length.
// Which bytes of the QSPI area have arrived: disjoint ranges, neighbours merged.
class AreaCoverage
{
public:
    // Takes [begin, end) when none of it has arrived yet; false for a range that overlaps.
    bool take(uint32_t begin, uint32_t end)
    {
        const uint32_t length = end - begin;
        auto next = m_ranges.lowerBound(begin);
        if (next != m_ranges.end() && next.key() < end)
            return false;
        if (next != m_ranges.begin()) {
            auto previous = std::prev(next);
            if (previous.value() > begin)
                return false;
            if (previous.value() == begin) {
                begin = previous.key();
                m_ranges.erase(previous);
            }
        }
        if (next != m_ranges.end() && next.key() == end) {
            end = next.value();
            m_ranges.erase(next);
        }
        m_ranges.insert(begin, end);
        m_covered += length;
        return true;
    }
    uint32_t covered() const { return m_covered; }

private:
    QMap<uint32_t, uint32_t> m_ranges; // begin -> end
    uint32_t m_covered = 0;
};

NorvaNetwork::Request openRequest(unsigned short deviceId, const QString& deviceIp, uint32_t mode,
                                  const QByteArray& nameBlock)
{
    return NorvaNetwork::deviceRequest(headerWith(deviceId, Command::FileOpen, mode, 0) + nameBlock, deviceIp,
                                       Command::FileOpen, 3000, openAccepted(deviceId));
}

} // namespace

bool NorvaNetwork::BuildFileNameBlock(const QString& FileName, QByteArray* block)
{
    // A name must leave room for its terminating NUL inside the block.
    if (!block || FileName.isEmpty() || FileName.size() >= FileNameBlockSize)
        return false;
    // A name the devices' code page cannot carry would reach another file.
    if (!DeviceTextCodec::canCarry(FileName))
        return false;
    QByteArray names(FileNameBlockSize, '\0');
    const QByteArray bytes = DeviceTextCodec::toDevice(FileName);
    names.replace(0, bytes.size(), bytes);
    const unsigned short crc = crcOf(names.constData(), names.size());
    names.append(char(crc >> 8));
    names.append(char(crc & 0xFF));
    *block = names;
    return true;
}

int NorvaNetwork::WriteFileToDevice(unsigned short DeviceID, const QString& FileName,
                                    const QByteArray& FileContent, bool bShowProgressDialog,
                                    unsigned char WindowID)
{
    if (IsDeviceIdAmbiguous(DeviceID, "WriteFileToDevice"))
        return 1;
    if (IsRpiModel(m_devices->GetDeviceParameterModelID(DeviceID)))
        return WriteFileToDeviceRpi(DeviceID, FileName, FileContent, bShowProgressDialog, WindowID);

    qDebug() << QStringLiteral("NorvaNetwork::WriteFileToDevice ") + FileName;
    const bool show = bShowProgressDialog;
    if (show)
        CloseProgress(WindowID);
    m_fileBuffer = FileContent;
    QByteArray nameBlock;
    if (!BuildFileNameBlock(FileName, &nameBlock)) {
        qDebug() << "NorvaNetwork::WriteFileToDevice: file name refused" << FileName;
        return 1;
    }
    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);

    Command answer;
    if (!RunRequest(openRequest(DeviceID, deviceIp, 0, nameBlock), &answer))
        return 1;
    const uint32_t handle = answer.GetParam1();
    const uint32_t deviceLength = answer.GetParam2();
    const uint32_t length = uint32_t(FileContent.size());
    if (deviceLength != length)
        return 2;
    PlatformDelay::sleepMs(10);

    const QString label = tr("Saving Settings..");
    auto finish = [&](int result) {
        if (show)
            CloseProgress(WindowID);
        return result;
    };
    const uint32_t fullChunks = length / FileChunkSize;
    const uint32_t rest = length % FileChunkSize;
    auto writeChunk = [&](uint32_t offset, uint32_t chunkLength) {
        const uint32_t param1 = (handle << 16) + chunkLength; // the handle keeps its low 16 bits only
        const char* data = FileContent.constData() + offset;
        const unsigned short crc = crcOf(data, int(chunkLength));
        QByteArray datagram = headerWith(DeviceID, Command::FileWriteChunk, param1, offset) +
                              QByteArray(data, int(chunkLength));
        datagram.append(char(crc >> 8));
        datagram.append(char(crc & 0xFF));
        return RunRequest(deviceRequest(datagram, deviceIp, Command::FileWriteChunk, 1000,
                                        sameParameters(DeviceID, param1, offset)));
    };
    for (uint32_t k = 0; k < fullChunks; ++k) {
        if (!writeChunk(k * FileChunkSize, FileChunkSize))
            return finish(3);
        if (show)
            ShowProgress(WindowID, label, 0, fullChunks, k);
    }
    if (rest > 0 && !writeChunk(fullChunks * FileChunkSize, rest))
        return finish(3);
    PlatformDelay::sleepMs(50);

    if (!RunRequest(deviceRequest(headerWith(DeviceID, Command::FileClose, handle, length), deviceIp,
                                  Command::FileClose, 20000, sameParameters(DeviceID, handle, length))))
        return finish(4);
    return finish(0);
}

int NorvaNetwork::WriteFileToDeviceRpi(unsigned short DeviceID, const QString& FileName,
                                       const QByteArray& FileContent, bool bShowProgressDialog,
                                       unsigned char WindowID)
{
    qDebug() << QStringLiteral("NorvaNetwork::WriteFileToDeviceRpi ") + FileName;
    const bool show = bShowProgressDialog;
    if (show)
        CloseProgress(WindowID);
    m_fileBuffer = FileContent;
    QByteArray nameBlock;
    if (!BuildFileNameBlock(FileName, &nameBlock) || !NorvaFtpClient::isAcceptableRemoteName(FileName)) {
        qDebug() << "NorvaNetwork::WriteFileToDeviceRpi: file name refused" << FileName;
        return 3;
    }
    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);

    if (!RunRequest(deviceRequest(
            headerWith(DeviceID, Command::FileWriteChunk, 0, 0), deviceIp, Command::FileWriteChunk, 3000,
            [DeviceID](const Command& a) { return a.GetSourceDeviceID() == DeviceID; })))
        return 3;

    auto finish = [&](int result) {
        if (show)
            CloseProgress(WindowID);
        return result;
    };
    if (!emit UploadFile_ViaFtp_FromBuffer(deviceIp, QString(), QString(), m_ftpPort, FileName, FileContent,
                                           0, false, false))
        return finish(4);

    // The file counts as written once uploaded, whatever the device says to the completion; a device
    // that does not answer it is not asked for the file back either.
    if (!RunRequest(openRequest(DeviceID, deviceIp, 0, nameBlock)))
        return finish(0);
    // A server that ends the session early can leave a "successful" upload of part of the file. The
    // device that took the file gives it back the way every download goes, prepared first.
    QByteArray stored;
    if (!fetchFileRpi(DeviceID, deviceIp, FileName, nameBlock, &stored) || stored != FileContent) {
        qDebug() << "NorvaNetwork::WriteFileToDeviceRpi: the device holds another" << FileName
                 << "than was sent" << stored.size() << FileContent.size();
        return finish(4);
    }
    return finish(0);
}

bool NorvaNetwork::ReadFileFromDevice(unsigned short DeviceID, const QString& FileName,
                                      bool bShowProgressDialog, unsigned char WindowID)
{
    if (IsDeviceIdAmbiguous(DeviceID, "ReadFileFromDevice")) {
        CloseProgress(2);
        return false;
    }
    if (IsRpiModel(m_devices->GetDeviceParameterModelID(DeviceID))) {
        qDebug() << QString(142, QLatin1Char('-'));
        return ReadFileFromDeviceRpi(DeviceID, FileName, bShowProgressDialog, WindowID);
    }

    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    const bool show = bShowProgressDialog;
    const QString label = tr("Reading Settings..");
    if (show) {
        CloseProgress(WindowID);
        ShowProgress(WindowID, label, 0, 100, 1);
    }
    QByteArray nameBlock;
    if (!BuildFileNameBlock(FileName, &nameBlock)) {
        qDebug() << "NorvaNetwork::ReadFileFromDevice: file name refused" << FileName;
        return fileReadFailed(show, WindowID);
    }

    Command answer;
    if (!RunRequest(openRequest(DeviceID, deviceIp, 0, nameBlock), &answer))
        return fileReadFailed(show, WindowID);
    const uint32_t handle = answer.GetParam1();
    const uint32_t length = answer.GetParam2();
    if (length > MaxDeviceFileLength) {
        qDebug() << "NorvaNetwork::ReadFileFromDevice: file length refused" << FileName << length;
        return fileReadFailed(show, WindowID);
    }
    PlatformDelay::sleepMs(10);

    // Collected apart: the file buffer keeps its previous content unless the whole file arrives.
    QByteArray data;
    data.reserve(int(length));
    const uint32_t fullChunks = length / FileChunkSize;
    const uint32_t rest = length % FileChunkSize;
    const uint32_t chunks = fullChunks + (rest > 0 ? 1 : 0);
    for (uint32_t k = 0; k < chunks; ++k) {
        const uint32_t offset = k * FileChunkSize;
        const uint32_t chunkLength = k < fullChunks ? FileChunkSize : rest;
        const uint32_t param1 = (handle << 16) + chunkLength;
        Command chunk;
        if (!RunRequest(deviceRequest(headerWith(DeviceID, Command::FileReadChunk, param1, offset), deviceIp,
                                      Command::FileReadChunk, 1000, sameParameters(DeviceID, param1, offset)),
                        &chunk)) {
            if (show)
                CloseProgress(WindowID);
            return false;
        }
        // Exactly the chunk and its CRC (low byte first), the last chunk as well.
        if (chunk.PayloadLength() != chunkLength + 2) {
            qDebug() << "NorvaNetwork::ReadFileFromDevice: chunk of" << chunk.PayloadLength()
                     << "bytes, expected" << chunkLength + 2;
            return fileReadFailed(show, WindowID);
        }
        const char* bytes = reinterpret_cast<const char*>(chunk.Payload());
        const unsigned short received = static_cast<unsigned short>(chunk.Payload()[chunkLength] |
                                                                    (chunk.Payload()[chunkLength + 1] << 8));
        if (crcOf(bytes, int(chunkLength)) != received) {
            qDebug() << "NorvaNetwork::ReadFileFromDevice: CHECKSUM ERRATO" << FileName << offset;
            return fileReadFailed(show, WindowID);
        }
        data.append(bytes, int(chunkLength));
        if (show && k < fullChunks)
            ShowProgress(WindowID, label, 0, fullChunks, k);
    }
    m_fileBuffer = data;
    if (show)
        CloseProgress(WindowID);
    return true;
}

bool NorvaNetwork::ReadFileFromDeviceRpi(unsigned short DeviceID, const QString& FileName,
                                         bool bShowProgressDialog, unsigned char WindowID)
{
    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    qDebug() << QStringLiteral("NorvaNetwork::ReadFileFromDeviceRpi LEGGO: ") + FileName +
                    QStringLiteral("....");
    const bool show = bShowProgressDialog;
    if (show) {
        CloseProgress(WindowID);
        ShowProgress(WindowID, tr("Reading Settings.."), 0, 100, 1);
    }
    QByteArray nameBlock;
    if (!BuildFileNameBlock(FileName, &nameBlock) || !NorvaFtpClient::isAcceptableRemoteName(FileName)) {
        qDebug() << "NorvaNetwork::ReadFileFromDeviceRpi: file name refused" << FileName;
        return fileReadFailed(show, WindowID);
    }

    QByteArray data;
    if (!fetchFileRpi(DeviceID, deviceIp, FileName, nameBlock, &data))
        return fileReadFailed(show, WindowID);
    m_fileBuffer = data;
    qDebug() << QStringLiteral("NorvaNetwork::ReadFileFromDeviceRpi LETTO CON SUCCESSO: ") + FileName;
    if (show)
        CloseProgress(WindowID);
    return true;
}

bool NorvaNetwork::fetchFileRpi(unsigned short DeviceID, const QString& deviceIp, const QString& FileName,
                                const QByteArray& nameBlock, QByteArray* data)
{
    Command answer;
    if (!RunRequest(openRequest(DeviceID, deviceIp, 1, nameBlock), &answer))
        return false;
    const uint32_t announced = answer.GetParam2();
    const bool downloaded =
        emit DownloadFile_ViaFtp(deviceIp, QString(), QString(), m_ftpPort, FileName, data, 0, false, false);
    // An FTP peer that drops the connection early can leave a "successful" short body; the length
    // the device announced is the file's.
    if (!downloaded || uint32_t(data->size()) != announced || uint32_t(data->size()) > MaxDeviceFileLength) {
        qDebug() << "NorvaNetwork::ReadFileFromDeviceRpi: download failed" << FileName << data->size();
        return false;
    }
    return true;
}

bool NorvaNetwork::GetFileListFromDevice(unsigned short DeviceID, uint32_t* numberOfFiles,
                                         QVector<tzfs_file_header_typedef>* fileList)
{
    uint32_t ignoredCount = 0;
    QVector<tzfs_file_header_typedef> ignoredList;
    uint32_t* count = numberOfFiles ? numberOfFiles : &ignoredCount;
    QVector<tzfs_file_header_typedef>* list = fileList ? fileList : &ignoredList;
    *count = 0;
    list->clear();
    if (IsDeviceIdAmbiguous(DeviceID, "GetFileListFromDevice"))
        return false;
    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);

    // A device without files answers 0: an empty list, not a silence.
    const Request listRequest = deviceRequest(
        headerWith(DeviceID, Command::FileListFirst, 0, 0), deviceIp, Command::FileListFirst, 500,
        [DeviceID](const Command& a) { return a.GetSourceDeviceID() == DeviceID && a.GetParam2() == 0; });
    Command answer;
    if (!RunRequest(listRequest, &answer)) {
        qDebug() << "GetFileListFromDevice: file list not received from device" << DeviceID;
        return false;
    }
    *count = answer.GetParam1();
    if (*count > kMaxDeviceFiles) {
        qDebug() << "GetFileListFromDevice: device" << DeviceID << "announces" << *count << "files, refused";
        return false;
    }

    for (uint32_t i = 0; i < *count; ++i) {
        Command entryAnswer;
        if (!RunRequest(deviceRequest(headerWith(DeviceID, Command::FileListNext, i, 0), deviceIp,
                                      Command::FileListNext, 500, sameParameters(DeviceID, i, 1)),
                        &entryAnswer))
            return false;
        if (entryAnswer.PayloadLength() != uint32_t(tzfs_file_header_typedef::Size) + 2) {
            qDebug() << "GetFileListFromDevice: entry of" << entryAnswer.PayloadLength() << "bytes refused";
            return false;
        }
        const unsigned char* payload = entryAnswer.Payload();
        const unsigned short received = static_cast<unsigned short>(
            payload[tzfs_file_header_typedef::Size] | (payload[tzfs_file_header_typedef::Size + 1] << 8));
        if (crcOf(reinterpret_cast<const char*>(payload), tzfs_file_header_typedef::Size) != received) {
            qDebug() << "GetFileListFromDevice   CHECKSUM ERRATO";
            return false;
        }
        tzfs_file_header_typedef header;
        std::memcpy(header.bytes, payload, sizeof(header.bytes));
        if (!header.hasValidFileName()) {
            qDebug() << "GetFileListFromDevice: entry" << i << "carries no usable file name";
            return false;
        }
        list->append(header);
    }
    return true;
}

bool NorvaNetwork::ReadAllQspiFromDevice(unsigned short DeviceID, uint32_t param1, uint32_t param2,
                                         bool bShowProgressDialog, unsigned char WindowID)
{
    if (IsDeviceIdAmbiguous(DeviceID, "ReadAllQspiFromDevice"))
        return false;
    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);
    qDebug() << "NorvaNetwork::ReadAllQspiFromDevice";
    QByteArray area(int(QspiAreaSize), '\0');
    const bool show = bShowProgressDialog;
    const QString label = QStringLiteral("lettura memoria");
    if (show) {
        CloseProgress(WindowID);
        ShowProgress(WindowID, label, 0, 100, 1);
    }

    PlatformDelay::sleepMs(1);
    // From here on the transport leaves every datagram in the socket for this loop to fetch.
    emit DisableSocketDataReceivedSlot();
    SendWithoutAnswer(headerWith(DeviceID, Command::QspiAreaRequest, param1, param2), deviceIp);

    uint32_t count = 0;
    uint32_t total = 0;
    const int idleLimitMs = m_qspiIdleLimitMs;
    qint64 idleNs = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTurnNs = 0;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    bool complete = true;
    AreaCoverage coverage;
    unsigned char buffer[4096];
    while (total < QspiAreaSize) {
        if (m_stopRequested) {
            complete = false;
            break;
        }
        // Only a piece of the area is progress: a flood of other datagrams ends the read at the
        // idle limit as silence does. A turn of this loop takes microseconds; one that took long
        // means this PC was held up, not the device, and counts for little: the pieces that came
        // meanwhile are waiting in the socket.
        const qint64 nowNs = clock.nsecsElapsed();
        idleNs += std::min<qint64>(nowNs - lastTurnNs, qint64(MaxIdleTurnMs) * 1000000);
        lastTurnNs = nowNs;
        if (idleNs > qint64(idleLimitMs) * 1000000) {
            complete = false;
            break;
        }
        // One blocking call per datagram: an empty fetch means nothing is pending yet.
        int length = int(sizeof(buffer));
        emit GetSocketAvailableData(buffer, &length);
        if (length == 0)
            continue;
        if (length <= Command::HeaderSize)
            continue;
        Command frame;
        if (!frame.FromBuffer(buffer, length))
            continue;
        const uint32_t payloadLength = uint32_t(length - Command::HeaderSize);
        if (frame.GetCommandCode() != Command::QspiAreaData || frame.GetSourceDeviceID() != DeviceID ||
            frame.GetParam2() != payloadLength)
            continue;
        // Each piece goes to the offset it names, once: a late or repeated piece never shifts the
        // ones after it, and one past the area's end is dropped.
        const uint32_t offset = frame.GetParam1();
        if (offset > QspiAreaSize || payloadLength > QspiAreaSize - offset ||
            !coverage.take(offset, offset + payloadLength))
            continue;
        std::memcpy(area.data() + offset, buffer + Command::HeaderSize, payloadLength);
        ++count;
        total = coverage.covered();
        idleNs = 0;
        // The dialog is a blocking call into the GUI thread: once per datagram it would hold the
        // loop up long enough for the socket to overflow, so it follows at most every 50 ms.
        if (show && (sinceProgress.elapsed() >= 50 || total >= QspiAreaSize)) {
            ShowProgress(WindowID, label, 0, param2 / 1024, count);
            sinceProgress.restart();
        }
    }

    emit EnableSocketDataReceivedSlot();
    if (show)
        CloseProgress(WindowID);
    if (!complete) {
        qDebug() << "NorvaNetwork::ReadAllQspiFromDevice: the device stopped sending after" << total
                 << "bytes";
        return false;
    }
    qDebug() << "AREA DI MEMORIA LETTA";
    qDebug() << "NorvaNetwork::ReadAllQspiFromDevice: AREA DI MEMORIA LETTA CON SUCCESSO";
    m_fileBuffer = area;
    return true;
}

bool NorvaNetwork::fileReadFailed(bool bShowProgressDialog, unsigned char WindowID)
{
    CloseProgress(2);
    if (bShowProgressDialog && WindowID != 2)
        CloseProgress(WindowID);
    return false;
}
