/*
 * Draws the EMI limit lines and judges each visible trace against the line that belongs to its
 * detector. paint does both in one pass: it finds the line, draws it in the trace's colour, checks
 * the trace's screen points and writes one verdict row for each trace judged. Editing goes through
 * m_editedLine, which selectLine sets from an index or from a point hit on the plot. init fills
 * the list of lines on which all of this rests, so it has to run first. The switch, the edited
 * index and the lines are saved to and restored from a fixed byte record.
 */
#include "emi/emilimit.h"

#include "analysis/limit/limitlinestate.h"
#include "core/platform/settingkeys.h"
#include "core/plot/plottextplacement.h"
#include "core/platform/settingsstore.h"
#include "core/style/usercolors.h"
#include "core/util/timetext.h"
#include "core/values/emidetectvariant.h"
#include "core/widgets/filedialogsink.h"
#include "emi/emitestlimit.h"
#include "emi/emiteststandard.h"
#include "emi/emitrace.h"
#include "hub/preset/userparamlayout.h"
#include "model/mode/basetracedata.h"
#include "model/settings/settingnotice.h"
#include "model/trace/basetrace.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double hitRadius = 20.0;
constexpr int verdictSpacing = 20;
// The plot names its frequencies along its bottom edge, a line of text high
// and a few pixels clear of the edge: the verdicts stand above that line.
constexpr int frequencyLabelClearance = 6;

// Records are copied by their own size but placed LimitLineSize apart, so the two must be equal or
// neighbours would overlap or leave gaps.
static_assert(sizeof(LimitLineState) == UserParamLayout::LimitLineSize,
              "a line record is stored byte for byte");
// The 8 bytes ahead of the lines hold the switch at offset 0 and the edited line's index at offset
// 4.
static_assert(8 + EMILimit::lineCount * UserParamLayout::LimitLineSize == EMILimit::stateSize,
              "the EMI limit part of a user preset");

QString limitGroup()
{
    return QString::fromLatin1(SettingKeys::EmiLimitGroup);
}

} // namespace

EMILimit::EMILimit(BaseSpectrumData *bundle, BaseTraceData *traces, QObject *parent)
    : LimitMeas(bundle, nullptr, parent), m_emiTraces(traces),
      m_avgLine(new LimitMarker(bundle, this))
{
}

void EMILimit::init()
{
    // These colours last until the first paint that finds a trace for the line, which gives it the
    // trace's colour.
    m_upperLine->setColor(Qt::red);
    m_lowerLine->setColor(Qt::green);
    m_avgLine->setColor(Qt::blue);
    // The order is fixed: paint pairs the place in this list with the detector of the same index,
    // and saved records and the lines of a test standard are matched by it too.
    m_lines = {m_upperLine, m_lowerLine, m_avgLine};
    for (LimitMarker *line : qAsConst(m_lines))
        line->setPointNumbersShown(false);
    m_editIndex = 0;
    m_editUpper = true;
    m_editedLine = m_upperLine;
}

void EMILimit::setPoints(const QVector<LimitPoint> &list)
{
    m_editedLine->setPoints(list);
}

void EMILimit::setLimitOn(const StartNameVariant &on)
{
    m_emiLimitOn = on;
    emit showWidget(on.toInt() != 0);
}

void EMILimit::selectLine(int index)
{
    // The index is not checked here; each caller makes sure that it lies inside the list.
    m_editIndex = index;
    m_editedLine = m_lines.at(index);
    refreshTable();
}

void EMILimit::lineEditSlot(int index)
{
    if (index < 0 || m_lines.isEmpty())
        return;
    selectLine(index >= m_lines.size() ? 0 : index);
}

bool EMILimit::hitTest(const QPointF &pos, int *row)
{
    // Runs from the last line to the first, so where points of two lines lie together the later
    // line is taken. Within a line the first point inside the radius wins, not the nearest.
    for (int k = m_lines.size() - 1; k >= 0; --k) {
        LimitMarker *line = m_lines.at(k);
        const QVector<QPointF> &hits = line->hitPoints();
        const QVector<LimitPoint> &sorted = line->sortedPoints();
        // The two lists are read in parallel and may differ in length, so both sizes bound the
        // index.
        for (int i = 0; i < hits.size() && i < sorted.size(); ++i) {
            if (QLineF(hits.at(i), pos).length() < hitRadius) {
                // The hit is found in sorted order, but the row follows the point's own number,
                // which counts from 1.
                if (row)
                    *row = sorted.at(i).number - 1;
                selectLine(k);
                return true;
            }
        }
    }
    return false;
}

