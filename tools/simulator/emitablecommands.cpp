/*
 * Registers the SCPI headers that read and write the EMI receiver's scan segments, measurement
 * detectors and signal list, which live in state.emiTables(). Both methods build small helper
 * lambdas that turn a header and an accessor into a handler; the handlers run long after
 * registration, so they hold copies of the locals they need. Where a header carries a number, the
 * handler first resolves it to a table entry, then answers the query or checks the parameter, and
 * stores only after that check. A refusal goes out through reportError() and leaves the tables as
 * they were.
 */
#include "commandtable.h"

#include "emireceivertables.h"
#include "instrumentstate.h"
#include "scpierrors.h"
#include "scpivalue.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The narrowest span a segment may have (MINFFTSPAN of config/device.ini).
constexpr double minSegmentSpan = 100;
constexpr double maxPeakOffset = 100; // MAX_REFOFFSET of config/device.ini
// Answers a query of any value of a segment whose used flag is still false.
const QString unusedSegmentReply = QStringLiteral("NONE");

// The spelling here is what gets stored and answered, whatever letter case the client sent.
const QStringList measuredSignalKeywords = {
    QStringLiteral("CurrentSignal"), QStringLiteral("AllSignal"), QStringLiteral("MarkerSignal")};
const QStringList sortKeywords = {QStringLiteral("Frequency"), QStringLiteral("DetecRes1"),
                                  QStringLiteral("DetecRes2"), QStringLiteral("DetecRes3"),
                                  QStringLiteral("DiffRes1"),  QStringLiteral("DiffRes2"),
                                  QStringLiteral("DiffRes3"),  QStringLiteral("MeasTime")};

// The keyword of the list the text names, in its stored form; empty if none.
QString listKeyword(const QString &text, const QStringList &keywords)
{
    // The whole word has to match, apart from letter case: "allsignal" gives "AllSignal", while a
    // shortened "All" gives nothing.
    for (const QString &keyword : keywords) {
        if (text.compare(keyword, Qt::CaseInsensitive) == 0)
            return keyword;
    }
    // addKeyword() takes the empty string as "no match", so a keyword list must not contain an
    // empty entry.
    return QString();
}

} // namespace

