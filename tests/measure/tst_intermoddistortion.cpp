#include "analysis/marker/marker.h"
#include "core/device/devicelimits.h"
#include "hub/preset/presetbytes.h"
#include "measure/intermoddistortion.h"
#include "model/settings/ampt.h"
#include "support/measurefixture.h"

#include <QPainter>
#include <QtTest>

#include <array>
#include <cmath>

// The third-order intercept: tones and products, the levels read from the
// trace, the automatic tones, the switch and the 32-byte record. The
// fixture's axis runs from 995 MHz over 10 MHz in 801 points.
class TestIntermodDistortion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsUnknown();
    void presetTones();
    void toneSetters_data();
    void toneSetters();
    void stepAndWheel_data();
    void stepAndWheel();
    void textThatIsNoFrequency();
    void levelsAtTheIndexesOfTheAxis();
    void productsOutsideTheSweepAreUnknown();
    void automaticTonesFollowThePeaks();
    void fewPeaksGiveTheLowerLimit();
    void switchOnRefusedOverABlankTarget();
    void switchOnAndOff();
    void recordBothWays();
    void loadKeepsTheSavedTonesWhateverCameBefore();
    void markersStandOnTheFourFrequencies();

private:
    IntermodDistortion *toi() const { return f->measure()->intermodDistortion(); }
    // Points at every index of `levels` (index -> dBm) over a floor that
    // ripples by 1 dB around -100 dBm, as noise would: the peak search
    // needs valleys between the peaks.
    void feed(const QMap<int, double> &levels)
    {
        QVector<double> points(f->mode->sweep()->points());
        for (int i = 0; i < points.size(); ++i)
            points[i] = i % 2 ? -100.5 : -99.5;
        for (auto it = levels.begin(); it != levels.end(); ++it)
            points[it.key()] = it.value();
        f->feed(points);
    }

    // The trace painted once, as the display does: its peak lists and
    // marker positions come from the painted points.
    void paintTrace()
    {
        QImage image(801, 401, QImage::Format_RGB32);
        QPainter painter(&image);
        f->trace()->paint(&painter, f->trace()->dataRef(), QRect(0, 0, 801, 401), 0.0);
    }

    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
};

void TestIntermodDistortion::init()
{
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
}

void TestIntermodDistortion::cleanup()
{
    f.reset();
    sandbox.reset();
}

void TestIntermodDistortion::startsUnknown()
{
    IntermodDistortion fresh(nullptr, nullptr);
    QVERIFY(!fresh.isToiOn());
    QVERIFY(!fresh.lowMonophonicFreqAuto() && !fresh.highMonophonicFreqAuto());
    QVERIFY(std::isnan(fresh.lowIntermodRel()) && std::isnan(fresh.highIntermodRel()));
    QVERIFY(std::isnan(fresh.lowMonophonicFreq()));
    fresh.calculate(); // nothing to read from: no crash, nothing known
    QVERIFY(std::isnan(fresh.lowIntermodRel()));
}

void TestIntermodDistortion::presetTones()
{
    // A preset over tones below 1 GHz still ends at 1 GHz and 1.5 GHz.
    toi()->setLowTone(100e6);
    toi()->setHighTone(200e6);
    toi()->preset();
    QCOMPARE(toi()->lowMonophonicFreq(), 1e9);
    QCOMPARE(toi()->highMonophonicFreq(), 1.5e9);
    QCOMPARE(toi()->lowIntermodFreq(), 0.5e9);
    QCOMPARE(toi()->highIntermodFreq(), 2e9);
    QVERIFY(!toi()->isToiOn());
}

void TestIntermodDistortion::toneSetters_data()
{
    QTest::addColumn<bool>("low");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("preamp");
    QTest::addColumn<double>("f1");
    QTest::addColumn<double>("f2");
    QTest::newRow("F1 typed above F2") << true << "2 GHz" << false << 1.5e9 << 1.5e9;
    QTest::newRow("F2 typed below F1") << false << "500 MHz" << false << 1e9 << 1e9;
    QTest::newRow("F1 at 50 kHz with the preamplifier")
        << true << "50 kHz" << true << 100e3 << 1.5e9;
    QTest::newRow("F1 at 50 kHz without it") << true << "50 kHz" << false << 50e3 << 1.5e9;
    QTest::newRow("F2 above the highest frequency")
        << false << "100 GHz" << false << 1e9 << DeviceLimits::MAXFREQ;
}

