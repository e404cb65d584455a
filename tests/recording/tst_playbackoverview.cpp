// The player's side of the overview strip on a strip of 101 pixels (w = 100):
// the hit tests at their 15-pixel reach, the seek and the two part drags with
// the bounds of the range and of the recording, and the picture's redraw
// flag. No file is open; the recording's length is set directly.

#include "recording/openrecording.h"
#include "recording/overviewscale.h"
#include "recording/sweepplayback.h"

#include <QPainter>
#include <QtTest>

namespace {

// The scales count the width less one, so 101 pixels give x 0 to 100, and a range of 200 sweeps
// puts two sweeps on each pixel.
const QRect Strip(0, 0, 101, 40);

SweepIndexVariant sweep(qint64 s)
{
    return SweepIndexVariant(qlonglong(s));
}

// The player over a recording of `traces` sweeps, its range and part set.
struct Player
{
    // Built with neither spectrum data nor traces, so a test can only use what works on the range,
    // the part and the pointer.
    SweepPlayback playback{nullptr, nullptr};

    // The length comes first, as the range and the part are bounded by it, and the stop goes
    // before the start, which is held at or below it. The part start is parked at the range start
    // so that the part end can be set without meeting an old start. For range 100..300 and part
    // 120..200 the part start is 100 first and becomes 120 once the end stands at 200.
    Player(qint64 traces, qint64 rangeStart, qint64 rangeStop, qint64 partStart, qint64 partEnd)
    {
        OpenRecording::TraceCount = traces;
        playback.setRangeStop(sweep(rangeStop));
        playback.setRangeStart(sweep(rangeStart));
        playback.setPartStart(sweep(rangeStart));
        playback.setPartEnd(sweep(partEnd));
        playback.setPartStart(sweep(partStart));
    }

    // The recording's length is static and outlives the player; without the clearing the next data
    // row would begin with this row's length.
    ~Player() { OpenRecording::clear(); }
};

// Press and pointer share y 20, half the strip's height, so only the x values make a difference.
OverviewDragRecord drag(double pressX, double pointerX)
{
    OverviewDragRecord record;
    record.pressX = pressX;
    record.pressY = 20;
    record.pointerX = pointerX;
    record.pointerY = 20;
    return record;
}

} // namespace

