// Simulated 8129 calibration bridge for trying the protocol library without the device.
#include "bridgesim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

// Turns entries such as "?:2" into into['?'] = 2. Entries that are not one character, a colon and
// a count are skipped without a message, and a later entry for the same type replaces the earlier
// one.
static void parseCounts(const QStringList& values, QHash<char, int>& into)
{
    for (const QString& v : values) {
        const QStringList parts = v.split(QLatin1Char(':'));
        if (parts.size() == 2 && parts.at(0).size() == 1)
            into[parts.at(0).at(0).toLatin1()] = parts.at(1).toInt();
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bridgesim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated 8129 calibration bridge (UDP)"));
    parser.addHelpOption();
    const QCommandLineOption address({QStringLiteral("a"), QStringLiteral("address")},
                                     QStringLiteral("Address to bind (default 127.0.0.1)."),
                                     QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    // Port 0 lets the system choose a free port, which is why the start message prints sim.port()
    // and not this option's text.
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("UDP port (default: any free one, printed)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption finalType(QStringLiteral("final"),
                                       QStringLiteral("Final response: S, F, B or none."),
                                       QStringLiteral("type"), QStringLiteral("S"));
    const QCommandLineOption delay(QStringLiteral("response-delay"),
                                   QStringLiteral("ms before the final response."), QStringLiteral("ms"),
                                   QStringLiteral("20"));
    // The default of 500 differs from the 0 in BridgeSimKnobs: run from the command line, the
    // bridge sends RMS notifications unless 0 is given here.
    const QCommandLineOption rms(QStringLiteral("rms-period"),
                                 QStringLiteral("RMS notification period while calibrating."),
                                 QStringLiteral("ms"), QStringLiteral("500"));
    const QCommandLineOption dropIn(QStringLiteral("drop-in"),
                                    QStringLiteral("Lose the first k received packets of type T."),
                                    QStringLiteral("T:k"));
    const QCommandLineOption dropOut(QStringLiteral("drop-out"),
                                     QStringLiteral("Lose the first k sent packets of type T."),
                                     QStringLiteral("T:k"));
    const QCommandLineOption damage(QStringLiteral("damage-out"),
                                    QStringLiteral("Break the CRC of the first k sent packets of type T."),
                                    QStringLiteral("T:k"));
    const QCommandLineOption repeat(QStringLiteral("repeat"),
                                    QStringLiteral("Send every packet n extra times."), QStringLiteral("n"),
                                    QStringLiteral("0"));
    const QCommandLineOption late(QStringLiteral("late"), QStringLiteral("Hold every sent packet this long."),
                                  QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    parser.addOptions({address, port, finalType, delay, rms, dropIn, dropOut, damage, repeat, late, silent});
    // process() ends the program itself for --help or an unknown option, so the code below sees a
    // command line that parsed.
    parser.process(app);

    BridgeSimKnobs knobs;
    const QString f = parser.value(finalType);
    // "none" becomes 0, the knob's value for no final response, and an empty value falls back to
    // 'S'. Otherwise just the first character counts, without a check: "Fail" gives 'F'.
    knobs.finalType = f == QLatin1String("none") ? 0 : f.isEmpty() ? 'S' : f.at(0).toLatin1();
    knobs.responseDelayMs = parser.value(delay).toInt();
    knobs.rmsPeriodMs = parser.value(rms).toInt();
    // values() collects every use of the option, so several packet types are given by repeating
    // it, one T:k each time.
    parseCounts(parser.values(dropIn), knobs.dropIncoming);
    parseCounts(parser.values(dropOut), knobs.dropOutgoing);
    parseCounts(parser.values(damage), knobs.damageOutgoing);
    knobs.repeatOutgoing = parser.value(repeat).toInt();
    knobs.lateMs = parser.value(late).toInt();
    knobs.silent = parser.isSet(silent);

    BridgeSim sim;
    // The knobs are set before start(), so that the first packet exchanged already meets them.
    sim.setKnobs(knobs);
    QTextStream out(stdout);
    // The queued connection with app as its context runs the lambda in the main thread's event
    // loop, so `out` is not written from whichever thread emits the line. Lines emitted before
    // exec() wait until it runs.
    QObject::connect(
        &sim, &BridgeSim::logLine, &app, [&out](const QString& line) { out << line << Qt::endl; },
        Qt::QueuedConnection);
    if (!sim.start(QHostAddress(parser.value(address)), static_cast<quint16>(parser.value(port).toUInt()))) {
        QTextStream(stderr) << "cannot bind " << parser.value(address) << ':' << parser.value(port)
                            << Qt::endl;
        return 1;
    }
    // The port is asked for after start() has succeeded, because with port 0 it is not known
    // earlier.
    out << "bridgesim listening on " << parser.value(address) << ':' << sim.port() << Qt::endl;
    return app.exec();
}
