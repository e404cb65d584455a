/*
 * Runs the limit test: it holds an upper and a lower line, edits one of them at a time, and counts
 * the sweeps that pass or fail. Typed values and dragged points lose the shifts before they are
 * stored, and a changed line starts the counters afresh. judgeSweep() takes a new sweep of the
 * current trace, has the lines compute their pixels in the trace's rectangle, and compares both in
 * checkLine(). init() has to run before shifts are set or line files are used, since these go
 * through m_lines.
 */
#include "analysis/limit/limitmeas.h"

#include "analysis/limit/limitlinefile.h"
#include "analysis/limit/limitmeasstate.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/platform/settingsstore.h"
#include "core/plot/plotmapping.h"
#include "core/plot/plottextplacement.h"
#include "core/plot/pointlists.h"
#include "core/style/usercolors.h"
#include "core/util/timetext.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/sysmodevariant.h"
#include "core/values/timevariant.h"
#include "core/widgets/filedialogsink.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>

#include <cmath>

namespace {

constexpr double hitRadius = 20.0;

// Reads a typed x value: a time in zero span, else a frequency.
bool readAxisValue(const QString &text, int unit, bool zeroSpan, double &value)
{
    bool ok = false;
    if (zeroSpan) {
        TimeVariant time;
        if (!time.fromString(text, unit))
            return false;
        value = time.toDouble(&ok);
    } else {
        FreqVariant freq;
        if (!freq.fromString(text, unit))
            return false;
        value = freq.toDouble(&ok);
    }
    return ok && std::isfinite(value);
}

} // namespace

// Both lines are children of this object and start in the upper role; init() gives the lower line
// its own.
LimitMeas::LimitMeas(BaseSpectrumData *bundle, AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent), m_bundle(bundle), m_traces(traces)
{
    m_upperLine = new LimitMarker(bundle, this);
    m_lowerLine = new LimitMarker(bundle, this);
    // Edits reach a line also before init wires the list.
    m_editedLine = m_upperLine;
}

// The copy shares the line objects of the other, which stay children of the object that made them,
// so an edit through one changes the points both hold.
LimitMeas::LimitMeas(const LimitMeas &other)
    : SpectrumBase(nullptr), m_editUpper(other.m_editUpper), m_editIndex(other.m_editIndex),
      m_limitOn(other.m_limitOn), m_upperOn(other.m_upperOn), m_lowerOn(other.m_lowerOn),
      m_verdict(other.m_verdict), m_upperLine(other.m_upperLine), m_lowerLine(other.m_lowerLine),
      m_freqShift(other.m_freqShift), m_amptShift(other.m_amptShift)
{
    m_editedLine = m_editUpper ? m_upperLine : m_lowerLine;
}

void LimitMeas::init()
{
    // The order matters: m_editIndex 0 means the upper line and 1 the lower, and hitTest() walks
    // the list from the back.
    m_lines = {m_upperLine, m_lowerLine};
    m_upperLine->setUpper(true);
    m_lowerLine->setUpper(false);
    m_editUpper = true;
    m_editIndex = 0;
    m_editedLine = m_upperLine;
    // Calling init() a second time would add a second connection, and one click would then select
    // twice.
    for (LimitMarker *line : qAsConst(m_lines))
        connect(line, &LimitMarkerBase::clickRow, this, [this](int row) { selectLineSlot(row, 0); });
}

void LimitMeas::setEditLine(bool upper)
{
    // The flag, the index and the pointer name the same line and have to change together: the file
    // calls use the index, the point edits the pointer.
    m_editUpper = upper;
    m_editIndex = upper ? 0 : 1;
    m_editedLine = upper ? m_upperLine : m_lowerLine;
    emit updateTable(m_editedLine);
    emit showSignal();
}

