#include "core/device/devicelimits.h"
#include "core/values/timevariant.h"
#include "measure/acprmeasure.h"
#include "support/measurefixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

// Adjacent channel power: the band powers, the offsets' setters with their
// span coupling, the hub's offset editors and switch, the bands under the
// mouse, and the offsets' columns in the channel-power log.
class TestAdjacentChannelPower : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bandPowers_data();
    void bandPowers();
    void edgePointsCountForTheirPartOfTheBand_data();
    void edgePointsCountForTheirPartOfTheBand();
    void passEndsWithoutResult_data();
    void passEndsWithoutResult();
    void setters_data();
    void setters();
    void editorsOfTheSelectedOffset_data();
    void editorsOfTheSelectedOffset();
    void selection_data();
    void selection();
    void switchFollowsTheOffsets();
    void resultsStartAsNotANumber();
    void hitTests_data();
    void hitTests();
    void drags_data();
    void drags();
    void logRowsWithOneOffsetOnAndOneOff();
    void logRowsWhileABandLeavesTheSweep();

private:
    // 801 points over 50 MHz about 1 GHz; offset 1 on at 5 MHz, 1 MHz wide.
    AcprMeasure *wideScene();

    std::unique_ptr<MeasureFixture> f;
    std::unique_ptr<MeasureSandbox> sandbox;
    double savedMaxFreq = 0;
    double savedMaxSpan = 0;
};

void TestAdjacentChannelPower::init()
{
    savedMaxFreq = DeviceLimits::MAXFREQ;
    savedMaxSpan = DeviceLimits::MAXSPAN;
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestAdjacentChannelPower::cleanup()
{
    f.reset();
    sandbox.reset();
    DeviceLimits::MAXFREQ = savedMaxFreq;
    DeviceLimits::MAXSPAN = savedMaxSpan;
}

AcprMeasure *TestAdjacentChannelPower::wideScene()
{
    f->mode->frequency()->setSpan(50e6);
    Measure *m = f->measure();
    m->acprSwitchSlot(1);
    return m->acprList().at(0);
}

// 62.5 kHz between points: the bands, 80 points either side of point 400
// and 16 points wide, have their edges on points 312 .. 328 and 472 .. 488.
// A band's mean level, as power, times 1 MHz / 10 kHz is its power.
void TestAdjacentChannelPower::bandPowers_data()
{
    QTest::addColumn<double>("lowerLevel");
    QTest::addColumn<double>("upperLevel");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("-60 and -70 dBm") << -60.0 << -70.0 << -40.0 << -50.0;
    // 1e-12 mW x 100 = 1e-10 mW: a level all the same.
    QTest::newRow("at 1e-10 mW") << -120.0 << -140.0 << -100.0 << -120.0;
}

void TestAdjacentChannelPower::bandPowers()
{
    QFETCH(double, lowerLevel);
    QFETCH(double, upperLevel);
    QFETCH(double, lower);
    QFETCH(double, upper);
    AcprMeasure *offset = wideScene();
    QVector<double> levels(801, -300.0);
    for (int i = 312; i <= 328; ++i)
        levels[i] = lowerLevel;
    for (int i = 472; i <= 488; ++i)
        levels[i] = upperLevel;
    // Just outside both bands.
    for (int i : {311, 329, 471, 489})
        levels[i] = 0.0;
    f->feed(levels);
    Measure *m = f->measure();
    QSignalSpy table(m, &Measure::updateTableAcpr);
    m->measAcprPower();
    QCOMPARE(table.count(), 1);
    // The rows give the power over the RBW; the band holds it over the
    // filter's noise bandwidth.
    const double perNoiseBandwidth = 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    QCOMPARE(QString::number(offset->result().lower, 'f', 3),
             QString::number(lower - perNoiseBandwidth, 'f', 3));
    QCOMPARE(QString::number(offset->result().upper, 'f', 3),
             QString::number(upper - perNoiseBandwidth, 'f', 3));
    QCOMPARE(m->acprPowers(0).lower, offset->result().lower);
    // A second pass keeps the first as the previous values.
    f->feedFlat(-50.0);
    m->measAcprPower();
    QCOMPARE(offset->result().previousLower, m->acprPowers(0).previousLower);
    QCOMPARE(QString::number(offset->result().previousUpper, 'f', 3),
             QString::number(upper - perNoiseBandwidth, 'f', 3));
    QCOMPARE(QString::number(offset->result().upper, 'f', 3),
             QString::number(-30.0 - perNoiseBandwidth, 'f', 3));
}

// Each point of the trace stands for the power density over one point
// spacing centred on it. The trace holds a level on its first points and
// nothing above them; each band's power is what of that density lies inside
// the band, over the RBW filter's noise bandwidth, however the band's edges
// fall on the points.
void TestAdjacentChannelPower::edgePointsCountForTheirPartOfTheBand_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("bandwidth");
    QTest::addColumn<int>("litPoints");
    // 801 points over 50 MHz: 62.5 kHz apart, the centre on point 400.
    QTest::newRow("5 points, edges on points, flat") << 5e6 << 250e3 << 801;
    QTest::newRow("5 points, edges between points, flat") << 5.01e6 << 260e3 << 801;
    QTest::newRow("5 points, edges on points, level ends mid-band") << 5e6 << 250e3 << 320;
    QTest::newRow("5 points, edges between points, level ends mid-band")
        << 5.01e6 << 260e3 << 320;
    QTest::newRow("33 points, edges on points, flat") << 5e6 << 2e6 << 801;
    QTest::newRow("33 points, edges between points, flat") << 4.99e6 << 2.01e6 << 801;
    QTest::newRow("33 points, only the lower edge point lit") << 5e6 << 2e6 << 305;
    QTest::newRow("33 points, all but the upper edge point lit") << 5e6 << 2e6 << 336;
    QTest::newRow("33 points, edges between points, level ends mid-band")
        << 4.99e6 << 2.01e6 << 321;
    QTest::newRow("33 points, the upper band's lower edge point lit")
        << 5e6 << 2e6 << 465;
}

