// Standalone simulated device in bootloader mode, for tests that need it in another process (the
// site namespace) and for trying the update library by hand.
//
//   bootloadersim --address A [--announce-to ADDR] [--device-port P] [--pc-port P] [--bootloader-id N]
//                 [--bootloader-version 0x0103] [--flash-start 0x08000000] [--flash-size N]
//                 [--eeprom-size N] [--qspi-size N] [--flash-file F] [--eeprom-file F] [--qspi-file F]
//                 [--fault CODE:kind=value ...] [--network-seed N] [--no-move] [--quiet]
//
// Fault kinds: drop, silent, refuse, badcrc, badheader, short, long, other, delay, noeffect, and
// late (latems), dup (dupms), hold: replies late, twice, or after the next one, for the first k;
// pace=MS sends every reply that much later without holding the device up; refuseat=ADDRESS
// refuses every request for that address; dropnth, losenth, dupnth, latenth, badcrcnth=N[/N...] pick
// the N-th requests of the code: lost on their way, their replies lost after the device acted on
// them, sent twice (the copy dupms later), late (latems) or with a spoilt data-block CRC.
// A LAN, drawn from --network-seed: loss=P and replyloss=P lose each request or reply with P per
// mille; copies=N (copyms, copyjitter) or copyat=MS/MS/... copy every reply; reqcopyms=MS
// (reqcopyjitter) delivers every request again; netat=ADDRESS limits them to one address.
// RP:rejoin=MS brings the device back into bootloader mode MS ms after a release (the next device at
// the same address). The personality's header lists them in full.
//
// Prints "READY <address> <port>" and one line per event (--quiet, for benchmarks: READY only); on
// standard input it takes "dump <folder>" (writes flash.bin, eeprom.bin, qspi.bin, answers
// "DUMPED"), "stats" and "quit".
#include "bootloaderpersonality.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {
quint32 number(const QString& text)
{
    return text.toUInt(nullptr, 0);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void say(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QStringList valued = {
        "address",     "announce-to", "device-port",   "pc-port",     "bootloader-id", "bootloader-version",
        "flash-start", "flash-size",  "eeprom-size",   "qspi-size",   "flash-file",    "eeprom-file",
        "qspi-file",   "fault",       "other-address", "tw-after-ms", "network-seed"};
    for (const QString& name : valued)
        parser.addOption(QCommandLineOption(name, name, QStringLiteral("value")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("no-move"), QStringLiteral("stay on the own address")));
    parser.addOption(QCommandLineOption(QStringLiteral("silent"), QStringLiteral("never announce")));
    parser.addOption(QCommandLineOption(QStringLiteral("quiet"), QStringLiteral("no event lines")));
    parser.process(app);

    BootloaderSimConfig config;
    if (parser.isSet("address"))
        config.address = QHostAddress(parser.value("address"));
    if (parser.isSet("announce-to"))
        config.announceTarget = QHostAddress(parser.value("announce-to"));
    if (parser.isSet("device-port"))
        config.devicePort = quint16(number(parser.value("device-port")));
    if (parser.isSet("pc-port"))
        config.pcPort = quint16(number(parser.value("pc-port")));
    if (parser.isSet("bootloader-id"))
        config.bootloaderId = number(parser.value("bootloader-id"));
    if (parser.isSet("bootloader-version"))
        config.bootloaderVersion = quint16(number(parser.value("bootloader-version")));
    if (parser.isSet("flash-start"))
        config.flashStart = number(parser.value("flash-start"));
    if (parser.isSet("flash-size"))
        config.flashSize = number(parser.value("flash-size"));
    if (parser.isSet("eeprom-size"))
        config.eepromSize = number(parser.value("eeprom-size"));
    if (parser.isSet("qspi-size"))
        config.qspiSize = number(parser.value("qspi-size"));
    if (parser.isSet("other-address"))
        config.otherAddress = QHostAddress(parser.value("other-address"));
    if (parser.isSet("network-seed"))
        config.networkSeed = number(parser.value("network-seed"));
    if (parser.isSet("tw-after-ms"))
        config.timeoutWarningAfterIdleMs = int(number(parser.value("tw-after-ms")));
    config.moveToAssignedAddress = !parser.isSet("no-move");
    config.announce = !parser.isSet("silent");
    for (const QString& fault : parser.values("fault")) {
        if (!BootloaderPersonality::parseFault(fault, &config.faults)) {
            say(QStringLiteral("ERROR bad fault ") + fault);
            return 2;
        }
    }

    BootloaderPersonality device(config);
    if (parser.isSet("flash-file"))
        device.setMemory(BootloaderPersonality::Memory::Flash, readFile(parser.value("flash-file")));
    if (parser.isSet("eeprom-file"))
        device.setMemory(BootloaderPersonality::Memory::Eeprom, readFile(parser.value("eeprom-file")));
    if (parser.isSet("qspi-file"))
        device.setMemory(BootloaderPersonality::Memory::Qspi, readFile(parser.value("qspi-file")));
    const bool quiet = parser.isSet("quiet");
    QObject::connect(&device, &BootloaderPersonality::logged, &app, [quiet](const QString& line) {
        if (!quiet || line.startsWith(QLatin1String("READY")))
            say(line);
    });
    if (!device.start()) {
        say(QStringLiteral("ERROR cannot bind"));
        return 1;
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&]() {
        char buffer[1024];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (n <= 0) {
            app.quit();
            return;
        }
        const QStringList lines = QString::fromLocal8Bit(buffer, int(n)).split(QLatin1Char('\n'));
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line == QLatin1String("quit")) {
                app.quit();
            } else if (line.startsWith(QLatin1String("dump "))) {
                const QDir dir(line.mid(5));
                const QList<QPair<QString, BootloaderPersonality::Memory>> files = {
                    {QStringLiteral("flash.bin"), BootloaderPersonality::Memory::Flash},
                    {QStringLiteral("eeprom.bin"), BootloaderPersonality::Memory::Eeprom},
                    {QStringLiteral("qspi.bin"), BootloaderPersonality::Memory::Qspi}};
                for (const auto& f : files) {
                    QFile out(dir.filePath(f.first));
                    if (out.open(QIODevice::WriteOnly))
                        out.write(device.memory(f.second));
                }
                say(QStringLiteral("DUMPED"));
            } else if (line == QLatin1String("stats")) {
                say(QStringLiteral("STATS changes=%1 released=%2")
                        .arg(device.changeCount())
                        .arg(device.released()));
            }
        }
    });
    return app.exec();
}
