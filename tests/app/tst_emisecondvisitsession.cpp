#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/values/statetracevariant.h"
#include "core/values/sysmodevariant.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emiteststandard.h"
#include "emi/emitrace.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/trace/markerpoint.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/instrumentline.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "ui/display/overlay/emitracewidget.h"
#include "ui/display/plot/emiplotwidget.h"
#include "ui/frame/appwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

// The EMI page visited, left for the analysis page, a title bar Preset there
// (the instrument's reset), and visited again: the page is as the user left
// it on both sides, the project's range on a logarithmic axis with its
// traces and limit lines, and a new Scan & Search & Meas draws its traces,
// its limit lines and its signals' marks.
class TestEmiSecondVisitSession : public QObject
{
    Q_OBJECT
private slots:
    void presetOnTheAnalysisPageThenScanSearchAndMeasure();
};

namespace {

constexpr int visitRunMs = 300000;

bool nearColour(const QImage &image, const QPointF &at, int reach, const QColor &c, int tolerance)
{
    for (int y = int(at.y()) - reach; y <= int(at.y()) + reach; ++y) {
        for (int x = int(at.x()) - reach; x <= int(at.x()) + reach; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) +
                    std::abs(qBlue(p) - c.blue()) <
                tolerance)
                return true;
        }
    }
    return false;
}

} // namespace

