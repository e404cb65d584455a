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
    ++restarts;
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
        const SweepLevels::Detector detector =
            SweepLevels::detectorOf(state.trace(t + 1).detector);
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
    // The keywords are read once, not at each of up to 100,001 points.
    const SweepLevels::Detector detector = SweepLevels::detectorOf(settings.detector);
    double *merged = values.data();
    if (keyword(mode, "MAXHold")) {
        for (int i = 0; i <= last; ++i)
            merged[i] = std::max(merged[i], raw.levelAt(i, detector));
    } else if (keyword(mode, "MINHold")) {
        for (int i = 0; i <= last; ++i)
            merged[i] = std::min(merged[i], raw.levelAt(i, detector));
    } else if (keyword(mode, "AVERage")) {
        for (int i = 0; i <= last; ++i)
            merged[i] = (merged[i] * n + raw.levelAt(i, detector)) / (n + 1);
    } else {
        for (int i = 0; i <= last; ++i)
            merged[i] = raw.levelAt(i, detector);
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
    // as they are now, so a change of either merges it afresh.
    const bool sameSettings = text.mode == settings.mode && text.detector == settings.detector;
    if (text.generation != heldGeneration) {
        // One sweep ended since, merged as the text of the sweep under way
        // was: that text is what the trace holds now.
        const bool oneSweepOn = sameSettings && text.restarts == restarts &&
                                text.generation + 1 == heldGeneration &&
                                text.sweptValues.size() == held.at(t).size();
        if (oneSweepOn) {
            text.swept.extendTo(text.sweptValues, text.sweptValues.size());
            text.held = std::move(text.swept);
        } else {
            text.held = EncodedTrace(held.at(t));
        }
        text.generation = heldGeneration;
        text.restarts = restarts;
        text.sweptValues.clear();
    }
    if (!sameSettings || text.sweptValues.isEmpty()) {
        text.mode = settings.mode;
        text.detector = settings.detector;
        text.sweptValues = sweptThrough(t);
        text.swept = EncodedTrace();
    }
    const int points = text.held.size();
    // Up to the point being measured the sweep under way shows, past it the
    // sweeps before. Its text is made as far as it has been asked for.
    const int fromSweep = progress.running ? std::clamp(progress.measured + 1, 0, points) : 0;
    text.swept.extendTo(text.sweptValues, fromSweep);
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
