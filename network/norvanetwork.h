#pragma once

#include "backup/backuprecordresult.h"
#include "backup/basedeviceinfobackup.h"
#include "backup/infodevicebackup.h"
#include "cloud/wizard_upload_to_cloud_dev_tables.h"
#include "common/appsettings.h"
#include "common/networkcardrecord.h"
#include "copy/choice_copy_device.h"
#include "registry/choice_report_typedef.h"
#include "report/reportdevices.h"
#include "tzfs_file_header_typedef.h"

#include "registry/norvadevice_filemanager.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class BootloaderModeCountdown;
class Command;
class NorvaDevice_FileManager;
class NorvaDevices;
class NorvaNetworkSocket;
struct NorvaDevice;
class QThread;
class QWaitCondition;
class SiteDossier;
class SiteReportRun;

// The device-network manager: one object in a worker thread of its own for the whole run. Every
// operation that talks to the devices is a slot or member function of this class and runs in that
// thread, one at a time; the GUI asks for work only through queued signals.
//
// It talks to the devices through the UDP transport (NorvaNetworkSocket) and two shared frames: the
// transport copies every request into the last-sent frame, clears the received header, sends, and
// stores each accepted answer into the received frame, waking the waiters when its code is the
// awaited one. Both frames are touched only under the shared mutex; every wait checks the received
// frame under that mutex, so an answer that came before the wait is never lost.
//
// Procedures of the later subsystems (settings operations, maintenance, backup, copy, cloud, report)
// are added to this class by their own files.
class NorvaNetwork : public QObject
{
    Q_OBJECT
public:
    NorvaNetwork(NorvaDevices* devices, Command* receivedFrame, Command* lastSentFrame, QMutex* mutex,
                 QWaitCondition* waitCondition);
    ~NorvaNetwork() override;
    // The transport whose socket a request's wait reads itself (none: the wait is woken by the
    // transport's thread).
    void setTransport(NorvaNetworkSocket* transport);

    // Fixed values of the device link.
    static constexpr quint16 DevicePort = 1002;
    static constexpr quint16 DefaultFtpPort = 1002;
    static constexpr int MaxTries = 5;
    static constexpr unsigned long RetryPauseMs = 100;
    static constexpr uint32_t EepromBlockSize = 1024;
    static constexpr uint32_t FileChunkSize = 1024;
    static constexpr int FileNameBlockSize = 128;
    // Files a device declares longer than this are refused (no device file comes near it).
    static constexpr uint32_t MaxDeviceFileLength = 8u * 1024u * 1024u;
    static constexpr uint32_t QspiAreaSize = 16u * 1024u * 1024u;
    static constexpr int DefaultQspiIdleLimitMs = 5000;
    // The most one turn of the QSPI read's loop counts towards its idle limit.
    static constexpr int MaxIdleTurnMs = 20;
    static const char* const BroadcastAddress; // "255.255.255.255"
    static const char* const ServiceAddress;   // "172.20.0.1"

    // --- Request loop (all in the worker thread) ---------------------------------------------------

    // Waits at most `ms` for the answer awaited by the last request sent (the awaited code is noted
    // whenever SendCommand is emitted). Says nothing: callers test the received frame.
    void WaitForDeviceResponse(unsigned long ms);
    // True once for an exact echo of the last request; the received header is then cleared.
    bool CheckAndClearSentCommandEcho();
    // Empties the PC's ARP cache between tries; the outcome is only logged.
    void ResetArpTable();
    // The start-up check: may this process flush the ARP cache (administrator rights)?
    static bool ClearArpCache();
    // Next temporary configuration address 172.20.h.l; leaves `address` alone when exhausted.
    void GetNextConfigurationIpAddress(unsigned char address[4]);

    // How an answer is judged after a wait (see RunRequest).
    enum class AnswerTest
    {
        Fields,   // the caller's test on the received frame
        OkFields, // the caller's test, and header bytes 10 and 11 are 'O' and 'K'
        Echo,     // an exact copy of the request (CheckAndClearSentCommandEcho)
    };
    struct Request
    {
        QByteArray datagram; // header and any data behind it
        QString destination; // device's configuration IPv4 text, or BroadcastAddress
        unsigned short awaitedCode = 0;
        unsigned long waitMs = 0;
        int tries = MaxTries;
        AnswerTest test = AnswerTest::Fields;
        std::function<bool(const Command&)> accept; // for Fields / OkFields; null: code only
        QString retryText;                          // "RITRASMISSIONE COMANDO" plus what names the command
        std::function<void(int)> beforeTry;         // optional, with the try number from 1
        std::function<void(int)> afterFailedTry;    // optional, with the try number from 1
    };
    // A request whose answer is judged by `accept` (Fields); the other fields keep their defaults.
    static Request deviceRequest(const QByteArray& datagram, const QString& destination,
                                 unsigned short awaitedCode, unsigned long waitMs,
                                 std::function<bool(const Command&)> accept = nullptr);
    // Sends the request and tries again as the device link requires (ARP flush after the third and
    // fourth failed try, a pause between tries). True when an answer passed; `answer` then holds a
    // copy of it, taken under the shared mutex.
    bool RunRequest(const Request& request, Command* answer = nullptr);
    // One datagram that awaits nothing (broadcasts, closing frames).
    void SendWithoutAnswer(const QByteArray& datagram, const QString& destination);

