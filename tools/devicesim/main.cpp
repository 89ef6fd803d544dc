// devicesim: a site of simulated Norva devices for the tests and for trying the program by hand.
#include "simdevice.h"
#include "simsite.h"
#include "simsiteconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Printed as it stands by --help. The raw literal ends at the first closing parenthesis followed
// directly by a double quote, so that pair must not appear in the text; quotes, percent signs and
// backslashes need no escaping.
const char* const kHelp = R"(devicesim - a site of simulated Norva IP devices

Usage:
  devicesim --hub 127.A.B.C --device model=8107,id=100,ip=127.A.B.10 [--device ...] [options]
  devicesim --site --site-file site.json [options]          (inside a network namespace only)

Each device listens on UDP <port> (default 1002) of its own address and answers the device
protocol from there; the 8116 and 8117 also serve their setting files by FTP on TCP <ftp-port>
(default 1002) of their address (tools/ftppeer.py, empty login accepted). As on a device, a file
is downloadable once per preparation (600 with param1 1; the backup file after 590 with param1 1);
a download without one is refused (550).

Broadcasts:
  loopback tier  --hub ADDR: a datagram sent to ADDR:<port> is handed to every device as if it were
                 the LAN broadcast 255.255.255.255 (the program under test is given ADDR as its
                 broadcast target). Devices answer the sender from their own 127.x address.
                 Every address must be 127.x; nothing is ever sent beyond loopback.
  site tier      --site: real limited broadcasts on <port>, real defaults. Refused outside a network
                 namespace of its own. Addresses a device takes later (582 configuration address,
                 503 new IP) are added to the namespace's interface.

Addresses: a device holds its own address and at most one configuration address. A new
configuration address (582) replaces the one before, a new own address (503) the own one; an
address left is closed once no device holds it. While a discovery hands addresses round one by one
two devices may hold one address for a moment: datagrams to it reach the device given it last, and
both devices' event logs say so.

Options:
  --device SPEC      model=MODEL,ip=ADDR[,id=N][,mac=AA:BB:CC:DD:EE:FF][,fw=MAJOR.MINOR.PATCH]
                     [,fwafter=MAJOR.MINOR.PATCH][,desc=TEXT][,submodel=N][,hardware=N]
                     [,subnet=MASK][,gateway=ADDR][,imageip=ADDR][,image=FILE][,file:NAME=FILE]
                     [,fault=FAULT]...
                     MODEL: 8101 8102V 8106V 8107 8109 8113 8114 8115 8116 8117 8118 8127 8128
                     (or the model ID 16..28). No id, or id=65535: a device not yet initialised.
                     fw: the firmware it starts with (default: the version this program expects
                     of the model). fwafter: the version it reports after a firmware update
                     (without it, it keeps its version); see "Firmware updates".
  --site-file FILE   JSON: {"hub": "127.1.2.3", "port": 1002, "ftpPort": 1002, "site": false,
                     "prefix": 16, "netdev": "", "devices": [{"model": "8107", "id": 100,
                     "ip": "127.1.2.10", "mac": "...", "firmware": "2.8.0", "fwafter": "2.8.1",
                     "description": "...", "initialised": true, "submodel": 1, "faults": ["drop:576:2"],
                     "files": {"users_table": "/path"}, "image": "/path"}]}
  --port N           UDP device port (default 1002)
  --ftp-port N       TCP port of the FTP peers (default 1002)
  --state DIR        where every device keeps dev<N>/files/ (live setting files) and, on "dump"
                     and at exit, dev<N>/image.bin, info.json, events.txt (default: a new temp dir)
  --prefix N         prefix length of addresses added on the site tier (default 16)
  --netdev IFACE     interface for those addresses (default: the first non-loopback one)
  --no-stdin         ignore standard input (otherwise its end stops the site)
  --verbose          every datagram on standard error (bootloader requests too); without it a
                     device's events.txt still holds every bootloader request refused
                     ("bootloader: REFUSED") or received twice in a row ("bootloader: AGAIN")
  --help

