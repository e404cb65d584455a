#include "analysis/limit/limitmarker.h"
#include "commandtable.h"
#include "emi/emimodefixture.h"
#include "emi/emipeaksignal.h"
#include "instrumentstate.h"
#include "scpiparser.h"
#include "spectrumgenerator.h"

#include <QtTest>

#include <cmath>

// The EMI receiver's detectors and the limit verdicts against the true
// readings of known emissions. The simulated receiver's meters read each
// emission (Peak, QPeak and Average at 9 kHz); the expected readings are
// worked out here from the emission's parameters and the detectors'
// definitions, and each detector's margin is its reading less its own limit
// line. Tolerance 0.1 dB on levels and margins (a CW or keyed carrier 50 dB
// and more above the noise).
class TestEmiTruth : public QObject
{
    Q_OBJECT

private slots:
    void detectorsAndMargins_data();
    void detectorsAndMargins();
    void aSlopedLimitRunsAsItsAxisShowsIt_data();
    void aSlopedLimitRunsAsItsAxisShowsIt();
};

namespace {

constexpr double truthDbuvPerDbm = 107.0;

// The quasi-peak detector of the 9 kHz band (charge 1 ms, discharge
// 160 ms) in its steady state on a rectangular envelope of unit amplitude,
// on for w of every period T: its mean voltage.
double bandBQuasiPeak(double onTime, double period)
{
    const double tc = 1e-3;
    const double td = 160e-3;
    const double a = std::exp(-onTime / tc);
    const double b = std::exp(-(period - onTime) / td);
    const double v1 = (1 - a) / (1 - a * b);
    const double v0 = v1 * b;
    return ((onTime - (1 - v0) * tc * (1 - a)) + v1 * td * (1 - b)) / period;
}

// The Average limit of CISPR 32 class B conducted emissions from 150 to
// 500 kHz (dBuV): it falls from 56 to 46, linearly with lg f.
constexpr double slopeStartHz = 150e3;
constexpr double slopeStopHz = 500e3;
constexpr double slopeStartDbuv = 56.0;
constexpr double slopeStopDbuv = 46.0;

double emiMeterDbm(CommandTable &table, int meter)
{
    const ScpiCommand query =
        ScpiParser::parseLine(QStringLiteral(":SENS:EMI:MET%1:DET:VAL?").arg(meter)).first();
    return QString::fromUtf8(table.execute(query).reply).trimmed().toDouble();
}

} // namespace

// Limit lines (dBuV): Peak 90, QPeak 73, Average 56, flat over the band.
void TestEmiTruth::detectorsAndMargins_data()
{
    QTest::addColumn<QString>("emission");
    QTest::addColumn<double>("peak"); // dBuV, worked out from the emission
    QTest::addColumn<double>("quasiPeak");
    QTest::addColumn<double>("average");
    const double keyedQuasiPeak = 80.0 + 20.0 * std::log10(bandBQuasiPeak(1e-3, 0.1));
    // 80 dBuV keyed 1 ms on at 10 Hz: average 20 log10(0.01) below the peak.
    QTest::newRow("keyed carrier, QPeak over its line")
        << "PULS,20 MHz,-27,10,1 ms" << 80.0 << keyedQuasiPeak << 40.0;
    QTest::newRow("steady CW, Average over its line") << "CW,20 MHz,-47" << 60.0 << 60.0 << 60.0;
    QTest::newRow("steady CW under every line") << "CW,20 MHz,-57" << 50.0 << 50.0 << 50.0;
}

