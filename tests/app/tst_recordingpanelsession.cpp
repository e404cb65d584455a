#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/values/durationvariant.h"
#include "core/widgets/filedialogsink.h"
#include "hub/pollingmanager.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicodes.h"
#include "link/worker/devicecontroller.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/trace/trace.h"
#include "recording/openrecording.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "simulatorthread.h"
#include "support/answeringdialogs.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/analyseui.h"
#include "ui/panels/recording/sweeprecordingplaybackform.h"
#include "ui/panels/recording/tableview.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The recording and playback panel in the running application against the
// simulated instrument: the recording folder chosen for playback too, a
// recording started and stopped with its button, the new file listed at its
// end and played with the play button with the overview dock, then paused,
// stepped, skipped and sent to its largest level.
//
// SPECAN_SHOTS_DIR=<folder> keeps the panel's picture in the dark style and,
// on a real display (Xvfb), the screen's picture of the window.
namespace {
// Captures of the trace data while recording: more than one block of the
// file (200 traces), so that the file holds a full block and a tail.
constexpr int RecordedChanges = 300;
// Each wait's own bound; together they stay well inside Qt Test's watchdog
// of 300 s, so that a wait that fails says what it waited for.
constexpr int RecordingWaitMs = 120000;
constexpr int StepWaitMs = 20000;

// A tone of its own above the simulator's carriers, so that the played
// sweeps are told apart from the live ones.
void setRecordedTone(SimulatorThread &sim, double dbm)
{
    const QString tone = QStringLiteral("CW,3e9,%1").arg(dbm);
    sim.runOnThread([&sim, tone] {
        SignalScene &scene = sim.server()->spectrum().scene();
        scene.apply(QStringLiteral("CLEar"));
        scene.apply(tone);
    });
}

void clearTone(SimulatorThread &sim)
{
    sim.runOnThread([&sim] { sim.server()->spectrum().scene().apply(QStringLiteral("CLEar")); });
}

bool samePoints(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i] - b[i]) > 1e-3)
            return false;
    }
    return true;
}

void keepPanelPictures(QWidget *window, QWidget *panel)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    panel->grab().save(dir + QStringLiteral("/recording_panel_playing.png"));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window->screen()
            ->grabWindow(window->winId())
            .save(dir + QStringLiteral("/recording_panel_window.png"));
    else
        window->grab().save(dir + QStringLiteral("/recording_panel_window.png"));
}
} // namespace

class TestRecordingPanelSession : public QObject
{
    Q_OBJECT
private slots:
    void recordThenPlayFromThePanel();
};

