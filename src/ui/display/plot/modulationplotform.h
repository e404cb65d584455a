#pragma once

#include <QTimer>
#include <QWidget>

class DemodMode;
class QLabel;

// The plot of the demodulated waveform: the graticule in the plot widgets'
// grid colour with the current measurement's waveform over it, and the
// vertical scale's top and bottom values in its left corners. It repaints
// from its own timer while it is shown, whether or not a new waveform came,
// so a fast stream never costs more than one repaint a tick and a hidden
// plot costs nothing. It fills no background: the frame's shows through.
class ModulationPlotForm : public QWidget
{
    Q_OBJECT
public:
    // The hub's demodulation mode, which must exist.
    explicit ModulationPlotForm(QWidget *parent = nullptr);
    ~ModulationPlotForm() override;

    QTimer *repaintTimer() { return &m_timer; }
    QLabel *topLabel() const { return amptLabelMax; }
    QLabel *bottomLabel() const { return amptLabelMin; }

private slots:
    void showScale();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildForm();

    int m_interval;
    DemodMode *m_mode;
    QTimer m_timer;
    QWidget *widget = nullptr;
    QLabel *amptLabelMax = nullptr;
    QLabel *amptLabelMin = nullptr;
};