void LimitMeas::setLimitMeas(const SwitchVariant &on)
{
    // An unchanged switch keeps the counters and leaves the two line switches as the user set
    // them.
    if (on == m_limitOn)
        return;
    m_limitOn = on;
    if (on.isOn()) {
        m_upperOn.setOn(true);
        m_lowerOn.setOn(true);
        meetCurrentTrace();
    }
    emit showWidget(on.isOn());
    resetCounters();
}

void LimitMeas::setFreqShift(const QVariant &value)
{
    bool ok = false;
    double shift = value.toDouble(&ok);
    if (!ok || !std::isfinite(shift))
        return;
    // In zero span the shift is a time from 0 to the sweep time; otherwise it may go one span
    // either way, so with a 1 MHz span 1.5 MHz becomes 1 MHz.
    if (isZeroSpan()) {
        shift = qBound(0.0, shift, sweepTime());
    } else {
        const double s = span();
        shift = qBound(-s, shift, s);
    }
    m_freqShift = shift;
    // The lines need the same shift as m_freqShift: they add it when painting, and movePoint()
    // takes it off again.
    for (LimitMarker *line : qAsConst(m_lines))
        line->setFrequencyShift(shift);
    emit showSignal();
    resetCounters();
}

void LimitMeas::setAmptShift(const DecibelVariant &value)
{
    bool ok = false;
    double shift = value.toDouble(&ok);
    if (!ok || !std::isfinite(shift))
        return;
    shift = qBound(DeviceLimits::MIN_REFOFFSET, shift, DeviceLimits::MAX_REFOFFSET);
    m_amptShift = DecibelVariant(shift);
    for (LimitMarker *line : qAsConst(m_lines))
        line->setAmplitudeShift(shift);
    emit showSignal();
    resetCounters();
}

void LimitMeas::addPoint(LimitPoint p)
{
    m_editedLine->refreshPointTags(p);
    m_editedLine->appendPoint(p);
    emit updateTable(m_editedLine);
    emit showSignal();
    emit showSignal();
    resetCounters();
}

void LimitMeas::editSelectedFreq(const QVariant &value)
{
    bool ok = false;
    double f = value.toDouble(&ok);
    if (!ok || !std::isfinite(f))
        return;
    // The bound applies to the stored frequency, before the shift: on an axis from 100 to 200 MHz
    // a request for 250 MHz stores 200 MHz.
    if (isZeroSpan())
        f = qBound(0.0, f, sweepTime());
    else if (m_bundle && m_bundle->frequency)
        f = qBound(m_bundle->frequency->start().toDouble(), f,
                   m_bundle->frequency->stop().toDouble());
    if (!m_editedLine->setSelectedFreq(f))
        return;
    emit showSignal();
    resetCounters();
    emit updateRow(m_editedLine);
}

void LimitMeas::editSelectedAmpt(const AmptVariant &value)
{
    bool ok = false;
    const double level = value.toDouble(&ok);
    if (!ok || !std::isfinite(level) || !m_editedLine->setSelectedAmpt(level))
        return;
    emit showSignal();
    resetCounters();
    emit updateRow(m_editedLine);
}

void LimitMeas::movePoint(const QPointF &pos, int row, const QRect &plotRect)
{
    if (!m_bundle || row < 0 || row >= m_editedLine->pointCount())
        return;
    const QPointF value = pointToValue(m_editedLine->plotParams(), pos, plotRect);
    // The paint adds both shifts, so they come off here: the point stays
    // under the pointer, as a typed value does.
    LimitPoint moved = m_editedLine->points().at(row);
    // With a shift of 5 MHz a pointer at 105 MHz stores 100 MHz, and the paint puts it back at
    // 105.
    moved.frequency = value.x() - m_freqShift.toDouble();
    moved.level = value.y() - m_amptShift.toDouble();
    m_editedLine->refreshPointTags(moved);
    m_editedLine->replacePoint(row, moved);
    m_editedLine->selectRow(row);
    emit showSignal();
    resetCounters();
    emit updateRow(m_editedLine);
}