void TestRecordingPanelSession::recordThenPlayFromThePanel()
{
    // The panel's folder choice is kept in the program folder's settings.
    const QVariant storedFolder =
        SettingsStore::read(SettingKeys::RecordPlaybackGroup, SettingKeys::RecordPathKey);
    RecordingMessageSink boxes;
    AnsweringDialogs folders;
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    if (style.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    AppWindow *window = app.appWindow();
    window->resize(1400, 900);
    window->show();
    auto *ui = qobject_cast<AnalyseUI *>(window->spectrumUI()->currentUI());
    QVERIFY(ui);
    QDockWidget *panelDock = ui->dockByName(QStringLiteral("SweepRecordingPlaybackForm"));
    QVERIFY(panelDock);
    auto *panel = qobject_cast<SweepRecordingPlaybackForm *>(panelDock->widget());
    QVERIFY(panel);
    panelDock->raise();
    auto button = [panel](const char *name) {
        return panel->findChild<QPushButton *>(QLatin1String(name));
    };
    auto label = [panel](const char *name) {
        return panel->findChild<QLabel *>(QLatin1String(name))->text();
    };

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, *sim, TimingScale, WaitMs));
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *recorder = qobject_cast<SweepRecord *>(mode->sweepRecord());
    auto *player = qobject_cast<SweepPlayback *>(mode->sweepPlayback());
    QVERIFY(recorder && player);
    // A plain recording: one capture of each active detector per change of
    // the trace data. The sweep count is that of decimated recording only.
    QCOMPARE(recorder->decimationType(), int(SweepRecord::RealTime));
    Trace *shownTrace = mode->trace(0);

    // The recording folder, chosen in the record section.
    QTemporaryDir dir;
    folders.folder = dir.path();
    QTest::mouseClick(button("rChangeFilePathBtn"), Qt::LeftButton);
    QCOMPARE(recorder->recordFolder(), dir.path());
    // The same folder chosen for playback: empty as yet.
    QTest::mouseClick(button("pSelectPlayFilePathBtn"), Qt::LeftButton);
    QCOMPARE(player->playbackFolder(), dir.path());
    TableView *table = panel->fileTable();
    QCOMPARE(table->model()->rowCount(), 0);

    // What the first trace showed at every capture; the tone rises and falls
    // meanwhile, so that the recording's sweeps differ from each other.
    QVector<QVector<double>> captured;
    connect(hub->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged, this, [&] {
        if (!recorder->isRecording())
            return;
        captured.append(*shownTrace->dataRef());
        if (captured.size() % 5 == 0)
            setRecordedTone(*sim, -15 + 10 * std::sin(captured.size() / 15.0));
    });

    // 1. Record a while with the button.
    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    QVERIFY(recorder->isRecording());
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("停止记录"));
    QVERIFY(!button("pPlayBtn")->isEnabled());
    QTRY_VERIFY2_WITH_TIMEOUT(captured.size() >= RecordedChanges,
                              qPrintable(QStringLiteral("%1 trace-data changes recorded, %2 came")
                                             .arg(RecordedChanges)
                                             .arg(captured.size())),
                              RecordingWaitMs);
    // The status labels follow the recording at the panel's 500 ms rhythm:
    // a plain recording counts the trace updates it wrote.
    const QString counted = QStringLiteral("记录的迹线更新:");
    QTRY_VERIFY2_WITH_TIMEOUT(label("rSaveProgressLabel").endsWith(QLatin1Char('%')) &&
                                  label("rSweepCountLabel").mid(counted.size()).toInt() > 0,
                              "the status labels to show the recording's progress and count",
                              StepWaitMs);
    QVERIFY2(label("rSweepCountLabel").startsWith(counted), qPrintable(label("rSweepCountLabel")));
    // The first block of 200 traces is on disk while it records.
    QVERIFY(QFileInfo(recorder->filePath()).size() > 0);
    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    QVERIFY(!recorder->isRecording());
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("开始记录"));
    const QString file = recorder->fileName();
    // The blocks left are written after the stop; then the file is complete.
    QTRY_VERIFY2_WITH_TIMEOUT(!recorder->isWritingFile(), "the recording's file to be completed",
                              StepWaitMs);
    QCOMPARE(boxes.requests.size(), 1);
    QCOMPARE(boxes.requests.first().text,
             QStringLiteral("数据保存在: ") + dir.path() + QLatin1Char('/') + file);
    QCOMPARE(recorder->progress(), 100);
    QCOMPARE(label("rEstimatedTimeLabel"),
             QStringLiteral("剩余时间:") +
                 DurationVariant(0.0, DurationVariant::Ms).timeSpanText());
    // The live sweeps from now on lack the recorded tone.
    clearTone(*sim);

    // 2. The table lists the new file as soon as its file is complete.
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->fileNameAt(0), file);

    // 3. Chosen with a click and played with the play button, with the overview dock.
    QDockWidget *overviewDock = ui->dockByName(QStringLiteral("PlaybackOverviewMapForm"));
    QVERIFY(overviewDock);
    QSignalSpy shown(player, &SweepPlayback::progressValueSignal);
    int liveChanges = 0;
    connect(hub->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged, this,
            [&liveChanges] { ++liveChanges; });
    const QPoint cell = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseClick(button("pPlayBtn"), Qt::LeftButton);
    QVERIFY2(player->isPlaying(), "the play button to play the chosen file");
    QCOMPARE(player->currentFileName(), file);
    QCOMPARE(OpenRecording::TraceCount, qint64(captured.size()));
    QTRY_VERIFY2_WITH_TIMEOUT(overviewDock->isVisible(), "the overview dock to show", StepWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(shown.count() >= 20, "20 played sweeps to be shown", StepWaitMs);
    QVERIFY(!button("rRecordBtn")->isEnabled());

    // 4. Pause, step, skip and jump to the largest level. A step shows the
    // recorded sweep in the analysis mode's trace, as it was captured.
    QTest::mouseClick(button("pPauseBtn"), Qt::LeftButton);
    QVERIFY(player->isPaused());
    const qint64 at = player->currentSweepNumber();
    QTest::mouseClick(button("pSeekForwardBtn"), Qt::LeftButton);
    QCOMPARE(player->currentSweepNumber(), at + 1);
    QVERIFY2(samePoints(*shownTrace->dataRef(), captured.at(int(at + 1))),
             qPrintable(QString::number(at + 1)));
    QTest::mouseClick(button("pSeekBackwardBtn"), Qt::LeftButton);
    QCOMPARE(player->currentSweepNumber(), at);
    QVERIFY2(samePoints(*shownTrace->dataRef(), captured.at(int(at))),
             qPrintable(QString::number(at)));
    // The only file is the next one, too: the playback starts it again.
    shown.clear();
    QTest::mouseClick(button("pSkipForwardBtn"), Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(!player->isFileSwitchPending() && shown.count() >= 5,
                              "the skip to start the file again and show 5 sweeps", StepWaitMs);
    QVERIFY(player->isPlaying());
    QCOMPARE(player->currentFileName(), file);
    QTest::mouseClick(button("pToMaxBtn"), Qt::LeftButton);
    const MaxAmptEntry largest = player->largestEntry();
    QTRY_VERIFY2_WITH_TIMEOUT(!player->isJumpPending() && !player->isJumpWaiting(),
                              "the jump to the largest level to land", StepWaitMs);
    QVERIFY(player->isPaused());
    QCOMPARE(player->currentSweepNumber(), largest.sweepNumber);
    QVERIFY2(samePoints(*shownTrace->dataRef(), captured.at(int(largest.sweepNumber))),
             qPrintable(QString::number(largest.sweepNumber)));
    // Paused, the plot keeps the played sweep: no live sweep is merged into
    // the traces while the playback holds them.
    QTest::mouseClick(button("pSeekBackwardBtn"), Qt::LeftButton);
    const qint64 held = player->currentSweepNumber();
    liveChanges = 0;
    // Watching for what must not come, until the window has certainly had
    // the chance to see it: the instrument's answers keep arriving (its
    // frequency reference, polled whatever the page shows), and two of them
    // handled here span more than a sweep of the instrument, which would be
    // merged into the held traces.
    int answersSeen = 0;
    const QMetaObject::Connection answers = connect(
        hub->pollingManager(), &PollingManager::pollFinish, this,
        [&answersSeen](const Content &content) {
            if (content.code == ScpiCode::FrequencyReferenceQuery)
                ++answersSeen;
        });
    QTRY_VERIFY2_WITH_TIMEOUT(answersSeen >= 2,
                              "two answers of the instrument while the playback is paused",
                              StepWaitMs);
    disconnect(answers);
    QCOMPARE(liveChanges, 0);
    QVERIFY2(samePoints(*shownTrace->dataRef(), captured.at(int(held))),
             qPrintable(QString::number(held)));

    // 5. The window during the playback.
    QTest::mouseClick(button("pPauseBtn"), Qt::LeftButton);
    QVERIFY(!player->isPaused());
    shown.clear();
    QTRY_VERIFY2_WITH_TIMEOUT(shown.count() >= 5, "5 sweeps played after the resume", StepWaitMs);
    keepPanelPictures(window, panel);

    QTest::mouseClick(button("pStopBtn"), Qt::LeftButton);
    QVERIFY(!player->isPlaying());
    // The live sweeps come back once the playback has ended.
    QTRY_VERIFY2_WITH_TIMEOUT(liveChanges > 0, "a live sweep after the stop", StepWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(!player->loader().isLoading(), "the loader to end", StepWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(!overviewDock->isVisible(), "the overview dock to close", StepWaitMs);
    QVERIFY(button("rRecordBtn")->isEnabled());
    qApp->setStyleSheet(QString());
    FileDialogSink::install(nullptr);
    sim.reset();
    app.quitApp();
    SettingsStore::write(SettingKeys::RecordPlaybackGroup, SettingKeys::RecordPathKey,
                         storedFolder.toString());
}

QTEST_APPLESS_MAIN(TestRecordingPanelSession)

#include "tst_recordingpanelsession.moc"