    // --- Settings image ----------------------------------------------------------------------------

    bool ReadAllDeviceEEPROM(unsigned short DeviceID, const QString& deviceIp, unsigned char* destination,
                             bool bShowProgressDialog, unsigned char WindowID);
    bool ReadDeviceEEPROM_Area(unsigned short DeviceID, const QString& deviceIp, uint32_t offset,
                               uint32_t length, unsigned char* destination);
    bool WriteAllDeviceEEPROM(unsigned short DeviceID, unsigned char* SourceBuffer, uint32_t SourceBufferSize,
                              bool bShowProgressDialog, unsigned char WindowID);
    // Number of 1 KB blocks of a whole image, by model ID.
    static uint32_t EepromBlocksForModel(unsigned short modelId);

    // --- Device files ------------------------------------------------------------------------------

    // 0 written; 1 open not answered (or a name the device cannot take); 2 length differs on the
    // device; 3 a chunk (RPI: the upload preparation) not acknowledged; 4 close not acknowledged (RPI:
    // the upload failed).
    int WriteFileToDevice(unsigned short DeviceID, const QString& FileName, const QByteArray& FileContent,
                          bool bShowProgressDialog, unsigned char WindowID);
    int WriteFileToDeviceRpi(unsigned short DeviceID, const QString& FileName, const QByteArray& FileContent,
                             bool bShowProgressDialog, unsigned char WindowID);
    // On true the file buffer holds the file; on false it keeps what it held before.
    bool ReadFileFromDevice(unsigned short DeviceID, const QString& FileName, bool bShowProgressDialog,
                            unsigned char WindowID);
    bool ReadFileFromDeviceRpi(unsigned short DeviceID, const QString& FileName, bool bShowProgressDialog,
                               unsigned char WindowID);
    bool GetFileListFromDevice(unsigned short DeviceID, uint32_t* numberOfFiles,
                               QVector<tzfs_file_header_typedef>* fileList);
    // Reads the device's 16 MiB QSPI area into the file buffer, each piece at the offset it names
    // (param1); false when the device stops sending before every byte has arrived.
    bool ReadAllQspiFromDevice(unsigned short DeviceID, uint32_t param1, uint32_t param2,
                               bool bShowProgressDialog, unsigned char WindowID);
    const QByteArray& FileBuffer() const { return m_fileBuffer; }
    // The 128-byte name block and its CRC (high byte first) of the file open frames; false (and
    // nothing built) for a name that does not fit the block.
    static bool BuildFileNameBlock(const QString& FileName, QByteArray* block);
    static bool IsRpiModel(unsigned short modelId) { return modelId == 24 || modelId == 27; }

    // --- New devices -------------------------------------------------------------------------------

    bool InitializeNewDevices();

    // --- Discovery ---------------------------------------------------------------------------------

    // mode 1: every device; mode 2: only the listed IDs. The text and the list are not read.
    bool DiscoveryProcedure(unsigned char mode, const QVector<unsigned short>& deviceIds, const QString& text,
                            const QStringList& list, bool interactive, bool announce, QString* errorText);

    // --- Maintenance: bootloader mode, firmware updates (maintenance/) ---------------------------
    void RestartClientAndRelease(unsigned short DeviceID);
    bool OnPutDeviceInBootloaderModeAndStartUpdateBatchProcessRPI(unsigned short DeviceID,
                                                                  QString FirmwarePath, int position,
                                                                  int count);
    // Why a firmware file cannot go to a device of `modelId` (missing, not a firmware file of that
    // kind, or a name the device's file transfer cannot carry); empty when it can.
    static QString FirmwareFileProblem(unsigned short modelId, const QString& path);
    // Why the update library would refuse the ".hex" or ".tzfw" file at `path` whatever the device
    // (its own checks, run before any device is sent into bootloader mode); empty when it would not.
    static QString FirmwareFileRefusal(const QString& path);
    // What a batch's final message adds for its devices ("ID - description") that a failed update
    // left in bootloader mode.
    static QString LeftInBootloaderModeText(const QStringList& devices);
    // The 148-byte apply-file frame of the 8116/8117 for `fileName` (a name FirmwareFileProblem
    // accepts, or "8117_BACKUP").
    static QByteArray BuildApplyFileDatagram(unsigned short DeviceID, const QString& fileName);
    // --- Device settings operations (network/norvanetwork_settings_*.cpp) --------------------------

