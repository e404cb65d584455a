/*
 * Sends made-up mouse events to a real overlay widget and checks the model values, cursors and
 * command texts that come out. init() builds a fresh fixture, sets a known frequency and level
 * scale and shows the overlay, so that pixel distances in the tests convert to round numbers. A
 * gesture runs as hover, press, move and release: the hover picks the kind of step, moves queue
 * it, a repaint or the move timer applies it to the model, and the release sends the commands. The
 * texts sent by the frequency, the amplitude and the markers gather in one list, which tests
 * compare or clear between stages. The last test does the same with the EMI overlay and builds its
 * own events.
 */
#include "ui/display/displayfixture.h"

#include "analysis/limit/limitmarkerbase.h"
#include "analysis/limit/limitmeas.h"
#include "analysis/marker/marker.h"
#include "analysis/window/windowmeas.h"
#include "core/device/setting.h"
#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/plot/plotparams.h"
#include "core/plot/sweepparams.h"
#include "emi/emifreq.h"
#include "measure/acprmeasure.h"
#include "measure/measure.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/realtimepauseguard.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "recording/sweepplayback.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/overlay/draggeometry.h"
#include "ui/display/overlay/emitracewidget.h"
#include "ui/display/popup/traceconfigform.h"

#include <QPainter>
#include <QPushButton>

#include <QDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

// The plot mouse: hover hit tests and their cursors, the pan that makes the
// content follow the pointer, the coalescing of moves into one model update,
// and the commands sent once at the release.
class TestPlotMouse : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this pair around each test function and again around each data row, so no row
    // sees the model or the commands of the one before.
    void init();
    void cleanup();

    // QtTest finds the rows by name: a slot ending in _data fills the table for the slot of the
    // same name without the ending. Renaming one of a pair means renaming both.
    void wholePixel_data();
    void wholePixel();
    void markerBox_data();
    void markerBox();
    void cursorForKind_data();
    void cursorForKind();

    void hoverHitTests_data();
    void hoverHitTests();

    void panFollowsThePointerAndCommitsAtRelease_data();
    void panFollowsThePointerAndCommitsAtRelease();
    void modalBoxDuringAPanEndsItsPause();
    void twoMovesBetweenTicksGiveOneUpdate();
    void markerClickWithoutMoveSendsItsFrequency();
    void hoverStepIsDroppedWhenThePointerMovesOn();
    void clickAfterAGestureSendsNothingAgain();
    void deltaReferenceDrag();
    void acprDrags_data();
    void acprDrags();
    void playbackRules_data();
    void playbackRules();
    void rightButtonLeavesAcquisitionAlone();
    void moveTimerAppliesWhilePressedOnly();
    void releaseOnTraceButtonOpensThePopup();
    void emiMeterLine_data();
    void emiMeterLine();

private:
    // The three helpers send to the analyser overlay held below, so they serve only while it
    // exists. The default button is the left one; a hover must pass Qt::NoButton to moveTo().
    void press(const QPoint &at, Qt::MouseButton button = Qt::LeftButton);
    void moveTo(const QPoint &at, Qt::MouseButtons buttons = Qt::LeftButton);
    void release(const QPoint &at, Qt::MouseButton button = Qt::LeftButton);
    Marker *marker(int index) const;
    Frequency *frequency() const { return fixture->analyse()->frequency(); }
    Ampt *ampt() const { return fixture->analyse()->ampt(); }
    void recordCommands(QObject *source);

    // Declared ahead of the overlay, so the overlay would also go first if the members were
    // destroyed without cleanup().
    std::unique_ptr<DisplayFixture> fixture;
    std::unique_ptr<AnalyseTraceWidget> overlay;
    // Command texts in the order they were sent. The order matters: the pan test reads start, stop
    // and reference level by index.
    QStringList sent;
};

namespace {
// With the 100 MHz span set in init(), 1000 pixels make 100 kHz a pixel. With 10 dB per division,
// 500 pixels make 5 pixels a dB. The expected numbers in the tests rest on both, so a change of
// size, span or scale changes them too.
constexpr int Width = 1000;
constexpr int Height = 500;
} // namespace

