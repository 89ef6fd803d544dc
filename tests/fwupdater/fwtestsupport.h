#pragma once

#include "bootloaderpersonality.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <functional>

// One status report as the host's status slot receives it.
struct FwStatus
{
    int min = 0;
    int max = 0;
    int value = 0;
    QString text;
    bool question = false;
    bool questionAlert = false;
    bool completed = false;
    bool esit = false;
};

// The host's main window: records every status and answers questions by script.
class FwStatusRecorder : public QObject
{
    Q_OBJECT
public:
    void setAnswer(bool yes) { m_answer = yes; }
    QList<FwStatus> statuses() const;
    void clear();
    FwStatus last() const;
    QStringList texts() const;
    int count(const QString& text) const;

public slots:
    bool OnUpdateDeviceProcess_NewStatus(int MinProgressBarValue, int MaxProgressBarValue,
                                         int CurrProgressBarValue, QString MessageToShow,
                                         bool bAskQuestionToUser, bool bAskQuestionToUserWithAlert,
                                         bool bUpdateProcessCompleted, bool bUpdateProcessCompleted__Esit);

private:
    mutable QMutex m_mutex;
    QList<FwStatus> m_statuses;
    bool m_answer = true;
};

// The host's network worker: owns the four start signals and emits them from its own thread, as the
// program's network thread does.
class FwHost : public QObject
{
    Q_OBJECT
public:
    FwHost();
    ~FwHost() override;

    // Each runs the procedure in the host thread and waits (event loop running) until it ended.
    bool update(const QString& path, uint32_t waitSeconds, bool erase, const QString& localIp, int timeoutMs);
    bool backup(uint32_t waitSeconds, const QString& localIp, bool flash, QByteArray* flashMap, bool eeprom,
                QByteArray* eepromMap, bool qspi, QByteArray* qspiMap, int timeoutMs);
    bool restore(uint32_t waitSeconds, const QString& localIp, bool flash, QByteArray* flashMap, bool eeprom,
                 QByteArray* eepromMap, bool qspi, QByteArray* qspiMap, int timeoutMs);
    bool release(uint32_t waitSeconds, const QString& localIp, int timeoutMs);
    bool timedOut() const { return m_timedOut; }
    // The device the host names before each procedure, as the program names the device its 590 went
    // to (the library takes it as the procedure's target); none named: the host names none, and a name
    // given otherwise (NorvaFirmwareUpdater::NoteBootloaderModeCommand) stands.
    void nameDevice(quint16 id, const QString& mac, const QString& model, quint32 settingsImageSize);
    void nameNoDevice() { m_named = false; }

signals:
    bool StartDeviceSearchAndUpdateProcess(QString, uint32_t, bool, bool, QString, QString, QStringList);
    bool StartDeviceSearchAndBackupProcess(uint32_t, bool, QString, QString, QStringList, bool, QByteArray*,
                                           bool, QByteArray*, bool, QByteArray*);
    bool StartDeviceSearchAndRestoreProcess(uint32_t, bool, QString, QString, QStringList, bool, QByteArray*,
                                            bool, QByteArray*, bool, QByteArray*);
    bool SIGNAL_StartDeviceSearchAndReleaseAfterAWhile(uint32_t, bool, QString, QString, QStringList);
    void done(bool result);

private:
    bool runInHostThread(const std::function<bool()>& call, int timeoutMs);
    void nameTarget();

    QThread m_thread;
    bool m_timedOut = false;
    bool m_named = false;
    quint16 m_id = 0;
    QString m_mac;
    QString m_model;
    quint32 m_imageSize = 0;
};

// A simulated device in bootloader mode, running in a thread of its own; a peer of the skipping
// clock (fwskippingclock.h) for its life. Its EEPROM comes with the factory MAC 02:00:00:00:00:64 at
// the start of its factory area (its last 128 bytes), the rest 0xFF.
class FwSimulatedDevice
{
public:
    explicit FwSimulatedDevice(const BootloaderSimConfig& config);
    ~FwSimulatedDevice();
    BootloaderPersonality* device() { return m_device; }
    bool started() const { return m_started; }

private:
    QThread m_thread;
    BootloaderPersonality* m_device;
    bool m_started = false;
    int m_peer = 0;
};

class BootloaderMailbox;
class DeviceFirmwareUpdater;
class MyUDP;
class NorvaFirmwareUpdater;

// The client and link wired as the facade wires them, for tests of single requests and transfers.
class FwClientRig
{
public:
    explicit FwClientRig(FwStatusRecorder* recorder);
    ~FwClientRig();
    DeviceFirmwareUpdater* client() const { return m_client; }
    MyUDP* link() const { return m_link; }
    // Starts the link on the PC's address and waits until the device has announced itself.
    bool connectDevice(const QString& pcAddress, int timeoutMs);
    void disconnectDevice();
    // Runs a call in the client's thread, serving status calls meanwhile.
    bool run(const std::function<bool(DeviceFirmwareUpdater*)>& call, int timeoutMs = 60000);

private:
    BootloaderMailbox* m_mailbox;
    DeviceFirmwareUpdater* m_client;
    MyUDP* m_link;
};

// One kind of device in the table.
struct FwDeviceKind
{
    QString folder;
    quint32 flashStart;
    quint32 flashEnd;
    quint32 eepromSize;
    quint32 qspiSize;
    quint32 bootloaderId;
};

namespace FwTest {
// The simulated panels' own MAC, as the host names them, and its six bytes.
extern const char kPanelMac[]; // "02:00:00:00:00:64"
QByteArray panelMacBytes();    // 02 00 00 00 00 64
// `image` with `mac` where its factory area begins (size - 128).
QByteArray withFactoryMac(QByteArray image, const QByteArray& mac = panelMacBytes());
// Writes DEVICES.cfg and DEVICES/<folder>/SETTINGS.CFG into dir.
bool writeDeviceTable(const QString& dir, const QList<FwDeviceKind>& kinds);
// A fresh key pair written as UPDATE_PACKAGE_KEY.CFG into dir and set in the library.
bool makeKey(const QString& dir);
// Intel HEX text of data at address (16-byte records, extended linear address records).
QByteArray hexText(quint32 address, const QByteArray& data);
// Deterministic bytes.
QByteArray pattern(int size, quint32 seed);
// CLOCK_MONOTONIC in microseconds: the clock the library's run state and the simulator's times are on.
qint64 monotonicUs();
// Deterministic firmware: its start words (stack pointer 0x20020000, reset vector 0x08000201) in
// front of pattern bytes.
QByteArray firmwareImage(int size, quint32 seed);
// Library configured for loopback: ports, broadcast target, ARP flush recorded instead of run,
// pauses shortened. Returns the PC address; *deviceAddress is the address one above it.
QString configureLoopback(QString* deviceAddress, quint16* hostPort, quint16* devicePort);
int arpFlushCount();
// A simulator configured for the loopback set-up of configureLoopback.
BootloaderSimConfig loopbackDevice(const QString& deviceAddress, const QString& pcAddress, quint16 hostPort,
                                   quint16 devicePort);
bool writeFile(const QString& path, const QByteArray& bytes);
// The facade, as the program builds it: the host's four start signals and the recorder's status slot
// named by the program's own signature texts, spaces included.
NorvaFirmwareUpdater* programFacade(FwHost* host, FwStatusRecorder* status);
// The device protocol's command 590 (to bootloader mode) from the program to device `deviceId`:
// "CO", source 0, destination, code, param1 `job`, param2 0, CRC, all little-endian.
QByteArray bootloaderModeFrame(quint16 deviceId, quint32 job);
} // namespace FwTest
