/*
 * Exercises channel power through the measurement object of a fixture, with a sandbox that answers
 * the folder dialog and collects the message boxes. The calculation tests switch channel power on,
 * feed the trace chosen levels, call measChannelPower and compare the result with one worked out
 * from power density. The bandwidth tests check how the band follows text, wheel, steps and mouse,
 * and when it takes the span along. The log tests toggle recording with channelPowerRecordSlot and
 * read the CSV file back from disk. Switching on and feeding come before measuring, because a pass
 * without a whole band leaves the old result in place.
 */
#include "core/device/devicelimits.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/values/timevariant.h"
#include "measure/acprmeasure.h"
#include "measure/channelpowerlog.h"
#include "support/measurefixture.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cmath>
#include <csignal>

// Channel power: the power in the band, the bandwidth with its span
// coupling, the band edges under the mouse, and the CSV log.
class TestChannelPower : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function and every row of its data, so
    // no span, switch or recording carries over from one case to the next.
    void init();
    void cleanup();
    void flatChannel_data();
    void flatChannel();
    void averagesTheBandAroundTheMiddle();
    void edgePointsCountForTheirPartOfTheBand_data();
    void edgePointsCountForTheirPartOfTheBand();
    void noResultWithoutTheWholeBand_data();
    void noResultWithoutTheWholeBand();
    void bandwidth_data();
    void bandwidth();
    void wheelAndStep_data();
    void wheelAndStep();
    void edgeHitTest_data();
    void edgeHitTest();
    void edgeDrag_data();
    void edgeDrag();
    void logHeaderWithAnOffset();
    void logRowsForNewResultsOnly();
    void logInAFolderThatIsGone();
    void logEndsWithAWholeRowAfterAWriteError();
    void folderChoice_data();
    void folderChoice();
    void twoRecordingsInOneSecond();

private:
    // The lines of the current log as they are on disk, which also works while the recording still
    // runs.
    QStringList logLines() const;

    // Left to the destructor, the sandbox would go first, as members die in reverse order of
    // declaration; cleanup resets the two by hand to end the fixture before it.
    std::unique_ptr<MeasureFixture> f;
    std::unique_ptr<MeasureSandbox> sandbox;
};

// The sandbox comes first because the folder slot called at the end takes its answer from the
// sandbox's dialog. Every test therefore starts with "logs" inside the temporary directory as the
// chosen folder.
void TestChannelPower::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
    sandbox->dialog.folder = sandbox->dir.filePath(QStringLiteral("logs"));
    f->measure()->channelPowerDirectorySlot();
}

void TestChannelPower::cleanup()
{
    f.reset();
    sandbox.reset();
}

