/*
 * Checks the floating window through real widgets: a host placed at a fixed screen point, an
 * overlay filling it, and the window that the overlay hands out. A test shows the window with
 * showAt() or through mouse events on the overlay, sends further events to its buttons or move
 * bar, and compares positions, visibility and button style sheets. Expected positions are worked
 * out from the host's place and the window's current size, so they hold for whatever size the
 * fonts and style give it. The fixture must exist before the widgets and outlive them, because it
 * owns the hub that DisplayHub gives out.
 */
#include "ui/display/displayfixture.h"

#include "core/widgets/hostwindow.h"
#include "ui/display/floating/floatingwindowform.h"
#include "ui/display/floating/maskform.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/popup/floatingstackedform.h"

#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The floating measurement window over the analysis plot: where it opens,
// how far it can be dragged, that it follows the main window and closes
// with a resized plot, the pages its buttons open, and the overlay's mouse
// gestures that show and close it.
class TestFloatingWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these two around each test function and around each data row, so a position or
    // a chosen page never carries over from one row to the next.
    void init();
    void cleanup();

    void firstShowOpensNoPage();
    void showAtPlacement_data();
    void showAtPlacement();
    void hoverOpensThePageBeside();
    void pagesStayOnThePlot_data();
    void pagesStayOnThePlot();
    void foreignButtonChangesNothing();
    void reopensThePageChosenBefore();
    void dragIsClampedToTheOverlay_data();
    void dragIsClampedToTheOverlay();
    void windowLargerThanTheOverlay_data();
    void windowLargerThanTheOverlay();
    void releaseAnywhereEndsTheDrag();
    void followsTheMainWindow();
    void hiddenWindowIgnoresMainWindowMoves();
    void resizedPlotClosesWindowAndPage();
    void hiddenPlotClosesWindowAndPage_data();
    void hiddenPlotClosesWindowAndPage();
    void escapeCloses_data();
    void escapeCloses();
    void languageChangeRelabels();
    void rightDoubleClickToggles();
    void rightPressShowsLeftPressAwayCloses();
    void pictures();

private:
    // Hands an event straight to `target`, whatever widget lies under the real pointer. `button`
    // is the one that caused the event and `buttons` are those held while it is delivered: a hover
    // has neither, a drag move has only the second, a release has only the first.
    void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                   Qt::MouseButtons buttons);

    // Declared before the host, so that the host is also destroyed first when the members go in
    // reverse order.
    std::unique_ptr<DisplayFixture> fixture;
    std::unique_ptr<QWidget> host;
    // A child of the host and deleted with it; the pointer is stale between cleanup() and the next
    // init().
    AnalyseTraceWidget *overlay = nullptr;
    // Obtained from the overlay in init(); the test never deletes it.
    FloatingWindowForm *floating = nullptr;
};

namespace {
// The host's upper left corner on the screen. Local and global points differ by it: local (20, 30)
// is global (120, 130), so mixing up the two shows as an error of 100 pixels.
const QPoint HostAt(100, 100);
// With HostAt these put the plot on screen columns 100 to 699 and rows 100 to 499.
constexpr int OverlayWidth = 600;
constexpr int OverlayHeight = 400;

// Answers each lookup with the source text behind "T:", so a label that was translated again can
// be told from one left alone.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installTranslator() announces no
    // language change for an empty one; without this override no label would be renewed.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("T:") + QString::fromUtf8(source);
    }
};
} // namespace

// The fixture comes first so that DisplayHub already has its hub when the overlay is made. Qt Test
// skips the test function if a check in here fails.
void TestFloatingWindow::init()
{
    fixture = std::make_unique<DisplayFixture>();
    host = std::make_unique<QWidget>();
    host->setGeometry(QRect(HostAt, QSize(OverlayWidth, OverlayHeight)));
    overlay = new AnalyseTraceWidget(host.get());
    overlay->setGeometry(0, 0, OverlayWidth, OverlayHeight);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    // A window manager may put a top-level window elsewhere than asked. The expected positions are
    // counted from HostAt, so this stops the test here instead of letting each comparison fail for
    // an unrelated reason.
    QCOMPARE(overlay->mapToGlobal(QPoint(0, 0)), HostAt);
    floating = overlay->floatingWindowForm();
    QVERIFY(floating);
}