void TestAdjacentChannelPower::edgePointsCountForTheirPartOfTheBand()
{
    QFETCH(double, offset);
    QFETCH(double, bandwidth);
    QFETCH(int, litPoints);
    const double level = -50.0;
    const double floor = -300.0;
    const double centre = 1e9;
    const double span = 50e6;
    const double rbw = 10e3;
    AcprMeasure *acpr = wideScene();
    acpr->setOffset(offset, false);
    acpr->setBandwidth(bandwidth, false);
    QCOMPARE(acpr->offset(), offset);
    QCOMPARE(acpr->bandwidth(), bandwidth);
    QCOMPARE(f->span(), span);
    QVector<double> levels(801, floor);
    for (int i = 0; i < litPoints; ++i)
        levels[i] = level;
    f->feed(levels);
    f->measure()->measAcprPower();

    // The lit points' spacings reach half a spacing past the last of them.
    const double litTop = centre - span / 2 + (litPoints - 0.5) * span / 800;
    const auto bandPower = [&](double bandCentre) {
        const double lit = std::clamp(litTop - (bandCentre - bandwidth / 2), 0.0, bandwidth);
        return 10 * std::log10((std::pow(10.0, level / 10) * lit +
                                std::pow(10.0, floor / 10) * (bandwidth - lit)) /
                               DeviceLimits::noiseBandwidth(rbw));
    };
    const double lower = bandPower(centre - offset);
    const double upper = bandPower(centre + offset);
    const AcprResult read = acpr->result();
    QVERIFY2(std::abs(read.lower - lower) < 0.01 && std::abs(read.upper - upper) < 0.01,
             qPrintable(QStringLiteral("%1 and %2 dBm read, %3 and %4 dBm in the bands")
                            .arg(read.lower, 0, 'f', 4)
                            .arg(read.upper, 0, 'f', 4)
                            .arg(lower, 0, 'f', 4)
                            .arg(upper, 0, 'f', 4)));
}

void TestAdjacentChannelPower::passEndsWithoutResult_data()
{
    QTest::addColumn<QString>("scene");
    // Offset 2 at 5 MHz over a 10 MHz span reaches below the first point.
    QTest::newRow("a band past the trace") << "past";
    // The sweep grew; the copy still holds the old 801 points.
    QTest::newRow("a band past the copy") << "short";
    // No width: the band holds no power.
    QTest::newRow("a band without power") << "no power";
    QTest::newRow("zero span") << "zero span";
}