// A QVERIFY cannot stand here, since its bare return does not fit a function with a result.
// Failures come back as data instead: an unreadable file gives an empty list, and a carriage
// return gives one telling line that shows up in the caller's comparison. Skipping empty parts
// drops the empty piece behind the last newline.
QStringList TestChannelPower::logLines() const
{
    QFile file(f->measure()->channelPowerLogFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\r'))
        return {QStringLiteral("carriage return in the log")};
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A flat level L over the band: P = 10^(L/10) x B / the RBW filter's noise
// bandwidth (expected below: over the RBW itself, 100 of them in the band).
void TestChannelPower::flatChannel_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("expected");
    QTest::newRow("-50 dBm") << -50.0 << -30.0;
    QTest::newRow("-130 dBm, near the noise floor") << -130.0 << -110.0;
    QTest::newRow("+10 dBm") << 10.0 << 30.0;
}

void TestChannelPower::flatChannel()
{
    QFETCH(double, level);
    QFETCH(double, expected);
    Measure *m = f->measure();
    // Before the first measurement the power is NaN, not 0, which would read as a real level of 0
    // dBm.
    QVERIFY(std::isnan(m->channelPower()));
    m->channelPowerSwitchSlot(true);
    f->feedFlat(level);
    QSignalSpy result(m, &Measure::showChannelMeasValueSignal);
    m->measChannelPower();
    QCOMPARE(result.count(), 1);
    const double perNoiseBandwidth =
        expected - 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    // Compared as text with two decimals, so rounding noise from the sum over the points does not
    // matter.
    QCOMPARE(QString::number(m->channelPower(), 'f', 2),
             QString::number(perNoiseBandwidth, 'f', 2));
}

// 801 points over 10 MHz with a 1 MHz band: points 360 to 440, -50 dBm
// each behind a 10 kHz RBW: 100 RBWs of it, over the filter's noise
// bandwidth.
void TestChannelPower::averagesTheBandAroundTheMiddle()
{
    // The 1 MHz band is 80 spacings of 12.5 kHz but touches 81 points: the 79 inner ones count in
    // full and points 360 and 440 by half, 79 + 2 x 0.5 = 80.
    QVector<double> levels(801, -200.0);
    for (int i = 360; i <= 440; ++i)
        levels[i] = -50.0;
    // The neighbours just outside the band are 50 dB stronger than the band itself. Taking in one
    // of them whole would add 1 mW x 12.5 / 10 = 1.25 mW, about +1 dBm, and swamp the expected
    // value near -30 dBm.
    levels[359] = 0.0;
    levels[441] = 0.0;
    f->measure()->channelPowerSwitchSlot(true);
    f->feed(levels);
    f->measure()->measChannelPower();
    const double expected = -30.0 - 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    QCOMPARE(QString::number(f->measure()->channelPower(), 'f', 2),
             QString::number(expected, 'f', 2));
}

// Each point of the trace stands for the power density over one point
// spacing centred on it. The trace holds a level on its first points and
// nothing above them; the band's power is what of that density lies inside
// the band, over the RBW, however the band's edges fall on the points.
void TestChannelPower::edgePointsCountForTheirPartOfTheBand_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("bandwidth");
    QTest::addColumn<int>("litPoints");
    // 801 points over 10 MHz: 12.5 kHz apart, the centre on point 400.
    QTest::newRow("5 points, edges on points, flat") << 801 << 50e3 << 801;
    // Half of 55 kHz is 2.2 spacings, so the edges fall at 397.8 and 402.2. Points 398 and 402
    // then count by 0.7 each and the three between them in full: 4.4 spacings, which is 55 kHz
    // again.
    QTest::newRow("5 points, edges between points, flat") << 801 << 55e3 << 801;
    QTest::newRow("5 points, edges on points, level ends mid-band") << 801 << 50e3 << 400;
    QTest::newRow("5 points, edges between points, level ends mid-band") << 801 << 55e3 << 400;
    QTest::newRow("33 points, edges on points, flat") << 801 << 400e3 << 801;
    QTest::newRow("33 points, edges between points, flat") << 801 << 405e3 << 801;
    // The band runs from point 384 to point 416. With 385 lit points the last one is 384, and half
    // its spacing, 6.25 kHz, lies in the band; with 416 the last is 415 and all but the top 6.25
    // kHz is lit.
    QTest::newRow("33 points, only the lower edge point lit") << 801 << 400e3 << 385;
    QTest::newRow("33 points, all but the upper edge point lit") << 801 << 400e3 << 416;
    QTest::newRow("33 points, edges between points, level ends mid-band")
        << 801 << 405e3 << 401;
    // 1001 points over 10 MHz: 10 kHz apart, the centre on point 500.
    QTest::newRow("801 points, edges on points, flat") << 1001 << 8e6 << 1001;
    // Half of 8.005 MHz is 400.25 spacings of 10 kHz, so the edges fall at 99.75 and 900.25 and
    // the outermost points, 100 and 900, count by three quarters.
    QTest::newRow("801 points, edges between points, flat") << 1001 << 8.005e6 << 1001;
    QTest::newRow("801 points, only the lower edge point lit") << 1001 << 8e6 << 101;
    QTest::newRow("801 points, edges between points, level ends mid-band")
        << 1001 << 8.005e6 << 501;
}

