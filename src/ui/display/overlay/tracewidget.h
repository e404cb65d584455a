#pragma once

#include "core/plot/paintkey.h"
#include "model/realtime/realtimepace.h"
#include "model/trace/columnbands.h"
#include "ui/display/overlay/overlaytickpace.h"

#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QVector>
#include <QWidget>

class BaseTrace;
class ModeBase;

// The overlay laid over a plot widget: paints the traces of the current
// mode (each draws its own markers), the selected trace last so that it
// lies on top, and carries the floating text items in a transparent child
// frame. It looks at what it shows on a timer, so new trace data need no
// signal: each tick writes down the key of everything its paint reads (the
// traces' data generations and settings, the markers, the geometry, the
// style, what the plot underneath draws) and paints only when the key
// differs from the one of the last paint. The timer slows and rests while
// the key stays the same (OverlayTickPace), and new trace data from the
// instrument or the user's input wake it.
//
// The overlay lets the plot underneath show through: it never paints a
// background of its own, and the child frame that carries the texts is
// transparent too, so the dark background the overlay hands down by style
// sheet reaches only the widgets that ask for it (pop-ups, editors).
class TraceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TraceWidget(QWidget *parent = nullptr);
    ~TraceWidget() override;

    QFrame *frame() const { return childFrame; }
    QTimer *repaintClock() const { return repaintTimer; }
    const OverlayTickPace &tickPace() const { return *tickPaceKeeper; }
    // Ticks of the clock that looked at the key, and paints, since the
    // overlay was made.
    qint64 tickCount() const { return ticks; }
    qint64 paintCount() const { return paints; }

signals:
    void resizeChange();

protected slots:
    // One tick of the clock: repaints when the key of the inputs changed.
    void refreshOverlay();
    // A change told by what the overlay shows (a marker's new reading):
    // painted at once if the picture changed, leaving the clock's pace
    // alone. One reading is one change, not the start of a stream.
    void showNews();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // What the overlay draws: the traces of the current mode by default.
    virtual void paintOverlay(QPainter &painter);
    // The plot's ground behind the texts the widgets on the plot show (the
    // trace names, marker readouts and labels), so that no grid or trace
    // line runs through their letters.
    void paintTextBackings(QPainter &painter, const QVector<QRectF> &boxes) const;
    // Everything paintOverlay() reads, and what the plot underneath draws:
    // an override that paints more adds what it reads. The geometry and the
    // style are added already. A paint that reads what its key leaves out
    // shows a change only when something else changes with it.
    virtual void addPaintInputs(PaintKey &key);
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Gives the child frame the overlay's geometry; first step of every paint.
    void fitFrame();
    // The traces of the current mode, the selected one last.
    void paintModeTraces(QPainter &painter);
    // What paintModeTraces() reads.
    void addModeTraceInputs(PaintKey &key);
    void wakeOnTraces(ModeBase *mode, const QVector<BaseTrace *> &traces);
    // One trace through its own drawing operation.
    static void paintTrace(BaseTrace *trace, QPainter &painter, const QVector<double> *data,
                           const QRect &rect, double refLevel);
    static double referenceLevel(ModeBase *mode);
    // Repaints what a new sweep changes: the bands of columns the traces
    // cross on screen and in their new data, so that the plot copies no
    // more of its backdrop than lies under them. The whole overlay when any
    // of that cannot be told (a marker, the plot's measurements).
    void repaintSweptArea();
    // Where the mode's traces draw their current data, relative to the
    // overlay; false when a trace cannot tell.
    bool modeTracesArea(QRegion *area);
    QRegion overlayArea(const ColumnBands &bands) const;
    void addLookedAreas();
    // Whether the key of the inputs differs from the one last shown.
    bool pictureChanged();
    // Repaints and keeps the key the paint leaves.
    void showChange();

    // One look a screen refresh: sweeps that come faster than the screen
    // shows them would only be painted for nobody to see.
    int repaintInterval = int(RealtimePace::screenRefreshMs);
    // The key as it stood after the last paint (a paint may move what it
    // reads: a marker follows its trace), and the one of this tick.
    PaintKey shownKey;
    PaintKey tickKey;
    // Raised by every change of style, palette, font or language.
    quint64 styleGeneration = 0;
    qint64 ticks = 0;
    qint64 paints = 0;
    // The mode whose traces wake the clock; cleared when the mode goes.
    QPointer<ModeBase> followedMode;
    OverlayTickPace *tickPaceKeeper;
    // Where the picture on screen draws over the plot, relative to the
    // overlay; unknown until a paint of the whole overlay gathered it.
    QRegion shownArea;
    bool shownAreaKnown = false;
    // Gathered by the paint on screen under way: where its traces draw.
    ColumnBands paintedBands;
    bool gatheringArea = false;
    bool paintedAreaKnown = false;
    QRegion paintedArea;
    // The data the last look before a repaint found the area of, held so
    // that none of it can change in place: a paint of the very same data
    // takes that area instead of working it out again.
    QVector<QVector<double>> lookedData;
    QRegion lookedArea;
    QVector<const double *> paintedData;
    QFrame *childFrame;
    QTimer *repaintTimer;
};
