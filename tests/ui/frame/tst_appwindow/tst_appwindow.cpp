/*
 * Checks the frameless main window: resizing at its edges, maximising, saved and default layouts,
 * pages per mode, status texts, picture saving and the shadow band around it. Each test function
 * and data row gets a new window from makeWindow(), with fake mode interfaces, its own settings
 * file, a recorder for message requests and a compositor probe with a fixed answer. These helpers
 * are put in place before the window is built and taken away after it is gone. Mouse and hover
 * events are sent straight to the window in global coordinates, so results do not depend on a real
 * pointer. Tests that need "the next start" close the window and build another on the same
 * settings.
 */
#include "core/platform/compositorprobe.h"
#include "core/platform/settingsstore.h"
#include "core/style/appstyle.h"
#include "fakemodeui.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/docks/centerwindow.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Answers the compositor question with a set value, so the shadow band does not depend on the
// machine running the tests.
class FixedCompositor : public CompositorProbe
{
public:
    // Set this before building a window; noCompositorNoBand() drops its window and builds a new
    // one after changing it.
    bool compositing = true;
    bool isCompositing() const override { return compositing; }
};

// Delivers the event to the window itself, not to the child under the point, and returns after it
// was handled. `button` is the one that changed, Qt::NoButton for a move, and `buttons` those
// still held afterwards.
void sendMouse(QWidget *window, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, window->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// The width of the shadow band as the layout sees it: 20 px on each side in the normal state, and
// zero when maximised or without a compositor.
QMargins bandMargins(const AppWindow &window)
{
    return window.findChild<QLayout *>(QStringLiteral("mainVerticalLayout"))->contentsMargins();
}

QString readText(const QString &group, const QString &key)
{
    return SettingsStore::read(group, key).toString();
}

} // namespace

// Makes the cursor shape usable as a type for test table columns. The macro has to stand in the
// global namespace and before the first use of the type.
Q_DECLARE_METATYPE(Qt::CursorShape)

class TestAppWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void edgeRegions_data();
    void edgeRegions();
    void noEdgeTestWhileResizing();
    void dragResizes_data();
    void dragResizes();
    void hoverSetsAndClearsTheCursor();
    void maximisedIgnoresEdges();
    void maximiseCoversTheDesktopAndRestores();
    void minimiseAndRestoreKeepTheFrameState();
    void firstShowCentresWithoutSavedGeometry();
    void firstGeometryFitsTheDesktop_data();
    void firstGeometryFitsTheDesktop();
    void savedGeometryTakesEffect_data();
    void savedGeometryTakesEffect();
    void restoreDefaultThenMaximiseStaysMaximised();
    void restoreDefaultWhileMaximisedGoesBackToNormal();
    void defaultLayoutIsEachModesOwn();
    void showPannelsLeavesAVisibleDockAlone();
    void layoutGroupsWritten_data();
    void layoutGroupsWritten();
    void pagesPerMode();
    void statusServicesWriteTheCurrentPage();
    void languageChangeRetranslatesTheDocks();
    void languageChangeRewritesTheStatusLabels();
    void saveImageFormats_data();
    void saveImageFormats();
    void saveImageWithBadSuffixWarns();
    void quickSaveWritesThePicture();
    void manageEntryShowsTheDeviceManager();
    void shadowBandAlphas_data();
    void shadowBandAlphas();
    void noCompositorNoBand();
    void pictures();

private:
    // Returns a new window that the caller owns, already switched to mode 0.
    AppWindow *makeWindow();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessageSink> m_messages;
    // Handed out by address while a test runs. It is declared before m_window, so members are
    // destroyed in an order that removes the window first.
    FixedCompositor m_compositor;
    std::unique_ptr<AppWindow> m_window;
};

void TestAppWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Comes before makeWindow(), so the window starts with empty settings and cannot reach those
    // of a real installation.
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("Setting.ini")));
    m_messages = std::make_unique<RecordingMessageSink>();
    m_compositor.compositing = true;
    // Only the address of a member is passed on; cleanup() takes it back by installing nullptr.
    CompositorProbe::install(&m_compositor);
    m_window.reset(makeWindow());
}

void TestAppWindow::cleanup()
{
    // The window goes first, while the probe, the message recorder and the settings folder it may
    // still use are in place.
    m_window.reset();
    CompositorProbe::install(nullptr);
    m_messages.reset();
    m_dir.reset();
}

AppWindow *TestAppWindow::makeWindow()
{
    auto *window = new AppWindow;
    // The factory must be in place before the first switchMode(), which builds the page for mode
    // 0. Tests cast currentUI() to FakeModeUI on the strength of this.
    window->spectrumUI()->setFactory(std::make_unique<FakeModeUiFactory>());
    window->switchMode(0);
    return window;
}