void TestChannelPower::edgePointsCountForTheirPartOfTheBand()
{
    QFETCH(int, points);
    QFETCH(double, bandwidth);
    QFETCH(int, litPoints);
    const double level = -50.0;
    // So far down that the unlit part adds nothing visible: even where only 6.25 kHz of a 400 kHz
    // band is lit, the floor stays over 200 dB below the lit power.
    const double floor = -300.0;
    const double centre = 1e9;
    const double span = 10e6;
    const double rbw = 10e3;
    Measure *m = f->measure();
    // The point count has to change before the trace restarts and is fed. Changing it alone leaves
    // the trace's data at its old length, which the "short copy" scene further down relies on.
    QVERIFY(f->mode->sweep()->setPoints(points));
    f->trace()->restart();
    QCOMPARE(f->span(), span);
    // The bands in the table all stay below the 10 MHz span, so setting one does not widen the
    // span and the spacing worked out below holds.
    m->setChannelBw(bandwidth);
    QCOMPARE(m->channelBw(), bandwidth);
    m->channelPowerSwitchSlot(true);
    QVector<double> levels(points, floor);
    for (int i = 0; i < litPoints; ++i)
        levels[i] = level;
    f->feed(levels);
    QSignalSpy result(m, &Measure::showChannelMeasValueSignal);
    m->measChannelPower();
    QCOMPARE(result.count(), 1);

    // The lit points' spacings reach half a spacing past the last of them.
    const double spacing = span / (points - 1);
    // With 400 of 801 points lit the top is 995 MHz + 399.5 x 12.5 kHz = 999.99375 MHz. A 50 kHz
    // band starts at 999.975 MHz, so 18.75 kHz of it is lit.
    const double litTop = centre - span / 2 + (litPoints - 0.5) * spacing;
    const double bandLow = centre - bandwidth / 2;
    // A fully lit trace reaches past the band's upper edge, and the clamp then cuts the lit part
    // to the bandwidth; the lower bound keeps it from going negative.
    const double lit = std::clamp(litTop - bandLow, 0.0, bandwidth);
    // Each part's density is its level per noise bandwidth times its width in Hz. For 6.25 kHz lit
    // at -50 dBm that is 1e-5 mW x 6250 over the noise bandwidth.
    const double milliwatts =
        (std::pow(10.0, level / 10) * lit + std::pow(10.0, floor / 10) * (bandwidth - lit)) /
        DeviceLimits::noiseBandwidth(rbw);
    const double expected = 10 * std::log10(milliwatts);
    QVERIFY2(std::abs(m->channelPower() - expected) < 0.01,
             qPrintable(QStringLiteral("%1 dBm read, %2 dBm in the band")
                            .arg(m->channelPower(), 0, 'f', 4)
                            .arg(expected, 0, 'f', 4)));
}

void TestChannelPower::noResultWithoutTheWholeBand_data()
{
    QTest::addColumn<QString>("scene");
    QTest::newRow("band wider than a narrowed span") << "narrowed";
    QTest::newRow("bandwidth 0") << "zero";
    QTest::newRow("zero span") << "zero span";
    QTest::newRow("channel power off") << "off";
    // The sweep grew while the pass ran: the copy holds the old 801 points
    // and the band reaches past them.
    QTest::newRow("a copy shorter than the sweep") << "short copy";
}

// Each scene spoils one condition after a good trace was fed, then checks that the pass emits no
// result and keeps the earlier value.
void TestChannelPower::noResultWithoutTheWholeBand()
{
    QFETCH(QString, scene);
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    f->feedFlat(-50.0);
    if (scene == QLatin1String("narrowed")) {
        // The band is set while it still fits the 10 MHz span, and the span shrinks afterwards.
        // The other way round, the bandwidth setter would widen the span and the band would fit
        // again.
        m->setChannelBw(5e6);
        f->mode->frequency()->setSpan(2e6);
    } else if (scene == QLatin1String("zero")) {
        m->setChannelBw(0.0);
    } else if (scene == QLatin1String("zero span")) {
        f->mode->frequency()->setSpan(0.0);
    } else if (scene == QLatin1String("short copy")) {
        // At 1001 points the 8 MHz band runs from point 100 to point 900, while the trace still
        // ends at point 800. The size check makes sure the scene really is that one.
        QVERIFY(f->mode->sweep()->setPoints(1001));
        m->setChannelBw(8e6);
        QCOMPARE(f->trace()->dataRef()->size(), 801);
    } else {
        m->channelPowerSwitchSlot(false);
    }
    const double before = m->channelPower();
    QSignalSpy result(m, &Measure::showChannelMeasValueSignal);
    m->measChannelPower();
    QCOMPARE(result.count(), 0);
    // Nothing was measured before, so both values can be NaN, which is not equal to itself; as
    // text they compare equal.
    QCOMPARE(QString::number(m->channelPower()), QString::number(before));
}

