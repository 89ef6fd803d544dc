#pragma once

#include "network/command.h"
#include "network/norvanetwork.h"
#include "platform/arpcache.h"
#include "platform/networkcardsource.h"
#include "registry/norvadevices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

class DeviceSimProcess;
class NorvaFtpClient;
class NorvaNetworkSocket;

// An ARP cache that counts flushes and never touches the machine's own.
class CountingArpCache : public ArpCache
{
public:
    bool flush(QString* errorText) override;
    bool hasAdministratorRights(QString* reason) override;
    std::atomic<int> flushes{0};
    std::atomic<bool> allowed{true};
};

// A fixed card list for the loopback tier.
class FixedCardSource : public NetworkCardSource
{
public:
    bool cards(QVector<NetworkCardInfo>* out) const override;
    QVector<NetworkCardInfo> list;
};

// What the progress dialogs were asked to show, in order (lives in the test's thread and answers
// the blocking progress signals there).
class ProgressLog : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        int window = 0; // 1 main window, 2 device settings dialog
        bool show = false;
        QString title;
        QString label;
        uint32_t minimum = 0;
        uint32_t maximum = 0;
        uint32_t value = 0;
    };
    QVector<Entry> entries;
    // The main-window entry (by index) answered true, asking the procedure to stop; -1: none.
    int stopAt = -1;
    // The main-window entry (by index) held up for `holdMs`, as a busy window would; -1: none.
    int holdAt = -1;
    int holdMs = 0;
    void clear() { entries.clear(); }

public slots:
    bool onMainWindow(bool show, QString title, bool, QString label, uint32_t minimum, uint32_t maximum,
                      uint32_t value);
    void onSettingsWindow(bool show, QString title, QString label, uint32_t minimum, uint32_t maximum,
                          uint32_t value);
};

// The network manager wired to a real transport and FTP client, as the program entry wires them,
// and pointed at a device simulator: on the loopback tier (a card on a 127.x address, the hub as
// broadcast target, free ports, a counting ARP cache) or on the site tier (real defaults).
class NetworkRig
{
public:
    struct Options
    {
        bool siteTier = false;
        QString pcAddress;      // loopback: the card's address; site: 172.20.0.1
        quint16 devicePort = 0; // loopback: the simulator's port
        QString hub;            // loopback: the simulator's hub
        quint16 ftpPort = 0;    // 0: 1002
        double waitScale = 1.0;
        double delayScale = 1.0;
        bool offlineMode = false;
    };

    NetworkRig();
    ~NetworkRig();

    // Loopback tier against `sim`: a fresh PC address, the simulator's port and hub, protocol waits
    // scaled by `waitScale`, pauses by 0.05.
    static Options loopbackOptions(const DeviceSimProcess& sim, double waitScale);
    // How many requests of `code` device `device` of the simulator has received.
    static int receivedCount(DeviceSimProcess& sim, int device, int code);

    bool start(const Options& options, QString* error);
    void stop();

    // Runs `work` in the network manager's thread while this thread keeps serving the blocking
    // signals (progress, questions). Bounded by `timeoutMs`; false when it did not end in time, and
    // then it has been withdrawn or stopped: it never runs after this returns (WorkerCall).
    bool runInWorker(const std::function<void()>& work, int timeoutMs = 180000);

    // A record as the discovery leaves it: MAC, ID, type, model and the address requests go to.
    void addDevice(const QString& macText, unsigned short id, unsigned short modelId, unsigned char type,
                   const QString& address);
    // Before each test: the faults of the simulator's first `deviceCount` devices cleared, the flush
    // count and the progress log emptied. False when the simulator did not answer.
    bool clearBetweenTests(DeviceSimProcess& sim, int deviceCount);
    // Gives the PC's socket a receive buffer of `bytes`, past the system's own limit (root only), so
    // that a stream without flow control fits whole however slowly a loaded machine fetches it.
    // False when no socket took it.
    bool holdWholeStreams(int bytes);

    NorvaDevices devices;
    Command received;
    Command lastSent;
    QMutex mutex;
    QWaitCondition wait;
    NorvaNetworkSocket* socket = nullptr;
    NorvaFtpClient* ftp = nullptr;
    NorvaNetwork* net = nullptr;
    CountingArpCache arp;
    FixedCardSource cards;
    ProgressLog progress;
    QString pcAddress;
    quint16 localPort = 0;
};