void TestPlotMouse::init()
{
    // A global flag, not part of the fixture, so a new fixture does not reset it.
    playbackActive = false;
    fixture = std::make_unique<DisplayFixture>();
    // A span of 100 MHz around 1 GHz puts 950 MHz at x 0 and 1050 MHz at x 1000.
    frequency()->setSpan(FreqVariant(100e6, 0));
    frequency()->setCenter(FreqVariant(1e9, 0));
    frequency()->setStepManual(FreqVariant(10e6, 0));
    // The top of the plot is -10 dBm; a level L lies at y = (-10 - L) * 5, so -60 dBm is at y 250.
    ampt()->setRefLevel(AmptVariant(-10, 0));
    ampt()->setScaleDiv(DecibelVariant(10));
    overlay = std::make_unique<AnalyseTraceWidget>();
    overlay->resize(Width, Height);
    overlay->show();
    // The tests apply queued steps with repaint(), and Qt paints a widget at once only when it is
    // visible.
    QVERIFY(QTest::qWaitForWindowExposed(overlay.get()));
    // The markers get the same rectangle as the overlay, so their pixel positions and the
    // pointer's share one scale.
    for (int i = 0; i < fixture->analyse()->markers().size(); ++i)
        marker(i)->setPlotRect(QRect(0, 0, Width, Height));
    // The test object lives through all the tests, so texts of the previous one may still be here.
    // Recording starts only after the settings above, which keeps their commands out of the list.
    sent.clear();
    recordCommands(frequency());
    recordCommands(ampt());
    for (int i = 0; i < fixture->analyse()->markers().size(); ++i)
        recordCommands(marker(i));
}

void TestPlotMouse::cleanup()
{
    // Runs even when a check has ended the test early, so a failed playback row does not leave
    // playback on for the next test.
    playbackActive = false;
    // The overlay works on the fixture's model, so it is destroyed while that model still exists.
    overlay.reset();
    fixture.reset();
}

// Listens to both ways a setting sends, plain and synchronous, and keeps only the text of each.
// The connections end with the sender, so init() has to make them again for each new fixture.
void TestPlotMouse::recordCommands(QObject *source)
{
    // An unchecked cast: the caller must pass an object that derives from SpectrumBase.
    auto *settings = static_cast<SpectrumBase *>(source);
    connect(settings, &SpectrumBase::send, this, [this](Content c) { sent.append(c.text); });
    connect(settings, &SpectrumBase::sendSync, this,
            [this](Content c, SyncScope) { sent.append(c.text); });
}

// The index counts from zero, while the instrument's names count from one: marker(0) is the one
// whose commands read MARK1.
Marker *TestPlotMouse::marker(int index) const
{
    return dynamic_cast<Marker *>(fixture->analyse()->marker(index));
}

void TestPlotMouse::press(const QPoint &at, Qt::MouseButton button)
{
    // For a press Qt lists the button twice: as the one that changed and among those now held.
    // sendEvent() delivers directly, so the overlay has handled the press when this returns.
    QMouseEvent event(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(overlay.get(), &event);
}

void TestPlotMouse::moveTo(const QPoint &at, Qt::MouseButtons buttons)
{
    // No button changes during a move, so the first is NoButton; the held ones follow. An empty
    // set there is what makes the move a hover instead of a drag.
    QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(overlay.get(), &event);
}

void TestPlotMouse::release(const QPoint &at, Qt::MouseButton button)
{
    // The held buttons are the state after the event, so a released single button leaves none.
    QMouseEvent event(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(overlay.get(), &event);
}

void TestPlotMouse::wholePixel_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QPointF>("whole");
    QTest::newRow("below half") << QPointF(10.49, 3.2) << QPointF(10, 3);
    // Halves go towards positive infinity: 2.5 gives 3.
    QTest::newRow("exact half goes up") << QPointF(10.5, 2.5) << QPointF(11, 3);
    // The sign makes no difference to the direction: -2.5 gives -2 and -0.5 gives 0, where
    // rounding away from zero would give -3 and -1.
    QTest::newRow("negative half goes up") << QPointF(-0.5, -2.5) << QPointF(0, -2);
    QTest::newRow("above half") << QPointF(7.51, 0.9) << QPointF(8, 1);
}

void TestPlotMouse::wholePixel()
{
    QFETCH(QPointF, pos);
    QTEST(DragGeometry::wholePixel(pos), "whole");
}

void TestPlotMouse::markerBox_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<bool>("inside");
    const QPointF m(200, 100);
    QTest::newRow("on the point") << m << true;
    // The box reaches 20 pixels each way with the border included, and its corners count: it is a
    // square, not a circle of radius 20.
    QTest::newRow("20 right and 20 below") << m + QPointF(20, 20) << true;
    QTest::newRow("20 left and 20 above") << m - QPointF(20, 20) << true;
    // One coordinate past 20 is enough to be outside, even with the other exactly on the marker.
    QTest::newRow("21 right") << m + QPointF(21, 0) << false;
    QTest::newRow("21 below") << m + QPointF(0, 21) << false;
    QTest::newRow("21 left") << m - QPointF(21, 0) << false;
}