void TestEmiTruth::detectorsAndMargins()
{
    QFETCH(QString, emission);
    QFETCH(double, peak);
    QFETCH(double, quasiPeak);
    QFETCH(double, average);
    const double expected[3] = {peak, quasiPeak, average};
    const double limits[3] = {90.0, 73.0, 56.0};

    InstrumentState state;
    SpectrumGenerator generator(31);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    state.setMode(QStringLiteral("EMI"));
    state.values().insert(QStringLiteral(":UNIT:POWer"), QStringLiteral("DBM"));
    state.values().insert(QStringLiteral("EMI/meter/frequency"), QStringLiteral("20000000"));
    state.values().insert(QStringLiteral("EMI/meter/bandwidth"), QStringLiteral("9000"));
    table.execute(ScpiParser::parseLine(QStringLiteral(":SIM:SIGN ") + emission).first());
    QCOMPARE(QString::fromUtf8(
                 table.execute(ScpiParser::parseLine(QStringLiteral(":SYST:ERR?")).first()).reply)
                 .trimmed(),
             QStringLiteral("0,\"No error\""));

    EmiModeFixture f;
    f.mode->ampt()->setUnitIndex(AmptVariant::Dbm);
    LimitMarker peakLine(f.bundle());
    LimitMarker quasiPeakLine(f.bundle());
    LimitMarker averageLine(f.bundle());
    LimitMarker *lines[3] = {&peakLine, &quasiPeakLine, &averageLine};
    for (int d = 0; d < 3; ++d)
        lines[d]->setPoints({LimitMarkerBase::makePoint(150e3, limits[d] - truthDbuvPerDbm),
                             LimitMarkerBase::makePoint(30e6, limits[d] - truthDbuvPerDbm)});

    // The signal as a scan's search finds it on the Peak trace, then the
    // final measurement's three readings.
    EMIPeakSignal signal(f.bundle());
    signal.setFrequency(20e6);
    signal.detector = EmiDetector::Peak;
    signal.setAmplitude(AmptVariant(emiMeterDbm(table, 1), AmptVariant::Dbm));
    signal.setLimit({lines[0], lines[1], lines[2]});
    const double measured[3] = {emiMeterDbm(table, 1) + truthDbuvPerDbm,
                                emiMeterDbm(table, 2) + truthDbuvPerDbm,
                                emiMeterDbm(table, 3) + truthDbuvPerDbm};
    signal.setLevel(EmiDetector::Peak, AmptVariant(measured[0] - truthDbuvPerDbm, AmptVariant::Dbm));
    signal.setLevel(EmiDetector::QPeak, AmptVariant(measured[1] - truthDbuvPerDbm, AmptVariant::Dbm));
    signal.setLevel(EmiDetector::Average, AmptVariant(measured[2] - truthDbuvPerDbm, AmptVariant::Dbm));
    const double margins[3] = {signal.delta(EmiDetector::Peak).toDouble(), signal.delta(EmiDetector::QPeak).toDouble(),
                               signal.delta(EmiDetector::Average).toDouble()};
    static const char *const names[] = {"Peak", "QPeak", "Average"};
    bool over = false;
    for (int d = 0; d < 3; ++d) {
        QVERIFY2(std::fabs(measured[d] - expected[d]) < 0.1,
                 qPrintable(QStringLiteral("%1: expected %2 dBuV, measured %3 dBuV")
                                .arg(QLatin1String(names[d]))
                                .arg(expected[d])
                                .arg(measured[d])));
        const double margin = expected[d] - limits[d];
        over = over || margin > 0.0;
        qInfo("%s: level expected %.2f dBuV, measured %.2f; margin expected %.2f dB, "
              "measured %.2f",
              names[d], expected[d], measured[d], margin, margins[d]);
        QVERIFY2(std::fabs(margins[d] - margin) < 0.1,
                 qPrintable(QStringLiteral("%1 margin: expected %2 dB, measured %3 dB")
                                .arg(QLatin1String(names[d]))
                                .arg(margin)
                                .arg(margins[d])));
    }
    QCOMPARE(signal.overLimit, over);
}

// A steady 52 dBuV emission at 276 kHz under the sloped Average line. On the
// receiver's logarithmic frequency axis the line is the one CISPR defines,
// straight in lg f: 56 - 10 lg(276/150) / lg(500/150) = 50.94 dBuV there, so
// the emission fails it by 1.06 dB. Shown on a linear axis the line runs
// straight in f between the same points: 52.40 dBuV, passed by 0.40 dB. The
// line is judged and drawn the same way: its drawn pixel at 276 kHz stands
// at the level the verdict used.
void TestEmiTruth::aSlopedLimitRunsAsItsAxisShowsIt_data()
{
    QTest::addColumn<bool>("linearAxis");
    QTest::addColumn<double>("lineDbuv"); // at 276 kHz, worked out from the line's definition
    const double along = std::log10(276e3 / slopeStartHz) / std::log10(slopeStopHz / slopeStartHz);
    QTest::newRow("logarithmic axis, straight in lg f")
        << false << slopeStartDbuv + along * (slopeStopDbuv - slopeStartDbuv);
    QTest::newRow("linear axis, straight in f")
        << true
        << slopeStartDbuv + (276e3 - slopeStartHz) / (slopeStopHz - slopeStartHz) *
                                (slopeStopDbuv - slopeStartDbuv);
}