// A hit test does more than answer: it stores the pointer point, and hitPartEdge also chooses
// which edge is dragged. The drags build on that state, so the tests call the matching hit test
// first, as hovering does before a press. Each data row makes its own Player, and nothing carries
// over from row to row.
class TestPlaybackOverview : public QObject
{
    Q_OBJECT

private slots:
    void scaleOfAnEmptyRangeOrStripIsTheLeftEdge_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("width");
        QTest::newRow("range of length 0") << qint64(0) << 100;
        QTest::newRow("strip without width") << qint64(200) << 0;
    }

    // With length 0 the way from sweep to x would divide by zero, with width 0 the way from x to
    // sweep. Both rows check both directions: x falls back to 0, even for sweep 250, and the sweep
    // falls back to the range start of 50, even for x 80.
    void scaleOfAnEmptyRangeOrStripIsTheLeftEdge()
    {
        QFETCH(qint64, length);
        QFETCH(int, width);
        const OverviewScale scale(50, length, width);
        QCOMPARE(scale.xOf(50), 0.0f);
        QCOMPARE(scale.xOf(250), 0.0f);
        QCOMPARE(scale.sweepAt(80), qint64(50));
    }

    // Range 0..200 on w = 100: sweep s at x = s / 2. Playhead at sweep 100
    // (x 50), part 40..120 (x 20..60).
    void hitTests_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<bool>("endDrag");
        // The playhead at x 50 is hit from 35 to 65, both ends included.
        QTest::newRow("playhead, left reach") << "playhead" << 35.0 << true << false;
        QTest::newRow("playhead, beyond left") << "playhead" << 34.0 << false << false;
        QTest::newRow("playhead, right reach") << "playhead" << 65.0 << true << false;
        QTest::newRow("playhead, beyond right") << "playhead" << 66.0 << false << false;
        // The start edge at x 20 reaches from 5 to 35, the end edge at x 60 from 45 to 75. The
        // choice of edge is made on a miss too: x 4 leaves the start chosen and x 76 the end.
        QTest::newRow("start edge, outer reach") << "edge" << 5.0 << true << false;
        QTest::newRow("start edge, beyond") << "edge" << 4.0 << false << false;
        QTest::newRow("start edge, inner reach") << "edge" << 35.0 << true << false;
        // x 40 is as far from x 20 as from x 60; the tie goes to the end edge.
        QTest::newRow("middle drags the end") << "edge" << 40.0 << false << true;
        QTest::newRow("end edge, inner reach") << "edge" << 45.0 << true << true;
        QTest::newRow("end edge, outer reach") << "edge" << 75.0 << true << true;
        QTest::newRow("end edge, beyond") << "edge" << 76.0 << false << true;
        // The body begins 10 pixels inside the part and stops 10 pixels before its end: 30 is in,
        // 50 is out. It overlaps the reach of the edges, so x 35 belongs to the start edge and to
        // the body.
        QTest::newRow("body, first pixel") << "body" << 30.0 << true << false;
        QTest::newRow("body, before it") << "body" << 29.0 << false << false;
        QTest::newRow("body, last pixel") << "body" << 49.0 << true << false;
        QTest::newRow("body, after it") << "body" << 50.0 << false << false;
    }

    void hitTests()
    {
        QFETCH(QString, test);
        QFETCH(double, x);
        QFETCH(bool, hit);
        QFETCH(bool, endDrag);
        Player p(1000, 0, 200, 40, 120);
        p.playback.setCurrentSweep(sweep(100));
        const QPointF point(x, 20);
        bool result = false;
        if (test == QLatin1String("playhead"))
            result = p.playback.hitPlayhead(point, Strip);
        else if (test == QLatin1String("edge"))
            result = p.playback.hitPartEdge(point, Strip);
        else
            result = p.playback.hitPartBody(point, Strip);
        QCOMPARE(result, hit);
        // The point is stored on a miss as well as on a hit; dragPart later measures its way from
        // it.
        QCOMPARE(p.playback.lastPointerPoint(), point);
        // Only hitPartEdge makes this choice, so the endDrag column counts for the edge rows
        // alone.
        if (test == QLatin1String("edge"))
            QCOMPARE(p.playback.isEndDrag(), endDrag);
    }

    // The geometry's left does not count: a strip placed at x 300 of its
    // panel hits the same.
    void hitTestsTakeTheWidthOfTheGeometry()
    {
        Player p(1000, 0, 200, 40, 120);
        p.playback.setCurrentSweep(sweep(100));
        QVERIFY(p.playback.hitPlayhead(QPointF(50, 5), Strip.translated(300, 60)));
        // x 350 would be the playhead in panel coordinates. The pointer is taken relative to the
        // strip, and y 5 above shows that its top of 60 does not count either.
        QVERIFY(!p.playback.hitPlayhead(QPointF(350, 5), Strip.translated(300, 60)));
    }

    // Range 100..300 on w = 100: x = (s - 100) / 2.
    void seekToX_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("current");
        QTest::newRow("left edge") << 0.0 << qint64(100);
        QTest::newRow("middle") << 50.0 << qint64(200);
        // 33.3 pixels are 66.6 sweeps, so 166.6 is cut to 166, not rounded to 167.
        QTest::newRow("truncated") << 33.3 << qint64(166);
        QTest::newRow("right edge") << 100.0 << qint64(300);
        // x 150 would be sweep 400 and x -10 sweep 80; both are held to the range 100..300.
        QTest::newRow("right of the strip") << 150.0 << qint64(300);
        QTest::newRow("left of the strip") << -10.0 << qint64(100);
    }

    void seekToX()
    {
        QFETCH(double, x);
        QFETCH(qint64, current);
        Player p(1000, 100, 300, 100, 140);
        // The press at x 10 would be sweep 120; only the pointer's x decides. The part 100..140
        // does not bound the seek, which reaches 300.
        p.playback.seekToX(drag(10, x), Strip);
        QCOMPARE(p.playback.currentSweep().toLongLong(), current);
        QCOMPARE(p.playback.currentSweepNumber(), current);
    }

    // Range 0..200, part 40..120 (x 20..60); hovering x chooses the end.
    void dragPartEdge_data()
    {
        QTest::addColumn<double>("hoverX");
        QTest::addColumn<double>("pointerX");
        QTest::addColumn<qint64>("partStart");
        QTest::addColumn<qint64>("partEnd");
        // The edge goes to the pointer itself and keeps no distance from the press: x 80 gives
        // 160, though the press at 58 was 2 pixels off the edge.
        QTest::newRow("end outwards") << 58.0 << 80.0 << qint64(40) << qint64(160);
        QTest::newRow("start outwards") << 22.0 << 10.0 << qint64(20) << qint64(120);
        // x 10 would be sweep 20, but the end stops at the start. The edges do not swap roles, and
        // a part whose start equals its end is allowed.
        QTest::newRow("end below the start") << 58.0 << 10.0 << qint64(40) << qint64(40);
        QTest::newRow("start above the end") << 22.0 << 90.0 << qint64(120) << qint64(120);
        QTest::newRow("end past the range") << 58.0 << 150.0 << qint64(40) << qint64(200);
    }

    void dragPartEdge()
    {
        QFETCH(double, hoverX);
        QFETCH(double, pointerX);
        QFETCH(qint64, partStart);
        QFETCH(qint64, partEnd);
        Player p(1000, 0, 200, 40, 120);
        // This call chooses the edge that dragPartEdge moves; x 58 picks the end, x 22 the start.
        QVERIFY(p.playback.hitPartEdge(QPointF(hoverX, 20), Strip));
        p.playback.dragPartEdge(drag(hoverX, pointerX), Strip);
        QCOMPARE(p.playback.partStart().toLongLong(), partStart);
        QCOMPARE(p.playback.partEnd().toLongLong(), partEnd);
        QCOMPARE(p.playback.lastPointerPoint(), QPointF(pointerX, 20));
    }

    // The pointer moves from the press point (where it last hovered) to its
    // new x; each pixel is two sweeps.
    void dragPart_data()
    {
        QTest::addColumn<qint64>("traces");
        QTest::addColumn<qint64>("rangeStart");
        QTest::addColumn<qint64>("rangeStop");
        QTest::addColumn<qint64>("partStart");
        QTest::addColumn<qint64>("partEnd");
        QTest::addColumn<double>("pressX");
        QTest::addColumn<double>("pointerX");
        QTest::addColumn<qint64>("movedStart");
        QTest::addColumn<qint64>("movedEnd");
        QTest::newRow("right") << qint64(1000) << qint64(0) << qint64(200) << qint64(40)
                               << qint64(120) << 40.0 << 50.0 << qint64(60) << qint64(140);
        QTest::newRow("left") << qint64(1000) << qint64(0) << qint64(200) << qint64(40)
                              << qint64(120) << 40.0 << 30.0 << qint64(20) << qint64(100);
        // 20 pixels are 40 sweeps, so 100..180 would become 140..220. The end is held at 200 while
        // the start still moves, and the part shrinks from 80 to 60 sweeps.
        QTest::newRow("right, shrinks against a range stop inside the recording")
            << qint64(1000) << qint64(0) << qint64(200) << qint64(100) << qint64(180) << 70.0
            << 90.0 << qint64(140) << qint64(200);
        // The same drag with the last sweep at 200: the end goes to 200 and the start stays at
        // 100.
        QTest::newRow("right, stops at the recording's last sweep")
            << qint64(201) << qint64(0) << qint64(200) << qint64(100) << qint64(180) << 70.0 << 90.0
            << qint64(100) << qint64(200);
        // The part 120..200 would become 80..160; the start is held at 100 and the end still
        // moves.
        QTest::newRow("left, shrinks against a range start above 0")
            << qint64(1000) << qint64(100) << qint64(300) << qint64(120) << qint64(200) << 30.0
            << 10.0 << qint64(100) << qint64(160);
        // The part 20..100 would become -20..60; the start goes to 0 and the end stays at 100.
        QTest::newRow("left, stops at sweep 0")
            << qint64(1000) << qint64(0) << qint64(200) << qint64(20) << qint64(100) << 30.0 << 10.0
            << qint64(0) << qint64(100);
        // A pointer at a negative x moves nothing.
        QTest::newRow("pointer left of the strip")
            << qint64(1000) << qint64(0) << qint64(200) << qint64(40) << qint64(120) << 40.0 << -1.0
            << qint64(40) << qint64(120);
    }

    void dragPart()
    {
        QFETCH(qint64, traces);
        QFETCH(qint64, rangeStart);
        QFETCH(qint64, rangeStop);
        QFETCH(qint64, partStart);
        QFETCH(qint64, partEnd);
        QFETCH(double, pressX);
        QFETCH(double, pointerX);
        QFETCH(qint64, movedStart);
        QFETCH(qint64, movedEnd);
        Player p(traces, rangeStart, rangeStop, partStart, partEnd);
        // Called for the pointer point it stores, from which dragPart takes its distance.
        p.playback.hitPartBody(QPointF(pressX, 20), Strip);
        p.playback.dragPart(drag(pressX, pointerX), Strip);
        QCOMPARE(p.playback.partStart().toLongLong(), movedStart);
        QCOMPARE(p.playback.partEnd().toLongLong(), movedEnd);
    }

    // Moves between repaints add up through the last pointer point.
    void successiveDragsMoveFromTheLastPointer()
    {
        Player p(1000, 0, 200, 40, 120);
        p.playback.hitPartBody(QPointF(40, 20), Strip);
        p.playback.dragPart(drag(40, 45), Strip);
        // 45 to 50 adds 10 sweeps to the 10 of the first move. Measured from the press at 40 it
        // would add 20 and end at 70..150.
        p.playback.dragPart(drag(40, 50), Strip);
        QCOMPARE(p.playback.partStart().toLongLong(), qint64(60));
        QCOMPARE(p.playback.partEnd().toLongLong(), qint64(140));
    }

    void pictureIsRedrawnAfterARangeChange()
    {
        Player p(1000, 0, 200, 40, 120);
        QImage image(101, 40, QImage::Format_ARGB32_Premultiplied);
        // Declared after the image, so the painter is destroyed before the image it paints on.
        QPainter painter(&image);
        p.playback.renderOverview(Strip);
        // Rendering while nothing plays does not mark the picture as up to date.
        QVERIFY(p.playback.isOverviewOutOfDate());
        p.playback.setRangeStop(sweep(150));
        QVERIFY(p.playback.isOverviewOutOfDate());
        // Not playing: nothing drawn, and the flag stays for the next playback.
        p.playback.drawOverview(&painter, Strip);
        QVERIFY(p.playback.isOverviewOutOfDate());
    }
};

QTEST_MAIN(TestPlaybackOverview)
#include "tst_playbackoverview.moc"