    // Identity announcements to every device; each ends with its fixed pause. Empty texts: no change.
    void SendDeviceIdentityPacket_587(const QString& macText, const QString& newId, const QString& newIp,
                                      const QString& newDescription);
    // Sent only for a door panel or I/O module whose relay names in `image` differ from the list's.
    void SendDeviceIdentityPacket_588(const QString& macText, const QString& id, const QString& ip,
                                      const QString& description, const unsigned char* image, uint32_t size);
    // Offline: stores the new image of the device `macText` and carries its identity and relay names
    // into the stored images and files of every other listed device, flagging what it changed.
    void PropagateDeviceIdentityChange(const QString& macText, const unsigned char* newImage,
                                       uint32_t length);
    // The buffer the option dialogs of one device family are read into (0x20000 bytes).
    enum class OptionFamily
    {
        OutdoorPanels,
        Intercoms,
        IoModule,
        IpInterface,
    };

    // --- State (read by tests and the later procedures) -------------------------------------------

    // Safe from any thread: the flags and indexes are atomic, the card list is copied under a lock.
    bool IsDevicesJoined() const { return m_bDevicesJoined; }
    bool IsOfflineMode() const { return m_bOfflineMode; }
    int ChosenNetworkCardIndex() const { return m_chosenNetworkCardIndex; }
    unsigned short ClientNetworkCardIndex() const { return m_clientNetworkCardIndex; }
    QList<NetworkCardRecord> NetworkCards() const;
    unsigned short ConfigurationAddressCounter() const { return m_configurationAddressCounter; }
    void SetConfigurationAddressCounter(unsigned short value) { m_configurationAddressCounter = value; }
    bool IsRestoreBackupFast() const { return m_bRestoreBackupFast; }
    QThread* WorkerThread() const { return m_thread; }
    // From the bootloader-mode command of a device's firmware update, restore or replacement through
    // the update library to the library's end: the device may be half erased or half written meanwhile.
    bool IsFirmwareUpdateUnderWay() const { return m_firmwareUpdateUnderWay; }

    // --- Stop (any thread) -------------------------------------------------------------------------

    // Ends the running procedure at its next wait, for the program's end: from then on the request
    // loop sends no request and its waits and this thread's fixed pauses return at once (datagrams
    // that await nothing, such as RELEASE, still go). Never cleared.
    // A direct image write (firmware without a virtual settings memory) is let finish first, for
    // at most FinishDirectWriteMs: stopped between two blocks, the device would keep half the old
    // image and half the new one.
    void RequestStop();
    bool IsStopRequested() const { return m_stopRequested; }
    static constexpr int FinishDirectWriteMs = 8000;

    // --- Injection for tests (the program keeps the defaults) --------------------------------------

