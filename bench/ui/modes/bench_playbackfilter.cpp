#include "analysis/mode/analysemode.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "core/values/sysmodevariant.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "analysecompanionsetup.h"
#include "recording/sweepplayback.h"
#include "ui/display/plot/displayhub.h"
#include "ui/widgets/lineedit.h"
#include "ui/modes/analyseui.h"
#include "ui/panels/analysis/sweepsettingsform.h"

#include "../../analysis/analyseonlyfactory.h"
#include "../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

// The analysis interface filters every event of the program to freeze the
// sweep inputs during a playback. A burst of 100,000 pointer moves over a
// value editor is sent with the filter installed and, as the baseline, with
// no filter at all; the ratio is what the filter adds to the event delivery.
// Presses on a widget in none of the locked lists, during a playback, show
// the cost of the full test the six input types get; presses without a
// playback, the everyday case, stop at the second test.

namespace {

constexpr int burst = 100000;

// A hub without instrument in the analysis mode, and its interface.
struct Scene
{
    Scene()
    {
        DeviceLimits::restoreDefaults();
        SysModeVariant::initNames();
        installAnalyseCompanions();
        hub = std::make_unique<Spectrum>(&controller);
        hub->setModeFactory(&factory);
        hub->switchMode(SysModeVariant::Spectrum);
        DisplayHub::setSpectrum(hub.get());
        Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
        ui = std::make_unique<AnalyseUI>();
        editor = ui->sweepSettingsForm()->findChild<LineEdit *>(QStringLiteral("centerLineEdit"));
        unlisted = new LineEdit;
    }
    ~Scene()
    {
        delete unlisted;
        ui.reset();
        DisplayHub::setSpectrum(nullptr);
        hub.reset();
    }
    SweepPlayback *player() const
    {
        auto *mode = qobject_cast<AnalyseMode *>(hub->analyseMode());
        return qobject_cast<SweepPlayback *>(mode->sweepPlayback());
    }

    DeviceController controller;
    AnalyseOnlyFactory factory;
    std::unique_ptr<Spectrum> hub;
    std::unique_ptr<AnalyseUI> ui;
    LineEdit *editor = nullptr;
    LineEdit *unlisted = nullptr;
};

Scene &scene()
{
    static Scene instance;
    return instance;
}

void sendBurst(benchmark::State &state, QWidget *target, QEvent::Type type, bool filtered)
{
    Scene &s = scene();
    if (!filtered)
        qApp->removeEventFilter(s.ui.get());
    const QPointF at(5, 5);
    QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i)
            QCoreApplication::sendEvent(target, &event);
    }
    state.SetItemsProcessed(state.iterations() * burst);
    if (!filtered)
        qApp->installEventFilter(s.ui.get());
}

void BM_MovesFiltered(benchmark::State &state)
{
    scene().player()->setPlaybackActive(true);
    sendBurst(state, scene().editor, QEvent::MouseMove, true);
    scene().player()->setPlaybackActive(false);
}
BENCHMARK(BM_MovesFiltered)->Unit(benchmark::kMillisecond);

void BM_MovesBare(benchmark::State &state)
{
    scene().player()->setPlaybackActive(true);
    sendBurst(state, scene().editor, QEvent::MouseMove, false);
    scene().player()->setPlaybackActive(false);
}
BENCHMARK(BM_MovesBare)->Unit(benchmark::kMillisecond);

// A press on an editor no list holds runs every test before it is let through.
void BM_UnlistedPressesFiltered(benchmark::State &state)
{
    scene().player()->setPlaybackActive(true);
    sendBurst(state, scene().unlisted, QEvent::MouseButtonPress, true);
    scene().player()->setPlaybackActive(false);
}
BENCHMARK(BM_UnlistedPressesFiltered)->Unit(benchmark::kMillisecond);

void BM_UnlistedPressesBare(benchmark::State &state)
{
    scene().player()->setPlaybackActive(true);
    sendBurst(state, scene().unlisted, QEvent::MouseButtonPress, false);
    scene().player()->setPlaybackActive(false);
}
BENCHMARK(BM_UnlistedPressesBare)->Unit(benchmark::kMillisecond);

// The everyday case: no playback, a press on a locked editor goes through.
void BM_PressesNoPlaybackFiltered(benchmark::State &state)
{
    sendBurst(state, scene().editor, QEvent::MouseButtonPress, true);
}
BENCHMARK(BM_PressesNoPlaybackFiltered)->Unit(benchmark::kMillisecond);

void BM_PressesNoPlaybackBare(benchmark::State &state)
{
    sendBurst(state, scene().editor, QEvent::MouseButtonPress, false);
}
BENCHMARK(BM_PressesNoPlaybackBare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::runWithRatios(
        argc, argv,
        {{"BM_MovesFiltered", "BM_MovesBare"},
         {"BM_UnlistedPressesFiltered", "BM_UnlistedPressesBare"},
         {"BM_PressesNoPlaybackFiltered", "BM_PressesNoPlaybackBare"}});
}