// A typed band that reaches the span sets the span to three times the band, so 10 MHz gives 30
// MHz, equality included. A dragged band stops at the span instead and leaves it as it is.
// Negative input ends at 0, and text without a number keeps the present 1 MHz.
void TestChannelPower::bandwidth_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("fromDrag");
    QTest::addColumn<double>("bandwidth");
    QTest::addColumn<double>("span");
    QTest::newRow("below the span") << "2 MHz" << false << 2e6 << 10e6;
    QTest::newRow("typed at the span") << "10 MHz" << false << 10e6 << 30e6;
    QTest::newRow("typed above the span") << "12 MHz" << false << 12e6 << 36e6;
    QTest::newRow("dragged to the span") << "10 MHz" << true << 10e6 << 10e6;
    QTest::newRow("dragged past the span") << "14 MHz" << true << 10e6 << 10e6;
    QTest::newRow("negative") << "-3 MHz" << false << 0.0 << 10e6;
    QTest::newRow("no number") << "wide" << false << 1e6 << 10e6;
}

void TestChannelPower::bandwidth()
{
    QFETCH(QString, input);
    QFETCH(bool, fromDrag);
    QFETCH(double, bandwidth);
    QFETCH(double, span);
    Measure *m = f->measure();
    QSignalSpy shown(m, &Measure::showChannelSignal);
    if (fromDrag) {
        FreqVariant typed;
        QVERIFY(typed.fromString(input, 0));
        // The second argument marks the value as coming from a drag, which selects the limit at
        // the span over widening it.
        m->setChannelBw(typed.toDouble(), true);
    } else {
        m->channelBwInputSlot(input, 0);
    }
    QCOMPARE(m->channelBw(), bandwidth);
    QCOMPARE(f->span(), span);
    // The display is told once in every case, also when the text was refused or the value was cut
    // to a limit.
    QCOMPARE(shown.count(), 1);
}

void TestChannelPower::wheelAndStep_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("expected");
    // The wheel's notch follows the size of the band: 1 kHz at 1 MHz, but 1 Hz at 500 Hz, where
    // two notches down give 498 Hz.
    QTest::newRow("wheel at 1 MHz") << 1e6 << 1 << 0 << 1.001e6;
    QTest::newRow("wheel at 500 Hz") << 500.0 << -2 << 0 << 498.0;
    QTest::newRow("step up from 1 MHz") << 1e6 << 0 << 1 << 2e6;
    QTest::newRow("step down from 2 MHz") << 2e6 << 0 << -1 << 1e6;
}

void TestChannelPower::wheelAndStep()
{
    QFETCH(double, start);
    QFETCH(int, wheel);
    QFETCH(int, step);
    QFETCH(double, expected);
    Measure *m = f->measure();
    m->setChannelBw(start);
    // A wheel of 0 marks a row for the step slot, which takes just a direction: true for up, false
    // for down.
    if (wheel)
        m->channelBwWheelSlot(wheel);
    else
        m->channelBwStepSlot(step > 0);
    QCOMPARE(m->channelBw(), expected);
}

// The rows bracket how far from an edge the mouse still grabs it: 495 is 14.4 pixels from the
// right edge and hits, 304 is 16.4 pixels from the left edge and misses. The reach applies on both
// sides of an edge, as 330 lies inside the band. For a miss the side column is not compared.
void TestChannelPower::edgeHitTest_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("side");
    // Linear, 801 pixels over 995 .. 1005 MHz, a 2 MHz band: edges at
    // x 320.4 and 480.6, middle 400.5.
    QTest::newRow("linear, left edge") << "linear" << 330.0 << true << 0;
    QTest::newRow("linear, right edge") << "linear" << 495.0 << true << 1;
    QTest::newRow("linear, inside") << "linear" << 400.0 << false << 0;
    QTest::newRow("linear, 16 px out") << "linear" << 304.0 << false << 0;
    // Logarithmic, 1 MHz .. 1 GHz, a 100 MHz band around 500.5 MHz: edges at
    // x 708.5 and 731.8, middle 720.2.
    QTest::newRow("log, left edge") << "log" << 700.0 << true << 0;
    QTest::newRow("log, right edge") << "log" << 745.0 << true << 1;
    QTest::newRow("log, past the left edge") << "log" << 690.0 << false << 0;
    // Zero span: the band's frequencies over the sweep time (1000 s in ns)
    // put both edges near x 1.
    QTest::newRow("zero span, near") << "zero" << 10.0 << true << 1;
    QTest::newRow("zero span, far") << "zero" << 20.0 << false << 1;
    QTest::newRow("channel power off") << "off" << 330.0 << false << 0;
}

