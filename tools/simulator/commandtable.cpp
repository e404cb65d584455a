/*
 * Answers the SCPI commands of a simulated spectrum analyzer. The constructor fills a list of
 * entries, each a header pattern with its syntax and a handler. execute() passes a parsed command
 * to dispatch(), which takes the first entry whose pattern matches, checks suffixes and parameters
 * and only then runs the handler. Handlers read and write the shared InstrumentState and put their
 * reply into the Call, while errors go through reportError() into the status queue. Most handlers
 * capture this, so the table has to stay at its address and must not outlive the state and
 * generator it refers to.
 */
#include "commandtable.h"

#include "cataloguecommands.h"
#include "emireceivertables.h"
#include "instrumentstate.h"
#include "scpierrors.h"
#include "scpivalue.h"
#include "simulatorlog.h"
#include "spectrumgenerator.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The capitals mark the short form. Handlers store and answer the spelling given here, so "MAXH"
// is read back as "MAXHold".
const QStringList traceModeKeywords = {"WRITe", "MAXHold", "MINHold", "AVERage", "VIEW", "BLANk"};
const QStringList detectorKeywords = {"POSitive", "NEGative", "SAMPle", "NORMal",
                                      "VAVerage", "RMS",      "QPEak"};
// The order matters: the marker mode handler uses index 1 for NORMal and index 2 for DELTa.
const QStringList markerModeKeywords = {"OFF", "NORMal", "DELTa"};
// These names have no short form; they are compared whole, ignoring case, and answered in this
// spelling.
const QStringList systemModeNames = {"Spectrum", "Demod", "Modulation", "EMI", "VKD"};

// Position of `text` in `keywords`, short or long form, -1 when absent.
int keywordIndex(const QString &text, const QStringList &keywords)
{
    for (int i = 0; i < keywords.size(); ++i) {
        if (ScpiValue::keywordMatches(text, keywords.at(i)))
            return i;
    }
    return -1;
}

// The power units of ":UNIT:POWer": the ASCII token an SCPI parser takes,
// which is also what the query answers, and the dB offset from dBm; W and V
// are converted on a 50 ohm system.
struct PowerUnit
{
    const char *scpi;
    double offset;
};
// DBM has to stay first, since index 0 is the fallback for an unknown stored unit. An offset is
// what is added to a level in dBm: 1 uV on 50 ohm is 2e-14 W or about -107 dBm, hence 107 for
// DBUV. The entries for W and V carry no usable offset, as both are converted by formula.
const PowerUnit powerUnits[] = {
    {"DBM", 0},        {"DBUW", 30},      {"DBUA", 73},    {"DBMV", 47}, {"DBUV", 107},
    {"W", 0},          {"V", 0},          {"DBC/HZ", 0},   {"DBC", 0},   {"DBM/HZ", 0},
    {"DBUV/M", 77.22}, {"DBUA/M", 25.72}, {"DBPT", 79.22},
};
constexpr int powerUnitCount = int(sizeof(powerUnits) / sizeof(powerUnits[0]));
// This index and the next are the places of "W" and "V" in the table above and have to move with
// them.
constexpr int wattUnit = 5;
constexpr int voltUnit = 6;
const QString powerUnitKey = QStringLiteral(":UNIT:POWer");

// Upper case with the micro sign (either code point, or '?' where a 7-bit
// channel lost it) written as U: "dBµV" and "DBUV" name the same unit.
QString foldUnit(QString text)
{
    text = text.trimmed().toUpper();
    text.replace(QChar(0x00B5), QLatin1Char('U'));
    // toUpper() turns the micro sign as well as the Greek small mu into the capital mu U+039C, so
    // this replacement only works after the upper-casing.
    text.replace(QChar(0x039C), QLatin1Char('U'));
    text.replace(QLatin1Char('?'), QLatin1Char('U'));
    return text;
}

// Returns the index into powerUnits, or -1. The whole text has to be equal, so "DBM" is not
// mistaken for the start of "DBM/HZ".
int powerUnitFromText(const QString &text)
{
    const QString folded = foldUnit(text);
    for (int k = 0; k < powerUnitCount; ++k) {
        if (folded == QLatin1String(powerUnits[k].scpi))
            return k;
    }
    return -1;
}

double levelInUnit(double dbm, int unit)
{
    // Decibels to milliwatts, then to watts: 0 dBm is 0.001 W, which on 50 ohm makes sqrt(0.05),
    // about 0.224 V.
    const double watts = std::pow(10.0, dbm / 10) / 1000;
    if (unit == wattUnit)
        return watts;
    if (unit == voltUnit)
        return std::sqrt(watts * 50);
    return dbm + powerUnits[unit].offset;
}

// The level in dBm of a number given in `unit`; false for a non-positive
// power or voltage.
bool levelToDbm(double value, int unit, double *dbm)
{
    if (unit == wattUnit || unit == voltUnit) {
        const double watts = unit == wattUnit ? value : value * value / 50;
        // The logarithm below needs a positive power; written as a negation, the test also turns
        // away NaN. As an example, 1 V is 0.02 W and gives about 13 dBm.
        if (!(watts > 0))
            return false;
        *dbm = 10 * std::log10(watts * 1000);
        return true;
    }
    *dbm = value - powerUnits[unit].offset;
    return true;
}

