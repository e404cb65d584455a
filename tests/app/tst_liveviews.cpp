#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/values/freqvariant.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "measure/measure.h"
#include "measure/persistence.h"
#include "measure/threeddata.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatedcentre.h"
#include "support/simulatorsession.h"
#include "ui/display/frames/analysewaveform.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/display/views/threedmeanform.h"
#include "ui/display/views/threespectrum.h"
#include "ui/display/views/timespecform.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The display with live sweeps from the simulated instrument: the
// spectrogram adds one line per sweep, the 3-D view shows pictures of its
// size, and a centre frequency typed on a frame's keypad reaches the
// instrument and the traces follow.
namespace {
InputKeyBoardWidget *openKeypad()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *keypad = qobject_cast<InputKeyBoardWidget *>(w);
        if (keypad && keypad->isVisible())
            return keypad;
    }
    return nullptr;
}

void saveShot(QWidget &widget, const QString &name)
{
    const QByteArray dir = qgetenv("SPECAN_SHOTS");
    if (!dir.isEmpty())
        widget.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

} // namespace

class TestLiveViews : public QObject
{
    Q_OBJECT
private slots:
    void viewsAndFrameFollowTheInstrument();
    void persistencePaintsBehindTheLiveTrace();
};

void TestLiveViews::viewsAndFrameFollowTheInstrument()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    ThreeDData::setTaskPool(app.taskThreadPool());

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));

    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);
    Trace *trace = mode->currentTrace();

    // Every completed sweep of the current trace, counted beside the views.
    int sweeps = 0;
    const int counterKey = 0;
    connect(hub->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged, this,
            [&] { sweeps += trace->takeNewSweep(&counterKey) ? 1 : 0; });

    measure->timeSpectrumSwitchSlot(true);
    measure->threeSpectrumSwitchSlot(true);
    QWidget window;
    window.resize(1400, 900);
    auto *layout = new QHBoxLayout(&window);
    auto *spectrogram = new TimeSpecForm(mode, &window);
    auto *threeD = new ThreeDMeanForm(mode, &window);
    auto *frame = new AnalyseWaveForm(&window); // its own plot and overlay, on the hub's mode
    // Fixed sizes: a resize starts a new spectrogram picture, and the
    // frame's strips change their widths as the values come in.
    spectrogram->setFixedSize(420, 600);
    threeD->setFixedSize(520, 420);
    layout->addWidget(spectrogram);
    layout->addWidget(threeD);
    layout->addWidget(frame);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTRY_VERIFY_WITH_TIMEOUT(spectrogram->lineCount() >= 40, WaitMs);
    const QSize viewSize = threeD->threeSpectrum()->size();
    QTRY_VERIFY_WITH_TIMEOUT(threeD->threeSpectrum()->pixmap().size() == viewSize, WaitMs);
    // Never more lines than sweeps, and repaints add none.
    QVERIFY2(spectrogram->lineCount() <= sweeps + 1,
             qPrintable(QStringLiteral("%1 lines, %2 sweeps").arg(spectrogram->lineCount()).arg(sweeps)));
    hub->stopRealTimeData();
    // Sweeps reach the spectrogram as events, and none is handled between
    // the count and the repaints: any line these add is the repaints' own.
    const int lines = spectrogram->lineCount();
    for (int i = 0; i < 10; ++i)
        spectrogram->repaint();
    QCOMPARE(spectrogram->lineCount(), lines);
    fprintf(stderr, "spectrogram lines %d sweeps %d picture %dx%d ring %dx%d visible %d\n", lines,
            sweeps, spectrogram->pictureRect().width(), spectrogram->pictureRect().height(),
            spectrogram->waterfall().width(), spectrogram->waterfall().height(),
            spectrogram->waterfall().visibleLines());
    saveShot(*spectrogram, QStringLiteral("live_spectrogram.png"));
    saveShot(*threeD, QStringLiteral("live_3d.png"));
    hub->startRealTimeData();

    // The centre button and its keypad: 1.5 GHz, then 1 GHz, reach the
    // instrument (it starts at 1 GHz).
    auto *centre = frame->findChild<QPushButton *>(QStringLiteral("centerBtn"));
    const QList<QPair<QStringList, double>> entries{{{"num1", "dot", "num5"}, 1.5e9},
                                                    {{"num1"}, 1e9}};
    for (const auto &entry : entries) {
        QTest::mouseClick(centre, Qt::LeftButton);
        InputKeyBoardWidget *keypad = openKeypad();
        QVERIFY(keypad);
        for (const QString &key : entry.first) {
            auto *button = keypad->findChild<QPushButton *>(key);
            QVERIFY2(button, qPrintable(key));
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents(); // the keypad posts its keys
        }
        QPushButton *ghz = nullptr;
        for (int i = 0; i < keypad->unitKeyCount(); ++i) {
            if (keypad->unitKey(i) && keypad->unitKey(i)->text() == QStringLiteral("GHz"))
                ghz = keypad->unitKey(i);
        }
        QVERIFY(ghz);
        QTest::mouseClick(ghz, Qt::LeftButton);
        const QString shown = FreqVariant(entry.second, FreqVariant::Hz).toString();
        QTRY_COMPARE_WITH_TIMEOUT(centre->text(), QStringLiteral("中心频率 ") + shown, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(instrumentCentre(*sim), entry.second, WaitMs);
        if (InputKeyBoardWidget *open = openKeypad())
            open->close();
    }
    // The trace follows: sweeps of the new band keep arriving.
    const int before = sweeps;
    QTRY_VERIFY_WITH_TIMEOUT(sweeps >= before + 3, WaitMs);
    QCOMPARE(mode->frequency()->center().toDouble(), 1e9);
    saveShot(window, QStringLiteral("live_window.png"));
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));

    window.close();
    ThreeDData::setTaskPool(nullptr);
    app.quitApp();
}