void TestChannelPower::edgeHitTest()
{
    QFETCH(QString, axis);
    QFETCH(double, x);
    QFETCH(bool, hit);
    QFETCH(int, side);
    Measure *m = f->measure();
    Frequency *frequency = f->mode->frequency();
    m->channelPowerSwitchSlot(true);
    QRect frame(0, 0, 801, 400);
    if (axis == QLatin1String("linear") || axis == QLatin1String("off")) {
        m->setChannelBw(2e6);
        if (axis == QLatin1String("off"))
            m->channelPowerSwitchSlot(false);
    } else if (axis == QLatin1String("log")) {
        frequency->setStart(1e6);
        frequency->setStop(1e9);
        frequency->setScaleType(SwitchVariant(0));
        // Set after the axis, since 100 MHz on the fixture's 10 MHz span would widen the span and
        // move the expected edges.
        m->setChannelBw(100e6);
    } else {
        frequency->setSpan(0.0);
        f->mode->sweep()->setTimeValue(TimeVariant(1000, TimeVariant::S), false);
        // The time counts in nanoseconds, so 1000 s is 1e12. The centre of 1e9 over 1e12 on a
        // frame 1000 pixels wide gives x 1, where the rows expect both edges.
        QCOMPARE(f->mode->sweep()->time().toDouble(), 1e12);
        frame = QRect(0, 0, 1000, 400);
    }
    // Neither 0 nor 1, so a hit that fails to write the side is noticed.
    quint8 grabbed = 7;
    QCOMPARE(m->grabChannelBwEdge(QPointF(x, 200), frame, &grabbed), hit);
    if (hit)
        QCOMPARE(int(grabbed), side);
}

// The band stays centred, so a move of one edge counts twice. Forty pixels are 40 x 10 MHz / 801,
// about 499.4 kHz, and the 2 MHz band grows to about 2.999 MHz. Moving 800 pixels would give about
// 22 MHz, which is cut to the 10 MHz span.
void TestChannelPower::edgeDrag_data()
{
    QTest::addColumn<bool>("logAxis");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("bandwidth");
    // Linear: 10 MHz over 801 pixels, a 2 MHz band.
    QTest::newRow("right edge outwards") << false << 480.0 << 520.0 << 2e6 + 2 * 40 * 10e6 / 801;
    QTest::newRow("left edge outwards") << false << 320.0 << 300.0 << 2e6 + 2 * 20 * 10e6 / 801;
    QTest::newRow("left edge inwards") << false << 320.0 << 340.0 << 2e6 - 2 * 20 * 10e6 / 801;
    QTest::newRow("past the span") << false << 480.0 << 1280.0 << 10e6;
    // Logarithmic: the move is linear in the 999 MHz span, a 100 MHz band.
    QTest::newRow("log, right edge") << true << 745.0 << 746.0 << 100e6 + 2 * 999e6 / 801;
}

void TestChannelPower::edgeDrag()
{
    QFETCH(bool, logAxis);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, bandwidth);
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    if (logAxis) {
        f->mode->frequency()->setStart(1e6);
        f->mode->frequency()->setStop(1e9);
        f->mode->frequency()->setScaleType(SwitchVariant(0));
        m->setChannelBw(100e6);
    } else {
        m->setChannelBw(2e6);
    }
    const double span = f->span();
    const QRect frame(0, 0, 801, 400);
    quint8 side = 0;
    QVERIFY(m->grabChannelBwEdge(QPointF(from, 200), frame, &side));
    // The press position and the present one. The bandwidth follows from their distance, so a
    // press beside the edge, such as 480 for an edge at 480.6, does not make the band jump.
    const QPointF points[2] = {QPointF(from, 200), QPointF(to, 200)};
    m->dragChannelBw(points, frame, side);
    QVERIFY2(qFuzzyCompare(m->channelBw(), bandwidth),
             qPrintable(QString::number(m->channelBw(), 'f', 3)));
    QCOMPARE(f->span(), span);
}

