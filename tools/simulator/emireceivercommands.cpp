/*
 * Registers the EMI receiver's commands for its meters and its scan settings, and calls the
 * functions that add the scan table, signal list and scan commands. Settings are kept as text in
 * state.values() under string keys, and the handlers look them up again at each call. Changing a
 * meter setting also triggers state.emiMeterSingle(), which drops the held readings, so that a
 * single measurement never answers with a level taken under older settings.
 */
#include "commandtable.h"

#include "emireceivertables.h"
#include "instrumentstate.h"
#include "scpierrors.h"
#include "scpiheaderpattern.h"
#include "scpivalue.h"
#include "spectrumgenerator.h"

#include <algorithm>
#include <cmath>

namespace {

// The fallback covers both a key that was never written and text that is not a number, so callers
// need no preset entry.
double storedNumber(InstrumentState &state, const QString &key, double fallback)
{
    bool ok = false;
    const double value = state.values().value(key).toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace

void CommandTable::addEmiReceiverCommands()
{
    const double minFreq = state.limits().minFreq;
    const double maxFreq = state.limits().maxFreq;
    // These helpers return closures that outlive this function, so the key is captured by value.
    const auto keep = [this](const QString &key) {
        return [this, key](double v) { state.values().insert(key, ScpiValue::formatNumber(v)); };
    };
    // A meter setting changed makes the meters measure again.
    const auto keepMeter = [this](const QString &key) {
        return [this, key](double v) {
            state.values().insert(key, ScpiValue::formatNumber(v));
            state.emiMeterSingle().trigger();
        };
    };
    const auto read = [this](const QString &key, double fallback) {
        return [this, key, fallback] { return storedNumber(state, key, fallback); };
    };

    const QString meterFreq = QStringLiteral("EMI/meter/frequency");
    addNumber(QStringLiteral(":[SENSe]:EMI:FREQuency:METer"), read(meterFreq, 165e6),
              keepMeter(meterFreq), minFreq, maxFreq, 165e6);
    // Dwell times are held in s and read back as a bare number of ms.
    const QString meterDwell = QStringLiteral("EMI/meter/dwell");
    addNumber(QStringLiteral(":[SENSe]:EMI:METer:DWELltime"), read(meterDwell, 0.01),
              keepMeter(meterDwell), 1e-3, 1.0, 0.01, 1000.0);
    const QString count = QStringLiteral("EMI/scan/count");
    // The count is stored whole: 2.6 becomes 3.
    addNumber(
        QStringLiteral(":[SENSe]:EMI:SCAN:SINGle:COUNt"), read(count, 1),
        [keep, count](double v) { keep(count)(std::round(v)); }, 1, 100000, 1);
    const QString meterBandwidth = QStringLiteral("EMI/meter/bandwidth");
    addNumber(
        QStringLiteral(":[SENSe]:EMI:METer:BANDwidth"), read(meterBandwidth, 9e3),
        [keepMeter, meterBandwidth](double v) {
            // Stores the nearest bandwidth the receiver has, so 50 kHz is kept and read back as 9
            // kHz.
            keepMeter(meterBandwidth)(EmiReceiverTables::nearestBandwidth(v));
        },
        EmiReceiverTables::bandwidths().first(), EmiReceiverTables::bandwidths().last(), 9e3);
    // Answered as the receiver's keywords, which the application reads.
    for (const char *node : {"SCAN", "METer"}) {
        // METer has to stay last in this list, since the code after the loop takes the newest
        // entry to be the meters' switch.
        addKeywordSwitch(QStringLiteral(":[SENSe]:EMI:%1:SINGle:STATe").arg(QLatin1String(node)),
                         QStringLiteral("CONTinuous"), QStringLiteral("SINGle"),
                         QStringLiteral("CONT"), QStringLiteral("SINGLE"), false);
    }
    // The meter's single set, even again, is the meters' trigger.
    Handler &meterSingle = entries.last().handler;
    // The original handler is copied into set before the assignment replaces it; calling
    // meterSingle from inside would recurse without end. Finish with the reference before adding
    // more commands, as growing the entries can move them.
    meterSingle = [this, set = meterSingle](Call &call) {
        set(call);
        if (!call.command.query)
            state.emiMeterSingle().trigger();
    };

    addEmiScanTableCommands();
    addEmiSignalListCommands();
    addEmiMeterCommands();
    addEmiScanCommands();
}

void CommandTable::addEmiMeterCommands()
{
    constexpr int meterCount = 3;
    // What a meter reads while the instrument is not measuring it.
    static const QString noReading = QStringLiteral("1e-12");
    // Meter n starts on the detector of the same number: Peak, QPeak, Average.
    static const QStringList meterDetectors = {QStringLiteral("POSitive"), QStringLiteral("QPEak"),
                                               QStringLiteral("RMS")};
    const QString detectorHeader = QStringLiteral(":[SENSe]:EMI:METer:DETect");
    // The value query's header only extends this one at its end, so the same node position yields
    // the meter number for both commands.
    const int meterNode = ScpiHeaderPattern(detectorHeader).nodeIndex(QStringLiteral("METer"));
    const auto detectorKey = [](int meter) {
        return QStringLiteral("EMI/meter/%1/detector").arg(meter);
    };
    const auto detectorOf = [this, detectorKey](int meter) {
        return state.values().value(detectorKey(meter), meterDetectors.value(meter - 1));
    };
    // The meter number, or 0 after reporting one the receiver does not have.
    const auto meterOf = [this, meterNode](const Call &call) {
        // Callers must stop on 0 without answering, because the error has already been reported.
        const int meter = call.index({meterNode});
        if (meter >= 1 && meter <= meterCount)
            return meter;
        reportError(ScpiErrors::headerSuffixOutOfRange);
        return 0;
    };

    add(detectorHeader, Syntax::setting(), [this, meterOf, detectorKey, detectorOf](Call &call) {
        const int meter = meterOf(call);
        if (meter == 0)
            return;
        if (call.command.query) {
            call.answer(detectorOf(meter));
            return;
        }
        for (const QString &detector : meterDetectors) {
            if (ScpiValue::keywordMatches(call.parameter(), detector)) {
                // Keeps the list's spelling rather than the parameter's, and the query answers
                // with it. The trigger discards the readings of all three meters, not just this
                // one's.
                state.values().insert(detectorKey(meter), detector);
                state.emiMeterSingle().trigger();
                return;
            }
        }
        reportError(ScpiErrors::illegalParameterValue);
    });
    // The level at the meter frequency through the meter bandwidth, as the
    // meter's detector shows it, in the power unit.
    add(detectorHeader + QStringLiteral(":VALue"), Syntax::queryOnly(),
        [this, meterOf, detectorOf](Call &call) {
            const int meter = meterOf(call);
            if (meter == 0)
                return;
            // Tested before reading() is called, so a query in another mode neither starts the
            // dwell nor holds a value.
            if (state.mode() != QLatin1String("EMI")) {
                call.answer(noReading);
                return;
            }
            // Passed on unevaluated: reading() skips it once a value is held. When it does run, it
            // takes the frequency, bandwidth and detector in force at that moment.
            const auto measure = [this, meter, detectorOf] {
                return emiLevelAt(storedNumber(state, QStringLiteral("EMI/meter/frequency"), 165e6),
                                  storedNumber(state, QStringLiteral("EMI/meter/bandwidth"), 9e3),
                                  true, detectorOf(meter));
            };
            // Anything but "1", a missing entry included, means continuous.
            const bool single =
                state.values().value(QStringLiteral(":[SENSe]:EMI:METer:SINGle:STATe")) ==
                QLatin1String("1");
            // With a dwell of 10 ms, a question 4 ms after the trigger gets a passing reading,
            // while one at 12 ms takes the reading that is then held. The unit conversion comes
            // after the hold, so a change of power unit alters the answer without a new
            // measurement.
            call.answer(levelInPowerUnit(state.emiMeterSingle().reading(
                meter, single, storedNumber(state, QStringLiteral("EMI/meter/dwell"), 0.01),
                measure)));
        });
}