void TestPlotMouse::markerBox()
{
    QFETCH(QPointF, pos);
    QTEST(DragGeometry::inMarkerBox(QPointF(200, 100), pos), "inside");
}

void TestPlotMouse::cursorForKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shape");
    // Each pair is a step kind and its cursor. The last two pairs, 13 and -1, expect the plain
    // arrow, as do kinds 0, 1 and 7.
    const int rows[][2] = {{0, Qt::ArrowCursor},     {1, Qt::ArrowCursor},    {2, Qt::SizeHorCursor},
                           {3, Qt::SizeAllCursor},   {4, Qt::SizeVerCursor},  {5, Qt::SizeHorCursor},
                           {6, Qt::SizeAllCursor},   {7, Qt::ArrowCursor},    {8, Qt::SizeHorCursor},
                           {9, Qt::SizeHorCursor},   {10, Qt::SizeAllCursor}, {11, Qt::SizeHorCursor},
                           {12, Qt::SizeAllCursor},  {13, Qt::ArrowCursor},   {-1, Qt::ArrowCursor}};
    for (const auto &row : rows)
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(row[0]))) << row[0] << row[1];
}

void TestPlotMouse::cursorForKind()
{
    QFETCH(int, kind);
    QTEST(int(DragGeometry::cursorFor(kind)), "shape");
}

void TestPlotMouse::hoverHitTests_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cursor");
    // The number of steps waiting after the hover alone. It is 1 for a marker, a delta reference
    // and a channel edge, which a click without a move can already apply, and 0 for the other
    // kinds in the table.
    QTest::addColumn<int>("queued");
    // Marker 1 at (300, 200); in the "delta" scene its reference point at
    // (600, 300). The channel band (10 MHz wide on a 100 MHz span) has its
    // edges at x 450 and 550. The limit point sits at (700, 100).
    QTest::newRow("empty plot pans") << "marker" << QPoint(100, 400) << 1 << int(Qt::ArrowCursor) << 0;
    // Exactly 20 right and 20 below the marker at (300, 200), the last point that still counts.
    QTest::newRow("marker box edge") << "marker" << QPoint(320, 220) << 2 << int(Qt::SizeHorCursor) << 1;
    QTest::newRow("one past the box") << "marker" << QPoint(321, 200) << 1 << int(Qt::ArrowCursor) << 0;
    // Ten pixels from the reference point at (600, 300) in both directions and far from the marker
    // itself, so the reference alone can be hit.
    QTest::newRow("delta reference") << "delta" << QPoint(610, 290) << 3 << int(Qt::SizeAllCursor) << 1;
    QTest::newRow("off marker ignored") << "off" << QPoint(300, 200) << 1 << int(Qt::ArrowCursor) << 0;
    // The scene puts the marker at x 450, on the channel's lower edge. The pointer is 5 pixels
    // from both, so kind 8 instead of 2 shows which is tried first.
    QTest::newRow("channel edge beats marker")
        << "channel" << QPoint(455, 200) << 8 << int(Qt::SizeHorCursor) << 1;
    QTest::newRow("limit point") << "limit" << QPoint(705, 95) << 6 << int(Qt::SizeAllCursor) << 0;
    // The same pointer as in the row above: only the window measurement being on turns the limit
    // point into plain plot.
    QTest::newRow("limit skipped with window on")
        << "limit+window" << QPoint(705, 95) << 1 << int(Qt::ArrowCursor) << 0;
    // The lower window limit of -60 dBm is 50 dB under the top, at 5 pixels a dB y 250.
    QTest::newRow("window level line")
        << "limit+window" << QPoint(900, 250) << 4 << int(Qt::SizeVerCursor) << 0;
    // ACPR offset 1 at 5 MHz: 1 MHz wide, the lower band lies at x 445 ..
    // 455; 5 MHz wide, at 425 .. 475 with its inside at 440 .. 460.
    QTest::newRow("adjacent band edge") << "acpr" << QPoint(455, 200) << 9 << int(Qt::SizeHorCursor) << 0;
    // At x 450 the pointer is 25 pixels from either edge of the 425 .. 475 band, beyond the 15
    // pixels next to an edge that belong to the edge.
    QTest::newRow("adjacent band") << "acpr wide" << QPoint(450, 200) << 10 << int(Qt::SizeAllCursor) << 0;
    QTest::newRow("upper adjacent band") << "acpr wide" << QPoint(550, 200) << 10 << int(Qt::SizeAllCursor) << 0;
    // The bands end at x 475 and begin again at x 525, so the middle of the plot is 25 pixels from
    // both.
    QTest::newRow("between the adjacent bands") << "acpr wide" << QPoint(500, 200) << 1 << int(Qt::ArrowCursor) << 0;
}