// Window (100, 100) 1200 x 700 with the 20 px band: the visible frame runs
// from (120, 120) to (1279, 779).
void TestAppWindow::edgeRegions_data()
{
    // The bands are not quite symmetrical. Right and bottom reach from 4 px inside the visible
    // edge to 3 px outside it, 1275 to 1282 around 1279. Left has the same reach, 117 to 124
    // around 120, while top covers 118 to 125.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("hit");
    // Numbers seen here: 0 none, 1 top, 2 right, 3 left, 4 bottom, 5 bottom-left, 6 top-left, 7
    // top-right, 8 bottom-right.
    QTest::addColumn<int>("region");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::newRow("bottom-right") << QPoint(1279, 779) << true << 8 << Qt::SizeFDiagCursor;
    QTest::newRow("bottom-right outer") << QPoint(1282, 782) << true << 8 << Qt::SizeFDiagCursor;
    QTest::newRow("top-right") << QPoint(1279, 118) << true << 7 << Qt::SizeBDiagCursor;
    QTest::newRow("top-right lowest") << QPoint(1279, 125) << true << 7 << Qt::SizeBDiagCursor;
    QTest::newRow("right below top band") << QPoint(1279, 126) << true << 2 << Qt::SizeHorCursor;
    QTest::newRow("right inner limit") << QPoint(1275, 400) << true << 2 << Qt::SizeHorCursor;
    QTest::newRow("right outer limit") << QPoint(1282, 400) << true << 2 << Qt::SizeHorCursor;
    QTest::newRow("past right band") << QPoint(1283, 400) << false << 0 << Qt::ArrowCursor;
    QTest::newRow("inside right band") << QPoint(1274, 400) << false << 0 << Qt::ArrowCursor;
    QTest::newRow("top-left") << QPoint(118, 120) << true << 6 << Qt::SizeFDiagCursor;
    // The corner reaches one pixel further in than the left band: x = 125 is a hit here but a miss
    // at half height, as the "inside left band" row shows.
    QTest::newRow("top-left inner") << QPoint(125, 125) << true << 6 << Qt::SizeFDiagCursor;
    // One pixel further out than the corner band reaches: the left edge.
    QTest::newRow("left of top-left corner") << QPoint(117, 120) << true << 3 << Qt::SizeHorCursor;
    QTest::newRow("bottom-left") << QPoint(118, 779) << true << 5 << Qt::SizeBDiagCursor;
    QTest::newRow("bottom") << QPoint(600, 775) << true << 4 << Qt::SizeVerCursor;
    QTest::newRow("bottom outer limit") << QPoint(600, 782) << true << 4 << Qt::SizeVerCursor;
    QTest::newRow("past bottom band") << QPoint(600, 783) << false << 0 << Qt::ArrowCursor;
    QTest::newRow("left outer limit") << QPoint(117, 400) << true << 3 << Qt::SizeHorCursor;
    QTest::newRow("left inner limit") << QPoint(124, 400) << true << 3 << Qt::SizeHorCursor;
    QTest::newRow("past left band") << QPoint(116, 400) << false << 0 << Qt::ArrowCursor;
    QTest::newRow("inside left band") << QPoint(125, 400) << false << 0 << Qt::ArrowCursor;
    QTest::newRow("top") << QPoint(600, 118) << true << 1 << Qt::SizeVerCursor;
    QTest::newRow("top inner limit") << QPoint(600, 125) << true << 1 << Qt::SizeVerCursor;
    QTest::newRow("past top band") << QPoint(600, 117) << false << 0 << Qt::ArrowCursor;
    QTest::newRow("middle") << QPoint(600, 400) << false << 0 << Qt::ArrowCursor;
}

void TestAppWindow::edgeRegions()
{
    QFETCH(QPoint, point);
    QFETCH(bool, hit);
    QFETCH(int, region);
    QFETCH(Qt::CursorShape, cursor);
    // Set on a window that was never shown, so the placing done at the first show cannot shift the
    // points of the table.
    m_window->setGeometry(100, 100, 1200, 700);
    // One call does all three things: it returns whether the point is on an edge, stores the
    // region and sets the cursor.
    QCOMPARE(m_window->updateEdgeRegion(point), hit);
    QCOMPARE(m_window->resizeRegion(), region);
    QCOMPARE(m_window->cursor().shape(), cursor);
}

void TestAppWindow::noEdgeTestWhileResizing()
{
    m_window->setGeometry(100, 100, 1200, 700);
    const QPoint right(1279, 400);
    // The press on the right band fixes region 2 for the whole drag.
    sendMouse(m_window.get(), QEvent::MouseButtonPress, right, Qt::LeftButton, Qt::LeftButton);
    sendMouse(m_window.get(), QEvent::MouseMove, right + QPoint(10, 0), Qt::NoButton,
              Qt::LeftButton);
    // The region is frozen for the drag, even over another band.
    QVERIFY(!m_window->updateEdgeRegion(QPoint(600, 118)));
    QCOMPARE(m_window->resizeRegion(), 2);
    sendMouse(m_window.get(), QEvent::MouseButtonRelease, right + QPoint(10, 0), Qt::LeftButton,
              Qt::NoButton);
    // The same point that was refused during the drag now counts as the top edge, so the release
    // has ended the freeze. The window grew only to the right, so the top band is still where it
    // was.
    QVERIFY(m_window->updateEdgeRegion(QPoint(600, 118)));
    QCOMPARE(m_window->resizeRegion(), 1);
}

void TestAppWindow::dragResizes_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QPoint>("press");
    // Pointer moves relative to the one before, not to the press. In "right outwards", {30, 0} and
    // {20, 5} end 50 px to the right, giving a width of 1250; the 5 px downwards mean nothing to
    // the right edge.
    QTest::addColumn<QList<QPoint>>("steps");
    QTest::addColumn<QRect>("expected");
    const QRect normal(100, 100, 1200, 700);
    // Visible frame of `normal`: (120, 120) to (1279, 779).
    QTest::newRow("right outwards")
        << normal << QPoint(1279, 400) << QList<QPoint>{{30, 0}, {20, 5}} << QRect(100, 100, 1250, 700);
    QTest::newRow("bottom outwards")
        << normal << QPoint(600, 779) << QList<QPoint>{{0, 40}} << QRect(100, 100, 1200, 740);
    // The opposite edge stays put: the top moves from 100 to 75 and the height grows by the same
    // 25 px, so the bottom remains at 800.
    QTest::newRow("top upwards")
        << normal << QPoint(600, 120) << QList<QPoint>{{0, -25}} << QRect(100, 75, 1200, 725);
    QTest::newRow("left outwards")
        << normal << QPoint(120, 400) << QList<QPoint>{{-30, 0}} << QRect(70, 100, 1230, 700);
    QTest::newRow("bottom-right outwards")
        << normal << QPoint(1279, 779) << QList<QPoint>{{10, 20}} << QRect(100, 100, 1210, 720);
    QTest::newRow("top-left outwards")
        << normal << QPoint(120, 120) << QList<QPoint>{{-10, -20}} << QRect(90, 80, 1210, 720);
    // Never below the minimum size, however far the corner is pulled in.
    QTest::newRow("bottom-right far inwards")
        << normal << QPoint(1279, 779) << QList<QPoint>{{-500, -500}} << QRect(100, 100, 1000, 560);
    // Visible width 1060: the left edge follows while the pointer stays more
    // than 1000 px from the visible right edge, then stops; the window is
    // not pushed along.
    QTest::newRow("left edge stops at the minimum")
        << QRect(100, 100, 1100, 700) << QPoint(120, 400) << QList<QPoint>{{30, 0}, {40, 0}, {40, 0}}
        << QRect(130, 100, 1070, 700);
    // The visible bottom edge is at row 699. With the pointer at 130 there are 569 px left, more
    // than the least 560, so the top follows to 110. At 160 only 539 px would be left, so that
    // move changes nothing.
    QTest::newRow("top edge stops at the minimum")
        << QRect(100, 100, 1200, 620) << QPoint(600, 120) << QList<QPoint>{{0, 10}, {0, 30}}
        << QRect(100, 110, 1200, 610);
}