void TestAdjacentChannelPower::passEndsWithoutResult()
{
    QFETCH(QString, scene);
    Measure *m = f->measure();
    AcprMeasure *first = wideScene();
    first->setOffset(2e6, false);
    m->selectAcprSlot(1);
    m->acprSwitchSlot(1);
    AcprMeasure *second = m->acprList().at(1);
    f->feedFlat(-50.0);
    if (scene == QLatin1String("past")) {
        f->mode->frequency()->setSpan(10e6);
    } else if (scene == QLatin1String("short")) {
        second->setOffset(24e6, false);
        QCOMPARE(f->span(), 50e6);
        QVERIFY(f->mode->sweep()->setPoints(1001));
    } else if (scene == QLatin1String("no power")) {
        second->setBandwidth(0.0, false);
    } else {
        f->mode->frequency()->setSpan(0.0);
    }
    const double before = first->result().lower;
    const double secondBefore = second->result().lower;
    QSignalSpy table(m, &Measure::updateTableAcpr);
    m->measAcprPower();
    // The table shows the band it could not measure as such; zero span
    // measures nothing at all, and what the wide sweep gave stays.
    QCOMPARE(table.count(), scene == QLatin1String("zero span") ? 0 : 1);
    if (scene == QLatin1String("zero span"))
        QCOMPARE(QString::number(second->result().lower, 'f', 3),
                 QString::number(secondBefore, 'f', 3));
    else
        QVERIFY(std::isnan(second->result().lower));
    // The offset before it has its new result, unless nothing was measured.
    const QString expected =
        scene == QLatin1String("zero span")
            ? QString::number(before, 'f', 3)
            : QString::number(-30.0 - 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH), 'f', 3);
    QCOMPARE(QString::number(first->result().lower, 'f', 3), expected);
}

void TestAdjacentChannelPower::setters_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fromDrag");
    QTest::addColumn<double>("spanBefore");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("changed");
    // Offset at span 2 MHz, bandwidth 1 MHz: the screen holds offsets below 0.5 MHz.
    QTest::newRow("offset typed past the screen")
        << "offset" << 1e6 << false << 2e6 << 1e6 << 4.5e6 << 1;
    QTest::newRow("offset dragged past the screen")
        << "offset" << 1e6 << true << 2e6 << 5e6 << 2e6 << 1;
    QTest::newRow("offset within the screen")
        << "offset" << 3e6 << true << 10e6 << 3e6 << 10e6 << 1;
    QTest::newRow("offset past the range")
        << "offset" << 2e9 << false << 10e6 << 1.8995e9 << 3.8e9 << 1;
    QTest::newRow("offset negative") << "offset" << -1e6 << false << 10e6 << 0.0 << 10e6 << 1;
    // Bandwidth beside offset 5 MHz: the screen holds bands below 10 MHz less the offset.
    QTest::newRow("bandwidth typed past the screen")
        << "bandwidth" << 2e6 << false << 10e6 << 2e6 << 18e6 << 1;
    QTest::newRow("bandwidth dragged past the screen")
        << "bandwidth" << 2e6 << true << 10e6 << 1e6 << 10e6 << 1;
    QTest::newRow("bandwidth past the range")
        << "bandwidth" << 5e9 << false << 10e6 << 3.79e9 << 3.8e9 << 1;
    QTest::newRow("offset of an offset that is off")
        << "off" << 3e6 << false << 10e6 << 5e6 << 10e6 << 0;
}

void TestAdjacentChannelPower::setters()
{
    QFETCH(QString, which);
    QFETCH(double, value);
    QFETCH(bool, fromDrag);
    QFETCH(double, spanBefore);
    QFETCH(double, expected);
    QFETCH(double, span);
    QFETCH(int, changed);
    DeviceLimits::MAXFREQ = 3.8e9;
    DeviceLimits::MAXSPAN = 3.8e9;
    f->mode->frequency()->setCenter(1.9e9);
    f->mode->frequency()->setSpan(spanBefore);
    AcprMeasure *offset = f->measure()->acprList().at(0);
    offset->setOn(which != QLatin1String("off"));
    QSignalSpy changes(offset, &AcprMeasure::changed);
    if (which == QLatin1String("bandwidth")) {
        offset->setBandwidth(value, fromDrag);
        QCOMPARE(offset->bandwidth(), expected);
    } else {
        offset->setOffset(value, fromDrag);
        QCOMPARE(offset->offset(), expected);
    }
    QCOMPARE(f->span(), span);
    QCOMPARE(changes.count(), changed);
}

