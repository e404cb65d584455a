#pragma once

#include "ui/display/views/waterfall.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QRect>
#include <QTimer>
#include <QVector>

class AnalyseMode;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The spectrogram: the analysis mode's current trace over time, one line per
// sweep on top of a waterfall whose pixels are coloured by level, with a
// colour bar and its level labels on the left. It takes the trace itself on
// a timer that follows the sweep time and draws on the GUI thread.
//
// A line is added for each sweep the trace completes, never by a repaint,
// so exposes, dock moves and pop-ups leave the time axis alone. With the
// hub's realtime stream at hand every completed sweep makes its line as it
// ends; the timer then only paces the repaints.
class TimeSpecForm : public QFrame
{
    Q_OBJECT
public:
    // mode: the spectrum-analysis mode; not owned, outlives the view.
    explicit TimeSpecForm(AnalyseMode *mode, QWidget *parent = nullptr);
    ~TimeSpecForm() override;

    // Set by show and resize, cleared by hide and close, for every view.
    static bool paintEnabled;
    // The colour scale from the reference level down: dark red, red,
    // yellow, green, cyan, blue, dark blue.
    static QList<QColor> scaleColors;

    // The colour of a level x in dBm between the reference level ref and the
    // bottom of the display; black above ref and below bottom.
    static QColor colorOf(double x, double ref, double bottom);
    // With the mode's current reference and bottom level.
    QColor colorOf(double x) const;

    // For each of `width` picture columns the trace point it shows, within
    // [0, traceSize - 1]. A logarithmic axis spreads its decades evenly.
    static QVector<int> columnPoints(int width, int points, int traceSize, double start,
                                     double stop, bool logAxis);

    int lineCount() const { return m_waterfall.lineCount(); }
    const Waterfall &waterfall() const { return m_waterfall; }
    QTimer *timer() { return &m_timer; }
    QList<QLabel *> levelLabels() const { return m_levelLabels; }
    // The memory the picture and the trace copy hold; nothing once the
    // spectrogram is switched off.
    size_t heldBytes() const;
    // Where the colour bar and the picture stand in the view.
    QRect colorBarRect() const;
    QRect pictureRect() const;

public slots:
    void updateTimeSpec();
    void setRefLevel();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onTraceData();

private:
    // One line when the trace has completed a sweep this view has not shown.
    bool takeSweep();
    bool acquiring() const;
    void addLine();
    void releasePicture();
    void drawColorBar(QPainter &painter, const QRect &contents, int x0);

    QTimer m_timer;
    QList<QLabel *> m_levelLabels;
    Waterfall m_waterfall;
    QRect m_contents;
    QVector<double> m_traceCopy;
    AnalyseMode *m_mode;
    QHBoxLayout *m_horizontalLayout;
    QGridLayout *m_tagLabelLayout;
    QVBoxLayout *m_showTimeFrame;
};
