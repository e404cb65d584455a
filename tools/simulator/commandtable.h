#pragma once

#include "emireceivertables.h"
#include "emiscanreceiver.h"
#include "instrumentstate.h"
#include "scpicommand.h"
#include "scpiheaderpattern.h"
#include "spectrumgenerator.h"
#include "tracememory.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

class SpectrumGenerator;

// Maps command headers to what the simulated analyzer does with them. The
// first pattern that fits wins: dedicated handlers for the settings the
// application reads back, then every other catalogue header as a stored value.
class CommandTable
{
public:
    struct Outcome
    {
        bool known = false;    // some pattern fitted
        bool hasReply = false; // a query that produced an answer
        bool isBlock = false;  // the answer is a "#9" block (ends with LF itself)
        // A command error (-100 to -199): the instrument discards the rest
        // of the program message.
        bool commandError = false;
        QByteArray reply; // without line end unless `isBlock`
        bool raw = false; // the reply goes out alone, byte for byte, no line end added
    };

    CommandTable(InstrumentState &state, SpectrumGenerator &generator, const QString &identity);

    // Runs one command; a command the parser could not read queues a syntax error.
    Outcome execute(const ScpiCommand &command);
    QString identity() const { return identityText; }

private:
    // The forms a header has and the parameters each takes; anything else is
    // a command error and the handler never sees it.
    struct Syntax
    {
        bool command = true;        // has a command form: "*RST", ":FREQ:CENT 1e9"
        bool query = true;          // has a query form: "*IDN?"
        int minParameters = 1;      // of the command form
        int maxParameters = 1;      // of the command form; -1: any number
        int maxQueryParameters = 0; // 1 where the query takes MIN, MAX or DEF

        static Syntax setting() { return Syntax(); }
        static Syntax event() { return Syntax{true, false, 0, 0, 0}; }
        static Syntax queryOnly() { return Syntax{false, true, 0, 0, 0}; }
        Syntax withQuery() const
        {
            Syntax both = *this;
            both.query = true;
            return both;
        }
    };

    struct Call
    {
        const ScpiCommand &command;
        QVector<int> suffixes;
        Outcome outcome;

        // Suffix of the first of the given pattern nodes that carries one.
        int index(std::initializer_list<int> nodes, int fallback = 1) const;
        QString parameter() const;
        void answer(const QString &text);
    };
    using Handler = std::function<void(Call &)>;

    void add(const QString &pattern, Syntax syntax, Handler handler);
    Outcome dispatch(const ScpiCommand &command);
    // The error a command's form or parameter count gives, 0 when it fits.
    static int syntaxError(const ScpiCommand &command, const Syntax &syntax);
    // Highest suffix each node of `pattern` takes (0: any): traces, markers
    // and EMI scan segments are numbered from 1 to their count.
    QVector<int> suffixLimits(const ScpiHeaderPattern &pattern) const;
    void addFrequencyCommands();
    void addBandwidthAndSweepCommands();
    void addAmplitudeCommands();
    void addTraceCommands();
    void addMarkerCommands();
    void addCommonCommands();
    void addSystemCommands();
    void addStoredCommands();
    // Readings of the EMI receiver's set-up that the application reads back
    // after connecting but never writes (readbackcommands.cpp).
    void addReadBackCommands();
    // The EMI receiver's meter and scan settings: kept within the
    // receiver's limits and answered as the application reads them
    // (emireceivercommands.cpp).
    void addEmiReceiverCommands();
    void addFileCommands(); // filecommands.cpp
    // ":SIMulator:SIGNal": the instrument's signal scene; not in the catalogue.
    void addSceneCommands();
    // The demodulation type, IF bandwidth, carrier and waveform, and the
    // simulator-only settings of the demodulated tone (demodcommands.cpp).
    void addDemodCommands();
    bool inModulationMode() const;
    // ":CALCulate:ADC:OVERFLOW?" from the current sweep and the reference
    // level (adcoverflowcommands.cpp).
    void addAdcOverflowCommands();
    // The receiver's meters: their detectors and the levels they read at the
    // meter frequency (emireceivercommands.cpp).
    void addEmiMeterCommands();
    // The receiver's scan table (segments 1 to 100) and its signal list
    // with the final measurement's settings (emitablecommands.cpp).
    void addEmiScanTableCommands();
    void addEmiSignalListCommands();
    // emiscancommands.cpp: the scan, its project, the signals' levels and
    // the antenna table.
    void addEmiScanCommands();
    void addEmiAntennaCommands();
    QString emiProjectFolder() const;
    bool loadEmiProject(const QString &name);
    QVector<EmiReceiverTables::Segment> emiSegmentsInUse();
    void startEmiSequence();
    void searchEmiSignals(const QVector<double> &raw);
    // The level at f through an RBW in EMI mode, the receiver's carriers
    // included; without noise, the noise floor's mean.
    // The level (dBm) the detector reads at a frequency through an RBW in
    // EMI mode: the noise floor (with fresh noise, or its mean) and the
    // equipment's emissions.
    double emiLevelAt(double frequency, double rbw, bool noise, const QString &detector);
    QVector<double> emiBandLevels(const EmiScanReceiver::Band &band);
    // A meter detector's reading (dBm) of fresh noise alone: 0 Peak,
    // 1 QPeak, 2 Average.
    double emiNoiseReading(const SpectrumGenerator::Setup &setup, int detector);
    // The power (mW) the receiver's carriers and the scene put through its
    // RBW at a point of a scan band; noise aside.
    double emiSignalPowerAt(double frequency, double rbw, int detector);
    // In EMI mode once a scan has run, the traces show the scan.
    bool emiScanShown();
    // In EMI mode the frequency axis is the scan's: a start, stop, centre or
    // span sets the range the next scan covers.
    void followEmiScanRange();
    QVector<double> emiTraceData(int number);
    // The scan trace `number` at its point nearest to `frequency` (dBm), as
    // the receiver's marker reads it; false before any point.
    bool emiTraceLevelAt(int number, double frequency, double *dbm);
    // A marker on continuous peak search stands on the highest point of the
    // last sweep: the instrument moves it there at the end of each sweep.
    void followPeak(InstrumentState::MarkerSettings &marker);
    void placeOnPeak(InstrumentState::MarkerSettings &marker);

