// The playback overview panel with its two strips, over a generated
// recording of 1000 sweeps whose peak level rises from -90 dBm at the first
// sweep to -30 dBm at the last: the texts of its refreshes, the keypads of
// its buttons, a language change, wheel turns over panel and strips, the
// overview strip's hover, press, drag and release, the detail strip's data
// and drag, and the pictures the strips draw.

#include "core/tasks/taskthreadpool.h"
#include "core/widgets/mainwindowwidth.h"
#include "recording/file/recordedtrace.h"
#include "recording/numberedrecording.h"
#include "recording/openrecording.h"
#include "recording/overviewscale.h"
#include "recording/sweepplayback.h"
#include "support/keeppicture.h"
#include "support/shippedstyle.h"
#include "ui/panels/recording/playbackdetailmap.h"
#include "ui/panels/recording/playbackoverviewmap.h"
#include "ui/panels/recording/playbackoverviewmapform.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <memory>

namespace {

constexpr qint64 Traces = 1000;

double peakOf(qint64 sweep)
{
    return -90.0 + 60.0 * double(sweep) / double(Traces - 1);
}

// The numbered recording, its peaks rising.
bool writeRecording(const QString &path, qint64 traces)
{
    return NumberedRecording::write(path, traces, 4, [](RecordedTrace &t, qint64 k) {
        t.maxLevel = peakOf(k);
        t.points[1] = float(peakOf(k));
    });
}

QLabel *label(QWidget *panel, const char *name)
{
    return panel->findChild<QLabel *>(QLatin1String(name));
}

QPushButton *button(QWidget *panel, const char *name)
{
    return panel->findChild<QPushButton *>(QLatin1String(name));
}

InputKeyBoardWidget *openKeypad()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *keypad = qobject_cast<InputKeyBoardWidget *>(w);
        if (keypad && keypad->isVisible())
            return keypad;
    }
    return nullptr;
}

void closeKeypads()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<InputKeyBoardWidget *>(w))
            w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// As the window system delivers it: only such a turn goes on to the parent