void TestEmiSecondVisitSession::presetOnTheAnalysisPageThenScanSearchAndMeasure()
{
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    RecordingMessageSink sink;
    app.init();
    limits.emplace();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    // A pass of the example project in about a second.
    options.limits.emiScanTimeScale = 15.0;
    auto sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim->port())));
    Spectrum *hub = app.spectrum();
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    const auto enter = [&](SysModeVariant::ModeType mode) {
        app.modeSwitchSlot(mode);
        return QTest::qWaitFor(
            [&] { return hub->currentSystemMode() == int(mode) && hub->isReady(); }, WaitMs);
    };

    // The first visit: the example project loaded on both sides.
    QVERIFY(enter(SysModeVariant::EMI));
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    EMIMeasure *measure = mode->emiMeasure();
    // The project from the program's own project folder, where the page
    // finds a project the instrument reports.
    const QString name = QFileInfo(exampleProjectPath()).fileName();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/EMI");
    QVERIFY(QDir().mkpath(folder));
    const QString project = folder + QLatin1Char('/') + name;
    QFile::remove(project);
    QVERIFY(QFile::copy(exampleProjectPath(), project));
    QVERIFY(measure->loadStandard(project));
    measure->sendProjectName(name);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QString loaded;
            onInstrument(*sim, [&loaded](InstrumentState &s) { loaded = s.emiProject(); });
            return loaded == name;
        }(),
        WaitMs);
    const double projectStart = mode->emiFreq()->start().toDouble();
    const double projectStop = mode->emiFreq()->stop().toDouble();
    QCOMPARE(projectStart, 9e3);
    QCOMPARE(projectStop, 1e9);

    // The analysis page: a narrow span, then the title bar's Preset.
    QVERIFY(enter(SysModeVariant::Spectrum));
    Frequency *analysis = hub->analyseMode()->frequency();
    analysis->centerInputSlot(QStringLiteral("1.6 GHz"));
    analysis->spanInputSlot(QStringLiteral("450 MHz"));
    hub->presetSlot();
    QTRY_VERIFY_WITH_TIMEOUT(!hub->isSettlingAfterReset() && hub->isReady(), WaitMs);

    // The second visit.
    QVERIFY(enter(SysModeVariant::EMI));
    QCOMPARE(hub->currentMode(), mode);
    QTRY_VERIFY_WITH_TIMEOUT(mode->hasTestStandard(), WaitMs);
    QStringList notices;
    SettingNotice::setHandler([&notices](const QString &text) { notices << text; });

    // The page on both sides: the project's range on a logarithmic axis,
    // its three detector traces writing, the instrument as the page.
    InstrumentLine instrument(sim->port());
    const auto instrumentNumber = [&instrument](const QString &query) {
        return instrument.ask(query).toDouble();
    };
    QTRY_COMPARE_WITH_TIMEOUT(instrumentNumber(QStringLiteral(":FREQ:STAR?")), projectStart,
                              WaitMs);
    QCOMPARE(instrumentNumber(QStringLiteral(":FREQ:STOP?")), projectStop);
    QCOMPARE(mode->emiFreq()->start().toDouble(), projectStart);
    QCOMPARE(mode->emiFreq()->stop().toDouble(), projectStop);
    QVERIFY(!mode->emiFreq()->scaleType().isLin());
    QVERIFY2(instrument.ask(QStringLiteral(":DISP:WIN:X:SPAC?")).startsWith(QStringLiteral("LOG")),
             "the instrument's frequency axis is not logarithmic");
    const int limitGroups = measure->emiLimit()->lines().size();
    QVERIFY2(limitGroups >= 2, qPrintable(QString::number(limitGroups)));
    for (int n = 1; n <= mode->traces().size(); ++n) {
        const QString held = instrument.ask(QStringLiteral(":TRAC%1:MODE?").arg(n));
        const bool blank = mode->trace(n - 1)->state().type() == StateTraceVariant::Blank;
        QVERIFY2(blank == held.startsWith(QStringLiteral("BLAN"), Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("trace %1: the page %2, the instrument %3")
                                .arg(n)
                                .arg(blank ? "blank" : "on", held)));
        if (n <= limitGroups)
            QVERIFY2(!blank,
                     qPrintable(QStringLiteral("trace %1 of a limit group is blank").arg(n)));
    }

    // A marker typed onto the 174 MHz emission stands there on both sides.
    Marker *marker = mode->currentMarker();
    QVERIFY(marker);
    marker->stateSwitchSlot(Marker::NORMal);
    mode->markerInputSlot(QStringLiteral("174"), 2);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentNumber(QStringLiteral(":CALC:MARK1:X?")), 174e6, WaitMs);
    QCOMPARE(marker->point()->frequency(), 174e6);

    // Scan & Search & Meas to its end.
    measure->sequenceInputSlot(2);
    QSignalSpy pauses(measure, &EMIMeasure::sweepPauseChanged);
    measure->startMeasureSlot();
    QVERIFY(!measure->isResume());
    for (int changes = 0; !measure->isResume() && changes < 20; ++changes)
        QVERIFY2(pauses.wait(visitRunMs), "the end of Scan & Search & Meas");
    QVERIFY2(notices.isEmpty(), qPrintable(notices.join(QStringLiteral(" | "))));
    const QList<EMIPeakSignal> *found = measure->searchConfig()->signalList();
    QVERIFY(!found->isEmpty());

    // What the plot draws: the Peak trace along the scanned range, the
    // Peak limit line and the mark of the first signal.
    AppWindow *window = app.appWindow();
    window->resize(1600, 1000);
    window->show();
    auto *plot = window->findChild<EMIPlotWidget *>();
    QVERIFY(plot);
    QTRY_VERIFY_WITH_TIMEOUT(plot->isVisible() && plot->height() > 300, WaitMs);
    auto *overlay = plot->findChild<EMITraceWidget *>();
    QVERIFY(overlay);
    plot->grab();
    const QImage image = plot->grab().toImage();
    const QPointF origin = overlay->geometry().topLeft();
    const double width = overlay->geometry().width();
    EMITrace *peak = mode->trace(0);
    const QVector<QPointF> *curve = peak->screenPointsRef();
    QVERIFY(curve && curve->size() > 100);
    // The noise of the lower decades lies under the display's bottom; the
    // emissions above it are drawn.
    const double height = overlay->geometry().height();
    QVector<QPointF> visible;
    for (const QPointF &at : *curve) {
        if (at.x() > 1 && at.x() < width - 1 && at.y() > 1 && at.y() < height - 1)
            visible << at;
    }
    QVERIFY2(visible.size() >= 20, qPrintable(QString::number(visible.size())));
    int drawn = 0;
    int looked = 0;
    for (int i = 0; i < visible.size(); i += visible.size() / 20, ++looked)
        drawn += nearColour(image, origin + visible.at(i), 1, peak->color(), 40) ? 1 : 0;
    QVERIFY2(drawn * 10 >= looked * 8,
             qPrintable(
                 QStringLiteral("%1 of %2 points of the Peak trace drawn").arg(drawn).arg(looked)));
    const QVector<QPointF> &peakLine = measure->emiLimit()->lines().at(0)->screenPoints();
    QVERIFY2(peakLine.size() >= 2, "the Peak limit line was not drawn");
    // The line runs straight between its points' pixels; look halfway
    // across the plot, on the segment that spans it.
    const auto after = std::find_if(peakLine.cbegin() + 1, peakLine.cend(),
                                    [width](const QPointF &p) { return p.x() >= width / 2; });
    QVERIFY(after != peakLine.cend());
    const QPointF right = *after;
    const QPointF left = *(after - 1);
    const double along = right.x() > left.x() ? (width / 2 - left.x()) / (right.x() - left.x()) : 0.0;
    const QPointF onLine(width / 2, left.y() + along * (right.y() - left.y()));
    QVERIFY2(nearColour(image, origin + onLine, 1, peak->color(), 150),
             "no limit line where the Peak line lies");
    // The signal list's rows are marked on the plot, each with a cross in
    // its trace's colour (red above its line).
    // A mark on the plot's edge may be cut or covered by the edge's labels:
    // the first one well inside is looked at.
    const QRectF inside = QRectF(QPointF(0, 0), overlay->geometry().size()).adjusted(20, 20, -20, -20);
    const auto firstShown = [found, overlay, inside]() -> const EMIPeakSignal * {
        for (const EMIPeakSignal &signal : *found) {
            if (signal.shown && inside.contains(signal.plotPoint(overlay->geometry())))
                return &signal;
        }
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(firstShown(), WaitMs);
    const EMIPeakSignal &first = *firstShown();
    plot->grab();
    const QImage marked = plot->grab().toImage();
    const QPointF cross = origin + first.plotPoint(overlay->geometry());
    const QColor crossColour =
        first.overLimit ? QColor(Qt::red) : mode->trace(first.traceNumber - 1)->color();
    QVERIFY2(nearColour(marked, cross + QPointF(4, 4), 1, crossColour, 40),
             "no mark of the first signal");

    SettingNotice::setHandler(nullptr);
    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestEmiSecondVisitSession)

#include "tst_emisecondvisitsession.moc"
