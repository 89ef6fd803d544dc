#pragma once

#include "copy/choice_copy_device.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class section__action_settings;

// The copy rules of the settings copy as plain functions: from the source's image and setting
// files, one target's image, the copy options and the target's identity they give the target's
// new image and the files to write to it, in order. They talk to no device; the copy procedure
// (NorvaNetwork::OnStartCopyDeviceSettings) reads the devices, runs them and writes the result.
namespace CopyRules {

// Model families with rules of their own.
enum class Family
{
    None, // no copy rules (8127, unknown models)
    Pdc8107,
    Pdc8109,
    Pdc8101,
    Pdc8102,
    Pdc8106,
    Intercom, // 8113, 8114, 8115
    Intercom8116,
    Intercom8117,
    AudioIntercom8118,
    IpInterface8128,
};
Family familyOf(unsigned short modelId);
bool isOutdoorPanel(Family family);
bool isIntercom(Family family);

// The flags of the group of a model, under one set of names; flags a group lacks are off. The
// Echo flags are never read.
struct Flags
{
    bool Buttons = false;
    bool IO = false;
    bool SIPSettings = false;
    bool HTTP = false;
    bool RTSP = false;
    bool Users = false;
    bool RFID = false;
    bool VideoQuality = false;
    bool Levels = false;
    bool CameraSettings = false;
    bool Others = false;
    bool OutcomingCall = false;
    bool Wiegand = false;
    bool Apt = false;
    bool Codes = false;
    bool HomeScreen = false;
    bool Service = false;
    bool Ringtone = false;
    bool AudioSettings = false;
    bool Intercoms = false;
    bool Cameras = false;
    bool WebService = false;
    bool ThermostatHeating = false;
    bool ThermostatCooling = false;
};
Flags flagsOf(Family family, const CHOICE_COPY_DEVICE& options);

// Work of one target, for the remaining-time progress.
struct Estimate
{
    uint32_t steps = 0;
    uint32_t milliseconds = 0;
};
Estimate estimatePerTarget(Family family, const CHOICE_COPY_DEVICE& options);

struct SourceFile
{
    QString name;
    QByteArray content;
};

struct Input
{
    QByteArray sourceImage; // whole image of the source's model
    QByteArray targetImage; // whole image of the same model, as read from the target
    // Outdoor panels: every file of the source, in its file list's order. Intercoms: the files
    // that sourceFilesFor() names for this target.
    QVector<SourceFile> sourceFiles;
    CHOICE_COPY_DEVICE options;
    unsigned short targetId = 0; // the target's device record
    QString targetIp;            // its IPv4 address as dotted text
};

struct FileWrite
{
    QString name;
    QByteArray content;
};

struct Plan
{
    // Non-empty: the target must not be touched (a damaged input); the text says why.
    QString error;
    QByteArray targetImage;         // the whole new image
    uint32_t bytesToWrite = 0;      // how much of it goes to the device, from its start
    QVector<FileWrite> beforeImage; // in order
    QVector<FileWrite> afterImage;  // in order
    bool cloudLinked = false;       // the source or the target is linked to the cloud
    uint32_t stepsNotDone = 0;      // estimated steps (outdoor panels) that will not be done
};

// The copy of one target. A family without rules gives an error.
Plan planCopy(Family family, const Input& input);

// The intercoms read the files they carry from the source for each target; these are the names,
// in the order the rules write them, for this target (its firmware gates some of them).
QStringList sourceFilesFor(Family family, const CHOICE_COPY_DEVICE& options, const QByteArray& targetImage);

// Address-book adjustments of the intercom rules. The book must be whole (160-byte header, rows
// of 1024 bytes, 11-byte trailer); false with a reason otherwise, the book unchanged.
enum class BookAdjustment
{
    None,
    RemoveOwnRow,       // the last used row whose device ID is the target's
    RemoveLocalOutputs, // every used row of type 6
};
bool adjustAddressBook(QByteArray* book, BookAdjustment adjustment, unsigned short targetId, QString* error);

// The action record of an action file (at 160, 512 bytes) with DisableActionTargetingDevice
// applied; false with a reason when the file cannot hold the record.
bool adjustActionFile(QByteArray* file, unsigned short targetId, const QString& targetIp, QString* error);

// Image sizes and header places the rules rely on.
constexpr int AddressBookHeaderSize = 160;
constexpr int AddressBookTrailerSize = 11;
constexpr int AddressBookRowSize = 1024;
constexpr int ActionRecordOffset = 160;
constexpr int ActionRecordSize = 512;

} // namespace CopyRules

// An action of type 3 (trigger a remote relay) or 6 (start an intercom call) aimed at the device
// with this ID and this IPv4 text becomes a disabled action; every other action stays as it is.
void DisableActionTargetingDevice(section__action_settings& record, quint16 deviceId, QString deviceIp);
