#pragma once

#include <QList>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>

class ModeBase;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class GestureEndWatch;
class RealtimePauseGuard;

// A display frame: the mode's plot with its trace overlay laid inside it, a
// column of five amplitude scale labels on the left, and the parameter
// strips above (reference level, scale, attenuation, indicators, RBW step,
// RBW, VBW; the bandwidths, and the last amplitude buttons where needed, on
// a second line in a frame too narrow for one)
// and below (start, centre, stop, span, sweep time). Each strip button shows
// its value and opens the keypad on its settings group.
//
// The wheel and drags over the area left of the plot change the scale and
// the reference level, over the area below it the span and the centre:
// locally while the gesture lasts, with realtime acquisition paused, and
// committed once through the groups' input slots at its end.
class WaveForm : public QWidget
{
    Q_OBJECT
public:
    // The settings group a keypad button edits.
    enum class KeypadGroup { Amplitude, Bandwidth, Frequency, Sweep };
    // The keypad reaches its group's slots by name: the bandwidth and sweep
    // groups of the modes are different classes with slots of the same
    // names, which hide rather than override each other. Every name is
    // here, so that a test can hold each mode's groups to them.
    struct KeypadSlots
    {
        const char *button; // the button's object name
        KeypadGroup group;
        const char *input; // (QString value, signed char unit)
        const char *wheel; // (int count)
        const char *step;  // (bool up)
    };
    static const QVector<KeypadSlots> &keypadSlots();
    // The group of the mode that a keypad button edits.
    static QObject *keypadGroup(const ModeBase *mode, KeypadGroup group);

    // plot, overlay: taken over as children (a PlotWidget lays the overlay
    // in itself); mode: not owned, outlives the frame.
    WaveForm(QWidget *parent, QWidget *plot, QWidget *overlay, ModeBase *mode);
    ~WaveForm() override;

    QSize minimumSizeHint() const override;
    // The bandwidth buttons stand on a line of their own below the others.
    bool stripOnTwoLines() const { return m_stripOnTwoLines; }

    QWidget *plotWidget() const { return plot; }
    QWidget *traceWidget() const { return traceOverlay; }
    ModeBase *modeObject() const { return mode; }
    QRect amptAxisRect() const { return m_amptAxisRect; }
    QRect freqAxisRect() const { return m_freqAxisRect; }
    QList<QLabel *> scaleLabelList() const { return scaleLabels; }
    QTimer *wheelTimerObject() { return &wheelTimer; }

    // Pauses (false) or resumes (true) realtime acquisition for a gesture. A
    // resume only ends the pause this frame holds.
    void setRealtimeRunning(bool running);
    bool holdsRealtimePause() const { return bool(m_pause); }

protected slots:
    virtual void showFreq();
    virtual void showAmpt();
    virtual void showBw();
    virtual void showSweep();

private slots:
    void on_refBtn_clicked();
    void on_divBtn_clicked();
    void on_attenBtn_clicked();
    void on_rbwBtn_clicked();
    void on_vbwBtn_clicked();
    void on_startBtn_clicked();
    void on_centerBtn_clicked();
    void on_stopBtn_clicked();
    void on_spanBtn_clicked();
    void on_swpTimeBtn_clicked();
    void on_rbwStepBtn_clicked();
    void sendWheelData();

protected:
    // The instrument's sweep mode has been read (or no hub gates it).
    static bool sweepStateKnown();
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Follows the plot's moves and resizes, which the layout makes after the
    // frame's own resize.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The form's own texts, as built; empties both indicators.
    virtual void retranslateUi();
    // Opens the keypad for a button on the slots keypadSlots() names for it;
    // refreshFromButton: the keypad shows what the group wrote back.
    void openKeypad(QPushButton *button, const QStringList &unitNames,
                    bool refreshFromButton = true);
    void updateAxisRects();

    QTimer wheelTimer;
    QList<QLabel *> scaleLabels;
    QWidget *plot;
    QWidget *traceOverlay;
    ModeBase *mode;

    // The form's widgets.
    QFrame *frame;
    QPushButton *refBtn;
    QPushButton *divBtn;
    QPushButton *attenBtn;
    QLabel *stateRecordPlayLabel;
    QLabel *stateSweepLabel;
    QPushButton *rbwStepBtn;
    QPushButton *rbwBtn;
    QPushButton *vbwBtn;
    QPushButton *startBtn;
    QPushButton *centerBtn;
    QPushButton *stopBtn;
    QPushButton *spanBtn;
    QPushButton *swpTimeBtn;
    QGridLayout *topStripLayout;
    // Start, centre and stop over span and sweep time.
    QGridLayout *lowerStripLayout;
    QHBoxLayout *amplitudeLayout;
    QHBoxLayout *bandwidthLayout;
    QGridLayout *graticuleLayout;
    QHBoxLayout *addPlotLayout;

private:
    void buildForm();
    QPoint framePos(const QPointF &pos) const;
    void finishAxisDrag();
    void fitStrips();
    void layTopStrip(bool twoLines, int lowered);
    QList<QPushButton *> amplitudeButtons() const;
    QList<QPushButton *> bandwidthButtons() const;
    static int lineWidth(const QList<QPushButton *> &buttons);
    int indicatorsWidth() const;
    int twoLinesWidth(int lowered) const;

    QRect m_amptAxisRect;
    QRect m_freqAxisRect;
    std::unique_ptr<RealtimePauseGuard> m_pause;
    GestureEndWatch *gestureEnd;
    // The scale per division and the span as the wheel gesture found them:
    // its commit sends only what differs from them.
    double m_wheelStartDiv = 0.0;
    double m_wheelStartSpan = 0.0;
    bool m_stripOnTwoLines = false;
    // Amplitude buttons on the second line, from the last.
    int m_loweredButtons = 0;
};