// "97.00 dBuV", "-10 dBm", "1.5 mW", "97" (in `currentUnit`): the level in dBm.
bool parseLevel(const QString &text, int currentUnit, double *dbm)
{
    // Captures the number and then one word without blanks: "97.00 dBuV" gives "97.00" and "dBuV",
    // while a text with two words after the number does not match. An exponent belongs to the
    // number.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*(\\S*)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    double number = m.captured(1).toDouble(&ok);
    // The pattern lets "1e999" through, which no double can hold; it is refused here.
    if (!ok || !std::isfinite(number))
        return false;
    const QString suffix = m.captured(2);
    if (suffix.isEmpty())
        return levelToDbm(number, currentUnit, dbm);
    const int named = powerUnitFromText(suffix);
    if (named >= 0)
        return levelToDbm(number, named, dbm);
    // Power or voltage with a multiplier: "mW", "uV", "nW".
    const QString folded = foldUnit(suffix);
    // A multiplier is exactly one letter in front of W or V, so other lengths are refused.
    const QChar last = folded.back();
    if (folded.size() != 2 || (last != QLatin1Char('W') && last != QLatin1Char('V')))
        return false;
    // The position in prefixes selects the factor, so both lists must keep the same order. The
    // text is in upper case by now, so M stands for milli in either spelling: "1.5 mW" becomes
    // 0.0015 W, about 1.76 dBm.
    static const QString prefixes = QStringLiteral("PNUMK");
    static const double factors[] = {1e-12, 1e-9, 1e-6, 1e-3, 1e3};
    const int p = prefixes.indexOf(folded.front());
    if (p < 0)
        return false;
    number *= factors[p];
    return levelToDbm(number, last == QLatin1Char('W') ? wattUnit : voltUnit, dbm);
}

// MIN, MAX or DEF (short or long form) as the value it names.
bool namedLimit(const QString &text, double min, double max, double def, double *value)
{
    const std::pair<const char *, double> names[] = {
        {"MINimum", min}, {"MAXimum", max}, {"DEFault", def}};
    // When no name fits, the value stays untouched and the caller can go on to read the text as a
    // number.
    for (const auto &[name, limit] : names) {
        if (ScpiValue::keywordMatches(text, QLatin1String(name))) {
            *value = limit;
            return true;
        }
    }
    return false;
}

} // namespace

// Returns the first suffix present among the given nodes, in the order listed. A node without a
// suffix holds a negative number and is passed over; if none has one, the fallback is returned.
int CommandTable::Call::index(std::initializer_list<int> nodes, int fallback) const
{
    for (int node : nodes) {
        if (node >= 0 && node < suffixes.size() && suffixes.at(node) >= 0)
            return suffixes.at(node);
    }
    return fallback;
}

// The first parameter, or a null string when the command has none.
QString CommandTable::Call::parameter() const
{
    return command.parameters.value(0);
}

// Sets hasReply apart from the text, so an empty answer still counts as a reply.
void CommandTable::Call::answer(const QString &text)
{
    outcome.hasReply = true;
    outcome.reply = text.toUtf8();
}

CommandTable::CommandTable(InstrumentState &state, SpectrumGenerator &generator,
                           const QString &identity)
    : state(state), generator(generator), traces(state, [this] { return currentSweep(); }),
      identityText(identity)
{
    // Registration order decides which handler gets a header that several patterns match.
    // addStoredCommands() has to stay last, because its catalogue also names headers with handlers
    // of their own, and registered earlier it would take them over.
    addCommonCommands();
    addSystemCommands();
    addFrequencyCommands();
    addBandwidthAndSweepCommands();
    addAmplitudeCommands();
    addTraceCommands();
    addMarkerCommands();
    addReadBackCommands();
    addEmiReceiverCommands();
    addFileCommands();
    addSceneCommands();
    addDemodCommands();
    addAdcOverflowCommands();
    addStoredCommands();
}

CommandTable::Outcome CommandTable::execute(const ScpiCommand &command)
{
    // Handlers report errors through the table, not through their Outcome, so the flag is cleared
    // before each command and copied out after it. Without the reset one bad command would mark
    // all later ones.
    commandErrorRaised = false;
    Outcome outcome = dispatch(command);
    outcome.commandError = commandErrorRaised;
    return outcome;
}

CommandTable::Outcome CommandTable::dispatch(const ScpiCommand &command)
{
    if (command.malformed) {
        reportError(ScpiErrors::syntaxError);
        return Outcome();
    }
    for (const Entry &entry : entries) {
        QVector<int> suffixes;
        if (!entry.pattern.match(command, &suffixes))
            continue;
        Call call{command, suffixes, Outcome()};
        // Set before the checks, so that a bad suffix or a wrong parameter still counts as an
        // error in a known command.
        call.outcome.known = true;
        for (int i = 0; i < suffixes.size(); ++i) {
            const int suffix = suffixes.at(i);
            // A negative suffix means none was sent, and a limit of 0 means the node is not
            // checked. With a limit of 3, suffixes 1 to 3 pass while 0 and 4 are refused.
            if (suffix >= 0 && entry.maxSuffix.at(i) > 0 &&
                (suffix < 1 || suffix > entry.maxSuffix.at(i))) {
                // An instrument neither acts on nor answers a header naming
                // a trace, marker or segment it does not have.
                qCWarning(lcSimulator) << "header suffix out of range:" << command.text.left(200);
                reportError(ScpiErrors::headerSuffixOutOfRange);
                return call.outcome;
            }
        }
        // The search ends here even if the entry lacks the form that was sent: a query to a
        // command-only entry is not offered to later entries with the same header.
        if (const int error = syntaxError(command, entry.syntax)) {
            // "*RST?" or ":FREQ:CENT? 5" is no command the instrument has.
            call.outcome.known = error != ScpiErrors::undefinedHeader;
            reportError(error);
            return call.outcome;
        }
        entry.handler(call);
        return call.outcome;
    }
    reportError(ScpiErrors::undefinedHeader);
    return Outcome();
}