void TestPlotMouse::hoverHitTests()
{
    QFETCH(QString, scene);
    QFETCH(QPoint, pointer);
    Marker *m = marker(0);
    m->setState(scene == QLatin1String("off") ? Marker::OFF
                : scene == QLatin1String("delta") ? Marker::DELTa
                                                  : Marker::NORMal);
    // Channel power switches on only over a live trace; a live trace places
    // its markers anew, so it goes live before they are placed.
    if (scene == QLatin1String("channel"))
        fixture->liveCurrentTrace();
    m->point()->setPos(QPointF(300, 200));
    m->referencePoint()->setPos(QPointF(600, 300));
    if (scene == QLatin1String("channel")) {
        // Puts the marker right on the channel's edge, so that marker and edge compete for the
        // pointer.
        m->point()->setPos(QPointF(450, 200));
        fixture->measure()->channelPowerSwitchSlot(true);
        fixture->measure()->setChannelBw(10e6);
    }
    if (scene.startsWith(QLatin1String("acpr"))) {
        fixture->liveCurrentTrace();
        fixture->measure()->acprSwitchSlot(1);
        // Without this check a refused switch would show up later only as a wrong kind.
        QVERIFY(fixture->measure()->acprState().isOn());
        if (scene == QLatin1String("acpr wide"))
            fixture->measure()->acprList().at(0)->setBandwidth(5e6, false);
    }
    if (scene.startsWith(QLatin1String("limit"))) {
        Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
        LimitMeas *limit = fixture->measure()->limitMeas();
        limit->setLimitMeas(SwitchVariant(1));
        limit->setEditLine(true);
        // 1020 MHz on 950 .. 1050 MHz is x 700; -30 dBm under -10 dBm at
        // 10 dB per division is y 100.
        limit->addPoint(LimitMarkerBase::makePoint(1020e6, -30));
        // There is no painter to draw with; the call hands the limit the 1000 by 500 plot in which
        // its point falls at (700, 100).
        limit->paint(nullptr, QRect(0, 0, Width, Height));
    }
    if (scene.endsWith(QLatin1String("window"))) {
        WindowMeas *window = fixture->measure()->windowMeas();
        // The window is refused over a blank trace.
        fixture->analyse()->currentTrace()->setState(StateTraceVariant::Refresh);
        window->winMeasSwitchSlot(true);
        window->limitLineSwitchSlot(true);
        window->setLimitLow(AmptVariant(-60, 0));
        window->setLimitUp(AmptVariant(-50, 0));
        // Checked because the window can be refused. With it off, the row at (705, 95) would hit
        // the limit point instead.
        QVERIFY(window->winMeasState().isOn());
    }

    // A move with no button held: the results below come from the hover alone.
    moveTo(pointer, Qt::NoButton);
    QTEST(int(overlay->hoverStep().kind), "kind");
    QTEST(int(overlay->cursor().shape()), "cursor");
    QTEST(overlay->queuedSteps(), "queued");
}

void TestPlotMouse::panFollowsThePointerAndCommitsAtRelease_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("continuous sweep") << false;
    QTest::newRow("single sweep") << true;
}

