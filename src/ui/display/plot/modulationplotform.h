#pragma once

#include <QTimer>
#include <QWidget>

class DemodMode;
class QLabel;

// The plot of the demodulated waveform: the graticule in the plot widgets'
// grid colour with the current measurement's waveform over it, the vertical
// scale's top and bottom values in a band at its left, and a note while the
// trigger waits. It repaints when there is something new to show (a
// waveform taken, the trigger waiting or firing, an axis or the type
// changed), at most once a display refresh, so a fast stream costs one
// repaint a refresh and a held or idle page costs nothing. It fills no
// background: the frame's shows through.
class ModulationPlotForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's demodulation mode, which must exist.
    explicit ModulationPlotForm(QWidget *parent = nullptr);
    ~ModulationPlotForm() override;

    // Runs from a change to the repaint it is owed.
    QTimer *repaintTimer() { return &m_timer; }
    QLabel *topLabel() const { return amptLabelMax; }
    QLabel *bottomLabel() const { return amptLabelMin; }
    // The trigger waiting note as painted, empty when the trigger is not waiting.
    QString waitingText() const;
    // Where the graticule and the waveform are painted: right of the band
    // that holds the scale labels, as wide as the longer of them needs.
    QRect plotArea() const;

signals:
    // The graticule starts `width` pixels from the plot's left edge now.
    void labelBandChanged(int width);

private slots:
    void showScale();
    void scheduleRepaint();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    int labelBandWidth() const;
    void fitLabelBand();

    int m_interval;
    bool m_painting = false;
    DemodMode *m_mode;
    QTimer m_timer;
    QWidget *widget = nullptr;
    QLabel *amptLabelMax = nullptr;
    QLabel *amptLabelMin = nullptr;
};