// The editors act on the selected offset, by the centre frequency's step.
void TestAdjacentChannelPower::editorsOfTheSelectedOffset_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("bandwidth");
    QTest::newRow("offset step up") << "offset step" << 3e6 + 1e6 << 1e6;
    QTest::newRow("offset wheel") << "offset wheel" << 3e6 - 3e4 << 1e6;
    QTest::newRow("offset typed") << "offset text" << 2.5e6 << 1e6;
    QTest::newRow("offset typed, no frequency") << "offset bad" << 3e6 << 1e6;
    QTest::newRow("bandwidth step down") << "bandwidth step" << 3e6 << 0.0;
    QTest::newRow("bandwidth wheel") << "bandwidth wheel" << 3e6 << 1e6 + 2e4;
    QTest::newRow("bandwidth typed in kHz") << "bandwidth text" << 3e6 << 300e3;
}

void TestAdjacentChannelPower::editorsOfTheSelectedOffset()
{
    QFETCH(QString, edit);
    QFETCH(double, offset);
    QFETCH(double, bandwidth);
    Measure *m = f->measure();
    f->mode->frequency()->stepInputSlot(QStringLiteral("1 MHz"));
    QCOMPARE(f->mode->frequency()->step().toDouble(), 1e6);
    m->selectAcprSlot(2);
    AcprMeasure *selected = m->acprList().at(2);
    selected->setOn(true);
    selected->setOffset(3e6, false);
    QSignalSpy shown(m, &Measure::showAcprSignal);
    if (edit == QLatin1String("offset step"))
        m->acprOffsetStepSlot(true);
    else if (edit == QLatin1String("offset wheel"))
        m->acprOffsetWheelSlot(-3);
    else if (edit == QLatin1String("offset text"))
        m->acprOffsetInputSlot(QStringLiteral("2.5"), 2);
    else if (edit == QLatin1String("offset bad"))
        m->acprOffsetInputSlot(QStringLiteral("far"));
    else if (edit == QLatin1String("bandwidth step"))
        m->acprBandwidthStepSlot(false);
    else if (edit == QLatin1String("bandwidth wheel"))
        m->acprBandwidthWheelSlot(2);
    else
        m->acprBandwidthInputSlot(QStringLiteral("300 kHz"));
    QCOMPARE(selected->offset(), offset);
    QCOMPARE(selected->bandwidth(), bandwidth);
    QVERIFY(shown.count() >= 1);
    QCOMPARE(f->span(), 10e6);
    QCOMPARE(m->acprList().at(0)->offset(), 5e6);
}

void TestAdjacentChannelPower::selection_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::newRow("the last") << 2 << 2;
    QTest::newRow("past the list") << 5 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestAdjacentChannelPower::selection()
{
    QFETCH(int, index);
    QFETCH(int, selected);
    Measure *m = f->measure();
    m->selectAcprSlot(1);
    m->selectAcprSlot(index);
    QCOMPARE(m->selectedAcpr(), selected);
}

void TestAdjacentChannelPower::switchFollowsTheOffsets()
{
    Measure *m = f->measure();
    m->acprSwitchSlot(1);
    QVERIFY(m->acprState().isOn());
    m->selectAcprSlot(1);
    m->acprSwitchSlot(1);
    // Another offset off: one is still on.
    m->acprSwitchSlot(0);
    QVERIFY(!m->acprList().at(1)->isOn());
    QVERIFY(m->acprState().isOn());
    // The last one off.
    m->selectAcprSlot(0);
    m->acprSwitchSlot(0);
    QVERIFY(!m->anyAcprOffsetOn());
    QVERIFY(!m->acprState().isOn());
    // Refused over a blank trace: the offset is on, the measurement is not.
    f->trace()->setState(StateTraceVariant::Blank);
    m->acprSwitchSlot(1);
    QVERIFY(m->acprList().at(0)->isOn());
    QVERIFY(!m->acprState().isOn());
}

void TestAdjacentChannelPower::resultsStartAsNotANumber()
{
    Measure *m = f->measure();
    for (int i = 0; i < m->acprList().size(); ++i) {
        const AcprResult r = m->acprList().at(i)->result();
        QVERIFY(std::isnan(r.lower) && std::isnan(r.upper));
        QVERIFY(std::isnan(r.previousLower) && std::isnan(r.previousUpper));
        QVERIFY(std::isnan(m->acprPowers(i).lower));
    }
}

