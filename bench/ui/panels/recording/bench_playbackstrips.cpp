// The playback strips' costs on the GUI thread.
//
// - BM_RenderOverview/<entries>: the overview's filled curve rendered into
//   its cached picture (900 x 120 pixels), done once per range or resolution
//   change.
// - BM_OverviewRepaint: one repaint of a paused playback's overview strip
//   with its picture cached: picture, part and playhead, as the 20 ms timer
//   brings it; beside it the floor, BM_CachedPixmapFloor: drawing a cached
//   picture of the same size alone. Target: within 2x of the floor.
// - BM_DetailSweep: the detail strip's refill from the 401 traces around the
//   current sweep plus one paint, which happens for every sweep shown (up to
//   200 per second); p50 and p99 in ms (target: p99 below 2 ms). Beside it
//   BM_DetailAreaFloor: the 401 values copied and their polygon drawn, the
//   bulk of that work done the simplest way.
// - BM_IdleSecond: GUI-thread CPU per second with the panel shown and
//   nothing playing, beside BM_IdleSecondWithoutPanel, the event loop alone.

#include "../../../core/cputime.h"
#include "core/tasks/taskthreadpool.h"
#include "core/widgets/mainwindowwidth.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"
#include "recording/playbackoverviewpicture.h"
#include "recording/sweepplayback.h"
#include "ui/panels/recording/playbackdetailmap.h"
#include "ui/panels/recording/playbackoverviewmap.h"
#include "ui/panels/recording/playbackoverviewmapform.h"

#include "../../../core/ratioreport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const QRect Strip(0, 0, 900, 120);

QList<MaxAmptEntry> entries(int count)
{
    QList<MaxAmptEntry> list;
    for (int i = 0; i < count; ++i) {
        MaxAmptEntry e;
        e.sweepNumber = qint64(i) * 10;
        e.maxLevel = -60 + 20 * std::sin(i * 0.05) + (i % 7);
        list << e;
    }
    return list;
}

PlaybackOverviewPicture::Range rangeOf(const QList<MaxAmptEntry> &list)
{
    PlaybackOverviewPicture::Range range;
    range.start = 0;
    range.length = list.last().sweepNumber;
    range.largest = -60 + 20 + 6;
    range.smallest = -60 - 20;
    return range;
}

void BM_RenderOverview(benchmark::State &state)
{
    const QList<MaxAmptEntry> list = entries(int(state.range(0)));
    const PlaybackOverviewPicture::Range range = rangeOf(list);
    PlaybackOverviewPicture picture;
    for (auto _ : state) {
        picture.render(list, range, Strip);
        benchmark::DoNotOptimize(picture.pixmap().cacheKey());
    }
}
BENCHMARK(BM_RenderOverview)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A paused playback of a recording with `traces` sweeps, its panel shown.
class Playing
{
public:
    explicit Playing(qint64 traces)
    {
        PlaybackBlockManage::setTaskPool(&m_pool);
        mainWindowWidth = 1000;
        RecordFileWriter writer;
        writer.create(m_dir.filePath(QStringLiteral("bench.db")));
        for (qint64 k = 0; k < traces; ++k) {
            RecordedTrace t;
            t.timeOffset = 10 * k;
            t.pointCount = 2;
            t.sweepComplete = 1;
            t.maxLevel = -60 + 20 * std::sin(k * 0.01) + double(k % 5);
            t.points = {float(t.maxLevel), -100};
            writer.append(t);
        }
        writer.finish();
        player = std::make_unique<SweepPlayback>(nullptr, nullptr);
        player->setPlaybackInterval(5e6);
        panel = std::make_unique<PlaybackOverviewMapForm>(player.get());
        panel->resize(930, 302);
        panel->show();
        player->startPlayback(m_dir.path(), QStringLiteral("bench.db"));
        player->setPartialPlayback(true);
    }

