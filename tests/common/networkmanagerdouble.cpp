#include "networkmanagerdouble.h"

QByteArray NetworkManagerDouble::ipBytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    QByteArray bytes(4, '\0');
    bytes[0] = char(a);
    bytes[1] = char(b);
    bytes[2] = char(c);
    bytes[3] = char(d);
    return bytes;
}

void NetworkManagerDouble::OnWriteAllDeviceEEPROM_AndFiles(unsigned short DeviceID, QString DeviceMAC_Str,
                                                           bool bWriteEeprom, QByteArray Eeprom,
                                                           uint32_t EepromSize, NorvaDevice_FileManager FileManager)
{
    writes << WriteRequest{DeviceID, DeviceMAC_Str, bWriteEeprom, Eeprom, EepromSize, FileManager};
    if (writeAnswer)
        emit Write_EepromAndFiles_Esit(DeviceID, *writeAnswer);
}

void NetworkManagerDouble::OnReadFileFromDevice(unsigned short DeviceID, QString FileName, bool bShowProgressDialog,
                                                unsigned char WindowID)
{
    fileReads << FileRequest{DeviceID, FileName, bShowProgressDialog, WindowID};
    if (answerFileReads)
        emit FileReadedFromDevice(DeviceID, FileName, deviceFiles.contains(FileName), deviceFiles.value(FileName));
}

void NetworkManagerDouble::OnTrigRemoteRelay(unsigned short DeviceID, QString DeviceIP, uint32_t RelayNumber)
{
    relays << RelayRequest{DeviceID, DeviceIP, RelayNumber};
}

void NetworkManagerDouble::OnStartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID)
{
    unlinks << DeviceID;
}
