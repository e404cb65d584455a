/*
 * Turns the state of traces, EMI meters, signal-list detectors and the waveform into a list of
 * actions that register or withdraw realtime streams. The functions keep no state and send
 * nothing; the caller gets the actions in a vector and has to apply them. An action is keyed by
 * stream type and index, and a registration also carries the command text to repeat. Sources that
 * would deliver the same readings are reduced to one stream.
 */
#include "model/realtime/realtimestreamplanner.h"

#include "core/values/statetracevariant.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/realtime/realtimedatahandle.h"

#include <QSet>

namespace {

// Regular expressions that accept the short and the long keyword, here both TRAC and TRACE.
const QString tracePattern = QStringLiteral("TRAC(?:E)?");
const QString meterPattern = QStringLiteral("MET(?:er)?");
const QString signalListPattern = QStringLiteral("SIGNALL(?:ist)?");

constexpr quint64 pointCountCode = ScpiCode::TracePointsQuery;
constexpr quint64 traceDataCode = ScpiCode::TraceDataCmdOneQuery;
constexpr quint64 meterValueCode = ScpiCode::SenseEmiMeterDetectValueQuery;
constexpr quint64 waveformCode = ScpiCode::DemodDataQuery;
constexpr quint64 signalListCodes[3] = {ScpiCode::SenseEmiSignallistPeakValueQuery,
                                        ScpiCode::SenseEmiSignallistQpeakValueQuery,
                                        ScpiCode::SenseEmiSignallistRmsValueQuery};

RealtimeStreamPlanner::Action registration(quint32 type, int index, quint64 code,
                                           const QString &text)
{
    RealtimeStreamPlanner::Action action;
    action.requirement.type = type;
    action.requirement.index = quint16(index);
    action.requirement.code = code;
    action.requirement.channel = 0;
    action.requirement.text = text;
    return action;
}

// Only type and index are filled in, the pair that names the stream; code and text keep their
// defaults.
RealtimeStreamPlanner::Action withdrawal(quint32 type, int index)
{
    RealtimeStreamPlanner::Action action;
    action.withdraw = true;
    action.requirement.type = type;
    action.requirement.index = quint16(index);
    return action;
}

bool isWriteState(int state)
{
    return state == StateTraceVariant::Refresh;
}

} // namespace

QVector<RealtimeStreamPlanner::Action>
RealtimeStreamPlanner::forTraces(const QVector<TraceState> &traces, int *streamedTraces)
{
    QVector<Action> actions;
    int count = 0;
    for (const TraceState &trace : traces) {
        const bool idle =
            trace.state == StateTraceVariant::Blank || trace.state == StateTraceVariant::View;
        // A trace that is neither idle nor in Refresh needs no stream when a Refresh trace has its
        // detector, since it can take that trace's points. With trace 1 in Refresh and trace 2
        // not, both on one detector, only trace 1 is registered. Two Refresh traces on one
        // detector keep a stream each.
        bool fedByWriteTrace = false;
        if (!idle && !isWriteState(trace.state)) {
            for (const TraceState &other : traces) {
                if (other.number != trace.number && isWriteState(other.state) &&
                    other.detector == trace.detector)
                    fedByWriteTrace = true;
            }
        }
        if (idle || fedByWriteTrace) {
            actions.append(withdrawal(RealTimeDataHandle::CountedTraceStream, trace.number));
            continue;
        }
        // One message, answered in order in one line: half the round trips
        // of asking each apart, and the count is always the block's own.
        actions.append(registration(
            RealTimeDataHandle::CountedTraceStream, trace.number, traceDataCode,
            scpiCommandWithIndex(pointCountCode, tracePattern, trace.number) + QLatin1Char(';') +
                scpiCommandWithIndex(traceDataCode, tracePattern, trace.number) +
                QLatin1Char('?')));
        ++count;
    }
    // The count covers registrations only, not withdrawals; callers that don't need it may pass
    // null.
    if (streamedTraces)
        *streamedTraces = count;
    return actions;
}

QVector<RealtimeStreamPlanner::Action>
RealtimeStreamPlanner::forMeters(const QVector<EmiRealtimeSource::Meter> &meters)
{
    QVector<Action> actions;
    QSet<int> seen;
    for (const EmiRealtimeSource::Meter &meter : meters) {
        if (!meter.on)
            continue;
        // The first switched-on meter of a detector gets the stream. If meters 0 and 1 both use
        // detector 2, meter 0 is registered and meter 1 withdrawn.
        if (seen.contains(meter.detector)) {
            actions.append(withdrawal(RealTimeDataHandle::MeterStream, meter.index));
            continue;
        }
        // The stream key keeps the zero-based index while the command counts from one: meter 0 is
        // asked for as 1.
        actions.append(
            registration(RealTimeDataHandle::MeterStream, meter.index, meterValueCode,
                         scpiCommandWithIndex(meterValueCode, meterPattern, meter.index + 1)));
        seen.insert(meter.detector);
    }
    return actions;
}

QVector<RealtimeStreamPlanner::Action>
RealtimeStreamPlanner::forSignalList(int signalEntry,
                                     const QVector<EmiRealtimeSource::MeasDetector> &detectors)
{
    QVector<Action> actions;
    for (int k = 0; k < 3 && k < detectors.size(); ++k) {
        const EmiRealtimeSource::MeasDetector &record = detectors.at(k);
        // A record counts only at the position equal to its type, because k also picks the query
        // code and the stream index.
        if (!record.on || record.type != k)
            continue;
        // The signal entry appears only in the text, so another entry gives the same stream key
        // with a different command.
        actions.append(registration(
            RealTimeDataHandle::SignalListStream, k, signalListCodes[k],
            scpiCommandWithIndex(signalListCodes[k], signalListPattern, signalEntry + 1)));
    }
    return actions;
}

QVector<RealtimeStreamPlanner::Action> RealtimeStreamPlanner::forWaveform()
{
    return {registration(RealTimeDataHandle::WaveformStream, 0, waveformCode,
                         scpiCommand(waveformCode))};
}

// The same point count query that opens the trace's counted stream message, here without the data
// block.
QString RealtimeStreamPlanner::sweepEndGate(int trace)
{
    return scpiCommandWithIndex(pointCountCode, tracePattern, trace);
}