void TestEmiTruth::aSlopedLimitRunsAsItsAxisShowsIt()
{
    QFETCH(bool, linearAxis);
    QFETCH(double, lineDbuv);
    const double emissionHz = 276e3;
    const double emissionDbuv = 52.0;

    InstrumentState state;
    SpectrumGenerator generator(31);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    state.setMode(QStringLiteral("EMI"));
    state.values().insert(QStringLiteral(":UNIT:POWer"), QStringLiteral("DBM"));
    state.values().insert(QStringLiteral("EMI/meter/frequency"), QString::number(emissionHz));
    state.values().insert(QStringLiteral("EMI/meter/bandwidth"), QStringLiteral("9000"));
    table.execute(ScpiParser::parseLine(QStringLiteral(":SIM:SIGN CW,%1,%2")
                                            .arg(emissionHz)
                                            .arg(emissionDbuv - truthDbuvPerDbm))
                      .first());

    EmiModeFixture f;
    f.mode->ampt()->setUnitIndex(AmptVariant::Dbm);
    f.setRange(slopeStartHz, slopeStopHz);
    if (linearAxis)
        f.freq()->setScaleType(SwitchVariant(1));
    LimitMarker peakLine(f.bundle());
    LimitMarker quasiPeakLine(f.bundle());
    LimitMarker averageLine(f.bundle());
    peakLine.setPoints({LimitMarkerBase::makePoint(slopeStartHz, 90.0 - truthDbuvPerDbm),
                        LimitMarkerBase::makePoint(slopeStopHz, 90.0 - truthDbuvPerDbm)});
    quasiPeakLine.setPoints(
        {LimitMarkerBase::makePoint(slopeStartHz, slopeStartDbuv + 10.0 - truthDbuvPerDbm),
         LimitMarkerBase::makePoint(slopeStopHz, slopeStopDbuv + 10.0 - truthDbuvPerDbm)});
    averageLine.setPoints(
        {LimitMarkerBase::makePoint(slopeStartHz, slopeStartDbuv - truthDbuvPerDbm),
         LimitMarkerBase::makePoint(slopeStopHz, slopeStopDbuv - truthDbuvPerDbm)});

    EMIPeakSignal signal(f.bundle());
    signal.setFrequency(emissionHz);
    signal.detector = EmiDetector::Peak;
    signal.setAmplitude(AmptVariant(emiMeterDbm(table, 1), AmptVariant::Dbm));
    signal.setLimit({&peakLine, &quasiPeakLine, &averageLine});
    const double average = emiMeterDbm(table, 3);
    QVERIFY2(std::fabs(average + truthDbuvPerDbm - emissionDbuv) < 0.1,
             qPrintable(QString::number(average + truthDbuvPerDbm)));
    signal.setLevel(EmiDetector::Average, AmptVariant(average, AmptVariant::Dbm));
    const double margin = emissionDbuv - lineDbuv;
    const double shown = signal.delta(EmiDetector::Average).toDouble();
    qInfo("Average line %.2f dBuV, margin expected %.2f dB, shown %.2f", lineDbuv, margin, shown);
    QVERIFY2(std::fabs(shown - margin) < 0.1, qPrintable(QString::number(shown, 'f', 2)));
    QCOMPARE(signal.isOverLimit(EmiDetector::Average), margin > 0.0);
    QCOMPARE(signal.overLimit, margin > 0.0);

    // The drawn line at the column of 276 kHz. The line's end points stand
    // at 150 and 500 kHz, 56 and 46 dBuV: the axes place every column and
    // row between them, the frequency axis as it is scaled, the level axis
    // linearly in dB.
    averageLine.paint(nullptr, plotRect());
    const QVector<QPointF> &drawn = averageLine.screenPoints();
    QVERIFY(drawn.size() >= 2);
    const QPointF first = drawn.first();
    const QPointF last = drawn.last();
    QVERIFY(last.x() - first.x() > 500 && last.y() > first.y());
    const double along =
        linearAxis ? (emissionHz - slopeStartHz) / (slopeStopHz - slopeStartHz)
                   : std::log10(emissionHz / slopeStartHz) / std::log10(slopeStopHz / slopeStartHz);
    const double x = first.x() + along * (last.x() - first.x());
    int k = 1;
    while (k < drawn.size() - 1 && drawn.at(k).x() < x)
        ++k;
    const QPointF &a = drawn.at(k - 1);
    const QPointF &b = drawn.at(k);
    QVERIFY(b.x() > a.x() && x >= a.x() && x <= b.x());
    const double y = a.y() + (x - a.x()) / (b.x() - a.x()) * (b.y() - a.y());
    const double drawnDbuv = slopeStartDbuv + (y - first.y()) / (last.y() - first.y()) *
                                                  (slopeStopDbuv - slopeStartDbuv);
    QVERIFY2(std::fabs(drawnDbuv - lineDbuv) < 0.1,
             qPrintable(QStringLiteral("drawn at %1 dBuV, the line is %2 dBuV")
                            .arg(drawnDbuv, 0, 'f', 2)
                            .arg(lineDbuv, 0, 'f', 2)));
}

QTEST_MAIN(TestEmiTruth)
#include "tst_emitruth.moc"
