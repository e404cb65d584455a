#include "ui/display/displayfixture.h"

#include "support/keeppicture.h"
#include "support/windowstylechanges.h"

#include "analysis/limit/limitmarker.h"
#include "analysis/marker/marker.h"
#include "core/values/amptvariant.h"
#include "core/values/switchvariant.h"
#include "emi/emibandtrace.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emiteststandardprovider.h"
#include "emi/emitrace.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "ui/display/overlay/emitracewidget.h"
#include "ui/display/plot/emiplotwidget.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

// The EMI receiver's overlay and the EMI plot under it repaint from one key
// of what both read: each change of the signal marks, the standard's limit
// lines, the meter line, the standard's name, the band traces or a marker
// reaches the screen within a tick or two, and a scan alone paints once a
// tick with new data, nothing more, and sets no style sheet anywhere.
class TestEmiOverlayKey : public QObject
{
    Q_OBJECT
private slots:
    void scanDataAlonePaintsOnlyNewDataWithoutRestyling();
    void eachChangeRepaints_data();
    void eachChangeRepaints();
};

namespace {

constexpr int EmiKeyedWidth = 500;
constexpr int EmiKeyedHeight = 320;

// The EMI plot with its overlay laid in, as the EMI page builds it; the
// overlay's clock stopped, so that only the ticks called here paint.
struct KeyedEmiDisplay
{
    KeyedEmiDisplay()
    {
        plot.setOverlay(overlay);
        plot.resize(EmiKeyedWidth, EmiKeyedHeight);
        plot.show();
        overlay->repaintClock()->stop();
    }
    // One tick of the overlay's clock; the paints it made.
    qint64 tick()
    {
        const qint64 before = overlay->paintCount();
        QMetaObject::invokeMethod(overlay, "refreshOverlay");
        return overlay->paintCount() - before;
    }
    // Ticks until one paints nothing (three at most): true when it came.
    bool settle()
    {
        for (int i = 0; i < 4; ++i) {
            if (tick() == 0)
                return true;
        }
        return false;
    }
    EMIPlotWidget plot;
    EMITraceWidget *overlay = new EMITraceWidget;
};

// The receiver with the example project loaded, its bands built and the
// first trace swept once over all of them, `belowTop` dB under the top.
void emiScanOnce(EMIMode *emi, EMITrace *trace, double belowTop)
{
    EMIFreq *freq = emi->emiFreq();
    const double level = emi->ampt()->refLevel().toDouble() - belowTop;
    for (int band = 0; band < freq->bandCount(); ++band) {
        freq->setCurrentBand(band);
        trace->dataRefresh(QVector<double>(trace->bands().at(band)->pointCount(), level), 0, true);
    }
}

EMIPeakSignal emiSignalAt(EMIMode *emi, double frequency, double belowTop, int row)
{
    EMIPeakSignal signal(emi->spectrumData());
    signal.setFrequency(frequency);
    signal.setAmplitude(
        AmptVariant(emi->ampt()->refLevel().toDouble() - belowTop, AmptVariant::Dbm));
    signal.row = row;
    signal.traceNumber = 1;
    signal.shown = true;
    return signal;
}

// The example project copied under another name.
QString renamedEmiExampleProject(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("Renamed_9kHz-1GHz.prj"));
    return QFile::copy(exampleProjectPath(), path) ? path : QString();
}

enum class EmiChange
{
    SignalAdded,
    SignalNumberShown,
    LimitLinesShown,
    LimitLineEdited,
    MeterLineMoved,
    StandardName,
    BandTrace,
    MarkerMoved,
    StartFrequency,
    ReferenceLevel,
    FrequencyScale,
};

} // namespace

Q_DECLARE_METATYPE(EmiChange)

void TestEmiOverlayKey::scanDataAlonePaintsOnlyNewDataWithoutRestyling()
{
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    EmiDeviceLimits limits;
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), emi->spectrumData());
    QVERIFY(standard);
    emi->emiMeasure()->setStandard(standard);
    QVERIFY(emi->emiFreq()->buildBands());
    EMITrace *trace = emi->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->restart();
    emiScanOnce(emi, trace, 50.0);

    KeyedEmiDisplay display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    QVERIFY2(display.settle(), "the overlay repaints without a change");
    WindowStyleChanges styles(&display.plot);
    EMIFreq *freq = emi->emiFreq();
    const double top = emi->ampt()->refLevel().toDouble();
    int blocks = 0;
    for (int scan = 0; scan < 3; ++scan) {
        for (int band = 0; band < freq->bandCount(); ++band) {
            freq->setCurrentBand(band);
            const int points = trace->bands().at(band)->pointCount();
            // Each band in two blocks, as the receiver sends a long band.
            const double level = top - (scan % 2 ? 40.0 : 60.0);
            const int half = points / 2;
            for (const auto &block : {qMakePair(0, half), qMakePair(half, points - half)}) {
                trace->dataRefresh(QVector<double>(block.second, level), block.first,
                                   block.first > 0);
                ++blocks;
                QVERIFY2(display.tick() == 1,
                         qPrintable(QStringLiteral("block %1 was not painted once").arg(blocks)));
                QVERIFY2(
                    display.tick() == 0,
                    qPrintable(QStringLiteral("a quiet tick after block %1 painted").arg(blocks)));
            }
        }
    }
    keepPicture(&display.plot, QStringLiteral("emi_overlay_key_scans.png"));
    QVERIFY2(styles.count() == 0,
             qPrintable(QStringLiteral("%1 style changes in the window for %2 blocks of scan data")
                            .arg(styles.count())
                            .arg(blocks)));
}