void TestPlotMouse::panFollowsThePointerAndCommitsAtRelease()
{
    QFETCH(bool, single);
    fixture->analyse()->sweep()->setSingle(single);
    QSignalSpy sweepMode(fixture->analyse()->sweep(), &Sweep::modeChanged);
    // The pause count is not tied to the fixture, so the test compares with its value at the start
    // and not with zero.
    const int pausesBefore = RealtimePauseGuard::pauseCount();
    moveTo(QPoint(100, 100), Qt::NoButton);
    press(QPoint(100, 100));
    moveTo(QPoint(200, 150));
    // Realtime acquisition pauses during the pan; the sweep mode is the user's.
    QCOMPARE(RealtimePauseGuard::pauseCount(), pausesBefore + 1);
    QCOMPARE(fixture->analyse()->sweep()->mode().isOn(), single);
    // Applies the waiting step at once, without waiting for the move timer.
    overlay->repaint();
    // 100 pixels to the right at 100 kHz each are 10 MHz. The content moves right with the
    // pointer, so the centre drops from 1000 to 990 MHz.
    QCOMPARE(frequency()->center().toDouble(), 990e6);
    // 50 pixels down at 5 pixels a dB are 10 dB. The content moves down, so the level at the top
    // rises from -10 to 0 dBm.
    QCOMPARE(ampt()->refLevel().toDouble(), 0.0);
    // The model has already moved, but the instrument hears of it only at the release.
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1Char('|'))));

    release(QPoint(200, 150));
    // One command each for start, stop and reference level, however many moves the pan had.
    QCOMPARE(sent.size(), 3);
    // The new centre less half the span: 990 - 50 = 940 MHz, and 1040 MHz for the stop below. The
    // leading space makes the whole number count, not just its last digits.
    QVERIFY2(sent.at(0).endsWith(QLatin1String(" 940000000")), qPrintable(sent.at(0)));
    QVERIFY2(sent.at(1).endsWith(QLatin1String(" 1040000000")), qPrintable(sent.at(1)));
    QVERIFY2(sent.at(2).contains(QLatin1String("0")) && sent.at(2).contains(QLatin1String("DBM"), Qt::CaseInsensitive),
             qPrintable(sent.at(2)));
    // The pause is over and the sweep mode never changed.
    QCOMPARE(RealtimePauseGuard::pauseCount(), pausesBefore);
    QCOMPARE(fixture->analyse()->sweep()->mode().isOn(), single);
    // The comparison above would also pass if the mode had been switched and switched back; the
    // spy shows that it was not touched in between.
    QCOMPARE(sweepMode.count(), 0);
}

// A modal box opened while the button is held takes the release away from
// the plot: the pan ends there as its release would, and a later release
// changes nothing.
void TestPlotMouse::modalBoxDuringAPanEndsItsPause()
{
    const int pausesBefore = RealtimePauseGuard::pauseCount();
    moveTo(QPoint(100, 100), Qt::NoButton);
    press(QPoint(100, 100));
    moveTo(QPoint(200, 150));
    QCOMPARE(RealtimePauseGuard::pauseCount(), pausesBefore + 1);

    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    // The box must really be up before the pan can be expected to end.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Retries while events are processed, since the end of the pan need not have happened by the
    // time the box is exposed.
    QTRY_COMPARE(RealtimePauseGuard::pauseCount(), pausesBefore);
    // The pan was committed, not cancelled: the same three commands as at a release, with the
    // button still held.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(frequency()->center().toDouble(), 990e6);
    box.close();

    release(QPoint(200, 150));
    QCOMPARE(RealtimePauseGuard::pauseCount(), pausesBefore);
    // The late release finds no gesture to end: no second commit, and the pause count does not
    // fall below its start.
    QCOMPARE(sent.size(), 3);
}

void TestPlotMouse::twoMovesBetweenTicksGiveOneUpdate()
{
    Marker *m = marker(0);
    m->setState(Marker::NORMal);
    m->point()->setPos(QPointF(300, 200));
    moveTo(QPoint(300, 200), Qt::NoButton);
    // Pressed exactly on the marker, so the expected end position is simply the pointer's.
    press(QPoint(300, 200));
    // Set up after the press, so that it counts only updates caused by the moves.
    QSignalSpy updates(m, &Marker::showMarker);
    moveTo(QPoint(350, 200));
    moveTo(QPoint(400, 210));
    QCOMPARE(m->point()->x(), 300.0); // nothing applied between ticks
    overlay->repaint();
    // Two moves, one update, and it carries the last position: (350, 200) never reaches the model.
    QCOMPARE(updates.count(), 1);
    QCOMPARE(m->point()->pos(), QPointF(400, 210));
    // With nothing new waiting, another repaint must not apply the old step again.
    overlay->repaint();
    QCOMPARE(updates.count(), 1);
    QVERIFY(sent.isEmpty());
    release(QPoint(400, 210));
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent.at(0).contains(QLatin1String("MARK1:X ")), qPrintable(sent.at(0)));
}