// The offset is switched on before recording starts, as the header lists the channels in use at
// that moment. The same slot starts and stops the recording, and the header can be read from disk
// in between.
void TestChannelPower::logHeaderWithAnOffset()
{
    Measure *m = f->measure();
    m->acprList().at(0)->setOn(true);
    m->channelPowerSwitchSlot(true);
    m->channelPowerRecordSlot();
    QVERIFY(m->isChannelPowerRecording());
    QVERIFY(
        QFileInfo(m->channelPowerLogFile())
            .fileName()
            .contains(QRegularExpression(QStringLiteral("^ChannelPower_\\d{8}_\\d{6}\\.csv$"))));
    QCOMPARE(logLines(),
             QStringList({"Main Channel,Center Freq,1e+09", "Main Channel,Bandwidth,1e+06",
                          "Channel1,Offset,5e+06", "Channel1,Bandwidth,1e+06",
                          "Time,Main Channel (dBm),Channel1 Lover (dBm),Channel1 Upper (dBm)"}));
    m->channelPowerRecordSlot();
    QVERIFY(!m->isChannelPowerRecording());
    // Stopping names the folder, not the file.
    QCOMPARE(sandbox->boxes.requests.size(), 1);
    QCOMPARE(sandbox->boxes.requests.last().icon, MessageRequest::Icon::Information);
    const QString folder = sandbox->dir.filePath(QStringLiteral("logs"));
    QVERIFY(sandbox->boxes.requests.last().text.endsWith(folder));
}

void TestChannelPower::logRowsForNewResultsOnly()
{
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    m->channelPowerRecordSlot();
    f->feedFlat(-50.0);
    m->measChannelPower();
    m->measChannelPower(); // a repaint over the same sweep
    f->feedFlat(-61.5);
    m->measChannelPower();
    // Every row is on disk before the recording stops.
    const QStringList lines = logLines();
    m->channelPowerRecordSlot();
    // Three header lines and two rows: the second pass over the unchanged sweep added none.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(2), QStringLiteral("Time,Main Channel (dBm)"));
    const QRegularExpression row(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3},(.*)$"));
    // 100 RBWs of the level, over the filter's noise bandwidth.
    const double perNoiseBandwidth = 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    const auto logged = [&](int line) { return row.match(lines.at(line)).captured(1).toDouble(); };
    QVERIFY2(std::abs(logged(3) - (-30.0 - perNoiseBandwidth)) < 1e-3, qPrintable(lines.at(3)));
    QVERIFY2(std::abs(logged(4) - (-41.5 - perNoiseBandwidth)) < 1e-3, qPrintable(lines.at(4)));
}

// The folder chosen in init is removed, so the log cannot be opened. The recording stays off, the
// display is told once, and a warning names the file.
void TestChannelPower::logInAFolderThatIsGone()
{
    Measure *m = f->measure();
    QVERIFY(QDir(sandbox->dir.filePath(QStringLiteral("logs"))).removeRecursively());
    QSignalSpy shown(m, &Measure::showChannelSignal);
    m->channelPowerRecordSlot();
    QVERIFY(!m->isChannelPowerRecording());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(sandbox->boxes.requests.size(), 1);
    QCOMPARE(sandbox->boxes.requests.first().icon, MessageRequest::Icon::Warning);
    QVERIFY(sandbox->boxes.requests.first().text.contains(QStringLiteral("ChannelPower_")));
    // A second press tries again instead of stopping.
    m->channelPowerRecordSlot();
    QCOMPARE(sandbox->boxes.requests.size(), 2);
    QCOMPARE(sandbox->boxes.requests.last().icon, MessageRequest::Icon::Warning);
}

