#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class Intel_Hex_FileDecoder;
class TzfsImage;
class Update_Device_Procedure;

// The checks of a firmware file that need no device: an Intel HEX file decoded whole (records,
// checksums, end record), an update package opened and everything its instructions name checked.
// The update procedures run them before the link starts, and the host before it sends a device into
// bootloader mode, so that a file that will be refused never leaves a device waiting there. Each
// check returns 0, or 1 with `failure` set to the text the update ends with.
class FirmwareFile
{
public:
    static int CheckHexFile(const QByteArray& file, Intel_Hex_FileDecoder* decoder, QString* failure);
    // `decoder` is set when the package writes the flash (its flash file decoded).
    static int CheckPackage(const QByteArray& file, TzfsImage* image, Update_Device_Procedure* instructions,
                            std::unique_ptr<Intel_Hex_FileDecoder>* decoder, QString* failure);
    // The file at `path`, chosen by its suffix as the update slot chooses its procedure.
    static int Check(const QString& path, QString* failure);
};