// A trace whose points all still stand at the -180 dBm they start with has
// not been swept: it passes or fails no line and has no verdict.
bool EMILimit::isSwept(const BaseTrace *trace)
{
    constexpr double unsweptDbm = -180.0;
    const auto *emiTrace = qobject_cast<const EMITrace *>(trace);
    // A trace of another kind has no band data to look at and counts as swept.
    if (!emiTrace)
        return true;
    const QVector<double> data = emiTrace->allBandData();
    // One level above the floor is enough. Empty data also count as swept, and paint then decides
    // by the screen points.
    return data.isEmpty() ||
           std::any_of(data.cbegin(), data.cend(), [](double level) { return level > unsweptDbm; });
}

void EMILimit::paint(QPainter *painter, const QRect &plotRect)
{
    m_plotRect = plotRect;
    // Starts as passed and is turned off by a single failure below, so it also stays on when no
    // trace was judged.
    m_verdict.setOn(true);
    m_verdictTexts.clear();
    m_paintedLines.clear();
    // The verdicts as the user reads them, in the interface's language;
    // m_verdictTexts keeps the fixed English words others compare.
    QStringList shownVerdicts;
    const QVector<BaseTrace *> traces = m_emiTraces ? m_emiTraces->traces() : QVector<BaseTrace *>();
    for (int t = 0; t < traces.size(); ++t) {
        BaseTrace *trace = traces.at(t);
        if (!trace || trace->state().type() == StateTraceVariant::Blank)
            continue;
        LimitMarker *line = nullptr;
        for (int i = 0; i < m_lines.size() && !line; ++i) {
            // The index stands for both the detector and the line; the loop ends at the first
            // match.
            if (EMIDetectVariant::detectVariant(i).toInt() == trace->detector().toInt())
                line = m_lines.at(i);
        }
        // A trace whose detector has no line is neither drawn against nor judged.
        if (!line)
            continue;
        // Set before each painting, because traces with the same detector share one line.
        line->setColor(trace->paintColor());
        line->paint(painter, plotRect);
        m_paintedLines.append(line);
        const QVector<QPointF> &points = *trace->screenPointsRef();
        if (points.isEmpty() || line->isEmpty() || !isSwept(trace))
            continue;
        const bool pass = checkLine(line, points);
        line->setPassed(pass);
        // Numbered by the trace's place in the list, so the third trace stays "Trace 3" when the
        // second is blank.
        m_verdictTexts.append(QStringLiteral("Trace %1 %2")
                                  .arg(t + 1)
                                  .arg(pass ? QStringLiteral("Pass") : QStringLiteral("Fail")));
        shownVerdicts.append(tr("迹线%1 %2").arg(t + 1).arg(pass ? tr("通过") : tr("失败")));
    }
    // The overall result is read from the texts, so the fixed word "Pass" must stay in them.
    for (const QString &text : qAsConst(m_verdictTexts)) {
        if (!text.contains(QLatin1String("Pass")))
            m_verdict.setOn(false);
    }
    // Verdict and texts are already set at this point, so a null painter skips only the rows.
    if (!painter || m_verdictTexts.isEmpty())
        return;
    const int x1 = plotRect.left();
    const int x2 = plotRect.right();
    const int lowest = plotRect.bottom() - painter->fontMetrics().height() - frequencyLabelClearance;
    // A Chinese verdict is taller than the Latin font says: the lines stand
    // as far apart as the tallest needs, so that none moves past another.
    int spacing = verdictSpacing;
    for (const QString &text : qAsConst(shownVerdicts)) {
        const QRectF inked = PlotTextPlacement::textBox(painter->font(), QRectF(), 0, text);
        // A text 21.4 pixels high needs 22 + 3 = 25, more than the usual 20.
        spacing = std::max(spacing, int(std::ceil(inked.height())) + 3);
    }
    // The rows are stacked upwards from the lowest free pixel. With lowest at 400, two rows and a
    // spacing of 20, the top is 361 and the boxes cover 361 to 380 and 381 to 400.
    const int top = lowest + 1 - int(m_verdictTexts.size()) * spacing;
    QRect box(QPoint(x1 + 5, top), QPoint(x1 - 6 + (x2 - x1) / 2, top + spacing - 1));
    painter->save();
    for (int i = 0; i < m_verdictTexts.size(); ++i) {
        // The two lists are filled together, so one index gives the colour from the fixed text and
        // the words from the translated one.
        const bool passed = m_verdictTexts.at(i).contains(QLatin1String("Pass"));
        painter->setPen(passed ? userPassColor : userFailColor);
        drawPlotText(*painter, box, Qt::AlignLeft | Qt::AlignVCenter, shownVerdicts.at(i));
        box.translate(0, spacing);
    }
    painter->restore();
}