// Returns 0 when the command fits, otherwise the error to report. The form is checked first, then
// empty parameters, then their number, so a query that does not exist is called undefined whatever
// its parameters are.
int CommandTable::syntaxError(const ScpiCommand &command, const Syntax &syntax)
{
    if (command.query ? !syntax.query : !syntax.command)
        return ScpiErrors::undefinedHeader;
    // "1,,2" or a trailing comma leaves a parameter out.
    for (const QString &parameter : command.parameters) {
        if (parameter.isEmpty())
            return ScpiErrors::missingParameter;
    }
    const int count = int(command.parameters.size());
    if (command.query)
        return count > syntax.maxQueryParameters ? ScpiErrors::parameterNotAllowed : 0;
    // A negative maximum lifts the upper limit, as the stored settings need. With a maximum of 1,
    // "1,2" is refused here.
    if (syntax.maxParameters >= 0 && count > syntax.maxParameters)
        return ScpiErrors::parameterNotAllowed;
    if (count < syntax.minParameters)
        return ScpiErrors::missingParameter;
    return 0;
}

// The pattern is parsed and its suffix limits are worked out once, at registration. A later change
// of the instrument's limits would not reach entries already in the list.
void CommandTable::add(const QString &pattern, Syntax syntax, Handler handler)
{
    const ScpiHeaderPattern header(pattern);
    entries.push_back(Entry{header, syntax, std::move(handler), suffixLimits(header)});
}

QVector<int> CommandTable::suffixLimits(const ScpiHeaderPattern &pattern) const
{
    // One limit per pattern node, with 0 for nodes left unchecked: ":CALCulate:MARKer:X" gets a
    // limit for its middle node only, ":TRACe:DATA" one for both of its nodes.
    QVector<int> limits(pattern.nodeCount(), 0);
    for (int i = 0; i < limits.size(); ++i) {
        // ":TRACe:DATA1?" names trace 1 as ":TRACe1:DATA?" does.
        if (pattern.nodeIs(i, QStringLiteral("TRACe")) ||
            (pattern.nodeIs(i, QStringLiteral("DATA")) &&
             pattern.nodeIs(i - 1, QStringLiteral("TRACe"))))
            limits[i] = state.limits().traceCount;
        else if (pattern.nodeIs(i, QStringLiteral("MARKer")))
            limits[i] = state.limits().markerCount;
        else if (pattern.nodeIs(i, QStringLiteral("SEGMent")))
            limits[i] = EmiReceiverTables::segmentCapacity;
    }
    return limits;
}

// Each code enters the queue, but only those that isCommandError() picks raise the flag that
// execute() passes on.
void CommandTable::reportError(int code)
{
    state.status().pushError(code);
    if (ScpiErrors::isCommandError(code))
        commandErrorRaised = true;
}

// Gives false only for text that is neither a named limit nor a number. An out-of-range number is
// reported, clamped and still returned as true, so the caller sets the nearest limit: an
// attenuation of 60 queues an error and sets 50.
bool CommandTable::numberParameter(const Call &call, double min, double max, double def,
                                   double *value, double replyScale)
{
    const QString text = call.parameter();
    // Named limits are already in the unit of the stored value, so they return before the scaling
    // below. That scaling turns a bare sweep time of "20" with a replyScale of 1000 into 0.02.
    if (namedLimit(text, min, max, def, value))
        return true;
    if (!ScpiValue::parseNumber(text, value)) {
        reportError(ScpiErrors::dataTypeError);
        return false;
    }
    // A bare number is read in the unit the query answers in.
    if (text.back().isDigit() || text.back() == QLatin1Char('.'))
        *value /= replyScale;
    if (*value < min || *value > max) {
        reportError(ScpiErrors::dataOutOfRange);
        *value = std::clamp(*value, min, max);
    }
    return true;
}

// The limits are copied into the handler at registration, so this suits fixed ranges only.
// Settings whose range moves with the state, such as a marker's X, call numberParameter()
// themselves.
void CommandTable::addNumber(const QString &pattern, std::function<double()> read,
                             std::function<void(double)> write, double min, double max, double def,
                             double replyScale)
{
    Syntax syntax = Syntax::setting();
    // Lets a query carry MIN, MAX or DEF; it then answers that limit instead of the current value
    // and changes nothing.
    syntax.maxQueryParameters = 1;
    add(pattern, syntax, [this, read, write, min, max, def, replyScale](Call &call) {
        if (call.command.query) {
            double value = read();
            if (!call.command.parameters.isEmpty() &&
                !namedLimit(call.parameter(), min, max, def, &value))
                return reportError(ScpiErrors::dataTypeError);
            // Scales the other way round from numberParameter(): a stored 0.02 with a replyScale
            // of 1000 is answered as 20.
            call.answer(ScpiValue::formatNumber(value * replyScale));
            return;
        }
        double value = 0;
        if (numberParameter(call, min, max, def, &value, replyScale))
            write(value);
    });
}

void CommandTable::addEvent(const QString &pattern, Handler action)
{
    add(pattern, Syntax::event(), std::move(action));
}

void CommandTable::addQuery(const QString &pattern, std::function<QString()> answer)
{
    // The function runs at each query, not at registration, so the answer follows the current
    // state.
    add(pattern, Syntax::queryOnly(), [answer](Call &call) { call.answer(answer()); });
}

void CommandTable::addRegister(const QString &pattern, int bits, std::function<int()> read,
                               std::function<void(int)> write)
{
    // The largest mask with all bits set: 255 for 8 bits, 32767 for 15. The range check clamps to
    // this whole number before rounding, so rounding cannot go beyond it.
    const double largest = (1 << bits) - 1;
    add(pattern, Syntax::setting(), [this, largest, read, write](Call &call) {
        double mask = 0;
        if (call.command.query)
            call.answer(QString::number(read()));
        else if (numberParameter(call, 0, largest, 0, &mask))
            write(int(std::lround(mask)));
    });
}

