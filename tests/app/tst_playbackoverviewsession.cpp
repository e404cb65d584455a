#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/realtime/realtimedatahandle.h"
#include "recording/openrecording.h"
#include "recording/overviewscale.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/analyseui.h"
#include "ui/panels/recording/playbackdetailmap.h"
#include "ui/panels/recording/playbackoverviewmap.h"
#include "ui/panels/recording/playbackoverviewmapform.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

// A playback in the running application of a recording just made from the
// simulated instrument: the overview dock shows the file, the time, counter
// and peak of each sweep, the detail strip follows the sweeps, the overview
// strip shows the recording's levels with the playhead, and dragging the
// playhead seeks while dragging the part moves it.
//
// SPECAN_SHOTS_DIR=<folder> keeps the dock's picture in the dark style and,
// on a real display (Xvfb), the screen's picture of the window.
namespace {
constexpr int RecordedSweeps = 300;

void moveTo(QWidget *target, const QPoint &at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), target->mapToGlobal(at), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// Presses at `from`, drags to `to` and releases there; the drag is acted
// on at the repaint in between, as on screen.
void dragOn(PlaybackOverviewMap *strip, const QPoint &from, const QPoint &to)
{
    moveTo(strip, from);
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, from);
    moveTo(strip, to, Qt::LeftButton);
    strip->repaint();
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, to);
}

int stripX(SweepPlayback *player, PlaybackOverviewMap *strip, qint64 sweep)
{
    const OverviewScale scale(player->rangeStart().toLongLong(), player->rangeLength().toLongLong(),
                              strip->width() - 1);
    return int(scale.xOf(sweep));
}

QString labelText(QWidget *panel, const char *name)
{
    return panel->findChild<QLabel *>(QLatin1String(name))->text();
}

void setTone(SimulatorThread &sim, double dbm)
{
    const QString tone = QStringLiteral("CW,3e9,%1").arg(dbm);
    sim.runOnThread([&sim, tone] {
        SignalScene &scene = sim.server()->spectrum().scene();
        scene.apply(QStringLiteral("CLEar"));
        scene.apply(tone);
    });
}

void keepPictures(QWidget *window, QDockWidget *dock)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    dock->grab().save(dir + QStringLiteral("/playback_overview_dock.png"));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window->screen()
            ->grabWindow(window->winId())
            .save(dir + QStringLiteral("/playback_overview_window.png"));
}

} // namespace

class TestPlaybackOverviewSession : public QObject
{
    Q_OBJECT
private slots:
    void aRecordingPlaysInTheOverviewDock();
};

