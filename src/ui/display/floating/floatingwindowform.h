#pragma once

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

    static const QString selectedButtonStyle;
    static const QString plainButtonStyle;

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
    bool dragging = false;
    AnalyseTraceWidget *traceWidget = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *currentButton = nullptr;
    QMap<int, QPushButton *> pageButtons;
    FloatingStackedForm *pages = nullptr;
    Ui::FloatingWindowForm *ui;
};
