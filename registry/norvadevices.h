#pragma once

#include "common/address_book_device_info_typedef.h"
#include "devicesglobalparams.h"
#include "norvadevice.h"

#include <QHash>
#include <QRecursiveMutex>
#include <QString>
#include <QVector>

#include <cstdint>

class AppSettings;

// The list of every device known on the site, keyed by MAC text. One instance for the whole run,
// shared by the GUI, the network manager and the UDP transport: every operation takes the list's
// own (recursive) mutex, and a caller that walks or changes the hash through GetDeviceList()
// holds GetMutex() for as long as it does. Lookups never fail loudly: a miss writes one debug
// line and gives a neutral value.
class NorvaDevices
{
public:
    NorvaDevices();
    ~NorvaDevices();
    NorvaDevices(const NorvaDevices&) = delete;
    NorvaDevices& operator=(const NorvaDevices&) = delete;

    QRecursiveMutex* GetMutex() { return &m_mutex; }
    // The site's calling and ringing maximum times, as last read from the devices.
    DevicesGlobalParams* GetDevicesGlobalParams() { return &m_globalParams; }

    void ClearDeviceList();
    QHash<QString, NorvaDevice>* GetDeviceList();
    void AddOrReplaceDevice(NorvaDevice device);
    // Adds the record as AddOrReplaceDevice does, unless its MAC is listed already: a device that
    // answers a discovery twice keeps what its record has learned. True when added.
    bool AddDeviceIfNew(NorvaDevice device);
    // Discovery answers stored since the list was last cleared (a replaced record counts too).
    uint32_t GetDeviceCounter() const;

    static QString ConvertMacAddressToString(const unsigned char mac[6]);
    static QString ConvertIpAddressToString(const unsigned char ip[4]);

    // By MAC text
    NorvaDevice GetDeviceInfo(const QString& mac);
    void SetDeviceParameter_DeviceID(const QString& mac, unsigned short id);
    void SetDeviceParameter_DeviceID(const unsigned char mac[6], unsigned short id);
    void SetDeviceParameter_DeviceFirmwareVersion(const QString& mac, const unsigned char firmware[3]);
    void SetDeviceParameter_OfflineMode_UpdateEepromFlag(const QString& mac, bool flag);
    void SetDeviceParameter_DeviceModel(const QString& mac, unsigned short modelId);
    void SetDeviceParameter_DeviceSubmodel(const QString& mac, unsigned char submodel);
    // Takes the record's model image size from `data` (the caller's buffer holds that many bytes);
    // refused for a model without an image size.
    void SetDeviceParameter_DeviceEepromMap(const QString& mac, const unsigned char* data);
    // Takes at most the model's image size, and never more than `data` holds.
    void SetDeviceParameter_DeviceEepromMap(const QString& mac, const QByteArray& data);
    unsigned char GetDeviceParameter_TypeOfDevice(const QString& mac);
    QString GetDeviceParameter_ModelName(const QString& mac);
    unsigned short GetDeviceParameter_ModelID(const QString& mac);
    unsigned char GetDeviceParameter_Submodel(const QString& mac);
    QString GetDeviceParameter_DeviceDescription_Str(const QString& mac);
    unsigned short GetDeviceParameter_DeviceID(const QString& mac);
    // Copies the stored image, at most the model's image size and never beyond what is stored,
    // into `out` (room for 0x20000 bytes covers every model); the rest of `out` is left as it was.
    // Returns the number of bytes copied.
    uint32_t GetDeviceParameter_DeviceEepromMap(const QString& mac, unsigned char* out);
    bool GetDeviceParameter_OfflineMode_UpdateEepromFlag(const QString& mac);
    NorvaDevice_FileManager* GetDeviceParameter_OfflineMode_FileManager(const QString& mac);
    void GetDeviceParameter_DeviceFirmwareVersion(const QString& mac, unsigned char firmware[3]);