void LimitMeas::refreshTable()
{
    emit updateTable(m_editedLine);
    emit showSignal();
}

// Compares in pixels, where y grows downwards: a trace point above an upper line has the smaller y
// and fails. It reads the result of the line's last paint, so the line has to be painted in the
// trace's rectangle first. A missing or empty line, or an empty trace, passes.
bool LimitMeas::checkLine(LimitMarker *line, const QVector<QPointF> &tracePoints) const
{
    if (!line)
        return true;
    const QVector<QPointF> &drawn = line->screenPoints();
    if (tracePoints.isEmpty() || line->isEmpty() || drawn.isEmpty())
        return true;
    QVector<QPointF> trace;
    decimatePointsMinMax(tracePoints, trace);
    if (trace.isEmpty())
        return true;
    const bool upper = line->isUpper();
    const QVector<LimitPoint> &sorted = line->sortedPoints();

    // Less than 1 Hz or 1 ns wide, which includes a line of one point; there is no length to
    // interpolate along.
    if (!sorted.isEmpty() && sorted.last().frequency - sorted.first().frequency < 1) {
        // A vertical line: judged at its extreme point against the trace
        // point nearest to it in x.
        int pick = 0;
        // The strictest point counts: the lowest on the plot for an upper line, the highest for a
        // lower one. For an upper line with points at y 40 and 90 it is 90, and the trace passes
        // at y 90 or more.
        for (int k = 1; k < drawn.size(); ++k) {
            if (upper ? drawn[k].y() > drawn[pick].y() : drawn[k].y() < drawn[pick].y())
                pick = k;
        }
        const QPointF at = drawn.at(pick);
        // Finds the first trace point at or right of the line; the one before it is taken when it
        // lies closer.
        int j = 0;
        while (j < trace.size() && trace[j].x() < at.x())
            ++j;
        if (j == trace.size())
            j = trace.size() - 1; // right of the trace: its last point is the nearest
        else if (j > 0 && std::abs(trace[j - 1].x() - at.x()) < std::abs(trace[j].x() - at.x()))
            --j;
        return upper ? trace[j].y() >= at.y() : trace[j].y() <= at.y();
    }

    const int start = indexAtX(drawn.first().x(), trace, 0);
    int end = indexAtX(drawn.last().x(), trace, start);
    if (end > 0)
        --end;
    if (start < 0 || end < start)
        return true;
    const int last = drawn.size() - 1;
    // The segment start moves forward only, which relies on the trace points and the drawn points
    // running left to right.
    int s = 0;
    for (int i = start; i <= end; ++i) {
        const QPointF &p = trace.at(i);
        while (s < last && p.x() > drawn[s + 1].x())
            ++s;
        // This value stays in force for a level segment, past the last drawn point, and where two
        // points share an x and there is nothing to divide by.
        double limit = drawn[s].y();
        if (s < last && std::abs(drawn[s].y() - drawn[s + 1].y()) > 1e-6) {
            // From (100, 50) to (200, 100) a trace point at x 150 meets the limit 50 / 100 * 50 +
            // 50 = 75; y 70 fails an upper line and passes a lower one.
            const double dx = drawn[s + 1].x() - drawn[s].x();
            if (dx != 0.0)
                limit = (p.x() - drawn[s].x()) / dx * (drawn[s + 1].y() - drawn[s].y())
                        + drawn[s].y();
        }
        // A point right on the limit passes, as it does for a vertical line.
        if (upper ? p.y() < limit : p.y() > limit)
            return false;
    }
    return true;
}

