#pragma once

#include <QMainWindow>

class ExpandableWindow;
class QLabel;
class TitleBar;

// The frameless main window, reduced to its title bar with the menus, an
// empty centre and a status bar with the connection and device labels. The
// mode panels and dock hosts join later.
//
// Closing (button or system close) does not close the window at once: it
// asks for quitRequested(), and the application's quit stops the background
// work and then calls closeForQuit().
class AppWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit AppWindow(QWidget *parent = nullptr);

    void switchMode(int mode);
    int currentMode() const;
    // "已连接" / "未连接"; the link type is not shown.
    void setConnectState(bool connected, int linkType);
    void setDeviceInfo(const QString &text);
    void showStatusMessage(const QString &text, int ms);

    // Closes the window for good; being the last window, this ends the event loop.
    void closeForQuit();

    TitleBar *titleBar() const { return m_titleBar; }
    ExpandableWindow *deviceManager() const { return m_deviceManager; }
    // Non-zero while the pointer is over an edge that resizes the window; the
    // title bar does not drag then. This frame has no resize edges yet.
    int resizeRegion() const { return m_resizeRegion; }

public slots:
    // Writes a picture of the window's centre to filePath, the format after
    // its suffix; isWhite inverts the dark display onto a light background.
    void saveImage(QString filePath, bool isWhite);
    void restoreDefaultLayoutSlot();
    // The dock hosts come with the mode interfaces; nothing to hide or show yet.
    void hidePannelsSlot() {}
    void showPannelsSlot() {}
    void onButtonMinClicked();
    void onButtonMaxClicked();
    void onButtonRestoreClicked();

signals:
    void quitRequested();
    // Displacement of a move (new position minus old), for pop-ups that follow.
    void moved(int dx, int dy);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QWidget *createTitleBar();
    void restoreLayout();

    TitleBar *m_titleBar = nullptr;
    ExpandableWindow *m_deviceManager = nullptr;
    int m_resizeRegion = 0;

    QLabel *m_connectLabel = nullptr;
    QLabel *m_deviceLabel = nullptr;
    int m_mode = -1;
    bool m_closing = false;
};
