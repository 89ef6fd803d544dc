#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

// What the simulator knows of each device model: its IDs, kind, image size and the setting files
// the device keeps (all of them, whatever its firmware: which ones the program reads is its own
// business).
struct SimModel
{
    unsigned short modelId = 0;
    QString name; // "8107", "8102V", ...
    unsigned char typeByte =
        0; // 0xAA video intercom, 0xBB door panel, 0xCC I/O, 0xDD audio, 0xEE IP interface
    uint32_t imageSize = 0;
    bool rpi = false; // 8116 and 8117: files by FTP, answers around the transfers
    bool doorPanel = false;
    unsigned char firmware[3] = {0, 0, 1}; // patch, minor, major: the model's reference version
    QStringList files;

    // Setting file layout: 160-byte header, rows, 11-byte trailer (address books: elements).
    static constexpr int FileHeaderSize = 160;
    static constexpr int FileTrailerSize = 11;

    static const QVector<SimModel>& all();
    // "8107", "8102", "8102V", "16", ... ; null model (modelId 0) when unknown.
    static SimModel find(const QString& nameOrId);
    static SimModel byId(unsigned short modelId);
    // Bytes of data (between header and trailer) of a setting file of that name.
    static int fileDataSize(const QString& fileName);
};