void TestAppWindow::dragResizes()
{
    QFETCH(QRect, start);
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, steps);
    QFETCH(QRect, expected);
    m_window->setGeometry(start);
    // Makes sure the start was taken as given; Qt would enlarge a geometry below the minimum size,
    // and the expected result would then mean something else.
    QCOMPARE(m_window->geometry(), start);
    sendMouse(m_window.get(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    QPoint pointer = press;
    // In the "left edge" row the pointer goes from 120 to 150, 190 and 230, with the visible right
    // edge at 1179. At 150 the distance is 1029, so the left edge moves to 130. At 190 it is 989,
    // so the edge stops there with the window 1070 px wide.
    for (const QPoint &step : steps) {
        pointer += step;
        sendMouse(m_window.get(), QEvent::MouseMove, pointer, Qt::NoButton, Qt::LeftButton);
    }
    sendMouse(m_window.get(), QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(m_window->geometry(), expected);
    // A drag must respect the minimum size without changing it.
    QCOMPARE(m_window->minimumSize(), QSize(1000, 560));
}

void TestAppWindow::hoverSetsAndClearsTheCursor()
{
    // Placed after the first show, which centres the window.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->setGeometry(100, 100, 1200, 700);
    // Hover events carry positions local to the widget, so the global points of the bands have to
    // be converted first.
    const QPoint overRight = m_window->mapFromGlobal(QPoint(1279, 400));
    QHoverEvent onBand(QEvent::HoverMove, overRight, QPoint(600, 300));
    QApplication::sendEvent(m_window.get(), &onBand);
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    QCOMPARE(m_window->resizeRegion(), 2);
    const QPoint middle = m_window->mapFromGlobal(QPoint(600, 400));
    // Leaving the band has to undo both effects, otherwise the resize cursor would stay on over
    // the contents.
    QHoverEvent offBand(QEvent::HoverMove, middle, overRight);
    QApplication::sendEvent(m_window.get(), &offBand);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(m_window->resizeRegion(), 0);
}

void TestAppWindow::maximisedIgnoresEdges()
{
    // Lowered so that the minimum cannot be what stops a resize: if the drag below did work,
    // shrinking by 50 px would be allowed and the geometry would change.
    m_window->setMinimumSize(300, 200);
    m_window->setGeometry(100, 100, 1200, 700);
    m_window->onButtonMaxClicked();
    const QRect maximised = m_window->geometry();
    // One pixel inside the bottom-right corner, a place where a window in the normal state without
    // a band would start a resize.
    const QPoint corner = maximised.bottomRight() - QPoint(1, 1);
    sendMouse(m_window.get(), QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    sendMouse(m_window.get(), QEvent::MouseMove, corner - QPoint(50, 50), Qt::NoButton,
              Qt::LeftButton);
    sendMouse(m_window.get(), QEvent::MouseButtonRelease, corner - QPoint(50, 50), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(m_window->resizeRegion(), 0);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(m_window->geometry(), maximised);
}

// The off-screen desktop is 800 x 600, smaller than the window's minimum.
void TestAppWindow::maximiseCoversTheDesktopAndRestores()
{
    m_window->setMinimumSize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Set after the show, because the first show places the window by itself.
    m_window->setGeometry(80, 60, 700, 400);
    TitleBar *bar = m_window->titleBar();
    bar->findChild<QPushButton *>(QStringLiteral("buttonMax"))->click();
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(bar->maximizedState(), 1);
    QCOMPARE(m_window->geometry(), desktop.adjusted(-3, -3, 3, 3));
    // Maximising is done through the geometry alone; Qt's own window state stays untouched, which
    // is why the title bar's number is the one to ask.
    QCOMPARE(m_window->windowState(), Qt::WindowNoState);
    // Maximised, the band is taken away so that the contents reach the window's edges.
    QCOMPARE(bandMargins(*m_window), QMargins());
    QWidget *page = m_window->currentPage();
    // The page gets its new width from the layout, which may need the event loop, hence the wait.
    // A page as wide as the window proves that no margin is left.
    QTRY_COMPARE_WITH_TIMEOUT(page->width(), m_window->width(), 10000);

    bar->findChild<QPushButton *>(QStringLiteral("buttonRestore"))->click();
    QCOMPARE(bar->maximizedState(), 0);
    QCOMPARE(m_window->geometry(), QRect(80, 60, 700, 400));
    QCOMPARE(bandMargins(*m_window), QMargins(20, 20, 20, 20));
}

// Minimised and brought back, the window gets a show event again; it must
// neither re-centre nor lose its maximised frame.
void TestAppWindow::minimiseAndRestoreKeepTheFrameState()
{
    m_window->setMinimumSize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->setGeometry(80, 60, 700, 400);
    m_window->onButtonMaxClicked();
    const QRect maximised = m_window->geometry();

    // Tested with a mask, since the minimised flag may be combined with others in the window
    // state.
    m_window->onButtonMinClicked();
    QVERIFY(m_window->windowState() & Qt::WindowMinimized);
    // Hiding and showing again makes a second show event certain, even where minimising alone
    // gives none.
    m_window->hide();
    m_window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->geometry(), maximised);
    QCOMPARE(m_window->titleBar()->maximizedState(), 1);
    QCOMPARE(bandMargins(*m_window), QMargins());

    // The same holds in the normal state: the window comes back where it was restored to, not at
    // the place of a first show.
    m_window->onButtonRestoreClicked();
    m_window->hide();
    m_window->show();
    QCOMPARE(m_window->geometry(), QRect(80, 60, 700, 400));
}

// The off-screen desktop (800x600) is narrower than the least window size:
// the window still opens whole on it.
void TestAppWindow::firstShowCentresWithoutSavedGeometry()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QRect desktop = m_window->screen()->availableGeometry();
    QVERIFY2(desktop.contains(m_window->geometry()),
             qPrintable(QStringLiteral("window at %1,%2 %3x%4 on a desktop of %5x%6")
                            .arg(m_window->x())
                            .arg(m_window->y())
                            .arg(m_window->width())
                            .arg(m_window->height())
                            .arg(desktop.width())
                            .arg(desktop.height())));
    // The placed geometry must be what the static calculation gives for this desktop and minimum,
    // so the table of the next test also speaks for the real window.
    QCOMPARE(m_window->geometry(), AppWindow::firstGeometry(desktop, m_window->minimumSize()));
    // These static values tell the size of the window just placed, not fixed defaults.
    QCOMPARE(AppWindow::windowWidth(), m_window->width());
    QCOMPARE(AppWindow::windowHeight(), m_window->height());
}

void TestAppWindow::firstGeometryFitsTheDesktop_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("placed");
    // 0.85 of 1024 is below the least width: the least size, centred.
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QRect(12, 104, 1000, 560);
    QTest::newRow("1024x768, task bar below") << QRect(0, 0, 1024, 728) << QRect(12, 84, 1000, 560);
    // The width is 0.85 of 1360, which is 1156, and the height about 0.55 of that, 635. Half of
    // what is left over, rounded down, gives the corner: (1360 - 1156) / 2 = 102 and (768 - 635) /
    // 2 = 66.
    QTest::newRow("1360x768") << QRect(0, 0, 1360, 768) << QRect(102, 66, 1156, 635);
    QTest::newRow("1920x1040") << QRect(0, 0, 1920, 1040) << QRect(144, 71, 1632, 897);
    // Wide and low: the height the width asks for is more than there is.
    QTest::newRow("2560x720") << QRect(0, 0, 2560, 720) << QRect(192, 0, 2176, 720);
    // The second screen, right of a first one and below its top.
    QTest::newRow("second screen") << QRect(1920, 200, 1024, 768) << QRect(1932, 304, 1000, 560);
    // Narrower than the least size: as wide as the desktop.
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QRect(0, 20, 800, 560);
}

void TestAppWindow::firstGeometryFitsTheDesktop()
{
    QFETCH(QRect, desktop);
    QFETCH(QRect, placed);
    const QRect first = AppWindow::firstGeometry(
        desktop, QSize(AppWindow::minWindowWidth, AppWindow::minWindowHeight));
    QCOMPARE(first, placed);
    // Holds for each desktop in the table, including the one narrower than the minimum and the one
    // that does not start at (0, 0).
    QVERIFY(desktop.contains(first));
}

void TestAppWindow::savedGeometryTakesEffect_data()
{
    QTest::addColumn<bool>("maximisedAtClose");
    QTest::newRow("closed in the normal state") << false;
    // The next start opens the window maximised again, and un-maximising
    // takes it where it was before it was maximised, not to a normal window
    // covering the desktop.
    QTest::newRow("closed while maximised") << true;
}

void TestAppWindow::savedGeometryTakesEffect()
{
    QFETCH(bool, maximisedAtClose);
    m_window->setGeometry(50, 70, 1100, 650);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Set a second time because the first show may have placed the window elsewhere; this is the
    // geometry that has to be saved.
    m_window->setGeometry(50, 70, 1100, 650);
    if (maximisedAtClose) {
        m_window->onButtonMaxClicked();
        QVERIFY(m_window->geometry() != QRect(50, 70, 1100, 650));
    }
    // Stores the layout as a real quit does; the next window reads it from the same settings file.
    m_window->closeForQuit();
    // The old window is destroyed first. Calling reset(makeWindow()) straight away would build the
    // new one while the old one still existed.
    m_window.reset();

    m_window.reset(makeWindow());
    // The off-screen desktop is smaller than the window's minimum.
    m_window->setMinimumSize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    TitleBar *bar = m_window->titleBar();
    // The maximised state itself is stored, not only the geometry.
    QCOMPARE(bar->maximizedState(), maximisedAtClose ? 1 : 0);
    if (maximisedAtClose) {
        QCOMPARE(m_window->geometry(),
                 QGuiApplication::primaryScreen()->availableGeometry().adjusted(-3, -3, 3, 3));
        QCOMPARE(bandMargins(*m_window), QMargins());
        QVERIFY(bar->findChild<QPushButton *>(QStringLiteral("buttonRestore"))->isVisible());
        // Un-maximising in the new window has to lead to the normal geometry that the earlier
        // window held before it was maximised.
        bar->findChild<QPushButton *>(QStringLiteral("buttonRestore"))->click();
        QCOMPARE(bar->maximizedState(), 0);
    }
    // Both rows meet here: closed normal or closed maximised, the normal geometry is the same.
    QCOMPARE(m_window->geometry(), QRect(50, 70, 1100, 650));
    // Closed in the normal state now, the start after opens it normal.
    m_window->closeForQuit();
    m_window.reset(makeWindow());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->titleBar()->maximizedState(), 0);
    QCOMPARE(m_window->geometry(), QRect(50, 70, 1100, 650));
}

