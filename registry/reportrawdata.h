#pragma once

#include "choice_report_typedef.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

// The one layout of the raw data that the program hands the report library for each device:
// the settings image (its model's size), then, for the outdoor panels, copies of table files in
// fixed windows of 10000 bytes. Each window holds the file's header and rows (at most 10000 bytes;
// the file's own trailer is left out) padded with zeros, or only zeros when the file was not read.
//  - 8101, 8107, 8109: always the RFID tags window right after the image and the users window
//    10005 bytes after the image end.
//  - 8102, 8106: one window per set option, in the order apartments, users, RFID tags, access
//    codes, SIP address book; from one present window to the next 10000, 10003, 10005 and 10005
//    bytes after the apartments, users, RFID and codes windows.
// The other models carry the image alone. The reader takes a window only when it lies wholly
// inside the data, and checks the image length against the model before reading anything.
class ReportRawData
{
public:
    static constexpr uint32_t WindowSize = 10000;

    struct Window
    {
        QString fileName;
        uint32_t offset = 0; // from the start of the raw data
    };

    // The windows of a model for these options (none for models without tables).
    static QVector<Window> windows(uint16_t modelId, const choice_report_typedef& options);
    // Image size plus the room of the windows; 0 for a model without an image size.
    static uint32_t length(uint16_t modelId, const choice_report_typedef& options);
    // The raw data of one device: `image` (cut or zero-padded to the model's size), then the
    // windows filled from `files` by name. Empty for a model without an image size.
    static QByteArray build(const QByteArray& image, uint16_t modelId, const choice_report_typedef& options,
                            const QMap<QString, QByteArray>& files);

    // Offset of a model's window for `fileName`, or -1 when the model and options carry none.
    static int64_t windowOffset(uint16_t modelId, const choice_report_typedef& options, const QString& fileName);
    // The rows of the table file in the window at `offset` (header and trailer dropped: 9829
    // bytes), or empty when the window does not lie wholly inside `length` bytes of `data`.
    static QByteArray windowRows(const unsigned char* data, uint32_t length, int64_t offset);
};