Faults (per device; CODE is the request's code, or *):
  silent | drop:CODE:K | dropat:CODE:PARAM1[:K] | delay:CODE:MS | badcrc:CODE[:K] | short:CODE[:K] | wrongid:CODE:ID
  badpayloadcrc:CODE[:K] | badpayloadcrcnth:CODE:N | shortnth:CODE:N | novep | refuseopen[:K]
  qspiburst:N | qspiswap | qspidup:N | qspiskip:OFFSET | filecount:N
  nobackup (8116/8117: no backup file made) | backupsize:N (8116/8117: backup file of N bytes)
  dup:CODE[:K] (answers sent twice) | restart:MS (silence after a factory reset, 2000)
  ftp:refuse-size | ftp:truncate-downloads | ftp:cut-uploads   (FTP peer of an 8116/8117; start-up only)
  ftpempty:NAME   (8116/8117: NAME downloads by FTP with no bytes, its size still announced; at any time)
  bl:CODE:KIND=N  bootloader mode: KIND drop, silent, refuse, badcrc, badheader, short, long, other,
                  delay, noeffect, late, latems, dup, dupms, hold, pace, refuseat, silentafter
                  (answers the first N requests of CODE, then none); CODE a bootloader request
                  ("WF", "RE", 0x5746); bl:TW:idle=MS and bl:TW:leave=MS: the timeout, a
                  warning ("TW") after MS of silence and back to normal mode MS after it, unheard
                  (default 120000 and 10000; 0 never)

Firmware updates: a stay in bootloader mode that rewrote the flash and ended with that firmware's
start words in the last 8 EEPROM bytes (every complete firmware write does), followed by the
release, starts the new firmware: it reports fwafter (or keeps its version), unless the stay also
wrote the version bytes of the settings image (a restore, a package's own EEPROM), whose version
then stands. A stay that left the flash as it was starts no new firmware: the version stays (the
same file twice changes nothing the second time). A settings image the stay erased gets the
device's own fields back (type, model, firmware, hardware, submodel, MAC) and is otherwise new, as
from the factory. An 8116/8117 reports fwafter once it has applied an update file (600 in update
mode).

Settings: every device starts with the settings of a device from the factory (values its option
dialog offers); a factory reset gives them back.

Standard output: one "DEVICE index=.. model=.. id=.. mac=.. address=.. folder=.." line per device,
then "READY hub=.. port=.. state=.. devices=N" once every socket and FTP peer is up.
Control (standard input, one command a line; answer "OK ..." or "ERR ..."):
  ping | dump | quit | info DEV | counts DEV | fault DEV FAULT | clearfaults DEV
  set DEV id|firmware|submodel|description|imageip VALUE | loadimage DEV FILE
  event DEV CODE P1 [P2 [ADDR PORT]]   a frame of the device's own (580 button, 591 tag) to the PC
  raw DEV HEX [ADDR PORT]              any datagram from the device's address
  bootloader DEV JOB | leave DEV       enter / leave bootloader mode (command 590 does the same)
  trigger DEV EVENT bootloader|shares OTHER [MS]
                                       once DEV meets EVENT, OTHER (not an 8116/8117) enters
                                       bootloader mode (job 0) MS ms later (default 0, at most
                                       600000), as a second device at the shared bootloader address;
                                       with "shares" it also takes DEV's bootloader address right
                                       after DEV (at once when DEV holds one from a "B!", else at
                                       the next "B!" DEV takes), silent, as a device that heard the
                                       same "B!": the PC's requests to it reach OTHER from then on.
                                       EVENT 590      DEV received a 590 addressed to it
                                             answer   the PC's "B!" (with its address) reached DEV in
                                                      bootloader mode
                                             rx:CODE:K  DEV's K-th request of CODE reached it in
                                                      bootloader mode (K >= 1; CODE GM BV SI SE WF WE
                                                      RF RE QE RP 0x0246 0x0746)
                                       Each fires once (both event logs say so); clearfaults DEV
                                       drops those DEV holds. ERR for an event DEV cannot meet (or
                                       "shares" with a DEV without bootloader mode), OTHER the same
                                       as DEV, or an OTHER without bootloader mode.
  DEV: the device's index, its MAC text, or id:N.
SIGTERM/SIGINT: dump and stop.
)";

// A signal handler gets no argument of its own to find the program's state, so the pair is global.
// onSignal writes to [1], the notifier in main watches [0]; both are -1 until main has made the
// pair.
int signalPipe[2] = {-1, -1};

// Runs at any point of the program, even inside an allocation, so it may call only
// async-signal-safe functions: write() is one, Qt's functions are not. The byte's value does not
// matter; it only makes the other end readable, and the event loop does the stopping.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

// Compares the network namespace of this process with that of process 1: a different one means the
// site has a namespace to itself. main asks before any socket is opened, because the site tier
// changes interface addresses and sends real broadcasts.
bool inOwnNetworkNamespace()
{
    struct stat self
    {
    };
    struct stat init
    {
    };
    // An inode number is unique only within its device, so both are compared. Without enough
    // rights over process 1 the second stat fails, and the lookup by name below decides instead.
    if (::stat("/proc/self/ns/net", &self) == 0 && ::stat("/proc/1/ns/net", &init) == 0)
        return self.st_ino != init.st_ino || self.st_dev != init.st_dev;
    // Where process 1 cannot be looked at (a container), a named namespace ("ip netns") will do.
    for (const char* ip : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"}) {
        if (!QFileInfo::exists(QString::fromLatin1(ip)))
            continue;
        QProcess p;
        p.start(QString::fromLatin1(ip), {QStringLiteral("netns"), QStringLiteral("identify"),
                                          QString::number(QCoreApplication::applicationPid())});
        // "ip netns identify" prints the name of the namespace the process is in, and nothing for
        // an unnamed one, so empty output means no. The first ip program found decides; one that
        // does not start or takes longer than 5 seconds also counts as no.
        return p.waitForFinished(5000) && !p.readAllStandardOutput().trimmed().isEmpty();
    }
    // With neither way to tell, the answer is no, and --site is refused.
    return false;
}

// Looks first in the source tree whose path was compiled in, then under the folder named by the
// environment variable. The second path is returned without a check that it exists; with the
// variable unset it is relative to the working directory.
QString defaultFtpPeer()
{
    const QString fromBuild = QStringLiteral(DEVICESIM_SOURCE_DIR "/tools/ftppeer.py");
    if (QFileInfo::exists(fromBuild))
        return fromBuild;
    const QString fromEnv = qEnvironmentVariable("LUMAQ_SOURCE_DIR");
    return QDir(fromEnv).filePath(QStringLiteral("tools/ftppeer.py"));
}

} // namespace