void TestIntermodDistortion::toneSetters()
{
    QFETCH(bool, low);
    QFETCH(QString, text);
    QFETCH(bool, preamp);
    QFETCH(double, f1);
    QFETCH(double, f2);
    toi()->preset();
    if (preamp)
        f->mode->ampt()->setPreamp(SwitchVariant(1));
    if (low)
        toi()->lowMonophonicFreqInputSlot(text, 0);
    else
        toi()->highMonophonicFreqInputSlot(text, 0);
    QCOMPARE(toi()->lowMonophonicFreq(), f1);
    QCOMPARE(toi()->highMonophonicFreq(), f2);
    QCOMPARE(toi()->lowIntermodFreq(), 2 * f1 - f2);
    QCOMPARE(toi()->highIntermodFreq(), 2 * f2 - f1);
}

void TestIntermodDistortion::stepAndWheel_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<double>("f1");
    QTest::newRow("step up") << 0 << 1.1e9;
    QTest::newRow("step down") << 1 << 0.9e9;
    QTest::newRow("wheel up") << 2 << 1.01e9;
    QTest::newRow("wheel down two") << 3 << 0.98e9;
}

void TestIntermodDistortion::stepAndWheel()
{
    QFETCH(int, action);
    toi()->preset();
    toi()->lowMonophonicFreqAutoSlot(true);
    switch (action) {
    case 0:
        toi()->lowMonophonicFreqStepSlot(true);
        break;
    case 1:
        toi()->lowMonophonicFreqStepSlot(false);
        break;
    case 2:
        toi()->lowMonophonicFreqWheelSlot(1);
        break;
    default:
        toi()->lowMonophonicFreqWheelSlot(-2);
        break;
    }
    QTEST(toi()->lowMonophonicFreq(), "f1");
    // Turning a tone by hand ends its automatic following.
    QVERIFY(!toi()->lowMonophonicFreqAuto());
}

void TestIntermodDistortion::textThatIsNoFrequency()
{
    toi()->preset();
    toi()->highMonophonicFreqAutoSlot(true);
    QSignalSpy refreshes(toi(), &IntermodDistortion::showSignal);
    toi()->highMonophonicFreqInputSlot(QStringLiteral("abc"), 0);
    QCOMPARE(toi()->highMonophonicFreq(), 1.5e9);
    QVERIFY(!toi()->highMonophonicFreqAuto());
    QVERIFY(refreshes.count() >= 1);
}

void TestIntermodDistortion::levelsAtTheIndexesOfTheAxis()
{
    toi()->preset();
    toi()->setHighTone(1001e6);
    toi()->setLowTone(999e6);
    // 12.5 kHz a point from 995 MHz: 999 MHz is point 320, 1001 MHz point 480,
    // the products 997 MHz and 1.003 GHz points 160 and 640.
    feed({{160, -70.0}, {320, -10.0}, {480, -12.0}, {640, -75.0}});
    toi()->calculate();
    QCOMPARE(toi()->lowIntermodAmpt(), -70.0);
    QCOMPARE(toi()->lowMonophonicAmpt(), -10.0);
    QCOMPARE(toi()->highMonophonicAmpt(), -12.0);
    QCOMPARE(toi()->highIntermodAmpt(), -75.0);
    QCOMPARE(toi()->lowIntermodRel(), -60.0);
    QCOMPARE(toi()->highIntermodRel(), -63.0);

    // A tone outside the sweep, and the products it makes, were never
    // measured: no level and no distortion, whatever the edge points read.
    toi()->setHighTone(1.2e9);
    toi()->calculate();
    QVERIFY(std::isnan(toi()->highMonophonicAmpt()));
    QVERIFY(std::isnan(toi()->highIntermodAmpt()));
    QVERIFY(std::isnan(toi()->highIntermodRel()));
    QVERIFY(std::isnan(toi()->lowIntermodAmpt()));
    QVERIFY(std::isnan(toi()->lowIntermodRel()));
    QCOMPARE(toi()->lowMonophonicAmpt(), -10.0);
}

