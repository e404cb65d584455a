#include "tracememory.h"

#include "instrumentstate.h"

#include <algorithm>

namespace {

// More sweeps than this between two queries fold in as the last few only:
// what an idle client missed costs nothing.
constexpr qint64 maxFoldedSweeps = 3;
constexpr int maxAverage = 100;

bool keyword(const QString &value, const char *longForm)
{
    return value.compare(QLatin1String(longForm), Qt::CaseInsensitive) == 0;
}

} // namespace

TraceMemory::TraceMemory(InstrumentState &state, SweepSource source)
    : state(state), source(std::move(source))
{
}

double TraceMemory::detected(double raw, const QString &detector)
{
    return raw + SweepLevels::shiftOf(SweepLevels::detectorOf(detector));
}

void TraceMemory::restart()
{
    ++heldGeneration;
    const int traces = state.limits().traceCount;
    inProgress = source();
    held.fill(QVector<double>(), traces);
    averaged.fill(0, traces);
    // The sweep before the first one: what each trace showed on arrival.
    const SweepLevels before = source();
    for (int t = 0; t < traces; ++t)
        fold(t, before);
}

void TraceMemory::fold(int t, const SweepLevels &raw)
{
    if (held.at(t).size() != raw.size()) {
        const QString &detector = state.trace(t + 1).detector;
        held[t].resize(raw.size());
        for (int i = 0; i < raw.size(); ++i)
            held[t][i] = raw.levelAt(i, detector);
        averaged[t] = 1;
        return;
    }
    foldInto(held[t], raw, state.trace(t + 1), averaged[t], raw.size() - 1);
}

void TraceMemory::foldInto(QVector<double> &values, const SweepLevels &raw,
                           const InstrumentState::TraceSettings &settings, int &count, int last)
{
    const QString &mode = settings.mode;
    if (keyword(mode, "VIEW") || keyword(mode, "BLANk"))
        return;
    const int n = std::min(count, maxAverage - 1);
    last = std::min(last, int(std::min(values.size(), raw.size())) - 1);
    for (int i = 0; i <= last; ++i) {
        const double level = raw.levelAt(i, settings.detector);
        if (keyword(mode, "MAXHold"))
            values[i] = std::max(values.at(i), level);
        else if (keyword(mode, "MINHold"))
            values[i] = std::min(values.at(i), level);
        else if (keyword(mode, "AVERage"))
            values[i] = (values.at(i) * n + level) / (n + 1);
        else
            values[i] = level;
    }
    count = n + 1;
}

void TraceMemory::catchUp(const InstrumentState::SweepProgress &progress)
{
    if (progress.restarts != restartsSeen || inProgress.size() != state.points()) {
        restartsSeen = progress.restarts;
        sweepsSeen = 0;
        restart();
    }
    if (progress.completed - sweepsSeen > maxFoldedSweeps)
        sweepsSeen = progress.completed - maxFoldedSweeps;
    for (; sweepsSeen < progress.completed; ++sweepsSeen) {
        ++heldGeneration;
        for (int t = 0; t < held.size(); ++t)
            fold(t, inProgress);
        inProgress = source();
    }
}

int TraceMemory::traceIndex(int number) const
{
    return std::clamp(number, 1, int(held.size())) - 1;
}

QVector<double> TraceMemory::traceData(int number)
{
    return traceData(number, state.sweepProgress());
}

QVector<double> TraceMemory::traceData(int number, const InstrumentState::SweepProgress &progress)
{
    catchUp(progress);
    const int t = traceIndex(number);
    QVector<double> values = held.at(t);
    // A running sweep has measured up to `measured`; a finished single
    // sweep shows what it left.
    if (progress.running) {
        int count = averaged.at(t);
        foldInto(values, inProgress, state.trace(t + 1), count, progress.measured);
    }
    return values;
}

QVector<double> TraceMemory::sweptThrough(int t)
{
    QVector<double> values = held.at(t);
    int count = averaged.at(t);
    foldInto(values, inProgress, state.trace(t + 1), count, inProgress.size() - 1);
    return values;
}

QByteArray TraceMemory::traceBlock(int number)
{
    return traceBlock(number, state.sweepProgress());
}

QByteArray TraceMemory::traceBlock(int number, const InstrumentState::SweepProgress &progress)
{
    catchUp(progress);
    const int t = traceIndex(number);
    if (formatted.size() != held.size())
        formatted.resize(held.size());
    Formatted &text = formatted[t];
    const InstrumentState::TraceSettings &settings = state.trace(t + 1);
    // The merge of the sweep under way follows the trace's mode and detector
    // as they are now, so a change of either formats afresh.
    if (text.generation != heldGeneration || text.mode != settings.mode ||
        text.detector != settings.detector) {
        text.generation = heldGeneration;
        text.mode = settings.mode;
        text.detector = settings.detector;
        text.held = EncodedTrace(held.at(t));
        text.swept = EncodedTrace(sweptThrough(t));
    }
    const int points = text.held.size();
    // Up to the point being measured the sweep under way shows, past it the
    // sweeps before.
    const int fromSweep = progress.running ? std::clamp(progress.measured + 1, 0, points) : 0;
    QByteArray data;
    data.reserve(points * 9);
    text.swept.appendRange(data, 0, fromSweep);
    if (fromSweep > 0 && fromSweep < points)
        data += ',';
    text.held.appendRange(data, fromSweep, points);
    QByteArray block = "#9" + QByteArray::number(data.size()).rightJustified(9, '0');
    block.reserve(block.size() + data.size() + 1);
    block += data;
    block += '\n';
    return block;
}
