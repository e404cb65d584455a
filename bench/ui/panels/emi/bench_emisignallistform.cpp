#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/sysmodevariant.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"
#include "ui/panels/emi/emisignallistform.h"

#include "../../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableWidget>

#include <algorithm>
#include <memory>
#include <vector>

// The signal list panel's passes over the search configuration's list,
// against the simplest code writing the same texts into a plain
// QTableWidget and combo box item by item, in the same run. The baseline
// takes the texts from the same signal getters inside its timing (the
// panel cannot show a signal without them); the refill also runs beside a
// baseline that writes texts made beforehand, the bare cost of the table.
// - refill: `updateTable(true)` over rows that exist, the levels changing
//   between two passes (a new read-back of the list);
// - create: `updateTable(true)` on an empty table, every row new;
// - selector: `showSignal`, which refills the signal selector.
// Three detectors are shown. The median and 99th percentile of one pass are
// reported as counters (ms).

namespace {

class EmiOnlyFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        return systemMode == SysModeVariant::EMI ? new EMIMode(parent) : nullptr;
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
};

struct EmiHub
{
    EmiHub()
    {
        DeviceLimits::restoreDefaults();
        DeviceLimits::EMI_TRACE_SIZE = 3;
        SysModeVariant::initNames();
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::EMI);
        DisplayHub::setSpectrum(hub.get());
        PlotWidget::setGridColor(QColor(60, 60, 60));
        mode = DisplayHub::emiMode();
        mode->preset();
        search = mode->emiMeasure()->searchConfig();
    }
    ~EmiHub() { DisplayHub::setSpectrum(nullptr); }

    // count signals over 30 MHz to 1 GHz; `shift` moves every level, so
    // that two lists differ in every level and difference text.
    QList<EMIPeakSignal> signalList(int count, double shift) const
    {
        QList<EMIPeakSignal> list;
        for (int i = 0; i < count; ++i) {
            EMIPeakSignal signal(mode->spectrumData());
            signal.setFrequency(30e6 + i * (970e6 / count));
            signal.traceNumber = i % 3 + 1;
            signal.hasLimit = true;
            signal.measured = {{0, true}, {1, true}, {2, true}};
            const double level = -40.0 + (i % 17) + shift;
            signal.setLevel(EmiDetector::Peak, AmptVariant(level, AmptVariant::Dbm));
            signal.setLevel(EmiDetector::QPeak, AmptVariant(level - 4.25, AmptVariant::Dbm));
            signal.setLevel(EmiDetector::Average, AmptVariant(level - 9.5, AmptVariant::Dbm));
            list.append(signal);
        }
        return list;
    }

    DeviceController controller;
    EmiOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
    EMIMode *mode = nullptr;
    EMISearchConfig *search = nullptr;
};

// The ten texts of each row of a list, as the panel shows them.
std::vector<QStringList> rowTexts(const QList<EMIPeakSignal> &list)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < list.size(); ++i) {
        const EMIPeakSignal &s = list.at(i);
        rows.push_back({QString::number(i + 1), s.marked ? QStringLiteral("√") : QString(),
                        QString::number(s.traceNumber),
                        FreqVariant(s.frequency(), FreqVariant::Hz).toString(false, 0),
                        s.levelText(EmiDetector::Peak), s.deltaText(EmiDetector::Peak), s.levelText(EmiDetector::QPeak), s.deltaText(EmiDetector::QPeak),
                        s.levelText(EmiDetector::Average), s.deltaText(EmiDetector::Average)});
    }
    return rows;
}