void TestAppWindow::restoreDefaultThenMaximiseStaysMaximised()
{
    m_window->setMinimumSize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The geometry after the first show is what the default layout goes back to.
    const QRect captured = m_window->geometry();
    m_window->setGeometry(30, 40, 650, 420);
    m_window->restoreDefaultLayoutSlot();
    QCOMPARE(m_window->geometry(), captured);

    m_window->onButtonMaxClicked();
    // Runs whatever the layout reset left queued. A late geometry change would undo the
    // maximising, and would show up in the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(m_window->titleBar()->maximizedState(), 1);
    QCOMPARE(m_window->geometry(),
             QGuiApplication::primaryScreen()->availableGeometry().adjusted(-3, -3, 3, 3));
}

void TestAppWindow::restoreDefaultWhileMaximisedGoesBackToNormal()
{
    m_window->setMinimumSize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QRect captured = m_window->geometry();
    m_window->setGeometry(30, 40, 650, 420);
    m_window->onButtonMaxClicked();
    // Called while maximised on purpose: the reset has to leave that state completely, with
    // button, geometry and band, and not just resize the window.
    m_window->restoreDefaultLayoutSlot();
    QCOMPARE(m_window->titleBar()->maximizedState(), 0);
    QVERIFY(m_window->findChild<QPushButton *>(QStringLiteral("buttonMax"))->isVisible());
    QCOMPARE(m_window->geometry(), captured);
    QCOMPARE(bandMargins(*m_window), QMargins(20, 20, 20, 20));
    // Safe to cast because FakeModeUiFactory creates a FakeModeUI for each mode it is asked for.
    auto *ui = static_cast<FakeModeUI *>(m_window->spectrumUI()->currentUI());
    QVERIFY(ui->restoreVisibilityCalls > 0);
}

