#pragma once

#include "bootloadercommand.h"
#include "identityproof.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

class BootloaderMailbox;
class QThread;
class TzfsImage;

// The bootloader client: every request to a device in bootloader mode (wait, retry, ARP flush), the
// memory transfers, and the update, backup, restore and release procedures that the host starts
// through its four signals. Lives in its own thread.
class DeviceFirmwareUpdater : public QObject
{
    Q_OBJECT
public:
    explicit DeviceFirmwareUpdater(BootloaderMailbox* mailbox);
    ~DeviceFirmwareUpdater() override;

    // Any thread, when the host closes: the procedure under way ends at its next wait (as a failure,
    // after one release request to the device, not awaited), and none starts after it.
    void RequestStop();
    bool IsStopRequested() const { return m_stopRequested; }
    // Ends the client's thread after what it has queued and waits at most timeoutMs for it, serving
    // the status reports meanwhile; false when it is still running (the object must then stay).
    bool stopThread(int timeoutMs);

    // Requests (all run in the client's thread).
    void WaitForBootloaderReply(int ms = 2000);
    void ResetArpTable();
    bool EraseDeviceFlash(quint32 firstAddress, quint32 endAddress);
    // `attempts` 0: as the procedure stands (five, one after an announcement during the session);
    // `waitMs` per attempt.
    bool ReleaseDevice(int attempts = 0, int waitMs = 6000);
    bool CheckBootloaderVersion();
    // Waits until no request that changes a device, of this run or an earlier one, can still reach
    // one (false on a stop): a link session starts only then.
    bool WaitForQuietSession();
    // Stops the link and waits until no request of the session can still reach a device that takes
    // the shared address after it. From then on no announcement is asked about until the next session
    // opens (WaitForQuietSession, or a procedure's device wait).
    void EndSession();

    // Memory transfers.
    bool WriteDeviceFlash(const quint8* image, quint32 size);
    bool WriteDeviceEeprom(quint32 address, quint32 size, const quint8* source);
    bool WriteDeviceQspi(quint32 address, quint32 size, const quint8* source);
    bool ReadDeviceFlash(quint32 address, quint32 size, quint8* destination);
    bool ReadDeviceEeprom(quint32 address, quint32 size, quint8* destination);
    bool ReadDeviceQspi(quint32 address, quint32 size, quint8* destination);
    bool WriteDeviceEepromWord(quint32 address, quint32 value);
    bool WriteDeviceFirmware(const quint8* image, quint32 size, QString* errorText);
    bool EraseAllDeviceQspi();
    bool UpdateDeviceQspi(const quint8* packageImage, quint32 packageSize, QString* errorText);

    // Procedures behind the update slot.
    bool UpdateDeviceWithHexFile(QString FirmwarePathName, uint32_t SearchDeviceTimeout_InSeconds,
                                 bool bAutoSearchNetworkCard, QString Local_Ip_ToBind, QString IpToAssign,
                                 QStringList OtherParams);
    bool UpdateDeviceWithPackage(QString FirmwarePathName, uint32_t SearchDeviceTimeout_InSeconds,
                                 bool bForceDeviceErase, bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                 QString IpToAssign, QStringList OtherParams);

    quint32 GetDetectedBootloaderId() const { return DetectedBootloaderId.load(); }
    // The last procedure failed after finding a device that then did not confirm its release: the
    // device stays in bootloader mode, missing from every discovery. Library-wide, as the client is.
    static bool DeviceLeftInBootloaderMode() { return s_leftInBootloaderMode; }
    // The line its final failure report ends with then.
    static QString LeftInBootloaderModeText();
    // A procedure's failure when a device announced itself during its session (another device, or
    // the session's own after a restart): nothing it read or wrote is proven then.
    static QString AnnouncedDuringSessionText();
    // The last procedure failed because another device than its target answered in bootloader mode
    // (identityproof.h: its factory area named another device, two devices answered one identity read,
    // or its model is another), or a device announced itself during its session. Library-wide.
    static bool AnotherDeviceAnswered() { return s_anotherDeviceAnswered; }
    // What the identity proofs cost (benches): their time in all (their reads and every wait of theirs),
    // and how many reads were made.
    static qint64 IdentityProofUs() { return s_identityProofUs; }
    static int IdentityProofs() { return s_identityProofs; }
    QString GetDeviceFirmwareVersion() const { return DeviceFirmwareVersion; }

public slots:
    void OnNorvaDeviceDetected(uint32_t DetectedDevice_BootloaderID);
    // The link answered a device's announcement: ask its bootloader ID ("GM") with retries.
    void OnNorvaDeviceAnnounced();
    void OnGetBootloaderVersion();
    void OnSetDeviceIp(QByteArray ip);

