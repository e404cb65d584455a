#pragma once

#include <QPointer>
#include <QWidget>

class EMIMeterMeasure;
class EMIMode;
class QTimer;

namespace Ui {
class EMIMeterForm;
}

// One meter of the EMI receiver as a vertical bar: the current level
// filled, the highest level as a line, the limit as a red line labelled
// "限制", the highest value above the bar and the current one below it, in
// the mode's display unit and on its amplitude scale. Beside the bar the
// detector's name runs downwards in the meter's colour. While it is shown
// the bar repaints from its own 5 ms timer and reads the meter at each
// paint: readings reach it without signals. It shows and hides itself as
// its meter is switched on and off.
class EMIMeterForm : public QWidget
{
    Q_OBJECT
public:
    // The meter is not owned; the hub's EMI mode gives the scale.
    explicit EMIMeterForm(EMIMeterMeasure *meter, QWidget *parent = nullptr);
    ~EMIMeterForm() override;

    bool isRepainting() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void writeDetectorName();
    void onMeasure(bool on);

    QPointer<EMIMeterMeasure> meter;
    QPointer<EMIMode> mode;
    // The detector whose name the label shows.
    int shownDetector = -1;
    QTimer *repaintTimer;
    Ui::EMIMeterForm *ui;
};