void CommandTable::addSwitch(const QString &pattern, std::function<bool()> read,
                             std::function<void(bool)> write)
{
    add(pattern, Syntax::setting(), [this, read, write](Call &call) {
        if (call.command.query) {
            call.answer(read() ? QStringLiteral("1") : QStringLiteral("0"));
            return;
        }
        bool on = false;
        if (ScpiValue::parseBool(call.parameter(), &on))
            write(on);
        else
            reportError(ScpiErrors::illegalParameterValue);
    });
}

void CommandTable::addCouplingSwitch(const QString &pattern, std::function<bool()> read,
                                     std::function<void(bool)> write)
{
    // Differs from addSwitch() only in what it accepts: AUTO and MAN are understood besides the
    // boolean words. The answer is 1 or 0 here too, never the word that was sent.
    add(pattern, Syntax::setting(), [this, read, write](Call &call) {
        if (call.command.query) {
            call.answer(read() ? QStringLiteral("1") : QStringLiteral("0"));
            return;
        }
        const QString word = call.parameter().trimmed().toUpper();
        bool on = false;
        if (word == QLatin1String("AUTO") || word == QLatin1String("MAN"))
            write(word == QLatin1String("AUTO"));
        else if (ScpiValue::parseBool(word, &on))
            write(on);
        else
            reportError(ScpiErrors::illegalParameterValue);
    });
}

// Measures anew at each call from the settings of that moment, so a changed span or attenuation
// shows in the next answer. A handler that needs several values from one sweep should keep the
// result.
SweepLevels CommandTable::currentSweep()
{
    SpectrumGenerator::Setup setup;
    setup.start = state.start();
    setup.stop = state.stop();
    setup.points = state.points();
    setup.rbw = state.rbw();
    setup.vbw = state.vbw();
    setup.attenuation = state.attenuation();
    setup.preamp = state.preamp();
    return generator.measure(setup);
}

void CommandTable::addCommonCommands()
{
    // The lambdas below capture this reference by reference, which binds them to the registers
    // inside the state and not to the local name. They stay valid after this function returns, for
    // as long as the state lives.
    StatusRegisters &status = state.status();
    addQuery(QStringLiteral("*IDN"), [this] { return identityText; });
    // A preset changes settings only: the error queue and the status and
    // enable registers stay as they are.
    addEvent(QStringLiteral("*RST"), [this](Call &) { state.preset(); });
    addEvent(QStringLiteral("*CLS"), [&status](Call &) { status.clear(); });
    add(QStringLiteral("*OPC"), Syntax::event().withQuery(), [&status](Call &call) {
        // Every operation is complete once its command has been read.
        if (call.command.query)
            call.answer(QStringLiteral("1"));
        else
            status.setOperationComplete();
    });
    // Nothing is ever pending when the next command is read, so there is nothing to wait for; the
    // entry keeps the command from being reported as undefined.
    addEvent(QStringLiteral("*WAI"), [](Call &) {});
    addRegister(
        QStringLiteral("*ESE"), 8, [&status] { return status.eventStatusEnable(); },
        [&status](int mask) { status.setEventStatusEnable(mask); });
    addRegister(
        QStringLiteral("*SRE"), 8, [&status] { return status.serviceRequestEnable(); },
        [&status](int mask) { status.setServiceRequestEnable(mask); });
    // Reading has a side effect: IEEE 488.2 has this query clear the event register, hence the
    // take in the call.
    addQuery(QStringLiteral("*ESR"),
             [&status] { return QString::number(status.takeEventStatus()); });
    addQuery(QStringLiteral("*STB"), [&status] { return QString::number(status.statusByte()); });
    // The self-test passes; there are no options installed.
    addQuery(QStringLiteral("*TST"), [] { return QStringLiteral("0"); });
    addQuery(QStringLiteral("*OPT"), [] { return QStringLiteral("0"); });
}

void CommandTable::addSystemCommands()
{
    StatusRegisters &status = state.status();
    addQuery(QStringLiteral(":SYSTem:ERRor:[NEXT]"), [&status] { return status.popError(); });
    addQuery(QStringLiteral(":SYSTem:ERRor:COUNt"),
             [&status] { return QString::number(status.errorCount()); });
    addQuery(QStringLiteral(":SYSTem:ERRor:ALL"), [&status] {
        const QStringList all = status.takeErrors();
        // With nothing to list, popError() supplies the answer for an empty queue, so the reply is
        // not an empty text.
        return all.isEmpty() ? status.popError() : all.join(QLatin1Char(','));
    });
    // The SCPI status structure: the simulated analyzer has no condition to
    // report (it is never uncalibrated or overloaded, and its sweeps need no
    // waiting), so conditions and events read 0; the enables are kept.
    for (const char *name : {"OPERation", "QUEStionable"}) {
        // Worked out once per group and captured by value, since the handlers outlive the loop.
        const bool operation = qstrcmp(name, "OPERation") == 0;
        const QString group = QStringLiteral(":STATus:") + QLatin1String(name);
        addQuery(group + QStringLiteral(":[EVENt]"), [] { return QStringLiteral("0"); });
        addQuery(group + QStringLiteral(":CONDition"), [] { return QStringLiteral("0"); });
        // SCPI leaves the top bit of these 16-bit registers unused, hence 15 bits and a largest
        // mask of 32767.
        addRegister(
            group + QStringLiteral(":ENABle"), 15,
            [&status, operation] {
                return operation ? status.operationEnable() : status.questionableEnable();
            },
            [&status, operation](int mask) {
                if (operation)
                    status.setOperationEnable(mask);
                else
                    status.setQuestionableEnable(mask);
            });
    }
    addEvent(QStringLiteral(":STATus:PRESet"), [&status](Call &) { status.presetEnables(); });
    // The SCPI version the command set follows.
    addQuery(QStringLiteral(":SYSTem:VERSion"), [] { return QStringLiteral("1999.0"); });
    add(QStringLiteral(":SYSTem:MODE"), Syntax::setting(), [this](Call &call) {
        if (call.command.query) {
            call.answer(state.mode());
            return;
        }
        for (const QString &name : systemModeNames) {
            // The name from the table is stored, not the text that was sent: "emi" is kept and
            // answered as "EMI".
            if (name.compare(call.parameter(), Qt::CaseInsensitive) == 0) {
                state.setMode(name);
                return;
            }
        }
        reportError(ScpiErrors::illegalParameterValue);
    });
    addEvent(QStringLiteral(":INITiate:[IMMediate]"), [this](Call &) { state.initiate(); });
    // The INITiate node is optional in this pattern, so the header is also found without it.
    addSwitch(
        QStringLiteral(":[INITiate]:CONTinuous"), [this] { return state.continuous(); },
        [this](bool on) { state.setContinuous(on); });
}