    // Multiplies every protocol wait (answer time-outs), so that silence tests stay short.
    void setWaitScale(double factor);
    double waitScale() const;
    // TCP port of the devices' FTP peers (1002).
    void setFtpPort(quint16 port);
    quint16 ftpPort() const { return m_ftpPort; }
    // How long the QSPI area read waits for a further datagram before it gives up.
    void setQspiIdleLimitMs(int milliseconds);
    // Ends the worker thread after what it has queued (the shutdown's release included) and waits at
    // most timeoutMs, serving the thread's blocking calls into the caller's thread meanwhile. The
    // object stays with its finished thread and may then be deleted. False when the thread is still
    // running (the object must then not be deleted).
    bool stopThread(int timeoutMs = DefaultStopTimeoutMs);
    static constexpr int DefaultStopTimeoutMs = 15000;

signals:
    // Transport (blocking)
    void SendCommand(QByteArray frame, QString destinationIp, unsigned short awaitedCode);
    bool StartClient(QString ThisHostIpAddress, quint16 port);
    void StopClient();
    void EnableSocketDataReceivedSlot();
    void DisableSocketDataReceivedSlot();
    bool SocketDataAvailable();
    // *length: the buffer's capacity on entry, the bytes stored on return.
    void GetSocketAvailableData(unsigned char* buffer, int* length);
    void ShutdownSocket();
    void EnableTimer();
    void StopTimer();
    // Keep-alive broadcaster (blocking)
    void NorvaNetworkConnected(bool bTzNetworkIsConnected);
    // FTP client (blocking, with the transfer's result)
    bool DownloadFile_ViaFtp(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                             unsigned short Ftp_ServerPort, QString FileName, QByteArray* FileData,
                             unsigned char WindowID, bool bShowProgressDialog, bool bIsBackup);
    bool UploadFile_ViaFtp(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                           unsigned short Ftp_ServerPort, QString FilePathName, unsigned char WindowID,
                           bool bShowProgressDialog);
    bool UploadFile_ViaFtp_FromBuffer(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                                      unsigned short Ftp_ServerPort, QString FileName, QByteArray FileContent,
                                      unsigned char WindowID, bool bShowProgressDialog, bool bIsBackup);
    // Shell services
    void DevicesDetected(int networkCardIndex);
    void ViewMessageBox(QString text, unsigned char kind);
    bool ViewMessageBox_YesOrNo(QString title, QString text, unsigned char kind);
    bool Show_ProgramMainWindow_ProgressDialog(bool show, QString title, bool cancelDisabled, QString label,
                                               uint32_t minimum, uint32_t maximum, uint32_t value);
    void Show_DeviceSettingsWindow_ProgressDialog(bool show, QString title, QString label, uint32_t minimum,
                                                  uint32_t maximum, uint32_t value);
    void ChangeStatusLabelText(QString text);
    void ResetMainWindow();
    // Option dialogs
    void FileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok, QByteArray data);
    // Update library (blocking, with the procedure's outcome; bound by the library's facade)
    bool StartDeviceSearchAndUpdateProcess(QString FirmwarePathName, uint32_t SearchDeviceTimeout_InSeconds,
                                           bool bForceDeviceErase, bool bAutoSearchNetworkCard,
                                           QString Local_Ip_ToBind, QString IpToAssign,
                                           QStringList OtherParams);
    bool StartDeviceSearchAndBackupProcess(uint32_t SearchDeviceTimeout_InSeconds,
                                           bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                           QString IpToAssign, QStringList OtherParams, bool bRead_Flash,
                                           QByteArray* pFlashMap, bool bRead_Eeprom, QByteArray* pEepromMap,
                                           bool bRead_Qspi, QByteArray* pQspiMap);
    bool StartDeviceSearchAndRestoreProcess(uint32_t SearchDeviceTimeout_InSeconds,
                                            bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                            QString IpToAssign, QStringList OtherParams, bool bWrite_Flash,
                                            QByteArray* pFlashMap, bool bWrite_Eeprom, QByteArray* pEepromMap,
                                            bool bWrite_Qspi, QByteArray* pQspiMap);
    bool SIGNAL_StartDeviceSearchAndReleaseAfterAWhile(uint32_t SearchDeviceTimeout_InSeconds,
                                                       bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                                       QString IpToAssign, QStringList OtherParams);
    // Maintenance and backup (main window, dialogs, backup manager)
    bool UpdateDeviceProcess_NewStatus(int MinProgressBarValue, int MaxProgressBarValue,
                                       int CurrProgressBarValue, QString MessageToShow,
                                       bool bAskQuestionToUser, bool bAskQuestionToUserWithAlert,
                                       bool bUpdateProcessCompleted, bool bUpdateProcessCompleted__Esit);
    void CloseUpdateOneOrMoreDeviceForm();
    void CalculateTimeToFinish(int seconds);
    // The seconds still to wait before a device may be put into bootloader mode, each second while
    // the wait lasts; 0 when it is over (main window's progress box).
    void BootloaderModeWait(int seconds);
    // The seconds left of the wait until no other device announces itself in bootloader mode (after
    // another device answered in place of one), each second while it lasts; 0 when it is over.
    void AnnouncementsWait(int seconds);
    void BackupError(int ErrorValue, QString Device);
    bool BackupProcessInitHeader(int DeviceNumber);
    BackupRecordResult AddDeviceToSystemBackup(QString MacAddr, bool ReadFlash, QByteArray Flash,
                                               bool ReadEeprom, QByteArray Eeprom, bool ReadQspi,
                                               QByteArray Qspi);
    void BackupModifyInitHeader(int NewDeviceNumber);
    void BackupProcessSaveFile();
    // A backup that stopped: the records collected so far are deleted.
    void DiscardSystemBackup();
    InfoDeviceBackup GetAllDataFromMac(QString MacAddr, QString FilePath);
    void ModifyDeviceToRestore(int nDevices);
    void ClearReplaceFilePath();
    void CloseRestoreBackup();
    void GetDeviceScannedCompleted(QList<BaseDeviceInfoBackup> devices);
    void BackupChooseOnApplicationStartupDiscoverFinish(QString value);

    // Device settings operations. The option dialogs get the device's IP bytes and image as copies.
    void Show_Pdc_8107_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8102_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8109_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8101_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
    void Show_Pdc_8106_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                   QByteArray Eeprom);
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
    void Show_Ip_Interface_8128_OptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                            QString IpAddress_Str, QString PcIpAddress, QByteArray Eeprom);
    void EnableDisableMainWindow(bool enable);
    void SetPrecedentValueOnDevicesTable(unsigned short DeviceParamIndex, QString DeviceMAC_Str);
    void ApplyAllChangesToDevices__InOfflineMode__Esit(bool ok);
    void Show_GlobalParamsForm();
    void GlobalParamsUpdated(bool dateAndTimeOnly);
    // Blocking: shows the cloud login and answers whether a user is logged in afterwards.
    bool MakeLogin();