// The widgets go before the fixture, whose destructor takes the hub out of DisplayHub and deletes
// it.
void TestFloatingWindow::cleanup()
{
    host.reset();
    fixture.reset();
}

void TestFloatingWindow::sendMouse(QWidget *target, QEvent::Type type, const QPoint &at,
                                   Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global point follows from the target's present place, so it stays right after the host
    // or the floating window has moved.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Relies on a window that has not been used yet: once a page has been chosen, a later showAt()
// opens that page again, as reopensThePageChosenBefore() checks.
void TestFloatingWindow::firstShowOpensNoPage()
{
    QVERIFY(!floating->isVisible());
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    QVERIFY(floating->isVisible());
    QCOMPARE(floating->pos(), HostAt + QPoint(10, 10));
    QVERIFY(!floating->pageForm()->isVisible());
    for (int i = 0; i < 7; ++i)
        QVERIFY(floating->pageButton(i)->styleSheet() != floating->selectedButtonStyle());
}

// `left` and `up` say on which side of the given point the window is expected. The rows 20 pixels
// from an edge expect it on the side away from that edge.
void TestFloatingWindow::showAtPlacement_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("up");
    QTest::newRow("inside") << QPoint(20, 30) << false << false;
    QTest::newRow("near the right edge") << QPoint(OverlayWidth - 20, 30) << true << false;
    QTest::newRow("near the bottom") << QPoint(20, OverlayHeight - 20) << false << true;
    QTest::newRow("near the lower right corner")
        << QPoint(OverlayWidth - 20, OverlayHeight - 20) << true << true;
}

void TestFloatingWindow::showAtPlacement()
{
    QFETCH(QPoint, local);
    QFETCH(bool, left);
    QFETCH(bool, up);
    const QPoint global = HostAt + local;
    floating->showAt(global, local, overlay->geometry());
    // Turned to the left, the window ends at the point instead of starting there. For local (580,
    // 30) the global point is (680, 130), and a window 80 wide would have its corner at (600,
    // 130).
    const QPoint expected(left ? global.x() - floating->width() : global.x(),
                          up ? global.y() - floating->height() : global.y());
    QCOMPARE(floating->pos(), expected);
}

