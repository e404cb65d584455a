// A "*.user" preset file as the user may pick any: the file reader decides
// whether it is one block with a valid CRC, and the analysis region of an
// accepted block is read and judged field by field.
#include "analysis/mode/analysepresetreader.h"
#include "analysis/mode/analysemodestate.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamfile.h"
#include "hub/preset/userparamlayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// The readers log every value they refuse; at thousands of inputs a second
// that is only noise.
void silenceLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_presetfile";
    static char *argv[] = {name, nullptr};
    static const QtMessageHandler previous = qInstallMessageHandler(silenceLog);
    Q_UNUSED(previous)
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.user"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    UserParamBlock block;
    const UserParamBlock before = block;
    const UserParamFile::Result result = UserParamFile::load(path, &block);
    if (result != UserParamFile::Ok) {
        if (block != before || UserParamFile::describe(result).isEmpty())
            std::abort(); // a refused file changes nothing and says why
        return 0;
    }
    if (!block.hasValidCrc() || block.bytes().size() != UserParamLayout::BlockSize)
        std::abort();
    const AnalysePresetReader reader(block.constData() + UserParamLayout::AnalyseRegion);
    reader.faultyField();
    reader.frequency();
    reader.ampt();
    reader.bandwidth();
    reader.sweep();
    for (int i = 0; i < int(AnalyseModeState::maxTraces); ++i)
        reader.trace(i);
    for (int i = 0; i < int(AnalyseModeState::maxMarkers); ++i)
        reader.marker(i);
    return 0;
}