// Two tones of -10 dBm 2 MHz apart with third-order products 60 dB down,
// at the sweep's edges: 997 MHz and 1.003 GHz lie outside a sweep of
// 998 .. 1002 MHz, which holds only the tones. Nothing shown may claim the
// products are lower than the truth (-60 dBc): they are unknown.
void TestIntermodDistortion::productsOutsideTheSweepAreUnknown()
{
    f->mode->frequency()->setCenter(1e9);
    f->mode->frequency()->setSpan(4e6);
    toi()->preset();
    toi()->setHighTone(1001e6);
    toi()->setLowTone(999e6);
    // 4 MHz over 800 steps: 999 MHz is point 200, 1001 MHz point 600.
    feed({{200, -10.0}, {600, -10.0}});
    toi()->calculate();
    QCOMPARE(toi()->lowMonophonicAmpt(), -10.0);
    QCOMPARE(toi()->highMonophonicAmpt(), -10.0);
    QVERIFY2(std::isnan(toi()->lowIntermodRel()),
             qPrintable(QString::number(toi()->lowIntermodRel())));
    QVERIFY2(std::isnan(toi()->highIntermodRel()),
             qPrintable(QString::number(toi()->highIntermodRel())));
}

void TestIntermodDistortion::automaticTonesFollowThePeaks()
{
    // Two tones at 2.0 GHz (the highest) and 2.1 GHz: an axis over them.
    f->mode->frequency()->setCenter(2.05e9);
    f->mode->frequency()->setSpan(400e6);
    toi()->preset();
    toi()->toiSwitchSlot(true);
    QVERIFY(toi()->isToiOn());
    QVERIFY(toi()->lowMonophonicFreqAuto() && toi()->highMonophonicFreqAuto());
    // Peaks at 2.0 GHz (highest), 2.1 GHz and two smaller ones: 1.85 GHz to
    // 2.25 GHz in 800 steps of 0.5 MHz.
    feed({{300, -10.0}, {500, -20.0}, {100, -60.0}, {700, -65.0}});
    // The peaks are the sweep's own: no plot needs to paint the trace first.
    toi()->calculate();
    QCOMPARE(toi()->lowMonophonicFreq(), 1.5e9);
    QCOMPARE(toi()->highMonophonicFreq(), 2.1e9);
    toi()->calculate();
    QCOMPARE(toi()->lowMonophonicFreq(), 2.0e9);
    QCOMPARE(toi()->highMonophonicFreq(), 2.1e9);
}

// A single peak on a flat floor: no two tones to follow.
void TestIntermodDistortion::fewPeaksGiveTheLowerLimit()
{
    toi()->preset();
    toi()->toiSwitchSlot(true);
    QVector<double> points(f->mode->sweep()->points(), -100.0);
    points[300] = -10.0;
    f->feed(points);
    toi()->calculate();
    QCOMPARE(toi()->lowMonophonicFreq(), DeviceLimits::MINFREQ);
    QCOMPARE(toi()->highMonophonicFreq(), toi()->lowMonophonicFreq());
}

void TestIntermodDistortion::switchOnRefusedOverABlankTarget()
{
    f->trace()->setState(StateTraceVariant::Blank);
    QSignalSpy shown(toi(), &IntermodDistortion::showToiWidget);
    toi()->toiSwitchSlot(true);
    QVERIFY(!toi()->isToiOn());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toBool(), false);
    for (Marker *marker : toi()->markers())
        QVERIFY(marker->isOff());
}

