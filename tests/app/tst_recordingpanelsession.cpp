#include "analysis/mode/analysemode.h"
#include "application.h"
#include "core/widgets/filedialogsink.h"
#include "hub/spectrum.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "recording/sweepplayback.h"
#include "recording/sweeprecord.h"
#include "simulatorthread.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/modes/analyseui.h"
#include "ui/panels/recording/sweeprecordingplaybackform.h"
#include "ui/panels/recording/tableview.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The recording and playback panel in the running application against the
// simulated instrument: a recording started and stopped with its button,
// the recording folder chosen for playback, the new file played by a double
// click with the overview dock, then paused, stepped, skipped and sent to
// its largest level.
//
// SPECAN_SHOTS_DIR=<folder> keeps the panel's picture in the dark style and,
// on a real display (Xvfb), the screen's picture of the window.
namespace {
int g_argc = 1;
char g_programName[] = "tst_recordingpanelsession";
char *g_argv[] = {g_programName, nullptr};

constexpr double TimingScale = 0.1;
constexpr int WaitMs = 60000;

class FolderAnswer : public FileDialogSink
{
public:
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString existingDirectory(const QString &, const QString &) override { return folder; }
    QString folder;
};

void keepPictures(QWidget *window, QWidget *panel)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    panel->grab().save(dir + QStringLiteral("/recording_panel_playing.png"));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window->screen()
            ->grabWindow(window->winId())
            .save(dir + QStringLiteral("/recording_panel_window.png"));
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
    RecordingMessageSink boxes;
    FolderAnswer folders;
    FileDialogSink::install(&folders);
    Application app(g_argc, g_argv);
    app.init();
    app.start();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, QStringLiteral(TESTS_SOURCE_DIR "/../config/ScpiCmd.ini"));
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

    auto sim = std::make_unique<SimulatorThread>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    Spectrum *hub = app.spectrum();
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim->port())));
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
    QVERIFY(mode);
    auto *recorder = qobject_cast<SweepRecord *>(mode->sweepRecord());
    auto *player = qobject_cast<SweepPlayback *>(mode->sweepPlayback());
    QVERIFY(recorder && player);

    // The recording folder, chosen in the record section.
    QTemporaryDir dir;
    folders.folder = dir.path();
    QTest::mouseClick(button("rChangeFilePathBtn"), Qt::LeftButton);
    QCOMPARE(recorder->recordFolder(), dir.path());

    // 1. Record a while with the button.
    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    QVERIFY(recorder->isRecording());
    QCOMPARE(button("rRecordBtn")->text(), QStringLiteral("停止记录"));
    QVERIFY(!button("pPlayBtn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(recorder->sweepCount() >= 250, 4 * WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        panel->findChild<QLabel *>(QStringLiteral("rSweepCountLabel"))->text().contains(':'),
        WaitMs);
    QTest::mouseClick(button("rRecordBtn"), Qt::LeftButton);
    QVERIFY(!recorder->isRecording());
    QCOMPARE(boxes.requests.size(), 1);
    QVERIFY(boxes.requests.first().text.contains(recorder->fileName()));
    const QString file = recorder->fileName();

    // 2. The same folder chosen for playback lists the new file.
    QTest::mouseClick(button("pSelectPlayFilePathBtn"), Qt::LeftButton);
    TableView *table = panel->fileTable();
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->fileNameAt(0), file);

    // 3. A double click plays it with the overview dock.
    QDockWidget *overviewDock = ui->dockByName(QStringLiteral("PlaybackOverviewMapForm"));
    QSignalSpy shown(player, &SweepPlayback::progressValueSignal);
    const QPoint cell = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QVERIFY(player->isPlaying());
    QCOMPARE(player->currentFileName(), file);
    QTRY_VERIFY_WITH_TIMEOUT(overviewDock->isVisible(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 20, WaitMs);
    QVERIFY(!button("rRecordBtn")->isEnabled());

    // 4. Pause, step, skip and jump to the largest level.
    QTest::mouseClick(button("pPauseBtn"), Qt::LeftButton);
    QVERIFY(player->isPaused());
    QTest::qWait(100);
    const qint64 at = player->currentSweepNumber();
    QTest::mouseClick(button("pSeekForwardBtn"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(player->currentSweepNumber(), at + 1, WaitMs);
    QTest::mouseClick(button("pSeekBackwardBtn"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(player->currentSweepNumber(), at, WaitMs);
    // The only file is the next one, too: the playback starts it again.
    shown.clear();
    QTest::mouseClick(button("pSkipForwardBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!player->isFileSwitchPending() && shown.count() >= 5, WaitMs);
    QVERIFY(player->isPlaying());
    QCOMPARE(player->currentFileName(), file);
    shown.clear();
    QTest::mouseClick(button("pToMaxBtn"), Qt::LeftButton);
    const qint64 largest = player->largestEntry().sweepNumber;
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && !player->isJumpPending(), WaitMs);
    QVERIFY2(qAbs(player->currentSweepNumber() - largest) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(player->currentSweepNumber()).arg(largest)));

    // 5. The window during the playback.
    if (player->isPaused())
        QTest::mouseClick(button("pPauseBtn"), Qt::LeftButton);
    QTest::qWait(600);
    keepPictures(window, panel);

    QTest::mouseClick(button("pStopBtn"), Qt::LeftButton);
    QVERIFY(!player->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!player->loader().isLoading(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!overviewDock->isVisible(), WaitMs);
    QVERIFY(button("rRecordBtn")->isEnabled());
    qApp->setStyleSheet(QString());
    FileDialogSink::install(nullptr);
    sim.reset();
    app.quitApp();
}

int main(int argc, char **argv)
{
    TestRecordingPanelSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordingpanelsession.moc"