void TestPlotMouse::markerClickWithoutMoveSendsItsFrequency()
{
    Marker *m = marker(0);
    m->setState(Marker::NORMal);
    m->point()->setPos(QPointF(300, 200));
    // 15 right and 10 below the marker, inside its box. This hover queues the step that the click
    // then applies, though no move follows the press.
    moveTo(QPoint(315, 210), Qt::NoButton);
    press(QPoint(315, 210));
    release(QPoint(315, 210));
    // The marker takes the hover position (to within the model's own
    // column rounding).
    QVERIFY2(qAbs(m->point()->x() - 315) < 1, qPrintable(QString::number(m->point()->x())));
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent.at(0).contains(QLatin1String("MARK1:X ")), qPrintable(sent.at(0)));
    // About 950 MHz + 315 / 1000 of 100 MHz.
    const double sentHz = sent.at(0).section(QLatin1Char(' '), -1).toDouble();
    // 315 pixels at 100 kHz are 31.5 MHz above 950 MHz, so 981.5 MHz. The tolerance of 0.2 MHz is
    // two pixels, room for the column rounding.
    QVERIFY2(qAbs(sentHz - 981.5e6) < 0.2e6, qPrintable(sent.at(0)));
    // The number sent must be the frequency the marker itself shows, not one worked out separately
    // from the pointer.
    QCOMPARE(sentHz, m->point()->frequency());
}

void TestPlotMouse::hoverStepIsDroppedWhenThePointerMovesOn()
{
    Marker *m = marker(0);
    m->setState(Marker::NORMal);
    m->point()->setPos(QPointF(300, 200));
    moveTo(QPoint(310, 200), Qt::NoButton);
    QCOMPARE(overlay->queuedSteps(), 1);
    // Outside the marker's box, so the step queued by the hover before must go. If it stayed, the
    // click below would move the marker.
    moveTo(QPoint(700, 400), Qt::NoButton);
    QCOMPARE(overlay->queuedSteps(), 0);
    press(QPoint(700, 400));
    release(QPoint(700, 400));
    // The marker stays where it was and nothing is sent.
    QCOMPARE(m->point()->pos(), QPointF(300, 200));
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1Char('|'))));

    // Leaving the plot ends the hover as well.
    moveTo(QPoint(310, 200), Qt::NoButton);
    // A plain leave event is enough; the pointer does not move to another place in the plot first.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(overlay.get(), &leave);
    QCOMPARE(overlay->queuedSteps(), 0);
}

void TestPlotMouse::clickAfterAGestureSendsNothingAgain()
{
    moveTo(QPoint(100, 100), Qt::NoButton);
    press(QPoint(100, 100));
    moveTo(QPoint(200, 150));
    release(QPoint(200, 150));
    QCOMPARE(sent.size(), 3);
    sent.clear();
    // Pressed where the pan ended, with no hover in between, so anything left over from that pan
    // would be sent a second time here.
    press(QPoint(200, 150));
    release(QPoint(200, 150));
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1Char('|'))));
}

void TestPlotMouse::deltaReferenceDrag()
{
    Marker *m = marker(0);
    m->setState(Marker::DELTa);
    m->point()->setPos(QPointF(300, 200));
    m->referencePoint()->setPos(QPointF(600, 300));
    moveTo(QPoint(600, 300), Qt::NoButton);
    // The first command already goes out at the press, unlike in the other drags of this test
    // class, where the list stays empty until the release.
    press(QPoint(600, 300));
    // The press tells the instrument the marker is a normal one first.
    QCOMPARE(sent.size(), 1);
    QVERIFY2(sent.at(0).contains(QLatin1String("NORM"), Qt::CaseInsensitive), qPrintable(sent.at(0)));
    moveTo(QPoint(650, 300));
    overlay->repaint();
    QCOMPARE(m->referencePoint()->pos(), QPointF(650, 300));
    // Still only the command of the press: the reference has moved in the model, but the move
    // itself is not sent yet.
    QCOMPARE(sent.size(), 1);
    release(QPoint(650, 300));
    QVERIFY(sent.size() > 1);
}

// A 5 MHz band of offset 1 (x 425 .. 475 below the centre, 525 .. 575
// above it) at 100 kHz a pixel: the band moves its offset, an edge widens
// both bands; the instrument is told nothing.
void TestPlotMouse::acprDrags_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("bandwidth");
    // 10 pixels away from the centre are 1 MHz, so the offset grows from 5 to 6 MHz. The pointer
    // also goes 100 pixels down, which must change nothing.
    QTest::newRow("lower band outwards") << QPoint(450, 200) << QPoint(440, 300) << 6e6 << 5e6;
    // On the upper side, left is towards the centre: 10 pixels take the offset from 5 to 4 MHz.
    QTest::newRow("upper band inwards") << QPoint(550, 200) << QPoint(540, 200) << 4e6 << 5e6;
    // The edge moves 5 pixels or 0.5 MHz, and the band stays centred on its offset. Half the width
    // goes from 2.5 to 3 MHz, so the width becomes 6 MHz and the offset stays 5.
    QTest::newRow("upper band's right edge") << QPoint(575, 200) << QPoint(580, 200) << 5e6 << 6e6;
}