void CommandTable::addEmiScanTableCommands()
{
    using Segment = EmiReceiverTables::Segment;
    // Read once, at registration: the frequency ranges below keep these copies, whereas the RBW
    // step factors are looked up in state.limits() on each command.
    const double minFreq = state.limits().minFreq;
    const double maxFreq = state.limits().maxFreq;
    // field: the segment's value; take: reads the parameter into the base
    // unit, false when the segment stays as it was; replyScale: reply units
    // per base unit; level: a level held in dBm and answered, like every
    // level the receiver reads back, in the power unit (:UNIT:POW).
    using Take = std::function<bool(const Call &, double *)>;
    // Ties one header to one field of Segment. The accessor returns a reference, so the same
    // function serves the query and the setting.
    const auto addSegmentValue = [this](const QString &header,
                                        std::function<double &(Segment &)> field, Take take,
                                        double replyScale = 1.0, bool level = false) {
        // The node's position in the pattern is the same for every call, so it is worked out once;
        // call.index() uses it to fetch the segment number from the header received.
        const int node = ScpiHeaderPattern(header).nodeIndex(QStringLiteral("SEGMent"));
        add(header, Syntax::setting(), [=](Call &call) {
            // In range: the table turned away any other segment number.
            Segment *segment = state.emiTables().segment(call.index({node}));
            // The used flag is tested before the field is read, so an unused segment does not show
            // its initial values as if they had been set.
            if (call.command.query) {
                if (!segment->used)
                    call.answer(unusedSegmentReply);
                else if (level)
                    call.answer(levelInPowerUnit(field(*segment)));
                else
                    call.answer(ScpiValue::formatNumber(field(*segment) * replyScale));
                return;
            }
            // The parameter goes into a local first, so a take that fails halfway cannot alter the
            // segment or mark it as used.
            double value = 0;
            if (!take(call, &value))
                return;
            // The first accepted value of any kind brings the whole segment into use; from then on
            // its other fields answer with what the table holds for them instead of NONE.
            field(*segment) = value;
            segment->used = true;
        });
    };
    // A value beyond the limits is clamped and queues "Data out of range".
    const auto within = [this](double min, double max, double def, double replyScale = 1.0) {
        // Copies the limits, since the returned function is called after within() has ended. min,
        // max and def are in the base unit; replyScale only describes the unit of the parameter.
        return [=](const Call &call, double *value) {
            return numberParameter(call, min, max, def, value, replyScale);
        };
    };
    // A number the receiver then snaps; a text that is no number is refused.
    const auto anyNumber = [this](const Call &call, double *value) {
        if (ScpiValue::parseNumber(call.parameter(), value))
            return true;
        reportError(ScpiErrors::dataTypeError);
        return false;
    };
    const QString base = QStringLiteral(":[SENSe]:EMI:SCAN:SEGMent");
    // The start ends one minimum span below maxFreq and the stop begins one above minFreq, which
    // leaves room for the other edge. With 9 kHz to 3.2 GHz the highest start is 3199999900 Hz and
    // the lowest stop 9100 Hz.
    addSegmentValue(
        base + QStringLiteral(":FREQuency:STARt"), [](Segment &s) -> double & { return s.start; },
        within(minFreq, maxFreq - minSegmentSpan, minFreq));
    addSegmentValue(
        base + QStringLiteral(":FREQuency:STOP"), [](Segment &s) -> double & { return s.stop; },
        within(minFreq + minSegmentSpan, maxFreq, maxFreq));
    addSegmentValue(
        base + QStringLiteral(":BANDwidth:[RESolution]:STEP"),
        [](Segment &s) -> double & { return s.rbwStep; },
        [this, anyNumber](const Call &call, double *value) {
            // One of the receiver's factors; anything else leaves the
            // segment as it was.
            if (!anyNumber(call, value))
                return false;
            // An exact comparison, with no snapping to a neighbour: with the factors 1, 2 and 4,
            // "2.0" is taken and 3 is refused.
            if (state.limits().emiRbwStepFactors.contains(*value))
                return true;
            reportError(ScpiErrors::illegalParameterValue);
            return false;
        });
    // No number is refused for its size: it is replaced by the bandwidth nearestBandwidth()
    // returns, so a query may answer something other than what was sent.
    addSegmentValue(
        base + QStringLiteral(":BANDwidth:[RESolution]"),
        [](Segment &s) -> double & { return s.rbw; },
        [anyNumber](const Call &call, double *value) {
            if (!anyNumber(call, value))
                return false;
            *value = EmiReceiverTables::nearestBandwidth(*value);
            return true;
        });
    // Held in s, read and written as a bare number of ms.
    addSegmentValue(
        base + QStringLiteral(":DWELltime"), [](Segment &s) -> double & { return s.dwell; },
        within(1e-3, 1.0, 5e-3, 1000.0), 1000.0);
    // The range and the stored value are in dBm. The final true sends the reply through
    // levelInPowerUnit(), so the stored level stays put when the power unit changes.
    addSegmentValue(
        base + QStringLiteral(":PEAK:THReshold"),
        [](Segment &s) -> double & { return s.threshold; }, within(-180, 100, -100), 1.0, true);
    addSegmentValue(
        base + QStringLiteral(":PEAK:OFFSet"), [](Segment &s) -> double & { return s.offset; },
        within(0, maxPeakOffset, 6));
    addSegmentValue(
        base + QStringLiteral(":PEAK:NUMBer"), [](Segment &s) -> double & { return s.peakNumber; },
        [within](const Call &call, double *value) {
            // Clamping comes before rounding, and as both limits are whole numbers the rounded
            // value cannot leave 1 to 20: 0.4 becomes 1 and 12.5 becomes 13.
            if (!within(1, 20, 10)(call, value))
                return false;
            *value = std::round(*value);
            return true;
        });
}