void CommandTable::addFrequencyCommands()
{
    const double maxFreq = state.limits().maxFreq;
    const double minFreq = state.limits().minFreq;
    addNumber(
        QStringLiteral(":[SENSe]:FREQuency:CENTer"),
        [this] { return inModulationMode() ? state.demod().carrier() : state.center(); },
        [this](double v) {
            // In the modulation mode the centre is the demodulation carrier.
            if (inModulationMode())
                state.demod().setCarrier(v);
            // Set in each mode: in the modulation mode both the carrier and the analyzer's centre
            // receive the value, while the query above answers the carrier.
            state.setCenter(v);
            followEmiScanRange();
        },
        minFreq, maxFreq, (minFreq + maxFreq) / 2);
    addNumber(
        QStringLiteral(":[SENSe]:FREQuency:STARt"), [this] { return state.start(); },
        [this](double v) {
            state.setStart(v);
            followEmiScanRange();
        },
        minFreq, maxFreq, minFreq);
    addNumber(
        QStringLiteral(":[SENSe]:FREQuency:STOP"), [this] { return state.stop(); },
        [this](double v) {
            state.setStop(v);
            followEmiScanRange();
        },
        minFreq, maxFreq, maxFreq);
    addNumber(
        QStringLiteral(":[SENSe]:FREQuency:SPAN"), [this] { return state.span(); },
        [this](double v) {
            state.setSpan(v);
            followEmiScanRange();
        },
        0, maxFreq - minFreq, maxFreq - minFreq);
    addEvent(QStringLiteral(":[SENSe]:FREQuency:SPAN:FULL"), [this](Call &) { state.fullSpan(); });
    addEvent(QStringLiteral(":[SENSe]:FREQuency:SPAN:ZERO"), [this](Call &) { state.zeroSpan(); });
    addEvent(QStringLiteral(":[SENSe]:FREQuency:SPAN:PREVious"),
             [this](Call &) { state.previousSpan(); });
    // The off word comes first in the arguments. EXTernal is thus kept as 0 and INTernal as 1, and
    // the final true makes internal the answer until something is set.
    addKeywordSwitch(QStringLiteral(":[SENSe]:FREQuency:REFerence"), QStringLiteral("EXTernal"),
                     QStringLiteral("INTernal"), QStringLiteral("EXT"), QStringLiteral("INT"), true);
    addKeywordSwitch(QStringLiteral(":DISPlay:WINdow:X:[SCALe]:SPACing"),
                     QStringLiteral("LOGarithmic"), QStringLiteral("LINear"),
                     QStringLiteral("LOGarithmic"), QStringLiteral("LINear"), true);
}

void CommandTable::addBandwidthAndSweepCommands()
{
    const InstrumentLimits &lim = state.limits();
    addNumber(
        QStringLiteral(":[SENSe]:BANDwidth|BWIDth:[RESolution]"),
        // The modulation mode reports its IF bandwidth as its resolution.
        [this] { return inModulationMode() ? state.demod().ifBandwidth() : state.rbw(); },
        [this](double v) { state.setRbw(v); }, lim.minRbw, lim.maxRbw, 3e6);
    addCouplingSwitch(
        QStringLiteral(":[SENSe]:BANDwidth|BWIDth:[RESolution]:AUTO"),
        [this] { return state.rbwAuto(); }, [this](bool on) { state.setRbwAuto(on); });
    addNumber(
        QStringLiteral(":[SENSe]:BANDwidth|BWIDth:VIDeo"), [this] { return state.vbw(); },
        [this](double v) { state.setVbw(v); }, lim.minRbw, lim.maxRbw, 3e6);
    addCouplingSwitch(
        QStringLiteral(":[SENSe]:BANDwidth|BWIDth:VIDeo:AUTO"), [this] { return state.vbwAuto(); },
        [this](bool on) { state.setVbwAuto(on); });
    // Sweep time is read back in ms; a bare number set is ms as well.
    addNumber(
        QStringLiteral(":[SENSe]:SWEep:TIME"), [this] { return state.sweepTime(); },
        [this](double v) { state.setSweepTime(v); }, lim.minSweepTime, lim.maxSweepTime, 0.02,
        1000.0);
    addCouplingSwitch(
        QStringLiteral(":[SENSe]:SWEep:TIME:AUTO"), [this] { return state.sweepTimeAuto(); },
        [this](bool on) { state.setSweepTimeAuto(on); });
    // The point count passes through the number helper as a double and is rounded to a whole
    // number on writing: 801.4 sets 801.
    addNumber(
        QStringLiteral(":[SENSe]:SWEep:POINts"), [this] { return double(state.points()); },
        [this, lim](double v) {
            // Clamped before rounding: lround has no defined result for 1e300.
            state.setPoints(
                int(std::lround(std::clamp(v, double(lim.minPoints), double(lim.maxPoints)))));
        },
        lim.minPoints, lim.maxPoints, 801);
}

