#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QWidget>

class CustomMenu;
class QPixmap;

namespace Ui {
class TitleBar;
}

// The title bar of the frameless main window: logo, the menu buttons, the
// three sweep buttons and the window buttons. Dragging it moves the main
// window, a double click maximises or restores it. It also keeps, for the
// main window, whether the window is maximised and its geometry from before.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit TitleBar(QWidget *parent = nullptr);
    ~TitleBar() override;

    // Colour of the window-button icons, set by the dark theme; invalid (the
    // style's own colours) until then. A bar tints its icons once, when built.
    static void setIconColor(const QColor &colour);
    static QColor iconColor();

    // 0 normal, 1 maximised; 0 hides the restore button, 1 the maximise button.
    void setMaximizedState(int state);
    int maximizedState() const { return m_maximizedState; }
    int previousMaximizedState() const { return m_previousMaximizedState; }

    void storeNormalGeometry(const QPoint &position, const QSize &size);
    void savedNormalGeometry(QPoint &position, QSize &size) const;

    CustomMenu *customMenu() const { return m_customMenu; }

    // The see-through band the window keeps around its visible frame: 20 px
    // on a compositing desktop, none without one.
    void setFrameInset(int inset) { m_frameInset = inset; }
    int frameInset() const { return m_frameInset; }
    // Where a window released at y with that band goes: one pulled above the
    // screen's top comes back until its visible frame's top meets it.
    static int snappedTop(int y, int inset);

signals:
    // Declared for the main window's position slot; dragging moves the window
    // directly, so the bar never emits it.
    void signalPoint(QPoint point);
    void signalButtonMinClicked();
    void signalButtonRestoreClicked();
    void signalButtonMaxClicked();
    void signalButtonCloseClicked();

public slots:
    void onButtonMinClicked();
    void onButtonRestoreClicked();
    void onButtonMaxClicked();
    void onButtonCloseClicked();
    void on_settingMenuBtn_clicked();
    void on_fileMenuBtn_clicked();
    void on_editMenuBtn_clicked();
    void on_modeMenuBtn_clicked();
    void on_helpMenuBtn_clicked();
    void on_presetBtn_clicked();
    void on_continueBtn_clicked();
    void on_singleBtn_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void tintButtonIcons();
    void initConnections();
    void popupMenuBelow(int index, const QWidget *button);
    int resizeRegion() const;
    static QPoint globalPoint(const QMouseEvent *event);

    bool m_dragging = false;
    bool m_doubleClicked = false;
    QPoint m_normalPosition{0, 0};
    QSize m_normalSize{-1, -1};
    int m_lastX = 0;
    int m_lastY = 0;
    int m_maximizedState = 0;
    int m_previousMaximizedState = 0;
    int m_frameInset = 20;
    CustomMenu *m_customMenu = nullptr;
    Ui::TitleBar *ui = nullptr;
};
