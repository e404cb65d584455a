#include "application.h"
#include "core/values/emidetectvariant.h"
#include "core/values/sysmodevariant.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emisearchconfig.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emitestsegparam.h"
#include "emi/emiteststandard.h"
#include "emi/emitrace.h"
#include "hub/spectrum.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/applicationsession.h"
#include "support/settingsfileguard.h"
#include "ui/display/overlay/emitracewidget.h"
#include "ui/display/plot/emiplotwidget.h"
#include "ui/frame/appwindow.h"

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <optional>

// The EMI page of the running application: scan-band blocks fed into the
// EMI mode's traces are drawn by its plot as one curve on the logarithmic
// axis, with the sweep position, the limit lines of a test standard with
// their verdicts, and the marks of the found signals.
namespace {
constexpr int BandPoints = 201;

EMITestSEGParam band(double start, double stop)
{
    EMITestSEGParam b;
    b.start = FreqVariant(start, FreqVariant::Hz);
    b.stop = FreqVariant(stop, FreqVariant::Hz);
    b.rbw = FreqVariant(9e3, FreqVariant::Hz);
    b.pointCount = BandPoints;
    b.number = 1;
    return b;
}

bool near(const QImage &image, const QPointF &at, int reach, const std::function<bool(QRgb)> &test)
{
    for (int y = int(at.y()) - reach; y <= int(at.y()) + reach; ++y) {
        for (int x = int(at.x()) - reach; x <= int(at.x()) + reach; ++x) {
            if (image.rect().contains(x, y) && test(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

bool areaHolds(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.rect().contains(x, y) && test(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

std::function<bool(QRgb)> colour(const QColor &c, int tolerance = 40)
{
    return [c, tolerance](QRgb p) {
        return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) +
                   std::abs(qBlue(p) - c.blue()) <
               tolerance;
    };
}

} // namespace

class TestEmiPlotSession : public QObject
{
    Q_OBJECT
private slots:
    void bandsLimitsAndSignalsOnTheEmiPlot();
};

void TestEmiPlotSession::bandsLimitsAndSignalsOnTheEmiPlot()
{
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    // The test's program folder ships no device tables: those of the
    // instrument's own files.
    limits.emplace();
    app.start();
    app.switchMode(SysModeVariant::EMI);
    auto *emi = qobject_cast<EMIMode *>(app.spectrum()->emiMode());
    QVERIFY(emi);
    app.appWindow()->resize(1600, 1000);
    QCoreApplication::processEvents();
    auto *plot = app.appWindow()->findChild<EMIPlotWidget *>();
    QVERIFY(plot);
    auto *overlay = plot->findChild<EMITraceWidget *>();
    QVERIFY(overlay);

    // 1 MHz to 1 GHz in three bands of one decade; 0 dBm at the top, 10 dB
    // a division.
    EMIFreq *freq = emi->emiFreq();
    freq->setScaleType(SwitchVariant(0));
    freq->setStart(1e6);
    freq->setStop(1e9);
    emi->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
    emi->ampt()->setScaleDiv(DecibelVariant(10.0));
    freq->setBands({band(1e6, 1e7), band(1e7, 1e8), band(1e8, 1e9)});

    // The limit lines of the example standard: Peak 76 to 57 dBuV, QPeak
    // 10 dB lower.
    QStringList notices;
    SettingNotice::setHandler([&notices](const QString &text) { notices << text; });
    EMITestStandard *standard = EMITestStandard::loadShared(
        QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/EMI/Example_9kHz-1GHz.prj"),
        emi->spectrumData());
    SettingNotice::setHandler({});
    QVERIFY2(standard, qPrintable(notices.join('|')));
    EMILimit *limit = emi->emiMeasure()->emiLimit();
    emi->emiMeasure()->setStandard(standard);

    // Trace 1 (Peak) well below its line; trace 2 (QPeak) above its line.
    EMITrace *peak = emi->trace(0);
    EMITrace *qpeak = emi->trace(1);
    qpeak->setDetector(EMIDetectVariant::detectVariant(indexOf(EmiDetector::QPeak)));
    peak->setState(StateTraceVariant::Refresh);
    qpeak->setState(StateTraceVariant::Refresh);
    emi->trace(2)->setState(StateTraceVariant::Blank);
    QCOMPARE(peak->bands().size(), 3);
    for (int b = 0; b < 3; ++b) {
        freq->setCurrentBand(b);
        peak->dataRefresh(QVector<double>(BandPoints, -80.0), 0, true);
        qpeak->dataRefresh(QVector<double>(BandPoints, -20.0), 0, true);
    }
    // The next sweep is halfway through the second band.
    freq->setCurrentBand(0);
    peak->dataRefresh(QVector<double>(BandPoints, -80.0), 0, true);
    freq->setCurrentBand(1);
    peak->dataRefresh(QVector<double>(101, -80.0), 0, false);

    // A signal found on trace 1 at 3 MHz, -60 dBm, in the table's first row.
    EMIPeakSignal signal(emi->spectrumData());
    signal.setFrequency(3e6);
    signal.setAmplitude(AmptVariant(-60.0, AmptVariant::Dbm));
    signal.traceNumber = 1;
    signal.shown = true;
    QList<EMIPeakSignal> *signalList = emi->emiMeasure()->searchConfig()->signalList();
    signalList->append(signal);

    QTRY_VERIFY(plot->height() > 300);
    // The plot judges the traces as the overlay drew them on the frame
    // before, as it does on the overlay's repaint timer.
    plot->grab();
    const QImage image = plot->grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("emi_plot.png")));
    const QRect area = overlay->geometry();
    QVERIFY(area.width() > 300 && area.height() > 200);
    const QPointF origin = area.topLeft();
    const double w = area.right() - area.left();
    const double h = area.bottom() - area.top();

    // The curve across the bands, at -80 dBm.
    for (double x : {w / 6, w / 2, 5 * w / 6})
        QVERIFY2(near(image, origin + QPointF(x, 0.8 * h), 1, colour(peak->color())),
                 qPrintable(QString::number(x)));
    // The sweep position: the middle of the second band, in red.
    const QPointF dot = peak->screenPointsRef()->at(peak->sweepPointIndex());
    QVERIFY(std::abs(dot.x() - w * (std::log10(5.5e7) - 6) / 3) < 1.0);
    QVERIFY(near(image, origin + dot, 1, colour(Qt::red)));

    // The limit lines in their traces' colours, and the verdicts.
    QCOMPARE(limit->verdictTexts(), QStringList({"Trace 1 Pass", "Trace 2 Fail"}));
    QVERIFY(!limit->verdict().isOn());
    const QVector<QPointF> &peakLine = limit->lines().at(0)->screenPoints();
    QVERIFY(peakLine.size() >= 2);
    // The line starts at 9 kHz, left of the plot, and runs straight between
    // its points on the logarithmic axis: where it crosses a quarter across.
    const auto after = std::find_if(peakLine.cbegin(), peakLine.cend(),
                                    [w](const QPointF &p) { return p.x() >= w / 4; });
    QVERIFY(after != peakLine.cbegin() && after != peakLine.cend());
    const QPointF a = *(after - 1);
    const QPointF b = *after;
    const QPointF onLine(w / 4, a.y() + (w / 4 - a.x()) / (b.x() - a.x()) * (b.y() - a.y()));
    // The plot draws the lines smoothed: their pixels are blends.
    QVERIFY(near(image, origin + onLine, 1, colour(peak->color(), 150)));
    const QRect firstVerdict(QPoint(area.left() + 5, area.bottom() - 55),
                             QPoint(area.left() - 6 + area.width() / 2, area.bottom() - 36));
    QVERIFY(areaHolds(image, firstVerdict, colour(Qt::green)));
    QVERIFY(areaHolds(image, firstVerdict.translated(0, 20), colour(Qt::red)));

    // The signal's cross in trace 1's colour.
    const QPointF cross = origin + signal.plotPoint(area);
    for (int d : {-4, 4})
        QVERIFY2(near(image, cross + QPointF(d, d), 1, colour(peak->color())),
                 qPrintable(QString::number(d)));

    signalList->clear();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestEmiPlotSession)

#include "tst_emiplotsession.moc"