public slots:
    // Connects DevicesDetected(int) to `dest_obj`'s member named by signature text (SLOT() form);
    // true when the connection was made.
    bool Set_DevicesDetected_EventHandler(const QObject* dest_obj, const char* OnDeviceDetected_Function);
    void OnRestoreBackupFast(bool status);

    // Discovery, release, shutdown
    void OnStartDiscoveryProcedure();
    void OnStartReleaseProcedure();
    // Both may be called from any thread (the GUI calls them directly: it must never wait for this
    // thread, which may be waiting for the GUI). The shutdown stops the running procedure and queues
    // the release, which runs in this thread as soon as it is free.
    void OnShutdownNorvaNetwork();
    bool OnCheckIfCurrentNetworkCardHasTheTzMagicIP();

    // Maintenance (maintenance/)
    void OnPutDeviceInBootloaderMode(unsigned short DeviceID);
    void OnPutDeviceInBootloaderModeAndStartUpdateProcess(unsigned short DeviceID,
                                                          QString FirmwareFilePathName);
    void OnPutDeviceInBootloaderModeAndStartUpdateProcessRPI(unsigned short DeviceID,
                                                             QString FirmwareFilePathName);
    void OnUpdateDevicesEmitted(QList<QString> devices, QString path, bool erase_device);
    void OnUpdateMultiDevicesEmitted(QList<unsigned short> devices, QMap<unsigned short, QString> paths,
                                     bool erase_device);

    // System backup, restore, replacement (backup/)
    void OnCreateSystemBackup();
    bool OnPutDeviceInBootloaderModeAndStartBackupProcessRPI(unsigned short DeviceID, QByteArray* System);
    bool OnPutDeviceInBootloaderModeAndStartRestoreProcessRPI(unsigned short deviceId, QByteArray* archive);
    void OnRestoreSystemBackup(QList<InfoDeviceBackup> DevicesBackup);
    void OnRestoreReplaceSystemBackup(QList<InfoDeviceBackup> DevicesBackup, QByteArray FWVer);
    void OnGetDeviceScanned();
    void OnBackupChooseOnApplicationStartup(QString value);
    // Device settings operations
    void OnGetOutdoorPanelDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void OnGetIntercomDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void OnGetIoModuleDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void OnGetIpInterfaceDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void OnReadFileFromDevice(unsigned short DeviceID, QString FileName, bool bShowProgressDialog,
                              unsigned char WindowID);
    // The image and the file table travel as copies; `EepromSize` bytes of the image are written.
    void OnWriteAllDeviceEEPROM_AndFiles(unsigned short DeviceID, QString DeviceMAC_Str, bool bWriteEeprom,
                                         QByteArray Eeprom, uint32_t EepromSize,
                                         NorvaDevice_FileManager FileManager);
    // Column 0 the new ID (value: unsigned short), 1 the IP (value: the four bytes), 3 the description.
    void OnNorvaDeviceParamChangedFromMainWindow(QString DeviceMAC_Str, unsigned short DeviceID,
                                                 unsigned short DeviceParamIndex, QVariant NewValue);
    void OnApplyAllChangesToDevices__InOfflineMode();
    void OnGetGlobalParamsAndShowForm();
    void OnUpdateDevicesGlobalParams(unsigned short CallingMaxTime, unsigned short RingingMaxTime,
                                     QDateTime DateTime, bool bDateAndTimeOnly);
    void OnResetAllDevicesToFactorySettings();
    void OnResetOneOrMoreDeviceToFactorySettings(QList<unsigned short> DeviceIDs);
    // Relay test of an option dialog: command 6 to one device, no answer awaited.
    void OnTrigRemoteRelay(unsigned short DeviceID, QString ipText, uint32_t relay);

    // --- Settings copy (copy/norvanetwork_copy*.cpp) -------------------------------------------------
public:
    // The copy phase's progress: the seconds left of the estimate (at least 1) and step stepsDone + 1.
    void ShowCopyDevicesRemainingTime(int estimatedTotalMs, QTime start, uint32_t maximum,
                                      uint32_t stepsDone);
signals:
    void FinishCopyDevice();
    void Write_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void LinkSiteToNorvaCloud(bool start);
    void UnlinkSiteToNorvaCloud(bool start);
public slots:
    void OnStartCopyDeviceSettings(QString sourceId, QList<QString> targetIds, CHOICE_COPY_DEVICE options);

    // --- Cloud unlink (cloud/norvanetwork_cloud_unlink.cpp) ------------------------------------------
