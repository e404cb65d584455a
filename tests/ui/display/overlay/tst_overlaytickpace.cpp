#include "ui/display/overlay/overlaytickpace.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// An overlay's clock while its picture stays the same: a display left alone
// (a single sweep that has ended, no instrument) must cost nothing at all,
// and a touch or new data must bring it back at once.
class TestOverlayTickPace : public QObject
{
    Q_OBJECT
private slots:
    void stillPictureStopsTheClock();
    void restingClockWakesAtOnce_data();
    void restingClockWakesAtOnce();
};

namespace {

constexpr int tickPaceOwnMs = 10;

// Feeds the pace unchanged ticks as its clock would bring them, for
// `seconds` of the clock's own time.
void runStillFor(OverlayTickPace &pace, const QTimer &clock, double seconds)
{
    double elapsedMs = 0;
    while (elapsedMs < seconds * 1000) {
        elapsedMs += clock.interval();
        pace.noteTick(false);
    }
}

} // namespace

void TestOverlayTickPace::stillPictureStopsTheClock()
{
    QTimer clock;
    clock.setInterval(tickPaceOwnMs);
    clock.start();
    OverlayTickPace pace(&clock);
    // Five seconds of a picture that never changes.
    runStillFor(pace, clock, 5.0);
    QVERIFY2(!clock.isActive(),
             qPrintable(QStringLiteral("still after 5 s, the overlay still ticks every %1 ms")
                            .arg(clock.interval())));
    // A page shown again starts its clock: one look, and it rests on.
    clock.start();
    pace.noteTick(false);
    QVERIFY(!clock.isActive());
    // The first change is followed at the overlay's own rate.
    pace.noteTick(true);
    QVERIFY(clock.isActive());
    QCOMPARE(clock.interval(), tickPaceOwnMs);
    QVERIFY(!pace.isSlowed());
}

void TestOverlayTickPace::restingClockWakesAtOnce_data()
{
    QTest::addColumn<int>("cause");
    QTest::newRow("key press") << 0;
    QTest::newRow("mouse press") << 1;
    QTest::newRow("new trace data") << 2;
}

void TestOverlayTickPace::restingClockWakesAtOnce()
{
    QFETCH(int, cause);
    QTimer clock;
    clock.setInterval(tickPaceOwnMs);
    OverlayTickPace pace(&clock);
    QSignalSpy woken(&pace, &OverlayTickPace::wokenUp);
    runStillFor(pace, clock, 10.0);
    QVERIFY(pace.isResting());
    QObject target;
    if (cause == 0) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &press);
    } else if (cause == 1) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &press);
    } else {
        pace.wake();
    }
    QCOMPARE(woken.count(), 1);
    QVERIFY(clock.isActive());
    QCOMPARE(clock.interval(), tickPaceOwnMs);
    QVERIFY(!pace.isResting());
    // A wake while running at its own rate asks for nothing more.
    pace.wake();
    QCOMPARE(woken.count(), 1);
}

QTEST_MAIN(TestOverlayTickPace)

#include "tst_overlaytickpace.moc"
