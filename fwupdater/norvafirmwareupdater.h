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
    // the next one what to release. False, with *Refusal set to the installer's text, when the record
    // cannot be made (a full disk, no inode left): the 590 must not go, the procedure is refused (the
    // library would send nothing anyway: a run that leaves no record sends nothing).
    static bool NoteBootloaderModeCommand(unsigned short DeviceID, const QString& Mac, const QString& Model,
                                          const QString& DeviceIp, const QString& LocalNetworkCardIp,
                                          QString* Refusal);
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
    // nothing. SecondsLeft (may be empty) hears the bound's seconds left once a second. True once
    // quiet; false past the bound (or as soon as quiet can no longer come within it) or on *Stop.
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
