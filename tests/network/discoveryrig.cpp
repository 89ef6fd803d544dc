/*
 * Builds the network manager with its socket transport, keep-alive timer and FTP client, wires
 * their signals, and plays the main window for discovery tests. start() replaces the process-wide
 * ARP cache, card source and delay scale before it creates the workers; stop() ends the workers
 * first and then takes the replacements back. Procedures go through runInNetworkThread(), while
 * the slots at the end store what the manager reports in public lists. Several of those slots are
 * reached over blocking connections, so the test's thread has to keep handling events while a
 * procedure runs. The static helpers prepare options, card records and simulator images.
 */
#include "discoveryrig.h"

#include "common/appsettings.h"
#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "common/workercall.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "network/norvaftpclient.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"
#include "platform/platformdelay.h"
#include "platform/systemarpcache.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <memory>

bool DiscoveryRig::FixedCards::cards(QVector<NetworkCardInfo>* out) const
{
    // Shares its mutex with setCards(), so a discovery in the network thread reads either the old
    // list or the new one, never a half-assigned one.
    QMutexLocker lock(&mutex);
    *out = list;
    return true;
}

void DiscoveryRig::setCards(const QVector<NetworkCardInfo>& cards)
{
    QMutexLocker lock(&m_cards.mutex);
    m_cards.list = cards;
}

// Counts the call before doing anything else, so a real flush that fails is still counted. Without
// `real` the machine's cache is left alone and success is reported; `errorText` then stays
// untouched.
bool DiscoveryRig::CountingArpCache::flush(QString* errorText)
{
    ++flushes;
    if (real) {
        SystemArpCache system;
        return system.flush(errorText);
    }
    return true;
}

// Claims the rights in both modes, so a missing privilege shows up only as a failing real flush.
bool DiscoveryRig::CountingArpCache::hasAdministratorRights(QString* reason)
{
    Q_UNUSED(reason)
    return true;
}

DiscoveryRig::DiscoveryRig() = default;

DiscoveryRig::~DiscoveryRig()
{
    stop();
}

// The MAC text is split at its colons and each part read as hex: "02:AA:00:00:00:01" becomes the
// six bytes 02 AA 00 00 00 01. A part that is not hex turns into a zero byte without an error. An
// empty `ipv4` makes a card without an address entry.
NetworkCardInfo DiscoveryRig::card(const QString& name, const QString& ipv4, const QString& netmask,
                                   const QString& mac, bool wireless)
{
    NetworkCardInfo c;
    c.name = name;
    c.description = name;
    c.humanReadableName = name;
    for (const QString& part : mac.split(QLatin1Char(':')))
        c.mac.append(char(part.toUInt(nullptr, 16)));
    c.ipv4 = ipv4;
    c.netmask = netmask;
    c.wireless = wireless;
    c.hasAddressEntry = !ipv4.isEmpty();
    return c;
}

DiscoveryRig::Options DiscoveryRig::loopbackOptions(const DeviceSimProcess& sim, const QString& pcAddress,
                                                    double waitScale)
{
    // Starts from the site options only to inherit their settings; the card source, ARP flush and
    // delay scale they choose are put back right below.
    Options o = siteOptions();
    o.systemCards = false;
    o.realArpFlush = false;
    // A fresh Options supplies the default of 0.1 in place of the site tier's 0.2, so the default
    // stays defined in one place.
    o.delayScale = Options().delayScale;
    o.cards << card(QStringLiteral("eth0"), pcAddress, QStringLiteral("255.0.0.0"),
                    QStringLiteral("02:AA:00:00:00:01"));
    o.broadcastTarget = sim.hub();
    o.devicePort = sim.port();
    // The port is picked for `pcAddress` when the options are built, so build them shortly before
    // start(); until the transport binds it, another socket could take the port.
    o.localPort = TestEnv::freeUdpPort(pcAddress);
    o.waitScale = waitScale;
    return o;
}