void TestIntermodDistortion::switchOnAndOff()
{
    toi()->toiSwitchSlot(true);
    for (Marker *marker : toi()->markers())
        QCOMPARE(marker->state(), int(Marker::NORMal));
    QVERIFY(f->trace()->intermodPeaksOn().isOn());
    toi()->toiSwitchSlot(false);
    for (Marker *marker : toi()->markers())
        QVERIFY(marker->isOff());
    QVERIFY(!f->trace()->intermodPeaksOn().isOn());
    QVERIFY(!toi()->lowMonophonicFreqAuto() && !toi()->highMonophonicFreqAuto());
}

void TestIntermodDistortion::recordBothWays()
{
    toi()->preset();
    toi()->setHighTone(2.2e9);
    toi()->setLowTone(2.1e9);
    toi()->targetTraceSlot(2);
    f->mode->trace(2)->setState(StateTraceVariant::Refresh);
    toi()->toiSwitchSlot(true);
    toi()->lowMonophonicFreqAutoSlot(false);
    std::array<char, IntermodDistortion::RecordSize> record{};
    toi()->saveState(record.data());
    QCOMPARE(PresetBytes::doubleAt(record.data(), 0), 2.1e9);
    QCOMPARE(PresetBytes::doubleAt(record.data(), 8), 2.2e9);
    QCOMPARE(PresetBytes::i32(record.data(), 16), 3);
    QCOMPARE(int(PresetBytes::u8(record.data(), 20)), 1);
    QCOMPARE(int(PresetBytes::u8(record.data(), 21)), 0);
    QCOMPARE(int(PresetBytes::u8(record.data(), 22)), 1);

    toi()->preset();
    toi()->targetTraceSlot(0);
    toi()->loadState(record.data());
    QVERIFY(toi()->isToiOn());
    QVERIFY(!toi()->lowMonophonicFreqAuto());
    QVERIFY(toi()->highMonophonicFreqAuto());
    QCOMPARE(toi()->lowMonophonicFreq(), 2.1e9);
    QCOMPARE(toi()->targetTrace(), f->mode->trace(2));

    // A trace number the mode does not have keeps the target.
    PresetBytes::putI32(record.data(), 16, 42);
    toi()->loadState(record.data());
    QCOMPARE(toi()->targetTrace(), f->mode->trace(2));
}

void TestIntermodDistortion::loadKeepsTheSavedTonesWhateverCameBefore()
{
    std::array<char, IntermodDistortion::RecordSize> record{};
    PresetBytes::putDouble(record.data(), 0, 2.1e9);
    PresetBytes::putDouble(record.data(), 8, 2.2e9);
    PresetBytes::putI32(record.data(), 16, 1);
    toi()->preset(); // F2 = 1.5 GHz, below the saved F1
    toi()->loadState(record.data());
    QCOMPARE(toi()->lowMonophonicFreq(), 2.1e9);
    QCOMPARE(toi()->highMonophonicFreq(), 2.2e9);

    // Tones that are no numbers keep the ones in force.
    PresetBytes::putDouble(record.data(), 0, std::nan(""));
    PresetBytes::putDouble(record.data(), 8, std::nan(""));
    toi()->loadState(record.data());
    QVERIFY(std::isfinite(toi()->lowMonophonicFreq()));
    QVERIFY(std::isfinite(toi()->highMonophonicFreq()));
}

void TestIntermodDistortion::markersStandOnTheFourFrequencies()
{
    toi()->preset();
    toi()->setHighTone(1001e6);
    toi()->setLowTone(999e6);
    toi()->toiSwitchSlot(true);
    toi()->lowMonophonicFreqAutoSlot(false);
    toi()->highMonophonicFreqAutoSlot(false);
    feed({{160, -70.0}, {320, -10.0}, {480, -12.0}, {640, -75.0}});
    paintTrace();
    QSignalSpy updates(toi(), &IntermodDistortion::updateSignal);
    toi()->refreshMarkers();
    QVERIFY(updates.count() >= 1);
    const double expected[] = {997e6, 999e6, 1001e6, 1003e6};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(qAbs(toi()->markers().at(i)->pointFrequency() - expected[i]) <= 12.5e3,
                 qPrintable(QString::number(toi()->markers().at(i)->pointFrequency())));
}

QTEST_MAIN(TestIntermodDistortion)
#include "tst_intermoddistortion.moc"
