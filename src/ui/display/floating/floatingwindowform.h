#pragma once

#include <QColor>
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QWidget>

class AnalyseTraceWidget;
class FloatingStackedForm;
class QPushButton;

namespace Ui {
class FloatingWindowForm;
}

// The small tool window the user calls up over the analysis plot: a move
// bar and seven page buttons; pointing at a button opens its quick
// measurement page beside the window. The window never leaves the plot's
// rectangle on screen and travels with the main window.
class FloatingWindowForm : public QWidget
{
    Q_OBJECT
    // The frame around the buttons and the mark of the chosen one, and the
    // ground under the buttons: each style sheet sets its own.
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(QColor groundColor READ groundColor WRITE setGroundColor)
public:
    explicit FloatingWindowForm(QWidget *parent = nullptr);
    ~FloatingWindowForm() override;

    // The overlay whose rectangle on screen bounds every move; not owned.
    void setTraceWidget(AnalyseTraceWidget *overlay);
    // global: the press point on screen; local: the same point on the
    // overlay; area: the overlay's geometry (only its size counts). Opens
    // up or to the left where the window would run past the overlay, and
    // reopens the page chosen last.
    void showAt(QPoint global, QPoint local, QRect area);
    void closeWithPage();
    FloatingStackedForm *pageForm() const { return pages; }

    bool isDragging() const { return dragging; }
    QPushButton *pageButton(int index) const { return pageButtons.value(index); }
    QPushButton *moveBar() const;

    // The chosen button's sheet: a bar in the frame's colour on its right.
    QString selectedButtonStyle() const;
    static const QString plainButtonStyle;

    QColor frameColor() const { return frameColour; }
    void setFrameColor(const QColor &colour);
    QColor groundColor() const { return groundColour; }
    void setGroundColor(const QColor &colour);

public slots:
    void on_moveBtn_pressed();
    void moveOffset(int dx, int dy);
    void closeFloating();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void moveClamped(QPointF target);
    int pageTop(int buttonTop, int pageHeight) const;
    void setPageButtonsTracking(bool on);
    void installPageButtonFilters();
    void markSelected(QPushButton *button, bool on);
    void hidePage();
    bool closesOnEscape() const;
    void showPage(QPushButton *button);
    void retranslate();

    int frameInset = 9;
    QColor frameColour{0xD1, 0x96, 0x18};
    QColor groundColour{0x27, 0x2C, 0x2E};
    bool dragging = false;
    AnalyseTraceWidget *traceWidget = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *currentButton = nullptr;
    QMap<int, QPushButton *> pageButtons;
    FloatingStackedForm *pages = nullptr;
    Ui::FloatingWindowForm *ui;
};