public:
    // True: unlinked, or not linked; `message` always says which.
    bool UnlinkDeviceFromNorvaCloud(unsigned short DeviceID, QString& message);
signals:
    void Operation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short DeviceID, bool result,
                                                         QString message, QByteArray image,
                                                         QByteArrayList files);
public slots:
    void OnStartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID);
    void OnStartUnlinkDevicesFromNorvaCloud();

    // --- Cloud link (cloud/norvanetwork_cloud_checks.cpp, cloud/norvanetwork_cloud_link.cpp) -----
signals:
    void StartLinkDevicesToNorvaCloudWizard(QVector<wizard_upload_to_cloud_dev_tables> devices);
public slots:
    void OnStartDevicesChecksBeforeLinkToVeVodod();
    void OnStartLinkDevicesToNorvaCloud(QStringList list);

    // --- Cloud site report (cloud/norvanetwork_cloud_report.cpp) -------------------------------------
public:
    // Reads every device of the site and returns the XML site report for the cloud service;
    // `siteInfo` as NorvaReport::Write_GeneralInfo takes it. Empty when the collection did not
    // finish: the installer has been told already, or the progress answer asked to stop (the
    // caller then closes its progress dialog).
    QByteArray CollectSiteReportData(QStringList siteInfo);

    // --- Site report (report/norvanetwork_report*.cpp) ----------------------------------------------
public:
    // Steps of a report run on the device being read; valid only while a run lasts. A file step
    // and the failed-device step end the device on failure; the answer of a progress step is the
    // main window's, true asking to stop the run.
    bool SiteReport__ReadFile(const QString& FileName);
    bool SiteReport__AdvanceProgress();
    void SiteReport__RecordFailedDevice();
public slots:
    // Reads the devices of the report (every device of the site when `chosenDevices` is null) and
    // has the report library print the PDF to `pdfPath`.
    void OnStartSiteReportCreation_Pdf(QString pdfPath, choice_report_typedef choice,
                                       ReportDevices chosenDevices);

