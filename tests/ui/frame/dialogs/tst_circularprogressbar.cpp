/*
 * Exercises the round busy dialog through its public calls: it is built, ticked by hand, pressed,
 * shown, closed and painted, and its arc values, signal, position and pixels are read back. Arc
 * angles are in Qt's sixteenths of a degree, negative meaning clockwise, so a full turn is 5760.
 * Each test builds its own dialog, but the host window and the colours are set through static
 * calls and outlive it. The test that sets the host window therefore clears it again, and the
 * colours are set before the dialog that is painted.
 */
#include "core/widgets/hostwindow.h"
#include "ui/frame/dialogs/circularprogressbar.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

class TestCircularProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void builtAsAModalRound();
    void pressOnTheThirdRowAsksToClose_data();
    void pressOnTheThirdRowAsksToClose();
    void ticksTurnAndGrowTheArc_data();
    void ticksTurnAndGrowTheArc();
    void showRestartsTheArcAndCloseStopsIt();
    void showCentresOverTheMainWindow();
    void paintsItsColours();
};

void TestCircularProgressBar::builtAsAModalRound()
{
    CircularProgressBar bar;
    QCOMPARE(bar.size(), QSize(150, 150));
    QVERIFY(bar.isModal());
    QVERIFY(bar.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(bar.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(bar.firstLineText(), QStringLiteral("连接中"));
    QVERIFY(bar.secondLineText().isEmpty());
    QVERIFY(bar.isCloseLabelShown());
    // -240 sixteenths is a clockwise arc of 15 degrees, the length the dialog has before its first
    // tick.
    QCOMPARE(bar.arcSpan(), -240);
    QCOMPARE(bar.arcStart(), 0);
    QVERIFY(!bar.isAnimating());
    CircularProgressBar texts(QStringLiteral("a"), QStringLiteral("b"), 7);
    QCOMPARE(texts.firstLineText(), QStringLiteral("a"));
    QCOMPARE(texts.secondLineText(), QStringLiteral("b"));
}

void TestCircularProgressBar::pressOnTheThirdRowAsksToClose_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("labelShown");
    QTest::addColumn<bool>("asks");
    QTest::newRow("first row") << QPoint(75, 60) << true << false;
    QTest::newRow("second row") << QPoint(75, 85) << true << false;
    QTest::newRow("third row") << QPoint(75, 100) << true << true;
    // The close row covers y 95 to 114, since QRect(0, 95, 150, 20) includes its last line. So 114
    // still asks to close and 115 in the last row does not.
    QTest::newRow("third row, left end") << QPoint(0, 114) << true << true;
    // Hiding the label does not switch the row off: a press there still emits the signal.
    QTest::newRow("third row, label hidden") << QPoint(75, 105) << false << true;
    QTest::newRow("below") << QPoint(75, 115) << true << false;
}

void TestCircularProgressBar::pressOnTheThirdRowAsksToClose()
{
    QFETCH(QPoint, point);
    QFETCH(bool, labelShown);
    QFETCH(bool, asks);
    CircularProgressBar bar;
    bar.setCloseLabelShown(labelShown);
    // grab() paints the dialog although it was never shown, so the area and the press are checked
    // after a paint.
    bar.grab();
    QCOMPARE(bar.closeArea(), QRect(0, 95, 150, 20));
    QSignalSpy spy(&bar, &CircularProgressBar::closeClick);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(spy.count(), asks ? 1 : 0);
    // The argument may be read only when a signal was recorded, because first() needs a non-empty
    // list.
    if (asks)
        QCOMPARE(spy.first().first().toBool(), false);
    QVERIFY(!bar.isHidden() || !bar.isVisible());
}

void TestCircularProgressBar::ticksTurnAndGrowTheArc_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("start");
    // One tick lengthens the arc by 16 (1 degree) and turns its start by 128 (8 degrees): -240 -
    // 16 = -256 and 0 - 128 = -128.
    QTest::newRow("one") << 1 << -256 << -128;
    QTest::newRow("44") << 44 << -240 - 44 * 16 << -44 * 128;
    // A full turn: the start is back at 0.
    QTest::newRow("45") << 45 << -240 - 45 * 16 << 0;
    // 45 ticks of 8 degrees make 360, so the start begins again and tick 46 gives -128 as tick 1
    // did. At 345 ticks the span is -240 - 5520 = -5760, while the start is 30 * 128 = 3840 below
    // zero.
    QTest::newRow("46") << 46 << -240 - 46 * 16 << -128;
    // The span is never wrapped: a full ring and beyond.
    QTest::newRow("345") << 345 << -5760 << -((345 % 45) * 128);
}