// "默认布局" in another mode brings that mode's docks back as they were when
// its page was first shown, not the analysis page's arrangement.
void TestAppWindow::defaultLayoutIsEachModesOwn()
{
    auto *analysis = static_cast<FakeModeUI *>(m_window->spectrumUI()->currentUI());
    QDockWidget *analysisSide = analysis->dockByName(QStringLiteral("SideForm"));
    QVERIFY(analysisSide);
    // Done before the first show, so that the floating dock becomes part of the default layout of
    // mode 0. This makes that default different from the one of mode 3.
    analysisSide->setFloating(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    m_window->switchMode(3);
    auto *emi = static_cast<FakeModeUI *>(m_window->spectrumUI()->currentUI());
    QVERIFY(emi != analysis);
    QDockWidget *emiSide = emi->dockByName(QStringLiteral("SideForm"));
    QVERIFY(emiSide && !emiSide->isFloating());
    // Applied right after the switch: the side dock of mode 3 must stay docked although the
    // default of mode 0 has it floating.
    m_window->restoreDefaultLayoutSlot();
    QVERIFY(!emiSide->isFloating());
    // Now the arrangement is changed by hand, so the reset has something to put back.
    emiSide->setFloating(true);
    m_window->restoreDefaultLayoutSlot();
    QVERIFY(!emiSide->isFloating());

    m_window->switchMode(0);
    // The reverse case: docked by hand, and floating again after the reset, since that is how mode
    // 0 was first shown.
    analysisSide->setFloating(false);
    m_window->restoreDefaultLayoutSlot();
    QVERIFY(analysisSide->isFloating());
}

void TestAppWindow::showPannelsLeavesAVisibleDockAlone()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *ui = static_cast<FakeModeUI *>(m_window->spectrumUI()->currentUI());
    QDockWidget *side = ui->dockByName(QStringLiteral("SideForm"));
    QDockWidget *bottom = ui->dockByName(QStringLiteral("BottomForm"));
    QDockWidget *wave = ui->dockByName(QStringLiteral("WaveForm"));
    QVERIFY(side && bottom && wave);
    QTRY_VERIFY_WITH_TIMEOUT(side->isVisible() && bottom->isVisible(), 10000);

    // Hides the docks of the main and the centre host in one go.
    m_window->hidePannelsSlot();
    QVERIFY(!side->isVisible());
    QVERIFY(!bottom->isVisible());
    // The inner host is not the panels' business.
    QVERIFY(wave->isVisible());

    bottom->show();
    m_window->showPannelsSlot();
    // As long as one of the two docks is visible, showing the panels does nothing, so the side
    // dock stays hidden.
    QVERIFY(!side->isVisible());
    QVERIFY(bottom->isVisible());

    bottom->hide();
    // With both docks hidden the same call brings them all back.
    m_window->showPannelsSlot();
    QVERIFY(side->isVisible());
    QVERIFY(bottom->isVisible());
}

