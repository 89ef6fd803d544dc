#pragma once

#include "simdevicefiles.h"
#include "simfaults.h"
#include "simframe.h"
#include "simsiteconfig.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QVector>

class QTimer;
class QUdpSocket;
class SimAddresses;

// One simulated device: its settings image, setting files and, on the 8116/8117, an FTP peer on TCP
// port 1002 of its address. It answers the device protocol on its UDP port from its own address, and
// from its configuration address once command 582 gave it one: it holds one address of each kind, a
// new one replacing the old (582 the configuration address, 503 its own), socket and all (see
// simaddresses.h). While in bootloader mode it answers nothing of the device protocol (see
// simbootloaderhook.h).
class SimDevice : public QObject
{
    Q_OBJECT
public:
    SimDevice(const SimSiteConfig& site, const SimDeviceConfig& config, int index, SimAddresses* addresses,
              QObject* parent = nullptr);
    ~SimDevice() override;

    bool start(QString* error);
    void stop();

    int index() const { return m_index; }
    const SimModel& model() const { return m_config.model; }
    const SimSiteConfig& site() const { return m_site; }
    QByteArray mac() const { return m_config.mac; }
    QString macText() const { return SimSiteConfig::macText(m_config.mac); }
    unsigned short id() const;
    QString imageIpText() const;
    QString description() const;
    QHostAddress address() const { return m_primary; }
    QHostAddress configurationAddress() const { return m_configuration; }
    QString folder() const { return m_folder; }
    QString filesFolder() const { return m_files.folder(); }
    quint16 ftpPort() const { return m_site.ftpPort; }

    QByteArray& image() { return m_image; }
    QByteArray& flash() { return m_flash; }
    QByteArray& qspi() { return m_qspi; }

    bool inBootloaderMode() const { return m_bootloader; }
    // The bootloader side while in bootloader mode (see simbootloaderhook.h), else null.
    QObject* bootloaderPersonality() const { return m_personality; }
    void enterBootloaderMode(quint32 job);
    void leaveBootloaderMode();

    // A datagram that reached the device: on the socket of an address it holds, or through the
    // hub/broadcast.
    void receive(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort, QUdpSocket* via,
                 bool broadcast);
    // Datagrams to `address` (its own or its configuration address) reach this device from now on, or
    // no longer: its FTP peer there follows.
    void addressReceptionChanged(const QHostAddress& address, bool receives);
    void log(const QString& line);
    // A line for --verbose only, not kept in the event log.
    void trace(const QString& line) const;

    // Control channel
    // The faults of SimFaults, and ftpempty:NAME (simdevice_ftpfaults.cpp).
    bool addFault(const QString& spec, QString* error);
    void clearFaults();
    const SimFaults& faults() const { return m_faults; }
    // Sends a frame of the device's own (580 button, 591 tag, 550/575 notices) to the PC.
    bool sendEvent(unsigned short code, uint32_t param1, uint32_t param2, const QHostAddress& to,
                   quint16 port);
    bool sendRaw(const QByteArray& datagram, const QHostAddress& to, quint16 port);
    bool setHeaderField(const QString& field, const QString& value, QString* error);
    bool loadImage(const QString& path, QString* error);
    bool dump(QString* error);
    QString countsText() const;
    QHostAddress lastPc() const { return m_lastPc; }
    quint16 lastPcPort() const { return m_lastPcPort; }

signals:
    void bootloaderModeEntered(quint32 job);
    void bootloaderModeLeft();
    // Command 590 addressed to this device arrived (each copy).
    void bootloaderModeCommandReceived(quint32 param1);
    // In bootloader mode: a request of the PC reached the device (see BootloaderPersonality).
    void bootloaderRequestReached(quint16 code, quint32 p1, quint32 p2, int nth);

private slots:
    void onReadyRead();
    void onQspiTick();

private:
    enum class RpiJob
    {
        None,
        FirmwareUpdate,
        Backup,
        Restore
    };

