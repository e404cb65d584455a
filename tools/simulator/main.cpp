// specan-sim: the simulated spectrum analyzer as a program.
#include "faultinjector.h"
#include "signalscene.h"
#include "simulatoroptions.h"
#include "simulatorserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {

// Machine-readable lines on stdout ("port 5025", "pty /dev/pts/3"); the log
// goes to stderr.
void announce(const QString &line)
{
    QTextStream out(stdout);
    out << line << '\n';
    // Two buffers lie between the line and its reader: the stream's and that of C stdio. When
    // stdout is a pipe the latter is not flushed at a line end, and a program waiting for the port
    // line would hang.
    out.flush();
    std::fflush(stdout);
}

} // namespace

// Declares the options, turns the given ones into server options and checks them, then builds the
// server, starts it and enters the event loop. A refused value or a failed start ends the program
// with status 1, before any port is announced.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("specan-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated swept spectrum analyzer speaking SCPI over TCP and a "
                       "pseudo-terminal."));
    parser.addHelpOption();
    // Every option names its default: the program is started by hand too.
    const SimulatorOptions defaults;
    const QString defaultText = QStringLiteral(" (default: %1)");
    const QString address = defaults.address.toString();
    const QString portText = QString::number(defaults.port);
    // Address and port hand their default to the parser as well, so value() has an answer even
    // when the option is absent and is read below without asking isSet().
    const QCommandLineOption addressOption(QStringLiteral("address"),
                                           QStringLiteral("Address to listen on.") +
                                               defaultText.arg(address),
                                           QStringLiteral("ip"), address);
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port; 0 picks a free one.") +
                                            defaultText.arg(portText),
                                        QStringLiteral("n"), portText);
    // Without a value name the parser treats this as a plain switch, and isSet() is all that is
    // read from it. The pty option works the same way.
    const QCommandLineOption noTcpOption(QStringLiteral("no-tcp"),
                                         QStringLiteral("Do not listen on TCP."));
    const QCommandLineOption ptyOption(QStringLiteral("pty"),
                                       QStringLiteral("Also serve a pseudo-terminal."));
    // The "none" is help text alone; the parser gets no default here. An absent option leaves
    // options.fault as constructed.
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Fault of every connection: none, silent, delay, garbage, truncate, "
                       "stale, split or drop, optionally followed by ,<arg>.") +
            defaultText.arg(QStringLiteral("none")),
        QStringLiteral("kind[,arg]"));
    const QCommandLineOption identityOption(QStringLiteral("identity"),
                                            QStringLiteral("Answer to *IDN?.") +
                                                defaultText.arg(defaults.identity),
                                            QStringLiteral("text"));
    const QCommandLineOption maxFreqOption(
        QStringLiteral("max-freq"),
        QStringLiteral("Highest frequency in Hz.") +
            defaultText.arg(QString::number(defaults.limits.maxFreq, 'f', 0)),
        QStringLiteral("hz"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Seed of the noise generator; 0 gives fresh noise every run.") +
            defaultText.arg(defaults.seed),
        QStringLiteral("n"));
    const QCommandLineOption signalOption(
        QStringLiteral("signal"),
        QStringLiteral("Adds a signal to the scene (repeatable, in order): "
                       "CHANnel,<centre Hz>,<width Hz>,<power dBm>; CW,<Hz>,<dBm>; "
                       "CLEar empties the scene.") +
            defaultText.arg(QStringLiteral("none")),
        QStringLiteral("kind,args"));
    const QCommandLineOption sweepScaleOption(
        QStringLiteral("sweep-time-scale"),
        QStringLiteral("Factor on the automatic sweep time; below 1 sweeps run faster.") +
            defaultText.arg(defaults.limits.sweepTimeScale),
        QStringLiteral("factor"));
    const QCommandLineOption emiProjectsOption(
        QStringLiteral("emi-projects"),
        QStringLiteral("Folder of the EMI receiver's CISPR projects.") +
            defaultText.arg(QStringLiteral("the program folder's EMI")),
        QStringLiteral("folder"));
    const QCommandLineOption emiScanScaleOption(
        QStringLiteral("emi-scan-speed"),
        QStringLiteral("Scan time per real time of the EMI scan; above 1 it runs faster.") +
            defaultText.arg(defaults.limits.emiScanTimeScale),
        QStringLiteral("factor"));
    parser.addOptions({addressOption, portOption, noTcpOption, ptyOption, faultOption,
                       identityOption, maxFreqOption, seedOption, signalOption,
                       sweepScaleOption, emiProjectsOption, emiScanScaleOption});
    // Prints the help or an error for unknown options and exits by itself, so the code below sees
    // a command line that could be parsed.
    parser.process(app);

    SimulatorServer::Options options;
    // Takes a literal IPv4 or IPv6 address and does no name lookup, so "localhost" is refused.
    bool ok = options.address.setAddress(parser.value(addressOption));
    if (!ok) {
        std::fprintf(stderr, "specan-sim: '%s' is no IP address\n",
                     qPrintable(parser.value(addressOption)));
        return 1;
    }
    const uint port = parser.value(portOption).toUInt(&ok);
    // Without the upper bound the cast to quint16 would wrap: 65536 would become 0 and silently
    // ask for a free port. showHelp() exits the process, which is why no return follows it here or
    // below.
    if (!ok || port > 65535)
        parser.showHelp(1);
    options.port = quint16(port);
    // The two transports are chosen independently, so a pseudo-terminal can be served with or
    // without TCP.
    options.tcp = !parser.isSet(noTcpOption);
    options.pty = parser.isSet(ptyOption);
    if (parser.isSet(faultOption)) {
        // A throwaway injector tries the text out, so a typing error shows up at the start and not
        // at the first connection. What is passed on is the text itself.
        FaultInjector check;
        if (!check.configure(parser.value(faultOption))) {
            std::fprintf(stderr, "specan-sim: unknown fault '%s'\n",
                         qPrintable(parser.value(faultOption)));
            return 1;
        }
        options.fault = parser.value(faultOption);
    }
    if (parser.isSet(identityOption))
        options.identity = parser.value(identityOption);
    if (parser.isSet(maxFreqOption)) {
        // The conversion uses the C locale whatever the system's language, so 3e9 and 3000000000
        // both work and the decimal separator is a point.
        const double maxFreq = parser.value(maxFreqOption).toDouble(&ok);
        if (!ok || maxFreq <= 0)
            parser.showHelp(1);
        options.limits.maxFreq = maxFreq;
    }
    if (parser.isSet(sweepScaleOption)) {
        const double scale = parser.value(sweepScaleOption).toDouble(&ok);
        if (!ok || !(scale > 0) || !std::isfinite(scale))
            parser.showHelp(1);
        // A factor of 0.1 turns an automatic sweep of 5 s into 0.5 s. InstrumentState applies its
        // 20 ms floor after the factor, and a sweep time set by hand is not scaled.
        options.limits.sweepTimeScale = scale;
    }
    if (parser.isSet(emiProjectsOption))
        options.limits.emiProjectFolder = parser.value(emiProjectsOption);
    if (parser.isSet(emiScanScaleOption)) {
        // Held to the same rule as the sweep factor, but it works the other way round: a larger
        // value makes the scan faster.
        const double scale = parser.value(emiScanScaleOption).toDouble(&ok);
        if (!ok || !(scale > 0) || !std::isfinite(scale))
            parser.showHelp(1);
        options.limits.emiScanTimeScale = scale;
    }
    if (parser.isSet(seedOption))
        options.seed = parser.value(seedOption).toUInt();
    for (const QString &signal : parser.values(signalOption)) {
        // A new scene for each entry checks that entry by itself, whatever came before it. The
        // texts are collected in command-line order, which matters because CLEar empties the
        // scene.
        SignalScene check;
        if (!check.apply(signal)) {
            std::fprintf(stderr, "specan-sim: signal not understood '%s'\n", qPrintable(signal));
            return 1;
        }
        options.sceneSignals << signal;
    }

    SimulatorServer server(options);
    // Connected before start(), because a signal emitted while starting would find no receiver and
    // is not repeated.
    QObject::connect(&server, &SimulatorServer::ptyReady,
                     [](const QString &path) { announce(QStringLiteral("pty ") + path); });
    if (!server.start()) {
        std::fprintf(stderr, "specan-sim: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // Asks the server for the port instead of printing options.port, which may be 0 for a free
    // one. The line comes after a successful start, so its reader can connect at once.
    if (options.tcp)
        announce(QStringLiteral("port %1").arg(server.port()));
    // Sockets and notifiers work from this loop. On return the server is destroyed before the
    // application object, since it was declared later.
    return app.exec();
}
