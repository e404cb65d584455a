#pragma once

#include "analysis/limit/limitmarker.h"
#include "core/values/decibelvariant.h"
#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QVariant>
#include <QVector>

class AmptVariant;
class AnalyseTraceData;
class BaseSpectrumData;
class QPainter;
class QSettings;
struct LimitMeasState;

// The limit measurement of the spectrum-analysis mode: an upper and a lower
// limit line over the trace plot, a pass/fail test of the current trace
// against each line once per completed sweep, the pass and fail
// counters drawn on the plot, a frequency and an amplitude shift moving both
// lines, the edits behind the limit-line panel and the "*.limit" files.
// The test compares pixels: the trace as drawn against the lines as drawn,
// so what the user sees above or below a line is what is judged. Every edit
// of the lines, their switches or the shifts restarts the counters.
// Pixels given to it are relative to the plot rectangle. GUI thread only.
class LimitMeas : public SpectrumBase
{
    Q_OBJECT
public:
    // bundle, traces: the mode's settings groups and trace container; not owned.
    LimitMeas(BaseSpectrumData *bundle, AnalyseTraceData *traces, QObject *parent = nullptr);
    // Shares the other's lines (they stay the other's children); no
    // settings, no traces, no line list.
    LimitMeas(const LimitMeas &other);

    // Called once by the creator: the line list, roles, colours, wiring.
    virtual void init();
    virtual void setPoints(const QVector<LimitPoint> &list);
    // The row of the edited line's point drawn within 20 pixels of pos.
    virtual bool hitTest(const QPointF &pos, int *row);
    bool pointAt(const QPointF &pos, int *row) { return hitTest(pos, row); }
    virtual void extensionHook() {}
    // Tests a newly completed sweep of the current trace against the lines,
    // in the pixels of the last plot that drew them; counts it and
    // publishes the verdict. Called as sweeps arrive, whether or not a plot
    // shows them.
    void judgeSweep();
    // Draws the lines and the counters of the last judgement; judges
    // nothing. The painter draws in the coordinates the plot rectangle is
    // given in.
    virtual void paint(QPainter *painter, const QRect &plotRect);
    virtual void preset();

    QVector<LimitMarker *> lines() const { return m_lines; }
    LimitMarker *upperLine() const { return m_upperLine; }
    LimitMarker *lowerLine() const { return m_lowerLine; }
    LimitMarker *editedLine() const { return m_editedLine; }
    bool editLine() const { return m_editUpper; }
    int editIndex() const { return m_editIndex; }
    void setEditLine(bool upper);

    SwitchVariant &limitMeasState() { return m_limitOn; }
    SwitchVariant &upperLineState() { return m_upperOn; }
    SwitchVariant &lowerLineState() { return m_lowerOn; }
    SwitchVariant &verdict() { return m_verdict; }
    void setLimitMeas(const SwitchVariant &on);

    QVariant &shiftFreq() { return m_freqShift; }
    DecibelVariant &shiftAmpt() { return m_amptShift; }
    // Clamped to the sweep time in zero span, else to +-span.
    void setFreqShift(const QVariant &value);
    // Clamped to the device's reference-offset range.
    void setAmptShift(const DecibelVariant &value);

    quint32 passCount() const { return m_passCount; }
    quint32 failCount() const { return m_failCount; }
    QRect plotRect() const { return m_plotRect; }

    // Appended to the edited line, tagged with the present domain.
    void addPoint(LimitPoint p);
    // Clamped into the sweep (start..stop, or 0..sweep time in zero span).
    void editSelectedFreq(const QVariant &value);
    void editSelectedAmpt(const AmptVariant &value);
    // pos relative to the plot rectangle; takes the values under the pixel.
    void movePoint(const QPointF &pos, int row, const QRect &plotRect);
    void refreshTable();

    // True when the trace, as screen points, stays on the passing side of
    // the line as last drawn.
    bool checkLine(LimitMarker *line, const QVector<QPointF> &tracePoints) const;

    void saveState(LimitMeasState &state) const;
    void restoreState(const LimitMeasState &state);

    // The edited line into / from one group of an ini file. The write
    // refuses an empty group name or an empty line; the read leaves the
    // line alone and fails when the group holds no point or a malformed one.
    bool writeLineFile(QSettings &settings, const QString &group);
    bool readLineFile(QSettings &settings, const QString &group);

signals:
    void showWidget(bool isShow);
    void updateRow(LimitMarkerBase *line);
    void updateTable(LimitMarkerBase *line);
    void clearAll(LimitMarkerBase *line);

public slots:
    void selectLineSlot(int row, int column = 0);
    void lineUpSlot(bool value);
    void lineLowSlot(bool value);
    void lineEditSlot(int index);
    void lineAddLineSlot();
    void lineInsertLineSlot();
    void lineDeleteLineSlot();
    void lineClearLinesSlot();
    void lineFreqStepSlot(bool up);
    void lineFreqWheelSlot(int count);
    void lineFreqInputSlot(QString value, signed char unit);
    void lineFreqInputSlot(QString value);
    void lineAmptStepSlot(bool up);
    void lineAmptWheelSlot(int count);
    void lineAmptInputSlot(QString value, signed char unit);
    void lineAmptInputSlot(QString value);
    void shiftFreqStepSlot(bool up);
    void shiftFreqWheelSlot(int count);
    void shiftFreqInputSlot(QString value, signed char u);
    void shiftFreqInputSlot(QString value);
    void shiftAmptStepSlot(bool up);
    void shiftAmptWheelSlot(int count);
    void shiftAmptInputSlot(QString value, signed char u);
    void shiftAmptInputSlot(QString value);
    void loadLineSlot();
    void saveLineSlot();

protected:
    void resetCounters();
    // Registers with the current trace, so the sweep under way is judged.
    void meetCurrentTrace();
    bool isZeroSpan() const;
    double sweepTime() const;
    double span() const;
    double center() const;
    double refLevel() const; // dBm
    double scaleDiv() const;
    // A tenth (step) or a hundredth (wheel) of the x axis, at least 1 Hz.
    double freqStep(int divisor) const;
    // The folder stored under the group's "Path", else the program folder.
    QString lineFolder(const QString &group) const;
    // The edited line into / from one group of the ini file at path.
    bool writeLineToFile(const QString &path, const QString &group);
    bool readLineFromFile(const QString &path, const QString &group);

    bool m_editUpper = true;
    int m_editIndex = 0;
    quint32 m_passCount = 0;
    quint32 m_failCount = 0;
    QRect m_plotRect;
    QVector<LimitMarker *> m_lines;
    SwitchVariant m_limitOn{0};
    SwitchVariant m_upperOn{1};
    SwitchVariant m_lowerOn{1};
    SwitchVariant m_verdict{0};
    LimitMarker *m_upperLine = nullptr;
    LimitMarker *m_lowerLine = nullptr;
    LimitMarker *m_editedLine = nullptr;
    QVariant m_freqShift{0.0};
    DecibelVariant m_amptShift{0.0};
    BaseSpectrumData *m_bundle = nullptr;
    AnalyseTraceData *m_traces = nullptr;
};