void TestEmiOverlayKey::eachChangeRepaints_data()
{
    QTest::addColumn<EmiChange>("change");
    QTest::newRow("signal added") << EmiChange::SignalAdded;
    QTest::newRow("signal number shown") << EmiChange::SignalNumberShown;
    QTest::newRow("limit lines shown") << EmiChange::LimitLinesShown;
    QTest::newRow("limit line edited") << EmiChange::LimitLineEdited;
    QTest::newRow("meter line moved") << EmiChange::MeterLineMoved;
    QTest::newRow("standard name") << EmiChange::StandardName;
    QTest::newRow("band trace") << EmiChange::BandTrace;
    QTest::newRow("marker moved") << EmiChange::MarkerMoved;
    // The axis everything on the plot is placed by.
    QTest::newRow("start frequency") << EmiChange::StartFrequency;
    QTest::newRow("reference level") << EmiChange::ReferenceLevel;
    QTest::newRow("frequency scale") << EmiChange::FrequencyScale;
}

void TestEmiOverlayKey::eachChangeRepaints()
{
    QFETCH(EmiChange, change);
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    EmiDeviceLimits limits;
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), emi->spectrumData());
    QVERIFY(standard);
    emi->emiMeasure()->setStandard(standard);
    QVERIFY(emi->emiFreq()->buildBands());
    // The lines stay as the standard gave them, drawn only while a
    // standard is loaded.
    if (change == EmiChange::LimitLinesShown)
        emi->standardProvider()->setStandard(nullptr);
    EMITrace *trace = emi->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->restart();
    for (int i = 1; i < emi->traces().size(); ++i)
        emi->trace(i)->setState(StateTraceVariant::Blank);
    emiScanOnce(emi, trace, 50.0);

    // Two decades apart on the axis, both well inside the scan.
    const double lowFrequency = 1e6;
    const double highFrequency = 1e8;
    QVERIFY(emi->frequency()->start().toDouble() < lowFrequency &&
            highFrequency < emi->frequency()->stop().toDouble());
    QList<EMIPeakSignal> *found = emi->emiMeasure()->searchConfig()->signalList();
    found->append(emiSignalAt(emi, lowFrequency, 45.0, 0));
    if (change == EmiChange::SignalNumberShown) {
        found->append(emiSignalAt(emi, highFrequency, 45.0, 1));
        found->last().shown = false;
    }
    auto *marker = dynamic_cast<Marker *>(emi->markers().at(0));
    QVERIFY(marker);
    marker->stateSwitchSlot(Marker::NORMal);
    marker->setFreq(lowFrequency);
    emi->emiFreq()->setMeterFreq(lowFrequency);
    emit trace->showTrace();

    QTemporaryDir dir;
    EMITestStandard *renamed = nullptr;
    if (change == EmiChange::StandardName) {
        QVERIFY(dir.isValid());
        const QString path = renamedEmiExampleProject(dir);
        QVERIFY(!path.isEmpty());
        renamed = EMITestStandard::loadShared(path, emi->spectrumData());
        QVERIFY(renamed);
    }

    KeyedEmiDisplay display;
    // The trace names as the traces' states tell them.
    display.overlay->showState();
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    QVERIFY2(display.settle(), "the overlay repaints without a change");
    const QString nameBefore = display.overlay->standardNameLabel()->text();

    switch (change) {
    case EmiChange::SignalAdded:
        found->append(emiSignalAt(emi, highFrequency, 45.0, 1));
        break;
    case EmiChange::SignalNumberShown:
        found->last().shown = true;
        break;
    case EmiChange::LimitLinesShown:
        emi->standardProvider()->setStandard(standard);
        break;
    case EmiChange::LimitLineEdited: {
        LimitMarker *line = emi->emiMeasure()->emiLimit()->lines().at(0);
        QVERIFY(!line->isEmpty());
        QVector<LimitPoint> points = line->points();
        points.first().level -= 10.0;
        line->setPoints(points);
        break;
    }
    case EmiChange::MeterLineMoved:
        emi->emiFreq()->setMeterFreq(highFrequency);
        break;
    case EmiChange::StandardName:
        // The same project under another name: nothing else changes.
        emi->standardProvider()->setStandard(renamed);
        display.overlay->showState();
        QVERIFY(display.overlay->standardNameLabel()->text() != nameBefore);
        break;
    case EmiChange::BandTrace: {
        EMIBandTrace *band = trace->bands().at(0);
        const double level = emi->ampt()->refLevel().toDouble() - 20.0;
        band->setDisplayData(QVector<double>(band->pointCount(), level));
        break;
    }
    case EmiChange::MarkerMoved:
        marker->setFreq(highFrequency);
        break;
    case EmiChange::StartFrequency: {
        // Still below the signals and the meter line, which move on the axis.
        const double start = emi->frequency()->start().toDouble();
        QVERIFY(emi->frequency()->setStart(start + (lowFrequency - start) / 2));
        break;
    }
    case EmiChange::ReferenceLevel:
        QVERIFY(emi->ampt()->setRefLevel(
            AmptVariant(emi->ampt()->refLevel().toDouble() - 10.0, AmptVariant::Dbm)));
        break;
    case EmiChange::FrequencyScale:
        emi->frequency()->setScaleType(SwitchVariant(emi->frequency()->scaleType().isLin() ? 0 : 1));
        break;
    }
    const qint64 painted = display.tick() + display.tick();
    QVERIFY2(painted > 0, "no tick repainted the overlay after the change");
    keepPicture(&display.plot, QStringLiteral("emi_overlay_key_%1.png")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()))
                                   .replace(QLatin1Char(' '), QLatin1Char('_')));
    QVERIFY2(display.settle(), "the overlay goes on repainting after the change");
}

QTEST_MAIN(TestEmiOverlayKey)
#include "tst_emioverlaykey.moc"