    bool OnStartDeviceSearchAndUpdateProcess(QString FirmwarePathName, uint32_t SearchDeviceTimeout_InSeconds,
                                             bool bForceDeviceErase, bool bAutoSearchNetworkCard,
                                             QString Local_Ip_ToBind, QString IpToAssign,
                                             QStringList OtherParams);
    bool OnStartDeviceSearchAndBackupProcess(uint32_t SearchDeviceTimeout_InSeconds,
                                             bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                             QString IpToAssign, QStringList OtherParams, bool bRead_Flash,
                                             QByteArray* pFlashMap, bool bRead_Eeprom, QByteArray* pEepromMap,
                                             bool bRead_Qspi, QByteArray* pQspiMap);
    bool OnStartDeviceSearchAndRestoreProcess(uint32_t SearchDeviceTimeout_InSeconds,
                                              bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                              QString IpToAssign, QStringList OtherParams, bool bWrite_Flash,
                                              QByteArray* pFlashMap, bool bWrite_Eeprom,
                                              QByteArray* pEepromMap, bool bWrite_Qspi, QByteArray* pQspiMap);
    bool OnStartDeviceSearchAndReleaseAfterAWhile(uint32_t SearchDeviceTimeout_InSeconds,
                                                  bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
                                                  QString IpToAssign, QStringList OtherParams);

signals:
    void StartUdpClient(bool bAutoSearchNetworkCard, QString LocalNetworkCardIp_ToBind);
    void StopUdpClient();
    void SendData(QByteArray DataToSend, unsigned short ReplyCommandCode);
    void SendData2(QByteArray DataToSend);
    // Ends the device wait's event loop (emitted by RequestStop).
    void StopRequested();
    void EnableMainWindow(bool enable);
    void StartDeviceUpdate();
    bool UpdateDeviceProcess_NewStatus(int MinProgressBarValue, int MaxProgressBarValue,
                                       int CurrProgressBarValue, QString MessageToShow,
                                       bool bAskQuestionToUser, bool bAskQuestionToUserWithAlert,
                                       bool bUpdateProcessCompleted, bool bUpdateProcessCompleted__Esit);

private:
    static BootloaderCommand Request(quint16 code, quint32 param1, quint32 param2);
    static QByteArray DataRequest(quint16 code, quint32 address, const quint8* data, quint32 length);
    // Sends through the link: directly on its socket when the mailbox allows it, else by SendData.
    void Send(const QByteArray& datagram, quint16 expectedReply);
    // What a request makes of a reply of its code: its answer, or the end of the exchange (a read
    // reply the read proof refused).
    enum class Verdict
    {
        Take,
        Fail
    };
    // One exchange of the request loop: up to `attempts` sends of the same datagram. `inFlight`, when
    // given, runs once while the first send is on its way (the previous block's progress report);
    // `judge`, when given, looks at each reply of the expected code before it is taken.
    bool Exchange(const QByteArray& datagram, quint16 expectedReply, bool needOk, int timeoutMs, int attempts,
                  BootloaderCommand* reply = nullptr, const std::function<void()>& inFlight = nullptr,
                  const std::function<Verdict(const BootloaderCommand&)>& judge = nullptr);
    bool WriteBlocks(quint16 code, quint16 replyCode, quint32 address, quint32 size, const quint8* source,
                     const QString& progressText, bool pauseBeforeLast);
    // Every reply taken is proven the device's (ReadProof, in the mailbox): each request is asked with
    // a length that no reply still on its way can have.
    // `asked`, when given, hears of each request before it goes: its offset in the range, its length
    // and the time.
    bool ReadBlocks(quint16 code, quint32 address, quint32 size, quint8* destination,
                    const QString& progressText,
                    const std::function<void(quint32 offset, quint32 n, qint64 askedAtUs)>& asked = nullptr);
    // One request of n bytes and its reply, judged by the read proof; its CRC checked.
    bool ReadChunk(quint16 code, quint32 address, quint32 n, quint8* destination,
                   const std::function<void()>& inFlight);
    // Pauses in short steps until `ready` says so (asked again at each step; when not ready it gives
    // the time it may be); false on a stop.
    bool WaitUntil(const std::function<bool(qint64* dueUs)>& ready);
    // The length of the next request: a quiet one, waited for when every length is still in use.
    bool WaitForQuietLength(quint16 code, quint32 remaining, quint32* length);
    // Waits until no copy of an earlier write or erase of the request's range can still reach the
    // device (false on a stop); at once for a request that changes no memory.
    bool WaitForQuietWrite(const QByteArray& request);
    // Before what rests on the session's reads (the start words, a success): until the copy window
    // after the last answer has passed, the client reading the socket itself, and once more at the
    // end, so that copies beyond the model that came by then were judged, however short the fixed
    // pauses or slow the host. False on a stop.
    bool WaitForReadsSettled();
    // Whether the session's writes may go on (its reads still trusted, its target proven).
    bool WritesAllowed();

