#pragma once

#include "ui/display/overlay/dragstep.h"
#include "ui/display/overlay/tracewidget.h"

#include <QList>
#include <QPointer>

#include <memory>

class ModeBase;
class QMouseEvent;
class QPushButton;
class GestureEndWatch;
class RealtimePauseGuard;
class TraceConfigForm;

// The overlay of a mode's main display: adds one state button per trace
// and one readout button per marker, and routes the mouse on the plot to
// the drag handlers, which apply only the newest queued step.
class MainModeTraceWidgetBase : public TraceWidget
{
    Q_OBJECT
public:
    explicit MainModeTraceWidgetBase(QWidget *parent = nullptr);
    ~MainModeTraceWidgetBase() override;

    QList<QPushButton *> traceStateButtons() const { return traceButtons; }
    QList<QPushButton *> markerStateButtons() const { return markerButtons; }

    // What the last hover found under the pointer, and the steps not yet
    // applied.
    const DragStep &hoverStep() const { return currentStep; }
    int queuedSteps() const { return stepQueue.size(); }

    // false: realtime acquisition paused, so no new sweep arrives while the
    // display is being moved; true: the pause ends. The sweep mode stays.
    void setRealtimeRunning(bool run);
    // Opens the trace settings pop-up when `button` is one of the trace
    // state buttons; false otherwise.
    bool openTraceConfig(QWidget *button);
    // The trace settings pop-up every overlay shares.
    static TraceConfigForm *traceConfig();

public slots:
    void showTraceStateBtn();
    void updateTraceStateColor(int traceIndex);
    void showMarkerStateBtn();
    void handleMoveSlot();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A drag step waiting to be applied by the next paint.
    void addPaintInputs(PaintKey &key) override;

    virtual void plotPressed(QMouseEvent *event);
    virtual void plotMoved(QMouseEvent *event);
    virtual void plotReleased(QMouseEvent *event);
    virtual void applyDragStep(const DragStep &step);
    // Applies the newest queued step and drops the older ones.
    void applyLatestDragStep();
    void setDragCursor(int kind);

    void updateTraceStateBtn(int index);
    void recolourTraceButtons();
    void updateMarkerStateBtn(int index);
    // Wires the refresh of the buttons to the traces and markers of `mode`.
    void connectModeSignals();

    static QString traceButtonStyle(const QColor &colour);
    // A trace marks its running sweep with a red "※" some 19 px from the
    // plot's right edge, level with the marker readouts: the readouts'
    // column keeps this much room at the right for it.
    static constexpr int sweepIndicatorRoom = 24;
    static const QString plainItemStyle;

    bool isPressed = false;
    double pressCenter = 0.0;
    double pressRefLevel = 0.0;
    QPointF hoverPos;
    QPointF pressPos;
    DragStep currentStep;
    DragStep lastStep;
    QList<QPushButton *> traceButtons;
    QList<QPushButton *> markerButtons;
    QList<DragStep> stepQueue;
    QTimer *moveTimer;
    ModeBase *mode;
    // Set when this gesture stopped the acquisition, so that the release
    // resumes only what the gesture paused.
    bool realtimePausedByGesture = false;
    std::unique_ptr<RealtimePauseGuard> gesturePause;
    // A gesture cut short (a modal box, the window hidden) ends as its
    // release would: what it changed is committed and the pause is over.
    GestureEndWatch *gestureEnd;

    static QPointer<TraceConfigForm> sharedTraceConfig;

private:
    void hoverMarkers();
    void dragTo(const QPointF &pos);
    void commitLastStep();
};