void TestAdjacentChannelPower::hitTests_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("inBand");
    // Linear, 801 pixels over 975 .. 1025 MHz: the lower band's edges at
    // x 312.4 and 328.4 (middle 320.4). 3 MHz wide, the bands lie at
    // 296.4 .. 344.4 and 456.6 .. 504.6, their insides at 311 .. 329 and
    // 471 .. 489.
    QTest::newRow("linear, lower band's left edge") << "linear" << 300.0 << 0 << -1;
    QTest::newRow("linear, lower band's right edge") << "linear" << 335.0 << 1 << -1;
    QTest::newRow("linear, between the bands") << "linear" << 400.0 << -1 << -1;
    QTest::newRow("linear, inside the lower band") << "linear wide" << 320.0 << -1 << 0;
    QTest::newRow("linear, inside the upper band") << "linear wide" << 480.0 << -1 << 1;
    QTest::newRow("linear, the upper band's right edge") << "linear wide" << 515.0 << 1 << -1;
    // Logarithmic, 1 MHz .. 1 GHz about 500.5 MHz, offset 200 MHz: the bands
    // near x 661.4 and 759.6 (linear, they would lie near 240 and 560).
    QTest::newRow("log, lower band") << "log" << 665.0 << 1 << -1;
    QTest::newRow("log, upper band") << "log" << 750.0 << 0 << -1;
    QTest::newRow("log, between the bands") << "log" << 700.0 << -1 << -1;
    // Zero span: the frequencies over 1000 s (in ns) put every edge near x 1.
    QTest::newRow("zero span, near") << "zero" << 10.0 << 1 << -1;
    QTest::newRow("zero span, far") << "zero" << 40.0 << -1 << -1;
}

void TestAdjacentChannelPower::hitTests()
{
    QFETCH(QString, axis);
    QFETCH(double, x);
    QFETCH(int, edge);
    QFETCH(int, inBand);
    Frequency *frequency = f->mode->frequency();
    AcprMeasure *offset = f->measure()->acprList().at(0);
    offset->setOn(true);
    QRect frame(0, 0, 801, 400);
    if (axis.startsWith(QLatin1String("linear"))) {
        frequency->setSpan(50e6);
        if (axis == QLatin1String("linear wide"))
            offset->setBandwidth(3e6, false);
    } else if (axis == QLatin1String("log")) {
        frequency->setStart(1e6);
        frequency->setStop(1e9);
        frequency->setScaleType(SwitchVariant(0));
        offset->setOffset(200e6, false);
        QCOMPARE(offset->offset(), 200e6);
    } else {
        frequency->setSpan(0.0);
        f->mode->sweep()->setTimeValue(TimeVariant(1000, TimeVariant::S), false);
        frame = QRect(0, 0, 1000, 400);
    }
    quint8 side = 7;
    QCOMPARE(offset->isOnBandEdge(QPointF(x, 200), frame, &side), edge >= 0);
    if (edge >= 0)
        QCOMPARE(int(side), edge);
    quint8 band = 7;
    QCOMPARE(offset->isInBand(QPointF(x, 200), frame, &band), inBand >= 0);
    if (inBand >= 0)
        QCOMPARE(int(band), inBand);
    // Below the frame the band's inside ends.
    QVERIFY(!offset->isInBand(QPointF(x, 401), frame, &band));
}

void TestAdjacentChannelPower::drags_data()
{
    QTest::addColumn<QString>("grab");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("bandwidth");
    const double pixel = 50e6 / 801;
    // 3 MHz bands over 50 MHz, as in the hit tests.
    QTest::newRow("upper band outwards") << "band" << 480.0 << 490.0 << 5e6 + 10 * pixel << 3e6;
    QTest::newRow("lower band outwards") << "band" << 320.0 << 310.0 << 5e6 + 10 * pixel << 3e6;
    QTest::newRow("lower band inwards") << "band" << 320.0 << 330.0 << 5e6 - 10 * pixel << 3e6;
    QTest::newRow("right edge outwards") << "edge" << 505.0 << 510.0 << 5e6 << 3e6 + 10 * pixel;
    QTest::newRow("left edge of the lower band outwards")
        << "edge" << 297.0 << 292.0 << 5e6 << 3e6 + 10 * pixel;
    // Dragged so far the upper band would leave the screen: refused.
    QTest::newRow("upper band off the screen") << "band" << 480.0 << 790.0 << 5e6 << 3e6;
}