    // The identity proof of the procedure's device (identityproof.h).
    enum class Identity
    {
        Off,         // no proof (a single operation, outside a procedure)
        Unproven,    // a procedure's device found, not yet proven
        Proven,      // the last check named the target
        Unreadable,  // the identity read failed: nothing is proven
        OtherDevice, // its factory area names another device (M)
        TwoAnswers,  // two devices answered one identity read (N)
        OtherModel,  // the device-table entry is not the target's model's (O)
    };
    // At a procedure's start: the outcome flags cleared, the target taken.
    void BeginProcedure();
    // The target the host named (false: none, or not in full).
    bool TakeTarget();
    // Once the device is identified: the proofs begin (rule O first).
    bool StartIdentity();
    // One identity read and its judgement (M, N); false when the target is not proven by it.
    bool ProveIdentity();
    // Before the first erase or write (N): the copy window after the first proof has passed and what
    // came meanwhile was judged.
    bool FirstProofSettled();
    // Proof before a change sent after reads alone (P): a memory's write sequence, a block written
    // again or erased to be, the start words written again.
    bool ProveBefore(const char* change);
    Identity IdentityState();
    // Another device answered (M, N, O).
    bool AnotherDeviceFound();
    // Whether the factory area of an image read whole (a backup's, the release's test read) names the
    // target (M); false, the identity failed, when it does not.
    bool ImageNamesTarget(const QByteArray& image);
    void EndIdentity();