// of a widget that leaves it unaccepted.
void sendWheel(QWidget *target, int delta)
{
    const QPointF at(target->width() / 2, target->height() / 2);
    QWheelEvent wheel(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // sendEvent would make it a synthetic one again.
    qApp->notify(target, &wheel);
}

// A pointer move; with a button held it is part of a drag.
void moveTo(QWidget *target, const QPoint &at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), target->mapToGlobal(at), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

QRgb pixel(const QImage &image, QWidget *strip, int x, int y)
{
    return image.pixel(strip->geometry().topLeft() + QPoint(x, y));
}

// Counts the paints a widget receives.
class StripPaints : public QObject
{
public:
    explicit StripPaints(QWidget *strip) { strip->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

} // namespace

class TestPlaybackOverviewMapForm : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    TaskThreadPool m_pool;
    std::unique_ptr<SweepPlayback> m_player;
    std::unique_ptr<PlaybackOverviewMapForm> m_panel;

    // Plays the recording and waits until a few sweeps have been shown.
    bool play()
    {
        QSignalSpy shown(m_player.get(), &SweepPlayback::progressValueSignal);
        if (!m_player->startPlayback(m_dir.path(), QStringLiteral("ramp.db")))
            return false;
        return QTest::qWaitFor([&] { return shown.count() >= 3; }, 20000);
    }

    // Partial playback on, once the loader has started again at the part
    // start and the player has handled that restart: no restart is left to
    // resume the playback later. The part start can be shown before the
    // player handles the loader's restart, so both are waited for.
    bool playPartially()
    {
        QSignalSpy shown(m_player.get(), &SweepPlayback::progressValueSignal);
        // Queued behind the player's own connection, so it runs after it.
        bool restartHandled = false;
        const QMetaObject::Connection handled =
            connect(&m_player->loader(), &PlaybackBlockManage::resetSignal, this,
                    [&restartHandled] { restartHandled = true; }, Qt::QueuedConnection);
        m_player->setPartialPlayback(true);
        const qint64 partStart = m_player->partStart().toLongLong();
        const bool started = QTest::qWaitFor(
            [&] {
                if (!restartHandled)
                    return false;
                for (const QList<QVariant> &sweep : qAsConst(shown)) {
                    if (sweep.first().toLongLong() == partStart)
                        return true;
                }
                return false;
            },
            5000);
        disconnect(handled);
        return started;
    }

    void holdLoader()
    {
        m_pool.pauseTask(&m_player->loader());
        QTRY_COMPARE(m_pool.taskState(&m_player->loader()), Task::State::Paused);
    }

    PlaybackOverviewMap *overview() const { return m_panel->overviewMap(); }
    PlaybackDetailMap *detail() const { return m_panel->detailMap(); }

    // The overview strip's x of a sweep, as the player draws it.
    int overviewX(qint64 sweep) const
    {
        const OverviewScale scale(m_player->rangeStart().toLongLong(),
                                  m_player->rangeLength().toLongLong(), overview()->width() - 1);
        return int(scale.xOf(sweep));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeRecording(m_dir.filePath(QStringLiteral("ramp.db")), Traces));
        PlaybackBlockManage::setTaskPool(&m_pool);
        // Resolution 10 gives 100 entries, the count nearest the width.
        mainWindowWidth = 100;
    }

    void cleanupTestCase() { PlaybackBlockManage::setTaskPool(nullptr); }

    // A damaged block that playback passes over is said on the panel, not
    // only in the log.
    void skippedDamagedBlocksAreShown()
    {
        const QString name = QStringLiteral("damaged.db");
        QVERIFY(NumberedRecording::write(m_dir.filePath(name), 600, 8));
        QVERIFY(NumberedRecording::breakBlock(m_dir.filePath(name), 1));
        QVERIFY(m_player->startPlayback(m_dir.path(), name));
        auto *label = m_panel->findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        QVERIFY(label);
        QTRY_VERIFY2_WITH_TIMEOUT(label->text().contains(QStringLiteral("已跳过损坏的数据块: 1")),
                                  qPrintable(QStringLiteral("the skipped block on the panel, shown: ") +
                                             label->text()),
                                  10000);
        QVERIFY(label->text().startsWith(name));
    }

    void init()
    {
        m_player = std::make_unique<SweepPlayback>(nullptr, nullptr);
        m_player->setPlaybackInterval(5e6);
        m_panel = std::make_unique<PlaybackOverviewMapForm>(m_player.get());
        // A black ground, against which the strips' colours are told apart.
        QPalette black = m_panel->palette();
        black.setColor(QPalette::Window, Qt::black);
        m_panel->setPalette(black);
        m_panel->setAutoFillBackground(true);
        m_panel->resize(930, 302);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        PlaybackOverviewMap::setHandleKind(PlaybackOverviewMap::NoHandle);
    }

    void cleanup()
    {
        closeKeypads();
        m_pool.continueTask(&m_player->loader());
        m_player->stopPlayback();
        QElapsedTimer clock;
        clock.start();
        while (m_player->loader().isLoading() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_panel.reset();
        m_player.reset();
    }

    // Right after construction, and after a language change while playing,
    // until the player's next refresh.
    void formTexts_data()
    {
        QTest::addColumn<bool>("languageChange");
        QTest::newRow("after construction") << false;
        QTest::newRow("after a language change") << true;
    }

    void formTexts()
    {
        QFETCH(bool, languageChange);
        if (languageChange) {
            QVERIFY(play());
            m_player->pause();
            QVERIFY(!label(m_panel.get(), "countLabel")->text().isEmpty());
            QEvent change(QEvent::LanguageChange);
            QApplication::sendEvent(m_panel.get(), &change);
        }
        QCOMPARE(button(m_panel.get(), "startBtn")->text(), QStringLiteral("起始时间"));
        QCOMPARE(button(m_panel.get(), "resolutionBtn")->text(), QStringLiteral("分辨率"));
        QCOMPARE(button(m_panel.get(), "stopBtn")->text(), QStringLiteral("终止时间"));
        QCOMPARE(label(m_panel.get(), "amptMaxLabel")->text(), QStringLiteral("峰值"));
        for (const char *name : {"fileNameLabel", "timeLabel", "countLabel"})
            QVERIFY(label(m_panel.get(), name)->text().isEmpty());
        QCOMPARE(m_panel->objectName(), QStringLiteral("PlaybackOverviewMapForm"));
        QCOMPARE(overview()->objectName(), QStringLiteral("playbackOverviewMapFrame"));
        QCOMPARE(detail()->objectName(), QStringLiteral("playbackDetailMapFrame"));
    }

    // Nothing open: no resolution, and no time to the range's edges.
    void resolutionZeroBeforeOneIsChosen()
    {
        m_player->setPlaybackInterval(10e6);
        QCOMPARE(button(m_panel.get(), "resolutionBtn")->text(), QStringLiteral("分辨率 0"));
        QCOMPARE(button(m_panel.get(), "startBtn")->text(), QStringLiteral("起始 1 / "));
        QCOMPARE(button(m_panel.get(), "stopBtn")->text(), QStringLiteral("终止 100 / "));
    }

    void textsWhilePlaying()
    {
        QVERIFY(play());
        m_player->pause();
        QCOMPARE(label(m_panel.get(), "fileNameLabel")->text(), QStringLiteral("ramp.db"));
        QCOMPARE(button(m_panel.get(), "resolutionBtn")->text(), QStringLiteral("分辨率 10"));
        QCOMPARE(button(m_panel.get(), "startBtn")->text(), QStringLiteral("起始 0 / 00:00:00:00"));
        QCOMPARE(button(m_panel.get(), "stopBtn")->text(),
                 QStringLiteral("终止 999 / 00:00:09:990"));
        const qint64 current = m_player->currentSweepNumber();
        QCOMPARE(label(m_panel.get(), "countLabel")->text(), QStringLiteral("%1/999").arg(current));
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}$"))
                .match(label(m_panel.get(), "timeLabel")->text())
                .hasMatch());
        QVERIFY2(label(m_panel.get(), "amptMaxLabel")->text().startsWith(QStringLiteral("峰值 -")),
                 qPrintable(label(m_panel.get(), "amptMaxLabel")->text()));
        QVERIFY(label(m_panel.get(), "amptMaxLabel")->text().endsWith(QStringLiteral("dBm")));
    }

    void timeLabelIsEmptyAtEpochZero()
    {
        QVERIFY(play());
        QVERIFY(!label(m_panel.get(), "timeLabel")->text().isEmpty());
        m_player->presetPlayback();
        QVERIFY(label(m_panel.get(), "timeLabel")->text().isEmpty());
        QCOMPARE(label(m_panel.get(), "countLabel")->text().left(2), QStringLiteral("0/"));
    }

    // The keypad opens with the last word of the button's text as its unit
    // (the next-to-last, "/" or "分辨率", is its value); what is entered
    // reaches the player.
    void keypadsOfTheButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::newRow("start") << "startBtn"
                               << "00:00:00:00"
                               << "100";
        QTest::newRow("stop") << "stopBtn"
                              << "00:00:09:990"
                              << "800";
        QTest::newRow("resolution") << "resolutionBtn"
                                    << "10"
                                    << "30";
    }

    void keypadsOfTheButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QVERIFY(play());
        m_player->pause();
        QPushButton *key = button(m_panel.get(), qPrintable(name));
        QTest::mouseClick(key, Qt::LeftButton);
        InputKeyBoardWidget *keypad = openKeypad();
        QVERIFY(keypad);
        // The keypad shows numbers only: its unit tells where the text was split.
        QCOMPARE(keypad->findChild<QLabel *>(QStringLiteral("unitLabel"))->text(), unit);
        emit keypad->input(typed, 0);
        if (name == QLatin1String("startBtn"))
            QCOMPARE(m_player->rangeStart().toLongLong(), typed.toLongLong());
        else if (name == QLatin1String("stopBtn"))
            QCOMPARE(m_player->rangeStop().toLongLong(), typed.toLongLong());
        else
            QCOMPARE(m_player->resolution(), typed.toInt());
        QVERIFY(key->text().contains(typed));
    }

    void keypadWheelAndStepReachThePlayer()
    {
        QVERIFY(play());
        m_player->pause();
        QTest::mouseClick(button(m_panel.get(), "resolutionBtn"), Qt::LeftButton);
        InputKeyBoardWidget *keypad = openKeypad();
        QVERIFY(keypad);
        emit keypad->wheel(1);
        QCOMPARE(m_player->resolution(), 30);
        emit keypad->step(true);
        QCOMPARE(m_player->resolution(), 100);
        // A second click opens a keypad of its own.
        QTest::mouseClick(button(m_panel.get(), "startBtn"), Qt::LeftButton);
        int keypads = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            keypads += qobject_cast<InputKeyBoardWidget *>(w) && w->isVisible() ? 1 : 0;
        QCOMPARE(keypads, 2);
    }

    void aWheelNotchStepsOneSweep_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("delta");
        QTest::newRow("panel, forward") << "panel" << 120;
        QTest::newRow("panel, backward") << "panel" << -120;
        QTest::newRow("overview strip, forward") << "overview" << 120;
        QTest::newRow("overview strip, backward") << "overview" << -120;
        QTest::newRow("detail strip, forward") << "detail" << 120;
        QTest::newRow("detail strip, backward") << "detail" << -120;
    }

    void aWheelNotchStepsOneSweep()
    {
        QFETCH(QString, target);
        QFETCH(int, delta);
        QVERIFY(play());
        m_player->pause();
        // Step once in the notch's direction first: the cache then holds the
        // sweeps on that side of the current one.
        if (delta > 0)
            QVERIFY(m_player->stepForward());
        else
            QVERIFY(m_player->stepBackward());
        const qint64 before = m_player->currentSweepNumber();
        QSignalSpy shown(m_player.get(), &SweepPlayback::progressValueSignal);
        QWidget *widget = target == QLatin1String("panel")      ? m_panel.get()
                          : target == QLatin1String("overview") ? static_cast<QWidget *>(overview())
                                                                : detail();
        sendWheel(widget, delta);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(m_player->currentSweepNumber(), before + (delta > 0 ? 1 : -1));
        QVERIFY(m_player->isPaused());
    }

    void hoverSetsTheSharedHandleKind_data()
    {
        QTest::addColumn<bool>("partial");
        QTest::addColumn<qint64>("sweep");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cursor");
        QTest::newRow("playhead") << false << qint64(500) << int(PlaybackOverviewMap::Playhead)
                                  << int(Qt::SizeHorCursor);
        QTest::newRow("part edge")
            << true << qint64(199) << int(PlaybackOverviewMap::PartEdge) << int(Qt::SizeHorCursor);
        QTest::newRow("part body")
            << true << qint64(100) << int(PlaybackOverviewMap::PartBody) << int(Qt::SizeAllCursor);
        QTest::newRow("nothing: the kind stays")
            << false << qint64(100) << int(PlaybackOverviewMap::NoHandle) << int(Qt::ArrowCursor);
    }

    void hoverSetsTheSharedHandleKind()
    {
        QFETCH(bool, partial);
        QFETCH(qint64, sweep);
        QFETCH(int, kind);
        QFETCH(int, cursor);
        QVERIFY(play());
        if (partial)
            QVERIFY(playPartially());
        m_player->pause();
        m_player->setCurrentSweep(SweepIndexVariant(qlonglong(500)));
        moveTo(overview(), QPoint(overviewX(sweep), overview()->height() / 2));
        QCOMPARE(int(PlaybackOverviewMap::handleKind()), kind);
        QCOMPARE(int(overview()->cursor().shape()), cursor);
    }

    void aPressAnywherePauses()
    {
        QVERIFY(play());
        QVERIFY(!m_player->isPaused());
        QTest::mousePress(overview(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QVERIFY(m_player->isPaused());
        QTest::mouseRelease(overview(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    }

    // A paused playback's overview strip paints nothing during a held
    // second; a step of the playhead is painted at once.
    void aPausedOverviewPaintsOnlyAChange()
    {
        QVERIFY(play());
        m_player->pause();
        holdLoader();
        overview()->repaint();
        StripPaints paints(overview());
        // Watches for paints that must not come: a second holds many refreshes;
        // a busy machine can only delay a stray paint, never make one.
        QTest::qWait(1000);
        QCOMPARE(paints.count(), 0);

        m_player->setCurrentSweep(SweepIndexVariant(qlonglong(500)));
        QVERIFY2(QTest::qWaitFor([&] { return paints.count() > 0; }, 5000),
                 "the playhead's step was never painted");
    }

    // The strip's repaint clock rests once there is nothing to draw: with no
    // playback at all, and while the strip is out of sight.
    void theRepaintClockRests_data()
    {
        QTest::addColumn<bool>("played");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown, nothing played") << false << false;
        QTest::newRow("playback stopped") << true << false;
        QTest::newRow("hidden while playing") << true << true;
    }

    void theRepaintClockRests()
    {
        QFETCH(bool, played);
        QFETCH(bool, hidden);
        const QTimer &clock = overview()->repaintTimer();
        if (played) {
            QVERIFY(play());
            QVERIFY(clock.isActive());
            if (!hidden)
                m_player->stopPlayback();
        }
        if (hidden)
            m_panel->hide();
        // A few ticks at most: the first that finds nothing to draw rests it.
        QVERIFY2(QTest::qWaitFor([&] { return !clock.isActive(); }, 2000),
                 "the strip's repaint clock ticks on with nothing to draw");
        if (hidden) {
            m_panel->show();
            QVERIFY2(clock.isActive(), "the strip shown again does not follow its playback");
        }
    }

    void aDragBeforeAnyHoverDoesNothing()
    {
        QVERIFY(play());
        m_player->pause();
        m_player->setCurrentSweep(SweepIndexVariant(qlonglong(500)));
        holdLoader();
        const QPoint at(overviewX(500), 10);
        QTest::mousePress(overview(), Qt::LeftButton, Qt::NoModifier, at);
        moveTo(overview(), QPoint(overviewX(800), 10), Qt::LeftButton);
        overview()->repaint();
        QTest::mouseRelease(overview(), Qt::LeftButton, Qt::NoModifier, QPoint(overviewX(800), 10));
        QCOMPARE(m_player->currentSweepNumber(), qint64(500));
    }

    // The drag acts at the next repaint, on its newest move only; the
    // release has the loader start again where the drag left the playback,
    // and the playback is paused until the loader has.
    void releaseAfterADragRestartsTheLoader_data()
    {
        QTest::addColumn<bool>("partial");
        QTest::addColumn<qint64>("restartAt");
        QTest::newRow("playhead: at the current sweep") << false << qint64(600);
        QTest::newRow("partial: at the part start") << true << qint64(0);
    }

    void releaseAfterADragRestartsTheLoader()
    {
        QFETCH(bool, partial);
        QFETCH(qint64, restartAt);
        QVERIFY(play());
        if (partial)
            QVERIFY(playPartially());
        m_player->pause();
        m_player->setCurrentSweep(SweepIndexVariant(qlonglong(500)));
        holdLoader();
        const int y = overview()->height() / 2;
        moveTo(overview(), QPoint(overviewX(500), y));
        QCOMPARE(PlaybackOverviewMap::handleKind(), qint16(PlaybackOverviewMap::Playhead));
        QTest::mousePress(overview(), Qt::LeftButton, Qt::NoModifier, QPoint(overviewX(500), y));
        for (qint64 s : {520, 560, 600})
            moveTo(overview(), QPoint(overviewX(s), y), Qt::LeftButton);
        QCOMPARE(overview()->queuedMoves(), 3);
        overview()->repaint();
        QCOMPARE(overview()->queuedMoves(), 0);
        // The seek is truncated to the sweep under the pixel.
        QVERIFY(qAbs(m_player->currentSweepNumber() - 600) <= 10);
        const qint64 seekTo = partial ? restartAt : m_player->currentSweepNumber();
        QTest::mouseRelease(overview(), Qt::LeftButton, Qt::NoModifier, QPoint(overviewX(600), y));
        QVERIFY(m_player->isPaused());
        QSignalSpy shown(m_player.get(), &SweepPlayback::progressValueSignal);
        m_pool.continueTask(&m_player->loader());
        QVERIFY(shown.wait(5000));
        QCOMPARE(shown.first().first().toLongLong(), seekTo);
    }

    void detailStripReadsInEachStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("dark") << 0;
        QTest::newRow("light") << 1;
    }

    // The time labels above the ruler read as text must (4.5 to 1) and the
    // current sweep's marker stands out as a mark must (3 to 1) from the
    // ground the panel shows under the strip.
    void detailStripReadsInEachStyle()
    {
        QFETCH(int, style);
        ShippedStyle shipped(style);
        QVERIFY(play());
        m_player->pause();
        QVERIFY(m_player->stepForward());
        QCoreApplication::processEvents();
        QVERIFY2(!detail()->labelAt(PlaybackDetailMap::Centre - 1).isEmpty(),
                 "the current sweep has a time label");

        const QImage panel = m_panel->grab().toImage();
        keepPicture(m_panel.get(),
                    QStringLiteral("playback_strips_%1.png").arg(style ? "light" : "dark"));
        const QRect strip(detail()->mapTo(m_panel.get(), QPoint(0, 0)), detail()->size());
        // Between the strip's top and the tallest tick, where only the
        // labels are drawn; the marker's triangle lies below it.
        const QRect labels(strip.left(), strip.top() + 6, strip.width(), 17);
        QHash<QRgb, int> counts;
        QRgb ground = 0;
        int most = 0;
        for (int y = labels.top(); y <= labels.bottom(); ++y)
            for (int x = labels.left(); x <= labels.right(); ++x) {
                const QRgb p = panel.pixel(x, y) | 0xff000000;
                if (++counts[p] > most) {
                    most = counts[p];
                    ground = p;
                }
            }
        const double text = strongestContrast(panel, labels, ground);
        QVERIFY2(text >= 4.5, qPrintable(QStringLiteral("labels %1 to 1 on %2")
                                             .arg(text)
                                             .arg(QColor(ground).name())));
        // The triangle's middle, just above the ruler's axis.
        const QPoint marker = strip.topLeft() +
                              QPoint(PlaybackDetailMap::centreX(strip.width()),
                                     PlaybackDetailMap::AxisY - 5);
        const double mark = contrastRatio(panel.pixel(marker) | 0xff000000, ground);
        QVERIFY2(mark >= 3.0, qPrintable(QStringLiteral("marker %1 to 1 on %2")
                                             .arg(mark)
                                             .arg(QColor(ground).name())));
    }

    void detailStripCentresTheCurrentSweep()
    {
        QVERIFY(play());
        m_player->pause();
        // Right after the start: fewer sweeps lie before the current one
        // than the window's half, and the list ends at the loader's play list.
        QSignalSpy shown(m_player.get(), &SweepPlayback::progressValueSignal);
        QVERIFY(m_player->stepForward());
        const qint64 current = m_player->currentSweepNumber();
        QVERIFY(current < 200);
        const QVector<float> &values = detail()->values();
        QCOMPARE(values.size(), PlaybackDetailMap::Window);
        QCOMPARE(values.at(PlaybackDetailMap::Centre - 1), float(peakOf(current)));
        QCOMPARE(detail()->lowest(), values.first());
        // Sweep 0 is never taken: the fillers before sweep 1 hold the lowest.
        const int firstSweep = PlaybackDetailMap::Centre - 1 - int(current - 1);
        for (int i = 0; i < firstSweep; ++i) {
            QCOMPARE(values.at(i), detail()->lowest());
            QVERIFY(detail()->labelAt(i).isEmpty());
        }
        QCOMPARE(values.at(firstSweep), float(peakOf(1)));
        QCOMPARE(detail()->labelAt(firstSweep), QStringLiteral("00:00:00:010"));
        QCOMPARE(detail()->highest(), *std::max_element(values.cbegin(), values.cend()));
    }

    void verticalOnlyDragStepsBackward()
    {
        QVERIFY(play());
        m_player->pause();
        QVERIFY(m_player->stepBackward());
        PlaybackDetailMap::setRecordKind(0);
        moveTo(detail(), QPoint(400, 60));
        QCOMPARE(PlaybackDetailMap::recordKind(), qint16(1));
        const qint64 before = m_player->currentSweepNumber();
        QTest::mousePress(detail(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 60));
        QVERIFY(detail()->stepTimer().isActive());
        moveTo(detail(), QPoint(400, 80), Qt::LeftButton);
        detail()->handleMoveEvent();
        QTest::mouseRelease(detail(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 80));
        QVERIFY(!detail()->stepTimer().isActive());
        QCOMPARE(m_player->currentSweepNumber(), before - 1);
    }

    void oneStepPerTickHoweverFarThePointerMoved()
    {
        QVERIFY(play());
        m_player->pause();
        QVERIFY(m_player->stepForward());
        moveTo(detail(), QPoint(100, 60));
        const qint64 before = m_player->currentSweepNumber();
        QTest::mousePress(detail(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
        for (int x : {200, 400, 800})
            moveTo(detail(), QPoint(x, 60), Qt::LeftButton);
        detail()->handleMoveEvent();
        QCOMPARE(m_player->currentSweepNumber(), before + 1);
        // No move since: the next tick does nothing.
        detail()->handleMoveEvent();
        QCOMPARE(m_player->currentSweepNumber(), before + 1);
        QTest::mouseRelease(detail(), Qt::LeftButton, Qt::NoModifier, QPoint(800, 60));
    }

    void noTraceAroundDrawsNothing()
    {
        // Nothing playing: the player holds no trace.
        detail()->dataHandleSlot();
        QVERIFY(detail()->values().isEmpty());
        const QImage image = m_panel->grab().toImage();
        for (int x = 0; x < detail()->width(); x += 7) {
            for (int y = 0; y < detail()->height(); y += 5)
                QCOMPARE(QColor(pixel(image, detail(), x, y)), QColor(Qt::black));
        }
    }

    // The panel as the dock shows it, on a black ground: the overview's fill
    // lies under the curve and nothing above it, the playhead at the current
    // sweep, the part while partial playback is on, the detail strip's
    // marker line at its centre.
    void pictureOfThePanel()
    {
        QVERIFY(play());
        QVERIFY(playPartially());
        m_player->pause();
        m_player->setCurrentSweep(SweepIndexVariant(qlonglong(500)));
        const QImage image = m_panel->grab().toImage();
        if (!qEnvironmentVariableIsEmpty("SPECAN_SHOTS_DIR"))
            image.save(qEnvironmentVariable("SPECAN_SHOTS_DIR") +
                       QStringLiteral("/playbackoverviewmapform.png"));

        QWidget *strip = overview();
        const int h = strip->height() - 1;
        // The curve at sweep 800 lies at 1/5 of the height from the top.
        const int x800 = overviewX(800);
        const QColor under = QColor(pixel(image, strip, x800, h * 3 / 4));
        // The gradient's alpha falls towards the bottom: a dim orange there.
        QVERIFY2(under.red() > 50 && under.red() > under.green() + 15 &&
                     under.green() > under.blue() + 15,
                 qPrintable(under.name()));
        QCOMPARE(QColor(pixel(image, strip, x800, h / 10)), QColor(Qt::black));

        // The playhead: its white line between two darker sides of its box.
        const int xHead = overviewX(500);
        const QColor line = QColor(pixel(image, strip, xHead, h / 10 + h / 4));
        const QColor box = QColor(pixel(image, strip, xHead - 6, h / 10 + h / 4));
        QVERIFY2(line.lightness() > 80, qPrintable(line.name()));
        QVERIFY2(box.lightness() > 0 && box.lightness() < line.lightness(), qPrintable(box.name()));
        QCOMPARE(QColor(pixel(image, strip, xHead - 14, h / 10 + h / 4)), QColor(Qt::black));

        // The part: sweeps 0..199, a light shade above the curve.
        const QColor shade = QColor(pixel(image, strip, overviewX(100), h / 10));
        QVERIFY2(shade.red() > 20 && shade.red() == shade.green() && shade.green() == shade.blue(),
                 qPrintable(shade.name()));
        QCOMPARE(QColor(pixel(image, strip, overviewX(300), h / 10)), QColor(Qt::black));

        // The detail strip's marker line, below the axis down to the bottom:
        // drawn antialiased on a whole pixel, it greys the pixels on both
        // sides of x.
        QWidget *detailStrip = detail();
        const int cx = PlaybackDetailMap::centreX(detailStrip->width());
        const int y = detailStrip->height() - 3;
        for (int x : {cx - 1, cx}) {
            const QColor grey = QColor(pixel(image, detailStrip, x, y));
            QVERIFY2(grey.red() >= 90 && grey.red() == grey.green() && grey.green() == grey.blue(),
                     qPrintable(grey.name()));
        }
        const QColor beside = QColor(pixel(image, detailStrip, cx + 3, y));
        QVERIFY2(beside.red() != beside.blue() || beside.red() < 30, qPrintable(beside.name()));
    }

    // A flat recording (every level equal) and a range of one sweep draw
    // without a fault: a level line, everything at the left edge.
    void flatAndEmptyRangesDraw()
    {
        QVERIFY(NumberedRecording::write(m_dir.filePath(QStringLiteral("flat.db")), 400, 4,
                                         [](RecordedTrace &t, qint64) { t.maxLevel = -40; }));
        QSignalSpy shown(m_player.get(), &SweepPlayback::progressValueSignal);
        QVERIFY(m_player->startPlayback(m_dir.path(), QStringLiteral("flat.db")));
        QVERIFY(shown.wait(5000));
        m_player->pause();
        QVERIFY(!m_player->rangeEntries().isEmpty());
        const QImage image = m_panel->grab().toImage();
        const int h = overview()->height() - 1;
        // The level line at mid-height, filled below.
        QVERIFY(QColor(pixel(image, overview(), overviewX(300), h * 3 / 4)).red() > 60);
        QCOMPARE(QColor(pixel(image, overview(), overviewX(300), h / 4)), QColor(Qt::black));
        QCOMPARE(detail()->highest(), detail()->lowest());
        detail()->grab();

        m_player->setRangeStop(SweepIndexVariant(qlonglong(0)));
        QCOMPARE(m_player->rangeLength().toLongLong(), qint64(0));
        overview()->grab();
        QCOMPARE(overviewX(0), 0);
    }
};

QTEST_MAIN(TestPlaybackOverviewMapForm)
#include "tst_playbackoverviewmapform.moc"