bool LimitMeas::hitTest(const QPointF &pos, int *row)
{
    auto search = [&pos, row](LimitMarker *line) {
        const QVector<QPointF> &hits = line->hitPoints();
        const QVector<LimitPoint> &sorted = line->sortedPoints();
        // Pairs by index; both sizes are checked because the hit points may date from an earlier,
        // continuous paint while the sorted points are newer. The first point within reach wins,
        // not the closest.
        for (int i = 0; i < hits.size() && i < sorted.size(); ++i) {
            if (QLineF(hits.at(i), pos).length() < hitRadius) {
                if (row)
                    *row = sorted.at(i).number - 1;
                return true;
            }
        }
        return false;
    };
    if (Setting::currentMode().toInt() == SysModeVariant::Spectrum)
        return m_editedLine && search(m_editedLine);
    // From the back, so the lower line wins where both lie within reach; a hit also makes that
    // line the edited one.
    for (int k = m_lines.size() - 1; k >= 0; --k) {
        if (search(m_lines.at(k))) {
            setEditLine(m_lines.at(k)->isUpper());
            return true;
        }
    }
    return false;
}

void LimitMeas::judgeSweep()
{
    if (!m_limitOn.isOn())
        return;
    Trace *trace = m_traces ? m_traces->currentTrace() : nullptr;
    // takeNewSweep() comes last, so it is not called for a blank trace.
    if (!trace || trace->state().toInt() == StateTraceVariant::Blank || !trace->takeNewSweep(this))
        return;
    // Trace and lines in the same pixels, those of the plot when one draws
    // them.
    const QRect rect = trace->layoutRect();
    const bool judge = trace->refreshScreenPoints(rect, refLevel());
    const QVector<QPointF> &tracePoints = *trace->screenPointsRef();

    bool upperPass = true;
    bool lowerPass = true;
    if (m_upperOn.isOn()) {
        // No painter: this refreshes the sorted points and the pixels checkLine() reads.
        m_upperLine->paint(nullptr, rect);
        if (judge) {
            upperPass = checkLine(m_upperLine, tracePoints);
            m_upperLine->setPassed(upperPass);
        }
    }
    if (m_lowerOn.isOn()) {
        m_lowerLine->paint(nullptr, rect);
        if (judge) {
            lowerPass = checkLine(m_lowerLine, tracePoints);
            m_lowerLine->setPassed(lowerPass);
        }
    }
    // A line without points judges nothing: a sweep it never compared is
    // no pass.
    const bool anyLineJudges = (m_upperOn.isOn() && !m_upperLine->isEmpty()) ||
                               (m_lowerOn.isOn() && !m_lowerLine->isEmpty());
    // A line switched off keeps its initial true, so it cannot fail the sweep.
    m_verdict.setOn(upperPass && lowerPass);
    if (anyLineJudges) {
        // One count a sweep, not one a line: upper passed and lower failed adds one failure.
        if (m_verdict.isOn())
            ++m_passCount;
        else
            ++m_failCount;
    }
    emit showSignal();
}

void LimitMeas::meetCurrentTrace()
{
    // The sweep under way when the test starts is the first one judged.
    if (Trace *trace = m_traces ? m_traces->currentTrace() : nullptr)
        trace->takeNewSweep(this);
}