void CommandTable::addLevelUnitCommands()
{
    // Looks the unit up at each call, so a change of unit takes effect with the next command. A
    // unit that is not found would give -1; the maximum turns it into index 0, dBm.
    const auto currentUnit = [this] {
        return std::max(0, powerUnitFromText(state.values().value(powerUnitKey, QStringLiteral("DBM"))));
    };
    // Only the unit's token is stored. The reference level stays in dBm and is converted when it
    // is read, so 0 dBm is answered as 107 once the unit is DBUV.
    add(QStringLiteral(":UNIT:POWer"), Syntax::setting(), [this, currentUnit](Call &call) {
        if (call.command.query) {
            call.answer(QLatin1String(powerUnits[currentUnit()].scpi));
            return;
        }
        const int unit = powerUnitFromText(call.parameter());
        if (unit < 0)
            reportError(ScpiErrors::illegalParameterValue);
        else
            state.values().insert(powerUnitKey, QLatin1String(powerUnits[unit].scpi));
    });
    add(QStringLiteral(":DISPlay:WINdow:TRACe:Y:[SCALe]:RLEVel"), Syntax::setting(), [this, currentUnit](Call &call) {
        if (call.command.query) {
            call.answer(levelInPowerUnit(state.refLevel()));
            return;
        }
        // The unit for a number sent without one: with DBUV set, "97" means 97 - 107 = -10 dBm. A
        // unit in the text itself takes precedence.
        const int unit = currentUnit();
        constexpr double minDbm = -150;
        constexpr double maxDbm = 30;
        double dbm = 0;
        const QString text = call.parameter();
        if (text.isEmpty()) {
            reportError(ScpiErrors::missingParameter);
            return;
        }
        // Names are tried first, as parseLevel() refuses a text without a number. MIN, MAX and DEF
        // stand for -150, 30 and 0 dBm whatever unit is set.
        if (!namedLimit(text, minDbm, maxDbm, 0, &dbm) && !parseLevel(text, unit, &dbm)) {
            reportError(ScpiErrors::dataTypeError);
            return;
        }
        // The range is checked in dBm, after the conversion. As with other numbers, the error is
        // reported and the nearest limit is set: "50 dBm" sets 30.
        if (dbm < minDbm || dbm > maxDbm) {
            reportError(ScpiErrors::dataOutOfRange);
            dbm = std::clamp(dbm, minDbm, maxDbm);
        }
        state.setRefLevel(dbm);
    });
}

QString CommandTable::levelInPowerUnit(double dbm)
{
    const int unit =
        std::max(0, powerUnitFromText(state.values().value(powerUnitKey, QStringLiteral("DBM"))));
    const double v = levelInUnit(dbm, unit);
    // Watts and volts span many powers of ten, so they are printed with six significant digits:
    // -100 dBm is 1e-13 W and is answered as "1e-13".
    return unit == wattUnit || unit == voltUnit ? QString::number(v, 'g', 6)
                                                : ScpiValue::formatNumber(v);
}