    // Proof of a write: the memory is read back and compared with what was sent.
    enum class Memory
    {
        Flash,
        Eeprom,
        Qspi
    };
    enum class Proof
    {
        Written,
        NeedsErase, // a programmed flash block differs: only an erase lets it be written again
        Failed,
    };
    // The block write of the memory (its size checked), with no proof.
    bool WriteMemory(Memory memory, quint32 address, quint32 size, const quint8* source);
    // Reads back [address + from, address + size) and writes again each block that differs (an EEPROM
    // block always, a flash block only when it reads erased), each pass taking one of *writesLeft.
    // *askedAtUs, when given, gets for each block of the range the time its last proving read was asked
    // (the earliest, for a block that several requests read).
    Proof ProveWritten(Memory memory, quint32 address, quint32 size, const quint8* expected, quint32 from,
                       int* writesLeft, QVector<qint64>* askedAtUs = nullptr);
    // After a QSPI range was proven behind an erase taken as done without its confirmation: waits
    // until that confirmation can no longer come as the erase's own; one that came (behind the writes)
    // does not show the erase had ended, and every block proven by a read asked before it came is
    // proven again.
    Proof ProveBehindUnconfirmedErase(quint32 address, quint32 size, const quint8* expected, int* writesLeft,
                                      const QVector<qint64>& askedAtUs);
    // Writes and proves the whole range; when a programmed flash block differs, `erase` (none for the
    // EEPROM) and the whole write again, five writes at most in all.
    bool WriteProven(Memory memory, quint32 address, quint32 size, const quint8* source,
                     const std::function<bool()>& erase);
    // Writes the start words and reads them back, rewriting them within the same budget.
    bool WriteStartWords(quint32 programStart, quint32 stackPointer);
    bool Progress(int max, int value, const QString& text);
    // Sizes a host buffer for a whole memory: false, leaving it as it was, for a size no byte array
    // can hold (the device table refuses such sizes when it loads).
    static bool SizeBuffer(QByteArray* buffer, quint64 size, char fill = '\0');

    // Steps shared by the procedures.
    bool Report(int value, const QString& text, bool question, bool questionAlert, bool completed, bool esit);
    bool DeviceWait(uint32_t steps, bool bAutoSearchNetworkCard, const QString& localIp);
    // A link session opens: announcements are asked about again.
    void OpenSession();
    bool LookupDevice();
    // Releases the device and ends the procedure with `text` as its failure, or with
    // AnnouncedDuringSessionText when a device announced itself during the session (`ofSession`: the
    // failure is one of what the session read or wrote, not of the search for the device).
    bool FailureEnding(const QString& text, bool ofSession = true);
    // Waits for the device and identifies it, checking its bootloader before procedures that write;
    // false once the procedure has ended with `notFoundText` or the failure found.
    // `unreadText`: the failure when the device's identity cannot be read.
    bool findDevice(uint32_t steps, bool bAutoSearchNetworkCard, const QString& localIp,
                    const QString& notFoundText, bool checkBootloader, const QString& unreadText);
    // Releases the device and ends the procedure with `text` as its successful outcome; true. When a
    // read reply of the session went beyond the fault model, the procedure's reads prove nothing: it
    // ends with `untrustedText` instead, as a failure (false).
    bool successEnding(const QString& text, const QString& untrustedText);
    // Stops the link and reports the outcome: `text` as a success, or `untrustedText` as a failure
    // when the session's reads lost their proof; true for the success.
    // `pauseMs`: a pause between the link's stop and the report.
    bool finalReport(const QString& text, const QString& untrustedText, int pauseMs = 0);
    // The backup behind its slot (the slot empties the arrays when its device was not proven).
    bool Backup(uint32_t SearchDeviceTimeout_InSeconds, bool bAutoSearchNetworkCard,
                const QString& Local_Ip_ToBind, bool bRead_Flash, QByteArray* pFlashMap, bool bRead_Eeprom,
                QByteArray* pEepromMap, bool bRead_Qspi, QByteArray* pQspiMap);

    QThread* pThread = nullptr;
    QMutex WaitMutex;
    BootloaderMailbox* pMailbox;
    std::atomic<uint32_t> DetectedBootloaderId{0};
    QString DeviceFirmwareVersion;
    std::atomic<bool> m_stopRequested{false};
    // In the client's thread: the last session has ended and no other has opened.
    bool m_sessionEnded = false;
    FwIdentity::Target m_target;
    bool m_targetNamed = false;
    Identity m_identity = Identity::Off;
    qint64 m_firstProofCopiedAtUs = -1; // -1: no proof yet
    int m_sendsSinceProof = 0;          // requests sent since the last identity read
    bool m_firstProofSettled = false;
    // The procedure that ended last kept its device proven to its end (or read nothing of one).
    bool m_identityHeld = true;
    static std::atomic<bool> s_leftInBootloaderMode;
    static std::atomic<bool> s_anotherDeviceAnswered;
    static std::atomic<qint64> s_identityProofUs;
    static std::atomic<int> s_identityProofs;
};
