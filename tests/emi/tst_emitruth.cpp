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

QTEST_MAIN(TestEmiTruth)
#include "tst_emitruth.moc"
