#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class BaseTrace;
class ModeBase;
class Ui_TraceConfigForm;

// The small frameless pop-up that sets one trace's state, detector and
// average count. One instance serves every overlay of the process; each
// opening binds it to the mode of the overlay that opens it, so the EMI
// overlay edits EMI traces and the analysis overlay analysis traces. It
// closes on a press anywhere outside it. GUI thread only.
class TraceConfigForm : public QFrame
{
    Q_OBJECT
    // The pop-up's ground inside its border; each style sheet sets the one
    // its texts read on.
    Q_PROPERTY(QColor groundColor READ groundColor WRITE setGroundColor)
public:
    // Height without and with the average row.
    static constexpr int plainHeight = 80;
    static constexpr int averageHeight = 110;
    // Opened this far left of the button when it would run past the
    // overlay's right edge.
    static constexpr int rightEdgeReach = 150;
    static constexpr int rightEdgeShift = 160;
    // Keypad step of the average count.
    static constexpr int averageStep = 10;

    // Bound to the hub's current mode until an overlay opens it.
    explicit TraceConfigForm(QWidget *parent = nullptr);
    ~TraceConfigForm() override;

    // Opens for trace traceIndex (0-based) of the bound mode with its top-left
    // corner at the button's bottom-right corner. Every position is in screen
    // coordinates, the overlay's rectangle included: comparing a screen x
    // with an overlay-local width misplaced the pop-up on any overlay not at
    // the screen's left edge.
    void popUp(int traceIndex, QPoint buttonTopLeftGlobal, QSize buttonSize,
               QRect overlayGlobalRect);
    // The same after binding to `mode` (the opening overlay's mode).
    void popUp(ModeBase *mode, int traceIndex, QPoint buttonTopLeftGlobal, QSize buttonSize,
               QRect overlayGlobalRect);
    // The same with the positions taken from the button and the overlay.
    void popUpBeside(ModeBase *mode, int traceIndex, const QWidget *button, const QWidget *overlay);

    // Shows trace i of the bound mode. Nothing is sent: the boxes are set
    // with their signals blocked. An index outside the trace list changes
    // nothing.
    void loadTrace(int traceIndex);

    // Rewires the pop-up to another mode's traces; null keeps the present one.
    void bindMode(ModeBase *mode);
    ModeBase *boundMode() const { return mode; }
    int shownTrace() const { return traceIndex; }

    // The widget's rectangle in screen coordinates.
    static QRect screenRect(const QWidget *widget);

    static void setBorderColor(const QColor &colour);
    static QColor borderColor();
    QColor groundColor() const { return groundColour; }
    void setGroundColor(const QColor &colour);
    static bool isPopupShown() { return popupShown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void stateChangeSlot(int index);
    void detectorChangeSlot(int index);
    void editFinishSlot();
    void averageChangeSlot(int count);
    void showAvg();
    // The keypad, step keys and wheel of the average editor, on the shown
    // trace (not the mode's selected one).
    void avgInputSlot(const QString &value);
    void avgStepSlot(bool up);
    void avgWheelSlot(int count);

private:
    BaseTrace *shownTraceObject() const;
    void showAverageRow(bool shown);
    void showAverageCount();
    void applyAverageCount(int count);
    bool ownKeypadContains(const QPoint &global) const;

    bool comboActive = false;
    // Set by a Return the editor will deliver, so that the same notification
    // raised by a focus-out is told apart and ignored.
    bool returnTyped = false;
    int traceIndex = 0;
    ModeBase *mode = nullptr;
    QMetaObject::Connection modeGone;
    Ui_TraceConfigForm *ui;
    QList<QMetaObject::Connection> traceConnections;

    QColor groundColour{0x27, 0x2C, 0x2E};
    static QColor s_borderColour;
    static bool popupShown;
};
