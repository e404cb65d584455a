#pragma once

#include "scpicommand.h"
#include "scpiheaderpattern.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

class InstrumentState;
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
        QByteArray reply;      // without line end unless `isBlock`
    };

    CommandTable(InstrumentState &state, SpectrumGenerator &generator, const QString &identity);

    Outcome execute(const ScpiCommand &command);
    // A command the parser could not read: the instrument queues a syntax error.
    void reportSyntaxError();
    QString identity() const { return identityText; }

private:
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

    void add(const QString &pattern, Handler handler);
    // Highest suffix each node of `pattern` takes (0: any): traces, markers
    // and EMI scan segments are numbered from 1 to their count.
    QVector<int> suffixLimits(const ScpiHeaderPattern &pattern) const;
    void addFrequencyCommands();
    void addBandwidthAndSweepCommands();
    void addAmplitudeCommands();
    void addTraceCommands();
    void addMarkerCommands();
    void addSystemCommands();
    void addStoredCommands();

    // Numeric set/query pair: the query answers `read()` times `replyScale`,
    // the set parses its parameter (MIN/MAX/DEF allowed, a bare number in the
    // reply's unit) and hands it to `write` in the base unit.
    void addNumber(const QString &pattern, std::function<double()> read,
                   std::function<void(double)> write, double min, double max, double def,
                   double replyScale = 1.0);
    // A command without a query form: "*RST?" or ":INIT?" is an undefined
    // header to an instrument, so it neither acts nor answers.
    void addEvent(const QString &pattern, Handler action);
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
    // A coupling switch: also takes "Auto" and "Man", the words the
    // application's bandwidth and sweep groups send.
    void addCouplingSwitch(const QString &pattern, std::function<bool()> read,
                           std::function<void(bool)> write);
    bool numberParameter(Call &call, double min, double max, double def, double *value);
    void reportError(const QString &entry);
    QVector<double> currentSweep();

    struct Entry
    {
        ScpiHeaderPattern pattern;
        Handler handler;
        QVector<int> maxSuffix; // per pattern node, 0 where any suffix goes
    };
    QVector<Entry> entries;
    InstrumentState &state;
    SpectrumGenerator &generator;
    QString identityText;
};