// Registers a two-way setting kept as "1" or "0" under its pattern in the state's value store. The
// handler outlives this call, so the capture copies the words and the default.
void CommandTable::addKeywordSwitch(const QString &pattern, const QString &offMnemonic,
                                    const QString &onMnemonic, const QString &offAnswer,
                                    const QString &onAnswer, bool defaultOn)
{
    add(pattern, Syntax::setting(), [=](Call &call) {
        const QString key = pattern;
        if (call.command.query) {
            const bool on = state.values().value(key, defaultOn ? QStringLiteral("1")
                                                                : QStringLiteral("0")) ==
                            QLatin1String("1");
            call.answer(on ? onAnswer : offAnswer);
            return;
        }
        const QString text = call.parameter();
        bool on = false;
        // The setting's own words are tried before the boolean ones, so either "INT" or a plain
        // on/off value works. A text that is neither leaves the stored value as it was.
        if (ScpiValue::keywordMatches(text, onMnemonic))
            on = true;
        else if (ScpiValue::keywordMatches(text, offMnemonic))
            on = false;
        else if (!ScpiValue::parseBool(text, &on)) {
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        state.values().insert(key, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void CommandTable::addAmplitudeCommands()
{
    addLevelUnitCommands();
    // Logarithmic is the off word and the default here, while the frequency axis with the same two
    // words starts out linear.
    addKeywordSwitch(QStringLiteral(":DISPlay:WINdow:Y:[SCALe]:SPACing"),
                     QStringLiteral("LOGarithmic"), QStringLiteral("LINear"),
                     QStringLiteral("LOGarithmic"), QStringLiteral("LINear"), false);
    addNumber(
        QStringLiteral(":[SENSe]:POWer:[RF]:ATTenuation"), [this] { return state.attenuation(); },
        [this](double v) { state.setAttenuation(v); }, 0, 50, 10);
    addSwitch(
        QStringLiteral(":[SENSe]:POWer:[RF]:ATTenuation:AUTO"),
        [this] { return state.attenuationAuto(); },
        [this](bool on) { state.setAttenuationAuto(on); });
    // In this header AUTO switches the preamplifier itself on and off; it does not couple the gain
    // to another setting.
    addSwitch(
        QStringLiteral(":[SENSe]:POWer:[RF]:GAIN:[STATe]:AUTO"), [this] { return state.preamp(); },
        [this](bool on) { state.setPreamp(on); });
}

void CommandTable::addTraceCommands()
{
    add(QStringLiteral(":TRACe:MODE"), Syntax::setting(), [this](Call &call) {
        // A reference into the state, so the assignment below changes the trace itself. The suffix
        // is taken from node 0, as in ":TRACe2:MODE".
        InstrumentState::TraceSettings &trace = state.trace(call.index({0}));
        if (call.command.query) {
            call.answer(trace.mode);
            return;
        }
        const int i = keywordIndex(call.parameter(), traceModeKeywords);
        if (i < 0)
            reportError(ScpiErrors::illegalParameterValue);
        else
            trace.mode = traceModeKeywords.at(i);
    });
    add(QStringLiteral(":TRACe:DETector:[FUNCtion]"), Syntax::setting(), [this](Call &call) {
        InstrumentState::TraceSettings &trace = state.trace(call.index({0}));
        if (call.command.query) {
            call.answer(trace.detector);
            return;
        }
        const int i = keywordIndex(call.parameter(), detectorKeywords);
        if (i < 0)
            reportError(ScpiErrors::illegalParameterValue);
        else
            trace.detector = detectorKeywords.at(i);
    });
    add(QStringLiteral(":CALCulate:TRACe:PEAK:EXCursion"), Syntax::setting(), [this](Call &call) {
        // Nodes are counted from 0 over the whole pattern: CALCulate is node 0 and TRACe node 1,
        // hence the 1.
        InstrumentState::TraceSettings &trace = state.trace(call.index({1}));
        double db = 0;
        if (call.command.query)
            call.answer(ScpiValue::formatNumber(trace.peakExcursion));
        else if (numberParameter(call, 0, 100, 6, &db))
            trace.peakExcursion = db;
    });
    // ":TRACe:DATA1?" and ":TRACe1:DATA?" both name trace 1.
    add(QStringLiteral(":TRACe:DATA"), Syntax::queryOnly(), [this](Call &call) {
        // If both nodes carry a number, the one on TRACe wins, because it is listed first.
        const int number = call.index({0, 1});
        // The outcome is filled in by hand because the reply is a block of bytes; answer() would
        // treat it as text and would not set isBlock.
        call.outcome.hasReply = true;
        call.outcome.isBlock = true;
        call.outcome.reply = emiScanShown()
                                 ? SpectrumGenerator::definiteLengthBlock(emiTraceData(number))
                                 : traces.traceBlock(number);
    });
    // Answers how far the measurement has come, not the configured number of points, and takes it
    // from the receiver's scan while that is shown.
    addQuery(QStringLiteral(":TRACe:POINts"), [this] {
        return QString::number(emiScanShown() ? state.emiScan().measuredPoint()
                                              : state.measuredPoint());
    });
    addQuery(QStringLiteral(":TRACe:READY"), [this] {
        return state.takeSweepFinished() ? QStringLiteral("1") : QStringLiteral("0");
    });
}

void CommandTable::addMarkerCommands()
{
    add(QStringLiteral(":CALCulate:MARKer:MODE"), Syntax::setting(), [this](Call &call) {
        InstrumentState::MarkerSettings &marker = state.marker(call.index({1}));
        if (call.command.query) {
            call.answer(marker.mode);
            return;
        }
        int i = keywordIndex(call.parameter(), markerModeKeywords);
        // POSition is taken as another word for NORMal and is read back as NORMal.
        if (i < 0 && ScpiValue::keywordMatches(call.parameter(), QStringLiteral("POSition")))
            i = 1;
        if (i < 0) {
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        // The marker's present place becomes the reference, so sending DELTa again moves the
        // reference along. From x = 1 GHz, DELTa followed by an X of 10 MHz puts the marker at
        // 1.01 GHz.
        if (i == 2)
            marker.referenceX = marker.x;
        marker.mode = markerModeKeywords.at(i);
    });
    add(QStringLiteral(":CALCulate:MARKer:TRACe|TOTRACe"), Syntax::setting(), [this](Call &call) {
        InstrumentState::MarkerSettings &marker = state.marker(call.index({1}));
        double t = 0;
        if (call.command.query)
            call.answer(QString::number(marker.trace));
        else if (numberParameter(call, 1, state.limits().traceCount, 1, &t))
            marker.trace = int(std::lround(t));
    });
    add(QStringLiteral(":CALCulate:MARKer:X"), Syntax::setting(), [this](Call &call) {
        InstrumentState::MarkerSettings &marker = state.marker(call.index({1}));
        double hz = 0;
        const bool delta = marker.mode == QLatin1String("DELTa");
        if (call.command.query) {
            // A peak-following marker is moved only now, when it is read, so the answer fits the
            // present settings.
            followPeak(marker);
            call.answer(ScpiValue::formatNumber(delta ? marker.deltaX : marker.x));
        } else if (delta) {
            // A delta marker's X is its distance from the reference.
            if (numberParameter(call, -state.span(), state.span(), 0, &hz)) {
                // Both values are written together: the distance is what the query answers, and
                // the absolute x is what the Y reading and the centre command use.
                marker.deltaX = hz;
                marker.x = marker.referenceX + hz;
            }
        } else if (numberParameter(call, state.start(), state.stop(), state.center(), &hz)) {
            // Placing a marker that is off also switches it on. A frequency outside the sweep is
            // reported and lands on the nearer edge.
            marker.x = hz;
            if (marker.mode == QLatin1String("OFF"))
                marker.mode = QStringLiteral("NORMal");
        }
    });
    add(QStringLiteral(":CALCulate:MARKer:Y"), Syntax::queryOnly(), [this](Call &call) {
        InstrumentState::MarkerSettings &marker = state.marker(call.index({1}));
        followPeak(marker);
        // The receiver's marker reads its scan trace at the marker's own
        // frequency.
        double dbm = 0.0;
        // When the scan trace gives no level at this frequency, the handler goes on to the swept
        // spectrum below.
        if (emiScanShown() && emiTraceLevelAt(marker.trace, marker.x, &dbm)) {
            call.answer(QString::number(dbm, 'f', 2));
            return;
        }
        const QVector<double> sweep = currentSweep().peak();
        const int last = int(sweep.size()) - 1;
        // Index 0 serves zero span, where the division below is not possible. Otherwise the
        // frequency is scaled to a point: with 801 points a marker in the middle of the span reads
        // index 400, and one outside the span reads the nearest end.
        int i = 0;
        if (state.span() > 0 && last > 0)
            i = std::clamp(int(std::lround((marker.x - state.start()) / state.span() * last)), 0,
                           last);
        // value() gives 0 for an empty sweep, where at() would go out of bounds.
        call.answer(QString::number(sweep.value(i), 'f', 2));
    });
    add(QStringLiteral(":CALCulate:MARKer:DELTa:X"), Syntax::setting(), [this](Call &call) {
        InstrumentState::MarkerSettings &marker = state.marker(call.index({1}));
        double hz = 0;
        if (call.command.query)
            call.answer(ScpiValue::formatNumber(marker.deltaX));
        else if (numberParameter(call, -state.span(), state.span(), 0, &hz))
            marker.deltaX = hz;
    });
    add(QStringLiteral(":CALCulate:MARKer:CPEak:[STATe]"), Syntax::setting(), [this](Call &call) {
        // Only the flag changes here; the marker moves when its X or Y is next queried.
        InstrumentState::MarkerSettings &marker = state.marker(call.index({1}));
        bool on = false;
        if (call.command.query)
            call.answer(marker.continuousPeak ? QStringLiteral("1") : QStringLiteral("0"));
        else if (ScpiValue::parseBool(call.parameter(), &on))
            marker.continuousPeak = on;
        else
            reportError(ScpiErrors::illegalParameterValue);
    });
    addEvent(QStringLiteral(":CALCulate:MARKer:MAXimum"), [this](Call &call) {
        InstrumentState::MarkerSettings &marker = state.marker(call.index({1}));
        // Placed whatever its mode; a delta marker stays a delta marker, and only one that was off
        // becomes normal.
        placeOnPeak(marker);
        if (marker.mode == QLatin1String("OFF"))
            marker.mode = QStringLiteral("NORMal");
    });
    addEvent(QStringLiteral(":CALCulate:MARKer:[SET]:CENTer"),
             [this](Call &call) { state.setCenter(state.marker(call.index({1})).x); });
    addEvent(QStringLiteral(":CALCulate:FREQMarkers:AOFF"), [this](Call &) {
        // Marker numbers start at 1, so the count itself is the last valid one. Only the modes
        // change; positions and traces are kept.
        for (int i = 1; i <= state.limits().markerCount; ++i)
            state.marker(i).mode = QStringLiteral("OFF");
    });
}

// Moves the marker to the strongest point of a fresh sweep and leaves it where it is when the
// sweep has no points. Of several equal maxima, the lowest in frequency is taken.
void CommandTable::placeOnPeak(InstrumentState::MarkerSettings &marker)
{
    const QVector<double> sweep = currentSweep().peak();
    if (sweep.isEmpty())
        return;
    const int peak = int(std::max_element(sweep.begin(), sweep.end()) - sweep.begin());
    // At least 1, so a sweep of a single point does not divide by zero. With 801 points, a peak at
    // index 200 lies a quarter of the span above the start.
    const int last = std::max(1, int(sweep.size()) - 1);
    marker.x = state.start() + state.span() * peak / last;
}

void CommandTable::followPeak(InstrumentState::MarkerSettings &marker)
{
    // Only a normal marker of the swept display: a delta marker keeps its
    // distance from its reference, and the receiver's scan is no sweep.
    if (marker.continuousPeak && marker.mode == QLatin1String("NORMal") && !emiScanShown())
        placeOnPeak(marker);
}

void CommandTable::addStoredCommands()
{
    // What an analyzer reports for settings nobody has written yet.
    static const QHash<QString, QString> defaults = {
        {":[SENSe]:FREQuency:CENTer:STEP:AUTO", "1"},
        {":DISPlay:WINdow:TRACe:Y:[SCALe]:PDIVision", "10"},
        {":[SENSe]:AVERage:COUNt", "100"},
        {":TRACe:MODE", "WRITe"},
    };
    for (const CatalogueHeader &entry : catalogueEntries()) {
        // A reading without a handler of its own is not modelled: answering
        // it with a made-up "0" would pass for a measured value.
        if (entry.forms == CatalogueForms::QueryOnly)
            continue;
        const QString header = entry.header;
        // Stored as sent, whatever the number of parameters; read back only
        // where the application reads it.
        const Syntax syntax{true, entry.forms == CatalogueForms::Both, 0, -1, 0};
        // Picks the centre frequency step itself but not its AUTO switch, which shares the
        // beginning of the header.
        const bool isStep = header.startsWith(QLatin1String(":[SENSe]:FREQuency:CENTer:STEP")) &&
                            !header.endsWith(QLatin1String("AUTO"));
        add(header, syntax, [this, header, isStep](Call &call) {
            // The suffixes become part of the key, so the same setting for trace 1 and for trace 2
            // is stored separately.
            QString key = header;
            for (int s : call.suffixes)
                key += QLatin1Char('/') + QString::number(s);
            if (!call.command.query) {
                // A command without parameters is accepted and stores nothing, as an event would.
                if (!call.command.parameters.isEmpty())
                    state.values().insert(key, call.command.parameters.join(QLatin1Char(',')));
                return;
            }
            QString value = state.values().value(key);
            // A null string means that nothing was stored yet. The step then follows the span at
            // the time of the query, so a span of 10 MHz answers 1 MHz; other settings fall back
            // to the table of defaults and last to "0".
            if (value.isNull() && isStep)
                value = ScpiValue::formatNumber(state.span() / 10);
            if (value.isNull())
                value = defaults.value(header, QStringLiteral("0"));
            call.answer(value);
        });
    }
}
