// Reading and writing a device's settings image ("EEPROM") in 1 KB blocks.
#include "norvanetwork.h"

#include "command.h"

#include "common/genlib_firmware.h"
#include "platform/platformdelay.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>

namespace {

// What a whole-image write takes: the model's image; of the 8117 and 8116 also their first 32 KB,
// all that the settings copy changes and writes of them.
bool isWritableImageSize(unsigned short modelId, uint32_t size)
{
    constexpr uint32_t kRpiCopiedPart = 32768;
    return isKnownDeviceModelId(modelId) && (size == GENLIB__GetEepromSizeFromModelID(modelId) ||
                                             (NorvaNetwork::IsRpiModel(modelId) && size == kRpiCopiedPart));
}

} // namespace

uint32_t NorvaNetwork::EepromBlocksForModel(unsigned short modelId)
{
    switch (modelId) {
    case 20:
        return 8;
    case 23:
        return 1;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
        return 128;
    default:
        return 32;
    }
}

unsigned short NorvaNetwork::ModelIdOfDeviceAt(unsigned short DeviceID, const QString& deviceIp) const
{
    {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : qAsConst(*m_devices->GetDeviceList())) {
            if (d.DeviceID == DeviceID && d.ConfigurationIpAddress_Str == deviceIp)
                return d.ModelID;
        }
    }
    return m_devices->GetDeviceParameterModelID(DeviceID);
}

bool NorvaNetwork::ReadAllDeviceEEPROM(unsigned short DeviceID, const QString& deviceIp,
                                       unsigned char* destination, bool bShowProgressDialog,
                                       unsigned char WindowID)
{
    if (!destination)
        return false;
    // Two records may share the ID: the model is that of the device at this address.
    const unsigned short modelId = ModelIdOfDeviceAt(DeviceID, deviceIp);
    const uint32_t blocks = EepromBlocksForModel(modelId);
    const unsigned long waitMs = IsRpiModel(modelId) ? 1000 : 100;
    const bool show = bShowProgressDialog;
    const QString label = tr("Reading Settings..");
    if (show) {
        CloseProgress(WindowID);
        ShowProgress(WindowID, label, 0, blocks, 0);
    }

    // Read into a buffer of our own: a read that fails half-way leaves the caller's image as it was.
    QByteArray image(int(blocks * EepromBlockSize), '\0');
    for (uint32_t i = 0; i < blocks; ++i) {
        const uint32_t offset = i * EepromBlockSize;
        Command frame;
        frame.Build_ReadEepromBlock(DeviceID, offset, EepromBlockSize);
        const Request request = deviceRequest(frame.ToByteArray(), deviceIp, Command::ReadEepromBlock, waitMs,
                                              [DeviceID, offset](const Command& a) {
                                                  return a.GetSourceDeviceID() == DeviceID &&
                                                         a.GetParam1() == offset &&
                                                         a.GetParam2() == EepromBlockSize;
                                              });
        Command answer;
        if (!RunRequest(request, &answer) || answer.PayloadLength() != EepromBlockSize + 2) {
            if (show)
                CloseProgress(WindowID);
            return false;
        }
        std::memcpy(image.data() + offset, answer.Payload(), EepromBlockSize);
        if (show)
            ShowProgress(WindowID, label, 0, blocks, i);
    }
    if (show)
        CloseProgress(WindowID);
    std::memcpy(destination, image.constData(), size_t(image.size()));
    return true;
}

bool NorvaNetwork::ReadDeviceEEPROM_Area(unsigned short DeviceID, const QString& deviceIp, uint32_t offset,
                                         uint32_t length, unsigned char* destination)
{
    if (length > EepromBlockSize)
        return false;
    Command frame;
    frame.Build_ReadEepromBlock(DeviceID, offset, length);
    const Request request = deviceRequest(frame.ToByteArray(), deviceIp, Command::ReadEepromBlock, 100,
                                          [DeviceID, offset, length](const Command& a) {
                                              return a.GetSourceDeviceID() == DeviceID &&
                                                     a.GetParam1() == offset && a.GetParam2() == length;
                                          });
    Command answer;
    if (!RunRequest(request, &answer))
        return false;
    if (length == 0)
        return true;
    if (answer.PayloadLength() != length + 2 || !destination)
        return false;
    std::memcpy(destination, answer.Payload(), length);
    return true;
}