private:
    friend class NorvaNetworkTestProbe;

    // Steps of reading the found devices (discovery).
    enum class OfflineReadOutcome
    {
        Done,
        ImageFailure,
        FileFailure,
    };
    bool ReadDeviceFirmwareAndSubmodel(unsigned short DeviceID, const QString& macText,
                                       const QString& deviceIp, QString* errorText);
    OfflineReadOutcome ReadDeviceEEPROMAndFiles__OfflineMode(unsigned short DeviceID, const QString& macText,
                                                             const QString& deviceIp, unsigned char* image,
                                                             QString* messageText);
    bool ReadDoorPanelsAndIoModulesRelayNames(bool interactive, unsigned char* image, QString* errorText);

    // Device settings operations.
    // The card the last discovery chose; an empty record when none is.
    NetworkCardRecord CardInUse() const;
    void GetDetailsAndShowForm(OptionFamily family, unsigned short DeviceID, const QString& deviceIp);
    bool SendIdentityCommandWithEcho(const QByteArray& frame, const QString& deviceIp, unsigned short code);
    bool ApplyAllChangesToDevices__Steps();
    bool ResetChosenDevices(const QList<unsigned short>& chosen);

    // Progress of window 1 (main window) or 2 (device settings dialog); other windows: nothing.
    void ShowProgress(unsigned char WindowID, const QString& label, uint32_t minimum, uint32_t maximum,
                      uint32_t value);
    void CloseProgress(unsigned char WindowID);
    // A failed file read closes the device settings dialog's progress, and the caller's own too; false.
    bool fileReadFailed(bool bShowProgressDialog, unsigned char WindowID);
    // An RPI device's file by FTP, after its download preparation; true once the whole file (the
    // length the device announced) is in `data`.
    bool fetchFileRpi(unsigned short DeviceID, const QString& deviceIp, const QString& FileName,
                      const QByteArray& nameBlock, QByteArray* data);
    unsigned long scaledWait(unsigned long ms) const;
    // True (with a debug line) when more than one listed device has this ID: an operation that finds
    // its device by ID alone could reach the wrong one.
    bool IsDeviceIdAmbiguous(unsigned short DeviceID, const char* operation) const;
    // The model of the record with this ID reached at this configuration address (IDs may repeat).
    unsigned short ModelIdOfDeviceAt(unsigned short DeviceID, const QString& deviceIp) const;
    void noteAwaitedCode(QByteArray frame, QString destinationIp, unsigned short awaitedCode);
    // Copy of the received frame taken under the shared mutex.
    // Waits for the awaited answer of the request just sent (see RunRequest).
    bool awaitAnswer(unsigned short awaitedCode, QDeadlineTimer deadline);
    Command receivedCopy() const;
    // Clears the received frame when it is still `judged` (a newer frame is left for the next
    // judgement), so that the wait goes on for the answer to this request.
    void setAsideReceived(const Command& judged);
    // The card list is written only in this thread, always through here; others read a copy.
    void storeNetworkCards(const QList<NetworkCardRecord>& cards);
    void releaseForShutdown();

    // Maintenance and backup steps (maintenance/, backup/).
    QString CardInUseAddress() const;
    QString ChosenCardAddress() const;
    // Gives up the device network before the update library takes port 1002: main window reset,
    // disconnected, keep-alive off, device list emptied (and, with `stopClient`, the UDP client).
    void GiveUpDeviceNetwork(bool stopClient);
    // Waits until a device may be put into bootloader mode (no copy of an earlier "B!" can still
    // reach it), telling the installer the seconds left; false when a close came meanwhile (then
    // nothing should be sent). Every entry that sends a 590 to a bootloader-road device goes here.
    bool WaitForBootloaderModeShown();
    // Right after a bootloader session, when a device that needs bootloader mode comes later in the
    // procedure: the seconds left of the wait before it are told from now, once a second, while the
    // steps in between run (its discovery, its file list, a device of the file road), until that
    // device's WaitForBootloaderModeShown or the end of the procedure (EndBootloaderModeCountdown,
    // which says the wait no more).
    void BeginBootloaderModeCountdown();
    void EndBootloaderModeCountdown();
    // The seconds a procedure still waits before the bootloader sessions of `bootloaderRoad` (one
    // flag per device still to do, in their order): the wait due now before the first one, and the
    // window each later one waits after the one before, less the host's own steps between them (the
    // per-device seconds count those). `lastWindowMs`: the wait seen right after this procedure's last
    // session, or -1 when none ran yet. `fillWaits`: the devices of the file road are done while a
    // wait is due, else after the bootloader-road ones (the whole-site backup's order).
    static int BootloaderModeWaitsSeconds(QList<bool> bootloaderRoad, int lastWindowMs, bool fillWaits);
    // Takes from `left` (places in a procedure's list, in its order) the device to do next when the
    // order is free: a device of the file road (`bootloaderRoad` false at its place; it needs no
    // bootloader mode) while a bootloader-road device would have to wait, the next bootloader-road
    // one otherwise, the file-road devices last. `left` must not be empty.
    static int TakeNextFillingWaits(QList<int>* left, const QList<bool>& bootloaderRoad);
    // The 18-byte command 590 frame.
    static QByteArray BootloaderModeFrame(unsigned short destination, uint32_t param1);
    // Right before a 590, after the update library's wait: its run-state record names the device, so
    // that a run killed from then on leaves the next one what to release. False, the installer told
    // why, when the record cannot be made: the 590 must not go.
    bool NoteBootloaderModeDevice(const NorvaDevice& device);
    bool NoteBootloaderModeDevice(unsigned short DeviceID);
    // Sends 590 to an 8116/8117 and waits for its echo of `job` (0 update, 1 backup, 2 restore).
    bool RpiBootloaderMode(unsigned short DeviceID, const QString& address, uint32_t job,
                           unsigned long waitMs, int tries);
    // Sends the apply-file frame and waits for its acknowledgement (source, code 600, params 0),
    // showing `progressLabel` (when not empty) behind a busy indicator before each try.
    bool RpiApplyFile(unsigned short DeviceID, const QString& address, const QByteArray& datagram,
                      unsigned long waitMs, int tries, const QString& progressLabel);
    // Finds the first listed device that `matches` and releases every other listed device (client
    // restart and 523 to its own address), so that only the device being worked on stays out of
    // normal operation. False (and `found` untouched) when none matched.
    bool LocateReleasingOthers(const std::function<bool(const NorvaDevice&)>& matches, NorvaDevice* found);
    void RestartClientAndReleaseAt(const QString& address);
    // Updates one device of a batch (update library or, for 8116/8117, FTP) and gives up the device
    // network afterwards; the outcome. *leftInBootloaderMode: the library's failure left the device in
    // bootloader mode. *anotherAnswered: the library failed because another device answered in the
    // device's place; *failure: the library's own text of its failure (empty when it gave none).
    // *refused: the library's record could not name the device (said in a box), so nothing was sent to
    // it, the device network is kept, and no further device can be asked either.
    bool UpdateBatchDevice(const NorvaDevice& device, const QString& path, bool erase, int position,
                           int count, bool* leftInBootloaderMode, bool* anotherAnswered, QString* failure,
                           bool* refused);
    // Finds the next device of a batch alone; false (after its message) when the batch must stop.
    bool FindNextBatchDevice(unsigned short id, const QString& description);
    // The closing rich text of an operation with failed devices: the links to its two report files.
    static QString FailureReportLinks(const QString& reportName);
    // After another device answered at the shared bootloader address in place of the device a 590
    // went to (maintenance/norvanetwork_identity.cpp). Whether the update library's last procedure
    // failed for that reason.
    static bool AnotherDeviceAnswered();
    // Before the next device is put into bootloader mode: waits, the seconds left shown, until no
    // device announces itself any more; false past the bound (or on a close): no further device may
    // be worked on. The device network must be given up.
    bool WaitUntilNoDeviceAnnouncesShown();
    // A procedure's closing text for the devices ("ID - description") that another device answered
    // in place of, and for those not done because a device kept announcing itself.
    static QString AnotherDeviceAnsweredText(const QStringList& devices);
    static QString StillAnnouncingText(const QStringList& devices);
    // The report row's reason of a device not done because a device kept announcing itself.
    static QString StillAnnouncingReason();
    // The reason of a device whose memories read in bootloader mode are another device's (the
    // settings image names `factoryMac`): nothing of them is kept.
    static QString OtherDevicesMemoriesReason(const QString& factoryMac);
    // Plain lines ("\n" between them) as a paragraph of a rich-text closing box.
    static QString RichParagraph(const QString& text);
    // The ending of a failed 8116/8117 exchange: main window reset, device network released.
    void ResetAndShutdown();
    void PauseOnWaitCondition(unsigned long ms);
    void HideMainProgress();
    void EmitClosingStatus();
    // Shared part of the whole-site restore and the replacement: reads the device's present image,
    // keeps its cloud identity in the backup's image and switches the cloud functions off.
    enum class PreparationOutcome
    {
        Prepared,
        PresentImageUnreadable,
        WrongImageSize,
        OtherHardware,
        NoModel,
    };
    PreparationOutcome PrepareBackupImage(const QString& modelName, unsigned short DeviceID,
                                          QByteArray* image, bool pauseAfterRead, bool* relinkNeeded);
    // Seconds the restore of one device of `model` takes, for the expected end (the replacement
    // knows the 8106V too).
    static int RestoreSeconds(const QString& model, bool fast, bool replacement);
    // Whether a restore writes the QSPI flash: models that use it, and a record that holds it.
    static bool RestoresQspi(const QString& model, const QByteArray& qspiBlock);
    // The end of a restore or replacement that touched a cloud-linked image: the installer's answer,
    // with the progress shown again for what follows.
    bool AskCloudRelink();

    // Members, in the order of the design.
    std::atomic<bool> m_bDevicesJoined;
    bool m_bOfflineMode;
    QThread* m_thread;
    std::atomic<int> m_chosenNetworkCardIndex;
    std::atomic<unsigned short> m_clientNetworkCardIndex;
    NorvaDevices* m_devices;
    QList<NetworkCardRecord> m_networkCards;
    mutable QMutex m_cardsMutex; // guards m_networkCards against readers of other threads
    int m_networkCardCount;
    Command* m_receivedFrame;
    Command* m_lastSentFrame;
    QMutex* m_mutex;
    QWaitCondition* m_waitCondition;
    QPointer<NorvaNetworkSocket> m_transport;
    AppSettings m_settings;
    QByteArray m_fileBuffer;
    std::atomic<bool> m_bRestoreBackupFast;
    QByteArray m_unlinkResultBytes;
    QByteArrayList m_unlinkResultList;
    std::atomic<unsigned short> m_configurationAddressCounter;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_firmwareUpdateUnderWay{false};
    // Made at its first use (maintenance/).
    std::unique_ptr<BootloaderModeCountdown> m_bootloaderModeCountdown;
    // Read buffers of the option dialogs, one per OptionFamily, allocated once.
    QByteArray m_optionFamilyImages[4];
    // Stop held back while a direct image write finishes (see RequestStop).
    QMutex m_stopMutex;
    bool m_directWriteRunning = false;
    bool m_stopPending = false;
    qint64 m_stopPendingSinceMs = 0;
    void raiseStop();
    bool beginDirectWrite(); // false when a stop is already requested
    void endDirectWrite();
    void raiseStopWhenFinishTimeIsOver();

    // The report run's object, the file table of the device being handed over and its raw data.
    SiteDossier* siteDossier = nullptr;
    QMap<unsigned short, NorvaDevice_FileManager*> reportFileTables;
    QList<QByteArray> reportImages;
    SiteReportRun* m_reportRun = nullptr;
    friend class SiteReportRun;

    // Awaited code of the last request sent from this thread (noted on SendCommand).
    unsigned short m_awaitedCode = 0;
    std::atomic<quint16> m_ftpPort{DefaultFtpPort};
    std::atomic<int> m_qspiIdleLimitMs{DefaultQspiIdleLimitMs};
    std::atomic<int> m_waitScalePermille{1000};
};