void TestPlotMouse::acprDrags()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    fixture->liveCurrentTrace();
    Measure *measure = fixture->measure();
    measure->acprSwitchSlot(1);
    AcprMeasure *offset = measure->acprList().at(0);
    offset->setBandwidth(5e6, false);
    // Drops whatever switching the measurement on has sent, so the check at the end sees the drag
    // alone.
    sent.clear();
    moveTo(from, Qt::NoButton);
    press(from);
    // A stop halfway, before anything is applied: the result must match the whole distance once,
    // not the sum of both moves.
    moveTo(QPoint((from.x() + to.x()) / 2, from.y()));
    moveTo(to);
    overlay->repaint();
    release(to);
    QTEST(offset->offset(), "offset");
    QTEST(offset->bandwidth(), "bandwidth");
    QCOMPARE(frequency()->span().toDouble(), 100e6);
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1Char('|'))));
}

void TestPlotMouse::playbackRules_data()
{
    QTest::addColumn<bool>("onMarker");
    QTest::newRow("pan") << false;
    QTest::newRow("marker") << true;
}

void TestPlotMouse::playbackRules()
{
    QFETCH(bool, onMarker);
    Marker *m = marker(0);
    m->setState(Marker::NORMal);
    m->point()->setPos(QPointF(300, 200));
    const QPoint start = onMarker ? QPoint(300, 200) : QPoint(100, 100);
    // Set before the hover, so that the whole gesture runs under playback; cleanup() clears it
    // again.
    playbackActive = true;
    QSignalSpy sweepMode(fixture->analyse()->sweep(), &Sweep::modeChanged);
    moveTo(start, Qt::NoButton);
    press(start);
    moveTo(start + QPoint(100, 50));
    overlay->repaint();
    release(start + QPoint(100, 50));
    // A pan is ignored; a marker moves on the display only. Nothing is sent
    // and the acquisition is neither stopped nor resumed.
    QCOMPARE(frequency()->center().toDouble(), 1e9);
    QCOMPARE(ampt()->refLevel().toDouble(), -10.0);
    // The marker follows the full (100, 50) of the drag. In the pan row it must stay, since the
    // pointer never was on it.
    QCOMPARE(m->point()->pos(), onMarker ? QPointF(400, 250) : QPointF(300, 200));
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(QLatin1Char('|'))));
    QCOMPARE(sweepMode.count(), 0);
}

void TestPlotMouse::rightButtonLeavesAcquisitionAlone()
{
    fixture->analyse()->sweep()->setSingle(true); // the user's single sweep
    // Created after the switch to single sweep above, so that change is not counted.
    QSignalSpy sweepMode(fixture->analyse()->sweep(), &Sweep::modeChanged);
    moveTo(QPoint(100, 100), Qt::NoButton);
    press(QPoint(100, 100), Qt::RightButton);
    release(QPoint(100, 100), Qt::RightButton);
    QCOMPARE(sweepMode.count(), 0);
    QVERIFY(fixture->analyse()->sweep()->mode().isOn());
    QVERIFY(sent.isEmpty());
    overlay->findChild<QWidget *>(); // the overlay is still usable
}

// Runs the event loop instead of calling repaint(), since a timer only fires while events are
// processed. The long limit is for slow machines; the wait ends as soon as the centre fits.
void TestPlotMouse::moveTimerAppliesWhilePressedOnly()
{
    moveTo(QPoint(100, 100), Qt::NoButton);
    press(QPoint(100, 100));
    moveTo(QPoint(200, 150));
    // The 10 ms timer applies the step without a repaint.
    QTRY_COMPARE_WITH_TIMEOUT(frequency()->center().toDouble(), 990e6, 10000);
    release(QPoint(200, 150));
    QCOMPARE(ampt()->refLevel().toDouble(), 0.0);
}

