#include "ui/display/overlay/overlaypicture.h"

#include "../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

// What an overlay's tick costs: on a changed picture the recording that
// tells the change and the paint that shows it; on an unchanged one the
// recording alone. Against the simplest code doing the visible work: the
// same traces painted once. Five antialiased traces of 1,001 or 10,001
// points at 1920 x 1080.

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int TraceCount = 5;

QVector<QPolygonF> traces(int points)
{
    QVector<QPolygonF> lines;
    for (int t = 0; t < TraceCount; ++t) {
        QPolygonF line(points);
        for (int i = 0; i < points; ++i) {
            const double noise = std::sin(i * 12.9898 + t * 78.233) * 43758.5453;
            line[i] = QPointF(i * (Width - 1.0) / (points - 1),
                              600.0 + 60.0 * (noise - std::floor(noise)) + t * 30.0);
        }
        lines << line;
    }
    return lines;
}

void draw(QPainter &painter, const QVector<QPolygonF> &lines)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int t = 0; t < lines.size(); ++t) {
        painter.setPen(QColor::fromHsv(t * 60, 255, 255));
        painter.drawPolyline(lines[t]);
    }
}

QImage screen()
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A new sweep: one point moves, so every recording differs from the last.
void BM_ChangedTick(benchmark::State &state)
{
    const QVector<QPolygonF> lines = traces(int(state.range(0)));
    OverlayPicture picture;
    QImage image = screen();
    int shift = 0;
    for (auto _ : state) {
        QVector<QPolygonF> moved = lines;
        moved[0][0].ry() += (++shift % 2) ? 1.0 : -1.0;
        if (!picture.record(QRect(0, 0, Width, Height), [&](QPainter &p) { draw(p, moved); }))
            state.SkipWithError("a changed picture was taken for the same");
        QPainter painter(&image);
        draw(painter, moved);
    }
}
BENCHMARK(BM_ChangedTick)->Arg(1001)->Arg(10001)->Unit(benchmark::kMicrosecond);

// Nothing changed: the recording alone, found equal to the last.
void BM_UnchangedTick(benchmark::State &state)
{
    const QVector<QPolygonF> lines = traces(int(state.range(0)));
    OverlayPicture picture;
    picture.record(QRect(0, 0, Width, Height), [&](QPainter &p) { draw(p, lines); });
    for (auto _ : state)
        if (picture.record(QRect(0, 0, Width, Height), [&](QPainter &p) { draw(p, lines); }))
            state.SkipWithError("an unchanged picture was taken for a new one");
}
BENCHMARK(BM_UnchangedTick)->Arg(1001)->Arg(10001)->Unit(benchmark::kMicrosecond);

void BM_BarePaint(benchmark::State &state)
{
    const QVector<QPolygonF> lines = traces(int(state.range(0)));
    QImage image = screen();
    for (auto _ : state) {
        QPainter painter(&image);
        draw(painter, lines);
    }
}
BENCHMARK(BM_BarePaint)->Arg(1001)->Arg(10001)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchratio::runWithRatios(argc, argv,
                                     {{"BM_ChangedTick/1001", "BM_BarePaint/1001"},
                                      {"BM_ChangedTick/10001", "BM_BarePaint/10001"},
                                      {"BM_UnchangedTick/1001", "BM_BarePaint/1001"},
                                      {"BM_UnchangedTick/10001", "BM_BarePaint/10001"}});
}