void TestCircularProgressBar::ticksTurnAndGrowTheArc()
{
    QFETCH(int, ticks);
    QFETCH(int, span);
    QFETCH(int, start);
    CircularProgressBar bar;
    for (int i = 0; i < ticks; ++i)
        bar.updateGradient();
    QCOMPARE(bar.arcSpan(), span);
    QCOMPARE(bar.arcStart(), start);
}

void TestCircularProgressBar::showRestartsTheArcAndCloseStopsIt()
{
    CircularProgressBar bar;
    bar.show();
    QVERIFY(bar.isAnimating());
    for (int i = 0; i < 10; ++i)
        bar.updateGradient();
    bar.close();
    QVERIFY(!bar.isAnimating());
    bar.show();
    // Compared straight after show(), before the test waits on events, since a timer tick would
    // move both values.
    QCOMPARE(bar.arcSpan(), -240);
    QCOMPARE(bar.arcStart(), 0);
    QVERIFY(bar.isAnimating());
    // The timer drives the ticks.
    QTRY_VERIFY_WITH_TIMEOUT(bar.arcSpan() < -240, 10000);
    bar.close();
}

void TestCircularProgressBar::showCentresOverTheMainWindow()
{
    QWidget host;
    host.setGeometry(100, 50, 600, 400);
    HostWindow::set(&host);
    CircularProgressBar bar;
    bar.show();
    // The host's centre is (400, 250), and half of the 150 pixel dialog is 75, which gives (325,
    // 175). The host is never shown; its geometry is enough.
    QCOMPARE(bar.pos(), QPoint(100 + 300 - 75, 50 + 200 - 75));
    bar.close();
    // The host lives on the stack, so the shared pointer is cleared before it is destroyed.
    HostWindow::set(nullptr);
}

void TestCircularProgressBar::paintsItsColours()
{
    CircularProgressBar::setBackgroundColor(QColor(29, 33, 34, 200));
    CircularProgressBar::setInnerColor(QColor(39, 44, 46, 100));
    CircularProgressBar::setBorderColor(QColor(45, 52, 57, 200));
    CircularProgressBar::setArcColor(QColor(209, 150, 24));
    CircularProgressBar::setTextColor(QColor(0xDA, 0xDA, 0xDA));
    CircularProgressBar bar;
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty())
        image.save(dir + QStringLiteral("/circularprogressbar.png"));
    // Corners stay see-through; between the discs the outer disc shows.
    QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
    const QColor ring = image.pixelColor(75, 75 - 66);
    // 200 is the alpha given to the background. If the inner colour with alpha 100 were blended
    // over this point, the result would be about 222.
    QCOMPARE(ring.alpha(), 200);
    // The arc starts at 3 o'clock and runs clockwise: just below the right
    // side, its outer colour shows.
    const QColor arc = image.pixelColor(75 + 68, 75 + 4);
    QVERIFY2(arc.red() > 180 && arc.green() > 120 && arc.blue() < 120, qPrintable(arc.name()));
    // A quarter turn further round, nothing of the arc yet.
    const QColor free = image.pixelColor(75 - 4, 75 - 68);
    // This point is as far from the centre as the arc sample but about 267 degrees clockwise from
    // 3 o'clock, well beyond the 15 degrees of an unticked arc.
    QVERIFY2(free.red() < 90, qPrintable(free.name()));
}

QTEST_MAIN(TestCircularProgressBar)
#include "tst_circularprogressbar.moc"