void TestAdjacentChannelPower::drags()
{
    QFETCH(QString, grab);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, offset);
    QFETCH(double, bandwidth);
    f->mode->frequency()->setSpan(50e6);
    AcprMeasure *acpr = f->measure()->acprList().at(0);
    acpr->setOn(true);
    acpr->setBandwidth(3e6, false);
    const QRect frame(0, 0, 801, 400);
    quint8 which = 7;
    const QPointF points[2] = {QPointF(from, 200), QPointF(to, 200)};
    if (grab == QLatin1String("band")) {
        QVERIFY(acpr->isInBand(points[0], frame, &which));
        acpr->dragOffset(points, frame, which);
    } else {
        QVERIFY(acpr->isOnBandEdge(points[0], frame, &which));
        acpr->dragBandwidth(points, frame, which);
    }
    QVERIFY2(qFuzzyCompare(acpr->offset(), offset),
             qPrintable(QString::number(acpr->offset(), 'f', 1)));
    QVERIFY2(qFuzzyCompare(acpr->bandwidth(), bandwidth),
             qPrintable(QString::number(acpr->bandwidth(), 'f', 1)));
    QCOMPARE(f->span(), 50e6);
}

// Offset 1 on, offset 2 off: one row per complete pass with a new result,
// with the columns of offset 1 only, never a value that was not measured.
void TestAdjacentChannelPower::logRowsWithOneOffsetOnAndOneOff()
{
    sandbox->dialog.folder = sandbox->dir.path();
    Measure *m = f->measure();
    m->channelPowerDirectorySlot();
    f->mode->frequency()->setSpan(50e6);
    m->acprSwitchSlot(1);
    m->acprList().at(1)->setOn(false);
    m->channelPowerSwitchSlot(true);
    QVERIFY(m->acprState().isOn());
    m->channelPowerRecordSlot();
    QVERIFY(m->isChannelPowerRecording());
    // Each point the level of a density of `level` per RBW, which the filter
    // passes over its noise bandwidth: the rows below come out round.
    const double noiseBandwidthDb = 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    const auto repaint = [&](double level) {
        f->feedFlat(level + noiseBandwidthDb);
        m->measChannelPower();
        m->measAcprPower();
    };
    repaint(-50.0);
    repaint(-50.0); // the same sweep again: nothing new
    repaint(-60.0);
    QFile file(m->channelPowerLogFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    m->channelPowerRecordSlot();
    QCOMPARE(lines.mid(0, 5),
             QStringList({"Main Channel,Center Freq,1e+09", "Main Channel,Bandwidth,1e+06",
                          "Channel1,Offset,5e+06", "Channel1,Bandwidth,1e+06",
                          "Time,Main Channel (dBm),Channel1 Lover (dBm),Channel1 Upper (dBm)"}));
    QCOMPARE(lines.size(), 7);
    QVERIFY2(lines.at(5).endsWith(QLatin1String(",-30,-30,-30")), qPrintable(lines.at(5)));
    QVERIFY2(lines.at(6).endsWith(QLatin1String(",-40,-40,-40")), qPrintable(lines.at(6)));
}

// An offset whose bands lie outside the sweep is not measured: the channel
// power's rows are written all the same, that offset's cells empty.
void TestAdjacentChannelPower::logRowsWhileABandLeavesTheSweep()
{
    sandbox->dialog.folder = sandbox->dir.path();
    Measure *m = f->measure();
    m->channelPowerDirectorySlot();
    AcprMeasure *first = wideScene();
    first->setOffset(2e6, false);
    m->selectAcprSlot(1);
    m->acprSwitchSlot(1);
    m->channelPowerSwitchSlot(true);
    m->channelPowerRecordSlot();
    QVERIFY(m->isChannelPowerRecording());
    // The second offset's bands now reach past the sweep's ends.
    f->mode->frequency()->setSpan(10e6);
    // Each point the level of a density of `level` per RBW, which the filter
    // passes over its noise bandwidth: the rows below come out round.
    const double noiseBandwidthDb = 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    for (double level : {-50.0, -55.0, -60.0}) {
        f->feedFlat(level + noiseBandwidthDb);
        m->measChannelPower();
        m->measAcprPower();
    }
    QFile file(m->channelPowerLogFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    m->channelPowerRecordSlot();
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join('|')));
    const QStringList rows = lines.mid(lines.size() - 3);
    // -50 dBm a point, 1 MHz over 10 kHz: -30 dBm in each 1 MHz band.
    QVERIFY2(rows.at(0).endsWith(QLatin1String(",-30,-30,-30,,")), qPrintable(rows.at(0)));
    QVERIFY2(rows.at(1).endsWith(QLatin1String(",-35,-35,-35,,")), qPrintable(rows.at(1)));
    QVERIFY2(rows.at(2).endsWith(QLatin1String(",-40,-40,-40,,")), qPrintable(rows.at(2)));
    QVERIFY(std::isnan(m->acprList().at(1)->result().lower));
}

QTEST_MAIN(TestAdjacentChannelPower)
#include "tst_adjacentchannelpower.moc"