    void handle(const SimFrame& f, const QByteArray& raw, const QHostAddress& sender, quint16 port,
                QUdpSocket* replySocket, bool broadcast);
    void reply(const SimFrame& request, const SimFrame& answer, QUdpSocket* socket, const QHostAddress& to,
               quint16 port);
    void send(QByteArray datagram, unsigned short requestCode, QUdpSocket* socket, const QHostAddress& to,
              quint16 port);
    void handleFileOpen(const SimFrame& f, QUdpSocket* socket, const QHostAddress& to, quint16 port);
    void handleFileWrite(const SimFrame& f, QUdpSocket* socket, const QHostAddress& to, quint16 port);
    QByteArray withPayloadCrc(const QByteArray& data, unsigned short requestCode);
    // The configuration address of 582: taken (given last), the one before left. Its socket, or
    // null when the address cannot be taken here.
    QUdpSocket* takeConfigurationAddress(const QHostAddress& address);
    // The device's own address of 503: taken, the one before left.
    void moveOwnAddress(const QHostAddress& address);
    QUdpSocket* ownSocket() const;
    // An FTP peer on `address` (the 8116/8117 serve their files on every address they answer at);
    // with `wait` until it listens.
    bool startFtpPeer(const QHostAddress& address, bool wait, QString* error);
    // Before a transfer request is answered: every peer that is still starting listens.
    void ensureFtpPeersReady();
    static QByteArray waitForFtpPeerReady(QProcess* peer, int timeoutMs);
    void stopFtpPeer(const QHostAddress& address);
    void stopFtpPeers();
    // After a stay in bootloader mode that rewrote the flash with a firmware the device now starts:
    // the version that firmware reports (simdevice_firmware.cpp).
    void startUpdatedFirmware();
    bool firmwareWordsMatchFlash() const;
    void reportFirmwareAfterUpdate(const QString& how);
    // Arguments of an FTP peer on `address`, serving the files folder, the empty-download list and
    // the download preparations.
    QStringList ftpPeerArguments(const QHostAddress& address) const;
    QString ftpEmptyListPath() const;
    // A file is downloadable by FTP once per preparation (a marker in this folder).
    QString ftpPreparedPath() const;
    bool resetFtpPreparations();
    void prepareFtpDownload(const QString& name);
    QByteArray buildImage() const;
    QByteArray backupArchive() const;
    // The archive, made as long as the "backupsize" knob asks.
    QByteArray sizedBackupArchive() const;
    bool restoreArchive(const QByteArray& archive);
    void factoryReset();
    // Settings operations (simdevice_settings.cpp): each frame received is recorded with its time;
    // relay triggers, erase requests (604) and factory resets are kept for the state dump.
    void recordFrame(const SimFrame& f, bool broadcast);
    bool restarting() const;
    void handleRelayTrigger(const SimFrame& f);
    void handleFactoryReset();
    void handleIdentityPacket(const SimFrame& f);
    void handleErase(const SimFrame& f, SimFrame& answer, QUdpSocket* socket, const QHostAddress& to,
                     quint16 port);
    void addSettingsInfo(QJsonObject* info) const;
    bool mayTalkTo(const QHostAddress& address) const;

    SimSiteConfig m_site;
    SimDeviceConfig m_config;
    int m_index;
    QString m_folder;
    QByteArray m_image;
    QByteArray m_initialImage;
    QHash<QString, QByteArray> m_initialFiles;
    QByteArray m_shadow; // virtual settings memory, open between 620 and 621
    bool m_shadowOpen = false;
    bool m_dropThisAnswer = false; // set while handling a request whose answer a fault swallows
    QByteArray m_flash;
    QByteArray m_qspi;
    SimDeviceFiles m_files;
    SimFaults m_faults;

    struct FtpPeer
    {
        QPointer<QProcess> process;
        bool ready = false;
    };

    SimAddresses* m_addresses;
    bool m_started = false;
    QHostAddress m_primary;
    QHostAddress m_configuration;
    QHostAddress m_lastPc;
    quint16 m_lastPcPort = 0;
    QHash<quint32, FtpPeer> m_ftpPeers; // by the IPv4 address they listen on

    bool m_bootloader = false;
    QByteArray m_flashAtEntry;   // the flash when bootloader mode began
    QByteArray m_versionAtEntry; // image bytes 48-50 then
    QObject* m_personality = nullptr;
    RpiJob m_rpiJob = RpiJob::None;
    bool m_joined = false;

    unsigned short m_callingMaxTime = 60;
    unsigned short m_ringingMaxTime = 60;
    QByteArray m_dateTime;
    QByteArray m_pcMac;
    QHash<int, int> m_counts;
    QStringList m_events;
    QElapsedTimer m_clock;
    int m_closingFrames = 0;

    QVector<QJsonObject> m_frames;
    QVector<uint32_t> m_relayTriggers;
    QVector<uint32_t> m_erasedIds;
    int m_factoryResets = 0;
    qint64 m_restartUntilMs = -1;

    QTimer* m_qspiTimer = nullptr;
    uint32_t m_qspiSent = 0;
    QHostAddress m_qspiTo;
    quint16 m_qspiPort = 0;
    QPointer<QUdpSocket> m_qspiSocket;
};