void TestAppWindow::layoutGroupsWritten_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    // Says whether the key exists once the window was shown, and `afterClose` whether it exists
    // after quitting. Default layouts are written at the first show; the current layout, the
    // maximised state and the mode only at closing.
    QTest::addColumn<bool>("afterShow");
    QTest::addColumn<bool>("afterClose");
    QTest::newRow("first") << "Application" << "First" << true << true;
    QTest::newRow("default geometry") << "AppWindowDefaultLayout" << "geometry" << true << true;
    QTest::newRow("default state") << "AppWindowDefaultLayout" << "windowState" << true << true;
    QTest::newRow("main default") << "MainWindowDefaultMode0Layout"
                                  << "windowState" << true << true;
    QTest::newRow("center default") << "CenterWindowDefaultMode0Layout"
                                    << "windowState" << true << true;
    QTest::newRow("inner default") << "InnerWindowDefaultMode0Layout"
                                   << "windowState" << true << true;
    QTest::newRow("geometry") << "AppWindowLayout" << "geometry" << false << true;
    QTest::newRow("state") << "AppWindowLayout" << "windowState" << false << true;
    QTest::newRow("maximised") << "AppWindowLayout"
                               << "maximized" << false << true;
    QTest::newRow("mode") << "ApplicationMode" << "Mode" << false << true;
    QTest::newRow("main host") << "10MainWindowMode0Layout" << "windowState" << false << true;
    QTest::newRow("center host") << "12CenterWindowMode0Layout" << "windowState" << false << true;
    QTest::newRow("inner host") << "17CenterInnerWindowMode0Layout" << "windowState" << false
                                << true;
}

void TestAppWindow::layoutGroupsWritten()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(bool, afterShow);
    QFETCH(bool, afterClose);
    // Nothing may be there before the show. Building the window and switching it to mode 0 has
    // already happened in init() and must not write these keys.
    QVERIFY(!SettingsStore::read(group, key).isValid());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(SettingsStore::read(group, key).isValid(), afterShow);
    // The window object still exists after this call, so the values are written by the closing
    // itself and not by the destructor.
    m_window->closeForQuit();
    QCOMPARE(SettingsStore::read(group, key).isValid(), afterClose);
    // Only these two keys have their values checked; the layouts are opaque data, for which
    // existing is enough.
    if (group == QLatin1String("Application"))
        QCOMPARE(readText(group, key), QStringLiteral("0"));
    if (group == QLatin1String("ApplicationMode"))
        QCOMPARE(readText(group, key), QStringLiteral("0"));
}

void TestAppWindow::pagesPerMode()
{
    // The one page comes from the switchMode(0) in makeWindow().
    QCOMPARE(m_window->pageCount(), 1);
    QWidget *analysis = m_window->currentPage();
    QCOMPARE(analysis, m_window->spectrumUI()->currentUI()->mainWindow());

    m_window->switchMode(3);
    QCOMPARE(m_window->pageCount(), 2);
    QWidget *emi = m_window->currentPage();
    QVERIFY(emi != analysis);
    QCOMPARE(m_window->currentMode(), 3);

    // No interface of its own: the page in view stays.
    m_window->switchMode(1);
    // The page count is checked again below: after mode 1 and the return to mode 0 it is still 2.
    QCOMPARE(m_window->currentPage(), emi);

    m_window->switchMode(0);
    QCOMPARE(m_window->pageCount(), 2);
    // The very same widget comes back, so pages are kept and reused, along with the state of their
    // docks.
    QCOMPARE(m_window->currentPage(), analysis);
    m_window->switchMode(2);
    // Modes 0, 3 and 2 have a page by now.
    QCOMPARE(m_window->pageCount(), 3);
}

void TestAppWindow::statusServicesWriteTheCurrentPage()
{
    // The current page is the main window of the mode's interface, which makes this cast valid.
    auto *analysis = static_cast<MainWindow *>(m_window->currentPage());
    QCOMPARE(analysis->connectStateLabel()->text(), QStringLiteral("未连接"));
    m_window->setConnectState(true, 3);
    m_window->setDeviceInfo(QStringLiteral("ACME,SA1,123,1.0"));
    m_window->showStatusMessage(QStringLiteral("hello"), 5000);
    // The connection text belongs to the page in view and follows the flag, from "未连接" to "已连接".
    QCOMPARE(analysis->connectStateLabel()->text(), QStringLiteral("已连接"));
    QCOMPARE(analysis->deviceInfoLabel()->text(), QStringLiteral("ACME,SA1,123,1.0"));
    QCOMPARE(m_window->modeStatusBar(), analysis->statusBar());
    QCOMPARE(analysis->statusBar()->currentMessage(), QStringLiteral("hello"));

    // A page built later says what holds now.
    m_window->switchMode(2);
    // The page did not exist when the state was set, so the window must have remembered connection
    // and device text and filled them in.
    auto *demodulation = static_cast<MainWindow *>(m_window->currentPage());
    QCOMPARE(demodulation->connectStateLabel()->text(), QStringLiteral("已连接"));
    QCOMPARE(demodulation->deviceInfoLabel()->text(), QStringLiteral("ACME,SA1,123,1.0"));
    m_window->showStatusMessage(QStringLiteral("there"), 5000);
    QCOMPARE(demodulation->statusBar()->currentMessage(), QStringLiteral("there"));
    // Passing messages go to the page in view only, unlike the two labels. The old page still
    // shows "hello" because its 5000 ms have not run out.
    QCOMPARE(analysis->statusBar()->currentMessage(), QStringLiteral("hello"));
}

void TestAppWindow::languageChangeRetranslatesTheDocks()
{
    // A mode visited before the change and left: its docks follow as well.
    auto *analysis = static_cast<FakeModeUI *>(m_window->spectrumUI()->currentUI());
    m_window->switchMode(2);
    auto *demodulation = static_cast<FakeModeUI *>(m_window->spectrumUI()->currentUI());
    QVERIFY(demodulation != analysis);
    // Taken as a starting value, since building the interface and switching modes may already have
    // counted calls.
    const int analysisBefore = analysis->retranslateCalls;
    const int demodulationBefore = demodulation->retranslateCalls;
    // Sent to the window directly, without a translator, because only the passing on to the docks
    // matters here.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(m_window.get(), &change);
    // Exactly one more call for each interface; going through the docks twice would fail as well.
    QCOMPARE(demodulation->retranslateCalls, demodulationBefore + 1);
    QCOMPARE(analysis->retranslateCalls, analysisBefore + 1);
}

