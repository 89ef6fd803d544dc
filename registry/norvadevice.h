#pragma once

#include "norvadevice_filemanager.h"

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QVector>

// The record of one device found on the LAN. A plain value: copies own their texts, image and
// file table (with buffers of their own).
struct NorvaDevice
{
    unsigned char MacAddress[6] = {};
    QString MacAddress_Str;          // "00:1A:2B:3C:4D:5E", the key in the device list
    unsigned char IpAddress[4] = {}; // most significant byte first
    QString IpAddress_Str;
    unsigned char ConfigurationIpAddress[4] = {}; // where commands go and answers come from
    QString ConfigurationIpAddress_Str;
    unsigned short DeviceID = 0;    // 65535: not initialised
    unsigned char TypeOfDevice = 0; // 0xAA, 0xBB, 0xCC, 0xDD, 0xEE
    unsigned short ModelID = 0;
    QString Description;
    unsigned char FirmwareVersion[3] = {}; // patch, minor, major
    QString FirmwareVersion_Str;           // "major.minor.patch"
    unsigned char Submodel = 0;
    unsigned char NumOfRelayNames = 0; // 2 for outdoor panels and I/O modules, else 0
    QString Relay1_Name;
    QString Relay2_Name;
    QByteArray EepromMap; // settings image, empty until read
    bool OfflineMode_UpdateEepromFlag = false;
    NorvaDevice_FileManager FileManager;

    static constexpr unsigned short NotInitializedId = 65535;
    // The IDs an installer may give a device (the device table's range).
    static constexpr unsigned short LowestId = 2;
    static constexpr unsigned short HighestId = 65530;

    // "major.minor.patch" of the three firmware bytes.
    static QString firmwareText(const unsigned char firmware[3]);
};

// The stream form (a file format: system backups store it). Reading keeps the fields that the
// stream does not carry (MAC, IP and firmware bytes, relay names, file table).
QDataStream& operator<<(QDataStream& stream, const NorvaDevice& device);
QDataStream& operator>>(QDataStream& stream, NorvaDevice& device);

Q_DECLARE_METATYPE(NorvaDevice)

// Registers "NorvaDevice" (with its stream operators), "QVector<struct NorvaDevice>" and the
// pointer form, for queued signals and QVariant. Safe to call more than once.
void registerNorvaDeviceMetaTypes();