void reportPercentiles(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_UpdateTableRefill(benchmark::State &state)
{
    EmiHub emi;
    EMISignalListForm panel;
    panel.resize(1334, 327);
    const int count = int(state.range(0));
    *emi.search->signalList() = emi.signalList(count, 0);
    QList<EMIPeakSignal> spare = emi.signalList(count, 1);
    emit emi.search->updateTable(true);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        emi.search->signalList()->swap(spare);
        state.ResumeTiming();
        clock.start();
        emit emi.search->updateTable(true);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_UpdateTableRefill)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Argument 1: the texts come from the same signal getters inside the
// timing, as the panel must take them; 0: written from texts made before.
void BM_PlainTableRefill(benchmark::State &state)
{
    EmiHub emi;
    const int count = int(state.range(0));
    const bool fromSignals = state.range(1) != 0;
    const QList<EMIPeakSignal> lists[2] = {emi.signalList(count, 0), emi.signalList(count, 1)};
    const std::vector<QStringList> texts[2] = {rowTexts(lists[0]), rowTexts(lists[1])};
    QTableWidget table(count, 10);
    table.resize(940, 327);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < 10; ++c)
            table.setItem(r, c, new QTableWidgetItem(texts[0][size_t(r)].at(c)));
    std::vector<double> ms;
    QElapsedTimer clock;
    int next = 1;
    for (auto _ : state) {
        clock.start();
        const std::vector<QStringList> rows = fromSignals ? rowTexts(lists[next]) : texts[next];
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < 10; ++c)
                table.item(r, c)->setText(rows[size_t(r)].at(c));
        table.selectRow(0);
        ms.push_back(clock.nsecsElapsed() / 1e6);
        next = 1 - next;
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_PlainTableRefill)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->ArgNames({"signals", "texts_from_signals"})
    ->Unit(benchmark::kMillisecond);

void BM_UpdateTableCreate(benchmark::State &state)
{
    EmiHub emi;
    EMISignalListForm panel;
    panel.resize(1334, 327);
    *emi.search->signalList() = emi.signalList(int(state.range(0)), 0);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        emit emi.search->clearTable();
        state.ResumeTiming();
        clock.start();
        emit emi.search->updateTable(true);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_UpdateTableCreate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The texts from the same signal getters, inside the timing.
void BM_PlainTableCreate(benchmark::State &state)
{
    EmiHub emi;
    const int count = int(state.range(0));
    const QList<EMIPeakSignal> list = emi.signalList(count, 0);
    QTableWidget table(0, 10);
    table.resize(940, 327);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        table.setRowCount(0);
        state.ResumeTiming();
        clock.start();
        const std::vector<QStringList> texts = rowTexts(list);
        for (int r = 0; r < count; ++r) {
            table.insertRow(r);
            for (int c = 0; c < 10; ++c)
                table.setItem(r, c, new QTableWidgetItem(texts[size_t(r)].at(c)));
        }
        table.selectRow(0);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_PlainTableCreate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ShowSignal(benchmark::State &state)
{
    EmiHub emi;
    EMISignalListForm panel;
    *emi.search->signalList() = emi.signalList(int(state.range(0)), 0);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        emit emi.search->showSignal();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_ShowSignal)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PlainComboFill(benchmark::State &state)
{
    const int count = int(state.range(0));
    QComboBox selector;
    QComboBox sort;
    QComboBox order;
    sort.addItems({"1", "2", "3", "4", "5", "6", "7"});
    order.addItems({"1", "2"});
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        selector.clear();
        for (int i = 1; i <= count; ++i)
            selector.addItem(QString::number(i));
        selector.setCurrentIndex(0);
        sort.setCurrentIndex(0);
        order.setCurrentIndex(1);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_PlainComboFill)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::runWithRatios(
        argc, argv,
        {{"BM_UpdateTableRefill/100", "BM_PlainTableRefill/signals:100/texts_from_signals:1"},
         {"BM_UpdateTableRefill/1000", "BM_PlainTableRefill/signals:1000/texts_from_signals:1"},
         {"BM_UpdateTableRefill/100", "BM_PlainTableRefill/signals:100/texts_from_signals:0"},
         {"BM_UpdateTableRefill/1000", "BM_PlainTableRefill/signals:1000/texts_from_signals:0"},
         {"BM_UpdateTableCreate/100", "BM_PlainTableCreate/100"},
         {"BM_UpdateTableCreate/1000", "BM_PlainTableCreate/1000"},
         {"BM_ShowSignal/1000", "BM_PlainComboFill/1000"}});
}