    ~Playing()
    {
        player->stopPlayback();
        QElapsedTimer clock;
        clock.start();
        while (player->loader().isLoading() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        panel.reset();
        player.reset();
        PlaybackBlockManage::setTaskPool(nullptr);
    }

    // Plays until the sweep is reached, then pauses; false (the benchmark
    // skipped) when it is not reached in time.
    bool playTo(qint64 sweep, benchmark::State &state)
    {
        QElapsedTimer clock;
        clock.start();
        while (player->currentSweepNumber() < sweep && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        player->pause();
        if (player->currentSweepNumber() >= sweep)
            return true;
        state.SkipWithError("the playback did not get far enough");
        return false;
    }

    PlaybackDetailMap *detail() const { return panel->detailMap(); }

    std::unique_ptr<SweepPlayback> player;
    std::unique_ptr<PlaybackOverviewMapForm> panel;

private:
    QTemporaryDir m_dir;
    TaskThreadPool m_pool;
};

void BM_OverviewRepaint(benchmark::State &state)
{
    Playing playing(10000);
    if (!playing.playTo(50, state))
        return;
    QImage target(Strip.size(), QImage::Format_ARGB32_Premultiplied);
    const QRect drawn(QPoint(0, 0), QPoint(Strip.width() - 1, Strip.height() - 1));
    // The picture for this size, as the strip's first paint after a change
    // renders it; the strip on the panel has a size of its own.
    playing.player->renderOverview(drawn);
    for (auto _ : state) {
        QPainter painter(&target);
        playing.player->drawOverview(&painter, drawn);
        playing.player->drawPart(&painter, drawn);
        playing.player->drawPlayhead(&painter, drawn);
    }
}
BENCHMARK(BM_OverviewRepaint)->Unit(benchmark::kMicrosecond);

void BM_CachedPixmapFloor(benchmark::State &state)
{
    const QList<MaxAmptEntry> list = entries(1000);
    PlaybackOverviewPicture picture;
    picture.render(list, rangeOf(list), Strip);
    QImage target(Strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawPixmap(QRect(0, 0, Strip.width(), Strip.height()), picture.pixmap());
    }
}
BENCHMARK(BM_CachedPixmapFloor)->Unit(benchmark::kMicrosecond);

void reportPercentiles(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_DetailSweep(benchmark::State &state)
{
    Playing playing(2000);
    if (!playing.playTo(600, state))
        return;
    PlaybackDetailMap *detail = playing.detail();
    QImage target(detail->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        detail->dataHandleSlot();
        detail->render(&target);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    if (detail->values().size() != PlaybackDetailMap::Window)
        state.SkipWithError("the window was not full");
    reportPercentiles(state, ms);
}
BENCHMARK(BM_DetailSweep)->Unit(benchmark::kMicrosecond);

void BM_DetailAreaFloor(benchmark::State &state)
{
    Playing playing(2000);
    if (!playing.playTo(600, state))
        return;
    QImage target(playing.detail()->size(), QImage::Format_ARGB32_Premultiplied);
    const int w = target.width();
    const int h = target.height();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QList<PlaybackBlockCache::TracePtr> traces;
        playing.player->tracesAround(traces, PlaybackDetailMap::Window);
        QPolygonF area;
        for (int i = 0; i < traces.size(); ++i)
            area << QPointF(w * (i + 1) / 401.0, 35 + (h - 35) * (-traces[i]->maxLevel) / 100.0);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 35, 0, h);
        fill.setColorAt(0, QColor(209, 150, 24, 200));
        fill.setColorAt(1, QColor(209, 150, 24, 20));
        painter.setBrush(fill);
        painter.drawPolygon(area, Qt::OddEvenFill);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_DetailAreaFloor)->Unit(benchmark::kMicrosecond);

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// After a warm-up that takes the first paint of what was just shown.
double idleCpuMsPerSecond(benchmark::State &state)
{
    runEventLoop(300);
    double cpuMs = 0;
    for (auto _ : state) {
        const double before = threadCpuMs();
        runEventLoop(1000);
        cpuMs += threadCpuMs() - before;
    }
    return cpuMs / double(state.iterations());
}

class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(watched)
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

void BM_IdleSecond(benchmark::State &state)
{
    SweepPlayback player(nullptr, nullptr);
    PlaybackOverviewMapForm panel(&player);
    panel.resize(930, 302);
    panel.show();
    QCoreApplication::processEvents();
    PaintCounter strips;
    panel.overviewMap()->installEventFilter(&strips);
    panel.detailMap()->installEventFilter(&strips);
    state.counters["cpu_ms_per_s"] = idleCpuMsPerSecond(state);
    state.counters["strip_paints_per_s"] = strips.count / double(state.iterations());
}
BENCHMARK(BM_IdleSecond)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IdleSecondWithoutPanel(benchmark::State &state)
{
    QCoreApplication::processEvents();
    state.counters["cpu_ms_per_s"] = idleCpuMsPerSecond(state);
}
BENCHMARK(BM_IdleSecondWithoutPanel)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::runWithRatios(argc, argv,
                                     {{"BM_OverviewRepaint", "BM_CachedPixmapFloor"},
                                      {"BM_DetailSweep", "BM_DetailAreaFloor"},
                                      {"BM_IdleSecond", "BM_IdleSecondWithoutPanel"}});
}