void EMILimit::preset()
{
    if (!m_lines.isEmpty())
        selectLine(0);
    setLimitOn(StartNameVariant(false));
    for (LimitMarker *line : qAsConst(m_lines))
        line->clear();
    // The editor's table still shows the points the lines had.
    if (m_editedLine)
        refreshTable();
}

void EMILimit::copyLinesFrom(const EMITestStandard &standard)
{
    const QList<EMITestLimit *> &limits = standard.limits();
    // Matched by position. A limit without a line leaves the points already held in that place.
    for (int i = 0; i < m_lines.size() && i < limits.size(); ++i) {
        const EMITestLimit *limit = limits.at(i);
        if (!limit || !limit->line())
            continue;
        m_lines.at(i)->clear();
        m_lines.at(i)->copyFrom(*limit->line());
    }
    // Signalled once after all the copies, since the edited line may be any of them.
    emit updateTable(m_editedLine);
}

void EMILimit::saveState(char *record) const
{
    // The record must have room for stateSize bytes. Clearing it first gives the unused bytes and
    // the records of absent lines a defined value.
    std::memset(record, 0, stateSize);
    record[0] = m_emiLimitOn.toInt() != 0 ? 1 : 0;
    const qint32 index = m_editIndex;
    // Copied bytewise, because a char buffer need not be aligned for an integer.
    std::memcpy(record + 4, &index, sizeof index);
    for (int i = 0; i < lineCount && i < m_lines.size(); ++i) {
        LimitLineState line;
        m_lines.at(i)->saveState(line);
        std::memcpy(record + 8 + i * UserParamLayout::LimitLineSize, &line, sizeof line);
    }
}

void EMILimit::restoreState(const char *record)
{
    setLimitOn(StartNameVariant(record[0] != 0));
    qint32 index = 0;
    std::memcpy(&index, record + 4, sizeof index);
    // An index outside the list is ignored and the current selection stays.
    if (index >= 0 && index < m_lines.size())
        selectLine(index);
    for (int i = 0; i < lineCount && i < m_lines.size(); ++i) {
        LimitLineState line;
        std::memcpy(&line, record + 8 + i * UserParamLayout::LimitLineSize, sizeof line);
        m_lines.at(i)->restoreState(line);
    }
    // The line was selected before its points came back: the editor's
    // table is filled again from the restored ones.
    if (m_editedLine)
        refreshTable();
}

void EMILimit::saveLineSlot()
{
    const QString folder = lineFolder(limitGroup());
    const QString path = FileDialogSink::saveFileNameWithSuffix(
        tr("保存限制线"), folder + QStringLiteral("/EMILimit_") + currentTimeStamp(),
        QStringLiteral("*.limit"));
    // An empty path ends the slot with no message and no folder stored.
    if (path.isEmpty())
        return;
    if (writeLineToFile(path, limitGroup())) {
        SettingsStore::write(limitGroup(), QString::fromLatin1(SettingKeys::PathKey), folder);
        SettingNotice::show(tr("保存成功%1").arg(path));
    } else {
        SettingNotice::show(tr("保存失败"));
    }
}

void EMILimit::loadLineSlot()
{
    const QString folder = lineFolder(limitGroup());
    const QString path = FileDialogSink::current()->openFileName(tr("加载限制线"), folder,
                                                                 QStringLiteral("*.limit"));
    if (path.isEmpty())
        return;
    if (readLineFromFile(path, limitGroup())) {
        // The same group and key as in saveLineSlot, so saving and loading share one remembered
        // folder.
        SettingsStore::write(limitGroup(), QString::fromLatin1(SettingKeys::PathKey), folder);
        SettingNotice::show(tr("加载成功"));
    } else {
        SettingNotice::show(tr("加载失败"));
    }
}