DiscoveryRig::Options DiscoveryRig::siteOptions()
{
    Options o;
    o.systemCards = true;
    o.realArpFlush = true;
    o.delayScale = 0.2;
    o.settings.insert(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                      QStringLiteral("1"));
    o.settings.insert(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0"));
    return o;
}

QString DiscoveryRig::simMac(const DeviceSimProcess& sim, int index)
{
    // The space after the digits makes the regex capture the whole index: for "DEVICE index=12 ...
    // mac=02:aa:00:00:00:05" the captured index is 12, so a search for 1 does not hit it. The
    // result would be "02:AA:00:00:00:05", in upper case whatever the simulator printed. An index
    // that is not listed gives an empty string.
    const QRegularExpression re(QStringLiteral("^DEVICE index=(\\d+) .*mac=([0-9A-Fa-f:]{17})"));
    for (const QString& line : sim.deviceLines()) {
        const QRegularExpressionMatch m = re.match(line);
        if (m.hasMatch() && m.captured(1).toInt() == index)
            return m.captured(2).toUpper();
    }
    return QString();
}

namespace {
// Loads the image into the panel's own map class, sets the two names through its setters and
// copies the map out again, so the layout knowledge stays in that class. The returned array owns
// its bytes and outlives the local panel.
template <class Panel>
QByteArray panelWithRelayNames(const QByteArray& image, const QString& relay1, const QString& relay2)
{
    // The setter below receives a bare pointer without a length, so an image of another size has
    // to be turned away here. The empty result is the failure sign callers test for.
    if (uint32_t(image.size()) != Panel::ImageSize)
        return QByteArray();
    auto panel = std::make_unique<Panel>();
    panel->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
    panel->Set_OutputsSettings__Relay1_Name(relay1);
    panel->Set_OutputsSettings__Relay2_Name(relay2);
    return QByteArray(reinterpret_cast<const char*>(panel->Get_EepromMapPointer()), int(Panel::ImageSize));
}
} // namespace

QByteArray DiscoveryRig::withRelayNames(unsigned short modelId, const QByteArray& image,
                                        const QString& relay1, const QString& relay2)
{
    // The model ID decides which map class interprets the bytes; 18, for instance, selects the
    // 8102 layout. A new panel model needs its own case, otherwise it ends in the default and
    // yields an empty array.
    switch (modelId) {
    case 16:
        return panelWithRelayNames<Eeprom_OutdoorPanel__8107>(image, relay1, relay2);
    case 18:
        return panelWithRelayNames<Eeprom_OutdoorPanel__8102>(image, relay1, relay2);
    case 25:
        return panelWithRelayNames<Eeprom_OutdoorPanel__8109>(image, relay1, relay2);
    case 26:
        return panelWithRelayNames<Eeprom_OutdoorPanel__8106>(image, relay1, relay2);
    case 28:
        return panelWithRelayNames<Eeprom_OutdoorPanel__8101>(image, relay1, relay2);
    // Kept apart from the panels because here the names belong to the output objects OUT1 and
    // OUT2, not to the module itself, so the template's setters do not fit.
    case 20: {
        if (uint32_t(image.size()) != Eeprom_IO_Module_8127::ImageSize)
            return QByteArray();
        auto module = std::make_unique<Eeprom_IO_Module_8127>();
        module->Set_EepromMapData(reinterpret_cast<const unsigned char*>(image.constData()));
        module->OUT1->Set_OutputSettings__Name(relay1);
        module->OUT2->Set_OutputSettings__Name(relay2);
        return QByteArray(reinterpret_cast<const char*>(module->Get_EepromMapPointer()),
                          int(Eeprom_IO_Module_8127::ImageSize));
    }
    default:
        return QByteArray();
    }
}

// Takes the device's current image, so everything but the names is kept, and hands the changed
// copy back through a file. Unlike in start(), `error` is written without a null check and must
// point to a string.
bool DiscoveryRig::giveRelayNames(DeviceSimProcess& sim, int index, unsigned short modelId,
                                  const QString& relay1, const QString& relay2, QString* error)
{
    const QByteArray image = withRelayNames(modelId, sim.image(index), relay1, relay2);
    if (image.isEmpty()) {
        *error = QStringLiteral("no image of device %1 to name relays in").arg(index);
        return false;
    }
    const QString path = QDir(sim.stateDir()).filePath(QStringLiteral("relaynames%1.bin").arg(index));
    // QSaveFile puts the file in place only on commit(), so the simulator is never pointed at a
    // half-written image. Index 2 uses relaynames2.bin, and a repeated call replaces that file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size() || !f.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // An empty answer counts as a refused or failed command; the reason is then taken from the
    // simulator object.
    if (sim.command(QStringLiteral("loadimage %1 %2").arg(index).arg(path)).isEmpty()) {
        *error = sim.errorString();
        return false;
    }
    return true;
}

bool DiscoveryRig::start(const Options& options, QString* error)
{
    // Makes a second start() valid: old workers are ended and old overrides undone first. The
    // delay scale saved below is therefore the one from before the rig, not one the rig set
    // itself.
    stop();
    registerNorvaDeviceMetaTypes();
    {
        // The inner block ends the settings object before the manager is built, so the values are
        // written by the time its constructor runs.
        AppSettings settings;
        for (auto it = options.settings.cbegin(); it != options.settings.cend(); ++it)
            settings.SetValue(it.key(), it.value());
    }
    m_arp.real = options.realArpFlush;
    m_arp.flushes = 0;
    // The overrides are process-wide and point at members of this rig. They have to be in place
    // before the workers exist and be removed before the rig dies, so two rigs must not run at the
    // same time.
    ArpCache::setOverride(&m_arp);
    setCards(options.cards);
    NetworkCardSource::setOverride(options.systemCards ? nullptr : &m_cards);
    // Set before anything below can fail, so that stop() undoes the overrides after a failed
    // start() too.
    m_overridesSet = true;
    m_previousDelayScale = PlatformDelay::scale();
    PlatformDelay::setScale(options.delayScale);

    // Manager and transport get the same registry, command buffers, mutex and wait condition, all
    // members of the rig. The workers must therefore be ended before those members are destroyed,
    // which the destructor ensures by calling stop().
    network = new NorvaNetwork(&devices, &received, &lastSent, &mutex, &waitCondition);
    socket = new NorvaNetworkSocket(&devices, &received, &lastSent, &mutex, &waitCondition);
    network->setTransport(socket);
    timer = new NorvaNetworkTimer();
    ftp = new NorvaFtpClient();
    // An empty target or a zero port means "not given", and the setter is then not called at all,
    // so the default of the class stays in force.
    if (!options.broadcastTarget.isEmpty())
        socket->setBroadcastTarget(options.broadcastTarget);
    if (options.devicePort)
        socket->setDevicePort(options.devicePort);
    if (options.localPort)
        socket->setLocalPortOverride(options.localPort);
    if (options.ftpPort)
        network->setFtpPort(options.ftpPort);
    network->setWaitScale(options.waitScale);

    // A blocking connection holds the emitter until the slot has returned, and the slot's result
    // comes back with it. Emitter and receiver must be in different threads, as Qt deadlocks when
    // they share one.
    const auto blocking = Qt::BlockingQueuedConnection;
    bool ok = true;
    // As the program wires it.
    ok &= bool(connect(network, &NorvaNetwork::SendCommand, socket, &NorvaNetworkSocket::OnSendCommand,
                       Qt::DirectConnection));
    // `&=` on purpose instead of `&&`: each connect still runs after an earlier one has failed,
    // and `ok` remembers the failure.
    ok &= bool(
        connect(network, &NorvaNetwork::StartClient, socket, &NorvaNetworkSocket::OnStartClient, blocking));
    ok &= bool(
        connect(network, &NorvaNetwork::StopClient, socket, &NorvaNetworkSocket::OnStopClient, blocking));
    ok &= bool(connect(network, &NorvaNetwork::EnableSocketDataReceivedSlot, socket,
                       &NorvaNetworkSocket::OnEnableDataReceivedSlot, blocking));
    ok &= bool(connect(network, &NorvaNetwork::DisableSocketDataReceivedSlot, socket,
                       &NorvaNetworkSocket::OnDisableDataReceivedSlot, blocking));
    ok &= bool(connect(network, &NorvaNetwork::SocketDataAvailable, socket,
                       &NorvaNetworkSocket::OnSocketDataAvailable, blocking));
    ok &= bool(connect(network, &NorvaNetwork::GetSocketAvailableData, socket,
                       &NorvaNetworkSocket::OnGetSocketAvailableData, blocking));
    // The keep-alive's commands wait for the transport's thread, whereas the manager's own
    // SendCommand above is direct and runs the slot in the emitting thread.
    ok &= bool(connect(timer, &NorvaNetworkTimer::SendCommand, socket, &NorvaNetworkSocket::OnSendCommand,
                       blocking));
    ok &= bool(connect(network, &NorvaNetwork::NorvaNetworkConnected, timer,
                       &NorvaNetworkTimer::OnNorvaNetworkConnected, blocking));
    ok &= bool(connect(network, &NorvaNetwork::DownloadFile_ViaFtp, ftp,
                       &NorvaFtpClient::OnDownloadFile_ViaFtp, blocking));
    ok &= bool(connect(network, &NorvaNetwork::UploadFile_ViaFtp_FromBuffer, ftp,
                       &NorvaFtpClient::OnUploadFile_ViaFtp_FromBuffer, blocking));
    ok &= bool(connect(network, &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog, this,
                       &DiscoveryRig::OnShow_ProgramMainWindow_ProgressDialog, blocking));
    ok &= bool(connect(network, &NorvaNetwork::ViewMessageBox_YesOrNo, this,
                       &DiscoveryRig::OnViewMessageBox_YesOrNo, blocking));
    // These two signals return nothing, so the emitter need not wait. Coming from the network
    // thread they are queued, and their records appear only once this thread has processed events.
    ok &= bool(connect(network, &NorvaNetwork::ViewMessageBox, this, &DiscoveryRig::OnViewMessageBox,
                       Qt::AutoConnection));
    ok &= bool(connect(network, &NorvaNetwork::ResetMainWindow, this, &DiscoveryRig::OnResetMainWindow,
                       Qt::AutoConnection));
    // The program binds the announcement by signature text, through the manager itself.
    ok &=
        network->Set_DevicesDetected_EventHandler(this, SLOT(UpdateFormDeviceTableAfterDeviceDiscovery(int)));
    // The objects and overrides stay in place on this failure; the next start(), stop() or the
    // destructor clears them.
    if (!ok) {
        if (error)
            *error = QStringLiteral("a connection of the rig failed");
        return false;
    }
    return true;
}

// The transport goes last because the manager and the keep-alive call into it over connections
// that wait for its thread. The overrides are dropped only after the workers have ended, since a
// running procedure could still be using m_cards or m_arp.
void DiscoveryRig::stop()
{
    WorkerCall::endWorker(network, "DiscoveryRig", "network");
    WorkerCall::endWorker(timer, "DiscoveryRig", "keep-alive");
    WorkerCall::endWorker(ftp, "DiscoveryRig", "FTP");
    WorkerCall::endWorker(socket, "DiscoveryRig", "transport");
    if (m_overridesSet) {
        ArpCache::setOverride(nullptr);
        NetworkCardSource::setOverride(nullptr);
        PlatformDelay::setScale(m_previousDelayScale);
        m_overridesSet = false;
    }
}

bool DiscoveryRig::runInNetworkThread(const std::function<void()>& work, int timeoutMs)
{
    // The pointers are copied into the stop callback, so it does not depend on the rig's members.
    // A file transfer has its own stop flag to raise, as the manager may be waiting for the FTP
    // client at that moment.
    NorvaNetwork* manager = network;
    NorvaFtpClient* transfers = ftp;
    const bool ended = WorkerCall::run(network, work, timeoutMs, [manager, transfers]() {
        manager->RequestStop();
        if (transfers)
            transfers->RequestStop();
    });
    // Gives messages and announcements queued during the work 20 ms to arrive, so a test can check
    // its records straight after the call. After a time-out this is skipped.
    if (ended)
        settle(20);
    return ended;
}

bool DiscoveryRig::discover(unsigned char mode, const QVector<unsigned short>& ids, bool interactive,
                            bool announce, QString* errorText, int timeoutMs, bool* finished)
{
    // Shared with the network thread, which may outlive a timed-out wait.
    struct Outcome
    {
        bool result = false;
        QString text;
    };
    auto outcome = std::make_shared<Outcome>();
    NorvaNetwork* manager = network;
    // The lambda captures by value, so the ID list and the shared outcome remain valid for the
    // network thread however long it needs them.
    const bool ended = runInNetworkThread(
        [=]() {
            outcome->result = manager->DiscoveryProcedure(mode, ids, QString(), QStringList(), interactive,
                                                          announce, &outcome->text);
        },
        timeoutMs);
    // Separates the two ways to get false: with `finished` true the procedure itself reported
    // failure, with `finished` false it ran out of time.
    if (finished)
        *finished = ended;
    if (errorText)
        *errorText = outcome->text;
    return ended && outcome->result;
}

bool DiscoveryRig::initializeNewDevices(int timeoutMs, bool* finished)
{
    // Held by a shared pointer for the same reason as the outcome in discover(): the work may
    // still hold it when the wait gives up.
    auto result = std::make_shared<bool>(false);
    NorvaNetwork* manager = network;
    const bool ended = runInNetworkThread([=]() { *result = manager->InitializeNewDevices(); }, timeoutMs);
    if (finished)
        *finished = ended;
    return ended && *result;
}

void DiscoveryRig::settle(int ms)
{
    // Keeps processing events until the time is up, even if none are pending, so the call takes
    // about `ms` in full. With 0 the deadline has already expired and nothing is processed; -1
    // would never expire.
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Empties only what the shell slots recorded. `answerYes` and the ARP flush count stay; the count
// goes back to zero in start().
void DiscoveryRig::clearRecords()
{
    questions.clear();
    messages.clear();
    progress.clear();
    resetMainWindowCount = 0;
    devicesDetected.clear();
}

int DiscoveryRig::arpFlushes() const
{
    return m_arp.flushes.load();
}

bool DiscoveryRig::OnShow_ProgramMainWindow_ProgressDialog(bool show, QString title, bool cancelDisabled,
                                                           QString label, uint32_t minimum, uint32_t maximum,
                                                           uint32_t value)
{
    // The false goes back to the manager through the blocking connection and is the same for every
    // report, so this rig never reacts to progress.
    Q_UNUSED(cancelDisabled)
    progress.append(Progress{show, title, label, minimum, maximum, value});
    return false;
}

bool DiscoveryRig::OnViewMessageBox_YesOrNo(QString title, QString text, unsigned char kind)
{
    // Title and text are joined into one entry, "Title | Text", so a test can match both at once.
    // The reply is whatever `answerYes` holds at that moment, so set it before the procedure
    // starts.
    Q_UNUSED(kind)
    questions << title + QStringLiteral(" | ") + text;
    return answerYes;
}

void DiscoveryRig::OnViewMessageBox(QString text, unsigned char kind)
{
    messages.append(Message{text, kind});
}

void DiscoveryRig::OnResetMainWindow()
{
    ++resetMainWindowCount;
}

// start() binds this slot by its signature text. Renaming it or changing its parameter compiles,
// but the binding then fails at run time.
void DiscoveryRig::UpdateFormDeviceTableAfterDeviceDiscovery(int cardIndex)
{
    devicesDetected << cardIndex;
}
