#include "reportrawdata.h"

#include "common/genlib_firmware.h"
#include "common/genlib_tablerows.h"
#include "norvadevice_filemanager.h"

#include <cstring>

namespace {

constexpr uint32_t ButtonPanelUsersGap = 10005;

struct KeypadTable
{
    const char* fileName;
    int option8102; // option byte of the 8102 group
    int option8106;
    uint32_t stride; // from this window to the next present one
};

// In window order.
constexpr KeypadTable KeypadTables[] = {
    {"apartments_table", 10, 22, 10000},       {"users_table", 11, 23, 10003},
    {"rfid_tags_table", 13, 25, 10005},        {"access_codes_table", 12, 24, 10005},
    {"sip_address_book_table", 15, 27, 10005},
};

bool isButtonPanel(uint16_t modelId)
{
    return modelId == 16 || modelId == 25 || modelId == 28;
}

bool isKeypadPanel(uint16_t modelId)
{
    return modelId == 18 || modelId == 26;
}

// A table file's header and rows, without its own 11-byte trailer: in a window the zeros after the
// rows must read as empty rows, and the reader takes the window's last 11 bytes as the trailer.
QByteArray withoutTrailer(const QByteArray& file)
{
    const int header = int(NorvaDevice_FileManager::TableHeaderSize);
    const int frame = header + int(NorvaDevice_FileManager::TableTrailerSize);
    return file.size() >= frame ? file.left(file.size() - int(NorvaDevice_FileManager::TableTrailerSize))
                                : file.left(header);
}

} // namespace

QVector<ReportRawData::Window> ReportRawData::windows(uint16_t modelId, const choice_report_typedef& options)
{
    QVector<Window> out;
    if (!isKnownDeviceModelId(modelId))
        return out;
    const uint32_t imageSize = GENLIB__GetEepromSizeFromModelID(modelId);
    if (isButtonPanel(modelId)) {
        out.append({QStringLiteral("rfid_tags_table"), imageSize});
        out.append({QStringLiteral("users_table"), imageSize + ButtonPanelUsersGap});
    } else if (isKeypadPanel(modelId)) {
        uint32_t offset = imageSize;
        for (const KeypadTable& table : KeypadTables) {
            const int option = modelId == 18 ? table.option8102 : table.option8106;
            if (options.bytes()[option] == 0)
                continue;
            out.append({QString::fromLatin1(table.fileName), offset});
            offset += table.stride;
        }
    }
    return out;
}

uint32_t ReportRawData::length(uint16_t modelId, const choice_report_typedef& options)
{
    if (!isKnownDeviceModelId(modelId))
        return 0;
    uint32_t end = GENLIB__GetEepromSizeFromModelID(modelId);
    for (const Window& w : windows(modelId, options))
        end = qMax(end, w.offset + WindowSize);
    return end;
}

QByteArray ReportRawData::build(const QByteArray& image, uint16_t modelId, const choice_report_typedef& options,
                                const QMap<QString, QByteArray>& files)
{
    const uint32_t total = length(modelId, options);
    if (total == 0)
        return QByteArray();
    QByteArray data(int(total), '\0');
    const uint32_t imageSize = GENLIB__GetEepromSizeFromModelID(modelId);
    std::memcpy(data.data(), image.constData(), qMin<size_t>(size_t(image.size()), imageSize));
    for (const Window& w : windows(modelId, options)) {
        const QByteArray file = withoutTrailer(files.value(w.fileName));
        std::memcpy(data.data() + w.offset, file.constData(), qMin<size_t>(size_t(file.size()), WindowSize));
    }
    return data;
}

int64_t ReportRawData::windowOffset(uint16_t modelId, const choice_report_typedef& options,
                                    const QString& fileName)
{
    for (const Window& w : windows(modelId, options)) {
        if (w.fileName == fileName)
            return w.offset;
    }
    return -1;
}

QByteArray ReportRawData::windowRows(const unsigned char* data, uint32_t length, int64_t offset)
{
    if (data == nullptr || offset < 0 || uint64_t(offset) + WindowSize > length)
        return QByteArray();
    return GENLIB__Get_FileTableRows(
        QByteArray(reinterpret_cast<const char*>(data) + offset, int(WindowSize)));
}
