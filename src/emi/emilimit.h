#pragma once

#include "analysis/limit/limitmeas.h"
#include "core/values/emienumvariants.h"

#include <QStringList>

class BaseTrace;
class BaseTraceData;
class EMITestStandard;

// The limit lines of the EMI receiver: one upper line per EMI detector
// (Peak red, QPeak green, Average blue, in that order). Every shown trace
// is judged against the first line of its detector on each paint, and a
// verdict text per judged trace is drawn into the plot; the overall verdict
// passes while every judged trace passes. The lines are edited one at a
// time, filled from a loaded test standard, and saved to and loaded from
// "*.limit" files (group "EMILimit"). GUI thread only.
class EMILimit : public LimitMeas
{
    Q_OBJECT
public:
    // The byte size of saveState's record: the switch, the edited index and
    // three line records.
    static constexpr int stateSize = 9632;
    static constexpr int lineCount = 3;

    // bundle, traces: the EMI mode's settings groups and trace container;
    // not owned.
    EMILimit(BaseSpectrumData *bundle, BaseTraceData *traces, QObject *parent = nullptr);

    void init() override;
    void setPoints(const QVector<LimitPoint> &list) override;
    // The last line first, each in the order its points were painted.
    bool hitTest(const QPointF &pos, int *row) override;
    // The painter draws in the coordinates the plot rectangle is given in.
    void paint(QPainter *painter, const QRect &plotRect) override;
    void preset() override;

    StartNameVariant limitOn() const { return m_emiLimitOn; }
    void setLimitOn(const StartNameVariant &on);
    // The caller guarantees a valid index.
    void selectLine(int index);
    // The verdict texts of the last paint, one per judged trace.
    QStringList verdictTexts() const { return m_verdictTexts; }
    // The lines the last paint drew, whose point numbers the display
    // places among the signals' numbers.
    QVector<const LimitMarker *> paintedLines() const { return m_paintedLines; }

    // Each line takes the standard's line of the same detector, where the
    // standard has one.
    void copyLinesFrom(const EMITestStandard &standard);

    // stateSize bytes.
    void saveState(char *record) const;
    void restoreState(const char *record);

public slots:
    // At or above the line count: the first line; negative: nothing.
    void lineEditSlot(int index);
    void saveLineSlot();
    void loadLineSlot();

private:
    static bool isSwept(const BaseTrace *trace);

    BaseTraceData *m_emiTraces;
    LimitMarker *m_avgLine;
    StartNameVariant m_emiLimitOn{false};
    QStringList m_verdictTexts;
    QVector<const LimitMarker *> m_paintedLines;
};
