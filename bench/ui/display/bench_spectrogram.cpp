#include "ui/display/views/timespecform.h"
#include "ui/display/views/waterfall.h"

#include "../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <vector>

// Cost of one new spectrogram line at two picture sizes. The view writes
// one row into a ring of rows and paints the ring's two parts; the
// baseline is the least any spectrogram must do per line: colour one row
// of trace points into contiguous memory. For comparison the naive way is
// run too: a new picture per line, the old one drawn one row lower, the new
// row set pixel by pixel.

namespace {

struct Size
{
    int width;
    int height;
};

Size sizeOf(const benchmark::State &state)
{
    return {int(state.range(0)), int(state.range(1))};
}

// A trace of 1001 points spread over the whole colour scale.
std::vector<double> traceLevels()
{
    std::vector<double> levels(1001);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = -100.0 + double(i % 200) / 2.0;
    return levels;
}

void colourRow(QRgb *row, const QVector<int> &columns, const std::vector<double> &levels)
{
    for (int x = 0; x < columns.size(); ++x)
        row[x] = TimeSpecForm::colorOf(levels[size_t(columns[x])], 0.0, -100.0).rgb();
}

QVector<int> columnsFor(int width)
{
    return TimeSpecForm::columnPoints(width, 1001, 1001, 1e6, 1e9, false);
}

void BM_SpectrogramAddLine(benchmark::State &state)
{
    const Size size = sizeOf(state);
    const std::vector<double> levels = traceLevels();
    const QVector<int> columns = columnsFor(size.width);
    Waterfall waterfall;
    waterfall.reset(size.width, size.height);
    for (auto _ : state) {
        colourRow(waterfall.addLine(), columns, levels);
        benchmark::ClobberMemory();
    }
}

void BM_SpectrogramLineAndPaint(benchmark::State &state)
{
    const Size size = sizeOf(state);
    const std::vector<double> levels = traceLevels();
    const QVector<int> columns = columnsFor(size.width);
    Waterfall waterfall;
    waterfall.reset(size.width, size.height);
    QImage screen(size.width + 80, size.height + 12, QImage::Format_RGB32);
    for (auto _ : state) {
        colourRow(waterfall.addLine(), columns, levels);
        QPainter painter(&screen);
        waterfall.draw(painter, QPoint(75, 6));
    }
}

// The least work per line: the same colours into a plain row.
void BM_RowColoursOnly(benchmark::State &state)
{
    const Size size = sizeOf(state);
    const std::vector<double> levels = traceLevels();
    const QVector<int> columns = columnsFor(size.width);
    std::vector<QRgb> row(size_t(size.width));
    for (auto _ : state) {
        colourRow(row.data(), columns, levels);
        benchmark::DoNotOptimize(row.data());
        benchmark::ClobberMemory();
    }
}

// A whole new picture per line with the older lines drawn one row lower and
// the new row set pixel by pixel through a painter.
void BM_NaiveCopyPerLine(benchmark::State &state)
{
    const Size size = sizeOf(state);
    const std::vector<double> levels = traceLevels();
    const QVector<int> columns = columnsFor(size.width);
    QImage picture(size.width, size.height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QImage screen(size.width + 80, size.height + 12, QImage::Format_RGB32);
    for (auto _ : state) {
        QImage next(size.width, size.height, QImage::Format_RGB32);
        QPainter p(&next);
        p.drawImage(0, 1, picture);
        for (int x = 0; x < columns.size(); ++x) {
            p.setPen(TimeSpecForm::colorOf(levels[size_t(columns[x])], 0.0, -100.0));
            p.drawPoint(x, 0);
        }
        p.end();
        picture = next;
        QPainter painter(&screen);
        painter.drawImage(75, 6, picture);
    }
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Args({800, 300})->Args({1800, 800})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_SpectrogramAddLine)->Apply(sizes);
BENCHMARK(BM_RowColoursOnly)->Apply(sizes);
BENCHMARK(BM_SpectrogramLineAndPaint)->Apply(sizes);
BENCHMARK(BM_NaiveCopyPerLine)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // colorOf reads the view's colour scale, which a view fills when built.
    TimeSpecForm::scaleColors = {QColor(Qt::darkRed), QColor(Qt::red),  QColor(Qt::yellow),
                                 QColor(Qt::green),   QColor(Qt::cyan), QColor(Qt::blue),
                                 QColor(Qt::darkBlue)};
    return benchratio::runWithRatios(
        argc, argv,
        {{"BM_SpectrogramAddLine/800/300", "BM_RowColoursOnly/800/300"},
         {"BM_SpectrogramAddLine/1800/800", "BM_RowColoursOnly/1800/800"},
         {"BM_SpectrogramLineAndPaint/800/300", "BM_NaiveCopyPerLine/800/300"},
         {"BM_SpectrogramLineAndPaint/1800/800", "BM_NaiveCopyPerLine/1800/800"}});
}