void TestPlaybackOverviewSession::aRecordingPlaysInTheOverviewDock()
{
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    if (style.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    AppWindow *window = app.appWindow();
    window->resize(1400, 900);
    auto *ui = qobject_cast<AnalyseUI *>(window->spectrumUI()->currentUI());
    QVERIFY(ui);

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *recorder = qobject_cast<SweepRecord *>(mode->sweepRecord());
    auto *player = qobject_cast<SweepPlayback *>(mode->sweepPlayback());
    QVERIFY(recorder && player);

    // A recording of the instrument's live sweeps.
    QTemporaryDir dir;
    recorder->setRecordFolder(dir.path());
    // A tone above the fixed carriers rises and falls while it records, so
    // that the recording's peaks make a curve.
    int sweeps = 0;
    connect(hub->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged, this, [&] {
        if (!recorder->isRecording())
            return;
        if (++sweeps == RecordedSweeps)
            recorder->setRecording(false);
        if (sweeps % 5 == 0)
            setTone(*sim, -15 + 10 * std::sin(sweeps / 15.0));
    });
    recorder->setRecording(true);
    QTRY_VERIFY_WITH_TIMEOUT(!recorder->isRecording(), 4 * WaitMs);
    // A stop does not wait for the writer; the file is complete once it is done.
    QTRY_VERIFY2_WITH_TIMEOUT(!recorder->isWritingFile(), "the recording's file to be completed",
                              4 * WaitMs);
    const QString file = recorder->fileName();

    QDockWidget *dock = ui->dockByName(QStringLiteral("PlaybackOverviewMapForm"));
    QVERIFY(dock);
    auto *panel = qobject_cast<PlaybackOverviewMapForm *>(dock->widget());
    QVERIFY(panel);
    PlaybackOverviewMap *overview = panel->overviewMap();
    PlaybackDetailMap *detail = panel->detailMap();
    QSignalSpy shown(player, &SweepPlayback::progressValueSignal);
    QVERIFY(player->startPlayback(dir.path(), file));
    QTRY_VERIFY_WITH_TIMEOUT(dock->isVisible(), WaitMs);
    dock->raise();
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 20, WaitMs);
    QVERIFY(OpenRecording::TraceCount >= RecordedSweeps - 10);

    // The labels follow the sweeps; the detail strip holds its window.
    QCOMPARE(labelText(panel, "fileNameLabel"), file);
    QVERIFY(!labelText(panel, "timeLabel").isEmpty());
    QVERIFY(labelText(panel, "countLabel")
                .endsWith(QStringLiteral("/%1").arg(player->rangeStop().toLongLong())));
    QVERIFY(labelText(panel, "amptMaxLabel").endsWith(QStringLiteral("dBm")));
    QCOMPARE(detail->values().size(), PlaybackDetailMap::Window);
    const QString countBefore = labelText(panel, "countLabel");
    QTRY_VERIFY_WITH_TIMEOUT(labelText(panel, "countLabel") != countBefore, WaitMs);
    QVERIFY(player->resolution() > 0);
    QVERIFY(!player->rangeEntries().isEmpty());

    // Dragging the playhead seeks: the loader starts again at the sweep
    // under the pointer.
    // The pause stops the player's clock at once: no sweep is shown after it.
    player->pause();
    const qint64 at = player->currentSweepNumber();
    const int y = overview->height() / 2;
    const qint64 target = at < 150 ? 200 : 50;
    shown.clear();
    dragOn(overview, QPoint(stripX(player, overview, at), y),
           QPoint(stripX(player, overview, target), y));
    QCOMPARE(PlaybackOverviewMap::handleKind(), qint16(PlaybackOverviewMap::Playhead));
    const qint64 sought = player->currentSweepNumber();
    QVERIFY2(qAbs(sought - target) <= 3, qPrintable(QString::number(sought)));
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), WaitMs);
    QCOMPARE(shown.first().first().toLongLong(), sought);

    // Dragging the part moves it.
    // Once the loader has started again at the part start, no restart is
    // left to move the playhead while the part is dragged.
    shown.clear();
    player->setPartialPlayback(true);
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(shown.cbegin(), shown.cend(),
                                         [&](const QList<QVariant> &s) {
                                             return s.first().toLongLong() ==
                                                    player->partStart().toLongLong();
                                         }),
                             WaitMs);
    player->pause();
    const qint64 partStart = player->partStart().toLongLong();
    const qint64 partEnd = player->partEnd().toLongLong();
    const int middle =
        (stripX(player, overview, partStart) + stripX(player, overview, partEnd)) / 2;
    // Away from the playhead, which is found first.
    player->setCurrentSweep(SweepIndexVariant(qlonglong(player->rangeStop().toLongLong())));
    dragOn(overview, QPoint(middle, y), QPoint(middle + 60, y));
    QCOMPARE(PlaybackOverviewMap::handleKind(), qint16(PlaybackOverviewMap::PartBody));
    QVERIFY(player->partStart().toLongLong() > partStart);
    QCOMPARE(player->partEnd().toLongLong() - player->partStart().toLongLong(),
             partEnd - partStart);

    // The picture while it plays on.
    QTRY_VERIFY_WITH_TIMEOUT(!player->isPaused(), WaitMs);
    shown.clear();
    QTRY_VERIFY2_WITH_TIMEOUT(shown.count() >= 3,
                              qPrintable(QStringLiteral("%1 sweep(s) shown after playing on, 3 "
                                                        "expected")
                                             .arg(shown.count())),
                              WaitMs);
    player->pause();
    keepPictures(window, dock);
    const QImage picture = overview->grab().toImage();
    int orange = 0;
    for (int x = 0; x < picture.width(); x += 4) {
        for (int yy = 0; yy < picture.height(); yy += 4) {
            const QColor c = picture.pixelColor(x, yy);
            orange += c.red() > c.green() + 20 && c.green() > c.blue() + 20 ? 1 : 0;
        }
    }
    QVERIFY2(orange > 50,
             qPrintable(QStringLiteral("%1 orange sample(s) in the overview, more than 50 expected")
                            .arg(orange)));

    player->stopPlayback();
    QTRY_VERIFY_WITH_TIMEOUT(!player->loader().isLoading(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!dock->isVisible(), WaitMs);
    qApp->setStyleSheet(QString());
    sim.reset();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestPlaybackOverviewSession)

#include "tst_playbackoverviewsession.moc"