bool NorvaNetwork::WriteAllDeviceEEPROM(unsigned short DeviceID, unsigned char* SourceBuffer,
                                        uint32_t SourceBufferSize, bool bShowProgressDialog,
                                        unsigned char WindowID)
{
    // Never an image meant for one device into another that shares its ID.
    if (IsDeviceIdAmbiguous(DeviceID, "WriteAllDeviceEEPROM"))
        return false;
    // The model's image, or nothing at all: a short or missing buffer would leave the device's
    // memory opened, partly written, and the result a success.
    const unsigned short modelId = m_devices->GetDeviceParameterModelID(DeviceID);
    if (!SourceBuffer || !isWritableImageSize(modelId, SourceBufferSize)) {
        qDebug() << "ERROR IN NorvaNetwork::WriteAllDeviceEEPROM: an image of" << SourceBufferSize
                 << "bytes does not fit model" << modelId;
        return false;
    }
    const uint32_t blocks = SourceBufferSize / EepromBlockSize;
    const bool show = bShowProgressDialog;
    const QString label = tr("Saving Settings..");
    if (show) {
        CloseProgress(WindowID);
        ShowProgress(WindowID, label, 0, blocks, 0);
    }
    const QString deviceIp = m_devices->GetDeviceConfigurationIpAddress_String(DeviceID);

    // The virtual settings memory takes the blocks and stores them all at the flush; older firmware
    // has none and takes each block directly.
    Command open;
    open.Build_Generic(DeviceID, Command::VirtualEepromOpen);
    const auto fromDevice = [DeviceID](const Command& a) { return a.GetSourceDeviceID() == DeviceID; };
    // Asked like every other request: taking one lost answer for "no virtual memory" would write
    // the blocks into a memory that is then never flushed.
    const bool virtualMemory =
        RunRequest(deviceRequest(open.ToByteArray(), deviceIp, Command::VirtualEepromOpen, 300, fromDevice));
    if (virtualMemory)
        qDebug() << "VIRTUAL EP OK";
    else
        qDebug() << "VIRTUAL EP KO (NON SUPPORTATA DA VERSIONE FW O DISPOSITIVO)";

    // Without the virtual memory every block is stored as it comes: a stop is held back until the
    // last one (bounded), and none is sent once the program is closing.
    struct DirectWrite
    {
        NorvaNetwork* network = nullptr;
        ~DirectWrite()
        {
            if (network)
                network->endDirectWrite();
        }
    } directWrite;
    if (!virtualMemory && blocks > 0) {
        if (!beginDirectWrite()) {
            if (show)
                CloseProgress(WindowID);
            return false;
        }
        directWrite.network = this;
    }

    if (blocks == 0) {
        PlatformDelay::sleepMs(100);
    } else {
        for (uint32_t i = 0; i < blocks; ++i) {
            const uint32_t offset = i * EepromBlockSize;
            Command header;
            header.Build_Generic(DeviceID, Command::WriteEepromBlock);
            header.SetParam1(offset);
            // The last 8 bytes (end of the factory area) are sent but never stored.
            header.SetParam2(i == blocks - 1 ? EepromBlockSize - 8 : EepromBlockSize);
            Request request = deviceRequest(
                header.ToByteArray() +
                    QByteArray(reinterpret_cast<const char*>(SourceBuffer + offset), int(EepromBlockSize)),
                deviceIp, Command::WriteEepromBlock, 3000, [DeviceID, offset](const Command& a) {
                    return a.GetSourceDeviceID() == DeviceID && a.GetParam2() == offset;
                });
            request.test = AnswerTest::OkFields;
            if (!RunRequest(request)) {
                if (show)
                    CloseProgress(WindowID);
                return false;
            }
            if (show)
                ShowProgress(WindowID, label, 0, blocks, i);
            PlatformDelay::sleepMs(20);
        }
        PlatformDelay::sleepMs(100);
    }

    if (virtualMemory) {
        Command flush;
        flush.Build_Generic(DeviceID, Command::VirtualEepromFlush);
        Request request =
            deviceRequest(flush.ToByteArray(), deviceIp, Command::VirtualEepromFlush, 10000, fromDevice);
        request.afterFailedTry = [](int) { qDebug() << "VIRTUAL EP FLUSH KO"; };
        if (!RunRequest(request)) {
            if (show)
                CloseProgress(WindowID);
            return false;
        }
        qDebug() << "VIRTUAL EP FLUSH OK";
    }

    // The closing frame is answered by nothing and never repeated.
    Command closing;
    closing.Build_Generic(DeviceID, Command::EepromWriteClosing);
    closing.SetSourceDeviceID(Command::BroadcastDeviceId);
    SendWithoutAnswer(closing.ToByteArray(), deviceIp);
    PlatformDelay::sleepMs(200);

    if (show)
        CloseProgress(WindowID);
    return true;
}