void TestFloatingWindow::hoverOpensThePageBeside()
{
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    QPushButton *channel = floating->pageButton(2);
    // A move with no button held, sent to the button itself, stands for the pointer resting on it.
    sendMouse(channel, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    FloatingStackedForm *pages = floating->pageForm();
    QVERIFY(pages->isVisible());
    const QPoint place = floating->mapToGlobal(channel->pos());
    // The distance is counted from the button's left side, not from the window's: with the button
    // at screen x 115 and a window 80 wide, the page would stand at 196. Its top is level with the
    // button's.
    QCOMPARE(pages->pos(), QPoint(place.x() + floating->width() + 1, place.y()));
    QCOMPARE(channel->styleSheet(), floating->selectedButtonStyle());
    QCOMPARE(floating->pageButton(0)->styleSheet(), FloatingWindowForm::plainButtonStyle);

    // Pressing the move bar closes the page and clears the mark.
    QTest::mousePress(floating->moveBar(), Qt::LeftButton);
    QVERIFY(floating->isDragging());
    QVERIFY(!pages->isVisible());
    QCOMPARE(channel->styleSheet(), FloatingWindowForm::plainButtonStyle);
    QTest::mouseRelease(floating->moveBar(), Qt::LeftButton);
    QVERIFY(!floating->isDragging());
}

void TestFloatingWindow::pagesStayOnThePlot_data()
{
    QTest::addColumn<int>("page");
    for (int page = 0; page < 7; ++page)
        QTest::addRow("page %d", page) << page;
}

// A window near the plot's bottom: each page opens beside its button as far
// as the plot allows, and ends at the plot's bottom edge at the latest, not
// over the strip and status bar below it.
void TestFloatingWindow::pagesStayOnThePlot()
{
    QFETCH(int, page);
    // Only 20 pixels above the bottom, so the window itself opens upwards and its lower buttons
    // come close to the plot's edge.
    const QPoint local(20, OverlayHeight - 20);
    floating->showAt(HostAt + local, local, overlay->geometry());
    QPushButton *button = floating->pageButton(page);
    sendMouse(button, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    FloatingStackedForm *pages = floating->pageForm();
    QVERIFY(pages->isVisible());
    // QRect::bottom() is the last row inside, here 499, not the first one below.
    const QRect plot(HostAt, QSize(OverlayWidth, OverlayHeight));
    QVERIFY2(pages->geometry().bottom() <= plot.bottom(),
             qPrintable(QStringLiteral("page bottom %1").arg(pages->geometry().bottom())));
    // Together with the bound on the bottom this also demands that no page be higher than the
    // plot's 400 pixels.
    QVERIFY(pages->y() >= plot.top());
    const int buttonTop = floating->mapToGlobal(button->pos()).y();
    // The page starts level with its button unless it would then pass the plot's end. A page 120
    // high may start at 500 - 120 = 380 at the latest: a button at 350 leaves it at 350, one at
    // 430 has it moved up to 380.
    QCOMPARE(pages->y(), std::min(buttonTop, plot.bottom() + 1 - pages->height()));
}

// Sends to a button outside the window the hover that opens a page on the window's own buttons,
// and a click as well. Neither may open a page or mark a button.
void TestFloatingWindow::foreignButtonChangesNothing()
{
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    // A child of the host but living on the stack: it is destroyed at the end of this function and
    // leaves the host's children then, before cleanup() deletes the host.
    QPushButton foreign(host.get());
    foreign.show();
    sendMouse(&foreign, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    sendMouse(&foreign, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&foreign, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!floating->pageForm()->isVisible());
    for (int i = 0; i < 7; ++i)
        QVERIFY(floating->pageButton(i)->styleSheet() != floating->selectedButtonStyle());
}

void TestFloatingWindow::reopensThePageChosenBefore()
{
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    QPushButton *window = floating->pageButton(5);
    sendMouse(window, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    // Hides the window and its page but must keep the choice, since the next showAt(), at another
    // place and without a new hover, has to bring back both the page and the button's mark.
    floating->closeWithPage();
    QVERIFY(!floating->isVisible());
    QVERIFY(!floating->pageForm()->isVisible());
    floating->showAt(HostAt + QPoint(50, 50), QPoint(50, 50), overlay->geometry());
    QVERIFY(floating->pageForm()->isVisible());
    QCOMPARE(window->styleSheet(), floating->selectedButtonStyle());
}

void TestFloatingWindow::dragIsClampedToTheOverlay_data()
{
    QTest::addColumn<QPoint>("pointer"); // on the window, relative to its corner
    QTest::addColumn<QString>("edge");
    // The outer rows reach far beyond the 600 by 400 plot along one axis and leave the other
    // coordinate at 0, so a single bound is met in each of them.
    QTest::newRow("past the left") << QPoint(-500, 0) << "left";
    QTest::newRow("past the top") << QPoint(0, -500) << "top";
    QTest::newRow("past the right") << QPoint(2000, 0) << "right";
    QTest::newRow("past the bottom") << QPoint(0, 2000) << "bottom";
    QTest::newRow("inside") << QPoint(60, 40) << "none";
}

void TestFloatingWindow::dragIsClampedToTheOverlay()
{
    QFETCH(QPoint, pointer);
    QFETCH(QString, edge);
    floating->showAt(HostAt + QPoint(200, 100), QPoint(200, 100), overlay->geometry());
    const QPoint start = floating->pos();
    QTest::mousePress(floating->moveBar(), Qt::LeftButton);
    QVERIFY(floating->isDragging());
    sendMouse(floating, QEvent::MouseMove, pointer, Qt::NoButton, Qt::LeftButton);
    // The drag keeps the pointer over the middle of the move bar and level with the window's top.
    // From (300, 200), with a bar 80 wide, a pointer at (60, 40) gives (300 + 60 - 40, 200 + 40) =
    // (320, 240).
    const int half = floating->moveBar()->width() / 2;
    QPoint expected(start.x() + pointer.x() - half, start.y() + pointer.y());
    // The furthest corner at which the whole window still lies on the overlay: for a width of 80,
    // 100 + 600 - 80 = 620.
    const int maxX = HostAt.x() + OverlayWidth - floating->width();
    const int maxY = HostAt.y() + OverlayHeight - floating->height();
    // Only the coordinate across the named edge takes the bound; the other must still follow the
    // pointer.
    if (edge == QLatin1String("left"))
        expected.setX(HostAt.x());
    if (edge == QLatin1String("top"))
        expected.setY(HostAt.y());
    if (edge == QLatin1String("right"))
        expected.setX(maxX);
    if (edge == QLatin1String("bottom"))
        expected.setY(maxY);
    QCOMPARE(floating->pos(), expected);
    sendMouse(floating->moveBar(), QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton,
              Qt::NoButton);
}

// For a window wider than the overlay the upper bound lies left of the lower one, so the order in
// which the bounds are tested decides the result. With a width of 80 they are 70 and 100: a move
// by 500 or by 1 from x 100 exceeds 70 and ends there, while a move by -500 gives -400 and ends at
// 100.
void TestFloatingWindow::windowLargerThanTheOverlay_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("upper");
    QTest::newRow("beyond the upper bound") << 500 << true;
    QTest::newRow("small move") << 1 << true;
    QTest::newRow("below the lower bound") << -500 << false;
}

void TestFloatingWindow::windowLargerThanTheOverlay()
{
    QFETCH(int, dx);
    QFETCH(bool, upper);
    // Done before the window is shown, because a resize of the overlay closes an open one.
    overlay->setGeometry(0, 0, 50, 50); // narrower and lower than the window
    // The rectangle passed here is larger than the real overlay, so the placement finds room and
    // the window starts exactly at HostAt; moveOffset() then works with the overlay's true size.
    floating->showAt(HostAt, QPoint(0, 0), QRect(0, 0, 1000, 1000));
    floating->moveOffset(dx, 0);
    const int maxX = HostAt.x() + 50 - floating->width(); // below the left edge
    QCOMPARE(floating->pos().x(), upper ? maxX : HostAt.x());
}

// The drag begins with the left button on the move bar and ends with a right-button release
// delivered to an unrelated window: neither the button nor the receiver counts. If such a release
// were missed, the window would stay attached to the pointer.
void TestFloatingWindow::releaseAnywhereEndsTheDrag()
{
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    QTest::mousePress(floating->moveBar(), Qt::LeftButton);
    QVERIFY(floating->isDragging());
    QWidget elsewhere; // another window of the application
    elsewhere.show();
    sendMouse(&elsewhere, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::RightButton, Qt::NoButton);
    QVERIFY(!floating->isDragging());
    const QPoint before = floating->pos();
    sendMouse(floating, QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    QCOMPARE(floating->pos(), before);
}

void TestFloatingWindow::followsTheMainWindow()
{
    floating->showAt(HostAt + QPoint(100, 100), QPoint(100, 100), overlay->geometry());
    sendMouse(floating->pageButton(0), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton,
              Qt::NoButton);
    QVERIFY(floating->pageForm()->isVisible());
    const QPoint before = floating->pos();
    // The host moves before the signal is emitted, because the window is kept inside the overlay's
    // place at that moment. The size stays the same, since a resize would close the window.
    host->setGeometry(QRect(HostAt + QPoint(30, 20), host->size()));
    // The host of this test is a plain QWidget, so the signal that carries the main window's
    // offset is emitted by hand.
    emit HostWindow::instance()->moved(30, 20);
    QCOMPARE(floating->pos(), before + QPoint(30, 20));
    const QPoint place = floating->mapToGlobal(floating->pageButton(0)->pos());
    QCOMPARE(floating->pageForm()->pos(), QPoint(place.x() + floating->width() + 1, place.y()));

    // The overlay has moved too: a move past it is clamped to its new place.
    emit HostWindow::instance()->moved(-1000, 0);
    // The window stood at x 230 after the first move; -1000 would take it to -770, and the
    // overlay's left edge, now at 130, stops it.
    QCOMPARE(floating->pos().x(), HostAt.x() + 30);
}

// The window is never shown here: the offset must neither show it nor be added to its stored
// place.
void TestFloatingWindow::hiddenWindowIgnoresMainWindowMoves()
{
    const QPoint before = floating->pos();
    emit HostWindow::instance()->moved(30, 20);
    QVERIFY(!floating->isVisible());
    QCOMPARE(floating->pos(), before);
}

void TestFloatingWindow::resizedPlotClosesWindowAndPage()
{
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    sendMouse(floating->pageButton(1), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton,
              Qt::NoButton);
    QVERIFY(floating->pageForm()->isVisible());
    // Only the overlay changes, and by no more than 10 pixels in width: that alone has to close
    // both.
    overlay->resize(OverlayWidth - 10, OverlayHeight);
    QVERIFY(!floating->isVisible());
    QVERIFY(!floating->pageForm()->isVisible());
}

void TestFloatingWindow::hiddenPlotClosesWindowAndPage_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::newRow("the plot gives way to another view") << false;
    QTest::newRow("the main window is hidden") << true;
}

void TestFloatingWindow::hiddenPlotClosesWindowAndPage()
{
    QFETCH(bool, wholeWindow);
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    sendMouse(floating->pageButton(2), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton,
              Qt::NoButton);
    QVERIFY(floating->pageForm()->isVisible());
    // Either way the overlay stops being visible, once together with its parent and once by itself
    // while the host stays on the screen.
    if (wholeWindow)
        host->hide();
    else
        overlay->hide();
    QVERIFY(!floating->isVisible());
    QVERIFY(!floating->pageForm()->isVisible());
}

// Escape counts in the main window and in the page, but a dialog above them keeps the key to
// itself.
void TestFloatingWindow::escapeCloses_data()
{
    QTest::addColumn<QString>("pressedIn");
    QTest::addColumn<bool>("withDialog");
    QTest::addColumn<bool>("closes");
    QTest::newRow("in the main window") << "main" << false << true;
    QTest::newRow("in the open page") << "page" << false << true;
    QTest::newRow("in a dialog over it") << "dialog" << true << false;
}

void TestFloatingWindow::escapeCloses()
{
    QFETCH(QString, pressedIn);
    QFETCH(bool, withDialog);
    QFETCH(bool, closes);
    floating->showAt(HostAt + QPoint(10, 10), QPoint(10, 10), overlay->geometry());
    sendMouse(floating->pageButton(0), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton,
              Qt::NoButton);
    QVERIFY(floating->pageForm()->isVisible());
    QDialog dialog;
    if (withDialog) {
        dialog.setModal(true);
        dialog.show();
        // The key may be sent only once Qt treats the dialog as the active modal one; otherwise
        // the row would not test a key pressed under a modal dialog.
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    }
    // The cast gives the inner choice a common type: QDialog * and AnalyseTraceWidget * do not
    // convert to each other.
    QWidget *target = pressedIn == QLatin1String("page")     ? floating->pageForm()
                      : pressedIn == QLatin1String("dialog") ? static_cast<QWidget *>(&dialog)
                                                             : overlay;
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(floating->isVisible(), !closes);
    QCOMPARE(floating->pageForm()->isVisible(), !closes);
}

void TestFloatingWindow::languageChangeRelabels()
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // QApplication passes a language change on to the top-level widgets as posted events, so the
    // labels change only when these are delivered. The same holds after the translator is removed.
    QCoreApplication::processEvents();
    // In the order of the button indices 0 to 6; the source texts themselves serve as the
    // untranslated labels.
    const QStringList texts = {QStringLiteral("频标"),     QStringLiteral("峰值"),
                               QStringLiteral("信道功率"), QStringLiteral("占用带宽"),
                               QStringLiteral("迹线运算"), QStringLiteral("窗口"),
                               QStringLiteral("其他测量")};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(floating->pageButton(i)->text(), QStringLiteral("T:") + texts.at(i));
    QCOMPARE(floating->moveBar()->text(), QString());
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(floating->pageButton(0)->text(), texts.at(0));
}

// Sends the double-click event alone, without the presses that come with it from a real mouse,
// because a right press by itself shows the window too. Local (150, 120) must put the window at
// global (250, 220).
void TestFloatingWindow::rightDoubleClickToggles()
{
    const QPoint at(150, 120);
    sendMouse(overlay, QEvent::MouseButtonDblClick, at, Qt::RightButton, Qt::RightButton);
    QVERIFY(floating->isVisible());
    QCOMPARE(floating->pos(), HostAt + at);
    sendMouse(overlay, QEvent::MouseButtonDblClick, at, Qt::RightButton, Qt::RightButton);
    QVERIFY(!floating->isVisible());
}

void TestFloatingWindow::rightPressShowsLeftPressAwayCloses()
{
    Frequency *frequency = fixture->analyse()->frequency();
    sendMouse(overlay, QEvent::MouseButtonPress, QPoint(300, 200), Qt::RightButton,
              Qt::RightButton);
    QVERIFY(floating->isVisible());
    sendMouse(overlay, QEvent::MouseButtonRelease, QPoint(300, 200), Qt::RightButton,
              Qt::NoButton);
    QVERIFY(floating->isVisible());

    // A press inside the window's size rectangle at the overlay's corner
    // leaves it open and reaches the plot.
    sendMouse(overlay, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(floating->isVisible());
    sendMouse(overlay, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);

    // A press elsewhere closes it and is consumed: no pan starts.
    const double centre = frequency->center().toDouble();
    sendMouse(overlay, QEvent::MouseButtonPress, QPoint(500, 350), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(!floating->isVisible());
    // A move of 60 pixels with the left button held: had the closing press also started a pan, the
    // centre frequency would shift.
    sendMouse(overlay, QEvent::MouseMove, QPoint(560, 350), Qt::NoButton, Qt::LeftButton);
    // Paints at once, so that a centre changed during painting would be noticed by the comparison
    // as well.
    overlay->repaint();
    QCOMPARE(frequency->center().toDouble(), centre);
}

void TestFloatingWindow::pictures()
{
    floating->showAt(HostAt + QPoint(40, 40), QPoint(40, 40), overlay->geometry());
    sendMouse(floating->pageButton(2), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton,
              Qt::NoButton);
    // Painted into a pixmap instead of being read from the screen, so nothing behind the window
    // shows through and the corner keeps its transparency.
    const QImage image = floating->grab().toImage();
    // Gold bands with rounded corners above and below, the dark body between.
    const QColor gold(QStringLiteral("#D19618"));
    const QColor body(QStringLiteral("#272C2E"));
    QCOMPARE(QColor(image.pixel(5, 4)).rgb(), gold.rgb()); // left of the move bar
    QCOMPARE(QColor(image.pixel(2, image.height() / 2)).rgb(), body.rgb());
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() - 3)).rgb(), gold.rgb());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // the rounded corner
    // Without this variable the test ends with the pixel checks above; the pictures are written
    // for a person to look at and nothing is compared with them.
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty()) {
        image.save(dir + QStringLiteral("/floatingwindow.png"));
        // As the application shows it: under the dark theme's style sheet.
        QFile sheet(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
        // A style sheet that cannot be opened is no failure: the pictures then show the plain
        // style.
        if (sheet.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        QCoreApplication::processEvents(); // the layout follows the new style
        sendMouse(floating->pageButton(2), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton,
                  Qt::NoButton);
        QCoreApplication::processEvents();
        floating->grab().save(dir + QStringLiteral("/floatingwindow-dark.png"));
        floating->pageForm()->grab().save(dir + QStringLiteral("/floatingpage.png"));
        // The window and its page over the plot, as the user sees them.
        QImage scene(host->size() + QSize(300, 0), QImage::Format_ARGB32_Premultiplied);
        // The scene is 300 pixels wider than the host to leave room for a page that reaches past
        // its right side. Subtracting HostAt turns screen positions into scene positions, so the
        // window shown at (140, 140) is drawn at (40, 40).
        scene.fill(QColor(23, 23, 23));
        QPainter painter(&scene);
        painter.drawPixmap(0, 0, host->grab());
        painter.setOpacity(0.8);
        painter.drawPixmap(floating->pos() - HostAt, floating->grab());
        painter.setOpacity(1.0);
        painter.drawPixmap(floating->pageForm()->pos() - HostAt, floating->pageForm()->grab());
        // The painter has to let go of the image before it is saved.
        painter.end();
        scene.save(dir + QStringLiteral("/floatingscene.png"));
        // The style sheet belongs to the whole application and would otherwise remain for whatever
        // runs after this.
        qApp->setStyleSheet(QString());
        MaskForm mask;
        // A static member, shared by every MaskForm: it is set before the form is painted and put
        // back to a null rectangle afterwards.
        MaskForm::maskRect = QRect(20, 20, 200, 120);
        mask.resize(400, 300);
        mask.grab().save(dir + QStringLiteral("/maskform.png"));
        MaskForm::maskRect = QRect();
    }
}

QTEST_MAIN(TestFloatingWindow)
#include "tst_floatingwindow.moc"