namespace {
// English for the connection state alone.
class ConnectionStateInEnglish : public QTranslator
{
public:
    QString translate(const char *, const char *source, const char *, int) const override
    {
        // The context is ignored, so the text is translated whichever class asks for it.
        if (QString::fromUtf8(source) == QStringLiteral("已连接"))
            return QStringLiteral("Connected");
        // A null string leaves all other texts as they are in the source.
        return QString();
    }
    // installTranslator() returns false for a translator that reports itself empty, and the test
    // checks that result.
    bool isEmpty() const override { return false; }
};
} // namespace

void TestAppWindow::languageChangeRewritesTheStatusLabels()
{
    auto *analysis = static_cast<MainWindow *>(m_window->currentPage());
    m_window->setConnectState(true, 3);
    QCOMPARE(analysis->connectStateLabel()->text(), QStringLiteral("已连接"));
    ConnectionStateInEnglish english;
    QVERIFY(QCoreApplication::installTranslator(&english));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(m_window.get(), &change);
    // Read first and compared last: a failing QCOMPARE leaves the function at once, and the
    // translator is to be removed before that can happen.
    const QString shown = analysis->connectStateLabel()->text();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(shown, QStringLiteral("Connected"));
}

void TestAppWindow::saveImageFormats_data()
{
    QTest::addColumn<QString>("name");
    // Asks for the picture with its colours inverted. Each channel becomes 255 minus itself, so
    // (20, 40, 60) turns into (235, 215, 195).
    QTest::addColumn<bool>("white");
    QTest::addColumn<QColor>("expected");
    // JPEG loses a little in each channel, so it is allowed a difference of 6; PNG and BMP must
    // match exactly.
    QTest::addColumn<int>("tolerance");
    QTest::newRow("png") << "a.png" << false << QColor(20, 40, 60) << 0;
    QTest::newRow("jpg") << "a.jpg" << false << QColor(20, 40, 60) << 6;
    QTest::newRow("bmp") << "a.bmp" << false << QColor(20, 40, 60) << 0;
    QTest::newRow("white png") << "b.png" << true << QColor(235, 215, 195) << 0;
    QTest::newRow("white jpg") << "b.jpg" << true << QColor(235, 215, 195) << 6;
    QTest::newRow("white bmp") << "b.bmp" << true << QColor(235, 215, 195) << 0;
}

void TestAppWindow::saveImageFormats()
{
    QFETCH(QString, name);
    QFETCH(bool, white);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    const QString path = m_dir->filePath(name);
    // The format follows from the suffix of the path.
    m_window->saveImage(path, white);
    const QImage picture(path);
    QVERIFY(!picture.isNull());
    QWidget *waveForm = m_window->spectrumUI()->currentUI()->currentWaveForm();
    // The picture holds the waveform panel alone, so it has the panel's size and not the window's.
    QCOMPARE(picture.size(), waveForm->size());
    // The middle is clear of borders, and the panel is filled evenly, so one pixel stands for the
    // colour.
    const QColor pixel = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    QVERIFY2(qAbs(pixel.red() - expected.red()) <= tolerance
                 && qAbs(pixel.green() - expected.green()) <= tolerance
                 && qAbs(pixel.blue() - expected.blue()) <= tolerance,
             qPrintable(pixel.name()));
    QCOMPARE(pixel.alpha(), 255);
    // One message per save, in addition to the path shown in the status bar.
    QCOMPARE(m_messages->requests.size(), 1);
    QCOMPARE(m_messages->requests.first().text, QStringLiteral("保存成功"));
    QCOMPARE(m_window->modeStatusBar()->currentMessage(), QStringLiteral("保存的位置是:") + path);
}

void TestAppWindow::saveImageWithBadSuffixWarns()
{
    // Two ways to fail: a suffix that names no image format, and a folder that does not exist.
    // Both have to end in the same warning.
    for (const QString &name : {QStringLiteral("x.xyz"), QStringLiteral("missing/folder/x.png")}) {
        // The recorder adds up over the loop, so it is emptied to make the count of 1 hold for
        // each name.
        m_messages->requests.clear();
        m_window->saveImage(m_dir->filePath(name), false);
        QCOMPARE(m_messages->requests.size(), 1);
        QCOMPARE(m_messages->requests.first().icon, MessageRequest::Icon::Warning);
        QCOMPARE(m_messages->requests.first().title, QStringLiteral("保存图片"));
        QCOMPARE(m_messages->requests.first().text, QStringLiteral("保存失败"));
        // No path is announced when nothing was written.
        QVERIFY(m_window->modeStatusBar()->currentMessage().isEmpty());
    }
}