void TestPlotMouse::releaseOnTraceButtonOpensThePopup()
{
    Trace *trace = fixture->analyse()->trace(1);
    trace->setState(StateTraceVariant::MaxHold);
    // Emitted by hand to have the overlay show the button of the trace just switched on; the wait
    // below allows for it to appear later.
    emit trace->showTrace();
    QPushButton *button = overlay->traceStateButtons().at(1);
    QTRY_VERIFY(button->isVisible());
    // Reached through the class and not through this overlay, so it must be hidden again before
    // the test goes on.
    TraceConfigForm *popup = MainModeTraceWidgetBase::traceConfig();
    QVERIFY(popup);
    QVERIFY(!popup->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->shownTrace(), 1);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(popup->boundMode(), static_cast<ModeBase *>(fixture->analyse()));
    // Under and to the right of the button.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    QCOMPARE(popup->pos(), corner);
    // Without this the last check would still see the popup opened by the trace's button.
    popup->hide();

    // Any other widget's release opens nothing.
    QPushButton other;
    other.show();
    QTest::mouseClick(&other, Qt::LeftButton);
    QVERIFY(!popup->isVisible());
}

void TestPlotMouse::emiMeterLine_data()
{
    QTest::addColumn<QPoint>("hover");
    QTest::addColumn<int>("kind");
    // The meter line at 1 MHz on a 10 kHz .. 100 MHz logarithmic axis is
    // drawn at x 500.
    QTest::newRow("on the line") << QPoint(500, 100) << 11;
    // The line is caught up to 20 pixels away, and the height of the pointer plays no part: y 480
    // does as well as y 100.
    QTest::newRow("band edge") << QPoint(520, 480) << 11;
    QTest::newRow("past the band") << QPoint(521, 100) << 1;
}

void TestPlotMouse::emiMeterLine()
{
    QFETCH(QPoint, hover);
    QFETCH(int, kind);
    // The analyser overlay goes before the mode is switched away from under it. From here on
    // press(), moveTo() and release() have no target, which is why this test sends its own events.
    overlay.reset();
    EMIMode *emi = fixture->switchToEmi();
    QVERIFY(emi);
    EMIFreq *meter = emi->emiFreq();
    meter->setScaleType(SwitchVariant(0));
    meter->setStart(1e4);
    meter->setStop(1e8);
    meter->setMeterFreq(1e6);
    PlotParams axis;
    meter->getParams(axis.freq);
    QImage image(Width, Height, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The line gets its x while it is painted, and the hover is compared with that x, so it is
    // painted once before any event. The image only serves as something to paint on and is not
    // looked at.
    meter->paintMeterLine(&painter, QRect(0, 0, Width, Height), axis);
    painter.end();
    QCOMPARE(meter->meterLineX(), 500.0);

    EMITraceWidget emiOverlay;
    emiOverlay.resize(Width, Height);
    emiOverlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&emiOverlay));
    QMouseEvent hoverEvent(QEvent::MouseMove, hover, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&emiOverlay, &hoverEvent);
    QCOMPARE(int(emiOverlay.hoverStep().kind), kind);
    QCOMPARE(emiOverlay.cursor().shape(), kind == 11 ? Qt::SizeHorCursor : Qt::ArrowCursor);
    // Past the band there is no line to drag, so that row ends with its hover.
    if (kind != 11)
        return;

    QSignalSpy changed(meter, &EMIFreq::meterChanged);
    QMouseEvent pressEvent(QEvent::MouseButtonPress, hover, Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
    QCoreApplication::sendEvent(&emiOverlay, &pressEvent);
    // Three quarters of four decades above 10 kHz, the plot measured from
    // its first to its last pixel: 10 MHz.
    const int dragX = 750;
    // 4 is the exponent of 10 kHz and the axis spans 4 decades. Dividing by 999 instead of 1000
    // gives an exponent of 7.003, so about 10.07 MHz. The product is a double, so nothing is cut
    // off by the division.
    const double dragged = std::pow(10.0, 4.0 + 4.0 * dragX / (Width - 1));
    QMouseEvent dragEvent(QEvent::MouseMove, QPoint(dragX, hover.y()), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&emiOverlay, &dragEvent);
    emiOverlay.repaint();
    QCOMPARE(changed.count(), 1);
    QVERIFY(qAbs(meter->meterFreq().toDouble() - dragged) < 1.0);
    QMouseEvent releaseEvent(QEvent::MouseButtonRelease, QPoint(dragX, hover.y()), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&emiOverlay, &releaseEvent);
    // The release must leave the dragged frequency as it is, not round it or apply another step.
    QVERIFY(qAbs(meter->meterFreq().toDouble() - dragged) < 1.0);
    // The centre and reference level of the EMI display stay put.
    QVERIFY(sent.isEmpty());
}

QTEST_MAIN(TestPlotMouse)
#include "tst_plotmouse.moc"
