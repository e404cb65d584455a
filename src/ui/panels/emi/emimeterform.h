#pragma once

#include <QFont>
#include <QPointer>
#include <QStaticText>
#include <QWidget>

class EMIMeterMeasure;
class EMIMode;

namespace Ui {
class EMIMeterForm;
}

// One meter of the EMI receiver as a vertical bar: the current level
// filled, the highest level as a line, the limit as a red line labelled
// "限制", the highest value above the bar and the current one below it, in
// the mode's display unit and on its amplitude scale. Beside the bar the
// detector's name runs downwards in the meter's colour. The bar repaints
// only when what it shows changed: a reading (its own meter announces it,
// so a reading of one meter never wakes the others or the settings panels),
// a cleared maximum, the limit, the detector or the scale.
// Readings that leave the meter as it was cost no paint, and a meter left
// alone wakes for nothing. Its texts are laid out again only when they
// change. It shows and hides itself as its meter is switched on and off.
class EMIMeterForm : public QWidget
{
    Q_OBJECT
public:
    // The meter is not owned; the hub's EMI mode gives the scale.
    explicit EMIMeterForm(EMIMeterMeasure *meter, QWidget *parent = nullptr);
    ~EMIMeterForm() override;

    // Shown and following its meter's changes.
    bool isRepainting() const;

public slots:
    // Repaints when the meter, its limit or the scale differ from the last paint.
    void refreshIfChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything a paint reads from the meter and the scale.
    struct Shown
    {
        double value = 0.0;
        double maxHold = 0.0;
        bool limitOn = false;
        double limitValue = 0.0;
        int detector = -1;
        int unit = -1;
        double refLevel = 0.0;
        double scaleDiv = 0.0;
        bool linear = false;
        bool operator==(const Shown &other) const;
    };
    Shown currentState() const;
    void writeDetectorName();
    // The detector's name in the meter's colour.
    void writeDetectorColour();
    void onMeasure(bool on);
    // A text laid out once for the font it was last drawn in.
    struct LaidOutText
    {
        QStaticText layout;
        QFont font;
    };
    // Right-aligned and centred in `box`; laid out anew only for a new text
    // or font.
    static void drawCached(QPainter &painter, LaidOutText &cached, const QString &text,
                           const QRectF &box);

    QPointer<EMIMeterMeasure> meter;
    QPointer<EMIMode> mode;
    // The detector whose name the label shows.
    int shownDetector = -1;
    Shown painted;
    bool following = false;
    LaidOutText maxText;
    LaidOutText valueText;
    LaidOutText limitText;
    Ui::EMIMeterForm *ui;
};