void CommandTable::addEmiSignalListCommands()
{
    using Signal = EmiReceiverTables::Signal;
    const QString measure = QStringLiteral(":[SENSe]:EMI:MEASure");
    const QString list = QStringLiteral(":[SENSe]:EMI:SIGNALList");

    // The measurement detectors DET1 ... DET3.
    const auto detectorOf = [this](const Call &call, int node) {
        // Turns the number in the header into an array index: DET1 gives 0. On -1 the error is
        // already reported, so a caller just returns and must not index the detector arrays.
        const int n = call.index({node});
        if (n >= 1 && n <= EmiReceiverTables::detectorCount)
            return n - 1;
        reportError(ScpiErrors::headerSuffixOutOfRange);
        return -1;
    };
    const QString detectOn = measure + QStringLiteral(":DETect:ON");
    const int onNode = ScpiHeaderPattern(detectOn).nodeIndex(QStringLiteral("DETect"));
    add(detectOn, Syntax::setting(), [=](Call &call) {
        const int d = detectorOf(call, onNode);
        if (d < 0)
            return;
        EmiReceiverTables &tables = state.emiTables();
        if (call.command.query) {
            call.answer(tables.detectorOn[d] ? QStringLiteral("1") : QStringLiteral("0"));
            return;
        }
        bool on = false;
        // The switch changes only when the text parses; otherwise the detector keeps its state.
        if (ScpiValue::parseBool(call.parameter(), &on))
            tables.detectorOn[d] = on;
        else
            reportError(ScpiErrors::illegalParameterValue);
    });
    const QString detectDwell = measure + QStringLiteral(":DETect:DWELltime");
    const int dwellNode = ScpiHeaderPattern(detectDwell).nodeIndex(QStringLiteral("DETect"));
    add(detectDwell, Syntax::setting(), [=](Call &call) {
        const int d = detectorOf(call, dwellNode);
        if (d < 0)
            return;
        // Used for both directions, as with the segments' dwell time: 250 is held as 0.25 s and
        // answered as 250.
        constexpr double perMs = 1000.0;
        if (call.command.query) {
            call.answer(ScpiValue::formatNumber(state.emiTables().detectorDwell[d] * perMs));
            return;
        }
        double value = 0;
        if (numberParameter(call, 1e-3, 1.0, 5e-3, &value, perMs))
            state.emiTables().detectorDwell[d] = value;
    });

    // A keyword setting of the list; a change of the sort reorders it.
    const auto addKeyword = [this](const QString &header, const QStringList &keywords,
                                   std::function<QString &()> field, bool sorts) {
        // The handler keeps its own copy of the keywords; a reference would dangle for :SEQuence,
        // whose list is a temporary of the call below.
        add(header, Syntax::setting(), [=](Call &call) {
            if (call.command.query) {
                call.answer(field());
                return;
            }
            const QString keyword = listKeyword(call.parameter(), keywords);
            if (keyword.isEmpty()) {
                reportError(ScpiErrors::illegalParameterValue);
                return;
            }
            field() = keyword;
            // Comes after the store, so that the sorting sees the new key or direction. :SIGNal
            // passes false because it does not touch the order of the list.
            if (sorts)
                state.emiTables().sortSignals();
        });
    };
    addKeyword(
        measure + QStringLiteral(":SIGNal"), measuredSignalKeywords,
        [this]() -> QString & { return state.emiTables().measuredSignals; }, false);
    addKeyword(
        list + QStringLiteral(":SORT"), sortKeywords,
        [this]() -> QString & { return state.emiTables().sortKey; }, true);
    addKeyword(
        list + QStringLiteral(":SEQuence"), {QStringLiteral("ASC"), QStringLiteral("DESC")},
        [this]() -> QString & { return state.emiTables().sortOrder; }, true);

    // Commands and queries of one signal: SIGNALL<n>, n from 1 to the count.
    const int listNode = ScpiHeaderPattern(list).nodeIndex(QStringLiteral("SIGNALList"));
    // Null means that the error is already reported. The pointer is used within the same command
    // and not kept, as adding or deleting signals may invalidate it.
    const auto signalOf = [this, listNode](const Call &call) -> Signal * {
        Signal *signal = state.emiTables().signal(call.index({listNode}));
        if (!signal)
            reportError(ScpiErrors::headerSuffixOutOfRange);
        return signal;
    };
    const auto addSignalEvent = [this, signalOf](const QString &header,
                                                 std::function<void(Signal &)> action) {
        addEvent(header, [=](Call &call) {
            if (Signal *signal = signalOf(call))
                action(*signal);
        });
    };
    addSignalEvent(list + QStringLiteral(":MARKer:ADD"), [](Signal &s) { s.marked = true; });
    addSignalEvent(list + QStringLiteral(":MARKer:CLEan"), [](Signal &s) { s.marked = false; });
    addEvent(list + QStringLiteral(":MARKer:ALL:CLEan"), [this](Call &) {
        // Iterates by reference, so that the flags change in the list itself and not in copies.
        for (Signal &signal : state.emiTables().signalList())
            signal.marked = false;
    });
    addEvent(list + QStringLiteral(":MARKer:ALL:DELete"),
             [this](Call &) { state.emiTables().removeMarked(); });
    addEvent(list + QStringLiteral(":MARKer:ALL"), [this](Call &) {
        for (Signal &signal : state.emiTables().signalList())
            signal.marked = true;
    });
    addEvent(list + QStringLiteral(":DELete:ALL"),
             [this](Call &) { state.emiTables().signalList().clear(); });
    addEvent(list + QStringLiteral(":DELete"), [this, listNode](Call &call) {
        const int n = call.index({listNode});
        // signal() serves as the test for existence, so removeSignal() is called only with a
        // number that has an entry.
        if (state.emiTables().signal(n))
            state.emiTables().removeSignal(n);
        else
            reportError(ScpiErrors::headerSuffixOutOfRange);
    });
    addQuery(list + QStringLiteral(":COUNt"),
             [this] { return QString::number(state.emiTables().signalList().size()); });
    const auto addSignalQuery = [this, signalOf](const QString &header,
                                                 std::function<QString(const Signal &)> answer) {
        add(header, Syntax::queryOnly(), [=](Call &call) {
            if (const Signal *signal = signalOf(call))
                call.answer(answer(*signal));
        });
    };
    addSignalQuery(list + QStringLiteral(":MARKer:X"),
                   [](const Signal &s) { return ScpiValue::formatNumber(s.frequency); });
    addSignalQuery(list + QStringLiteral(":TRAece:INDex"),
                   [](const Signal &s) { return QString::number(s.trace); });
    addSignalQuery(list + QStringLiteral(":MARKer"), [](const Signal &s) {
        return s.marked ? QStringLiteral("1") : QStringLiteral("0");
    });

    // Not in the catalogue: the scan fills the list on a real receiver; here
    // a client puts signals in or empties it. "<Hz>,<trace>[,<dBm>[,<QPeak
    // dBm>,<Average dBm>[,<dB>,<dB>,<dB>]]]": the Peak level, the other two
    // levels (the Peak level when left out) and each detector's distance to
    // its limit line (0 when left out).
    add(QStringLiteral(":SIMulator:EMI:SIGNal:ADD"), Syntax{true, false, 2, 8, 0},
        [this](Call &call) {
            const QStringList &p = call.command.parameters;
            // All the parameters are converted before a signal is built, so one bad number, even
            // the last, leaves the list unchanged.
            QVector<double> numbers;
            for (const QString &text : p) {
                double number = 0;
                if (!ScpiValue::parseNumber(text, &number)) {
                    reportError(ScpiErrors::dataTypeError);
                    return;
                }
                numbers << number;
            }
            // A level pair or a distance triple comes whole.
            if (numbers.size() == 4 || numbers.size() == 6 || numbers.size() == 7) {
                // Of the 2 to 8 values the syntax lets through, 2, 3, 5 and 8 remain. Four would
                // be a QPeak level without its Average, six or seven an incomplete set of
                // distances.
                reportError(ScpiErrors::missingParameter);
                return;
            }
            Signal signal;
            signal.frequency = numbers.at(0);
            signal.trace = int(std::lround(numbers.at(1)));
            // Has to be set before the next two, which fall back on it: "1e6,1,-40" gives -40 for
            // all three levels. Without a third value the level keeps the default of Signal.
            signal.level = numbers.value(2, signal.level);
            signal.qpeakLevel = numbers.value(3, signal.level);
            signal.averageLevel = numbers.value(4, signal.level);
            // Values 5, 6 and 7, counted from 0, belong to DET1, DET2 and DET3.
            for (int d = 0; d < EmiReceiverTables::detectorCount; ++d)
                signal.limitDistance[d] = numbers.value(5 + d, 0);
            // Goes to the end whatever the sort key; the next :SORT or :SEQuence setting puts it
            // in its place.
            state.emiTables().signalList().append(signal);
        });
    addEvent(QStringLiteral(":SIMulator:EMI:SIGNal:CLEar"),
             [this](Call &) { state.emiTables().signalList().clear(); });
}