    // By device ID (the first record met with that ID)
    void SetDeviceDescription(unsigned short id, const QString& description);
    void SetDeviceIpAddress(unsigned short id, const unsigned char ip[4]);
    QString GetDeviceIpAddress_String(unsigned short id);
    QString GetDeviceConfigurationIpAddress_String(unsigned short id);
    unsigned char GetDeviceType(unsigned short id);
    unsigned short GetDeviceParameterModelID(unsigned short id);
    QString GetDeviceMAC_StringFromDeviceID(unsigned short id);
    void GetDeviceIpAddress(unsigned short id, unsigned char ip[4]);
    void GetDeviceConfigurationIpAddress(unsigned short id, unsigned char ip[4]);
    QString GetDeviceParameter_DeviceDescription_Str(unsigned short id);
    uint32_t GetDeviceParameter_DeviceEepromMap(unsigned short id, unsigned char* out);
    bool GetDeviceParameter_OfflineMode_UpdateEepromFlag(unsigned short id);
    NorvaDevice_FileManager* GetDeviceParameter_OfflineMode_FileManager(unsigned short id);
    void GetDeviceParameter_DeviceFirmwareVersion(unsigned short id, unsigned char firmware[3]);

    // By other keys
    QString GetDeviceConfigurationIpAddress_StringFromMac(const QString& mac);
    void SetDeviceConfigurationIpAddress(const unsigned char mac[6], const unsigned char ip[4]);
    void SetDeviceIpAddress_FromConfigurationIpAddress(const unsigned char configurationIp[4],
                                                       const unsigned char ip[4]);
    void SetDeviceDescription_FromConfigurationIpAddress(const unsigned char configurationIp[4],
                                                         const QString& description);
    bool GetFirstInitializedDevice(unsigned short* id, unsigned char configurationIp[4]);

    // Questions about the whole list (initialised: ID below 65535)
    bool CheckIfAtLeastOneDeviceIsNotInitialized();
    bool CheckIfAllDevicesAreIpInterfaces();
    bool IsDeviceIDUsedMoreThanOnce(unsigned short id);
    bool IsDeviceDescriptionUsedMoreThanOnce(const QString& description);
    bool IsDeviceIpUsedMoreThanOnce(const QString& ip);
    bool CheckIfThereAreDevicesWithSameID();
    bool CheckIfThereAreDevicesWithSameIP();
    bool CheckIfThereAreDevicesWithSameDescription();
    bool CheckIfAtLeastOneDeviceHasNewerFirmware();
    bool CheckIfAtLeastOneDeviceHasOldFirmware();

    // May the value be given to the device `ownMac`? False when any other record holds it (in the
    // record, or with `fromImage` in its stored settings image).
    bool IsDeviceIDNotUsedByAnotherDevice(unsigned short id, const QString& ownMac, bool fromImage);
    bool IsDeviceDescriptionNotUsedByAnotherDevice(const QString& description, const QString& ownMac,
                                                   bool fromImage);
    bool IsDeviceIpNotUsedByAnotherDevice(const QString& ip, const QString& ownMac, bool fromImage);

    // Lists
    static void SortDevicesByID(QVector<NorvaDevice>& devices);
    QVector<NorvaDevice> GetDevicesSortedByTypeAndID();
    void GetFirstFreeIpAddress_ForNewDevice(unsigned char ip[4]);
    unsigned short GetFirstFreeID_ForNewDevice();

    // Candidates for address books, call targets and actions, ordered by description.
    QVector<address_book_device_info_typedef>
    GetDeviceList_DoorPanelsAndIoModules(unsigned short excludedId, const unsigned char excludedIp[4],
                                         bool fromImage);
    QVector<address_book_device_info_typedef> GetDeviceList_IntercomsAndIoModules(bool fromImage);
    QVector<address_book_device_info_typedef>
    GetDeviceList_Intercoms(unsigned short excludedId, const unsigned char excludedIp[4], bool fromImage);
    QVector<address_book_device_info_typedef>
    GetDeviceList_IoModules(unsigned short excludedId, const unsigned char excludedIp[4], bool fromImage);
    QVector<address_book_device_info_typedef>
    GetDeviceList_DoorPanels(unsigned short excludedId, const unsigned char excludedIp[4], bool fromImage);

private:
    NorvaDevice* findById(unsigned short id);
    NorvaDevice* findByMac(const QString& mac);
    static uint32_t storedImageSize(const NorvaDevice& device);

    QHash<QString, NorvaDevice> m_devices;
    QString m_captionDeviceId;
    QString m_captionDeviceIp;
    DevicesGlobalParams m_globalParams;
    AppSettings* m_settings;
    uint32_t m_deviceCounter;
    mutable QRecursiveMutex m_mutex;
};