void TestAppWindow::quickSaveWritesThePicture()
{
    // The quick save asks for no file name; it takes its folder from this setting, which has to be
    // there before the action runs.
    SettingsStore::write(QStringLiteral("ImageFile"), QStringLiteral("Path"), m_dir->path());
    m_window->titleBar()->customMenu()->action(1, QStringLiteral("quickSave"))->trigger();
    // Only the start and the suffix of the file name are fixed, so the file is searched by
    // pattern. The settings file in the same folder does not match it.
    const QStringList written =
        QDir(m_dir->path()).entryList({QStringLiteral("SpectrumImage_*.png")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    const QImage picture(m_dir->filePath(written.first()));
    // Mode 0 is in view, so the saved panel must have its colour. The picture is PNG, so no
    // tolerance is needed.
    QCOMPARE(picture.pixelColor(5, 5), FakeModeUiFactory::colourOf(0));
    QCOMPARE(m_messages->requests.size(), 1);
    QCOMPARE(m_messages->requests.first().title, QStringLiteral("保存图片"));
    QCOMPARE(m_messages->requests.first().text, QStringLiteral("保存成功"));
}

void TestAppWindow::manageEntryShowsTheDeviceManager()
{
    // The manager exists from the start and is only hidden; the menu entry shows it.
    ExpandableWindow *manager = m_window->deviceManager();
    QVERIFY(manager);
    QVERIFY(!manager->isVisible());
    m_window->titleBar()->customMenu()->action(0, QStringLiteral("manageDevices"))->trigger();
    QVERIFY(manager->isVisible());
    QCOMPARE(manager->windowTitle(), QStringLiteral("设备管理"));
    manager->close();
}

// Row (or column) i of the band from the outer edge holds the ring drawn at
// i, with alpha int(120 - 40 sqrt(20 - i)); the ring at 20 lies under the frame.
void TestAppWindow::shadowBandAlphas_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("alpha");
    // With i = 19 the formula gives 120 - 40 = 80. With i = 18 it gives 120 - 56.57 = 63.43, cut
    // to 63.
    QTest::newRow("19") << 19 << 80;
    QTest::newRow("18") << 18 << 63;
    QTest::newRow("17") << 17 << 50;
    QTest::newRow("16") << 16 << 40;
    QTest::newRow("15") << 15 << 30;
    QTest::newRow("14") << 14 << 22;
    QTest::newRow("13") << 13 << 14;
    QTest::newRow("12") << 12 << 6;
    // Here the root is exactly 3, so 120 - 120 leaves nothing. Further out the formula would go
    // below zero, and the last row expects plain transparency there.
    QTest::newRow("11") << 11 << 0;
    QTest::newRow("outside the rings") << 4 << 0;
}

void TestAppWindow::shadowBandAlphas()
{
    QFETCH(int, offset);
    QFETCH(int, alpha);
    // Above the minimum size of 1000 x 560, so the window takes it as given.
    m_window->resize(1100, 640);
    // A grab keeps the transparency of the band, and this format stores alpha for each pixel.
    const QImage image = m_window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // The middle of each side, away from the corners. The far sides count inwards from the last
    // row or column, hence h - 1 - offset and w - 1 - offset.
    const QList<QPoint> sides{{w / 2, offset}, {w / 2, h - 1 - offset}, {offset, h / 2},
                              {w - 1 - offset, h / 2}};
    for (const QPoint &p : sides) {
        const QColor pixel = image.pixelColor(p);
        // Two steps of slack allow for rounding while drawing and converting.
        QVERIFY2(qAbs(pixel.alpha() - alpha) <= 2,
                 qPrintable(QStringLiteral("(%1, %2) alpha %3").arg(p.x()).arg(p.y()).arg(pixel.alpha())));
        // The colour of a fully transparent pixel says nothing, so near-black is demanded only
        // where something was drawn.
        if (pixel.alpha() > 0)
            QVERIFY(pixel.red() < 8 && pixel.green() < 8 && pixel.blue() < 8);
    }
    // The frame itself starts at the band's inner edge.
    QCOMPARE(image.pixelColor(w / 2, h / 2 + 100).alpha(), 255);
}

void TestAppWindow::noCompositorNoBand()
{
    // The window from init() was built with a compositor present, so it is dropped, the answer
    // changed and a new window built.
    m_window.reset();
    m_compositor.compositing = false;
    m_window.reset(makeWindow());
    QVERIFY(!m_window->hasShadowBand());
    // Without a compositor a translucent window could not be blended with what lies behind it, so
    // the attribute must stay off.
    QVERIFY(!m_window->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(bandMargins(*m_window), QMargins());
    // The edges are measured from the window's own edge then.
    m_window->setGeometry(100, 100, 1200, 700);
    // The window's last column is 100 + 1200 - 1 = 1299. With the band this point would be far
    // outside the right edge region, which ends at 1282.
    QVERIFY(m_window->updateEdgeRegion(QPoint(1299, 400)));
    QCOMPARE(m_window->resizeRegion(), 2);
    // Maximising and restoring keep the band off.
    m_window->setMinimumSize(300, 200);
    // Restoring puts the 20 px margins back when there is a band, so it must remember that this
    // window has none.
    m_window->onButtonMaxClicked();
    m_window->onButtonRestoreClicked();
    QCOMPARE(bandMargins(*m_window), QMargins());
    const QImage image = m_window->grab().toImage();
    // Five pixels below the top the band would be fully transparent; here the frame covers it.
    QCOMPARE(image.pixelColor(image.width() / 2, 5).alpha(), 255);
    // The title bar snaps the window's own top to the screen's, not 20 px above.
    QCOMPARE(m_window->titleBar()->frameInset(), 0);
}

// Normal (with its band), maximised, and the band up close, for a person to judge.
void TestAppWindow::pictures()
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        QSKIP("SPECAN_SHOTS_DIR names no folder for the pictures");
    applyDarkStyle();
    // Built again so that the window takes its colours from the dark style; the one from init()
    // was built before it was applied.
    m_window.reset(makeWindow());
    m_window->setMinimumSize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->setGeometry(0, 0, 760, 520);
    QImage normal(m_window->size(), QImage::Format_ARGB32);
    // A light ground makes the dark shadow visible in the picture.
    normal.fill(QColor(235, 235, 235));
    // Draws the children without the window background flag, so the fill above is kept where the
    // band is translucent.
    m_window->render(&normal, QPoint(), QRegion(), QWidget::DrawChildren);
    normal.save(dir + QStringLiteral("/appwindow_normal.png"));
    // The top-left corner, enlarged four times to show the steps of the shadow.
    normal.copy(0, 0, 120, 120).scaled(480, 480).save(dir + QStringLiteral("/appwindow_band.png"));
    m_window->onButtonMaxClicked();
    m_window->grab().save(dir + QStringLiteral("/appwindow_maximised.png"));
    m_window->onButtonRestoreClicked();
}

// Creates the QApplication and runs the private slots in the order they are declared; init() and
// cleanup() are called around each row.
QTEST_MAIN(TestAppWindow)
#include "tst_appwindow.moc"
