#pragma once

#include "registry/norvadevice_filemanager.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

// Stands in for the network manager in option-dialog tests: it has the signals the dialogs listen
// to (show, file read, write result, unlink result) with the network manager's signatures, records
// every request the dialogs send, and answers them when told to. Connect it to a dialog as the
// entry connects the network manager (the test runs both in the GUI thread, so connections are
// direct and each answer has arrived when the call returns).
class NetworkManagerDouble : public QObject
{
    Q_OBJECT

public:
    struct WriteRequest
    {
        unsigned short deviceId = 0;
        QString address;
        bool writeImage = false;
        QByteArray image;
        uint32_t size = 0;
        NorvaDevice_FileManager files;
    };
    struct FileRequest
    {
        unsigned short deviceId = 0;
        QString fileName;
        bool showProgress = false;
        unsigned char progressKind = 0;
    };
    struct RelayRequest
    {
        unsigned short deviceId = 0;
        QString address;
        uint32_t relay = 0;
    };

    QList<WriteRequest> writes;
    QList<FileRequest> fileReads;
    QList<RelayRequest> relays;
    QList<unsigned short> unlinks;

    // Answer to the next writes (nothing is answered while empty): the result sent back at once.
    std::optional<bool> writeAnswer;
    // Files answered at once from this table; a name missing from it is answered "not ok".
    bool answerFileReads = false;
    QHash<QString, QByteArray> deviceFiles;

    // The four IPv4 bytes as the show signals carry them.
    static QByteArray ipBytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

signals:
    void Show_IntercomOptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                  QByteArray Eeprom);
    void Show_AudioIntercom_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                        QByteArray Eeprom);
    void Show_Intercom_8117_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                        QByteArray Eeprom);
    void Show_Intercom_8116_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                        QByteArray Eeprom);
    void Show_Io_Module_8127_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                         QByteArray Eeprom);
    void Show_Ip_Interface_8128_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                            QString PcIpAddress, QByteArray Eeprom);
    // Outdoor panels with call buttons.
    void Show_Pdc_8107_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8109_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8101_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8102_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8106_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void FileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok, QByteArray data);
    void Write_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void Operation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short DeviceID, bool ok, QString text,
                                                         QByteArray image, QByteArrayList files);

public slots:
    void OnWriteAllDeviceEEPROM_AndFiles(unsigned short DeviceID, QString DeviceMAC_Str, bool bWriteEeprom,
                                         QByteArray Eeprom, uint32_t EepromSize,
                                         NorvaDevice_FileManager FileManager);
    void OnReadFileFromDevice(unsigned short DeviceID, QString FileName, bool bShowProgressDialog,
                              unsigned char WindowID);
    void OnTrigRemoteRelay(unsigned short DeviceID, QString DeviceIP, uint32_t RelayNumber);
    void OnStartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID);
};
