#pragma once

#include "norvafirmwareupdater_global.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

// Facade of the firmware update library: builds the bootloader client and link, each in its own
// thread, and binds them to the host by signal and slot texts (SIGNAL()/SLOT() form): four start
// signals of the sender to the client's procedures, the client's status signal to the receiver.
class NORVAFIRMWAREUPDATER_EXPORT NorvaFirmwareUpdater : public QObject
{
    Q_OBJECT
public:
    NorvaFirmwareUpdater(QObject* parent, QObject* sender, const char* updateSignal, const char* backupSignal,
                         const char* restoreSignal, const char* releaseSignal, QObject* statusReceiver,
                         const char* statusSlot);
    // Stops the procedure under way (RequestStop), then stops and joins the client's and the link's
    // threads (serving the status reports into the calling thread meanwhile, each join bounded) and
    // deletes what the constructor made.
    ~NorvaFirmwareUpdater() override;

    // Any thread, when the host closes: the procedure under way ends at its next wait, as a
    // failure, after one release request to the device; the host's start signal then returns false.
    void RequestStop();

    // Loads the device table (DEVICES.cfg and DEVICES/*/SETTINGS.CFG); false when it cannot be loaded.
    bool CheckDevicesConfigurationFilePresence();
    QString GetNorvaFirmwareUpdater_Version_Str();

    // The checks of the update procedures that need no device, for the file an update would be
    // started with (".hex" or ".tzfw"): 0, or 1 with ErrorText set to the text the update would end
    // with. The host runs them before it sends a device into bootloader mode.
    static int CheckFirmwareFile(const QString& FirmwarePathName, QString* ErrorText);
    // The last procedure failed and left the device it had found in bootloader mode (its release went
    // unconfirmed); its final report said so.
    static bool IsDeviceLeftInBootloaderMode();
    // After a procedure returned false: whether it failed because another device than the one named in
    // NoteBootloaderModeCommand answered in bootloader mode (its memory names another device, two devices
    // answered it, or it is of another model), or because a device announced itself in bootloader mode
    // during the procedure. Its final report said so (AnotherDeviceAnsweredText, or the announcement's
    // text); nothing more was written to the device and nothing read of it was kept.
    static bool DidAnotherDeviceAnswer();
    // The final report's text when another device answered for the device named (the model text as
    // named, "8107"), in the installer's language.
    static QString AnotherDeviceAnsweredText(unsigned short DeviceID, const QString& Mac,
                                             const QString& Model);

    // Before the host puts a device into bootloader mode (its command 590), from any thread. Every
    // device in bootloader mode takes the shared address on any copy of a "B!" it receives, and a
    // copy of one that the library sent, in this run or (its record says) in an earlier one, may
    // still come until H + W after it left: a device put there sooner would sit at the shared address
    // unheard, and take the requests of whichever session comes next. The milliseconds until a
    // device may be put into bootloader mode; 0 when it may now.
    static int BootloaderModeWaitMs();
    // Waits until then, in short steps; false when *stop is set meanwhile (no device should then be
    // sent into bootloader mode).
    // Also waits, the first time, while the release of what the program's last run left in bootloader
    // mode is under way (see below).
    static bool WaitForBootloaderMode(const std::atomic<bool>* stop);

    // Right before each 590, after WaitForBootloaderMode, from the host's thread: the run-state record
    // names the device (its ID, MAC, model and configuration address, and the PC's card it is reached
    // from) and holds the lease, written before this returns, so that a run killed from here on leaves
    // the next one what to release. False, with *Refusal set to the installer's text (what stood in the
    // way: no space or no inode left, a read-only disk, a folder, a FIFO, a link or another user's file
    // at the record's name, ...), when the record cannot take the device: the 590 must not go, and the
    // host's procedure ends for that device at once (no device to wait for); a batch asks no further
    // device, whose note would be refused as well. The record keeps the names it held.
    // The device noted is also the next procedure's target: the procedure proves that the device
    // answering in bootloader mode is this one (its factory area holds Mac, and the device table's entry
    // for its bootloader has SettingsImageSize as its EEPROM size: the size of the model's settings
    // image), and fails when it cannot. A procedure started with no device noted, or with a MAC or size
    // that cannot name one (0), reads and writes nothing.
    static bool NoteBootloaderModeCommand(unsigned short DeviceID, const QString& Mac, const QString& Model,
                                          const QString& DeviceIp, const QString& LocalNetworkCardIp,
                                          QString* Refusal, quint32 SettingsImageSize = 0);
    // What the release of what the program's last run left in bootloader mode did, in the installer's
    // language, once it ended (empty: nothing to tell, or already taken): one line "<device> was left in
    // bootloader mode by the program's last run: released" for each device whose own memory it read at
    // the shared address, and how many other devices in bootloader mode it released (as no copy of a
    // confirmation explains them); or that it could not bind its socket, or could not prove every
    // device released, and will try again at the next start (the record keeps the names until a release
    // proves them out of bootloader mode). The host shows it; LastRunReport carries the same text when the
    // release ends.
    static QString TakeLastRunReport();
    // Whether the release of what the last run left is still under way.
    static bool LastRunReleaseUnderWay();

    // Listens on the host port of the card until no device has announced itself ("B?") for longer
    // than a device's announcement interval allows (fwleftrelease.h: 2 s), at most BoundMs; answers
    // nothing. After a session that another device answered or announced itself in, it also
    // releases the shared address in turns until no device answers there (FwLeftRelease, announcers
    // left alone): a device the session's "B!" took there with its target, whose release was lost,
    // is not left for the next session. SecondsLeft (may be empty) hears the bound's seconds left
    // once a second. True once quiet (and the shared address empty); false past the bound (or as
    // soon as quiet can no longer come within it) or on *Stop.
    // It binds the host port: the host calls it only while its own device network is given up, and
    // it first waits (within the bound) for the release of what the last run left, which holds it.
    static bool WaitUntilNoDeviceAnnounces(const QString& LocalNetworkCardIp, int BoundMs,
                                           const std::atomic<bool>* Stop,
                                           const std::function<void(int)>& SecondsLeft);

signals:
    // From the release's own thread, once, when it released something.
    void LastRunReport(QString Text);

private:
    struct Machinery;
    Machinery* d;
    // The first facade starts the release of what the last run left (its own thread).
    void StartLastRunRelease();
};
