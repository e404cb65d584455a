#pragma once

#include <QColor>
#include <QWidget>

class PainterSwitchStep;

namespace Ui {
class ButtonStep;
}

// A 24 x 24 key with an up (direction 0) or down arrow that steps a value;
// its background takes the hover colour while the mouse is over it.
class ButtonStep : public QWidget
{
    Q_OBJECT
public:
    ButtonStep(QWidget *parent, int direction);
    ~ButtonStep() override;

    int direction() const { return dir; }
    QWidget *stepWidget() const;

    static void setHoverColor(const QColor &colour);
    static void setNormalColor(const QColor &colour);
    static QColor hoverColor();
    static QColor normalColor();

signals:
    void mousePress(bool up);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintBackground(const QColor &colour);

    int dir;
    PainterSwitchStep *arrow;
    Ui::ButtonStep *ui;
};
