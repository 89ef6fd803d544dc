#pragma once

#include "network/command.h"
#include "platform/arpcache.h"
#include "platform/networkcardsource.h"
#include "registry/norvadevices.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <functional>

class DeviceSimProcess;
class NorvaFtpClient;
class NorvaNetwork;
class NorvaNetworkSocket;
class NorvaNetworkTimer;

// The network manager with its real transport, keep-alive and FTP client, wired as the program
// entry wires them, and this object standing in for the main window: it answers the yes/no
// question, records the messages, progress and announcements. Lives in the test's thread, which
// spins its event loop while a procedure runs in the network thread (the shell's slots are reached
// over blocking connections, as in the program).
class DiscoveryRig : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // Network cards: given here (loopback tier, or a chosen card on the site tier), or the
        // machine's own (the site namespace's veth) when `systemCards` is set.
        QVector<NetworkCardInfo> cards;
        bool systemCards = false;
        // The namespace's real neighbour-cache flush (site tier only); otherwise a counting stand-in.
        bool realArpFlush = false;
        // Loopback tier: the simulator's hub and port; 0 / empty keep the real defaults.
        QString broadcastTarget;
        quint16 devicePort = 0;
        quint16 localPort = 0;
        quint16 ftpPort = 0;
        double waitScale = 1.0;          // protocol time-outs
        double delayScale = 0.1;         // fixed pauses (PlatformDelay)
        QMap<QString, QString> settings; // Settings.ini values written before the manager is built
    };

    struct Message
    {
        QString text;
        unsigned char kind = 0;
    };
    struct Progress
    {
        bool show = false;
        QString title;
        QString label;
        uint32_t minimum = 0;
        uint32_t maximum = 0;
        uint32_t value = 0;
    };

    DiscoveryRig();
    ~DiscoveryRig() override;

    bool start(const Options& options, QString* error);
    void stop();

    // Runs `work` in the network thread while this thread keeps serving the shell's slots. False
    // when it did not end within `timeoutMs`; it has then been withdrawn or stopped and never runs
    // after this returns (WorkerCall).
    bool runInNetworkThread(const std::function<void()>& work, int timeoutMs);
    // DiscoveryProcedure with the given arguments; `finished` false on a time-out.
    bool discover(unsigned char mode, const QVector<unsigned short>& ids, bool interactive, bool announce,
                  QString* errorText, int timeoutMs, bool* finished = nullptr);
    bool initializeNewDevices(int timeoutMs, bool* finished = nullptr);
    // Replaces the PC's card list (read by the next discovery, not by the running manager).
    void setCards(const QVector<NetworkCardInfo>& cards);
    // Lets queued signals (messages, announcements) arrive.
    void settle(int ms = 50);
    void clearRecords();

    // The usual options of each tier: loopback (one wired card on `pcAddress`, the simulator's hub
    // and port, a free local port) or site (the namespace's own card and neighbour cache); both let
    // the program choose the card and work online.
    static Options loopbackOptions(const DeviceSimProcess& sim, const QString& pcAddress, double waitScale);
    static Options siteOptions();
    // A card record for the loopback tier (or a chosen card on the site tier).
    static NetworkCardInfo card(const QString& name, const QString& ipv4, const QString& netmask,
                                const QString& mac, bool wireless = false);
    // The MAC text of simulated device `index` (from its DEVICE line).
    static QString simMac(const DeviceSimProcess& sim, int index);
    // `image` of a door panel (model ID 16, 18, 25, 26, 28) or an 8127 (20) with its relay names set.
    static QByteArray withRelayNames(unsigned short modelId, const QByteArray& image, const QString& relay1,
                                     const QString& relay2);
    // Gives simulated device `index` the relay names in its own image.
    static bool giveRelayNames(DeviceSimProcess& sim, int index, unsigned short modelId,
                               const QString& relay1, const QString& relay2, QString* error);

    NorvaDevices devices;
    Command received;
    Command lastSent;
    QMutex mutex;
    QWaitCondition waitCondition;
    NorvaNetwork* network = nullptr;
    NorvaNetworkSocket* socket = nullptr;
    NorvaNetworkTimer* timer = nullptr;
    NorvaFtpClient* ftp = nullptr;

    // The shell's answers and what it was shown.
    bool answerYes = true;
    QStringList questions;
    QVector<Message> messages;
    QVector<Progress> progress;
    int resetMainWindowCount = 0;
    QVector<int> devicesDetected;
    int arpFlushes() const;

public slots:
    bool OnShow_ProgramMainWindow_ProgressDialog(bool show, QString title, bool cancelDisabled, QString label,
                                                 uint32_t minimum, uint32_t maximum, uint32_t value);
    bool OnViewMessageBox_YesOrNo(QString title, QString text, unsigned char kind);
    void OnViewMessageBox(QString text, unsigned char kind);
    void OnResetMainWindow();
    void UpdateFormDeviceTableAfterDeviceDiscovery(int cardIndex);

private:
    class FixedCards : public NetworkCardSource
    {
    public:
        bool cards(QVector<NetworkCardInfo>* out) const override;
        mutable QMutex mutex;
        QVector<NetworkCardInfo> list;
    };
    class CountingArpCache : public ArpCache
    {
    public:
        bool flush(QString* errorText) override;
        bool hasAdministratorRights(QString* reason) override;
        std::atomic<int> flushes{0};
        bool real = false; // the namespace's own cache (site tier)
    };

    FixedCards m_cards;
    CountingArpCache m_arp;
    bool m_overridesSet = false;
    double m_previousDelayScale = 1.0;
};