    // Numeric set/query pair: the query answers `read()` times `replyScale`
    // (or the limit it names: MIN, MAX, DEF), the set parses its parameter
    // (MIN/MAX/DEF allowed, a bare number in the reply's unit) and hands it to
    // `write` in the base unit, within the limits.
    void addNumber(const QString &pattern, std::function<double()> read,
                   std::function<void(double)> write, double min, double max, double def,
                   double replyScale = 1.0);
    // A command without a query form: "*RST?" or ":INIT?" is an undefined
    // header to an instrument, so it neither acts nor answers.
    void addEvent(const QString &pattern, Handler action);
    void addQuery(const QString &pattern, std::function<QString()> answer);
    // An enable register of `bits` bits (*ESE, *SRE: 8), set as a number.
    void addRegister(const QString &pattern, int bits, std::function<int()> read,
                     std::function<void(int)> write);
    void addSwitch(const QString &pattern, std::function<bool()> read,
                   std::function<void(bool)> write);
    // A two-state setting answered by keyword ("INT"/"EXT", "LINear"/
    // "LOGarithmic"); the set takes either keyword in short or long form, or
    // ON/OFF/1/0 for the second one.
    void addKeywordSwitch(const QString &pattern, const QString &offMnemonic,
                          const QString &onMnemonic, const QString &offAnswer,
                          const QString &onAnswer, bool defaultOn);
    // Reference level and power unit: levels are read and answered in the
    // current unit, held in dBm.
    void addLevelUnitCommands();
    // A level in dBm as the instrument answers levels: in its power unit.
    QString levelInPowerUnit(double dbm);
    // A coupling switch: also takes "Auto" and "Man", the words the
    // application's bandwidth and sweep groups send.
    void addCouplingSwitch(const QString &pattern, std::function<bool()> read,
                           std::function<void(bool)> write);
    // The parameter in the base unit (a bare number is in the reply's unit,
    // `replyScale` per base unit). A value beyond the limits is clamped to
    // them and queues "Data out of range", as an instrument does.
    bool numberParameter(const Call &call, double min, double max, double def, double *value,
                         double replyScale = 1.0);
    void reportError(int code);
    SweepLevels currentSweep();

    struct Entry
    {
        ScpiHeaderPattern pattern;
        Syntax syntax;
        Handler handler;
        QVector<int> maxSuffix; // per pattern node, 0 where any suffix goes
    };
    QVector<Entry> entries;
    InstrumentState &state;
    SpectrumGenerator &generator;
    TraceMemory traces;
    QString identityText;
    bool commandErrorRaised = false; // by the command being executed
};