// The file may grow by only a part of the next row: the write of that row
// fails half done (as on a full disk), and the log ends with the rows
// before it, whole.
void TestChannelPower::logEndsWithAWholeRowAfterAWriteError()
{
#ifdef Q_OS_UNIX
    Measure *m = f->measure();
    m->channelPowerSwitchSlot(true);
    m->channelPowerRecordSlot();
    QVERIFY(m->isChannelPowerRecording());
    f->feedFlat(-50.0);
    m->measChannelPower();
    const QString fileName = m->channelPowerLogFile();
    const qint64 whole = QFileInfo(fileName).size();
    QVERIFY(whole > 0);

    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tight = before;
    // Ten more bytes hold just the date at the start of a row's time stamp, so the next row is
    // sure to break off partway.
    tight.rlim_cur = rlim_t(whole + 10);
    // Past the limit a write fails with EFBIG instead of ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    f->feedFlat(-61.5);
    m->measChannelPower();
    // Restored before the checks, because a failing check returns at once and would leave the rest
    // of the run with the tight limit. Lowering only the soft limit is what allows raising it
    // again without privileges.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!m->isChannelPowerRecording());
    QCOMPARE(sandbox->boxes.requests.size(), 1);
    QCOMPARE(sandbox->boxes.requests.first().icon, MessageRequest::Icon::Warning);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Exactly the size from before the failed row: the part that was written has been cut off
    // again.
    QCOMPARE(bytes.size(), int(whole));
    QVERIFY2(bytes.endsWith('\n'), bytes.right(40).constData());
    const QList<QByteArray> lines = bytes.split('\n');
    // The text ends with a newline, so the split leaves an empty last piece and the last row is
    // the one before it.
    const QByteArray last = lines.at(lines.size() - 2);
    const double logged = last.mid(last.lastIndexOf(',') + 1).toDouble();
    QVERIFY2(std::abs(logged - (-30.0 - 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH))) <
                 1e-3,
             bytes.constData());
#else
    QSKIP("needs a file size limit");
#endif
}

void TestChannelPower::folderChoice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("warnings");
    QTest::newRow("existing folder") << "logs" << true << 0;
    QTest::newRow("new folder") << "fresh" << true << 0;
    QTest::newRow("cancelled") << "" << false << 0;
    QTest::newRow("cannot be created") << "/proc/no-such-folder/inside" << false << 1;
}

// A choice that is taken changes the folder, the stored setting and the status line together; a
// cancelled or impossible one changes none of them, and the impossible one warns.
void TestChannelPower::folderChoice()
{
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    QFETCH(int, warnings);
    Measure *m = f->measure();
    const QString before = sandbox->dir.filePath(QStringLiteral("logs"));
    QCOMPARE(m->channelPowerFolder(), before);
    // A marker in the settings shows whether the slot wrote there. For the "logs" row the folder
    // is the same before and after, so the stored path and the status message are the proof that
    // the choice was taken.
    SettingsStore::write(QString::fromLatin1(SettingKeys::ChannelPowerDirectoryGroup),
                         QString::fromLatin1(SettingKeys::PathKey), QStringLiteral("stored"));
    const QString chosen = answer.isEmpty() || answer.startsWith(QLatin1Char('/'))
                               ? answer
                               : sandbox->dir.filePath(answer);
    sandbox->dialog.folder = chosen;
    QSignalSpy status(m, &Measure::statusMessage);
    m->channelPowerDirectorySlot();
    QCOMPARE(m->channelPowerFolder(), taken ? chosen : before);
    QCOMPARE(SettingsStore::read(QString::fromLatin1(SettingKeys::ChannelPowerDirectoryGroup),
                                 QString::fromLatin1(SettingKeys::PathKey))
                 .toString(),
             taken ? chosen : QStringLiteral("stored"));
    QCOMPARE(status.count(), taken ? 1 : 0);
    if (taken) {
        QCOMPARE(status.first().at(0).toString(), chosen);
        QCOMPARE(status.first().at(1).toInt(), 4000);
    }
    QCOMPARE(sandbox->boxes.requests.size(), warnings);
}

// File names carry the time to the second, so two starts with the same time would collide. The
// first keeps the plain name, the second gets another, and both files remain.
void TestChannelPower::twoRecordingsInOneSecond()
{
    const QDateTime second = QDateTime::currentDateTime();
    ChannelPowerLog first;
    QVERIFY(first.start(sandbox->dir.path(), second, 1e9, 1e6, {}));
    first.stop();
    ChannelPowerLog next;
    QVERIFY(next.start(sandbox->dir.path(), second, 1e9, 1e6, {}));
    QVERIFY(next.fileName() != first.fileName());
    QCOMPARE(first.fileName(), ChannelPowerLog::fileNameFor(sandbox->dir.path(), second));
    QVERIFY(QFileInfo::exists(first.fileName()));
    QVERIFY(QFileInfo::exists(next.fileName()));
}

QTEST_MAIN(TestChannelPower)
#include "tst_channelpower.moc"
