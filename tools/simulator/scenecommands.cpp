#include "commandtable.h"
#include "scpierrors.h"
#include "scpivalue.h"
#include "simulatorlog.h"
#include "spectrumgenerator.h"

namespace {

// Samples a point's detectors work on when the response is set to
// hardware without a count.
constexpr int defaultSamplesPerPoint = 16;

} // namespace

void CommandTable::addSceneCommands()
{
    add(QStringLiteral(":SIMulator:SIGNal"), Syntax{true, true, 1, -1, 0}, [this](Call &call) {
        if (call.command.query) {
            call.answer(generator.scene().describe());
            return;
        }
        if (!generator.scene().apply(call.command.parameters)) {
            qCWarning(lcSimulator) << "signal not understood:" << call.command.text;
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        qCInfo(lcSimulator) << "signal scene:" << generator.scene().describe();
    });
    // How the analyzer measures a point: SIMPle (one peak-detected level, the
    // other detectors shifted from it) or HARDware[,<samples>] (every
    // detector from that many noisy samples of the filter's output).
    add(QStringLiteral(":SIMulator:RESPonse"), Syntax{true, true, 1, 2, 0}, [this](Call &call) {
        if (call.command.query) {
            const int samples = generator.samplesPerPoint();
            call.answer(samples > 0 ? QStringLiteral("HARDWARE,%1").arg(samples)
                                    : QStringLiteral("SIMPLE"));
            return;
        }
        const QStringList &parameters = call.command.parameters;
        const QString kind = parameters.first().trimmed();
        if (ScpiValue::keywordMatches(kind, QStringLiteral("SIMPle")) && parameters.size() == 1) {
            generator.setSamplesPerPoint(0);
            return;
        }
        double samples = defaultSamplesPerPoint;
        const bool countOk = parameters.size() == 1 ||
                             (ScpiValue::parseNumber(parameters.at(1).trimmed(), &samples) &&
                              samples >= 1 && samples <= SpectrumGenerator::maxSamplesPerPoint);
        if (!ScpiValue::keywordMatches(kind, QStringLiteral("HARDware")) || !countOk) {
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        generator.setSamplesPerPoint(int(samples));
    });
    // What the video filter of the hardware response smooths: LOG (the
    // default) or POWer.
    add(QStringLiteral(":SIMulator:RESPonse:VIDeo"), Syntax::setting(), [this](Call &call) {
        if (call.command.query) {
            call.answer(generator.videoScale() == SpectrumGenerator::VideoScale::Log
                            ? QStringLiteral("LOG")
                            : QStringLiteral("POWER"));
            return;
        }
        const QString scale = call.command.parameters.first().trimmed();
        if (ScpiValue::keywordMatches(scale, QStringLiteral("LOG")))
            generator.setVideoScale(SpectrumGenerator::VideoScale::Log);
        else if (ScpiValue::keywordMatches(scale, QStringLiteral("POWer")))
            generator.setVideoScale(SpectrumGenerator::VideoScale::Power);
        else
            reportError(ScpiErrors::illegalParameterValue);
    });
}