// Reads and checks the options, settles the state folder, sets up signals, starts the site,
// reports it on standard output and then runs the event loop until something asks it to quit.
// Every refusal before the loop goes through fail and gives exit code 2; --help gives 0.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SimSiteConfig config;
    config.ftpPeer = defaultFtpPeer();
    QString stateDir;
    bool useStdin = true;
    QString error;
    const QStringList args = app.arguments();
    // The reason goes to standard error for a person and as an ERROR line to standard output,
    // where a program waiting for READY reads. The return value is the exit code, so callers write
    // "return fail(...)".
    auto fail = [](const QString& why) {
        std::fprintf(stderr, "devicesim: %s\n", qPrintable(why));
        std::printf("ERROR %s\n", qPrintable(why));
        std::fflush(stdout);
        return 2;
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        // Takes the next argument and moves i onto it, so the loop does not read it as an option.
        // With "--port 1003" at 1 and 2, value() returns "1003" and leaves i at 2, and the loop
        // goes on at 3. After the last argument it returns an empty string and i stays. Call it
        // once per option.
        auto value = [&]() { return i + 1 < args.size() ? args.at(++i) : QString(); };
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::printf("%s", kHelp);
            return 0;
        } else if (a == QLatin1String("--hub")) {
            config.hub = QHostAddress(value());
        } else if (a == QLatin1String("--site")) {
            config.siteTier = true;
        } else if (a == QLatin1String("--device")) {
            // Specs are added in the order of the command line, and the first bad one ends the
            // program before any device exists.
            if (!config.addDeviceSpec(value(), &error))
                return fail(error);
        } else if (a == QLatin1String("--site-file")) {
            QFile f(value());
            // The two failures share one exit: a file that cannot be opened leaves error empty and
            // gets the "cannot read" text, while loadJson's own reason is passed on when it gives
            // one.
            if (!f.open(QIODevice::ReadOnly) || !config.loadJson(f.readAll(), &error))
                return fail(error.isEmpty() ? QStringLiteral("cannot read %1").arg(f.fileName()) : error);
        } else if (a == QLatin1String("--port")) {
            config.port = quint16(value().toUInt());
        } else if (a == QLatin1String("--ftp-port")) {
            config.ftpPort = quint16(value().toUInt());
        } else if (a == QLatin1String("--state")) {
            stateDir = value();
        } else if (a == QLatin1String("--prefix")) {
            config.addressPrefix = value().toInt();
        } else if (a == QLatin1String("--netdev")) {
            config.netdev = value();
        } else if (a == QLatin1String("--ftppeer")) {
            // Replaces the path that defaultFtpPeer found before the loop.
            config.ftpPeer = value();
        } else if (a == QLatin1String("--python")) {
            config.python = value();
        } else if (a == QLatin1String("--no-stdin")) {
            useStdin = false;
        } else if (a == QLatin1String("--verbose")) {
            config.verbose = true;
        } else {
            return fail(QStringLiteral("unknown argument %1 (see --help)").arg(a));
        }
    }
    // Called once, after the whole command line and any site file have been read, so the order of
    // the options does not matter to it.
    if (!config.finish(&error))
        return fail(error);
    // Checked here rather than at the --site option, so the final configuration counts, whichever
    // option set the tier.
    if (config.siteTier && !inOwnNetworkNamespace())
        return fail(QStringLiteral("--site runs only inside a network namespace of its own"));

    // The folder is made even when --state names another; then it is removed again when main
    // returns. When it does serve as the state folder, automatic removal is turned off so that the
    // dumped files outlive the process.
    QTemporaryDir tempDir(QDir::temp().filePath(QStringLiteral("devicesim-XXXXXX")));
    if (stateDir.isEmpty()) {
        tempDir.setAutoRemove(false);
        stateDir = tempDir.path();
    }
    // Also succeeds when the folder is already there, so a state folder can be used again.
    if (!QDir().mkpath(stateDir))
        return fail(QStringLiteral("cannot create %1").arg(stateDir));
    // Made absolute so that the path printed in the READY line means the same to a reader with
    // another working directory.
    config.stateDir = QFileInfo(stateDir).absoluteFilePath();

    // Must come before the handlers are installed: a signal arriving earlier would make onSignal
    // write to descriptor -1 and the request to stop would be lost.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return fail(QStringLiteral("socketpair failed"));
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // Writing to a pipe or socket whose reader has gone now returns an error. By default it would
    // kill the process, and the dump at the end would not be made.
    std::signal(SIGPIPE, SIG_IGN);

    SimSite site(config);
    // Queued, because quit() does nothing before exec() is running: a request made during start()
    // waits in the event queue until the loop takes it. It also lets the code that emitted the
    // signal finish first.
    QObject::connect(&site, &SimSite::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A signal that arrives while the site is still starting is kept as an unread byte, so the
    // notifier fires as soon as the loop runs. The byte is left unread, since the process is about
    // to end.
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!site.start(&error))
        return fail(error);
    // One line per device, all of them before READY, so a reader that stops at READY already knows
    // every index, address and folder.
    for (SimDevice* d : site.devices()) {
        std::printf("DEVICE index=%d model=%s id=%u mac=%s address=%s folder=%s\n", d->index(),
                    qPrintable(d->model().name), d->id(), qPrintable(d->macText()),
                    qPrintable(d->address().toString()), qPrintable(d->folder()));
    }
    std::printf("READY hub=%s port=%u state=%s devices=%d\n",
                config.siteTier ? "255.255.255.255" : qPrintable(config.hub.toString()), config.port,
                qPrintable(config.stateDir), int(site.devices().size()));
    // Standard output is block buffered when it is a pipe; without the flush a waiting program
    // would not see READY while the site sits in its event loop.
    std::fflush(stdout);
    // Started after READY has been flushed, so answers to commands come after the start-up lines.
    // With --no-stdin the end of the input no longer stops the site.
    if (useStdin)
        site.listenToStandardInput();

    const int rc = app.exec();
    // Signals, the quit command and the end of standard input all leave through the loop, so this
    // one call dumps the devices for each of them. The site still exists here; it is destroyed
    // when main returns.
    site.dumpAll(&error);
    return rc;
}