void LimitMeas::paint(QPainter *painter, const QRect &plotRect)
{
    m_plotRect = plotRect;
    // The upper line is the one a trace fails against, the lower the one it
    // passes above: they and their counters take the style's verdict colours.
    m_upperLine->setColor(userFailColor);
    m_lowerLine->setColor(userPassColor);
    // The lines come first, so the counters and the legend are drawn over them.
    if (m_upperOn.isOn())
        m_upperLine->paint(painter, plotRect);
    if (m_lowerOn.isOn())
        m_lowerLine->paint(painter, plotRect);

    if (!painter)
        return;
    const int x1 = plotRect.left();
    const int y1 = plotRect.top();
    const int y2 = plotRect.bottom();
    // Half the plot width. With left 0 and right 400 the pass box ends at x 194 and the fail box
    // starts at x 215, so the two counters stand on either side of the middle.
    const int h = (plotRect.right() - x1) / 2;
    painter->save();
    painter->setPen(userPassColor);
    drawPlotText(*painter, QRect(QPoint(x1 + 5, y1 + 5), QPoint(x1 + h - 6, y1 + 24)),
                 Qt::AlignRight | Qt::AlignVCenter,
                 tr("通过") + QLatin1Char(' ') + QString::number(m_passCount),
                 PlotTextPlacement::Direction::Down);
    painter->setPen(userFailColor);
    drawPlotText(*painter, QRect(QPoint(x1 + h + 15, y1 + 5), QPoint(x1 + 2 * h + 4, y1 + 24)),
                 Qt::AlignLeft | Qt::AlignVCenter,
                 tr("失败") + QLatin1Char(' ') + QString::number(m_failCount),
                 PlotTextPlacement::Direction::Down);
    // The legend sits on the bottom edge of the plot, wherever the plot
    // lies in the painter's coordinates.
    const QRect legend(QPoint(x1 + 5, y2 - 20), QPoint(x1 + h - 6, y2 - 1));
    // The pen still has the fail colour of the counter above, which is also the upper line's
    // colour.
    drawPlotText(*painter, legend, Qt::AlignLeft | Qt::AlignVCenter,
                 tr("上限制线") + QStringLiteral(":\u2014\u2014"));
    painter->setPen(userPassColor);
    drawPlotText(*painter, legend.translated(150, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 tr("下限制线") + QStringLiteral(":\u2014\u2014"));
    painter->restore();
}

void LimitMeas::setPoints(const QVector<LimitPoint> &list)
{
    for (LimitMarker *line : {m_upperLine, m_lowerLine})
        line->clear();
    QVector<LimitPoint> converted = list;
    // Converted before the split, so one flag, that of the first point, decides for both halves.
    m_upperLine->convertToPresentDomain(converted);
    QVector<LimitPoint> upper;
    QVector<LimitPoint> lower;
    // A point goes to the line its `state` names, so that field has to be right in the incoming
    // list; the lines' own setPoints() then write their role into it.
    for (const LimitPoint &p : qAsConst(converted))
        (p.state ? upper : lower).append(p);
    m_upperLine->setPoints(upper);
    m_lowerLine->setPoints(lower);
    emit updateTable(m_editedLine);
    emit showSignal();
    emit showSignal();
    resetCounters();
}

void LimitMeas::preset()
{
    setLimitMeas(SwitchVariant(0));
    m_lowerOn.setOn(true);
    m_upperOn.setOn(true);
    setAmptShift(DecibelVariant(0.0));
    setFreqShift(0.0);
    for (LimitMarker *line : qAsConst(m_lines))
        line->clear();
    emit updateTable(m_editedLine);
    emit showSignal();
    emit showSignal();
    resetCounters();
}

void LimitMeas::saveState(LimitMeasState &state) const
{
    state.limitOn = m_limitOn.isOn() ? 1 : 0;
    state.upperOn = m_upperOn.isOn() ? 1 : 0;
    state.lowerOn = m_lowerOn.isOn() ? 1 : 0;
    state.freqShift = m_freqShift.toDouble();
    state.amptShift = m_amptShift.toDouble();
    m_upperLine->saveState(state.upperLine);
    m_lowerLine->saveState(state.lowerLine);
}

void LimitMeas::restoreState(const LimitMeasState &state)
{
    // Has to come before the line switches: turning the test on sets both of them on and would
    // overwrite the saved choice.
    setLimitMeas(SwitchVariant(state.limitOn ? 1 : 0));
    m_upperOn.setOn(state.upperOn != 0);
    m_lowerOn.setOn(state.lowerOn != 0);
    // Bounded by the span or sweep time now in force, so those settings have to be restored before
    // this call; otherwise a stored 5 MHz shift shrinks to a narrower span.
    setFreqShift(state.freqShift);
    setAmptShift(DecibelVariant(state.amptShift));
    m_upperLine->restoreState(state.upperLine);
    m_lowerLine->restoreState(state.lowerLine);
    resetCounters();
    // The editor's table may hold as many rows as the restored line has
    // points and still show other ones.
    emit updateTable(m_editedLine);
    emit showSignal();
}

bool LimitMeas::writeLineFile(QSettings &settings, const QString &group)
{
    LimitMarker *line = m_lines.value(m_editIndex);
    if (!line || !m_bundle || !m_bundle->ampt)
        return false;
    // The points go out without the shifts, in the amplitude unit now set.
    return LimitLineFile::write(settings, group, line->points(), m_bundle->ampt->unitIndex());
}

bool LimitMeas::readLineFile(QSettings &settings, const QString &group)
{
    LimitMarker *line = m_lines.value(m_editIndex);
    if (!line)
        return false;
    QVector<LimitPoint> points;
    const LimitLineFile::ReadResult result = LimitLineFile::read(settings, group, points);
    // A refused file returns before anything is cleared, so the present line stays whole.
    if (result != LimitLineFile::ReadResult::Read) {
        SettingNotice::show(QStringLiteral("%1 read faild!(%2)")
                                .arg(group, LimitLineFile::reasonText(result)));
        return false;
    }
    // A group without a point holds no line; the line in force stays.
    if (points.isEmpty())
        return false;
    // Clears the edited line, the same object as `line` because setEditLine() moves index and
    // pointer together. It runs first so that the file's points replace the old ones and fit under
    // the point limit of appendPoint().
    lineClearLinesSlot();
    for (const LimitPoint &p : qAsConst(points))
        line->appendPoint(p);
    emit updateTable(line);
    emit showSignal();
    return true;
}

void LimitMeas::saveLineSlot()
{
    const QString folder = lineFolder(QStringLiteral("Limit"));
    const QString path = FileDialogSink::saveFileNameWithSuffix(
        tr("保存限制线"), folder + QStringLiteral("/Limit_") + currentTimeStamp(),
        QStringLiteral("*.limit"));
    if (path.isEmpty())
        return;
    if (writeLineToFile(path, QStringLiteral("Limit"))) {
        SettingsStore::write(QStringLiteral("Limit"), QStringLiteral("Path"), folder);
        SettingNotice::show(tr("保存成功%1").arg(path));
    } else {
        SettingNotice::show(tr("保存失败"));
    }
}

void LimitMeas::loadLineSlot()
{
    const QString folder = lineFolder(QStringLiteral("Limit"));
    const QString path = FileDialogSink::current()->openFileName(tr("加载限制线"), folder,
                                                                 QStringLiteral("*.limit"));
    if (path.isEmpty())
        return;
    if (readLineFromFile(path, QStringLiteral("Limit"))) {
        SettingsStore::write(QStringLiteral("Limit"), QStringLiteral("Path"), folder);
        SettingNotice::show(tr("加载成功"));
    } else {
        SettingNotice::show(tr("加载失败"));
    }
}

bool LimitMeas::writeLineToFile(const QString &path, const QString &group)
{
    QSettings settings(path, QSettings::IniFormat);
    bool written = writeLineFile(settings, group);
    // QSettings writes late; without this the status below would be read before the file was
    // written.
    settings.sync();
    return written && settings.status() == QSettings::NoError;
}

bool LimitMeas::readLineFromFile(const QString &path, const QString &group)
{
    if (QFileInfo(path).size() > LimitLineFile::maxFileBytes) {
        SettingNotice::show(QStringLiteral("%1 read faild!(%2)").arg(group, "File too large"));
        return false;
    }
    QSettings settings(path, QSettings::IniFormat);
    // A file the ini reader cannot make sense of is not an empty line.
    return settings.status() == QSettings::NoError && readLineFile(settings, group);
}

void LimitMeas::selectLineSlot(int row, int column)
{
    Q_UNUSED(column)
    if (row < 0 || row >= m_editedLine->pointCount())
        return;
    m_editedLine->selectRow(row);
    emit showSignal();
}

void LimitMeas::lineUpSlot(bool value)
{
    // A sweep is judged against the lines switched on, so the counts start over with a different
    // set.
    m_upperOn.setOn(value);
    resetCounters();
}

void LimitMeas::lineLowSlot(bool value)
{
    m_lowerOn.setOn(value);
    resetCounters();
}

void LimitMeas::lineEditSlot(int index)
{
    setEditLine(index == 0);
}

void LimitMeas::lineAddLineSlot()
{
    // The middle of the axis: with a 10 ms sweep the time is 5,000,000 ns.
    const double x = isZeroSpan() ? sweepTime() / 2 : center();
    addPoint(LimitMarkerBase::makePoint(x, refLevel()));
}

void LimitMeas::lineInsertLineSlot()
{
    const double x = isZeroSpan() ? sweepTime() : center();
    LimitPoint p = LimitMarkerBase::makePoint(x, refLevel());
    m_editedLine->refreshPointTags(p);
    // The user inserts no more points than the preset image keeps, as
    // appending refuses them.
    if (m_editedLine->pointCount() >= LimitMarkerBase::maxPoints)
        SettingNotice::show(tr("超过最大点数"));
    else
        m_editedLine->insertPoint(p);
    emit updateTable(m_editedLine);
    emit showSignal();
    emit showSignal();
    resetCounters();
}

void LimitMeas::lineDeleteLineSlot()
{
    if (m_editedLine->isEmpty())
        return;
    m_editedLine->removeSelectedPoint();
    emit updateTable(m_editedLine);
    emit showSignal();
    emit showSignal();
    resetCounters();
}

void LimitMeas::lineClearLinesSlot()
{
    m_editedLine->clear();
    emit showSignal();
    resetCounters();
    emit clearAll(m_editedLine);
}

void LimitMeas::lineFreqStepSlot(bool up)
{
    if (m_editedLine->isEmpty())
        return;
    // A tenth of the span or sweep time; the wheel moves by a hundredth for each count.
    const double step = freqStep(10);
    editSelectedFreq(m_editedLine->selectedPointFreq() + (up ? step : -step));
}

void LimitMeas::lineFreqWheelSlot(int count)
{
    if (m_editedLine->isEmpty())
        return;
    editSelectedFreq(m_editedLine->selectedPointFreq() + count * freqStep(100));
}

void LimitMeas::lineFreqInputSlot(QString value, signed char unit)
{
    double x = 0.0;
    if (!readAxisValue(value, unit, isZeroSpan(), x)) {
        emit showSignal();
        return;
    }
    // A typed value is where the point is to appear: with a 2 MHz shift, 100 MHz is stored as 98
    // MHz.
    editSelectedFreq(x - m_freqShift.toDouble());
}

void LimitMeas::lineFreqInputSlot(QString value)
{
    lineFreqInputSlot(value, 0);
}

void LimitMeas::lineAmptStepSlot(bool up)
{
    if (m_editedLine->isEmpty())
        return;
    const double div = scaleDiv();
    // Steps start from the stored level, so the shift is not taken off here as it is for a typed
    // level.
    editSelectedAmpt(
        AmptVariant(m_editedLine->selectedPointAmpt() + (up ? div : -div), AmptVariant::Dbm));
}

void LimitMeas::lineAmptWheelSlot(int count)
{
    if (m_editedLine->isEmpty())
        return;
    // With 10 dB per division a count of 3 raises the level by 3 dB.
    editSelectedAmpt(AmptVariant(m_editedLine->selectedPointAmpt() + count * scaleDiv() / 10,
                                 AmptVariant::Dbm));
}

void LimitMeas::lineAmptInputSlot(QString value, signed char unit)
{
    AmptVariant level;
    bool ok = false;
    if (!level.fromString(value, unit) || !std::isfinite(level.toDouble(&ok)) || !ok) {
        emit showSignal();
        return;
    }
    editSelectedAmpt(AmptVariant(level.toDouble() - m_amptShift.toDouble(), AmptVariant::Dbm));
}

void LimitMeas::lineAmptInputSlot(QString value)
{
    lineAmptInputSlot(value, 0);
}

void LimitMeas::shiftFreqStepSlot(bool up)
{
    const double step = freqStep(10);
    // setFreqShift() bounds the sum, so repeated steps stop at one span or, in zero span, at 0 and
    // the sweep time.
    setFreqShift(m_freqShift.toDouble() + (up ? step : -step));
    resetCounters();
}

void LimitMeas::shiftFreqWheelSlot(int count)
{
    setFreqShift(m_freqShift.toDouble() + count * freqStep(100));
    resetCounters();
}

void LimitMeas::shiftFreqInputSlot(QString value, signed char u)
{
    double x = 0.0;
    if (readAxisValue(value, u, isZeroSpan(), x))
        setFreqShift(x);
    else
        emit showSignal();
    resetCounters();
}

void LimitMeas::shiftFreqInputSlot(QString value)
{
    shiftFreqInputSlot(value, 0);
}

void LimitMeas::shiftAmptStepSlot(bool up)
{
    const double div = scaleDiv();
    setAmptShift(DecibelVariant(m_amptShift.toDouble() + (up ? div : -div)));
    resetCounters();
}

void LimitMeas::shiftAmptWheelSlot(int count)
{
    setAmptShift(DecibelVariant(m_amptShift.toDouble() + count * scaleDiv() / 10));
    resetCounters();
}

void LimitMeas::shiftAmptInputSlot(QString value, signed char u)
{
    Q_UNUSED(u)
    DecibelVariant db;
    // The unit argument plays no part: the shift is a plain difference in decibels.
    if (db.fromString(value))
        setAmptShift(db);
    resetCounters();
}

void LimitMeas::shiftAmptInputSlot(QString value)
{
    shiftAmptInputSlot(value, 0);
}

void LimitMeas::resetCounters()
{
    // Sends no signal; the zeros show at the next paint.
    m_passCount = 0;
    m_failCount = 0;
}

bool LimitMeas::isZeroSpan() const
{
    return m_bundle && m_bundle->frequency && m_bundle->frequency->isZeroSpan();
}

double LimitMeas::sweepTime() const
{
    return m_bundle && m_bundle->sweep ? m_bundle->sweep->time().toDouble() : 0.0;
}

double LimitMeas::span() const
{
    return m_bundle && m_bundle->frequency ? m_bundle->frequency->span().toDouble() : 0.0;
}

double LimitMeas::center() const
{
    return m_bundle && m_bundle->frequency ? m_bundle->frequency->center().toDouble() : 0.0;
}

double LimitMeas::refLevel() const
{
    return m_bundle && m_bundle->ampt ? m_bundle->ampt->refLevel().toDouble() : 0.0;
}

double LimitMeas::scaleDiv() const
{
    // The fallback of 10 dB keeps the level steps working without amplitude settings.
    return m_bundle && m_bundle->ampt ? m_bundle->ampt->scaleDiv().toDouble() : 10.0;
}

double LimitMeas::freqStep(int divisor) const
{
    if (isZeroSpan())
        return sweepTime() / divisor;
    // A 5 Hz span divided by 10 gives 0.5, lifted to 1 Hz; a 1 MHz span gives 100 kHz. The
    // zero-span time steps above have no such floor.
    return std::max(1.0, span() / divisor);
}

QString LimitMeas::lineFolder(const QString &group) const
{
    const QString stored = SettingsStore::read(group, QStringLiteral("Path")).toString();
    return stored.isEmpty() ? QCoreApplication::applicationDirPath() : stored;
}
