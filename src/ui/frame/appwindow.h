#pragma once

#include "ui/frame/docks/modeuifactory.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/frame/statustext.h"
#include "ui/frame/titlebar/resizeregionsource.h"

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QString>

class ExpandableWindow;
class MainWindow;
class QStackedLayout;
class QStatusBar;
class QVBoxLayout;
class TitleBar;

// The application's one top-level window: frameless, with a translucent band
// around the visible frame in which it paints its own soft shadow. It is
// moved by its title bar, resized from any edge or corner of the visible
// frame, and maximised and restored by its own title-bar buttons: maximised
// is recorded in the title bar only, the window state stays normal.
//
// Below the title bar it shows one page per mode, the outermost dock host of
// that mode's interface, which the holder builds on the mode's first use.
// Status-bar services write into the current page's status bar.
//
// Closing (button or system close) does not close the window at once: it
// asks for quitRequested(), and the application's quit stops the background
// work and then calls closeForQuit().
class AppWindow : public QMainWindow, public ResizeRegionSource
{
    Q_OBJECT
public:
    // Width of the translucent band, where the shadow is painted and from
    // whose inner edge the resize bands are measured.
    static constexpr int shadowInset = 20;
    static constexpr int minWindowWidth = 1000;
    static constexpr int minWindowHeight = 560;

    // Regions under the pointer: which edges a drag moves.
    enum Region
    {
        NoRegion = 0,
        Top = 1,
        Right = 2,
        Left = 3,
        Bottom = 4,
        BottomLeft = 5,
        TopLeft = 6,
        TopRight = 7,
        BottomRight = 8
    };

    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

    // The window's size at the last show or resize, for code that lays out
    // pictures to the screen (sweep recording).
    static int windowWidth();
    static int windowHeight();

    // Builds the mode's interface on first use and shows its page; a mode
    // without an interface (1, 4) keeps the page in view.
    void switchMode(int mode);
    int currentMode() const { return m_mode; }
    // Adds the page to the page stack the first time and makes it current.
    void showModeWindow(QWidget *page);
    QWidget *currentPage() const;
    int pageCount() const;

    // "已连接" / "未连接" in the current page's status bar; the link type is
    // not shown. Kept, so a page shown later says the same.
    void setConnectState(bool connected, int linkType = 0);
    void setDeviceInfo(const QString &text);
    void showStatusMessage(const QString &text, int ms);
    void showStatusMessage(StatusText text, int ms);
    // The current page's status bar; null while no mode has a page.
    QStatusBar *modeStatusBar() const;

    // Closes the window for good; being the last window, this ends the event loop.
    void closeForQuit();

    SpectrumUI *spectrumUI() { return &m_spectrumUI; }
    TitleBar *titleBar() const { return m_titleBar; }
    ExpandableWindow *deviceManager() const { return m_deviceManager; }
    // Non-zero while the pointer is over an edge that resizes the window; the
    // title bar does not drag then.
    int resizeRegion() const override { return m_resizeRegion; }
    // False without a compositing desktop: no band, no shadow, the frame
    // fills the window.
    bool hasShadowBand() const { return m_inset > 0; }
    int inset() const { return m_inset; }

    // Which region the global pointer position lies in; sets the region and
    // the cursor and answers true on a match. Does nothing while resizing.
    bool updateEdgeRegion(const QPoint &globalPos);
    // Moves the edges of the current region by the pointer offset; the
    // distances are those of the pointer to the visible frame's edges.
    void resizeFromEdge(int dTop, int dBottom, int dLeft, int dRight);
    // Placed by firstGeometry on the screen the window opens on; a screen
    // smaller than the least window size lowers that size to fit it.
    void centerOnScreen();
    // 0.85 of the desktop's width, 0.55 of that as height, never below the
    // least window size, never beyond the desktop, centred on it.
    static QRect firstGeometry(const QRect &desktop, const QSize &least);

public slots:
    // Writes a picture of the current mode's trace display to filePath, the
    // format after its suffix; isWhite inverts the dark display onto a light
    // background.
    void saveImage(QString filePath, bool isWhite);
    // Back to the window geometry and the dock layouts captured at the first show.
    void restoreDefaultLayoutSlot();
    void hidePannelsSlot();
    void showPannelsSlot();
    void winPosChange(QPoint point);
    void onButtonMinClicked();
    void onButtonRestoreClicked();
    void onButtonMaxClicked();
    void onButtonCloseClicked();
    void onActivateWindow();

signals:
    void quitRequested();
    // Displacement of a move (new position minus old), for pop-ups that follow.
    void moved(int dx, int dy);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void connectTitleBar();
    bool restoreLayout();
    bool applyStoredLayout(const char *group);
    void saveDefaultLayout();
    void saveModeDefaultLayout();
    QString modeDefaultName(const char *host) const;
    void saveCloseLayout();
    // Only while closing: may move the hidden window back to its normal place.
    QByteArray normalGeometryForNextStart();
    void hoverStep(const QPoint &globalPos);
    QRect visibleFrame() const;
    bool isMaximizedInTitleBar() const;
    void setBandShown(bool shown);
    MainWindow *currentMainWindow() const;
    void applyStatusLabels();
    void carryStatusMessage();
    void retranslateStatusMessage();

    int m_inset = shadowInset;
    bool m_pressed = false;
    bool m_resizing = false;
    // Saved geometry was restored, or the window was centred once: later
    // shows (coming back from minimised) keep the geometry they find.
    bool m_placed = false;
    // Closed maximised last time: maximised again at the first show.
    bool m_maximizeAtFirstShow = false;
    bool m_defaultCaptured = false;
    QSet<int> m_defaultCapturedModes;
    bool m_closing = false;
    QPoint m_lastPos;
    QPoint m_offset;
    int m_resizeRegion = NoRegion;
    int m_mode = -1;
    bool m_connected = false;
    // The last transient status message and when it ends, so a page shown
    // while it is still due (a connection that switches the mode) shows it
    // too, and a language change while it is shown says it again.
    StatusText m_statusMessage;
    QString m_statusMessageShown;
    QDeadlineTimer m_statusMessageEnd;
    QString m_deviceInfo;

    QMap<QWidget *, int> m_pageIndexes;
    QStackedLayout *m_pageStack = nullptr;
    SpectrumUI m_spectrumUI;
    TitleBar *m_titleBar = nullptr;
    ExpandableWindow *m_deviceManager = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QWidget *m_titleWidget = nullptr;
    QWidget *m_pageArea = nullptr;
};
