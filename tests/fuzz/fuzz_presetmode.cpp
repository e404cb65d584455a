// A preset applied to the spectrum-analysis mode. The input overlays the
// start of the analysis region of a block the mode wrote itself, so the
// fuzzer works from a valid preset; the mode judges it, restores it only
// when it accepts it, and must then accept what it saves in turn.
#include "analysis/mode/analysemode.h"
#include "analysis/mode/analysemodestate.h"
#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The readers log every value they refuse; at thousands of inputs a second
// that is only noise.
void silenceLog(QtMsgType, const QMessageLogContext &, const QString &) {}


struct Fixture
{
    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_presetmode";
        static char *argv[] = {name, nullptr};
        qInstallMessageHandler(silenceLog);
        app = new QApplication(argc, argv);
        loadScpiCatalogue();
        // The limits a preset is judged against, as the program has them
        // from its device files: without bandwidth tables every bandwidth
        // but 0 would be refused, and the fuzzer would reach little else.
        DeviceLimits::restoreDefaults();
        mode = new AnalyseMode;
        mode->preset();
        pristine.assign(AnalyseModeState::size, 0);
        mode->saveState(pristine.data());
    }
    QApplication *app;
    AnalyseMode *mode;
    std::vector<char> pristine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    std::vector<char> block = fixture.pristine;
    if (size > 0)
        std::memcpy(block.data(), data, std::min(size, block.size()));
    if (!fixture.mode->presetFault(block.data()).isEmpty())
        return 0;
    fixture.mode->restoreState(block.data());
    std::vector<char> saved = fixture.pristine;
    fixture.mode->saveState(saved.data());
    const QString fault = fixture.mode->presetFault(saved.data());
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "the mode refuses what it saved: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