// Persistence switched on through its slot: the plot on screen hands it the
// live sweeps, and the accumulated picture comes back and is painted under
// the trace.
void TestLiveViews::persistencePaintsBehindTheLiveTrace()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *measure = qobject_cast<Measure *>(mode->measure());
    QVERIFY(measure);

    // The analysis page's own plot, the one a user looks at.
    AnalysePlotWidget *plot = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (AnalysePlotWidget *candidate : top->findChildren<AnalysePlotWidget *>()) {
            if (candidate->isVisible())
                plot = candidate;
        }
    }
    QVERIFY(plot);
    QWidget *window = plot->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    Persistence *persistence = measure->persistence();
    persistence->targetTraceSlot(0);
    persistence->perSwitchSlot(true);
    QVERIFY(persistence->isOn());
    // Several sweeps have been drawn: the picture holds lit pixels.
    const auto litPixels = [](const QPixmap &pixmap) {
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int lit = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                lit += qAlpha(line[x]) > 0 ? 1 : 0;
        }
        return lit;
    };
    // What the renderer was given and did, for a failure's message.
    const auto rendererState = [&] {
        return QStringLiteral("%1 sweep(s) handed to the renderer, %2 waiting, its task %3, the "
                              "target trace's state %4")
            .arg(persistence->enqueuedCount())
            .arg(persistence->queuedCount())
            .arg(persistence->isRenderTaskRunning() ? "running" : "not running")
            .arg(persistence->targetTrace() ? persistence->targetTrace()->state().toInt() : -1);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        !plot->persistenceImage().isNull(),
        qPrintable(QStringLiteral("no persistence picture: ") + rendererState()), WaitMs);
    QCOMPARE(plot->persistenceImage().size(), plot->size());
    QTRY_VERIFY2_WITH_TIMEOUT(
        litPixels(plot->persistenceImage()) > plot->width(),
        qPrintable(QStringLiteral("%1 lit pixel(s), more than the plot's width "
                                  "%2 expected; ")
                       .arg(litPixels(plot->persistenceImage()))
                       .arg(plot->width()) +
                   rendererState()),
        WaitMs);
    saveShot(*window, QStringLiteral("live_persistence.png"));

    // Switched off, nothing more is drawn.
    persistence->perSwitchSlot(false);
    QVERIFY(!persistence->isOn());
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestLiveViews)

#include "tst_liveviews.moc"
